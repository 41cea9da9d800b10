// The toolbox window's side of the sky controls: its sky picture Picture1
// and its intro-panel outline.
#pragma once

#include "skyview/sky_controls.h"

namespace skyview {

// The toolbox's Picture1 and its size; no surface while there is no toolbox.
SkyPicture DefaultToolboxSkyPicture();

// Hides the outline of the toolbox's intro panel (Shape1), when there is a
// toolbox.
void HideToolboxIntroOutline();

}  // namespace skyview
