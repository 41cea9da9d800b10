// The RTF reader: one bounded pass over the file, without recursion, that
// builds the QTextDocument (see rtf.h for what it keeps and refuses).
#include "platform/rtf.h"

#include "platform/codepage.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <vector>

namespace platform::rtf {

namespace {

// Control words longer than this are no word the reader knows.
constexpr int kMaxWordLetters = 32;
// The largest font and colour table index kept.
constexpr int kMaxTableIndex = 4095;
// The most fallback characters \uc may ask to skip.
constexpr int kMaxUnicodeSkip = 16;

enum class Destination { Text, Skip, FontTable, ColourTable, Picture };
enum class PictureKind { None, Png, Jpeg, Other };

// The character properties a group carries.
struct CharState {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  int Font = -1;  // font table index; -1: the default font
  int HalfPoints = kDefaultHalfPoints;
  int Colour = 0;  // colour table index; 0: the automatic colour
  bool operator==(const CharState&) const = default;
};

struct GroupState {
  CharState Char;
  Qt::Alignment Align = Qt::AlignLeft;
  Destination Dest = Destination::Text;
  int UnicodeSkip = 1;
};

// Destinations whose text is no part of the document.
constexpr std::array<std::string_view, 36> kSkippedDestinations = {
    "stylesheet", "info",      "header",   "headerl",  "headerr",     "headerf",     "footer",   "footerl",
    "footerr",    "footerf",   "footnote", "fldinst",  "xe",          "tc",          "nonshppict", "object",
    "objdata",    "pntxta",    "pntxtb",   "txe",      "template",    "listtable",   "listoverridetable",
    "filetbl",    "revtbl",    "rsidtbl",  "generator", "themedata",  "colorschememapping", "latentstyles",
    "datastore",  "pgdsctbl",  "bkmkstart", "bkmkend", "annotation", "atnid"};

bool IsSkippedDestination(std::string_view word) {
  return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) != kSkippedDestinations.end();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Lone halves of surrogate pairs become the replacement character.
void RepairSurrogates(QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      text[i] = QChar::ReplacementCharacter;
    }
  }
}

// One pass over the input. Without a document it only checks the nesting,
// so that a refused input never touches the caller's document.
class Reader {
 public:
  Reader(QByteArrayView input, QTextDocument* document) : in_(input), document_(document) {
    if (document_ != nullptr) cursor_ = QTextCursor(document_);
  }

