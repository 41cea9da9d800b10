// Writes the seed inputs of the fuzz targets: small valid files made by the
// program's own writers, and small files cut from a data folder built by
// tools/datagen (the files are read with the program's readers and written
// again in their layouts, reduced to a few records).
//
// Usage: make_fuzz_seeds <seed folder> <data root>
#include "fuzz_support.h"

#include "atlas/atlas_files.h"
#include "catalog/catalogue_files.h"
#include "catalog/database_builder.h"
#include "catalog/name_lookup.h"
#include "core/chart_state.h"
#include "core/settings_file.h"
#include "help/help_file.h"
#include "help/help_source.h"
#include "platform/binary_file.h"
#include "platform/rtf.h"
#include "skyview/horizon_profile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

QString g_seeds;
QString g_data;

void WriteSeed(const char* target, const char* name, const QByteArray& bytes) {
  const QString folder = g_seeds + u'/' + QString::fromLatin1(target);
  QDir().mkpath(folder);
  QFile file(folder + u'/' + QString::fromLatin1(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    fuzzsupport::Fail("could not write a seed");
  }
  std::printf("%s/%s: %lld bytes\n", target, name, static_cast<long long>(bytes.size()));
}

QByteArray ReadData(const QString& name) {
  QFile file(g_data + name);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "missing in the data folder: %s\n", qPrintable(name));
    std::exit(1);
  }
  return file.readAll();
}

template <class T>
T At(const QByteArray& bytes, qsizetype offset) {
  return qFromLittleEndian<T>(bytes.constData() + offset);
}
template <class T>
void Append(QByteArray& bytes, T value) {
  char raw[sizeof(T)];
  qToLittleEndian(value, raw);
  bytes.append(raw, sizeof(T));
}

void SettingsSeeds() {
  fuzzsupport::ResetState();
  if (!core::WriteIniFile(2)) fuzzsupport::Fail("settings not written");
  QFile file(fuzzsupport::Root() + QString::fromLatin1(core::kSettingsFileName));
  if (!file.open(QIODevice::ReadOnly)) fuzzsupport::Fail("settings not read");
  const QByteArray bytes = file.readAll();
  WriteSeed("settings_file", "built_in.ini", bytes);
  WriteSeed("settings_file", "shortest.ini", bytes.left(core::kSettingsFileMinimumSize));

  const QString path = fuzzsupport::Root() + QString::fromLatin1(core::kAccessoriesFileName);
  const QStringList lines = {QStringLiteral("Plossl 32 mm"), QString(), QStringLiteral("Barlow 2x"),
                             QStringLiteral("Focal reducer 0.63x")};
  if (!core::WriteAccessoriesFile(path, lines)) fuzzsupport::Fail("accessories not written");
  QFile accessories(path);
  if (!accessories.open(QIODevice::ReadOnly)) fuzzsupport::Fail("accessories not read");
  WriteSeed("accessories_file", "list.ini", accessories.readAll());
}

