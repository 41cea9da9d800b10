#!/usr/bin/python3
"""Reference values for the rows of the day-by-day ephemeris table, from
PyEphem (python3-ephem).

Writes tests/fixtures/oracle/ephemeris_table.csv: for three sites and months,
one line per row of a "one month" table (from the last day of the previous
month to the first day of the month after, 33 dates), each at 0h UT of its
date (jd0):
  sun_ra_h, sun_dec_deg   the Sun's astrometric place, J2000.0, with PyEphem's
                          dynamical time equal to jd0 (DeltaT stored)
  the night events of the night that begins on the date (local noon to local
  noon), as tools/oracle/night_events.py computes them, with PyEphem's
  universal time equal to our Julian day (9999: no event)
  p0_ra_h .. p7_dec_deg   Mercury .. Pluto, astrometric J2000.0 (a_ra,
                          a_dec), geocentric, dynamical time equal to jd0

Run: /usr/bin/python3 tools/oracle/ephemeris_table.py > tests/fixtures/oracle/ephemeris_table.csv
"""
import math

import ephem

import night_events
from sun_moon_low import DUBLIN_JD, universal_date

# name, latitude, longitude east (degrees), time-zone offset (hours), year, month
TABLES = [
    ("40N4W", 40.0, -4.0, 1, 2008, 3),
    ("60N25E", 60.0, 25.0, 2, 2025, 1),
    ("70N20E", 70.0, 20.0, 1, 2024, 6),
]
PLANETS = (ephem.Mercury, ephem.Venus, ephem.Mars, ephem.Jupiter, ephem.Saturn, ephem.Uranus, ephem.Neptune,
           ephem.Pluto)
EVENTS = ("noon_jd", "sunset", "civil_dusk", "nautical_dusk", "astronomical_dusk", "midnight",
          "astronomical_dawn", "nautical_dawn", "civil_dawn", "sunrise", "night_hours", "moonrise",
          "moon_transit", "moonset")
# The columns of night_events.row, after its first five.
NIGHT_COLUMNS = ("noon_jd", "next_noon_jd", "sunset", "civil_dusk", "nautical_dusk", "astronomical_dusk",
                 "midnight", "astronomical_dawn", "nautical_dawn", "civil_dawn", "sunrise", "night_hours",
                 "moonrise", "moon_transit", "moonset")


def hours(angle):
    return math.degrees(angle) / 15.0


def main():
    print("# Ephemeris table rows, PyEphem %s; see tools/oracle/ephemeris_table.py" % ephem.__version__)
    header = ["site", "lat_deg", "site_west_deg", "zone_h", "jd0", "delta_t_s", "sun_ra_h", "sun_dec_deg"]
    header += list(EVENTS)
    for p in range(len(PLANETS)):
        header += ["p%d_ra_h" % p, "p%d_dec_deg" % p]
    print(",".join(header))
    for name, latitude, east, zone, year, month in TABLES:
        first = ephem.Date("%d/%d/1" % (year, month))
        for i in range(-1, 32):
            jd0 = float(first) + DUBLIN_JD + i
            date = ephem.Date(jd0 - DUBLIN_JD).tuple()[:3]
            night = night_events.row(name, latitude, east, zone, date).split(",")
            values = dict(zip(NIGHT_COLUMNS, night[5:]))
            when, delta_t = universal_date(jd0)
            sun = ephem.Sun(when)
            fields = [name, "%.4f" % latitude, "%.4f" % ((-east) % 360.0), "%g" % zone, "%.1f" % jd0,
                      "%.3f" % delta_t, "%.7f" % hours(sun.a_ra), "%.6f" % math.degrees(sun.a_dec)]
            fields += [values[key] for key in EVENTS]
            for planet in PLANETS:
                body = planet(when)
                fields += ["%.7f" % hours(body.a_ra), "%.6f" % math.degrees(body.a_dec)]
            print(",".join(fields))


if __name__ == "__main__":
    main()
