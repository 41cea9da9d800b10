"""Checks of the comet, minor-planet and visual binary files, read back with
their own small readers the way the program reads them (column runs of the
key or marker line), never with the converters' code.

References: the source JSON files of kstars-data (every value, to the written
precision); ERFA's eraCal2jd for the perihelion dates (Python's proleptic
Gregorian calendar when the ERFA library is not installed); our transcribed
orbit table data/visual-binaries.txt and the converted values of del Equ and
kap Peg published with it; the decoded Stellarium star catalogue for the
binaries' places.
"""

import ctypes
import ctypes.util
import json
import math
import re
from datetime import date
from decimal import Decimal

from check_constel import separation
from pipeline import expect
from stellarium_stars import read_all

COMETS_SOURCE = "comets.dat"
ASTEROIDS_SOURCE = "asteroids.dat"
LAST_COLUMN = 255
BRIEF_COUNT = 2500
MARKER = "H\u00baCLlMmPpAaINTtEW"
STARS = "stars/default"              # in stellarium-data
# The converted values for the two orbits that the catalogue gives in days
# and milliarcseconds (published with the transcribed table): P (years),
# a (arcseconds), T (decimal year on the program's year scale).
DAY_ORBITS = {"STT535AB": (5.70576, 0.231965, 2004.29041), "BU989AB": (11.56676, 0.23494, 2002.34366)}


# --- element files ------------------------------------------------------------

def split_lines(data):
    expect(data.endswith(b"\r\n"), "the file does not end with CR LF")
    lines = data[:-2].split(b"\r\n")
    expect(not any(b"\r" in line or b"\n" in line for line in lines), "a line is not ended by CR LF")
    return [line.decode("cp1252") for line in lines]


def read_element_file(data, letters):
    """(preamble lines, {letter: (start, width)} 1-based, body lines)."""
    lines = split_lines(data)
    markers = [k for k, line in enumerate(lines) if line.strip().upper() == "[DATA]"]
    expect(len(markers) == 1, "%d \"[DATA]\" lines instead of one" % len(markers))
    at = markers[0]
    expect(at > 0, "no preamble before \"[DATA]\"")
    expect(at + 1 < len(lines), "no key line")
    key = lines[at + 1].upper() + " "
    runs = {}
    for letter in letters:
        start = key.find(letter)
        expect(start >= 0, "the key line lacks the letter %s" % letter)
        width = len(key[start:]) - len(key[start:].lstrip(letter))
        expect(start + width <= LAST_COLUMN, "the run of %s ends at column %d, beyond %d"
               % (letter, start + width, LAST_COLUMN))
        runs[letter] = (start + 1, width)
    taken = sorted(runs.values())
    expect(all(a + w <= b for (a, w), (b, _) in zip(taken, taken[1:])), "two runs of the key line overlap")
    return lines[:at], runs, lines[at + 2:]


def fields_of(line, runs):
    """The field texts of a body line: the run's characters with leading
    blanks removed (trailing ones too, as the names are compared trimmed).
    Characters outside every run must be blanks."""
    line = line.rstrip() + " " * 40
    covered = [False] * len(line)
    texts = {}
    for letter, (start, width) in runs.items():
        texts[letter] = line[start - 1:start - 1 + width].strip()
        covered[start - 1:start - 1 + width] = [True] * width
    stray = "".join(c for c, inside in zip(line, covered) if not inside).strip()
    expect(stray == "", "characters outside the columns in %r" % line.rstrip())
    return texts


def number(text, what):
    """A numeric field: plain decimal text without blanks or exponent (the
    program's reader skips blanks inside numbers)."""
    expect(re.fullmatch(r"-?\d+(\.\d*)?", text) is not None, "%s: %r is not a plain number" % (what, text))
    return Decimal(text)


def source_bodies(path):
    document = json.loads(path.read_text(encoding="utf-8"), parse_float=Decimal, parse_int=Decimal)
    return [dict(zip(document["fields"], row)) for row in document["data"]]


