// The main map's keyboard: the window's key-down handler and a command that
// other windows call with a key code of their choice (the toolbox's stepping
// buttons, its pictures, the object list, the navigator inset).
//
// On the chart the keys pan, apply field presets, change the star limits,
// step through the objects near the last click, add the active object to the
// observing list, show the object list or the navigator inset, copy the
// background picture, open the help and switch toolbox pages. In the all-sky
// view the same keys turn and tilt the view and step the map time.
#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

#include <array>
#include <cstdint>

class QKeyEvent;

namespace mapwin {

// Key codes of the command (the platform's virtual-key codes).
inline constexpr int16_t kKeyBackspace = 8;
inline constexpr int16_t kKeyClear = 12;  // the keypad's 5 without Num Lock
inline constexpr int16_t kKeyEnter = 13;
inline constexpr int16_t kKeyShift = 16;
inline constexpr int16_t kKeyCtrl = 17;
inline constexpr int16_t kKeyAlt = 18;
inline constexpr int16_t kKeyPause = 19;
inline constexpr int16_t kKeyCapsLock = 20;
inline constexpr int16_t kKeyEscape = 27;
inline constexpr int16_t kKeySpace = 32;
inline constexpr int16_t kKeyPageUp = 33;
inline constexpr int16_t kKeyPageDown = 34;
inline constexpr int16_t kKeyEnd = 35;
inline constexpr int16_t kKeyHome = 36;
inline constexpr int16_t kKeyLeft = 37;
inline constexpr int16_t kKeyUp = 38;
inline constexpr int16_t kKeyRight = 39;
inline constexpr int16_t kKeyDown = 40;
inline constexpr int16_t kKeyPrintScreen = 44;
inline constexpr int16_t kKeyInsert = 45;
inline constexpr int16_t kKeyDelete = 46;
inline constexpr int16_t kKeyHelp = 47;
inline constexpr int16_t kKeyDigit1 = 49;
inline constexpr int16_t kKeyDigit8 = 56;
inline constexpr int16_t kKeyA = 65;
inline constexpr int16_t kKeyC = 67;
inline constexpr int16_t kKeyF = 70;
inline constexpr int16_t kKeyJ = 74;
inline constexpr int16_t kKeyN = 78;
inline constexpr int16_t kKeyP = 80;
inline constexpr int16_t kKeyV = 86;
inline constexpr int16_t kKeyLeftWindows = 91;
inline constexpr int16_t kKeyRightWindows = 92;
inline constexpr int16_t kKeyMenu = 93;
inline constexpr int16_t kKeyPadTimes = 106;
inline constexpr int16_t kKeyPadPlus = 107;
inline constexpr int16_t kKeyPadMinus = 109;
inline constexpr int16_t kKeyPadPoint = 110;
inline constexpr int16_t kKeyPadDivide = 111;
inline constexpr int16_t kKeyF1 = 112;
inline constexpr int16_t kKeyF10 = 121;
inline constexpr int16_t kKeyF11 = 122;
inline constexpr int16_t kKeyF12 = 123;
inline constexpr int16_t kKeyNumLock = 144;
inline constexpr int16_t kKeyScrollLock = 145;
inline constexpr int16_t kKeySemicolon = 186;
inline constexpr int16_t kKeyPlus = 187;  // the main keyboard's "=" and "+" key
inline constexpr int16_t kKeyComma = 188;
inline constexpr int16_t kKeyMinus = 189;
inline constexpr int16_t kKeyPeriod = 190;
inline constexpr int16_t kKeySlash = 191;
inline constexpr int16_t kKeyBackquote = 192;
inline constexpr int16_t kKeyOpenBracket = 219;
inline constexpr int16_t kKeyBackslash = 220;
inline constexpr int16_t kKeyCloseBracket = 221;
inline constexpr int16_t kKeyQuote = 222;
// Any other key (a letter of another keyboard layout, a media key).
inline constexpr int16_t kKeyOther = 255;

// The latest key code taken on the chart (element 1) and the one before it
// (element 2); element 0 is unused.
extern std::array<int16_t, 3> LastKeyCodes;

// The field presets of F1 to F10 (eleven 4-character slots; the eleventh is
// reached by no key).
inline const QString kZoomPresets = QStringLiteral("0.5 1.0 1.5 2.5 4.0 8.0 16. 30. 45. 60. 75.");

// The keyboard command. The shift state is not read: Shift counts only as a
// key of its own, through LastKeyCodes.
void MapKeyCommand(int16_t& keyCode, int16_t& shift);

// Forgets the last key codes.
void ResetMapKeys();

}  // namespace mapwin

namespace mapwin {

// The map's code of a key from its Qt key, whether it came from the numeric
// keypad and the X key code of the physical key that sent it (0 when not
// known). The main keyboard's number row is coded by its physical keys, so
// that they are the digits 1 to 9 and 0 on every layout, whatever they type,
// but a "+" or "-" typed on one of them keeps its sign. The two keys right of
// the number row are "-" and "+" (the US "=") by the physical key too, so
// that every layout has a key for each step. Letters keep the layout's
// letter. The other signs of the main keyboard are coded by the key that
// carries them on a US keyboard, but a sign never takes the code of a digit
// key that it is not on: "&" off the number row is any other key. Every key has a code: a key without a code of its own gets
// kKeyOther. Tab and Backtab, which move the focus, and the key 0 get 0.
int16_t VirtualKeyCode(int qtKey, bool keypad, quint32 scanCode);

// The same for a key event (its key, its keypad flag and its native scan
// code, which is the X key code).
int16_t VirtualKeyCode(const QKeyEvent& event);

// Runs MapKeyCommand for a key event (Shift, Ctrl, Alt and the keypad flag as
// Qt gives them); false for a key with code 0.
bool MapKeyEvent(const QKeyEvent& event);

}  // namespace mapwin
