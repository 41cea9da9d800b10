// The contrast of a text with its back, the text colour made readable, and
// the red night colours: pure red texts, palette and flat faces.
#include "platform/widget_colours.h"

#include "platform/flat_faces_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::ContrastRatio;
using platform::kAimedTextContrast;
using platform::kLeastTextContrast;
using platform::ReadableTextColour;

// Published figures of the accessibility guidelines' contrast ratio (and of
// the usual checkers built on it): black on white 21:1, #777 on white
// 4.48:1, #767676 on white 4.54:1, pure red on white 4.00:1, pure blue on
// black 2.44:1, and equal colours 1:1.
TEST(TextContrast, RatiosOfPublishedPairs) {
  const struct {
    QColor A, B;
    double Ratio;
  } cases[] = {{Qt::black, Qt::white, 21.0},           {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
               {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, {QColor(255, 0, 0), Qt::white, 4.00},
               {QColor(0, 0, 255), Qt::black, 2.44},   {QColor(75, 0, 0), QColor(75, 0, 0), 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.A.name().toStdString() + " on " + c.B.name().toStdString());
    EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.005);
    EXPECT_DOUBLE_EQ(ContrastRatio(c.A, c.B), ContrastRatio(c.B, c.A));
  }
}

// A readable text keeps its colour; an unreadable one moves as little as it
// must to read with a little to spare (kAimedTextContrast): a red on the night schemes' dark reds stays pure red where full red
// reads, turns paler only where it does not; a white on a light grey, or a
// black on a dark blue, goes the other way.
TEST(TextContrast, ReadableTextColourKeepsTheHue) {
  EXPECT_EQ(ReadableTextColour(Qt::black, QColor(255, 0, 0)), QColor(Qt::black));
  EXPECT_EQ(ReadableTextColour(QColor(0, 255, 0), QColor(0, 32, 64)), QColor(0, 255, 0));

  const struct {
    const char* What;
    QColor Text, Back;
  } cases[] = {{"labels on frames, Night", QColor(155, 0, 0), QColor(75, 0, 0)},
               {"labels on buttons, Night", QColor(155, 0, 0), QColor(125, 0, 0)},
               {"black on buttons, Night", Qt::black, QColor(125, 0, 0)},
               {"black on the map colour", Qt::black, QColor(0, 32, 64)},
               {"white on button face", Qt::white, QColor(240, 240, 240)},
               {"green on white", QColor(0, 255, 0), Qt::white},
               {"yellow on white", QColor(255, 255, 0), Qt::white}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const QColor readable = ReadableTextColour(c.Text, c.Back);
    EXPECT_GE(ContrastRatio(readable, c.Back), kAimedTextContrast) << readable.name().toStdString();
    // No more change than needed: a step back towards the wanted colour
    // would not read.
    const QColor halfway((readable.red() * 15 + c.Text.red()) / 16, (readable.green() * 15 + c.Text.green()) / 16,
                         (readable.blue() * 15 + c.Text.blue()) / 16);
    if (halfway != readable) {
      EXPECT_LT(ContrastRatio(halfway, c.Back), kAimedTextContrast) << halfway.name().toStdString();
    }
  }
  // The night reds stay red: pure red where full red reads on the back.
  const QColor onFrames = ReadableTextColour(QColor(155, 0, 0), QColor(75, 0, 0));
  EXPECT_GT(onFrames.red(), 155);
  EXPECT_EQ(onFrames.green(), 0);
  EXPECT_EQ(onFrames.blue(), 0);
  const QColor onButtons = ReadableTextColour(QColor(155, 0, 0), QColor(125, 0, 0));
  EXPECT_EQ(onButtons.red(), 255);
  EXPECT_EQ(onButtons.green(), onButtons.blue());
  EXPECT_LT(onButtons.green(), 130);
  // Green and yellow on white keep their hue, darker.
  const QColor green = ReadableTextColour(QColor(0, 255, 0), Qt::white);
  EXPECT_EQ(green.red(), 0);
  EXPECT_EQ(green.blue(), 0);
  const QColor yellow = ReadableTextColour(QColor(255, 255, 0), Qt::white);
  EXPECT_EQ(yellow.red(), yellow.green());
  EXPECT_EQ(yellow.blue(), 0);
}

// The red night colours' rule: a text that reads on its back as well as the
// labels on their frames (155,0,0 on 75,0,0) keeps its colour; one that does
// not becomes the nearest pure red that does, brighter on a dark back (up to
// 255,0,0), darker on a bright one; never pink or white.
TEST(TextContrast, ReadableRedTextStaysPureRed) {
  const double least = ContrastRatio(QColor(155, 0, 0), QColor(75, 0, 0));
  EXPECT_NEAR(least, 1.84, 0.005);
  const struct {
    const char* What;
    QColor Text, Back;
    bool Kept;
  } cases[] = {{"labels on frames", QColor(155, 0, 0), QColor(75, 0, 0), true},
               {"labels on the map colour", QColor(155, 0, 0), QColor(50, 0, 0), true},
               {"black on the text box red", Qt::black, QColor(255, 0, 0), true},
               {"a white status text", Qt::white, QColor(75, 0, 0), true},
               {"labels on buttons", QColor(155, 0, 0), QColor(125, 0, 0), false},
               {"black on the map colour", Qt::black, QColor(50, 0, 0), false},
               {"a bright red on a bright red", QColor(200, 0, 0), QColor(255, 0, 0), false},
               {"labels on a light red", QColor(155, 0, 0), QColor(220, 0, 0), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const QColor readable = platform::ReadableRedText(c.Text, c.Back, least);
    EXPECT_GE(ContrastRatio(readable, c.Back), least - 1e-9) << readable.name().toStdString();
    if (c.Kept) {
      EXPECT_EQ(readable, c.Text);
      continue;
    }
    EXPECT_EQ(readable.green(), 0);
    EXPECT_EQ(readable.blue(), 0);
    // No more change than needed: a step back towards the text's red would
    // not read.
    const QColor back((readable.red() * 15 + c.Text.red()) / 16, 0, 0);
    if (back != readable) {
      EXPECT_LT(ContrastRatio(back, c.Back), least) << back.name().toStdString();
    }
  }
}

// The rules give the same answer however often they are asked: a text that
// reads is given back as it came (its alpha too), a changed one is the same
// opaque colour each time, and the red rule answers for the least contrast
// it is given, asked in turn for two.
TEST(TextContrast, RulesAnswerAlikeWhenAskedAgain) {
  const QColor white(Qt::white);
  EXPECT_EQ(ReadableTextColour(Qt::black, white), QColor(Qt::black));
  const QColor halfBlack(0, 0, 0, 128);
  EXPECT_EQ(ReadableTextColour(halfBlack, white), halfBlack);
  const QColor yellow(255, 255, 0);
  const QColor darkened = ReadableTextColour(yellow, white);
  EXPECT_NE(darkened, yellow);
  EXPECT_EQ(ReadableTextColour(yellow, white), darkened);
  EXPECT_EQ(ReadableTextColour(QColor(255, 255, 0, 128), white), darkened);

  const QColor labels(155, 0, 0);
  const QColor buttons(125, 0, 0);
  EXPECT_EQ(platform::ReadableRedText(labels, buttons, 1.1), labels);
  const QColor brighter = platform::ReadableRedText(labels, buttons, 1.84);
  EXPECT_GT(brighter.red(), 155);
  EXPECT_GE(ContrastRatio(brighter, buttons), 1.84 - 1e-9);
  EXPECT_EQ(platform::ReadableRedText(labels, buttons, 1.1), labels);
  EXPECT_EQ(platform::ReadableRedText(labels, buttons, 1.84), brighter);
}

// The colours of "Night" (labels 155,0,0 on frames 75,0,0, text boxes black
// on 255,0,0, buttons 125,0,0) as packed colour numbers.
constexpr int32_t Red(int r) { return r; }
const platform::ApplicationColours kNight{Red(75), Red(155), Red(255), Red(0), Red(125), true};

// A test that leaves the application's palette and faces as it found them.
class RedNightColours : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::SetApplicationColours({Red(75), Red(155), Red(255), Red(0), Red(125), false});
    QApplication::setPalette(saved_);
  }
  QPalette saved_ = QApplication::palette();
};

