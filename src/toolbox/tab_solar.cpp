// The toolbox's "Solar" tab: the planetarium frame with the small sky view,
// the comet and asteroid pages, the planet plot lists and the planet theory.
#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "platform/fixed_pitch_font.h"
#include "platform/picture_box.h"
#include "toolbox/map_time.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace toolbox {

namespace {

// The buttons of the comet and minor-planet pages, Command11(index): even
// indexes act on the comets, odd ones on the minor planets.
struct SolarButton {
  // One number serves three ends: the slot in Command11, the index given to the control and, cast
  // in BuildMinorBodyTables, the MinorBodyCommandId sent on a click. Renumbering a row therefore
  // changes the command it sends.
  int Index;
  const char* Caption;
  const char* Tip;
};
// Numbers 7 to 9 have no row, so BuildMinorBodyTables leaves those slots of Command11 null. Number
// 6 stands outside the comet and minor-planet pairs: it sits on the Planet page beside Combo5.
constexpr SolarButton kSolarButtons[] = {
    {0, "Load comets", "Load the comets of the element file that pass the limits"},
    {1, "Load asteroids", "Load the minor planets of the element file that pass the limits"},
    {2, "Jump", "Centre the map on the selected comet"},
    {3, "Jump", "Centre the map on the selected minor planet"},
    {4, "Clear", "Empty the comet list"},
    {5, "Clear", "Empty the minor-planet list"},
    {6, "Jump", "Centre the map on the planet or the Moon"},
    {10, "Mag", "Magnitudes of the loaded comets"},
    {11, "Mag", "Magnitudes of the loaded minor planets"},
    {12, "Explore", "Explore the orbit of the selected comet"},
    {13, "Explore", "Explore the orbit of the selected minor planet"},
};
// The highest index plus one (13 + 1), not the number of rows, because Command11 is addressed by
// Index. A row with a higher index needs this raised, or the store at the end of
// BuildMinorBodyTables runs past the array.
constexpr int kSolarButtonCount = 14;
// The rows a comet or minor-planet list shows at once.
constexpr int kMinorBodyRows = 8;

// The buttons, label and box a completed load enables, by table.
constexpr int kJumpButton = 2;
constexpr int kClearButton = 4;
constexpr int kMagButton = 10;
constexpr int kExploreButton = 12;
// The sky picture's designed size, pixels (width / height = 1.807692).
constexpr QSize kSkyPictureSize(282, 156);

}  // namespace

// With 0 for the comets or 1 for the minor planets, this lifts the disabled state that
// BuildMinorBodyTables gave the controls; another number is ignored. The pointers are followed
// without a null check, so the tables must have been built first.
void ObjInfo::EnableMinorBodyTable(int table) {
  if (table < 0 || table > 1) return;
  // For table 1 this turns on buttons 3, 5 and 11. Explore is not in the list, so its state is
  // left as it was.
  for (int button : {kJumpButton, kClearButton, kMagButton}) {
    Command11[static_cast<std::size_t>(button + table)]->setEnabled(true);
  }
  Label14[static_cast<std::size_t>(core::kSolarSearchLabel + table)]->setEnabled(true);
  Text10[static_cast<std::size_t>(core::kSolarSearchBox + table)]->setEnabled(true);
}

