// The toolbox's adjustments of the undocked viewer's picture (the "Viewer
// picture" group of the "Adds" tab): the magnification slider HScroll1
// (20 .. 500 %) with its box Text2(9), and the pan sliders HScroll2(0)
// (left / right) and HScroll2(1) (up / down), -100 .. 100 %, with their boxes
// Text2(10) and Text2(11). Each slider change writes its box and shows the
// viewer again; Enter in a pan box applies the box to its slider.
#pragma once

#include "core/commands.h"

#include <QString>

namespace toolbox {

class ObjInfo;

// Slider ranges and starts, per cent.
inline constexpr int kViewerZoomMin = 20;
inline constexpr int kViewerZoomMax = 500;
inline constexpr int kViewerZoomStart = 100;
inline constexpr int kViewerPanLimit = 100;

// The sliders' control names: "HScroll1", "HScroll2(0)", "HScroll2(1)".
QString ViewerZoomBar();
QString ViewerPanBar(core::PanAxis axis);

// The change handlers: the box takes the value and " %" ("150 %"), then the
// viewer shows the active object again (ShowObjectViewer, Refresh, no
// picture path).
void ViewerMagnificationChanged(int value);
void ViewerPanChanged(core::PanAxis axis, int value);

// Enter in a pan box: its number, brought into -100 .. 100, is written back
// as "-100 %" and moves the slider to it rounded to a whole number (the
// slider's change handler runs when its value changes). Registered as the
// ApplyViewerPan hook.
void ApplyViewerPan(core::PanAxis axis);

// Makes the two pan sliders (the magnification slider exists already).
void AddViewerPanBars(ObjInfo& box);
// Connects the three sliders to their handlers; call after their values are
// mirrored into the control store, so that the handlers read the new value.
void ConnectViewerSliders(ObjInfo& box);

}  // namespace toolbox
