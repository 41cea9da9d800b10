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
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace atlas {

namespace {

// The list is repainted at most this often while a plan is listed.
constexpr qint64 kListRepaintMs = 50;

struct BoxSpec {
  int Index;
  const char* Caption;
  const char* Initial;
};

// The chart boxes, in the window's order.
const BoxSpec kChartBoxes[] = {
    {kStarLimitBox, "Stars up to magnitude", "11.0"},
    {1, "Contrast value factor", "5.5"},
    {kStarSizeBox, "Star size factor", "60"},
    {kZoomBox, "Vertical zoom (deg)", "25"},
    {kDecGridBox, "Grid DEC (\u00BA)", "1"},
    {kRaGridBox, "Grid RA (min)", ""},
    {kIndexZoomBox, "Index vertical zoom", "150"},
    {kProofObjectBox, "Proof object", "M 84"},
    {kProofCaptionBox, "Proof caption", "12"},
};

// The deep-sky boxes.
const BoxSpec kDeepSkyBoxes[] = {
    {kGalaxyBox, "Galaxies", "13.0"},
    {7, "Globular clusters", "14.5"},
    {8, "Open clusters", "12.5"},
    {9, "Planetary nebulae", "15.5"},
    {10, "Double stars", "10.5"},
    {11, "Variable stars", "11.0"},
    {kGalaxyClusterBox, "Galaxy Clusters", "16.5"},
    {5, "magnitude delta", "1.0"},
    {12, "minimum distance", "0.5"},
    {15, "minimum size (\")", "1"},
};

struct CheckSpec {
  int Index;
  const char* Caption;
  bool Ticked;
};

constexpr int kGalaxyClusterCheck = 1;
const CheckSpec kDeepSkyChecks[] = {
    {kOnlyGeneralCheck, "Use only the GENERAL database", true},
    {kGalaxyClusterCheck, "GALCL", false},
    {3, "NONEX / UVSOB", false},
    {4, "Quasars", false},
    {5, "Radiosources", false},
    {6, "Asterisms", false},
    {9, "ASSOC", false},
};

const CheckSpec kPageChecks[] = {
    {kBoldFrameCheck, "Bold frame", false},
    {kBlackNumbersCheck, "Number/borders in black", false},
    {kDumpCheck, "Dump also the data in TXT files", false},
    {10, "Overlay constellation names", true},
    {11, "Overlay next zoom from...", false},
};

struct SwatchSpec {
  const char* Caption;
  int Red, Green, Blue;
};

const SwatchSpec kSwatches[kSwatchCount] = {
    {"Bright nebulae", 0, 128, 0},       {"Galaxies", 255, 0, 0},
    {"Globular clusters", 192, 0, 0},    {"Open clusters", 0, 192, 192},
    {"Dark nebulae", 128, 128, 128},     {"Milky Way", 0, 0, 255},
    {"Ecliptic", 255, 128, 0},           {"Constellation borders", 0, 255, 0},
    {"Variable stars", 192, 192, 255},   {"Double stars", 192, 192, 0},
    {"Planetary nebulae", 128, 0, 128},  {"Nonexistent objects", 0, 128, 0},
    {"Constellations", 0, 128, 128},     {"Thin grid", 255, 128, 0},
    {"Thick grid", 255, 128, 0},         {"Normal stars", 0, 0, 0},
    {"Neighbouring charts", 0, 128, 0},
};

const char kSetupFilter[] = "ATLAS files|*.atl|All files (*.*)|*.*";
const char kLimitsFilter[] = "LIM files|*.lim|All files (*.*)|*.*";

QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// A swatch: a small framed box whose back colour is the colour; a click runs
// `clicked`.
class SwatchBox final : public QLabel {
 public:
  SwatchBox(QWidget* parent, std::function<void()> clicked) : QLabel(parent), clicked_(std::move(clicked)) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedSize(28, 16);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked_) clicked_();
  }

 private:
  std::function<void()> clicked_;
};

using core::CallHook;

}  // namespace

