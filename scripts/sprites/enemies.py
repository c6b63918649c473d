#!/usr/bin/env python3
"""Draws the sprites of the enemies, the player's shots, crystals, bombs, the duel opponent
with its boards and fire, the duel markers and the fire board. One flat cartoon style with
the rider's: solid fills, dark rounded outlines, no text.

Enemy kinds read at a glance: kind 1 (it cannot be shot, jump it) is a spiked ball; kind 2
(it flies at head height) has wings; kind 3 (it walks) is a round critter on feet. Each
world has its palette: the lab greens, greys and hazard orange, the ice cave blues and
whites, the cave browns, purples and lava. The cave's threats are drawn light (a pale
blue walker, a lilac bat): brown ones melted into the cave's own browns under every tint.

    scripts/sprites/enemies.py [--check] [FOLDER]     (FOLDER: content/sprites by default)
"""
import math
import sys
from pathlib import Path

from palette import COSTUMES, OUTLINE
from sprite_files import run
from svgkit import Shapes, document, flip, fmt, polyline

shapes = Shapes()
circle, ellipse, rect, polygon, path, star = (shapes.circle, shapes.ellipse, shapes.rect, shapes.polygon,
                                              shapes.path, shapes.star)


def eyes(cx, cy, gap, size, angry=False, pupil=OUTLINE, white="#ffffff"):
    out = ""
    for side in (-1, 1):
        x = cx + side * gap / 2
        out += ellipse(x, cy, size, size * 1.2, white, OUTLINE, 4)
        out += circle(x + size * 0.25, cy + size * 0.1, size * 0.5, pupil, None)
        if angry:
            out += polyline([(x - size * 1.1, cy - size * (1.6 if side < 0 else 1.0)),
                             (x + size * 1.1, cy - size * (1.0 if side < 0 else 1.6))], OUTLINE, 6)
    return out


def one_eye(cx, cy, size, iris):
    out = circle(cx, cy, size, "#ffffff", OUTLINE, 5)
    out += circle(cx + size * 0.2, cy, size * 0.55, iris, OUTLINE, 3)
    out += circle(cx + size * 0.3, cy - size * 0.1, size * 0.2, OUTLINE, None)
    return out


def teeth(cx, cy, width, count=4):
    out = path(f"M {fmt(cx - width / 2)} {fmt(cy)} Q {fmt(cx)} {fmt(cy + width * 0.55)} "
               f"{fmt(cx + width / 2)} {fmt(cy)} Z", "#5a1e2a", OUTLINE, 4)
    step = width / count
    for i in range(count):
        x = cx - width / 2 + step * (i + 0.5)
        out += polygon([(x - step * 0.35, cy + 1), (x + step * 0.35, cy + 1), (x, cy + step * 0.7)],
                       "#ffffff", OUTLINE, 2)
    return out


# ------------------------------------------------------------------ enemy kind 1: spiked balls


def spiked_ball(body, spikes, eye_color, extra=""):
    out = star(128, 138, 104, 70, 12, spikes)
    out += circle(128, 138, 72, body)
    out += extra
    out += one_eye(140, 126, 30, eye_color)
    out += polyline([(104, 92), (172, 106)], OUTLINE, 8)
    out += teeth(136, 172, 56, 5)
    return document(256, 256, out)


