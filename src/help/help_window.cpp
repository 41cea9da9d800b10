/*
 * Shows the help window: three linked lists choose a topic, a chapter and a section, and List1
 * holds the text lines. Choices flow one way, since a topic's file supplies the chapters and a
 * chapter supplies the sections, so code that moves the reader sets them in that order. From a
 * selected line, Jump closes the window and looks up the named object or moves the chart to the
 * line's position. While the window is shown the other main windows are disabled, and every way of
 * closing it has to enable them again. The rest of the program gets here through the hooks set at
 * the end.
 */
#include "help/help_window.h"
#include "help/help_window_internal.h"

#include "catalog/active_object.h"
#include "catalog/name_lookup.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/chart_centre.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_window.h"
#include "mapwin/window_places.h"
#include "platform/codepage.h"
#include "platform/fixed_pitch_font.h"
#include "platform/paths.h"
#include "platform/screen_fit.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/map_fields.h"
#include "toolbox/toolbox_access.h"
#include "viewer/photo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>

namespace help {

using namespace window_internal;

namespace {

// How long the other windows stay disabled after CloseHelp hides this one.
constexpr int kCloseWaitMs = 100;
constexpr int kTablesTopic = static_cast<int>(HelpTopic::Tables);

// Titles and file names share one index, which is also the value of HelpTopic and the row in
// Combo1: index 3 gives "Constellations" here and AND.HLP below. A new topic needs its entry at
// the same place in both tables.
const char* const kTopicTitles[kTopicCount] = {"Reference", "Tables",  "Observations", "Constellations",
                                               "Clusters",  "Nebulae", "Galaxy",       "Stars",
                                               "Doubles",   "Variables", "Nonexistent", "Program"};
const char* const kTopicFiles[kTopicCount] = {"TARVO.HLP",   "TARVO1.HLP", "DEEP.HLP",  "AND.HLP",
                                              "CLUSTER.HLP", "NEBULA.HLP", "GALXY.HLP", "STARS.HLP",
                                              "DBLST.HLP",   "VARST.HLP",  "NONEX.HLP", "PROGRAM.HLP"};
// Each code takes four characters with its blank, the last one included, so code n starts at
// offset 4 * (n - 1): ANT, the second, starts at 4. Keep the closing blank when editing the list.
const char kCodes[] =
    "AND ANT APS AQL AQR ARA ARI AUR BOO CAE CAM CAP CAR CAS CEN CEP CET CHA CIR CMA CMI CNC COL COM CRA CRB "
    "CRT CRU CRV CVN CYG DEL DOR DRA EQU ERI FOR GEM GRU HER HOR HYA HYI IND LAC LEO LEP LIB LMI LUP LYN LYR "
    "MEN MIC MON MUS NOR OCT OPH ORI PAV PEG PER PHE PIC PSA PSC PUP PYX RET SCL SCO SCT SER SEX SGE SGR TAU "
    "TEL TRA TRI TUC UMA UMI VEL VIR VOL VUL ";

// Indexed by HelpButton, so the order must follow that enum. The order on screen is a different
// one, set in LayOut.
const char* const kButtonCaptions[kHelpButtonCount] = {"Jump", "Get constel", "Find", "Set1", "Set2",
                                                       "Set3", "Go1",         "Go2",  "Go3"};

using platform::TwipsToWholePixels;

using core::CallHook;

// Goes through Existing(), and a null result means there is no photo window to switch.
void SetViewerEnabled(bool enabled) {
  if (viewer::Photo* photo = viewer::Photo::Existing()) photo->setEnabled(enabled);
}

// The entry is not checked against the table's size, so callers must pass a valid index.
int32_t Colour(int entry) { return core::ScreenColours[static_cast<std::size_t>(entry)]; }

// For the window itself and its lists. The search box closes on Escape alone, because a blank must
// be typable there.
bool IsCloseKey(int key) { return key == Qt::Key_Escape || key == Qt::Key_Space; }

}  // namespace

// An index outside the table gives a null string, so callers may pass an unchecked topic.
QString TopicTitle(int topic) {
  return topic >= 0 && topic < kTopicCount ? QString::fromLatin1(kTopicTitles[topic]) : QString();
}

QString TopicFile(int topic) {
  return topic >= 0 && topic < kTopicCount ? QString::fromLatin1(kTopicFiles[topic]) : QString();
}

QString ConstellationCodes() { return QString::fromLatin1(kCodes); }

// ---------------------------------------------------------------------------
// The window

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Help"));
  setWindowTitle(QString::fromLatin1(kHelpCaption));
  setAutoFillBackground(true);
  setFixedSize(TwipsToWholePixels(kHelpWidthTwips), TwipsToWholePixels(kHelpHeightTwips));

