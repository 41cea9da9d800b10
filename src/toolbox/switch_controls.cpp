#include "toolbox/switch_controls.h"

#include "catalog/cross_search.h"
#include "catalog/quick_finder.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "platform/fixed_pitch_font.h"
#include "platform/twips.h"
#include "toolbox/cross_search_panel.h"
#include "toolbox/map_switches.h"
#include "toolbox/obj_info.h"
#include "platform/picture_box.h"
#include "toolbox/quick_finder_chart.h"
#include "toolbox/quick_finder_lists.h"
#include "toolbox/quick_finder_panel.h"
#include "toolbox/search_buttons.h"
#include "toolbox/toolbox_widgets.h"
#include "toolbox/viewer_sliders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>

namespace toolbox {

namespace {

// Check boxes of one array with their captions and initial ticks.
std::vector<QCheckBox*> CheckArray(const QString& array, const QStringList& captions, const QList<int>& ticked) {
  std::vector<QCheckBox*> boxes;
  for (int i = 0; i < captions.size(); ++i) {
    auto* box = Named(new QCheckBox(captions[i]), array, i);
    box->setChecked(ticked.contains(i));
    boxes.push_back(box);
  }
  return boxes;
}

// Option buttons of one array; each array is a group of its own, wherever
// the window shows its buttons.
std::vector<QRadioButton*> OptionArray(ObjInfo& box, const QString& array, const QStringList& captions,
                                       int selected) {
  std::vector<QRadioButton*> options;
  for (int i = 0; i < captions.size(); ++i) {
    auto* option = Named(new QRadioButton(captions[i]), array, i);
    option->setChecked(i == selected);
    options.push_back(option);
  }
  ExclusiveGroup(&box, options);
  return options;
}

// The tool tips of the cross-search boxes Text4(0..18).
const std::array<const char*, catalog::kSearchBoxCount> kSearchBoxTips = {
    "Main (or secondary) name range", "Main (or secondary) name range", "Object type (GLOCL, PLNNB, etc)",
    "Object subtype (II2r,SBa)",      "Constellation code",             "Right ascension interval (hh mm.m)",
    "Right ascension interval (hh mm.m)", "Declination interval (+dd mm)", "Declination interval (+dd mm)",
    "Visual magnitude range",         "Visual magnitude range",         "Secondary star range",
    "Secondary star range",           "Uranometria 2000.0 (1st. ed.) chart", "Sky atlas 2000.0 chart",
    "Size interval",                  "Size interval",                  "Number of stars interval",
    "Number of stars interval"};

// The pictures of the tool buttons Command6(4..14) in their start state; the
// first four buttons have captions.
const std::array<const char*, kToolButtonCount> kToolButtonFaces = {
    "Proceed", "(Clear)", ">>", "<<", "", "", "", "Pointer_DSO", "FRAME1", "flip_tool1", "", "ROTATE_TOOL1", "",
    "", "flip_tool3"};

// The faces of the picture buttons Command6(4..14) before a picture names
// its own, and what each button does.
struct ToolFace {
  const char* Glyph;
  const char* Tip;
};
const std::array<ToolFace, kToolButtonCount - core::IndexOf(core::ToolButton::PreviousCandidatePicture)> kToolFaces = {{
    {"\u25C1", "Previous object around the last pick (key P)"},
    {"\u25B7", "Next object around the last pick (key N)"},
    {"\u2295", "Reset the orientation: no flips, no rotation"},
    {"\u25CE", "Right click on the map names a deep sky object or a star"},
    {"\u25AD", "Camera frame rotation tool (drag on the map)"},
    {"\u2194", "Flip the map left-right"},
    {"\u271C", "Show/hide telescope motions"},
    {"\u21BB", "Map rotation tool (drag on the map)"},
    {"\u25A4", "Print the chart"},
    {"\u25F7", "Set the time to now"},
    {"\u2195", "Flip the map up-down"},
}};

// Remembers the selected row of a list when a mouse button goes down on it,
// so that a click on the row already selected (which selects nothing new)
// still runs the list's click handling.
class ListPressFilter : public QObject {
 public:
  ListPressFilter(QListWidget* list, QObject* parent) : QObject(parent), list_(list) {}
  int RowAtPress = -2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) RowAtPress = list_->currentRow();
    return QObject::eventFilter(watched, event);
  }

 private:
  QListWidget* list_;
};

