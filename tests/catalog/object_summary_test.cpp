#include "catalog/object_summary.h"

#include "catalog/active_object.h"
#include "catalog/index_search.h"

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

// The records the custom point "[Custom]" leaves behind: the start's, whose
// other fields were never loaded (zero characters), and one renamed after
// Jupiter was active, which keeps Jupiter's fields.
ObjectRecord CustomAtStart() {
  ObjectRecord rec = ClearedObjectRecord();
  RecordField(kFieldName1, rec, QStringLiteral("[CUSTOM]"));
  RecordField(kFieldRaText, rec, QStringLiteral("03 45.6"));
  RecordField(kFieldDecText, rec, QStringLiteral("+24 00"));
  return rec;
}

ObjectRecord CustomAfterJupiter() {
  ObjectRecord rec = ClearedObjectRecord();
  RecordField(kFieldName1, rec, QStringLiteral("[Custom]"));
  RecordField(kFieldObjectType, rec, QStringLiteral("SOLAR"));
  RecordField(kFieldConstellation, rec, QStringLiteral("LEO"));
  RecordField(kFieldMagnitude, rec, QStringLiteral("-2.3"));
  RecordField(kFieldRaText, rec, QStringLiteral("12.5"));
  RecordField(kFieldDecText, rec, QStringLiteral("12.4"));
  return rec;
}

// The title strip names the custom point alone, whatever its record holds;
// an object's header line is its label and summary. The caller's record is
// left as it was, every field of it, though the summary the line is made
// from writes slashes into a record's position texts: the custom point's
// record keeps its fields for the readers that use them.
TEST(ObjectSummary, HeaderLineOfTheCustomPointIsItsNameAlone) {
  ObjectRecord lower = CustomAfterJupiter();
  RecordField(kFieldName1, lower, QStringLiteral("  [custom]"));
  ObjectRecord jupiter = CustomAfterJupiter();
  RecordField(kFieldName1, jupiter, QStringLiteral("JUPITER"));
  struct HeaderCase {
    ObjectRecord Rec;
    const char* Line;
  };
  for (HeaderCase c : {HeaderCase{CustomAtStart(), "[CUSTOM]"}, HeaderCase{CustomAfterJupiter(), "[CUSTOM]"},
                       HeaderCase{lower, "[CUSTOM]"}, HeaderCase{jupiter, "JUPITER/-2.3m"}}) {
    SCOPED_TRACE(c.Rec.Name1.toStdString());
    const ObjectRecord before = c.Rec;
    EXPECT_EQ(ObjectHeaderLine(c.Rec), QString::fromUtf8(c.Line));
    EXPECT_EQ(c.Rec.RaText, before.RaText);
    EXPECT_EQ(c.Rec.DecText, before.DecText);
    EXPECT_TRUE(c.Rec == before);
  }
}

// A field never loaded reads as a blank: no star count "*" nor magnitude 0 of
// zero characters.
TEST(ObjectSummary, FieldsNeverLoadedGiveNothing) {
  ObjectRecord rec = ClearedObjectRecord();
  RecordField(kFieldName1, rec, QStringLiteral("C/2020 F3"));
  RecordField(kFieldObjectType, rec, QStringLiteral("COMET"));
  EXPECT_EQ(Summary(rec), QString(40, u' '));
  RecordField(kFieldMagnitude, rec, QStringLiteral("7.53"));
  EXPECT_EQ(Summary(rec), QStringLiteral("7.53m").leftJustified(40));
  // The custom point has no summary of its own.
  EXPECT_EQ(Summary(CustomAfterJupiter()), QString(40, u' '));
}

// The observing-list line of the custom point (A on the map, "+" on the
// toolbox): its label and position texts as they stand, then blank
// constellation, kind and summary columns, and never a zero character.
TEST(ObjectSummary, ListLineOfTheCustomPointIsALabelAndAPosition) {
  struct ListCase {
    const char* What;
    ObjectRecord Rec;
    const char* Ra;
    const char* Dec;
  };
  const ListCase cases[] = {
      {"at a start", CustomAtStart(), "03 45.6", "+24 00"},
      {"after Jupiter", CustomAfterJupiter(), "12.5   ", "12.4  "},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.What);
    const QString line = ObservingListLine(DescribeActiveObjectForList(c.Rec));
    EXPECT_EQ(line, QStringLiteral("[CUSTOM]").leftJustified(17) + QLatin1String(c.Ra) + u' ' +
                        QLatin1String(c.Dec) + QString(1 + 3 + 1 + 5 + 1 + 80, u' '));
    EXPECT_FALSE(line.contains(QChar(u'\0')));
  }
  // A body's record gives blanks where its fields were never loaded.
  ObjectRecord comet = ClearedObjectRecord();
  RecordField(kFieldName1, comet, QStringLiteral("C/2020 F3"));
  RecordField(kFieldObjectType, comet, QStringLiteral("COMET"));
  RecordField(kFieldRaText, comet, QStringLiteral("12 30.0"));
  RecordField(kFieldDecText, comet, QStringLiteral("+12 24"));
  const QString line = ObservingListLine(DescribeActiveObjectForList(comet));
  EXPECT_FALSE(line.contains(QChar(u'\0')));
  EXPECT_EQ(line.mid(17, 24), QStringLiteral("12 30.0 +12 24     COMET"));
}

}  // namespace
