// The visibility prediction: reading the object and the instrument, the
// report's lines and marks, the verdicts, silent mode, and the way a
// prediction that cannot go on ends.
#include "objects/visibility_prediction.h"
#include "toolbox/visibility_hooks.h"

#include "core/number_text.h"
#include "core/text_helpers.h"
#include "objects/magnification_search.h"
#include "support/scripted_prompts.h"
#include "visibility_fixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The toolbox's built-in accessory list.
const QStringList kDefaultAccessories = toolbox::BuiltInAccessoryLines();

using vistest::M31;
using vistest::M57;
using vistest::Placed;
using vistest::Record;

// Predicts visibility for single catalogue records, using a temporary root that holds the contrast
// table. A test takes Inputs, changes what it needs and passes them to Report, which returns the
// text report and leaves the two numbers in visibility_ and best_. A visibility of -999 with a
// best magnification of 0 means that no prediction was made.
class VisibilityPredictionTest : public testing::Test {
 protected:
  // Returns a new value at each call, so a change made for one case does not reach the next. What
  // is not set here keeps its default: a 254/2500 mm reflector and a naked eye limit of 6.5.
  objects::VisibilityInputs Inputs() const {
    objects::VisibilityInputs in;
    in.AccessoryLines = kDefaultAccessories;
    in.RootFolder = root_.Path();
    return in;
  }
  // Each call overwrites visibility_ and best_, so a test that compares two predictions must copy
  // the first values before the second call.
  objects::VisibilityReport Report(const catalog::ObjectRecord& rec, const objects::VisibilityInputs& in) {
    objects::VisibilityReport report;
    objects::PredictVisibility(rec, visibility_, best_, objects::PredictionMode::Report, in, &report);
    return report;
  }

  // Owns the temporary folder that Inputs names as the root, so it has to live as long as the
  // predictions that read the table from it.
  vistest::ContrastRoot root_;
  float visibility_ = 0;
  float best_ = 0;
};

