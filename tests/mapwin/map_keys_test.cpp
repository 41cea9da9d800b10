// The map's keyboard, driven by QTest key events on the real map window: pans,
// field presets, limit keys, object stepping, the observing list, the object
// list and navigator switch, Shift then C, the all-sky keys and the guards.
#include "map_fixture.h"

#include "astro/chart_projection.h"
#include "catalog/active_object.h"
#include "catalog/observing_list.h"
#include "catalog/record_helpers.h"
#include "mapwin/map_keys.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_window.h"
#include "platform/attention_window.h"
#include "platform/clipboard.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace maptest {
namespace {

using mapwin::MapWindow;

class MapKeysTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    mapwin::ResetMapKeys();
    mapwin::ResetMapTools();
    core::ChartState& s = core::CurrentChartState;
    s.CentreRA = 6;
    s.CentreDec = 20;
    s.FieldOfView = 10;
    Controls().SetText(QStringLiteral("Text2(1)"), QStringLiteral("[Custom]"));
    Controls().SetText(QStringLiteral("Text2(2)"), QStringLiteral("10"));
    // A root folder that the apply of the map boxes accepts.
    ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("GENERAL")));
    catalogtest::WriteFile(root_ + QStringLiteral("GENERAL/SAC.IND"), QByteArray());
    window_.emplace();
    core::Hooks().ToolboxWindow.ToolboxCommand = [this](core::ToolboxCommandId command) {
      commands_.push_back(core::IndexOf(command));
    };
    core::Hooks().ToolboxWindow.ShowToolbox = [this] { ++toolboxShown_; };
    // The model's writes into the toolbox, in order: the key's own writes
    // come before those of the redraw it starts.
    Controls().SetListener([this](const QString& control) {
      writes_.emplace_back(control, Controls().Text(control));
    });
  }
  void TearDown() override {
    window_.reset();
    mapwin::ResetMapTools();
    core::ToolboxPlacing = 0;
    MapTest::TearDown();
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    writes_.clear();
    QTest::keyClick(&*window_, key, modifiers);
  }
  // The first text the last key wrote into a toolbox box.
  QString FirstWrite(const QString& control) const {
    for (const auto& [name, text] : writes_) {
      if (name == control) return text;
    }
    return QStringLiteral("(none)");
  }

  std::optional<MapWindow> window_;
  std::vector<int> commands_;
  int toolboxShown_ = 0;
  std::vector<std::pair<QString, QString>> writes_;
};

TEST_F(MapKeysTest, ArrowsPanByHalfTheFieldWrappingAndClamping) {
  struct Case {
    Qt::Key Key;
    float Ra, Dec, Field;
    float ExpectedRa, ExpectedDec;
  };
  const Case cases[] = {
      {Qt::Key_Left, 6, 20, 10, 6 + 10.0f / 30, 20},
      {Qt::Key_Right, 6, 20, 10, 6 - 10.0f / 30, 20},
      {Qt::Key_Up, 6, 20, 10, 6, 25},
      {Qt::Key_Down, 6, 20, 10, 6, 15},
      // The right ascension wraps into 0..24 h and the declination stops at
      // the poles.
      {Qt::Key_Left, 23.9f, 20, 10, 23.9f + 10.0f / 30 - 24, 20},
      {Qt::Key_Right, 0.1f, 20, 10, 0.1f - 10.0f / 30 + 24, 20},
      {Qt::Key_Up, 6, 85, 20, 6, 90},
      {Qt::Key_Down, 6, -85, 20, 6, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Key << " " << c.Ra << " " << c.Dec);
    core::ChartState& s = core::CurrentChartState;
    s.CentreRA = c.Ra;
    s.CentreDec = c.Dec;
    s.FieldOfView = c.Field;
    Controls().SetValue(QStringLiteral("SSTab1"), 3);
    Key(c.Key);
    EXPECT_NEAR(s.CentreRA, c.ExpectedRa, 1e-4);
    // The redraw keeps the centre 0.01 degree off a pole.
    EXPECT_NEAR(s.CentreDec, c.ExpectedDec, std::fabs(c.ExpectedDec) == 90 ? 0.0101 : 1e-4);
    // The new centre is the custom point: its place in the record and the
    // centre boxes reads back as the centre.
    const catalog::ObjectRecord& a = catalog::ActiveObject;
    EXPECT_EQ(Controls().Text(QStringLiteral("Text2(1)")), QStringLiteral("[Custom]"));
    EXPECT_EQ(a.Name1, QStringLiteral("[Custom]"));
    EXPECT_EQ(FirstWrite(QStringLiteral("Text2(0)")), a.RaText);
    EXPECT_EQ(FirstWrite(QStringLiteral("Text2(14)")), a.DecText);
    float ra = 0;
    float dec = 0;
    catalog::ParseRecordRaDec(a, ra, dec);
    EXPECT_NEAR(ra, c.ExpectedRa, 1e-4);
    EXPECT_NEAR(dec, c.ExpectedDec, 0.005);
    // Arrow keys leave the toolbox page alone.
    EXPECT_EQ(Controls().Value(QStringLiteral("SSTab1")), 3);
  }
}

