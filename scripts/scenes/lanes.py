#!/usr/bin/env python3
"""Writes content/scenes/play/lanes.json: the course of every moving group in every level.

Each moving group of the play scene (a lane carrying enemies, crystals or the bomb) has
one animation state per level it takes part in, named "<object>.<level>"; the object's
CourseScript plays the one of the level being played and hides the object where it has
none. A pass crosses the view from the right (x 11.5, out of view) to the left (x -13);
it is given here by when it reaches the rider (x -5) and how long the whole crossing takes.

Why the passes are this fast and this far apart: a hit enemy is hidden and comes back 3 s
later (4.25 s after the ultimate power, 4 s for the spiked ball) wherever its lane has
carried it. A crossing of at most 5 s carries an enemy hit anywhere the fire or the power
reaches behind the rider 3 s later, and passes of one lane at least 7.5 s apart (10.5 s in
survival, where lanes run 1.7 times as fast) keep it out of view until it is back.
Things the rider must jump (the spiked ball, walkers, crystals) are planned to reach him
at least 1.8 s apart, the time a jump keeps the next one locked. The lane test and the
bots in tests/game/play/ check the returns and that each level can be won in 15 to 90 s.

    python3 scripts/scenes/lanes.py
"""

import json
import re
from pathlib import Path

RIGHT, LEFT, RIDER = 11.5, -13.0, -5.0
VIEW = 9.65  # beyond this a thing is wholly out of view
PLAY = Path(__file__).resolve().parents[2] / "content" / "scenes" / "play"
OUT = PLAY / "lanes.json"
SCENE_FILES = [PLAY / "enemies.json", PLAY / "pickups.json"]

# Heights of the flyers' lanes (the flyer itself hangs 0.3 above its lane and bobs).
HEAD = -0.3
SWOOP = [(0, 1.6), (0.2, 1.5), (0.4, HEAD), (1, HEAD)]  # ice cave: dives at the rider
WAVE = [(0, HEAD), (0.25, 0.9), (0.45, HEAD), (0.6, HEAD), (1, 0.9)]  # cave: rises and dips


class Lane:
    """A looping course: passes (arrival at the rider, crossing time, heights)."""

    def __init__(self, length, *passes):
        self.length = length
        self.passes = []
        for arrival, duration, heights in passes:
            if not isinstance(heights, list):
                heights = [(0, heights), (1, heights)]
            start = arrival - duration * (RIGHT - RIDER) / (RIGHT - LEFT)
            self.passes.append((start, duration, heights))

    def keys(self, shift):
        """(time, x, y) of each pass, its start moved by `shift` into the loop; the first
        key is the jump from the left end, out of view, to the right one."""
        for start, duration, heights in self.passes:
            start = (start + shift) % self.length
            keys = [(start, LEFT, heights[0][1])]
            keys += [(start + duration * f, RIGHT + (LEFT - RIGHT) * f, y) for f, y in heights]
            yield keys

    def at(self, t, shift, before=False):
        """Where the lane is at loop time t (just before t when `before`)."""
        for keys in self.keys(shift):
            for lap in (-self.length, 0):
                for (t0, x0, y0), (t1, x1, y1) in zip(keys, keys[1:]):
                    a, b = t0 + lap, t1 + lap
                    if a < b and (a < t <= b if before else a <= t < b):
                        share = (t - a) / (b - a)
                        return x0 + (x1 - x0) * share, y0 + (y1 - y0) * share
        return LEFT, self.passes[0][2][-1][1]

    def arrivals(self, shift):
        return [(start + shift + duration * (RIGHT - RIDER) / (RIGHT - LEFT)) % self.length
                for start, duration, _ in self.passes]

    def state(self, shift):
        times = {0.0, self.length}
        for keys in self.keys(shift):
            times.update(t % self.length for t, _, _ in keys)
        keys = []
        for t in sorted(times):
            points = [self.at(t, shift, before=True)] if t > 0 else []
            if t < self.length:
                points.append(self.at(t, shift))
            elif not points:
                points = [self.at(0, shift)]
            for x, y in points:
                if not keys or keys[-1] != [round(t, 3), [round(x, 3), round(y, 3)]]:
                    keys.append([round(t, 3), [round(x, 3), round(y, 3)]])
        return {"length": self.length, "loop": True, "position": keys}


def still(x, y):
    """A carried object that takes part in the level at its place in its group."""
    return {"length": 1, "loop": True, "position": [[0, [x, y]]]}


def bob(x, low, high):
    """A carried flyer that takes part in the level, bobbing at its place in its group."""
    return {"length": 1.2, "loop": True,
            "position": [[0, [x, high]], [0.6, [x, low]], [1.2, [x, high]]]}


