#include "mapwin/main_chart.h"
#include "mapwin/chart_centre.h"

#include "mapwin/map_menus.h"

#include "astro/body_records.h"
#include "astro/night_info.h"
#include "astro/planet_ephemeris.h"
#include "astro/series_file.h"
#include "catalog/active_object.h"
#include "catalog/catalogue_files.h"
#include "catalog/constellation_names.h"
#include "catalog/field_text.h"
#include "catalog/name_lookup.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "chart/chart_drawing.h"
#include "chart/plotted_objects.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/print_dialog_boxes.h"
#include "core/toolbox_controls.h"
#include "core/typed_boxes.h"
#include "mapwin/map_menus.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "mapwin/outline_editor.h"
#include "objects/go_to_target.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <array>
#include <cmath>

namespace mapwin {

qint64 ClockMark = 0;

namespace {

// Toolbox controls read and written here.
using core::kAsteroidList;
using core::kAutoUpdateCheck;
using core::kCentreDecBox;
using core::kCentreRaBox;
using core::kCirclesBox;
using core::kCometList;
using core::kContrastBox;
using core::kDateTimeBox;
using core::kFieldBox;
using core::kFirstTargetList;
using core::kFrameAngleBox;
using core::kFrameBox;
using core::kLimitBox;
using core::kLimitOffsetBox;
using core::kNameBox;
using core::kStarSizeBox;
using core::kTargetLists;
using core::kUpdateIntervalList;
using core::kZoomBar;
using core::kZoomTabStrip;

const QString kAutoLimit = QStringLiteral("(Auto)");
const QString kCustomName = QStringLiteral("[CUSTOM]");
const QString kListSearchOff = QStringLiteral("@@@");
// ConstellationIndex of "(RA/DEC)", the name of the typed coordinates.
constexpr int kTypedCoordinates = 89;

constexpr float kSmallestField = core::kNarrowestChartField;
constexpr float kFallbackField = 7;
constexpr int kZoomBarMaximum = 50;

// The navigator inset.
constexpr float kInsetFieldFactor = 4;
constexpr float kInsetSmallestField = 15;
constexpr float kInsetWideField = 102;
constexpr float kInsetWidestField = 120;
constexpr double kInsetLimitSlope = -0.2471652991;
constexpr double kInsetLimitIntercept = 2.843708911;

// The chart's field of a constellation go-to covers at least a 4:3 width.
constexpr double kLandscapeAspect = 640.0 / 480.0;

// Target lines: the part searched, and the position columns of a position
// line.
constexpr qsizetype kTargetSearchWidth = 32;
constexpr qsizetype kLineRaColumn = 32;
constexpr qsizetype kLineRaWidth = 7;
constexpr qsizetype kLineDecColumn = 40;
constexpr qsizetype kLineDecWidth = 6;
constexpr int kTargetListCount = 8;

const std::array<QString, kGoToBodies> kBodyNames = {
    QStringLiteral("MERCURY"), QStringLiteral("VENUS"),   QStringLiteral("MARS"),  QStringLiteral("JUPITER"),
    QStringLiteral("SATURN"),  QStringLiteral("URANUS"),  QStringLiteral("NEPTUNE"), QStringLiteral("PLUTO"),
    QStringLiteral("SUN"),     QStringLiteral("MOON")};

const std::array<QString, kZoomTabs> kZoomTabCaptions = {
    QStringLiteral("120\u00BA"), QStringLiteral("40\u00BA"), QStringLiteral("10\u00BA"), QStringLiteral("4\u00BA"),
    QStringLiteral("1\u00BA"),   QStringLiteral("FS"),       QStringLiteral("N"),        QStringLiteral("S"),
    QStringLiteral("E"),         QStringLiteral("W")};

using core::Controls;

bool Ticked(const QString& control) { return Controls().Value(control) == 1; }

using catalog::Columns;

// Missing data files are told once per run: a chart redraws often.
QSet<QString>& ReportedMissingFiles() {
  static QSet<QString> reported;
  return reported;
}

// A drawing that set the star limit to automatic shows it in the limit box.
void ShowAutoLimit(const chart::ChartDrawing& drawing) {
  if (drawing.Updates.AutoLimitBox) {
    Controls().SetText(kLimitBox, kAutoLimit);
  }
}

// The updates a main drawing leaves for the toolbox: the limit box and the
// centre boxes.
void ApplyToolboxUpdates(const chart::ChartDrawing& drawing) {
  if (!drawing.Drawn) {
    return;
  }
  ShowAutoLimit(drawing);
  Controls().SetText(kCentreRaBox, drawing.Updates.CentreRaText);
  Controls().SetText(kCentreDecBox, drawing.Updates.CentreDecText);
  // The tool tips that tell the drawing's deep-sky level and its angles,
  // and the toolbox's shape at the chart frame.
  const chart::ControlUpdates& updates = drawing.Updates;
  auto tip = [](const QString& button, const QString& text) {
    Controls().SetText(button + core::kToolTipSuffix, text);
  };
  tip(core::kDsoLevelButton, updates.DsoLevelToolTip);
  if (updates.RotateMapToolTip) tip(core::kMapRotationButton, *updates.RotateMapToolTip);
  if (updates.RotateFrameToolTip) tip(core::kFrameRotationButton, *updates.RotateFrameToolTip);
  if (const auto& shape = core::Hooks().ToolboxWindow.PlaceToolboxShape; shape && updates.ToolboxFrame) {
    shape(*updates.ToolboxFrame);
  }
}

// The map time takes the computer clock. Writing the date box runs its change
// handling, which every writer of the map time goes through: the box's
// mirrors, the sky time and the night follow there. A map without the
// toolbox's handling recomputes the night here.
void SetMapTimeToNow() {
  const QString now = core::FormatMapTime(platform::clock().Now());
  Controls().SetText(kDateTimeBox, now);
  ClockMark = platform::clock().MonotonicMs();
  if (!core::Hooks().ToolboxPanels.MapTimeChanged) astro::ComputeNightInfo(astro::kNightInfoFull);
}

void UpdateMapClock() {
  if (core::StartingUp == -1) {
    SetMapTimeToNow();
    return;
  }
  if (!Ticked(kAutoUpdateCheck)) {
    return;
  }
  // "Each plot" reads as 0 minutes, "2 minutes" as 2.
  const double minutes = core::ParseNumber(Controls().Text(kUpdateIntervalList));
  const qint64 elapsed = platform::clock().MonotonicMs() - ClockMark;
  if (static_cast<double>(elapsed) > minutes * 60000.0) {
    SetMapTimeToNow();
  }
}

void DrawNavigatorInset(MapView& view, const chart::RenderOptions& options) {
  platform::DrawingSurface* inset = view.InsetSurface();
  if (inset == nullptr) {
    return;
  }
  core::ChartState& s = core::CurrentChartState;
  core::SavedChartState = s;
  const core::ChartState kept = s;
  s.FieldOfView = InsetField(core::SavedChartState.FieldOfView);
  s.DsoDisplay = -2;
  s.FieldFrameSpec = core::LastDrawnChartState.FieldFrameSpec;
  s.StarLimit = InsetStarLimit(s.FieldOfView);
  const chart::ChartOwner owner{chart::kPrintChartOwner, chart::ChartTarget::NavigatorInset};
  const chart::ChartDrawing drawing = chart::DrawChart(chart::kFinderMode, core::ScreenColours, *inset, owner, options);
  ShowAutoLimit(drawing);
  if (drawing.Drawn) {
    // The main chart's field, in chart-plane degrees, as a red box.
    const platform::DrawingSurface& main = view.ChartSurface();
    const double h = core::SavedChartState.FieldOfView / 2.0;
    const double ratio = main.ScaleHeight() != 0 ? std::fabs(main.ScaleWidth() / main.ScaleHeight()) : 1.0;
    const double w = ratio * h;
    inset->SetFillStyle(platform::kFillTransparent);
    inset->SetDrawMode(platform::kDrawModeMergePen);
    inset->Box(180 - w, -h, 180 + w, h, core::RgbColour(255, 0, 0));
    inset->SetDrawMode(platform::kDrawModeCopyPen);
  }
  s = kept;
  s.DsoDisplay = 1;
  s.RedrawEnabled = -1;
  core::SavedChartState.RedrawEnabled = -1;
  view.InsetDrawn(drawing);
}

// Step of the go-to for a constellation abbreviation: centre and field from
// its line of "constelac:".
bool GoToConstellation(const QString& t, float& ra, float& dec) {
  const std::optional<catalog::ConstellationView> view =
      catalog::FindConstellationView(t, core::CurrentChartState.RootFolder);
  if (!view) {
    return false;
  }
  ra = view->Ra;
  dec = view->Dec;
  double field = view->Field;
  // A window narrower than 4:3 gets a wider field, so that the
  // constellation still fits across it.
  const QSize outer = CurrentMapView() != nullptr ? CurrentMapView()->OuterSize() : QSize();
  if (outer.width() > 0 && outer.height() > 0) {
    const double a = kLandscapeAspect * field;
    const double b = static_cast<double>(outer.width()) / outer.height() * field;
    if (a > b) {
      field = field * a / b;
    }
  }
  // No wider than the chart's widest field, which the field box takes.
  field = std::min(field, static_cast<double>(core::kWidestChartField));
  core::CurrentChartState.FieldOfView = static_cast<float>(field);
  core::CurrentChartState.StarLimit = 0;
  Controls().SetText(kFieldBox, core::GeneralNumberText(static_cast<float>(field)).trimmed());
  return true;
}

// A loaded comet or asteroid whose list line holds the text.
bool GoToListedBody(const QString& list, core::MinorBodyCommandId command, const QString& t) {
  const QStringList lines = Controls().Lines(list);
  for (int i = 0; i < lines.size(); ++i) {
    if (!lines[i].trimmed().toUpper().contains(t)) {
      continue;
    }
    Controls().SetValue(list, i);
    core::CallHook(core::Hooks().SolarSystem.CometsAsteroidsCommand, command);
    return true;
  }
  return false;
}

}  // namespace

QString TargetLineName(int list, const QString& line) {
  switch (list) {
    case 0:
      return line.left(6).trimmed();
    case 1:
      return line.left(9).trimmed();
    case 2:
      return Columns(line, 32).trimmed();
    case 6:
      return line.left(10).trimmed();
    default:
      return kCustomName;
  }
}

void TakeTargetLinePosition(const QString& line, catalog::ObjectRecord& rec) {
  catalog::RecordField(catalog::kFieldRaText, rec, Columns(line, kLineRaColumn, kLineRaWidth));
  catalog::RecordField(catalog::kFieldDecText, rec, Columns(line, kLineDecColumn, kLineDecWidth));
}

bool GoToTargetLine(int list, const QString& line, float& ra, float& dec) {
  // The go-to takes the field box's field.
  if (!core::AcceptGoToBox(core::GoToBox::Field, Controls().Text(kFieldBox))) return false;
  catalog::ObjectRecord& active = catalog::ActiveObject;
  const QString name = TargetLineName(list, line);
  core::ChartState& s = core::CurrentChartState;
  if (name == kCustomName) {
    catalog::ObjectRecord position;
    TakeTargetLinePosition(line, position);
    catalog::ParseRecordRaDec(position, core::TargetRA, core::TargetDec);
  }
  s.FieldOfView = core::ParseNumber(Controls().Text(kFieldBox));
  s.RedrawEnabled = -1;
  if (name != kCustomName) {
    QString inner = name + kListSearchOff;
    // A line whose object no database knows is not a target: going on
    // would centre the chart on whatever object was active before.
    if (GoToObject(inner) == 0) {
      return false;
    }
    core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, kFirstTargetList);
    catalog::ParseRecordRaDec(active, ra, dec);
    return true;
  }
  // A position line is applied as typed coordinates, which make it the
  // custom point at the new centre.
  Controls().SetText(kCentreRaBox, core::PlainNumberText(core::TargetRA));
  Controls().SetText(kCentreDecBox, core::PlainNumberText(core::TargetDec));
  core::CallHook(core::Hooks().ToolboxPanels.ApplyMapField, 0, 13);
  ra = core::TargetRA;
  dec = core::TargetDec;
  return true;
}