// Four steps of 1/30 hour east from 0h08m at a field of 1 degree end at 0h:
// the float sum leaves a hair above 0 h, which the custom point writes as 0,
// not in an exponent form that a cut to the field would turn into 7h27m.
TEST_F(MapKeysTest, APanAcrossZeroHoursEndsAtZeroHours) {
  core::ChartState& s = core::CurrentChartState;
  s.CentreRA = 8.0f / 60;
  s.CentreDec = 10;
  s.FieldOfView = 1;
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Right);
  EXPECT_EQ(s.CentreRA, 0.0f);
  EXPECT_EQ(core::SavedChartState.CentreRA, 0.0f);
  EXPECT_EQ(catalog::ActiveObject.RaText.trimmed(), QStringLiteral("0"));
  EXPECT_EQ(catalog::ActiveObject.DecText.trimmed(), QStringLiteral("+10"));
}

TEST_F(MapKeysTest, WideFieldArrowsTurnTheAllSkyDirection) {
  core::CurrentChartState.FieldOfView = 150;
  core::HorizonAzimuth = 355;
  core::HorizonAltitude = 35;
  int skyDrawings = 0;
  core::Hooks().SkyView.DrawHorizonView = [&] { ++skyDrawings; };
  Key(Qt::Key_Left);
  EXPECT_FLOAT_EQ(core::HorizonAzimuth, 5);
  EXPECT_EQ(Controls().Value(QStringLiteral("HScroll4")), 5);
  Key(Qt::Key_Down);
  EXPECT_FLOAT_EQ(core::HorizonAltitude, 40);
  EXPECT_EQ(Controls().Value(QStringLiteral("VScroll1")), 40);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 6);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, 20);
  EXPECT_EQ(skyDrawings, 2);
}

TEST_F(MapKeysTest, FunctionKeysApplyFieldPresets) {
  struct Case {
    Qt::Key Key;
    const char* Box;
    float Field;
  };
  const Case cases[] = {{Qt::Key_F1, ".5", 0.5f}, {Qt::Key_F5, "4", 4}, {Qt::Key_F10, "60", 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Box);
    core::CurrentChartState.StarLimit = 9;
    core::CurrentChartState.DsoLevel = 2;
    Controls().SetText(QStringLiteral("Text2(4)"), QStringLiteral("9"));
    Key(c.Key);
    EXPECT_EQ(FirstWrite(QStringLiteral("Text2(2)")), QString::fromLatin1(c.Box));
    EXPECT_EQ(FirstWrite(QStringLiteral("Text2(4)")), QStringLiteral("0"));
    EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, c.Field);
    EXPECT_FLOAT_EQ(core::CurrentChartState.DsoLevel, 0);
    // The name stays, so the chart goes back to it.
    EXPECT_EQ(Controls().Text(QStringLiteral("Text2(1)")), QStringLiteral("[Custom]"));
  }
}

