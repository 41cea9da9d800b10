#!/usr/bin/python3
"""Reference places of bodies of the built element files, for the comet and
minor-planet tables.

Writes tests/fixtures/oracle/minor_body_places.csv. The element files of the
data folder (EPHEM/COM_JPL.TXT, EPHEM/AST0_JPL.TXT) are read here on their own
terms: the key line after "[DATA]" gives each field's columns (the runs of its
letter), a field past the end of a line reads as empty. For each chosen body,
PyEphem's (python3-ephem) astrometric geocentric place of J2000.0 of a body
built from the same elements (see orbit_places.py) at the instant jd and one
day before, with its distances and magnitude: H, G system for minor planets,
g + 5 log delta + 2.5 k log r for comets with k the log r coefficient / 2.5;
a comet without H takes the program's default boxes, H 10 and coefficient 11.
PyEphem is called at the universal time jd - DeltaT / 86400, so that its
dynamical time equals the row's Julian day (the program's convention).

Columns:
  name (as the file writes it, trimmed), kind (0 comet, 1 minor planet),
  q_or_a_au, e, i_deg, node_deg, w_deg, tp_or_m0, epoch_jd, mag_h, mag_g
  (as read, 0 when empty), jd, delta_t_s, ra_h, dec_deg, delta_au, r_au, mag,
  prev_ra_h, prev_dec_deg, prev_delta_au

Run: /usr/bin/python3 tools/oracle/minor_body_places.py DATA_ROOT > tests/fixtures/oracle/minor_body_places.csv
"""
import math
import sys

import ephem

from orbit_places import ephem_body
from sun_moon_low import universal_date

# 2022 December 1.0 (TT): Ceres, Vesta, Encke on its way in, and C/2017 K2
# three weeks before its perihelion on a hyperbolic orbit. 2026 December 15.0
# (TT): C/1914 S1 (Campbell), a comet without H (the defaults apply) whose
# elements of 1914 put it near its sixth return to the Sun.
JD = 2459914.5
CAMPBELL_JD = 2461389.5
BODIES = [
    ("EPHEM/AST0_JPL.TXT", 1, "1 Ceres", JD),
    ("EPHEM/AST0_JPL.TXT", 1, "4 Vesta", JD),
    ("EPHEM/COM_JPL.TXT", 0, "2P/Encke", JD),
    ("EPHEM/COM_JPL.TXT", 0, "C/2017 K2 (PANSTARRS)", JD),
    ("EPHEM/COM_JPL.TXT", 0, "C/1914 S1", CAMPBELL_JD),
]
DEFAULT_COMET_H = 10.0
DEFAULT_COMET_G = 11.0


def read_fields(path, kind, wanted):
    letters = "LJQEIWNTHGR" if kind == 0 else "LJAEIWNMHGR"
    with open(path, encoding="cp1252") as f:
        lines = f.read().split("\n")
    lines = [line.rstrip("\r") for line in lines]
    start = next(i for i, line in enumerate(lines) if line.strip().upper() == "[DATA]")
    key = lines[start + 1].upper()
    columns = {}
    for letter in letters:
        first = key.find(letter)
        if first >= 0:
            end = first
            while end < len(key) and key[end] == letter:
                end += 1
            columns[letter] = (first, end)
    for line in lines[start + 2:]:
        text = line.rstrip(" ")

        def field(letter):
            first, end = columns[letter]
            return text[first:end].strip()

        name = field("L")
        if name == wanted or name.startswith(wanted + " ("):
            return {letter: field(letter) for letter in letters}
    raise SystemExit("not found: " + wanted)


def number(text):
    return float(text) if text else 0.0


def main():
    root = sys.argv[1].rstrip("/") + "/"
    print("# Bodies of the built element files at a fixed date: PyEphem %s astrometric places; "
          "see tools/oracle/minor_body_places.py" % ephem.__version__)
    print("name,kind,q_or_a_au,e,i_deg,node_deg,w_deg,tp_or_m0,epoch_jd,mag_h,mag_g,jd,delta_t_s,"
          "ra_h,dec_deg,delta_au,r_au,mag,prev_ra_h,prev_dec_deg,prev_delta_au")
    for file, kind, wanted, jd_row in BODIES:
        f = read_fields(root + file, kind, wanted)
        q_or_a = number(f["Q" if kind == 0 else "A"])
        e = number(f["E"])
        i = number(f["I"])
        node = number(f["N"])
        w = number(f["W"])
        h = number(f["H"])
        g = number(f["G"])
        epoch_jd = number(f["J"]) + 2400000.5
        tp_jd = None
        m0 = None
        if kind == 0:
            tp_text = f["T"]
            year, month, day = int(tp_text[0:4]), int(tp_text[4:6]), float(tp_text[6:])
            tp_jd = julian_day(year, month, day)
            element = tp_text
        else:
            m0 = number(f["M"])
            element = f["M"]
        mag_h, mag_g = h, g
        if h == 0 and kind == 0:
            mag_h, mag_g = DEFAULT_COMET_H, DEFAULT_COMET_G
        body = ephem_body(kind, q_or_a, e, i, node, w, tp_jd, m0, epoch_jd, mag_h, mag_g)
        places = []
        for jd in (jd_row, jd_row - 1):
            date, delta_t = universal_date(jd)
            body.compute(date)
            places.append((delta_t, math.degrees(body.a_ra) / 15, math.degrees(body.a_dec), body.earth_distance,
                           body.sun_distance, body.mag))
        now, before = places
        print("%s,%d,%.16g,%.16g,%.14g,%.14g,%.14g,%s,%.1f,%g,%g,%.6f,%.3f,%.9f,%.8f,%.8f,%.8f,%.2f,%.9f,%.8f,%.8f"
              % (f["L"], kind, q_or_a, e, i, node, w, element, epoch_jd, h, g, jd_row, now[0], now[1], now[2], now[3],
                 now[4], now[5], before[1], before[2], before[3]))


def julian_day(year, month, day):
    if month <= 2:
        year -= 1
        month += 12
    a = year // 100
    b = 2 - a + a // 4
    return math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day + b - 1524.5


if __name__ == "__main__":
    main()
