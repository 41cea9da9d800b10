/*
 * Carries out the background-picture commands that BackgroundPictureCommand hands out. Loading and
 * pasting both end in ShowBackground, which records the picture in the chart state before ticking
 * the boxes whose handlers draw it. The two alignment commands compare the atlas and photo markers
 * in mapwin::ReferencePoints, change the chart's centre or its rotation and field, and finish in
 * EndAlignment, which clears the markers, so the next alignment needs new ones. Saving writes the
 * chart image as BMP, and restoring defaults resets the viewer's options and sliders.
 */
#include "toolbox/picture_commands.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/report_save.h"
#include "core/toolbox_controls.h"
#include "mapwin/chart_centre.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "mapwin/map_window.h"
#include "platform/clipboard.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"
#include "toolbox/map_switches.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbar_commands.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace toolbox {

namespace {

using Command = core::ToolboxCommandId;

using core::Controls;

QString PictureControlName(const char* array, int index) { return core::ControlName(QString::fromLatin1(array), index); }

using core::kPictureFrame;
using core::kPictureMoveButton;
using core::kPictureRotateButton;
const QString kSaveTitle = QStringLiteral("Save the map and picture as BMP");
const QString kRefusedTitle = QStringLiteral("Rotate + Escale not possible");

// Sets picture option Check2(index); a change runs its click handling (the
// window runs it when it shows the change; without a window it runs here).
void SetPictureOption(int index, int value) {
  const QString name = PictureControlName("Check2", index);
  // The two are compared as on or off, so 1 and -1 count as equal and no handler runs for a value
  // that means the same.
  if ((Controls().Value(name) != 0) == (value != 0)) return;
  Controls().SetValue(name, value);
  if (ObjInfo::Existing() == nullptr) PictureOptionClick(index);
}

// Steps shared by both ways of putting a picture under the map: the
// pseudo-horizontal mode off and the image frame shown.
void PrepareForBackground() {
  Controls().SetValue(core::kZenithCheck, 0);
  Controls().SetText(core::kFrameAngleBox, QStringLiteral("0"));
  // The angle is cleared in the chart state as well as in its box, so the two agree.
  core::CurrentChartState.ZenithAngle = 0;
  Controls().SetValue(kPictureFrame, 1);
}

bool SetMapPicture(const QString& path) {
  return core::CallHookOr(true, core::Hooks().Map.SetMapBackgroundPicture, path);
}

void HideReferenceLines() {
  mapwin::MapOverlays& overlays = mapwin::Tools().Overlays;
  for (auto& line : overlays.Line4) line.Visible = false;
  // Clearing the flags alone shows nothing new; the host has to be told. Without a host only the
  // flags change.
  if (mapwin::MapToolHost* host = mapwin::CurrentMapToolHost()) host->OverlaysChanged();
}

// The picture at path becomes the background (its folder the user-picture
// folder): the markers and "Backimage" are ticked, whose handlers show it and
// redraw. When neither box changes, the map is redrawn here so that the chart
// lies over the new picture at once.
void ShowBackground(const QString& path, const QString& folder) {
  // The mode, file and folder are in place before the boxes are ticked, because the box handlers
  // run at once and work from them.
  core::CurrentChartState.BackgroundImageMode = -1;
  core::BackgroundImageFile = path;
  core::CurrentChartState.ImageFolders[core::kUserPictures] = folder;
  Controls().SetText(core::kBackgroundFileBox, path);
  SetMapPicture(path);
  // Enabled before ShowSwitchStates, so an open window picks up the new state.
  MarkerOptionsEnabled = true;
  if (ObjInfo* box = ObjInfo::Existing()) box->ShowSwitchStates();
  // This has to be read before the two calls that follow; afterwards both boxes are ticked and the
  // answer would be no in each case.
  const bool changes = Controls().Value(PictureControlName("Check2", kMarkersBox)) == 0 ||
                       Controls().Value(PictureControlName("Check2", kBackimageBox)) == 0;
  SetPictureOption(kMarkersBox, 1);
  SetPictureOption(kBackimageBox, 1);
  if (!changes) RedrawView();
}

QString FolderOf(const QString& path) {
  QString folder = QFileInfo(path).absolutePath();
  // The separator is added only when missing: "C:/pics/m31.jpg" gives "C:/pics/", while a file in
  // "C:/" keeps the single slash absolutePath already returns.
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

void LoadBackgroundPicture() {
  // This runs before the file question, so the picture frame stays shown and the zenith mode off
  // even when the question is cancelled.
  PrepareForBackground();
  const core::ChartState& s = core::CurrentChartState;
  const std::optional<QString> chosen =
      platform::prompts().OpenFile(QStringLiteral("Select the image file to set as map background"),
                                   s.ImageFolders[core::kUserPictures],
                                   QStringLiteral("All Files|*.*|JPG Graphics|*.jpg"), 2);
  // Cancelling leaves the current background alone. An empty name or one that is not a file goes
  // on to the end of the function, which switches the background off.
  if (!chosen) return;
  const QString path = *chosen;
  if (!path.isEmpty() && QFileInfo(path).isFile()) {
    // A file that is no readable picture changes nothing.
    if (!QImageReader(path).canRead()) {
      platform::prompts().Message(QStringLiteral("The file is not a picture that can be read:") +
                                      QStringLiteral("\r\n") + path,
                                  QStringLiteral("Background picture"), platform::Buttons::Ok);
      return;
    }
    ShowBackground(QFileInfo(path).absoluteFilePath(), FolderOf(path));
    return;
  }
  core::CurrentChartState.BackgroundImageMode = 0;
  HideReferenceLines();
  SetPictureOption(kMarkersBox, 0);
  SetPictureOption(kBackimageBox, 0);
}

bool WritePicture(const QString& path, const QImage& picture) {
  // The picture is encoded in memory first, so a null or unencodable image is reported before the
  // file is touched.
  const QByteArray bytes = BmpBytes(picture);
  if (bytes.isEmpty() || !platform::WriteFileSafely(path, bytes)) {
    platform::prompts().Message(platform::CouldNotWriteMessage(path), QStringLiteral("Error"),
                                platform::Buttons::Ok);
    return false;
  }
  return true;
}

void PasteBackgroundPicture() {
  const QImage picture = platform::clipboard().Image();
  // Tested before any preparation, so a clipboard without an image changes nothing on the map.
  if (picture.isNull()) {
    platform::prompts().Message(QStringLiteral("The clipboard does not contain an image yet"),
                                QStringLiteral("Paste not possible"), platform::Buttons::Ok);
    return;
  }
  PrepareForBackground();
  const QString root = core::CurrentChartState.RootFolder;
  // The background is set by path, so the pasted image needs a file. Each paste writes to the same
  // name without asking. The name is joined directly, which requires RootFolder to end in a
  // separator.
  core::CurrentFileName = root + QStringLiteral("CLIPB.BMP");
  if (!WritePicture(core::CurrentFileName, picture)) return;
  ShowBackground(core::CurrentFileName, root);
}

// The map window's chart as drawn over its background picture (null when
// there is no map window).
QImage MapPersistentImage() {
  if (auto* map = dynamic_cast<mapwin::MapWindow*>(mapwin::CurrentMapView())) return map->ChartImage();
  return QImage();
}

void SaveMapPicture() {
  const std::optional<QString> chosen =
      platform::prompts().SaveFile(kSaveTitle, core::CurrentChartState.RootFolder,
                                   QStringLiteral("BMP files|*.bmp|All files (*.*)|*.*"), 1,
                                   QStringLiteral("OVERLAY.BMP"));
  if (!chosen || chosen->isEmpty()) return;
  // The extension is settled first, so the checks and the overwrite question concern the file that
  // is really written: "sky.jpg" is tested as "sky.BMP".
  const QString path = BmpFileName(*chosen);
  const QFileInfo target(path);
  // A missing folder or a folder of that name is reported before the user is asked about
  // overwriting.
  if (!target.absoluteDir().exists() || target.isDir()) {
    platform::prompts().Message(platform::CouldNotWriteMessage(path), QStringLiteral("Error"), platform::Buttons::Ok);
    return;
  }
  core::CurrentFileName = path;
  if (target.exists()) {
    const platform::Answer answer = platform::prompts().Message(
        QStringLiteral("Should the previous file be overwritten?\r\nYes=Replace (Cancel=abort saving)"),
        QString::fromLatin1(core::kOverwriteTitle), platform::Buttons::YesNoCancel);
    // No and Cancel both stop here; only Yes replaces the file.
    if (answer != platform::Answer::Yes) return;
  }
  // Without a map window the image is null, which WritePicture reports as a failed write.
  WritePicture(path, MapPersistentImage());
}

// The markers, their labels and lines cleared, "Markers" cleared (its
// handler redraws when it was ticked) and "Move" and "Rotate + Escale"
// disabled.
void EndAlignment() {
  mapwin::MapOverlays& overlays = mapwin::Tools().Overlays;
  for (auto& shape : overlays.Shape3) shape.Visible = false;
  for (auto& label : overlays.Label4) label.Visible = false;
  // A cleared Set makes PairComplete false, so the old positions cannot be used for another move.
  for (auto& point : mapwin::ReferencePoints) point.Set = 0;
  HideReferenceLines();
  // Unticking may redraw the map, so the shapes, labels, points and lines are cleared before it.
  SetPictureOption(kMarkersBox, 0);
  Controls().SetValue(kPictureMoveButton, 0);
  Controls().SetValue(kPictureRotateButton, 0);
}

// Even indexes are atlas markers and odd ones photo markers: 0 and 1 are Atlas-1 and Photo-1, 2
// and 3 are Atlas-2 and Photo-2.
const mapwin::ReferencePoint& Marker(int i) { return mapwin::ReferencePoints[static_cast<std::size_t>(i)]; }

// A marker counts as placed when its Set is -1, and a pair needs both of its markers.
bool PairComplete(int pair) { return Marker(2 * pair).Set == -1 && Marker(2 * pair + 1).Set == -1; }

void MoveOntoPicture() {
  const bool first = PairComplete(0);
  const bool second = PairComplete(1);
  // At least one complete pair is required, which also keeps the division by pairs from being a
  // division by zero.
  if (!first && !second) return;
  float mx = 0;
  float my = 0;
  int pairs = 0;
  for (int pair = 0; pair < 2; ++pair) {
    if (!PairComplete(pair)) continue;
    // The offset runs from atlas to photo. With two pairs the offsets are averaged: (10, 4) and
    // (14, 8) give (12, 6).
    mx += Marker(2 * pair + 1).X - Marker(2 * pair).X;
    my += Marker(2 * pair + 1).Y - Marker(2 * pair).Y;
    ++pairs;
  }
  mx /= static_cast<float>(pairs);
  my /= static_cast<float>(pairs);
  core::ChartState& s = core::CurrentChartState;
  float ra = 0;
  float dec = 0;
  // The chart's centre lies at (180, 0), and the new centre is the point opposite the offset. For
  // (12, 6) that is (168, -6): once it sits at the centre, the drawn stars have moved by (12, 6)
  // onto the picture. The conversion uses the old centre, so it must come before MoveChartCentre.
  astro::ChartToEquatorial(180 - mx, -my, ra, dec, s);
  mapwin::MoveChartCentre(ra, dec);
  s.MarkX = 180;
  s.MarkY = 0;
  EndAlignment();
}

void RotateScaleOntoPicture() {
  const float ax = Marker(2).X - Marker(0).X;
  const float ay = Marker(2).Y - Marker(0).Y;
  const float px = Marker(3).X - Marker(1).X;
  const float py = Marker(3).Y - Marker(1).Y;
  const float a = std::hypot(ax, ay);
  const float p = std::hypot(px, py);
  // Markers on the same spot give no direction, and a zero p would divide the field by zero.
  // Written as a negated test, it also refuses lengths that are not a number.
  if (!(a > 0) || !(p > 0)) {
    platform::prompts().Message(QStringLiteral("Atlas-1 and Atlas-2, and Photo-1 and Photo-2, must be placed apart"),
                                kRefusedTitle, platform::Buttons::Ok);
    return;
  }
  // The chart turns so that the atlas vector takes the photo vector's
  // direction. The markers lie on the chart plane as drawn, where a flip is
  // already applied and the map rotation turns counter-clockwise after it:
  // the same signed angle serves a flipped chart.
  core::ChartState& s = core::CurrentChartState;
  s.MapRotation += SignedAngleDeg(ax, ay, px, py);
  Controls().SetText(core::kRotationBox, core::GeneralNumberText(s.MapRotation));
  // A longer photo vector needs a larger chart, hence a smaller field. Atlas (10, 0) and photo (0,
  // 20) turn the chart by +90 degrees and scale the field by 10 / 20, so 2 degrees become 1.
  s.FieldOfView *= a / p;
  Controls().SetText(core::kFieldBox, core::GeneralNumberText(s.FieldOfView));
  EndAlignment();
}

// A slider of the viewer picture set from code; a change runs its handling.
void SetSlider(const QString& bar, const QString& box, int value, const QString& text,
               const std::function<void()>& changed) {
  // The text is written even when the bar already has the value, so a box that differs from its
  // bar is put right.
  Controls().SetText(box, text);
  // A bar that has no stored value yet is treated as changed, so it is set and its handling runs.
  if (Controls().HasValue(bar) && Controls().Value(bar) == value) return;
  Controls().SetValue(bar, value);
  changed();
}

void RestorePictureDefaults() {
  Controls().SetValue(kPictureFrame, 1);
  for (int index : {kInverseImageBox, kDoubleSizeBox, kMoreContrastBox}) SetPictureOption(index, 0);
  const core::AppHooks& hooks = core::Hooks();
  const auto refreshViewer = [&hooks] {
    core::CallHook(hooks.Viewer.ShowObjectViewer, core::ViewerOption::Refresh, QString());
  };
  const auto pan = [&hooks](core::PanAxis axis) {
    // The axis is copied into the returned function because the parameter is gone by the time
    // SetSlider calls it.
    return [&hooks, axis] {
      core::CallHook(hooks.Viewer.ApplyViewerPan, axis);
    };
  };
  SetSlider(QStringLiteral("HScroll1"), QStringLiteral("Text2(9)"), 100, QStringLiteral("100 %"), refreshViewer);
  SetSlider(QStringLiteral("HScroll2(0)"), QStringLiteral("Text2(10)"), 0, QStringLiteral("0 %"),
            pan(core::PanAxis::Horizontal));
  SetSlider(QStringLiteral("HScroll2(1)"), QStringLiteral("Text2(11)"), 0, QStringLiteral("0 %"),
            pan(core::PanAxis::Vertical));
}

}  // namespace

QString BmpFileName(const QString& path) {
  const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  // A dot counts as the start of an extension only after the last separator. "C:/my.maps/sky"
  // becomes "C:/my.maps/sky.BMP", and "a.b.jpg" becomes "a.b.BMP". With neither dot nor separator
  // both positions are -1 and the whole name is kept.
  const qsizetype dot = path.lastIndexOf(u'.');
  const QString stem = dot > slash ? path.left(dot) : path;
  return stem + QStringLiteral(".BMP");
}

QByteArray BmpBytes(const QImage& picture) {
  // An empty result stands for failure, both here and when the encoding fails; WritePicture relies
  // on that.
  if (picture.isNull()) return QByteArray();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "BMP")) return QByteArray();
  return bytes;
}

float SignedAngleDeg(float ax, float ay, float px, float py) {
  const double cross = static_cast<double>(ax) * py - static_cast<double>(ay) * px;
  const double dot = static_cast<double>(ax) * px + static_cast<double>(ay) * py;
  // atan2 keeps the sign and the quadrant, so the result covers -180 to 180 degrees. From (1, 0)
  // to (0, -1) the cross product is -1 and the dot product 0, which gives -90. Lengths do not
  // matter, so the vectors need no scaling first.
  return static_cast<float>(std::atan2(cross, dot) * 180.0 / 3.14159265358979323846);
}

void BackgroundPictureCommand(core::ToolboxCommandId command) {
  switch (command) {
    case Command::RestorePictureDefaults: RestorePictureDefaults(); break;
    case Command::MoveOntoPicture: MoveOntoPicture(); break;
    case Command::LoadBackgroundPicture: LoadBackgroundPicture(); break;
    case Command::RotateScaleOntoPicture: RotateScaleOntoPicture(); break;
    case Command::SaveMapPicture: SaveMapPicture(); break;
    case Command::PasteBackgroundPicture: PasteBackgroundPicture(); break;
    // Other toolbox commands are ignored here.
    default: break;
  }
}

}  // namespace toolbox
