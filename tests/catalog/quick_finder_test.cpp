// The Quick Finder query: its two fixed lists, its output line, the query
// for every selection of the lists against a plain scan of GENERAL/SAC, and
// the constellation preview.
#include "object_root_fixture.h"
#include "search_fixture.h"

#include "catalog/active_object.h"
#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "toolbox/quick_finder_panel.h"

#include <set>

namespace {

using namespace catalog;
using catalogtest::Record;
using toolbox::QuickFinderSearch;
using toolbox::RunQuickFinderQuery;

// Each test writes records to a GENERAL volume, stores row numbers in the toolbox's list controls,
// runs the query and reads the lines left in List4. Controls, target position and start-up flag
// are globals, so SetUp puts the flag and the target into a known state first. Scan gives the
// independent answer, working from the records in memory instead of the files.
class QuickFinderTest : public catalogtest::ObjectRootFixture {
 protected:
  void SetUp() override {
    ObjectRootFixture::SetUp();
    core::StartingUp = 0;
    core::TargetRA = 0;
    core::TargetDec = 0;
  }
  // StartingUp outlives the fixture, and a nonzero value left behind would turn later queries into
  // no-ops.
  void TearDown() override {
    core::StartingUp = 0;
    ObjectRootFixture::TearDown();
  }

  // Keeps a copy of what goes to disk, so that Scan and the query work on the same records.
  // Without this call Scan finds nothing.
  void WriteGeneral(const std::vector<ObjectRecord>& records) {
    records_ = records;
    catalogtest::WriteVolume(root_ + QStringLiteral("GENERAL/"), 0, records);
  }

  // Only stores the picks; the caller must still run the query. List3(1) holds the type and
  // List3(0) the constellation, the same numbers the tests pass to RunQuickFinderQuery to say
  // which list was picked.
  static void Select(int typeRow, int constellationRow) {
    core::ToolboxControls().StoreValue(QStringLiteral("List3(1)"), typeRow);
    core::ToolboxControls().StoreValue(QStringLiteral("List3(0)"), constellationRow);
  }
  static QStringList Shown() { return core::ToolboxControls().Lines(QStringLiteral("List4")); }