// The largest green or blue component of an image.
int GreenOrBlue(const QImage& image) {
  int most = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      most = std::max({most, c.green(), c.blue()});
    }
  }
  return most;
}

// Under the red night colours every role of every group of the application's
// palette is a pure red, and every kind of control paints in pure red alone:
// its face, frame, text, marks, scroll bars and selection, in every state the
// style draws. Off again, the style paints as before (its gradients).
TEST_F(RedNightColours, EveryControlPaintsPureRed) {
  platform::SetApplicationColours(kNight);
  EXPECT_TRUE(platform::FacesPaintedFlat());
  const QPalette palette = QApplication::palette();
  for (int group = 0; group < QPalette::NColorGroups; ++group) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const QColor c = palette.color(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(role));
      EXPECT_EQ(std::max(c.green(), c.blue()), 0) << "group " << group << " role " << role << " " << c.name().toStdString();
    }
  }

  // Controls of every kind the windows use, in their states.
  const std::function<QWidget*()> makers[] = {
      [] { return new QPushButton(QStringLiteral("Main")); },
      [] {
        auto* b = new QPushButton(QStringLiteral("Down"));
        b->setCheckable(true);
        b->setChecked(true);
        return b;
      },
      [] {
        auto* b = new QPushButton(QStringLiteral("Off"));
        b->setEnabled(false);
        return b;
      },
      [] {
        // A picture button greyed out: its picture, a black glyph.
        QPixmap glyph(16, 16);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        painter.setPen(Qt::black);
        painter.drawText(glyph.rect(), Qt::AlignCenter, QStringLiteral("Z"));
        painter.end();
        auto* b = new QPushButton;
        b->setIcon(QIcon(glyph));
        b->setEnabled(false);
        return b;
      },
      [] {
        auto* c = new QComboBox;
        c->addItems({QStringLiteral("Pic/Plot"), QStringLiteral("Map")});
        return c;
      },
      [] {
        auto* c = new QComboBox;
        c->setEditable(true);
        c->addItem(QStringLiteral("M 42"));
        return c;
      },
      [] {
        auto* c = new QCheckBox(QStringLiteral("Docked"));
        c->setChecked(true);
        return c;
      },
      [] {
        auto* c = new QCheckBox(QStringLiteral("Some"));
        c->setTristate(true);
        c->setCheckState(Qt::PartiallyChecked);
        return c;
      },
      [] {
        auto* r = new QRadioButton(QStringLiteral("Night"));
        r->setChecked(true);
        return r;
      },
      [] { return new QLineEdit(QStringLiteral("3 45.6")); },
      [] { return new QSpinBox; },
      [] {
        auto* s = new QScrollBar(Qt::Horizontal);
        s->setRange(0, 100);
        s->resize(160, 16);
        return s;
      },
      [] {
        auto* t = new QTabBar;
        t->addTab(QStringLiteral("Main"));
        t->addTab(QStringLiteral("Info"));
        return t;
      },
      [] {
        auto* t = new QTabWidget;
        t->addTab(new QWidget, QStringLiteral("View"));
        t->addTab(new QWidget, QStringLiteral("Conf"));
        t->resize(200, 120);
        return t;
      },
      [] {
        auto* g = new QGroupBox(QStringLiteral("Colour scheme"));
        auto* layout = new QVBoxLayout(g);
        layout->addWidget(new QCheckBox(QStringLiteral("Spec")));
        return g;
      },
      [] {
        auto* l = new QListWidget;
        for (int i = 0; i < 20; ++i) l->addItem(QStringLiteral("TAU 1STAR N%1").arg(1554 + i));
        l->setCurrentRow(2);
        l->resize(160, 100);
        return l;
      },
      [] {
        // A question as the exit asks it: its picture and its buttons.
        return new QMessageBox(QMessageBox::Question, QStringLiteral("Exit from the program"),
                               QStringLiteral("Save the configuration file?"),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      },
      [] {
        auto* m = new QMenu;
        m->addAction(QStringLiteral("Close menu"));
        m->addSeparator();
        QAction* checked = m->addAction(QStringLiteral("Docked"));
        checked->setCheckable(true);
        checked->setChecked(true);
        m->addAction(QStringLiteral("Unavailable"))->setEnabled(false);
        m->addMenu(QStringLiteral("Zoom"))->addAction(QStringLiteral("10º"));
        return m;
      },
  };
  for (const auto& make : makers) {
    std::unique_ptr<QWidget> control(make());
    control->ensurePolished();
    if (control->size().isEmpty() || control->width() < 20) control->adjustSize();
    SCOPED_TRACE(control->metaObject()->className());
    EXPECT_EQ(GreenOrBlue(control->grab().toImage()), 0);
  }

  // The style's own pictures, which message boxes and dialog buttons show.
  for (QStyle::StandardPixmap picture :
       {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation,
        QStyle::SP_MessageBoxCritical, QStyle::SP_DialogYesButton, QStyle::SP_DialogNoButton,
        QStyle::SP_DialogCancelButton, QStyle::SP_DialogOkButton}) {
    SCOPED_TRACE(static_cast<int>(picture));
    const QIcon icon = QApplication::style()->standardIcon(picture);
    for (int size : {16, 32}) EXPECT_EQ(GreenOrBlue(icon.pixmap(size).toImage()), 0);
  }

  // The style's own marks in the states that controls show only under the
  // pointer or with the keyboard: focus, pressed, hovered.
  const QStyle::State states = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange |
                               QStyle::State_Sunken | QStyle::State_MouseOver | QStyle::State_On;
  for (QStyle::PrimitiveElement element :
       {QStyle::PE_FrameFocusRect, QStyle::PE_PanelButtonCommand, QStyle::PE_PanelButtonTool, QStyle::PE_FrameLineEdit,
        QStyle::PE_IndicatorCheckBox, QStyle::PE_IndicatorRadioButton, QStyle::PE_IndicatorArrowDown,
        QStyle::PE_FrameGroupBox, QStyle::PE_FrameTabWidget, QStyle::PE_PanelMenu, QStyle::PE_PanelTipLabel}) {
    SCOPED_TRACE(static_cast<int>(element));
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QStyleOption option;
    option.palette = palette;
    option.state = states;
    option.rect = image.rect().adjusted(4, 4, -4, -4);
    QPainter painter(&image);
    QApplication::style()->drawPrimitive(element, &option, &painter);
    painter.end();
    EXPECT_EQ(GreenOrBlue(image), 0);
  }

  // A command button's face is flat: the button colour and its outline.
  QPushButton button(QStringLiteral("Main"));
  button.resize(80, 24);
  QPalette bare = button.palette();
  bare.setColor(QPalette::ButtonText, Qt::transparent);
  button.setPalette(bare);
  QSet<QRgb> face;
  const QImage shown = button.grab().toImage();
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) face.insert(shown.pixel(x, y));
  }
  EXPECT_TRUE(face.contains(QColor(125, 0, 0).rgb()));
  EXPECT_LE(face.size(), 2);

  // Off: the style paints its gradients again.
  platform::SetApplicationColours({Red(75), Red(155), Red(255), Red(0), Red(125), false});
  EXPECT_FALSE(platform::FacesPaintedFlat());
  QSet<QRgb> shaded;
  const QImage plain = button.grab().toImage();
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) shaded.insert(plain.pixel(x, y));
  }
  EXPECT_GT(shaded.size(), 3);
}

