// The help reader, the window "Help": twelve topics, each a help file of
// HELP/ under the root folder (the constellation topic one file per
// constellation), chosen in three lists (topic Combo1, chapter Combo2,
// section Combo3); the chosen section's lines in the fixed-pitch list List1.
// The reader searches the shown lines, keeps three bookmarks, opens the
// active object's constellation page and turns a clicked line that names an
// object or carries a position into a jump of the main chart.
//
// Setting a list's position from code runs its choice handler when the
// position changes, as a user's choice does (Choose*); that is how the other
// windows drive the reader. While the reader shows, the map window, the
// toolbox and the viewer are disabled; every way out (CloseHelp, the close
// box) enables them again after a short wait. Esc closes the reader from any
// of its controls and Space from all but the search box, so the arrow keys
// move in the lists.
//
// A missing, empty or damaged file leaves the lists empty and shows one line
// that says so; nothing is created, and a failed chapter or section choice is
// retried once and then left empty.
//
// The window exists once, is created on first use and is only ever hidden.
#pragma once

#include "catalog/catalogue_files.h"
#include "core/single_window.h"
#include "help/help_file.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace help {

inline constexpr char kHelpCaption[] = "Orvantix: reference - click on the list to jump";
inline constexpr int kHelpWidthTwips = 8815;
inline constexpr int kHelpHeightTwips = 6885;

// The topics of Combo1, in order.
enum class HelpTopic {
  Reference = 0,
  Tables,
  Observations,
  Constellations,
  Clusters,
  Nebulae,
  Galaxy,
  Stars,
  Doubles,
  Variables,
  Nonexistent,
  Program,
};
inline constexpr int kTopicCount = 12;
// The constellation topic's position in Combo1.
inline constexpr int kConstellationTopic = static_cast<int>(HelpTopic::Constellations);
QString TopicTitle(int topic);
// The help file of a topic ("TARVO.HLP"); "AND.HLP" for the constellation topic.
QString TopicFile(int topic);
// The 88 constellation abbreviations, each followed by a blank.
QString ConstellationCodes();

// The search box's texts while and after searching.
inline constexpr char kSearching[] = "( Searching... )";
inline constexpr char kNotFound[] = "( Not found )";

// The buttons Command1(0) to Command1(8).
enum class HelpButton { Jump = 0, GetConstel, Find, Set1, Set2, Set3, Go1, Go2, Go3 };
inline constexpr int kHelpButtonCount = 9;
inline constexpr int kBookmarkCount = 3;

// How a mouse button released on the text list acts.
enum class ListRelease { Left, Right, Other };

class HelpWindow : public QWidget, public core::SingleWindow<HelpWindow> {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  ~HelpWindow() override;

  // The program's window, created (and loaded) on first use; the window when
  // it exists.
  static HelpWindow& Instance();

  // Shows the window where it was and gives it the focus.
  void ShowAndFocus();
  // Opens topic `topic` at its first chapter and section, shown and focused.
  void OpenTopic(int topic);
  // Opens chapter and section positions of the tables topic (loaded again
  // even when it shows), shown and focused.
  void OpenTablesSection(int chapter, int section);
  // Opens a help file outside the topics (the observation help file) on the
  // section indexed under `keyword`: the first section, in chapter order,
  // whose heading reads as the keyword when blanks and letter case are
  // ignored ("NGC224" finds "NGC 224"). Without such a section, and with an
  // empty keyword, the file opens at its first section. Shown and focused.
  void OpenFileAtKeyword(const QString& path, const QString& keyword);
  // Hides the window; a short wait later enables the map window, the viewer
  // and the toolbox again and gives the map window the focus.
  void CloseHelp();
  // Gives the window the focus when it shows; false when it does not.
  bool FocusIfShown();
  // Colours the window from the screen colours.
  void ApplyColours();

  // The lists set from code, as the other windows drive them: each runs its
  // choice handler when the position changes. False when the list holds
  // entries but not that position.
  bool SetTopic(int position);
  bool SetChapter(int position);
  bool SetSection(int position);
  // The choice handlers (a user's choice runs them even for the entry
  // already chosen).
  void ChooseTopic(int position);
  void ChooseChapter(int position);
  void ChooseSection(int position);
  // The buttons' actions.
  void Search();
  void Jump();
  void ShowActiveConstellation();
  void SetBookmark(int k);  // 1..3
  void GoToBookmark(int k);
  void ListButtonReleased(ListRelease button);
  void Button(HelpButton button);

  // State that the other windows and tests read.
  const QString& HelpFileName() const { return helpFileName_; }
  const HelpFile& OpenFile() const { return file_; }
  int CurrentSection() const { return currentSection_; }
  const QString& SearchText() const { return searchText_; }
  const catalog::ObjectRecord& HelpRecord() const { return helpRecord_; }

  // Controls.
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QComboBox* Combo3 = nullptr;
  QListWidget* List1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* Check1 = nullptr;
  std::array<QPushButton*, kHelpButtonCount> Command1{};
  QFrame* Line1 = nullptr;
  QTimer* CloseTimer = nullptr;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Bookmark {
    int Topic = -1;
    int Chapter = -1;
    int Section = -1;
    int Line = -1;
  };
  enum class Target { Chapters = 2, Sections = 3 };

  void FirstLoad();
  void LayOut();
  void FillHelpLists(int mode);
  // False when the file gave no chapter table (the lists stay empty and the
  // text list says why).
  bool LoadHelpChapters();
  bool LoadChapterSections(int chapter);
  void ShowSection(int position);
  void ShowFileProblem();
  // Sets a list's position without its signal; runs `handler` when it changed.
  // Sets a list's position without its signal and runs `handler` when the
  // position changed. False when the list holds entries but not that
  // position (an empty list keeps no position and that is no failure).
  template <class Handler>
  bool SetPosition(QComboBox* combo, int position, Handler handler);
  // The steps of a chapter choice; false when one failed.
  bool ListChapter(int position);
  void DisableOtherWindows();
  void EnableOtherWindows();
  // Opens the window at the map window's lower edge (at its left edge, or
  // the screen's when `keepLeft` is false), or, where it would cover the
  // toolbox there, where it covers least of the toolbox and the map's centre.
  void PlaceAtMapWindow(bool keepLeft);

  QString helpFileName_;
  Target target_ = Target::Chapters;
  HelpFile file_;
  std::optional<ChapterSections> chapter_;
  int currentSection_ = 0;
  QString searchText_;
  catalog::ObjectRecord helpRecord_;
  std::array<Bookmark, kBookmarkCount> bookmarks_{};
  bool retrying_ = false;
  bool loaded_ = false;
};

// Registers ShowHelp, ShowHelpTopic, ShowHelpSection, CloseHelp,
// FocusHelpWindow and ColourHelpWindow. Start-up calls it
// once.
void RegisterHelpHooks();

}  // namespace help
