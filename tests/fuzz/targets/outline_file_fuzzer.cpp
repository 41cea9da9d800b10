// A compiled outline file (OUTLINES/*.OUT: records of a float RA and Dec, a
// negative RA starting a new polyline) as a damaged file: it is drawn as far
// as it holds records, on a recording surface and painted into an image, and
// the path is cleared.
#include "fuzz_support.h"

#include "chart/chart_drawing.h"
#include "chart/overlay_files.h"
#include "chart/sky_window.h"
#include "core/chart_state.h"
#include "platform/painter_surface.h"
#include "platform/recording_surface.h"

namespace {

const QString kOutline = QStringLiteral("OUTLINES/M42.OUT");

// Draws the outline on a chart of `field` degrees centred at (ra hours, dec
// degrees), the surface scaled to the chart plane as a drawing scales it.
void DrawOutline(platform::DrawingSurface& surface, float ra, float dec, float field, int16_t mode) {
  core::CurrentChartState.CentreRA = ra;
  core::CurrentChartState.CentreDec = dec;
  core::CurrentChartState.FieldOfView = field;
  chart::PrepareProjection();
  const double width = field * surface.PixelWidth() / static_cast<double>(surface.PixelHeight());
  surface.Scale(180 - width / 2, field / 2.0, width, -field);
  chart::WorkingValues values;
  values.DegreesPerPixel = field / static_cast<float>(surface.PixelHeight());
  const chart::ChartOwner owner{chart::kMapWindowOwner, chart::ChartTarget::MapWindow};
  const chart::RenderOptions options{};
  chart::ChartDrawing result;
  chart::DrawingContext context{mode, core::ScreenColours, surface, owner, options, result, values};
  surface.SetDrawWidth(2);
  QString path = fuzzsupport::Root() + kOutline;
  chart::DrawOutlineFile(context, path, platform::PackColour(255, 0, 0));
  FUZZ_CHECK(path.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartWithBareResourceFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ResetState();
  fuzzsupport::WriteRootFile(kOutline, fuzzsupport::Bytes(data, size));
  platform::RecordingSurface recording(800, 600);
  DrawOutline(recording, 5.59f, -5.4f, 2, chart::kMainMapMode);
  DrawOutline(recording, 0, 60, 90, chart::kPrintMode);
  platform::PainterSurface painted(320, 240);
  DrawOutline(painted, 5.59f, -5.4f, 2, chart::kMainMapMode);
  DrawOutline(painted, 17, -89, 10, chart::kMainMapMode);
  return 0;
}
