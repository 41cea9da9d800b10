// Saving one body's orbital elements into its element file (the format of
// element_files.h): the body's line is replaced where its name is found (every
// line with that name), or one new line is appended; every other byte of the
// file is kept as it was.
//
// The new file is written to a temporary file of a unique name beside the
// element file, every write checked, flushed and synced, then read back and
// verified (preamble, marker and key line unchanged, the expected number of
// lines, each new line as built and reading back to the fields' values).
// Only then does the element file's previous content become
// `<element file>.bak` (renamed over that file's earlier backup) and the new
// file take the element file's name by a rename. Temporary files of earlier
// runs' saves of the same file are removed first. Any failure removes the
// temporary file, reports why and leaves the element file untouched.
//
// The fields are checked before anything is written: numbers only, the epoch
// a Julian day from 2,000,000 to 3,000,000, q or a above 0, e at least 0 (and
// below 1 for a minor planet), i from 0 to 180, the argument of perihelion,
// the node and the mean anomaly from 0 to 360, a perihelion time that is a
// date YYYYMMDD.DDD, and every text fitting its column.
#pragma once

#include "solarsys/element_files.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QIODevice;

namespace solarsys {

// The texts of the eleven element fields in key order: name, epoch (a Julian
// day), q or a, e, i, argument of perihelion, node, T or M, H, G, reference.
using ElementFieldTexts = std::array<QString, kElementFieldCount>;

// The file operations a save uses. The program uses the real file system;
// tests install one that fails on demand.
class ElementSaveFiles {
 public:
  virtual ~ElementSaveFiles();
  // Opens a file for reading; null when it cannot be opened.
  virtual std::unique_ptr<QIODevice> OpenForReading(const QString& path);
  // Creates a new empty file of a unique name beside `target` (the name of
  // the safe replace's temporary files) and opens it for writing; `path`
  // receives its path. Null when it cannot be created.
  virtual std::unique_ptr<QIODevice> CreateTemporary(const QString& target, QString& path);
  // Writes bytes; false unless all of them were written.
  virtual bool Write(QIODevice& device, const QByteArray& bytes);
  // Flushes the written data to the disk and closes the file; false on failure.
  virtual bool Finish(QIODevice& device);
  // Makes `to` hold the content of `from` (a hard link, else a copy); `to`
  // must not exist.
  virtual bool KeepCopy(const QString& from, const QString& to);
  // Renames `from` to `to`, replacing `to` in one step.
  virtual bool Rename(const QString& from, const QString& to);
  virtual bool Remove(const QString& path);
  virtual bool Exists(const QString& path);
};

// The operations in use: the real ones unless others were installed.
ElementSaveFiles& SaveFiles();
// Installs `files` (nullptr puts the real ones back).
void SetSaveFiles(ElementSaveFiles* files);

// The captions of the element fields of a kind of orbit, in key order.
QString ElementFieldLabel(int field, int16_t kind);

// The preamble's end and the key line of an element file.
struct ElementFileKey {
  bool Readable = false;  // the file could be opened
  bool HasMarker = false; // a "[DATA]" line was found
  ElementKeyColumns Columns;
};
ElementFileKey ReadElementFileKey(const QString& path, int16_t kind);

// Why the fields cannot be saved (naming the field), or nothing when they can.
std::optional<QString> CheckElementFields(const ElementFieldTexts& fields, int16_t kind,
                                          const ElementKeyColumns& columns);

// The epoch field's Julian day as written into the file: the Modified Julian
// Date in plain decimal text ("54400", "54400.25").
QString EpochFieldText(const QString& julianDayText);

// A body line of 255 characters with each field at its key column (a field
// without a column is left out). For a replaced line, `oldLine` gives the
// name as it stands under the name column.
QString NewElementLine(const ElementFieldTexts& fields, const ElementKeyColumns& columns,
                       const QString* oldLine = nullptr);

enum class ElementSaveStatus { Saved, NoMarker, Failed };
struct ElementSaveResult {
  ElementSaveStatus Status = ElementSaveStatus::Failed;
  int ReplacedLines = 0;  // 0: the body was appended
  QString Error;          // why a save failed
};

// Writes the file with the body's line replaced or appended, as described
// above. The fields must have passed CheckElementFields.
ElementSaveResult SaveElementLine(const QString& path, int16_t kind, const ElementFieldTexts& fields);

// Removes the temporary files that saves of element files killed in an
// earlier run left in the root folder's "EPHEM" folder (those of the safe
// replace, and the "elements-XXXXXX.tmp" of earlier versions); the program
// calls it at start-up. Returns how many.
int RemoveLeftElementTemporaries(const QString& rootFolder);

}  // namespace solarsys
