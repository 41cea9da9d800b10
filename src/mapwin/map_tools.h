// The main map's mouse tools: one state machine over the press, the movement
// and the release that decides, from the button, the Shift/Ctrl/Alt keys, the
// program's mode flags and the drag state, which tool a gesture belongs to.
//
// The pointer tool recentres on a click, zooms in on a box dragged downwards
// and out on a drag upwards (past 150 degrees into the all-sky view),
// identifies the object under a right click, measures distance and position
// angle along an Alt drag and draws the eyepiece circle on a Shift click. The
// rotate-map and frame-rotation tools, the placing of the toolbox, the
// telescope target icon, the reference points of a background picture, the
// outline editor's clicks and the approach of the window edges are branches
// of the same three events.
//
// All feedback during a gesture lives in MapOverlays, which the window paints
// over the chart image; only a release redraws the chart. The events take the
// button, shift and position already translated by the window into the codes
// below and into the chart plane of the window's user scale.
#pragma once

#include "core/typed_boxes.h"
#include "platform/shift_state.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace mapwin {

// Mouse buttons and the shift bit set of the map's events.
inline constexpr int16_t kLeftButton = 1;
inline constexpr int16_t kRightButton = 2;
inline constexpr int16_t kMiddleButton = 4;
inline constexpr int16_t kShiftKey = platform::kShiftMask;
inline constexpr int16_t kCtrlKey = platform::kCtrlMask;
inline constexpr int16_t kAltKey = platform::kAltMask;
inline constexpr int16_t kCtrlAltKeys = kCtrlKey | kAltKey;

// The map's code of a mouse button: kLeftButton, kRightButton or
// kMiddleButton; 0 for any other button.
int16_t MouseButtonCode(Qt::MouseButton button);

// One mouse event: button, shift, and the point in the window's user scale.
// The handlers change the values in place where the tools say so.
struct MouseArgs {
  int16_t Button = 0;
  int16_t Shift = 0;
  float X = 0;
  float Y = 0;
};

// The overlay controls of the map window, in the window's user scale.
struct OverlayLine {
  bool Visible = false;
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  QColor Colour;
};
struct OverlayBox {  // a rectangle or a circle given by its bounding box
  bool Visible = false;
  float Left = 0, Top = 0, Width = 0, Height = 0;  // top is the upper edge: y of the top on a chart
  QColor Colour;
};
struct OverlayLabel {
  bool Visible = false;
  QString Caption;
  float Left = 0, Top = 0;
  QColor Colour;
};

struct MapOverlays {
  OverlayBox Shape1;   // zoom box; the toolbox's ghost while it is placed (XOR, yellow border)
  OverlayLabel Label1; // caption of the zoom box or of a recentring click
  OverlayLine LineX;   // arms of the cross at the press point
  OverlayLine LineY;
  OverlayLine Line1;   // the measuring line; the rotate tools' line
  // The eyepiece circle; before its first placing it stands, empty, at the
  // chart centre, where a first overlay from the toolbox's list appears.
  OverlayBox Shape2{false, 180, 0, 0, 0, QColor()};
  OverlayLabel Label3; // its caption; while shown the map is in eyepiece-circle mode
  std::array<OverlayLine, 4> Line2;  // camera frame lines (drawn by the frame hook)
  bool Label2Visible = false;        // the active object's information card
  OverlayBox Image1;                 // the telescope target icon
  bool Image1CrossHair = false;      // its picture: the cross-hair, else the plain gear
  std::array<OverlayBox, 4> Shape3;  // reference-point markers
  std::array<OverlayLabel, 4> Label4;
  std::array<OverlayLine, 2> Line4;  // links of the two reference pairs
};

// The map window's pointer shapes.
enum class MapPointer { Default, Normal, ZoomIn, ZoomOut, Rotate, Frame, Target };

// The window's user scale: left, top, width, height (height negative on
// charts, where y grows upward).
struct ScaleRect {
  float Left = 0, Top = 0, Width = 1, Height = -1;
};

