#!/usr/bin/env bash
# Installs what is missing, builds the program (release), prepares the data folder
# and starts Orvantix. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup/deps.sh build

build_dir=build/release
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTIX_TESTS=OFF "${launcher[@]}"
cmake --build "$build_dir" -j "$(nproc)"

# The data folder; the program's first run there asks for the folders and
# writes the settings file ORVANTIX.INI into it.
root=${XDG_DATA_HOME:-$HOME/.local/share}/orvantix
if [ -x tools/datagen/build_root.sh ]; then
  tools/datagen/build_root.sh "$build_dir" "$root"
fi
exec "$build_dir/orvantix" --root "$root" "$@"
