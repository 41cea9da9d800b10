// The batch panel's set-up file BATCH_CONFIG.INI as a damaged or hand-made
// file: its lines and key values are read without passing its end, only the
// first twenty lines count, every value is trimmed and stands in one of
// those lines after its key at the line's start, and a file written from the
// values reads back as the same values.
#include "fuzz_support.h"

#include "planner/batch_config_file.h"

namespace {

// Whether `value` is the trimmed rest of a counted line that starts with `key`.
bool StandsAfterKey(const QStringList& lines, const QString& key, const QString& value) {
  for (const QString& line : lines.mid(0, planner::kBatchConfigLines)) {
    if (line.startsWith(key) && line.mid(key.size()).trimmed() == value) return true;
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
  const QStringList lines = planner::BatchConfigLines(bytes);
  FUZZ_CHECK(static_cast<std::size_t>(lines.size()) <= size + 1);
  qsizetype characters = 0;
  for (const QString& line : lines) {
    FUZZ_CHECK(!line.contains(QLatin1Char('\n')));
    characters += line.size();
  }
  FUZZ_CHECK(static_cast<std::size_t>(characters) <= size);

  const planner::BatchConfig config = planner::ParseBatchConfig(lines);
  const std::pair<QString, const QString*> keys[] = {{QStringLiteral("ATLAS_FOLDER="), &config.AtlasFolder},
                                                     {QStringLiteral("INPUT_LIST_FILE="), &config.InputListFile},
                                                     {QStringLiteral("OUTPUT_DIR="), &config.OutputDir}};
  QByteArray again;
  for (const auto& [key, value] : keys) {
    FUZZ_CHECK(*value == value->trimmed());
    if (!value->isEmpty()) FUZZ_CHECK(StandsAfterKey(lines, key, *value));
    again += (key + *value).toLatin1() + "\r\n";
  }
  // Values of Latin-1 text written back read as the same values.
  bool latin1 = true;
  for (const auto& [key, value] : keys) {
    for (const QChar c : *value) latin1 = latin1 && c.unicode() < 0x80;
  }
  if (latin1) {
    const planner::BatchConfig back = planner::ParseBatchConfig(planner::BatchConfigLines(again));
    FUZZ_CHECK(back.AtlasFolder == config.AtlasFolder);
    FUZZ_CHECK(back.InputListFile == config.InputListFile);
    FUZZ_CHECK(back.OutputDir == config.OutputDir);
  }
  return 0;
}
