/*
 * Turns a list of double stars into an orbit plot and a caption on the toolbox, and can move the
 * main chart to the current star. The button's hook reaches BinaryStarButton, which fills List1
 * only while it is empty; row changes and mouse releases then meet in PickRow, which stores the
 * row and passes the line's text to PlotOnToolbox. SelectedBinaryRow lies outside the window, so a
 * choice is plotted again when a new list is filled. CenterMapOnBinary works from CurrentBinary,
 * not from the list, and needs no window.
 */
#include "solarsys/vis_bin.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "mapwin/chart_centre.h"
#include "mapwin/window_places.h"
#include "platform/fixed_pitch_font.h"
#include "platform/painter_surface.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "solarsys/visual_binaries.h"
#include "toolbox/toolbox_access.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>

#include <algorithm>

namespace solarsys {

namespace {

// The window's size on load and on each activation, pixels. A line longer
// than the list is wide is reached with the list's horizontal scroll bar.
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 400;
// The room the list leaves below and to the right of it, twips.
constexpr double kListBottomTwips = 300;
constexpr double kListRightTwips = 100;
// ScreenColours entries of the window: frames and labels.
constexpr int kFrameColourEntry = 8;
constexpr int kLabelColourEntry = 10;
// The orbit picture's size when there is no toolbox to draw on.
constexpr int kScratchPictureSize = 200;

const QString kCaption = QStringLiteral("Visual binary stars - click to plot any star");
const QString kClipboardCaption = QStringLiteral("Visual binaries - Click on the list to select which to plot");

}  // namespace

VisBIN::VisBIN(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("VisBIN"));
  setWindowTitle(kCaption);
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  List1->setTextElideMode(Qt::ElideNone);
  platform::FollowWindowColours(this, this, {List1}, core::ScreenColours[kFrameColourEntry],
                                core::ScreenColours[kLabelColourEntry]);
  List1->installEventFilter(this);
  // Qt delivers mouse events to the viewport and focus events to the list itself, so eventFilter
  // has to watch both.
  List1->viewport()->installEventFilter(this);
  connect(List1, &QListWidget::currentRowChanged, this, [this](int row) { PickRow(row); });
  // Comes last because resizing leads to resizeEvent, which uses List1.
  PlaceWindow();
}

VisBIN::~VisBIN() {
  // The list is a child and is destroyed later, by the QWidget base. Without this a row change
  // during that teardown would call PickRow on a window already half gone.
  disconnect(List1, nullptr, this, nullptr);
  Forget();
}

void VisBIN::PlaceWindow() {
  resize(kWindowWidth, kWindowHeight);
  mapwin::PlaceWindowCoveringLeast(*this);
}

void VisBIN::BinaryStarButton() {
  core::CallHook(core::Hooks().Help.AppendClipboardList, core::ClipboardListStep::Restart, QStringList(), kClipboardCaption);
  // A failed load leaves the list empty, so the next press tries the file again; after a good load
  // the same lines are reused, with the map time taken at that load.
  if (List1->count() > 0) {
    show();
    return;
  }
  LoadVisualBinaries();
}

void VisBIN::LoadVisualBinaries() {
  const QString path = platform::ResolvePath(core::CurrentChartState.RootFolder, QString::fromLatin1(kVisualBinaryFile));
  QFile file(path);
  BinaryCatalogue catalogue;
  if (file.open(QIODevice::ReadOnly)) catalogue = ReadVisualBinaries(file.readAll(), MapTimeAsYear());
  if (!catalogue.Found) {
    // A file that exists but gave no catalogue gets the unreadable text; a directory of that name
    // counts as missing.
    const char* text = QFileInfo(path).isFile() ? kBinaryFileUnreadableText : kBinaryFileMissingText;
    platform::prompts().Message(QString::fromLatin1(text), QString::fromLatin1(kBinaryFileMissingTitle),
                                platform::Buttons::Ok);
    return;
  }
  List1->addItems(catalogue.Lines);
  // The selection acts as a click on that line.
  if (SelectedBinaryRow >= 0 && SelectedBinaryRow < List1->count()) List1->setCurrentRow(SelectedBinaryRow);
  show();
}