def as_decimal(value):
    return None if value is None else Decimal(value)


_erfa = None


def calendar_jd(year, month, day):
    """Julian day at 0h of a Gregorian calendar date, by ERFA's eraCal2jd
    when the library is there (else Python's proleptic Gregorian calendar)."""
    global _erfa
    if _erfa is None:
        name = ctypes.util.find_library("erfa")
        _erfa = ctypes.CDLL(name) if name else False
    if _erfa:
        djm0, djm = ctypes.c_double(), ctypes.c_double()
        status = _erfa.eraCal2jd(year, month, day, ctypes.byref(djm0), ctypes.byref(djm))
        expect(status == 0, "eraCal2jd refuses %04d-%02d-%02d" % (year, month, day))
        return Decimal(djm0.value) + Decimal(djm.value)
    return Decimal(date(year, month, day).toordinal() + 1721424) + Decimal("0.5")


def perihelion_jd(text):
    """The Julian day of a T field: year in characters 1-4, month in 5-6, the
    day with its fraction from character 7 on."""
    expect(re.fullmatch(r"\d{8}\.\d+", text) is not None, "T %r is not YYYYMMDD.DDD" % text)
    day = Decimal(text[6:])
    return calendar_jd(int(text[:4]), int(text[4:6]), int(day)) + (day - int(day))


def perihelion_year(jd):
    """The Gregorian year of a Julian day, None before the year 1 or after 9999."""
    try:
        return date.fromordinal(math.floor(jd + Decimal("0.5")) - 1721425 + 1).year
    except (ValueError, OverflowError):
        return None


def compare_bodies(lines, runs, expected, numbers):
    """Every body line read through the runs gives the expected values:
    expected is a list of {letter: text or Decimal or None} in file order."""
    expect(len(lines) == len(expected), "%d body lines instead of %d" % (len(lines), len(expected)))
    for line, want in zip(lines, expected):
        got = fields_of(line, runs)
        name = want["L"]
        expect(got["L"] == name, "a body line names %r instead of %r" % (got["L"], name))
        for letter, value in want.items():
            if letter in numbers:
                read = number(got[letter], "%s of %s" % (letter, name)) if got[letter] else None
                expect(read == value, "%s of %s reads %s instead of %s" % (letter, name, read, value))
            elif letter != "L":
                expect(got[letter] == value, "%s of %s reads %r instead of %r" % (letter, name, got[letter], value))
    return [fields_of(line, runs) for line in lines]


def check_comets(ctx, path):
    preamble, runs, lines = read_element_file(path.read_bytes(), "LJQEIWNTHGR")
    bodies = source_bodies(ctx.sources.kstars / COMETS_SOURCE)
    kept = [b for b in bodies if perihelion_year(Decimal(b["tp"])) in range(1000, 10000)]
    expected = [dict(L=b["full_name"].strip(), J=as_decimal(b["epoch.mjd"]), Q=Decimal(b["q"]), E=Decimal(b["e"]),
                     I=Decimal(b["i"]), W=Decimal(b["w"]), N=Decimal(b["om"]), H=as_decimal(b["M1"]),
                     G=Decimal(10), R=b["orbit_id"].strip()) for b in kept]
    read = compare_bodies(lines, runs, expected, "JQEIWNHG")
    worst = Decimal(0)
    for body, fields in zip(kept, read):
        expect(Decimal(fields["J"]) + Decimal("2400000.5") == Decimal(body["epoch.mjd"]) + Decimal("2400000.5"),
               "the epoch of %s is not the source's" % body["full_name"].strip())
        worst = max(worst, abs(perihelion_jd(fields["T"]) - Decimal(body["tp"])))
    expect(worst <= Decimal("0.001"), "a perihelion time is %s day off the source's Julian day" % worst)
    skipped = len(bodies) - len(kept)
    reference = "eraCal2jd" if _erfa else "the proleptic Gregorian calendar"
    brightest = min((b for b in kept if b["M1"] is not None), key=lambda b: Decimal(b["M1"]))
    return ("%d comets (%d of the source's %d left out for a perihelion year outside 1000..9999); values equal "
            "to the source; T within %.1e day by %s; brightest by H %s (%s)"
            % (len(kept), skipped, len(bodies), worst, reference, brightest["full_name"].strip(), brightest["M1"]))


