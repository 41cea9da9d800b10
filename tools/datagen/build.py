#!/usr/bin/env python3
"""Builds the program's data root folder from public packages.

    build.py --root DIR [--cache DIR] [--offline] [--if-stale] [--build-dir DIR]

1. checks the free disk space;
2. makes sure the source packages are unpacked in the machine-wide cache
   (downloading them the first time only);
3. runs the converters, each writing its files into a staging folder inside
   the root folder;
4. checks every file with its own reader and prints one line per file; only
   when every check passes are the files moved into the root folder (one
   rename each), so a failed run leaves the previous data as it was. Files of
   the root folder that the pipeline does not make (settings, notes) are never
   touched, and the samples of user files (the observing list PROGRAM.OBS,
   the batch run's name list and its set-up BATCH_CONFIG.INI) are installed
   only where no such file exists.

With --if-stale nothing is done when the root folder already holds data made
by the same tools (the stamp file holds a hash of tools/datagen, data/ and the
database builder tool of the build folder).
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import hashlib  # noqa: E402
import os  # noqa: E402
import re  # noqa: E402
import shutil  # noqa: E402
import struct  # noqa: E402
import tempfile  # noqa: E402
import time  # noqa: E402
from dataclasses import dataclass  # noqa: E402
from pathlib import Path  # noqa: E402
from typing import Callable  # noqa: E402

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import builder_tool  # noqa: E402
import check_catalogs  # noqa: E402
import check_constel  # noqa: E402
import check_elements  # noqa: E402
import check_ephemeris  # noqa: E402
import check_outlines  # noqa: E402
import check_resource  # noqa: E402
import convert_binaries  # noqa: E402
import convert_constel  # noqa: E402
import convert_docs  # noqa: E402
import convert_dso  # noqa: E402
import convert_elements  # noqa: E402
import convert_help  # noqa: E402
import convert_obshelp  # noqa: E402
import convert_labels  # noqa: E402
import convert_moon  # noqa: E402
import convert_outlines  # noqa: E402
import convert_pictures  # noqa: E402
import convert_pluto  # noqa: E402
import convert_resource  # noqa: E402
import convert_slides  # noqa: E402
import convert_stardb  # noqa: E402
import convert_targets  # noqa: E402
import convert_vsop87  # noqa: E402
import convert_window_pictures  # noqa: E402
from pipeline import CheckError, Context  # noqa: E402
from sources import CACHE_SPACE_MB, SourceError, default_cache_dir, ensure_sources, free_mb, \
    missing_packages  # noqa: E402

PROJECT = HERE.parent.parent
DATA_DIR = PROJECT / "data"
STAMP = ".datagen-stamp"

# Room the built files need in the root folder while they are staged.
ROOT_SPACE_MB = 100


@dataclass(frozen=True)
class Step:
    output: str                       # path of the file inside the root folder, or of a folder ("NAME/")
    build: Callable                   # build(ctx): writes ctx.output(output)
    check: Callable                   # check(ctx, path) -> summary text; raises CheckError
    files: str = None                 # folder steps: the pattern of the folder's files the step makes
    prune: bool = False               # folder steps: remove the root folder's older files of that pattern
    tree: bool = False                # folder steps: files in subfolders too, the pattern matching the path
    folders: tuple = ()               # tree steps: subfolders made along with the files (they may stay empty)
    user_file: bool = False           # file steps: a sample of a user's file, installed only when the root
                                      # folder holds no file of that name in any letter case

    @property
    def is_folder(self):
        return self.output.endswith("/")

    def made(self, folder):
        """The files of a folder step that the pattern covers."""
        if not folder.is_dir():
            return []
        pattern = re.compile(self.files, re.IGNORECASE)
        if self.tree:
            return sorted(p for p in folder.rglob("*") if p.is_file()
                          and pattern.fullmatch(p.relative_to(folder).as_posix()))
        return sorted(p for p in folder.iterdir() if p.is_file() and pattern.fullmatch(p.name))


# Database volumes: SAC.DAT, SAC.IND, SAC1.DAT, ...
VOLUME_FILES = r"SAC\d*\.(DAT|IND)"


def database_step(folder, lines):
    """The step of a catalogue database: source lines, then the builder."""
    source = "sources/%s.TXT" % folder.replace("/", "_")

    def build(ctx):
        builder_tool.build_database(ctx, folder, source, lines(ctx))

    def check(ctx, path):
        return check_catalogs.check_database(ctx, path, source)

    return Step(folder + "/", build, check, files=VOLUME_FILES, prune=True)


def no_build(ctx):
    """For a file that an earlier step writes."""


# The converters, in the order they run. A later data file adds its step here.
STEPS = (
    Step(convert_vsop87.OUTPUT, convert_vsop87.build, check_ephemeris.check_vsop87),
    Step(convert_moon.OUTPUT, convert_moon.build, check_ephemeris.check_moon),
    Step(convert_pluto.OUTPUT, convert_pluto.build, check_ephemeris.check_pluto),
    # Comets, minor planets and visual binaries.
    Step(convert_elements.COMETS, convert_elements.build_comets, check_elements.check_comets),
    Step(convert_elements.AST1, convert_elements.build_ast1, check_elements.check_ast1),
    Step(convert_elements.AST0, convert_elements.build_ast0, check_elements.check_ast0),
    Step(convert_binaries.OUTPUT, convert_binaries.build, check_elements.check_vis_bin),
    Step(convert_resource.OUTPUT, convert_resource.build, check_resource.check),
    Step(convert_constel.OUTPUT, convert_constel.build, check_constel.check),
    Step(convert_outlines.CMBOUND, convert_outlines.build_cmbound, check_outlines.check_cmbound),
    Step(convert_outlines.MWAY, convert_outlines.build_mway, check_outlines.check_mway),
    Step(convert_labels.OUTPUT, convert_labels.build, check_catalogs.check_conslab),
    database_step(convert_dso.GENERAL, convert_dso.general_lines),
    database_step(convert_dso.ATLAS, convert_dso.atlas_lines),
    database_step(convert_dso.GALXY, convert_dso.galxy_lines),
    database_step(convert_dso.NONSTEL, convert_dso.nonstel_lines),
    database_step(convert_stardb.BRTST, convert_stardb.bright_lines),
    database_step(convert_stardb.DBLST, convert_stardb.double_lines),
    database_step(convert_stardb.VARST, convert_stardb.variable_lines),
    Step(convert_dso.HLEDA_DAT, convert_dso.build_hleda, check_catalogs.check_hleda),
    Step(convert_dso.HLEDA_IND, no_build, check_catalogs.check_hleda_index),
    Step(convert_dso.OUTLINES + "/", convert_dso.build_outlines, check_catalogs.check_outline_folder,
         files=r"[^.].*\.(TXT|OUT)"),
    # Quick Finder target lists and the object pictures: after the databases they use.
    Step(convert_targets.OUTPUT, convert_targets.build, convert_targets.check, files=convert_targets.FILES),
    Step(convert_pictures.DSS, convert_pictures.build, convert_pictures.check_dss, files=convert_pictures.DSS_FILES,
         tree=True),
    Step(convert_pictures.IMAGEDB, no_build, convert_pictures.check_imagedb, files=convert_pictures.IMAGEDB_FILES,
         tree=True, folders=convert_pictures.EMPTY_FOLDERS),
    # The window pictures: charts drawn from the stars, outlines and databases.
    Step(convert_window_pictures.OUTPUT, convert_window_pictures.build, convert_window_pictures.check,
         files=convert_window_pictures.FILES, prune=True),
    # The help files: their tables are made from the databases and files above.
    Step(convert_help.OUTPUT, convert_help.build, convert_help.check, files=convert_help.FILES, prune=True),
    # The observation help file: a page per deep-sky object of the databases.
    Step(convert_obshelp.OUTPUT, convert_obshelp.build, convert_obshelp.check),
    # The handbooks, the quick reference, and the samples of the observing
    # list, of the batch run's name list (after the databases they use) and
    # of the batch run's set-up.
    Step(convert_docs.HANDBOOK_RTF, convert_docs.build_rtf(convert_docs.HANDBOOK_RTF),
         convert_docs.check_rtf(convert_docs.HANDBOOK_RTF)),
    Step(convert_docs.VISIB_RTF, convert_docs.build_rtf(convert_docs.VISIB_RTF),
         convert_docs.check_rtf(convert_docs.VISIB_RTF)),
    Step(convert_docs.DS_MANUAL_RTF, convert_docs.build_rtf(convert_docs.DS_MANUAL_RTF),
         convert_docs.check_rtf(convert_docs.DS_MANUAL_RTF)),
    Step(convert_docs.HANDBOOK_HTML, convert_docs.build_html, convert_docs.check_html),
    Step(convert_docs.README, convert_docs.build_readme, convert_docs.check_readme),
    Step(convert_docs.PROGRAM_OBS, convert_docs.build_program_obs, convert_docs.check_program_obs, user_file=True),
    Step(convert_docs.BATCH_LIST, convert_docs.build_batch_list, convert_docs.check_batch_list, user_file=True),
    Step(convert_docs.BATCH_CONFIG, convert_docs.build_batch_config, convert_docs.check_batch_config, user_file=True),
    # The help slides: the program's windows on everything above, so last.
    Step(convert_slides.OUTPUT, convert_slides.build, convert_slides.check, files=convert_slides.FILES, prune=True),
)


def tools_hash(build_dir=None):
    """Hash of everything that decides the data: the pipeline, our tables and
    the program's tools that the pipeline runs."""
    digest = hashlib.sha256()
    for base in (HERE, DATA_DIR):
        if not base.is_dir():
            continue
        for path in sorted(p for p in base.rglob("*") if p.is_file() and "__pycache__" not in p.parts):
            digest.update(str(path.relative_to(PROJECT)).encode() + b"\0")
            digest.update(path.read_bytes())
    for name in (builder_tool.TOOL, convert_pictures.TOOL, convert_help.TOOL, convert_docs.TOOL,
                 convert_slides.TOOL, convert_window_pictures.TOOL):
        tool = build_dir / name if build_dir else None
        digest.update(tool.read_bytes() if tool and tool.is_file() else b"no tool " + name.encode())
    return digest.hexdigest()


