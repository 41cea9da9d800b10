#include "planner/prog_obs.h"

#include "astro/chart_projection.h"
#include "catalog/active_object.h"
#include "catalog/name_lookup.h"
#include "catalog/observing_list.h"
#include "core/app_hooks.h"
#include "core/clipboard_copy.h"
#include "core/colour_schemes.h"
#include "core/colour_tables.h"
#include "core/observer_site.h"
#include "mapwin/map_view.h"
#include "mapwin/window_places.h"
#include "objects/picture_lookup.h"
#include "planner/list_charts.h"
#include "platform/fixed_pitch_font.h"
#include "platform/picture_box.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/observing_list_panel.h"
#include "viewer/photo.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>

#include <algorithm>
#include <array>
#include <optional>

namespace planner {

namespace {

constexpr double kWindowWidthTwips = 9900;
constexpr double kWindowHeightTwips = 7275;
constexpr double kTabStripHeightTwips = 360;
constexpr double kListWidthTwips = 9960;
constexpr double kListHeightTwips = 6900;
// ScreenColours entries: window and list background, text, picture.
constexpr int kBackColourEntry = 8;
constexpr int kTextColourEntry = 10;
constexpr int kPictureColourEntry = 15;
// The desktop colour of an active window's border.
constexpr int32_t kActiveBorderColour = core::SystemColour(10);
// The picture's candidates that the "Photo" tab tries, in order.
constexpr int kPictureCandidates = 5;

const std::array<const char*, kListWindowTabCount> kTabCaptions = {
    "Observing list ", "Equatorial ", "Galactic ", "Horizontal ", "Ecliptic ", " 100\u00BA ", " 45\u00BA ",
    "  15\u00BA ",     "  7\u00BA ",  "  4\u00BA ", "  2\u00BA ",  " 1\u00BA ", " 0.5\u00BA ", "Photo"};

const QString kCaption = QStringLiteral(
    "Observing list (copy to clipboard: right-click) - to add objects: use (1) PLAN tab, or (2) PIN icon");
const QString kTabTip = QStringLiteral(
    "Edit the observing list from the PLAN main tab; add an object, first right-click in its symbol in the main map "
    "and then click the PIN icon (MAIN/VIEWER tab)");
const QString kListTip =
    QStringLiteral("Left-click to refer the maps and photos to that object; double click to center it in the main map");

void RedrawMainMap() {
  core::CallHook(core::Hooks().Map.RedrawMainChart, core::RedrawMode::Normal);
}

}  // namespace

const QString kEmptyListTitle = QStringLiteral("The observing list is still empty");

QString EmptyListMessage() {
  return QStringList{QStringLiteral("There is no object still included in the current observing list"), QString(),
                     QStringLiteral("For making observing lists, you can follow several procedures:"), QString(),
                     QStringLiteral("(1) Use PLAN tab to make a cross search (eg PLNNB brighter than 12mag)"),
                     QStringLiteral("(2) Right click on an object, and add it to the list with the pin icon "
                                    "(Main/Viewer tab)"),
                     QStringLiteral("(3) You can load the default observing list (PROGRAM.OBS) from the help menu"),
                     QStringLiteral("(4) ...or load any other previously stored list from the PLAN/ManageOutput tab"),
                     QString(),
                     QStringLiteral("The PLAN/ManageOutput tab will allow you to edit observing lists at your will")}
      .join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------------------
// List1

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool afterDoubleClick = doubleClicked_;
  doubleClicked_ = false;
  QListWidget::mouseReleaseEvent(event);
  // The release that ends a double click is no click of its own.
  if (!afterDoubleClick && event->button() == Qt::LeftButton && Click) Click();
  if (MouseUp) MouseUp(event->button());
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  doubleClicked_ = true;
  if (DoubleClick) DoubleClick();
}

// ---------------------------------------------------------------------------
// The window

ProgObs::ProgObs(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                        Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("ProgObs"));
  setWindowTitle(kCaption);
  setFixedSize(platform::TwipsToWholePixels(kWindowWidthTwips), platform::TwipsToWholePixels(kWindowHeightTwips));

