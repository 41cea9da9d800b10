// The ephemeris panel of the toolbox and the ephemeris list window efemlist
// on the real program: the panel's controls, the two buttons with their
// modal window, the busy guard, the right click's copy and save, the resize.
#include "app/program_fixture.h"

#include "core/clipboard_copy.h"
#include "core/control_names.h"
#include "core/report_save.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "timeplots/efemlist.h"
#include "timeplots/moon_phases.h"
#include "toolbox/ephemeris_panel.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace {

using apptest::ProgramTest;
using platform::Answer;
using platform::Buttons;
using timeplots::efemlist;

// The last line carries U+00BA, which code page 1252 stores as one byte and UTF-8 as two, so a
// file saved in the wrong encoding fails the byte comparison.
const QStringList kListLines = {QStringLiteral("DATE       DAY       |LST(0h)|"),
                                QStringLiteral("2008  2 29 Friday    |10:32.7|"),
                                QStringLiteral("elong \u00BA|")};

// Every line ends in CR LF, the last one too, so a table appended to an existing file starts on a
// line of its own.
QByteArray ListFileBytes() {
  QByteArray bytes;
  for (const QString& line : kListLines) bytes += platform::EncodeCp1252(line) + "\r\n";
  return bytes;
}

// Each test runs against a freshly started program, but efemlist is reached through the static
// Instance() and Existing(), so a test must not leave the window showing for the next one.
class EfemlistTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    core::MapTimeText = QString();
    // The expected rows depend on this date: the ephemeris list starts at 29 February 2008, the
    // day before the month's first, and the Moon table at April 2008.
    core::ToolboxControls().SetText(core::kDateTimeBox, QStringLiteral("2008-03-15 22:00:00"));
  }
  void TearDown() override {
    // Existing() is null when no test has needed the window yet. One left visible would be taken
    // by PressAndInspect for the window its own button opened.
    if (efemlist* window = efemlist::Existing()) window->hide();
    ProgramTest::TearDown();
  }

  // Presses a panel button; while the modal window shows, `inspect` runs on
  // it and the window is closed. Returns how many times the window showed.
  static int PressAndInspect(int button, const std::function<void(efemlist&)>& inspect) {
    int shown = 0;
    QTimer closer;
    closer.setInterval(10);
    // The click below does not return while the modal window is up, so the inspection has to come
    // from a timer that is already running and fires inside the window's own event loop.
    QObject::connect(&closer, &QTimer::timeout, [&] {
      efemlist* window = efemlist::Existing();
      // Ticks also arrive while the table is still being built, when the window may not exist or
      // is still hidden; those are passed over.
      if (window == nullptr || !window->isVisible()) return;
      ++shown;
      inspect(*window);
      // Closing the window lets the click return and keeps the next tick from counting the same
      // showing again. A failed ASSERT in `inspect` leaves only that callback, so this line is
      // still reached.
      window->reject();
    });
    closer.start();
    toolbox::Controls(Box()).Command18[static_cast<std::size_t>(button)]->click();
    closer.stop();
    return shown;
  }

  // The order of these two members matters: the scoped object holds on to the fake clipboard, so
  // the fake must be constructed first and destroyed last.
  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
};

TEST_F(EfemlistTest, ThePanelStartsWithTheFormsChoices) {
  ASSERT_EQ(toolbox::Controls(Box()).Command18.size(), 2u);
  EXPECT_EQ(Control<QPushButton>(QStringLiteral("Command18(0)"))->text(), QStringLiteral("Phases of the Moon"));
  EXPECT_EQ(Control<QPushButton>(QStringLiteral("Command18(1)"))->text(), QStringLiteral("Display ephemerides"));
  const char* const spans[] = {"one month", "two months", "six months", "one year"};
  for (int i = 0; i < 4; ++i) {
    auto* option = Control<QRadioButton>(core::ControlName(QStringLiteral("Option4"), i));
    EXPECT_EQ(option->text(), QString::fromLatin1(spans[i]));
    EXPECT_EQ(option->isChecked(), i == 0) << i;
  }
  // 21 of the 37 boxes start ticked. Each is checked both on the widget and through the lookup by
  // control name, so the two views cannot drift apart.
  const std::vector<int> ticked = {0, 2, 4, 9, 10, 13, 14, 15, 16, 17, 18, 19, 28, 29, 30, 31, 32, 33, 34, 35, 36};
  for (int i = 0; i < 37; ++i) {
    const bool expected = std::find(ticked.begin(), ticked.end(), i) != ticked.end();
    const QString name = core::ControlName(QStringLiteral("Check16"), i);
    EXPECT_EQ(Control<QCheckBox>(name)->isChecked(), expected) << i;
    EXPECT_EQ(core::ToolboxControls().Value(name) != 0, expected) << i;
  }
  EXPECT_EQ(Control<QLabel>(QStringLiteral("Label29"))->text(), QStringLiteral("(Idle)"));
  // The span options are one group: choosing one clears the others.
  toolbox::Controls(Box()).Option4[3]->click();
  EXPECT_FALSE(toolbox::Controls(Box()).Option4[0]->isChecked());
  EXPECT_EQ(timeplots::PanelOptions().SpanDays, 366);
}

