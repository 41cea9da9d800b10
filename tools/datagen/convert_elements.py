"""EPHEM/COM_JPL.TXT, EPHEM/AST0_JPL.TXT and EPHEM/AST1_JPL.TXT: the orbital
elements of comets and minor planets from KStars' comets.dat and
asteroids.dat (JSON snapshots of the NASA/JPL Small-Body Database).

Layout of an element file (Windows-1252 text, CR LF): a preamble, a line
"[DATA]", a key line whose runs of one letter fix the columns of the fields
(comets LJQEIWNTHGR, minor planets LJAEIWNMHGR), then one body a line with
each field inside its letter's run. The program reads exactly the run, so the
runs are made as wide as the widest value of the source (every digit the
source gives is kept); a key line reaching beyond column 255 stops the
conversion, because the program's element editor builds the lines it appends
from 255 blanks.

Fields: L the designation and name; J the epoch (Modified Julian Day); Q the
perihelion distance or A the semimajor axis (AU); E; I, W, N (degrees, J2000
ecliptic); T the time of perihelion as YYYYMMDD.DDD (Gregorian calendar, the
day fraction as the source's Julian day gives it) or M the mean anomaly at
the epoch; H the absolute magnitude (comets: M1; blank when the source has
none, so that the program takes its defaults); G the slope parameter (comets:
the coefficient of log r, 10 for every comet, as the source has no field for
it; minor planets: 0.15 when the source has none); R the orbit solution.

The program reads T with the year in its first four characters: a comet
whose perihelion falls outside the years 1000 to 9999 cannot be written and
is left out (counted in the summary). AST0 holds the 2500 brightest minor
planets by H (the size of the program's table, so that a load can never
overflow it), AST1 all of them, both in the source's order.
"""

import json
import math
import os
from datetime import datetime, timezone
from decimal import Decimal, InvalidOperation

from pipeline import cached
from source_lines import to_cp1252

COMETS = "EPHEM/COM_JPL.TXT"
AST0 = "EPHEM/AST0_JPL.TXT"
AST1 = "EPHEM/AST1_JPL.TXT"
COMETS_SOURCE = "comets.dat"         # in kstars-data
ASTEROIDS_SOURCE = "asteroids.dat"   # in kstars-data

COMET_KEY = "LJQEIWNTHGR"
ASTEROID_KEY = "LJAEIWNMHGR"
LAST_COLUMN = 255
BRIEF_COUNT = 2500
COMET_LOG_R = "10"                   # the coefficient of log r of every comet
DEFAULT_SLOPE = "0.15"               # G of a minor planet the source gives none for
FIRST_YEAR, LAST_YEAR = 1000, 9999   # perihelion years the T field can hold
# Least run widths of H and G: the program's element editor writes typed
# magnitudes into these runs, and a value such as -2.35 or 12.25 must fit.
LEAST_WIDTH = {"H": 6, "G": 6}

COMET_FIELDS = ("full_name", "epoch.mjd", "q", "e", "i", "w", "om", "tp", "orbit_id", "M1")
ASTEROID_FIELDS = ("full_name", "epoch_mjd", "a", "e", "i", "w", "om", "ma", "H", "G", "orbit_id")
NUMBERS = ("epoch.mjd", "epoch_mjd", "q", "a", "e", "i", "w", "om", "tp", "ma", "M1", "H", "G")


def decimal_text(value):
    """A number as plain decimal text with every digit it was given: no
    exponent, a zero before the point (".07" is written 0.07, 9.6E-5 as
    0.000096)."""
    text = format(value, "f")
    return "0" if text in ("-0", "") else text


def civil_date(jdn):
    """Year, month and day of the Gregorian calendar (also before 1582) of a
    Julian day number (Fliegel and Van Flandern, 1968)."""
    l = jdn + 68569
    n = 4 * l // 146097
    l -= (146097 * n + 3) // 4
    i = 4000 * (l + 1) // 1461001
    l = l - 1461 * i // 4 + 31
    j = 80 * l // 2447
    day = l - 2447 * j // 80
    l = j // 11
    month = j + 2 - 12 * l
    year = 100 * (n - 49) + i + l
    return year, month, day


def perihelion_text(jd):
    """(year, T text YYYYMMDD.DDD) of a Julian day given as a Decimal; the
    day fraction keeps the digits of the Julian day."""
    t = jd + Decimal("0.5")
    whole = math.floor(t)
    year, month, day = civil_date(whole)
    fraction = decimal_text(t - whole)
    return year, "%04d%02d%02d%s" % (year, month, day, fraction[1:] if "." in fraction else ".0")


