#include "help/text_viewer.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/clipboard_copy.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "mapwin/window_places.h"
#include "platform/fixed_pitch_font.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/text_lines.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/quick_finder_lists.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <optional>

namespace help {

namespace {

// The object name of the folder setup window.
constexpr char kFolderSetupWindowName[] = "Config";

// ScreenColours entries of the window: its background and its text.
constexpr int kBackColourEntry = 8;
constexpr int kTextColourEntry = 10;

using platform::TwipsToWholePixels;

// Clears a flag when it goes out of scope.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// Selects line `row` of the toolbox's output list and runs its click, as a
// user's choice of that line does; a row the list does not hold is ignored.
void SelectOutputLine(int row) {
  core::ToolboxControlStore& controls = core::ToolboxControls();
  if (row < 1 || controls.Lines(core::kOutputList).size() < row + 1) return;
  controls.SetValue(core::kOutputList, row);
  toolbox::PreviewOutputLine();
}

// The folder setup window Config, when it exists, takes input or not. It is
// a window of the program's top layer, so it is found by its name; opening
// it enables it in any case, so a window not made yet needs nothing.
void SetFolderSetupEnabled(bool enabled) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String(kFolderSetupWindowName)) window->setEnabled(enabled);
  }
}

}  // namespace

Clipb::Clipb(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Clipb"));
  setWindowIcon(QApplication::windowIcon());
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->move(0, 0);
  Image1->hide();
  Image1->installEventFilter(this);
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  List1->setUniformItemSizes(true);
  List1->move(0, 0);
  List1->hide();
  List1->installEventFilter(this);
  List1->viewport()->installEventFilter(this);
  platform::FollowWindowColours(this, this, {List1}, core::ScreenColours[kBackColourEntry],
                                core::ScreenColours[kTextColourEntry]);
  SetViewerSize();
}

Clipb::~Clipb() {
  Forget();
}

bool Clipb::ListShown() const { return !List1->isHidden(); }

void Clipb::ShowList(const QStringList& lines, int selected, const QString& caption, ViewerListSource source) {
  CloseViewer();
  List1->clear();
  List1->show();
  Image1->hide();
  List1->addItems(lines);
  if (selected >= 0 && selected < List1->count()) List1->setCurrentRow(selected);
  setWindowTitle(caption);
  source_ = source;
  Open();
}

void Clipb::RestartList(const QString& caption) {
  CloseViewer();
  List1->clear();
  List1->show();
  Image1->hide();
  appendCaption_ = caption;
  setWindowTitle(caption);
  source_ = ViewerListSource::Other;
}

void Clipb::AppendList(const QStringList& lines) {
  List1->show();
  Image1->hide();
  List1->addItems(lines);
  if (!appendCaption_.isEmpty()) setWindowTitle(appendCaption_);
  source_ = ViewerListSource::Other;
  if (open_) {
    SetViewerSize();
    FitList();
    return;
  }
  Open();
}

void Clipb::ShowPicture(const QImage& picture) {
  CloseViewer();
  List1->hide();
  picture_ = picture;
  Image1->show();
  source_ = ViewerListSource::Other;
  Open();
  FitPicture();
}

