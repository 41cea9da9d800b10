/*
 * Checks the RTF codec by sending documents through it and comparing what comes back. Documents
 * are built with a text cursor, written to bytes and read into a second document; both are then
 * flattened to one entry per character, so that a difference points at a position. Other tests
 * feed the reader a word processor's file, damaged input, out-of-range numbers and oversized
 * files, and check that refused input leaves the document untouched. The last ones cover the plain
 * text form and the choice of format by file name.
 */
#include "platform/rtf.h"
#include "support/sparse_file.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

namespace rtf = platform::rtf;

// One character of a document with the formats the codec keeps.
struct RtfChar {
  QChar Char;
  Qt::Alignment Align;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  QString Family;
  double Points = 0;
  // Empty when the text sets no colour, which keeps "no colour" distinct from an explicit black.
  std::optional<QRgb> Colour;
  QImage Picture;  // for an image, the picture shown
  double PictureWidth = 0;
  double PictureHeight = 0;
  // Compares all fields, pictures by their pixels and sizes exactly, so even half a point of
  // difference fails.
  bool operator==(const RtfChar&) const = default;
};

// GoogleTest prints both characters through this when a comparison fails. A picture appears only
// by its pixel size and shown size.
std::ostream& operator<<(std::ostream& out, const RtfChar& c) {
  return out << "'" << QString(c.Char).toStdString() << "' align " << int(c.Align) << " b" << c.Bold << " i"
             << c.Italic << " u" << c.Underline << " s" << c.Strike << " " << c.Family.toStdString() << " "
             << c.Points << "pt colour " << (c.Colour ? int(*c.Colour) : -1) << " picture "
             << c.Picture.width() << "x" << c.Picture.height() << " shown " << c.PictureWidth << "x"
             << c.PictureHeight;
}

// The document character by character; paragraph ends show as '\n'.
std::vector<RtfChar> Characters(const QTextDocument& document) {
  std::vector<RtfChar> out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      // One entry per UTF-16 unit: a character outside the basic plane, such as U+1F52D, gives two
      // entries.
      for (const QChar c : it.fragment().text()) {
        RtfChar ch;
        ch.Char = c;
        ch.Align = align;
        if (format.isImageFormat()) {
          const QTextImageFormat image = format.toImageFormat();
          // The picture is looked up by the name in the format, and the name itself is not
          // compared, so two documents may name the same picture differently. Converting to one
          // pixel format keeps the stored format from making equal pictures differ.
          ch.Picture = document.resource(QTextDocument::ImageResource, QUrl(image.name()))
                           .value<QImage>()
                           .convertToFormat(QImage::Format_ARGB32);
          ch.PictureWidth = image.width();
          ch.PictureHeight = image.height();
        } else {
          ch.Bold = format.fontWeight() > QFont::Medium;
          ch.Italic = format.fontItalic();
          ch.Underline = format.fontUnderline();
          ch.Strike = format.fontStrikeOut();
          ch.Family = format.fontFamilies().toStringList().value(0);
          ch.Points = format.fontPointSize();
          // foreground() returns a default brush when none is set, so the property is tested
          // first. rgb() gives an opaque value, comparable with qRgb().
          if (format.hasProperty(QTextFormat::ForegroundBrush)) ch.Colour = format.foreground().color().rgb();
        }
        out.push_back(ch);
      }
    }
    // Only a paragraph with a successor gets an end entry, so "A" gives one entry and "A\n" two.
    // The entry carries the alignment of the paragraph it ends, which makes the alignment of an
    // empty paragraph visible, except for the last one.
    if (block.next().isValid()) {
      RtfChar end;
      end.Char = QChar(u'\n');
      end.Align = align;
      out.push_back(end);
    }
  }
  return out;
}

QTextCharFormat Format(const QString& family, double points, bool bold = false, bool italic = false,
                       bool underline = false, bool strike = false, std::optional<QColor> colour = std::nullopt) {
  QTextCharFormat format;
  format.setFontFamilies({family});
  format.setFontPointSize(points);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  format.setFontUnderline(underline);
  format.setFontStrikeOut(strike);
  // Without a colour the property stays unset, and Characters() then reports no colour.
  if (colour) format.setForeground(*colour);
  return format;
}

