// The guard over the program's hooks: after the start-up sequence of the real
// program, every hook of core::AppHooks is registered except those of the
// table below, which parts of the program still to be built will register.
// The table shrinks as they land: a hook of the table that is registered
// fails the test until its row goes, and a hook outside the table that is
// empty fails it too.
#include "program_fixture.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace apptest {
namespace {

// A hook left empty at start-up, with the part of the program that will
// register it (or, for a hook that stays empty on purpose, the reason).
struct EmptyHook {
  const char* Name;
  const char* Owner;
};

// Every hook is registered at start-up now; a hook declared for later work
// gets a row here until its owner registers it.
const std::vector<EmptyHook> kEmptyHooks = {};

// The names of the hooks that are empty now.
std::set<std::string> EmptyHookNames() {
  std::set<std::string> names;
  core::VisitHooks(core::Hooks(), [&names](std::string_view name, const auto& hook) {
    if (!hook) names.emplace(name);
  });
  return names;
}

TEST(HookListTest, VisitorReadsEveryHookInTheOrderOfTheStruct) {
  core::ResetHooks();
  std::vector<std::string_view> visited;
  core::VisitHooks(core::Hooks(), [&visited](std::string_view name, const auto&) { visited.push_back(name); });
  ASSERT_EQ(visited.size(), core::kHookCount);
  for (std::size_t i = 0; i < visited.size(); ++i) EXPECT_EQ(visited[i], core::kHookNames[i]) << i;
  EXPECT_EQ(EmptyHookNames().size(), core::kHookCount);
  core::Hooks().Program.ShowSplash = [] {};
  const std::set<std::string> empty = EmptyHookNames();
  EXPECT_EQ(empty.size(), core::kHookCount - 1);
  EXPECT_EQ(empty.count("ShowSplash"), 0u);
  core::ResetHooks();
}

TEST_F(ProgramTest, EveryHookIsRegisteredAtStartUpButThoseOfTheTable) {
  StartProgram();
  const std::set<std::string> empty = EmptyHookNames();
  const std::set<std::string_view> known(std::begin(core::kHookNames), std::end(core::kHookNames));
  std::set<std::string> table;
  for (const EmptyHook& row : kEmptyHooks) {
    SCOPED_TRACE(row.Name);
    EXPECT_TRUE(known.count(row.Name)) << "the table names no hook of core::AppHooks";
    EXPECT_TRUE(table.insert(row.Name).second) << "the table names the hook twice";
    EXPECT_TRUE(empty.count(row.Name)) << "registered now: remove its row (" << row.Owner << ")";
  }
  for (const std::string& name : empty) {
    EXPECT_TRUE(table.count(name)) << name << " is empty after start-up: register it, or give it a row";
  }
}

}  // namespace
}  // namespace apptest
