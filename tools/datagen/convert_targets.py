"""The Quick Finder's eight target lists QFINDER/TARGETS0.TXT .. TARGETS7.TXT
(the digit is the list's row in the list chooser), Windows-1252 text, one
row a line, CR LF. The toolbox reads an object from fixed columns of a row: a
name (lists 0, 1, 2 and 6) or a position, right ascension "hh mm.m" in
columns 32-38 and declination "+dd mm" in columns 40-45 (lists 3, 4, 5, 7).

0 Messier + Dyer: the 110 Messier objects ("M 1" in columns 1-6), then the
  Caldwell objects that Stellarium's catalogue numbers and that have an NGC
  or IC designation, written "N4388" / "I434" (the lookup expands those
  short forms); constellation, type, class, magnitude and size from the
  GENERAL records built earlier in the run.
1 Herschel 400: the 400 NGC numbers of data/herschel-400.txt (columns 1-9).
2 Common DSOs: the first common name (Stellarium's names.dat) of each GENERAL
  record, in columns 1-30 (column 31 stays blank; longer names are left
  out), the record's designation from column 32.
3 Common stars: named stars (the western sky culture's star_names.fab) to
  V 2.5, with Bayer designation, V and spectral class.
4 Local Group: galaxies of Stellarium's DSO catalogue with a distance above
  10 kpc (nearer values are errors of the catalogue: no galaxy lies inside
  the Milky Way) and up to 1.5 Mpc (the catalogue gives kpc).
5 White Dwarves: the decoded Hipparcos stars whose spectral type begins with
  "D" and one of A, B, C, O, Q, X, Z (case-sensitive: "dM3e" is a dwarf).
6 Red stars: variables of the VARST database of spectral class M, C, N, R or
  S with a maximum of V 6.0 or brighter, brightest first.
7 Large motion stars: the 50 decoded Hipparcos stars of largest proper motion.

Positions are the sources' J2000.0 places, written as the databases write
them (to 0.1 minute of time and 1 arc minute).
"""

import re

import check_catalogs
import convert_dso
import convert_stardb
import dso_sources as dso
from pipeline import CheckError, expect, read_table
from source_lines import dec_text, magnitude_text, number_text, ra_text, to_cp1252

OUTPUT = "QFINDER/"
FILES = r"TARGETS[0-7]\.TXT"
HERSCHEL = "herschel-400.txt"            # in data/
NAMES = ("Messier + Dyer", "Herschel 400", "Common DSOs", "Common stars", "Local Group", "White Dwarves",
         "Red stars", "Large motion stars")
NAME_LISTS = (0, 1, 2, 6)                 # the others give a position
TEXT_COLUMNS = 30                         # the text before a position; column 31 stays blank
STAR_LIMIT = 2.5                          # faintest V of the common stars
RED_LIMIT = 6.0                           # faintest maximum of the red variables
LARGE_MOTION_ROWS = 50
LOCAL_GROUP_KPC = (10.0, 1500.0)
WHITE_DWARF = re.compile(r"D[ABCOQXZ]")
RED_CLASS = re.compile(r"[MCNRS]")

_built = {}


def file_name(k):
    return "%sTARGETS%d.TXT" % (OUTPUT, k)


def _magnitude(text):
    """A record's magnitude field, blank when unknown."""
    text = text.strip()
    return "" if not text or check_catalogs.parse_number(text) > 78 else text


