#include "catalog/record_helpers.h"

#include "catalog/active_object.h"
#include "catalog_fixture.h"
#include "core/chart_state.h"

#include <QtEndian>

#include <cmath>
#include <map>

namespace {

using namespace catalog;
using catalogtest::CatalogFixture;
using catalogtest::Record;

TEST(RecordPosition, SexagesimalCompactAndDecimalTexts) {
  struct Case {
    const char* ra;
    const char* dec;
    float hours;
    float degrees;
  };
  const std::vector<Case> cases = {
      {"05 34.5", "+41 16", 5.575f, 41.266667f},
      {"05/34.5", "-05 30", 5.575f, -5.5f},
      {"0123456", "-00 30", 12.3456f, -0.5f},
      {"23 59.9", "+00 30", 23.998333f, 0.5f},
      {"123456", "+41270", 12.3456f, 41.27f},
      {"00 42.7", "-05123", 0.711667f, -5.123f},
      {"5 34.5", "+05/30", 5.075f, 5.5f},       // one hour digit is misread: the form needs two
      {"5.575", "-5.5", 5.575f, -5.5f},         // plain decimal numbers, the form every writer uses
      {"12", "41", 12.0f, 41.0f},               // too few digits for the compact form
      {"5,575", "-41,27", 5.575f, -41.27f},     // decimal comma
      {"", "", 0.0f, 0.0f},
      {"abc", "xyz", 0.0f, 0.0f},
      {"05\u00BA34", "+41\u20AC", 5.0f, 41.0f},  // characters outside ASCII end a number
      {" 1.5E1", "-1D1", 15.0f, -10.0f},          // exponents
      {"&H10", "&O17", 16.0f, 15.0f},             // hexadecimal and octal
  };
  for (const Case& c : cases) {
    const ObjectRecord rec = Record({{kFieldRaText, c.ra}, {kFieldDecText, c.dec}});
    float ra = -1;
    float dec = -1;
    ParseRecordRaDec(rec, ra, dec);
    EXPECT_NEAR(ra, c.hours, 1e-5) << c.ra;
    EXPECT_NEAR(dec, c.degrees, 1e-5) << c.dec;
    // Read straight from the record's bytes: the same place, bit for bit.
    float bytesRa = -1;
    float bytesDec = -1;
    ParseRecordPlace(EncodeObjectRecord(rec), bytesRa, bytesDec);
    EXPECT_EQ(bytesRa, ra) << c.ra;
    EXPECT_EQ(bytesDec, dec) << c.dec;
  }
}

TEST(RecordPosition, PlaceFromBytesMatchesTheDecodedRecordForEveryByte) {
  // Each byte value in each position of both fields, and records cut short
  // inside and before the fields (missing bytes read as blanks).
  QByteArray bytes = EncodeObjectRecord(Record({{kFieldRaText, "05 34.5"}, {kFieldDecText, "-41 16"}}));
  const int raAt = FieldOffset(kFieldRaText);
  for (int position = raAt; position < raAt + 13; ++position) {
    for (int value = 0; value < 256; ++value) {
      QByteArray changed = bytes;
      changed[position] = static_cast<char>(value);
      float ra = -1, dec = -1, bytesRa = -2, bytesDec = -2;
      ParseRecordRaDec(DecodeObjectRecord(changed), ra, dec);
      ParseRecordPlace(changed, bytesRa, bytesDec);
      ASSERT_EQ(bytesRa, ra) << position << " " << value;
      ASSERT_EQ(bytesDec, dec) << position << " " << value;
    }
  }
  for (int length = 0; length <= raAt + 14; ++length) {
    float ra = -1, dec = -1, bytesRa = -2, bytesDec = -2;
    ParseRecordRaDec(DecodeObjectRecord(bytes.left(length)), ra, dec);
    ParseRecordPlace(bytes.left(length), bytesRa, bytesDec);
    EXPECT_EQ(bytesRa, ra) << length;
    EXPECT_EQ(bytesDec, dec) << length;
  }
}

TEST(RecordSummaryText, JoinsTheFieldsThatHoldSomething) {
  const ObjectRecord full = Record({{kFieldName1, "NGC 224"},
                                    {kFieldName2, "M 31"},
                                    {kFieldObjectType, "GALXY"},
                                    {kFieldConstellation, "AND"},
                                    {kFieldRaText, "00 42.7"},
                                    {kFieldDecText, "+41 16"},
                                    {kFieldMagnitude, "3.4"},
                                    {kFieldUranometriaChart, "30"},
                                    {kFieldSkyAtlasChart, "4"},
                                    {kFieldSizeText, "178'x63'"},
                                    {kFieldClassText, "Sb"}});
  // The chart fields keep their padding ("30 " and "4 ").
  EXPECT_EQ(RecordSummary(full), QStringLiteral("NGC224 (M31) 00 42.7 +41 16 AND GALXY:Sb 3.4m 178'x63' 30 /4 "));

  const ObjectRecord bare = Record({{kFieldName1, "IC 434"},
                                    {kFieldObjectType, "DRKNB"},
                                    {kFieldConstellation, "ORI"},
                                    {kFieldRaText, "05 41.0"},
                                    {kFieldDecText, "-02 27"},
                                    {kFieldMagnitude, "99.9"},
                                    {kFieldUranometriaChart, "226"},
                                    {kFieldSkyAtlasChart, "11"}});
  EXPECT_EQ(RecordSummary(bare), QStringLiteral("IC434 05 41.0 -02 27 ORI DRKNB: 226/11"));

  const ObjectRecord star = Record({{kFieldName1, "ALP ORI"},
                                    {kFieldObjectType, "VAR"},
                                    {kFieldMagnitude, "0.45"},
                                    {kFieldSizeText, "0"},
                                    {kFieldClassText, "SRC"}});
  // Blank position and constellation fields as stored; a size of 0 is left out.
  const QString blanks = QString(7, u' ') + u' ' + QString(6, u' ') + u' ' + QString(3, u' ') + u' ';
  EXPECT_EQ(RecordSummary(star), QStringLiteral("ALPORI ") + blanks + QStringLiteral("VAR:SRC 0.45m    /  "));
}

// The summary line of the horizontal ephemeris and the visibility report
// holds no zero character: a field never loaded is written as blanks (no
// magnitude 0 either), and the custom point gives its name and position only.
TEST(RecordSummaryText, FieldsNeverLoadedAndTheCustomPointAreBlank) {
  const auto cleared = [](std::initializer_list<std::pair<int, const char*>> fields) {
    ObjectRecord rec = ClearedObjectRecord();
    for (const auto& [field, text] : fields) RecordField(field, rec, QString::fromLatin1(text));
    return rec;
  };
  struct Case {
    const char* What;
    ObjectRecord Rec;
    const char* Summary;
  };
  const Case cases[] = {
      {"the custom point at a start",
       cleared({{kFieldName1, "[CUSTOM]"}, {kFieldRaText, "03 45.6"}, {kFieldDecText, "+24 00"}}),
       "[CUSTOM] 03 45.6 +24 00     :    /  "},
      {"the custom point after Jupiter",
       cleared({{kFieldName1, "[Custom]"},
                {kFieldName2, "PLANET"},
                {kFieldObjectType, "SOLAR"},
                {kFieldConstellation, "LEO"},
                {kFieldMagnitude, "-2.3"},
                {kFieldUranometriaChart, "190"},
                {kFieldRaText, "12.5"},
                {kFieldDecText, "12.4"}}),
       "[Custom] 12.5    12.4       :    /  "},
      {"a comet",
       cleared({{kFieldName1, "C/2020 F3"},
                {kFieldObjectType, "COMET"},
                {kFieldMagnitude, "7.5"},
                {kFieldRaText, "12 30.0"},
                {kFieldDecText, "+12 24"}}),
       "C/2020F3 12 30.0 +12 24     COMET: 7.5m    /  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const QString summary = RecordSummary(c.Rec);
    EXPECT_EQ(summary, QString::fromLatin1(c.Summary));
    EXPECT_FALSE(summary.contains(QChar(u'\0')));
  }
}

// A star file of the renderer's layout, made of the given stars: header,
// zone index at position 71, then the zones' records brightest first.
struct Star {
  float ra;
  float dec;
  float mag;
  float colourIndex;
};

QByteArray StarFile(int recordLength, const std::vector<Star>& stars) {
  std::map<int, std::vector<Star>> zones;
  for (const Star& star : stars) {
    const int column = static_cast<int>(star.ra * 4);
    const int row = static_cast<int>((star.dec + 90.00001f) / 3.75f);
    zones[column * 48 + row].push_back(star);
  }
  const int indexPosition = 71;
  QByteArray bytes(70 + 4608 * 6, '\0');
  qToLittleEndian<qint32>(recordLength, bytes.data() + 36);
  qToLittleEndian<qint32>(indexPosition, bytes.data() + 66);
  for (auto& [zone, members] : zones) {
    std::sort(members.begin(), members.end(), [](const Star& a, const Star& b) { return a.mag < b.mag; });
    qToLittleEndian<qint32>(static_cast<qint32>(bytes.size() + 1), bytes.data() + indexPosition - 1 + 6 * zone);
    qToLittleEndian<qint16>(static_cast<qint16>(members.size()), bytes.data() + indexPosition - 1 + 6 * zone + 4);
    for (const Star& star : members) {
      QByteArray record(recordLength, '\0');
      const int column = zone / 48;
      const int row = zone % 48;
      qToLittleEndian<qint16>(static_cast<qint16>(std::lround((star.ra / 0.25f - column) * 32768)), record.data());
      qToLittleEndian<qint16>(static_cast<qint16>(std::lround(((star.dec + 90) / 3.75f - row) * 32768)),
                              record.data() + 2);
      record[4] = static_cast<char>(std::lround(star.mag * 10 + 20));
      if (recordLength == 7) record[5] = static_cast<char>(std::lround(star.colourIndex * 10 + 20));
      bytes += record;
    }
  }
  return bytes;
}

class NearestStarTest : public CatalogFixture {
 protected:
  void SetUp() override {
    CatalogFixture::SetUp();
    core::CurrentChartState.RootFolder = folder_ + QStringLiteral("root/");
    core::CurrentChartState.ConstelFolder = folder_ + QStringLiteral("constel/");
    core::CurrentChartState.StarLimitUsed = 9;
    QDir().mkpath(core::CurrentChartState.RootFolder);
    QDir().mkpath(core::CurrentChartState.ConstelFolder);
  }

  void WriteConstel(const QByteArray& bytes) {
    catalogtest::WriteFile(core::CurrentChartState.ConstelFolder + QStringLiteral("CONSTEL.DAT"), bytes);
  }

  struct Found {
    float ra = -1;
    float dec = -1;
    float mag = -1;
    QString colour = QStringLiteral("unchanged");
  };
  Found Nearest(float ra, float dec) {
    Found found;
    FindNearestStar(ra, dec, found.ra, found.dec, found.mag, found.colour);
    return found;
  }

  // Stars of the zone of (5.1 h, +22.6°) (column 20, row 30: 5.0-5.25 h,
  // 22.5-26.25°), and one just across its eastern border.
  const std::vector<Star> zoneStars_ = {
      {5.20f, 25.0f, 2.0f, -0.3f},  // brightest, far from the probe
      {5.11f, 22.7f, 4.5f, 1.2f},   // nearest of those within the limit
      {5.22f, 23.0f, 6.0f, 0.1f},
      {5.10f, 22.6f, 9.5f, 0.5f},   // nearest of all, fainter than the limit
      {4.99f, 22.6f, 1.0f, 0.0f},   // another zone
  };
};

TEST_F(NearestStarTest, NearestStarOfTheZoneWithinTheLimit) {
  WriteConstel(StarFile(7, zoneStars_));
  const Found found = Nearest(5.1f, 22.6f);
  EXPECT_NEAR(found.ra, 5.11f, 1e-4);
  EXPECT_NEAR(found.dec, 22.7f, 1e-3);
  EXPECT_NEAR(found.mag, 4.5f, 1e-5);
  EXPECT_EQ(found.colour, QStringLiteral("B-V=+1.2"));  // the colour of the star returned

  // Raising the limit lets the faint nearer star in.
  core::CurrentChartState.StarLimitUsed = 10;
  const Found faint = Nearest(5.1f, 22.6f);
  EXPECT_NEAR(faint.mag, 9.5f, 1e-5);
  EXPECT_EQ(faint.colour, QStringLiteral("B-V=+0.5"));

  // A limit below the brightest star of the zone finds nothing.
  core::CurrentChartState.StarLimitUsed = 1.5f;
  const Found none = Nearest(5.1f, 22.6f);
  EXPECT_EQ(none.ra, -1);
  EXPECT_EQ(none.mag, -1);
  EXPECT_EQ(none.colour, QString());
}

TEST_F(NearestStarTest, FiveByteRecordsHaveNoColour) {
  WriteConstel(StarFile(5, zoneStars_));
  const Found found = Nearest(5.1f, 22.6f);
  EXPECT_NEAR(found.mag, 4.5f, 1e-5);
  EXPECT_EQ(found.colour, QString());
}

TEST_F(NearestStarTest, DeclinationBeyondThePoleIsBroughtBack) {
  WriteConstel(StarFile(7, {{3.1f, 89.0f, 3.0f, -0.1f}}));
  float dec = 95;
  float ra = -1;
  float starDec = -1;
  float mag = -1;
  QString colour;
  FindNearestStar(3.05f, dec, ra, starDec, mag, colour);
  EXPECT_EQ(dec, 90);
  EXPECT_NEAR(starDec, 89.0f, 1e-3);
  EXPECT_EQ(colour, QStringLiteral("B-V=-0.1"));
  // 24 h is 0 h.
  WriteConstel(StarFile(7, {{0.1f, 10.0f, 3.0f, 0.0f}}));
  EXPECT_NEAR(Nearest(24.0f, 10.0f).ra, 0.1f, 1e-4);
}

TEST_F(NearestStarTest, RootStarFileComesFirstAndMissingFilesFindNothing) {
  WriteConstel(StarFile(7, zoneStars_));
  catalogtest::WriteFile(core::CurrentChartState.RootFolder + QStringLiteral("gsc.dat"),
                         StarFile(5, {{5.105f, 22.65f, 8.0f, 0.0f}}));
  EXPECT_NEAR(Nearest(5.1f, 22.6f).mag, 8.0f, 1e-5);

  QDir(core::CurrentChartState.RootFolder).removeRecursively();
  QDir(core::CurrentChartState.ConstelFolder).removeRecursively();
  const Found none = Nearest(5.1f, 22.6f);
  EXPECT_EQ(none.ra, -1);
  EXPECT_EQ(none.colour, QString());
  EXPECT_FALSE(QFileInfo::exists(core::CurrentChartState.ConstelFolder + QStringLiteral("CONSTEL.DAT")));
}

TEST_F(NearestStarTest, DamagedStarFilesFindNothingOrWhatTheyHold) {
  const QByteArray good = StarFile(7, zoneStars_);
  // The zone claims many more records than the file holds: the readable ones count.
  QByteArray overlong = good;
  const int zone = 20 * 48 + 30;
  qToLittleEndian<qint16>(30000, overlong.data() + 70 + 6 * zone + 4);
  WriteConstel(overlong);
  EXPECT_NEAR(Nearest(5.1f, 22.6f).mag, 4.5f, 1e-5);

  const std::vector<QByteArray> broken = {
      good.left(60),                                              // header cut short
      good.left(70 + 6 * zone + 2),                               // zone index cut short
      [&] { QByteArray b = good; b[36] = 9; return b; }(),       // unknown record length
      [&] { QByteArray b = good; qToLittleEndian<qint32>(-5, b.data() + 66); return b; }(),  // index before the file
  };
  // Absurd right ascensions read some zone and never fail.
  Nearest(1e30f, 22.6f);
  Nearest(-7.5f, 22.6f);

  for (const QByteArray& bytes : broken) {
    WriteConstel(bytes);
    const Found none = Nearest(5.1f, 22.6f);
    EXPECT_EQ(none.ra, -1);
    EXPECT_EQ(none.colour, QString());
  }
}

}  // namespace
