// Root folders for the series-file tests: a temporary root whose EPHEM files
// a test writes itself, and the data folder the data pipeline builds.
//
// The pipeline's folder is <build>/pipeline-data/root (the CTest test
// pipeline.data builds it). Tests whose suite name holds "PipelineData" run
// after that test in CTest; run by hand without it they are skipped with a
// message saying how to build the data.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "astro/series_file.h"
#include "astro/vsop87.h"
#include "core/chart_state.h"
#include "core/map_time.h"
#include "core/observer_site.h"

namespace seriestest {

// A number for a test's recorded properties, three significant digits.
inline std::string Figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

// Little-endian bytes of a file under construction.
class Bytes {
 public:
  Bytes& Int32(qint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes_.append(raw, 4);
    return *this;
  }
  Bytes& Double(double value) {
    char raw[8];
    qToLittleEndian(value, raw);
    bytes_.append(raw, 8);
    return *this;
  }
  Bytes& Doubles(std::initializer_list<double> values) {
    for (double value : values) {
      Double(value);
    }
    return *this;
  }
  Bytes& Zeros(qsizetype count) {
    bytes_.append(QByteArray(count, '\0'));
    return *this;
  }
  const QByteArray& Data() const { return bytes_; }
  QByteArray& Data() { return bytes_; }

 private:
  QByteArray bytes_;
};

// The terms of some series of a VSOP87 file, by directory entry.
using Vsop87SeriesMap = std::map<int, std::vector<astro::Vsop87Series::Term>>;

// A series file holding the given series (every other one empty), laid out
// as the program's file is: the directory, then the series in entry order.
inline QByteArray Vsop87File(const Vsop87SeriesMap& series) {
  Bytes directory;
  Bytes records;
  for (int e = 0; e < astro::Vsop87Series::kSeriesCount; ++e) {
    directory.Int32(static_cast<qint32>(astro::Vsop87Series::kDirectoryBytes + 1 + records.Data().size()));
    const auto found = series.find(e);
    if (found != series.end()) {
      for (const auto& term : found->second) {
        records.Doubles({term.A, term.B, term.C});
      }
    }
  }
  return directory.Data() + records.Data();
}

// Heliocentric longitude, latitude and radius vector as outputs, with a
// value no evaluation gives, to see what was written.
struct SphericalPlace {
  double L = -1;
  double B = -1;
  double R = -1;
};

// Points the chart state's root folder at a folder of the test's own and
// puts it back afterwards; the kept series files are forgotten both times.
class RootFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = core::CurrentChartState.RootFolder;
    astro::ClearSeriesFileCache();
  }
  void TearDown() override {
    core::CurrentChartState.RootFolder = savedRoot_;
    astro::ClearSeriesFileCache();
  }
  void UseRoot(const QString& root) { core::CurrentChartState.RootFolder = root; }

 private:
  QString savedRoot_;
};

// A temporary root folder with an EPHEM folder.
class TempRootTest : public RootFolderTest {
 protected:
  void SetUp() override {
    RootFolderTest::SetUp();
    ASSERT_TRUE(temp_.isValid());
    root_ = temp_.path() + QStringLiteral("/root/");
    ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("EPHEM")));
    UseRoot(root_);
  }

  QString EphemPath(const QString& name) const { return root_ + QStringLiteral("EPHEM/") + name; }

  void WriteEphemFile(const QString& name, const QByteArray& bytes) {
    QFile file(EphemPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // A fresh root folder for a second version of a file.
  void UseFreshRoot() {
    root_ = temp_.path() + QStringLiteral("/root%1/").arg(++roots_);
    ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("EPHEM")));
    UseRoot(root_);
  }

  // A fresh root folder whose EPHEM folder holds this one file.
  void UseFreshFile(const QString& name, const QByteArray& bytes) {
    UseFreshRoot();
    WriteEphemFile(name, bytes);
  }

  QTemporaryDir temp_;
  QString root_;
  int roots_ = 0;
};

// The root folder built by the data pipeline next to the test executables.
inline QString PipelineDataRoot() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/pipeline-data/root/");
}

// The first of the pipeline's ephemeris files that is missing, as a reason to
// skip a test; empty when all are there.
inline std::string MissingPipelineEphemeris() {
  const QString root = PipelineDataRoot();
  for (const char* name : {"VSOP87.BIN", "MOON.BIN", "PLUTO.BIN"}) {
    if (!QFileInfo::exists(root + QStringLiteral("EPHEM/") + QLatin1String(name))) {
      return "no " + std::string(name) + " in " + root.toStdString() +
             ": build the data first (ctest -R pipeline.data, or tools/datagen/test_pipeline.sh <build>)";
    }
  }
  return {};
}

// The pipeline's root folder at the site and map time of the reference
// tables: 40.4 N, 3.7 W, clocks one hour ahead of UT, 2000 January 1 13:00
// (12:00 UT, JD 2451545.0).
inline void UsePipelineDataAtReferenceSite() {
  core::CurrentChartState.RootFolder = PipelineDataRoot();
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("40.4");
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QStringLiteral("3.7");
  core::SiteBoxes.GmtOffset = QStringLiteral("+1");
  core::MapTimeText = QStringLiteral("2000-01-01 13:00:00");
}

// Uses the pipeline's root folder; skips the test when it has not been built.
class PipelineDataTest : public RootFolderTest {
 protected:
  void SetUp() override {
    RootFolderTest::SetUp();
    if (const std::string missing = MissingPipelineEphemeris(); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
    UseRoot(PipelineDataRoot());
  }
};

}  // namespace seriestest