// What the tools need of the map window. MapWindow implements it; tests fake it.
class MapToolHost {
 public:
  virtual ~MapToolHost();
  virtual ScaleRect Scale() const = 0;
  // The window's outer frame on the screen, in pixels.
  virtual QRect OuterFrame() const = 0;
  // The size of a label's caption in the user scale (both positive).
  virtual QSizeF CaptionSize(const QString& caption) const = 0;
  virtual bool Enabled() const { return true; }
  virtual bool InsetVisible() const = 0;
  virtual void SetInsetVisible(bool visible) = 0;
  virtual bool ObjectListVisible() const = 0;
  virtual void SetObjectListVisible(bool visible) = 0;
  // Replaces the lines of the chart's object list.
  virtual void SetObjectListLines(const QStringList& /*lines*/) {}
  // Hides the pointer marks that follow the mouse on the navigator inset and
  // on the chart (a window without them does nothing).
  virtual void HidePointerMarks() {}
  virtual void SetPointer(MapPointer pointer) = 0;
  virtual void SetCaption(const QString& caption) = 0;
  // Shows the window and brings it forward.
  virtual void BringToFront() = 0;
  // Gives the window the keyboard focus, making it the active window (the
  // keys go to a text box shown over the chart, when one is).
  virtual void TakeFocus() = 0;
  // Shows the window, clears the chart image and repaints it.
  virtual void ClearChart() = 0;
  // The picture set under the chart (null when none).
  virtual QImage BackgroundPicture() const = 0;
  // The overlays changed and need repainting.
  virtual void OverlaysChanged() = 0;
  // The caption of the telescope card Label6 (a window without it does
  // nothing).
  virtual void SetTelescopeCard(const QString& /*caption*/) {}
  // Shows or hides the telescope card Label6.
  virtual void SetTelescopeCardVisible(bool /*visible*/) {}
  // Hides the read-out label of the altitude strip (a window without it does
  // nothing).
  virtual void HideStripReadout() {}
};

// The installed host (nullptr: the tools run without one, as in tests of the
// model alone).
MapToolHost* CurrentMapToolHost();
void SetMapToolHost(MapToolHost* host);

// The map comes to the front and asks for the keyboard; then the toolbox,
// which stays in front of the map that owns it, goes out of sight. The map
// asks while the toolbox is still there: a toolbox that goes while it holds
// the keyboard makes the window manager hand the keyboard to the window that
// had it before (another window of the program, which the map may now hide),
// and a request that reaches it later loses.
void BringMapOverToolbox(MapToolHost& host);

// The drag state of the map window: 0 no press in progress; 1 a left press
// started, or the drag is a zoom-in; 2 the drag is short (a recentring
// click); -1 the drag is a zoom-out, or the press has been finished. The
// navigator inset's handlers use the same variable.
extern int16_t DragState;

// One background-picture reference point.
struct ReferencePoint {
  float X = 0;
  float Y = 0;
  int16_t Set = 0;  // -1 once placed
};
// 0 "Atlas-1", 1 "Photo-1", 2 "Atlas-2", 3 "Photo-2" (entry 4 unused).
extern std::array<ReferencePoint, 5> ReferencePoints;

// The largest and smallest chart field a zoom gives (degrees); beyond the
// largest the map switches to the all-sky view.
inline constexpr float kLargestChartField = core::kWidestChartField;
inline constexpr float kSmallestChartField = core::kNarrowestChartField;
// A drag this long (in twips scaled by the field) or longer is a zoom drag.
inline constexpr float kZoomDragLength = 100.0f;

// The map window's mouse state machine and its overlays.
class MapMouseTools {
 public:
  void MouseDown(MouseArgs& e);
  void MouseMove(MouseArgs& e);
  void MouseUp(MouseArgs& e);

  // Window state kept between events.
  int16_t CircleShownAtPress = 0;
  int16_t TargetIconDragging = 0;
  float RotationAtPress = 0;
  float DegreesPerPixel = 0;
  MapOverlays Overlays;

