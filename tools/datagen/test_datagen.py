#!/usr/bin/env python3
"""Tests of the data pipeline beyond the checks of one build:
- the star file's zone filing at the edges of the sky and its zone cap (the
  brightest 32767 stars of a zone are kept, the rest counted as left out);
- the checks of the star, boundary and Milky Way files, of a catalogue
  database, the galaxy file, the outlines, conslab.txt and the help files reject damaged
  files: each case damages one thing in a copy of a built file and expects
  its check to fail;
- the converters' field texts at their edges (rounding with carry, sizes,
  magnitudes, names) and the type codes of the source object types.

    test_datagen.py ROOT [--cache DIR] [--build-dir DIR]

ROOT is a data folder built by build.py (the damaged copies are made in a
temporary folder; ROOT is only read).
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import shutil  # noqa: E402
import struct  # noqa: E402
import tempfile  # noqa: E402
from pathlib import Path  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parent))

import check_catalogs  # noqa: E402
import check_constel  # noqa: E402
import check_outlines  # noqa: E402
import convert_constel  # noqa: E402
import convert_help  # noqa: E402
import convert_stardb  # noqa: E402
import source_lines  # noqa: E402
import test_elements  # noqa: E402
import test_slides  # noqa: E402
import test_window_pictures  # noqa: E402
from stellarium_stars import Star  # noqa: E402
from pipeline import CheckError, Context  # noqa: E402
from sources import Sources, default_cache_dir  # noqa: E402


def _header(data):
    """(figures_at, segments, bright_at, bright_count, index_at), 1-based."""
    return struct.unpack_from("<iiiii", data, 50)


def _first_zone(data, least=1):
    """(position, count) of the first zone with at least `least` records."""
    index_at = _header(data)[4]
    for zone in range(4608):
        first, count = struct.unpack_from("<ih", data, index_at - 1 + 6 * zone)
        if count >= least:
            return first, count
    raise AssertionError("no zone with %d records" % least)


def star_outside_zone(data):
    first, _ = _first_zone(data)
    struct.pack_into("<h", data, first - 1, -1)


def zone_faintest_first(data):
    first, count = _first_zone(data, 2)
    a, b = first - 1, first - 1 + 7 * (count - 1)
    data[a:a + 7], data[b:b + 7] = data[b:b + 7], data[a:a + 7]


def bright_out_of_order(data):
    at = _header(data)[2] - 1
    data[at:at + 12], data[at + 12:at + 24] = data[at + 12:at + 24], data[at:at + 12]


def too_many_bright_stars(data):
    struct.pack_into("<i", data, 62, 6592)


def sirius_moved(data):
    _, _, at, count, _ = _header(data)
    for k in range(count):
        ra, dec, v = struct.unpack_from("<fff", data, at - 1 + 12 * k)
        if v < -1.4:
            struct.pack_into("<f", data, at - 1 + 12 * k + 4, dec + 0.5)
            return
    raise AssertionError("no Sirius in the bright-star block")


def figure_end_moved(data):
    at = _header(data)[0] - 1
    (ra,) = struct.unpack_from("<f", data, at)
    struct.pack_into("<f", data, at, ra + 0.01)


def cmbound_short(data):
    del data[-8:]


def boundary_vertex_moved(data):
    (ra, dec) = struct.unpack_from("<ff", data, 8)
    assert ra >= 0, "the second record is not a vertex"
    struct.pack_into("<f", data, 8 + 4, dec + 0.3)


def boundary_level_record(data):
    records = list(struct.iter_unpack("<ff", data[:8 * 13422]))
    k = next(k for k, (ra, _) in enumerate(records) if ra < 0)
    struct.pack_into("<ff", data, 8 * k, -2.0, 1.0)


def levels_swapped(data):
    records = list(struct.iter_unpack("<ff", data))
    levels = [k for k, (ra, _) in enumerate(records) if ra == -2.0]
    struct.pack_into("<ff", data, 8 * levels[0], -2.0, 2.0)
    struct.pack_into("<ff", data, 8 * levels[1], -2.0, 1.0)


def contours_mirrored(data):
    for k, (ra, dec) in enumerate(list(struct.iter_unpack("<ff", data))):
        if ra >= 0:
            struct.pack_into("<f", data, 8 * k, 24.0 - ra)


def contours_too_long(data):
    data += struct.pack("<ff", -1.0, 0.0) * (check_outlines.CONTOUR_ROWS + 1 - len(data) // 8)


CASES = (
    ("CONSTEL.DAT", "a star outside its zone", star_outside_zone, check_constel.check),
    ("CONSTEL.DAT", "a zone not brightest first", zone_faintest_first, check_constel.check),
    ("CONSTEL.DAT", "bright stars out of RA order", bright_out_of_order, check_constel.check),
    ("CONSTEL.DAT", "6592 bright stars", too_many_bright_stars, check_constel.check),
    ("CONSTEL.DAT", "Sirius moved in the bright-star block", sirius_moved, check_constel.check),
    ("CONSTEL.DAT", "a figure end off its star", figure_end_moved, check_constel.check),
    ("CMBound.dat", "one record short", cmbound_short, check_outlines.check_cmbound),
    ("CMBound.dat", "a boundary vertex moved", boundary_vertex_moved, check_outlines.check_cmbound),
    ("CMBound.dat", "a level record among the boundaries", boundary_level_record, check_outlines.check_cmbound),
    ("MWAY.dat", "levels 1 and 2 swapped", levels_swapped, check_outlines.check_mway),
    ("MWAY.dat", "RA mirrored", contours_mirrored, check_outlines.check_mway),
    ("MWAY.dat", "more records than the layer draws", contours_too_long, check_outlines.check_mway),
)


# --- catalogues: damage in a copy of a database folder, the galaxy file, the
# outlines or conslab.txt ------------------------------------------------------

def _record_at(folder, k):
    data = bytearray((folder / "SAC.DAT").read_bytes())
    return data, 200 * k


def ra_column_swapped(folder):
    """Two entries of the RA column exchanged (the column then runs out of
    order)."""
    path = folder / "SAC.IND"
    data = bytearray(path.read_bytes())
    n = (len(data) - 1) // 26
    at = 2 * n * 4 + 1
    data[at:at + 2], data[at + 2 * (n - 1):at + 2 * n] = data[at + 2 * (n - 1):at + 2 * n], data[at:at + 2]
    path.write_bytes(bytes(data))


def name_changed(folder):
    data, at = _record_at(folder, 10)
    data[at:at + 3] = b"XYZ"
    (folder / "SAC.DAT").write_bytes(bytes(data))


def constellation_changed(folder):
    data, at = _record_at(folder, 10)
    data[at + 38:at + 41] = b"UMI" if bytes(data[at + 38:at + 41]) != b"UMI" else b"OCT"
    (folder / "SAC.DAT").write_bytes(bytes(data))


def index_short(folder):
    path = folder / "SAC.IND"
    path.write_bytes(path.read_bytes()[:-2])


def leda_positions_swapped(folder):
    path = folder / "HLEDA.IND"
    data = bytearray(path.read_bytes())
    data[0:4], data[8:12] = data[8:12], data[0:4]
    path.write_bytes(bytes(data))


def leda_entries_swapped(folder):
    path = folder / "HLEDA.IND"
    data = bytearray(path.read_bytes())
    data[0:8], data[8:16] = data[8:16], data[0:8]
    path.write_bytes(bytes(data))


def leda_record_moved(folder):
    path = folder / "HLEDA.DAT"
    data = bytearray(path.read_bytes())
    first = next(f for f, c in (struct.unpack_from("<ih", data, 6 * z) for z in range(4608)) if c > 0)
    (dec,) = struct.unpack_from("<f", data, first + 8)
    struct.pack_into("<f", data, first + 8, dec + 5.0)
    path.write_bytes(bytes(data))


def outline_point_moved(folder):
    path = sorted(folder.glob("*.OUT"))[0]
    data = bytearray(path.read_bytes())
    (ra,) = struct.unpack_from("<f", data, 0)
    struct.pack_into("<f", data, 0, ra + 0.01)
    path.write_bytes(bytes(data))


def label_moved(folder):
    path = folder / "conslab.txt"
    lines = path.read_bytes().split(b"\r\n")
    name, ra, dec = lines[0].split(b",")
    lines[0] = b",".join([name, b"%.4f" % ((float(ra) + 12.0) % 24.0), dec])
    path.write_bytes(b"\r\n".join(lines))


def help_page_missing(folder):
    (folder / "ORI.HLP").unlink()


def help_stray_page(folder):
    shutil.copy(folder / "ORI.HLP", folder / "XYZ.HLP")


def help_table_moved(folder):
    """The heading of the Messier table renamed (the jump list would open a
    section that is not it)."""
    path = folder / "TARVO1.HLP"
    data = bytearray(path.read_bytes())
    at = data.find(b"@Messier objects")
    data[at + 1:at + 8] = b"Mercury"
    path.write_bytes(bytes(data))


def help_unassigned_byte(folder):
    path = folder / "DEEP.HLP"
    data = bytearray(path.read_bytes())
    data[-80] = 0x81
    path.write_bytes(bytes(data))


FOLDER_CASES = (
    ("BRTST", "two RA index entries exchanged", ra_column_swapped, "database"),
    ("BRTST", "a name changed", name_changed, "database"),
    ("BRTST", "a constellation changed", constellation_changed, "database"),
    ("BRTST", "an index one entry short", index_short, "database"),
    ("GALXY", "two HLEDA.IND positions exchanged", leda_positions_swapped, "leda index"),
    ("GALXY", "two HLEDA.IND entries out of order", leda_entries_swapped, "leda index"),
    ("GALXY", "a galaxy moved out of its zone", leda_record_moved, "leda"),
    ("OUTLINES", "a compiled outline point moved", outline_point_moved, "outlines"),
    (".", "a constellation label moved", label_moved, "conslab"),
    ("HELP", "a constellation page missing", help_page_missing, "help"),
    ("HELP", "a page of no constellation", help_stray_page, "help"),
    ("HELP", "the Messier table's heading changed", help_table_moved, "help"),
    ("HELP", "a byte Windows-1252 does not assign", help_unassigned_byte, "help"),
)


def folder_check(kind, ctx, folder):
    if kind == "database":
        return check_catalogs.check_database(ctx, folder, "sources/BRTST.TXT")
    if kind == "leda index":
        return check_catalogs.check_hleda_index(ctx, folder / "HLEDA.IND")
    if kind == "leda":
        return check_catalogs.check_hleda(ctx, folder / "HLEDA.DAT")
    if kind == "outlines":
        return check_catalogs.check_outline_folder(ctx, folder)
    if kind == "help":
        return convert_help.check(ctx, folder)
    return check_catalogs.check_conslab(ctx, folder / "conslab.txt")


def catalogue_cases(root, work, ctx):
    """Failures: damaged copies that passed their checks (the undamaged
    copies must pass)."""
    ctx.output("sources/BRTST.TXT").write_bytes(convert_stardb.bright_lines(ctx))
    for name in ("GENERAL",):
        shutil.copytree(root / name, work / name, ignore=shutil.ignore_patterns("ATLAS"))
    problems = []
    for folder, what, damage, kind in FOLDER_CASES:
        # A copy under the folder's own name (the database check looks its
        # known objects up by it); the checks read TARVO.RES and GENERAL of
        # the work folder.
        copy = work / "damaged" / folder
        shown = "conslab.txt" if kind == "conslab" else folder
        shutil.rmtree(work / "damaged", ignore_errors=True)
        if folder == ".":
            copy.mkdir(parents=True)
            shutil.copy(root / "conslab.txt", copy / "conslab.txt")
        else:
            shutil.copytree(root / folder, copy)
        try:
            folder_check(kind, ctx, copy)
        except CheckError as error:
            problems.append("the undamaged %s failed its check: %s" % (shown, error))
            continue
        damage(copy)
        try:
            folder_check(kind, ctx, copy)
            problems.append("%s with %s passed its check" % (shown, what))
        except CheckError as error:
            print("test_datagen: %s with %s: rejected (%s)" % (shown, what, error))
    return problems


# --- field texts and type codes ----------------------------------------------

def field_texts():
    """Failures of the converters' field texts at their edges."""
    cases = (
        (source_lines.ra_text, 5.99999, "06 00.0"), (source_lines.ra_text, 23.99999, "00 00.0"),
        (source_lines.ra_text, 0.7123194, "00 42.7"), (source_lines.dec_text, -0.004, "+00 00"),
        (source_lines.dec_text, -0.5, "-00 30"), (source_lines.dec_text, 41.99999, "+42 00"),
        (source_lines.dec_text, -90.0, "-90 00"), (source_lines.magnitude_text, -1.46, "-1.5"),
        (source_lines.magnitude_text, 4.355, "4.36"), (source_lines.magnitude_text, 15.46, "15.5"),
        (source_lines.magnitude_text, None, "99.9"), (source_lines.magnitude_text, -0.04, "0.0"),
        (lambda v: source_lines.size_text(*v), (177.83, 69.66), "178'X69.7'"),
        (lambda v: source_lines.size_text(*v), (14.4, None), "14.4'"),
        (lambda v: source_lines.size_text(*v), (0.5, 0.3), "30''X18''"),
        (lambda v: source_lines.size_text(*v), (1.2, 2.5), "2.5'X1.2'"),
        (lambda v: source_lines.size_text(*v), (0, 3.0), ""),
        (convert_stardb.star_name, "\u03b21_Cyg", "BET1 CYG"), (convert_stardb.star_name, "\u03bf Cet", "OMI CET"),
        (convert_stardb.star_name, "V1234 Sgr", "V1234 SGR"), (convert_stardb.system_name, "BET1 CYG", "BET CYG"),
        (convert_stardb.system_name, "V1234 SGR", "V1234 SGR"), (convert_stardb.variability_type, "DCEP(B)", "DCEP"),
        (convert_stardb.variability_type, "EA/D/WR", "EA/D"), (convert_stardb.variability_type, "M+ZAND", "M"),
    )
    failures = []
    for function, value, expected in cases:
        got = function(value)
        if got != expected:
            failures.append("%s(%r) gives %r, not %r" % (getattr(function, "__name__", "size_text"), value, got,
                                                        expected))
    line = source_lines.source_line(dict(name="NGC 1", description='a "b", c', magnitude="3.4"))
    items = check_catalogs.read_source((line + "\r\n").encode("cp1252"))
    if items != [["NGC 1", "", "", "", "", "", "3.4", "", "", "a ''b'', c", "", "", "", "", "", ""]]:
        failures.append("a source line with a comma and a quote reads back as %s" % items)
    return failures


