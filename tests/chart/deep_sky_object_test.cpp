// The per-record rules of the deep-sky objects: the type-to-symbol table, the
// size text, the designation filter, the magnitude bands by field, the atlas
// generator's filter and the line of the atlas data dump.
#include "chart/deep_sky_object.h"

#include "catalog/object_summary.h"
#include "core/display_options.h"
#include "core/number_text.h"
#include "deep_sky_builders.h"

#include <gtest/gtest.h>

namespace {

using charttest::Dso;
using charttest::DsoFields;

// Pins each type text to a symbol and a colour-table index. The loop passes false for the
// star-colour flag, so STR K takes plain entry 35 there; the calls after it turn the flag on, then
// use the overload that reads the global option instead.
TEST(ObjectTypeSymbol, TypeTableAndOverrides) {
  const core::ColourTable colours = charttest::DistinctColours();
  // Expected colours come from the same table that is handed to the function, so a row checks
  // which entry is chosen and not a fixed colour value.
  auto entry = [&colours](int k) { return colours[static_cast<std::size_t>(k)]; };
  struct Case {
    const char* kind;
    const char* symbol;
    platform::Colour colour;
  };
  // ASSOC is the one row without a plain table entry: it takes 0.6 of entry 28, rounded half to
  // even. Near neighbours differ on purpose: GX+DN takes the nebula entry 31 and not the galaxy
  // entry 26, and 8STAR gives "ast" where 7STAR gives "V", as VAR and a blank type do.
  const Case cases[] = {
      {"ASSOC", "As", static_cast<platform::Colour>(core::RoundHalfEven(entry(28) * 0.6))},
      {"GLOCL", "g", entry(29)},   {"SMCGC", "g", entry(29)},  {"PLNNB", "pn", entry(30)},
      {"SNREM", "sn", entry(30)},  {"GALXY", "gx", entry(26)}, {"GX+DN", "br", entry(31)},
      {"LMCOC", "c", entry(28)},   {"G+C+N", "clnb", entry(31)}, {"DRKNB", "F", entry(32)},
      {"GALCL", "E", entry(27)},   {"NONEX", "Z", entry(36)},  {"8STAR", "ast", entry(36)},
      {"7STAR", "V", entry(34)},   {"QUASR", "J", entry(27)},  {"RDSRC", "G", entry(27)},
      {"     ", "V", entry(34)},   {"VAR  ", "V", entry(34)},  {"DBL  ", "S", entry(33)},
      {"LYNGA", "c", entry(28)},   {"UGC  ", "", entry(26)},   {"STR K", "St", entry(35)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The symbol and colour start with values that no row expects as its symbol, so a type that
    // left the symbol untouched would show up as "old".
    QString symbol = QStringLiteral("old");
    platform::Colour colour = 1;
    const platform::Colour returned =
        chart::ObjectTypeSymbol(QString::fromLatin1(c.kind), symbol, colours, colour, false);
    EXPECT_EQ(symbol, QString::fromLatin1(c.symbol));
    EXPECT_EQ(colour, c.colour);
    // The colour is delivered twice, as the return value and through the reference argument, and
    // callers may use either, so both must agree.
    EXPECT_EQ(returned, c.colour);
  }
  // With "Spec" the star colour follows the last letter of the type; "STR"
  // alone ends in R and draws red; an unknown letter keeps entry 35.
  QString symbol;
  platform::Colour colour = 0;
  EXPECT_EQ(chart::ObjectTypeSymbol(QStringLiteral("STR K"), symbol, colours, colour, true),
            platform::PackColour(240, 160, 60));
  EXPECT_EQ(chart::ObjectTypeSymbol(QStringLiteral("STR  "), symbol, colours, colour, true),
            platform::PackColour(255, 0, 0));
  EXPECT_EQ(chart::ObjectTypeSymbol(QStringLiteral("STR X"), symbol, colours, colour, true), entry(35));
  // The overload without the flag reads the "Spec" display option.
  core::CurrentDisplayOptions.SpectralColours = 1;
  // This call has no flag, so white for the letter A can only come from the option set just above.
  EXPECT_EQ(chart::ObjectTypeSymbol(QStringLiteral("STR A"), symbol, colours, colour), platform::PackColour(255, 255, 255));
  // The display options are global. Resetting them keeps the change from reaching later tests and
  // also gives the last check its unticked state, in which STR A falls back to entry 35.
  core::ResetDisplayOptions();
  EXPECT_EQ(chart::ObjectTypeSymbol(QStringLiteral("STR A"), symbol, colours, colour), entry(35));
}

// Sizes come out in arcminutes. One apostrophe marks minutes and two mark seconds, so 30'' gives
// 30 / 60 = 0.5, and a leading "<" is dropped.
TEST(ParseObjectSize, SizeTexts) {
  struct Case {
    const char* magnitude;
    const char* type;
    const char* size;
    // Expected magnitude: 99.9 when the text is [NO], but 0 when it is blank.
    float m;
    float a0;
    // The second axis repeats the first when the text has no part after a capital X: 12' gives 12
    // and 12, while 5.2'X2.1' gives 5.2 and 2.1.
    float second;
  };
  const Case cases[] = {
      {"8.1", "GALXY", "5.2'X2.1'", 8.1f, 5.2f, 2.1f},
      {"8.1", "OPNCL", "12'", 8.1f, 12, 12},
      {"8.1", "PLNNB", "30''", 8.1f, 0.5f, 0.5f},
      {"8.1", "PLNNB", "<1'", 8.1f, 1, 1},
      {"8.1", "PLNNB", "20\"", 8.1f, 0, 0},       // no apostrophe: no size
      {"8.1", "GALXY", "<5'X3'", 8.1f, 5, 3},
      {"8.1", "GALXY", "5'x3'", 8.1f, 5, 5},        // only a capital X separates
      {"8.1", "GALXY", "40''X20''", 8.1f, 40.0f / 60, 20.0f / 60},
      {"[NO]", "GALXY", "3'", 99.9f, 3, 3},
      {"    ", "GALXY", "", 0, 0, 0},
      {"6.0", "DBL  ", "12'", 6, 0, 0},            // doubles and variables have no size
      {"6.0", "VAR  ", "12'", 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The texts go through a record first, so the parser gets them as the record's fields hold
    // them and not as the bare literals above.
    const catalog::ObjectRecord rec = Dso({.Type = c.type, .Magnitude = c.magnitude, .Size = c.size});
    const chart::ObjectSize size = chart::ParseObjectSize(rec.Magnitude, rec.ObjectType, rec.SizeText);
    EXPECT_FLOAT_EQ(size.M, c.m);
    EXPECT_NEAR(size.A0, c.a0, 1e-6);
    EXPECT_NEAR(size.Second, c.second, 1e-6);
  }
}

TEST(DeepSkyFilters, DesignationFilter) {
  struct Case {
    DsoFields fields;
    bool passes;
  };
  // A match in either name is enough: UGC 1234 fails alone but passes once its second name is M
  // 101, and PGC 5 passes through NGC 7. The variable, the double and the star pass without such a
  // number, while the galaxy cluster ABELL 1656 does not.
  const Case cases[] = {
      {{.Name1 = "UGC 1234", .Type = "GALXY"}, false},
      {{.Name1 = "UGC 1234", .Name2 = "M 101", .Type = "GALXY"}, true},
      {{.Name1 = "IC 434", .Type = "BRTNB"}, true},
      {{.Name1 = "NGC 224", .Type = "GALXY"}, true},
      {{.Name1 = "PGC 5", .Name2 = "NGC 7", .Type = "GALXY"}, true},
      {{.Name1 = "B 33", .Type = "DRKNB"}, true},
      {{.Name1 = "R LEO", .Name2 = "GCVS R LEO", .Type = "M    "}, true},
      {{.Name1 = "STF 1", .Type = "DBL  "}, true},
      {{.Name1 = "ALP ORI", .Type = "STR M"}, true},
      {{.Name1 = "ABELL 1656", .Type = "GALCL"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.Name1);
    EXPECT_EQ(chart::PassesDesignationFilter(Dso(c.fields)), c.passes);
  }
}

// The examples of the magnitude rules; L = 12 throughout.
TEST(DeepSkyFilters, MagnitudeBands) {
  struct Case {
    DsoFields fields;
    // Width of the chart field in degrees; it selects the band, so one object can pass at one
    // width and fail at another.
    float field;
    bool passes;
  };
  // Neighbouring rows fix the limits as inclusive: at 95 degrees an open cluster passes at 7.5 and
  // fails at 7.6, and an NGC galaxy passes at 9.5 and fails at 9.6. Type matters as well as
  // brightness: RT AUR at 5.0 fails at 50 degrees and passes at 30, while V1016 CYG at 10.0 has to
  // wait until 4. In narrow fields the limit may lie beyond L, as the globular of 14.0 shows.
  const Case cases[] = {
      // f = 95: t = 0.5.
      {{.Name1 = "NGC 2244", .Type = "OPNCL", .Magnitude = "7.6"}, 95, false},
      {{.Name1 = "NGC 2244", .Type = "OPNCL", .Magnitude = "7.5"}, 95, true},
      {{.Name1 = "NGC 253", .Type = "GALXY", .Magnitude = "9.5"}, 95, true},
      {{.Name1 = "NGC 253", .Type = "GALXY", .Magnitude = "9.6"}, 95, false},
      {{.Name1 = "NGC 7000", .Type = "BRTNB", .Magnitude = "15.0"}, 95, true},
      {{.Name1 = "B 33", .Type = "DRKNB", .Magnitude = "12.0"}, 95, true},
      {{.Name1 = "LDN 1622", .Type = "DRKNB", .Magnitude = "    "}, 95, false},
      {{.Name1 = "IC 10", .Type = "GALXY", .Magnitude = "11.2"}, 95, false},  // not NGC: above 11
      // Variable stars.
      {{.Name1 = "R LEO", .Name2 = "GCVS R LEO", .Type = "M    ", .Magnitude = "4.4"}, 80, true},
      {{.Name1 = "R LEO", .Name2 = "GCVS R LEO", .Type = "M    ", .Magnitude = "11.5"}, 80, false},
      {{.Name1 = "RT AUR", .Name2 = "GCVS RT AUR", .Type = "DCEP ", .Magnitude = "5.0"}, 50, false},
      {{.Name1 = "RT AUR", .Name2 = "GCVS RT AUR", .Type = "DCEP ", .Magnitude = "5.0"}, 30, true},
      {{.Name1 = "RT AUR", .Name2 = "GCVS RT AUR", .Type = "DCEP ", .Magnitude = "12.0"}, 30, false},
      {{.Name1 = "RT AUR", .Name2 = "GCVS RT AUR", .Type = "DCEP ", .Magnitude = "5.0"}, 10, true},
      {{.Name1 = "V1016 CYG", .Name2 = "GCVS V1016 CYG", .Type = "NC   ", .Magnitude = "10.0"}, 80, false},
      {{.Name1 = "V1016 CYG", .Name2 = "GCVS V1016 CYG", .Type = "NC   ", .Magnitude = "10.0"}, 30, false},
      {{.Name1 = "V1016 CYG", .Name2 = "GCVS V1016 CYG", .Type = "NC   ", .Magnitude = "10.0"}, 10, false},
      {{.Name1 = "V1016 CYG", .Name2 = "GCVS V1016 CYG", .Type = "NC   ", .Magnitude = "10.0"}, 4, true},
      // f = 40: the 20-to-40 band with t = 1.
      {{.Name1 = "NGC 1", .Type = "GALXY", .Magnitude = "11.0"}, 40, true},
      {{.Name1 = "NGC 1", .Type = "GALXY", .Magnitude = "11.1"}, 40, false},
      // Asterisms go between 20 and 40 degrees; 7STAR is not one of them.
      {{.Name1 = "X", .Type = "6STAR", .Magnitude = "5.0"}, 30, false},
      {{.Name1 = "X", .Type = "7STAR", .Magnitude = "5.0"}, 30, true},
      // A magnitude without a number reads as 0 and passes.
      {{.Name1 = "NGC 9", .Type = "GALXY", .Magnitude = "[NO]"}, 30, true},
      {{.Name1 = "NGC 9", .Type = "GLOCL", .Magnitude = "14.0"}, 4, true},
      {{.Name1 = "NGC 9", .Type = "GLOCL", .Magnitude = "15.6"}, 4.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.Name1);
    // Several rows share a name, so the field is traced too; without it a failure could not be
    // tied to its row.
    SCOPED_TRACE(c.field);
    const catalog::ObjectRecord rec = Dso(c.fields);
    // The magnitude is read with ParseNumber and not with ParseObjectSize, which is why [NO]
    // counts as 0 here and not as 99.9.
    EXPECT_EQ(chart::PassesMagnitudeBands(rec, c.field, core::ParseNumber(rec.Magnitude), 12), c.passes);
  }
}

TEST(DeepSkyFilters, AtlasPageFilter) {
  struct Case {
    const char* label;
    DsoFields fields;
    // Code of the database the record comes from: 2 for variables, 3 for doubles, 7 for the
    // general one and 8 for galaxies. The rules depend on it: the NGC galaxy of database 8 is
    // dropped although its 9.0 is well within the box.
    int database;
    // Second magnitude of a variable, compared with the first: 5.0 and 10 are kept, 5.0 and 4 are
    // too close. The other rows pass 99.
    float m2;
    bool keeps;
    bool noLabel;
    // Type in the result, which can differ from the record's: GX+GC comes back as GLOCL. It is
    // compared for kept rows only.
    const char* type;
  };
  // The boxes hold text that is read as limits. With 10 for globulars, 9.0 stays and 10.5 goes;
  // with a separation of 3, the double of size 2 goes and the one of size 5 stays.
  chart::AtlasPageOptions atlas;
  atlas.GlobularClusters = QStringLiteral("10");
  atlas.VariableStars = QStringLiteral("9");
  atlas.DoubleStars = QStringLiteral("8");
  atlas.DoubleSeparation = QStringLiteral("3");
  atlas.GalaxyClusters = QStringLiteral("");
  const QString galaxies = QStringLiteral("12");
  const Case cases[] = {
      {"globular rewritten", {.Name1 = "NGC 1", .Type = "GX+GC", .Magnitude = "9.0"}, 7, 99, true, false, "GLOCL"},
      {"globular too faint", {.Name1 = "NGC 1", .Type = "LMCGC", .Magnitude = "10.5"}, 7, 99, false, false, ""},
      {"nonexistent unticked", {.Name1 = "NGC 2", .Type = "NONEX", .Magnitude = "9.0"}, 7, 99, false, false, ""},
      {"galaxy cluster box empty", {.Name1 = "ABELL 1", .Type = "GALCL", .Magnitude = "13.0"}, 7, 99, false, false, ""},
      {"Hickson group kept", {.Name1 = "Hickson 44", .Type = "GALCL", .Magnitude = "13.0"}, 7, 99, true, false, "GALCL"},
      {"galaxy database NGC", {.Name1 = "NGC 3", .Type = "GALXY", .Magnitude = "9.0"}, 8, 99, false, false, ""},
      {"faint galaxy unlabelled", {.Name1 = "UGC 3", .Type = "GALXY", .Magnitude = "11.8"}, 8, 99, true, true, "GALXY"},
      {"galaxy beyond the box", {.Name1 = "UGC 4", .Type = "GALXY", .Magnitude = "12.1"}, 8, 99, false, false, ""},
      {"close double", {.Name1 = "STF 1", .Type = "DBL  ", .Magnitude = "6.0", .Size = "2"}, 3, 99, false, false, ""},
      {"wide double", {.Name1 = "STF 2", .Type = "DBL  ", .Magnitude = "6.0", .Size = "5"}, 3, 99, true, false, "DBL  "},
      {"variable", {.Name1 = "R LEO", .Name2 = "GCVS R LEO", .Type = "M    ", .Magnitude = "5.0"}, 2, 10, true, false, "M    "},
      {"variable of small range", {.Name1 = "R LEO", .Name2 = "GCVS R LEO", .Type = "M    ", .Magnitude = "5.0"}, 2, 4, false, false, ""},
      {"NSV variable", {.Name1 = "NSV 1", .Name2 = "GCVS NSV 1", .Type = "M    ", .Magnitude = "5.0"}, 2, 10, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const catalog::ObjectRecord rec = Dso(c.fields);
    // The filter may change both sizes through its reference arguments, so they are set afresh for
    // each row; otherwise one row's change would carry over into the next.
    float b = 0.1f;
    float a0 = 12;
    const chart::AtlasFilterResult result = chart::AtlasPageFilter(
        rec, c.database, core::ParseNumber(rec.Magnitude), c.m2, 10, 0.01f, galaxies, atlas, b, a0);
    EXPECT_EQ(result.Keep, c.keeps);
    // A dropped object is never drawn, so its label flag and type are left unchecked.
    if (c.keeps) {
      EXPECT_EQ(result.NoLabel, c.noLabel);
      EXPECT_EQ(result.ObjectType, QString::fromLatin1(c.type));
    }
  }
  // A small open cluster is drawn 10 pixels across on atlas pages.
  float b = 0.02f;
  float a0 = 1;
  const catalog::ObjectRecord cluster = Dso({.Name1 = "NGC 5", .Type = "SMCOC", .Magnitude = "9.0"});
  // At 0.01 degrees a pixel, the size of 0.02 is only 2 pixels. It is raised to 10 × 0.01 = 0.1,
  // and the size passed as 1 is replaced by the same value. The type also changes, from SMCOC to
  // OPNCL.
  const chart::AtlasFilterResult result = chart::AtlasPageFilter(cluster, 7, 9, 99, 10, 0.01f, galaxies, atlas, b, a0);
  EXPECT_EQ(result.ObjectType, QStringLiteral("OPNCL"));
  EXPECT_FLOAT_EQ(b, 0.1f);
  EXPECT_FLOAT_EQ(a0, 0.1f);
}

// The print dialog's boxes crop what a printed chart's own rules keep: an
// empty box keeps everything of its kind, a filled one drops what is fainter,
// and each type box shows its kind only while ticked.
TEST(DeepSkyFilters, PrintDialogCrop) {
  struct Case {
    const char* label;
    DsoFields fields;
    int database;
    float m2;
    bool keepsWithEmptyBoxes;  // the dialog as it opens: boxes empty, type boxes unticked
    bool keepsWithFilledBoxes; // the boxes below filled and every type box ticked
  };
  // Starts from the boxes as the dialog opens, so whatever is not set below keeps the dialog's own
  // value.
  core::DeepSkyBoxes filled = core::PrintDialogBoxes::DialogDeepSkyBoxes();
  filled.GlobularClusters = QStringLiteral("10");
  filled.OpenClusters = QStringLiteral("9");
  filled.PlanetaryNebulae = QStringLiteral("12");
  filled.PlanetarySize = QStringLiteral("10");
  filled.DoubleStars = QStringLiteral("8");
  filled.DoubleSeparation = QStringLiteral("3");
  filled.VariableStars = QStringLiteral("9");
  filled.GalaxyClusters = QStringLiteral("14");
  // These five kinds have no magnitude box in this test; their rows are kept or dropped by the
  // tick alone.
  filled.NonexUvsob = filled.Quasars = filled.RadioSources = filled.Asterisms = filled.Associations = true;
  // Cloud objects answer to the general boxes: the LMCGC of 10.5 fails the globular box of 10, and
  // the SMCOC of 9.5 the open cluster box of 9. Hickson 44 stays at 15.0, where ABELL 2 of the
  // same magnitude fails the cluster box of 14.
  const Case cases[] = {
      {"bright globular", {.Name1 = "NGC 1", .Type = "GLOCL", .Magnitude = "9.0"}, 7, 99, true, true},
      {"faint globular", {.Name1 = "NGC 1", .Type = "GLOCL", .Magnitude = "10.5"}, 7, 99, true, false},
      {"faint LMC globular", {.Name1 = "NGC 1", .Type = "LMCGC", .Magnitude = "10.5"}, 7, 99, true, false},
      {"faint open cluster", {.Name1 = "NGC 2", .Type = "SMCOC", .Magnitude = "9.5"}, 7, 99, true, false},
      {"small planetary", {.Name1 = "NGC 3", .Type = "PLNNB", .Magnitude = "11.0"}, 7, 99, true, false},
      {"galaxy beyond the galaxies box", {.Name1 = "UGC 4", .Type = "GALXY", .Magnitude = "12.1"}, 8, 99, true,
       false},
      {"galaxy cluster", {.Name1 = "ABELL 1", .Type = "GALCL", .Magnitude = "13.0"}, 7, 99, false, true},
      {"faint galaxy cluster", {.Name1 = "ABELL 2", .Type = "GALCL", .Magnitude = "15.0"}, 7, 99, false, false},
      {"Hickson group", {.Name1 = "Hickson 44", .Type = "GALCL", .Magnitude = "15.0"}, 7, 99, true, true},
      {"quasar", {.Name1 = "3C 273", .Type = "QUASR", .Magnitude = "12.9"}, 7, 99, false, true},
      {"radio source", {.Name1 = "3C 274", .Type = "RDSRC", .Magnitude = "9.0"}, 7, 99, false, true},
      {"association", {.Name1 = "ASSOC 1", .Type = "ASSOC", .Magnitude = "5.0"}, 7, 99, false, true},
      {"asterism", {.Name1 = "ASTER 1", .Type = "4STAR", .Magnitude = "7.0"}, 7, 99, false, true},
      {"nonexistent", {.Name1 = "NGC 5", .Type = "NONEX", .Magnitude = "9.0"}, 7, 99, false, true},
      {"close double", {.Name1 = "STF 1", .Type = "DBL  ", .Magnitude = "6.0", .Size = "2"}, 3, 99, true, false},
      {"wide double", {.Name1 = "STF 2", .Type = "DBL  ", .Magnitude = "6.0", .Size = "5"}, 3, 99, true, true},
      {"variable", {.Name1 = "R LEO", .Name2 = "GCVS R LEO", .Type = "M    ", .Magnitude = "5.0"}, 2, 10, true,
       true},
      {"faint variable", {.Name1 = "S LEO", .Name2 = "GCVS S LEO", .Type = "M    ", .Magnitude = "9.5"}, 2, 12,
       true, false},
  };
  const core::DeepSkyBoxes empty = core::PrintDialogBoxes::DialogDeepSkyBoxes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const catalog::ObjectRecord rec = Dso(c.fields);
    const float m = core::ParseNumber(rec.Magnitude);
    // A planetary nebula 3.6 arcseconds across.
    const float b = 0.0005f;
    // The nebula size b is a radius: 0.0005 × 3600 × 2 gives the 3.6 arcseconds. That is below the
    // size box of 10, so the small planetary goes although its 11.0 is within the magnitude box of
    // 12.
    EXPECT_EQ(chart::KeptByPrintDialogBoxes(rec, c.database, m, c.m2, b, QString(), empty, false),
              c.keepsWithEmptyBoxes);
    // The galaxies limit is an argument of its own and not one of the boxes; at 12 it drops UGC 4,
    // which is 12.1.
    EXPECT_EQ(chart::KeptByPrintDialogBoxes(rec, c.database, m, c.m2, b, QStringLiteral("12"), filled, true),
              c.keepsWithFilledBoxes);
  }
}

TEST(DeepSkyFilters, AtlasDumpLine) {
  // The place is turned into text on the way in: 0.7123 h becomes 00 42.7, since 0.7123 × 60 is
  // 42.74, and 41.2692 degrees becomes +41 16.
  catalog::ObjectRecord rec = Dso({.Name1 = "NGC 224", .Name2 = "M 31", .Type = "GALXY", .Ra = 0.7123f,
                                   .Dec = 41.2692f, .Magnitude = "3.4", .Size = "178'X63'", .StarsOrPa = "35"});
  catalog::RecordField(catalog::kFieldClassText, rec, QStringLiteral("Sb"));
  // The summary is formatted from a copy, so nothing done to that record can alter the one the
  // dump line is built from.
  catalog::ObjectRecord copy = rec;
  QString summary;
  catalog::FormatObjectSummary(catalog::kSummaryStyle, copy, summary, 80);
  // The width must be exact, because the rest of the line after its first 42 characters is
  // compared with the whole summary.
  ASSERT_EQ(summary.size(), 80);
  const QString line = chart::AtlasDumpLine(rec, 12);
  // Chart number in 4 characters, then the observing-list layout: name in 17,
  // RA at column 18, Dec at 26, constellation at 33, type at 37, summary at 43.
  EXPECT_EQ(line.left(4), QStringLiteral("12  "));
  const QString body = line.mid(4);
  // The Messier name is preferred to NGC 224 and loses its space. The columns add up to 17 + 8 + 7
  // + 4 + 6 = 42 characters.
  EXPECT_EQ(body.left(42), QStringLiteral("M31              00 42.7 +41 16 AND GALXY "));
  EXPECT_EQ(body.mid(42), summary);
  // No chart number: no prefix; a GCVS star is a VARST.
  const catalog::ObjectRecord star =
      Dso({.Name1 = "R LEO", .Name2 = "GCVS R LEO", .Type = "M    ", .Ra = 9.7944f, .Dec = 11.4283f});
  // Without the prefix, the constellation of column 33 is at index 32. It reads AND because the
  // record names none and takes the default of DsoFields.
  EXPECT_EQ(chart::AtlasDumpLine(star, 0).mid(32, 10), QStringLiteral("AND VARST "));
}

}  // namespace
