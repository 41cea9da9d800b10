// The picture lookup on a temporary picture tree: which slot each picture
// fills, the designation returned, the map window's picture menu, letter case,
// names that must not reach outside their folder, and the Messier refresh on
// a database built by the program's builder.
#include "catalog/object_root_fixture.h"

#include "core/chart_state.h"
#include "mapwin/map_menus.h"
#include "objects/picture_lookup.h"
#include "platform/paths.h"

#include <QDir>

#include <vector>

namespace {

using catalog::kFieldName1;
using catalog::kFieldName2;
using catalog::kFieldObjectType;
using catalogtest::Record;
using catalogtest::WriteFile;

// Runs the picture lookup on files planted under a temporary root. SetUp points the three image
// folders of the shared chart state into that root, Plant puts files there, and Slots reads the
// result back from the global ViewerImageList. The list is overwritten by each lookup, so a test
// reads its slots before starting another.
class PictureLookupTest : public catalogtest::ObjectRootFixture {
 protected:
  void SetUp() override {
    ObjectRootFixture::SetUp();
    auto& folders = core::CurrentChartState.ImageFolders;
    folders[core::kSurveyPictures] = root_ + QStringLiteral("DSS/");
    folders[core::kPictureDatabase] = root_ + QStringLiteral("IMAGEDB/");
    folders[core::kUserPictures] = root_ + QStringLiteral("IMAGEDB/USER/");
    // The path cache lives outside the fixture; entries kept from an earlier tree could describe
    // files that are gone.
    platform::ClearResolvePathCache();
  }

  void Plant(const QString& relative) { WriteFile(root_ + relative, "picture"); }