TEST_F(MapKeysTest, LimitKeys) {
  struct Case {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    float Limit;
    // The limit the map was last drawn with.
    float Used;
    const char* Box;
  };
  const Case cases[] = {
      {Qt::Key_Plus, Qt::KeypadModifier, 13.5f, 13.5f, "13.5"},
      {Qt::Key_Plus, Qt::KeypadModifier, 10, 12, "10.5"},
      {Qt::Key_Minus, Qt::KeypadModifier, 0.5f, 9, "0"},
      {Qt::Key_Minus, Qt::KeypadModifier, 0, 0, "0"},
      // The automatic limit steps from the drawn one.
      {Qt::Key_Plus, Qt::KeypadModifier, 0, 10.9f, "11.4"},
      {Qt::Key_Minus, Qt::KeypadModifier, 0, 10.9f, "10.4"},
      {Qt::Key_Plus, Qt::KeypadModifier, 0, 13.5f, "13.5"},
      // The smallest fields are drawn beyond 13.5: + never lowers the
      // limit, automatic or fixed, and - steps down to the bound.
      {Qt::Key_Plus, Qt::KeypadModifier, 0, 15.5f, nullptr},
      {Qt::Key_Plus, Qt::KeypadModifier, 15.5f, 15.5f, nullptr},
      {Qt::Key_Plus, Qt::KeypadModifier, 0, 14.4f, nullptr},
      {Qt::Key_Minus, Qt::KeypadModifier, 0, 15.5f, "13.5"},
      {Qt::Key_Minus, Qt::KeypadModifier, 15.5f, 15.5f, "13.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Limit << " drawn " << c.Used << " " << (c.Key == Qt::Key_Plus ? "+" : "-"));
    core::ChartState& s = core::CurrentChartState;
    s.StarLimit = c.Limit;
    s.StarLimitUsed = c.Used;
    // A field typed into its box and not applied: the keys draw the map
    // where it is, without applying the toolbox's boxes.
    Controls().SetText(QStringLiteral("Text2(2)"), QStringLiteral("20"));
    Key(c.Key, c.Modifiers);
    const QString box = c.Box != nullptr ? QString::fromLatin1(c.Box) : QStringLiteral("(none)");
    EXPECT_EQ(FirstWrite(QStringLiteral("Text2(4)")), box);
    if (c.Box == nullptr) {
      EXPECT_EQ(s.StarLimit, c.Limit);
    }
    EXPECT_FLOAT_EQ(s.FieldOfView, 10);
  }
  // The main keyboard's plus and minus move the limit offset, without bounds.
  Controls().SetText(core::kLimitOffsetBox, QStringLiteral("1"));
  Key(Qt::Key_Plus);
  EXPECT_EQ(FirstWrite(core::kLimitOffsetBox), QStringLiteral("1.5"));
  EXPECT_FLOAT_EQ(core::CurrentChartState.StarLimitOffset, 1.5f);
  Controls().SetText(core::kLimitOffsetBox, QStringLiteral("0"));
  Key(Qt::Key_Minus);
  EXPECT_EQ(FirstWrite(core::kLimitOffsetBox), QStringLiteral("-.5"));
}

TEST_F(MapKeysTest, ObjectSteppingVisibilityAndHelp) {
  std::vector<int> modes;
  core::Hooks().Selection.SelectChartObject = [&](core::PickMode mode) { modes.push_back(core::IndexOf(mode)); };
  std::vector<int> documents;
  core::Hooks().Help.OpenHelpDocument = [&](core::HelpDocument document) {
    documents.push_back(core::IndexOf(document));
  };
  QStringList help;
  core::Hooks().Help.OpenObservationHelp = [&](const QString& file, const QString& keyword) {
    help << file + QLatin1Char('|') + keyword;
  };
  // The file as the data folder holds it, found without regard to letter case.
  catalogtest::WriteFile(root_ + QStringLiteral("Kvl_Deep.hlp"), QByteArray("x"));
  platform::ClearResolvePathCache();
  Key(Qt::Key_N);
  Key(Qt::Key_P);
  EXPECT_EQ(modes, (std::vector<int>{1, -1}));
  EXPECT_EQ(core::CurrentChartState.ObjectCycling, -1);
  Key(Qt::Key_V);
  EXPECT_EQ(commands_, std::vector<int>{9});
  Key(Qt::Key_F11);
  Key(Qt::Key_F12);
  // The observation help file at its start; no document of the map's menu.
  const QString start = root_ + QStringLiteral("Kvl_Deep.hlp|");
  EXPECT_EQ(help, (QStringList{start, start}));
  EXPECT_TRUE(documents.empty());
}

TEST_F(MapKeysTest, DigitKeysTurnToolboxPages) {
  Key(Qt::Key_3);
  EXPECT_EQ(Controls().Value(QStringLiteral("SSTab1")), 2);
  Key(Qt::Key_8);
  EXPECT_EQ(Controls().Value(QStringLiteral("SSTab1")), 7);
  // Keypad digits are no tab keys: like any other key they go to page 0.
  Key(Qt::Key_3, Qt::KeypadModifier);
  EXPECT_EQ(Controls().Value(QStringLiteral("SSTab1")), 0);
}

// Key events as the X server sends them for a French (AZERTY) and a US
// keyboard: the Qt key and text of the layout, the X key code of the
// physical key. The number row is the digits 1 to 9 and 0 whatever the
// layout types on it, but for a typed "+" or "-"; the two keys right of it
// are "-" and "+" on every layout; letters are the layout's; a sign off the
// number row never takes a digit's code.
TEST_F(MapKeysTest, KeysOfOtherLayoutsByTheKeyTheyAreOn) {
  struct Case {
    const char* Layout;
    int Key;
    QString Text;
    quint32 Scan;
    Qt::KeyboardModifiers Modifiers;
    int16_t Code;
    int Page;  // of SSTab1 after the key
  };
  const Case cases[] = {
      // French: the number row types "&", "é", "(", "-", "è", "_" unshifted.
      {"fr", Qt::Key_Ampersand, QStringLiteral("&"), 10, Qt::NoModifier, 49, 0},
      {"fr", Qt::Key_1, QStringLiteral("1"), 10, Qt::ShiftModifier, 49, 0},
      {"fr", Qt::Key_Eacute, QStringLiteral("\u00e9"), 11, Qt::NoModifier, 50, 1},
      {"fr", Qt::Key_ParenLeft, QStringLiteral("("), 14, Qt::NoModifier, 53, 4},
      // A sign typed on the number row keeps its sign; Shift gives the digit.
      {"fr", Qt::Key_Minus, QStringLiteral("-"), 15, Qt::NoModifier, mapwin::kKeyMinus, 0},
      {"fr", Qt::Key_6, QStringLiteral("6"), 15, Qt::ShiftModifier, 54, 5},
      {"fr", Qt::Key_Egrave, QStringLiteral("\u00e8"), 16, Qt::NoModifier, 55, 6},
      {"fr", Qt::Key_Underscore, QStringLiteral("_"), 17, Qt::NoModifier, 56, 7},
      {"fr", Qt::Key_Agrave, QStringLiteral("\u00e0"), 19, Qt::NoModifier, 48, 0},
      // Signs that the US keyboard has on its number row, here on other keys.
      {"fr", Qt::Key_Exclam, QStringLiteral("!"), 61, Qt::NoModifier, mapwin::kKeyOther, 0},
      {"fr", Qt::Key_Asterisk, QStringLiteral("*"), 51, Qt::NoModifier, mapwin::kKeyOther, 0},
      // The two keys right of the number row are "-" and "+" by the key.
      {"fr", Qt::Key_ParenRight, QStringLiteral(")"), 20, Qt::NoModifier, mapwin::kKeyMinus, 0},
      {"fr", Qt::Key_Equal, QStringLiteral("="), 21, Qt::NoModifier, mapwin::kKeyPlus, 0},
      {"fr", Qt::Key_Plus, QStringLiteral("+"), 21, Qt::ShiftModifier, mapwin::kKeyPlus, 0},
      // German: "ß" and the acute accent right of the number row; "+" and "-"
      // typed on their own keys keep their signs.
      {"de", Qt::Key_ssharp, QStringLiteral("\u00df"), 20, Qt::NoModifier, mapwin::kKeyMinus, 0},
      {"de", Qt::Key_Dead_Acute, QStringLiteral("\u00b4"), 21, Qt::NoModifier, mapwin::kKeyPlus, 0},
      {"de", Qt::Key_Plus, QStringLiteral("+"), 35, Qt::NoModifier, mapwin::kKeyPlus, 0},
      {"de", Qt::Key_Minus, QStringLiteral("-"), 61, Qt::NoModifier, mapwin::kKeyMinus, 0},
      // Letters are the layout's: "a" on the key of the US "Q".
      {"fr", Qt::Key_A, QStringLiteral("a"), 24, Qt::NoModifier, mapwin::kKeyA, 0},
      {"fr", Qt::Key_Q, QStringLiteral("q"), 38, Qt::NoModifier, 81, 0},
      {"fr", Qt::Key_Z, QStringLiteral("z"), 25, Qt::NoModifier, 90, 0},
      // The US keyboard keeps its codes.
      {"us", Qt::Key_1, QStringLiteral("1"), 10, Qt::NoModifier, 49, 0},
      {"us", Qt::Key_Exclam, QStringLiteral("!"), 10, Qt::ShiftModifier, 49, 0},
      {"us", Qt::Key_Ampersand, QStringLiteral("&"), 16, Qt::ShiftModifier, 55, 6},
      {"us", Qt::Key_Asterisk, QStringLiteral("*"), 17, Qt::ShiftModifier, 56, 7},
      {"us", Qt::Key_Minus, QStringLiteral("-"), 20, Qt::NoModifier, mapwin::kKeyMinus, 0},
      {"us", Qt::Key_Underscore, QStringLiteral("_"), 20, Qt::ShiftModifier, mapwin::kKeyMinus, 0},
      {"us", Qt::Key_A, QStringLiteral("a"), 38, Qt::NoModifier, mapwin::kKeyA, 0},
      {"us", Qt::Key_Asterisk, QStringLiteral("*"), 63, Qt::KeypadModifier, mapwin::kKeyPadTimes, 0},
      {"us", Qt::Key_1, QStringLiteral("1"), 87, Qt::KeypadModifier, 97, 0},
  };
  core::Hooks().Planner.AppendObservingList = [](const QStringList&) {};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Layout << " " << c.Text.toStdString() << " key " << c.Scan);
    Controls().SetValue(QStringLiteral("SSTab1"), 3);
    Controls().SetText(core::kLimitOffsetBox, QStringLiteral("1"));
    // For these keys the X key symbol is the character's code.
    QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers, c.Scan, c.Text.front().unicode(), 0, c.Text);
    QCoreApplication::sendEvent(&*window_, &press);
    EXPECT_EQ(mapwin::LastKeyCodes[1], c.Code);
    EXPECT_EQ(Controls().Value(QStringLiteral("SSTab1")), c.Page);
    // Only the main keyboard's plus and minus keys step the limit offset.
    const bool stepsOffset = c.Code == mapwin::kKeyPlus || c.Code == mapwin::kKeyMinus;
    EXPECT_EQ(Controls().Text(core::kLimitOffsetBox) != QStringLiteral("1"), stepsOffset);
  }
}

