/*
 * Decides whether one catalogue record belongs on the chart and, if so, draws its symbol, label
 * and outline and records its position. DrawDeepSkyObject leads the way: cheap tests on the
 * record, projection and clipping, symbol setup, outline and print rules, then the drawing itself.
 * One DeepSkySymbol is filled step by step along that path, and the atlas rules may change its
 * size and type, so they must run before it is drawn and labelled. The pass state outlives the
 * object and carries the outline listing and the drawing angle on to the next one.
 */
#include "chart/deep_sky_object.h"

#include "catalog/index_search.h"
#include "catalog/object_summary.h"
#include "catalog/record_helpers.h"
#include "chart/chart_drawing.h"
#include "chart/dso_symbol.h"
#include "chart/object_labels.h"
#include "chart/overlay_files.h"
#include "chart/plotted_objects.h"
#include "chart/sky_window.h"
#include "core/number_text.h"
#include "core/display_options.h"
#include "core/text_helpers.h"
#include "platform/paths.h"

#include <array>

namespace chart {

namespace {

// Positions in the colour table handed to ObjectTypeSymbol, not colours themselves. Several rows
// of the type table share a position, so changing a number here recolours all of them.
constexpr int kObjectGalaxyColour = 26;
constexpr int kGalaxyClusterColour = 27;
constexpr int kOpenClusterColour = 28;
constexpr int kGlobularColour = 29;
constexpr int kPlanetaryColour = 30;
constexpr int kBrightNebulaColour = 31;
constexpr int kDarkNebulaColour = 32;
constexpr int kDoubleStarColour = 33;
constexpr int kOtherColour = 34;
constexpr int kStarColour = 35;
constexpr int kNonexColour = 36;

// Compared with the databaseCode of the record. Code 7 is the database whose objects carry
// outlines; code 8 has its own galaxy rules on atlas pages.
constexpr int kObjectGeneralDatabase = 7;
constexpr int kGalaxyDatabase = 8;

// Types is matched by whole words through ListHolds. A row with empty Types matches every kind, so
// it must stay last or the rows after it are never reached.
struct TypeRow {
  const char* Types;  // 5-character types, blank-separated
  const char* Symbol;
  int Colour;
};
// The type table, first match wins; the colour of ASSOC is dimmed after.
const std::array<TypeRow, 15> kTypeRows = {{
    {"ASSOC", "As", kOpenClusterColour},
    {"GLOCL GX+GC LMCGC SMCGC", "g", kGlobularColour},
    {"PLNNB", "pn", kPlanetaryColour},
    {"SNREM", "sn", kPlanetaryColour},
    {"GALXY", "gx", kObjectGalaxyColour},
    {"BRTNB GX+DN LMCDN SMCDN", "br", kBrightNebulaColour},
    {"OPNCL LMCOC SMCOC", "c", kOpenClusterColour},
    {"CL+NB LMCCN SMCCN G+C+N", "clnb", kBrightNebulaColour},
    {"DRKNB", "F", kDarkNebulaColour},
    {"GALCL", "E", kGalaxyClusterColour},
    {"UVSOB NONEX", "Z", kNonexColour},
    {"ASTER 1STAR 2STAR 3STAR 4STAR 5STAR 6STAR 8STAR", "ast", kNonexColour},
    {"QUASR", "J", kGalaxyClusterColour},
    {"RDSRC", "G", kGalaxyClusterColour},
    {"", "V", kOtherColour},
}};

// The colours of the spectral letters "WOBAFGKMRNSC".
const QString kSpectralLetters = QStringLiteral("WOBAFGKMRNSC");
// Runs parallel to kSpectralLetters: the position of a letter there is the index here, so both
// need the same length and order. G is at position 5 and gives (255, 255, 0).
const std::array<platform::Colour, 12> kSpectralColours = {
    platform::PackColour(49, 162, 253),  platform::PackColour(115, 191, 253), platform::PackColour(192, 226, 255),
    platform::PackColour(255, 255, 255), platform::PackColour(255, 252, 128), platform::PackColour(255, 255, 0),
    platform::PackColour(240, 160, 60),  platform::PackColour(200, 32, 32),   platform::PackColour(255, 0, 0),
    platform::PackColour(255, 0, 0),     platform::PackColour(255, 0, 0),     platform::PackColour(255, 0, 0),
};

// Compares whole words, so "GX+GC" is found in its row but "GX" is not. An empty kind matches
// nothing because empty parts are skipped.
bool ListHolds(const char* list, const QString& kind) {
  return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(kind);
}

// A type found anywhere in a text of types.
bool OccursIn(const char* text, const QString& type) {
  // Looser than ListHolds: part of a word is enough. The empty test is needed because
  // QString::contains finds an empty text in any text, which would make a record without a type
  // match.
  return !type.isEmpty() && QString::fromLatin1(text).contains(type);
}

platform::Colour Dim(platform::Colour colour, double factor) {
  return static_cast<platform::Colour>(core::RoundHalfEven(static_cast<double>(colour) * factor));
}

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Past the end the result is a null character, which differs from a blank. A one-letter name
// therefore does not count as a letter followed by a blank.
QChar CharAt(const QString& text, int index) { return index < text.size() ? text.at(index) : QChar(); }

// A blank box stands for no limit, so most callers ask this before they compare the number in it.
bool BoxFilled(const QString& box) { return !box.trimmed().isEmpty(); }

// Removes blanks at the end only; leading blanks and other white space stay, unlike with
// QString::trimmed.
QString TrimRight(QString text) {
  while (text.endsWith(QLatin1Char(' '))) {
    text.chop(1);
  }
  return text;
}

}  // namespace

// Chooses in two stages: the first matching table row, then the three-letter prefixes, which
// override it. Kinds with a suffix miss the whole-word table, land on its last row and get their
// real symbol from the prefix. The colour is both stored in the parameter and returned.
platform::Colour ObjectTypeSymbol(const QString& kind, QString& symbol, const core::ColourTable& colours,
                                  platform::Colour& colour, bool spectralColours) {
  auto entry = [&colours](int k) { return colours[static_cast<std::size_t>(k)]; };
  symbol.clear();
  colour = 0xFFFFFF;
  for (const TypeRow& row : kTypeRows) {
    if (row.Types[0] == '\0' || ListHolds(row.Types, kind)) {
      symbol = QString::fromLatin1(row.Symbol);
      colour = entry(row.Colour);
      break;
    }
  }
  if (kind == QLatin1String("ASSOC")) {
    colour = Dim(colour, 0.6);
  }
  const QString prefix = kind.left(3);
  if (prefix == QLatin1String("DBL")) {
    symbol = QStringLiteral("S");
    colour = entry(kDoubleStarColour);
  }
  if (prefix == QLatin1String("LYN")) {
    symbol = QStringLiteral("c");
    colour = entry(kOpenClusterColour);
  }
  // The symbol code is left empty on purpose here; only the galaxy colour is set.
  if (prefix == QLatin1String("UGC")) {
    symbol.clear();
    colour = entry(kObjectGalaxyColour);
  }
  if (prefix == QLatin1String("STR")) {
    symbol = QStringLiteral("St");
    colour = entry(kStarColour);
    if (spectralColours) {
      const QString trimmed = TrimRight(kind);
      // The last nonblank character selects the colour: "STR K" finds K at index 6, giving (240,
      // 160, 60). A character outside the list keeps the general star colour set above.
      const qsizetype letter = trimmed.isEmpty() ? -1 : kSpectralLetters.indexOf(trimmed.back());
      if (letter >= 0) {
        colour = kSpectralColours[static_cast<std::size_t>(letter)];
      }
    }
  }
  return colour;
}

// Takes the spectral switch from the global display options. The drawing path calls the longer
// form with the options of its own DrawingContext instead.
platform::Colour ObjectTypeSymbol(const QString& kind, QString& symbol, const core::ColourTable& colours,
                                  platform::Colour& colour) {
  return ObjectTypeSymbol(kind, symbol, colours, colour, core::CurrentDisplayOptions.SpectralColours != 0);
}

ObjectSize ParseObjectSize(const QString& magnitude, const QString& type, const QString& sizeText) {
  ObjectSize size;
  size.M = core::ParseNumber(magnitude);
  if (magnitude == QLatin1String("[NO]")) {
    size.M = 99.9f;
  }
  // For these types only the magnitude is filled in. The size text of a double star is not a
  // dimension: the deep-sky boxes compare it with the separation limit.
  const QString prefix = type.left(3);
  if (prefix == QLatin1String("DBL") || prefix == QLatin1String("VAR")) {
    return size;
  }
  QString s = TrimRight(sizeText);
  if (sizeText.startsWith(QLatin1Char('<')) || sizeText.startsWith(QLatin1Char('>'))) {
    s = sizeText.right(std::max<qsizetype>(sizeText.size() - 1, 0));
  }
  // p: 1-based position, 0 = not found.
  qsizetype p = s.indexOf(QLatin1Char('\'')) + 1;
  if (p > 1) {
    size.A0 = core::ParseNumber(s.left(p - 1));
    p = s.indexOf(QLatin1Char('X')) + 1;
    // Closes a text such as "10'X5", so that the search for the second dimension finds an ending
    // apostrophe.
    if (!s.endsWith(QLatin1Char('\''))) {
      s += QLatin1Char('\'');
    }
  }
  // After a first dimension was read, p no longer marks the apostrophe but the character after X,
  // or 0 when there is no X.
  if (p == 0) {
    size.Second = size.A0;
  } else {
    const qsizetype next = s.indexOf(QLatin1Char('\''), p);
    size.Second = core::ParseNumber(next < 0 ? s.mid(p) : s.mid(p, next - p + 1));
  }
  if (s.contains(QLatin1String("''")) || s.contains(QLatin1Char('"'))) {
    size.A0 /= 60;
    size.Second /= 60;
  }
  return size;
}

// Only the first characters of each name are searched, so a catalogue name deep inside a longer
// one does not count. Dark nebulae, doubles and stars pass whatever their names are.
bool PassesDesignationFilter(const catalog::ObjectRecord& rec) {
  const QString& type = rec.ObjectType;
  return (rec.Name1.left(4) + rec.Name2.left(4)).contains(QLatin1String("NGC")) ||
         (rec.Name1.left(3) + rec.Name2.left(3)).contains(QLatin1String("IC")) ||
         rec.Name1.startsWith(QLatin1String("M ")) || rec.Name2.startsWith(QLatin1String("M ")) ||
         type == QLatin1String("DRKNB") || rec.Name2.startsWith(QLatin1String("GCVS")) ||
         OccursIn("DBL STR", type.left(3));
}

// Thins out objects as the field f widens; at 4 or less everything passes. Within a band t runs
// from 0 upward and lowers the cutoffs linearly. For the types limited in both neighbouring bands
// the cutoffs meet at the border: a galaxy's is 12.5 at field 20 and 11 at field 40 from either
// side. Change one formula and its neighbour must follow, or objects will jump in and out while
// zooming.
bool PassesMagnitudeBands(const catalog::ObjectRecord& rec, float f, float m, float limit) {
  const QString& type = rec.ObjectType;
  const bool gcvs = rec.Name2.contains(QLatin1String("GCVS"));
  const bool star = type.startsWith(QLatin1String("STR"));
  auto is = [&type](const char* t) { return type == QLatin1String(t); };
  if (f > 40) {
    const float t = (f - 40) / 110;
    // Dark nebulae need a Name1 starting with B and skip the magnitude test, and bright nebulae
    // with an NGC name skip it too. Everything else must be of magnitude 11 or brighter.
    if ((rec.Name1 + rec.Name2).contains(QLatin1String("NGC")) || is("DRKNB")) {
      if (is("DRKNB")) {
        if (!rec.Name1.startsWith(QLatin1Char('B'))) return false;
      } else if (!is("BRTNB") && m > 11) {
        return false;
      }
    } else if (m > 11) {
      return false;
    }
    // Keeps variables named by a single letter and a blank. Narrower fields loosen this: above 20
    // names starting with R also pass, and above 4 two letters before the blank are enough.
    if (gcvs && CharAt(rec.Name1, 1) != QLatin1Char(' ')) return false;
    if (star && m > limit - 2) return false;
    if (is("OPNCL") && m > 9.5f - 4 * t) return false;
    if (is("GLOCL") && m > 11.5f - 4 * t) return false;
    if (is("GALXY") && m > 11 - 3 * t) return false;
    if (is("PLNNB") && m > 11) return false;
    return true;
  }
  if (f > 20) {
    const float t = (f - 20) / 20;
    if (gcvs) {
      if (CharAt(rec.Name1, 1) != QLatin1Char(' ') && CharAt(rec.Name1, 0) != QLatin1Char('R')) return false;
      if (m >= limit) return false;
    }
    if (is("GLOCL") && m > 12.5f - t) return false;
    if (is("OPNCL") && m > 12.5f - 3 * t) return false;
    // At field 30, t is 0.5 and the cutoff 11.75, so a galaxy of magnitude 11.8 is dropped and one
    // of 11.7 stays.
    if (is("GALXY") && m > 12.5f - 1.5f * t) return false;
    if (is("PLNNB") && m > 13.5f - 2.5f * t) return false;
    if (star && m > 6.5f) return false;
    // The five-character types are joined without blanks, which works because OccursIn looks for
    // part of a text.
    if (OccursIn("ASTER1STAR2STAR3STAR4STAR5STAR6STAR8STARUVSOBNONEX", type)) return false;
    return true;
  }
  if (f > 4) {
    const float t = (f - 4) / 16;
    if (is("GLOCL") && m > 15.5f - 3 * t) return false;
    if (is("GALXY") && m > 15.5f - 3 * t) return false;
    if (is("PLNNB") && m > 15.5f - 2 * t) return false;
    if (gcvs) {
      if (CharAt(rec.Name1, 1) != QLatin1Char(' ') && CharAt(rec.Name1, 2) != QLatin1Char(' ')) return false;
      if (m >= limit) return false;
    }
  }
  return true;
}

namespace {

// The type check boxes and the magnitude boxes that atlas pages and the print
// dialog's prints share, for an object of the given type (after the atlas
// page's rewriting). galaxyClusters is the print dialog's "GALCL" box; atlas
// pages have none and read an empty galaxy-cluster box as 0.
bool KeptByDeepSkyBoxes(const catalog::ObjectRecord& rec, const QString& type, int databaseCode, float m, float m2,
                        float b, const QString& galaxyBox, const core::DeepSkyBoxes& boxes, bool onlyGeneral,
                        std::optional<bool> galaxyClusters) {
  auto in = [&type](const char* list) { return ListHolds(list, type); };
  // True when a filled box holds a number smaller than m, that is, when the object is fainter than
  // the limit. Equal magnitudes are kept.
  auto below = [m](const QString& box) { return BoxFilled(box) && core::ParseNumber(box) < m; };
  // The kinds that their check boxes show.
  if (in("GALCL") && !rec.Name1.contains(QLatin1String("Hickson"))) {
    // An object exempted by its Name1 matches none of the later lists either, so this chain lets
    // it through untested.
    if (galaxyClusters ? (!*galaxyClusters || below(boxes.GalaxyClusters))
                       : core::ParseNumber(boxes.GalaxyClusters) < m) {
      return false;
    }
  } else if (in("UVSOB NONEX")) {
    if (!boxes.NonexUvsob) return false;
  } else if (in("RDSRC")) {
    // The 16.5 cap holds even when the box is ticked.
    if (m > 16.5f || !boxes.RadioSources) return false;
  } else if (in("ASSOC")) {
    if (!boxes.Associations) return false;
  } else if (in("QUASR")) {
    if (m > 16.5f || !boxes.Quasars) return false;
  } else if (in("ASTER 1STAR 2STAR 3STAR 4STAR 5STAR 6STAR 8STAR")) {
    if (!boxes.Asterisms) return false;
  }
  // The magnitude limits by kind.
  if (type == QLatin1String("GALXY") && below(galaxyBox)) return false;
  // The long lists serve the print dialog, which passes the type as recorded. On atlas pages these
  // types have already been rewritten to GLOCL or OPNCL.
  if (in("GLOCL GX+GC LMCGC SMCGC") && below(boxes.GlobularClusters)) return false;
  if (in("OPNCL LMCOC SMCOC") && below(boxes.OpenClusters)) return false;
  if (type == QLatin1String("PLNNB") && BoxFilled(boxes.PlanetaryNebulae)) {
    const float minimum = core::ParseNumber(boxes.PlanetarySize);
    // b is half the second dimension in degrees, so 7200 * b is the full one in arc seconds: 0.5
    // arc minutes gives b = 0.5 / 120 and a result of 30. A minimum of 0 switches the test off.
    if (core::ParseNumber(boxes.PlanetaryNebulae) < m || (minimum > 0 && 7200 * b < minimum)) return false;
  }
  if (type.startsWith(QLatin1String("DBL")) && BoxFilled(boxes.DoubleStars)) {
    if (core::ParseNumber(boxes.DoubleStars) < m ||
        core::ParseNumber(boxes.DoubleSeparation) > core::ParseNumber(rec.SizeText)) {
      return false;
    }
  }
  if (rec.Name2.startsWith(QLatin1String("GCVS")) && BoxFilled(boxes.VariableStars)) {
    // These rules apply only with a filled box. The general database's variables are then dropped
    // unless onlyGeneral is set. A blank second magnitude arrives as 99, so it does not fail the
    // m2 test.
    if ((databaseCode == kObjectGeneralDatabase && !onlyGeneral) || core::ParseNumber(boxes.VariableStars) < m ||
        m2 < m || rec.Name1.startsWith(QLatin1String("NSV"))) {
      return false;
    }
  }
  return true;
}

}  // namespace

AtlasFilterResult AtlasPageFilter(const catalog::ObjectRecord& rec, int databaseCode, float m, float m2,
                                  float field, float degreesPerPixel, const QString& galaxyBox,
                                  const AtlasPageOptions& atlas, float& b, float& a0) {
  AtlasFilterResult result;
  QString& type = result.ObjectType;
  // type refers to the field of the result, so rewriting it below changes both what the later
  // tests see and what the caller receives.
  type = rec.ObjectType;
  auto drop = [&result] {
    result.Keep = false;
    return result;
  };
  auto in = [&type](const char* list) { return ListHolds(list, type); };
  if (in("GLOCL GX+GC LMCGC SMCGC")) {
    type = QStringLiteral("GLOCL");
  } else if (in("BRTNB LMCDN SMCDN")) {
    type = QStringLiteral("BRTNB");
  } else if (in("GX+DN")) {
    if (field > 20) return drop();
  } else if (in("OPNCL LMCOC SMCOC")) {
    type = QStringLiteral("OPNCL");
    // Keeps small open clusters visible. At 0.01 degrees per pixel, b = 0.02 lies under the 0.03
    // threshold and becomes 0.1. The change reaches the caller through the reference and so the
    // drawn symbol.
    if (b < 3 * degreesPerPixel) {
      b = 10 * degreesPerPixel;
      a0 = 10 * degreesPerPixel;
    }
  } else if (in("CL+NB LMCCN SMCCN G+C+N")) {
    type = QStringLiteral("CL+NB");
  } else if (in("GALXY") && databaseCode == kGalaxyDatabase) {
    // A galaxy with an M or NGC name can thus reach an atlas page only from another database.
    for (const QString* name : {&rec.Name1, &rec.Name2}) {
      if (name->startsWith(QLatin1String("M ")) || name->startsWith(QLatin1String("NGC "))) return drop();
    }
    // Galaxies in the last half magnitude before the limit keep their symbol but lose their label:
    // with a limit of 13, one of 12.7 is unlabelled, and one of 13.1 is dropped by the boxes
    // below.
    if (BoxFilled(galaxyBox) && core::ParseNumber(galaxyBox) < m + 0.5f) {
      result.NoLabel = true;
    }
  }
  if (!KeptByDeepSkyBoxes(rec, type, databaseCode, m, m2, b, galaxyBox, atlas, atlas.OnlyGeneral, std::nullopt)) {
    return drop();
  }
  return result;
}

// Works on the recorded type without the atlas rewriting. Passing true for onlyGeneral keeps the
// variables of the general database.
bool KeptByPrintDialogBoxes(const catalog::ObjectRecord& rec, int databaseCode, float m, float m2, float b,
                            const QString& galaxyBox, const core::DeepSkyBoxes& boxes, bool galaxyClusters) {
  return KeptByDeepSkyBoxes(rec, rec.ObjectType, databaseCode, m, m2, b, galaxyBox, boxes, true, galaxyClusters);
}

// The chart number is padded to four characters, 7 becoming "7" and three blanks; a five-digit
// number would lose its last digit. Zero or less gives no prefix.
QString AtlasDumpLine(const catalog::ObjectRecord& rec, int16_t chartNumber) {
  const QString prefix =
      chartNumber > 0 ? (QString::number(chartNumber) + QStringLiteral("    ")).left(4) : QString();
  return prefix + catalog::ObservingListLine(catalog::DescribeListedObject(rec));
}

// The folder is read on the first call only, so files added later are not seen by this object.
// Upper-case keys make the lookup ignore case, while the path returned keeps the spelling on disk,
// which a case-sensitive file system needs.
std::optional<QString> OutlineFolder::OutlineFor(const QString& name1) {
  if (!listed_) {
    listed_ = true;
    const QString root = core::CurrentChartState.RootFolder.trimmed();
    folder_ = platform::FolderText(platform::ResolvePath(root, QStringLiteral("OUTLINES")));
    for (const QString& entry : platform::FolderEntries(folder_)) {
      names_.insert(entry.toUpper());
      actual_.insert(entry.toUpper(), entry);
    }
  }
  const QString stem = platform::SafeFileName(core::StripBlanks(name1));
  // Without this test a blank name would match a file called just ".OUT".
  if (stem.isEmpty()) {
    return std::nullopt;
  }
  const QString key = (stem + QStringLiteral(".OUT")).toUpper();
  if (!names_.contains(key)) {
    return std::nullopt;
  }
  return folder_ + actual_.value(key);
}

namespace {

// What the cheap rejections read of a record: its place and magnitudes.
struct DeepSkyCandidate {
  float Ra = 0;
  float Dec = 0;
  float M = 0;
  float M2 = 99;  // the brightest star's magnitude; a blank counts as 99
};

// The cheap rejections, which come before anything is projected: the
// window's declinations, the constellation filter, the double star and star
// switches, the designation filter and the magnitude bands. False when the
// object is dropped.
bool PassesCheapDeepSkyChecks(const DrawingContext& d, const catalog::ObjectRecord& rec, DeepSkyCandidate& c) {
  const core::ChartState& s = core::CurrentChartState;
  const WorkingValues& v = d.Values;
  const float f = s.FieldOfView;
  const QString& type = rec.ObjectType;
  // Filled in before the first rejection, while the magnitudes are set only once the earlier tests
  // pass. The caller may rely on the whole candidate only after true.
  catalog::ParseRecordRaDec(rec, c.Ra, c.Dec);
  if (c.Dec < v.Window.DecLow || c.Dec > v.Window.DecHigh) return false;
  if (!s.ConstellationFilter.isEmpty() && rec.Constellation != s.ConstellationFilter) return false;
  if (type.startsWith(QLatin1String("DBL")) && s.ShowDoubleStars == 0) return false;
  if (s.DsoDisplay == -2 && type.startsWith(QLatin1String("STR"))) return false;
  if ((d.Options.RestrictDeepSky == 1 || f > 60) && !PassesDesignationFilter(rec)) return false;
  c.M = core::ParseNumber(rec.Magnitude);
  c.M2 = core::ParseNumber(rec.BrightestStar);
  // Written as a negation so that zero, negative and NaN values all become 99.
  if (!(c.M2 > 0)) c.M2 = 99;
  const bool printing = s.PrintSession == -1;
  // An atlas chart that is printing or has a positive DsoLevel skips the magnitude bands. When it
  // prints, AtlasPageFilter judges the objects without an outline instead.
  const bool atlasRules = d.Owner.Name == kAtlasOwner && (printing || s.DsoLevel > 0);
  if (!atlasRules && !PassesMagnitudeBands(rec, f, c.M, v.Limit)) return false;
  return !(type.startsWith(QLatin1String("DBL")) && c.M > v.Limit);
}

// The symbol's size, kind, colours and position angle from the record; a
// printed chart draws it 2 pixels wide. False when the object is dropped
// (deep-sky objects hidden, only stars and variable stars shown).
bool SetUpDeepSkySymbol(DrawingContext& d, const catalog::ObjectRecord& rec, DeepSkySymbol& o) {
  const core::ChartState& s = core::CurrentChartState;
  const QString& type = rec.ObjectType;
  const ObjectSize size = ParseObjectSize(rec.Magnitude, type, rec.SizeText);
  o.M = size.M;
  o.A0 = size.A0;
  // A missing second dimension means a round object.
  const float second = size.Second == 0 ? size.A0 : size.Second;
  ObjectTypeSymbol(type, o.SymbolCode, d.Colours, o.LineColour, d.Options.SpectralColours == 1);
  o.SecondColour = o.LineColour;
  if (d.Options.DeepSkyObjects == 0 && o.SymbolCode != QLatin1String("S") &&
      o.SymbolCode != QLatin1String("V")) {
    return false;
  }
  // From a full size in arc minutes to half of it in degrees: 30 becomes 0.25.
  o.A = o.A0 / 120;
  o.B = second / 120;
  if (d.Mode == kPrintMode && d.Options.Monochrome && s.PrintSession == 0) {
    o.LineColour = 0;
    o.SecondColour = 0;
  }
  o.PositionAngle = 0;
  if (OccursIn("GALXY BRTNB SNREM DRKNB", type)) {
    o.PositionAngle = IsBlank(rec.StarsOrPa) ? 90.0001f : core::ParseNumber(rec.StarsOrPa);
  }
  if (s.PrintSession == -1) d.Surface.SetDrawWidth(2);
  return true;
}

// The object's outline file, and the rules of atlas pages and of the print
// dialog for objects without one: the kept type, whether the label is left
// out, and what is dropped. False when the object is dropped.
bool ApplyDeepSkyOutlineRules(const DrawingContext& d, DeepSkyPassState& pass, const catalog::ObjectRecord& rec,
                              int databaseCode, float m2, DeepSkySymbol& o, std::optional<QString>& outline,
                              bool& noLabel) {
  const core::ChartState& s = core::CurrentChartState;
  const float f = s.FieldOfView;
  const bool printing = s.PrintSession == -1;
  o.SizeAdjustment = 0;
  // On screen only the general database is searched for outlines, and only below a field of 40.
  if (databaseCode == kObjectGeneralDatabase && (f < 40 || printing)) {
    outline = pass.Outlines.OutlineFor(rec.Name1);
  }
  o.HasOutline = outline.has_value();
  if (o.HasOutline && printing) o.SizeAdjustment = 1;

  o.ObjectType = rec.ObjectType;
  if (!o.HasOutline && printing && d.Owner.Name == kAtlasOwner) {
    // B and A0 go in by reference and may come back enlarged. The symbol code and colour were
    // already chosen from the recorded type and do not follow the rewritten one.
    AtlasFilterResult filter = AtlasPageFilter(rec, databaseCode, o.M, m2, f, d.Values.DegreesPerPixel,
                                               d.Options.OwnerGalaxyLimitText, d.Options.Atlas, o.B, o.A0);
    if (!filter.Keep) return false;
    o.ObjectType = filter.ObjectType;
    noLabel = filter.NoLabel;
    // The general database's copy of an outlined object carries the outline.
    outline = pass.Outlines.OutlineFor(rec.Name1);
    o.HasOutline = outline.has_value();
    // When printing, general database objects were looked up above and had no outline, and the
    // listing does not change. A hit here therefore belongs to another database's copy, and
    // whatever gets past this line has no outline.
    if (o.HasOutline && databaseCode != kObjectGeneralDatabase) return false;
  }
  // A chart printed from the print dialog: its deep-sky boxes and type check
  // boxes crop what the field's own rules keep.
  if (!o.HasOutline && printing && d.Owner.Name == kPrintChartOwner &&
      !KeptByPrintDialogBoxes(rec, databaseCode, o.M, m2, o.B, d.Options.OwnerGalaxyLimitText,
                              d.Options.PrintDialogDeepSky, d.Options.PrintDialogGalaxyClusters)) {
    return false;
  }
  // In wide fields a dark nebula is kept only with an outline file, whichever database it comes
  // from.
  return !(f > 40 && rec.ObjectType == QLatin1String("DRKNB") && !pass.Outlines.OutlineFor(rec.Name1));
}

// The label of a drawn object, beside its symbol.
void LabelDeepSkyObject(DrawingContext& d, const catalog::ObjectRecord& rec, const DeepSkySymbol& o) {
  const core::ChartState& s = core::CurrentChartState;
  LabelInputs label;
  QString summary;
  if (d.Options.Labels.Summary) {
    catalog::ObjectRecord copy = rec;
    catalog::FormatObjectSummary(catalog::kSummaryStyle, copy, summary, 40);
  }
  // A copy carries the kept type, so that the label text agrees with the atlas page's rewriting
  // while the record stays untouched.
  catalog::ObjectRecord labelled = rec;
  labelled.ObjectType = o.ObjectType;
  BuildObjectLabelText(labelled, d.Options.Labels, summary, label);
  label.X = o.X;
  label.Y = o.Y;
  label.Colour = o.SecondColour;
  label.PrintColour = o.LineColour;
  label.FontName = s.ChartFontName;
  label.FontSize = s.ChartFontSize;
  label.SizeAdjustment = std::max(o.SizeAdjustment, 0.0f);
  label.OffsetDistance = o.OffsetDistance;
  label.DrawingAngle = o.DrawingAngle;
  label.PositionAngle = o.PositionAngle;
  // A double star's position angle was left at 0 during setup. When the symbol has an offset, the
  // angle is read from the class text instead.
  if (o.SymbolCode == QLatin1String("S") && (o.Dx != 0 || o.Dy != 0)) {
    label.PositionAngle = core::ParseNumber(rec.ClassText);
  }
  label.SizeA = o.A0;
  label.SizeB = o.B;
  label.Dx = o.Dx;
  label.Dy = o.Dy;
  label.SymbolKind = o.SymbolCode;
  label.ObjectType = o.ObjectType;
  label.Name1 = rec.Name1;
  label.Name2 = rec.Name2;
  label.MagnitudeText = rec.Magnitude;
  label.HasOutline = o.HasOutline;
  PlaceObjectLabel(d, label);
}

// The object's outline file, in its line colour: 2 pixels wide, merged on
// the main map and the finder.
void DrawDeepSkyOutline(DrawingContext& d, QString path, platform::Colour colour) {
  platform::DrawingSurface& surface = d.Surface;
  surface.SetDrawWidth(2);
  // Comes after the width of 2 so that print settings have the last word on it.
  PrintLineWidth(d.Mode, surface, d.Options);
  if (d.Mode == kMainMapMode || d.Mode == kFinderMode) {
    surface.SetDrawMode(platform::kDrawModeMergePen);
  }
  DrawOutlineFile(d, path, colour);
  // Width and mode belong to the shared surface, so they are put back before the next object;
  // otherwise merging would carry over to it.
  surface.SetDrawWidth(1);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
}

// The drawn object kept for clicks on the chart; atlas pages write the dump
// line and record nothing.
DeepSkyStep RecordDeepSkyObject(DrawingContext& d, const catalog::ObjectRecord& rec, int recordNumber,
                                int databaseCode, int volume, const DeepSkySymbol& o) {
  const core::ChartState& s = core::CurrentChartState;
  if (s.PrintSession == -1 && d.Owner.Name == kAtlasOwner) {
    // The dump callback is optional and must be tested, since calling an empty std::function
    // throws.
    if (d.Options.Atlas.DumpLine) {
      d.Options.Atlas.DumpLine(AtlasDumpLine(rec, s.ChartNumber));
    }
    return DeepSkyStep::Drawn;
  }
  switch (PlottedObjectGuard(d, PlottedSource::DeepSky)) {
    case AppendDecision::Stop:
      return DeepSkyStep::Stop;
    // Skip leaves the object out of the click list only. Its symbol is on the chart, so it still
    // counts as drawn.
    case AppendDecision::Skip:
      return DeepSkyStep::Drawn;
    case AppendDecision::Append:
      break;
  }
  // The code and volume are narrowed to 8 bits and must lie between 0 and 255 to be found again.
  AppendPlottedObject(static_cast<uint8_t>(databaseCode), static_cast<uint8_t>(volume), recordNumber, o.X, o.Y);
  return DeepSkyStep::Drawn;
}

}  // namespace

DeepSkyStep DrawDeepSkyObject(DrawingContext& d, DeepSkyPassState& pass, const catalog::ObjectRecord& rec,
                              int recordNumber, int databaseCode, int volume) {
  const WorkingValues& v = d.Values;
  DeepSkyCandidate candidate;
  if (!PassesCheapDeepSkyChecks(d, rec, candidate)) return DeepSkyStep::Dropped;

  DeepSkySymbol o;
  ProjectPoint(v, candidate.Ra, candidate.Dec, o.X, o.Y);
  // Points exactly on the border are kept.
  if (o.X < v.XMin || o.X > v.XMax || o.Y < v.YMin || o.Y > v.YMax) return DeepSkyStep::Dropped;
  if (!SetUpDeepSkySymbol(d, rec, o)) return DeepSkyStep::Dropped;
  std::optional<QString> outline;
  bool noLabel = false;
  if (!ApplyDeepSkyOutlineRules(d, pass, rec, databaseCode, candidate.M2, o, outline, noLabel)) {
    return DeepSkyStep::Dropped;
  }

  // The symbol.
  o.Name2 = rec.Name2;
  o.Magnitude = rec.Magnitude;
  o.BrightestStar = rec.BrightestStar;
  o.SizeText = rec.SizeText;
  o.ClassText = rec.ClassText;
  o.StarsOrPa = rec.StarsOrPa;
  o.DatabaseCode = databaseCode;
  o.M2 = candidate.M2;
  o.Limit = v.Limit;
  o.SymbolScale = pass.SymbolScale;
  o.DrawingAngle = pass.DrawingAngle;
  if (!DrawDeepSkySymbol(d, o)) return DeepSkyStep::Dropped;
  // Stored only after a symbol was really drawn, so the next object starts from the angle of the
  // last drawn one.
  pass.DrawingAngle = o.DrawingAngle;

  // The finder labels its objects even when labels are switched off.
  if (d.Options.ObjectLabels != 0 || d.Mode == kFinderMode) {
    // Reached after the symbol is drawn: the object gets no label and no dump line, and the caller
    // sees it as dropped.
    if (noLabel) return DeepSkyStep::Dropped;
    LabelDeepSkyObject(d, rec, o);
  }
  if (outline) DrawDeepSkyOutline(d, *outline, o.LineColour);
  return RecordDeepSkyObject(d, rec, recordNumber, databaseCode, volume, o);
}

}  // namespace chart
