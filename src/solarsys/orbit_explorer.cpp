#include "solarsys/orbit_explorer.h"

#include "astro/calendar.h"
#include "astro/keplerian_orbits.h"
#include "astro/night_info.h"
#include "astro/orbit_trails.h"
#include "astro/sky_time.h"
#include "astro/solar_controls.h"
#include "astro/vsop87.h"
#include "core/app_hooks.h"
#include "core/clipboard_copy.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/program_pictures.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_view.h"
#include "mapwin/window_places.h"
#include "platform/fixed_pitch_font.h"
#include "platform/paths.h"
#include "platform/picture_box.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "solarsys/element_save.h"
#include "solarsys/minor_body_tables.h"
#include "solarsys/orbit_horizon.h"
#include "solarsys/orbit_path_chart.h"
#include "solarsys/orbit_property_graph.h"
#include "solarsys/solar_tab.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace solarsys {

namespace {

constexpr int kFieldCount = 14;
constexpr int kElementFields = 11;
constexpr int kLastEditedField = 10;
constexpr int kHField = 8;
constexpr int kGField = 9;
constexpr int kCurrentMagnitudeField = 11;
constexpr int kBrightestField = 12;
constexpr int kBrightestDateField = 13;

enum Tab : int { kElementsTab = 0, kEphemerisTab, kCurrentDataTab, kPathTab, kPropertiesTab, kHorizonTab };
enum Button : int { kExitButton = 0, kNewButton, kSaveButton };

// ScreenColours entries (the window's text, text boxes, buttons, other
// controls, drawing surfaces).
constexpr int kTextBack = 7;
constexpr int kTextFore = 6;
constexpr int kButtonBack = 9;
constexpr int kControlBack = 8;
constexpr int kControlFore = 10;
constexpr int kSurfaceBack = 15;
constexpr int32_t kGreen = core::RgbColour(0, 255, 0);
constexpr int32_t kPaleYellow = core::RgbColour(255, 255, 128);
constexpr int32_t kDarkRed = core::RgbColour(128, 0, 0);

const QString kIncompleteText = QStringLiteral(
    "All orbital elements are required to make ephemerides\r\nRevise them and fill all the fields");
const QString kIncompleteTitle = QStringLiteral("Unable to proceed");
const QString kSaveQuestion = QStringLiteral(
    "Orbital elements file will be replaced with the current data\r\nAre you sure you want to proceed?\r\n\r\n"
    "Avoid replacing the original orbital data, except H and G\r\n"
    "(only do it if you are really sure of the quality source)");

const QStringList kTabToolTips = {
    QStringLiteral("Change the values to correct the orbit"),
    QStringLiteral("Ephemerides for the current comet/minor planet"),
    QStringLiteral("Current values for the active comet/minor planet"),
    QStringLiteral("Left-click to center the map; right-click to change magnification"),
    QStringLiteral("Monitor how do some properties change with date"),
};

using platform::TwipsToWholePixels;

// The place of the elements' body at 0h of the map's date.
void PlaceAtMapDate(astro::OrbitalElements& elements, astro::BodyPosition& position) {
  double x = 0;
  double y = 0;
  double z = 0;
  astro::SunRectangular(astro::JulianDayAt0h, astro::J2000Day(), x, y, z);
  int16_t ok = 0;
  astro::OrbitPosition(elements, astro::JulianDayAt0h, x, y, z, position, ok);
}

QString NumberField(double value) { return core::DecimalNumberText(value); }

// The number a default box holds, a decimal comma read as a point.
double DefaultNumber(QString text) { return core::LenientNumber(text.replace(u',', u'.')); }

}  // namespace

edelorb::edelorb(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("edelorb"));
  setWindowTitle(QStringLiteral("Comets / minor planets evolution explorer"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToWholePixels(9585), TwipsToWholePixels(6780));
  BuildControls();
}

edelorb::~edelorb() {
  Forget();
  core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
}

