// ShowObjectViewer on the real program's windows: what each mode and docking
// leaves on screen, the window's size, place and caption, the picture effects
// in the floating window, the docked picture, the observation help's
// conditions, an unreadable picture, and the chart drawn for objects without
// a picture.
#include "app/program_fixture.h"

#include "catalog/active_object.h"
#include "core/control_names.h"
#include "objects/picture_lookup.h"
#include "platform/twips.h"
#include "toolbox/info_card.h"
#include "viewer/object_viewer.h"
#include "viewer/photo.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using apptest::ProgramTest;
using coretest::Touch;
using viewer::Photo;

// Both colours carry full alpha, which is what QImage::pixel returns for an RGB32 image, so the
// tests can compare pixels with them directly, without masking.
constexpr QRgb kTopLeft = 0xFFF02020u;
constexpr QRgb kTopRight = 0xFF20F020u;

// Rounds to the nearest pixel instead of truncating, so the expected sizes below depend on this
// rounding. At 15 twips to the pixel, 5490 becomes 366 and 435 becomes 29.
int Px(double twips) { return static_cast<int>(std::lround(platform::TwipsToPixels(twips))); }

// A picture of two halves, red and green, w x h.
QImage TwoHalves(int w, int h) {
  // The split is by column over the full height, and w / 2 is an integer division: for w = 40,
  // columns 0 to 19 are red and 20 to 39 green. An odd width gives the extra column to green.
  QImage picture(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) picture.setPixel(x, y, x < w / 2 ? kTopLeft : kTopRight);
  }
  return picture;
}

// Only these five fields are filled; the rest keep the record's defaults. A test that needs a size
// text for the outline has to set it itself.
catalog::ObjectRecord Object(const char* name1, const char* name2, const char* type) {
  catalog::ObjectRecord rec;
  catalog::RecordField(catalog::kFieldName1, rec, QString::fromUtf8(name1));
  catalog::RecordField(catalog::kFieldName2, rec, QString::fromUtf8(name2));
  catalog::RecordField(catalog::kFieldObjectType, rec, QString::fromUtf8(type));
  catalog::RecordField(catalog::kFieldRaText, rec, QStringLiteral("00 42.7"));
  catalog::RecordField(catalog::kFieldDecText, rec, QStringLiteral("+41 16"));
  return rec;
}

enum class Mode { Pic, Map, Find };

class ObjectViewerTest : public ProgramTest {
 protected:
  // The controls are set after StartProgram so that these values are the ones the tests run with.
  // Each test starts undocked, in "Pic", at 100 % and with the floating window hidden; the tests
  // below state only what they change.
  void SetUp() override {
    ProgramTest::SetUp();
    StartProgram();
    // A reference, so the assignments go straight into the live chart state. The lookup then
    // searches only below this test's root.
    auto& folders = core::CurrentChartState.ImageFolders;
    folders[core::kSurveyPictures] = root_ + QStringLiteral("DSS/");
    folders[core::kPictureDatabase] = root_ + QStringLiteral("IMAGEDB/");
    folders[core::kUserPictures] = root_ + QStringLiteral("IMAGEDB/USER/");
    // The folder is the object's type and the file its name without the space, which is how the
    // lookup finds the class picture of "NGC 224". The file isn't created here; a test that wants
    // it calls WritePicture.
    picturePath_ = root_ + QStringLiteral("IMAGEDB/GALXY/NGC224.jpg");
    Controls().SetValue(core::kViewerCheck, 1);
    SetDocked(false);
    SetMode(Mode::Pic);
    Controls().SetValue(core::kViewerModeList, 0);
    Controls().SetValue(core::kObsDbCheck, 0);
    // Without the outline, which the toolbox draws over pictures by default.
    Controls().SetValue(core::kProfileCheck, 0);
    Controls().SetText(core::kViewerZoomBox, QStringLiteral("100 %"));
    catalog::ActiveObject = Object("NGC 224", "", "GALXY");
    Photo::Instance().hide();
  }