// Creates the tab's controls and fills the member arrays. LayOutSolarTab puts them on their pages
// and has to run afterwards, since it uses these pointers directly. Frame1[9] must exist before
// the call.
void ObjInfo::BuildSolarTab() {
  Frame1[9]->setTitle(QStringLiteral("Planetarium mode"));
  // The order of these captions fixes the page numbers that LayOutSolarTab passes to FillPage: 0
  // Sky, 1 and 2 the two body tables, 3 Planet, 4 Model. A tab inserted here means renumbering
  // there.
  SSTab9 = Named(TabStrip({QStringLiteral("Sky"), QStringLiteral("Comets"), QStringLiteral("Asteroids"),
                           QStringLiteral("Planet"), QStringLiteral("Model")}),
                 QStringLiteral("SSTab9"));
  SSTab15 = Named(TabStrip({QStringLiteral("Horizon view "), QStringLiteral("Time picker ")}),
                  QStringLiteral("SSTab15"));
  // The sky picture, at the width-to-height ratio its all-sky views are laid
  // out for; a wider page widens the picture and the quadrant frame with it.
  Picture1 = new platform::PictureBox(nullptr, QStringLiteral("Picture1"), kSkyPictureSize, core::kBlack,
                                      platform::SurfaceFont{});
  Picture1->setFixedHeight(kSkyPictureSize.height());
  // Half the designed width, 282 / 2 = 141 pixels, lets the page become narrower than the
  // picture's design size; the height stays 156 whatever the width.
  Picture1->setMinimumWidth(kSkyPictureSize.width() / 2);
  Picture1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Combo5 = Named(new QComboBox(this), QStringLiteral("Combo5"));
  Combo5->addItems({QStringLiteral("Mercury"), QStringLiteral("Venus"), QStringLiteral("Mars"),
                    QStringLiteral("Jupiter"), QStringLiteral("Saturn"), QStringLiteral("Uranus"),
                    QStringLiteral("Neptune"), QStringLiteral("Pluto"), QStringLiteral("Moon")});
  Combo7 = Named(new QComboBox(this), QStringLiteral("Combo7"));
  Combo7->addItems({QStringLiteral("Magnitude"), QStringLiteral("Elongation"), QStringLiteral("Phase"),
                    QStringLiteral("DistEarth"), QStringLiteral("DistSun")});
  Combo8 = Named(new QComboBox(this), QStringLiteral("Combo8"));
  Combo8->addItems({QStringLiteral("(No plot)"), QStringLiteral("2.0 years"), QStringLiteral("1.5 years"),
                    QStringLiteral("1.0 year"), QStringLiteral("6.0 months"), QStringLiteral("3.0 months"),
                    QStringLiteral("1.0 month"), QStringLiteral("2.0 weeks"), QStringLiteral("1.0 week"),
                    QStringLiteral("2.0 days"), QStringLiteral("1.0 day"), QStringLiteral("0.5 day")});
  // The Planet page's sub-tabs, its planet-data box and the trail's theory.
  SSTab17 = Named(TabStrip({QStringLiteral("Planet data"), QStringLiteral("Monitor properties"),
                            QStringLiteral("Plot orbital trail")}),
                  QStringLiteral("SSTab17"));
  Text11 = Named(new QPlainTextEdit, QStringLiteral("Text11"));
  Text11->setReadOnly(true);
  Text11->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text11->setFont(platform::FixedPitchFont(8.25));
  // Cleared before the push_back calls so that the position in the array equals the control's
  // index: 0 for VSOP82, 1 for VSOP87. The default below and the Planet page pick the buttons by
  // that position.
  Option15.clear();
  for (int i = 0; i < 2; ++i) {
    Option15.push_back(Named(new QRadioButton(i == 0 ? QStringLiteral("VSOP82  (inaccurate)") : QStringLiteral("VSOP87")),
                             QStringLiteral("Option15"), i));
  }
  Option15[1]->setChecked(true);
  ExclusiveGroup(this, Option15);
  BuildTimePickerButtons();
  BuildYearMonitor();
  BuildMinorBodyTables();
}

