// Small operations on catalogue records shared by many commands: the position
// of a record, its one-line summary, and the star of the zoned star file
// nearest to a chart position (the pointer's star tip on the map).
#pragma once

#include "catalog/catalogue_files.h"

#include <QString>

namespace catalog {

// The styles (core::FormatSexagesimal) of a record's sexagesimal place
// texts: "HH MM.M" and "sDD MM".
inline constexpr int kRaTextStyle = 40;
inline constexpr int kDecTextStyle = 41;

// Right ascension (hours) and declination (degrees) of a record, read from
// RaText and DecText. A text holding a blank or a slash is sexagesimal: "HH
// MM.M" (hours in characters 1-2, minutes in 4-7) and "sDD MM" (sign and
// degrees in 1-3, minutes in 5-6; "-00 30" is -0.5). A text without either is
// a plain decimal number of hours or degrees, except a text of digits only
// (no decimal separator) of at least 6 digits for the right ascension or 5 for
// the declination (after its sign), which is the compact form: hours × 10000
// ("0123456" is 12.3456 h), degrees × 1000 ("+41270" is 41.27°). Never fails:
// a text without a number gives 0.
void ParseRecordRaDec(const ObjectRecord& rec, float& ra, float& dec);
// The same read straight from a record's bytes in the file (the first 200
// bytes of `record`; missing bytes read as blanks), without decoding the
// record: the place of DecodeObjectRecord(record), bit for bit.
void ParseRecordPlace(QByteArrayView record, float& ra, float& dec);

// A position as a record's place texts in plain decimals, rounded to fit the
// record's fields (7 characters of hours, 6 of degrees), never in exponent
// form, with trailing zeros dropped: the right ascension brought into
// 0 .. 24 h (a value that rounds to 24 h or a hair from 0 h reads 0), the
// declination within -90 .. +90 with its sign always written ("+38.58",
// "-5.5", "+0"), so that every reader of a list line finds it. The custom
// point's place is written so.
struct PlaceTexts {
  QString RaText;
  QString DecText;
};
PlaceTexts DecimalPlaceTexts(float ra, float dec);

// The custom point "[Custom]" (in any case): the chart centre or a clicked
// place, a position with no object. Its record keeps in its other fields
// what the object active before it left there (or nothing at all, zero
// characters, at a start).
bool IsCustomPosition(const ObjectRecord& rec);

// rec as the lines written from it, and every reader that shows the active
// object (the title strip, the Info tab's data page, the information card,
// the clipboard line), show it: a field never loaded holds zero characters,
// which no font draws and no text file should hold, and becomes blanks; the
// custom point keeps its first name and position only, every other field
// blank.
ObjectRecord WrittenRecord(const ObjectRecord& rec);
// Whether rec's magnitude field holds a value of its own: not a field never
// loaded, and not the custom point's (whose fields are another object's).
// Summaries take any other magnitude as unknown; a blank field of its own
// still reads as 0.
bool HasOwnMagnitude(const ObjectRecord& rec);

// The one-line summary of a record: names, position, constellation, type and
// class, magnitude (left out when above 78 or unknown), size and the two chart
// numbers, e.g. "NGC224 (M31) 00 42.7 +41 16 AND GALXY:Sb 3.4m 178'x63' 30 /4 ".
// Made from WrittenRecord(rec).
QString RecordSummary(const ObjectRecord& rec);

// The star nearest to (ra, dec) within the star-file zone that holds the
// position, among the stars not fainter than StarLimitUsed of the chart state.
// The file is GSC.DAT of the root folder when it exists, else CONSTEL.DAT of
// the constellation folder. dec is brought into -90..90 (the caller's value
// changes when it lay outside). When a star is found, starRa, starDec and
// starMag receive it and, for a file of 7-byte records, colourText its colour
// index ("B-V=+0.6"); otherwise they keep their values and colourText is
// empty. A missing or damaged file finds nothing and nothing is created.
void FindNearestStar(float ra, float& dec, float& starRa, float& starDec, float& starMag, QString& colourText);

}  // namespace catalog