  // Gives a child its object name and this window as parent, which makes Qt delete it with the
  // window. The generic parameter keeps the widget's own type, so the result can be stored in the
  // typed member.
  const auto named = [this](auto* widget, const QString& name) {
    widget->setObjectName(name);
    widget->setParent(this);
    return widget;
  };
  Combo1 = named(new QComboBox, QStringLiteral("Combo1"));
  Combo2 = named(new QComboBox, QStringLiteral("Combo2"));
  Combo3 = named(new QComboBox, QStringLiteral("Combo3"));
  List1 = named(new QListWidget, QStringLiteral("List1"));
  List1->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  Text1 = named(new QLineEdit, QStringLiteral("Text1"));
  Label1 = named(new QLabel(QStringLiteral("Search:")), QStringLiteral("Label1"));
  Label1->setAutoFillBackground(true);
  Check1 = named(new QCheckBox(QStringLiteral("Auto cons")), QStringLiteral("Check1"));
  for (int i = 0; i < kHelpButtonCount; ++i) {
    Command1[static_cast<std::size_t>(i)] =
        named(new QPushButton(QString::fromLatin1(kButtonCaptions[i])), QStringLiteral("Command1(%1)").arg(i));
    // The index is captured by value: the loop variable is gone by the time a click arrives.
    QObject::connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                     [this, i] { Button(static_cast<HelpButton>(i)); });
  }
  // The Go buttons start disabled and SetBookmark enables each one, so a click cannot go to a
  // bookmark that was never set.
  for (int k = 0; k < kBookmarkCount; ++k) {
    Command1[static_cast<std::size_t>(static_cast<int>(HelpButton::Go1) + k)]->setEnabled(false);
  }
  Line1 = named(new QFrame, QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  // Single shot: CloseHelp starts it anew for each closing, and closeEvent stops it because it
  // does the same work at once.
  CloseTimer = new QTimer(this);
  CloseTimer->setSingleShot(true);
  CloseTimer->setInterval(kCloseWaitMs);
  QObject::connect(CloseTimer, &QTimer::timeout, this, [this] {
    // Shown again during the wait: the other windows stay disabled.
    if (isVisible()) return;
    EnableOtherWindows();
    CallHook(core::Hooks().Program.ShowMapWindow, true);
  });

  // A user's choice runs the handler even when it picks the current entry.
  QObject::connect(Combo1, &QComboBox::activated, this, [this](int i) { ChooseTopic(i); });
  // Qt sends activated only for a user's choice. Code that calls setCurrentIndex must therefore
  // load the dependent list or text itself, as OpenFileAtKeyword does.
  QObject::connect(Combo2, &QComboBox::activated, this, [this](int i) { ChooseChapter(i); });
  QObject::connect(Combo3, &QComboBox::activated, this, [this](int i) { ChooseSection(i); });
  for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Combo3),
                     static_cast<QWidget*>(List1), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Label1)}) {
    w->installEventFilter(this);
  }
  // Mouse events of an item view arrive at its viewport while key events arrive at the list
  // itself, so both need the filter.
  List1->viewport()->installEventFilter(this);
  LayOut();
}

HelpWindow::~HelpWindow() {
  Forget();
}

