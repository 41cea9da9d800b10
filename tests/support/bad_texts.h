// The texts every box that takes a number, a time, a date or a name must
// survive: nothing, blanks, letters, a decimal comma, a very long text and
// texts in other scripts (Greek, Chinese, Arabic-Indic digits). A test adds
// the out-of-range values of its own box to these.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <vector>

namespace testsupport {

struct BadText {
  const char* Label;  // for the trace of a failing case
  QString Text;
};

// The length of the very long text: far beyond any field of the program.
inline constexpr int kVeryLongText = 10000;

inline std::vector<BadText> CommonBadTexts() {
  return {
      {"empty", QString()},
      {"blanks", QStringLiteral("   ")},
      {"letters", QStringLiteral("abc")},
      {"very long digits", QString(kVeryLongText, QLatin1Char('9'))},
      {"very long letters", QString(kVeryLongText, QLatin1Char('x'))},
      {"Greek", QStringLiteral("Ωμέγα")},
      {"Chinese", QStringLiteral("北斗")},
      {"Arabic-Indic digits", QStringLiteral("١٢٣")},
  };
}

// The common bad texts, a decimal comma, then `extra` (a box's own
// out-of-range values): for boxes that all read "1,5" the same way.
inline std::vector<BadText> BadTextsAnd(const std::vector<BadText>& extra) {
  std::vector<BadText> all = CommonBadTexts();
  all.push_back({"decimal comma", QStringLiteral("1,5")});
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

// Types `text` into `widget` key by key, as a keyboard that can type every
// character would (QTest's key clicks know only ASCII): a key press and a
// release carrying each character, through the widget's event filters.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &release);
  }
}

}  // namespace testsupport
