/*
 * Lays out a grid of buttons, one for each control code, and reports the one clicked. The
 * constructor does all the work: it sizes everything from twip constants, builds each caption
 * through ControlCodeCaption and ties each button to its code. A click emits the signal and then
 * closes the dialog, which deletes itself, so the dialog must be created on the heap and not used
 * after closing.
 */
#include "telescope/control_codes.h"

#include "platform/painter_surface.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>

#include <array>

namespace telescope {
namespace {

// The names after each code's number.
const std::array<const char*, kControlCodeCount> kCodeNames = {
    "Nul", "Soh", "Stx", "Etx", "Eot", "Enq", "Ack", "Bel", "Bs",  "Tab", "Lf", "Vt", "Np", "Cr",
    "So",  "Si",  "Dle", "Dc1", "Dc2", "Dc3", "Dc4", "Nak", "Syn", "Etb", "Can", "Em", "Eof", "Esc",
    "Fs",  "Gs",  "Rs",  "Us",  "Spc", "!",   "\"",  "#",   "$",   "%",   "&",   "'"};

// The layout in twips: buttons 915 x 315, columns 900 apart from 60, rows
// 300 apart from 120; eight codes to a column.
constexpr int kRows = 8;
// Each button is 15 twips larger than the step in both directions, so neighbours overlap by that
// much and share an edge.
constexpr int kButtonWidth = 915;
constexpr int kButtonHeight = 315;
constexpr int kColumnStep = 900;
constexpr int kRowStep = 300;
constexpr int kLeft = 60;
constexpr int kTop = 120;
constexpr double kFontPoints = 8.25;

// Adding 0.5 before the cut rounds to the nearest pixel; this holds for the non-negative lengths
// used here.
int Pixels(int twips) { return static_cast<int>(platform::TwipsToPixels(twips) + 0.5); }

}  // namespace

QString ControlCodeCaption(int code) {
  if (code < 0 || code >= kControlCodeCount) return QString();
  return QString::number(code) + QLatin1Char('-') + QString::fromLatin1(kCodeNames[static_cast<std::size_t>(code)]);
}

Codes::Codes(QWidget* parent, int32_t buttonColour, int32_t backColour)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Codes"));
  setWindowTitle(QStringLiteral("Orvantix: Control codes"));
  setWindowIcon(QApplication::windowIcon());
  setAttribute(Qt::WA_DeleteOnClose);
  platform::SetWindowColour(this, backColour);
  QFont font(platform::MapFontFamily(QStringLiteral("Arial")));
  font.setPointSizeF(kFontPoints);
  // Rounds up, so a partly filled last column would still count: 40 codes give 5.
  const int columns = (kControlCodeCount + kRows - 1) / kRows;
  for (int code = 0; code < kControlCodeCount; ++code) {
    // An ampersand is doubled so that it shows and marks no access key.
    QString caption = ControlCodeCaption(code);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("Command1(%1)").arg(code));
    button->setFont(font);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    platform::SetBackColour(button, buttonColour);
    // Codes run down a column first: 13 lands in column 1, row 5, at 960 by 1620 twips.
    const int column = code / kRows;
    const int row = code % kRows;
    button->setGeometry(Pixels(kLeft + kColumnStep * column), Pixels(kTop + kRowStep * row), Pixels(kButtonWidth),
                        Pixels(kButtonHeight));
    connect(button, &QPushButton::clicked, this, [this, code] {
      Q_EMIT CodePicked(code);
      close();
    });
    // The dialog owns the buttons as their parent; the vector only refers to them, by code.
    Command1.push_back(button);
  }
  // The margins of the first column and row on the far sides too.
  setFixedSize(Pixels(2 * kLeft + kColumnStep * (columns - 1) + kButtonWidth),
               Pixels(2 * kTop + kRowStep * (kRows - 1) + kButtonHeight));
}

}  // namespace telescope
