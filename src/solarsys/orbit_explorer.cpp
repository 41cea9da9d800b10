/*
 * Runs the modal window in which the user edits the orbit of one comet or minor planet and follows
 * it through the ephemeris, physical data, path, property and horizon tabs. On the first show,
 * Activate copies the last retrieved body into WorkingElements, fills the boxes and builds the
 * table; later the boxes are read back before a tab chosen by the user is served. The rows, the
 * row count and the active row are shared with the drawings, which are reached through hooks.
 * While the window is open, CurrentChartState carries the explorer's settings and
 * ExplorerChartState keeps the map's, until done() puts them back.
 */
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
#include "core/toolbox_controls.h"
#include "mapwin/chart_centre.h"
#include "mapwin/map_view.h"
#include "mapwin/window_places.h"
#include "platform/paths.h"
#include "platform/picture_box.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "solarsys/element_save.h"
#include "solarsys/minor_body_tables.h"
#include "solarsys/orbit_explorer_internal.h"
#include "solarsys/orbit_horizon.h"
#include "solarsys/orbit_path_chart.h"
#include "solarsys/orbit_property_graph.h"
#include "solarsys/solar_tab.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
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
#include <algorithm>

namespace solarsys {

using namespace orbit_explorer_internal;

namespace {

// ScreenColours entries (the window's text, text boxes, buttons, other
// controls, drawing surfaces).
constexpr int kTextBack = 7;
constexpr int kTextFore = 6;
constexpr int kButtonBack = 9;
constexpr int kControlBack = 8;
constexpr int kControlFore = 10;
constexpr int kSurfaceBack = 15;
constexpr int32_t kPaleYellow = core::RgbColour(255, 255, 128);
constexpr int32_t kDarkRed = core::RgbColour(128, 0, 0);

const QString kIncompleteText = QStringLiteral(
    "All orbital elements are required to make ephemerides\r\nRevise them and fill all the fields");
const QString kIncompleteTitle = QStringLiteral("Unable to proceed");
const QString kSaveQuestion = QStringLiteral(
    "Orbital elements file will be replaced with the current data\r\nAre you sure you want to proceed?\r\n\r\n"
    "Avoid replacing the original orbital data, except H and G\r\n"
    "(only do it if you are really sure of the quality source)");

// DispatchTab indexes this list with the tab number, so its order must follow the tabs of SSTab1.
// A tab beyond its end leaves the previous tip in place.
const QStringList kTabToolTips = {
    QStringLiteral("Change the values to correct the orbit"),
    QStringLiteral("Ephemerides for the current comet/minor planet"),
    QStringLiteral("Current values for the active comet/minor planet"),
    QStringLiteral("Left-click to center the map; right-click to change magnification"),
    QStringLiteral("Monitor how do some properties change with date"),
};

// The place of the elements' body at 0h of the map's date.
void PlaceAtMapDate(astro::OrbitalElements& elements, astro::BodyPosition& position) {
  // JulianDayAt0h has to belong to the map's date already, which is why the callers run
  // ComputeNightInfo just before. The Sun's coordinates and the orbit must use the same instant.
  double x = 0;
  double y = 0;
  double z = 0;
  astro::SunRectangular(astro::JulianDayAt0h, astro::J2000Day(), x, y, z);
  int16_t ok = 0;
  astro::OrbitPosition(elements, astro::JulianDayAt0h, x, y, z, position, ok);
}

QString NumberField(double value) { return core::DecimalNumberText(value); }

// Fills a field and shows the start of its text: a name from the element
// file carries trailing blanks, and the end of a long text would hide its
// beginning.
void SetField(QLineEdit* box, const QString& text) {
  // setText leaves the cursor at the end of the text, so the cursor is moved after it.
  box->setText(text);
  box->setCursorPosition(0);
}

// The number a default box holds, a decimal comma read as a point.
double DefaultNumber(QString text) { return core::LenientNumber(text.replace(u',', u'.')); }

}  // namespace

// Only builds the controls. The body is not loaded here, because the captions that tell a comet
// from a minor planet are set after construction.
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

// The caption of the distance field decides the kind of body, so rewording it in ShowOrbitExplorer
// changes which elements Activate loads. The match is case-sensitive, and a caption without the
// word means a minor planet.
bool edelorb::CometCase() const { return Label1[2]->text().contains(QStringLiteral("Perihelion")); }

// Colours the widgets by type first and then overrides single ones. The order matters: the loop
// would otherwise paint over the green labels, the yellow H and G boxes and the grey result boxes.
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
  // The boxes from kCurrentMagnitudeField on show results of the table and are not read back as
  // elements, so they get the face colour of a button.
  for (int i = kCurrentMagnitudeField; i < kFieldCount; ++i) {
    platform::SetBackColour(Text1[static_cast<std::size_t>(i)], core::kButtonFace);
  }
  platform::SetForeColour(Frame2, kDarkRed);
}

