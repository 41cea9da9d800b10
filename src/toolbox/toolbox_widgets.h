// Helpers the toolbox window's files share to make and arrange its controls:
// a tab strip of empty pages, a page whose body scrolls, titled groups of
// captioned boxes, lists that grow with their rows, the tab order that
// follows the layout, a widget named as its control, and the screen
// palette's colours the controls are painted with.
#pragma once

#include "core/colour_tables.h"
#include "core/toolbox_controls.h"

#include <QGroupBox>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QFrame;
class QBoxLayout;
class QIcon;
class QObject;
class QPushButton;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;
namespace platform {
class PictureBox;
}

namespace toolbox {

// A tab strip with its captions, each page an empty widget with a vertical
// layout.
QTabWidget* TabStrip(const QStringList& captions);

// The layout of page `index` of a strip made by TabStrip.
QLayout* PageLayout(QTabWidget* tabs, int index);

// A tab strip used as a row of tabs only: its pages hold nothing and take no
// height.
void ShowTabsOnly(QTabWidget* tabs);

// Fills page `index` of a strip made by TabStrip with `groups`, from the
// top, inside a scroll area: a page longer than the window scrolls instead
// of growing it, and what is left of a shorter page's height stays empty
// below the last group.
void FillPage(QTabWidget* tabs, int index, const std::vector<QWidget*>& groups);

// A caption over the controls of a page, named `name`: a caption longer
// than the page is wide takes more lines, never cut.
QLabel* PageCaption(const QString& text, const QString& name);

// A titled group of controls, each box in a row with its caption.
class ControlGroup {
 public:
  explicit ControlGroup(const QString& title, QWidget* frame = nullptr);

  QGroupBox* Box() const { return box_; }
  // A box with its caption on the left (the caption is its buddy); the tip,
  // when given and the box has none, explains what the short caption means.
  void Field(const QString& caption, QWidget* field, const QString& tip = QString());
  // A box with a caption label the window keeps (its text changes).
  void Field(QLabel* caption, QWidget* field);
  // A box under its caption, both across the whole row: a long text such as
  // a path keeps the group's width instead of what a caption leaves.
  void FieldUnder(const QString& caption, QWidget* field);
  // Two captioned boxes side by side in one row.
  void Fields(const QString& caption1, QWidget* field1, const QString& caption2, QWidget* field2);
  // The same with a first caption label the window keeps (it is shown and
  // hidden with its box).
  void Fields(QLabel* caption1, QWidget* field1, const QString& caption2, QWidget* field2);
  // A control across the whole row.
  void Wide(QWidget* widget);
  // Controls side by side across the row, in the order given; `right`, when
  // given, at the row's right end.
  void Row(std::initializer_list<QWidget*> widgets);
  void Row(const std::vector<QWidget*>& widgets, QWidget* right = nullptr);
  // Controls in a grid of `columns`, filled row by row.
  void Grid(const std::vector<QWidget*>& widgets, int columns);
  // Tool buttons close together, `perRow` to a row.
  void Buttons(const std::vector<QWidget*>& buttons, int perRow);

 private:
  void AddGrid(const std::vector<QWidget*>& widgets, int columns, int spacing);
  // The caption label of a box: its buddy, its tip, wrapped when long.
  static QLabel* CaptionOf(const QString& caption, QWidget* field, const QString& tip = QString());

