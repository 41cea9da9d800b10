#include "objects/picture_lookup.h"

#include "catalog/name_lookup.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace objects {

namespace {

// The stored widths of the names and of the type code.
constexpr int kName1Width = 16;
constexpr int kName2Width = 17;
constexpr int kTypeWidth = 5;

// Slots of ViewerImageList.
constexpr int kSurveySlot = 1;
constexpr int kClassSlot = 2;
constexpr int kUserSlot = 3;
constexpr int kUserUnderDatabaseSlot = 4;
constexpr int kPgcSlot = 5;

QString& Slot(int index) { return core::ViewerImageList[static_cast<std::size_t>(index)]; }

// A stored field of a fixed width: cut or padded with blanks.
QString Stored(const QString& field, int width) { return field.leftJustified(width, QLatin1Char(' '), true); }

// The file `relative` (components joined by '/') inside `folder`, matched
// without regard to case; empty when any component is unsafe or no such file
// exists.
QString ExistingFile(const QString& folder, const QStringList& components) {
  if (folder.isEmpty()) return QString();
  for (const QString& component : components) {
    if (!IsSafePictureName(component)) return QString();
  }
  const QString path = platform::ResolvePath(folder, components.join(QLatin1Char('/')));
  return QFileInfo(path).isFile() ? path : QString();
}

// n taken to the nearest whole number, divided by 1000, the fraction dropped.
QString ThousandsText(float n) {
  // A number beyond the range of a long integer stays at its end.
  return QString::number(core::RoundToInt32(n) / 1000);
}

QString NumberText(float n) { return core::GeneralNumberText(n).trimmed(); }

// The survey picture of the NGC or IC name of rec; `name` takes each
// designation tried.
QString SurveyPicture(const catalog::ObjectRecord& rec, const QString& folder, QString& name) {
  for (const QString& prefix : {QStringLiteral("NGC"), QStringLiteral("IC")}) {
    QString taken;
    if (rec.Name1.startsWith(prefix)) {
      taken = rec.Name1;
    } else if (rec.Name2.startsWith(prefix)) {
      taken = rec.Name2;
    } else {
      continue;
    }
    const QString numberText = core::TrimBlanks(taken.mid(3)).toString();
    name = core::TrimBlanks(taken).toString();
    if (numberText.isEmpty()) continue;
    const float n = core::ParseNumber(numberText);
    const QString letter = prefix.left(1);
    QString number;
    if (prefix == QLatin1String("NGC")) {
      number = (QStringLiteral("0000") + NumberText(n)).right(4);
    } else {
      number = numberText;
      while (number.size() > 1 && number.startsWith(QLatin1Char('0'))) number.remove(0, 1);
    }
    const QString path =
        ExistingFile(folder, {letter, ThousandsText(n), letter + number + QStringLiteral(".JPG")});
    if (!path.isEmpty()) return path;
  }
  return QString();
}

// A picture named after one of rec's designations, Name1 first, in the
// folder `folder` + `subfolder` (empty or ending in '/'), ".jpg" before
// ".gif"; `name` takes the designation found. Unsafe designations are passed
// over.
QString FolderPicture(const catalog::ObjectRecord& rec, const QString& folder, const QString& subfolder,
                      QString& name) {
  if (folder.isEmpty()) return QString();
  for (const QString* field : {&rec.Name1, &rec.Name2}) {
    const QString designation = core::StripBlanks(*field);
    if (!IsSafePictureName(designation)) continue;
    for (const char* extension : {".jpg", ".gif"}) {
      const QString path = platform::ResolvePath(folder, subfolder + designation + QLatin1String(extension));
      if (QFileInfo(path).isFile()) {
        name = designation;
        return path;
      }
    }
  }
  return QString();
}

// The class folder's name: the type code as stored, trailing blanks kept
// (blanks cannot lead out of a folder); nothing when the code without them is
// no safe name.
std::optional<QString> ClassFolder(const QString& objectType) {
  const QString stored = Stored(objectType, kTypeWidth);
  QString text = stored;
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  if (!IsSafePictureName(text)) return std::nullopt;
  return stored + QLatin1Char('/');
}

QString PgcPicture(const catalog::ObjectRecord& rec, const QString& folder) {
  float n = 0;
  const QString prefix = QStringLiteral("PGC");
  if (rec.Name1.startsWith(prefix)) n = core::ParseNumber(rec.Name1.mid(3));
  if (rec.Name2.startsWith(prefix)) n = core::ParseNumber(rec.Name2.mid(3));
  if (!(n > 0)) return QString();
  return ExistingFile(folder, {prefix, ThousandsText(n), prefix + NumberText(n) + QStringLiteral(".JPG")});
}

}  // namespace

bool IsSafePictureName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && !name.startsWith(QLatin1Char('.')) &&
         !name.contains(QLatin1String("..")) && platform::SafeFileName(name) == name;
}

QString FindObjectImages(catalog::ObjectRecord& rec, core::ChartState& state) {
  QString name;
  for (int i = kFirstPictureSlot; i <= kLastPictureSlot; ++i) Slot(i).clear();

  // A Messier object takes the record the name search finds under its names.
  if (rec.Name1.startsWith(QLatin1String("M ")) || rec.Name2.startsWith(QLatin1String("M "))) {
    catalog::ObjectRecord found;
    float ra = 0;
    float dec = 0;
    std::int16_t flag = 0;
    QString search = Stored(rec.Name1, kName1Width);
    catalog::FindObjectByName(search, state, found, ra, dec, flag);
    if (flag == 0) {
      search = Stored(rec.Name2, kName2Width);
      catalog::FindObjectByName(search, state, found, ra, dec, flag);
    }
    if (flag == 1) rec = found;
  }

  const auto& folders = state.ImageFolders;
  const QString& database = folders[core::kPictureDatabase];
  Slot(kSurveySlot) = SurveyPicture(rec, folders[core::kSurveyPictures], name);
  if (const std::optional<QString> classFolder = ClassFolder(rec.ObjectType)) {
    Slot(kClassSlot) = FolderPicture(rec, database, *classFolder, name);
  }
  Slot(kUserSlot) = FolderPicture(rec, folders[core::kUserPictures], QString(), name);
  Slot(kUserUnderDatabaseSlot) = FolderPicture(rec, database, QStringLiteral("USER/"), name);
  Slot(kPgcSlot) = PgcPicture(rec, database);
  return name;
}

QString FirstObjectImage() {
  for (int i = kFirstPictureSlot; i <= kLastPictureSlot; ++i) {
    if (!Slot(i).isEmpty()) return Slot(i);
  }
  return QString();
}

}  // namespace objects
