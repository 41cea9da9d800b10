// The toolbox's "Setup" tab: the configuration frame, the date and time with
// the observing site, the colour schemes and swatches, and the instrument;
// with the handlers of the site boxes, the instrument boxes and the colours.
#include "toolbox/obj_info.h"

#include "chart/symbol_legend.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_schemes.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "platform/painter_surface.h"
#include "platform/prompts.h"
#include "platform/widget_colours.h"
#include "toolbox/eyepiece_panel.h"
#include "toolbox/map_fields.h"
#include "toolbox/map_time.h"
#include "toolbox/time_colour_commands.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_widgets.h"

#include <QCalendarWidget>
#include <QPixmap>
#include <QSize>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <array>

namespace toolbox {

namespace {

// Captions of the swatch buttons Command3(0..29): the user's names of the
// entries the swatches edit.
const std::array<const char*, 30> kSwatchCaptions = {
    "Map background",  "Star background",   "Star foreground", "Thin grid",       "Thick grid",
    "Cross + zenith tip", "Circle background", "Frame foreground", "Constellations", "Grid labels",
    "Open cluster",    "Globular cluster",  "PlnNb/SNRem",     "Bright nebulae",  "Dark nebulae",
    "Galaxy / GalCl",  "Variable star",     "Double star",     "Main star",       "Nonex / Aster",
    "Galactic equator", "Horizon",          "Ecliptic",        "Application",     "Labels",
    "Button face",     "Textbox foregr",    "Textbox back",    "Framebox",        "External circle(s)"};

const std::array<const char*, 5> kSchemeCaptions = {"Standard", "Night", "Chart", "Custom", "All red"};

// The plots' read-outs Label8: green, but the day plot's second, third and
// fourth in red, yellow and grey.
// The size of the key to the chart symbols, pixels.
const QSize kLegendSize(280, 270);

constexpr std::array<int32_t, 4> kReadoutColours = {core::RgbColour(0, 255, 0), core::RgbColour(255, 0, 0),
                                                    core::RgbColour(255, 255, 0), core::RgbColour(125, 125, 125)};

// The frame Frame1 of the "Date / Time" page with the map time and "Set time
// to Now" (Frame1 has no frames 14 to 20).
constexpr int kDateTimeFrame = 21;

}  // namespace

void ObjInfo::BuildSetupTab() {
  SSTab4 = Named(TabStrip({QStringLiteral("Config"), QStringLiteral("Date / Time"), QStringLiteral("Colours"),
                           QStringLiteral("Instrument")}),
                 QStringLiteral("SSTab4"));

  // Date and time page: the date/time frame, the date frame and the
  // observing site.
  Frame1.resize(kDateTimeFrame + 1, nullptr);
  Frame1[kDateTimeFrame] = Named(new QGroupBox, QStringLiteral("Frame1"), kDateTimeFrame);
  Text1.resize(17, nullptr);
  for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
    Text1[i] = Named(new QLineEdit, core::ControlName(QStringLiteral("Text1"), i));
  }
  // The naked-eye limit, and the viewing of the double-star sketch: distance
  // from the screen (cm), screen diagonal (inches) and magnification.
  Text1[4]->setText(QStringLiteral("6.5"));
  Text1[5]->setText(QStringLiteral("50"));
  Text1[6]->setText(QStringLiteral("15"));
  Text1[7]->setText(QStringLiteral("200"));
  Frame13 = Named(new QGroupBox, QStringLiteral("Frame13"));
  MonthView1 = Named(new QCalendarWidget, QStringLiteral("MonthView1"));
  MonthView1->setGridVisible(false);
  MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Text3.resize(2);
  for (int i = 0; i < 2; ++i) {
    Text3[i] = Named(new QLineEdit, core::ControlName(QStringLiteral("Text3"), i));
  }
  Label5.resize(22, nullptr);
  Label5[21] = Named(new QLabel(QStringLiteral("Updating rate")), QStringLiteral("Label5(21)"));
  Combo11 = Named(new QComboBox(this), QStringLiteral("Combo11"));
  Combo11->addItem(QStringLiteral("Each plot"));
  for (int minutes = 1; minutes <= 5; ++minutes) {
    Combo11->addItem(minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes));
  }
  // "Autoupdate Solar System with plots" starts ticked: the update rate
  // shows instead of the date and time frame.
  Frame13->hide();
  Text13.resize(6);
  for (int i = 0; i < 6; ++i) {
    Text13[i] = Named(new QLineEdit, core::ControlName(QStringLiteral("Text13"), i));
    Text13[i]->installEventFilter(this);
    connect(Text13[i], &QLineEdit::returnPressed, this, [this] { ReadSiteBoxes(); });
  }

  // Colours page: schemes, swatches and the information card colour.
  Cols.resize(core::kColourSchemeCount);
  for (int i = 0; i < core::kColourSchemeCount; ++i) {
    Cols[i] = Named(new QRadioButton(QString::fromUtf8(kSchemeCaptions[static_cast<std::size_t>(i)])),
                    core::ControlName(QStringLiteral("Cols"), i));
    connect(Cols[i], &QRadioButton::clicked, this, [this, i] { ChooseColourScheme(i); });
  }
  Label3.resize(core::kSwatchCount);
  Command3.resize(kSwatchCaptions.size());
  for (int i = 0; i < core::kSwatchCount; ++i) {
    Label3[i] = Named(new QLabel, core::ControlName(QStringLiteral("Label3"), i));
    Label3[i]->setMinimumSize(16, 12);
    Label3[i]->installEventFilter(this);
    if (i < static_cast<int>(Command3.size())) {
      Command3[i] = Named(new QPushButton(QString::fromUtf8(kSwatchCaptions[static_cast<std::size_t>(i)])),
                          core::ControlName(QStringLiteral("Command3"), i));
      connect(Command3[i], &QPushButton::clicked, this, [this, i] { PickSwatchColour(i); });
    }
  }
  Label4 = Named(new QLabel(QStringLiteral("Infocards")), core::kCardColourLabel);
  Label4->setToolTip(QStringLiteral("Click to pick the colour of the information cards"));
  Label4->installEventFilter(this);

  // Instrument page.
  Option3.resize(4);
  const QStringList types = {QStringLiteral("Refractor"), QStringLiteral("Reflector"),
                             QStringLiteral("Schmidt-Cassegrain"), QStringLiteral("Binos")};
  for (int i = 0; i < 4; ++i) {
    Option3[i] = Named(new QRadioButton(types[i]), core::ControlName(QStringLiteral("Option3"), i));
    connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetInstrumentType(i);
    });
  }
  Label5[1] = Named(new QLabel, QStringLiteral("Label5(1)"));
  Label5[2] = Named(new QLabel, QStringLiteral("Label5(2)"));
  Text1[1]->installEventFilter(this);
  Text1[2]->installEventFilter(this);
  List6 = Named(new QListWidget, QStringLiteral("List6"));
  List6->setToolTip(QStringLiteral("Current content of the accessory box"));
  List7 = Named(new EyepieceList, QStringLiteral("List7"));
  // The eyepiece: its type chosen from the list or typed.
  Combo10 = Named(new QComboBox(this), QStringLiteral("Combo10"));
  Combo10->setEditable(true);
  Combo10->setInsertPolicy(QComboBox::NoInsert);
  // A typed name stays as typed: no entry's name completes it.
  Combo10->setCompleter(nullptr);
  for (const EyepieceType& type : kEyepieceTypes) Combo10->addItem(QString::fromUtf8(type.Name));
  Combo10->setToolTip(QStringLiteral("Choose the eyepiece from the dropdown list, or type any other at your will"));
  Text1[11]->setToolTip(QStringLiteral(
      "Focal length of the current eyepiece (to overlay: shift + left click on the map)"));
  Text1[8]->setToolTip(QStringLiteral(
      "Apparent field of the current eyepiece (to overlay: shift + left click on the map)"));
  Text1[9]->setToolTip(QStringLiteral("Specify the magnification factor (e.g., 2 = duplicate focal)"));
  const std::array<std::pair<const char*, const char*>, 4> buttons = {{
      {">>", "Add the current eyepiece"},
      {"Remove <<", "Remove the highlighted item from the list"},
      {">>", "Add the current focal reducer or multiplier"},
      {"Clear list [ ]", "Remove all items from the list"},
  }};
  Command13.resize(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Command13[i] = Named(new QPushButton(QString::fromUtf8(buttons[i].first)),
                         core::ControlName(QStringLiteral("Command13"), static_cast<int>(i)));
    Command13[i]->setToolTip(QString::fromUtf8(buttons[i].second));
  }
}

