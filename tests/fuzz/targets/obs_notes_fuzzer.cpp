// The observation notes HELP/NGC.OBS and HELP/IC.OBS as damaged files: a
// note is read for any number without passing the file's end, an accepted
// note names its number in its first ten characters, and the note an object
// shows is one of the two files' notes. The input is both files.
#include "fuzz_support.h"

#include "catalog/active_object.h"
#include "catalog/obs_notes.h"

#include <optional>

namespace {

const QString kNgc = QStringLiteral("HELP/NGC.OBS");
const QString kIc = QStringLiteral("HELP/IC.OBS");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ResetState();
  catalog::ClearObsNoteCache();
  const QByteArray bytes = fuzzsupport::Bytes(data, size);
  fuzzsupport::WriteRootFile(kNgc, bytes);
  fuzzsupport::WriteRootFile(kIc, bytes);
  const QString path = fuzzsupport::Root() + kNgc;

  // The numbers of the first entries, their neighbours and some outside.
  const int last = static_cast<int>(size / 6);
  for (const int number : {0, -1, 1, 2, 224, 32767, 65536, last, last + 1}) {
    const QString note = catalog::ReadObsNote(number, path);
    FUZZ_CHECK(note.size() <= static_cast<qsizetype>(size));
    if (!note.isEmpty()) FUZZ_CHECK(note.left(10).contains(QString::number(number)));
    // Read again from the kept notes: the same text.
    FUZZ_CHECK(catalog::ReadObsNote(number, path) == note);
  }
  catalog::ObjectRecord rec = catalog::ClearedObjectRecord();
  rec.Name1 = QStringLiteral("NGC 2");
  rec.Name2 = QStringLiteral("IC 1");
  const std::optional<QString> shown = catalog::ObsNoteText(rec, fuzzsupport::Root());
  FUZZ_CHECK(shown.has_value());
  FUZZ_CHECK(shown->size() <= static_cast<qsizetype>(size));
  return 0;
}