void edelorb::BuildControls() {
  const auto named = [](auto* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
  };
  SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
  SSTab1->setGeometry(0, 0, width(), TwipsToWholePixels(5900));
  const QStringList tabs = {QStringLiteral("Orbital elements"), QStringLiteral("Ephemerides"),
                            QStringLiteral("Current data"), QStringLiteral("Show path"),
                            QStringLiteral("Display properties"), QStringLiteral("Horizon")};
  std::vector<QWidget*> pages;
  for (const QString& caption : tabs) {
    auto* page = new QWidget;
    SSTab1->addTab(page, caption);
    pages.push_back(page);
  }
  SSTab1->setToolTip(QStringLiteral("Right-click to copy the table to the clipboard"));

  // Tab 0: the element fields, the picture and the magnitude frame.
  auto* grid = new QGridLayout(pages[kElementsTab]);
  grid->setVerticalSpacing(1);
  Text1.assign(kFieldCount, nullptr);
  Label1.assign(kElementFields, nullptr);
  for (int i = 0; i < kFieldCount; ++i) {
    Text1[static_cast<std::size_t>(i)] = named(new QLineEdit, core::ControlName(QStringLiteral("Text1"), i));
    Text1[static_cast<std::size_t>(i)]->installEventFilter(this);
  }
  for (int i = 0; i < kElementFields; ++i) {
    Label1[static_cast<std::size_t>(i)] =
        named(new QLabel(ElementFieldLabel(i, astro::kCometOrbit)), core::ControlName(QStringLiteral("Label1"), i));
  }
  const QString fixed = QStringLiteral("These parameters are rigorously derived by the JPL; they should not be changed");
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10}) Text1[static_cast<std::size_t>(i)]->setToolTip(fixed);
  Text1[kHField]->setToolTip(
      QStringLiteral("Usually in the range 5 to 13; outliers reach -2 (bright comets). Press ENTER to apply"));
  Text1[kGField]->setToolTip(QStringLiteral("Usually in the range 5-15. Press ENTER to apply"));
  int row = 0;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10}) {
    grid->addWidget(Label1[static_cast<std::size_t>(i)], row, 0);
    grid->addWidget(Text1[static_cast<std::size_t>(i)], row, 1);
    ++row;
  }
  Image1 = named(new QLabel, QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap::fromImage(core::LoadProgramPicture(core::ProgramPicture::Comet)));
  Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  grid->addWidget(Image1, 0, 2, 4, 1);
  Frame2 = named(new QGroupBox(QStringLiteral("Enter the H and G values to be used to prospect luminosity (+ENTER)")),
                 QStringLiteral("Frame2"));
  // Two pairs of label and box a row: H and G, the current and the maximal
  // magnitude, then the date of the maximum.
  auto* frame = new QGridLayout(Frame2);
  frame->setVerticalSpacing(2);
  frame->addWidget(Label1[kHField], 0, 0);
  frame->addWidget(Text1[kHField], 0, 1);
  frame->addWidget(Label1[kGField], 0, 2);
  frame->addWidget(Text1[kGField], 0, 3);
  const QStringList readOnlyCaptions = {QStringLiteral("Current magnitude"), QStringLiteral("Maximal brightness"),
                                        QStringLiteral("Date of the maximal brightness")};
  for (int i = kCurrentMagnitudeField; i < kFieldCount; ++i) {
    const int k = i - kCurrentMagnitudeField;
    frame->addWidget(new QLabel(readOnlyCaptions[k]), 1 + k / 2, (k % 2) * 2);
    frame->addWidget(Text1[static_cast<std::size_t>(i)], 1 + k / 2, (k % 2) * 2 + 1, 1, k == 2 ? 3 : 1);
    Text1[static_cast<std::size_t>(i)]->setReadOnly(true);
  }
  grid->addWidget(Frame2, row, 0, 1, 3);
  for (int i = 1; i <= kLastEditedField; ++i) {
    connect(Text1[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this, [this] { ExplorerRowCount = 0; });
  }

  // Tabs 1 and 2: the two lists.
  const auto list = [&](int tab, const QString& name) {
    auto* widget = named(new QListWidget(pages[static_cast<std::size_t>(tab)]), name);
    widget->setFont(platform::FixedPitchFont(platform::kListFontPoints));
    (new QGridLayout(pages[static_cast<std::size_t>(tab)]))->addWidget(widget, 0, 0);
    widget->viewport()->installEventFilter(this);
    return widget;
  };
  List1 = list(kEphemerisTab, QStringLiteral("List1"));
  List2 = list(kCurrentDataTab, QStringLiteral("List2"));

  // Tab 3: the path chart with its markers, read-out and hint.
  const platform::SurfaceFont font{QStringLiteral("Arial"), 8};
  const QSize chartSize(TwipsToWholePixels(9300), TwipsToWholePixels(4900));
  Picture1 = new platform::PictureBox(pages[kPathTab], QStringLiteral("Picture1"), chartSize, core::kBlack, font);
  Picture1->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(60), chartSize.width(), chartSize.height());
  Shape1 = named(new QFrame(Picture1), QStringLiteral("Shape1"));
  Shape2 = named(new QFrame(Picture1), QStringLiteral("Shape2"));
  Label2 = named(new QLabel(Picture1), QStringLiteral("Label2"));
  Label6 = named(new QLabel(pages[kPathTab]), QStringLiteral("Label6"));
  Label6->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(5000), chartSize.width(), TwipsToWholePixels(300));
  Label6->setText(QStringLiteral("Left-click to center; Right-click to change magnification or active date "
                                 "graphically (also possible from the Ephemerides tab)"));
  Label2->move(4, 4);
  for (QFrame* marker : {Shape1, Shape2}) {
    marker->setFrameShape(QFrame::Box);
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  platform::SetForeColour(Shape1, kGreen);
  platform::SetForeColour(Shape2, core::RgbColour(255, 255, 0));
  Label2->setAttribute(Qt::WA_TransparentForMouseEvents);
  Picture1->setMouseTracking(true);
  Picture1->installEventFilter(this);
  pzoom = new QMenu(this);
  pzoom->setObjectName(QStringLiteral("pzoom"));
  int item = 0;
  for (const char* caption : {"zoom 150º", "zoom 100º", "zoom 40º", "zoom 15º", "zoom 5º", "zoom 2º"}) {
    QAction* action = pzoom->addAction(QString::fromUtf8(caption));
    connect(action, &QAction::triggered, this, [this, item] { PathMenuChosen(*this, item); });
    ++item;
  }
  connect(pzoom->addAction(QStringLiteral("Change active date")), &QAction::triggered, this,
          [this] { PathMenuChosen(*this, kChangeActiveDateItem); });

  // Tab 4: the quantity and its graph.
  Combo1 = named(new QComboBox(pages[kPropertiesTab]), QStringLiteral("Combo1"));
  Combo1->addItems({QStringLiteral("Magnitude"), QStringLiteral("Elongation"), QStringLiteral("Phase"),
                    QStringLiteral("Distance to the Earth"), QStringLiteral("Distance to the Sun")});
  Combo1->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(60), TwipsToWholePixels(3000), TwipsToWholePixels(300));
  Picture2 = new platform::PictureBox(pages[kPropertiesTab], QStringLiteral("Picture2"),
                                      QSize(TwipsToWholePixels(9300), TwipsToWholePixels(4500)), core::kBlack, font);
  Picture2->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(420), TwipsToWholePixels(9300), TwipsToWholePixels(4500));
  Line2.assign(3, nullptr);
  Line3.assign(3, nullptr);
  Line2[2] = named(new QFrame(Picture2), QStringLiteral("Line2(2)"));
  Line3[2] = named(new QFrame(Picture2), QStringLiteral("Line3(2)"));
  // Dotted cursor lines, hidden until the pointer moves over the graph.
  for (QFrame* line : {Line2[2], Line3[2]}) {
    line->setStyleSheet(QStringLiteral("border: 1px dotted white; background: transparent;"));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->hide();
  }
  Picture2->setMouseTracking(true);
  Picture2->installEventFilter(this);
  Picture2->setFocusPolicy(Qt::ClickFocus);
  Label3 = named(new QLabel(pages[kPropertiesTab]), QStringLiteral("Label3"));
  Label3->setGeometry(TwipsToWholePixels(3200), TwipsToWholePixels(60), TwipsToWholePixels(6000), TwipsToWholePixels(300));
  connect(Combo1, &QComboBox::activated, this, [] {
    core::CallHook(core::Hooks().SolarSystem.PlotOrbitProperty);
  });

  // Tab 5: the horizon picture and its options.
  Picture3 = new platform::PictureBox(pages[kHorizonTab], QStringLiteral("Picture3"),
                                      QSize(TwipsToWholePixels(7800), TwipsToWholePixels(5200)), core::kBlack, font);
  Picture3->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(60), TwipsToWholePixels(7800), TwipsToWholePixels(5200));
  // The moment drawn, right-aligned at the picture's top right corner.
  Label5 = named(new QLabel(Picture3), QStringLiteral("Label5"));
  Label5->setAlignment(Qt::AlignRight);
  QFont labelFont(QStringLiteral("Arial"));
  labelFont.setPointSizeF(8.25);
  labelFont.setBold(true);
  Label5->setFont(labelFont);
  Label5->hide();
  const auto horizon = [] {
    core::CallHook(core::Hooks().SolarSystem.DrawOrbitHorizon);
  };
  const QStringList perspectives = {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("W")};
  auto* perspectiveGroup = new QGroupBox(pages[kHorizonTab]);
  perspectiveGroup->setGeometry(TwipsToWholePixels(7950), TwipsToWholePixels(60), TwipsToWholePixels(1400), TwipsToWholePixels(1500));
  auto* perspectiveLayout = new QGridLayout(perspectiveGroup);
  for (int i = 0; i < 4; ++i) {
    auto* option = named(new QRadioButton(perspectives[i]), core::ControlName(QStringLiteral("Option1"), i));
    perspectiveLayout->addWidget(option, i, 0);
    Option1.push_back(option);
    connect(option, &QRadioButton::clicked, this, horizon);
  }
  Option1[2]->setChecked(true);
  const QStringList times = {QStringLiteral("Night end"), QStringLiteral("Midnight"), QStringLiteral("Night beginning")};
  auto* timeGroup = new QGroupBox(pages[kHorizonTab]);
  timeGroup->setGeometry(TwipsToWholePixels(7950), TwipsToWholePixels(1700), TwipsToWholePixels(1400), TwipsToWholePixels(1300));
  auto* timeLayout = new QGridLayout(timeGroup);
  for (int i = 0; i < 3; ++i) {
    auto* option = named(new QRadioButton(times[i]), core::ControlName(QStringLiteral("Option2"), i));
    timeLayout->addWidget(option, i, 0);
    Option2.push_back(option);
    // The perspective that fits the time: night end east, midnight south,
    // night beginning west; its click redraws the horizon.
    connect(option, &QRadioButton::clicked, this, [this, i] { Option1[static_cast<std::size_t>(i + 1)]->click(); });
  }
  Option2[1]->setChecked(true);

  // Below the tabs: the trail selector and the buttons.
  auto* trailLabel = new QLabel(
      QStringLiteral("Overlay orbital trail on the main map (select \"no plot\" to remove it)"), this);
  trailLabel->setWordWrap(true);
  trailLabel->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(5860), TwipsToWholePixels(5300), TwipsToWholePixels(400));
  Combo8 = named(new QComboBox(this), QStringLiteral("Combo8"));
  Combo8->addItems({QStringLiteral("(No plot)"), QStringLiteral("2.0 years"), QStringLiteral("1.5 years"),
                    QStringLiteral("1.0 year"), QStringLiteral("6.0 months"), QStringLiteral("3.0 months"),
                    QStringLiteral("1.0 month"), QStringLiteral("2.0 weeks"), QStringLiteral("1.0 week"),
                    QStringLiteral("2.0 days"), QStringLiteral("1.0 day"), QStringLiteral("0.5 day")});
  Combo8->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(6250), TwipsToWholePixels(2500), TwipsToWholePixels(315));
  connect(Combo8, &QComboBox::activated, this, [this] { ShowOrbitTrail(); });
  const QStringList buttons = {QStringLiteral("Exit"), QStringLiteral("New"), QStringLiteral("Save")};
  for (int i = 0; i < 3; ++i) {
    auto* button = named(new QPushButton(buttons[i], this), core::ControlName(QStringLiteral("Command1"), i));
    button->setAutoDefault(false);
    button->setGeometry(TwipsToWholePixels(5400 + 1350 * i), TwipsToWholePixels(6100), TwipsToWholePixels(1250), TwipsToWholePixels(450));
    Command1.push_back(button);
  }
  connect(Command1[kExitButton], &QPushButton::clicked, this, [this] { ExitExplorer(); });
  connect(Command1[kNewButton], &QPushButton::clicked, this, [this] { NewBody(); });
  connect(Command1[kSaveButton], &QPushButton::clicked, this, [this] { SaveElements(); });

  // A tab the user picks runs the dispatch; one chosen from code does not.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
    if (!selectingTab_) UserSelectsTab(tab);
  });
}

