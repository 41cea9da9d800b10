/*
 * Turns a pick on the chart into the active object and passes it on to the panels, the history and
 * the map card. SelectChartObject finds a plotted number by distance, by stepping through gathered
 * candidates or from the list's selected line, while SelectGoToTarget looks for a named object;
 * both lead to MakeEntryActive, which loads the record before showing it. Candidates and locators
 * hold 1-based numbers into the plotted-object table, so they fit only the drawing they were
 * gathered from. Star tips share the card but skip the loading.
 */
#include "objects/active_selection.h"

#include "catalog/field_text.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "objects/chart_object_list.h"
#include "objects/go_to_target.h"
#include "objects/info_panel.h"

#include <algorithm>

namespace objects {

std::array<int16_t, kMaxCandidates + 1> Candidates{};
int16_t CandidateCount = 0;
PickedObject PickedLocator;
std::optional<chart::PlottedObject> GoToTarget;
bool GoToLeftCustomPoint = false;
bool GoToFoundNothing = false;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr float kPickRadiusPerField = 0.06f;
constexpr float kMaxPickRadiusSquared = 80;

void ShowCard(const QString& text, float x, float y, bool cyanCross) {
  core::MapCardRequest card;
  card.Text = text;
  card.Left = x;
  card.Top = y;
  card.CrossX = x;
  card.CrossY = y;
  card.CyanCross = cyanCross;
  float width = 0;
  float height = 0;
  float mapWidth = 0;
  // If the hook is absent or the measuring fails, the card's corner stays on the cross. Only the
  // card is moved into view; the cross keeps marking the object's own point.
  if (const auto& measure = core::Hooks().Map.MeasureMapCard; measure && measure(text, width, height, mapWidth)) {
    const CardPlace place =
        PlaceCardInView(x, y, width, height, mapWidth, core::CurrentChartState.FieldOfView);
    card.Left = place.Left;
    card.Top = place.Top;
  }
  core::CallHook(core::Hooks().Map.ShowMapCard, card);
}

// Makes an entry the active object; n is its plotted number (1-based), 0
// for an object the chart did not plot.
void MakeEntryActive(const chart::PlottedObject& entry, int n, core::PickMode mode) {
  core::ChartState& state = core::CurrentChartState;
  state.ActiveVolume = entry.Volume;
  state.ActiveDatabase = entry.DatabaseCode;
  // The load has to come before the rest, because the names, type and summary below are read from
  // catalog::ActiveObject, which it fills.
  const catalog::ObjectLoadResult load = LoadPlottedObject(entry);
  // n fits an int16_t because both ways in here refuse a table of more than kMaxPickableCount
  // entries.
  PickedLocator = {static_cast<int16_t>(n), entry.DatabaseCode, entry.Volume, entry.RecordNumber};

  catalog::ObjectRecord& rec = catalog::ActiveObject;
  const QString name1 = catalog::PaddedText(rec.Name1, 16);
  state.CentreObjectName = name1;
  const core::AppHooks& hooks = core::Hooks();
  // The widths 3 and 5 with a blank after each put the name at column 10, which is
  // kVisitedNameColumn; change them together, or the duplicate test compares the wrong part of the
  // line.
  core::CallHook(hooks.ToolboxPanels.AddToObjectHistory, name1, catalog::PaddedText(rec.Constellation, 3) + u' ' +
                                        catalog::PaddedText(rec.ObjectType, 5) + u' ' + name1);

  const bool comet = rec.ObjectType == QLatin1String("COMET");
  const bool asteroid = rec.ObjectType == QLatin1String("ASTER");
  if ((comet || asteroid) && hooks.ToolboxPanels.SelectSolarBodyLine) {
    // The lists' handling may move the chart; the chart stays as it was.
    const core::ChartState kept = state;
    hooks.ToolboxPanels.SelectSolarBodyLine(comet, rec.Description);
    // state is a reference, so this writes the saved copy back into core::CurrentChartState.
    state = kept;
  }

  const ActiveObjectSummary summary = ShowLoadedActiveObject();
  ShowCard(summary.Card, entry.ChartX, entry.ChartY, true);

  if (hooks.ToolboxPanels.FollowActiveObject) {
    // A go-to also passes Nearest, so it asks for the default view just as a click does; stepping
    // and list picks only refresh.
    const bool atPointer = mode == core::PickMode::Nearest;
    hooks.ToolboxPanels.FollowActiveObject(atPointer ? core::ViewerOption::DefaultView : core::ViewerOption::Refresh,
                             comet ? kCometTab : asteroid ? kAsteroidTab : 0);
  }
  // A problem of the load (a missing ephemeris file) is told once the pick is over.
  catalog::ShowObjectLoadProblem(load);
}

// Makes plotted entry n (1-based) the active object.
void MakeActive(int n, core::PickMode mode) {
  // Number 0 arrives here when nothing was found or no list line is selected; the active object
  // then stays as it was.
  if (n < 1 || n > StoredPlottedCount()) return;
  MakeEntryActive(chart::PlottedObjects[static_cast<std::size_t>(n - 1)], n, mode);
}

// The plotted number of the entry that holds the object of a locator; 0
// when the last drawing did not plot it.
int PlottedNumberOf(const chart::PlottedObject& locator) {
  const int count = StoredPlottedCount();
  for (int n = 1; n <= count; ++n) {
    const chart::PlottedObject& entry = chart::PlottedObjects[static_cast<std::size_t>(n - 1)];
    // All three parts are needed, since a record number alone can recur in another database or
    // volume.
    if (entry.DatabaseCode == locator.DatabaseCode && entry.Volume == locator.Volume &&
        entry.RecordNumber == locator.RecordNumber) {
      return n;
    }
  }
  return 0;
}

// The pick around ClickX, ClickY: gathers the candidates and returns the
// plotted number of the nearest entry of the whole table (0 for none).
int GatherCandidates() {
  CandidateCount = 0;
  const float radius = kPickRadiusPerField * core::CurrentChartState.FieldOfView;
  // At a field of 60 the radius is 3.6 and its square 12.96. The cap of 80 takes over at a field
  // of about 149, where the radius reaches 8.94.
  const float r2 = std::min(radius * radius, kMaxPickRadiusSquared);
  float best = 1e32f;
  int bestNumber = 0;
  const int count = StoredPlottedCount();
  for (int n = 1; n <= count; ++n) {
    const chart::PlottedObject& entry = chart::PlottedObjects[static_cast<std::size_t>(n - 1)];
    const float dy = entry.ChartY - chart::ClickY;
    const float dx = entry.ChartX - chart::ClickX;
    const float d = dy * dy + dx * dx;
    // The radius and the table size limit the candidates only. The nearest entry is sought without
    // either, so at a field of 60 a lone object 20 units away is still returned while
    // CandidateCount stays 0.
    if (d < r2 && CandidateCount < kMaxCandidates) {
      ++CandidateCount;
      Candidates[static_cast<std::size_t>(CandidateCount)] = static_cast<int16_t>(n);
    }
    // The strict comparison keeps the earlier table entry when two are equally near.
    if (d < best) {
      best = d;
      bestNumber = n;
    }
  }
  // The cursor starts at the chosen entry, so that N and P move on from it.
  Candidates[0] = 0;
  // When the nearest entry is not among the candidates, no position matches and the cursor stays
  // 0.
  for (int i = 1; i <= CandidateCount; ++i) {
    if (Candidates[static_cast<std::size_t>(i)] == bestNumber) {
      Candidates[0] = static_cast<int16_t>(i);
      break;
    }
  }
  ScrollChartList(bestNumber);
  return bestNumber;
}

}  // namespace

