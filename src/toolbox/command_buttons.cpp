#include "toolbox/command_buttons.h"

#include "toolbox/obj_info.h"
#include "toolbox/toolbox_widgets.h"

#include <QPushButton>

#include <array>

namespace toolbox {

namespace {

struct FrameButton {
  int Index;
  const char* Caption;
};

// The window's layout puts them into their frames.
constexpr std::array<FrameButton, 6> kFrameButtons = {{
    {14, "Maximize"},                 // the print frame Frame1(5)
    {15, "Files"},                    // the setup frame Frame1(7)
    {16, "Set time to Now"},          // the date/time frame Frame1(21)
    {20, "About"},                    // the setup frame
    {41, "Save INI"},                 // the setup frame
    {47, "Edit your local horizon"},  // the setup frame
}};

}  // namespace

void AddCommandButtons(ObjInfo& box) {
  for (const FrameButton& b : kFrameButtons) {
    const auto index = static_cast<std::size_t>(b.Index);
    if (Controls(box).Command2.size() <= index) Controls(box).Command2.resize(index + 1, nullptr);
    if (Controls(box).Command2[index] != nullptr) continue;
    Controls(box).Command2[index] = Named(new QPushButton(QString::fromUtf8(b.Caption)), QStringLiteral("Command2"), b.Index);
  }
  for (std::size_t i = 0; i < Controls(box).Command2.size(); ++i) {
    if (QPushButton* button = Controls(box).Command2[i]) {
      QObject::connect(button, &QPushButton::clicked, &box,
                       [&box, i] { box.RunToolboxCommand(static_cast<core::ToolboxCommandId>(i)); });
    }
  }
}

}  // namespace toolbox
