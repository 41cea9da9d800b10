"""EPHEM/VIS_BIN.TXT: visual binary stars with their orbits, from our table
data/visual-binaries.txt (orbits of the Sixth Catalog of Orbits of Visual
Binary Stars, transcribed).

Layout (Windows-1252 text, CR LF): a preamble (source, citation, and each
pair's WDS code, orbit grade and orbit reference, which have no field), a
line "[DATA]", a marker line whose runs of each of the 17 letters
HºCLlMmPpAaINTtEW fix the columns (º is the single byte 0xBA), then one pair
a line:

- H, º: the J2000 position packed as h.mmss and ±d.mmss, the seconds
  rounded to whole seconds with carry (the program ignores digits beyond the
  fourth decimal); a negative declination keeps its sign at 0 degrees;
- C constellation; L discoverer designation; l common name (the program
  removes blanks from both, so the table's '_' stays in the name);
- M, m magnitudes; P period, p its unit; A semimajor axis, a its unit
  ("m": milliarcseconds); I inclination; N position angle of the node;
  T epoch of periastron, t its unit; E eccentricity; W argument of periastron.

The program reads a period in days as days / 365 and an epoch in days as a
Julian day less 2,500,000, while the catalogue counts 365.25 days a year and
its days from 2,400,000: periods given in days are converted to years and
epochs given in days to decimal years (Y + (JD - JD of Y January 1.5) /
365.25, the program's own year scale), both with their units left blank.
"""

import math
from decimal import ROUND_HALF_UP, Decimal

from convert_elements import civil_date, write_text
from pipeline import read_table

OUTPUT = "EPHEM/VIS_BIN.TXT"
TABLE = "visual-binaries.txt"        # in data/
MARKER = "H\u00baCLlMmPpAaINTtEW"
COLUMNS = ("wds", "disc", "name", "con", "ra", "dec", "v1", "v2", "p", "pu", "a", "au", "i", "node", "t", "tu",
           "e", "omega", "grade", "ref")
DAYS_PER_YEAR = Decimal("365.25")
CATALOGUE_DAY_ZERO = Decimal(2400000)  # the catalogue's days are JD - 2,400,000
YEAR_DECIMALS = Decimal("0.000001")

CITATION = [
    "Source: Sixth Catalog of Orbits of Visual Binary Stars (ORB6), W. I. Hartkopf and B. D. Mason,",
    "U.S. Naval Observatory, Washington DC (the copy read is a snapshot of about 2008).",
    "Orbit references are ORB6's codes; their full citations are in the reference list of the",
    "Washington Double Star Catalog (USNO). Common names and constellations added by hand.",
]


def read_binaries(path):
    """The pairs of our table as dicts of COLUMNS (texts)."""
    pairs = []
    for line in read_table(path):
        fields = line.split()
        if len(fields) != len(COLUMNS):
            raise ValueError("%s: %d columns instead of %d in %r" % (path, len(fields), len(COLUMNS), line))
        pair = dict(zip(COLUMNS, fields))
        for name in ("ra", "dec", "v1", "v2", "p", "a", "i", "node", "t", "e", "omega"):
            try:
                Decimal(pair[name])
            except ArithmeticError:
                raise ValueError("%s: %s of %s is not a number: %r" % (path, name, pair["disc"], pair[name])) from None
        if pair["pu"] not in ("y", "d", "c") or pair["au"] not in ("a", "m") or pair["tu"] not in ("y", "d"):
            raise ValueError("%s: unknown unit in %r" % (path, line))
        pairs.append(pair)
    if not pairs:
        raise ValueError("%s: no pairs" % path)
    return pairs


