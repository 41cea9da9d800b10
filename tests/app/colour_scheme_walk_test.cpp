// The colour schemes reach every window: after each scheme a walk over every
// top-level window of the program (the map, the toolbox, the viewer, the
// help and text windows, the list and report windows, menus) samples the
// palette of every control and finds no colour outside the scheme: the
// windows' entries of the screen colours, black, and the few fixed colours
// that some controls carry whatever the scheme. A window opened after the
// scheme was chosen takes it too.
#include "program_fixture.h"

#include "core/colour_schemes.h"
#include "planner/prog_obs.h"
#include "platform/widget_colours.h"
#include "solarsys/vis_bin.h"
#include "support/text_contrast.h"
#include "timeplots/efemlist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <iostream>

namespace apptest {
namespace {

using core::RgbColour;

const QList<QPalette::ColorRole> kSampledRoles = {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                                   QPalette::Text,   QPalette::Button,     QPalette::ButtonText};

QSet<QRgb> Colours(std::initializer_list<int32_t> colours) {
  QSet<QRgb> set;
  for (int32_t c : colours) set.insert(platform::WidgetColour(c).rgb());
  return set;
}

QSet<QRgb> Entries(std::initializer_list<int> entries) {
  QSet<QRgb> set;
  for (int e : entries) set.insert(platform::WidgetColour(core::ScreenColours[static_cast<std::size_t>(e)]).rgb());
  return set;
}

// The fixed colours a control may carry besides its window's entries, by
// the control's name (a name ending in "(" stands for every index).
struct FixedColours {
  const char* Window;  // the top-level window's object name, or "" for any
  const char* Control;
  std::initializer_list<int32_t> Colours;
};

const int32_t kGreen = RgbColour(0, 255, 0);
const int32_t kRed = RgbColour(255, 0, 0);
const int32_t kYellow = RgbColour(255, 255, 0);
const int32_t kGrey = RgbColour(125, 125, 125);

const FixedColours kFixed[] = {
    // The plots' read-outs and the Solar tab's status labels.
    {"ObjInfo", "Label8(", {kGreen, kRed, kYellow, kGrey}},
    {"ObjInfo", "Label14(2)", {core::kWhite}},
    {"ObjInfo", "Label14(3)", {core::kWhite}},
    {"ObjInfo", "Label29", {core::kWhite}},
    // The information card sample takes the card's colour.
    {"ObjInfo", "Label4", {RgbColour(200, 0, 0), RgbColour(180, 180, 180)}},
    // The viewer's "< Image not available >" is red on black.
    {"Photo", "Label1", {kRed}},
    // The map's altitude read-out over the chart is green.
    {"MapWindow", "Label9", {kGreen}},
};

bool Matches(const char* pattern, const QString& name) {
  const QString p = QString::fromLatin1(pattern);
  return p.endsWith(QLatin1Char('(')) ? name.startsWith(p) : name == p;
}

// The colours a control of a window may paint in under the present screen
// colours.
QSet<QRgb> Allowed(const QWidget* window, const QWidget* control) {
  // Black gives no light under any scheme: picture backgrounds are black.
  QSet<QRgb> allowed = Entries({6, 7, 8, 9, 10, 15}) | Colours({core::kBlack});
  const QString windowName = window->objectName();
  const QString name = control->objectName();
  // The splash is a picture of the night sky with its texts on it.
  if (windowName == QLatin1String("Presentacion")) allowed |= {QColor(4, 8, 40).rgb(), QColor(230, 230, 255).rgb()};
  // The help window's own entries.
  if (windowName == QLatin1String("Help")) allowed |= Entries({0, 1, 4, 5});
  if (windowName == QLatin1String("ObjInfo")) {
    // The swatches show the entries they edit, the colour buttons theirs.
    if (name.startsWith(QLatin1String("Label3("))) {
      for (int e = 0; e < core::kColourCount; ++e) allowed |= Entries({e});
    }
    // The plots' cursor lines take the grid labels' colour.
    for (const char* line : {"Line1(", "Line2(", "Line3("}) {
      if (name.startsWith(QLatin1String(line))) allowed |= Entries({25});
    }
    if (name == QLatin1String("Command2(30)")) allowed |= Entries({3});
    if (name == QLatin1String("Command2(39)")) allowed |= Entries({43});
    if (name == QLatin1String("Command2(40)")) allowed |= Entries({42});
  }
  for (const FixedColours& fixed : kFixed) {
    const bool window_ok = *fixed.Window == '\0' || windowName == QLatin1String(fixed.Window);
    if (window_ok && Matches(fixed.Control, name)) allowed |= Colours(fixed.Colours);
  }
  return allowed;
}

// Hidden controls that the program colours each time it shows them: the
// magnitude list (coloured by each opening) and the map's information card
// (styled by each showing). Earlier tests may leave them hidden in old colours.
bool ColouredWhenShown(const QWidget* window, const QWidget* control) {
  if (control->isVisible()) return false;
  return window->objectName() == QLatin1String("mcomast") ||
         (window->objectName() == QLatin1String("MapWindow") && control->objectName() == QLatin1String("Label2"));
}

// A text colour may be one of the allowed colours, or of the application's
// text colours, made readable on what it is painted on
// (platform::ReadableInPalette) in the control or in a window or tab strip
// it takes the colour from.
bool ReadableFromAllowed(const QWidget* control, QPalette::ColorRole role, const QSet<QRgb>& allowed,
                         const QColor& colour) {
  if (role != QPalette::WindowText && role != QPalette::Text && role != QPalette::ButtonText) return false;
  QSet<QRgb> wanted = allowed;
  for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    wanted.insert(QApplication::palette().color(QPalette::Active, text).rgb());
  }
  for (const QWidget* w = control; w != nullptr; w = w->parentWidget()) {
    for (bool tabs : {false, true}) {
      for (QRgb a : wanted) {
        if (platform::ReadableInPalette(QColor::fromRgb(a), role, w->palette(), tabs) == colour) return true;
      }
    }
  }
  return false;
}

// Every colour outside the scheme, one line per control and role.
QStringList ColoursOutsideScheme() {
  QStringList found;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    for (QWidget* control : controls) {
      if (ColouredWhenShown(window, control)) continue;
      control->ensurePolished();
      const QSet<QRgb> allowed = Allowed(window, control);
      for (QPalette::ColorRole role : kSampledRoles) {
        const QColor colour = control->palette().color(QPalette::Active, role);
        if (allowed.contains(colour.rgb()) || ReadableFromAllowed(control, role, allowed, colour)) continue;
        found << QStringLiteral("%1/%2 (%3) role %4: %5")
                     .arg(window->objectName(), control->objectName(),
                          QString::fromLatin1(control->metaObject()->className()))
                     .arg(static_cast<int>(role))
                     .arg(colour.name());
      }
    }
  }
  return found;
}

