// The cross search: the database table, the check boxes, the conditions, the
// hit lines, and a randomised comparison of the index search with a plain
// scan of the same volumes.
#include "object_root_fixture.h"
#include "search_fixture.h"

#include "catalog/observing_list.h"
#include "core/app_hooks.h"
#include "core/toolbox_controls.h"
#include "toolbox/cross_search_panel.h"

#include <QFile>

#include <functional>
#include <map>
#include <optional>

namespace {

using namespace catalog;
using catalogtest::Record;
using toolbox::EnableDatabaseChecks;
using toolbox::SearchAllDatabases;

// A root folder holding database volumes made from records.
class CrossSearchTest : public catalogtest::ObjectRootFixture {
 protected:
  // DatabaseCheckEnabled is shared by the whole program, so it is cleared here. Without this, a
  // database enabled by one test would still be usable in the next.
  void SetUp() override {
    ObjectRootFixture::SetUp();
    DatabaseCheckEnabled.fill(false);
  }

  // The path is built by plain joining, so both root_ and the folder must end with a slash. root_
  // is read at the moment of the call: a test that moves the root has to do so before adding
  // volumes.
  void AddVolume(const QString& folder, int volume, const std::vector<ObjectRecord>& records) {
    catalogtest::WriteVolume(root_ + folder, volume, records);
  }

  // Every box usable.
  static std::array<bool, kSearchDatabaseCount> All() {
    std::array<bool, kSearchDatabaseCount> use{};
    use.fill(true);
    return use;
  }

  // What a scan of every chosen database finds, in the search's order.
  QStringList Scan(const std::array<bool, kSearchDatabaseCount>& use, const CrossSearchConditions& c) {
    // This is the reference result: databases in ascending index, records in file order. Tests
    // compare whole lists with it, so a hit in the wrong place fails just as a missing one does.
    QStringList lines;
    for (int k = 0; k < kSearchDatabaseCount; ++k) {
      if (!use[static_cast<std::size_t>(k)] || !SearchDatabaseExists(root_, k)) continue;
      // The optional tells a volume not read yet from one that was read and held no records. The
      // key is the database index alone, so rewriting a volume after the first scan would leave
      // the old records here.
      auto& records = scanned_[k];
      if (!records) {
        const QString dat =
            SearchDatabaseFolder(root_, k) + VolumeFileName(SearchDatabaseAt(k).Volume, QStringLiteral("DAT"));
        records = catalogtest::ReadAllRecords(dat);
      }
      for (const ObjectRecord& rec : *records) {
        if (ScanMatches(c, rec)) lines << catalogtest::ExpectedObservingLine(rec);
      }
    }
    return lines;
  }

  // Decides for one record, by testing every condition directly, whether the search should return
  // it. It expects conditions that have been through CleanSearchConditions, because the name
  // prefix is compared in capitals.
  static bool ScanMatches(const CrossSearchConditions& c, const ObjectRecord& rec) {
    using catalogtest::KeyBetween;
    // The lower end alone decides whether a name condition is given; an upper end without a lower
    // one is ignored.
    const bool byName = !c.Name.From.isEmpty();
    if (byName) {
      // The prefix is the catalogue part with its blank: "NGC 7000" gives "NGC ", which keeps "CGN
      // 7003" out even though its name key falls inside the range. A name without a blank gives an
      // empty prefix, which every record passes.
      const qsizetype blank = c.Name.From.indexOf(u' ');
      const QString prefix = blank < 0 ? QString() : c.Name.From.left(blank + 1);
      const bool prefixOk = rec.Name1.toUpper().startsWith(prefix) || rec.Name2.toUpper().startsWith(prefix);
      if (!prefixOk) return false;
      // Prefix and range are tested separately, and either name column may satisfy each. A record
      // named NGC 224 and M 31 is therefore found by M 31 through its second name.
      if (!KeyBetween(rec, kFieldName1, c.Name.From, c.Name.To) && !KeyBetween(rec, kFieldName2, c.Name.From, c.Name.To)) {
        return false;
      }
    }
    // Conditions with a single value are written as ranges with two equal ends, so that one loop
    // handles both kinds.
    const struct {
      int field;
      QString from;
      QString to;
    } others[] = {
        {kFieldObjectType, c.Type, c.Type},
        {kFieldConstellation, c.Constellation, c.Constellation},
        {kFieldRaText, c.RightAscension.From, c.RightAscension.To},
        {kFieldDecText, c.Declination.From, c.Declination.To},
        {kFieldMagnitude, c.Magnitude.From, c.Magnitude.To},
        {kFieldUranometriaChart, c.UranometriaChart, c.UranometriaChart},
        {kFieldSkyAtlasChart, c.SkyAtlasChart, c.SkyAtlasChart},
        {kFieldSizeText, c.MajorAxis.From, c.MajorAxis.To},
        {kFieldClassText, c.ClassText, c.ClassText},
        {kFieldStarsOrPa, c.NumberOfStars.From, c.NumberOfStars.To},
        {kFieldBrightestStar, c.BrightestStar.From, c.BrightestStar.To},
    };
    bool anyOther = false;
    for (const auto& o : others) {
      // An empty lower end means the condition was not given, so it neither rejects the record nor
      // counts as a condition.
      if (o.from.isEmpty()) continue;
      anyOther = true;
      if (!KeyBetween(rec, o.field, o.from, o.to)) return false;
    }
    // Reaching this point means that no given condition failed. With nothing given at all the
    // answer is false, so an empty form finds no records instead of all of them.
    return byName || anyOther;
  }

