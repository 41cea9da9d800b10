// The node model of the horizon editor, apart from its window.
//
// The editor works on its own copy of the horizon (`EditNodes`), a polyline
// in the conventions of `HorizonProfile`: azimuth from the south toward the
// west, -180 .. +180, altitude in degrees. A left press inserts a node or
// picks one up to drag, a right press (or a left press with Shift, Ctrl, Alt
// or Meta) deletes an inner node; the commands reset, initialize, memorize,
// undo, load, save and accept the working nodes. The live `HorizonProfile`
// doubles as the undo point: Memorize copies the working nodes into it and
// Undo copies them back.
//
// Mouse positions arrive in the picture's user units, which are degrees of
// azimuth (x) and altitude (y), so a press is directly a candidate node.
#pragma once

#include "skyview/horizon_profile.h"

#include <QString>
#include <QStringList>

namespace skyview {

// A press at most this far from a node (plain degrees on both axes) picks
// the node up; farther away it inserts a new one.
inline constexpr float kEditorPickDistance = 0.5F;
// The view centre's azimuth stays within -109 .. +109 degrees.
inline constexpr float kEditorCentreLimit = 109;
// The scroll bar's range; the centre is the value minus 180.
inline constexpr int kEditorScrollMinimum = 71;
inline constexpr int kEditorScrollMaximum = 289;
inline constexpr int kEditorScrollOpening = 180;

// What a mouse press did to the nodes.
enum class EditorPress {
  Nothing,   // no change (a delete near an end node, a press with no usable list, ...)
  Picked,    // an existing node was picked up to drag
  Inserted,  // a new node was inserted and picked up
  Deleted,   // an inner node was deleted
  Refused,   // an insertion refused because the table is full
};

// What a Reset or a Load did.
enum class EditorLoad {
  Loaded,      // the file's nodes are the working nodes
  Flat,        // no default file: the flat horizon
  Kept,        // the file is missing or unusable: the working nodes stay
  Cancelled,   // the dialog was cancelled or gave an empty name
};

// The title and lines of the editor's help box.
QString HorizonEditorHelpTitle();
QStringList HorizonEditorHelpLines();

// The path a Save or a Load uses for a chosen file: the extension of the
// name's last component is replaced by "HOR" (the name is cut after its first
// ".", one being appended when it has none). Folder names are left alone.
QString HorizonFileDialogPath(const QString& chosen);

class HorizonEditModel {
 public:
  // The state of a freshly opened editor: the working nodes copied from
  // `HorizonProfile` (none, with count -1, for an unreadable profile), the
  // view on the south and the backdrop to be computed.
  HorizonEditModel();

  // The working nodes: count (-1 after an unreadable profile) and node i,
  // 1-based.
  int Count() const { return nodes_.Count; }
  const HorizonNode& Node(int index) const;
  const HorizonProfileTable& Nodes() const { return nodes_; }
  // Whether the working nodes form a usable list (two nodes or more): only
  // then does a press insert a node.
  bool HasUsableList() const { return nodes_.Count >= 2; }

  float ViewCentreAzimuth() const { return centre_; }
  // The node being dragged (1-based), 0 for none.
  int DraggedNode() const { return dragged_; }
  // Whether the sky backdrop must be computed at the next drawing; the
  // drawing clears it.
  bool BackdropStale() const { return backdropStale_; }
  void ClearBackdropStale() { backdropStale_ = false; }
  // A text for the window's status line after a refused or failed step;
  // empty when the last step went as asked.
  const QString& Status() const { return status_; }

  // A mouse press at (x, y). `left` is the left button without Shift, Ctrl,
  // Alt or Meta; anything else deletes.
  EditorPress Press(float x, float y, bool left);
  // A mouse move with exactly the left button held: moves the dragged node.
  // True when a node moved.
  bool Drag(float x, float y);

  // The scroll bar's new value: the centre becomes value - 180.
  void Scroll(int value);
  // The Left and Right arrow keys: the centre moves 10 degrees, within
  // -109 .. +109.
  void StepLeft();
  void StepRight();

  // The commands.
  EditorLoad Reset();   // the root folder's DEFAULT.HOR, or the flat horizon
  void Initialize();    // the flat horizon
  void UpdateSky();     // the backdrop is computed again
  void Memorize();      // HorizonProfile := the working nodes
  void Undo();          // the working nodes := HorizonProfile
  // Save and Load through the file dialogs; Save asks before replacing a
  // file. Save's result is false only when a write failed (reported).
  bool Save();
  EditorLoad Load();
  // Writes DEFAULT.HOR from the working nodes (a failure is reported), makes
  // them the live profile and asks for the all-sky view. False when the
  // write failed; the profile is applied all the same.
  bool Accept();

  // The file steps behind Save and Load, on a path already formed.
  bool SaveTo(const QString& path);
  EditorLoad LoadFrom(const QString& path);

 private:
  int Nearest(float x, float y, float& distance) const;
  HorizonNode& At(int index) { return nodes_.Nodes[static_cast<std::size_t>(index - 1)]; }

  HorizonProfileTable nodes_;
  float centre_ = 0;
  int dragged_ = 0;
  bool backdropStale_ = true;
  QString status_;
};

}  // namespace skyview
