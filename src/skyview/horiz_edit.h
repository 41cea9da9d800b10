// The horizon editor window `HorizEdit`: the sky picture `Picture1` on which
// the user traces the local horizon, with the scroll bar `HScroll1` and the
// ten buttons `Command1(0..9)` in a row below it and a status line under the
// row for steps the editor refuses or could not do.
//
// The window is not modal. The toolbox's "Edit your local horizon" disables
// the map window and the toolbox and opens the editor; every way it closes
// (Accept, Cancel, the close box) enables both again and redraws the map
// window: the all-sky view when HorizonViewActive is -1, else the main
// chart. A new window is made at every opening, so each opening starts from
// the live profile, the south, the scroll bar at 180 and a freshly computed
// sky.
//
// The window is thin: the nodes and the commands are HorizonEditModel's,
// the picture EditorSkyPicture's.
#pragma once

#include "core/single_window.h"
#include "skyview/editor_sky.h"
#include "skyview/horizon_editor_model.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollBar;

namespace platform {
class PictureBox;
}

namespace skyview {

// The buttons Command1(index).
enum class EditorCommand {
  Accept = 0,
  Cancel = 1,
  Reset = 2,
  Initialize = 3,
  UpdateSky = 4,
  Memorize = 5,
  Undo = 6,
  Save = 7,
  Help = 8,
  Load = 9,
};
inline constexpr int kEditorCommandCount = 10;

class HorizEdit : public QWidget, public core::SingleWindow<HorizEdit> {
 public:
  // The editor shown now, or nullptr.
  // Opens a new editor (a shown one is brought forward instead).
  static HorizEdit& Open();

  ~HorizEdit() override;

  HorizonEditModel& Model() { return model_; }
  EditorSkyPicture& Sky() { return *sky_; }

  // The click of Command1(index).
  void CommandClick(EditorCommand command);

  platform::PictureBox* Picture1 = nullptr;
  QScrollBar* HScroll1 = nullptr;
  std::vector<QPushButton*> Command1;
  QLabel* StatusLine = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HorizEdit();
  // DrawEditorSky, then the status line shows the model's last status.
  void Draw();
  // The end of every command but Accept and Cancel: a drawing and the
  // keyboard focus on the picture.
  void EndCommand();
  void Unload();
  void PictureMouse(QEvent* event);
  void PictureKeyReleased(int key);

  HorizonEditModel model_;
  std::unique_ptr<EditorSkyPicture> sky_;
  bool unloaded_ = false;
};

// The hook ShowHorizonEditor: opens the editor.
void ShowHorizonEditor();

// Registers ShowHorizonEditor.
void RegisterHorizonEditorHooks();

}  // namespace skyview