// Creates the window on first use. The new window is reached through Existing() straight away, so
// construction must already have registered it. FirstLoad runs after that, and so anything it sets
// off that looks for Existing(), such as the colour hook, finds the window.
HelpWindow& HelpWindow::Instance() {
  if (Existing() == nullptr) {
    new HelpWindow();
    Existing()->FirstLoad();
  }
  return *Existing();
}

void HelpWindow::FirstLoad() {
  setWindowIcon(QApplication::windowIcon());
  // When the toolbox call returns false, this window has to take its colours itself.
  if (!toolbox::RecolourToolbox()) ApplyColours();
  FillHelpLists(0);
  PlaceAtMapWindow(false);
  SetTopic(kConstellationTopic);
  // ConstellationIndex counts from 1 and the chapter list from 0, hence the subtraction. The
  // section below counts from 0 too, so 1 is the second entry.
  SetChapter(catalog::ConstellationIndex(catalog::ActiveObject.Constellation) - 1);
  SetSection(1);
  // Set last: until then changeEvent ignores activations, so it cannot choose a chapter or move a
  // window that is half filled.
  loaded_ = true;
}

// Computes all positions afresh from the window size and the font, so it can run at any time after
// the children exist. Widths that take up the remaining space are held to at least 1 pixel.
void HelpWindow::LayOut() {
  const int w = width();
  const int h = height();
  const int margin = TwipsToWholePixels(60);
  const int right = w - TwipsToWholePixels(100);
  const int row = Combo1->sizeHint().height();
  const auto textWidth = [](const QWidget* widget, const QString& text, int extra) {
    return widget->fontMetrics().horizontalAdvance(text) + extra;
  };
  // Row 1: topic, chapter, section and "Auto cons" at the right.
  const int checkWidth = textWidth(Check1, Check1->text(), 28);
  Check1->setGeometry(right - checkWidth, margin, checkWidth, row);
  Combo1->setGeometry(margin, margin, TwipsToWholePixels(1800), row);
  // QRect::right() is left + width - 1, so the visible gap between the lists is one pixel less
  // than the margin.
  Combo2->setGeometry(Combo1->geometry().right() + margin, margin, TwipsToWholePixels(2400), row);
  const int combo3Left = Combo2->geometry().right() + margin;
  Combo3->setGeometry(combo3Left, margin, std::max(1, Check1->geometry().left() - margin - combo3Left), row);
  // Row 2: the search box and the buttons, laid from the right edge.
  const int top2 = margin * 2 + row;
  const HelpButton order[kHelpButtonCount] = {HelpButton::Go3,  HelpButton::Go2,  HelpButton::Go1,
                                              HelpButton::Set3, HelpButton::Set2, HelpButton::Set1,
                                              HelpButton::GetConstel, HelpButton::Jump, HelpButton::Find};
  // x is the right edge still free. With right = 600 and two buttons 40 wide, the first starts at
  // 560, x becomes 558, and the second starts at 518. After the loop x lies 2 pixels left of Find,
  // the leftmost button, and the search box ends a margin before it.
  int x = right;
  for (HelpButton b : order) {
    QPushButton* button = Command1[static_cast<std::size_t>(b)];
    const int width = textWidth(button, button->text(), 14);
    x -= width;
    button->setGeometry(x, top2, width, row);
    x -= 2;
  }
  Label1->setGeometry(margin, top2, textWidth(Label1, Label1->text(), 4), row);
  const int textLeft = Label1->geometry().right() + 2;
  Text1->setGeometry(textLeft, top2, std::max(1, x - margin - textLeft), row);
  const int lineTop = top2 + row + margin;
  Line1->setGeometry(0, lineTop, w, 2);
  const int listTop = lineTop + margin;
  List1->setGeometry(margin, listTop, right - margin, std::max(1, h - TwipsToWholePixels(300) - listTop));
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// Reads the colour table anew on each call, so it must run again after the table changes; the
// ColourHelpWindow hook is there for that.
void HelpWindow::ApplyColours() {
  platform::SetBackColour(this, Colour(0));
  platform::SetBackColour(Label1, Colour(0));
  platform::SetForeColour(Label1, Colour(10));
  for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Combo3),
                     static_cast<QWidget*>(List1), static_cast<QWidget*>(Check1)}) {
    platform::SetBackColour(w, Colour(8));
    platform::SetForeColour(w, Colour(10));
  }
  platform::SetBackColour(Text1, Colour(7));
  platform::SetForeColour(Text1, Colour(6));
  // The buttons' captions in the label colour, as the toolbox's.
  for (QPushButton* b : Command1) platform::SetColours(b, Colour(9), Colour(10));
  platform::SetForeColour(Line1, Colour(0));
}

