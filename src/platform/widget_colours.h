// Colour numbers on widgets: a colour number is a direct colour (red + 256 x
// green + 65536 x blue) or a desktop system colour (hexadecimal 80000000 plus
// the desktop colour's index), which the desktop's own palette resolves.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

// The colour a widget paints for a colour number. System colours come from
// the desktop's palette as it was before the program coloured the
// application, so that they keep their meaning under every colour scheme.
QColor WidgetColour(int32_t colour);
// Text must stand out from what is painted behind it by at least this
// contrast ratio (relative luminance, as the web's accessibility guidelines
// measure it: 1 for equal colours, 21 for black on white).
inline constexpr double kLeastTextContrast = 3.0;
// A text colour that has to be changed is changed to reach this, a little
// more: the styles paint the backs of buttons, tabs and boxes in shades a
// little lighter or darker than their colour, and small letters cover few
// pixels whole.
inline constexpr double kAimedTextContrast = 4.0;
// The contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// `text` when it reads on `back` at kLeastTextContrast; else the nearest
// colour of its hue that reads at kAimedTextContrast: made brighter (at full brightness, paler) on
// a dark back, darker on a light one, so that a red text stays red under the
// red night schemes.
QColor ReadableTextColour(const QColor& text, const QColor& back);
// The rule of the red night colours, which keep the eyes dark-adapted:
// `text` when it reads on `back` at `least` (the contrast of their labels on
// their frames); else the nearest pure red that does, brighter on a dark back
// (up to 255,0,0), darker on a light one; never pink or white.
QColor ReadableRedText(const QColor& text, const QColor& back, double least);

// A text colour made readable (ReadableTextColour) in `palette` for the text
// role it is given in: window text on the window colour (on the tabs, for a
// tab strip: `tabs`), box text on the box colour, button text on the shades
// the style paints buttons, combo boxes and tabs of the button colour in.
// Under the red night colours (ApplicationColours::PureRed) by their rule
// (ReadableRedText), on the flat faces.
QColor ReadableInPalette(const QColor& text, QPalette::ColorRole role, const QPalette& palette, bool tabs);
// Whether the widget is a tab strip (its captions on tabs).
bool PaintsTabs(const QWidget* widget);

// A control's back colour (its window, base and button roles). Text colours
// the control already has that would not read on it are made readable.
void SetBackColour(QWidget* widget, int32_t colour);
// A control's text colour, made readable on its back colour
// (ReadableTextColour).
void SetForeColour(QWidget* widget, int32_t colour);
// A control's back and text colours at once: the same as SetBackColour then
// SetForeColour, with one palette change instead of two.
void SetColours(QWidget* widget, int32_t back, int32_t text);
// A window's own background; its controls keep their colours.
void SetWindowColour(QWidget* window, int32_t colour);

// The colours every window and control takes unless it is given colours of
// its own: windows, frames, labels and lists; text boxes; command buttons.
struct ApplicationColours {
  int32_t Back = 0;        // windows, frames, labels, lists
  int32_t Text = 0;        // their text
  int32_t BoxBack = 0;     // text boxes and the inside of lists
  int32_t BoxText = 0;     // their text
  int32_t ButtonBack = 0;  // command buttons
  // The red night colours, all pure reds: the controls' faces are painted
  // flat (PaintFacesFlat), and a text is made readable only as far as the
  // labels read on their frames (Text on Back), in pure red
  // (ReadableRedText).
  bool PureRed = false;
};
// Makes these the application's palette, so that every window, dialog, menu
// and tool tip, open or opened later, paints in them. Selections show in
// reversed label colours; disabled text is a blend of text and back colour.
// Command buttons, tab and header captions and the text of combo boxes that
// take no typing show in the label text colour; every text colour is made
// readable on the colour it is painted on (ReadableTextColour, or under the
// red night colours ReadableRedText). The setters above follow the same rule
// until the next call.
void SetApplicationColours(const ApplicationColours& colours);

// A window whose own colours come from the screen colours: `paint` runs now
// and again at every RepaintSchemeFollowers while `owner` lives.
void FollowColourScheme(QWidget* owner, std::function<void()> paint);
// Runs the paint of every living follower, in the order they registered.
void RepaintSchemeFollowers();
// A secondary window that follows the scheme: its background and the back of
// its lists in `back`, the lists' text in `text` (both read again at every
// repaint, so pass the screen colour entries themselves). `window` may be
// null when only the lists follow.
void FollowWindowColours(QWidget* owner, QWidget* window, std::vector<QWidget*> lists, const int32_t& back,
                         const int32_t& text);

}  // namespace platform