def read_source(path, needed):
    """The bodies of a JPL query file as dicts of field name to value (text,
    numbers as Decimal, None where the source has none). A missing or
    unreadable file raises an error that names it."""
    try:
        text = path.read_text(encoding="utf-8")
        document = json.loads(text, parse_float=Decimal, parse_int=Decimal)
    except FileNotFoundError:
        raise ValueError("%s: the source file is missing" % path) from None
    except (OSError, UnicodeError, ValueError) as error:
        raise ValueError("%s: not a readable JSON file (%s)" % (path, error)) from None
    if not isinstance(document, dict) or not isinstance(document.get("fields"), list) \
            or not isinstance(document.get("data"), list):
        raise ValueError("%s: no \"fields\" and \"data\" lists" % path)
    fields = document["fields"]
    lost = [name for name in needed if name not in fields]
    if lost:
        raise ValueError("%s: the fields %s are missing" % (path, ", ".join(lost)))
    bodies = []
    for k, row in enumerate(document["data"]):
        if not isinstance(row, list) or len(row) != len(fields):
            raise ValueError("%s: body %d does not hold %d values" % (path, k + 1, len(fields)))
        body = dict(zip(fields, row))
        for name in needed:
            value = body[name]
            if name in NUMBERS and value is not None:
                try:
                    value = Decimal(value) if isinstance(value, str) else value
                    if not isinstance(value, Decimal) or not value.is_finite():
                        raise InvalidOperation
                except InvalidOperation:
                    raise ValueError("%s: body %d (%s): %s is not a number: %r"
                                     % (path, k + 1, body.get("full_name"), name, body[name])) from None
                body[name] = value
            elif name not in NUMBERS and not isinstance(value, str):
                raise ValueError("%s: body %d: %s is not a text" % (path, k + 1, name))
        if body["full_name"].strip() == "":
            raise ValueError("%s: body %d has no name" % (path, k + 1))
        bodies.append(body)
    if not bodies:
        raise ValueError("%s: no bodies" % path)
    return bodies


def snapshot_date(path):
    """The date of a source file in the package (the date of the snapshot)."""
    return datetime.fromtimestamp(path.stat().st_mtime, timezone.utc).strftime("%Y-%m-%d")


def package_version(sources):
    """The version of kstars-data as the cache's marker names it."""
    try:
        marker = (sources.tree("kstars-data") / ".orvantix-unpacked").read_text().strip()
    except OSError:
        return "kstars-data"
    parts = marker.split("_")
    return "kstars-data %s" % parts[1].replace("%3a", ":") if len(parts) > 2 else "kstars-data"


class Transliterated:
    """Names that Windows-1252 cannot hold, written transliterated."""

    def __init__(self):
        self.count = 0

    def __call__(self, text):
        written = to_cp1252(text)
        self.count += written != text
        return written


def _comet_lines(sources):
    path = sources.kstars / COMETS_SOURCE
    bodies = read_source(path, COMET_FIELDS)
    names = Transliterated()
    rows, skipped, written = [], [], []
    for body in bodies:
        year, t = perihelion_text(body["tp"])
        name = names(body["full_name"].strip())
        if not FIRST_YEAR <= year <= LAST_YEAR:
            skipped.append(name)
            continue
        magnitude = body["M1"]
        written.append(body)
        rows.append((name, decimal_text(body["epoch.mjd"]), decimal_text(body["q"]), decimal_text(body["e"]),
                     decimal_text(body["i"]), decimal_text(body["w"]), decimal_text(body["om"]), t,
                     decimal_text(magnitude) if magnitude is not None else "", COMET_LOG_R,
                     to_cp1252(body["orbit_id"].strip())))
    brightest = min((b for b in written if b["M1"] is not None), key=lambda b: b["M1"], default=None)
    return dict(path=path, rows=rows, skipped=skipped, transliterated=names.count, total=len(bodies),
                brightest=brightest and (brightest["full_name"].strip(), decimal_text(brightest["M1"])))


def _asteroid_lines(sources):
    path = sources.kstars / ASTEROIDS_SOURCE
    bodies = read_source(path, ASTEROID_FIELDS)
    names = Transliterated()
    rows = []
    for body in bodies:
        if body["H"] is None:
            raise ValueError("%s: %s has no absolute magnitude" % (path, body["full_name"].strip()))
        anomaly, slope = body["ma"], body["G"]
        rows.append(((names(body["full_name"].strip()), decimal_text(body["epoch_mjd"]), decimal_text(body["a"]),
                      decimal_text(body["e"]), decimal_text(body["i"]), decimal_text(body["w"]),
                      decimal_text(body["om"]), decimal_text(anomaly) if anomaly is not None else "",
                      decimal_text(body["H"]), decimal_text(slope) if slope is not None else DEFAULT_SLOPE,
                      to_cp1252(body["orbit_id"].strip())), body["H"]))
    # The brightest by H; equal magnitudes keep the source's order.
    order = sorted(range(len(rows)), key=lambda k: rows[k][1])
    brief = set(order[:BRIEF_COUNT])
    brightest = rows[order[0]][0]
    return dict(path=path, rows=[r for r, _ in rows], brief=[r for k, (r, _) in enumerate(rows) if k in brief],
                transliterated=names.count, brightest=(brightest[0], brightest[8]),
                no_anomaly=sum(1 for r, _ in rows if r[7] == ""))


