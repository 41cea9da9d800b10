/*
 * Builds three small windows in code, a splash, a progress window and a restart question, and
 * supplies the centring that the setup window also uses. Each constructor makes its labels without
 * a parent, hands them to a layout that takes ownership, and centres the window last, when its
 * size is known. The splash closes on a click and the progress window changes its text through
 * SetStep. The restart question runs modally in Ask and leaves its answer in core::HelpAfterSetup
 * for the caller to read.
 */
#include "app/small_windows.h"

#include "core/chart_state.h"
#include "core/program_pictures.h"
#include "core/startup_state.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

namespace {

// The label has no parent yet: it must go into a layout, which makes it a child of the window and
// so gets it deleted with it.
QLabel* NamedLabel(const QString& text, const QString& name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  return label;
}

// Works on a copy, so the base font is unchanged: a 10 point base with factor 3.0 gives 30 points.
// The base must be sized in points, as Qt reports -1 for a font sized in pixels.
QFont ScaledFont(const QFont& base, double factor, bool bold) {
  QFont font = base;
  font.setPointSizeF(base.pointSizeF() * factor);
  font.setBold(bold);
  return font;
}

}  // namespace

// Shrinks or grows the window to its content first, because the position follows from the size. On
// a free area of 1920 x 1040 at (0, 0), a 520 x 300 window goes to (700, 370). The area's own left
// and top are added, so this also holds on a second screen or beside a task bar. With no screen at
// all the window is resized but not moved.
void CentreOnScreen(QWidget& window) {
  window.adjustSize();
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  const QRect area = screen->availableGeometry();
  const QSize size = window.frameGeometry().size();
  window.move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

// ---------------------------------------------------------------------------
// Splash

Presentacion::Presentacion(const QString& root, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Presentacion"));
  setWindowTitle(QStringLiteral("Orvantix"));
  setWindowIcon(QApplication::windowIcon());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Places 1 and 3 stay null, as does Label2[0] below, so a loop over these members would have to
  // test for null.
  Image1 = {NamedLabel(QString(), QStringLiteral("Image1(0)")), nullptr,
            NamedLabel(QString(), QStringLiteral("Image1(2)")), nullptr,
            NamedLabel(QString(), QStringLiteral("Image1(4)"))};
  QLabel* panel = Image1[2];
  panel->setMinimumSize(520, 300);
  // A label does not paint its background by itself; without this the dark palette colour would
  // not show.
  panel->setAutoFillBackground(true);
  QPalette night = panel->palette();
  night.setColor(QPalette::Window, QColor(4, 8, 40));
  night.setColor(QPalette::WindowText, QColor(230, 230, 255));
  panel->setPalette(night);
  // The night sky of the data root fills the panel; the dark colour stays
  // behind it and stands alone without the picture.
  const QImage sky = core::LoadRootPicture(root, core::RootPicture::Night);
  if (!sky.isNull()) {
    panel->setPixmap(QPixmap::fromImage(sky));
    panel->setScaledContents(true);
    // Takes the larger value in each direction: a picture of 800 x 250 gives a minimum of 800 x
    // 300.
    panel->setMinimumSize(panel->minimumSize().expandedTo(sky.size()));
  }
  outer->addWidget(panel);

  // The layout belongs to the panel and not to the window, which makes the texts children of the
  // picture label and draws them on top of it.
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(24, 24, 24, 16);
  const QString release = QStringLiteral("Release ") + core::ProgramVersionText();
  Label5 = NamedLabel(QStringLiteral("Orvantix"), QStringLiteral("Label5"));
  Label5->setFont(ScaledFont(font(), 3.0, true));
  Label2 = {nullptr, NamedLabel(QStringLiteral("A deep sky atlas, library, night planner and companion for the deep "
                                               "sky observer"),
                                QStringLiteral("Label2(1)"))};
  Label2[1]->setWordWrap(true);
  Label2[1]->setFont(ScaledFont(font(), 1.2, false));
  Label4 = NamedLabel(release, QStringLiteral("Label4"));
  Label4->setFont(ScaledFont(font(), 1.1, true));
  Label3 = {NamedLabel(QStringLiteral("Reading the settings and the catalogues..."), QStringLiteral("Label3(0)")),
            NamedLabel(QStringLiteral("Click to close this window"), QStringLiteral("Label3(1)")),
            NamedLabel(release, QStringLiteral("Label3(2)"))};
  // The program's icon at its own size beside the title, the strip stretched
  // across the texts' width under them.
  QLabel* icon = Image1[4];
  icon->setPixmap(QPixmap::fromImage(core::LoadProgramPicture(core::ProgramPicture::ProgramIcon)));
  icon->setFixedSize(icon->pixmap().size());
  QLabel* strip = Image1[0];
  const QImage band = core::LoadProgramPicture(core::ProgramPicture::SplashStrip);
  strip->setPixmap(QPixmap::fromImage(band));
  strip->setScaledContents(true);
  strip->setFixedHeight(band.height());
  // Ignored keeps the picture's own width out of the layout's reckoning, so a wide strip cannot
  // widen the window; the fixed height above keeps it from being stretched downwards.
  strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* title = new QHBoxLayout;
  title->setSpacing(12);
  title->addWidget(icon, 0, Qt::AlignVCenter);
  title->addWidget(Label5, 1);
  column->addLayout(title);
  column->addWidget(strip);
  column->addWidget(Label2[1]);
  column->addWidget(Label4);
  column->addStretch(1);
  for (QLabel* label : Label3) {
    column->addWidget(label);
  }
  // A click on the window or on any of its labels closes it.
  for (QLabel* label : findChildren<QLabel*>()) {
    label->installEventFilter(this);
  }
  CentreOnScreen(*this);
}

void Presentacion::mousePressEvent(QMouseEvent*) { close(); }

bool Presentacion::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    close();
    // Swallows the press, so that it does not travel on from the label to the window and close it
    // a second time.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Progress window

msgwin::msgwin(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  setObjectName(QStringLiteral("msgwin"));
  setWindowTitle(QStringLiteral("Generating sky atlas"));
  setWindowIcon(QApplication::windowIcon());
  auto* column = new QVBoxLayout(this);
  Label1 = NamedLabel(QStringLiteral("Working,  please wait ..."), QStringLiteral("Label1"));
  Label2 = NamedLabel(QStringLiteral("Making maps"), QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setWordWrap(true);
  Label2->setFont(ScaledFont(font(), 1.6, true));
  Label2->setMinimumWidth(320);
  column->addWidget(Label1);
  column->addWidget(Label2);
  CentreOnScreen(*this);
}

void msgwin::SetStep(const QString& text) {
  Label2->setText(text);
  // Paints at once instead of waiting for the event loop, so the new step shows even while the
  // caller is busy with long work. A hidden window paints nothing.
  Label2->repaint();
}

// ---------------------------------------------------------------------------
// Restart window

restarting::restarting(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("restarting"));
  setWindowTitle(QStringLiteral("A new INI file was created"));
  setWindowIcon(QApplication::windowIcon());
  setModal(true);
  auto* column = new QVBoxLayout(this);
  Label1 = {NamedLabel(QStringLiteral("The program must be now closed and restarted to load the new INI "
                                      "specifications. Do you want to load the help info to learn how to use the "
                                      "program?"),
                       QStringLiteral("Label1(0)")),
            NamedLabel(QStringLiteral("You can load the visual help at any moment by clicking the help button in "
                                      "the toolbox, and selecting then the Quick Visual Help option. Other help "
                                      "items are available from there."),
                       QStringLiteral("Label1(1)"))};
  Label1[0]->setFont(ScaledFont(font(), 1.0, true));
  for (QLabel* label : Label1) {
    label->setWordWrap(true);
    label->setMinimumWidth(420);
  }
  Command1 = {new QPushButton(QStringLiteral("Load the help info and close the program")),
              new QPushButton(QStringLiteral("No thanks, just close the program"))};
  // The quick-reference picture of the map's main actions, between the texts.
  Image1 = NamedLabel(QString(), QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  const QImage quickHelp = core::LoadRootPicture(core::CurrentChartState.RootFolder, core::RootPicture::QuickHelp);
  if (!quickHelp.isNull()) Image1->setPixmap(QPixmap::fromImage(quickHelp));
  // A hidden label takes no room in the layout, so without the picture the two texts move
  // together.
  Image1->setVisible(!quickHelp.isNull());
  column->addWidget(Label1[0]);
  column->addWidget(Image1);
  column->addWidget(Label1[1]);
  auto* buttons = new QHBoxLayout;
  // The position in Command1 is the answer handed to Choose, 0 for the help and 1 for just
  // closing, so the buttons cannot be swapped without changing Choose.
  for (int i = 0; i < static_cast<int>(Command1.size()); ++i) {
    Command1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
    // Buttons in a dialog react to Enter by default; switched off, Enter picks neither answer.
    Command1[static_cast<std::size_t>(i)]->setAutoDefault(false);
    connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { Choose(i); });
    buttons->addWidget(Command1[static_cast<std::size_t>(i)]);
  }
  column->addLayout(buttons);
  // A fixed dialog border.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  CentreOnScreen(*this);
}

// Stores -1 for yes and 0 for no, the form in which Config::Proceed tests it. Both answers accept
// the dialog, which ends exec() in Ask.
void restarting::Choose(int index) {
  core::HelpAfterSetup = index == 0 ? -1 : 0;
  accept();
}

// Returns only when the dialog has closed. Escape or the title bar closes it without a call to
// Choose, and HelpAfterSetup then keeps its earlier value.
void restarting::Ask(QWidget* parent) {
  restarting window(parent);
  window.exec();
}

}  // namespace app
