// The map window's document menu (RTF_Help) and the notebook.
//
// OpenHelpDocument opens, by the menu's item: the slide show or the quick
// reference, the handbooks, the visibility notes, the default observing
// list, the notebook, or a text or rich-text file the user picks. Documents
// show in the map window's document box RTF1; the notebook in the map
// window's box RTF2, or in the toolbox's RTF2 while the toolbox has its wide
// layout (its Label20(0) reads "<<").
//
// The notebook is saved to "notebook.txt" in the root folder, as plain text,
// whenever a notebook box loses the focus to another widget of the program
// after a change. The save replaces the file safely; a failed save is
// reported with the path once, until a save succeeds, and the text stays
// marked as changed so the next focus loss tries again.
#pragma once

#include "core/commands.h"
#include "platform/rtf.h"

#include <QString>

#include <cstdint>

class QTextEdit;

namespace help {

// The texts of the document menu.
inline const QString kLoadingErrorText = QStringLiteral("Empty file / already edited / too large");
inline const QString kLoadingErrorTitle = QStringLiteral("Loading error");
inline const QString kNotebookCaption = QStringLiteral(
    "USER QUICK NOTES - PRESS [ESC] TO RETURN TO THE MAIN MAP (autosaved when changes are detected: notebook.txt)");
inline const QString kTextFileCaption = QStringLiteral("PRESS [ESC] TO RETURN TO THE MAIN MAP");
inline const QString kDocumentCaption = QStringLiteral("RTF viewer - Click to close (L) or load another RTF file (R)");
inline const QString kProgramObsTitle = QStringLiteral("Loading default observing list file (PROGRAM.OBS)");
inline const QString kProgramObsQuestion = QStringLiteral(
    "WARNING: The current observing list is not empty.\r\n"
    "It will be erased to be replaced with the file content\r\n"
    "Are you sure? (changes will be lost)");
inline const QString kNotebookSaveTitle = QStringLiteral("Notebook");
inline const QString kNotebookFile = QStringLiteral("notebook.txt");

// Not a menu item: a rich-text file chosen in a file dialog (the document
// viewer's right click).
inline constexpr core::HelpDocument kPickedRtfFile = static_cast<core::HelpDocument>(-1);

// The lengths in bytes a document (the handbook, the visibility notes, the
// deep-sky handbook and a picked RTF file) and a text file the user picks may
// have.
inline constexpr qint64 kDocumentMinBytes = 200;
inline constexpr qint64 kDocumentMaxBytes = 100000000;
inline constexpr qint64 kTextFileMinBytes = 1;
inline constexpr qint64 kTextFileMaxBytes = 1000000;
static_assert(kDocumentMaxBytes <= platform::rtf::kMaxInputBytes && kTextFileMaxBytes <= kDocumentMaxBytes,
              "the rich-text reader takes every file the viewer accepts");

// Opens document menu item `document` (or the picked RTF file).
void OpenHelpDocument(core::HelpDocument document);

// Takes a pending notebook save now (a notebook box that had the focus).
void SettleNotebook();

// Registers OpenHelpDocument, OpenNotebook and ShowVisualHelp, and follows
// the notebook boxes of the map window and the toolbox. Start-up calls it
// once; it may run again.
void RegisterHelpDocumentHooks();

}  // namespace help