bool edelorb::CometCase() const { return Label1[2]->text().contains(QStringLiteral("Perihelion")); }

void edelorb::ApplyColours() {
  const core::ColourTable& c = core::ScreenColours;
  platform::SetWindowColour(this, c[kControlBack]);
  platform::SetForeColour(this, c[kControlFore]);
  for (QWidget* widget : findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(widget) != nullptr) {
      platform::SetBackColour(widget, c[kTextBack]);
      platform::SetForeColour(widget, c[kTextFore]);
    } else if (qobject_cast<QPushButton*>(widget) != nullptr) {
      platform::SetBackColour(widget, c[kButtonBack]);
    } else if (qobject_cast<QRadioButton*>(widget) != nullptr || qobject_cast<QLabel*>(widget) != nullptr ||
               qobject_cast<QGroupBox*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr ||
               qobject_cast<QListWidget*>(widget) != nullptr) {
      platform::SetBackColour(widget, c[kControlBack]);
      platform::SetForeColour(widget, c[kControlFore]);
    } else if (dynamic_cast<platform::PictureBox*>(widget) != nullptr) {
      platform::SetBackColour(widget, c[kSurfaceBack]);
    }
  }
  platform::SetForeColour(Label2, kGreen);
  platform::SetForeColour(Label5, kGreen);
  // The moment's label is transparent over the horizon picture.
  Label5->setAutoFillBackground(false);
  platform::SetBackColour(SSTab1, c[kButtonBack]);
  platform::SetBackColour(Text1[kHField], kPaleYellow);
  platform::SetBackColour(Text1[kGField], kPaleYellow);
  for (int i = kCurrentMagnitudeField; i < kFieldCount; ++i) {
    platform::SetBackColour(Text1[static_cast<std::size_t>(i)], core::kButtonFace);
  }
  platform::SetForeColour(Frame2, kDarkRed);
}

