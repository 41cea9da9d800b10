/*
 * Runs the atlas generator's window: it turns the zoom box into a chart plan, lists the plan,
 * loads and saves the setup, and draws pages for the print runs. The runs see the window as their
 * AtlasRunHost, asking it for box texts, selected charts and drawn pages while running_ keeps it
 * open. The plan, its list and the zoom text it was made from change together, because list row k
 * stands for chart k. Loading a setup only fills the controls, so planning has to follow it.
 */
#include "atlas/atlas_window.h"

#include "atlas/atlas_page.h"
#include "atlas/atlas_runs.h"
#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/startup_state.h"
#include "mapwin/main_chart.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "platform/widget_colours.h"
#include "toolbox/toolbox_access.h"
#include "viewer/chart_copies.h"
#include "viewer/print_commands.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace atlas {

namespace {

// The list is repainted at most this often while a plan is listed.
constexpr qint64 kListRepaintMs = 50;

// Captions and patterns alternate between the bars, so an added file type needs both parts.
const char kSetupFilter[] = "ATLAS files|*.atl|All files (*.*)|*.*";
const char kLimitsFilter[] = "LIM files|*.lim|All files (*.*)|*.*";

using core::CallHook;

}  // namespace

// The control tables start at full size with null pointers, because a handler can run while
// BuildControls is still making the controls; PrintingModeReleased tests for this. LoadWindow uses
// the controls without such a test and so comes last.
Atlas::Atlas()
    : Text1(kTextBoxCount, nullptr),
      TextCaptions(kTextBoxCount, nullptr),
      Check1(kCheckCount, nullptr),
      Check2(3, nullptr),
      Option1(3, nullptr),
      cuadro(kSwatchCount, nullptr),
      Label2(kSwatchCount, nullptr),
      Label1(6, nullptr),
      Command2(3, nullptr) {
  setObjectName(QStringLiteral("Atlas"));
  setWindowTitle(QString::fromLatin1(kAtlasTitle));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  // Qt deletes the window after an accepted close, so an Atlas has to be made with new, as Open
  // does.
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  LoadWindow();
}

Atlas::~Atlas() {
  // The child widgets are destroyed by the base class after this class's members are gone. Cutting
  // their connections first keeps a late signal from reaching a half-destroyed window.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  Forget();
}

// Hiding, sizing and centring are done only for a new window; one already open keeps its place and
// is just brought to the front.
Atlas& Atlas::Open() {
  const bool made = Existing() == nullptr;
  if (made) {
    // The generator takes the screen while it is open; closing it brings the
    // toolbox and the map back.
    toolbox::HideToolbox();
    CallHook(core::Hooks().Map.HideMapWindow);
    new Atlas;
  }
  Atlas& window = *Existing();
  window.show();
  if (made) {
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = window.frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      // A window taller than the screen would have its title bar above the top edge. With 700 free
      // rows starting at 0, a frame 800 high centres at top -50 and is moved to 0; the left edge
      // stays as centred.
      window.move(frame.topLeft().y() < 0 ? QPoint(frame.left(), 0) : frame.topLeft());
    }
  }
  window.raise();
  window.activateWindow();
  return window;
}

// The order matters: the design zoom and colours are read before a setup can replace them, and the
// plan is made last, from the zoom the setup left in the box.
void Atlas::LoadWindow() {
  setWindowIcon(QApplication::windowIcon());
  viewer::SetCopyFont(platform::FontChoice{
      platform::SurfaceFont{QString::fromLatin1(viewer::kPrintWorkFontName), viewer::kPrintWorkFontSize}});
  ShowFontLabel();
  // The zoom a refused setup falls back on.
  plannedZoomText_ = Text1[kZoomBox]->text();
  designColours_ = DesignSwatchColours();
  swatches_ = designColours_;
  // A first run without "default.atl" starts from the design colours.
  customColours_ = designColours_;
  ChooseColourSet(ColourSet::Custom);
  const QString setup = DefaultSetupPath();
  if (QFileInfo::exists(setup)) LoadAtlasSetup(setup);
  // ApplySetup changes only swatches_, so the loaded colours are copied here to become what the
  // Custom set gives back.
  customColours_ = swatches_;
  PrintingModeReleased();
  PlanAtlasCharts();
}

// The two parts are joined without a separator, so one of them has to bring it.
QString Atlas::DefaultSetupPath() const {
  return core::CurrentChartState.RootFolder + QString::fromLatin1(kDefaultSetupName);
}