def is_current(root, stamp):
    try:
        return (root / "TARVO.RES").is_file() and (root / STAMP).read_text().strip() == stamp
    except OSError:
        return False


def check_disk(root, cache, log):
    """Returns a message naming what is missing, or None."""
    problems = []
    if missing_packages(cache):
        free = free_mb(cache)
        if free < CACHE_SPACE_MB:
            problems.append("%s needs about %d MB free for the downloaded and unpacked packages "
                            "(%d MB free)" % (cache, CACHE_SPACE_MB, free))
    free = free_mb(root)
    if free < ROOT_SPACE_MB:
        problems.append("%s needs about %d MB free for the data files (%d MB free)" % (root, ROOT_SPACE_MB, free))
    if problems:
        return ("Not enough free disk space to build the data folder:\n  " + "\n  ".join(problems)
                + "\nFree some space (or set XDG_CACHE_HOME to a disk with room) and try again.")
    log("free disk space: enough (cache %s, root %s)" % (cache, root))
    return None


def output_size(step, path):
    files = step.made(path) if step.is_folder else [path]
    return sum(p.stat().st_size for p in files)


def exists_in_any_case(path):
    """Whether a file of this path exists, each part's name compared without
    regard to letter case (the program finds its files so)."""
    folder = path.anchor and type(path)(path.anchor)
    for part in path.parts[1:]:
        if not folder.is_dir():
            return False
        names = [entry for entry in os.listdir(folder) if entry.upper() == part.upper()]
        if not names:
            return False
        folder = folder / names[0]
    return folder.is_file()


