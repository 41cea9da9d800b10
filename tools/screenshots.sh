#!/usr/bin/env bash
# Pictures of the program as a user sees it: for each screen size it starts
# Orvantix on a virtual screen (Xvfb) with a window manager (openbox) and saves
# a picture of the whole screen at start-up, after a go-to to M 31 typed into
# the toolbox's object box, on every page of the toolbox's tab strips and on
# every tab of the Quick Finder panel, and of the windows that open from the
# toolbox: the floating viewer on M 42, the all-sky view on M 13 and the
# chart after it, the help reader and the print preview; geometry.txt beside them
# says where the windows were at start-up and where each of those windows
# opened.
#
# With "readme" first, it makes the README's pictures instead, at 1366x768
# only: the map with the toolbox folded after a go-to to M 42, the floating viewer on
# M 42, the Info tab's altitude plot of the day and the print preview, saved
# with fewer colours as small PNG files in docs/ of the checkout (the
# picture folder is ignored). Run it again when the windows change.
#
# Usage: tools/screenshots.sh [readme] [data folder] [picture folder]
#   data folder      the data root (default: pipeline-data/root of the release
#                    build, built when missing). It is copied first: the
#                    program writes its settings file into its root.
#   picture folder   where the pictures go (default: build/screenshots); one
#                    folder per screen size, named after it.
#   ORVANTIX_BIN     the program to run (default: the release build made here)
#   SCREEN_SIZES     the screen sizes (default: "1366x768 1920x1080")
#   XVFB_DISPLAY     the number of the virtual display to use (default: the
#                    first free one)
set -euo pipefail
cd "$(dirname "$0")/.."
readme=false
if [ "${1:-}" = readme ]; then
  readme=true
  shift
  SCREEN_SIZES=1366x768
fi
tools/setup/deps.sh screenshot