void ObjInfo::LayOutSetupTab() {
  PageLayout(SSTab1, kSetupTab)->addWidget(SSTab4);
  PutBesideTabs(SSTab4, HideButtonOn(*this, kSetupTab));

  // Config page: the setup frame.
  ControlGroup setup(QStringLiteral("Setup"), Frame1[7]);
  setup.Row({CommandButton(core::ToolboxCommandId::FolderSetup), CommandButton(core::ToolboxCommandId::About),
             CommandButton(core::ToolboxCommandId::SaveSettings)});
  setup.Row({CommandButton(core::ToolboxCommandId::EditHorizon)});
  FillPage(SSTab4, 0, {setup.Box()});

  // Date and time page: the map time and "Set time to Now", the date fields
  // and the calendar (hidden while the time follows the clock), the updates
  // and the observing site.
  ControlGroup now(QStringLiteral("Map time"), Frame1[kDateTimeFrame]);
  now.Field(QStringLiteral("Date and time"), Text1[10],
            QStringLiteral("Date and time of the map: set it with the fields, the calendar or the time buttons"));
  now.Wide(CommandButton(core::ToolboxCommandId::TimeNow));
  CommandButton(core::ToolboxCommandId::TimeNow)->setToolTip(QStringLiteral("Set the map to the computer's clock"));
  ControlGroup date(QStringLiteral("Date/Time"), Frame13);
  date.Fields(QStringLiteral("Year"), Text1[0], QStringLiteral("Month"), Text1[13]);
  date.Fields(QStringLiteral("Day"), Text1[14], QStringLiteral("Hour"), Text1[15]);
  date.Field(QStringLiteral("Minutes"), Text1[16]);
  for (int i : {0, 13, 14, 15, 16}) Text1[i]->setToolTip(QStringLiteral("Enter sets the map to the date and time"));
  date.Wide(MonthView1);
  ControlGroup updates(QStringLiteral("Updates"));
  updates.Wide(Check1[kAutoupdateSolarBox]);
  updates.Field(Label5[21], Combo11);
  ControlGroup site(QStringLiteral("Observing site"));
  site.Field(QStringLiteral("GMT offset"), Text1[12], QStringLiteral("Hours from Greenwich, east positive"));
  for (int part = 0; part < 2; ++part) {
    auto* row = new QWidget;
    auto* boxes = new QHBoxLayout(row);
    boxes->setContentsMargins(0, 0, 0, 0);
    const QStringList units = {QStringLiteral("º"), QStringLiteral("'"), QStringLiteral("\"")};
    for (int i = 0; i < 3; ++i) {
      QLineEdit* box = Text13[part * 3 + i];
      box->setToolTip((part == 0 ? QStringLiteral("Latitude, ") : QStringLiteral("Longitude, ")) +
                      QStringList{QStringLiteral("degrees"), QStringLiteral("minutes"), QStringLiteral("seconds")}[i]);
      boxes->addWidget(box);
      boxes->addWidget(new QLabel(units[i]));
    }
    site.Field(part == 0 ? QStringLiteral("Latitude (N)") : QStringLiteral("Longitude (W)"), row);
  }
  site.Field(QStringLiteral("Altitude (m)"), Text2[kSiteAltitudeBoxIndex]);
  FillPage(SSTab4, kSiteTab, {now.Box(), date.Box(), updates.Box(), site.Box()});

  // Colours page: schemes, swatches and the information card colour.
  ControlGroup schemes(QStringLiteral("Colour scheme"));
  schemes.Grid(Present(Cols), 3);
  ControlGroup swatches(QStringLiteral("Colours"));
  std::vector<QWidget*> cells;
  for (int i = 0; i < core::kSwatchCount; ++i) {
    cells.push_back(Label3[i]);
    cells.push_back(i < static_cast<int>(Command3.size()) ? static_cast<QWidget*>(Command3[i]) : new QWidget);
  }
  swatches.Grid(cells, 2);
  swatches.Wide(Label4);
  ControlGroup zooms(QStringLiteral("Zoom limits"));
  zooms.Field(QStringLiteral("Milky Way isolines will be shown at zooms >"), Text14[0]);
  zooms.Field(QStringLiteral("Constellation boundaries shown at zooms <"), Text14[1]);
  FillPage(SSTab4, 2, {schemes.Box(), swatches.Box(), zooms.Box()});

  // Instrument page.
  ControlGroup telescope(QStringLiteral("Instrument"));
  telescope.Grid(Present(Option3), 2);
  telescope.Field(Label5[1], Text1[1]);
  telescope.Field(Label5[2], Text1[2]);
  telescope.Field(QStringLiteral("Limiting magnitude"), Text1[4], QStringLiteral("Naked-eye limiting magnitude"));
  ControlGroup accessories(QStringLiteral("Accessories"));
  accessories.Fields(QStringLiteral("Eyepiece (mm)"), Text1[11], QStringLiteral("Type"), Combo10);
  accessories.Field(QStringLiteral("Apparent field (\u00BA)"), Text1[8]);
  accessories.Row({}, Command13[0]);
  accessories.Field(QStringLiteral("Focal modifier (x)"), Text1[9]);
  accessories.Row({}, Command13[2]);
  accessories.Wide(List6);
  FitListToRows(List6, 3, 10);
  accessories.Row({Command13[1]}, Command13[3]);
  ControlGroup sketch(QStringLiteral("Double-star sketch"));
  sketch.Field(QStringLiteral("Magnification (DBLST)"), Text1[7], QStringLiteral("Magnification used for double stars"));
  sketch.Fields(QStringLiteral("Distance"), Text1[5], QStringLiteral("Screen"), Text1[6]);
  Text1[5]->setToolTip(QStringLiteral("Viewing distance from the screen, cm"));
  Text1[6]->setToolTip(QStringLiteral("Screen diagonal, inches"));
  FillPage(SSTab4, 3, {telescope.Box(), accessories.Box(), sketch.Box()});
}

