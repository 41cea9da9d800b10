// The eyepieces and focal modifiers of the instrument page, driven through
// the toolbox's own controls: the eyepiece chooser, the accessory buttons
// with their refusals, the magnification list they rebuild, the overlay a
// click on that list lays on the map, the camera frame of the map's field
// overlay, and the accessory list kept from one run to the next.
#include "toolbox/eyepiece_panel.h"

#include "chart/plotted_objects.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "mapwin/map_tools.h"
#include "objects/magnification_table.h"
#include "toolbox/visibility_hooks.h"
#include "toolbox_fixture.h"

#include <QTest>

#include <cmath>

namespace toolboxtest {
namespace {

using toolbox::AccessoryButton;
using toolbox::ObjInfo;

const QString kRefused = QStringLiteral("Add was not possible");

// A map window that gives every caption 6 by 1 chart-plane degrees.
class FakeMapHost : public mapwin::MapToolHost {
 public:
  mapwin::ScaleRect Scale() const override { return {140, 30, 80, -60}; }
  QRect OuterFrame() const override { return QRect(0, 0, 800, 600); }
  QSizeF CaptionSize(const QString&) const override { return QSizeF(6, 1); }
  bool InsetVisible() const override { return false; }
  void SetInsetVisible(bool) override {}
  bool ObjectListVisible() const override { return false; }
  void SetObjectListVisible(bool) override {}
  void SetPointer(mapwin::MapPointer) override {}
  void SetCaption(const QString&) override {}
  void BringToFront() override {}
  void TakeFocus() override {}
  void ClearChart() override {}
  QImage BackgroundPicture() const override { return QImage(); }
  void OverlaysChanged() override {}
};

// The true field of an eyepiece at a magnification, degrees (the classic
// formula, computed here on its own).
double TrueFieldDegrees(double apparentField, double magnification) {
  const double rad = std::acos(-1.0) / 180;
  return 2 * std::atan(std::tan(apparentField / 2 * rad) / magnification) / rad;
}

// A corner of a frame w by h (degrees) about (cx, cy) turned by `angle`
// degrees: the corner (sx·w/2, sy·h/2) rotated.
QPointF FrameCorner(double cx, double cy, double w, double h, double angle, int sx, int sy) {
  const double a = angle * std::acos(-1.0) / 180;
  const double x = sx * w / 2;
  const double y = sy * h / 2;
  return QPointF(cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a));
}

class EyepiecePanelTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    mapwin::ResetMapTools();
    mapwin::SetMapToolHost(&host_);
    toolbox::LastEyepieceRow = -1;
  }
  void TearDown() override {
    mapwin::SetMapToolHost(nullptr);
    mapwin::ResetMapTools();
    ToolboxTest::TearDown();
  }

  ObjInfo& Open() {
    ObjInfo& box = Create();
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    return box;
  }

  // Types the characters one by one, also those outside Latin-1.
  static void Keys(QWidget* widget, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  static void Type(QLineEdit* box, const QString& text) {
    box->clear();
    Keys(box, text);
  }
  // Chooses entry `index` of Combo10 with the arrow keys.
  static void Choose(ObjInfo& box, int index) {
    toolbox::Controls(box).Combo10->setFocus();
    while (toolbox::Controls(box).Combo10->currentIndex() > 0) QTest::keyClick(toolbox::Controls(box).Combo10, Qt::Key_Up);
    if (index == 0) {
      // Down and up again: the list's own choice of its first entry.
      QTest::keyClick(toolbox::Controls(box).Combo10, Qt::Key_Down);
      QTest::keyClick(toolbox::Controls(box).Combo10, Qt::Key_Up);
    }
    while (toolbox::Controls(box).Combo10->currentIndex() < index) QTest::keyClick(toolbox::Controls(box).Combo10, Qt::Key_Down);
  }
  static void TypeName(ObjInfo& box, const QString& name) {
    QLineEdit* edit = toolbox::Controls(box).Combo10->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    Keys(edit, name);
  }
  static void Press(ObjInfo& box, AccessoryButton button) {
    QTest::mouseClick(toolbox::Controls(box).Command13[static_cast<std::size_t>(button)], Qt::LeftButton);
  }
  static QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }
  static void SetRows(ObjInfo& box, const QStringList& rows, int highlighted) {
    toolbox::Controls(box).List6->clear();
    toolbox::Controls(box).List6->addItems(rows);
    toolbox::Controls(box).List6->setCurrentRow(highlighted);
  }
  // The magnification list the accessory box gives on the focal length box.
  static QStringList ExpectedList(ObjInfo& box) {
    return objects::MagnificationListLines(
        objects::BuildMagnificationTable(Rows(toolbox::Controls(box).List6), core::ParseNumber(toolbox::Controls(box).Text1[2]->text())));
  }
  // Clicks row `row` of List7 as a user does.
  static void ClickRow(ObjInfo& box, int row) {
    QListWidget* list = toolbox::Controls(box).List7;
    const QRect rect = list->visualItemRect(list->item(row));
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  }
  // The finder panel's "Fields" page, where List7 shows.
  static void ShowFieldList(ObjInfo& box) {
    core::ToolboxControls().SetText(core::kFoldLabel, QStringLiteral("<<"));
    toolbox::Controls(box).SSTab10->setCurrentIndex(4);
    QCoreApplication::processEvents();
  }

  FakeMapHost host_;
};

