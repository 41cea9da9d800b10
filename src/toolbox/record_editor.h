// The toolbox's database tools: the database builder and the index rebuild on
// a file the user chooses, and the record editor, which copies chosen fields
// of one database record (the source) into another (the target) and writes
// the target back into its database file.
//
// The editor's boxes text(25) .. text(39) show the source and text(40) ..
// text(54) the target; the field boxes Check7(0) .. Check7(15) choose the
// fields, in record order. "Get current" takes the object the user last made
// active on the chart (objects::PickedLocator), never the cycling cursor.
#pragma once

#include "catalog/catalogue_files.h"
#include "core/commands.h"

#include <cstdint>

namespace toolbox {

// The first boxes of the source and the target.
inline constexpr int kSourceFirstBox = 25;
inline constexpr int kTargetFirstBox = 40;
inline constexpr int kEditorBoxesPerRecord = 15;
inline constexpr int kEditorFieldCount = 16;
// The builder's log box and its "Number from" box.
inline constexpr int kBuilderLogBox = 23;
inline constexpr int kNumberFromBox = 24;

// Paints the builder's log box at once, its newest line in sight: the
// builder and the index rebuild run in one go, without the event loop.
void PaintBuilderLog();

// The record the correction copies from.
extern catalog::ObjectRecord CorrectionSource;

// The record the correction writes to; RecordNumber -1 when none waits.
struct CorrectionLocator {
  int32_t RecordNumber = -1;
  uint8_t DatabaseCode = 0;
  uint8_t Volume = 0;
};
extern CorrectionLocator CorrectionTarget;

// Puts the source (blank) and the target (none) back to their start.
void ResetRecordEditor();

// The dispatcher's database commands: BuildDatabases, RebuildIndex,
// CorrectionSource, CorrectionTarget and CorrectRecord. Any other command
// does nothing.
void DatabaseCommand(core::ToolboxCommandId command);

// Shows rec in the editor boxes from text(firstBox) on: the position in the
// record's blank-separated layout ("05 34.5", "+41 16"; a slash in the
// stored text reads as a blank), the magnitude as a number with a decimal
// point, every other field at its fixed width. rec is not changed.
void ShowRecordInEditor(int firstBox, const catalog::ObjectRecord& rec, int reformat = 1);

}  // namespace toolbox
