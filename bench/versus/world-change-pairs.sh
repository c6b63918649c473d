#!/bin/bash
# Survival's world changes in alternating pairs: with the switches in BEFORE (by default
# the window's stand-ins and the scene's sprites prepared ahead turned off; for textures
# made in the frame that first shows them, BEFORE=HOVERBOARD_UPLOAD_AHEAD=0), then as the
# game draws. Prints, for each run,
# the load average at its start and the figures of each change (frames held for sprites,
# the longest the picture stood, presents more than 20 ms apart, the worst loop frame).
#
#     [BEFORE="NAME=VALUE ..."] bench/versus/world-change-pairs.sh [build/default] [pairs]
set -eu
build=${1:-build/default}
pairs=${2:-3}
before=${BEFORE:-HOVERBOARD_NEAR_SIZE=0 HOVERBOARD_PREPARE_RESERVE=0}
program=$build/bench/hoverboard_versus_bare
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$program" --child game 0 1 3 "$cache" >/dev/null # fills the pixel cache
for pair in $(seq "$pairs"); do
    for mode in before after; do
        load=$(cut -d' ' -f1 /proc/loadavg)
        if [ "$mode" = before ]; then
            # shellcheck disable=SC2086 # one NAME=VALUE a word
            figures=$(env $before "$program" --child game 0 1 3 "$cache")
        else
            figures=$("$program" --child game 0 1 3 "$cache")
        fi
        echo "pair $pair, $mode, load $load: $(echo "$figures" | tr ' ' '\n' | grep '^world_change' | tr '\n' ' ')"
    done
done
