// orvantix_pictures: files object pictures where the picture viewer looks for
// them, for the data pipeline.
//
//   orvantix_pictures --root ROOT JOBS
//
// JOBS is a UTF-8 text of one picture a line, tab-separated: the picture file
// (any format Qt reads), the designation of the object it shows, and the
// picture's footprint on the sky as the right ascension (hours) and
// declination (degrees) of its centre and its radius (degrees). Each
// designation is looked up in the catalogue databases of ROOT with the
// program's lookup by name; the record found decides the file:
//
//   - a record with an NGC or IC name: the survey picture
//     ROOT/DSS/N/<thousands>/N<nnnn>.JPG or ROOT/DSS/I/<thousands>/I<n>.JPG;
//   - any other record: the class picture
//     ROOT/IMAGEDB/<type, 5 characters as stored>/<name without blanks>.jpg.
//
// A picture is skipped when no record carries its designation, when the
// record lies outside the picture, when its names would not make a safe file
// name, when an earlier line already filed a picture of the same object, or
// when it cannot be read or written. Pictures are written as JPEG (a
// transparent part shows the black sky), each into a temporary file that is
// renamed when complete. One line is printed per job:
//
//   placed<TAB>picture<TAB>path relative to ROOT
//   skipped<TAB>picture<TAB>reason
//
// Exit status 0 when every line was read (pictures may be skipped), 2 for a
// usage error or an unreadable job list.
#include "catalog/name_lookup.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "platform/paths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr int kJpegQuality = 85;

void PrintLine(FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", text.toUtf8().constData());
}

double SeparationDegrees(double ra1, double dec1, double ra2, double dec2) {
  constexpr double kRad = M_PI / 180.0;
  const double c = std::sin(dec1 * kRad) * std::sin(dec2 * kRad) +
                   std::cos(dec1 * kRad) * std::cos(dec2 * kRad) * std::cos((ra1 - ra2) * 15.0 * kRad);
  return std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
}

// The survey picture's path of a record, relative to the survey folder: the
// first of its names that begins with "NGC" (then "IC") and carries a number.
std::optional<QString> SurveyPath(const catalog::ObjectRecord& rec) {
  for (const QString& prefix : {QStringLiteral("NGC"), QStringLiteral("IC")}) {
    QString taken;
    if (rec.Name1.startsWith(prefix)) {
      taken = rec.Name1;
    } else if (rec.Name2.startsWith(prefix)) {
      taken = rec.Name2;
    } else {
      continue;
    }
    const QString numberText = taken.mid(prefix.size()).trimmed();
    if (numberText.isEmpty()) continue;
    const float n = core::ParseNumber(numberText);
    if (!(n >= 1)) continue;
    const long whole = std::lround(n);
    const QString letter = prefix.left(1);
    QString number;
    if (prefix == QStringLiteral("NGC")) {
      number = (QStringLiteral("0000") + QString::number(whole)).right(4);
    } else {
      number = numberText;
      while (number.startsWith(u'0')) number.remove(0, 1);
    }
    // A name such as "NGC 4038 NED01" gives no file name the lookup could
    // build from data safely: the record has no survey picture then.
    if (platform::SafeFileName(number) != number || number.isEmpty()) return std::nullopt;
    return letter + u'/' + QString::number(whole / 1000) + u'/' + letter + number + QStringLiteral(".JPG");
  }
  return std::nullopt;
}

// The class picture's path of a record, relative to the picture database:
// the type folder keeps the five characters of the type as stored, and the
// file is the first name that, without blanks, is a safe file name.
std::optional<QString> ClassPath(const catalog::ObjectRecord& rec) {
  const QString type = rec.ObjectType.leftJustified(5, u' ').left(5);
  const QString typeName = type.trimmed();
  if (typeName.isEmpty() || platform::SafeFileName(typeName) != typeName || type.startsWith(u' ')) {
    return std::nullopt;
  }
  for (const QString& name : {rec.Name1, rec.Name2}) {
    const QString designation = core::StripBlanks(name);
    if (designation.isEmpty() || platform::SafeFileName(designation) != designation) continue;
    return type + u'/' + designation + QStringLiteral(".jpg");
  }
  return std::nullopt;
}

