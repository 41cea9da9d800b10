// Small object databases and galaxy files for the deep-sky tests: catalogue
// records from a few field texts, volumes (DAT and an index built by the
// program's own builder) and HLEDA.DAT files of given galaxies.
#pragma once

#include "catalog/catalogue_files.h"
#include "catalog/database_builder.h"
#include "chart/leda_layer.h"
#include "chart/star_file.h"
#include "chart_fixture.h"
#include "sky_data_builders.h"

#include <QString>
#include <cmath>
#include <map>
#include <vector>

namespace charttest {

// A record with the usual fields of a deep-sky object.
struct DsoFields {
  const char* Name1 = "";
  const char* Name2 = "";
  const char* Type = "OPNCL";
  float Ra = 0;   // hours
  float Dec = 0;  // degrees
  const char* Magnitude = "5.0";
  const char* Size = "";
  const char* Constellation = "AND";
  const char* StarsOrPa = "";
};

// "HH MM.M" and "sDD MM" texts of a place.
inline QString RaText(float ra) {
  int hours = static_cast<int>(ra);
  double minutes = std::round((ra - hours) * 600) / 10;
  if (minutes >= 60) {
    minutes -= 60;
    hours = (hours + 1) % 24;
  }
  return QStringLiteral("%1 %2").arg(hours, 2, 10, QChar(u'0')).arg(minutes, 4, 'f', 1, QChar(u'0'));
}
inline QString DecText(float dec) {
  const double a = std::fabs(dec);
  int degrees = static_cast<int>(a);
  int minutes = static_cast<int>(std::lround((a - degrees) * 60));
  if (minutes == 60) {
    minutes = 0;
    ++degrees;
  }
  return QStringLiteral("%1%2 %3")
      .arg(QChar(dec < 0 ? u'-' : u'+'))
      .arg(degrees, 2, 10, QChar(u'0'))
      .arg(minutes, 2, 10, QChar(u'0'));
}

inline catalog::ObjectRecord Dso(const DsoFields& fields) {
  using namespace catalog;
  ObjectRecord rec;
  RecordField(kFieldName1, rec, QString::fromLatin1(fields.Name1));
  RecordField(kFieldName2, rec, QString::fromLatin1(fields.Name2));
  RecordField(kFieldObjectType, rec, QString::fromLatin1(fields.Type));
  RecordField(kFieldConstellation, rec, QString::fromLatin1(fields.Constellation));
  RecordField(kFieldRaText, rec, RaText(fields.Ra));
  RecordField(kFieldDecText, rec, DecText(fields.Dec));
  RecordField(kFieldMagnitude, rec, QString::fromLatin1(fields.Magnitude));
  RecordField(kFieldSizeText, rec, QString::fromLatin1(fields.Size));
  RecordField(kFieldStarsOrPa, rec, QString::fromLatin1(fields.StarsOrPa));
  return rec;
}

// SAC<volume>.DAT and SAC<volume>.IND in folder.
inline void WriteDsoVolume(const QString& folder, int volume, const std::vector<catalog::ObjectRecord>& records) {
  QByteArray dat;
  for (const catalog::ObjectRecord& rec : records) {
    dat += catalog::EncodeObjectRecord(rec);
  }
  WriteFile(folder + catalog::VolumeFileName(volume, QStringLiteral("DAT")), dat);
  WriteFile(folder + catalog::VolumeFileName(volume, QStringLiteral("IND")),
            catalog::BuildIndexFile(dat, static_cast<int>(records.size())));
}

struct TestGalaxy {
  int32_t Number = 0;
  float Ra = 0;
  float Dec = 0;
  float Major = 1;
  float Minor = 0.5f;
  float PositionAngle = 30;
};

// HLEDA.DAT: the zone index, then each zone's records in the order given.
// positions receives each galaxy's 1-based record position, by number.
inline QByteArray BuildLedaFile(const std::vector<TestGalaxy>& galaxies, std::map<int32_t, qint64>* positions = nullptr) {
  std::map<int, std::vector<TestGalaxy>> zones;
  for (const TestGalaxy& g : galaxies) {
    zones[ZoneOf(g.Ra, g.Dec)].push_back(g);
  }
  LeBytes out;
  qint32 next = chart::kZoneCount * chart::kLedaZoneEntrySize;
  for (int k = 0; k < chart::kZoneCount; ++k) {
    const auto found = zones.find(k);
    const int count = found == zones.end() ? 0 : static_cast<int>(found->second.size());
    out.I32(count > 0 ? next : 0).I16(static_cast<qint16>(count));
    next += count * chart::kLedaRecordSize;
  }
  for (const auto& [k, list] : zones) {
    for (const TestGalaxy& g : list) {
      if (positions) (*positions)[g.Number] = out.Size() + 1;
      out.I32(g.Number).F32(g.Ra).F32(g.Dec);
      out.Data().append("SBc  ", 5);
      out.F32(g.Major).F32(g.Minor).F32(g.PositionAngle);
    }
  }
  return out.Data();
}

}  // namespace charttest