TEST_F(MapKeysTest, AddsTheActiveObjectToTheObservingList) {
  catalog::ObjectRecord& a = catalog::ActiveObject;
  a = catalog::ObjectRecord();
  a.Name1 = QStringLiteral("NGC 224         ");
  a.Name2 = QStringLiteral("M 31             ");
  a.ObjectType = QStringLiteral("GALXY");
  a.Constellation = QStringLiteral("AND");
  a.RaText = QStringLiteral("00 42.7");
  a.DecText = QStringLiteral("+41 16");
  a.Magnitude = QStringLiteral("3.4 ");
  QStringList lines;
  core::Hooks().Planner.AppendObservingList = [&](const QStringList& added) { lines << added; };
  Key(Qt::Key_A);
  ASSERT_EQ(lines.size(), 1);
  const QString& line = lines[0];
  EXPECT_EQ(line.mid(17, 7), QStringLiteral("00 42.7"));
  EXPECT_EQ(line.mid(25, 6), QStringLiteral("+41 16"));
  EXPECT_EQ(line.mid(32, 3), QStringLiteral("AND"));
  EXPECT_EQ(line.mid(36, 5), QStringLiteral("GALXY"));
  EXPECT_EQ(line.size(), 42 + 80);
  const QString label = line.left(17).trimmed();
  EXPECT_FALSE(label.isEmpty());
  // The key writes no short-list row itself: the list's row is the line's head.
  EXPECT_TRUE(Controls().Lines(QStringLiteral("Prog")).isEmpty());
  EXPECT_EQ(catalog::ObservingListHead(line), line.left(14));
  // The active object itself is untouched.
  EXPECT_EQ(a.RaText, QStringLiteral("00 42.7"));
  // A GCVS name makes the kind VARST.
  a.Name2 = QStringLiteral("GCVS R AND       ");
  a.ObjectType = QStringLiteral("STAR ");
  Key(Qt::Key_A);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1].mid(36, 5), QStringLiteral("VARST"));
}

