// The toolbox's answers to the map window: the alert colour of the centre RA
// box, the intro panel, the shape a main drawing places, and whether the
// toolbox takes input; and the registration of every hook the toolbox
// provides.
#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/colour_tables.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/map_fields.h"
#include "toolbox/map_switches.h"
#include "toolbox/map_time.h"
#include "toolbox/picture_commands.h"
#include "toolbox/quick_finder_chart.h"
#include "toolbox/record_editor.h"
#include "toolbox/search_buttons.h"
#include "toolbox/time_colour_commands.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_access.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace toolbox {

void SetCentreBoxAlert(ObjInfo& box, bool alert) {
  QLineEdit* centre = Controls(box).Text2[kCentreRaBoxIndex];
  if (alert) {
    platform::SetForeColour(centre, core::RgbColour(255, 0, 0));
    return;
  }
  QPalette palette = centre->palette();
  palette.setColor(QPalette::Text, Controls(box).Text2[kNameBoxIndex]->palette().color(QPalette::Text));
  centre->setPalette(palette);
}

void PlaceToolboxShape(ObjInfo& box, const QRectF& frame) {
  QFrame* shape = Controls(box).Shape1;
  // The shape leaves the intro panel's layout for a place of its own on the
  // window, keeping whether it shows.
  if (shape->parentWidget() != &box) {
    const bool shown = !shape->isHidden();
    shape->setParent(&box);
    shape->setVisible(shown);
  }
  auto pixels = [](double twips) { return static_cast<int>(std::lround(platform::TwipsToPixels(twips))); };
  shape->setGeometry(pixels(frame.left()), pixels(frame.top()), std::max(1, pixels(frame.width())),
                     std::max(1, pixels(frame.height())));
  shape->update();
}

void RegisterToolboxWindowHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.ToolboxWindow.SetCentreBoxAlert = [](bool alert) {
    if (ObjInfo* box = ObjInfo::Existing()) SetCentreBoxAlert(*box, alert);
  };
  hooks.ToolboxWindow.PlaceToolboxShape = [](const QRectF& frame) {
    if (ObjInfo* box = ObjInfo::Existing()) PlaceToolboxShape(*box, frame);
  };
  hooks.ToolboxWindow.HideToolboxSplash = [] {
    ObjInfo* box = ObjInfo::Existing();
    if (box != nullptr && !Controls(*box).Image1->isHidden()) box->HideToolboxSplash();
  };
  // The toolbox's own state: a window over the map keeps it when the map
  // window is disabled (isEnabledTo stops at the window).
  hooks.ToolboxWindow.ToolboxEnabled = [] {
    const ObjInfo* box = ObjInfo::Existing();
    return box == nullptr || box->isEnabledTo(nullptr);
  };
}

void RegisterToolboxHooks() {
  core::Hooks().ToolboxWindow.FocusSiteBox = [](int box) {
    if (ObjInfo* toolbox = ObjInfo::Existing()) toolbox->FocusSiteBox(box);
  };
  core::Hooks().ToolboxWindow.ToolboxCommand = [](core::ToolboxCommandId command) { ToolboxCommand(command); };
  core::Hooks().ToolboxWindow.BackgroundPictureCommand = BackgroundPictureCommand;
  core::Hooks().ToolboxWindow.DatabaseCommand = DatabaseCommand;
  core::Hooks().ToolboxWindow.TimeColourFileCommand = TimeColourFileCommand;
  core::Hooks().ToolboxWindow.ToolbarCommand = [](core::ToolbarButton button) { ToolbarCommand(button); };
  core::Hooks().ToolboxWindow.ToolButtonCommand = [](core::ToolButton button) { ToolButtonCommand(button); };
  core::Hooks().ToolboxWindow.ViewerModeClick = [](core::ViewerMode mode) {
    ViewerModeOptionClick(mode);
    if (ObjInfo* toolbox = ObjInfo::Existing()) toolbox->ShowSwitchStates();
  };
  core::Hooks().ToolboxWindow.ToolboxDeploy = [] {
    if (ObjInfo* toolbox = ObjInfo::Existing()) toolbox->toolbox_deploy();
  };
  core::Hooks().ToolboxWindow.ShowToolbox = [] { ShowToolboxNow(); };
  core::Hooks().ToolboxWindow.HideToolbox = [] { HideToolbox(); };
  core::Hooks().ToolboxWindow.FocusToolboxControl = [](const QString& control) {
    ObjInfo* toolbox = ObjInfo::Existing();
    if (toolbox == nullptr) return;
    if (auto* widget = toolbox->findChild<QWidget*>(control)) toolbox->FocusControl(widget);
  };
  RegisterMapFieldHooks();
  RegisterQuickFinderHooks();
  RegisterToolboxWindowHooks();
  RegisterMapTimeHooks();
}

}  // namespace toolbox
