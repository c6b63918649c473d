#!/usr/bin/env python3
"""Writes content/scenes/play/rival_fire.json: how the rival fires in each duel arena.

The rival has one shot in the air at a time. Each arena gives it a rhythm of its own that
a player can learn: the shot shows at the rival's muzzle for a moment before it flies (the
tell), then crosses the view at the arena's speed, low (jump it or shield it) or high (it
passes over a rider who stays down and hits one who jumps). The shot waits out of view on
the left between passes.

    python3 scripts/scenes/rival_fire.py
"""

import json
from pathlib import Path

MUZZLE, GONE, RIDER = 4.2, -11.0, -5.0
LOW, HIGH = -0.9, 0.45
OUT = Path(__file__).resolve().parents[2] / "content" / "scenes" / "play" / "rival_fire.json"

# Per arena: the loop's length and its passes (start, tell, speed in units a second, height).
ARENAS = {
    # the lab: a steady beat of low shots, the second a little quicker
    "FightLab": (8.8, [(0.0, 0.49, 5.2, LOW), (4.0, 0.54, 5.6, LOW)]),
    # the ice cave: slow gliding shots, two low, then a high one
    "FightSnow": (11.7, [(0.0, 0.3, 4.6, LOW), (3.9, 0.3, 4.6, LOW), (7.8, 0.3, 4.6, HIGH)]),
    # the cave: a long tell, then a low shot; a high one soon after it to stay down for
    "FightCave": (7.2, [(0.0, 0.74, 5.3, LOW), (3.67, 0.45, 5.0, HIGH)]),
    # the train: a quick low shot, a slow high one, a low one, then a breath
    "FightTrain": (11.0, [(0.0, 0.39, 5.9, LOW), (3.14, 0.32, 4.8, HIGH), (6.86, 0.4, 5.3, LOW)]),
}


def state(length, passes):
    keys = []
    for start, tell, speed, height in passes:
        flight = (MUZZLE - GONE) / speed
        if keys:
            if keys[-1][0] > start:
                raise SystemExit(f"a pass starts at {start} before the last one is gone")
            keys.append([round(start, 3), [GONE, keys[-1][1][1]]])
        keys.append([round(start, 3), [MUZZLE, height]])
        keys.append([round(start + tell, 3), [MUZZLE, height]])
        keys.append([round(start + tell + flight, 3), [GONE, height]])
    end = keys[-1][0]
    if end > length:
        raise SystemExit(f"passes run past the loop: {end} > {length}")
    keys.append([length, [GONE, keys[-1][1][1]]])
    return {"length": length, "loop": True, "position": keys}


def main():
    animations = {f"EnemyFire.{arena}": state(*pattern) for arena, pattern in ARENAS.items()}
    lines = [f"    {json.dumps(name)}: {json.dumps(s)}" for name, s in sorted(animations.items())]
    OUT.write_text('{\n  "animations": {\n' + ",\n".join(lines) + "\n  },\n  \"objects\": []\n}\n")


if __name__ == "__main__":
    main()
