#include "core/chart_state.h"
#include "core/colour_tables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace core;

void TouchFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class ChartStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    savedCurrent_ = QDir::currentPath();
    StartupRootChoice = RootFolderChoice{};
    StartupRootChoice.currentFolder = temp_.filePath(QStringLiteral("cwd"));
    StartupRootChoice.executableFolder = temp_.filePath(QStringLiteral("bin"));
    StartupRootChoice.dataHome = temp_.filePath(QStringLiteral("share"));
    QDir().mkpath(StartupRootChoice.currentFolder);
    QDir().mkpath(StartupRootChoice.executableFolder);
  }
  void TearDown() override {
    QDir::setCurrent(savedCurrent_);
    StartupRootChoice = RootFolderChoice{};
  }
  QTemporaryDir temp_;
  QString savedCurrent_;
};

TEST_F(ChartStateTest, RootFolderChoiceFollowsOverrideThenMarkerThenDataHome) {
  const QString cwd = StartupRootChoice.currentFolder + QLatin1Char('/');
  const QString bin = StartupRootChoice.executableFolder + QLatin1Char('/');
  const QString home = StartupRootChoice.dataHome + QStringLiteral("/orvantix/");

  // Neither folder holds the marker: the per-user data folder, whatever the current folder.
  EXPECT_EQ(ChooseRootFolder(StartupRootChoice), home);

  // The executable's folder with the marker in another letter case.
  TouchFile(bin + QStringLiteral("tarvo.res"));
  EXPECT_EQ(ChooseRootFolder(StartupRootChoice), bin);

  // The current folder wins over the executable's.
  TouchFile(cwd + QStringLiteral("Tarvo.Res"));
  EXPECT_EQ(ChooseRootFolder(StartupRootChoice), cwd);

  // The command-line folder wins over both, with a slash added.
  RootFolderChoice withOverride = StartupRootChoice;
  withOverride.overrideFolder = temp_.filePath(QStringLiteral("given"));
  EXPECT_EQ(ChooseRootFolder(withOverride), withOverride.overrideFolder + QLatin1Char('/'));

  // A folder named like the marker does not count.
  QTemporaryDir other;
  QDir().mkpath(other.filePath(QStringLiteral("TARVO.RES")));
  EXPECT_FALSE(HoldsRootMarker(other.path()));
}

TEST_F(ChartStateTest, SetDefaultsGivesBuiltInValues) {
  const QString root = StartupRootChoice.currentFolder + QLatin1Char('/');
  TouchFile(root + QStringLiteral("TARVO.RES"));
  ASSERT_TRUE(SetDefaults());
  EXPECT_EQ(QDir::currentPath() + QLatin1Char('/'), root);

  const ChartState& s = CurrentChartState;
  EXPECT_EQ(s.RootFolder, root);
  EXPECT_EQ(s.ConstelFolder, root);
  EXPECT_EQ(s.ImageFolders[1], root + QStringLiteral("DSS/"));
  EXPECT_EQ(s.ImageFolders[2], root + QStringLiteral("IMAGEDB/"));
  EXPECT_EQ(s.ImageFolders[3], root + QStringLiteral("IMAGEDB/USER/"));
  EXPECT_EQ(s.ImageFolders[4], root);
  EXPECT_EQ(s.LastPictureFolder, root);
  EXPECT_TRUE(s.CentreObjectName.isEmpty());
  EXPECT_TRUE(s.ConstellationFilter.isEmpty());

  EXPECT_EQ(s.RedrawEnabled, -1);
  EXPECT_EQ(s.StarLimit, 0.0f);
  EXPECT_EQ(s.StarSizeOffset, 0.25f);
  EXPECT_EQ(s.MagnitudeContrast, 5.0f);
  EXPECT_EQ(s.DsoDisplay, 1);
  EXPECT_EQ(s.ShowVariableStars, 1);
  EXPECT_EQ(s.ShowDoubleStars, 1);
  EXPECT_EQ(s.ShowConstellationLabels, 1);
  EXPECT_EQ(s.ShowLabels, 0);
  EXPECT_EQ(s.FullCards, 1);
  EXPECT_EQ(s.EquatorialGrid, 1);
  EXPECT_EQ(s.ShowMagnitudes, -1);
  EXPECT_EQ(s.ShowLegend, 1);
  EXPECT_EQ(s.Spare3, -1);
  EXPECT_EQ(s.Spare4, -1);
  EXPECT_EQ(s.Spare5, 3);
  EXPECT_EQ(s.Spare7, 480);
  EXPECT_EQ(s.Spare9, 640);
  EXPECT_EQ(s.Spare10, -1);
  EXPECT_EQ(s.FieldFrameSpec, QStringLiteral("1;4@20.1'x15.1'"));
  EXPECT_EQ(s.FieldOfView, 10.0f);
  EXPECT_EQ(s.CentreRA, 3.76f);
  EXPECT_EQ(s.CentreDec, 24.0f);
  EXPECT_EQ(s.ChartFontName, QStringLiteral("Monotype.com"));
  EXPECT_EQ(s.ChartFontSize, 7);
  EXPECT_EQ(s.StarScale, 0.25f);
  EXPECT_EQ(s.LineWidth, 1);
  EXPECT_EQ(s.InstrumentType, 2);

  // Fixed texts keep their widths.
  EXPECT_EQ(s.LatitudeText, QStringLiteral("+3904648.0     "));
  EXPECT_EQ(s.LongitudeText, QStringLiteral("00002202.0     "));
  EXPECT_EQ(s.EyepieceListText.size(), 60);
  EXPECT_TRUE(s.EyepieceListText.startsWith(QStringLiteral("35-22-16-13-9-7-x0.63-x2.75 ")));
  EXPECT_EQ(s.EyepieceListText.trimmed(), QStringLiteral("35-22-16-13-9-7-x0.63-x2.75"));
  EXPECT_EQ(s.ApertureText, QStringLiteral("254       "));
  EXPECT_EQ(s.FocalLengthText, QStringLiteral("2500      "));
  EXPECT_EQ(s.BinocularFieldText, QStringLiteral("2.75      "));
  EXPECT_EQ(s.BinocularSpecText, QStringLiteral("25x100    "));

  EXPECT_EQ(MaintenanceFrames, 0);
  EXPECT_EQ(EditorSourceRecord, -1);
  EXPECT_EQ(CometCount, 0);
  EXPECT_EQ(AsteroidCount, 0);
  EXPECT_EQ(PortSettings[1], QStringLiteral("COM1:2400,E,7,2,RS,CD,CS0,DS0"));
  EXPECT_EQ(PortSettings[4], QStringLiteral("COM4:2400,E,7,2,RS,CD,CS0,DS0"));
  EXPECT_EQ(HorizonViewActive, 0);
  EXPECT_EQ(FillObjects, -1);
  EXPECT_EQ(FindViewField, 30.0f);
  EXPECT_EQ(MapViewField, 0.5f);
  EXPECT_EQ(Exiting, 0);
}

