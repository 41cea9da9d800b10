#include "core/display_options.h"

#include "core/control_names.h"

#include <array>

namespace core {

DisplayOptions CurrentDisplayOptions;

namespace {

struct MirroredOption {
  const QString& Control;
  int16_t DisplayOptions::*Option;
};

const std::array<MirroredOption, 4>& MirroredOptions() {
  static const std::array<MirroredOption, 4> options = {{
      {kSpectralCheck, &DisplayOptions::SpectralColours},
      {kFullCardsCheck, &DisplayOptions::FullCards},
      {kRiseSetCheck, &DisplayOptions::RiseSetOnCards},
      {kAlwaysFullTheoryOption, &DisplayOptions::AlwaysFullTheory},
  }};
  return options;
}

}  // namespace

void ResetDisplayOptions() { CurrentDisplayOptions = DisplayOptions(); }

void MirrorDisplayOption(const QString& control, int value) {
  for (const MirroredOption& mirrored : MirroredOptions()) {
    if (mirrored.Control == control) {
      CurrentDisplayOptions.*mirrored.Option = static_cast<int16_t>(value);
    }
  }
}

void ResetMirroredDisplayOptions() {
  for (const MirroredOption& mirrored : MirroredOptions()) {
    CurrentDisplayOptions.*mirrored.Option = 0;
  }
}

}  // namespace core