void edelorb::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) Activate();
}

void edelorb::Activate() {
  activated_ = true;
  BusyPointer busy;
  setWindowIcon(QApplication::windowIcon());
  ApplyColours();
  SelectTabFromCode(kElementsTab);
  mapwin::PlaceWindowCoveringLeast(*this);

  // The body and its magnitude defaults.
  const bool comet = CometCase();
  const astro::SolarSystemControls& defaults = astro::SolarControls;
  WorkingElements = comet ? astro::LastCometElements : astro::LastAsteroidElements;
  const QString defaultH = comet ? defaults.CometMagnitude : defaults.AsteroidMagnitude;
  const QString defaultG = comet ? defaults.CometLogRCoefficient : defaults.AsteroidSlope;
  if (WorkingElements.MagH == 0) {
    WorkingElements.MagH = DefaultNumber(defaultH);
    WorkingElements.MagG = DefaultNumber(defaultG);
  }
  setWindowTitle(QStringLiteral("Evolution explorer - ") +
                 (comet ? QStringLiteral("COMET: ") : QStringLiteral("ASTEROID: ")) + WorkingElements.Name);

  const astro::OrbitalElements& e = WorkingElements;
  Text1[0]->setText(e.Name);
  const double numbers[] = {e.EpochJD, e.PerihelionOrAxis, e.Eccentricity, e.Inclination,
                            e.ArgPerihelion, e.AscendingNode, e.PerihelionTimeOrMeanAnomaly};
  for (int i = 0; i < 7; ++i) Text1[static_cast<std::size_t>(i + 1)]->setText(NumberField(numbers[i]));
  Text1[kHField]->setText(NumberField(e.MagH == 0 ? 1 : e.MagH));
  Text1[kGField]->setText(NumberField(e.MagG == 0 ? 1 : e.MagG));
  Text1[kLastEditedField]->setText(e.Reference);

  Combo1->setCurrentIndex(0);
  core::CallHook(core::Hooks().SolarSystem.PlotOrbitProperty);

  // The explorer's own chart settings; the main state waits.
  ExplorerChartState = core::CurrentChartState;
  core::ChartState& chart = core::CurrentChartState;
  chart.Spare10 = 0;
  chart.DsoDisplay = 0;
  chart.StarLimit = 6;
  chart.StarSizeOffset = 0;
  chart.ShowMagnitudes = 0;
  chart.MagnitudeContrast = 3;
  ExplorerRowCount = 0;
  ExplorerField = 150;

  Shape1->hide();
  Shape2->hide();
  Label2->hide();
  update();
  ListOrbitEphemeris();
}