// The five schemes in the order the walks choose them (the standard scheme
// last, after custom colours).
const struct {
  core::ColourScheme Scheme;
  const char* Name;
  bool RedNight;  // a red scheme that keeps the eyes dark-adapted
} kSchemes[] = {{core::ColourScheme::Night, "Night", true},
                {core::ColourScheme::AllRed, "All red", true},
                {core::ColourScheme::Chart, "Chart", false},
                {core::ColourScheme::Custom, "Custom", false},
                {core::ColourScheme::Standard, "Standard", false}};

// The contrast of the labels on their frames (entry 10 on entry 8): under the
// red schemes the least any text has, as the scheme designs it.
double LabelContrast() {
  return platform::ContrastRatio(platform::WidgetColour(core::ScreenColours[10]),
                                 platform::WidgetColour(core::ScreenColours[8]));
}

// What may paint some green or blue under the red schemes: the pictures
// (the chart, the plots and sky views, the splash), which are no controls,
// and the colours the toolbox's repaint gives that are not its red entries.
struct NotRed {
  const char* Window;
  const char* Control;  // a name ending in "(" stands for every index, in "*" for every name it starts
};

const NotRed kNotRed[] = {
    // Pictures.
    {"Presentacion", "*"},
    {"MapWindow", "MapWindow"},
    {"ObjInfo", "Picture*"},
    {"ObjInfo", "Image*"},
    // The plots' read-outs in green, red, yellow and grey, and the status
    // labels' white text.
    {"ObjInfo", "Label8("},
    {"ObjInfo", "Label14(2)"},
    {"ObjInfo", "Label14(3)"},
    {"ObjInfo", "Label29"},
    // The swatches and the colour buttons show the entries they edit (the
    // deep-sky and comet colours keep their defaults); the information card
    // sample shows the card's colour (180,180,180 under "All red").
    {"ObjInfo", "Label3("},
    {"ObjInfo", "Command2(30)"},
    {"ObjInfo", "Command2(39)"},
    {"ObjInfo", "Command2(40)"},
    {"ObjInfo", "Label4"},
    // The help window and its "Search:" label take entry 0, the desktop's
    // button face, under every scheme.
    {"Help", "Help"},
    {"Help", "Label1"},
};

