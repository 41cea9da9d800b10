/*
 * Turns the raw bytes of a slide list into slides: ParseSlideList cuts the decoded text into
 * lines, asks the caller's `exists` about each file name and takes the number from SlideNumber.
 * SlidePictureName builds a picture's name from that number.
 */
#include "help/slide_list.h"

#include "platform/codepage.h"

namespace help {

int SlideNumber(const QString& fileName) {
  qsizetype i = 4;
  while (i < fileName.size() && fileName.at(i) == u' ') ++i;
  int number = 0;
  // "HELP07.JPG" reads 0, then 7, and stops at the dot, giving 7. The five-digit limit keeps the
  // result at 99999 or less, so it fits an int.
  for (int digits = 0; i < fileName.size() && digits < 5; ++i, ++digits) {
    const QChar c = fileName.at(i);
    if (c < u'0' || c > u'9') break;
    number = number * 10 + (c.unicode() - u'0');
  }
  return number;
}

QString SlidePictureName(int number) { return QStringLiteral("HELP%1.JPG").arg(number); }

std::vector<Slide> ParseSlideList(QByteArrayView bytes, const std::function<bool(const QString&)>& exists) {
  std::vector<Slide> slides;
  const QString text = platform::DecodeCp1252(bytes);
  qsizetype start = 0;
  while (start < text.size() && slides.size() < static_cast<std::size_t>(kMaxSlides)) {
    qsizetype end = start;
    while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n') ++end;
    const QStringView line = QStringView(text).mid(start, end - start);
    // CR LF ends one line.
    start = end + ((end + 1 < text.size() && text.at(end) == u'\r' && text.at(end + 1) == u'\n') ? 2 : 1);
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) continue;
    Slide slide;
    slide.File = line.left(equals).trimmed().toString();
    // Rejected lines add no slide, so they do not count towards kMaxSlides.
    if (!exists(slide.File)) continue;
    slide.Title = line.mid(equals + 1).trimmed().toString();
    slide.Number = SlideNumber(slide.File);
    slides.push_back(std::move(slide));
  }
  return slides;
}

}  // namespace help