// A star file with the header of the data folder's CONSTEL.DAT, its first
// figure segments and bright stars, and the records of the zones of two
// small sky areas (the rest of the zone index empty).
void StarFileSeed() {
  const QByteArray source = ReadData(QStringLiteral("CONSTEL.DAT"));
  const qint32 recordLength = At<qint32>(source, 36);
  const qint32 figurePosition = At<qint32>(source, 50);
  const qint32 brightPosition = At<qint32>(source, 58);
  const qint32 indexPosition = At<qint32>(source, 66);
  constexpr int kFigures = 24;
  constexpr int kBright = 60;
  constexpr int kZoneRecords = 12;
  constexpr int kHeader = 70;
  constexpr int kZones = 96 * 48;

  QByteArray out = source.left(kHeader);
  const qint32 newFigures = kHeader + 1;
  const qint32 newBright = newFigures + 16 * kFigures;
  const qint32 newIndex = newBright + 12 * kBright;
  qToLittleEndian(newFigures, out.data() + 50);
  qToLittleEndian(qint32{kFigures}, out.data() + 54);
  qToLittleEndian(newBright, out.data() + 58);
  qToLittleEndian(qint32{kBright}, out.data() + 62);
  qToLittleEndian(newIndex, out.data() + 66);
  out += source.mid(figurePosition - 1, 16 * kFigures);
  out += source.mid(brightPosition - 1, 12 * kBright);

  // Zones of 5..6 h near the equator (Orion) and of 2.5 h near the pole.
  auto wanted = [](int k) {
    const int column = k / 48;
    const int row = k % 48;
    return (column >= 20 && column < 24 && row >= 21 && row < 27) || (column == 10 && row >= 46);
  };
  QByteArray index;
  QByteArray records;
  qint32 next = newIndex + 6 * kZones;
  for (int k = 0; k < kZones; ++k) {
    const qint32 first = At<qint32>(source, indexPosition - 1 + 6 * k);
    const qint16 count = At<qint16>(source, indexPosition - 1 + 6 * k + 4);
    const qint16 kept = wanted(k) ? std::min<qint16>(count, kZoneRecords) : 0;
    Append(index, kept > 0 ? next : qint32{0});
    Append(index, kept);
    if (kept > 0) {
      records += source.mid(first - 1, static_cast<qsizetype>(kept) * recordLength);
      next += kept * recordLength;
    }
  }
  out += index + records;
  WriteSeed("star_file", "constel_small.dat", out);
}

void SkyOutlineSeeds() {
  constexpr int kRecords = 600;
  const QByteArray boundaries = ReadData(QStringLiteral("CMBound.dat")).left(8 * kRecords);
  const QByteArray contours = ReadData(QStringLiteral("MWAY.dat")).left(8 * kRecords);
  WriteSeed("sky_outline", "cmbound_mway.bin", fuzzsupport::JoinParts({boundaries, contours}));
  WriteSeed("sky_outline", "cmbound_only.bin", boundaries);
}

void CatalogueSeed() {
  core::ChartState state = core::CurrentChartState;
  state.RootFolder = g_data;
  QByteArray dat;
  int n = 0;
  for (const char* name : {"M 31", "M 42", "M 1", "M 13", "M 57", "NGC 7000", "IC 434", "NGC 253", "M 45"}) {
    QString typed = QString::fromLatin1(name);
    catalog::ObjectRecord rec;
    float ra = 0;
    float dec = 0;
    std::int16_t found = 0;
    catalog::FindObjectByName(typed, state, rec, ra, dec, found);
    if (found != 1) continue;
    dat += catalog::EncodeObjectRecord(rec);
    ++n;
  }
  if (n == 0) fuzzsupport::Fail("no catalogue object found in the data folder");
  WriteSeed("catalogue_volume", "general.bin", fuzzsupport::JoinParts({dat, catalog::BuildIndexFile(dat, n)}));
  WriteSeed("catalogue_volume", "no_index.bin", dat);
}

// VSOP87.BIN cut to the first terms of every series, and the Moon and Pluto
// files whole.
void SeriesSeed() {
  constexpr int kSeries = 144;
  constexpr int kTerms = 3;
  const QByteArray vsop = ReadData(QStringLiteral("EPHEM/VSOP87.BIN"));
  QByteArray directory;
  QByteArray terms;
  for (int e = 0; e < kSeries; ++e) {
    const qint32 start = At<qint32>(vsop, 4 * e);
    const qint32 end = e == kSeries - 1 ? static_cast<qint32>(vsop.size()) + 1 : At<qint32>(vsop, 4 * (e + 1));
    const int count = std::min((end - start) / 24, kTerms);
    Append(directory, static_cast<qint32>(4 * kSeries + 1 + terms.size()));
    terms += vsop.mid(start - 1, 24 * count);
  }
  const QByteArray moon = ReadData(QStringLiteral("EPHEM/MOON.BIN"));
  const QByteArray pluto = ReadData(QStringLiteral("EPHEM/PLUTO.BIN"));
  WriteSeed("series_file", "ephemeris.bin", fuzzsupport::JoinParts({directory + terms, moon, pluto}));
}

