/*
 * Writes the list of a target's sky positions around the map time and sends an ephemeris mode to
 * the list, the strip or a plot. Control starts in ShowHorizontalEphemeris: BeginEphemerisRun
 * reads the active object's place and refreshes the shared night values, the planet table is
 * copied, and the chosen mode runs. The list's heading reads sidereal times and the Julian day
 * from astro's shared variables, so the night computation must come before it. Its rows depend on
 * ComputeHorizontalSample instead, and HorizontalRowText turns those samples into fixed columns.
 */
#include "timeplots/horizontal_ephemeris.h"

#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/night_info.h"
#include "astro/planet_table.h"
#include "astro/precession.h"
#include "astro/rise_set.h"
#include "astro/sky_time.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/sequence_step.h"
#include "core/text_helpers.h"
#include "mapwin/map_view.h"
#include "timeplots/altitude_plots.h"
#include "timeplots/altitude_strip.h"

#include <array>
#include <cmath>
#include <utility>

namespace timeplots {

namespace {

// The 80 characters are the 74 of kEphemerisRowWidth plus the 6 of the magnitude column.
const QString kDashes(80, u'-');
// Counts 74 characters with its trailing blank, so the word appended to it starts where a row's
// last column starts.
const QString kHeader =
    QStringLiteral("YYYY MMM DD hh mm.m day          Azimut     Height   Q   Air   SUN   MOON ");
// Taken off the epoch and the present before the cycles are counted, and added back to give a row
// its full Julian day.
constexpr double kReducedJulianDay = 2400000.0;
constexpr float kNoMagnitude = 79;
// The magnitude column's width, that of its heading "AppMag".
constexpr int kMagnitudeColumnWidth = 6;
// Rows fall this part of an hour past the half hour, so that a row's clock
// time never reads a minute early.
constexpr double kRowNudgeHours = 0.0001;
// Main events listed for a variable star.
constexpr int kLightElementEvents = 31;

using core::Step;

// Puts the sky time, the night events and the planet table back for the map
// time when it goes out of scope, whichever way the run ends. The planet
// table is first given back the rows it had when the run began: the night
// information keeps a row whose place it cannot compute (a missing series
// file), and such a row must not keep what a plot wrote into it.
class HorizontalMapTimeRestorer {
 public:
  // Call it after BeginEphemerisRun, so that the copy holds the rows of the fresh night
  // computation. Until then planets_ is empty and the destructor just recomputes.
  void KeepPlanetTable() { planets_ = astro::PlanetTable; }
  HorizontalMapTimeRestorer() = default;
  // A copy would run the destructor's restoring a second time, with its own planet table.
  HorizontalMapTimeRestorer(const HorizontalMapTimeRestorer&) = delete;
  HorizontalMapTimeRestorer& operator=(const HorizontalMapTimeRestorer&) = delete;
  ~HorizontalMapTimeRestorer() {
    if (planets_) astro::PlanetTable = *planets_;
    // Goes through Step because an exception that escaped a destructor would end the program.
    Step([] { astro::ComputeNightInfo(astro::kNightInfoFull); });
  }

