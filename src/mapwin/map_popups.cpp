// The map window's pop-up menus, its information card Label2 and the
// handling of its small controls (the card, the pointer label, the telescope
// card and the in-field object list). What each item and handler does is in
// map_menus and object_list; here they are tied to the widgets.
#include "mapwin/map_window.h"

#include "core/app_hooks.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_keys.h"
#include "mapwin/map_menus.h"
#include "mapwin/object_list.h"
#include "platform/fixed_pitch_font.h"
#include "platform/shift_state.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextEdit>

#include <cmath>

namespace mapwin {

namespace {

// The cross-hair's arm before any placement gave it one, in pixels.
constexpr double kFirstCrossArmPixels = 20;
// The object list: its size (twips) and colours.
constexpr double kListWidthTwips = 3285;
constexpr double kListHeightTwips = 1860;
constexpr std::size_t kFrameEntry = 8;
constexpr std::size_t kLabelTextEntry = 10;
constexpr std::size_t kMapBackEntry = 15;
const QColor kCyan(0, 255, 255);
const QColor kCrossDefault(255, 255, 255);
// The toolbox's "Infocards" label holds the colour picked for the card.
using core::kCardColourLabel;

QString CssColour(platform::Colour colour) {
  const QColor c = platform::WidgetColour(colour);
  return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

}  // namespace

void MapWindow::CreatePopups() {
  Label2 = new QLabel(QStringLiteral("[Data]"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setToolTip(InformationCardToolTip());
  Label2->setTextFormat(Qt::PlainText);
  Label2->installEventFilter(this);
  Label2->hide();
  cardBackColour_ = core::ScreenColours[14];
  cardPickSeen_ = core::ToolboxControls().Value(kCardColourLabel);

  Label5->installEventFilter(this);
  Label6->installEventFilter(this);

  // The list's columns line up in a fixed-pitch font.
  List1->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  // The object list and the two text boxes take the colours of frames and
  // labels, again at every change of the colour scheme.
  platform::FollowWindowColours(this, nullptr, {List1, RTF1, RTF2}, core::ScreenColours[kFrameEntry],
                                core::ScreenColours[kLabelTextEntry]);
  // The window itself, behind the chart, takes the map background.
  platform::FollowColourScheme(this, [this] { platform::SetWindowColour(this, core::ScreenColours[kMapBackEntry]); });
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  List1->setGeometry(0, 0, static_cast<int>(std::lround(platform::TwipsToPixels(kListWidthTwips))),
                     static_cast<int>(std::lround(platform::TwipsToPixels(kListHeightTwips))));
  List1->installEventFilter(this);
  List1->viewport()->installEventFilter(this);

  for (int m = 0; m < kMapMenuCount; ++m) {
    const auto menu = static_cast<MapMenu>(m);
    const MapMenuInfo& info = MapMenuOf(menu);
    auto* popup = new QMenu(info.Caption, this);
    popup->setObjectName(info.Name);
    for (int item = 0; item < info.Items.size(); ++item) {
      QAction* action = popup->addAction(info.Items[item]);
      action->setObjectName(core::ControlName(info.ItemName, item));
      connect(action, &QAction::triggered, this, [menu, item] { RunMapMenuItem(menu, item); });
    }
    connect(popup, &QMenu::aboutToShow, this, [this, menu] { RefreshMenu(menu); });
    menus_[static_cast<std::size_t>(m)] = popup;
  }
  SetMapMenuHost(this);
  RegisterPopupHooks();
}

void MapWindow::RegisterPopupHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.Map.MeasureMapCard = [this](const QString& text, float& width, float& height, float& mapWidth) {
    return MeasureCard(text, width, height, mapWidth);
  };
  hooks.Map.ShowMapCard = [this](const core::MapCardRequest& card) { ShowCard(card); };
  hooks.Map.ChartObjectListView = [this] {
    core::ChartListView view;
    view.LineCount = List1->count();
    view.SelectedLine = List1->currentRow();
    const QListWidgetItem* top = List1->itemAt(0, 0);
    view.TopLine = top != nullptr ? List1->row(top) : 0;
    return view;
  };
  hooks.Map.SelectChartListLine = [this](int line) {
    if (line < 0 || line >= List1->count()) return;
    List1->setCurrentRow(line);
    List1->scrollToItem(List1->item(line));
  };
  hooks.Map.SetChartListTopLine = [this](int topLine) {
    if (topLine < 0 || topLine >= List1->count()) return;
    List1->scrollToItem(List1->item(topLine), QAbstractItemView::PositionAtTop);
  };
  hooks.Map.ShowMapObjectList = [this](const QStringList& lines) {
    List1->clear();
    List1->addItems(lines);
  };
  // The card reads its style from the toolbox's "Transparent cards" box.
  hooks.Map.SetTransparentCards = [this](bool) { SyncCard(); };
  hooks.Map.ShowMapCaptionLabel = [this](bool visible) { Label5->setVisible(visible); };
}

void MapWindow::ForgetPopups() {
  if (CurrentMapMenuHost() == this) SetMapMenuHost(nullptr);
  core::AppHooks& hooks = core::Hooks();
  hooks.Map.MeasureMapCard = nullptr;
  hooks.Map.ShowMapCard = nullptr;
  hooks.Map.ChartObjectListView = nullptr;
  hooks.Map.SelectChartListLine = nullptr;
  hooks.Map.SetChartListTopLine = nullptr;
  hooks.Map.ShowMapObjectList = nullptr;
  hooks.Map.SetTransparentCards = nullptr;
  hooks.Map.ShowMapCaptionLabel = nullptr;
}

void MapWindow::RefreshMenu(MapMenu menu) {
  QMenu* popup = Menu(menu);
  const QList<QAction*> actions = popup->actions();
  for (int item = 0; item < actions.size(); ++item) {
    actions[item]->setEnabled(MapMenuItemEnabled(menu, item));
    actions[item]->setVisible(MapMenuItemVisible(menu, item));
  }
}

void MapWindow::PopUpMenu(MapMenu menu) {
  RefreshMenu(menu);
  Menu(menu)->popup(QCursor::pos());
}

bool MapWindow::MeasureCard(const QString& text, float& width, float& height, float& mapWidth) {
  if (this->width() <= 0 || this->height() <= 0) return false;
  Label2->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  Label2->adjustSize();
  width = static_cast<float>(Label2->width() * std::fabs(surface_->ScaleWidth()) / this->width());
  height = static_cast<float>(Label2->height() * std::fabs(surface_->ScaleHeight()) / this->height());
  mapWidth = static_cast<float>(std::fabs(surface_->ScaleWidth()));
  return true;
}

void MapWindow::ShowCard(const core::MapCardRequest& card) {
  Label2->setText(QString(card.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  Label2->adjustSize();
  Label2->move(surface_->ToDevice(card.Left, card.Top).toPoint());
  MapOverlays& overlays = Tools().Overlays;
  // The cross-hair keeps the arm of its last placement.
  float arm = (std::fabs(overlays.LineY.Y2 - overlays.LineY.Y1) + std::fabs(overlays.LineX.X2 - overlays.LineX.X1)) / 2;
  if (arm <= 0) arm = static_cast<float>(kFirstCrossArmPixels * std::fabs(surface_->ScaleHeight()) / std::max(1, height()));
  const float x = card.CrossX;
  const float y = card.CrossY;
  const QColor colourX = card.CyanCross ? kCyan : (overlays.LineX.Colour.isValid() ? overlays.LineX.Colour : kCrossDefault);
  const QColor colourY = card.CyanCross ? kCyan : (overlays.LineY.Colour.isValid() ? overlays.LineY.Colour : kCrossDefault);
  overlays.LineX = OverlayLine{true, x - arm, y, x, y, colourX};
  overlays.LineY = OverlayLine{true, x, y + arm, x, y, colourY};
  overlays.Label2Visible = true;
  OverlaysChanged();
}

void MapWindow::DrawnCardColour(platform::Colour colour) {
  cardBackColour_ = colour;
  cardPickSeen_ = core::ToolboxControls().Value(kCardColourLabel);
}

void MapWindow::SyncCard() {
  if (!Tools().Overlays.Label2Visible) {
    Label2->hide();
    return;
  }
  // A colour picked for the cards after the last drawing holds until the next.
  const int picked = core::ToolboxControls().Value(kCardColourLabel);
  if (picked != cardPickSeen_) {
    cardPickSeen_ = picked;
    cardBackColour_ = picked;
  }
  const CardStyle style = InformationCardStyle(cardBackColour_);
  Label2->setAutoFillBackground(false);
  Label2->setStyleSheet(style.Transparent
                            ? QStringLiteral("QLabel { background: transparent; border: none; color: %1; }")
                                  .arg(CssColour(style.TextColour))
                            : QStringLiteral("QLabel { background: %1; border: 1px solid black; color: %2; }")
                                  .arg(CssColour(style.BackColour), CssColour(style.TextColour)));
  Label2->adjustSize();
  Label2->show();
  Label2->raise();
}

void MapWindow::OverlaysChanged() {
  SyncCard();
  update();
}

void MapWindow::SetTelescopeCard(const QString& caption) {
  Label6->setText(caption);
  Label6->adjustSize();
}

void MapWindow::SetTelescopeCardVisible(bool visible) {
  Label6->setVisible(visible);
  if (visible) Label6->raise();
}

bool MapWindow::ObjectListEvent(QEvent* event) {
  // A key handed on to the list's own handling passes the filter untouched.
  static bool forwardingKey = false;
  if (forwardingKey) return false;
  switch (event->type()) {
    case QEvent::FocusIn: {
      const QStringList lines = ObjectListLinesOnFocus(List1->count());
      if (!lines.isEmpty()) List1->addItems(lines);
      return false;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const int16_t code = VirtualKeyCode(*key);
      if (code == 0 || ObjectListNavigationKey(code)) {
        // The list moves its selection first, so the line picked is the one
        // the key moved to.
        forwardingKey = true;
        QCoreApplication::sendEvent(List1, event);
        forwardingKey = false;
        ObjectListKeyDown(code, platform::ShiftState(key->modifiers()));
        return true;
      }
      ObjectListKeyDown(code, platform::ShiftState(key->modifiers()));
      return true;
    }
    default:
      return false;
  }
}

bool MapWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1) return ObjectListEvent(event);
  if (event->type() != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (watched == Label2) {
    InformationCardReleased(MouseButtonCode(mouse->button()));
    return true;
  }
  if (watched == List1->viewport()) {
    // The list selects the line under the pointer on the press; the release
    // picks it.
    ObjectListReleased();
    return false;
  }
  if (watched == Label5) {
    PointerLabelClicked();
    return true;
  }
  if (watched == Label6) {
    TelescopeCardClicked();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace mapwin