// Gives the focus to the first search box when "(Clear)" loses it.
class ClearFocusFilter : public QObject {
 public:
  ClearFocusFilter(QLineEdit* firstBox, QObject* parent) : QObject(parent), firstBox_(firstBox) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) firstBox_->setFocus(Qt::OtherFocusReason);
    return QObject::eventFilter(watched, event);
  }

 private:
  QLineEdit* firstBox_;
};

// The "Main" tab's label, pointer and circle switches, its right-click mode
// and its inset options.
void AddMainTabSwitches(ObjInfo& box) {
  Controls(box).Check8 = CheckArray(QStringLiteral("Check8"),
                          {QStringLiteral("Name"), QStringLiteral("Summary"), QStringLiteral("Notes-1"),
                           QStringLiteral("Notes-2"), QStringLiteral("Object type and class"),
                           QStringLiteral("Magnitude"), QStringLiteral("Dimensions")},
                          {0});
  Controls(box).Check9 = CheckArray(QStringLiteral("Check9"),
                          {QStringLiteral("Zoom / Lim.Mag."), QStringLiteral("Equatorial coord."),
                           QStringLiteral("Cons"), QStringLiteral("Charts"), QStringLiteral("Horizontal coord."),
                           QStringLiteral("Galactic coord."), QStringLiteral("Ecliptic coord."),
                           QStringLiteral("Rise, transit, set"), QStringLiteral("Do not use caption"),
                           QStringLiteral("Transparent cards")},
                          {0, 1, 2, 3, 4, 7});
  Controls(box).Option11 = OptionArray(box, QStringLiteral("Option11"),
                             {QStringLiteral("hh mm ss.s"), QStringLiteral("hh mm.mm"), QStringLiteral("hh.hhhhh")},
                             1);
  Controls(box).Check15 = Named(new QCheckBox(QStringLiteral("Plot circles")), QStringLiteral("Check15"));
  Controls(box).Check15->setChecked(true);
  Controls(box).Check12 = CheckArray(QStringLiteral("Check12"), {QStringLiteral("Plot list"), QStringLiteral("Force labels")},
                           {0});
  Controls(box).Option10 = OptionArray(box, QStringLiteral("Option10"),
                             {QStringLiteral("Deep Sky Objects"), QStringLiteral("Background stars")}, 0);
  Controls(box).Option2 =
      OptionArray(box, QStringLiteral("Option2"), {QStringLiteral("DSOs in field"), QStringLiteral("Navigator")}, 0);
}

// The tool buttons Command6: the first ones with their caption, the picture
// tools with a glyph, a tip and the picture they show.
void AddToolButtons(ObjInfo& box) {
  Controls(box).Command6.resize(kToolButtonCount);
  for (int i = 0; i < kToolButtonCount; ++i) {
    const QString face = QString::fromLatin1(kToolButtonFaces[static_cast<std::size_t>(i)]);
    auto* button = Named(new QPushButton, QStringLiteral("Command6"), i);
    if (i <= core::IndexOf(core::ToolButton::NextCandidate)) {
      button->setText(face);
    } else {
      const int first = core::IndexOf(core::ToolButton::PreviousCandidatePicture);
      const ToolFace& tool = kToolFaces[static_cast<std::size_t>(i - first)];
      button->setToolTip(QString::fromUtf8(tool.Tip));
      FollowPicture(button, QString::fromUtf8(tool.Glyph));
      button->setProperty(kToolPictureProperty, face);
    }
    Controls(box).Command6[i] = button;
  }
}

// The Info tab's finder chart options and the Plan tab's database and search
// boxes.
void AddFinderAndSearchBoxes(ObjInfo& box) {
  // "Info" tab, "Find" page: the finder chart options.
  Controls(box).Check10 = CheckArray(QStringLiteral("Check10"),
                           {QStringLiteral("Flip-V"), QStringLiteral("Flip-H"), QStringLiteral("Telrad"),
                            QStringLiteral("DSOs")},
                           {0, 1});

  // "Plan " tab: the database boxes, the search boxes and their buttons.
  Controls(box).Check4.resize(catalog::kSearchDatabaseCount);
  for (int k = 0; k < catalog::kSearchDatabaseCount; ++k) {
    Controls(box).Check4[k] = Named(new QCheckBox(catalog::SearchDatabaseAt(k).Caption), QStringLiteral("Check4"), k);
  }
  Controls(box).Text4.resize(catalog::kSearchBoxCount);
  for (int k = 0; k < catalog::kSearchBoxCount; ++k) {
    Controls(box).Text4[k] = Named(new QLineEdit, QStringLiteral("Text4"), k);
    Controls(box).Text4[k]->setToolTip(QString::fromLatin1(kSearchBoxTips[static_cast<std::size_t>(k)]));
  }
}

