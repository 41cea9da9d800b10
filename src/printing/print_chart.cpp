/*
 * Builds the print dialog from tables, keeps its choices and starts the print job. The boxes work
 * in two ways: some are read as text when the button is clicked and go to RunPrintChartJob in a
 * PrintChartInput, while those that act beyond the dialog write each change straight into
 * core::PrintChartBoxes. A finished job and, unless the program is exiting, the close box both end
 * in CloseRequested, which hides the window, resets PrintSession and brings the toolbox and the
 * map back.
 */
#include "printing/print_chart.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/print_dialog_boxes.h"
#include "mapwin/map_view.h"
#include "mapwin/map_window.h"
#include "mapwin/window_places.h"
#include "platform/screen_fit.h"
#include "printing/print_job.h"
#include "printing/print_settings.h"
#include "printing/preview.h"
#include "printing/printer_info.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace printing {

namespace {

// Sizes of the control arrays, one more than the highest index in use (20 for text boxes, 9 for
// check boxes). A table entry with a higher index would write past the end of the vector.
constexpr int kTextBoxes = 21;
constexpr int kCheckBoxes = 10;

// One box of the window: its index, the label beside it, its first text and
// its tool tip.
struct BoxSpec {
  // The place in Text1 and the number in the object name: 13 gives Text1[13] and "Text1(13)".
  int Index;
  const char* Label;
  // Lasts only in boxes that the constructor does not fill from core::PrintChartBoxes: the "1" of
  // box 15 and the "0.5" of box 12 are replaced there by the stored texts.
  const char* Initial;
  const char* ToolTip;
};

// The print options, in the window's order.
const BoxSpec kPrintBoxes[] = {
    {kStarLimitBox, "Stars up to magnitude", "", "Plot stars up to this magnitude (empty to autocalculate)"},
    {kContrastBox, "Contrast value factor", "5.5", "Rate of increasing star size"},
    {kStarSizeBox, "Star size factor", "60", "Star radious"},
    {kFieldBox, "Vertical zoom", "25", "map vertical scale in degrees"},
    {kDecStepBox, "Grid DEC (\u00BA)", "1", "DEC grid interval in degrees"},
};

// The deep-sky boxes of Frame1 and beside it.
constexpr int kVariableRangeBox = 5;
const char kMagnitudeTip[] = "Plot objects up to this magnitude";
const BoxSpec kDeepSkyBoxes[] = {
    {kGalaxyBox, "Galaxies", "", kMagnitudeTip},
    {7, "Globular clusters", "", kMagnitudeTip},
    {8, "Open clusters", "", kMagnitudeTip},
    {9, "Planetary nebulae", "", kMagnitudeTip},
    {10, "Double stars", "", kMagnitudeTip},
    {11, "Variable stars", "", kMagnitudeTip},
    {20, "Galaxy Clusters", "", kMagnitudeTip},
    {15, "minimum size (\")", "1", "Minimal size to plot a planetary nebulae (arcsec)"},
    {12, "minimum distance", "0.5", "Minimal distance to plot a double star"},
    {kVariableRangeBox, "magnitude delta", "1.0", "Minimal difference of magnitude to plot a variable star"},
};

struct CheckSpec {
  int Index;
  const char* Caption;
  const char* ToolTip;
};

const char kKindTip[] = "Represent / hide this kind of object";
constexpr int kGalaxyClusterCheck = 1;
const CheckSpec kTypeChecks[] = {
    {kGalaxyClusterCheck, "GALCL", "Represent / hide galaxy clusters (except Hickson)"},
    {3, "NONEX / UVSOB", kKindTip},
    {4, "Quasars", kKindTip},
    {5, "Radiosources", kKindTip},
    {6, "Asterisms", kKindTip},
    {9, "ASSOC", "Represent / hide star associations"},
};

const char* const kNoteTexts[] = {
    "( leave star magnitude box empty to autocalculate it )",
    "Change the star size factor and the contrast value up to find the most appropriate for you printer. As a "
    "general rule, high resolution printers require higher values of these parameters",
    "Cropping is applied on the autocalculated objects. Leave the boxes empty to keep the values selected by the "
    "Orvantix filters.",
};

QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

QLabel* RedNote(QWidget* parent, const char* text) {
  auto* note = new QLabel(QString::fromUtf8(text), parent);
  note->setWordWrap(true);
  QPalette palette = note->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
  note->setPalette(palette);
  return note;
}

using core::CallHook;

}  // namespace