// HLEDA.DAT cut to a few records of the zones of four small sky areas (near
// M 31, in Virgo, across 0 h on the equator and at the north pole), the rest
// of the zone index empty, with its number index HLEDA.IND.
void GalaxySeed() {
  const QByteArray source = ReadData(QStringLiteral("GALXY/HLEDA.DAT"));
  constexpr int kZones = 96 * 48;
  constexpr int kEntry = 6;
  constexpr int kRecord = 29;
  constexpr int kZoneRecords = 8;
  auto wanted = [](int k) {
    const int column = k / 48;
    const int row = k % 48;
    return ((column == 2 || column == 3) && row >= 34 && row <= 36) ||
           ((column == 49 || column == 50) && (row == 26 || row == 27)) ||
           ((column == 95 || column == 0) && row == 24) || ((column == 11 || column == 12) && row == 47);
  };
  QByteArray index;
  QByteArray records;
  std::vector<std::pair<qint32, qint32>> numbers;  // number, 1-based position
  for (int k = 0; k < kZones; ++k) {
    const qint32 first = At<qint32>(source, kEntry * k);
    const qint16 count = At<qint16>(source, kEntry * k + 4);
    const qint16 kept = wanted(k) ? std::min<qint16>(count, kZoneRecords) : 0;
    const qint32 offset = kZones * kEntry + static_cast<qint32>(records.size());
    Append(index, kept > 0 ? offset : qint32{0});
    Append(index, kept);
    for (int r = 0; r < kept; ++r) {
      const QByteArray record = source.mid(first + static_cast<qsizetype>(r) * kRecord, kRecord);
      numbers.emplace_back(At<qint32>(record, 0), offset + r * kRecord + 1);
      records += record;
    }
  }
  if (numbers.empty()) fuzzsupport::Fail("no galaxy in the seed's zones");
  std::sort(numbers.begin(), numbers.end());
  QByteArray ind;
  for (const auto& [number, position] : numbers) {
    Append(ind, position);
    Append(ind, number);
  }
  WriteSeed("galaxy_file", "four_areas.bin", fuzzsupport::JoinParts({index + records, ind}));
}

// Track files in the two layouts of the marker line, with the places of a few
// catalogue objects of the data folder: hours, minutes and seconds with the
// Dec's sign column, and decimal hours and degrees; a blank line breaks the
// track.
void TrackSeeds() {
  core::ChartState state = core::CurrentChartState;
  state.RootFolder = g_data;
  QByteArray sexagesimal = "HH MM SSSS  +\xBA\xBA '' \"\"   LLLLLLLLLL\r\n";
  QByteArray decimal = "HHHHHHHH \xBA\xBA\xBA\xBA\xBA\xBA\xBA\xBA LLLLLLLLLL\n";
  int n = 0;
  for (const char* name : {"M 31", "M 32", "M 110", "", "M 42", "M 43"}) {
    if (*name == '\0') {
      sexagesimal += "\r\n";
      decimal += "\n";
      continue;
    }
    QString typed = QString::fromLatin1(name);
    catalog::ObjectRecord rec;
    float ra = 0;
    float dec = 0;
    std::int16_t found = 0;
    catalog::FindObjectByName(typed, state, rec, ra, dec, found);
    if (found != 1) continue;
    ++n;
    const double seconds = std::round(ra * 36000.0) / 10;
    const int h = static_cast<int>(seconds / 3600);
    const int m = static_cast<int>((seconds - h * 3600) / 60);
    const double s = seconds - h * 3600 - m * 60;
    const int arcseconds = static_cast<int>(std::lround(std::fabs(dec) * 3600));
    sexagesimal += QString::asprintf("%02d %02d %04.1f  %c%02d %02d %02d   %s\r\n", h, m, s, dec < 0 ? '-' : '+',
                                     arcseconds / 3600, arcseconds / 60 % 60, arcseconds % 60, name)
                       .toLatin1();
    decimal += QString::asprintf("%8.5f %+8.4f %s\n", ra, dec, name).toLatin1();
  }
  if (n == 0) fuzzsupport::Fail("no catalogue object found in the data folder");
  WriteSeed("track_file", "sexagesimal.txt", sexagesimal);
  WriteSeed("track_file", "decimal.txt", decimal);
}

