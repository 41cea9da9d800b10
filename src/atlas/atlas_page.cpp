/*
 * Sets up the colours and state of a printed atlas page and prints the labels and chart numbers
 * that go over or around its chart. The overlays project sky positions through a SkyToPage
 * function and print only where InsideOverlayArea allows; the neighbour numbers go to fixed places
 * worked out from the page's scale. That scale is the one the renderer leaves, so the chart must
 * be drawn first. The public print functions end by putting the chart font back, but the fore
 * colour they set stays.
 */
#include "atlas/atlas_page.h"

#include "chart/sky_window.h"
#include "core/number_text.h"
#include "printing/print_job.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace atlas {
namespace {

enum class Column { Left, Centre, Right };
enum class Row { Top, Middle, Bottom };

// Where a place probes: which edge or centre for each coordinate.
enum class ProbeRa { BeyondRaMin, Centre, BeyondRaMax };
enum class ProbeDec { AboveDecMax, Centre, BelowDecMin };

// One place for a neighbour's number: where to probe the sky, and where on the page to print what
// is found. Lookup and printing share the index, so numbers[p] belongs to kPlaces[p].
struct Place {
  ProbeRa Ra;
  ProbeDec Dec;
  Column Col;
  Row Line;
};

constexpr std::array<Place, kNeighbourPlaces> kPlaces = {{
    {ProbeRa::BeyondRaMin, ProbeDec::AboveDecMax, Column::Right, Row::Top},
    {ProbeRa::Centre, ProbeDec::AboveDecMax, Column::Centre, Row::Top},
    {ProbeRa::BeyondRaMax, ProbeDec::AboveDecMax, Column::Left, Row::Top},
    {ProbeRa::BeyondRaMin, ProbeDec::Centre, Column::Right, Row::Middle},
    {ProbeRa::BeyondRaMax, ProbeDec::Centre, Column::Left, Row::Middle},
    {ProbeRa::BeyondRaMin, ProbeDec::BelowDecMin, Column::Right, Row::Bottom},
    {ProbeRa::Centre, ProbeDec::BelowDecMin, Column::Centre, Row::Bottom},
    {ProbeRa::BeyondRaMax, ProbeDec::BelowDecMin, Column::Left, Row::Bottom},
}};

// How far beyond an edge a probe lies (hours or degrees).
constexpr double kProbeStep = 0.01;

// The chart of `plan` nearest to the probe (ra, dec), other than `own`; 0 when
// there is none.
int NearestChart(const AtlasPlan& plan, int own, double ra, double dec) {
  // The search relies on the plan's order, bands from north to south. The first chart whose lower
  // edge is at or below the probe opens its band: with bands 90 to 72 and 72 to 54, a probe at
  // 71.99 passes over the first and stops at the second.
  const int count = plan.AtlasChartCount;
  int first = 0;
  for (int j = 1; j <= count; ++j) {
    if (plan.AtlasChartLimits[j - 1][3] <= dec) {
      first = j;
      break;
    }
  }
  if (first == 0) return 0;
  double best = 24;
  int found = 0;
  for (int j = first; j <= count; ++j) {
    double d = std::fabs(ra - plan.AtlasChartCentres[j - 1][0]);
    // Takes the shorter way round through 24 h: from 23.9 to a centre at 0 the difference 23.9
    // becomes 0.1. The result is at most 12, so the starting best of 24 lets the first candidate
    // in.
    if (d > 12) d = 24 - d;
    if (j != own && d < best) {
      best = d;
      found = j;
    }
    if (plan.AtlasChartLimits[j - 1][2] < dec) break;
  }
  return found;
}

// Swatches of the atlas window, by index.
enum Swatch {
  // The values are positions in the swatch array and must follow its order; 7 and 16 have no name
  // here and colour nothing in AtlasPageColours.
  kBrightNebulae = 0,
  kGalaxies = 1,
  kGlobulars = 2,
  kOpenClusters = 3,
  kDarkNebulae = 4,
  kMilkyWay = 5,
  kEcliptic = 6,
  kVariableStars = 8,
  kDoubleStars = 9,
  kPlanetaries = 10,
  kNonexistent = 11,
  kConstellations = 12,
  kThinGrid = 13,
  kThickGrid = 14,
  kNormalStars = 15,
};

void RestoreChartFont(platform::DrawingSurface& page, double chartFontSize) {
  page.SetFontName(QString::fromLatin1(kAtlasChartFontName));
  page.SetFontBold(false);
  page.SetFontSize(chartFontSize);
}

// Prints `text` centred on (x, y) when the point passes the visibility test.
void PrintCentredIfInside(platform::DrawingSurface& page, double x, double y, const QString& text) {
  if (!InsideOverlayArea(page, x, y)) return;
  page.SetCurrentX(x - page.TextWidth(text) / 2);
  page.SetCurrentY(y - page.TextHeight(text) / 2);
  page.Print(text);
}

// One file's chart numbers at the current font.
void DrawChartNumbers(platform::DrawingSurface& page, const QString& path, const SkyToPage& project) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const std::vector<std::optional<LimitsLine>> lines = ReadAtlasLimits(file.readAll());
  for (size_t n = 0; n < lines.size(); ++n) {
    if (!lines[n]) continue;
    double x = 0, y = 0;
    project((*lines[n])[0], (*lines[n])[1], x, y);
    PrintCentredIfInside(page, x, y, QString::number(n + 1));
  }
}

