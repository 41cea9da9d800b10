// The Planet page of the Solar tab in the real toolbox: the title strip
// names the page's body when the user asks for its data, not at the load.
#include "toolbox/toolbox_fixture.h"

#include "astro/series_fixture.h"
#include "astro/vsop87.h"
#include "core/app_hooks.h"
#include "core/commands.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "solarsys/minor_body_commands.h"
#include "solarsys/minor_body_fixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace {

class PlanetTabTitleTest : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    toolboxtest::ToolboxTest::SetUp();
    solartabletest::ResetMinorBodyState();
    core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
    // The Earth and Jupiter at fixed heliocentric places.
    using astro::Vsop87Series;
    toolboxtest::Touch(root_ + QStringLiteral("EPHEM/VSOP87.BIN"),
                       seriestest::Vsop87File({{Vsop87Series::Entry(0, 0, 0), {{1.0, 0, 0}}},
                                               {Vsop87Series::Entry(0, 2, 0), {{1.0, 0, 0}}},
                                               {Vsop87Series::Entry(4, 0, 0), {{2.0, 0, 0}}},
                                               {Vsop87Series::Entry(4, 2, 0), {{5.2, 0, 0}}}}));
    solarsys::RegisterSolarSystemHooks();
  }
  void TearDown() override {
    toolboxtest::ToolboxTest::TearDown();
    solartabletest::ResetMinorBodyState();
  }
  QString Title() const { return toolbox::Controls(*toolbox_).Label11[0]->text(); }
};

// The load chooses the first body and plots its monitor, leaving the
// program's title; a quantity, a page of the page's tab strip and the
// retrieves for the page each write the body's name.
TEST_F(PlanetTabTitleTest, UserChoicesNameTheBodyInTheTitleStrip) {
  toolbox::ObjInfo& box = Create();
  const QString loadTitle = Title();
  core::Hooks().SolarSystem.LoadSolarTab();
  EXPECT_EQ(Title(), loadTitle);
  EXPECT_NE(Title(), QStringLiteral("Mercury"));

  toolbox::Controls(box).Combo5->setCurrentIndex(3);
  Q_EMIT toolbox::Controls(box).Combo5->activated(3);
  struct Case {
    const char* Choice;
    std::function<void()> Choose;
    // The retrieves with no body selected say so, and the page goes on.
    const char* Message = nullptr;
    const char* MessageTitle = nullptr;
  };
  const char* howToSelect =
      " to be able to trace it\r\n\r\n(1) Press the load button to load the current visible ones\r\n(2) Click on "
      "the list to choose one";
  const Case cases[] = {
      {"quantity",
       [&box] {
         toolbox::Controls(box).Combo7->setCurrentIndex(1);
         Q_EMIT toolbox::Controls(box).Combo7->activated(1);
       }},
      {"sub-tab", [&box] { Q_EMIT toolbox::Controls(box).SSTab17->tabBar()->tabBarClicked(1); }},
      {"retrieve for the page (comets)",
       [] { solarsys::CometsAsteroidsCommand(core::MinorBodyCommandId::RetrieveCometForPlanetTab); },
       "You should select a comet", "No comet still selected"},
      {"retrieve for the page (asteroids)",
       [] { solarsys::CometsAsteroidsCommand(core::MinorBodyCommandId::RetrieveAsteroidForPlanetTab); },
       "You should first select an asteroid", "No asteroid still selected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Choice);
    core::ToolboxControls().SetText(core::kCardCaptionLabel, QStringLiteral("M 31"));
    if (c.Message != nullptr) {
      prompts_.ExpectMessage(QLatin1String(c.Message) + QLatin1String(howToSelect), QLatin1String(c.MessageTitle),
                             platform::Buttons::Ok);
    }
    c.Choose();
    EXPECT_EQ(Title(), QStringLiteral("Jupiter"));
    prompts_.VerifyDone();
  }
}

}  // namespace
