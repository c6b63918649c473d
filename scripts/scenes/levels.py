#!/usr/bin/env python3
"""Writes the scene files that follow the table of levels below:

- content/scenes/menu/levels.json, the menu's level choice: a button per world, the
  survival and duel buttons, and a panel per world with a card for each of its levels;
- content/scenes/results/restarts.json, the result screens' "play again" button of each
  level.

A card is one include of menu/level-card.json and a restart button one of
results/restart-button.json; this script only fills in their values. Each level names its
target operation once, in WORLDS: the card's buttons and the level's restart button call
it, and the card's caption shows the count that operation sets (TARGET_COUNTS, the game's
own rule), so none of them can disagree.

    python3 scripts/scenes/levels.py           # rewrites the files
    python3 scripts/scenes/levels.py --check   # fails when a file is not what it writes
"""

import json
import sys
from pathlib import Path

SCENES = Path(__file__).resolve().parents[2] / "content" / "scenes"

# What each target operation sets its counter to; the card's caption shows this count.
TARGET_COUNTS = {
    "Enemy3Script.Play3Game10": 7,
    "Enemy3Script.Play3Game20": 10,
    "Enemy2Script.Play2Game5": 5,
    "Enemy2Script.Play2Game10": 10,
    "CrystalCoinsScript.PlayCGame10": 5,
    "CrystalCoinsScript.PlayCGame15": 5,
    "CrystalCoinsScript.PlayCGame20": 7,
}

# Starting a level restarts the counters it does not count on, in this order.
RESTARTS = {
    "Enemy2Script": "Enemy2Script.RestartGameScore",
    "Enemy3Script": "Enemy3Script.RestartGameScore",
    "CrystalCoinsScript": "CrystalCoinsScript.RestartCrystalScore",
}


class World:
    def __init__(self, name, art, short, title, enemies, targets):
        self.name = name  # in object names: "IceCaveLevel1", "IceCavePanel"
        self.art = art  # in sprite names: "level_card_icecave"
        self.short = short  # level codes, win counters and cups: "Snow1", "SnowEStat", "CupSnow"
        self.title = title
        self.enemies = enemies  # the enemies' art: "enemy_k3_ice_a"
        self.targets = targets  # each level's target operation


WORLDS = [
    World("Lab", "lab", "Lab", "THE LAB", "lab",
          ["Enemy3Script.Play3Game10", "Enemy3Script.Play3Game20", "CrystalCoinsScript.PlayCGame10"]),
    World("IceCave", "icecave", "Snow", "THE ICE CAVE", "ice",
          ["Enemy3Script.Play3Game10", "CrystalCoinsScript.PlayCGame15", "Enemy2Script.Play2Game5"]),
    World("Cave", "cave", "Cave", "THE CAVE", "cave",
          ["Enemy3Script.Play3Game20", "CrystalCoinsScript.PlayCGame20", "Enemy2Script.Play2Game10"]),
]
WORLD_BUTTON_X = [-5.6, 0, 5.6]

# Level n of every world sits in column n.
CARD_X = [-5.2, 0, 5.2]
STAR_STEP = 0.66
DIFFICULTIES = ["Easy", "Medium", "Hard"]

ARENAS = [("Lab", 0), ("Snow", 2.2), ("Cave", 4.4), ("Train", 6.6)]

WHITE = [1, 1, 1, 1]
GOLD = [1, 0.85, 0.3, 1]
HINT = "Every 3 wins earn a star. 15 wins on each level win the world's cup."
RESTART_ALL = list(RESTARTS.values())  # survival and the duels count on no counter


CARD_ROOM = 4.8  # the width a card's lines may take, clear of the next card's


def text(value, size, color=WHITE, align="center", width=None, spare=False):
    """A text; with a width, the room it shrinks and breaks into (at the smallest window every
    text is 10 px high, so these lines need it); a spare one is left out where it cannot fit."""
    made = {"value": value, "size": size, "align": align}
    if width is not None:
        made["width"] = width
    if spare:
        made["spare"] = True
    made["color"] = color
    return made


def level_number(world, level):
    """The game's number of a level, 1 to 9, as StarCountScript.StartInt<n> sets it."""
    return 3 * WORLDS.index(world) + level


def card_name(world, level):
    return f"{world.name}Level1" if level == 1 else f"{world.name}{level}"


def goal_art(world, target):
    kind = target.split(".")[0]
    if kind == "CrystalCoinsScript":
        return "level_target_crystal"
    return f"enemy_k{kind[len('Enemy')]}_{world.enemies}_a"


def restarts_besides(target):
    return [call for kind, call in RESTARTS.items() if kind != target.split(".")[0]]