def install(step, staging, root):
    """Moves a step's files from the staging folder into the root folder (one
    rename each). A folder step replaces the files it made; with prune, the
    folder's older files of the step's pattern go, so that no stale volume of
    an earlier build follows the new ones. A folder step that made nothing
    leaves the root folder's files as they are."""
    if not step.is_folder:
        target = root / step.output
        if step.user_file and exists_in_any_case(target):
            return
        target.parent.mkdir(parents=True, exist_ok=True)
        os.replace(staging / step.output, target)
        return
    source = staging / step.output
    made = step.made(source)
    if not made:
        return
    folder = root / step.output
    folder.mkdir(parents=True, exist_ok=True)
    if step.prune:
        names = {p.relative_to(source).as_posix().upper() for p in made}
        for old in step.made(folder):
            if old.relative_to(folder).as_posix().upper() not in names:
                old.unlink()
    for sub in step.folders:
        (folder / sub).mkdir(parents=True, exist_ok=True)
    for path in made:
        target = folder / path.relative_to(source)
        target.parent.mkdir(parents=True, exist_ok=True)
        os.replace(path, target)


def run(root, cache, offline, build_dir, log):
    message = check_disk(root, cache, log)
    if message:
        raise SourceError(message)
    sources = ensure_sources(cache, offline, log)
    root.mkdir(parents=True, exist_ok=True)
    staging = Path(tempfile.mkdtemp(prefix=".datagen-", dir=root))
    try:
        ctx = Context(sources=sources, data_dir=DATA_DIR, out_dir=staging, log=log, build_dir=build_dir)
        for step in STEPS:
            started = time.monotonic()
            step.build(ctx)
            log("built %s (%.1f s)" % (step.output, time.monotonic() - started))
        failures = 0
        width = max(len(step.output) for step in STEPS)
        for step in STEPS:
            path = staging / step.output
            try:
                if not step.is_folder and not path.is_file():
                    raise CheckError("not written")
                detail = step.check(ctx, path)
                print("%-*s %12s bytes  ok  %s" % (width, step.output, format(output_size(step, path), ","), detail))
            except CheckError as error:
                failures += 1
                print("%-*s FAILED: %s" % (width, step.output, error))
            except (ValueError, LookupError, struct.error, UnicodeError, OSError) as error:
                failures += 1
                print("%-*s FAILED: could not be read back: %s" % (width, step.output, error))
        if failures:
            raise CheckError("%d file(s) failed their checks; the data folder %s was left as it was"
                             % (failures, root))
        for step in STEPS:
            install(step, staging, root)
    finally:
        shutil.rmtree(staging, ignore_errors=True)


