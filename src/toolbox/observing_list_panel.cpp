/*
 * Connects the Plan tab's list controls to the shared observing-list model. Buttons and row clicks
 * act on the model, and a listener copies its heads back into the list box, so row n of the box
 * stands for line n of the model. A double click takes that line through the name look-up, the
 * centring of the main map and, for a found object, the toolbox or viewer. Callers that change the
 * list from here redraw the map themselves where the change calls for it.
 */
#include "toolbox/observing_list_panel.h"

#include "catalog/name_lookup.h"
#include "catalog/observing_list.h"
#include "catalog/active_object.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/report_save.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/chart_centre.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "toolbox/map_fields.h"
#include "toolbox/obj_info.h"
#include "toolbox/zoom_controls.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <optional>

namespace toolbox {

namespace {

constexpr std::array<const char*, kListButtonCount> kListButtonCaptions = {
    "Delete", "Clear", "Save", "Load", "Show !", "Inverse", "Verify"};
// The order is shared with kListButtonCaptions and with Command1's indexes, since the button's
// index is passed straight to ObservingListCommand. Moving one entry means moving its caption and
// button too.
enum ListButton { kDelete = 0, kClear, kSave, kLoad, kShow, kInverse, kVerify };

constexpr int kDatabaseGroupBoxes = 24;  // six groups of four
constexpr int kDatabaseGroupSize = 4;

const QString kListFilter = QStringLiteral("OBS files|*.obs|All files (*.*)|*.*");
const QString kProposedListName = QStringLiteral("program.obs");

// A chosen path with its file name matched without regard to case, so that
// "program.obs" finds "PROGRAM.OBS".
QString ResolveChosenPath(const QString& chosen) {
  // Only the file name is matched; the folder goes to ResolvePath as it was chosen.
  const QFileInfo info(chosen);
  return platform::ResolvePath(info.path(), info.fileName());
}

// A Yes (replace) / No (append) / Cancel question: true for append, false
// for replace, nothing for Cancel.
std::optional<bool> AskAppend(const QString& text, const QString& title) {
  const platform::Answer answer = platform::prompts().Message(text, title, platform::Buttons::YesNoCancel);
  // An answer other than Yes or No counts as Cancel, so callers stop without touching the file or
  // the list.
  if (answer != platform::Answer::Yes && answer != platform::Answer::No) return std::nullopt;
  return answer == platform::Answer::No;
}

// The rows a pass of "Verify" removes, in the list's original numbering.
std::vector<int> NeighbourDuplicates(const QStringList& heads) {
  struct Row {
    // The row's number before anything was removed. Positions in rows shift with each erase, while
    // the caller needs numbers that fit the untouched list.
    int Original;
    QString Key;
  };
  std::vector<Row> rows;
  // Keys are upper-cased after StripBlanks, so heads that differ only in case count as the same
  // object.
  for (int i = 0; i < heads.size(); ++i) rows.push_back({i, core::StripBlanks(heads[i]).toUpper()});
  std::vector<int> removed;
  // Passes repeat until one removes nothing, because the index moves on after an erase and can
  // step past a third equal row. Heads A, A, A, B: the first pass removes row 1 and then compares
  // A with B, the second removes row 2, the third finds nothing, giving {1, 2}. Equal heads with
  // another head between them both stay.
  for (bool again = true; again;) {
    again = false;
    // The last index of a pass is fixed when the pass starts.
    const int last = static_cast<int>(rows.size()) - 2;
    // The second test is needed because each erase shortens rows while last keeps its value;
    // without it i + 1 could run past the end.
    for (int i = 0; i <= last && i + 1 < static_cast<int>(rows.size()); ++i) {
      if (rows[static_cast<std::size_t>(i)].Key != rows[static_cast<std::size_t>(i + 1)].Key) continue;
      // The later row of the pair goes and the earlier one stays. Over several passes the numbers
      // can come out unsorted: A, A, A, B, B gives 1, 4, 2.
      removed.push_back(rows[static_cast<std::size_t>(i + 1)].Original);
      rows.erase(rows.begin() + i + 1);
      again = true;
    }
  }
  return removed;
}

}  // namespace

// An index outside 0..6 gives an empty caption.
QString ListButtonCaption(int index) {
  if (index < 0 || index >= kListButtonCount) return {};
  return QString::fromLatin1(kListButtonCaptions[static_cast<std::size_t>(index)]);
}

bool ConfirmClearWholeList() {
  return platform::prompts().Message(QStringLiteral("Are you sure you want to clear the whole list?"),
                                     QStringLiteral("Confirmation request"),
                                     platform::Buttons::YesNo) == platform::Answer::Yes;
}

void RedrawAfterListChange() {
  const core::AppHooks& hooks = core::Hooks();
  // The flag counts as on only when it is -1; other values draw the main chart.
  if (core::HorizonViewActive == -1) {
    core::CallHook(hooks.SkyView.DrawHorizonView);
  } else {
    core::CallHook(hooks.Map.RedrawMainChart, core::RedrawMode::Normal);
  }
}

void ApplyDatabaseBoxRule(int index, bool ticked, std::vector<int>& values) {
  if (index < 0 || index >= static_cast<int>(values.size())) return;
  // The box's own value is written before the group test, so boxes that stand alone are updated as
  // well.
  values[static_cast<std::size_t>(index)] = ticked ? 1 : 0;
  if (index >= kDatabaseGroupBoxes) return;
  // Integer division finds the group's first box: index 6 gives 6 / 4 * 4 = 4. Ticking box 6
  // therefore ticks 4 and 5 and leaves 7 alone, while unticking box 5 clears 6 and 7 and leaves 4.
  const int first = index / kDatabaseGroupSize * kDatabaseGroupSize;
  if (ticked) {
    for (int k = first; k < index; ++k) values[static_cast<std::size_t>(k)] = 1;
  } else {
    for (int k = index + 1; k < first + kDatabaseGroupSize; ++k) values[static_cast<std::size_t>(k)] = 0;
  }
}

bool LookUpListLine(const QString& line, catalog::ObjectRecord& rec) {
  QString name = catalog::ObservingListNameKey(line);
  // The call needs somewhere to put the position, but it is not used here: a found object is
  // centred from its record, an unknown line from the position in its own text.
  float ra = 0;
  float dec = 0;
  std::int16_t found = 0;
  catalog::FindObjectByName(name, core::CurrentChartState, rec, ra, dec, found);
  return found != 0;
}

void CentreMainMapOnListLine(const QString& line, bool found, const catalog::ObjectRecord& rec) {
  AllSkyExit();
  if (found) {
    // The name box and the active object are both set before ApplyMapField, so the field is
    // applied with the new object already in place. This path returns without asking for a redraw
    // of its own.
    core::ToolboxControls().SetText(core::kNameBox, rec.Name1.trimmed());
    catalog::ActiveObject = rec;
    ApplyMapField(1, 13);
    return;
  }
  // A line no database knows (a custom point's) is a place with no object.
  if (const std::optional<catalog::ListLinePosition> place = catalog::ObservingListPosition(line)) {
    mapwin::MoveChartCentre(place->Ra, place->Dec);
  }
  // The redraw runs even when the line gave no position, since the all-sky view has been left by
  // now. The chart then keeps its old centre.
  core::CallHook(core::Hooks().Map.RedrawMainChart, core::RedrawMode::Normal);
}

void ShowAfterListJump(const std::function<void()>& showViewer) {
  if (core::ToolboxControls().Value(core::kDockedCheck) != 0) {
    core::ToolboxControls().SetValue(core::kMainTabs, 0);
    core::ToolboxControls().SetValue(core::kMainInnerTabs, 0);
    core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
  } else if (showViewer) {
    showViewer();
  }
}

// ---------------------------------------------------------------------------
// The toolbox's controls

namespace {

// The list box Prog shows the observing list's heads.
void ShowListHeads(QListWidget* prog) {
  const QStringList heads = catalog::ObservingList().Heads();
  QStringList shown;
  for (int i = 0; i < prog->count(); ++i) shown << prog->item(i)->text();
  // Equal contents leave the widget untouched, so the user's selection survives a notification
  // that changed no head.
  if (heads == shown) return;
  // With M31, M42 shown and M31, M42, M13 in the model, only M13 is added. A removal, a reorder or
  // a changed head fails this test and rebuilds the box, which drops the selection.
  if (heads.size() > shown.size() && heads.mid(0, shown.size()) == shown) {
    // Rows added at the end keep the selection.
    prog->addItems(heads.mid(shown.size()));
  } else {
    prog->clear();
    prog->addItems(heads);
  }
}

// A click on row `row` of Prog shows the row's line as Prog's tool tip.
void ShortListClicked(QListWidget* prog, int row) {
  const QStringList& lines = catalog::ObservingList().Lines();
  // The row must exist in the model, not just in the widget; Prog->row can also give -1.
  if (row < 0 || row >= lines.size()) return;
  const QString tip = catalog::ObservingListRowTip(lines[row]);
  prog->setToolTip(tip);
  // The tip is stored as well, so the control store agrees with what the widget shows.
  core::ToolboxControls().StoreText(core::kShortList + core::kToolTipSuffix, tip);
}

// A double click on row `row` of Prog goes to the row's object.
void ShortListDoubleClicked(int row) {
  const QStringList& lines = catalog::ObservingList().Lines();
  if (row < 0 || row >= lines.size()) return;
  // A copy, so the text stays valid even if the list changes while the jump runs.
  const QString line = lines[row];
  // A line without place texts is not looked up at all, and the map stays as it is.
  if (!catalog::ObservingListPlaceTexts(line)) return;
  catalog::ObjectRecord rec;
  const bool found = LookUpListLine(line, rec);
  CentreMainMapOnListLine(line, found, rec);
  // A line that only has a position moves the map but brings no page or viewer forward, as there
  // is no object to show.
  if (found) {
    ShowAfterListJump([] {
      core::CallHook(core::Hooks().Viewer.ShowViewer, true);
    });
  }
}

}  // namespace

void ObjInfo::ConnectObservingList() {
  for (int i = 0; i < kListButtonCount; ++i) {
    // The index is captured by value, so each button keeps its own command number after the loop
    // ends.
    connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { ObservingListCommand(i); });
  }
  // Several rows can be selected at once, which "Delete" and "Inverse" work on.
  Prog->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The listener handles later changes; the direct call after it fills the box with the rows the
  // list already holds.
  listListener_ = catalog::ObservingList().AddListener([this] { ShowListHeads(Prog); });
  ShowListHeads(Prog);
  Prog->setToolTip(kShortListTip);
  connect(Prog, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShortListClicked(Prog, Prog->row(item)); });
  connect(Prog, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ShortListDoubleClicked(Prog->row(item)); });
  // "Force labels" shows only while "Plot list" is ticked, whoever sets it
  // (the load sets it from the settings); a click also redraws.
  Check12[1]->setVisible(Check12[0]->isChecked());
  connect(Check12[0], &QCheckBox::toggled, this, [this](bool ticked) { Check12[1]->setVisible(ticked); });
  for (QCheckBox* box : Check12) {
    // The clicked signal is not emitted by setChecked, so boxes set from code do not redraw the
    // map here.
    connect(box, &QCheckBox::clicked, this, [] { RedrawAfterListChange(); });
  }
  for (int k = 0; k < static_cast<int>(Check4.size()); ++k) {
    connect(Check4[static_cast<std::size_t>(k)], &QCheckBox::toggled, this, [this, k](bool ticked) {
      std::vector<int> values;
      // The snapshot is taken after the toggle, so it already holds box k's new state.
      for (QCheckBox* box : Check4) values.push_back(box->isChecked() ? 1 : 0);
      ApplyDatabaseBoxRule(k, ticked, values);
      // Each box set this way runs the same rule through its own handler.
      for (int j = 0; j < static_cast<int>(Check4.size()); ++j) {
        // setChecked emits toggled only when the state changes, which ends the recursion.
        // Unticking the first box of a fully ticked group clears the second, whose handler clears
        // the third and fourth; the outer loop then finds them already clear.
        Check4[static_cast<std::size_t>(j)]->setChecked(values[static_cast<std::size_t>(j)] != 0);
      }
    });
  }
}