void edelorb::SelectTabFromCode(int tab) {
  selectingTab_ = true;
  SSTab1->setCurrentIndex(tab);
  selectingTab_ = false;
}

bool edelorb::ApplyElementFields() {
  astro::OrbitalElements& e = WorkingElements;
  const auto number = [this](int i) { return core::LenientNumber(Text1[static_cast<std::size_t>(i)]->text()); };
  e.Name = Text1[0]->text();
  e.EpochJD = number(1);
  e.PerihelionOrAxis = number(2);
  e.Eccentricity = number(3);
  e.Inclination = number(4);
  e.ArgPerihelion = number(5);
  e.AscendingNode = number(6);
  e.PerihelionTimeOrMeanAnomaly = number(7);
  e.MagH = number(kHField);
  e.MagG = number(kGField);
  e.Reference = Text1[kLastEditedField]->text();
  for (double value : {e.EpochJD, e.PerihelionOrAxis, e.Eccentricity, e.Inclination, e.ArgPerihelion,
                       e.AscendingNode, e.PerihelionTimeOrMeanAnomaly, e.MagH, e.MagG}) {
    if (value == 0) {
      platform::prompts().Message(kIncompleteText, kIncompleteTitle, platform::Buttons::Ok);
      SelectTabFromCode(kElementsTab);
      return false;
    }
  }
  return true;
}

