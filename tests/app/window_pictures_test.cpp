// The pictures the windows show from the data root: the splash's night sky
// behind its texts, the restart window's quick reference between its texts
// and the toolbox's docked viewer at start. Without the file, or with a
// damaged one, each window keeps its plain background and asks nothing (the
// fixtures fail on any message box).
#include "program_fixture.h"

#include "app/small_windows.h"
#include "core/program_pictures.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "toolbox/info_card.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>

namespace apptest {
namespace {

// A picture with a colour of its own in each quarter, so that a picture cut
// or turned would not compare equal.
QImage Sample(const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  const int w = size.width() / 2;
  const int h = size.height() / 2;
  image.fill(QColor(0, 32, 64));
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      image.setPixel(x, y, qRgb(x < w ? 200 : 20, y < h ? 180 : 40, (x + y) % 256));
    }
  }
  return image;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// What the root holds at a picture's name.
enum class File { Good, Missing, Damaged };

struct FileCase {
  const char* What;
  File State;
};
constexpr FileCase kFileCases[] = {{"a picture", File::Good},
                                   {"no file", File::Missing},
                                   {"a file cut short", File::Damaged}};

// Writes (or leaves out) the picture's file in the root; a damaged file is
// a good one cut in half.
void PutPicture(const QString& root, core::RootPicture picture, File state, const QImage& image) {
  const QString path = root + core::RootPictureName(picture);
  QFile::remove(path);
  if (state == File::Missing) return;
  const QByteArray bytes = Png(image);
  Touch(path, state == File::Good ? bytes : bytes.left(bytes.size() / 2));
}

QImage LabelPicture(const QLabel& label) {
  const QPixmap pixmap = label.pixmap();
  return pixmap.isNull() ? QImage() : pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(StartupTest, SplashShowsTheNightSkyOfTheRootBehindItsTexts) {
  const QImage night = Sample(QSize(600, 340));
  for (const FileCase& c : kFileCases) {
    SCOPED_TRACE(c.What);
    PutPicture(root_, core::RootPicture::Night, c.State, night);
    app::Presentacion splash(root_);
    splash.show();
    QCoreApplication::processEvents();
    const QImage shown = LabelPicture(*splash.Image1[2]);
    EXPECT_EQ(shown.isNull(), c.State != File::Good);
    if (c.State == File::Good) {
      EXPECT_EQ(shown, night);
      // The picture fills the panel, the texts lie on it.
      EXPECT_GE(splash.Image1[2]->width(), night.width());
      EXPECT_GE(splash.Image1[2]->height(), night.height());
      EXPECT_EQ(splash.Label5->parentWidget(), splash.Image1[2]);
    }
    // The dark panel colour stays behind it, or alone without it.
    EXPECT_EQ(splash.Image1[2]->palette().color(QPalette::Window), QColor(4, 8, 40));
  }
}

TEST_F(StartupTest, RestartWindowShowsTheQuickReferenceOfTheRoot) {
  const QImage quickHelp = Sample(QSize(480, 250));
  core::CurrentChartState.RootFolder = root_;
  for (const FileCase& c : kFileCases) {
    SCOPED_TRACE(c.What);
    PutPicture(root_, core::RootPicture::QuickHelp, c.State, quickHelp);
    app::restarting window;
    const QImage shown = LabelPicture(*window.Image1);
    EXPECT_EQ(shown.isNull(), c.State != File::Good);
    EXPECT_EQ(window.Image1->isVisibleTo(&window), c.State == File::Good);
    if (c.State == File::Good) {
      EXPECT_EQ(shown, quickHelp);
    }
    // Between the question and the note on the visual help.
    const QList<QLabel*> labels = window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0], window.Label1[0]);
    EXPECT_EQ(labels[1], window.Image1);
    EXPECT_EQ(labels[2], window.Label1[1]);
  }
}

// The splash that start-up shows before the settings are read takes its
// picture from the root given on the command line; "About" shows it again.
TEST_F(ProgramTest, StartUpSplashTakesTheNightSkyOfTheChosenRoot) {
  const QImage night = Sample(QSize(600, 340));
  PutPicture(root_, core::RootPicture::Night, File::Good, night);
  StartProgram();
  Control<QPushButton>(QStringLiteral("Command2(20)"))->click();  // "About"
  QWidget* splash = VisibleWindow(QStringLiteral("Presentacion"));
  ASSERT_NE(splash, nullptr);
  const QLabel* panel = splash->findChild<QLabel*>(QStringLiteral("Image1(2)"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(LabelPicture(*panel), night);
}

// The docked viewer's picture at start: the root's start picture, fitted to
// the box; black without it.
class StartPictureTest : public ProgramTest {
 protected:
  QImage StartPicture(File state, const QSize& size) {
    PutPicture(root_, core::RootPicture::Presentacion, state, Sample(size));
    StartProgram();
    return toolbox::Controls(Box()).Picture3->Picture().convertToFormat(QImage::Format_RGB32);
  }

  static bool AllBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFF) != 0) return false;
      }
    }
    return true;
  }
};

TEST_F(StartPictureTest, ThePictureOfTheBoxSize) {
  const QSize box(platform::TwipsToWholePixels(toolbox::kDockedViewerWidthTwips),
                  platform::TwipsToWholePixels(toolbox::kDockedViewerHeightTwips));
  EXPECT_EQ(StartPicture(File::Good, box), Sample(box));
  EXPECT_EQ(toolbox::Controls(Box()).Picture3->size(), box);
}

TEST_F(StartPictureTest, ALargerPictureIsFittedAndCutToTheBox) {
  const QSize box(platform::TwipsToWholePixels(toolbox::kDockedViewerWidthTwips),
                  platform::TwipsToWholePixels(toolbox::kDockedViewerHeightTwips));
  // Twice as wide as the box's shape: scaled to the box's height, the sides cut.
  const QImage shown = StartPicture(File::Good, QSize(box.height() * 4, box.height() * 2));
  EXPECT_EQ(shown.size(), box);
  EXPECT_EQ(toolbox::Controls(Box()).Picture3->size(), box);
  const QImage expected = Sample(QSize(box.height() * 4, box.height() * 2))
                              .scaled(QSize(box.height() * 2, box.height()), Qt::KeepAspectRatioByExpanding,
                                      Qt::SmoothTransformation);
  const QImage cut = expected.copy((expected.width() - box.width()) / 2, 0, box.width(), box.height());
  EXPECT_EQ(shown, cut);
}

TEST_F(StartPictureTest, WithoutAPictureTheBoxStaysBlack) {
  for (const File state : {File::Missing, File::Damaged}) {
    SCOPED_TRACE(state == File::Missing ? "no file" : "a file cut short");
    EXPECT_TRUE(AllBlack(StartPicture(state, QSize(226, 208))));
    // The next run starts on the same root.
    CloseProgramWindows();
    ASSERT_TRUE(ResetForStartupOn(root_));
  }
}

}  // namespace
}  // namespace apptest
