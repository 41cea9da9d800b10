// The information panel of the active object: the toolbox's Info frame (a box
// for every field, captions that follow the kind of object, the chart numbers
// of the printed atlases), the notes file, the summary label and the map
// boxes, the text of the map's information card, the one-line summary put on
// the clipboard, and the object's azimuth, altitude and rise, transit and set
// times for the observing site and the map time.
//
// The texts go to the toolbox through core::Hooks() (ShowObjectInfoPanel,
// ShowObjectSummaryBoxes, ShowObjectHorizonBoxes), which writes them into its
// controls; the card options are core::CurrentDisplayOptions' FullCards and
// RiseSetOnCards.
#pragma once

#include "chart/abbreviations.h"
#include "core/app_hooks.h"

#include <QString>

#include <array>

namespace objects {

// The Info frame's boxes text(0) .. text(22).
inline constexpr int kInfoBoxCount = 23;

// The Info frame of the active object: normalises its position texts
// ("05/30.0" becomes "05 30.0"), takes the captions and tool tips by the kind
// of object, builds the notes path (core::CurrentFileName), the notes file or
// (without one) the summary, and the Millennium, HBC and second Uranometria
// chart numbers. The custom point "[Custom]" shows its name and position
// only, its other boxes blank.
core::ObjectInfoPanel ObjectInfo();

// Shows ObjectInfo() in the toolbox; without a notes file the summary is
// shown first (ShowActiveObjectSummary with a blank as separator). For the
// custom point the horizon boxes (rise, transit, set, azimuth, altitude) go
// blank too; for an object the pick fills them (ObjectHorizonInfo).
void ShowObjectInfo();

// Shows the object a Quick Finder preview holds in the active object's
// record for the while in the Info frame alone, with its own horizon boxes:
// the toolbox's Object, RA and Dec boxes, the title strip and the clipboard
// keep showing the active object.
void ShowPreviewedObjectInfo();

// What ShowActiveObjectSummary built.
struct ActiveObjectSummary {
  QString Line;  // the one-line summary (also put on the clipboard)
  QString Card;  // the card text, lines joined by the separator
  float Ra = 0;  // the object's place, hours and degrees
  float Dec = 0;
};

// The summary texts of the active object: shows the toolbox's name and
// position boxes, with CR LF as separator also the summary label, and puts the
// one-line summary on the clipboard (not while the program starts up). The
// card's lines are the names, the position and constellation, the type and
// summary, then with "Full cards" the description and the notes, and with
// "Rise/set" the one-line summary again. The custom point's card and line
// hold its name and position only (and the line its atlas chart numbers).
ActiveObjectSummary ShowActiveObjectSummary(const QString& separator);

// The panel's horizon texts for a J2000 place (hours, degrees) at the map
// time and site: azimuth from the south, positive westward, -180..180, and
// altitude; local rise, transit and set times, "[NO]" for an event that does
// not happen. The place is first referred to the equinox of the map time.
core::ObjectHorizonBoxes ObjectHorizon(float ra, float dec);

// Shows ObjectHorizon(ra, dec) in the toolbox's horizon boxes.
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