  ReadResult Run() {
    ReadResult result;
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        if (static_cast<int>(stack_.size()) >= kMaxGroupDepth) {
          result.Message = QStringLiteral("its groups are nested more than %1 deep").arg(kMaxGroupDepth);
          return result;
        }
        skipFallback_ = 0;
        stack_.push_back(state_);
      } else if (c == '}') {
        if (stack_.empty()) break;
        EndGroup();
        if (stack_.empty()) break;  // the end of the outermost group
      } else if (c == '\\') {
        ControlSequence();
      } else if (c == '\r' || c == '\n') {
        // Line ends of the file are no text.
      } else if (c == '\t') {
        Character(QChar(u'\t'));
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        Character(DecodeCp1252Byte(static_cast<unsigned char>(c)));
      }
    }
    // An unterminated group ends with the input.
    while (!stack_.empty()) EndGroup();
    Finish();
    result.Ok = true;
    result.SkippedPictures = skippedPictures_;
    return result;
  }

 private:
  bool Building() const { return document_ != nullptr; }

  void EndGroup() {
    if (state_.Dest == Destination::Picture && static_cast<int>(stack_.size()) == pictureDepth_) FinishPicture();
    if (state_.Dest == Destination::FontTable && !fontName_.isEmpty()) CommitFont();
    skipFallback_ = 0;
    state_ = stack_.back();
    stack_.pop_back();
  }

  // The text after a backslash.
  void ControlSequence() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (IsLetter(c)) {
      ControlWord();
      return;
    }
    ++pos_;
    switch (c) {
      case '\'': {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
          value = value * 16 + HexValue(in_[pos_++]);
          ++digits;
        }
        if (digits == 2) Character(DecodeCp1252Byte(static_cast<unsigned char>(value)));
        break;
      }
      case '*':
        ignorableNext_ = true;
        break;
      case '\\':
      case '{':
      case '}':
        Character(QChar(QLatin1Char(c)));
        break;
      case '~':
        Character(QChar(0x00A0));
        break;
      case '_':
        Character(QChar(0x2011));
        break;
      case '\r':
      case '\n':
        Paragraph();
        break;
      default:  // \- optional hyphen, \: index entry and other symbols
        break;
    }
  }

  void ControlWord() {
    const qsizetype start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    const qsizetype letters = pos_ - start;
    const std::string_view word(in_.data() + start, static_cast<std::size_t>(std::min<qsizetype>(letters, 64)));
    bool hasParameter = false;
    bool negative = false;
    long long value = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      hasParameter = true;
      value = std::min<long long>(value * 10 + (in_[pos_] - '0'), 1LL << 40);
      ++pos_;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    const int parameter = static_cast<int>(std::clamp<long long>(negative ? -value : value, INT32_MIN, INT32_MAX));
    const bool ignorable = ignorableNext_;
    ignorableNext_ = false;
    if (letters > kMaxWordLetters) {
      if (ignorable) state_.Dest = Destination::Skip;
      return;
    }
    if (word == "bin") {
      Binary(hasParameter ? parameter : 0);
      return;
    }
    if (skipFallback_ > 0 && word != "u") {
      --skipFallback_;
      return;
    }
    if (Destinations(word, ignorable)) return;
    if (state_.Dest == Destination::Skip) return;
    if (state_.Dest == Destination::FontTable && word == "f") {
      if (!fontName_.isEmpty()) CommitFont();
      fontIndex_ = parameter;
      return;
    }
    if (state_.Dest == Destination::ColourTable) {
      const int level = std::clamp(parameter, 0, 255);
      if (word == "red") colour_.setRed(level);
      if (word == "green") colour_.setGreen(level);
      if (word == "blue") colour_.setBlue(level);
      colourGiven_ = colourGiven_ || word == "red" || word == "green" || word == "blue";
      return;
    }
    if (state_.Dest == Destination::Picture) {
      PictureWord(word, parameter);
      return;
    }
    CharacterWord(word, hasParameter, parameter);
  }

  // A destination word; true when the word was one.
  bool Destinations(std::string_view word, bool ignorable) {
    if (word == "fonttbl") {
      state_.Dest = Destination::FontTable;
    } else if (word == "colortbl") {
      state_.Dest = Destination::ColourTable;
      colours_.clear();
      colour_ = QColor(0, 0, 0);
      colourGiven_ = false;
    } else if (word == "pict") {
      if (state_.Dest == Destination::Skip) return true;
      state_.Dest = Destination::Picture;
      pictureDepth_ = static_cast<int>(stack_.size());
      picture_ = Picture{};
    } else if (word == "shppict") {
      // The picture of a drawing object: read its \pict as the document's.
    } else if (IsSkippedDestination(word) || (ignorable && state_.Dest != Destination::Skip)) {
      state_.Dest = Destination::Skip;
    } else {
      return false;
    }
    return true;
  }

  void CharacterWord(std::string_view word, bool hasParameter, int parameter) {
    const bool on = !hasParameter || parameter != 0;
    CharState& ch = state_.Char;
    if (word == "par" || word == "page" || word == "row") {
      Paragraph();
    } else if (word == "line") {
      Character(QChar::LineSeparator);
    } else if (word == "tab" || word == "cell") {
      Character(QChar(u'\t'));
    } else if (word == "u") {
      // A negative parameter stands for a code unit above 32767.
      const int unit = parameter < 0 ? parameter + 65536 : parameter;
      skipFallback_ = 0;
      Character(unit >= 0 && unit < 0xFFFF ? QChar(static_cast<char16_t>(unit)) : QChar(QChar::ReplacementCharacter));
      skipFallback_ = state_.UnicodeSkip;
    } else if (word == "uc") {
      state_.UnicodeSkip = std::clamp(parameter, 0, kMaxUnicodeSkip);
    } else if (word == "plain") {
      ch = CharState{};
    } else if (word == "b") {
      ch.Bold = on;
    } else if (word == "i") {
      ch.Italic = on;
    } else if (word == "strike" || word == "striked") {
      ch.Strike = on;
    } else if (word == "ulnone") {
      ch.Underline = false;
    } else if (word.substr(0, 2) == "ul" && word != "ulc") {
      ch.Underline = on;
    } else if (word == "f") {
      ch.Font = std::clamp(parameter, 0, kMaxTableIndex);
    } else if (word == "fs") {
      ch.HalfPoints = parameter <= 0 ? kDefaultHalfPoints
                                     : std::clamp(parameter, static_cast<int>(2 * kMinFontPoints),
                                                  static_cast<int>(2 * kMaxFontPoints));
    } else if (word == "cf") {
      ch.Colour = std::clamp(parameter, 0, kMaxTableIndex);
    } else if (word == "deff") {
      defaultFont_ = std::clamp(parameter, 0, kMaxTableIndex);
    } else if (word == "pard") {
      state_.Align = Qt::AlignLeft;
    } else if (word == "ql") {
      state_.Align = Qt::AlignLeft;
    } else if (word == "qc") {
      state_.Align = Qt::AlignHCenter;
    } else if (word == "qr") {
      state_.Align = Qt::AlignRight;
    } else if (word == "qj") {
      state_.Align = Qt::AlignJustify;
    } else if (word == "emdash") {
      Character(QChar(0x2014));
    } else if (word == "endash") {
      Character(QChar(0x2013));
    } else if (word == "bullet") {
      Character(QChar(0x2022));
    } else if (word == "lquote") {
      Character(QChar(0x2018));
    } else if (word == "rquote") {
      Character(QChar(0x2019));
    } else if (word == "ldblquote") {
      Character(QChar(0x201C));
    } else if (word == "rdblquote") {
      Character(QChar(0x201D));
    } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
      Character(QChar(u' '));
    }
  }

  void PictureWord(std::string_view word, int parameter) {
    if (word == "pngblip") {
      picture_.Kind = PictureKind::Png;
    } else if (word == "jpegblip") {
      picture_.Kind = PictureKind::Jpeg;
    } else if (word == "emfblip" || word == "wmetafile" || word == "dibitmap" || word == "wbitmap" ||
               word == "macpict" || word == "pmmetafile") {
      picture_.Kind = PictureKind::Other;
    } else if (word == "picwgoal") {
      picture_.WidthTwips = std::clamp(parameter, 0, 1 << 20);
    } else if (word == "pichgoal") {
      picture_.HeightTwips = std::clamp(parameter, 0, 1 << 20);
    } else if (word == "picscalex") {
      picture_.ScaleX = std::clamp(parameter, 1, 1000);
    } else if (word == "picscaley") {
      picture_.ScaleY = std::clamp(parameter, 1, 1000);
    }
  }

  // \binN: N bytes of raw data, a picture's or skipped.
  void Binary(int count) {
    const qsizetype n = std::clamp<qsizetype>(count, 0, in_.size() - pos_);
    if (state_.Dest == Destination::Picture) {
      for (qsizetype i = 0; i < n; ++i) PictureByte(static_cast<char>(in_[pos_ + i]));
    }
    pos_ += n;
  }

  void Character(QChar c) {
    if (skipFallback_ > 0) {
      --skipFallback_;
      return;
    }
    // Control characters and the object mark (pictures come as pictures)
    // are no text.
    if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::ObjectReplacementCharacter) return;
    switch (state_.Dest) {
      case Destination::Text:
        if (!Building()) return;
        if (paragraphPending_) BreakParagraph();
        if (!(state_.Char == pendingState_)) Flush();
        pendingState_ = state_.Char;
        pending_ += c;
        break;
      case Destination::FontTable:
        if (c == u';') {
          CommitFont();
        } else if (fontName_.size() < 256) {
          fontName_ += c;
        }
        break;
      case Destination::ColourTable:
        if (c == u';') {
          if (static_cast<int>(colours_.size()) <= kMaxTableIndex) {
            colours_.push_back(colourGiven_ ? colour_ : QColor());
          }
          colour_ = QColor(0, 0, 0);
          colourGiven_ = false;
        }
        break;
      case Destination::Picture: {
        const int digit = HexValue(static_cast<char>(c.unicode() < 0x80 ? c.unicode() : 0));
        if (digit < 0) break;
        if (picture_.HighNibble < 0) {
          picture_.HighNibble = digit;
        } else {
          PictureByte(static_cast<char>(picture_.HighNibble * 16 + digit));
          picture_.HighNibble = -1;
        }
        break;
      }
      case Destination::Skip:
        break;
    }
  }

  void PictureByte(char byte) {
    if (picture_.Data.size() >= kMaxPictureBytes) {
      picture_.TooLarge = true;
      return;
    }
    if (Building()) picture_.Data.append(byte);
  }

  void CommitFont() {
    QString name = fontName_.trimmed();
    fontName_.clear();
    if (fontIndex_ < 0 || fontIndex_ > kMaxTableIndex || name.isEmpty()) return;
    fonts_[fontIndex_] = name;
    fontIndex_ = -1;
  }

  // \par: ends the paragraph, which takes the alignment in force. The break
  // itself waits for what follows, so that the final \par that word
  // processors write makes no empty paragraph.
  void Paragraph() {
    if (state_.Dest != Destination::Text || !Building()) return;
    if (paragraphPending_) BreakParagraph();
    Flush();
    AlignBlock();
    paragraphPending_ = true;
  }

  void BreakParagraph() {
    Flush();
    cursor_.insertBlock();
    paragraphPending_ = false;
  }

  void AlignBlock() {
    QTextBlockFormat format;
    format.setAlignment(state_.Align);
    cursor_.mergeBlockFormat(format);
  }

  QTextCharFormat FormatOf(const CharState& ch) const {
    QTextCharFormat format;
    format.setFontWeight(ch.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(ch.Italic);
    format.setFontUnderline(ch.Underline);
    format.setFontStrikeOut(ch.Strike);
    const auto font = fonts_.find(ch.Font >= 0 ? ch.Font : defaultFont_);
    if (font != fonts_.end()) format.setFontFamilies(QStringList{font->second});
    format.setFontPointSize(ch.HalfPoints / 2.0);
    if (ch.Colour > 0 && ch.Colour < static_cast<int>(colours_.size()) &&
        colours_[static_cast<std::size_t>(ch.Colour)].isValid()) {
      format.setForeground(colours_[static_cast<std::size_t>(ch.Colour)]);
    }
    return format;
  }

  void Flush() {
    if (pending_.isEmpty()) return;
    RepairSurrogates(pending_);
    cursor_.insertText(pending_, FormatOf(pendingState_));
    pending_.clear();
  }

  void FinishPicture() {
    Picture picture = std::move(picture_);
    picture_ = Picture{};
    pictureDepth_ = -1;
    if (!Building()) return;
    const bool readable = picture.Kind == PictureKind::Png || picture.Kind == PictureKind::Jpeg;
    if (!readable || picture.TooLarge || picture.Data.isEmpty()) {
      ++skippedPictures_;
      return;
    }
    QBuffer buffer(&picture.Data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.Kind == PictureKind::Png ? "png" : "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() ||
        static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels) {
      ++skippedPictures_;
      return;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
      ++skippedPictures_;
      return;
    }
    if (paragraphPending_) BreakParagraph();
    Flush();
    const QString name = QStringLiteral("rtf-picture-%1").arg(++pictureCount_);
    document_->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    const double width = picture.WidthTwips > 0 ? picture.WidthTwips / kTwipsPerPixel : image.width();
    const double height = picture.HeightTwips > 0 ? picture.HeightTwips / kTwipsPerPixel : image.height();
    format.setWidth(width * picture.ScaleX / 100.0);
    format.setHeight(height * picture.ScaleY / 100.0);
    cursor_.insertImage(format);
  }

  void Finish() {
    if (!Building()) return;
    Flush();
    if (!paragraphPending_) AlignBlock();
  }

  struct Picture {
    PictureKind Kind = PictureKind::None;
    QByteArray Data;
    int HighNibble = -1;
    int WidthTwips = 0;
    int HeightTwips = 0;
    int ScaleX = 100;
    int ScaleY = 100;
    bool TooLarge = false;
  };

  QByteArrayView in_;
  qsizetype pos_ = 0;
  QTextDocument* document_ = nullptr;
  QTextCursor cursor_;
  std::vector<GroupState> stack_;
  GroupState state_;
  bool ignorableNext_ = false;
  int skipFallback_ = 0;

  QString pending_;
  CharState pendingState_;
  bool paragraphPending_ = false;

  std::map<int, QString> fonts_;
  int defaultFont_ = 0;
  int fontIndex_ = -1;
  QString fontName_;
  std::vector<QColor> colours_;
  QColor colour_{0, 0, 0};
  bool colourGiven_ = false;

  Picture picture_;
  int pictureDepth_ = -1;
  int pictureCount_ = 0;
  int skippedPictures_ = 0;
};

}  // namespace

QString TooLargeMessage() { return QStringLiteral("it is larger than %1 MB").arg(kMaxInputBytes / (1000 * 1000)); }

ReadResult Read(QByteArrayView bytes, QTextDocument& document) {
  ReadResult result;
  if (bytes.size() > kMaxInputBytes) {
    result.Message = TooLargeMessage();
    return result;
  }
  qsizetype start = 0;
  while (start < bytes.size() && QChar::isSpace(static_cast<unsigned char>(bytes[start]))) ++start;
  if (!bytes.sliced(start).startsWith("{\\rtf")) {
    result.Message = QStringLiteral("it is not a rich-text file");
    return result;
  }
  // The nesting is checked before the document changes.
  result = Reader(bytes.sliced(start), nullptr).Run();
  if (!result.Ok) return result;
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  result = Reader(bytes.sliced(start), &document).Run();
  document.setUndoRedoEnabled(undo);
  return result;
}

}  // namespace platform::rtf