ActiveObjectSummary ShowLoadedActiveObject() {
  ShowObjectInfo();
  // The summary supplies the position that the horizon boxes and the target use, so it must come
  // before them.
  const ActiveObjectSummary summary = ShowActiveObjectSummary(kCrLf);
  ObjectHorizonInfo(summary.Ra, summary.Dec);
  core::TargetRA = summary.Ra;
  core::TargetDec = summary.Dec;
  return summary;
}

QStringList AddHistoryLine(QStringList lines, const QString& line, int maxLines, qsizetype nameColumn,
                           const QString& name) {
  for (const QString& existing : lines) {
    // A name already present returns the list untouched: its line is not moved to the newest
    // place.
    if (existing.mid(nameColumn) == name) return lines;
  }
  // At most one line is dropped, so a list of 11 with a limit of 11 stays at 11. maxLines must be
  // at least 1, as removeFirst() needs a line to remove.
  if (lines.size() >= maxLines) lines.removeFirst();
  lines.append(line);
  return lines;
}

QList<int> LinesNamingBody(const QStringList& lines, const QString& description) {
  // The match ignores case and finds the description anywhere in a line; a blank description
  // matches every line.
  const QString key = description.trimmed().toUpper();
  QList<int> naming;
  for (int i = 0; i < lines.size(); ++i) {
    if (lines[i].toUpper().trimmed().contains(key)) naming.append(i);
  }
  return naming;
}

// Loops and index checks over PlottedObjects rely on this bound, so a negative count must also
// come out as 0.
int StoredPlottedCount() { return std::clamp<int>(chart::PlottedCount, 0, chart::kPlottedObjectCapacity); }

catalog::ObjectLoadResult LoadPlottedObject(const chart::PlottedObject& entry) {
  return catalog::LoadObjectRecord(entry.DatabaseCode, entry.Volume, entry.RecordNumber);
}

