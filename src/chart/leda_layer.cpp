#include "chart/leda_layer.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "chart/deep_sky_pass.h"
#include "chart/dso_shapes.h"
#include "chart/object_labels.h"
#include "chart/plotted_objects.h"
#include "chart/sky_window.h"
#include "chart/star_file.h"
#include "chart/star_layer.h"
#include "core/number_text.h"
#include "platform/cached_file.h"
#include "platform/paths.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace chart {

namespace {

constexpr int kLedaGalaxyColour = 26;
// A major axis above this (arcminutes) is no real size: the galaxy is a dot.
constexpr float kLargestAxis = 1200;
constexpr float kNoPositionAngle = 999;

template <class T>
T At(const QByteArray& bytes, qint64 offset) {
  return qFromLittleEndian<T>(bytes.constData() + offset);
}

float FloatAt(const QByteArray& bytes, qint64 offset) {
  const auto raw = At<quint32>(bytes, offset);
  float value = 0;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

}  // namespace

std::optional<LedaGalaxy> ReadLedaRecord(const QByteArray& file, qint64 offset) {
  if (offset < 0 || offset + kLedaRecordSize > file.size()) {
    return std::nullopt;
  }
  LedaGalaxy galaxy;
  galaxy.Number = At<qint32>(file, offset);
  galaxy.Ra = FloatAt(file, offset + 4);
  galaxy.Dec = FloatAt(file, offset + 8);
  galaxy.Major = FloatAt(file, offset + 17);
  galaxy.Minor = FloatAt(file, offset + 21);
  galaxy.PositionAngle = FloatAt(file, offset + 25);
  if (!std::isfinite(galaxy.Ra) || !std::isfinite(galaxy.Dec)) {
    return std::nullopt;
  }
  // Axes or an angle that are not numbers are unknown: no size (the galaxy
  // is drawn as a dot) and no position angle.
  if (!std::isfinite(galaxy.Major) || !std::isfinite(galaxy.Minor)) {
    galaxy.Major = 0;
    galaxy.Minor = 0;
  }
  if (!std::isfinite(galaxy.PositionAngle)) {
    galaxy.PositionAngle = kNoPositionAngle;
  }
  return galaxy;
}

void DrawLedaGalaxies(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const QString path = platform::ResolvePath(s.RootFolder.trimmed(), QStringLiteral("GALXY/HLEDA.DAT"));
  if (d.Options.RestrictDeepSky != 0) {
    return;
  }
  NoteDeepSkyRead(kLedaCode, 0, path);
  // The file is read by zones, as the chart reaches them, and kept.
  std::shared_ptr<const platform::KeptFileRanges> kept;
  platform::KeepFileObject(path, kept);
  if (!kept) {
    return;
  }
  const qint64 indexBytes = static_cast<qint64>(kZoneCount) * kLedaZoneEntrySize;
  const QByteArray index = kept->Range(0, indexBytes);
  if (index.size() < indexBytes) {
    return;
  }
  const platform::Colour colour =
      static_cast<platform::Colour>(core::RoundHalfEven(0.6 * static_cast<double>(d.Colour(kLedaGalaxyColour))));
  const float f = s.FieldOfView;
  const float px = v.DegreesPerPixel;
  const bool labels = (d.Options.ObjectLabels != 0 || d.Mode == kFinderMode) &&
                      (d.Options.LedaLabels != 0 || f < 0.5f || s.DsoLevel == 4);
  if (d.Mode == kMainMapMode) {
    surface.SetDrawMode(platform::kDrawModeMergePen);
  }
  const ZoneCells cells = WindowCells(v.Window);
  for (const float raStart : cells.Columns) {
    for (const float decStart : cells.Rows) {
      const int zone = ZoneNumber(raStart, decStart);
      const qint64 entry = static_cast<qint64>(zone) * kLedaZoneEntrySize;
      const qint64 first = At<qint32>(index, entry);
      const int count = At<qint16>(index, entry + 4);
      // The records follow the zone index: a zone said to start inside the
      // index belongs to a damaged file and is skipped.
      if (first < indexBytes) {
        continue;
      }
      // The zone's records, as far as the file holds them.
      const QByteArray records = kept->Range(first, static_cast<qint64>(count) * kLedaRecordSize);
      for (int k = 0; k < count; ++k) {
        const std::optional<LedaGalaxy> galaxy = ReadLedaRecord(records, static_cast<qint64>(k) * kLedaRecordSize);
        if (!galaxy) {
          break;  // the zone runs past the file's end
        }
        // A minor axis past the largest real size only comes from a damaged
        // record: a dot too.
        const bool dot = galaxy->Major / 60 < 2 * px || galaxy->Major > kLargestAxis || galaxy->Minor > kLargestAxis;
        float dec = galaxy->Dec;
        float x = 0;
        float y = 0;
        ProjectPoint(v, galaxy->Ra, dec, x, y);
        if (x < v.XMin || x > v.XMax || y < v.YMin || y > v.YMax) {
          continue;
        }
        // The record's angle turns the ellipse as it stands, the 999 of a
        // galaxy without one included.
        float converted = 0;
        astro::ConvertPositionAngle(galaxy->PositionAngle, converted, v.FlipH, v.FlipV);
        float theta = v.ChartRotation + converted;
        astro::NormalizeAngle(theta, 1);
        if (dot) {
          surface.Circle(x, y, px, colour);
        } else {
          DrawObjectFilled(d, x, y, galaxy->Major / 120, galaxy->Minor / 120,
                           core::GeneralNumberText(theta).trimmed(), f, colour, -1);
        }
        const qint64 position = first + 1 + static_cast<qint64>(k) * kLedaRecordSize;
        if (PlottedObjectGuard(d, PlottedSource::Leda) == AppendDecision::Append) {
          AppendPlottedObject(kLedaCode, 0, static_cast<int32_t>(position), x, y);
        }
        if (labels) {
          LabelInputs label;
          label.NameText = QStringLiteral("P") + QString::number(galaxy->Number);
          label.X = x;
          label.Y = y;
          label.Colour = colour;
          label.PrintColour = colour;
          label.FontName = s.ChartFontName;
          label.FontSize = s.ChartFontSize;
          label.ObjectType = QStringLiteral("GALXY");
          if (dot) {
            label.PositionAngle = 0;
            label.SizeA = 6 * px;
            label.SizeB = 4 * px;
          } else {
            label.PositionAngle = galaxy->PositionAngle;
            label.SizeA = galaxy->Major;
            label.SizeB = galaxy->Minor / 120;
          }
          PlaceObjectLabel(d, label);
        }
      }
    }
  }
  if (d.Mode == kMainMapMode) {
    surface.SetDrawMode(platform::kDrawModeCopyPen);
  }
}

}  // namespace chart
