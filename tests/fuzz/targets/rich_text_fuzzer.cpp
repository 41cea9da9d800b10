// A rich-text file as a damaged or hand-made file: the reader loads it or
// refuses it with a message, a refused file leaves the document as it was,
// and what the writer makes of a loaded document reads back as the same
// text.
#include "fuzz_support.h"

#include "platform/rtf.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzzsupport::Bytes(data, size);
  QTextDocument document;
  document.setPlainText(QStringLiteral("kept"));
  const platform::rtf::ReadResult result = platform::rtf::Read(bytes, document);
  if (!result.Ok) {
    FUZZ_CHECK(!result.Message.isEmpty());
    FUZZ_CHECK(document.toPlainText() == QStringLiteral("kept"));
    return 0;
  }
  FUZZ_CHECK(result.SkippedPictures >= 0);
  // The writer's file reads back as the same text, and is written the same
  // way again.
  const QByteArray written = platform::rtf::Write(document);
  QTextDocument again;
  FUZZ_CHECK(platform::rtf::Read(written, again).Ok);
  FUZZ_CHECK(again.toPlainText() == document.toPlainText());
  FUZZ_CHECK(platform::rtf::Write(again) == written);
  return 0;
}
