#include "help/help_source.h"

#include "help/help_file.h"
#include "platform/codepage.h"

#include <QList>
#include <QStringDecoder>
#include <QtEndian>

#include <vector>

namespace help {

namespace {

const QString kChapterDirective = QStringLiteral("%chapter");
const QString kSectionDirective = QStringLiteral("%section");
const QString kRuleDirective = QStringLiteral("%rule");
// Records 1 to 3 carry the boundary table, so the first title is record 4.
constexpr int kFirstTitleRecord = 4;

// One source line without its line ending or trailing blanks. Number counts from 1 and goes into
// error messages.
struct SourceLine {
  int Number = 0;
  QString Text;
};

struct Section {
  int Line = 0;
  QByteArray Heading;          // 80 bytes
  std::vector<QByteArray> Lines;  // 80 bytes each
};

// Line is kept because a chapter without sections is noticed only at the next %chapter or at the
// end, and the error must point back to it.
struct Chapter {
  int Line = 0;
  QByteArray Title;  // 69 bytes at most
  std::vector<Section> Sections;
};

SourceError Fail(int line, const QString& message) { return SourceError{line, message}; }

// The source's lines, decoded; an error names the first line that is not UTF-8.
std::optional<SourceError> SplitLines(const QByteArray& utf8, QList<SourceLine>& lines) {
  QList<QByteArray> raw = utf8.split('\n');
  // A closing line break leaves one empty piece, which is no line: "a\n" is one line and "a\n\n"
  // two.
  if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
  int number = 0;
  for (QByteArray bytes : raw) {
    ++number;
    if (bytes.endsWith('\r')) bytes.chop(1);
    // A fresh stateless decoder for each line makes a sequence broken off at the line's end an
    // error of that line. The decoding happens on conversion to QString, so hasError() must be
    // asked after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return Fail(number, QStringLiteral("the line is not UTF-8 text"));
    // A byte order mark left here would keep a %chapter on the first line from being recognised.
    if (number == 1 && text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    lines.push_back({number, TrimTrailingBlanks(text)});
  }
  return std::nullopt;
}

// Why a character cannot stand in a source line: it is not in Windows-1252,
// or it is a control character (which would cut or change the line).
std::optional<QString> CharacterProblem(QChar c) {
  const int code = platform::Cp1252Code(c);
  if (c.isHighSurrogate() || code < 0) {
    const QString hex = QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return QStringLiteral("character U+%1 is not in Windows-1252").arg(hex);
  }
  // Codes 0x80 to 0x9F also belong to printable characters such as the euro sign, U+20AC with code
  // 0x80. The code point below 0x100 singles out the control characters.
  if (code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F && c.unicode() < 0x100)) {
    return QStringLiteral("control character %1 in the text").arg(code);
  }
  return std::nullopt;
}

// The bytes of a text, the degree sign "º" stored as the byte shown as "º";
// an error names a character the file cannot hold.
std::optional<SourceError> EncodeText(const SourceLine& line, const QString& text, int width, const QString& what,
                                      QByteArray& bytes) {
  // Each character becomes one byte, so this also limits the encoded length. Layout relies on it.
  if (text.size() > width) {
    return Fail(line.Number, QStringLiteral("%1 longer than %2 characters (%3)").arg(what).arg(width).arg(text.size()));
  }
  bytes.clear();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // Counted in the text passed in, so for a directive column 1 is the first character of its
    // argument, not the "%".
    const QString column = QStringLiteral(" (column %1)").arg(i + 1);
    if (std::optional<QString> problem = CharacterProblem(c)) return Fail(line.Number, *problem + column);
    const int code = platform::Cp1252Code(c);
    // This byte is taken by the degree sign, so the character could not be shown as itself. U+00BA
    // is written as 0xA7 below, and DisplayLine turns it back.
    if (code == kStoredDegreeByte) {
      return Fail(line.Number, QStringLiteral("\"\u00A7\" shows as \"\u00BA\": write \"\u00BA\" for the degree sign") + column);
    }
    bytes += static_cast<char>(code == kDegreeByte ? kStoredDegreeByte : code);
  }
  return std::nullopt;
}

// Builds one 81-byte record, padded with blanks. The text may have at most 80 bytes: a longer one
// would make the record grow and shift all records after it. Titles need up to 74 bytes with "DATA
// ", headings and lines up to 80.
QByteArray Record(char marker, const QByteArray& text) {
  QByteArray record(kRecordBytes, ' ');
  record[0] = marker;
  record.replace(1, text.size(), text);
  return record;
}

bool BeginsWithRule(const QByteArray& text) {
  return text.size() >= kRuleLength && text.left(kRuleLength) == QByteArray(kRuleLength, static_cast<char>(kRuleByte));
}

// The argument of a directive ("%chapter TITLE"): nothing when the line is
// not that directive.
std::optional<QString> DirectiveArgument(const QString& text, const QString& directive) {
  if (text == directive) return QString();
  // The blank is required, so "%chapters" does not match and ends as an unknown directive. Further
  // blanks stay part of the argument.
  if (text.startsWith(directive + QLatin1Char(' '))) return text.mid(directive.size() + 1);
  return std::nullopt;
}

// Works in one pass, where the last chapter and its last section are the open ones that new lines
// join. The tests before each push guarantee that back() has an element. On an error `chapters` is
// left partly filled, and CompileHelpSource then does not use it.
std::optional<SourceError> Parse(const QList<SourceLine>& lines, std::vector<Chapter>& chapters) {
  QByteArray bytes;
  for (const SourceLine& line : lines) {
    const QString& text = line.Text;
    if (const std::optional<QString> title = DirectiveArgument(text, kChapterDirective)) {
      if (!chapters.empty() && chapters.back().Sections.empty()) {
        return Fail(chapters.back().Line, QStringLiteral("chapter without sections"));
      }
      // Layout writes one boundary more than there are chapters into a table of 40 slots, so this
      // limit must not exceed 39.
      if (chapters.size() == kMaxChapters) {
        return Fail(line.Number, QStringLiteral("more than %1 chapters").arg(kMaxChapters));
      }
      if (auto error = EncodeText(line, *title, kTitleWidth, QStringLiteral("title"), bytes)) return error;
      chapters.push_back({line.Number, bytes, {}});
      continue;
    }
    if (const std::optional<QString> heading = DirectiveArgument(text, kSectionDirective)) {
      if (chapters.empty()) return Fail(line.Number, QStringLiteral("section before the first chapter"));
      // The same limit as in ReadChapterSections, which would not list any section beyond it.
      if (chapters.back().Sections.size() == kMaxSections) {
        return Fail(line.Number, QStringLiteral("more than %1 sections in a chapter").arg(kMaxSections));
      }
      if (auto error = EncodeText(line, *heading, kTextWidth, QStringLiteral("heading"), bytes)) return error;
      chapters.back().Sections.push_back({line.Number, bytes, {}});
      continue;
    }
    QString lineText = text;
    bool rule = false;
    // Only the bare word counts: "%rule x" falls through to the unknown directive error.
    if (text == kRuleDirective) {
      rule = true;
    } else if (text.startsWith(QLatin1String("%%"))) {
      // One "%" is dropped, so "%%rule" becomes a text line reading "%rule".
      lineText = text.mid(1);
    } else if (text.startsWith(QLatin1Char('%'))) {
      return Fail(line.Number, QStringLiteral("unknown directive \"%1\" (write \"%%\" for a line beginning with \"%\")")
                                   .arg(text.section(QLatin1Char(' '), 0, 0)));
    }
    // Blank lines count as text, so one before the first %chapter, or between %chapter and its
    // first %section, is an error. Inside a section it becomes a blank record.
    if (chapters.empty()) return Fail(line.Number, QStringLiteral("text before the first chapter"));
    if (chapters.back().Sections.empty()) return Fail(line.Number, QStringLiteral("text before the chapter's first section"));
    if (rule) {
      bytes = QByteArray(kRuleLength, static_cast<char>(kRuleByte));
    } else {
      if (auto error = EncodeText(line, lineText, kTextWidth, QStringLiteral("line"), bytes)) return error;
      // DisplayLine would replace the whole line with "=" signs and lose the rest of its text.
      if (BeginsWithRule(bytes)) {
        return Fail(line.Number, QStringLiteral("a line beginning with five \"\u00C4\" shows as a rule: write %rule"));
      }
    }
    chapters.back().Sections.back().Lines.push_back(bytes);
  }
  if (chapters.empty()) return Fail(lines.isEmpty() ? 0 : 1, QStringLiteral("no chapter"));
  if (chapters.back().Sections.empty()) return Fail(chapters.back().Line, QStringLiteral("chapter without sections"));
  return std::nullopt;
}

// Writes the records in file order and counts them along the way. It checks nothing, so the
// chapters must have passed Parse.
QByteArray Layout(const std::vector<Chapter>& chapters) {
  const auto titleCount = static_cast<std::int32_t>(chapters.size());
  QByteArray file;
  // Records 1 to 3: the boundary table, then blanks.
  file += QByteArray(kBoundaryTableBytes, '\0');
  // 164 zero bytes and 79 blanks make 243, exactly three records. Slots left at zero are skipped
  // by HelpFile::FromBytes.
  file += QByteArray(3 * kRecordBytes - kBoundaryTableBytes, ' ');
  for (const Chapter& chapter : chapters) file += Record(' ', QByteArray("DATA ") + chapter.Title);
  // The record of the first boundary closes the title area.
  file += Record(' ', QByteArray());
  // With two chapters the titles are records 4 and 5 and the closing record is 6, which is the
  // first boundary. Chapter 1 then starts at record 7.
  std::vector<std::int32_t> boundaries{kFirstTitleRecord + titleCount};
  for (const Chapter& chapter : chapters) {
    std::int32_t records = 0;
    for (const Section& section : chapter.Sections) {
      file += Record(kSectionMarker, section.Heading);
      for (const QByteArray& line : section.Lines) file += Record(' ', line);
      records += 1 + static_cast<std::int32_t>(section.Lines.size());
    }
    // A boundary is the last record of its chapter. After boundary 6, two sections of three lines
    // each take 8 records, so the next boundary is 14.
    boundaries.push_back(boundaries.back() + records);
  }
  for (std::size_t k = 0; k < boundaries.size(); ++k) {
    // Index 0 goes to offset 4, where FromBytes looks for its slot 1; the first four bytes stay
    // zero.
    qToLittleEndian<std::int32_t>(boundaries[k], file.data() + 4 * (k + 1));
  }
  return file;
}

// Undoes EncodeText and drops the padding of the record. A stored 0xBA gives the same sign as
// 0xA7, so compiling the text again writes 0xA7 for both.
QString DecodeStored(QByteArrayView bytes) {
  QString text = platform::DecodeCp1252(bytes);
  text.replace(platform::DecodeCp1252Byte(kStoredDegreeByte), platform::DecodeCp1252Byte(kDegreeByte));
  return TrimTrailingBlanks(text);
}

// A decoded text of record n whose characters a source line cannot carry;
// `firstColumn` is the column of the record's text where it begins.
std::optional<QString> StoredTextProblem(std::int64_t n, int firstColumn, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (std::optional<QString> problem = CharacterProblem(text.at(i))) {
      return QStringLiteral("record %1: %2 (column %3)").arg(n).arg(*problem).arg(firstColumn + i);
    }
  }
  return std::nullopt;
}

}  // namespace