// ---------------------------------------------------------------------------
// Instrument and site

void ObjInfo::SetInstrumentType(int type) {
  if (type < 0 || type > 3) return;
  const auto t = static_cast<int16_t>(type);
  core::CurrentChartState.InstrumentType = t;
  core::LastDrawnChartState.InstrumentType = t;
  core::SavedChartState.InstrumentType = t;
  const core::ChartState& state = core::CurrentChartState;
  const bool binos = type == 3;
  Label5[1]->setText(binos ? QStringLiteral("Specifications (Mag x Diam):")
                           : QStringLiteral("Telescope (mm):      Diameter"));
  Label5[2]->setText(binos ? QStringLiteral("True field º") : QStringLiteral("Focal length"));
  // The stored texts are shown without their padding blanks.
  Text1[1]->setText((binos ? state.BinocularSpecText : state.ApertureText).trimmed());
  Text1[2]->setText((binos ? state.BinocularFieldText : state.FocalLengthText).trimmed());
  Text1[1]->setToolTip(binos ? QStringLiteral("Magnification x diameter (mm)") : QStringLiteral("Aperture in mm"));
  Text1[2]->setToolTip(binos ? QStringLiteral("True field seen through the binos")
                             : QStringLiteral("Effective focal length in mm"));
  Label5[1]->setToolTip(Text1[1]->toolTip());
  Label5[2]->setToolTip(Text1[2]->toolTip());
}