TEST_F(ChartStateTest, UnmarkedStartUsesDataHomeAndReportsAMissingFolder) {
  // The per-user folder does not exist yet: every value is still set, and
  // the failed change of folder is reported to the caller.
  EXPECT_FALSE(SetDefaults());
  const QString home = StartupRootChoice.dataHome + QStringLiteral("/orvantix/");
  EXPECT_EQ(CurrentChartState.RootFolder, home);
  EXPECT_EQ(CurrentChartState.ImageFolders[3], home + QStringLiteral("IMAGEDB/USER/"));
  EXPECT_EQ(ScreenColours, BuiltInColours());
  EXPECT_EQ(CurrentChartState.InstrumentType, 2);
}

TEST_F(ChartStateTest, WholeRecordCopySharesNothing) {
  SetDefaults();
  ChartState copy = CurrentChartState;
  copy.ImageFolders[2] += QStringLiteral("X/");
  copy.LatitudeText[0] = QLatin1Char('-');
  copy.CentreObjectName = QStringLiteral("M 31");
  EXPECT_NE(CurrentChartState.ImageFolders[2], copy.ImageFolders[2]);
  EXPECT_EQ(CurrentChartState.LatitudeText, QStringLiteral("+3904648.0     "));
  EXPECT_TRUE(CurrentChartState.CentreObjectName.isEmpty());
}

TEST(ColourTablesTest, BuiltInEntriesAndSchemeBase) {
  SetDefaultColours();
  // Spot checks of the built-in table, including the system colours.
  EXPECT_EQ(ScreenColours[0], static_cast<int32_t>(0x8000000F));
  EXPECT_EQ(ScreenColours[6], static_cast<int32_t>(0x80000008));
  EXPECT_EQ(ScreenColours[7], static_cast<int32_t>(0x80000005));
  EXPECT_EQ(ScreenColours[10], static_cast<int32_t>(0x80000007));
  EXPECT_EQ(ScreenColours[15], 0 + 256 * 32 + 65536 * 64);
  EXPECT_EQ(ScreenColours[16], ScreenColours[15]);
  EXPECT_EQ(ScreenColours[11], 138 + 256 * 21 + 65536 * 255);
  EXPECT_EQ(ScreenColours[45], 0 + 256 * 46 + 65536 * 91);
  EXPECT_EQ(SchemeBaseColours, ScreenColours);
  for (int32_t colour : ScreenColours) {
    EXPECT_TRUE(IsValidColour(colour));
  }

  // A change of the screen colours leaves the scheme base alone.
  ScreenColours[15] = RgbColour(1, 2, 3);
  EXPECT_EQ(SchemeBaseColours[15], RgbColour(0, 32, 64));
}

TEST(ColourTablesTest, PrintColoursMonochromeAndScreen) {
  SetDefaultColours();
  PrintColours.fill(RgbColour(9, 9, 9));
  FillPrintColours(true);
  EXPECT_EQ(PrintColours[4], static_cast<int32_t>(0x80000012));
  EXPECT_EQ(PrintColours[5], static_cast<int32_t>(0x8000000F));
  for (int entry = 0; entry < kColourCount; ++entry) {
    const bool white = entry == 11 || (entry >= 13 && entry <= 16) || entry == 21;
    const bool black = entry == 12 || (entry >= 17 && entry <= 20) || (entry >= 23 && entry <= 36);
    if (white) {
      EXPECT_EQ(PrintColours[entry], RgbColour(255, 255, 255)) << entry;
    } else if (black) {
      EXPECT_EQ(PrintColours[entry], 0) << entry;
    } else if (entry != 4 && entry != 5) {
      EXPECT_EQ(PrintColours[entry], RgbColour(9, 9, 9)) << "kept " << entry;
    }
  }
  FillPrintColours(false);
  EXPECT_EQ(PrintColours, ScreenColours);
}

TEST(ColourTablesTest, ValidColours) {
  EXPECT_TRUE(IsValidColour(0));
  EXPECT_TRUE(IsValidColour(0xFFFFFF));
  EXPECT_FALSE(IsValidColour(0x1000000));
  EXPECT_TRUE(IsValidColour(static_cast<int32_t>(0x80000012)));
  EXPECT_FALSE(IsValidColour(static_cast<int32_t>(0x80001000)));
  EXPECT_FALSE(IsValidColour(-1));
}

}  // namespace
