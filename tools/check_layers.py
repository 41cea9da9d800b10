#!/usr/bin/env python3
"""Checks that the folders of src/ only include headers from their own floor or below.

The folders of src/ are stacked in floors (FLOORS below, lowest first). A file may
include a header of its own folder or of any folder lower down; an include of a
higher folder is an error, as is a folder of src/ that has no floor yet or an
include that names no file of src/. Higher folders call lower ones through the
hooks of core/app_hooks.h instead.

Usage: tools/check_layers.py [SRC_DIR]   (default: the src/ next to tools/)
Prints each faulty include as path:line and exits 1 when there is any.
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
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc"}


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


def check(src):
    src = src.resolve()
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
            there = folder_of(target, src)
            if there not in rank:
                errors.append(f'{where}: "{match.group(1)}" is in no floor')
            elif rank[there] > rank[here]:
                errors.append(f'{where}: {here} includes "{match.group(1)}" '
                              f"from the higher floor {there}")
    return errors


def main(argv):
    src = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    errors = check(src)
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} include(s) break the floors " + " < ".join(FLOORS))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
