#!/usr/bin/env python3
"""Tests of the picture and target-list steps beyond the checks of one build:
- picture file names to designations (credit suffixes, mosaic tiles, common
  names) and textures.json's numbers without a leading zero;
- the target-list check rejects damaged lists: each case damages one list of
  a copy and expects the check to fail;
- a missing source stops only the outputs that need it, naming the file:
  without names.dat the lists made from the named DSO catalogue are not
  built, the others are;
  without textures.json, or without the free disk space they need, the
  pictures are skipped with a message.

    test_pictures_targets.py ROOT [--cache DIR] [--build-dir DIR]

ROOT is a data folder built by build.py (its databases and TARVO.RES are
copied into a temporary folder; ROOT is only read).
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import shutil  # noqa: E402
import tempfile  # noqa: E402
from pathlib import Path  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parent))

import convert_pictures  # noqa: E402
import convert_targets  # noqa: E402
from pipeline import CheckError, Context  # noqa: E402
from sources import Sources, default_cache_dir  # noqa: E402

COMMON = {"coma cluster": "ABELL 1656", "calabash nebula": "Calabash Nebula"}

# (file name, designation or None)
NAMES = (
    ("n1023.png", "NGC 1023"), ("n104.png", "NGC 104"), ("ic434.png", "IC 434"), ("m101-vasey.png", "M 101"),
    ("m1dumont.png", "M 1"), ("n2903oleg.png", "NGC 2903"), ("n4038-9.png", "NGC 4038"),
    ("n869-884spano.png", "NGC 869"), ("sh2-155.png", "Sh2-155"), ("barnard72.png", "B 72"),
    ("vdb152.png", "vdB 152"), ("u8335h.png", "UGC 8335"), ("p47847-sdss2.png", "PGC 47847"),
    ("ldn1622.png", "LDN 1622"), ("rcw38.png", "RCW 38"), ("abell85.png", "ABELL 85"),
    ("coma_cluster.png", "ABELL 1656"), ("calabash.png", "Calabash Nebula"), ("lmc_03.png", None),
    ("wilds.png", None), ("smc29-1.png", None), ("etaCarinae.png", None),
)


def picture_names():
    problems = []
    for name, want in NAMES:
        got = convert_pictures.designation_of(name, COMMON)
        if got != want:
            problems.append("picture %s stands for %r, not %r" % (name, got, want))
    pictures = [("ic2118-1.png", "a", (0.0, 0.0, 1.0)), ("ic2118-2.png", "b", (0.0, 0.0, 1.0)),
                ("n7000.png", "c", (20.98, 44.5, 1.0)), ("wilds.png", "d", (0.0, 0.0, 1.0))]
    lines, left_out = convert_pictures.jobs(pictures, COMMON)
    if [line.split("\t")[:2] for line in lines] != [["n7000.png", "NGC 7000"]] or \
            sorted(left_out) != ["ic2118-1.png", "ic2118-2.png", "wilds.png"]:
        problems.append("mosaic tiles and names of no catalogue: jobs %s, left out %s" % (lines, left_out))
    with tempfile.TemporaryDirectory() as work:
        path = Path(work) / "textures.json"
        # Corners 9..10 deg, -0.5..+0.5 deg, written as Stellarium writes some numbers.
        path.write_text('{"subTiles": [{"imageCredits": {"Short": "A. B."}, "imageUrl": "n1.png",\n'
                        '"worldCoords": [[[10, -.5], [9,-.5], [9, .5], [10,.5]]]}]}', encoding="utf-8")
        (name, credit, (ra, dec, radius)), = convert_pictures.read_textures(path)
        if name != "n1.png" or credit != "A. B." or abs(ra - 9.5 / 15) > 1e-6 or abs(dec) > 1e-6 \
                or not 0.7 < radius - convert_pictures.FOOTPRINT_MARGIN < 0.71:
            problems.append("textures.json read as %s" % ((name, credit, ra, dec, radius),))
    return problems


def _swap_columns(text):
    """The first row's RA moved one column to the left."""
    first, rest = text.split("\r\n", 1)
    return first[:30] + first[31:] + " \r\n" + rest


def _unknown_name(text):
    return "M 999" + text[5:]


def _row_dropped(text):
    return text.split("\r\n", 1)[1]


def _no_crlf(text):
    return text.replace("\r\n", "\n")


def _moved_position(text):
    """The first row's declination 2' away (from column 44 on)."""
    first, rest = text.split("\r\n", 1)
    minutes = int(first[43:45])
    first = first[:43] + "%02d" % ((minutes + 2) % 60 if minutes < 58 else minutes - 2) + first[45:]
    return first + "\r\n" + rest


# (list, what, damage)
LIST_CASES = (
    (3, "the right ascension one column early", _swap_columns),
    (0, "a name no database holds", _unknown_name),
    (1, "a row dropped", _row_dropped),
    (6, "LF line ends", _no_crlf),
    (7, "a position 2' away from the source's", _moved_position),
)


def _copy_root(root, work):
    for name in ("TARVO.RES",):
        shutil.copy(root / name, work / name)
    for folder in ("GENERAL", "VARST", "BRTST"):
        shutil.copytree(root / folder, work / folder)


