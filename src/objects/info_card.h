// The information card of the active object: a fixed-layout text of twenty
// lines that the docked viewer shows in place of its picture or chart. It is
// built from what the toolbox's data panel shows (its boxes and captions as
// the information panel filled them), not from the record, so that the card
// always says what the panel says.
#pragma once

#include <QString>

#include <array>

namespace objects {

// The card's twenty lines.
inline constexpr int kInfoCardLines = 20;
// The rules of lines 6 and 15: 70 macrons (byte 175 of Windows-1252, U+00AF).
inline constexpr int kInfoCardRuleLength = 70;
inline constexpr char16_t kInfoCardRuleChar = u'\u00AF';

// What the card reads from the data panel.
struct InfoCardFields {
  // The panel's boxes text(0) .. text(22), as they stand.
  std::array<QString, 23> Boxes;
  // The captions of the type line (Label1(3)) and of the four data lines
  // (Label1(7), (8), (13) and (14)), which follow the kind of object.
  QString TypeCaption;
  std::array<QString, 4> DataCaptions;
};

// The card, each line (the last one too) ended by CR LF. Names, notes,
// captions, the azimuth and the height lose every blank; the position,
// chart numbers, data values and times are taken as they stand.
QString InfoCardText(const InfoCardFields& fields);

}  // namespace objects
