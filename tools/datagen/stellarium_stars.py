"""Decoder of the Stellarium star catalogues (stars/default/stars_N_*.cat) and
of the sky culture's common star names.

Catalogue file: a header of 8 little-endian u32 (magic, type, major, minor,
level, mag_min in milli-magnitudes (signed), mag_range, mag_steps), then one u32
star count per zone (20 * 4**level zones), then the star records zone after
zone. Zones are the triangles of an icosahedron whose faces are subdivided
`level` times (each triangle into four: corner 0, corner 1, corner 2, middle).
A star's position is stored as two integers x0, x1 along the two axes of its
zone's tangent plane:

    position = normalise(centre + (axis0 * x0 + axis1 * x1) * scale)

with axis0 = z x centre, axis1 = centre x axis0 (both unit vectors) and scale
the largest |mu| / sqrt(1 - mu0**2 - mu1**2) over the corners of every zone of
the file, divided by the largest value the integers can hold. Positions are
J2000.0 at epoch J2000.0.

Record type 0 (28 bytes, Hipparcos stars): u32 hip:24|component:8, i32 x0,
i32 x1, u8 bV, u8 mag, u16 spInt, i32 dx0, i32 dx1, i32 plx (0.01 mas).
Record type 1 (10 bytes, bit-packed from the lowest bit): x0:20, x1:20, dx0:14,
dx1:14 (signed), bV:7, mag:5.

V = (mag_min + mag * mag_range / mag_steps) / 1000; B-V = bV * 4 / 127 - 0.5.
"""

import math
import re
import struct
from collections import namedtuple
from pathlib import Path

MAGIC = 0x835F040A

# pm_mas: the total proper motion in mas a year.
Star = namedtuple("Star", "hip component ra dec vmag bv plx_mas sp_int pm_mas", defaults=(0.0,))
Star.__doc__ = """One decoded star: hip 0 when the star has no Hipparcos number;
ra in hours and dec in degrees (J2000.0); plx_mas None and sp_int -1 for
record type 1."""

_G = 0.5 * (1.0 + math.sqrt(5.0))
_B = 1.0 / math.sqrt(1.0 + _G * _G)
_A = _B * _G

_CORNERS = (
    (_A, -_B, 0.0), (_A, _B, 0.0), (-_A, _B, 0.0), (-_A, -_B, 0.0),
    (0.0, _A, -_B), (0.0, _A, _B), (0.0, -_A, _B), (0.0, -_A, -_B),
    (-_B, 0.0, _A), (_B, 0.0, _A), (_B, 0.0, -_A), (-_B, 0.0, -_A),
)

# The 20 faces in zone order, each as three corner indices.
_FACES = (
    (1, 0, 10), (0, 1, 9), (0, 9, 6), (9, 8, 6), (0, 7, 10),
    (6, 7, 0), (7, 6, 3), (6, 8, 3), (11, 10, 7), (7, 3, 11),
    (3, 2, 11), (2, 3, 8), (10, 11, 4), (2, 4, 11), (5, 4, 2),
    (2, 8, 5), (4, 1, 10), (4, 5, 1), (5, 9, 1), (8, 9, 5),
)

_MAX_POS = {0: float(2 ** 31 - 1), 1: float(2 ** 19 - 1)}
_RECORD_SIZE = {0: 28, 1: 10}


def _add(u, v):
    return (u[0] + v[0], u[1] + v[1], u[2] + v[2])


def _sub(u, v):
    return (u[0] - v[0], u[1] - v[1], u[2] - v[2])


def _dot(u, v):
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]


def _cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def _unit(u):
    n = math.sqrt(_dot(u, u))
    return (u[0] / n, u[1] / n, u[2] / n)


def zone_triangles(level):
    """The corner triples of the 20 * 4**level zones, in zone order."""
    out = []

    def split(lev, c0, c1, c2):
        if lev == level:
            out.append((c0, c1, c2))
            return
        e0 = _unit(_add(c1, c2))
        e1 = _unit(_add(c2, c0))
        e2 = _unit(_add(c0, c1))
        split(lev + 1, c0, e2, e1)
        split(lev + 1, e2, c1, e0)
        split(lev + 1, e1, e0, c2)
        split(lev + 1, e0, e1, e2)

    for a, b, c in _FACES:
        split(0, _CORNERS[a], _CORNERS[b], _CORNERS[c])
    return out


_zone_cache = {}


def zone_frames(level):
    """(frames, scale): frames[z] = (centre, axis0, axis1) of zone z; scale the
    file-wide tangent-plane scale before division by the integer range."""
    if level not in _zone_cache:
        frames = []
        scale = 0.0
        for corners in zone_triangles(level):
            centre = _unit(_add(_add(corners[0], corners[1]), corners[2]))
            axis0 = _unit(_cross((0.0, 0.0, 1.0), centre))
            axis1 = _cross(centre, axis0)
            for corner in corners:
                d = _sub(corner, centre)
                mu0, mu1 = _dot(d, axis0), _dot(d, axis1)
                f = 1.0 / math.sqrt(1.0 - mu0 * mu0 - mu1 * mu1)
                scale = max(scale, abs(mu0) * f, abs(mu1) * f)
            frames.append((centre, axis0, axis1))
        _zone_cache[level] = (frames, scale)
    return _zone_cache[level]


class CatalogueError(Exception):
    pass


def _signed(value, bits):
    return value - (1 << bits) if value & (1 << (bits - 1)) else value


_decoded = {}