def level_card(world, level):
    start = level_number(world, level)
    target = world.targets[level - 1]
    x = CARD_X[level - 1]
    values = {
        "World": world.name, "Level": level, "Card": card_name(world, level),
        "Art": f"level_card_{world.art}", "Code": f"{world.short}{level}", "Start": start,
        "Target": target, "Count": TARGET_COUNTS[target], "Goal": goal_art(world, target),
    }
    values.update(zip(["Restart1", "Restart2"], restarts_besides(target)))
    values["X"] = x
    for star, step in [(1, -2), (2, -1), (4, 1), (5, 2)]:
        values[f"Star{star}X"] = round(x + step * STAR_STEP, 3)
    return {"include": "menu/level-card.json", "with": values}


def world_panel(world):
    children = [
        {"name": f"{world.name}PanelBlocker", "position": [0, 0], "size": [17.8, 10], "order": 40,
         "button": {"onClick": []}},
        {"name": f"{world.name}PanelTitle", "position": [0, 3.55], "order": 42,
         "text": text(world.title, 0.8, GOLD)},
    ]
    for level in (1, 2, 3):
        x = CARD_X[level - 1]
        children.append(level_card(world, level))
        if level > 1:
            children.append({"name": f"{card_name(world, level)}Text", "position": [x, -2.75],
                             "order": 43,
                             "text": text(f"Win level {level - 1} nine times to open", 0.27, GOLD,
                                          width=CARD_ROOM)})
        difficulty = DIFFICULTIES[level - 1]
        children.append({"name": f"{world.short}{difficulty[0]}Stat", "position": [x, -3.9],
                         "order": 43, "text": text(f"{world.short}/{difficulty} Wins : 0", 0.27,
                                                   width=CARD_ROOM)})
    children += [
        {"name": f"{world.name}PanelBack", "sprite": "level_back", "position": [-8.0, -4.2],
         "size": [1.0, 1.0], "order": 44, "button": {"onClick": ["LevelsScript.BackLevel"]}},
        {"name": f"{world.name}PanelHint", "position": [0, -4.3], "order": 43,
         "text": text(HINT, 0.27, width=13.6, spare=True)},
    ]
    return {"name": f"{world.name}Panel", "sprite": f"level_panel_{world.art}", "position": [0, 0],
            "size": [17.8, 10], "order": 40, "children": children}


def world_button(world, x):
    return {"name": f"{world.name}WorldButton", "sprite": f"level_world_{world.art}",
            "position": [x, 1.3], "size": [4.6, 2.76], "order": 32,
            "button": {"onClick": [f"LevelsScript.Open{world.name}Level"]},
            "children": [
                {"name": f"{world.name}WorldName", "position": [0, -1.05], "order": 33,
                 "text": text(world.title, 0.42)},
                {"name": f"Cup{world.short}", "sprite": f"cup_{world.short.lower()}",
                 "position": [1.75, 0.9], "size": [1.1, 1.1], "order": 34}]}


def lock(name, x, y, height, caption):
    return {"name": f"{name}Lock", "sprite": "lock_world", "position": [x, y], "size": [4.6, height],
            "order": 36, "button": {"onClick": ["MainMenuScript.ShowShop"]},
            "children": [{"name": f"{name}LockCaption", "position": [0, -0.85], "order": 37,
                          "text": text(caption, 0.3)}]}


def arena_button(arena, x):
    play = ["ControlLevelsScript.PlayFight", "LevelAssignScript.FightLevel", *RESTART_ALL,
            "StarCountScript.StartInt0", f"CoinsScript.FightLevel{arena}", "LevelsScript.PlayLabLevel1"]
    return {"name": f"Fight{arena}Button", "sprite": f"level_arena_{arena.lower()}",
            "position": [x, -1.9], "size": [1.9, 1.9], "order": 32, "button": {"onClick": play},
            "children": [{"name": f"Fight{arena}ButtonCaption", "position": [0, -1.25], "order": 33,
                          "text": text(arena.upper(), 0.32)}]}


