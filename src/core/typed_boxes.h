// The checks of the toolbox boxes a user types a place or a field into: the
// centre's right ascension and declination and the field of view. A text
// that is not a number in its box's range is refused with a message that
// names the box and its range, before anything reads it, so that the map,
// the centre and the field stay as they were. The observing site's boxes
// have their check in core/observer_site.h.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace core {

// The narrowest and the widest field of the main chart, degrees: a smaller
// field is taken from the zoom tabs at the redraw, and a zoom out past the
// widest shows the all-sky view.
inline constexpr float kNarrowestChartField = 0.01f;
inline constexpr float kWidestChartField = 150.0f;

// A number as a user types it into a box: blanks around it, an optional
// sign, digits with at most one decimal point or comma (at least one digit),
// and an optional exponent (E or e, an optional sign, digits). Anything else,
// an empty text among it, is none, as is a value beyond the range of a Double.
std::optional<double> TypedNumber(QStringView text);

// A typed coordinate as the centre boxes read it, cut at its blanks: no blank
// leaves the whole text in `Whole`; the first blank ends the whole part and
// the second the minutes, the rest being the seconds. Each part keeps the
// blanks that bound it.
struct TypedCoordinateParts {
  QString Whole;
  QString Minutes;
  QString Seconds;
  bool Blank = false;  // the text holds a blank: whole part and minutes
};
TypedCoordinateParts SplitTypedCoordinate(const QString& trimmed);

// The go-to boxes that are checked.
enum class GoToBox { Ra, Dec, Field };

// The message that refuses `text` in the box, or none when the box reads a
// number in its range:
// - Ra: hours from 0 to 24, as hours ("5.588") or hours, minutes and
//   seconds ("5 35.3", "5 35 18"); no part negative, minutes and seconds
//   below 60, the hours whole when minutes follow, a decimal point (the
//   boxes' reading stops at a comma).
// - Dec: degrees from -90 to +90, as degrees ("-5.4") or signed degrees,
//   minutes and seconds ("-5 23", "+05 23"), the same rules for the parts.
// - Field: degrees from kNarrowestChartField to kWidestChartField, a
//   decimal point or comma.
std::optional<QString> GoToBoxRefusal(GoToBox box, const QString& text);

// True when the box's text may be read; otherwise says why in a message
// (title "Go to"), gives the box the keyboard and returns false.
bool AcceptGoToBox(GoToBox box, const QString& text);
// Both centre boxes, read together as typed coordinates: the RA box's, then
// the Dec box's refusal.
bool AcceptCentreBoxes(const QString& raText, const QString& decText);

}  // namespace core
