// The drawing surface every chart, plot and preview draws on: a user scale, a
// pen and fill state, a current point, and the primitives clear, line, box,
// circle and arc, point and text. Colours are packed values
// (red + 256 * green + 65536 * blue).
//
// The base class keeps the state and the user scale and turns each primitive
// into a `SurfacePrimitive` (user coordinates plus the state it is drawn in);
// an implementation either paints it (PainterSurface) or records it
// (RecordingSurface).
#pragma once

#include <QString>
#include <QStringList>
#include <QPointF>
#include <QTransform>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

using Colour = std::int32_t;

Colour PackColour(int red, int green, int blue);
int ColourRed(Colour colour);
int ColourGreen(Colour colour);
int ColourBlue(Colour colour);

// Draw modes (raster operations between the pen and what is already drawn).
inline constexpr int kDrawModeMaskNotPen = 3;  // screen AND NOT pen
inline constexpr int kDrawModeXorPen = 7;      // screen XOR pen
inline constexpr int kDrawModeCopyPen = 13;    // pen
inline constexpr int kDrawModeMergePen = 15;   // screen OR pen

// Draw styles.
inline constexpr int kDrawStyleSolid = 0;
inline constexpr int kDrawStyleDash = 1;
inline constexpr int kDrawStyleDot = 2;
inline constexpr int kDrawStyleDashDot = 3;
inline constexpr int kDrawStyleDashDotDot = 4;
inline constexpr int kDrawStyleTransparent = 5;

// Fill styles: 0 solid, 1 transparent, 2..7 hatches.
inline constexpr int kFillSolid = 0;
inline constexpr int kFillTransparent = 1;

// Scale modes.
inline constexpr int kScaleUser = 0;
inline constexpr int kScalePixels = 3;

struct SurfaceFont {
  QString Name = QStringLiteral("Arial");
  double Size = 8.0;  // points
  bool Bold = false;
  bool Italic = false;
  bool operator==(const SurfaceFont&) const = default;
};

// Pen, fill and font state at the moment a primitive is drawn.
struct SurfaceState {
  int DrawWidth = 1;
  int DrawStyle = kDrawStyleSolid;
  int DrawMode = kDrawModeCopyPen;
  int FillStyle = kFillTransparent;
  Colour FillColor = 0;
  Colour ForeColor = 0;
  Colour BackColor = 0xFFFFFF;
  SurfaceFont Font;
};

enum class PrimitiveKind { Clear, Line, Box, FilledBox, Circle, Point, Text, Refresh, EndDoc };

// One primitive in user coordinates. For Line/Box/FilledBox the two corners are
// (X1, Y1) and (X2, Y2); for Circle (X1, Y1) is the centre; for Point and Text
// (X1, Y1) is the point (the text's top-left corner).
struct SurfacePrimitive {
  PrimitiveKind Kind = PrimitiveKind::Line;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double Radius = 0;
  double Aspect = 1.0;
  // Arc angles in radians, counter-clockwise from +x as seen on the surface;
  // NaN means a full circle. A negative angle draws a radius to that end.
  double StartAngle = std::numeric_limits<double>::quiet_NaN();
  double EndAngle = std::numeric_limits<double>::quiet_NaN();
  Colour Ink = 0;  // the colour the primitive is drawn in
  QString Text;
  SurfaceState State;
};

// The "Symbol" font prints the Latin key letters as Greek letters (star labels
// use it for Bayer letters). Here such text is mapped to the Greek Unicode
// letters and drawn in an ordinary font.
bool IsSymbolFont(const QString& name);
// Maps each Latin letter to the Greek letter on its key in the Symbol font
// ("a" alpha, "b" beta, "g" gamma, "q" theta, "c" chi, "y" psi, "w" omega ...);
// other characters stay as they are.
QString SymbolToGreek(const QString& text);
// The lines of a text printed on a surface (split at line feeds, a carriage
// return before a line feed dropped); a text without one is a single line.
QStringList SurfaceTextLines(const QString& text);

class DrawingSurface {
 public:
  virtual ~DrawingSurface();

  // --- scale -------------------------------------------------------------
  // Sets a user scale: (left, top) is the top-left corner, width and height
  // are signed (a negative height makes y grow upward).
  void Scale(double left, double top, double width, double height);
  void SetScaleMode(int mode);  // kScalePixels resets the scale to pixels
  int ScaleMode() const { return scaleMode_; }
  double ScaleLeft() const { return scaleLeft_; }
  double ScaleTop() const { return scaleTop_; }
  double ScaleWidth() const { return scaleWidth_; }
  double ScaleHeight() const { return scaleHeight_; }
  void SetScaleLeft(double v);
  void SetScaleTop(double v);
  void SetScaleWidth(double v);
  void SetScaleHeight(double v);

  // Inner size in device pixels.
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;
  // Device pixels per screen pixel (1 on screen, dpi / 96 on paper): line
  // widths and point sizes are given in screen pixels.
  virtual double PixelRatio() const { return 1.0; }
  // Outer height in twips (15 twips per screen pixel).
  double HeightTwips() const;

  // User coordinates <-> device pixels.
  QPointF ToDevice(double x, double y) const;
  QPointF FromDevice(double px, double py) const;
  // Size of one device pixel in user units (signed like the scale).
  double UnitsPerPixelX() const;
  double UnitsPerPixelY() const;