namespace {

// The toolbox's target lists, the first line that holds the text within its
// first 32 characters.
bool GoToTargetListLine(const QString& t, float& ra, float& dec) {
  for (int list = 0; list < kTargetListCount; ++list) {
    const QStringList lines = Controls().Lines(core::ControlName(kTargetLists, list));
    for (const QString& line : lines) {
      if (line.toUpper().leftJustified(kTargetSearchWidth, u' ').left(kTargetSearchWidth).contains(t)) {
        return GoToTargetLine(list, line, ra, dec);
      }
    }
  }
  return false;
}

// The information display shows the active object, in the map boxes too.
// A target that the go-to did not load (a position, a body, a
// constellation, typed coordinates) keeps the name and centre boxes as the
// go-to left them, so that they go on naming the new centre.
void ShowObjectInfoFor(bool targetIsActiveObject) {
  const auto& show = core::Hooks().Selection.ShowObjectInfo;
  if (!show) return;
  if (targetIsActiveObject) {
    show();
    return;
  }
  const std::array<QString, 3> boxes = {kNameBox, kCentreRaBox, kCentreDecBox};
  std::array<QString, 3> kept;
  for (std::size_t i = 0; i < boxes.size(); ++i) kept[i] = Controls().Text(boxes[i]);
  show();
  for (std::size_t i = 0; i < boxes.size(); ++i) Controls().SetText(boxes[i], kept[i]);
}

}  // namespace