def comet_lines(ctx):
    return cached(ctx, "comet elements", _comet_lines)


def asteroid_lines(ctx):
    return cached(ctx, "asteroid elements", _asteroid_lines)


def element_lines(key, rows):
    """The key line and the body lines: each field in the run of its letter,
    the runs one blank apart and as wide as their widest value."""
    widths = [max([LEAST_WIDTH.get(letter, 1)] + [len(row[k]) for row in rows]) for k, letter in enumerate(key)]
    key_line = " ".join(letter * width for letter, width in zip(key, widths))
    if len(key_line) > LAST_COLUMN:
        raise ValueError("the key line %s would end at column %d, beyond %d" % (key, len(key_line), LAST_COLUMN))
    lines = [key_line]
    for row in rows:
        for k, text in enumerate(row):
            if len(text) > widths[k] or any(c in text for c in "\r\n"):
                raise ValueError("%s: the %s field %r does not fit its run" % (row[0], key[k], text))
        lines.append(" ".join(text.ljust(width) for text, width in zip(row, widths)).rstrip())
    return lines


def write_text(ctx, relative, lines):
    """Writes Windows-1252 lines ended by CR LF under a temporary name and
    renames the file into place once complete."""
    target = ctx.output(relative)
    partial = target.with_name(target.name + ".part")
    try:
        partial.write_bytes("".join(line + "\r\n" for line in lines).encode("cp1252"))
        os.replace(partial, target)
    finally:
        if partial.exists():
            partial.unlink()


def preamble(ctx, title, source, notes):
    path = ctx.sources.kstars / source
    return [title,
            "Source: NASA/JPL Small-Body Database (SBDB) Query API, as distributed in KStars data",
            "(%s, file %s, dated %s): a snapshot of the orbital elements taken in %s." % (
                package_version(ctx.sources), source, snapshot_date(path), snapshot_date(path)[:4]),
            "Licence: the KStars data package is distributed under the GNU GPL, version 2 or later."] \
        + notes + ["Columns: the runs of each letter in the line after [DATA].", "[DATA]"]


def build_comets(ctx):
    made = comet_lines(ctx)
    notes = ["L designation and name, J epoch (MJD), Q perihelion distance (AU), E eccentricity,",
             "I inclination, W argument of perihelion, N ascending node (degrees, J2000 ecliptic),",
             "T time of perihelion YYYYMMDD.DDD (Gregorian), H absolute magnitude M1 (blank where",
             "the source has none), G coefficient of log r (the source has none: 10 for every comet),",
             "R orbit solution.",
             "Left out: %d comets whose perihelion year lies outside %d..%d." % (len(made["skipped"]), FIRST_YEAR,
                                                                                 LAST_YEAR)]
    write_text(ctx, COMETS, preamble(ctx, "Comets: orbital elements", COMETS_SOURCE, notes)
               + element_lines(COMET_KEY, made["rows"]))
    ctx.log("%s: %d comets of %d written, %d left out for their perihelion year (%s), %d names transliterated"
            % (COMETS, len(made["rows"]), made["total"], len(made["skipped"]), ", ".join(made["skipped"]),
               made["transliterated"]))
    if made["brightest"]:
        ctx.log("%s: brightest comet by H: %s, M1 %s" % (COMETS, *made["brightest"]))


def _asteroid_notes(what):
    return [what,
            "L designation and name, J epoch (MJD), A semimajor axis (AU), E eccentricity,",
            "I inclination, W argument of perihelion, N ascending node (degrees, J2000 ecliptic),",
            "M mean anomaly at the epoch (degrees), H absolute magnitude, G slope parameter",
            "(0.15 where the source has none), R orbit solution."]


def build_ast1(ctx):
    made = asteroid_lines(ctx)
    write_text(ctx, AST1, preamble(ctx, "Minor planets: orbital elements", ASTEROIDS_SOURCE,
                                   _asteroid_notes("Every minor planet of the source (H 12 or brighter).")
                                   ) + element_lines(ASTEROID_KEY, made["rows"]))
    ctx.log("%s: %d minor planets written, %d without a mean anomaly, %d names transliterated"
            % (AST1, len(made["rows"]), made["no_anomaly"], made["transliterated"]))
    ctx.log("%s: brightest minor planet by H: %s, H %s" % (AST1, *made["brightest"]))


def build_ast0(ctx):
    made = asteroid_lines(ctx)
    write_text(ctx, AST0, preamble(ctx, "Minor planets: orbital elements (brief)", ASTEROIDS_SOURCE,
                                   _asteroid_notes("The %d brightest minor planets of the source by H, in its "
                                                   "order." % BRIEF_COUNT)) + element_lines(ASTEROID_KEY,
                                                                                            made["brief"]))
    ctx.log("%s: %d minor planets written (the brightest by H)" % (AST0, len(made["brief"])))
