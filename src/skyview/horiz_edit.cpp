/*
 * Runs the horizon editor's window: it turns mouse, key, scroll bar and button input into calls on
 * model_, then has sky_ repaint the picture from that model. Open disables the main windows and
 * shows a single editor, which deletes itself when closed. The constructor builds the controls,
 * then sky_, then draws for the first time. Each way of closing passes through closeEvent to
 * Unload, which enables the main windows and redraws the chart once.
 */
#include "skyview/horiz_edit.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "mapwin/window_places.h"
#include "platform/painter_surface.h"
#include "platform/picture_box.h"
#include "platform/prompts.h"
#include "platform/shift_state.h"
#include "platform/twips.h"
#include "toolbox/toolbox_access.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

namespace skyview {

namespace {

// The picture: 12495 x 6150 twips.
constexpr double kPictureWidthTwips = 12495;
// A twip is 1/1440 inch, so at 96 pixels to the inch the picture is 833 x 410 pixels.
constexpr double kPictureHeightTwips = 6150;
constexpr double kButtonFontPoints = 8.25;
// Serves as both the arrow step and the page step, so a click on the track moves the view no
// further than an arrow.
constexpr int kScrollSmallChange = 20;
constexpr int kScrollBarMinimumWidth = 60;
constexpr int kButtonPadding = 16;

// The row's order differs from the numbering of EditorCommand, so each entry carries its command,
// and that value rather than its position in the row gives the index in Command1.
struct ButtonText {
  EditorCommand Command;
  const char* Caption;
  const char* ToolTip;
  bool Bold;
};

// The buttons in the order of the row.
constexpr std::array<ButtonText, kEditorCommandCount> kButtons = {{
    {EditorCommand::Reset, "Reset", "Return to the horizon before the edition", false},
    {EditorCommand::Initialize, "Initialize", "Delete the horizon and leave it plain (0 deg in all sky)", false},
    {EditorCommand::UpdateSky, "Update sky", "Refresh the map and show the constellations at the current instant",
     false},
    {EditorCommand::Memorize, "Memorize", "Establish an undo point to be recovered if needed", false},
    {EditorCommand::Undo, "Undo", "Return to the last recorded undo point (previosly set with [Memorise])", false},
    {EditorCommand::Help, "Help", "How should I create and edit my local horizon?", true},
    {EditorCommand::Save, "Save to disk", "Store in disk the instant horizon for being used in further sessions",
     true},
    {EditorCommand::Load, "Load from disk",
     "Load a previously horizon for being used in further sessions (default horizon if accepted)", true},
    {EditorCommand::Accept, "Accept changes",
     "End edition keeping changes and return to the normal maps (it will be saved as default horizon)", true},
    {EditorCommand::Cancel, "Cancel edition", "Discard all changes and leave the horizon as it was before the edition",
     true},
}};

using core::CallHook;

// The size goes in through setPointSizeF because 8.25 is not a whole number of points.
QFont ButtonFont(bool bold) {
  QFont font(platform::MapFontFamily(QStringLiteral("Arial")));
  font.setPointSizeF(kButtonFontPoints);
  font.setBold(bold);
  return font;
}

}  // namespace

// The returned reference is good only while the window is open, since closing deletes it.
HorizEdit& HorizEdit::Open() {
  if (Existing() == nullptr) {
    // No owner is kept: WA_DeleteOnClose, set in the constructor, frees the window.
    auto* editor = new HorizEdit;
    toolbox::SetMainWindowsEnabled(*editor, false);
    mapwin::PlaceWindowCoveringLeast(*editor);
    editor->show();
  }
  // Relies on a newly made editor being known to Existing() as soon as it is constructed.
  HorizEdit& editor = *Existing();
  editor.raise();
  editor.activateWindow();
  editor.Picture1->setFocus(Qt::OtherFocusReason);
  return editor;
}

HorizEdit::HorizEdit()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("HorizEdit"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Orvantix: Horizon editor"));
  setWindowIcon(QApplication::windowIcon());

  const QSize pictureSize(platform::TwipsToWholePixels(kPictureWidthTwips),
                          platform::TwipsToWholePixels(kPictureHeightTwips));
  Picture1 = new platform::PictureBox(this, QStringLiteral("Picture1"), pictureSize, 0, platform::SurfaceFont{});
  Picture1->setFixedSize(pictureSize);
  Picture1->setFocusPolicy(Qt::StrongFocus);
  // Sends the picture's events through eventFilter below. The strong focus policy above is what
  // lets the picture receive keys at all.
  Picture1->installEventFilter(this);

  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setRange(kEditorScrollMinimum, kEditorScrollMaximum);
  HScroll1->setSingleStep(kScrollSmallChange);
  HScroll1->setPageStep(kScrollSmallChange);
  // Set before valueChanged is connected: the handler calls Draw, which uses sky_, and sky_ does
  // not exist yet.
  HScroll1->setValue(kEditorScrollOpening);
  // A change counts once the thumb is released, as after an arrow or a
  // track click.
  HScroll1->setTracking(false);
  // The bar takes what the buttons leave of the picture's width.
  HScroll1->setMinimumWidth(kScrollBarMinimumWidth);
  // With the width ignored, the bar's own size hint cannot widen the row; its stretch of 1 makes
  // it fill the space the fixed buttons leave.
  HScroll1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) {
    model_.Scroll(value);
    Draw();
  });

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  row->addWidget(HScroll1, 1);
  // Sized in advance because the loop fills the places by command number and not in sequence: the
  // first button made, Reset, goes to place 2.
  Command1.assign(kEditorCommandCount, nullptr);
  for (const ButtonText& text : kButtons) {
    auto* button = new QPushButton(QString::fromLatin1(text.Caption), this);
    const int index = static_cast<int>(text.Command);
    button->setObjectName(QStringLiteral("Command1(%1)").arg(index));
    button->setToolTip(QString::fromLatin1(text.ToolTip));
    button->setFont(ButtonFont(text.Bold));
    // As wide as the caption needs (the style's wider minimum would push the
    // row past the picture's width).
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + kButtonPadding);
    button->setAutoDefault(false);
    // A mouse click on a button does not take the focus, so the arrow keys go on reaching the
    // picture.
    button->setFocusPolicy(Qt::TabFocus);
    // The command is captured by value, as the click comes long after the loop has ended.
    connect(button, &QPushButton::clicked, this, [this, command = text.Command] { CommandClick(command); });
    Command1[static_cast<std::size_t>(index)] = button;
    row->addWidget(button);
  }

  StatusLine = new QLabel(this);
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  StatusLine->setFont(ButtonFont(false));
  // Reserves a line of text even while the status is empty, so that the fixed-size window does not
  // change height when a message appears.
  StatusLine->setMinimumHeight(StatusLine->fontMetrics().height() + 4);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 2);
  layout->setSpacing(2);
  layout->addWidget(Picture1);
  layout->addLayout(row);
  layout->addWidget(StatusLine);
  // The window takes the size its controls need and keeps it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Made once Picture1 has its fixed size, from which the hidden image takes its own, and before
  // Draw, which uses it.
  sky_ = std::make_unique<EditorSkyPicture>(*Picture1);
  Draw();
}

