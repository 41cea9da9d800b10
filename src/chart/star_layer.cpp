#include "chart/star_layer.h"

#include "astro/chart_projection.h"
#include "chart/sky_window.h"
#include "chart/star_file.h"
#include "core/number_text.h"
#include "platform/paths.h"
#include "platform/printed_page.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace chart {

namespace {

// Colour entries.
constexpr int kCirclesColour = 3;
constexpr int kStarFillColour = 17;
constexpr int kMonochromeMarker = 26;
// Printed discs: the magnitude from which stars get the largest disc, the
// fewest magnitudes the sizes are spread over, the share of the size range
// that a star size factor of 0 keeps; the ink and the paper of a print on
// white paper.
constexpr float kLargestDiscMagnitude = 0;
constexpr float kLeastDiscRange = 6;
constexpr float kLeastStarScaleShare = 0.25f;
// Sizes grow as this power of the brightness above the limit, so that the
// many faint stars stay small and the bright ones stand out.
constexpr float kDiscGrowthPower = 1.5f;
constexpr platform::Colour kPaperInk = 0;
constexpr platform::Colour kPaperWhite = 0xFFFFFF;

PrintedDiscScale printedScale;

bool PaperSizes() { return printedScale.DegreesPerMillimetre > 0; }

// GSC.DAT is read only for limits fainter than this.
constexpr float kConstelFileLimit = 11;
constexpr float kFaintestMagnitude = 15.5f;
// Zone records are read in blocks of this many, as far as the limit.
constexpr int kZoneBlockRecords = 256;

const QString kConstelFileName = QStringLiteral("CONSTEL.DAT");
const QString kGscFileName = QStringLiteral("GSC.DAT");

QString WithoutTrailingBlanks(QString folder) {
  while (folder.endsWith(u' ')) {
    folder.chop(1);
  }
  return folder;
}

QString GscFilePath(const core::ChartState& state) {
  return platform::ResolvePath(WithoutTrailingBlanks(state.RootFolder), kGscFileName);
}

// A star file opened for the drawing; null (and noted) when it cannot be.
std::shared_ptr<StarFile> OpenStarFileAt(DrawingContext& d, const QString& path) {
  auto file = std::make_shared<StarFile>();
  if (!QFileInfo(path).isFile() || !file->Open(path)) {
    d.Result.NoteMissingFile(path);
    return nullptr;
  }
  return file;
}

// With a background picture, "Stars" unticked and "Backimage" ticked no star
// is drawn.
bool StarsHidden(const RenderOptions& options) {
  return !options.BackgroundImageFile.isEmpty() && options.BackgroundStars == 0 && options.BackgroundImageBox == 1;
}

// Draws one bright star of the block.
void DrawBrightStar(DrawingContext& d, const BrightStar& star) {
  const WorkingValues& v = d.Values;
  d.Surface.SetFillStyle(core::CurrentChartState.BackgroundImageMode == -1 ? platform::kFillTransparent
                                                                            : platform::kFillSolid);
  if (!(star.Magnitude < v.Limit)) {
    return;
  }
  // The declination the projection leaves (clamped) decides whether the
  // star is drawn: a chart holding a pole visits every bright star, and
  // most lie outside its window, so they are not projected.
  float dec = star.Dec;
  astro::ClampLatitude(dec);
  if (dec < v.Window.DecLow || dec > v.Window.DecHigh) {
    return;
  }
  float x = 0;
  float y = 0;
  ProjectPoint(v, star.Ra, dec, x, y);
  DrawStarDisc(d, x, y, star.Magnitude, SymbolSize(v, star.Magnitude));
}

// The first record whose RA is not above `ra` by bisection (lo), and the
// record after it (hi). False when a read failed.
bool BisectBrightBlock(StarFile& file, float ra, int& lo, int& hi) {
  lo = 0;
  hi = file.BrightCount() - 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    float midRa = 0;
    if (!file.ReadBrightRa(mid, midRa)) {
      return false;
    }
    if (midRa > ra) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return true;
}

void DrawBrightRecords(DrawingContext& d, StarFile& file, int first, int last) {
  for (const BrightStar& star : file.ReadBrightStars(first, last)) {
    DrawBrightStar(d, star);
  }
}

// The bright stars of RA range [a, b] in hours.
void DrawBrightRange(DrawingContext& d, StarFile& file, float a, float b) {
  int first = 0;
  int unused = 0;
  int last = 0;
  if (!BisectBrightBlock(file, a, first, unused) || !BisectBrightBlock(file, b, unused, last)) {
    return;
  }
  if (b < a) {
    DrawBrightRecords(d, file, first, file.BrightCount() - 1);
    DrawBrightRecords(d, file, 0, last);
  } else {
    DrawBrightRecords(d, file, first, last);
  }
}

// The bright-star block for the sky window's RA range taken modulo 24 h.
void DrawBrightStars(DrawingContext& d, StarFile& file) {
  if (file.BrightCount() <= 0) {
    return;
  }
  const SkyWindow& w = d.Values.Window;
  // A chart holding a pole, or wider than the whole circle, shows every
  // bright star once.
  if (w.PoleInWindow != 0 || w.RaHigh - w.RaLow >= 24) {
    DrawBrightRecords(d, file, 0, file.BrightCount() - 1);
  } else if (w.RaLow < 0) {
    DrawBrightRange(d, file, w.RaLow + 24, 24);
    DrawBrightRange(d, file, 0, w.RaHigh);
  } else if (w.RaHigh > 24) {
    DrawBrightRange(d, file, w.RaLow, 24);
    DrawBrightRange(d, file, 0, w.RaHigh - 24);
  } else {
    DrawBrightRange(d, file, w.RaLow, w.RaHigh);
  }
}

float ReduceDegrees(float ra) {
  const float reduced = ra - 360 * std::floor(ra / 360);
  return reduced >= 360 ? 0 : reduced;
}

// The faintest magnitude among the last records of the window's zones (0
// when they hold none), at most 15.5.
float FaintestInZones(StarFile& file, const ZoneCells& cells) {
  float faintest = 0;
  for (const float ra : cells.Columns) {
    for (const float dec : cells.Rows) {
      ZoneStar last;
      if (file.ReadLastRecord(ZoneNumber(ra, dec), last)) {
        faintest = std::max(faintest, last.Magnitude);
      }
    }
  }
  return std::min(faintest, kFaintestMagnitude);
}

// The pen and fill of a zone pass.
void SetZonePassStyle(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  platform::DrawingSurface& surface = d.Surface;
  WorkingValues& v = d.Values;
  const bool circles = d.Options.StarCircles == 1;
  if (s.BackgroundImageMode == -1) {
    surface.SetFillColor(d.Colour(kCirclesColour));
    v.StarOutlineColour = d.Colour(kCirclesColour);
    v.DimOutlineColour = d.Colour(kCirclesColour);
    // Paper has no raster operations: a print keeps the copy pen.
    if (d.Mode != kPrintMode) {
      surface.SetDrawMode(platform::kDrawModeMergePen);
    }
  } else if (circles) {
    v.StarOutlineColour = d.Colour(kCirclesColour);
    v.DimOutlineColour = d.Colour(kCirclesColour);
  }
  // "Circles" leaves every zone star unfilled.
  surface.SetFillStyle(circles ? platform::kFillTransparent : platform::kFillSolid);
  if (d.PrintRun()) {
    surface.SetDrawWidth(1);
  }
}

// One zone pass over the open file; `first` for the pass over the drawing's
// own star file, which also finds the faintest magnitude of the chart.
void ZonePass(DrawingContext& d, StarFile& file, bool first) {
  WorkingValues& v = d.Values;
  if (!file.ReadZoneIndex()) {
    return;
  }
  SetZonePassStyle(d);
  const ZoneCells cells = WindowCells(v.Window);
  if (first) {
    v.FaintestStarMagnitude = FaintestInZones(file, cells);
  }
  const bool colourIndex = !d.PrintRun() && d.Colour(kMonochromeMarker) != 0 && d.Options.SpectralColours == 1 &&
                           file.RecordLength() == 7;
  const platform::Colour reddest = d.Colour(kStarFillColour);
  VisitZoneStars(file, cells, v.Limit, v.FaintestStarMagnitude, [&](const ZoneStar& star, float magnitude) {
    float starDec = star.Dec;
    float x = 0;
    float y = 0;
    ProjectPoint(v, star.Ra, starDec, x, y);
    if (x < v.XMin || x > v.XMax || y < v.YMin || y > v.YMax) {
      return;
    }
    const StarSymbol symbol = SymbolSize(v, magnitude);
    if (colourIndex) {
      d.Surface.SetFillColor(ColourIndexColour(star.ColourIndex, reddest));
    }
    DrawStarDisc(d, x, y, star.Magnitude, symbol);
  });
}

}  // namespace