  static core::ToolboxControlStore& Controls() { return core::ToolboxControls(); }
  static void SetDocked(bool docked) { Controls().SetValue(core::kDockedCheck, docked ? 1 : 0); }
  // Writes all three options each time, so exactly one is left at 1 whatever was chosen before.
  static void SetMode(Mode mode) {
    Controls().SetValue(core::kViewerPictureOption, mode == Mode::Pic ? 1 : 0);
    Controls().SetValue(core::kViewerMapOption, mode == Mode::Map ? 1 : 0);
    Controls().SetValue(core::kViewerFindOption, mode == Mode::Find ? 1 : 0);
  }

  // The format is PNG whatever the suffix says. PNG is lossless, so tests can expect exact colours
  // from a file named .jpg. The resolve cache is cleared after saving because an earlier search
  // may have remembered the path as missing. A failed ASSERT leaves only this helper, not the
  // calling test.
  void WritePicture(const QImage& picture, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(picture.save(path, "PNG"));
    platform::ClearResolvePathCache();
  }

  // Shows the active object, the way the program's callers do.
  static void Show(core::ViewerOption option = core::ViewerOption::Refresh, const QString& path = QString()) {
    // The viewer gets a named local string, so the caller's path stays as it was. An empty path
    // makes the viewer look the pictures up; any other path is used as it is.
    QString imagePath = path;
    viewer::ShowObjectViewer(catalog::ActiveObject, option, imagePath);
  }

  static QLabel* Card() { return toolbox::Controls(Box()).Label2[static_cast<std::size_t>(toolbox::kInfoCardLabel)]; }
  static QSize PhotoSize() { return Photo::Instance().frameGeometry().size(); }
  static QSize DockedSize() {
    return QSize(platform::TwipsToWholePixels(toolbox::kDockedViewerWidthTwips),
                 platform::TwipsToWholePixels(toolbox::kDockedViewerHeightTwips));
  }

  QString picturePath_;
};

// What a call leaves on screen.
enum class Shown { UndockedPicture, DockedPicture, UndockedChart, DockedChart, Card, NothingDrawn };

// Gives EXPECT_STREQ readable words, so a failing table row reports "card" and not a number.
const char* Name(Shown s) {
  switch (s) {
    case Shown::UndockedPicture: return "undocked picture";
    case Shown::DockedPicture: return "docked picture";
    case Shown::UndockedChart: return "undocked chart";
    case Shown::DockedChart: return "docked chart";
    case Shown::Card: return "card";
    case Shown::NothingDrawn: return "nothing drawn";
  }
  return "";
}

// One row of the table test. In ListMode, 4 asks for the card alone, while 3 shows a picture if
// there is one and the card if not. PictureOnDisk governs only the file at picturePath_; a
// non-empty PassedPath bypasses the lookup altogether.
struct TableCase {
  const char* Label;
  bool Docked;
  Mode ViewerMode;
  int ListMode;  // Combo2
  bool PictureOnDisk;
  const char* PassedPath;  // "" lets the viewer look the pictures up
  core::ViewerOption Option;
  Shown Expected;
};

