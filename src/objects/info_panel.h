// The information panel of the active object: the toolbox's Info frame (a box
// for every field, captions that follow the kind of object, the chart numbers
// of the printed atlases), the notes file, the summary label and the map
// boxes, the text of the map's information card, the one-line summary put on
// the clipboard, and the object's azimuth, altitude and rise, transit and set
// times for the observing site and the map time.
//
// Everything shown in the toolbox is written through core::ToolboxControls()
// by control name; the toolbox mirrors the store. Properties other than a
// control's text or value use the control's name followed by the property
// (the names below).
#pragma once

#include "chart/abbreviations.h"

#include <QString>

#include <array>

namespace objects {

// Toolbox controls of the panel.
inline constexpr int kInfoBoxCount = 23;  // text(0) .. text(22)
// The notes box: "RTF1" holds plain text; a notes file is loaded by the
// toolbox from the path written to kNotesFileProperty ("" when the box shows
// plain text), and kNotesTypingColourProperty is the colour (packed) of what
// the user types.
inline constexpr char kNotesBox[] = "RTF1";
inline constexpr char kNotesFileProperty[] = "RTF1.FileName";
inline constexpr char kNotesTypingColourProperty[] = "RTF1.SelColor";
// The notes button of the toolbar and the bitmap resource it shows.
inline constexpr char kNotesButtonPicture[] = "Command5(24).Picture";
inline constexpr char kNoNotesPicture[] = "BLOCK1";
inline constexpr char kNotesPicture[] = "BLOCK2";
// The tool tip of a control: its name followed by this.
inline constexpr char kToolTipProperty[] = ".ToolTipText";
// The display switches the panel reads.
inline constexpr char kFullCardsCheck[] = "Check1(3)";
inline constexpr char kRiseSetCheck[] = "Check1(17)";

// "text(n)" of the Info frame.
QString InfoBox(int index);

// Fills the Info frame from the active object, normalises its position texts
// ("05/30.0" becomes "05 30.0"), sets the captions and tool tips by the kind
// of object, builds the notes path, shows the notes file or (without one) the
// summary, and the Millennium, HBC and second Uranometria chart numbers.
void ShowObjectInfo();

// What ShowActiveObjectSummary built.
struct ActiveObjectSummary {
  QString Line;  // the one-line summary (also put on the clipboard)
  QString Card;  // the card text, lines joined by the separator
  float Ra = 0;  // the object's place, hours and degrees
  float Dec = 0;
};

// The summary texts of the active object: writes the toolbox's name and
// position boxes, with CR LF as separator also the summary label, and puts the
// one-line summary on the clipboard (not while the program starts up). The
// card's lines are the names, the position and constellation, the type and
// summary, then with "Full cards" the description and the notes, and with
// "Rise/set" the one-line summary again.
ActiveObjectSummary ShowActiveObjectSummary(const QString& separator);

// The panel's horizon boxes for a J2000 place (hours, degrees) at the map
// time and site: azimuth from the south, positive westward, -180..180, and
// altitude in text(18) and text(19); local rise, transit and set times in
// text(15), text(16), text(17), "[NO]" for an event that does not happen.
// The place is first referred to the equinox of the map time.
void ObjectHorizonInfo(float ra, float dec);

// The eight-character name (without extension) of an object's notes file,
// from its chart label (trimmed in place): the label without blanks, in upper
// case, its catalogue prefix shortened by the abbreviation pairs, cut at the
// designation rules, shortened to 8 characters, "." and "+" written as "_".
// The result keeps only characters that are safe in a file name; it may be
// empty, and an empty name has no notes file.
QString MakeNoteFileName(QString& label,
                         const std::array<chart::AbbreviationPair, chart::kAbbreviationPairs + 1>& abbreviations);

}  // namespace objects