// A window can receive several show events. Only the first one loads the body; another load would
// overwrite what the user has typed.
void edelorb::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) Activate();
}

void edelorb::Activate() {
  // Set before the work starts, so that a show event arriving during it does not begin a second
  // activation.
  activated_ = true;
  BusyPointer busy;
  setWindowIcon(QApplication::windowIcon());
  ApplyColours();
  SelectTabFromCode(kElementsTab);
  mapwin::PlaceWindowCoveringLeast(*this);

  // The body and its magnitude defaults.
  const bool comet = CometCase();
  const astro::SolarSystemControls& defaults = astro::SolarControls;
  // A copy, so edits in the window leave astro::LastCometElements and astro::LastAsteroidElements
  // alone.
  WorkingElements = comet ? astro::LastCometElements : astro::LastAsteroidElements;
  const QString defaultH = comet ? defaults.CometMagnitude : defaults.AsteroidMagnitude;
  const QString defaultG = comet ? defaults.CometLogRCoefficient : defaults.AsteroidSlope;
  // H decides for both values: when it is 0, G is replaced by its default too, even if the
  // elements carried one.
  if (WorkingElements.MagH == 0) {
    WorkingElements.MagH = DefaultNumber(defaultH);
    WorkingElements.MagG = DefaultNumber(defaultG);
  }
  setWindowTitle(QStringLiteral("Evolution explorer - ") +
                 (comet ? QStringLiteral("COMET: ") : QStringLiteral("ASTEROID: ")) + WorkingElements.Name);

  const astro::OrbitalElements& e = WorkingElements;
  SetField(Text1[0], e.Name);
  // The order must match fields 1 to 7 as ApplyElementFields reads them back; field 0 is the name.
  const double numbers[] = {e.EpochJD, e.PerihelionOrAxis, e.Eccentricity, e.Inclination,
                            e.ArgPerihelion, e.AscendingNode, e.PerihelionTimeOrMeanAnomaly};
  for (int i = 0; i < 7; ++i) SetField(Text1[static_cast<std::size_t>(i + 1)], NumberField(numbers[i]));
  // If the default was 0 as well, the box shows 1, because ApplyElementFields refuses a 0 in H or
  // G.
  SetField(Text1[kHField], NumberField(e.MagH == 0 ? 1 : e.MagH));
  SetField(Text1[kGField], NumberField(e.MagG == 0 ? 1 : e.MagG));
  SetField(Text1[kLastEditedField], e.Reference);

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
  // Zero rows means that there is no table yet; EnsureTable relies on this. The call at the end of
  // this method then builds the first one.
  ExplorerRowCount = 0;
  ExplorerField = 150;

  Shape1->hide();
  Shape2->hide();
  Label2->hide();
  update();
  ListOrbitEphemeris();
}

// setCurrentIndex emits its change signal before it returns, so selectingTab_ is up for just that
// time and marks the change as the program's own rather than the user's.
void edelorb::SelectTabFromCode(int tab) {
  selectingTab_ = true;
  SSTab1->setCurrentIndex(tab);
  selectingTab_ = false;
}

// Reads the boxes into WorkingElements and returns whether the set is complete. The values are
// stored before the check, so WorkingElements holds them after a refusal as well. Kind has no box
// and stays as it was loaded.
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
    // A 0 counts as a field left open, also for angles and the eccentricity. The first one found
    // ends the check, so the user gets one message however many are missing. Name and reference
    // are not checked.
    if (value == 0) {
      platform::prompts().Message(kIncompleteText, kIncompleteTitle, platform::Buttons::Ok);
      // Goes back to the boxes that need filling, through the guarded selection because this is
      // not a choice of the user.
      SelectTabFromCode(kElementsTab);
      return false;
    }
  }
  return true;
}

void edelorb::UserSelectsTab(int tab) {
  // With incomplete elements nothing is drawn or computed for the chosen tab; the user is already
  // back at the element boxes.
  if (!ApplyElementFields()) return;
  DispatchTab(tab);
}

void edelorb::EnsureTable() {
  // Tabs share the table that is there. Return in an element box is what forces a new one, through
  // EnterInField.
  if (ExplorerRowCount == 0) ListOrbitEphemeris();
}

