#!/usr/bin/env python3
"""Checks the structure of src/: the floors of its folders, the toolbox window
reached from outside, the control names, and circles between two files.

1. Floors. The folders of src/ are stacked in floors (FLOORS below, lowest
   first). A file may include a header of its own folder or of any folder lower
   down; an include of a higher folder is an error, as is a folder of src/ that
   has no floor yet or an include that names no file of src/. Higher folders
   call lower ones through the hooks of core/app_hooks.h instead.
2. The toolbox window. Outside src/toolbox/ a call of `ObjInfo::Existing()` or
   `ObjInfo::Instance()`, or an include of toolbox/obj_info.h or of its
   controls' header toolbox/window_controls.h, is an error: the other folders
   reach the window through toolbox/toolbox_access.h.
3. Control names. A constant defined with a string literal that has the shape
   of a control's objectName (one of CONTROL_KINDS, then an optional number,
   then an optional index in parentheses: "Text2(15)", "SSTab1", "bt(4)") is
   an error outside core/control_names.h, where each name is defined once. The
   check reads one-line definitions of a constant named k<Name> (QString,
   QLatin1String, char array or pointer, std::string_view, auto).
4. Circles between two files. A module is a header and its source file of the
   same name (x.h, x.cpp); two modules that include each other's header form a
   circle, an error unless FILE_CIRCLES lists it.

5. The main chart's centre. Every move of the main chart's centre goes
   through mapwin/chart_centre.cpp, which makes the active object follow it.
   A write of CentreRA or CentreDec of core::CurrentChartState or
   core::SavedChartState anywhere else is an error: an assignment or a step
   (++, --, before or after), through the state's name, a reference or
   pointer to the state made in the same function (ChartState&, auto&,
   auto*, one made from another), a ChartState& or ChartState* parameter
   (the caller may hand it a main state), or a float reference or pointer
   to the field; or the field handed to a function that fills it: an
   argument in the place of a parameter that a declaration of that name
   in a header of src/ makes a non-const float reference (a function, or
   a std::function hook called directly or through core::CallHook). A
   #define whose body writes the centre is an error too. Comments and
   strings are left out, and a statement split over lines is read whole;
   a function ends where its braces close. CENTRE_WRITERS lists the
   functions that may: the start's load of the stored centre, the
   drawing's clamps, and the functions that lend the current state to
   another window's chart (atlas pages, the viewer's maps, the orbit views)
   and put it back.
   tools/check_layers_test.py shows each form found.

Usage: tools/check_layers.py [SRC_DIR]   (default: the src/ next to tools/)
Prints each fault as path:line (or the pair of modules) and exits 1 when there
is any.
"""

import pathlib
import re
import sys

