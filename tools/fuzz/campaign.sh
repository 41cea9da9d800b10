#!/usr/bin/env bash
# A longer fuzzing campaign of the file-reader targets, outside ./test.sh:
# each target runs for a time limit, all in parallel, with a corpus kept in
# build/fuzz/corpus/<target> between campaigns. A crash leaves its input in
# build/fuzz/artifacts/<target>/: fix the reader, then add the input to
# tests/fuzz/seeds/<target>/ (or a test) so that the regression run keeps it.
# Usage: tools/fuzz/campaign.sh [seconds per target] [target ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/fuzz/common.sh

seconds=${1:-600}
shift || true
if [ $# -gt 0 ]; then
  fuzz_targets=("$@")
fi
build_fuzz_targets

pids=()
for target in "${fuzz_targets[@]}"; do
  corpus="$fuzz_build_dir/corpus/$target"
  artifacts="$fuzz_build_dir/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  "$fuzz_build_dir/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$artifacts/" "$corpus" "$fuzz_seed_dir/$target" \
    >"$fuzz_build_dir/campaign-$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  target=${fuzz_targets[$i]}
  if wait "${pids[$i]}"; then
    echo "campaign $target: no failure ($(grep -E '^#[0-9]+' "$fuzz_build_dir/campaign-$target.log" | tail -1))"
  else
    status=1
    echo "campaign $target: FAILED, see $fuzz_build_dir/campaign-$target.log and $fuzz_build_dir/artifacts/$target/" >&2
  fi
done
exit $status
