// The outline of a galaxy of the galaxy file made the active object: its
// size text separates the axes with a capital X, so the overlay draws both;
// and no size text of the built databases separates two axes with a
// lower-case x, which the overlay would read as a circle.
#include "catalog/object_root_fixture.h"

#include "astro/series_fixture.h"
#include "catalog/active_object.h"
#include "viewer/eyepiece_sketch.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

class GalaxyOutlineTest : public catalogtest::ObjectRootFixture {};

TEST_F(GalaxyOutlineTest, AGalaxyOfTheGalaxyFileHasBothAxes) {
  const std::vector<std::int32_t> positions = WriteGalaxyFile({{12345, 0.7f, 41.25f, "Sb", 12.34f, 4.5f, 7.25f}});
  ASSERT_EQ(catalog::LoadObjectRecord(catalog::kGalaxyFileDatabase, 0, positions[0]).Status,
            catalog::ObjectLoad::Loaded);
  EXPECT_EQ(catalog::ActiveObject.SizeText.trimmed(), QStringLiteral("12.3'X4.5'"));
  const std::optional<viewer::OverlayShape> shape = viewer::ObjectOverlayShape(catalog::ActiveObject, 0.05f);
  ASSERT_TRUE(shape.has_value());
  EXPECT_NEAR(shape->A, 12.3, 1e-5);
  EXPECT_NEAR(shape->B, 4.5, 1e-5);
  // A position angle of 7.2 degrees: 270 - 7.2.
  EXPECT_EQ(shape->AngleText, QStringLiteral("262.8"));
}

TEST(SizeTextsPipelineData, NoSizeTextSeparatesTwoAxesWithALowerCaseX) {
  const QString root = seriestest::PipelineDataRoot();
  if (!QFileInfo::exists(root + QStringLiteral("GENERAL"))) {
    GTEST_SKIP() << "no built data in " << root.toStdString();
  }
  const QRegularExpression lowerSeparator(QStringLiteral("\\d['\"]*x\\s*\\d"));
  int records = 0;
  for (int code = 1; code <= 15; ++code) {
    const QDir folder(root + catalog::DatabaseFolderSlot(code));
    for (const QString& name : folder.entryList({QStringLiteral("SAC*.DAT")}, QDir::Files)) {
      QFile file(folder.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      const QByteArray bytes = file.readAll();
      for (qsizetype at = 0; at + catalog::kObjectRecordSize <= bytes.size(); at += catalog::kObjectRecordSize) {
        const catalog::ObjectRecord rec =
            catalog::DecodeObjectRecord(QByteArrayView(bytes).sliced(at, catalog::kObjectRecordSize));
        ++records;
        EXPECT_FALSE(lowerSeparator.match(rec.SizeText).hasMatch())
            << folder.filePath(name).toStdString() << ": " << rec.Name1.toStdString() << " "
            << rec.SizeText.toStdString();
      }
    }
  }
  EXPECT_GT(records, 1000);
}

}  // namespace