TEST_F(EyepiecePanelTest, ChooserPutsTheTypesApparentField) {
  ObjInfo& box = Open();
  ASSERT_EQ(toolbox::Controls(box).Combo10->count(), 8);
  EXPECT_EQ(toolbox::Controls(box).Combo10->itemText(5), QStringLiteral("K\u00F6enig"));
  QLineEdit* field = toolbox::Controls(box).Text1[8];
  EXPECT_TRUE(field->text().isEmpty());
  EXPECT_TRUE(field->isEnabled());
  struct Case {
    int Entry;  // -1: a typed name
    const char* Field;
    bool Enabled;
  };
  const Case cases[] = {{2, "68", false}, {0, "", true}, {1, "82", false}, {7, "45", false}, {-1, "45", false},
                        {0, "", true},    {5, "65", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Entry);
    if (c.Entry < 0) {
      TypeName(box, QStringLiteral("Hyperion"));
    } else {
      Choose(box, c.Entry);
    }
    EXPECT_EQ(field->text(), QString::fromUtf8(c.Field));
    EXPECT_EQ(field->isEnabled(), c.Enabled);
  }
}

TEST_F(EyepiecePanelTest, AddingRefusalsAndRows) {
  ObjInfo& box = Open();
  toolbox::Controls(box).Text1[2]->setText(QStringLiteral("1250"));
  const QStringList four = {QStringLiteral("35 mm Plossl (55\u00BA)"), QStringLiteral("22 mm Panoptic (68\u00BA)"),
                            QStringLiteral("13 mm Nagler (82\u00BA)"), QStringLiteral("Focal modifier x2")};
  QStringList thirty;
  for (int i = 0; i < 30; ++i) thirty << QStringLiteral("%1 mm Erfle (60\u00BA)").arg(5 + i);
  QStringList nineModifiers;
  for (int i = 0; i < 9; ++i) nineModifiers << toolbox::ModifierRow(0.5f + 0.25f * static_cast<float>(i));
  QStringList manyEyepiecesNineModifiers = thirty.mid(0, 20) + nineModifiers;
  // A name that makes the row exactly 40 characters: "10 mm " + 28 + " (82º)".
  const QString name28 = QString(27, QLatin1Char('n')) + QStringLiteral("\u00BA");
  const QString name29 = QString(29, QLatin1Char('n'));

  struct Case {
    const char* What;
    QStringList Rows;
    int Highlighted;
    AccessoryButton Button;
    const char* Focal;
    int Entry;  // Combo10 entry, or -1 for the typed name
    QString Name;
    const char* Field;  // typed when the entry is [Custom] or a typed name
    const char* Factor;
    const char* Message;  // nullptr: added
    int NewRow;           // where the new row lands
    QString NewText;
  };
  const Case cases[] = {
      {"eyepiece before the highlighted row", four, 2, AccessoryButton::AddEyepiece, "10", 1, {}, "", "", nullptr, 2,
       QStringLiteral("10 mm Nagler (82\u00BA)")},
      {"eyepiece at the end", four, -1, AccessoryButton::AddEyepiece, "6.5", -1, QStringLiteral("Delos"), "72", "",
       nullptr, 4, QStringLiteral("6.5 mm Delos (72\u00BA)")},
      {"decimal comma", four, 0, AccessoryButton::AddEyepiece, "12,5", 0, {}, "60,5", "", nullptr, 0,
       QStringLiteral("12.5 mm [Custom] (60.5\u00BA)")},
      {"blank and bracket", four, -1, AccessoryButton::AddEyepiece, "8", -1, QStringLiteral("Zoom (8-24)"), "50", "",
       "Invalid name", -1, {}},
      {"bracket alone", four, -1, AccessoryButton::AddEyepiece, "8", -1, QStringLiteral("Zoom(8-24)"), "50", "",
       "Invalid name", -1, {}},
      {"no focal length nor field", four, -1, AccessoryButton::AddEyepiece, "0", 0, {}, "0", "",
       "Eyepiece focal distance should be >0", -1, {}},
      {"focal length not a number", four, -1, AccessoryButton::AddEyepiece, "abc", 0, {}, "50", "",
       "Eyepiece focal distance should be >0", -1, {}},
      {"no field", four, -1, AccessoryButton::AddEyepiece, "10", 0, {}, "0", "",
       "Specify the apparent field of the eyepiece", -1, {}},
      {"31st row", thirty, -1, AccessoryButton::AddEyepiece, "10", 1, {}, "", "",
       "No room for store more accessories", -1, {}},
      {"row of 41 characters", four, -1, AccessoryButton::AddEyepiece, "10", -1, name29, "82", "", "Invalid name",
       -1, {}},
      {"row of 40 characters with a degree sign", four, -1, AccessoryButton::AddEyepiece, "10", -1, name28, "82", "",
       nullptr, 4, QStringLiteral("10 mm ") + name28 + QStringLiteral(" (82\u00BA)")},
      {"character outside the code page", four, -1, AccessoryButton::AddEyepiece, "10", -1,
       QStringLiteral("Morpheus \u2192"), "76", "", "Invalid name", -1, {}},
      {"modifier at the end", four, -1, AccessoryButton::AddModifier, "", 0, {}, "", "0.63", nullptr, 4,
       QStringLiteral("Focal modifier x0.63")},
      {"modifier before the highlighted row", four, 1, AccessoryButton::AddModifier, "", 0, {}, "", "2,5", nullptr, 1,
       QStringLiteral("Focal modifier x2.5")},
      {"factor 0", four, -1, AccessoryButton::AddModifier, "", 0, {}, "", "0",
       "The focal code should be >0 (e.g, 0.63 or 2.5)", -1, {}},
      {"tenth modifier", nineModifiers, -1, AccessoryButton::AddModifier, "", 0, {}, "", "3",
       "No room for store more accessories", -1, {}},
      {"tenth modifier among eyepieces", manyEyepiecesNineModifiers, 3, AccessoryButton::AddModifier, "", 0, {}, "",
       "3", "No room for store more accessories", -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetRows(box, c.Rows, c.Highlighted);
    // List7 holds a marker: a refusal leaves it, a done button rebuilds it.
    core::ToolboxControls().SetLines(core::kMagnificationList, {QStringLiteral("marker")});
    Choose(box, c.Entry < 0 ? 0 : c.Entry);
    if (c.Entry < 0) TypeName(box, c.Name);
    Type(toolbox::Controls(box).Text1[11], QString::fromUtf8(c.Focal));
    if (toolbox::Controls(box).Text1[8]->isEnabled()) Type(toolbox::Controls(box).Text1[8], QString::fromUtf8(c.Field));
    Type(toolbox::Controls(box).Text1[9], QString::fromUtf8(c.Factor));
    if (c.Message != nullptr) prompts_.ExpectMessage(QString::fromUtf8(c.Message), kRefused, platform::Buttons::Ok);
    Press(box, c.Button);
    prompts_.VerifyDone();
    QStringList expected = c.Rows;
    if (c.Message == nullptr) expected.insert(c.NewRow, c.NewText);
    EXPECT_EQ(Rows(toolbox::Controls(box).List6), expected);
    EXPECT_EQ(core::AccessoryLines, expected);
    EXPECT_EQ(Rows(toolbox::Controls(box).List7), c.Message == nullptr ? ExpectedList(box) : QStringList{QStringLiteral("marker")});
  }
}

TEST_F(EyepiecePanelTest, RemoveAndClear) {
  ObjInfo& box = Open();
  toolbox::Controls(box).Text1[2]->setText(QStringLiteral("1000"));
  const QStringList rows = {QStringLiteral("25 mm Plossl (52\u00BA)"), QStringLiteral("10 mm Nagler (82\u00BA)"),
                            QStringLiteral("Focal modifier x2")};
  struct Case {
    const char* What;
    AccessoryButton Button;
    int Highlighted;
    platform::Answer Answer;  // to the clear question
    QStringList Left;
  };
  const Case cases[] = {
      {"remove the highlighted row", AccessoryButton::Remove, 1, platform::Answer::Ok, {rows[0], rows[2]}},
      {"remove with nothing highlighted", AccessoryButton::Remove, -1, platform::Answer::Ok, rows},
      {"clear answered No", AccessoryButton::Clear, 0, platform::Answer::No, rows},
      {"clear answered Yes", AccessoryButton::Clear, 0, platform::Answer::Yes, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetRows(box, rows, c.Highlighted);
    core::ToolboxControls().SetLines(core::kMagnificationList, {QStringLiteral("marker")});
    if (c.Button == AccessoryButton::Clear) {
      prompts_.ExpectMessage(QStringLiteral("Are you sure you want to clear the whole list?"),
                             QStringLiteral("Confirmation request"), platform::Buttons::YesNo, c.Answer);
    }
    Press(box, c.Button);
    prompts_.VerifyDone();
    EXPECT_EQ(Rows(toolbox::Controls(box).List6), c.Left);
    EXPECT_EQ(Rows(toolbox::Controls(box).List7), ExpectedList(box));
  }
  // After a removal nothing stays highlighted: a second press removes nothing.
  SetRows(box, rows, 0);
  Press(box, AccessoryButton::Remove);
  Press(box, AccessoryButton::Remove);
  EXPECT_EQ(Rows(toolbox::Controls(box).List6), (QStringList{rows[1], rows[2]}));
}

// The overlay of the rows the magnification table gives for 25 mm 82º and
// 4 mm 45º eyepieces and a Barlow of 2 on 250 mm: 10x, 20x, 62.5x, 125x.
TEST_F(EyepiecePanelTest, ListClickOverlaysTheCombinationsField) {
  ObjInfo& box = Open();
  ShowFieldList(box);
  toolbox::Controls(box).Text1[2]->setText(QStringLiteral("250"));
  SetRows(box, {}, -1);
  const auto add = [&box](const char* focal, int entry) {
    Choose(box, entry);
    Type(toolbox::Controls(box).Text1[11], QString::fromUtf8(focal));
    Press(box, AccessoryButton::AddEyepiece);
  };
  add("25", 1);
  add("4", 7);
  Type(toolbox::Controls(box).Text1[9], QStringLiteral("2"));
  Press(box, AccessoryButton::AddModifier);
  ASSERT_EQ(toolbox::Controls(box).List7->count(), 4);
  // Where the circle stands: centred on (180, 0.5).
  mapwin::Tools().Overlays.Shape2 = mapwin::OverlayBox{false, 179, 1.5f, 2, 2, QColor()};
  core::ToolboxControls().SetText(core::kFrameBox, QString());

  struct Case {
    int Row;
    const char* Caption;
    double Apparent, Magnification;
    double Tolerance;  // the list's rounding of the field, as a radius
  };
  const Case cases[] = {
      {2, "4.0mm\r\nField: 45.6'", 45, 62.5, 0.05 / 120 + 1e-6},
      {1, "25.0mm x 2.00\r\nField: 4.98\u00BA", 82, 20, 0.005 / 2 + 1e-6},
  };
  const mapwin::MapOverlays& o = mapwin::Tools().Overlays;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    ClickRow(box, c.Row);
    const double r = TrueFieldDegrees(c.Apparent, c.Magnification) / 2;
    EXPECT_EQ(o.Label3.Caption, QString::fromUtf8(c.Caption));
    EXPECT_TRUE(o.Shape2.Visible);
    EXPECT_TRUE(o.Label3.Visible);
    EXPECT_NEAR(o.Shape2.Width / 2, r, c.Tolerance);
    EXPECT_FLOAT_EQ(o.Shape2.Width, o.Shape2.Height);
    EXPECT_NEAR(o.Shape2.Left, 180 - o.Shape2.Width / 2, 1e-5);
    EXPECT_NEAR(o.Shape2.Top, 0.5 + o.Shape2.Width / 2, 1e-5);
    EXPECT_NEAR(o.Label3.Left, 177, 1e-5);  // centred: half of the 6 degrees wide caption
    EXPECT_NEAR(o.Label3.Top, 0.5 - o.Shape2.Width / 2, 1e-5);
    EXPECT_FLOAT_EQ(chart::ClickX, 180);
    EXPECT_FLOAT_EQ(chart::ClickY, 0.5f);
    EXPECT_EQ(toolbox::LastEyepieceRow, c.Row);
    EXPECT_EQ(toolbox::Controls(box).List7->currentRow(), c.Row);
  }
  // The same row again: the overlay goes and the row is unselected.
  ClickRow(box, 1);
  EXPECT_FALSE(o.Shape2.Visible);
  EXPECT_FALSE(o.Label3.Visible);
  for (const mapwin::OverlayLine& line : o.Line2) EXPECT_FALSE(line.Visible);
  EXPECT_EQ(toolbox::Controls(box).List7->currentRow(), -1);
  EXPECT_TRUE(toolbox::Controls(box).List7->selectedItems().isEmpty());
  EXPECT_EQ(toolbox::LastEyepieceRow, -1);
  EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kMainTab);
  EXPECT_EQ(toolbox::Controls(box).SSTab10->currentIndex(), 4);
  // And once more: it shows again.
  ClickRow(box, 1);
  EXPECT_TRUE(o.Shape2.Visible);

  // Hidden again; while the program starts a click does nothing.
  ClickRow(box, 1);
  core::StartingUp = -1;
  ClickRow(box, 0);
  core::StartingUp = 0;
  EXPECT_FALSE(o.Shape2.Visible);
}