// ---------------------------------------------------------------------------
// Opening and closing

void HelpWindow::ShowAndFocus() {
  // Needed although showEvent does the same: show() on a window that is already visible sends no
  // show event.
  DisableOtherWindows();
  show();
  raise();
  activateWindow();
  // Focus goes to the window and not to a child, so Escape and Space reach keyPressEvent.
  setFocus(Qt::OtherFocusReason);
}

// Chapter and section count from 0, so this opens the topic's first page. A topic outside the
// table is ignored and the window is not shown.
void HelpWindow::OpenTopic(int topic) {
  if (topic < 0 || topic >= kTopicCount) return;
  SetTopic(topic);
  SetChapter(0);
  SetSection(0);
  ShowAndFocus();
}

void HelpWindow::OpenTablesSection(int chapter, int section) {
  // Through another topic, so that the tables are loaded again.
  SetTopic(0);
  // A chapter or section the file does not hold leaves the reader where it got.
  if (SetTopic(kTablesTopic) &&
      SetChapter(chapter)) {
    // Its result is not needed, as nothing further depends on it; the window is shown however far
    // the steps got.
    SetSection(section);
  }
  ShowAndFocus();
}

// Opens any help file at the section whose heading equals the keyword, or at its first section
// when none does. Headings are compared without blanks and in upper case, so "m 31" finds "M31".
void HelpWindow::OpenFileAtKeyword(const QString& path, const QString& keyword) {
  const auto key = [](const QString& text) { return QString(text).remove(u' ').toUpper(); };
  const QString wanted = key(keyword);
  // The file's chapters replace the topic's; the topic list keeps its entry.
  Empty(Combo2);
  // The lists and the chapter are cleared before the file is read, so a failed load leaves no
  // entries of the previous file beside the error.
  Empty(Combo3);
  chapter_.reset();
  target_ = Target::Chapters;
  helpFileName_ = QFileInfo(path).fileName();
  file_ = HelpFile::Load(path);
  if (file_.Status() != HelpFileStatus::Ok) {
    ShowFileProblem();
    ShowAndFocus();
    return;
  }
  // Setters such as SetTopic act only on a difference. If the constellation topic stayed chosen, a
  // later request for it would keep this file's chapters; moving the entry to Reference makes that
  // request load the constellation file again.
  if (Combo1->currentIndex() == kConstellationTopic) {
    const QSignalBlocker block(Combo1);
    Combo1->setCurrentIndex(static_cast<int>(HelpTopic::Reference));
  }
  Append(Combo2, file_.ChapterTitles());
  // Both count from 1, and 0 means not found. The first match wins, since the outer loop stops
  // once chapter is set.
  int chapter = 0;
  int section = 0;
  // An empty keyword names no section, not even one with a blank heading.
  for (int c = 1; !wanted.isEmpty() && c <= file_.BoundaryCount() && chapter == 0; ++c) {
    const std::optional<ChapterSections> sections = ReadChapterSections(file_, c);
    // A chapter that cannot be read is passed over and the search goes on with the next.
    if (!sections) continue;
    for (int k = 0; k < sections->Titles.size(); ++k) {
      if (key(sections->Titles[k]) == wanted) {
        chapter = c;
        section = k + 1;
        break;
      }
    }
  }
  // Turns the match into a list row. A match in chapter 3, section 2 gives row 2 in Combo2, loads
  // chapter 3, and then picks row 1 in Combo3. No match gives row 0 in both.
  const int position = chapter > 0 ? chapter - 1 : 0;
  {
    const QSignalBlocker block(Combo2);
    // Capped at the last entry; for an empty list this gives -1, which Qt takes as no selection.
    Combo2->setCurrentIndex(std::min(position, Combo2->count() - 1));
  }
  // Must come before Combo3 is set, because it supplies that list's entries.
  LoadChapterSections(position + 1);
  {
    const QSignalBlocker block(Combo3);
    Combo3->setCurrentIndex(std::max(0, section - 1));
  }
  // The text is loaded explicitly, as the list was set with its signals blocked.
  ShowSection(std::max(0, section - 1));
  ShowAndFocus();
}

