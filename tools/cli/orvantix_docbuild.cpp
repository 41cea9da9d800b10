// orvantix_docbuild: writes the shipped documents from their sources in
// data/docs/, and the sample observing list from the catalogue databases,
// for the data pipeline.
//
//   orvantix_docbuild rtf SOURCE OUTPUT      the document as rich text
//   orvantix_docbuild html SOURCE OUTPUT     the document as an HTML page
//   orvantix_docbuild text SOURCE OUTPUT     the document as plain text
//                                            (Windows-1252, CR LF, 78 columns)
//   orvantix_docbuild plain SOURCE           prints the text of the rich-text
//                                            document (UTF-8)
//   orvantix_docbuild readback FILE.RTF      prints the text the program's
//                                            rich-text reader takes from FILE
//   orvantix_docbuild messier ROOT OUTPUT    one observing-list line per
//                                            Messier object found in ROOT's
//                                            databases; prints "unresolved M n"
//                                            for each one that is not
//   orvantix_docbuild names ROOT LIST        prints "unresolved NAME" for each
//                                            name of LIST (one a line) that
//                                            ROOT's databases do not hold
//
// The source markup, one block a line or a run of lines:
//   % comment                     left out
//   = Title                       the document's title (once, first)
//   == Section {#id}              a section heading; {#id} is optional, the
//   === Subsection {#id}          id is otherwise made from the title
//   @contents                     a list of links to the sections
//   - item                        a bulleted item (continued by indented lines)
//   1. item                       a numbered item
//   | a | b |                     a table row; the first row of a table is
//                                 its header
//   ```                           starts and ends a block of lines kept as
//                                 they are (fixed pitch)
//   other lines                   a paragraph, up to an empty line
// Inside text: **bold**, ''italic'', [[id]] and [[id|shown text]] (a link to
// a section of the same document).
//
// An error in the source (an unknown link, an unclosed block, a character
// Windows-1252 cannot hold in a text output) is printed as "FILE:LINE:
// message" and nothing is written. Outputs replace their file only once they
// are complete. Exit status 0 on success, 1 for an error in the input, 2 for
// a usage error or a file that cannot be read or written.
#include "catalog/index_search.h"
#include "catalog/name_lookup.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/rtf.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

void Print(FILE* stream, const QString& text) { std::fprintf(stream, "%s\n", text.toUtf8().constData()); }

// ---- the source ----

struct Span {
  QString Text;
  bool Bold = false;
  bool Italic = false;
  QString Link;  // the id of a linked section, empty for plain text
};

enum class BlockKind { Title, Heading, SubHeading, Contents, Paragraph, Bullet, Numbered, TableRow, Fixed };

struct Block {
  BlockKind Kind = BlockKind::Paragraph;
  QString Text;           // the raw inline text (headings, paragraphs, items)
  QString Id;             // headings
  int Number = 0;         // numbered items
  QStringList Cells;      // table rows
  bool Header = false;    // the first row of a table
  bool TableEnd = false;  // the last row of a table
  QStringList Lines;      // fixed blocks
  int Line = 0;           // source line, for messages
};

struct Source {
  QString Path;
  std::vector<Block> Blocks;
  QHash<QString, QString> Sections;  // id -> heading text
};

struct SourceError {
  int Line;
  QString Message;
};

QString MakeId(const QString& title) {
  QString id;
  for (const QChar c : title.toLower()) {
    if (c.isLetterOrNumber() && c.unicode() < 128) {
      id += c;
    } else if (!id.isEmpty() && !id.endsWith(u'-')) {
      id += u'-';
    }
  }
  while (id.endsWith(u'-')) id.chop(1);
  return id;
}

