/*
 * Reads both tab positions from the control store on construction and restores them on
 * destruction, writing only a position that differs so that an unmoved page is not set again.
 */
#include "toolbox/page_keeper.h"

#include "core/control_names.h"
#include "core/toolbox_controls.h"

namespace toolbox {

KeepToolboxPage::KeepToolboxPage()
    : mainTab_(core::ToolboxControls().Value(core::kMainTabs)),
      innerTab_(core::ToolboxControls().Value(core::kMainInnerTabs)) {}

KeepToolboxPage::~KeepToolboxPage() {
  core::ToolboxControlStore& c = core::ToolboxControls();
  if (c.Value(core::kMainInnerTabs) != innerTab_) c.SetValue(core::kMainInnerTabs, innerTab_);
  if (c.Value(core::kMainTabs) != mainTab_) c.SetValue(core::kMainTabs, mainTab_);
}

}  // namespace toolbox