def kind1_looks():
    stripes = "".join(polyline([(70 + i * 30, 190), (100 + i * 30, 80)], OUTLINE, 8, 0.35) for i in range(4))
    frost = "".join(circle(90 + i * 28, 190 - (i % 2) * 14, 6, "#ffffff", None) for i in range(4))
    cracks = polyline([(78, 150), (98, 162), (92, 184)], "#ffb347", 6) + polyline([(170, 160), (184, 178)], "#ffb347", 6)
    crystals = "".join(polygon([(x, 200), (x + 10, 168), (x + 20, 200)], "#e9b8ff", OUTLINE, 3) for x in (84, 140))
    return {
        "enemy_k1_lab_a": spiked_ball("#9aa5b1", "#5d6d7e", "#2ecc71"),
        "enemy_k1_lab_b": spiked_ball("#7ed957", "#3e9b2f", "#f1c40f"),
        "enemy_k1_lab_c": spiked_ball("#ff9f1c", "#c0581a", "#3498db", stripes),
        "enemy_k1_ice_a": spiked_ball("#a9dcf5", "#ffffff", "#1f6fb2", frost),
        "enemy_k1_ice_b": spiked_ball("#5fb7e8", "#c9f0ff", "#8e44ad"),
        "enemy_k1_cave_a": spiked_ball("#b07a4c", "#74492a", "#f39c12"),  # light enough for the dark survival cave
        "enemy_k1_cave_b": spiked_ball("#7d4fb3", "#c490f0", "#2ecc71", crystals),
        "enemy_k1_cave_c": spiked_ball("#c0392b", "#5b1f17", "#ffd23f", cracks),
    }


# ------------------------------------------------------------------ enemy kind 2: flyers


def flyer(body, wing, belly, eye, wing_shape="bat", extra="", horns=None):
    out = ""
    if wing_shape == "bat":
        for side in (-1, 1):
            tip = 128 + side * 118
            out += path(f"M {128 + side * 30} 110 Q {128 + side * 80} 40 {tip} 70 "
                        f"Q {128 + side * 96} 100 {128 + side * 100} 128 "
                        f"Q {128 + side * 76} 116 {128 + side * 66} 150 "
                        f"Q {128 + side * 50} 130 {128 + side * 30} 150 Z", wing)
    elif wing_shape == "feather":
        for side in (-1, 1):
            out += path(f"M {128 + side * 40} 130 Q {128 + side * 70} 60 {128 + side * 120} 64 "
                        f"Q {128 + side * 110} 120 {128 + side * 40} 150 Z", wing)
            out += path(f"M {128 + side * 44} 146 Q {128 + side * 90} 120 {128 + side * 116} 136 "
                        f"Q {128 + side * 92} 164 {128 + side * 44} 160 Z", wing)
    elif wing_shape == "rotor":
        out += rect(120, 28, 16, 36, "#5d6d7e", 4)
        out += ellipse(128, 30, 100, 12, wing)
    elif wing_shape == "bug":
        for side in (-1, 1):
            out += path(f"M {128 + side * 30} 110 Q {128 + side * 60} 20 {128 + side * 112} 40 "
                        f"Q {128 + side * 110} 100 {128 + side * 30} 120 Z", wing, opacity=0.85)
    if horns:
        out += polygon([(98, 92), (88, 48), (118, 84)], horns) + polygon([(158, 92), (168, 48), (138, 84)], horns)
    out += ellipse(128, 136, 62, 58, body)
    out += ellipse(128, 158, 38, 28, belly, OUTLINE, 4)
    out += extra
    out += eyes(128, 122, 46, 14, angry=True, pupil=eye)
    out += polygon([(116, 148), (140, 148), (128, 164)], "#ffb347", OUTLINE, 3)
    return document(256, 256, out)


def kind2_looks():
    antenna = polyline([(110, 84), (96, 52)], OUTLINE, 5) + circle(96, 50, 8, "#e74c3c") + polyline([(146, 84), (160, 52)], OUTLINE, 5) + circle(160, 50, 8, "#e74c3c")
    snowcap = path("M 76 112 Q 128 52 180 112 Q 128 96 76 112 Z", "#ffffff")
    flame = star(128, 206, 26, 12, 7, "#ffd23f")
    return {
        "enemy_k2_lab_a": flyer("#aab7c4", "#d6e4f0", "#eef3f8", "#c0392b", "rotor"),
        "enemy_k2_lab_b": flyer("#58b947", "#c8f7c5", "#a6e39c", OUTLINE, "bug", antenna),
        "enemy_k2_lab_c": flyer("#e74c3c", "#ff9f80", "#ffd1c1", OUTLINE, "feather"),
        "enemy_k2_ice_a": flyer("#f4f8fb", "#dbe9f4", "#ffffff", "#1f6fb2", "feather", snowcap),
        "enemy_k2_ice_b": flyer("#4aa3df", "#a9dcf5", "#d6f1ff", OUTLINE, "bat"),
        "enemy_k2_cave_a": flyer("#8e44ad", "#d7a6f0", "#c39bd3", "#f1c40f", "bat", horns="#f5e6c8"),
        "enemy_k2_cave_b": flyer("#e67e22", "#f8c471", "#fde3a7", OUTLINE, "bug", flame),
        "enemy_k2_cave_c": flyer("#6a5a8c", "#d9d2e9", "#f4eeff", "#e74c3c", "bat"),
    }