void VisBIN::PickRow(int row) {
  // Qt reports row -1 when no line is current, for instance on a release over an empty list.
  if (row < 0 || row >= List1->count()) return;
  SelectedBinaryRow = row;
  // A click on a new line arrives here twice, by the row change and by the release, so plotting
  // must be repeatable. A click on the current line arrives by the release alone.
  PlotOnToolbox(List1->item(row)->text());
}

bool VisBIN::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      // A size the user dragged lasts only until the next activation.
      PlaceWindow();
      break;
    case QEvent::WindowDeactivate:
      hide();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool VisBIN::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1 && event->type() == QEvent::FocusIn) PlaceWindow();
  // A popup such as a context menu takes the focus only for a while, so that loss must not hide
  // the window.
  if (watched == List1 && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    hide();
  }
  // A button released over the list acts as a click on the selected line.
  if (watched == List1->viewport() && event->type() == QEvent::MouseButtonRelease) PickRow(List1->currentRow());
  return QWidget::eventFilter(watched, event);
}

void VisBIN::closeEvent(QCloseEvent* event) {
  hide();
  // Ignoring the event stops Qt from closing the window, which keeps its filled list for the next
  // press.
  event->ignore();
}

void VisBIN::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // With the list at the top left corner and 15 twips to a pixel, a window 400 pixels high gives
  // 400 - 0 - 20 = 380. Very small windows would give negative sizes, hence the floor of 0 below.
  const int height = this->height() - List1->y() - platform::TwipsToPixels(kListBottomTwips);
  const int width = this->width() - List1->x() - platform::TwipsToPixels(kListRightTwips);
  List1->setGeometry(List1->x(), List1->y(), std::max(0, width), std::max(0, height));
}

void CenterMapOnBinary() {
  if (IsEmptyBinary(CurrentBinary)) return;
  const float ra = DecodePackedSexagesimal(BinaryPackedRA(CurrentBinary), false);
  const float dec = DecodePackedSexagesimal(BinaryPackedDec(CurrentBinary), true);
  // The star's place is the custom point, then typed into the centre boxes
  // and applied as typed coordinates.
  mapwin::MoveChartCentre(ra, dec);
  core::ChartState& s = core::CurrentChartState;
  core::TargetRA = ra;
  core::TargetDec = dec;
  s.FieldOfView = 4;
  s.RedrawEnabled = -1;
  // Plain decimals with a blank before a value that is not negative.
  const auto box = [](float value) { return (value < 0 ? QString() : QStringLiteral(" ")) + core::DecimalNumberText(value); };
  core::ToolboxControlStore& store = core::ToolboxControls();
  store.SetText(core::kCentreRaBox, box(ra));
  store.SetText(core::kCentreDecBox, box(dec));
  // Must agree with the FieldOfView set above, as the hook below runs when the state and the three
  // boxes are both filled.
  store.SetText(core::kFieldBox, QStringLiteral(" 4"));
  core::CallHook(core::Hooks().ToolboxPanels.ApplyMapField, 0, 13);
}

void PlotOnToolbox(const QString& line) {
  toolbox::SolarPage* box = toolbox::SolarTab();
  QLabel* picture = box != nullptr ? box->Picture12 : nullptr;
  // A picture not yet laid out, or none at all, gets the scratch size; the plot still runs because
  // it also yields the caption.
  const QSize size = picture != nullptr && picture->width() > 1 && picture->height() > 1
                         ? picture->size()
                         : QSize(kScratchPictureSize, kScratchPictureSize);
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QString caption;
  {
    // The inner block ends the surface's life before the image is copied to the label, so no
    // painter is still open on it.
    platform::PainterSurface surface(image);
    surface.SetBackColor(core::kBlack);
    caption = PlotBinaryOrbit(line, surface);
    surface.Flush();
  }
  if (picture != nullptr) picture->setPixmap(QPixmap::fromImage(image));
  // Dropping the carriage returns leaves a single line feed from each CR LF pair.
  if (box != nullptr && box->Text15 != nullptr) box->Text15->setPlainText(QString(caption).replace(u'\r', QString()));
}

void RegisterVisualBinaryHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.SolarSystem.CenterMapOnBinary = CenterMapOnBinary;
  hooks.SolarSystem.ListBinaryEphemeris = ListBinaryEphemeris;
  // Instance() is called inside the lambda, so registering builds no window; the first press does.
  hooks.SolarSystem.ShowVisualBinaries = [] { VisBIN::Instance().BinaryStarButton(); };
}

}  // namespace solarsys
