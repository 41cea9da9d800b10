// The controls of the sky page that only the all-sky view uses (the time
// step bar HScroll3, the step buttons Command4, "Details" Check3(0) and the
// label "dt"), and the sky page's events routed to the all-sky view's
// handlers: a mouse release on a direction button or on the tab strip
// SSTab15, a change of the altitude, azimuth, zoom and step bars and of
// "Details", a step button's click and the sky picture's focus.
#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/commands.h"
#include "core/toolbox_controls.h"
#include "platform/picture_box.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <array>

namespace toolbox {

namespace {

constexpr int kStepLabel = 18;
constexpr int kStepBarLowest = 5;
constexpr int kStepBarHighest = 21600;
constexpr int kStepBarSmallStep = 5;
constexpr int kStepBarLargeStep = 60;
constexpr int kStepBarStart = 30;

void ChangeSkyControl(core::SkyControl control) {
  core::CallHook(core::Hooks().SkyView.SkyViewControlChanged, control);
}

// A mouse release on a direction button or on the tab strip acts once the
// release has been handled (the button selected, the page turned); the
// arrow keys among the buttons only select. The sky picture's focus
// refreshes it.
class SkyPageFilter : public QObject {
 public:
  explicit SkyPageFilter(ObjInfo& box) : QObject(&box), box_(box) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      for (std::size_t i = 1; i < Controls(box_).Option5.size(); ++i) {
        if (watched != Controls(box_).Option5[i]) continue;
        const auto direction = static_cast<core::SkyDirection>(i);
        QTimer::singleShot(0, &box_, [direction] {
          core::CallHook(core::Hooks().SkyView.SetSkyViewDirection, direction);
        });
      }
      if (watched == Controls(box_).SSTab15->tabBar()) {
        QTimer::singleShot(0, &box_, [] { ChangeSkyControl(core::SkyControl::PageTabs); });
      }
    } else if (event->type() == QEvent::FocusIn && watched == Controls(box_).Picture1) {
      core::CallHook(core::Hooks().SkyView.DrawToolboxSkyView);
    }
    return false;
  }

 private:
  ObjInfo& box_;
};

}  // namespace

void BuildSkyPageControls(ObjInfo& box) {
  Controls(box).HScroll3 = Named(new QScrollBar(Qt::Horizontal), QStringLiteral("HScroll3"));
  Controls(box).HScroll3->setRange(kStepBarLowest, kStepBarHighest);
  Controls(box).HScroll3->setSingleStep(kStepBarSmallStep);
  Controls(box).HScroll3->setPageStep(kStepBarLargeStep);
  Controls(box).HScroll3->setValue(kStepBarStart);
  Controls(box).HScroll3->setToolTip(QStringLiteral("Time step of the buttons, minutes"));
  Controls(box).Text3[0]->setToolTip(QStringLiteral("Current time"));
  Controls(box).Text3[1]->setToolTip(QStringLiteral("Set the time increment (also, use slider on the left)"));
  // Neither box accepts typing.
  for (QLineEdit* text : Controls(box).Text3) text->setReadOnly(true);
  if (Controls(box).Label2.size() <= kStepLabel) Controls(box).Label2.resize(kStepLabel + 1, nullptr);
  Controls(box).Label2[kStepLabel] = Named(new QLabel(QStringLiteral("dt")), QStringLiteral("Label2"), kStepLabel);

  const std::array<std::pair<const char*, const char*>, 3> steps = {
      {{"<<", "Decrease the time [dt] time units"},
       {"Now", "Update the date and time with the computer values"},
       {">>", "Increase the time [dt] time units"}}};
  Controls(box).Command4.assign(steps.size(), nullptr);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Controls(box).Command4[i] = Named(new QPushButton(QString::fromLatin1(steps[i].first)), QStringLiteral("Command4"),
                            static_cast<int>(i));
    Controls(box).Command4[i]->setToolTip(QString::fromLatin1(steps[i].second));
  }
  Controls(box).Check3.assign(1, nullptr);
  Controls(box).Check3[0] = Named(new QCheckBox(QStringLiteral("Details")), QStringLiteral("Check3"), 0);
  Controls(box).Check3[0]->setToolTip(QStringLiteral("Plot the objects in the observation list in the full Earth-view map"));
  Controls(box).Check3[0]->setChecked(true);
}

void ConnectSkyPage(ObjInfo& box) {
  core::ToolboxControlStore& store = core::ToolboxControls();
  store.StoreValue(Controls(box).HScroll3->objectName(), Controls(box).HScroll3->value());
  QObject::connect(Controls(box).HScroll3, &QScrollBar::valueChanged, &box, [](int value) {
    core::ToolboxControls().StoreValue(QStringLiteral("HScroll3"), value);
    core::CallHook(core::Hooks().SkyView.ShowTimeStep);
  });
  // The store holds each bar's value before its handler runs.
  const std::array<std::pair<QScrollBar*, core::SkyControl>, 3> bars = {
      {{Controls(box).VScroll1, core::SkyControl::AltitudeBar},
       {Controls(box).HScroll4, core::SkyControl::AzimuthBar},
       {Controls(box).VScroll2, core::SkyControl::ZoomBar}}};
  for (const auto& [bar, control] : bars) {
    const QString name = bar->objectName();
    const core::SkyControl which = control;
    QObject::connect(bar, &QScrollBar::valueChanged, &box, [name, which](int value) {
      core::ToolboxControls().StoreValue(name, value);
      ChangeSkyControl(which);
    });
  }
  QObject::connect(Controls(box).Check3[0], &QCheckBox::clicked, &box, [] { ChangeSkyControl(core::SkyControl::Details); });
  for (std::size_t i = 0; i < Controls(box).Command4.size(); ++i) {
    const auto button = static_cast<int16_t>(i);
    QObject::connect(Controls(box).Command4[i], &QPushButton::clicked, &box, [button] {
      core::CallHook(core::Hooks().SkyView.StepSkyTime, button);
    });
  }
  auto* filter = new SkyPageFilter(box);
  for (std::size_t i = 1; i < Controls(box).Option5.size(); ++i) Controls(box).Option5[i]->installEventFilter(filter);
  Controls(box).SSTab15->tabBar()->installEventFilter(filter);
  Controls(box).Picture1->installEventFilter(filter);
}

}  // namespace toolbox
