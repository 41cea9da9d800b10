#include "chart/track_overlays.h"

#include "astro/calendar.h"
#include "astro/orbit_trails.h"
#include "chart/overlay_files.h"
#include "chart/sky_window.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "platform/codepage.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// The marker characters in field order; º is byte 0xBA.
constexpr std::array<char16_t, kTrackFieldCount> kMarkers = {u'H', u'M', u'S', u'\u00BA', u'\'', u'"', u'+', u'L'};
constexpr int kCrossHalfPixels = 5;
// Ephemeris points this far apart (chart degrees) are not joined.
constexpr float kTrackJumpDegrees = 50;
const QString kLabelGap = QStringLiteral("  ");

QString UpperCaseByCharacter(const QString& text) {
  QString upper = text;
  for (QChar& c : upper) {
    c = c.toUpper();
  }
  return upper;
}

// The text of a field: from its column for its run and one character more.
QString FieldText(const QString& line, const TrackColumn& column) {
  return line.mid(column.Start - 1, column.End - column.Start + 1);
}

double FieldNumber(const QString& line, const TrackColumn& column) {
  return core::LenientNumber(FieldText(line, column));
}

bool Present(const TrackColumn& column) { return column.Start > 0; }

// A line whose numeric fields hold no digit carries no position.
bool HasNumbers(const QString& line, const TrackColumns& columns) {
  for (int field = kTrackHours; field <= kTrackArcSeconds; ++field) {
    const TrackColumn& column = columns[static_cast<std::size_t>(field)];
    if (Present(column)) {
      const QString text = FieldText(line, column);
      if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        return true;
      }
    }
  }
  return false;
}

bool OpenTrackFile(const QString& path, TrackReading& state) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QByteArray bytes = file.readAll();
  QStringList lines = platform::DecodeCp1252(bytes).split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) {
      line.chop(1);
    }
  }
  // A final line end does not start another line.
  if (!lines.isEmpty() && lines.back().isEmpty() && bytes.endsWith('\n')) {
    lines.removeLast();
  }
  if (lines.isEmpty()) {
    return false;
  }
  state.State = UpperCaseByCharacter(lines.takeFirst());
  state.Lines = lines;
  state.Next = 0;
  for (std::size_t field = 0; field < kMarkers.size(); ++field) {
    const QChar marker(kMarkers[field]);
    TrackColumn& column = state.Columns[field];
    const qsizetype start = state.State.indexOf(marker);
    if (start < 0) {
      column = TrackColumn{};
      continue;
    }
    qsizetype end = start;
    while (end < state.State.size() && state.State[end] == marker) {
      ++end;
    }
    column.Start = static_cast<int>(start + 1);
    column.End = static_cast<int>(end + 1);
  }
  return Present(state.Columns[kTrackHours]) && Present(state.Columns[kTrackDegrees]);
}

void EndReading(TrackReading& state) {
  state.State.clear();
  state.Lines.clear();
  state.Next = 0;
}

// The cross of a position, 5 pixels each way.
void DrawCross(DrawingContext& d, float x, float y, platform::Colour colour) {
  const float arm = kCrossHalfPixels * d.Values.DegreesPerPixel;
  d.Surface.Line(x - arm, y, x + arm, y, colour);
  d.Surface.Line(x, y - arm, x, y + arm, colour);
}

OverlayColours TrackColours(DrawingContext& d) {
  OverlayColours colours;
  colours.Symbol = platform::PackColour(255, 125, 125);
  colours.Line = platform::PackColour(255, 0, 0);
  colours.Outline = platform::PackColour(255, 125, 125);
  ForceBlackAndWhite(d, colours);
  return colours;
}

}  // namespace

