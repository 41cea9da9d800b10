// The magnification table and the lines of the magnification list.
#include "objects/magnification_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds count eyepiece lines of 4, 5, 6 mm and so on, so each focal length differs and tells
// which line it came from. With 41 lines the last one is 44 mm.
QStringList EyepieceLines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QStringLiteral("%1 mm Plossl (52\u00BA)").arg(4 + i);
  return lines;
}

// Factors rise from 1.5 in steps of 0.25, so none equals 1 and each adds rows distinct from those
// without a modifier. Nine lines end at 3.5.
QStringList ModifierLines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QStringLiteral("Focal modifier x%1").arg(1.5 + 0.25 * i);
  return lines;
}

TEST(MagnificationTableTest, EmptyListGivesNoRows) {
  const objects::MagnificationTable table = objects::BuildMagnificationTable({}, 2500);
  EXPECT_TRUE(table.Rows.empty());
  EXPECT_TRUE(objects::MagnificationListLines(table).isEmpty());
  // Lines of neither kind are ignored.
  const QStringList junk = {QString(), QStringLiteral("   "), QStringLiteral("0 mm"), QStringLiteral("-5 mm"),
                            QStringLiteral("Barlow")};
  // A focal length must be above zero, and a word without a number is no modifier either. Such
  // lines add no row and cause no failure.
  EXPECT_TRUE(objects::BuildMagnificationTable(junk, 2500).Rows.empty());
}

// Each eyepiece gives one row of factor 1 and one for each modifier. The magnification is the
// instrument's focal length over the eyepiece's, times the factor: 1250 / 25 = 50, then 100 with
// x2. The modifier also applies to the 10 mm eyepiece listed after it, so its place in the list
// does not matter.
TEST(MagnificationTableTest, TwoEyepiecesAndOneModifierGiveFourSortedRows) {
  const QStringList lines = {QStringLiteral("25 mm Plossl (52\u00BA)"), QStringLiteral("Focal modifier x2.00"),
                             QStringLiteral("10 mm Plossl (50\u00BA)")};
  const objects::MagnificationTable table = objects::BuildMagnificationTable(lines, 1250);
  // The loop below indexes four rows, so a wrong count has to stop the test here.
  ASSERT_EQ(table.Rows.size(), 4u);
  struct Expected {
    float Magnification;
    float Eyepiece;
    float Factor;
    float Field;
  };
  const Expected expected[] = {{50, 25, 1, 52}, {100, 25, 2, 52}, {125, 10, 1, 50}, {250, 10, 2, 50}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(table.Rows[i].Magnification, expected[i].Magnification);
    EXPECT_FLOAT_EQ(table.Rows[i].EyepieceFocalLength, expected[i].Eyepiece);
    EXPECT_FLOAT_EQ(table.Rows[i].Factor, expected[i].Factor);
    EXPECT_FLOAT_EQ(table.Rows[i].ApparentField, expected[i].Field);
  }
}

