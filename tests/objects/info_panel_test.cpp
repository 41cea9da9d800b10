#include "objects_fixture.h"

#include "../astro/oracle_table.h"
#include "info_boxes.h"
#include "catalog/active_object.h"
#include "catalog/atlas_charts.h"
#include "core/chart_state.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace objectstest;
using catalog::ObjectRecord;
using catalogtest::Record;
using namespace catalog;

class InfoPanel : public ObjectsFixture {
 protected:
  static QString Caption(int label) { return Control(core::ControlName(QStringLiteral("Label1"), label)); }
  static QString Box(int index) { return Control(toolbox::InfoBox(index)); }

  // Makes rec the active object and shows it.
  static void Show(const ObjectRecord& rec) {
    catalog::ActiveObject = rec;
    objects::ShowObjectInfo();
  }

  static ObjectRecord Andromeda() {
    return Record({{kFieldName1, "NGC 224"},
                   {kFieldName2, "M 31"},
                   {kFieldObjectType, "GALXY"},
                   {kFieldConstellation, "AND"},
                   {kFieldRaText, "00/42.7"},
                   {kFieldDecText, "+41/16"},
                   {kFieldMagnitude, "3.4"},
                   {kFieldDescription, "very bright, large"},
                   {kFieldSizeText, "178'x63'"},
                   {kFieldClassText, "Sb"},
                   {kFieldStarsOrPa, "35"},
                   {kFieldNotes, "Andromeda galaxy"}});
  }
};

// The captions and tool tips of the five data labels follow the kind of
// object; a galaxy of the galaxy file, a comet, an asteroid and a planet are
// "other objects".
TEST_F(InfoPanel, CaptionsByKind) {
  const std::vector<std::int32_t> positions = WriteGalaxyFile({{1234567, 0.7f, 41.3f, "Sb", 2.5f, 1.0f, 35}});
  ObjectRecord leda;
  ASSERT_TRUE(catalog::LoadGalaxyRecord(root_, positions.at(0), leda));
  ASSERT_EQ(leda.ObjectType, QStringLiteral("GALXY"));

  struct Case {
    const char* What;
    ObjectRecord Rec;
    std::array<const char*, 5> Captions;
    const char* ClassToolTip;
  };
  const std::array<const char*, 5> other = {"Class", "Mag", "Size", "N/PA", "Br*"};
  const std::vector<Case> cases = {
      {"double star", Record({{kFieldName1, "STF 1"}, {kFieldObjectType, "DBL*"}}),
       {"Pos.Angle", "Mag-1", "Dist", "Spec", "Mag-2"}, "Angle main-sec component from north eastwards (and system)"},
      {"variable star", Record({{kFieldName1, "R ORI"}, {kFieldName2, "GCVS R ORI"}, {kFieldObjectType, "STR"}}),
       {"Spec", "Mag-1", "Period (d)", "% asym", "Mag-2"}, "Spectral class"},
      {"star", Record({{kFieldName1, "ALP ORI"}, {kFieldObjectType, "STR"}}),
       {"Spec", "Mag", "Light years", "DBL", "B - V"}, "Spectral class"},
      {"catalogue galaxy", Andromeda(), other, "Object class (SBa, II3r, etc)"},
      {"galaxy file", leda, other, "Object class (SBa, II3r, etc)"},
      {"comet", Record({{kFieldName1, "C/2023 A3"}, {kFieldObjectType, "COMET"}}), other, "Object class (SBa, II3r, etc)"},
      {"asteroid", Record({{kFieldName1, "Vesta"}, {kFieldObjectType, "ASTER"}}), other, "Object class (SBa, II3r, etc)"},
      {"planet", Record({{kFieldName1, "Jupiter"}, {kFieldObjectType, "SOLAR"}}), other, "Object class (SBa, II3r, etc)"},
  };
  const int labels[] = {4, 7, 8, 13, 14};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Show(c.Rec);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Caption(labels[i]), QString::fromUtf8(c.Captions[static_cast<std::size_t>(i)]));
    EXPECT_EQ(Control(QStringLiteral("Label1(4).ToolTipText")), QString::fromUtf8(c.ClassToolTip));
    EXPECT_EQ(Control(QStringLiteral("text(6).ToolTipText")), QString::fromUtf8(c.ClassToolTip));
  }
}

