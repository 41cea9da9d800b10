// The toolbox's command buttons Command2(index): the tab and report buttons,
// the buttons of the print and setup frames, each running the command
// dispatcher with its index when clicked.
#pragma once

namespace toolbox {

class ObjInfo;

// Makes the frame buttons that the window's composition leaves out
// ("Maximize" of the print frame; "Files" and "About" of the setup frame),
// which the window's layout then places, and connects every Command2 button
// to ObjInfo::RunToolboxCommand.
void AddCommandButtons(ObjInfo& box);

}  // namespace toolbox
