// The RTF writer and the document files: a QTextDocument written as RTF,
// and plain-text or RTF files read and written whole.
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

void AppendEscaped(QByteArray& out, QStringView text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u == QChar::LineSeparator) {
      out += "\\line ";
    } else if (u == QChar::ParagraphSeparator) {
      out += "\\par ";
    } else if (u == 0x00A0) {
      out += "\\~";
    } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
      // control characters have no place in the text
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (const int code = Cp1252Code(c); code >= 0) {
      out += "\\'" + QByteArray::number(code, 16).rightJustified(2, '0');
    } else {
      out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
    }
  }
}

QImage ResourceImage(const QTextDocument& document, const QString& name) {
  const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
  if (resource.userType() == QMetaType::QImage) return resource.value<QImage>();
  if (resource.userType() == QMetaType::QPixmap) return resource.value<QPixmap>().toImage();
  if (resource.userType() == QMetaType::QByteArray) return QImage::fromData(resource.toByteArray());
  return {};
}

void AppendPicture(QByteArray& out, const QTextDocument& document, const QTextImageFormat& format) {
  const QImage image = ResourceImage(document, format.name());
  if (image.isNull()) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return;
  const double width = format.width() > 0 ? format.width() : image.width();
  const double height = format.height() > 0 ? format.height() : image.height();
  out += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
         QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(qRound(width * kTwipsPerPixel)) +
         "\\pichgoal" + QByteArray::number(qRound(height * kTwipsPerPixel)) + "\r\n";
  const QByteArray hex = png.toHex();
  for (qsizetype i = 0; i < hex.size(); i += 128) out += hex.mid(i, 128) + "\r\n";
  out += '}';
}

// The family as the font table can hold it: no ';', no blanks at the ends.
QString TableFamily(QString family) {
  family.remove(u';');
  return family.trimmed();
}

QString FamilyOf(const QTextCharFormat& format, const QTextDocument& document) {
  const QString family = TableFamily(format.fontFamilies().toStringList().value(0));
  return family.isEmpty() ? TableFamily(document.defaultFont().family()) : family;
}

double PointsOf(const QTextCharFormat& format, const QTextDocument& document) {
  double points = format.fontPointSize();
  if (points <= 0) points = document.defaultFont().pointSizeF();
  if (points <= 0) points = kDefaultHalfPoints / 2.0;
  return std::clamp(points, kMinFontPoints, kMaxFontPoints);
}

// The index of a value in a table that grows as values come.
template <class T>
int IndexIn(std::vector<T>& table, const T& value) {
  const auto found = std::find(table.begin(), table.end(), value);
  if (found != table.end()) return static_cast<int>(found - table.begin());
  table.push_back(value);
  return static_cast<int>(table.size()) - 1;
}

QByteArray AlignmentWord(Qt::Alignment alignment) {
  if (alignment.testFlag(Qt::AlignJustify)) return "\\qj";
  if (alignment.testFlag(Qt::AlignHCenter)) return "\\qc";
  if (alignment.testFlag(Qt::AlignRight)) return "\\qr";
  return "\\ql";
}

}  // namespace

QByteArray Write(const QTextDocument& document) {
  std::vector<QString> fonts{TableFamily(document.defaultFont().family())};
  std::vector<QColor> colours;
  QByteArray body;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    body += "\\pard" + AlignmentWord(block.blockFormat().alignment());
    // Neighbouring fragments that the file shows alike share one group, so
    // that a document read back from the file is written the same way.
    QByteArray openGroup;
    const auto closeGroup = [&body, &openGroup] {
      if (!openGroup.isEmpty()) body += '}';
      openGroup.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      if (format.isImageFormat()) {
        closeGroup();
        for (qsizetype i = 0; i < fragment.text().size(); ++i) AppendPicture(body, document, format.toImageFormat());
        continue;
      }
      QByteArray group = "{\\f" + QByteArray::number(IndexIn(fonts, FamilyOf(format, document))) + "\\fs" +
                         QByteArray::number(qRound(PointsOf(format, document) * 2));
      if (format.fontWeight() > QFont::Medium) group += "\\b";
      if (format.fontItalic()) group += "\\i";
      if (format.fontUnderline()) group += "\\ul";
      if (format.fontStrikeOut()) group += "\\strike";
      if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        const QColor colour = format.foreground().color().toRgb();
        group += "\\cf" + QByteArray::number(IndexIn(colours, QColor(colour.red(), colour.green(), colour.blue())) + 1);
      }
      group += ' ';
      if (group != openGroup) {
        closeGroup();
        body += group;
        openGroup = group;
      }
      AppendEscaped(body, fragment.text());
    }
    closeGroup();
    body += "\\par\r\n";
  }

  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + QByteArray::number(static_cast<int>(i)) + "\\fnil ";
    AppendEscaped(out, fonts[i]);
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (const QColor& colour : colours) {
    out += "\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green()) + "\\blue" +
           QByteArray::number(colour.blue()) + ';';
  }
  out += "}\r\n" + body + "}\r\n";
  return out;
}

void ReadPlainText(QByteArrayView bytes, QTextDocument& document) {
  QString text = DecodeCp1252(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  document.setPlainText(text);
}

QByteArray WritePlainText(const QTextDocument& document) {
  QString text = document.toPlainText();
  text.remove(QChar::ObjectReplacementCharacter);
  text.replace(QChar::LineSeparator, u'\n');
  text.replace(u'\n', QStringLiteral("\r\n"));
  return EncodeCp1252(text);
}

bool IsRichTextName(const QString& path) { return path.endsWith(QStringLiteral("rtf"), Qt::CaseInsensitive); }

ReadResult LoadDocumentFile(const QString& path, QTextDocument& document) {
  ReadResult result;
  QFile file(path);
  const auto refuse = [&result, &path](const QString& why) {
    result.Ok = false;
    result.Message = QStringLiteral("Could not read %1: %2").arg(path, why);
    return result;
  };
  if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
  if (file.size() > kMaxInputBytes) {
    return refuse(TooLargeMessage());
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return refuse(file.errorString());
  if (!IsRichTextName(path)) {
    ReadPlainText(bytes, document);
    result.Ok = true;
    return result;
  }
  result = Read(bytes, document);
  if (!result.Ok) return refuse(result.Message);
  return result;
}

QByteArray DocumentFileBytes(const QString& path, const QTextDocument& document) {
  return IsRichTextName(path) ? Write(document) : WritePlainText(document);
}

}  // namespace platform::rtf
