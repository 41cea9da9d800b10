// The atlas generator window `Atlas` ("Sky Atlas Generator"): everything that
// defines a printed sky atlas. Its boxes hold the chart height (the vertical
// zoom that decides the tiling), the star and deep-sky limits of the pages,
// the page colours (17 swatches with the colour sets "Black & White",
// "Custom" and "Reset colors"), the overlay and frame options and the way
// pages go to the printer; its list shows the plan of the atlas.
//
// The window is made when the toolbox's "Generate Sky Atlas" opens it
// (loading "default.atl" from the root folder) and destroyed when closed,
// which saves "default.atl" and its limits file "default.lim" and shows the
// toolbox and the map again. The setup files are written through the safe
// replace; a failed write is reported.
//
// As the owner of atlas pages the window gives the renderer its deep-sky
// boxes (FillOwnerOptions) and the page frame its bold-frame box, label
// colour and credit line (FrameSettings).
#pragma once

#include "atlas/atlas_files.h"
#include "atlas/atlas_plan.h"
#include "atlas/atlas_runs.h"
#include "chart/render_options.h"
#include "core/single_window.h"
#include "printing/print_job.h"
#include "printing/print_target.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace atlas {

// Indexes of the boxes that others read.
inline constexpr int kStarLimitBox = 0;
inline constexpr int kStarSizeBox = 2;
inline constexpr int kProofObjectBox = 3;
inline constexpr int kZoomBox = 4;
inline constexpr int kGalaxyBox = 6;
inline constexpr int kDecGridBox = 13;
inline constexpr int kRaGridBox = 14;
inline constexpr int kProofCaptionBox = 16;
inline constexpr int kIndexZoomBox = 17;
inline constexpr int kBlockSizeBox = 18;
inline constexpr int kLimitsFileBox = 19;
inline constexpr int kGalaxyClusterBox = 20;
inline constexpr int kTextBoxCount = 21;

inline constexpr int kOnlyGeneralCheck = 0;
inline constexpr int kGalaxyClusterCheck = 1;  // "GALCL"
inline constexpr int kBoldFrameCheck = 2;
inline constexpr int kBlackNumbersCheck = 7;
inline constexpr int kDumpCheck = 8;
inline constexpr int kLabelOverlayCheck = 10;
inline constexpr int kNextLevelCheck = 11;
inline constexpr int kCheckCount = kStoredCheckCount;
inline constexpr int kReverseCheck = 2;  // Check2(2)

// The swatch of the neighbouring charts' numbers: it keeps its colour under
// "Black & White".
inline constexpr int kNeighbourSwatch = 16;

// The colour sets of Combo1, by index.
enum class ColourSet { BlackAndWhite = 0, Custom = 1, ResetColours = 2 };

// The printing modes of Option1 (PrintingMode) and the window's title
// (kAtlasTitle) are in atlas_runs.h.
inline constexpr char kAtlasCreditText[] = "Sky atlas generated with Orvantix ";

// The swatch colours the window is designed with.
std::array<platform::Colour, kSwatchCount> DesignSwatchColours();

class Atlas final : public QWidget, public core::SingleWindow<Atlas>, public AtlasRunHost {
 public:
  // The window when it is open, else nullptr.
  // Opens the window: makes and loads it when it is not open (the toolbox and
  // the map are hidden while it is open), then shows and activates it.
  static Atlas& Open();
  ~Atlas() override;

  // The controls, by the indexes the window gives them (unused indexes hold
  // nullptr).
  std::vector<QLineEdit*> Text1;
  std::vector<QLabel*> TextCaptions;  // the label beside each Text1 box
  std::vector<QCheckBox*> Check1;
  std::vector<QCheckBox*> Check2;     // 2: "reverse"
  std::vector<QRadioButton*> Option1;
  std::vector<QLabel*> cuadro;        // the swatches
  std::vector<QLabel*> Label2;        // their captions
  std::vector<QLabel*> Label1;        // 5: the font label
  std::vector<QPushButton*> Command2; // 0 load, 1 save setup, 2 limits file
  QComboBox* Combo1 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* SelectFontButton = nullptr;
  QPushButton* MakeSkyAtlasButton = nullptr;
  QPushButton* MakeIndexAtlasButton = nullptr;
  QPushButton* MakeProofMapButton = nullptr;

  // The plan of the atlas (the tiling of the zoom box's value).
  const AtlasPlan& Plan() const override { return plan_; }
  // Plans the atlas from the zoom box and lists it. A box without a number
  // becomes "23"; a zoom that needs more than 5000 charts is refused with a
  // message, the box takes back the zoom of the plan in force and the plan
  // stays.
  void PlanAtlasCharts();

