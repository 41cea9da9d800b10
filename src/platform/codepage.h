// Windows-1252, the single-byte code page of the data files. Bytes 0x80..0x9F
// follow the code page's table; its five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) decode to the C1 control characters of the same value, so every
// byte sequence survives a decode and encode unchanged. The degree sign of the
// files is byte 0xBA (U+00BA, º).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

QChar DecodeCp1252Byte(unsigned char byte);
QString DecodeCp1252(QByteArrayView bytes);
// The same into text, whose buffer is reused when it is large enough and not
// shared.
void DecodeCp1252Into(QByteArrayView bytes, QString& text);
// Characters the code page has no byte for become '?' (one per character,
// also for characters outside the Basic Multilingual Plane).
QByteArray EncodeCp1252(QStringView text);
// The byte of a character in the code page, or -1 when it has none.
int Cp1252Code(QChar c);

// Upper case as the code page has it, one character at a time: a letter whose
// capital the code page lacks (ß, µ) stays as it is, and the length never
// changes. A text without small letters comes back shared, uncopied.
QChar UpperCp1252(QChar c);
QString UpperCp1252(const QString& text);
// The same for one byte of the code page.
char UpperCp1252Byte(char byte);

}  // namespace platform
