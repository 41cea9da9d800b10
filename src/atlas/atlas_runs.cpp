#include "atlas/atlas_runs.h"

#include "atlas/atlas_page.h"
#include "catalog/active_object.h"
#include "catalog/name_lookup.h"
#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/number_text.h"
#include "objects/active_selection.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "printing/print_job.h"
#include "printing/print_target.h"
#include "viewer/chart_copies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>

namespace atlas {

namespace {

// The index pages' fixed settings.
constexpr float kIndexStarLimit = 8.5f;
constexpr float kIndexDecGridStep = 10;
constexpr float kIndexRaGridStep = 60;
constexpr double kIndexNumberFontSize = 10;
constexpr int kBorderPenWidth = 10;
// The steps of the border points: hours along a bottom edge, degrees along a
// right edge.
constexpr double kBorderRaStep = 0.01;
constexpr double kBorderDecStep = 0.1;

platform::Colour IndexNumberColour(bool black) { return black ? core::kBlack : core::RgbColour(0, 0, 255); }
platform::Colour BorderColour() { return core::RgbColour(0, 100, 200); }

float Number(const QString& boxText) { return printing::ReadBoxNumber(boxText); }

// Lets the user interface update between the steps of a page.
void Yield() { QCoreApplication::processEvents(); }

void ShowProgress(const QString& step) {
  core::CallHook(core::Hooks().Program.ShowProgressWindow, QString::fromLatin1(kAtlasProgressCaption), step);
}
void SetProgressStep(const QString& step) {
  core::CallHook(core::Hooks().Program.SetProgressWindowStep, step);
}
void CloseProgress() {
  core::CallHook(core::Hooks().Program.CloseProgressWindow);
}

void Report(const QString& text) {
  platform::prompts().Message(text, QString::fromLatin1(kAtlasTitle), platform::Buttons::Ok,
                              platform::Icon::Warning);
}

// What every run shares: the window held busy, the state kept and put back,
// the print target and its open document, the dump files and the messages
// kept for the end.
class Run {
 public:
  explicit Run(AtlasRunHost& window) : window_(window), saved_(core::CurrentChartState) { window_.SetRunning(true); }
  ~Run() {
    window_.SetDumpSink(nullptr);
    core::CurrentChartState = saved_;
    if (keepLocator_) {
      core::CurrentChartState.ActiveDatabase = locator_.ActiveDatabase;
      core::CurrentChartState.ActiveVolume = locator_.ActiveVolume;
      core::CurrentChartState.ActiveRecordNumber = locator_.ActiveRecordNumber;
    }
    window_.SetRunning(false);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Opens the print target; false when there is none (the target told why,
  // or the user cancelled its save box).
  bool Open() {
    target_ = printing::OpenPrintTarget(QString::fromLatin1(kAtlasTitle));
    return target_ != nullptr;
  }

  // Draws the chart of CurrentChartState on a page of the open document
  // (started when none is open); nullptr when no document could start.
  platform::DrawingSurface* PrintChart() {
    // Every page is drawn, whatever the handlers that ran between the pages
    // left of the redraw switch (the renderer draws nothing while it is off).
    core::CurrentChartState.RedrawEnabled = -1;
    drawn_ = window_.PrintAtlasChart(*target_, document_);
    return document_ ? &document_->Surface() : nullptr;
  }
  // The values of the last page's drawing.
  const chart::WorkingValues& Drawn() const { return drawn_; }
  void NewPage() {
    if (document_) document_->NewPage();
  }
  void EndDocument() {
    if (!document_) return;
    if (!document_->End()) printFailed_ = true;
    document_.reset();
  }

  // The dump of the next page goes to `name` in the dump folder.
  void OpenDump(const QString& name) {
    dumpName_ = name;
    dumpPath_ = QDir(core::CurrentChartState.RootFolder).filePath(QString::fromLatin1(kDumpFolderName) + u'/' + name);
    dumpText_.clear();
    window_.SetDumpSink([this](const QString& line) { dumpText_ += line + QStringLiteral("\r\n"); });
  }
  // Writes the page's dump file through the safe replace; the first file
  // that could not be written is reported at the end.
  void CloseDump() {
    if (dumpPath_.isEmpty()) return;
    window_.SetDumpSink(nullptr);
    const bool written = WriteAtlasDumpFile(core::CurrentChartState.RootFolder, dumpName_, dumpText_);
    if (!written && failedDump_.isEmpty()) failedDump_ = dumpPath_;
    dumpPath_.clear();
    dumpText_.clear();
  }

  // Ends the open document and shows what went wrong, once.
  void Finish() {
    CloseDump();
    EndDocument();
    if (printFailed_) Report(QString::fromLatin1(kAtlasPrintFailedText));
    if (!failedDump_.isEmpty()) Report(platform::CouldNotWriteMessage(failedDump_));
  }

  // Keeps the active object's locator of the chart state now past the
  // restore at the end: an object the run made active stays active.
  void KeepActiveObject() {
    keepLocator_ = true;
    locator_ = core::CurrentChartState;
  }

 private:
  AtlasRunHost& window_;
  const core::ChartState saved_;
  std::unique_ptr<printing::PrintTarget> target_;
  std::unique_ptr<printing::PrintDocument> document_;
  chart::WorkingValues drawn_;
  bool printFailed_ = false;
  QString dumpName_;
  QString dumpPath_;
  QString dumpText_;
  QString failedDump_;
  bool keepLocator_ = false;
  core::ChartState locator_;
};

// The chart settings that the sky atlas and the proof map take from the boxes.
void SetChartBoxes(const AtlasRunRequest& request, core::ChartState& s) {
  s.FieldOfView = Number(request.ZoomText);
  s.StarLimit = static_cast<float>(Number(request.StarLimitText) + 1.0);
  s.PrintDecGridStep = Number(request.DecGridText);
  s.PrintRaGridStep = static_cast<float>(Number(request.RaGridText) / 60.0);
  s.DsoDisplay = 1;
}

// The charts' declination grid step must be above 0, as the print dialog
// asks: a step of 0 never ends the grid and the frame's labels. A refused
// step is told and nothing is printed.
bool DecGridStepAccepted(const AtlasRunRequest& request) {
  if (Number(request.DecGridText) > 0) return true;
  Report(QString::fromLatin1(printing::kDecStepRefusedText));
  return false;
}

void PrintFrame(const AtlasRunHost& window, const Run& run, platform::DrawingSurface& page, const QString& label,
                float bottomDec) {
  printing::PrintAtlasFrame(page, label, bottomDec, window.FrameSettings(), run.Drawn());
}

void PrintCentred(platform::DrawingSurface& page, double x, double y, const QString& text) {
  page.SetCurrentX(x - page.TextWidth(text) / 2);
  page.SetCurrentY(y - page.TextHeight(text) / 2);
  page.Print(text);
}

double WrapRa(double ra) { return ra < 0 ? ra + 24 : ra; }

}  // namespace

void PrintIndexMarks(platform::DrawingSurface& page, const AtlasPlan& plan, bool black, const SkyToPage& project) {
  page.SetFontName(QString::fromLatin1(kOverlayFontName));
  page.SetFontBold(false);
  page.SetFontSize(kIndexNumberFontSize);
  page.SetForeColor(IndexNumberColour(black));
  const int count = plan.AtlasChartCount;
  for (int j = 1; j <= count; ++j) {
    const auto& centre = plan.AtlasChartCentres[static_cast<std::size_t>(j - 1)];
    double x = 0, y = 0;
    project(static_cast<float>(WrapRa(centre[0])), centre[1], x, y);
    if (InsideOverlayArea(page, x, y)) PrintCentred(page, x, y, core::GeneralNumberText(j));
  }
  page.SetDrawWidth(kBorderPenWidth);
  page.SetDrawStyle(platform::kDrawStyleSolid);
  const platform::Colour border = BorderColour();
  for (int j = 1; j <= count; ++j) {
    const auto& limits = plan.AtlasChartLimits[static_cast<std::size_t>(j - 1)];
    const double raMin = limits[0], raMax = limits[1], decMax = limits[2], decMin = limits[3];
    // Counted steps, so that no sum of steps drifts past an edge's end.
    const long raSteps = std::lround(std::floor((raMax - raMin) / kBorderRaStep + 1e-6));
    for (long i = 0; i <= raSteps; ++i) {
      double x = 0, y = 0;
      project(static_cast<float>(WrapRa(raMin + i * kBorderRaStep)), static_cast<float>(decMin), x, y);
      page.PSet(x, y, border);
    }
    const long decSteps = std::lround(std::floor((decMax - decMin) / kBorderDecStep + 1e-6));
    for (long i = 0; i <= decSteps; ++i) {
      double x = 0, y = 0;
      project(static_cast<float>(WrapRa(raMax)), static_cast<float>(decMax - i * kBorderDecStep), x, y);
      page.PSet(x, y, border);
    }
  }
}

bool WriteAtlasDumpFile(const QString& rootFolder, const QString& name, const QString& text) {
  const QString folder = QDir(rootFolder).filePath(QString::fromLatin1(kDumpFolderName));
  return QDir().mkpath(folder) && QFileInfo(folder).isDir() &&
         platform::WriteFileSafely(folder + u'/' + name, platform::EncodeCp1252(text));
}

QString AtlasDumpFileName(const QString& starLimitText, int chart) {
  return QStringLiteral("ATLAS%1_%2.txt")
      .arg(core::GeneralNumberText(printing::ReadBoxNumber(starLimitText)), core::GeneralNumberText(chart));
}

QString ProofDumpFileName(const QString& starLimitText) {
  return QStringLiteral("ATLAS%1_proof.txt").arg(core::GeneralNumberText(printing::ReadBoxNumber(starLimitText)));
}

bool EndsBlock(int printed, const QString& blockSizeText) {
  const double size = core::RoundHalfEven(printing::ReadBoxNumber(blockSizeText));
  if (!(size >= 1)) return false;
  return std::fmod(static_cast<double>(printed), size) == 0;
}

std::optional<std::vector<IndexChart>> IndexTiling(float zoom) {
  std::vector<IndexChart> charts;
  if (!(zoom > 0) || !std::isfinite(zoom)) return charts;
  const double bands = AtlasBandCount(zoom);
  if (!(bands <= kMaxAtlasCharts)) return std::nullopt;
  const float h = static_cast<float>(180.0 / bands);
  float d = static_cast<float>(90.0 - h / 2.0);
  for (int band = 0; band < static_cast<int>(bands); ++band) {
    const float s = AtlasSliceWidth(zoom, d);
    const double slices = core::RoundHalfEven(24.0 / s);
    if (charts.size() + slices > kMaxAtlasCharts) return std::nullopt;
    float r = 0;
    for (int slice = 0; slice < static_cast<int>(slices); ++slice) {
      charts.push_back({r, d});
      r = static_cast<float>(r + static_cast<double>(s));
    }
    d = static_cast<float>(d - static_cast<double>(h));
  }
  return charts;
}

void RunSkyAtlas(AtlasRunHost& window) {
  if (window.Running() || !DecGridStepAccepted(window.Request())) return;
  Run run(window);
  if (!run.Open()) return;
  core::ChartState& s = core::CurrentChartState;
  s.ShowLegend = 0;
  window.SelectChartsToPrint();
  window.RepaintNow();
  const AtlasPlan& plan = window.Plan();
  const int count = plan.AtlasChartCount;
  // The order, the dump, the mode and the block size hold for the whole run;
  // the chart settings are read again for each page.
  const AtlasRunRequest request = window.Request();
  const bool reverse = request.Reverse;
  const bool dump = request.Dump;
  const PrintingMode mode = request.Mode;
  const QString starLimitText = request.StarLimitText;
  const QString blockSizeText = request.BlockSizeText;
  int printed = 0;
  for (int n = 0; n < count; ++n) {
    const int k = reverse ? count - n : n + 1;
    if (!window.ChartSelected(k)) continue;
    ++printed;
    const auto& centre = plan.AtlasChartCentres[static_cast<std::size_t>(k - 1)];
    s.CentreRA = centre[0];
    s.CentreDec = centre[1];
    if (dump) run.OpenDump(AtlasDumpFileName(starLimitText, k));
    SetChartBoxes(window.Request(), s);
    ShowProgress(QString::fromLatin1(kMakingChartText) + core::GeneralNumberText(k));
    Yield();
    s.ChartNumber = static_cast<std::int16_t>(k);
    platform::DrawingSurface* page = run.PrintChart();
    Yield();
    if (page != nullptr) {
      window.PrintNeighbourNumbers(*page, k);
      Yield();
      PrintFrame(window, run, *page, core::GeneralNumberText(k),
                 plan.AtlasChartLimits[static_cast<std::size_t>(k - 1)][3]);
    }
    run.NewPage();
    run.CloseDump();
    Yield();
    CloseProgress();
    if (mode == PrintingMode::Individually) run.EndDocument();
    if (mode == PrintingMode::Blocks && EndsBlock(printed, blockSizeText)) run.EndDocument();
  }
  run.Finish();
}

void RunIndexAtlas(AtlasRunHost& window) {
  if (window.Running()) return;
  const AtlasRunRequest request = window.Request();
  const float zoom = Number(request.IndexZoomText);
  if (!(zoom > 0)) {
    Report(QString::fromLatin1(kIndexZoomRefusedText));
    return;
  }
  const std::optional<std::vector<IndexChart>> charts = IndexTiling(zoom);
  if (!charts) {
    Report(QStringLiteral("An index vertical zoom of %1 degrees needs more than %2 charts. Choose a larger zoom.")
               .arg(request.IndexZoomText.trimmed())
               .arg(kMaxAtlasCharts));
    return;
  }
  Run run(window);
  if (!run.Open()) return;
  core::ChartState& s = core::CurrentChartState;
  s.ShowLegend = 0;
  s.EquatorialGrid = -1;
  const bool black = window.Request().BlackNumbers;
  const double chartFontSize = viewer::CopyFont().Font.Size;
  platform::DrawingSurface* page = nullptr;
  int q = 0;
  for (const IndexChart& chart : *charts) {
    ++q;
    window.RepaintNow();
    s.CentreRA = chart.Ra;
    s.CentreDec = chart.Dec;
    s.DsoDisplay = -1;
    s.FieldOfView = zoom;
    // An index chart shows the stars its scale can hold: the automatic limit
    // of its field, no fainter than the index charts' own limit (the state's
    // limit is the printed one plus 1).
    s.StarLimit = std::min(kIndexStarLimit, chart::AutomaticStarLimit(zoom) + 1);
    s.PrintDecGridStep = kIndexDecGridStep;
    s.PrintRaGridStep = kIndexRaGridStep;
    ShowProgress(QString::fromLatin1(kMakingIndexChartText) + core::GeneralNumberText(q));
    s.ChartNumber = static_cast<std::int16_t>(q);
    page = run.PrintChart();
    Yield();
    SetProgressStep(QString::fromLatin1(kMakingIndexLabelsText));
    if (page != nullptr) {
      PrintIndexMarks(*page, window.Plan(), black, PageProjection(run.Drawn()));
      page->SetFontName(QString::fromLatin1(kAtlasChartFontName));
      page->SetFontBold(false);
      page->SetFontSize(chartFontSize);
      page->SetForeColor(core::kBlack);
      PrintFrame(window, run, *page, QStringLiteral("I") + core::GeneralNumberText(q),
                 static_cast<float>(s.CentreDec - s.FieldOfView / 2.0));
    }
    run.NewPage();
  }
  CloseProgress();
  if (page != nullptr) page->SetDrawWidth(1);
  run.Finish();
}

void RunProofMap(AtlasRunHost& window) {
  if (window.Running() || !DecGridStepAccepted(window.Request())) return;
  std::int16_t found = 0;
  {
    Run run(window);
    if (!run.Open()) return;
    core::ChartState& s = core::CurrentChartState;
    s.ShowLegend = 0;
    const AtlasRunRequest request = window.Request();
    if (request.Dump) run.OpenDump(ProofDumpFileName(request.StarLimitText));
    QString name = request.ProofObjectText.trimmed().toUpper();
    float ra = 0, dec = 0;
    catalog::FindObjectByName(name, s, catalog::ActiveObject, ra, dec, found);
    if (found != 0) run.KeepActiveObject();
    s.CentreRA = found != 0 ? ra : 0;
    s.CentreDec = found != 0 ? dec : 0;
    s.CentreObjectName = catalog::ActiveObject.Name1.left(16);
    SetChartBoxes(window.Request(), s);
    s.ChartNumber = 0;
    if (platform::DrawingSurface* page = run.PrintChart()) {
      PrintFrame(window, run, *page, window.Request().ProofCaptionText,
                 static_cast<float>(s.CentreDec - s.FieldOfView / 2.0));
    }
    run.Finish();
  }
  // The proof object stays the active object once the chart state is back:
  // every reader shows it, as after a pick, and the map stays where it is.
  if (found != 0) objects::ShowLoadedActiveObject();
}

}  // namespace atlas
