#include "platform/codepage.h"

#include <array>

namespace platform {

namespace {

// Bytes 0x80..0x9F. Unassigned bytes map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// The byte for a character, or -1.
int ByteFor(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (std::size_t i = 0; i < kHighTable.size(); ++i) {
    if (kHighTable[i] == u) return static_cast<int>(0x80 + i);
  }
  return -1;
}

}  // namespace

QChar DecodeCp1252Byte(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return QChar(kHighTable[byte - 0x80]);
  return QChar(static_cast<char16_t>(byte));
}

QString DecodeCp1252(QByteArrayView bytes) {
  QString text;
  DecodeCp1252Into(bytes, text);
  return text;
}

void DecodeCp1252Into(QByteArrayView bytes, QString& text) {
  text.resize(bytes.size());
  QChar* out = text.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    out[i] = DecodeCp1252Byte(static_cast<unsigned char>(bytes[i]));
  }
}

QByteArray EncodeCp1252(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      bytes += '?';
      ++i;
      continue;
    }
    const int byte = ByteFor(c.unicode());
    bytes += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return bytes;
}

int Cp1252Code(QChar c) { return ByteFor(c.unicode()); }

QChar UpperCp1252(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return u >= u'a' && u <= u'z' ? QChar(static_cast<char16_t>(u - 32)) : c;
  const QChar upper = c.toUpper();
  return upper != c && ByteFor(upper.unicode()) >= 0 ? upper : c;
}

QString UpperCp1252(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && UpperCp1252(text[i]) == text[i]) ++i;
  if (i == text.size()) return text;
  QString out = text;
  for (; i < out.size(); ++i) out[i] = UpperCp1252(out[i]);
  return out;
}

char UpperCp1252Byte(char byte) {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const QChar upper = UpperCp1252(DecodeCp1252Byte(static_cast<unsigned char>(b)));
      t[static_cast<std::size_t>(b)] = static_cast<char>(ByteFor(upper.unicode()));
    }
    return t;
  }();
  return table[static_cast<unsigned char>(byte)];
}

}  // namespace platform