  SSTab1 = new QTabBar(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  for (const char* caption : kTabCaptions) SSTab1->addTab(QString::fromUtf8(caption));
  SSTab1->setToolTip(kTabTip);
  SSTab1->setExpanding(false);
  SSTab1->setUsesScrollButtons(true);
  const int tabHeight = platform::TwipsToWholePixels(kTabStripHeightTwips);
  SSTab1->setGeometry(0, 0, width(), std::max(tabHeight, SSTab1->sizeHint().height()));
  const int top = SSTab1->geometry().bottom() + 1;
  const QSize area(std::min(width(), platform::TwipsToWholePixels(kListWidthTwips)),
                   std::min(height() - top, platform::TwipsToWholePixels(kListHeightTwips)));

  List1 = new ListBox(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  List1->setToolTip(kListTip);
  List1->setGeometry(QRect(QPoint(0, top), area));
  List1->Click = [this] { SelectRow(); };
  List1->DoubleClick = [this] { CentreOnRow(); };
  List1->MouseUp = [this](Qt::MouseButton button) { ListMouseUp(button); };

  Picture1 = new platform::PictureBox(this, QStringLiteral("Picture1"), area,
                                      core::ScreenColours[kPictureColourEntry],
                                      platform::SurfaceFont{QStringLiteral("Arial"), 8});
  pictureSize_ = area;
  Picture1->move(0, top);
  Picture1->hide();
  Picture1->installEventFilter(this);

  platform::FollowWindowColours(this, this, {List1}, core::ScreenColours[kBackColourEntry],
                                core::ScreenColours[kTextColourEntry]);
  // Loading the window gives the toolbox the desktop's active-border
  // colour; under the red night colours, which keep the eyes dark-adapted,
  // the toolbox stays red.
  if (!core::HasRedNightColours(core::ScreenColours)) toolbox::SetToolboxColour(kActiveBorderColour);
  // The window opens at the map window's left and top edges, unless it
  // covers the toolbox there.
  if (auto* map = dynamic_cast<QWidget*>(mapwin::CurrentMapView())) {
    mapwin::PlaceWindowCoveringLeast(*this, map->window()->frameGeometry().topLeft());
  }

  connect(SSTab1, &QTabBar::currentChanged, this, [this](int tab) { TabClicked(tab); });
  listener_ = catalog::ObservingList().AddListener([this] { ShowModelLines(); });
  ShowModelLines();
}

ProgObs::~ProgObs() {
  catalog::ObservingList().RemoveListener(listener_);
  disconnect(SSTab1, nullptr, this, nullptr);
  Forget();
}

void ProgObs::ShowModelLines() {
  const QStringList& lines = catalog::ObservingList().Lines();
  QStringList shown;
  for (int i = 0; i < List1->count(); ++i) shown << List1->item(i)->text();
  if (shown == lines) return;
  if (lines.size() > shown.size() && lines.mid(0, shown.size()) == shown) {
    // Lines added at the end keep the selection.
    List1->addItems(lines.mid(shown.size()));
    return;
  }
  List1->clear();
  List1->addItems(lines);
}

void ProgObs::EnableMainWindows(bool enabled) { toolbox::SetMainWindowsEnabled(*this, enabled); }

int ProgObs::CurrentTab() const { return SSTab1->currentIndex(); }

void ProgObs::SetTab(int tab) {
  if (tab == SSTab1->currentIndex()) {
    TabClicked(tab);
  } else {
    SSTab1->setCurrentIndex(tab);
  }
}

void ProgObs::ShowWindow() {
  show();
  raise();
  activateWindow();
  Activate();
}

void ProgObs::Activate() {
  if (activating_ || !isVisible()) return;
  activating_ = true;
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  if (!catalog::ObservingList().IsEmpty()) {
    EnableMainWindows(false);
  } else {
    platform::prompts().Message(EmptyListMessage(), kEmptyListTitle, platform::Buttons::Ok);
    QueryUnload();
  }
  SetTab(kListTab);
  activating_ = false;
}

void ProgObs::QueryUnload() {
  EnableMainWindows(true);
  hide();
  RedrawMainMap();
}

void ProgObs::closeEvent(QCloseEvent* event) {
  event->ignore();
  QueryUnload();
}

void ProgObs::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

bool ProgObs::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The click in the picture's user scale, as the tab drew it.
    const platform::DrawingSurface& surface = Picture1->Surface();
    const double fx = Picture1->width() > 0 ? mouse->position().x() / Picture1->width() : 0;
    const double fy = Picture1->height() > 0 ? mouse->position().y() / Picture1->height() : 0;
    PictureMouseUp(static_cast<float>(surface.ScaleLeft() + fx * surface.ScaleWidth()),
                   static_cast<float>(surface.ScaleTop() + fy * surface.ScaleHeight()));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ProgObs::TabClicked(int tab) {
  List1->setVisible(tab == kListTab);
  Picture1->setVisible(tab != kListTab);
  DrawListChart(tab);
}

void ProgObs::DrawListChart(int tab) {
  if (tab == kListTab) return;
  if (tab == kPhotoTab) {
    ShowListObjectPicture();
    Picture1->setToolTip(ListChartTip(tab));
    return;
  }
  if (tab < kEquatorialPlotTab || tab > kLastMapTab) return;
  // The site is refreshed from the toolbox before the chart state is taken,
  // so that the site texts it writes there survive the drawing.
  if (tab < kFirstMapTab) core::ReadObserverLocation();
  ListChartInput input;
  input.Lines.reserve(List1->count());
  input.Selected.resize(static_cast<std::size_t>(List1->count()));
  for (int i = 0; i < List1->count(); ++i) {
    const QListWidgetItem* item = List1->item(i);
    input.Lines << item->text();
    input.Selected[static_cast<std::size_t>(i)] = item->isSelected();
  }
  input.CentreRa = ListCentreRA;
  input.CentreDec = ListCentreDec;
  // A fresh picture of the box's size: nothing of the photo stays.
  if (tab >= kFirstMapTab) Picture1->SetPictureSize(pictureSize_);
  DrawListTab(Picture1->Surface(), tab, input);
  Picture1->update();
  Picture1->setToolTip(ListChartTip(tab));
}

void ProgObs::SelectRow() {
  const int row = List1->currentRow();
  if (List1->count() == 0 || row < 0) return;
  if (row == LastClickedRow) {
    List1->setCurrentRow(-1);
    List1->clearSelection();
    if (List1->currentRow() < 0) return;
  }
  const core::ChartState saved = core::CurrentChartState;
  const QString line = List1->item(List1->currentRow())->text();
  if (const std::optional<catalog::ListLinePlaceTexts> texts = catalog::ObservingListPlaceTexts(line)) {
    QString name = catalog::ObservingListNameKey(line);
    float ra = 0;
    float dec = 0;
    std::int16_t found = 0;
    catalog::FindObjectByName(name, core::CurrentChartState, ListRecord, ra, dec, found);
    if (found != 0) {
      ListCentreRA = ra;
      ListCentreDec = dec;
    } else {
      const catalog::ListLinePosition place = *catalog::ObservingListPosition(line);
      ListRecord.RaText = texts->RaText;
      ListRecord.DecText = texts->DecText;
      ListCentreRA = place.Ra;
      ListCentreDec = place.Dec;
    }
  }
  // The look-up leaves the main chart untouched.
  core::CurrentChartState = saved;
}

void ProgObs::CentreOnRow() {
  const int row = List1->currentRow();
  if (List1->count() == 0 || row < 0) return;
  const QString line = List1->item(row)->text();
  // A line without a position leaves the map window and the toolbox usable.
  if (!catalog::ObservingListPlaceTexts(line)) {
    EnableMainWindows(true);
    return;
  }
  showMinimized();
  const bool found = toolbox::LookUpListLine(line, ListRecord);
  EnableMainWindows(true);
  toolbox::CentreMainMapOnListLine(line, found, ListRecord);
  hide();
  if (found) toolbox::ShowAfterListJump([] { viewer::Photo::Instance().ShowViewer(true); });
  QueryUnload();
}

void ProgObs::ListMouseUp(Qt::MouseButton button) {
  if (button == Qt::RightButton) core::CopyToClipboard(catalog::ObservingList().Lines());
  LastClickedRow = static_cast<std::int16_t>(List1->currentRow());
}

void ProgObs::PictureMouseUp(float x, float y) {
  const int tab = CurrentTab();
  if (tab == kEquatorialPlotTab) {
    ListCentreRA = (180 - x) / 15;
    ListCentreDec = y;
    SetTab(kFirstMapTab);
  } else if (tab >= kFirstMapTab && tab <= kLastMapTab) {
    astro::ChartToEquatorial(x, y, ListCentreRA, ListCentreDec, core::ListViewChartState);
    DrawListChart(tab);
  } else if (tab == kPhotoTab) {
    SetTab(kListTab);
  }
}

void ProgObs::ShowListObjectPicture() {
  const catalog::ObjectRecord savedObject = catalog::ActiveObject;
  const core::ChartState savedState = core::CurrentChartState;
  const int row = List1->currentRow();
  if (row >= 0 && row < List1->count()) {
    QString name = catalog::ObservingListPictureName(List1->item(row)->text());
    float ra = 0;
    float dec = 0;
    std::int16_t found = 0;
    catalog::FindObjectByName(name, core::CurrentChartState, catalog::ActiveObject, ra, dec, found);
    core::CurrentChartState = savedState;
    if (found != 0) {
      objects::FindObjectImages(catalog::ActiveObject, core::CurrentChartState);
      catalog::ActiveObject = savedObject;
      for (int i = 0; i < kPictureCandidates; ++i) {
        const QString& candidate = core::ViewerImageList[static_cast<std::size_t>(i)];
        if (candidate.isEmpty()) continue;
        core::ViewerImageFile = candidate;
        QImage picture;
        if (QFileInfo(candidate).isFile() && picture.load(candidate)) {
          // Drawn at its own size from the top left corner.
          QImage shown(Picture1->size(), QImage::Format_RGB32);
          shown.fill(platform::WidgetColour(core::ScreenColours[kPictureColourEntry]));
          QPainter(&shown).drawImage(0, 0, picture);
          Picture1->SetPicture(shown);
          Picture1->setVisible(true);
        }
        break;
      }
    }
  }
  catalog::ActiveObject = savedObject;
  core::CurrentChartState = savedState;
  Picture1->setToolTip(QString());
}

void RegisterObservingListHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.Planner.AppendObservingList = [](const QStringList& lines) { catalog::ObservingList().Append(lines); };
  hooks.Planner.ShowObservingList = [] { ProgObs::Instance().ShowWindow(); };
}

}  // namespace planner
