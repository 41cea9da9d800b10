// Start-up of the real program windows on the data folder the pipeline
// builds: the normal start with its two drawings and the docked toolbox, and
// a stored centre that no database knows.
#include "app_fixture.h"

#include "mapwin/map_window.h"
#include "toolbox/obj_info.h"

namespace apptest {
namespace {

// A sentinel that no drawing writes: a main drawing copies the whole chart
// state into LastDrawnChartState and so replaces it.
constexpr int16_t kNotDrawn = -7777;

class StartupPipelineData : public PipelineStartTest {
 protected:
  // Writes the settings file of the built-in state, the stored centre name
  // replaced when given.
  void WriteSettingsFile(const QString& centreName = QString()) {
    ASSERT_TRUE(core::WriteIniFile(1));
    if (centreName.isEmpty()) return;
    const QString path = root_ + QStringLiteral("ORVANTIX.INI");
    QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), core::kSettingsFileSize);
    bytes.replace(224, 16, centreName.toLatin1().leftJustified(16, ' ', true));
    Touch(path, bytes);
  }

  // Registers the program's hooks and counts the drawings start-up makes,
  // noting for each whether the minor bodies had been loaded before it.
  void RegisterCountingHooks() {
    app::RegisterProgramHooks();
    const auto redraw = core::Hooks().Map.RedrawMainChart;
    ASSERT_TRUE(redraw);
    core::Hooks().Map.RedrawMainChart = [this, redraw](core::RedrawMode mode) {
      core::LastDrawnChartState.ChartNumber = kNotDrawn;
      redraw(mode);
      if (core::LastDrawnChartState.ChartNumber != kNotDrawn) {
        drawings_.push_back(loads_.size());
      }
    };
    core::Hooks().SolarSystem.CometsAsteroidsCommand = [this](core::MinorBodyCommandId command) {
      loads_.push_back(core::IndexOf(command));
    };
  }

  std::vector<std::size_t> drawings_;  // per drawing: the tables loaded before it
  std::vector<int> loads_;
};

TEST_F(StartupPipelineData, NormalStartDrawsTwiceWithTheToolboxDocked) {
  WriteSettingsFile();
  const float ra = core::CurrentChartState.CentreRA;
  const float dec = core::CurrentChartState.CentreDec;
  RegisterCountingHooks();
  app::ProgramWindows windows;
  app::Main(windows);
  prompts_.VerifyDone();
  EXPECT_TRUE(prompts_.Asked().empty());
  EXPECT_EQ(core::StartingUp, 0);
  EXPECT_EQ(core::SetupAtStart, 0);
  const core::ChartState& s = core::CurrentChartState;
  EXPECT_FLOAT_EQ(s.CentreRA, ra);
  EXPECT_FLOAT_EQ(s.CentreDec, dec);
  EXPECT_FLOAT_EQ(core::TargetRA, s.CentreRA);
  EXPECT_FLOAT_EQ(core::TargetDec, s.CentreDec);
  // Drawn before and after the comet and asteroid tables were loaded.
  EXPECT_EQ(loads_, (std::vector<int>{0, 1}));
  EXPECT_EQ(drawings_, (std::vector<std::size_t>{0, 2}));
  // Both windows are shown, the toolbox docked at the map's lower-left corner.
  mapwin::MapWindow& map = mapwin::MapWindow::Instance();
  toolbox::ObjInfo* box = toolbox::ObjInfo::Existing();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(map.isVisible());
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->frameGeometry().left(), map.frameGeometry().left());
  EXPECT_EQ(box->frameGeometry().bottom(), map.frameGeometry().bottom());
  EXPECT_EQ(core::StartupLayout.ToolboxTop, box->frameGeometry().top() * 15);
  EXPECT_EQ(core::StartupLayout.ToolboxLeft, box->frameGeometry().left() * 15);
  EXPECT_EQ(core::StartupLayout.ToolboxHeight, box->frameGeometry().height() * 15);
  EXPECT_TRUE(map.LastDrawing().Drawn);
}

TEST_F(StartupPipelineData, UnknownStoredCentreStartsAtTheCustomPosition) {
  WriteSettingsFile(QStringLiteral("NOSUCHOBJECT 77"));
  RegisterCountingHooks();
  app::ProgramWindows windows;
  app::Main(windows);
  prompts_.VerifyDone();
  const core::ChartState& s = core::CurrentChartState;
  EXPECT_FLOAT_EQ(s.CentreRA, 13.4981f);
  EXPECT_FLOAT_EQ(s.CentreDec, 47.197f);
  // The go-to names the centre after the active object, the custom position.
  EXPECT_EQ(s.CentreObjectName.trimmed().toUpper(), QStringLiteral("[CUSTOM]"));
  EXPECT_EQ(drawings_.size(), 2u);
}

}  // namespace
}  // namespace apptest
