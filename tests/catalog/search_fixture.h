// Helpers of the search tests: a root folder of random database volumes and
// the brute-force scan that the index searches must agree with. The scan
// reads every record of a DAT file in record order and keys its fields
// directly, with no index.
#pragma once

#include "catalog/cross_search.h"
#include "catalog/field_text.h"
#include "catalog/record_helpers.h"
#include "catalog/index_search.h"
#include "catalog/object_designations.h"
#include "catalog/object_summary.h"
#include "catalog/quick_finder.h"
#include "catalog_fixture.h"
#include "core/text_helpers.h"

#include <QStringList>

#include <vector>

namespace catalogtest {

// The records of a DAT file, in record order.
inline std::vector<catalog::ObjectRecord> ReadAllRecords(const QString& datPath) {
  const QByteArray dat = ReadFile(datPath);
  std::vector<catalog::ObjectRecord> records;
  for (qsizetype at = 0; at + catalog::kObjectRecordSize <= dat.size(); at += catalog::kObjectRecordSize) {
    records.push_back(catalog::DecodeObjectRecord(QByteArrayView(dat).sliced(at, catalog::kObjectRecordSize)));
  }
  return records;
}

// Whether field of rec keys between the keys of the typed texts from and to.
inline bool KeyBetween(const catalog::ObjectRecord& rec, int field, const QString& from, const QString& to) {
  const std::int32_t key = catalog::RecordKey(rec, field, catalog::FieldWidth(field));
  return key >= catalog::TypedValueKey(field, from) && key <= catalog::TypedValueKey(field, to);
}

// The observing-list line of a record, put together column by column.
inline QString ExpectedObservingLine(const catalog::ObjectRecord& rec) {
  QString label;
  QString name1 = rec.Name1;
  QString name2 = rec.Name2;
  catalog::MakeListLabel(label, name1, name2, rec.ObjectType);
  float ra = 0;
  float dec = 0;
  catalog::ParseRecordRaDec(rec, ra, dec);
  catalog::ObjectRecord copy = rec;
  QString summary;
  catalog::FormatObjectSummary(catalog::kSummaryStyle, copy, summary, 80);
  const QString type = rec.Name2.contains(QStringLiteral("GCVS")) ? QStringLiteral("VARST") : rec.ObjectType;
  return catalog::PaddedText(label, 17) + core::FormatSexagesimal(ra, catalog::kRaTextStyle) + u' ' + core::FormatSexagesimal(dec, catalog::kDecTextStyle) +
         u' ' + rec.Constellation + u' ' + type + u' ' + summary;
}

}  // namespace catalogtest
