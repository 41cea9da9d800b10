// The window pictures of the data root: found in PICTURES/ whatever the
// letter case of their names, and a null picture for a file that is missing,
// empty, cut short or of another kind, or for an empty root.
#include "core/core_fixture.h"

#include "core/program_pictures.h"

#include <QBuffer>
#include <QImage>

namespace coretest {
namespace {

// A small picture with a colour of its own in each corner.
QImage SamplePicture(const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(0, 32, 64));
  image.setPixel(0, 0, qRgb(255, 255, 255));
  image.setPixel(size.width() - 1, size.height() - 1, qRgb(255, 200, 0));
  return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

TEST_F(CoreFixture, RootPicturesAreReadFromThePicturesFolder) {
  const QImage sample = SamplePicture(QSize(30, 20));
  const QByteArray png = Encoded(sample, "PNG");
  struct Case {
    const char* What;
    const char* File;  // written into the root, "" for none
    QByteArray Bytes;
    bool Read;
  };
  const Case cases[] = {
      {"the file as the pipeline names it", "PICTURES/NIGHT.PNG", png, true},
      {"a name in lower case", "pictures/night.png", png, true},
      {"no file", "", {}, false},
      {"an empty file", "PICTURES/NIGHT.PNG", {}, false},
      {"a file cut short", "PICTURES/NIGHT.PNG", png.left(png.size() / 2), false},
      {"text", "PICTURES/NIGHT.PNG", "not a picture\r\n", false},
      {"a JPEG picture under the PNG name", "PICTURES/NIGHT.PNG", Encoded(sample, "JPG"), false},
      {"a folder of the picture's name", "PICTURES/NIGHT.PNG/x", png, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/");
    if (*c.File != '\0') Touch(root + QLatin1String(c.File), c.Bytes);
    const QImage read = core::LoadRootPicture(root, core::RootPicture::Night);
    EXPECT_EQ(read.isNull(), !c.Read);
    if (c.Read) {
      EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), sample);
    }
  }
  EXPECT_TRUE(core::LoadRootPicture(QString(), core::RootPicture::Night).isNull());
}

TEST_F(CoreFixture, EachRootPictureHasItsOwnFile) {
  struct Case {
    core::RootPicture Picture;
    const char* Name;
  };
  const Case cases[] = {{core::RootPicture::Night, "PICTURES/NIGHT.PNG"},
                        {core::RootPicture::Presentacion, "PICTURES/PRESENTACION.PNG"},
                        {core::RootPicture::QuickHelp, "PICTURES/QUICKHELP.PNG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(core::RootPictureName(c.Picture), QLatin1String(c.Name));
    EXPECT_TRUE(core::LoadRootPicture(root_, c.Picture).isNull());
    const QImage sample = SamplePicture(QSize(12, 9));
    Touch(root_ + QLatin1String(c.Name), Encoded(sample, "PNG"));
    EXPECT_EQ(core::LoadRootPicture(root_, c.Picture).convertToFormat(QImage::Format_RGB32), sample);
  }
}

}  // namespace
}  // namespace coretest
