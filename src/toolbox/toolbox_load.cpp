// The toolbox window's load: the program-wide tables are read and every box
// is filled from the settings in force, one named step after another. The
// steps run in this order because later ones read what earlier ones set (the
// display boxes' handlers read the chart state, the installation check's
// result colours the centre box, the map window shows once the boxes hold
// their values).
#include "toolbox/obj_info.h"
#include "toolbox/quick_finder_lists.h"

#include "astro/planet_magnitudes.h"
#include "catalog/active_object.h"
#include "catalog/constellation_names.h"
#include "catalog/field_text.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/colour_tables.h"
#include "core/file_checks.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/program_pictures.h"
#include "core/settings_file.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/chart_centre.h"
#include "mapwin/map_menus.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/picture_box.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/eyepiece_panel.h"
#include "toolbox/map_fields.h"
#include "toolbox/toolbox_tables.h"
#include "toolbox/toolbox_widgets.h"
#include "toolbox/visibility_hooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace toolbox {

namespace {

const QString kHideTip = QStringLiteral(
    "Hide toolbox (also move the mouse to the top or right border); to show it again, bottom or left border, or "
    "press ESC");

// The number text the toolbox writes into its boxes.
QString NumberText(float value) { return core::GeneralNumberText(value); }

// The text of a record field without its padding: trailing blanks and zero
// characters removed.
QString FieldText(const QString& field) { return catalog::TrimFieldBlanks(catalog::ShownFieldText(field)); }

// The built-in accessories, replaced by the accessories file when it reads.
void LoadAccessoryList(ObjInfo& box, const QString& root) {
  Controls(box).List6->clear();
  Controls(box).List6->addItems(BuiltInAccessoryLines());
  const QString accessoriesPath = platform::ResolvePath(root, QString::fromLatin1(core::kAccessoriesFileName));
  if (const auto lines = core::ReadAccessoriesFile(accessoriesPath)) {
    Controls(box).List6->clear();
    Controls(box).List6->addItems(*lines);
  }
  // The list the user sees is now the one the exit writes, empty or not.
  core::AccessoryListFilled = true;
}

// The instrument type's option and the boxes it labels.
void ShowInstrument(ObjInfo& box, const core::ChartState& state) {
  const int type = std::clamp<int>(state.InstrumentType, 0, 3);
  Controls(box).Option3[type]->setChecked(true);
  box.SetInstrumentType(type);
}

// The zoom tabs' captions, each tab visited in turn; the strip ends on "10º".
void ShowZoomTabCaptions(ObjInfo& box) {
  const std::array<std::pair<int, const char*>, 5> zoomTabs = {
      {{4, "1"}, {3, "4"}, {1, "40"}, {0, "120"}, {2, "10"}}};
  for (const auto& [tab, field] : zoomTabs) {
    Controls(box).SSTab16->setCurrentIndex(tab);
    Controls(box).SSTab16->setTabText(tab, QString::fromLatin1(field) + QStringLiteral("º"));
  }
}

// The active object becomes the custom position "[Custom]", at its own place
// when its position texts were set, else at the chart centre, so that the
// stored centre stays; the centre moves there as every move of it does.
void MakeCustomPositionActive() {
  const catalog::ObjectRecord& object = catalog::ActiveObject;
  float ra = core::CurrentChartState.CentreRA;
  float dec = core::CurrentChartState.CentreDec;
  if (!FieldText(object.RaText).isEmpty() && !FieldText(object.DecText).isEmpty()) {
    catalog::ParseRecordRaDec(object, ra, dec);
  }
  mapwin::MoveChartCentre(ra, dec, mapwin::CentreObject::Custom);
}

// The site boxes from the stored latitude and longitude texts, unless they
// hold an apostrophe, in the form a reading of the boxes writes them.
void ShowSiteBoxes(ObjInfo& box, const core::ChartState& state) {
  if (state.LatitudeText.contains(QLatin1Char('\''))) return;
  core::ShowStoredSite(state);
  for (std::size_t i = 0; i < core::SiteBoxes.Text13.size(); ++i) {
    Controls(box).Text13[i]->setText(core::SiteBoxes.Text13[i]);
  }
}

// The map rotation and the camera frame's angle start at 0 (the settings
// keep neither), and the site's altitude at 225 m: the topocentric Moon
// reads it from here.
void ShowRotationAndAltitudeBoxes(ObjInfo& box) {
  Controls(box).Text2[kRotationBoxIndex]->setText(QStringLiteral("0"));
  Controls(box).Text2[kZenithAngleBoxIndex]->setText(QStringLiteral("0"));
  Controls(box).Text2[kSiteAltitudeBoxIndex]->setText(QStringLiteral("225"));
}

// The hide buttons' tool tips, the closed port's warning and the telescope
// target switched off.
void ShowClosedTelescopeLink(ObjInfo& box) {
  for (int i = 16; i <= 23; ++i) {
    Controls(box).Command5[i]->setToolTip(kHideTip);
  }
  Controls(box).Label9[2]->setText(QStringLiteral("Serial communication port closed\r\nBe careful when synchronising!"));
  core::CallHook(core::Hooks().Telescope.ResetTelescopeTarget);
}

// The map window, which holds the telescope target's mark, is made and shows
// from its creation on, without taking the focus: the boxes the load sets
// from here on run their handling as a user's change would, which they do
// only while the map shows.
void MakeAndShowMapWindow() { core::CallHook(core::Hooks().Program.ShowMapWindow, false); }

// The time zone, the two zoom swap fields, the date and time page's boxes,
// the field of view and the instrument's aperture and focal length.
void ShowTimeAndFieldBoxes(ObjInfo& box, const core::ChartState& state) {
  Controls(box).Text1[12]->setText(core::GmtOffsetText(core::TimeZoneOffset));
  Controls(box).Text2[12]->setText(QStringLiteral("30"));
  Controls(box).Text2[13]->setText(QStringLiteral("1.5"));
  Controls(box).Text3[0]->setText(core::FormatMapTime(platform::clock().Now()));
  Controls(box).Text3[1]->setText(QStringLiteral("60.0"));
  Controls(box).Text2[2]->setText(NumberText(state.FieldOfView));
  if (state.InstrumentType != 3) {
    Controls(box).Text1[1]->setText(state.ApertureText.trimmed());
    Controls(box).Text1[2]->setText(state.FocalLengthText.trimmed());
  }
}

// The eyepiece circles and the camera frame from the stored frame texts.
void ShowFieldFrames(ObjInfo& box, const core::ChartState& state) {
  const FieldFrameTexts frame = SplitFieldFrameSpec(state.FieldFrameSpec);
  Controls(box).Text2[3]->setText(frame.Circles);
  Controls(box).Text2[7]->setText(frame.Frame);
}

// The star size, star limit and contrast levels, with the viewer's field and
// magnification.
void ShowStarSettings(ObjInfo& box, const core::ChartState& state) {
  Controls(box).Text2[4]->setText(QStringLiteral("(Auto)"));
  Controls(box).Text2[5]->setText(NumberText(state.StarSizeOffset));
  Controls(box).Text2[15]->setText(NumberText(state.StarLimitOffset));
  Controls(box).Text2[6]->setText(NumberText(state.MagnitudeContrast));
  Controls(box).Text2[8]->setText(QStringLiteral("0.5"));
  Controls(box).Text2[9]->setText(QStringLiteral("100 %"));
  Controls(box).Text2[10]->setText(QStringLiteral("0 %"));
  Controls(box).Text2[11]->setText(QStringLiteral("0 %"));
}

// The centre boxes show the active object's position and "[CUSTOM]".
void ShowCentreBoxes(ObjInfo& box) {
  Controls(box).Text2[0]->setText(FieldText(catalog::ActiveObject.RaText));
  Controls(box).Text2[14]->setText(FieldText(catalog::ActiveObject.DecText));
  Controls(box).Text2[1]->setText(QStringLiteral("[CUSTOM]"));
}

// The display boxes from the chart state. A box that changes state runs its
// click handling, which flips its field; the three fields read from the
// settings file are put back afterwards, and the three switches of 1/0 follow
// their boxes.
void ShowDisplayBoxes(ObjInfo& box, core::ChartState& state) {
  const int16_t grid = state.EquatorialGrid;
  const int16_t magnitudes = state.ShowMagnitudes;
  const int16_t labels = state.ShowLabels;
  Controls(box).Check1[kEquatorialGridBox]->setChecked(state.EquatorialGrid == 1);
  Controls(box).Check1[kMagnitudesBox]->setChecked(state.ShowMagnitudes == 1);
  Controls(box).Check1[kLabelsBox]->setChecked(state.ShowLabels == 0);
  Controls(box).Check1[kVariableStarsBox]->setChecked(state.ShowVariableStars == 1);
  Controls(box).Check1[kDoubleStarsBox]->setChecked(state.ShowDoubleStars == 1);
  Controls(box).Check1[kConstellationLabelsBox]->setChecked(state.ShowConstellationLabels == 1);
  state.EquatorialGrid = grid;
  state.ShowMagnitudes = magnitudes;
  state.ShowLabels = labels;
  state.ShowVariableStars = Controls(box).Check1[kVariableStarsBox]->isChecked() ? 1 : 0;
  state.ShowDoubleStars = Controls(box).Check1[kDoubleStarsBox]->isChecked() ? 1 : 0;
  state.ShowConstellationLabels = Controls(box).Check1[kConstellationLabelsBox]->isChecked() ? 1 : 0;
}

// The map time from the clock; the chart state's saved and last-drawn copies
// start equal to it; the horizontal ephemeris follows.
void StartMapTime(ObjInfo& box, const core::ChartState& state) {
  Controls(box).Text1[10]->setText(core::FormatMapTime(platform::clock().Now()));
  core::SavedChartState = state;
  core::LastDrawnChartState = state;
  core::CallHook(core::Hooks().TimePlots.ShowHorizontalEphemeris, core::EphemerisMode::DayPlot);
}

// The installation check's result: a sound installation gives the centre box
// its normal text colour and offers the observation database when its help
// file is there; a problem is reported and the centre box turns red.
void ShowInstallationCheck(ObjInfo& box, const QString& root, const QString& problem) {
  if (problem.isEmpty()) {
    if (core::HasFile(root, QStringLiteral("KVL_DEEP.HLP"))) {
      Controls(box).Check1[kObsDbBox]->setEnabled(true);
    }
  } else {
    platform::prompts().Message(problem + QStringLiteral("\r\nCorrect the location and try it again"),
                                QStringLiteral("Error"), platform::Buttons::Ok);
  }
  SetCentreBoxAlert(box, !problem.isEmpty());
}

// Every frame visible, the tab strips on their first tab; the docked viewer in
// picture mode.
void ShowFramesAndViewer(ObjInfo& box) {
  for (QGroupBox* frame1 : Controls(box).Frame1) {
    if (frame1 != nullptr) frame1->setVisible(true);
  }
  for (QTabWidget* tabs : {Controls(box).SSTab1, Controls(box).SSTab2, Controls(box).SSTab3, Controls(box).SSTab4, Controls(box).SSTab5, Controls(box).SSTab6}) {
    tabs->setCurrentIndex(0);
  }
  Controls(box).Check1[kDockedBox]->setChecked(true);
  Controls(box).Option7[0]->setChecked(true);
  Controls(box).Combo2->setCurrentIndex(0);
}

// The serial ports: each selected in turn and given its default settings by
// the settings page (LoadPortSettings and ApplyPortSettings), enabled when
// its mapped device exists, never opened; then the active port chosen. The
// port monitor starts with "Echo" and "Send Ucase" ticked.
void ListSerialPorts(ObjInfo& box, const QString& root) {
  const SerialProbe probe = ProbeSerialPorts(MappedSerialPorts(root));
  for (int i = 1; i <= kSerialPortCount; ++i) {
    Controls(box).PuertoCom[i]->setChecked(true);
    if (core::Hooks().Telescope.LoadAndApplyPortSettings) {
      core::Hooks().Telescope.LoadAndApplyPortSettings();
    } else {
      core::PortSettings[0] = QStringLiteral("COM%1:9600,N,8,1,RS,CD,CS0,DS0").arg(i);
      core::PortSettings[static_cast<std::size_t>(i)] = core::PortSettings[0];
      Controls(box).Text6->setText(core::PortSettings[0]);
    }
    Controls(box).PuertoCom[i]->setEnabled(probe.Enabled[static_cast<std::size_t>(i - 1)]);
  }
  Controls(box).PuertoCom[probe.ActivePort]->setChecked(true);
  core::ActivePort = static_cast<int16_t>(probe.ActivePort);
  Controls(box).Check5[0]->setChecked(false);
  Controls(box).Check5[1]->setChecked(true);
  Controls(box).Check5[2]->setChecked(false);
  Controls(box).SendUcase->setChecked(true);
}

// The chart font as "name : size" with "b"/"n" for bold and "i" for italic.
void ShowChartFont(ObjInfo& box, const core::ChartState& state) {
  const QString size = core::ClassicNumberText(state.ChartFontSize);
  Controls(box).Label10[4]->setText(state.ChartFontName + QStringLiteral(" : ") + size +
                          (state.ChartFontBold == -1 ? QStringLiteral("b") : QStringLiteral("n")) +
                          (state.ChartFontItalic == -1 ? QStringLiteral("i") : QString()));
}

// The map goes to the custom position at its centre; the horizon views
// update on their timer when their box is ticked.
void GoToCustomPosition(ObjInfo& box) {
  QString target = QStringLiteral("[CUSTOM]");
  core::CallHook(core::Hooks().Map.GoToObject, target);
  if (Controls(box).Check1[kAutoupdateHorizonBox]->isChecked()) Controls(box).Timer4->start(); else Controls(box).Timer4->stop();
}

// The colour buttons show their palette entries; the level buttons' tool
// tips show the star limit, star size and contrast levels.
void ShowColourButtonsAndLevels(ObjInfo& box, const core::ChartState& state) {
  box.ShowChartColourButtons();
  // The same texts as the map's settings menus give them after a change.
  Controls(box).Command5[33]->setToolTip(mapwin::StarCountToolTip(state.StarLimitOffset));
  Controls(box).Command5[35]->setToolTip(mapwin::StarSizeToolTip(state.StarSizeOffset));
  Controls(box).Command5[36]->setToolTip(mapwin::ContrastToolTip(state.MagnitudeContrast));
}

// The print lists on their defaults; of the target lists only the first and
// the last show.
void ShowPrintAndTargetLists(ObjInfo& box) {
  Controls(box).Combo3->setCurrentIndex(2);
  Controls(box).Combo4->setCurrentIndex(0);
  QCoreApplication::processEvents();
  LoadTargetLists(core::CurrentChartState.RootFolder);
  for (int i = 1; i <= 7; ++i) Controls(box).List5[i]->hide();
  Controls(box).List5[0]->show();
  Controls(box).List5[8]->show();
  Controls(box).Combo9->setCurrentIndex(0);
}

// Narrow screens blank the Quick Finder's column labels; the time window's
// caption.
void ShowQuickFinderLabels(ObjInfo& box) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr && screen->geometry().width() < 1024) {
    for (QLabel* label : Controls(box).Label20) label->setText(QStringLiteral(" "));
  }
  Controls(box).Label22[1]->setText(QStringLiteral("Location of the selected object in the QuickFinder"));
  Controls(box).Label22[2]->setText(QStringLiteral("Time window for the object in the QuickFinder"));
}