 private:
  void PointerRelease(MouseArgs& e);
  void FinishPointerRelease(const MouseArgs& e);
  void Identify(MouseArgs& e);
  void RecentreOrZoom(const MouseArgs& e);
  void EyepieceCircle(const MouseArgs& e);
  void AllSkyRelease(const MouseArgs& e);
  void ViewerSwitch();
  void Hover(const MouseArgs& e);
  void Drag(const MouseArgs& e);
  void RotatePreview(const MouseArgs& e, bool frame);
  void RotateRelease(const MouseArgs& e);
  void FrameRotateRelease();
  void PlaceToolboxGhost(const MouseArgs& e);
  void PlaceToolbox(const MouseArgs& e);
  void PlaceTargetIcon(const MouseArgs& e);
  void SetReferencePoint(const MouseArgs& e);
  void PickOutlinePoint(const MouseArgs& e);
  void EdgeApproach(const MouseArgs& e, bool circleForm);
  // The drag length of the point y from the press point.
  float DragLength(float y) const;
  void PlaceLabel1(float x, float y, const QString& caption, const QColor& colour);
};

// The program's mouse tools (state lives as long as the program).
MapMouseTools& Tools();
// Puts the tools, DragState and the reference points back to their start.
void ResetMapTools();

// --- the shared measures ---
// Bearing (degrees, 180 added for a point below) and position angle of
// (x, y) seen from the press point (ClickX, ClickY).
float Bearing(float x, float y);
float PositionAngle(float x, float y);
// "2.000º", "30.000'" or "36.000\"" for a distance in degrees.
QString DistanceText(float degrees);
// "[Position]=[Dist:" distance ",PA:" angle "]".
QString PositionText(float degrees, float positionAngle);
// The eyepiece circle's radius (degrees) and caption of the instrument chosen
// in the toolbox; false when no instrument line is chosen.
bool EyepieceCircleOf(float& radius, QString& caption);
// The same for a given line of the magnification list: with binoculars
// chosen, their own field whatever the line; otherwise the line's true field
// (from character 24) and its eyepiece and factor. False for an empty line.
bool EyepieceCircleOf(const QString& line, float& radius, QString& caption);

// The eyepiece circle Shape2 of the radius about the chart point (x, y) and
// its caption Label3 centred under it (its top at the circle's bottom), in
// chart-plane degrees; both shown.
void PlaceEyepieceCircle(float x, float y, float radius, const QString& caption);
// Shows or hides the field overlay (the eyepiece circle, its caption and the
// four camera-frame lines) and brings the toolbox to its field list: the
// first pages of the main tab strips, the finder panel deployed (a folded
// panel also pops up the toolbox menu) on its "Fields" page, the toolbox
// shown with the focus in the eyepiece's focal-length box. Hiding also
// unselects the row of the field list.
void ShowFieldFrameControls(bool visible);
// The camera frame of the toolbox's frame box Text2(7) about (ClickX, ClickY),
// turned by the angle (degrees), laid on the frame lines Line2(0..3): an
// empty box hides them; a box that gives no frame leaves them where they
// were; otherwise they take the last frame's sides. The lines show unless
// hidden.
void PlaceFieldFrame(float angle);

// The active object renamed "[Custom]" with its position texts as they are,
// shown in the toolbox's name and position boxes and title strip.
void ShowCustomActiveObject();
// The name the toolbox's name box gives the active object: "[Custom]" for
// the custom point, else its first name.
QString ActiveObjectBoxName();
// The toolbox's title strip Label11(0) names the active object (its header
// line, "[CUSTOM]" for the custom point), also as its tool tip.
void ShowActiveObjectTitle();

// Shows the telescope target icon Image1, 16 pixels square, centred on the
// chart point (x, y).
void ShowTargetIconAt(float x, float y);

// Readies the map window for the all-sky view: the window shown with its
// chart cleared, the zoom box, its caption, the information card, the
// cross-hair and the measuring line hidden, the all-sky pointer.
void PrepareMapForSkyView();

// The start of the toolbox placing on the map: the frame Shape1 and the label
// Label1 turn green, the label takes the placing caption, and both show (the
// first mouse move gives them their place).
void ShowToolboxPlacingFrame();

// Sets the projection constants of CurrentChartState from its centre (the
// declination kept within 0.01 .. 89.99 degrees of the equator and pole).
void SetProjectionCentre();

}  // namespace mapwin
