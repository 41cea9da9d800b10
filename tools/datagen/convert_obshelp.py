"""The observation help file KVL_DEEP.HLP: one page per deep-sky object of
GENERAL and per galaxy of GALXY that has a common name, compiled by the
program's help compiler orvantix_helpbuild.

Each page is indexed under the object's name as its database record gives it
("NGC 224"): the viewer opens it with the name written without blanks
(NGC224). A page holds what the built databases say of the object and
nothing else: its names and common names, type and class, position,
constellation, magnitude, size, the surface brightness computed from the
magnitude and the size, its other designations, its place in the Messier,
Caldwell and Herschel 400 lists, and the credit of the catalogues it comes
from. None of the packages the data folder is built from carries a
descriptive text of the objects (OpenNGC's table in kstars-data has no notes
column; d3-celestial and Stellarium give names and classes only), so the
pages hold no description.

Pages are grouped in chapters of at most 1000 pages (the compiled format
holds at most 39 chapters of 1000 sections): NGC objects first, then IC,
then the other objects of GENERAL, then the named galaxies of GALXY, each
in catalogue-number order.
"""

import math
import re
import subprocess
import os

import check_catalogs
import convert_help
from builder_tool import tool_path
from pipeline import expect, read_table

OUTPUT = "KVL_DEEP.HLP"
TOOL = convert_help.TOOL
STAGED_SOURCE = "sources/KVL_DEEP.txt"
WIDTH = convert_help.WIDTH
SECTIONS_PER_CHAPTER = 1000
MAX_CHAPTERS = 39
# Types whose magnitude and size give no surface brightness: stars, dark
# nebulae (an opacity class in the magnitude field) and empty entries.
NO_SURFACE_BRIGHTNESS = ("1STAR", "2STAR", "3STAR", "4STAR", "8STAR", "DRKNB", "NONEX")
# The credit of each page: NGC and IC objects come from OpenNGC with
# Stellarium's types, classes and names; the others from Stellarium alone.
CREDIT_OPENNGC = "Data: OpenNGC (CC-BY-SA-4.0), Stellarium DSO catalogue (GPL-2+)"
CREDIT_STELLARIUM = "Data: Stellarium DSO catalogue (GPL-2+)"
# The page the checks open, as the viewer does for M 31, and what it holds.
KNOWN_PAGE = ("NGC224", ("M 31", "GALXY", "Andromeda"))


def _number(name):
    m = re.search(r"(\d+)", name)
    return int(m.group(1)) if m else 0


def _sort_key(rec):
    name = rec[0]
    prefix = name.split(" ")[0].upper() if " " in name else name.upper()
    group = {"NGC": 0, "IC": 1}.get(prefix, 2)
    return group, prefix, _number(name), name


def _names_of(rec):
    """Every name a record gives: name, other name, then the notes' designations."""
    names = [rec[0]] + ([rec[1]] if rec[1] else [])
    names += [n.strip() for n in rec[14].split(",") if n.strip()]
    seen, out = set(), []
    for n in names:
        if n.upper() not in seen:
            seen.add(n.upper())
            out.append(n)
    return out


def _member(names, prefix):
    """The number of the record in a list whose designations start with
    prefix ("M", "C"), or None."""
    for n in names:
        m = re.fullmatch(r"%s ?(\d+)" % prefix, n, re.IGNORECASE)
        if m:
            return int(m.group(1))
    return None


def _axes(size):
    """(major, minor) in arc minutes from a size text such as 190.0'X60.0'."""
    values = []
    for value, unit in re.findall(r"([\d.]+)(''|')", size):
        try:
            values.append(float(value) / (60.0 if unit == "''" else 1.0))
        except ValueError:
            return None
    if not values:
        return None
    return values[0], values[1] if len(values) > 1 else values[0]


def surface_brightness(rec):
    """Magnitude per square arc second over the object's ellipse, as the
    program computes it (m + 2.5 log10(A B 3600 pi / 4)), or None."""
    if rec[2] in NO_SURFACE_BRIGHTNESS:
        return None
    m = convert_help.magnitude(rec)
    axes = _axes(rec[10])
    if m == convert_help.UNKNOWN or axes is None or axes[0] <= 0 or axes[1] <= 0:
        return None
    return m + 2.5 * math.log10(axes[0] * axes[1] * 3600 * 3.141592654 / 4)


def _wrapped(label, text):
    """Lines of 'label: text', the text wrapped at commas within WIDTH."""
    lines, line = [], label + ": "
    for part in text.split(", "):
        piece = part if line.endswith(": ") else ", " + part
        if len(line) + len(piece) > WIDTH and not line.endswith(": "):
            lines.append(line + ",")
            line = " " * (len(label) + 2) + part
        else:
            line += piece
    lines.append(line)
    return [convert_help.cut(x) for x in lines]


