"""The slides of the quick visual help: HELP/HELP1.JPG, HELP2.JPG, ... and
their index HELP/HELP.INF, made by the tool orvantix_slides of the build
folder from the scenes of data/help/slides.txt. The tool opens the program's
own windows offscreen on the files built earlier in the run (so this step
comes after every other data file, the help files among them), with a fixed
clock, and annotates what it grabs.

The slides are optional for the program: without the tool the step writes
nothing and says why.
"""

import os
import re
import subprocess

from builder_tool import tool_path
from pipeline import expect

OUTPUT = "HELP/"
TOOL = "orvantix_slides"
LIST = "help/slides.txt"          # in data/
FILES = r"HELP\d+\.JPG|HELP\.INF"
INDEX = "HELP.INF"
# Seconds the tool may take (it waits for windows, timers and the simulated
# telescope).
TIMEOUT = 900

_LINE = re.compile(r"([^=]*)=(.*)")


def build(ctx):
    tool = tool_path(ctx, TOOL)
    if tool is None:
        ctx.log("%s: no slides written: the tool %s is not built%s"
                % (OUTPUT, TOOL, "" if ctx.build_dir is None else " in " + str(ctx.build_dir)))
        return
    out = ctx.output(OUTPUT + INDEX).parent
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([str(tool), "--root", str(ctx.out_dir), "--list", str(ctx.data_dir / LIST),
                             "--out", str(out)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            env=env, timeout=TIMEOUT, check=False)
    if result.returncode != 0:
        raise ValueError("%s failed (exit status %d):\n%s" % (TOOL, result.returncode, result.stdout.strip()))
    made = [line for line in result.stdout.splitlines() if line.startswith("made\t")]
    skipped = [line.split("\t")[1:] for line in result.stdout.splitlines() if line.startswith("skipped\t")]
    ctx.log("%s: %d slides made%s" % (OUTPUT, len(made), "".join(
        "; skipped \"%s\": %s" % (title, reason) for title, reason in skipped)))


def listed_slides(index_bytes):
    """The file names that the lines of HELP.INF list, in order (a line
    without '=' lists nothing)."""
    names = []
    for line in index_bytes.decode("cp1252").split("\r\n"):
        m = _LINE.match(line)
        if m:
            names.append(m.group(1).strip())
    return names


def check(ctx, path):
    index = path / INDEX
    if not index.is_file():
        expect(tool_path(ctx, TOOL) is None, "%s was not written" % INDEX)
        return "no slides (the tool %s is not built)" % TOOL
    data = index.read_bytes()
    expect(data.endswith(b"\r\n"), "%s does not end with a line end" % INDEX)
    names = listed_slides(data)
    expect(names, "%s lists no slide" % INDEX)
    expect(len(set(n.upper() for n in names)) == len(names), "%s lists a slide twice" % INDEX)
    expect((path / "HELP1.JPG").is_file(), "HELP1.JPG is missing")
    for n, name in enumerate(names, 1):
        expect(name == "HELP%d.JPG" % n, "%s: slide %d is %s, not HELP%d.JPG" % (INDEX, n, name, n))
        picture = path / name
        expect(picture.is_file(), "%s lists %s, which does not exist" % (INDEX, name))
        expect(picture.read_bytes()[:3] == b"\xff\xd8\xff", "%s is not a JPEG picture" % name)
    made = sorted(p.name for p in path.iterdir() if re.fullmatch(r"HELP\d+\.JPG", p.name))
    expect(len(made) == len(names), "%d slide pictures but %d listed" % (len(made), len(names)))
    return "%d slides listed in %s" % (len(names), INDEX)