void Atlas::closeEvent(QCloseEvent* event) {
  // A run owns the window until its last page.
  if (running_) {
    // The runs process events between the steps of a page, so a close can arrive in mid run.
    // Accepting it would save the setup, forget the window and show the map while pages are still
    // being drawn.
    event->ignore();
    return;
  }
  Unload();
  event->accept();
}

// The flag makes a second call do nothing, so the files are written once. Saving comes before the
// test of Exiting, so the setup is also kept when the whole program ends; only the return to map
// and toolbox is left out then.
void Atlas::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // The window is gone for the program from here on; Qt deletes it later.
  Forget();
  SaveAtlasSetup(DefaultSetupPath());
  core::CurrentChartState.PrintSession = 0;
  if (core::Exiting != 0) return;
  // The map first: the toolbox stands on it and comes up on top.
  const core::AppHooks& h = core::Hooks();
  CallHook(h.Program.ShowMapWindow, false);
  CallHook(h.ToolboxWindow.ShowToolbox);
}

// The texts are copied as typed and the runs turn them into numbers, so a later edit reaches a run
// only through a new request.
AtlasRunRequest Atlas::Request() const {
  const auto box = [this](int index) { return Text1[static_cast<std::size_t>(index)]->text(); };
  const auto ticked = [this](int index) { return Check1[static_cast<std::size_t>(index)]->isChecked(); };
  AtlasRunRequest request;
  request.StarLimitText = box(kStarLimitBox);
  request.ZoomText = box(kZoomBox);
  request.DecGridText = box(kDecGridBox);
  request.RaGridText = box(kRaGridBox);
  request.BlockSizeText = box(kBlockSizeBox);
  request.IndexZoomText = box(kIndexZoomBox);
  request.ProofObjectText = box(kProofObjectBox);
  request.ProofCaptionText = box(kProofCaptionBox);
  request.Dump = ticked(kDumpCheck);
  request.BlackNumbers = ticked(kBlackNumbersCheck);
  request.Reverse = Check2[kReverseCheck]->isChecked();
  request.Mode = Mode();
  return request;
}

// Row 0 is the count line and row k is chart k. A current row of 0, or -1 for none, selects all
// the charts: with 84 charts, rows 1 to 84 are selected and row 0 is not. A current chart line
// leaves the user's selection as it is.
void Atlas::SelectChartsToPrint() {
  QListWidget& list = *List1;
  if (list.count() == 0) {
    PlanAtlasCharts();
    // Listing the plan leaves row 1 current, which would print only that chart; going back to row
    // 0 makes the test below take them all.
    list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
  }
  if (list.currentRow() <= 0) {
    for (int row = 1; row < list.count(); ++row) list.item(row)->setSelected(true);
    if (list.count() > 0) list.item(0)->setSelected(false);
  }
}

// The chart number is used directly as the row, since the count line fills row 0. A number outside
// the list gives false, because item() would return null for it.
bool Atlas::ChartSelected(int chart) const {
  return chart >= 0 && chart < List1->count() && List1->item(chart)->isSelected();
}

void MakeSkyAtlas(Atlas& window) { RunSkyAtlas(window); }
void MakeIndexAtlas(Atlas& window) { RunIndexAtlas(window); }
void MakeProofMap(Atlas& window) { RunProofMap(window); }

// The Run object calls this with true when it is made and with false when it is destroyed, so the
// buttons come back on every way out of a run. closeEvent reads the same flag.
void Atlas::SetRunning(bool running) {
  running_ = running;
  for (QPushButton* button : {MakeSkyAtlasButton, MakeIndexAtlasButton, MakeProofMapButton})
    button->setEnabled(!running);
}

// The font is kept by the viewer, not by this window, so the label has to be refreshed after each
// change made here.
void Atlas::ShowFontLabel() { Label1[5]->setText(viewer::CopyFontCaption(viewer::CopyFont().Font)); }

// The index is not tested here; callers have to pass one from 0 to kSwatchCount - 1.
void Atlas::ShowSwatch(int swatch) {
  platform::SetBackColour(cuadro[static_cast<std::size_t>(swatch)], swatches_[static_cast<std::size_t>(swatch)]);
}

platform::Colour Atlas::SwatchColour(int swatch) const {
  if (swatch < 0 || swatch >= kSwatchCount) return 0;
  return swatches_[static_cast<std::size_t>(swatch)];
}

