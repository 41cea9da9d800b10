// The command-line tool orvantix_pictures files pictures where the picture
// lookup builds their paths, from the record the lookup by name returns, and
// skips what it cannot file safely.
#include "catalog_fixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>

namespace {

using catalog::kFieldDecText;
using catalogtest::CatalogFixture;
using catalog::kFieldName1;
using catalog::kFieldName2;
using catalog::kFieldObjectType;
using catalog::kFieldRaText;

class PictureFilingToolTest : public CatalogFixture {
 protected:
  // A 4x4 PNG picture, transparent in its left half, red in its right half.
  QString Picture(const QString& name) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0, 255));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 2; ++x) image.setPixelColor(x, y, QColor(255, 255, 255, 0));
    }
    const QString path = folder_ + name;
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
};

TEST_F(PictureFilingToolTest, FilesEachPictureWhereTheLookupLooksAndSkipsTheRest) {
  const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/orvantix_pictures");
  if (!QFileInfo(tool).isExecutable()) GTEST_SKIP() << "orvantix_pictures is not built beside the tests";
  const QString root = folder_ + QStringLiteral("root/");
  catalogtest::WriteVolume(
      root + QStringLiteral("GENERAL/"), 0,
      {catalogtest::Record({{kFieldName1, "NGC 224"}, {kFieldName2, "M 31"}, {kFieldObjectType, "GALXY"},
                            {kFieldRaText, "00 42.7"}, {kFieldDecText, "+41 16"}}),
       catalogtest::Record({{kFieldName1, "IC 434"}, {kFieldObjectType, "DRKNB"}, {kFieldRaText, "05 41.0"},
                            {kFieldDecText, "-02 27"}}),
       catalogtest::Record({{kFieldName1, "NGC 7000"}, {kFieldObjectType, "BRTNB"}, {kFieldRaText, "20 59.3"},
                            {kFieldDecText, "+44 32"}}),
       catalogtest::Record({{kFieldName1, "Sh2-155"}, {kFieldName2, "Cave Nebula"}, {kFieldObjectType, "HII"},
                            {kFieldRaText, "22 56.8"}, {kFieldDecText, "+62 37"}}),
       catalogtest::Record({{kFieldName1, "B 72"}, {kFieldObjectType, "DRKNB"}, {kFieldRaText, "17 23.6"},
                            {kFieldDecText, "-23 38"}}),
       catalogtest::Record({{kFieldName1, "Bad/../Name"}, {kFieldName2, "X*Y"}, {kFieldObjectType, "BRTNB"},
                            {kFieldRaText, "01 00.0"}, {kFieldDecText, "+10 00"}})});
  const QString red = Picture(QStringLiteral("red.png"));
  catalogtest::WriteFile(folder_ + QStringLiteral("broken.png"), "not a picture");
  // picture, designation, centre RA (h), Dec (deg), radius (deg); the
  // expected line of the tool.
  struct Job {
    QString picture;
    const char* designation;
    const char* centre;
    const char* result;
  };
  const Job jobs[] = {
      {red, "M 31", "0.7117\t41.27\t1", "placed\tred.png\tDSS/N/0/N0224.JPG"},
      {red, "IC 434", "5.683\t-2.45\t0.5", "placed\tred.png\tDSS/I/0/I434.JPG"},
      {red, "Sh2-155", "22.95\t62.6\t0.5", "placed\tred.png\tIMAGEDB/HII  /Sh2-155.jpg"},
      {red, "B 72", "17.39\t-23.6\t0.5", "placed\tred.png\tIMAGEDB/DRKNB/B72.jpg"},
      {red, "NGC 224", "0.7117\t41.27\t1", "skipped\tred.png\tanother picture of NGC 224 is filed already"},
      // 111.00 deg: the separation of 20h59.3m +44 32 from 5h +0 (spherical cosines).
      {red, "NGC 7000", "5\t0\t1", "skipped\tred.png\tNGC 7000 (NGC 7000) lies 111.00 deg from the picture's "
                                    "centre, outside it"},
      {red, "NGC 9999", "5\t0\t1", "skipped\tred.png\tno record carries NGC 9999"},
      {red, "Bad/../Name", "1\t10\t1", "skipped\tred.png\tthe names of Bad/../Name make no safe file name"},
      {folder_ + QStringLiteral("broken.png"), "NGC 7000", "20.99\t44.5\t1",
       "skipped\tbroken.png\tthe picture cannot be read"},
  };
  QByteArray list;
  QStringList expected;
  for (const Job& job : jobs) {
    list += (job.picture + u'\t' + QLatin1String(job.designation) + u'\t' + QLatin1String(job.centre) + u'\n')
                .toUtf8();
    expected << QString::fromLatin1(job.result);
  }
  catalogtest::WriteFile(folder_ + QStringLiteral("jobs.txt"), list);

  QProcess process;
  process.start(tool, {QStringLiteral("--root"), root, folder_ + QStringLiteral("jobs.txt")});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines, expected);

  for (const char* path : {"DSS/N/0/N0224.JPG", "DSS/I/0/I434.JPG", "IMAGEDB/HII  /Sh2-155.jpg"}) {
    SCOPED_TRACE(path);
    QImageReader reader(root + QLatin1String(path));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(4, 4));
    // The transparent half shows the black sky, the opaque half its colour
    // (within the losses of JPEG).
    EXPECT_LT(qGray(image.pixel(0, 1)), 40);
    EXPECT_GT(qRed(image.pixel(3, 1)), 200);
  }
  // Nothing else was written: no temporary file, no folder outside DSS and IMAGEDB.
  EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("DSS"), QStringLiteral("GENERAL"), QStringLiteral("IMAGEDB")}));
  EXPECT_EQ(QDir(root + QStringLiteral("IMAGEDB")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("DRKNB"), QStringLiteral("HII  ")}));

  // Without a readable job list: a usage error.
  process.start(tool, {QStringLiteral("--root"), root, folder_ + QStringLiteral("missing.txt")});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 2);
}

}  // namespace