TEST_F(EfemlistTest, PhasesOfTheMoonShowsTheTableModally) {
  const int shown = PressAndInspect(0, [](efemlist& window) {
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(window.windowTitle(), QString::fromLatin1(timeplots::kMoonPhasesCaption));
    EXPECT_EQ(window.List1->count(), 125);
    EXPECT_EQ(window.List1->item(0)->text().left(20).trimmed(), QStringLiteral("April 2008"));
    EXPECT_EQ(window.List1->currentRow(), timeplots::MoonPhasesTable().Selected);
    // QFontInfo describes the font really in use, not the one requested, so a proportional
    // substitute, which would break the column alignment, is caught.
    EXPECT_TRUE(QFontInfo(window.List1->font()).fixedPitch());
  });
  EXPECT_EQ(shown, 1);
  // The build's progress display must be back at rest once the window has closed.
  EXPECT_EQ(toolbox::Controls(Box()).Label29->text(), QStringLiteral("(Idle)"));
  EXPECT_EQ(toolbox::Controls(Box()).Picture11->Percent(), 0);
  EXPECT_TRUE(Box().isVisible());
}

TEST_F(EfemlistTest, DisplayEphemeridesTabulatesTheTickedColumnsOverTheChosenSpan) {
  // With every box cleared only the date, the weekday and LST(0h) remain, which makes the heading
  // short enough to compare whole.
  for (QCheckBox* box : toolbox::Controls(Box()).Check16) box->setChecked(false);
  toolbox::Controls(Box()).Option4[1]->click();
  const int shown = PressAndInspect(1, [](efemlist& window) {
    EXPECT_EQ(window.windowTitle(), QString::fromLatin1(timeplots::kEphemerisCaption));
    // The count includes the heading in item 0, so the first date is item 1. A shorter list stops
    // here, before item() could return null.
    ASSERT_EQ(window.List1->count(), 65);
    EXPECT_EQ(window.List1->item(0)->text(), QStringLiteral("DATE       DAY       |LST(0h)|"));
    EXPECT_TRUE(window.List1->item(1)->text().startsWith(QStringLiteral("2008  2 29 Friday    |")));
    EXPECT_EQ(window.List1->currentRow(), 0);
  });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(toolbox::Controls(Box()).Label29->text(), QStringLiteral("(Idle)"));
}