// The inline spans of a text; links are checked against the sections later.
std::vector<Span> ParseSpans(const QString& text) {
  std::vector<Span> spans;
  Span current;
  const auto flush = [&spans, &current] {
    if (!current.Text.isEmpty()) spans.push_back(current);
    current.Text.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.mid(i, 2) == QStringLiteral("**")) {
      flush();
      current.Bold = !current.Bold;
      ++i;
    } else if (text.mid(i, 2) == QStringLiteral("''")) {
      flush();
      current.Italic = !current.Italic;
      ++i;
    } else if (text.mid(i, 2) == QStringLiteral("[[")) {
      const qsizetype end = text.indexOf(QStringLiteral("]]"), i + 2);
      if (end < 0) {
        current.Text += text[i];
        continue;
      }
      flush();
      const QString inside = text.mid(i + 2, end - i - 2);
      const qsizetype bar = inside.indexOf(u'|');
      Span link = current;
      link.Link = (bar < 0 ? inside : inside.left(bar)).trimmed();
      link.Text = bar < 0 ? QString() : inside.mid(bar + 1).trimmed();
      spans.push_back(link);
      i = end + 1;
    } else {
      current.Text += text[i];
    }
  }
  flush();
  return spans;
}

// The text of spans, links shown by their text or their section's heading.
QString SpansText(const std::vector<Span>& spans, const Source& source) {
  QString text;
  for (const Span& span : spans) {
    text += span.Link.isEmpty() || !span.Text.isEmpty() ? span.Text : source.Sections.value(span.Link);
  }
  return text;
}

QString PlainText(const QString& inlineText, const Source& source) {
  return SpansText(ParseSpans(inlineText), source);
}

bool ParseSource(const QString& path, const QString& text, Source& source, SourceError& error) {
  source.Path = path;
  const QStringList lines = text.split(u'\n');
  static const QRegularExpression kHeading(QStringLiteral("^(=+)\\s+(.*?)\\s*(\\{#([A-Za-z0-9-]+)\\})?\\s*$"));
  static const QRegularExpression kNumbered(QStringLiteral("^(\\d+)\\.\\s+(.*)$"));
  Block* open = nullptr;  // the paragraph or item that continuation lines join
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(u'\r')) line.chop(1);
    const int lineNumber = static_cast<int>(i + 1);
    if (line.startsWith(u'%')) continue;
    if (line.trimmed().isEmpty()) {
      open = nullptr;
      continue;
    }
    if (line.startsWith(QStringLiteral("```"))) {
      Block fixed;
      fixed.Kind = BlockKind::Fixed;
      fixed.Line = lineNumber;
      fixed.Text = line.mid(3).trimmed();
      bool closed = false;
      for (++i; i < lines.size(); ++i) {
        QString inner = lines[i];
        if (inner.endsWith(u'\r')) inner.chop(1);
        if (inner.startsWith(QStringLiteral("```"))) {
          closed = true;
          break;
        }
        fixed.Lines << inner;
      }
      if (!closed) {
        error = {lineNumber, QStringLiteral("the block of fixed lines is not closed")};
        return false;
      }
      source.Blocks.push_back(fixed);
      open = nullptr;
      continue;
    }
    Block block;
    block.Line = lineNumber;
    if (const auto m = kHeading.match(line); m.hasMatch()) {
      const int level = static_cast<int>(m.captured(1).size());
      if (level > 3) {
        error = {lineNumber, QStringLiteral("headings have at most three levels")};
        return false;
      }
      block.Kind = level == 1 ? BlockKind::Title : (level == 2 ? BlockKind::Heading : BlockKind::SubHeading);
      block.Text = m.captured(2);
      block.Id = m.captured(4).isEmpty() ? MakeId(block.Text) : m.captured(4);
      if (block.Kind != BlockKind::Title) {
        if (block.Id.isEmpty() || source.Sections.contains(block.Id)) {
          error = {lineNumber, QStringLiteral("the section id \"%1\" is empty or used twice").arg(block.Id)};
          return false;
        }
        source.Sections.insert(block.Id, block.Text);
      }
      source.Blocks.push_back(block);
      open = nullptr;
      continue;
    }
    if (line.trimmed() == QStringLiteral("@contents")) {
      block.Kind = BlockKind::Contents;
      source.Blocks.push_back(block);
      open = nullptr;
      continue;
    }
    if (line.startsWith(u'|')) {
      QString row = line.trimmed();
      if (row.endsWith(u'|')) row.chop(1);
      block.Kind = BlockKind::TableRow;
      for (const QString& cell : row.mid(1).split(u'|')) block.Cells << cell.trimmed();
      const bool first = source.Blocks.empty() || source.Blocks.back().Kind != BlockKind::TableRow;
      block.Header = first;
      if (!first && source.Blocks.back().Cells.size() != block.Cells.size()) {
        error = {lineNumber, QStringLiteral("a table row with another number of cells than the row above")};
        return false;
      }
      source.Blocks.push_back(block);
      open = nullptr;
      continue;
    }
    if (line.startsWith(QStringLiteral("- "))) {
      block.Kind = BlockKind::Bullet;
      block.Text = line.mid(2).trimmed();
      source.Blocks.push_back(block);
      open = &source.Blocks.back();
      continue;
    }
    if (const auto m = kNumbered.match(line); m.hasMatch()) {
      block.Kind = BlockKind::Numbered;
      block.Number = m.captured(1).toInt();
      block.Text = m.captured(2).trimmed();
      source.Blocks.push_back(block);
      open = &source.Blocks.back();
      continue;
    }
    if (open != nullptr) {
      open->Text += u' ' + line.trimmed();
      continue;
    }
    block.Kind = BlockKind::Paragraph;
    block.Text = line.trimmed();
    source.Blocks.push_back(block);
    open = &source.Blocks.back();
  }
  for (std::size_t b = 0; b < source.Blocks.size(); ++b) {
    Block& block = source.Blocks[b];
    if (block.Kind == BlockKind::TableRow) {
      block.TableEnd = b + 1 == source.Blocks.size() || source.Blocks[b + 1].Kind != BlockKind::TableRow;
    }
    QStringList texts = block.Cells;
    texts << block.Text;
    for (const QString& text : texts) {
      for (const Span& span : ParseSpans(text)) {
        if (!span.Link.isEmpty() && !source.Sections.contains(span.Link)) {
          error = {block.Line, QStringLiteral("the link target \"%1\" is no section of this document").arg(span.Link)};
          return false;
        }
      }
    }
  }
  if (source.Blocks.empty() || source.Blocks.front().Kind != BlockKind::Title) {
    error = {1, QStringLiteral("the document starts with its title (\"= Title\")")};
    return false;
  }
  return true;
}

