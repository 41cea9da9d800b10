/*
 * Turns a pointer position on the viewer's chart into sky coordinates and formats them as the
 * caption text.
 */
#include "viewer/pointer_caption.h"

#include "astro/chart_projection.h"
#include "core/chart_state.h"
#include "core/text_helpers.h"

#include <cmath>

namespace viewer {

QString ViewerPointerCaption(float ra, float dec) {
  // The declination's style writes no sign: a southern one gets its "-".
  const QString sign = dec < 0 ? QStringLiteral("-") : QString();
  return QStringLiteral("[RA,DEC]=[") + core::FormatSexagesimal(ra, 1) + QStringLiteral(",") + sign +
         core::FormatSexagesimal(std::fabs(dec), 2) + QStringLiteral("]");
}

QString ViewerChartPointerCaption(float x, float y) {
  float ra = 0;
  float dec = 0;
  // The main chart's CurrentChartState has another centre and field, so the state kept from the
  // small chart has to serve.
  astro::ChartToEquatorial(x, y, ra, dec, core::DetailChartState);
  return ViewerPointerCaption(ra, dec);
}

}  // namespace viewer
