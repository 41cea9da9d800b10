#include "core/toolbox_controls.h"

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

}  // namespace