def packed(text, hours):
    """hhmmss.ss (or ±ddmmss.s) packed as h.mmss (±d.mmss), the seconds
    rounded to whole seconds with carry."""
    sign = "-" if text.startswith("-") else ""
    digits = text.lstrip("+-")
    seconds = int(digits[:2]) * 3600 + int(digits[2:4]) * 60 \
        + int(Decimal(digits[4:]).quantize(Decimal(1), ROUND_HALF_UP))
    if hours and seconds >= 24 * 3600:
        seconds -= 24 * 3600
    return "%s%d.%02d%02d" % (sign, seconds // 3600, seconds // 60 % 60, seconds % 60)


def day_number(year, month, day):
    """The Julian day number (noon) of a Gregorian calendar date."""
    a = (14 - month) // 12
    y, m = year + 4800 - a, month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045


def decimal_year(jd):
    """A Julian day as the program's decimal year: Y + (JD - JD(Y, 1, 1.5)) /
    365.25, Y the calendar year of the day."""
    year = civil_date(math.floor(jd + Decimal("0.5")))[0]
    return year + (jd - day_number(year, 1, 1)) / DAYS_PER_YEAR


def fields(pair):
    """The 17 field texts of a pair in marker order."""
    period, period_unit = pair["p"], ""
    if pair["pu"] == "d":
        period = str((Decimal(period) / DAYS_PER_YEAR).quantize(YEAR_DECIMALS, ROUND_HALF_UP))
    elif pair["pu"] == "c":
        period_unit = "c"
    epoch = pair["t"]
    if pair["tu"] == "d":
        epoch = str(decimal_year(Decimal(epoch) + CATALOGUE_DAY_ZERO).quantize(YEAR_DECIMALS, ROUND_HALF_UP))
    return (packed(pair["ra"], True), packed(pair["dec"], False), pair["con"], pair["disc"], pair["name"],
            pair["v1"], pair["v2"], period, period_unit, pair["a"], "m" if pair["au"] == "m" else "",
            pair["i"], pair["node"], epoch, "", pair["e"], pair["omega"])


def data_lines(pairs):
    """The marker line and one line a pair, runs one blank apart."""
    rows = [fields(pair) for pair in pairs]
    widths = [max([1] + [len(row[k]) for row in rows]) for k in range(len(MARKER))]
    lines = [" ".join(letter * width for letter, width in zip(MARKER, widths))]
    for row in rows:
        lines.append(" ".join(text.ljust(width) for text, width in zip(row, widths)).rstrip())
    return lines


def build(ctx):
    pairs = read_binaries(ctx.data_dir / TABLE)
    notes = ["Visual binary stars: orbital elements", ""] + CITATION + [
        "",
        "Fields: H right ascension h.mmss and, after it, the declination d.mmss (J2000), C constellation,",
        "L discoverer designation, l common name, M and m magnitudes, P period (years; p unit),",
        "A semimajor axis (arcseconds; a unit, m = milliarcseconds), I inclination, N position angle",
        "of the node, T epoch of periastron (decimal year), E eccentricity, W argument of periastron.",
        "Periods and epochs that the catalogue gives in days are converted to years.",
        "",
        "Pair (discoverer designation): WDS code, orbit grade (1 definitive .. 5 indeterminate),",
        "orbit reference:",
    ]
    notes += ["  %-12s %s  grade %s  %s" % (p["disc"], p["wds"], p["grade"], p["ref"]) for p in pairs]
    write_text(ctx, OUTPUT, notes + ["", "[DATA]"] + data_lines(pairs))
    ctx.log("%s: %d binaries written" % (OUTPUT, len(pairs)))


if __name__ == "__main__":
    # Writes EPHEM/VIS_BIN.TXT under the folder given, from data/ alone (no
    # package is read): the program's tests read it from the build folder.
    import sys
    from pathlib import Path

    from pipeline import Context

    if len(sys.argv) != 2:
        sys.exit("usage: convert_binaries.py <root folder>")
    build(Context(sources=None, data_dir=Path(__file__).resolve().parent.parent.parent / "data",
                  out_dir=Path(sys.argv[1])))