int BodyNumberOfText(const QString& text) {
  if (text.size() < kShortestBodyPrefix) {
    return 0;
  }
  for (int k = 0; k < kGoToBodies; ++k) {
    if (kBodyNames[static_cast<std::size_t>(k)].startsWith(text)) {
      return k + 1;
    }
  }
  return 0;
}

QString ZoomTabCaption(int tab) {
  if (tab < 0 || tab >= kZoomTabs) {
    return {};
  }
  return kZoomTabCaptions[static_cast<std::size_t>(tab)];
}

std::optional<int> ZoomBarPosition(float field) {
  const double v = 10 * std::log(static_cast<double>(field));
  if (!(v >= 1)) {
    return std::nullopt;
  }
  return core::RoundToInt16(std::min(v, static_cast<double>(kZoomBarMaximum)));
}

float InsetField(float mainField) {
  float field = kInsetFieldFactor * mainField;
  if (field <= kInsetSmallestField) {
    field = kInsetSmallestField;
  }
  if (field >= kInsetWideField) {
    field = kInsetWidestField;
  }
  return field;
}

float InsetStarLimit(float insetField) {
  return static_cast<float>(std::exp(std::log(static_cast<double>(insetField)) * kInsetLimitSlope + kInsetLimitIntercept));
}

chart::RenderOptions MainMapRenderOptions() {
  const core::ToolboxControlStore& c = Controls();
  auto box = [&](const QString& control) { return static_cast<int16_t>(c.Value(control)); };
  auto text = [&](const QString& control, const QString& fallback) {
    return c.HasText(control) ? c.Text(control) : fallback;
  };
  auto labelOption = [&](int index) { return box(core::ControlName(core::kLabelOptionChecks, index)) == 1; };
  chart::RenderOptions o;
  o.Planets = box(core::kPlanetsCheck);
  o.Horizon = box(core::kHorizonCheck);
  o.GalacticEquator = box(core::kGalacticEquatorCheck);
  o.ConstellationBorders = box(core::kBordersCheck);
  o.MilkyWay = box(core::kMilkyWayCheck);
  o.ShowMagnitudeLabels = box(core::kMagnitudesCheck);
  o.StarCircles = box(core::kStarCirclesCheck);
  o.SpectralColours = box(core::kSpectralCheck);
  o.DeepSkyObjects = box(core::kDsoCheck);
  o.RestrictDeepSky = box(core::kRestrictDsoCheck);
  o.ObjectLabels = box(core::kLabelsCheck);
  o.LedaLabels = box(core::kLedaLabelsCheck);
  o.PlotObservingList = box(core::kPlotListCheck);
  o.ObservingListLabels = box(core::kListLabelsCheck);
  o.ObservingList = catalog::ObservingList().Lines();
  o.PlotFieldCircles = box(core::kPlotCirclesCheck);
  o.FieldCirclesText = c.Text(kCirclesBox);
  o.FieldFramesText = c.Text(kFrameBox);
  o.ReferenceCircleText = c.Text(core::kReferenceCircleBox);
  o.ComaSizeText = text(core::kComaSizeBox, o.ComaSizeText);
  o.BoundaryFieldText = text(core::kBoundaryFieldBox, o.BoundaryFieldText);
  o.MilkyWayFieldText = text(core::kMilkyWayFieldBox, o.MilkyWayFieldText);
  o.BackgroundImageBox = box(core::kBackgroundImageCheck);
  o.BackgroundImageFile = core::BackgroundImageFile;
  o.BackgroundStars = box(core::kBackgroundStarsCheck);
  o.TrackFileName = core::TrackFileName;
  core::MapTimeFields time;
  if (core::ParseMapTime(core::MapTimeText, time)) {
    o.MapDateYear = time.Year;
  }
  o.EyepieceFlipH = box(core::kEyepieceFlipHCheck);
  o.EyepieceFlipV = box(core::kEyepieceFlipVCheck);
  o.CcdFrameAngleText = text(kFrameAngleBox, o.CcdFrameAngleText);
  o.PrintLineWidthIndex = c.Value(core::kPrintLineWidthList);
  o.Monochrome = c.Value(core::kMonochromeOption) != 0;
  o.ColourBackground = c.Value(core::kColourBackgroundOption) != 0;
  // The print dialog's boxes: the renderer reads the bodies box and the
  // galaxies box only where the dialog owns the drawing (the atlas passes
  // its own galaxies box), the black-and-white box in every printed drawing.
  o.PrintSolarSystemBodies = core::PrintChartBoxes.SolarSystemBodies;
  o.OwnerGalaxyLimitText = core::PrintChartBoxes.GalaxyLimitText;
  o.PrintForceBlackAndWhite = core::PrintChartBoxes.ForceBlackAndWhite;
  o.PrintDialogDeepSky = core::PrintChartBoxes.DeepSky;
  o.PrintDialogGalaxyClusters = core::PrintChartBoxes.GalaxyClusters;
  o.Labels.Name = labelOption(0);
  o.Labels.Summary = labelOption(1);
  o.Labels.Notes1 = labelOption(2);
  o.Labels.Notes2 = labelOption(3);
  o.Labels.TypeAndClass = labelOption(4);
  o.Labels.Magnitude = labelOption(5);
  o.Labels.Dimensions = labelOption(6);
  o.Labels.DoubleStarNames = box(core::kDoubleStarNamesCheck) == 1;
  o.Labels.StarLabelColours = box(core::kStarLabelColoursCheck) == 1;
  if (const MapView* view = CurrentMapView()) {
    o.MapWindowEnabled = view->IsEnabled();
  }
  return o;
}

