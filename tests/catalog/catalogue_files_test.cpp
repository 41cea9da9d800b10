#include "catalog/catalogue_files.h"

#include "catalog_fixture.h"
#include "platform/codepage.h"

#include <algorithm>

namespace {

using namespace catalog;
using catalogtest::CatalogFixture;
using catalogtest::Record;

std::int32_t Key(const ObjectRecord& rec, int field) { return RecordKey(rec, field, FieldWidth(field)); }

TEST(CatalogueRecord, FieldsHaveTheirWidthsAndEncodeTo200Bytes) {
  const std::vector<int> widths = {16, 17, 5, 3, 7, 6, 4, 3, 2, 44, 11, 9, 3, 5, 60, 5};
  int total = 0;
  for (int field = 1; field <= 16; ++field) {
    EXPECT_EQ(FieldWidth(field), widths[field - 1]) << field;
    total += FieldWidth(field);
  }
  EXPECT_EQ(total, kObjectRecordSize);
  EXPECT_EQ(FieldWidth(0), 0);
  EXPECT_EQ(FieldWidth(17), 0);

  ObjectRecord rec;
  EXPECT_EQ(RecordField(kFieldName1, rec, QStringLiteral("NGC 224")), 16);
  EXPECT_EQ(rec.Name1, QStringLiteral("NGC 224         "));
  EXPECT_EQ(RecordField(kFieldConstellation, rec, QStringLiteral("ANDROMEDA")), 3);
  EXPECT_EQ(rec.Constellation, QStringLiteral("AND"));
  EXPECT_EQ(RecordField(kFieldName2, rec, QString()), 0);  // an empty text changes nothing
  EXPECT_EQ(rec.Name2, QString(17, u' '));
  EXPECT_EQ(RecordField(17, rec, QStringLiteral("x")), 0);
  EXPECT_EQ(RecordField(0, rec, QStringLiteral("x")), 0);

  // Field offsets in the file, and a code-page character kept as one byte.
  RecordField(kFieldNotes, rec, QStringLiteral("size 5º"));
  RecordField(kFieldExtra, rec, QStringLiteral("XTRA!"));
  const QByteArray bytes = EncodeObjectRecord(rec);
  ASSERT_EQ(bytes.size(), kObjectRecordSize);
  EXPECT_EQ(bytes.mid(0, 7), QByteArray("NGC 224"));
  EXPECT_EQ(bytes.mid(38, 3), QByteArray("AND"));
  EXPECT_EQ(bytes.mid(135, 7), QByteArray("size 5\xBA"));
  EXPECT_EQ(bytes.mid(195, 5), QByteArray("XTRA!"));
  EXPECT_EQ(DecodeObjectRecord(bytes), rec);
}

TEST(CatalogueRecord, PlaceDecodingReadsOnlyTheRaAndDecFields) {
  ObjectRecord rec;
  RecordField(kFieldName1, rec, QStringLiteral("NGC 7000"));
  RecordField(kFieldRaText, rec, QStringLiteral("20 58.8"));
  RecordField(kFieldDecText, rec, QStringLiteral("+44 20"));
  RecordField(kFieldNotes, rec, QStringLiteral("North America"));
  const QByteArray bytes = EncodeObjectRecord(rec);
  ObjectRecord place;
  place.Name1 = QStringLiteral("kept");
  DecodeObjectRecordPlace(bytes, place);
  const ObjectRecord whole = DecodeObjectRecord(bytes);
  EXPECT_EQ(place.RaText, whole.RaText);
  EXPECT_EQ(place.DecText, whole.DecText);
  EXPECT_EQ(place.Name1, QStringLiteral("kept"));
  EXPECT_EQ(place.Notes, ObjectRecord().Notes);
}

TEST(CatalogueRecord, DecodingIntoARecordReplacesAllItHeld) {
  // A record decoded into one that held another (its texts shared or not)
  // equals the record decoded afresh, for whole and cut-short bytes.
  ObjectRecord first;
  RecordField(kFieldName1, first, QStringLiteral("NGC 7000"));
  RecordField(kFieldNotes, first, QStringLiteral("North America \u00BA"));
  ObjectRecord second;
  RecordField(kFieldName2, second, QStringLiteral("M 31"));
  RecordField(kFieldDecText, second, QStringLiteral("+41 16"));
  const QByteArray bytes = EncodeObjectRecord(second);
  for (const int length : {200, 199, 150, 45, 0}) {
    SCOPED_TRACE(length);
    ObjectRecord into = first;
    const ObjectRecord sharedCopy = into;
    DecodeObjectRecordInto(bytes.left(length), into);
    EXPECT_EQ(into, DecodeObjectRecord(bytes.left(length)));
    EXPECT_EQ(sharedCopy, first);
    DecodeObjectRecordInto(bytes.left(length), into);
    EXPECT_EQ(into, DecodeObjectRecord(bytes.left(length)));
  }
}

TEST(CatalogueRecord, DatabaseFoldersAndVolumeNames) {
  const std::vector<std::pair<int, const char*>> slots = {
      {1, "NONSTEL/"}, {2, "VARST/"}, {3, "DBLST/"}, {4, "USER1/"}, {5, "USER2/"}, {6, "BRTST/"},
      {7, "GENERAL/"}, {8, "GALXY/"}, {9, "USER3/"}, {15, "USER9/"}, {0, ""}, {16, ""}, {255, ""}};
  for (const auto& [code, folder] : slots) EXPECT_EQ(DatabaseFolderSlot(code), QString::fromLatin1(folder)) << code;
  EXPECT_EQ(VolumeFileName(0, QStringLiteral("DAT")), QStringLiteral("SAC.DAT"));
  EXPECT_EQ(VolumeFileName(3, QStringLiteral("IND")), QStringLiteral("SAC3.IND"));
}

TEST(CatalogueKeys, ConstellationIndexIsTheAlphabeticalNumber) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"AND", 1}, {"HER", 40}, {"LYN", 51}, {"ORI", 60}, {"PER", 63}, {"SGR", 77}, {"VUL", 88},
      {"(RA/DEC)", 89}, {"and", 0}, {"XYZ", 0}, {"AN", 0}, {"ANDR", 0}, {"", 0}};
  for (const auto& [text, index] : cases) EXPECT_EQ(ConstellationIndex(QString::fromLatin1(text)), index) << text;
}

