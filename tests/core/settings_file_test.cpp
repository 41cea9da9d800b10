/*
 * Checks the fixed-layout settings file and the accessories file through WriteIniFile and
 * ReadIniFile. A typical test writes a good file, patches or cuts its bytes, reads it back and
 * compares the globals it fills: CurrentChartState, ScreenColours, FindViewField, MapViewField and
 * TimeZoneOffset. Because that state is shared, SetDefaults is often called between write and
 * read, so that a matching value must have come from the file. Expected positions come from a
 * table kept here, apart from the program's own. Messages are scripted before the call that shows
 * them.
 */
#include "core_fixture.h"

#include <QtEndian>
#include <functional>
#include <cmath>
#include <cstring>
#include <random>
#include <unistd.h>

namespace {

using namespace core;
using coretest::CoreFixture;
using coretest::ReadAll;

// Red sits in the lowest byte, then green, then blue: Rgb(0, 22, 45) is 22 * 256 + 45 * 65536 =
// 2954752.
constexpr int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
// A system colour has the top bit set and an index in the low bits, so it is negative as a signed
// number: Sys(15) is -2147483633.
constexpr int32_t Sys(uint32_t index) { return static_cast<int32_t>(0x80000000u + index); }

// One field of the settings file as the layout table gives it, with the value
// written for the built-in state.
struct Field {
  // Counted from 1, so the byte offset in the file is position - 1.
  int position;
  char kind;  // L Long, I Integer, S Single, T text
  int width;
  double number;
  QString text;
};

// The settings file's layout, copied from its table by hand, with the
// built-in values of its fields. It does not use the program's own layout.
std::vector<Field> BuiltInLayout(const QString& root) {
  // The helpers tie each kind to its width, so a row gives a width for texts alone.
  auto L = [](int p, int32_t v) { return Field{p, 'L', 4, double(v), {}}; };
  auto I = [](int p, int v) { return Field{p, 'I', 2, double(v), {}}; };
  auto S = [](int p, double v) { return Field{p, 'S', 4, v, {}}; };
  auto T = [](int p, int w, const QString& t) { return Field{p, 'T', w, 0, t}; };
  // The first 37 rows are colours of 4 bytes each, at 1 to 145. Some colour entries are stored
  // twice and must have the same value in both rows: entry 11 at 17 and 129, entry 14 at 21 and
  // 105. A changed width moves every later position, which the gap check in the first test
  // reports.
  return {
      L(1, Sys(15)),           L(5, Rgb(0, 22, 45)),      L(9, Rgb(0, 150, 255)),   L(13, Rgb(0, 17, 34)),
      L(17, Rgb(138, 21, 255)), L(21, Rgb(128, 128, 255)), L(25, Rgb(0, 32, 64)),    L(29, Rgb(207, 207, 207)),
      L(33, Rgb(0, 32, 64)),   L(37, 0),                  L(41, 0),                 L(45, Rgb(79, 79, 79)),
      L(49, Rgb(0, 24, 48)),   L(53, Rgb(0, 128, 255)),   L(57, Rgb(0, 128, 0)),    L(61, Rgb(160, 160, 160)),
      L(65, Rgb(255, 0, 0)),   L(69, Rgb(255, 255, 0)),   L(73, Rgb(255, 0, 255)),  L(77, Rgb(0, 255, 0)),
      L(81, Rgb(0, 255, 255)), L(85, Rgb(98, 84, 27)),    L(89, Rgb(70, 30, 190)),  L(93, Rgb(70, 120, 0)),
      L(97, Rgb(255, 255, 255)), L(101, Rgb(0, 0, 255)),  L(105, Rgb(128, 128, 255)), L(109, Sys(15)),
      L(113, Sys(5)),          L(117, Sys(8)),            L(121, Sys(15)),          L(125, Sys(7)),
      L(129, Rgb(138, 21, 255)), L(133, Rgb(0, 128, 192)), L(137, Rgb(128, 64, 0)), L(141, 0),
      L(145, Rgb(80, 50, 50)),
      I(149, 0), I(151, 0), I(153, 1), I(155, 1), I(157, 1), I(159, 0), I(161, -1),
      S(163, 0), S(167, 0.25), S(171, 0), S(175, 5),
      I(179, 1), I(181, 0), I(183, 1), I(185, 1), I(187, -1), I(189, -1), I(191, -1),
      T(193, 20, QStringLiteral("1;4@20.1'x15.1'")),
      S(213, 3.76), S(217, 24), S(221, 10),
      T(225, 16, QStringLiteral("[CUSTOM]")),
      I(241, 3),
      T(243, 255, root + QStringLiteral("DSS/")),
      T(498, 255, root + QStringLiteral("IMAGEDB/")),
      T(753, 255, root + QStringLiteral("IMAGEDB/USER/")),
      T(1008, 255, root),
      T(1263, 255, root),
      I(1518, 0), S(1520, 30), S(1524, 0.5), S(1528, 0),
      T(1532, 15, QStringLiteral("+3904648.0")),
      T(1547, 15, QStringLiteral("00002202.0")),
      T(1562, 60, QString()),
      T(1622, 10, QStringLiteral("254")),
      T(1632, 10, QStringLiteral("2500")),
      T(1642, 10, QStringLiteral("2.75")),
      T(1652, 10, QStringLiteral("25x100")),
      L(1662, Rgb(100, 0, 0)), L(1666, Rgb(79, 0, 79)), L(1670, Rgb(0, 46, 91)),
      I(1674, 2),
  };
}

// Reads one field independently: little-endian integers and IEEE floats at
// 1-based positions, texts as blank-padded bytes.
double NumberAt(const QByteArray& file, const Field& f) {
  const char* p = file.constData() + f.position - 1;
  switch (f.kind) {
    case 'L': return qFromLittleEndian<qint32>(p);
    case 'I': return qFromLittleEndian<qint16>(p);
    // Singles end up here. A text field would too, so callers sort out kind T first.
    default: {
      const quint32 bits = qFromLittleEndian<quint32>(p);
      float value;
      // The bits are put in order as an integer and then copied into the float, which avoids
      // reading a float through an unaligned pointer.
      std::memcpy(&value, &bits, 4);
      return value;
    }
  }
}

// Overwrites four bytes in place at a 1-based position. The array must already reach position + 3,
// since nothing here makes it longer.
void PutSingle(QByteArray& file, int position, float value) {
  quint32 bits;
  std::memcpy(&bits, &value, 4);
  qToLittleEndian(bits, file.data() + position - 1);
}

void PutLong(QByteArray& file, int position, qint32 value) { qToLittleEndian(value, file.data() + position - 1); }

// Truncating matters because the tests replace long files with shorter ones, and leftover bytes
// would hide the short length.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SettingsFileTest : public CoreFixture {};

TEST_F(SettingsFileTest, BuiltInStateWritesEveryFieldAtItsPosition) {
  const std::vector<Field> layout = BuiltInLayout(root_);
  // The table itself covers the 1675 bytes without a gap or an overlap.
  int next = 1;
  for (const Field& f : layout) {
    ASSERT_EQ(f.position, next) << "gap or overlap before " << f.position;
    // Each field must start where the one before it ended: the colour at 1 is 4 bytes wide, so the
    // next must be at 5.
    next += f.width;
  }
  // One past the last byte: the final field is 2 bytes wide at 1674 and ends at 1675.
  ASSERT_EQ(next, 1676);

  ASSERT_TRUE(WriteIniFile(2));
  const QByteArray file = ReadAll(IniPath());
  ASSERT_EQ(file.size(), 1675);
  for (const Field& f : layout) {
    if (f.kind == 'T') {
      // Latin-1 gives one byte per character, so padding to the width fills the field exactly.
      // "+3904648.0" has 10 characters and gets 5 blanks in its 15.
      const QByteArray expected = f.text.toLatin1().leftJustified(f.width, ' ');
      EXPECT_EQ(file.mid(f.position - 1, f.width), expected) << "text at " << f.position;
    } else if (f.kind == 'S') {
      // The table holds doubles, and 3.76 as a double differs from 3.76 stored as a single.
      // Narrowing first makes the comparison exact.
      EXPECT_EQ(NumberAt(file, f), static_cast<float>(f.number)) << "single at " << f.position;
    } else {
      EXPECT_EQ(NumberAt(file, f), f.number) << "integer at " << f.position;
    }
  }
}

// A state with every stored field away from its built-in value.
void ChangeEveryStoredField() {
  ChartState& c = CurrentChartState;
  for (int entry = 0; entry < kColourCount; ++entry) {
    // Each entry gets a colour of its own, so two swapped entries would show. The added 1 keeps
    // entry 0 from being plain 0.
    ScreenColours[entry] = Rgb(entry, 2 * entry, 3 * entry + 1);
  }
  c.Spare0 = 7;
  c.Spare1 = -7;
  c.ShowVariableStars = 0;
  c.ShowDoubleStars = 0;
  c.ShowConstellationLabels = 0;
  c.Spare2 = 12;
  c.RedrawEnabled = 0;
  c.StarLimit = 12.5f;
  c.StarSizeOffset = -1.5f;
  c.StarLimitOffset = 2.25f;
  c.MagnitudeContrast = 7.5f;
  c.DsoDisplay = -2;
  c.ShowLabels = -1;
  c.FullCards = 0;
  c.EquatorialGrid = 0;
  c.ShowMagnitudes = 1;
  c.Spare3 = 4;
  c.Spare4 = 5;
  c.FieldFrameSpec = QStringLiteral("2;5@30'x20'");
  c.CentreRA = 18.6156f;
  c.CentreDec = -38.7837f;
  c.FieldOfView = 2.5f;
  c.CentreObjectName = QStringLiteral("M 31");
  c.Spare5 = 9;
  // Entries 1 to 3 are the stored ones; entry 0 is left as it was.
  c.ImageFolders[1] = QStringLiteral("/pictures/dss/");
  c.ImageFolders[2] = QStringLiteral("/pictures/imagedb/");
  c.ImageFolders[3] = QStringLiteral("/pictures/mine/");
  c.LastPictureFolder = QStringLiteral("/pictures/last/");
  c.ConstelFolder = QStringLiteral("/stars/");
  c.LayoutReady = -1;
  // These three are globals outside ChartState, so comparing CurrentChartState does not cover them
  // and tests check them separately.
  FindViewField = 45;
  MapViewField = 360;
  TimeZoneOffset = -5.5f;
  // The state holds these texts padded to their full field width, so FixedText is needed for them
  // to compare equal after a read.
  c.LatitudeText = FixedText(QStringLiteral("-3301530.5"), 15);
  c.LongitudeText = FixedText(QStringLiteral("07004500.0"), 15);
  c.ApertureText = FixedText(QStringLiteral("203"), 10);
  // The inner blanks are deliberate: this text reads back as "1200".
  c.FocalLengthText = FixedText(QStringLiteral("1 2 00"), 10);
  c.BinocularFieldText = FixedText(QStringLiteral("6.5"), 10);
  c.BinocularSpecText = FixedText(QStringLiteral("10x50"), 10);
  c.InstrumentType = 0;
}

TEST_F(SettingsFileTest, ChangedStateReadsBack) {
  QStringList centreMarks;
  QString readName;
  // The hook adds two strings per call, so the size of the list tells how many calls were made.
  Hooks().ActiveObject.MarkActiveObjectAsCentre = [&](const QString& ra, const QString& dec) {
    centreMarks << ra << dec;
  };
  Hooks().ActiveObject.SetActiveObjectName = [&](const QString& name) { readName = name; };

  ChangeEveryStoredField();
  ASSERT_TRUE(WriteIniFile(2));
  const ChartState written = CurrentChartState;
  const ColourTable writtenColours = ScreenColours;

  // Everything goes back to built-in values first, so a field the read skipped would differ from
  // the written state.
  ASSERT_TRUE(SetDefaults());
  ResetObserverSite();
  ASSERT_EQ(ReadIniFile(), 1);

  // Everything stored comes back; the 10-character texts lose inner blanks,
  // and the centre is always the custom position.
  ChartState expected = written;
  expected.FocalLengthText = FixedText(QStringLiteral("1200"), 10);
  expected.CentreObjectName = QStringLiteral("[CUSTOM]");
  EXPECT_EQ(CurrentChartState, expected);
  // Entries 2, 3 and 37 to 43 are not stored and keep their built-in values.
  ColourTable expectedColours = writtenColours;
  for (int entry : {2, 3, 37, 38, 39, 40, 41, 42, 43}) {
    expectedColours[entry] = BuiltInColours()[entry];
  }
  EXPECT_EQ(ScreenColours, expectedColours);
  // The base table still holds the built-in colours although ScreenColours now has those of the
  // file.
  EXPECT_EQ(SchemeBaseColours, BuiltInColours());
  EXPECT_EQ(FindViewField, 45.0f);
  EXPECT_EQ(MapViewField, 360.0f);
  EXPECT_EQ(TimeZoneOffset, -5.5f);
  // The name arrives padded to its 16-byte field: 8 characters and 8 blanks.
  EXPECT_EQ(readName, QStringLiteral("[CUSTOM]        "));
  // Two strings mean one call, which WriteIniFile accounts for since it marks the centre in every
  // mode. Resetting and reading must therefore add none.
  ASSERT_EQ(centreMarks.size(), 2);
  EXPECT_EQ(centreMarks[0].trimmed(), QStringLiteral("18.6156"));
  // The declination text has room for 6 characters, so -38.7837 arrives as -38.78, while 18.6156
  // just fits the 7 of the right ascension.
  EXPECT_EQ(centreMarks[1].trimmed(), QStringLiteral("-38.78"));
}

TEST_F(SettingsFileTest, EveryModeMarksTheActiveObjectAsTheCentre) {
  QStringList marks;
  Hooks().ActiveObject.MarkActiveObjectAsCentre = [&](const QString& ra, const QString& dec) { marks << ra << dec; };
  for (int16_t mode : {0, 1, 2}) {
    // Without this the marks of earlier modes would pile up and the size check below would fail.
    marks.clear();
    WriteIniFile(mode);
    ASSERT_EQ(marks.size(), 2);
    // The texts are padded to 7 characters here and to 6 for the declination.
    EXPECT_EQ(marks[0], QStringLiteral("3.76   "));
    EXPECT_EQ(marks[1], QStringLiteral("24    "));
  }
  // Mode 0 writes no file.
  QFile::remove(IniPath());
  // The file left by mode 2 had to be removed first, or its presence would say nothing about mode
  // 0.
  WriteIniFile(0);
  EXPECT_FALSE(QFileInfo::exists(IniPath()));
}

TEST_F(SettingsFileTest, RefusedFilesShowTheirMessageAndLeaveTheBuiltInState) {
  ASSERT_TRUE(WriteIniFile(2));
  const QByteArray good = ReadAll(IniPath());
  const ChartState builtIn = CurrentChartState;
  // Values in force that a refused file must not touch.
  const ColourTable colours = ScreenColours;

  struct Case {
    const char* what;
    std::function<void()> prepare;
    QString title;
  };
  // Builds a preparation step for one map view value. The inner lambda copies value and good
  // because it runs later, when the parameter no longer exists; patching its own copy also leaves
  // good whole for the next case.
  auto withMapViewField = [&](float value) {
    return [this, good, value] {
      QByteArray bytes = good;
      PutSingle(bytes, 1524, value);
      PutSingle(bytes, 221, 33.0f);  // a field that would change if taken
      WriteBytes(IniPath(), bytes);
    };
  };
  const QString notFound = QStringLiteral("INI file not found");
  const QString wrong = QStringLiteral("Wrong INI file");
  const QString corrupted = QStringLiteral("INI file is corrupted");
  // Three reasons, three titles. A missing companion file counts as "not found" even though the
  // settings file is there. 1499 bytes is one short of the least length accepted. The map view
  // must be above 0 and at most 360, and NaN fails as well.
  const std::vector<Case> cases = {
      {"no marker", [&] { QFile::remove(root_ + "TARVO.RES"); }, notFound},
      {"no SAC.IND", [&] { QFile::remove(root_ + "GENERAL/SAC.IND"); }, notFound},
      {"no SAC.DAT", [&] { QFile::remove(root_ + "GENERAL/SAC.DAT"); }, notFound},
      {"1499 bytes", [&] { WriteBytes(IniPath(), good.left(1499)); }, wrong},
      {"empty", [&] { WriteBytes(IniPath(), QByteArray()); }, wrong},
      {"missing", [&] { QFile::remove(IniPath()); }, wrong},
      {"map view 0", withMapViewField(0), corrupted},
      {"map view -1", withMapViewField(-1), corrupted},
      {"map view 360.5", withMapViewField(360.5f), corrupted},
      {"map view NaN", withMapViewField(std::nanf("")), corrupted},
  };
  for (const Case& c : cases) {
    // Every case starts from a complete folder, because the one before it removed or damaged
    // something. The case's own change has to come after these four lines.
    WriteBytes(IniPath(), good);
    coretest::Touch(root_ + "TARVO.RES");
    coretest::Touch(root_ + "GENERAL/SAC.DAT");
    coretest::Touch(root_ + "GENERAL/SAC.IND");
    c.prepare();
    // The message must be scripted before the read that shows it; VerifyDone then confirms that it
    // was shown.
    ExpectMessage(QStringLiteral("Default options will be loaded"), c.title);
    EXPECT_EQ(ReadIniFile(), 0) << c.what;
    prompts_.VerifyDone();
    // The patched files carry a field of view of 33, so this would fail if fields were taken
    // before the map view was checked.
    EXPECT_EQ(CurrentChartState, builtIn) << c.what;
    EXPECT_EQ(ScreenColours, colours) << c.what;
    EXPECT_EQ(MapViewField, 0.5f) << c.what;
  }
  // The file was never created by a read.
  QFile::remove(IniPath());
  ExpectMessage(QStringLiteral("Default options will be loaded"), wrong);
  ReadIniFile();
  EXPECT_FALSE(QFileInfo::exists(IniPath()));

  // 360 is accepted.
  WriteBytes(IniPath(), good);
  // The first call builds the step and the second runs it at once. The 33 it also writes is now
  // expected to arrive.
  withMapViewField(360)();
  EXPECT_EQ(ReadIniFile(), 1);
  EXPECT_EQ(MapViewField, 360.0f);
  EXPECT_EQ(CurrentChartState.FieldOfView, 33.0f);
}

TEST_F(SettingsFileTest, KeptValuesForBlankTextsAndUnsetColours) {
  ASSERT_TRUE(WriteIniFile(2));
  QByteArray bytes = ReadAll(IniPath());
  bytes.replace(1622 - 1, 10, QByteArray(10, ' '));    // aperture blank
  // Eight bytes replace ten, so the array closes up by two. The next line blanks the last two
  // bytes of the field, and the colours are then put at their absolute positions, so these edits
  // must come first. The file ends at 1673, which still holds colour 45 whole.
  bytes.replace(1652 - 1, 10, QByteArray("  \t     ")); // binocular spec blank but for a tab
  bytes.replace(1652 - 1 + 8, 2, QByteArray("  "));
  PutLong(bytes, 1662, 0);                               // colour 22: 0
  PutLong(bytes, 1666, Sys(15));                         // colour 44: a system colour
  PutLong(bytes, 1670, Rgb(1, 2, 3));                    // colour 45: taken
  WriteBytes(IniPath(), bytes);

  // The values in force differ from both the file and the built-in ones (254 and 25x100), so a
  // kept value cannot be mistaken for a default.
  CurrentChartState.ApertureText = FixedText(QStringLiteral("100"), 10);
  CurrentChartState.BinocularSpecText = FixedText(QStringLiteral("7x35"), 10);
  ScreenColours[22] = Rgb(9, 9, 9);
  ScreenColours[44] = Rgb(8, 8, 8);
  ASSERT_EQ(ReadIniFile(), 1);
  EXPECT_EQ(CurrentChartState.ApertureText, QStringLiteral("100       "));
  EXPECT_EQ(CurrentChartState.BinocularSpecText, QStringLiteral("7x35      "));
  // Stays at the value in force, not the built-in colour. A file too short to hold an entry
  // behaves differently and brings the built-in colour back.
  EXPECT_EQ(ScreenColours[22], Rgb(9, 9, 9));
  EXPECT_EQ(ScreenColours[44], Rgb(8, 8, 8));
  EXPECT_EQ(ScreenColours[45], Rgb(1, 2, 3));
}

TEST_F(SettingsFileTest, DuplicatedColourEntriesTakeTheLaterCopy) {
  ASSERT_TRUE(WriteIniFile(2));
  QByteArray bytes = ReadAll(IniPath());
  PutLong(bytes, 21, Rgb(1, 1, 1));    // entry 14, first copy
  PutLong(bytes, 105, Rgb(2, 2, 2));   // entry 14, second copy
  PutLong(bytes, 17, Rgb(3, 3, 3));    // entry 11, first copy
  PutLong(bytes, 129, Rgb(4, 4, 4));   // entry 11, second copy
  PutLong(bytes, 141, 12345);          // reserved, ignored
  bytes.replace(1562 - 1, 3, "abc");   // reserved, ignored
  WriteBytes(IniPath(), bytes);
  // Both copies of an entry differ here, and the one at the higher position wins: 105 over 21, and
  // 129 over 17.
  ASSERT_EQ(ReadIniFile(), 1);
  EXPECT_EQ(ScreenColours[14], Rgb(2, 2, 2));
  EXPECT_EQ(ScreenColours[11], Rgb(4, 4, 4));
  ASSERT_TRUE(WriteIniFile(2));
  const QByteArray again = ReadAll(IniPath());
  // Position 141 again. The 12345 was not carried along: a write puts 0 here and blanks into the
  // reserved text, whatever the file held before.
  EXPECT_EQ(qFromLittleEndian<qint32>(again.constData() + 140), 0);
  EXPECT_EQ(again.mid(1561, 60), QByteArray(60, ' '));
}

TEST_F(SettingsFileTest, ShortAndLongFiles) {
  ChangeEveryStoredField();
  ASSERT_TRUE(WriteIniFile(2));
  const QByteArray full = ReadAll(IniPath());

  // 1530 bytes: MapViewField (1524..1527) is held, the time-zone offset
  // (1528..1531) and everything after it take their built-in values, not the
  // values in force.
  WriteBytes(IniPath(), full.left(1530));
  ASSERT_TRUE(SetDefaults());
  // Set after SetDefaults so that the values in force differ from the built-in ones; otherwise the
  // two outcomes could not be told apart.
  TimeZoneOffset = 3;
  CurrentChartState.InstrumentType = 1;
  CurrentChartState.ApertureText = FixedText(QStringLiteral("80"), 10);
  ScreenColours[45] = Rgb(5, 5, 5);
  ASSERT_EQ(ReadIniFile(), 1);
  EXPECT_EQ(MapViewField, 360.0f);
  // Stored at 1518, well inside the 1530 bytes, so it still comes from the file.
  EXPECT_EQ(CurrentChartState.LayoutReady, -1);
  EXPECT_EQ(CurrentChartState.CentreRA, 18.6156f);
  EXPECT_EQ(TimeZoneOffset, 0.0f);
  EXPECT_EQ(CurrentChartState.LatitudeText, QStringLiteral("+3904648.0     "));
  EXPECT_EQ(CurrentChartState.ApertureText, QStringLiteral("254       "));
  EXPECT_EQ(CurrentChartState.InstrumentType, 2);
  EXPECT_EQ(ScreenColours[45], BuiltInColours()[45]);

  // 1500 bytes: the constellation folder (1263..1517) is not held whole.
  WriteBytes(IniPath(), full.left(1500));
  // 1500 bytes is the shortest length that is read at all; one byte less is refused as a wrong
  // file.
  ASSERT_TRUE(SetDefaults());
  ASSERT_EQ(ReadIniFile(), 1);
  EXPECT_EQ(CurrentChartState.ConstelFolder, root_);
  EXPECT_EQ(CurrentChartState.LastPictureFolder, QStringLiteral("/pictures/last/"));
  // The map view lies beyond the cut, so it takes its built-in value. Its absence is not treated
  // as a corrupted file, unlike a value out of range.
  EXPECT_EQ(MapViewField, 0.5f);

  // A longer file is taken whole; the extra bytes are ignored.
  WriteBytes(IniPath(), full + QByteArray(5000, '\xff'));
  // Clears what the short reads left behind, so the two checks below depend on the long file.
  ASSERT_TRUE(SetDefaults());
  ASSERT_EQ(ReadIniFile(), 1);
  EXPECT_EQ(CurrentChartState.InstrumentType, 0);
  EXPECT_EQ(TimeZoneOffset, -5.5f);
}

TEST_F(SettingsFileTest, OutOfRangeNumbersTakeTheirBuiltInValues) {
  ASSERT_TRUE(WriteIniFile(2));
  const QByteArray good = ReadAll(IniPath());
  struct Case {
    int position;
    float value;
  };
  // Each number of the range table, just outside its range, and not a number.
  const std::vector<Case> singles = {
      {221, 0.005f}, {221, 361}, {163, -0.5f}, {163, 20.5f}, {171, -11}, {171, 11}, {167, 10.5f},
      {175, 0.5f},   {175, 11},  {213, -0.1f}, {213, 24.1f}, {217, -91}, {217, 91}, {1528, 14.5f},
      {1528, -15},   {221, std::nanf("")}, {213, INFINITY}, {1528, -INFINITY}, {1520, std::nanf("")},
  };
  for (const Case& c : singles) {
    QByteArray bytes = good;
    PutSingle(bytes, c.position, c.value);
    WriteBytes(IniPath(), bytes);
    ASSERT_TRUE(SetDefaults());
    // All other bytes are built-in values, so once the bad number is replaced the whole state must
    // equal the defaults, apart from the centre's name.
    ChartState builtIn = CurrentChartState;
    builtIn.CentreObjectName = QStringLiteral("[CUSTOM]");
    ASSERT_EQ(ReadIniFile(), 1) << c.position;
    EXPECT_EQ(CurrentChartState, builtIn) << c.position << " " << c.value;
    EXPECT_EQ(TimeZoneOffset, 0.0f);
    EXPECT_EQ(FindViewField, 30.0f);
  }
  // Besides the two range fields at 179 and 1674, each flag has its own set of allowed values: -1
  // is built in at 161 but refused at 153, and 1 is built in at 153 but refused at 161.
  const std::vector<std::pair<int, int16_t>> integers = {
      {179, 2}, {179, -3}, {1674, 4}, {1674, -1}, {153, -1}, {181, 1}, {187, 0}, {185, 2}, {161, 1}};
  for (const auto& [position, value] : integers) {
    QByteArray bytes = good;
    // The value is an int16_t, so exactly the two bytes of the field are written.
    qToLittleEndian(value, bytes.data() + position - 1);
    WriteBytes(IniPath(), bytes);
    ASSERT_TRUE(SetDefaults());
    ChartState builtIn = CurrentChartState;
    builtIn.CentreObjectName = QStringLiteral("[CUSTOM]");
    ASSERT_EQ(ReadIniFile(), 1);
    EXPECT_EQ(CurrentChartState, builtIn) << position << " " << value;
  }
  // Values on the edges of the ranges are taken.
  QByteArray bytes = good;
  PutSingle(bytes, 221, 360);
  PutSingle(bytes, 213, 24);
  PutSingle(bytes, 217, -90);
  PutSingle(bytes, 1528, -14);
  // The type is spelled out because a plain literal is an int and would write four bytes, running
  // into the next field here and past the end of the array at 1674.
  qToLittleEndian<qint16>(-2, bytes.data() + 178);
  qToLittleEndian<qint16>(3, bytes.data() + 1673);
  WriteBytes(IniPath(), bytes);
  ASSERT_EQ(ReadIniFile(), 1);
  EXPECT_EQ(CurrentChartState.FieldOfView, 360.0f);
  EXPECT_EQ(CurrentChartState.CentreRA, 24.0f);
  EXPECT_EQ(CurrentChartState.CentreDec, -90.0f);
  EXPECT_EQ(TimeZoneOffset, -14.0f);
  EXPECT_EQ(CurrentChartState.DsoDisplay, -2);
  EXPECT_EQ(CurrentChartState.InstrumentType, 3);
}

// NaN fails both comparisons, so it counts as out of range.
bool InRange(float v, float low, float high) { return v >= low && v <= high; }

// The ranges every number read must end in.
void ExpectStateInRanges(const char* context) {
  const ChartState& c = CurrentChartState;
  EXPECT_TRUE(InRange(c.FieldOfView, 0.01f, 360)) << context;
  EXPECT_TRUE(InRange(c.StarLimit, 0, 20)) << context;
  EXPECT_TRUE(InRange(c.StarLimitOffset, -10, 10)) << context;
  EXPECT_TRUE(InRange(c.StarSizeOffset, -10, 10)) << context;
  EXPECT_TRUE(InRange(c.MagnitudeContrast, 1, 10)) << context;
  EXPECT_TRUE(c.DsoDisplay == 1 || c.DsoDisplay == 0 || c.DsoDisplay == -1 || c.DsoDisplay == -2) << context;
  EXPECT_TRUE(InRange(c.CentreRA, 0, 24)) << context;
  EXPECT_TRUE(InRange(c.CentreDec, -90, 90)) << context;
  EXPECT_TRUE(InRange(TimeZoneOffset, -14, 14)) << context;
  EXPECT_TRUE(c.InstrumentType >= 0 && c.InstrumentType <= 3) << context;
  // Open at 0, unlike the other ranges: a map view of 0 refuses the file. After a refusal the
  // built-in 0.5 is still in force and passes too.
  EXPECT_TRUE(MapViewField > 0 && MapViewField <= 360) << context;
  EXPECT_TRUE(InRange(FindViewField, 0.01f, 360)) << context;
  // Goes over the whole table, so entries that are not stored in the file are checked as well.
  for (int32_t colour : ScreenColours) {
    EXPECT_TRUE(IsValidColour(colour)) << context;
  }
  // Texts must keep their padded width even when the file held random bytes.
  EXPECT_EQ(c.ApertureText.size(), 10);
  EXPECT_EQ(c.LatitudeText.size(), 15);
}

// Answers every message box and keeps its title.
class RecordingPrompts : public testsupport::ScriptedPrompts {
 public:
  // Takes the place of scripted messages where the number of refusals is not known beforehand.
  // Text and buttons are checked on the spot; the title is kept because it depends on the reason.
  platform::Answer Message(const QString& text, const QString& title, platform::Buttons buttons,
                           platform::Icon) override {
    EXPECT_EQ(text, QStringLiteral("Default options will be loaded"));
    EXPECT_EQ(buttons, platform::Buttons::Ok);
    titles.append(title);
    return platform::Answer::Ok;
  }
  QStringList titles;
};

TEST_F(SettingsFileTest, RandomBytesNeverLeaveAFieldOutOfRange) {
  RecordingPrompts recording;
  // Declared after the recorder, so it is destroyed first and the recorder outlives its use.
  platform::ScopedPrompts install(recording);
  // A fixed seed repeats the same rounds on every run with the same standard library, so the round
  // number in a failure can be traced.
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 2200);
  std::uniform_real_distribution<float> field(0.001f, 360.0f);
  int taken = 0;
  for (int round = 0; round < 400; ++round) {
    // Lengths of every kind, with half of the files long enough to be read.
    const int size = round % 2 == 0 ? length(random) : 1500 + length(random) % 300;
    QByteArray bytes(size, '\0');
    for (char& b : bytes) {
      b = static_cast<char>(byte(random));
    }
    // Every fourth round gets a valid map view if the file is long enough to hold it. Random bytes
    // often give a value outside its range, and the file would then be refused.
    if (round % 4 == 1 && size >= 1528) {
      PutSingle(bytes, 1524, field(random));  // so that the file is taken
    }
    WriteBytes(IniPath(), bytes);
    ASSERT_TRUE(SetDefaults());
    recording.titles.clear();
    const int16_t result = ReadIniFile();
    // The result is 0 or 1, so the sum counts the files that were taken.
    taken += result;
    const std::string context = "round " + std::to_string(round);
    // A refusal is shown once, with the title of its reason.
    if (result == 0) {
      // The companion files are present throughout, so a refused file of 1500 bytes or more can
      // only have failed on its map view.
      const QString title = size < 1500 ? QStringLiteral("Wrong INI file") : QStringLiteral("INI file is corrupted");
      EXPECT_EQ(recording.titles, QStringList{title}) << context;
    } else {
      EXPECT_TRUE(recording.titles.isEmpty()) << context;
    }
    ExpectStateInRanges(context.c_str());

    if (result == 1) {
      // What was taken writes and reads back unchanged.
      const ChartState first = CurrentChartState;
      // The second round trip shows that the replacements made by the first read are themselves
      // acceptable to the next one.
      ASSERT_TRUE(WriteIniFile(2));
      ASSERT_EQ(ReadIniFile(), 1);
      ChartState expected = first;
      expected.CentreObjectName = QStringLiteral("[CUSTOM]");
      EXPECT_EQ(CurrentChartState, expected) << context;
    }
  }
  // Guards the test itself: if nearly all files were refused, the checks on accepted ones would
  // hardly run.
  EXPECT_GT(taken, 50);
}

