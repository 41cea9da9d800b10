// The accessories file as a damaged or hand-made file: its lines are read
// without passing the file's end, and the list read survives a write and a
// second read.
#include "fuzz_support.h"

#include "core/settings_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ResetState();
  const QString name = QString::fromLatin1(core::kAccessoriesFileName);
  fuzzsupport::WriteRootFile(name, fuzzsupport::Bytes(data, size));
  const QString path = fuzzsupport::Root() + name;

  const std::optional<QStringList> lines = core::ReadAccessoriesFile(path);
  FUZZ_CHECK(lines.has_value());
  FUZZ_CHECK(lines->size() <= static_cast<qsizetype>(size) / core::kAccessoryRecordSize);
  for (const QString& line : *lines) {
    FUZZ_CHECK(!line.isEmpty() && line.size() <= core::kAccessoryRecordSize);
  }

  fuzzsupport::RemoveRootFile(name);
  FUZZ_CHECK(core::WriteAccessoriesFile(path, *lines));
  if (lines->isEmpty()) return 0;  // an empty list writes nothing
  const std::optional<QStringList> again = core::ReadAccessoriesFile(path);
  FUZZ_CHECK(again.has_value() && *again == *lines);
  return 0;
}
