#!/usr/bin/python3
"""Reference rows of the orbit explorer's ephemeris for a slow minor planet.

Writes tests/fixtures/oracle/orbit_explorer_rows.csv. The body is Ceres from
fixed elements (a = 2.77 AU, so always beyond 2 AU from the Sun), the site
40.4 N, 3.7 W with clocks one hour ahead of universal time, and the map's
date 2024 March 15 (local). The explorer's rows are computed at local
midnight of their dates in universal time, row 19 on the map's date and the
rows ten days apart; this table holds rows 19 and 29 (100 days later).

For each row: PyEphem's (python3-ephem) astrometric geocentric place of
J2000.0 of a body built from the same elements (see orbit_places.py), its
distance and H, G magnitude, with PyEphem called at the universal time
jd - DeltaT / 86400 so that its dynamical time equals the row's instant (the
program's convention). For row 29 also the rise, transit and set on the UT
date that begins at the row's date (0h of the local date taken as a UT Julian
day, as the explorer's rise, transit and set are), in hours of universal time
from that 0h: the centre of the body at -0.5667 degrees without refraction
(pressure 0); these depend on the Earth's rotation, so PyEphem's universal
time is our Julian day.

Columns: row, jd, row_date, delta_t_s, ra_h, dec_deg, delta_au, mag,
rise_ut_h, transit_ut_h, set_ut_h ("none" for row 19)

Run: /usr/bin/python3 tools/oracle/orbit_explorer_rows.py > tests/fixtures/oracle/orbit_explorer_rows.csv
"""
import math

import ephem

from orbit_places import ephem_body, DUBLIN_JD
from sun_moon_low import universal_date

CERES = dict(kind=1, q_or_a=2.766619044655007, e=0.07863575691875528, i=10.586795121534,
             node=80.266436111942, w=73.531625225572, tp_jd=0.0, m0=334.3271698971151,
             epoch_jd=2459800.5, h=3.33, g=0.12)
LATITUDE = 40.4
EAST_LONGITUDE = -3.7
ZONE_HOURS = 1.0
MAP_DATE_JD = 2460384.5  # 2024 March 15, 0h


def main():
    print("# Orbit explorer rows of Ceres: PyEphem %s astrometric places and rise, transit and set; "
          "see tools/oracle/orbit_explorer_rows.py" % ephem.__version__)
    print("row,jd,row_date,delta_t_s,ra_h,dec_deg,delta_au,mag,rise_ut_h,transit_ut_h,set_ut_h")
    body = ephem_body(**CERES)
    for row in (19, 29):
        row_date = MAP_DATE_JD + 10 * (row - 19)
        jd = row_date - ZONE_HOURS / 24
        date, delta_t = universal_date(jd)
        body.compute(date)
        fields = [str(row), "%.6f" % jd, "%.1f" % row_date, "%.3f" % delta_t,
                  "%.9f" % (float(body.a_ra) * 12 / math.pi), "%.8f" % math.degrees(float(body.a_dec)),
                  "%.8f" % body.earth_distance, "%.3f" % body.mag]
        if row == 29:
            site = ephem.Observer()
            site.lat = str(LATITUDE)
            site.lon = str(EAST_LONGITUDE)
            site.elevation = 0
            site.pressure = 0
            site.horizon = "-0.5667"
            start = ephem.Date(row_date - DUBLIN_JD)
            site.date = start
            events = []
            for name in ("rising", "transit", "setting"):
                site.date = start
                if name == "transit":
                    when = site.next_transit(body)
                else:
                    when = getattr(site, "next_" + name)(body, use_center=True)
                events.append("%.6f" % ((float(when) - float(start)) * 24))
            fields += events
        else:
            fields += ["none", "none", "none"]
        print(",".join(fields))


if __name__ == "__main__":
    main()
