// Folder texts, file-name lookup without regard to letter case, and safe file
// names built from data.
//
// Folders are texts ending in '/'; a file is the plain join of a folder and a
// name. Names written with backslashes ("EPHEM\VSOP87.BIN") use '/' here.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// `folder` with a trailing '/' added when missing; an empty text stays empty
// (it means the current folder).
QString FolderText(const QString& folder);
// FolderText(folder) + name, backslashes in the name turned into '/'.
QString JoinPath(const QString& folder, const QString& name);

// The path of `relativeName` inside `folder` as it exists on disk: the exact
// name when it exists, else, component by component, an entry of the folder
// listing that matches without regard to letter case (the first in sorted
// order when several do). Components that match nothing are kept as written,
// so a missing file yields a path that a later existence check reports as
// missing, inside the existing folders. Folder listings are cached per folder
// and read again when the folder's modification time changes.
QString ResolvePath(const QString& folder, const QString& relativeName);
// The names in `folder` (sorted; empty when it is no folder), from the same
// kept listings as ResolvePath.
QStringList FolderEntries(const QString& folder);
// Drops every cached folder listing.
void ClearResolvePathCache();

// A file name built from data (an object name, an outline name) that can never
// reach outside its folder: only ASCII letters and digits, '_', '-', '+' and
// '.' are kept, runs of dots become one dot and leading dots are dropped.
// The result may be empty; callers refuse an empty name.
QString SafeFileName(const QString& text);

}  // namespace platform
