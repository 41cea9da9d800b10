/*
 * Fills the Quick Finder's lists and turns clicks and searches on them into previews or go-tos. A
 * preview looks the object up straight into the global active object, shows it, copies its
 * position to TargetRA and TargetDec, and lets a PreviewGuard put the globals back. A go-to
 * changes the chart state and the map for good. The searches select a line in the control store
 * and then run the same click handling as the mouse, so the handlers take their line from the
 * store's selection and not from an argument.
 */
#include "toolbox/quick_finder_lists.h"

#include "catalog/active_object.h"
#include "catalog/name_lookup.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "core/typed_boxes.h"
#include "mapwin/chart_centre.h"
#include "mapwin/main_chart.h"
#include "objects/go_to_target.h"
#include "objects/info_panel.h"
#include "platform/busy_pointer.h"
#include "platform/codepage.h"
#include "platform/desktop_open.h"
#include "platform/prompts.h"
#include "toolbox/go_to_name.h"
#include "toolbox/map_fields.h"
#include "toolbox/obj_info.h"
#include "toolbox/zoom_controls.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>

namespace toolbox {

namespace {

using core::kFieldBox;
using core::kOutputList;
using core::kTargetLists;

using core::kQuickFinderChooser;
using core::kQuickFinderEchoLabel;
using core::kQuickFinderPreviewOptions;
using core::kQuickFinderReferenceList;
using core::kQuickFinderSearchBoxes;
// The name TargetLineName gives for a target line that holds a position instead of an object to
// look up.
const QString kCustomName = QStringLiteral("[CUSTOM]");
const QString kNotFound = QStringLiteral("(Not found)");
const QString kListEmpty = QStringLiteral("(List is empty)");

// The slots of the body names, nine characters each.
const QString kBodySlots =
    QStringLiteral("Sun      Moon     Mercury  Venus    Mars     Jupiter  Saturn   Uranus   Neptune  Pluto    ");
// Row and slot are tied: body row r starts at character (r - 14) * 9 of kBodySlots, so each name
// there must stay padded to nine characters.
constexpr int kBodySlotWidth = 9;
constexpr int kFirstBodyRow = 14;
constexpr int kLastHelpTopicRow = 11;
constexpr int kSeeReferenceRow = 12;
constexpr int kHandbookRow = 13;
// A line matches a search when the text occurs in its first characters.
constexpr qsizetype kSearchWidth = 32;

using core::Controls;

// Index 8 is valid too and names the list of recently visited objects.
QString TargetList(int list) { return core::ControlName(kTargetLists, list); }

// The selected line of a list, or nothing when none is selected.
std::optional<QString> SelectedLine(const QString& list) {
  // The row is checked against the lines as they are now, which covers both -1 for no selection
  // and a row left over from a longer list.
  const QStringList lines = Controls().Lines(list);
  const int row = Controls().Value(list);
  if (row < 0 || row >= lines.size()) return std::nullopt;
  return lines[row];
}

void Focus(const QString& control) {
  core::CallHook(core::Hooks().ToolboxWindow.FocusToolboxControl, control);
}

void ShowFieldBox(float field) { Controls().SetText(kFieldBox, core::GeneralNumberText(field)); }

// Goes to a name; 1 when found.
int16_t GoTo(QString name) {
  return core::CallHook(core::Hooks().Map.GoToObject, name);
}

// The object a preview shows: the name looked up in the databases as the
// go-to looks up a designation, loaded into the active object's record for
// the while of the preview (a PreviewGuard puts the record back) and shown in
// the Info tab's data page. No go-to runs: the map, its centre and every
// box and reader of the active object stay as they are. False when no
// database holds the name.
bool LoadPreviewedObject(const QString& name) {
  // The lookup gets the name trimmed and in upper case; a blank name ends here, before the active
  // object is touched.
  QString t = name.trimmed().toUpper();
  if (t.isEmpty()) return false;
  float ra = 0;
  float dec = 0;
  int16_t found = 0;
  // The record is written directly into the global active object, so a caller needs a PreviewGuard
  // in place first. The position in ra and dec is dropped, because the callers read it from the
  // record.
  catalog::FindObjectByName(t, core::CurrentChartState, catalog::ActiveObject, ra, dec, found);
  if (found != 1) return false;
  objects::ShowPreviewedObjectInfo();
  return true;
}

// The viewer shows the previewed object as the preview options ask.
void PreviewInViewer() {
  const auto& show = core::Hooks().Viewer.ShowObjectViewer;
  if (!show) return;
  // Option 0 is asked first and wins if both are set; with neither set the viewer is left alone.
  if (Controls().Value(core::ControlName(kQuickFinderPreviewOptions, 0)) != 0) {
    show(core::ViewerOption::PicturesOnly, QString());
  } else if (Controls().Value(core::ControlName(kQuickFinderPreviewOptions, 1)) != 0) {
    show(core::ViewerOption::DefaultView, QString());
  }
}

// Copies of the chart state and the active object, put back when it goes.
// Nothing of a preview writes the map boxes, so they are left as they are.
class PreviewGuard {
 public:
  // TargetRA and TargetDec are not among the copies, which is how a preview's target outlives the
  // guard.
  PreviewGuard() : state_(core::CurrentChartState), saved_(core::SavedChartState), active_(catalog::ActiveObject) {}
  ~PreviewGuard() {
    core::CurrentChartState = state_;
    core::SavedChartState = saved_;
    catalog::ActiveObject = active_;
  }
  // A copied guard would put the globals back a second time, at a moment of its own.
  PreviewGuard(const PreviewGuard&) = delete;
  PreviewGuard& operator=(const PreviewGuard&) = delete;