// The Quick Finder's selection lists, output list, preview options, search
// boxes and target lists.
void AddQuickFinderLists(ObjInfo& box) {
  Controls(box).List3[0]->clear();
  for (const QString& row : catalog::QuickFinderConstellations) Controls(box).List3[0]->addItem(row);
  Controls(box).List3[0]->setToolTip(
      QStringLiteral("Select the constellation (double click = center + frame constellation)"));
  Controls(box).List3[1]->clear();
  for (const QString& row : catalog::QuickFinderTypes) Controls(box).List3[1]->addItem(row);
  Controls(box).List3[1]->setToolTip(QStringLiteral("Select the object category"));
  Controls(box).List4 = Named(new QListWidget, QStringLiteral("List4"));
  Controls(box).List4->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  Controls(box).List4->setToolTip(QStringLiteral("Single click on the list for pic & basic data"));
  Controls(box).Label17 = Named(new QLabel, QStringLiteral("Label17"));
  Controls(box).Label17->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  Controls(box).Option16 = OptionArray(box, QStringLiteral("Option16"),
                             {QStringLiteral("Only pictures"), QStringLiteral("Default viewer"), QStringLiteral("Disable")},
                             1);
  for (QRadioButton* option : Controls(box).Option16) option->setToolTip(QStringLiteral("Select how to preview the objects"));
  // The search boxes: 0 the target list shown, 1 the output list, 2 the
  // recently visited objects.
  for (int i = 0; i < kSearchBoxCount; ++i) {
    Controls(box).Text12.push_back(Named(new QLineEdit, QStringLiteral("Text12"), i));
    Controls(box).Text12.back()->setToolTip(QStringLiteral("Type a text and press ENTER to find it in the list"));
  }
  // The target lists and their chooser.
  static const char* const kTargetTips[kFinderTargetLists] = {
      "MESSIER+Dyer: Single click for preview",         "Herschel 400: Single click for preview",
      "Deep sky objects with common name: Single click for preview", "Stars with common name: Single click for preview",
      "Galaxies in the Local Group: Single click for preview",       "Brightest White Dwarves: Single click for preview",
      "Red stars: Single click for preview",            "Stars with large proper motion: Single click for preview"};
  for (int i = 0; i < kFinderTargetLists; ++i) {
    Controls(box).List5[static_cast<std::size_t>(i)]->setFont(platform::FixedPitchFont(platform::kListFontPoints));
    Controls(box).List5[static_cast<std::size_t>(i)]->setToolTip(QString::fromLatin1(kTargetTips[i]));
  }
  Controls(box).List8->clear();
  Controls(box).List8->addItems(ReferenceListRows());
}

// The Adds tab's picture options, the background picture's markers and the
// viewer's magnification and pan bars.
void AddPictureOptions(ObjInfo& box) {
  Controls(box).Check2 = CheckArray(QStringLiteral("Check2"),
                          {QStringLiteral("Inverse"), QStringLiteral("Double size"), QStringLiteral("More contrast"),
                           QStringLiteral("Flip horizontally"), QStringLiteral("Flip vertically"),
                           QStringLiteral("Markers"), QStringLiteral("Backimage"), QStringLiteral("Stars")},
                          {kBackgroundStarsBox});
  Controls(box).Check2.push_back(
      Named(new QCheckBox(QStringLiteral("Copy: Show clipboard")), QStringLiteral("Check2"), kShowClipboardBox));
  Controls(box).Option6 = OptionArray(box, QStringLiteral("Option6"),
                            {QStringLiteral("Atlas-1 /"), QStringLiteral("Photo-1"), QStringLiteral("Atlas-2 /"),
                             QStringLiteral("Photo-2")},
                            0);
  Controls(box).HScroll1 = Named(new QScrollBar(Qt::Horizontal), QStringLiteral("HScroll1"));
  Controls(box).HScroll1->setRange(kViewerZoomMin, kViewerZoomMax);
  Controls(box).HScroll1->setValue(kViewerZoomStart);
  AddViewerPanBars(box);
}

