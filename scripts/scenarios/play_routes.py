#!/usr/bin/env python3
"""Writes the end-to-end scenarios that play the real scenes through the real controls.

A route is what a player does in a level: a tap of fire (Right) every FIRE_PERIOD frames
and a tap of jump (Up) at the listed frames, counted from two frames after the control
that started the level. A fire tap just before a jump is left out, since firing locks the
jump for half a second. The routes were found by playing the levels with --seed 7; if the
enemy lanes in content/scenes/play/ change, play the level again and update the jumps.

    python3 scripts/scenarios/play_routes.py      # rewrites tests/scenarios/e2e_*.scn
"""

from pathlib import Path

FIRE_PERIOD = 33
FIRE_LOCK = 31

# The lab's first two levels: shoot the walkers, jump the spiked ball and the walkers that
# get through. Won at frame 2240.
SHOOTING_JUMPS = [440, 970, 1160, 1665, 1880]
SHOOTING_WIN = 2240

# The lab's third level: the jumps at 296 and 1016 rise into the crystal train as it
# passes; the others clear enemies. Won at frame 2475.
CRYSTAL_JUMPS = [296, 440, 970, 1016, 1160, 1665, 1736, 1880, 2456]
CRYSTAL_WIN = 2475

# A duel: the shield at once, then fire until the opponent's marker reaches its goal.
DUEL_WIN = 1050

SCENARIOS = Path(__file__).resolve().parents[2] / "tests" / "scenarios"


def tap(key):
    return [f"hold {key}", "frames 1", f"release {key}"]


def route(jumps, until, start=0, shield_at=None):
    """The lines of the part of a route from frame `start` to frame `until`."""
    events = {}
    for frame in range(0, until, FIRE_PERIOD):
        if not any(0 < jump - frame <= FIRE_LOCK for jump in jumps):
            events.setdefault(frame, []).append("Right")
    for jump in jumps:
        events.setdefault(jump, []).append("Up")
    if shield_at is not None:
        events.setdefault(shield_at, []).append("Down")
    events = {frame: keys for frame, keys in events.items() if start <= frame < until}
    lines = []
    now = start
    for frame in sorted(events):
        if frame > now:
            lines.append(f"frames {frame - now}")
            now = frame
        keys = events[frame]
        lines += [f"hold {key}" for key in keys]
        lines.append("frames 1")
        lines += [f"release {key}" for key in keys]
        now += 1
    if until > now:
        lines.append(f"frames {until - now}")
    return lines


def start_lab_level(button, level):
    return ["click PlayButton", "click LabWorldButton", f"click {button}", "frames 2",
            "expect scene 2", f"expect label WhichLevel {level}"]


def won_again(times, button, level, restart, key):
    """Wins a lab level `times` times by shooting, restarting from the win screen."""
    lines = []
    for win in range(1, times + 1):
        if win == 1:
            lines += start_lab_level(button, level)
        else:
            lines += ["seconds 1.5", f"click {restart}", "frames 2", "expect scene 2",
                      f"expect label WhichLevel {level}"]
        lines += route(SHOOTING_JUMPS, SHOOTING_WIN)
        lines += ["expect scene 3", f"expect store {key} {win}"]
    return lines


def lab_win_by_shooting():
    return [
        "# The lab's first level chosen in the menu and won by shooting the walkers, with",
        "# jumps over what gets through; the win is counted, stored and shown in the menu.",
        "# Written by scripts/scenarios/play_routes.py.",
        "seconds 1.2",
        "expect scene 1",
        "frames 1",
        "expect label LabEStat Lab/Easy Wins : 0",
        *start_lab_level("LabLevel1", "Lab1"),
        "expect label ScoreText 7",
        "expect active ScoreText true",
        "expect active FightScore false",
        *route(SHOOTING_JUMPS, 1000),
        "# Half way: shots have brought the count down, the rider is still riding.",
        "expect scene 2",
        "expect label ScoreText 3",
        *route(SHOOTING_JUMPS, SHOOTING_WIN, start=1000),
        "expect scene 3",
        "expect store LabEasy 1",
        "expect static StarCountScript.LabEasy 1",
        "expect static Enemy3Script.Enemy3Score 100",
        "seconds 1.5",
        "expect active MenuButton1 true",
        "click MenuButton1",
        "frames 2",
        "expect scene 1",
        "expect label LabEStat Lab/Easy Wins : 1",
    ]