bool NotRedByDesign(const QWidget* window, const QWidget* control) {
  for (const NotRed& n : kNotRed) {
    if (window->objectName() != QLatin1String(n.Window)) continue;
    const QString pattern = QString::fromLatin1(n.Control);
    if (pattern.endsWith(QLatin1Char('*')) ? control->objectName().startsWith(pattern.chopped(1))
                                           : Matches(n.Control, control->objectName())) {
      return true;
    }
  }
  return false;
}

class ColourSchemeWalk : public ProgramTest {
 protected:
  void TearDown() override {
    delete planner::ProgObs::Existing();
    delete solarsys::VisBIN::Existing();
    if (timeplots::efemlist* report = timeplots::efemlist::Existing()) report->hide();
    // The next tests start from the standard look.
    core::ScreenColours = core::SchemeBaseColours;
    platform::SetApplicationColours({core::ScreenColours[8], core::ScreenColours[10], core::ScreenColours[7],
                                     core::ScreenColours[6], core::ScreenColours[9]});
    ProgramTest::TearDown();
  }

  // Every text of every window reads: by at least platform::kLeastTextContrast,
  // under red night colours by as much as their labels on their frames. The
  // least contrast, and where, is printed under `name`.
  static void ExpectEveryTextReads(const char* name, bool redNight,
                                   const QList<QWidget*>& windows = QApplication::topLevelWidgets()) {
    const QList<testsupport::TextContrast> measured = testsupport::MeasureTextContrast(windows);
    const testsupport::TextContrast* least = testsupport::LeastContrast(measured);
    ASSERT_NE(least, nullptr);
    const double floor = redNight ? LabelContrast() : platform::kLeastTextContrast;
    std::cout << "[ contrast ] " << name << ": " << measured.size() << " texts, least "
              << QString::number(least->Ratio, 'f', 2).toStdString() << ":1 (" << least->Text.name().toStdString()
              << " on " << least->Back.name().toStdString() << ") at " << least->Where.toStdString();
    if (redNight) std::cout << "; labels on frames " << QString::number(LabelContrast(), 'f', 2).toStdString() << ":1";
    std::cout << std::endl;
    QStringList faint;
    for (const testsupport::TextContrast& text : measured) {
      if (text.Ratio < floor) {
        faint << QStringLiteral("%1 %2 on %3 %4")
                     .arg(text.Ratio, 0, 'f', 2)
                     .arg(text.Text.name(), text.Back.name(), text.Where);
      }
    }
    EXPECT_TRUE(faint.isEmpty()) << faint.mid(0, 60).join(QLatin1Char('\n')).toStdString() << "\n(" << faint.size()
                                 << " in all)";
  }

  // Every control of every window paints pure red, but for the colours that
  // are red by no design (kNotRed), also with the toolbox greyed out; a
  // command button, a combo box and the main tab strip are flat in their
  // entries. The largest green or blue is printed under `name`.
  static void ExpectPureRedAndFlat(const char* name, const QList<QWidget*>& windows = QApplication::topLevelWidgets()) {
    toolbox::WindowControls& box = toolbox::Controls(Box());
    const QList<testsupport::GreenOrBlue> found = testsupport::MeasureGreenOrBlue(windows, NotRedByDesign);
    const auto most = std::max_element(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return a.Largest < b.Largest;
    });
    std::cout << "[ pure red ] " << name << ": largest green or blue of the controls "
              << (most == found.end() ? 0 : most->Largest);
    if (most != found.end()) std::cout << " (" << most->Colour.name().toStdString() << " at " << most->Where.toStdString() << ")";
    std::cout << std::endl;
    QStringList where;
    for (const testsupport::GreenOrBlue& f : found) where << QStringLiteral("%1 %2").arg(f.Colour.name(), f.Where);
    EXPECT_TRUE(found.isEmpty()) << where.mid(0, 40).join(QLatin1Char('\n')).toStdString() << "\n(" << found.size()
                                 << " in all)";
    // Greyed out too, as while the help reader is open: captions, faces and
    // the buttons' pictures.
    Box().setEnabled(false);
    const QList<testsupport::GreenOrBlue> disabled = testsupport::MeasureGreenOrBlue({&Box()}, NotRedByDesign);
    Box().setEnabled(true);
    EXPECT_TRUE(disabled.isEmpty()) << disabled.size() << " controls, first " << disabled.value(0).Colour.name().toStdString()
                                    << " at " << disabled.value(0).Where.toStdString();