// Controls of other tabs that the chart, the map and the pointer line read:
// the print colours, the time and trail boxes, the planet theory, the
// comet and minor-planet lists, the telescope's target boxes and pads, the
// database tools' strip and the outline editor's modes.
void AddReadControlsOfOtherTabs(ObjInfo& box) {
  Controls(box).Option12 = OptionArray(box, QStringLiteral("Option12"),
                             {QStringLiteral("Monochrome"), QStringLiteral("Color"), QStringLiteral("Color backg")},
                             1);
  Controls(box).Text1.resize(18, nullptr);
  Controls(box).Text1[17] = Named(new QLineEdit, QStringLiteral("Text1"), 17);
  Controls(box).Text14.resize(2);
  Controls(box).Text14[0] = Named(new QLineEdit(QStringLiteral("5")), QStringLiteral("Text14"), 0);
  Controls(box).Text14[1] = Named(new QLineEdit(QStringLiteral("40")), QStringLiteral("Text14"), 1);
  // The first caption takes two lines, so that it fits the toolbox's column.
  Controls(box).Option13 = OptionArray(box, QStringLiteral("Option13"),
                             {QStringLiteral("Use cropped VSOP82 for zoom>25º\n(faster plot)"),
                              QStringLiteral("Always use VSOP87")},
                             0);
  Controls(box).Text10.resize(12, nullptr);
  Controls(box).Text10[11] = Named(new QLineEdit(QStringLiteral("1.00")), QStringLiteral("Text10"), 11);
  Controls(box).Text10[11]->setToolTip(QStringLiteral("Coma size in million Km (0.5-1 at the maximum)"));
  Controls(box).List2.resize(2);
  Controls(box).List2[0] = Named(new QListWidget, QStringLiteral("List2"), 0);
  Controls(box).List2[1] = Named(new QListWidget, QStringLiteral("List2"), 1);
  Controls(box).Text5.resize(std::max<std::size_t>(Controls(box).Text5.size(), 5), nullptr);  // the LX200 tab made the others
  Controls(box).Text5[3] = Named(new QLineEdit, QStringLiteral("Text5"), 3);
  Controls(box).Text5[4] = Named(new QLineEdit, QStringLiteral("Text5"), 4);
  Controls(box).Command9.resize(1);
  Controls(box).Command9[0] = Named(new QPushButton(QStringLiteral("Connect")), QStringLiteral("Command9"), 0);
  Controls(box).Frame7 = Named(new QGroupBox, QStringLiteral("Frame7"));
  Controls(box).Frame7->hide();
  AddTelescopePads(box);
  Controls(box).SSTab13 = Named(TabStrip({QStringLiteral("Compile"), QStringLiteral("Errors"), QStringLiteral("Outline"),
                                          QStringLiteral("Config")}),
                      QStringLiteral("SSTab13"));
  Controls(box).Option17 = OptionArray(box, QStringLiteral("Option17"),
                             {QStringLiteral("Insert points"), QStringLiteral("Modify points"),
                              QStringLiteral("Remove points"), QStringLiteral("Break points"),
                              QStringLiteral("Add after the last")},
                             0);
}

// The all-sky view's direction buttons Option5(1..5) ("S" selected), its
// azimuth and height bars and the quadrant view's zoom.
void AddSkyViewControls(ObjInfo& box) {
  // The all-sky view's direction buttons Option5(1..5), "S" selected.
  const std::array<std::pair<const char*, const char*>, 5> directions = {
      {{"Full Sky!!!", "Show all the sky"},
       {"S", "Show the south horizon"},
       {"E", "Show the east horizon"},
       {"W", "Show the west horizon"},
       {"N", "Show the north horizon"}}};
  Controls(box).Option5.assign(directions.size() + 1, nullptr);
  for (int i = 1; i <= static_cast<int>(directions.size()); ++i) {
    const auto& [caption, tip] = directions[static_cast<std::size_t>(i - 1)];
    Controls(box).Option5[i] = Named(new QRadioButton(QString::fromUtf8(caption)), QStringLiteral("Option5"), i);
    Controls(box).Option5[i]->setToolTip(QString::fromUtf8(tip));
    Controls(box).Option5[i]->setChecked(i == 2);
  }
  ExclusiveGroup(&box, Controls(box).Option5);
  Controls(box).HScroll4 = Named(new QScrollBar(Qt::Horizontal), QStringLiteral("HScroll4"));
  Controls(box).HScroll4->setRange(0, 360);
  Controls(box).HScroll4->setSingleStep(5);
  Controls(box).HScroll4->setPageStep(60);
  Controls(box).HScroll4->setValue(30);
  Controls(box).VScroll1 = Named(new QScrollBar(Qt::Vertical), QStringLiteral("VScroll1"));
  Controls(box).VScroll1->setRange(-40, 40);
  Controls(box).VScroll1->setValue(-12);
  // The quadrant view's zoom: half the view's height is 500 / value degrees.
  Controls(box).VScroll2 = Named(new QScrollBar(Qt::Vertical), QStringLiteral("VScroll2"));
  Controls(box).VScroll2->setRange(10, 30);
  Controls(box).VScroll2->setPageStep(10);
  Controls(box).VScroll2->setValue(10);
}

}  // namespace

