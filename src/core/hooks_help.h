// The hooks of the help window, the documents and the text viewer:
// core::Hooks().Help, the entries that code on lower floors calls. Implemented
// by help/ (help_window.cpp, help_documents.cpp, text_viewer.cpp), which
// registers them at start-up; tests register fakes. An empty hook does nothing
// (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

// The observation help file of the root folder, which OpenObservationHelp
// opens: the viewer on a newly chosen object's page, the map's F11 and F12 at
// its start.
inline constexpr char kObservationHelpFile[] = "KVL_DEEP.HLP";

struct HelpHooks {
  // Closes the help window.
  std::function<void()> CloseHelp;
  // Opens one of our help documents, by the item of the map window's document
  // menu.
  std::function<void(HelpDocument document)> OpenHelpDocument;
  std::function<void()> ShowHelp;
  // Gives the focus to the help window when it is visible; false when not.
  std::function<bool()> FocusHelpWindow;
  // Opens the help window on a chapter and section of its reference topic
  // (topic 1, loaded again even when it is showing) and gives it the focus.
  std::function<void(int chapter, int section)> ShowHelpSection;
  // Opens the help window on a topic of its topic list (0 "Reference" to 11
  // "Program": rows 0 to 11 of the toolbox's library list) at its first
  // chapter and section, and gives it the focus.
  std::function<void(int topic)> ShowHelpTopic;
  // Colours the help window from the screen colours when it exists (the
  // toolbox's colouring of the program's windows).
  std::function<void()> ColourHelpWindow;
  // Shows the help slide show modally (after the first-run setup, when the
  // user asked for the help).
  std::function<void()> ShowVisualHelp;
  // Opens the observation help file on the page indexed under a keyword
  // (an object's designation, "NGC224"); an empty keyword opens it at its
  // start.
  std::function<void(const QString& helpFile, const QString& keyword)> OpenObservationHelp;
  // Opens the notebook.
  std::function<void()> OpenNotebook;
  // Shows lines in the clipboard viewer's list with a caption, one line
  // selected (-1 none); a click in it closes it.
  std::function<void(const QStringList& lines, int selected, const QString& caption)> ShowClipboardList;
  // The clipboard viewer's list as the visual binary stars use it (the list
  // made visible and the picture hidden each time): Restart empties the list
  // and takes the caption, leaving the window as it is; Append adds the lines
  // after those the list holds and shows the window, not modal.
  std::function<void(ClipboardListStep step, const QStringList& lines, const QString& caption)>
      AppendClipboardList;
  // Closes the clipboard viewer when it is shown.
  std::function<void()> CloseClipboardViewer;
  // Shows a picture in the clipboard viewer, sized to the picture (not modal).
  std::function<void(const QImage& picture)> ShowClipboardPicture;
};

}  // namespace core
