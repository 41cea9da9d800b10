/*
 * Paints a key to the chart symbols on a surface: a row of star sizes, the deep-sky types, then
 * sample lines in their chart colours. It sets up a tiny chart two degrees high and draws through
 * the charts' own star and deep-sky routines, so the key follows their size and colour rules.
 * Those routines read the global chart state, which is therefore changed for the run and put back
 * at the end. A single y position moves down the surface from section to section.
 */
#include "chart/symbol_legend.h"

#include "chart/deep_sky_object.h"
#include "chart/drawing_context.h"
#include "chart/dso_symbol.h"
#include "chart/star_layer.h"
#include "core/chart_state.h"

#include <QString>

#include <algorithm>
#include <array>

namespace chart {

namespace {

constexpr int kKeyBackgroundColour = 15;
constexpr int kKeyStarOutlineColour = 16;
constexpr int kKeyStarFillColour = 17;
constexpr int kLegendTextColour = 25;
// The key is drawn as a small chart of this height in degrees, so that the
// symbols take the sizes they have on a chart of that field.
constexpr float kLegendField = 2;
// With no size offset, magnitude 8 has an excess of 9 - 8 = 1, which DrawStarDisc draws as a dot
// at screen sizes; magnitudes 1 to 7 become circles.
constexpr float kKeyStarLimit = 9;
// The star size contrast when the chart state holds none.
constexpr float kKeyDefaultContrast = 3;
// Every deep-sky type the charts tell apart, and its name in the key.
struct KeyType {
  const char* Type;
  const char* Name;
};
// The order here is the order in the key, down the left column first. The count is written out, so
// a shorter list would leave null names at its end.
constexpr std::array<KeyType, 14> kTypes = {{{"GALXY", "Galaxy"},
                                             {"GALCL", "Galaxy cluster"},
                                             {"OPNCL", "Open cluster"},
                                             {"GLOCL", "Globular cluster"},
                                             {"CL+NB", "Cluster + nebula"},
                                             {"BRTNB", "Bright nebula"},
                                             {"PLNNB", "Planetary nebula"},
                                             {"SNREM", "Supernova remnant"},
                                             {"DRKNB", "Dark nebula"},
                                             {"ASSOC", "Association"},
                                             {"ASTER", "Asterism"},
                                             {"QUASR", "Quasar"},
                                             {"NONEX", "Nonexistent"},
                                             {"VAR", "Other"}}};
// The lines of the charts and their colour entries.
struct KeyLine {
  // Index into the colour table.
  int Entry;
  const char* Name;
};
constexpr std::array<KeyLine, 7> kLines = {{{24, "Constellation figure"},
                                            {45, "Constellation boundary"},
                                            {44, "Milky Way"},
                                            {12, "Ecliptic"},
                                            {11, "Galactic equator"},
                                            {13, "Horizon"},
                                            {19, "Coordinate grid"}}};

void Label(DrawingContext& d, float x, float y, const QString& text) {
  platform::DrawingSurface& surface = d.Surface;
  surface.SetForeColor(d.Colour(kLegendTextColour));
  surface.SetCurrentX(x);
  surface.SetCurrentY(y - surface.TextHeight(text) / 2);
  surface.Print(text);
}

}  // namespace

void DrawSymbolLegend(platform::DrawingSurface& surface, const core::ColourTable& colours) {
  // SymbolSize reads this global, so the whole state is copied first; any early return added below
  // must restore it too.
  const core::ChartState saved = core::CurrentChartState;
  core::ChartState& s = core::CurrentChartState;
  s.FieldOfView = kLegendField;
  s.StarSizeOffset = 0;
  s.StarScale = 0;
  s.ShowVariableStars = 1;

  // At least 1, so that a surface without size causes no division by zero.
  const double height = std::max(1, surface.PixelHeight());
  const double width = std::max(1, surface.PixelWidth());
  WorkingValues v;
  v.DegreesPerPixel = static_cast<float>(kLegendField / height);
  v.HalfPixelDegrees = v.DegreesPerPixel / 2;
  v.XMin = 0;
  // Same scale on both axes: 600 by 400 pixels gives 3 by 2 degrees.
  v.XMax = static_cast<float>(kLegendField * width / height);
  v.YMin = 0;
  v.YMax = kLegendField;
  v.Limit = kKeyStarLimit;
  v.ContrastFactor = (s.MagnitudeContrast > 0 ? s.MagnitudeContrast : kKeyDefaultContrast) / 2.5f;
  // Screen size is the excess minus 1, at least 0.5, in half pixels: magnitude 1 gives 8 - 1 = 7,
  // magnitude 7 gives 1.
  v.SizeLineSlope = 1;
  v.SizeAtLimit = -1;
  v.StarOutlineColour = colours[kKeyStarOutlineColour];
  v.DimOutlineColour = colours[kKeyStarFillColour];
  const ChartOwner owner{QStringLiteral("ObjInfo"), ChartTarget::PictureBox};
  const RenderOptions options;
  ChartDrawing result;
  DrawingContext d{kFinderMode, colours, surface, owner, options, result, v};

  // The negative height makes y grow upwards, so subtracting from y moves down.
  surface.Scale(v.XMin, v.YMax, v.XMax - v.XMin, v.YMin - v.YMax);
  surface.SetBackColor(colours[kKeyBackgroundColour]);
  surface.Cls();
  const float px = v.DegreesPerPixel;
  const float row = 18 * px;
  float y = v.YMax - 14 * px;

  // Stars: magnitudes 1 to 8 in a row, the magnitude under each.
  Label(d, 6 * px, y, QStringLiteral("Stars by magnitude"));
  y -= 20 * px;
  for (int mag = 1; mag <= 8; ++mag) {
    // Magnitude 8 lands at 10 + 26 x 7 = 192 pixels; DrawStarDisc skips stars beyond the frame.
    const float x = (10 + 26 * (mag - 1)) * px;
    const StarSymbol symbol = SymbolSize(v, static_cast<float>(mag));
    surface.SetFillColor(colours[kKeyStarFillColour]);
    surface.SetFillStyle(platform::kFillSolid);
    DrawStarDisc(d, x, y, static_cast<float>(mag), symbol);
    surface.SetFillStyle(platform::kFillTransparent);
    Label(d, x - 3 * px, y - 14 * px, QString::number(mag));
  }
  y -= 34 * px;

  // Deep-sky objects: two columns, each symbol at a size it is drawn at.
  const float columnWidth = (v.XMax - v.XMin) / 2;
  // Rounded up, so an odd count puts the extra type in the left column.
  const int rows = static_cast<int>((kTypes.size() + 1) / 2);
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    const int column = static_cast<int>(i) / rows;
    const int line = static_cast<int>(i) % rows;
    DeepSkySymbol o;
    o.X = v.XMin + column * columnWidth + 14 * px;
    o.Y = y - line * row;
    o.ObjectType = QString::fromLatin1(kTypes[i].Type);
    ObjectTypeSymbol(o.ObjectType, o.SymbolCode, colours, o.LineColour, false);
    // Copied only after ObjectTypeSymbol has been given LineColour to set.
    o.SecondColour = o.LineColour;
    o.A0 = 14 * px * 120 / 2;  // arc minutes for a 7-pixel semi-axis
    // 120 is 60 arc minutes times two halves: A0 is 840 px, so A is 7 px in degrees.
    o.A = o.A0 / 120;
    o.B = o.ObjectType == QLatin1String("GALXY") ? o.A / 2 : o.A;
    o.PositionAngle = 60;
    o.M = 8;
    o.Magnitude = QStringLiteral("8");
    o.Limit = kKeyStarLimit;
    o.SymbolScale = 7.15f / kLegendField;
    DrawDeepSkySymbol(d, o);
    Label(d, o.X + 14 * px, o.Y, QString::fromLatin1(kTypes[i].Name));
  }
  // Seven rows of 18 pixels plus a gap of 6.
  y -= rows * row + 6 * px;

  // The lines.
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    // Unlike the types, lines fill across: entries 0 and 1 share a row, and entry 6 stands alone
    // in the fourth.
    const int column = static_cast<int>(i) % 2;
    const float x = v.XMin + column * columnWidth + 4 * px;
    const float ly = y - static_cast<float>(i / 2) * row;
    surface.Line(x, ly, x + 20 * px, ly, colours[static_cast<std::size_t>(kLines[i].Entry)]);
    Label(d, x + 24 * px, ly, QString::fromLatin1(kLines[i].Name));
  }
  core::CurrentChartState = saved;
}

}  // namespace chart
