// The sizes of the contents the save child writes, shared with the kill test
// that checks the files it leaves. They are large enough that one save takes
// a measurable time (tens of milliseconds in the sanitizer build).
#pragma once

namespace savecontents {

inline constexpr int kListLines = 1000;
inline constexpr int kReportLines = 300;
inline constexpr int kElementLines = 300;
inline constexpr int kBatchLines = 300;
inline constexpr int kParagraphs = 300;
inline constexpr int kOutlinePoints = 1500;
inline constexpr int kHorizonNodes = 300;
inline constexpr int kDumpLines = 300;
inline constexpr int kPdfPages = 3;
inline constexpr int kPdfLines = 300;

}  // namespace savecontents
