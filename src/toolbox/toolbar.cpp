/*
 * Builds the toolbox's push buttons from a table and routes their clicks to ToolbarCommand. A
 * row's position in kButtons is also the slot in Command5, the value of core::ToolbarButton and
 * the number handed to the command, so one number ties look, widget and action together.
 * AddToolbar has to run first, because the lookups by place or by tab read the slots it fills. A
 * single ToolbarFilter receives the clicks, watches the mouse on two zoom buttons, passes the
 * pictures' keys to the map and refreshes the enabled states when the window is shown.
 */
#include "toolbox/toolbar.h"

#include "core/toolbox_controls.h"
#include "mapwin/map_keys.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include <array>

namespace toolbox {

namespace {

using Place = ToolbarPlace;

struct ButtonSpec {
  Place Where;
  const char* Tip;    // the form's tool tip (UTF-8)
  const char* Text;   // caption, or the glyph its picture shows when Caption is false
  bool Caption;
};

// Row order is fixed by core::ToolbarButton, because AddToolbar casts the row number to it;
// inserting or swapping rows gives buttons another command's caption and tip. The eight HideTab
// rows form one run, 16 to 23, which HideButtonOn relies on when it adds a tab number to the
// first. A row left out would still compile: the array would end in a zeroed entry with null
// texts.
constexpr std::array<ButtonSpec, kToolbarButtonCount> kButtons = {{
    {Place::Main, "Click to add the current object to the observation list (or program)", "+", false},
    {Place::Main, "Swap magnification between zoom#1 and zoom#2 (Main/Config tab)", "\u21C4", false},
    {Place::AddsImage, "Move the map to the left", "\u25C0", false},
    {Place::AddsImage, "Move the map upwards", "\u25B2", false},
    {Place::Main, "Change zoom in standard steps (also F1-F10, or drag the mouse)", "Z", false},
    {Place::AddsImage, "Increase rotation 0.25\u00BA (CW) (also Alt+drag mouse)", "\u21BB", false},
    {Place::AddsImage, "Decrease rotation 0.25\u00BA (CCW) (also Alt+drag mouse)", "\u21BA", false},
    {Place::AddsImage, "Move the map center to the right", "\u25B6", false},
    {Place::Main, "Zoom in  (also drag the mouse downwards, or press F1-F10)", "\u2295", false},
    {Place::Main, "Zoom out (also drag the mouse upwards, or press F1-F10)", "\u2296", false},
    {Place::Main, "RTF quick reference and auxiliary info (see REF for main library)", "\u00B6", false},
    {Place::Main, "Access to the library and prebuilt tables", "?", false},
    {Place::Main, "Select another picture for the current object / Load an image file in the viewer", "\u25A3",
     false},
    {Place::AddsImage, "Move the map downwards", "\u25BC", false},
    {Place::Main, "Close the program", "\u2715", false},
    {Place::Main, "Switch maximised/normal views", "\u25A1", false},
    {Place::HideTab, "", "\u21F2", false},
    {Place::HideTab, "", "\u21F2", false},
    {Place::HideTab, "", "\u21F2", false},
    {Place::HideTab, "", "\u21F2", false},
    {Place::HideTab, "", "\u21F2", false},
    {Place::HideTab, "", "\u21F2", false},
    {Place::HideTab, "", "\u21F2", false},
    {Place::HideTab, "", "\u21F2", false},
    {Place::MainView, "Quick notes (color indicates INFO/Notes state: grey=unobserved, green=observed)", "\u270E",
     false},
    {Place::MainView, "Click and drag the icon to the target position, then click again to slew telescope to it",
     "\u271B", false},
    {Place::MainView, "Display the current observing list (edit it from the PLAN tab)", "\u2630", false},
    {Place::MainView, "Show day/month/year plots", "\u223F", false},
    {Place::MainView, "Copy picture/minimap to the clipboard (color); EDIT tab for full map", "\u25EB", false},
    {Place::MainView, "Copy picture/minimap to the clipboard (monochrome); EDIT tab for full map", "\u25E7", false},
    {Place::EditPrint, "Copy the main map to the clipboard (monochrome)", "Mono", true},
    {Place::EditPrint, "Copy the main map to the clipboard (color)", "Color", true},
    {Place::EditPrint, "Select the font for printing/copying/pasting maps", "Font", true},
    {Place::Main, "Plot more/less stars (level:", "\u2605", false},
    {Place::Main, "Show/Hide Navigator", "\u25F0", false},
    {Place::Main, "Increase/decrease star size (level:", "\u25CF", false},
    {Place::Main, "Increase/decrease brightness contrast (level:", "\u25D0", false},
    {Place::Main, "Plot more DSO (for zooms <5\u00BA)", "\u25CE", false},
    {Place::Main, "Show/Hide list of DSO plotted in the map", "\u2263", false},
    {Place::AddsImage, "Increase zoom 0.2%", "+", false},
    {Place::AddsImage, "Decrease zoom 0.2%", "\u2212", false},
    {Place::MainDisplay, "Select the font for printing/copying/pasting maps", "Font", true},
    {Place::QFinder, "Center the selected object in the main map", "\u2299", false},
    {Place::Targets, "Center the selected object in the main map", "\u2299", false},
    {Place::QFinder, "Deploy the output list (below)", "\u21E9", false},
    {Place::AddsBinary, "Center the selected visual binary in the main map", "\u2299", false},
    {Place::AddsBinary, "Display [rho,zeta] ephemerides for the selected binary", "\u03C1", false},
}};

// Buttons after whose mouse release the focus goes to the key-capture picture.
bool FocusAfterRelease(core::ToolbarButton button) {
  // The loop in eventFilter names the same two buttons; a button added here needs adding there
  // too, or its release is not recorded.
  return button == core::ToolbarButton::ZoomSwap || button == core::ToolbarButton::ZoomMenu;
}

// The mouse release over the buttons that leave the focus to the map's keys,
// the keys of the toolbox's pictures, and the window being shown.
class ToolbarFilter : public QObject {
 public:
  explicit ToolbarFilter(ObjInfo& box) : QObject(&box), box_(box) {}

