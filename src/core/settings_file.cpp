#include "core/settings_file.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/file_checks.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"
#include "platform/binary_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace core {

QStringList AccessoryLines;
bool AccessoryListFilled = false;

namespace {

const QString kCustomName = QStringLiteral("[CUSTOM]");
constexpr int kCentreNameWidth = 16;
constexpr int kFolderWidth = 255;
constexpr int kFrameSpecWidth = 20;
// The accessory list is short (the toolbox takes a few dozen lines); a
// damaged file is not read past this many records.
constexpr int kMaxAccessoryRecords = 1000;

// Every value the settings file holds.
struct IniValues {
  ChartState chart;
  ColourTable colours{};
  float findViewField = 0;
  float mapViewField = 0;
  float timeZoneOffset = 0;
  QString centreName;  // the active object's first name, 16 characters
};

IniValues ValuesInForce() {
  IniValues v;
  v.chart = CurrentChartState;
  v.colours = ScreenColours;
  v.findViewField = FindViewField;
  v.mapViewField = MapViewField;
  v.timeZoneOffset = TimeZoneOffset;
  return v;
}

// The built-in values of everything the file holds. The site variables have
// no built-in value and start at 0.
IniValues BuiltInValues() {
  IniValues v;
  v.chart = BuiltInChartState(CurrentChartState.RootFolder);
  v.colours = BuiltInColours();
  v.findViewField = 30;
  v.mapViewField = 0.5f;
  v.timeZoneOffset = 0;
  v.centreName = FixedText(QString(), kCentreNameWidth);
  return v;
}

struct Range {
  float low;
  float high;
};
constexpr float kInf = INFINITY;
constexpr Range kAnyNumber{-kInf, kInf};

// The layout of the settings file: every field at its 1-based byte position.
// The same list serves the writer and the reader; `b` holds the built-in
// values the reader falls back to.
template <class Visitor>
void VisitFields(Visitor& v, IniValues& x, const IniValues& b) {
  static constexpr int kColourPositions[][2] = {
      {1, 0},    {5, 1},    {9, 4},    {13, 5},   {17, 11},  {21, 14},  {25, 15},
      {29, 17},  {33, 16},  {37, 18},  {41, 19},  {45, 20},  {49, 21},  {53, 23},
      {57, 24},  {61, 25},  {65, 26},  {69, 28},  {73, 29},  {77, 31},  {81, 30},
      {85, 32},  {89, 33},  {93, 34},  {97, 35},  {101, 36}, {105, 14}, {109, 8},
      {113, 7},  {117, 6},  {121, 9},  {125, 10}, {129, 11}, {133, 13}, {137, 12}};
  // Entries 14 and 11 occur twice; being read in order, the later one wins.
  for (const auto& [position, entry] : kColourPositions) {
    v.Colour(position, x.colours[entry], b.colours[entry], false);
  }
  v.Reserved(141, QByteArray(4, '\0'));
  v.Colour(145, x.colours[27], b.colours[27], false);
  ChartState& c = x.chart;
  const ChartState& d = b.chart;
  v.Int(149, c.Spare0, d.Spare0, {});
  v.Int(151, c.Spare1, d.Spare1, {});
  v.Int(153, c.ShowVariableStars, d.ShowVariableStars, {1, 0});
  v.Int(155, c.ShowDoubleStars, d.ShowDoubleStars, {1, 0});
  v.Int(157, c.ShowConstellationLabels, d.ShowConstellationLabels, {1, 0});
  v.Int(159, c.Spare2, d.Spare2, {});
  v.Int(161, c.RedrawEnabled, d.RedrawEnabled, {-1, 0});
  v.Single(163, c.StarLimit, d.StarLimit, {0, 20});
  v.Single(167, c.StarSizeOffset, d.StarSizeOffset, {-10, 10});
  v.Single(171, c.StarLimitOffset, d.StarLimitOffset, {-10, 10});
  v.Single(175, c.MagnitudeContrast, d.MagnitudeContrast, {1, 10});
  v.Int(179, c.DsoDisplay, d.DsoDisplay, {1, 0, -1, -2});
  v.Int(181, c.ShowLabels, d.ShowLabels, {-1, 0});
  v.Int(183, c.FullCards, d.FullCards, {1, 0});
  v.Int(185, c.EquatorialGrid, d.EquatorialGrid, {1, 0, -1});
  v.Int(187, c.ShowMagnitudes, d.ShowMagnitudes, {1, -1});
  v.Int(189, c.Spare3, d.Spare3, {});
  v.Int(191, c.Spare4, d.Spare4, {});
  v.TrimmedText(193, kFrameSpecWidth, c.FieldFrameSpec, d.FieldFrameSpec);
  v.Single(213, c.CentreRA, d.CentreRA, {0, 24});
  v.Single(217, c.CentreDec, d.CentreDec, {-90, 90});
  v.Single(221, c.FieldOfView, d.FieldOfView, {0.01f, 360});
  v.FixedTextField(225, kCentreNameWidth, x.centreName, b.centreName);
  v.Int(241, c.Spare5, d.Spare5, {});
  v.TrimmedText(243, kFolderWidth, c.ImageFolders[kSurveyPictures], d.ImageFolders[kSurveyPictures]);
  v.TrimmedText(498, kFolderWidth, c.ImageFolders[kPictureDatabase], d.ImageFolders[kPictureDatabase]);
  v.TrimmedText(753, kFolderWidth, c.ImageFolders[kUserPictures], d.ImageFolders[kUserPictures]);
  v.TrimmedText(1008, kFolderWidth, c.LastPictureFolder, d.LastPictureFolder);
  v.TrimmedText(1263, kFolderWidth, c.ConstelFolder, d.ConstelFolder);
  v.Int(1518, c.LayoutReady, d.LayoutReady, {-1, 0});
  v.Single(1520, x.findViewField, b.findViewField, {0.01f, 360});
  // Checked as a whole: a value outside (0, 360] refuses the file.
  v.Single(1524, x.mapViewField, b.mapViewField, kAnyNumber);
  v.Single(1528, x.timeZoneOffset, b.timeZoneOffset, {-14, 14});
  v.FixedTextField(1532, kSiteTextWidth, c.LatitudeText, d.LatitudeText);
  v.FixedTextField(1547, kSiteTextWidth, c.LongitudeText, d.LongitudeText);
  v.Reserved(1562, QByteArray(kEyepieceListWidth, ' '));
  v.InstrumentText(1622, c.ApertureText, d.ApertureText);
  v.InstrumentText(1632, c.FocalLengthText, d.FocalLengthText);
  v.InstrumentText(1642, c.BinocularFieldText, d.BinocularFieldText);
  v.InstrumentText(1652, c.BinocularSpecText, d.BinocularSpecText);
  // Stored colours 0 or below (system colours) of these three are not taken.
  v.Colour(1662, x.colours[22], b.colours[22], true);
  v.Colour(1666, x.colours[44], b.colours[44], true);
  v.Colour(1670, x.colours[45], b.colours[45], true);
  v.Int(1674, c.InstrumentType, d.InstrumentType, {0, 1, 2, 3});
}

// A text in a fixed field of single-byte characters: padded with blanks, or cut.
QByteArray FieldBytes(const QString& text, int width) {
  QByteArray bytes = platform::EncodeCp1252(text).left(width);
  bytes.append(QByteArray(width - bytes.size(), ' '));
  return bytes;
}

QString TrimSettingBlanks(const QString& text) {
  int begin = 0;
  int end = text.size();
  while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
  while (end > begin && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}

// Writes the fields into a file image of the layout's size.
class FieldWriter {
 public:
  FieldWriter() { file_.OpenBuffer(bytes_, platform::BinaryFile::Mode::Create); }

  // The file image; false when a write failed.
  bool Finish(QByteArray& bytes) {
    file_.Close();
    bytes = bytes_;
    return ok_ && bytes.size() == kSettingsFileSize;
  }

  void Colour(int position, int32_t value, int32_t, bool) { ok_ = file_.WriteAt(position, value) && ok_; }
  void Int(int position, int16_t value, int16_t, std::initializer_list<int16_t>) {
    ok_ = file_.WriteAt(position, value) && ok_;
  }
  void Single(int position, float value, float, Range) { ok_ = file_.WriteAt(position, value) && ok_; }
  void TrimmedText(int position, int width, const QString& value, const QString&) {
    Text(position, width, value);
  }
  void FixedTextField(int position, int width, const QString& value, const QString&) {
    Text(position, width, value);
  }
  void InstrumentText(int position, const QString& value, const QString&) {
    Text(position, kInstrumentTextWidth, value);
  }
  void Reserved(int position, const QByteArray& fill) { ok_ = file_.WriteBytesAt(position, fill) && ok_; }

 private:
  void Text(int position, int width, const QString& value) {
    ok_ = file_.WriteBytesAt(position, FieldBytes(value, width)) && ok_;
  }

  QByteArray bytes_;
  platform::BinaryFile file_;
  bool ok_ = true;
};

// Reads the fields into the pending values. A field the file does not hold
// whole takes its built-in value; so does every number outside its range.
class FieldReader {
 public:
  explicit FieldReader(platform::BinaryFile& file) : file_(file) {}

  void Colour(int position, int32_t& value, int32_t builtIn, bool onlyPositive) {
    int32_t stored = 0;
    if (!file_.ReadAt(position, stored)) {
      value = builtIn;
    } else if (onlyPositive && stored <= 0) {
      // Left at the value in force.
    } else {
      value = IsValidColour(stored) ? stored : builtIn;
    }
  }
  void Int(int position, int16_t& value, int16_t builtIn, std::initializer_list<int16_t> allowed) {
    int16_t stored = 0;
    value = builtIn;
    if (file_.ReadAt(position, stored) && Allowed(stored, allowed)) {
      value = stored;
    }
  }
  void Single(int position, float& value, float builtIn, Range range) {
    float stored = 0;
    value = builtIn;
    if (file_.ReadAt(position, stored)) {
      // The range of all numbers lets a value that is not a number through,
      // for the caller to judge.
      const bool anything = range.low == -kInf && range.high == kInf;
      if (anything || (stored >= range.low && stored <= range.high)) {
        value = stored;
      }
    }
  }
  void TrimmedText(int position, int width, QString& value, const QString& builtIn) {
    QString stored;
    value = GetText(position, width, stored) ? TrimSettingBlanks(stored) : builtIn;
  }
  void FixedTextField(int position, int width, QString& value, const QString& builtIn) {
    QString stored;
    value = GetText(position, width, stored) ? stored : builtIn;
  }
  // A stored text without anything but blanks leaves the value in force.
  void InstrumentText(int position, QString& value, const QString& builtIn) {
    QString stored;
    if (!GetText(position, kInstrumentTextWidth, stored)) {
      value = builtIn;
      return;
    }
    const QString stripped = StripBlanks(stored);
    if (!stripped.isEmpty()) {
      value = FixedText(stripped, kInstrumentTextWidth);
    }
  }
  void Reserved(int, const QByteArray&) {}

 private:
  static bool Allowed(int16_t value, std::initializer_list<int16_t> allowed) {
    if (allowed.size() == 0) {
      return true;
    }
    for (int16_t a : allowed) {
      if (a == value) return true;
    }
    return false;
  }
  bool GetText(int position, int width, QString& text) {
    QByteArray bytes;
    if (!file_.ReadBytesAt(position, width, bytes)) {
      return false;
    }
    text = platform::DecodeCp1252(bytes);
    return true;
  }

  platform::BinaryFile& file_;
};

void ReportWriteFailure(const QString& path) {
  platform::prompts().Message(platform::CouldNotWriteMessage(path), QStringLiteral("Error"));
}

void DefaultOptionsMessage(const QString& title) {
  platform::prompts().Message(QStringLiteral("Default options will be loaded"), title);
}

// The path of a file of the root folder: an existing name in any letter case,
// else the name as given.
QString RootFile(const char* name) {
  return platform::ResolvePath(CurrentChartState.RootFolder, QString::fromLatin1(name));
}

}  // namespace

bool WriteIniFile(int16_t mode) {
  // The active object becomes the chart centre, a position only.
  // Plain decimals, cut to the record's fields.
  const QString raText = FormatFixedWidth(CurrentChartState.CentreRA, 7, kAlignLeft);
  const QString decText = FormatFixedWidth(CurrentChartState.CentreDec, 6, kAlignLeft);
  CallHook(Hooks().ActiveObject.MarkActiveObjectAsCentre, raText, decText);
  if (mode < kWriteAfterSetup) {
    return true;
  }

  IniValues values = ValuesInForce();
  values.centreName = kCustomName;
  FieldWriter writer;
  VisitFields(writer, values, values);
  QByteArray bytes;
  bool written = true;
  const QString settingsPath = RootFile(kSettingsFileName);
  if (!writer.Finish(bytes) || !platform::WriteFileSafely(settingsPath, bytes)) {
    ReportWriteFailure(settingsPath);
    written = false;
  }
  return WriteAccessoriesFile(RootFile(kAccessoriesFileName), AccessoryLines, AccessoryListFilled) && written;
}

int16_t ReadIniFile() {
  const QString root = CurrentChartState.RootFolder;
  // The data root must be complete before its settings are trusted.
  for (const char* required : {kRootMarker, "GENERAL/SAC.DAT", "GENERAL/SAC.IND"}) {
    if (!HasFile(root, QString::fromLatin1(required))) {
      DefaultOptionsMessage(QStringLiteral("INI file not found"));
      return 0;
    }
  }

  // A file that is missing or cannot be read counts as too short; it is
  // never created here. Bytes past the layout are ignored.
  const QString path = RootFile(kSettingsFileName);
  platform::BinaryFile file;
  if (!QFileInfo(path).isFile() || !file.Open(path, platform::BinaryFile::Mode::Read) ||
      file.Size() < kSettingsFileMinimumSize) {
    DefaultOptionsMessage(QStringLiteral("Wrong INI file"));
    return 0;
  }

  IniValues pending = ValuesInForce();
  const IniValues builtIn = BuiltInValues();
  FieldReader reader(file);
  VisitFields(reader, pending, builtIn);
  file.Close();
  pending.chart.CentreObjectName = TrimSettingBlanks(pending.centreName);
  pending.chart.ConstellationFilter.clear();

  if (!(pending.mapViewField > 0 && pending.mapViewField <= 360)) {
    DefaultOptionsMessage(QStringLiteral("INI file is corrupted"));
    return 0;
  }

  CurrentChartState = pending.chart;
  ScreenColours = pending.colours;
  FindViewField = pending.findViewField;
  MapViewField = pending.mapViewField;
  TimeZoneOffset = pending.timeZoneOffset;
  CallHook(Hooks().ActiveObject.SetActiveObjectName, pending.centreName);
  return 1;
}

std::optional<QStringList> ReadAccessoriesFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  QStringList lines;
  for (int record = 0; record < kMaxAccessoryRecords; ++record) {
    const QByteArray bytes = file.read(kAccessoryRecordSize);
    if (bytes.size() < kAccessoryRecordSize) {
      break;
    }
    const QString text = platform::DecodeCp1252(bytes);
    if (StripBlanks(text).isEmpty()) {
      continue;
    }
    // Trimmed of blanks and control characters at both ends.
    int begin = 0;
    int end = text.size();
    while (begin < end && text[begin].unicode() <= 32) ++begin;
    while (end > begin && text[end - 1].unicode() <= 32) --end;
    lines.append(text.mid(begin, end - begin));
  }
  return lines;
}

bool WriteAccessoriesFile(const QString& path, const QStringList& lines, bool writeEmpty) {
  int lastRecord = 0;
  QList<QByteArray> records;
  for (int i = 0; i < lines.size(); ++i) {
    const QString text = TrimSettingBlanks(lines[i]);
    records.append(text.isEmpty() ? QByteArray() : FieldBytes(text, kAccessoryRecordSize));
    if (!text.isEmpty()) {
      lastRecord = i + 1;
    }
  }
  if (lastRecord == 0 && !writeEmpty) {
    // An empty list the toolbox has not filled is not written: it would
    // replace a good file, or make the next start lose the toolbox's
    // built-in list.
    return true;
  }
  QByteArray bytes(lastRecord * kAccessoryRecordSize, '\0');
  for (int i = 0; i < lastRecord; ++i) {
    if (!records[i].isEmpty()) {
      std::memcpy(bytes.data() + i * kAccessoryRecordSize, records[i].constData(), kAccessoryRecordSize);
    }
  }
  if (!platform::WriteFileSafely(path, bytes)) {
    ReportWriteFailure(path);
    return false;
  }
  return true;
}

}  // namespace core