  // What a scan of every record finds for the two rows, sorted as shown.
  QStringList Scan(int typeRow, int constellationRow) const {
    // Row -1 (nothing selected) and row 0 (the "Any" row) both leave the filter empty.
    const QString type = typeRow > 0 ? QuickFinderTypes[static_cast<std::size_t>(typeRow)] : QString();
    // The code is the first three characters of the row, "AND" from "AND Andromeda".
    const QString code =
        constellationRow > 0 ? QuickFinderConstellations[static_cast<std::size_t>(constellationRow)].left(3) : QString();
    QStringList lines;
    // With neither filter set the expected answer is an empty list, not the whole database.
    if (type.isEmpty() && code.isEmpty()) return lines;
    for (const ObjectRecord& rec : records_) {
      // Equal lower and upper bounds turn the range test into a match on one key. A record must
      // pass both filters that are set.
      if (!type.isEmpty() && !catalogtest::KeyBetween(rec, kFieldObjectType, type, type)) continue;
      if (!code.isEmpty() && !catalogtest::KeyBetween(rec, kFieldConstellation, code, code)) continue;
      lines << QuickFinderLine(rec);
    }
    // Lines begin with constellation, then type, then label, so one text comparison sorts by those
    // three in turn.
    std::sort(lines.begin(), lines.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return lines;
  }

  std::vector<ObjectRecord> records_;
};

TEST_F(QuickFinderTest, ListRows) {
  EXPECT_EQ(QuickFinderConstellations[0], QStringLiteral("    (Any CONS)"));
  EXPECT_EQ(QuickFinderConstellations[1], QStringLiteral("AND Andromeda          "));
  EXPECT_EQ(QuickFinderConstellations[88], QStringLiteral("VUL Vulpecula          "));
  // A set drops repeats: 88 entries without a 0 mean that the codes map to 88 different nonzero
  // indexes.
  std::set<int> numbers;
  int tra = 0;
  int tri = 0;
  for (int row = 1; row < kQuickFinderConstellationRows; ++row) {
    const QString& text = QuickFinderConstellations[static_cast<std::size_t>(row)];
    SCOPED_TRACE(text.toStdString());
    // Three characters of code, a blank and the name padded to 19.
    EXPECT_EQ(text.size(), 23);
    numbers.insert(ConstellationIndex(text.left(3)));  // every code is one the keys know
    if (text.startsWith(QStringLiteral("TRA "))) tra = row;
    if (text.startsWith(QStringLiteral("TRI "))) tri = row;
    // Row 1 has only the "(Any CONS)" row before it. TRI is left out because "Triangulum Australe"
    // compares greater than "Triangulum" followed by blanks.
    if (row > 1 && !(text.startsWith(QStringLiteral("TRI ")))) {
      // Latin names in order, apart from Triangulum Australe before Triangulum.
      const QString previous = QuickFinderConstellations[static_cast<std::size_t>(row - 1)].mid(4);
      if (!previous.startsWith(QStringLiteral("Triangulum"))) {
        EXPECT_LT(previous, text.mid(4));
      }
    }
  }
  EXPECT_EQ(numbers.size(), 88u);
  EXPECT_EQ(numbers.count(0), 0u);
  // Also fails if neither row was found, since both would still be 0.
  EXPECT_EQ(tri, tra + 1);

  EXPECT_EQ(QuickFinderTypes[0], QStringLiteral("(Any)"));
  EXPECT_EQ(QuickFinderTypes[21], QStringLiteral("SMCOC"));
  EXPECT_EQ(QuickFinderTypes[22], QStringLiteral("DBL0A"));
  EXPECT_EQ(QuickFinderTypes[27], QStringLiteral("DBL1A"));
  EXPECT_EQ(QuickFinderTypes[36], QStringLiteral("DBL2E"));
}

TEST_F(QuickFinderTest, LineColumns) {
  // Names of 20 and 19 characters, to show that a long label does not push the position out of its
  // column.
  const ObjectRecord long_ = Record({{kFieldName1, "COLLINDER 399 ABCDEF"},
                                     {kFieldName2, "BROCCHI CLUSTER XYZ"},
                                     {kFieldObjectType, "ASTER"},
                                     {kFieldConstellation, "VUL"},
                                     {kFieldRaText, "19 25.4"},
                                     {kFieldDecText, "+20 11"}});
  // Stored as OPNCL but expected to show VARST: the type column is not a plain copy of the field.
  // The second name of this record starts with GCVS.
  const ObjectRecord variable = Record({{kFieldName1, "R AND"},
                                        {kFieldName2, "GCVS R AND"},
                                        {kFieldObjectType, "OPNCL"},
                                        {kFieldConstellation, "AND"},
                                        {kFieldRaText, "00 24.0"},
                                        {kFieldDecText, "-08 05"}});
  const QString a = QuickFinderLine(long_);
  const QString b = QuickFinderLine(variable);
  EXPECT_EQ(a.left(10), QStringLiteral("VUL ASTER "));
  EXPECT_EQ(a.mid(40, 15), QStringLiteral("19 25.4 +20 11 "));  // column 41 whatever the label
  EXPECT_EQ(b.left(16), QStringLiteral("AND VARST R AND "));
  EXPECT_EQ(b.mid(40, 15), QStringLiteral("00 24.0 -08 05 "));
  // Constellation and type with their blanks take 10 characters, the label 30 and the position 15,
  // which makes 55; another 80 follow.
  EXPECT_EQ(a.size(), 55 + 80);
  EXPECT_EQ(b.size(), 55 + 80);
}

TEST_F(QuickFinderTest, EverySelectionOfTheListsFindsWhatAScanFinds) {
  catalogtest::RandomRecords random(3121);
  const char* const codes[] = {"AND", "ORI", "SGR", "LEO", "VUL", "CYG", "TRA", "TRI", "CAS"};
  std::vector<ObjectRecord> records;
  for (int i = 0; i < 150; ++i) {
    ObjectRecord rec = random.Next();
    // Mostly the list's own types, some others; one Leo object only.
    const int typeRow = random.Int(1, kQuickFinderTypeRows + 3);
    // A drawn row past the end of the list keeps the type the record came with, and the check also
    // keeps the index inside the array.
    if (typeRow < kQuickFinderTypeRows) RecordField(kFieldObjectType, rec, QuickFinderTypes[static_cast<std::size_t>(typeRow)]);
    const QString code = QString::fromLatin1(random.Pick(codes));
    const bool leo = i == 17;
    // Record 17 becomes LEO whatever was drawn for it, and a LEO drawn for another record becomes
    // SGR, so exactly one record has that code.
    RecordField(kFieldConstellation, rec, leo ? QStringLiteral("LEO") : code == QStringLiteral("LEO") ? QStringLiteral("SGR") : code);
    records.push_back(rec);
  }
  WriteGeneral(records);

  std::vector<int> constellationRows = {-1, 0};
  for (int row = 1; row < kQuickFinderConstellationRows; ++row) {
    const QString code = QuickFinderConstellations[static_cast<std::size_t>(row)].left(3);
    // Limits the run to the nine codes in use plus UMA, which must give empty lists. The
    // comparison is by content, because one side is a std::string.
    if (std::find(std::begin(codes), std::end(codes), code.toStdString()) != std::end(codes) ||
        code == QStringLiteral("UMA")) {  // a code no record has
      constellationRows.push_back(row);
    }
  }
  int withLines = 0;
  for (int typeRow = -1; typeRow < kQuickFinderTypeRows; ++typeRow) {
    for (const int constellationRow : constellationRows) {
      SCOPED_TRACE(testing::Message() << "type row " << typeRow << ", constellation row " << constellationRow);
      Select(typeRow, constellationRow);
      QuickFinderSearch();
      const QStringList expected = Scan(typeRow, constellationRow);
      ASSERT_EQ(Shown(), expected);
      if (!expected.isEmpty()) ++withLines;
    }
  }
  // Two empty lists also compare equal, so this makes sure that enough selections really listed
  // something.
  EXPECT_GT(withLines, 100);

  // A constellation held by one record lists it, with or without its type.
  const int leo = 46;
  // Pins the row number: if the list's order changes, the test stops here instead of querying
  // another constellation.
  ASSERT_TRUE(QuickFinderConstellations[leo].startsWith(QStringLiteral("LEO ")));
  Select(0, leo);
  QuickFinderSearch();
  EXPECT_EQ(Shown(), QStringList{QuickFinderLine(records[17])});
}

TEST_F(QuickFinderTest, SortedByConstellationTypeAndLabel) {
  const auto object = [](const char* name, const char* type, const char* constellation) {
    return Record({{kFieldName1, name}, {kFieldObjectType, type}, {kFieldConstellation, constellation}});
  };
  // The stored order differs from the expected one, and the lower-case name must sort among the
  // others. The Orion record must be filtered out.
  WriteGeneral({object("NGC 205", "GALXY", "AND"), object("NGC 1000", "GALXY", "AND"), object("NGC 752", "OPNCL", "AND"),
                object("ngc 7662", "PLNNB", "AND"), object("NGC 1976", "BRTNB", "ORI")});
  Select(0, 1);  // Andromeda, any type
  QuickFinderSearch();
  QStringList names;
  for (const QString& line : Shown()) names << line.mid(10, 30).trimmed();
  // Labels sort as text, not by number: N1000 comes before N205 because "1" is less than "2".
  EXPECT_EQ(names, (QStringList{QStringLiteral("N1000"), QStringLiteral("N205"), QStringLiteral("N752"),
                                QStringLiteral("N7662")}));
}

TEST_F(QuickFinderTest, NothingDuringStartUpAndAMissingDatabaseListsNothing) {
  // A marker line: it survives only if the query returns before it touches the list.
  core::ToolboxControls().StoreLines(QStringLiteral("List4"), {QStringLiteral("kept")});
  Select(1, 0);
  core::StartingUp = -1;
  QuickFinderSearch();
  RunQuickFinderQuery(1);
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("kept")});
  core::StartingUp = 0;
  // The marker must go now: a failed query empties the list instead of leaving old results on
  // show.
  QuickFinderSearch();  // no GENERAL folder at all
  EXPECT_TRUE(Shown().isEmpty());
  QString problem;
  EXPECT_FALSE(QuickFinderQuery(root_, QStringLiteral("GALXY"), QString(), &problem));
  EXPECT_FALSE(problem.isEmpty());
}

