// The constellation label file ("conslab.txt") as a damaged or hand-made
// file: the read stops at the first bad record with finite numbers only, and
// reads at most one record a line.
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
  bool complete = false;
  const std::vector<atlas::ConstellationLabel> labels = atlas::ReadConstellationLabels(bytes, &complete);
  FUZZ_CHECK(labels.size() <= static_cast<std::size_t>(bytes.count('\n')) + 1);
  for (const atlas::ConstellationLabel& label : labels) {
    FUZZ_CHECK(std::isfinite(label.Ra) && std::isfinite(label.Dec));
    FUZZ_CHECK(!label.Text.contains(u'\n'));
  }
  // Reading again gives the same records.
  bool again = !complete;
  FUZZ_CHECK(atlas::ReadConstellationLabels(bytes, &again) == labels && again == complete);
  return 0;
}
