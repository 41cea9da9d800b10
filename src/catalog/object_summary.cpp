#include "catalog/object_summary.h"

#include "catalog/field_text.h"
#include "catalog/object_designations.h"
#include "core/number_text.h"
#include "core/text_helpers.h"

#include <algorithm>

namespace catalog {

namespace {

// The catalogue's mark for a missing magnitude is a value above this.
constexpr float kUnknownMagnitudeAbove = 79.0f;
const QString kNoValue = QStringLiteral("[NO]");

// The first occurrence of mark and the character after it become blanks; the
// length of x never changes.
void BlankFirst(QString& x, const QString& mark) {
  const qsizetype at = x.indexOf(mark);
  if (at < 0) return;
  const qsizetype count = std::min<qsizetype>(mark.size() + 1, x.size() - at);
  x.replace(at, count, QString(count, u' '));
}

// A trailing character of x, after its trailing blanks, replaced by a slash.
void TrailingToSlash(QString& x, QChar c) {
  x = TrimTrailingBlanks(x);
  if (x.endsWith(c)) x[x.size() - 1] = u'/';
}

}  // namespace

void FormatObjectSummary(int style, ObjectRecord& rec, QString& summary, int width) {
  const QString size = TrimTrailingBlanks(rec.SizeText);
  const QString sizeBare = size.startsWith(u'>') || size.startsWith(u'<') ? size.mid(1) : size;
  const float magValue = core::ParseNumber(rec.Magnitude);
  const QString mag = magValue > kUnknownMagnitudeAbove ? kNoValue : core::PlainNumberText(magValue);
  const QString cls = PaddedText(core::StripBlanks(rec.ClassText), 6);
  const QString head = cls + u'/' + mag;
  if (rec.RaText.size() >= 3) rec.RaText[2] = u'/';
  if (rec.DecText.size() >= 4) rec.DecText[3] = u'/';
  const QString second =
      TrimTrailingBlanks(rec.BrightestStar).isEmpty() ? QString() : u'-' + rec.BrightestStar.left(4) + QStringLiteral("m ");

  QString x;
  if (rec.ObjectType.contains(QStringLiteral("DBL"))) {
    x = mag + second;
    BlankFirst(x, kNoValue);
    x += u'/' + rec.SizeText + u'/' + cls + QStringLiteral("º ");
  } else if (rec.ObjectType == QStringLiteral("VARST") || rec.Name2.startsWith(QStringLiteral("GCVS"))) {
    const QString period = size.isEmpty() ? QString() : rec.SizeText + QStringLiteral("d ");
    x = rec.ObjectType + u'/' + mag + second + u'/' + period;
    BlankFirst(x, kNoValue);
    if (style == kObjectListSummaryStyle) x.clear();
  } else if (rec.Name2.contains(QStringLiteral("PGC "))) {
    x = head + QStringLiteral("m ");
    BlankFirst(x, kNoValue + u'm');
    const QString pa = TrimTrailingBlanks(rec.StarsOrPa).isEmpty() ? QString() : rec.StarsOrPa + QStringLiteral("ºAP ");
    x += u'/' + sizeBare + u'/' + pa;
  } else if (rec.ObjectType.contains(QStringLiteral("STR"))) {
    x = mag + QStringLiteral("m/") + rec.ClassText;
  } else {
    x = head + QStringLiteral("m ");
    BlankFirst(x, kNoValue + u'm');
    QString extra;
    if (!TrimTrailingBlanks(rec.StarsOrPa).isEmpty()) {
      // A position angle for galaxies and nebulae, else a number of stars.
      const bool angle = QStringLiteral("GALXY DRKNB BRTNB").contains(rec.ObjectType);
      extra = rec.StarsOrPa + (angle ? QStringLiteral("ºAP ") : QStringLiteral("* "));
    }
    x += u'/' + rec.SizeText + u'/' + extra;
  }
  x = core::StripBlanks(x);

  TrailingToSlash(x, u'-');
  TrailingToSlash(x, u'\\');
  x = core::StripBlanks(x);
  core::CollapseRepeats(x, u"//");
  if (x.startsWith(u'/')) x.remove(0, 1);
  if (x.endsWith(u'/')) x.chop(1);
  summary = width > 0 ? PaddedText(TrimTrailingBlanks(x), width) : QString();
}

QString ObjectHeaderLine(ObjectRecord object) {
  QString summary;
  FormatObjectSummary(kSummaryStyle, object, summary, kHeaderSummaryWidth);
  QString label;
  MakeChartLabel(label, object.Name1, object.Name2, object.ObjectType);
  return core::StripBlanks(label.toUpper() + QStringLiteral("/") + summary);
}

}  // namespace catalog
