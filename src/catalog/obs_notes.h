// Observation notes: the short published notes of NGC and IC objects kept in
// HELP/NGC.OBS and HELP/IC.OBS of the root folder.
//
// A notes file is an index of 6-byte entries, entry n for catalogue number n
// (bytes (n - 1) x 6 + 1 ..: a little-endian Long, the 1-based position of the
// note text, and an Int16, its length), followed by the texts. A text is
// accepted only when its first 10 characters contain the digits of n, which
// guards against entries that point at another object's note.
#pragma once

#include "catalog/catalogue_files.h"

#include <QString>

#include <optional>

namespace catalog {

inline const QString kNgcNotesFile = QStringLiteral("HELP/NGC.OBS");
inline const QString kIcNotesFile = QStringLiteral("HELP/IC.OBS");

// The accepted note of catalogue number `number` in the notes file at path,
// or an empty text: for a missing or unreadable file, a number outside the
// index, a position of 0 or past the end, a length of 0 or less, or a text
// that does not mention the number. A length that runs past the end of the
// file reads to the end. Each note read is kept while the file's size and
// modification time stay the same.
QString ReadObsNote(int number, const QString& path);

// The note the toolbox shows for an object: nullopt when either notes file is
// missing (the box keeps what it shows); otherwise the note of the object's
// NGC number (Name2 before Name1), replaced by that of its IC number when it
// has one, trimmed, without a leading and a trailing line break, or an empty
// text when there is none.
std::optional<QString> ObsNoteText(const ObjectRecord& rec, const QString& rootFolder);

// Forgets the kept notes.
void ClearObsNoteCache();

}  // namespace catalog
