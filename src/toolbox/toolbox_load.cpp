// The toolbox window's load.
#include "toolbox/obj_info.h"

#include "astro/planet_magnitudes.h"
#include "catalog/active_object.h"
#include "catalog/constellation_names.h"
#include "catalog/field_text.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/file_checks.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/settings_file.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/toolbox_tables.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <array>

namespace toolbox {

namespace {

const QString kHideTip = QStringLiteral(
    "Hide toolbox (also move the mouse to the top or right border); to show it again, bottom or left border, or "
    "press ESC");

const QStringList kBuiltInAccessories = {
    QStringLiteral("35 mm Plossl (55º)"),   QStringLiteral("22 mm Panoptic (68º)"),
    QStringLiteral("13 mm Nagler (82º)"),   QStringLiteral("9 mm Nagler (82º)"),
    QStringLiteral("7 mm Nagler (82º)"),    QStringLiteral("Focal modifier x0.63"),
    QStringLiteral("Focal modifier x2.75")};

// The number text the toolbox writes into its boxes.
QString NumberText(float value) { return core::GeneralNumberText(value); }

// An active object whose position texts were never set takes the chart
// centre, so that making it a custom position keeps the stored centre.
void KeepCentreInActiveObject() {
  catalog::ObjectRecord& object = catalog::ActiveObject;
  const auto empty = [](const QString& text) {
    for (QChar c : text) {
      if (c != QLatin1Char(' ') && c != QChar(0)) return false;
    }
    return true;
  };
  if (empty(object.RaText) || empty(object.DecText)) {
    object.RaText = core::FormatFixedWidth(core::CurrentChartState.CentreRA, 7, core::kAlignLeft);
    object.DecText = core::FormatFixedWidth(core::CurrentChartState.CentreDec, 6, core::kAlignLeft);
  }
}

// The text of a record field without its padding: trailing blanks and zero
// characters removed.
QString FieldText(const QString& field) {
  QString text = field;
  text.replace(QChar(0), QLatin1Char(' '));
  return catalog::TrimFieldBlanks(text);
}

}  // namespace

void ObjInfo::RunLoad() {
  core::ChartState& state = core::CurrentChartState;
  const QString root = state.RootFolder;

  // 1. The constellation figures and bright stars.
  LoadConstelTables(state.ConstelFolder);

  // 2. Width and the Quick Finder's lists.
  resize(static_cast<int>(platform::TwipsToPixels(kToolboxWidthTwips)), height());
  List3[0]->setCurrentRow(0);
  List3[1]->setCurrentRow(0);

  // 3, 4. The accessory list: built in, replaced by the accessories file.
  List6->clear();
  List6->addItems(kBuiltInAccessories);
  const QString accessoriesPath = platform::ResolvePath(root, QString::fromLatin1(core::kAccessoriesFileName));
  if (const auto lines = core::ReadAccessoriesFile(accessoriesPath)) {
    List6->clear();
    List6->addItems(*lines);
  }

  // 5. Constellation names.
  catalog::LoadConstellationNames(root);

  // 6. Update rate "2 minutes".
  Combo11->setCurrentIndex(2);

  // 7. The instrument.
  const int type = std::clamp<int>(state.InstrumentType, 0, 3);
  Option3[type]->setChecked(true);
  SetInstrumentType(type);

  // 8. Zoom tab captions; the strip ends on "10º".
  const std::array<std::pair<int, const char*>, 5> zoomTabs = {
      {{4, "1"}, {3, "4"}, {1, "40"}, {0, "120"}, {2, "10"}}};
  for (const auto& [tab, field] : zoomTabs) {
    SSTab16->setCurrentIndex(tab);
    SSTab16->setTabText(tab, QString::fromLatin1(field) + QStringLiteral("º"));
  }

  // 9. The planets' mean elements.
  QCoreApplication::processEvents();
  astro::LoadMeanElementTable(root);

  // 10, 11. Title; the active object becomes a custom position.
  Label11[0]->setText(ProgramTitle);
  catalog::ActiveObject.Name1 = catalog::PaddedText(QStringLiteral("[Custom]"), 16);
  catalog::ActiveObject.Name2 = catalog::PaddedText(QString(), 17);
  KeepCentreInActiveObject();
  catalog::ParseRecordRaDec(catalog::ActiveObject, state.CentreRA, state.CentreDec);

  // 12. Site boxes from the stored texts, unless they hold an apostrophe.
  // The latitude degrees keep their sign as text, so "-00" stays south.
  if (!state.LatitudeText.contains(QLatin1Char('\''))) {
    const QString lat = state.LatitudeText;
    const QString lon = state.LongitudeText;
    Text13[0]->setText(lat.mid(0, 3).trimmed());
    Text13[1]->setText(NumberText(core::ParseNumber(lat.mid(3, 3))));
    Text13[2]->setText(NumberText(core::ParseNumber(lat.mid(6, 4))));
    Text13[3]->setText(NumberText(core::ParseNumber(lon.mid(0, 3))));
    Text13[4]->setText(NumberText(core::ParseNumber(lon.mid(3, 3))));
    Text13[5]->setText(NumberText(core::ParseNumber(lon.mid(6, 4))));
  }

  // 13, 14. Tool tips and the port label.
  for (int i = 16; i <= 23; ++i) {
    Command5[i]->setToolTip(kHideTip);
  }
  Label9[2]->setText(QStringLiteral("Serial communication port closed\r\nBe careful when syncronising!"));

  // 15. Telescope target off.
  Check6->setChecked(false);

  // 16. Boxes.
  Text1[12]->setText(core::Format(core::TimeZoneOffset, u"+#0;-#0"));
  Text2[12]->setText(QStringLiteral("30"));
  Text2[13]->setText(QStringLiteral("1.5"));
  Text3[0]->setText(core::FormatMapTime(platform::clock().Now()));
  Text3[1]->setText(QStringLiteral("60.0"));
  Text2[2]->setText(NumberText(state.FieldOfView));
  if (state.InstrumentType != 3) {
    Text1[1]->setText(state.ApertureText.trimmed());
    Text1[2]->setText(state.FocalLengthText.trimmed());
  }

  // 17. The magnification list.
  if (core::Hooks().BuildMagnificationTable) core::Hooks().BuildMagnificationTable();

  // 18. Eyepiece circles and camera frame.
  const FieldFrameTexts frame = SplitFieldFrameSpec(state.FieldFrameSpec);
  Text2[3]->setText(frame.Circles);
  Text2[7]->setText(frame.Frame);

  // 19. Star settings, then the colours.
  Text2[4]->setText(QStringLiteral("(Auto)"));
  Text2[5]->setText(NumberText(state.StarSizeOffset));
  Text2[15]->setText(NumberText(state.StarLimitOffset));
  Text2[6]->setText(NumberText(state.MagnitudeContrast));
  Text2[8]->setText(QStringLiteral("0.5"));
  Text2[9]->setText(QStringLiteral("100 %"));
  upcolors();

  // 20. The centre boxes.
  Text2[0]->setText(FieldText(catalog::ActiveObject.RaText));
  Text2[14]->setText(FieldText(catalog::ActiveObject.DecText));
  Text2[1]->setText(QStringLiteral("[CUSTOM]"));

  // 21. Display boxes from the chart state. A box that changes state runs
  // its click handling, which flips its field; the three fields read from
  // the settings file are put back afterwards, and the three switches of
  // 1/0 follow their boxes.
  {
    const int16_t grid = state.EquatorialGrid;
    const int16_t magnitudes = state.ShowMagnitudes;
    const int16_t labels = state.ShowLabels;
    Check1[kEquatorialGridBox]->setChecked(state.EquatorialGrid == 1);
    Check1[kMagnitudesBox]->setChecked(state.ShowMagnitudes == 1);
    Check1[kLabelsBox]->setChecked(state.ShowLabels == 0);
    Check1[kVariableStarsBox]->setChecked(state.ShowVariableStars == 1);
    Check1[kDoubleStarsBox]->setChecked(state.ShowDoubleStars == 1);
    Check1[kConstellationLabelsBox]->setChecked(state.ShowConstellationLabels == 1);
    state.EquatorialGrid = grid;
    state.ShowMagnitudes = magnitudes;
    state.ShowLabels = labels;
    state.ShowVariableStars = Check1[kVariableStarsBox]->isChecked() ? 1 : 0;
    state.ShowDoubleStars = Check1[kDoubleStarsBox]->isChecked() ? 1 : 0;
    state.ShowConstellationLabels = Check1[kConstellationLabelsBox]->isChecked() ? 1 : 0;
  }

  // 22. Installation check.
  const QString problem = InstallationCheckMessage(root, state.ConstelFolder);

  // 23. The map time; the chart state's copies.
  Text1[10]->setText(core::FormatMapTime(platform::clock().Now()));
  core::SavedChartState = state;
  core::LastDrawnChartState = state;
  if (core::Hooks().ShowHorizontalEphemeris) core::Hooks().ShowHorizontalEphemeris(2);

  // 24. The check's result.
  if (problem.isEmpty()) {
    QPalette palette = Text2[0]->palette();
    palette.setColor(QPalette::Text, Text2[1]->palette().color(QPalette::Text));
    Text2[0]->setPalette(palette);
    if (core::HasFile(root, QStringLiteral("KVL_DEEP.HLP"))) {
      Check1[kObsDbBox]->setEnabled(true);
    }
  } else {
    platform::prompts().Message(problem + QStringLiteral("\r\nCorrect the location and try it again"),
                                QStringLiteral("Error"), platform::Buttons::Ok);
    platform::SetForeColour(Text2[0], core::RgbColour(255, 0, 0));
  }

  // 25. The map window; the information card's colour on "Infocards".
  if (core::Hooks().ShowMapWindow) core::Hooks().ShowMapWindow(problem.isEmpty());
  platform::SetForeColour(Label4, core::kBlack);

  // 26. Frames visible; tab strips on their first tab.
  for (QGroupBox* frame1 : Frame1) frame1->setVisible(true);
  for (QTabWidget* tabs : {SSTab1, SSTab2, SSTab3, SSTab4, SSTab5, SSTab6}) tabs->setCurrentIndex(0);

  // 28. Docked viewer and picture mode are the initial states; viewer mode list.
  Check1[kDockedBox]->setChecked(true);
  Option7[0]->setChecked(true);
  Combo2->setCurrentIndex(0);

  // 29. Serial ports: listed, never opened.
  const SerialProbe probe = ProbeSerialPorts(AvailableSerialPorts());
  for (int i = 1; i <= kSerialPortCount; ++i) {
    core::PortSettings[static_cast<std::size_t>(i)] =
        QStringLiteral("COM%1:9600,N,8,1,RS,CD,CS0,DS0").arg(i);
    PuertoCom[i]->setEnabled(probe.Enabled[static_cast<std::size_t>(i - 1)]);
  }
  PuertoCom[probe.ActivePort]->setChecked(true);
  core::ToolboxControls().StoreValue(QStringLiteral("ActivePort"), probe.ActivePort);
  Text6->setText(core::PortSettings[static_cast<std::size_t>(probe.ActivePort)]);

  // 30. The chart font.
  {
    QString size = core::ClassicNumberText(state.ChartFontSize);
    if (size.startsWith(QLatin1Char(' '))) size.remove(0, 1);
    Label10[4]->setText(state.ChartFontName + QStringLiteral(" : ") + size +
                        (state.ChartFontBold == -1 ? QStringLiteral("b") : QStringLiteral("n")) +
                        (state.ChartFontItalic == -1 ? QStringLiteral("i") : QString()));
  }

  // 31. The serial reply delay.
  ReplyDelay = 0.1f;
  Timer1->stop();
  Timer1->setInterval(static_cast<int>(ReplyDelay * 1000));
  Text7[2]->setText(core::Format(ReplyDelay, u"#####0"));

  // 32. Export size "Screen".
  Option9[7]->setChecked(true);

  // 33. The custom position as the centre; the all-sky clock.
  if (core::Hooks().GoToObject) {
    QString target = QStringLiteral("[CUSTOM]");
    core::Hooks().GoToObject(target);
  }
  if (Check1[kAutoupdateHorizonBox]->isChecked()) Timer4->start(); else Timer4->stop();

  // 34, 35. Colour buttons and level tool tips.
  platform::SetBackColour(Command2[30], ScreenEntry(3));
  platform::SetBackColour(Command2[39], ScreenEntry(43));
  platform::SetBackColour(Command2[40], ScreenEntry(42));
  Command5[33]->setToolTip(QStringLiteral("Plot more/less stars (level:") + core::Format(state.StarLimitOffset, u"0.0") +
                           QStringLiteral(")"));
  Command5[35]->setToolTip(QStringLiteral("Increase/decrease star size (level:") +
                           core::Format(state.StarSizeOffset, u"0.0") + QStringLiteral(")"));
  Command5[36]->setToolTip(QStringLiteral("Increase/decrease brightness contrast (level:") +
                           core::PlainNumberText(state.MagnitudeContrast) + QStringLiteral(")"));

  // 36, 37. Print lists; target lists.
  Combo3->setCurrentIndex(2);
  Combo4->setCurrentIndex(0);
  QCoreApplication::processEvents();
  for (int i = 1; i <= 7; ++i) List5[i]->hide();
  List5[0]->show();
  List5[8]->show();
  Combo9->setCurrentIndex(0);

  // 38, 39. Narrow screens blank the Quick Finder labels.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr && screen->geometry().width() < 1024) {
    for (QLabel* label : Label20) label->setText(QStringLiteral(" "));
  }
  Label22[2]->setText(QStringLiteral("Time window for the object in the QuickFinder"));
  show();