void edelorb::UserSelectsTab(int tab) {
  if (!ApplyElementFields()) return;
  DispatchTab(tab);
}

void edelorb::EnsureTable() {
  if (ExplorerRowCount == 0) ListOrbitEphemeris();
}

void edelorb::DispatchTab(int tab) {
  if (tab >= 0 && tab < kTabToolTips.size()) SSTab1->setToolTip(kTabToolTips[tab]);
  // The path, property and horizon drawings go through their hooks: they read
  // the chart's data files, which the explorer's own tables do not need.
  const core::SolarSystemHooks& hooks = core::Hooks().SolarSystem;
  switch (tab) {
    case kEphemerisTab:
      EnsureTable();
      break;
    case kCurrentDataTab:
      EnsureTable();
      ShowPhysicalData();
      break;
    case kPathTab: {
      EnsureTable();
      List2->clear();
      astro::ComputeNightInfo(astro::kNightInfoFull);
      PlaceAtMapDate(WorkingElements, WorkingPosition);
      if (List1->currentRow() == 0) List1->setCurrentRow(1);
      const int row = List1->currentRow();
      if (hooks.DrawOrbitPath && row >= 1 && row <= ExplorerRowCount) {
        const auto& r = ExplorerRows[static_cast<std::size_t>(row)];
        hooks.DrawOrbitPath(r[kRowRA], r[kRowDec]);
      }
      break;
    }
    case kPropertiesTab:
      EnsureTable();
      core::CallHook(hooks.PlotOrbitProperty);
      break;
    case kHorizonTab: {
      EnsureTable();
      const core::ChartState kept = core::CurrentChartState;
      core::CallHook(hooks.DrawOrbitHorizon);
      core::CurrentChartState = kept;
      break;
    }
    default: break;
  }
}