void ObjInfo::StoreInstrumentText(int box) {
  core::ChartState& state = core::CurrentChartState;
  const bool binos = state.InstrumentType == 3;
  QString text = Text1[box]->text();
  const QString value = core::FixedText(core::StripBlanks(text), core::kInstrumentTextWidth);
  if (box == 1) {
    (binos ? state.BinocularSpecText : state.ApertureText) = value;
  } else {
    (binos ? state.BinocularFieldText : state.FocalLengthText) = value;
  }
}

void ObjInfo::RefreshSiteWidgets() {
  for (int i = 0; i < 6; ++i) {
    const QString& text = core::SiteBoxes.Text13[static_cast<std::size_t>(i)];
    if (Text13[i]->text() != text) Text13[i]->setText(text);
  }
}

void ObjInfo::ReadSiteBoxes() {
  if (readingSite_) return;
  readingSite_ = true;
  core::ReadObserverLocation();
  RefreshSiteWidgets();
  readingSite_ = false;
}

void ObjInfo::FocusSiteBox(int box) {
  if (box < 0 || box > core::kGmtOffsetSiteBox) return;
  show();
  update();
  SSTab1->setCurrentIndex(kSetupTab);
  SSTab4->setCurrentIndex(kSiteTab);
  (box == core::kGmtOffsetSiteBox ? Text1[kGmtOffsetBoxIndex] : Text13[box])->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Colours

int32_t ObjInfo::SwatchColour(int swatch) const {
  if (swatch < 0 || swatch >= core::kSwatchCount) return 0;
  return swatchColours_[static_cast<std::size_t>(swatch)];
}

void ObjInfo::SyncPaletteSwatch(int swatch, int toPalette) {
  const int entry = core::SwatchEntry(swatch);
  if (entry < 0) return;
  if (toPalette != 0) {
    core::ScreenColours[static_cast<std::size_t>(entry)] = swatchColours_[static_cast<std::size_t>(swatch)];
  } else {
    swatchColours_[static_cast<std::size_t>(swatch)] = ScreenEntry(entry);
    platform::SetBackColour(Label3[swatch], ScreenEntry(entry));
  }
}

void ObjInfo::upcolors() {
  // Every window, dialog, menu and tool tip takes the secondary windows'
  // colours unless it has colours of its own: open windows at once, windows
  // opened later when they are made. Red night colours ("Night", "All red",
  // a start on colours saved from them, custom pure reds), which keep the
  // eyes dark-adapted, are pure reds painted flat. The colours decide, not
  // the scheme buttons: no button is checked at start.
  const bool redNight = core::HasRedNightColours(core::ScreenColours);
  platform::SetApplicationColours(
      {ScreenEntry(8), ScreenEntry(10), ScreenEntry(7), ScreenEntry(6), ScreenEntry(9), redNight});
  // The window itself (as start-up colours it), the main and zoom tab strips,
  // like the pictures below, take the map background; so do the plots'
  // cursor lines the grid labels' colour.
  platform::SetWindowColour(this, ScreenEntry(15));
  for (const std::vector<QFrame*>* lines : {&Line1, &Line2, &Line3}) {
    for (QFrame* line : *lines) platform::SetWindowColour(line, ScreenEntry(25));
  }
  platform::SetBackColour(SSTab1, ScreenEntry(15));
  platform::SetBackColour(SSTab16, ScreenEntry(15));
  // Every control by its kind: the text boxes, the command buttons, and the
  // frames, labels and lists with the label text colour.
  // The typing field of an editable combo box is part of the combo box and
  // takes its colours below, whatever colours the combo box had before.
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    if (qobject_cast<QComboBox*>(box->parentWidget()) == nullptr) platform::SetColours(box, ScreenEntry(7), ScreenEntry(6));
  }
  // The command buttons' captions take the label text colour, so that they
  // read on the button colour of every scheme (the night schemes' buttons
  // are dark red).
  for (QPushButton* button : findChildren<QPushButton*>()) platform::SetColours(button, ScreenEntry(9), ScreenEntry(10));
  const auto frameColours = [](QWidget* w) { platform::SetColours(w, ScreenEntry(8), ScreenEntry(10)); };
  for (QRadioButton* w : findChildren<QRadioButton*>()) frameColours(w);
  for (QCheckBox* w : findChildren<QCheckBox*>()) frameColours(w);
  for (QLabel* w : findChildren<QLabel*>()) frameColours(w);
  for (QGroupBox* w : findChildren<QGroupBox*>()) frameColours(w);
  for (QComboBox* w : findChildren<QComboBox*>()) frameColours(w);
  for (QListWidget* w : findChildren<QListWidget*>()) frameColours(w);
  // The tab strips inside the pages (and the Quick Finder's) write their
  // captions in the label colour too, readable on their tabs.
  for (QTabWidget* tabs : findChildren<QTabWidget*>()) {
    if (tabs != SSTab1 && tabs != SSTab16) platform::SetForeColour(tabs, ScreenEntry(10));
  }
  frameColours(RTF2);
  frameColours(RTF1);
  {
    QPalette selection = RTF1->palette();
    selection.setColor(QPalette::Highlight, platform::WidgetColour(ScreenEntry(10)));
    RTF1->setPalette(selection);
  }
  // The progress label keeps white text whatever the scheme, on the black
  // of the progress strip beside it.
  platform::SetColours(Label29, core::kBlack, core::kWhite);
  for (QWidget* picture :
       {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Picture3), Picture4, static_cast<QWidget*>(Picture9)}) {
    platform::SetBackColour(picture, ScreenEntry(15));
  }
  // The help window takes its colours too.
  core::CallHook(core::Hooks().Help.ColourHelpWindow);
  // The other windows that colour their own lists and boxes: the map
  // window's lists and text boxes, the viewer's report list and the rest.
  platform::RepaintSchemeFollowers();
  // Fixed colours that no scheme changes: the Solar tab's status labels in
  // white (on black, as the progress label, so that they read on the light
  // frames of the standard scheme too; on the dark red frames of the red
  // schemes as they are), and the plots' read-outs on the map background in
  // green, then red, yellow and grey for the day plot's second to fourth.
  for (auto k = static_cast<std::size_t>(core::kSolarStatusLabel); k < core::kSolarStatusLabel + 2u && k < Label14.size(); ++k) {
    platform::SetColours(Label14[k], redNight ? ScreenEntry(8) : core::kBlack, core::kWhite);
  }
  for (std::size_t i = 0; i < Label8.size(); ++i) {
    const int32_t text = i < kReadoutColours.size() ? kReadoutColours[i] : kReadoutColours[0];
    platform::SetColours(Label8[i], ScreenEntry(15), text);
  }
  // The small sky view redraws in the new colours (not while starting up).
  if (core::StartingUp == 0) core::CallHook(core::Hooks().SkyView.DrawToolboxSkyView);
  // The swatches show the entries they edit, and the other colour pickers
  // their colours, not the scheme's button or frame colour given above.
  for (int i = 0; i < core::kSwatchCount; ++i) SyncPaletteSwatch(i, 0);
  ShowChartColourButtons();
  ShowCardColourSample();
  // The key to the chart symbols on the Main tab's "Key" page, in the new colours:
  // drawn now when the page shows, else when it shows next.
  symbolKeyDue_ = true;
  if (Image4->isVisible()) DrawSymbolKey();
}