std::array<platform::Colour, kSwatchCount> DesignSwatchColours() {
  std::array<platform::Colour, kSwatchCount> colours{};
  for (int i = 0; i < kSwatchCount; ++i) {
    const SwatchSpec& spec = kSwatches[i];
    colours[static_cast<std::size_t>(i)] = core::RgbColour(spec.Red, spec.Green, spec.Blue);
  }
  return colours;
}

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
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  LoadWindow();
}

Atlas::~Atlas() {
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  Forget();
}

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
      window.move(frame.topLeft().y() < 0 ? QPoint(frame.left(), 0) : frame.topLeft());
    }
  }
  window.raise();
  window.activateWindow();
  return window;
}

void Atlas::BuildControls() {
  auto makeBox = [this](const BoxSpec& spec, QGridLayout* grid, int row, int column) {
    auto* caption = new QLabel(QString::fromUtf8(spec.Caption), this);
    auto* box = new QLineEdit(QString::fromLatin1(spec.Initial), this);
    box->setObjectName(Indexed("Text1", spec.Index));
    box->setMaximumWidth(70);
    caption->setBuddy(box);
    grid->addWidget(caption, row, column);
    grid->addWidget(box, row, column + 1);
    Text1[static_cast<std::size_t>(spec.Index)] = box;
    TextCaptions[static_cast<std::size_t>(spec.Index)] = caption;
    const int index = spec.Index;
    connect(box, &QLineEdit::editingFinished, this, [this, index] { NumberBoxLeft(index); });
  };
  auto makeCheck = [this](const CheckSpec& spec, QWidget* parent) {
    auto* check = new QCheckBox(QString::fromLatin1(spec.Caption), parent);
    check->setObjectName(Indexed("Check1", spec.Index));
    check->setChecked(spec.Ticked);
    Check1[static_cast<std::size_t>(spec.Index)] = check;
    return check;
  };

  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* middle = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  layout->addLayout(left);
  layout->addLayout(middle);
  layout->addLayout(right, 1);

  // The charts: limits, zoom, grid and the proof map.
  auto* charts = new QGroupBox(QStringLiteral("Charts"), this);
  auto* chartGrid = new QGridLayout(charts);
  int row = 0;
  for (const BoxSpec& spec : kChartBoxes) makeBox(spec, chartGrid, row++, 0);
  left->addWidget(charts);

  // The printing mode and its block size, "reverse" and the page options.
  auto* printing = new QGroupBox(QStringLiteral("Printing"), this);
  auto* printGrid = new QGridLayout(printing);
  static const char* const kModes[] = {"Individually", "Blocks", "When finished"};
  auto* modes = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    Option1[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromLatin1(kModes[i]), printing);
    Option1[static_cast<std::size_t>(i)]->setObjectName(Indexed("Option1", i));
    modes->addButton(Option1[static_cast<std::size_t>(i)], i);
    printGrid->addWidget(Option1[static_cast<std::size_t>(i)], i, 0);
    // Released by the mouse or moved by the keys, the choice enables the
    // block size.
    connect(Option1[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this] { PrintingModeReleased(); });
  }
  Option1[static_cast<std::size_t>(PrintingMode::WhenFinished)]->setChecked(true);
  makeBox({kBlockSizeBox, "block size", "10"}, printGrid, 1, 1);
  Check2[kReverseCheck] = new QCheckBox(QStringLiteral("reverse"), printing);
  Check2[kReverseCheck]->setObjectName(Indexed("Check2", kReverseCheck));
  printGrid->addWidget(Check2[kReverseCheck], 2, 1, 1, 2);
  row = 3;
  for (const CheckSpec& spec : kPageChecks) printGrid->addWidget(makeCheck(spec, printing), row++, 0, 1, 3);
  left->addWidget(printing);
  left->addStretch(1);

  // The deep-sky limits and kinds.
  auto* deepSky = new QGroupBox(QStringLiteral("Deep sky objects up to these magnitudes"), this);
  auto* deepGrid = new QGridLayout(deepSky);
  row = 0;
  for (const BoxSpec& spec : kDeepSkyBoxes) makeBox(spec, deepGrid, row++, 0);
  for (const CheckSpec& spec : kDeepSkyChecks) {
    QCheckBox* check = makeCheck(spec, deepSky);
    // "GALCL" is kept in the setup file but no page reads it (galaxy
    // clusters follow their magnitude box), so it is not shown.
    if (spec.Index == kGalaxyClusterCheck) {
      check->hide();
      continue;
    }
    deepGrid->addWidget(check, row++, 0, 1, 2);
  }
  middle->addWidget(deepSky);

  // The font of the pages.
  auto* font = new QGroupBox(QStringLiteral("Chart font"), this);
  auto* fontRow = new QVBoxLayout(font);
  Label1[5] = new QLabel(font);
  Label1[5]->setObjectName(Indexed("Label1", 5));
  SelectFontButton = new QPushButton(QStringLiteral("Select font"), font);
  SelectFontButton->setObjectName(QStringLiteral("SelectFont"));
  fontRow->addWidget(Label1[5]);
  fontRow->addWidget(SelectFontButton);
  connect(SelectFontButton, &QPushButton::clicked, this, [this] { SelectFont(); });
  middle->addWidget(font);
  middle->addStretch(1);

  // The colours of the pages.
  auto* colours = new QGroupBox(QStringLiteral("Colours"), this);
  auto* colourGrid = new QGridLayout(colours);
  for (int i = 0; i < kSwatchCount; ++i) {
    auto* swatch = new SwatchBox(colours, [this, i] { SwatchClicked(i); });
    swatch->setObjectName(Indexed("cuadro", i));
    cuadro[static_cast<std::size_t>(i)] = swatch;
    Label2[static_cast<std::size_t>(i)] = new QLabel(QString::fromLatin1(kSwatches[i].Caption), colours);
    Label2[static_cast<std::size_t>(i)]->setObjectName(Indexed("Label2", i));
    const int column = i < 9 ? 0 : 2;
    colourGrid->addWidget(swatch, i % 9, column);
    colourGrid->addWidget(Label2[static_cast<std::size_t>(i)], i % 9, column + 1);
  }
  Combo1 = new QComboBox(colours);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->addItems({QStringLiteral("Black & White"), QStringLiteral("Custom"), QStringLiteral("Reset colors")});
  colourGrid->addWidget(Combo1, 9, 0, 1, 4);
  connect(Combo1, &QComboBox::activated, this, [this](int index) { ChooseColourSet(static_cast<ColourSet>(index)); });
  right->addWidget(colours);

  // The setup files and the limits file of the next-level overlay.
  auto* files = new QGroupBox(QStringLiteral("Setup"), this);
  auto* fileGrid = new QGridLayout(files);
  static const char* const kFileButtons[] = {"Load setup", "Save setup", "Load limits"};
  for (int i = 0; i < 3; ++i) {
    Command2[static_cast<std::size_t>(i)] = new QPushButton(QString::fromLatin1(kFileButtons[i]), files);
    Command2[static_cast<std::size_t>(i)]->setObjectName(Indexed("Command2", i));
  }
  Command2[2]->setToolTip(QStringLiteral("Select a limits file"));
  fileGrid->addWidget(Command2[0], 0, 0);
  fileGrid->addWidget(Command2[1], 0, 1);
  auto* limitsNote = new QLabel(QStringLiteral("Load a limits file (*.LIM), so that labels will be added to the chart "
                                               "indicating the chart number in the next level"),
                                files);
  limitsNote->setWordWrap(true);
  fileGrid->addWidget(limitsNote, 1, 0, 1, 2);
  auto* limitsBox = new QLineEdit(files);
  limitsBox->setObjectName(Indexed("Text1", kLimitsFileBox));
  limitsBox->setFrame(false);
  platform::SetBackColour(limitsBox, core::RgbColour(192, 192, 192));
  Text1[kLimitsFileBox] = limitsBox;
  fileGrid->addWidget(Command2[2], 2, 0);
  fileGrid->addWidget(limitsBox, 2, 1);
  connect(Command2[0], &QPushButton::clicked, this, [this] { LoadSetupClicked(); });
  connect(Command2[1], &QPushButton::clicked, this, [this] { SaveSetupClicked(); });
  connect(Command2[2], &QPushButton::clicked, this, [this] { LimitsFileClicked(); });
  right->addWidget(files);

  // The plan and the runs.
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List1->setUniformItemSizes(true);
  List1->setMinimumHeight(160);
  right->addWidget(List1, 1);
  auto* runs = new QHBoxLayout;
  MakeSkyAtlasButton = new QPushButton(QStringLiteral("Make Sky Atlas"), this);
  MakeIndexAtlasButton = new QPushButton(QStringLiteral("Make Index Atlas"), this);
  MakeProofMapButton = new QPushButton(QStringLiteral("Make proof map"), this);
  for (QPushButton* button : {MakeSkyAtlasButton, MakeIndexAtlasButton, MakeProofMapButton}) runs->addWidget(button);
  connect(MakeSkyAtlasButton, &QPushButton::clicked, this, [this] { MakeSkyAtlas(*this); });
  connect(MakeIndexAtlasButton, &QPushButton::clicked, this, [this] { MakeIndexAtlas(*this); });
  connect(MakeProofMapButton, &QPushButton::clicked, this, [this] { MakeProofMap(*this); });
  MakeSkyAtlasButton->setObjectName(QStringLiteral("MakeSkyAtlas"));
  MakeIndexAtlasButton->setObjectName(QStringLiteral("MakeIndexAtlas"));
  MakeProofMapButton->setObjectName(QStringLiteral("MakeProofMap"));
  right->addLayout(runs);
}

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
  customColours_ = swatches_;
  PrintingModeReleased();
  PlanAtlasCharts();
}

