/*
 * Shows the help slides in a modal, frameless window and opens the HTML handbook on request. The
 * constructor builds the controls and reads HELP.INF into slides_, and showEvent then starts at
 * the first slide. A choice in Combo1 and both step buttons end in ShowChosenSlide, which loads
 * the picture and sets the buttons. Combo1 and slides_ share one order, so a list position is also
 * the index of its slide.
 */
#include "help/visual_help.h"

#include "core/chart_state.h"
#include "mapwin/window_places.h"
#include "platform/desktop_open.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace help {
namespace {

// The cast drops any fraction of a pixel.
int Px(double twips) { return static_cast<int>(platform::TwipsToPixels(twips)); }

// The label belongs to `parent`, which deletes it. `colour` goes into a style sheet, so it takes a
// name such as "white" as well as an rgb() form.
QLabel* TextLabel(const QString& text, const char* colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
  return label;
}

}  // namespace

VisualHelp::VisualHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName(QStringLiteral("VisualHelp"));
  setWindowTitle(QString::fromLatin1(kVisualHelpCaption));
  setWindowIcon(QApplication::windowIcon());
  // RunVisualHelp keeps the window on the stack, so Qt must not delete it when it closes.
  setAttribute(Qt::WA_DeleteOnClose, false);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  setFixedSize(Px(kVisualHelpWidthTwips), Px(kVisualHelpHeightTwips));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  // With the size ignored, a large pixmap cannot push the layout apart; the label takes the room
  // that is left to it.
  Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setToolTip(QStringLiteral("Go directly to an intermediate help slide"));
  Command2[0] = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QStringLiteral("Previous"), this);
  Command2[0]->setObjectName(QStringLiteral("Command2(0)"));
  Command2[0]->setToolTip(QStringLiteral("Show the previous help slide"));
  Command2[1] = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Next"), this);
  Command2[1]->setObjectName(QStringLiteral("Command2(1)"));
  Command2[1]->setToolTip(QStringLiteral("Show the next help slide"));
  Command1[0] = new QPushButton(QStringLiteral("Close Quick Visual Help and return to Orvantix"), this);
  Command1[0]->setObjectName(QStringLiteral("Command1(0)"));
  Command1[0]->setToolTip(QStringLiteral("Leave help and return to the Orvantix normal operation"));
  Command1[1] = new QPushButton(QStringLiteral("Open the Orvantix HTML Handbook"), this);
  Command1[1]->setObjectName(QStringLiteral("Command1(1)"));
  Command1[1]->setToolTip(QStringLiteral("Offline-load the Orvantix handbook (comprehensive help)"));
  Label1 = TextLabel(QStringLiteral("Press the \"Previous\" and \"Next\" buttons to change to the previous or next help slide. "
                                    "When you finish to see them, click the right button to return to Orvantix"),
                     "white", this);
  Label2[0] = TextLabel(QStringLiteral("When no picture shows, the help slides are missing: they ship with Orvantix "
                                       "as HELP1.JPG, HELP2.JPG ... in the HELP folder of the data folder, listed "
                                       "in HELP.INF"),
                        "white", this);
  Label2[1] = TextLabel(
      QStringLiteral("You can also update the help slides (just unzip the files in the HELP folder)"),
      "white", this);
  Label2[2] = TextLabel(QStringLiteral("Orvantix critical help"), "rgb(0, 255, 0)", this);
  for (std::size_t i = 0; i < Label2.size(); ++i) Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
  Label1->setObjectName(QStringLiteral("Label1"));

  // The slide above, the band of texts, the list and the buttons below it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  // The stretch of 1 gives the slide the height that the rows below do not need.
  layout->addWidget(Image1, 1);
  auto* texts = new QHBoxLayout;
  auto* helpTexts = new QVBoxLayout;
  helpTexts->addWidget(Label2[2]);
  helpTexts->addWidget(Label2[0]);
  helpTexts->addWidget(Label2[1]);
  texts->addLayout(helpTexts, 1);
  texts->addWidget(Label1, 1);
  layout->addLayout(texts);
  // The band: the slide choice, then the two buttons at their full width.
  auto* band = new QHBoxLayout;
  band->addWidget(Command2[0]);
  band->addWidget(Combo1, 1);
  band->addWidget(Command2[1]);
  layout->addLayout(band);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1[1]);
  buttons->addWidget(Command1[0]);
  layout->addLayout(buttons);

  // `activated` reports only a user's choice, not setCurrentIndex. Code that moves the list must
  // therefore call ShowChosenSlide itself, as showEvent, Next and Previous do.
  connect(Combo1, &QComboBox::activated, this, &VisualHelp::ShowChosenSlide);
  connect(Command2[0], &QPushButton::clicked, this, &VisualHelp::Previous);
  connect(Command2[1], &QPushButton::clicked, this, &VisualHelp::Next);
  connect(Command1[0], &QPushButton::clicked, this, &QDialog::accept);
  connect(Command1[1], &QPushButton::clicked, this, &VisualHelp::OpenHandbook);

  // The slide list.
  const QString root = core::CurrentChartState.RootFolder;
  helpFolder_ = platform::ResolvePath(root, QStringLiteral("HELP"));
  QFile list(platform::ResolvePath(helpFolder_, QStringLiteral("HELP.INF")));
  if (list.open(QIODevice::ReadOnly)) {
    // helpFolder_ must be set before this call, because the check resolves each name against it. A
    // line such as "= Title" gives an empty name and is refused. When the list cannot be opened,
    // slides_ stays empty.
    slides_ = ParseSlideList(list.readAll(), [this](const QString& name) {
      return !name.isEmpty() && QFileInfo(platform::ResolvePath(helpFolder_, name)).isFile();
    });
  }
  // One entry is added for each slide, in order; adding or sorting entries on one side only would
  // pair titles with the wrong pictures.
  for (const Slide& slide : slides_) Combo1->addItem(slide.Title);
  // Both buttons stay off until ShowChosenSlide gets a valid position, so an empty list leaves
  // them off.
  Command2[0]->setEnabled(false);
  Command2[1]->setEnabled(false);

  // Centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The difference of the centres is the window's top left corner: for an area of 1920 x 1080 at
    // 0,0 and a window of 800 x 600, (959,539) - (399,299) gives (560,240).
    mapwin::PlaceWindowOnScreen(*this, area.center() - rect().center());
  }
}