    // The faces flat: a command button in the button colour, a combo box in
    // the frame colour and the main tab strip's tabs in the map background,
    // each with nothing else around its text but its outline.
    const std::pair<QWidget*, int> faces[] = {
        {box.Command2[0], 9}, {box.Combo1[0], 8}, {box.SSTab1->tabBar(), 15}};
    for (const auto& [control, entry] : faces) {
      const QHash<QRgb, int> colours = testsupport::FaceColours(control);
      const auto face = std::max_element(colours.constKeyValueBegin(), colours.constKeyValueEnd(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
      ASSERT_NE(face, colours.constKeyValueEnd());
      EXPECT_EQ(QColor::fromRgb(face->first), platform::WidgetColour(core::ScreenColours[static_cast<std::size_t>(entry)]))
          << control->objectName().toStdString();
      // The face, its outline, and the outline of the tab in front.
      EXPECT_LE(colours.size(), 3) << control->objectName().toStdString();
    }
  }

  // The program started, with the windows a user has opened before choosing
  // a scheme.
  void StartWithWindowsOpen() {
    StartProgram();
    viewer::Photo::Instance().List1->addItem(QStringLiteral("NGC 1976  M 42"));
    help::HelpWindow::Instance();
    help::Clipb::Instance();
    planner::ProgObs::Instance();
    QCoreApplication::processEvents();
  }
};

TEST_F(ColourSchemeWalk, EveryControlOfEveryWindowTakesEachScheme) {
  StartWithWindowsOpen();

  bool first = true;
  for (const auto& s : kSchemes) {
    SCOPED_TRACE(s.Name);
    toolbox::Controls(Box()).Cols[static_cast<int>(s.Scheme)]->click();
    QCoreApplication::processEvents();
    if (first) {
      // Windows opened after the scheme take it when they are made.
      solarsys::VisBIN::Instance();
      timeplots::efemlist::Instance();
      first = false;
    }
    const QStringList outside = ColoursOutsideScheme();
    EXPECT_TRUE(outside.isEmpty()) << outside.mid(0, 40).join(QLatin1Char('\n')).toStdString() << "\n("
                                   << outside.size() << " in all)";
  }
}

// Every text of every window reads in each scheme: painted as the user sees
// it, every text stands out from what is painted behind it by at least
// platform::kLeastTextContrast; under the red schemes, which keep the eyes
// dark-adapted, by at least as much as their labels on their frames (about
// 1.8:1), no more asked. The least contrast of each scheme, and where, is
// printed.
TEST_F(ColourSchemeWalk, EveryTextOfEveryWindowReadsInEachScheme) {
  StartWithWindowsOpen();
  solarsys::VisBIN::Instance();
  timeplots::efemlist::Instance();
  // The toolbox laid out vertically and back: the window's background
  // changes, its Quick Finder's tabs keep colours that read.
  QCheckBox* vertical = toolbox::Controls(Box()).Check1[toolbox::kVerticalToolboxBox];
  vertical->click();
  vertical->click();
  ASSERT_FALSE(vertical->isChecked());
  QCoreApplication::processEvents();

  for (const auto& s : kSchemes) {
    SCOPED_TRACE(s.Name);
    toolbox::Controls(Box()).Cols[static_cast<int>(s.Scheme)]->click();
    QCoreApplication::processEvents();
    ExpectEveryTextReads(s.Name, s.RedNight);
  }
}

// Under "Night", the lists and boxes the repaint colours by name and the
// fixed colours the repaint ends with: the viewer's report list, the map's
// object list and text boxes take the frame and label colours as they are
// (about 1.8:1); the read-outs and status labels their fixed ones.
TEST_F(ColourSchemeWalk, NightReachesTheNamedListsAndReadOuts) {
  StartProgram();
  viewer::Photo& viewer = viewer::Photo::Instance();
  toolbox::Controls(Box()).Cols[static_cast<int>(core::ColourScheme::Night)]->click();
  const QColor frame(75, 0, 0);
  const QColor labels(155, 0, 0);
  for (QWidget* list : {static_cast<QWidget*>(viewer.List1), static_cast<QWidget*>(Map().List1)}) {
    EXPECT_EQ(list->palette().color(QPalette::Base), frame) << list->objectName().toStdString();
    EXPECT_EQ(list->palette().color(QPalette::Text), labels) << list->objectName().toStdString();
  }
  for (QWidget* box : {static_cast<QWidget*>(Map().RTF1), static_cast<QWidget*>(Map().RTF2),
                       static_cast<QWidget*>(toolbox::Controls(Box()).RTF1), static_cast<QWidget*>(toolbox::Controls(Box()).RTF2)}) {
    EXPECT_EQ(box->palette().color(QPalette::Base), frame);
  }
  const QColor mapBack(50, 0, 0);
  const std::pair<int, QColor> readouts[] = {
      {0, QColor(0, 255, 0)}, {1, QColor(255, 0, 0)}, {2, QColor(255, 255, 0)}, {3, QColor(125, 125, 125)},
      {8, QColor(0, 255, 0)}, {9, QColor(0, 255, 0)}, {11, QColor(0, 255, 0)}};
  for (const auto& [index, colour] : readouts) {
    QLabel* label = toolbox::Controls(Box()).Label8[static_cast<std::size_t>(index)];
    ASSERT_NE(label, nullptr) << index;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), colour) << index;
    EXPECT_EQ(label->palette().color(QPalette::Window), mapBack) << index;
  }
  for (int index : {2, 3}) {
    const QPalette status = toolbox::Controls(Box()).Label14[static_cast<std::size_t>(index)]->palette();
    EXPECT_EQ(status.color(QPalette::WindowText), Qt::white);
    EXPECT_EQ(status.color(QPalette::Window), frame);
  }
  // A text box of a window opened afterwards, and a plain dialog: the
  // scheme's text-box and frame colours.
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), frame);
  EXPECT_EQ(QApplication::palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(QApplication::palette().color(QPalette::Text), QColor(0, 0, 0));
}

