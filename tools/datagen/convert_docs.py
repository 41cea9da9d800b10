"""The shipped documents and the sample user files, written by the program's
own document tool orvantix_docbuild from the sources in data/docs/:

- HELP/HANDBOOK.RTF, HELP/VISIB.RTF, HELP/DS_MANUAL.RTF: rich text through
  the program's RTF writer; the check reads each back through the program's
  reader and compares its text with the document the tool builds;
- Handbook.html: the handbook as a web page; the check parses it with
  html.parser and resolves every link inside the page;
- README.TXT: the quick reference, Windows-1252 with CR LF, under 10,000
  lines;
- PROGRAM.OBS: one observing-list line per Messier object that the
  databases built earlier in the run resolve (the unresolved ones are
  logged);
- BATCH/SAMPLE_LIST.TXT: a list of object names for the batch visibility run;
- BATCH_CONFIG.INI: the batch run's set-up, the handbook's example as it
  stands there: the sample list, and the result folder BATCH/ inside the
  data folder. The program shows the batch panel when the file exists.

The last three are the user's files once installed: they are installed only
when the root folder holds no file of that name in any letter case.
"""

import html.parser
import os
import subprocess

from builder_tool import tool_path
from pipeline import CheckError, expect

TOOL = "orvantix_docbuild"
DOCS = "docs"

HANDBOOK_RTF = "HELP/HANDBOOK.RTF"
VISIB_RTF = "HELP/VISIB.RTF"
DS_MANUAL_RTF = "HELP/DS_MANUAL.RTF"
HANDBOOK_HTML = "Handbook.html"
README = "README.TXT"
PROGRAM_OBS = "PROGRAM.OBS"
BATCH_LIST = "BATCH/SAMPLE_LIST.TXT"
BATCH_CONFIG = "BATCH_CONFIG.INI"
# The batch set-up's keys, each at the start of its line.
BATCH_KEYS = ("ATLAS_FOLDER=", "INPUT_LIST_FILE=", "OUTPUT_DIR=")

# The sources of the documents.
SOURCES = {
    HANDBOOK_RTF: "handbook.txt",
    VISIB_RTF: "visib.txt",
    DS_MANUAL_RTF: "ds_manual.txt",
    HANDBOOK_HTML: "handbook.txt",
    README: "readme.txt",
}
BATCH_SOURCE = "batch-list.txt"

# The document viewer refuses documents shorter than this; the quick
# reference viewer shows at most this many lines.
MIN_DOCUMENT_BYTES = 200
MAX_README_LINES = 10000
MESSIER_COUNT = 110


