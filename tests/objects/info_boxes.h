// The Info frame's boxes (text(0) to text(14)) that stay blank for the custom
// point: Name 2, then Constellation to Notes 2. Only its name (text(0)) and
// its place (text(2), text(3)) show.
#pragma once

#include <array>

namespace objectstest {

inline constexpr std::array<int, 12> kCustomPointBlankInfoBoxes = {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

}  // namespace objectstest