 private:
  core::ChartState state_;
  core::ChartState saved_;
  catalog::ObjectRecord active_;
};

// The docked viewer's picture goes blank before a target-list preview.
void ClearDockedViewer() {
  if (Controls().Value(core::kDockedCheck) == 0) return;
  ObjInfo* box = ObjInfo::Existing();
  if (box == nullptr || Controls(*box).Picture3 == nullptr) return;
  Controls(*box).Picture3->Surface().Cls();
  Controls(*box).Picture3->update();
}

// The list a search box searches.
QString SearchedList(int box) {
  switch (box) {
    case 1: return kOutputList;
    case 2: return core::kVisitedHistoryList;
    default: return TargetList(Controls().Value(kQuickFinderChooser));
  }
}

// The click handling of a list line selected by a search.
void ClickListLine(const QString& list) {
  // TargetListClick treats index 8 as a go-to, so a hit among the recently visited objects moves
  // the main map, while a hit in another list is previewed.
  if (list == kOutputList) {
    PreviewOutputLine();
    return;
  }
  for (int i = 0; i <= kRecentObjectsList; ++i) {
    if (list == TargetList(i)) TargetListClick(i);
  }
}

using platform::BusyPointer;

}  // namespace

// The order is fixed by the file numbers: the first caption belongs to TARGETS0.TXT and the last
// to TARGETS7.TXT.
QStringList TargetListNames() {
  return {QStringLiteral("Messier + Dyer"), QStringLiteral("Herschel 400"),  QStringLiteral("Common DSOs"),
          QStringLiteral("Common stars"),   QStringLiteral("Local Group"),   QStringLiteral("White Dwarves"),
          QStringLiteral("Red stars"),      QStringLiteral("Large motion stars")};
}

QString TargetListFile(int list) { return QStringLiteral("QFINDER/TARGETS%1.TXT").arg(list); }

void LoadTargetLists(const QString& rootFolder) {
  for (int list = 0; list < kFinderTargetLists; ++list) {
    QStringList lines;
    QFile file(rootFolder + TargetListFile(list));
    if (file.open(QIODevice::ReadOnly)) {
      QString text = platform::DecodeCp1252(file.readAll());
      // With the line ends made uniform, "A\r\nB\r\n" splits into "A", "B" and an empty piece,
      // which the loop below removes. Blank lines inside the file keep their rows.
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      lines = text.split(u'\n');
      // The last line's end leaves an empty piece.
      while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    }
    // Runs for a file that did not open as well, so lines from an earlier load do not stay in the
    // list.
    Controls().SetLines(TargetList(list), lines);
  }
}

void PreviewOutputLine() {
  const std::optional<QString> line = SelectedLine(kOutputList);
  if (!line) return;
  // Must exist before LoadPreviewedObject overwrites the active object, and it lives to the end of
  // the function so that the position can still be read from the record.
  PreviewGuard guard;
  // The label shows two pieces of the line, characters 0 to 30 and, on a second row, 40 to 70. The
  // name looked up next comes from characters 10 to 26.
  Controls().SetText(kQuickFinderEchoLabel, line->left(31) + QStringLiteral("\r\n") + line->mid(40, 31));
  LoadPreviewedObject(line->mid(10, 17));
  PreviewInViewer();
  Focus(kOutputList);
  // Has to come before the guard goes, while the active object is still the previewed record.
  catalog::ParseRecordRaDec(catalog::ActiveObject, core::TargetRA, core::TargetDec);
}

void PreviewTargetLine(int list) {
  if (list < 0 || list >= kFinderTargetLists) return;
  const std::optional<QString> line = SelectedLine(TargetList(list));
  if (!line) return;
  // The all-sky view stays too: the preview draws nothing on the map.
  PreviewGuard guard;
  const QString name = mapwin::TargetLineName(list, *line);
  const bool position = name == kCustomName;
  // A position line needs no lookup: its coordinates go into the active object's record, from
  // which the target is read below just as for a named object.
  if (position) mapwin::TakeTargetLinePosition(*line, catalog::ActiveObject);
  ClearDockedViewer();
  if (!position) {
    LoadPreviewedObject(name);
    PreviewInViewer();
    Focus(TargetList(list));
  }
  catalog::ParseRecordRaDec(catalog::ActiveObject, core::TargetRA, core::TargetDec);
  // The viewer's map is drawn at the position after the target has been set from the record. Named
  // objects went through PreviewInViewer instead.
  if (position) {
    core::CallHook(core::Hooks().Viewer.RenderMapView, core::TargetRA, core::TargetDec);
  }
}

void GoToListedObject(core::ListSource source) {
  core::ChartState& s = core::CurrentChartState;
  QString list;
  int targetList = -1;
  switch (source) {
    case core::ListSource::OutputList: list = kOutputList; break;
    case core::ListSource::TargetList:
      targetList = Controls().Value(kQuickFinderChooser);
      // The chooser may have no valid row; the check comes before the all-sky view is left, so
      // nothing at all changes then.
      if (targetList < 0 || targetList >= kFinderTargetLists) return;
      list = TargetList(targetList);
      break;
    case core::ListSource::HistoryList: list = core::kVisitedHistoryList; break;
    default: return;
  }
  AllSkyExit();
  const std::optional<QString> line = SelectedLine(list);
  if (!line) return;
  // The field box must be accepted before its text is parsed, and a refusal leaves the chart's
  // field and centre as they were.
  if (!core::AcceptGoToBox(core::GoToBox::Field, Controls().Text(kFieldBox))) return;
  const float field = core::ParseNumber(Controls().Text(kFieldBox));
  if (targetList >= 0) {
    // The target lists' own go-to: a name, or a position through the
    // centre boxes.
    float ra = 0;
    float dec = 0;
    const bool named = mapwin::TargetLineName(targetList, *line) != kCustomName;
    // GoToTargetLine runs for both kinds of line. A position is finished with that call, while a
    // named object still needs the chart centre, the target and the title set from ra and dec.
    if (mapwin::GoToTargetLine(targetList, *line, ra, dec) && named) {
      mapwin::MoveChartCentre(ra, dec, mapwin::CentreObject::Named);
      core::TargetRA = ra;
      core::TargetDec = dec;
      ShowActiveObjectTitle();
    }
  } else {
    s.FieldOfView = field;
    s.RedrawEnabled = -1;
    // The name starts at character 10 in both lists. In the output list it is cut after 30
    // characters, in the history it runs to the end of the line.
    const QString name = source == core::ListSource::OutputList ? line->mid(10, 30).trimmed() : line->mid(10).trimmed();
    // A name found nowhere leaves the map where it was.
    if (GoTo(name) != 0) {
      mapwin::MoveChartCentreToActiveObject();
      ShowActiveObjectTitle();
      // The centre is read after the map has moved, so the target becomes the object's place. For
      // the output list the target stays as it was.
      if (source != core::ListSource::OutputList) {
        core::TargetRA = s.CentreRA;
        core::TargetDec = s.CentreDec;
      }
    }
  }
  // Writes back the field parsed at the start, whatever the go-to has put in the box meanwhile.
  if (source != core::ListSource::OutputList) ShowFieldBox(field);
  Focus(list);
}

void TargetListClick(int index) {
  if (index == kRecentObjectsList) {
    GoToListedObject(core::ListSource::HistoryList);
  } else {
    PreviewTargetLine(index);
  }
}

void ShowChosenTargetList() {
  ObjInfo* box = ObjInfo::Existing();
  if (box == nullptr) return;
  const int chosen = Controls().Value(kQuickFinderChooser);
  // Stops at the eight target lists, so the recent objects in List5(8) keep their visibility, and
  // at the number of widgets there are.
  for (int i = 0; i < kFinderTargetLists && i < static_cast<int>(Controls(*box).List5.size()); ++i) {
    Controls(*box).List5[static_cast<std::size_t>(i)]->setVisible(i == chosen);
  }
}

void ShowQuickFinderHeadings() {
  Controls().SetText(core::kActiveObjectCaptionLabel, QStringLiteral("Location of the selected object in the QuickFinder"));
  Controls().SetText(core::kTimeWindowCaptionLabel, QStringLiteral("Time window for the object in the QuickFinder"));
}

QStringList ReferenceListRows() {
  QStringList rows = {QStringLiteral("Reference"), QStringLiteral("Tables"),   QStringLiteral("Observ"),
                      QStringLiteral("Constels"),  QStringLiteral("Clusters"), QStringLiteral("Nebulae"),
                      QStringLiteral("Galaxy"),    QStringLiteral("Stars"),    QStringLiteral("Doubles"),
                      QStringLiteral("Variables"), QStringLiteral("Nonex"),    QStringLiteral("Program"),
                      QStringLiteral("See REF"),   QStringLiteral("HELP")};
  // Ten slots fill rows 14 to 23. For k = 2 the slot starts at character 18 and gives "Mercury",
  // which lands in row 16.
  for (int k = 0; k < kReferenceRows - kFirstBodyRow; ++k) {
    rows << core::StripBlanks(kBodySlots.mid(k * kBodySlotWidth, kBodySlotWidth));
  }
  return rows;
}

void ReferenceListClick(int row) {
  if (row < 0 || row >= kReferenceRows) return;
  const core::AppHooks& hooks = core::Hooks();
  {
    // The inner block ends the busy pointer before the selection is cleared.
    const BusyPointer busy;
    if (row <= kLastHelpTopicRow) {
      core::CallHook(hooks.Help.ShowHelpTopic, row);
    } else if (row == kSeeReferenceRow) {
      core::CallHook(hooks.Help.ShowHelp);
    } else if (row == kHandbookRow) {
      // The handbook opens in the desktop's program for it; no command line
      // is built from the path.
      const QString handbook = core::CurrentChartState.RootFolder + QStringLiteral("Handbook.html");
      if (QFileInfo(handbook).isFile()) {
        platform::OpenWithDesktop(handbook);
      }
    } else {
      // The row leads back to its slot: row 19 gives (19 - 14) * 9 = 45, where "Jupiter" starts.
      // The target is selected just when the go-to finds the body.
      if (GoTo(core::StripBlanks(kBodySlots.mid((row - kFirstBodyRow) * kBodySlotWidth, kBodySlotWidth))) != 0) {
        objects::SelectGoToTarget();
      }
    }
  }
  // Leaves no row selected, so the list works like a set of buttons. A row of -1 is turned away at
  // the top of this function.
  Controls().SetValue(kQuickFinderReferenceList, -1);
}

void RecentNameClick() {
  const std::optional<QString> name = SelectedLine(core::kNameHistoryList);
  if (!name) return;
  const core::AppHooks& hooks = core::Hooks();
  core::ToolboxControlStore& c = Controls();
  // The name has to be in the box before ApplyFields runs, since the command takes no name of its
  // own.
  c.SetText(core::kNameBox, *name);
  core::CallHook(hooks.ToolboxWindow.ToolboxCommand, core::ToolboxCommandId::ApplyFields);
  core::CallHook(hooks.Program.ShowMapWindow, true);
  core::CurrentChartState.LayoutReady = -1;
  core::CallHook(hooks.ToolboxWindow.ShowToolbox);
  ShowNamedObject();
}

void SearchListBox(int box) {
  if (box < 0 || box >= kSearchBoxCount) return;
  core::ToolboxControlStore& c = Controls();
  const QString boxName = core::ControlName(kQuickFinderSearchBoxes, box);
  // Read before the box is overwritten with the progress text; the upper-case form serves the
  // comparison, the question and the go-to.
  const QString text = c.Text(boxName).toUpper();
  const QString list = SearchedList(box);
  const QStringList lines = c.Lines(list);
  QString notice;
  if (box == 1 && lines.isEmpty()) {
    notice = kListEmpty;
  } else {
    c.SetText(boxName, box == 1 ? QStringLiteral("Searching...") : QStringLiteral("Searching"));
    const int count = static_cast<int>(lines.size());
    int selected = c.Value(list);
    // Without a valid selection the start is -1, so that the first step (k = 1) looks at row 0.
    if (selected < 0 || selected >= count) selected = -1;
    for (int k = 1; k <= count; ++k) {
      // With 5 lines and row 3 selected the order is 4, 0, 1, 2, 3. The selected line comes last,
      // so a sole match is found again. An empty list skips the loop, and with it the division by
      // zero.
      const int i = (selected + k) % count;
      // The line is padded to 32 characters, so a search text ending in blanks can match a short
      // line. Text beyond character 32 is not seen, and an empty search matches the next line.
      if (lines[i].toUpper().leftJustified(kSearchWidth, u' ').left(kSearchWidth).contains(text)) {
        // The selection comes first because the click handling reads the line from the control.
        // That handling moves the focus to the list, so the text and the focus are given back to
        // the search box afterwards.
        c.SetValue(list, i);
        ClickListLine(list);
        c.SetText(boxName, text);
        Focus(boxName);
        return;
      }
    }
    notice = kNotFound;
  }
  core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  const QString question =
      text + QStringLiteral(" not found within the current Quick Finder list\r\n\r\n"
                            "Do you want to continue the search\r\n"
                            "in other databases,  and center the object?\r\n\r\n"
                            "Remember that regular searches should be carried out by\r\n"
                            "typing the object name (+ENTER) in the JUMP COMBO BOX");
  const platform::Answer answer =
      platform::prompts().Message(question, QStringLiteral("Object not found"), platform::Buttons::YesNo);
  if (answer == platform::Answer::Yes) {
    GoTo(text);
    objects::SelectGoToTarget();
    c.SetText(boxName, QString());
  } else {
    c.SetText(boxName, notice);
  }
}

void SearchBoxKeyDown(int box) {
  if (box < 0 || box >= kSearchBoxCount) return;
  const QString boxName = core::ControlName(kQuickFinderSearchBoxes, box);
  if (Controls().Text(boxName) == kNotFound) Controls().SetText(boxName, QString());
}

}  // namespace toolbox