// The boxes of a catalogue object: position texts without the summary's
// slashes, the magnitude in its shortest form, the atlas numbers.
TEST_F(InfoPanel, BoxesOfACatalogueObject) {
  ObjectRecord rec = Andromeda();
  RecordField(kFieldMagnitude, rec, QStringLiteral("0,5"));
  Show(rec);
  EXPECT_EQ(Box(0), QStringLiteral("NGC 224         "));
  EXPECT_EQ(Box(1), QStringLiteral("M 31             "));
  EXPECT_EQ(Box(2), QStringLiteral("00 42.7"));
  EXPECT_EQ(Box(3), QStringLiteral("+41 16"));
  EXPECT_EQ(Box(4), QStringLiteral("AND"));
  EXPECT_EQ(Box(7), QStringLiteral(".5"));
  const float ra = 0.7116667f;
  const float dec = 41 + 16.0f / 60;
  EXPECT_EQ(Box(20), catalog::AtlasChartHBC(ra, dec));
  EXPECT_EQ(Box(21), catalog::AtlasChartMillennium(ra, dec));
  EXPECT_EQ(Box(22), catalog::AtlasChartU2(ra, dec));
  EXPECT_EQ(Control(QStringLiteral("Text2(0)")), QStringLiteral("00 42.7"));
  EXPECT_EQ(Control(QStringLiteral("Text2(14)")), QStringLiteral("+41 16"));
  EXPECT_EQ(Control(QStringLiteral("Text2(1)")), QStringLiteral("NGC 224"));
  // The names are upper-cased from the label on; the summary leaves its
  // slashes in the record.
  EXPECT_EQ(catalog::ActiveObject.RaText, QStringLiteral("00/42.7"));
}

// The card: names, position, type and summary; with "Full cards" the
// description and notes follow on lines of their own; with "Rise/set" the
// one-line summary ends it. The clipboard holds the one-line summary, with
// "VARST" for a variable star, and is left alone while the program starts.
TEST_F(InfoPanel, CardAndClipboardLine) {
  catalog::ActiveObject = Andromeda();
  objects::ActiveObjectSummary s = objects::ShowActiveObjectSummary(QStringLiteral("\r\n"));
  EXPECT_EQ(s.Card, QStringLiteral("NGC224/M31\r\n00 42.7 +41 16 AND\r\nGALXY/Sb/3.4m/178'x63'/35\u00BAAP"));
  const float ra = 0.7116667f;
  const float dec = 41 + 16.0f / 60;
  const QString atlas = catalog::AtlasChartU1(ra, dec) + "u1/" + catalog::AtlasChartU2(ra, dec) + "u2/" +
                        catalog::AtlasChartS2000(ra, dec) + "s/" + catalog::AtlasChartMillennium(ra, dec) + "m/" +
                        catalog::AtlasChartHBC(ra, dec) + "HBc";
  EXPECT_EQ(s.Line, QStringLiteral("NGC224/M31 00 42.7 +41 16 AND GALXY:GALXY/Sb/3.4m/178'x63'/35\u00BAAP ") + atlas);
  EXPECT_EQ(clipboard_.Text(), s.Line);
  EXPECT_EQ(Control(QStringLiteral("Label11(0)")), QStringLiteral("M31/Sb/3.4m/178'x63'/35\u00BAAP"));
  EXPECT_NEAR(s.Ra, ra, 1e-6);
  EXPECT_NEAR(s.Dec, dec, 1e-6);

  core::ToolboxControls().SetValue(core::kFullCardsCheck, 1);
  core::ToolboxControls().SetValue(core::kRiseSetCheck, 1);
  catalog::ActiveObject = Andromeda();
  s = objects::ShowActiveObjectSummary(QStringLiteral("\r\n"));
  const QStringList lines = s.Card.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[3], QStringLiteral("verybright,large"));
  EXPECT_EQ(lines[4], QStringLiteral("Andromedagalaxy"));
  EXPECT_EQ(lines[5], s.Line);
  EXPECT_TRUE(s.Line.contains(QStringLiteral("GALXY:GALXY/Sb/3.4m/178'x63'/35\u00BAAP verybright,large  Andromedagalaxy ")));

  core::ToolboxControls().Clear();
  catalog::ActiveObject = Record({{kFieldName1, "R ORI"}, {kFieldName2, "GCVS R ORI"}, {kFieldObjectType, "STR"},
                                  {kFieldRaText, "05 29.1"}, {kFieldDecText, "+11 10"}, {kFieldMagnitude, "9.1"}});
  s = objects::ShowActiveObjectSummary(QStringLiteral(" "));
  EXPECT_TRUE(s.Line.startsWith(QStringLiteral("RORI/GCVSRORI 05 29.1 +11 10     VARST:"))) << s.Line.toStdString();
  EXPECT_EQ(clipboard_.Text(), s.Line);

  const int changes = clipboard_.ChangeCount();
  core::StartingUp = -1;
  objects::ShowActiveObjectSummary(QStringLiteral(" "));
  core::StartingUp = 0;
  EXPECT_EQ(clipboard_.ChangeCount(), changes);
}

