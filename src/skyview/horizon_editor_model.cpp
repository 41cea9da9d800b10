/*
 * Edits a working copy of the horizon polyline from mouse presses, drags and commands, and moves
 * it to and from the live profile and horizon files. Press finds the closest node through Nearest
 * and leaves the index of a picked or inserted one in dragged_, which Drag then reads, so a drag
 * needs such a press first. Load and Reset read files through LoadFrom and Save writes through
 * SaveTo, while Accept writes by way of HorizonProfile. Refused steps leave a text in status_ for
 * the window, and view moves mark the backdrop stale.
 */
#include "skyview/horizon_editor_model.h"

#include "core/chart_state.h"
#include "core/report_save.h"
#include "platform/prompts.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace skyview {

namespace {

const QString kHorizonFilter = QStringLiteral("HOR files|*.hor|All files (*.*)|*.*");

// Copies a profile's count and its nodes 1 .. count.
void CopyNodes(const HorizonProfileTable& from, HorizonProfileTable& to) {
  to.Count = from.Count;
  // A count of -1 gives zero rows, so the unread mark is passed on while the target's old nodes
  // stay in place behind it.
  const int rows = std::clamp(from.Count, 0, kHorizonNodeCapacity);
  std::copy_n(from.Nodes.begin(), rows, to.Nodes.begin());
}

QString DialogFolder() { return core::CurrentChartState.RootFolder; }

}  // namespace

QString HorizonEditorHelpTitle() { return QStringLiteral("Edit the horizon"); }

QStringList HorizonEditorHelpLines() {
  return {
      QStringLiteral("(1) Use the scroll bar to move the sky to the area you want to edit"),
      QStringLiteral("(2) Left click on the map to insert the nodes defining geographical features"),
      QStringLiteral("(3) Keep the mouse (left button) hold, and drag that new inserted node to the final place"),
      QStringLiteral("(4) For moving any node previously placed, left click and drag it to the new location"),
      QStringLiteral("(5) RightClick or Shift+LeftClick deletes any node, except the extreme ones"),
      QStringLiteral("(6) To refresh the sky map to account Earth rotation, click on the [Update sky] button"),
      QStringLiteral("(7) Save the horizon to disk before leaving the horizon editor module"),
      QStringLiteral("(8) You can save the horizon of several observing places and load them from this horizon editor"),
  };
}

// Without a slash, lastIndexOf gives -1, so the folder is empty and the whole text is the name.
// "a.b/site.v2.txt" becomes "a.b/site.HOR", and "a.b/site" first gains its point and gives the
// same result.
QString HorizonFileDialogPath(const QString& chosen) {
  const qsizetype slash = chosen.lastIndexOf(u'/');
  const QString folder = chosen.left(slash + 1);
  QString name = chosen.mid(slash + 1);
  const qsizetype dot = name.indexOf(u'.');
  name = dot < 0 ? name + u'.' : name.left(dot + 1);
  return folder + name + QStringLiteral("HOR");
}

HorizonEditModel::HorizonEditModel() { CopyNodes(HorizonProfile, nodes_); }

const HorizonNode& HorizonEditModel::Node(int index) const {
  return nodes_.Nodes[static_cast<std::size_t>(index - 1)];
}

// Returns the 1-based index of the closest node; on a tie the lower index wins because the
// comparison is strict. An empty or unread list gives index 0.
int HorizonEditModel::Nearest(float x, float y, float& distance) const {
  int nearest = 0;
  double best = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= std::min(nodes_.Count, kHorizonNodeCapacity); ++i) {
    const HorizonNode& node = Node(i);
    const double d = std::hypot(double(x) - node.Azimuth, double(y) - node.Altitude);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  // With no nodes, best is still infinite; the cap turns it into the largest float, which is
  // beyond the pick distance, so Press never picks index 0.
  distance = static_cast<float>(std::min(best, double(std::numeric_limits<float>::max())));
  return nearest;
}

EditorPress HorizonEditModel::Press(float x, float y, bool left) {
  status_.clear();
  float distance = 0;
  int nearest = Nearest(x, y, distance);
  const int n = nodes_.Count;
  if (!left) {
    dragged_ = 0;
    if (distance > kEditorPickDistance || n <= 2 || nearest <= 2 || nearest >= n) return EditorPress::Nothing;
    // Closes the gap by moving the later nodes down one place: deleting node 3 of 5 moves nodes 4
    // and 5 to 3 and 4.
    std::copy(nodes_.Nodes.begin() + nearest, nodes_.Nodes.begin() + n, nodes_.Nodes.begin() + nearest - 1);
    nodes_.Count = n - 1;
    return EditorPress::Deleted;
  }
  if (distance <= kEditorPickDistance) {
    dragged_ = nearest;
    return EditorPress::Picked;
  }
  dragged_ = 0;
  if (!HasUsableList()) {
    status_ = QStringLiteral("No horizon to edit: use Initialize, Reset or Load first");
    return EditorPress::Nothing;
  }
  // This test must come before the shift below, which writes one element past the current last
  // node.
  if (n >= kHorizonNodeCapacity) {
    status_ = QStringLiteral("The horizon already holds 1000 nodes: no more can be added");
    return EditorPress::Refused;
  }
  // The new node goes before the first one with a greater azimuth, and after any of equal azimuth.
  // With azimuths -180, 0 and 180, a press at x = 30 gives k = 3, and the old node 3 becomes node
  // 4.
  int k = n + 1;
  for (int i = 1; i <= n; ++i) {
    if (Node(i).Azimuth > x) {
      k = i;
      break;
    }
  }
  // Copying from the back keeps the overlapping ranges from overwriting nodes not yet moved.
  std::copy_backward(nodes_.Nodes.begin() + k - 1, nodes_.Nodes.begin() + n, nodes_.Nodes.begin() + n + 1);
  At(k) = {x, y};
  nodes_.Count = n + 1;
  // The inserted node is at once the dragged one, so the same press can go on to place it.
  dragged_ = k;
  return EditorPress::Inserted;
}