// Each row clears the screen, plants marker values, makes one call and then works out from the
// widgets and markers what was shown. The rows share one program, so anything a row depends on
// must be reset inside the loop.
TEST_F(ObjectViewerTest, EachCaseLeavesWhatTheTableSays) {
  const auto kRefresh = core::ViewerOption::Refresh;
  const std::vector<TableCase> cases = {
      {"Data shows the card only", false, Mode::Pic, 4, true, "", kRefresh, Shown::Card},
      {"Data shows the card when docked too", true, Mode::Map, 4, true, "", kRefresh, Shown::Card},
      {"Map with a picture draws the chart", false, Mode::Map, 1, true, "", kRefresh, Shown::UndockedChart},
      {"Find with a picture draws the chart, docked", true, Mode::Find, 2, true, "", kRefresh, Shown::DockedChart},
      {"Pic with a picture", false, Mode::Pic, 0, true, "", kRefresh, Shown::UndockedPicture},
      {"Pic with a picture, docked", true, Mode::Pic, 0, true, "", kRefresh, Shown::DockedPicture},
      {"Pic with a missing file falls back to the chart", false, Mode::Pic, 0, false, "/no/such/NGC224.jpg", kRefresh,
       Shown::UndockedChart},
      {"Pic/Data with a missing file falls back to the card", false, Mode::Pic, 3, false, "/no/such/NGC224.jpg",
       kRefresh, Shown::Card},
      {"Pic/Data with a picture shows it", false, Mode::Pic, 3, true, "", kRefresh, Shown::UndockedPicture},
      {"pictures only, without one", false, Mode::Pic, 0, false, "", core::ViewerOption::PicturesOnly,
       Shown::NothingDrawn},
      {"pictures only, with one", false, Mode::Pic, 0, true, "", core::ViewerOption::PicturesOnly,
       Shown::UndockedPicture},
  };
  const QImage picture = TwoHalves(40, 20);
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // Removing first gives each row the same start, whatever the row before left. The cache has to
    // be cleared below as well, since WritePicture does so only for rows that have a picture.
    QFile::remove(picturePath_);
    if (c.PictureOnDisk) WritePicture(picture, picturePath_);
    platform::ClearResolvePathCache();
    SetDocked(c.Docked);
    SetMode(c.ViewerMode);
    Controls().SetValue(core::kViewerModeList, c.ListMode);
    Photo& photo = Photo::Instance();
    // The hiding comes after the docked box and mode are set, because changing the docked box can
    // itself redraw the viewer. Whatever is showing after Show was then put there by Show.
    photo.hide();
    toolbox::Controls(Box()).Image2->hide();
    toolbox::Controls(Box()).Picture3->hide();
    Card()->hide();
    // Markers that the call must overwrite or leave: "stale" tells whether the lookup ran, a field
    // of view of 123 whether a chart was drawn, and tab 3 whether the toolbox was brought back to
    // tab 0.
    core::ViewerImageList.fill(QStringLiteral("stale"));
    core::DetailChartState.FieldOfView = 123;
    Controls().SetValue(core::kMainTabs, 3);
    Show(c.Option, QString::fromUtf8(c.PassedPath));

    const bool chartDrawn = core::DetailChartState.FieldOfView != 123;
    std::optional<Shown> seen;
    // The toolbox widgets are asked with isHidden, which reports their own state, and not
    // isVisible, which would also be false when a parent is hidden. If a chart was drawn but no
    // display shows it, no branch matches and the assertion below fails.
    if (!Card()->isHidden()) {
      seen = Shown::Card;
    } else if (!toolbox::Controls(Box()).Image2->isHidden()) {
      seen = Shown::DockedPicture;
    } else if (!toolbox::Controls(Box()).Picture3->isHidden() && chartDrawn) {
      seen = Shown::DockedChart;
    } else if (photo.isVisible() && !photo.Picture1->isHidden() && chartDrawn) {
      // The chart test comes before the picture test, so a redrawn field of view decides between
      // them. A picture must also have its own size, 40 x 20, which a leftover chart display would
      // not have.
      seen = Shown::UndockedChart;
    } else if (photo.isVisible() && !photo.Picture1->isHidden() && photo.Picture1->size() == picture.size()) {
      seen = Shown::UndockedPicture;
    } else if (!chartDrawn) {
      seen = Shown::NothingDrawn;
    }
    ASSERT_TRUE(seen.has_value());
    EXPECT_STREQ(Name(*seen), Name(c.Expected));

    // The lookup runs unless the card alone is asked for or a path is passed.
    const bool lookedUp = c.ListMode != 4 && QString::fromUtf8(c.PassedPath).isEmpty();
    // Entry 1 belongs to a picture source that has no file here. The lookup still rewrites it, so
    // "stale" survives only when no lookup ran.
    EXPECT_EQ(core::ViewerImageList[1] == QStringLiteral("stale"), !lookedUp);
    if (lookedUp) {
      // Entry 2 is where the class picture at picturePath_ is listed, so it is empty exactly when
      // the row has no file.
      EXPECT_EQ(core::ViewerImageList[2].isEmpty(), !c.PictureOnDisk);
    }
    // The docked viewer and the card bring the toolbox to " Main " / "View".
    const bool toolboxPage = c.Docked || c.Expected == Shown::Card;
    if (toolboxPage && c.Expected != Shown::NothingDrawn) {
      EXPECT_EQ(Controls().Value(core::kMainTabs), 0);
      EXPECT_EQ(Controls().Value(core::kMainInnerTabs), 0);
    }
    if (c.Docked) {
      EXPECT_FALSE(photo.isVisible());
    }
    // "Nothing drawn" is held to the same sizes as the chart: the window is given its chart size
    // even when it then stays hidden.
    if (c.Expected == Shown::UndockedChart || c.Expected == Shown::NothingDrawn) {
      EXPECT_EQ(PhotoSize(), QSize(Px(5490), Px(5730)));
      EXPECT_EQ(photo.Picture1->size(), QSize(Px(5295), Px(5295)));
    }
    // At 100 % the window fits the picture plus a fixed frame. At 15 twips to the pixel, a 40 x 20
    // picture gives a window of 42 x 49.
    if (c.Expected == Shown::UndockedPicture) {
      EXPECT_EQ(PhotoSize(), QSize(picture.width() + Px(30), picture.height() + Px(435)));
      EXPECT_EQ(photo.windowTitle(), QStringLiteral("Viewer - NGC224"));
    }
    if (c.Expected == Shown::NothingDrawn) {
      EXPECT_TRUE(photo.Picture1->isHidden());  // "Pic" hides the display
      EXPECT_FALSE(photo.isVisible());
    }
  }
}