TEST_F(EyepiecePanelTest, BinocularsGiveTheirOwnField) {
  ObjInfo& box = Open();
  ShowFieldList(box);
  core::CurrentChartState.BinocularSpecText = QStringLiteral("10x50     ");
  toolbox::Controls(box).Option3[3]->setChecked(true);
  Press(box, AccessoryButton::Remove);  // nothing highlighted: rebuilds List7
  ASSERT_GE(toolbox::Controls(box).List7->count(), 3);
  struct Case {
    const char* Field;
    const char* Caption;
    float Radius;
  };
  const Case cases[] = {{"0.5", "10x50 binos (30')", 0.25f}, {"2.5", "10x50 binos (2.50\u00BA)", 1.25f}};
  const mapwin::MapOverlays& o = mapwin::Tools().Overlays;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    core::CurrentChartState.BinocularFieldText = QString::fromUtf8(c.Field);
    for (int row : {0, 2}) {
      ClickRow(box, row);
      EXPECT_EQ(o.Label3.Caption, QString::fromUtf8(c.Caption));
      EXPECT_FLOAT_EQ(o.Shape2.Width, 2 * c.Radius);
      EXPECT_NEAR(o.Shape2.Left + c.Radius, 180, 1e-5);
    }
    ClickRow(box, 2);  // hides it again
  }
}

