// What the folder setup window needs that is not a widget: which chart-state
// folder each of its five folder boxes sets, when a folder is valid for its
// box, the texts of the window, and the small folder-text rules.
#pragma once

#include "core/chart_state.h"

#include <QString>

namespace core {

// Folder boxes: the root, the constellation and star file folder, the survey
// pictures, the classified picture database and the user pictures.
inline constexpr int kRootFolderBox = 0;
inline constexpr int kConstelFolderBox = 1;
inline constexpr int kSurveyFolderBox = 2;
inline constexpr int kPictureDatabaseBox = 3;
inline constexpr int kUserPicturesBox = 4;
inline constexpr int kFolderBoxes = 5;

// The chart-state field a valid folder of a box is stored into.
QString& FolderOfBox(ChartState& state, int box);

// A folder box's text as the box keeps it: ending in "/" (an empty text
// becomes "/").
QString FolderBoxText(const QString& text);

// The text up to and including its last "/", empty when there is none.
QString FolderPart(const QString& path);

// Whether `folder` holds what box `box` needs: the root its resource file and
// general database, the constellation folder CONSTEL.DAT, the survey folder a
// file in its subfolder N/1, the two other picture folders any file. Names
// are matched without regard to letter case; a folder that cannot be read is
// not valid.
bool FolderIsValid(int box, const QString& folder);

// The caption of each folder box and the title of its folder picker.
QString FolderBoxCaption(int box);
QString FolderPickerTitle(int box);

// The help text of the setup window (lines separated by "\n").
QString FolderSetupHelpText();

}  // namespace core