// Brings the chosen tab up to date. Each tab handled below makes sure of the table first, because
// its list or drawing depends on the rows; other tab numbers change at most the tool tip.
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
      // Sets the sky time for the map's date, from which PlaceAtMapDate takes its instant.
      // WorkingPosition then holds the place on that date, not that of the selected row.
      astro::ComputeNightInfo(astro::kNightInfoFull);
      PlaceAtMapDate(WorkingElements, WorkingPosition);
      if (List1->currentRow() == 0) List1->setCurrentRow(1);
      const int row = List1->currentRow();
      // Without a selection currentRow is -1, so the range is tested before the row is used as an
      // index. An unset hook skips the drawing.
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
      // The horizon drawing works on the shared chart state. The copy brings the explorer's
      // settings back afterwards, so the path chart does not inherit changes made for the horizon.
      const core::ChartState kept = core::CurrentChartState;
      core::CallHook(hooks.DrawOrbitHorizon);
      core::CurrentChartState = kept;
      break;
    }
    default: break;
  }
}

void edelorb::EnterInField() {
  // Rebuilds the table even if one exists, since the elements may have changed. A refused set
  // leaves the old rows on view.
  if (ApplyElementFields()) ListOrbitEphemeris();
}

// Empties only the boxes. WorkingElements and the table keep the former body until the boxes are
// read again.
void edelorb::NewBody() {
  SelectTabFromCode(kElementsTab);
  for (int i = 0; i < kElementFields; ++i) Text1[static_cast<std::size_t>(i)]->clear();
}

void edelorb::ExitExplorer() { done(QDialog::Accepted); }

// Qt leads closing, rejecting and accepting a dialog through done(), so the map's settings are
// restored here whichever way the window ends. unloaded_ limits this to the first call; a later
// one would overwrite chart settings changed since.
void edelorb::done(int result) {
  if (!unloaded_) {
    unloaded_ = true;
    core::CurrentChartState = ExplorerChartState;
    if (mapwin::MapView* map = mapwin::CurrentMapView()) map->ChartSurface().SetDrawStyle(platform::kDrawStyleSolid);
  }
  QDialog::done(result);
}

// Computes a new table and publishes it in the shared Explorer variables before any control is
// filled, because ShowPhysicalData at the end reads the rows and their count from there.
void edelorb::ListOrbitEphemeris() {
  BusyPointer busy;
  OrbitEphemeris table = ComputeOrbitEphemeris(WorkingElements, WorkingPosition);
  ++TableBuilds;
  ExplorerRows = table.Rows;
  ExplorerRowCount = table.RowCount;
  ExplorerCentreJD = table.CentreJD;
  List1->clear();
  List1->addItems(table.Lines);
  SetField(Text1[kCurrentMagnitudeField], core::Format(table.CentreMagnitude, u"#0.0"));
  List1->setCurrentRow(table.CentreLine);
  ActiveRow = static_cast<int16_t>(List1->currentRow());
  SetField(Text1[kBrightestField], core::Format(table.Brightest, u"#0.0"));
  SetField(Text1[kBrightestDateField], QStringLiteral("(close to ") + table.BrightestDate.trimmed() + u')');
  // ComputeOrbitEphemeris leaves WorkingPosition at the last row, 540 days on; this call moves it
  // to the selected row.
  ShowPhysicalData();
}

// Shows the data of the list's current line. No selection (-1) leaves the list empty, the header
// moves on to row 1, and a line beyond the table is ignored, so PhysicalDataLines receives only
// rows from 1 to ExplorerRowCount.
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

// A right click copies the whole list, header included, and then updates ActiveRow just as a left
// click does. ActiveRow is never set to the header here.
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