# ------------------------------------------------------------------ enemy kind 3: walkers


def walker(body, belly, feet, eye, shape="blob", extra="", top=""):
    out = ""
    for x in (92, 164):
        out += ellipse(x, 226, 26, 16, feet)
    if shape == "blob":
        out += path("M 48 214 Q 40 96 128 64 Q 216 96 208 214 Z", body)
    elif shape == "box":
        out += rect(52, 76, 152, 140, body, 22)
    elif shape == "tall":
        out += ellipse(128, 140, 74, 88, body)
    elif shape == "cube":
        out += polygon([(52, 96), (128, 64), (204, 96), (204, 206), (128, 226), (52, 206)], body)
        out += polyline([(52, 96), (128, 128), (204, 96)], OUTLINE, 4)
        out += polyline([(128, 128), (128, 226)], OUTLINE, 4)
    out += top
    out += ellipse(128, 180, 52, 30, belly, OUTLINE, 4)
    out += extra
    out += eyes(128, 134, 52, 15, pupil=eye)
    out += path("M 106 166 Q 128 186 150 166", "none", OUTLINE, 5)
    return document(256, 256, out)


def kind3_looks():
    bolts = circle(60, 120, 8, "#f1c40f") + circle(196, 120, 8, "#f1c40f")
    spots = circle(84, 110, 10, "#c39bd3", None) + circle(176, 96, 8, "#c39bd3", None) + circle(164, 200, 9, "#c39bd3", None)
    flask = rect(104, 30, 48, 44, "#bdf5e8", 6) + rect(96, 24, 64, 14, "#7f8c8d", 5)
    beak = ""
    scarf = rect(64, 156, 128, 18, "#e74c3c", 8, OUTLINE, 4)
    hat = rect(96, 20, 64, 48, OUTLINE, 6, OUTLINE, 2) + rect(80, 62, 96, 12, OUTLINE, 4, OUTLINE, 2)
    fur = "".join(polygon([(x, 84), (x + 14, 60), (x + 28, 84)], "#ffffff", OUTLINE, 3) for x in (70, 100, 130, 160))
    fur_blue = "".join(polygon([(x, 84), (x + 14, 60), (x + 28, 84)], "#a9dcf5", OUTLINE, 3) for x in (70, 100, 130, 160))
    cap = path("M 40 110 Q 128 0 216 110 Z", "#c0392b") + circle(100, 72, 10, "#ffffff", None) + circle(156, 64, 12, "#ffffff", None)
    claws = "".join(polygon([(x, 216), (x + 8, 198), (x + 16, 216)], "#f5e6c8", OUTLINE, 3) for x in (72, 150))
    lava = path("M 60 200 Q 128 230 196 200", "none", "#ffb347", 8)
    pebbles = circle(80, 96, 10, "#a67c52", OUTLINE, 3) + circle(178, 110, 8, "#a67c52", OUTLINE, 3)
    return {
        "enemy_k3_lab_a": walker("#6ad04b", "#b6f0a0", "#3e8e2f", OUTLINE),
        "enemy_k3_lab_b": walker("#95a5a6", "#d5dbdb", "#566573", "#c0392b", "box", bolts),
        "enemy_k3_lab_c": walker("#9b59b6", "#d7bde2", "#5b2c6f", OUTLINE, "blob", spots),
        "enemy_k3_lab_d": walker("#48c9b0", "#d1f2eb", "#117a65", OUTLINE, "tall", top=flask),
        "enemy_k3_ice_a": walker("#2c3e50", "#ffffff", "#f39c12", OUTLINE, "tall", beak),
        "enemy_k3_ice_b": walker("#ffffff", "#eaf2f8", "#85929e", OUTLINE, "blob", scarf, hat),
        "enemy_k3_ice_c": walker("#aed6f1", "#ebf5fb", "#5dade2", "#1f6fb2", "cube"),
        "enemy_k3_ice_d": walker("#f4f6f7", "#d6eaf8", "#aab7b8", "#1f6fb2", "blob", top=fur),
        "enemy_k3_ice_e": walker("#5dade2", "#d6eaf8", "#2e86c1", OUTLINE, "blob", top=fur_blue),
        "enemy_k3_cave_a": walker("#7fb2f0", "#e8f2ff", "#2f4f8a", OUTLINE, "tall", claws),
        "enemy_k3_cave_b": walker("#f5e6c8", "#fff8e7", "#a0522d", OUTLINE, "blob", top=cap),
        "enemy_k3_cave_c": walker("#7f8c8d", "#aab7b8", "#4d5656", "#e67e22", "cube", pebbles),
        "enemy_k3_cave_d": walker("#e74c3c", "#f5b041", "#922b21", OUTLINE, "blob", lava),
    }


