#!/usr/bin/python3
"""Reference crossings of the Sun and the Moon at a high-latitude site, and
reference rise, transit and set times of fixed stars.

Writes, from PyEphem (python3-ephem):

  tests/fixtures/oracle/high_latitude_events.csv (argument "moving")
    One row a body, standard altitude and universal day of 2025 at 69.65 N,
    18.96 E: what the interpolating rise/transit/set computation takes as input
    (apparent sidereal time at 0h UT, apparent geocentric places of date at 0h
    of the day before, the day and the day after, the standard altitude), and
    every crossing of that altitude by the body's geocentric place between 1
    hour before and 1 hour after the day, found from PyEphem's place at each
    instant (sampled every 2 minutes, the altitude's turning points located
    between the samples, each crossing refined by bisection). rises_h and
    sets_h are those crossings in hours from 0h UT, ';'-separated (empty when
    there is none); max_alt_deg and min_alt_deg are the highest and lowest
    altitude over the same span, which tell a grazing crossing.

  tests/fixtures/oracle/fixed_star_events.csv (argument "fixed")
    Bright stars of PyEphem's catalogue at three sites on twelve days: their
    apparent geocentric place of date at 0h UT and PyEphem's first rising,
    transit and setting of the centre (no refraction, horizon -0.5667 degrees)
    at or after 0h UT on the day, in hours; 9999 where the star never rises or
    never sets; rows with an event within a minute of the day's ends are left
    out.

As in the other tables, PyEphem's universal time is set equal to our Julian day.

Run:
  /usr/bin/python3 tools/oracle/high_latitude_events.py moving > tests/fixtures/oracle/high_latitude_events.csv
  /usr/bin/python3 tools/oracle/high_latitude_events.py fixed > tests/fixtures/oracle/fixed_star_events.csv
"""
import math
import sys

import ephem

from rise_transit_set import greenwich_sidereal_time, hours, tabular_places

NO_EVENT = 9999
STEP_DAYS = 2.0 / 1440.0
MARGIN_DAYS = 1.0 / 24.0

HIGH_SITE = ("Tromso", 69.65, 18.96)
SUN_ALTITUDES = [-0.8333, -6.0, -12.0, -18.0]
MOON_ALTITUDE = 0.125


class Altitudes:
    """Altitude of a body's geocentric apparent place at a site, at any instant."""

    def __init__(self, body, latitude, east):
        self.body = body
        self.lat = math.radians(latitude)
        self.east = math.radians(east)
        self.cache = {}

    def place(self, when):
        self.body.compute(ephem.Date(when))
        return float(self.body.g_ra), float(self.body.g_dec)

    def at(self, when):
        if when in self.cache:
            return self.cache[when]
        ra, dec = self.place(when)
        theta = math.radians(greenwich_sidereal_time(ephem.Date(when)) * 15.0) + self.east
        hour_angle = theta - ra
        sin_alt = math.sin(self.lat) * math.sin(dec) + math.cos(self.lat) * math.cos(dec) * math.cos(hour_angle)
        value = math.degrees(math.asin(max(-1.0, min(1.0, sin_alt))))
        self.cache[when] = value
        return value


def extremum(f, a, b, sign):
    golden = (math.sqrt(5) - 1) / 2
    c = b - golden * (b - a)
    d = a + golden * (b - a)
    fc, fd = sign * f(c), sign * f(d)
    for _ in range(50):
        if fc > fd:
            b, d, fd = d, c, fc
            c = b - golden * (b - a)
            fc = sign * f(c)
        else:
            a, c, fc = c, d, fd
            d = a + golden * (b - a)
            fd = sign * f(d)
    return (a + b) / 2


def crossings(alt, start, end, h0):
    count = int(round((end - start) / STEP_DAYS))
    points = [(start + i * STEP_DAYS, alt.at(start + i * STEP_DAYS)) for i in range(count + 1)]
    extra = []
    for i in range(1, len(points) - 1):
        left, middle, right = points[i - 1][1], points[i][1], points[i + 1][1]
        if middle >= left and middle >= right:
            sign = 1
        elif middle <= left and middle <= right:
            sign = -1
        else:
            continue
        when = extremum(alt.at, points[i - 1][0], points[i + 1][0], sign)
        extra.append((when, alt.at(when)))
    points = sorted(points + extra)
    rises, sets = [], []
    for (t0, a0), (t1, a1) in zip(points, points[1:]):
        below0, below1 = a0 < h0, a1 < h0
        if below0 == below1:
            continue
        lo, hi = t0, t1
        for _ in range(40):
            mid = (lo + hi) / 2
            if (alt.at(mid) < h0) == below0:
                lo = mid
            else:
                hi = mid
        (rises if below0 else sets).append((lo + hi) / 2)
    altitudes = [a for _, a in points]
    return rises, sets, max(altitudes), min(altitudes)


