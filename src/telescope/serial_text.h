// The texts of the serial link that need no window: the display form of
// serial text, the log lines of received text, and the settings texts of
// the port settings page ("COM1:9600,N,8,1,RS,CD,CS0,DS0").
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace telescope {

// FormatSerialText's modes: control codes spelled out (" [13] "), or each
// shown as "#".
enum class SerialTextMode { SpelledCodes = 1, HashCodes = 2 };

// The display form of serial text, character by character: the upper-case
// form of each character when `upperCase` (the code page's capitals), then
// a code below 32 becomes " [code] " (SpelledCodes) or "#" (HashCodes).
// Only shown: the text sent and received is never changed by it.
QString FormatSerialText(const QString& text, SerialTextMode mode, bool upperCase);

// The log lines of text received on `port`: the text is cut after each
// carriage return; each piece, with its carriage return, becomes "[INn] "
// and the piece in spelled form; a last piece without one becomes a line
// too unless it is blank.
QStringList ReceivedLogLines(int port, const QString& text, bool upperCase);

// The traffic log holds at most this many lines: before a line is added to
// a log of more than kLogTrimAbove lines, its kLogTrimCount oldest go.
inline constexpr int kLogTrimAbove = 80;
inline constexpr int kLogTrimCount = 40;
// The IN box, each port's pending input and the telescope reply hold at
// most this many characters.
inline constexpr int kSerialTextLimit = 50000;

// The rates of the settings page's baud buttons, in button order.
inline constexpr std::array<int, 9> kBaudRates = {1200, 2400, 9600, 14400, 19200, 38400, 56000, 128000, 256000};
// The parity letters of its parity buttons, in button order.
inline constexpr std::array<char, 3> kParityLetters = {'N', 'O', 'E'};
// The suffix a settings text carries while "Control codes" is ticked.
inline constexpr const char* kControlCodesSuffix = ",RS,CD,CS0,DS0";

// The default settings text of port 1..4: "COMn:9600,N,8,1,RS,CD,CS0,DS0".
QString DefaultPortSettingsText(int port);

// The page state of the settings page, read from or written as a settings
// text.
struct PortPageState {
  QString PortName;    // "COM1".."COM4"
  QString BaudText;    // the digits of the rate
  QString ParityText;  // one letter
  int16_t DataBits = 8;
  int16_t StopBits = 1;
  bool ControlCodes = true;
};

// What a settings text selects on the page: its state, the port of its
// name (0 when the text names none) and the index of the baud, parity,
// data-bit and stop-bit buttons it selects (-1 for none).
struct PortPageChoice {
  PortPageState State;
  int16_t Port = 0;           // read from the name from its fourth character
  int PortButton = 0;         // the digit just before the first ":"
  int BaudButton = -1;
  int ParityButton = -1;
  int DataBitsButton = -1;
  int StopBitsButton = -1;
};
PortPageChoice ReadPortSettingsText(const QString& text);

// The settings text of a page state: name, ":", rate, ",", parity, ",",
// data bits, ",", stop bits, and the control-codes suffix when ticked.
QString BuildPortSettingsText(const PortPageState& state);

}  // namespace telescope