# ------------------------------------------------------------------ the player's shots


def shot(core, glow, shape="bolt"):
    """A projectile flying right, 256 x 128."""
    out = ""
    if shape == "bolt":
        out += path("M 8 64 Q 70 30 170 44 L 250 64 L 170 84 Q 70 98 8 64 Z", glow)
        out += ellipse(176, 64, 46, 18, core, OUTLINE, 4)
    elif shape == "rock":
        out += polyline([(10, 50), (110, 54)], glow, 10, 0.8) + polyline([(20, 80), (110, 74)], glow, 10, 0.8)
        out += polygon([(130, 30), (200, 24), (246, 60), (214, 104), (146, 100), (116, 66)], core)
    elif shape == "fire":
        out += path("M 6 64 Q 60 10 150 26 Q 110 64 150 102 Q 60 118 6 64 Z", glow)
        out += circle(180, 64, 44, core)
        out += circle(190, 58, 20, "#fff3b0", None)
    elif shape == "orb":
        out += polyline([(10, 64), (120, 64)], glow, 24, 0.6)
        out += circle(176, 64, 50, core)
        out += circle(176, 64, 24, glow, OUTLINE, 4)
    elif shape == "zap":
        out += polyline([(10, 64), (60, 34), (100, 90), (150, 30), (190, 94), (246, 64)], OUTLINE, 26)
        out += polyline([(10, 64), (60, 34), (100, 90), (150, 30), (190, 94), (246, 64)], core, 14)
        out += polyline([(10, 64), (60, 34), (100, 90), (150, 30), (190, 94), (246, 64)], glow, 5)
    elif shape == "shard":
        out += polygon([(20, 64), (150, 28), (250, 64), (150, 100)], core)
        out += polygon([(60, 64), (150, 44), (210, 64), (150, 84)], glow, OUTLINE, 3)
    elif shape == "dart":
        out += polygon([(12, 40), (54, 64), (12, 88), (30, 64)], glow)
        out += rect(30, 56, 150, 16, "#8b5e3c", 6, OUTLINE, 4)
        out += polygon([(170, 36), (250, 64), (170, 92), (188, 64)], core)
    elif shape == "leaf":
        out += path("M 16 64 Q 120 -6 246 64 Q 120 134 16 64 Z", core)
        out += polyline([(24, 64), (236, 64)], glow, 6)
    return document(256, 128, out)