void ObjInfo::BuildTimePickerButtons() {
  // "Time picker ": the hour buttons and the event buttons.
  Command15.resize(kHourButtonCount);
  // Indexes 0 to 23 are clock hours, later ones are minute steps. TimePickerPage places buttons 0
  // to 27, so kHourButtonCount must be at least 28.
  for (int i = 0; i < kHourButtonCount; ++i) {
    Command15[i] = Named(new QPushButton(HourButtonCaption(i)), core::ControlName(QStringLiteral("Command15"), i));
    Command15[i]->setToolTip(i < 24 ? QStringLiteral("Set the map to this clock time of the night")
                                    : QStringLiteral("Move the map time on by these minutes"));
  }
  Command16.resize(kEventButtonCount, nullptr);
  for (int i = 0; i < kEventButtonCount; ++i) {
    // An empty caption marks an unused number: its slot keeps the nullptr from resize, and code
    // that walks Command16 has to test for it. The tooltips below do not test, so each button
    // named there needs a caption.
    if (EventButtonCaption(i).isEmpty()) continue;
    Command16[i] = Named(new QPushButton(EventButtonCaption(i)), core::ControlName(QStringLiteral("Command16"), i));
  }
  Command16[kCivilDawnButton]->setToolTip(QStringLiteral("Start of the civil dawn (Sun at -6º)"));
  Command16[kNauticalDawnButton]->setToolTip(QStringLiteral("Start of the nautical dawn (Sun at -12º)"));
  Command16[kAstronomicalDawnButton]->setToolTip(QStringLiteral("Start of the astronomical dawn (Sun at -18º)"));
  Command16[kAstronomicalDuskButton]->setToolTip(QStringLiteral("End of the astronomical dusk (Sun at -18º)"));
  Command16[kNauticalDuskButton]->setToolTip(QStringLiteral("End of the nautical dusk (Sun at -12º)"));
  Command16[kCivilDuskButton]->setToolTip(QStringLiteral("End of the civil dusk (Sun at -6º)"));
  Command16[kTomorrowButton]->setToolTip(QStringLiteral("The same time one day later"));
  Command16[kYesterdayButton]->setToolTip(QStringLiteral("The same time one day earlier"));
}

void ObjInfo::BuildYearMonitor() {
  // The year monitor of the planet page, with its cross-hair and read-outs.
  Picture7 = NewPlotPicture(QStringLiteral("Picture7"), kMonitorWidthTwips, kMonitorHeightTwips);
  Picture7->setToolTip(QStringLiteral("Click to change the date"));
  // The arrays are addressed by fixed control numbers, so they are grown before slot 2 of the
  // lines and slots 9 and 10 of Label8 are written. ConnectTimeControls captures these same slots
  // to blank the monitor, and so has to run after this method.
  GrowArray(Line2, kNightMonitorLineCount);
  GrowArray(Line3, kNightMonitorLineCount);
  Line2[2] = CrossHairLine(Picture7, QStringLiteral("Line2(2)"), true);
  Line3[2] = CrossHairLine(Picture7, QStringLiteral("Line3(2)"), false);
  GrowArray(Label8, kPlotLabelCount);
  Label8[9] = Named(new QLabel, QStringLiteral("Label8(9)"));
  Label8[10] = Named(new QLabel, QStringLiteral("Label8(10)"));
}