// The camera frame of Text2(7) on the map's frame lines, about the click
// point and turned: by the frame-rotation tool's angle, by the rotation box
// after a click on the list, and about the point of a Shift click.
TEST_F(EyepiecePanelTest, FieldFrameLinesFollowTheFrameBox) {
  ObjInfo& box = Open();
  toolbox::RegisterEyepieceHooks();
  toolbox::RegisterVisibilityHooks();
  core::ToolboxControlStore& store = core::ToolboxControls();
  store.SetText(core::kFrameBox, QStringLiteral("20.1'x15.1'"));
  const double w = 20.1 / 60;
  const double h = 15.1 / 60;
  const mapwin::MapOverlays& o = mapwin::Tools().Overlays;
  const auto expectFrame = [&o, w, h](double cx, double cy, double angle) {
    const QPointF corners[] = {FrameCorner(cx, cy, w, h, angle, 1, 1), FrameCorner(cx, cy, w, h, angle, -1, 1),
                               FrameCorner(cx, cy, w, h, angle, -1, -1), FrameCorner(cx, cy, w, h, angle, 1, -1)};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const mapwin::OverlayLine& line = o.Line2[static_cast<std::size_t>(i)];
      EXPECT_TRUE(line.Visible);
      EXPECT_NEAR(line.X1, corners[i].x(), 1e-5);
      EXPECT_NEAR(line.Y1, corners[i].y(), 1e-5);
      EXPECT_NEAR(line.X2, corners[(i + 1) % 4].x(), 1e-5);
      EXPECT_NEAR(line.Y2, corners[(i + 1) % 4].y(), 1e-5);
    }
  };

  // The frame-rotation tool: the pointer below the centre gives the angle 180.
  core::CurrentChartState.RedrawEnabled = -1;
  core::CcdRotateToolActive = -1;
  chart::ClickX = 180;
  chart::ClickY = 0;
  mapwin::MouseArgs move{0, 0, 180, -1};
  mapwin::Tools().MouseMove(move);
  expectFrame(180, 0, 180);
  core::CcdRotateToolActive = 0;

  // A click on the list: about the circle's centre, turned by Text2(16).
  ShowFieldList(box);
  toolbox::Controls(box).Text1[2]->setText(QStringLiteral("1250"));
  SetRows(box, {QStringLiteral("25 mm Plossl (52\u00BA)")}, -1);
  Press(box, AccessoryButton::Remove);  // rebuilds List7
  mapwin::Tools().Overlays.Shape2 = mapwin::OverlayBox{false, 181, 2, 2, 2, QColor()};
  store.SetText(core::kRotationBox, QStringLiteral("30"));
  ClickRow(box, 0);
  expectFrame(182, 1, 30);

  // A Shift click on the map moves the whole overlay to its point and turns
  // the toolbox to the field list.
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kSetupTab);
  mapwin::MouseArgs down{mapwin::kLeftButton, mapwin::kShiftKey, 175, -3};
  mapwin::Tools().MouseDown(down);
  mapwin::MouseArgs up = down;
  mapwin::Tools().MouseUp(up);
  EXPECT_TRUE(o.Shape2.Visible);
  EXPECT_NEAR(o.Shape2.Left + o.Shape2.Width / 2, 175, 1e-5);
  expectFrame(175, -3, 30);
  EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kMainTab);
  EXPECT_EQ(toolbox::Controls(box).SSTab10->currentIndex(), 4);

  // An empty frame box hides the lines; one that gives no frame keeps them.
  store.SetText(core::kFrameBox, QStringLiteral("20"));
  core::Hooks().ToolboxPanels.DrawFieldFrame(0);
  expectFrame(175, -3, 30);
  store.SetText(core::kFrameBox, QString());
  core::Hooks().ToolboxPanels.DrawFieldFrame(0);
  for (const mapwin::OverlayLine& line : o.Line2) EXPECT_FALSE(line.Visible);
}