// Writes the picture as JPEG at path (temporary file, then rename).
QString WriteJpeg(const QString& source, const QString& path) {
  QImage image(source);
  if (image.isNull()) return QStringLiteral("cannot be read");
  // Premultiplied colours are the picture laid over black; the alpha byte is
  // then ignored.
  QImage opaque = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  opaque.reinterpretAsFormat(QImage::Format_RGB32);
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return QStringLiteral("its folder cannot be made");
  const QString temporary = path + QStringLiteral(".part");
  if (!opaque.save(temporary, "JPG", kJpegQuality)) {
    QFile::remove(temporary);
    return QStringLiteral("cannot be written as JPEG");
  }
  QFile::remove(path);
  if (!QFile::rename(temporary, path)) {
    QFile::remove(temporary);
    return QStringLiteral("cannot be renamed into place");
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("orvantix_pictures"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Files object pictures as the picture viewer looks them up."));
  parser.addHelpOption();
  const QCommandLineOption rootOption(QStringLiteral("root"),
                                      QStringLiteral("Data root folder with the catalogue databases."),
                                      QStringLiteral("ROOT"));
  parser.addOption(rootOption);
  parser.addPositionalArgument(QStringLiteral("JOBS"), QStringLiteral("The list of pictures."));
  parser.process(app);
  const QStringList arguments = parser.positionalArguments();
  if (arguments.size() != 1 || !parser.isSet(rootOption)) {
    PrintLine(stderr, parser.helpText());
    return 2;
  }
  const QString root = platform::FolderText(QFileInfo(parser.value(rootOption)).absoluteFilePath());
  QFile jobs(arguments[0]);
  if (!jobs.open(QIODevice::ReadOnly | QIODevice::Text)) {
    PrintLine(stderr, QStringLiteral("Cannot read the job list ") + arguments[0]);
    return 2;
  }
  core::ChartState state;
  state.RootFolder = root;
  const QString survey = root + QStringLiteral("DSS/");
  const QString classes = root + QStringLiteral("IMAGEDB/");
  QSet<QString> written;
  QTextStream in(&jobs);
  in.setEncoding(QStringConverter::Utf8);
  int lineNumber = 0;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    ++lineNumber;
    if (line.trimmed().isEmpty()) continue;
    const QStringList items = line.split(u'\t');
    if (items.size() != 5) {
      PrintLine(stderr, QStringLiteral("Job line %1 has %2 items, not 5").arg(lineNumber).arg(items.size()));
      return 2;
    }
    const QString picture = items[0];
    const QString label = QFileInfo(picture).fileName();
    const auto skip = [&label](const QString& reason) {
      PrintLine(stdout, QStringLiteral("skipped\t") + label + u'\t' + reason);
    };
    QString name = items[1];
    catalog::ObjectRecord rec;
    float ra = 0;
    float dec = 0;
    std::int16_t found = 0;
    catalog::FindObjectByName(name, state, rec, ra, dec, found);
    if (found != 1 || state.ActiveDatabase == catalog::kGalaxyFileDatabase) {
      skip(QStringLiteral("no record carries ") + items[1]);
      continue;
    }
    const double distance = SeparationDegrees(ra, dec, items[2].toDouble(), items[3].toDouble());
    if (distance > items[4].toDouble()) {
      skip(QStringLiteral("%1 (%2) lies %3 deg from the picture's centre, outside it")
               .arg(items[1], rec.Name1.trimmed())
               .arg(distance, 0, 'f', 2));
      continue;
    }
    QString relative;
    if (const auto path = SurveyPath(rec)) {
      relative = QStringLiteral("DSS/") + *path;
    } else if (const auto path = ClassPath(rec)) {
      relative = QStringLiteral("IMAGEDB/") + *path;
    } else {
      skip(QStringLiteral("the names of ") + rec.Name1.trimmed() + QStringLiteral(" make no safe file name"));
      continue;
    }
    if (written.contains(relative)) {
      skip(QStringLiteral("another picture of ") + rec.Name1.trimmed() + QStringLiteral(" is filed already"));
      continue;
    }
    const QString path = root + relative;
    // The folders are the program's; a path built from data stays inside them.
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(survey) && !clean.startsWith(classes)) {
      skip(QStringLiteral("path outside the picture folders"));
      continue;
    }
    if (const QString failure = WriteJpeg(picture, path); !failure.isEmpty()) {
      skip(QStringLiteral("the picture ") + failure);
      continue;
    }
    written.insert(relative);
    PrintLine(stdout, QStringLiteral("placed\t") + label + u'\t' + relative);
  }
  return 0;
}
