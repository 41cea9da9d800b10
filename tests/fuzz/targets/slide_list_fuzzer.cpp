// The slide list HELP.INF of the help slide show as a damaged file: at most a
// hundred slides, each from a line that holds "=", its file name and title
// without outer blanks, and its picture name built from a bounded number.
#include "fuzz_support.h"

#include "help/slide_list.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzzsupport::Bytes(data, size);
  // Every name exists, or every other one.
  for (int keep = 0; keep < 2; ++keep) {
    int seen = 0;
    const std::vector<help::Slide> slides =
        help::ParseSlideList(bytes, [&seen, keep](const QString&) { return keep == 0 || (++seen % 2) == 0; });
    FUZZ_CHECK(slides.size() <= static_cast<std::size_t>(help::kMaxSlides));
    for (const help::Slide& slide : slides) {
      FUZZ_CHECK(slide.File == slide.File.trimmed());
      FUZZ_CHECK(slide.Title == slide.Title.trimmed());
      FUZZ_CHECK(!slide.File.contains(u'=') && !slide.File.contains(u'\n') && !slide.Title.contains(u'\n'));
      FUZZ_CHECK(slide.Number >= 0 && slide.Number <= 99999);
      FUZZ_CHECK(help::SlidePictureName(slide.Number).size() <= 13);
    }
  }
  return 0;
}