void ObjInfo::BuildMinorBodyTables() {
  // The comet (0) and minor-planet (1) tables, and the Model page's default
  // boxes Text10(6..10).
  Text10.resize(12, nullptr);
  // Row i becomes box 6 + i: comets take 6 and 7, minor planets 8 and 9, and the last row, box 10,
  // is a comet value again. The Model page places the boxes by these numbers, so the order here
  // matters.
  const std::array<std::pair<const char*, const char*>, 5> defaults = {{
      {"10", "Absolute magnitude H (9.0±3.5; outliers up to -2)"},
      {"11", "Slope parameter G (usually in the range 5-15)"},
      {"15", "Absolute magnitude H (3 or above; typically 15)"},
      {"0.15", "Slope parameter G (typical value is 0.15-0.20)"},
      {"10", "Tail length in million Km (1-10 at the maximum)"},
  }};
  for (int i = 0; i < 5; ++i) {
    const auto& [text, tip] = defaults[static_cast<std::size_t>(i)];
    Text10[static_cast<std::size_t>(6 + i)] = Named(new QLineEdit(QString::fromLatin1(text)), core::kSolarBoxes, 6 + i);
    // These tips are read as UTF-8 because one holds the plus-minus sign; the other texts in this
    // method are plain ASCII, where fromLatin1 gives the same result.
    Text10[static_cast<std::size_t>(6 + i)]->setToolTip(QString::fromUtf8(tip));
  }
  // The rows come in comet and minor-planet pairs, so a pair's first box number plus the table
  // number finds the right box. The first pair differs in kind: comets are limited by distance, at
  // first 4.00 AU, minor planets by magnitude, at first 16.0.
  const std::array<std::pair<const char*, const char*>, 6> boxes = {{
      {"4.00", "Maximal distance from the Sun (AU)"},
      {"16.0", "Maximal magnitude"},
      {"", "Search the comet list"},
      {"", "Search the minor-planet list"},
      {"", "Comets - name pattern to be loaded"},
      {"", "Asteroids - name pattern to be loaded"},
  }};
  for (int i = 0; i < 6; ++i) {
    const auto& [text, tip] = boxes[static_cast<std::size_t>(i)];
    Text10[static_cast<std::size_t>(i)] = Named(new QLineEdit(QString::fromLatin1(text)), core::kSolarBoxes, i);
    Text10[static_cast<std::size_t>(i)]->setToolTip(QString::fromLatin1(tip));
  }
  Label14.resize(6, nullptr);
  Picture8.resize(2, nullptr);
  Check11.resize(2, nullptr);
  for (int k = 0; k < 2; ++k) {
    Label14[static_cast<std::size_t>(core::kSolarStatusLabel + k)] =
        Named(new QLabel(QStringLiteral("(Idle)")), core::kSolarLabels, core::kSolarStatusLabel + k);
    Label14[static_cast<std::size_t>(core::kSolarSearchLabel + k)] =
        Named(new QLabel(QStringLiteral("Search:")), core::kSolarLabels, core::kSolarSearchLabel + k);
    Picture8[static_cast<std::size_t>(k)] = Named(new ProgressStrip, core::kSolarProgressBars, k);
    Check11[static_cast<std::size_t>(k)] =
        Named(new QCheckBox(QStringLiteral("only in the map")), core::kOnlyInMapBoxes, k);
    // Usable once the table has been loaded.
    Label14[static_cast<std::size_t>(core::kSolarSearchLabel + k)]->setEnabled(false);
    Text10[static_cast<std::size_t>(core::kSolarSearchBox + k)]->setEnabled(false);
  }
  Command11.resize(kSolarButtonCount, nullptr);
  for (const SolarButton& b : kSolarButtons) {
    QPushButton* button = Named(new QPushButton(QString::fromLatin1(b.Caption)), core::kSolarButtons, b.Index);
    button->setToolTip(QString::fromLatin1(b.Tip));
    // Just the two Load buttons, 0 and 1, start enabled. Jump, Clear and Mag of a table act on
    // loaded bodies and wait for EnableMinorBodyTable.
    button->setEnabled(b.Index < 2);
    const auto command = static_cast<core::MinorBodyCommandId>(b.Index);
    // The command is captured by value because the local ends with its pass of the loop. The hook
    // is looked up at each click, so one installed after the toolbox is built is still found.
    connect(button, &QPushButton::clicked, this, [command] {
      core::CallHook(core::Hooks().SolarSystem.CometsAsteroidsCommand, command);
    });
    Command11[static_cast<std::size_t>(b.Index)] = button;
  }
}

namespace {

// Ignored makes the layout disregard the caption's width, so the button may shrink below it; the
// height still follows the size hint.
void NarrowButton(QPushButton* button) { button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); }