TEST_F(SettingsFileTest, AccessoriesFileKeepsGapsForBlankLines) {
  const QString path = root_ + QStringLiteral("Accessories.INI");
  // The ordinal sign is one byte in Latin-1, \xba, so a record of 40 characters is also 40 bytes.
  AccessoryLines = {QStringLiteral("35 mm Plossl (55\u00ba)"), QStringLiteral("  22 mm Panoptic (68\u00ba)  "),
                    QStringLiteral("   "), QStringLiteral("Focal modifier x0.63")};
  ASSERT_TRUE(WriteIniFile(2));
  const QByteArray file = ReadAll(path);
  // Four records of 40 bytes. The blank line still takes up its record, so the line after it
  // starts at 120 and not at 80.
  ASSERT_EQ(file.size(), 160);
  EXPECT_EQ(file.mid(0, 40), QByteArray("35 mm Plossl (55\xba)").leftJustified(40, ' '));
  EXPECT_EQ(file.mid(40, 40), QByteArray("22 mm Panoptic (68\xba)").leftJustified(40, ' '));
  // The gap is zero bytes, not the blanks that pad the other records.
  EXPECT_EQ(file.mid(80, 40), QByteArray(40, '\0'));
  EXPECT_EQ(file.mid(120, 40), QByteArray("Focal modifier x0.63").leftJustified(40, ' '));

  const std::optional<QStringList> read = ReadAccessoriesFile(path);
  ASSERT_TRUE(read.has_value());
  // Reading drops the gap, so four lines written come back as three, without their outer blanks.
  EXPECT_EQ(*read, (QStringList{QStringLiteral("35 mm Plossl (55\u00ba)"), QStringLiteral("22 mm Panoptic (68\u00ba)"),
                                QStringLiteral("Focal modifier x0.63")}));

  // A long line is cut at 40 characters; a partial record at the end is not read.
  AccessoryLines = {QString(50, QLatin1Char('a'))};
  ASSERT_TRUE(WriteIniFile(2));
  EXPECT_EQ(ReadAll(path), QByteArray(40, 'a'));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The file is now 47 bytes long: one whole record and 7 bytes that do not fill another.
    f.write("partial");
  }
  EXPECT_EQ(*ReadAccessoriesFile(path), QStringList{QString(40, QLatin1Char('a'))});

  // An empty list leaves the file as it was; a missing file reads as nothing.
  const QByteArray before = ReadAll(path);
  // Lines holding nothing but blanks make the list count as empty.
  AccessoryLines = {QStringLiteral(" "), QString()};
  ASSERT_TRUE(WriteIniFile(2));
  EXPECT_EQ(ReadAll(path), before);
  // Once the toolbox has filled the list, an empty list is the user's: it is
  // written as an empty file, which reads as an empty list.
  AccessoryListFilled = true;
  ASSERT_TRUE(WriteIniFile(2));
  EXPECT_TRUE(QFileInfo(path).isFile());
  EXPECT_EQ(ReadAll(path), QByteArray());
  // An empty file gives a list without entries, while a missing file gives no list at all; callers
  // can tell the two apart.
  EXPECT_EQ(ReadAccessoriesFile(path), std::optional<QStringList>(QStringList()));
  QFile::remove(path);
  EXPECT_FALSE(ReadAccessoriesFile(path).has_value());
}