// After a normal close Unload has already called Forget; this covers a window destroyed without a
// close event.
HorizEdit::~HorizEdit() {
  Forget();
}

// Cheap to call after any step: the sky is computed again only if the model has marked it stale,
// otherwise just the overlay is repainted. The status is read last, so it shows the outcome of the
// latest step.
void HorizEdit::Draw() {
  sky_->Draw(model_);
  StatusLine->setText(model_.Status());
}

// A button reached with Tab holds the focus after it is pressed; handing it back lets the arrow
// keys work on the picture again.
void HorizEdit::EndCommand() {
  Draw();
  Picture1->setFocus(Qt::OtherFocusReason);
}

// Accept and Cancel return straight after close(), with no drawing on a window that is going away.
// The other commands leave the switch and finish in EndCommand. A new command needs its case here
// and its entry in kButtons.
void HorizEdit::CommandClick(EditorCommand command) {
  switch (command) {
    case EditorCommand::Accept:
      // Has to come before close(), which redraws the chart on its way through Unload, so that the
      // redraw follows the acceptance. Cancel differs only in leaving this call out.
      model_.Accept();
      close();
      return;
    case EditorCommand::Cancel:
      close();
      return;
    case EditorCommand::Reset:
      model_.Reset();
      break;
    case EditorCommand::Initialize:
      model_.Initialize();
      break;
    case EditorCommand::UpdateSky:
      model_.UpdateSky();
      break;
    case EditorCommand::Memorize:
      model_.Memorize();
      break;
    case EditorCommand::Undo:
      model_.Undo();
      break;
    case EditorCommand::Save:
      model_.Save();
      break;
    case EditorCommand::Help:
      platform::prompts().Message(HorizonEditorHelpLines().join(QStringLiteral("\r\n")), HorizonEditorHelpTitle(),
                                  platform::Buttons::Ok);
      break;
    case EditorCommand::Load:
      model_.Load();
      break;
  }
  EndCommand();
}

