"""Tests of the comet, minor-planet and visual binary converters beyond the
checks of one build (run by test_datagen.py):
- field texts at their edges (perihelion dates across month, year and
  calendar changes, numbers without exponent, packed places with carry);
- a key line beyond column 255 stops the conversion;
- a missing or broken source stops the converter with a message naming the
  file and leaves no file behind;
- the checks reject damaged copies of the built files.
"""

import json
import shutil
from decimal import Decimal
from pathlib import Path

import check_elements
import convert_binaries
import convert_elements
from pipeline import CheckError, Context
from sources import Sources


def _edit_line(data, pick, change):
    """Changes the first body line for which pick(line) holds."""
    lines = data.split(b"\r\n")
    start = lines.index(b"[DATA]") + 2
    k = next(k for k in range(start, len(lines)) if pick(lines[k]))
    lines[k] = change(lines[k])
    return b"\r\n".join(lines)


def value_changed(data):
    return _edit_line(data, lambda line: b"2P/Encke" in line, lambda line: line.replace(b"0.3359495", b"0.3359496"))


def perihelion_day_later(data):
    return _edit_line(data, lambda line: b"1P/Halley" in line, lambda line: line.replace(b"19860205.", b"19860206."))


def second_marker(data):
    return data.replace(b"[DATA]\r\n", b"[DATA]\r\n", 1) + b"[data]\r\n"


def line_shifted(data):
    return _edit_line(data, lambda line: b"2P/Encke" in line, lambda line: b" " + line)


def body_dropped(data):
    return _edit_line(data, lambda line: b"Ceres" in line, lambda line: b"").replace(b"\r\n\r\n", b"\r\n")


def slope_changed(data):
    return _edit_line(data, lambda line: b"Vesta" in line, lambda line: line.replace(b" 0.32 ", b" 0.33 "))


def utf8_marker(data):
    return data.decode("cp1252").encode("utf-8")


def ra_minute_off(data):
    return _edit_line(data, lambda line: b"AGC1AB" in line, lambda line: line.replace(b"6.4509", b"6.4609", 1))


def period_changed(data):
    return _edit_line(data, lambda line: b"AGC1AB" in line, lambda line: line.replace(b"50.09 ", b"5009  ", 1))


CASES = (
    ("COM_JPL.TXT", "a perihelion distance changed", value_changed, check_elements.check_comets),
    ("COM_JPL.TXT", "a perihelion a day later", perihelion_day_later, check_elements.check_comets),
    ("COM_JPL.TXT", "a second [DATA] line", second_marker, check_elements.check_comets),
    ("COM_JPL.TXT", "a body line shifted by a column", line_shifted, check_elements.check_comets),
    ("AST1_JPL.TXT", "a body left out", body_dropped, check_elements.check_ast1),
    ("AST1_JPL.TXT", "a slope parameter changed", slope_changed, check_elements.check_ast1),
    ("AST0_JPL.TXT", "a body left out", body_dropped, check_elements.check_ast0),
    ("VIS_BIN.TXT", "UTF-8 text", utf8_marker, check_elements.check_vis_bin),
    ("VIS_BIN.TXT", "Sirius a minute of RA off", ra_minute_off, check_elements.check_vis_bin),
    ("VIS_BIN.TXT", "a period changed", period_changed, check_elements.check_vis_bin),
)