ZoneCells WindowCells(const SkyWindow& w) {
  ZoneCells cells;
  float lo = w.RaLow * 15;
  if (lo > 360) {
    lo -= 360;
  }
  const float hi = w.RaHigh * 15;
  // Each column once, even when the window spans more than the circle.
  std::array<bool, kZoneColumns> taken{};
  auto addColumns = [&](float from, float to, bool inclusive) {
    for (int k = 0;; ++k) {
      const float ra = from + static_cast<float>(k) * kZoneRaDegrees;
      if (inclusive ? ra > to : ra >= to) {
        break;
      }
      const float reduced = ReduceDegrees(ra);
      const int column = std::clamp(static_cast<int>(reduced / kZoneRaDegrees), 0, kZoneColumns - 1);
      if (!taken[static_cast<std::size_t>(column)]) {
        taken[static_cast<std::size_t>(column)] = true;
        cells.Columns.push_back(reduced);
      }
      if (k >= 2 * kZoneColumns) {
        break;
      }
    }
  };
  if (lo <= hi) {
    addColumns(lo, hi - 0.25f, true);
  } else {
    addColumns(0, hi - 0.25f, true);
    addColumns(lo, 360, false);
  }
  for (int k = 0; k < kZoneRows; ++k) {
    float dec = w.DecLow + static_cast<float>(k) * kZoneDecDegrees;
    if (dec > w.DecHigh - kZoneDecDegrees || dec > 90) {
      break;
    }
    cells.Rows.push_back(std::max(dec, -90.0f));
  }
  return cells;
}