// The sections a contents list shows.
std::vector<const Block*> Sections(const Source& source) {
  std::vector<const Block*> sections;
  for (const Block& block : source.Blocks) {
    if (block.Kind == BlockKind::Heading) sections.push_back(&block);
  }
  return sections;
}

// The column widths of the table whose first row is at `first`.
std::vector<int> ColumnWidths(const Source& source, std::size_t first) {
  std::vector<int> widths;
  for (std::size_t b = first; b < source.Blocks.size(); ++b) {
    const Block& row = source.Blocks[b];
    widths.resize(static_cast<std::size_t>(row.Cells.size()), 0);
    for (qsizetype c = 0; c < row.Cells.size(); ++c) {
      widths[static_cast<std::size_t>(c)] =
          std::max(widths[static_cast<std::size_t>(c)], static_cast<int>(PlainText(row.Cells[c], source).size()));
    }
    if (row.TableEnd) break;
  }
  return widths;
}

QString TableLine(const Block& row, const std::vector<int>& widths, const Source& source) {
  QString line;
  for (qsizetype c = 0; c < row.Cells.size(); ++c) {
    const QString cell = PlainText(row.Cells[c], source);
    line += c + 1 < row.Cells.size() ? cell.leftJustified(widths[static_cast<std::size_t>(c)] + 2) : cell;
  }
  return line;
}

// A table this wide or less is shown in aligned columns of fixed pitch; a
// wider one row by row, as paragraphs.
constexpr int kFixedTableColumns = 90;

int TableWidth(const std::vector<int>& widths) {
  int total = 0;
  for (std::size_t c = 0; c < widths.size(); ++c) total += widths[c] + (c + 1 < widths.size() ? 2 : 0);
  return total;
}

// A row of a wide table as the inline text of a paragraph: the cells but the
// last in bold, then the last.
QString RowParagraph(const Block& row) {
  QStringList lead;
  for (qsizetype c = 0; c + 1 < row.Cells.size(); ++c) lead << row.Cells[c];
  return QStringLiteral("**") + lead.join(QStringLiteral(" \u2013 ")) + QStringLiteral("**: ") + row.Cells.back();
}

// ---- rich text ----

const QString kBodyFont = QStringLiteral("Arial");
const QString kFixedFont = QStringLiteral("Courier New");
constexpr double kBodyPoints = 10;

