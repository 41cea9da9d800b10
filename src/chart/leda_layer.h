// The galaxies of the LEDA (PGC) galaxy file GALXY/HLEDA.DAT on narrow
// fields: each galaxy of the chart's zone cells as a dot or a filled ellipse
// in a dimmed galaxy colour, recorded in PlottedObjects (code 255, its record
// position) and labelled with its number ("P12345").
//
// HLEDA.DAT (little-endian, positions 1-based): a zone index of 4608 entries
// of 6 bytes (a 32-bit 0-based byte offset of the zone's first record and a
// 16-bit record count), zone z = column x 48 + row over cells of 0.25 h by
// 3.75 degrees, then records of 29 bytes: the LEDA number (32-bit), RA hours
// and Dec degrees (singles), the morphological type (5 characters), the
// major and minor axes in arcminutes and the position angle in degrees (999:
// none; singles). A record's 1-based start position is its locator. A zone
// whose records would start inside the zone index is skipped as damaged.
#pragma once

#include "chart/drawing_context.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace chart {

inline constexpr int kLedaZoneEntrySize = 6;
inline constexpr int kLedaRecordSize = 29;

struct LedaGalaxy {
  int32_t Number = 0;
  float Ra = 0;   // hours
  float Dec = 0;  // degrees
  float Major = 0;  // arcminutes
  float Minor = 0;
  float PositionAngle = 0;  // degrees, 999 = none
};

// The galaxy whose record starts at the 0-based byte offset of the file's
// bytes; nothing when the record does not lie whole inside them or its place
// is not a number. Axes that are not numbers read as 0 (no size), an angle
// that is not a number as 999 (none).
std::optional<LedaGalaxy> ReadLedaRecord(const QByteArray& file, qint64 offset);

// The layer.
void DrawLedaGalaxies(DrawingContext& drawing);

}  // namespace chart
