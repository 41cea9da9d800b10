/*
 * Builds the lines of the chart's object list and links its selection to the pick.
 * FillChartObjectList makes one line for each stored entry in table order, so line i stands for
 * plotted number i + 1; PickFromChartList and ScrollChartList depend on that. Catalogue records
 * are read volume by volume, then galaxies and solar-system bodies one at a time. ChartListLine
 * turns a record into display columns with a search tail behind them.
 */
#include "objects/chart_object_list.h"

#include "catalog/active_object.h"
#include "catalog/catalogue_files.h"
#include "catalog/field_text.h"
#include "catalog/name_lookup.h"
#include "catalog/object_designations.h"
#include "catalog/object_summary.h"
#include "catalog/record_helpers.h"
#include "chart/chart_layers.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/display_options.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "objects/active_selection.h"
#include "objects/info_panel.h"
#include "platform/busy_pointer.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace objects {

namespace {

constexpr int kSummaryWidth = 40;

// The search tail: descriptions and names without blanks, doubled
// separators made single.
QString SearchTail(const catalog::ObjectRecord& rec) {
  QString names = rec.Name1;
  if (!rec.Name2.trimmed().isEmpty()) names += u'/' + rec.Name2;
  QString tail = core::StripBlanks(rec.Description + u'\\' + rec.Notes + u'\\' + names);
  // An empty description and empty notes leave two backslashes before the names, which become one:
  // Name1 "M 31" with Name2 "NGC 224" gives "\M31/NGC224".
  core::CollapseRepeats(tail, u"\\\\");
  core::CollapseRepeats(tail, u"//");
  return tail;
}

// The record of a galaxy, comet, asteroid or major body as the list shows
// it, without touching the active object or the chart centre.
bool BodyOrGalaxyRecord(const chart::PlottedObject& entry, catalog::ObjectRecord& rec) {
  catalog::FoundRecordNumber = entry.RecordNumber;
  // A galaxy is read straight into rec, so it needs none of the saving and restoring that follows.
  if (entry.DatabaseCode == chart::kLedaCode) {
    return catalog::LoadGalaxyRecord(core::CurrentChartState.RootFolder, entry.RecordNumber, rec);
  }
  // Loading a body overwrites catalog::ActiveObject. The active record is therefore put back
  // before the status is tested, so that a failed load restores it too.
  const catalog::ObjectRecord active = catalog::ActiveObject;
  const catalog::ObjectLoadResult load = LoadPlottedObject(entry);
  rec = catalog::ActiveObject;
  catalog::ActiveObject = active;
  if (load.Status != catalog::ObjectLoad::Loaded) return false;
  if (entry.DatabaseCode != chart::kLedaCode) rec = ChartListBodyRecord(rec);
  return true;
}

}  // namespace

catalog::ObjectRecord ChartListBodyRecord(catalog::ObjectRecord rec) {
  // Comets and asteroids share one type word in the list.
  if (rec.ObjectType.startsWith(QLatin1String("ASTER"))) rec.ObjectType = QStringLiteral("COMET");
  // The Moon's and the Sun's notes end before the diameter.
  const QString name = catalog::TrimTrailingBlanks(rec.Name1);
  if (name == QLatin1String("Moon") || name == QLatin1String("Sun")) {
    const qsizetype diameter = rec.Notes.indexOf(QLatin1String("/Diam="));
    // Everything from "/Diam=" on is dropped, so notes of "a/Diam=b/c" become "a"; without that
    // mark they stay whole.
    if (diameter >= 0) catalog::RecordField(catalog::kFieldNotes, rec, rec.Notes.left(diameter));
  }
  return rec;
}

QString ChartListLine(catalog::ObjectRecord rec, bool fullCards) {
  float ra = 0;
  float dec = 0;
  catalog::ParseRecordRaDec(rec, ra, dec);
  const QString position =
      core::FormatSexagesimal(ra, catalog::kRaTextStyle) + u' ' + core::FormatSexagesimal(dec, catalog::kDecTextStyle);
  QString label;
  catalog::MakeChartLabel(label, rec.Name1, rec.Name2, rec.ObjectType);
  // Only the type column changes to VARST; the label above and the summary below still use the
  // record's own type.
  const QString type = rec.Name2.contains(QLatin1String("GCVS")) ? QStringLiteral("VARST") : rec.ObjectType;

  QString summary;
  catalog::FormatObjectSummary(catalog::kObjectListSummaryStyle, rec, summary, kSummaryWidth);
  summary = core::StripBlanks(summary);
  if (fullCards) {
    if (!rec.Description.trimmed().isEmpty()) summary += u' ' + core::StripBlanks(rec.Description);
    if (!rec.Notes.trimmed().isEmpty()) summary += u' ' + core::StripBlanks(rec.Notes);
  }
  const QString columns = core::FitToWidth(label, kListLabelWidth, core::kAlignLeft) + rec.Constellation + u' ' +
                          position + u' ' + type + u' ' + summary;
  // The tail is joined after the fitting, so the line width never cuts the text that a search
  // looks through.
  return core::FitToWidth(columns, kListLineWidth, core::kAlignLeft) + SearchTail(rec);
}