def level_panel():
    survival = ["ControlLevelsScript.PlaySurvival", "LevelAssignScript.SurvivalLevel",
                "LevelAssignScript.RestartCount", *RESTART_ALL, "StarCountScript.StartInt0",
                "CoinsScript.OtherFightLevel", "LevelsScript.PlayLabLevel1"]
    children = [
        {"name": "LevelBlocker", "position": [0, 0], "size": [17.8, 10], "order": 30,
         "button": {"onClick": []}},
        {"name": "LevelTitle", "position": [0, 3.6], "order": 32,
         "text": text("CHOOSE YOUR RIDE", 0.75, GOLD)},
        *[world_button(world, x) for world, x in zip(WORLDS, WORLD_BUTTON_X)],
        lock("IceCave", 0, 1.3, 2.76, "Open the ice cave in the shop"),
        lock("Cave", 5.6, 1.3, 2.76, "Open the cave in the shop"),
        lock("Survival", -5.6, -1.9, 2.3, "Open survival in the shop"),
        {"name": "SurvivalButton", "sprite": "level_survival", "position": [-5.6, -1.9],
         "size": [4.6, 2.3], "order": 32, "button": {"onClick": survival},
         "children": [
             {"name": "SurvivalButtonName", "position": [0, -0.85], "order": 33,
              "text": text("SURVIVAL", 0.42)},
             {"name": "SurvivalStat", "position": [0, -1.5], "order": 33,
              "text": text("Survival record : 0", 0.3, GOLD)}]},
        {"name": "FightTitle", "position": [3.3, -0.55], "order": 32,
         "text": text("FIGHT: PICK AN ARENA", 0.42, GOLD)},
        *[arena_button(arena, x) for arena, x in ARENAS],
        {"name": "TextStars", "position": [3.3, -4.3], "order": 33,
         "text": text("0", 0.4, [1, 1, 1, 0]),
         "children": [{"name": "TextStarsCaption", "position": [0, 0], "order": 33,
                       "text": text("You earned a new star!", 0.42, GOLD)}]},
        {"name": "LevelBack", "sprite": "level_back", "position": [-8.0, -4.2], "size": [1.0, 1.0],
         "order": 34, "button": {"onClick": ["MainMenuScript.BackToMenu"]}},
    ]
    children += [world_panel(world) for world in WORLDS]
    return {"name": "LevelPanel", "sprite": "level_background", "position": [0, 0],
            "size": [17.8, 10], "order": 30, "children": children}


def restart_button(world, level):
    """The level's "play again" on the result screens; a third level also leaves the duel."""
    start = level_number(world, level)
    target = world.targets[level - 1]
    play = [target, *restarts_besides(target), f"StarCountScript.StartInt{start}"]
    if level == 3:
        play.append("DuelRestartScript.ClearDuelTargets")
    play.append("GameStateScript.ToRestart")
    return {"include": "results/restart-button.json", "with": {"Number": start, "Play": play}}


def restart_buttons():
    return [restart_button(world, level) for world in WORLDS for level in (1, 2, 3)]


WIDTH = 110


def compact(value):
    if isinstance(value, dict):
        inner = ", ".join(f"{json.dumps(key)}: {compact(item)}" for key, item in value.items())
        return "{ " + inner + " }" if inner else "{}"
    if isinstance(value, list):
        return "[" + ", ".join(compact(item) for item in value) + "]"
    return json.dumps(value)


def wrapped(value, column, reserve=0):
    """The value from `column` on: on one line when it fits, else its items filled line by
    line, each continuation line under the first item."""
    flat = compact(value)
    if column + len(flat) + reserve <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    if isinstance(value, dict):
        opening, closing = "{ ", " }"
        items = [(f"{json.dumps(key)}: ", item) for key, item in value.items()]
    else:
        opening, closing = "[", "]"
        items = [("", item) for item in value]
    start = column + len(opening)
    out, at = opening, start
    for index, (label, item) in enumerate(items):
        last = index == len(items) - 1
        tail = closing if last else ","
        after = len(tail) + (reserve if last else 0)
        part = label + compact(item)
        if at > start and at + 1 + len(part) + after > WIDTH:
            out += "\n" + " " * start
            at = start
        elif at > start:
            out += " "
            at += 1
        text = label + wrapped(item, at + len(label), reserve=after)
        out += text + tail
        at = (len(text.rsplit("\n", 1)[-1]) + (at if "\n" not in text else 0)) + len(tail)
    return out


def write_entry(entry, indent):
    """An object or include of the file, its children one to a line below its members."""
    pad = " " * indent
    members = {key: value for key, value in entry.items() if key != "children"}
    head = wrapped(members, indent, reserve=1)
    if "children" not in entry:
        return pad + head
    children = ",\n".join(write_entry(child, indent + 4) for child in entry["children"])
    return (pad + head[:-2] + ",\n" + pad + '  "children": [\n' + children + "\n" + pad + "  ] }")


def scene_file(entries):
    text = '{\n  "objects": [\n' + ",\n".join(write_entry(entry, 4) for entry in entries)
    text += "\n  ]\n}\n"
    json.loads(text)  # the layout must stay valid JSON
    return text


def main():
    files = {SCENES / "menu" / "levels.json": scene_file([level_panel()]),
             SCENES / "results" / "restarts.json": scene_file(restart_buttons())}
    check = sys.argv[1:] == ["--check"]
    for path, text in files.items():
        if not check:
            path.write_text(text)
        elif not path.exists() or path.read_text() != text:
            raise SystemExit(f"{path} is not what {Path(__file__).name} writes: run it again")


if __name__ == "__main__":
    main()
