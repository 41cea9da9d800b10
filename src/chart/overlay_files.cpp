/*
 * Draws one object's stored outline as polylines on the chart, after a print step that can turn
 * its line colour black.
 */
#include "chart/overlay_files.h"

#include "chart/sky_window.h"
#include "platform/binary_file.h"

#include <cmath>

namespace chart {

namespace {

constexpr int kRecordBytes = 8;

}  // namespace

void ForceBlackAndWhite(DrawingContext& drawing, OverlayColours& colours) {
  if (drawing.Mode != kPrintMode || !drawing.Options.PrintForceBlackAndWhite) {
    return;
  }
  colours.Symbol = 0;
  colours.Line = 0;
  colours.Outline = 0;
  colours.Fill = platform::PackColour(255, 255, 255);
  colours.FillStyle = platform::kFillTransparent;
  // These surface settings stay in force after the return, while the line colours take effect only
  // when the caller draws with the struct.
  drawing.Surface.SetFillColor(colours.Fill);
  drawing.Surface.SetFillStyle(colours.FillStyle);
  drawing.Surface.SetDrawStyle(platform::kDrawStyleSolid);
  drawing.Surface.SetDrawMode(platform::kDrawModeCopyPen);
}

void DrawOutlineFile(DrawingContext& drawing, QString& path, platform::Colour colour) {
  OverlayColours colours;
  colours.Line = colour;
  ForceBlackAndWhite(drawing, colours);
  platform::BinaryFile file;
  if (file.Open(path, platform::BinaryFile::Mode::Read)) {
    // The record count is the length over 8, rounded half to even; a record
    // the file does not hold in full ends the outline.
    const auto count = static_cast<qint64>(std::nearbyint(static_cast<double>(file.Size()) / kRecordBytes));
    bool penUp = true;
    platform::DrawingSurface& surface = drawing.Surface;
    for (qint64 i = 1; i <= count; ++i) {
      float ra = 0;
      float dec = 0;
      if (!file.Read(ra) || !file.Read(dec)) {
        break;
      }
      if (ra < 0) {
        // The record after the break is read in this same pass, so i must advance with it. With 5
        // records and a break at 3, record 4 starts the new piece and 5 is joined to it.
        ++i;
        if (i > count || !file.Read(ra) || !file.Read(dec)) {
          break;
        }
        penUp = true;
      }
      float x = 0;
      float y = 0;
      ProjectPoint(drawing.Values, ra, dec, x, y);
      if (penUp) {
        surface.PSet(x, y, colours.Line);
        penUp = false;
      } else {
        surface.LineTo(x, y, colours.Line);
      }
    }
  }
  // This also happens when the file did not open, so the path must be set again before another
  // call.
  path.clear();
}

}  // namespace chart
