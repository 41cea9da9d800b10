#include "chart/object_labels.h"
#include "label_fixture.h"

#include <gtest/gtest.h>

namespace {

using charttest::kDpp;
using charttest::SmallDrawing;
using platform::PrimitiveKind;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

TEST(MakeLabels, BuildObjectLabelTextShowsBareNgcNumbersAndTickedLines) {
  catalog::ObjectRecord record;
  catalog::RecordField(1, record, QStringLiteral("NGC 7000"));
  catalog::RecordField(3, record, QStringLiteral("BRTNB"));
  catalog::RecordField(7, record, QStringLiteral(" 4.0"));
  catalog::RecordField(10, record, QStringLiteral("North America Nebula"));
  catalog::RecordField(11, record, QStringLiteral("120'x100'"));
  catalog::RecordField(12, record, QStringLiteral("E"));
  chart::LabelOptions options;
  options.Notes1 = true;
  options.TypeAndClass = true;
  options.Magnitude = true;
  options.Dimensions = true;
  chart::LabelInputs label;
  chart::BuildObjectLabelText(record, options, QStringLiteral("a b"), label);
  EXPECT_EQ(label.NameText.trimmed(), QStringLiteral("7000"));
  EXPECT_EQ(label.Notes1, QStringLiteral("NorthAmericaNebula"));
  EXPECT_EQ(label.TypeAndClass, QStringLiteral("BRTNB:E"));
  EXPECT_EQ(label.MagnitudeLine, QStringLiteral("4.0"));
  EXPECT_EQ(label.Dimensions, QStringLiteral("120'x100'"));
  EXPECT_TRUE(label.Summary.isEmpty());
  EXPECT_TRUE(label.Notes2.isEmpty());
}

TEST(GreekLetterKey, Names) {
  struct Case {
    const char* text;
    int position;
    const char* letter;
    const char* rest;
  };
  for (const Case& c : {Case{"ALPORI", 1, "a", "ORI"}, Case{"MU1CYG", 45, "m", "1CYG"}, Case{"ALP ORI", 1, "a", "ORI"},
                        Case{"OME CAP", 93, "w", "CAP"}, Case{"THE1ORI", 29, "q", "1ORI"}, Case{"XYZ", 0, "", "XYZ"}}) {
    QString letter;
    QString rest;
    EXPECT_EQ(chart::GreekLetterKey(QString::fromLatin1(c.text), letter, rest), c.position) << c.text;
    EXPECT_EQ(letter, QString::fromLatin1(c.letter)) << c.text;
    if (c.position > 0) {
      EXPECT_EQ(rest, QString::fromLatin1(c.rest)) << c.text;
    }
  }
}

// A 9-point label on the recording surface: 12 pixels per point size, so a
// character is 7.2 pixels wide and a line 14.4 pixels high.
chart::LabelInputs Label(const char* name, float x = 180, float y = 0) {
  chart::LabelInputs label;
  label.NameText = QString::fromLatin1(name);
  label.X = x;
  label.Y = y;
  label.Colour = 0x123456;
  label.PrintColour = 0x654321;
  label.FontName = QStringLiteral("Arial");
  label.FontSize = 9;
  label.PositionAngle = 0;  // plain placement unless a test asks for another
  return label;
}
constexpr double kCharWidth = 7.2 * kDpp;
constexpr double kLineHeight = 14.4 * kDpp;

TEST(PlaceObjectLabel, ThreePlacements) {
  struct Case {
    const char* what;
    float offset;
    float drawingAngle;  // radians
    float positionAngle;
    float sizeA, sizeB;
    double x, y;  // expected top-left corner
  };
  const double halfName = 1.5 * kCharWidth;  // "M31"
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, 0.1f, 180 - halfName, 0.1 + kLineHeight},
      {"offset above", 0.05f, 1.0f, 0, 0, 0, 180 - halfName, 1.25 * kLineHeight + 0.05},
      {"offset below", 0.05f, 4.0f, 0, 0, 0, 180 - halfName, -0.25 * kLineHeight - 0.05},
      // North is up (drawn at 90 degrees): the label starts 4 pixels and half a
      // blank to the right, centred on the point less the radius A / 120.
      {"angle 360", 0, 0, 360, 12, 0, 180 + 4 * kDpp + kCharWidth / 2, -0.1 + kLineHeight / 2},
      // 999 (no angle) is placed as position angle 0, north.
      {"angle 999", 0, 0, 999, 12, 0, 180 + 4 * kDpp + kCharWidth / 2, -0.1 + kLineHeight / 2},
      // East (90) is drawn to the left on an unmirrored chart: the label
      // moves right by the radius.
      {"angle east", 0, 0, 90, 12, 0, 180 + 0.1 + 4 * kDpp + kCharWidth / 2, kLineHeight / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDrawing d;
    chart::LabelInputs label = Label("M 31");
    label.OffsetDistance = c.offset;
    label.DrawingAngle = c.drawingAngle;
    label.PositionAngle = c.positionAngle;
    label.SizeA = c.sizeA;
    label.SizeB = c.sizeB;
    chart::PlaceObjectLabel(d.context, label);
    ASSERT_EQ(d.surface.Count(PrimitiveKind::Text), 1);
    const auto text = *d.surface.Last(PrimitiveKind::Text);
    EXPECT_EQ(text.Text, QStringLiteral("M31"));
    EXPECT_NEAR(text.X1, c.x, 1e-4);
    EXPECT_NEAR(text.Y1, c.y, 1e-4);
    EXPECT_EQ(label.OffsetDistance, 0);
  }
}