// Only the shown colours change. customColours_ takes them over when the black and white set is
// chosen.
void Atlas::SetSwatchColour(int swatch, platform::Colour colour) {
  if (swatch < 0 || swatch >= kSwatchCount) return;
  swatches_[static_cast<std::size_t>(swatch)] = colour;
  ShowSwatch(swatch);
}

void Atlas::ChooseColourSet(ColourSet set) {
  Combo1->setCurrentIndex(static_cast<int>(set));
  switch (set) {
    case ColourSet::BlackAndWhite:
      // The colours are kept before they are overwritten: a red swatch turns black here, and
      // choosing Custom next makes it red again. The neighbour swatch is left out of the
      // blackening.
      customColours_ = swatches_;
      for (int i = 0; i < kSwatchCount; ++i) {
        if (i != kNeighbourSwatch) swatches_[static_cast<std::size_t>(i)] = core::kBlack;
      }
      break;
    case ColourSet::Custom:
      swatches_ = customColours_;
      break;
    case ColourSet::ResetColours:
      swatches_ = designColours_;
      break;
  }
  for (int i = 0; i < kSwatchCount; ++i) ShowSwatch(i);
}

// The option buttons' order has to match the values of PrintingMode, as the index is cast to it:
// button 1 checked gives Blocks.
PrintingMode Atlas::Mode() const {
  for (int i = 0; i < 3; ++i) {
    if (Option1[static_cast<std::size_t>(i)]->isChecked()) return static_cast<PrintingMode>(i);
  }
  return PrintingMode::WhenFinished;
}

void Atlas::SwatchClicked(int swatch) {
  if (swatch < 0 || swatch >= kSwatchCount) return;
  SetSwatchColour(swatch, platform::prompts().PickColour(SwatchColour(swatch)));
}

void Atlas::SelectFont() {
  if (viewer::PickCopyFont()) ShowFontLabel();
}

// The block size means something only when printing in blocks, so its box and caption are enabled
// with that option alone.
void Atlas::PrintingModeReleased() {
  // The options are chosen while the window is built, before the box exists.
  if (Text1[kBlockSizeBox] == nullptr) return;
  const bool blocks = Option1[static_cast<std::size_t>(PrintingMode::Blocks)]->isChecked();
  Text1[kBlockSizeBox]->setEnabled(blocks);
  TextCaptions[kBlockSizeBox]->setEnabled(blocks);
}

void Atlas::NumberBoxLeft(int index) {
  // Of these boxes only the zoom shapes the tiling; the others are read when a page is printed.
  if (index == kZoomBox) PlanAtlasCharts();
}

// An empty box reads as zoom 0, so AtlasZoomFromText gives 23 and the box then shows "23". A
// refused zoom leaves the plan in force, with its list, untouched.
void Atlas::PlanAtlasCharts() {
  QString text = Text1[kZoomBox]->text();
  const float zoom = AtlasZoomFromText(text);
  if (text != Text1[kZoomBox]->text()) Text1[kZoomBox]->setText(text);
  PlanOutcome outcome = PlanAtlas(zoom);
  if (!outcome.Accepted) {
    platform::prompts().Message(
        QStringLiteral("A vertical zoom of %1 degrees needs more than %2 charts. Choose a larger zoom.")
            .arg(Text1[kZoomBox]->text().trimmed())
            .arg(kMaxAtlasCharts),
        QString::fromLatin1(kAtlasTitle), platform::Buttons::Ok, platform::Icon::Warning);
    // The box takes back the zoom of the plan in force.
    Text1[kZoomBox]->setText(plannedZoomText_);
    // With no plan or list yet, as when the setup read at start holds too small a zoom, there is
    // nothing to keep, so the earlier zoom is planned instead.
    if (!plan_.Empty() || List1->count() > 0) return;
    // A copy is passed because AtlasZoomFromText may rewrite the text it is given.
    QString previous = plannedZoomText_;
    outcome = PlanAtlas(AtlasZoomFromText(previous));
    if (!outcome.Accepted) return;
  }
  plan_ = std::move(outcome.Plan);
  plannedZoomText_ = Text1[kZoomBox]->text();
  ListPlan();
}

