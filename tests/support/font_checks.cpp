#include "support/font_checks.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>

namespace testsupport {

::testing::AssertionResult LinesUpColumns(const QFont& font) {
  const QFontMetrics metrics(font);
  const QFontMetricsF exact(font);
  const QString samples = QStringLiteral("iW0 .M|");
  const int width = metrics.horizontalAdvance(samples.front());
  const qreal exactWidth = exact.horizontalAdvance(samples.front());
  bool same = width > 0;
  QString widths;
  for (const QChar c : samples) {
    same = same && metrics.horizontalAdvance(c) == width && exact.horizontalAdvance(c) == exactWidth;
    widths += QStringLiteral(" '%1' %2").arg(c).arg(exact.horizontalAdvance(c));
  }
  if (same) return ::testing::AssertionSuccess();
  const QFontInfo resolved(font);
  return ::testing::AssertionFailure()
         << "the font asked as \"" << font.family().toStdString() << "\" resolves to \""
         << resolved.family().toStdString() << "\", which is not fixed-pitch (advances:" << widths.toStdString()
         << "); the lists need a fixed-pitch family such as Liberation Mono "
            "(Debian package fonts-liberation, installed by tools/setup/deps.sh)";
}

}  // namespace testsupport