bool VisitZoneStars(StarFile& file, const ZoneCells& cells, float limit, float faintest,
                    const std::function<void(const ZoneStar&, float magnitude)>& visit) {
  // Each record is decoded only when it is reached: the records of a block
  // past the limit are never decoded.
  QByteArray block;
  const int recordLength = file.RecordLength();
  if (recordLength <= 0) {
    return true;  // no zone can be read
  }
  for (const float ra : cells.Columns) {
    for (const float dec : cells.Rows) {
      const int k = ZoneNumber(ra, dec);
      const int column = k / kZoneRows;
      const int row = k % kZoneRows;
      bool zoneDone = false;
      for (int start = 0; !zoneDone && start < file.Zone(k).Count; start += kZoneBlockRecords) {
        if (!file.ReadZoneBytes(k, start, kZoneBlockRecords, block)) {
          return false;
        }
        const char* const end = block.constData() + block.size();
        for (const char* at = block.constData(); end - at >= recordLength; at += recordLength) {
          const ZoneStar star = DecodeZoneRecord(at, recordLength, column, row);
          float magnitude = star.Magnitude;
          if (magnitude > faintest && limit == faintest) {
            magnitude = faintest;
          }
          // The rest of the zone is fainter.
          if (magnitude > limit) {
            zoneDone = true;
            break;
          }
          // The brightest stars come from the bright-star block only.
          if (magnitude <= 0.0f) {
            continue;
          }
          visit(star, magnitude);
        }
      }
    }
  }
  return true;
}

QString ConstelFilePath(const core::ChartState& state) {
  return platform::ResolvePath(WithoutTrailingBlanks(state.ConstelFolder), kConstelFileName);
}

QString ChooseStarFilePath(float limit, const core::ChartState& state) {
  if (limit > kConstelFileLimit) {
    const QString gsc = GscFilePath(state);
    if (QFileInfo(gsc).isFile()) {
      return gsc;
    }
  }
  return ConstelFilePath(state);
}

void OpenChartStarFile(DrawingContext& d) {
  d.Result.OpenStarFile.reset();
  d.Result.OpenStarFile = OpenStarFileAt(d, ChooseStarFilePath(d.Values.Limit, core::CurrentChartState));
}

void CloseChartStarFile(DrawingContext& d) { d.Result.OpenStarFile.reset(); }

void DrawStars(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  WorkingValues& v = d.Values;
  if (v.Limit <= 0 || StarsHidden(d.Options)) {
    return;
  }
  if (StarFile* file = d.Result.OpenStarFile.get()) {
    DrawBrightStars(d, *file);
    ZonePass(d, *file, true);
  }
  // Faint coloured charts draw the stars of CONSTEL.DAT once more, with their
  // colour indexes, over those of GSC.DAT.
  if (v.Limit >= kConstelFileLimit && d.Options.SpectralColours == 1 && !(v.BackgroundBoost > 0)) {
    const QString constel = ConstelFilePath(s);
    if (d.Result.OpenStarFile && d.Result.OpenStarFile->Path() == constel) {
      return;  // the first pass read it already
    }
    d.Result.OpenStarFile = OpenStarFileAt(d, constel);
    if (StarFile* file = d.Result.OpenStarFile.get()) {
      ZonePass(d, *file, false);
    }
  }
}

void SetPrintedDiscScale(const PrintedDiscScale& scale) { printedScale = scale; }

float PrintedDiscDiameter(float limit, float magnitude, float starScale) {
  const float share = std::clamp(kLeastStarScaleShare + (1 - kLeastStarScaleShare) * starScale / kDefaultPrintStarScale,
                                 kLeastStarScaleShare, 1.0f);
  const float largest = kFaintestDiscMillimetres + share * (kLargestDiscMillimetres - kFaintestDiscMillimetres);
  const float range = std::max(limit - kLargestDiscMagnitude, kLeastDiscRange);
  const float brightness = std::clamp((limit - magnitude) / range, 0.0f, 1.0f);
  return kFaintestDiscMillimetres + std::pow(brightness, kDiscGrowthPower) * (largest - kFaintestDiscMillimetres);
}

