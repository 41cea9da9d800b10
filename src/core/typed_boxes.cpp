#include "core/typed_boxes.h"

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "platform/prompts.h"

#include <QLocale>

#include <cmath>

namespace core {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The parts of a typed coordinate read as numbers: the whole part and, when
// a blank follows it, the minutes and seconds (an empty part reads 0, as the
// centre boxes read it). None when a part is not a number, or a part after
// the whole one is negative, or the seconds hold another blank, or the text
// holds a comma: the boxes' reading stops at it.
struct TypedValue {
  double Whole = 0;
  double Minutes = 0;
  double Seconds = 0;
  bool Negative = false;  // the text begins with a minus sign
};

std::optional<TypedValue> ReadTypedCoordinate(const QString& text) {
  const QString s = text.trimmed();
  if (s.contains(u',')) return std::nullopt;
  const TypedCoordinateParts parts = SplitTypedCoordinate(s);
  TypedValue v;
  v.Negative = s.startsWith(u'-');
  const std::optional<double> whole = TypedNumber(parts.Whole);
  if (!whole) return std::nullopt;
  v.Whole = *whole;
  if (!parts.Blank) return v;
  // Degrees or hours with minutes after them are whole.
  if (v.Whole != std::trunc(v.Whole)) return std::nullopt;
  for (const auto& [part, value] : {std::pair{&parts.Minutes, &v.Minutes}, std::pair{&parts.Seconds, &v.Seconds}}) {
    if (part->trimmed().isEmpty()) continue;
    const std::optional<double> n = TypedNumber(*part);
    if (!n || *n < 0 || *n >= 60) return std::nullopt;
    *value = *n;
  }
  return v;
}

double Magnitude(const TypedValue& v) { return std::fabs(v.Whole) + v.Minutes / 60 + v.Seconds / 3600; }

QString BoxControl(GoToBox box) {
  switch (box) {
    case GoToBox::Ra: return kCentreRaBox;
    case GoToBox::Dec: return kCentreDecBox;
    case GoToBox::Field: break;
  }
  return kFieldBox;
}

}  // namespace

std::optional<double> TypedNumber(QStringView text) {
  const QStringView t = text.trimmed();
  qsizetype i = 0;
  const qsizetype n = t.size();
  QString plain;
  plain.reserve(n);
  if (i < n && (t[i] == u'+' || t[i] == u'-')) plain += t[i++];
  qsizetype digits = 0;
  while (i < n && IsDigit(t[i])) plain += t[i++], ++digits;
  if (i < n && (t[i] == u'.' || t[i] == u',')) {
    plain += u'.';
    ++i;
    while (i < n && IsDigit(t[i])) plain += t[i++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (t[i] == u'E' || t[i] == u'e')) {
    plain += u'e';
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) plain += t[i++];
    qsizetype exponentDigits = 0;
    while (i < n && IsDigit(t[i])) plain += t[i++], ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  bool ok = false;
  const double value = QLocale::c().toDouble(plain, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

TypedCoordinateParts SplitTypedCoordinate(const QString& s) {
  TypedCoordinateParts p;
  const qsizetype b1 = s.indexOf(QLatin1Char(' '));
  if (b1 < 0) {
    p.Whole = s;
    return p;
  }
  p.Blank = true;
  const qsizetype b2 = s.indexOf(QLatin1Char(' '), b1 + 1);
  p.Whole = s.left(b1 + 1);
  if (b2 < 0) {
    p.Minutes = s.mid(b1 + 1);
  } else {
    p.Minutes = s.mid(b1, b2 - b1 + 1);
    p.Seconds = s.mid(b2 + 1);
  }
  return p;
}

std::optional<QString> GoToBoxRefusal(GoToBox box, const QString& text) {
  switch (box) {
    case GoToBox::Ra: {
      const std::optional<TypedValue> v = ReadTypedCoordinate(text);
      if (v && !v->Negative && v->Whole >= 0 && Magnitude(*v) <= 24) return std::nullopt;
      return QStringLiteral("RA must be from 0 to 24 hours, typed as hours and minutes (5 35.3) or as hours (5.588)");
    }
    case GoToBox::Dec: {
      const std::optional<TypedValue> v = ReadTypedCoordinate(text);
      if (v && Magnitude(*v) <= 90) return std::nullopt;
      return QStringLiteral(
          "Dec must be from -90 to +90 degrees, typed as degrees and minutes (-5 23, +05 23) or as degrees (-5.4)");
    }
    case GoToBox::Field: {
      const std::optional<double> v = TypedNumber(text);
      if (v && *v >= kNarrowestChartField && *v <= kWidestChartField) return std::nullopt;
      return QStringLiteral("Field must be a number of degrees from %1 to %2")
          .arg(GeneralNumberText(kNarrowestChartField), GeneralNumberText(kWidestChartField));
    }
  }
  return std::nullopt;
}

bool AcceptGoToBox(GoToBox box, const QString& text) {
  const std::optional<QString> refusal = GoToBoxRefusal(box, text);
  if (!refusal) return true;
  platform::prompts().Message(*refusal, QStringLiteral("Go to"), platform::Buttons::Ok, platform::Icon::Warning);
  CallHook(Hooks().ToolboxWindow.FocusToolboxControl, BoxControl(box));
  return false;
}

bool AcceptCentreBoxes(const QString& raText, const QString& decText) {
  return AcceptGoToBox(GoToBox::Ra, raText) && AcceptGoToBox(GoToBox::Dec, decText);
}

}  // namespace core