// "Pic/Data" without a picture shows the card on the toolbox and leaves the
// floating window as it was, shown or hidden, its display hidden.
TEST_F(ObjectViewerTest, PicDataWithoutAPictureLeavesTheFloatingWindowAsItWas) {
  QFile::remove(picturePath_);
  platform::ClearResolvePathCache();
  SetDocked(false);
  SetMode(Mode::Pic);
  Controls().SetValue(core::kViewerModeList, 3);
  Photo& photo = Photo::Instance();
  // Both starting states are needed: either one alone would also pass if the viewer forced the
  // window into that state. The display is shown first, so finding it hidden proves that the call
  // hid it.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    photo.setVisible(shown);
    photo.Picture1->show();
    Card()->hide();
    Show();
    EXPECT_FALSE(Card()->isHidden());
    EXPECT_EQ(photo.isVisible(), shown);
    EXPECT_TRUE(photo.Picture1->isHidden());
  }
}

// At the map window's lower-left corner while the toolbox is elsewhere; with
// the toolbox docked there, clear of the toolbox.
TEST_F(ObjectViewerTest, TheWindowSitsAtTheMapWindowsLowerLeftCorner) {
  // The map is taken out of any maximised state first, since setGeometry gives a dependable place
  // only to a normal window. The events are then processed so that the frame rectangles read below
  // are up to date.
  Map().setWindowState(Qt::WindowNoState);
  Map().show();
  Map().setGeometry(100, 80, 800, 600);
  WritePicture(TwoHalves(40, 20), picturePath_);
  QCoreApplication::processEvents();
  // The map starts at x = 100 and is 800 wide, so x = 2000 is well clear of it. The assertion
  // below makes sure of that before the plain corner case is tested.
  Box().move(2000, 0);
  ASSERT_FALSE(Box().frameGeometry().intersects(Map().frameGeometry()));
  Show();
  const QRect map = Map().frameGeometry();
  const QRect photo = Photo::Instance().frameGeometry();
  EXPECT_EQ(photo.left(), map.left());
  EXPECT_EQ(photo.bottom(), map.bottom());

  Photo::Instance().hide();
  // QRect::bottom is the last row inside the rectangle, hence the + 1. With a map bottom of 679
  // and a toolbox 300 high, the top is 380 and the toolbox's last row is 679 again.
  core::Hooks().Program.MoveToolbox(map.left(), map.bottom() + 1 - Box().frameGeometry().height());
  const QRect toolbox = Box().frameGeometry();
  ASSERT_EQ(toolbox.bottomLeft(), map.bottomLeft());
  Show();
  const QRect clear = Photo::Instance().frameGeometry();
  EXPECT_FALSE(clear.intersects(toolbox)) << clear.left() << "," << clear.top();
  // Keeping clear of the toolbox must not push the window off the screen.
  EXPECT_TRUE(Photo::Instance().screen()->availableGeometry().contains(clear));
}

