#include "toolbox/command_buttons.h"

#include "toolbox/obj_info.h"
#include "toolbox/toolbox_widgets.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace toolbox {

namespace {

struct FrameButton {
  int Index;
  const char* Caption;
  int Frame;  // Frame1(Frame)
};

constexpr int kPrintFrame = 5;
constexpr int kSetupFrame = 7;

constexpr std::array<FrameButton, 3> kFrameButtons = {{
    {14, "Maximize", kPrintFrame},
    {15, "Files", kSetupFrame},
    {20, "About", kSetupFrame},
}};

QLayout* FrameLayout(QGroupBox* frame) {
  return frame->layout() != nullptr ? frame->layout() : new QVBoxLayout(frame);
}

}  // namespace

void AddCommandButtons(ObjInfo& box) {
  for (const FrameButton& b : kFrameButtons) {
    const auto index = static_cast<std::size_t>(b.Index);
    if (box.Command2.size() <= index) box.Command2.resize(index + 1, nullptr);
    if (box.Command2[index] != nullptr) continue;
    auto* button = Named(new QPushButton(QString::fromUtf8(b.Caption)), QStringLiteral("Command2"), b.Index);
    FrameLayout(box.Frame1[static_cast<std::size_t>(b.Frame)])->addWidget(button);
    box.Command2[index] = button;
  }
  for (std::size_t i = 0; i < box.Command2.size(); ++i) {
    if (QPushButton* button = box.Command2[i]) {
      QObject::connect(button, &QPushButton::clicked, &box,
                       [&box, i] { box.RunToolboxCommand(static_cast<core::ToolboxCommandId>(i)); });
    }
  }
}

}  // namespace toolbox