void ReadTrackPoint(const QString& path, QString& label, TrackReading& state, float& ra, float& dec,
                    int16_t& penFlag) {
  if (state.State.isEmpty() && !OpenTrackFile(path, state)) {
    EndReading(state);
    return;
  }
  const TrackColumns& c = state.Columns;
  while (true) {
    if (state.Next >= state.Lines.size()) {
      EndReading(state);
      return;
    }
    const QString line = state.Lines[state.Next++];
    if (line.trimmed().isEmpty()) {
      penFlag = 0;
      return;
    }
    if (!HasNumbers(line, c)) {
      continue;
    }
    double hours = FieldNumber(line, c[kTrackHours]);
    if (Present(c[kTrackMinutes])) {
      hours += FieldNumber(line, c[kTrackMinutes]) / 60;
    }
    if (Present(c[kTrackSeconds])) {
      hours += FieldNumber(line, c[kTrackSeconds]) / 3600;
    }
    double degrees = FieldNumber(line, c[kTrackDegrees]);
    if (Present(c[kTrackArcMinutes])) {
      degrees += FieldNumber(line, c[kTrackArcMinutes]) / 60;
    }
    if (Present(c[kTrackArcSeconds])) {
      degrees += FieldNumber(line, c[kTrackArcSeconds]) / 3600;
    }
    const TrackColumn& sign = c[kTrackSign];
    if (sign.Start > 1 && line.mid(sign.Start - 1, 1) == QLatin1String("-")) {
      degrees = -degrees;
    }
    label = Present(c[kTrackLabel]) ? FieldText(line, c[kTrackLabel]) : QString();
    ra = static_cast<float>(hours);
    dec = static_cast<float>(degrees);
    penFlag = 1;
    return;
  }
}

void DrawTrackFile(DrawingContext& d) {
  platform::DrawingSurface& surface = d.Surface;
  const OverlayColours colours = TrackColours(d);
  TrackReading state;
  QString label;
  float ra = 0;
  float dec = 0;
  int16_t penFlag = 0;
  bool hasPrevious = false;
  bool anyPosition = false;
  float previousX = 0;
  float previousY = 0;
  while (true) {
    ReadTrackPoint(d.Options.TrackFileName, label, state, ra, dec, penFlag);
    if (state.State.isEmpty()) {
      break;
    }
    // A blank line before the first position has no position to repeat.
    anyPosition = anyPosition || penFlag == 1;
    if (!anyPosition) {
      continue;
    }
    float x = 0;
    float y = 0;
    float projectedDec = dec;
    ProjectPoint(d.Values, ra, projectedDec, x, y);
    if (hasPrevious && penFlag == 1) {
      surface.Line(previousX, previousY, x, y, colours.Line);
    }
    DrawCross(d, x, y, colours.Outline);
    surface.SetForeColor(colours.Symbol);
    surface.SetCurrentX(x);
    surface.SetCurrentY(y - surface.TextHeight(label) / 2);
    surface.Print(kLabelGap + label);
    previousX = x;
    previousY = y;
    hasPrevious = penFlag == 1;
  }
}

void DrawEphemerisTrack(DrawingContext& d) {
  if (d.Mode == kFinderMode) {
    return;
  }
  platform::DrawingSurface& surface = d.Surface;
  surface.SetDrawStyle(platform::kDrawStyleSolid);
  const OverlayColours colours = TrackColours(d);
  const int count = std::clamp<int>(astro::OrbitTrackCount, 0, astro::kOrbitTrackRows);
  bool hasPrevious = false;
  float previousX = 0;
  float previousY = 0;
  for (int k = 1; k <= count; ++k) {
    const astro::TrackPoint& point = astro::OrbitTrack[static_cast<std::size_t>(k)];
    QString text = astro::JdToText(point.Jd + core::TimeZoneOffset / 24.0);
    float x = 0;
    float y = 0;
    float dec = static_cast<float>(point.Dec);
    ProjectPoint(d.Values, static_cast<float>(point.RA), dec, x, y);
    if (hasPrevious && std::fabs(previousX - x) < kTrackJumpDegrees) {
      surface.Line(previousX, previousY, x, y, colours.Line);
    }
    DrawCross(d, x, y, colours.Outline);
    surface.SetForeColor(colours.Symbol);
    const float labelY = static_cast<float>(y - surface.TextHeight(text) / 2);
    DrawTrackDateLabel(d, x, labelY, kLabelGap + text);
    previousX = x;
    previousY = y;
    hasPrevious = true;
  }
}

void DrawTrackDateLabel(DrawingContext& d, float lx, float ly, const QString& text) {
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const double h = std::fabs(surface.TextHeight(text));
  if (lx < v.XMin || ly < v.YMin + h || ly > v.YMax - h || lx - surface.TextWidth(text) > v.XMax) {
    return;
  }
  surface.SetCurrentX(lx);
  surface.SetCurrentY(ly);
  surface.Print(text);
}

}  // namespace chart
