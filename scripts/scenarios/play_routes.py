#!/usr/bin/env python3
"""Writes the end-to-end scenarios that play the real scenes through the real controls.

A route is what a player does in a level: presses of the on-screen buttons at the listed
frames, counted from the control that started the level. The level routes are the presses
of the bot in tests/game/play/ that jumps threats and fires at what is close; if the lanes
in content/scenes/play/ change, print the bot's routes again and copy them here:

    build/default/tests/bot_table --routes

(each printed frame plus one). A duel is a tap of fire (Right) every FIRE_PERIOD frames.
What comes round again (the fire, the wins of a level) is written once in a `repeat`.

    python3 scripts/scenarios/play_routes.py      # rewrites tests/scenarios/e2e_*.scn
"""

from pathlib import Path

FIRE_PERIOD = 33
FIRE_LOCK = 31

# The lab's first level: shoot the walkers, jump the spiked ball. Won at frame 1580.
LAB1_ROUTE = [(128, "Fire"), (368, "Fire"), (488, "Fire"), (608, "Fire"), (759, "Jump"),
              (848, "Fire"), (1088, "Fire"), (1328, "Fire"), (1448, "Fire"), (1568, "Fire")]
LAB1_WIN = 1580
LAB1_HALF_WAY, LAB1_HALF_WAY_COUNT = 1000, 3

# The lab's second level: walkers, the fast walker and flyers. Won at frame 1610.
LAB2_ROUTE = [(158, "Fire"), (308, "Fire"), (440, "Fire"), (603, "Jump"), (663, "Fire"),
              (844, "Fire"), (1028, "Fire"), (1138, "Fire"), (1323, "Jump"), (1598, "Fire")]
LAB2_WIN = 1610

# The lab's third level: the jumps rise into the crystal trains as they pass. Won at 955.
LAB3_ROUTE = [(128, "Fire"), (260, "Jump"), (370, "Fire"), (544, "Jump"), (758, "Fire"),
              (890, "Jump")]
LAB3_WIN = 955
LAB3_FIRST_PASS, LAB3_FIRST_PASS_COUNT = 420, 3

# A duel: the shield at once, then fire until the opponent's marker reaches its goal.
DUEL_WIN = 1050

SCENARIOS = Path(__file__).resolve().parents[2] / "tests" / "scenarios"


def compact(lines):
    """The lines with each run of a block repeated back to back written once, in a
    `repeat N` ... `end`, wherever that makes the script shorter."""
    out = []
    i = 0
    while i < len(lines):
        best = (0, 1, 1)  # the lines it saves, the block's length, how often it comes
        for length in range(1, (len(lines) - i) // 2 + 1):
            block = lines[i:i + length]
            times = 1
            while lines[i + times * length:i + (times + 1) * length] == block:
                times += 1
            saved = length * times - (length + 2)
            if saved > best[0]:
                best = (saved, length, times)
        _, length, times = best
        if times > 1:
            out += [f"repeat {times}", *[f"  {line}" for line in lines[i:i + length]], "end"]
        else:
            out.append(lines[i])
        i += length * times
    return out


def route(jumps, until, start=0, shield_at=None):
    """Key taps from frame `start` to frame `until`, counted from two frames after the
    control that started the run: fire every FIRE_PERIOD frames (left out just before a
    jump, since firing locks the jump for half a second), the jumps, the shield."""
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
        if len(keys) == 1:
            lines.append(f"tap {keys[0]}")
        else:
            lines += [f"hold {key}" for key in keys]
            lines.append("frames 1")
            lines += [f"release {key}" for key in keys]
        now += 1
    if until > now:
        lines.append(f"frames {until - now}")
    return compact(lines)


def presses(route_, until, start=0):
    """The lines of a recorded route from frame `start` to frame `until`, counted from the
    control that started the level (the level's start leaves the script at frame 2)."""
    lines = []
    now = max(start, 2)
    for frame, button in route_:
        if not now <= frame < until:
            continue
        if frame > now:
            lines.append(f"frames {frame - now}")
            now = frame
        lines.append(f"click {button}")
    if until > now:
        lines.append(f"frames {until - now}")
    return compact(lines)


def start_lab_level(button, level):
    return ["click PlayButton", "click LabWorldButton", f"click {button}", "frames 2",
            "expect scene 2", f"expect label WhichLevel {level}"]


def won_again(times, button, level, restart, key, route_, win):
    """Wins a lab level `times` times on its route, restarting from the win screen; each
    win is counted once."""
    again = ["seconds 1.5", f"click {restart}", "frames 2", "expect scene 2",
             f"expect label WhichLevel {level}", *presses(route_, win), "expect scene 3"]
    return [
        *start_lab_level(button, level),
        *presses(route_, win),
        "expect scene 3",
        f"expect store {key} 1",
        f"repeat {times - 1}",
        *[f"  {line}" for line in again],
        "end",
        f"expect store {key} {times}",
    ]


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
        *presses(LAB1_ROUTE, LAB1_HALF_WAY),
        "# Half way: shots have brought the count down, the rider is still riding.",
        "expect scene 2",
        f"expect label ScoreText {LAB1_HALF_WAY_COUNT}",
        *presses(LAB1_ROUTE, LAB1_WIN, start=LAB1_HALF_WAY),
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
        *won_again(9, "LabLevel1", "Lab1", "RestartButton1", "LabEasy", LAB1_ROUTE, LAB1_WIN),
        "seconds 1.5",
        "click MenuButton1",
        "frames 2",
        "expect scene 1",
        *won_again(9, "Lab2", "Lab2", "RestartButton2", "LabMedium", LAB2_ROUTE, LAB2_WIN),
        "seconds 1.5",
        "click MenuButton2",
        "frames 2",
        "expect scene 1",
        *start_lab_level("Lab3", "Lab3"),
        "expect label ScoreText3 5",
        "expect active ScoreText3 true",
        *presses(LAB3_ROUTE, LAB3_FIRST_PASS),
        "# The first pass of the train: two crystals taken in one jump.",
        f"expect label ScoreText3 {LAB3_FIRST_PASS_COUNT}",
        *presses(LAB3_ROUTE, LAB3_WIN, start=LAB3_FIRST_PASS),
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
        "seconds 2.5",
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
