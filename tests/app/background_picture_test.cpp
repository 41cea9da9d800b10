// The background-picture commands on the real program: a picture file or the
// clipboard's picture under the map, and the map's picture saved as BMP.
#include "program_fixture.h"

#include "core/chart_state.h"
#include "platform/clipboard.h"
#include "toolbox/picture_commands.h"

#include <QFile>
#include <QImage>

namespace apptest {
namespace {

using core::ToolboxCommandId;

// Runs the background-picture commands on a started program, with scripted prompts in place of
// dialogs and a fake clipboard in place of the desktop's. Each test queues the prompts it expects,
// runs a command through the toolbox, checks that the script was used up, and then compares the
// chart state, the check boxes, the map and the files on disk.
class BackgroundPictureTest : public ProgramTest {
 protected:
  // The base set-up has to come first. The fake clipboard is a member, so it is already in place
  // when the program starts.
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
  }
  static void Run(ToolboxCommandId command) { Box().ToolboxCommand(command); }
  // Reads a check box by its control name and index: 1 is checked, 0 is not.
  static int Box2(int index) { return core::ToolboxControls().Value(core::ControlName(QStringLiteral("Check2"), index)); }
  // One solid colour, so a test can recognise the picture by an exact pixel value; PNG and BMP as
  // written here keep it without loss.
  static QImage Picture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 10));
    return picture;
  }
  // A file that cannot be opened gives an empty array, so a comparison with expected content fails
  // instead of stopping the test.
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Must stay declared before useClipboard_, which refers to it: members are built in this order
  // and destroyed in reverse.
  platform::FakeClipboard clipboard_;
  platform::ScopedClipboard useClipboard_{clipboard_};
};

const QString kOpenTitle = QStringLiteral("Select the image file to set as map background");

TEST_F(BackgroundPictureTest, PictureFileUnderTheMap) {
  const QString file = root_ + QStringLiteral("pictures/m42.png");
  ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("pictures")));
  ASSERT_TRUE(Picture(64, 48).save(file));
  // The answer is queued before the command runs, because the command asks for the file while it
  // is running.
  prompts_.ExpectOpenFile(kOpenTitle, file);
  Run(ToolboxCommandId::LoadBackgroundPicture);
  prompts_.VerifyDone();
  EXPECT_EQ(prompts_.Asked().back().Filter, QStringLiteral("All Files|*.*|JPG Graphics|*.jpg"));
  // The mode is -1 while a picture is shown and 0 when there is none.
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, -1);
  EXPECT_EQ(core::BackgroundImageFile, file);
  EXPECT_EQ(core::CurrentChartState.ImageFolders[core::kUserPictures], root_ + QStringLiteral("pictures/"));
  EXPECT_EQ(Control<QLineEdit>(QStringLiteral("Text2(18)"))->text(), file);
  EXPECT_EQ(Box2(5), 1);
  EXPECT_EQ(Box2(6), 1);
  EXPECT_EQ(Map().BackgroundPicture().size(), QSize(64, 48));
  // The chart is drawn over the picture: its colour shows where the chart
  // leaves the background.
  const QImage chart = Map().ChartImage();
  // Every fourth pixel in both directions is sampled, and more than a quarter of the samples must
  // have the picture's colour. A chart of 800 by 600 gives 200 * 150 = 30000 samples, so more than
  // 7500 must match.
  int pictured = 0;
  for (int y = 0; y < chart.height(); y += 4) {
    for (int x = 0; x < chart.width(); x += 4) pictured += chart.pixelColor(x, y) == QColor(200, 40, 10) ? 1 : 0;
  }
  EXPECT_GT(pictured, (chart.width() / 4) * (chart.height() / 4) / 4);

  // A file that does not exist: the background mode and the marker lines off.
  mapwin::Tools().Overlays.Line4[0].Visible = true;
  prompts_.ExpectOpenFile(kOpenTitle, root_ + QStringLiteral("pictures/none.png"));
  Run(ToolboxCommandId::LoadBackgroundPicture);
  prompts_.VerifyDone();
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, 0);
  EXPECT_FALSE(mapwin::Tools().Overlays.Line4[0].Visible);
  EXPECT_EQ(Box2(5), 0);
  EXPECT_EQ(Box2(6), 0);
  EXPECT_TRUE(Map().BackgroundPicture().isNull());

  // A file that is no picture: a message, and nothing changes.
  const QString text = root_ + QStringLiteral("pictures/notes.jpg");
  // The name fits the JPG filter, so only the content can show that this is no picture.
  Touch(text, "not a picture");
  prompts_.ExpectOpenFile(kOpenTitle, text);
  prompts_.ExpectMessage(QStringLiteral("The file is not a picture that can be read:\r\n") + text,
                         QStringLiteral("Background picture"), platform::Buttons::Ok);
  Run(ToolboxCommandId::LoadBackgroundPicture);
  prompts_.VerifyDone();
  // Still the first picture's name, after both the missing file and the unreadable one.
  EXPECT_EQ(core::BackgroundImageFile, file);
  EXPECT_EQ(Box2(6), 0);
}

