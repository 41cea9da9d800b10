/*
 * Runs one table of object names and kinds through both label makers and checks the chart text,
 * the list text and what the chart call does to its name arguments.
 */
#include "catalog/object_designations.h"

#include <gtest/gtest.h>

#include <ostream>

#ifndef ORVANTIX_QSTRING_PRINTTO
#define ORVANTIX_QSTRING_PRINTTO
// Stays outside the unnamed namespace because gtest finds it by argument-dependent lookup on
// QString.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
#endif

namespace {

struct NameCase {
  const char* name1;
  const char* name2;
  // Can decide the label: "ABELL 1656" gives "AGC1656" as GALCL but stays whole as PLNNB.
  const char* kind;
  const char* chart;  // MakeChartLabel
  const char* list;   // MakeListLabel
};

TEST(ObjectDesignations, ChartAndListLabels) {
  const NameCase cases[] = {
      {"NGC 224", "M 31", "GALXY", "M31", "M31"},
      {"NGC 7000", "", "BRTNB", "NGC 7000", "N7000"},
      {"IC 434", "", "DRKNB", "I434", "I434"},
      {"PGC 2557", "", "GALXY", "P2557", "P2557"},
      {"UGC 12", "", "GALXY", "U12", "U12"},
      {"LEDA 12345", "", "GALXY", "P12345", "LEDA 12345"},
      {"X1", "GCVS EVS 12", "VAR", "", "X1"},
      {"RR LYR", "GCVS RR LYR", "VAR", "RR", "RR LYR"},
      {"HD12345 SGR", "GCVS V1 SGR", "VAR", "GCVS V1 SGR", "HD12345 SGR"},
      {"NSV 100", "GCVS NSV 100", "VAR", "NSV 100", "NSV 100"},
      {"", "", "GALXY", "", ""},
      {"ABELL 1656", "", "GALCL", "AGC1656", "AGC1656"},
      {"ABELL 1656", "", "PLNNB", "ABELL 1656", "ABELL 1656"},
      {"ESG 123", "NGC 5", "GALXY", "NGC 5", "ESG 123"},
      {"MCG 1-2-3", "NGC 9", "GALXY", "NGC 9", "N9"},
      {"PK 12+3.1", "NGC 6543", "PLNNB", "NGC 6543", "N6543"},
      {"ngc 224", "m 31", "GALXY", "M31", "M31"},
      {"ALP ORI", "BETELGEUSE", "STR", "ALP", "ALP ORI"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name1);
    QString label;
    QString name1 = QString::fromLatin1(c.name1);
    QString name2 = QString::fromLatin1(c.name2);
    catalog::MakeChartLabel(label, name1, name2, QString::fromLatin1(c.kind));
    EXPECT_EQ(label, QString::fromLatin1(c.chart));
    // The names are changed in place: "ngc 224" must come back as "NGC 224".
    EXPECT_EQ(name1, QString::fromLatin1(c.name1).toUpper());
    EXPECT_EQ(name2, QString::fromLatin1(c.name2).toUpper());
    // Restored from the table, or the lower-case row would reach the list maker already in
    // capitals.
    name1 = QString::fromLatin1(c.name1);
    name2 = QString::fromLatin1(c.name2);
    // The label still holds the chart text here, so the call must replace it, even with an empty
    // one.
    catalog::MakeListLabel(label, name1, name2, QString::fromLatin1(c.kind));
    EXPECT_EQ(label, QString::fromLatin1(c.list));
  }
}

}  // namespace
