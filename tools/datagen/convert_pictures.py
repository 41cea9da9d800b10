"""The object pictures: Stellarium's nebula pictures (nebulae/default/*.png,
described in textures.json) converted to JPEG and filed where the picture
viewer looks for them, DSS/ for objects with an NGC or IC name and
IMAGEDB/<type>/ for the others, with a credits file IMAGEDB/CREDITS.TXT.

The designation of a picture comes from its file name ("n1023" NGC 1023,
"ic434" IC 434, "m101-vasey" M 101, "sh2-155" Sh2-155, "barnard72" B 72, ...;
what follows the number names the photographer or survey), or, for a name of
no catalogue, from the common name that Stellarium's names.dat gives an object
("coma_cluster" the Coma Cluster, ABELL 1656; "calabash" the Calabash
Nebula). Other names ("lmc_03", "wilds") and the tiles of a mosaic (several
files of one designation: "ic2118-1", "ic2118-2") are skipped. The tool
orvantix_pictures of the build folder looks each designation up with the
program's lookup by name in the databases built earlier in the run, checks
that the record lies inside the picture's footprint, converts and files the
picture; it prints what it placed and skipped.

Pictures are optional for the program: without the tool, without enough free
disk space or without the source files, the step writes nothing and says why.
"""

import dso_sources as dso
import json
import math
import os
import re
import subprocess
from collections import Counter

from builder_tool import tool_path
from pipeline import expect
from sources import free_mb

DSS = "DSS/"
IMAGEDB = "IMAGEDB/"
CREDITS = "IMAGEDB/CREDITS.TXT"
JOBS = "sources/PICTURES.TXT"
TOOL = "orvantix_pictures"
SOURCE = "nebulae/default"                    # in stellarium-data
TEXTURES = "nebulae/default/textures.json"
EMPTY_FOLDERS = ("USER", "PGC")     # in IMAGEDB/, for the user's own pictures
# The files the step makes, by their paths inside DSS/ and IMAGEDB/.
DSS_FILES = r"[NI]/\d+/[NI]\d+\.JPG"
IMAGEDB_FILES = r"[^/]{5}/[^/]+\.jpg|CREDITS\.TXT"

# Free space the JPEG files need while they are staged (they take about 22 MB).
SPACE_MB = 50
# A record may lie this much outside the corners of its picture.
FOOTPRINT_MARGIN = 0.05     # degrees

# File name beginnings and the designations they stand for (lower-case names).
_PATTERNS = (
    (re.compile(r"ic(\d+)"), "IC %s"),
    (re.compile(r"n(\d+)"), "NGC %s"),
    (re.compile(r"m(\d+)"), "M %s"),
    (re.compile(r"sh2-(\d+)"), "Sh2-%s"),
    (re.compile(r"barnard(\d+)"), "B %s"),
    (re.compile(r"vdb(\d+)"), "vdB %s"),
    (re.compile(r"lbn(\d+)"), "LBN %s"),
    (re.compile(r"ldn(\d+)"), "LDN %s"),
    (re.compile(r"rcw(\d+)"), "RCW %s"),
    (re.compile(r"u(\d+)"), "UGC %s"),
    (re.compile(r"p(\d+)"), "PGC %s"),
    (re.compile(r"abell(\d+)"), "ABELL %s"),
)

_summary = {}


def designation_of(file_name, common=None):
    """The designation a picture's file name stands for, or None; common
    maps lower-case common names to designations (see common_names)."""
    stem = file_name.lower().rsplit(".", 1)[0]
    for pattern, form in _PATTERNS:
        m = pattern.match(stem)
        if m and not (len(stem) > m.end() and stem[m.end()].isdigit()):
            return form % str(int(m.group(1)))
    words = stem.replace("_", " ")
    for name in (words, words + " nebula"):
        if common and name in common:
            return common[name]
    return None


def common_names(path):
    """{lower-case common name: designation} of names.dat; an object known
    by Stellarium's own number only is looked up by its common name (the
    databases file such objects under it)."""
    common = {}
    for (catalogue, value), names in dso.read_names(path).items():
        for name in names:
            designation = name if catalogue == "ID" else dso.designation(catalogue, value)
            common.setdefault(name.lower(), designation[:dso.NAME_WIDTH])
    return common


