"""The help files of HELP/: the eleven topic files (TARVO.HLP, TARVO1.HLP,
DEEP.HLP, CLUSTER.HLP, NEBULA.HLP, GALXY.HLP, STARS.HLP, DBLST.HLP,
VARST.HLP, NONEX.HLP, PROGRAM.HLP) and one page per constellation (AND.HLP
.. VUL.HLP), compiled by the program's help compiler orvantix_helpbuild.

The topic files come from our sources data/help/NAME.txt. A source line
"%generate WHAT [ARGUMENT]" is replaced here by lines made from the files
built earlier in the run (the catalogue databases, TARVO.RES, CMBound.dat,
conslab.txt and data/herschel-400.txt); everything else is our own text.
The constellation pages are made whole here: chapter 1 with a short header
(section 1) and the page the reader opens (section 2): name, abbreviation,
label position, the extent of the boundary in CMBound.dat (J2000.0), the
brightest stars, and the deep-sky, double and variable objects by type.

An object is written as a jump line: a name the program's name lookup finds
in columns 1-11, then its position "hh mm.m sdd mm" from column 12, both as
the database record gives them. A name is used only when the first database
the lookup searches that holds it (GENERAL, BRTST, DBLST, VARST, GALXY,
NONSTEL) places it within 1 arc minute of the record; an object without such
a name is left out of the lists.
"""

import os
import re
import struct
import subprocess

import check_catalogs
import check_outlines
import convert_dso
import convert_labels
import convert_outlines
import convert_stardb
from builder_tool import tool_path
from check_resource import ResourceFile, constellation_of, read_limits
from pipeline import CheckError, expect, read_table

OUTPUT = "HELP/"
FILES = r"[A-Z0-9]+\.HLP"
TOOL = "orvantix_helpbuild"
SOURCES = "help"                            # in data/
STAGED_SOURCES = "sources/help/"            # the expanded sources, in the staging folder
TOPICS = ("TARVO", "TARVO1", "DEEP", "CLUSTER", "NEBULA", "GALXY", "STARS", "DBLST", "VARST", "NONEX", "PROGRAM")
HERSCHEL = "herschel-400.txt"               # in data/
CONSTELLATION_CODES = check_catalogs.CONSTELLATIONS.split()
NAMES = check_catalogs._NAMES
# The databases in the order the name lookup searches them.
LOOKUP_ORDER = ("GENERAL", "BRTST", "DBLST", "VARST", "GALXY", "NONSTEL")
WIDTH = 80
TITLE_WIDTH = 69
NAME_COLUMNS = 11
GENERATE = re.compile(r"%generate\s+(\S+)\s*(.*)$")

# The fixed places of the tables file that the toolbox's jump list opens:
# (listed chapter position, section position) -> the start of the heading.
FIXED_SECTIONS = {
    (21, 1): "BRIGHTEST STARS",
    (21, 2): "THE 88 CONSTELLATIONS",
    (22, 0): "MESSIER OBJECTS",
    (22, 1): "BEST NGC OBJECTS",
    (22, 3): "HERSCHEL 400",
    (24, 0): "BEST DOUBLE STARS",
    (28, 0): "CONSTELLATION NAMES",
}
LISTED_CHAPTERS = 29

# What the deep-sky type codes of the databases stand for (our own words).
DSO_TYPES = (
    ("GALXY", "galaxy"),
    ("GALCL", "cluster of galaxies"),
    ("GX+DN", "nebula (star cloud or HII region) in another galaxy"),
    ("GX+GC", "globular cluster in another galaxy"),
    ("QUASR", "quasar"),
    ("OPNCL", "open cluster"),
    ("GLOCL", "globular cluster"),
    ("CL+NB", "cluster with nebula"),
    ("ASTER", "asterism (a chance grouping of stars)"),
    ("ASSOC", "stellar association"),
    ("BRTNB", "bright nebula (emission or reflection)"),
    ("DRKNB", "dark nebula"),
    ("PLNNB", "planetary nebula"),
    ("SNREM", "supernova remnant"),
    ("LMCOC", "open cluster in the Large Magellanic Cloud"),
    ("LMCGC", "globular cluster in the Large Magellanic Cloud"),
    ("LMCCN", "cluster with nebula in the Large Magellanic Cloud"),
    ("LMCDN", "nebula in the Large Magellanic Cloud"),
    ("SMCOC", "open cluster in the Small Magellanic Cloud"),
    ("SMCGC", "globular cluster in the Small Magellanic Cloud"),
    ("SMCCN", "cluster with nebula in the Small Magellanic Cloud"),
    ("SMCDN", "nebula in the Small Magellanic Cloud"),
    ("1STAR", "single star listed in a deep-sky catalogue"),
    ("2STAR", "double star listed in a deep-sky catalogue"),
    ("3STAR", "triple star listed in a deep-sky catalogue"),
    ("4STAR", "group of four stars listed in a deep-sky catalogue"),
    ("8STAR", "group of stars listed in a deep-sky catalogue"),
    ("UVSOB", "object of unknown or uncertain type"),
    ("NONEX", "catalogue entry with nothing found at its place"),
)
DSO_DESCRIPTION = dict(DSO_TYPES)