def read_catalogue(path):
    """Decodes one catalogue file; returns (header dict, list of Star) in file
    order (zone after zone, brightest first within a zone). Several steps of
    one pipeline run read the same files: the result is kept for the run
    (keyed by path, size and modification time) and must not be changed."""
    path = Path(path).resolve()
    info = path.stat()
    key = (str(path), info.st_size, info.st_mtime_ns)
    if key not in _decoded:
        _decoded[key] = _decode(path)
    return _decoded[key]


# The motion dx0, dx1 moves a star in its zone's tangent plane by 0.1 mas a
# year (as a plane offset); the angle on the sky is measured over this many
# years, long enough for double precision and short against the curvature.
_PM_YEARS = 1000.0
_PM_STEP = math.radians(0.0001 / 3600.0) * _PM_YEARS


def _proper_motion(p, centre, axis0, axis1, a, b, dx0, dx1):
    """The total proper motion (mas a year) of the star at p, at plane
    offsets a, b of its zone, moving dx0, dx1."""
    if not dx0 and not dx1:
        return 0.0
    a2, b2 = a + dx0 * _PM_STEP, b + dx1 * _PM_STEP
    q = _unit((centre[0] + axis0[0] * a2 + axis1[0] * b2,
               centre[1] + axis0[1] * a2 + axis1[1] * b2,
               centre[2] + axis0[2] * a2 + axis1[2] * b2))
    chord = math.sqrt(sum((x - y) ** 2 for x, y in zip(p, q)))
    return math.degrees(2.0 * math.asin(chord / 2.0)) * 3600000.0 / _PM_YEARS


def _decode(path):
    data = path.read_bytes()
    if len(data) < 32:
        raise CatalogueError("%s: too short for a catalogue header" % path)
    magic, kind, major, minor, level, mag_min, mag_range, mag_steps = struct.unpack_from("<IIIIIiII", data, 0)
    if magic != MAGIC:
        raise CatalogueError("%s: not a star catalogue (magic %#x)" % (path, magic))
    if kind not in _RECORD_SIZE:
        raise CatalogueError("%s: record type %d is not supported" % (path, kind))
    zones = 20 * 4 ** level
    counts = struct.unpack_from("<%dI" % zones, data, 32)
    offset = 32 + 4 * zones
    size = _RECORD_SIZE[kind]
    if offset + sum(counts) * size != len(data):
        raise CatalogueError("%s: zone counts do not match the file length" % path)
    frames, scale = zone_frames(level)
    scale /= _MAX_POS[kind]
    stars = []
    for zone, count in enumerate(counts):
        centre, axis0, axis1 = frames[zone]
        for _ in range(count):
            if kind == 0:
                word, x0, x1, bv, mag, sp_int, dx0, dx1, plx = struct.unpack_from("<IiiBBHiii", data, offset)
                hip, component, plx_mas = word & 0xFFFFFF, word >> 24, plx / 100.0
            else:
                bits = int.from_bytes(data[offset:offset + 10], "little")
                x0 = _signed(bits & 0xFFFFF, 20)
                x1 = _signed((bits >> 20) & 0xFFFFF, 20)
                dx0 = _signed((bits >> 40) & 0x3FFF, 14)
                dx1 = _signed((bits >> 54) & 0x3FFF, 14)
                bv = (bits >> 68) & 0x7F
                mag = (bits >> 75) & 0x1F
                hip, component, plx_mas, sp_int = 0, 0, None, -1
            offset += size
            a, b = x0 * scale, x1 * scale
            p = _unit((centre[0] + axis0[0] * a + axis1[0] * b,
                       centre[1] + axis0[1] * a + axis1[1] * b,
                       centre[2] + axis0[2] * a + axis1[2] * b))
            ra = math.degrees(math.atan2(p[1], p[0])) / 15.0 % 24.0
            dec = math.degrees(math.asin(max(-1.0, min(1.0, p[2]))))
            vmag = (mag_min + mag * mag_range / mag_steps) / 1000.0
            stars.append(Star(hip, component, ra, dec, vmag, bv * 4.0 / 127.0 - 0.5, plx_mas, sp_int,
                              _proper_motion(p, centre, axis0, axis1, a, b, dx0, dx1)))
    header = dict(type=kind, major=major, minor=minor, level=level,
                  mag_min=mag_min, mag_range=mag_range, mag_steps=mag_steps)
    return header, stars


def catalogue_files(stars_dir):
    """The catalogue files stars_<level>_<type>v<major>_<minor>.cat of a
    folder, by level."""
    files = []
    for path in Path(stars_dir).glob("stars_*_*v*_*.cat"):
        m = re.fullmatch(r"stars_(\d+)_(\d+)v\d+_\d+\.cat", path.name)
        if m:
            files.append((int(m.group(1)), path))
    return [p for _, p in sorted(files)]


def read_all(stars_dir, hipparcos_only=False):
    """Every star of the folder's catalogues; hipparcos_only keeps the files
    of record type 0 (the only ones that carry Hipparcos numbers)."""
    stars = []
    for path in catalogue_files(stars_dir):
        with open(path, "rb") as f:
            kind = struct.unpack("<II", f.read(8))[1]
        if hipparcos_only and kind != 0:
            continue
        stars.extend(read_catalogue(path)[1])
    return stars


_NAME_LINE = re.compile(r'^\s*(\d+)\s*\|\s*_\("([^"]*)"\)')


def common_names(star_names_fab):
    """{hip: name} from a sky culture's star_names.fab; a star listed with
    several names keeps the first (its usual name)."""
    names = {}
    for line in open(star_names_fab, encoding="utf-8"):
        m = _NAME_LINE.match(line)
        if m:
            names.setdefault(int(m.group(1)), m.group(2))
    return names
