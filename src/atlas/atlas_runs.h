// The atlas generator's three runs, the click handlers of its buttons:
// "Make Sky Atlas" prints the charts of the plan, one a page; "Make Index
// Atlas" prints the wide-field index charts with the atlas charts' numbers
// and borders marked on them; "Make proof map" prints one test chart centred
// on the proof object.
//
// Each run opens the print target first (no printer and no PDF file: reported
// by the target, nothing printed, nothing changed), sets CurrentChartState up
// for each page and puts the whole state back at its end. While a run prints,
// the run buttons and the window's close are disabled, so runs never overlap
// on the printer; the user interface stays alive between the steps of a page.
// Messages (a failed print document, dump files that could not be written)
// come once, after the last page.
//
// A run reaches the window through AtlasRunHost; the atlas window
// (atlas_window.h) is the one host. What a run reads of the window's boxes
// comes as an AtlasRunRequest, asked of the host where the run reads it: the
// chart settings (zoom, star limit, grid steps) again for each page, so that a
// box changed while the run prints holds from the next page on.
#pragma once

#include "atlas/atlas_page.h"
#include "atlas/atlas_plan.h"
#include "platform/drawing_surface.h"
#include "printing/print_job.h"
#include "printing/print_target.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace atlas {

// The printing modes of Option1.
enum class PrintingMode { Individually = 0, Blocks = 1, WhenFinished = 2 };

inline constexpr char kAtlasTitle[] = "Sky Atlas Generator";

// The folder of the dump files, in the root folder; made when first needed.
inline constexpr char kDumpFolderName[] = "ATLAS_DUMP";
// The caption of the progress window while a run prints.
inline constexpr char kAtlasProgressCaption[] = "Generating sky atlas";
inline constexpr char kMakingChartText[] = "Making chart ";
inline constexpr char kMakingIndexChartText[] = "Making index chart I";
inline constexpr char kMakingIndexLabelsText[] = "Making index labels";
// The refusal of an index zoom that reads 0 or less.
inline constexpr char kIndexZoomRefusedText[] = "Index vertical zoom must be above 0";
// A print document the device could not start or finish.
inline constexpr char kAtlasPrintFailedText[] = "The atlas could not be printed completely";

// Writes the dump file `name` with `text` (Windows-1252, through the safe
// replace) into the dump folder of `rootFolder`, making the folder when it
// is not there yet. False when the folder or the file could not be written.
bool WriteAtlasDumpFile(const QString& rootFolder, const QString& name, const QString& text);

// The names of the dump files: "ATLAS" and the star limit box's number in the
// general form, then "_" and the chart number, or "_proof", and ".txt".
QString AtlasDumpFileName(const QString& starLimitText, int chart);
QString ProofDumpFileName(const QString& starLimitText);

// Whether printed chart number `printed` (from 1) ends a block of the block
// size box's number rounded half to even; a size that rounds to 0 or less (an
// empty box, letters, a negative number, 0.5) ends no block.
bool EndsBlock(int printed, const QString& blockSizeText);

// The index charts' centres for index zoom `zoom` (above 0): the bands from
// the north as in the atlas tiling, down to the southernmost band inclusive,
// each cut into its slices from 0 h; in printing order. Nothing (nullopt)
// when the zoom needs more than kMaxAtlasCharts charts.
struct IndexChart {
  float Ra = 0;   // hours
  float Dec = 0;  // degrees
};
std::optional<std::vector<IndexChart>> IndexTiling(float zoom);

// The marks of the atlas charts of `plan` on an index page: each chart's
// number (general form) centred on its centre where that passes the overlays'
// visibility test, in outline "Swis721 BdOul BT" at 10 points, blue or black;
// then the chart's bottom edge (every 0.01 h) and right edge (every 0.1
// degree) as points of pen width 10 in red 0, green 100, blue 200, wherever
// they fall. A negative right ascension is taken 24 h on.
void PrintIndexMarks(platform::DrawingSurface& page, const AtlasPlan& plan, bool black, const SkyToPage& project);

// What a run reads of the window's boxes and options.
struct AtlasRunRequest {
  QString StarLimitText;     // the star limit box: the pages' limit, the dump files' names
  QString ZoomText;          // the chart height (vertical zoom)
  QString DecGridText;       // the declination grid step
  QString RaGridText;        // the right ascension grid step, minutes
  QString BlockSizeText;     // the pages of a block
  QString IndexZoomText;     // the index charts' vertical zoom
  QString ProofObjectText;   // the proof map's object
  QString ProofCaptionText;  // the proof map's caption
  bool Dump = false;          // "Dump also the data in TXT files"
  bool BlackNumbers = false;  // the index charts' numbers in black
  bool Reverse = false;       // the sky atlas printed from its last chart
  PrintingMode Mode = PrintingMode::WhenFinished;
};

// What a run asks of the window that started it (implemented by the atlas
// window, atlas_window.h).
class AtlasRunHost {
 public:
  virtual ~AtlasRunHost() = default;
  // The window's boxes and options as they hold them now.
  virtual AtlasRunRequest Request() const = 0;
  // While a run prints: the run buttons and the window's close are disabled.
  virtual bool Running() const = 0;
  virtual void SetRunning(bool running) = 0;
  // Where the pages' data dump goes (empty: no dump).
  virtual void SetDumpSink(std::function<void(const QString& line)> sink) = 0;
  // The plan of the atlas.
  virtual const AtlasPlan& Plan() const = 0;
  // What the page frame reads.
  virtual printing::AtlasFrameSettings FrameSettings() const = 0;
  // Draws the chart of CurrentChartState as an atlas page of `document`;
  // returns the values of the drawing, whose orientation the page's frame
  // and marks follow.
  virtual chart::WorkingValues PrintAtlasChart(printing::PrintTarget& target,
                                               std::unique_ptr<printing::PrintDocument>& document) = 0;
  // Prints the numbers of chart `chart`'s neighbours on `page`.
  virtual void PrintNeighbourNumbers(platform::DrawingSurface& page, int chart) const = 0;
  // The selection rule of the sky atlas: the selected chart lines, or every
  // chart when the count line is current or no line is (the plan listed
  // first when the list is empty).
  virtual void SelectChartsToPrint() = 0;
  // Whether chart `chart` (from 1) is selected to print.
  virtual bool ChartSelected(int chart) const = 0;
  // Shows the window's state now, between the steps of a run.
  virtual void RepaintNow() = 0;
};

void RunSkyAtlas(AtlasRunHost& host);
void RunIndexAtlas(AtlasRunHost& host);
void RunProofMap(AtlasRunHost& host);

}  // namespace atlas
