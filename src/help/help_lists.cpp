// The help window's three lists (topic, chapter, section): setting their
// positions, filling them from the help files and showing the chosen section.
#include "help/help_window.h"

#include "core/chart_state.h"
#include "help/help_window_internal.h"
#include "platform/paths.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace help {

using namespace window_internal;

namespace {

QString ProblemLine(HelpFileStatus status, const QString& name) {
  switch (status) {
    case HelpFileStatus::Missing: return QStringLiteral("( Help file missing: %1 )").arg(name);
    case HelpFileStatus::Empty: return QStringLiteral("( Help file empty: %1 )").arg(name);
    case HelpFileStatus::Unreadable: return QStringLiteral("( Help file unreadable: %1 )").arg(name);
    case HelpFileStatus::Damaged:
    case HelpFileStatus::Ok: break;
  }
  return QStringLiteral("( Help file damaged: %1 )").arg(name);
}

}  // namespace

// Moves a list and runs its handler directly, once per real change. A position that is already
// current returns true without running the handler, and -1 is accepted and passed on.
template <class Handler>
bool HelpWindow::SetPosition(QComboBox* combo, int position, Handler handler) {
  if (position < -1 || position >= combo->count()) {
    // A position the list does not hold fails; an empty list stays without one.
    return combo->count() == 0;
  }
  if (combo->currentIndex() == position) return true;
  {
    // The inner block ends before the handler runs, so the list's signals are blocked only during
    // the move and not while the handler works.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(position);
  }
  handler(position);
  return true;
}

bool HelpWindow::SetTopic(int position) {
  return SetPosition(Combo1, position, [this](int p) { ChooseTopic(p); });
}

bool HelpWindow::SetChapter(int position) {
  return SetPosition(Combo2, position, [this](int p) { ChooseChapter(p); });
}

bool HelpWindow::SetSection(int position) {
  return SetPosition(Combo3, position, [this](int p) { ChooseSection(p); });
}

void HelpWindow::FillHelpLists(int mode) {
  Empty(Combo2);
  Empty(Combo3);
  if (mode == 0) {
    Empty(Combo1);
    QStringList titles;
    for (int t = 0; t < kTopicCount; ++t) titles << TopicTitle(t);
    Append(Combo1, titles);
    SetTopic(0);
  } else {
    QStringList codes;
    // The codes stand four characters apart, three letters each: code 2 is characters 8 to 10.
    for (int i = 0; i < kConstellationCount; ++i) codes << ConstellationCodes().mid(4 * i, 3);
    Append(Combo2, codes);
  }
}

// Drops the old file and chapter before loading, so a failed load cannot leave sections of the
// former file behind. target_ decides where the titles go: Combo2 for Chapters, Combo3 for
// Sections. False means the file gave no usable table; a file without titles still returns true.
bool HelpWindow::LoadHelpChapters() {
  file_ = HelpFile();
  chapter_.reset();
  if (target_ == Target::Chapters) Empty(Combo2);
  const QString folder = core::CurrentChartState.RootFolder;
  file_ = HelpFile::Load(platform::ResolvePath(folder, QStringLiteral("HELP/") + helpFileName_));
  if (file_.Status() != HelpFileStatus::Ok) {
    ShowFileProblem();
    return false;
  }
  QComboBox* titles = target_ == Target::Chapters ? Combo2 : Combo3;
  const QStringList chapterTitles = file_.ChapterTitles();
  if (chapterTitles.isEmpty() && target_ == Target::Chapters) {
    List1->clear();
    currentSection_ = 0;
    List1->addItem(QStringLiteral("( No chapters in %1 )").arg(helpFileName_));
  }
  Append(titles, chapterTitles);
  // For Sections the handler shows nothing yet: chapter_ was reset above, so ShowSection returns
  // at once. ListChapter then fills Combo3 again through LoadChapterSections.
  SetPosition(titles, 0, [this](int p) {
    if (target_ == Target::Chapters) {
      ChooseChapter(p);
    } else {
      ChooseSection(p);
    }
  });
  return true;
}

bool HelpWindow::LoadChapterSections(int chapter) {
  Empty(Combo3);
  chapter_ = ReadChapterSections(file_, chapter);
  if (!chapter_) chapter_.emplace();  // no such chapter: no sections
  if (chapter_->Starts.empty()) {
    // A chapter without sections shows nothing rather than the last section.
    List1->clear();
    currentSection_ = 0;
  }
  // Titles and Starts run in parallel, so position p of Combo3 is section p + 1 of chapter_.
  Append(Combo3, chapter_->Titles);
  return true;
}

void HelpWindow::ShowFileProblem() {
  List1->clear();
  currentSection_ = 0;
  List1->addItem(ProblemLine(file_.Status(), helpFileName_));
}

void HelpWindow::ChooseTopic(int position) {
  if (position < 0 || position >= kTopicCount) return;
  Empty(Combo2);
  Empty(Combo3);
  target_ = Target::Chapters;
  helpFileName_ = TopicFile(position);
  if (position == kConstellationTopic) {
    FillHelpLists(1);
    helpFileName_ = TopicFile(kConstellationTopic);
    // Set before LoadHelpChapters, which would otherwise empty Combo2 and lose the codes just
    // filled in.
    target_ = Target::Sections;
  }
  LoadHelpChapters();
  if (SetChapter(0)) SetSection(0);
}

// ListChapter does the work. On failure the topic is chosen again, which can lead back here, and
// retrying_ stops that loop after one round. ShowSection shares the flag.
void HelpWindow::ChooseChapter(int position) {
  if (ListChapter(position)) return;
  // Choose the topic again once; when that fails too, leave the list empty
  // (or showing why the file could not be read).
  if (retrying_) {
    // With any other status the list holds the line from ShowFileProblem, which must stay visible.
    if (file_.Status() == HelpFileStatus::Ok) List1->clear();
    currentSection_ = 0;
    return;
  }
  retrying_ = true;
  ChooseTopic(Combo1->currentIndex());
  retrying_ = false;
}

bool HelpWindow::ListChapter(int position) {
  if (Combo1->currentIndex() != kConstellationTopic) {
    LoadChapterSections(position + 1);
    // SetSection returns true for an empty Combo3, so a chapter without sections counts as listed
    // and starts no retry.
    return SetSection(0);
  }
  if (position < 0 || position >= kConstellationCount) return false;
  helpFileName_ = ConstellationCodes().mid(4 * position, 3) + QStringLiteral(".HLP");
  target_ = Target::Sections;
  if (!LoadHelpChapters()) return false;
  LoadChapterSections(1);
  // A constellation page opens at its second section.
  return SetSection(1);
}

void HelpWindow::ChooseSection(int position) { ShowSection(position); }

void HelpWindow::ShowSection(int position) {
  // Returns before the list is cleared, so a message already in List1 survives.
  if (!chapter_ || chapter_->Starts.empty()) return;
  // currentSection_ counts from 1, with 0 for none, so position -1 clears the list and stops
  // below.
  currentSection_ = position + 1;
  List1->clear();
  if (currentSection_ == 0) return;
  if (currentSection_ > static_cast<int>(chapter_->Starts.size())) {
    currentSection_ = 0;
    // List the chapter again once; when that fails too, leave the list empty.
    if (retrying_) return;
    retrying_ = true;
    ChooseChapter(Combo2->currentIndex());
    retrying_ = false;
    return;
  }
  List1->addItems(SectionLines(file_, *chapter_, currentSection_));
}

}  // namespace help
