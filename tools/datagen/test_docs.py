#!/usr/bin/env python3
"""Tests of the documents and the sample user files of the data pipeline:
- the checks of the handbooks, Handbook.html, README.TXT, PROGRAM.OBS, the
  batch name list and the batch set-up reject damaged copies (each case
  damages one thing in a copy of a built file and expects its check to fail);
- a sample user file is installed only where no file of its name exists in
  any letter case;
- a second run of the whole pipeline leaves the user's files byte for byte
  as they were: a changed PROGRAM.OBS, batch name list and BATCH_CONFIG.INI,
  the notebook, the settings and accessories files, notes, atlas setups,
  horizons, the serial slot file, other lists and batch results. A fresh
  build holds the handbook's example BATCH_CONFIG.INI.

    test_docs.py ROOT [--cache DIR] --build-dir DIR

ROOT is a data folder built by build.py; the second run rebuilds it.
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import hashlib  # noqa: E402
import shutil  # noqa: E402
import tempfile  # noqa: E402
from pathlib import Path  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parent))

import build  # noqa: E402
import convert_docs  # noqa: E402
from pipeline import CheckError, Context  # noqa: E402
from sources import default_cache_dir  # noqa: E402


def step_of(output):
    return next(step for step in build.STEPS if step.output == output)


def damage_cases():
    """(file, what is damaged, function from the file's bytes to the damaged bytes)."""
    def replace(old, new):
        def damage(data):
            assert old in data, old
            return data.replace(old, new, 1)
        return damage

    return [
        (convert_docs.HANDBOOK_RTF, "cut to 199 bytes", lambda data: data[:199]),
        (convert_docs.VISIB_RTF, "a word changed", replace(b"contrast", b"kontrast")),
        (convert_docs.DS_MANUAL_RTF, "not rich text", lambda data: data[1:]),
        (convert_docs.DS_MANUAL_RTF, "a paragraph dropped", replace(b"\\par", b" ")),
        (convert_docs.HANDBOOK_HTML, "a link to no section", replace(b'href="#files"', b'href="#nowhere"')),
        (convert_docs.HANDBOOK_HTML, "a tag left open", replace(b"</table>", b"")),
        (convert_docs.HANDBOOK_HTML, "a link out of the page", replace(b'href="#files"', b'href="files.html"')),
        (convert_docs.README, "LF line ends", lambda data: data.replace(b"\r\n", b"\n")),
        (convert_docs.README, "10,000 lines", lambda data: data + b"x\r\n" * 10000),
        (convert_docs.README, "UTF-8 text", lambda data: data + "\u00b6 \u00ba\r\n".encode("utf-8")),
        (convert_docs.PROGRAM_OBS, "a short line", lambda data: b"M 1\r\n" + data),
        (convert_docs.PROGRAM_OBS, "M 31 moved", replace(b"00 42.7 +41 16", b"00 42.8 +41 16")),
        (convert_docs.BATCH_LIST, "a name no database holds", lambda data: data + b"NGC 99999\r\n"),
        (convert_docs.BATCH_CONFIG, "a key inside a line", replace(b"\r\nOUTPUT_DIR=", b" OUTPUT_DIR=")),
        (convert_docs.BATCH_CONFIG, "a list the folder does not hold",
         replace(b"BATCH/SAMPLE_LIST.TXT", b"BATCH/OTHER_LIST.TXT")),
        (convert_docs.BATCH_CONFIG, "a result folder outside the data folder",
         replace(b"ATLAS_FOLDER=BATCH/", b"ATLAS_FOLDER=/tmp/")),
        (convert_docs.BATCH_CONFIG, "LF line ends", lambda data: data.replace(b"\r\n", b"\n")),
        (convert_docs.BATCH_CONFIG, "a line the handbook does not show", replace(b"are notes", b"are comments")),
    ]


def test_damaged_copies(root, build_dir):
    failures = 0
    with tempfile.TemporaryDirectory() as temp:
        copy = Path(temp) / "root"
        copy.mkdir()
        # The checks of the name list and PROGRAM.OBS look names up in the
        # databases of the folder beside the copy.
        for entry in root.iterdir():
            (copy / entry.name).symlink_to(entry)
        ctx = Context(sources=None, data_dir=build.DATA_DIR, out_dir=copy, build_dir=build_dir, log=lambda _: None)
        for output, what, damage in damage_cases():
            target = copy / output
            parent = copy / Path(output).parts[0] if len(Path(output).parts) > 1 else None
            if parent is not None and parent.is_symlink():
                parent.unlink()
                shutil.copytree(root / Path(output).parts[0], parent)
            if target.is_symlink():
                target.unlink()
            original = (root / output).read_bytes()
            target.write_bytes(damage(original))
            try:
                step_of(output).check(ctx, target)
                print("FAILED: the check of %s passed a copy with %s" % (output, what))
                failures += 1
            except (CheckError, ValueError, UnicodeError) as error:
                print("ok: %s with %s rejected: %s" % (output, what, str(error).splitlines()[0][:100]))
            target.write_bytes(original)
    return failures


def test_install_in_any_case():
    failures = 0
    step = step_of(convert_docs.PROGRAM_OBS)
    with tempfile.TemporaryDirectory() as temp:
        staging = Path(temp) / "staging"
        root = Path(temp) / "root"
        cases = [  # (the file the root holds, or None; whether the sample is installed)
            (None, True),
            ("PROGRAM.OBS", False),
            ("program.obs", False),
            ("Program.Obs", False),
        ]
        for existing, installed in cases:
            shutil.rmtree(root, ignore_errors=True)
            root.mkdir(parents=True)
            staging.mkdir(exist_ok=True)
            (staging / step.output).write_bytes(b"sample\r\n")
            if existing:
                (root / existing).write_bytes(b"mine\r\n")
            build.install(step, staging, root)
            names = sorted(p.name for p in root.iterdir())
            expected = [step.output] if installed else [existing]
            mine_kept = existing is None or (root / existing).read_bytes() == b"mine\r\n"
            if names != expected or not mine_kept:
                print("FAILED: installing PROGRAM.OBS over %s left %s" % (existing, names))
                failures += 1
            else:
                print("ok: PROGRAM.OBS over %s: %s" % (existing, names))
        # A folder step's sample (BATCH/) behaves alike in a folder of another case.
        batch = step_of(convert_docs.BATCH_LIST)
        shutil.rmtree(root)
        (root / "batch").mkdir(parents=True)
        (root / "batch" / "sample_list.txt").write_bytes(b"mine\r\n")
        (staging / "BATCH").mkdir(exist_ok=True)
        (staging / batch.output).write_bytes(b"M 1\r\n")
        build.install(batch, staging, root)
        if sorted(p.relative_to(root).as_posix() for p in root.rglob("*")) != ["batch", "batch/sample_list.txt"]:
            print("FAILED: the batch list was installed beside batch/sample_list.txt")
            failures += 1
        else:
            print("ok: the batch list is not installed beside batch/sample_list.txt")
    return failures


# The user's files of a data folder, as a test writes them (path, bytes).
USER_FILES = [
    ("BATCH_CONFIG.INI", b"ATLAS_FOLDER=MINE/\r\nINPUT_LIST_FILE=mylist.obs\r\nOUTPUT_DIR=MINE/\r\n"),
    ("notebook.txt", b"Seen M 13 at last.\r\n"),
    ("ORVANTIX.INI", b"settings of the user\r\n"),
    ("Accessories.INI", b"eyepieces of the user\r\n"),
    ("SERIALPORTS.TXT", b"COM1=/dev/ttyACM0\r\n"),
    ("NOTES/NGC224.TXT", b"a note\r\n"),
    ("default.atl", b"atlas setup\r\n"),
    ("default.lim", b"limits\r\n"),
    ("DEFAULT.HOR", b"horizon\r\n"),
    ("mylist.obs", b"M 57\r\n"),
    ("BATCH/output_1-visible.txt", b"result\r\n"),
    ("data.txt", b"ephemeris\r\n"),
]


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def test_second_run(root, cache, build_dir):
    """Runs the pipeline a second time over user files, then puts the folder
    back as the first run left it (the later pipeline tests read it)."""
    samples = {relative: (root / relative).read_bytes()
               for relative in (convert_docs.PROGRAM_OBS, convert_docs.BATCH_LIST, convert_docs.BATCH_CONFIG)}
    made = [relative for relative, _ in USER_FILES if not (root / relative).exists()]
    folders = [folder for folder in ("NOTES",) if not (root / folder).exists()]
    try:
        return second_run(root, cache, build_dir)
    finally:
        for relative in made:
            (root / relative).unlink(missing_ok=True)
        for folder in folders:
            shutil.rmtree(root / folder, ignore_errors=True)
        for relative, data in samples.items():
            (root / relative).write_bytes(data)


def second_run(root, cache, build_dir):
    failures = 0
    ctx = Context(sources=None, data_dir=build.DATA_DIR, out_dir=root, build_dir=build_dir, log=lambda _: None)
    config = root / convert_docs.BATCH_CONFIG
    if not config.is_file() or config.read_bytes().split(b"\r\n")[:-1] != [
            line.encode("cp1252") for line in convert_docs.handbook_batch_example(ctx)]:
        print("FAILED: a fresh build does not hold the handbook's BATCH_CONFIG.INI")
        failures += 1
    else:
        print("ok: a fresh build holds the handbook's BATCH_CONFIG.INI")
    # The user changes the samples and writes files of their own.
    with open(root / convert_docs.PROGRAM_OBS, "ab") as obs:
        obs.write(b"NGC 7331         22 37.1 +34 25 PEG GALXY my own line\r\n")
    (root / convert_docs.BATCH_LIST).write_bytes(b"NGC 7331\r\nM 57\r\n")
    for relative, data in USER_FILES:
        path = root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    kept = [convert_docs.PROGRAM_OBS, convert_docs.BATCH_LIST] + [relative for relative, _ in USER_FILES]
    before = {relative: digest(root / relative) for relative in kept}
    status = build.main(["--root", str(root), "--cache", str(cache), "--offline", "--build-dir", str(build_dir)])
    if status != 0:
        print("FAILED: the second run failed")
        return failures + 1
    for relative in kept:
        path = root / relative
        if not path.is_file() or digest(path) != before[relative]:
            print("FAILED: the second run changed %s" % relative)
            failures += 1
    if not failures:
        print("ok: the second run kept %d user files byte for byte" % len(kept))
    return failures


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("root", type=Path)
    parser.add_argument("--cache", type=Path, default=default_cache_dir())
    parser.add_argument("--build-dir", type=Path, required=True)
    args = parser.parse_args(argv)
    root = args.root.resolve()
    build_dir = args.build_dir.resolve()
    failures = test_damaged_copies(root, build_dir)
    failures += test_install_in_any_case()
    failures += test_second_run(root, args.cache.resolve(), build_dir)
    if failures:
        print("documents: %d case(s) FAILED" % failures)
        return 1
    print("documents: all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