TEST_F(MapKeysTest, FAndEnterSwitchTheObjectListOrTheNavigator) {
  window_->show();
  Controls().SetValue(QStringLiteral("Option2(0)"), 1);
  Key(Qt::Key_F);
  EXPECT_TRUE(window_->List1->isVisible());
  Key(Qt::Key_Return);
  EXPECT_FALSE(window_->List1->isVisible());
  Controls().SetValue(QStringLiteral("Option2(0)"), 0);
  Controls().SetValue(QStringLiteral("Option2(1)"), 1);
  QSignalSpy drawings(&*window_, &MapWindow::chartDrawn);
  Key(Qt::Key_F);
  EXPECT_TRUE(window_->Picture1->isVisible());
  EXPECT_GE(drawings.count(), 1);
  Key(Qt::Key_Enter);
  EXPECT_FALSE(window_->Picture1->isVisible());
}

TEST_F(MapKeysTest, ShiftThenCCopiesTheBackgroundPictureOnce) {
  platform::FakeClipboard clipboard;
  platform::ScopedClipboard use(clipboard);
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  window_->SetBackgroundPicture(picture);
  Key(Qt::Key_C);
  EXPECT_EQ(clipboard.ChangeCount(), 0);
  Key(Qt::Key_Shift);
  Key(Qt::Key_C);
  EXPECT_EQ(clipboard.ChangeCount(), 1);
  EXPECT_EQ(clipboard.Image().size(), QSize(4, 3));
  Key(Qt::Key_C);
  EXPECT_EQ(clipboard.ChangeCount(), 1);
}