TEST_F(ObjectViewerTest, TheCaptionNamesBothDesignations) {
  // Spaces are dropped from both names. The slash appears only with a second name, and one made up
  // of blanks counts as none.
  EXPECT_EQ(viewer::ViewerCaption(Object("NGC 224", "M 31", "GALXY")), QStringLiteral("Viewer - NGC224/M31"));
  EXPECT_EQ(viewer::ViewerCaption(Object("NGC 224", "", "GALXY")), QStringLiteral("Viewer - NGC224"));
  EXPECT_EQ(viewer::ViewerCaption(Object("NGC 224", "   ", "GALXY")), QStringLiteral("Viewer - NGC224"));
  // No picture is written for this object, so the caption is checked on a window that shows a
  // chart.
  catalog::ActiveObject = Object("NGC 7000", "Sh2-117", "BRTNB");
  Show();
  EXPECT_EQ(Photo::Instance().windowTitle(), QStringLiteral("Viewer - NGC7000/Sh2-117"));
}

TEST_F(ObjectViewerTest, ObjectsWithoutAPictureGetTheirOwnDrawing) {
  using viewer::ViewerDrawing;
  // The rows fix the order of the choice: Map or Find gives the field map whatever the object is,
  // and so does a type ending in "?". Only then do the type and second name count, and a double
  // star gets its sketch even with a "GCVS" name.
  const struct {
    const char* Name2;
    const char* Type;
    bool MapOrFind;
    ViewerDrawing Expected;
  } cases[] = {
      {"", "GALXY", false, ViewerDrawing::FieldMap},
      {"", "DBL*", false, ViewerDrawing::EyepieceSketch},
      {"", "DBL?", false, ViewerDrawing::FieldMap},  // a doubtful type gets the map, even a double star
      {"", "DBL*", true, ViewerDrawing::FieldMap},
      {"GCVS R AND", "VAR", false, ViewerDrawing::VariableStarMap},
      {"GCVS R AND", "VAR?", false, ViewerDrawing::FieldMap},
      {"GCVS R AND", "DBL", false, ViewerDrawing::EyepieceSketch},
      {"GCVS R AND", "VAR", true, ViewerDrawing::FieldMap},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(viewer::ChooseViewerDrawing(Object("X 1", c.Name2, c.Type), c.MapOrFind), c.Expected)
        << c.Name2 << " " << c.Type << " " << c.MapOrFind;
  }
  // On the windows: the sketch draws on the display without a chart.
  catalog::ActiveObject = Object("STF 1", "", "DBL");
  // The field of view serves as a marker again. It must still be 123 after Show, since the
  // eyepiece sketch draws no chart.
  core::DetailChartState.FieldOfView = 123;
  Show();
  EXPECT_EQ(core::DetailChartState.FieldOfView, 123);
  const QImage drawn = Photo::Instance().Picture1->Picture();
  // Samples every second pixel in both directions and counts those that differ from the top-left
  // corner, taken as background. A blank display would count 0.
  int lit = 0;
  for (int y = 0; y < drawn.height(); y += 2) {
    for (int x = 0; x < drawn.width(); x += 2) lit += drawn.pixel(x, y) != drawn.pixel(0, 0) ? 1 : 0;
  }
  EXPECT_GT(lit, 20);
}

TEST_F(ObjectViewerTest, TheEffectsApplyInTheFloatingWindowAndDoubleSizeStaysOnlyAt200) {
  WritePicture(TwoHalves(40, 20), picturePath_);
  Controls().SetText(core::kViewerZoomBox, QStringLiteral("50 %"));
  Show();
  const QImage shown = Photo::Instance().Picture1->Picture();
  // At 50 % the picture shrinks to 20 x 10 in the middle of a 40 x 20 display, covering columns 10
  // to 29 and rows 5 to 14. Column 5 is therefore black margin, 12 lies in the red half and 27 in
  // the green half. The mask drops the alpha byte.
  EXPECT_EQ(shown.pixel(5, 10) & 0xFFFFFFu, 0u);
  EXPECT_EQ(shown.pixel(12, 10), kTopLeft);
  EXPECT_EQ(shown.pixel(27, 10), kTopRight);
  // The work picture holds the result.
  EXPECT_EQ(Photo::Instance().Picture2->Picture().convertToFormat(QImage::Format_RGB32),
            shown.convertToFormat(QImage::Format_RGB32));

  // Only a zoom that comes to 200 keeps "double size" ticked. 199 and 201 test both neighbours,
  // and "200,4 %" shows that a decimal comma is accepted and the fraction doesn't matter.
  for (const auto& [text, kept] : {std::pair{"200 %", 1}, std::pair{"199 %", 0}, std::pair{"201 %", 0},
                                   std::pair{"200,4 %", 1}, std::pair{"20 %", 0}}) {
    // Ticked again in each round, because the round before may have cleared it.
    Controls().SetValue(core::kDoubleSizeCheck, 1);
    Controls().SetText(core::kViewerZoomBox, QString::fromUtf8(text));
    Show();
    EXPECT_EQ(Controls().Value(core::kDoubleSizeCheck), kept) << text;
  }
}

