// The settings kept between runs, in two files of the root folder:
// "ORVANTIX.INI", a binary file of 1675 bytes with every persistent value at a
// fixed byte position, and "Accessories.INI", the accessory list (eyepieces,
// focal multipliers and reducers) as 40-byte records.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace core {

inline constexpr const char* kSettingsFileName = "ORVANTIX.INI";
inline constexpr const char* kAccessoriesFileName = "Accessories.INI";
inline constexpr int kSettingsFileSize = 1675;
// Shorter files are refused; files from this size on are read.
inline constexpr int kSettingsFileMinimumSize = 1500;
inline constexpr int kAccessoryRecordSize = 40;

// The toolbox's accessory list, one entry per line, as the toolbox keeps it.
extern QStringList AccessoryLines;
// True once the toolbox has filled AccessoryLines at its load: from then on
// an empty list is the user's own and is written as an empty file.
extern bool AccessoryListFilled;

// The modes of WriteIniFile.
inline constexpr int16_t kMarkCentreOnly = 0;   // the active object marked as the chart centre
inline constexpr int16_t kWriteAfterSetup = 1;  // the folder setup
inline constexpr int16_t kWriteOnSave = 2;      // the save command and the end of the program

// Writes the settings. kMarkCentreOnly (and any mode below it) only marks
// the active object as the chart centre; kWriteAfterSetup and kWriteOnSave
// also write the settings file and the accessories file of RootFolder. Both
// files are replaced safely; a failed write is reported and the old file
// stays. Returns false when a file could not be written.
bool WriteIniFile(int16_t mode);

// Reads the settings file of RootFolder once at start-up. Returns 1 when the
// file was read and taken, 0 otherwise (after the reason has been shown);
// then nothing of the file is taken and the values in force stay.
int16_t ReadIniFile();

// The lines of an accessories file: every whole record that is not empty
// without its blanks and control characters, trimmed; nothing when the file
// does not exist or cannot be read.
std::optional<QStringList> ReadAccessoriesFile(const QString& path);

// Writes the accessory list to an accessories file: record n holds line n,
// trimmed, padded with blanks or cut to 40 characters; a blank line writes no
// record and leaves a zero-filled gap. A list without any non-blank line
// writes an empty file when `writeEmpty` is true (the user emptied the list),
// else nothing (a list the toolbox has not filled must not replace a good
// file). Returns false when the write failed (reported as "Could not write "
// and the path).
bool WriteAccessoriesFile(const QString& path, const QStringList& lines, bool writeEmpty = false);

}  // namespace core