QStringList FillChartObjectList() {
  const int count = StoredPlottedCount();
  QStringList lines;
  if (count == 0) return lines;
  // The hourglass over the map window and the toolbox while the list fills;
  // each window has its own pointer back after.
  const platform::BusyPointer busy;
  // Each entry gets its placeholder first, so that lines can be filled out of order by index. An
  // entry whose files or volume cannot be opened keeps it, and the lines after it do not shift.
  for (int i = 0; i < count; ++i) lines.append(QLatin1String(kUnfilledListLine));
  const bool fullCards = core::CurrentDisplayOptions.FullCards != 0;
  const auto entryAt = [](int i) -> const chart::PlottedObject& {
    return chart::PlottedObjects[static_cast<std::size_t>(i)];
  };

  // Catalogue objects, grouped by database and volume so that each volume is
  // opened once.
  std::map<std::pair<int, int>, std::vector<int>> groups;
  for (int i = 0; i < count; ++i) {
    const chart::PlottedObject& entry = entryAt(i);
    if (entry.DatabaseCode >= 1 && entry.DatabaseCode <= catalog::kDatabaseSlots) {
      // Keeps the entry's index rather than the entry, so its line lands in table order although
      // the groups are read in order of database and volume.
      groups[{entry.DatabaseCode, entry.Volume}].push_back(i);
    }
  }
  for (const auto& [key, indexes] : groups) {
    const QString folder = catalog::DatabaseFolderPath(core::CurrentChartState.RootFolder, key.first);
    if (!catalog::VolumeFilesExist(folder, 0)) continue;
    core::CurrentChartState.DatabaseFolder = folder;
    catalog::CatalogueVolume volume;
    if (!volume.OpenVolume(folder, key.second)) continue;
    for (const int i : indexes) {
      catalog::ObjectRecord rec;
      // A failed read starts over from an empty record, so no half-read fields reach the line. The
      // line is still built, unlike that of a volume that did not open.
      if (!volume.ReadRecord(entryAt(i).RecordNumber, rec)) rec = catalog::ObjectRecord();
      lines[i] = ChartListLine(rec, fullCards);
    }
  }

  // Galaxies of the galaxy file, then the solar system.
  const bool solarSystem = core::CometCount + core::AsteroidCount + chart::PlanetsDrawn > 0;
  for (int i = 0; i < count; ++i) {
    const chart::PlottedObject& entry = entryAt(i);
    const bool galaxy = entry.DatabaseCode == chart::kLedaCode;
    const bool body = entry.DatabaseCode == chart::kCometCode || entry.DatabaseCode == chart::kAsteroidCode ||
                      entry.DatabaseCode == chart::kSolarSystemBodyCode;
    // Bodies are passed over when the comet, asteroid and planet counts add up to 0; galaxies do
    // not depend on those counts.
    if (!galaxy && !(body && solarSystem)) continue;
    catalog::ObjectRecord rec;
    // On failure the line keeps its placeholder.
    if (BodyOrGalaxyRecord(entry, rec)) lines[i] = ChartListLine(rec, fullCards);
  }
  return lines;
}

void PickFromChartList() {
  const auto& view = core::Hooks().Map.ChartObjectListView;
  if (!view) return;
  const int line = view().SelectedLine;
  // Covers both no selection (a negative line) and a list longer than the stored table.
  if (line < 0 || line >= StoredPlottedCount()) return;
  const chart::PlottedObject& entry = chart::PlottedObjects[static_cast<std::size_t>(line)];
  catalog::FoundRecordNumber = entry.RecordNumber;
  // Loaded here already because the name box below takes its text from catalog::ActiveObject.
  LoadPlottedObject(entry);
  core::CallHook(core::Hooks().ToolboxPanels.ShowNameBox, catalog::ActiveObject.Name1.trimmed());
  // ListLine mode asks the list for its selected line again instead of taking it from here, so the
  // selection must not change before this call.
  SelectChartObject(core::PickMode::ListLine);
}

void ScrollChartList(int position) {
  const auto& view = core::Hooks().Map.ChartObjectListView;
  // Position 0 means the pick found no entry, so the list stays where it is.
  if (position == 0 || !view) return;
  const core::ChartListView list = view();
  if (list.LineCount == 0) return;
  // position counts from 1 and list lines from 0, hence the - 1.
  if (list.LineCount >= position) {
    core::CallHook(core::Hooks().Map.SelectChartListLine, position - 1);
  } else if (list.TopLine + 1 < list.LineCount - 1) {
    core::CallHook(core::Hooks().Map.SetChartListTopLine, list.TopLine + 1);
  }
}

}  // namespace objects
