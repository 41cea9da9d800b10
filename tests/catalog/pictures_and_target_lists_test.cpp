// The object pictures and the Quick Finder's target lists of the data folder
// the pipeline builds, read with readers of this test's own: the pictures
// lie where the picture lookup builds their paths and decode; every target
// list row names an object the lookup by name finds, or holds a position in
// the columns the toolbox reads.
#include "astro/series_fixture.h"
#include "catalog/catalogue_files.h"
#include "catalog/name_lookup.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

QString DataRoot() { return seriestest::PipelineDataRoot(); }

// The record the lookup by name finds for typed, or nothing.
std::optional<catalog::ObjectRecord> LookUp(const QString& typed) {
  core::ChartState state;
  state.RootFolder = DataRoot();
  QString name = typed;
  catalog::ObjectRecord rec;
  float ra = 0;
  float dec = 0;
  std::int16_t found = 0;
  catalog::FindObjectByName(name, state, rec, ra, dec, found);
  if (found != 1) return std::nullopt;
  return rec;
}

// The position that the toolbox reads from a row's columns 32-38 and 40-45.
void RowPosition(const QString& row, float& ra, float& dec) {
  catalog::ObjectRecord rec;
  catalog::RecordField(catalog::kFieldRaText, rec, row.mid(31, 7));
  catalog::RecordField(catalog::kFieldDecText, rec, row.mid(39, 6));
  catalog::ParseRecordRaDec(rec, ra, dec);
}

double SeparationArcMinutes(double ra1, double dec1, double ra2, double dec2) {
  const double k = M_PI / 180.0;
  const double c = std::sin(dec1 * k) * std::sin(dec2 * k) +
                   std::cos(dec1 * k) * std::cos(dec2 * k) * std::cos((ra1 - ra2) * 15.0 * k);
  return std::acos(std::min(1.0, c)) / k * 60.0;
}

class PicturesOnPipelineData : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo(DataRoot() + QStringLiteral("IMAGEDB/CREDITS.TXT")).isFile()) {
      GTEST_SKIP() << "no pictures in " << DataRoot().toStdString()
                   << ": build the data first (ctest -R pipeline.data); pictures are skipped when disk space is short";
    }
  }

  // Non-comment lines of the credits file: path, source picture, credit.
  static QStringList CreditLines() {
    QFile file(DataRoot() + QStringLiteral("IMAGEDB/CREDITS.TXT"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"))) {
      if (!line.isEmpty() && !line.startsWith(u'#')) lines << line;
    }
    return lines;
  }

  static QStringList JpegFiles() {
    QStringList files;
    for (const char* folder : {"DSS", "IMAGEDB"}) {
      QDirIterator it(DataRoot() + QLatin1String(folder), {QStringLiteral("*.JPG"), QStringLiteral("*.jpg")},
                      QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) files << QDir(DataRoot()).relativeFilePath(it.next());
    }
    files.sort();
    return files;
  }
};

// The survey folder's paths: N or I, thousands, the letter and the number
// (NGC numbers to four digits), ".JPG"; the class folder's: the five
// characters of the record's type, the name without blanks, ".jpg".
TEST_F(PicturesOnPipelineData, PicturesLieWhereTheLookupBuildsTheirPaths) {
  struct Case {
    const char* typed;
    const char* path;  // nullptr: the class folder of the record's type
  };
  const Case cases[] = {
      {"M 42", "DSS/N/1/N1976.JPG"},
      {"IC 434", "DSS/I/0/I434.JPG"},
      {"NGC 7000", "DSS/N/7/N7000.JPG"},
      {"M 31", "DSS/N/0/N0224.JPG"},
      {"Sh2-155", nullptr},
      {"B 72", nullptr},
      {"M 45", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto rec = LookUp(QString::fromLatin1(c.typed));
    ASSERT_TRUE(rec.has_value());
    QString path = c.path ? QString::fromLatin1(c.path) : QString();
    if (!c.path) {
      ASSERT_EQ(rec->ObjectType.size(), 5);
      path = QStringLiteral("IMAGEDB/") + rec->ObjectType + u'/' + QString(rec->Name1).remove(u' ').trimmed() +
             QStringLiteral(".jpg");
    }
    EXPECT_TRUE(QFileInfo(DataRoot() + path).isFile()) << path.toStdString();
  }
}

TEST_F(PicturesOnPipelineData, EveryPictureDecodesAndHasItsCreditLine) {
  const QStringList files = JpegFiles();
  const QStringList credits = CreditLines();
  ASSERT_GT(files.size(), 400);
  EXPECT_EQ(credits.size(), files.size());
  QStringList credited;
  for (const QString& line : credits) {
    const QStringList items = line.split(u'\t');
    ASSERT_EQ(items.size(), 3) << line.toStdString();
    EXPECT_FALSE(items[2].trimmed().isEmpty()) << line.toStdString();
    credited << items[0];
  }
  credited.sort();
  EXPECT_EQ(credited, files);
  const QRegularExpression survey(QStringLiteral("^DSS/([NI])/\\d+/\\1\\d+\\.JPG$"));
  const QRegularExpression classified(QStringLiteral("^IMAGEDB/[A-Za-z0-9+_.-]+ */[A-Za-z0-9+_.-]+\\.jpg$"));
  const QString canonicalRoot = QFileInfo(DataRoot()).canonicalFilePath() + u'/';
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    EXPECT_TRUE(survey.match(file).hasMatch() ||
                (classified.match(file).hasMatch() && file.section(u'/', 1, 1).size() == 5));
    EXPECT_TRUE(QFileInfo(DataRoot() + file).canonicalFilePath().startsWith(canonicalRoot + file.section(u'/', 0, 0)));
    QImageReader reader(DataRoot() + file);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
  }
  for (const char* folder : {"IMAGEDB/USER", "IMAGEDB/PGC"}) {
    EXPECT_TRUE(QFileInfo(DataRoot() + QLatin1String(folder)).isDir()) << folder;
  }
}