TEST_F(EyepiecePanelTest, AccessoryListComesBackAtTheNextStart) {
  ObjInfo& box = Open();
  SetRows(box, {}, -1);
  Choose(box, 5);
  Type(toolbox::Controls(box).Text1[11], QStringLiteral("18"));
  Press(box, AccessoryButton::AddEyepiece);
  Type(toolbox::Controls(box).Text1[9], QStringLiteral("0.63"));
  Press(box, AccessoryButton::AddModifier);
  Choose(box, 0);
  TypeName(box, QStringLiteral("Ethos"));
  Type(toolbox::Controls(box).Text1[11], QStringLiteral("3.7"));
  Type(toolbox::Controls(box).Text1[8], QStringLiteral("110"));
  toolbox::Controls(box).List6->setCurrentRow(0);
  Press(box, AccessoryButton::AddEyepiece);
  const QStringList expected = {QStringLiteral("3.7 mm Ethos (110\u00BA)"), QStringLiteral("18 mm K\u00F6enig (65\u00BA)"),
                                QStringLiteral("Focal modifier x0.63")};
  ASSERT_EQ(Rows(toolbox::Controls(box).List6), expected);
  ASSERT_TRUE(core::WriteIniFile(core::kWriteOnSave));
  toolbox_.reset();
  platform::ClearResolvePathCache();
  ObjInfo& again = Create();
  EXPECT_EQ(Rows(toolbox::Controls(again).List6), expected);
}

