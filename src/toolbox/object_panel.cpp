/*
 * Carries facts about the active object to the toolbox by writing texts and values under control
 * names in the store that core::Controls() returns, without touching a widget.
 * RegisterObjectPanelHooks puts the display functions into core::Hooks(), so code that goes
 * through the hooks needs no direct call to them. The store is also read back: the history lists
 * are extended from their present lines, and FollowActiveObject decides from the current boxes and
 * tabs what else has to follow the object.
 */
#include "toolbox/object_panel.h"

#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "objects/active_selection.h"
#include "toolbox/obj_info.h"

#include <array>

namespace toolbox {

namespace {

// The labels whose captions follow the kind of object, and the boxes that
// share their tool tips.
constexpr std::array<int, 5> kKindLabelIndexes = {4, 7, 8, 13, 14};
// Paired by position with kKindLabelIndexes and the panel's captions and tips: entry 3 gives label
// 13 and box 9 the same KindToolTips[3]. Reordering one array alone would put tips on the wrong
// boxes.
constexpr std::array<int, 5> kKindBoxIndexes = {6, 7, 8, 9, 10};
constexpr int kHbcChartBox = 20;
constexpr int kMillenniumChartBox = 21;
constexpr int kU2ChartBox = 22;
constexpr int kRiseBox = 15;
constexpr int kTransitBox = 16;
constexpr int kSetBox = 17;
constexpr int kAzimuthBox = 18;
constexpr int kAltitudeBox = 19;
// The Quick Finder's pages that list targets around the active object.
constexpr int kFirstFollowingFinderTab = 2;
// Inclusive, so pages 2 and 3 are the ones refreshed.
constexpr int kLastFollowingFinderTab = 3;

using core::Controls;

// A tool tip is an ordinary text entry in the store, kept under the control's name with a suffix.
void SetToolTip(const QString& control, const QString& tip) { Controls().SetText(control + core::kToolTipSuffix, tip); }

void AddToHistory(const QString& list, const QString& line, int maxLines, qsizetype nameColumn, const QString& name) {
  // The list is written back only when AddHistoryLine changed it, so a line that alters nothing
  // causes no store write.
  const QStringList lines = Controls().Lines(list);
  const QStringList added = objects::AddHistoryLine(lines, line, maxLines, nameColumn, name);
  if (added != lines) Controls().SetLines(list, added);
}

}  // namespace

QString InfoBox(int index) { return core::ControlName(core::kInfoBoxes, index); }

void ShowObjectInfoPanel(const core::ObjectInfoPanel& panel) {
  core::ToolboxControlStore& c = Controls();
  for (std::size_t i = 0; i < kKindLabelIndexes.size(); ++i) {
    const QString label = core::ControlName(core::kKindLabels, kKindLabelIndexes[i]);
    c.SetText(label, panel.KindCaptions[i]);
    SetToolTip(label, panel.KindToolTips[i]);
    SetToolTip(InfoBox(kKindBoxIndexes[i]), panel.KindToolTips[i]);
  }
  // Field i goes to box i. The chart boxes 20 to 22 are written last, so their values stand even
  // if Fields reaches those indexes.
  for (std::size_t i = 0; i < panel.Fields.size(); ++i) c.SetText(InfoBox(static_cast<int>(i)), panel.Fields[i]);
  // Without a notes file the file property is cleared, but the notes box keeps its present text
  // unless NotesText holds a value. With a file, neither the box's text nor its typing colour is
  // changed here.
  if (panel.NotesFile.isEmpty()) {
    c.SetText(core::kNotesFileProperty, QString());
    if (panel.NotesText) c.SetText(core::kNotesBox, *panel.NotesText);
    c.SetValue(core::kNotesTypingColourProperty, kNotesTypingColour);
    c.SetText(core::kNotesButtonPicture, kNoNotesPicture);
  } else {
    c.SetText(core::kNotesFileProperty, panel.NotesFile);
    c.SetText(core::kNotesButtonPicture, kNotesPicture);
  }
  c.SetText(InfoBox(kMillenniumChartBox), panel.MillenniumChart);
  c.SetText(InfoBox(kHbcChartBox), panel.HbcChart);
  c.SetText(InfoBox(kU2ChartBox), panel.U2Chart);
}

void ShowObjectSummaryBoxes(const core::ObjectSummaryBoxes& boxes) {
  core::ToolboxControlStore& c = Controls();
  c.SetText(core::kNameBox, boxes.Name);
  c.SetText(core::kCentreRaBox, boxes.RaText);
  c.SetText(core::kCentreDecBox, boxes.DecText);
  // An absent caption leaves the previous label and its tip in place.
  if (boxes.CardCaption) {
    c.SetText(core::kCardCaptionLabel, *boxes.CardCaption);
    SetToolTip(core::kCardCaptionLabel, *boxes.CardCaption);
  }
}

void ShowObjectHorizonBoxes(const core::ObjectHorizonBoxes& boxes) {
  core::ToolboxControlStore& c = Controls();
  c.SetText(InfoBox(kAzimuthBox), boxes.Azimuth);
  c.SetText(InfoBox(kAltitudeBox), boxes.Altitude);
  c.SetText(InfoBox(kRiseBox), boxes.Rise);
  c.SetText(InfoBox(kTransitBox), boxes.Transit);
  c.SetText(InfoBox(kSetBox), boxes.Set);
}

void AddToObjectHistory(const QString& nameLine, const QString& visitedLine) {
  // In the name list the whole line is the name, hence column 0; visited lines carry the same name
  // from kVisitedNameColumn on.
  AddToHistory(core::kNameHistoryList, nameLine, objects::kNameHistoryLines, 0, nameLine);
  AddToHistory(core::kVisitedHistoryList, visitedLine, objects::kVisitedHistoryLines, objects::kVisitedNameColumn,
               nameLine);
}

void SelectSolarBodyLine(bool comet, const QString& description) {
  const QString& list = comet ? core::kCometList : core::kAsteroidList;
  // Each match is selected in turn, so the last one remains: matches 3 then 7 leave 7. No match
  // leaves the selection alone.
  for (const int line : objects::LinesNamingBody(Controls().Lines(list), description)) Controls().SetValue(list, line);
}

void ShowNameBox(const QString& name) { Controls().SetText(core::kNameBox, name); }

void FollowActiveObject(core::ViewerOption viewerOption, int solarTab) {
  core::ToolboxControlStore& c = Controls();
  const core::AppHooks& hooks = core::Hooks();
  c.SetValue(core::kInfoTabs, 0);
  if (c.Value(core::kViewerCheck) != 0) {
    core::CallHook(hooks.Viewer.ShowObjectViewer, viewerOption, QString());
  }
  // 0 means no solar page is wanted. Otherwise the inner strip is set before the main one, so the
  // right page is already chosen when the main strip turns to it.
  if (solarTab != 0) {
    c.SetValue(core::kSolarTabs, solarTab);
    c.SetValue(core::kMainTabs, kSolarTab);
    core::CallHook(hooks.ToolboxWindow.ShowToolbox);
  }
  // The fold label reads "<<" while the Quick Finder is deployed; folded, its captions stay as
  // they were.
  if (c.Text(core::kFoldLabel) == QLatin1String("<<")) {
    c.SetText(core::kActiveObjectCaptionLabel, QStringLiteral("Active object in main map (selected by right click)"));
    c.SetText(core::kTimeWindowCaptionLabel, QStringLiteral("Time window for the active object in the main map"));
  }
  const int finderTab = c.Value(core::kQuickFinderTabs);
  // This test looks at the page alone, so the refresh is requested even while the panel is folded.
  if (finderTab >= kFirstFollowingFinderTab && finderTab <= kLastFollowingFinderTab) {
    core::CallHook(hooks.ToolboxPanels.RefreshQuickFinder, core::kQuickFinderFollows);
  }
}

void RegisterObjectPanelHooks() {
  // Plain assignments: running this again leaves the same hooks, and any earlier handler in these
  // slots is replaced.
  core::AppHooks& hooks = core::Hooks();
  hooks.ToolboxPanels.ShowObjectInfoPanel = ShowObjectInfoPanel;
  hooks.ToolboxPanels.ShowObjectSummaryBoxes = ShowObjectSummaryBoxes;
  hooks.ToolboxPanels.ShowObjectHorizonBoxes = ShowObjectHorizonBoxes;
  hooks.ToolboxPanels.AddToObjectHistory = AddToObjectHistory;
  hooks.ToolboxPanels.SelectSolarBodyLine = SelectSolarBodyLine;
  hooks.ToolboxPanels.ShowNameBox = ShowNameBox;
  hooks.ToolboxPanels.FollowActiveObject = FollowActiveObject;
}

}  // namespace toolbox
