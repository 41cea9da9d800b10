// The explorer window's controls: the builder of each tab's page and of the
// trail selector and buttons below the tabs.
#include "solarsys/orbit_explorer.h"

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/program_pictures.h"
#include "core/toolbox_controls.h"
#include "platform/fixed_pitch_font.h"
#include "platform/picture_box.h"
#include "platform/widget_colours.h"
#include "solarsys/element_save.h"
#include "solarsys/minor_body_tables.h"
#include "solarsys/orbit_explorer_internal.h"
#include "solarsys/orbit_horizon.h"
#include "solarsys/orbit_path_chart.h"
#include "solarsys/orbit_property_graph.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace solarsys {

using namespace orbit_explorer_internal;

namespace {

// Creates the child widgets of the explorer window once and wires them to the window's methods, to
// the path menu handler and to the app hooks that draw the graph and the horizon. BuildControls
// makes the tab pages, hands each to its builder, then adds the controls below them. The builders
// store the widgets in the window's public fields, which other code such as horizonte reads by
// index, so the creation order of numbered controls is part of their meaning. Mouse and keyboard
// input on fields, lists and pictures passes through the window's eventFilter. An edit of an
// element field marks the ephemeris table as empty by setting ExplorerRowCount to 0.
enum Button : int { kExitButton = 0, kNewButton, kSaveButton };

// Gives a widget its object name.
template <class Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  // The pointer comes back with its own type, so a control can be created, named and stored in one
  // expression.
  return widget;
}

// The room around the pictures of the path and horizon tabs, pixels.
constexpr int kPageMargin = 4;

// The font of the explorer's drawing surfaces.
platform::SurfaceFont PictureFont() { return platform::SurfaceFont{QStringLiteral("Arial"), 8}; }

}  // namespace

// The pages come first because each builder needs its page as parent or layout owner. The tab
// signal is connected last: QTabWidget emits currentChanged when its first page is added, and an
// earlier connection would run UserSelectsTab before the controls exist.
void edelorb::BuildControls() {
  SSTab1 = Named(new QTabWidget(this), QStringLiteral("SSTab1"));
  // The window's width is read at this moment, so the window must already have its size when this
  // method is called.
  SSTab1->setGeometry(0, 0, width(), TwipsToWholePixels(5900));
  // The captions stand in the order of the Tab enum, whose values index the pages below; a new or
  // moved tab must change both.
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
  BuildElementsTab(pages[kElementsTab]);
  List1 = BuildListTab(pages[kEphemerisTab], QStringLiteral("List1"));
  List2 = BuildListTab(pages[kCurrentDataTab], QStringLiteral("List2"));
  BuildPathTab(pages[kPathTab]);
  BuildPropertiesTab(pages[kPropertiesTab]);
  BuildHorizonTab(pages[kHorizonTab]);
  BuildTrailAndButtons();

  // A tab the user picks runs the dispatch; one chosen from code does not.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
    if (!selectingTab_) UserSelectsTab(tab);
  });
}

