/*
 * Cuts look-up names, position texts and type codes out of fixed-column list lines, keeps the
 * lines in one program-wide model, and moves them to and from disk. Positions pass through a
 * scratch catalogue record, so a list line follows the same parsing rules as a record. Append,
 * RemoveRows, Clear and Replace alter the lines first and then call the listeners. The file
 * functions work on plain line lists and leave the model alone, so a caller hands what was read to
 * Replace or Append.
 */
#include "catalog/observing_list.h"

#include "catalog/catalogue_files.h"
#include "catalog/field_text.h"
#include "catalog/record_helpers.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "platform/text_lines.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace catalog {

namespace {

// Columns 12-31 hold the anchor; the right ascension starts 8 columns
// before the declination.
constexpr int kAnchorFirstColumn = 12;
constexpr int kAnchorSpan = 20;
constexpr int kRaWidth = 7;
constexpr int kDecWidth = 6;
constexpr int kFixedRaColumn = 18;
constexpr int kFixedDecColumn = 26;
constexpr int kTypeColumn = 37;
constexpr int kTypeWidth = 5;

// The characters of a line from 1-based `column`, `width` of them (fewer at
// the end of the line).
QString Columns(const QString& line, int column, int width) { return line.mid(column - 1, width); }

ListLinePosition ParseTexts(const QString& raText, const QString& decText) {
  ObjectRecord scratch;
  RecordField(kFieldRaText, scratch, raText);
  RecordField(kFieldDecText, scratch, decText);
  ListLinePosition position;
  ParseRecordRaDec(scratch, position.Ra, position.Dec);
  return position;
}

}  // namespace

QString ObservingListHead(const QString& line) { return PaddedText(line.left(kListHeadWidth), kListHeadWidth); }

// The cut comes before the trim, so leading blanks use up part of the 11 characters and later
// columns stay out of the key.
QString ObservingListNameKey(const QString& line) { return line.left(kListNameKeyWidth).trimmed().toUpper(); }

QString ObservingListPictureName(const QString& line) { return line.left(kListPictureNameWidth).trimmed(); }

// The blank is part of the match, so a sign joined to the text before it, as in a hyphenated name,
// is no anchor.
std::optional<ListLinePlaceTexts> ObservingListPlaceTexts(const QString& line) {
  const QString span = Columns(line, kAnchorFirstColumn, kAnchorSpan);
  // " +" wins over an earlier " -".
  qsizetype at = span.indexOf(QStringLiteral(" +"));
  if (at < 0) at = span.indexOf(QStringLiteral(" -"));
  if (at < 0) return std::nullopt;
  ListLinePlaceTexts texts;
  // For a blank in column 25 and the sign in column 26, at is 13 and p is 14: the declination
  // starts at 14 + 12 = 26 and the right ascension at 14 + 4 = 18, the same as the two fixed
  // columns.
  texts.AnchorPosition = static_cast<int>(at) + 1;
  texts.DecText = Columns(line, texts.AnchorPosition + kAnchorFirstColumn, kDecWidth);
  texts.RaText = Columns(line, texts.AnchorPosition + 4, kRaWidth);
  return texts;
}

std::optional<ListLinePosition> ObservingListPosition(const QString& line) {
  const std::optional<ListLinePlaceTexts> texts = ObservingListPlaceTexts(line);
  if (!texts) return std::nullopt;
  return ParseTexts(texts->RaText, texts->DecText);
}

ListLinePosition ObservingListFixedPosition(const QString& line) {
  return ParseTexts(Columns(line, kFixedRaColumn, kRaWidth), Columns(line, kFixedDecColumn, kDecWidth));
}

QString ObservingListTypeCode(const QString& line) { return Columns(line, kTypeColumn, kTypeWidth); }

QString ObservingListRowTip(const QString& line) {
  QString text = line.trimmed();
  // Each run of blanks becomes one blank.
  for (qsizetype k = text.indexOf(QStringLiteral("  ")); k >= 0; k = text.indexOf(QStringLiteral("  "))) {
    text = (text.left(k) + text.mid(k + 1)).trimmed();
  }
  return text + QStringLiteral("; double click to center in main map");
}

QStringList ObservingListModel::Heads() const {
  QStringList heads;
  heads.reserve(lines_.size());
  for (const QString& line : lines_) heads << ObservingListHead(line);
  return heads;
}

void ObservingListModel::Append(const QStringList& lines) {
  if (lines.isEmpty()) return;
  lines_ += lines;
  Changed();
}

void ObservingListModel::RemoveRows(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  // A row given twice would otherwise also take the line that moved up into its place.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  bool removed = false;
  // Going from the highest row down keeps the lower indexes valid: rows 3, 1, 3 of A B C D E take
  // D, then B, and leave A C E.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (*it < 0 || *it >= lines_.size()) continue;
    lines_.removeAt(*it);
    removed = true;
  }
  if (removed) Changed();
}

void ObservingListModel::Clear() { Replace({}); }

void ObservingListModel::Replace(const QStringList& lines) {
  lines_ = lines;
  Changed();
}

int ObservingListModel::AddListener(Listener listener) {
  // Ids only count up, so a stale id cannot remove a later listener.
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ObservingListModel::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ObservingListModel::Changed() {
  // A listener may remove itself; walk a copy.
  const auto listeners = listeners_;
  for (const auto& entry : listeners) {
    if (entry.second) entry.second();
  }
}

namespace {
ObservingListModel& ProgramList() {
  static ObservingListModel list;
  return list;
}
}  // namespace

ObservingListModel& ObservingList() { return ProgramList(); }

void ResetObservingList() { ProgramList().ForgetLines(); }

bool ReadObservingListFile(const QString& path, QStringList& lines) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  const QStringList read = platform::ReadCp1252Lines(file);
  // A read that broke off may still have returned some lines; the device's error state tells, and
  // it is checked before the caller's list is touched.
  if (file.error() != QFileDevice::NoError) return false;
  lines = read;
  return true;
}

QByteArray ObservingListFileBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += platform::EncodeCp1252(line);
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteObservingListFile(const QString& path, const QStringList& lines, bool append) {
  QByteArray bytes;
  bool read = true;
  if (append) {
    QFile old(path);
    // Appending needs a file that already exists: when it cannot be opened, nothing is written and
    // the message below appears.
    read = old.open(QIODevice::ReadOnly);
    if (read) {
      bytes = old.readAll();
      read = old.error() == QFileDevice::NoError;
    }
  }
  // An old file that cannot be read is never replaced by the new lines alone.
  if (!read || !platform::WriteFileSafely(path, bytes + ObservingListFileBytes(lines))) {
    platform::prompts().Message(platform::CouldNotWriteMessage(path), QStringLiteral("Error"));
    return false;
  }
  return true;
}

}  // namespace catalog
