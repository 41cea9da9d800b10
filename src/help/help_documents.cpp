#include "help/help_documents.h"

#include "catalog/observing_list.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "help/visual_help.h"
#include "mapwin/map_window.h"
#include "platform/busy_pointer.h"
#include "platform/desktop_open.h"
#include "platform/fixed_pitch_font.h"
#include "platform/focus_leave.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/rtf.h"
#include "platform/safe_file.h"
#include "toolbox/toolbox_access.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTextEdit>

#include <memory>

namespace help {
namespace {

QString Root() { return core::CurrentChartState.RootFolder; }

mapwin::MapWindow& Map() { return mapwin::MapWindow::Instance(); }

using platform::BusyPointer;

// The map's document box or notebook box hidden: the custom pointer, and the
// toolbox takes the focus.
void HideMapBox(QTextEdit* box) {
  box->hide();
  // The caption named the box and the key that closes it.
  Map().SetCaption(mapwin::kMapWindowCaption);
  Map().SetPointer(mapwin::MapPointer::Normal);
  toolbox::FocusToolboxKeys();
}

// A box shown with the caret at the start of its text.
void ShowWithCaretAtStart(QTextEdit* box) {
  box->show();
  box->raise();
  box->moveCursor(QTextCursor::Start);
  box->setFocus(Qt::OtherFocusReason);
}

// The notebook: the program-wide snapshot of the box that took the focus,
// the save when a box loses it after a change, and the report of a failed
// save.
class Notebook : public QObject {
 public:
  static Notebook& Instance() {
    static auto* notebook = new Notebook;
    return *notebook;
  }

  // Follows `box` (the map window's or the toolbox's) from now on.
  void Follow(QTextEdit* box, bool mapBox) {
    if (box == nullptr || box->property(kFollowed).toBool()) return;
    box->setProperty(kFollowed, true);
    auto* rule = new platform::FocusLeaveRule(box, box);
    rule->Entered = [this, box] { snapshot_ = box->toHtml(); };
    rule->Left = [this, box, mapBox] { BoxLeft(box, mapBox); };
    rules_.push_back(rule);
    // A box that holds the focus already took its snapshot.
    if (box->hasFocus()) snapshot_ = box->toHtml();
  }

  void Settle() {
    for (const QPointer<platform::FocusLeaveRule>& rule : rules_) {
      if (rule != nullptr) rule->SettleNow();
    }
  }

 private:
  static constexpr const char* kFollowed = "notebookFollowed";

  void BoxLeft(QTextEdit* box, bool mapBox) {
    if (changed_ || box->toHtml() != snapshot_) {
      snapshot_.clear();
      Save(*box);
    }
    snapshot_.clear();
    if (mapBox) {
      Map().SetPointer(mapwin::MapPointer::Normal);
      QCoreApplication::processEvents();
    }
  }

  // The box's text, as plain text, replaces the notebook file safely. A
  // failure is reported once until a save succeeds; the text stays marked as
  // changed.
  void Save(const QTextEdit& box) {
    const QString path = platform::ResolvePath(Root(), kNotebookFile);
    if (platform::WriteFileSafely(path, platform::rtf::WritePlainText(*box.document()))) {
      changed_ = false;
      failureReported_ = false;
      return;
    }
    changed_ = true;
    if (!failureReported_) {
      failureReported_ = true;
      platform::prompts().Message(platform::CouldNotWriteMessage(path), kNotebookSaveTitle, platform::Buttons::Ok,
                                  platform::Icon::Warning);
    }
  }

  QString snapshot_;
  bool changed_ = false;
  bool failureReported_ = false;
  std::vector<QPointer<platform::FocusLeaveRule>> rules_;
};

// The keys and clicks of the map's two boxes. A key counts when it was also
// pressed in the box: the release of the key that opened the box (F11 on the
// map) does not close it again. A key typed in a box is the box's alone: one
// the box leaves unused (Esc, a function key) would otherwise go on to the
// map window and run a map command there, which takes the keyboard away
// from the box before the key is released.
class MapBoxEvents : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    mapwin::MapWindow& map = Map();
    if (watched == &map) {
      if (event->type() != QEvent::KeyPress) return false;
      const QWidget* focus = map.focusWidget();
      return focus != nullptr && focus->isVisible() && (focus == map.RTF1 || focus == map.RTF2);
    }
    const bool viewer = watched == map.RTF1 || watched == map.RTF1->viewport();
    const bool notebook = watched == map.RTF2;
    if (!viewer && !notebook) return false;
    QTextEdit* box = viewer ? map.RTF1 : map.RTF2;
    if (event->type() == QEvent::KeyPress) {
      pressedIn_ = box;
      return false;
    }
    if (event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (pressedIn_ != box || key->isAutoRepeat()) return false;
      pressedIn_ = nullptr;
      if (viewer || key->key() == Qt::Key_Escape) {
        HideMapBox(box);
        return true;
      }
      return false;
    }
    if (!viewer) return false;
    if (event->type() == QEvent::MouseButtonRelease) {
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        OpenHelpDocument(kPickedRtfFile);
      } else {
        HideMapBox(map.RTF1);
      }
      return true;
    }
    if (event->type() == QEvent::FocusOut) map.SetPointer(mapwin::MapPointer::Normal);
    return false;
  }

 private:
  QPointer<QTextEdit> pressedIn_;
};