// The docked viewer's picture at start: the data root's sky picture, fitted
// to the box and cut to it. The box stays black without it; the viewer's
// first drawing, or a clearing, replaces it.
void ShowStartPicture(platform::PictureBox& box, const QString& root) {
  const QImage picture = core::LoadRootPicture(root, core::RootPicture::Presentacion);
  if (picture.isNull()) return;
  const QSize size = box.size();
  QImage fitted = picture;
  if (picture.size() != size) {
    fitted = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    fitted = fitted.copy((fitted.width() - size.width()) / 2, (fitted.height() - size.height()) / 2, size.width(),
                         size.height());
  }
  box.SetPicture(fitted.convertToFormat(QImage::Format_RGB32));
}

// The default observing list PROGRAM.OBS, when it reads, is added to the
// list (the short list Prog follows the list).
void LoadObservingList(const QString& root) {
  QStringList observing;
  if (catalog::ReadObservingListFile(platform::ResolvePath(root, QStringLiteral("program.obs")), observing)) {
    catalog::ObservingList().Append(observing);
  }
}

// Every strip on its first tab and every list on its first entry, the Quick
// Finder's field strip on 30 degrees, and the eyepiece type "[Custom]" with
// an empty box.
void ShowFirstTabs(ObjInfo& box) {
  Controls(box).SSTab1->setCurrentIndex(0);
  Controls(box).SSTab7->setCurrentIndex(0);
  Controls(box).Combo8->setCurrentIndex(0);
  Controls(box).Combo5->setCurrentIndex(0);
  Controls(box).Combo7->setCurrentIndex(0);
  for (QTabWidget* tabs : {Controls(box).SSTab1, Controls(box).SSTab2, Controls(box).SSTab3, Controls(box).SSTab4, Controls(box).SSTab5, Controls(box).SSTab6, Controls(box).SSTab7,
                           Controls(box).SSTab9, Controls(box).SSTab10, Controls(box).SSTab12, Controls(box).SSTab15}) {
    tabs->setCurrentIndex(0);
  }
  Controls(box).SSTab11->setCurrentIndex(1);
  Controls(box).Combo10->setCurrentIndex(0);
  ChooseEyepieceType(box, 0);
}

}  // namespace