  // The slots 1..5 of ViewerImageList, each relative to the root ("" empty).
  std::vector<QString> Slots() const {
    std::vector<QString> slots;
    for (int i = objects::kFirstPictureSlot; i <= objects::kLastPictureSlot; ++i) {
      QString path = core::ViewerImageList[static_cast<std::size_t>(i)];
      // A path outside the root keeps its full text and so cannot equal an expected relative one.
      if (path.startsWith(root_)) path = path.mid(root_.size());
      slots.push_back(path);
    }
    return slots;
  }
};

catalog::ObjectRecord Object(const char* name1, const char* name2, const char* type) {
  return Record({{kFieldName1, name1}, {kFieldName2, name2}, {kFieldObjectType, type}});
}

// One row per case: the record, the files present, the slots expected and the
// designation returned.
struct LookupCase {
  const char* Label;
  const char* Name1;
  const char* Name2;
  const char* Type;
  std::vector<const char*> Files;
  std::vector<QString> Slots;  // slots 1..5 relative to the root
  // Compared with its blanks, which tell the cases apart: a class or user picture gives the name
  // without blanks ("NGC224"), a survey picture alone gives "NGC 2237", and with no picture an NGC
  // name still comes back while "UGC 5" gives an empty text. A picture in the PGC folder alone
  // leaves the result empty.
  const char* Result;
};

TEST_F(PictureLookupTest, EachSlotTakesItsPictureAndTheResultNamesTheLastFound) {
  const QString none;
  // The numbered subfolder is the catalogue number divided by 1000, without remainder: 2237 goes
  // to 2, 434 to 0 and PGC 12345 to 12. NGC survey files pad the number to four digits (n0224), IC
  // files do not (I434).
  const std::vector<LookupCase> cases = {
      {"class picture alone", "NGC 224", "", "GALXY", {"IMAGEDB/GALXY/NGC224.jpg"},
       {none, "IMAGEDB/GALXY/NGC224.jpg", none, none, none}, "NGC224"},
      {"IC survey picture of the second name", "NGC 2237", "IC 2174", "BRTNB", {"DSS/I/2/I2174.JPG"},
       {"DSS/I/2/I2174.JPG", none, none, none, none}, "IC 2174"},
      {"NGC survey picture wins over IC", "NGC 2237", "IC 2174", "BRTNB", {"DSS/N/2/N2237.JPG", "DSS/I/2/I2174.JPG"},
       {"DSS/N/2/N2237.JPG", none, none, none, none}, "NGC 2237"},
      {"four digits and thousands", "NGC 7000", "", "BRTNB", {"DSS/N/7/N7000.JPG"},
       {"DSS/N/7/N7000.JPG", none, none, none, none}, "NGC 7000"},
      {"IC without leading zeros", "IC 434", "", "BRTNB", {"DSS/I/0/I434.JPG"},
       {"DSS/I/0/I434.JPG", none, none, none, none}, "IC 434"},
      {"every slot", "NGC 1396", "PGC 1396", "GALXY",
       {"DSS/N/1/N1396.JPG", "IMAGEDB/GALXY/NGC1396.gif", "IMAGEDB/USER/PGC1396.jpg", "IMAGEDB/PGC/1/PGC1396.JPG"},
       // the user folder is the USER folder of the database: slots 3 and 4 find the same file
       {"DSS/N/1/N1396.JPG", "IMAGEDB/GALXY/NGC1396.gif", "IMAGEDB/USER/PGC1396.jpg", "IMAGEDB/USER/PGC1396.jpg",
        "IMAGEDB/PGC/1/PGC1396.JPG"},
       "PGC1396"},
      {".jpg before .gif", "NGC 300", "", "GALXY", {"IMAGEDB/GALXY/NGC300.gif", "IMAGEDB/GALXY/NGC300.jpg"},
       {none, "IMAGEDB/GALXY/NGC300.jpg", none, none, none}, "NGC300"},
      {"a star in the designation", "NGC 1*", "", "GALXY", {"IMAGEDB/GALXY/NGC1*.jpg", "IMAGEDB/USER/NGC1*.jpg"},
       {none, none, none, none, none}, "NGC 1*"},
      {"short type code keeps its blanks", "NGC 869", "", "OC", {"IMAGEDB/OC   /NGC869.jpg"},
       {none, "IMAGEDB/OC   /NGC869.jpg", none, none, none}, "NGC869"},
      {"short type code never drops its blanks", "NGC 869", "", "OC", {"IMAGEDB/OC/NGC869.jpg"},
       {none, none, none, none, none}, "NGC 869"},
      {"both names PGC: the second's number", "PGC 100", "PGC 12345", "GALXY",
       {"IMAGEDB/PGC/0/PGC100.JPG", "IMAGEDB/PGC/12/PGC12345.JPG"},
       {none, none, none, none, "IMAGEDB/PGC/12/PGC12345.JPG"}, ""},
      {"other letter cases", "NGC 224", "", "GALXY", {"DSS/n/0/n0224.jpg", "IMAGEDB/galxy/Ngc224.JPG"},
       {"DSS/n/0/n0224.jpg", "IMAGEDB/galxy/Ngc224.JPG", none, none, none}, "NGC224"},
      {"no picture, NGC name", "NGC 7000", "", "BRTNB", {}, {none, none, none, none, none}, "NGC 7000"},
      {"no picture, other name", "UGC 5", "", "GALXY", {}, {none, none, none, none, none}, ""},
      {"comet designation", "C/2020 F3", "", "COMET", {"IMAGEDB/USER/C/2020F3.jpg", "IMAGEDB/COMET/C/2020F3.jpg"},
       {none, none, none, none, none}, ""},
      {"climbing designation", "../X", "", "GALXY", {"IMAGEDB/X.jpg", "IMAGEDB/GALXY/other.jpg", "IMAGEDB/USER/other.jpg"},
       {none, none, none, none, none}, ""},
      {"climbing type code", "NGC 5", "", "../..", {"../NGC5.jpg"}, {none, none, none, none, none}, "NGC 5"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.Label);
    ASSERT_TRUE(QDir(root_).removeRecursively());
    // The climbing type code row plants its file one level above the root, where removing the root
    // does not reach it.
    QFile::remove(folder_ + QStringLiteral("NGC5.jpg"));
    ASSERT_TRUE(QDir().mkpath(root_));
    for (const char* file : c.Files) Plant(QString::fromUtf8(file));
    // Every slot starts with a leftover value, so a slot without a picture passes only if the
    // lookup empties it.
    core::ViewerImageList.fill(QStringLiteral("stale"));
    catalog::ObjectRecord rec = Object(c.Name1, c.Name2, c.Type);
    EXPECT_EQ(objects::FindObjectImages(rec, core::CurrentChartState), QString::fromUtf8(c.Result));
    EXPECT_EQ(Slots(), c.Slots);
    EXPECT_EQ(core::ViewerImageList[0], QStringLiteral("stale"));  // index 0 is not a slot
    // Menu item 0 stands for slot 1, item 4 for slot 5: with a class picture alone, only item 1 is
    // visible.
    for (int item = 0; item < 5; ++item) {
      EXPECT_EQ(mapwin::MapMenuItemVisible(mapwin::MapMenu::LoadImage, item),
                !c.Slots[static_cast<std::size_t>(item)].isEmpty())
          << item;
    }
  }
}

// The first lookup meets an existing folder that lacks the wanted file. The second runs without
// clearing the path cache, so a remembered miss or folder listing must not hide the new picture.
TEST_F(PictureLookupTest, APictureAddedLaterIsFound) {
  catalog::ObjectRecord rec = Object("NGC 224", "", "GALXY");
  Plant(QStringLiteral("IMAGEDB/GALXY/NGC1.jpg"));
  objects::FindObjectImages(rec, core::CurrentChartState);
  EXPECT_TRUE(objects::FirstObjectImage().isEmpty());
  Plant(QStringLiteral("IMAGEDB/GALXY/ngc224.jpg"));
  objects::FindObjectImages(rec, core::CurrentChartState);
  // The path keeps the spelling on disk, ngc224, not that of the record.
  EXPECT_EQ(objects::FirstObjectImage(), root_ + QStringLiteral("IMAGEDB/GALXY/ngc224.jpg"));
}

// Dots inside a name, hyphens and plus signs pass. Empty names, a leading dot, two dots in a row,
// either slash, a star and a blank are refused.
TEST_F(PictureLookupTest, SafeNamesKeepToTheirFolder) {
  for (const char* name : {"NGC224", "M31", "PGC12345.5", "Sh2-155", "B+33"}) {
    EXPECT_TRUE(objects::IsSafePictureName(QString::fromUtf8(name))) << name;
  }
  for (const char* name : {"", ".", "..", "../X", ".hidden", "C/2020F3", "A\\B", "NGC1*", "X..Y", "a b"}) {
    EXPECT_FALSE(objects::IsSafePictureName(QString::fromUtf8(name))) << name;
  }
}

// Adds a GENERAL database with one object that carries both an NGC and a Messier name, so a lookup
// by "M 42" has a full record to fetch. The base SetUp runs first because the database is built in
// the root it prepares.
class MessierRefreshTest : public PictureLookupTest {
 protected:
  void SetUp() override {
    PictureLookupTest::SetUp();
    catalogtest::SourceObject m42;
    m42.Name1 = "NGC 1976";
    m42.Name2 = "M 42";
    m42.Type = "BRTNB";
    m42.Ra = "05 35.3";
    m42.Dec = "-05 23";
    m42.Magnitude = "4";
    m42.Description = "Orion Nebula";
    BuildDatabase(QStringLiteral("GENERAL"), {m42});
  }
};

// The survey path needs the number 1976, which the given record does not hold; it can come only
// from the fetched one. The caller's record is changed in place, its type going from NEB to BRTNB.
TEST_F(MessierRefreshTest, AMessierRecordIsReplacedBeforeAnyPathIsBuilt) {
  Plant(QStringLiteral("DSS/N/1/N1976.JPG"));
  catalog::ObjectRecord rec = Object("M 42", "", "NEB");
  EXPECT_EQ(objects::FindObjectImages(rec, core::CurrentChartState), QStringLiteral("NGC 1976"));
  EXPECT_EQ(rec.Name1.trimmed(), QStringLiteral("NGC 1976"));
  EXPECT_EQ(rec.ObjectType, QStringLiteral("BRTNB"));
  EXPECT_EQ(Slots().front(), QStringLiteral("DSS/N/1/N1976.JPG"));
}

// M 4242 is not in the database, so the match comes from M 42 in the second name. The first name
// then reads NGC 1976, which shows that the fetched record replaces the first name too.
TEST_F(MessierRefreshTest, TheSecondNameIsSearchedWhenTheFirstIsNotFound) {
  catalog::ObjectRecord rec = Object("M 4242", "M 42", "NEB");
  objects::FindObjectImages(rec, core::CurrentChartState);
  EXPECT_EQ(rec.Name1.trimmed(), QStringLiteral("NGC 1976"));
}

// With no match the lookup goes on with the record as given: its own type selects the class
// folder, padded to five characters, and the picture lands in slot 2, index 1 of Slots.
TEST_F(MessierRefreshTest, AFailedSearchKeepsTheRecord) {
  Plant(QStringLiteral("IMAGEDB/NEB  /M4242.jpg"));
  const catalog::ObjectRecord before = Object("M 4242", "", "NEB");
  catalog::ObjectRecord rec = before;
  EXPECT_EQ(objects::FindObjectImages(rec, core::CurrentChartState), QStringLiteral("M4242"));
  EXPECT_EQ(rec.Name1, before.Name1);
  EXPECT_EQ(rec.ObjectType, before.ObjectType);
  EXPECT_EQ(Slots()[1], QStringLiteral("IMAGEDB/NEB  /M4242.jpg"));
}

}  // namespace