// A constellation pick moves only the target position, to where the go-to to
// the constellation would centre the map: the map, the active object and the
// toolbox's boxes stay as they are, and no go-to runs.
TEST_F(QuickFinderTest, ConstellationPickPreviewsWithoutMovingTheMap) {
  WriteGeneral({Record({{kFieldName1, "M 42"}, {kFieldObjectType, "BRTNB"}, {kFieldConstellation, "ORI"}})});
  // Declination comes before right ascension in these lines: Orion's "+03.000" and "5.6667" become
  // the target 3 degrees and 5.6667 hours.
  catalogtest::AppendConstellationSection(
      root_ + QStringLiteral("TARVO.RES"), {catalogtest::ConstellationLine("AND", "+41.000", "1.3333", "47", "Andromeda"),
                                            catalogtest::ConstellationLine("ORI", "+03.000", "5.6667", "44", "Orion")});
  core::CurrentChartState.CentreRA = 12;
  core::CurrentChartState.CentreDec = 30;
  core::CurrentChartState.FieldOfView = 0.5f;
  core::CurrentChartState.RedrawEnabled = -1;
  // Copies taken before the pick, to compare with afterwards.
  const core::ChartState before = core::CurrentChartState;
  const core::ChartState savedBefore = core::SavedChartState;
  ActiveObject = Record({{kFieldName1, "NGC 224"}});
  const ObjectRecord activeBefore = ActiveObject;
  int goTos = 0;
  // Stands in for the real go-to and counts calls; the count must stay 0.
  core::Hooks().Map.GoToObject = [&](QString&) -> int16_t {
    ++goTos;
    return 1;
  };
  core::ToolboxControlStore& c = core::ToolboxControls();
  // Filled so that the pick can be seen to clear it, while the three boxes below must keep their
  // texts.
  c.StoreText(QStringLiteral("Combo6"), QStringLiteral("M 1"));
  c.StoreText(core::kNameBox, QStringLiteral("NGC 224"));
  c.StoreText(core::kCentreRaBox, QStringLiteral("12 00.0"));
  c.StoreText(core::kCentreDecBox, QStringLiteral("+30 00"));
  const int orion = 60;
  ASSERT_TRUE(QuickFinderConstellations[orion].startsWith(QStringLiteral("ORI ")));
  Select(0, orion);

  RunQuickFinderQuery(0);
  EXPECT_EQ(goTos, 0);
  EXPECT_FLOAT_EQ(core::TargetRA, 5.6667f);
  EXPECT_FLOAT_EQ(core::TargetDec, 3);
  EXPECT_EQ(core::CurrentChartState.CentreRA, before.CentreRA);
  EXPECT_EQ(core::CurrentChartState.CentreDec, before.CentreDec);
  EXPECT_EQ(core::CurrentChartState.FieldOfView, before.FieldOfView);
  EXPECT_EQ(core::CurrentChartState.StarLimit, before.StarLimit);
  EXPECT_EQ(core::CurrentChartState.RedrawEnabled, -1);
  EXPECT_EQ(core::SavedChartState.CentreRA, savedBefore.CentreRA);
  EXPECT_EQ(core::SavedChartState.CentreDec, savedBefore.CentreDec);
  EXPECT_EQ(ActiveObject, activeBefore);
  EXPECT_EQ(c.Text(core::kNameBox), QStringLiteral("NGC 224"));
  EXPECT_EQ(c.Text(core::kCentreRaBox), QStringLiteral("12 00.0"));
  EXPECT_EQ(c.Text(core::kCentreDecBox), QStringLiteral("+30 00"));
  // This test stored nothing here; the text matches the field of view of 0.5 set above.
  EXPECT_EQ(c.Text(QStringLiteral("Text2(2)")), QStringLiteral("0.5"));
  EXPECT_EQ(c.Text(QStringLiteral("Combo6")), QString());
  EXPECT_EQ(Shown().size(), 1);

  // "(Any CONS)", and a constellation the resource file has no line for:
  // the target is the map centre.
  const int antlia = 2;
  ASSERT_TRUE(QuickFinderConstellations[antlia].startsWith(QStringLiteral("ANT ")));
  for (const int row : {0, antlia}) {
    SCOPED_TRACE(row);
    // Neither value is the map centre, so 12 and 30 below must have been written by this call and
    // not left from the one before.
    core::TargetRA = 1;
    core::TargetDec = 1;
    Select(0, row);
    RunQuickFinderQuery(0);
    EXPECT_EQ(goTos, 0);
    EXPECT_FLOAT_EQ(core::TargetRA, 12);
    EXPECT_FLOAT_EQ(core::TargetDec, 30);
  }
  // The last pass chose Antlia, which no record has.
  EXPECT_TRUE(Shown().isEmpty());

  // A type pick only requeries.
  core::TargetRA = 1;
  // Orion stays selected, so both filters apply and M 42 passes them. The target must keep the 1
  // set above, as argument 1 skips the preview.
  Select(4, orion);  // BRTNB
  RunQuickFinderQuery(1);
  EXPECT_FLOAT_EQ(core::TargetRA, 1);
  EXPECT_EQ(Shown().size(), 1);
}

}  // namespace