// Only hides the window, so its lists and bookmarks survive. The other windows are enabled when
// the timer runs out, unless help is shown again before that.
void HelpWindow::CloseHelp() {
  hide();
  CloseTimer->start();
}

// Never shows a hidden window; false tells the caller that there was none to bring forward.
bool HelpWindow::FocusIfShown() {
  if (!isVisible()) return false;
  raise();
  activateWindow();
  setFocus(Qt::OtherFocusReason);
  return true;
}

void HelpWindow::DisableOtherWindows() {
  toolbox::SetMainWindowsEnabled(*this, false);
  SetViewerEnabled(false);
}

void HelpWindow::EnableOtherWindows() {
  toolbox::SetMainWindowsEnabled(*this, true);
  SetViewerEnabled(true);
}

// Lines up the bottom edges of this window and the map window. The left edge is the map's, or 0
// when keepLeft is false. Without a map view the window stays where it is.
void HelpWindow::PlaceAtMapWindow(bool keepLeft) {
  if (mapwin::CurrentMapView() == nullptr) return;
  const QRect map = mapwin::MapWindow::Instance().frameGeometry();
  const QRect frame = platform::OuterFrame(*this);
  const int left = keepLeft ? map.left() : 0;
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: with the map's bottom at
  // 699 and a frame 300 high, the top is 400 and the frame covers rows 400 to 699.
  mapwin::PlaceWindowCoveringLeast(*this, QPoint(left, map.bottom() - frame.height() + 1));
}

void HelpWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  DisableOtherWindows();
}

// Qt sends the same event for gaining and losing activation, so isActiveWindow() picks out the
// gain.
void HelpWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A hidden window can still hear of its activation while it goes.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !isVisible() || !loaded_) return;
  DisableOtherWindows();
  const QString& constellation = catalog::ActiveObject.Constellation;
  // With "Auto cons" ticked, coming back to the window turns to the active object's constellation.
  // The chapter is left alone if Combo2 already shows that code, which keeps the reader's place.
  if (Check1->isChecked() && Combo2->currentText() != constellation) {
    SetTopic(kConstellationTopic);
    SetChapter(catalog::ConstellationIndex(constellation) - 1);
  }
  // Runs at each activation, so a window moved by hand is placed at the map again.
  PlaceAtMapWindow(true);
}

// The event is refused so that Qt does not close the window itself; it is hidden and kept for the
// next use. Unlike CloseHelp this enables the others at once, and stopping the timer keeps a
// pending wait from doing it a second time.
void HelpWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
  CloseTimer->stop();
  EnableOtherWindows();
  CallHook(core::Hooks().Program.ShowMapWindow, true);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (IsCloseKey(event->key())) {
    CloseHelp();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Handles keys and clicks before the child widgets see them. Returning true swallows the event,
// false passes it on to the widget.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == Text1) {
      // The message is removed before the key is handled, so a typed letter starts a fresh search
      // text and Enter does not search for the message itself.
      if (Text1->text() == QLatin1String(kNotFound)) Text1->clear();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Search();
        return true;
      }
      if (key == Qt::Key_Escape) {
        CloseHelp();
        return true;
      }
      return false;
    }
    if (watched == List1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      Jump();
      return true;
    }
    // Caught here because the lists have their own use for these keys; Space, for one, would open
    // a combo box.
    if ((watched == Combo1 || watched == Combo2 || watched == Combo3 || watched == List1) && IsCloseKey(key)) {
      CloseHelp();
      return true;
    }
    return false;
  }
  // Acts on the release: by then the press of a left click has already selected the row that Jump
  // reads.
  if (type == QEvent::MouseButtonRelease && watched == List1->viewport()) {
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    ListButtonReleased(button == Qt::LeftButton    ? ListRelease::Left
                       : button == Qt::RightButton ? ListRelease::Right
                                                   : ListRelease::Other);
    return false;
  }
  // A click on the label moves the focus from the search box to the text, where the list's keys
  // work.
  if (type == QEvent::MouseButtonPress && watched == Label1) {
    List1->setFocus(Qt::MouseFocusReason);
    return true;
  }
  return false;
}