bool IsFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

}  // namespace

core::ColourTable AtlasPageColours(const std::array<platform::Colour, kSwatchCount>& sw) {
  // Entries not set below stay 0, which is black. One swatch may feed several entries, as the
  // normal stars do 17 and 35.
  core::ColourTable t{};
  const platform::Colour white = core::RgbColour(255, 255, 255);
  t[4] = core::kButtonText;
  t[5] = core::kButtonFace;
  t[11] = sw[kMilkyWay];
  t[12] = sw[kEcliptic];
  t[13] = t[14] = t[15] = t[16] = t[21] = white;
  t[17] = sw[kNormalStars];
  t[18] = sw[kThinGrid];
  t[19] = sw[kThickGrid];
  t[24] = sw[kConstellations];
  t[26] = t[27] = sw[kGalaxies];
  t[28] = sw[kOpenClusters];
  t[29] = sw[kGlobulars];
  t[30] = sw[kPlanetaries];
  t[31] = sw[kBrightNebulae];
  t[32] = sw[kDarkNebulae];
  t[33] = core::RgbColour(0, 255, 0);
  t[34] = sw[kVariableStars];
  t[35] = sw[kNormalStars];
  t[36] = sw[kNonexistent];
  t[40] = sw[kDoubleStars];
  t[45] = sw[kConstellations];
  return t;
}

void SetAtlasPageState(core::ChartState& s, const QString& starSizeText, const platform::SurfaceFont& chartFont) {
  s.StarScale = printing::ReadBoxNumber(starSizeText);
  s.PrintSession = -1;
  s.StarLimitOffset = 0;
  s.ExtraMagnitude = 0;
  s.DsoLevel = 1;
  s.LineWidth = 0;
  s.StarSizeOffset = 0.5f;
  // Of chartFont only the size, bold and italic are taken; the name is the fixed one that
  // RestoreChartFont also uses. Bold and italic are stored as -1 for on and 0 for off.
  s.ChartFontName = QString::fromLatin1(kAtlasChartFontName);
  s.ChartFontSize = core::RoundToInt16(chartFont.Size);
  s.ChartFontBold = chartFont.Bold ? -1 : 0;
  s.ChartFontItalic = chartFont.Italic ? -1 : 0;
}

bool InsideOverlayArea(const platform::DrawingSurface& page, double x, double y) {
  const double left = page.ScaleLeft(), top = page.ScaleTop();
  const double width = page.ScaleWidth(), height = page.ScaleHeight();
  const double m = 0.025 * width;
  // The height is negative, so top + height is the lower edge. With left 160, top 15, width 40 and
  // height -30 the margin is 1 on all four sides, and a point passes for x between 161 and 199 and
  // y between -14 and 14.
  return left + m < x && x < left + width - m && top + height + m < y && y < top - m;
}

SkyToPage PageProjection(const chart::WorkingValues& drawn) {
  return [drawn](float ra, float dec, double& x, double& y) {
    float fx = 0, fy = 0;
    chart::ProjectPoint(drawn, ra, dec, fx, fy);
    x = fx;
    y = fy;
  };
}

void PrintConstellationLabels(platform::DrawingSurface& page, const QString& path, platform::Colour colour,
                              double chartFontSize, const SkyToPage& project) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    page.SetFontName(QString::fromLatin1(kOverlayFontName));
    page.SetFontSize(10);
    page.SetFontBold(false);
    page.SetForeColor(colour);
    for (const ConstellationLabel& label : ReadConstellationLabels(file.readAll())) {
      double x = 0, y = 0;
      project(static_cast<float>(label.Ra), static_cast<float>(label.Dec), x, y);
      PrintCentredIfInside(page, x, y, label.Text);
    }
  }
  RestoreChartFont(page, chartFontSize);
}

bool NextLevelFilesExist(const QString& limitsText) {
  if (limitsText.isEmpty()) return false;
  if (IsFile(limitsText)) return true;
  const qsizetype split = limitsText.indexOf(u';');
  if (split < 0) return false;
  const QString second = limitsText.mid(split + 1);
  // "a.lim;" needs only the first file and "a.lim;b.lim" needs both, while ";b.lim" fails because
  // IsFile refuses an empty name.
  return IsFile(limitsText.left(split)) && (second.isEmpty() || IsFile(second));
}