void edelorb::EnterInField() {
  if (ApplyElementFields()) ListOrbitEphemeris();
}

void edelorb::NewBody() {
  SelectTabFromCode(kElementsTab);
  for (int i = 0; i < kElementFields; ++i) Text1[static_cast<std::size_t>(i)]->clear();
}

void edelorb::ExitExplorer() { done(QDialog::Accepted); }

void edelorb::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    core::CurrentChartState = ExplorerChartState;
    if (mapwin::MapView* map = mapwin::CurrentMapView()) map->ChartSurface().SetDrawStyle(platform::kDrawStyleSolid);
  }
  QDialog::done(result);
}

void edelorb::ListOrbitEphemeris() {
  BusyPointer busy;
  OrbitEphemeris table = ComputeOrbitEphemeris(WorkingElements, WorkingPosition);
  ++TableBuilds;
  ExplorerRows = table.Rows;
  ExplorerRowCount = table.RowCount;
  ExplorerCentreJD = table.CentreJD;
  List1->clear();
  List1->addItems(table.Lines);
  Text1[kCurrentMagnitudeField]->setText(core::Format(table.CentreMagnitude, u"#0.0"));
  List1->setCurrentRow(table.CentreLine);
  ActiveRow = static_cast<int16_t>(List1->currentRow());
  Text1[kBrightestField]->setText(core::Format(table.Brightest, u"#0.0"));
  Text1[kBrightestDateField]->setText(QStringLiteral("(close to ") + table.BrightestDate.trimmed() + u')');
  ShowPhysicalData();
}

void edelorb::ShowPhysicalData() {
  List2->clear();
  int row = List1->currentRow();
  if (row < 0) return;
  if (row == 0) {
    List1->setCurrentRow(1);
    ActiveRow = 1;
    row = 1;
  }
  if (row > ExplorerRowCount) return;
  astro::ComputeNightInfo(astro::kNightInfoFull);
  List2->addItems(PhysicalDataLines(ExplorerRows, row, WorkingElements, WorkingPosition));
}

void edelorb::EphemerisListReleased(Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i) lines << List1->item(i)->text();
    core::CopyToClipboard(lines);
  }
  const int row = List1->currentRow();
  if (row > 0) {
    ActiveRow = static_cast<int16_t>(row);
  } else if (row == 0) {
    List1->setCurrentRow(1);
    ActiveRow = 1;
  }
}

void edelorb::PhysicalDataReleased(Qt::MouseButton button) {
  if (button != Qt::RightButton) return;
  QStringList lines;
  for (int i = 0; i < List2->count(); ++i) lines << List2->item(i)->text();
  core::CopyToClipboard(lines);
}

void edelorb::ShowOrbitTrail() {
  const core::ChartState explorerSettings = core::CurrentChartState;
  core::CurrentChartState = ExplorerChartState;
  astro::OrbitTrackCount = 0;
  ExplorerCentreJD = astro::JulianDayAt0h - static_cast<double>(core::TimeZoneOffset) / 24 + 0.5;
  const int item = Combo8->currentIndex();
  if (item <= 0) {
    RedrawMap();
  } else if (ApplyElementFields()) {
    const TrailInterval interval = TrailIntervalOf(item);
    {
      BusyPointer busy;
      astro::ComputeNightInfo(astro::kNightInfoFull);
      if (!interval.LocalNoon) ExplorerCentreJD = astro::CurrentJulianDay;
      PlaceAtMapDate(WorkingElements, WorkingPosition);
      core::CurrentChartState.CentreRA = static_cast<float>(WorkingPosition.RA);
      core::CurrentChartState.CentreDec = static_cast<float>(WorkingPosition.Dec);
      astro::OrbitTrail(WorkingElements, ExplorerCentreJD, interval.Span, interval.Step);
    }
    astro::ComputeNightInfo(astro::kNightInfoFull);
    RedrawMap();
  }
  core::CurrentChartState = explorerSettings;
}

