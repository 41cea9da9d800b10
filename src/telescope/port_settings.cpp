/*
 * Keeps the serial line settings in step between the option buttons, a working text in
 * core::PortSettings[0] and the device mapping file. A button's toggle runs a click handler that
 * writes one field of state_; applying turns state_ into a settings text, stores it as the working
 * text and under the active port, then saves the device chosen for that port. Loading runs the
 * other way, from text to buttons and state_. Applying builds on state_, so a load has to come
 * first, as the load hook and the port probe both do.
 */
#include "telescope/port_settings.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "platform/serial_link.h"
#include "telescope/serial_ports.h"
#include "telescope/serial_terminal.h"
#include "telescope/telescope_commands.h"
#include "toolbox/toolbox_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace telescope {
namespace {

// The name is the key by which Of finds the page again, so the constructor must set the same one.
// Otherwise each call would build another page and connect the buttons once more.
constexpr const char* kPageObjectName = "PortSettingsPage";

// The option arrays of the page.
enum OptionArray { kPortButtons, kBaudButtons, kParityButtons, kDataBitsButtons, kStopBitsButtons };

std::vector<QRadioButton*>& Buttons(toolbox::TelescopePage& box, int array) {
  switch (array) {
    case kPortButtons: return box.PuertoCom;
    case kBaudButtons: return box.BaudiosN;
    case kParityButtons: return box.ParidadClass;
    case kDataBitsButtons: return box.Bits;
    default: return box.Stopbit;
  }
}

// Null stands for an index outside the array as well as for an empty entry, so callers need one
// test. In the port array the index is the port number itself.
QRadioButton* Button(toolbox::TelescopePage& box, int array, int index) {
  std::vector<QRadioButton*>& buttons = Buttons(box, array);
  return index >= 0 && static_cast<std::size_t>(index) < buttons.size() ? buttons[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

}  // namespace

PortSettingsPage& PortSettingsPage::Of(toolbox::TelescopePage& box) {
  if (auto* page =
          box.Window.findChild<PortSettingsPage*>(QLatin1String(kPageObjectName), Qt::FindDirectChildrenOnly)) {
    return *page;
  }
  // The box's window becomes the QObject parent and deletes the page, so the bare new needs no
  // matching delete.
  return *new PortSettingsPage(box);
}

PortSettingsPage::PortSettingsPage(toolbox::TelescopePage& box) : QObject(&box.Window), box_(box) {
  setObjectName(QLatin1String(kPageObjectName));
  SerialPorts::Of(box);
  for (int array = kPortButtons; array <= kStopBitsButtons; ++array) {
    const std::vector<QRadioButton*>& buttons = Buttons(box, array);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i] == nullptr) continue;
      const int index = static_cast<int>(i);
      connect(buttons[i], &QRadioButton::toggled, this, [this, array, index](bool on) {
        // Changing the selection toggles two buttons, one off and one on; the one going off must
        // not write its value into state_.
        if (on) RunClickHandler(array, index);
      });
    }
  }
  connect(box.Aceptar, &QPushButton::clicked, this, [this] { ApplyPortSettings(); });
  connect(box.Cancelar, &QPushButton::clicked, this, [this] { ResetPorts(); });
}

void PortSettingsPage::ChoosePort(int index) {
  // ApplyPortSettings later takes the port number from the fourth character of this name.
  if (QRadioButton* button = Button(box_, kPortButtons, index)) state_.PortName = button->text().toUpper();
  ShowSlotDevice(index);
}

QString PortSettingsPage::SlotDevice(int port) const {
  if (port < 1 || port > platform::kSerialSlotCount) return {};
  // The file is read on each call, so a mapping saved a moment ago is already seen. Slots count
  // from 0 and ports from 1: port 1 is entry 0.
  return platform::LoadSerialSlots(platform::SerialSlotFile(core::CurrentChartState.RootFolder))
      [static_cast<std::size_t>(port - 1)];
}

QComboBox* PortSettingsPage::DeviceBox() const {
  return box_.Window.findChild<QComboBox*>(QString::fromLatin1(toolbox::kSerialDeviceBoxName));
}