QString Atlas::DefaultSetupPath() const {
  return core::CurrentChartState.RootFolder + QString::fromLatin1(kDefaultSetupName);
}

void Atlas::closeEvent(QCloseEvent* event) {
  // A run owns the window until its last page.
  if (running_) {
    event->ignore();
    return;
  }
  Unload();
  event->accept();
}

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

void Atlas::SelectChartsToPrint() {
  QListWidget& list = *List1;
  if (list.count() == 0) {
    PlanAtlasCharts();
    list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
  }
  if (list.currentRow() <= 0) {
    for (int row = 1; row < list.count(); ++row) list.item(row)->setSelected(true);
    if (list.count() > 0) list.item(0)->setSelected(false);
  }
}

bool Atlas::ChartSelected(int chart) const {
  return chart >= 0 && chart < List1->count() && List1->item(chart)->isSelected();
}

void MakeSkyAtlas(Atlas& window) { RunSkyAtlas(window); }
void MakeIndexAtlas(Atlas& window) { RunIndexAtlas(window); }
void MakeProofMap(Atlas& window) { RunProofMap(window); }

void Atlas::SetRunning(bool running) {
  running_ = running;
  for (QPushButton* button : {MakeSkyAtlasButton, MakeIndexAtlasButton, MakeProofMapButton})
    button->setEnabled(!running);
}

