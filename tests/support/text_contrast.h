// The colours of windows as they are painted. The contrast of their texts:
// every control is painted twice over what its parents paint behind it, once
// as it is and once with its text colours made transparent; the pixels that
// differ are its text (painted without antialiasing, so that no pixel of a
// thin stroke is only partly covered). The text's colour is the one of those pixels that
// stands out most, and its contrast is the least ratio between that colour
// and what lies under any of its pixels (platform::ContrastRatio). And the
// green and blue the controls paint, and the colours of their faces.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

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

// The most green or blue that a control paints into any of its pixels: each
// control a user can reach (as above), painted alone over black, without the
// controls inside it (they are measured on their own).
struct GreenOrBlue {
  QString Where;  // as TextContrast::Where
  int Largest = 0;  // the larger of the green and blue components, 0 to 255
  QColor Colour;  // the pixel that has it
};

// Every control of the windows that paints some green or blue, with its
// largest component, leaving out the controls `skip` names (the controls
// inside them are measured on their own).
// How many pixels of each colour a control paints, alone over black
// (without the controls inside it), with its text colours made transparent:
// what it paints behind and around its text.
QHash<QRgb, int> FaceColours(QWidget* control);

QList<GreenOrBlue> MeasureGreenOrBlue(const QList<QWidget*>& windows,
                                      const std::function<bool(const QWidget* window, const QWidget* control)>& skip);

}  // namespace testsupport