TEST(CatalogueKeys, NameKeysFileDesignationsByCatalogueAndConstellation) {
  struct Case {
    const char* name1;
    const char* name2;
    int field;
    std::int32_t key;
  };
  const std::vector<Case> cases = {
      {"M 31", "", 1, 77000031},
      {"NGC 224", "", 1, 216000224},
      {"IC 434", "", 1, 140000434},
      {"NGC 224=M 31", "", 1, 216000224},
      {"ngc 224", "", 1, 216000224},       // keyed in upper case
      {"58 ORI", "", 1, 60000058},
      {"ALP ORI", "", 1, 60000290},        // A, L, P = 0, 11, 15 in base 25
      {"R AND", "", 1, 1000017},
      {"", "GCVS R AND", 2, 1000017},
      {"V1234 SGR", "", 1, 77001255},
      {"", "GCVS NSV 1234", 2, 89001234},
      {"X 5", "GCVS NSV 7", 1, 89000005},  // the NSV rule looks at Name2 whatever is keyed
      {"COLLINDER 399", "", 1, 668000399},  // C+O+L+L+I+N+D+E+R = 668
      {"ABCDORI 12", "", 1, 500000012},     // more than six letters: no constellation
  };
  for (const Case& c : cases) {
    const ObjectRecord rec = Record({{kFieldName1, c.name1}, {kFieldName2, c.name2}});
    EXPECT_EQ(Key(rec, c.field), c.key) << c.name1 << " / " << c.name2;
  }
  // Two different texts can share a key.
  EXPECT_EQ(Key(Record({{kFieldName1, "GNC 224"}}), kFieldName1), 216000224);
  // Letters summing past the 32-bit range stop at its end (ten times Þ, 222).
  EXPECT_EQ(Key(Record({{kFieldName1, "\xC3\x9E\xC3\x9E\xC3\x9E\xC3\x9E\xC3\x9E\xC3\x9E\xC3\x9E\xC3\x9E\xC3\x9E\xC3\x9E 9"}}),
                kFieldName1),
            2147483647);
}

