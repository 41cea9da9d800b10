/*
 * Builds the card by appending its lines to a list in a fixed order and joining them at the end.
 * Empty lines and rules are appended whatever the boxes hold, so a blank box never moves the texts
 * below it.
 */
#include "objects/info_card.h"

#include "core/text_helpers.h"

#include <QStringList>

namespace objects {

namespace {

// The boxes of the data panel that the card reads.
enum Box : std::size_t {
  // Each value is an index into InfoCardFields::Boxes, so it follows the panel's numbering and not
  // the card's order; 22 is the last index of the 23 boxes.
  kName1 = 0,
  kName2 = 1,
  kRa = 2,
  kDec = 3,
  kConstellation = 4,
  kType = 5,
  kClass = 6,
  kFirstData = 7,  // text(7) .. text(10), under the four data captions
  kSkyAtlasChart = 11,
  kUranometriaChart = 12,
  kDescription = 13,
  kNotes = 14,
  kRise = 15,
  kTransit = 16,
  kSet = 17,
  kAzimuth = 18,
  kHeight = 19,
  kHbcChart = 20,
  kMillenniumChart = 21,
  kU2Chart = 22,
};

QString S(const QString& text) { return core::StripBlanks(text); }

}  // namespace

QString InfoCardText(const InfoCardFields& fields) {
  const auto& t = fields.Boxes;
  const QString rule(kInfoCardRuleLength, QChar(kInfoCardRuleChar));
  QStringList lines;
  lines << S(t[kName1]) + QStringLiteral("   ") + S(t[kName2]);
  // The parentheses are added before the blanks are stripped, so a blank constellation shows as
  // "()".
  lines << QStringLiteral("R.A.= ") + t[kRa] + QStringLiteral("   DEC.= ") + t[kDec] + QStringLiteral("  ") +
               S(QStringLiteral("(") + t[kConstellation] + QStringLiteral(")"));
  lines << QStringLiteral("Uranometria =  U1: ") + t[kUranometriaChart] + QStringLiteral("  /  U2: ") + t[kU2Chart];
  lines << QStringLiteral("S2000:") + t[kSkyAtlasChart] + QStringLiteral("  /  HBC:") + t[kHbcChart] +
               QStringLiteral("  /  Millennium:") + t[kMillenniumChart];
  lines << QString();
  lines << rule;
  lines << S(fields.TypeCaption) + QStringLiteral(" = ") + S(t[kType]) + QStringLiteral(" ") + t[kClass];
  for (std::size_t i = 0; i < fields.DataCaptions.size(); ++i) {
    // Caption i goes with box 7 + i, so the four captions take boxes 7 to 10; a fifth would read
    // the atlas chart in box 11.
    lines << S(fields.DataCaptions[i]) + QStringLiteral(" = ") + t[kFirstData + i];
  }
  lines << S(t[kDescription]);
  lines << S(t[kNotes]);
  lines << QString();
  lines << rule;
  // The labels are 20 characters each, so that the values line up in the
  // card's fixed-pitch font.
  lines << QStringLiteral("Rise............... ") + t[kRise];
  lines << QStringLiteral("Transit............ ") + t[kTransit];
  lines << QStringLiteral("Set................ ") + t[kSet];
  lines << QStringLiteral("Azimuth............ ") + S(t[kAzimuth]);
  lines << QStringLiteral("Height............. ") + S(t[kHeight]);
  const QString crLf = QStringLiteral("\r\n");
  // The join puts CR LF only between lines, so the last line gets its own here.
  return lines.join(crLf) + crLf;
}

}  // namespace objects