// The right button closes help and goes to the toolbox. Every other button, the middle one
// included, jumps.
void HelpWindow::ListButtonReleased(ListRelease button) {
  if (button == ListRelease::Right) {
    CloseHelp();
    CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
    return;
  }
  Jump();
}

// ---------------------------------------------------------------------------
// Search, jump, constellation page, bookmarks

void HelpWindow::Button(HelpButton button) {
  switch (button) {
    case HelpButton::Jump: Jump(); break;
    case HelpButton::GetConstel: ShowActiveConstellation(); break;
    case HelpButton::Find: Search(); break;
    case HelpButton::Set1:
    case HelpButton::Set2:
    // Turns the button into a bookmark number from 1: Set2 - Set1 + 1 = 2. This relies on Set1 to
    // Set3, and likewise Go1 to Go3, being consecutive in the enum.
    case HelpButton::Set3: SetBookmark(static_cast<int>(button) - static_cast<int>(HelpButton::Set1) + 1); break;
    case HelpButton::Go1:
    case HelpButton::Go2:
    case HelpButton::Go3: GoToBookmark(static_cast<int>(button) - static_cast<int>(HelpButton::Go1) + 1); break;
  }
}

void HelpWindow::Search() {
  searchText_ = platform::UpperCp1252(Text1->text());
  // A list can have a current row that is not selected; that case counts as no selection and gives
  // -1.
  const int selected = List1->currentItem() != nullptr && List1->currentItem()->isSelected() ? List1->currentRow() : -1;
  Text1->setText(QString::fromLatin1(kSearching));
  QStringList lines;
  lines.reserve(List1->count());
  for (int i = 0; i < List1->count(); ++i) lines << List1->item(i)->text();
  const int found = SearchLines(lines, searchText_, selected);
  if (found < 0) {
    Text1->setText(QString::fromLatin1(kNotFound));
    return;
  }
  List1->setCurrentRow(found);
  List1->scrollToItem(List1->item(found));
  // Puts the search text back over the progress message, now in upper case, so that Find can be
  // pressed again.
  Text1->setText(searchText_);
}

// Tries the line's object name first and its position only when no object is found. For "M 31 ...
// 00 42.7 +41 16" the name is looked up; if that fails, the chart moves to 0 h 42.7 m, +41 degrees
// 16 minutes. Without a selected line neither applies, but help still closes and the toolbox is
// shown.
void HelpWindow::Jump() {
  QListWidgetItem* item = List1->currentItem();
  const QString line = item != nullptr && item->isSelected() ? item->text() : QString();
  const JumpLine jump = ParseJumpLine(line);
  CloseHelp();
  QString name = jump.Name;
  float ra = 0;
  float dec = 0;
  std::int16_t found = 0;
  // With an empty name the lookup is skipped and found stays 0, which leads to the position
  // branch.
  if (!name.isEmpty()) catalog::FindObjectByName(name, core::CurrentChartState, helpRecord_, ra, dec, found);
  const core::AppHooks& hooks = core::Hooks();
  if (found != 0) {
    // The name must be in the box before ApplyMapField is called.
    core::ToolboxControls().SetText(core::kNameBox, core::TrimBlanks(helpRecord_.Name1).toString());
    toolbox::ApplyMapField(1, 13);
    // With the docked box ticked, the toolbox is turned to its first tabs; otherwise the separate
    // photo window is shown.
    if (core::ToolboxControls().Value(core::kDockedCheck) != 0) {
      CallHook(hooks.ToolboxWindow.ShowToolbox);
      core::ToolboxControls().SetValue(core::kMainTabs, 0);
      core::ToolboxControls().SetValue(core::kMainInnerTabs, 0);
      CallHook(hooks.ToolboxWindow.ShowToolbox);
    } else {
      viewer::Photo::Instance().show();
    }
  } else if (jump.RaText && jump.DecText) {
    // The texts go through a temporary record so that the catalogue's own parser converts them.
    // Both coordinates must be present, as half a position gives no centre.
    catalog::ObjectRecord position;
    catalog::RecordField(5, position, *jump.RaText);
    catalog::RecordField(6, position, *jump.DecText);
    catalog::ParseRecordRaDec(position, ra, dec);
    mapwin::MoveChartCentre(ra, dec);
    mapwin::RedrawMainChart(core::RedrawMode::Normal);
  }
  CallHook(hooks.ToolboxWindow.ShowToolbox);
}