QImage TestPicture() {
  QImage image(7, 5, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    // Each pixel has its own colour, up to (180, 200, 200) at x 6, y 4, and the sides differ, so a
    // swapped axis or a shifted row shows up in the comparison.
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x * 30, y * 50, 200, 255));
  }
  return image;
}

// A document with every attribute and alignment the codec keeps, a
// Windows-1252 character, characters outside the code page and a picture.
void BuildFullDocument(QTextDocument& document) {
  QTextCursor cursor(&document);
  // Sets the alignment of the paragraph the cursor is in. It has to follow each insertBlock(),
  // because a new block takes over the format of the one before it.
  const auto paragraph = [&cursor](Qt::Alignment align) {
    QTextBlockFormat block;
    block.setAlignment(align);
    cursor.setBlockFormat(block);
  };
  paragraph(Qt::AlignLeft);
  cursor.insertText(QStringLiteral("Plain "), Format(QStringLiteral("Liberation Sans"), 12));
  cursor.insertText(QStringLiteral("bold "), Format(QStringLiteral("Liberation Sans"), 12, true));
  cursor.insertText(QStringLiteral("italic "), Format(QStringLiteral("Liberation Sans"), 12, false, true));
  cursor.insertText(QStringLiteral("under "), Format(QStringLiteral("Liberation Sans"), 12, false, false, true));
  cursor.insertText(QStringLiteral("struck"), Format(QStringLiteral("Liberation Sans"), 12, false, false, false, true));
  cursor.insertBlock();
  paragraph(Qt::AlignHCenter);
  // Braces and backslashes are RTF syntax and must be escaped to survive. RTF counts font sizes in
  // half points, so 20.5 is stored as 41.
  cursor.insertText(QStringLiteral("Serif 20.5 red {braces} \\ back"),
                    Format(QStringLiteral("Liberation Serif"), 20.5, true, true, true, true, QColor(200, 10, 20)));
  cursor.insertBlock();
  paragraph(Qt::AlignRight);
  // The first three special characters exist in Windows-1252; the omega does not, and the last one
  // needs a surrogate pair.
  cursor.insertText(QStringLiteral("Caf\u00E9 \u00BA \u20AC \u03A9 \U0001F52D"),
                    Format(QStringLiteral("Liberation Mono"), 9, false, false, false, false, QColor(0, 0, 255)));
  // U+2028 breaks the line inside the paragraph, so it must come back without adding a block.
  cursor.insertText(QStringLiteral("\tline\u2028next"), Format(QStringLiteral("Liberation Mono"), 9));
  cursor.insertBlock();
  paragraph(Qt::AlignJustify);
  document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted-1")), TestPicture());
  QTextImageFormat image;
  image.setName(QStringLiteral("pasted-1"));
  // Twice the 7 x 5 pixels of the picture, so the shown size cannot be mistaken for the pixel
  // size.
  image.setWidth(14);
  image.setHeight(10);
  cursor.insertImage(image);
  cursor.insertBlock();
  paragraph(Qt::AlignLeft);
}

TEST(RichTextCodec, RoundTripKeepsTextFormatsAndPictures) {
  QTextDocument original;
  BuildFullDocument(original);
  const QByteArray bytes = rtf::Write(original);
  // The file is 7-bit text: the code page's characters as \'hh escapes.
  for (const char c : bytes) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_TRUE(bytes.contains("\\'e9")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("\\u937?"));
  EXPECT_TRUE(bytes.contains("\\pngblip"));

  QTextDocument reread;
  const rtf::ReadResult result = rtf::Read(bytes, reread);
  ASSERT_TRUE(result.Ok) << result.Message.toStdString();
  EXPECT_EQ(result.SkippedPictures, 0);
  EXPECT_EQ(reread.toPlainText(), original.toPlainText());
  const std::vector<RtfChar> expected = Characters(original);
  const std::vector<RtfChar> actual = Characters(reread);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "character " << i;
  // Written again, the same bytes.
  EXPECT_EQ(rtf::Write(reread), bytes);
}