TEST(CatalogueKeys, FieldKeysFollowTheirRules) {
  struct Case {
    ObjectRecord rec;
    int field;
    std::int32_t key;
  };
  const std::vector<Case> cases = {
      // Type: base 25 over the five places; a leading blank is dropped.
      {Record({{kFieldObjectType, "GALXY"}}), kFieldObjectType, 6 * 390625 + 11 * 625 + 23 * 25 + 24},
      {Record({{kFieldObjectType, " OC"}}), kFieldObjectType, Key(Record({{kFieldObjectType, "OC"}}), kFieldObjectType)},
      // Constellation: base 25 as stored; LYN and UGC types hold numbers.
      {Record({{kFieldConstellation, "AND"}}), kFieldConstellation, 13 * 25 + 3},
      {Record({{kFieldObjectType, "LYN"}, {kFieldConstellation, "12"}}), kFieldConstellation, 120},
      {Record({{kFieldObjectType, "UGC"}, {kFieldConstellation, "345"}}), kFieldConstellation, 345},
      {Record({{kFieldObjectType, "N UGC"}, {kFieldConstellation, "AND"}}), kFieldConstellation, 0},
      // Positions.
      {Record({{kFieldRaText, "05 34.5"}}), kFieldRaText, 503405},
      {Record({{kFieldDecText, "+41 16"}}), kFieldDecText, 410160},
      {Record({{kFieldDecText, "-05 00"}}), kFieldDecText, -50000},
      {Record({{kFieldDecText, ""}}), kFieldDecText, 0},
      // Magnitude in hundredths, chart numbers, brightest star.
      {Record({{kFieldMagnitude, "3.4"}}), kFieldMagnitude, 340},
      {Record({{kFieldMagnitude, "99.9"}}), kFieldMagnitude, 9990},
      {Record({{kFieldUranometriaChart, "60"}}), kFieldUranometriaChart, 60},
      {Record({{kFieldSkyAtlasChart, "4"}}), kFieldSkyAtlasChart, 4},
      {Record({{kFieldBrightestStar, "8.5"}}), kFieldBrightestStar, 850},
      // Size: the major axis in hundredths of an arc second.
      {Record({{kFieldSizeText, "12'x5'"}}), kFieldSizeText, 72000},
      {Record({{kFieldSizeText, "30\""}}), kFieldSizeText, 3000},
      {Record({{kFieldSizeText, "<1'"}}), kFieldSizeText, 6000},
      {Record({{kFieldSizeText, ">2.5'"}}), kFieldSizeText, 15000},
      {Record({{kFieldSizeText, "1.5'X1'"}}), kFieldSizeText, 9000},
      {Record({{kFieldSizeText, "40''x20''"}}), kFieldSizeText, 4000},
      {Record({{kFieldName2, "GCVS R AND"}, {kFieldSizeText, "0.45"}}), kFieldSizeText, 4500},
      // Class: word sums in falling powers of 100; VAR and DBL hold a number.
      {Record({{kFieldClassText, "Sb"}}), kFieldClassText, 85000000},
      {Record({{kFieldClassText, "SB C"}}), kFieldClassText, 85350000},
      {Record({{kFieldClassText, "II 2 m"}}), kFieldClassText, 82184500},
      {Record({{kFieldObjectType, "VAR"}, {kFieldClassText, "12 EA"}}), kFieldClassText, 12},
      {Record({{kFieldObjectType, "DBL"}, {kFieldClassText, "3.5 x"}}), kFieldClassText, 4},  // half to even
      {Record({{kFieldObjectType, "DBL"}, {kFieldClassText, "123456789"}}), kFieldClassText, 0},  // no blank
      // Stars or position angle; a code for VAR, DBL and UGC.
      {Record({{kFieldStarsOrPa, "45"}}), kFieldStarsOrPa, 45},
      {Record({{kFieldObjectType, "VAR"}, {kFieldStarsOrPa, "EA"}}), kFieldStarsOrPa, 37 * 10000 + 33 * 100},
      {Record({{kFieldObjectType, "LYN"}, {kFieldStarsOrPa, "12"}}), kFieldStarsOrPa, 120},
      {Record({{kFieldName2, "GCVS V AQL"}, {kFieldStarsOrPa, "12"}}), kFieldStarsOrPa, 1200},
      // Unkeyed fields.
      {Record({{kFieldDescription, "bright"}}), kFieldDescription, 0},
      {Record({{kFieldNotes, "x"}}), kFieldNotes, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Key(c.rec, c.field), c.key) << "field " << c.field << ": "
                                          << FieldText(c.rec, c.field).toStdString();
  }
  // In a base-25 place Z carries into the next one.
  EXPECT_EQ(Key(Record({{kFieldObjectType, "AZ"}}), kFieldObjectType),
            Key(Record({{kFieldObjectType, "BA"}}), kFieldObjectType));
  // Southern declinations sort first; -00 30 before +00 30.
  EXPECT_LT(Key(Record({{kFieldDecText, "-00 30"}}), kFieldDecText),
            Key(Record({{kFieldDecText, "+00 30"}}), kFieldDecText));
  // An absurd size does not fail.
  Key(Record({{kFieldSizeText, "9e30'"}}), kFieldSizeText);
}

