// What follows a go-to by name, from the toolbox's name box, its history
// list or the Quick Finder: the object the go-to named becomes the active
// object, with the viewer docked or not.
#pragma once

namespace toolbox {

// After a go-to by name: the object the go-to named made active (the
// viewer, docked or not, follows it), "Pic" selected when the viewer is on,
// the header line on the object, and a docked viewer's page in front.
void ShowNamedObject();

}  // namespace toolbox
