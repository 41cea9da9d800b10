#!/usr/bin/env bash
# A longer fuzzing campaign of the file-reader targets, outside ./test.sh:
# each target runs for a time limit, a few at a time, with a corpus kept in
# build/fuzz/corpus/<target> between campaigns. A crash, timeout, leak or
# out-of-memory stop leaves its input in build/fuzz/artifacts/<target>/: fix
# the reader, then add the input to tests/fuzz/seeds/<target>/ (or a test) so
# that the regression run keeps it. At the end a table gives, per target, the
# inputs executed, the corpus size and the result.
# Usage: tools/fuzz/campaign.sh [--seed N] [--jobs N] [--total SECONDS]
#                               [seconds per target] [target ...]
#   --seed N       libFuzzer random seed (default: chosen by libFuzzer)
#   --jobs N       targets run at the same time (default: the number of cores)
#   --total S      time for the whole campaign in target-seconds, split evenly
#                  between the targets (overrides seconds per target)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/fuzz/common.sh

seed=
jobs=$(nproc)
total=
while [ $# -gt 0 ]; do
  case $1 in
    --seed) seed=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --total) total=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "campaign: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
seconds=${1:-600}
shift || true
if [ $# -gt 0 ]; then
  fuzz_targets=("$@")
fi
if [ -n "$total" ]; then
  seconds=$((total / ${#fuzz_targets[@]}))
  if [ "$seconds" -lt 1 ]; then
    seconds=1
  fi
fi
build_fuzz_targets

seed_args=()
log_tag=
if [ -n "$seed" ]; then
  seed_args=(-seed="$seed")
  log_tag=-seed$seed
fi
echo "campaign: ${#fuzz_targets[@]} targets, $seconds s each, $jobs at a time${seed:+, seed $seed}"

log_of() { echo "$fuzz_build_dir/campaign-$1$log_tag.log"; }

running=0
for target in "${fuzz_targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  corpus="$fuzz_build_dir/corpus/$target"
  artifacts="$fuzz_build_dir/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  "$fuzz_build_dir/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 "${seed_args[@]}" -artifact_prefix="$artifacts/" "$corpus" "$fuzz_seed_dir/$target" \
    >"$(log_of "$target")" 2>&1 &
  running=$((running + 1))
done
wait || true

# The result of each target comes from its log: libFuzzer names the kind of
# failure and the file it wrote the input to.
status=0
printf '%-20s %12s %8s  %s\n' target inputs corpus result
for target in "${fuzz_targets[@]}"; do
  log=$(log_of "$target")
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus_size=$(find "$fuzz_build_dir/corpus/$target" -type f | wc -l)
  result=ok
  if grep -q 'ERROR: libFuzzer: timeout' "$log"; then
    result=timeout
  elif grep -q -e 'ERROR: libFuzzer: out-of-memory' -e 'ERROR: libFuzzer: malloc' "$log"; then
    result=oom
  elif grep -q 'ERROR: LeakSanitizer' "$log"; then
    result=leak
  elif grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' -e 'ERROR: libFuzzer' "$log"; then
    result=crash
  elif ! grep -q '^Done [0-9]* runs' "$log"; then
    result="did not finish"
  fi
  if [ "$result" != ok ]; then
    status=1
    artifact=$(sed -n 's/.*Test unit written to //p' "$log" | tail -1)
    result="$result ${artifact:-(no artifact)}, see $log"
  fi
  printf '%-20s %12s %8s  %s\n' "$target" "${inputs:-?}" "$corpus_size" "$result"
done
exit $status