TEST(CatalogueKeys, IndexGeometry) {
  EXPECT_EQ(IndexFileSize(3), 79);
  EXPECT_EQ(IndexEntryPosition(3, 4, 2), 28);
  for (int column = 0; column < kIndexColumns; ++column) {
    EXPECT_EQ(IndexColumn(IndexedField(column)), column);
  }
  EXPECT_EQ(IndexColumn(kFieldDescription), -1);
  EXPECT_EQ(IndexColumn(kFieldNotes), -1);
  EXPECT_EQ(IndexColumn(kFieldExtra), -1);
  EXPECT_EQ(IndexedField(9), kFieldSizeText);
}

class CatalogueVolumeTest : public CatalogFixture {
 protected:
  // Three records whose constellations sort as AND (2), ORI (1), SGR (3)
  // and right ascensions as 2, 1, 3.
  std::vector<ObjectRecord> ThreeRecords() {
    return {Record({{kFieldName1, "M 42"}, {kFieldConstellation, "ORI"}, {kFieldRaText, "05 35.4"}}),
            Record({{kFieldName1, "M 31"}, {kFieldConstellation, "AND"}, {kFieldRaText, "00 42.7"}}),
            Record({{kFieldName1, "M 8"}, {kFieldConstellation, "SGR"}, {kFieldRaText, "18 03.8"}})};
  }
};

TEST_F(CatalogueVolumeTest, IndexOfThreeRecordsAndItsSearches) {
  catalogtest::WriteVolume(folder_, 0, ThreeRecords());
  const QByteArray ind = catalogtest::ReadFile(folder_ + QStringLiteral("SAC.IND"));
  ASSERT_EQ(ind.size(), 79);
  EXPECT_EQ(ind[0], '\0');
  // Entry 2 of column 4 (right ascension) lies at byte position 28: record 1.
  EXPECT_EQ(static_cast<unsigned char>(ind[27]), 1);
  EXPECT_EQ(static_cast<unsigned char>(ind[28]), 0);
  // Column 3 (constellation) lists AND, ORI, SGR: records 2, 1, 3.
  const int n = 3;
  const std::vector<int> byConstellation = {2, 1, 3};
  for (int k = 1; k <= 3; ++k) {
    const qint64 at = IndexEntryPosition(n, 3, k) - 1;
    EXPECT_EQ(static_cast<unsigned char>(ind[at]), byConstellation[k - 1]) << k;
  }

  CatalogueVolume volume;
  ASSERT_TRUE(volume.OpenVolume(folder_, 0)) << volume.ErrorText().toStdString();
  EXPECT_EQ(volume.RecordCount(), 3);
  struct Case {
    const char* text;
    IndexBound mode;
    int position;
  };
  const std::vector<Case> cases = {
      {"AAA", IndexBound::Lower, 1},  // the first key already exceeds the target
      {"AAA", IndexBound::Upper, 0},
      {"ORI", IndexBound::Lower, 2},
      {"ORI", IndexBound::Upper, 2},
      {"PER", IndexBound::Lower, 3},
      {"PER", IndexBound::Upper, 2},
      {"ZZZ", IndexBound::Lower, 4},  // every key is below the target
      {"ZZZ", IndexBound::Upper, 3},  // the last key is below the target: n
  };
  for (const Case& c : cases) {
    ObjectRecord scratch;
    const std::optional<int> position =
        FindIndexPosition(volume, kFieldConstellation, IndexColumn(kFieldConstellation), scratch,
                          QString::fromLatin1(c.text), c.mode);
    ASSERT_TRUE(position.has_value()) << volume.ErrorText().toStdString();
    EXPECT_EQ(*position, c.position) << c.text << (c.mode == IndexBound::Lower ? " lower" : " upper");
  }
}