void AddSwitchControls(ObjInfo& box) {
  AddMainTabSwitches(box);
  AddToolButtons(box);
  AddFinderAndSearchBoxes(box);
  AddQuickFinderLists(box);
  AddPictureOptions(box);
  AddReadControlsOfOtherTabs(box);
  AddSkyViewControls(box);
}

namespace {

// A mouse release on the locator chart, at the point in the chart's own
// units as it was drawn.
class ChartReleaseFilter : public QObject {
 public:
  ChartReleaseFilter(platform::PictureBox* chart, QObject* parent) : QObject(parent), chart_(chart) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && watched == chart_) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const platform::DrawingSurface& surface = chart_->Surface();
      const double fx = chart_->width() > 0 ? mouse->position().x() / chart_->width() : 0;
      const double fy = chart_->height() > 0 ? mouse->position().y() / chart_->height() : 0;
      LocatorChartClick(static_cast<float>(surface.ScaleLeft() + fx * surface.ScaleWidth()),
                        static_cast<float>(surface.ScaleTop() + fy * surface.ScaleHeight()));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  platform::PictureBox* chart_;
};

// A label that acts on a mouse release.
class LabelClickFilter : public QObject {
 public:
  LabelClickFilter(std::function<void()> click, QObject* parent) : QObject(parent), click_(std::move(click)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      click_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> click_;
};

// Marks a list while it takes the keyboard. A list that gets the focus with
// no current row (Tab reached it, or the page whose list had the keyboard
// was hidden) makes its first row current as it takes it, a row nobody
// chose; the list handles its focus-in inside the mark.
class FocusInMark : public QObject {
 public:
  explicit FocusInMark(QListWidget* list) : QObject(list) { list->installEventFilter(this); }
  bool Marked() const { return marked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn || marked_) return false;
    marked_ = true;
    watched->event(event);
    marked_ = false;
    return true;
  }

 private:
  bool marked_ = false;
};

// A list line chosen by the user (a click, also on the line already
// selected, or the arrow keys) runs the handler once; a line the model
// selects runs nothing here.
void OnLineChosen(ObjInfo& box, QListWidget* list, const std::function<void()>& handler) {
  auto* filter = new ListPressFilter(list, &box);
  list->viewport()->installEventFilter(filter);
  const auto* focusing = new FocusInMark(list);
  QObject::connect(list, &QListWidget::currentRowChanged, &box, [&box, focusing, handler](int row) {
    if (box.ShowingModelWrite() || focusing->Marked() || row < 0) return;
    handler();
  });
  QObject::connect(list, &QListWidget::itemClicked, &box, [list, filter, handler] {
    if (filter->RowAtPress == list->currentRow()) handler();
    filter->RowAtPress = -2;
  });
}

// Enter in a list, the mouse released on it, a key pressed in a search box.
class QuickFinderKeyFilter : public QObject {
 public:
  QuickFinderKeyFilter(std::function<void()> onEnter, std::function<void()> onRelease, QObject* parent)
      : QObject(parent), onEnter_(std::move(onEnter)), onRelease_(std::move(onRelease)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onEnter_) {
        onEnter_();
        return true;
      }
      if (onKey_) onKey_();
    }
    if (event->type() == QEvent::MouseButtonRelease && onRelease_) onRelease_();
    return QObject::eventFilter(watched, event);
  }

 public:
  std::function<void()> onKey_;

 private:
  std::function<void()> onEnter_;
  std::function<void()> onRelease_;
};

