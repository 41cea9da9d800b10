#!/usr/bin/env bash
# Builds the benchmark programs (release), makes sure the data root folder
# exists, runs every benchmark program of bench/ and prints, for each figure,
# its time and its ratio against its reference measured in the same run.
#
# Usage: bench/run.sh [benchmark filter regex]
#   ORVANTIX_ROOT       the data root folder (default: pipeline-data/root in
#                       the benchmark build folder, built when missing)
#   BENCH_REPETITIONS   runs of each benchmark; the median is shown (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup/deps.sh build

build_dir=build/bench
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
# The build and the data pipeline report on stderr; stdout holds the table.
{
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTIX_TESTS=OFF -DORVANTIX_BENCH=ON \
    "${launcher[@]}"
  cmake --build "$build_dir" -j "$(nproc)"
} >&2

root=${ORVANTIX_ROOT:-$PWD/$build_dir/pipeline-data/root}
tools/datagen/build_root.sh "$build_dir" "$root" >&2
export ORVANTIX_ROOT=$root

filter=${1:-.}
repetitions=${BENCH_REPETITIONS:-3}
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for program in "$build_dir"/bench/*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  echo "running $name" >&2
  "$program" --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
    --benchmark_out="$results/$name.json" --benchmark_out_format=json >/dev/null
done
python3 bench/ratios.py "$results"/*.json