def run_tool(ctx, *args):
    """The tool's standard output; ValueError when it is not built or fails."""
    tool = tool_path(ctx, TOOL)
    if tool is None:
        raise ValueError("the document tool %s is not built%s" % (
            TOOL, "" if ctx.build_dir is None else " in " + str(ctx.build_dir)))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([str(tool)] + [str(a) for a in args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=env, check=False)
    if result.returncode != 0:
        raise ValueError("%s %s failed (exit status %d): %s" % (
            TOOL, args[0], result.returncode, result.stderr.decode("utf-8", "replace").strip()))
    return result.stdout.decode("utf-8")


def source(ctx, output):
    return ctx.data_dir / DOCS / SOURCES[output]


def build_rtf(output):
    def build(ctx):
        run_tool(ctx, "rtf", source(ctx, output), ctx.output(output))
    return build


def check_rtf(output):
    def check(ctx, path):
        size = path.stat().st_size
        expect(size >= MIN_DOCUMENT_BYTES, "%d bytes: the document viewer shows documents of %d bytes or more"
               % (size, MIN_DOCUMENT_BYTES))
        expect(path.read_bytes().startswith(b"{\\rtf1"), "does not start as rich text")
        written = run_tool(ctx, "plain", source(ctx, output))
        read = run_tool(ctx, "readback", path)
        if read != written:
            first = next(i for i in range(min(len(read), len(written)) + 1)
                         if i == min(len(read), len(written)) or read[i] != written[i])
            raise CheckError("the text read back differs from the document at character %d: %r instead of %r"
                             % (first, read[first:first + 40], written[first:first + 40]))
        return "%d characters of text read back unchanged" % len(read)
    return check


def build_html(ctx):
    run_tool(ctx, "html", source(ctx, HANDBOOK_HTML), ctx.output(HANDBOOK_HTML))


class _PageParser(html.parser.HTMLParser):
    """The ids and the links of a page, and whether its tags nest."""

    VOID = {"meta", "br", "hr", "img", "link", "input"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = set()
        self.links = []
        self.open = []
        self.errors = []
        self.headings = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            if attrs["id"] in self.ids:
                self.errors.append("the id %r is used twice" % attrs["id"])
            self.ids.add(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if tag in ("h1", "h2", "h3"):
            self.headings += 1
        if tag not in self.VOID:
            self.open.append(tag)

    def handle_endtag(self, tag):
        if not self.open or self.open[-1] != tag:
            self.errors.append("</%s> closes <%s>" % (tag, self.open[-1] if self.open else "nothing"))
            return
        self.open.pop()


def check_html(ctx, path):
    text = path.read_bytes().decode("utf-8")
    parser = _PageParser()
    parser.feed(text)
    parser.close()
    expect(not parser.errors, "; ".join(parser.errors[:3]))
    expect(not parser.open, "tags left open: %s" % ", ".join(parser.open))
    internal = [link for link in parser.links if link.startswith("#")]
    expect(len(internal) == len(parser.links), "links that leave the page: %s"
           % ", ".join(link for link in parser.links if not link.startswith("#")))
    missing = sorted({link for link in internal if link[1:] not in parser.ids})
    expect(not missing, "links to no section: %s" % ", ".join(missing))
    expect(parser.headings >= 2, "no sections")
    return "%d headings, %d internal links, all resolve" % (parser.headings, len(internal))


def build_readme(ctx):
    run_tool(ctx, "text", source(ctx, README), ctx.output(README))


def check_readme(ctx, path):
    data = path.read_bytes()
    expect(data.endswith(b"\r\n"), "does not end with CR LF")
    lines = data.split(b"\r\n")[:-1]
    expect(all(b"\r" not in line and b"\n" not in line for line in lines), "a line end other than CR LF")
    expect(len(lines) < MAX_README_LINES, "%d lines: the quick reference viewer shows %d"
           % (len(lines), MAX_README_LINES))
    # Windows-1252: every byte decodes, and the bytes above 127 are no UTF-8
    # text (which would decode as UTF-8 too).
    data.decode("cp1252")
    if any(byte > 127 for byte in data):
        try:
            data.decode("utf-8")
            raise CheckError("holds UTF-8 text, not Windows-1252")
        except UnicodeDecodeError:
            pass
    expect(max(len(line) for line in lines) <= 78, "a line wider than 78 columns")
    return "%d lines, Windows-1252, CR LF" % len(lines)


def build_program_obs(ctx):
    report = run_tool(ctx, "messier", ctx.out_dir, ctx.output(PROGRAM_OBS)).splitlines()
    names = [line.split(" ", 1)[1] for line in report if line.startswith("unresolved ")]
    ctx.log("%s: %d Messier objects written; not resolved: %s"
            % (PROGRAM_OBS, MESSIER_COUNT - len(names), ", ".join(names) or "none"))


def check_program_obs(ctx, path):
    data = path.read_bytes()
    expect(data.endswith(b"\r\n"), "does not end with CR LF")
    lines = data.split(b"\r\n")[:-1]
    expect(len(lines) >= MESSIER_COUNT - 5, "only %d of the %d Messier objects" % (len(lines), MESSIER_COUNT))
    for line in lines:
        text = line.decode("cp1252")
        expect(len(text) == 122, "a line of %d characters, not 122: %r" % (len(text), text))
        expect(text[25] in "+-" and text[17:19].isdigit() and text[20:24].replace(".", "").isdigit(),
               "no position in columns 18-31: %r" % text)
    m31 = [line for line in lines if line[:17].replace(b" ", b"") == b"M31"]
    expect(m31 and m31[0][17:31] == b"00 42.7 +41 16", "M 31 not at 00 42.7 +41 16: %r" % (m31[:1],))
    return "%d lines of 122 characters, M 31 at 00 42.7 +41 16" % len(lines)


def build_batch_list(ctx):
    names = (ctx.data_dir / DOCS / BATCH_SOURCE).read_text(encoding="utf-8").split("\n")
    names = [name.strip() for name in names if name.strip()]
    ctx.write(BATCH_LIST, "".join(name + "\r\n" for name in names).encode("cp1252"))


def check_batch_list(ctx, path):
    lines = path.read_bytes().split(b"\r\n")[:-1]
    expect(lines and all(0 < len(line) <= 17 for line in lines), "a name that is empty or longer than 17 characters")
    unresolved = run_tool(ctx, "names", path.parent.parent, path).splitlines()
    expect(not unresolved, "names the databases do not hold: %s" % ", ".join(unresolved))
    return "%d names, all found" % len(lines)


def handbook_batch_example(ctx):
    """The lines of the handbook's example set-up: its fixed block that names
    the batch keys."""
    source = (ctx.data_dir / DOCS / SOURCES[HANDBOOK_RTF]).read_text(encoding="utf-8")
    blocks = source.split("```")
    for block in blocks[1::2]:
        if BATCH_KEYS[0] in block:
            lines = block.split("\n")[1:]
            if lines and not lines[-1]:
                lines.pop()
            return lines
    raise ValueError("the handbook holds no example batch set-up")


def build_batch_config(ctx):
    lines = handbook_batch_example(ctx)
    ctx.write(BATCH_CONFIG, "".join(line + "\r\n" for line in lines).encode("cp1252"))


def check_batch_config(ctx, path):
    text = path.read_bytes().decode("cp1252")
    expect(text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""), "not CR LF lines")
    lines = text.split("\r\n")[:-1]
    expect(len(lines) <= 20, "more than the 20 lines the program reads")
    root = path.parent
    values = {}
    for key in BATCH_KEYS:
        holding = [line for line in lines if key in line]
        expect(len(holding) == 1 and holding[0].startswith(key), "%s not once at the start of a line" % key)
        value = holding[0][len(key):].strip()
        # Every value is a path inside the data folder, as the program reads
        # a relative one.
        expect(value and not value.startswith("/") and ".." not in value.split("/"),
               "%s names no path inside the data folder: %r" % (key, value))
        values[key] = value
    expect(values["INPUT_LIST_FILE="].upper() == BATCH_LIST.upper() and (root / BATCH_LIST).is_file(),
           "the list file is not the sample list %s" % BATCH_LIST)
    for key in ("ATLAS_FOLDER=", "OUTPUT_DIR="):
        expect(values[key].endswith("/") and (root / values[key]).is_dir(),
               "%s is not a folder of the data folder: %r" % (key, values[key]))
    expect(lines == handbook_batch_example(ctx), "not the handbook's example set-up")
    return "the handbook's set-up: list %s, results in %s" % (values["INPUT_LIST_FILE="], values["ATLAS_FOLDER="])
