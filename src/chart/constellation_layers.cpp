#include "chart/constellation_layers.h"

#include "chart/chart_drawing.h"
#include "chart/sky_window.h"
#include "chart/star_file.h"
#include "core/number_text.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Colour entries.
constexpr int kMilkyWayPrintColour = 11;
constexpr int kFigureColour = 24;
constexpr int kMonochromeMarker = 26;  // 0 in the black-on-white scheme
constexpr int kAbbreviationColour = 41;
constexpr int kMilkyWayColour = 44;
constexpr int kBoundaryColour = 45;

constexpr float kBoundaryJoinLimit = 25;
constexpr float kContourJoinLimit = 80;
constexpr float kOutlineJoinLimit = 400;
constexpr float kSmallestBoundaryField = 1.5f;
constexpr float kLargestContourField = 120;
constexpr int kDeepestLevel = 5;
// Figure segments whose ends lie this far apart cross the chart plane's seam.
constexpr float kSeamDistance = 150;
// A point may lie this far outside the frame and still be joined.
constexpr float kFrameReach = 2;

// The style of one polyline layer; returns its colour. Black (entry 0) is
// drawn too: these lines are the chart's own on a white scheme.
platform::Colour SetPolylineStyle(DrawingContext& d, int entry, int printEntry) {
  platform::DrawingSurface& surface = d.Surface;
  const core::ColourTable& screen = core::ScreenColours;
  surface.SetDrawWidth(2);
  surface.SetDrawStyle(platform::kDrawStyleSolid);
  platform::Colour colour = screen[static_cast<std::size_t>(entry)];
  if (d.PrintRun()) {
    return screen[static_cast<std::size_t>(printEntry)];
  }
  if (screen[kMonochromeMarker] == 0) {
    // The black-on-white scheme: thin dotted black lines.
    colour = 0;
    surface.SetDrawWidth(1);
    surface.SetDrawStyle(platform::kDrawStyleDot);
  }
  PrintLineWidth(d.Mode, surface, d.Options);
  return colour;
}

}  // namespace

int MaxMilkyWayLevel(float field) {
  if (field < 10) {
    return 5;
  }
  if (field < 15) {
    return 4;
  }
  if (field < 20) {
    return 3;
  }
  if (field < 60) {
    return 2;
  }
  return 1;
}

void DrawSkyPolyline(DrawingContext& d, const SkyPoint* points, std::size_t count, platform::Colour colour,
                     float joinLimit, int maxLevel) {
  const WorkingValues& v = d.Values;
  const SkyWindow& w = v.Window;
  const float centreRa = core::CurrentChartState.CentreRA;
  platform::DrawingSurface& surface = d.Surface;
  // The pen stays lifted from a pen-up record to the next point drawn, even
  // when points passed over lie between them, so that separate polylines
  // are never joined.
  bool penUp = false;
  bool havePrevious = false;
  float previousX = 0;
  float previousY = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const SkyPoint point = points[i];
    if (point.Ra < 0) {
      penUp = true;
      if (point.Ra == -2) {
        const float level = point.Dec;
        if (!(level <= static_cast<float>(maxLevel))) {
          return;
        }
        surface.SetDrawWidth(static_cast<int>(std::round(2 * std::min(std::fabs(level), float{kDeepestLevel}))));
      }
      continue;
    }
    // The RA on the side of 0 h that the window lies on.
    float ra = point.Ra;
    if (centreRa >= 12) {
      if (ra + 0.5f < w.RaLow) {
        ra += 24;
      }
    } else if (ra - 0.5f > w.RaHigh) {
      ra -= 24;
    }
    if (!(point.Dec + 5 >= w.DecLow && point.Dec - 5 <= w.DecHigh && ra + 1 >= w.RaLow && ra - 1 <= w.RaHigh)) {
      continue;
    }
    float dec = point.Dec;
    float x = 0;
    float y = 0;
    ProjectPoint(v, point.Ra, dec, x, y);
    const float dx = x - previousX;
    const float dy = y - previousY;
    const bool dot = penUp || !havePrevious || point.Ra == 0 || x < v.XMin - kFrameReach ||
                     x > v.XMax + kFrameReach || y < v.YMin - kFrameReach || y > v.YMax + kFrameReach ||
                     !(dx * dx + dy * dy < joinLimit);
    if (dot) {
      surface.PSet(x, y, colour);
    } else {
      surface.LineTo(x, y, colour);
    }
    previousX = x;
    previousY = y;
    havePrevious = true;
    penUp = false;
  }
}

