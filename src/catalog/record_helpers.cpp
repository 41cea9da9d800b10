#include "catalog/record_helpers.h"

#include "astro/angles.h"
#include "catalog/field_text.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "platform/binary_file.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace catalog {

namespace {

// Star file header and zones (see the star file layout of the renderer).
constexpr qint64 kRecordLengthPosition = 37;
constexpr qint64 kZoneIndexPosition = 67;
constexpr int kZoneColumns = 96;  // 0.25 h of right ascension each
constexpr int kZoneRows = 48;     // 3.75° of declination each
constexpr int kZoneEntrySize = 6;

using core::TrimBlanks;

// The compact form of a position text: digits only (after an optional sign
// where the field carries one), at least `minDigits` of them.
bool IsCompactNumber(QStringView digits, int minDigits, bool signed_) {
  if (signed_ && !digits.isEmpty() && (digits[0] == u'+' || digits[0] == u'-')) digits = digits.mid(1);
  if (digits.size() < minDigits) return false;
  return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool HasSeparator(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c == u'/' || c == u' '; });
}

// The place of an RA text and a Dec text (see ParseRecordRaDec).
void ParsePlace(QStringView raText, QStringView decText, float& ra, float& dec) {
  const QStringView t = TrimBlanks(raText);
  if (!HasSeparator(t)) {
    ra = core::ParseNumber(t);
    if (IsCompactNumber(t, 6, false)) ra /= 10000.0f;
  } else {
    ra = core::ParseNumber(raText.mid(0, 2)) + core::ParseNumber(raText.mid(3, 4)) / 60.0f;
  }
  const QStringView u = TrimBlanks(decText);
  if (!HasSeparator(u)) {
    dec = core::ParseNumber(u);
    if (IsCompactNumber(u, 5, true)) {
      dec = std::fabs(dec) / 1000.0f;
      if (u.startsWith(u'-')) dec = -dec;
    }
  } else {
    const float sign = decText.startsWith(u'-') ? -1.0f : 1.0f;
    dec = core::ParseNumber(decText.mid(0, 3)) + sign * core::ParseNumber(decText.mid(4, 2)) / 60.0f;
  }
}

// The characters of field `field` of a record's bytes, each byte taken as the
// character of its code (missing bytes as blanks). The reader of places only
// looks at ASCII characters, which the code page decodes to themselves; no
// other byte decodes to one.
template <int Width>
std::array<char16_t, Width> FieldCharacters(QByteArrayView record, int field) {
  std::array<char16_t, Width> text;
  const qsizetype offset = FieldOffset(field);
  for (int i = 0; i < Width; ++i) {
    const qsizetype at = offset + i;
    text[static_cast<std::size_t>(i)] = at < record.size() ? static_cast<unsigned char>(record[at]) : u' ';
  }
  return text;
}

// value rounded to as many decimals as a text of `width` characters holds
// (after the sign, when one is written), trailing zeros and a bare point
// dropped; never "-0".
QString FittedDecimal(double value, int width, bool withSign) {
  const double size = std::fabs(value);
  const int whole = size < 10 ? 1 : (size < 100 ? 2 : 3);
  const int decimals = std::max(0, width - whole - 1 - (withSign ? 1 : 0));
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0) rounded = 0;
  QString text = QString::number(rounded, 'f', decimals);
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
  }
  if (withSign && rounded >= 0) text.prepend(u'+');
  return text;
}

}  // namespace

PlaceTexts DecimalPlaceTexts(float ra, float dec) {
  double hours = std::isfinite(ra) ? std::fmod(static_cast<double>(ra), 24.0) : 0.0;
  if (hours < 0) hours += 24;
  QString raText = FittedDecimal(hours, FieldWidth(kFieldRaText), false);
  if (core::ParseNumber(QStringView(raText)) >= 24) raText = QStringLiteral("0");
  const double degrees = std::isfinite(dec) ? std::clamp(static_cast<double>(dec), -90.0, 90.0) : 0.0;
  return {raText, FittedDecimal(degrees, FieldWidth(kFieldDecText), true)};
}