// Follows the boxes of the windows that exist.
void FollowBoxes() {
  static QPointer<mapwin::MapWindow> followedMap;
  if (auto* map = dynamic_cast<mapwin::MapWindow*>(mapwin::CurrentMapView()); map != nullptr && followedMap != map) {
    followedMap = map;
    auto* events = new MapBoxEvents(map);
    map->RTF1->setReadOnly(true);
    // A right click in the viewer loads another file on its release: the text
    // box's own pop-up menu, which this desktop opens on the press, would
    // take that release.
    map->RTF1->setContextMenuPolicy(Qt::PreventContextMenu);
    map->RTF1->installEventFilter(events);
    map->RTF1->viewport()->installEventFilter(events);
    map->RTF2->installEventFilter(events);
    map->installEventFilter(events);
    Notebook::Instance().Follow(map->RTF2, true);
  }
  if (QTextEdit* notebook = toolbox::NotebookBox()) Notebook::Instance().Follow(notebook, false);
}

// The file's length, 0 when it does not exist.
qint64 FileLength(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() ? info.size() : 0;
}

void RefuseFile() {
  platform::prompts().Message(kLoadingErrorText, kLoadingErrorTitle, platform::Buttons::Ok);
  Map().SetPointer(mapwin::MapPointer::Normal);
}

void OpenNotebookBox() {
  const QString path = platform::ResolvePath(Root(), QStringLiteral("NOTEBOOK.TXT"));
  const auto load = [&path](QTextEdit* box) {
    // An unreadable notebook leaves the box's text.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) platform::rtf::ReadPlainText(file.readAll(), *box->document());
  };
  mapwin::MapWindow& map = Map();
  if (!toolbox::ToolboxNotebookInUse()) {
    map.BringToFront();
    map.TakeFocus();
    {
      const BusyPointer busy;
      load(map.RTF2);
    }
    map.RTF1->hide();
    ShowWithCaretAtStart(map.RTF2);
    map.SetPointer(mapwin::MapPointer::Default);
    map.SetCaption(kNotebookCaption);
    return;
  }
  QTextEdit* box = toolbox::NotebookBox();
  load(box);
  box->moveCursor(QTextCursor::Start);
  map.SetPointer(mapwin::MapPointer::Default);
  map.SetCaption(QString());
}

void OpenTextFile() {
  mapwin::MapWindow& map = Map();
  const std::optional<QString> chosen = platform::prompts().OpenFile(
      QStringLiteral("Open"), Root(), QStringLiteral("TXT files (*.txt)|*.txt|All files (*.*)|*.*"), 1);
  if (!chosen || chosen->isEmpty()) {
    map.SetPointer(mapwin::MapPointer::Normal);
    return;
  }
  map.TakeFocus();
  {
    const BusyPointer busy;
    const qint64 length = FileLength(*chosen);
    if (length < kTextFileMinBytes || length > kTextFileMaxBytes) {
      RefuseFile();
      return;
    }
    if (!platform::rtf::LoadDocumentFile(*chosen, *map.RTF1->document()).Ok) {
      map.SetPointer(mapwin::MapPointer::Normal);
      return;
    }
    map.RTF1->document()->setDefaultFont(platform::FixedPitchFont(9));
  }
  map.RTF2->hide();
  QCoreApplication::processEvents();
  ShowWithCaretAtStart(map.RTF1);
  map.SetPointer(mapwin::MapPointer::Default);
  map.SetCaption(kTextFileCaption);
}

