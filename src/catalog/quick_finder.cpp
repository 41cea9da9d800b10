/*
 * Turns a picked object type and constellation into sorted, fixed-column text lines from the first
 * volume of the main database. QuickFinderSelection maps the two rows to condition texts,
 * QuickFinderQuery narrows the records by index and formats each through QuickFinderLine, and
 * SortQuickFinderLines orders the result. The two row tables serve both as list contents and as
 * the source of those condition texts, so their order and leading codes are part of the query.
 * Apart from that, a constellation pick can be previewed, which writes only the shared target
 * position.
 */
#include "catalog/quick_finder.h"

#include "catalog/active_object.h"
#include "catalog/constellation_names.h"
#include "catalog/cross_search.h"
#include "catalog/field_text.h"
#include "catalog/index_search.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "platform/paths.h"

#include <algorithm>

namespace catalog {

namespace {

constexpr int kNameWidth = 19;
// Constellation, type and their two blanks take 3 + 1 + 5 + 1 = 10 columns, which leaves 30 for
// the label.
constexpr int kLabelEndColumn = 40;
constexpr int kSummaryWidth = 80;

// The constellations by their Latin names (Triangulum Australe placed before
// Triangulum, as the list has always shown them).
constexpr std::array<std::pair<const char*, const char*>, kQuickFinderConstellationRows - 1> kConstellationNames = {{
    {"AND", "Andromeda"},       {"ANT", "Antlia"},           {"APS", "Apus"},
    {"AQR", "Aquarius"},        {"AQL", "Aquila"},           {"ARA", "Ara"},
    {"ARI", "Aries"},           {"AUR", "Auriga"},           {"BOO", "Bootes"},
    {"CAE", "Caelum"},          {"CAM", "Camelopardalis"},   {"CNC", "Cancer"},
    {"CVN", "Canes Venatici"},  {"CMA", "Canis Major"},      {"CMI", "Canis Minor"},
    {"CAP", "Capricornus"},     {"CAR", "Carina"},           {"CAS", "Cassiopeia"},
    {"CEN", "Centaurus"},       {"CEP", "Cepheus"},          {"CET", "Cetus"},
    {"CHA", "Chamaeleon"},      {"CIR", "Circinus"},         {"COL", "Columba"},
    {"COM", "Coma Berenices"},  {"CRA", "Corona Australis"}, {"CRB", "Corona Borealis"},
    {"CRV", "Corvus"},          {"CRT", "Crater"},           {"CRU", "Crux"},
    {"CYG", "Cygnus"},          {"DEL", "Delphinus"},        {"DOR", "Dorado"},
    {"DRA", "Draco"},           {"EQU", "Equuleus"},         {"ERI", "Eridanus"},
    {"FOR", "Fornax"},          {"GEM", "Gemini"},           {"GRU", "Grus"},
    {"HER", "Hercules"},        {"HOR", "Horologium"},       {"HYA", "Hydra"},
    {"HYI", "Hydrus"},          {"IND", "Indus"},            {"LAC", "Lacerta"},
    {"LEO", "Leo"},             {"LMI", "Leo Minor"},        {"LEP", "Lepus"},
    {"LIB", "Libra"},           {"LUP", "Lupus"},            {"LYN", "Lynx"},
    {"LYR", "Lyra"},            {"MEN", "Mensa"},            {"MIC", "Microscopium"},
    {"MON", "Monoceros"},       {"MUS", "Musca"},            {"NOR", "Norma"},
    {"OCT", "Octans"},          {"OPH", "Ophiuchus"},        {"ORI", "Orion"},
    {"PAV", "Pavo"},            {"PEG", "Pegasus"},          {"PER", "Perseus"},
    {"PHE", "Phoenix"},         {"PIC", "Pictor"},           {"PSC", "Pisces"},
    {"PSA", "Piscis Austrinus"}, {"PUP", "Puppis"},          {"PYX", "Pyxis"},
    {"RET", "Reticulum"},       {"SGE", "Sagitta"},          {"SGR", "Sagittarius"},
    {"SCO", "Scorpius"},        {"SCL", "Sculptor"},         {"SCT", "Scutum"},
    {"SER", "Serpens"},         {"SEX", "Sextans"},          {"TAU", "Taurus"},
    {"TEL", "Telescopium"},     {"TRA", "Triangulum Australe"}, {"TRI", "Triangulum"},
    {"TUC", "Tucana"},          {"UMA", "Ursa Major"},       {"UMI", "Ursa Minor"},
    {"VEL", "Vela"},            {"VIR", "Virgo"},            {"VOL", "Volans"},
    {"VUL", "Vulpecula"},
}};

// Row 0 has four blanks where the other rows have a code and a blank, so its first three
// characters trim to an empty code. The table's entries therefore sit one row further down: entry
// 0, "AND", is row 1.
std::array<QString, kQuickFinderConstellationRows> ConstellationRows() {
  std::array<QString, kQuickFinderConstellationRows> rows;
  rows[0] = QStringLiteral("    (Any CONS)");
  for (std::size_t i = 0; i < kConstellationNames.size(); ++i) {
    rows[i + 1] = QString::fromLatin1(kConstellationNames[i].first) + u' ' +
                  PaddedText(QString::fromLatin1(kConstellationNames[i].second), kNameWidth);
  }
  return rows;
}

// The 22 fixed rows and the 3 x 5 = 15 double-star rows must add up to kQuickFinderTypeRows, 37.
// The index is not checked while filling, so a new code needs a larger constant as well.
std::array<QString, kQuickFinderTypeRows> TypeRows() {
  std::array<QString, kQuickFinderTypeRows> rows;
  const char* const fixed[] = {"(Any)", "GALXY", "OPNCL", "GLOCL", "BRTNB", "DRKNB", "PLNNB", "SNREM",
                               "CL+NB", "GALCL", "QUASR", "ASTER", "NONEX", "GX+DN", "LMCCN", "LMCDN",
                               "LMCGC", "LMCOC", "SMCCN", "SMCDN", "SMCGC", "SMCOC"};
  std::size_t i = 0;
  for (const char* row : fixed) rows[i++] = QString::fromLatin1(row);
  // The double-star classes DBL0A .. DBL2E.
  for (const char digit : {'0', '1', '2'}) {
    for (char letter = 'A'; letter <= 'E'; ++letter) rows[i++] = QStringLiteral("DBL%1%2").arg(digit).arg(letter);
  }
  return rows;
}

}  // namespace

// Both tables are filled during static initialization, so initializers of globals in other source
// files cannot count on them being ready.
const std::array<QString, kQuickFinderConstellationRows> QuickFinderConstellations = ConstellationRows();
const std::array<QString, kQuickFinderTypeRows> QuickFinderTypes = TypeRows();

// After the 40 columns of the head, the right ascension takes columns 41-47, the declination
// 49-54, and the summary starts at 56. The summary is cut but not padded, so lines differ in
// length, up to 55 + 80 = 135 characters.
QString QuickFinderLine(const ObjectRecord& rec) {
  const ListedObject listed = DescribeListedObject(rec);
  const QString head = listed.Constellation + u' ' + listed.Type + u' ';
  return PaddedText(head + listed.Label, kLabelEndColumn) + listed.RaText + u' ' + listed.DecText + u' ' +
         listed.Summary.left(kSummaryWidth);
}

std::optional<QStringList> QuickFinderQuery(const QString& rootFolder, const QString& type,
                                            const QString& constellation, QString* problem) {
  CatalogueVolume volume;
  // The volume is captured by reference, so the text is the one it holds at the moment of the
  // failure. A caller that passes no problem pointer just gets nullopt.
  const auto fail = [&]() -> std::optional<QStringList> {
    if (problem) *problem = volume.ErrorText();
    return std::nullopt;
  };
  // Only the first volume of GENERAL is browsed.
  const QString folder = SearchDatabaseFolder(rootFolder, 0);  // GENERAL/
  if (!volume.OpenVolume(folder, 0)) return fail();

  // A condition that is not asked for keeps its default state and still goes through both loops
  // below.
  IndexCondition typeCondition;
  IndexCondition constellationCondition;
  if (!type.isEmpty()) {
    // A failed set-up ends the query with nullopt, whereas a value that matches no record is a
    // valid condition and leads to an empty list.
    const std::optional<IndexCondition> set = SetUpIndexCondition(volume, kFieldObjectType, type.toUpper());
    if (!set) return fail();
    typeCondition = *set;
  }
  if (!constellation.isEmpty()) {
    const std::optional<IndexCondition> set =
        SetUpIndexCondition(volume, kFieldConstellation, constellation.toUpper());
    if (!set) return fail();
    constellationCondition = *set;
  }

  // The candidates come from the narrower range that holds at least one
  // record (the type's on a tie); every condition in use then filters.
  const IndexCondition* start = nullptr;
  for (const IndexCondition* condition : {&typeCondition, &constellationCondition}) {
    if (!condition->Matches()) continue;
    // With ranges 100 to 900 for the type and 300 to 420 for the constellation, the spans are 800
    // and 120, so the constellation supplies the candidates. The strict comparison keeps the type,
    // which is looked at first, when the spans are equal.
    if (!start || condition->Upper - condition->Lower < start->Upper - start->Lower) start = condition;
  }
  // Reached when neither condition is in use or none in use matches; this is an empty answer, not
  // a failure, so problem stays as it was.
  if (!start) return QStringList();
  RecordSelection selection;
  if (!SelectConditionRange(volume, *start, selection)) return fail();
  // When one condition in use matches nothing and the other does, the candidates come from the
  // other, and this pass is what has to empty the selection.
  for (const IndexCondition* condition : {&typeCondition, &constellationCondition}) {
    if (!StrikeOutsideCondition(volume, *condition, selection)) return fail();
  }

  QStringList lines;
  ObjectRecord rec;
  for (const int recNo : selection.SelectedRecords()) {
    // One unreadable record discards the lines gathered so far, so a caller does not mistake a
    // partial list for the whole answer.
    if (!volume.ReadRecord(recNo, rec)) return fail();
    lines << QuickFinderLine(rec);
  }
  return lines;
}

void SortQuickFinderLines(QStringList& lines) {
  // Lines that differ only in letter case count as equal, and the stable sort leaves them in the
  // order they came in, which is record-number order after a query.
  std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
}

QStringList QuickFinderSelection(const QString& rootFolder, int typeRow, int constellationRow) {
  // Row 0 and rows outside the list become an empty text, which leaves the condition out. With
  // both left out the query returns no lines rather than the whole database.
  const QString type = typeRow > 0 && typeRow < kQuickFinderTypeRows
                           ? QuickFinderTypes[static_cast<std::size_t>(typeRow)]
                           : QString();
  // Only the code in front of the name is searched for: row 1, "AND Andromeda", gives "AND".
  const QString constellation =
      constellationRow > 0 && constellationRow < kQuickFinderConstellationRows
          ? QuickFinderConstellations[static_cast<std::size_t>(constellationRow)].left(3)
          : QString();
  // The query does not check for the files: start-up does not reach the
  // Quick Finder without them. A volume that cannot be read lists nothing.
  QStringList lines = QuickFinderQuery(rootFolder, type, constellation).value_or(QStringList());
  SortQuickFinderLines(lines);
  return lines;
}

// Row 0 is accepted here, unlike a row outside the list: it has no code, so the target goes back
// to the map centre.
void PreviewQuickFinderConstellation(int constellationRow) {
  if (constellationRow < 0 || constellationRow >= kQuickFinderConstellationRows) return;
  const QString code = QuickFinderConstellations[static_cast<std::size_t>(constellationRow)].left(3).trimmed();
  // Only the target position moves: where the go-to to the constellation
  // would centre the map. The go-to itself would make the custom point
  // there and show it in the toolbox; a preview leaves the map, the active
  // object and all that shows them as they are.
  const core::ChartState& s = core::CurrentChartState;
  // The centre is set before the look-up so that a code without a view does not leave the target
  // of an earlier pick in place.
  core::TargetRA = s.CentreRA;
  core::TargetDec = s.CentreDec;
  if (code.isEmpty()) return;
  if (const std::optional<ConstellationView> view = FindConstellationView(code, s.RootFolder)) {
    core::TargetRA = view->Ra;
    core::TargetDec = view->Dec;
  }
}

}  // namespace catalog