build_dir=build/release
if [ -z "${ORVANTIX_BIN:-}" ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  fi
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTIX_TESTS=OFF "${launcher[@]}" >/dev/null
  cmake --build "$build_dir" -j "$(nproc)" >/dev/null
  ORVANTIX_BIN=$build_dir/orvantix
fi
program=$(realpath "$ORVANTIX_BIN")

data=${1:-}
if [ -z "$data" ]; then
  data=$PWD/$build_dir/pipeline-data/root
  tools/datagen/build_root.sh "$build_dir" "$data" >&2
fi
data=$(realpath "$data")
[ -f "$data/TARVO.RES" ] || { echo "not a data folder (no TARVO.RES): $data" >&2; exit 1; }
out=$(realpath -m "${2:-build/screenshots}")
$readme || mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits (at most $2 seconds, default 60) for a visible window whose title
# matches $1 and prints its id.
wait_window() {
  local name=$1 limit=${2:-60} id
  for _ in $(seq $((limit * 10))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "no window \"$name\" after $limit s" >&2
  return 1
}

# Waits until no visible window's title matches $1 (at most $2 seconds).
wait_gone() {
  local name=$1 limit=${2:-120}
  for _ in $(seq $((limit * 10))); do
    xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
}

shot() {
  sleep "${2:-1}"
  import -window root "$screen_dir/$1.png"
  echo "  $screen_dir/$1.png"
}

keys() { xdotool key --delay 60 "$@"; sleep 0.3; }

# A left click at a point of a window, in pixels from its inner top-left
# corner (the toolbox's controls keep their places inside it on every screen).
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.5; }

# A go-to typed into the toolbox's object box.
go_to() {
  xdotool windowactivate --sync "$toolbox"
  keys alt+o ctrl+a
  xdotool type --delay 80 "$1"
  keys Return
}

# Where a window shown now is, as the window manager has it.
record_place() {
  echo "$1: $(xdotool search --onlyvisible --name "$1" getwindowgeometry | tr -s ' \n' ' ')" >>"$screen_dir/geometry.txt"
}

# The toolbox's main tab strip with its first tab (" Main ") in front: from
# the object box, Tab passes the other go-to boxes, the zoom tabs and the
# tab and report buttons; the arrow keys then change the tab.
main_tab_strip() {
  xdotool windowactivate --sync "$toolbox"
  keys alt+o
  for _ in $(seq 18); do keys Tab; done
  for _ in $(seq 8); do keys Left; done
}

# The View page of the Main tab in front, whatever page of the strip inside
# the Main tab was shown last (the tour leaves it on the last one): Tab
# reaches that strip's tabs, Left goes to its first tab, and Shift+Tab back
# to the main strip; the toolbox is raised and the page given time to show.
main_view_page() {
  main_tab_strip
  keys Tab
  for _ in $(seq 6); do keys Left; done
  keys shift+Tab
  xdotool windowraise "$toolbox"
  sleep 1
}

# The floating viewer on an object: "Docked" unticked on Main > View, then a
# go-to; a click that did not take (no viewer window after the go-to) is
# made once more.
undocked_viewer_on() {
  local object=$1 caption=$2
  for _ in 1 2; do
    main_view_page
    click_in "$toolbox" "${docked_box[@]}"
    go_to "$object"
    wait_window "$caption" 10 >/dev/null && return 0
  done
  echo "the floating viewer did not open on $object" >&2
  return 1
}

# Docks the viewer again: Escape on the map hides the floating viewer, and
# "Docked" is ticked on Main > View (Escape alone leaves it unticked, so that
# the next go-to would open the floating viewer again).
dock_viewer() {
  xdotool windowactivate --sync "$(wait_window "Orvantix - Main Map")"
  keys Escape
  wait_gone "Viewer - " 10
  main_view_page
  click_in "$toolbox" "${docked_box[@]}"
}

# A go-to with the viewer docked: where the floating viewer opens after it
# (the click on "Docked" did not take), the viewer is docked once more and
# the go-to made again.
go_to_docked() {
  go_to "$1"
  sleep 2
  if xdotool search --onlyvisible --name "Viewer - " >/dev/null 2>&1; then
    dock_viewer
    go_to "$1"
    sleep 2
    if xdotool search --onlyvisible --name "Viewer - " >/dev/null 2>&1; then
      echo "the viewer did not dock" >&2
      return 1
    fi
  fi
}

# Places inside the toolbox (pixels from its inner top-left corner): the
# "Docked" box of Main > View, the zoom tabs "FS" (the all-sky view) and "4º",
# the "Draft" button of the Edit page, the "Ref" button and the help reader's
# button ("?") of the Main page's tool grid.
docked_box=(88 355)
full_sky_tab=(131 130)
four_degree_tab=(92 130)
draft_button=(26 566)
help_button=(234 538)

# The first run on a folder without a settings file: the program says so and
# opens the folder setup window, whose "Proceed" writes the settings file for
# the folder given; the messages that follow are answered with their default
# button, and the program is stopped once the file is there.
first_run() {
  local root=$1 pid
  "$program" --root "$root" >"$work/first-run.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  xdotool windowactivate --sync "$(wait_window "INI file not found")"
  keys Return
  xdotool windowactivate --sync "$(wait_window "Initialize Orvantix")"
  # From the first folder box, backwards over "Cancel" to "Proceed".
  keys shift+Tab shift+Tab space
  for _ in $(seq 60); do
    [ -f "$root/ORVANTIX.INI" ] && break
    keys Return
    sleep 0.5
  done
  [ -f "$root/ORVANTIX.INI" ] || { echo "the first run wrote no settings file" >&2; exit 1; }
  sleep 1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# The pages of the toolbox's main tab strip: how many pages the strip inside
# each tab has (0: none), and their names for the pictures.
main_tabs=(main info plan solar lx200 edit setup adds)
declare -A inner_pages=([main]="view conf obs key map his" [info]="data notes day month year find"
  [plan]="database cross-search output" [solar]="sky comets asteroids planet model"
  [lx200]="telescope serial-port port-monitor" [edit]="" [setup]="config date-time colours instrument"
  [adds]="image binary ephem overlay system")
finder_tabs=(qfinder targets where when fields)

# The tour: the start, a go-to, every page of the tab strips, the Quick
# Finder's tabs and the windows opened from the toolbox.
tour_pictures() {
  shot 01-start 3
  # Where the windows are, as the window manager has them.
  for name in "Orvantix - Main Map" "Orvantix - Toolbox"; do
    echo "$name: $(xdotool search --onlyvisible --name "$name" getwindowgeometry | tr -s ' \n' ' ')"
  done >"$screen_dir/geometry.txt"

  # The go-to: the object box is the one captioned "Object" (Alt+O).
  xdotool windowactivate --sync "$toolbox"
  keys alt+o ctrl+a
  xdotool type --delay 80 "M 31"
  keys Return
  shot 02-goto-m31 3

  # The main tab strip: from the object box, Tab passes the other go-to
  # boxes (RA, Dec, Field, Jump), the zoom tabs and the twelve tab and report
  # buttons to reach the strip's tabs; the arrow keys change the tab, Tab
  # goes to the tabs of the strip inside the page and Shift+Tab back.
  xdotool windowactivate --sync "$toolbox"
  keys alt+o
  for _ in $(seq 18); do keys Tab; done
  n=3
  for i in "${!main_tabs[@]}"; do
    tab=${main_tabs[$i]}
    [ "$i" -gt 0 ] && keys Right
    pages=(${inner_pages[$tab]})
    if [ ${#pages[@]} -eq 0 ]; then
      shot "$(printf %02d $n)-$tab"
      n=$((n + 1))
      continue
    fi
    keys Tab
    for j in "${!pages[@]}"; do
      [ "$j" -gt 0 ] && keys Right
      shot "$(printf %02d $n)-$tab-${pages[$j]}"
      n=$((n + 1))
    done
    keys shift+Tab
  done

  # The Quick Finder panel: Alt+C reaches its first list, Shift+Tab its tabs.
  keys alt+c shift+Tab
  for i in "${!finder_tabs[@]}"; do
    [ "$i" -gt 0 ] && keys Right
    shot "$(printf %02d $n)-finder-${finder_tabs[$i]}"
    n=$((n + 1))
  done

  # The windows opened from the toolbox. The floating viewer: "Docked"
  # unticked on Main > View, then a go-to to M 42 (its picture is larger than
  # a small screen); then the viewer is docked again.
  undocked_viewer_on "M 42" "Viewer - NGC1976/M42"
  shot "$(printf %02d $n)-viewer-undocked-m42" 3
  n=$((n + 1))
  record_place "Viewer - "
  dock_viewer
  # The all-sky view on M 13 from the zoom tab "FS", with the pointer over
  # the map; the tab "4º" leaves it for a chart again.
  go_to_docked "M 13"
  click_in "$toolbox" "${full_sky_tab[@]}"
  xdotool mousemove --window "$(wait_window "Orvantix - Main Map")" 900 300
  shot "$(printf %02d $n)-allsky-m13" 4
  n=$((n + 1))
  click_in "$toolbox" "${four_degree_tab[@]}"
  shot "$(printf %02d $n)-allsky-left-4deg" 3
  n=$((n + 1))
  # The help reader (the library and its tables) from the "?" button of the
  # Main page's tool grid; Escape closes it.
  main_tab_strip
  click_in "$toolbox" "${help_button[@]}"
  wait_window "reference" >/dev/null
  shot "$(printf %02d $n)-help-reader" 2
  n=$((n + 1))
  record_place "reference"
  keys Escape
  # The print preview of "Draft" on the Edit page; Escape closes it.
  main_tab_strip
  for _ in $(seq 5); do keys Right; done
  click_in "$toolbox" "${draft_button[@]}"
  wait_window "Print Preview" >/dev/null
  shot "$(printf %02d $n)-print-preview" 2
  n=$((n + 1))
  record_place "Print Preview"
  keys Escape
}

# The README's pictures: the map and the folded toolbox after a go-to to M 42, the
# Info tab's altitude plot of the day ("Day"), the floating viewer on M 42
# and the print preview of "Draft".
readme_pictures() {
  sleep 3
  go_to "M 42"
  # The toolbox folded to its left column ("<<", then "Compact toolbox"),
  # so that the object and its card show on the map.
  click_in "$toolbox" 10 8
  keys Down Return
  shot map-and-toolbox 3
  main_tab_strip
  keys Right Tab Right Right
  shot altitude-plot 2
  undocked_viewer_on "M 42" "Viewer - NGC1976/M42"
  shot viewer 3
  dock_viewer
  main_tab_strip
  for _ in $(seq 5); do keys Right; done
  click_in "$toolbox" "${draft_button[@]}"
  wait_window "Print Preview" >/dev/null
  shot print-preview 2
  keys Escape
}

# Saves the README's pictures into docs/ with at most 128 colours, which keeps
# each file small.
save_readme_pictures() {
  mkdir -p docs
  for name in map-and-toolbox altitude-plot viewer print-preview; do
    convert "$screen_dir/$name.png" -colors 128 "PNG8:docs/$name.png"
    echo "  docs/$name.png ($(du -k "docs/$name.png" | cut -f1) kB)"
  done
}

for size in ${SCREEN_SIZES:-1366x768 1920x1080}; do
  echo "screen $size"
  screen_dir=$out/$size
  $readme && screen_dir=$work/$size/pictures
  mkdir -p "$screen_dir"
  root=$work/$size/root
  mkdir -p "$root" "$work/$size/home" "$work/$size/runtime"
  chmod 700 "$work/$size/runtime"
  cp -r "$data/." "$root/"

  if [ -n "${XVFB_DISPLAY:-}" ]; then
    Xvfb ":$XVFB_DISPLAY" -screen 0 "${size}x24" -nolisten tcp 2>"$work/$size/xvfb.log" &
    echo "$XVFB_DISPLAY" >"$work/$size/display"
    for _ in $(seq 100); do DISPLAY=:$XVFB_DISPLAY xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  else
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/$size/display" 2>"$work/$size/xvfb.log" &
  fi
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 100); do [ -s "$work/$size/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -1 "$work/$size/display")
  export XDG_DATA_HOME=$work/$size/home XDG_CONFIG_HOME=$work/$size/home XDG_RUNTIME_DIR=$work/$size/runtime
  openbox >"$work/$size/openbox.log" 2>&1 &
  openbox_pid=$!
  pids+=("$openbox_pid")
  sleep 1

  [ -f "$root/ORVANTIX.INI" ] || first_run "$root"

  "$program" --root "$root" >"$work/$size/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  toolbox=$(wait_window "Orvantix - Toolbox")
  wait_window "Orvantix - Main Map" >/dev/null
  wait_gone "Preparing ephemerides"
  if $readme; then
    readme_pictures
    save_readme_pictures
  else
    tour_pictures
  fi

  kill "$program_pid" "$openbox_pid" "$xvfb" 2>/dev/null || true
  wait "$program_pid" "$openbox_pid" "$xvfb" 2>/dev/null || true
done
$readme || echo "pictures in $out"
