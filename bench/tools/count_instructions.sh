#!/usr/bin/env bash
# Counts the instructions of main-map drawings of charts of the benchmark set
# with valgrind's callgrind, inside chart::DrawChart only: the first drawing
# of a chart in a fresh process, and a redraw of it once the drawings before
# have made what they keep (the third drawing). Instruction counts do not
# depend on the machine's load, so a change can be measured on a busy
# machine.
#
# Usage: bench/tools/count_instructions.sh CHART_DIGEST CHART...
#   CHART_DIGEST  the chart_digest program (build/bench/bench/tools/chart_digest)
#   CHART         a chart of the set: Orion/30, Cygnus/2, Pole/2+drag, M31/2 ...
# Prints "<chart> <first drawing> <redraw>" per chart; $ORVANTIX_ROOT as for
# the benchmarks. CALLGRIND_OUT (optional) keeps the profiles in that folder
# (<chart>.first.out, <chart>.twice.out and <chart>.thrice.out of one, two
# and three drawings).
set -euo pipefail
program=$1
shift
out=${CALLGRIND_OUT:-$(mktemp -d)}
mkdir -p "$out"
count() {  # profile file, chart names...
  local file=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect='chart::DrawChart*' \
    "$program" --draw "$@" >/dev/null 2>&1
  grep -E '^(summary|totals):' "$file" | head -1 | awk '{print $2}'
}
for chart in "$@"; do
  base="$out/$(echo "$chart" | tr '/+' '__')"
  first=$(count "$base.first.out" "$chart")
  twice=$(count "$base.twice.out" "$chart" "$chart")
  thrice=$(count "$base.thrice.out" "$chart" "$chart" "$chart")
  echo "$chart $first $((thrice - twice))"
done
[ -n "${CALLGRIND_OUT:-}" ] || rm -rf "$out"
