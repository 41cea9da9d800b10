// The docked viewer's information card: the label Label2(26) on the "View"
// page shows the card text of the active object (objects/info_card.h) in
// place of the docked picture Image2 and the docked chart Picture3.
#pragma once

#include "objects/info_card.h"

#include <QFont>

namespace toolbox {

class ObjInfo;

// The docked viewer's area (the card, the docked picture and chart), twips.
inline constexpr double kDockedViewerWidthTwips = 3390;
inline constexpr double kDockedViewerHeightTwips = 3120;
// The card label's index in the label array Label2.
inline constexpr int kInfoCardLabel = 26;
// The fixed caption of the data panel's type box, Label1(3).
inline const QString kTypeCaption = QStringLiteral("Type");

// The card's font: the fixed-pitch font at 6.75 points.
QFont InfoCardFont();

// What the data panel shows now, read from the control store: the boxes
// text(0..22) and the captions Label1(3), (7), (8), (13) and (14).
objects::InfoCardFields InfoCardFieldsFromPanel();

// Makes the card label Label2(26): silver text on black in the fixed-pitch
// font, the docked viewer's size, "(no image available)", hidden.
void AddInfoCardLabel(ObjInfo& box);

// Hides the docked picture and chart, writes the card of the data panel
// into Label2(26) and shows it. Does nothing before the toolbox exists.
void ShowInfoCardText();

}  // namespace toolbox
