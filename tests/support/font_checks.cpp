/*
 * Checks a font by measuring what it resolves to on this machine, through Qt's metrics, instead of
 * trusting the family asked for. Both checks return a gtest result whose failure text names the
 * resolved family, so a missing font package shows in the test's output.
 */
#include "support/font_checks.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QStringList>

namespace testsupport {

::testing::AssertionResult LinesUpColumns(const QFont& font) {
  const QFontMetrics metrics(font);
  // Whole-pixel advances can hide a difference: 7.8 and 8.2 both round to 8. The exact metrics
  // tell them apart.
  const QFontMetricsF exact(font);
  const QString samples = QStringLiteral("iW0 .M|");
  const int width = metrics.horizontalAdvance(samples.front());
  const qreal exactWidth = exact.horizontalAdvance(samples.front());
  // A font without any advance would otherwise pass, all its widths being equally 0.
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

::testing::AssertionResult DrawsEveryCharacter(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QStringList missing;
  // Code points, not UTF-16 units: a character outside the basic plane is looked up whole and
  // counts as one place in the reported position.
  const QList<uint> codes = text.toUcs4();
  for (qsizetype i = 0; i < codes.size(); ++i) {
    const char32_t c = codes[i];
    if (c == U'\r' || c == U'\n') continue;
    // Control characters fail whatever the font says, tabs included: a tab at the start is
    // reported as "U+0009 at 0".
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || !metrics.inFontUcs4(c)) {
      missing << QStringLiteral("U+%1 at %2").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).arg(i);
    }
  }
  if (missing.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << QFontInfo(font).family().toStdString()
                                       << "\" cannot draw: " << missing.join(QStringLiteral(", ")).toStdString();
}

}  // namespace testsupport
