/*
 * Judges whether one catalogue object can be seen by comparing its contrast against the sky with
 * the eye's threshold contrast over a series of magnifications. PredictVisibility drives the steps
 * in a fixed order: object, instrument, magnifications, brightnesses, table scan, then either a
 * search around the optimum or the best failing row. The steps share one PredictionRun, which
 * carries the inputs, the report and the values handed on, while PredictionValues feeds the
 * contrast formulas. A step that cannot go on records its reason in the report's Stop field and
 * the driver returns at once. Silent mode uses the same formulas but adds no report lines.
 */
#include "objects/visibility_prediction.h"

#include "catalog/record_helpers.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "objects/magnification_search.h"
#include "objects/magnification_table.h"
#include "objects/sky_contrast.h"
#include "platform/prompts.h"

#include <cmath>
#include <optional>

namespace objects {

namespace {

// The largest magnification the results and the report show.
constexpr float kMagnificationCap = 99999;
// The rows of the report start at this line (the row number plus 7, rows
// counted from 1).
constexpr int kFirstRowLine = 8;

const QString kRule = QString(80, QLatin1Char('-'));

// A whole number rounded to the nearest, halves to the even neighbour,
// without blanks.
QString RoundedText(float value) { return QString::number(core::RoundToInt32(value)); }

// A report column: the number with its picture, right-aligned in the width.
// A text longer than the width is kept whole (the line grows by its extra
// characters): cutting it would drop its sign or its leading digits, and
// -10.4683 would read as 10.4683.
QString Column(float value, int width, QStringView pattern) {
  const QString text = core::Format(value, pattern);
  return text.size() >= width ? text : core::FitToWidth(text, width, core::kAlignRight);
}

QString VisibilityText(float visibility) { return Column(visibility, 7, u"0.0000"); }

// A magnification capped at 99999, with the mark ">" when it was capped.
float CapMagnification(float magnification, QString& mark) {
  mark.clear();
  if (magnification > kMagnificationCap) {
    mark = QStringLiteral(">");
    return kMagnificationCap;
  }
  return magnification;
}

// One row of the table, computed at its magnification.
struct RowValues {
  float Magnification = 0;
  float StellarLimit = 0;
  float Darkening = 0;
  // In magnitudes per square arcsecond, so a larger number means a darker field.
  float Background = 0;
  float LogContrast = 0;
  // Base-10 logarithm of the object's contrast over the threshold contrast: above 0 the object is
  // visible, and 0.3 means about twice the contrast needed.
  float Visibility = 0;
  // The object surface brightness at which Visibility would be exactly 0 at this magnification.
  float SurfaceBrightnessLimit = 0;
  QString Mark;
};

// Gives no row when one of the figures is infinite or NaN, for instance after the logarithm of a
// threshold contrast of 0, so ScanPredictionRows can compare Visibility values without meeting a
// NaN.
std::optional<RowValues> ComputeRow(const PredictionValues& values, float magnification) {
  RowValues row;
  row.Magnification = magnification;
  row.StellarLimit = StellarLimitAt(values, magnification);
  row.Darkening = DarkeningAt(values, magnification);
  row.Background = values.SkyBrightness + row.Darkening;
  const float size = values.MinorAxis * magnification;
  row.LogContrast = std::log10(ThresholdContrast(*values.Table, size, row.Background));
  // With a sky of 21, an object of 22.5 has a ContrastTerm of -0.6. If LogContrast is -1,
  // Visibility is 0.4 and the limit below is 21 + 2.5 = 23.5, one magnitude fainter than the
  // object.
  row.Visibility = values.ContrastTerm - row.LogContrast;
  row.SurfaceBrightnessLimit = values.SkyBrightness - 2.5f * row.LogContrast;
  for (const float v : {row.StellarLimit, row.Darkening, row.Background, row.LogContrast, row.Visibility,
                        row.SurfaceBrightnessLimit}) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  // The order of the tests decides the mark: a background past 27 hides both the verdict and the
  // size note. The mark is only text; ScanPredictionRows judges by Visibility, so an [extrap] row
  // can still become the best visible one.
  if (row.Background > 27) {
    row.Mark = QStringLiteral("[extrap]");
  } else if (size > 360) {
    row.Mark = row.Visibility > 0 ? QStringLiteral("[>360']") : QStringLiteral("[no,>360']");
  } else {
    row.Mark = row.Visibility > 0 ? QStringLiteral("[VISIBLE]") : QStringLiteral("[no:<SBc]");
  }
  return row;
}

// The widths and gaps line the figures up under the caption that ReportPredictionHead writes, so
// the two have to change together.
QString RowLine(const MagnificationRow& row, const RowValues& v) {
  const auto fixed = Column;
  return MagnificationRowPrefix(row) + QStringLiteral("  ") + fixed(v.StellarLimit, 5, u"#0.00") +
         QStringLiteral("  ") + fixed(v.Darkening, 5, u"#0.00") + QStringLiteral("    ") +
         fixed(v.Background, 5, u"#0.00") + QStringLiteral("   ") + fixed(v.SurfaceBrightnessLimit, 5, u"#0.00") +
         QStringLiteral("   ") + fixed(v.LogContrast, 5, u"#0.00") + QStringLiteral("  ") +
         VisibilityText(v.Visibility) + QLatin1Char(' ') + v.Mark;
}

// "[OptDM= x36  ] " and the limit details of a search result.
QString LimitLine(const QString& label, const PredictionValues& values, const SearchResult& result) {
  QString mark;
  // Only the printed number is capped; the stellar limit below is taken at the uncapped
  // magnification.
  const float capped = CapMagnification(result.Magnification, mark);
  QString line = label + QStringLiteral("x") + mark +
                 core::FormatFixedWidth(core::RoundHalfEven(capped), 4, core::kAlignLeft) + QStringLiteral("] ");
  // The search works with a deficit, so its sign is turned to match the Visibility column of the
  // table.
  const float visibility = -result.Deficit;
  const float stellarLimit = StellarLimitAt(values, result.Magnification);
  line += QStringLiteral("  SBlim=") + core::FormatFixedWidth(result.LimitingSurfaceBrightness, 4, core::kAlignLeft) +
          QStringLiteral(" Vis=") + VisibilityText(visibility) + QStringLiteral(" TLM(stel)=") +
          core::FormatFixedWidth(stellarLimit, 4, core::kAlignLeft);
  // The nonstellar limit is printed only when it is not fainter than the stellar limit at the same
  // magnification.
  if (stellarLimit >= result.LimitingMagnitude) {
    line += QStringLiteral(" TLM(nonstel)=") +
            core::FormatFixedWidth(result.LimitingMagnitude, 5, core::kAlignLeft, u"##.##");
  }
  return line;
}

}  // namespace

std::vector<MagnificationRow> SilentMagnificationSeries(float aperture) {
  std::vector<MagnificationRow> rows;
  // An aperture of 200 mm gives 40 / 7.5 = 5.33, cut to 5, so the series starts at x25. From about
  // 3788 mm the start passes 500 and the series stays empty, which leaves the prediction at -999
  // and 0.
  float g = 5 * static_cast<float>(core::Fix(aperture * 0.2f / 7.5f));
  if (g < 5) g = 5;
  while (g <= 500) {
    // Acts once, on the second row: a start at x25 steps to 30, which becomes 10 * 3 + 5 = 35, and
    // the series goes on with 40 and 45. A start at x10 steps to 15 and stays there.
    if (rows.size() == 1) g = 10 * static_cast<float>(core::Fix(g / 10)) + 5;
    MagnificationRow row;
    row.Magnification = g;
    // Uses the same 1200 mm that ReadPredictionInstrument sets as the focal length in silent mode.
    row.EyepieceFocalLength = 1200 / g;
    row.Factor = 1;
    rows.push_back(row);
    g += g >= 100 ? 10 : 5;
  }
  return rows;
}

bool ReadSizeAxes(const QString& sizeText, float& major, float& minor) {
  QString text = sizeText.toUpper().trimmed();
  major = 0;
  minor = 0;
  // A blank text counts as read, with both axes 0, so that ReadPredictedObject can treat it as an
  // unknown size and not as an unreadable one.
  if (text.isEmpty()) return true;
  if (text.startsWith(QLatin1Char('<')) || text.startsWith(QLatin1Char('>'))) text.remove(0, 1);
  const qsizetype apostrophe = text.indexOf(QLatin1Char('\''));
  if (apostrophe < 0) return false;
  major = core::ParseNumber(text.left(apostrophe));
  const qsizetype x = text.indexOf(QLatin1Char('X'));
  if (x >= 0) {
    const QString rest = text.mid(x + 1);
    const qsizetype end = rest.indexOf(QLatin1Char('\''));
    minor = core::ParseNumber(end < 0 ? rest : rest.left(end));
  } else {
    minor = major;
  }
  // In 30''X20'' each number ends at its first apostrophe, giving 30 and 20, which become 0.5 and
  // 0.333 arcminutes here.
  if (text.contains(QStringLiteral("''")) || text.contains(QLatin1Char('"'))) {
    major /= 60;
    minor /= 60;
  }
  // ComputeRow takes the apparent size from the minor axis, so 3'X8' has to come out as 8 and 3.
  if (major < minor) core::SwapValues(major, minor);
  return true;
}

QString PredictionStopText(PredictionStop stop) {
  switch (stop) {
    // These have no line of their own. ReadPredictedObject sets the three unknown and skip reasons
    // directly, because PredictionRun::Stop would append an empty line and show the window.
    case PredictionStop::None:
    case PredictionStop::UnknownMagnitude:
    case PredictionStop::UnknownSize:
    case PredictionStop::SilentSkip:
      return QString();
    case PredictionStop::ChartPosition:
      return QStringLiteral("No prediction: a chart position has no magnitude or size; pick an object first.");
    case PredictionStop::UnreadableSize:
      return QStringLiteral("Prediction stopped: the object's size text cannot be read (it needs an apostrophe, "
                            "as in 8'X3').");
    case PredictionStop::BadAperture:
      return QStringLiteral("Prediction stopped: the aperture is not a number above 0.");
    case PredictionStop::BadFocalLength:
      return QStringLiteral("Prediction stopped: the focal length is not a number above 0.");
    case PredictionStop::BadModifier:
      return QStringLiteral("Prediction stopped: a focal modifier of the accessory list has a factor of 0.");
    case PredictionStop::NoContrastTable:
      return QStringLiteral("Prediction stopped: the contrast table (section datoscontraste: of TARVO.RES) is "
                            "missing.");
    case PredictionStop::ShortContrastTable:
      return QStringLiteral("Prediction stopped: the contrast table (section datoscontraste: of TARVO.RES) is "
                            "incomplete.");
    case PredictionStop::OutOfRange:
      return QStringLiteral("Prediction stopped: a computation ran out of range.");
    case PredictionStop::NoUpperLimit:
      return QStringLiteral("Prediction stopped: the object stays detectable at every magnification, so there is "
                            "no highest one.");
  }
  return QString();
}

namespace {

// One prediction as its steps run: what it reads, the report it fills and the
// values one step hands to the next.
struct PredictionRun {
  // PredictVisibility fills the first four members by position, so their order must stay. The
  // references tie a run to the lifetime of that call's arguments.
  const catalog::ObjectRecord& Record;
  const VisibilityInputs& Inputs;
  VisibilityReport& Out;
  bool Reporting = false;
  // Naked-eye limiting magnitude, from LimitText at first and replaced by the batch limit in
  // silent mode.
  float Limit = 0;
  float Magnitude = 0;
  // Both axes are in arcminutes.
  float Major = 0;
  float Minor = 0;
  float Aperture = 0;
  float FocalLength = 0;
  float Transmission = 0;