TEST_F(ObjectViewerTest, TheOutlineIsDrawnOverThePictureAndTheFieldComesBack) {
  WritePicture(TwoHalves(120, 90), picturePath_);
  catalog::RecordField(catalog::kFieldSizeText, catalog::ActiveObject, QStringLiteral("4'x2'"));
  Controls().SetValue(core::kProfileCheck, 1);
  // A copy, not a reference, so it can show whether drawing the outline put the chart state back.
  const core::ChartState before = core::CurrentChartState;
  Show();
  EXPECT_TRUE(core::CurrentChartState == before);
  Photo& photo = Photo::Instance();
  // The outline is on the display only; the work picture keeps the effects' result.
  EXPECT_NE(photo.Picture1->Picture().convertToFormat(QImage::Format_RGB32),
            photo.Picture2->Picture().convertToFormat(QImage::Format_RGB32));
  // At 100 % and with no other effect on, the work picture must equal the source pixel for pixel,
  // so an outline drawn into it would show up here.
  EXPECT_EQ(photo.Picture2->Picture().convertToFormat(QImage::Format_RGB32), TwoHalves(120, 90));
}

TEST_F(ObjectViewerTest, TheDockedPictureIsStretchedWithoutEffects) {
  WritePicture(TwoHalves(40, 20), picturePath_);
  // Inverse, zoom and outline are all switched on so that each would show if the docked viewer
  // applied it.
  Controls().SetValue(core::ControlName(QStringLiteral("Check2"), 0), 1);  // "Inverse"
  Controls().SetText(core::kViewerZoomBox, QStringLiteral("50 %"));
  Controls().SetValue(core::kProfileCheck, 1);
  SetDocked(true);
  const core::ChartState before = core::CurrentChartState;
  Show();
  const QPixmap pixmap = toolbox::Controls(Box()).Image2->pixmap();
  ASSERT_EQ(pixmap.size(), DockedSize());
  EXPECT_EQ(toolbox::Controls(Box()).Image2->size(), DockedSize());
  const QImage docked = pixmap.toImage();
  // Points 10 pixels in from opposite corners. Inverse would turn the red F02020 into 0FDFDF, and
  // a 50 % zoom would leave black margin here.
  EXPECT_EQ(docked.pixel(10, 10), kTopLeft);
  EXPECT_EQ(docked.pixel(DockedSize().width() - 10, DockedSize().height() - 10), kTopRight);
  EXPECT_FALSE(toolbox::Controls(Box()).Image2->isHidden());
  EXPECT_TRUE(toolbox::Controls(Box()).Picture3->isHidden());
  EXPECT_FALSE(Photo::Instance().isVisible());
  EXPECT_EQ(core::ViewerImageFile, picturePath_);
  EXPECT_TRUE(core::CurrentChartState == before);
}

// Unticking "Docked" by hand leaves no picture of the last docked object on
// the toolbox's page; the next object shows in the floating viewer.
TEST_F(ObjectViewerTest, UndockingTakesTheDockedPictureOffThePage) {
  WritePicture(TwoHalves(40, 20), picturePath_);
  SetDocked(true);
  Show();
  ASSERT_FALSE(toolbox::Controls(Box()).Image2->isHidden());
  QCheckBox* docked = toolbox::Controls(Box()).Check1[toolbox::kDockedBox];
  ASSERT_TRUE(docked->isChecked());
  // A real click on the box, so the page must be cleared by the program's own response to it. The
  // check right after it comes before any further Show.
  docked->click();
  ASSERT_FALSE(docked->isChecked());
  EXPECT_TRUE(toolbox::Controls(Box()).Image2->isHidden());
  Show();
  EXPECT_TRUE(toolbox::Controls(Box()).Image2->isHidden());
  EXPECT_TRUE(Photo::Instance().isVisible());
}

