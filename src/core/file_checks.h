// Checks that the folders the user has set hold what the program needs.
#pragma once

#include <QString>
#include <cstdint>

namespace core {

inline constexpr int16_t kCriticalFiles = 0;  // without them the program cannot start
inline constexpr int16_t kPictureFolders = 1; // without them only the pictures are missing

// True when `relativeName` ("GENERAL/SAC.DAT") names an ordinary file inside
// the folder, matched without regard to letter case. An empty folder text
// holds nothing.
bool HasFile(const QString& folder, const QString& relativeName);

// True when the folder `relative` ("N/1"; "" for the folder itself) under
// `folder`, matched without regard to letter case, holds at least one
// ordinary file. A folder that does not exist holds nothing.
bool HoldsAnyFile(const QString& folder, const char* relative);

// Checks the files of one mode against the folders of CurrentChartState. Lists
// every failed check in one message box and returns 0 when any check failed;
// returns -1, showing nothing, when every file was found.
int16_t CheckFiles(int16_t mode);

}  // namespace core