def damaged_lists(ctx):
    problems = []
    convert_targets.build(ctx)
    folder = ctx.out_dir / convert_targets.OUTPUT
    convert_targets.check(ctx, folder)
    for k, what, damage in LIST_CASES:
        path = folder / ("TARGETS%d.TXT" % k)
        good = path.read_bytes()
        path.write_bytes(damage(good.decode("cp1252")).encode("cp1252"))
        try:
            convert_targets.check(ctx, folder)
            problems.append("TARGETS%d.TXT with %s passed its check" % (k, what))
        except CheckError as error:
            print("test_pictures_targets: TARGETS%d.TXT with %s: rejected (%s)" % (k, what, error))
        path.write_bytes(good)
    return problems


class _PartialSources(Sources):
    """The packages of the cache, with Stellarium's tree replaced."""

    def __init__(self, cache, stellarium):
        super().__init__(cache)
        self._stellarium = stellarium

    @property
    def stellarium(self):
        return self._stellarium


def missing_sources(root, cache, build_dir):
    """A Stellarium tree without names.dat and textures.json."""
    problems = []
    full = Sources(cache).stellarium
    with tempfile.TemporaryDirectory(prefix="orvantix-missing-") as work:
        work = Path(work)
        tree = work / "stellarium"
        for entry in full.iterdir():
            if entry.name != "nebulae":
                (tree / entry.name).parent.mkdir(parents=True, exist_ok=True)
                (tree / entry.name).symlink_to(entry)
        nebulae = tree / "nebulae" / "default"
        nebulae.mkdir(parents=True)
        for entry in (full / "nebulae" / "default").iterdir():
            if entry.name not in ("names.dat", "textures.json"):
                (nebulae / entry.name).symlink_to(entry)
        out = work / "root"
        out.mkdir()
        _copy_root(root, out)
        logged = []
        ctx = Context(sources=_PartialSources(work / "cache", tree), data_dir=convert_targets_data_dir(),
                      out_dir=out, log=logged.append, build_dir=build_dir)
        convert_targets.build(ctx)
        built = sorted(int(p.name[7]) for p in (out / convert_targets.OUTPUT).glob("TARGETS?.TXT"))
        # Lists 0, 2 and 4 read Stellarium's DSO catalogue with its names.
        if built != [1, 3, 5, 6, 7] or not any("names.dat" in line for line in logged):
            problems.append("without names.dat the lists %s were built; log: %s" % (built, logged))
        try:
            convert_targets.check(ctx, out / convert_targets.OUTPUT)
            problems.append("the target lists without names.dat passed their check")
        except CheckError as error:
            if "names.dat" not in str(error):
                problems.append("the check of the lists does not name names.dat: %s" % error)
        convert_pictures.build(ctx)
        if build_dir is not None and (not any("textures.json" in line for line in logged)
                                      or (out / "DSS").exists()):
            problems.append("without textures.json: %s" % logged)
        print("test_pictures_targets: missing sources: %s" % "; ".join(logged))
    return problems


def short_of_space(root, cache, build_dir):
    """With less free disk space than the pictures need, they are skipped
    with a message and their checks pass."""
    problems = []
    with tempfile.TemporaryDirectory(prefix="orvantix-space-") as work:
        out = Path(work)
        logged = []
        ctx = Context(sources=Sources(cache), data_dir=convert_targets_data_dir(), out_dir=out, log=logged.append,
                      build_dir=build_dir)
        kept = convert_pictures.SPACE_MB
        convert_pictures.SPACE_MB = 1 << 40
        try:
            convert_pictures.build(ctx)
        finally:
            convert_pictures.SPACE_MB = kept
        try:
            summary = convert_pictures.check_dss(ctx, out / convert_pictures.DSS)
        except CheckError as error:
            summary = "rejected: %s" % error
        if build_dir is not None and (not any("free disk space" in line for line in logged)
                                      or any(out.iterdir()) or not summary.startswith("skipped")):
            problems.append("short of disk space: %s; %s" % (logged, summary))
        print("test_pictures_targets: short of disk space: %s" % summary)
    return problems


def convert_targets_data_dir():
    return Path(__file__).resolve().parent.parent.parent / "data"


def main(argv):
    parser = argparse.ArgumentParser(description="Tests of the picture and target-list steps.")
    parser.add_argument("root", type=Path)
    parser.add_argument("--cache", type=Path, default=default_cache_dir())
    parser.add_argument("--build-dir", type=Path)
    args = parser.parse_args(argv)
    cache = args.cache.expanduser().resolve()
    problems = picture_names()
    with tempfile.TemporaryDirectory(prefix="orvantix-lists-") as work:
        work = Path(work)
        _copy_root(args.root, work)
        ctx = Context(sources=Sources(cache), data_dir=convert_targets_data_dir(), out_dir=work,
                      log=lambda message: None, build_dir=args.build_dir)
        problems += damaged_lists(ctx)
    problems += missing_sources(args.root, cache, args.build_dir)
    problems += short_of_space(args.root, cache, args.build_dir)
    for problem in problems:
        print("test_pictures_targets: FAILED: " + problem)
    summary = "picture names, %d damaged lists, missing sources, disk space: ok" % len(LIST_CASES)
    print("test_pictures_targets: %s" % ("%d problem(s)" % len(problems) if problems else summary))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