// The custom point right after a start: its record's other fields were never
// loaded (zero characters). The title strip names it alone, and neither the
// card nor the clipboard's line holds a zero character.
TEST_F(InfoPanel, CustomPointAtAStart) {
  ObjectRecord rec = catalog::ClearedObjectRecord();
  RecordField(kFieldName1, rec, QStringLiteral("[Custom]"));
  RecordField(kFieldRaText, rec, QStringLiteral("03 45.6"));
  RecordField(kFieldDecText, rec, QStringLiteral("+24 00"));
  catalog::ActiveObject = rec;
  const objects::ActiveObjectSummary s = objects::ShowActiveObjectSummary(QStringLiteral("\r\n"));
  EXPECT_EQ(Control(QStringLiteral("Label11(0)")), QStringLiteral("[CUSTOM]"));
  EXPECT_FALSE(s.Card.contains(QChar(u'\0'))) << s.Card.toStdString();
  EXPECT_FALSE(s.Line.contains(QChar(u'\0'))) << s.Line.toStdString();
  EXPECT_EQ(clipboard_.Text(), s.Line);
}

// The custom point left on another object's record (a click after a go-to
// to M 31): the Info frame, the card (with "Full cards" and "Rise/set") and
// the clipboard's line show its name and position only.
TEST_F(InfoPanel, CustomPointShowsItsNameAndPositionOnly) {
  ObjectRecord rec = Andromeda();
  RecordField(kFieldName1, rec, QStringLiteral("[Custom]"));
  RecordField(kFieldName2, rec, QString());
  RecordField(kFieldRaText, rec, QStringLiteral("0.8"));
  RecordField(kFieldDecText, rec, QStringLiteral("40.5"));
  core::ToolboxControls().SetValue(core::kFullCardsCheck, 1);
  core::ToolboxControls().SetValue(core::kRiseSetCheck, 1);
  Show(rec);
  EXPECT_EQ(Box(0).trimmed(), QStringLiteral("[Custom]"));
  EXPECT_EQ(Box(2), QStringLiteral("00 48.0"));
  EXPECT_EQ(Box(3), QStringLiteral("+40 30"));
  for (int index : kCustomPointBlankInfoBoxes) {
    EXPECT_EQ(Box(index).trimmed(), QString()) << "text(" << index << ") " << Box(index).toStdString();
  }
  EXPECT_EQ(Caption(4), QStringLiteral("Class"));

  const objects::ActiveObjectSummary s = objects::ShowActiveObjectSummary(QStringLiteral("\r\n"));
  const QString line = QStringLiteral("[CUSTOM] 00 48.0 +40 30     : ") + catalog::AtlasChartText(0.8f, 40.5f);
  EXPECT_EQ(s.Line, line);
  EXPECT_EQ(clipboard_.Text(), line);
  EXPECT_EQ(s.Card, QStringLiteral("[CUSTOM]\r\n00 48.0 +40 30    \r\n") + line);
  EXPECT_EQ(Control(QStringLiteral("Label11(0)")), QStringLiteral("[CUSTOM]"));
}

// Notes file names: the designation rules, the abbreviation pairs, and only
// characters safe in a file name.
TEST_F(InfoPanel, NoteFileNames) {
  chart::Abbreviations[1] = {QStringLiteral("UGC"), QStringLiteral("U")};
  chart::Abbreviations[2] = {QStringLiteral("NGC"), QStringLiteral("N")};
  struct Case {
    const char* Label;
    const char* Name;
  };
  for (const Case c : {Case{"NGC 2237-9", "NGC2237"}, Case{"MCG+05-31-041", "_5-31-41"}, Case{"IC 342.1", "IC342_1"},
                       Case{"UGC 12345", "U12345"}, Case{"NGC 224", "N224"}, Case{"ABELL 1234567", "ABELL123"},
                       Case{"ESO 123-0456", "ESO123-4"}, Case{"  ", ""}, Case{"../../ETC", "____ET"},
                       Case{"STEPHAN'S*Q", "STEPHAN"}}) {
    SCOPED_TRACE(c.Label);
    QString label = QString::fromUtf8(c.Label);
    const QString name = objects::MakeNoteFileName(label, chart::Abbreviations);
    EXPECT_EQ(name, QString::fromUtf8(c.Name));
    EXPECT_EQ(label, QString::fromUtf8(c.Label).trimmed());
    EXPECT_FALSE(name.contains(u'/') || name.contains(QStringLiteral("..")) || name.startsWith(u'.'));
  }
}

