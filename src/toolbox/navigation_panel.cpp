#include "toolbox/navigation_panel.h"

#include "core/control_names.h"
#include "core/toolbox_controls.h"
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

// Mouse releases over the zoom tab strip and Enter in the jump list; the
// viewer mode list takes no keys.
class NavigationFilter : public QObject {
 public:
  explicit NavigationFilter(ObjInfo& box)
      : QObject(&box), strip_(box.SSTab16), tabBar_(box.SSTab16->tabBar()), jumpEdit_(box.Combo6->lineEdit()), modeList_(box.Combo2) {}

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
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (watched == jumpEdit_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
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
  QObject* jumpEdit_;
  QObject* modeList_;
};

}  // namespace

void AddNavigationControls(ObjInfo& box) {
  for (const QString& caption : DefaultZoomTabCaptions().mid(box.SSTab16->count())) {
    auto* page = new QWidget;
    box.SSTab16->addTab(page, caption);
  }
  box.SSTab16->setToolTip(ZoomStripTip);

  box.Text2.resize(kMapFieldCount, nullptr);
  box.Text2[20] = new QLineEdit;
  box.Text2[20]->setObjectName(QStringLiteral("Text2(20)"));

  box.HScroll5 = new QScrollBar(Qt::Horizontal);
  box.HScroll5->setObjectName(QStringLiteral("HScroll5"));
  box.HScroll5->setRange(0, kZoomBarMaximum);
  box.VScroll3 = new QScrollBar(Qt::Vertical);
  box.VScroll3->setObjectName(QStringLiteral("VScroll3"));
  box.VScroll3->setRange(0, kZoomBarMaximum);
  box.VScroll3->setValue(kViewerZoomStart);

  box.Combo6->setEditable(true);
  box.Combo6->setInsertPolicy(QComboBox::NoInsert);
  box.Combo6->setCompleter(nullptr);
  box.Combo6->addItems(JumpListLines());
  box.Combo6->setCurrentIndex(-1);
}

void ConnectNavigationPanel(ObjInfo& box) {
  core::ToolboxControlStore& store = core::ToolboxControls();
  for (int i = 0; i < kMapFieldCount; ++i) {
    QObject::connect(box.Text2[i], &QLineEdit::returnPressed, &box, [i] { ApplyMapField(i, kEnterKey); });
  }

  store.StoreLines(core::kZoomTabStrip, DefaultZoomTabCaptions());
  auto* filter = new NavigationFilter(box);
  box.SSTab16->tabBar()->installEventFilter(filter);
  box.Combo6->lineEdit()->installEventFilter(filter);
  box.Combo2->installEventFilter(filter);

  QScrollBar* bar = box.HScroll5;
  store.StoreValue(core::kZoomBar, bar->value());
  QObject::connect(bar, &QScrollBar::sliderMoved, &box, [](int position) { ZoomBarScroll(position); });
  QObject::connect(bar, &QScrollBar::valueChanged, &box, [bar](int value) {
    core::ToolboxControls().StoreValue(core::kZoomBar, value);
    if (!bar->isSliderDown()) ZoomBarChange();
  });
  QObject::connect(bar, &QScrollBar::sliderReleased, &box, [] { ZoomBarChange(); });

  store.StoreValue(core::kViewerZoomBar, box.VScroll3->value());
  QObject::connect(box.VScroll3, &QScrollBar::valueChanged, &box, [](int value) {
    core::ToolboxControls().StoreValue(core::kViewerZoomBar, value);
    ViewerZoomChanged();
  });

  QObject::connect(box.Combo6, &QComboBox::activated, &box, [](int line) { JumpListClick(line); });
  QObject::connect(box.Combo6, &QComboBox::editTextChanged, &box,
                   [](const QString& text) { core::ToolboxControls().StoreText(core::kJumpList, text); });
  QObject::connect(box.Combo2, &QComboBox::activated, &box, [](int line) { ViewerModeListClick(line); });
}

}  // namespace toolbox