def _asteroid_expected(ctx):
    bodies = source_bodies(ctx.sources.kstars / ASTEROIDS_SOURCE)
    return bodies, [dict(L=b["full_name"].strip(), J=Decimal(b["epoch_mjd"]), A=Decimal(b["a"]), E=Decimal(b["e"]),
                         I=Decimal(b["i"]), W=Decimal(b["w"]), N=Decimal(b["om"]), M=as_decimal(b["ma"]),
                         H=Decimal(b["H"]), G=Decimal(b["G"] if b["G"] is not None else "0.15"),
                         R=b["orbit_id"].strip()) for b in bodies]


def check_ast1(ctx, path):
    _, runs, lines = read_element_file(path.read_bytes(), "LJAEIWNMHGR")
    bodies, expected = _asteroid_expected(ctx)
    compare_bodies(lines, runs, expected, "JAEIWNMHG")
    brightest = min(expected, key=lambda b: b["H"])
    return "%d minor planets, values equal to the source; brightest by H %s (%s)" % (
        len(lines), brightest["L"], brightest["H"])


def check_ast0(ctx, path):
    _, runs, lines = read_element_file(path.read_bytes(), "LJAEIWNMHGR")
    _, expected = _asteroid_expected(ctx)
    names = {fields_of(line, runs)["L"] for line in lines}
    expect(len(lines) == BRIEF_COUNT and len(names) == BRIEF_COUNT,
           "%d body lines (%d names) instead of %d" % (len(lines), len(names), BRIEF_COUNT))
    chosen = [b for b in expected if b["L"] in names]
    compare_bodies(lines, runs, chosen, "JAEIWNMHG")
    faintest = max(b["H"] for b in chosen)
    left = min((b["H"] for b in expected if b["L"] not in names), default=None)
    expect(left is None or left >= faintest, "a minor planet left out (H %s) is brighter than the faintest "
           "kept (H %s)" % (left, faintest))
    return "%d brightest minor planets (H %s to %s), values equal to the source" % (
        BRIEF_COUNT, min(b["H"] for b in chosen), faintest)


# --- visual binaries -----------------------------------------------------------

def read_fact_table(path):
    """Rows of our orbit table: {Disc: dict of the table's columns}."""
    names = ("wds", "disc", "name", "con", "ra", "dec", "v1", "v2", "p", "pu", "a", "au", "i", "node", "t", "tu",
             "e", "omega", "grade", "ref")
    rows = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            row = dict(zip(names, line.split()))
            rows[row["disc"]] = row
    return rows