// Where a target list row names its object.
struct ListLayout {
  int list;
  int nameColumn;  // 1-based; 0: the row holds a position
  int nameWidth;   // -1: to the end of the line
};
constexpr ListLayout kListLayouts[] = {{0, 1, 6}, {1, 1, 9}, {2, 32, -1}, {3, 0, 0},
                                       {4, 0, 0}, {5, 0, 0}, {6, 1, 10}, {7, 0, 0}};

class TargetListsOnPipelineData : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QFileInfo(ListPath(0)).isFile()) {
      GTEST_SKIP() << "no target lists in " << DataRoot().toStdString()
                   << ": build the data first (ctest -R pipeline.data)";
    }
  }
  static QString ListPath(int list) { return DataRoot() + QStringLiteral("QFINDER/TARGETS%1.TXT").arg(list); }

  static QStringList Rows(int list) {
    QFile file(ListPath(list));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << list;
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n"))) << list;
    QStringList rows = text.split(QStringLiteral("\r\n"));
    rows.removeLast();
    return rows;
  }
};

TEST_F(TargetListsOnPipelineData, EveryRowNamesAnObjectTheLookupFinds) {
  for (const ListLayout& layout : kListLayouts) {
    if (layout.nameColumn == 0) continue;
    SCOPED_TRACE(layout.list);
    const QStringList rows = Rows(layout.list);
    EXPECT_FALSE(rows.isEmpty());
    for (const QString& row : rows) {
      SCOPED_TRACE(row.toStdString());
      EXPECT_FALSE(row.contains(u'\n') || row.contains(u'\r'));
      if (layout.nameColumn > 1) {
        EXPECT_EQ(row.mid(layout.nameColumn - 2, 1), QStringLiteral(" "));
      } else {
        EXPECT_TRUE(row.size() <= layout.nameWidth || row[layout.nameWidth] == u' ');
      }
      const QString name = row.mid(layout.nameColumn - 1, layout.nameWidth).trimmed();
      ASSERT_FALSE(name.isEmpty());
      EXPECT_TRUE(LookUp(name).has_value()) << name.toStdString();
    }
  }
}

TEST_F(TargetListsOnPipelineData, EveryPositionRowHoldsAPositionInItsColumns) {
  const QRegularExpression raText(QStringLiteral("^(\\d\\d) (\\d\\d\\.\\d)$"));
  const QRegularExpression decText(QStringLiteral("^([+-])(\\d\\d) (\\d\\d)$"));
  for (const ListLayout& layout : kListLayouts) {
    if (layout.nameColumn != 0) continue;
    SCOPED_TRACE(layout.list);
    const QStringList rows = Rows(layout.list);
    if (layout.list != 5) {
      EXPECT_FALSE(rows.isEmpty());
    }
    for (const QString& row : rows) {
      SCOPED_TRACE(row.toStdString());
      ASSERT_EQ(row.size(), 45);
      EXPECT_EQ(row[30], u' ');
      EXPECT_EQ(row[38], u' ');
      const auto ra = raText.match(row.mid(31, 7));
      const auto dec = decText.match(row.mid(39, 6));
      ASSERT_TRUE(ra.hasMatch() && dec.hasMatch());
      float parsedRa = -1;
      float parsedDec = -99;
      RowPosition(row, parsedRa, parsedDec);
      const double ownRa = ra.captured(1).toInt() + ra.captured(2).toDouble() / 60.0;
      const double ownDec =
          (dec.captured(2).toInt() + dec.captured(3).toInt() / 60.0) * (dec.captured(1) == u'-' ? -1 : 1);
      EXPECT_NEAR(parsedRa, ownRa, 1e-5);
      EXPECT_NEAR(parsedDec, ownDec, 1e-4);
      EXPECT_TRUE(ownRa >= 0 && ownRa < 24 && std::abs(ownDec) <= 90);
    }
  }
}

// The common stars are bright stars of BRTST: each row lies within 1' of the
// record that its Bayer designation (columns 15-22) finds.
TEST_F(TargetListsOnPipelineData, CommonStarsLieAtTheirBrightStarRecords) {
  const QStringList rows = Rows(3);
  ASSERT_GT(rows.size(), 50);
  for (const QString& row : rows) {
    SCOPED_TRACE(row.toStdString());
    const auto rec = LookUp(row.mid(14, 8).trimmed());
    ASSERT_TRUE(rec.has_value());
    float ra = 0;
    float dec = 0;
    catalog::ParseRecordRaDec(*rec, ra, dec);
    float rowRa = 0;
    float rowDec = 0;
    RowPosition(row, rowRa, rowDec);
    EXPECT_LT(SeparationArcMinutes(ra, dec, rowRa, rowDec), 1.0);
  }
}

}  // namespace