# Per level: its lanes (object: Lane) and the carried objects that take part in it.
# MoveObject, MoveObject3: walkers (kind 3); MoveFastObject: the fast walker, hidden in
# every world's first level; SpikedLane: the spiked ball, which only the power removes;
# MoveObject2, MoveObject2b: flyers (kind 2), the second group hidden in the lab's first
# level; CrystalTrain, CrystalTrain2: crystals; Bomb.
LEVELS = {
    # the lab: steady walkers on the ground, flyers straight at head height
    "Lab1": ({"MoveObject": Lane(8.0, (3.03, 4.5, 0)),
              "MoveObject3": Lane(8.0, (7.03, 4.5, 0)),
              "SpikedLane": Lane(16.0, (13.03, 4.5, -1.0)),
              "MoveObject2": Lane(16.0, (9.03, 4.5, HEAD))}, []),
    "Lab2": ({"MoveObject": Lane(8.0, (3.53, 4.5, 0)),
              "MoveFastObject": Lane(8.0, (6.76, 3.5, 0)),
              "SpikedLane": Lane(12.0, (10.43, 4.5, -1.0)),
              "MoveObject2": Lane(12.0, (6.03, 4.5, HEAD)),
              "MoveObject2b": Lane(12.0, (8.23, 4.5, HEAD))}, ["Walker2", "Flyer3"]),
    "Lab3": ({"MoveObject": Lane(10.5, (3.03, 4.5, 0)),
              "MoveFastObject": Lane(10.5, (6.86, 3.5, 0)),
              "CrystalTrain": Lane(10.5, (4.95, 6.0, 0)),
              "CrystalTrain2": Lane(21.0, (19.7, 6.0, 0.2)),
              "SpikedLane": Lane(21.0, (9.45, 4.5, -1.0)),
              "MoveObject2": Lane(21.0, (15.03, 4.5, HEAD)),
              "Bomb": Lane(21.0, (4.37, 5.0, 1.8))}, []),
    # the ice cave: quicker slides, flyers that dive at the rider
    "Snow1": ({"MoveObject": Lane(7.0, (3.49, 4.0, 0)),
               "MoveObject3": Lane(7.0, (5.59, 4.0, 0)),
               "SpikedLane": Lane(14.0, (12.19, 4.0, -1.0)),
               "MoveObject2": Lane(14.0, (5.69, 4.0, SWOOP))}, []),
    "Snow2": ({"MoveObject": Lane(10.0, (5.69, 4.0, 0)),
               "MoveFastObject": Lane(10.0, (8.65, 3.2, 0)),
               "SpikedLane": Lane(10.0, (3.19, 4.0, -1.0)),
               "CrystalTrain": Lane(10.0, (0.9, 6.0, 0.3)),
               "CrystalTrain2": Lane(20.0, (17.3, 6.0, 0.0)),
               "MoveObject2": Lane(20.0, (8.69, 4.0, SWOOP)),
               "Bomb": Lane(10.0, (4.5, 4.5, 2.2))}, []),
    "Snow3": ({"MoveObject": Lane(14.0, (5.19, 4.0, 0)),
               "SpikedLane": Lane(14.0, (10.69, 4.0, -1.0)),
               "MoveObject2": Lane(14.0, (3.6, 4.6, SWOOP)),
               "MoveObject2b": Lane(14.0, (9.6, 4.6, HEAD))}, ["Walker2", "Flyer3"]),
    # the cave: slower and crowded, spiked balls often, flyers that rise and dip
    "Cave1": ({"MoveObject": Lane(9.6, (3.83, 4.8, 0)),
               "MoveObject3": Lane(9.6, (7.93, 4.8, 0)),
               "SpikedLane": Lane(9.6, (6.23, 4.8, -1.0)),
               "MoveObject2": Lane(19.2, (11.23, 4.8, WAVE)),
               "MoveObject2b": Lane(19.2, (17.23, 4.8, HEAD))}, ["Walker2"]),
    "Cave2": ({"MoveObject": Lane(12.0, (3.4, 4.8, 0)),
               "CrystalTrain": Lane(12.0, (5.4, 6.0, -0.2)),
               "SpikedLane": Lane(12.0, (7.3, 4.8, -1.0)),
               "MoveFastObject": Lane(12.0, (9.3, 3.8, 0)),
               "CrystalTrain2": Lane(24.0, (23.4, 6.0, 0.2)),
               "MoveObject2": Lane(24.0, (12.35, 4.8, WAVE)),
               "Bomb": Lane(24.0, (13.4, 5.0, 1.5))}, ["Walker2"]),
    "Cave3": ({"MoveObject": Lane(14.4, (5.23, 4.8, 0)),
               "SpikedLane": Lane(14.4, (11.23, 4.8, -1.0)),
               "MoveObject2": Lane(9.6, (3.73, 4.8, WAVE)),
               "MoveObject2b": Lane(9.6, (7.93, 4.8, HEAD))}, ["Flyer3"]),
    # survival: everything, each lane once in 12 s (they run 1.7 times as fast)
    "Survival": ({"MoveObject": Lane(12.0, (3.53, 4.5, 0)),
                  "MoveFastObject": Lane(12.0, (8.86, 3.5, 0)),
                  "SpikedLane": Lane(12.0, (6.53, 4.5, -1.0)),
                  "MoveObject2": Lane(12.0, (10.03, 4.5, HEAD)),
                  "Bomb": Lane(12.0, (5.37, 5.0, 1.8))}, ["Walker2", "Flyer3"]),
    # a duel: walkers and flyers that push the opponent's marker when they reach the rider,
    # each arena its own traffic to dodge while trading fire ("Fight" for an arena with none)
    "Fight": ({"MoveObject": Lane(10.0, (5.03, 4.5, 0)),
               "MoveObject2": Lane(10.0, (8.43, 4.5, HEAD))}, []),
    # the lab: a walker on a steady beat, and a fast one under a flyer between them
    "FightLab": ({"MoveObject": Lane(8.0, (5.38, 4.5, 0)),
                  "MoveFastObject": Lane(8.0, (1.48, 3.5, 0)),
                  "MoveObject2": Lane(8.0, (1.5, 4.5, HEAD))}, []),
    # the ice cave: flyers that dive at the rider, few walkers
    "FightSnow": ({"MoveObject": Lane(11.7, (1.55, 4.5, 0)),
                   "MoveObject2": Lane(7.8, (1.63, 4.5, SWOOP)),
                   "MoveObject2b": Lane(7.8, (1.68, 4.5, HEAD))}, []),
    # the cave (its lanes run 1.7 times as fast): rising and dipping flyers
    "FightCave": ({"MoveObject": Lane(13.0, (0.84, 4.5, 0)),
                   "MoveObject2": Lane(10.2, (4.12, 4.5, WAVE))}, []),
    # the train: two walker lanes close together and a flyer
    "FightTrain": ({"MoveObject": Lane(20.0, (2.64, 4.5, 0)),
                    "MoveObject3": Lane(20.0, (2.21, 4.5, 0)),
                    "MoveObject2": Lane(9.0, (4.53, 4.5, HEAD))}, []),
}

