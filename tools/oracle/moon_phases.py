#!/usr/bin/python3
"""The Moon's true principal phases from PyEphem (python3-ephem), 1975 to 2031.

Writes tests/fixtures/oracle/moon_phases.csv: kind (0 New Moon, 1 First
Quarter, 2 Full Moon, 3 Last Quarter) and the Julian day (UT) of each phase.

Run: /usr/bin/python3 tools/oracle/moon_phases.py > tests/fixtures/oracle/moon_phases.csv
"""
import ephem

DUBLIN_JD = 2415020.0
FINDERS = (ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon, ephem.next_last_quarter_moon)


def main():
    print("# True phases of the Moon, PyEphem %s; see tools/oracle/moon_phases.py" % ephem.__version__)
    print("kind,jd")
    start = ephem.Date("1975/1/1")
    end = ephem.Date("2031/1/1")
    rows = []
    for kind, finder in enumerate(FINDERS):
        when = finder(start)
        while when < end:
            rows.append((float(when) + DUBLIN_JD, kind))
            when = finder(ephem.Date(when + 1))
    for jd, kind in sorted(rows):
        print("%d,%.5f" % (kind, jd))


if __name__ == "__main__":
    main()
