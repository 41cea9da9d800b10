// What the press-and-movement half of the map's mouse tools (map_tools.cpp)
// and their release half (map_tool_releases.cpp) share: the colour and the
// caption of both, the toolbox controls they read and the helpers over the
// installed host. Not for use outside these two files.
#pragma once

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"

#include <QColor>
#include <QSizeF>
#include <QString>

namespace mapwin {
struct ScaleRect;
enum class MapPointer;
}  // namespace mapwin

namespace mapwin::map_tools_internal {

inline const QColor kGreen(0, 255, 0);
inline const QString kMoveCaption = QStringLiteral("[Move]");

// Toolbox controls.
using core::kBatchTabs;
using core::kBinocularOption;
using core::kCentreDecBox;
using core::kCentreRaBox;
using core::kDateTimeBox;
using core::kDeepSkyOption;
using core::kDockedCheck;
using core::kEditTabs;
using core::kFieldBox;
using core::kFrameAngleBox;
using core::kKeepFrameCheck;
using core::kMainInnerTabs;
using core::kMainTabs;
using core::kNameBox;
using core::kRotationBox;
using core::kTargetDecBox;
using core::kTargetPointCheck;
using core::kTargetRaBox;
using core::kTelescopeTabs;
using core::kViewerCheck;
using core::kViewerFindOption;
using core::kViewerMapOption;
using core::kZenithCheck;

using core::Controls;
using core::ShowToolbox;
bool Selected(const QString& control);
void ToolboxToMainPage();
// The outline editor's page of the toolbox is shown.
bool OutlineEditorPage();

// The host's user scale, pointer and caption (no host: the default scale,
// nothing shown).
ScaleRect HostScale();
void SetPointer(MapPointer pointer);
void SetCaption(const QString& caption);
// The sky position of a chart point.
void SkyOf(float x, float y, float& ra, float& dec);
// The reference field of the drag length and of a zoom-out.
float ReferenceField();

}  // namespace mapwin::map_tools_internal