void HelpWindow::ShowActiveConstellation() {
  const int c = catalog::ConstellationIndex(catalog::ActiveObject.Constellation);
  // An index outside 1 to the number of constellations leaves the window as it is.
  if (c < 1 || c > kConstellationCount) return;
  SetTopic(kConstellationTopic);
  FillHelpLists(1);
  SetChapter(c - 1);
}

void HelpWindow::SetBookmark(int k) {
  if (k < 1 || k > kBookmarkCount) return;
  // Stores list rows and not text. A row of -1 records that nothing was chosen in that list.
  bookmarks_[static_cast<std::size_t>(k - 1)] =
      Bookmark{Combo1->currentIndex(), Combo2->currentIndex(), Combo3->currentIndex(), List1->currentRow()};
  Command1[static_cast<std::size_t>(static_cast<int>(HelpButton::Go1) + k - 1)]->setEnabled(true);
}

// Restores topic, chapter and section in that order, as each fills the next list. The first step
// that fails ends the chain and leaves the reader there.
void HelpWindow::GoToBookmark(int k) {
  if (k < 1 || k > kBookmarkCount) return;
  const Bookmark b = bookmarks_[static_cast<std::size_t>(k - 1)];
  // Each list is set only when it differs (each choice runs its handler).
  const bool placed = SetTopic(b.Topic) &&
                      SetChapter(b.Chapter) &&
                      SetSection(b.Section);
  if (!placed) return;
  // The stored line may be -1 or lie beyond the end of the list now shown; then no line is chosen.
  if (b.Line >= 0 && b.Line < List1->count()) List1->setCurrentRow(b.Line);
}

// ---------------------------------------------------------------------------
// Hooks

void RegisterHelpHooks() {
  // Hooks that open help use Instance() and so create the window when needed. Those that close,
  // focus or colour it use Existing() and do nothing when help was never opened.
  core::AppHooks& hooks = core::Hooks();
  hooks.Help.ShowHelp = [] { HelpWindow::Instance().ShowAndFocus(); };
  hooks.Help.ShowHelpTopic = [](int topic) { HelpWindow::Instance().OpenTopic(topic); };
  hooks.Help.ShowHelpSection = [](int chapter, int section) { HelpWindow::Instance().OpenTablesSection(chapter, section); };
  hooks.Help.CloseHelp = [] {
    if (HelpWindow* w = HelpWindow::Existing()) w->CloseHelp();
  };
  hooks.Help.FocusHelpWindow = [] {
    HelpWindow* w = HelpWindow::Existing();
    // The null test comes first, so without a window the answer is false, the same as for a hidden
    // one.
    return w != nullptr && w->FocusIfShown();
  };
  hooks.Help.OpenObservationHelp = [](const QString& helpFile, const QString& keyword) {
    HelpWindow::Instance().OpenFileAtKeyword(helpFile, keyword);
  };
  hooks.Help.ColourHelpWindow = [] {
    if (HelpWindow* w = HelpWindow::Existing()) w->ApplyColours();
  };
}

}  // namespace help