def shots():
    return {
        "shot_player1": shot("#7fd3ff", "#2f7de1", "bolt"),
        "shot_rock": shot("#8d8d99", "#c8c8d0", "rock"),
        "shot_firep": shot("#ff7b39", "#ffd23f", "fire"),
        "shot_hood": shot("#4b2a73", "#c39bd3", "orb"),
        "shot_lab1": shot("#7dd87d", "#eafff0", "zap"),
        "shot_lab2": shot("#d3dcea", "#8fa3bf", "bolt"),
        "shot_snow1": shot("#a9e8ff", "#ffffff", "shard"),
        "shot_cave1": shot("#f0a33a", "#d9a066", "dart"),
        "shot_cave2": shot("#3f8f4f", "#b6f0a0", "leaf"),
    }


# ------------------------------------------------------------------ crystals, bombs, fire board


def crystal():
    """The crystal a level asks for: a cluster of pink shards, unlike the wallet's gem."""
    out = polygon([(70, 236), (34, 120), (72, 70), (110, 150), (108, 236)], "#ff8fd0")
    out += polygon([(186, 236), (222, 128), (190, 84), (150, 154), (150, 236)], "#ff8fd0")
    out += polygon([(92, 236), (92, 96), (128, 14), (164, 96), (164, 236)], "#ff5fb8")
    out += polygon([(128, 14), (146, 96), (128, 236), (110, 96)], "#ffc2e6", OUTLINE, 4)
    out += polyline([(92, 96), (164, 96)], OUTLINE, 4)
    out += rect(24, 228, 208, 18, "#b04a8a", 8, OUTLINE, 4)
    out += star(200, 44, 22, 7, 4, "#ffffff", OUTLINE, 3)
    return document(256, 256, out)


def hit_burst():
    """The pop where an enemy was hit."""
    out = star(128, 128, 124, 58, 10, "#fff3b0")
    out += star(128, 128, 84, 40, 8, "#ffd23f", OUTLINE, 4, turn=-72)
    out += circle(128, 128, 26, "#ffffff", OUTLINE, 4)
    return document(256, 256, out)


def bombs():
    rest = polyline([(170, 78), (196, 44), (222, 40)], "#8b5e3c", 10)
    rest += star(226, 36, 20, 8, 6, "#ffd23f", OUTLINE, 3)
    rest += rect(140, 66, 44, 30, "#5d6d7e", 6, OUTLINE, 5)
    rest += circle(124, 152, 88, "#34344a")
    rest += ellipse(92, 118, 22, 14, "#6c6c88", None)
    rest += eyes(128, 154, 50, 12, angry=True, pupil="#e74c3c")
    blast = star(128, 128, 124, 64, 12, "#ff7b39")
    blast += star(128, 128, 86, 44, 10, "#ffd23f", OUTLINE, 4, turn=-70)
    blast += circle(128, 128, 34, "#fff3b0", OUTLINE, 4)
    return {"bomb_rest": document(256, 256, rest), "bomb_blast": document(256, 256, blast)}


def fireboard():
    out = path("M 250 96 Q 180 10 110 40 Q 60 10 6 64 Q 60 118 110 88 Q 180 118 250 32 Z", "#ff7b39", OUTLINE, 4)
    out += path("M 250 80 Q 190 40 130 56 Q 90 40 50 64 Q 90 88 130 74 Q 190 90 250 48 Z", "#ffd23f", None)
    return {"fireboard_flame": document(256, 128, out)}


# ------------------------------------------------------------------ the opponent


def worn(costume, body, trim):
    """The opponent in a rider's costume: its body and trim colours, and its skin."""
    colours = COSTUMES[costume]
    return colours[body], colours[trim], colours["skin"]