StarSymbol SymbolSize(const WorkingValues& v, float magnitude) {
  const core::ChartState& s = core::CurrentChartState;
  StarSymbol symbol;
  symbol.Excess = v.Limit - magnitude + s.StarSizeOffset;
  if (PaperSizes()) {
    // The radius of the disc's ink (its rim lies outside); Size such that the
    // symbols sized from it (ContrastFactor x Size + half a pixel) match it.
    symbol.Radius = PrintedDiscDiameter(v.Limit, magnitude, printedScale.StarScale) / 2 *
                    printedScale.DegreesPerMillimetre;
    symbol.Size = v.ContrastFactor > 0 ? std::max(symbol.Radius - v.HalfPixelDegrees, 0.0f) / v.ContrastFactor
                                       : symbol.Radius;
    return symbol;
  }
  symbol.Size = std::max(v.SizeLineSlope * symbol.Excess + v.SizeAtLimit, 0.5f);
  symbol.Size *= v.HalfPixelDegrees;
  symbol.Radius = v.ContrastFactor * symbol.Size + v.HalfPixelDegrees;
  if (s.StarScale > 0) {
    symbol.Radius *= 1 + s.StarScale / 40;
  }
  return symbol;
}

namespace {

// A printed star: a disc in ink with a rim of the page's colour, the pen's
// width, around it, which keeps it apart from the lines and discs it lies
// on; `radius` is the ink's, and the rim lies outside it. On a page in the chart's own background colour the
// chart's star colours stay. A chart that draws star circles gets the rim
// in ink and no fill.
void DrawPrintedDisc(DrawingContext& d, float x, float y, float radius) {
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const float pen =
      static_cast<float>(platform::PaperPenMillimetres(surface.DrawWidth())) * printedScale.DegreesPerMillimetre;
  const bool ownColours = d.Options.ColourBackground || v.BackgroundBoost > 0;
  const platform::Colour fill = surface.FillColor();
  const bool filled = surface.FillStyle() != platform::kFillTransparent;
  if (!ownColours) {
    surface.SetFillColor(kPaperInk);
  }
  const platform::Colour rim = ownColours ? v.StarOutlineColour : (filled ? kPaperWhite : kPaperInk);
  surface.Circle(x, y, radius + pen / 2, rim);
  surface.SetFillColor(fill);
}

}  // namespace

void DrawStarDisc(DrawingContext& d, float x, float y, float magnitude, const StarSymbol& symbol) {
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  if (x < v.XMin || x > v.XMax || y < v.YMin || y > v.YMax) {
    return;
  }
  float radius = symbol.Radius;
  const bool paper = PaperSizes();
  if (d.PrintRun() && !paper) {
    radius += 0.15f * v.DegreesPerPixel;
  }
  if (paper) {
    DrawPrintedDisc(d, x, y, radius);
  } else if (v.BackgroundBoost > 0) {
    surface.Circle(x, y, radius + v.BackgroundBoost * v.DegreesPerPixel, v.StarOutlineColour);
  } else if (symbol.Excess <= 1) {
    surface.PSet(x, y, v.DimOutlineColour);
  } else {
    surface.Circle(x, y, radius, v.StarOutlineColour);
  }
  if (d.Options.ShowMagnitudeLabels == 1 || d.Mode == kViewerChartMode) {
    // A printed label starts beside its disc, in ink.
    surface.SetForeColor(paper && !d.Options.ColourBackground ? kPaperInk : d.Colour(kStarFillColour));
    surface.SetCurrentX(paper ? x + radius : x);
    surface.SetCurrentY(y - surface.TextHeight(QStringLiteral("0")) / 2);
    surface.Print(u' ' + core::Format(magnitude, u"0.0"));
  }
}

platform::Colour ColourIndexColour(float bv, platform::Colour reddest) {
  struct Band {
    float Below;
    platform::Colour Colour;
  };
  static const std::array<Band, 9> kBands = {{
      {-0.2f, platform::PackColour(49, 162, 253)},
      {-0.1f, platform::PackColour(115, 191, 253)},
      {0.18f, platform::PackColour(192, 226, 255)},
      {0.39f, platform::PackColour(255, 255, 255)},
      {0.62f, platform::PackColour(255, 252, 128)},
      {0.92f, platform::PackColour(246, 248, 108)},
      {1.46f, platform::PackColour(240, 160, 60)},
      {1.9f, platform::PackColour(255, 60, 60)},
      {2.5f, platform::PackColour(255, 0, 0)},
  }};
  for (const Band& band : kBands) {
    if (bv < band.Below) {
      return band.Colour;
    }
  }
  return reddest;
}

}  // namespace chart