void Atlas::ShowFontLabel() { Label1[5]->setText(viewer::CopyFontCaption(viewer::CopyFont().Font)); }

void Atlas::ShowSwatch(int swatch) {
  platform::SetBackColour(cuadro[static_cast<std::size_t>(swatch)], swatches_[static_cast<std::size_t>(swatch)]);
}

platform::Colour Atlas::SwatchColour(int swatch) const {
  if (swatch < 0 || swatch >= kSwatchCount) return 0;
  return swatches_[static_cast<std::size_t>(swatch)];
}

void Atlas::SetSwatchColour(int swatch, platform::Colour colour) {
  if (swatch < 0 || swatch >= kSwatchCount) return;
  swatches_[static_cast<std::size_t>(swatch)] = colour;
  ShowSwatch(swatch);
}

void Atlas::ChooseColourSet(ColourSet set) {
  Combo1->setCurrentIndex(static_cast<int>(set));
  switch (set) {
    case ColourSet::BlackAndWhite:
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

void Atlas::PrintingModeReleased() {
  // The options are chosen while the window is built, before the box exists.
  if (Text1[kBlockSizeBox] == nullptr) return;
  const bool blocks = Option1[static_cast<std::size_t>(PrintingMode::Blocks)]->isChecked();
  Text1[kBlockSizeBox]->setEnabled(blocks);
  TextCaptions[kBlockSizeBox]->setEnabled(blocks);
}

void Atlas::NumberBoxLeft(int index) {
  if (index == kZoomBox) PlanAtlasCharts();
}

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
    if (!plan_.Empty() || List1->count() > 0) return;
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
    if (i > 0 && now - lastRepaint >= kListRepaintMs) {
      lastRepaint = now;
      List1->setCurrentRow(static_cast<int>(i));
      List1->repaint();
    }
  }
  if (List1->count() > 1) {
    List1->clearSelection();
    List1->setCurrentRow(1);
  }
}

