#!/usr/bin/env bash
# Runs every file-reader fuzz target for a fixed number of inputs from a fixed
# random seed, starting from the committed seeds, under AddressSanitizer and
# UndefinedBehaviorSanitizer. The same inputs are tried on every run; any
# crash, sanitizer report, leak or hang fails the script.
# Usage: tools/fuzz/run_regression.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/fuzz/common.sh

runs=${FUZZ_RUNS:-150}
build_fuzz_targets

work="$fuzz_build_dir/regression"
rm -rf "$work"
# The targets run side by side; each one's inputs depend only on its seed.
pids=()
for target in "${fuzz_targets[@]}"; do
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  # New inputs go to the scratch corpus (the first folder); the seeds stay as
  # committed.
  "$fuzz_build_dir/${target}_fuzzer" -seed=1 -runs="$runs" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" "$fuzz_seed_dir/$target" \
    >"$work/$target/log.txt" 2>&1 &
  pids+=($!)
done
failed=()
for i in "${!pids[@]}"; do
  target=${fuzz_targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $target: $runs inputs, ok"
  else
    echo "fuzz $target: FAILED (log: $work/$target/log.txt)" >&2
    grep -E "ERROR|SUMMARY|runtime error|fuzz check failed" "$work/$target/log.txt" | head -5 >&2 || true
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed targets: ${failed[*]}" >&2
  exit 1
fi
