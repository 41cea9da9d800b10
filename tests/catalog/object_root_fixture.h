// A temporary root folder for the lookup, active-object and search tests:
// database folders built from source lines by the program's own database
// builder, and a small galaxy file (HLEDA.DAT and HLEDA.IND) written byte by
// byte.
#pragma once

#include "catalog/active_object.h"
#include "catalog/name_lookup.h"
#include "catalog_fixture.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace catalogtest {

// One source line of the builder: the 16 items in record order (items 4, 8
// and 9, which the builder computes itself, left empty).
struct SourceObject {
  const char* Name1 = "";
  const char* Name2 = "";
  const char* Type = "";
  const char* Ra = "";
  const char* Dec = "";
  const char* Magnitude = "";
  const char* Description = "";
  const char* Size = "";
  const char* Class = "";
  const char* StarsOrPa = "";
  const char* Brightest = "";
  const char* Notes = "";
  const char* Extra = "";
};

inline QByteArray SourceText(const SourceObject& o) {
  const QList<QByteArray> items = {o.Name1, o.Name2, o.Type, "", o.Ra, o.Dec, o.Magnitude, "", "",
                                   QByteArray("\"") + o.Description + '"', o.Size, o.Class, o.StarsOrPa,
                                   o.Brightest, o.Notes, o.Extra};
  return items.join(',') + "\r\n";
}

// A galaxy of the galaxy file.
struct Galaxy {
  std::int32_t Number = 0;
  float Ra = 0;
  float Dec = 0;
  QByteArray Type;  // up to 5 bytes, padded with zero bytes
  float Major = 0;
  float Minor = 0;
  float Pa = 0;
};

inline constexpr int kGalaxyZones = 96 * 48;
inline constexpr int kGalaxyZoneEntry = 6;
inline constexpr int kGalaxyRecord = 29;

template <typename T>
void AppendLittleEndian(QByteArray& bytes, T value) {
  char raw[sizeof(T)];
  qToLittleEndian(value, raw);
  bytes.append(raw, sizeof(T));
}

class ObjectRootFixture : public CatalogFixture {
 protected:
  void SetUp() override {
    CatalogFixture::SetUp();
    root_ = folder_ + QStringLiteral("root/");
    ASSERT_TRUE(QDir().mkpath(root_));
    core::CurrentChartState.RootFolder = root_;
    catalog::ResetActiveObject();
  }
  void TearDown() override {
    catalog::ResetActiveObject();
    CatalogFixture::TearDown();
  }

  // Builds the database in folder `database` of the root from the objects; a
  // null entry (an object with no Name1 and no Type) is a blank line, which
  // starts the next volume.
  void BuildDatabase(const QString& database, const std::vector<SourceObject>& objects) {
    const QString folder = root_ + database + u'/';
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray source;
    bool split = false;
    for (const SourceObject& o : objects) {
      if (*o.Name1 == '\0' && *o.Type == '\0') {
        source += "\r\n";
        split = true;
      } else {
        source += SourceText(o);
      }
    }
    const QString path = folder + QStringLiteral("objects.txt");
    WriteFile(path, source);
    if (split) {
      prompts_.ExpectMessage(QStringLiteral("Do you want to enable splitting with blank lines?"),
                             QStringLiteral("Detected blank line"), platform::Buttons::YesNo, platform::Answer::Yes);
    }
    catalog::DatabaseBuildSettings settings;
    ASSERT_TRUE(catalog::BuildDatabaseFromTxt(path, settings));
    prompts_.VerifyDone();
  }

  // The records of volume `volume` of a database folder, as the file holds them.
  std::vector<catalog::ObjectRecord> VolumeRecords(const QString& database, int volume) const {
    const QByteArray bytes =
        ReadFile(root_ + database + u'/' + catalog::VolumeFileName(volume, QStringLiteral("DAT")));
    std::vector<catalog::ObjectRecord> records;
    for (qsizetype at = 0; at + catalog::kObjectRecordSize <= bytes.size(); at += catalog::kObjectRecordSize) {
      records.push_back(catalog::DecodeObjectRecord(QByteArrayView(bytes).sliced(at, catalog::kObjectRecordSize)));
    }
    return records;
  }

  // Writes GALXY/HLEDA.DAT (an empty zone index, then the records in the
  // given order) and GALXY/HLEDA.IND (sorted by number); returns each
  // galaxy's record position.
  std::vector<std::int32_t> WriteGalaxyFile(const std::vector<Galaxy>& galaxies) {
    QByteArray dat(kGalaxyZones * kGalaxyZoneEntry, '\0');
    std::vector<std::pair<std::int32_t, std::int32_t>> entries;  // number, position
    std::vector<std::int32_t> positions;
    for (const Galaxy& g : galaxies) {
      const auto position = static_cast<std::int32_t>(dat.size() + 1);
      positions.push_back(position);
      entries.emplace_back(g.Number, position);
      AppendLittleEndian(dat, g.Number);
      AppendLittleEndian(dat, g.Ra);
      AppendLittleEndian(dat, g.Dec);
      dat += g.Type.leftJustified(5, '\0', true);
      AppendLittleEndian(dat, g.Major);
      AppendLittleEndian(dat, g.Minor);
      AppendLittleEndian(dat, g.Pa);
    }
    std::sort(entries.begin(), entries.end());
    QByteArray ind;
    for (const auto& [number, position] : entries) {
      AppendLittleEndian(ind, position);
      AppendLittleEndian(ind, number);
    }
    WriteFile(root_ + QStringLiteral("GALXY/HLEDA.DAT"), dat);
    WriteFile(root_ + QStringLiteral("GALXY/HLEDA.IND"), ind);
    return positions;
  }

  QString root_;
};

}  // namespace catalogtest
