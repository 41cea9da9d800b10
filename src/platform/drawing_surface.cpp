#include "platform/drawing_surface.h"

#include "platform/printed_page.h"
#include "platform/twips.h"

#include <cmath>

namespace platform {

namespace {

constexpr Colour kWhite = 0xFFFFFF;

}  // namespace

Colour PackColour(int red, int green, int blue) {
  return (red & 0xFF) + 256 * (green & 0xFF) + 65536 * (blue & 0xFF);
}
int ColourRed(Colour colour) { return colour & 0xFF; }
int ColourGreen(Colour colour) { return (colour >> 8) & 0xFF; }
int ColourBlue(Colour colour) { return (colour >> 16) & 0xFF; }

bool IsSymbolFont(const QString& name) {
  return name.trimmed().compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
}

QString SymbolToGreek(const QString& text) {
  // The Greek letter on each Latin key of the Symbol font, 'A'..'Z' and 'a'..'z'.
  static const char16_t kUpper[26] = {u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393',
                                      u'\u0397', u'\u0399', u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D',
                                      u'\u039F', u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5',
                                      u'\u03C2', u'\u03A9', u'\u039E', u'\u03A8', u'\u0396'};
  static const char16_t kLower[26] = {u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3',
                                      u'\u03B7', u'\u03B9', u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD',
                                      u'\u03BF', u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5',
                                      u'\u03D6', u'\u03C9', u'\u03BE', u'\u03C8', u'\u03B6'};
  QString greek = text;
  for (QChar& c : greek) {
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z') c = QChar(kUpper[u - u'A']);
    else if (u >= u'a' && u <= u'z') c = QChar(kLower[u - u'a']);
  }
  return greek;
}

QStringList SurfaceTextLines(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  return lines;
}

DrawingSurface::DrawingSurface() = default;
DrawingSurface::~DrawingSurface() { ForgetPageStyle(*this); }

void DrawingSurface::Scale(double left, double top, double width, double height) {
  scaleMode_ = kScaleUser;
  scaleLeft_ = left;
  scaleTop_ = top;
  scaleWidth_ = width == 0 ? 1 : width;
  scaleHeight_ = height == 0 ? 1 : height;
}

void DrawingSurface::SetScaleMode(int mode) {
  scaleMode_ = mode;
  if (mode == kScalePixels) ResetPixelScale();
}

void DrawingSurface::ResetPixelScale() {
  if (scaleMode_ != kScalePixels) return;
  scaleLeft_ = 0;
  scaleTop_ = 0;
  scaleWidth_ = PixelWidth() > 0 ? PixelWidth() : 1;
  scaleHeight_ = PixelHeight() > 0 ? PixelHeight() : 1;
}

void DrawingSurface::SetFont(const SurfaceFont& f) {
  state_.Font = f;
  if (!IsSymbolFont(f.Name)) textFontName_ = f.Name;
}

void DrawingSurface::SetFontName(const QString& name) {
  state_.Font.Name = name;
  if (!IsSymbolFont(name)) textFontName_ = name;
}

void DrawingSurface::SetScaleLeft(double v) { scaleMode_ = kScaleUser; scaleLeft_ = v; }
void DrawingSurface::SetScaleTop(double v) { scaleMode_ = kScaleUser; scaleTop_ = v; }
void DrawingSurface::SetScaleWidth(double v) { scaleMode_ = kScaleUser; scaleWidth_ = v == 0 ? 1 : v; }
void DrawingSurface::SetScaleHeight(double v) { scaleMode_ = kScaleUser; scaleHeight_ = v == 0 ? 1 : v; }

double DrawingSurface::HeightTwips() const {
  return PixelsToTwips(PixelHeight() / PixelRatio());
}

QPointF DrawingSurface::ToDevice(double x, double y) const {
  return {(x - scaleLeft_) * PixelWidth() / scaleWidth_, (y - scaleTop_) * PixelHeight() / scaleHeight_};
}

QPointF DrawingSurface::FromDevice(double px, double py) const {
  const double w = PixelWidth() > 0 ? PixelWidth() : 1;
  const double h = PixelHeight() > 0 ? PixelHeight() : 1;
  return {scaleLeft_ + px * scaleWidth_ / w, scaleTop_ + py * scaleHeight_ / h};
}

double DrawingSurface::UnitsPerPixelX() const {
  return scaleWidth_ / (PixelWidth() > 0 ? PixelWidth() : 1);
}

double DrawingSurface::UnitsPerPixelY() const {
  return scaleHeight_ / (PixelHeight() > 0 ? PixelHeight() : 1);
}

SurfacePrimitive DrawingSurface::Make(PrimitiveKind kind, Colour colour) const {
  SurfacePrimitive p;
  p.Kind = kind;
  p.Ink = colour;
  p.State = state_;
  // A printed page's style: its text floor, black and white and plain ink.
  const PageStyle style = PageStyleOf(*this);
  if (style.MinimumFontSize > 0) p.State.Font.Size = StyledFontSize(style, p.State.Font.Size);
  if (style.PlainInk) p.State.DrawMode = kDrawModeCopyPen;
  if (style.Monochrome) {
    const bool clear = kind == PrimitiveKind::Clear;
    p.Ink = clear ? kWhite : StyledColour(style, colour);
    p.State.FillColor = StyledColour(style, p.State.FillColor);
    p.State.ForeColor = StyledColour(style, p.State.ForeColor);
    p.State.BackColor = clear ? kWhite : StyledColour(style, p.State.BackColor);
  }
  return p;
}

void DrawingSurface::Cls() {
  Emit(Make(PrimitiveKind::Clear, state_.BackColor));
  currentX_ = scaleLeft_;
  currentY_ = scaleTop_;
}

void DrawingSurface::EmitTwoPoint(PrimitiveKind kind, double x1, double y1, double x2, double y2, Colour colour) {
  SurfacePrimitive p = Make(kind, Resolve(colour));
  p.X1 = x1;
  p.Y1 = y1;
  p.X2 = x2;
  p.Y2 = y2;
  Emit(p);
  currentX_ = x2;
  currentY_ = y2;
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, Colour colour) {
  EmitTwoPoint(PrimitiveKind::Line, x1, y1, x2, y2, colour);
}

void DrawingSurface::LineTo(double x2, double y2, Colour colour) { Line(currentX_, currentY_, x2, y2, colour); }

void DrawingSurface::LinesTo(const QPointF* points, int count, Colour colour) {
  if (count <= 0) return;
  SurfacePrimitive p = Make(PrimitiveKind::Line, Resolve(colour));
  p.X1 = currentX_;
  p.Y1 = currentY_;
  p.X2 = points[0].x();
  p.Y2 = points[0].y();
  EmitLines(p, points + 1, count - 1);
  currentX_ = points[count - 1].x();
  currentY_ = points[count - 1].y();
}

void DrawingSurface::EmitLines(const SurfacePrimitive& line, const QPointF* points, int count) {
  SurfacePrimitive p = line;
  Emit(p);
  for (int i = 0; i < count; ++i) {
    p.X1 = p.X2;
    p.Y1 = p.Y2;
    p.X2 = points[i].x();
    p.Y2 = points[i].y();
    Emit(p);
  }
}

bool DrawingSurface::RepeatFigure(const FigureKey&) { return false; }
void DrawingSurface::BeginFigure(const FigureKey&) {}
void DrawingSurface::EndFigure() {}

void DrawingSurface::Box(double x1, double y1, double x2, double y2, Colour colour) {
  EmitTwoPoint(PrimitiveKind::Box, x1, y1, x2, y2, colour);
}

void DrawingSurface::FilledBox(double x1, double y1, double x2, double y2, Colour colour) {
  EmitTwoPoint(PrimitiveKind::FilledBox, x1, y1, x2, y2, colour);
}

void DrawingSurface::Circle(double x, double y, double radius, Colour colour, double startAngle, double endAngle,
                            double aspect) {
  SurfacePrimitive p = Make(PrimitiveKind::Circle, Resolve(colour));
  p.X1 = x;
  p.Y1 = y;
  p.Radius = std::fabs(radius);
  p.Aspect = aspect > 0 ? aspect : 1.0;
  p.StartAngle = startAngle;
  p.EndAngle = endAngle;
  Emit(p);
  currentX_ = x;
  currentY_ = y;
}

void DrawingSurface::PSet(double x, double y, Colour colour) {
  SurfacePrimitive p = Make(PrimitiveKind::Point, Resolve(colour));
  p.X1 = x;
  p.Y1 = y;
  Emit(p);
  currentX_ = x;
  currentY_ = y;
}

void DrawingSurface::Print(const QString& text, bool newline) {
  SurfacePrimitive p = Make(PrimitiveKind::Text, state_.ForeColor);
  p.X1 = currentX_;
  p.Y1 = currentY_;
  p.Text = text;
  Emit(p);
  if (newline) {
    currentX_ = scaleLeft_;
    currentY_ += TextHeight(text);
  } else {
    currentX_ += TextWidth(text);
  }
}

double DrawingSurface::TextWidth(const QString& text) const { return TextWidthPixels(text) * UnitsPerPixelX(); }

double DrawingSurface::TextHeight(const QString& text) const { return TextHeightPixels(text) * UnitsPerPixelY(); }

void DrawingSurface::Refresh() { Emit(Make(PrimitiveKind::Refresh, 0)); }

void DrawingSurface::EndDoc() { Emit(Make(PrimitiveKind::EndDoc, 0)); }

}  // namespace platform