TEST(RichTextCodec, EmptyAndTrailingEmptyParagraphsSurvive) {
  // These texts have 1, 1, 2 and 4 paragraphs. The block count is compared as well as the text.
  for (const QString& text : {QString(), QStringLiteral("A"), QStringLiteral("A\n"), QStringLiteral("\n\nB\n")}) {
    QTextDocument original;
    original.setPlainText(text);
    QTextDocument reread;
    ASSERT_TRUE(rtf::Read(rtf::Write(original), reread).Ok);
    EXPECT_EQ(reread.toPlainText(), text) << text.toStdString();
    EXPECT_EQ(reread.blockCount(), original.blockCount()) << text.toStdString();
  }
}

TEST(RichTextCodec, ReadsAWordProcessorFile) {
  QFile file(QStringLiteral(ORVANTIX_FIXTURES_DIR "/notes/wordpad.rtf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QTextDocument document;
  const rtf::ReadResult result = rtf::Read(file.readAll(), document);
  ASSERT_TRUE(result.Ok) << result.Message.toStdString();
  EXPECT_EQ(result.SkippedPictures, 0);  // the metafile twin of the PNG is no picture of its own
  EXPECT_EQ(document.toPlainText(),
            QStringLiteral("Orion Nebula\nSeen with 10x50 binoculars, red and blue stars.\nCaf\u00E9 \u20AC gone\n"
                           "\uFFFC\nRight line\nsecond\ttabbed"));
  // The text above has five line ends but only five paragraphs: one of them is a break inside a
  // paragraph, which toPlainText() also shows as '\n'.
  ASSERT_EQ(document.blockCount(), 5);

  const std::vector<RtfChar> chars = Characters(document);
  // A position in toPlainText() is also an index into chars, since both hold one entry per UTF-16
  // unit and one per paragraph end.
  const auto at = [&chars](int index) { return chars[static_cast<std::size_t>(index)]; };
  const auto find = [&document](const QString& text) { return document.toPlainText().indexOf(text); };
  // "Orion Nebula": Calibri 16 pt, bold, centred.
  EXPECT_EQ(at(0).Align, Qt::AlignHCenter);
  EXPECT_TRUE(at(0).Bold);
  EXPECT_EQ(at(0).Family, QStringLiteral("Calibri"));
  EXPECT_EQ(at(0).Points, 16);
  const RtfChar seen = at(find(QStringLiteral("Seen")));
  EXPECT_EQ(seen.Align, Qt::AlignLeft);
  EXPECT_FALSE(seen.Bold);
  EXPECT_EQ(seen.Family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(seen.Points, 11);
  EXPECT_FALSE(seen.Colour.has_value());
  EXPECT_TRUE(at(find(QStringLiteral("10x50"))).Italic);
  // The search text starts with the space right after the italic run, so the format must end
  // exactly there.
  EXPECT_FALSE(at(find(QStringLiteral(" binoculars"))).Italic);
  EXPECT_EQ(at(find(QStringLiteral("red"))).Colour, qRgb(255, 0, 0));
  const RtfChar blue = at(find(QStringLiteral("blue")));
  EXPECT_EQ(blue.Colour, qRgb(0, 0, 255));
  EXPECT_TRUE(blue.Underline);
  EXPECT_FALSE(at(find(QStringLiteral(" stars"))).Underline);
  EXPECT_TRUE(at(find(QStringLiteral("gone"))).Strike);
  EXPECT_FALSE(at(find(QStringLiteral("Caf"))).Strike);
  // The picture: one red pixel shown 300 twips (20 pixels) square.
  const RtfChar picture = at(find(QString(QChar::ObjectReplacementCharacter)));
  ASSERT_EQ(picture.Picture.size(), QSize(1, 1));
  EXPECT_EQ(picture.Picture.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(picture.PictureWidth, 20);
  EXPECT_EQ(picture.PictureHeight, 20);
  const RtfChar right = at(find(QStringLiteral("Right")));
  EXPECT_EQ(right.Align, Qt::AlignRight);
  EXPECT_EQ(right.Points, 10);
}

// One input with its expected outcome. A null Text means that the resulting text is not compared,
// as for the refused inputs and the random bytes.
struct DamagedCase {
  const char* Name;
  QByteArray Input;
  bool Loads;
  QString Text;  // the text when it loads
};

// The outer group counts too: depth inner groups give depth + 1 open ones, so kMaxGroupDepth - 1
// reaches the bound exactly and must still load.
QByteArray Nested(int depth) { return "{\\rtf1 " + QByteArray(depth, '{') + "deep" + QByteArray(depth, '}') + "}"; }

QByteArray Junk() {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  QRandomGenerator random(63);
  QByteArray bytes = "{\\rtf1 ";
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(random.bounded(256));
  return bytes;
}

TEST(RichTextCodec, DamagedInputLoadsOrIsRefusedWithAMessage) {
  const std::vector<DamagedCase> cases = {
      {"unterminated groups", "{\\rtf1 {\\b bold {\\i both", true, QStringLiteral("bold both")},
      {"nesting at the bound", Nested(rtf::kMaxGroupDepth - 1), true, QStringLiteral("deep")},
      {"nesting 10,000 deep", Nested(10000), false, {}},
      {"unterminated 10,000 deep", "{\\rtf1 " + QByteArray(10000, '{'), false, {}},
      {"huge \\fs", "{\\rtf1\\fs999999999999999999999999 big}", true, QStringLiteral("big")},
      {"negative \\fs", "{\\rtf1\\fs-40 small}", true, QStringLiteral("small")},
      {"truncated \\'", "{\\rtf1 a\\'4", true, QStringLiteral("a")},
      {"\\' with a bad digit", "{\\rtf1 a\\'4zb}", true, QStringLiteral("azb")},
      {"\\bin past the end", "{\\rtf1 x\\bin999999999 yz", true, QStringLiteral("x")},
      {"negative \\bin", "{\\rtf1 x\\bin-5 yz}", true, QStringLiteral("xyz")},
      {"huge \\uc", "{\\rtf1\\uc99999999\\u65 abcdefghijklmnopqrstuvwxyz}", true, QStringLiteral("Aqrstuvwxyz")},
      {"\\u out of range", "{\\rtf1\\u-99999999?\\u99999999?\\u0?}", true, QStringLiteral("\uFFFD\uFFFD")},
      {"lone surrogate", "{\\rtf1\\u-10179?x}", true, QStringLiteral("\uFFFDx")},
      {"endless control word", "{\\rtf1\\" + QByteArray(100000, 'a') + " text}", true, QStringLiteral("text")},
      {"colour index past the table", "{\\rtf1{\\colortbl;\\red1;}\\cf99999 c}", true, QStringLiteral("c")},
      {"font index past the table", "{\\rtf1\\f99999999 f}", true, QStringLiteral("f")},
      {"picture with broken hex", "{\\rtf1 a{\\pict\\pngblip 0011zz}b}", true, QStringLiteral("ab")},
      {"picture not PNG", "{\\rtf1 a{\\pict\\wmetafile8 0100}b}", true, QStringLiteral("ab")},
      {"closing braces past the end", "{\\rtf1 a}}}} b", true, QStringLiteral("a")},
      {"text outside the header", "not rich text", false, {}},
      {"empty", "", false, {}},
      {"binary junk", Junk(), true, {}},
  };
  for (const DamagedCase& c : cases) {
    QTextDocument document;
    // Text put in beforehand shows both outcomes: a refused input must leave it, a loaded one must
    // replace it.
    document.setPlainText(QStringLiteral("kept"));
    const rtf::ReadResult result = rtf::Read(c.Input, document);
    EXPECT_EQ(result.Ok, c.Loads) << c.Name;
    if (!c.Loads) {
      EXPECT_FALSE(result.Message.isEmpty()) << c.Name;
      EXPECT_EQ(document.toPlainText(), QStringLiteral("kept")) << c.Name;
    } else if (!c.Text.isNull()) {
      EXPECT_EQ(document.toPlainText(), c.Text) << c.Name;
    }
  }
}

// A file of a hundred million bytes loads; one byte more is refused with a
// message and leaves the document as it was. The files are the text, then
// NUL bytes past the last brace, which the reader never reaches.
TEST(RichTextCodec, FilesLoadUpToAHundredMillionBytes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("LARGE.RTF"));
  struct Case {
    qint64 Length;
    bool Loads;
  };
  for (const Case c : {Case{100000000, true}, Case{100000001, false}}) {
    SCOPED_TRACE(c.Length);
    ASSERT_TRUE(testsupport::WriteSparseFile(path, "{\\rtf1 large}", c.Length));
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    const rtf::ReadResult result = rtf::LoadDocumentFile(path, document);
    EXPECT_EQ(result.Ok, c.Loads);
    EXPECT_EQ(document.toPlainText(), c.Loads ? QStringLiteral("large") : QStringLiteral("kept"));
    if (!c.Loads) {
      EXPECT_TRUE(result.Message.contains(path)) << result.Message.toStdString();
    }
  }
}

TEST(RichTextCodec, NumbersAreClampedToTheirRanges) {
  QTextDocument document;
  // \fs counts half points, so \fs1 asks for 0.5 points. The space after a control word belongs to
  // the word, which leaves "bigsmall": 8 characters, with the small size starting at index 3.
  ASSERT_TRUE(rtf::Read("{\\rtf1\\fs999999999999 big\\fs1 small}", document).Ok);
  const std::vector<RtfChar> chars = Characters(document);
  ASSERT_EQ(chars.size(), 8u);
  EXPECT_EQ(chars[0].Points, rtf::kMaxFontPoints);
  EXPECT_EQ(chars[3].Points, rtf::kMinFontPoints);
}

TEST(RichTextCodec, SkippedPicturesAreCounted) {
  QTextDocument document;
  const rtf::ReadResult result =
      rtf::Read("{\\rtf1 a{\\pict\\wmetafile8 0100}b{\\pict\\emfblip 00}{\\pict\\pngblip 0102}}", document);
  ASSERT_TRUE(result.Ok);
  // The two metafiles count, and so does the PNG, whose two bytes are no readable picture. None of
  // them leaves a placeholder character in the text.
  EXPECT_EQ(result.SkippedPictures, 3);
  EXPECT_EQ(document.toPlainText(), QStringLiteral("ab"));
}

TEST(RichTextCodec, PlainTextIsWindows1252WithCrLf) {
  QTextDocument document;
  // RTF codes stay literal text here, and "\r\n", a lone "\r" and a lone "\n" each end one
  // paragraph.
  rtf::ReadPlainText("{\\rtf1 \\b x}\r\nCaf\xE9\rone\ntwo", document);
  EXPECT_EQ(document.toPlainText(), QStringLiteral("{\\rtf1 \\b x}\nCaf\u00E9\none\ntwo"));
  document.setPlainText(QStringLiteral("Caf\u00E9 \u20AC \u03A9\nend"));
  // The euro sign is byte 0x80 in Windows-1252. The omega has no byte there and is written as a
  // question mark, so this form can lose characters.
  EXPECT_EQ(rtf::WritePlainText(document), QByteArray("Caf\xE9 \x80 ?\r\nend"));
}

TEST(RichTextCodec, FileKindFollowsTheName) {
  // Only the end of the name decides, in either case: "ABCRTF" counts even without a dot, while
  // "ABC.rtf.bak" does not.
  const std::vector<std::pair<QString, bool>> names = {
      {QStringLiteral("NOTES/ABC.rtf"), true},   {QStringLiteral("NOTES/ABC.RTF"), true},
      {QStringLiteral("NOTES/ABC.Rtf"), true},   {QStringLiteral("NOTES/ABC.TXT"), false},
      {QStringLiteral("NOTES/ABC.rtf.bak"), false}, {QStringLiteral("NOTES/ABCRTF"), true},
  };
  for (const auto& [name, rich] : names) EXPECT_EQ(rtf::IsRichTextName(name), rich) << name.toStdString();
}

}  // namespace
