#!/usr/bin/env python3
"""Draws the program's own small pictures (src/core/pictures/*.png).

Every picture is made of simple shapes (gears, strokes, rings) drawn here with
4 x 4 supersampling, or of a plain fade (the splash's strip), and written as
RGBA PNG files with the standard library only. Run it from the top of the checkout after changing a shape; the PNG
files are committed and listed in src/core/program_pictures.qrc.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "src", "core", "pictures")
SAMPLES = 4

STEEL = (150, 160, 180)
STEEL_EDGE = (50, 55, 75)
GREEN = (0, 160, 0)
RED = (210, 20, 20)
HAIR = (255, 70, 70)
TUBE = (225, 230, 240)
DARK = (45, 45, 55)
BLUE = (40, 90, 170)
SKY = (6, 10, 28)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
# The comet's tail, from its faint outer edge to the bright core.
TAIL = ((40, 60, 90), (80, 110, 150), (140, 170, 205), (205, 220, 240))


def seg_dist(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
    dx, dy = px - (ax + t * vx), py - (ay + t * vy)
    return math.hypot(dx, dy)


def gear(cx, cy, outer, root, teeth, hole, edge=0.05):
    """Two shapes of a gear: the dark rim and the light body."""
    def radius(x, y):
        angle = math.atan2(y - cy, x - cx) % (2 * math.pi)
        frac = (angle * teeth / (2 * math.pi)) % 1.0
        return outer if frac < 0.5 else root

    def rim(x, y):
        r = math.hypot(x - cx, y - cy)
        return hole <= r <= radius(x, y)

    def body(x, y):
        r = math.hypot(x - cx, y - cy)
        return hole + edge <= r <= radius(x, y) - edge

    return [(rim, STEEL_EDGE), (body, STEEL)]


def strokes(points_list, width, colour):
    def inside(x, y):
        for points in points_list:
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                if seg_dist(x, y, ax, ay, bx, by) <= width / 2:
                    return True
        return False

    return [(inside, colour)]


def ring(cx, cy, r, width, colour):
    return [(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2, colour)]


def disc(cx, cy, r, colour):
    return [(lambda x, y: math.hypot(x - cx, y - cy) <= r, colour)]


def rect(x0, y0, x1, y1, colour):
    return [(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour)]


def fan(hx, hy, tx, ty, head, end, colour):
    """A tail from a head at (hx, hy) of half-width `head` widening to `end`
    at (tx, ty), rounded at the head."""
    def inside(x, y):
        vx, vy = tx - hx, ty - hy
        length2 = vx * vx + vy * vy
        t = ((x - hx) * vx + (y - hy) * vy) / length2
        if t < 0:
            return math.hypot(x - hx, y - hy) <= head
        if t > 1:
            return False
        d = abs((x - hx) * vy - (y - hy) * vx) / math.sqrt(length2)
        return d <= head + (end - head) * t

    return [(inside, colour)]


def render(width, height, layers):
    """layers: (inside(x, y) in units of the width and height, colour) in
    painting order; returns RGBA rows."""
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / width
                    y = (py + (sy + 0.5) / SAMPLES) / height
                    colour = None
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            n = SAMPLES * SAMPLES
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def fade(width, height, colour):
    """A band of one colour that fades out towards its two ends (opaque in
    the middle): RGBA rows."""
    row = bytearray()
    for px in range(width):
        x = (px + 0.5) / width
        row += bytes((*colour, round(255 * math.sin(math.pi * x))))
    return [bytes(row)] * height


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    os.makedirs(OUT, exist_ok=True)
    plain = gear(0.5, 0.5, 0.46, 0.34, 8, 0.12)
    small = gear(0.42, 0.42, 0.38, 0.28, 8, 0.10)
    tick = strokes([[(0.50, 0.74), (0.66, 0.90), (0.96, 0.52)]], 0.14, GREEN)
    cross = strokes([[(0.58, 0.58), (0.94, 0.94)], [(0.94, 0.58), (0.58, 0.94)]], 0.13, RED)
    hair = ring(0.5, 0.5, 0.28, 0.09, HAIR) + strokes(
        [[(0.03, 0.5), (0.36, 0.5)], [(0.64, 0.5), (0.97, 0.5)], [(0.5, 0.03), (0.5, 0.36)], [(0.5, 0.64), (0.5, 0.97)]],
        0.07, HAIR) + disc(0.5, 0.5, 0.04, HAIR)
    legs = strokes([[(0.50, 0.62), (0.30, 0.97)], [(0.50, 0.62), (0.70, 0.97)], [(0.50, 0.62), (0.50, 0.97)]],
                   0.035, DARK)
    tube = strokes([[(0.20, 0.64), (0.80, 0.22)]], 0.20, DARK) + strokes([[(0.20, 0.64), (0.80, 0.22)]], 0.15, TUBE)
    band = strokes([[(0.66, 0.26), (0.75, 0.39)]], 0.06, BLUE) + strokes([[(0.22, 0.59), (0.29, 0.70)]], 0.06, BLUE)
    eyepiece = strokes([[(0.36, 0.48), (0.30, 0.38)]], 0.05, DARK)
    mount = disc(0.50, 0.55, 0.08, DARK) + disc(0.50, 0.55, 0.04, BLUE)
    # The orbit explorer's comet: a coma and a widening tail on the night sky,
    # with a few stars; the layers go from the faint tail to the nucleus.
    stars = []
    for x, y, r in ((0.08, 0.15, 0.010), (0.22, 0.80, 0.008), (0.45, 0.10, 0.007), (0.62, 0.88, 0.010),
                    (0.90, 0.70, 0.008), (0.85, 0.12, 0.006), (0.35, 0.55, 0.005)):
        stars += disc(x, y, r, WHITE)
    tail = []
    for k, colour in enumerate(TAIL):
        shrink = 1.0 - 0.22 * k
        tail += fan(0.78, 0.30, 0.06, 0.62 + 0.05 * k, 0.10 * shrink, 0.30 * shrink, colour)
    comet = rect(0, 0, 1, 1, SKY) + stars + tail + disc(0.78, 0.30, 0.045, WHITE)
    # The map's pointer: a white cross with an open centre, edged in black so
    # that it shows on every background.
    arms = [[(0.03, 0.5), (0.40, 0.5)], [(0.60, 0.5), (0.97, 0.5)], [(0.5, 0.03), (0.5, 0.40)],
            [(0.5, 0.60), (0.5, 0.97)]]
    pointer = strokes(arms, 0.16, BLACK) + strokes(arms, 0.07, WHITE) + disc(0.5, 0.5, 0.05, BLACK) + disc(
        0.5, 0.5, 0.025, WHITE)
    # The program's icon, which every window carries: the telescope of the
    # LX200 tab on a round dark plate with a light rim.
    plate = disc(0.5, 0.5, 0.49, STEEL) + disc(0.5, 0.5, 0.45, SKY)
    scope_legs = strokes([[(0.50, 0.60), (0.33, 0.86)], [(0.50, 0.60), (0.67, 0.86)], [(0.50, 0.60), (0.50, 0.88)]],
                         0.05, STEEL)
    scope_tube = strokes([[(0.24, 0.62), (0.78, 0.26)]], 0.19, STEEL_EDGE) + strokes(
        [[(0.24, 0.62), (0.78, 0.26)]], 0.14, TUBE)
    scope_band = strokes([[(0.64, 0.29), (0.72, 0.41)]], 0.06, BLUE)
    scope_mount = disc(0.50, 0.56, 0.07, STEEL) + disc(0.50, 0.56, 0.035, BLUE)
    icon = plate + scope_legs + scope_tube + scope_band + scope_mount
    pictures = {
        "orvantix.png": (48, 48, icon),
        "comet.png": (120, 90, comet),
        "icono_cursor.png": (32, 32, pointer),
        "engranaje1.png": (32, 32, plain),
        "engranaje3.png": (32, 32, small + cross),
        "engranaje4.png": (32, 32, small + tick),
        "crosshair.png": (32, 32, hair),
        "meade.png": (72, 64, legs + mount + tube + band + eyepiece),
    }
    for name, (w, h, layers) in pictures.items():
        write_png(os.path.join(OUT, name), w, h, render(w, h, layers))
        print(name, w, h)
    # The splash's strip under the title, stretched to the width of its texts:
    # the texts' pale blue, fading out at both ends.
    write_png(os.path.join(OUT, "strip.png"), 64, 2, fade(64, 2, (230, 230, 255)))
    print("strip.png", 64, 2)


if __name__ == "__main__":
    main()