void PrintNextLevelNumbers(platform::DrawingSurface& page, const QString& limitsText, platform::Colour colour,
                           double chartFontSize, const SkyToPage& project) {
  page.SetFontName(QString::fromLatin1(kOverlayFontName));
  page.SetFontBold(false);
  page.SetFontSize(11);
  page.SetForeColor(colour);
  const qsizetype split = limitsText.indexOf(u';');
  if (split < 0) {
    DrawChartNumbers(page, limitsText, project);
  } else {
    page.SetFontBold(true);
    DrawChartNumbers(page, limitsText.left(split), project);
    page.SetFontName(QString::fromLatin1(kOverlayFontName));
    page.SetFontBold(false);
    page.SetFontSize(6);
    page.SetForeColor(colour);
    DrawChartNumbers(page, limitsText.mid(split + 1), project);
  }
  RestoreChartFont(page, chartFontSize);
}

std::array<int, kNeighbourPlaces> NeighbourChartNumbers(const AtlasPlan& plan, int chart) {
  std::array<int, kNeighbourPlaces> numbers{};
  const int count = plan.AtlasChartCount;
  // Charts count from 1. A chart outside the plan, or a plan with fewer centres or limits than its
  // count, gives eight zeros, which PrintNeighbourNumbers passes over.
  if (chart < 1 || chart > count || static_cast<int>(plan.AtlasChartLimits.size()) < count ||
      static_cast<int>(plan.AtlasChartCentres.size()) < count)
    return numbers;
  const auto& centre = plan.AtlasChartCentres[chart - 1];
  const auto& limits = plan.AtlasChartLimits[chart - 1];
  for (int p = 0; p < kNeighbourPlaces; ++p) {
    const Place& place = kPlaces[p];
    // Take chart 1 with centre 0 h and limits -3, 3, 90, 72 in a band of four charts centred at 0,
    // 6, 12 and 18 h. Its right middle place probes -3.01 h, wrapped below to 20.99; chart 4 at 18
    // h is 2.99 away and is taken. Its top places probe 90.01 and are skipped.
    double ra = place.Ra == ProbeRa::BeyondRaMin   ? limits[0] - kProbeStep
                : place.Ra == ProbeRa::BeyondRaMax ? limits[1] + kProbeStep
                                                   : centre[0];
    // The step is needed to leave the band: a probe at the lower edge itself, 72, would still
    // match the chart's own band, as NearestChart accepts an edge equal to the probe.
    const double dec = place.Dec == ProbeDec::AboveDecMax   ? limits[2] + kProbeStep
                       : place.Dec == ProbeDec::BelowDecMin ? limits[3] - kProbeStep
                                                            : centre[1];
    // No neighbour beyond a pole.
    if (place.Line == Row::Top && dec > 90) continue;
    if (place.Line == Row::Bottom && dec < -90) continue;
    if (ra > 24) ra -= 24;
    if (ra < 0) ra += 24;
    numbers[p] = NearestChart(plan, chart, ra, dec);
  }
  return numbers;
}

void PrintNeighbourNumbers(platform::DrawingSurface& page, const AtlasPlan& plan, int chart,
                           platform::Colour colour, double chartFontSize) {
  const double left = page.ScaleLeft();
  const double top = page.ScaleTop();
  const double width = page.ScaleWidth();
  const double height = page.ScaleHeight();
  const double margin = 0.025 * width;
  page.SetFontName(QString::fromLatin1(kNeighbourFontName));
  page.SetFontBold(true);
  page.SetFontSize(kNeighbourFontSize);
  page.SetForeColor(colour);
  const std::array<int, kNeighbourPlaces> numbers = NeighbourChartNumbers(plan, chart);
  for (int p = 0; p < kNeighbourPlaces; ++p) {
    if (numbers[p] == 0) continue;
    const QString s = QString::number(numbers[p]);
    double x = 0;
    switch (kPlaces[p].Col) {
      case Column::Left:
        x = left + 0.7 * margin + page.TextWidth(QStringLiteral(" "));
        break;
      case Column::Centre:
        x = left + 0.5 * width - 0.5 * page.TextWidth(s);
        break;
      case Column::Right:
        // Right-aligned: the width of the number and a blank is taken off, so that numbers of one
        // and of three digits end at the same distance from the edge.
        x = left + width - 0.6 * margin - page.TextWidth(s + u' ');
        break;
    }
    double y = 0;
    switch (kPlaces[p].Line) {
      case Row::Top:
        y = top - 0.2 * margin + page.TextHeight(s);
        break;
      case Row::Middle:
        // Half the negative height leads down to the middle. The print position is set there
        // without the half-height shift that PrintCentredIfInside makes.
        y = top + 0.5 * height;
        break;
      case Row::Bottom:
        y = top + height + margin - page.TextHeight(s);
        break;
    }
    page.SetFillStyle(platform::kFillTransparent);
    page.SetCurrentX(x);
    page.SetCurrentY(y);
    page.Print(s);
  }
  RestoreChartFont(page, chartFontSize);
}

}  // namespace atlas