// Colour numbers of 8-bit components, as the screen colours hold them.
constexpr int32_t ColourNumber(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Black labels on light grey frames and buttons: the captions read on the
// button faces as they are.
const platform::ApplicationColours kLightGrey{ColourNumber(240, 240, 240), ColourNumber(0, 0, 0),
                                              ColourNumber(255, 255, 255), ColourNumber(0, 0, 0),
                                              ColourNumber(240, 240, 240), false};
// White labels on dark blue frames, light grey buttons: white captions do not
// read on the button faces.
const platform::ApplicationColours kWhiteOnNavy{ColourNumber(0, 0, 64), ColourNumber(255, 255, 255),
                                                ColourNumber(0, 0, 0), ColourNumber(255, 255, 255),
                                                ColourNumber(240, 240, 240), false};

// A test that leaves the application's palette as it found it.
class ApplicationColoursTest : public ::testing::Test {
 protected:
  void TearDown() override { QApplication::setPalette(saved_); }
  QPalette saved_ = QApplication::palette();
};

QColor Caption(const QTabBar& bar) { return bar.palette().color(QPalette::Active, QPalette::WindowText); }

// The caption colour of a tab strip made now, ready to be shown.
QColor NewCaption() {
  QTabBar made;
  made.ensurePolished();
  return Caption(made);
}

// Tab strips write their captions in the label colour made readable on their
// tabs: under colours whose labels read on the button faces the label colour
// itself, under colours whose labels do not the changed colour (and only the
// tab strips), and back again the label colour, on a tab strip shown all the
// while and on one made afterwards.
TEST_F(ApplicationColoursTest, TabStripsTakeTheirCaptionsFromEachScheme) {
  QTabBar shown;
  shown.addTab(QStringLiteral("Main"));
  shown.show();

  platform::SetApplicationColours(kLightGrey);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
  EXPECT_EQ(Caption(shown), QColor(Qt::black));
  EXPECT_EQ(NewCaption(), QColor(Qt::black));

  platform::SetApplicationColours(kWhiteOnNavy);
  QCoreApplication::processEvents();
  const QColor onTabs = QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
  EXPECT_NE(onTabs, QColor(Qt::white));
  EXPECT_GE(ContrastRatio(onTabs, QColor(240, 240, 240)), kLeastTextContrast);
  EXPECT_EQ(Caption(shown), onTabs);
  EXPECT_EQ(NewCaption(), onTabs);
  QLabel label;
  label.ensurePolished();
  EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));

  platform::SetApplicationColours(kLightGrey);
  QCoreApplication::processEvents();
  EXPECT_EQ(Caption(shown), QColor(Qt::black));
  EXPECT_EQ(NewCaption(), QColor(Qt::black));
}