void PortSettingsPage::ShowSlotDevice(int port) {
  QComboBox* devices = DeviceBox();
  if (devices == nullptr) return;
  const QString mapped = SlotDevice(port);
  QStringList choices = platform::SerialDeviceChoices();
  // A mapped device that is unplugged now is still listed, so showing the page does not hide the
  // mapping.
  if (!mapped.isEmpty() && !choices.contains(mapped)) choices.prepend(mapped);
  devices->clear();
  devices->addItems(choices);
  // Filling an empty combo box selects its first item. Without this line an unmapped port would
  // show that device, and the next "Apply" would save it as if chosen.
  devices->setEditText(mapped);
}

bool PortSettingsPage::SaveSlotDevice(int port) {
  QComboBox* devices = DeviceBox();
  if (devices == nullptr) return true;
  const QString chosen = devices->currentText().trimmed();
  // An empty box means no choice and leaves the mapping as it is; this counts as success, since
  // nothing had to be written.
  if (chosen.isEmpty() || chosen == SlotDevice(port)) return true;
  // The active port moves to another device: the link lets the open one go
  // first, as when another port becomes active.
  SerialPorts& link = SerialPorts::Of(box_);
  if (port == core::ActivePort && link.PortOpen(port)) link.LoseActivePort(PortLoss::PortChanged);
  const QString file = platform::SerialSlotFile(core::CurrentChartState.RootFolder);
  if (!platform::SaveSerialSlot(file, port, chosen)) {
    platform::prompts().Message(platform::CouldNotWriteMessage(file), QStringLiteral("Serial port setup"),
                                platform::Buttons::Ok);
    return false;
  }
  ShowSlotDevice(port);
  // The port is usable as far as its new device is there, as the load's
  // probe judges it.
  box_.PuertoCom[port]->setEnabled(QFileInfo::exists(chosen));
  return true;
}

void PortSettingsPage::ChooseBaud(int index) {
  if (QRadioButton* button = Button(box_, kBaudButtons, index)) state_.BaudText = button->text();
}

void PortSettingsPage::ChooseParity(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < kParityLetters.size()) {
    state_.ParityText = QString(QLatin1Char(kParityLetters[static_cast<std::size_t>(index)]));
  }
}

void PortSettingsPage::ChooseDataBits(int index) {
  // Index 0 gives 7 data bits and index 1 gives 8; another index leaves the field unchanged.
  if (index == 0 || index == 1) state_.DataBits = static_cast<int16_t>(7 + index);
}

void PortSettingsPage::ChooseStopBits(int index) {
  if (index == 0 || index == 1) state_.StopBits = static_cast<int16_t>(1 + index);
}

void PortSettingsPage::Select(int array, int index) {
  QRadioButton* button = Button(box_, array, index);
  if (button == nullptr) return;
  button->setChecked(true);
  // Selecting from code runs the click handler, also when the button was
  // selected already and Qt reports no toggle.
  RunClickHandler(array, index);
}

void PortSettingsPage::RunClickHandler(int array, int index) {
  switch (array) {
    case kPortButtons: ChoosePort(index); break;
    case kBaudButtons: ChooseBaud(index); break;
    case kParityButtons: ChooseParity(index); break;
    case kDataBitsButtons: ChooseDataBits(index); break;
    default: ChooseStopBits(index); break;
  }
}

void PortSettingsPage::LoadPortSettings() {
  // The selected port decides which default replaces the working text; with none of ports 1 to 4
  // selected, the text already there is read instead.
  for (int port = 1; port <= 4; ++port) {
    if (box_.PuertoCom[port]->isChecked()) {
      core::PortSettings[0] = DefaultPortSettingsText(port);
      break;
    }
  }
  const QString text = core::PortSettings[0];
  box_.Text6->setText(text);
  const PortPageChoice choice = ReadPortSettingsText(text);
  if (choice.Port >= 1 && choice.Port <= 4) core::ActivePort = choice.Port;
  box_.TestingCodes->setChecked(choice.State.ControlCodes);
  // These calls write into state_ through the handlers, so the assignment of the whole state has
  // to stay after them.
  Select(kPortButtons, choice.PortButton);
  Select(kBaudButtons, choice.BaudButton);
  Select(kParityButtons, choice.ParityButton);
  Select(kDataBitsButtons, choice.DataBitsButton);
  Select(kStopBitsButtons, choice.StopBitsButton);
  // The fields as written, also where no button matched.
  state_ = choice.State;
}