void ObjInfo::DrawSymbolKey() {
  symbolKeyDue_ = false;
  platform::PainterSurface key(kLegendSize.width(), kLegendSize.height());
  chart::DrawSymbolLegend(key, core::ScreenColours);
  key.Refresh();
  Image4->setPixmap(QPixmap::fromImage(key.Image()));
}

QPixmap ObjInfo::SymbolKey() {
  if (symbolKeyDue_) DrawSymbolKey();
  return Image4->pixmap();
}

void ObjInfo::ChooseColourScheme(int scheme) {
  if (scheme < 0 || scheme >= core::kColourSchemeCount || choosingScheme_) return;
  choosingScheme_ = true;
  const auto chosen = static_cast<core::ColourScheme>(scheme);
  core::ScreenColours = core::SchemeColours(chosen, core::SchemeBaseColours, core::ScreenColours);
  for (int j = 0; j < core::kColourSchemeCount; ++j) {
    Cols[j]->setChecked(j == scheme);
  }
  const core::SchemeExtras extras = core::SchemeExtrasOf(chosen);
  if (extras.Changes) {
    // The map window's information card reads its back colour here.
    core::ToolboxControls().StoreValue(core::kCardColourLabel, extras.CardColour);
    Check1[kSpecBox]->setChecked(extras.SpectralColours);
  }
  upcolors();
  core::CallHook(core::Hooks().TimePlots.ShowHorizontalEphemeris, core::EphemerisMode::DayPlot);
  core::CallHook(core::Hooks().Viewer.HideViewer);
  core::CallHook(core::Hooks().Map.ApplyChartSettings);
  if (extras.Changes) cardColour_ = extras.CardColour;
  ShowCardColourSample();
  choosingScheme_ = false;
}