CompiledHelp CompileHelpSource(const QByteArray& utf8) {
  CompiledHelp result;
  QList<SourceLine> lines;
  std::vector<Chapter> chapters;
  std::optional<SourceError> error = SplitLines(utf8, lines);
  if (!error) error = Parse(lines, chapters);
  if (error) {
    result.Error = *error;
    return result;
  }
  result.Bytes = Layout(chapters);
  result.Ok = true;
  return result;
}

// Source is set only after every chapter has passed, so an error leaves no partial text in the
// result.
DecompiledHelp DecompileHelpFile(const QByteArray& bytes) {
  DecompiledHelp result;
  const HelpFile file = HelpFile::FromBytes(bytes);
  if (file.Status() != HelpFileStatus::Ok) {
    result.Error = QStringLiteral("no usable chapter table");
    return result;
  }
  // The raw titles, "." and "&" codes kept.
  QStringList titles;
  for (std::int64_t n = 2; n <= std::min<std::int64_t>(file.Boundary(1) - 1, file.RecordCount()); ++n) {
    const QByteArray record = *file.Record(n);
    if (platform::UpperCp1252(platform::DecodeCp1252(record.mid(1, 5))) != QLatin1String("DATA ")) continue;
    // Byte 0 is the marker and bytes 1 to 5 are "DATA ", so the title starts at byte 6.
    // ChapterTitles would not do here: it leaves out titles beginning with ".", and the count
    // would no longer match the chapters.
    titles << DecodeStored(record.mid(6, kTitleWidth));
    if (std::optional<QString> problem = StoredTextProblem(n, 6, titles.last())) {
      result.Error = *problem;
      return result;
    }
  }
  const int chapterCount = file.BoundaryCount() - 1;
  // One boundary closes no chapter, and a source needs one.
  if (chapterCount < 1) {
    result.Error = QStringLiteral("the chapter table holds no chapter");
    return result;
  }
  // Titles and chapters are paired by position alone, so unequal counts would leave a chapter
  // without a title or a title without a chapter.
  if (titles.size() != chapterCount) {
    result.Error = QStringLiteral("%1 titles for %2 chapters").arg(titles.size()).arg(chapterCount);
    return result;
  }
  QStringList out;
  for (int c = 1; c <= chapterCount; ++c) {
    // The first test allows the unchecked *file.Record(n) below, and the second ensures at least
    // one record. The reader would shorten such a chapter; here it is refused.
    if (file.Boundary(c + 1) > file.RecordCount() || file.Boundary(c + 1) <= file.Boundary(c)) {
      result.Error = QStringLiteral("boundary %1 does not close chapter %2 inside the file").arg(c + 1).arg(c);
      return result;
    }
    out << (titles.at(c - 1).isEmpty() ? kChapterDirective : kChapterDirective + QLatin1Char(' ') + titles.at(c - 1));
    int sections = 0;
    for (std::int64_t n = file.Boundary(c) + 1; n <= file.Boundary(c + 1); ++n) {
      const QByteArray record = *file.Record(n);
      const QString text = DecodeStored(record.mid(1));
      // A rule line keeps nothing of its text; every other text goes into the source.
      const bool rule = record.at(0) != kSectionMarker && BeginsWithRule(record.mid(1));
      if (std::optional<QString> problem = rule ? std::nullopt : StoredTextProblem(n, 1, text)) {
        result.Error = *problem;
        return result;
      }
      if (record.at(0) == kSectionMarker) {
        if (++sections > kMaxSections) {
          result.Error = QStringLiteral("chapter %1 has more than %2 sections").arg(c).arg(kMaxSections);
          return result;
        }
        out << (text.isEmpty() ? kSectionDirective : kSectionDirective + QLatin1Char(' ') + text);
      } else if (n == file.Boundary(c) + 1) {
        result.Error = QStringLiteral("record %1 lies before the first section of chapter %2").arg(n).arg(c);
        return result;
      } else if (rule) {
        out << kRuleDirective;
      } else {
        // Doubles a leading "%" so that Parse takes the line as text: a stored "%rule" is written
        // as "%%rule" and compiles back to "%rule".
        out << (text.startsWith(QLatin1Char('%')) ? QLatin1Char('%') + text : text);
      }
    }
  }
  // The closing line break also protects an empty last line, because SplitLines drops just the one
  // empty piece after it.
  result.Source = (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  result.Ok = true;
  return result;
}

}  // namespace help
