#include "catalog/obs_notes.h"

#include "core/number_text.h"
#include "platform/binary_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <limits>

namespace catalog {

namespace {

constexpr qint64 kEntrySize = 6;
constexpr qint64 kLengthOffset = 4;
// The characters at the start of a note that must name its number.
constexpr qsizetype kNumberWindow = 10;
// Leading and trailing control characters dropped from a note (a line break).
constexpr int kEndsDropped = 2;

struct KeptNote {
  qint64 Size = 0;
  QDateTime Modified;
  QString Text;
};

QHash<QPair<QString, int>, KeptNote>& KeptNotes() {
  static QHash<QPair<QString, int>, KeptNote> notes;
  return notes;
}

QString ReadNoteFromFile(int number, const QString& path) {
  platform::BinaryFile file;
  if (number <= 0 || !file.Open(path, platform::BinaryFile::Mode::Read)) return QString();
  const qint64 entry = (static_cast<qint64>(number) - 1) * kEntrySize;
  std::int32_t position = 0;
  if (file.Size() < entry + 1 || !file.ReadAt(entry + 1, position)) return QString();
  if (position <= 0 || position > file.Size()) return QString();
  std::int16_t length = 0;
  if (!file.ReadAt(entry + kLengthOffset + 1, length) || length <= 0) return QString();
  // A length past the end of the file reads what is there.
  const qint64 count = std::min<qint64>(length, file.Size() - position + 1);
  QByteArray bytes;
  if (!file.ReadBytesAt(position, count, bytes)) return QString();
  const QString text = platform::DecodeCp1252(bytes);
  if (!text.left(kNumberWindow).contains(QString::number(number))) return QString();
  return text;
}

// The number after a catalogue prefix of a name ("NGC 224" gives 224), or
// nullopt when the name has another prefix.
std::optional<int> CatalogueNumber(const QString& name, const QString& prefix) {
  if (!name.startsWith(prefix)) return std::nullopt;
  const double value = core::RoundHalfEven(core::ParseNumber(name.mid(prefix.size())));
  if (!(value > std::numeric_limits<int>::min() && value < std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(value);
}

// The note of the object's number in one catalogue (Name2 before Name1), or
// nullopt when neither name is of that catalogue.
std::optional<QString> CatalogueNote(const ObjectRecord& rec, const QString& prefix, const QString& path) {
  std::optional<int> number = CatalogueNumber(rec.Name2, prefix);
  if (!number) number = CatalogueNumber(rec.Name1, prefix);
  if (!number) return std::nullopt;
  return ReadObsNote(*number, path);
}

bool OnlyBlanksAndControls(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > u' ') return false;
  }
  return true;
}

}  // namespace

QString ReadObsNote(int number, const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return QString();
  const QPair<QString, int> key(info.absoluteFilePath(), number);
  const qint64 size = info.size();
  const QDateTime modified = info.lastModified();
  auto& notes = KeptNotes();
  const auto kept = notes.constFind(key);
  if (kept != notes.constEnd() && kept->Size == size && kept->Modified == modified) return kept->Text;
  const QString text = ReadNoteFromFile(number, path);
  notes.insert(key, KeptNote{size, modified, text});
  return text;
}

std::optional<QString> ObsNoteText(const ObjectRecord& rec, const QString& rootFolder) {
  const QString ngcPath = platform::ResolvePath(rootFolder, kNgcNotesFile);
  const QString icPath = platform::ResolvePath(rootFolder, kIcNotesFile);
  if (!QFileInfo(ngcPath).isFile() || !QFileInfo(icPath).isFile()) return std::nullopt;
  QString text = CatalogueNote(rec, QStringLiteral("NGC"), ngcPath).value_or(QString());
  if (std::optional<QString> ic = CatalogueNote(rec, QStringLiteral("IC"), icPath)) text = *ic;
  // Blanks at both ends go, and a line break at each end.
  while (text.startsWith(u' ')) text.remove(0, 1);
  while (text.endsWith(u' ')) text.chop(1);
  if (OnlyBlanksAndControls(text)) return QString();
  for (int i = 0; i < kEndsDropped && !text.isEmpty() && text.front().unicode() < u' '; ++i) text.remove(0, 1);
  for (int i = 0; i < kEndsDropped && !text.isEmpty() && text.back().unicode() < u' '; ++i) text.chop(1);
  return text;
}

void ClearObsNoteCache() { KeptNotes().clear(); }

}  // namespace catalog