// Docking by the View page's dock button shows the picture chosen for the
// object (here its class picture, from the picture menu); ticking "Docked"
// by hand shows what a go-to to it shows, its first picture.
TEST_F(ObjectViewerTest, TheDockButtonKeepsTheChosenPicture) {
  // The survey picture is red and green, the class picture plain blue, so one pixel tells which of
  // the two is docked. The survey picture comes first in the lookup.
  WritePicture(TwoHalves(40, 20), root_ + QStringLiteral("DSS/N/0/N0224.JPG"));
  QImage blue(30, 16, QImage::Format_RGB32);
  blue.fill(0xFF2040F0u);
  WritePicture(blue, picturePath_);
  // The picture menu's class picture, in the floating viewer.
  core::ViewerImageFile = picturePath_;
  // Passing the path skips the lookup, which would otherwise replace the chosen file with the
  // first picture found.
  Show(core::ViewerOption::Refresh, picturePath_);
  ASSERT_TRUE(Photo::Instance().isVisible());
  const auto dockedPixel = [] { return toolbox::Controls(Box()).Image2->pixmap().toImage().pixel(10, 10); };

  Box().RunToolboxCommand(core::ToolboxCommandId::DockViewer);
  ASSERT_TRUE(toolbox::Controls(Box()).Check1[toolbox::kDockedBox]->isChecked());
  ASSERT_FALSE(toolbox::Controls(Box()).Image2->isHidden());
  // The blue picture has one colour throughout, so stretching it to the docked size can't change
  // the pixel compared.
  EXPECT_EQ(dockedPixel(), blue.pixel(0, 0));
  EXPECT_EQ(core::ViewerImageFile, picturePath_);

  // Show isn't called after these two writes: the docked picture comes from the change of the box
  // itself. It runs a new lookup, which finds the survey picture, hence the red pixel below.
  SetDocked(false);
  SetDocked(true);
  ASSERT_FALSE(toolbox::Controls(Box()).Image2->isHidden());
  EXPECT_EQ(dockedPixel(), kTopLeft);
  EXPECT_FALSE(Photo::Instance().isVisible());
}

TEST_F(ObjectViewerTest, ASmallerPictureLeavesNothingOfTheLargerOne) {
  WritePicture(TwoHalves(120, 90), picturePath_);
  Show();
  ASSERT_EQ(Photo::Instance().Picture1->size(), QSize(120, 90));
  catalog::ActiveObject = Object("NGC 300", "", "GALXY");
  const QImage small(30, 16, QImage::Format_RGB32);
  QImage blue = small;
  blue.fill(0xFF2040F0u);
  WritePicture(blue, root_ + QStringLiteral("IMAGEDB/GALXY/NGC300.jpg"));
  Show();
  Photo& photo = Photo::Instance();
  // The display must shrink with the picture. The comparison of the whole image after it would
  // fail on a single pixel left from the 120 x 90 one.
  EXPECT_EQ(photo.Picture1->size(), QSize(30, 16));
  EXPECT_EQ(photo.Picture1->Picture().convertToFormat(QImage::Format_RGB32), blue);
  EXPECT_EQ(PhotoSize(), QSize(30 + Px(30), 16 + Px(435)));
}

TEST_F(ObjectViewerTest, TheLookupThatFindsNoPictureEmptiesTheChosenFile) {
  WritePicture(TwoHalves(40, 20), picturePath_);
  Show();
  EXPECT_EQ(core::ViewerImageFile, picturePath_);
  // Nothing is written for NGC 300, so this lookup comes back empty and must clear the file that
  // the first object left behind.
  catalog::ActiveObject = Object("NGC 300", "", "GALXY");
  Show();
  EXPECT_TRUE(core::ViewerImageFile.isEmpty());
  // A caller's own file leaves it alone.
  core::ViewerImageFile = picturePath_;
  // A passed path means no lookup, even when the file doesn't exist, so the chosen file stays.
  Show(core::ViewerOption::Refresh, QStringLiteral("/no/such.jpg"));
  EXPECT_EQ(core::ViewerImageFile, picturePath_);
}