void ParseRecordRaDec(const ObjectRecord& rec, float& ra, float& dec) { ParsePlace(rec.RaText, rec.DecText, ra, dec); }

void ParseRecordPlace(QByteArrayView record, float& ra, float& dec) {
  constexpr int kRaWidth = 7;
  constexpr int kDecWidth = 6;
  // The form every catalogue writer uses, "HH MM.M" and "sDD MM", read
  // directly: each part is a whole number of units or tenths, which the
  // general reader also gives exactly (an integer over 10, correctly
  // rounded), combined by the same steps.
  const int raAt = FieldOffset(kFieldRaText);
  const int decAt = FieldOffset(kFieldDecText);
  if (record.size() >= decAt + kDecWidth) {
    const auto* r = reinterpret_cast<const unsigned char*>(record.data()) + raAt;
    const auto* d = reinterpret_cast<const unsigned char*>(record.data()) + decAt;
    auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    if (digit(r[0]) && digit(r[1]) && r[2] == ' ' && digit(r[3]) && digit(r[4]) && r[5] == '.' && digit(r[6]) &&
        (d[0] == '+' || d[0] == '-') && digit(d[1]) && digit(d[2]) && d[3] == ' ' && digit(d[4]) && digit(d[5])) {
      const float hours = static_cast<float>(static_cast<double>((r[0] - '0') * 10 + (r[1] - '0')));
      const float minutes =
          static_cast<float>(static_cast<double>((r[3] - '0') * 100 + (r[4] - '0') * 10 + (r[6] - '0')) / 10.0);
      ra = hours + minutes / 60.0f;
      const double wholeDegrees = static_cast<double>((d[1] - '0') * 10 + (d[2] - '0'));
      const float degrees = static_cast<float>(d[0] == '-' ? -wholeDegrees : wholeDegrees);
      const float sign = d[0] == '-' ? -1.0f : 1.0f;
      const float arcMinutes = static_cast<float>(static_cast<double>((d[4] - '0') * 10 + (d[5] - '0')));
      dec = degrees + sign * arcMinutes / 60.0f;
      return;
    }
  }
  const auto raText = FieldCharacters<kRaWidth>(record, kFieldRaText);
  const auto decText = FieldCharacters<kDecWidth>(record, kFieldDecText);
  ParsePlace(QStringView(raText.data(), kRaWidth), QStringView(decText.data(), kDecWidth), ra, dec);
}

bool IsCustomPosition(const ObjectRecord& rec) {
  return TrimFieldBlanks(rec.Name1).compare(QLatin1String("[CUSTOM]"), Qt::CaseInsensitive) == 0;
}

ObjectRecord WrittenRecord(const ObjectRecord& rec) {
  ObjectRecord written = rec;
  const bool custom = IsCustomPosition(rec);
  for (int field = 1; field <= kObjectRecordFields; ++field) {
    QString& text = FieldText(written, field);
    const bool kept = field == kFieldName1 || field == kFieldRaText || field == kFieldDecText;
    // Whatever the custom point holds besides is another object's.
    text = custom && !kept ? QString(text.size(), u' ') : ShownFieldText(text);
  }
  return written;
}

bool HasOwnMagnitude(const ObjectRecord& rec) {
  return !IsCustomPosition(rec) && !rec.Magnitude.contains(QChar(u'\0'));
}

QString RecordSummary(const ObjectRecord& object) {
  const ObjectRecord rec = WrittenRecord(object);
  QString summary = core::StripBlanks(rec.Name1) + u' ';
  const QString name2 = core::StripBlanks(rec.Name2);
  if (!name2.isEmpty()) summary += u'(' + name2 + QStringLiteral(") ");
  summary += rec.RaText + u' ' + rec.DecText + u' ' + rec.Constellation + u' ';
  summary += core::StripBlanks(rec.ObjectType) + u':';
  const QString classText = core::StripBlanks(rec.ClassText);
  summary += classText.isEmpty() ? QStringLiteral(" ") : classText + u' ';
  const float magnitude = core::ParseNumber(rec.Magnitude);
  if (HasOwnMagnitude(object) && !(magnitude > 78.0f)) summary += core::GeneralNumberText(magnitude) + QStringLiteral("m ");
  if (core::ParseNumber(rec.SizeText) != 0.0f) summary += core::StripBlanks(rec.SizeText) + u' ';
  summary += rec.UranometriaChart + u'/' + rec.SkyAtlasChart;
  return summary;
}