TEST_F(BackgroundPictureTest, ClipboardPictureUnderTheMap) {
  const QString clipFile = root_ + QStringLiteral("CLIPB.BMP");
  // A clipboard that holds only text counts as holding no image.
  clipboard_.SetText(QStringLiteral("M 42"));
  prompts_.ExpectMessage(QStringLiteral("The clipboard does not contain an image yet"),
                         QStringLiteral("Paste not possible"), platform::Buttons::Ok);
  Run(ToolboxCommandId::PasteBackgroundPicture);
  prompts_.VerifyDone();
  EXPECT_FALSE(QFileInfo::exists(clipFile));
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, 0);
  EXPECT_TRUE(core::BackgroundImageFile.isEmpty());

  clipboard_.SetImage(Picture(40, 30));
  Run(ToolboxCommandId::PasteBackgroundPicture);
  QImage written;
  // Naming the format makes the load depend on the file really being BMP, whatever its extension.
  ASSERT_TRUE(written.load(clipFile, "BMP"));
  EXPECT_EQ(written.size(), QSize(40, 30));
  EXPECT_EQ(written.pixelColor(5, 5), QColor(200, 40, 10));
  EXPECT_EQ(core::CurrentFileName, clipFile);
  EXPECT_EQ(core::BackgroundImageFile, clipFile);
  EXPECT_EQ(core::CurrentChartState.BackgroundImageMode, -1);
  EXPECT_EQ(core::CurrentChartState.ImageFolders[core::kUserPictures], root_);
  EXPECT_EQ(Box2(6), 1);
  EXPECT_EQ(Map().BackgroundPicture().size(), QSize(40, 30));
}

// The map's picture saved as BMP: only the extension changes; an existing
// file is replaced on Yes and kept on No and Cancel.
TEST_F(BackgroundPictureTest, MapPictureSavedAsBmp) {
  const QString saveTitle = QStringLiteral("Save the map and picture as BMP");
  ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("MY.MAPS")));
  // An extension is replaced, a missing one is added, and a dot in a folder's name is not taken
  // for the start of an extension. None of the three targets exists yet, so no overwriting
  // question is queued.
  const std::pair<QString, QString> names[] = {
      {root_ + QStringLiteral("SKY.PNG"), root_ + QStringLiteral("SKY.BMP")},
      {root_ + QStringLiteral("SKY2"), root_ + QStringLiteral("SKY2.BMP")},
      {root_ + QStringLiteral("MY.MAPS/SKY.PNG"), root_ + QStringLiteral("MY.MAPS/SKY.BMP")},
  };
  for (const auto& [chosen, saved] : names) {
    prompts_.ExpectSaveFile(saveTitle, chosen);
    Run(ToolboxCommandId::SaveMapPicture);
    prompts_.VerifyDone();
    QImage picture;
    EXPECT_TRUE(picture.load(saved, "BMP")) << saved.toStdString();
    EXPECT_EQ(picture.size(), Map().ChartImage().size());
    EXPECT_EQ(core::CurrentFileName, saved);
  }
  EXPECT_EQ(prompts_.Asked().back().Default, QStringLiteral("OVERLAY.BMP"));
  EXPECT_EQ(prompts_.Asked().back().Folder, root_);

  const QString existing = root_ + QStringLiteral("SKY.BMP");
  const QString question = QStringLiteral("Should the previous file be overwritten?\r\nYes=Replace (Cancel=abort saving)");
  // The old content is written anew for each answer, so no pass depends on what the one before
  // left.
  for (platform::Answer answer : {platform::Answer::No, platform::Answer::Cancel, platform::Answer::Yes}) {
    Touch(existing, "old");
    prompts_.ExpectSaveFile(saveTitle, existing);
    prompts_.ExpectMessage(question, QStringLiteral("Overwriting confirmation"), platform::Buttons::YesNoCancel,
                           answer);
    Run(ToolboxCommandId::SaveMapPicture);
    prompts_.VerifyDone();
    if (answer == platform::Answer::Yes) {
      // A BMP file starts with the letters BM, which the old content does not.
      EXPECT_TRUE(Bytes(existing).startsWith("BM"));
    } else {
      EXPECT_EQ(Bytes(existing), QByteArray("old")) << platform::AnswerName(answer).toStdString();
    }
  }
  // Cancelled: nothing is written.
  prompts_.ExpectSaveFile(saveTitle, std::nullopt);
  Run(ToolboxCommandId::SaveMapPicture);
  prompts_.VerifyDone();
}

}  // namespace
}  // namespace apptest
