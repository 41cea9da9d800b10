"""Cases for the window pictures step: its check takes the three PNG files at
their sizes and rejects a folder with a picture missing, cut short, damaged,
of another size or of another kind; the quick reference's legend is read
from the map tables of the quick reference and names a missing action.
Each case builds a small PICTURES folder and expects the check to pass or
fail."""

import struct
import tempfile
import zlib
from pathlib import Path

import convert_window_pictures as pictures
from pipeline import CheckError, Context


def png(width, height, colour_type=2):
    """A complete PNG file of one dark colour."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    pixel = {2: b"\0\x20\x40", 6: b"\0\x20\x40\xff", 0: b"\x20"}[colour_type]
    rows = b"".join(b"\0" + pixel * width for _ in range(height))
    return (pictures.PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def good():
    return {name: png(*size) for name, size in pictures.SIZES.items()}


def changed(name, data):
    files = good()
    files[name] = data
    return files


def without(name):
    files = good()
    del files[name]
    return files


def flipped_byte(data, at):
    return data[:at] + bytes([data[at] ^ 0x40]) + data[at + 1:]


NIGHT = png(*pictures.SIZES["NIGHT.PNG"])

# (what, files and their contents, whether the check passes)
CASES = (
    ("the three pictures", good(), True),
    ("a picture with an alpha channel", changed("QUICKHELP.PNG", png(480, 250, colour_type=6)), True),
    ("a picture missing", without("QUICKHELP.PNG"), False),
    ("a picture cut short", changed("NIGHT.PNG", NIGHT[:len(NIGHT) // 2]), False),
    ("a picture without its end chunk", changed("NIGHT.PNG", NIGHT[:-12]), False),
    ("a byte of the image data changed", changed("NIGHT.PNG", flipped_byte(NIGHT, 50)), False),
    ("a picture of another size", changed("PRESENTACION.PNG", png(200, 208)), False),
    ("rows missing from the image data", changed("NIGHT.PNG", png(600, 340)[:33] + png(600, 339)[33:]), False),
    ("a JPEG picture", changed("NIGHT.PNG", b"\xff\xd8\xff\xe0" + b"\0" * 40), False),
)

README = """== Map keys {#keys}

| Key | Effect |
| arrows | move the chart |
| F1 to F10 | field presets |
| J | type a designation |
| A | add to the list |

== Mouse on the map {#mouse}

| Action | Effect |
| left click | centre the chart there |
| drag downwards | zoom in to the box |
| drag upwards | zoom out |
| right click | identify the nearest object |
"""


def legend_cases():
    problems = []
    lines = pictures.legend_lines(README)
    if lines[0] != "Mouse\tleft click\tcentre the chart there" or lines[4] != "Keys\tF1 to F10\tfield presets" \
            or len(lines) != 8:
        problems.append("the legend of a quick reference is %r" % lines)
    try:
        pictures.legend_lines(README.replace("| right click |", "| middle click |"))
        problems.append("a legend without its right click was taken")
    except ValueError as error:
        if "right click" not in str(error):
            problems.append("a missing action is told as: %s" % error)
    # The project's own quick reference holds every action of the legend.
    readme = Path(__file__).resolve().parent.parent.parent / "data" / pictures.README
    try:
        pictures.legend_lines(readme.read_text(encoding="utf-8"))
    except ValueError as error:
        problems.append("the project's quick reference: %s" % error)
    return problems


def run(ctx):
    """Runs the cases; returns the problems found."""
    problems = legend_cases()
    for what, files, passes in CASES:
        with tempfile.TemporaryDirectory(prefix="orvantix-pictures-") as folder:
            folder = Path(folder)
            for name, data in files.items():
                (folder / name).write_bytes(data)
            try:
                pictures.check(ctx, folder)
                if not passes:
                    problems.append("%s with %s passed its check" % (pictures.OUTPUT, what))
            except CheckError as error:
                if passes:
                    problems.append("%s with %s was rejected: %s" % (pictures.OUTPUT, what, error))
                else:
                    print("test_datagen: %s with %s: rejected (%s)" % (pictures.OUTPUT, what, error))
    # Without the tool nothing is written and the check says so; with the
    # tool, an empty folder fails.
    with tempfile.TemporaryDirectory(prefix="orvantix-pictures-") as folder:
        try:
            pictures.check(Context(sources=ctx.sources, data_dir=ctx.data_dir, out_dir=Path(folder)), Path(folder))
        except CheckError as error:
            problems.append("%s without the tool was rejected: %s" % (pictures.OUTPUT, error))
        if ctx.build_dir is not None and (Path(ctx.build_dir) / pictures.TOOL).is_file():
            try:
                pictures.check(ctx, Path(folder))
                problems.append("%s empty, with the tool built, passed its check" % pictures.OUTPUT)
            except CheckError:
                pass
    return problems
