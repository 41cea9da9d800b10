// The toolbox's "Info" tab and its handlers: the data boxes of the active
// object text(0..22) under their captions Label1(0..21), the finder chart
// Picture6 with its boxes Text9(0..4); and the observation note box Text8 of
// the main tab's "Obs" page. (The notes box RTF1 is in notes_box.h.)
//
// Handlers: the pointer over Text8 shows the active object's observation
// note there (so does the "Obs" page coming into view), and typing into it
// changes nothing; the pointer over Picture6 gives it the focus, and the focus
// draws the finder chart, as Enter in a Text9 box does; a key in a data box
// goes to the information panel's key handler (so does a key in the
// maintenance strip's read-only boxes).
#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace toolbox {

// Pages of the Info tab's strip SSTab3 and of the main tab's strip SSTab7.
inline constexpr int kDataPage = 0;
inline constexpr int kNotesPage = 1;
inline constexpr int kDayPage = 2;
inline constexpr int kMonthPage = 3;
inline constexpr int kYearPage = 4;
inline constexpr int kFinderPage = 5;
inline constexpr int kObsPage = 2;

inline constexpr int kInfoBoxCount = 23;    // text(0..22)
inline constexpr int kInfoLabelCount = 22;  // Label1(0..21)
inline constexpr int kFinderBoxCount = 5;   // Text9(0..4)
// The target lists Combo1: 0 the month chart's, 1 the year chart's, 2 the
// day plot's; the night charts Picture5(0) month, Picture5(1) year.
inline constexpr int kMonthList = 0;
inline constexpr int kYearList = 1;
inline constexpr int kDayList = 2;
inline constexpr int kTargetListCount = 3;
inline constexpr int kNightChartCount = 2;

// Keys typed into box text(index) of the maintenance strip (the database
// builder's log text(23), the record editor's boxes text(25..54)) go to the
// information panel's key handler, as those of the data boxes do: a typed
// key starts a name search in the name box.
void SendKeysToNameSearch(QLineEdit* field, int index);
void SendKeysToNameSearch(QPlainTextEdit* field, int index);

// Shows the active object's observation note in Text8; the box keeps what it
// shows when a notes file is missing.
void ShowObsNote();

}  // namespace toolbox
