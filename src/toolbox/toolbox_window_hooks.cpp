// The toolbox's answers to the map window: the alert colour of the centre RA
// box, the intro panel, and whether the toolbox takes input.
#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/colour_tables.h"
#include "platform/widget_colours.h"
#include "toolbox/map_fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace toolbox {

void SetCentreBoxAlert(ObjInfo& box, bool alert) {
  QLineEdit* centre = box.Text2[kCentreRaBoxIndex];
  if (alert) {
    platform::SetForeColour(centre, core::RgbColour(255, 0, 0));
    return;
  }
  QPalette palette = centre->palette();
  palette.setColor(QPalette::Text, box.Text2[kNameBoxIndex]->palette().color(QPalette::Text));
  centre->setPalette(palette);
}

void RegisterToolboxWindowHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.SetCentreBoxAlert = [](bool alert) {
    if (ObjInfo* box = ObjInfo::Existing()) SetCentreBoxAlert(*box, alert);
  };
  hooks.HideToolboxSplash = [] {
    ObjInfo* box = ObjInfo::Existing();
    if (box != nullptr && !box->Image1->isHidden()) box->HideToolboxSplash();
  };
  // The toolbox's own state: a window over the map keeps it when the map
  // window is disabled (isEnabledTo stops at the window).
  hooks.ToolboxEnabled = [] {
    const ObjInfo* box = ObjInfo::Existing();
    return box == nullptr || box->isEnabledTo(nullptr);
  };
}

}  // namespace toolbox
