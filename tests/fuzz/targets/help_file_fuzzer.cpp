// The help files of HELP/ as damaged files, and the help compiler on damaged
// sources: every chapter and section of the input is listed and shown
// without passing the file's end or a table, shown lines keep 80 characters,
// and a file the decompiler accepts compiles again.
#include "fuzz_support.h"

#include "help/help_file.h"
#include "help/help_source.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzzsupport::Bytes(data, size);
  const help::HelpFile file = help::HelpFile::FromBytes(bytes);
  FUZZ_CHECK(file.BoundaryCount() <= help::kBoundarySlots);
  const QStringList titles = file.ChapterTitles();
  FUZZ_CHECK(titles.size() <= file.RecordCount());
  for (int c = 0; c <= file.BoundaryCount() + 1; ++c) {
    const std::optional<help::ChapterSections> chapter = help::ReadChapterSections(file, c);
    if (!chapter) continue;
    FUZZ_CHECK(chapter->Starts.size() <= static_cast<std::size_t>(help::kMaxSections));
    FUZZ_CHECK(chapter->LastRecord <= file.RecordCount());
    for (int s = 0; s <= static_cast<int>(chapter->Starts.size()) + 1; ++s) {
      for (const QString& line : help::SectionLines(file, *chapter, s)) FUZZ_CHECK(line.size() == help::kTextWidth);
    }
  }
  const help::DecompiledHelp source = help::DecompileHelpFile(bytes);
  if (source.Ok) FUZZ_CHECK(help::CompileHelpSource(source.Source).Ok);
  // The same bytes as a source.
  const help::CompiledHelp compiled = help::CompileHelpSource(bytes);
  if (compiled.Ok) {
    const help::DecompiledHelp back = help::DecompileHelpFile(compiled.Bytes);
    FUZZ_CHECK(back.Ok);
    FUZZ_CHECK(help::CompileHelpSource(back.Source).Bytes == compiled.Bytes);
  }
  return 0;
}