// An outline file of the data folder whole, and one cut to its first 40
// records.
void OutlineSeeds() {
  QDir outlines(g_data + QStringLiteral("OUTLINES"));
  QStringList files = outlines.entryList({QStringLiteral("*.OUT"), QStringLiteral("*.out")}, QDir::Files, QDir::Size);
  if (files.isEmpty()) fuzzsupport::Fail("no outline file in the data folder");
  // The smallest of the files with more than one polyline.
  QByteArray chosen;
  for (auto it = files.crbegin(); it != files.crend() && chosen.isEmpty(); ++it) {
    const QByteArray bytes = ReadData(QStringLiteral("OUTLINES/") + *it);
    for (qsizetype at = 8; at + 8 <= bytes.size(); at += 8) {
      float ra = 0;
      std::memcpy(&ra, bytes.constData() + at, sizeof ra);
      if (ra < 0) {  // the files are little-endian, as this machine is
        chosen = bytes;
        break;
      }
    }
  }
  if (chosen.isEmpty()) chosen = ReadData(QStringLiteral("OUTLINES/") + files.back());
  WriteSeed("outline_file", "whole.out", chosen.left(8 * 400));
  WriteSeed("outline_file", "cut.out", chosen.left(8 * 40));
}

// A notes file as the writer makes it: every attribute, the three
// alignments, characters in and outside the code page, and a small picture.
void RichTextSeed() {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat format;
  format.setFontFamilies({QStringLiteral("Liberation Sans")});
  format.setFontPointSize(12);
  cursor.insertText(QStringLiteral("Plain "), format);
  format.setFontWeight(QFont::Bold);
  format.setFontItalic(true);
  format.setFontUnderline(true);
  format.setFontStrikeOut(true);
  format.setForeground(QColor(200, 0, 0));
  cursor.insertText(QStringLiteral("all {of} \\them\t\u00E9\u03A9"), format);
  for (const Qt::Alignment align : {Qt::AlignHCenter, Qt::AlignRight}) {
    QTextBlockFormat block;
    block.setAlignment(align);
    cursor.insertBlock(block);
    cursor.insertText(QStringLiteral("line\u2028two"));
  }
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(QColor(10, 20, 30));
  document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("seed-picture")), image);
  QTextImageFormat picture;
  picture.setName(QStringLiteral("seed-picture"));
  cursor.insertImage(picture);
  WriteSeed("rich_text", "written.rtf", platform::rtf::Write(document));
}

// The element files of the data folder cut to their first 40 lines, and one
// cut in the middle of a line.
void ElementFileSeeds() {
  for (const char* name : {"COM_JPL.TXT", "AST0_JPL.TXT"}) {
    const QByteArray bytes = ReadData(QStringLiteral("EPHEM/") + QLatin1String(name));
    qsizetype end = 0;
    for (int line = 0; line < 40 && end >= 0; ++line) end = bytes.indexOf('\n', end + 1);
    WriteSeed("element_file", name, end < 0 ? bytes : bytes.left(end + 1));
  }
  const QByteArray comets = ReadData(QStringLiteral("EPHEM/COM_JPL.TXT"));
  WriteSeed("element_file", "cut.txt", comets.left(comets.indexOf("[DATA]") + 400));
}

// Notes files: three accepted notes (one between line breaks), and one
// whose length runs past the end of the file.
QByteArray ObsFile(int count, const std::vector<std::pair<int, QByteArray>>& notes) {
  QByteArray index(count * 6, '\0');
  QByteArray texts;
  for (const auto& [number, text] : notes) {
    qToLittleEndian<qint32>(static_cast<qint32>(index.size() + texts.size() + 1), index.data() + (number - 1) * 6);
    qToLittleEndian<qint16>(static_cast<qint16>(text.size()), index.data() + (number - 1) * 6 + 4);
    texts += text;
  }
  return index + texts;
}