TEST_F(CatalogueVolumeTest, EmptyVolumeFindsNothing) {
  catalogtest::WriteFile(folder_ + QStringLiteral("SAC.DAT"), {});
  catalogtest::WriteFile(folder_ + QStringLiteral("SAC.IND"), {});
  CatalogueVolume volume;
  ASSERT_TRUE(volume.OpenVolume(folder_, 0)) << volume.ErrorText().toStdString();
  EXPECT_EQ(volume.RecordCount(), 0);
  ObjectRecord scratch;
  EXPECT_EQ(FindIndexPosition(volume, kFieldName1, 0, scratch, QStringLiteral("M 31"), IndexBound::Lower), 1);
  EXPECT_EQ(FindIndexPosition(volume, kFieldName1, 0, scratch, QStringLiteral("M 31"), IndexBound::Upper), 0);
  EXPECT_FALSE(volume.ReadRecord(1, scratch));
}

// Every binary search finds what a scan over all the records finds: the
// lower bound is one past the number of keys below the target, the upper
// bound the number of keys not above it. Every column is a permutation whose
// keys never decrease.
TEST_F(CatalogueVolumeTest, BinarySearchesAgreeWithALinearScan) {
  for (const auto& [seed, size] : std::vector<std::pair<unsigned, int>>{{11, 2500}, {12, 3100}, {13, 1}, {14, 2}}) {
    catalogtest::RandomRecords random(seed);
    const std::vector<ObjectRecord> records = random.Many(size);
    const QString folder = folder_ + QStringLiteral("db%1/").arg(seed);
    catalogtest::WriteVolume(folder, 0, records);
    CatalogueVolume volume;
    ASSERT_TRUE(volume.OpenVolume(folder, 0)) << volume.ErrorText().toStdString();
    ASSERT_EQ(volume.RecordCount(), size);
    catalogtest::ExpectIndexSorted(catalogtest::DatBytes(records),
                                   catalogtest::ReadFile(folder + QStringLiteral("SAC.IND")), size);

    for (int column = 0; column < kIndexColumns; ++column) {
      const int field = IndexedField(column);
      const int width = FieldWidth(field);
      std::vector<std::int32_t> keys;
      for (const ObjectRecord& rec : records) keys.push_back(RecordKey(rec, field, width));

      for (int probe = 0; probe < 30; ++probe) {
        // A field text of a record (an exact hit) or of a fresh random record;
        // the scratch record is blank or another record (its type and Name2
        // change the keys of some fields).
        const ObjectRecord& source = random.Chance(0.6) ? records[random.Int(0, size - 1)] : random.Next();
        const QString text = FieldText(source, field);
        for (const IndexBound mode : {IndexBound::Lower, IndexBound::Upper}) {
          ObjectRecord scratch = random.Chance(0.5) ? ObjectRecord() : records[random.Int(0, size - 1)];
          ObjectRecord target = scratch;
          RecordField(field, target, text);
          const std::int32_t targetKey = RecordKey(target, field, width);
          const auto below = std::count_if(keys.begin(), keys.end(), [&](std::int32_t k) { return k < targetKey; });
          const auto notAbove =
              std::count_if(keys.begin(), keys.end(), [&](std::int32_t k) { return k <= targetKey; });
          const std::optional<int> found = FindIndexPosition(volume, field, column, scratch, text, mode);
          ASSERT_TRUE(found.has_value()) << volume.ErrorText().toStdString();
          EXPECT_EQ(*found, mode == IndexBound::Lower ? below + 1 : notAbove)
              << "seed " << seed << " field " << field << " text '" << text.toStdString() << "'";
        }
      }
    }
  }
}