  QGroupBox* box_;
  QGridLayout* grid_;
  int row_ = 0;
};

// A frame that takes no room while it holds nothing: the frames that later
// additions fill keep their place in the page without showing an empty box.
void CollapseWhileEmpty(QGroupBox* frame);

// A list box that takes the height of its rows, from `minRows` (an empty
// list stays that small) up to `maxRows`; a longer list scrolls.
void FitListToRows(QListWidget* list, int minRows, int maxRows);
// A list box of a fixed height of `rows` rows of text, whatever it holds (a
// longer list scrolls), so that the controls under it stay in place.
void FixListToRows(QListWidget* list, int rows);
// Makes `box` a read-only box of several lines, high enough for `lines`
// whole lines inside its frame and the document's margins, with the scroll
// bar under them that a line longer than the box brings.
void MakeLinesBox(QPlainTextEdit* box, int lines);
// A text box at least as wide as `widest`, its widest text, so that no
// character of it (a sign) is hidden.
void FitBoxToText(QLineEdit* box, const QString& widest);

// Runs `measure` (a size taken from the widget's font) now and again
// whenever the widget's font changes, as it does when the widget joins its
// window.
void MeasureWithFont(QWidget* widget, std::function<void()> measure);

// A box that holds the path of a file or folder: whenever it does not have
// the keyboard it shows the start of the path (where the folder is), not its
// end, and its tool tip shows the whole path under the tip it had before.
void ShowPathFromStart(QLineEdit* box);

// Puts a button at the right end of a tab strip's row of tabs (each page of
// the main tab strip keeps its hide button there).
void PutBesideTabs(QTabWidget* tabs, QWidget* button);
// Makes each button beside the tabs of a strip under `root` as large as the
// room the strip gives it, so that it shows whole (once the buttons and the
// strips have the window's font).
void FitButtonsBesideTabs(QWidget* root);

// Sets the tab order of every control under `root` to the order in which its
// layouts show them: row by row, each group's controls before the next
// group's, a tab strip's tabs before its pages.
void ChainTabOrder(QWidget* root);

// Makes the buttons one exclusive group, whatever widgets they sit in; the
// group belongs to `owner`.
void ExclusiveGroup(QObject* owner, const std::vector<QAbstractButton*>& buttons);
template <class B>
void ExclusiveGroup(QObject* owner, const std::vector<B*>& buttons) {
  std::vector<QAbstractButton*> present;
  for (B* button : buttons) {
    if (button != nullptr) present.push_back(button);
  }
  ExclusiveGroup(owner, present);
}

// A button picture: a glyph drawn in the middle of a small transparent square.
QIcon GlyphIcon(const QString& glyph);

// A picture button without a caption at the small square size of a toolbar
// button.
void MakeToolButton(QPushButton* button);

// Keeps the face of a picture button in step with the picture it names (its
// "picture" property): each picture the program names has a glyph, a state
// shown by a different glyph; a picture without one shows `fallback`.
void FollowPicture(QPushButton* button, const QString& fallback);

// Controls of an array, in index order, without the indexes that have none.
template <class W>
std::vector<QWidget*> Present(const std::vector<W*>& controls) {
  std::vector<QWidget*> widgets;
  for (W* control : controls) {
    if (control != nullptr) widgets.push_back(control);
  }
  return widgets;
}

// While an object of this class lives, the controls of `window` are being
// made: a control made without a parent (by the helpers here, or named with
// Named) takes the window's font and, when the window has compact controls,
// their sizes, before anything measures it. So it is measured as it will
// show once it joins the window, and its layouts are measured once. A
// control that does costly work when its font changes (a combo box makes
// its drop-down list) is better made inside the window.
class MakingControlsOf {
 public:
  explicit MakingControlsOf(QWidget* window);
  ~MakingControlsOf();
  MakingControlsOf(const MakingControlsOf&) = delete;
  MakingControlsOf& operator=(const MakingControlsOf&) = delete;

 private:
  QPointer<QWidget> previous_;
};

// Gives a widget made without a parent the font and sizes of the window
// whose controls are being made, when there is one.
void TakeWindowFontAndSizes(QWidget* widget);

// Gives a widget its control name and returns it.
template <class W>
W* Named(W* widget, const QString& name) {
  TakeWindowFontAndSizes(widget);
  widget->setObjectName(name);
  return widget;
}

// Gives a widget of a control array its name with the index, "Text2(2)".
template <class W>
W* Named(W* widget, const QString& array, int index) {
  TakeWindowFontAndSizes(widget);
  widget->setObjectName(core::ControlName(array, index));
  return widget;
}

// A progress bar drawn as a picture: a red box filled from the left edge over
// the given percent of its width (0 leaves it clear).
class ProgressStrip : public QWidget {
 public:
  explicit ProgressStrip(QWidget* parent = nullptr);
  void SetPercent(int percent);
  int Percent() const { return percent_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int percent_ = 0;
};

// Number of read-out labels Label8 and of cross-hair lines Line1, Line2,
// Line3 of the time plots.
inline constexpr int kPlotLabelCount = 13;
inline constexpr int kDayFinderLineCount = 4;
inline constexpr int kNightMonitorLineCount = 3;

// A line of a plot's cross-hair, a child of its surface (vertical or
// horizontal, one pixel wide), hidden until the pointer moves over the plot;
// the pointer passes through it to the surface.
QFrame* CrossHairLine(QWidget* surface, const QString& name, bool vertical);

// The picture box of a time plot: black, of a size in twips, printing in
// "Arial" 8, following the pointer.
inline constexpr double kPlotWidthTwips = 3900;
inline constexpr double kPlotHeightTwips = 2900;
// The Quick Finder's locator chart and altitude plot, in the narrower
// column beside the toolbox: as wide as the docked viewer's picture.
inline constexpr double kFinderPlotWidthTwips = 3390;
inline constexpr double kFinderPlotHeightTwips = 2520;
inline constexpr double kMonitorWidthTwips = 3900;
inline constexpr double kMonitorHeightTwips = 2400;
platform::PictureBox* NewPlotPicture(const QString& name, double widthTwips, double heightTwips);

// Grows a control array to at least n entries, keeping those it holds.
template <class W>
void GrowArray(std::vector<W*>& controls, std::size_t n) {
  if (controls.size() < n) controls.resize(n, nullptr);
}

// The colour number of one entry of the screen palette.
inline int32_t ScreenEntry(int entry) { return core::ScreenColours[static_cast<std::size_t>(entry)]; }

}  // namespace toolbox
