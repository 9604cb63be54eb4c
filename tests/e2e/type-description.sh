#!/usr/bin/env bash
# Runs inside an X server: starts spotcard on WAVE, goes to the description
# field by its access key, types TEXT and presses Enter, then waits for the
# program to end. Exit status 0 when it ended by itself.
# Usage: type-description.sh SPOTCARD WAVE TEXT
set -u
spotcard=$1 wave=$2 text=$3
"$spotcard" "$wave" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --class spotcard | head -n 1)
if [[ -z "$window" ]]; then
  echo "the form did not appear" >&2
  kill "$pid" 2>/dev/null
  exit 1
fi
sleep 0.3  # the form takes the keyboard once it is mapped
xdotool key --clearmodifiers alt+d
xdotool type --delay 15 "$text"
xdotool key Return
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the form did not close" >&2
  kill "$pid"
  exit 1
fi
wait "$pid"