void OpenDocument(core::HelpDocument document) {
  mapwin::MapWindow& map = Map();
  const QString root = Root();
  QString path;
  if (document == kPickedRtfFile) {
    const std::optional<QString> chosen =
        platform::prompts().OpenFile(QStringLiteral("Open"), platform::ResolvePath(root, QStringLiteral("HELP")) + u'/',
                                     QStringLiteral("RTF files (*.rtf)|*.rtf|All files (*.*)|*.*"), 1);
    if (!chosen || chosen->isEmpty()) {
      map.SetPointer(mapwin::MapPointer::Normal);
      return;
    }
    path = *chosen;
  }
  map.TakeFocus();
  const BusyPointer busy;
  map.RTF1->clear();
  switch (document) {
    case core::HelpDocument::Handbook:
      path = platform::ResolvePath(root, QStringLiteral("HELP/HANDBOOK.RTF"));
      if (!QFileInfo(path).isFile()) path = platform::ResolvePath(root, QStringLiteral("HELP/P_MANUAL.RTF"));
      break;
    case core::HelpDocument::VisibilityNotes:
      path = platform::ResolvePath(root, QStringLiteral("HELP/VISIB.RTF"));
      break;
    case core::HelpDocument::DeepSkyHandbook:
      path = platform::ResolvePath(root, QStringLiteral("HELP/DS_MANUAL.RTF"));
      break;
    default:
      break;
  }
  const qint64 length = FileLength(path);
  if (length < kDocumentMinBytes || length > kDocumentMaxBytes) {
    RefuseFile();
    return;
  }
  if (!platform::rtf::LoadDocumentFile(path, *map.RTF1->document()).Ok) {
    map.SetPointer(mapwin::MapPointer::Normal);
    return;
  }
  map.SetPointer(mapwin::MapPointer::Default);
  ShowWithCaretAtStart(map.RTF1);
  map.SetCaption(kDocumentCaption);
}

// The default observing list replaces the list after a question when the
// list has rows; the list's window opens in every case.
void LoadDefaultObservingList() {
  catalog::ObservingListModel& list = catalog::ObservingList();
  bool replace = true;
  if (!list.IsEmpty()) {
    replace = platform::prompts().Message(kProgramObsQuestion, kProgramObsTitle, platform::Buttons::YesNo,
                                          platform::Icon::Question) == platform::Answer::Yes;
  }
  QStringList lines;
  if (replace && catalog::ReadObservingListFile(platform::ResolvePath(Root(), QStringLiteral("program.obs")), lines)) {
    list.Replace(lines);
  }
  core::CallHook(core::Hooks().Planner.ShowObservingList);
}

void ShowQuickReference() {
  core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, QStringLiteral("SSTab1"));
  core::CallHook(core::Hooks().Help.ShowClipboardList, QStringList{}, -1, QString());
}

}  // namespace

void SettleNotebook() { Notebook::Instance().Settle(); }

void OpenHelpDocument(core::HelpDocument document) {
  FollowBoxes();
  // A notebook box that had the focus saves its changes before anything loads.
  toolbox::FocusToolboxKeys();
  SettleNotebook();
  // The picked RTF file is no item of the menu, so no value of the enumeration.
  if (document == kPickedRtfFile) {
    OpenDocument(document);
    return;
  }
  switch (document) {
    case core::HelpDocument::Notebook:
      OpenNotebookBox();
      break;
    case core::HelpDocument::AnyTextFile:
      OpenTextFile();
      break;
    case core::HelpDocument::HtmlHandbook:
      OpenHtmlHandbook();
      break;
    case core::HelpDocument::QuickVisualHelp:
      if (QFileInfo(platform::ResolvePath(Root(), QStringLiteral("HELP/HELP1.JPG"))).isFile()) {
        RunVisualHelp();
      } else {
        ShowQuickReference();
      }
      break;
    case core::HelpDocument::DefaultObservingList:
      LoadDefaultObservingList();
      break;
    case core::HelpDocument::Handbook:
    case core::HelpDocument::VisibilityNotes:
    case core::HelpDocument::DeepSkyHandbook:
      OpenDocument(document);
      break;
  }
}

void RegisterHelpDocumentHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.Help.OpenHelpDocument = [](core::HelpDocument document) { OpenHelpDocument(document); };
  hooks.Help.OpenNotebook = [] { OpenHelpDocument(core::HelpDocument::Notebook); };
  hooks.Help.ShowVisualHelp = [] { RunVisualHelp(); };
  FollowBoxes();
  // Boxes of windows made later are followed when they first take the focus.
  static bool watching = false;
  if (!watching) {
    watching = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
      if (qobject_cast<QTextEdit*>(now) != nullptr && now->objectName() == QLatin1String("RTF2")) FollowBoxes();
    });
  }
}

}  // namespace help