void ObsNotesSeeds() {
  WriteSeed("obs_notes", "three_notes.obs",
            ObsFile(230, {{1, "1 the first note"}, {2, "\r\nNGC 2, a faint galaxy\r\n"}, {224, "224: bright oval core"}}));
  QByteArray pastEnd = ObsFile(4, {{1, "1 note"}, {2, "2 note"}});
  qToLittleEndian<qint32>(static_cast<qint32>(pastEnd.size() - 2), pastEnd.data() + 6);
  qToLittleEndian<qint16>(400, pastEnd.data() + 10);
  WriteSeed("obs_notes", "past_end.obs", pastEnd);
}

// The visual binary file of the data folder cut after its first dozen
// pairs, one cut in the middle of a line, and a small file with every unit
// and a blank last line.
void VisualBinarySeeds() {
  const QByteArray bytes = ReadData(QStringLiteral("EPHEM/VIS_BIN.TXT"));
  const qsizetype data = bytes.indexOf("[DATA]");
  if (data < 0) fuzzsupport::Fail("no [DATA] in VIS_BIN.TXT");
  qsizetype end = data;
  for (int line = 0; line < 14 && end >= 0; ++line) end = bytes.indexOf('\n', end + 1);
  WriteSeed("visual_binary_file", "VIS_BIN.TXT", end < 0 ? bytes.mid(data) : bytes.mid(data, end + 1 - data));
  WriteSeed("visual_binary_file", "cut.txt", bytes.mid(data, 500));
  WriteSeed("visual_binary_file", "units.txt",
            "Units\r\n  [data] \r\n"
            "HHHHHHH \xBA\xBA\xBA\xBA\xBA\xBA\xBA CCC LLLLLLLL llllll MMMM mmmm PPPPPPP p AAAAAAA a IIIII NNNNN "
            "TTTTTTTT t EEEEE WWWWW\r\n"
            "21.1429 10.0028 Equ STT535AB delEqu 5.19 5.52 2084.03 d 231.965 m 99.41 23.36 -46887.9 d 0.437 7.735\r\n"
            "5.3544  -2.36   Ori BU1032AB sigOri 4.04 5.25 1.553   c 0.2642    160.4 136   1997.0     0.051 18\r\n"
            "\r\n");
}

// Horizon files: the flat horizon and a small profile as the writer makes
// them, and a hand-made one with commas, leading zeros, exponents and a lone
// last azimuth.
void HorizonSeeds() {
  skyview::HorizonProfileTable profile;
  skyview::SetFlatHorizon(profile);
  WriteSeed("horizon_file", "flat.hor", skyview::HorizonFileText(profile));
  profile.Count = 5;
  profile.Nodes[0] = {-180, 8.5f};
  profile.Nodes[1] = {-90, 0.25f};
  profile.Nodes[2] = {-10, 22};
  profile.Nodes[3] = {-10, 35.125f};
  profile.Nodes[4] = {180, 8.5f};
  WriteSeed("horizon_file", "hills.hor", skyview::HorizonFileText(profile));
  WriteSeed("horizon_file", "hand.hor", "-180,05\n0.5 1.5E+01\r\n-.25,+3e0, 180\n");
}

// A setup file of the design values, the limits file of the 25 degree atlas
// and a hand-made mixture.
void AtlasSeeds() {
  atlas::AtlasSetup setup;
  setup.Colours = {32768, 255, 192, 12632064, 8421504, 16711680, 33023, 65280, 16761024,
                   49344, 8388736, 32768, 8421376, 33023, 33023, 0, 32768};
  const char* const texts[atlas::kStoredTextCount] = {"11.0", "5.5", "60", "M 84", "25", "1.0", "13.0",
                                                      "14.5", "12.5", "15.5", "10.5", "11.0", "0.5", "1",
                                                      "", "1", "12", "150", "10", ""};
  for (int i = 0; i < atlas::kStoredTextCount; ++i) setup.Texts[static_cast<std::size_t>(i)] = QString::fromLatin1(texts[i]);
  setup.Checks = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  WriteSeed("atlas_files", "default.atl", atlas::AtlasSetupBytes(setup));
  WriteSeed("atlas_files", "zoom25.lim", atlas::AtlasLimitsBytes(atlas::PlanAtlas(25).Plan));
  WriteSeed("atlas_labels", "conslab.txt",
            "Andromeda,1.3333,41.0000\r\n\"  Serpens, Caput\",15.5,10\r\n\r\nBo\xf6tes,14.5,30\nBad,x,1\nAfter,1,2\n");
  WriteSeed("atlas_files", "hand.lim", " 0  81 -3  3  90  72 \r\n6,81,3,9,90,72\nbad line\r\n-1.5E+01 2 3\r\n");
}