  // 40, 41. Batch configuration and the default horizon.
  if (core::Hooks().LoadBatchConfig) core::Hooks().LoadBatchConfig();
  if (core::Hooks().LoadDefaultHorizon) core::Hooks().LoadDefaultHorizon();

  // 42. The default observing list.
  QStringList observing;
  if (ReadObservingListFile(platform::ResolvePath(root, QStringLiteral("program.obs")), observing)) {
    ObservingListLines = observing;
    for (const QString& line : observing) Prog->addItem(ObservingListHead(line));
  }

  // 43. First tabs and list entries.
  SSTab1->setCurrentIndex(0);
  SSTab7->setCurrentIndex(0);
  Combo8->setCurrentIndex(0);
  Combo5->setCurrentIndex(0);
  Combo7->setCurrentIndex(0);

  // Creation: every strip on its first tab, the Quick Finder's field strip
  // on 30 degrees, and the eyepiece type "[Custom]".
  for (QTabWidget* tabs : {SSTab1, SSTab2, SSTab3, SSTab4, SSTab5, SSTab6, SSTab7, SSTab9, SSTab10, SSTab12, SSTab15}) {
    tabs->setCurrentIndex(0);
  }
  SSTab11->setCurrentIndex(1);
  Combo10->setCurrentIndex(0);
  Text1[8]->clear();
  Text1[8]->setEnabled(true);
}

}  // namespace toolbox
