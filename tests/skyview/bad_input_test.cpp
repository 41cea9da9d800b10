// Bad texts at the sky page's time boxes: the sky time Text3(0) and the step
// Text3(1) take no typing, and a sky time that does not read as a date and a
// time (which the box can hold while the date fields are being typed into)
// makes the step buttons do nothing: no new map time, no redraw, no file.
// The horizon editor's file names: a name that names no horizon file loads
// nothing and keeps the nodes; a name the folder cannot hold is reported and
// writes nothing.
#include "skyview_fixture.h"

#include "core/control_names.h"
#include "core/map_time.h"
#include "platform/clock.h"
#include "platform/safe_file.h"
#include "skyview/horiz_edit.h"
#include "skyview/horizon_profile.h"
#include "skyview/sky_controls.h"
#include "support/bad_texts.h"
#include "support/folder_snapshot.h"
#include "toolbox/toolbox_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace skyviewtest {
namespace {

using testsupport::BadText;
using testsupport::FolderSnapshot;

class BadInputSkyview : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    ResetSkyViewState();
    toolboxtest::ToolboxTest::SetUp();
    Create();
    skyview::RegisterSkyControlHooks();
    core::Hooks().SkyView.DrawHorizonView = [this] { ++redraws_; };
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { ++redraws_; };
    core::CurrentChartState.FieldOfView = 30;
  }
  void TearDown() override {
    toolboxtest::ToolboxTest::TearDown();
    ResetSkyViewState();
  }
  QLineEdit* SkyTime() { return toolbox::Controls(*toolbox_).Text3[0]; }
  QLineEdit* Step() { return toolbox::Controls(*toolbox_).Text3[1]; }
  void Click(int button) { QTest::mouseClick(toolbox::Controls(*toolbox_).Command4[static_cast<std::size_t>(button)], Qt::LeftButton); }

  int redraws_ = 0;
};

TEST_F(BadInputSkyview, TimeBoxesTakeNoTyping) {
  const QString time = SkyTime()->text();
  const QString step = Step()->text();
  const FolderSnapshot before(temp_.path());
  const BadText typed[] = {
      {"letters", QStringLiteral("abc")},           {"comma", QStringLiteral("1,5")},
      {"date", QStringLiteral("2024-03-15 10:00")}, {"blanks", QStringLiteral("   ")},
      {"Greek", QStringLiteral("Ωμέγα")},           {"Chinese", QStringLiteral("北斗")},
      {"Arabic-Indic digits", QStringLiteral("١٢٣")},
  };
  for (const BadText& c : typed) {
    SCOPED_TRACE(c.Label);
    testsupport::TypeText(SkyTime(), c.Text);
    testsupport::TypeText(Step(), c.Text);
    QTest::keyClick(SkyTime(), Qt::Key_Return);
    QTest::keyClick(Step(), Qt::Key_Backspace);
    EXPECT_EQ(SkyTime()->text(), time);
    EXPECT_EQ(Step()->text(), step);
  }
  EXPECT_EQ(redraws_, 0);
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
}

TEST_F(BadInputSkyview, StepButtonsIgnoreASkyTimeThatIsNoDate) {
  std::vector<BadText> cases = testsupport::CommonBadTexts();
  const BadText dates[] = {
      {"comma seconds", QStringLiteral("2024-03-15 21:40,5")},
      {"day 30 of February", QStringLiteral("2024-02-30 10:00:00")},
      {"month 13", QStringLiteral("2024-13-01 10:00:00")},
      {"hour 25", QStringLiteral("2024-03-15 25:00:00")},
      {"minute 61", QStringLiteral("2024-03-15 10:61:00")},
      {"incomplete", QStringLiteral("2024-03-")},
      {"date only", QStringLiteral("2024-03-15")},
      {"long year", QStringLiteral("2") + QString(testsupport::kVeryLongText, QLatin1Char('0')) +
                        QStringLiteral("-01-01 10:00:00")},
      {"Arabic-Indic date", QStringLiteral("٢٠٢٤-٠٣-١٥ ١٠:٠٠:٠٠")},
  };
  cases.insert(cases.end(), std::begin(dates), std::end(dates));
  core::ToolboxControls().SetText(core::kDateTimeBox, QStringLiteral("2000-01-01 00:00:00"));
  const FolderSnapshot before(temp_.path());
  int tried = 0;
  for (const BadText& c : cases) {
    for (int button = 0; button <= 2; ++button) {
      SCOPED_TRACE(std::string(c.Label) + " button " + std::to_string(button));
      core::ToolboxControls().StoreText(core::kSkyDateBox, c.Text);
      redraws_ = 0;
      Click(button);
      EXPECT_EQ(core::ToolboxControls().Text(core::kSkyDateBox), c.Text);
      EXPECT_EQ(core::MapTimeText, QStringLiteral("2000-01-01 00:00:00"));
      EXPECT_EQ(redraws_, 0);
      ++tried;
    }
  }
  EXPECT_EQ(tried, 3 * static_cast<int>(cases.size()));
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
  prompts_.VerifyDone();

  // A sky time that reads steps on.
  core::ToolboxControls().StoreText(core::kSkyDateBox, QStringLiteral("2024-03-15 21:40:00"));
  Click(2);
  EXPECT_NE(core::MapTimeText, QStringLiteral("2000-01-01 00:00:00"));
}

