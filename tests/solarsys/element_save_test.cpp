/*
 * Saves one body's orbital elements into a text element file and checks that the body's own line
 * changes while the rest stays byte for byte. The fixture keeps one file in a temporary folder: a
 * test writes bytes there, calls solarsys::SaveElementLine and compares the file, its ".bak" copy
 * and the folder listing with what it expects. FailingFiles puts itself in place of the file
 * operations the save uses, so that one step can be made to fail. The plain tests at the start and
 * end check the epoch conversion and the field checks without touching a file.
 */
#include "solarsys/element_save.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

#include "astro/body_records.h"
#include "support/left_file.h"

namespace {

using solarsys::ElementFieldTexts;
using solarsys::ElementSaveStatus;

// A run of one letter marks one column, and the blank between runs separates the fields. The name
// takes characters 0 to 19, the epoch 21 to 28 and the perihelion distance 30 to 39. The epoch
// column is 8 wide, so "54400.25" just fits.
const QByteArray kSaveCometKey = "LLLLLLLLLLLLLLLLLLLL JJJJJJJJ QQQQQQQQQQ EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN "
                             "TTTTTTTTTTTTTT HHHHH GGGGG RRRRR";
// Same widths as the comet key, but with A for the semimajor axis in place of Q and M for the mean
// anomaly in place of T. Reading a line under the wrong key would give those two numbers another
// meaning.
const QByteArray kSaveAsteroidKey = "LLLLLLLLLLLLLLLLLLLL JJJJJJJJ AAAAAAAAAA EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN "
                                "MMMMMMMMMMMMMM HHHHH GGGGG RRRRR";

// A preamble with a marker in lower case among blanks, the key line, and
// body lines with trailing blanks and odd spacing that must survive as they are.
QByteArray CometFile(const QByteArray& ending = "\r\n", bool finalEnding = true) {
  // The ending is a parameter because a save has to go on with the one the file already uses. The
  // blanks around the marker belong to the bytes that must come back unchanged.
  QByteArray bytes = "Comet elements for the tests" + ending + "  [data]  " + ending + kSaveCometKey + ending;
  const QList<QByteArray> bodies = {
      "1P/Halley            49400    0.58597   0.96714   162.26269 111.33249  58.42008  19860205.8953 5.5   8.0   JPL   ",
      "2P/Encke             59600    0.33930   0.84830   11.78103  186.54244 334.56890  20231022.5     11.5  6.0   K22\t",
      "   ",
      "C/2020 F3 (NEOWISE)  59000    0.29470   0.99917   128.93750  37.27888  61.01042  20200703.6797  8.5   3.2   JPL"};
  for (qsizetype i = 0; i < bodies.size(); ++i) {
    bytes += bodies[i];
    // With finalEnding false the last body line stops at its last character, which is the case
    // where an appended line must first be given an ending of its own.
    if (finalEnding || i + 1 < bodies.size()) bytes += ending;
  }
  return bytes;
}

QByteArray AsteroidFile() {
  return "Minor planets\r\n[DATA]\r\n" + kSaveAsteroidKey + "\r\n" +
         "Ceres                60600    2.7663    0.0786    10.5868    73.2980    80.2550    200.0         3.34  0.12  MPC\r\n";
}

// The eleven texts stand in the order of the key's columns: name, epoch, distance, eccentricity,
// three angles, perihelion time, H, G and reference. The name has outer blanks and lower case on
// purpose, since it must still match "2P/Encke" in the file. The epoch is typed as a full Julian
// date.
ElementFieldTexts EnckeFields() {
  return {QStringLiteral("  2p/encke "), QStringLiteral("2454400.75"), QStringLiteral("0.3359"), QStringLiteral("0.8471"),
          QStringLiteral("11.78"), QStringLiteral("186.5"), QStringLiteral("334.6"), QStringLiteral("20100806.5"),
          QStringLiteral("10.9"), QStringLiteral("7.5"), QStringLiteral("mine")};
}

// Index 2 is the semimajor axis and index 7 the mean anomaly here, where a comet has perihelion
// distance and time. Most values differ from those in AsteroidFile, so a line left unchanged is
// noticed.
ElementFieldTexts CeresFields() {
  return {QStringLiteral("Ceres"), QStringLiteral("2460600.5"), QStringLiteral("2.7675"), QStringLiteral("0.0789"),
          QStringLiteral("10.59"), QStringLiteral("73.3"), QStringLiteral("80.26"), QStringLiteral("205.5"),
          QStringLiteral("3.3"), QStringLiteral("0.15"), QStringLiteral("MPC")};
}

// File operations that fail where a test says.
class FailingFiles final : public solarsys::ElementSaveFiles {
 public:
  // The values other than None name a step of the save that reports failure. The failure test
  // lists them by hand, so a new value has to be added there as well.
  enum class Fault { None, NoTemporary, RefusedWrite, ShortWrite, NoBackup, FailedRename };
  // Installs the object for the whole program, not for one call, so no more than one may live at a
  // time and it must outlive the save under test. The destructor puts nullptr back; otherwise
  // later saves would call a destroyed object.
  explicit FailingFiles(Fault fault) : fault_(fault) { solarsys::SetSaveFiles(this); }
  ~FailingFiles() override { solarsys::SetSaveFiles(nullptr); }