// Under the red schemes every control of every window paints pure red (green
// and blue 0), faces and texts alike, but for the colours that are red by no
// design (kNotRed); its faces flat in the scheme's colours. The largest green
// or blue of each scheme is printed.
TEST_F(ColourSchemeWalk, TheRedSchemesPaintEveryControlFlatInPureRed) {
  StartWithWindowsOpen();
  solarsys::VisBIN::Instance();
  timeplots::efemlist::Instance();
  toolbox::WindowControls& box = toolbox::Controls(Box());
  for (const auto& s : kSchemes) {
    if (!s.RedNight) continue;
    SCOPED_TRACE(s.Name);
    box.Cols[static_cast<int>(s.Scheme)]->click();
    QCoreApplication::processEvents();

    ExpectPureRedAndFlat(s.Name);
  }
}

// The palette colours of every control of every window, one line each.
QStringList EveryPalette() {
  QStringList lines;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    for (qsizetype i = 0; i < controls.size(); ++i) {
      QWidget* control = controls[i];
      control->ensurePolished();
      // The information card sample takes the card's colour, which choosing
      // a scheme sets and the settings file does not keep.
      if (control->objectName() == QLatin1String("Label4")) continue;
      QString line = QStringLiteral("%1/%2#%3 (%4)")
                         .arg(window->objectName(), control->objectName())
                         .arg(i)
                         .arg(QString::fromLatin1(control->metaObject()->className()));
      for (QPalette::ColorRole role : kSampledRoles) line += QLatin1Char(' ') + control->palette().color(QPalette::Active, role).name();
      lines << line;
    }
  }
  return lines;
}

