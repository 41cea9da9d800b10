// A root folder whose TARVO.RES holds the threshold-contrast section, made
// from the project's transcription of Blackwell's table
// (data/contrast-threshold.txt), and an independent reading of the same
// file's labelled copy of the table (its comment lines "log10 size ..." and
// "background N ..."), which tests compare the lookups with; and the
// catalogue records the visibility tests predict for.
#pragma once

#include "catalog/catalogue_files.h"
#include "core/resource_file.h"
#include "objects/sky_contrast.h"
#include "platform/cached_file.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <array>
#include <map>

namespace vistest {

inline QStringList ContrastFileLines() {
  QFile file(QStringLiteral(ORVANTIX_SOURCE_DIR "/data/contrast-threshold.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// The section's data lines (the lines that are not comments).
inline QStringList ContrastDataLines() {
  QStringList data;
  for (const QString& line : ContrastFileLines()) {
    if (!line.startsWith(QLatin1Char('#')) && !line.trimmed().isEmpty()) data << line;
  }
  return data;
}

// The labelled copy of the table: log10 sizes and, by background, the log10
// threshold contrasts.
struct LabelledTable {
  std::array<double, 7> LogSizes{};
  std::map<int, std::array<double, 7>> Rows;
};

inline LabelledTable ReadLabelledTable() {
  LabelledTable table;
  for (const QString& raw : ContrastFileLines()) {
    QString line = raw;
    if (!line.startsWith(QLatin1Char('#'))) continue;
    const QStringList words = line.mid(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::array<double, 7>* target = nullptr;
    int first = 0;
    if (words.size() == 9 && words[0] == QStringLiteral("log10") && words[1] == QStringLiteral("size")) {
      target = &table.LogSizes;
      first = 2;
    } else if (words.size() == 9 && words[0] == QStringLiteral("background")) {
      target = &table.Rows[words[1].toInt()];
      first = 2;
    }
    if (target == nullptr) continue;
    for (int k = 0; k < 7; ++k) (*target)[static_cast<std::size_t>(k)] = words[first + k].toDouble();
  }
  return table;
}

// Writes TARVO.RES into folder: another section, then the header line and the
// given section lines. The file's time is set an hour back, so that the file
// cache trusts what it read.
inline void WriteResource(const QString& folder, const QStringList& sectionLines,
                          const QString& header = QStringLiteral("datoscontraste:")) {
  const QString path = folder + QStringLiteral("/TARVO.RES");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QTextStream out(&file);
  out << "abreviaturas:\r\nNGC,N\r\n" << header << "\r\n";
  for (const QString& line : sectionLines) out << line << "\r\n";
  out.flush();
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

// A temporary root folder with the transcribed contrast table.
class ContrastRoot {
 public:
  ContrastRoot() {
    core::ClearResourceFileCache();
    platform::ClearFileCache();
    WriteResource(dir_.path(), ContrastDataLines());
  }
  QString Path() const { return dir_.path(); }
  std::shared_ptr<const objects::ContrastTable> Table() const { return objects::LoadContrastTable(dir_.path()); }

 private:
  QTemporaryDir dir_;
};

// Catalogue records of the visibility tests, as the catalogue gives them.
inline catalog::ObjectRecord Record(const char* name, const char* type, const char* magnitude, const char* size,
                                    const char* name2 = "") {
  catalog::ObjectRecord rec;
  catalog::RecordField(1, rec, QString::fromUtf8(name));
  if (*name2 != '\0') catalog::RecordField(2, rec, QString::fromUtf8(name2));
  catalog::RecordField(3, rec, QString::fromUtf8(type));
  catalog::RecordField(7, rec, QString::fromUtf8(magnitude));
  if (*size != '\0') catalog::RecordField(11, rec, QString::fromUtf8(size));
  return rec;
}

// A catalogue object with its place.
inline catalog::ObjectRecord Placed(catalog::ObjectRecord rec, const char* constellation, const char* ra,
                                    const char* dec) {
  catalog::RecordField(4, rec, QString::fromUtf8(constellation));
  catalog::RecordField(5, rec, QString::fromUtf8(ra));
  catalog::RecordField(6, rec, QString::fromUtf8(dec));
  return rec;
}

inline catalog::ObjectRecord M57() {
  return Placed(Record("M 57", "PLNNB", "8.8", "1.4'X1.0'", "NGC 6720"), "LYR", "18 53.6", "+33 02");
}

inline catalog::ObjectRecord M31() {
  return Placed(Record("M 31", "GALXY", "3.4", "178'X63'", "NGC 224"), "AND", "00 42.7", "+41 16");
}

}  // namespace vistest