void VisualHelp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!slides_.empty()) {
    // Every showing starts again at the first slide. Setting the index does not load a picture,
    // hence the direct call after it.
    Combo1->setCurrentIndex(0);
    ShowChosenSlide(0);
  }
  Combo1->setFocus(Qt::OtherFocusReason);
}

void VisualHelp::ShowChosenSlide(int position) {
  const int count = static_cast<int>(slides_.size());
  // An empty Combo1 has the position -1, which ends here with both buttons off.
  if (position < 0 || position >= count) {
    Command2[0]->setEnabled(false);
    Command2[1]->setEnabled(false);
    return;
  }
  Command2[0]->setEnabled(true);
  Command2[1]->setEnabled(true);
  // currentSlide_ counts from 1, while positions count from 0.
  currentSlide_ = position + 1;
  // The name is built from the number, not taken from the listed file, so the file checked while
  // reading the list may differ from the one loaded here.
  const QString path =
      platform::ResolvePath(helpFolder_, SlidePictureName(slides_[static_cast<std::size_t>(position)].Number));
  // A missing or unreadable picture keeps the one shown.
  QImage picture;
  if (QFileInfo(path).isFile() && picture.load(path)) {
    picture_ = picture;
    shownPath_ = path;
    // The window's size stands in while the label has no size yet. A 1600 x 1200 picture in a room
    // of 800 x 500 becomes 666 x 500; a smaller picture is enlarged. picture_ keeps the unscaled
    // image.
    const QSize room = Image1->size().isValid() && !Image1->size().isEmpty() ? Image1->size() : size();
    Image1->setPixmap(QPixmap::fromImage(picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }
  // Both were enabled above, so only the ends need switching off; a list of one slide turns off
  // both.
  if (position == 0) Command2[0]->setEnabled(false);
  if (position == count - 1) Command2[1]->setEnabled(false);
}

void VisualHelp::Next() {
  // At the last slide the position stays and the same slide is loaded again. With an empty list,
  // -1 is not below -1, so ShowChosenSlide receives -1.
  const int position = Combo1->currentIndex();
  if (position < Combo1->count() - 1) Combo1->setCurrentIndex(position + 1);
  ShowChosenSlide(Combo1->currentIndex());
}

void VisualHelp::Previous() {
  const int position = Combo1->currentIndex();
  if (position > 0) Combo1->setCurrentIndex(position - 1);
  ShowChosenSlide(Combo1->currentIndex());
}

void VisualHelp::OpenHandbook() { OpenHtmlHandbook(); }

void OpenHtmlHandbook() {
  // The root folder is read at each call, and without a handbook file there nothing happens.
  const QString handbook = platform::ResolvePath(core::CurrentChartState.RootFolder, QStringLiteral("Handbook.html"));
  if (QFileInfo(handbook).isFile()) platform::OpenWithDesktop(handbook);
}

void RunVisualHelp() {
  // A new window is built for each call, so HELP.INF is read afresh. exec returns only once the
  // window is closed, and the window is destroyed right after.
  VisualHelp window(QApplication::activeWindow());
  window.exec();
}

}  // namespace help