// Tab 0: the element fields, the picture and the magnitude frame.
void edelorb::BuildElementsTab(QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->setVerticalSpacing(1);
  // The sizes differ because only fields 0 to 10 have a label in Label1; fields 11 to 13 get
  // unnamed captions inside the magnitude frame.
  Text1.assign(kFieldCount, nullptr);
  Label1.assign(kElementFields, nullptr);
  for (int i = 0; i < kFieldCount; ++i) {
    // The fields and labels start without a parent. Each is later added to the page's grid or to
    // the frame's, and the layout then gives it an owner.
    Text1[static_cast<std::size_t>(i)] = Named(new QLineEdit, core::ControlName(QStringLiteral("Text1"), i));
    Text1[static_cast<std::size_t>(i)]->installEventFilter(this);
  }
  for (int i = 0; i < kElementFields; ++i) {
    Label1[static_cast<std::size_t>(i)] =
        Named(new QLabel(ElementFieldLabel(i, astro::kCometOrbit)), core::ControlName(QStringLiteral("Label1"), i));
  }
  const QString fixed = QStringLiteral("These parameters are rigorously derived by the JPL; they should not be changed");
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10}) Text1[static_cast<std::size_t>(i)]->setToolTip(fixed);
  Text1[kHField]->setToolTip(
      QStringLiteral("Usually in the range 5 to 13; outliers reach -2 (bright comets). Press ENTER to apply"));
  Text1[kGField]->setToolTip(QStringLiteral("Usually in the range 5-15. Press ENTER to apply"));
  // The row is counted apart from the field index because H and G (8 and 9) go into the frame:
  // field 7 lands in row 7 and field 10 in row 8. After the loop the row is 9, where the frame is
  // placed across the three columns.
  int row = 0;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10}) {
    grid->addWidget(Label1[static_cast<std::size_t>(i)], row, 0);
    grid->addWidget(Text1[static_cast<std::size_t>(i)], row, 1);
    ++row;
  }
  Image1 = Named(new QLabel, QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap::fromImage(core::LoadProgramPicture(core::ProgramPicture::Comet)));
  Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  grid->addWidget(Image1, 0, 2, 4, 1);
  Frame2 = Named(new QGroupBox(QStringLiteral("Enter the H and G values to be used to prospect luminosity (+ENTER)")),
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
    // k turns the field number into a place, two pairs a row below H and G. Field 11 gives k = 0:
    // row 1, caption in column 0, box in column 1. Field 12 gives k = 1: row 1, columns 2 and 3.
    // Field 13 gives k = 2: row 2, with its box spanning columns 1 to 3.
    const int k = i - kCurrentMagnitudeField;
    frame->addWidget(new QLabel(readOnlyCaptions[k]), 1 + k / 2, (k % 2) * 2);
    frame->addWidget(Text1[static_cast<std::size_t>(i)], 1 + k / 2, (k % 2) * 2 + 1, 1, k == 2 ? 3 : 1);
    Text1[static_cast<std::size_t>(i)]->setReadOnly(true);
  }
  grid->addWidget(Frame2, row, 0, 1, 3);
  // A row count of 0 is how the window says that its table no longer fits the elements;
  // EnsureTable then has to build it, and the horizon picture draws nothing until it is filled.
  // textChanged also fires when code sets a text, so filling these fields empties the table too.
  // Field 0 is left out, as are the read-only result fields 11 to 13, whose update must not
  // discard the rows.
  for (int i = 1; i <= kLastEditedField; ++i) {
    connect(Text1[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this, [this] { ExplorerRowCount = 0; });
  }
}

// Tabs 1 and 2: a list filling its page.
QListWidget* edelorb::BuildListTab(QWidget* page, const QString& name) {
  auto* widget = Named(new QListWidget(page), name);
  // With equal character widths, columns padded with blanks line up from row to row.
  widget->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  (new QGridLayout(page))->addWidget(widget, 0, 0);
  // Qt delivers a list's mouse events to its viewport, so the filter is installed there and not on
  // the list.
  widget->viewport()->installEventFilter(this);
  return widget;
}

