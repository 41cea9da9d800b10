// A telescope's reply as any bytes the port may deliver: the reader of each
// position query accepts only a text of its shown form and range, and that
// text, written back in the mount's short form, reads as itself; a target
// text either builds commands whose arguments read back as the same target
// or builds nothing.
#include "fuzz_support.h"

#include "platform/codepage.h"
#include "telescope/lx200_protocol.h"

#include <QRegularExpression>

namespace {

using telescope::PositionQuery;

// The shown form of each query and its range.
bool ShownFormInRange(PositionQuery query, const QString& shown) {
  static const QRegularExpression kRa(QStringLiteral("^(\\d\\d) (\\d\\d)\\.\\d$"));
  static const QRegularExpression kSigned(QStringLiteral("^[+-](\\d\\d) (\\d\\d)$"));
  static const QRegularExpression kAzimuth(QStringLiteral("^(\\d\\d\\d) (\\d\\d)$"));
  static const QRegularExpression kTime(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)$"));
  QRegularExpressionMatch m;
  switch (query) {
    case PositionQuery::RightAscension:
      m = kRa.match(shown);
      return m.hasMatch() && m.captured(1).toInt() < 24 && m.captured(2).toInt() < 60;
    case PositionQuery::Declination:
    case PositionQuery::Altitude:
      m = kSigned.match(shown);
      return m.hasMatch() && m.captured(2).toInt() < 60 && m.captured(1).toInt() * 60 + m.captured(2).toInt() <= 5400;
    case PositionQuery::Azimuth:
      m = kAzimuth.match(shown);
      return m.hasMatch() && m.captured(1).toInt() < 360 && m.captured(2).toInt() < 60;
    case PositionQuery::SiderealTime:
      m = kTime.match(shown);
      return m.hasMatch() && m.captured(1).toInt() < 24 && m.captured(2).toInt() < 60 && m.captured(3).toInt() < 60;
  }
  return false;
}

// The shown text as the mount's short reply.
QString AsShortReply(PositionQuery query, QString shown) {
  switch (query) {
    case PositionQuery::RightAscension: shown[2] = u':'; break;
    case PositionQuery::Declination:
    case PositionQuery::Altitude: shown[3] = u'*'; break;
    case PositionQuery::Azimuth: shown[3] = QChar(telescope::lx200::kDegreeSign); break;
    case PositionQuery::SiderealTime: break;
  }
  return shown + QLatin1Char('#');
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = platform::DecodeCp1252(fuzzsupport::Bytes(data, size));
  for (int q = 1; q <= telescope::kPositionQueries; ++q) {
    const auto query = static_cast<PositionQuery>(q);
    const std::optional<QString> shown = telescope::ReadPositionReply(query, text);
    if (!shown) continue;
    FUZZ_CHECK(text.contains(QLatin1Char('#')));
    FUZZ_CHECK(ShownFormInRange(query, *shown));
    FUZZ_CHECK(telescope::ReadPositionReply(query, AsShortReply(query, *shown)) == shown);
    // The first reply counts: what follows it changes nothing.
    FUZZ_CHECK(telescope::ReadPositionReply(query, text + text) == shown);
  }

  // A target text pair: what is built reads back, as the mount's own reply,
  // as the target it was built from.
  const int blank = text.indexOf(QLatin1Char('\n'));
  const QString ra = blank < 0 ? text : text.left(blank);
  const QString dec = blank < 0 ? QString() : text.mid(blank + 1);
  const telescope::SlewCommands slew = telescope::BuildSlewCommands(ra, dec);
  if (slew.Check != telescope::TargetCheck::Valid) {
    FUZZ_CHECK(slew.Commands.isEmpty());
    return 0;
  }
  FUZZ_CHECK(slew.Commands.size() == 3 && slew.Commands[2] == telescope::lx200::kSlewToTarget);
  const std::optional<QString> raShown =
      telescope::ReadPositionReply(PositionQuery::RightAscension, slew.Commands[0].mid(3));
  const std::optional<QString> decShown =
      telescope::ReadPositionReply(PositionQuery::Declination, slew.Commands[1].mid(3));
  FUZZ_CHECK(raShown && decShown);
  FUZZ_CHECK(telescope::BuildTargetRaCommand(*raShown) == slew.Commands[0]);
  // A declination of minus zero reads back as plus zero.
  const QString minusZero = QStringLiteral(":Sd-00") + QChar(telescope::lx200::kDegreeSign) + QStringLiteral("00#");
  FUZZ_CHECK(telescope::BuildTargetDecCommand(*decShown) == slew.Commands[1] || slew.Commands[1] == minusZero);
  return 0;
}