void PortSettingsPage::ApplyPortSettings() {
  // "COM2" gives 2; a name of three characters or fewer, or one without a digit in that place,
  // gives -1.
  const int port = state_.PortName.size() > 3 ? state_.PortName.at(3).digitValue() : -1;
  SerialPorts& link = SerialPorts::Of(box_);
  // This must come before ActivePort changes below, while it still names the port that is open.
  if (port != core::ActivePort && link.PortOpen(core::ActivePort)) link.LoseActivePort(PortLoss::PortChanged);
  PortPageState built = state_;
  // The check box has no click handler here, so its value is read at this point, into a copy that
  // leaves state_ alone.
  built.ControlCodes = box_.TestingCodes->isChecked();
  const QString text = BuildPortSettingsText(built);
  core::PortSettings[0] = text;
  if (port >= 1 && port <= 4) core::ActivePort = static_cast<int16_t>(port);
  box_.Text6->setText(text);
  core::PortSettings[static_cast<std::size_t>(core::ActivePort)] = text;
  // ActivePort is already set, so SaveSlotDevice recognises this port as the active one and lets
  // it go if its device changes.
  if (port >= 1 && port <= platform::kSerialSlotCount) SaveSlotDevice(port);
}

void PortSettingsPage::ResetPorts() {
  SerialPorts& link = SerialPorts::Of(box_);
  if (link.PortOpen(core::ActivePort)) link.LoseActivePort(PortLoss::Reset);
  for (int port = 1; port <= 4; ++port) {
    // Selecting comes first because LoadPortSettings takes the port from the checked button. The
    // load also refreshes the device box from the mapping, so the apply that follows finds no new
    // device to save.
    Select(kPortButtons, port);
    LoadPortSettings();
    ApplyPortSettings();
    if (link.OpenSerialPort(port) == -1) link.ClosePort(port);
  }
  // The probe leaves the last port it applied active. If that is 4 and its button is disabled
  // while 2 and 3 are enabled, port 2 is taken; with none enabled the active port stays.
  if (!box_.PuertoCom[core::ActivePort]->isEnabled()) {
    for (int port = 1; port <= 4; ++port) {
      if (box_.PuertoCom[port]->isEnabled()) {
        core::ActivePort = static_cast<int16_t>(port);
        Select(kPortButtons, port);
        break;
      }
    }
  }
  LoadPortSettings();
}

void RegisterTelescopeHooks() {
  core::Hooks().Telescope.LoadAndApplyPortSettings = [] {
    // The tab is looked up at each call instead of being captured, and the hook does nothing while
    // there is none.
    if (toolbox::TelescopePage* box = toolbox::TelescopeTab()) {
      PortSettingsPage& page = PortSettingsPage::Of(*box);
      page.LoadPortSettings();
      page.ApplyPortSettings();
      // The telescope's buttons and the terminal are wired as the toolbox
      // loads.
      TelescopeCommands::Of(*box);
      SerialTerminal::Of(*box);
    }
  };
  core::Hooks().Telescope.ResetTelescopeTarget = [] {
    if (toolbox::TelescopePage* box = toolbox::TelescopeTab()) {
      box->Check6->setChecked(false);
      TelescopeCommands::Of(*box).ToggleTelescopeTarget();
    }
  };
  core::Hooks().Telescope.ResetReplyDelay = [] {
    if (toolbox::TelescopePage* box = toolbox::TelescopeTab()) SerialTerminal::Of(*box).ResetReplyDelay();
  };
  RegisterTelescopeCommandHooks();
}

}  // namespace telescope
