/*
 * Builds a fixed-pitch font from named families, backed by a style hint.
 */
#include "platform/fixed_pitch_font.h"

#include <QStringList>

namespace platform {

QFont FixedPitchFont(double pointSize) {
  QFont font;
  font.setFamilies({QString::fromLatin1(kFixedPitchFamily), QStringLiteral("DejaVu Sans Mono")});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  // Zero or less keeps the application font's size, since Qt rejects such point sizes.
  if (pointSize > 0) font.setPointSizeF(pointSize);
  return font;
}

}  // namespace platform
