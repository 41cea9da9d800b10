/*
 * Keeps the viewer's zoom and pan sliders, their percent boxes and the shown picture in step. A
 * moved slider writes its value to its box in the control store and then asks for a viewer refresh
 * through a hook. A number entered in a pan box goes the other way, through the slider, whose
 * change handler does the refresh. The pan bars must be made before they are connected.
 */
#include "toolbox/viewer_sliders.h"

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "toolbox/map_fields.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbox_widgets.h"

#include <QScrollBar>

#include <algorithm>

namespace toolbox {

namespace {

QString PercentText(const QString& number) { return number + QStringLiteral(" %"); }

QString PanBox(core::PanAxis axis) {
  return core::ControlName(core::kMapBoxes,
                           axis == core::PanAxis::Horizontal ? kViewerPanXBoxIndex : kViewerPanYBoxIndex);
}

void RefreshViewer() {
  core::CallHook(core::Hooks().Viewer.ShowObjectViewer, core::ViewerOption::Refresh, QString());
}

}  // namespace

QString ViewerZoomBar() { return QStringLiteral("HScroll1"); }

QString ViewerPanBar(core::PanAxis axis) { return core::ControlName(QStringLiteral("HScroll2"), core::IndexOf(axis)); }

void ViewerMagnificationChanged(int value) {
  core::ToolboxControls().SetText(core::ControlName(core::kMapBoxes, kViewerZoomBoxIndex),
                                  PercentText(QString::number(value)));
  RefreshViewer();
}

void ViewerPanChanged(core::PanAxis axis, int value) {
  core::ToolboxControls().SetText(PanBox(axis), PercentText(QString::number(value)));
  RefreshViewer();
}

void ApplyViewerPan(core::PanAxis axis) {
  core::ToolboxControlStore& c = core::ToolboxControls();
  const float limit = static_cast<float>(kViewerPanLimit);
  const float value = std::clamp(core::ParseNumber(c.Text(PanBox(axis))), -limit, limit);
  // The box gets the limited number before rounding: 150 becomes 100, while 12.6 keeps its
  // fraction here and moves the slider to 13, whose handler then writes "13 %". A slider already
  // at 13 reports no change, so the fraction stays in the box.
  c.SetText(PanBox(axis), PercentText(core::PlainNumberText(value)));
  // The slider's own change handling shows the viewer when the value moves.
  c.SetValue(ViewerPanBar(axis), core::RoundToInt16(value));
}

void AddViewerPanBars(ObjInfo& box) {
  // Both places must exist before the loop stores by index, and that index is the axis number
  // ConnectViewerSliders looks up.
  Controls(box).HScroll2.resize(2);
  const QString tips[] = {QStringLiteral("Left / Right"), QStringLiteral("Up / Down")};
  for (int i = 0; i < 2; ++i) {
    QScrollBar* bar = Named(new QScrollBar(Qt::Horizontal), QStringLiteral("HScroll2"), i);
    bar->setRange(-kViewerPanLimit, kViewerPanLimit);
    bar->setValue(0);
    bar->setToolTip(tips[i]);
    Controls(box).HScroll2[static_cast<std::size_t>(i)] = bar;
  }
}

void ConnectViewerSliders(ObjInfo& box) {
  QObject::connect(Controls(box).HScroll1, &QScrollBar::valueChanged, &box, [](int value) { ViewerMagnificationChanged(value); });
  for (const core::PanAxis axis : {core::PanAxis::Horizontal, core::PanAxis::Vertical}) {
    QObject::connect(Controls(box).HScroll2[static_cast<std::size_t>(core::IndexOf(axis))], &QScrollBar::valueChanged, &box,
                     [axis](int value) { ViewerPanChanged(axis, value); });
  }
}

}  // namespace toolbox