// A press while a table is being built (the build processes window events
// after each row) is ignored: one table, one window.
TEST_F(EfemlistTest, ASecondPressWhileATableIsBuiltIsIgnored) {
  int pressesDuringBuild = 0;
  QTimer presser;
  // A zero interval fires whenever events are processed, so presses land inside the build itself.
  presser.setInterval(0);
  QObject::connect(&presser, &QTimer::timeout, [&] {
    // Presses are limited to the build, because one made before or after it would rightly open a
    // window of its own.
    if (!timeplots::EphemerisTableBusy()) return;
    ++pressesDuringBuild;
    toolbox::Controls(Box()).Command18[0]->click();
    toolbox::Controls(Box()).Command18[1]->click();
  });
  presser.start();
  const int shown = PressAndInspect(1, [&presser](efemlist&) { presser.stop(); });
  // Without at least one press during the build, the single window below would prove nothing.
  EXPECT_GT(pressesDuringBuild, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(timeplots::EphemerisTableBusy());
}

// A right click puts every line on the clipboard, then offers the save; the
// window stays open whatever the answer. One row per answer.
TEST_F(EfemlistTest, ARightClickCopiesTheTableAndOffersToSaveIt) {
  efemlist& window = efemlist::Instance();
  timeplots::TableLines table;
  table.Lines = kListLines;
  // Filling the window directly gives known lines without building a table, and show() leaves
  // control with the test.
  window.Fill(table, QStringLiteral("caption"));
  window.show();
  const QString folder = root_ + QStringLiteral("tables/");
  QDir().mkpath(folder);
  const QString existing = folder + QStringLiteral("old.txt");
  const QByteArray oldContent = "old line\r\n";
  // "plain" is a file, so nothing can be created beneath it and the write to "plain/data.txt"
  // fails without relying on permissions.
  coretest::Touch(folder + QStringLiteral("plain"), "x");
  const QString blocked = folder + QStringLiteral("plain/data.txt");
  struct Case {
    const char* What;
    // No value stands for a cancelled dialog, an empty string for a dialog accepted without a
    // name; neither may write a file.
    std::optional<QString> Chosen;
    // No value means the overwrite question must not be asked at all.
    std::optional<Answer> Overwrite;
    bool Fails;
    QString File;
    QByteArray Content;  // empty: File does not exist
  };
  const std::vector<Case> cases = {
      {"cancelled", std::nullopt, std::nullopt, false, folder + "data.txt", {}},
      {"empty name", QString(), std::nullopt, false, folder + "data.txt", {}},
      {"new name", folder + "new.txt", std::nullopt, false, folder + "new.txt", ListFileBytes()},
      {"existing, Yes replaces", existing, Answer::Yes, false, existing, ListFileBytes()},
      {"existing, No appends", existing, Answer::No, false, existing, oldContent + ListFileBytes()},
      {"existing, Cancel leaves it", existing, Answer::Cancel, false, existing, oldContent},
      {"a write that fails", blocked, std::nullopt, true, blocked, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Both files are reset for each row, so no row depends on an earlier one. For "No appends" the
    // result is the 10 bytes of the old line followed by the whole table.
    QFile::remove(folder + "new.txt");
    coretest::Touch(existing, oldContent);
    clipboard_.SetText(QString());
    // The prompts are answered during the click, so they are all queued beforehand, in the order
    // they appear: copied, save name, overwrite, failure.
    prompts_.ExpectMessage(QString::fromLatin1(core::kTableCopiedMessage), QString::fromLatin1(core::kCopyDataTitle),
                           Buttons::Ok);
    prompts_.ExpectSaveFile(QString::fromLatin1(core::kSaveReportTitle), c.Chosen);
    if (c.Overwrite) {
      prompts_.ExpectMessage(QString::fromLatin1(core::kOverwriteQuestion), QString::fromLatin1(core::kOverwriteTitle),
                             Buttons::YesNoCancel, *c.Overwrite);
    }
    if (c.Fails) {
      prompts_.ExpectMessage(QStringLiteral("Could not write ") + blocked, QString::fromLatin1(core::kSaveReportTitle),
                             Buttons::Ok);
    }
    // An item view receives its mouse events on the viewport, so the click is sent there and not
    // to the list itself.
    QTest::mouseClick(window.List1->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    prompts_.VerifyDone();
    EXPECT_EQ(clipboard_.Text(), core::ListClipboardText(kListLines));
    EXPECT_TRUE(window.isVisible());
    if (c.Content.isEmpty()) {
      EXPECT_FALSE(QFileInfo(c.File).isFile());
    } else {
      EXPECT_EQ(coretest::ReadAll(c.File), c.Content);
    }
  }
  // Other buttons do nothing.
  clipboard_.SetText(QString());
  QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(clipboard_.Text().isEmpty());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(EfemlistTest, TheListFollowsTheWindowsSize) {
  efemlist& window = efemlist::Instance();
  window.show();
  // The gap between window and list is measured once and must hold at every size: were it 20 by
  // 20, a 500 by 300 window would need a 480 by 280 list.
  const QSize margins = window.size() - window.List1->size();
  for (const QSize size : {QSize(500, 300), QSize(900, 640), QSize(320, 200)}) {
    window.resize(size);
    // The new size may reach the list only after further events are processed, so the test waits
    // up to two seconds for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.List1->size() == size - margins; }, 2000))
        << window.List1->width() << "x" << window.List1->height();
  }
}

}  // namespace