// The flag lets the body run once, however many close events arrive. Forget comes first, so that
// an Open from here on makes a new window instead of raising this one. The main windows are
// enabled before the redraw.
void HorizEdit::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Forget();
  toolbox::SetMainWindowsEnabled(*this, true);
  if (core::HorizonViewActive == -1) {
    CallHook(core::Hooks().SkyView.DrawHorizonView);
  } else {
    CallHook(core::Hooks().Map.RedrawMainChart, core::RedrawMode::Normal);
  }
}

// The event is accepted in all cases, so closing cannot be refused. The close box does what Cancel
// does: neither calls Accept on the model.
void HorizEdit::closeEvent(QCloseEvent* event) {
  Unload();
  event->accept();
}

// Returning true stops the event here, so the picture box does not handle these mouse events or
// key releases itself. All its other events, key presses among them, take their normal course.
bool HorizEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture1) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        PictureMouse(event);
        return true;
      case QEvent::KeyRelease:
        PictureKeyReleased(static_cast<QKeyEvent*>(event)->key());
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// FromDevice uses the scale left by the last overlay: the top left pixel becomes the view's left
// azimuth and altitude 60. The model thus works in degrees and knows nothing of pixels.
void HorizEdit::PictureMouse(QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF point = Picture1->Surface().FromDevice(mouse->position().x(), mouse->position().y());
  const auto x = static_cast<float>(point.x());
  const auto y = static_cast<float>(point.y());
  switch (event->type()) {
    // The second press of a quick double click is a press like the first.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      Picture1->setFocus(Qt::MouseFocusReason);
      // Any button but the right one inserts or picks up a node; the right
      // one, or any of Shift, Ctrl, Alt and Meta held, deletes.
      const bool left = mouse->button() != Qt::RightButton && platform::ShiftState(mouse->modifiers()) == 0;
      // Only a deletion is painted at once. After any other press just the status changes, and a
      // new node appears with the first drag or, at the latest, when the button is released.
      if (model_.Press(x, y, left) == EditorPress::Deleted) {
        Draw();
      } else {
        StatusLine->setText(model_.Status());
      }
      break;
    }
    case QEvent::MouseMove:
      // The left button must be the only one held, otherwise Drag is not called at all. A move the
      // model does not take up costs no repaint, and one it does repeats only the overlay, not the
      // sky.
      if (mouse->buttons() == Qt::LeftButton && model_.Drag(x, y)) sky_->DrawOverlay(model_);
      break;
    // Of the four event types the filter passes on, only the release arrives here; the full Draw
    // also brings the status up to date after a drag.
    default:
      Draw();
      break;
  }
}

// Other keys return before Draw, so typing on the picture causes no repaint.
void HorizEdit::PictureKeyReleased(int key) {
  if (key == Qt::Key_Left) {
    model_.StepLeft();
  } else if (key == Qt::Key_Right) {
    model_.StepRight();
  } else {
    return;
  }
  Draw();
}

void ShowHorizonEditor() { HorizEdit::Open(); }

// Callers reach the editor through this hook without depending on the window class, so it has to
// be registered before the first request to open the editor.
void RegisterHorizonEditorHooks() { core::Hooks().SkyView.ShowHorizonEditor = ShowHorizonEditor; }

}  // namespace skyview
