// The toolbox's ephemeris panel, on the "Ephem" page of the Adds tab: the
// buttons Command18(0) "Phases of the Moon" and Command18(1) "Display
// ephemerides", the span options Option4(0..3), the column boxes
// Check16(0..36) and the progress strip Picture11 with its label Label29.
// The buttons call the hook EphemerisTableCommand; the boxes' values reach
// the table maker through the control store.
#pragma once

namespace toolbox {

class ObjInfo;

inline constexpr char kProgressIdleCaption[] = "(Idle)";

// Makes the panel's controls with their initial state.
void BuildEphemerisPanel(ObjInfo& box);
// Lays them onto page `page` of the Adds tab's strip SSTab5.
void LayOutEphemerisPanel(ObjInfo& box, int page);

}  // namespace toolbox