AtlasSetup Atlas::CurrentSetup() const {
  AtlasSetup setup;
  setup.Colours = swatches_;
  for (int i = 0; i < kStoredTextCount; ++i) setup.Texts[static_cast<std::size_t>(i)] = Text1[static_cast<std::size_t>(i)]->text();
  for (int i = 0; i < kStoredCheckCount; ++i) {
    setup.Checks[static_cast<std::size_t>(i)] = Check1[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0;
  }
  return setup;
}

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
  ChooseColourSet(ColourSet::Custom);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  AtlasSetup setup = CurrentSetup();
  ReadAtlasSetup(file.readAll(), setup);
  ApplySetup(setup);
}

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
  SaveAtlasSetup(*chosen);
}

void Atlas::LimitsFileClicked() {
  const std::optional<QString> chosen = platform::prompts().OpenFile(
      QStringLiteral("Load a limits file (overlay zoomed charts)"), core::CurrentChartState.RootFolder,
      QString::fromLatin1(kLimitsFilter), 1, QStringLiteral("default.lim"));
  if (!chosen || chosen->isEmpty()) return;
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

void Atlas::PrintAtlasChart(printing::PrintTarget& target, std::unique_ptr<printing::PrintDocument>& document) {
  target.RequestLandscape();
  const core::ColourTable colours = AtlasPageColours(swatches_);
  const platform::SurfaceFont chartFont = viewer::CopyFont().Font;
  SetAtlasPageState(core::CurrentChartState, Text1[kStarSizeBox]->text(), chartFont);
  if (!document) document = target.StartDocument();
  if (!document) return;
  platform::DrawingSurface& page = document->Surface();
  chart::RenderOptions options = mapwin::MainMapRenderOptions();
  FillOwnerOptions(options);
  // The colour set "Black & White" prints the whole page in black and white,
  // its overlays and frame included.
  if (Combo1->currentIndex() == static_cast<int>(ColourSet::BlackAndWhite)) options.PrintForceBlackAndWhite = true;
  chart::DrawChart(chart::kPrintMode, colours, page, chart::ChartOwner{chart::kAtlasOwner, chart::ChartTarget::PictureBox},
                   options);
  const platform::Colour overlayColour = SwatchColour(kNeighbourSwatch);
  const QString labels = QDir(core::CurrentChartState.RootFolder).filePath(QString::fromLatin1(kLabelFileName));
  if (Check1[kLabelOverlayCheck]->isChecked() && QFileInfo(labels).isFile())
    PrintConstellationLabels(page, labels, overlayColour, chartFont.Size, MainChartProjection());
  const QString limits = Text1[kLimitsFileBox]->text();
  if (Check1[kNextLevelCheck]->isChecked() && NextLevelFilesExist(limits))
    PrintNextLevelNumbers(page, limits, overlayColour, chartFont.Size, MainChartProjection());
}

void Atlas::PrintNeighbourNumbers(platform::DrawingSurface& page, int chart) const {
  atlas::PrintNeighbourNumbers(page, plan_, chart, SwatchColour(kNeighbourSwatch), viewer::CopyFont().Font.Size);
}

void RegisterAtlasHooks() { core::Hooks().Atlas.ShowAtlasWindow = [] { Atlas::Open(); }; }

}  // namespace atlas