TEST_F(MapKeysTest, EscapeHidesTheViewerAndFocusesTheJumpBox) {
  std::vector<bool> viewer;
  QStringList focus;
  core::Hooks().Viewer.ShowViewer = [&](bool show) { viewer.push_back(show); };
  core::Hooks().ToolboxWindow.FocusToolboxControl = [&](const QString& control) { focus << control; };
  Controls().SetValue(QStringLiteral("SSTab7"), 1);
  mapwin::Tools().Overlays.Label2Visible = true;
  Key(Qt::Key_Escape);
  EXPECT_EQ(viewer, std::vector<bool>{false});
  EXPECT_EQ(focus, QStringList{QStringLiteral("Combo6")});
  EXPECT_EQ(Controls().Value(QStringLiteral("SSTab7")), 0);
  EXPECT_FALSE(mapwin::Tools().Overlays.Label2Visible);
  // J empties the name box, ready for a name.
  Key(Qt::Key_J);
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(1)")), QString());
  EXPECT_EQ(Controls().Value(QStringLiteral("SSTab7")), 1);
  EXPECT_EQ(focus.back(), QStringLiteral("Text2(1)"));
}

TEST_F(MapKeysTest, AllSkyKeys) {
  core::HorizonViewActive = -1;
  int skyDrawings = 0;
  core::Hooks().SkyView.DrawHorizonView = [&] { ++skyDrawings; };
  std::vector<double> timeSteps;
  core::Hooks().ToolboxPanels.IncreaseTime = [&](double hours) { timeSteps.push_back(hours); };
  core::HorizonAzimuth = 340;
  core::HorizonAltitude = -20;
  Key(Qt::Key_Left);
  EXPECT_FLOAT_EQ(core::HorizonAzimuth, 25);
  Key(Qt::Key_Up);
  EXPECT_FLOAT_EQ(core::HorizonAltitude, -30);
  core::HorizonAltitude = 60;
  Key(Qt::Key_Down);
  EXPECT_FLOAT_EQ(core::HorizonAltitude, 65);
  Key(Qt::Key_Right);
  EXPECT_FLOAT_EQ(core::HorizonAzimuth, 340);
  Controls().SetValue(QStringLiteral("Check1(6)"), 1);
  Key(Qt::Key_Plus, Qt::KeypadModifier);
  Key(Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(timeSteps, (std::vector<double>{1, -1}));
  EXPECT_EQ(Controls().Value(QStringLiteral("Check1(6)")), 0);
  Key(Qt::Key_N);
  EXPECT_EQ(commands_, std::vector<int>{16});
  // Shift or a letter without a command also redraws the view.
  Key(Qt::Key_Shift);
  Key(Qt::Key_Q);
  EXPECT_EQ(skyDrawings, 9);
  // The chart's key memory is not touched, nor the chart centre.
  EXPECT_EQ(mapwin::LastKeyCodes[1], 0);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 6);
}

