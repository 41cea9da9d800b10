#include "catalog/index_search.h"

#include "catalog/field_text.h"
#include "catalog/object_designations.h"
#include "catalog/object_summary.h"
#include "catalog/record_helpers.h"
#include "core/text_helpers.h"

namespace catalog {

namespace {

constexpr int kListLabelWidth = 17;
constexpr int kListSummaryWidth = 80;
constexpr int kListRaWidth = 7;
constexpr int kListDecWidth = 6;
constexpr int kListConstellationWidth = 3;
constexpr int kListTypeWidth = 5;

// The key of the record stored at position k of the condition's column (the
// record is read into rec).
std::optional<std::int32_t> KeyAtPosition(CatalogueVolume& volume, const IndexCondition& condition, int k,
                                          ObjectRecord& rec) {
  return IndexKey(volume, k, rec, condition.Field, condition.Column, FieldWidth(condition.Field));
}

// The record number at position k and whether its key lies in the range.
bool SinglePositionTest(CatalogueVolume& volume, const IndexCondition& condition, int k, int& recNo,
                        bool& inRange, ObjectRecord& rec) {
  if (!volume.ReadIndexEntry(condition.Column, k, recNo)) return false;
  const std::optional<std::int32_t> key = KeyAtPosition(volume, condition, k, rec);
  if (!key) return false;
  inRange = condition.KeyInRange(*key);
  return true;
}

}  // namespace

std::int32_t TypedValueKey(int field, const QString& text) {
  ObjectRecord scratch;
  const int width = RecordField(field, scratch, text);
  return RecordKey(scratch, field, width);
}

std::optional<IndexCondition> SetUpIndexCondition(CatalogueVolume& volume, int field, const QString& from,
                                                  const QString& to) {
  IndexCondition condition;
  condition.Field = field;
  condition.Column = IndexColumn(field);
  const QString& upperText = to.isEmpty() ? from : to;
  ObjectRecord scratch;
  const std::optional<int> lower = FindIndexPosition(volume, field, condition.Column, scratch, from, IndexBound::Lower);
  if (!lower) return std::nullopt;
  scratch = ObjectRecord();
  const std::optional<int> upper =
      FindIndexPosition(volume, field, condition.Column, scratch, upperText, IndexBound::Upper);
  if (!upper) return std::nullopt;
  condition.Lower = *lower;
  condition.Upper = *upper;
  condition.FromKey = TypedValueKey(field, from);
  condition.ToKey = TypedValueKey(field, upperText);
  return condition;
}

RecordSelection::RecordSelection() : flags_(kSelectionSize + 1, 0) {}

bool RecordSelection::Selected(int recNo) const {
  return recNo >= 1 && recNo <= kSelectionSize && flags_[static_cast<std::size_t>(recNo)] == -1;
}

void RecordSelection::Set(int recNo, bool selected) {
  if (recNo >= 1 && recNo <= kSelectionSize) flags_[static_cast<std::size_t>(recNo)] = selected ? -1 : 0;
}

std::vector<int> RecordSelection::SelectedRecords() const {
  std::vector<int> records;
  for (int recNo = 1; recNo <= kSelectionSize; ++recNo) {
    if (Selected(recNo)) records.push_back(recNo);
  }
  return records;
}

bool SelectConditionRange(CatalogueVolume& volume, const IndexCondition& condition, RecordSelection& selection,
                          const std::function<bool(const ObjectRecord&)>& keep) {
  if (!condition.InUse() || condition.Upper < condition.Lower) return true;
  ObjectRecord rec;
  if (condition.Lower == condition.Upper) {
    int recNo = 0;
    bool inRange = false;
    if (!SinglePositionTest(volume, condition, condition.Lower, recNo, inRange, rec)) return false;
    selection.Set(recNo, inRange && (!keep || keep(rec)));
    return true;
  }
  std::vector<int> recNos;
  if (!volume.ReadIndexEntries(condition.Column, condition.Lower, condition.Upper, recNos)) return false;
  for (const int recNo : recNos) {
    if (keep) {
      if (!volume.ReadRecord(recNo, rec)) return false;
      if (!keep(rec)) {
        // Selected then deselected: a record another range already chose is
        // dropped only for what this record itself fails.
        selection.Set(recNo, false);
        continue;
      }
    }
    selection.Set(recNo, true);
  }
  return true;
}

bool StrikeOutsideCondition(CatalogueVolume& volume, const IndexCondition& condition, RecordSelection& selection) {
  if (!condition.InUse()) return true;
  const int n = volume.RecordCount();
  std::vector<int> recNos;
  if (!volume.ReadIndexEntries(condition.Column, 1, std::min(condition.Lower - 1, n), recNos)) return false;
  for (const int recNo : recNos) selection.Set(recNo, false);
  if (!volume.ReadIndexEntries(condition.Column, std::max(condition.Upper + 1, 1), n, recNos)) return false;
  for (const int recNo : recNos) selection.Set(recNo, false);
  if (condition.Lower == condition.Upper && condition.Lower >= 1 && condition.Lower <= n) {
    ObjectRecord rec;
    int recNo = 0;
    bool inRange = false;
    if (!SinglePositionTest(volume, condition, condition.Lower, recNo, inRange, rec)) return false;
    if (!inRange) selection.Set(recNo, false);
  }
  return true;
}

ListedObject DescribeListedObject(const ObjectRecord& object) {
  const ObjectRecord rec = WrittenRecord(object);
  ListedObject listed;
  QString name1 = rec.Name1;
  QString name2 = rec.Name2;
  MakeListLabel(listed.Label, name1, name2, rec.ObjectType);
  float ra = 0;
  float dec = 0;
  ParseRecordRaDec(rec, ra, dec);
  listed.RaText = core::FormatSexagesimal(ra, kRaTextStyle);
  listed.DecText = core::FormatSexagesimal(dec, kDecTextStyle);
  listed.Constellation = rec.Constellation;
  listed.Type = rec.Name2.contains(QStringLiteral("GCVS")) ? QStringLiteral("VARST") : rec.ObjectType;
  ObjectRecord copy = rec;  // the summary marks the copy's position texts
  FormatObjectSummary(kSummaryStyle, copy, listed.Summary, kListSummaryWidth);
  return listed;
}

ListedObject DescribeActiveObjectForList(const ObjectRecord& object) {
  // The custom point gives its label and position, with blank constellation,
  // kind and summary.
  const ObjectRecord rec = WrittenRecord(object);
  ListedObject listed;
  listed.Type = rec.Name2.contains(QStringLiteral("GCVS")) ? QStringLiteral("VARST") : rec.ObjectType;
  QString name1 = rec.Name1;
  QString name2 = rec.Name2;
  MakeListLabel(listed.Label, name1, name2, listed.Type);
  listed.RaText = rec.RaText;
  listed.DecText = rec.DecText;
  listed.Constellation = rec.Constellation;
  ObjectRecord copy = rec;
  FormatObjectSummary(kSummaryStyle, copy, listed.Summary, kListSummaryWidth);
  return listed;
}

QString ObservingListLine(const ListedObject& listed) {
  // A short field is padded to its columns; the label and the summary are
  // also cut to theirs.
  const auto pad = [](const QString& text, int width) { return text.leftJustified(width, u' '); };
  // A list file is text: no zero character gets into it.
  return ShownFieldText(PaddedText(listed.Label, kListLabelWidth) + pad(listed.RaText, kListRaWidth) + u' ' +
                        pad(listed.DecText, kListDecWidth) + u' ' +
                        pad(listed.Constellation, kListConstellationWidth) + u' ' + pad(listed.Type, kListTypeWidth) +
                        u' ' + PaddedText(listed.Summary, kListSummaryWidth));
}

}  // namespace catalog
