#!/usr/bin/env bash
# Runs a command and fails when it changed the program's per-user data folder
# ($XDG_DATA_HOME/orvantix/, by the XDG rule ~/.local/share/orvantix/ when
# XDG_DATA_HOME is unset or relative): the type, mode, size, modification time
# and, for files, SHA-256 of every entry are compared before and after. A
# folder that is missing before must still be missing after.
# Exits with the command's status, or 1 when the folder changed.
# Usage: tools/check_user_data_untouched.sh COMMAND [ARG...]
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi
data_home=${XDG_DATA_HOME:-}
if [[ $data_home != /* ]]; then
  data_home=$HOME/.local/share
fi
folder=$data_home/orvantix

snapshot() {
  if [ ! -e "$folder" ]; then
    echo "missing"
    return
  fi
  (cd "$folder" && find . -printf '%y %m %s %T@ %p\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

before=$(mktemp)
after=$(mktemp)
trap 'rm -f "$before" "$after"' EXIT
snapshot >"$before"
status=0
"$@" || status=$?
snapshot >"$after"
if ! diff -u "$before" "$after" >&2; then
  echo "user data folder $folder: CHANGED by $*" >&2
  exit 1
fi
if [ "$(cat "$before")" = missing ]; then
  echo "user data folder $folder: still missing"
else
  echo "user data folder $folder: unchanged ($(grep -c '^[dfl] ' "$before") entries)"
fi
exit "$status"