  // --- state ---------------------------------------------------------------
  const SurfaceState& State() const { return state_; }
  int DrawWidth() const { return state_.DrawWidth; }
  void SetDrawWidth(int w) { state_.DrawWidth = w < 1 ? 1 : w; }
  int DrawStyle() const { return state_.DrawStyle; }
  void SetDrawStyle(int s) { state_.DrawStyle = s; }
  int DrawMode() const { return state_.DrawMode; }
  void SetDrawMode(int m) { state_.DrawMode = m; }
  int FillStyle() const { return state_.FillStyle; }
  void SetFillStyle(int s) { state_.FillStyle = s; }
  Colour FillColor() const { return state_.FillColor; }
  void SetFillColor(Colour c) { state_.FillColor = c; }
  Colour ForeColor() const { return state_.ForeColor; }
  void SetForeColor(Colour c) { state_.ForeColor = c; }
  Colour BackColor() const { return state_.BackColor; }
  void SetBackColor(Colour c) { state_.BackColor = c; }
  const SurfaceFont& Font() const { return state_.Font; }
  void SetFont(const SurfaceFont& f);
  void SetFontName(const QString& name);
  void SetFontSize(double size) { state_.Font.Size = size; }
  void SetFontBold(bool b) { state_.Font.Bold = b; }
  void SetFontItalic(bool i) { state_.Font.Italic = i; }
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double x) { currentX_ = x; }
  void SetCurrentY(double y) { currentY_ = y; }
  int MousePointer() const { return mousePointer_; }
  virtual void SetMousePointer(int pointer) { mousePointer_ = pointer; }

  // --- primitives ------------------------------------------------------------
  // Clears to the back colour and puts the current point at the top-left.
  void Cls();
  // Line from (x1, y1) to (x2, y2) in `colour` (the fore colour when colour is
  // negative). The current point moves to (x2, y2).
  void Line(double x1, double y1, double x2, double y2, Colour colour = -1);
  // Line continuing from the current point.
  void LineTo(double x2, double y2, Colour colour = -1);
  // Lines from the current point through each of `count` points in turn, in
  // `colour`: the same primitives as a LineTo to each point, handed over
  // together (a ring of a filled ellipse has dozens). The current point
  // moves to the last point.
  void LinesTo(const QPointF* points, int count, Colour colour = -1);
  // Outlined box between two corners, filled with the fill colour when the
  // fill style is not transparent.
  void Box(double x1, double y1, double x2, double y2, Colour colour = -1);
  // Box filled with its own colour.
  void FilledBox(double x1, double y1, double x2, double y2, Colour colour = -1);
  // Circle, ellipse or arc. The radius is in horizontal user units when
  // aspect <= 1 and in vertical units when aspect > 1; aspect is the ratio of
  // the vertical to the horizontal semi-axis. Angles are in radians,
  // counter-clockwise from +x as seen; the arc runs from start to end, and a
  // negative angle draws the radius to that end. A whole circle, or a pie
  // (both angles negative), is filled with the fill colour when the fill style
  // is not transparent. The current point moves to the centre.
  void Circle(double x, double y, double radius, Colour colour = -1,
              double startAngle = std::numeric_limits<double>::quiet_NaN(),
              double endAngle = std::numeric_limits<double>::quiet_NaN(), double aspect = 1.0);
  void PSet(double x, double y, Colour colour = -1);
  // --- repeated figures ----------------------------------------------------
  // A figure of many primitives worked out from a few numbers (the rings that
  // fill a turned ellipse: thousands of lines) may be kept by the surface and
  // set again when the same figure comes with the same numbers. The key holds
  // every number the figure's primitives depend on; the surface adds its own
  // scale, size and state. RepeatFigure is true when the surface has set the
  // figure again from what it kept: the caller then draws nothing of it.
  // Otherwise the caller draws it between BeginFigure and EndFigure, which
  // lets the surface keep it. A surface that keeps nothing (a recording,
  // paper) repeats nothing, and its primitives are the same either way.
  using FigureKey = std::vector<double>;
  virtual bool RepeatFigure(const FigureKey& key);
  virtual void BeginFigure(const FigureKey& key);
  virtual void EndFigure();
  // Writes text with its top-left corner at the current point. Afterwards the
  // current point moves to the start of the next line (newline) or to the end
  // of the text on the same line (!newline).
  void Print(const QString& text, bool newline = true);
  // Signed width and height of a text in user units.
  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text) const;
  void Refresh();
  void EndDoc();

 protected:
  DrawingSurface();
  // Implementations receive every primitive here.
  virtual void Emit(const SurfacePrimitive& primitive) = 0;
  // Receives the lines of LinesTo: `line` is the first line, and each point
  // after it ends the next line, which starts where the one before ended.
  // Each line is emitted on its own unless an implementation does better.
  virtual void EmitLines(const SurfacePrimitive& line, const QPointF* points, int count);
  // Text extent in device pixels for the current font.
  virtual double TextWidthPixels(const QString& text) const = 0;
  virtual double TextHeightPixels(const QString& text) const = 0;
  // Called when the device size changes so that a pixel scale follows it.
  void ResetPixelScale();
  // The face that text in the "Symbol" font is drawn in: the last font name
  // set on this surface that is not "Symbol" (the chart's own font).
  const QString& TextFontName() const { return textFontName_; }

 private:
  SurfacePrimitive Make(PrimitiveKind kind, Colour colour) const;
  // Line, box and filled box: emits the primitive and moves to (x2, y2).
  void EmitTwoPoint(PrimitiveKind kind, double x1, double y1, double x2, double y2, Colour colour);
  Colour Resolve(Colour colour) const { return colour < 0 ? state_.ForeColor : colour; }

  SurfaceState state_;
  QString textFontName_ = state_.Font.Name;
  int scaleMode_ = kScalePixels;
  double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
  double currentX_ = 0, currentY_ = 0;
  int mousePointer_ = 0;
};

}  // namespace platform