QTextCharFormat CharFormat(const QString& family, double points, bool bold = false, bool italic = false) {
  QTextCharFormat format;
  format.setFontFamilies({family});
  format.setFontPointSize(points);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  return format;
}

class RichWriter {
 public:
  RichWriter(const Source& source, QTextDocument& document) : source_(source), cursor_(&document) {}

  void Write() {
    for (std::size_t b = 0; b < source_.Blocks.size(); ++b) {
      const Block& block = source_.Blocks[b];
      switch (block.Kind) {
        case BlockKind::Title: Line(block.Text, 16, true); break;
        case BlockKind::Heading:
          Gap();
          Line(block.Text, 13, true);
          break;
        case BlockKind::SubHeading:
          Gap();
          Line(block.Text, 11, true);
          break;
        case BlockKind::Contents:
          Line(QStringLiteral("Contents"), kBodyPoints, true);
          for (const Block* section : Sections(source_)) {
            Plain(QStringLiteral("\u2022 ") + PlainText(section->Text, source_), kBodyFont, kBodyPoints);
          }
          break;
        case BlockKind::Paragraph: Line(block.Text, kBodyPoints, false); break;
        case BlockKind::Bullet: Line(block.Text, kBodyPoints, false, QStringLiteral("\u2022 ")); break;
        case BlockKind::Numbered:
          Line(block.Text, kBodyPoints, false, QString::number(block.Number) + QStringLiteral(". "));
          break;
        case BlockKind::TableRow: {
          if (block.Header) widths_ = ColumnWidths(source_, b);
          if (TableWidth(widths_) > kFixedTableColumns) {
            if (!block.Header) Line(RowParagraph(block), kBodyPoints, false, QStringLiteral("\u2022 "));
            break;
          }
          NewBlock();
          cursor_.insertText(TableLine(block, widths_, source_), CharFormat(kFixedFont, 9, block.Header));
          break;
        }
        case BlockKind::Fixed:
          for (const QString& line : block.Lines) Plain(line, kFixedFont, 9);
          break;
      }
    }
  }

 private:
  void NewBlock() {
    if (!first_) cursor_.insertBlock();
    first_ = false;
  }

  // An empty line before a heading.
  void Gap() { Plain(QString(), kBodyFont, kBodyPoints); }

  void Plain(const QString& text, const QString& family, double points) {
    NewBlock();
    cursor_.insertText(text, CharFormat(family, points));
  }

  void Line(const QString& inlineText, double points, bool bold, const QString& prefix = QString()) {
    NewBlock();
    if (!prefix.isEmpty()) cursor_.insertText(prefix, CharFormat(kBodyFont, points, bold));
    for (const Span& span : ParseSpans(inlineText)) {
      QTextCharFormat format = CharFormat(kBodyFont, points, bold || span.Bold, span.Italic);
      QString text = span.Text;
      if (!span.Link.isEmpty()) {
        format.setFontUnderline(true);
        if (text.isEmpty()) text = source_.Sections.value(span.Link);
      }
      cursor_.insertText(text, format);
    }
  }

  const Source& source_;
  QTextCursor cursor_;
  std::vector<int> widths_;
  bool first_ = true;
};

void BuildDocument(const Source& source, QTextDocument& document) {
  document.clear();
  RichWriter(source, document).Write();
}

// ---- HTML ----

QString Escape(const QString& text) { return text.toHtmlEscaped(); }

QString HtmlSpans(const QString& inlineText, const Source& source) {
  QString html;
  for (const Span& span : ParseSpans(inlineText)) {
    QString text = Escape(span.Link.isEmpty() || !span.Text.isEmpty() ? span.Text : source.Sections.value(span.Link));
    if (span.Italic) text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
    if (span.Bold) text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
    if (!span.Link.isEmpty()) text = QStringLiteral("<a href=\"#%1\">%2</a>").arg(span.Link, text);
    html += text;
  }
  return html;
}

