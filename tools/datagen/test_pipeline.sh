#!/usr/bin/env bash
# Pipeline test: builds the data root folder from the real packages into a folder
# under the build folder (never the user's data folder), checks every file, then
# shows that the checks reject damaged copies of the star, boundary, Milky Way,
# catalogue, galaxy, outline and label files and of the documents, runs the
# pipeline again over user files that it must keep, then takes the packages a second
# time offline to show that the package cache is reused. The catalogue
# databases are written by the program's own builder tool, built in <build_dir>.
# Prints the time and disk use of both runs.
# Registered as the CTest test pipeline.data (label "pipeline"); test.sh runs
# it only through CTest.
# Usage: bash tools/datagen/test_pipeline.sh <build_dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=${1:?usage: test_pipeline.sh <build_dir>}
mkdir -p "$build_dir"
out=$(cd "$build_dir" && pwd)/pipeline-data
cache=${XDG_CACHE_HOME:-$HOME/.cache}/orvantix
export PYTHONDONTWRITEBYTECODE=1

rm -rf "$out"
mkdir -p "$out"
disk_use() {
  du -sm "$@" 2>/dev/null | awk '{s += $1} END {print s + 0}'
}

# build.py checks the free disk space first and says what is missing.
start=$(date +%s)
python3 "$here/build.py" --root "$out/root" --cache "$cache" --build-dir "$build_dir"
first=$(( $(date +%s) - start ))
echo "pipeline: first run ${first} s; cache $(disk_use "$cache") MB, data folder $(disk_use "$out/root") MB"

# The checks must reject damaged copies of the files they passed.
python3 "$here/test_datagen.py" "$out/root" --cache "$cache" --build-dir "$build_dir"
python3 "$here/test_pictures_targets.py" "$out/root" --cache "$cache" --build-dir "$build_dir"

# An offline run takes every package from the cache or fails, naming what is
# missing. The first run has shown what the converters make of them, so only
# the package step runs a second time.
start=$(date +%s)
python3 - "$here" "$cache" <<'EOF'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from sources import PACKAGES, SourceError, ensure_sources
try:
    ensure_sources(sys.argv[2], offline=True, log=lambda message: print("datagen: " + message))
except SourceError as error:
    sys.exit("pipeline: the offline run failed: %s" % error)
print("pipeline: offline run found all %d packages in the cache" % len(PACKAGES))
EOF
second=$(( $(date +%s) - start ))
echo "pipeline: offline run ${second} s (packages taken from the cache)"

# The documents' checks reject damaged copies, and a second run keeps the
# user's files (the folder is put back as the first run left it).
start=$(date +%s)
python3 "$here/test_docs.py" "$out/root" --cache "$cache" --build-dir "$build_dir"
echo "pipeline: document tests and second run $(( $(date +%s) - start )) s"