void FindNearestStar(float ra, float& dec, float& starRa, float& starDec, float& starMag, QString& colourText) {
  colourText.clear();
  if (dec > 90.0f) dec = 90.0f;
  if (dec < -90.0f) dec = -90.0f;
  if (!std::isfinite(ra) || !std::isfinite(dec)) return;

  const core::ChartState& state = core::CurrentChartState;
  QString path = platform::ResolvePath(TrimTrailingBlanks(state.RootFolder), QStringLiteral("GSC.DAT"));
  if (!QFileInfo(path).isFile()) path = platform::ResolvePath(state.ConstelFolder, QStringLiteral("CONSTEL.DAT"));
  if (!QFileInfo(path).isFile()) return;
  platform::BinaryFile file;
  if (!file.Open(path, platform::BinaryFile::Mode::Read)) return;
  std::int32_t zoneIndex = 0;
  std::int32_t length = 0;
  if (!file.ReadAt(kZoneIndexPosition, zoneIndex) || !file.ReadAt(kRecordLengthPosition, length)) return;
  if (length != 5 && length != 7) return;

  // Zone of the position. A right ascension of 24 h (or beyond) wraps to its
  // column from 0 h; +90° falls into the last row.
  double wrapped = std::fmod(core::Fix(ra * 4.0f), kZoneColumns);
  if (wrapped < 0) wrapped += kZoneColumns;
  const int column = static_cast<int>(wrapped);
  const int row = std::clamp(static_cast<int>(core::Fix((dec + 90.00001f) / 3.75f)), 0, kZoneRows - 1);
  const qint64 entry = static_cast<qint64>(zoneIndex) + kZoneEntrySize * static_cast<qint64>(column * kZoneRows + row);
  std::int32_t first = 0;
  std::int16_t count = 0;
  if (!file.ReadAt(entry, first) || !file.ReadAt(entry + 4, count)) return;

  const float limit = state.StarLimitUsed;
  const float c = std::max(astro::CosD(dec), 0.01f);
  float best = 1e32f;
  for (int i = 0; i < count; ++i) {
    const qint64 at = static_cast<qint64>(first) + static_cast<qint64>(i) * length;
    std::int16_t raFraction = 0;
    std::int16_t decFraction = 0;
    std::uint8_t magnitudeCode = 0;
    if (!file.ReadAt(at, raFraction) || !file.ReadAt(at + 2, decFraction) || !file.ReadAt(at + 4, magnitudeCode)) {
      break;
    }
    const float starRaHere = (raFraction / 32768.0f + static_cast<float>(column)) * 0.25f;
    const float starDecHere = (decFraction / 32768.0f + static_cast<float>(row)) * 3.75f - 90.0f;
    const float magnitude = (static_cast<float>(magnitudeCode) - 20.0f) * 0.1f;
    if (magnitude > limit) break;  // the rest of the zone is fainter
    const float dx = (starRaHere - ra) * 15.0f * c;
    const float dy = starDecHere - dec;
    const float distance = dx * dx + dy * dy;
    if (distance < best) {
      best = distance;
      starRa = starRaHere;
      starDec = starDecHere;
      starMag = magnitude;
      colourText.clear();
      std::uint8_t colourCode = 0;
      if (length == 7 && file.ReadAt(at + 5, colourCode)) {
        const float colourIndex = (static_cast<float>(colourCode) - 20.0f) * 0.1f;
        colourText = QStringLiteral("B-V=") + core::Format(colourIndex, u"+0.0;-0.0");
      }
    }
  }
}

}  // namespace catalog
