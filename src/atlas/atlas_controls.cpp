// The atlas window's controls: the boxes, options and swatches the window is
// built with, and the builder of each group of them.
#include "atlas/atlas_window.h"

#include "core/colour_tables.h"
#include "platform/widget_colours.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace atlas {

namespace {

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

// A number box with its caption in `grid` at `row`, `column`: the caption's
// buddy, Text1(spec.Index); leaving the box runs NumberBoxLeft.
void AddNumberBox(Atlas& window, const BoxSpec& spec, QGridLayout* grid, int row, int column) {
  auto* caption = new QLabel(QString::fromUtf8(spec.Caption), &window);
  auto* box = new QLineEdit(QString::fromLatin1(spec.Initial), &window);
  box->setObjectName(Indexed("Text1", spec.Index));
  box->setMaximumWidth(70);
  caption->setBuddy(box);
  grid->addWidget(caption, row, column);
  grid->addWidget(box, row, column + 1);
  window.Text1[static_cast<std::size_t>(spec.Index)] = box;
  window.TextCaptions[static_cast<std::size_t>(spec.Index)] = caption;
  const int index = spec.Index;
  QObject::connect(box, &QLineEdit::editingFinished, &window, [&window, index] { window.NumberBoxLeft(index); });
}

// A check box Check1(spec.Index) in `parent`.
QCheckBox* MakeCheck(Atlas& window, const CheckSpec& spec, QWidget* parent) {
  auto* check = new QCheckBox(QString::fromLatin1(spec.Caption), parent);
  check->setObjectName(Indexed("Check1", spec.Index));
  check->setChecked(spec.Ticked);
  window.Check1[static_cast<std::size_t>(spec.Index)] = check;
  return check;
}

}  // namespace

std::array<platform::Colour, kSwatchCount> DesignSwatchColours() {
  std::array<platform::Colour, kSwatchCount> colours{};
  for (int i = 0; i < kSwatchCount; ++i) {
    const SwatchSpec& spec = kSwatches[i];
    colours[static_cast<std::size_t>(i)] = core::RgbColour(spec.Red, spec.Green, spec.Blue);
  }
  return colours;
}

void Atlas::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* middle = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  layout->addLayout(left);
  layout->addLayout(middle);
  layout->addLayout(right, 1);
  BuildChartsGroup(left);
  BuildPrintingGroup(left);
  left->addStretch(1);
  BuildDeepSkyGroup(middle);
  BuildFontGroup(middle);
  middle->addStretch(1);
  BuildColoursGroup(right);
  BuildSetupGroup(right);
  BuildRunControls(right);
}

// The charts: limits, zoom, grid and the proof map.
void Atlas::BuildChartsGroup(QVBoxLayout* column) {
  auto* charts = new QGroupBox(QStringLiteral("Charts"), this);
  auto* chartGrid = new QGridLayout(charts);
  int row = 0;
  for (const BoxSpec& spec : kChartBoxes) AddNumberBox(*this, spec, chartGrid, row++, 0);
  column->addWidget(charts);
}

// The printing mode and its block size, "reverse" and the page options.
void Atlas::BuildPrintingGroup(QVBoxLayout* column) {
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
  AddNumberBox(*this, {kBlockSizeBox, "block size", "10"}, printGrid, 1, 1);
  Check2[kReverseCheck] = new QCheckBox(QStringLiteral("reverse"), printing);
  Check2[kReverseCheck]->setObjectName(Indexed("Check2", kReverseCheck));
  printGrid->addWidget(Check2[kReverseCheck], 2, 1, 1, 2);
  int row = 3;
  for (const CheckSpec& spec : kPageChecks) printGrid->addWidget(MakeCheck(*this, spec, printing), row++, 0, 1, 3);
  column->addWidget(printing);
}

// The deep-sky limits and kinds.
void Atlas::BuildDeepSkyGroup(QVBoxLayout* column) {
  auto* deepSky = new QGroupBox(QStringLiteral("Deep sky objects up to these magnitudes"), this);
  auto* deepGrid = new QGridLayout(deepSky);
  int row = 0;
  for (const BoxSpec& spec : kDeepSkyBoxes) AddNumberBox(*this, spec, deepGrid, row++, 0);
  for (const CheckSpec& spec : kDeepSkyChecks) deepGrid->addWidget(MakeCheck(*this, spec, deepSky), row++, 0, 1, 2);
  column->addWidget(deepSky);
}

// The font of the pages.
void Atlas::BuildFontGroup(QVBoxLayout* column) {
  auto* font = new QGroupBox(QStringLiteral("Chart font"), this);
  auto* fontRow = new QVBoxLayout(font);
  Label1[5] = new QLabel(font);
  Label1[5]->setObjectName(Indexed("Label1", 5));
  SelectFontButton = new QPushButton(QStringLiteral("Select font"), font);
  SelectFontButton->setObjectName(QStringLiteral("SelectFont"));
  fontRow->addWidget(Label1[5]);
  fontRow->addWidget(SelectFontButton);
  connect(SelectFontButton, &QPushButton::clicked, this, [this] { SelectFont(); });
  column->addWidget(font);
}

// The colours of the pages.
void Atlas::BuildColoursGroup(QVBoxLayout* column) {
  auto* colours = new QGroupBox(QStringLiteral("Colours"), this);
  auto* colourGrid = new QGridLayout(colours);
  for (int i = 0; i < kSwatchCount; ++i) {
    auto* swatch = new SwatchBox(colours, [this, i] { SwatchClicked(i); });
    swatch->setObjectName(Indexed("cuadro", i));
    cuadro[static_cast<std::size_t>(i)] = swatch;
    Label2[static_cast<std::size_t>(i)] = new QLabel(QString::fromLatin1(kSwatches[i].Caption), colours);
    Label2[static_cast<std::size_t>(i)]->setObjectName(Indexed("Label2", i));
    const int gridColumn = i < 9 ? 0 : 2;
    colourGrid->addWidget(swatch, i % 9, gridColumn);
    colourGrid->addWidget(Label2[static_cast<std::size_t>(i)], i % 9, gridColumn + 1);
  }
  Combo1 = new QComboBox(colours);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->addItems({QStringLiteral("Black & White"), QStringLiteral("Custom"), QStringLiteral("Reset colors")});
  colourGrid->addWidget(Combo1, 9, 0, 1, 4);
  connect(Combo1, &QComboBox::activated, this, [this](int index) { ChooseColourSet(static_cast<ColourSet>(index)); });
  column->addWidget(colours);
}

// The setup files and the limits file of the next-level overlay.
void Atlas::BuildSetupGroup(QVBoxLayout* column) {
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
  column->addWidget(files);
}

// The plan and the runs.
void Atlas::BuildRunControls(QVBoxLayout* column) {
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List1->setUniformItemSizes(true);
  List1->setMinimumHeight(160);
  column->addWidget(List1, 1);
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
  column->addLayout(runs);
}

}  // namespace atlas