def zone_filing():
    """Failures of the zone filing: places at the edges of the sky land in a
    zone whose decoded place the program files under the same zone."""
    failures = []
    for ra, dec in ((0.0, 0.0), (23.9999999, 10.0), (24.0, -30.0), (6.0, 90.0), (6.0, -90.0),
                    (12.25, 89.99999), (5.0, 3.75 * 10 - 90.0 - 1e-9), (18.5, -0.00001)):
        zone, a, d = convert_constel.zone_position(ra, dec)
        column, row = divmod(zone, 48)
        back_ra, back_dec = (column + a / 32768.0) * 0.25, (d / 32768.0 + row) * 3.75 - 90.0
        if not (0 <= a < 32768 and 0 <= d < 32768 and check_constel.zone_of(back_ra, back_dec) == zone
                and check_constel.separation(ra, dec, back_ra, back_dec) < 0.001):
            failures.append("%s h %s files as %.6f h %.6f in zone %d" % (ra, dec, back_ra, back_dec, zone))
    return failures


def zone_cap():
    """Failures of the zone cap: 32770 stars in one zone keep the 32767
    brightest and count 3 left out."""
    faint = [Star(0, 0, 1.1, 10.5, 14.0, 0.5, None, -1)] * 3
    others = [Star(0, 0, 1.1, 10.5, 10.0 - k * 0.0002, 0.5, None, -1) for k in range(convert_constel.ZONE_CAP)]
    zones, dropped = convert_constel.zone_records(faint + others)
    zone = convert_constel.zone_position(1.1, 10.5)[0]
    codes = [m for _, _, m, _, _ in struct.iter_unpack("<hhBBB", zones[zone])]
    # V 10.0 is code 120, V 14.0 code 160.
    if dropped != 3 or len(codes) != convert_constel.ZONE_CAP or codes != sorted(codes) or max(codes) != 120:
        return ["zone cap: %d kept, %d left out, faintest code %d" % (len(codes), dropped, max(codes))]
    return []