void RedrawMainChart(core::RedrawMode /*mode*/) {
  core::ChartState& s = core::CurrentChartState;
  // While a drawing runs, or while a handler sets controls from code, the
  // guard is clear: the field box, the zoom bar and the clock are settled
  // all the same, but the guard stays clear and nothing is drawn, since
  // re-arming it would start a nested drawing.
  const bool held = s.RedrawEnabled == 0;
  if (!held) {
    const bool leavingSkyView = core::HorizonViewActive == -1;
    core::HorizonViewActive = 0;
    // The all-sky view's caption (its keys and how to leave it) says nothing
    // about a chart: the window takes its own caption again.
    if (MapView* view = CurrentMapView(); leavingSkyView && view != nullptr) view->SetCaption(QString());
  }
  // A field too small to draw takes the selected zoom tab's field, or 7
  // degrees when that tab names none.
  if (!(s.FieldOfView >= kSmallestField)) {
    const int tab = Controls().Value(kZoomTabStrip);
    // The toolbox keeps the captions, custom zoom levels included.
    const QStringList captions = Controls().Lines(kZoomTabStrip);
    s.FieldOfView = core::ParseNumber(tab >= 0 && tab < captions.size() ? captions[tab] : ZoomTabCaption(tab));
    if (s.FieldOfView < kSmallestField || tab > kLastFieldZoomTab) {
      s.FieldOfView = kFallbackField;
    }
  }
  Controls().SetText(kFieldBox, core::GeneralNumberText(s.FieldOfView));
  // The zoom bar follows the field without redrawing.
  s.RedrawEnabled = 0;
  if (const std::optional<int> position = ZoomBarPosition(s.FieldOfView)) {
    Controls().SetValue(kZoomBar, *position);
  }
  if (held) {
    UpdateMapClock();
    return;
  }
  s.RedrawEnabled = -1;
  s.DsoDisplay = 1;
  UpdateMapClock();
  MapView* view = CurrentMapView();
  if (view == nullptr) {
    return;
  }
  const chart::RenderOptions options = MainMapRenderOptions();
  DrawNavigatorInset(*view, options);
  const chart::ChartOwner owner{chart::kMapWindowOwner, chart::ChartTarget::MapWindow};
  const chart::ChartDrawing drawing =
      chart::DrawChart(chart::kMainMapMode, core::ScreenColours, view->ChartSurface(), owner, options);
  ApplyToolboxUpdates(drawing);
  view->MainChartDrawn(drawing);
  ReportMissingFiles(drawing.MissingFiles);
}