 private:
  std::optional<std::array<astro::PlanetTableEntry, astro::kPlanetTableRows>> planets_;
};

QString FieldText(double value, int width, QStringView format) {
  return core::FormatFixedWidth(value, width, core::kAlignRight, format);
}

// The text before the first occurrence of a marker and the text after it;
// nullopt without the marker.
std::optional<std::pair<QString, QString>> SplitAt(const QString& text, QLatin1String marker) {
  const qsizetype at = text.indexOf(marker);
  if (at < 0) return std::nullopt;
  // The marker belongs to neither half. When it ends the text, the second half is empty.
  return std::make_pair(text.left(at), text.mid(at + marker.size()));
}

// Either sign is enough. The prefix must stand at the very start of Name2, while blanks around the
// object type do not matter.
bool IsVariableStar(const catalog::ObjectRecord& rec) {
  return rec.Name2.startsWith(QLatin1String("GCVS")) || rec.ObjectType.trimmed() == QLatin1String("VARST");
}

// The rows of the variable-star events around the map time.
void AppendLightElementRows(QStringList& lines, const LightElements& elements, const MapTimeParts& parts,
                            float ra, float dec) {
  // The negated comparison also turns away a NaN period. A zero period would divide by zero below.
  if (!(elements.Period > 0) || !std::isfinite(elements.Period) || !std::isfinite(elements.Epoch)) return;
  // UtHour may be negative or above 24. Adding it as a fraction of a day moves the instant to the
  // neighbouring date without touching the date fields.
  const double now = astro::JulianDay(parts.Year, parts.Month, parts.Day) + parts.UtHour / 24.0 + parts.Minute / 1440.0;
  const double epoch = elements.Epoch - kReducedJulianDay;
  const double reducedNow = now - kReducedJulianDay;
  // One cycle is taken off so that the list opens before the present. With epoch 50000, period 10
  // and a present of 50123, the quotient 12.3 gives k = 11 and a first event at 50110.
  const double k = core::Fix((reducedNow - epoch) / elements.Period) - 1;
  const double first = epoch + k * elements.Period;

  lines << kDashes << kHeader + QStringLiteral("Event ") << kDashes;
  const auto row = [&](double jd) { return HorizontalRowText(jd, ComputeHorizontalSample(jd, ra, dec)); };
  for (int n = 0; n < kLightElementEvents; ++n) {
    // Counted from the first event rather than from the previous row, so rounding errors do not
    // pile up along the list.
    const double main = first + n * elements.Period + kReducedJulianDay;
    lines << row(main) + QStringLiteral(" Main");
    // A secondary of 40 with a period of 5 days puts this row 2 days after its main event.
    if (elements.Secondary > 0) {
      lines << row(main + elements.Secondary * elements.Period / 100) + QStringLiteral(" Sec");
    }
  }
}

}  // namespace

// The widths and the blanks between them add up to kEphemerisRowWidth: 30 characters for date,
// clock and weekday, 21 for azimuth and height, 10 for angle and airmass, 13 for Sun and Moon. A
// changed width must be carried over to that constant and to kHeader.
QString HorizontalRowText(double jd, const HorizontalSample& sample) {
  const LocalInstant at = SplitLocalInstant(jd + core::TimeZoneOffset / 24.0);
  QString row;
  row.reserve(kEphemerisRowWidth + 8);
  row += core::FormatFixedWidth(at.Year, 4, core::kAlignLeft, u"####") + u' ';
  row += core::FitToWidth(at.MonthAbbreviation, 3, core::kAlignLeft) + u' ';
  row += core::FormatFixedWidth(at.Day, 2, core::kAlignLeft, u"00") + u' ';
  row += core::FormatFixedWidth(at.Hour, 2, core::kAlignLeft, u"#0") + u' ';
  row += FieldText(at.Minutes, 4, u"#0.0") + u' ';
  row += core::FitToWidth(at.Weekday, 9, core::kAlignLeft) + u' ';
  row += core::FormatFixedWidth(sample.Azimuth, 9, core::kAlignRight, u"+#0.000;-#0.000") + QStringLiteral("  ");
  row += core::FormatFixedWidth(sample.Height, 9, core::kAlignRight, u"+#0.000;-#0.000") + u' ';
  row += core::FormatFixedWidth(sample.ParallacticAngle, 3, core::kAlignRight, u"##0") + u' ';
  // The marker has the airmass field's five characters, which keeps the Sun and Moon columns in
  // line. A height of exactly 0 takes the marker.
  row += (sample.Height > 0 ? core::FormatFixedWidth(sample.Airmass, 5, core::kAlignRight, u"##0.0")
                            : QStringLiteral(" (Hz)")) +
         u' ';
  row += core::FormatFixedWidth(sample.SunHeight, 5, core::kAlignRight, u"+#0.0;-#0.0") + QStringLiteral("  ");
  row += core::FormatFixedWidth(sample.MoonHeight, 5, core::kAlignRight, u"+#0.0;-#0.0") + u' ';
  return row;
}

QString ApparentMagnitudeText(float magnitude, const HorizontalSample& sample) {
  if (magnitude >= kNoMagnitude) return QStringLiteral("  (-) ");
  // Just above this limit the airmass is about 57, so the added term is about 8.6 magnitudes. At
  // airmass 2, magnitude 8 becomes 8.30.
  if (sample.Height > 1) {
    return core::FormatFixedWidth(magnitude + 0.15f * sample.Airmass, 5, core::kAlignRight, u"#0.00");
  }
  if (sample.Height > 0) return QStringLiteral("  (?) ");
  return QStringLiteral("  (-) ");
}

QString ListEventTime(float universalHours, float timeZoneOffset) {
  // The finite test is needed for NaN, which compares false with the threshold.
  if (universalHours >= astro::kMarkerThreshold || !std::isfinite(universalHours)) {
    return QString::fromLatin1(kNoEventText);
  }
  // fmod keeps the sign of its first argument, hence the correction below: 1.5 hours with an
  // offset of -5 gives -3.5, then 20.5, written "20h30m ".
  double local = std::fmod(static_cast<double>(universalHours) + timeZoneOffset, 24.0);
  if (local < 0) local += 24;
  double hours = core::Fix(local);
  double minutes = std::round((local - hours) * 60);
  // For 23.995 hours the minutes round to 60, so they become 0 and the hour wraps from 24 to 0.
  // The result carries no date.
  if (minutes >= 60) {
    minutes -= 60;
    hours = std::fmod(hours + 1, 24.0);
  }
  return core::Format(hours, u"#0") + u'h' + core::Format(minutes, u"#0") + QStringLiteral("m ");
}

// The second marker is looked for after the first, so their order in the notes matters.
// "2445000.5jd\3,25day\40%" yields epoch 2445000.5, period 3.25 and secondary 40. Values are not
// range-checked here; AppendLightElementRows tests the epoch and period.
std::optional<LightElements> ReadLightElements(const QString& notes) {
  const auto epochSplit = SplitAt(notes, QLatin1String("jd\\"));
  if (!epochSplit) return std::nullopt;
  const auto periodSplit = SplitAt(epochSplit->second, QLatin1String("day\\"));
  if (!periodSplit) return std::nullopt;
  LightElements elements;
  // The epoch and the period keep a Double's digits: a Julian day read as a
  // Single would be off by a quarter of a day.
  elements.Epoch = core::LenientNumber(QString(epochSplit->first).replace(u',', u'.'));
  elements.Period = core::LenientNumber(QString(periodSplit->first).replace(u',', u'.'));
  if (const auto secondarySplit = SplitAt(periodSplit->second, QLatin1String("%"))) {
    elements.Secondary = core::ParseNumber(secondarySplit->first);
  }
  return elements;
}

QStringList HorizontalEphemerisLines(const EphemerisRun& run) {
  const catalog::ObjectRecord& rec = catalog::ActiveObject;
  const MapTimeParts parts = ReadMapTimeParts();
  QStringList lines;
  lines << catalog::RecordSummary(rec) << kDashes;
  lines << QStringLiteral("SIDEREAL TIME: Greenwich=") + core::FormatSexagesimal(astro::GreenwichSiderealTime, 1) +
               QStringLiteral("  Local:") + core::FormatSexagesimal(astro::LocalSiderealTime, 1) +
               QStringLiteral("  JD:") + core::DecimalNumberText(astro::CurrentJulianDay);

  // Rise, transit and set of the place of date on the map date.
  double ra = run.TargetRA;
  double dec = run.TargetDec;
  // Precession works in place on these local copies. The run keeps its J2000 place, which the rows
  // below need because ComputeHorizontalSample precesses it to each row's own date.
  astro::PrecessJ2000ToDate(astro::MapJulianDay(), ra, dec);
  const auto gst0 = static_cast<float>(astro::SiderealTimeAt0h);
  std::array<QString, 3> events;
  const std::array<int, 3> modes = {2, 0, 1};  // rise, transit, set
  for (std::size_t i = 0; i < modes.size(); ++i) {
    // Set afresh for each event, so a value that one call might leave in it cannot reach the next.
    float h0 = astro::kDefaultStandardAltitude;
    const float hours = astro::RiseSetTime(modes[i], gst0, ra, dec, core::SiteLatitude, core::SiteLongitude, h0);
    events[i] = ListEventTime(hours, core::TimeZoneOffset);
  }
  lines << QStringLiteral("Horizontal ephemerides - Rise:") + events[0] + QStringLiteral("   Transit:") + events[1] +
               QStringLiteral("   Set:") + events[2];
  lines << kDashes << kHeader + QStringLiteral("AppMag") << kDashes;

  // The custom point's magnitude field is another object's: its column is
  // left blank.
  const bool custom = catalog::IsCustomPosition(rec);
  const float magnitude = core::ParseNumber(rec.Magnitude.trimmed());
  const double date0h = astro::JulianDay(parts.Year, parts.Month, parts.Day);
  // Halves are exact in a float, so the loop reaches 24 without drift and gives kEphemerisRowCount
  // rows.
  for (float s = -24; s <= 24; s += 0.5f) {
    // The minutes of the map time are left out: 21:40 gives a middle row at 21:00 and the next at
    // 21:30. The nudge is 0.36 second, which disappears when the row is rounded to a tenth of a
    // minute.
    const double jd = date0h + (s + parts.UtHour + kRowNudgeHours) / 24;
    const HorizontalSample sample = ComputeHorizontalSample(jd, run.TargetRA, run.TargetDec);
    lines << HorizontalRowText(jd, sample) +
                 (custom ? QString(kMagnitudeColumnWidth, u' ') : ApparentMagnitudeText(magnitude, sample));
  }

  if (IsVariableStar(rec)) {
    // Notes without both markers leave out the whole event section, its heading included.
    if (const std::optional<LightElements> elements = ReadLightElements(rec.Notes)) {
      AppendLightElementRows(lines, *elements, parts, run.TargetRA, run.TargetDec);
    }
  }
  lines << QString();
  return lines;
}

core::ReportRequest HorizontalEphemerisReport(const EphemerisRun& run) {
  core::ReportRequest report;
  report.Caption = QStringLiteral("Horizontal ephemerides for ") + core::StripBlanks(catalog::ActiveObject.Name1) +
                   QStringLiteral(". Click to save (R) or close (L)");
  report.WidthTwips = kEphemerisListWidthTwips;
  report.HeightTwips = kEphemerisListHeightTwips;
  report.Lines = HorizontalEphemerisLines(run);
  return report;
}

void DrawMapStrip(const EphemerisRun& run) {
  mapwin::MapView* view = mapwin::CurrentMapView();
  platform::DrawingSurface* strip = view != nullptr ? view->AltitudeStrip() : nullptr;
  if (strip == nullptr) return;
  const MapTimeParts parts = ReadMapTimeParts();
  core::MapTimeFields time;
  // A map time that cannot be parsed leaves the shared clock value as it was. 21:30:00 is stored
  // as 21.5.
  if (core::ParseMapTime(core::MapTimeText, time)) {
    astro::LocalClockHours = static_cast<float>(time.Hour + time.Minute / 60.0 + time.Second / 3600.0);
  }
  const StripRows rows = ComputeStripRows(parts, core::TargetRA, core::TargetDec);
  DrawAltitudeStrip(*strip, rows, run.PresentJD);
}

EphemerisRun BeginEphemerisRun() {
  EphemerisRun run;
  // The place and the night are separate steps, so a place that fails to parse does not keep the
  // night from being computed.
  Step([&run] { catalog::ParseRecordRaDec(catalog::ActiveObject, run.TargetRA, run.TargetDec); });
  Step([] { astro::ComputeNightInfo(astro::kNightInfoFull); });
  // Copied after the night computation, so later changes to the shared variable do not move the
  // run's present instant.
  run.PresentJD = astro::CurrentJulianDay;
  return run;
}

void ShowHorizontalEphemeris(core::EphemerisMode mode) {
  if (core::StartingUp == -1) return;
  // Declared before the first step so that its destructor covers the paths below. The return above
  // comes earlier and recomputes nothing.
  HorizontalMapTimeRestorer restorer;
  const EphemerisRun run = BeginEphemerisRun();
  restorer.KeepPlanetTable();
  switch (mode) {
    case core::EphemerisMode::List: {
      // Lives outside both steps because the second one hands the viewer what the first one built.
      core::ReportRequest report;
      Step([&] { report = HorizontalEphemerisReport(run); });
      Step([&] {
        core::CallHook(core::Hooks().Viewer.ShowReport, report);
      });
      break;
    }
    case core::EphemerisMode::MapStrip:
      Step([&run] { DrawMapStrip(run); });
      break;
    case core::EphemerisMode::DayPlot:
    case core::EphemerisMode::MonthChart:
    case core::EphemerisMode::YearChart:
    case core::EphemerisMode::QuickFinderPlot:
      Step([&run, mode] { DrawAltitudePlot(static_cast<int>(mode), run); });
      break;
    // Nothing is drawn, but the restorer still puts the night back on the way out.
    default:
      break;
  }
}

void RegisterTimePlotHooks() { core::Hooks().TimePlots.ShowHorizontalEphemeris = ShowHorizontalEphemeris; }

}  // namespace timeplots
