// Safe replacement of a file the user owns: the new content is written to a
// temporary file in the same folder, every write is checked and synced, and
// only then is the temporary file renamed over the target. On any failure the
// old file stays as it was.
//
// The temporary files of a replacement are named after the target:
// `<name>.XXXXXX.tmp` (six random letters). A process killed during a save
// may leave one behind; each save of a file first removes those of its own
// name that are older than the running program (a younger one may belong to
// a save in progress in another copy of the program).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace platform {

// Writes `bytes` to `path` through a temporary file and a rename. With
// `keepBackup` the previous version (when there is one) is kept as
// `path` + ".bak", replacing an older backup in one step, so that a backup
// is there at every moment once there has been one. Returns false and leaves
// the old file untouched when anything fails; `errorText` then says why.
bool WriteFileSafely(const QString& path, const QByteArray& bytes, bool keepBackup = false,
                     QString* errorText = nullptr);

// Whether WriteFileSafely could replace `path` now: the temporary file it
// writes can be made in the folder. Nothing is written and the old file
// stays as it is; `errorText` says why not.
bool CanWriteFileSafely(const QString& path, QString* errorText = nullptr);

// "Could not write " followed by the path: the message for a failed write
// where the caller has none of its own.
QString CouldNotWriteMessage(const QString& path);

// A replacement of `path` written by its caller: Open makes the temporary
// file (after removing the stale ones of the target), the caller writes it
// (through its path, or Write), and Commit puts it in place. A replacement
// that is not committed removes its temporary file.
class SafeReplacement {
 public:
  explicit SafeReplacement(const QString& path);
  ~SafeReplacement();
  SafeReplacement(const SafeReplacement&) = delete;
  SafeReplacement& operator=(const SafeReplacement&) = delete;

  // Makes the empty temporary file; false (with the reason) when it cannot.
  bool Open(QString* errorText = nullptr);
  const QString& TemporaryPath() const { return temporary_; }
  // Appends to the temporary file; false (with the system's reason) unless
  // every byte was written.
  bool Write(const QByteArray& bytes, QString* errorText = nullptr);
  // Syncs the temporary file to the disk, gives it the permissions of the
  // file it replaces, keeps the backup when asked and renames it over the
  // target. False (the target unchanged) when a step fails.
  bool Commit(bool keepBackup = false, QString* errorText = nullptr);
  // Removes the temporary file now.
  void Cancel();

 private:
  QString target_;     // the file replaced (a symbolic link resolved)
  QString backup_;     // the name the backup takes
  QString temporary_;  // empty until Open
  int handle_ = -1;
};

// When the running program started: temporary files older than this are
// left over from an earlier run.
QDateTime ProgramStartTime();

// The template of the temporary files of a replacement of `path`, for
// QTemporaryFile.
QString TemporaryFileTemplate(const QString& path);

// A free name for a temporary file of a replacement of `path` (nothing is
// made).
QString UnusedTemporaryName(const QString& path);

// Removes the temporary files of replacements of `path` (its own and its
// backup's) that are older than the running program. Returns how many.
int RemoveStaleTemporaries(const QString& path);

// Removes the files in `folder` whose names end in ".tmp" and match
// `pattern` (a regular expression matched against the whole name) and that
// are older than the running program: the start-up's clean-up of the
// program's own temporary names. Returns how many.
int RemoveStaleFiles(const QString& folder, const QString& pattern);

// Renames `from` to `to`, replacing `to`. When both names are already hard
// links of one file (a save stopped between making a backup and replacing
// the file leaves its backup so), rename() succeeds without doing anything;
// `from` is then removed, so that no temporary name stays behind. False when
// the rename failed.
bool RenameOnto(const QString& from, const QString& to);

// Makes `backup` hold the content `target` has now, replacing an older
// backup in one step: a hard link (else a copy) under a temporary name,
// renamed over the backup.
bool KeepBackupCopy(const QString& target, const QString& backup, QString* errorText = nullptr);

}  // namespace platform