void edelorb::SaveElements() {
  ElementFieldTexts fields;
  for (int i = 0; i < kElementFields; ++i) fields[static_cast<std::size_t>(i)] = Text1[static_cast<std::size_t>(i)]->text();
  const int16_t kind = WorkingElements.Kind;
  const auto notPossible = [](const QString& text) {
    platform::prompts().Message(text, QStringLiteral("Save not possible"), platform::Buttons::Ok);
  };
  QString path;
  if (kind == astro::kCometOrbit || kind == astro::kMinorPlanetOrbit) {
    const MinorBodyTable table = kind == astro::kCometOrbit ? MinorBodyTable::Comets : MinorBodyTable::Asteroids;
    const int database = core::ToolboxControls().Value(core::kAsteroidDatabaseList);
    path = platform::ResolvePath(core::CurrentChartState.RootFolder, ElementFileName(table, database));
  }
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    notPossible(QStringLiteral("Orbital elements file not found"));
    return;
  }
  const ElementFileKey key = ReadElementFileKey(path, kind);
  if (!key.HasMarker) {
    platform::prompts().Message(QStringLiteral("Database ") + path + QStringLiteral(" not found in the efem folder"),
                                QStringLiteral("Loading failed"), platform::Buttons::Ok);
    return;
  }
  if (const std::optional<QString> refusal = CheckElementFields(fields, kind, key.Columns)) {
    notPossible(*refusal);
    return;
  }
  if (platform::prompts().Message(kSaveQuestion, QStringLiteral("Save file request"), platform::Buttons::YesNo) !=
      platform::Answer::Yes) {
    return;
  }
  const ElementSaveResult result = SaveElementLine(path, kind, fields);
  if (result.Status == ElementSaveStatus::NoMarker) {
    platform::prompts().Message(QStringLiteral("Database ") + path + QStringLiteral(" not found in the efem folder"),
                                QStringLiteral("Loading failed"), platform::Buttons::Ok);
  } else if (result.Status == ElementSaveStatus::Failed) {
    notPossible(platform::CouldNotWriteMessage(path) + QStringLiteral("\r\n") + result.Error);
  }
}

bool edelorb::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    const QPointF at = static_cast<QMouseEvent*>(event)->position();
    if (watched == Picture1) PathPointerMoved(*this, at);
    if (watched == Picture2) PropertyPointerMoved(*this, at);
  }
  if (event->type() == QEvent::MouseButtonRelease && watched == Picture1) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      pzoom->popup(mouse->globalPosition().toPoint());
    } else {
      PathClicked(*this, mouse->position());
    }
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (watched == List1->viewport()) EphemerisListReleased(button);
    if (watched == List2->viewport()) PhysicalDataReleased(button);
  } else if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    for (int i = 0; i <= kLastEditedField; ++i) {
      if (watched == Text1[static_cast<std::size_t>(i)] &&
          (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        EnterInField();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ShowOrbitExplorer(const QString& distanceCaption, const QString& timeCaption) {
  auto* window = new edelorb;
  window->Label1[2]->setText(distanceCaption);
  window->Label1[7]->setText(timeCaption);
  window->exec();
  delete window;
}

void RegisterOrbitExplorerHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.SolarSystem.ShowOrbitExplorer = ShowOrbitExplorer;
  hooks.SolarSystem.DrawOrbitPath = [](double ra, double dec) { DrawOrbitPath(ra, dec); };
  hooks.SolarSystem.PlotOrbitProperty = [] { PlotOrbitProperty(); };
  hooks.SolarSystem.DrawOrbitHorizon = DrawOrbitHorizon;
}

}  // namespace solarsys