void ResetObjectSelection() {
  Candidates.fill(0);
  CandidateCount = 0;
  PickedLocator = {};
  GoToTarget.reset();
  GoToLeftCustomPoint = false;
  GoToFoundNothing = false;
  core::TargetRA = 0;
  core::TargetDec = 0;
}

void SelectChartObject(core::PickMode mode) {
  using Pick = core::PickMode;
  // Tests the raw count, not the clamped one; past the limit the earlier candidates and active
  // object remain.
  if (chart::PlottedCount > kMaxPickableCount) return;
  if (mode == Pick::Nearest || mode == Pick::Gather) {
    const int bestNumber = GatherCandidates();
    // Gather stops at the candidates and the list position, leaving the active object alone.
    if (mode == Pick::Nearest) MakeActive(bestNumber, mode);
    return;
  }
  if (mode == Pick::NextCandidate || mode == Pick::PreviousCandidate) {
    if (CandidateCount < 1) return;
    // The modes are the cursor's steps, +1 and -1.
    int cursor = Candidates[0] + core::IndexOf(mode);
    // With 3 candidates, a step on from 3 gives 4 and wraps to 1, and a step back from 1 gives 0
    // and wraps to 3. From cursor 0, a step on gives 1 and a step back gives -1, hence 3.
    if (cursor > CandidateCount) cursor = 1;
    if (cursor < 1) cursor = CandidateCount;
    Candidates[0] = static_cast<int16_t>(cursor);
    MakeActive(Candidates[static_cast<std::size_t>(cursor)], mode);
    return;
  }
  int n = 0;
  // List lines count from 0 and plotted numbers from 1. Without a list n stays 0 and MakeActive
  // does nothing.
  if (const auto& view = core::Hooks().Map.ChartObjectListView) n = view().SelectedLine + 1;
  MakeActive(n, mode);
}

void SelectGoToTarget() {
  if (GoToLeftCustomPoint || GoToFoundNothing) return;
  if (!GoToTarget) {
    // The pick at the centre, through the table of entry points as every
    // pick after a go-to.
    core::CallHook(core::Hooks().Selection.SelectChartObject, core::PickMode::Nearest);
    return;
  }
  if (chart::PlottedCount > kMaxPickableCount) return;
  // Called for the candidates and the list position it sets; the nearest entry it returns is not
  // used, as the target is already known.
  GatherCandidates();
  // The named object where the chart drew it, or else at the point (the
  // centre the go-to moved to).
  const int n = PlottedNumberOf(*GoToTarget);
  // A copy, so that giving it chart coordinates below leaves GoToTarget itself unchanged.
  chart::PlottedObject entry = *GoToTarget;
  if (n > 0) {
    entry = chart::PlottedObjects[static_cast<std::size_t>(n - 1)];
  } else {
    entry.ChartX = chart::ClickX;
    entry.ChartY = chart::ClickY;
  }
  MakeEntryActive(entry, n, core::PickMode::Nearest);
}

QString StarTipText(float starRa, float starDec, float starMag, const QString& colourText) {
  QString text = QStringLiteral("R.A.= ") + core::FormatSexagesimal(starRa, 50) + kCrLf + QStringLiteral("DEC.= ") +
                 core::FormatSexagesimal(starDec, 51) + kCrLf + QStringLiteral("MAG= ") +
                 core::Format(starMag, u"#0.0");
  if (!colourText.isEmpty()) text += kCrLf + colourText;
  return text;
}

void ShowStarTip(float /*clickRa*/, float /*clickDec*/, float x, float y, float starRa, float starDec, float starMag,
                 const QString& colourText) {
  ShowCard(StarTipText(starRa, starDec, starMag, colourText), x, y, false);
  core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
}

CardPlace PlaceCardInView(float left, float top, float width, float height, float mapWidth, float fieldOfView) {
  // The chart's middle is x = 180. With a map width and field of 60 the view runs from 150 to 210
  // and from -30 to 30, so a card 10 wide at left 205 moves to 200, and one 10 high at top -25
  // moves up to -20.
  const float viewLeft = 180 - mapWidth / 2;
  const float viewRight = 180 + mapWidth / 2;
  if (left < viewLeft) left = viewLeft;
  if (top > fieldOfView / 2) top = fieldOfView / 2;
  if (left + width > viewRight) left = viewRight - width;
  if (top - height < -fieldOfView / 2) top = -fieldOfView / 2 + height;
  return {left, top};
}

void RegisterObjectHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.Selection.SelectChartObject = SelectChartObject;
  hooks.Selection.ShowObjectInfo = ShowObjectInfo;
  hooks.Selection.FillChartObjectList = FillChartObjectList;
  hooks.Selection.ShowStarTip = ShowStarTip;
}

}  // namespace objects
