/*
 * Connects the table code, which knows no controls, to the toolbox's control store. Each entry
 * point builds a ToolboxTableDisplay for one table and hands it to the load, retrieve or
 * recompute, which reports back through it; the first two also get the boxes' contents from
 * ReadSettings. The display lives only for that call, which is enough because a recompute
 * postponed during a read runs before the read returns.
 */
#include "solarsys/minor_body_display.h"

#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "toolbox/toolbox_access.h"

#include <QCoreApplication>
#include <cmath>
#include <optional>

namespace solarsys {

namespace {

int Index(MinorBodyTable table) { return static_cast<int>(table); }

QString Control(const QString& array, int index) { return core::ControlName(array, index); }

QString ListName(MinorBodyTable table) {
  return table == MinorBodyTable::Comets ? core::kCometList : core::kAsteroidList;
}

// The table's controls in the toolbox's control store.
class ToolboxTableDisplay final : public MinorBodyDisplay {
 public:
  explicit ToolboxTableDisplay(MinorBodyTable table) : table_(table) {}
  void ShowStatus(const QString& text) override {
    core::ToolboxControls().SetText(Control(core::kSolarLabels, core::kSolarStatusLabel + Index(table_)), text);
  }
  void ShowProgress(double percent) override {
    core::ToolboxControls().SetValue(Control(core::kSolarProgressBars, Index(table_)),
                                     static_cast<int>(std::lround(percent)));
  }
  void ShowLines(const QStringList& lines) override {
    core::ToolboxControlStore& store = core::ToolboxControls();
    const QString list = ListName(table_);
    if (store.Lines(list) == lines) return;
    // An unchanged line count is taken to mean the same bodies, as after a recompute: row 12 of
    // 250 stays selected. A load that grows the list from 0 to 40 lines leaves -1, no selection.
    const bool keepSelection = store.Lines(list).size() == lines.size() && store.HasValue(list);
    // Read before SetLines, which may change the value.
    const int selected = store.Value(list);
    store.SetLines(list, lines);
    if (!keepSelection) {
      store.SetValue(list, -1);
    } else if (store.Value(list) != selected) {
      store.SetValue(list, selected);
    }
  }
  void EnableTableControls() override {
    toolbox::EnableMinorBodyTable(Index(table_));
  }
  void ProcessEvents() override { QCoreApplication::processEvents(); }

 private:
  MinorBodyTable table_;
};

// The table's boxes; a limit box that holds no number gets its initial text
// back before it is read.
MinorBodyLoadSettings ReadSettings(MinorBodyTable table) {
  core::ToolboxControlStore& store = core::ToolboxControls();
  const int k = Index(table);
  MinorBodyLoadSettings settings;
  const QString limitBox = Control(core::kSolarBoxes, core::kSolarLimitBox + k);
  settings.Limit = store.Text(limitBox);
  // Text such as "abc" in the comet box becomes "4.00", in the box too, so that it shows the limit
  // in force; "4,5" counts as a number and stays.
  if (!LimitValue(settings.Limit)) {
    settings.Limit = InitialLimitText(table);
    store.SetText(limitBox, settings.Limit);
  }
  settings.Pattern = store.Text(Control(core::kSolarBoxes, core::kSolarPatternBox + k));
  settings.OnlyInMap = store.Value(Control(core::kOnlyInMapBoxes, k)) == 1;
  settings.AsteroidDatabase = store.Value(core::kAsteroidDatabaseList);
  return settings;
}

}  // namespace

void LoadTableFromBoxes(MinorBodyTable table) {
  ToolboxTableDisplay display(table);
  LoadMinorBodyTable(table, ReadSettings(table), display);
}

void RetrieveSelectedBody(MinorBodyTable table) {
  core::ToolboxControlStore& store = core::ToolboxControls();
  const QString list = ListName(table);
  const QStringList lines = store.Lines(list);
  const int row = store.HasValue(list) ? store.Value(list) : -1;
  std::optional<QString> selected;
  // Without a valid row selected stays empty, which RetrieveMinorBody treats as entry 0, no body.
  // Otherwise it gets the line's text and not the row, since it reads the entry number from
  // characters 11 to 14.
  if (row >= 0 && row < lines.size()) selected = lines[row];
  ToolboxTableDisplay display(table);
  RetrieveMinorBody(table, ReadSettings(table), selected, !lines.isEmpty(), display);
}

void RecomputeTableInBoxes(MinorBodyTable table) {
  ToolboxTableDisplay display(table);
  RecomputeMinorBodyTable(table, display);
}

}  // namespace solarsys
