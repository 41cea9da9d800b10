/*
 * Searches catalogue volumes for objects that meet several conditions at once. Box texts become
 * conditions, which are to be cleaned and rid of half-filled ranges first; CrossSearch then runs
 * SearchDatabase on each chosen volume that exists and gathers lines, labels and problems in one
 * result. Within a volume, the names or one other condition supply the candidate records, and the
 * remaining conditions strike out those that do not fit. PresetDatabaseChecks and UsableDatabases
 * share DatabaseCheckEnabled, so the presets must run before the usable set is computed.
 */
#include "catalog/cross_search.h"

#include "catalog/active_object.h"
#include "catalog/field_text.h"
#include "catalog/index_search.h"
#include "catalog/name_lookup.h"
#include "core/chart_state.h"
#include "platform/paths.h"

namespace catalog {

namespace {

constexpr int kProgLabelWidth = 14;

// The thirteen conditions in the order the search sets them up: the name
// range tried against both name columns, then one condition per field.
struct ConditionSpec {
  int Field;
  QString CrossSearchConditions::* Single;  // a single-value condition
  SearchRange CrossSearchConditions::* Range;   // a range condition
};

constexpr int kConditionCount = 13;
constexpr int kFirstFilterCondition = 3;  // conditions 1 and 2 are the names

// Slot 0 is a placeholder so that condition numbers count from 1. Each later entry sets exactly
// one of the two member pointers, because the search follows Range when it is set and otherwise
// Single. Both name entries point at the same range, so one pair of boxes is looked up in two
// index columns.
const std::array<ConditionSpec, kConditionCount + 1> kConditions = {{
    {0, nullptr, nullptr},
    {kFieldName1, nullptr, &CrossSearchConditions::Name},
    {kFieldName2, nullptr, &CrossSearchConditions::Name},
    {kFieldObjectType, &CrossSearchConditions::Type, nullptr},
    {kFieldConstellation, &CrossSearchConditions::Constellation, nullptr},
    {kFieldRaText, nullptr, &CrossSearchConditions::RightAscension},
    {kFieldDecText, nullptr, &CrossSearchConditions::Declination},
    {kFieldMagnitude, nullptr, &CrossSearchConditions::Magnitude},
    {kFieldUranometriaChart, &CrossSearchConditions::UranometriaChart, nullptr},
    {kFieldSkyAtlasChart, &CrossSearchConditions::SkyAtlasChart, nullptr},
    {kFieldSizeText, nullptr, &CrossSearchConditions::MajorAxis},
    {kFieldClassText, &CrossSearchConditions::ClassText, nullptr},
    {kFieldStarsOrPa, nullptr, &CrossSearchConditions::NumberOfStars},
    {kFieldBrightestStar, nullptr, &CrossSearchConditions::BrightestStar},
}};

// The boxes Text4(0)..Text4(18) as the fields of the conditions.
std::array<QString*, kSearchBoxCount> BoxFields(CrossSearchConditions& c) {
  // Both copy directions between boxes and conditions rely on this order: box 5, for instance, is
  // the lower right ascension. The pointers lead into c and are valid only while it lives.
  return {&c.Name.From,           &c.Name.To,           &c.Type,
          &c.ClassText,           &c.Constellation,     &c.RightAscension.From,
          &c.RightAscension.To,   &c.Declination.From,  &c.Declination.To,
          &c.Magnitude.From,      &c.Magnitude.To,      &c.BrightestStar.From,
          &c.BrightestStar.To,    &c.UranometriaChart,  &c.SkyAtlasChart,
          &c.MajorAxis.From,      &c.MajorAxis.To,      &c.NumberOfStars.From,
          &c.NumberOfStars.To};
}

// A name range matches only designations of the typed catalogue: the from
// name up to and including its first blank ("NGC "), or nothing.
QString NamePrefix(const QString& fromName) {
  // "NGC 224" gives "NGC ", with the blank kept so that a longer catalogue name beginning with the
  // same letters does not match. "M31" has no blank and gives an empty prefix, which every record
  // passes.
  const qsizetype blank = fromName.indexOf(u' ');
  return blank < 0 ? QString() : fromName.left(blank + 1);
}

}  // namespace

// --- the databases ---------------------------------------------------------

const QString SearchDatabaseFolders = QStringLiteral(" GENERAL/   GALXY/   DBLST/   VARST/ NONSTEL/   BRTST/");

// Starts all false, so UsableDatabases finds nothing until PresetDatabaseChecks has recorded which
// volumes exist.
std::array<bool, kSearchDatabaseCount> DatabaseCheckEnabled{};

SearchDatabaseEntry SearchDatabaseAt(int k) {
  SearchDatabaseEntry entry;
  constexpr int kFolderBoxes = kSearchFolderSlots * kSearchVolumesPerFolder;
  if (k >= 0 && k < kFolderBoxes) {
    // The slots are nine characters wide and filled with blanks on the left, hence the trim: k = 0
    // gives "GENERAL/" with volume 0, and the caption drops the slash.
    entry.Folder = TrimLeadingBlanks(SearchDatabaseFolders.mid(9 * (k / kSearchVolumesPerFolder), 9));
    entry.Volume = k % kSearchVolumesPerFolder;
    entry.Caption = entry.Volume == 0 ? entry.Folder.chopped(1) : QStringLiteral("Annex-%1").arg(entry.Volume);
  } else if (k >= kFolderBoxes && k < kSearchDatabaseCount) {
    entry.Caption = QStringLiteral("USER%1").arg(k - kFolderBoxes + 1);
    entry.Folder = entry.Caption + u'/';
  }
  return entry;
}

QString SearchDatabaseFolder(const QString& rootFolder, int k) {
  const SearchDatabaseEntry entry = SearchDatabaseAt(k);
  if (entry.Folder.isEmpty()) return QString();
  return platform::FolderText(platform::ResolvePath(TrimLeadingBlanks(rootFolder), entry.Folder));
}

bool SearchDatabaseExists(const QString& rootFolder, int k) {
  return VolumeFilesExist(SearchDatabaseFolder(rootFolder, k), SearchDatabaseAt(k).Volume);
}

std::array<bool, kSearchDatabaseCount> PresetDatabaseChecks() {
  const QString root = core::CurrentChartState.RootFolder;
  std::array<bool, kSearchDatabaseCount> ticked{};
  for (int k = 0; k < kSearchDatabaseCount; ++k) {
    const auto at = static_cast<std::size_t>(k);
    const bool exists = SearchDatabaseExists(root, k);
    DatabaseCheckEnabled[at] = exists;
    // The volumes of the first folder slot (GENERAL) start ticked.
    ticked[at] = exists && k < kSearchVolumesPerFolder;
  }
  return ticked;
}

std::array<bool, kSearchDatabaseCount> UsableDatabases(const QString& rootFolder,
                                                       const std::array<bool, kSearchDatabaseCount>& ticked) {
  std::array<bool, kSearchDatabaseCount> use{};
  for (int k = 0; k < kSearchDatabaseCount; ++k) {
    const auto at = static_cast<std::size_t>(k);
    // The files are looked for again because they may have gone since the presets were made.
    use[at] = DatabaseCheckEnabled[at] && ticked[at] && SearchDatabaseExists(rootFolder, k);
  }
  return use;
}

// --- the conditions ----------------------------------------------------------

CrossSearchConditions ConditionsFromBoxes(const SearchBoxTexts& boxes) {
  CrossSearchConditions conditions;
  const auto fields = BoxFields(conditions);
  for (int k = 0; k < kSearchBoxCount; ++k) *fields[k] = boxes[k];
  return conditions;
}

SearchBoxTexts BoxesFromConditions(const CrossSearchConditions& conditions) {
  CrossSearchConditions copy = conditions;
  SearchBoxTexts boxes;
  // BoxFields needs an object it may change, so the constant argument is copied, and the copy must
  // outlive the pointers.
  const auto fields = BoxFields(copy);
  for (int k = 0; k < kSearchBoxCount; ++k) boxes[k] = *fields[k];
  return boxes;
}

void CleanSearchConditions(CrossSearchConditions& conditions) {
  for (QString* text : BoxFields(conditions)) *text = text->trimmed().toUpper();
  NormalizeObjectName(conditions.Name.From);
  NormalizeObjectName(conditions.Name.To);
}

// A range with one blank end loses both, so a magnitude from "5" to nothing drops the whole
// condition. The name range comes up twice in the table, and clearing it again changes nothing.
void DropIncompleteRanges(CrossSearchConditions& conditions) {
  for (int c = 1; c <= kConditionCount; ++c) {
    if (!kConditions[c].Range) continue;
    SearchRange& range = conditions.*kConditions[c].Range;
    if (range.From.trimmed().isEmpty() || range.To.trimmed().isEmpty()) range = SearchRange{};
  }
}

// --- the search ------------------------------------------------------------

bool SearchDatabase(const QString& folder, int volumeNumber, const CrossSearchConditions& conditions,
                    CrossSearchResult& result) {
  CatalogueVolume volume;
  const auto fail = [&] {
    result.Problems << volume.ErrorText();
    return false;
  };
  if (!volume.OpenVolume(folder, volumeNumber)) return fail();

  // Set up every condition whose boxes are filled.
  std::array<IndexCondition, kConditionCount + 1> set{};
  for (int c = 1; c <= kConditionCount; ++c) {
    const ConditionSpec& spec = kConditions[c];
    const QString from = spec.Range ? (conditions.*spec.Range).From : conditions.*spec.Single;
    const QString to = spec.Range ? (conditions.*spec.Range).To : QString();
    // A skipped condition keeps its default entry in set. A text of blanks alone is not empty and
    // would be set up, which is why the conditions need cleaning first.
    if (from.isEmpty() || (spec.Range && to.isEmpty())) continue;
    const std::optional<IndexCondition> condition =
        SetUpIndexCondition(volume, spec.Field, from.toUpper(), to.toUpper());
    if (!condition) return fail();
    set[static_cast<std::size_t>(c)] = *condition;
  }

  // Candidates: the name ranges when a name is given, else the first other
  // condition whose range holds at least one record.
  RecordSelection selection;
  // Stays 0 when the names supply the candidates, so the filter loop then leaves out no condition.
  int start = 0;
  if (set[1].InUse()) {
    const QString prefix = NamePrefix(conditions.Name.From.toUpper());
    const auto keep = [&prefix](const ObjectRecord& rec) {
      return rec.Name2.toUpper().startsWith(prefix) || rec.Name1.toUpper().startsWith(prefix);
    };
    if (!SelectConditionRange(volume, set[1], selection, keep) ||
        !SelectConditionRange(volume, set[2], selection, keep)) {
      return fail();
    }
  } else {
    for (int c = kFirstFilterCondition; c <= kConditionCount && start == 0; ++c) {
      // A condition that matches nothing is passed over as a source but still goes through the
      // filter loop. If the type matches no record and the constellation matches 40, start becomes
      // 4 and the type is applied as a filter.
      if (set[static_cast<std::size_t>(c)].Matches()) start = c;
    }
    if (start != 0 && !SelectConditionRange(volume, set[static_cast<std::size_t>(start)], selection)) return fail();
  }
  if (start == 0 && !set[1].InUse()) return true;  // nothing to take candidates from

  // Filters: every other condition in use strikes out what lies outside it.
  for (int c = kFirstFilterCondition; c <= kConditionCount; ++c) {
    if (c == start) continue;
    if (!StrikeOutsideCondition(volume, set[static_cast<std::size_t>(c)], selection)) return fail();
  }

  // Lines and labels gather here and join the result only after the last record is read, so a
  // volume that fails midway adds its problem text but no partial list. Each record adds one of
  // both, which keeps the two lists in step.
  QStringList lines;
  QStringList labels;
  ObjectRecord rec;
  for (const int recNo : selection.SelectedRecords()) {
    if (!volume.ReadRecord(recNo, rec)) return fail();
    const ListedObject listed = DescribeListedObject(rec);
    lines << ObservingListLine(listed);
    labels << TrimTrailingBlanks(listed.Label.left(kProgLabelWidth));
  }
  result.Lines << lines;
  result.Labels << labels;
  return true;
}

CrossSearchResult CrossSearch(const QString& rootFolder, const std::array<bool, kSearchDatabaseCount>& use,
                              const CrossSearchConditions& conditions) {
  CrossSearchResult result;
  for (int k = 0; k < kSearchDatabaseCount; ++k) {
    if (!use[static_cast<std::size_t>(k)] || !SearchDatabaseExists(rootFolder, k)) continue;
    // A volume that fails has already put its reason in Problems, so the return value is not
    // needed and the loop goes on with the next volume.
    SearchDatabase(SearchDatabaseFolder(rootFolder, k), SearchDatabaseAt(k).Volume, conditions, result);
  }
  return result;
}

}  // namespace catalog
