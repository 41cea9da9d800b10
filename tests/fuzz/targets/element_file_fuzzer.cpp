// An orbital-element file as a damaged or hand-edited file, read as comets
// and as minor planets: the marker and the key line are found or not, every
// body line is read without reaching past the line, every body's orbit is
// computed or refused, and its list line gives its index back.
#include "fuzz_support.h"

#include "astro/keplerian_orbits.h"
#include "solarsys/element_files.h"
#include "solarsys/minor_body_tables.h"

#include <cmath>

namespace {

void ReadAs(const QByteArray& bytes, int16_t kind) {
  solarsys::ElementFile file(bytes, kind);
  FUZZ_CHECK(file.ByteLength() == bytes.size());
  FUZZ_CHECK(file.LineCount() <= bytes.count('\n') + 1);
  FUZZ_CHECK(file.HasMarker() || file.LineCount() == 0);
  for (const solarsys::ElementField& field : file.Columns().Fields) {
    FUZZ_CHECK(field.First >= 0 && field.Width >= 0);
    FUZZ_CHECK((field.First == 0) == (field.Width == 0));
  }
  const int count = std::min(file.LineCount(), 200);
  for (int i = 0; i < count; ++i) {
    astro::OrbitalElements elements = file.Line(i);
    FUZZ_CHECK(elements.Kind == kind);
    astro::BodyPosition body;
    int16_t ok = 0;
    astro::OrbitPosition(elements, 2459914.5, 0.3, -0.8, -0.35, body, ok);
    FUZZ_CHECK(ok == 0 || ok == 1);
    if (ok == 1) {
      FUZZ_CHECK(body.RA >= 0 && body.RA <= 24);
      const QString line = solarsys::MinorBodyListLine(QString(), body.Magnitude, i + 1, body.Name);
      FUZZ_CHECK(solarsys::ListLineIndex(line) == i + 1);
    }
  }
  file.ReadAllLines();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartWithBareResourceFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzzsupport::Bytes(data, size);
  fuzzsupport::ResetState();
  ReadAs(bytes, astro::kCometOrbit);
  ReadAs(bytes, astro::kMinorPlanetOrbit);
  return 0;
}
