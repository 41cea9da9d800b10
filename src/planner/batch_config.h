// The batch panel's set-up file BATCH_CONFIG.INI in the root folder: lines of
// a key and its value, read once when the toolbox loads, filling the panel's
// project folder, list file and output folder.
#pragma once

#include <QString>
#include <QStringList>

namespace planner {

// The set-up file read: the values of its three keys ("" when the key is
// absent or has no value).
struct BatchConfig {
  QString AtlasFolder;    // "ATLAS_FOLDER="
  QString InputListFile;  // "INPUT_LIST_FILE="
  QString OutputDir;      // "OUTPUT_DIR="
};

// At most this many lines of the file are read; the rest is ignored.
inline constexpr int kBatchConfigLines = 20;

// The values of the keys in the file's lines: a line takes part when it is
// longer than one character and starts with the key; its value is the rest of
// the line, blanks trimmed; the last such line wins. Only the first
// kBatchConfigLines lines count.
BatchConfig ParseBatchConfig(const QStringList& lines);

// The file's bytes as lines (cp1252; line ends LF or CR LF).
QStringList BatchConfigLines(const QByteArray& bytes);

// Fills the batch panel from the root folder's BATCH_CONFIG.INI (found
// without regard to letter case) and shows the panel's tab strip: a folder
// value is set only when not empty, with '/' added when it lacks one; the
// list file is set as it is, so an absent key empties it. When there is no
// such file (or it cannot be read), nothing changes.
void LoadBatchConfig();

// Registers LoadBatchConfig as the hook the toolbox calls when it loads.
void RegisterBatchHooks();

}  // namespace planner