float ZoomedFieldAsShown(float field) { return core::ParseNumber(core::Format(field, u"##0.000")); }

void SetZoomedField(float field) {
  core::ChartState& s = core::CurrentChartState;
  s.FieldOfView = ZoomedFieldAsShown(field);
  Controls().SetText(kFieldBox, core::GeneralNumberText(s.FieldOfView));
}

void ApplyChartSettings() {
  core::ChartState& s = core::CurrentChartState;
  const core::ToolboxControlStore& c = Controls();
  // A box whose text is no number in its range is refused before anything
  // changes: the field always, the centre boxes when the name box names
  // them.
  if (!core::AcceptGoToBox(core::GoToBox::Field, c.Text(kFieldBox))) return;
  if (catalog::ConstellationIndex(c.Text(kNameBox).trimmed().toUpper()) == kTypedCoordinates &&
      !core::AcceptCentreBoxes(c.Text(kCentreRaBox), c.Text(kCentreDecBox))) {
    return;
  }
  s.FieldOfView = core::ParseNumber(c.Text(kFieldBox));
  s.FieldFrameSpec = c.Text(kCirclesBox);
  const QString frame = c.Text(kFrameBox).trimmed();
  if (!frame.isEmpty()) {
    s.FieldFrameSpec += QStringLiteral("@") + frame;
  }
  const QString limit = c.Text(kLimitBox);
  s.StarLimit = limit == kAutoLimit ? 0.0f : core::ParseNumber(limit);
  s.StarLimitOffset = core::ParseNumber(c.Text(kLimitOffsetBox));
  s.StarSizeOffset = core::ParseNumber(c.Text(kStarSizeBox));
  s.MagnitudeContrast = core::ParseNumber(c.Text(kContrastBox));
  // The root folder holds GENERAL/SAC.IND; else the current folder may.
  auto validRoot = [](const QString& folder) {
    return QFileInfo(platform::ResolvePath(folder, QStringLiteral("GENERAL/SAC.IND"))).isFile();
  };
  if (!validRoot(s.RootFolder)) {
    const QString current = platform::FolderText(QDir::currentPath());
    if (validRoot(current)) {
      s.RootFolder = current;
    } else {
      platform::prompts().Message(
          QStringLiteral("Orvantix root folder not valid\r\nCorrect the location and try it again"),
          QStringLiteral("Error"), platform::Buttons::Ok, platform::Icon::Critical);
      core::CallHook(core::Hooks().ToolboxWindow.SetCentreBoxAlert, true);
      return;
    }
  }
  core::CallHook(core::Hooks().ToolboxWindow.SetCentreBoxAlert, false);
  QString target = c.Text(kNameBox);
  GoToObject(target);
  chart::ClickX = 180;
  chart::ClickY = 0;
  s.LayoutReady = -1;
}

