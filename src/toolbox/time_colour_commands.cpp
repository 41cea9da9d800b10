/*
 * Carries out the toolbox commands that set the map time to the clock, pick a chart colour, choose
 * or drop the track overlay, and choose the batch run's list file and output folder.
 * TimeColourFileCommand hands each command to one helper, which asks the user where needed and
 * writes the result to core state, to the toolbox's controls or to both. The time and colour
 * helpers then redraw the view, the track helpers apply the toolbox fields, and the batch helpers
 * just fill their boxes. ApplySelectedSkyDirection stands apart and passes the selected direction
 * button to the sky view's hook.
 */
#include "toolbox/time_colour_commands.h"

#include "astro/night_info.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/map_time.h"
#include "core/toolbox_controls.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/widget_colours.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbar_commands.h"

#include <QFileInfo>
#include <QPushButton>

namespace toolbox {

namespace {

using Command = core::ToolboxCommandId;

using core::Controls;

using core::ApplyToolboxFields;

void SetTimeToNow() {
  Controls().SetValue(QStringLiteral("Frame1(7)"), 1);
  Controls().SetValue(QStringLiteral("Frame1(8)"), 1);
  // The date box's own change handling runs once for the new text (date
  // fields, calendar, sky time, comets and asteroids), then the box shows it.
  const QString now = core::FormatMapTime(platform::clock().Now());
  core::MapTimeBoxWritten(now);
  Controls().SetText(core::kDateTimeBox, now);
  astro::ComputeNightInfo(astro::kNightInfoFull);
  // The sky views follow the new time; the map stays what the zoom tabs
  // show (a chart stays a chart).
  core::CallHook(core::Hooks().SkyView.FollowMapTime);
  core::MapTimeFields time;
  // The calendar takes its date from the text the box now holds, and section keeps the part before
  // the first space. Text that does not parse leaves the calendar as it was.
  if (core::ParseMapTime(Controls().Text(core::kDateTimeBox), time)) {
    Controls().SetText(core::kMonthCalendar, core::FormatMapTime(time).section(u' ', 0, 0));
  }
  RedrawView();
}

void PickChartColour(Command command) {
  // ChartColourEntry gives -1 for other commands, which would index far outside ScreenColours, so
  // this may be called for the three colour commands only.
  const auto entry = static_cast<std::size_t>(ChartColourEntry(command));
  const platform::Colour initial = core::ScreenColours[entry];
  const platform::Colour chosen = platform::prompts().PickColour(initial);
  // A cancelled dialog gives the colour it opened on: nothing changes.
  if (chosen == initial) return;
  core::ScreenColours[entry] = chosen;
  if (ObjInfo* box = ObjInfo::Existing()) box->ShowChartColourButtons();
  RedrawView();
}

void LoadTrackFile() {
  const std::optional<QString> chosen = platform::prompts().OpenFile(
      QStringLiteral("Select the position file to be overlaid"), core::CurrentChartState.RootFolder,
      QStringLiteral("All Files|*.*|Text files (ASCII)|*.txt"), 2);
  // A cancelled dialog keeps the present track. With an answer the old name is dropped first, and
  // only an existing regular file takes its place.
  if (!chosen) return;
  core::TrackFileName.clear();
  Controls().SetText(core::kTrackFileBox, QString());
  if (chosen->isEmpty() || !QFileInfo(*chosen).isFile()) return;
  core::TrackFileName = *chosen;
  Controls().SetText(core::kTrackFileBox, *chosen);
  ApplyToolboxFields();
}

void ClearTrackFile() {
  core::TrackFileName.clear();
  ApplyToolboxFields();
}

// A folder of the batch panel as the run reads it: a relative text is inside
// the root folder.
QString BatchFolder(const QString& text) {
  return platform::FolderText(platform::ResolvePath(core::CurrentChartState.RootFolder, text));
}

void ChooseBatchList() {
  const std::optional<QString> chosen = platform::prompts().OpenFile(
      QStringLiteral("Select the list file to be processed"), BatchFolder(Controls().Text(core::kBatchProjectBox)),
      QStringLiteral("All Files|*.*|TXT Files|*.txt"), 2);
  if (!chosen || chosen->isEmpty() || !QFileInfo(*chosen).isFile()) return;
  Controls().SetText(core::kBatchListBox, *chosen);
}

void ChooseBatchOutputFolder() {
  QString start = Controls().Text(core::kBatchOutputBox);
  // With no output folder set yet, the dialog opens in the project folder.
  if (start.isEmpty()) start = Controls().Text(core::kBatchProjectBox);
  const std::optional<QString> chosen =
      platform::prompts().PickFolder(QStringLiteral("Output folder (lists, maps, etc)"), BatchFolder(start));
  if (!chosen || chosen->isEmpty() || !QFileInfo(*chosen).isDir()) return;
  QString folder = *chosen;
  // The stored folder ends in exactly the slash it needs: "maps/out" becomes "maps/out/", while a
  // drive or file system root that already ends in one is left alone.
  if (!folder.endsWith(u'/')) folder += u'/';
  Controls().SetText(core::kBatchOutputBox, folder);
}

}  // namespace

int ChartColourEntry(core::ToolboxCommandId command) {
  switch (command) {
    case Command::StarFillColour: return 3;
    case Command::DsoLabelColour: return 43;
    case Command::DsoCircleColour: return 42;
    default: return -1;
  }
}

void ApplySelectedSkyDirection() {
  const auto& set = core::Hooks().SkyView.SetSkyViewDirection;
  if (!set) return;
  // The loop counts on the directions from FullSky to North being consecutive and numbered like
  // the Option5 buttons. With no button selected, the hook is not called.
  for (int button = core::IndexOf(core::SkyDirection::FullSky); button <= core::IndexOf(core::SkyDirection::North);
       ++button) {
    if (Controls().Value(core::ControlName(QStringLiteral("Option5"), button)) != 0) {
      set(static_cast<core::SkyDirection>(button));
    }
  }
}

void TimeColourFileCommand(core::ToolboxCommandId command) {
  switch (command) {
    case Command::TimeNow: SetTimeToNow(); break;
    case Command::StarFillColour:
    case Command::DsoLabelColour:
    case Command::DsoCircleColour: PickChartColour(command); break;
    case Command::LoadTrackFile: LoadTrackFile(); break;
    case Command::ClearTrackFile: ClearTrackFile(); break;
    case Command::BatchListFile: ChooseBatchList(); break;
    case Command::BatchOutputFolder: ChooseBatchOutputFolder(); break;
    default: break;
  }
}

}  // namespace toolbox
