#include "skyview/horizon_profile.h"

#include "core/chart_state.h"
#include "core/number_text.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cmath>
#include <limits>
#include <optional>

namespace skyview {

namespace {

HorizonProfileTable FlatHorizon() {
  HorizonProfileTable profile;
  SetFlatHorizon(profile);
  return profile;
}

// A field longer than this is not taken for a number.
constexpr qsizetype kLongestField = 1000;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A field in one of the number forms a horizon file may hold: an optional
// sign, digits with an optional point (or a point and digits), and an
// optional exponent (E or e, an optional sign, digits).
bool IsNumberField(const QByteArray& field) {
  qsizetype i = 0;
  const qsizetype n = field.size();
  if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
  qsizetype digits = 0;
  while (i < n && IsDigit(field[i])) ++i, ++digits;
  if (i < n && field[i] == '.') {
    ++i;
    while (i < n && IsDigit(field[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (field[i] == 'E' || field[i] == 'e')) {
    ++i;
    if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
    qsizetype exponentDigits = 0;
    while (i < n && IsDigit(field[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == n;
}

// The fields of a horizon file, one after the other.
class FieldReader {
 public:
  explicit FieldReader(QIODevice& device) : device_(device) {}

  // The next field; nothing at the end of the file (only separators left).
  std::optional<QByteArray> Next() {
    QByteArray field;
    char c = 0;
    while (device_.getChar(&c)) {
      if (IsSeparator(c)) {
        if (!field.isEmpty()) return field;
        continue;
      }
      // A field too long to be a number is cut short: it fails as it is.
      if (field.size() <= kLongestField) field += c;
    }
    if (field.isEmpty()) return std::nullopt;
    return field;
  }

 private:
  QIODevice& device_;
};

// The next number of the file: nothing at its end, false in `ok` when the
// field is not a number a Single can hold.
std::optional<float> NextNumber(FieldReader& reader, bool& ok) {
  const std::optional<QByteArray> field = reader.Next();
  if (!field) return std::nullopt;
  if (!IsNumberField(*field)) {
    ok = false;
    return std::nullopt;
  }
  const float value = static_cast<float>(field->toDouble(&ok));
  if (!ok || !std::isfinite(value)) {
    ok = false;
    return std::nullopt;
  }
  return value;
}

bool ReadHorizonDevice(QIODevice& device, HorizonProfileTable& profile) {
  FieldReader reader(device);
  int count = 0;
  for (; count < kHorizonNodeCapacity; ++count) {
    bool ok = true;
    const std::optional<float> azimuth = NextNumber(reader, ok);
    if (!ok) break;
    if (!azimuth) {
      profile.Count = count;
      return true;
    }
    profile.Nodes[static_cast<std::size_t>(count)].Azimuth = *azimuth;
    // A lone last azimuth is not counted.
    const std::optional<float> altitude = NextNumber(reader, ok);
    if (!ok) break;
    if (!altitude) {
      profile.Count = count;
      return true;
    }
    profile.Nodes[static_cast<std::size_t>(count)].Altitude = *altitude;
  }
  if (count == kHorizonNodeCapacity) {
    profile.Count = count;
    return true;
  }
  profile.Count = kUnreadHorizon;
  return false;
}

}  // namespace

HorizonProfileTable HorizonProfile = FlatHorizon();

void ResetHorizonProfile() { HorizonProfile = FlatHorizon(); }

void SetFlatHorizon(HorizonProfileTable& profile) {
  profile.Count = 2;
  profile.Nodes[0] = {-180, 0};
  profile.Nodes[1] = {180, 0};
}

bool ReadHorizonText(const QByteArray& text, HorizonProfileTable& profile) {
  QByteArray bytes = text;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadHorizonDevice(buffer, profile);
}

bool ReadHorizonFile(const QString& path, HorizonProfileTable& profile) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    profile.Count = kUnreadHorizon;
    return false;
  }
  return ReadHorizonDevice(file, profile);
}

QString HorizonNumberText(float value) {
  // A negative zero is written as zero.
  if (value == 0) value = 0;
  return core::ClassicNumberText(value) + u' ';
}

QByteArray HorizonFileText(const HorizonProfileTable& profile) {
  QByteArray text;
  for (int i = 0; i < profile.Count && i < kHorizonNodeCapacity; ++i) {
    const HorizonNode& node = profile.Nodes[static_cast<std::size_t>(i)];
    text += (HorizonNumberText(node.Azimuth) + HorizonNumberText(node.Altitude)).toLatin1();
    text += "\r\n";
  }
  return text;
}

bool WriteHorizonFile(const QString& path, const HorizonProfileTable& profile) {
  return platform::WriteFileSafely(path, HorizonFileText(profile));
}

bool WriteHorizonFileReported(const QString& path, const HorizonProfileTable& profile) {
  if (WriteHorizonFile(path, profile)) return true;
  platform::prompts().Message(platform::CouldNotWriteMessage(path), QStringLiteral("Error"));
  return false;
}

QString DefaultHorizonFilePath() {
  return platform::ResolvePath(core::CurrentChartState.RootFolder, QStringLiteral("DEFAULT.HOR"));
}

void LoadDefaultHorizon() {
  const QString path = DefaultHorizonFilePath();
  if (!QFileInfo::exists(path)) {
    SetFlatHorizon(HorizonProfile);
    return;
  }
  ReadHorizonFile(path, HorizonProfile);
}

bool WriteDefaultHorizon() {
  // An empty or unread profile never replaces the file.
  if (HorizonProfile.Count < 1) return true;
  return WriteHorizonFileReported(DefaultHorizonFilePath(), HorizonProfile);
}

}  // namespace skyview
