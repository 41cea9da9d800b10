/*
 * Routes the focus, key and release events of the object list to filling it, to picking its
 * selected line or to other commands.
 */
#include "mapwin/object_list.h"

#include "core/app_hooks.h"
#include "mapwin/map_keys.h"
#include "objects/chart_object_list.h"

namespace mapwin {

namespace {

// Key codes up to this one are the list's own keys (arrows, paging, Esc).
constexpr int16_t kLastListKey = 40;

void PickSelectedLine() {
  objects::PickFromChartList();
}

}  // namespace

QStringList ObjectListLinesOnFocus(int lineCount) {
  if (lineCount != 0) return {};
  return core::CallHook(core::Hooks().Selection.FillChartObjectList);
}

bool ObjectListNavigationKey(int16_t keyCode) {
  return keyCode != kKeyEnter && keyCode != kKeySpace && keyCode <= kLastListKey;
}

void ObjectListKeyDown(int16_t keyCode, int16_t shift) {
  const core::AppHooks& hooks = core::Hooks();
  // Enter and Space lie below kLastListKey, so they are tested before the range check; otherwise
  // they would pick a line. ObjectListNavigationKey must keep describing the same keys as the last
  // branch.
  if (keyCode == kKeyEnter) {
    int16_t key = kKeyEnter;
    int16_t noShift = 0;
    MapKeyCommand(key, noShift);
  } else if (keyCode == kKeySpace) {
    core::CallHook(hooks.Viewer.HideViewer);
    core::CallHook(hooks.ToolboxWindow.ShowToolbox);
  } else if (keyCode > kLastListKey) {
    int16_t key = keyCode;
    MapKeyCommand(key, shift);
  } else {
    PickSelectedLine();
  }
}

void ObjectListReleased() { PickSelectedLine(); }

}  // namespace mapwin
