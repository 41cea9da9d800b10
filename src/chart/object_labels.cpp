#include "chart/object_labels.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "chart/star_layer.h"
#include "core/number_text.h"
#include "core/text_helpers.h"

#include <QRectF>
#include <QStringList>

namespace chart {
namespace {

const QString kGreekNames = QStringLiteral(
    "Alp Bet Gam Del Eps Zet Eta The Iot Kap Lam Mu  Nu  Xi  Omi Pi  Rho Sig Tau Ups Phi Chi Psi Ome ");
const QString kGreekKeys = QStringLiteral("abgdezhqiklmnxoprstufcyw");
constexpr platform::Colour kWhite = 0xFFFFFF;
constexpr platform::Colour kBlack = 0;

}  // namespace

int16_t GreekLetterKey(const QString& text, QString& letter, QString& rest) {
  QString key = text.left(3) + QLatin1Char(' ');
  rest = text.mid(3).trimmed();
  if (text.size() >= 3 && text.at(2).isDigit()) {
    key = text.left(2) + QStringLiteral("  ");
    rest = text.mid(2).trimmed();
  }
  const int position = static_cast<int>(kGreekNames.toUpper().indexOf(key)) + 1;
  if (position > 0) {
    letter = kGreekKeys.at((position - 1) / 4);
  }
  return static_cast<int16_t>(position);
}

void BuildObjectLabelText(const catalog::ObjectRecord& record, const LabelOptions& options,
                          const QString& summary, LabelInputs& label) {
  QString name1 = record.Name1;
  QString name2 = record.Name2;
  MakeChartLabel(label.NameText, name1, name2, record.ObjectType);
  if (label.NameText.contains(QLatin1String("NGC "))) {
    label.NameText = label.NameText.mid(4);
  }
  if (options.Summary) {
    label.Summary = core::StripBlanks(summary);
  }
  if (options.Notes1) {
    label.Notes1 = core::StripBlanks(record.Description);
  }
  if (options.Notes2) {
    label.Notes2 = core::StripBlanks(record.Notes);
  }
  if (options.TypeAndClass) {
    label.TypeAndClass = record.ObjectType;
    const QString cls = core::StripBlanks(record.ClassText);
    if (!cls.isEmpty()) {
      label.TypeAndClass += QLatin1Char(':') + cls;
    }
  }
  if (options.Magnitude) {
    label.MagnitudeLine = core::StripBlanks(record.Magnitude);
  }
  if (options.Dimensions) {
    label.Dimensions = core::StripBlanks(record.SizeText);
  }
}

namespace {

// The name a label shows of a double star: the pair's letters ("AB") stand
// for it; false when the label is left out (a drawn pair of stars). A
// printed label of an outlined object or a Messier object is drawn larger.
bool PrepareLabelName(const DrawingContext& drawing, LabelInputs& label) {
  const LabelOptions& options = drawing.Options.Labels;
  const int16_t printSession = core::CurrentChartState.PrintSession;
  if (label.ObjectType.startsWith(QLatin1String("DBL"))) {
    const QString suffix = label.ObjectType.mid(3, 2);
    if (label.SymbolKind == QLatin1String("Dbl")) {
      return false;
    }
    if (suffix != QLatin1String("ST") && (printSession != 0 || !options.DoubleStarNames)) {
      label.NameText = suffix;
    }
  }
  if (printSession == -1 &&
      (label.HasOutline || label.Name1.startsWith(QLatin1String("M ")) || label.Name2.startsWith(QLatin1String("M ")))) {
    label.SizeAdjustment = 1;
  }
  return true;
}

// The label's colour and font on the surface.
void SetLabelInkAndFont(DrawingContext& drawing, const LabelInputs& label) {
  platform::DrawingSurface& surface = drawing.Surface;
  platform::Colour colour = label.Colour;
  if (label.ObjectType.startsWith(QLatin1String("STR")) && !drawing.Options.Labels.StarLabelColours) {
    colour = kWhite;
  }
  const bool printMode = drawing.Mode == kPrintMode || drawing.Mode == -2;
  if (!printMode && surface.BackColor() == kWhite) {
    colour = kBlack;
  }
  if (printMode && drawing.Options.Monochrome) {
    colour = kBlack;
  }
  surface.SetForeColor(colour);
  if (drawing.Colour(26) == 0) {
    surface.SetForeColor(kBlack);
  }
  if (core::CurrentChartState.PrintSession == -1) {
    surface.SetForeColor(label.PrintColour);
  }
  surface.SetFontName(label.FontName);
  surface.SetFontSize(label.FontSize + label.SizeAdjustment);
}

struct LabelCorner {
  double X = 0;
  double Y = 0;
};

// Where the label's name starts, before its displacement: above or below a
// symbol at an offset, beside an object of a position angle along its long
// axis, else centred below the object.
LabelCorner PlaceLabelCorner(DrawingContext& drawing, LabelInputs& label, const QString& name, double nameHeight) {
  platform::DrawingSurface& surface = drawing.Surface;
  const WorkingValues& v = drawing.Values;
  const float dpp = v.DegreesPerPixel;
  LabelCorner corner;
  if (label.OffsetDistance != 0) {
    const float d = label.OffsetDistance;
    corner.X = label.X - surface.TextWidth(name) / 2;
    float angle = static_cast<float>(label.DrawingAngle * 57.2957795130823);
    astro::NormalizeAngle(angle, 1);
    if (angle > 0 && angle < 180) {
      corner.Y = label.Y - 1.25 * nameHeight + d;
    } else {
      corner.Y = label.Y + 0.25 * nameHeight - d;
    }
    label.OffsetDistance = 0;
  } else if (label.PositionAngle > 0) {
    const float positionAngle = label.PositionAngle == 999 ? 0.0f : label.PositionAngle;
    const float a = std::max(label.SizeA, 1.2f * dpp);
    label.SizeB = std::max(label.SizeB, 1.2f * dpp);
    float converted = 0;
    astro::ConvertPositionAngle(positionAngle, converted, v.FlipH, v.FlipV);
    float theta = v.ChartRotation + converted;
    astro::NormalizeAngle(theta, 1);
    const double r = a / 120.0;
    const double radians = theta * 3.14159265358979 / 180.0;
    corner.X = label.X - r * std::cos(radians) + 4 * dpp + surface.TextWidth(QStringLiteral(" ")) / 2;
    corner.Y = label.Y - r * std::sin(radians) - nameHeight / 2;
  } else {
    corner.X = label.X - surface.TextWidth(name) / 2;
    corner.Y = label.Y + label.SizeB - nameHeight;
  }
  return corner;
}

// The name at the corner; a star's Greek letter is written in the symbol
// font, centred above the star, with the rest of its name after it.
void PrintLabelName(DrawingContext& drawing, const LabelInputs& label, const QString& name, LabelCorner corner) {
  platform::DrawingSurface& surface = drawing.Surface;
  QString letter;
  QString rest;
  if (label.SymbolKind == QLatin1String("St") && GreekLetterKey(name.toUpper(), letter, rest) > 0) {
    const float radius = SymbolSize(drawing.Values, core::ParseNumber(label.MagnitudeText)).Radius;
    const QString chartFont = surface.Font().Name;
    const double chartSize = surface.Font().Size;
    surface.SetFontName(QStringLiteral("Symbol"));
    surface.SetFontSize(chartSize + 2);
    surface.SetCurrentX(label.X - surface.TextWidth(letter) / 2);
    surface.SetCurrentY(label.Y + radius - 1.3 * surface.TextHeight(letter + rest));
    surface.Print(letter, false);
    surface.SetCurrentY(label.Y + radius - 1.3 * surface.TextHeight(rest));
    surface.SetFontName(chartFont);
    surface.SetFontSize(chartSize);
    surface.Print(rest.trimmed());
  } else {
    surface.SetCurrentX(corner.X);
    surface.SetCurrentY(corner.Y);
    surface.Print(name.trimmed());
  }
}

// The ticked further lines (summary, notes, type and class, magnitude,
// dimensions) that have a text, in the order they are written.
QStringList FurtherLabelLines(const LabelOptions& options, const LabelInputs& label) {
  const struct {
    bool ticked;
    QString text;
  } lines[] = {
      {options.Summary, label.Summary},
      {options.Notes1, label.Notes1},
      {options.Notes2, label.Notes2},
      {options.TypeAndClass, label.TypeAndClass},
      {options.Magnitude, label.MagnitudeLine.isEmpty()
                              ? QString()
                              : core::Format(core::ParseNumber(label.MagnitudeLine), u"#0.0") + QLatin1Char('m')},
      {options.Dimensions, label.Dimensions},
  };
  QStringList written;
  for (const auto& line : lines) {
    if (line.ticked && !line.text.isEmpty()) written << line.text.trimmed();
  }
  return written;
}

// The box of everything the label writes: the name line at the corner (a
// star's Greek name is taken there too) and the further lines stacked one
// line each above it.
QRectF LabelBox(const platform::DrawingSurface& surface, bool nameShown, const QString& name,
                const QStringList& further, LabelCorner corner, double nameHeight) {
  QRectF box;
  if (nameShown) box = LabelRoom::TextBox(surface, corner.X, corner.Y, name.trimmed());
  double y = corner.Y - nameHeight;
  for (const QString& line : further) {
    box |= LabelRoom::TextBox(surface, corner.X, y, line);
    y -= nameHeight;
  }
  return box;
}

}  // namespace

void PlaceObjectLabel(DrawingContext& drawing, LabelInputs& label) {
  platform::DrawingSurface& surface = drawing.Surface;
  const WorkingValues& v = drawing.Values;
  if (!PrepareLabelName(drawing, label)) return;
  const QString name = core::StripBlanks(label.NameText.toUpper());
  SetLabelInkAndFont(drawing, label);

  const double nameHeight = surface.TextHeight(name);  // negative on the chart plane
  const double lineHeight = std::abs(nameHeight);
  LabelCorner corner = PlaceLabelCorner(drawing, label, name, nameHeight);
  corner.X += label.Dx;
  corner.Y += label.Dy;
  if (corner.X < v.XMin || corner.Y < v.YMin + lineHeight || corner.Y > v.YMax - lineHeight) {
    return;
  }
  const bool nameShown = drawing.Options.Labels.Name;
  const QStringList further = FurtherLabelLines(drawing.Options.Labels, label);
  const QRectF box = LabelBox(surface, nameShown, name, further, corner, nameHeight);
  LabelRoom& room = drawing.Result.Labels;
  if (label.LeftOutWhenCrowded && room.Crowded(box)) return;
  room.Keep(box);
  if (nameShown) PrintLabelName(drawing, label, name, corner);
  // The further lines start one line above the name's place, written or not.
  for (const QString& line : further) {
    corner.Y -= nameHeight;
    surface.SetCurrentX(corner.X);
    surface.SetCurrentY(corner.Y);
    surface.Print(line);
  }
}

}  // namespace chart
