#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test. Exits non-zero on any failure. At its end it prints how
# long each stage took.
set -euo pipefail
cd "$(dirname "$0")"

stages=()
stage_start=$SECONDS
# Ends the current stage: records its name and time, starts the next.
stage_done() {
  stages+=("$(printf '%-12s %5d s' "$1" $((SECONDS - stage_start)))")
  stage_start=$SECONDS
}
print_stages() {
  echo "== stage times =="
  printf '%s\n' "${stages[@]}"
  printf '%-12s %5d s\n' total "$SECONDS"
}
trap print_stages EXIT

tools/setup/deps.sh test
stage_done install
python3 -B tools/check_layers_test.py
python3 tools/check_layers.py
stage_done layers

build_dir=build/asan
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
# Line tables only (-g1): the sanitizers' reports still name file and line of
# every frame, and the compiler and linker do a third less work than with full
# debug information. A developer who wants a debugger's view of the variables
# configures a build folder of their own with -g.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DORVANTIX_SANITIZE=ON -DORVANTIX_TESTS=ON "${launcher[@]}"
cmake --build "$build_dir" -j "$jobs"
stage_done build

# The fuzz targets' clang build runs beside CTest at the lowest priority: it
# takes the cores that CTest leaves idle (the suites waiting on the serial
# link, the tail of suites that wait for the data pipeline) and yields them to
# the tests otherwise. Its time is its own stage below.
fuzz_build_log=build/fuzz-build.log
mkdir -p build
# Its own process group, so that an early exit stops the whole build.
setsid nice -n 19 bash -c 'start=$(date +%s)
  source tools/fuzz/common.sh
  if build_fuzz_targets; then rc=0; else rc=$?; fi
  echo "fuzz build: $(( $(date +%s) - start )) s, exit $rc"
  exit $rc' >"$fuzz_build_log" 2>&1 &
fuzz_build_pid=$!
trap 'kill -- -"$fuzz_build_pid" 2>/dev/null || true; print_stages' EXIT

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The data pipeline is the CTest test pipeline.data, which runs beside the
# tests that need no data folder; its own time is taken from CTest's log.
ctest_log=$build_dir/ctest-output.txt
# Two lanes more than cores: the telescope suites spend most of their time
# waiting for the serial link's replies and time-outs, and would otherwise
# hold a core idle each.
(cd "$build_dir" && ctest --output-on-failure -j "$((jobs + 2))") 2>&1 | tee "$ctest_log"
stage_done ctest
pipeline_secs=$(sed -n 's/.* pipeline\.data .*Passed *\([0-9.]*\) sec.*/\1/p' "$ctest_log" | head -n 1)
stages+=("$(printf '%-12s %5.0f s  (within ctest)' pipeline "${pipeline_secs:-0}")")

# The file readers under libFuzzer: a fixed number of inputs from a fixed seed
# for each target (the build started beside CTest; what is left of it
# finishes here).
if ! wait "$fuzz_build_pid"; then
  cat "$fuzz_build_log" >&2
  echo "fuzz: the clang build of the fuzz targets failed" >&2
  exit 1
fi
fuzz_build_secs=$(sed -n 's/^fuzz build: \([0-9]*\) s.*/\1/p' "$fuzz_build_log")
stage_done "fuzz wait"
stages+=("$(printf '%-12s %5d s  (beside ctest)' "fuzz build" "${fuzz_build_secs:-0}")")
tools/fuzz/run_regression.sh
stage_done fuzz
