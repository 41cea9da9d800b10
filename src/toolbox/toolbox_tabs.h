// The tabs of the toolbox's main tab strip, by the page each shows, and the
// name of the serial port page's device box: what the toolbox's own files and
// the subsystems that run pages inside it (toolbox_access.h) name alike.
#pragma once

namespace toolbox {

inline constexpr int kMainTab = 0;
inline constexpr int kInfoTab = 1;
inline constexpr int kPlanTab = 2;
inline constexpr int kSolarTab = 3;
inline constexpr int kLx200Tab = 4;
inline constexpr int kEditTab = 5;
inline constexpr int kSetupTab = 6;
inline constexpr int kAddsTab = 7;
// The pages of the maintenance strip SSTab13 (the Adds tab's "System" page):
// the database builder ("Compile"), the record correction ("Errors"), the
// outline editor ("Outline"), and the batch run with its set-up ("Config").
inline constexpr int kDatabaseBuilderPage = 0;
inline constexpr int kRecordCorrectionPage = 1;
inline constexpr int kOutlineEditorPage = 2;
inline constexpr int kBatchConfigPage = 3;
// The serial port page's device box (an editable combo box): the device of
// the chosen COM slot.
inline constexpr char kSerialDeviceBoxName[] = "SerialDevice";

}  // namespace toolbox
