// Colour numbers on widgets: a colour number is a direct colour (red + 256 x
// green + 65536 x blue) or a desktop system colour (hexadecimal 80000000 plus
// the desktop colour's index), which the widget palette resolves.
#pragma once

#include <QColor>
#include <cstdint>

class QWidget;

namespace platform {

// The colour a widget paints for a colour number.
QColor WidgetColour(int32_t colour);
// A control's back colour (its window, base and button roles).
void SetBackColour(QWidget* widget, int32_t colour);
// A control's text colour.
void SetForeColour(QWidget* widget, int32_t colour);
// A window's own background; its controls keep their colours.
void SetWindowColour(QWidget* window, int32_t colour);

}  // namespace platform
