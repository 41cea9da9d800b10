#include "toolbox/navigation_panel.h"

#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_tools.h"
#include "platform/picture_box.h"
#include "toolbox/map_fields.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbox_widgets.h"
#include "toolbox/zoom_controls.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

namespace toolbox {

namespace {

constexpr int kViewerZoomStart = 5;

// Mouse releases over the zoom tab strip and the docked viewer's picture,
// and Enter in the jump list; the viewer mode list takes no keys.
class NavigationFilter : public QObject {
 public:
  explicit NavigationFilter(ObjInfo& box)
      : QObject(&box), strip_(Controls(box).SSTab16), tabBar_(Controls(box).SSTab16->tabBar()), jumpList_(Controls(box).Combo6), modeList_(Controls(box).Combo2),
        dockedPicture_(Controls(box).Picture3) {}

 protected:
  // Only the pointers kept here are used: events also arrive while the
  // window is being taken down.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && watched == tabBar_) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const bool right = mouse->button() == Qt::RightButton;
      // The tab bar selects on a left press only; a right click customises
      // the tab under the pointer, so it selects that tab first.
      if (right) {
        const int tab = tabBar_->tabAt(mouse->position().toPoint());
        if (tab >= 0) strip_->setCurrentIndex(tab);
      }
      ZoomTabMouseUp(right ? 2 : 1);
      strip_->setToolTip(ZoomStripTip);
      return false;
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == dockedPicture_) {
      // The point under the pointer in the chart-plane units of the map or
      // finder chart drawn there, as the viewer window's picture reads it.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPointF at = dockedPicture_->Surface().FromDevice(mouse->position().x(), mouse->position().y());
      ViewerMapClick(mapwin::MouseButtonCode(mouse->button()), static_cast<float>(at.x()), static_cast<float>(at.y()));
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Enter in the jump list goes to the typed name, whether or not it is
      // one of the list's lines (the list's own Enter would pick that line).
      if (watched == jumpList_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        JumpListKey(kEnterKey);
        return true;
      }
      if (watched == modeList_) return true;
    }
    return false;
  }

 private:
  QTabWidget* strip_;
  QTabBar* tabBar_;
  QObject* jumpList_;
  QObject* modeList_;
  platform::PictureBox* dockedPicture_;
};

}  // namespace

void AddNavigationControls(ObjInfo& box) {
  for (const QString& caption : DefaultZoomTabCaptions().mid(Controls(box).SSTab16->count())) {
    auto* page = new QWidget;
    Controls(box).SSTab16->addTab(page, caption);
  }
  Controls(box).SSTab16->setToolTip(ZoomStripTip);

  Controls(box).Text2.resize(kMapFieldCount, nullptr);
  Controls(box).Text2[20] = new QLineEdit;
  Controls(box).Text2[20]->setObjectName(QStringLiteral("Text2(20)"));

  Controls(box).HScroll5 = new QScrollBar(Qt::Horizontal);
  Controls(box).HScroll5->setObjectName(QStringLiteral("HScroll5"));
  Controls(box).HScroll5->setRange(0, kZoomBarMaximum);
  Controls(box).VScroll3 = new QScrollBar(Qt::Vertical);
  Controls(box).VScroll3->setObjectName(QStringLiteral("VScroll3"));
  Controls(box).VScroll3->setRange(0, kZoomBarMaximum);
  Controls(box).VScroll3->setValue(kViewerZoomStart);

  Controls(box).Combo6->setEditable(true);
  Controls(box).Combo6->setInsertPolicy(QComboBox::NoInsert);
  Controls(box).Combo6->setCompleter(nullptr);
  Controls(box).Combo6->addItems(JumpListLines());
  Controls(box).Combo6->setCurrentIndex(-1);
}

void ConnectNavigationPanel(ObjInfo& box) {
  core::ToolboxControlStore& store = core::ToolboxControls();
  for (int i = 0; i < kMapFieldCount; ++i) {
    QObject::connect(Controls(box).Text2[i], &QLineEdit::returnPressed, &box, [i] { ApplyMapField(i, kEnterKey); });
  }

  store.StoreLines(core::kZoomTabStrip, DefaultZoomTabCaptions());
  auto* filter = new NavigationFilter(box);
  Controls(box).SSTab16->tabBar()->installEventFilter(filter);
  // The combo box has the focus and passes the keys to its edit field
  // itself: only a filter on the box sees them.
  Controls(box).Combo6->installEventFilter(filter);
  Controls(box).Combo2->installEventFilter(filter);
  // A click on the docked viewer's map recentres the main chart there.
  Controls(box).Picture3->installEventFilter(filter);

  QScrollBar* bar = Controls(box).HScroll5;
  store.StoreValue(core::kZoomBar, bar->value());
  QObject::connect(bar, &QScrollBar::sliderMoved, &box, [](int position) { ZoomBarScroll(position); });
  QObject::connect(bar, &QScrollBar::valueChanged, &box, [bar](int value) {
    core::ToolboxControls().StoreValue(core::kZoomBar, value);
    if (!bar->isSliderDown()) ZoomBarChange();
  });
  QObject::connect(bar, &QScrollBar::sliderReleased, &box, [] { ZoomBarChange(); });

  store.StoreValue(core::kViewerZoomBar, Controls(box).VScroll3->value());
  QObject::connect(Controls(box).VScroll3, &QScrollBar::valueChanged, &box, [](int value) {
    core::ToolboxControls().StoreValue(core::kViewerZoomBar, value);
    ViewerZoomChanged();
  });

  QObject::connect(Controls(box).Combo6, &QComboBox::activated, &box, [](int line) { JumpListClick(line); });
  QObject::connect(Controls(box).Combo6, &QComboBox::editTextChanged, &box,
                   [](const QString& text) { core::ToolboxControls().StoreText(core::kJumpList, text); });
  QObject::connect(Controls(box).Combo2, &QComboBox::activated, &box, [](int line) { ViewerModeListClick(line); });
}

}  // namespace toolbox