QString Html(const Source& source) {
  QString title;
  QString body;
  enum class List { None, Bullets, Numbers } list = List::None;
  const auto closeList = [&body, &list] {
    if (list == List::Bullets) body += QStringLiteral("</ul>\n");
    if (list == List::Numbers) body += QStringLiteral("</ol>\n");
    list = List::None;
  };
  for (const Block& block : source.Blocks) {
    const List wanted = block.Kind == BlockKind::Bullet    ? List::Bullets
                        : block.Kind == BlockKind::Numbered ? List::Numbers
                                                            : List::None;
    if (wanted != list) {
      closeList();
      if (wanted == List::Bullets) body += QStringLiteral("<ul>\n");
      if (wanted == List::Numbers) body += QStringLiteral("<ol start=\"%1\">\n").arg(block.Number);
      list = wanted;
    }
    switch (block.Kind) {
      case BlockKind::Title:
        title = PlainText(block.Text, source);
        body += QStringLiteral("<h1>%1</h1>\n").arg(HtmlSpans(block.Text, source));
        break;
      case BlockKind::Heading:
        body += QStringLiteral("<h2 id=\"%1\">%2</h2>\n").arg(block.Id, HtmlSpans(block.Text, source));
        break;
      case BlockKind::SubHeading:
        body += QStringLiteral("<h3 id=\"%1\">%2</h3>\n").arg(block.Id, HtmlSpans(block.Text, source));
        break;
      case BlockKind::Contents:
        body += QStringLiteral("<nav>\n<p><b>Contents</b></p>\n<ul class=\"contents\">\n");
        for (const Block* section : Sections(source)) {
          body += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(section->Id, HtmlSpans(section->Text, source));
        }
        body += QStringLiteral("</ul>\n</nav>\n");
        break;
      case BlockKind::Paragraph: body += QStringLiteral("<p>%1</p>\n").arg(HtmlSpans(block.Text, source)); break;
      case BlockKind::Bullet:
      case BlockKind::Numbered: body += QStringLiteral("<li>%1</li>\n").arg(HtmlSpans(block.Text, source)); break;
      case BlockKind::TableRow: {
        const QString cell = block.Header ? QStringLiteral("th") : QStringLiteral("td");
        if (block.Header) body += QStringLiteral("<table>\n");
        body += QStringLiteral("<tr>");
        for (const QString& text : block.Cells) {
          body += QStringLiteral("<%1>%2</%1>").arg(cell, HtmlSpans(text, source));
        }
        body += QStringLiteral("</tr>\n");
        if (block.TableEnd) body += QStringLiteral("</table>\n");
        break;
      }
      case BlockKind::Fixed: body += QStringLiteral("<pre>%1</pre>\n").arg(Escape(block.Lines.join(u'\n'))); break;
    }
  }
  closeList();
  return QStringLiteral(
             "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
             "body { font-family: sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em; line-height: 1.4; }\n"
             "table { border-collapse: collapse; margin: 0.5em 0; }\n"
             "th, td { border: 1px solid #999; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }\n"
             "pre { background: #f2f2f2; padding: 0.5em; overflow-x: auto; }\n"
             "</style>\n</head>\n<body>\n%2</body>\n</html>\n")
      .arg(Escape(title), body);
}

// ---- plain text ----

constexpr int kTextColumns = 78;

QStringList Wrap(const QString& text, int width, const QString& first, const QString& rest) {
  QStringList lines;
  QString line = first;
  bool empty = true;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    if (!empty && line.size() + 1 + word.size() > width) {
      lines << line;
      line = rest;
      empty = true;
    }
    line += (empty ? QString() : QStringLiteral(" ")) + word;
    empty = false;
  }
  lines << line;
  return lines;
}

// The text output's tables: the columns before the last take `lead`
// characters; the last is wrapped under its column when it runs past the
// margin, or, when too little room is left for it, the table is written row
// by row as items.
int TextTableLead(const std::vector<int>& widths) {
  int lead = 2;
  for (std::size_t c = 0; c + 1 < widths.size(); ++c) lead += widths[c] + 2;
  return lead;
}

bool TextTableAsParagraphs(const std::vector<int>& widths) {
  return 2 + TableWidth(widths) > kTextColumns && kTextColumns - TextTableLead(widths) < 30;
}

