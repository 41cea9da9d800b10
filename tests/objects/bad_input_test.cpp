// Bad texts at the instrument boxes the visibility prediction reads (the
// aperture, the focal length, the naked-eye limit, the binoculars) and at the
// object name the notes file is named after. A prediction whose instrument
// reads as no number ends with its reason; one that goes on shows no number
// that is not one; a name makes a notes file name of at most eight safe
// characters inside the notes folder; nothing is written to a file.
#include "objects_fixture.h"
#include "visibility_fixture.h"

#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "objects/info_panel.h"
#include "objects/visibility_prediction.h"
#include "support/bad_texts.h"
#include "support/folder_snapshot.h"
#include "toolbox/visibility_hooks.h"

#include <QFileInfo>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using objects::PredictionStop;
using testsupport::BadText;
using testsupport::FolderSnapshot;

class BadInputObjects : public testing::Test {
 protected:
  objects::VisibilityReport Report(const objects::VisibilityInputs& in) {
    objects::VisibilityReport report;
    objects::PredictVisibility(vistest::M57(), visibility_, best_, objects::PredictionMode::Report, in, &report);
    return report;
  }
  objects::VisibilityInputs Inputs() const {
    objects::VisibilityInputs in;
    in.AccessoryLines = toolbox::BuiltInAccessoryLines();
    in.RootFolder = root_.Path();
    return in;
  }
  static void ExpectNumbersOnly(const objects::VisibilityReport& report) {
    for (const QString& line : report.Lines) {
      EXPECT_FALSE(line.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << line.toStdString();
      EXPECT_FALSE(line.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << line.toStdString();
    }
  }

  vistest::ContrastRoot root_;
  float visibility_ = 0;
  float best_ = 0;
};

// What each instrument box does with a bad text: no number above 0 in the
// aperture or the focal length ends the prediction with its reason; the limit
// reads as its leading number and the prediction goes on.
TEST_F(BadInputObjects, InstrumentBoxesEndWithAReasonOrReadTheLeadingNumber) {
  enum Box { Aperture, FocalLength, Limit, Binoculars };
  struct Case {
    Box Into;
    BadText Typed;
    PredictionStop Stop;  // None: the prediction reaches its table
  };
  std::vector<Case> cases;
  for (const BadText& c : testsupport::CommonBadTexts()) {
    // 10,000 nines are beyond the number reading: they read 0 like no number.
    cases.push_back({Aperture, c, PredictionStop::BadAperture});
    cases.push_back({FocalLength, c, PredictionStop::BadFocalLength});
    cases.push_back({Binoculars, c, PredictionStop::BadAperture});
    cases.push_back({Limit, c, PredictionStop::None});
  }
  const Case more[] = {
      {Aperture, {"comma", QStringLiteral("25,4")}, PredictionStop::None},
      {Aperture, {"negative", QStringLiteral("-254")}, PredictionStop::BadAperture},
      {Aperture, {"huge", QStringLiteral("1e30")}, PredictionStop::None},
      {Aperture, {"beyond a single", QStringLiteral("1e300")}, PredictionStop::BadAperture},
      {FocalLength, {"comma", QStringLiteral("2500,5")}, PredictionStop::None},
      {FocalLength, {"negative", QStringLiteral("-2500")}, PredictionStop::BadFocalLength},
      {FocalLength, {"huge", QStringLiteral("1e30")}, PredictionStop::None},
      {Limit, {"comma", QStringLiteral("6,5")}, PredictionStop::None},
      {Limit, {"negative", QStringLiteral("-30")}, PredictionStop::None},
      {Limit, {"huge", QStringLiteral("1e30")}, PredictionStop::None},
      {Binoculars, {"no aperture", QStringLiteral("25x")}, PredictionStop::BadAperture},
      {Binoculars, {"comma", QStringLiteral("10x50,5")}, PredictionStop::None},
  };
  cases.insert(cases.end(), std::begin(more), std::end(more));

  const FolderSnapshot before(root_.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Into) + " " + c.Typed.Label);
    objects::VisibilityInputs in = Inputs();
    switch (c.Into) {
      case Aperture: in.ApertureText = c.Typed.Text; break;
      case FocalLength: in.FocalLengthText = c.Typed.Text; break;
      case Limit: in.LimitText = c.Typed.Text; break;
      case Binoculars:
        in.Instrument = objects::InstrumentType::Binoculars;
        in.BinocularSpecText = c.Typed.Text;
        break;
    }
    const objects::VisibilityReport report = Report(in);
    ExpectNumbersOnly(report);
    if (c.Stop != PredictionStop::None) {
      EXPECT_EQ(report.Stop, c.Stop);
      ASSERT_FALSE(report.Lines.isEmpty());
      EXPECT_EQ(report.Lines.last(), objects::PredictionStopText(c.Stop));
      EXPECT_FLOAT_EQ(visibility_, -999);
    } else {
      // Far out instruments may end out of range or without an upper
      // limit; never for want of a number.
      EXPECT_NE(report.Stop, PredictionStop::BadAperture);
      EXPECT_NE(report.Stop, PredictionStop::BadFocalLength);
      EXPECT_TRUE(std::isfinite(visibility_));
      EXPECT_TRUE(std::isfinite(best_));
    }
  }
  EXPECT_EQ(FolderSnapshot(root_.Path()).Differences(before), "");
}

class BadInputObjectNotes : public objectstest::ObjectsFixture {};

// The notes file of an object with a bad name: a name of at most eight
// characters that holds no folder step, inside the notes folder, or none at
// all; showing the object writes nothing.
TEST_F(BadInputObjectNotes, ObjectNamesMakeSafeNotesFileNames) {
  std::vector<BadText> cases = testsupport::CommonBadTexts();
  const BadText more[] = {
      {"parent folder", QStringLiteral("../../../etc/passwd")},
      {"absolute", QStringLiteral("/tmp/x")},
      {"backslashes", QStringLiteral("..\\..\\WIN")},
      {"control characters", QStringLiteral("M\t3\r\n1")},
      {"comma", QStringLiteral("1,5")},
      {"dots only", QStringLiteral("....")},
      {"reserved characters", QStringLiteral("<>:\"|?*")},
  };
  cases.insert(cases.end(), std::begin(more), std::end(more));
  const QString notes = QFileInfo(root_ + QStringLiteral("NOTES")).absoluteFilePath() + u'/';
  const FolderSnapshot before(folder_);
  int named = 0;
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.Label);
    catalog::ActiveObject = catalog::ObjectRecord();
    catalog::RecordField(1, catalog::ActiveObject, c.Text);
    catalog::RecordField(3, catalog::ActiveObject, QStringLiteral("GALXY"));
    catalog::RecordField(7, catalog::ActiveObject, c.Text);
    objects::ShowObjectInfo();
    const QString file = core::CurrentFileName;
    if (file.isEmpty()) continue;
    ++named;
    const QFileInfo info(file);
    EXPECT_EQ(info.absolutePath() + u'/', notes) << file.toStdString();
    EXPECT_LE(info.completeBaseName().size(), 8) << file.toStdString();
    EXPECT_EQ(info.suffix(), QStringLiteral("RTF"));
    EXPECT_FALSE(info.fileName().contains(u'/') || info.fileName().contains(u'\\') || info.fileName().startsWith(u'.'));
  }
  // Letters, the long names and most of the folder tricks do name a file.
  EXPECT_GE(named, 6);
  EXPECT_EQ(FolderSnapshot(folder_).Differences(before), "");
}

}  // namespace