TEST_F(SettingsFileTest, FailedWritesAreReportedAndKeepTheOldFiles) {
  ASSERT_TRUE(WriteIniFile(2));
  const QByteArray before = ReadAll(IniPath());
  // A folder in the settings file's place cannot be replaced.
  QFile::remove(IniPath());
  // Makes a folder under the settings file's own name.
  QDir().mkpath(IniPath());
  // Differs from the built-in 10, so a write that got through would change the bytes compared with
  // before further down.
  CurrentChartState.FieldOfView = 3;
  ExpectMessage(QStringLiteral("Could not write ") + IniPath(), QStringLiteral("Error"));
  EXPECT_FALSE(WriteIniFile(2));
  prompts_.VerifyDone();
  EXPECT_TRUE(QFileInfo(IniPath()).isDir());

  // A read-only root keeps the old file whole.
  QDir(IniPath()).removeRecursively();
  coretest::Touch(IniPath(), before);
  // Taking write permission from the folder, not the file, stops a new file from being created
  // beside the old one or put in its place.
  QFile::setPermissions(root_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Root may write regardless of permissions, so the write would succeed there and this part is
  // skipped.
  const bool ignoresPermissions = QFileInfo(root_).isWritable() || ::geteuid() == 0;
  if (!ignoresPermissions) {
    ExpectMessage(QStringLiteral("Could not write ") + IniPath(), QStringLiteral("Error"));
    EXPECT_FALSE(WriteIniFile(2));
    EXPECT_EQ(ReadAll(IniPath()), before);
  }
  // Write permission has to come back, or the temporary folder could not be emptied afterwards.
  QFile::setPermissions(root_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