// Keys that no command names reach the key command all the same: the card
// and the cross go, the toolbox turns to its Main page and the key is
// remembered, so Shift, the key, then C copies nothing. In the all-sky view
// each one redraws the view.
TEST_F(MapKeysTest, EveryKeyReachesTheKeyCommand) {
  struct Case {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    int16_t Code;
  };
  const Case cases[] = {
      {Qt::Key_Backspace, Qt::NoModifier, 8},      {Qt::Key_PageUp, Qt::NoModifier, 33},
      {Qt::Key_PageDown, Qt::NoModifier, 34},      {Qt::Key_End, Qt::NoModifier, 35},
      {Qt::Key_Home, Qt::NoModifier, 36},          {Qt::Key_Insert, Qt::NoModifier, 45},
      {Qt::Key_Delete, Qt::NoModifier, 46},        {Qt::Key_Semicolon, Qt::NoModifier, 186},
      {Qt::Key_Comma, Qt::NoModifier, 188},        {Qt::Key_Period, Qt::NoModifier, 190},
      {Qt::Key_Slash, Qt::NoModifier, 191},        {Qt::Key_QuoteLeft, Qt::NoModifier, 192},
      {Qt::Key_BracketLeft, Qt::NoModifier, 219},  {Qt::Key_Backslash, Qt::NoModifier, 220},
      {Qt::Key_BracketRight, Qt::NoModifier, 221}, {Qt::Key_Apostrophe, Qt::NoModifier, 222},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 106}, {Qt::Key_Slash, Qt::KeypadModifier, 111},
      {Qt::Key_Adiaeresis, Qt::NoModifier, 255},
  };
  platform::FakeClipboard clipboard;
  platform::ScopedClipboard use(clipboard);
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  window_->SetBackgroundPicture(picture);
  int skyDrawings = 0;
  core::Hooks().SkyView.DrawHorizonView = [&] { ++skyDrawings; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    mapwin::MapOverlays& overlays = mapwin::Tools().Overlays;
    Key(Qt::Key_Shift);
    // Shift itself hides the card and the cross and turns the toolbox to
    // Main: the states come back before the key, so that the key must do it.
    overlays.Label2Visible = true;
    overlays.LineX.Visible = true;
    overlays.LineY.Visible = true;
    Controls().SetValue(QStringLiteral("SSTab1"), 3);
    Key(c.Key, c.Modifiers);
    EXPECT_FALSE(overlays.Label2Visible);
    EXPECT_FALSE(overlays.LineX.Visible);
    EXPECT_FALSE(overlays.LineY.Visible);
    EXPECT_EQ(Controls().Value(QStringLiteral("SSTab1")), 0);
    EXPECT_EQ(mapwin::LastKeyCodes[1], c.Code);
    EXPECT_EQ(mapwin::LastKeyCodes[2], mapwin::kKeyShift);
    Key(Qt::Key_C);
    EXPECT_EQ(clipboard.ChangeCount(), 0);
    // The all-sky view.
    core::HorizonViewActive = -1;
    skyDrawings = 0;
    Key(c.Key, c.Modifiers);
    EXPECT_EQ(skyDrawings, 1);
    core::HorizonViewActive = 0;
  }
}