  // Reads a setup file into the window (the colour set becomes "Custom"
  // first); a missing or short file leaves what it does not hold.
  void LoadAtlasSetup(const QString& path);
  // Writes the setup file and, when its name has a suffix, the limits file of
  // the plan beside it. False (after a message) when a write failed.
  bool SaveAtlasSetup(const QString& path);
  // The setup the window's controls hold, and putting one into them.
  AtlasSetup CurrentSetup() const;
  void ApplySetup(const AtlasSetup& setup);

  // The swatches' colours.
  platform::Colour SwatchColour(int swatch) const;
  void SetSwatchColour(int swatch, platform::Colour colour);
  // Sets the colour-set list and runs its handler, as a user's choice does
  // (choosing "Custom" again restores the custom colours again).
  void ChooseColourSet(ColourSet set);
  // The printing mode chosen.
  PrintingMode Mode() const;

  // What the renderer reads of the window on atlas pages.
  chart::AtlasPageOptions PageOptions() const;
  void FillOwnerOptions(chart::RenderOptions& options) const;
  // What the page frame reads.
  printing::AtlasFrameSettings FrameSettings() const override;

  // Draws the chart of CurrentChartState as an atlas page: asks `target` for
  // landscape pages, puts the page's print values into CurrentChartState,
  // starts `document` when it has not started yet, draws the chart with this
  // window as its owner in the page colours, then the ticked overlays
  // (constellation labels from the root folder's "conslab.txt", the chart
  // numbers of the limits file(s) named in the limits box). Nothing of the
  // chart state is restored: that is the caller's.
  chart::WorkingValues PrintAtlasChart(printing::PrintTarget& target,
                                       std::unique_ptr<printing::PrintDocument>& document) override;
  // Prints the numbers of chart `chart`'s neighbours in the plan on `page`
  // (in the scale the chart left there), in the neighbour swatch's colour.
  void PrintNeighbourNumbers(platform::DrawingSurface& page, int chart) const override;

  // While a run prints: the run buttons and the window's close are disabled.
  bool Running() const override { return running_; }
  void SetRunning(bool running) override;
  // Where the pages' data dump goes while "Dump also the data in TXT files"
  // is ticked and a dump file is open (empty: no dump).
  void SetDumpSink(std::function<void(const QString& line)> sink) override { dumpSink_ = std::move(sink); }

  // What the runs read of the boxes and options, as they hold them now.
  AtlasRunRequest Request() const override;
  // The runs' selection of the charts in the list (AtlasRunHost).
  void SelectChartsToPrint() override;
  bool ChartSelected(int chart) const override;
  void RepaintNow() override { repaint(); }

  // The handlers, as the controls call them.
  void SwatchClicked(int swatch);
  void SelectFont();
  void PrintingModeReleased();
  void NumberBoxLeft(int index);
  void LoadSetupClicked();
  void SaveSetupClicked();
  void LimitsFileClicked();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Atlas();
  void BuildControls();
  // The groups of controls, each added to its column of the window.
  void BuildChartsGroup(QVBoxLayout* column);
  void BuildPrintingGroup(QVBoxLayout* column);
  void BuildDeepSkyGroup(QVBoxLayout* column);
  void BuildFontGroup(QVBoxLayout* column);
  void BuildColoursGroup(QVBoxLayout* column);
  void BuildSetupGroup(QVBoxLayout* column);
  void BuildRunControls(QVBoxLayout* column);
  void LoadWindow();
  void Unload();
  void ShowFontLabel();
  void ShowSwatch(int swatch);
  void ListPlan();
  QString DefaultSetupPath() const;

  std::array<platform::Colour, kSwatchCount> swatches_{};
  std::array<platform::Colour, kSwatchCount> designColours_{};
  std::array<platform::Colour, kSwatchCount> customColours_{};
  AtlasPlan plan_;
  QString plannedZoomText_;
  bool unloaded_ = false;
  bool running_ = false;
  std::function<void(const QString& line)> dumpSink_;
};

// The run buttons' handlers: the runs of atlas_runs.h with this window as host.
void MakeSkyAtlas(Atlas& window);
void MakeIndexAtlas(Atlas& window);
void MakeProofMap(Atlas& window);

// Registers the hook of the toolbox's "Generate Sky Atlas" (ShowAtlasWindow).
void RegisterAtlasHooks();

}  // namespace atlas