// Puts the map's own settings into CurrentChartState for the redraw and returns to the explorer's
// at the end, on each of the three ways through: no trail wanted, trail drawn, or elements
// refused.
void edelorb::ShowOrbitTrail() {
  const core::ChartState explorerSettings = core::CurrentChartState;
  core::CurrentChartState = ExplorerChartState;
  // Drops the trail shown before, so the first item of the box redraws the map without one.
  astro::OrbitTrackCount = 0;
  // Local noon of the map's date in universal time. With 0h at 2460000.5 and a zone of +2 h this
  // is 2460000.5 - 0.08333 + 0.5 = 2460000.91667, or 10h universal time.
  ExplorerCentreJD = astro::JulianDayAt0h - static_cast<double>(core::TimeZoneOffset) / 24 + 0.5;
  const int item = Combo8->currentIndex();
  if (item <= 0) {
    RedrawMap();
  } else if (ApplyElementFields()) {
    const TrailInterval interval = TrailIntervalOf(item);
    {
      // The inner block ends the busy pointer before the map is redrawn.
      BusyPointer busy;
      astro::ComputeNightInfo(astro::kNightInfoFull);
      // Intervals not tied to local noon are centred on the current instant instead, read after
      // ComputeNightInfo has run.
      if (!interval.LocalNoon) ExplorerCentreJD = astro::CurrentJulianDay;
      PlaceAtMapDate(WorkingElements, WorkingPosition);
      mapwin::MoveChartCentre(static_cast<float>(WorkingPosition.RA), static_cast<float>(WorkingPosition.Dec));
      astro::OrbitTrail(WorkingElements, ExplorerCentreJD, interval.Span, interval.Step);
    }
    astro::ComputeNightInfo(astro::kNightInfoFull);
    RedrawMap();
    // The main state that waits for the explorer's end keeps the body's
    // place as its centre, so that the map stays where the trail showed it,
    // with the custom point there.
    const core::ChartState& moved = core::CurrentChartState;
    ExplorerChartState.CentreRA = moved.CentreRA;
    ExplorerChartState.CentreDec = moved.CentreDec;
    ExplorerChartState.CentreObjectName = moved.CentreObjectName;
  }
  // Without this the explorer would go on with the map's star limit and display options.
  core::CurrentChartState = explorerSettings;
}

// Writes the texts of the boxes, not the numbers in WorkingElements, into the element file. The
// checks run from file to fields: the file exists, its marker is found, the texts fit its columns.
// Only then is the user asked, so a save that cannot succeed never reaches the question.
void edelorb::SaveElements() {
  ElementFieldTexts fields;
  for (int i = 0; i < kElementFields; ++i) fields[static_cast<std::size_t>(i)] = Text1[static_cast<std::size_t>(i)]->text();
  const int16_t kind = WorkingElements.Kind;
  const auto notPossible = [](const QString& text) {
    platform::prompts().Message(text, QStringLiteral("Save not possible"), platform::Buttons::Ok);
  };
  QString path;
  // Another kind leaves the path empty, which ends in the "not found" message below. For minor
  // planets the toolbox's database item selects the file.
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
    platform::prompts().Message(ElementFileFailureText(path), QStringLiteral("Loading failed"),
                                platform::Buttons::Ok);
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
  // The marker is tested once more through the result of the write, after the earlier test on
  // reading. Any outcome other than these two ends without a message.
  if (result.Status == ElementSaveStatus::NoMarker) {
    platform::prompts().Message(ElementFileFailureText(path), QStringLiteral("Loading failed"),
                                platform::Buttons::Ok);
  } else if (result.Status == ElementSaveStatus::Failed) {
    notPossible(platform::CouldNotWriteMessage(path) + QStringLiteral("\r\n") + result.Error);
  }
}

// Handles the mouse on the pictures and lists and the Return key in the element boxes. Only
// releases on Picture1 and Return are consumed; other events go on to their widget, so selecting
// in a list or pressing a button still works.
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
    // A list widget receives its mouse events on the viewport, so that is the object to compare
    // with, not the list itself.
    if (watched == List1->viewport()) EphemerisListReleased(button);
    if (watched == List2->viewport()) PhysicalDataReleased(button);
    // Seen before the button's own release: a left click redraws here with
    // the time it had, then again through the perspective its click selects.
    if (std::find(Option2.begin(), Option2.end(), watched) != Option2.end()) {
      core::CallHook(core::Hooks().SolarSystem.DrawOrbitHorizon);
    }
  } else if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Covers only the boxes up to kLastEditedField. The key is consumed because a QDialog would
    // otherwise take Return as a press of its default button.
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
  // The captions must be set before exec(): it shows the window, and Activate reads the kind of
  // body from the first of them. exec() returns when the dialog is done, so the window can be
  // deleted right after it.
  window->Label1[2]->setText(distanceCaption);
  window->Label1[7]->setText(timeCaption);
  window->exec();
  delete window;
}

// Has to run before the explorer is used: Activate and DispatchTab find the path, property and
// horizon drawings only through these entries.
void RegisterOrbitExplorerHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.SolarSystem.ShowOrbitExplorer = ShowOrbitExplorer;
  hooks.SolarSystem.DrawOrbitPath = [](double ra, double dec) { DrawOrbitPath(ra, dec); };
  hooks.SolarSystem.PlotOrbitProperty = [] { PlotOrbitProperty(); };
  hooks.SolarSystem.DrawOrbitHorizon = DrawOrbitHorizon;
}

}  // namespace solarsys