bool HorizonEditModel::Drag(float x, float y) {
  const int n = nodes_.Count;
  const int k = dragged_;
  // Rejects 0, meaning no node is held, and an index beyond a list that a command such as Undo has
  // shortened since the press.
  if (k < 1 || k > n) return false;
  float azimuth = x;
  if (k == 1) {
    azimuth = -180;
  } else if (k == n) {
    azimuth = 180;
  } else {
    // An inner node stops at its neighbours' azimuths, so dragging cannot change the node order:
    // between -20 and 35, a move to x = 50 stores 35.
    azimuth = std::clamp(x, Node(k - 1).Azimuth, Node(k + 1).Azimuth);
  }
  const float altitude = std::clamp(y, 0.0F, 90.0F);
  At(k) = {azimuth, altitude};
  // The two ends are the same point of the horizon, in the north.
  if (k == 1 || k == n) {
    At(1).Altitude = altitude;
    At(n).Altitude = altitude;
  }
  return true;
}

void HorizonEditModel::Scroll(int value) {
  // The value is limited before the offset is taken off: 300 becomes 289, which gives a centre of
  // 109.
  centre_ = static_cast<float>(std::clamp(value, kEditorScrollMinimum, kEditorScrollMaximum) - kEditorScrollOpening);
  backdropStale_ = true;
}

void HorizonEditModel::StepLeft() {
  // The last step may be shorter than 10 degrees: from -105 the centre goes to -109.
  centre_ = std::max(centre_ - 10, -kEditorCentreLimit);
  backdropStale_ = true;
}

void HorizonEditModel::StepRight() {
  centre_ = std::min(centre_ + 10, kEditorCentreLimit);
  backdropStale_ = true;
}

EditorLoad HorizonEditModel::Reset() {
  status_.clear();
  const QString path = DefaultHorizonFilePath();
  // Only a missing file gives the flat horizon; one that exists but cannot be used goes through
  // LoadFrom, which keeps the working nodes.
  if (!QFileInfo::exists(path)) {
    SetFlatHorizon(nodes_);
    return EditorLoad::Flat;
  }
  return LoadFrom(path);
}

void HorizonEditModel::Initialize() {
  status_.clear();
  SetFlatHorizon(nodes_);
  backdropStale_ = true;
}

void HorizonEditModel::UpdateSky() { backdropStale_ = true; }

// This replaces the only undo point, so edits made before it can no longer be undone.
void HorizonEditModel::Memorize() { CopyNodes(nodes_, HorizonProfile); }

void HorizonEditModel::Undo() {
  status_.clear();
  CopyNodes(HorizonProfile, nodes_);
}

EditorLoad HorizonEditModel::LoadFrom(const QString& path) {
  status_.clear();
  // Reading into a separate table matters because a failed read sets the count to -1 and may
  // already have stored some nodes.
  HorizonProfileTable read;
  // A file that cannot be read, or holds fewer than two nodes, would leave
  // the editor without a usable polyline: the working nodes stay instead.
  if (!ReadHorizonFile(path, read) || read.Count < 2) {
    status_ = QStringLiteral("No horizon could be read from ") + path + QStringLiteral("; the nodes were kept");
    return EditorLoad::Kept;
  }
  CopyNodes(read, nodes_);
  return EditorLoad::Loaded;
}

EditorLoad HorizonEditModel::Load() {
  status_.clear();
  const std::optional<QString> chosen = platform::prompts().OpenFile(
      QStringLiteral("Load an horizon file"), DialogFolder(), kHorizonFilter, 1, QStringLiteral("DEFAULT.HOR"));
  if (!chosen || chosen->isEmpty()) return EditorLoad::Cancelled;
  return LoadFrom(HorizonFileDialogPath(*chosen));
}

bool HorizonEditModel::SaveTo(const QString& path) {
  status_.clear();
  // An editor without nodes never writes an empty file over a good one.
  if (nodes_.Count < 1) {
    status_ = QStringLiteral("There is no horizon to save");
    // True although nothing was written, since false is kept for a failed write.
    return true;
  }
  return WriteHorizonFileReported(path, nodes_);
}

bool HorizonEditModel::Save() {
  status_.clear();
  const std::optional<QString> chosen = platform::prompts().SaveFile(
      QStringLiteral("Save the horizon"), DialogFolder(), kHorizonFilter, 1, QStringLiteral("DEFAULT.HOR"));
  if (!chosen || chosen->isEmpty()) return true;
  const QString path = HorizonFileDialogPath(*chosen);
  // The test uses the rewritten path, the one that will be written: choosing "site.txt" asks about
  // "site.HOR".
  if (QFileInfo::exists(path)) {
    const platform::Answer answer = platform::prompts().Message(
        QStringLiteral("Should the previous file be overwritten?\r\nYes=Replace (Cancel=abort saving)"),
        QString::fromLatin1(core::kOverwriteTitle), platform::Buttons::YesNoCancel);
    if (answer != platform::Answer::Yes) return true;
  }
  return SaveTo(path);
}

bool HorizonEditModel::Accept() {
  status_.clear();
  // The copy has to come first, because WriteDefaultHorizon writes HorizonProfile and not the
  // working nodes.
  CopyNodes(nodes_, HorizonProfile);
  // The exit's writer: a safe replace, a reported failure, and never an
  // empty profile over the file.
  const bool written = WriteDefaultHorizon();
  core::HorizonViewActive = -1;
  return written;
}

}  // namespace skyview
