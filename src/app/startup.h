// Main: the start-up sequence. It shows the splash window, gives every
// program-wide value its built-in state, reads the settings file and brings up
// the toolbox and the map window on the stored chart centre, loads the
// catalogue abbreviations, computes the night, draws the first chart, docks
// the toolbox under the map, runs the Quick Finder once, loads the comets and
// asteroids behind a progress window and draws the map again. Without a usable
// settings file it takes the first-run path instead: one message, then the
// folder setup window, from which the program ends.
//
// core::StartingUp is -1 while a start-up phase runs, so that the drawings,
// searches and handlers that filling the windows triggers do nothing.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace app {

// What start-up does with the windows. The program uses ProgramWindows; tests
// may watch or replace the map and toolbox parts.
class StartupWindows {
 public:
  virtual ~StartupWindows();

  // The splash window: shown modeless and painted at once; closing it again
  // is harmless.
  virtual void ShowSplash() = 0;
  virtual void CloseSplash() = 0;
  // Creates the toolbox (its load creates and shows the map window).
  virtual void CreateToolbox() = 0;
  // Shows and refreshes the toolbox.
  virtual void ShowToolbox() = 0;
  // Shows the map window for good (it has been shown, maximized, since its
  // creation): from here on a resize during start-up lays the map out and no
  // longer maximizes it again.
  virtual void ShowMap() = 0;
  virtual void FocusMap() = 0;
  // Outer frames in screen pixels; moving the toolbox places its outer
  // top-left corner.
  virtual QRect MapFrame() = 0;
  virtual QRect ToolboxFrame() = 0;
  virtual void MoveToolbox(int left, int top) = 0;
  // The toolbox window's own background colour (a colour number).
  virtual void SetToolboxColour(int32_t colour) = 0;
  // The progress window: shown with a caption and a step text, the step text
  // changed, closed.
  virtual void ShowProgress(const QString& caption, const QString& step) = 0;
  virtual void SetProgressStep(const QString& step) = 0;
  virtual void CloseProgress() = 0;
  // Shows the folder setup window, enabled and focused.
  virtual void ShowFolderSetup() = 0;
};

// The program's windows. While it exists, core::Hooks().Program.ShowSplash shows its
// splash window.
class ProgramWindows : public StartupWindows {
 public:
  ProgramWindows();
  ~ProgramWindows() override;

  void ShowSplash() override;
  void CloseSplash() override;
  void CreateToolbox() override;
  void ShowToolbox() override;
  void ShowMap() override;
  void FocusMap() override;
  QRect MapFrame() override;
  QRect ToolboxFrame() override;
  void MoveToolbox(int left, int top) override;
  void SetToolboxColour(int32_t colour) override;
  void ShowProgress(const QString& caption, const QString& step) override;
  void SetProgressStep(const QString& step) override;
  void CloseProgress() override;
  void ShowFolderSetup() override;

 private:
  struct Windows;
  Windows* windows_;
};

// Installs the hooks of every subsystem that has them (the map window, the
// toolbox, the active object, the object selection), and the calls between
// the program's windows that no subsystem registers.
void RegisterProgramHooks();

// The data files that are there but cannot be read as their readers need
// them, one line each ("File <path> could not be read. <why>"): a catalogue
// volume whose DAT is not a whole number of records or whose IND does not
// match it, a star file (CONSTEL.DAT, GSC.DAT) whose blocks or zones lie past
// its end, a sky line file (CMBound.dat, MWAY.dat) that is not a whole number
// of records, a resource file that lacks a section the program reads or holds
// it cut short. Only sizes, the star files' headers and zone indexes and the
// resource file's text are read. A missing file gives no line here (the
// installation check names the missing ones).
QStringList DamagedDataFiles(const QString& rootFolder, const QString& constelFolder);

// The start-up sequence on the given windows (the program passes its
// ProgramWindows). It returns with the map window and the toolbox shown
// (normal start) or with only the folder setup window shown (first run); the
// event loop then runs.
void Main(StartupWindows& windows);

}  // namespace app