def field_texts():
    failures = []
    cases = (
        (convert_elements.perihelion_text, Decimal("2451544.5"), (2000, "20000101.0")),
        (convert_elements.perihelion_text, Decimal("2451545"), (2000, "20000101.5")),
        (convert_elements.perihelion_text, Decimal("2451544.499999"), (1999, "19991231.999999")),
        (convert_elements.perihelion_text, Decimal("2451603.75"), (2000, "20000229.25")),
        (convert_elements.perihelion_text, Decimal("2299160.5"), (1582, "15821015.0")),
        (convert_elements.perihelion_text, Decimal("2299149.5"), (1582, "15821004.0")),
        (convert_elements.perihelion_text, Decimal("2086302.5"), (1000, "10000101.0")),
        (convert_elements.perihelion_text, Decimal("2086301.5"), (999, "09991231.0")),
        (convert_elements.decimal_text, Decimal("9.633708564990062E-5"), "0.00009633708564990062"),
        (convert_elements.decimal_text, Decimal(".07863575691875528"), "0.07863575691875528"),
        (convert_elements.decimal_text, Decimal("0."), "0"),
        (convert_elements.decimal_text, Decimal("-98166.4730000002"), "-98166.4730000002"),
        (lambda t: convert_binaries.packed(t, True), "064509.25", "6.4509"),
        (lambda t: convert_binaries.packed(t, True), "000210.15", "0.0210"),
        (lambda t: convert_binaries.packed(t, True), "235959.6", "0.0000"),
        (lambda t: convert_binaries.packed(t, True), "105959.5", "11.0000"),
        (lambda t: convert_binaries.packed(t, False), "-000112.2", "-0.0112"),
        (lambda t: convert_binaries.packed(t, False), "+082954.9", "8.2955"),
        (lambda t: convert_binaries.packed(t, False), "-555959.5", "-56.0000"),
        (lambda d: round(float(convert_binaries.decimal_year(d)), 5), Decimal("2453112.071"), 2004.29041),
        (lambda d: round(float(convert_binaries.decimal_year(d)), 5), Decimal("2451545"), 2000.0),
    )
    for function, value, expected in cases:
        got = function(value)
        if got != expected:
            failures.append("%s(%r) gives %r, not %r" % (getattr(function, "__name__", "packed"), value, got,
                                                        expected))
    try:
        convert_elements.element_lines("LJ", [("x" * 200, "1" * 60)])
        failures.append("a key line ending at column 262 was accepted")
    except ValueError as error:
        print("test_elements: a key line beyond column 255: refused (%s)" % error)
    return failures


def broken_sources(cache, work):
    """Failures: a missing or broken comet or asteroid source must stop its
    converter with a message naming the file and leave nothing behind."""
    failures = []
    real = Sources(cache).kstars
    cases = (
        ("comets.dat missing", convert_elements.build_comets, "comets.dat", None),
        ("comets.dat cut short", convert_elements.build_comets, "comets.dat", lambda text: text[:len(text) // 2]),
        ("asteroids.dat with a word for a number", convert_elements.build_ast1, "asteroids.dat",
         lambda text: text.replace('"2.766619044655007"', '"two"', 1)),
        ("asteroids.dat without its data", convert_elements.build_ast0, "asteroids.dat",
         lambda text: json.dumps({"fields": json.loads(text)["fields"]})),
    )
    for what, build, name, damage in cases:
        fake = work / "broken-cache"
        shutil.rmtree(fake, ignore_errors=True)
        folder = Sources(fake).kstars
        folder.mkdir(parents=True)
        if damage:
            (folder / name).write_text(damage((real / name).read_text(encoding="utf-8")), encoding="utf-8")
        out = work / "broken-out"
        shutil.rmtree(out, ignore_errors=True)
        ctx = Context(sources=Sources(fake), data_dir=Path(), out_dir=out, log=lambda _m: None)
        try:
            build(ctx)
            failures.append("%s: the converter did not stop" % what)
        except (ValueError, OSError) as error:
            left = [p.name for p in out.rglob("*") if p.is_file()] if out.exists() else []
            if str(folder / name) not in str(error):
                failures.append("%s: the message does not name the file: %s" % (what, error))
            elif left:
                failures.append("%s: left %s behind" % (what, ", ".join(left)))
            else:
                print("test_elements: %s: stopped (%s)" % (what, error))
    return failures


def run(root, ctx, work):
    """Failures of all the cases; root is the built data folder."""
    problems = field_texts() + broken_sources(ctx.sources.cache, work)
    data_ctx = Context(sources=ctx.sources, data_dir=Path(__file__).resolve().parent.parent.parent / "data",
                       out_dir=work, log=lambda _m: None)
    for name, what, damage, check in CASES:
        original = (root / "EPHEM" / name).read_bytes()
        copy = work / "damaged-elements" / name
        copy.parent.mkdir(parents=True, exist_ok=True)
        copy.write_bytes(damage(original))
        if copy.read_bytes() == original:
            problems.append("%s: damaging it with %s changed nothing" % (name, what))
            continue
        try:
            check(data_ctx, copy)
            problems.append("%s with %s passed its check" % (name, what))
        except CheckError as error:
            print("test_elements: %s with %s: rejected (%s)" % (name, what, error))
    return problems
