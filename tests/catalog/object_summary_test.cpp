#include "catalog/object_summary.h"

#include "catalog/active_object.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

#ifndef ORVANTIX_QSTRING_PRINTTO
#define ORVANTIX_QSTRING_PRINTTO
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
#endif

namespace {

using namespace catalog;

ObjectRecord SummaryRecord(std::initializer_list<std::pair<int, const char*>> fields) {
  ObjectRecord rec;
  RecordField(kFieldRaText, rec, QStringLiteral("05 30.0"));
  RecordField(kFieldDecText, rec, QStringLiteral("+41 16"));
  for (const auto& [field, text] : fields) RecordField(field, rec, QString::fromUtf8(text));
  return rec;
}

QString Summary(ObjectRecord rec, int width = 40, int style = kSummaryStyle) {
  QString summary = QStringLiteral("old");
  FormatObjectSummary(style, rec, summary, width);
  return summary;
}

struct Case {
  const char* What;
  ObjectRecord Rec;
  const char* Summary;
};

// Every form, with the examples of the summary's documentation and the
// boundary of the unknown magnitude (above 79).
TEST(ObjectSummary, EveryForm) {
  const std::vector<Case> cases = {
      {"galaxy",
       SummaryRecord({{kFieldObjectType, "GALXY"}, {kFieldClassText, "Sb"}, {kFieldMagnitude, "3.4"},
               {kFieldSizeText, "178'x63'"}, {kFieldStarsOrPa, "35"}}),
       "Sb/3.4m/178'x63'/35ºAP"},
      {"galaxy without magnitude",
       SummaryRecord({{kFieldObjectType, "GALXY"}, {kFieldClassText, "Sb"}, {kFieldMagnitude, "99.9"},
               {kFieldSizeText, "178'x63'"}, {kFieldStarsOrPa, "35"}}),
       "Sb/178'x63'/35ºAP"},
      {"open cluster",
       SummaryRecord({{kFieldObjectType, "OPNCL"}, {kFieldClassText, "II2r"}, {kFieldMagnitude, "6.3"},
               {kFieldSizeText, "30'"}, {kFieldStarsOrPa, "120"}}),
       "II2r/6.3m/30'/120*"},
      {"dark nebula angle", SummaryRecord({{kFieldObjectType, "DRKNB"}, {kFieldMagnitude, "99.9"}, {kFieldStarsOrPa, "12"}}),
       "12ºAP"},
      {"star", SummaryRecord({{kFieldObjectType, "STR"}, {kFieldClassText, "A0V"}, {kFieldMagnitude, "2.1"}}), "2.1m/A0V"},
      {"star without magnitude", SummaryRecord({{kFieldObjectType, "STR"}, {kFieldClassText, "A0V"}, {kFieldMagnitude, "80"}}),
       "[NO]m/A0V"},
      {"variable star",
       SummaryRecord({{kFieldObjectType, "VARST"}, {kFieldMagnitude, "5.7"}, {kFieldBrightestStar, "6.8"},
               {kFieldSizeText, "332"}}),
       "VARST/5.7-6.8m/332d"},
      {"GCVS star without magnitude or period",
       SummaryRecord({{kFieldObjectType, "VAR*"}, {kFieldName2, "GCVS R AND"}, {kFieldMagnitude, "99.9"},
               {kFieldBrightestStar, "14.9"}}),
       "VAR*/14.9m"},
      {"double star",
       SummaryRecord({{kFieldObjectType, "DBL"}, {kFieldMagnitude, "5.5"}, {kFieldBrightestStar, "6.8"},
               {kFieldSizeText, "12.3"}, {kFieldClassText, "145"}}),
       "5.5-6.8m/12.3/145º"},
      {"double star without first magnitude",
       SummaryRecord({{kFieldObjectType, "DBL*"}, {kFieldMagnitude, "99"}, {kFieldBrightestStar, "6.8"},
               {kFieldSizeText, "2.1"}, {kFieldClassText, "90"}}),
       "6.8m/2.1/90º"},
      {"PGC galaxy",
       SummaryRecord({{kFieldObjectType, "GALXY"}, {kFieldName2, "PGC 2557"}, {kFieldClassText, "Sb"},
               {kFieldMagnitude, "3.4"}, {kFieldSizeText, ">10'"}, {kFieldStarsOrPa, "35"}}),
       "Sb/3.4m/10'/35ºAP"},
      {"other object with size mark", SummaryRecord({{kFieldObjectType, "GALXY"}, {kFieldMagnitude, "12"}, {kFieldSizeText, ">10'"}}),
       "12m/>10'"},
      {"class and magnitude only", SummaryRecord({{kFieldObjectType, "PLNNB"}, {kFieldClassText, "4+3"}, {kFieldMagnitude, "8.1"}}),
       "4+3/8.1m"},
      {"magnitude only", SummaryRecord({{kFieldObjectType, "GLOCL"}, {kFieldMagnitude, "0.5"}}), ".5m"},
      {"blank magnitude reads 0", SummaryRecord({{kFieldObjectType, "GLOCL"}}), "0m"},
      {"negative magnitude", SummaryRecord({{kFieldObjectType, "GLOCL"}, {kFieldMagnitude, "-1.5"}}), "-1.5m"},
      {"decimal comma", SummaryRecord({{kFieldObjectType, "GLOCL"}, {kFieldMagnitude, "6,3"}}), "6.3m"},
      {"magnitude 79 is shown", SummaryRecord({{kFieldObjectType, "GLOCL"}, {kFieldMagnitude, "79"}}), "79m"},
      {"magnitude 79.1 is unknown", SummaryRecord({{kFieldObjectType, "GLOCL"}, {kFieldMagnitude, "79.1"}}), ""},
      {"magnitude 80 is unknown", SummaryRecord({{kFieldObjectType, "GLOCL"}, {kFieldMagnitude, "80"}}), ""},
      {"star without class", SummaryRecord({{kFieldObjectType, "STR"}, {kFieldMagnitude, "2.1"}}), "2.1m"},
      {"trailing dash goes", SummaryRecord({{kFieldObjectType, "STR"}, {kFieldClassText, "A0-"}, {kFieldMagnitude, "2.1"}}),
       "2.1m/A0"},
      {"trailing backslash goes", SummaryRecord({{kFieldObjectType, "STR"}, {kFieldClassText, "M2\\"}, {kFieldMagnitude, "2.1"}}),
       "2.1m/M2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Summary(c.Rec), QString::fromUtf8(c.Summary).leftJustified(40)) << c.What;
  }
}

// Style 2 empties a variable star's summary and changes no other form.
TEST(ObjectSummary, ObjectListStyleEmptiesVariableStars) {
  const ObjectRecord variable =
      SummaryRecord({{kFieldObjectType, "VARST"}, {kFieldMagnitude, "5.7"}, {kFieldBrightestStar, "6.8"}, {kFieldSizeText, "332"}});
  EXPECT_EQ(Summary(variable, 40, kObjectListSummaryStyle), QString(40, u' '));
  for (const ObjectRecord& rec :
       {SummaryRecord({{kFieldObjectType, "GALXY"}, {kFieldClassText, "Sb"}, {kFieldMagnitude, "3.4"}}),
        SummaryRecord({{kFieldObjectType, "DBL"}, {kFieldMagnitude, "5.5"}, {kFieldBrightestStar, "6.8"}}),
        SummaryRecord({{kFieldObjectType, "STR"}, {kFieldMagnitude, "2.1"}})}) {
    EXPECT_EQ(Summary(rec, 40, kObjectListSummaryStyle), Summary(rec, 40, kSummaryStyle));
  }
}

// The summary is cut or padded to the width; the record's position texts
// carry a slash afterwards.
TEST(ObjectSummary, WidthAndPositionTexts) {
  ObjectRecord rec = SummaryRecord({{kFieldObjectType, "GALXY"}, {kFieldClassText, "SAB(rs)bc"}, {kFieldMagnitude, "10.2"},
                             {kFieldSizeText, "12.3'x10.5'"}, {kFieldStarsOrPa, "123"}});
  const QString whole = QStringLiteral("SAB(rs/10.2m/12.3'x10.5'/123ºAP");
  EXPECT_EQ(Summary(rec, 80), whole.leftJustified(80));
  EXPECT_EQ(Summary(rec, 20), whole.left(20));
  EXPECT_EQ(Summary(rec, 0), QString());

  QString summary;
  FormatObjectSummary(kSummaryStyle, rec, summary, 40);
  EXPECT_EQ(rec.RaText, QStringLiteral("05/30.0"));
  EXPECT_EQ(rec.DecText, QStringLiteral("+41/16"));
}

// A comet's record, whose unused fields are zero characters, still gives a
// clean line.
TEST(ObjectSummary, BodyRecordsWithClearedFields) {
  ObjectRecord rec = ClearedObjectRecord();
  RecordField(kFieldObjectType, rec, QStringLiteral("COMET"));
  rec.ClassText = QString(FieldWidth(kFieldClassText), u' ');
  rec.SizeText = QString(FieldWidth(kFieldSizeText), u' ');
  rec.StarsOrPa = QString(FieldWidth(kFieldStarsOrPa), u' ');
  RecordField(kFieldMagnitude, rec, QStringLiteral("7.53"));
  EXPECT_EQ(Summary(rec), QStringLiteral("7.53m").leftJustified(40));
}

}  // namespace