// The time picker's page: the twilight row, the hour buttons in four rows
// of six with the minute buttons beside them, and the day, Sun and Moon
// buttons.
QWidget* TimePickerPage(ObjInfo& box) {
  // The page is made from buttons that BuildTimePickerButtons created earlier; placing them in its
  // layouts makes them children of the page, which then owns them.
  auto* page = Named(new QWidget, QStringLiteral("TimePicker"));
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(1);
  // Seven narrow columns share the page's width: the buttons take the width
  // of their column, with little room around their captions.
  for (QPushButton* button : Controls(box).Command15) NarrowButton(button);
  for (QPushButton* button : Controls(box).Command16) {
    if (button != nullptr) NarrowButton(button);
  }
  const auto event = [&box](int index) { return Controls(box).Command16[static_cast<std::size_t>(index)]; };
  int row = 0;
  // The twilights and midnight across the top, each at least as wide as
  // its caption ("Midnight" is wider than a column).
  const std::array<int, 7> twilights = {kCivilDawnButton, kNauticalDawnButton, kAstronomicalDawnButton,
                                        kMidnightButton,  kAstronomicalDuskButton, kNauticalDuskButton,
                                        kCivilDuskButton};
  auto* twilightRow = new QHBoxLayout;
  twilightRow->setSpacing(grid->horizontalSpacing());
  for (int index : twilights) {
    // This replaces the Ignored policy set by the loops above, so it has to come after them.
    // Minimum takes the caption's width as the lower bound, and the equal stretch shares out the
    // spare width.
    event(index)->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    twilightRow->addWidget(event(index), 1);
  }
  // The row is a layout of its own across all seven columns, so the wide Midnight caption does not
  // stretch a single grid column.
  grid->addLayout(twilightRow, row, 0, 1, 7);
  ++row;
  for (int line = 0; line < 4; ++line, ++row) {
    for (int column = 0; column < 6; ++column) grid->addWidget(Controls(box).Command15[line * 6 + column], row, column);
    grid->addWidget(Controls(box).Command15[24 + line], row, 6);
  }
  const std::array<std::array<int, 3>, 3> days = {{{kYesterdayButton, kNoonButton, kTomorrowButton},
                                                  {kSunsetButton, kSunriseButton, -1},
                                                  {kMoonriseButton, kMoonTransitButton, kMoonsetButton}}};
  for (const auto& line : days) {
    for (int column = 0; column < 3; ++column) {
      if (line[static_cast<std::size_t>(column)] >= 0) {
        // Each button spans two columns, starting at 0, 2 or 4, so column 6, which holds the
        // minute buttons higher up, stays empty in these rows. A -1 in the table leaves its cell
        // free, as the Sun has two buttons and not three.
        grid->addWidget(event(line[static_cast<std::size_t>(column)]), row, column * 2, 1, 2);
      }
    }
    ++row;
  }
  return page;
}

}  // namespace