# The commonest types of variability of the GCVS (our own short words).
VARIABLE_TYPES = (
    ("M", "Mira: long-period pulsating giant"),
    ("SRA", "semiregular giant, fairly regular"),
    ("SRB", "semiregular giant, poorly regular"),
    ("SRC", "semiregular supergiant"),
    ("SRD", "semiregular yellow giant or supergiant"),
    ("LB", "slow irregular giant"),
    ("LC", "slow irregular supergiant"),
    ("L", "slow irregular"),
    ("DCEP", "classical Cepheid"),
    ("DCEPS", "classical Cepheid, small amplitude"),
    ("CEP", "Cepheid"),
    ("CW", "W Virginis type Cepheid"),
    ("RV", "RV Tauri type"),
    ("RRAB", "RR Lyrae, asymmetric light curve"),
    ("RRC", "RR Lyrae, near-sinusoidal light curve"),
    ("DSCT", "Delta Scuti type"),
    ("DSCTC", "Delta Scuti type, small amplitude"),
    ("BCEP", "Beta Cephei type"),
    ("ACV", "Alpha2 Canum Venaticorum (magnetic) type"),
    ("GCAS", "Gamma Cassiopeiae type (eruptive Be star)"),
    ("BE", "Be star, small irregular changes"),
    ("BY", "BY Draconis type (spotted dwarf)"),
    ("RS", "RS Canum Venaticorum type"),
    ("EA", "Algol type eclipsing binary"),
    ("EB", "Beta Lyrae type eclipsing binary"),
    ("EW", "W Ursae Majoris type eclipsing binary"),
    ("E", "eclipsing binary"),
    ("ELL", "ellipsoidal variable"),
    ("LPB", "long-period Beta Cephei type"),
    ("SPB", "slowly pulsating B star"),
    ("UV", "UV Ceti type (flare star)"),
    ("INS", "Orion type, rapid changes"),
    ("IN", "Orion type"),
    ("RCB", "R Coronae Borealis type"),
    ("ZAND", "Z Andromedae type (symbiotic)"),
    ("UG", "U Geminorum type (dwarf nova)"),
    ("NA", "fast nova"),
    ("NB", "slow nova"),
    ("NR", "recurrent nova"),
    ("SDOR", "S Doradus type (luminous blue variable)"),
    ("WR", "Wolf-Rayet variable"),
    ("ROAP", "rapidly oscillating Ap star"),
    ("GDOR", "Gamma Doradus type"),
    ("FKCOM", "FK Comae Berenices type"),
)
VARIABLE_DESCRIPTION = dict(VARIABLE_TYPES)

# The star classes of BRTST (type STR- and the spectral class letter).
STAR_TYPES = (
    ("STR-O", "O: hottest blue stars"), ("STR-B", "B: blue-white stars"), ("STR-A", "A: white stars"),
    ("STR-F", "F: yellow-white stars"), ("STR-G", "G: yellow stars like the Sun"),
    ("STR-K", "K: orange stars"), ("STR-M", "M: red stars"), ("STR-C", "C: carbon stars"),
    ("STR-S", "S: zirconium-oxide stars"), ("STR-W", "W: Wolf-Rayet stars"),
    ("STR", "spectral class not known"),
)

GREEK = (("alpha", "Alp"), ("beta", "Bet"), ("gamma", "Gam"), ("delta", "Del"), ("epsilon", "Eps"),
         ("zeta", "Zet"), ("eta", "Eta"), ("theta", "The"), ("iota", "Iot"), ("kappa", "Kap"),
         ("lambda", "Lam"), ("mu", "Mu"), ("nu", "Nu"), ("xi", "Xi"), ("omicron", "Omi"), ("pi", "Pi"),
         ("rho", "Rho"), ("sigma", "Sig"), ("tau", "Tau"), ("upsilon", "Ups"), ("phi", "Phi"), ("chi", "Chi"),
         ("psi", "Psi"), ("omega", "Ome"))

UNKNOWN = 99.0