def page(rec, herschel):
    """The text lines of one object's page."""
    names = _names_of(rec)
    lines = [" = ".join(names[:2])]
    if rec[9]:
        lines += _wrapped("Common names", rec[9])
    kind = convert_help.DSO_DESCRIPTION.get(rec[2], "")
    lines.append(convert_help.cut("Type: %s%s%s" % (rec[2], " (%s)" % kind if kind else "",
                                                     ", class " + rec[11] if rec[11] else "")))
    place = "Position (J2000.0): RA %sm  Dec %s'" % (rec[4].replace(" ", "h "), rec[5].replace(" ", "º "))
    if rec[3]:
        place += "   Constellation: %s (%s)" % (rec[3], check_catalogs._NAMES.get(rec[3].upper(), rec[3]))
    lines.append(convert_help.cut(place))
    m = convert_help.magnitude(rec)
    facts = ["Magnitude: %s" % ("%.1f" % m if m != convert_help.UNKNOWN else "not known")]
    if rec[10]:
        facts.append("Size: %s" % rec[10].replace("X", " x "))
    sb = surface_brightness(rec)
    if sb is not None:
        facts.append("Surface brightness: %.1f mag/arcsec²" % sb)
    lines.append(convert_help.cut("   ".join(facts)))
    if len(names) > 2:
        lines += _wrapped("Other designations", ", ".join(names[2:]))
    lists = []
    messier, caldwell = _member(names, "M"), _member(names, "C")
    if messier is not None:
        lists.append("Messier %d" % messier)
    if caldwell is not None:
        lists.append("Caldwell %d" % caldwell)
    if re.fullmatch(r"NGC \d+", rec[0]) and _number(rec[0]) in herschel:
        lists.append("Herschel 400")
    lines.append("Observing lists: %s" % (", ".join(lists) if lists else "none"))
    lines.append(CREDIT_OPENNGC if re.match(r"(NGC|IC) ", rec[0]) else CREDIT_STELLARIUM)
    return lines


def _chapter_title(sections):
    first, last = sections[0][0], sections[-1][0]
    return convert_help.cut(first if first == last else "%s - %s" % (first, last), convert_help.TITLE_WIDTH)


def source(data, herschel):
    """The UTF-8 source text and the number of pages."""
    general = sorted(data.db["GENERAL"], key=_sort_key)
    galaxies = sorted((r for r in data.db["GALXY"] if r[9]), key=_sort_key)
    groups = []
    for records, galxy in ((general, False), (galaxies, True)):
        current = None
        for rec in records:
            group = 3 if galxy else _sort_key(rec)[0]
            if current is None or current[0] != group or len(current[1]) >= SECTIONS_PER_CHAPTER:
                current = (group, [])
                groups.append(current)
            current[1].append((rec[0], page(rec, herschel)))
    expect(len(groups) <= MAX_CHAPTERS, "%d chapters: the help file holds %d" % (len(groups), MAX_CHAPTERS))
    out = []
    for _, sections in groups:
        out.append("%chapter " + _chapter_title(sections))
        for heading, lines in sections:
            out.append("%section " + heading)
            out += ["%%" + line if line.startswith("%") else line for line in lines]
    return "\n".join(out) + "\n", sum(len(s) for _, s in groups)


def herschel_numbers(data_dir):
    return {int(line.split()[0]) for line in read_table(data_dir / convert_help.HERSCHEL)}


def build(ctx):
    tool = tool_path(ctx, TOOL)
    if tool is None:
        ctx.log("%s: not built: the help compiler %s is not built" % (OUTPUT, TOOL))
        return
    data = convert_help.Data(ctx.out_dir, ctx.data_dir)
    text, _ = source(data, herschel_numbers(ctx.data_dir))
    staged = ctx.output(STAGED_SOURCE)
    staged.write_bytes(text.encode("utf-8"))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([str(tool), str(staged), str(ctx.output(OUTPUT))], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, env=env, check=False)
    if result.returncode != 0:
        raise ValueError("the help compiler failed on %s: %s" % (OUTPUT, result.stdout.strip()))


def _key(text):
    return re.sub(r"\s", "", text).upper()


def check(ctx, path):
    expect(tool_path(ctx, TOOL) is not None, "not built: the help compiler %s is not built" % TOOL)
    raw = path.read_bytes()
    titles, chapters = convert_help.read_help(raw)
    expect(chapters and all(chapters), "a chapter without pages")
    expect(len(titles) == len(chapters), "%d titles for %d chapters" % (len(titles), len(chapters)))
    pages = [s for sections in chapters for s in sections]
    galaxies = convert_help.database_records(ctx.out_dir, "GALXY")
    expected = len(convert_help.database_records(ctx.out_dir, "GENERAL")) + sum(1 for r in galaxies if r[9])
    expect(len(pages) == expected, "%d pages for %d objects" % (len(pages), expected))
    for heading, body in pages:
        expect(len(heading) <= WIDTH and all(len(line) <= WIDTH for line in body), "%s: a line too long" % heading)
    # M 31's page, found as the viewer finds it.
    wanted, facts = KNOWN_PAGE
    found = next((body for heading, body in pages if _key(heading) == wanted), None)
    expect(found is not None, "no page indexed under %s" % wanted)
    text = "\n".join(found)
    for fact in facts:
        expect(fact in text, "the page of %s does not name %s" % (wanted, fact))
    expect("Messier 31" in text, "the page of %s does not list it as Messier 31" % wanted)
    return "%d pages in %d chapters" % (len(pages), len(chapters))
