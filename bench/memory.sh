#!/usr/bin/env bash
# Peak memory of the windowed game: starts it under a virtual display, lets the splash
# open the menu and the music play, asks it to quit (as closing the window does) and
# prints the peak resident size. Usage: bench/memory.sh [PROGRAM] [SECONDS]
set -euo pipefail
program=${1:-build/default/app/hoverboard}
seconds=${2:-6}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
report="$data/time.txt"
XDG_CONFIG_HOME="$data" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    timeout -s INT "$seconds" /usr/bin/time -v -o "$report" "$program" --data-dir "$data" || true
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")
echo "peak resident memory of the windowed game in the menu: $((peak / 1024)) MB ($peak kB)"
