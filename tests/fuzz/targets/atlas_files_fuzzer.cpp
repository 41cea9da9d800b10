// An atlas setup file (.atl) and a limits file (.lim) as damaged or
// hand-made files: the setup read keeps colours and tick values in their
// ranges, what the writer makes of it reads back to the same bytes, and the
// limits read stays within its bound with finite numbers.
#include "fuzz_support.h"

#include "atlas/atlas_files.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ResetState();
  const QByteArray bytes = fuzzsupport::Bytes(data, size);

  atlas::AtlasSetup setup;
  setup.Checks.fill(1);
  setup.Colours.fill(0x808080);
  atlas::ReadAtlasSetup(bytes, setup);
  for (platform::Colour colour : setup.Colours) FUZZ_CHECK(colour >= 0 && colour <= 0xFFFFFF);
  for (int check : setup.Checks) FUZZ_CHECK(check == 0 || check == 1);
  const QByteArray written = atlas::AtlasSetupBytes(setup);
  FUZZ_CHECK(written.count("\r\n") == atlas::kSetupLineCount);
  atlas::AtlasSetup again;
  atlas::ReadAtlasSetup(written, again);
  FUZZ_CHECK(atlas::AtlasSetupBytes(again) == written);
  FUZZ_CHECK(again.Colours == setup.Colours && again.Checks == setup.Checks);

  const auto rows = atlas::ReadAtlasLimits(bytes);
  FUZZ_CHECK(rows.size() <= static_cast<std::size_t>(atlas::kMaxAtlasCharts));
  FUZZ_CHECK(rows.size() <= static_cast<std::size_t>(bytes.count('\n')) + 1);
  for (const auto& row : rows) {
    if (!row) continue;
    for (float value : *row) FUZZ_CHECK(std::isfinite(value));
  }
  return 0;
}
