#include "platform/text_lines.h"

#include "platform/codepage.h"

#include <QByteArray>
#include <QIODevice>

namespace platform {

namespace {

constexpr qint64 kBlockBytes = 64 * 1024;

}  // namespace

QStringList ReadCp1252Lines(QIODevice& device, qsizetype maxLines) {
  QStringList lines;
  const auto full = [&] { return maxLines >= 0 && lines.size() >= maxLines; };
  QByteArray pending;    // the start of a line not yet ended
  bool skipLf = false;   // a block ended with CR: an LF opening the next belongs to it
  while (!full()) {
    const QByteArray block = device.read(kBlockBytes);
    if (block.isEmpty()) break;
    qsizetype start = 0;
    if (skipLf && block.front() == '\n') start = 1;
    skipLf = false;
    for (qsizetype i = start; i < block.size() && !full(); ++i) {
      const char c = block[i];
      if (c != '\r' && c != '\n') continue;
      pending.append(block.constData() + start, i - start);
      lines << DecodeCp1252(pending);
      pending.clear();
      if (c == '\r') {
        if (i + 1 < block.size() && block[i + 1] == '\n') {
          ++i;
        } else if (i + 1 == block.size()) {
          skipLf = true;
        }
      }
      start = i + 1;
    }
    if (!full() && start < block.size()) pending.append(block.constData() + start, block.size() - start);
  }
  // A last line without its line end.
  if (!full() && !pending.isEmpty()) lines << DecodeCp1252(pending);
  return lines;
}

}  // namespace platform
