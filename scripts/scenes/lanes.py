#!/usr/bin/env python3
"""Writes content/scenes/play/lanes.json: the course of every moving group in every level.

Each group object of the play scene (a lane carrying enemies, crystals or a bomb) has one
animation state per level it takes part in, named "<object>.<level>"; the object's
LaneScript plays the one of the level being played and hides the object where it has
none. A pass crosses the view from the right (x 11.5, out of view) to the left (x -13).

Why the passes are this fast and this far apart: a hit enemy is hidden and comes back 3 s
later (4.25 s after the ultimate power, 4 s for the spiked ball) wherever its lane has
carried it. A pass that takes at most 5 s from x 11.5 to -13 carries an enemy hit anywhere
the fire or the power can reach behind the rider 3 s later, and passes of one lane at
least 7.5 s apart (10.5 s in survival, where lanes run 1.7 times as fast) keep it out of
view until its return. tests/game/enemies/LaneReturnTest.cpp checks every lane.

    python3 scripts/scenes/lanes.py
"""

import json
from pathlib import Path

RIGHT, LEFT = 11.5, -13.0
OUT = Path(__file__).resolve().parents[2] / "content" / "scenes" / "play" / "lanes.json"


def lane(length, *passes):
    """Keys of a looping state: each pass is (start, duration, heights) where heights is
    one y for a straight pass or a list of (fraction of the way, y). A pass that runs past
    the end of the loop goes on at its beginning."""
    keys = []
    for start, duration, heights in passes:
        if not isinstance(heights, list):
            heights = [(0, heights), (1, heights)]
        keys.append((start - 0.002, LEFT, heights[0][1]))
        for fraction, y in heights:
            keys.append((start + duration * fraction, RIGHT + (LEFT - RIGHT) * fraction, y))
    keys.sort()
    wrapped = [k for k in keys if k[0] > length]
    if wrapped:
        # split the pass at the loop's end: the same point ends the loop and starts it
        before = max(k for k in keys if k[0] <= length)
        after = min(wrapped)
        share = (length - before[0]) / (after[0] - before[0])
        cut = tuple(b + (a - b) * share for a, b in zip(after[1:], before[1:]))
        keys = [(0, *cut)] + [(t - length, x, y) for t, x, y in wrapped] + \
               [k for k in keys if k[0] <= length] + [(length, *cut)]
    else:
        keys = [k for k in keys if k[0] >= 0]
        if keys[0][0] > 0:
            keys.insert(0, (0, LEFT, keys[0][2]))
        keys.append((length, LEFT, keys[-1][2]))
    times = [k[0] for k in keys]
    assert times == sorted(times), f"passes overlap in a loop of {length}: {times}"
    assert abs(keys[0][1]) > 9.65 or keys[1][0] > 0 and keys[0][1] > 9.65, "a level must not start with something in view"
    return {"length": length, "loop": True,
            "position": [[round(t, 3), [round(x, 3), round(y, 3)]] for t, x, y in keys]}


def still(x, y):
    """A carried object that takes part in the level at its place in its group."""
    return {"length": 1, "loop": True, "position": [[0, [x, y]]]}


def bob(x, low, high):
    """A carried flyer that takes part in the level, bobbing at its place in its group."""
    return {"length": 1.2, "loop": True,
            "position": [[0, [x, high]], [0.6, [x, low]], [1.2, [x, high]]]}


# Heights of the flyers' lanes (the flyer itself hangs 0.3 above its lane and bobs).
HEAD = -0.3
SWOOP = [(0, 1.6), (0.2, 1.5), (0.4, HEAD), (1, HEAD)]  # ice cave: dives at the rider
WAVE = [(0, HEAD), (0.25, 0.9), (0.45, HEAD), (0.6, HEAD), (1, 0.9)]  # cave: rises and dips