TEST(MagnificationTableTest, ListLines) {
  struct Case {
    const char* Eyepiece;
    const char* Modifier;  // empty: none
    float FocalLength;
    const char* Line;
  };
  const Case cases[] = {
      // The worked example: 25 mm of 52º with ×2 on 1250 mm.
      {"25 mm Plossl (52\u00BA)", "Focal modifier x2.00", 1250, "25.0 mm 2.00x  =   100 33.5'"},
      // Without the modifier: 50 and 1.12º (1250 / 25 = 50).
      {"25 mm Plossl (52\u00BA)", "", 1250, "25.0 mm      - =    50 1.12\u00BA"},
      // A ×0.5 reducer: 25 and 2.24º.
      {"25 mm Plossl (52\u00BA)", "Focal modifier x0.5", 1250, "25.0 mm 0.50x  =    25 2.24\u00BA"},
      // A modifier line of factor 1 is listed like no modifier.
      {"25 mm Plossl (52\u00BA)", "Focal modifier x1", 1250, "25.0 mm      - =    50 1.12\u00BA"},
      // Without "(" the apparent field is the focal length again.
      {"9 mm", "", 900, " 9.0 mm      - =   100 5.4'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    QStringList lines = {QString::fromUtf8(c.Eyepiece)};
    // An empty modifier must add no line at all, which leaves the table with the factor 1 row
    // only.
    if (*c.Modifier != '\0') lines << QString::fromUtf8(c.Modifier);
    const QStringList listed = objects::MagnificationListLines(objects::BuildMagnificationTable(lines, c.FocalLength));
    // With a modifier the list also holds the eyepiece's plain row, so the expected line is looked
    // for among the others.
    EXPECT_TRUE(listed.contains(QString::fromUtf8(c.Line))) << listed.join(QLatin1Char('|')).toStdString();
  }
}

// The columns take 4, 4, 6, 2, 6 and 1 characters, so the true field starts at position 23.
// Without a modifier the dash is padded to the same six characters, which keeps the later columns
// in place.
TEST(MagnificationTableTest, LineColumnsAreFixed) {
  const objects::MagnificationRow row{100, 25, 2, 52};
  const QString line = objects::MagnificationListLine(row);
  EXPECT_EQ(line.mid(0, 4), QStringLiteral("25.0"));
  EXPECT_EQ(line.mid(4, 4), QStringLiteral(" mm "));
  EXPECT_EQ(line.mid(8, 6), QStringLiteral("2.00x "));
  EXPECT_EQ(line.mid(14, 2), QStringLiteral(" ="));
  EXPECT_EQ(line.mid(16, 6), QStringLiteral("   100"));
  EXPECT_EQ(line.mid(22, 1), QStringLiteral(" "));
  EXPECT_EQ(line.mid(23), QStringLiteral("33.5'"));
  const QString plain = objects::MagnificationListLine({50, 25, 1, 52});
  EXPECT_EQ(plain.mid(8, 6), QStringLiteral("     -"));
  EXPECT_EQ(plain.mid(23), QStringLiteral("1.12\u00BA"));
}

TEST(MagnificationTableTest, TrueFieldTexts) {
  // 0.95º shows in arcminutes, 1.2º in degrees: find the magnifications that
  // give them for a 50º eyepiece and check the texts.
  struct Case {
    float Field;
    const char* Text;
  };
  const Case cases[] = {{0.95f, "57.0'"}, {1.2f, "1.20\u00BA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const double pi = 3.14159;
    // The true field t follows from tan(t / 2) = tan(apparent / 2) / m, solved here for m. Half of
    // 50º is 25º, so 0.95º needs about 56 times and 1.2º about 45 times.
    const double m = std::tan(25 * pi / 180) / std::tan(c.Field / 2 * pi / 180);
    // The true field depends on the magnification and the apparent field only; 10 mm and factor 1
    // just fill their columns.
    const objects::MagnificationRow row{static_cast<float>(m), 10, 1, 50};
    EXPECT_NEAR(objects::TrueField(50, row.Magnification), c.Field, 1e-5);
    EXPECT_EQ(objects::MagnificationListLine(row).mid(23), QString::fromUtf8(c.Text));
  }
}

TEST(MagnificationTableTest, BinocularsUse625) {
  // For binoculars the focal length text is ignored, even when it is empty as in the table below,
  // where 625 / 25 gives 25.
  EXPECT_FLOAT_EQ(objects::InstrumentFocalLength(true, QStringLiteral("2500")), 625);
  EXPECT_FLOAT_EQ(objects::InstrumentFocalLength(false, QStringLiteral("2500")), 2500);
  // A decimal comma is read like a point.
  EXPECT_FLOAT_EQ(objects::InstrumentFocalLength(false, QStringLiteral("1250,5")), 1250.5f);
  const objects::MagnificationTable table =
      objects::BuildMagnificationTable({QStringLiteral("25 mm")}, objects::InstrumentFocalLength(true, QString()));
  ASSERT_EQ(table.Rows.size(), 1u);
  EXPECT_FLOAT_EQ(table.Rows[0].Magnification, 25);
}

TEST(MagnificationTableTest, SizeLimits) {
  struct Case {
    int Eyepieces;
    int Modifiers;
    std::size_t Rows;
    int EyepiecesLeftOut;
    int ModifiersLeftOut;
  };
  // The rows are the kept eyepieces times the kept modifiers plus one: 40 x (9 + 1) = 400 at the
  // limits. Lines beyond 40 eyepieces or 9 modifiers are counted as left out, so 2 eyepieces with
  // 11 modifiers give 2 x 10 = 20 rows and leave out 2.
  const Case cases[] = {{30, 9, 300, 0, 0}, {40, 9, 400, 0, 0}, {41, 0, 40, 1, 0}, {2, 11, 20, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Eyepieces << " eyepieces, " << c.Modifiers << " modifiers");
    const objects::MagnificationTable table =
        objects::BuildMagnificationTable(EyepieceLines(c.Eyepieces) + ModifierLines(c.Modifiers), 2000);
    EXPECT_EQ(table.Rows.size(), c.Rows);
    EXPECT_EQ(table.EyepiecesLeftOut, c.EyepiecesLeftOut);
    EXPECT_EQ(table.ModifiersLeftOut, c.ModifiersLeftOut);
    // The first 40 eyepieces are kept, in list order.
    if (!table.EyepieceFocalLengths.empty()) {
      EXPECT_FLOAT_EQ(table.EyepieceFocalLengths.front(), 4);
    }
    for (std::size_t i = 1; i < table.Rows.size(); ++i) {
      // Equal neighbours are allowed, since different pairs can give the same magnification: 4 mm
      // alone and 6 mm with x1.5 both give 500 on 2000 mm.
      EXPECT_LE(table.Rows[i - 1].Magnification, table.Rows[i].Magnification);
    }
  }
}

// A factor of 0 still makes a row, and its magnification of 0 sorts it first. The list skips it,
// so a line's index need not be its row's index.
TEST(MagnificationTableTest, ZeroFactorRowsGetNoLine) {
  const objects::MagnificationTable table =
      objects::BuildMagnificationTable({QStringLiteral("25 mm (52)"), QStringLiteral("Focal modifier x0")}, 1250);
  ASSERT_EQ(table.Rows.size(), 2u);
  EXPECT_FLOAT_EQ(table.Rows[0].Magnification, 0);
  const QStringList lines = objects::MagnificationListLines(table);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0], QStringLiteral("25.0 mm      - =    50 1.12\u00BA"));
}

}  // namespace