CARRIED = {"Walker2": still(1.8, -1.0), "Flyer3": bob(2.4, 0.2, 0.45)}
HARMLESS = {"CrystalTrain", "CrystalTrain2", "Bomb"}
FAIR_START = 3.0  # seconds of lane time before the first enemy reaches the rider


def level_shift(level, lanes):
    """The least delay of the whole level that starts it with no enemy in view and none at
    the rider for the first seconds; it keeps the lanes' timing to each other."""
    for step in range(0, 2400):
        shift = step * 0.01
        clear = all(abs(lane.at(0, shift)[0]) > VIEW
                    for name, lane in lanes.items() if name not in HARMLESS)
        first = min(a + lane.length * lap for name, lane in lanes.items() if name not in HARMLESS
                    for a in lane.arrivals(shift) for lap in (0, 1))
        if clear and first >= FAIR_START:
            return shift
    raise SystemExit(f"{level}: no start with nothing in view")


def main():
    animations = {}
    for level, (lanes, carried) in LEVELS.items():
        shift = level_shift(level, lanes)
        for name, lane in lanes.items():
            animations[f"{name}.{level}"] = lane.state(shift)
        for name in carried:
            animations[f"{name}.{level}"] = CARRIED[name]
    lines = [f"    {json.dumps(name)}: {json.dumps(state)}"
             for name, state in sorted(animations.items())]
    OUT.write_text('{\n  "animations": {\n' + ",\n".join(lines) + "\n  },\n  \"objects\": []\n}\n")
    # each object's states, in the scene file that holds it
    objects = sorted({name.split(".")[0] for name in animations})
    for path in SCENE_FILES:
        text = path.read_text()
        for name in objects:
            states = ", ".join(f'"{key.split(".")[1]}": "{key}"' for key in sorted(animations)
                               if key.split(".")[0] == name)
            pattern = re.compile(r'("name": "' + name + r'"[^\n]*\n(?:[^\n]*\n)??\s*"animator": \{ "states": )\{[^}]*\}')
            text, count = pattern.subn(lambda m: m.group(1) + "{ " + states + " }", text)
            if count > 1:
                raise SystemExit(f"{name} found {count} times in {path.name}")
        path.write_text(text)


if __name__ == "__main__":
    main()
