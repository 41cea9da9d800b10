"""Cases for the check of the help slides step: HELP.INF must list the slides
HELP1.JPG, HELP2.JPG, ... that exist, each once, in order, and nothing else.
Each case builds a small HELP folder and expects the check to pass or fail."""

import tempfile
from pathlib import Path

import convert_slides
from pipeline import CheckError, Context

JPEG = b"\xff\xd8\xff\xe0" + b"\0" * 16

# (what, files and their contents, whether the check passes)
CASES = (
    ("two slides listed", {"HELP.INF": b"HELP1.JPG = Map\r\nHELP2.JPG = List\r\n", "HELP1.JPG": JPEG,
                           "HELP2.JPG": JPEG}, True),
    ("a title holding '='", {"HELP.INF": b"HELP1.JPG = A = B\r\n", "HELP1.JPG": JPEG}, True),
    ("the help files beside the slides", {"HELP.INF": b"HELP1.JPG = Map\r\n", "HELP1.JPG": JPEG,
                                          "TARVO.HLP": b"x"}, True),
    ("a slide listed twice", {"HELP.INF": b"HELP1.JPG = Map\r\nHELP1.JPG = Map again\r\n",
                              "HELP1.JPG": JPEG}, False),
    ("a listed slide missing", {"HELP.INF": b"HELP1.JPG = Map\r\nHELP2.JPG = List\r\n",
                                "HELP1.JPG": JPEG}, False),
    ("a slide not listed", {"HELP.INF": b"HELP1.JPG = Map\r\n", "HELP1.JPG": JPEG, "HELP2.JPG": JPEG}, False),
    ("no first slide", {"HELP.INF": b"HELP2.JPG = List\r\n", "HELP2.JPG": JPEG}, False),
    ("a gap in the numbers", {"HELP.INF": b"HELP1.JPG = Map\r\nHELP3.JPG = List\r\n", "HELP1.JPG": JPEG,
                              "HELP3.JPG": JPEG}, False),
    ("a slide that is no JPEG", {"HELP.INF": b"HELP1.JPG = Map\r\n", "HELP1.JPG": b"GIF89a"}, False),
    ("an empty index", {"HELP.INF": b"", "HELP1.JPG": JPEG}, False),
    ("an index without its last line end", {"HELP.INF": b"HELP1.JPG = Map", "HELP1.JPG": JPEG}, False),
)


def run(ctx):
    """Runs the cases; returns the problems found."""
    problems = []
    for what, files, passes in CASES:
        with tempfile.TemporaryDirectory(prefix="orvantix-slides-") as folder:
            folder = Path(folder)
            for name, data in files.items():
                (folder / name).write_bytes(data)
            try:
                convert_slides.check(ctx, folder)
                if not passes:
                    problems.append("HELP/ with %s passed its check" % what)
            except CheckError as error:
                if passes:
                    problems.append("HELP/ with %s was rejected: %s" % (what, error))
                else:
                    print("test_datagen: HELP/ with %s: rejected (%s)" % (what, error))
    # Without the tool nothing is written and the check says so; with it, a
    # missing index fails.
    with tempfile.TemporaryDirectory(prefix="orvantix-slides-") as folder:
        try:
            convert_slides.check(Context(sources=ctx.sources, data_dir=ctx.data_dir, out_dir=Path(folder)),
                                 Path(folder))
        except CheckError as error:
            problems.append("HELP/ without the tool was rejected: %s" % error)
    return problems
