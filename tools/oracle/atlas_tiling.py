#!/usr/bin/env python3
"""Chart counts of the atlas tiling, worked out apart from the program.

Single precision is imitated with struct (every stored value goes through a
32-bit float), Python's round() rounds halves to even, and the cosine takes
the degrees-to-radians factor 3.141592654 / 180 stored as a float, as the
program does. tests/atlas/atlas_plan_test.cpp holds the counts this prints.
"""
import math
import struct


def f(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def plan(zoom, bound=6000):
    v = f(zoom)
    n = round(180 / (0.8 * v) + 0.5)
    h = f(180 / n)
    charts = []
    d = f(90 - h / 2)
    while d >= -89.99:
        e = f(d - v / 2) if d > 0 else f(d + v / 2)
        w = f(f(1.38 * v) / math.cos(f(e * 3.141592654 / 180)) / 15)
        if w < 0:  # the edge nearer the equator lies beyond a pole
            w = f(w + 180)
        m = max(round(24 / w + 0.5), 1)
        s = f(24 / m)
        r = f(0)
        while r <= 23.99:
            charts.append((r, d))
            if len(charts) > bound:
                return charts
            r = f(r + s)
        d = f(d - h)
    return charts


if __name__ == "__main__":
    zooms = [2.77, 2.78, 3, 5, 7.5, 10, 12, 15, 18, 20, 23, 25, 30, 40, 60, 90, 120, 150, 200, 226, 300, 1000]
    for zoom in zooms:
        print(f"    {{{float(zoom)}f, {len(plan(zoom))}}},")
