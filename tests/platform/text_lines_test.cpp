#include "platform/text_lines.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QStringList Read(const QByteArray& bytes, qsizetype maxLines = -1) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
  return platform::ReadCp1252Lines(buffer, maxLines);
}

TEST(TextLines, LineEndsAsLineInputReadsThem) {
  struct Case {
    QByteArray Bytes;
    QStringList Lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.Bytes), c.Lines) << c.Bytes.toStdString();
}

TEST(TextLines, BytesDecodeFromTheCodePage) {
  // 0x80 is the euro sign, 0xBA the degree sign of the data files, 0xE9 é.
  EXPECT_EQ(Read("\x80 5\xBA\r\ncaf\xE9"), (QStringList{QString::fromUtf8("\u20AC 5\u00BA"), QString::fromUtf8("caf\u00E9")}));
}

TEST(TextLines, ALimitStopsTheReading) {
  QByteArray bytes;
  for (int i = 0; i < 20000; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
  EXPECT_EQ(Read(bytes).size(), 20000);
  const QStringList first = Read(bytes, 10001);
  ASSERT_EQ(first.size(), 10001);
  EXPECT_EQ(first.last(), QStringLiteral("line 10000"));
  EXPECT_TRUE(Read(bytes, 0).isEmpty());
  // A limit above the count reads every line.
  EXPECT_EQ(Read("a\r\nb", 5), (QStringList{"a", "b"}));
}

TEST(TextLines, ACrLfAcrossTwoBlocksEndsOneLine) {
  // The reader's blocks are 64 KiB: put the CR last in the first block.
  const qsizetype block = 64 * 1024;
  QByteArray bytes(block - 1, 'x');
  bytes += "\r\nnext\rlast";
  const QStringList lines = Read(bytes);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0].size(), block - 1);
  EXPECT_EQ(lines[1], QStringLiteral("next"));
  EXPECT_EQ(lines[2], QStringLiteral("last"));
  // A line longer than a block stays one line.
  QByteArray longLine(3 * block + 5, 'y');
  EXPECT_EQ(Read(longLine + "\nz"), (QStringList{QString::fromLatin1(longLine), "z"}));
}

}  // namespace