// Apart from the type, the inputs are the same in each case, so the transmission t follows from
// the type. Binoculars are written as magnification by aperture instead of aperture and focal
// length.
TEST_F(VisibilityPredictionTest, InstrumentLine) {
  struct Case {
    objects::InstrumentType Type;
    const char* Line;
  };
  const Case cases[] = {
      {objects::InstrumentType::Reflector,
       "Telescope = 254/2500 mm (t=0.70). Naked eye limiting magnitude = 6.5"},
      {objects::InstrumentType::Refractor,
       "Telescope = 254/2500 mm (t=0.90). Naked eye limiting magnitude = 6.5"},
      {objects::InstrumentType::SchmidtCassegrain,
       "Telescope = 254/2500 mm (t=0.65). Naked eye limiting magnitude = 6.5"},
      {objects::InstrumentType::Binoculars,
       "Binoculars = 25x100 (t=0.95). Naked eye limiting magnitude = 6.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    objects::VisibilityInputs in = Inputs();
    in.Instrument = c.Type;
    const objects::VisibilityReport report = Report(M57(), in);
    // Stops the test before the first line of an empty report is indexed.
    ASSERT_FALSE(report.Lines.isEmpty());
    EXPECT_EQ(report.Lines[0], QString::fromUtf8(c.Line));
    EXPECT_EQ(report.Caption, QStringLiteral("Prediction of visibility for M57 - click to save (R) or close (L)"));
    EXPECT_TRUE(report.Shown);
  }
}

// The larger axis becomes the major one in whichever order they are written, and a single axis
// serves for both. A leading < or > is skipped. Two apostrophes, or a double quote before the
// final apostrophe, mean arcseconds: 30'' is 30/60 = 0.5 and 12"' is 0.2. An empty text is
// readable and gives 0 by 0, while 8x3 without units and 30" without a closing apostrophe are not.
TEST_F(VisibilityPredictionTest, SizeTexts) {
  struct Case {
    const char* Text;
    bool Readable;
    float Major;
    float Minor;
  };
  const Case cases[] = {
      {"8'X3'", true, 8, 3},     {"3'X8'", true, 8, 3},      {"30''X20''", true, 0.5f, 20.0f / 60},
      {"<5'", true, 5, 5},       {"8'", true, 8, 8},         {"8'x3'", true, 8, 3},
      {">2.5'", true, 2.5f, 2.5f}, {"12\"'", true, 0.2f, 0.2f}, {"", true, 0, 0},
      {"8x3", false, 0, 0},      {"30\"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // Starting from -1 shows that even the empty text sets both axes, to 0.
    float major = -1;
    float minor = -1;
    EXPECT_EQ(objects::ReadSizeAxes(QString::fromUtf8(c.Text), major, minor), c.Readable);
    if (!c.Readable) continue;
    EXPECT_NEAR(major, c.Major, 1e-6);
    EXPECT_NEAR(minor, c.Minor, 1e-6);
  }
}

// Stars, double stars and variables are one arcsecond square whatever their
// size field holds: SB(object) = m + 2.5·log10(π/4).
TEST_F(VisibilityPredictionTest, StarsAreOneArcsecond) {
  // The size fields are chosen to do harm if they were used: 8x3 stops a nebula as unreadable, and
  // 12' would spread the light widely. With 2.5·log10(π/4) = -0.262, magnitude 10.0 gives 9.738,
  // shown as 9.74.
  const catalog::ObjectRecord stars[] = {
      Record("HR 1", "STR", "10.0", "8x3"),
      Record("STF 1", "DBL", "10.0", "12'"),
      Record("R CAS", "VAR", "10.0", "5", "GCVS R Cas"),
  };
  for (const catalog::ObjectRecord& rec : stars) {
    SCOPED_TRACE(rec.Name1.toStdString());
    const objects::VisibilityReport report = Report(rec, Inputs());
    ASSERT_GE(report.Lines.size(), 2);
    EXPECT_TRUE(report.Lines[1].startsWith(QStringLiteral("Surface Brightness:   SB(object)=9.74  SB(background)=21.44")))
        << report.Lines[1].toStdString();
    EXPECT_EQ(report.Stop, objects::PredictionStop::None);
  }
}

// An empty field, values at or next to zero and the far too faint 31 all count as unknown. The
// prediction ends before even the instrument line is written, so the report stays empty and is not
// shown.
TEST_F(VisibilityPredictionTest, MissingMagnitude) {
  for (const char* magnitude : {"0.0", "", "31", "0.0009"}) {
    SCOPED_TRACE(magnitude);
    const objects::VisibilityReport report = Report(Record("M 57", "PLNNB", magnitude, "1.4'X1.0'"), Inputs());
    EXPECT_EQ(report.Stop, objects::PredictionStop::UnknownMagnitude);
    EXPECT_FALSE(report.Shown);
    EXPECT_TRUE(report.Lines.isEmpty());
    EXPECT_FLOAT_EQ(visibility_, -999);
    EXPECT_FLOAT_EQ(best_, 0);
  }
  // Silent mode takes a magnitude of 0 as it stands.
  objects::VisibilityReport report;
  objects::PredictVisibility(Record("M 57", "PLNNB", "0.0", "1.4'X1.0'"), visibility_, best_,
                             objects::PredictionMode::Silent, Inputs(), &report);
  // Magnitude 0 is taken as a very bright object, so the result is a real prediction instead of
  // -999.
  EXPECT_GT(visibility_, 0);
  EXPECT_GT(best_, 0);
}

TEST_F(VisibilityPredictionTest, UnknownSize) {
  testsupport::ScriptedPrompts prompts;
  // One message box is scripted, for the Report call below; the silent calls that follow must get
  // by without one.
  prompts.ExpectMessage(QStringLiteral("Object's size is unknown\r\nCalculation of visibility not possible"),
                        QStringLiteral("Error"), platform::Buttons::Ok, platform::Answer::Ok);
  const platform::ScopedPrompts scope(prompts);
  const objects::VisibilityReport report = Report(Record("NGC 1", "GALXY", "12.0", ""), Inputs());
  EXPECT_EQ(report.Stop, objects::PredictionStop::UnknownSize);
  EXPECT_FALSE(report.Shown);
  EXPECT_FLOAT_EQ(visibility_, -999);
  // Silent mode: no box, no prediction.
  objects::PredictVisibility(Record("NGC 1", "GALXY", "12.0", ""), visibility_, best_,
                             objects::PredictionMode::Silent, Inputs());
  EXPECT_FLOAT_EQ(visibility_, -999);
  EXPECT_FLOAT_EQ(best_, 0);
  // Here the size is known, so it is the magnitude 99.9 that prevents the prediction: silent mode
  // accepts 0 but not every number.
  objects::PredictVisibility(Record("NGC 1", "GALXY", "99.9", "8'"), visibility_, best_,
                             objects::PredictionMode::Silent, Inputs());
  EXPECT_FLOAT_EQ(visibility_, -999);
}

// An empty name or [CUSTOM], in either letter case, marks a bare chart position. The magnitude is
// empty too, yet the reason given is the position, so that check comes before the one for the
// magnitude. The instrument line is already written by then, but the caption is not.
TEST_F(VisibilityPredictionTest, ChartPositionShowsTheInstrumentLine) {
  for (const char* name : {"", "[CUSTOM]", "[Custom]"}) {
    SCOPED_TRACE(name);
    const objects::VisibilityReport report = Report(Record(name, "", "", ""), Inputs());
    ASSERT_EQ(report.Lines.size(), 2);
    EXPECT_TRUE(report.Lines[0].startsWith(QStringLiteral("Telescope = 254/2500 mm")));
    EXPECT_EQ(report.Lines[1], objects::PredictionStopText(objects::PredictionStop::ChartPosition));
    EXPECT_TRUE(report.Caption.isEmpty());
    EXPECT_FLOAT_EQ(visibility_, -999);
  }
}

TEST_F(VisibilityPredictionTest, EmptyAccessoryList) {
  objects::VisibilityInputs in = Inputs();
  in.AccessoryLines.clear();
  const objects::VisibilityReport report = Report(M57(), in);
  // Guards the fixed indices below.
  ASSERT_GE(report.Lines.size(), 12);
  EXPECT_EQ(report.Lines[8], QString(80, QLatin1Char('-')));
  EXPECT_TRUE(report.Lines[10].startsWith(QStringLiteral("The object cannot be seen. Best magnification: x0")));
  EXPECT_TRUE(report.Lines.last().startsWith(QStringLiteral("[TLMmax= ")));
  // There is no row to select.
  EXPECT_EQ(report.SelectedLine, -1);
  EXPECT_FLOAT_EQ(visibility_, -999);
  EXPECT_FLOAT_EQ(best_, 0);
}

// The report's layout: eight lines before the table, one line per row, the
// best visible row selected, and each row's mark following its columns.
TEST_F(VisibilityPredictionTest, TableRowsAndMarks) {
  // Collected over all the cases, because no single object has to produce every mark; the check
  // after the loop needs the four of them together.
  QSet<QString> marks;
  struct Case {
    catalog::ObjectRecord Rec;
    // The shorter axis of the record's size in arcminutes, repeated as a number so that the
    // apparent size can be worked out here.
    float MinorAxis;
  };
  const Case cases[] = {{M57(), 1.0f}, {M31(), 63}, {Record("NGC 9999", "GALXY", "14.5", "2'X1'"), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rec.Name1.toStdString());
    objects::VisibilityInputs in = Inputs();
    // Adds a very low magnification, 2500/100 = x25, to the built-in list.
    in.AccessoryLines << QStringLiteral("100 mm (60)");
    const objects::VisibilityReport report = Report(c.Rec, in);
    const objects::MagnificationTable table = objects::BuildMagnificationTable(in.AccessoryLines, 2500);
    ASSERT_GT(report.Lines.size(), 8 + static_cast<int>(table.Rows.size()));
    EXPECT_EQ(report.Lines[5],
              QStringLiteral("Eyepiece Barlow Magnif  TLM* Darkening Backgr   SBlim  Log(C) Visibility"));
    float best = -1e30f;
    int bestLine = -1;
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
      const QString line = report.Lines[8 + static_cast<int>(i)];
      SCOPED_TRACE(line.toStdString());
      EXPECT_TRUE(line.startsWith(objects::MagnificationRowPrefix(table.Rows[i])));
      // The first 22 characters hold the eyepiece, Barlow and magnification columns, which may
      // contain blanks themselves. After them come seven fields: index 2 is the background, 5 the
      // visibility and 6 the mark.
      const QStringList fields = line.mid(22).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      ASSERT_EQ(fields.size(), 7);
      const float background = fields[2].toFloat();
      const float visibility = fields[5].toFloat();
      // The apparent minor axis decides the mark: M 31 at 2500/35 = x71.4 spans 63 · 71.4 = 4500',
      // well above 360'.
      const float size = table.Rows[i].Magnification * c.MinorAxis;
      QString expected;
      // The background is tested first, so a row that is both darker than 27 and larger than 360'
      // is marked as extrapolated.
      if (background > 27) {
        expected = QStringLiteral("[extrap]");
      } else if (size > 360) {
        expected = visibility > 0 ? QStringLiteral("[>360']") : QStringLiteral("[no,>360']");
      } else {
        expected = visibility > 0 ? QStringLiteral("[VISIBLE]") : QStringLiteral("[no:<SBc]");
      }
      // Away from the rounding of the shown columns.
      if (std::fabs(background - 27) > 0.01f && std::fabs(visibility) > 1e-3f) {
        EXPECT_EQ(fields[6], expected);
      }
      marks.insert(fields[6]);
      // Strictly greater, so of rows with equal shown values the first one counts as the best.
      if (visibility > best) {
        best = visibility;
        bestLine = 8 + static_cast<int>(i);
      }
    }
    EXPECT_EQ(report.Lines[8 + static_cast<int>(table.Rows.size())], QString(80, QLatin1Char('-')));
    // The expected selection is compared only if some row is visible.
    if (best > 0) {
      EXPECT_EQ(report.SelectedLine, bestLine);
    }
  }
  for (const char* mark : {"[extrap]", "[>360']", "[VISIBLE]", "[no:<SBc]"}) EXPECT_TRUE(marks.contains(mark)) << mark;
}

// The threshold line follows a best visibility above -0.1: the object's
// magnitude moves every visibility by the same amount, so it sets the best.
TEST_F(VisibilityPredictionTest, ThresholdLine) {
  const QString threshold = QStringLiteral("However, the object's visibility is at the threshold; perhaps it could be seen.");
  catalog::ObjectRecord rec = Record("NGC 9999", "GALXY", "18.0", "2'X1'");
  Report(rec, Inputs());
  // Copied because each later Report call overwrites visibility_.
  const float first = visibility_;
  // The baseline must lie below every target, so that each case is reached by making the object
  // brighter.
  ASSERT_LT(first, -0.5f);
  struct Case {
    float Target;
    bool Line;
  };
  // The magnitude field holds one decimal: the visibility lands within 0.02
  // of its target.
  const Case cases[] = {{-0.05f, true}, {-0.13f, false}, {-0.3f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Target);
    // One magnitude changes the visibility by 0.4. If the baseline were -0.85, the target -0.05
    // would need 18 + (-0.8)/0.4 = 16.0.
    const float magnitude = 18.0f + (first - c.Target) / 0.4f;
    catalog::RecordField(7, rec, core::FormatFixedWidth(magnitude, 4, core::kAlignLeft, u"#0.0"));
    // The value read back from the rounded field is the one the prediction sees, so the exact
    // comparison below uses it instead of the computed magnitude.
    const float used = core::ParseNumber(rec.Magnitude);
    const objects::VisibilityReport report = Report(rec, Inputs());
    EXPECT_NEAR(visibility_, first - 0.4f * (used - 18.0f), 2e-3);
    // Rounding to one decimal shifts the magnitude by up to 0.05 and the visibility by 0.02. The
    // targets keep clear of the limit of -0.1 by more than that: -0.05 can fall to about -0.07,
    // and -0.13 can rise to about -0.11.
    EXPECT_NEAR(visibility_, c.Target, 0.021);
    EXPECT_EQ(report.Lines.contains(threshold), c.Line);
    EXPECT_TRUE(report.Lines.contains(QStringLiteral("The object cannot be seen. Best magnification: x") +
                                      QString::number(core::RoundToInt32(best_)) + QStringLiteral(", visibility=") +
                                      core::FormatFixedWidth(visibility_, 7, core::kAlignRight, u"0.0000") +
                                      QStringLiteral(" ")));
    // A row is selected even though the object cannot be seen, and its visibility column repeats
    // the number in the verdict. If the column is missing, value(5) gives an empty text and the
    // comparison fails.
    EXPECT_EQ(report.Lines[report.SelectedLine].mid(22).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(5),
              core::FormatFixedWidth(visibility_, 7, core::kAlignRight, u"0.0000").trimmed());
  }
}

TEST_F(VisibilityPredictionTest, SilentModeUsesTheFixedSeries) {
  std::vector<float> series;
  for (const objects::MagnificationRow& row : objects::SilentMagnificationSeries(80)) {
    series.push_back(row.Magnification);
    // The series assumes a fixed focal length of 1200 mm, so x10 belongs to a 120 mm eyepiece; a
    // factor of 1 means no focal modifier.
    EXPECT_FLOAT_EQ(row.EyepieceFocalLength, 1200 / row.Magnification);
    EXPECT_FLOAT_EQ(row.Factor, 1);
  }
  std::vector<float> expected;
  // Steps of 5 up to 100 give 19 values and steps of 10 up to 500 give 40 more. All are whole
  // numbers, which a float holds exactly, so the lists can be compared for equality.
  for (float g = 10; g <= 100; g += 5) expected.push_back(g);
  for (float g = 110; g <= 500; g += 10) expected.push_back(g);
  EXPECT_EQ(series, expected);
  // A large aperture starts higher; the second value ends in 5.
  const auto big = objects::SilentMagnificationSeries(400);
  ASSERT_GE(big.size(), 2u);
  EXPECT_FLOAT_EQ(big[0].Magnification, 50);
  EXPECT_FLOAT_EQ(big[1].Magnification, 55);

  // Silent mode writes nothing and reads the batch boxes.
  objects::VisibilityInputs in = Inputs();
  in.ApertureText = QStringLiteral("abc");  // not read in silent mode
  objects::VisibilityReport report;
  objects::PredictVisibility(Record("NGC 9999", "GALXY", "18.0", "2'X1'"), visibility_, best_,
                             objects::PredictionMode::Silent, in, &report);
  EXPECT_TRUE(report.Lines.isEmpty());
  EXPECT_FALSE(report.Shown);
  // A prediction was made although the aperture text would have stopped Report mode.
  EXPECT_GT(visibility_, -999);
  // The best magnification is one of the series' own values, not a point searched for between
  // them.
  EXPECT_TRUE(std::find(expected.begin(), expected.end(), best_) != expected.end()) << best_;
}

// A synthetic table whose threshold depends on size alone, least at 150000':
// the optimum lies above 99999, and the object stays detectable up to the
// largest magnification the searches reach. The prediction ends there and
// keeps the results the optimum gave.
TEST_F(VisibilityPredictionTest, HugeOptimumIsCappedAndNoUpperLimitEnds) {
  const auto real = root_.Table();
  ASSERT_NE(real, nullptr);
  // m = 8 over 1' x 1' against NELM 6.5: K = 1.9232; the deficit is
  // 0.04·(log10 size - log10 150000)² - 0.5.
  const double bottom = std::log10(150000.0);
  QStringList lines;
  QStringList sizes;
  // The real sizes are kept, so only the contrast values are synthetic. The section starts with
  // the line of sizes, followed by one line for each background.
  for (const float s : real->LogSizes) sizes << QString::number(s);
  lines << sizes.join(QStringLiteral(", "));
  for (int row = 0; row < objects::kContrastRows; ++row) {
    QStringList entries;
    for (const float s : real->LogSizes) {
      // No term depends on the row, so the background has no influence. The entries lie on a
      // parabola in log size, which the three-point interpolation reproduces beyond the last
      // column too; the minimum at 150000' is far outside the table.
      entries << QString::number(0.04 * (s - bottom) * (s - bottom) + 1.9232 - 0.5, 'f', 6);
    }
    lines << entries.join(QStringLiteral(", "));
  }
  QTemporaryDir dir;
  vistest::WriteResource(dir.path(), lines);
  objects::VisibilityInputs in = Inputs();
  in.RootFolder = dir.path();
  // A large aperture starts the optimum search on a wide interval, which
  // reaches the minimum in a few steps.
  in.ApertureText = QStringLiteral("20000");
  const objects::VisibilityReport report = Report(Record("TEST 1", "GALXY", "8.0", "1'"), in);
  // For an object of 1' the minimum at 150000' would need x150000, which is cut to 99999. There
  // the visibility is lower by only 0.04·(log10 1.5)² = 0.001, within the tolerance below.
  EXPECT_FLOAT_EQ(best_, 99999);
  EXPECT_NEAR(visibility_, 0.5, 0.01);
  EXPECT_TRUE(report.Lines.contains(QStringLiteral("The object is visible with your instrument under the specified conditions")));
  bool optimumLine = false;
  for (const QString& line : report.Lines) optimumLine = optimumLine || line.startsWith(QStringLiteral("[OptDM= x>9999] "));
  EXPECT_TRUE(optimumLine);
  // The visibility falls to zero only where 0.04·d² = 0.5, at d = 3.54 above log10 150000, or
  // about x500000000 for this object.
  EXPECT_EQ(report.Stop, objects::PredictionStop::NoUpperLimit);
  EXPECT_EQ(report.Lines.last(), objects::PredictionStopText(objects::PredictionStop::NoUpperLimit));
}

TEST_F(VisibilityPredictionTest, BinocularSummary) {
  objects::VisibilityInputs in = Inputs();
  in.Instrument = objects::InstrumentType::Binoculars;
  in.AccessoryLines = {QStringLiteral("25 mm (52)")};
  const objects::VisibilityReport report = Report(M31(), in);
  // The verdict's position depends on the number of table rows, so it is searched for and the
  // lines after it are addressed relative to it. indexOf gives -1 if the verdict is missing, which
  // the assertion catches before any indexing.
  const int verdict = report.Lines.indexOf(
      QStringLiteral("The object is visible with your instrument under the specified conditions"));
  ASSERT_GT(verdict, 0);
  const QString summary = report.Lines[verdict + 1];
  EXPECT_TRUE(summary.startsWith(QStringLiteral("[Min]= x13,Vis="))) << summary.toStdString();
  // The optimum and the maximum are both x25, the magnification the instrument line gives for
  // binoculars.
  EXPECT_TRUE(summary.contains(QStringLiteral("    [Opt]= x25,Vis="))) << summary.toStdString();
  EXPECT_TRUE(summary.contains(QStringLiteral("    [Max]= x25,Vis="))) << summary.toStdString();
  EXPECT_EQ(report.Lines[verdict + 2], QString());
  EXPECT_EQ(report.Lines[verdict + 3].left(8), QStringLiteral("[MinDM= "));
  EXPECT_EQ(report.Lines[verdict + 4].left(8), QStringLiteral("[OptDM= "));
  EXPECT_EQ(report.Lines[verdict + 5].left(8), QStringLiteral("[MaxDM= "));
}

TEST_F(VisibilityPredictionTest, LeftOutAccessoriesAreReported) {
  objects::VisibilityInputs in = Inputs();
  in.AccessoryLines.clear();
  // Eyepieces of 5 to 45 mm, 41 in all, one more than the 40 that are used.
  for (int i = 0; i < 41; ++i) in.AccessoryLines << QStringLiteral("%1 mm (50)").arg(5 + i);
  const objects::VisibilityReport report = Report(M57(), in);
  EXPECT_TRUE(report.Lines.contains(QStringLiteral(
      "Only the first 40 eyepieces and 9 focal modifiers of the accessory list were used: 1 eyepieces and 0 focal "
      "modifiers were left out.")));
  // 30 eyepieces and 9 modifiers: 300 rows, a full report.
  in.AccessoryLines = in.AccessoryLines.mid(0, 30);
  // Modifiers from x0.5 to x2.5. Each of the 30 eyepieces counts once alone and once with each
  // modifier, 30 · (1 + 9) = 300 rows; x1 is among them and still gets rows of its own.
  for (int i = 0; i < 9; ++i) in.AccessoryLines << QStringLiteral("Focal modifier x%1").arg(0.5 + 0.25 * i);
  const objects::VisibilityReport full = Report(M57(), in);
  EXPECT_EQ(full.Stop, objects::PredictionStop::None);
  EXPECT_EQ(full.Lines[8 + 300], QString(80, QLatin1Char('-')));
  EXPECT_TRUE(full.Lines.last().startsWith(QStringLiteral("[TLMmax= ")));
}

// A prediction that cannot go on ends its report with a line saying why.
TEST_F(VisibilityPredictionTest, BadInputEndsTheReportWithAReason) {
  // A root folder without a resource file, for the case in which no contrast table can be loaded.
  QTemporaryDir empty;
  struct Case {
    const char* Name;
    const char* Aperture;
    const char* Size;
    // An empty text adds no accessory line.
    const char* Modifier;
    bool NoTable;
    objects::PredictionStop Stop;
  };
  const Case cases[] = {
      {"aperture abc", "abc", "1.4'X1.0'", "", false, objects::PredictionStop::BadAperture},
      {"aperture 0", "0", "1.4'X1.0'", "", false, objects::PredictionStop::BadAperture},
      {"aperture -5", "-5", "1.4'X1.0'", "", false, objects::PredictionStop::BadAperture},
      {"size 8x3", "254", "8x3", "", false, objects::PredictionStop::UnreadableSize},
      {"modifier 0", "254", "1.4'X1.0'", "Focal modifier x0", false, objects::PredictionStop::BadModifier},
      {"no contrast table", "254", "1.4'X1.0'", "", true, objects::PredictionStop::NoContrastTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    objects::VisibilityInputs in = Inputs();
    in.ApertureText = QString::fromUtf8(c.Aperture);
    if (*c.Modifier != '\0') in.AccessoryLines << QString::fromUtf8(c.Modifier);
    if (c.NoTable) in.RootFolder = empty.path();
    const objects::VisibilityReport report = Report(Record("M 57", "PLNNB", "8.8", c.Size), in);
    EXPECT_EQ(report.Stop, c.Stop);
    // Unlike an unknown magnitude or size, these reasons leave a report that is shown.
    EXPECT_TRUE(report.Shown);
    ASSERT_FALSE(report.Lines.isEmpty());
    EXPECT_EQ(report.Lines.last(), objects::PredictionStopText(c.Stop));
    EXPECT_FALSE(report.Lines.last().isEmpty());
    EXPECT_FLOAT_EQ(visibility_, -999);
    EXPECT_FLOAT_EQ(best_, 0);
    // Silent mode writes nothing and keeps -999 and 0.
    objects::VisibilityReport silent;
    // Silent mode reads the aperture from the batch field, so the bad text has to be put there as
    // well to reach it.
    in.BatchApertureText = QString::fromUtf8(c.Aperture);
    objects::PredictVisibility(Record("M 57", "PLNNB", "8.8", c.Size), visibility_, best_,
                               objects::PredictionMode::Silent, in, &silent);
    EXPECT_TRUE(silent.Lines.isEmpty());
    EXPECT_FALSE(silent.Shown);
  }
  // A focal length of 0: every magnification is 0.
  objects::VisibilityInputs in = Inputs();
  in.FocalLengthText = QStringLiteral("0");
  EXPECT_EQ(Report(M57(), in).Stop, objects::PredictionStop::BadFocalLength);
}

// The golden reports of M 57 and M 31 with the default instrument (254/2500
// reflector, NELM 6.5, the built-in accessory list). The M 57 row at x71
// (35 mm alone) was checked by hand against the formulas: SB(object) 17.794,
// SB(background) 21.436, K 1.4568, darkening 2.0078, background 23.444,
// TLM* 14.667, log C -0.4241 (rows 22..24, columns 5..7 of the table),
// visibility 1.8809, SBlim 22.496; Mag27 367.3, TLMmax 15.757.
TEST_F(VisibilityPredictionTest, GoldenReports) {
  struct Case {
    catalog::ObjectRecord Rec;
    const char* File;
  };
  const Case cases[] = {{M57(), "m57_report.txt"}, {M31(), "m31_report.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const objects::VisibilityReport report = Report(c.Rec, Inputs());
    QFile file(QStringLiteral(ORVANTIX_FIXTURES_DIR "/visibility/") + QString::fromLatin1(c.File));
    // A file that cannot be opened gives an empty text, which fails the comparison because the
    // report always ends with a line break. The file is read without text conversion, so its line
    // ends must be plain \n.
    const QString golden = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // The last line gets a line break too, so the golden file must end with exactly one.
    const QString got = report.Lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    EXPECT_EQ(got.toStdString(), golden.toStdString());
  }
}

}  // namespace