# Lowest first. A new subsystem's folder goes above every folder it includes
# and below app. src/README.md shows this order: change both together.
FLOORS = [
    "platform",
    "core",
    "astro",
    "catalog",
    "chart",
    "objects",
    "mapwin",
    "toolbox",
    "viewer",
    "help",
    "printing",
    "atlas",
    "telescope",
    "timeplots",
    "skyview",
    "solarsys",
    "planner",
    "app",
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

OBJINFO_CALL = re.compile(r"\bObjInfo::(?:Existing|Instance)\(\)")
OBJINFO_HEADERS = ("toolbox/obj_info.h", "toolbox/window_controls.h")

CONTROL_NAMES_FILE = "core/control_names.h"
CONTROL_KINDS = ["Text", "text", "Label", "Check", "Combo", "Command", "Option", "Frame", "HScroll",
                 "VScroll", "SSTab", "List", "Picture", "Image", "bt", "MonthView", "RTF", "Timer",
                 "Prog", "Cols", "Line", "Shape"]
CONTROL_NAME_DEFINITION = re.compile(
    r'^\s*(?:inline\s+|static\s+)?(?:constexpr\s+|const\s+)+'
    r'(?:QString|QLatin1String|QStringView|char|std::string_view|auto)\s*\*?\s*(?:const\s+)?'
    r'(k[A-Z]\w*)\s*(?:\[\])?\s*(?:=|\{)\s*(?:QStringLiteral\(|QLatin1String\(|u)?'
    r'"((?:' + "|".join(CONTROL_KINDS) + r')\d*(?:\(\d+\))?)"')

# Pairs of modules that include each other's header, there when this check
# came in. Untie a pair and drop its row; add none.
FILE_CIRCLES = {
    ("astro/night_info", "astro/night_report"),
    ("catalog/active_object", "catalog/name_lookup"),
    ("chart/chart_drawing", "chart/chart_layers"),
    ("chart/chart_drawing", "chart/deep_sky_pass"),
    ("chart/chart_drawing", "chart/solar_system_layer"),
    ("chart/chart_layers", "chart/solar_system_layer"),
    ("chart/deep_sky_object", "chart/deep_sky_pass"),
    ("chart/deep_sky_pass", "chart/leda_layer"),
    ("core/chart_state", "core/file_checks"),
    ("core/chart_state", "core/observer_site"),
    ("core/chart_state", "core/settings_file"),
    ("mapwin/main_chart", "mapwin/map_menus"),
    ("mapwin/main_chart", "mapwin/map_tools"),
    ("mapwin/main_chart", "mapwin/outline_editor"),
    ("mapwin/map_menus", "mapwin/map_tools"),
    ("mapwin/map_tools", "mapwin/navigator_inset"),
    ("objects/active_selection", "objects/chart_object_list"),
    ("platform/drawing_surface", "platform/printed_page"),
    ("platform/prompts", "platform/qt_prompts"),
    ("skyview/sky_controls", "skyview/sky_picture"),
    ("skyview/sky_controls", "skyview/sky_view"),
    ("solarsys/magnitude_list", "solarsys/solar_tab"),
    ("solarsys/orbit_explorer", "solarsys/orbit_horizon"),
    ("solarsys/orbit_explorer", "solarsys/orbit_path_chart"),
    ("solarsys/orbit_explorer", "solarsys/orbit_property_graph"),
    ("telescope/position_poll", "telescope/target_exchange"),
    ("timeplots/altitude_plots", "timeplots/horizontal_ephemeris"),
    ("toolbox/command_buttons", "toolbox/obj_info"),
    ("toolbox/eyepiece_panel", "toolbox/obj_info"),
    ("toolbox/eyepiece_panel", "toolbox/visibility_hooks"),
    ("toolbox/map_fields", "toolbox/zoom_controls"),
    ("toolbox/navigation_panel", "toolbox/obj_info"),
    ("toolbox/obj_info", "toolbox/picture_commands"),
    ("toolbox/obj_info", "toolbox/quick_finder_chart"),
    ("toolbox/obj_info", "toolbox/switch_controls"),
    ("toolbox/obj_info", "toolbox/time_colour_commands"),
    ("toolbox/obj_info", "toolbox/toolbar"),
    ("viewer/chart_copies", "viewer/print_commands"),
}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc"}

# The one owner of the main chart's centre.
CENTRE_OWNER = "mapwin/chart_centre.cpp"
# (file, function) pairs that write the main state's centre without moving
# the main chart, and why.
CENTRE_WRITERS = {
    ("app/startup.cpp", "GoToStoredCentre"): "the start's load of the stored centre",
    ("chart/chart_drawing.cpp", "SetUp"): "the drawing's clamp off the origin of the equatorial frame",
    ("chart/sky_window.cpp", "PrepareProjection"): "the all-sky projection's clamp at the poles and the equator",
    ("mapwin/map_tools.cpp", "SetProjectionCentre"): "the projection's clamp at the poles and the equator",
    ("atlas/atlas_runs.cpp", "RunSkyAtlas"): "an atlas page's chart, the state put back after the run",
    ("atlas/atlas_runs.cpp", "RunIndexAtlas"): "an atlas page's chart, the state put back after the run",
    ("atlas/atlas_runs.cpp", "RunProofMap"): "the proof page's chart, the state put back after the run",
    ("viewer/viewer_maps.cpp", "SetSmallChartFields"): "the viewer's map, the state put back after drawing",
    ("viewer/viewer_maps.cpp", "RenderViewerMap"): "the viewer's map, the state put back after drawing",
    ("solarsys/orbit_path_chart.cpp", "DrawOrbitPath"): "the orbit explorer's own chart",
    ("planner/list_charts.cpp", "DrawListMap"): "the observing list's chart, the state put back after drawing",
}
MAIN_STATE = r"(?:core::)?(?:Current|Saved)ChartState"
CENTRE_FIELD = r"(?:\.|->)Centre(?:RA|Dec)\b"
ASSIGNMENT = r"\s*(?:[-+*/]?=(?!=)|\+\+|--)"
INCREMENT = r"(?:\+\+|--)\s*"
# A reference or pointer that a statement makes to what follows it (a main
# state, or a field of one): "ChartState& s = ", "auto* p = &",
# "for (core::ChartState* state : {&..., &...})", "float& ra{".
REFERENCE = r"\s*(?:&|\*)\s*(?:const\s+)?(\w+)\s*(?:=\s*&?\s*|\{\s*&?\s*|:\s*\{[^}]*)"
STATE_REFERENCE = r"\b(?:(?:core::)?ChartState|auto)" + REFERENCE
FIELD_REFERENCE = r"\b(?:float|auto)" + REFERENCE
# A ChartState& or ChartState* parameter (of a function or a lambda): the
# caller may hand it a main state.
STATE_PARAMETER = re.compile(r"[(,]\s*(?:core::)?ChartState\s*(?:&|\*)\s*(\w+)\s*(?=[,)=])")
# A value of its own that takes a name: "core::ChartState s = ...".
STATE_COPY = re.compile(r"\b(?:core::)?ChartState\s+(\w+)\s*[=;({]")
# A call or a declaration: a name and "(".
CALL = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
# Words before "(" that name no function.
NOT_FUNCTIONS = {"if", "for", "while", "switch", "return", "sizeof", "alignof", "decltype", "noexcept", "catch",
                 "static_assert", "alignas", "operator", "defined"}
# The hooks' callers: the hook is the argument at this place, the hook's own
# arguments follow it.
HOOK_CALLERS = {"CallHook": 0, "CallHookOr": 1}
# After the parameters of a std::function's type: "> Name;" (a hook).
HOOK_NAME = re.compile(r"\s*>\s*([A-Za-z_]\w*)\s*(?:[;={]|$)")
FLOAT_REFERENCE = re.compile(r"\bfloat\s*&(?!&)")
COMMENT_OR_LITERAL = re.compile(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'", re.S)
# The start of a function's definition, up to its name and "(": no "=", "(",
# "[" or ";" before the name, so that a lambda is none.
FUNCTION_HEADER = re.compile(r"^(?!namespace\b|using\b|class\b|struct\b|enum\b|union\b|template\b|return\b)"
                             r"[A-Za-z_][^=(\[;{}]*?\b(~?[A-Za-z_]\w*)\s*\(")


def folder_of(path, src):
    """The top folder of src/ that holds path, or None for a file of src/ itself."""
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else None


def resolve(include, including_file, src):
    """The file an include names: next to the including file first, then under src/."""
    for base in (including_file.parent, src):
        candidate = (base / include).resolve()
        if candidate.is_file():
            return candidate
    return None


def module_of(path, src):
    """The module of a file: its path in src/ without the suffix."""
    return path.relative_to(src).with_suffix("").as_posix()


def check(src):
    src = src.resolve()
    includes = {}
    rank = {name: floor for floor, name in enumerate(FLOORS)}
    errors = []
    for child in sorted(src.iterdir()):
        if child.is_dir() and child.name not in rank:
            errors.append(f"{child.relative_to(src.parent)}: folder has no floor in FLOORS of tools/check_layers.py")
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        here = folder_of(path, src)
        if here not in rank:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            where = f"{path.relative_to(src.parent)}:{number}"
            target = resolve(match.group(1), path, src)
            if target is None or not target.is_relative_to(src):
                errors.append(f'{where}: "{match.group(1)}" is no file of src/')
                continue
            if module_of(target, src) != module_of(path, src):
                includes.setdefault(module_of(path, src), set()).add(module_of(target, src))
            there = folder_of(target, src)
            if there not in rank:
                errors.append(f'{where}: "{match.group(1)}" is in no floor')
            elif rank[there] > rank[here]:
                errors.append(f'{where}: {here} includes "{match.group(1)}" '
                              f"from the higher floor {there}")
        errors += check_text(path, src, text)
    for first in sorted(includes):
        for second in sorted(includes[first]):
            if first < second and first in includes.get(second, ()) and (first, second) not in FILE_CIRCLES:
                errors.append(f"src/{first} and src/{second}: each includes the other's header "
                              "(a circle between two files)")
    return errors


def check_text(path, src, text):
    """The toolbox window's calls and the control-name constants of one file."""
    errors = []
    name = path.relative_to(src).as_posix()
    if folder_of(path, src) != "toolbox":
        for number, line in enumerate(text.splitlines(), start=1):
            if OBJINFO_CALL.search(line):
                errors.append(f"src/{name}:{number}: ObjInfo::Existing()/Instance() outside src/toolbox/ "
                              "(use toolbox/toolbox_access.h)")
            match = INCLUDE.match(line)
            if match and match.group(1) in OBJINFO_HEADERS:
                errors.append(f"src/{name}:{number}: includes {match.group(1)} outside src/toolbox/ "
                              "(use toolbox/toolbox_access.h)")
    errors += centre_writes(name, text, source_out_parameters(src))
    if name != CONTROL_NAMES_FILE:
        for number, line in enumerate(text.splitlines(), start=1):
            match = CONTROL_NAME_DEFINITION.match(line)
            if match:
                errors.append(f'src/{name}:{number}: the control name "{match.group(2)}" ({match.group(1)}) '
                              f"is defined outside {CONTROL_NAMES_FILE}")
    return errors


def blank_comments_and_literals(text):
    """text with its comments and the insides of its string and character
    literals blanked (line breaks kept), so that only code is read. (The
    digits between two separators of a number, 1'000'000, read as a
    character literal and are blanked too, which no check minds.)"""
    def blank(match):
        found = match.group(0)
        if found.startswith("/"):
            return re.sub(r"[^\n]", " ", found)
        return found[0] + " " * (len(found) - 2) + found[-1]
    return COMMENT_OR_LITERAL.sub(blank, text)


def statements(text):
    """The code of text as statements: (number of its first line, its lines).
    A statement runs until a line that ends in ";", "{" or "}", so that one
    split over lines is read whole; preprocessor lines are left out."""
    chunk = []
    first = None
    continued = False
    for number, line in enumerate(blank_comments_and_literals(text).splitlines(), start=1):
        stripped = line.strip()
        if continued or stripped.startswith("#"):
            continued = stripped.endswith("\\")
            continue
        if not stripped and not chunk:
            continue
        if first is None:
            first = number
        chunk.append(line)
        if stripped.endswith((";", "{", "}")):
            yield first, "\n".join(chunk)
            chunk = []
            first = None
    if chunk:
        yield first, "\n".join(chunk)


def split_arguments(code, start, angles):
    """The arguments of the parentheses opened just before code[start]: a
    list of (offset in code, text) split at the commas outside nested
    brackets, and the offset after the closing parenthesis (None when it
    does not close). angles: whether <> nest too (declarations; in a call
    "<" may be a comparison)."""
    opening = "([{<" if angles else "([{"
    closing = ")]}>" if angles else ")]}"
    depth = 0
    arguments = []
    begin = start
    for at in range(start, len(code)):
        c = code[at]
        if c in opening:
            depth += 1
        elif c in closing:
            if depth == 0:
                if c != ")":
                    return arguments, None
                if code[begin:at].strip() or arguments:
                    arguments.append((begin, code[begin:at]))
                return arguments, at + 1
            depth -= 1
        elif c == "," and depth == 0:
            arguments.append((begin, code[begin:at]))
            begin = at + 1
    return arguments, None


def fills_float(parameter):
    """Whether a parameter's declaration is a non-const float reference (a
    default value and the insides of nested brackets left out)."""
    outer = re.sub(r"<[^<>]*>|\([^()]*\)", " ", parameter.split("=", 1)[0])
    outer = re.sub(r"<[^<>]*>|\([^()]*\)", " ", outer)
    return bool(FLOAT_REFERENCE.search(outer)) and not re.search(r"\bconst\b", outer)


def out_parameters(headers):
    """The functions that fill what they are handed through a float
    reference, read from the texts of headers: {name: the places (0 the
    first argument) of their non-const float& parameters}, joined over the
    declarations of one name. A std::function's type names its hook."""
    places = {}
    for text in headers:
        code = blank_comments_and_literals(text)
        for call in CALL.finditer(code):
            name = call.group(1)
            parameters, end = split_arguments(code, call.end(), angles=True)
            if end is None:
                continue
            if code[:call.start()].rstrip().endswith("<"):
                # A function type: the hook it names, if any ("using X =
                # std::function<...>;" names a type, which no call names).
                hook = HOOK_NAME.match(code, end)
                if not hook:
                    continue
                name = hook.group(1)
            elif name in NOT_FUNCTIONS:
                continue
            filled = {place for place, (_, parameter) in enumerate(parameters) if fills_float(parameter)}
            if filled:
                places.setdefault(name, set()).update(filled)
    return places


_SOURCE_OUT_PARAMETERS = {}


def source_out_parameters(src=None):
    """out_parameters of the headers of src/ (the src/ next to tools/ by
    default), read once."""
    src = (src or pathlib.Path(__file__).resolve().parent.parent / "src").resolve()
    if src not in _SOURCE_OUT_PARAMETERS:
        _SOURCE_OUT_PARAMETERS[src] = out_parameters(
            path.read_text(encoding="utf-8", errors="replace") for path in sorted(src.rglob("*.h"))
            if path.is_file())
    return _SOURCE_OUT_PARAMETERS[src]


def filled_argument(code, target, fills):
    """The offset in code of the first argument that matches target (a
    pattern for a whole argument) handed to a place that a function of
    fills fills, or None."""
    if not re.search(target, code):
        return None
    for call in CALL.finditer(code):
        name = call.group(1)
        arguments, _ = split_arguments(code, call.end(), angles=False)
        if name in HOOK_CALLERS:
            at = HOOK_CALLERS[name]
            if len(arguments) <= at:
                continue
            hook = re.search(r"(\w+)\s*$", arguments[at][1])
            if not hook:
                continue
            name = hook.group(1)
            arguments = arguments[at + 1:]
        for place in sorted(fills.get(name, ())):
            if place < len(arguments) and re.fullmatch(r"\s*(?:" + target + r")\s*", arguments[place][1]):
                offset, argument = arguments[place]
                return offset + len(argument) - len(argument.lstrip())
    return None


def define_bodies(text):
    """The #define lines of text with their continuations: (number of the
    first line, the code from "#define" on, line breaks kept)."""
    lines = blank_comments_and_literals(text).splitlines()
    number = 0
    while number < len(lines):
        line = lines[number]
        first = number
        if re.match(r"\s*#\s*define\b", line):
            body = [line]
            while line.rstrip().endswith("\\") and number + 1 < len(lines):
                number += 1
                line = lines[number]
                body.append(line)
            yield first + 1, "\n".join(body)
        else:
            while line.rstrip().endswith("\\") and number + 1 < len(lines):
                number += 1
                line = lines[number]
        number += 1


def function_header(code):
    """The name of the function whose definition code begins, or None."""
    code = code.strip()
    if code.startswith("template"):
        # "template <...>" before the function: its angle brackets skipped.
        depth = 0
        for at, c in enumerate(code):
            if c == "<":
                depth += 1
            elif c == ">":
                depth -= 1
                if depth == 0:
                    code = code[at + 1:].strip()
                    break
    header = FUNCTION_HEADER.match(code)
    if header and "{" in code and not code.endswith(";"):
        return header.group(1)
    return None


def centre_write(code, holder, alias, fills):
    """The offset in code of the first write of the centre: an assignment or
    a step of the field (holder, a pattern for the state, then the field) or
    of alias (a pattern for a name that stands for the field, or None), or
    either handed to a place that a function fills. None when there is none."""
    field = holder + r"\s*" + CENTRE_FIELD
    forms = [field + ASSIGNMENT, INCREMENT + field]
    if alias:
        forms += [alias + ASSIGNMENT, INCREMENT + alias]
    written = re.search("|".join(forms), code)
    if written:
        return written.start()
    return filled_argument(code, field + (r"|" + alias if alias else ""), fills)


def centre_writes(name, text, fills=None):
    """The writes of the main chart's centre in one file outside its owner.
    The file is read as statements: a function's body ends where its braces
    close, so that code after it (a lambda at namespace scope) is no part
    of it. A #define is read on its own, as a function of the macro's name.
    fills: the functions that fill a float reference and where
    (out_parameters); those of the headers of src/ by default."""
    if name == CENTRE_OWNER:
        return []
    if fills is None:
        fills = source_out_parameters()
    errors = []
    main_holder = r"(?<![\w.>])(?:" + MAIN_STATE + r")"
    for first, body in define_bodies(text):
        macro = re.match(r"\s*#\s*define\s+(\w+)", body)
        written = centre_write(body, main_holder, None, fills)
        if written is not None and (name, macro.group(1) if macro else None) not in CENTRE_WRITERS:
            number = first + body.count("\n", 0, written)
            errors.append(f"src/{name}:{number}: a macro writes the main chart's centre outside {CENTRE_OWNER} "
                          "(call mapwin::MoveChartCentre, so that the active object follows)")
    function = None
    function_depth = 0
    depth = 0
    # The names that stand for a main state, and those for a field of its
    # centre, each with the depth of braces it lives in.
    states = {}
    fields = {}
    for first, code in statements(text):
        if function is None:
            function = function_header(code)
            function_depth = depth
            if function is not None:
                # Names made outside (a declaration's parameters) end here.
                states.clear()
                fields.clear()
        # What this statement makes, blanked out of it before its writes
        # are looked for ("float& ra = s.CentreRA" writes nothing).
        made_states = set()
        made_fields = set()
        for copy in STATE_COPY.finditer(code):
            states.pop(copy.group(1), None)
            fields.pop(copy.group(1), None)
        for parameter in STATE_PARAMETER.finditer(code):
            made_states.add(parameter.group(1))
        holder = r"(?<![\w.>])(?:" + "|".join([MAIN_STATE] + [re.escape(s) for s in states]) + r")"
        for made in re.finditer(STATE_REFERENCE + holder + r"\b(?!\s*(?:\.|->))", code):
            made_states.add(made.group(1))
        reads = code
        for made in re.finditer(FIELD_REFERENCE + holder + CENTRE_FIELD, code):
            made_fields.add(made.group(1))
            reads = reads[:made.start()] + " " * (made.end() - made.start()) + reads[made.end():]
        holder = r"(?<![\w.>])(?:" + "|".join([MAIN_STATE] + [re.escape(s) for s in states.keys() | made_states]) + r")"
        alias = None
        if fields or made_fields:
            alias = r"(?<![\w.>:])\*?\s*(?:" + "|".join(re.escape(f) for f in fields.keys() | made_fields) + r")\b"
        written = centre_write(reads, holder, alias, fills)
        if written is not None and (name, function) not in CENTRE_WRITERS:
            number = first + reads.count("\n", 0, written)
            errors.append(f"src/{name}:{number}: writes the main chart's centre outside {CENTRE_OWNER} "
                          "(call mapwin::MoveChartCentre, so that the active object follows)")
        depth += code.count("{") - code.count("}")
        for made in made_states:
            states[made] = depth
        for made in made_fields:
            fields[made] = depth
        for names in (states, fields):
            for gone in [n for n, at in names.items() if at > depth]:
                del names[gone]
        if function is not None and depth <= function_depth:
            function = None
    return errors


def main(argv):
    src = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    errors = check(src)
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} fault(s); the floors: " + " < ".join(FLOORS))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