void ConnectQuickFinderLists(ObjInfo& box) {
  // The output list: a click previews, Enter goes to the object.
  OnLineChosen(box, Controls(box).List4, [] { PreviewOutputLine(); });
  auto* outputKeys = new QuickFinderKeyFilter([] { GoToListedObject(core::ListSource::OutputList); },
                                              [] { ShowQuickFinderHeadings(); }, &box);
  Controls(box).List4->installEventFilter(outputKeys);
  Controls(box).List4->viewport()->installEventFilter(outputKeys);
  // The target lists preview on a click and go on Enter; the recently
  // visited objects go at once.
  for (int i = 0; i <= kRecentObjectsList; ++i) {
    QListWidget* list = Controls(box).List5[static_cast<std::size_t>(i)];
    OnLineChosen(box, list, [i] { TargetListClick(i); });
    if (i == kRecentObjectsList) continue;
    auto* keys = new QuickFinderKeyFilter([] { GoToListedObject(core::ListSource::TargetList); },
                                          [] { ShowQuickFinderHeadings(); }, &box);
    list->installEventFilter(keys);
    list->viewport()->installEventFilter(keys);
  }
  QObject::connect(Controls(box).Combo9, &QComboBox::currentIndexChanged, &box, [] { ShowChosenTargetList(); });
  QObject::connect(Controls(box).List8, &QListWidget::itemClicked, &box,
                   [list = Controls(box).List8](QListWidgetItem* item) { ReferenceListClick(list->row(item)); });
  OnLineChosen(box, Controls(box).List9, [] { RecentNameClick(); });
  for (int i = 0; i < kSearchBoxCount; ++i) {
    auto* keys = new QuickFinderKeyFilter([i] { SearchListBox(i); }, nullptr, &box);
    keys->onKey_ = [i] { SearchBoxKeyDown(i); };
    Controls(box).Text12[static_cast<std::size_t>(i)]->installEventFilter(keys);
  }
  // The field and interval tabs redraw the drawing tab at once; the tab
  // strip itself redraws what its new tab shows.
  QObject::connect(Controls(box).SSTab10, &QTabWidget::currentChanged, &box, [] { RefreshQuickFinder(0); });
  QObject::connect(Controls(box).SSTab11, &QTabWidget::currentChanged, &box, [] { RefreshQuickFinder(kWhenTab); });
  QObject::connect(Controls(box).SSTab12, &QTabWidget::currentChanged, &box,
                   [] { RefreshQuickFinder(core::kQuickFinderFollows); });
  // The locator chart: a release of the button recentres the main map.
  auto* chartClicks = new ChartReleaseFilter(Controls(box).Picture9, &box);
  Controls(box).Picture9->installEventFilter(chartClicks);
  for (int i = 0; i < static_cast<int>(Controls(box).Label20.size()); ++i) {
    Controls(box).Label20[static_cast<std::size_t>(i)]->installEventFilter(new LabelClickFilter(
        [i] {
          core::CallHook(core::Hooks().ToolboxPanels.ExtendLabelClick, i);
        },
        &box));
  }
}

}  // namespace