QStringList TextTableLines(const Block& row, const std::vector<int>& widths, const Source& source) {
  const QString line = QStringLiteral("  ") + TableLine(row, widths, source);
  const int lead = TextTableLead(widths);
  if (TextTableAsParagraphs(widths)) {
    if (row.Header) return {};
    return Wrap(PlainText(RowParagraph(row), source), kTextColumns, QStringLiteral("  - "), QStringLiteral("    "));
  }
  if (row.Header) return {line, QStringLiteral("  ") + QString(std::min(TableWidth(widths), kTextColumns - 2), u'-')};
  if (line.size() <= kTextColumns) return {line};
  return Wrap(PlainText(row.Cells.back(), source), kTextColumns, line.left(lead), QString(lead, u' '));
}

QStringList TextLines(const Source& source) {
  QStringList out;
  std::vector<int> widths;
  const auto gap = [&out] {
    if (!out.isEmpty() && !out.back().isEmpty()) out << QString();
  };
  for (std::size_t b = 0; b < source.Blocks.size(); ++b) {
    const Block& block = source.Blocks[b];
    const QString text = PlainText(block.Text, source);
    switch (block.Kind) {
      case BlockKind::Title:
      case BlockKind::Heading:
        gap();
        out << text.toUpper();
        out << QString(text.size(), block.Kind == BlockKind::Title ? u'=' : u'-');
        out << QString();
        break;
      case BlockKind::SubHeading:
        gap();
        out << text;
        out << QString();
        break;
      case BlockKind::Contents:
        for (const Block* section : Sections(source)) out << QStringLiteral("  ") + PlainText(section->Text, source);
        out << QString();
        break;
      case BlockKind::Paragraph:
        out << Wrap(text, kTextColumns, QString(), QString());
        out << QString();
        break;
      case BlockKind::Bullet:
      case BlockKind::Numbered: {
        const QString mark = block.Kind == BlockKind::Bullet ? QStringLiteral("  - ")
                                                              : QStringLiteral("  %1. ").arg(block.Number);
        out << Wrap(text, kTextColumns, mark, QString(mark.size(), u' '));
        const bool last = b + 1 == source.Blocks.size() || source.Blocks[b + 1].Kind != block.Kind;
        if (last) out << QString();
        break;
      }
      case BlockKind::TableRow:
        if (block.Header) widths = ColumnWidths(source, b);
        out << TextTableLines(block, widths, source);
        if (block.TableEnd) out << QString();
        break;
      case BlockKind::Fixed:
        for (const QString& line : block.Lines) out << QStringLiteral("    ") + line;
        out << QString();
        break;
    }
  }
  while (!out.isEmpty() && out.back().isEmpty()) out.removeLast();
  for (QString& line : out) {
    while (line.endsWith(u' ')) line.chop(1);
  }
  return out;
}

// ---- files ----

bool ReadFile(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Print(stderr, QStringLiteral("%1: cannot be read").arg(path));
    return false;
  }
  bytes = file.readAll();
  return file.error() == QFileDevice::NoError;
}

int WriteFile(const QString& path, const QByteArray& bytes) {
  if (!platform::WriteFileSafely(path, bytes)) {
    Print(stderr, QStringLiteral("%1: cannot be written").arg(path));
    return 2;
  }
  return 0;
}

int LoadSource(const QString& path, Source& source) {
  QByteArray bytes;
  if (!ReadFile(path, bytes)) return 2;
  SourceError error;
  if (!ParseSource(path, QString::fromUtf8(bytes), source, error)) {
    Print(stderr, QStringLiteral("%1:%2: %3").arg(path).arg(error.Line).arg(error.Message));
    return 1;
  }
  return 0;
}

// The text as Windows-1252, or the first line holding a character it cannot
// hold.
int EncodeText(const QString& path, const QStringList& lines, QByteArray& bytes) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    for (const QChar c : lines[i]) {
      if (platform::Cp1252Code(c) < 0) {
        Print(stderr, QStringLiteral("%1: output line %2: \"%3\" has no Windows-1252 code")
                          .arg(path)
                          .arg(i + 1)
                          .arg(QString(c)));
        return 1;
      }
    }
  }
  bytes = platform::EncodeCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  return 0;
}

