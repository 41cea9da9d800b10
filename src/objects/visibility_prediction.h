// The visibility prediction: whether an object can be seen with the
// observer's instrument under the observer's sky. For every magnification of
// the magnification table it compares the object's contrast against the sky
// with the eye's threshold contrast, and from that gives the verdict, the
// best magnification, the range of magnifications in which the object is
// detectable and the limiting magnitudes.
//
// Report mode writes the full report (the lines of the report window, its
// caption and the line to select); silent mode, used by the batch run of the
// observing planner, only returns the visibility index (-999: no prediction
// could be made) and the best magnification.
//
// Nothing here reads a control: the toolbox's boxes come in as texts.
// A prediction that cannot go on (an aperture that is not a number above 0,
// a size text that cannot be read, a magnification of 0, a missing contrast
// table, a value that runs out of range) ends there; in report mode the
// report then ends with a line saying why, in silent mode the results keep
// the values they had.
#pragma once

#include "catalog/catalogue_files.h"
#include "objects/magnification_table.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace objects {

enum class PredictionMode { Silent = 0, Report = 1 };

// The instrument types of the toolbox's option buttons Option3(0..3).
enum class InstrumentType { Refractor = 0, Reflector = 1, SchmidtCassegrain = 2, Binoculars = 3 };

// What the prediction takes from the toolbox and the chart state.
struct VisibilityInputs {
  QString LimitText = QStringLiteral("6.5");         // Text1(4), naked-eye limiting magnitude
  QString ApertureText = QStringLiteral("254");      // Text1(1), mm
  QString FocalLengthText = QStringLiteral("2500");  // Text1(2), mm
  InstrumentType Instrument = InstrumentType::Reflector;
  QString BinocularSpecText = QStringLiteral("25x100");  // "25x100": magnification, X, aperture
  QString BatchApertureText = QStringLiteral("80");      // bt(5), silent mode
  QString BatchLimitText = QStringLiteral("6.5");        // bt(6), silent mode
  QStringList AccessoryLines;                            // List6
  QString RootFolder;                                    // where TARVO.RES lies
};

// Why a prediction ended early.
enum class PredictionStop {
  None,
  UnknownMagnitude,   // report mode, a magnitude outside 0.001..30: the report window closes
  UnknownSize,        // report mode, no size: the message box was shown
  ChartPosition,      // a blank or "[CUSTOM]" name: no object to judge
  SilentSkip,         // silent mode, no size or no magnitude
  UnreadableSize,     // a size text without an apostrophe
  BadAperture,        // an aperture that is not a number above 0
  BadFocalLength,     // a focal length that is not a number above 0
  BadModifier,        // a focal modifier whose factor is not above 0
  NoContrastTable,    // no resource file, or no contrast section in it
  ShortContrastTable, // a contrast section with fewer than its 175 numbers
  OutOfRange,         // a computation ran out of range
  NoUpperLimit,       // the object stays detectable at every magnification
};

// What report mode shows.
struct VisibilityReport {
  QStringList Lines;
  // The report window's caption; empty when it keeps its caption.
  QString Caption;
  // The line to select (an index of Lines), -1 for none.
  int SelectedLine = -1;
  // Whether the report window shows (false after UnknownMagnitude, where it
  // closes, and UnknownSize, where only the message box shows).
  bool Shown = false;
  PredictionStop Stop = PredictionStop::None;
};

// The report window's size, twips.
inline constexpr int kReportWidthTwips = 8815;
inline constexpr int kReportHeightTwips = 6885;

// Predicts the visibility of rec. visibilityIndex and bestMagnification are
// set to -999 and 0 first and keep them when no prediction is made. In report
// mode report (when given) receives the report.
void PredictVisibility(const catalog::ObjectRecord& rec, float& visibilityIndex, float& bestMagnification,
                       PredictionMode mode, const VisibilityInputs& inputs, VisibilityReport* report = nullptr);

// The axes of an object's size text in arcminutes, major first: the number in
// front of the first apostrophe, the one after an "X" (upper or lower case)
// up to the next apostrophe, both divided by 60 when the text holds "''" or a
// double quote; a leading "<" or ">" is dropped. False when the text has no
// apostrophe. A blank text gives 0 and 0.
bool ReadSizeAxes(const QString& sizeText, float& major, float& minor);

// The magnifications silent mode judges an object at, for an aperture in mm:
// from 5·Fix(D·0.2/7.5) (at least 5), the second rounded to end in 5, then
// in steps of 5, from 100 in steps of 10, up to 500, each as an eyepiece on
// 1200 mm without a modifier (D = 80: 10, 15, 20 ... 100, 110 ... 500).
std::vector<MagnificationRow> SilentMagnificationSeries(float aperture);

// The line that says why a prediction stopped ("" for None).
QString PredictionStopText(PredictionStop stop);

}  // namespace objects