// Each control is stored under the index of its spec; indexes without a control stay nullptr, so
// code that walks the vectors has to test for it. Qt's parent ownership deletes the controls, the
// vectors only point to them.
PrintChart::PrintChart() : Text1(kTextBoxes, nullptr), Check1(kCheckBoxes, nullptr) {
  setObjectName(QStringLiteral("PrintChart"));
  setWindowTitle(QString::fromLatin1(kPrintChartTitle));
  setWindowIcon(QApplication::windowIcon());
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  // Adding the label and the box to a grid makes them children of the widget that owns the layout,
  // so the deep-sky pairs end up inside Frame1 although they are created with the dialog as
  // parent.
  auto makeBox = [this](const BoxSpec& spec, QGridLayout* grid, int row) {
    auto* label = new QLabel(QString::fromUtf8(spec.Label), this);
    auto* box = new QLineEdit(QString::fromLatin1(spec.Initial), this);
    box->setObjectName(Indexed("Text1", spec.Index));
    box->setToolTip(QString::fromLatin1(spec.ToolTip));
    box->setMaximumWidth(70);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    Text1[static_cast<std::size_t>(spec.Index)] = box;
    return label;
  };

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);

  // The print options and the switches.
  auto* options = new QGridLayout;
  top->addLayout(options);
  int row = 0;
  for (const BoxSpec& spec : kPrintBoxes) makeBox(spec, options, row++);
  auto* captionLabel = new QLabel(QStringLiteral("Map caption"), this);
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setToolTip(QStringLiteral("Caption to add at the top of the map"));
  captionLabel->setBuddy(Text2);
  options->addWidget(captionLabel, row, 0);
  options->addWidget(Text2, row++, 1, 1, 2);
  Check2 = new QCheckBox(QStringLiteral("Force black and white (paper)"), this);
  Check2->setObjectName(QStringLiteral("Check2"));
  options->addWidget(Check2, row++, 0, 1, 3);
  auto* bodies = new QCheckBox(QStringLiteral("Planets and solar system bodies"), this);
  bodies->setObjectName(Indexed("Check1", kSolarSystemCheck));
  bodies->setToolTip(QString::fromLatin1(kKindTip));
  Check1[kSolarSystemCheck] = bodies;
  options->addWidget(bodies, row++, 0, 1, 3);

  // The deep-sky frame.
  Frame1 = new QGroupBox(QStringLiteral("Plot deep sky object up to these magnitudes"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* deepSky = new QGridLayout(Frame1);
  // Frame1 has a grid of its own, so the rows start again at 0; its check boxes follow the ten
  // text boxes, from row 10.
  row = 0;
  for (const BoxSpec& spec : kDeepSkyBoxes) makeBox(spec, deepSky, row++);
  for (const CheckSpec& spec : kTypeChecks) {
    auto* check = new QCheckBox(QString::fromLatin1(spec.Caption), Frame1);
    check->setObjectName(Indexed("Check1", spec.Index));
    check->setToolTip(QString::fromLatin1(spec.ToolTip));
    deepSky->addWidget(check, row++, 0, 1, 2);
    Check1[static_cast<std::size_t>(spec.Index)] = check;
  }
  top->addWidget(Frame1);

  for (const char* text : kNoteTexts) {
    QLabel* note = RedNote(this, text);
    Notes.push_back(note);
    layout->addWidget(note);
  }
  Command1 = new QPushButton(QStringLiteral("Print chart"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("If you have tested the outputs, proceed to the batch mapping"));
  layout->addWidget(Command1);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The boxes that act beyond the dialog start from, and write to, the
  // program's copy of them.
  const core::PrintDialogBoxes& boxes = core::PrintChartBoxes;
  // The stored values go in before the signals are connected, so loading them does not write back
  // to the shared state.
  bodies->setChecked(boxes.SolarSystemBodies);
  Check2->setChecked(boxes.ForceBlackAndWhite);
  Text1[kGalaxyBox]->setText(boxes.GalaxyLimitText);
  connect(bodies, &QCheckBox::toggled, this, [](bool on) { core::PrintChartBoxes.SolarSystemBodies = on; });
  connect(Check2, &QCheckBox::toggled, this, [](bool on) { core::PrintChartBoxes.ForceBlackAndWhite = on; });
  connect(Text1[kGalaxyBox], &QLineEdit::textChanged, this,
          [](const QString& text) { core::PrintChartBoxes.GalaxyLimitText = text; });
  // The deep-sky boxes and type check boxes crop the printed chart.
  const std::pair<int, QString core::DeepSkyBoxes::*> deepSkyTexts[] = {
      {7, &core::DeepSkyBoxes::GlobularClusters}, {8, &core::DeepSkyBoxes::OpenClusters},
      {9, &core::DeepSkyBoxes::PlanetaryNebulae}, {10, &core::DeepSkyBoxes::DoubleStars},
      {11, &core::DeepSkyBoxes::VariableStars},   {12, &core::DeepSkyBoxes::DoubleSeparation},
      {15, &core::DeepSkyBoxes::PlanetarySize},   {20, &core::DeepSkyBoxes::GalaxyClusters}};
  for (const auto& [index, field] : deepSkyTexts) {
    QLineEdit* box = Text1[static_cast<std::size_t>(index)];
    box->setText(boxes.DeepSky.*field);
    // The member pointer is captured by value because the lambda outlives the loop; a reference
    // would dangle once the loop ends.
    connect(box, &QLineEdit::textChanged, this,
            [field](const QString& text) { core::PrintChartBoxes.DeepSky.*field = text; });
  }
  const std::pair<int, bool core::DeepSkyBoxes::*> deepSkyChecks[] = {
      {3, &core::DeepSkyBoxes::NonexUvsob}, {4, &core::DeepSkyBoxes::Quasars}, {5, &core::DeepSkyBoxes::RadioSources},
      {6, &core::DeepSkyBoxes::Asterisms},  {9, &core::DeepSkyBoxes::Associations}};
  for (const auto& [index, field] : deepSkyChecks) {
    QCheckBox* check = Check1[static_cast<std::size_t>(index)];
    check->setChecked(boxes.DeepSky.*field);
    connect(check, &QCheckBox::toggled, this, [field](bool on) { core::PrintChartBoxes.DeepSky.*field = on; });
  }
  // GALCL has its own flag outside DeepSkyBoxes, so the loop above cannot cover it.
  Check1[kGalaxyClusterCheck]->setChecked(boxes.GalaxyClusters);
  connect(Check1[kGalaxyClusterCheck], &QCheckBox::toggled, this,
          [](bool on) { core::PrintChartBoxes.GalaxyClusters = on; });
  connect(Command1, &QPushButton::clicked, this, [this] { PrintClicked(); });
}

PrintChart::~PrintChart() {
  // The controls are deleted later, by the base class's destructor; cutting their connections
  // first keeps a signal sent during that teardown from running a lambda or PrintClicked on a
  // half-destroyed dialog.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  Forget();
}

// An unset shownOnce property reads as false. Centring happens only on the first showing, so later
// ones do not undo a move by the user.
void PrintChart::ShowDialog() {
  const bool first = !property("shownOnce").toBool();
  show();
  if (first) {
    setProperty("shownOnce", true);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      // Centres the outer frame in the screen's available area: a 400 x 600 frame in an area of
      // 1920 x 1040 at (0, 0) gets its top left corner at (760, 220). Measured after show() and
      // adjustSize(), since the frame and the size are settled only then.
      QRect frame = platform::OuterFrame(*this);
      frame.moveCenter(screen->availableGeometry().center());
      mapwin::PlaceWindowCoveringLeast(*this, frame.topLeft());
    }
  }
  raise();
  activateWindow();
  // Offscreen and on some window managers activation comes late or not at
  // all; the field is refreshed on showing as on every activation.
  Activated();
}

// Overwrites whatever was typed in the box, with one decimal: a field of 25 reads "25.0". It can
// run twice for one showing, from ShowDialog and from the activation event, with the same result.
void PrintChart::Activated() {
  Text1[kFieldBox]->setText(core::Format(core::CurrentChartState.FieldOfView, u"##0.0"));
}

bool PrintChart::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Activated();
  return QDialog::event(event);
}