void Clipb::FitPicture() {
  if (picture_.isNull() || ListShown()) return;
  // The whole picture in the window: a copied chart is as large as the map,
  // far more than the window, so it is made smaller, its shape kept; a small
  // picture shows at its own size.
  const QSize room = size();
  QSize shown = picture_.size();
  if (shown.width() > room.width() || shown.height() > room.height()) {
    shown.scale(room, Qt::KeepAspectRatio);
  }
  shown = shown.expandedTo(QSize(1, 1));
  Image1->setPixmap(QPixmap::fromImage(shown == picture_.size()
                                           ? picture_
                                           : picture_.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  Image1->setGeometry(QRect(QPoint(0, 0), shown));
}

void Clipb::CloseViewer() {
  if (open_) Unload();
}

void Clipb::Open() {
  SetViewerSize();
  readmeMode_ = 0;
  if (!ListShown()) {
    setWindowTitle(QString::fromLatin1(kPictureViewerCaption));
  } else if (List1->count() == 0) {
    readmeMode_ = -1;
    FitList();
    LoadTextIntoViewer(
        platform::ResolvePath(core::CurrentChartState.RootFolder, QString::fromLatin1(kQuickReferenceFile)));
    setWindowTitle(QString::fromLatin1(kQuickReferenceCaption));
  }
  open_ = true;
  // The folder setup window takes no input while the viewer is open.
  SetFolderSetupEnabled(false);
  if (!isVisible()) mapwin::PlaceWindowCoveringLeast(*this);
  show();
  raise();
  activateWindow();
  if (ListShown()) List1->setFocus(Qt::ActiveWindowFocusReason);
}

void Clipb::Unload() {
  if (!open_ || closing_) return;
  FlagScope closing(closing_);
  open_ = false;
  const bool handOver = readmeMode_ == 0 && ListShown() && source_ == ViewerListSource::QuickFinder;
  const int row = List1->currentRow();
  hide();
  List1->clear();
  List1->hide();
  Image1->clear();
  Image1->hide();
  picture_ = QImage();
  readmeMode_ = 0;
  source_ = ViewerListSource::Other;
  SetFolderSetupEnabled(true);
  if (handOver) SelectOutputLine(row);
}

void Clipb::LoadTextIntoViewer(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QStringList lines = platform::ReadCp1252Lines(file, kMaxViewerLines);
  List1->clear();
  List1->addItems(lines);
  if (List1->count() > 0) List1->setCurrentRow(0);
}

void Clipb::SetViewerSize() {
  resize(ListShown() ? kListViewerWidth : kPictureViewerWidth, kViewerHeight);
}

void Clipb::FitList() {
  const int width = this->width() - List1->x() - TwipsToWholePixels(kViewerListRightTwips);
  const int height = this->height() - List1->y() - TwipsToWholePixels(kViewerListBottomTwips);
  List1->resize(std::max(0, width), std::max(0, height));
}

void Clipb::CopyAndOpenFile() {
  {
    FlagScope prompting(prompting_);
    core::CopyToClipboard([this] {
      QStringList lines;
      lines.reserve(List1->count());
      for (int row = 0; row < List1->count(); ++row) lines << List1->item(row)->text();
      return lines;
    }());
    const QString root = core::CurrentChartState.RootFolder;
    QDir::setCurrent(root);
    const std::optional<QString> chosen =
        platform::prompts().OpenFile(QString::fromLatin1(kOpenTextFileTitle), root,
                                     QString::fromLatin1(kOpenTextFileFilter), kOpenTextFileFilterIndex);
    if (chosen) LoadTextIntoViewer(*chosen);
  }
  // The box and the dialog took the focus: the viewer takes it back.
  if (open_) {
    raise();
    activateWindow();
    List1->setFocus(Qt::ActiveWindowFocusReason);
  }
}

bool Clipb::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::FocusIn:
      if (open_ && !closing_) SetViewerSize();
      break;
    case QEvent::WindowDeactivate:
      if (!prompting_) Unload();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

bool Clipb::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == List1 && type == QEvent::FocusOut && !prompting_ &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    Unload();
  } else if (watched == Image1 && type == QEvent::MouseButtonRelease) {
    Unload();
    return true;
  } else if (watched == List1->viewport() && type == QEvent::MouseButtonRelease && open_) {
    if (readmeMode_ != 0 && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      CopyAndOpenFile();
    } else {
      Unload();
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Clipb::closeEvent(QCloseEvent* event) {
  Unload();
  event->ignore();
}

void Clipb::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (ListShown()) {
    FitList();
  } else {
    FitPicture();
  }
}

void RegisterTextViewerHooks() {
  core::AppHooks& hooks = core::Hooks();
  // The only caller is the toolbar's "deploy" of the Quick Finder's output
  // list, so a list shown here hands its selection back to that list.
  hooks.Help.ShowClipboardList = [](const QStringList& lines, int selected, const QString& caption) {
    Clipb::Instance().ShowList(lines, selected, caption, ViewerListSource::QuickFinder);
  };
  hooks.Help.AppendClipboardList = [](core::ClipboardListStep step, const QStringList& lines, const QString& caption) {
    if (step == core::ClipboardListStep::Restart) {
      Clipb::Instance().RestartList(caption);
    } else {
      Clipb::Instance().AppendList(lines);
    }
  };
  hooks.Help.CloseClipboardViewer = [] {
    if (Clipb* viewer = Clipb::Existing()) viewer->CloseViewer();
  };
  hooks.Help.ShowClipboardPicture = [](const QImage& picture) { Clipb::Instance().ShowPicture(picture); };
}

}  // namespace help