LANES = {
    # kind-3 walkers, two to a group
    "MoveObject": {
        "Lab1": lane(7.5, (0.0, 4.5, 0)),
        "Lab2": lane(8.0, (0.5, 4.5, 0)),
        "Lab3": lane(9.0, (2.0, 4.5, 0)),
        "Snow1": lane(7.0, (0.8, 4.0, 0)),
        "Snow2": lane(10.0, (3.0, 4.0, 0)),
        "Snow3": lane(12.0, (6.0, 4.0, 0)),
        "Cave1": lane(9.6, (0.6, 4.8, 0)),
        "Cave2": lane(9.6, (1.0, 4.8, 0)),
        "Cave3": lane(14.4, (2.0, 4.8, 0)),
        "Survival": lane(12.0, (0.5, 4.5, 0)),
        "Fight": lane(10.0, (2.0, 4.5, 0)),
    },
    "Walker2": {level: still(1.8, -1.0) for level in
                ["Lab2", "Snow3", "Cave1", "Cave2", "Survival", "Fight"]},
    "MoveObject3": {
        "Lab1": lane(7.5, (3.0, 4.5, 0)),
        "Snow1": lane(7.0, (2.9, 4.0, 0)),
        "Cave1": lane(9.6, (4.7, 4.8, 0)),
    },
    # the fast walker (hidden in every world's first level)
    "MoveFastObject": {
        "Lab2": lane(8.0, (4.4, 3.5, 0)),
        "Lab3": lane(9.0, (5.0, 3.5, 0)),
        "Snow2": lane(10.0, (6.5, 3.2, 0)),
        "Cave2": lane(9.6, (5.7, 3.8, 0)),
        "Survival": lane(12.0, (6.5, 3.5, 0)),
    },
    # the spiked ball: only the ultimate power removes it
    "SpikedLane": {
        "Lab1": lane(15.0, (9.0, 4.5, -1.0)),
        "Lab2": lane(12.0, (7.4, 4.5, -1.0)),
        "Lab3": lane(18.0, (6.5, 4.5, -1.0)),
        "Snow1": lane(14.0, (9.5, 4.0, -1.0)),
        "Snow2": lane(10.0, (0.5, 4.0, -1.0)),
        "Snow3": lane(12.0, (2.0, 4.0, -1.0)),
        "Cave1": lane(9.6, (3.0, 4.8, -1.0)),
        "Cave2": lane(9.6, (4.7, 4.8, -1.0)),
        "Cave3": lane(14.4, (8.0, 4.8, -1.0)),
        "Survival": lane(12.0, (3.5, 4.5, -1.0)),
    },
    # kind-2 flyers at head height, two to a group
    "MoveObject2": {
        "Lab1": lane(15.0, (5.0, 4.5, HEAD)),
        "Lab2": lane(12.0, (3.0, 4.5, HEAD)),
        "Lab3": lane(18.0, (12.0, 4.5, HEAD)),
        "Snow1": lane(14.0, (3.0, 4.0, SWOOP)),
        "Snow2": lane(20.0, (6.0, 4.0, SWOOP)),
        "Snow3": lane(8.0, (0.5, 4.0, SWOOP)),
        "Cave1": lane(19.2, (8.0, 4.8, WAVE)),
        "Cave2": lane(19.2, (14.0, 4.8, WAVE)),
        "Cave3": lane(9.6, (0.5, 4.8, WAVE)),
        "Survival": lane(12.0, (7.0, 4.5, HEAD)),
        "Fight": lane(10.0, (5.4, 4.5, HEAD)),
    },
    "Flyer3": {level: bob(2.4, 0.2, 0.45) for level in
               ["Lab2", "Snow3", "Cave3", "Survival"]},
    # a second flyer group (hidden in the lab's first level)
    "MoveObject2b": {
        "Lab2": lane(12.0, (5.2, 4.5, HEAD)),
        "Snow3": lane(8.0, (3.9, 4.0, HEAD)),
        "Cave3": lane(9.6, (4.7, 4.8, HEAD)),
        "Cave1": lane(19.2, (14.0, 4.8, HEAD)),
    },
    # crystals, three to a train, and the bomb
    "CrystalTrain": {
        "Lab3": lane(9.0, (3.5, 5.0, 0)),
        "Snow2": lane(10.0, (5.3, 4.5, 0.3)),
        "Cave2": lane(9.6, (3.4, 5.0, -0.2)),
    },
    "Bomb": {
        "Lab3": lane(18.0, (1.0, 5.0, 1.8)),
        "Snow2": lane(10.0, (1.5, 4.5, 2.2)),
        "Cave2": lane(19.2, (10.0, 5.0, 1.5)),
        "Survival": lane(12.0, (2.0, 5.0, 1.8)),
    },
}


def main():
    animations = {}
    for name, levels in LANES.items():
        for level, state in levels.items():
            animations[f"{name}.{level}"] = state
    lines = [f"    {json.dumps(name)}: {json.dumps(state)}" for name, state in animations.items()]
    OUT.write_text('{\n  "animations": {\n' + ",\n".join(lines) + '\n  },\n  "objects": []\n}\n')
    for name, levels in LANES.items():
        states = ", ".join(f'"{level}": "{name}.{level}"' for level in levels)
        print(f'{name}: {{ {states} }}')


if __name__ == "__main__":
    main()
