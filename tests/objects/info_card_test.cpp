// The information card: its twenty lines from the data panel's boxes and
// captions, and the panel as the active-object code fills it.
#include "objects_fixture.h"

#include "objects/info_card.h"
#include "catalog/active_object.h"
#include "core/text_helpers.h"
#include "platform/codepage.h"
#include "support/font_checks.h"
#include "toolbox/info_card.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace {

using objects::InfoCardFields;
using objects::InfoCardText;

// The panel of M 31 as the information panel fills it.
InfoCardFields AndromedaPanel() {
  InfoCardFields f;
  f.Boxes[0] = QStringLiteral("NGC 224         ");
  f.Boxes[1] = QStringLiteral("M 31             ");
  f.Boxes[2] = QStringLiteral("00 42.7");
  f.Boxes[3] = QStringLiteral("+41 16");
  f.Boxes[4] = QStringLiteral("AND");
  f.Boxes[5] = QStringLiteral("GALXY");
  f.Boxes[6] = QStringLiteral("Sb       ");
  f.Boxes[7] = QStringLiteral("3.4");
  f.Boxes[8] = QStringLiteral("178'x63'");
  f.Boxes[9] = QStringLiteral("35");
  f.Boxes[10] = QStringLiteral("");
  f.Boxes[11] = QStringLiteral("4");
  f.Boxes[12] = QStringLiteral("60");
  f.Boxes[13] = QStringLiteral("Andromeda galaxy");
  f.Boxes[14] = QStringLiteral("M32 and M110 nearby");
  f.Boxes[15] = QStringLiteral("17:02");
  f.Boxes[16] = QStringLiteral("00:41");
  f.Boxes[17] = QStringLiteral("08:20");
  f.Boxes[18] = QStringLiteral(" 123.4 \u00BA");
  f.Boxes[19] = QStringLiteral("  45.0 \u00BA");
  f.Boxes[20] = QStringLiteral("12");
  f.Boxes[21] = QStringLiteral("105");
  f.Boxes[22] = QStringLiteral("30");
  f.TypeCaption = QStringLiteral("Type");
  f.DataCaptions = {QStringLiteral("Mag"), QStringLiteral("Size"), QStringLiteral("N/PA"), QStringLiteral("Br*")};
  return f;
}

// The card's lines without their CR LF ends (which the test checks first).
QStringList CardLines(const InfoCardFields& fields) {
  const QString card = InfoCardText(fields);
  EXPECT_TRUE(card.endsWith(QStringLiteral("\r\n")));
  QStringList lines = card.split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.takeLast(), QString());  // after the last CR LF
  for (const QString& line : lines) EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
  return lines;
}

const QString kRule(objects::kInfoCardRuleLength, QChar(u'\u00AF'));

TEST(InfoCard, TheWholeCardOfAGalaxy) {
  const QStringList expected = {
      "NGC224   M31",
      "R.A.= 00 42.7   DEC.= +41 16  (AND)",
      "Uranometria =  U1: 60  /  U2: 30",
      "S2000:4  /  HBC:12  /  Millennium:105",
      "",
      kRule,
      "Type = GALXY Sb       ",
      "Mag = 3.4",
      "Size = 178'x63'",
      "N/PA = 35",
      "Br* = ",
      "Andromedagalaxy",
      "M32andM110nearby",
      "",
      kRule,
      "Rise............... 17:02",
      "Transit............ 00:41",
      "Set................ 08:20",
      "Azimuth............ 123.4\u00BA",
      "Height............. 45.0\u00BA",
  };
  const QStringList lines = CardLines(AndromedaPanel());
  ASSERT_EQ(lines.size(), objects::kInfoCardLines);
  for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  // The rule is byte 175 in Windows-1252; the five time and place labels
  // are 20 characters, so their values start in one column.
  EXPECT_EQ(platform::EncodeCp1252(kRule), QByteArray(objects::kInfoCardRuleLength, '\xAF'));
  for (int i = 15; i < 20; ++i) EXPECT_EQ(lines[i].indexOf(QLatin1String("... ")) + 4, 20) << lines[i].toStdString();
}