def main(argv):
    parser = argparse.ArgumentParser(description="Tests of the data pipeline on a built data folder.")
    parser.add_argument("root", type=Path)
    parser.add_argument("--cache", type=Path, default=default_cache_dir())
    parser.add_argument("--build-dir", type=Path, help="the build folder holding the database builder tool")
    args = parser.parse_args(argv)
    problems = zone_filing() + zone_cap() + field_texts()
    with tempfile.TemporaryDirectory(prefix="orvantix-checks-") as work:
        work = Path(work)
        shutil.copy(args.root / "TARVO.RES", work / "TARVO.RES")
        ctx = Context(sources=Sources(args.cache.expanduser().resolve()), data_dir=Path(), out_dir=work,
                      build_dir=args.build_dir)
        problems += catalogue_cases(args.root, work, ctx)
        problems += test_elements.run(args.root, ctx, work)
        problems += test_slides.run(ctx)
        problems += test_window_pictures.run(ctx)
        for name, what, damage, check in CASES:
            data = bytearray((args.root / name).read_bytes())
            damage(data)
            (work / name).write_bytes(bytes(data))
            try:
                check(ctx, work / name)
                problems.append("%s with %s passed its check" % (name, what))
            except CheckError as error:
                print("test_datagen: %s with %s: rejected (%s)" % (name, what, error))
    for problem in problems:
        print("test_datagen: FAILED: " + problem)
    print("test_datagen: %s" % ("%d problem(s)" % len(problems) if problems else
                                "zone filing, zone cap, field texts and %d damaged files: ok"
                                % (len(CASES) + len(FOLDER_CASES) + len(test_elements.CASES) + len(test_slides.CASES)
                                   + len(test_window_pictures.CASES))))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
