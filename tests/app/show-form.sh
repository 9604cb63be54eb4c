#!/usr/bin/env bash
# Runs inside an X server: starts SPOTCARD with ARGS and waits for a window
# whose whole title is CAPTION (the form's "FILE In Folder: FOLDER"), then
# closes it with Escape. Exit status 0 when that window appeared.
# Usage: show-form.sh SPOTCARD CAPTION [ARGS...]
set -u
spotcard=$1 caption=$2
shift 2
"$spotcard" "$@" &
pid=$!
pattern="^$(printf '%s' "$caption" | sed 's/[][\.*^$|+?(){}]/\\&/g')\$"
window=$(timeout 15 xdotool search --sync --onlyvisible --name "$pattern" | head -n 1)
shown=0
if [[ -z "$window" ]]; then
  shown=1
  echo "no window titled '$caption'; open windows:" >&2
  for w in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
    echo "  $(xdotool getwindowname "$w")" >&2
  done
fi
xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $shown