TEST(PlaceObjectLabel, ClippedAtTheFrame) {
  struct Case {
    const char* what;
    float x, y, dx;
    bool written;
  };
  const float left = 180 - 400 * kDpp;
  const Case cases[] = {
      {"inside", 180, 0, 0, true},
      {"corner left of the frame", left + kCharWidth, 0, 0, false},  // centred label of 3 chars starts outside
      {"corner just inside", left + 2 * static_cast<float>(kCharWidth), 0, 0, true},
      {"displaced out", 180, 0, -10, false},
      {"near the bottom", 180, -5 - 0.5f * static_cast<float>(kLineHeight), 0, false},
      {"near the top", 180, 5 - 1.5f * static_cast<float>(kLineHeight), 0, false},
      {"right edge runs past", 180 + 399 * kDpp, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDrawing d;
    chart::LabelInputs label = Label("M31", c.x, c.y);
    label.Dx = c.dx;
    chart::PlaceObjectLabel(d.context, label);
    EXPECT_EQ(d.surface.Count(PrimitiveKind::Text), c.written ? 1 : 0);
  }
}

TEST(PlaceObjectLabel, FurtherLinesStackUpward) {
  SmallDrawing d;
  d.options.Labels.Name = false;
  d.options.Labels.Magnitude = true;
  d.options.Labels.Dimensions = true;
  chart::LabelInputs label = Label("M31");
  label.MagnitudeLine = QStringLiteral("9.46");
  label.Dimensions = QStringLiteral("178'x63'");
  label.Notes1 = QStringLiteral("not ticked");
  chart::PlaceObjectLabel(d.context, label);
  const auto texts = d.surface.OfKind(PrimitiveKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, QStringLiteral("9.5m"));
  EXPECT_NEAR(texts[0].Y1, 2 * kLineHeight, 1e-4);  // one line above the name's place
  EXPECT_EQ(texts[1].Text, QStringLiteral("178'x63'"));
  EXPECT_NEAR(texts[1].Y1, 3 * kLineHeight, 1e-4);
}

TEST(PlaceObjectLabel, StarBayerLetterInSymbolFont) {
  SmallDrawing d;
  chart::LabelInputs label = Label("ALP ORI");
  label.SymbolKind = QStringLiteral("St");
  label.MagnitudeText = QStringLiteral("0.5");
  label.ObjectType = QStringLiteral("STR  ");
  chart::PlaceObjectLabel(d.context, label);
  const auto texts = d.surface.OfKind(PrimitiveKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, QStringLiteral("a"));
  EXPECT_EQ(texts[0].State.Font.Name, QStringLiteral("Symbol"));
  EXPECT_EQ(texts[0].State.Font.Size, 11);
  EXPECT_EQ(platform::SymbolToGreek(texts[0].Text), QString(QChar(0x03B1)));
  EXPECT_EQ(texts[1].Text, QStringLiteral("ORI"));
  EXPECT_EQ(texts[1].State.Font.Name, QStringLiteral("Arial"));
  EXPECT_EQ(texts[1].State.Font.Size, 9);
  // The letter is centred over the star and the rest follows it on its line.
  EXPECT_NEAR(texts[0].X1, 180 - 0.5 * 11 * 96 / 72 * 0.6 * kDpp, 1e-4);
  EXPECT_NEAR(texts[1].X1, texts[0].X1 + 11 * 96.0 / 72 * 0.6 * kDpp, 1e-4);
  // A star label is white unless "Clabs" is ticked.
  EXPECT_EQ(texts[0].Ink, 0xFFFFFF);
}

TEST(PlaceObjectLabel, DoubleStarNamesAndColours) {
  struct Case {
    const char* what;
    const char* type;
    const char* kind;
    bool useStarNames;
    const char* written;  // "" = nothing
  };
  const Case cases[] = {
      {"pair letters", "DBLAB", "S", false, "AB"},
      {"star names ticked", "DBLAB", "S", true, "STF123"},
      {"suffix ST keeps the name", "DBLST", "S", false, "STF123"},
      {"drawn as a pair", "DBLAB", "Dbl", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDrawing d;
    d.options.Labels.DoubleStarNames = c.useStarNames;
    chart::LabelInputs label = Label("STF 123");
    label.ObjectType = QString::fromLatin1(c.type);
    label.SymbolKind = QString::fromLatin1(c.kind);
    chart::PlaceObjectLabel(d.context, label);
    const QStringList texts = d.surface.PrintedTexts();
    if (*c.written == 0) {
      EXPECT_TRUE(texts.isEmpty());
    } else {
      ASSERT_EQ(texts.size(), 1);
      EXPECT_EQ(texts[0], QString::fromLatin1(c.written));
    }
  }
}

TEST(PlaceObjectLabel, ColourRules) {
  struct Case {
    const char* what;
    platform::Colour background;
    bool blackTable;
    int16_t printSession;
    platform::Colour ink;
    double fontSize;
  };
  const Case cases[] = {
      {"own colour", 0, false, 0, 0x123456, 9},
      {"white background", 0xFFFFFF, false, 0, 0, 9},
      {"black-on-white table", 0, true, 0, 0, 9},
      {"printing: print colour, Messier one point larger", 0, false, -1, 0x654321, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDrawing d;
    d.surface.SetBackColor(c.background);
    if (c.blackTable) {
      d.colours[26] = 0;
    }
    core::CurrentChartState.PrintSession = c.printSession;
    chart::LabelInputs label = Label("M 31");
    label.Name2 = QStringLiteral("M 31");
    chart::PlaceObjectLabel(d.context, label);
    ASSERT_EQ(d.surface.Count(PrimitiveKind::Text), 1);
    EXPECT_EQ(d.surface.Last(PrimitiveKind::Text)->Ink, c.ink);
    EXPECT_EQ(d.surface.Last(PrimitiveKind::Text)->State.Font.Size, c.fontSize);
  }
}

}  // namespace