def crystal_level_win():
    return [
        "# The lab's third level, whose objective is crystals, reached the way a player",
        "# reaches it: nine wins of the first level open the second, nine wins of the",
        "# second open the third. There the rider jumps into the crystal train until the",
        "# count runs out. Written by scripts/scenarios/play_routes.py.",
        "seconds 1.2",
        "expect scene 1",
        *won_again(9, "LabLevel1", "Lab1", "RestartButton1", "LabEasy"),
        "seconds 1.5",
        "click MenuButton1",
        "frames 2",
        "expect scene 1",
        *won_again(9, "Lab2", "Lab2", "RestartButton2", "LabMedium"),
        "seconds 1.5",
        "click MenuButton2",
        "frames 2",
        "expect scene 1",
        *start_lab_level("Lab3", "Lab3"),
        "expect label ScoreText3 5",
        "expect active ScoreText3 true",
        *route(CRYSTAL_JUMPS, 420),
        "# The first pass of the train: three crystals taken in one jump.",
        "expect label ScoreText3 2",
        *route(CRYSTAL_JUMPS, CRYSTAL_WIN, start=420),
        "expect scene 3",
        "expect store LabHard 1",
        "expect static CrystalCoinsScript.CrystalScore 100",
    ]


def death_on_contact():
    return [
        "# The rider does nothing in the lab's first level: the first walker ends the run,",
        "# and the game-over screen's restart control starts the same level again.",
        "seconds 1.2",
        *start_lab_level("LabLevel1", "Lab1"),
        "seconds 3.5",
        "expect scene 2",
        "seconds 1",
        "expect scene 4",
        "expect label GameOverText 1",
        "expect active RestartButton1 true",
        "expect store LabEasy 0",
        "click RestartButton1",
        "frames 2",
        "expect scene 2",
        "expect label WhichLevel Lab1",
        "expect label ScoreText 7",
        "expect static Enemy3Script.Enemy3Score 7",
    ]


def duel(arena, label, won):
    lines = [
        "seconds 1.2",
        "click PlayButton",
        f"click {arena}",
        "frames 2",
        "expect scene 2",
        "expect label WhichLevel Fight",
        f"expect label FightLevelText {label}",
        "expect active FightScore true",
        "expect active OpponentMarker true",
        "expect active PlayerMarker true",
    ]
    if won:
        return [
            "# A duel in the lab arena, chosen in the menu: the shield first, then fire until",
            "# the rider's marker reaches its goal.",
            *lines,
            *route([], DUEL_WIN, shield_at=1),
            "expect scene 3",
        ]
    return [
        "# A duel in the lab arena, chosen in the menu, where the rider does nothing: the",
        "# enemies push the opponent's marker to its goal.",
        *lines,
        "seconds 5",
        "expect scene 2",
        "expect static FightPlayerWinScript.BeatEnemy 45",
        "seconds 5",
        "expect scene 4",
    ]


def main():
    files = {
        "e2e_lab_win_by_shooting.scn": lab_win_by_shooting(),
        "e2e_crystal_level_win.scn": crystal_level_win(),
        "e2e_death_on_contact.scn": death_on_contact(),
        "e2e_duel_won.scn": duel("FightLabButton", "Lab", True),
        "e2e_duel_lost.scn": duel("FightLabButton", "Lab", False),
    }
    for name, lines in files.items():
        (SCENARIOS / name).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