OPPONENT = {
    # name: body, trim, skin
    "hood": worn("hood", "shirt", "pants"),
    "lumo": ("#c6f432", "#5e8c00", "#f8ffd0"),
    "oreo": (OUTLINE, "#ffffff", "#f4f4f4"),
    "spikes": ("#eef4fa", "#7fa8c9", "#d6eaf8"),
    "snow2": worn("snow2", "gloves", "shoes"),
    "rock": worn("rock", "shirt", "shoes"),
    "firep": worn("firep", "shirt", "gloves"),
    "cave1": worn("cave1", "shirt", "shoes"),
    "cave2": worn("cave2", "shirt", "pants"),
}


def opponent_body(name):
    body, trim, skin = OPPONENT[name]
    out = ""
    # legs and arms first, then torso and head; drawn facing right, flipped at the end
    for x in (108, 148):
        out += polyline([(x, 170), (x + 4, 236)], OUTLINE, 30) + polyline([(x, 170), (x + 4, 236)], trim, 18)
        out += ellipse(x + 10, 240, 18, 10, OUTLINE, OUTLINE, 2)
    out += polyline([(104, 120), (80, 168)], OUTLINE, 28) + polyline([(104, 120), (80, 168)], body, 16)
    out += rect(92, 100, 72, 80, body, 22)
    out += rect(100, 150, 56, 12, trim, 5, OUTLINE, 3)
    hooded = name in ("hood", "lumo", "oreo")
    if hooded:
        out += path("M 80 96 Q 86 20 132 18 Q 180 20 184 96 Q 132 84 80 96 Z", body)
        out += ellipse(132, 72, 34, 30, skin, OUTLINE, 4)
    elif name == "rock":
        out += polygon([(88, 90), (96, 34), (136, 20), (176, 40), (180, 92), (130, 100)], skin)
        out += polyline([(110, 40), (122, 58)], OUTLINE, 4)
    elif name == "firep":
        out += star(132, 62, 52, 30, 9, "#ffd23f")
        out += circle(132, 66, 34, skin)
    elif name in ("spikes", "snow2"):
        out += circle(132, 64, 44, skin)
        if name == "spikes":
            out += "".join(polygon([(96 + i * 18, 36), (105 + i * 18, 4), (114 + i * 18, 36)], "#a9e8ff", OUTLINE, 3) for i in range(4))
        else:
            out += path("M 88 60 Q 132 0 176 60 Q 132 44 88 60 Z", "#ffffff")
    elif name == "cave1":
        out += circle(132, 64, 42, skin)
        out += path("M 88 58 Q 132 10 176 58 L 176 48 Q 132 0 88 48 Z", trim)
    elif name == "cave2":
        out += circle(132, 64, 42, skin)
        out += polygon([(92, 44), (132, 8), (172, 44)], body)
        out += "".join(ellipse(100 + i * 32, 40, 12, 6, "#58d68d", OUTLINE, 3) for i in range(3))
    # angry red eyes mark the opponent whatever it wears
    out += ellipse(122, 66, 8, 6, "#ff3b3b", OUTLINE, 3) + ellipse(146, 66, 8, 6, "#ff3b3b", OUTLINE, 3)
    out += polyline([(110, 52), (130, 60)], OUTLINE, 5) + polyline([(158, 52), (138, 60)], OUTLINE, 5)
    out += polyline([(150, 120), (184, 150), (208, 132)], OUTLINE, 28) + polyline([(150, 120), (184, 150), (208, 132)], body, 16)
    out += circle(210, 130, 11, skin)
    if name == "oreo":
        out += rect(100, 118, 56, 12, "#ffffff", 5, OUTLINE, 3)
    if name == "lumo":
        out = circle(132, 128, 118, "#efffb0", None, opacity=0.35) + out
    return document(256, 256, flip(out))


def opponent_board(name):
    body, trim, skin = OPPONENT[name]
    out = ellipse(128, 70, 116, 26, body)
    out += ellipse(128, 64, 92, 12, trim, None)
    out += circle(52, 96, 14, skin) + circle(204, 96, 14, skin)
    out += polyline([(20, 70), (6, 70)], "#ffb347", 10)
    return document(256, 128, flip(out))


