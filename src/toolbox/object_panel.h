// The toolbox's controls that follow the active object: the Info frame
// (text(0..22), the kind captions, the notes box and the notes button), the
// map boxes and the card caption, the horizon boxes, the history lists, the
// comet and asteroid lists and the pages a pick brings forward. The
// active-object code computes what they show and calls these through
// core::Hooks(); they write it into the control store.
#pragma once

#include "core/app_hooks.h"

#include <QString>

namespace toolbox {

// The bitmap resources of the notes button: without and with a notes file.
inline const QString kNoNotesPicture = QStringLiteral("BLOCK1");
inline const QString kNotesPicture = QStringLiteral("BLOCK2");
// The colour (packed red) of what the user types into a notes box that
// shows the summary.
inline constexpr int kNotesTypingColour = 255;

// "text(n)" of the Info frame.
QString InfoBox(int index);

void ShowObjectInfoPanel(const core::ObjectInfoPanel& panel);
void ShowObjectSummaryBoxes(const core::ObjectSummaryBoxes& boxes);
void ShowObjectHorizonBoxes(const core::ObjectHorizonBoxes& boxes);

// Adds the object named nameLine to the name history and visitedLine to the
// visited history, each unless a line already names it.
void AddToObjectHistory(const QString& nameLine, const QString& visitedLine);

// Selects, in the comet (or asteroid) list, every line naming the body (the
// last one stays selected); each selection runs the list's own handling.
void SelectSolarBodyLine(bool comet, const QString& description);

// Puts a name into the name box.
void ShowNameBox(const QString& name);

// After a pick: the information page; the viewer with viewerOption when
// "Viewer" is ticked; for a comet or an asteroid (solarTab 1 or 2) the Solar
// page on that tab, with the toolbox shown; while the toolbox is deployed
// the captions of its time-window page; the Quick Finder on its target
// pages follows the active object.
void FollowActiveObject(core::ViewerOption viewerOption, int solarTab);

// Registers the functions above in core::Hooks(). Start-up calls it once.
void RegisterObjectPanelHooks();

}  // namespace toolbox
