// The observing list: one model of the list's lines, the rules by which every
// reader takes a line apart, and the list files (*.obs).
//
// The list window's whole-line box and the toolbox's short list are two views
// of the one model: every add, remove, clear and load changes the model once,
// and both views follow its change notice, so that the two boxes never differ
// in number or order of rows.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace catalog {

// The width of a row of the toolbox's short list: the head of a line.
inline constexpr int kListHeadWidth = 14;
// The width of the name key of look-ups by name, and of the picture look-up.
inline constexpr int kListNameKeyWidth = 11;
inline constexpr int kListPictureNameWidth = 17;

// The head of a line as the short list shows it: its first 14 characters,
// padded with blanks when the line is shorter.
QString ObservingListHead(const QString& line);
// The name key of look-ups by name: the first 11 characters, blanks trimmed,
// in capitals.
QString ObservingListNameKey(const QString& line);
// The name the picture look-up uses: the first 17 characters, trimmed.
QString ObservingListPictureName(const QString& line);

// The position texts of a line, found by its declination anchor: within
// columns 12-31, " +" when it occurs, else " -". With p the 1-based place of
// the match in those 20 characters, the declination is the 6 characters
// from column p + 12 and the right ascension the 7 characters from column
// p + 4. Nothing when the line holds neither (it has no position).
struct ListLinePlaceTexts {
  QString RaText;
  QString DecText;
  int AnchorPosition = 0;  // p
};
std::optional<ListLinePlaceTexts> ObservingListPlaceTexts(const QString& line);
// The position of a line by its anchor (hours, degrees), parsed as a record's
// position texts are; nothing when the line has no anchor.
struct ListLinePosition {
  float Ra = 0;
  float Dec = 0;
};
std::optional<ListLinePosition> ObservingListPosition(const QString& line);
// The position from the fixed columns (right ascension at 18, declination
// at 26), as the chart's list marks read it.
ListLinePosition ObservingListFixedPosition(const QString& line);
// The type code of columns 37-41.
QString ObservingListTypeCode(const QString& line);
// A row's tip in the toolbox: the whole line with every run of blanks made
// one blank and the outer blanks trimmed, then "; double click to center in
// main map".
QString ObservingListRowTip(const QString& line);

// The list.
class ObservingListModel {
 public:
  const QStringList& Lines() const { return lines_; }
  int Count() const { return static_cast<int>(lines_.size()); }
  bool IsEmpty() const { return lines_.isEmpty(); }
  // The heads of the lines, in list order.
  QStringList Heads() const;

  // Each change tells every listener once.
  void Append(const QStringList& lines);
  // Removes the rows of `rows` (any order; rows outside the list are
  // ignored), from the last to the first.
  void RemoveRows(std::vector<int> rows);
  void Clear();
  // The list becomes `lines` (a load that replaces the list).
  void Replace(const QStringList& lines);
  // Empties the list without telling anybody (a fresh program state).
  void ForgetLines() { lines_.clear(); }

  using Listener = std::function<void()>;
  // Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  void Changed();

  QStringList lines_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

// The program's list.
ObservingListModel& ObservingList();
// Empties the program's list without telling anybody (a fresh program
// state); its views keep listening.
void ResetObservingList();

// The lines of a list file: single-byte Windows-1252 text, any line end (CR
// LF, LF or CR). False, with `lines` untouched, when the file does not exist
// or cannot be read.
bool ReadObservingListFile(const QString& path, QStringList& lines);
// The bytes of a list file: each line in Windows-1252 and ended by CR LF.
QByteArray ObservingListFileBytes(const QStringList& lines);
// Writes `lines` to `path` through a safe replace; with `append` the file's
// old bytes come first. A failed write is reported as "Could not write "
// and the path, and the old file stays; false then.
bool WriteObservingListFile(const QString& path, const QStringList& lines, bool append = false);

}  // namespace catalog