def lenient_number(text):
    """The longest leading decimal number of a text, blanks inside skipped;
    0 when there is none."""
    m = re.match(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?", text.replace(" ", ""))
    return float(m.group(0)) if m else 0.0


def unpack(value):
    """h.mmss / d.mmss as hours or degrees: the digits of the value's plain
    decimal text (15 significant digits) give minutes and seconds."""
    text = "%.15g" % abs(value)
    whole, _, fraction = text.partition(".")
    fraction = (fraction + "0000")[:4]
    result = int(whole) + int(fraction[:2]) / 60.0 + int(fraction[2:]) / 3600.0
    return -result if value < 0 else result


def sexagesimal(text):
    """hhmmss.ss or ±ddmmss.s of the table as hours or degrees."""
    sign = -1.0 if text.startswith("-") else 1.0
    digits = text.lstrip("+-")
    return sign * (int(digits[:2]) + int(digits[2:4]) / 60.0 + float(digits[4:]) / 3600.0)


def read_binary_file(data):
    """{letter: (start, width)} with the 85 columns of the display line in
    front, and the data lines each with 85 blanks in front."""
    expect(re.search(rb"[\xc2-\xf4][\x80-\xbf]", data) is None, "the file holds a UTF-8 sequence")
    lines = split_lines(data)
    markers = [k for k, line in enumerate(lines) if line.strip().upper() == "[DATA]"]
    expect(len(markers) == 1, "%d \"[DATA]\" lines instead of one" % len(markers))
    marker = lines[markers[0] + 1]
    raw = marker.encode("cp1252")
    expect(len(re.findall(rb"\xba+", raw)) == 1, "the byte 0xBA does not make exactly one run of the marker line")
    runs = {}
    for letter in MARKER:
        at = marker.find(letter)
        expect(at >= 0, "the marker line lacks %r" % letter)
        runs[letter] = (at + 1 + 85, len(marker[at:]) - len(marker[at:].lstrip(letter)))
    return runs, [" " * 85 + line for line in lines[markers[0] + 2:]]


def parse_binary(line, runs):
    """The record of one padded data line as the program parses it."""
    record = {}
    for letter in MARKER:
        start, width = runs[letter]
        text = line[start - 1:start - 1 + width].lstrip()
        if letter in "CLl":
            record[letter] = "".join(c for c in text if c > " ")
        elif letter == "p":
            record["P"] *= 100.0 if text == "c" else (1 / 365.0 if text == "d" else 1.0)
        elif letter == "a":
            record["A"] /= 1000.0 if text == "m" else 1.0
        elif letter == "t":
            expect(text != "d", "an epoch is given in days")
        else:
            record[letter] = lenient_number(text)
    return record


def check_vis_bin(ctx, path):
    runs, lines = read_binary_file(path.read_bytes())
    facts = read_fact_table(ctx.data_dir / "visual-binaries.txt")
    records = [parse_binary(line, runs) for line in lines]
    expect(len(records) == 67 and all(r["P"] > 0 for r in records),
           "%d data lines (67 with a positive period expected)" % len(records))
    expect(sorted(r["L"] for r in records) == sorted(facts), "the pairs differ from the table's")
    bright = [s for s in read_all(ctx.sources.stellarium / STARS, hipparcos_only=True) if s.vmag < 7.0]
    for r in records:
        f = facts[r["L"]]
        what = r["L"]
        ra, dec = unpack(r["H"]), unpack(r["\u00ba"])
        expect(abs(ra - sexagesimal(f["ra"])) * 3600 <= 0.5 + 1e-6, "%s: RA %.6f h" % (what, ra))
        expect(abs(dec - sexagesimal(f["dec"])) * 3600 <= 0.5 + 1e-6, "%s: Dec %.6f" % (what, dec))
        expect(f["dec"].startswith("-") == (r["\u00ba"] < 0),
               "%s: the declination's sign is lost" % what)
        expect(r["C"] == f["con"] and r["l"] == f["name"], "%s: constellation or name differ" % what)
        for letter, column in (("M", "v1"), ("m", "v2"), ("I", "i"), ("N", "node"), ("E", "e"), ("W", "omega")):
            expect(r[letter] == float(f[column]), "%s: %s reads %s instead of %s" % (what, letter, r[letter], f[column]))
        period, axis, epoch = (DAY_ORBITS[what] if what in DAY_ORBITS else (float(f["p"]), float(f["a"]), float(f["t"])))
        expect(f["pu"] in "dy" and f["tu"] in "dy", "%s: unit not covered by the check" % what)
        expect(abs(r["P"] - period) <= 1e-4 and abs(r["T"] - epoch) <= 1e-4 and abs(r["A"] - axis) <= 1e-9,
               "%s: P %s, A %s, T %s instead of %s, %s, %s" % (what, r["P"], r["A"], r["T"], period, axis, epoch))
        near = min(bright, key=lambda s: separation(s.ra, s.dec, ra, dec))
        expect(separation(near.ra, near.dec, ra, dec) <= 1.0 / 60.0,
               "%s: no star brighter than V 7 within 1' of %.5f h %.4f" % (what, ra, dec))
    return "%d binaries equal to the table; each within 1' of a star brighter than V 7" % len(records)