  // Ends the prediction; in report mode the report says why.
  void Stop(PredictionStop why) {
    // The reason is recorded in both modes; silent mode leaves the lines and Shown untouched.
    Out.Stop = why;
    if (!Reporting) return;
    Out.Lines << PredictionStopText(why);
    Out.Shown = true;
  }
};

// The best rows of the magnification table.
struct PredictionRows {
  // Set together with FaintestVisible: either both hold a row with Visibility above 0 or neither
  // does, and PredictVisibleObject relies on that when it dereferences them.
  std::optional<RowValues> BestVisible;
  int BestVisibleRow = -1;
  std::optional<RowValues> FaintestVisible;
  // The highest Visibility of either sign; after a full scan it is empty only when the table has
  // no rows.
  std::optional<RowValues> BestOverall;
  int BestOverallRow = -1;
};

// The object: its magnitude and axes. False when the prediction ends.
bool ReadPredictedObject(PredictionRun& run) {
  const catalog::ObjectRecord& rec = run.Record;
  VisibilityReport& out = run.Out;
  const bool reporting = run.Reporting;
  float& magnitude = run.Magnitude;
  float& major = run.Major;
  float& minor = run.Minor;
  magnitude = core::ParseNumber(rec.Magnitude);
  // The negated test refuses NaN as well. The absolute value lets bright objects with negative
  // magnitudes through, while 0 counts as unknown.
  if (reporting && !(std::fabs(magnitude) >= 0.001f && magnitude <= 30)) {
    out.Stop = PredictionStop::UnknownMagnitude;
    return false;
  }
  if (reporting) {
    out.Caption = QStringLiteral("Prediction of visibility for ") + core::StripBlanks(rec.Name1) +
                  QStringLiteral(" - click to save (R) or close (L)");
  }
  // These records get a disc of 1 arcsecond, 1/60 of an arcminute, and their size text is not
  // read, so it cannot stop the prediction.
  if (rec.Name2.startsWith(QStringLiteral("GCVS")) || rec.ObjectType.contains(QStringLiteral("STR")) ||
      rec.ObjectType.contains(QStringLiteral("DBL"))) {
    major = minor = 1.0f / 60;
  } else if (!ReadSizeAxes(rec.SizeText, major, minor)) {
    run.Stop(PredictionStop::UnreadableSize);
    return false;
  }
  // A missing minor axis means a round object; left at 0, it would make the apparent size 0 at
  // every magnification.
  if (minor == 0) minor = major;
  if (reporting && major == 0) {
    platform::prompts().Message(QStringLiteral("Object's size is unknown\r\nCalculation of visibility not possible"),
                                QStringLiteral("Error"), platform::Buttons::Ok);
    out.Stop = PredictionStop::UnknownSize;
    return false;
  }
  // Silent mode has its own, looser test: no message box interrupts a batch, and a magnitude of 0
  // or one between 30 and 79 goes through.
  if (!reporting && (major == 0 || magnitude > 79)) {
    out.Stop = PredictionStop::SilentSkip;
    return false;
  }
  return true;
}

// The instrument: aperture, focal length and transmission (a batch run takes
// its own aperture and limit); the report's first line names it.
void ReadPredictionInstrument(PredictionRun& run) {
  const VisibilityInputs& inputs = run.Inputs;
  VisibilityReport& out = run.Out;
  const bool reporting = run.Reporting;
  float& aperture = run.Aperture;
  float& focalLength = run.FocalLength;
  float& transmission = run.Transmission;
  QString instrument;
  // The batch limit overwrites run.Limit here, so the sky brightness must be worked out after this
  // step.
  if (!reporting) {
    aperture = core::ParseNumber(inputs.BatchApertureText);
    run.Limit = core::ParseNumber(inputs.BatchLimitText);
    focalLength = 1200;
    transmission = 0.9f;
  } else if (inputs.Instrument == InstrumentType::Binoculars) {
    // "25x100": the aperture follows the X.
    const QString& binoculars = inputs.BinocularSpecText;
    const qsizetype x = binoculars.indexOf(QLatin1Char('X'), 0, Qt::CaseInsensitive);
    // Without an X the whole text is taken as the aperture.
    aperture = core::ParseNumber(x < 0 ? binoculars : binoculars.mid(x + 1));
    focalLength = kBinocularFocalLength;
    transmission = 0.95f;
    instrument = QStringLiteral("Binoculars = ") + core::StripBlanks(binoculars);
  } else {
    aperture = core::ParseNumber(inputs.ApertureText);
    focalLength = core::ParseNumber(inputs.FocalLengthText);
    switch (inputs.Instrument) {
      case InstrumentType::Refractor: transmission = 0.9f; break;
      case InstrumentType::SchmidtCassegrain: transmission = 0.65f; break;
      // The reflector takes this branch.
      default: transmission = 0.7f; break;
    }
    instrument = QStringLiteral("Telescope = ") +
                 core::StripBlanks(core::ClassicNumberText(aperture) + QStringLiteral("/") +
                                   core::ClassicNumberText(focalLength)) +
                 QStringLiteral(" mm");
  }
  if (reporting) {
    // From here on the report window shows, even when a later step stops the prediction.
    out.Shown = true;
    out.Lines << instrument + QStringLiteral(" (t=") + core::Format(transmission, u"0.00") +
                     QStringLiteral("). Naked eye limiting magnitude = ") + core::Format(run.Limit, u"0.0");
  }
}

// The report's head: the surface brightnesses, the object's summary and the
// table's caption.
void ReportPredictionHead(PredictionRun& run, float objectBrightness, const PredictionValues& values) {
  VisibilityReport& out = run.Out;
  // Together with the instrument line already written, this head must fill exactly indexes 0 to 7,
  // counting the summary as one entry. kFirstRowLine depends on it, so a line added or removed
  // here shifts SelectedLine off its row.
  out.Lines << QStringLiteral("Surface Brightness:   SB(object)=") + core::Format(objectBrightness, u"#0.00") +
                   QStringLiteral("  SB(background)=") + core::Format(values.SkyBrightness, u"#0.00") +
                   QStringLiteral(" (in mag\u00B7arcsec-2)");
  out.Lines << QString();
  out.Lines << catalog::RecordSummary(run.Record);
  out.Lines << kRule;
  out.Lines << QStringLiteral("Eyepiece Barlow Magnif  TLM* Darkening Backgr   SBlim  Log(C) Visibility");
  out.Lines << kRule;
  out.Lines << QString();
}

// The table's rows, reported one a line, and the best of them. False when the
// prediction ends.
bool ScanPredictionRows(PredictionRun& run, const MagnificationTable& table, const PredictionValues& values,
                        PredictionRows& rows) {
  VisibilityReport& out = run.Out;
  const bool reporting = run.Reporting;
  for (std::size_t i = 0; i < table.Rows.size(); ++i) {
    const MagnificationRow& row = table.Rows[i];
    // The focal length is not checked before this point, so a magnification of 0 or NaN is traced
    // back here: to the focal length if that is not above 0, otherwise to a focal modifier.
    if (!(row.Magnification > 0)) {
      run.Stop(run.FocalLength > 0 ? PredictionStop::BadModifier : PredictionStop::BadFocalLength);
      return false;
    }
    std::optional<RowValues> v;
    // A magnification above the search's maximum leaves v empty and ends the prediction just as a
    // non-finite figure does. Rows already reported stay in the report.
    if (row.Magnification <= kMaxSearchMagnification) v = ComputeRow(values, row.Magnification);
    if (!v) {
      run.Stop(PredictionStop::OutOfRange);
      return false;
    }
    if (reporting) out.Lines << RowLine(row, *v);
    if (v->Visibility > 0) {
      if (!rows.BestVisible || v->Visibility > rows.BestVisible->Visibility) {
        rows.BestVisible = v;
        rows.BestVisibleRow = static_cast<int>(i);
      }
      if (!rows.FaintestVisible || v->Visibility < rows.FaintestVisible->Visibility) rows.FaintestVisible = v;
    }
    if (!rows.BestOverall || v->Visibility > rows.BestOverall->Visibility) {
      rows.BestOverall = v;
      rows.BestOverallRow = static_cast<int>(i);
    }
  }
  if (reporting) {
    out.Lines << kRule;
    out.Lines << QString();
    if (table.EyepiecesLeftOut > 0 || table.ModifiersLeftOut > 0) {
      out.Lines << QStringLiteral("Only the first %1 eyepieces and %2 focal modifiers of the accessory list were "
                                  "used: %3 eyepieces and %4 focal modifiers were left out.")
                       .arg(kMaxEyepieces)
                       .arg(kMaxModifierLines)
                       .arg(table.EyepiecesLeftOut)
                       .arg(table.ModifiersLeftOut);
      out.Lines << QString();
    }
  }
  return true;
}

// A visible object: the optimum magnification and the detection limits on
// both sides of it. False when the prediction ends.
bool PredictVisibleObject(PredictionRun& run, const PredictionValues& values, const PredictionRows& rows,
                          float& visibilityIndex, float& bestMagnification) {
  VisibilityReport& out = run.Out;
  const bool reporting = run.Reporting;
  const std::optional<RowValues>& bestVisible = rows.BestVisible;
  if (reporting) {
    out.Lines << QStringLiteral("The object is visible with your instrument under the specified conditions");
    out.SelectedLine = kFirstRowLine + rows.BestVisibleRow;
    if (run.Inputs.Instrument == InstrumentType::Binoculars) {
      // Binoculars of 100 mm give 100 / 7.5 = 13.3, printed as x13. The [Max] entry below is the
      // visible row with the lowest Visibility, which need not be the one with the highest
      // magnification.
      const float lowest = run.Aperture / 7.5f;
      const float lowestVisibility = -ContrastDeficit(values, lowest).Deficit;
      out.Lines << QStringLiteral("[Min]= x") + RoundedText(lowest) + QStringLiteral(",Vis=") +
                       VisibilityText(lowestVisibility) + QStringLiteral("    [Opt]= x") +
                       RoundedText(bestVisible->Magnification) + QStringLiteral(",Vis=") +
                       VisibilityText(bestVisible->Visibility) + QStringLiteral("    [Max]= x") +
                       RoundedText(rows.FaintestVisible->Magnification) + QStringLiteral(",Vis=") +
                       VisibilityText(rows.FaintestVisible->Visibility);
      out.Lines << QString();
    }
  }
  // The rows only sample the magnifications the accessories give; this search finds the optimum
  // from the object and sky values, and its result replaces the best row in what the caller
  // receives.
  const std::optional<SearchResult> optimum = FindOptimumMagnification(values);
  if (!optimum) {
    run.Stop(PredictionStop::OutOfRange);
    return false;
  }
  const QString optimumLine = LimitLine(QStringLiteral("[OptDM= "), values, *optimum);
  QString mark;
  // Both results are stored before the limits are searched, so a stop at either limit below still
  // leaves the caller with the optimum. The mark is dropped because a number cannot carry it.
  bestMagnification = CapMagnification(optimum->Magnification, mark);
  visibilityIndex = -optimum->Deficit;
  // The direction -1 searches below the optimum and 1 above it. The optimum's line is held back
  // until the lower limit is known, so the report reads minimum, optimum, maximum.
  const std::optional<SearchResult> lower = FindDetectionLimit(values, -1, optimum->Magnification);
  if (!lower) {
    run.Stop(PredictionStop::OutOfRange);
    return false;
  }
  if (reporting) {
    out.Lines << LimitLine(QStringLiteral("[MinDM= "), values, *lower);
    out.Lines << optimumLine;
  }
  const std::optional<SearchResult> upper = FindDetectionLimit(values, 1, optimum->Magnification);
  if (!upper) {
    run.Stop(PredictionStop::NoUpperLimit);
    return false;
  }
  if (reporting) out.Lines << LimitLine(QStringLiteral("[MaxDM= "), values, *upper);
  return true;
}

// An object no row shows: the best row overall, or none when the accessory
// list holds no eyepiece.
void PredictUnseenObject(PredictionRun& run, const PredictionRows& rows, float& visibilityIndex,
                         float& bestMagnification) {
  VisibilityReport& out = run.Out;
  const bool reporting = run.Reporting;
  // Without rows nothing is assigned, and the caller keeps -999 and 0.
  if (rows.BestOverall) {
    const std::optional<RowValues>& bestOverall = rows.BestOverall;
    bestMagnification = bestOverall->Magnification;
    visibilityIndex = bestOverall->Visibility;
    if (reporting) {
      out.SelectedLine = kFirstRowLine + rows.BestOverallRow;
      out.Lines << QStringLiteral("The object cannot be seen. Best magnification: x") +
                       RoundedText(bestOverall->Magnification) + QStringLiteral(", visibility=") +
                       VisibilityText(bestOverall->Visibility) + QLatin1Char(' ');
      // Visibility is a logarithm, so -0.1 means the object has about 79% of the contrast needed
      // (10^-0.1 = 0.794). A Visibility of exactly 0 also lands here, as only values above 0 count
      // as visible.
      if (bestOverall->Visibility > -0.1f) {
        out.Lines << QString();
        out.Lines << QStringLiteral("However, the object's visibility is at the threshold; perhaps it could be seen.");
      }
    }
  } else if (reporting) {
    // No magnification at all: the accessory list holds no eyepiece.
    out.Lines << QStringLiteral("The object cannot be seen. Best magnification: x0 (the accessory list holds no "
                                "eyepiece)");
  }
}

// The closing line: the largest stellar limit and the magnification at which
// the background reaches 27 mag/arcsec².
void ReportLargestLimits(PredictionRun& run, const PredictionValues& values) {
  // For 254 mm and a transmission of 0.7 this is about 212.5. Under a sky of 21 the background
  // then reaches 27 at 0.1333 * 212.5 * 10^1.2, about x449, and the largest stellar limit is 4.12
  // + 5 * 2.327, about 15.76.
  const float pupilScale = run.Aperture * std::sqrt(run.Transmission);
  float mag27 = 0.1333f * pupilScale * std::pow(10.0f, 0.2f * (27 - values.SkyBrightness));
  if (mag27 > kMagnificationCap) mag27 = kMagnificationCap;
  const float largestLimit = 4.12f + 5 * std::log10(pupilScale);
  if (run.Reporting) {
    run.Out.Lines << QString();
    run.Out.Lines << QStringLiteral("[TLMmax= ") + core::FormatFixedWidth(largestLimit, 4, core::kAlignLeft) +
                         QStringLiteral(", Mag27= x") + RoundedText(mag27) + QStringLiteral("]");
  }
}

}  // namespace

void PredictVisibility(const catalog::ObjectRecord& rec, float& visibilityIndex, float& bestMagnification,
                       PredictionMode mode, const VisibilityInputs& inputs, VisibilityReport* report) {
  VisibilityReport unused;
  // The local report lets the steps write without testing for null. Resetting it next keeps lines
  // of an earlier prediction out of a reused report.
  VisibilityReport& out = report != nullptr ? *report : unused;
  out = VisibilityReport();
  PredictionRun run{rec, inputs, out, mode == PredictionMode::Report};
  const bool reporting = run.Reporting;

  visibilityIndex = -999;
  bestMagnification = 0;
  run.Limit = core::ParseNumber(inputs.LimitText);
  const QString name = rec.Name1.trimmed();
  const bool chartPosition = name.isEmpty() || name.toUpper() == QStringLiteral("[CUSTOM]");

  // A chart position skips the object step but still reads the instrument, so its report opens
  // with the instrument line before the reason.
  if (!chartPosition && !ReadPredictedObject(run)) return;
  ReadPredictionInstrument(run);
  if (chartPosition) {
    run.Stop(PredictionStop::ChartPosition);
    return;
  }
  // The negated comparison catches NaN, and the second test catches infinity.
  if (!(run.Aperture > 0) || !std::isfinite(run.Aperture)) {
    run.Stop(PredictionStop::BadAperture);
    return;
  }

  // The magnifications.
  MagnificationTable table;
  if (reporting) {
    table = BuildMagnificationTable(inputs.AccessoryLines, run.FocalLength);
  } else {
    table.Rows = SilentMagnificationSeries(run.Aperture);
  }

  // The object and the sky.
  PredictionValues values;
  values.Aperture = run.Aperture;
  values.Transmission = run.Transmission;
  values.MajorAxis = run.Major;
  values.MinorAxis = run.Minor;
  values.Magnitude = run.Magnitude;
  values.SkyBrightness = SkyBrightnessFromLimit(run.Limit);
  const float objectBrightness = SurfaceBrightness(run.Magnitude, run.Major, run.Minor);
  // The logarithm of the object's contrast against the sky: an object of 23 under a sky of 21
  // gives -0.8, a contrast of about 0.16. It does not depend on magnification, so it is computed
  // once for the table and the searches.
  values.ContrastTerm = -0.4f * (objectBrightness - values.SkyBrightness);
  if (reporting) ReportPredictionHead(run, objectBrightness, values);
  if (!std::isfinite(objectBrightness) || !std::isfinite(values.ContrastTerm)) {
    run.Stop(PredictionStop::OutOfRange);
    return;
  }

  // The table.
  std::shared_ptr<const ContrastTable> contrast;
  // With no rows neither the scan nor the unseen branch looks up a contrast, so the table is not
  // loaded and values.Table is not needed.
  if (!table.Rows.empty()) {
    ContrastTableStatus status = ContrastTableStatus::Ok;
    contrast = LoadContrastTable(inputs.RootFolder, &status);
    if (contrast == nullptr) {
      run.Stop(status == ContrastTableStatus::ShortSection ? PredictionStop::ShortContrastTable
                                                           : PredictionStop::NoContrastTable);
      return;
    }
    values.Table = contrast.get();
  }
  PredictionRows rows;
  if (!ScanPredictionRows(run, table, values, rows)) return;

  if (rows.BestVisible) {
    if (!PredictVisibleObject(run, values, rows, visibilityIndex, bestMagnification)) return;
  } else {
    PredictUnseenObject(run, rows, visibilityIndex, bestMagnification);
  }
  ReportLargestLimits(run, values);
}

}  // namespace objects