void ObjInfo::ShowChartColourButtons() {
  for (core::ToolboxCommandId command : kChartColourCommands) {
    platform::SetBackColour(CommandButton(command), ScreenEntry(ChartColourEntry(command)));
  }
}

void ObjInfo::ShowCardColourSample() {
  // "Infocards" shows the information card's colour with black text.
  if (cardColour_) platform::SetBackColour(Label4, *cardColour_);
  platform::SetForeColour(Label4, core::kBlack);
}

void ObjInfo::PickSwatchColour(int swatch) {
  if (swatch < 0 || swatch >= core::kSwatchCount) return;
  const bool wasCustom = Cols[3]->isChecked();
  for (int j = 0; j < core::kColourSchemeCount; ++j) Cols[j]->setChecked(j == 3);
  if (!wasCustom) ChooseColourScheme(3);
  const platform::Colour picked = platform::prompts().PickColour(swatchColours_[static_cast<std::size_t>(swatch)]);
  swatchColours_[static_cast<std::size_t>(swatch)] = picked;
  platform::SetBackColour(Label3[swatch], picked);
  SyncPaletteSwatch(swatch, 1);
  upcolors();
  core::CallHook(core::Hooks().Map.ApplyChartSettings);
}

void ObjInfo::PickCardColour() {
  const platform::Colour picked =
      platform::prompts().PickColour(core::ToolboxControls().Value(core::kCardColourLabel));
  core::ToolboxControls().StoreValue(core::kCardColourLabel, picked);
  cardColour_ = picked;
  platform::SetBackColour(Label4, picked);
  platform::SetForeColour(Label4, core::kBlack);
}

}  // namespace toolbox
