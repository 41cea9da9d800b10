# Shared by run_regression.sh and campaign.sh: builds the fuzz targets with
# clang into build/fuzz and sets the sanitizer options. Source it from the
# repository root.
# Absolute: the targets change their current folder to their data root.
fuzz_build_dir=$PWD/build/fuzz
fuzz_seed_dir=$PWD/tests/fuzz/seeds
fuzz_targets=(settings_file accessories_file resource_file star_file sky_outline catalogue_volume series_file
  galaxy_file track_file outline_file outline_text rich_text element_file position_reply obs_notes visual_binary_file horizon_file
  help_file slide_list atlas_files atlas_labels batch_config)

build_fuzz_targets() {
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  fi
  if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang++ is missing (Debian packages clang and libclang-rt-14-dev)" >&2
    return 1
  fi
  cmake -S tests/fuzz -B "$fuzz_build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
  cmake --build "$fuzz_build_dir" -j "$(nproc)"
}

# A small quarantine and no malloc fill keep the runs fast; leaks, sanitizer
# reports and timeouts stop a run.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16:max_malloc_fill_size=0:malloc_context_size=5
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