def read_textures(path):
    """[(file name, credit, (ra hours, dec degrees, radius degrees))] of
    textures.json. The file writes some numbers with a bare decimal point
    ("-.9794"), which JSON does not allow: those get their zero."""
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"(?<=[\[,:\s])(-?)\.(\d)", r"\g<1>0.\2", text)
    pictures = []
    for tile in json.loads(text)["subTiles"]:
        credits = {k.lower(): v for k, v in tile.get("imageCredits", {}).items()}
        credit = credits.get("short", "").strip()
        if credits.get("infourl"):
            credit += " (%s)" % credits["infourl"].strip()
        pictures.append((tile["imageUrl"], credit, footprint(tile["worldCoords"][0])))
    return pictures


def _vector(ra_deg, dec_deg):
    a, d = math.radians(ra_deg), math.radians(dec_deg)
    return (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))


def footprint(corners):
    """Centre (RA hours, Dec degrees) and radius (degrees) of a picture's
    corners given as [RA degrees, Dec degrees]."""
    vectors = [_vector(ra, dec) for ra, dec in corners]
    s = [sum(v[k] for v in vectors) for k in range(3)]
    norm = math.sqrt(sum(x * x for x in s))
    c = [x / norm for x in s]
    radius = max(math.degrees(math.acos(max(-1.0, min(1.0, sum(a * b for a, b in zip(c, v)))))) for v in vectors)
    return (math.degrees(math.atan2(c[1], c[0])) / 15.0 % 24.0, math.degrees(math.asin(c[2])),
            radius + FOOTPRINT_MARGIN)


def jobs(pictures, common=None):
    """(job lines for the tool, {file: reason} of the pictures left out)."""
    left_out = {}
    by_designation = {}
    for name, _, _ in pictures:
        designation = designation_of(name, common)
        if designation is None:
            left_out[name] = "its name is no catalogue designation"
        else:
            by_designation.setdefault(designation, []).append(name)
    lines = []
    for name, _, (ra, dec, radius) in sorted(pictures):
        designation = designation_of(name, common)
        if designation is None:
            continue
        if len(by_designation[designation]) > 1:
            left_out[name] = "a tile of a mosaic of %s" % designation
            continue
        lines.append("%s\t%s\t%.6f\t%.6f\t%.4f" % (name, designation, ra, dec, radius))
    return lines, left_out


def _result(ctx):
    return _summary.setdefault(str(ctx.out_dir), {})


