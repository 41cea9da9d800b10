// Text on a painter surface: the installed faces surface font names are
// drawn in, the device font and its metrics, measuring and painting text.
#include "platform/painter_surface.h"
#include "platform/painter_surface_internal.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The font text is drawn and measured in: the surface's, raised to a printed
// page's floor.
SurfaceFont DrawnFont(const DrawingSurface& surface) {
  SurfaceFont font = surface.Font();
  font.Size = StyledFontSize(PageStyleOf(surface), font.Size);
  return font;
}

QString DefaultSansFamily() {
  const QStringList families = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  // A font asks for its families in turn and takes the first installed one:
  // that one is found in the font database without loading a font (which
  // costs about a tenth of a first chart).
  for (const QString& family : families) {
    if (QFontDatabase::hasFamily(family)) return family;
  }
  QFont font;
  font.setStyleHint(QFont::SansSerif);
  font.setFamilies(families);
  return QFontInfo(font).family();
}

}  // namespace

FaceStyle DisplayFaceStyle(const QString& name) {
  FaceStyle style;
  for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (word.startsWith(QLatin1String("Bd"), Qt::CaseInsensitive)) style.Bold = true;
    if (word.endsWith(QLatin1String("Oul"), Qt::CaseInsensitive)) style.Outline = true;
  }
  return style;
}

QString MapFontFamily(const QString& name) {
  static QHash<QString, QString> cache;
  const auto found = cache.constFind(name);
  if (found != cache.constEnd()) return *found;
  const QString trimmed = name.trimmed();
  QString family = trimmed;
  if (trimmed.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0) {
    family = QStringLiteral("Liberation Sans");
  } else if (trimmed.compare(QStringLiteral("Arial Narrow"), Qt::CaseInsensitive) == 0) {
    family = QStringLiteral("Liberation Sans Narrow");
  }
  if (family.isEmpty() || !QFontDatabase::hasFamily(family)) family = DefaultSansFamily();
  cache.insert(name, family);
  return family;
}

QString PainterSurface::DisplayText(const SurfaceFont& font, const QString& text) const {
  return IsSymbolFont(font.Name) ? SymbolToGreek(text) : text;
}

const QFont& PainterSurface::DeviceFont(const SurfaceFont& font) const {
  const QString face = IsSymbolFont(font.Name) ? TextFontName() : font.Name;
  if (cachedFont_ && cachedFontKey_ == font && cachedFaceKey_ == face) return *cachedFont_;
  QFont qfont(MapFontFamily(face));
  qfont.setStyleHint(QFont::SansSerif);
  // Sizes are points of 1/72 inch on a screen of 96 pixels per inch; the
  // font's em is a whole number of device pixels, as screen fonts have.
  double pixels = std::isfinite(font.Size) ? font.Size * kScreenDpi * PixelRatio() / 72.0 : 0.0;
  pixels = std::clamp(pixels, 1.0, 20000.0);
  qfont.setPixelSize(static_cast<int>(std::lround(pixels)));
  qfont.setBold(font.Bold || DisplayFaceStyle(face).Bold);
  qfont.setItalic(font.Italic);
  cachedFontKey_ = font;
  cachedFaceKey_ = face;
  cachedFont_ = qfont;
  cachedMetrics_.emplace(qfont, device_);
  return *cachedFont_;
}

const QFontMetricsF& PainterSurface::Metrics(const SurfaceFont& font) const {
  DeviceFont(font);
  return *cachedMetrics_;
}

double PainterSurface::TextWidthPixels(const QString& text) const {
  const SurfaceFont font = DrawnFont(*this);
  const QFontMetricsF& metrics = Metrics(font);
  double width = 0;
  for (const QString& line : SurfaceTextLines(DisplayText(font, text))) {
    width = std::max(width, metrics.horizontalAdvance(line));
  }
  return width;
}

double PainterSurface::TextHeightPixels(const QString& text) const {
  return Metrics(DrawnFont(*this)).height() * SurfaceTextLines(text).size();
}

void PainterSurface::PaintText(const SurfacePrimitive& p) {
  const QPointF exact = ToDevice(p.X1, p.Y1);
  if (!Finite(exact)) return;
  QFont font = DeviceFont(p.State.Font);
  const QFontMetricsF& metrics = Metrics(p.State.Font);
  // Raster operations on partly covered glyph pixels would leave stray
  // colours: such text is drawn without antialiasing.
  if (!IsPaper() && IsRasterOp(p.State.DrawMode)) font.setStyleStrategy(QFont::NoAntialias);
  painter_.setFont(font);
  painter_.setPen(ToQColor(p.Ink));
  painter_.setBrush(Qt::NoBrush);
  const QPointF topLeft = Device(p.X1, p.Y1, false);
  double baseline = topLeft.y() + metrics.ascent();
  // An outline face is the outline of the letters stroked one screen pixel
  // wide, with nothing inside (in a PDF it is a path, not text).
  const bool outline = DisplayFaceStyle(IsSymbolFont(p.State.Font.Name) ? TextFontName() : p.State.Font.Name).Outline;
  QPainterPath letters;
  for (const QString& line : SurfaceTextLines(DisplayText(p.State.Font, p.Text))) {
    if (outline) {
      letters.addText(QPointF(topLeft.x(), baseline), font, line);
    } else {
      painter_.drawText(QPointF(topLeft.x(), baseline), line);
    }
    baseline += metrics.height();
  }
  if (outline) painter_.strokePath(letters, QPen(ToQColor(p.Ink), PixelRatio()));
}

}  // namespace platform
