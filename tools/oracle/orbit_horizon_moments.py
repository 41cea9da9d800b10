#!/usr/bin/python3
"""Reference moments of the orbit explorer's horizon picture, from PyEphem.

Writes tests/fixtures/oracle/orbit_horizon_moments.csv. For a local calendar
date at a site, the three moments the picture can show, as Julian days (UT),
or 9999 when there is none:
  dawn       the Sun's centre rises through -18 degrees ("Night end"), inside
             the local date (from its 0h to the next 0h)
  midnight   the Sun's lower transit nearest the date's local 0h, the one that
             begins the date ("Midnight"); it falls on the evening before when
             the solar midnight comes before 00:00 of the clock
  dusk       the Sun's centre sets through -18 degrees ("Night beginning"),
             inside the local date
Without refraction (pressure 0), at sea level. The moments depend on the
Earth's rotation, so PyEphem's universal time is our Julian day (no DeltaT).

Run: /usr/bin/python3 tools/oracle/orbit_horizon_moments.py > tests/fixtures/oracle/orbit_horizon_moments.csv
"""
import ephem

NO_EVENT = 9999
DUBLIN_EPOCH = 2415020.0  # PyEphem's dates count days from this Julian day

SITES = [
    # name, latitude, longitude east (degrees), time-zone offset (hours, local = UT + offset)
    ("40N4W", 40.4, -3.7, 1),
    ("52N0E", 51.5, 0.0, 0),
    ("40N74W", 40.7, -74.0, -5),
    ("34S151E", -33.9, 151.2, 10),
    ("60N25E", 60.0, 25.0, 2),
]

# Local calendar dates of rows; the June dates give 60N25E no astronomical night.
# In mid-December and early November the solar midnight comes before 00:00 of
# the clock at 52N0E, 40N74W and 34S151E.
DATES = [(2024, 1, 15), (2024, 3, 20), (2024, 6, 21), (2024, 9, 22), (2025, 2, 3), (2025, 11, 8), (2026, 12, 17)]


def julian_day(date):
    return float(date) + DUBLIN_EPOCH


def crossing(site, finder, body, start, end, horizon, use_center=True):
    site.horizon = horizon
    try:
        when = finder(body, start=start, use_center=use_center)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return NO_EVENT
    return julian_day(when) if when < end else NO_EVENT


def row(name, latitude, east, zone, date):
    site = ephem.Observer()
    site.lat = str(latitude)
    site.lon = str(east)
    site.elevation = 0
    site.pressure = 0
    sun = ephem.Sun()
    year, month, day = date
    start = ephem.Date(ephem.Date("%d/%d/%d" % (year, month, day)) - zone / 24.0)
    end = ephem.Date(start + 1)
    dawn = crossing(site, site.next_rising, sun, start, end, "-18")
    dusk = crossing(site, site.next_setting, sun, start, end, "-18")
    site.horizon = "0"
    # The first lower transit after 12h before the date's 0h is the nearest.
    midnight = julian_day(site.next_antitransit(sun, start=ephem.Date(start - 0.5)))
    row_date = julian_day(ephem.Date("%d/%d/%d" % (year, month, day)))
    west = (-east) % 360.0
    return ",".join([name, "%.4f" % latitude, "%.4f" % west, "%g" % zone, "%.1f" % row_date,
                     "%.6f" % dawn, "%.6f" % midnight, "%.6f" % dusk])


def main():
    print("# Horizon picture moments, PyEphem %s; see tools/oracle/orbit_horizon_moments.py" % ephem.__version__)
    print("site,lat_deg,site_west_deg,zone_h,row_date,dawn,midnight,dusk")
    for date in DATES:
        for name, latitude, east, zone in SITES:
            print(row(name, latitude, east, zone, date))


if __name__ == "__main__":
    main()