// A list the user clears stays empty at the next start: the exit writes an
// empty accessories file, which reads as an empty list.
TEST_F(EyepiecePanelTest, ClearedAccessoryListStaysEmptyAtTheNextStart) {
  Touch(root_ + QString::fromLatin1(core::kAccessoriesFileName),
        AccessoryRecords({QStringLiteral("25 mm Plossl (52\u00BA)"), QStringLiteral("Focal modifier x2")}));
  ObjInfo& box = Open();
  ASSERT_EQ(toolbox::Controls(box).List6->count(), 2);
  prompts_.ExpectMessage(QStringLiteral("Are you sure you want to clear the whole list?"),
                         QStringLiteral("Confirmation request"), platform::Buttons::YesNo, platform::Answer::Yes);
  Press(box, AccessoryButton::Clear);
  prompts_.VerifyDone();
  ASSERT_EQ(toolbox::Controls(box).List6->count(), 0);
  ASSERT_TRUE(core::WriteIniFile(core::kWriteOnSave));
  EXPECT_EQ(ReadAll(root_ + QString::fromLatin1(core::kAccessoriesFileName)), QByteArray());
  toolbox_.reset();
  platform::ClearResolvePathCache();
  ObjInfo& again = Create();
  EXPECT_EQ(toolbox::Controls(again).List6->count(), 0);
  EXPECT_EQ(toolbox::Controls(again).List7->count(), 0);
}