void ObjInfo::ObservingListCommand(int index) {
  catalog::ObservingListModel& list = catalog::ObservingList();
  platform::Prompts& ask = platform::prompts();
  const QString root = core::CurrentChartState.RootFolder;
  switch (index) {
    case kDelete: {
      // The selection is collected before anything is removed, because the removal updates Prog
      // through the listener and the selection goes with the rebuild.
      std::vector<int> rows;
      for (int i = 0; i < Prog->count(); ++i) {
        if (Prog->item(i)->isSelected()) rows.push_back(i);
      }
      if (!rows.empty()) list.RemoveRows(rows);
      break;
    }
    case kClear:
      // A list that took a night to build is not lost to one click: a list
      // with rows is emptied only after a Yes.
      if (!list.IsEmpty() && !ConfirmClearWholeList()) return;
      // An empty list skips the question but is still cleared and redrawn.
      list.Clear();
      RedrawAfterListChange();
      break;
    case kSave: {
      const std::optional<QString> chosen =
          ask.SaveFile(QStringLiteral("Save the current observing list"), root, kListFilter, 1, kProposedListName);
      if (!chosen || chosen->isEmpty()) return;
      core::CurrentFileName = *chosen;
      // The existence test and the write share the resolved path, so an existing file is found and
      // written under its own spelling.
      const QString path = ResolveChosenPath(*chosen);
      bool append = false;
      if (QFileInfo::exists(path)) {
        const std::optional<bool> chosenAppend =
            AskAppend(QStringLiteral("Should the previous file be overwritten?\r\n"
                                     "Yes=Replace/No=Append (Cancel=abort saving)"),
                      QString::fromLatin1(core::kOverwriteTitle));
        if (!chosenAppend) return;
        append = *chosenAppend;
        // An empty list never replaces or appends to a file.
        if (list.IsEmpty()) {
          // Only Replace gets the message. Appending nothing would leave the file as it is, so
          // that case ends silently.
          if (!append) {
            ask.Message(QStringLiteral("The observing list is empty"),
                        QStringLiteral("Save the current observing list"));
          }
          return;
        }
      }
      catalog::WriteObservingListFile(path, list.Lines(), append);
      break;
    }
    case kLoad: {
      const std::optional<QString> chosen =
          ask.OpenFile(QStringLiteral("Load an observing list"), root, kListFilter, 1, kProposedListName);
      if (!chosen || chosen->isEmpty()) return;
      core::CurrentFileName = *chosen;
      // An empty list has no rows to lose, so it is replaced without a question.
      bool replace = true;
      if (!list.IsEmpty()) {
        const std::optional<bool> chosenAppend =
            AskAppend(QStringLiteral("Should the current observing list be replaced with the one being loaded?\r\n"
                                     "Yes=Replace/No=Append (Cancel=abort loading)"),
                      QStringLiteral("The current observation list is not empty"));
        if (!chosenAppend) return;
        replace = !*chosenAppend;
      }
      QStringList lines;
      const bool read = catalog::ReadObservingListFile(ResolveChosenPath(*chosen), lines);
      if (replace) {
        // A failed read empties the list when replacing and leaves it alone when appending.
        list.Replace(read ? lines : QStringList());
      } else if (read) {
        list.Append(lines);
      }
      RedrawAfterListChange();
      break;
    }
    case kShow:
      core::CallHook(core::Hooks().Planner.ShowObservingList);
      break;
    case kInverse:
      // Only the selection in the widget changes; the model is not touched.
      for (int i = 0; i < Prog->count(); ++i) Prog->item(i)->setSelected(!Prog->item(i)->isSelected());
      break;
    case kVerify: {
      const std::vector<int> removed = NeighbourDuplicates(list.Heads());
      // The numbers refer to the heads as passed in, so they go to RemoveRows in one call, before
      // the numbering can shift.
      if (!removed.empty()) list.RemoveRows(removed);
      break;
    }
    default:
      break;
  }
}

}  // namespace toolbox
