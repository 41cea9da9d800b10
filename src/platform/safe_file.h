// Safe replacement of a file the user owns: the new content is written to a
// temporary file in the same folder, every write is checked, and only then is
// the temporary file renamed over the target. On any failure the old file
// stays as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes `bytes` to `path` through a temporary file and a rename. With
// `keepBackup` the previous version (when there is one) is kept as
// `path` + ".bak", replacing an older backup. Returns false and leaves the
// old file untouched when anything fails; `errorText` then says why.
bool WriteFileSafely(const QString& path, const QByteArray& bytes, bool keepBackup = false,
                     QString* errorText = nullptr);

// Whether WriteFileSafely could replace `path` now: the temporary file it
// writes can be made in the folder. Nothing is written and the old file
// stays as it is; `errorText` says why not.
bool CanWriteFileSafely(const QString& path, QString* errorText = nullptr);

// "Could not write " followed by the path: the message for a failed write
// where the caller has none of its own.
QString CouldNotWriteMessage(const QString& path);

}  // namespace platform
