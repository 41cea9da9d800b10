// Program state and small catalogue files of the visual binary tests.
#pragma once

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "core/toolbox_controls.h"
#include "platform/codepage.h"
#include "solarsys/visual_binaries.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <array>

namespace visbintest {

// No binary, no hooks, no toolbox values; the map time 2008-01-01 12:00 UT.
inline void ResetBinaryState() {
  solarsys::ResetVisualBinaries();
  core::ResetHooks();
  core::ToolboxControls().Clear();
  core::CurrentChartState = core::ChartState{};
  core::TargetRA = 0;
  core::TargetDec = 0;
  core::TimeZoneOffset = 0;
  core::MapTimeText = QStringLiteral("2008-01-01 12:00:00");
}

// A binary's orbit record (period in years, periastron epoch, eccentricity,
// semi-major axis in arc seconds, inclination, node and argument of
// periastron in degrees) at the packed place of gamma Virginis, 12h41m40s
// -1 26' 58".
inline astro::OrbitalElements BinaryOrbit(double period, double periastron, double e, double a, double i, double node,
                                          double argument) {
  astro::OrbitalElements b;
  b.MagH = period;
  b.PerihelionTimeOrMeanAnomaly = periastron;
  b.Eccentricity = e;
  b.PerihelionOrAxis = a;
  b.Inclination = i;
  b.AscendingNode = node;
  b.ArgPerihelion = argument;
  b.HelioX = 12.4140;
  b.HelioY = -1.2658;
  return b;
}

// gamma Virginis with the elements of the catalogue's line.
inline astro::OrbitalElements GammaVirginis() {
  return BinaryOrbit(169.104, 2005.511, 0.8815, 3.639, 149.46, 35.34, 255.02);
}

// A marker line with every letter; its runs, one blank apart, have these
// widths.
inline constexpr std::array<int, solarsys::kBinaryFieldCount> kRunWidths = {8, 8, 3, 10, 10, 5, 5, 9, 1,
                                                                          8, 1, 7, 7, 10, 1, 7, 7};
inline QString MarkerLine() {
  QStringList runs;
  for (int k = 0; k < solarsys::kBinaryFieldCount; ++k) {
    runs.append(QString(kRunWidths[static_cast<std::size_t>(k)], solarsys::kBinaryFieldLetters[k]));
  }
  return runs.join(u' ');
}
inline const QString kMarker = MarkerLine();

// The field texts of a data line, in marker order.
struct FieldTexts {
  const char* Ra = "10.3000";
  const char* Dec = "20.1500";
  const char* Constellation = "Ori";
  const char* FirstName = "STF1";
  const char* SecondName = "x";
  const char* Primary = "5";
  const char* Secondary = "6";
  const char* Period = "";
  const char* PeriodUnit = "";
  const char* Axis = "";
  const char* AxisUnit = "";
  const char* Inclination = "0";
  const char* Node = "0";
  const char* Epoch = "";
  const char* EpochUnit = "";
  const char* Eccentricity = "0";
  const char* Argument = "0";
};

// A data line in the columns of kMarker.
inline QString DataLine(const FieldTexts& f) {
  const std::array<const char*, solarsys::kBinaryFieldCount> texts = {
      f.Ra,     f.Dec,        f.Constellation, f.FirstName, f.SecondName,  f.Primary,
      f.Secondary, f.Period,  f.PeriodUnit,    f.Axis,      f.AxisUnit,    f.Inclination,
      f.Node,   f.Epoch,      f.EpochUnit,     f.Eccentricity, f.Argument};
  QStringList fields;
  for (int k = 0; k < solarsys::kBinaryFieldCount; ++k) {
    fields.append(QString::fromLatin1(texts[static_cast<std::size_t>(k)])
                      .leftJustified(kRunWidths[static_cast<std::size_t>(k)], u' ', true));
  }
  return fields.join(u' ');
}

// The data line with the 85 blanks the reader puts in front of it.
inline QString Padded(const QString& line) { return QString(solarsys::kBinaryLineOffset, u' ') + line; }

// A catalogue file of these data lines under kMarker, Windows-1252, CR LF.
inline QByteArray CatalogueFile(const QStringList& data, const QString& marker = kMarker) {
  QByteArray bytes = "Visual binaries of the tests\r\n[DATA]\r\n" + platform::EncodeCp1252(marker) + "\r\n";
  for (const QString& line : data) bytes += platform::EncodeCp1252(line) + "\r\n";
  return bytes;
}

// The rows of tests/fixtures/solarsys/orb6_ephemerides.txt, split at blanks.
inline QList<QStringList> EphemerisFixtureRows() {
  QList<QStringList> rows;
  QFile file(QStringLiteral(ORVANTIX_FIXTURES_DIR "/solarsys/orb6_ephemerides.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    rows.append(line.split(QRegularExpression(QStringLiteral("\\s+"))));
  }
  return rows;
}

}  // namespace visbintest
