// The contrast of the texts of windows as they are painted: every control is
// painted twice over what its parents paint behind it, once as it is and
// once with its text colours made transparent; the pixels that differ are
// its text. The text's colour is the one of those pixels that stands out
// most, and its contrast is the least ratio between that colour and what
// lies under any of its pixels (platform::ContrastRatio).
#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

namespace testsupport {

struct TextContrast {
  QString Where;  // window/control (class), "#n" for an unnamed control
  double Ratio = 0;
  QColor Text;  // the text's colour as painted
  QColor Back;  // what lies under the text pixel that stands out least
};

// Every control of the windows (each with every control inside it) that a
// user can reach: shown, or on a page of a tab or stack that is not in front,
// and enabled (greyed-out text need not stand out). Controls whose painting
// shows no text are left out.
QList<TextContrast> MeasureTextContrast(const QList<QWidget*>& windows);

// The least of the ratios, or nullptr for none.
const TextContrast* LeastContrast(const QList<TextContrast>& measured);

}  // namespace testsupport
