"""Runs the program's own database builder on the source lines the converters
write, so that the sort keys, constellations and atlas chart numbers of the
catalogue databases come from the code the program runs.

The builder is the command-line tool orvantix_dbbuild that CMake builds into
the build folder (build.py --build-dir). Without it, a database step writes
and checks its source lines only and says that no volume was written.
"""

import os
import subprocess

TOOL = "orvantix_dbbuild"


def tool_path(ctx, name=TOOL):
    """A command-line tool of the build folder (the builder by default), or
    None."""
    if ctx.build_dir is None:
        return None
    path = ctx.build_dir / name
    return path if path.is_file() and os.access(path, os.X_OK) else None


def build_database(ctx, folder, source_relpath, source_bytes):
    """Writes a database's source lines into the staging folder and, when the
    tool is built, its volumes into the staging folder's copy of folder."""
    source = ctx.output(source_relpath)
    source.write_bytes(source_bytes)
    lines = source_bytes.count(b"\r\n")
    tool = tool_path(ctx)
    if tool is None:
        ctx.log("%s: %d source lines; no volumes written: the builder tool %s is not built%s"
                % (folder, lines, TOOL, "" if ctx.build_dir is None else " in " + str(ctx.build_dir)))
        return
    target = ctx.output(folder + "/SAC.DAT").parent
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([str(tool), "--root", str(ctx.out_dir), str(source), str(target)],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env, check=False)
    if result.returncode != 0:
        raise ValueError("%s failed for %s (exit status %d):\n%s" % (TOOL, folder, result.returncode,
                                                                    result.stdout.strip()))
    ctx.log("%s: %d source lines built into %s" % (folder, lines, ", ".join(
        sorted(p.name for p in target.iterdir() if p.is_file()))))
