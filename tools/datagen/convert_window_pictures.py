"""The program's window pictures, rendered from the data folder's own sky:
PICTURES/NIGHT.PNG (the splash's night sky), PICTURES/PRESENTACION.PNG (the
toolbox's docked viewer at start) and PICTURES/QUICKHELP.PNG (the restart
window's quick reference of the map's mouse actions and keys). The tool
orvantix_skypictures of the build folder draws them with the program's own
chart renderer from the star, Milky Way, constellation and deep-sky files
built earlier in the run (so this step comes after the databases), with a
fixed chart state: the same data give the same pictures. The quick
reference's actions are taken from the map tables of the quick reference
data/docs/readme.txt, so that the picture names only what the program does.

The pictures are optional for the program (without them the windows keep a
plain background): without the tool the step writes nothing and says why.
"""

import os
import re
import struct
import subprocess
import zlib

from builder_tool import tool_path
from pipeline import CheckError, expect

OUTPUT = "PICTURES/"
TOOL = "orvantix_skypictures"
README = "docs/readme.txt"           # in data/
LEGEND = "sources/QUICKHELP.TXT"
FILES = r"(NIGHT|PRESENTACION|QUICKHELP)\.PNG"
# The pictures and their sizes in pixels (the start picture has the size of
# the docked viewer, 3390 x 3120 twips).
SIZES = {"NIGHT.PNG": (600, 340), "PRESENTACION.PNG": (226, 208), "QUICKHELP.PNG": (480, 250)}
# The quick reference's actions: (group, section of the readme, the actions
# as its tables name them). The first four mouse actions get the marks of the
# picture's chart, in this order.
LEGEND_ROWS = (
    ("Mouse", "mouse", ("left click", "drag downwards", "drag upwards", "right click")),
    ("Keys", "keys", ("F1 to F10", "arrows", "J", "A")),
)
TIMEOUT = 300

_SECTION = re.compile(r"^==+ .*\{#([\w-]+)\}\s*$")
_ROW = re.compile(r"^\|(.*)\|\s*$")


def table_rows(readme_text):
    """{section id: {action: effect}} of the tables of the quick reference's
    markup ("== Title {#id}" headings, "| a | b |" rows)."""
    sections = {}
    current = None
    for line in readme_text.splitlines():
        m = _SECTION.match(line)
        if m:
            current = sections.setdefault(m.group(1), {})
            continue
        m = _ROW.match(line)
        if m and current is not None:
            cells = [cell.strip() for cell in m.group(1).split("|")]
            if len(cells) >= 2:
                current.setdefault(cells[0], cells[1])
    return sections


def legend_lines(readme_text):
    """The tool's legend lines "group<TAB>action<TAB>effect"; raises
    ValueError naming an action the quick reference does not hold."""
    sections = table_rows(readme_text)
    lines = []
    for group, section, actions in LEGEND_ROWS:
        table = sections.get(section, {})
        for action in actions:
            if action not in table:
                raise ValueError("the quick reference %s has no row \"%s\" in its section {#%s}"
                                 % (README, action, section))
            lines.append("%s\t%s\t%s" % (group, action, table[action]))
    return lines


def build(ctx):
    tool = tool_path(ctx, TOOL)
    if tool is None:
        ctx.log("%s: no pictures written: the tool %s is not built%s"
                % (OUTPUT, TOOL, "" if ctx.build_dir is None else " in " + str(ctx.build_dir)))
        return
    legend = ctx.output(LEGEND)
    readme = (ctx.data_dir / README).read_text(encoding="utf-8")
    legend.write_text("".join(line + "\n" for line in legend_lines(readme)), encoding="utf-8")
    out = ctx.output(OUTPUT + "NIGHT.PNG").parent
    result = subprocess.run([str(tool), "--root", str(ctx.out_dir), "--out", str(out), "--legend", str(legend)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=TIMEOUT,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), check=False)
    if result.returncode != 0:
        raise ValueError("%s failed (exit status %d): %s" % (TOOL, result.returncode, result.stderr.strip()))
    made = [line.split("\t") for line in result.stdout.splitlines() if line.startswith("made\t")]
    ctx.log("%s: %s" % (OUTPUT, ", ".join("%s %s (%s star pixels)" % (name, size, stars)
                                           for _, name, size, stars in made)))


# --- check ----------------------------------------------------------------------

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Bytes a pixel, by PNG colour type (8-bit samples).
_PIXEL_BYTES = {0: 1, 2: 3, 4: 2, 6: 4}


def png_size(data):
    """(width, height) of a complete 8-bit PNG file whose image data inflate
    to exactly the rows its header gives; raises ValueError otherwise."""
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("no PNG signature")
    pos = len(PNG_SIGNATURE)
    header = None
    compressed = b""
    ended = False
    while pos < len(data):
        if pos + 8 > len(data):
            raise ValueError("a chunk is cut short")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise ValueError("the chunk %r is cut short" % kind)
        if struct.unpack(">I", crc)[0] != zlib.crc32(kind + body):
            raise ValueError("the chunk %r fails its CRC" % kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            ended = True
            break
        pos += 12 + length
    if header is None or not ended:
        raise ValueError("no header or no end chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in _PIXEL_BYTES or interlace != 0:
        raise ValueError("not an 8-bit, non-interlaced picture (depth %d, colour type %d)" % (depth, colour))
    try:
        raw = zlib.decompress(compressed)
    except zlib.error as error:
        raise ValueError("the image data do not inflate: %s" % error)
    if len(raw) != height * (1 + width * _PIXEL_BYTES[colour]):
        raise ValueError("the image data hold %d bytes, not the %d of %d x %d pixels"
                         % (len(raw), height * (1 + width * _PIXEL_BYTES[colour]), width, height))
    return width, height


def check(ctx, path):
    present = sorted(name for name in SIZES if (path / name).is_file())
    if not present:
        expect(tool_path(ctx, TOOL) is None, "the pictures were not written")
        return "no pictures (the tool %s is not built)" % TOOL
    expect(len(present) == len(SIZES), "%s is missing" % ", ".join(sorted(set(SIZES) - set(present))))
    sizes = []
    for name in sorted(SIZES):
        try:
            size = png_size((path / name).read_bytes())
        except ValueError as error:
            raise CheckError("%s is no complete PNG picture: %s" % (name, error))
        expect(size == SIZES[name], "%s is %d x %d pixels, not %d x %d" % ((name,) + size + SIZES[name]))
        sizes.append("%s %dx%d" % ((name,) + size))
    return ", ".join(sizes)