void PrintChart::closeEvent(QCloseEvent* event) {
  // The window is never destroyed: a close request hides it.
  event->ignore();
  // While the program ends the window is only hidden; CloseRequested would ask for the toolbox and
  // the map to be shown again.
  if (core::Exiting != 0) {
    hide();
    return;
  }
  CloseRequested();
}

// Passes the boxes on as raw text, leaving it to the job to refuse one. The deep-sky choices are
// not in the input, since each change has already reached core::PrintChartBoxes.
void PrintChart::PrintClicked() {
  PrintChartInput input;
  input.StarLimitText = Text1[kStarLimitBox]->text();
  input.StarSizeText = Text1[kStarSizeBox]->text();
  input.FieldText = Text1[kFieldBox]->text();
  input.DecStepText = Text1[kDecStepBox]->text();
  input.Caption = Text2->text();
  input.BlackAndWhite = Check2->isChecked();
  // A refused box, or no printer, keeps the dialog open as it was.
  const PrintOutcome outcome = RunPrintChartJob(input);
  if (outcome == PrintOutcome::Refused || outcome == PrintOutcome::NoTarget) return;
  CloseRequested();
}

// The controls are left as they are, so the next showing finds them unchanged apart from the
// field, which Activated refreshes.
void PrintChart::CloseRequested() {
  hide();
  core::CurrentChartState.PrintSession = 0;
  const core::AppHooks& h = core::Hooks();
  CallHook(h.ToolboxWindow.ShowToolbox);
  CallHook(h.Program.ShowMapWindow, false);
  if (mapwin::CurrentMapView() != nullptr) mapwin::MapWindow::Instance().update();
}

void RegisterPrintingHooks() {
  core::AppHooks& h = core::Hooks();
  // Registration builds no window: the lambda asks for the instance when it is called, so the
  // dialog is made at first use, not at start-up.
  h.Printing.ShowPrintDialog = [] { PrintChart::Instance().ShowDialog(); };
  h.Printing.ShowPrintPreview = [](const QImage& draft) { ShowPrintPreview(draft); };
  h.Printing.ShowPrinterInfo = [] { ShowPrinterInfo(); };
  RegisterPrintSettingsHooks();
}

}  // namespace printing