// A start on colours saved from a red scheme: the settings file holds the
// colours, not the choice, so no scheme button is checked at start. The
// look is the one the scheme's click gives: pure red and flat, every text
// reading as far as the labels on their frames, and choosing the scheme
// again changes no control's colours.
class SavedRedColours : public ColourSchemeWalk, public ::testing::WithParamInterface<int> {};

TEST_P(SavedRedColours, AStartLooksAsChoosingTheSchemeDoes) {
  const auto& s = kSchemes[GetParam()];
  ASSERT_TRUE(s.RedNight);
  // The scheme's colours, written into the settings file the start reads.
  core::ScreenColours = core::SchemeColours(s.Scheme, core::BuiltInColours(), core::BuiltInColours());
  const core::ColourTable saved = core::ScreenColours;
  StartWithWindowsOpen();
  solarsys::VisBIN::Instance();
  timeplots::efemlist::Instance();
  QCoreApplication::processEvents();
  toolbox::WindowControls& box = toolbox::Controls(Box());
  // The settings file keeps the window entries (not every entry of the table).
  for (std::size_t entry : {6u, 7u, 8u, 9u, 10u, 15u}) ASSERT_EQ(core::ScreenColours[entry], saved[entry]) << entry;
  for (QRadioButton* scheme : box.Cols) ASSERT_FALSE(scheme->isChecked()) << scheme->text().toStdString();

  // Main -> Key shows the key to the chart symbols on the saved map
  // background; the toolbox then turns back to the page it showed.
  const int tab = box.SSTab1->currentIndex();
  const int mainPage = box.SSTab7->currentIndex();
  box.SSTab1->setCurrentIndex(toolbox::kMainTab);
  box.SSTab7->setCurrentIndex(3);
  ASSERT_EQ(box.SSTab7->tabText(3), QStringLiteral("Key"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(box.Image4->isVisible());
  EXPECT_EQ(box.Image4->pixmap().toImage().pixelColor(1, 1), platform::WidgetColour(saved[15]));
  box.SSTab7->setCurrentIndex(mainPage);
  box.SSTab1->setCurrentIndex(tab);

  // The go-to labels in the labels' pair, not lifted.
  const QColor frame = platform::WidgetColour(saved[8]);
  const QColor labels = platform::WidgetColour(saved[10]);
  const QList<QLabel*> goToLabels = Control<QGroupBox>(QStringLiteral("GoToGroup"))->findChildren<QLabel*>();
  ASSERT_FALSE(goToLabels.isEmpty());
  for (QLabel* label : goToLabels) {
    EXPECT_EQ(label->palette().color(QPalette::Window), frame) << label->objectName().toStdString();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), labels) << label->objectName().toStdString();
  }
  // Windows that earlier tests of this program left behind, hidden, which
  // take their colours when they open (the magnitude list) or are made anew
  // at each start (the splash), belong to no start.
  QList<QWidget*> windows = QApplication::topLevelWidgets();
  windows.removeIf([](const QWidget* w) {
    return w->isHidden() && (ColouredWhenShown(w, w) || w->objectName() == QLatin1String("Presentacion"));
  });
  const std::string name = std::string(s.Name) + " (a start on saved colours)";
  ExpectPureRedAndFlat(name.c_str(), windows);
  ExpectEveryTextReads(name.c_str(), true, windows);

  const QStringList atStart = EveryPalette();
  box.Cols[static_cast<int>(s.Scheme)]->click();
  QCoreApplication::processEvents();
  const QStringList chosen = EveryPalette();
  QStringList changed;
  for (qsizetype i = 0; i < std::min(atStart.size(), chosen.size()); ++i) {
    if (atStart[i] != chosen[i]) changed << atStart[i] + QStringLiteral("  then  ") + chosen[i];
  }
  EXPECT_EQ(atStart.size(), chosen.size());
  EXPECT_TRUE(changed.isEmpty()) << changed.mid(0, 20).join(QLatin1Char('\n')).toStdString() << "\n("
                                 << changed.size() << " in all)";
}

INSTANTIATE_TEST_SUITE_P(NightAndAllRed, SavedRedColours, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("Night") : std::string("AllRed");
                         });

}  // namespace
}  // namespace apptest