// Tab 3: the path chart with its markers, read-out and hint.
void edelorb::BuildPathTab(QWidget* page) {
  const platform::SurfaceFont font = PictureFont();
  const QSize chartSize(TwipsToWholePixels(9300), TwipsToWholePixels(4900));
  Picture1 = new platform::PictureBox(page, QStringLiteral("Picture1"), chartSize, core::kBlack, font);
  // The markers and the read-out are children of the chart, so their positions are in the chart's
  // own pixels. The hint belongs to the page and is placed by its layout.
  Shape1 = Named(new QFrame(Picture1), QStringLiteral("Shape1"));
  Shape2 = Named(new QFrame(Picture1), QStringLiteral("Shape2"));
  Label2 = Named(new QLabel(Picture1), QStringLiteral("Label2"));
  Label6 = Named(new QLabel(page), QStringLiteral("Label6"));
  Label6->setText(QStringLiteral("Left-click to center; Right-click to change magnification or active date "
                                 "graphically (also possible from the Ephemerides tab)"));
  // The hint is longer than the chart is wide: it takes the lines it needs
  // under the chart, which fills the rest of the page.
  Label6->setWordWrap(true);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  column->setSpacing(2);
  column->addWidget(Picture1, 1);
  column->addWidget(Label6);
  Label2->move(4, 4);
  for (QFrame* marker : {Shape1, Shape2}) {
    marker->setFrameShape(QFrame::Box);
    // A marker lying under the pointer would otherwise take the clicks and moves meant for the
    // chart.
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  platform::SetForeColour(Shape1, kGreen);
  platform::SetForeColour(Shape2, core::RgbColour(255, 255, 0));
  Label2->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Without tracking, Qt sends move events only while a button is held down.
  Picture1->setMouseTracking(true);
  Picture1->installEventFilter(this);
  pzoom = new QMenu(this);
  pzoom->setObjectName(QStringLiteral("pzoom"));
  int item = 0;
  for (const char* caption : {"zoom 150º", "zoom 100º", "zoom 40º", "zoom 15º", "zoom 5º", "zoom 2º"}) {
    QAction* action = pzoom->addAction(QString::fromUtf8(caption));
    // The item number is captured by value, so each action keeps its own: 0 for 150º up to 5 for
    // 2º. The order of the captions therefore decides what PathMenuChosen receives.
    connect(action, &QAction::triggered, this, [this, item] { PathMenuChosen(*this, item); });
    ++item;
  }
  connect(pzoom->addAction(QStringLiteral("Change active date")), &QAction::triggered, this,
          [this] { PathMenuChosen(*this, kChangeActiveDateItem); });
}

// Tab 4: the quantity and its graph.
void edelorb::BuildPropertiesTab(QWidget* page) {
  Combo1 = Named(new QComboBox(page), QStringLiteral("Combo1"));
  Combo1->addItems({QStringLiteral("Magnitude"), QStringLiteral("Elongation"), QStringLiteral("Phase"),
                    QStringLiteral("Distance to the Earth"), QStringLiteral("Distance to the Sun")});
  Combo1->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(60), TwipsToWholePixels(3000), TwipsToWholePixels(300));
  Picture2 = new platform::PictureBox(page, QStringLiteral("Picture2"),
                                      QSize(TwipsToWholePixels(9300), TwipsToWholePixels(4500)), core::kBlack, PictureFont());
  Picture2->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(420), TwipsToWholePixels(9300), TwipsToWholePixels(4500));
  // Only index 2 gets a widget; entries 0 and 1 stay null and must not be dereferenced.
  Line2.assign(3, nullptr);
  Line3.assign(3, nullptr);
  Line2[2] = Named(new QFrame(Picture2), QStringLiteral("Line2(2)"));
  Line3[2] = Named(new QFrame(Picture2), QStringLiteral("Line3(2)"));
  // Dotted cursor lines, hidden until the pointer moves over the graph.
  for (QFrame* line : {Line2[2], Line3[2]}) {
    line->setStyleSheet(QStringLiteral("border: 1px dotted white; background: transparent;"));
    // The cursor lines lie over the graph and must let the pointer's moves through to it.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->hide();
  }
  Picture2->setMouseTracking(true);
  Picture2->installEventFilter(this);
  // A click gives the graph the keyboard focus, so later key presses go to it and pass the filter
  // installed above.
  Picture2->setFocusPolicy(Qt::ClickFocus);
  Label3 = Named(new QLabel(page), QStringLiteral("Label3"));
  Label3->setGeometry(TwipsToWholePixels(3200), TwipsToWholePixels(60), TwipsToWholePixels(6000), TwipsToWholePixels(300));
  // activated comes only from the user's choice, even when the same entry is picked again; setting
  // the index from code draws nothing.
  connect(Combo1, &QComboBox::activated, this, [] {
    core::CallHook(core::Hooks().SolarSystem.PlotOrbitProperty);
  });
}