void Atlas::ListPlan() {
  const QChar decimalPoint = QLocale().decimalPoint().front();
  const QStringList lines = AtlasPlanListing(plan_, decimalPoint);
  List1->clear();
  platform::Clock& clock = platform::clock();
  qint64 lastRepaint = clock.MonotonicMs();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    List1->addItem(lines[i]);
    // The list shows the plan growing, repainted a few times a second.
    const qint64 now = clock.MonotonicMs();
    // The loop does not return to the event loop, so the list is repainted directly. After a
    // repaint at 1000 ms, a line added at 1049 ms waits and one at 1050 ms is shown.
    if (i > 0 && now - lastRepaint >= kListRepaintMs) {
      lastRepaint = now;
      List1->setCurrentRow(static_cast<int>(i));
      List1->repaint();
    }
  }
  if (List1->count() > 1) {
    // Following the growing list may have selected rows on the way, and these would be printed.
    // They are cleared, and the first chart becomes current in place of the count line, which
    // would stand for the whole atlas.
    List1->clearSelection();
    List1->setCurrentRow(1);
  }
}

AtlasSetup Atlas::CurrentSetup() const {
  AtlasSetup setup;
  setup.Colours = swatches_;
  // A text's place in the setup is its box index, so reordering the boxes would put stored values
  // into the wrong ones.
  for (int i = 0; i < kStoredTextCount; ++i) setup.Texts[static_cast<std::size_t>(i)] = Text1[static_cast<std::size_t>(i)]->text();
  for (int i = 0; i < kStoredCheckCount; ++i) {
    setup.Checks[static_cast<std::size_t>(i)] = Check1[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0;
  }
  return setup;
}

// Neither the plan nor customColours_ is brought up to date here; that is left to the callers.
void Atlas::ApplySetup(const AtlasSetup& setup) {
  for (int i = 0; i < kSwatchCount; ++i) SetSwatchColour(i, setup.Colours[static_cast<std::size_t>(i)]);
  for (int i = 0; i < kStoredTextCount; ++i) {
    Text1[static_cast<std::size_t>(i)]->setText(setup.Texts[static_cast<std::size_t>(i)]);
  }
  for (int i = 0; i < kStoredCheckCount; ++i) {
    Check1[static_cast<std::size_t>(i)]->setChecked(setup.Checks[static_cast<std::size_t>(i)] != 0);
  }
}

void Atlas::LoadAtlasSetup(const QString& path) {
  // The Custom set is chosen before the file's colours arrive, so they do not land under a black
  // and white choice that would still force the printing. This happens even when the file cannot
  // be opened.
  ChooseColourSet(ColourSet::Custom);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  // Starting from the window's present values means that any value ReadAtlasSetup leaves alone is
  // applied back unchanged.
  AtlasSetup setup = CurrentSetup();
  ReadAtlasSetup(file.readAll(), setup);
  ApplySetup(setup);
}

// A failed setup file does not stop the limits file: each failure is shown by itself, and the
// result is true only when nothing failed. The limits come from the plan in force, not from the
// text in the zoom box.
bool Atlas::SaveAtlasSetup(const QString& path) {
  bool saved = true;
  auto write = [&saved](const QString& target, const QByteArray& bytes) {
    if (platform::WriteFileSafely(target, bytes)) return;
    saved = false;
    platform::prompts().Message(platform::CouldNotWriteMessage(target), QString::fromLatin1(kAtlasTitle),
                                platform::Buttons::Ok, platform::Icon::Warning);
  };
  write(path, AtlasSetupBytes(CurrentSetup()));
  const QString limits = AtlasLimitsPath(path);
  if (!limits.isEmpty()) write(limits, AtlasLimitsBytes(plan_));
  return saved;
}

void Atlas::LoadSetupClicked() {
  const std::optional<QString> chosen =
      platform::prompts().OpenFile(QStringLiteral("Select the atlas file to be opened"),
                                   core::CurrentChartState.RootFolder, QString::fromLatin1(kSetupFilter));
  if (!chosen || chosen->isEmpty() || !QFileInfo::exists(*chosen)) return;
  LoadAtlasSetup(*chosen);
  PlanAtlasCharts();
}

void Atlas::SaveSetupClicked() {
  const std::optional<QString> chosen = platform::prompts().SaveFile(
      QStringLiteral("Save the current atlas configuration"), core::CurrentChartState.RootFolder,
      QString::fromLatin1(kSetupFilter), 1, QString::fromLatin1(kDefaultSetupName));
  if (!chosen || chosen->trimmed().isEmpty()) return;
  // The result can be dropped because SaveAtlasSetup has already told the user of a failure.
  SaveAtlasSetup(*chosen);
}

void Atlas::LimitsFileClicked() {
  const std::optional<QString> chosen = platform::prompts().OpenFile(
      QStringLiteral("Load a limits file (overlay zoomed charts)"), core::CurrentChartState.RootFolder,
      QString::fromLatin1(kLimitsFilter), 1, QStringLiteral("default.lim"));
  if (!chosen || chosen->isEmpty()) return;
  // Only the path is stored; the files are looked for at each page, when the overlay is ticked.
  Text1[kLimitsFileBox]->setText(*chosen);
}

chart::AtlasPageOptions Atlas::PageOptions() const {
  chart::AtlasPageOptions o;
  auto text = [this](int index) { return Text1[static_cast<std::size_t>(index)]->text(); };
  auto ticked = [this](int index) { return Check1[static_cast<std::size_t>(index)]->isChecked(); };
  o.GlobularClusters = text(7);
  o.OpenClusters = text(8);
  o.PlanetaryNebulae = text(9);
  o.DoubleStars = text(10);
  o.VariableStars = text(11);
  o.DoubleSeparation = text(12);
  o.PlanetarySize = text(15);
  o.GalaxyClusters = text(kGalaxyClusterBox);
  o.OnlyGeneral = ticked(kOnlyGeneralCheck);
  o.NonexUvsob = ticked(3);
  o.Quasars = ticked(4);
  o.RadioSources = ticked(5);
  o.Asterisms = ticked(6);
  o.Associations = ticked(9);
  // The sink is copied when the page's options are made, so a run has to set it before it draws
  // the page.
  o.DumpLine = dumpSink_;
  return o;
}

void Atlas::FillOwnerOptions(chart::RenderOptions& options) const {
  options.Atlas = PageOptions();
  options.OwnerGalaxyLimitText = Text1[kGalaxyBox]->text();
}

printing::AtlasFrameSettings Atlas::FrameSettings() const {
  printing::AtlasFrameSettings settings;
  settings.BoldFrame = Check1[kBoldFrameCheck]->isChecked();
  settings.CreditLine = QString::fromLatin1(kAtlasCreditText) + core::ProgramVersionText();
  settings.LabelColour = SwatchColour(kNeighbourSwatch);
  return settings;
}

chart::WorkingValues Atlas::PrintAtlasChart(printing::PrintTarget& target,
                                            std::unique_ptr<printing::PrintDocument>& document) {
  // Landscape is requested before a document can be started. The document belongs to the run and
  // is started only when there is none, so pages share it until the run ends it.
  target.RequestLandscape();
  const core::ColourTable colours = AtlasPageColours(swatches_);
  const platform::SurfaceFont chartFont = viewer::CopyFont().Font;
  SetAtlasPageState(core::CurrentChartState, Text1[kStarSizeBox]->text(), chartFont);
  if (!document) document = target.StartDocument();
  // The run sees the null document and skips the frame and the marks of this page.
  if (!document) return {};
  platform::DrawingSurface& page = document->Surface();
  chart::RenderOptions options = mapwin::MainMapRenderOptions();
  FillOwnerOptions(options);
  // The colour set "Black & White" prints the whole page in black and white,
  // its overlays and frame included.
  if (Combo1->currentIndex() == static_cast<int>(ColourSet::BlackAndWhite)) options.PrintForceBlackAndWhite = true;
  const chart::WorkingValues drawn =
      chart::DrawChart(chart::kPrintMode, colours, page,
                       chart::ChartOwner{chart::kAtlasOwner, chart::ChartTarget::PictureBox}, options)
          .Values;
  // The overlays are printed after the chart so that they lie on top of it, and they use the
  // values the drawing returned so that their positions match it.
  const platform::Colour overlayColour = SwatchColour(kNeighbourSwatch);
  const QString labels = QDir(core::CurrentChartState.RootFolder).filePath(QString::fromLatin1(kLabelFileName));
  if (Check1[kLabelOverlayCheck]->isChecked() && QFileInfo(labels).isFile())
    PrintConstellationLabels(page, labels, overlayColour, chartFont.Size, PageProjection(drawn));
  const QString limits = Text1[kLimitsFileBox]->text();
  if (Check1[kNextLevelCheck]->isChecked() && NextLevelFilesExist(limits))
    PrintNextLevelNumbers(page, limits, overlayColour, chartFont.Size, PageProjection(drawn));
  return drawn;
}

void Atlas::PrintNeighbourNumbers(platform::DrawingSurface& page, int chart) const {
  // The namespace is written out because the member of the same name would hide the free function.
  atlas::PrintNeighbourNumbers(page, plan_, chart, SwatchColour(kNeighbourSwatch), viewer::CopyFont().Font.Size);
}

void RegisterAtlasHooks() { core::Hooks().Atlas.ShowAtlasWindow = [] { Atlas::Open(); }; }

}  // namespace atlas