def moving():
    name, latitude, east = HIGH_SITE
    west = (-east) % 360.0
    print("# High-latitude crossings, PyEphem %s; see tools/oracle/high_latitude_events.py" % ephem.__version__)
    print("body,site,lat_deg,site_west_deg,jd0,theta0_h,ra1_h,dec1_deg,ra2_h,dec2_deg,ra3_h,dec3_deg,"
          "h0_deg,rises_h,sets_h,max_alt_deg,min_alt_deg")
    first = ephem.Date("2025/1/1")
    for kind in ("sun", "moon"):
        body = ephem.Sun() if kind == "sun" else ephem.Moon()
        alt = Altitudes(body, latitude, east)
        altitudes = SUN_ALTITUDES if kind == "sun" else [MOON_ALTITUDE]
        for k in range(365):
            day = ephem.Date(first + k)
            places = tabular_places(ephem.Sun() if kind == "sun" else ephem.Moon(), day)
            for h0 in altitudes:
                rises, sets, high, low = crossings(alt, day - MARGIN_DAYS, day + 1 + MARGIN_DAYS, h0)
                fields = [kind, name, "%.4f" % latitude, "%.4f" % west, "%.6f" % ephem.julian_date(day),
                          "%.9f" % greenwich_sidereal_time(day)]
                for ra, dec in places:
                    fields += ["%.9f" % ra, "%.8f" % dec]
                fields += ["%.4f" % h0,
                           ";".join("%.6f" % ((t - day) * 24) for t in rises),
                           ";".join("%.6f" % ((t - day) * 24) for t in sets),
                           "%.4f" % high, "%.4f" % low]
                print(",".join(fields))


FIXED_SITES = [("Tromso", 69.65, 18.96), ("Madrid", 40.42, -3.70), ("Sydney", -33.87, 151.21)]
STARS = ["Vega", "Capella", "Canopus", "Sirius", "Arcturus", "Deneb", "Achernar", "Antares"]
FIXED_H0 = -0.5667
EDGE_DAYS = 1.0 / 1440.0


def first_event(finder, body, day):
    try:
        when = finder(body, start=day)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return NO_EVENT
    offset = when - day
    if offset < EDGE_DAYS or offset > 1 - EDGE_DAYS:
        return None
    return offset * 24


def fixed():
    print("# Fixed-star rise, transit and set, PyEphem %s; see tools/oracle/high_latitude_events.py"
          % ephem.__version__)
    print("star,site,lat_deg,site_west_deg,jd0,theta0_h,ra_h,dec_deg,h0_deg,rise_h,transit_h,set_h")
    for name, latitude, east in FIXED_SITES:
        observer = ephem.Observer()
        observer.lat = str(latitude)
        observer.lon = str(east)
        observer.elevation = 0
        observer.pressure = 0
        observer.horizon = str(FIXED_H0)
        for month in range(1, 13):
            day = ephem.Date("2025/%d/15" % month)
            for star_name in STARS:
                star = ephem.star(star_name)
                observer.date = day
                star.compute(observer)
                ra, dec = hours(star.g_ra), math.degrees(star.g_dec)
                rise = first_event(lambda b, start: observer.next_rising(b, start=start, use_center=True), star, day)
                set_ = first_event(lambda b, start: observer.next_setting(b, start=start, use_center=True), star, day)
                transit = first_event(lambda b, start: observer.next_transit(b, start=start), star, day)
                if rise is None or set_ is None or transit is None:
                    continue
                west = (-east) % 360.0
                print(",".join([star_name, name, "%.4f" % latitude, "%.4f" % west, "%.6f" % ephem.julian_date(day),
                                "%.9f" % greenwich_sidereal_time(day), "%.9f" % ra, "%.8f" % dec, "%.4f" % FIXED_H0,
                                "%.6f" % rise, "%.6f" % transit, "%.6f" % set_]))


if __name__ == "__main__":
    {"moving": moving, "fixed": fixed}[sys.argv[1]]()
