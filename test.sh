#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup/deps.sh test
python3 tools/check_layers.py

build_dir=build/asan
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DORVANTIX_SANITIZE=ON -DORVANTIX_TESTS=ON "${launcher[@]}"
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -x tools/datagen/test_pipeline.sh ]; then
  tools/datagen/test_pipeline.sh "$build_dir"
fi
(cd "$build_dir" && ctest --output-on-failure -j "$jobs")

# The file readers under libFuzzer: a separate clang build, a fixed number of
# inputs from a fixed seed for each target.
tools/fuzz/run_regression.sh