def records_of(ctx, folder):
    """{upper-case name: record} of a database built in this run (Name1 and
    Name2 of each record, the first record a name belongs to)."""
    path = ctx.out_dir / folder
    by_name = {}
    for _, dat, _ in check_catalogs.volume_files(path):
        data = dat.read_bytes()
        for k in range(len(data) // check_catalogs.RECORD):
            rec = check_catalogs.split_record(data[k * check_catalogs.RECORD:(k + 1) * check_catalogs.RECORD])
            for name in rec[:2]:
                if name.strip():
                    by_name.setdefault(name.strip().upper(), rec)
    expect(by_name, "the database %s was not built (the builder tool is needed)" % folder)
    return by_name


def _dso_row(designation, rec, width):
    return "%-*s %-3s %-5s %-9s %4s %s" % (width, designation, rec[3].strip(), rec[2].strip(), rec[11].strip(),
                                          _magnitude(rec[6]), rec[10].strip())


def _position_row(text, ra, dec):
    """The text in columns 1-30 (cut or padded), the position from column 32."""
    return "%-30s %s %s" % (text[:TEXT_COLUMNS], ra_text(ra), dec_text(dec))


def messier_dyer(ctx):
    general = records_of(ctx, convert_dso.GENERAL)
    rows = []
    for m in range(1, 111):
        rec = general.get("M %d" % m)
        expect(rec is not None, "GENERAL holds no record of M %d" % m)
        rows.append((_dso_row("M %d" % m, rec, 6), None))
    caldwell = {}
    for obj in convert_dso.deep_sky(ctx).objects:
        if "C" in obj.ids and "M" not in obj.ids:
            for catalogue, letter in (("NGC", "N"), ("IC", "I")):
                if catalogue in obj.ids:
                    caldwell.setdefault(obj.ids["C"], ("%s %d" % (catalogue, obj.ids[catalogue]),
                                                       "%s%d" % (letter, obj.ids[catalogue])))
                    break
    for number in sorted(caldwell):
        name, short = caldwell[number]
        rec = general.get(name)
        if rec is not None:
            rows.append((_dso_row(short, rec, 6), None))
    return rows


def herschel(ctx):
    general = records_of(ctx, convert_dso.GENERAL)
    rows = []
    for line in read_table(ctx.data_dir / HERSCHEL):
        name = "NGC %d" % int(line.split()[0])
        rec = general.get(name)
        expect(rec is not None, "GENERAL holds no record of %s (%s)" % (name, HERSCHEL))
        rows.append((_dso_row(name, rec, 9), None))
    return rows


def common_dsos(ctx):
    general = records_of(ctx, convert_dso.GENERAL)
    names = dso.read_names(ctx.sources.stellarium / dso.NAMES_SOURCE)
    by_record = {}
    for (catalogue, value), common in names.items():
        if catalogue == "ID":
            text = convert_dso.name_from_common(common[0])
        else:
            text = dso.designation(catalogue, value)
        rec = general.get(text.upper())
        if rec is None:
            continue
        by_record.setdefault(rec[0].strip(), to_cp1252(common[0]).strip())
    # A name that several records carry (a group of galaxies) stays with one
    # of them, an NGC or IC object where there is one.
    chosen = {}
    for designation, common in sorted(by_record.items(), key=lambda item: (
            not item[0].startswith(("NGC ", "IC ", "M ")), item[0])):
        if len(common) <= TEXT_COLUMNS:
            chosen.setdefault(common, designation)
    rows = sorted(chosen.items(), key=lambda row: (row[0].upper(), row[1]))
    return [("%-31s%s" % (common, designation), None) for common, designation in rows]


def common_stars(ctx):
    stars = convert_stardb.stars_of(ctx)
    rows = []
    for hip, s in sorted(stars.star.items(), key=lambda item: (item[1].vmag, item[0])):
        name = stars.common_name(hip)
        if not name or s.vmag > STAR_LIMIT:
            continue
        bayer = stars.name(hip)[0]
        text = "%-13s %-8s %4s %s" % (name[:13], bayer[:8], magnitude_text(s.vmag), stars.spectrum(hip)[:2])
        rows.append((_position_row(text, s.ra, s.dec), (s.ra, s.dec)))
    return rows


def _galaxy_name(names, obj, width):
    """The first common name that fits (without "Galaxy" and "Spheroidal"),
    else the first cut to width, else a designation."""
    common = [re.sub(r"\s+(Galaxy|Spheroidal)\b", "", to_cp1252(name)).strip() for name in dso.names_of(names, obj)]
    if common:
        return next((name for name in common if len(name) <= width), common[0][:width])
    for catalogue in ("M", "NGC", "IC", "PGC", "UGC", "ESO"):
        if catalogue in obj.ids:
            return dso.designation(catalogue, obj.ids[catalogue])[:width]
    return ""


def local_group(ctx):
    deep = convert_dso.deep_sky(ctx)
    low, high = LOCAL_GROUP_KPC
    galaxies = [o for o in deep.objects if o.otype in dso.GALAXY_TYPES and low < o.dist <= high]
    rows = []
    for obj in sorted(galaxies, key=lambda o: (o.dist, o.id)):
        size = number_text(obj.major * 60.0, 0) + "'" if obj.major > 0 else ""
        magnitude = magnitude_text(obj.magnitude) if obj.magnitude is not None else ""
        text = "%-14s%-7s%4s %s" % (_galaxy_name(deep.names, obj, 13), obj.morph.split(",")[0][:6], magnitude, size)
        rows.append((_position_row(text, obj.ra, obj.dec), (obj.ra, obj.dec)))
    return rows


def _star_rows(ctx, hips, extra):
    stars = convert_stardb.stars_of(ctx)
    sky = check_catalogs.Sky(ctx)
    rows = []
    for hip in hips:
        s = stars.star[hip]
        constellation = check_catalogs.find_constellation(sky.limits, check_catalogs.f32(s.ra),
                                                          check_catalogs.f32(s.dec))
        text = "%-12s %-3s %4s %s" % (stars.name(hip)[0][:12], constellation, magnitude_text(s.vmag), extra(hip))
        rows.append((_position_row(text, s.ra, s.dec), (s.ra, s.dec)))
    return rows


def white_dwarfs(ctx):
    stars = convert_stardb.stars_of(ctx)
    hips = sorted((h for h in stars.star if WHITE_DWARF.match(stars.spectrum(h))),
                  key=lambda h: (stars.star[h].vmag, h))

    def distance(hip):
        ly = convert_stardb.light_years(stars.star[hip].plx_mas)
        return ly + " ly" if ly else ""
    return _star_rows(ctx, hips, distance)


def red_stars(ctx):
    variables = records_of(ctx, convert_stardb.VARST)
    rows = []
    for rec in variables.values():
        if not RED_CLASS.match(rec[11].strip()):
            continue
        brightest = check_catalogs.parse_number(rec[6])
        if not rec[6].strip() or brightest > RED_LIMIT:
            continue
        rows.append((brightest, rec[0].strip(), rec))
    out = []
    seen = set()
    for _, name, rec in sorted(rows, key=lambda r: (r[0], r[1])):
        if name in seen or len(name) > 10:
            continue
        seen.add(name)
        faintest = _magnitude(rec[13])
        period = rec[10].strip()
        out.append(("%-10s %4s-%-4s %-8s %s" % (name, rec[6].strip(), faintest, period + " d" if period else "",
                                                rec[11].strip()), None))
    return out


def large_motion(ctx):
    stars = convert_stardb.stars_of(ctx)
    hips = sorted(stars.star, key=lambda h: (-stars.star[h].pm_mas, h))[:LARGE_MOTION_ROWS]
    return _star_rows(ctx, hips, lambda hip: stars.spectrum(hip)[:8])


MAKERS = (messier_dyer, herschel, common_dsos, common_stars, local_group, white_dwarfs, red_stars, large_motion)


def build(ctx):
    """Writes the lists; a list whose source is missing is not written (the
    others are) and its check names the file."""
    built = _built.setdefault(str(ctx.out_dir), {})
    built.clear()
    for k, make in enumerate(MAKERS):
        try:
            rows = make(ctx)
        except (OSError, ValueError, LookupError, CheckError) as error:
            built[k] = str(error)
            ctx.log("%s (%s) not built: %s" % (file_name(k), NAMES[k], error))
            continue
        text = "".join(line + "\r\n" for line, _ in rows)
        path = ctx.output(file_name(k))
        temporary = path.with_suffix(".part")
        temporary.write_bytes(text.encode("cp1252"))
        temporary.replace(path)
        built[k] = rows


# --- check -------------------------------------------------------------------------

RA_FIELD = re.compile(r"(\d\d) (\d\d\.\d)")
DEC_FIELD = re.compile(r"([+-])(\d\d) (\d\d)")


def _expand(name):
    """The lookup's short forms: N4388 is NGC 4388, I434 IC 434."""
    m = re.fullmatch(r"([NI])(\d+)", name)
    if m:
        return ("NGC " if m.group(1) == "N" else "IC ") + m.group(2)
    return name


def _name_of(k, line):
    if k == 0:
        return line[:6].strip()
    if k == 1:
        return line[:9].strip()
    if k == 2:
        return line[31:].strip()
    return line[:10].strip()


def check(ctx, path):
    built = _built.get(str(ctx.out_dir), {})
    volumes = {folder: [check_catalogs.Volume(dat, ind) for _, dat, ind in
                        check_catalogs.volume_files(ctx.out_dir / folder)]
               for folder in ("GENERAL", "VARST")}
    counts = []
    empty = []
    for k in range(len(MAKERS)):
        rows = built.get(k)
        expect(isinstance(rows, list), "%s (%s) not built: %s" % (file_name(k), NAMES[k], rows))
        data = (path / ("TARGETS%d.TXT" % k)).read_bytes()
        text = data.decode("cp1252")
        expect(text == "" or text.endswith("\r\n"), "%s does not end with CR LF" % file_name(k))
        lines = text.split("\r\n")[:-1]
        expect(len(lines) == len(rows), "%s: %d lines for %d rows" % (file_name(k), len(lines), len(rows)))
        for n, (line, (_, source)) in enumerate(zip(lines, rows), 1):
            where = "%s line %d" % (file_name(k), n)
            expect("\n" not in line and "\r" not in line, "%s holds a stray line break" % where)
            if k in NAME_LISTS:
                ends = {0: 6, 1: 9, 2: 30, 6: 10}[k]
                expect(len(line) > ends and line[ends] == " ",
                       "%s: column %d is not blank: %r" % (where, ends + 1, line))
                name = _expand(_name_of(k, line))
                expect(name, "%s has no name in its columns" % where)
                database = "VARST" if k == 6 else "GENERAL"
                expect(any(v.lookup(name) is not None for v in volumes[database]),
                       "%s: %s is not found by name in %s" % (where, name, database))
            else:
                ra_match = RA_FIELD.fullmatch(line[31:38])
                dec_match = DEC_FIELD.fullmatch(line[39:45])
                expect(ra_match and dec_match and line[38] == " " and len(line) == 45,
                       "%s: no position in columns 32-38 and 40-45: %r" % (where, line))
                ra = int(ra_match.group(1)) + float(ra_match.group(2)) / 60.0
                dec = (int(dec_match.group(2)) + int(dec_match.group(3)) / 60.0) * (
                    -1 if dec_match.group(1) == "-" else 1)
                distance = check_catalogs.separation(ra, dec, source[0], source[1]) * 60.0
                expect(distance <= 1.0, "%s: %.2f' from the source's place" % (where, distance))
        counts.append("%d %s" % (len(lines), NAMES[k]))
        if not lines:
            empty.append(NAMES[k])
    return "rows: %s; empty lists: %s" % (", ".join(counts), ", ".join(empty) or "none")