// A rebuilt magnification list forgets the row clicked last: the first click
// on the same row number of the new list overlays its field.
TEST_F(EyepiecePanelTest, RebuiltListForgetsTheLastClickedRow) {
  ObjInfo& box = Open();
  ShowFieldList(box);
  toolbox::Controls(box).Text1[2]->setText(QStringLiteral("1000"));
  SetRows(box, {QStringLiteral("25 mm Plossl (52\u00BA)"), QStringLiteral("10 mm Nagler (82\u00BA)")}, -1);
  Type(toolbox::Controls(box).Text1[9], QStringLiteral("2"));
  Press(box, AccessoryButton::AddModifier);
  ASSERT_GE(toolbox::Controls(box).List7->count(), 2);
  mapwin::Tools().Overlays.Shape2 = mapwin::OverlayBox{false, 179, 1.5f, 2, 2, QColor()};
  ClickRow(box, 1);
  ASSERT_EQ(toolbox::LastEyepieceRow, 1);
  ASSERT_TRUE(mapwin::Tools().Overlays.Shape2.Visible);
  // A new accessory rebuilds the list.
  Type(toolbox::Controls(box).Text1[9], QStringLiteral("0.5"));
  Press(box, AccessoryButton::AddModifier);
  EXPECT_EQ(toolbox::LastEyepieceRow, -1);
  mapwin::Tools().Overlays.Shape2.Visible = false;
  ClickRow(box, 1);
  EXPECT_TRUE(mapwin::Tools().Overlays.Shape2.Visible);
  EXPECT_EQ(toolbox::LastEyepieceRow, 1);
}

}  // namespace
}  // namespace toolboxtest