def opponent_fire(name):
    # A bright wake and a pale rim, the same for every look: the costume's colours alone
    # (an orange ball on a brown wake) melted into the cave's and the train's browns.
    body, trim, skin = OPPONENT[name]
    out = path("M 8 64 Q 80 22 170 40 L 250 64 L 170 88 Q 80 106 8 64 Z", "#ffe7a0")
    out += circle(184, 64, 46, "#fff7dc")
    out += circle(184, 64, 34, body, None)
    out += circle(184, 64, 16, trim, None)
    out += circle(196, 54, 9, skin, None)
    return document(256, 128, flip(out))


def opponent():
    sprites = {}
    for key in OPPONENT:
        sprites[f"p2_{key}"] = opponent_body(key)
        sprites[f"p2_board_{key}"] = opponent_board(key)
        sprites[f"p2_fire_{key}"] = opponent_fire(key)
    rock_spikes = "".join(polygon([(20 + i * 46, 120), (40 + i * 46, 30 + (i % 2) * 24), (64 + i * 46, 120)], "#8d8d99") for i in range(5))
    hood_spikes = "".join(polygon([(20 + i * 46, 120), (43 + i * 46, 20 + (i % 2) * 30), (66 + i * 46, 120)], "#6c3483") for i in range(5))
    sprites["p2_spike_rock"] = document(256, 128, rock_spikes)
    sprites["p2_spike_hood"] = document(256, 128, hood_spikes)
    transit = "".join(circle(128 + 70 * math.cos(a), 128 + 70 * math.sin(a), 34, "#ffffff", OUTLINE, 4, 0.9)
                      for a in [i * math.pi / 3 for i in range(6)])
    transit += star(128, 128, 60, 26, 8, "#ffd23f", OUTLINE, 4)
    sprites["p2_transit"] = document(256, 256, transit)
    boom = star(128, 128, 120, 60, 10, "#ff3b3b") + star(128, 128, 70, 34, 8, "#ffffff", OUTLINE, 4, turn=-60)
    sprites["p2_boom"] = document(256, 256, boom)
    return sprites


# ------------------------------------------------------------------ duel markers


def markers():
    # Long bars: most of each lies beyond the edge of the view, and every hit slides more of
    # it in. 1024 x 64, squashed in the scene to the track's scale.
    red = rect(4, 8, 1016, 48, "#e74c3c", 24) + rect(20, 16, 984, 12, "#ff9f80", 6, None)
    blue = rect(4, 8, 1016, 48, "#2f7de1", 24) + rect(20, 16, 984, 12, "#7fd3ff", 6, None)
    opponent_tip = circle(128, 128, 96, "#e74c3c") + ellipse(100, 118, 18, 14, "#ff3b3b", OUTLINE, 4)
    opponent_tip += ellipse(156, 118, 18, 14, "#ff3b3b", OUTLINE, 4) + polyline([(78, 92), (116, 104)], OUTLINE, 8)
    opponent_tip += polyline([(178, 92), (140, 104)], OUTLINE, 8) + teeth(128, 160, 70, 4)
    player_tip = circle(128, 128, 96, "#2f7de1") + star(128, 128, 70, 30, 5, "#ffd23f", OUTLINE, 5)
    return {
        "marker_opponent_bar": document(1024, 64, red),
        "marker_player_bar": document(1024, 64, blue),
        "marker_opponent_tip": document(256, 256, opponent_tip),
        "marker_player_tip": document(256, 256, player_tip),
    }


def sprites():
    out = {}
    for part in (kind1_looks(), kind2_looks(), kind3_looks(), shots(), bombs(), fireboard(),
                 opponent(), markers()):
        out.update(part)
    out["crystal_gem"] = crystal()
    out["hit_burst"] = hit_burst()
    return out


if __name__ == "__main__":
    sys.exit(run(__doc__, [(Path(__file__).name, sprites())]))