// Without a notes file the summary line fills the notes box and the button
// shows BLOCK1; once the file exists it is loaded and the button shows BLOCK2.
TEST_F(InfoPanel, NotesFile) {
  Show(Andromeda());
  EXPECT_EQ(Control(core::kNotesButtonPicture), QStringLiteral("BLOCK1"));
  EXPECT_TRUE(Control(core::kNotesBox).startsWith(QStringLiteral("NGC224/M31 00 42.7 +41 16 AND")));
  EXPECT_EQ(core::ToolboxControls().Value(core::kNotesTypingColourProperty), 255);
  EXPECT_EQ(QFileInfo(core::CurrentFileName).fileName(), QStringLiteral("M31.RTF"));
  EXPECT_TRUE(core::CurrentFileName.startsWith(root_));

  catalogtest::WriteFile(root_ + QStringLiteral("notes/m31.rtf"), "{\\rtf1 notes}");
  platform::ClearResolvePathCache();
  core::ToolboxControls().Clear();
  Show(Andromeda());
  EXPECT_EQ(Control(core::kNotesButtonPicture), QStringLiteral("BLOCK2"));
  EXPECT_EQ(Control(core::kNotesFileProperty), root_ + QStringLiteral("notes/m31.rtf"));
  EXPECT_EQ(core::CurrentFileName, root_ + QStringLiteral("notes/m31.rtf"));
  EXPECT_FALSE(core::ToolboxControls().HasText(core::kNotesBox));
}

// Hours of a local time text "5h30.0m".
double TextHours(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^(\\d+)h(\\d+\\.\\d)m$"));
  const QRegularExpressionMatch m = form.match(text);
  EXPECT_TRUE(m.hasMatch()) << text.toStdString();
  return m.captured(1).toDouble() + m.captured(2).toDouble() / 60;
}

// Azimuth, altitude and local rise, transit and set times for two sites and
// seven fixed places against PyEphem (no refraction, the standard altitude
// -0.5667 degrees). Azimuth and altitude agree within 0.15 degrees (the
// texts' rounding, nutation and aberration). The rise, transit and set of a
// fixed place agree within 1.5 minutes (the texts' minute). Objects that
// never rise or never set show "[NO]", and local times pass midnight by
// wrapping (UT + 10 hours at Sydney). Near the pole the difference between
// PyEphem's apparent place and our mean place of date adds to the tolerance.
TEST_F(InfoPanel, HorizonTextsAgainstPyEphem) {
  const oracle::Table table("object_horizon.csv");
  ASSERT_EQ(table.RowCount(), 14u);
  int wrapped = 0;
  int never = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "site") + " " + table.Text(row, "object"));
    core::SiteLatitude = static_cast<float>(table.Number(row, "lat_deg"));
    core::SiteLongitude = static_cast<float>(table.Number(row, "site_west_deg"));
    core::TimeZoneOffset = static_cast<float>(table.Number(row, "zone_h"));
    astro::SiderealTimeAt0h = table.Number(row, "gst0_h");
    astro::LocalClockHours = static_cast<float>(table.Number(row, "local_h"));
    astro::CurrentJulianDay = table.Number(row, "jd");
    objects::ObjectHorizonInfo(static_cast<float>(table.Number(row, "ra_h")),
                               static_cast<float>(table.Number(row, "dec_deg")));

    const QString az = Box(18);
    const QString alt = Box(19);
    ASSERT_EQ(az.size(), 8) << az.toStdString();
    ASSERT_EQ(alt.size(), 7) << alt.toStdString();
    EXPECT_TRUE(az.endsWith(QStringLiteral(" \u00BA")));
    EXPECT_NEAR(az.left(6).trimmed().toDouble(), table.Number(row, "az_south_deg"), 0.15);
    EXPECT_NEAR(alt.left(5).trimmed().toDouble(), table.Number(row, "alt_deg"), 0.15);

    const std::pair<const char*, int> events[] = {{"rise_local_h", 15}, {"transit_local_h", 16}, {"set_local_h", 17}};
    for (const auto& [column, box] : events) {
      SCOPED_TRACE(column);
      const std::string reference = table.Text(row, column);
      if (reference == "skip") continue;
      if (reference == "NO") {
        EXPECT_EQ(Box(box), QStringLiteral("[NO]"));
        ++never;
        continue;
      }
      const double hours = TextHours(Box(box));
      EXPECT_LT(hours, 24);
      double difference = std::fabs(hours - table.Number(row, column));
      difference = std::min(difference, 24 - difference);
      // PyEphem's apparent place differs from our mean place of date by up to
      // about 25" (aberration and nutation), which near the pole is a large
      // change of right ascension, and so of the transit.
      const double placeMinutes = 25.0 / 15 / 60 / std::cos(table.Number(row, "dec_deg") * M_PI / 180);
      EXPECT_LT(difference * 60, 1.5 + placeMinutes);
      if (table.Number(row, column) - table.Number(row, "zone_h") < 0) ++wrapped;
    }
  }
  EXPECT_EQ(never, 8);
  EXPECT_GT(wrapped, 0);
}

}  // namespace