  std::unique_ptr<QIODevice> CreateTemporary(const QString& target, QString& path) override {
    if (fault_ == Fault::NoTemporary) return nullptr;
    return ElementSaveFiles::CreateTemporary(target, path);
  }
  bool Write(QIODevice& device, const QByteArray& bytes) override {
    if (fault_ == Fault::RefusedWrite) return false;
    if (fault_ == Fault::ShortWrite) {
      // Half of the bytes really reach the device before the failure is reported, as on a full
      // disk. The save then has a partly filled temporary to clear away, unlike RefusedWrite,
      // where nothing was written.
      ElementSaveFiles::Write(device, bytes.left(bytes.size() / 2));
      return false;
    }
    return ElementSaveFiles::Write(device, bytes);
  }
  bool KeepCopy(const QString& from, const QString& to) override {
    // The && stops before the real copy, so with NoBackup no ".bak" comes from this call. Rename
    // works the same way: with FailedRename the target is not touched.
    return fault_ != Fault::NoBackup && ElementSaveFiles::KeepCopy(from, to);
  }
  bool Rename(const QString& from, const QString& to) override {
    return fault_ != Fault::FailedRename && ElementSaveFiles::Rename(from, to);
  }

 private:
  Fault fault_;
};

class ElementSaveTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each starts in an empty folder that QTemporaryDir
  // deletes afterwards. path_ is set here but no file exists until a test calls Write.
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    path_ = temp_.path() + QStringLiteral("/COM_JPL.txt");
  }
  // Truncates, so tests that loop can call it again for a fresh file. The QFile closes on return,
  // which flushes the bytes before the save reads them.
  void Write(const QByteArray& bytes) {
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // A file that is missing or cannot be opened reads as empty bytes, so comparing with non-empty
  // expected content fails instead of passing unnoticed.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Hidden files are included so that a temporary with a leading dot would show up too. Sorting by
  // name puts "COM_JPL.txt" before "COM_JPL.txt.bak", the order the expected lists use.
  QStringList Folder() const { return QDir(temp_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
  // Expected lines come from solarsys::NewElementLine itself, so callers check the length, and one
  // of them the opening columns, against literals as well. The key is read as a comet key, so it
  // does not suit minor planets. With old given, the line is built as the replacement of that
  // text.
  static QByteArray Line(const ElementFieldTexts& fields, const QByteArray& key, const QString* old = nullptr) {
    return solarsys::NewElementLine(fields, solarsys::ReadKeyLine(QString::fromLatin1(key), astro::kCometOrbit), old)
        .toLatin1();
  }

  QTemporaryDir temp_;
  QString path_;
};

TEST(ElementSaveText, EpochIsWrittenAsModifiedJulianDate) {
  // The Modified Julian Date is the Julian date less 2400000.5: 2454400.75 gives 54400.25. A whole
  // result is written without a decimal point, and blanks around the typed text are ignored.
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {{"2454400.5", "54400"}, {"2454400.75", "54400.25"}, {" 2451544.5 ", "51544"}};
  for (const auto& c : cases) EXPECT_EQ(solarsys::EpochFieldText(QString::fromLatin1(c.typed)), c.written) << c.typed;
}

TEST_F(ElementSaveTest, BodyInTheFileIsReplacedInPlaceAndEveryOtherByteKept) {
  const QByteArray before = CometFile();
  Write(before);
  const solarsys::ElementSaveResult result = solarsys::SaveElementLine(path_, astro::kCometOrbit, EnckeFields());
  ASSERT_EQ(result.Status, ElementSaveStatus::Saved) << result.Error.toStdString();
  EXPECT_EQ(result.ReplacedLines, 1);

  const QByteArray oldLine =
      "2P/Encke             59600    0.33930   0.84830   11.78103  186.54244 334.56890  20231022.5     11.5  6.0   K22\t";
  const QString oldText = QString::fromLatin1(oldLine);
  const QByteArray newLine = Line(EnckeFields(), kSaveCometKey, &oldText);
  // The key's columns end after 117 characters, so the length of 255 is a rule of its own and does
  // not follow from the columns.
  ASSERT_EQ(newLine.size(), 255);
  QByteArray expected = before;
  // Builds the expected file by swapping this one line inside the old bytes. The comparison below
  // therefore also covers the preamble, the marker's blanks, the blank body line and the line
  // endings.
  expected.replace(oldLine, newLine);
  EXPECT_EQ(Read(path_), expected);
  // The name stays as the file wrote it; the epoch goes in as a Modified Julian Date.
  EXPECT_TRUE(newLine.startsWith("2P/Encke             54400.25 0.3359     0.8471     11.78"));
  EXPECT_EQ(Read(path_ + QStringLiteral(".bak")), before);
  EXPECT_EQ(Folder(), QStringList({QStringLiteral("COM_JPL.txt"), QStringLiteral("COM_JPL.txt.bak")}));
}

TEST_F(ElementSaveTest, NewBodyIsAppendedAsOneLineOf255Characters) {
  // The third case has no ending after the last body. The save must add one before the new line,
  // or the new body would run on behind the last one and be lost as a line.
  const struct {
    QByteArray ending;
    bool finalEnding;
  } cases[] = {{"\r\n", true}, {"\n", true}, {"\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending.size() * 10 + c.finalEnding);
    const QByteArray before = CometFile(c.ending, c.finalEnding);
    Write(before);
    ElementFieldTexts fields = EnckeFields();
    // A name that no body line bears, so nothing is replaced and ReplacedLines stays 0.
    fields[0] = QStringLiteral("C/2099 Z1 (Test)");
    const solarsys::ElementSaveResult result = solarsys::SaveElementLine(path_, astro::kCometOrbit, fields);
    ASSERT_EQ(result.Status, ElementSaveStatus::Saved) << result.Error.toStdString();
    EXPECT_EQ(result.ReplacedLines, 0);
    const QByteArray line = Line(fields, kSaveCometKey);
    EXPECT_EQ(line.size(), 255);
    EXPECT_EQ(Read(path_), before + (c.finalEnding ? QByteArray() : c.ending) + line + c.ending);
  }
}

TEST_F(ElementSaveTest, MinorPlanetIsWrittenUnderTheMinorPlanetKey) {
  Write(AsteroidFile());
  ASSERT_EQ(solarsys::SaveElementLine(path_, astro::kMinorPlanetOrbit, CeresFields()).Status, ElementSaveStatus::Saved);
  const QList<QByteArray> lines = Read(path_).split('\n');
  // Five pieces also show that Ceres was replaced: an appended second line would have made six.
  ASSERT_EQ(lines.size(), 5);  // preamble, marker, key, Ceres, and the empty rest after the last LF
  // Splitting at LF leaves the CR at the end of the line, and chopped(1) removes it before the
  // columns are read. Reading back turns the written epoch 60600 into 2460600.5 again, so the
  // checks below cover both directions.
  const astro::OrbitalElements back = solarsys::ReadBodyLine(
      QString::fromLatin1(lines[3]).chopped(1), solarsys::ReadKeyLine(QString::fromLatin1(kSaveAsteroidKey), 1), 1);
  EXPECT_EQ(back.Name.trimmed(), QStringLiteral("Ceres"));
  EXPECT_DOUBLE_EQ(back.PerihelionOrAxis, 2.7675);
  EXPECT_DOUBLE_EQ(back.PerihelionTimeOrMeanAnomaly, 205.5);
  EXPECT_DOUBLE_EQ(back.EpochJD, 2460600.5);
  EXPECT_DOUBLE_EQ(back.MagG, 0.15);
}

TEST_F(ElementSaveTest, SecondSaveReplacesTheBackup) {
  const QByteArray first = CometFile();
  Write(first);
  ASSERT_EQ(solarsys::SaveElementLine(path_, astro::kCometOrbit, EnckeFields()).Status, ElementSaveStatus::Saved);
  const QByteArray second = Read(path_);
  ElementFieldTexts fields = EnckeFields();
  // Index 8 is the absolute magnitude. Changing it makes the second save differ from the first, so
  // the backup can be told apart from both the new file and the first content.
  fields[8] = QStringLiteral("12.25");
  ASSERT_EQ(solarsys::SaveElementLine(path_, astro::kCometOrbit, fields).Status, ElementSaveStatus::Saved);
  EXPECT_EQ(Read(path_ + QStringLiteral(".bak")), second);
  EXPECT_NE(Read(path_), second);
}

// A save stopped between keeping the backup and replacing the file leaves the
// backup as a second name of the element file; the next save keeps the old
// content as backup and leaves no temporary name.
TEST_F(ElementSaveTest, BackupThatIsASecondNameOfTheFileLeavesNoTemporaryName) {
  const QByteArray before = CometFile();
  Write(before);
  // Both names now lead to the same file. POSIX rename does nothing and still reports success when
  // its two names are links to one file, so a temporary name renamed onto such a backup would stay
  // in the folder.
  ASSERT_EQ(::link(QFile::encodeName(path_).constData(), QFile::encodeName(path_ + QStringLiteral(".bak")).constData()),
            0);
  ASSERT_EQ(solarsys::SaveElementLine(path_, astro::kCometOrbit, EnckeFields()).Status, ElementSaveStatus::Saved);
  EXPECT_EQ(Read(path_ + QStringLiteral(".bak")), before);
  EXPECT_NE(Read(path_), before);
  EXPECT_EQ(Folder(), QStringList({QStringLiteral("COM_JPL.txt"), QStringLiteral("COM_JPL.txt.bak")}));
}

TEST_F(ElementSaveTest, TheSavedFileKeepsThePermissionsOfTheOldOne) {
  using P = QFileDevice::Permission;
  // The second set gives the group write access, which the common umask 022 takes away from newly
  // created files. It survives only if the save sets the permissions itself.
  for (const QFileDevice::Permissions permissions :
       {P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther,
        P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup}) {
    Write(CometFile());
    ASSERT_TRUE(QFile::setPermissions(path_, permissions));
    ASSERT_EQ(solarsys::SaveElementLine(path_, astro::kCometOrbit, EnckeFields()).Status, ElementSaveStatus::Saved);
    // Qt also reports what the current user may do as the User flags. They were not part of the
    // set asked for, so they are masked out before comparing.
    const QFileDevice::Permissions kept = QFileInfo(path_).permissions() & ~(P::ReadUser | P::WriteUser | P::ExeUser);
    EXPECT_EQ(kept, permissions);
  }
}

TEST_F(ElementSaveTest, FileWithoutMarkerIsLeftAlone) {
  const QByteArray before = "no marker here\r\n" + kSaveCometKey + "\r\n";
  Write(before);
  EXPECT_EQ(solarsys::SaveElementLine(path_, astro::kCometOrbit, EnckeFields()).Status, ElementSaveStatus::NoMarker);
  EXPECT_EQ(Read(path_), before);
  // A refused save must not even leave a backup, so the folder still holds the one file.
  EXPECT_EQ(Folder(), QStringList({QStringLiteral("COM_JPL.txt")}));
}

TEST_F(ElementSaveTest, FailuresLeaveTheElementFileAndFolderAsTheyWere) {
  using Fault = FailingFiles::Fault;
  for (Fault fault : {Fault::NoTemporary, Fault::RefusedWrite, Fault::ShortWrite, Fault::NoBackup, Fault::FailedRename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    const QByteArray before = CometFile();
    Write(before);
    // Takes away the backup of an earlier round, so that a ".bak" found below can only come from
    // this one.
    QFile::remove(path_ + QStringLiteral(".bak"));
    // Created inside the loop, so its destructor restores the normal file operations before the
    // next round installs another fault.
    FailingFiles files(fault);
    const solarsys::ElementSaveResult result = solarsys::SaveElementLine(path_, astro::kCometOrbit, EnckeFields());
    EXPECT_EQ(result.Status, ElementSaveStatus::Failed);
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_EQ(Read(path_), before);
    QStringList left = Folder();
    left.removeAll(QStringLiteral("COM_JPL.txt.bak"));  // a backup made before a failed rename holds the same bytes
    EXPECT_EQ(left, QStringList({QStringLiteral("COM_JPL.txt")}));
    if (QFile::exists(path_ + QStringLiteral(".bak"))) {
      EXPECT_EQ(Read(path_ + QStringLiteral(".bak")), before);
    }
  }
}

// Temporary files that killed saves of earlier runs left: the next save of
// the file removes its own; start-up removes those of every element file in
// "EPHEM" and the names of earlier versions. Younger files (a save in
// progress elsewhere) and other names stay.
TEST_F(ElementSaveTest, TemporaryFilesOfEarlierRunsAreRemoved) {
  const QString folder = temp_.path() + QStringLiteral("/EPHEM/");
  ASSERT_TRUE(QDir().mkpath(folder));
  path_ = folder + QStringLiteral("COM_JPL.txt");
  Write(CometFile());
  // The two flags follow the order of the calls: removedAtStart means gone after both the save and
  // the start-up removal. The first two names are thus true in both columns although the save
  // already took them.
  const struct {
    const char* name;
    bool old;
    bool removedBySave;
    bool removedAtStart;
  } cases[] = {
      {"COM_JPL.txt.KqWeRt.tmp", true, true, true},      {"COM_JPL.txt.bak.KqWeRt.tmp", true, true, true},
      {"COM_JPL.txt.YoUnGg.tmp", false, false, false},   {"ASTEROIDS.txt.AbCdEf.tmp", true, false, true},
      {"elements-Ab12Cd.tmp", true, false, true},        {"elements-Ab12Cd.txt", true, false, false},
      {"COM_JPL.txt.notes", true, false, false},
  };
  for (const auto& c : cases) {
    const QString name = folder + QString::fromLatin1(c.name);
    // The age is what separates the cases: WriteLeftFile makes the old ones, while a file opened
    // here carries the present time and counts as a save in progress.
    if (c.old) {
      ASSERT_TRUE(testsupport::WriteLeftFile(name));
    } else {
      QFile file(name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  ASSERT_EQ(solarsys::SaveElementLine(path_, astro::kCometOrbit, EnckeFields()).Status, ElementSaveStatus::Saved);
  for (const auto& c : cases) EXPECT_EQ(QFileInfo::exists(folder + QString::fromLatin1(c.name)), !c.removedBySave) << c.name;
  // Takes the root folder, not "EPHEM". Two are left to remove: the temporary of ASTEROIDS.txt and
  // "elements-Ab12Cd.tmp".
  EXPECT_EQ(solarsys::RemoveLeftElementTemporaries(temp_.path()), 2);
  for (const auto& c : cases) EXPECT_EQ(QFileInfo::exists(folder + QString::fromLatin1(c.name)), !c.removedAtStart) << c.name;
  EXPECT_TRUE(QFileInfo::exists(path_));
  EXPECT_TRUE(QFileInfo::exists(path_ + QStringLiteral(".bak")));
}

TEST(ElementFieldCheck, RefusesValuesThatFailOrDoNotFitNamingTheField) {
  const solarsys::ElementKeyColumns comet = solarsys::ReadKeyLine(QString::fromLatin1(kSaveCometKey), astro::kCometOrbit);
  const solarsys::ElementKeyColumns asteroid =
      solarsys::ReadKeyLine(QString::fromLatin1(kSaveAsteroidKey), astro::kMinorPlanetOrbit);
  // Both unchanged sets must pass first. Otherwise a refusal in the loop below might come from a
  // field other than the one it alters.
  EXPECT_FALSE(solarsys::CheckElementFields(EnckeFields(), astro::kCometOrbit, comet));
  EXPECT_FALSE(solarsys::CheckElementFields(CeresFields(), astro::kMinorPlanetOrbit, asteroid));
  // field is the index into the eleven texts, and label is the wording the refusal must contain.
  // Some values are numbers but not valid ones: 20101306.5 has month 13, and 20230229.5 is a leap
  // day in a common year. The long name has 30 characters for a column of 20.
  const struct {
    bool minorPlanet;
    int field;
    const char* value;
    const char* label;
  } cases[] = {
      {false, 1, "54400", "Epoch of the elements as Julian Day"},  // a Modified Julian Date typed
      {true, 3, "1.2", "Eccentricity of the orbit"},
      {false, 3, "-0.1", "Eccentricity of the orbit"},
      {false, 4, "abc", "Orbit inclination (J2000-ecliptic)"},
      {false, 4, "181", "Orbit inclination (J2000-ecliptic)"},
      {false, 2, "0", "Perihelion distance in astronomical units"},
      {true, 2, "-2.5", "Semimajor axis in astronomical units"},
      {false, 6, "360.5", "Longitude of the ascending node (J2000-Ecliptic)"},
      {false, 7, "20101306.5", "t:Time of perihelion YYYYMMDD.DDD"},
      {false, 7, "20230229.5", "t:Time of perihelion YYYYMMDD.DDD"},
      {true, 7, "400", "Mean anomaly of the asteroid orbit"},
      {false, 8, "", "Absolute magnitude (H)"},
      {false, 9, "7,5", "Magnitude slope (G)"},
      {false, 2, "0.12345678901", "Perihelion distance in astronomical units"},  // 13 characters in 10
      {false, 0, "A name much longer than twenty", "Object name (it should not be altered)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ElementFieldTexts fields = c.minorPlanet ? CeresFields() : EnckeFields();
    fields[static_cast<std::size_t>(c.field)] = QString::fromLatin1(c.value);
    const std::optional<QString> refusal = solarsys::CheckElementFields(
        fields, c.minorPlanet ? astro::kMinorPlanetOrbit : astro::kCometOrbit, c.minorPlanet ? asteroid : comet);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(QString::fromLatin1(c.label))) << refusal->toStdString();
  }
  // A leap day is a date; a key line without the name column refuses every save.
  ElementFieldTexts leap = EnckeFields();
  leap[7] = QStringLiteral("20240229.25");
  EXPECT_FALSE(solarsys::CheckElementFields(leap, astro::kCometOrbit, comet));
  // L occurs nowhere else in the key, so blanking it removes the name column alone and leaves the
  // other columns where they were.
  const solarsys::ElementKeyColumns noName =
      solarsys::ReadKeyLine(QString::fromLatin1(kSaveCometKey).replace(u'L', u' '), astro::kCometOrbit);
  EXPECT_TRUE(solarsys::CheckElementFields(EnckeFields(), astro::kCometOrbit, noName).has_value());
}

}  // namespace
