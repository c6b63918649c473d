#!/bin/bash
# Presents more than 20 and 33 ms apart in a survival run in a real window (a virtual X
# display), counted on the presents themselves, against the bare program drawing as many
# textured sprites of the same sizes for as long: in alternating pairs, each with the
# load average at its start. The first game run fills the pixel cache; the others start
# warm, as a player's second run does.
#
#     bench/versus/present-gaps.sh [build/default] [seconds, 300] [pairs, 1]
set -eu
build=${1:-build/default}
seconds=${2:-300}
pairs=${3:-1}
program=$build/bench/hoverboard_versus_bare
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER
inWindow() {
    xvfb-run -a -s "-screen 0 1280x720x24" "$program" "$@"
}
figure() { # NAME FIGURES
    echo "$2" | tr ' ' '\n' | sed -n "s/^$1=//p"
}
whole() { # NAME FIGURES, printed as a whole number (the figures come as %g)
    figure "$1" "$2" | awk '{ printf "%d", $1 }'
}
inWindow --child game 0 1 3 "$cache" >/dev/null # the pixel cache, as after a first run
echo "| run (load) | seconds | presents > 20 ms apart | > 33 ms | longest still | frames held for sprites |"
echo "|---|---|---|---|---|---|"
for pair in $(seq "$pairs"); do
    load=$(cut -d' ' -f1 /proc/loadavg)
    game=$(inWindow --child game 0 "$seconds" 3 "$cache")
    echo "| $pair game, survival ($load) | $seconds | $(figure gaps_over_20ms "$game") |" \
        "$(figure gaps_over_33ms "$game") | $(figure still_ms "$game") ms |" \
        "$(figure held_frames "$game") |"
    sprites=$(($(whole sprites "$game") + $(whole texts "$game")))
    load=$(cut -d' ' -f1 /proc/loadavg)
    bare=$(inWindow --child bare 0 "$seconds" "$sprites" \
        "$(whole texture_bytes "$game")" "$(whole drawn_pixels "$game")" draw)
    echo "| $pair bare, $sprites sprites ($load) | $seconds | $(figure gaps_over_20ms "$bare") |" \
        "$(figure gaps_over_33ms "$bare") | $(figure still_ms "$bare") ms | |"
done
