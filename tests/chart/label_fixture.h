// A drawing context for the shape and label steps: a recording (or image)
// surface of 800 x 600 pixels holding a chart 10 degrees tall around (180, 0), y upward,
// one pixel = 1/60 degree.
#pragma once

#include "chart/drawing_context.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "platform/painter_surface.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

namespace charttest {

inline constexpr float kDpp = 10.0f / 600.0f;

template <class Surface>
struct BasicSmallDrawing {
  // Members are initialised in declaration order, so context has to stay declared last, after the
  // members passed to it here.
  explicit BasicSmallDrawing(int16_t mode = chart::kMainMapMode,
                             chart::ChartTarget target = chart::ChartTarget::MapWindow)
      : owner{QStringLiteral("MapWindow"), target}, context{mode, colours, surface, owner, options, result, values} {
    // The left edge is 180 - 400/60, about 173.33, and the top is 5; the negative height makes y
    // grow upward. The limits stored in values below describe the same area and must change with
    // it.
    surface.Scale(180 - 400 * kDpp, 5, 800 * kDpp, -10);
    surface.SetBackColor(0);
    for (int entry = 0; entry < core::kColourCount; ++entry) {
      // The first component is entry + 1, which lets a test tell entries apart by colour; entry 20
      // becomes (21, 100, 140).
      colours[static_cast<std::size_t>(entry)] = core::RgbColour(entry + 1, 100, 7 * entry % 256);
    }
    values.DegreesPerPixel = kDpp;
    values.HalfPixelDegrees = kDpp / 2;
    values.XMin = 180 - 400 * kDpp;
    values.XMax = 180 + 400 * kDpp;
    values.YMin = -5;
    values.YMax = 5;
    values.Limit = 8;
    values.ContrastFactor = 1;
    core::CurrentChartState.PrintSession = 0;
    core::CurrentChartState.FieldOfView = 10;
  }
  // PrintSession is global, so it is cleared again here lest a test that sets it affect the next
  // one. FieldOfView keeps the 10 set above.
  ~BasicSmallDrawing() { core::CurrentChartState.PrintSession = 0; }

  Surface surface{800, 600};
  core::ColourTable colours{};
  chart::ChartOwner owner;
  chart::RenderOptions options;
  chart::ChartDrawing result;
  chart::WorkingValues values;
  chart::DrawingContext context;
};
using SmallDrawing = BasicSmallDrawing<platform::RecordingSurface>;
using SmallImageDrawing = BasicSmallDrawing<platform::PainterSurface>;

}  // namespace charttest