  // The click handler of button i.
  void Clicked(int index) {
    // The command runs first because it may move the focus itself: ZoomSwap ends on the main tabs.
    ToolbarCommand(static_cast<int16_t>(index));
    // Tells a mouse click from a keyboard one. The filter sees the release before the button turns
    // it into clicked, so released_ already holds the index here; a keyboard click sends no mouse
    // release.
    if (released_ == index) {
      released_ = -1;
      Controls(box_).SSTab1->setFocus(Qt::OtherFocusReason);
      // The last call decides: Picture4 is one of the pictures whose keys eventFilter sends to the
      // map.
      Controls(box_).Picture4->setFocus(Qt::OtherFocusReason);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      // A new press forgets a release that did not become a click, as when the mouse was let go
      // outside the button.
      case QEvent::MouseButtonPress: released_ = -1; break;
      case QEvent::MouseButtonRelease:
        for (core::ToolbarButton button : {core::ToolbarButton::ZoomSwap, core::ToolbarButton::ZoomMenu}) {
          const int index = core::IndexOf(button);
          if (watched == Controls(box_).Command5[static_cast<std::size_t>(index)]) released_ = index;
        }
        break;
      case QEvent::KeyPress:
        if (watched == Controls(box_).Picture3 || watched == Controls(box_).Picture4) {
          const auto* key = static_cast<QKeyEvent*>(event);
          // A true result ends the event here, so the picture does not handle the same key; false
          // lets it through.
          return mapwin::MapKeyEvent(*key);
        }
        break;
      case QEvent::Show:
        if (watched == &box_) RefreshToolbar(box_);
        break;
      default: break;
    }
    // False passes the event on, so the buttons still get their presses and the window its show.
    return false;
  }

 private:
  ObjInfo& box_;
  // Index of the watched button last released, or -1 when none is waiting for its click.
  int released_ = -1;
};

}  // namespace

void AddToolbar(ObjInfo& box) {
  auto* filter = new ToolbarFilter(box);

  Controls(box).Command5.assign(kToolbarButtonCount, nullptr);
  for (int i = 0; i < kToolbarButtonCount; ++i) {
    const ButtonSpec& spec = kButtons[static_cast<std::size_t>(i)];
    const auto command = static_cast<core::ToolbarButton>(i);
    auto* button = new QPushButton;
    button->setObjectName(core::ControlName(QStringLiteral("Command5"), i));
    button->setToolTip(QString::fromUtf8(spec.Tip));
    if (spec.Caption) {
      button->setText(QString::fromUtf8(spec.Text));
    } else {
      button->setIcon(GlyphIcon(QString::fromUtf8(spec.Text)));
      MakeToolButton(button);
    }
    Controls(box).Command5[static_cast<std::size_t>(i)] = button;
    // With the filter as context object the connection ends when the filter is deleted, so the
    // lambda does not run with a dead pointer.
    QObject::connect(button, &QPushButton::clicked, filter, [filter, i] { filter->Clicked(i); });
    if (FocusAfterRelease(command)) button->installEventFilter(filter);
  }
  // The docked viewer's picture takes the focus when clicked; both pictures
  // pass their keys to the map.
  Controls(box).Picture3->setFocusPolicy(Qt::ClickFocus);
  Controls(box).Picture3->installEventFilter(filter);
  Controls(box).Picture4->installEventFilter(filter);
  box.installEventFilter(filter);
  RefreshToolbar(box);
}

std::vector<QWidget*> ToolbarButtonsAt(const ObjInfo& box, ToolbarPlace place) {
  std::vector<QWidget*> buttons;
  // Bounded by both sizes: while Command5 is still empty the result is an empty list.
  for (std::size_t i = 0; i < kButtons.size() && i < Controls(box).Command5.size(); ++i) {
    if (kButtons[i].Where == place) buttons.push_back(Controls(box).Command5[i]);
  }
  return buttons;
}

// Needs AddToolbar to have run and a tab from 0 to 7: the run starts at slot 16, so tab 7 gives
// slot 23, the last hide button.
QWidget* HideButtonOn(const ObjInfo& box, int tab) {
  return Controls(box).Command5[static_cast<std::size_t>(core::IndexOf(core::ToolbarButton::HideOnMainTab) + tab)];
}

void RefreshToolbar(ObjInfo& box) {
  for (int i = 0; i < static_cast<int>(Controls(box).Command5.size()); ++i) {
    if (QPushButton* button = Controls(box).Command5[static_cast<std::size_t>(i)]) {
      button->setEnabled(ToolbarTargetReady(static_cast<int16_t>(i)));
    }
  }
}

}  // namespace toolbox