// The catalogue record of a designation in the databases of root, looked up
// as the program looks names up; nothing when no database holds it (a galaxy
// of the galaxy file alone gives no database record).
std::optional<catalog::ObjectRecord> Lookup(const QString& root, const QString& designation) {
  core::CurrentChartState.RootFolder = root;
  core::ChartState state;
  state.RootFolder = root;
  QString name = designation;
  catalog::ObjectRecord rec;
  float ra = 0;
  float dec = 0;
  std::int16_t found = 0;
  catalog::FindObjectByName(name, state, rec, ra, dec, found);
  if (found != 1 || state.ActiveDatabase == catalog::kGalaxyFileDatabase) return std::nullopt;
  return rec;
}

QString RootFolder(const QString& path) { return platform::FolderText(QFileInfo(path).absoluteFilePath()); }

// Prints "unresolved NAME" for each name of a list (the first 17 characters
// of each line, trimmed) that the databases of root do not hold.
int CheckNames(const QString& rootPath, const QString& listPath) {
  QByteArray bytes;
  if (!ReadFile(listPath, bytes)) return 2;
  const QString root = RootFolder(rootPath);
  for (QString line : platform::DecodeCp1252(bytes).split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    const QString name = line.left(17).trimmed();
    if (!name.isEmpty() && !Lookup(root, name)) Print(stdout, QStringLiteral("unresolved ") + name);
  }
  return 0;
}

// The observing-list lines of M 1 .. M 110 as the databases of root give
// them; the ones no database resolves are printed.
int WriteMessierList(const QString& rootPath, const QString& output) {
  const QString root = RootFolder(rootPath);
  QStringList lines;
  for (int n = 1; n <= 110; ++n) {
    const std::optional<catalog::ObjectRecord> rec = Lookup(root, QStringLiteral("M %1").arg(n));
    if (!rec) {
      Print(stdout, QStringLiteral("unresolved M %1").arg(n));
      continue;
    }
    lines << catalog::ObservingListLine(catalog::DescribeListedObject(*rec));
  }
  if (lines.isEmpty()) {
    Print(stderr, QStringLiteral("%1: no Messier object was found").arg(root));
    return 1;
  }
  QByteArray bytes;
  if (const int status = EncodeText(output, lines, bytes); status != 0) return status;
  return WriteFile(output, bytes);
}

int Usage() {
  Print(stderr, QStringLiteral("usage: orvantix_docbuild rtf|html|text SOURCE OUTPUT\n"
                               "       orvantix_docbuild plain SOURCE\n"
                               "       orvantix_docbuild readback FILE.RTF\n"
                               "       orvantix_docbuild messier ROOT OUTPUT\n"
                               "       orvantix_docbuild names ROOT LIST"));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The rich-text document needs the GUI classes, never a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.isEmpty()) return Usage();
  const QString command = args[0];
  if (command == QStringLiteral("readback") && args.size() == 2) {
    QByteArray bytes;
    if (!ReadFile(args[1], bytes)) return 2;
    QTextDocument document;
    const platform::rtf::ReadResult result = platform::rtf::Read(bytes, document);
    if (!result.Ok) {
      Print(stderr, QStringLiteral("%1: %2").arg(args[1], result.Message));
      return 1;
    }
    std::fputs(document.toPlainText().toUtf8().constData(), stdout);
    return 0;
  }
  if (command == QStringLiteral("messier") && args.size() == 3) return WriteMessierList(args[1], args[2]);
  if (command == QStringLiteral("names") && args.size() == 3) return CheckNames(args[1], args[2]);
  const bool plain = command == QStringLiteral("plain") && args.size() == 2;
  if (!plain && (args.size() != 3 || !QStringList{QStringLiteral("rtf"), QStringLiteral("html"), QStringLiteral("text")}
                                          .contains(command))) {
    return Usage();
  }
  Source source;
  if (const int status = LoadSource(args[1], source); status != 0) return status;
  if (command == QStringLiteral("text")) {
    QByteArray bytes;
    if (const int status = EncodeText(args[2], TextLines(source), bytes); status != 0) return status;
    return WriteFile(args[2], bytes);
  }
  if (command == QStringLiteral("html")) return WriteFile(args[2], Html(source).toUtf8());
  QTextDocument document;
  BuildDocument(source, document);
  if (plain) {
    std::fputs(document.toPlainText().toUtf8().constData(), stdout);
    return 0;
  }
  return WriteFile(args[2], platform::rtf::Write(document));
}
