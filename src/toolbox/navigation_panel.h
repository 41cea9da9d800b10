// The toolbox window's navigation controls beyond its composition: the
// boxes, tabs and bars of the map fields, zoom tabs, zoom bar and jump list,
// the docked viewer's picture, and their connection to the handlers of
// map_fields.h and zoom_controls.h.
#pragma once

namespace toolbox {

class ObjInfo;

// Adds the controls (before the window mirrors its controls into the store).
void AddNavigationControls(ObjInfo& box);
// Connects them to their handlers (after the store mirroring is set up).
void ConnectNavigationPanel(ObjInfo& box);

}  // namespace toolbox