// Places what BuildSolarTab made, together with scroll bars, text boxes and check boxes that must
// also exist by now. The time picker's page is created here, from the finished buttons.
void ObjInfo::LayOutSolarTab() {
  PageLayout(SSTab1, kSolarTab)->addWidget(SSTab9);
  PutBesideTabs(SSTab9, HideButtonOn(*this, kSolarTab));

  ControlGroup planetarium(QString(), Frame1[9]);
  ShowTabsOnly(SSTab15);
  planetarium.Wide(SSTab15);
  planetarium.Wide(Picture1);
  // The time picker takes the sky picture's place on its tab.
  TimePicker = TimePickerPage(*this);
  planetarium.Wide(TimePicker);
  // The signal connected below reports only later changes of the tab, so the starting state is set
  // by hand: Picture1 shows for tab 0 and the picker is hidden.
  TimePicker->hide();
  // Picture and picker lie in the same group below the tabs, and the handler swaps them: tab 0
  // shows the first, tab 1 the second.
  connect(SSTab15, &QTabWidget::currentChanged, this, [this](int tab) {
    Picture1->setVisible(tab == 0);
    TimePicker->setVisible(tab == 1);
  });
  planetarium.Grid(Present(Option5), 3);
  VScroll1->setOrientation(Qt::Horizontal);
  planetarium.Field(QStringLiteral("Azimuth"), HScroll4);
  planetarium.Field(QStringLiteral("Altitude"), VScroll1);
  VScroll2->setOrientation(Qt::Horizontal);
  planetarium.Field(QStringLiteral("Zoom"), VScroll2);
  VScroll2->setToolTip(QStringLiteral("Zoom of the direction views"));
  HScroll4->setToolTip(QStringLiteral("Direction of the view, degrees"));
  VScroll1->setToolTip(QStringLiteral("Height of the view's centre, degrees"));
  planetarium.Field(QStringLiteral("Date"), Text3[0]);
  planetarium.Row({Label2[18], HScroll3, Text3[1]});
  planetarium.Row({Command4[0], Command4[1], Command4[2], Check3[0]});
  planetarium.Wide(Check1[kAutoupdateHorizonBox]);
  FillPage(SSTab9, 0, {planetarium.Box()});

  // The comet and minor-planet pages: the load with its limits, the status
  // and progress, the list and the commands on the selected body.
  const std::array<const char*, 2> titles = {"Comets", "Asteroids"};
  const std::array<const char*, 2> limits = {"Maximal distance from the Sun (AU)", "Maximal magnitude"};
  const std::array<const char*, 2> patterns = {"Comets - name pattern to be loaded",
                                               "Asteroids - name pattern to be loaded"};
  for (int k = 0; k < 2; ++k) {
    // Turns a base number into this table's number: for k = 1 the Jump base 2 gives button 3, and
    // a base of 0 gives k itself. An array used through it must keep the comet slot directly
    // before the minor-planet slot.
    const auto at = [k](int index) { return static_cast<std::size_t>(index + k); };
    ControlGroup load(QStringLiteral("Load ") + QString::fromLatin1(titles[static_cast<std::size_t>(k)]).toLower());
    load.Field(QString::fromLatin1(limits[static_cast<std::size_t>(k)]), Text10[at(core::kSolarLimitBox)]);
    load.Field(QString::fromLatin1(patterns[static_cast<std::size_t>(k)]), Text10[at(core::kSolarPatternBox)]);
    load.Row({Check11[at(0)], Command11[at(0)]});
    load.Wide(Label14[at(core::kSolarStatusLabel)]);
    load.Wide(Picture8[at(0)]);
    ControlGroup list(QString::fromLatin1(titles[static_cast<std::size_t>(k)]));
    list.Wide(List2[at(0)]);
    // A list of fixed height keeps the commands under it in sight.
    FixListToRows(List2[at(0)], kMinorBodyRows);
    list.Field(Label14[at(core::kSolarSearchLabel)], Text10[at(core::kSolarSearchBox)]);
    list.Row({Command11[at(kJumpButton)], Command11[at(kClearButton)], Command11[at(kMagButton)],
              Command11[at(kExploreButton)]});
    FillPage(SSTab9, 1 + k, {load.Box(), list.Box()});
  }

  // The Planet page: the body and its jump, then the planet data, the year
  // monitor and the trail on their sub-tabs.
  ControlGroup body(QStringLiteral("Planet"));
  body.Row({Combo5, Command11[6]});
  // SSTab17 goes into the group while its pages are still empty; the three FillPage calls on it
  // below fill them, numbered in the order of its captions.
  body.Wide(SSTab17);
  ControlGroup data(QString{});
  data.Wide(Text11);
  FillPage(SSTab17, 0, {data.Box()});
  ControlGroup monitor(QStringLiteral("Monitor changes within a year"));
  monitor.Field(QStringLiteral("Quantity"), Combo7);
  monitor.Wide(Picture7);
  monitor.Row({Label8[10], Label8[9]});
  FillPage(SSTab17, 1, {monitor.Box()});
  ControlGroup trail(QStringLiteral("Overlay planet orbit on the main map"));
  trail.Field(QStringLiteral("Interval"), Combo8);
  trail.Wide(Option15[0]);
  trail.Wide(Option15[1]);
  FillPage(SSTab17, 2, {trail.Box()});
  FillPage(SSTab9, 3, {body.Box()});

  // The Model page: the default magnitudes, the tail and coma, the theory.
  ControlGroup comets(QStringLiteral("Comets"));
  comets.Field(QStringLiteral("Absolute magnitude H (9.0\u00B13.5; outliers up to -2)"), Text10[6]);
  comets.Field(QStringLiteral("Slope parameter G (usually in the range 5-15)"), Text10[7]);
  comets.Field(QStringLiteral("Tail length in million Km (1-10 at the maximum)"), Text10[10]);
  comets.Field(QStringLiteral("Coma size in million Km (0.5-1 at the maximum)"), Text10[11]);
  ControlGroup asteroids(QStringLiteral("Asteroids"));
  asteroids.Field(QStringLiteral("Absolute magnitude H (3 or above; typically 15)"), Text10[8]);
  asteroids.Field(QStringLiteral("Slope parameter G (typical value is 0.15-0.20)"), Text10[9]);
  ControlGroup theory(QStringLiteral("Planets mode in the main map"));
  for (QRadioButton* option : Option13) theory.Wide(option);
  FillPage(SSTab9, 4, {comets.Box(), asteroids.Box(), theory.Box()});
}

}  // namespace toolbox