TEST_F(ObjectViewerTest, TheObservationHelpOpensOnlyForAChosenObjectWithEverythingInPlace) {
  WritePicture(TwoHalves(40, 20), picturePath_);
  std::vector<std::pair<QString, QString>> opened;
  // Records the calls instead of opening a help window, so the test can count them and read their
  // arguments.
  core::Hooks().Help.OpenObservationHelp = [&opened](const QString& file, const QString& keyword) {
    opened.emplace_back(file, keyword);
  };
  // The first two rows meet every condition, undocked and docked. Each later row changes one thing
  // from the first row, so a failure points to a single condition.
  const struct {
    const char* Label;
    core::ViewerOption Option;
    int ObsDb;
    bool HelpFile;
    bool PassPath;
    bool Docked;
    bool Opens;
  } cases[] = {
      {"all in place", core::ViewerOption::DefaultView, 1, true, false, false, true},
      {"all in place, docked", core::ViewerOption::DefaultView, 1, true, false, true, true},
      {"a refresh", core::ViewerOption::Refresh, 1, true, false, false, false},
      {"pictures only", core::ViewerOption::PicturesOnly, 1, true, false, false, false},
      {"Obs DB clear", core::ViewerOption::DefaultView, 0, true, false, false, false},
      {"no help file", core::ViewerOption::DefaultView, 1, false, false, false, false},
      {"a picture passed", core::ViewerOption::DefaultView, 1, true, true, false, false},
  };
  const QString help = root_ + QStringLiteral("kvl_deep.hlp");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // Cleared before the controls are set, so help opened by a change of the docked box would be
    // counted too.
    opened.clear();
    QFile::remove(help);
    if (c.HelpFile) Touch(help);
    platform::ClearResolvePathCache();
    Controls().SetValue(core::kObsDbCheck, c.ObsDb);
    SetDocked(c.Docked);
    Show(c.Option, c.PassPath ? picturePath_ : QString());
    if (c.Opens) {
      // Exactly one call is required. This is an ASSERT because the lines below read the first
      // entry.
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].first, help);
      // The keyword is the object's name without its space, as in the picture's file name.
      EXPECT_EQ(opened[0].second, QStringLiteral("NGC224"));
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
}

TEST_F(ObjectViewerTest, AnUnreadablePictureEndsQuietlyWithTheChartStateKept) {
  for (const bool docked : {false, true}) {
    SCOPED_TRACE(docked);
    QDir().mkpath(root_ + QStringLiteral("IMAGEDB/GALXY"));
    // The file exists under the right name, so the lookup finds it and the failure comes only when
    // it is read as an image. This differs from a missing file, which falls back to the chart.
    Touch(picturePath_, "not a picture at all");
    platform::ClearResolvePathCache();
    SetDocked(docked);
    // The outline is on so that the step which changes the chart state for a time is also covered
    // when there is no image to draw over.
    Controls().SetValue(core::kProfileCheck, 1);
    Photo::Instance().hide();
    const core::ChartState before = core::CurrentChartState;
    Show();
    EXPECT_TRUE(prompts_.Asked().empty());
    EXPECT_TRUE(core::CurrentChartState == before);
    // Undocked, the floating window still opens for a picture that can't be read. Docked, it stays
    // hidden.
    EXPECT_EQ(Photo::Instance().isVisible(), !docked);
    EXPECT_TRUE(Map().isVisible());
  }
}

TEST_F(ObjectViewerTest, TheHooksShowTheActiveObjectAndRefreshThePictureMenu) {
  WritePicture(TwoHalves(40, 20), picturePath_);
  // Both hooks are checked before use, so one that was never set fails here and isn't called.
  ASSERT_TRUE(core::Hooks().Viewer.FindObjectImages);
  ASSERT_TRUE(core::Hooks().Viewer.ShowObjectViewer);
  core::Hooks().Viewer.FindObjectImages(QString());
  // The menu hook only fills the list; the viewer hook after it does the showing. With an empty
  // path, both work from the active object.
  EXPECT_EQ(core::ViewerImageList[2], picturePath_);
  core::Hooks().Viewer.ShowObjectViewer(core::ViewerOption::Refresh, QString());
  EXPECT_EQ(Photo::Instance().Picture1->size(), QSize(40, 20));
}

}  // namespace