  // The records of each database, read once (the files do not change once a
  // test has written them).
  std::map<int, std::optional<std::vector<ObjectRecord>>> scanned_;
};

// The samples pin the numbering that stored check box indexes depend on: index 5 is volume 1 of
// GALXY, 24 is USER1 and 35 is USER12. Volume 0 is captioned with its folder name, a later volume
// with "Annex-" and its number.
TEST_F(CrossSearchTest, DatabaseTableFollowsTheCheckBoxes) {
  struct Case {
    int k;
    const char* folder;
    int volume;
    const char* caption;
  };
  for (const Case& c : {Case{0, "GENERAL/", 0, "GENERAL"}, Case{3, "GENERAL/", 3, "Annex-3"},
                        Case{5, "GALXY/", 1, "Annex-1"}, Case{8, "DBLST/", 0, "DBLST"},
                        Case{12, "VARST/", 0, "VARST"}, Case{18, "NONSTEL/", 2, "Annex-2"},
                        Case{20, "BRTST/", 0, "BRTST"}, Case{24, "USER1/", 0, "USER1"},
                        Case{35, "USER12/", 0, "USER12"}}) {
    SCOPED_TRACE(c.k);
    const SearchDatabaseEntry entry = SearchDatabaseAt(c.k);
    EXPECT_EQ(entry.Folder, QString::fromLatin1(c.folder));
    EXPECT_EQ(entry.Volume, c.volume);
    EXPECT_EQ(entry.Caption, QString::fromLatin1(c.caption));
  }
  // USER12 at 35 is the last entry. An index just outside either end must give an entry with an
  // empty folder.
  EXPECT_TRUE(SearchDatabaseAt(36).Folder.isEmpty());
  EXPECT_TRUE(SearchDatabaseAt(-1).Folder.isEmpty());
}

TEST_F(CrossSearchTest, ChecksTickTheVolumesOfTheGeneralSlotOnly) {
  // A root whose own path holds "GENERAL": the folder slot decides, not the path.
  root_ = folder_ + QStringLiteral("GENERAL-root/");
  // EnableDatabaseChecks takes no root as an argument, so the new root goes into the shared chart
  // state as well as into root_, which AddVolume uses.
  core::CurrentChartState.RootFolder = root_;
  const std::vector<ObjectRecord> one = {Record({{kFieldName1, "NGC 1"}, {kFieldObjectType, "GALXY"}})};
  AddVolume(QStringLiteral("general/"), 0, one);  // any letter case
  AddVolume(QStringLiteral("general/"), 1, one);
  AddVolume(QStringLiteral("GALXY/"), 0, one);
  AddVolume(QStringLiteral("USER12/"), 0, one);
  catalogtest::WriteFile(root_ + QStringLiteral("DBLST/SAC.DAT"), catalogtest::DatBytes(one));  // no index
  // Database 8 is ticked beforehand although it has no index file. The loop below expects 0 for
  // it, which shows that the tick of an unusable database is taken away.
  core::ToolboxControls().StoreValue(QStringLiteral("Check4(8)"), 1);

  EnableDatabaseChecks();
  for (int k = 0; k < kSearchDatabaseCount; ++k) {
    SCOPED_TRACE(k);
    // These are the two GENERAL volumes, GALXY volume 0 and USER12. Index 8, DBLST, is absent
    // because a DAT file without its index does not count as a database.
    const bool exists = k == 0 || k == 1 || k == 4 || k == 35;
    EXPECT_EQ(DatabaseCheckEnabled[static_cast<std::size_t>(k)], exists);
    // Usable and ticked are different states: 4 and 35 are enabled but stay unticked, while the
    // GENERAL volumes that were found, 0 and 1, are ticked as well.
    EXPECT_EQ(core::ToolboxControls().Value(core::ControlName(QStringLiteral("Check4"), k)), k <= 1 ? 1 : 0);
  }
}

TEST_F(CrossSearchTest, CleaningNormalisesNamesAndDropsOneEndedRanges) {
  SearchBoxTexts boxes;
  boxes[0] = QStringLiteral(" m31 ");
  boxes[1] = QStringLiteral("m 31");
  boxes[2] = QStringLiteral(" glocl");
  boxes[9] = QStringLiteral("5");  // magnitude from, no to
  boxes[16] = QStringLiteral("10");  // size to, no from
  CrossSearchConditions c = ConditionsFromBoxes(boxes);
  // Reading the boxes copies their text unchanged, blanks included; normalising is left to the
  // cleaning step.
  EXPECT_EQ(c.Name.From, QStringLiteral(" m31 "));
  EXPECT_EQ(c.Magnitude.From, QStringLiteral("5"));
  EXPECT_EQ(c.MajorAxis.To, QStringLiteral("10"));
  CleanSearchConditions(c);
  DropIncompleteRanges(c);
  // The whole set of boxes is compared, so boxes 9 and 16 must come back empty and no other box
  // may have gained text.
  const SearchBoxTexts cleaned = BoxesFromConditions(c);
  SearchBoxTexts expected;
  expected[0] = QStringLiteral("M 31");
  expected[1] = QStringLiteral("M 31");
  expected[2] = QStringLiteral("GLOCL");
  EXPECT_EQ(cleaned, expected);
}

TEST_F(CrossSearchTest, HitLineColumns) {
  const ObjectRecord nebula = Record({{kFieldName1, "NGC 7000"},
                                      {kFieldObjectType, "BRTNB"},
                                      {kFieldConstellation, "CYG"},
                                      {kFieldRaText, "20 58.8"},
                                      {kFieldDecText, "+44 20"},
                                      {kFieldMagnitude, "4"},
                                      {kFieldSizeText, "120'x100'"}});
  const ObjectRecord variable = Record({{kFieldName1, "R LEO"},
                                        {kFieldName2, "GCVS R LEO"},
                                        {kFieldObjectType, "VAR*"},
                                        {kFieldConstellation, "LEO"},
                                        {kFieldRaText, "09 47.6"},
                                        {kFieldDecText, "+11 26"}});
  AddVolume(QStringLiteral("GENERAL/"), 0, {nebula, variable});
  CrossSearchConditions c;
  // A search without conditions finds nothing, so a right ascension range covering the whole day
  // serves as a condition that both records meet.
  c.RightAscension = {QStringLiteral("00 00.0"), QStringLiteral("23 59.9")};
  const CrossSearchResult result = CrossSearch(root_, All(), c);
  ASSERT_EQ(result.Lines.size(), 2);
  EXPECT_TRUE(result.Problems.isEmpty());
  // Label to column 17, RA 18-24, Dec 26-31, constellation 33-35, type 37-41, summary from 43.
  EXPECT_EQ(result.Lines[0].left(42), QStringLiteral("N7000            20 58.8 +44 20 CYG BRTNB "));
  // The stored type VAR* is printed as VARST, and the label R LEO stays whole, whereas NGC 7000 is
  // shortened to N7000.
  EXPECT_EQ(result.Lines[1].left(42), QStringLiteral("R LEO            09 47.6 +11 26 LEO VARST "));
  EXPECT_EQ(result.Lines[0].size(), 42 + 80);
  EXPECT_EQ(result.Lines, (QStringList{catalogtest::ExpectedObservingLine(nebula), catalogtest::ExpectedObservingLine(variable)}));
  EXPECT_EQ(result.Labels, (QStringList{QStringLiteral("N7000"), QStringLiteral("R LEO")}));
}

TEST_F(CrossSearchTest, EdgeCasesOfTheConditions) {
  // All clusters share one position and type, so a difference between two of them can come only
  // from name, magnitude or constellation.
  const auto cluster = [](const char* name, const char* magnitude, const char* constellation) {
    return Record({{kFieldName1, name},
                   {kFieldObjectType, "GLOCL"},
                   {kFieldConstellation, constellation},
                   {kFieldRaText, "17 00.0"},
                   {kFieldDecText, "-20 00"},
                   {kFieldMagnitude, magnitude}});
  };
  AddVolume(QStringLiteral("GENERAL/"), 0,
            {cluster("NGC 7001", "5", "SGR"), cluster("NGC 7005", "10", "SGR"), cluster("NGC 7006", "10.1", "SGR"),
             cluster("CGN 7003", "7", "SGR"),  // the letters of NGC: the same name key, another catalogue
             cluster("NGC 6093", "7.3", "VUL"), Record({{kFieldName1, "M 31"}, {kFieldObjectType, "GALXY"}}),
             Record({{kFieldName1, "NGC 224"}, {kFieldName2, "M 31"}, {kFieldObjectType, "GALXY"}})});
  // The same object sits in a second database. The M 31 case therefore expects three hits: two
  // records in GENERAL, one of them through its second name, and this one.
  AddVolume(QStringLiteral("USER1/"), 0, {Record({{kFieldName1, "M 31"}, {kFieldObjectType, "GALXY"}})});

  struct Case {
    const char* what;
    std::function<void(CrossSearchConditions&)> set;
    QStringList labels;
  };
  const std::vector<Case> cases = {
      {"nothing given", [](CrossSearchConditions&) {}, {}},
      {"magnitude 5 to 10 with GLOCL",
       [](CrossSearchConditions& c) {
         // Both ends of the range belong to it: the clusters of magnitude 5 and 10 are hits, the
         // one of 10.1 is not. NGC 6093 at 7.3 is also a hit, since no constellation is given.
         c.Type = QStringLiteral("GLOCL");
         c.Magnitude = {QStringLiteral("5"), QStringLiteral("10")};
       },
       {"N7001", "N7005", "CGN 7003", "N6093"}},
      {"magnitude backwards",
       [](CrossSearchConditions& c) { c.Magnitude = {QStringLiteral("10"), QStringLiteral("5")}; },
       {}},
      {"RA across 0 h",
       [](CrossSearchConditions& c) { c.RightAscension = {QStringLiteral("23 00.0"), QStringLiteral("01 00.0")}; },
       {}},
      {"a type nobody has with a wide magnitude range",
       [](CrossSearchConditions& c) {
         // The magnitude range takes in every cluster above, so the type alone has to empty the
         // result.
         c.Type = QStringLiteral("QUASR");
         c.Magnitude = {QStringLiteral("-5"), QStringLiteral("30")};
       },
       {}},
      {"name range NGC 7000 to NGC 7010 drops the other catalogue",
       [](CrossSearchConditions& c) { c.Name = {QStringLiteral("NGC 7000"), QStringLiteral("NGC 7010")}; },
       {"N7001", "N7005", "N7006"}},
      {"M 31 to M 31 in either name column, once per database",
       [](CrossSearchConditions& c) { c.Name = {QStringLiteral("M 31"), QStringLiteral("M 31")}; },
       {"M31", "M31", "M31"}},
      // One record is enough to start from: the only cluster of Vulpecula.
      {"a constellation held by one record",
       [](CrossSearchConditions& c) { c.Constellation = QStringLiteral("VUL"); },
       {"N6093"}},
      {"one record, then filtered out",
       [](CrossSearchConditions& c) {
         // The only record in VUL has magnitude 7.3, just above the upper end of 7, so the second
         // condition must remove the single candidate.
         c.Constellation = QStringLiteral("VUL");
         c.Magnitude = {QStringLiteral("1"), QStringLiteral("7")};
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrossSearchConditions conditions;
    c.set(conditions);
    const CrossSearchResult result = CrossSearch(root_, All(), conditions);
    // The labels are written out by hand, so this check still works if the search and the scan
    // were to share a mistake. The scan then covers the full text of the lines.
    EXPECT_EQ(result.Labels, c.labels);
    EXPECT_EQ(result.Lines, Scan(All(), conditions));
  }
}

TEST_F(CrossSearchTest, RandomConditionsFindWhatAScanFinds) {
  // The fixed seed makes each run draw the same records and conditions, so a failing round can be
  // repeated.
  catalogtest::RandomRecords random(20261214);
  std::vector<ObjectRecord> pool;
  const auto add = [&](const QString& folder, int volume, int count) {
    std::vector<ObjectRecord> records = random.Many(count);
    AddVolume(folder, volume, records);
    // The pool gathers the written records so that conditions can be drawn from values that really
    // occur; purely random texts would rarely hit anything.
    pool.insert(pool.end(), records.begin(), records.end());
  };
  add(QStringLiteral("GENERAL/"), 0, 220);
  add(QStringLiteral("GENERAL/"), 1, 90);
  add(QStringLiteral("GALXY/"), 0, 150);
  add(QStringLiteral("VARST/"), 2, 40);  // volume 2 without volume 1: still a database of its own
  // The first 60 records of GENERAL appear again in USER4, so one object can be a hit in two
  // databases and must then be listed for both.
  std::vector<ObjectRecord> copied(pool.begin(), pool.begin() + 60);
  AddVolume(QStringLiteral("USER4/"), 0, copied);
  // A volume with a single record tests the smallest index that can still hold a hit.
  add(QStringLiteral("USER12/"), 0, 1);

  const auto text = [&](int field) {
    const ObjectRecord& rec = pool[static_cast<std::size_t>(random.Int(0, static_cast<int>(pool.size()) - 1))];
    // If the chosen record has nothing in this field the text is empty, which leaves the condition
    // ungiven.
    return FieldText(rec, field).trimmed();
  };
  const auto maybeRange = [&](SearchRange& range, int field, double chance) {
    if (!random.Chance(chance)) return;
    range.From = text(field);
    range.To = random.Chance(0.1) ? QString() : text(field);  // sometimes one end only
    // In about seven draws out of ten, a backwards range is put in order by its keys. The rest
    // stay as drawn, so reversed ranges are tested too.
    if (random.Chance(0.7) && TypedValueKey(field, range.From) > TypedValueKey(field, range.To)) {
      std::swap(range.From, range.To);
    }
  };
  const auto maybeSingle = [&](QString& value, int field, double chance) {
    if (random.Chance(chance)) value = random.Chance(0.05) ? QStringLiteral("ZZZZZ") : text(field);
  };

  constexpr int kRounds = 250;
  int combinations = 0;
  int withHits = 0;
  for (int round = 0; round < kRounds; ++round) {
    CrossSearchConditions c;
    if (random.Chance(0.25)) {
      const int field = random.Chance(0.5) ? kFieldName1 : kFieldName2;
      c.Name.From = text(field);
      // Four times in ten both ends are the same name. Otherwise the upper end may come from
      // another record or the other name column, so a range can span catalogues or run backwards.
      c.Name.To = random.Chance(0.4) ? c.Name.From : text(random.Chance(0.5) ? kFieldName1 : kFieldName2);
      if (random.Chance(0.2)) c.Name.From = c.Name.From.toLower();  // typed in small letters
    }
    maybeSingle(c.Type, kFieldObjectType, 0.3);
    maybeSingle(c.Constellation, kFieldConstellation, 0.25);
    maybeRange(c.RightAscension, kFieldRaText, 0.25);
    maybeRange(c.Declination, kFieldDecText, 0.25);
    maybeRange(c.Magnitude, kFieldMagnitude, 0.3);
    maybeSingle(c.UranometriaChart, kFieldUranometriaChart, 0.1);
    maybeSingle(c.SkyAtlasChart, kFieldSkyAtlasChart, 0.15);
    maybeRange(c.MajorAxis, kFieldSizeText, 0.2);
    maybeSingle(c.ClassText, kFieldClassText, 0.15);
    maybeRange(c.NumberOfStars, kFieldStarsOrPa, 0.15);
    maybeRange(c.BrightestStar, kFieldBrightestStar, 0.15);
    // Both steps run before the search and the scan, so the two see the same conditions: names in
    // capitals again, and no range with one end missing.
    CleanSearchConditions(c);
    DropIncompleteRanges(c);

    std::array<bool, kSearchDatabaseCount> use{};
    // Chosen databases may have no files at all. The scan skips those, and the search must do the
    // same without reporting a problem.
    for (bool& u : use) u = random.Chance(0.8);

    const CrossSearchResult result = CrossSearch(root_, use, c);
    const QStringList expected = Scan(use, c);
    ASSERT_TRUE(result.Problems.isEmpty()) << result.Problems.join(u'\n').toStdString();
    const SearchBoxTexts boxes = BoxesFromConditions(c);
    // The message prints the round and all box texts, parted by bars, which is enough to rebuild
    // the failing combination.
    ASSERT_EQ(result.Lines, expected) << "round " << round << ": " << QStringList(boxes.begin(), boxes.end()).join(u'|').toStdString();
    ASSERT_EQ(result.Labels.size(), result.Lines.size());
    ++combinations;
    if (!expected.isEmpty()) ++withHits;
  }
  // The combinations must exercise real hits, not only empty results.
  EXPECT_EQ(combinations, kRounds);
  // The limit is 250 / 4 = 62 in whole numbers, so at least 63 rounds must find something.
  EXPECT_GT(withHits, kRounds / 4);
}

TEST_F(CrossSearchTest, DamagedDatabaseIsReportedAndTheOthersAreSearched) {
  const std::vector<ObjectRecord> records = {Record({{kFieldName1, "NGC 1"}, {kFieldObjectType, "GALXY"}})};
  AddVolume(QStringLiteral("GENERAL/"), 0, records);
  AddVolume(QStringLiteral("GALXY/"), 0, records);
  // The index is overwritten after a good volume was written. The file still exists, so the
  // database counts as present but damaged, and not as one to be skipped silently.
  catalogtest::WriteFile(root_ + QStringLiteral("GENERAL/SAC.IND"), QByteArray(5, '\0'));
  CrossSearchConditions c;
  c.Type = QStringLiteral("GALXY");
  const CrossSearchResult result = CrossSearch(root_, All(), c);
  // Both volumes hold the same record, so a single label means that GALXY was searched after
  // GENERAL had failed.
  EXPECT_EQ(result.Labels, QStringList{QStringLiteral("N1")});
  ASSERT_EQ(result.Problems.size(), 1);
  EXPECT_TRUE(result.Problems[0].contains(QStringLiteral("SAC.IND"))) << result.Problems[0].toStdString();
}

// The "Proceed" command through the toolbox's controls and the hooks.
class ProceedTest : public CrossSearchTest {
 protected:
  // Replaces the hooks with recorders, so that a test can see what the command asks of the other
  // windows without having them. The recorders write into this fixture's members and must not be
  // called once it is gone.
  void SetUp() override {
    CrossSearchTest::SetUp();
    core::Hooks().Planner.AppendObservingList = [this](const QStringList& lines) { observingList_ << lines; };
    core::Hooks().Viewer.ClearReportList = [this] { ++reportClears_; };
    core::Hooks().ToolboxWindow.ShowToolbox = [this] { ++toolboxShown_; };
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode mode) { redraws_.push_back(core::IndexOf(mode)); };
  }
  // Box numbers are the same as in SearchBoxTexts: 0 and 1 for the name range, 2 for the type, 9
  // for the lower magnitude.
  static void SetBox(int k, const char* text) {
    core::ToolboxControls().StoreText(core::ControlName(QStringLiteral("Text4"), k), QString::fromLatin1(text));
  }
  static QString Box(int k) { return core::ToolboxControls().Text(core::ControlName(QStringLiteral("Text4"), k)); }

  QStringList observingList_;
  int reportClears_ = 0;
  int toolboxShown_ = 0;
  std::vector<int16_t> redraws_;
};

TEST_F(ProceedTest, SearchesTickedDatabasesAndAppendsToTheObservingList) {
  const std::vector<ObjectRecord> andromeda = {
      Record({{kFieldName1, "NGC 224"}, {kFieldName2, "M 31"}, {kFieldObjectType, "GALXY"}, {kFieldMagnitude, "3.4"}})};
  AddVolume(QStringLiteral("GENERAL/"), 0, andromeda);
  AddVolume(QStringLiteral("USER2/"), 0, andromeda);
  AddVolume(QStringLiteral("GALXY/"), 0, andromeda);  // present but left unticked
  // Has to follow the writing of the volumes, because it goes by the files it finds. It ticks
  // GENERAL but only enables USER2 and GALXY, so USER2 is ticked by hand below.
  EnableDatabaseChecks();
  core::ToolboxControls().StoreValue(QStringLiteral("Check4(25)"), 1);  // USER2
  // A row placed here beforehand shows that the command neither adds to this control nor clears
  // it.
  core::ToolboxControls().StoreLines(QStringLiteral("Prog"), {QStringLiteral("earlier")});
  SetBox(0, "m31");
  SetBox(1, " m31");
  SetBox(9, "5");  // magnitude from only

  SearchAllDatabases();
  EXPECT_EQ(Box(0), QStringLiteral("M 31"));
  EXPECT_EQ(Box(1), QStringLiteral("M 31"));
  EXPECT_EQ(Box(9), QString());  // the one-ended range was dropped and its box emptied
  EXPECT_EQ(observingList_.size(), 2);  // GENERAL and USER2, not GALXY
  // The list's rows come from the lines; Proceed writes no row of its own.
  EXPECT_EQ(core::ToolboxControls().Lines(QStringLiteral("Prog")), QStringList{QStringLiteral("earlier")});
  ASSERT_EQ(observingList_.size(), 2);
  for (const QString& line : observingList_) EXPECT_EQ(catalog::ObservingListHead(line), QStringLiteral("M31           "));
  EXPECT_EQ(core::ToolboxControls().Value(QStringLiteral("SSTab2")), 2);
  EXPECT_EQ(reportClears_, 1);
  EXPECT_EQ(toolboxShown_, 1);
  // Two databases gave hits, yet the chart is redrawn once for the whole command.
  EXPECT_EQ(redraws_, std::vector<int16_t>{0});

  // A ticked database whose files went away is skipped; hits accumulate.
  QFile::remove(root_ + QStringLiteral("USER2/SAC.IND"));
  // Only GENERAL can still answer, so the second run adds one line to the two already there: 2 + 1
  // = 3.
  SearchAllDatabases();
  EXPECT_EQ(observingList_.size(), 3);
}

TEST_F(ProceedTest, NoConditionFindsNothingButStillShowsTheList) {
  AddVolume(QStringLiteral("GENERAL/"), 0, {Record({{kFieldName1, "NGC 1"}, {kFieldObjectType, "GALXY"}})});
  EnableDatabaseChecks();
  SearchAllDatabases();
  EXPECT_TRUE(observingList_.isEmpty());
  EXPECT_TRUE(core::ToolboxControls().Lines(QStringLiteral("Prog")).isEmpty());
  // The closing steps do not depend on hits: the tab is still selected and the chart still redrawn
  // once.
  EXPECT_EQ(core::ToolboxControls().Value(QStringLiteral("SSTab2")), 2);
  EXPECT_EQ(redraws_, std::vector<int16_t>{0});
}

TEST_F(ProceedTest, UnreadableDatabaseIsReportedOnceAfterTheSearch) {
  const std::vector<ObjectRecord> one = {Record({{kFieldName1, "NGC 1"}, {kFieldObjectType, "GALXY"}})};
  AddVolume(QStringLiteral("GENERAL/"), 0, one);
  AddVolume(QStringLiteral("GENERAL/"), 1, one);
  EnableDatabaseChecks();
  // The damage comes after the check boxes were set, so this volume is already enabled and ticked
  // when the search reaches it.
  catalogtest::WriteFile(root_ + QStringLiteral("GENERAL/SAC1.IND"), QByteArray(3, '\0'));
  SetBox(2, "galxy");
  CatalogueVolume damaged;
  // Opening the damaged volume directly yields the error text that the message must repeat, so the
  // test does not fix the wording itself.
  ASSERT_FALSE(damaged.Open(root_ + QStringLiteral("GENERAL/SAC1.DAT"), root_ + QStringLiteral("GENERAL/SAC1.IND")));
  prompts_.ExpectMessage(QStringLiteral("These databases could not be searched:\n") + damaged.ErrorText(),
                         QStringLiteral("Cross search"), platform::Buttons::Ok);
  SearchAllDatabases();
  // The hit from the intact GENERAL volume 0 still reaches the list, although the other volume
  // failed.
  EXPECT_EQ(observingList_.size(), 1);
}

}  // namespace