void DrawBoundariesAndMilkyWay(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  const float field = s.FieldOfView;
  const bool printRun = d.PrintRun();
  const int maxLevel = MaxMilkyWayLevel(field);

  const bool boundaries = printRun || (field <= core::ParseNumber(d.Options.BoundaryFieldText) &&
                                       field > kSmallestBoundaryField && d.Mode != kFinderMode &&
                                       d.Options.ConstellationBorders == 1);
  if (boundaries) {
    DrawSkyPolyline(d, &BoundaryPoints[1], kBoundaryRecords, SetPolylineStyle(d, kBoundaryColour, kBoundaryColour),
                    kBoundaryJoinLimit, maxLevel);
  }

  d.Surface.Refresh();
  const bool milkyWay = field >= core::ParseNumber(d.Options.MilkyWayFieldText) && d.Mode != kFinderMode &&
                        d.Options.MilkyWay == 1;
  if (!milkyWay) {
    return;
  }
  const bool contours =
      MilkyWayContourCount > 0 && !(field > kLargestContourField && !printRun) &&
      QFileInfo(platform::ResolvePath(s.RootFolder, QStringLiteral("MWAY.dat"))).isFile();
  const platform::Colour colour = SetPolylineStyle(d, kMilkyWayColour, kMilkyWayPrintColour);
  if (contours) {
    DrawSkyPolyline(d, MilkyWayContours.data(),
                    static_cast<std::size_t>(std::min(MilkyWayContourCount, kMilkyWayContourDrawnRows)), colour,
                    kContourJoinLimit, maxLevel);
  } else {
    DrawSkyPolyline(d, MilkyWayOutline.data(), kMilkyWayOutlineRecords, colour, kOutlineJoinLimit, maxLevel);
  }
}

void DrawConstellationFigures(DrawingContext& d) {
  platform::DrawingSurface& surface = d.Surface;
  PrintLineWidth(d.Mode, surface, d.Options);
  StarFile* file = d.Result.OpenStarFile.get();
  const platform::Colour colour = d.Colour(kFigureColour);
  if (file == nullptr) {
    return;
  }
  for (const FigureSegment& segment : file->ReadFigures()) {
    float dec1 = segment.Dec1;
    float dec2 = segment.Dec2;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    ProjectPoint(d.Values, segment.Ra1, dec1, x1, y1);
    ProjectPoint(d.Values, segment.Ra2, dec2, x2, y2);
    if (std::hypot(x2 - x1, y2 - y1) < kSeamDistance) {
      surface.Line(x1, y1, x2, y2, colour);
    }
  }
}

void DrawConstellationAbbreviations(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  platform::DrawingSurface& surface = d.Surface;
  surface.SetDrawMode(platform::kDrawModeMaskNotPen);
  surface.SetFontName(s.ChartFontName);
  surface.SetFontSize(s.ChartFontSize + 4);
  surface.SetForeColor(d.Colour(kAbbreviationColour));
  for (const ConstellationEntry& entry : ConstellationTable) {
    if (entry.Abbreviation.isEmpty()) {
      continue;
    }
    float dec = entry.Dec;
    float x = 0;
    float y = 0;
    ProjectPoint(d.Values, entry.Ra, dec, x, y);
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
    surface.Print(entry.Abbreviation);
  }
  surface.SetFontSize(s.ChartFontSize);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
}

}  // namespace chart
