// The toolbox's tool buttons Command6(0..14): the cross search's "Proceed"
// and "(Clear)", the steps through the objects around the last pick, and the
// picture buttons of the "View" page (orientation reset, right-click mode,
// the map and camera-frame rotation tools, the flips, the telescope hand
// pad, printing and the time set to now).
//
// The handler reads and writes the toolbox's controls through
// core::ToolboxControls(), steps through the candidates with the map's key
// command and reaches the map window through the map tools' host.
#pragma once

#include "core/commands.h"

#include <QString>

#include <cstdint>

namespace toolbox {

// The buttons Command6(0..14), named by core::ToolButton.
inline constexpr int kToolButtonCount = 15;

// The map window's captions while a rotation tool is on and when it ends.
inline const QString kMapRotationCaption = QStringLiteral("MAP - Drag the mouse to rotate (release it to apply)");
inline const QString kFrameRotationCaption =
    QStringLiteral("CCD FRAME - Drag the mouse to rotate the frame (release it to apply)");
inline const QString kEndOfRotationCaption = QStringLiteral("(End of rotation)");

// The command of a tool button; then the focus goes back to the key-capture
// picture.
void ToolButtonCommand(core::ToolButton button);
// The click handler of Command6(index); indexes above 14 only give the
// focus back to the key-capture picture.
void ToolButtonCommand(int16_t index);

// The cross-search boxes Text4(0..18) emptied ("(Clear)").
void ClearSearchBoxes();

}  // namespace toolbox