# Limits of the generated lists.
BRIGHT_STAR_LIMIT = 2.0        # the brightest-stars table: V to this
BEST_NGC_LIMIT = 8.0           # best NGC objects: magnitude to this
BEST_DOUBLE = (4.5, 2.0, 60.0)  # primary V to this, separation in arcseconds from .. to
PAGE_STARS = 12
PAGE_PER_TYPE = 8
PAGE_DOUBLES = 10
PAGE_VARIABLES = 15
SHOWPIECES = 25


# --- the databases of the run ------------------------------------------------------

def database_records(out_dir, folder):
    """The records of a built database, every field stripped."""
    records = []
    for _, dat, _ in check_catalogs.volume_files(out_dir / folder):
        data = dat.read_bytes()
        for k in range(len(data) // check_catalogs.RECORD):
            rec = check_catalogs.split_record(data[k * check_catalogs.RECORD:(k + 1) * check_catalogs.RECORD])
            records.append(tuple(f.strip() for f in rec))
    return records


class Data:
    """The records of the run's databases (fields stripped) and what the
    tables need of TARVO.RES, CMBound.dat and conslab.txt."""

    def __init__(self, out_dir, data_dir):
        self.out_dir = out_dir
        self.data_dir = data_dir
        self.db = {}
        for folder in LOOKUP_ORDER:
            records = database_records(out_dir, folder)
            expect(records or folder == "GALXY", "the database %s was not built (the builder tool is needed)"
                   % folder)
            self.db[folder] = records
        # The records of the first database that holds a name: the lookup
        # ends in that database, on any of them (the double star database
        # files PI1 .. PI6 ORI all as PI ORI).
        self.first = {}
        self.holders = {}
        for folder in LOOKUP_ORDER:
            here = {}
            for rec in self.db[folder]:
                for name in rec[:2]:
                    if name:
                        here.setdefault(name.upper(), []).append(rec)
            for name, records in here.items():
                if name not in self.holders:
                    self.holders[name] = records
                    self.first[name] = records[0]
        self.res = ResourceFile((out_dir / "TARVO.RES").read_bytes())
        self.limits = read_limits(self.res)

    def brightest(self, folder):
        """The records of a database, brightest first (made once)."""
        key = "sorted " + folder
        if key not in self.__dict__:
            self.__dict__[key] = by_magnitude(self.db[folder])
        return self.__dict__[key]

    def of_constellation(self, folder, code):
        """The records of a database ("DEEP": the deep-sky objects of GENERAL
        and NONSTEL) in one constellation, brightest first."""
        key = "by constellation " + folder
        if key not in self.__dict__:
            groups = {}
            records = by_magnitude(_deep_sky(self, ("GENERAL", "NONSTEL"))) if folder == "DEEP" \
                else self.brightest(folder)
            for r in records:
                groups.setdefault(r[3], []).append(r)
            self.__dict__[key] = groups
        return self.__dict__[key].get(code, [])

    def leads_to(self, name, rec):
        """Whether the lookup of name can only end at the record's place:
        every record of that name in the first database holding it lies
        within 1 arc minute of it."""
        if not name or len(name) > NAME_COLUMNS - 1 or name.upper().startswith("GCVS"):
            return False
        found = self.holders.get(name.upper(), [])
        return bool(found) and all(same_place(other, rec) for other in found)

    def jump_name(self, rec, preferred=()):
        """A name of the record (the preferred ones first) that the lookup
        finds at its place, or None."""
        for name in tuple(preferred) + tuple(rec[:2]):
            if self.leads_to(name, rec):
                return name
        return None

    def by_name(self, name):
        return self.first.get(name.upper())


def position(rec):
    """(RA hours, Dec degrees) of a record's texts."""
    ra, dec = rec[4], rec[5]
    hours = int(ra[:2]) + float(ra[3:]) / 60.0
    degrees = int(dec[1:3]) + int(dec[4:6]) / 60.0
    return hours, -degrees if dec.startswith("-") else degrees


def same_place(a, b):
    if (a[4], a[5]) == (b[4], b[5]):
        return True
    (ra1, dec1), (ra2, dec2) = position(a), position(b)
    return check_catalogs.separation(ra1, dec1, ra2, dec2) * 60.0 <= 1.0


def magnitude(rec):
    try:
        value = float(rec[6])
    except ValueError:
        return UNKNOWN
    return UNKNOWN if value > 78 else value


def cut(text, width=WIDTH):
    return text.rstrip()[:width].rstrip()


def jump_line(data, rec, rest, preferred=()):
    """The jump line of a record, or None when it has no name the lookup finds."""
    name = data.jump_name(rec, preferred)
    if name is None:
        return None
    return cut("%-*s%s %s %s" % (NAME_COLUMNS, name, rec[4], rec[5], rest))


def mag_text(rec):
    m = magnitude(rec)
    return "%5s" % ("" if m == UNKNOWN else "%.1f" % m)


def dso_rest(rec):
    """Type, constellation, magnitude, size and the first common name."""
    return "%-5s %-3s%s %-11s %s" % (rec[2], rec[3], mag_text(rec), rec[10][:11], rec[9].split(", ")[0])


def star_rest(rec):
    """Magnitude, spectral type and common name of a BRTST record."""
    common = rec[1] if rec[1] and not rec[1].startswith(("HR ", "HD ")) and not rec[1][:1].isdigit() else ""
    return "%s %-10s %s" % (mag_text(rec), rec[11][:10], common)


def double_rest(rec):
    """Primary magnitude, separation, position angle, spectral class, name."""
    common = rec[1] if rec[1] and not rec[1].startswith("WDS") else ""
    return "%s %6s\" %4sº %-5s %s" % (mag_text(rec), rec[10], rec[11], rec[12][:5], common)


def variable_rest(rec):
    """Type, range, period and spectral type."""
    faint = rec[13]
    period = ("%s d" % rec[10]) if rec[10] else ""
    return "%-5s %4s-%-5s %-10s %s" % (rec[2], rec[6], faint, period, rec[11][:14])


def lines_of(data, records, rest, limit=None):
    out = []
    for rec in records:
        line = jump_line(data, rec, rest(rec))
        if line is not None:
            out.append(line)
            if limit is not None and len(out) >= limit:
                break
    return out


def by_magnitude(records):
    return sorted(records, key=lambda r: (magnitude(r), r[0]))


DSO_HEADER = "Name       RA      Dec    Type  Con  Mag Size        Common name"
STAR_HEADER = "Name       RA      Dec      Mag Spectrum   Name"
DOUBLE_HEADER = "Name       RA      Dec      Mag    Sep.   PA  Sp.   Name"
VARIABLE_HEADER = "Name       RA      Dec    Type   Range      Period     Spectrum"


# --- generated parts of the topic sources ------------------------------------------

def numbered(line, designation):
    """A list line under its list number; when two records share the number
    (M 16 the cluster and its nebula), under the record's own name with the
    number added at the end."""
    return line if line.startswith(designation + " ") else cut(line, WIDTH - 9) + "  (%s)" % designation


def messier(data):
    rows = []
    for m in range(1, 111):
        rec = data.by_name("M %d" % m)
        expect(rec is not None, "GENERAL holds no record of M %d" % m)
        line = jump_line(data, rec, dso_rest(rec), ("M %d" % m,))
        expect(line is not None, "M %d is not found at its place" % m)
        rows.append(numbered(line, "M %d" % m))
    return [DSO_HEADER, ""] + rows


def caldwell(data):
    rows = []
    for c in range(1, 110):
        rec = data.by_name("C %d" % c)
        if rec is None:
            continue
        # A number that two records share (C 14, the double cluster) is
        # listed under the record's own name.
        line = jump_line(data, rec, dso_rest(rec), ("C %d" % c,))
        if line is not None:
            rows.append(numbered(line, "C %d" % c))
    return ["The Caldwell objects that the databases know by their C number (%d)." % len(rows), "",
            DSO_HEADER, ""] + rows


def _deep_sky(data, folders=("GENERAL",)):
    return [r for f in folders for r in data.db[f] if r[2] in DSO_DESCRIPTION and r[2] not in
            ("1STAR", "2STAR", "3STAR", "4STAR", "8STAR", "NONEX")]


def best_ngc(data):
    picked = [r for r in _deep_sky(data) if r[0].startswith("NGC ") and not r[1].startswith("M ")
              and magnitude(r) <= BEST_NGC_LIMIT]
    picked.sort(key=lambda r: int(re.match(r"NGC (\d+)", r[0]).group(1)))
    rows = lines_of(data, picked, dso_rest)
    return ["NGC objects of magnitude %.1f or brighter that are not Messier objects" % BEST_NGC_LIMIT,
            "(%d objects, by NGC number)." % len(rows), "", DSO_HEADER, ""] + rows


def herschel(data):
    rows = []
    for line in read_table(data.data_dir / HERSCHEL):
        name = "NGC %d" % int(line.split()[0])
        rec = data.by_name(name)
        expect(rec is not None, "GENERAL holds no record of %s (%s)" % (name, HERSCHEL))
        line = jump_line(data, rec, dso_rest(rec), (name,))
        expect(line is not None, "%s is not found at its place" % name)
        rows.append(line)
    return ["The %d objects of the Herschel 400 observing list of the Astronomical" % len(rows),
            "League, chosen from William Herschel's catalogue, in the list's order.", "", DSO_HEADER,
            ""] + rows


def bright_stars(data):
    picked = [r for r in data.brightest("BRTST") if magnitude(r) <= BRIGHT_STAR_LIMIT]
    rows = lines_of(data, picked, star_rest)
    return ["The %d stars of magnitude %.1f or brighter in the bright star database," % (len(rows),
                                                                                          BRIGHT_STAR_LIMIT),
            "brightest first.", "", STAR_HEADER, ""] + rows


def best_doubles(data):
    limit, low, high = BEST_DOUBLE
    picked = []
    for r in data.brightest("DBLST"):
        try:
            sep = float(r[10])
        except ValueError:
            continue
        if magnitude(r) <= limit and low <= sep <= high:
            picked.append(r)
    rows = lines_of(data, picked, double_rest)
    return ["Pairs whose primary is of magnitude %.1f or brighter and whose" % limit,
            "separation lies between %.0f\" and %.0f\": easy in a small telescope (%d pairs)." % (low, high, len(rows)),
            "", DOUBLE_HEADER, ""] + rows


def constellation_list(data):
    rows = ["Abbr. Name                  Brightest star"]
    first = {}
    for r in data.brightest("BRTST"):
        first.setdefault(r[3], r)
    for code in sorted(CONSTELLATION_CODES):
        stars = [first[code]] if code in first else []
        star = ""
        if stars:
            star = "%s %s" % (stars[0][0], ("(%s)" % stars[0][1]) if stars[0][1] and not
                              stars[0][1].startswith(("HR", "HD")) and not stars[0][1][:1].isdigit() else "")
            star += " %.2f" % magnitude(stars[0])
        rows.append(cut("%-5s %-21s %s" % (code, NAMES[code], star)))
    return rows


def constellation_names(data):
    rows = ["Name                  Abbr.  Help page"]
    for code in sorted(CONSTELLATION_CODES, key=lambda c: NAMES[c]):
        rows.append("%-21s %-5s  %s.HLP" % (NAMES[code], code, code))
    return rows


def greek(data):
    rows = ["Letter    Written as"]
    rows += ["%-9s %s" % (name, short.upper()) for name, short in GREEK]
    return rows


def prefixes(data):
    s = data.res.section("abreviaturas:")
    rows = ["Prefix               Short form"]
    for line in s.lines[s.row:s.row + 50]:
        items = [x.strip().strip('"') for x in line.split(",")]
        rows.append("%-20s %s" % (items[0], items[1]))
    return rows


def type_counts(data, folders):
    counts = {}
    for folder in folders:
        for r in data.db[folder]:
            counts[(folder, r[2])] = counts.get((folder, r[2]), 0) + 1
    return counts


def dso_types(data):
    counts = type_counts(data, ("GENERAL", "NONSTEL", "GALXY"))
    rows = ["Code   Objects  Meaning"]
    for code, text in DSO_TYPES:
        total = sum(n for (f, c), n in counts.items() if c == code)
        if total:
            rows.append("%-5s %8d  %s" % (code, total, text))
    return rows


def star_types(data):
    counts = type_counts(data, ("BRTST",))
    rows = ["Code   Stars  Class"]
    for code, text in STAR_TYPES:
        rows.append("%-5s %7d  %s" % (code, counts.get(("BRTST", code), 0), text))
    return rows


def variable_types(data):
    counts = {}
    for r in data.db["VARST"]:
        key = r[2].rstrip(":")
        counts[key] = counts.get(key, 0) + 1
    rows = ["Code   Stars  Meaning"]
    for code, text in VARIABLE_TYPES:
        if counts.get(code):
            rows.append("%-5s %7d  %s" % (code, counts[code], text))
    return rows


def dso_showpieces(data, types):
    """The brightest objects of the given type codes, for the class files."""
    codes = types.split()
    picked = [r for r in by_magnitude(_deep_sky(data, ("GENERAL", "NONSTEL"))) if r[2] in codes
              and magnitude(r) < UNKNOWN]
    rows = lines_of(data, picked, dso_rest, SHOWPIECES)
    return [DSO_HEADER, ""] + rows


def largest(data, types):
    """The largest objects of type codes that have no useful magnitude."""
    codes = types.split()
    picked = sorted((r for r in _deep_sky(data, ("GENERAL", "NONSTEL")) if r[2] in codes),
                    key=lambda r: (-size_of(r), r[0]))
    return [DSO_HEADER, ""] + lines_of(data, picked, dso_rest, SHOWPIECES)


def star_showpieces(data, _):
    return [STAR_HEADER, ""] + lines_of(data, data.brightest("BRTST"), star_rest, SHOWPIECES)


def double_showpieces(data, _):
    return best_doubles(data)[:5 + SHOWPIECES]


def variable_showpieces(data, types):
    codes = types.split()
    picked = [r for r in data.brightest("VARST") if r[2].rstrip(":") in codes]
    return [VARIABLE_HEADER, ""] + lines_of(data, picked, variable_rest, SHOWPIECES)


def nonexistent(data, _):
    picked = sorted((r for r in data.db["GENERAL"] if r[2] == "NONEX" and r[0].startswith("NGC ")),
                    key=lambda r: int(re.match(r"NGC (\d+)", r[0]).group(1)))
    return ["Type   Objects", "%-5s %8d" % ("NONEX", len([r for r in data.db["GENERAL"] if r[2] == "NONEX"])),
            "", "The first NGC entries of this kind, by number:", "", DSO_HEADER, ""] + \
        lines_of(data, picked, dso_rest, SHOWPIECES)


GENERATORS = {
    "messier": lambda d, a: messier(d),
    "caldwell": lambda d, a: caldwell(d),
    "best-ngc": lambda d, a: best_ngc(d),
    "herschel": lambda d, a: herschel(d),
    "bright-stars": lambda d, a: bright_stars(d),
    "best-doubles": lambda d, a: best_doubles(d),
    "constellations": lambda d, a: constellation_list(d),
    "constellation-names": lambda d, a: constellation_names(d),
    "greek": lambda d, a: greek(d),
    "prefixes": lambda d, a: prefixes(d),
    "dso-types": lambda d, a: dso_types(d),
    "star-types": lambda d, a: star_types(d),
    "variable-types": lambda d, a: variable_types(d),
    "brightest": dso_showpieces,
    "largest": largest,
    "stars": star_showpieces,
    "doubles": double_showpieces,
    "variables": variable_showpieces,
    "nonexistent": nonexistent,
}


def expand(data, name, text):
    """The source text with its %generate lines replaced."""
    out = []
    for number, line in enumerate(text.split("\n"), 1):
        m = GENERATE.match(line.rstrip("\r"))
        if not m:
            out.append(line.rstrip("\r"))
            continue
        make = GENERATORS.get(m.group(1))
        if make is None:
            raise ValueError("%s.txt:%d: no generated part %r" % (name, number, m.group(1)))
        out.extend(make(data, m.group(2)))
    return "\n".join(out).rstrip("\n") + "\n"


# --- the constellation pages -------------------------------------------------------

def boundary_edges(out_dir, limits):
    """{abbreviation: [(ra, dec), ...]} the vertices of the CMBound.dat
    boundary edges along each constellation, each edge's two sides looked up
    in the boundary rows of TARVO.RES (they only name the sides)."""
    records = check_outlines.read_records((out_dir / convert_outlines.CMBOUND).read_bytes())
    lines = check_outlines.split_lines(records[:convert_outlines.BOUNDARY_RECORDS], "boundaries")
    points = {}
    for line in lines:
        for a, b in zip(line, line[1:]):
            places, length = check_outlines.sides(a, b, 0.02)
            if length == 0:
                continue
            for ra, dec in places:
                code = constellation_of(limits, ra, dec)
                if code:
                    points.setdefault(code, []).extend((a, b))
    return points


def extent(points, code, limits):
    """(RA from, RA to, Dec low, Dec high) of the vertices; RA as the
    shortest range holding them all (0..24 h around a pole)."""
    decs = [d for _, d in points]
    low, high = min(decs), max(decs)
    if constellation_of(limits, 0.0, 89.999) == code:
        return 0.0, 24.0, low, 90.0
    if constellation_of(limits, 0.0, -89.999) == code:
        return 0.0, 24.0, -90.0, high
    ras = sorted({round(r % 24.0, 6) for r, _ in points})
    gaps = [((ras[(k + 1) % len(ras)] - ras[k]) % 24.0, k) for k in range(len(ras))]
    gap, k = max(gaps)
    return ras[(k + 1) % len(ras)], ras[k], low, high


def hm(hours):
    total = round(hours * 600) % (24 * 600)
    return "%02dh %04.1fm" % (total // 600, (total % 600) / 10.0)


def dm(degrees):
    total = round(abs(degrees) * 60)
    return "%s%02dº %02d'" % ("-" if degrees < 0 else "+", total // 60, total % 60)


def size_of(rec):
    """The major axis of a record's size text in arc minutes (0 when none)."""
    m = re.match(r"([\d.]+)(''|')", rec[10])
    if not m:
        return 0.0
    return float(m.group(1)) / (60.0 if m.group(2) == "''" else 1.0)


# Types listed by size on the pages and in the tables: their magnitude field
# holds no brightness that ranks them (dark nebulae give an opacity class).
BY_SIZE = ("DRKNB", "SNREM")


def constellation_page(data, code, labels, edges):
    name = NAMES[code]
    lines = ["%%chapter %s" % name, "%%section %s (%s)" % (name, code),
             "%s, abbreviation %s. The page of this constellation follows." % (name, code),
             "%%section %s" % name,
             "Name:          %s" % name, "Abbreviation:  %s" % code]
    for label, (ra, dec) in labels.get(code, []):
        lines.append(cut("Label:         %s %s  (%s, J2000.0)" % (hm(ra), dm(dec), label)))
    if code in edges:
        ra0, ra1, d0, d1 = extent(edges[code], code, data.limits)
        lines.append("Extent of the boundary (equinox J2000.0):")
        if ra1 - ra0 >= 24.0:
            lines.append("  right ascension all (the constellation holds the pole)")
        else:
            lines.append("  right ascension %s to %s" % (hm(ra0), hm(ra1)))
        lines.append("  declination     %s to %s" % (dm(d0), dm(d1)))
    lines += ["", "%rule", "Brightest stars", "", STAR_HEADER]
    lines += lines_of(data, data.of_constellation("BRTST", code), star_rest, PAGE_STARS) or \
        ["(none in the bright star database)"]
    deep = data.of_constellation("DEEP", code)
    lines += ["", "%rule", "Deep-sky objects by type (the brightest, or the largest, of each type)"]
    shown = False
    for type_code, text in DSO_TYPES:
        records = [r for r in deep if r[2] == type_code]
        if type_code in BY_SIZE:
            records.sort(key=lambda r: (-size_of(r), r[0]))
        rows = lines_of(data, records, dso_rest, PAGE_PER_TYPE)
        if rows:
            lines += ["", cut("%s: %s" % (type_code, text)), DSO_HEADER] + rows
            shown = True
    if not shown:
        lines += ["", "(none in the databases)"]
    lines += ["", "%rule", "Double stars (the brightest primaries)", "", DOUBLE_HEADER]
    lines += lines_of(data, data.of_constellation("DBLST", code), double_rest, PAGE_DOUBLES) or \
        ["(none in the double star database)"]
    lines += ["", "%rule", "Variable stars by type (the brightest at maximum)"]
    groups = {}
    count = 0
    for r in data.of_constellation("VARST", code):
        if count < PAGE_VARIABLES and data.jump_name(r):
            groups.setdefault(r[2].rstrip(":"), []).append(r)
            count += 1
    if not groups:
        lines += ["", "(none in the variable star database)"]
    for type_code in sorted(groups, key=lambda t: (-len(groups[t]), t)):
        text = VARIABLE_DESCRIPTION.get(type_code, "")
        lines += ["", cut("%s%s" % (type_code, (": " + text) if text else "")), VARIABLE_HEADER]
        lines += lines_of(data, groups[type_code], variable_rest)
    return "\n".join(lines) + "\n"


def read_labels(out_dir):
    """{abbreviation: [(label, (ra, dec))]} of conslab.txt (Serpens twice)."""
    by_name = {n.lower(): c for c, n in NAMES.items()}
    labels = {}
    for line in (out_dir / convert_labels.OUTPUT).read_bytes().decode("cp1252").splitlines():
        parts = line.rsplit(",", 2)
        if len(parts) != 3:
            continue
        label = parts[0].strip('"')
        code = by_name.get(label.lower()) or ("SER" if label.lower().startswith("serpens") else None)
        if code:
            labels.setdefault(code, []).append((label, (float(parts[1]), float(parts[2]))))
    return labels


# --- build -------------------------------------------------------------------------

def compile_sources(ctx, tool, texts):
    """Writes the sources {name: text} into the staging folder and compiles
    them all in one run of the compiler (it takes SOURCE OUTPUT pairs)."""
    pairs = []
    for name, text in texts.items():
        source = ctx.output(STAGED_SOURCES + name + ".txt")
        source.write_bytes(text.encode("utf-8"))
        pairs += [str(source), str(ctx.output(OUTPUT + name + ".HLP"))]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([str(tool)] + pairs, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, env=env, check=False)
    if result.returncode != 0:
        raise ValueError("the help compiler failed: %s" % result.stdout.strip())


def sources(ctx):
    """{file name without .HLP: expanded UTF-8 source}."""
    data = Data(ctx.out_dir, ctx.data_dir)
    out = {}
    for name in TOPICS:
        text = (ctx.data_dir / SOURCES / (name + ".txt")).read_text(encoding="utf-8")
        out[name] = expand(data, name, text)
    labels = read_labels(ctx.out_dir)
    edges = boundary_edges(ctx.out_dir, data.limits)
    for code in CONSTELLATION_CODES:
        out[code] = constellation_page(data, code, labels, edges)
    return out


def build(ctx):
    tool = tool_path(ctx, TOOL)
    if tool is None:
        ctx.log("HELP: not built: the help compiler %s is not built" % TOOL)
        return
    compile_sources(ctx, tool, sources(ctx))


# --- check: the files read back with our own reader ---------------------------------

def read_help(data):
    """(listed titles, chapters) of a help file; a chapter is a list of
    sections, each (heading, [lines])."""
    expect(len(data) >= 3 * 81 and len(data) % 81 == 0, "%d bytes, not whole records" % len(data))
    bounds = [b for b in struct.unpack_from("<40i", data, 4) if b > 0]
    expect(len(bounds) >= 2 and bounds[0] <= 32768, "no usable boundary table")
    count = len(data) // 81

    def record(n):
        expect(1 <= n <= count, "record %d past the end (%d records)" % (n, count))
        raw = data[(n - 1) * 81:n * 81]
        return raw[:1], raw[1:].decode("cp1252", "replace")
    titles = []
    for n in range(2, bounds[0]):
        _, text = record(n)
        if text[:5].upper() == "DATA ":
            title = text[5:74].rstrip()
            while "&" in title:
                k = title.index("&")
                title = title[:k] + title[k + 5:]
            if not title.startswith("."):
                titles.append(title)
    chapters = []
    for c in range(len(bounds) - 1):
        sections = []
        for n in range(bounds[c] + 1, bounds[c + 1] + 1):
            marker, text = record(n)
            if marker == b"@":
                sections.append((text.strip(), []))
            elif sections:
                sections[-1][1].append(text.rstrip())
        chapters.append(sections)
    return titles, chapters


def check(ctx, path):
    expect(tool_path(ctx, TOOL) is not None, "not built: the help compiler %s is not built" % TOOL)
    names = sorted(p.name.upper() for p in path.iterdir() if re.fullmatch(FILES, p.name, re.IGNORECASE))
    wanted = sorted([t + ".HLP" for t in TOPICS] + [c + ".HLP" for c in CONSTELLATION_CODES])
    expect(len(CONSTELLATION_CODES) == 88, "%d constellation codes" % len(CONSTELLATION_CODES))
    missing = sorted(set(wanted) - set(names))
    extra = sorted(set(names) - set(wanted))
    expect(not missing and not extra, "missing %s; not expected %s" % (missing, extra))
    jump_lines = 0
    for name in names:
        raw = (path / name).read_bytes()
        # Records 1 to 3 hold the boundary table.
        for n in range(3, len(raw) // 81):
            text = raw[n * 81 + 1:(n + 1) * 81]
            expect(all(b >= 32 and b not in (0x81, 0x8D, 0x8F, 0x90, 0x9D) for b in text),
                   "%s: record %d holds a byte outside Windows-1252 text" % (name, n + 1))
        titles, chapters = read_help(raw)
        expect(all(len(t) <= TITLE_WIDTH for t in titles), "%s: a title longer than %d" % (name, TITLE_WIDTH))
        expect(chapters and all(chapters), "%s: a chapter without sections" % name)
        for sections in chapters:
            for _, body in sections:
                for line in body:
                    expect(len(line) <= WIDTH, "%s: a line longer than %d" % (name, WIDTH))
                    if re.match(r".{11}\d\d \d\d\.\d [+-]\d\d \d\d", line):
                        jump_lines += 1
        if name[:-4] in CONSTELLATION_CODES:
            expect(len(chapters[0]) >= 2, "%s: chapter 1 has %d sections" % (name, len(chapters[0])))
        if name == "TARVO1.HLP":
            expect(len(titles) >= LISTED_CHAPTERS, "TARVO1.HLP lists %d chapters" % len(titles))
            for (chapter, section), heading in FIXED_SECTIONS.items():
                # Listed position p selects chapter p + 1 of the boundary table.
                got = chapters[chapter][section][0].upper() if section < len(chapters[chapter]) else ""
                expect(got.startswith(heading), "TARVO1.HLP: chapter %d section %d is %r, not %s"
                       % (chapter, section, got, heading))
    return "%d help files (%d topics, %d constellation pages), %d jump lines" % (
        len(names), len(TOPICS), len(CONSTELLATION_CODES), jump_lines)
