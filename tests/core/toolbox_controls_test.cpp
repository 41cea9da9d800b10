#include "core/toolbox_controls.h"

#include "core/control_names.h"
#include "core/display_options.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolboxControls, ModelWritesAreToldAndWindowWritesAreNot) {
  core::ToolboxControlStore store;
  QStringList told;
  store.SetListener([&](const QString& control) { told.append(control); });
  store.SetText(core::ControlName(QStringLiteral("Text2"), 2), QStringLiteral("30"));
  store.SetValue(QStringLiteral("Check1(22)"), 1);
  store.SetLines(QStringLiteral("List5(0)"), {QStringLiteral("M 31")});
  store.StoreText(QStringLiteral("Text2(1)"), QStringLiteral("M 42"));
  store.StoreValue(QStringLiteral("SSTab16"), 3);
  EXPECT_EQ(told, (QStringList{"Text2(2)", "Check1(22)", "List5(0)"}));
  EXPECT_EQ(store.Text("Text2(2)"), "30");
  EXPECT_EQ(store.Text("Text2(1)"), "M 42");
  EXPECT_EQ(store.Value("Check1(22)"), 1);
  EXPECT_EQ(store.Value("SSTab16"), 3);
  EXPECT_EQ(store.Lines("List5(0)"), QStringList{"M 31"});
  // Unset controls read as empty and 0.
  EXPECT_EQ(store.Text("Text2(9)"), "");
  EXPECT_EQ(store.Value("Check1(0)"), 0);
  store.Clear();
  EXPECT_FALSE(store.HasText("Text2(1)"));
  store.SetText(QStringLiteral("Text2(1)"), QStringLiteral("x"));
  EXPECT_EQ(told.size(), 3);
}

// The program's store copies every value written for a mirrored control into
// its display option, by window and by model writes; assigning a store to it
// copies them too; Clear puts them back to 0. Other stores and other controls
// leave the options alone.
TEST(ToolboxControls, ProgramStoreMirrorsTheDisplayOptions) {
  struct Case {
    const QString& control;
    int16_t core::DisplayOptions::*option;
  };
  const Case cases[] = {{core::kSpectralCheck, &core::DisplayOptions::SpectralColours},
                        {core::kFullCardsCheck, &core::DisplayOptions::FullCards},
                        {core::kRiseSetCheck, &core::DisplayOptions::RiseSetOnCards},
                        {core::kAlwaysFullTheoryOption, &core::DisplayOptions::AlwaysFullTheory}};
  core::ToolboxControlStore& program = core::ToolboxControls();
  program.Clear();
  core::ResetDisplayOptions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control.toStdString());
    const auto option = [&c] { return core::CurrentDisplayOptions.*c.option; };
    core::ToolboxControlStore other;
    other.StoreValue(c.control, 1);
    other.SetValue(c.control, 1);
    EXPECT_EQ(option(), 0);
    program.StoreValue(c.control, 1);
    EXPECT_EQ(option(), 1);
    program.SetValue(c.control, 0);
    EXPECT_EQ(option(), 0);
    program = other;
    EXPECT_EQ(option(), 1);
    program.Clear();
    EXPECT_EQ(option(), 0);
  }
  program.StoreValue(core::kDsoCheck, 1);
  program.StoreValue(core::kZenithCheck, 1);
  EXPECT_EQ(core::CurrentDisplayOptions.Zenith, 0);
  program.Clear();
}

}  // namespace
