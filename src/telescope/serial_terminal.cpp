/*
 * Handles the typed side of the serial link: keys for the send box and the delay box pass an event
 * filter before the boxes see them, and typed text goes out through the shared SerialPorts link.
 * The reply delay lives in three places that have to change together: toolbox::ReplyDelay, the
 * interval of Timer1 and the text of the delay box. A picker window can add characters to the send
 * box by their code.
 */
#include "telescope/serial_terminal.h"

#include "core/colour_tables.h"
#include "core/number_text.h"
#include "mapwin/map_tools.h"
#include "mapwin/window_places.h"
#include "platform/prompts.h"
#include "telescope/control_codes.h"
#include "telescope/serial_ports.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/toolbox_tables.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace telescope {
namespace {

constexpr const char* kTerminalObjectName = "SerialTerminal";
constexpr int kTerminalOutBox = 0;
constexpr int kTerminalInBox = 1;
constexpr int kDelayBox = 2;
constexpr int kTerminalSendBox = 3;
constexpr int kClearButton = 0;
constexpr int kSendButton = 1;
constexpr int kMonitorPage = 2;
constexpr float kStartDelay = 0.1f;
constexpr float kLongestDelay = 99999.0f;
// The picker's colours: ScreenColours entries 9 (buttons) and 8 (frame).
constexpr int kButtonColourEntry = 9;
constexpr int kFrameColourEntry = 8;

const QString kRangeTitle = QStringLiteral("Value out of range");

// The collector's interval for a delay, to the nearest millisecond.
int IntervalMs(float seconds) { return static_cast<int>(std::lround(static_cast<double>(seconds) * 1000.0)); }

bool EnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

QString ReplyDelayText(float seconds) { return core::GeneralNumberText(seconds); }

SerialTerminal& SerialTerminal::Of(toolbox::TelescopePage& box) {
  if (auto* terminal =
          box.Window.findChild<SerialTerminal*>(QLatin1String(kTerminalObjectName), Qt::FindDirectChildrenOnly)) {
    return *terminal;
  }
  return *new SerialTerminal(box);
}

SerialTerminal::SerialTerminal(toolbox::TelescopePage& box)
    : QObject(&box.Window), box_(box), link_(SerialPorts::Of(box)) {
  setObjectName(QLatin1String(kTerminalObjectName));
  for (int i = 0; i < static_cast<int>(box.Command10.size()); ++i) {
    connect(box.Command10[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { TerminalCommand(i); });
  }
  box.Text7[kTerminalSendBox]->installEventFilter(this);
  box.Text7[kDelayBox]->installEventFilter(this);
}

SerialTerminal::~SerialTerminal() {
  // The picker is made for the toolbox window, not for this object, so it has to be deleted here
  // by hand.
  if (picker_) delete picker_.data();
}

// The start value of 0.1 s becomes 100 ms. The collector is left stopped until the next send
// starts it.
void SerialTerminal::ResetReplyDelay() {
  toolbox::ReplyDelay = kStartDelay;
  box_.Timer1->stop();
  box_.Timer1->setInterval(IntervalMs(toolbox::ReplyDelay));
  box_.Text7[kDelayBox]->setText(ReplyDelayText(toolbox::ReplyDelay));
}

// The upper limit is tested first, so IntervalMs gets no number too large for an int: 99999 s is
// 99999000 ms. Rounding decides the lower end: 0.0004 s gives 0 ms and is refused, 0.0005 s gives
// 1 ms and passes. After a refusal the entry stays in the box and the old delay in force.
bool SerialTerminal::ApplyReplyDelay() {
  const float value = core::ParseNumber(box_.Text7[kDelayBox]->text());
  if (value > kLongestDelay) {
    platform::prompts().Message(QStringLiteral("This value exceeds the instrumental capabilities"), kRangeTitle,
                                platform::Buttons::Ok);
    return false;
  }
  // A collector with no interval would run without pause.
  if (!(value > 0) || IntervalMs(value) <= 0) {
    platform::prompts().Message(QStringLiteral("The delay must be above 0 seconds"), kRangeTitle,
                                platform::Buttons::Ok);
    return false;
  }
  toolbox::ReplyDelay = value;
  box_.Text7[kDelayBox]->setText(ReplyDelayText(value));
  // A running collector keeps running on the new interval.
  box_.Timer1->setInterval(IntervalMs(value));
  return true;
}

void SerialTerminal::TerminalCommand(int index) {
  QLineEdit* sendBox = box_.Text7[kTerminalSendBox];
  if (index == kSendButton) {
    link_.SerialSend(SendOrigin::Terminal);
  } else if (index == kClearButton) {
    // This empties the display alone: pending input and the telescope reply are held by the link,
    // so an awaited answer is not lost.
    box_.Text7Lines[kTerminalOutBox]->clear();
    box_.Text7Lines[kTerminalInBox]->clear();
    box_.List1->clear();
    if (sendBox->isEnabled()) sendBox->setFocus();
  }
}

void SerialTerminal::OpenCodes() {
  if (picker_) {
    picker_->raise();
    return;
  }
  QLineEdit* sendBox = box_.Text7[kTerminalSendBox];
  sendBox->setEnabled(false);
  auto* picker =
      new Codes(&box_.Window, core::ScreenColours[kButtonColourEntry], core::ScreenColours[kFrameColourEntry]);
  picker_ = picker;
  // The picked character goes to the end of the text, not to the cursor.
  connect(picker, &Codes::CodePicked, this, [sendBox](int code) {
    sendBox->setText(sendBox->text() + QChar(static_cast<char16_t>(code)));
  });
  // Closed in any way (a pick, its close box, Esc): the send box is usable.
  connect(picker, &QDialog::finished, sendBox, [sendBox] { sendBox->setEnabled(true); });
  if (const mapwin::MapToolHost* host = mapwin::CurrentMapToolHost()) {
    // Centred on the map: with the map's left edge at 100, its width 1000 and a picker 300 wide,
    // the left side is 100 + 350 = 450.
    const QRect map = host->OuterFrame();
    mapwin::PlaceWindowOnScreen(*picker, QPoint(map.left() + (map.width() - picker->width()) / 2,
                                                map.top() + (map.height() - picker->height()) / 2));
  }
  picker->show();
}

// True keeps the key from the box, false lets the box handle it as usual. eventFilter calls this
// for key presses alone, which makes the cast valid.
bool SerialTerminal::SendBoxKey(QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Control) OpenCodes();
  // The terminal comes forward with the send box ready for the next key.
  QLineEdit* sendBox = box_.Text7[kTerminalSendBox];
  box_.Window.activateWindow();
  toolbox::SelectToolboxTab(toolbox::kLx200Tab);
  box_.SSTab6->setCurrentIndex(kMonitorPage);
  sendBox->setEnabled(true);
  sendBox->setFocus();
  if (EnterKey(key->key())) {
    link_.SerialSend(SendOrigin::Terminal);
    return true;
  }
  // With the upper-case box ticked, "a" goes in as "A" and the key is swallowed; "A", "5" and
  // control characters pass on to the box unchanged.
  const QString typed = key->text();
  if (box_.SendUcase->isChecked() && typed.size() == 1 && typed.at(0) >= QLatin1Char(' ') &&
      typed.toUpper() != typed) {
    sendBox->insert(typed.toUpper());
    return true;
  }
  return false;
}

bool SerialTerminal::DelayBoxKey(QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  if (EnterKey(key->key())) {
    ApplyReplyDelay();
    return true;
  }
  // Printable characters other than digits and the point are dropped;
  // control keys (backspace, arrows) pass.
  const QString typed = key->text();
  if (typed.isEmpty() || typed.at(0) < QLatin1Char(' ') || typed.at(0) == QChar(0x7F)) return false;
  // A second point is let through, and pasted text does not come as single keys, so checking the
  // number is left to ApplyReplyDelay.
  for (const QChar c : typed) {
    if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('.')) return true;
  }
  return false;
}

bool SerialTerminal::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (watched == box_.Text7[kTerminalSendBox]) return SendBoxKey(event);
    if (watched == box_.Text7[kDelayBox]) return DelayBoxKey(event);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace telescope
