// The batch panel's set-up file BATCH_CONFIG.INI read as text: lines of a key
// and its value. Stands on the platform alone, so that the file reader can be
// exercised on its own.
#pragma once

#include <QByteArray>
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

}  // namespace planner