// One changed panel value and the line it gives.
TEST(InfoCard, LinesFollowThePanel) {
  struct Case {
    const char* What;
    std::function<void(InfoCardFields&)> Change;
    int Line;  // from 1
    QString Expected;
  };
  const std::vector<Case> cases = {
      {"no second name keeps the three blanks", [](InfoCardFields& f) { f.Boxes[1] = QStringLiteral("                 "); },
       1, QStringLiteral("NGC224   ")},
      {"notes lose every blank", [](InfoCardFields& f) { f.Boxes[13] = QStringLiteral("very bright, large"); }, 12,
       QStringLiteral("verybright,large")},
      {"a variable star's period caption",
       [](InfoCardFields& f) {
         f.DataCaptions[1] = QStringLiteral("Period (d)");
         f.Boxes[8] = QStringLiteral("381");
       },
       9, QStringLiteral("Period(d) = 381")},
      {"a variable star's asymmetry caption",
       [](InfoCardFields& f) {
         f.DataCaptions[2] = QStringLiteral("% asym");
         f.Boxes[9] = QStringLiteral("42");
       },
       10, QStringLiteral("%asym = 42")},
      {"an empty constellation", [](InfoCardFields& f) { f.Boxes[4] = QString(); }, 2,
       QStringLiteral("R.A.= 00 42.7   DEC.= +41 16  ()")},
      {"a constellation with blanks", [](InfoCardFields& f) { f.Boxes[4] = QStringLiteral(" AND "); }, 2,
       QStringLiteral("R.A.= 00 42.7   DEC.= +41 16  (AND)")},
      {"a rise that does not happen", [](InfoCardFields& f) { f.Boxes[15] = QStringLiteral("[NO]"); }, 16,
       QStringLiteral("Rise............... [NO]")},
      {"a set that does not happen", [](InfoCardFields& f) { f.Boxes[17] = QStringLiteral("[NO]"); }, 18,
       QStringLiteral("Set................ [NO]")},
      {"a negative height", [](InfoCardFields& f) { f.Boxes[19] = QStringLiteral(" -12.5 \u00BA"); }, 20,
       QStringLiteral("Height............. -12.5\u00BA")},
      {"the type caption and code lose their blanks, the class keeps them",
       [](InfoCardFields& f) {
         f.TypeCaption = QStringLiteral(" Type ");
         f.Boxes[5] = QStringLiteral("DBL* ");
         f.Boxes[6] = QStringLiteral(" A0");
       },
       7, QStringLiteral("Type = DBL*  A0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    InfoCardFields fields = AndromedaPanel();
    c.Change(fields);
    const QStringList lines = CardLines(fields);
    ASSERT_EQ(lines.size(), objects::kInfoCardLines);
    EXPECT_EQ(lines[c.Line - 1], c.Expected);
  }
}

class InfoCardPanel : public objectstest::ObjectsFixture {};

// The card reads the panel as the information panel filled it: for a
// variable star the captions of its kind, without blanks.
TEST_F(InfoCardPanel, ReadsThePanelOfAVariableStar) {
  catalog::ActiveObject =
      catalogtest::Record({{catalog::kFieldName1, "R ORI"}, {catalog::kFieldName2, "GCVS R ORI"},
                           {catalog::kFieldObjectType, "STR"}, {catalog::kFieldConstellation, "ORI"}});
  objects::ShowObjectInfo();
  objects::ObjectHorizonInfo(5.5f, 10.0f);
  const InfoCardFields fields = toolbox::InfoCardFieldsFromPanel();
  const QStringList lines = CardLines(fields);
  ASSERT_EQ(lines.size(), objects::kInfoCardLines);
  EXPECT_EQ(lines[0], QStringLiteral("RORI   GCVSRORI"));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  (ORI)"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Type = STR "))) << lines[6].toStdString();
  EXPECT_TRUE(lines[7].startsWith(QStringLiteral("Mag-1 = "))) << lines[7].toStdString();
  EXPECT_TRUE(lines[8].startsWith(QStringLiteral("Period(d) = "))) << lines[8].toStdString();
  EXPECT_TRUE(lines[9].startsWith(QStringLiteral("%asym = "))) << lines[9].toStdString();
  // The horizon boxes as the panel shows them, their blanks gone.
  const QString azimuth = core::ToolboxControls().Text(toolbox::InfoBox(18));
  EXPECT_TRUE(azimuth.contains(QLatin1Char(' '))) << azimuth.toStdString();
  EXPECT_EQ(lines[18], QStringLiteral("Azimuth............ ") + core::StripBlanks(azimuth));
  EXPECT_FALSE(lines[18].mid(20).contains(QLatin1Char(' ')));
  EXPECT_TRUE(lines[18].endsWith(QStringLiteral("\u00BA")));
}

// A body's record is cleared and then given only what the body has (a name,
// a magnitude, its place, its notes): the card of Jupiter shows the fields
// it has no value for, "Br*" among them, as blanks, and every character of
// the card is one the card's font draws (no empty boxes).
TEST_F(InfoCardPanel, ABodysCardHoldsOnlyCharactersTheCardFontDraws) {
  catalog::ObjectRecord jupiter = catalog::ClearedObjectRecord();
  for (const auto& [field, text] : std::initializer_list<std::pair<int, const char*>>{
           {catalog::kFieldName1, "Jupiter"},
           {catalog::kFieldMagnitude, "-2.4"},
           {catalog::kFieldRaText, "04 47.9"},
           {catalog::kFieldDecText, "+21 53"},
           {catalog::kFieldObjectType, "SOLAR"},
           {catalog::kFieldConstellation, "TAU"},
           {catalog::kFieldDescription, "Jupiter"},
           {catalog::kFieldNotes, "Dist. 4.10 AU  Elong. 160\u00BA"}}) {
    catalog::RecordField(field, jupiter, QString::fromUtf8(text));
  }
  ASSERT_TRUE(jupiter.BrightestStar.contains(QChar(u'\0')));
  catalog::ActiveObject = jupiter;
  objects::ShowObjectInfo();
  objects::ObjectHorizonInfo(4.8f, 21.9f);
  const QStringList lines = CardLines(toolbox::InfoCardFieldsFromPanel());
  ASSERT_EQ(lines.size(), objects::kInfoCardLines);
  EXPECT_EQ(core::StripBlanks(lines[10]), QStringLiteral("Br*=")) << lines[10].toStdString();
  EXPECT_TRUE(testsupport::DrawsEveryCharacter(toolbox::InfoCardFont(), lines.join(QLatin1Char('\n'))));
  // The data panel's boxes hold no zero characters either.
  for (int box = 0; box < 15; ++box) {
    EXPECT_FALSE(core::ToolboxControls().Text(toolbox::InfoBox(box)).contains(QChar(u'\0'))) << box;
  }
}

}  // namespace