def main(argv):
    parser = argparse.ArgumentParser(description="Builds the Orvantix data root folder.")
    parser.add_argument("--root", required=True, type=Path, help="the data root folder to build")
    parser.add_argument("--cache", type=Path, default=default_cache_dir(),
                        help="cache of the unpacked packages (default $XDG_CACHE_HOME/orvantix)")
    parser.add_argument("--offline", action="store_true", help="use the cache only, never download")
    parser.add_argument("--if-stale", action="store_true",
                        help="do nothing when the root folder was built by the same tools")
    parser.add_argument("--build-dir", type=Path, help="the program's build folder (for converters that "
                        "run the project's own tools)")
    args = parser.parse_args(argv)
    root = args.root.expanduser().resolve()
    build_dir = args.build_dir.expanduser().resolve() if args.build_dir else None
    stamp = tools_hash(build_dir)
    if args.if_stale and is_current(root, stamp):
        print("data folder %s is up to date" % root)
        return 0

    def log(message):
        print("datagen: " + message, flush=True)

    started = time.monotonic()
    try:
        run(root, args.cache.expanduser().resolve(), args.offline, build_dir, log)
    except (SourceError, CheckError, OSError, ValueError) as error:
        print("datagen: the data folder could not be built: %s" % error, file=sys.stderr)
        return 1
    (root / STAMP).write_text(stamp + "\n")
    log("data folder %s built in %.1f s" % (root, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
