// Helpers of the catalogue tests: records made from field texts, small files
// in a temporary folder, random fixture records and the resource tables of the
// fixture root (the constellation boundaries and the two atlas band tables).
#pragma once

#include "astro/sky_coordinates.h"
#include "catalog/atlas_charts.h"
#include "catalog/catalogue_files.h"
#include "catalog/database_builder.h"
#include "core/app_hooks.h"
#include "core/resource_file.h"
#include "core/toolbox_controls.h"
#include "platform/codepage.h"
#include "core/chart_state.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#ifndef ORVANTIX_QSTRING_PRINTTO
#define ORVANTIX_QSTRING_PRINTTO
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
#endif

namespace catalogtest {

// The fixture root: a TARVO.RES with the sections "limcons:", "uran:" and
// "s2000:" as the data pipeline writes them.
inline QString FixtureRoot() { return QStringLiteral(ORVANTIX_FIXTURES_DIR "/catalog/root/"); }

// A record whose listed fields hold the given texts (padded or cut).
inline catalog::ObjectRecord Record(std::initializer_list<std::pair<int, const char*>> fields) {
  catalog::ObjectRecord rec;
  for (const auto& [field, text] : fields) catalog::RecordField(field, rec, QString::fromUtf8(text));
  return rec;
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// One "constelac:" line in the data folder's columns: the label's Dec in 49-55
// and a degree sign, its RA from 57 ending in "h", the go-to field in 66-69,
// the name from 72.
inline QByteArray ConstellationLine(const char* abbreviation, const char* dec, const char* ra, const char* field,
                                    const char* name) {
  const QString line = QString::fromLatin1(abbreviation).leftJustified(48) +
                       QString::fromLatin1(dec).rightJustified(7) + QStringLiteral("\u00BA") +
                       QString::fromLatin1(ra).rightJustified(7) + QStringLiteral("h ") +
                       QString::fromLatin1(field).rightJustified(4) + QStringLiteral("  ") + QString::fromLatin1(name);
  return platform::EncodeCp1252(line) + "\r\n";
}

// Adds a "constelac:" section of the given lines to the end of the resource
// file at `path`, and forgets the resource file read before.
inline void AppendConstellationSection(const QString& path, const std::vector<QByteArray>& lines) {
  QByteArray text = ReadFile(path);
  if (!text.isEmpty() && !text.endsWith('\n')) text += "\r\n";
  text += "constelac:\r\n";
  for (const QByteArray& line : lines) text += line;
  WriteFile(path, text);
  core::ClearResourceFileCache();
}

// The DAT bytes of a list of records.
inline QByteArray DatBytes(const std::vector<catalog::ObjectRecord>& records) {
  QByteArray bytes;
  for (const catalog::ObjectRecord& rec : records) bytes += catalog::EncodeObjectRecord(rec);
  return bytes;
}

// Writes SAC<volume>.DAT and its index into folder.
inline void WriteVolume(const QString& folder, int volume, const std::vector<catalog::ObjectRecord>& records) {
  const QByteArray dat = DatBytes(records);
  WriteFile(folder + catalog::VolumeFileName(volume, QStringLiteral("DAT")), dat);
  WriteFile(folder + catalog::VolumeFileName(volume, QStringLiteral("IND")),
            catalog::BuildIndexFile(dat, static_cast<int>(records.size())));
}

// Checks an index file against its records: 26·n + 1 bytes (none for n = 0),
// and every column a permutation of 1..n whose keys never decrease.
inline void ExpectIndexSorted(const QByteArray& dat, const QByteArray& ind, int n) {
  using namespace catalog;
  if (n == 0) {
    EXPECT_TRUE(ind.isEmpty());
    return;
  }
  ASSERT_EQ(ind.size(), IndexFileSize(n));
  std::vector<ObjectRecord> records;
  for (int i = 0; i < n; ++i) records.push_back(DecodeObjectRecord(dat.mid(i * kObjectRecordSize, kObjectRecordSize)));
  for (int column = 0; column < kIndexColumns; ++column) {
    const int field = IndexedField(column);
    std::vector<bool> seen(n + 1, false);
    std::int32_t previous = std::numeric_limits<std::int32_t>::min();
    for (int k = 1; k <= n; ++k) {
      const qint64 at = IndexEntryPosition(n, column, k) - 1;
      const int recNo = static_cast<unsigned char>(ind[at]) | static_cast<unsigned char>(ind[at + 1]) << 8;
      ASSERT_TRUE(recNo >= 1 && recNo <= n && !seen[recNo]) << "column " << column << " entry " << k;
      seen[recNo] = true;
      const std::int32_t key = RecordKey(records[recNo - 1], field, FieldWidth(field));
      ASSERT_LE(previous, key) << "column " << column << " entry " << k;
      previous = key;
    }
  }
}

// Random records that exercise every key rule: catalogue designations, star
// names ending in a constellation, GCVS and NSV names, the special types VAR,
// DBL, LYN and UGC, both position forms, sizes in minutes and seconds, class
// words, and many repeated values (equal keys).
class RandomRecords {
 public:
  explicit RandomRecords(unsigned seed) : rng_(seed) {}

  catalog::ObjectRecord Next() {
    using namespace catalog;
    ObjectRecord rec;
    static const char* const kTypes[] = {"GALXY", "OPNCL", "GLOCL", "PLNNB", "BRTNB", "VAR*", "DBL*",
                                         "LYN", "UGC", "ASTER", " CL+", "NONEX", "GALCL", "SNREM"};
    const QString type = QString::fromLatin1(Pick(kTypes));
    RecordField(kFieldObjectType, rec, type);
    RecordField(kFieldName1, rec, Name());
    RecordField(kFieldName2, rec, Chance(0.3) ? QString() : Name2());
    RecordField(kFieldConstellation, rec,
                type.startsWith(QStringLiteral("LYN")) || type.startsWith(QStringLiteral("UGC"))
                    ? QString::number(Int(0, 999))
                    : QString::fromLatin1(Pick(kConstellations)));
    if (Chance(0.8)) {
      RecordField(kFieldRaText, rec, QStringLiteral("%1 %2").arg(Int(0, 23), 2, 10, QChar(u'0')).arg(
                                          Int(0, 599) / 10.0, 4, 'f', 1, QChar(u'0')));
      const int degrees = Int(-89, 89);
      RecordField(kFieldDecText, rec, QStringLiteral("%1%2 %3")
                                          .arg(degrees < 0 || Chance(0.05) ? u'-' : u'+')
                                          .arg(std::abs(degrees), 2, 10, QChar(u'0'))
                                          .arg(Int(0, 59), 2, 10, QChar(u'0')));
    } else {
      RecordField(kFieldRaText, rec, QString::number(Int(0, 239999)).rightJustified(7, u'0'));
      RecordField(kFieldDecText, rec, (Chance(0.5) ? QStringLiteral("-") : QStringLiteral("+")) +
                                          QString::number(Int(0, 89999)).rightJustified(5, u'0'));
    }
    RecordField(kFieldMagnitude, rec, Chance(0.1) ? QStringLiteral("99.9") : QString::number(Int(-10, 180) / 10.0));
    RecordField(kFieldUranometriaChart, rec, QString::number(Int(1, 473)));
    RecordField(kFieldSkyAtlasChart, rec, QString::number(Int(1, 26)));
    static const char* const kSizes[] = {"12'x5'", "30\"", "<1'", ">2.5'", "1.5'X1'", "40''x20''", "8",
                                         "0.3'", "", "3.2"};
    RecordField(kFieldSizeText, rec, QString::fromLatin1(Pick(kSizes)));
    static const char* const kClasses[] = {"Sb", "SB(s)c", "E0", "II 2 m", "IV  1", "12 ", "3.5 EA", "", "Irr",
                                           "sc"};
    RecordField(kFieldClassText, rec, QString::fromLatin1(Pick(kClasses)));
    static const char* const kStars[] = {"45", "EA ", "M", "120", "  7", "", "SR", "12"};
    RecordField(kFieldStarsOrPa, rec, QString::fromLatin1(Pick(kStars)));
    RecordField(kFieldBrightestStar, rec, Chance(0.5) ? QString() : QString::number(Int(20, 160) / 10.0));
    RecordField(kFieldDescription, rec, QStringLiteral("random object"));
    return rec;
  }

  std::vector<catalog::ObjectRecord> Many(int count) {
    std::vector<catalog::ObjectRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) records.push_back(Next());
    return records;
  }

  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <std::size_t N>
  const char* Pick(const char* const (&items)[N]) {
    return items[Int(0, static_cast<int>(N) - 1)];
  }

 private:
  static constexpr const char* kConstellations[] = {"AND", "ORI", "SGR", "UMA", "CYG", "And", "CEN", "VUL"};

  QString Name() {
    static const char* const kPrefixes[] = {"NGC", "IC", "M", "UGC", "PGC", "ABELL", "SH2-", "COLLINDER"};
    static const char* const kGreek[] = {"ALP", "BET", "GAM", "", "R", "V", "EPS"};
    switch (Int(0, 3)) {
      case 0:
      case 1:
        return QStringLiteral("%1 %2").arg(QString::fromLatin1(Pick(kPrefixes))).arg(Int(1, Chance(0.5) ? 120 : 7840));
      case 2:
        return QStringLiteral("%1%2 %3")
            .arg(QString::fromLatin1(Pick(kGreek)))
            .arg(Chance(0.5) ? QString::number(Int(1, 2000)) : QString())
            .arg(QString::fromLatin1(Pick(kConstellations)).toUpper());
      default:
        return QStringLiteral("NGC %1=M %2").arg(Int(1, 7840)).arg(Int(1, 110));
    }
  }

  QString Name2() {
    switch (Int(0, 2)) {
      case 0:
        return QStringLiteral("GCVS %1 %2").arg(Chance(0.5) ? QStringLiteral("R") : QStringLiteral("V%1").arg(Int(1, 999)))
            .arg(QString::fromLatin1(Pick(kConstellations)).toUpper());
      case 1:
        return QStringLiteral("GCVS NSV %1").arg(Int(1, 26000));
      default:
        return QStringLiteral("M %1").arg(Int(1, 110));
    }
  }

  std::mt19937 rng_;
};

// Each test starts from the built-in program state, with the resource tables
// of the fixture root loaded and every prompt scripted.
class CatalogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    core::StartupRootChoice = core::RootFolderChoice{};
    core::StartupRootChoice.overrideFolder = FixtureRoot();
    savedCurrent_ = QDir::currentPath();
    ASSERT_TRUE(core::SetDefaults());
    core::ResetHooks();
    core::ToolboxControls().Clear();
    core::ClearResourceFileCache();
    ASSERT_TRUE(catalog::LoadAtlasBandTables(FixtureRoot(), catalog::AtlasBandTables));
    ASSERT_TRUE(astro::LoadConstellationLimits(FixtureRoot(), astro::ConstellationLimits));
    folder_ = temp_.path() + u'/';
  }
  void TearDown() override {
    QDir::setCurrent(savedCurrent_);
    core::StartupRootChoice = core::RootFolderChoice{};
    catalog::BuilderConstellation = savedLookup_;
  }

  testsupport::ScopedScriptedPrompts prompts_;
  QTemporaryDir temp_;
  QString folder_;
  QString savedCurrent_;
  catalog::ConstellationLookup savedLookup_ = catalog::BuilderConstellation;
};

}  // namespace catalogtest