// The editor's "Load from disk" and "Save to disk" with bad names from the
// file dialogs, in the data folder: every load is refused on the status line
// with the nodes kept, every save of a name the folder cannot hold gets the
// "Could not write" message; no file appears or changes.
TEST_F(BadInputSkyview, HorizonFileNamesThatNameNoFileChangeNothing) {
  skyview::ResetHorizonProfile();
  skyview::HorizonProfile.Count = 3;
  skyview::HorizonProfile.Nodes[0] = {-180.0f, 5.0f};
  skyview::HorizonProfile.Nodes[1] = {0.0f, 10.0f};
  skyview::HorizonProfile.Nodes[2] = {180.0f, 5.0f};
  skyview::HorizEdit& editor = skyview::HorizEdit::Open();
  const QString folder = temp_.path() + QLatin1Char('/');
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("folder.HOR")));
  const FolderSnapshot before(temp_.path());
  const auto click = [&](skyview::EditorCommand command) {
    editor.Command1[static_cast<std::size_t>(command)]->click();
  };

  std::vector<BadText> loads = testsupport::CommonBadTexts();
  loads.push_back({"a folder", QStringLiteral("folder.HOR")});
  loads.push_back({"a missing folder", QStringLiteral("missing/DEFAULT.HOR")});
  loads.push_back({"parent folders", QStringLiteral("../../../../DEFAULT")});
  for (const BadText& c : loads) {
    SCOPED_TRACE(std::string("load ") + c.Label);
    prompts_.ExpectOpenFile(QStringLiteral("Load an horizon file"),
                            c.Text.isEmpty() ? QString() : folder + c.Text);
    click(skyview::EditorCommand::Load);
    prompts_.VerifyDone();
    EXPECT_EQ(editor.Model().Count(), 3);
    if (!c.Text.isEmpty()) {
      EXPECT_TRUE(editor.StatusLine->text().startsWith(QStringLiteral("No horizon could be read from")));
    }
  }

  const BadText saves[] = {
      {"very long digits", QString(testsupport::kVeryLongText, QLatin1Char('9'))},
      {"very long letters", QString(testsupport::kVeryLongText, QLatin1Char('x'))},
      {"long Greek", QString(300, QChar(0x03A9))},
      {"a folder", QStringLiteral("folder.HOR")},
      {"a missing folder", QStringLiteral("missing/DEFAULT.HOR")},
  };
  for (const BadText& c : saves) {
    SCOPED_TRACE(std::string("save ") + c.Label);
    const QString path = skyview::HorizonFileDialogPath(folder + c.Text);
    prompts_.ExpectSaveFile(QStringLiteral("Save the horizon"), folder + c.Text);
    if (QFileInfo::exists(path)) {
      prompts_.ExpectMessage(QStringLiteral("Should the previous file be overwritten?\r\nYes=Replace (Cancel=abort saving)"),
                             QStringLiteral("Overwriting confirmation"), platform::Buttons::YesNoCancel,
                             platform::Answer::Yes);
    }
    prompts_.ExpectMessage(platform::CouldNotWriteMessage(path), QStringLiteral("Error"), platform::Buttons::Ok);
    click(skyview::EditorCommand::Save);
    prompts_.VerifyDone();
  }
  EXPECT_EQ(FolderSnapshot(temp_.path()).Differences(before), "");
  delete skyview::HorizEdit::Existing();
}

}  // namespace
}  // namespace skyviewtest
