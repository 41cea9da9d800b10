/*
 * Turns serial text into log and display lines, and port settings texts into page choices and
 * back. The functions work on their arguments alone and keep no state between calls. Received text
 * goes through ReceivedLogLines, which cuts it into pieces and passes the kept ones to
 * FormatSerialText. ReadPortSettingsText reads a missing field as empty text, so an incomplete
 * settings text selects fewer buttons.
 */
#include "telescope/serial_text.h"

#include "core/number_text.h"
#include "platform/codepage.h"

#include <cmath>

namespace telescope {

QString FormatSerialText(const QString& text, SerialTextMode mode, bool upperCase) {
  QString shown;
  shown.reserve(text.size());
  for (QChar c : text) {
    if (upperCase) c = platform::UpperCp1252(c);
    // Code 13 becomes " [13] " or "#", depending on the mode.
    if (c.unicode() < 32) {
      if (mode == SerialTextMode::SpelledCodes) {
        shown += QStringLiteral(" [%1] ").arg(c.unicode());
      } else {
        shown += QLatin1Char('#');
      }
    } else {
      shown += c;
    }
  }
  return shown;
}

QStringList ReceivedLogLines(int port, const QString& text, bool upperCase) {
  QStringList lines;
  const QString head = QStringLiteral("[IN%1] ").arg(port);
  qsizetype start = 0;
  while (start < text.size()) {
    // On port 2, "A\rB" gives "[IN2] A [13] " and "[IN2] B"; a piece that is just a carriage
    // return still makes a line.
    const qsizetype cr = text.indexOf(QLatin1Char('\r'), start);
    if (cr < 0) {
      const QString last = text.mid(start);
      if (!last.trimmed().isEmpty()) lines.append(head + FormatSerialText(last, SerialTextMode::SpelledCodes, upperCase));
      break;
    }
    lines.append(head + FormatSerialText(text.mid(start, cr - start + 1), SerialTextMode::SpelledCodes, upperCase));
    start = cr + 1;
  }
  return lines;
}

QString DefaultPortSettingsText(int port) {
  return QStringLiteral("COM%1:9600,N,8,1").arg(port) + QLatin1String(kControlCodesSuffix);
}

namespace {

float NumberOf(const QString& text) {
  QString copy = text;
  return core::ParseNumber(copy);
}

}  // namespace

PortPageChoice ReadPortSettingsText(const QString& text) {
  PortPageChoice choice;
  PortPageState& s = choice.State;
  s.PortName = text.left(4);
  // The name was cut to four characters, so the port is one character: "COM3:9600" gives "3".
  choice.Port = static_cast<int16_t>(std::lround(NumberOf(s.PortName.mid(3))));
  s.ControlCodes = text.indexOf(QStringLiteral("RS,CD,CS0,DS0")) > 0;
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  // A colon at position 0 has no character before it, and PortButton then stays 0; a character
  // that is no digit gives -1.
  if (colon > 0) choice.PortButton = text.at(colon - 1).digitValue();
  const QString rest = colon < 0 ? QString() : text.mid(colon + 1);
  const QStringList fields = rest.split(QLatin1Char(','));
  s.BaudText = fields.value(0);
  const float baud = NumberOf(s.BaudText);
  for (std::size_t i = 0; i < kBaudRates.size(); ++i) {
    // The exact comparison works because these whole rates fit a float without rounding.
    if (baud == static_cast<float>(kBaudRates[i])) choice.BaudButton = static_cast<int>(i);
  }
  s.ParityText = fields.value(1);
  for (std::size_t i = 0; i < kParityLetters.size(); ++i) {
    if (s.ParityText == QLatin1Char(kParityLetters[i])) choice.ParityButton = static_cast<int>(i);
  }
  s.DataBits = static_cast<int16_t>(std::lround(NumberOf(fields.value(2))));
  if (s.DataBits == 7) choice.DataBitsButton = 0;
  if (s.DataBits == 8) choice.DataBitsButton = 1;
  // The stop bits with the suffix after them: the first character's value.
  const QString stop = fields.size() > 3 ? fields.mid(3).join(QLatin1Char(',')) : QString();
  // "1,RS,CD,CS0,DS0" gives 1. A first character that is no digit has the value -1, raised to 0
  // here, which selects no button.
  s.StopBits = static_cast<int16_t>(stop.isEmpty() ? 0 : std::max(0, stop.at(0).digitValue()));
  if (s.StopBits == 1) choice.StopBitsButton = 0;
  if (s.StopBits == 2) choice.StopBitsButton = 1;
  return choice;
}

QString BuildPortSettingsText(const PortPageState& state) {
  QString text = state.PortName + QLatin1Char(':') + state.BaudText + QLatin1Char(',') + state.ParityText +
                 QLatin1Char(',') + QString::number(state.DataBits) + QLatin1Char(',') +
                 QString::number(state.StopBits);
  if (state.ControlCodes) text += QLatin1String(kControlCodesSuffix);
  return text;
}

}  // namespace telescope
