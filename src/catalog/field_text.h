// Blank handling of fixed-width record texts: blanks are code 32 only (the
// fields are padded with them), so these trim nothing else.
#pragma once

#include <QString>

namespace catalog {

inline QString TrimLeadingBlanks(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  return text.mid(i);
}

inline QString TrimTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.left(end);
}

inline QString TrimFieldBlanks(const QString& text) { return TrimLeadingBlanks(TrimTrailingBlanks(text)); }

// Columns from..from+width-1 (1-based) of a fixed-column line; width -1 to
// its end.
inline QString Columns(const QString& text, qsizetype from, qsizetype width = -1) { return text.mid(from - 1, width); }

// A record field as a window shows it: a field that was cleared and never
// written holds zero characters (the record of a comet, asteroid or major
// body keeps some), which no font draws; they show as blanks.
inline QString ShownFieldText(QString text) {
  text.replace(QChar(u'\0'), QChar(u' '));
  return text;
}

// text padded with blanks or cut to exactly `width` characters.
inline QString PaddedText(const QString& text, int width) {
  if (text.size() >= width) return text.left(width);
  return text + QString(width - text.size(), u' ');
}

}  // namespace catalog