TEST_F(CatalogueVolumeTest, ListsConsecutiveVolumesOnly) {
  const QByteArray one = EncodeObjectRecord(Record({{kFieldName1, "M 1"}}));
  for (const char* name : {"SAC.DAT", "SAC.IND", "SAC1.DAT", "sac1.ind", "SAC3.DAT", "SAC3.IND", "SAC2.DAT"}) {
    catalogtest::WriteFile(folder_ + QString::fromLatin1(name), one);
  }
  EXPECT_EQ(ListDatabaseVolumes(folder_), QStringLiteral("1"));
  catalogtest::WriteFile(folder_ + QStringLiteral("Sac2.Ind"), one);
  EXPECT_EQ(ListDatabaseVolumes(folder_), QStringLiteral("123"));
  EXPECT_EQ(ListDatabaseVolumes(folder_ + QStringLiteral("missing/")), QString());
}

// A damaged DAT or IND file does not open, with a message that says what is
// wrong; a damaged index entry fails the search the same way.
TEST_F(CatalogueVolumeTest, DamagedFilesGiveClearMessages) {
  const std::vector<ObjectRecord> records = ThreeRecords();
  const QByteArray dat = catalogtest::DatBytes(records);
  const QByteArray ind = BuildIndexFile(dat, 3);
  struct Case {
    const char* what;
    QByteArray dat;
    QByteArray ind;
    const char* message;  // empty: opens
  };
  QByteArray badEntry = ind;
  badEntry[static_cast<qsizetype>(IndexEntryPosition(3, 0, 2) - 1)] = 9;  // record 9 of 3
  const std::vector<Case> cases = {
      {"cut record", dat.left(550), ind, "SAC.DAT is damaged: its last record is cut short"},
      {"stray byte", dat + QByteArray(1, '\x1A'), ind, ""},
      {"short index", dat, ind.left(78), "SAC.IND does not match"},
      {"long index", dat, ind + QByteArray(2, '\0'), "Rebuild the index"},
      {"index of another size", dat + dat.left(200), ind, "SAC.IND does not match"},
      {"too many records", QByteArray(200 * 32768, ' '), QByteArray(), "more than 32767 records"},
      {"bad entry", dat, badEntry, ""},
  };
  for (const Case& c : cases) {
    const QString folder = folder_ + QString::fromLatin1(c.what) + u'/';
    catalogtest::WriteFile(folder + QStringLiteral("SAC.DAT"), c.dat);
    catalogtest::WriteFile(folder + QStringLiteral("SAC.IND"), c.ind);
    CatalogueVolume volume;
    const bool opened = volume.OpenVolume(folder, 0);
    if (*c.message) {
      EXPECT_FALSE(opened) << c.what;
      EXPECT_TRUE(volume.ErrorText().contains(QString::fromLatin1(c.message))) << volume.ErrorText().toStdString();
      continue;
    }
    ASSERT_TRUE(opened) << c.what << ": " << volume.ErrorText().toStdString();
    EXPECT_EQ(volume.RecordCount(), 3);
    ObjectRecord scratch;
    const std::optional<int> found =
        FindIndexPosition(volume, kFieldName1, 0, scratch, QStringLiteral("M 31"), IndexBound::Lower);
    if (std::string(c.what) == "bad entry") {
      EXPECT_FALSE(found.has_value());
      EXPECT_TRUE(volume.ErrorText().contains(QStringLiteral("SAC.IND is damaged: entry 2 of column 0 holds record "
                                                             "number 9, outside 1 to 3")))
          << volume.ErrorText().toStdString();
    } else {
      EXPECT_TRUE(found.has_value());
    }
  }

  CatalogueVolume volume;
  EXPECT_FALSE(volume.OpenVolume(folder_ + QStringLiteral("nothing/"), 0));
  EXPECT_TRUE(volume.ErrorText().startsWith(QStringLiteral("Could not open the catalogue file")));
}

}  // namespace