TEST_F(MapKeysTest, GuardsIgnoreKeys) {
  core::ToolboxPlacing = -1;
  Key(Qt::Key_Left);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 6);
  core::ToolboxPlacing = 0;
  // A window that disabled the toolbox wants the user: the key brings it
  // forward.
  QWidget helpWindow;
  helpWindow.show();
  platform::HoldAttention(helpWindow);
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&*window_));
  core::Hooks().ToolboxWindow.ToolboxEnabled = [] { return false; };
  Key(Qt::Key_Left);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 6);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&helpWindow));
  EXPECT_EQ(mapwin::LastKeyCodes[1], 0);
  platform::ReleaseAttention(helpWindow);
}

TEST(VirtualKeyCodes, TranslationTable) {
  struct Case {
    int Key;
    bool Keypad;
    int16_t Code;
    quint32 Scan = 0;  // the X key code; 0 when not known
  };
  const Case cases[] = {
      {Qt::Key_Return, false, 13}, {Qt::Key_Enter, true, 13},  {Qt::Key_Shift, false, 16},
      {Qt::Key_Escape, false, 27}, {Qt::Key_Space, false, 32}, {Qt::Key_Left, false, 37},
      {Qt::Key_Down, false, 40},   {Qt::Key_1, false, 49},     {Qt::Key_8, false, 56},
      {Qt::Key_3, true, 99},       {Qt::Key_A, false, 65},     {Qt::Key_V, false, 86},
      {Qt::Key_Plus, true, 107},   {Qt::Key_Minus, true, 109}, {Qt::Key_Period, true, 110},
      {Qt::Key_F1, false, 112},    {Qt::Key_F12, false, 123},  {Qt::Key_Plus, false, 187},
      {Qt::Key_Equal, false, 187}, {Qt::Key_Minus, false, 189}, {Qt::Key_Meta, false, 18},
      // Keys that no command names, each by the key it is on.
      {Qt::Key_Backspace, false, 8}, {Qt::Key_Home, true, 36},    {Qt::Key_Insert, false, 45},
      {Qt::Key_Delete, false, 46},   {Qt::Key_Delete, true, 110}, {Qt::Key_Comma, false, 188},
      {Qt::Key_Period, false, 190},  {Qt::Key_Less, false, 188},  {Qt::Key_Colon, false, 186},
      // The US number row's signs, with the X key code of the key they are on.
      {Qt::Key_Exclam, false, 49, 10}, {Qt::Key_ParenRight, false, 48, 19}, {Qt::Key_Asterisk, false, 56, 17},
      {Qt::Key_Asterisk, true, 106}, {Qt::Key_Underscore, false, 189}, {Qt::Key_Question, false, 191},
      {Qt::Key_BraceRight, false, 221}, {Qt::Key_QuoteDbl, false, 222}, {Qt::Key_F13, false, 124},
      {Qt::Key_Dead_Acute, false, 255}, {Qt::Key_unknown, false, 255},
      // Tab moves the focus instead.
      {Qt::Key_Tab, false, 0},       {Qt::Key_Backtab, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapwin::VirtualKeyCode(c.Key, c.Keypad, c.Scan), c.Code) << c.Key;
  }
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

// The window translates its mouse events once: Meta counts as Alt, since
// many window managers keep Alt-drags for themselves.
TEST_F(MapKeysTest, WindowMouseEventsReachTheTools) {
  window_->show();
  core::CurrentChartState.RedrawEnabled = -1;
  const QPoint centre(window_->width() / 2, window_->height() / 2);
  QTest::mousePress(&*window_, Qt::LeftButton, Qt::MetaModifier, centre);
  EXPECT_TRUE(mapwin::Tools().Overlays.Line1.Visible);
  EXPECT_EQ(mapwin::DragState, 1);
  // The overlays are painted over the chart image without a new drawing.
  QSignalSpy drawings(&*window_, &MapWindow::chartDrawn);
  const QImage shot = window_->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_EQ(drawings.count(), 0);
  QTest::mouseRelease(&*window_, Qt::LeftButton, Qt::MetaModifier, centre);
  EXPECT_FALSE(mapwin::Tools().Overlays.Line1.Visible);
  // A plain click recentres and redraws once.
  QTest::mouseClick(&*window_, Qt::LeftButton, Qt::NoModifier, centre);
  EXPECT_EQ(drawings.count(), 1);
  EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));
}

}  // namespace
}  // namespace maptest
