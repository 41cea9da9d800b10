/*
 * Runs the toolbox's database tools, all entered through DatabaseCommand. Building and reindexing
 * ask for a file and pass it to the catalogue code, whose progress lands in the log box. A
 * correction takes three commands: one takes a source, one takes a target, and CorrectRecord
 * merges the ticked fields and writes the result. Between them CorrectionSource holds a full
 * record, while CorrectionTarget holds only where the record lies. The editor boxes are display
 * only: the correction never reads their text.
 */
#include "toolbox/record_editor.h"

#include "catalog/active_object.h"
#include "catalog/database_builder.h"
#include "catalog/field_text.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "objects/active_selection.h"
#include "platform/prompts.h"
#include "toolbox/toolbar_commands.h"

#include <QFileInfo>

#include <array>
#include <optional>

namespace toolbox {

catalog::ObjectRecord CorrectionSource;
CorrectionLocator CorrectionTarget;

namespace {

using Command = core::ToolboxCommandId;

using core::Controls;

QString Box(int index) { return core::ControlName(core::kInfoBoxes, index); }

const QString kGetCurrentTitle = QStringLiteral("Get current");

// The record field (1..16) shown in box firstBox + k.
constexpr std::array<int, kEditorBoxesPerRecord> kFieldOfOffset = {4, 9, 14, 13, 11, 7, 12, 3, 15, 10, 8, 6, 5, 2, 1};
// Offset 5 is field 7, the magnitude, so it appears in box 30 for the source and box 45 for the
// target.
constexpr int kMagnitudeOffset = 5;

// The builder's progress goes into its log box, painted at each step.
void ShowBuilderLog(const QString& text) {
  Controls().SetText(Box(kBuilderLogBox), text);
  PaintBuilderLog();
}

// The open dialog of a builder tool: the chosen file; an empty path when the
// dialog was cancelled (the builder then says "Action was cancelled");
// nothing when the chosen file does not exist.
std::optional<QString> ChooseBuilderFile(const QString& title, const QString& filter, int filterIndex) {
  const std::optional<QString> chosen =
      platform::prompts().OpenFile(title, core::CurrentChartState.RootFolder, filter, filterIndex);
  if (!chosen || chosen->isEmpty()) return QString();
  if (!QFileInfo(*chosen).isFile()) return std::nullopt;
  return *chosen;
}

void BuildDatabases() {
  const std::optional<QString> path =
      ChooseBuilderFile(QStringLiteral("Select the source text file (SAC52 format) to be converted in SAC*.DAT/IND"),
                        QStringLiteral("All Files|*.*|TXT files|*.txt"), 2);
  // A chosen file that does not exist ends the tool here silently. A cancelled dialog gives an
  // empty path, which passes this test and reaches the builder.
  if (!path) return;
  catalog::DatabaseBuildSettings settings;
  if (Controls().HasText(Box(kNumberFromBox))) settings.NumberFrom = Controls().Text(Box(kNumberFromBox));
  settings.Log = ShowBuilderLog;
  catalog::BuildDatabaseFromTxt(*path, settings);
}

void RebuildOneIndex() {
  const std::optional<QString> path =
      ChooseBuilderFile(QStringLiteral("Select the SAC*.DAT file to be indexed (only one each time)"),
                        QStringLiteral("SAC*.DAT files|SAC*.dat"), 1);
  if (!path) return;
  catalog::RebuildIndex(*path, ShowBuilderLog);
}

// The codes a correction can write back to. The source is not held to this range, since it is only
// read.
bool IsDatabaseCode(int code) { return code >= 1 && code <= 15; }

// "Get current": the object last made active on the chart is loaded and
// shown as the source or the target.
void TakePickedObject(bool asTarget) {
  const objects::PickedObject& picked = objects::PickedLocator;
  // Plotted numbers count from 1; a lower one means that nothing has been picked yet.
  if (picked.PlottedNumber < 1) {
    platform::prompts().Message(QStringLiteral("Pick an object on the map first (right click on it)"),
                                kGetCurrentTitle, platform::Buttons::Ok);
    return;
  }
  if (asTarget && !IsDatabaseCode(picked.DatabaseCode)) {
    platform::prompts().Message(
        QStringLiteral("Only an object of the databases can be corrected, not a comet, an asteroid, a planet "
                       "or a galaxy of the galaxy file"),
        kGetCurrentTitle, platform::Buttons::Ok);
    return;
  }
  core::ChartState& s = core::CurrentChartState;
  s.ActiveVolume = picked.Volume;
  s.ActiveDatabase = picked.DatabaseCode;
  s.ActiveRecordNumber = picked.RecordNumber;
  // The load leaves the record in catalog::ActiveObject, which both branches below read, so
  // nothing may load another object in between.
  const catalog::ObjectLoadResult load = catalog::LoadObjectRecord(picked.DatabaseCode, picked.Volume,
                                                                   picked.RecordNumber);
  if (load.Status != catalog::ObjectLoad::Loaded) {
    if (load.Status == catalog::ObjectLoad::EphemerisFailed) {
      catalog::ShowObjectLoadProblem(load);
    } else {
      platform::prompts().Message(QStringLiteral("The record of the picked object could not be read"),
                                  kGetCurrentTitle, platform::Buttons::Ok);
    }
    return;
  }
  if (asTarget) {
    // Only the locator is kept. CorrectRecord reads the target again, so the fields that are not
    // ticked come from the file as it is then.
    CorrectionTarget = {picked.RecordNumber, picked.DatabaseCode, picked.Volume};
    ShowRecordInEditor(kTargetFirstBox, catalog::ActiveObject, 1);
  } else {
    ShowRecordInEditor(kSourceFirstBox, catalog::ActiveObject, 1);
    // A copy is needed because loading the target later replaces ActiveObject. It keeps the stored
    // texts, not the reformatted ones shown in the boxes.
    CorrectionSource = catalog::ActiveObject;
  }
}

// Reloads the target, overlays the ticked source fields and writes the whole record back. A failed
// load or write returns early and leaves the locator and the boxes as they were.
void CorrectRecord() {
  // No target is waiting: none was taken, or the last one has already been written.
  if (CorrectionTarget.RecordNumber < 0) return;
  const CorrectionLocator target = CorrectionTarget;
  const catalog::ObjectLoadResult load =
      catalog::LoadObjectRecord(target.DatabaseCode, target.Volume, target.RecordNumber);
  if (load.Status != catalog::ObjectLoad::Loaded) {
    platform::prompts().Message(QStringLiteral("The target record could not be read; nothing was written"),
                                QStringLiteral("Correct it !"), platform::Buttons::Ok);
    return;
  }
  catalog::ObjectRecord corrected = catalog::ActiveObject;
  for (int f = 0; f < kEditorFieldCount; ++f) {
    // Check boxes count from 0 and fields from 1: Check7(6) governs field 7, the magnitude.
    // Check7(15) governs field 16, which has no editor box.
    if (Controls().Value(core::ControlName(QStringLiteral("Check7"), f)) != 1) continue;
    const QString& source = catalog::FieldText(CorrectionSource, f + 1);
    // A blank source field is skipped even when ticked, so a correction can replace a text but not
    // erase one.
    if (core::StripBlanks(source).isEmpty()) continue;
    catalog::FieldText(corrected, f + 1) = source;
  }
  QString problem;
  const catalog::ObjectWrite written =
      catalog::WriteObjectRecord(target.DatabaseCode, target.Volume, target.RecordNumber, corrected, &problem);
  // IndexFailed goes on with Written: its problem is reported below, but the correction still
  // counts as done and the target is released.
  if (written != catalog::ObjectWrite::Written && written != catalog::ObjectWrite::IndexFailed) {
    // The target stays taken, so that the correction can be tried again.
    platform::prompts().Message(problem, QStringLiteral("Correct it !"), platform::Buttons::Ok);
    return;
  }
  if (written == catalog::ObjectWrite::IndexFailed) {
    platform::prompts().Message(problem, QStringLiteral("Correct it !"), platform::Buttons::Ok);
  }
  // Releasing the target makes a second click do nothing until a new target is taken.
  CorrectionTarget.RecordNumber = -1;
  // One loop clears both halves, boxes 25 to 54, because the target's boxes start right after the
  // source's: 25 + 15 = 40.
  for (int box = kSourceFirstBox; box < kTargetFirstBox + kEditorBoxesPerRecord; ++box) {
    Controls().SetText(Box(box), QString());
  }
  RedrawView();
}

}  // namespace

void ResetRecordEditor() {
  CorrectionSource = catalog::ObjectRecord();
  CorrectionTarget = CorrectionLocator{};
}

void ShowRecordInEditor(int firstBox, const catalog::ObjectRecord& rec, int reformat) {
  catalog::ObjectRecord copy = rec;
  // With reformat 0 or less the position texts are shown as stored, only padded like the other
  // fields.
  if (reformat > 0) {
    for (QString* text : {&copy.RaText, &copy.DecText}) {
      // Only the first slash of each text is replaced: "05/34.5" becomes "05 34.5".
      const qsizetype slash = text->indexOf(u'/');
      if (slash >= 0) (*text)[slash] = u' ';
    }
    float ra = 0;
    float dec = 0;
    catalog::ParseRecordRaDec(copy, ra, dec);
    copy.RaText = core::FormatSexagesimal(ra, catalog::kRaTextStyle);
    copy.DecText = core::FormatSexagesimal(dec, catalog::kDecTextStyle);
  }
  for (int k = 0; k < kEditorBoxesPerRecord; ++k) {
    // The boxes do not follow record order: offset 0 shows field 4, so field 4 stands in box 25 or
    // box 40.
    const int field = kFieldOfOffset[static_cast<std::size_t>(k)];
    QString text;
    if (k == kMagnitudeOffset) {
      text = core::GeneralNumberText(core::ParseNumber(copy.Magnitude)).trimmed();
    } else {
      text = catalog::PaddedText(catalog::FieldText(copy, field), catalog::FieldWidth(field));
    }
    Controls().SetText(Box(firstBox + k), text);
  }
}

void DatabaseCommand(core::ToolboxCommandId command) {
  switch (command) {
    case Command::BuildDatabases: BuildDatabases(); break;
    case Command::RebuildIndex: RebuildOneIndex(); break;
    case Command::CorrectionSource: TakePickedObject(false); break;
    case Command::CorrectionTarget: TakePickedObject(true); break;
    case Command::CorrectRecord: CorrectRecord(); break;
    default: break;
  }
}

}  // namespace toolbox