// A control keeps the text colour it was given: a back it does not read on
// changes its text, a later back it reads on brings the given colour back. A
// control made after that one was deleted (often where it was) was given no
// colour: it takes its window's text, made readable.
TEST_F(ApplicationColoursTest, AControlKeepsTheTextColourItWasGiven) {
  platform::SetApplicationColours(kLightGrey);
  QWidget window;
  auto* label = new QLabel(QStringLiteral("Alt"), &window);
  const QColor yellow(255, 255, 0);
  platform::SetForeColour(label, ColourNumber(255, 255, 0));
  platform::SetBackColour(label, ColourNumber(255, 255, 255));
  const QColor onWhite = label->palette().color(QPalette::Active, QPalette::WindowText);
  EXPECT_NE(onWhite, yellow);
  EXPECT_EQ(onWhite, ReadableTextColour(yellow, Qt::white));
  const QColor navy(0, 0, 64);
  platform::SetBackColour(label, ColourNumber(0, 0, 64));
  EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), yellow);

  delete label;
  auto* next = new QLabel(QStringLiteral("Alt"), &window);
  platform::SetBackColour(next, ColourNumber(0, 0, 64));
  const QColor fromWindow = ReadableTextColour(window.palette().color(QPalette::Active, QPalette::WindowText), navy);
  EXPECT_NE(fromWindow, yellow);
  EXPECT_EQ(next->palette().color(QPalette::Active, QPalette::WindowText), fromWindow);
}

}  // namespace
