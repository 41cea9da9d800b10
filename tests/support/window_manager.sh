#!/usr/bin/env bash
# Runs a test program on a virtual X display of its own (Xvfb, 1366x768) under
# a window manager (openbox), on Qt's X11 platform. The tests of which window
# has the keyboard run so: there, as on a desktop, a window is active only
# when the window manager made it so (the offscreen platform of the other
# tests makes every window active by itself). Xvfb picks a free display, so
# that runs side by side do not collide; both are stopped afterwards. A
# missing Xvfb or openbox fails the run (tools/setup/deps.sh test installs
# them). The exit status is the program's.
# Usage: tests/support/window_manager.sh <program> [arguments]
set -euo pipefail
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "window_manager.sh: $tool is missing (tools/setup/deps.sh test installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
openbox_pid=
program_pid=
cleanup() {
  for pid in $openbox_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
# A signal that ends this script ends the test program first (it would go on
# running without its display), then the servers go. The program gets TERM
# whatever the signal: started in the background by a shell that is not
# interactive, it ignores INT, and it may have been started with HUP ignored.
stop() {
  if [ -n "$program_pid" ]; then
    kill -s TERM "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  exit $((128 + $(kill -l "$1")))
}
for signal in TERM INT HUP; do
  trap "stop $signal" "$signal"
done

# Each server says through a pipe when it is ready: Xvfb writes its display
# number, openbox runs its start-up command once it manages the screen.
mkfifo "$work/display" "$work/manager"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display=
read -r -t 60 display <"$work/display" || true
if [ -z "$display" ]; then
  echo "window_manager.sh: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$display
# The user's own openbox settings are not read: the default ones hold. The
# start-up command finds its pipe in its environment, so that no path is
# parsed as part of a command line.
XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache WINDOW_MANAGER_READY=$work/manager \
  openbox --sm-disable --startup "sh -c 'echo ready >\"\$WINDOW_MANAGER_READY\"'" >"$work/openbox.log" 2>&1 &
openbox_pid=$!
# Opened for reading and writing, the pipe opens at once: opened for reading
# only, the open would wait for a writer with no time limit.
ready=
exec {manager}<>"$work/manager"
read -r -t 60 ready <&"$manager" || true
exec {manager}<&-
if [ "$ready" != ready ]; then
  echo "window_manager.sh: openbox did not start on $DISPLAY" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

# The program runs as a job of its own (keeping this script's input), so
# that a signal reaches the trap above while it runs.
status=0
ORVANTIX_TEST_PLATFORM=xcb "$@" <&0 &
program_pid=$!
wait "$program_pid" || status=$?
program_pid=
exit "$status"
