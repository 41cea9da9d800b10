// Searching a database volume through its index columns, never record by
// record: a condition on one indexed field is the range of positions of its
// column whose keys lie between the keys of the typed values; candidates come
// from one condition's range, and the other conditions strike out the record
// numbers stored outside their own ranges. The cross search and the Quick
// Finder share this, and the text of the object lines both show.
#pragma once

#include "catalog/catalogue_files.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace catalog {

// Record numbers the selection covers (1..33000, above the 32767 a volume
// may hold).
inline constexpr int kSelectionSize = 33000;

// One condition on an indexed field, set up against an open volume.
struct IndexCondition {
  int Field = 0;   // the record field, 0 while the condition is not in use
  int Column = 0;  // its index column
  int Lower = 0;   // first position whose key is not below FromKey
  int Upper = 0;   // last position whose key does not exceed ToKey
  std::int32_t FromKey = 0;
  std::int32_t ToKey = 0;

  bool InUse() const { return Field != 0; }
  // Whether the range holds at least one position.
  bool Matches() const { return InUse() && Upper >= Lower; }
  bool KeyInRange(std::int32_t key) const { return key >= FromKey && key <= ToKey; }
};

// The sort key a typed value has in field: the text written into a blank
// record, so that the key rules that look at other fields (type, second
// name) see blanks, whatever record a search read last.
std::int32_t TypedValueKey(int field, const QString& text);

// Sets up the condition "field lies between from and to" (to empty: the
// single value from) on its index column. Both texts are taken as given
// (callers trim and upper-case them). nullopt when the volume could not be
// read (see its ErrorText).
std::optional<IndexCondition> SetUpIndexCondition(CatalogueVolume& volume, int field, const QString& from,
                                                  const QString& to = QString());

// One 16-bit flag per record number 1..33000; record numbers outside that
// range are never selected.
class RecordSelection {
 public:
  RecordSelection();
  bool Selected(int recNo) const;
  void Set(int recNo, bool selected);
  // The selected record numbers, increasing.
  std::vector<int> SelectedRecords() const;

 private:
  std::vector<std::int16_t> flags_;
};

// Selects the records stored at the condition's positions Lower..Upper. A
// range of one position keeps its record only when that record's key lies in
// the condition's key range. With keep given, each record is read and stays
// selected only when keep accepts it. False when the volume could not be read.
bool SelectConditionRange(CatalogueVolume& volume, const IndexCondition& condition, RecordSelection& selection,
                          const std::function<bool(const ObjectRecord&)>& keep = {});

// Deselects the records stored at the positions before Lower and after Upper
// of the condition's column, and, for a range of one position, the record
// there unless its key lies in the key range. False when the volume could not
// be read.
bool StrikeOutsideCondition(CatalogueVolume& volume, const IndexCondition& condition, RecordSelection& selection);

// What the search lists show of an object: its list label, its position as
// "hh mm.m" and "sdd mm", its type ("VARST" for a variable star of the
// variable-star catalogue) and its one-line summary of width 80.
struct ListedObject {
  QString Label;
  QString RaText;
  QString DecText;
  QString Constellation;
  QString Type;
  QString Summary;
};
ListedObject DescribeListedObject(const ObjectRecord& rec);
// The same for the active object as the pin button and the map's key A add
// it: its position texts as they stand, the label made with the type shown.
ListedObject DescribeActiveObjectForList(const ObjectRecord& rec);

// The observing-list line of an object: its label in 17 characters, then
// its position (7 and 6), constellation (3), type (5) and summary (80),
// each followed by a blank but the summary; a short field is padded to its
// width, and the label and the summary are cut to theirs. The cross search lists its hits in this layout, and the
// atlas data dump writes it after the chart number.
QString ObservingListLine(const ListedObject& listed);

}  // namespace catalog