void ConnectSwitchControls(ObjInfo& box) {
  core::ToolboxControlStore& store = core::ToolboxControls();
  ObjInfo* window = &box;

  // One handler per array, called with the control's index: check boxes on
  // every change of state, option buttons on the user's click (model code
  // that selects an option calls the handling itself).
  const auto onEach = [&box](const auto& controls, auto signal, const std::function<void(int)>& handler) {
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
      QObject::connect(controls[i], signal, &box, [handler, i] { handler(i); });
    }
  };
  onEach(box.Check8, &QCheckBox::toggled, DsoLabelClick);
  QObject::connect(box.Check15, &QCheckBox::toggled, &box, [] { PlotCirclesClick(); });
  onEach(box.Check9, &QCheckBox::toggled, PointerOptionClick);
  onEach(box.Check10, &QCheckBox::toggled, FinderOptionClick);
  onEach(box.Check2, &QCheckBox::toggled, [window](int i) {
    PictureOptionClick(i);
    window->ShowSwitchStates();
  });
  onEach(box.Option10, &QRadioButton::clicked, RightClickModeClick);
  onEach(box.Option7, &QRadioButton::clicked, [window](int i) {
    ViewerModeOptionClick(static_cast<core::ViewerMode>(i));
    window->ShowSwitchStates();
  });
  for (QRadioButton* option : box.Option2) {
    QObject::connect(option, &QRadioButton::released, &box, [] { InsetPanelRelease(); });
  }

  for (int i = 0; i < kToolButtonCount; ++i) {
    QObject::connect(box.Command6[i], &QPushButton::clicked, &box,
                     [i] { ToolButtonCommand(static_cast<int16_t>(i)); });
  }
  box.Command6[core::IndexOf(core::ToolButton::ClearSearch)]->installEventFilter(
      new ClearFocusFilter(box.Text4[0], &box));

  // The Quick Finder's selection lists: a change of the selected row by the
  // user (mouse or keys) or a click on the selected row queries; a double
  // click on a constellation frames the map on it.
  for (int i = 0; i < 2; ++i) {
    QListWidget* list = box.List3[i];
    auto* filter = new ListPressFilter(list, &box);
    list->viewport()->installEventFilter(filter);
    const auto* focusing = new FocusInMark(list);
    QObject::connect(list, &QListWidget::currentRowChanged, &box, [window, focusing, i](int row) {
      if (window->showingModelWrite_ || focusing->Marked() || row < 0) return;
      RunQuickFinderQuery(i);
    });
    QObject::connect(list, &QListWidget::itemClicked, &box, [list, filter, i] {
      if (filter->RowAtPress == list->currentRow()) RunQuickFinderQuery(i);
      filter->RowAtPress = -2;
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, &box, [i] { QuickFinderDoubleClick(i); });
  }

  ConnectQuickFinderLists(box);

  // Scroll bars and frames the model reads or sets.
  for (QScrollBar* bar : {box.HScroll1, box.HScroll2[0], box.HScroll2[1], box.HScroll4, box.VScroll1, box.VScroll2}) {
    const QString name = bar->objectName();
    store.StoreValue(name, bar->value());
    QObject::connect(bar, &QScrollBar::valueChanged, &box,
                     [name](int value) { core::ToolboxControls().StoreValue(name, value); });
  }
  ConnectViewerSliders(box);
  store.StoreValue(core::kTelescopeFrame, box.Frame7->isHidden() ? 0 : 1);
  store.StoreText(core::kFoldLabel, box.Label16->text());
}

void ObjInfo::ShowSwitchStates() {
  Check1[kProfileBox]->setEnabled(PreviewControls.ProfileEnabled);
  Text2[8]->setEnabled(PreviewControls.FieldBoxEnabled);
  VScroll3->setEnabled(PreviewControls.ZoomBarEnabled);
  if (!core::BackgroundImageFile.isEmpty()) {
    for (QRadioButton* option : Option6) option->setEnabled(MarkerOptionsEnabled);
  }
}

void ObjInfo::toolbox_deploy() {
  // The landscape layout is folded back first, and only that.
  const QString extend = Label20[0]->text();
  if (extend == QLatin1String("<<")) {
    core::CallHook(core::Hooks().ToolboxPanels.ExtendLabelClick, 0);
    return;
  }
  if (extend != QLatin1String(">>")) return;
  core::ToolboxControlStore& c = core::ToolboxControls();
  const auto selectRow = [this](QListWidget* list, int row) {
    // The row is selected as the model would select it; the query runs once,
    // here, as the list's click handling.
    showingModelWrite_ = true;
    list->setCurrentRow(row);
    showingModelWrite_ = false;
  };
  if (Label16->text() != QLatin1String("<<")) {
    core::TargetRA = core::CurrentChartState.CentreRA;
    core::TargetDec = core::CurrentChartState.CentreDec;
    c.SetText(core::kFoldLabel, QStringLiteral("<<"));
    selectRow(List3[1], 0);
    RunQuickFinderQuery(1);
    const int row = DeployConstellationRow();
    if (row >= 0) {
      selectRow(List3[0], row);
      RunQuickFinderQuery(0);
    }
    SSTab10->setCurrentIndex(0);
    resize(static_cast<int>(platform::TwipsToPixels(kDeployedToolboxWidthTwips)), height());
  } else {
    c.SetText(core::kFoldLabel, QStringLiteral(">>"));
    resize(static_cast<int>(platform::TwipsToPixels(kFoldedToolboxWidthTwips)), height());
  }
  QCoreApplication::processEvents();
}

void LoadDatabaseChecks(ObjInfo& box) {
  EnableDatabaseChecks();
  for (int k = 0; k < catalog::kSearchDatabaseCount; ++k) {
    Controls(box).Check4[k]->setEnabled(catalog::DatabaseCheckEnabled[static_cast<std::size_t>(k)]);
  }
}

}  // namespace toolbox
