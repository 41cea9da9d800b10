// A horizon file (.hor) as a damaged or hand-edited file: the count stays
// within -1 .. 1000 and within the numbers the file can hold, the default
// horizon loads from it without failing, and what the writer makes of the
// nodes read reads back as the same nodes.
#include "fuzz_support.h"

#include "skyview/horizon_profile.h"

#include <algorithm>
#include <cmath>

namespace {

// Seven digits of a value near the end of the Single range may round past
// it; such values are no horizon nodes and are not compared.
bool Close(float a, float b) {
  return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b)) + 1e-37f;
}

bool NearTheEndOfTheRange(const skyview::HorizonProfileTable& profile) {
  for (int i = 0; i < profile.Count; ++i) {
    const skyview::HorizonNode& node = profile.Nodes[static_cast<std::size_t>(i)];
    if (std::fabs(node.Azimuth) > 1e37f || std::fabs(node.Altitude) > 1e37f) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ResetState();
  const QByteArray bytes = fuzzsupport::Bytes(data, size);
  skyview::HorizonProfileTable profile;
  const bool read = skyview::ReadHorizonText(bytes, profile);
  FUZZ_CHECK(read == (profile.Count >= 0));
  FUZZ_CHECK(profile.Count >= -1 && profile.Count <= skyview::kHorizonNodeCapacity);
  // Every node takes at least two characters and a separator.
  FUZZ_CHECK(profile.Count <= static_cast<int>(size / 3) + 1);

  fuzzsupport::WriteRootFile(QStringLiteral("DEFAULT.HOR"), bytes);
  skyview::LoadDefaultHorizon();
  FUZZ_CHECK(skyview::HorizonProfile.Count == profile.Count);

  if (profile.Count > 0) {
    skyview::HorizonProfileTable back;
    const bool again = skyview::ReadHorizonText(skyview::HorizonFileText(profile), back);
    if (!again) {
      FUZZ_CHECK(NearTheEndOfTheRange(profile));
    } else {
      FUZZ_CHECK(back.Count == profile.Count);
      for (int i = 0; i < back.Count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        FUZZ_CHECK(Close(back.Nodes[k].Azimuth, profile.Nodes[k].Azimuth));
        FUZZ_CHECK(Close(back.Nodes[k].Altitude, profile.Nodes[k].Altitude));
      }
    }
    FUZZ_CHECK(skyview::WriteDefaultHorizon());
  }
  skyview::ResetHorizonProfile();
  return 0;
}