def build(ctx):
    """Converts and files the pictures (into the staging folder)."""
    result = _result(ctx)
    result.clear()
    folder = ctx.sources.stellarium / SOURCE
    textures = ctx.sources.stellarium / TEXTURES
    tool = tool_path(ctx, TOOL)
    reason = None
    if tool is None:
        reason = "the tool %s is not built" % TOOL
    elif not textures.is_file():
        reason = "the source file %s is missing" % textures
    elif free_mb(ctx.out_dir) < SPACE_MB:
        reason = "not enough free disk space in %s (%d MB free, about %d MB needed)" % (
            ctx.out_dir, free_mb(ctx.out_dir), SPACE_MB)
    if reason:
        result["skipped"] = reason
        ctx.log("pictures skipped: " + reason)
        return
    pictures = read_textures(textures)
    names = ctx.sources.stellarium / dso.NAMES_SOURCE
    lines, left_out = jobs(pictures, common_names(names) if names.is_file() else None)
    job_file = ctx.output(JOBS)
    job_file.write_text("".join("%s\t%s\n" % (folder / line.split("\t", 1)[0], line.split("\t", 1)[1])
                                for line in lines), encoding="utf-8")
    run = subprocess.run([str(tool), "--root", str(ctx.out_dir), str(job_file)], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, check=False,
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if run.returncode != 0:
        raise ValueError("%s failed (exit status %d): %s" % (TOOL, run.returncode, run.stderr.strip()))
    placed = {}
    for line in run.stdout.splitlines():
        kind, name, detail = line.split("\t", 2)
        if kind == "placed":
            placed[name] = detail
        else:
            left_out[name] = detail
    credit = {name: text for name, text, _ in pictures}
    lines = ["# Pictures of deep-sky objects: Stellarium's nebula pictures (stellarium-data,",
             "# nebulae/default/*.png, described in textures.json), converted to JPEG. Stellarium",
             "# is GPL-2+; each picture keeps its author's credit. One line a picture:",
             "# file (relative to the data folder) <TAB> source picture <TAB> credit"]
    lines += ["%s\t%s\t%s" % (path, name, credit.get(name, "")) for name, path in sorted(placed.items(),
                                                                                      key=lambda i: i[1])]
    ctx.write(CREDITS, ("\r\n".join(lines) + "\r\n").encode("cp1252", "replace"))
    for name in EMPTY_FOLDERS:
        (ctx.out_dir / IMAGEDB / name).mkdir(parents=True, exist_ok=True)
    result.update(placed=placed, left_out=left_out, total=len(pictures))
    ctx.log("pictures: %d of %d placed, %d skipped" % (len(placed), len(pictures), len(left_out)))


# --- checks ---------------------------------------------------------------------

def _is_jpeg(path):
    data = path.read_bytes()
    return len(data) > 4 and data[:3] == b"\xff\xd8\xff" and data.rstrip(b"\0")[-2:] == b"\xff\xd9"


def _check_tree(ctx, path, pattern):
    """Checks the JPEG files of a staged picture folder; returns their count."""
    result = _result(ctx)
    if "skipped" in result:
        return None
    placed = set(result.get("placed", {}).values())
    files = [p for p in path.rglob("*") if p.is_file() and p.name != "CREDITS.TXT"] if path.is_dir() else []
    for p in files:
        relative = p.relative_to(ctx.out_dir).as_posix()
        expect(re.fullmatch(pattern, relative), "%s is not where the picture lookup looks" % relative)
        expect(relative in placed, "%s was not reported by %s" % (relative, TOOL))
        expect(p.resolve().is_relative_to(path.resolve()), "%s leaves its folder" % relative)
        expect(_is_jpeg(p), "%s is no complete JPEG file" % relative)
    return len(files)


def check_dss(ctx, path):
    count = _check_tree(ctx, path, r"DSS/([NI])/(\d+)/\1\d+\.JPG")
    if count is None:
        return "skipped (pictures are optional): " + _result(ctx)["skipped"]
    for relative in ("DSS/N/1/N1976.JPG", "DSS/I/0/I434.JPG"):
        expect((ctx.out_dir / relative).is_file(), "%s is missing" % relative)
    return "%d survey pictures (M 42 as N/1/N1976.JPG, IC 434 as I/0/I434.JPG)" % count


def check_imagedb(ctx, path):
    result = _result(ctx)
    count = _check_tree(ctx, path, r"IMAGEDB/(?=[^/]{5}/)[A-Za-z0-9_+\-.]+ */[A-Za-z0-9_+\-.]+\.jpg")
    if count is None:
        return "skipped (pictures are optional): " + result["skipped"]
    for name in EMPTY_FOLDERS:
        expect((path / name).is_dir(), "the folder %s%s is missing" % (IMAGEDB, name))
    credits = (ctx.out_dir / CREDITS).read_bytes().decode("cp1252").split("\r\n")
    rows = [line for line in credits if line and not line.startswith("#")]
    expect(len(rows) == len(result["placed"]), "%d credit lines for %d pictures" % (len(rows), len(result["placed"])))
    for row in rows:
        relative = row.split("\t")[0]
        expect((ctx.out_dir / relative).is_file(), "the credits name %s, which is missing" % relative)
    nebulae = sorted(p for p in result["placed"].values() if re.search(r"/(Sh2-|B)\d+\.jpg$", p))
    expect(nebulae, "no Sh2 or Barnard picture under IMAGEDB/<type>/")
    size = sum(p.stat().st_size for p in (ctx.out_dir / "DSS").rglob("*") if p.is_file()) + \
        sum(p.stat().st_size for p in path.rglob("*") if p.is_file())
    skipped = result["left_out"]
    reasons = Counter(_reason_kind(reason) for reason in skipped.values())
    return ("%d class pictures (%s ...); pictures: %d placed, %d skipped of %d (%s bytes in DSS and IMAGEDB); "
            "skipped: %s" % (count, ", ".join(nebulae[:2]), len(result["placed"]), len(skipped), result["total"],
                             format(size, ","), ", ".join("%d %s" % (n, kind) for kind, n in reasons.most_common())))


def _reason_kind(reason):
    """A skipped picture's reason without its names and numbers."""
    for kind in ("no catalogue designation", "tile of a mosaic", "outside it", "is filed already",
                 "no record carries", "no safe file name"):
        if kind in reason:
            return kind
    return "other"