// Tab 5: the horizon picture and its options.
void edelorb::BuildHorizonTab(QWidget* page) {
  Picture3 = new platform::PictureBox(page, QStringLiteral("Picture3"),
                                      QSize(TwipsToWholePixels(7800), TwipsToWholePixels(5200)), core::kBlack, PictureFont());
  // The moment drawn, right-aligned at the picture's top right corner.
  Label5 = Named(new QLabel(Picture3), QStringLiteral("Label5"));
  Label5->setAlignment(Qt::AlignRight);
  QFont labelFont(QStringLiteral("Arial"));
  labelFont.setPointSizeF(8.25);
  labelFont.setBold(true);
  Label5->setFont(labelFont);
  // horizonte shows the label after a successful drawing, once it has the text and the position,
  // and hides it again when nothing was drawn.
  Label5->hide();
  const auto horizon = [] {
    core::CallHook(core::Hooks().SolarSystem.DrawOrbitHorizon);
  };
  // The button's index selects the azimuth in kPerspectiveAzimuths: N 180, E 90, S 0, W -90. The
  // order here must match that table.
  const QStringList perspectives = {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("W")};
  // Radio buttons exclude one another within the same parent. The two group boxes keep perspective
  // and time independent; in one parent, choosing a time would clear the perspective.
  auto* perspectiveGroup = new QGroupBox(page);
  auto* perspectiveLayout = new QGridLayout(perspectiveGroup);
  for (int i = 0; i < 4; ++i) {
    auto* option = Named(new QRadioButton(perspectives[i]), core::ControlName(QStringLiteral("Option1"), i));
    perspectiveLayout->addWidget(option, i, 0);
    Option1.push_back(option);
    connect(option, &QRadioButton::clicked, this, horizon);
  }
  // setChecked does not emit clicked, so this default draws nothing while the window is still
  // being built.
  Option1[2]->setChecked(true);
  const QStringList times = {QStringLiteral("Night end"), QStringLiteral("Midnight"), QStringLiteral("Night beginning")};
  auto* timeGroup = new QGroupBox(page);
  auto* timeLayout = new QGridLayout(timeGroup);
  // Option1 must be filled before these buttons can be used, since time i clicks perspective i +
  // 1. North is never picked this way. click() emits clicked even on a perspective already
  // checked, so the redraw still happens.
  for (int i = 0; i < 3; ++i) {
    auto* option = Named(new QRadioButton(times[i]), core::ControlName(QStringLiteral("Option2"), i));
    timeLayout->addWidget(option, i, 0);
    Option2.push_back(option);
    // The perspective that fits the time: night end east, midnight south,
    // night beginning west; its click redraws the horizon.
    connect(option, &QRadioButton::clicked, this, [this, i] { Option1[static_cast<std::size_t>(i + 1)]->click(); });
    // A release of any mouse button over a time button redraws the horizon
    // as well (eventFilter).
    option->installEventFilter(this);
  }
  // Midnight goes with the south perspective checked above; as no click is emitted, the pair has
  // to be set to agree by hand.
  Option2[1]->setChecked(true);
  // The buttons take the width their captions need ("Night beginning"
  // whole); the picture fills the rest of the page.
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  row->addWidget(Picture3, 1);
  auto* options = new QVBoxLayout;
  options->addWidget(perspectiveGroup);
  options->addWidget(timeGroup);
  // The stretch takes the spare height, which keeps both groups together at the top.
  options->addStretch(1);
  row->addLayout(options);
}

// Below the tabs: the trail selector and the buttons.
void edelorb::BuildTrailAndButtons() {
  auto* trailLabel = new QLabel(
      QStringLiteral("Overlay orbital trail on the main map (select \"no plot\" to remove it)"), this);
  trailLabel->setWordWrap(true);
  trailLabel->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(5860), TwipsToWholePixels(5300), TwipsToWholePixels(400));
  Combo8 = Named(new QComboBox(this), QStringLiteral("Combo8"));
  Combo8->addItems({QStringLiteral("(No plot)"), QStringLiteral("2.0 years"), QStringLiteral("1.5 years"),
                    QStringLiteral("1.0 year"), QStringLiteral("6.0 months"), QStringLiteral("3.0 months"),
                    QStringLiteral("1.0 month"), QStringLiteral("2.0 weeks"), QStringLiteral("1.0 week"),
                    QStringLiteral("2.0 days"), QStringLiteral("1.0 day"), QStringLiteral("0.5 day")});
  Combo8->setGeometry(TwipsToWholePixels(60), TwipsToWholePixels(6250), TwipsToWholePixels(2500), TwipsToWholePixels(315));
  // As with the graph's selector, only a choice by the user starts the trail, and picking the same
  // length again repeats it.
  connect(Combo8, &QComboBox::activated, this, [this] { ShowOrbitTrail(); });
  // The order follows the Button enum, which indexes Command1 in the connections below.
  const QStringList buttons = {QStringLiteral("Exit"), QStringLiteral("New"), QStringLiteral("Save")};
  for (int i = 0; i < 3; ++i) {
    auto* button = Named(new QPushButton(buttons[i], this), core::ControlName(QStringLiteral("Command1"), i));
    // Push buttons in a QDialog are auto-default, so Enter in an element field, which is meant to
    // apply the values, could press one of them, for instance Exit.
    button->setAutoDefault(false);
    // The left edges fall at 5400, 6750 and 8100 twips; with a width of 1250 this leaves 100 twips
    // between buttons.
    button->setGeometry(TwipsToWholePixels(5400 + 1350 * i), TwipsToWholePixels(6100), TwipsToWholePixels(1250), TwipsToWholePixels(450));
    Command1.push_back(button);
  }
  connect(Command1[kExitButton], &QPushButton::clicked, this, [this] { ExitExplorer(); });
  connect(Command1[kNewButton], &QPushButton::clicked, this, [this] { NewBody(); });
  connect(Command1[kSaveButton], &QPushButton::clicked, this, [this] { SaveElements(); });
}

}  // namespace solarsys