void ObjInfo::RunLoad() {
  core::ChartState& state = core::CurrentChartState;
  const QString root = state.RootFolder;

  // The tables and lists read from the data folder, the window's width, and
  // the controls that show the settings.
  LoadConstelTables(state.ConstelFolder);
  resize(static_cast<int>(platform::TwipsToPixels(kToolboxWidthTwips)), height());
  List3[0]->setCurrentRow(0);
  List3[1]->setCurrentRow(0);
  LoadAccessoryList(*this, root);
  catalog::LoadConstellationNames(root);
  // The solar system updates every "2 minutes".
  Combo11->setCurrentIndex(2);
  ShowInstrument(*this, state);
  ShowZoomTabCaptions(*this);
  QCoreApplication::processEvents();
  astro::LoadMeanElementTable(root);
  // The program's title in the title strip.
  Label11[0]->setText(ProgramTitle);
  ShowStartPicture(*Picture3, root);
  MakeCustomPositionActive();
  ShowSiteBoxes(*this, state);
  ShowRotationAndAltitudeBoxes(*this);
  ShowClosedTelescopeLink(*this);
  MakeAndShowMapWindow();
  ShowTimeAndFieldBoxes(*this, state);
  // The magnification list from the accessories and the focal length.
  core::CallHook(core::Hooks().ToolboxPanels.BuildMagnificationTable);
  Image3[0]->setPixmap(QPixmap::fromImage(core::LoadProgramPicture(core::ProgramPicture::Meade)));
  ShowFieldFrames(*this, state);
  ShowStarSettings(*this, state);
  upcolors();
  ShowCentreBoxes(*this);
  ShowDisplayBoxes(*this, state);
  // The title strip shows the program's title after the load: a display box
  // whose handling ran above applied the fields, which named the custom
  // position there.
  core::ToolboxControls().SetText(core::kCardCaptionLabel, ProgramTitle);

  // The installation check, reported once the map time runs; the map window
  // shows, and takes the focus when the installation is sound.
  const QString problem = InstallationCheckMessage(root, state.ConstelFolder);
  StartMapTime(*this, state);
  ShowInstallationCheck(*this, root, problem);
  core::CallHook(core::Hooks().Program.ShowMapWindow, problem.isEmpty());
  // "Infocards" keeps black text on the information card's colour.
  platform::SetForeColour(Label4, core::kBlack);

  // The initial states of the frames, the viewer, the telescope link, the
  // print settings and the map's centre.
  ShowFramesAndViewer(*this);
  ListSerialPorts(*this, root);
  ShowChartFont(*this, state);
  // The serial reply delay, 0.1 s, on the collector and the delay box.
  core::CallHook(core::Hooks().Telescope.ResetReplyDelay);
  // The export size "Screen", with its font and slider settings.
  Option9[7]->setChecked(true);
  core::CallHook(core::Hooks().Printing.ApplyExportSizePreset, 7);
  GoToCustomPosition(*this);
  ShowColourButtonsAndLevels(*this, state);
  ShowPrintAndTargetLists(*this);
  ShowQuickFinderLabels(*this);
  show();

  // The batch configuration, the default horizon and the default observing
  // list, then every strip and list on its first entry.
  core::CallHook(core::Hooks().Planner.LoadBatchConfig);
  core::CallHook(core::Hooks().SkyView.LoadDefaultHorizon);
  LoadObservingList(root);
  ShowFirstTabs(*this);
  // The Solar tab: the planet theory, no trail, the first planet and its
  // monitor.
  core::CallHook(core::Hooks().SolarSystem.LoadSolarTab);
}

}  // namespace toolbox