int16_t GoToObject(QString& target) {
  objects::GoToLeftCustomPoint = false;
  objects::GoToFoundNothing = true;
  bool listSearch = true;
  if (target.endsWith(kListSearchOff)) {
    target.chop(kListSearchOff.size());
    listSearch = false;
  }
  target = target.trimmed().toUpper();
  const QString& t = target;
  if (t.isEmpty()) {
    return 0;
  }
  core::ChartState& s = core::CurrentChartState;
  const int k = catalog::ConstellationIndex(t);
  const int body = BodyNumberOfText(t);
  float ra = 0;
  float dec = 0;
  bool found = false;
  // The database, body, comet, asteroid and list targets load the active
  // object; typed coordinates and a constellation make it the custom point
  // at the new centre.
  bool targetIsActiveObject = false;
  // The object named, for the pick that follows a go-to by name.
  objects::GoToTarget.reset();
  std::optional<chart::PlottedObject> named;
  if (t == kCustomName) {
    // The custom point the map shows: an apply of the map boxes on it (a
    // star limit key, a field key) keeps the star limit it set; only the
    // start's go-to to the stored centre takes the automatic limit.
    ra = s.CentreRA;
    dec = s.CentreDec;
    if (core::StartingUp != 0) s.StarLimit = 0;
    found = true;
  } else if (k == kTypedCoordinates) {
    // Typed coordinates: the two centre boxes, read as a record's position
    // when they hold one.
    if (!core::AcceptCentreBoxes(Controls().Text(kCentreRaBox), Controls().Text(kCentreDecBox))) return 0;
    catalog::ObjectRecord scratch;
    catalog::RecordField(catalog::kFieldRaText, scratch, Controls().Text(kCentreRaBox));
    catalog::RecordField(catalog::kFieldDecText, scratch, Controls().Text(kCentreDecBox));
    catalog::ParseRecordRaDec(scratch, ra, dec);
    s.StarLimit = 0;
    found = true;
  } else if (body >= 1) {
    astro::BodyPosition record;
    QString failedFile;
    const astro::SeriesFileStatus status =
        catalog::PlanetPosition(static_cast<int16_t>(body), ra, dec, record, nullptr, &failedFile);
    if (status != astro::SeriesFileStatus::Ok) {
      // No place could be computed: nothing to go to.
      astro::ReportSeriesFileProblem(status, failedFile);
      return 0;
    }
    // The body becomes the active object, as a pick of it on the chart makes it.
    record.BodyKind = astro::kMajorBody;
    catalog::ActiveObject = catalog::BodyObjectRecord(record);
    targetIsActiveObject = true;
    s.StarLimit = 0;
    found = true;
  } else if (k >= 1) {
    if (!GoToConstellation(t, ra, dec)) {
      return 0;
    }
    found = true;
  } else {
    targetIsActiveObject = true;
    QString name = t;
    int16_t foundFlag = 0;
    catalog::FindObjectByName(name, s, catalog::ActiveObject, ra, dec, foundFlag);
    found = foundFlag == 1;
    if (found) {
      named = chart::PlottedObject{s.ActiveRecordNumber, static_cast<uint8_t>(s.ActiveDatabase),
                                   static_cast<uint8_t>(s.ActiveVolume), 0, 0};
    }
    if (!found && (GoToListedBody(kCometList, core::MinorBodyCommandId::CentreOnComet, t) ||
                   GoToListedBody(kAsteroidList, core::MinorBodyCommandId::CentreOnAsteroid, t))) {
      ra = s.CentreRA;
      dec = s.CentreDec;
      found = true;
    }
    if (!found && listSearch) {
      found = GoToTargetListLine(t, ra, dec);
    }
  }
  if (!found) {
    return 0;
  }
  objects::GoToTarget = named;
  // Typed coordinates, a constellation, a listed comet or asteroid
  // (whose Solar tab centring made the custom point) and a position line
  // leave "[Custom]" at the new centre as the active object: the name and
  // centre boxes name it, so that an apply of the map boxes (a field key,
  // Enter in the field box) stays there, and A, "+", Ephem and Visib take
  // its place. The go-to to "[Custom]" stays where the map is: the custom
  // point keeps its place there, and any other active object stays active.
  const bool custom = t == kCustomName ? catalog::IsCustomPosition(catalog::ActiveObject)
                                       : !targetIsActiveObject || catalog::IsCustomPosition(catalog::ActiveObject);
  objects::GoToLeftCustomPoint = custom;
  objects::GoToFoundNothing = false;
  MoveChartCentre(ra, dec, custom ? CentreObject::Custom : CentreObject::Named);
  ShowObjectInfoFor(targetIsActiveObject && !custom);
  const MapView* view = CurrentMapView();
  if (view != nullptr && view->IsVisible() && s.RedrawEnabled == -1) {
    if (core::HorizonViewActive == -1) {
      core::CallHook(core::Hooks().SkyView.DrawHorizonView);
    } else {
      RedrawMainChart();
    }
  }
  return 1;
}

void ReportMissingFiles(const QStringList& paths) {
  for (const QString& path : paths) {
    if (ReportedMissingFiles().contains(path)) {
      continue;
    }
    ReportedMissingFiles().insert(path);
    platform::prompts().Message(QStringLiteral("File ") + path + QStringLiteral(" not found"),
                                QStringLiteral("Orvantix"), platform::Buttons::Ok, platform::Icon::Warning);
  }
}

void ForgetReportedMissingFiles() { ReportedMissingFiles().clear(); }

void RegisterMapHooks() {
  core::Hooks().Map.RedrawMainChart = RedrawMainChart;
  core::Hooks().Map.GoToObject = GoToObject;
  core::Hooks().Map.OutlineEditorOperation = OutlineEditorOperation;
  core::Hooks().Map.ApplyChartSettings = ApplyChartSettings;
  // The toolbar names the map's menus by their names.
  core::Hooks().Map.PopUpMapMenu = [](const QString& name) {
    for (int m = 0; m < kMapMenuCount; ++m) {
      const auto menu = static_cast<MapMenu>(m);
      if (MapMenuOf(menu).Name == name) {
        PopUpMapMenu(menu);
        return;
      }
    }
  };
}

}  // namespace mapwin
