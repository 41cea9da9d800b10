#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those not yet installed.
# Usage: tools/setup/deps.sh build|test|screenshot
#   screenshot: the program's packages and the tools to run it on a virtual
#   display with a window manager and take a picture of it (Xvfb, openbox,
#   xdotool, ImageMagick's import)
set -euo pipefail

build_packages=(g++ cmake ninja-build ccache pkg-config qt6-base-dev qt6-serialport-dev
  libgl-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core python3)
# indi-bin: the INDI server and its LX200 driver, which a telescope test runs
# against the simulated mount. xvfb, openbox: the virtual display and the
# window manager that the tests of tests/desktop run under; libxcb1-dev: the
# X protocol library those tests read the window manager's stacking list with.
test_packages=(poppler-utils socat liberfa-dev clang libclang-rt-14-dev indi-bin xvfb openbox libxcb1-dev)
screenshot_packages=(xvfb xauth xdotool imagemagick openbox)

wanted=("${build_packages[@]}")
if [ "${1:-build}" = "test" ]; then
  wanted+=("${test_packages[@]}")
elif [ "${1:-build}" = "screenshot" ]; then
  wanted+=("${screenshot_packages[@]}")
fi

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing+=("$pkg") ;;
  esac
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "These Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