// A small help file of two chapters made by the help compiler, the same file
// with its last boundary pointing past its end, with a control character in
// a heading, and with a table of one boundary (no chapter).
void HelpFileSeeds() {
  const help::CompiledHelp compiled = help::CompileHelpSource(
      "%chapter Coordinates &0001\n%section   Right ascension\nM 31       00 42.7 +41 16 Andromeda\n%rule\n"
      "[CASE 1\n%section Declination\n90\xC2\xBA\n%chapter .hidden\n%section Only\ntext\n");
  if (!compiled.Ok) fuzzsupport::Fail("the help seed does not compile");
  WriteSeed("help_file", "two_chapters.hlp", compiled.Bytes);
  QByteArray pastEnd = compiled.Bytes;
  qToLittleEndian<qint32>(100000, pastEnd.data() + 12);
  WriteSeed("help_file", "past_end.hlp", pastEnd);
  QByteArray control = compiled.Bytes;
  control[12 * help::kRecordBytes + 76] = '\x18';
  WriteSeed("help_file", "control_character.hlp", control);
  QByteArray oneBoundary = compiled.Bytes;
  qToLittleEndian<qint32>(0, oneBoundary.data() + 8);
  qToLittleEndian<qint32>(0, oneBoundary.data() + 12);
  WriteSeed("help_file", "one_boundary.hlp", oneBoundary);
}

// The batch panel's set-up file: the keys with values, a key twice, an
// empty value, a commented key, and more than twenty lines.
void BatchConfigSeeds() {
  WriteSeed("batch_config", "plain.ini",
            "ATLAS_FOLDER=projects\r\nINPUT_LIST_FILE=targets.txt\r\nOUTPUT_DIR=dump/\r\n");
  WriteSeed("batch_config", "mixed.ini",
            "; ATLAS_FOLDER=no\nATLAS_FOLDER=\nINPUT_LIST_FILE= a b.txt \nINPUT_LIST_FILE=later.txt\nO\n");
  QByteArray longFile;
  for (int i = 1; i <= 24; ++i) longFile += i == 21 ? "OUTPUT_DIR=late\r\n" : "; line\r\n";
  WriteSeed("batch_config", "long.ini", longFile);
}

// A slide list with the cases of its reading rules.
void SlideListSeeds() {
  WriteSeed("slide_list", "HELP.INF",
            "HELP1.JPG = Welcome\r\nno equals sign\r\n  HELP07.JPG  = Stars = symbols \n\rHELP12.JPG=Last\xe9\r\n= no name\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_seeds <seed folder> <data root>\n");
    return 2;
  }
  fuzzsupport::Start();
  g_seeds = QString::fromLocal8Bit(argv[1]);
  g_data = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + u'/';
  SettingsSeeds();
  ElementFileSeeds();
  VisualBinarySeeds();
  WriteSeed("resource_file", "TARVO.RES", ReadData(QStringLiteral("TARVO.RES")));
  StarFileSeed();
  SkyOutlineSeeds();
  CatalogueSeed();
  SeriesSeed();
  GalaxySeed();
  TrackSeeds();
  OutlineSeeds();
  RichTextSeed();
  ObsNotesSeeds();
  HorizonSeeds();
  HelpFileSeeds();
  SlideListSeeds();
  AtlasSeeds();
  BatchConfigSeeds();
  return 0;
}
