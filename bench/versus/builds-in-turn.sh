#!/bin/bash
# Two builds of the game measured in alternating pairs, each pair with the load average
# at its start: start-up to the first present (a later start, warm pixel cache) against
# the bare window, and for the menu, the paused survival and the game over: CPU a second
# and frames drawn a second against a bare loop polling events at 60 Hz, and peak memory.
#
#     bench/versus/builds-in-turn.sh BEFORE_BUILD AFTER_BUILD [pairs, 3] [seconds, 3]
set -eu
before=$1
after=$2
pairs=${3:-3}
seconds=${4:-3}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
now() { python3 -c 'import time; print("%.6f" % time.clock_gettime(time.CLOCK_MONOTONIC))'; }
figure() { # NAME FIGURES
    echo "$2" | tr ' ' '\n' | sed -n "s/^$1=//p"
}
for build in "$before" "$after"; do # each build's pixel cache filled once
    "$build/bench/hoverboard_versus_bare" --child game 0 0.5 0 "$cache/$(basename "$build")" >/dev/null
done
echo "| pair (load) | build | start-up / bare window | menu: CPU ms/s, drawn/s, MB | paused survival | game over | polling loop CPU ms/s |"
echo "|---|---|---|---|---|---|---|"
for pair in $(seq "$pairs"); do
    load=$(cut -d' ' -f1 /proc/loadavg)
    for build in "$before" "$after"; do
        program=$build/bench/hoverboard_versus_bare
        own="$cache/$(basename "$build")"
        window=$(figure startup_ms "$("$build/bench/hoverboard_bare_window" "$(now)")")
        game=$(figure startup_ms "$("$program" --child game "$(now)" 0.5 0 "$own")")
        row="| $pair ($load) | $build | $game / $window ms |"
        for scene in 1 4 6; do
            played=$("$program" --child game 0 "$seconds" "$scene" "$own")
            row="$row $(awk -v c="$(figure cpu_per_s "$played")" 'BEGIN { printf "%.2f", 1000 * c }'),"
            row="$row $(figure painted_per_s "$played" | cut -c1-4), $(figure peak_mb "$played") |"
        done
        polling=$("$program" --child bare 0 "$seconds" 0 0 0 poll)
        echo "$row $(awk -v c="$(figure cpu_per_s "$polling")" 'BEGIN { printf "%.2f", 1000 * c }') |"
    done
done
