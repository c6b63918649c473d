#!/usr/bin/env python3
"""Draws the rider's sprites: ten costumes in their standing, jumping and firing poses,
the ten hover boards, the three world backgrounds, the costume spikes, the shield and
ultimate effects and the play scene's controls. One flat cartoon style: solid fills,
dark rounded outlines, no text (words are text objects of the scenes).

    scripts/sprites/player.py [--check] [FOLDER]     (FOLDER: content/sprites by default)
"""
import math
import sys
from pathlib import Path

from palette import BUTTON_GREEN, BUTTON_GREY, COSTUMES, OUTLINE
from sprite_files import run
from svgkit import OUTLINE_WIDTH, Scatter, Shapes, document, fmt, polyline, star_points

shapes = Shapes()
circle, ellipse, rect, polygon, path, star = (shapes.circle, shapes.ellipse, shapes.rect, shapes.polygon,
                                              shapes.path, shapes.star)


def limb(points, color, width=18):
    """A thick rounded limb with its outline."""
    return polyline(points, OUTLINE, width + 2 * OUTLINE_WIDTH) + polyline(points, color, width)


def bolt(x, y, scale, fill):
    shape = [(0, 0), (22, 0), (12, 22), (26, 22), (-4, 60), (4, 30), (-10, 30)]
    return polygon([(x + px * scale, y + py * scale) for px, py in shape], fill)


# ---------------------------------------------------------------- the rider

# Joint positions of the three poses in a 256 x 256 sprite; the feet rest on the board
# just under the bottom edge.
POSES = {
    "stand": {
        "back_leg": [(116, 168), (110, 202), (106, 236)],
        "front_leg": [(136, 168), (144, 202), (148, 236)],
        "back_arm": [(106, 118), (94, 146), (100, 170)],
        "front_arm": [(148, 118), (162, 146), (158, 170)],
        "lift": 0,
    },
    "jump": {
        "back_leg": [(116, 160), (96, 178), (106, 206)],
        "front_leg": [(136, 160), (158, 170), (150, 202)],
        "back_arm": [(106, 110), (88, 88), (80, 60)],
        "front_arm": [(148, 110), (168, 86), (180, 58)],
        "lift": -8,
    },
    "fire": {
        "back_leg": [(116, 168), (104, 202), (96, 236)],
        "front_leg": [(136, 168), (150, 200), (160, 236)],
        "back_arm": [(106, 118), (96, 144), (112, 160)],
        "front_arm": [(148, 118), (176, 116), (204, 112)],
        "lift": 0,
    },
}


def face(cx, cy, eye="#ffffff", pupil=OUTLINE, mouth=True, happy=False):
    out = ellipse(cx - 10, cy - 2, 7, 9, eye, OUTLINE, 3)
    out += ellipse(cx + 12, cy - 2, 7, 9, eye, OUTLINE, 3)
    out += circle(cx - 8, cy - 1, 3.5, pupil, None)
    out += circle(cx + 14, cy - 1, 3.5, pupil, None)
    if mouth:
        if happy:
            out += path(f"M {fmt(cx - 8)} {fmt(cy + 14)} Q {fmt(cx + 3)} {fmt(cy + 28)} "
                        f"{fmt(cx + 16)} {fmt(cy + 13)} Z", "#c0392b", OUTLINE, 3)
        else:
            out += polyline([(cx - 6, cy + 16), (cx + 3, cy + 20), (cx + 14, cy + 15)], OUTLINE, 4)
    return out


def shoe(point, color):
    x, y = point
    return ellipse(x + 6, y + 4, 15, 9, color)


def hand(point, color):
    return circle(point[0], point[1], 10, color)


class Look:
    """Colours and limb width of one costume; the sleeves are the shirt's."""

    def __init__(self, costume, limb_width=18):
        colours = COSTUMES[costume]
        self.skin = colours["skin"]
        self.shirt = colours["shirt"]
        self.pants = colours["pants"]
        self.shoes = colours["shoes"]
        self.sleeves = colours["shirt"]
        self.gloves = colours["gloves"]
        self.limb_width = limb_width


def body_parts(look, pose, torso, head, behind="", front="", hand_item=""):
    """Back limbs, torso, head, front limbs, in drawing order."""
    p = POSES[pose]
    lift = p["lift"]
    out = behind
    out += limb(p["back_leg"], look.pants, look.limb_width) + shoe(p["back_leg"][-1], look.shoes)
    out += limb(p["back_arm"], look.sleeves, look.limb_width - 2) + hand(p["back_arm"][-1], look.gloves)
    out += limb(p["front_leg"], look.pants, look.limb_width) + shoe(p["front_leg"][-1], look.shoes)
    out += torso(lift)
    out += head(lift)
    out += hand_item
    out += limb(p["front_arm"], look.sleeves, look.limb_width - 2) + hand(p["front_arm"][-1], look.gloves)
    out += front
    return out


def plain_torso(color, trim=None):
    def draw(lift):
        out = rect(98, 102 + lift, 58, 74, color, 20)
        if trim:
            out += rect(110, 150 + lift, 34, 12, trim, 5, OUTLINE, 3)
        return out

    return draw


def fire_effect(kind, x=214, y=112):
    """What leaves the hand when the rider fires."""
    if kind == "laser":
        return (rect(x - 6, y - 7, 40, 14, "#ff3b5c", 7) + rect(x, y - 3, 28, 6, "#ffe0e6", 3, None)
                + star(x - 4, y, 16, 7, 6, "#fff27a"))
    if kind == "wind":
        return (path(f"M {x-10} {y} C {x+10} {y-40} {x+44} {y-20} {x+30} {y} "
                     f"C {x+20} {y+16} {x+4} {y+6} {x+12} {y-6}", "none", "#ff7b00", 8)
                + path(f"M {x} {y+18} C {x+20} {y+4} {x+40} {y+30} {x+26} {y+36}", "none", "#ffd23f", 6))
    if kind == "zap":
        return bolt(x - 8, y - 30, 0.9, "#fff200") + star(x - 6, y, 14, 6, 5, "#7df9ff")
    if kind == "ice":
        return (polygon([(x - 10, y - 8), (x + 40, y), (x - 10, y + 8)], "#bff4ff")
                + polygon([(x, y - 22), (x + 22, y - 14), (x + 2, y - 10)], "#e8fbff", OUTLINE, 4)
                + polygon([(x, y + 22), (x + 22, y + 14), (x + 2, y + 10)], "#e8fbff", OUTLINE, 4))
    if kind == "boom":
        return star(x + 8, y, 28, 14, 8, "#ff9f1c") + star(x + 8, y, 14, 7, 8, "#fff27a", OUTLINE, 3)
    if kind == "stone":
        return polygon([(x - 4, y - 14), (x + 16, y - 18), (x + 28, y - 2), (x + 18, y + 16), (x - 2, y + 12)],
                       "#8d8d99") + polyline([(x - 24, y - 8), (x - 12, y - 8)], OUTLINE, 4)
    return ""


def rider_player1(pose):
    look = Look("player1")

    def head(lift):
        y = 70 + lift
        out = circle(128, y, 34, look.skin)
        out += face(130, y + 4, happy=pose == "jump")
        # red cap, brim to the front
        out += path(f"M 94 {y-6} Q 96 {y-40} 128 {y-40} Q 160 {y-40} 162 {y-8} Z", "#e63946")
        out += path(f"M 150 {y-12} L 186 {y-8} Q 184 {y-1} 154 {y-2} Z", "#c62833")
        out += circle(128, y - 38, 5, "#ffffff", OUTLINE, 3)
        return out

    def torso(lift):
        out = plain_torso(look.shirt)(lift)
        out += path(f"M 112 {104+lift} Q 127 {124+lift} 142 {104+lift}", "none", "#1d5bb0", 5)
        out += rect(112, 146 + lift, 30, 14, "#1d5bb0", 6, OUTLINE, 3)
        return out

    fire = fire_effect("laser") if pose == "fire" else ""
    blaster = rect(192, 102, 26, 16, "#dfe6ee", 4) if pose == "fire" else ""
    return body_parts(look, pose, torso, head, hand_item=blaster, front=fire)


def rider_rock(pose):
    look = Look("rock", limb_width=24)
    lift = POSES[pose]["lift"]

    def head(lift):
        y = 70 + lift
        out = polygon([(96, y + 4), (104, y - 26), (130, y - 38), (158, y - 26), (164, y + 6),
                       (150, y + 30), (110, y + 30)], "#9a9aa6")
        out += polyline([(112, y - 22), (120, y - 10), (114, y)], OUTLINE, 3)
        out += polyline([(148, y + 10), (156, y + 18)], OUTLINE, 3)
        out += rect(112, y - 6, 16, 9, "#ff8c1a", 3, OUTLINE, 3) + rect(136, y - 6, 16, 9, "#ff8c1a", 3, OUTLINE, 3)
        out += polyline([(118, y + 16), (146, y + 16)], OUTLINE, 4)
        return out

    def torso(lift):
        out = polygon([(94, 112 + lift), (112, 98 + lift), (146, 98 + lift), (162, 114 + lift),
                       (156, 176 + lift), (100, 176 + lift)], look.shirt)
        out += polyline([(112, 120 + lift), (126, 134 + lift), (120, 150 + lift)], OUTLINE, 3)
        out += polyline([(140, 140 + lift), (150, 156 + lift)], OUTLINE, 3)
        out += circle(138, 122 + lift, 5, "#ff8c1a", OUTLINE, 3)
        return out

    boulder = ""
    if pose != "stand":
        # the second sprite: arms up with a boulder overhead, for jumping and throwing
        boulder = polygon([(70, 40), (92, 10), (150, 6), (186, 24), (190, 56), (150, 66), (86, 64)], "#a7a7b3")
        boulder += polyline([(100, 22), (112, 38)], OUTLINE, 3) + polyline([(168, 20), (176, 36)], OUTLINE, 3)
    return body_parts(look, pose, torso, head, behind=boulder)


def rider_hood(pose):
    look = Look("hood")

    def head(lift):
        y = 70 + lift
        out = path(f"M 92 {y+22} Q 88 {y-30} 124 {y-44} L 146 {y-56} L 144 {y-40} "
                   f"Q 168 {y-20} 164 {y+22} Z", "#5b3590")
        out += ellipse(132, y + 4, 24, 24, "#15101f", OUTLINE, 3)
        out += ellipse(124, y + 2, 5, 3, "#b8ff3b", None) + ellipse(142, y + 2, 5, 3, "#b8ff3b", None)
        return out

    def torso(lift):
        return (polygon([(102, 100 + lift), (152, 100 + lift), (166, 184 + lift), (88, 184 + lift)], "#4b2a73")
                + polyline([(127, 104 + lift), (127, 180 + lift)], "#6d45a8", 4)
                + circle(127, 116 + lift, 6, "#b8ff3b", OUTLINE, 3))

    cape = ""
    if pose == "jump":
        cape = path("M 100 104 Q 40 120 30 170 Q 70 150 96 160 Z", "#3a2260")
    return body_parts(look, pose, torso, head, behind=cape)


def flames(cx, base, width, height, colors):
    out = ""
    for i, color in enumerate(colors):
        w = width * (1 - 0.28 * i)
        h = height * (1 - 0.3 * i)
        out += path(f"M {fmt(cx - w)} {fmt(base)} Q {fmt(cx - w)} {fmt(base - h * 0.6)} {fmt(cx - w * 0.5)} "
                    f"{fmt(base - h * 0.7)} L {fmt(cx - w * 0.3)} {fmt(base - h)} L {fmt(cx)} {fmt(base - h * 0.75)} "
                    f"L {fmt(cx + w * 0.35)} {fmt(base - h * 1.05)} L {fmt(cx + w * 0.5)} {fmt(base - h * 0.65)} "
                    f"Q {fmt(cx + w)} {fmt(base - h * 0.6)} {fmt(cx + w)} {fmt(base)} Z",
                    color, OUTLINE if i == 0 else None, OUTLINE_WIDTH if i == 0 else 0)
    return out


def rider_firep(pose):
    look = Look("firep")

    def head(lift):
        y = 70 + lift
        out = flames(128, y - 10, 38, 62, ["#ff5a1f", "#ffb627", "#fff27a"])
        out += circle(128, y + 2, 30, look.skin)
        out += face(130, y + 6, eye="#fff6c2", happy=pose == "jump")
        return out

    def torso(lift):
        out = plain_torso(look.shirt)(lift)
        out += flames(127, 172 + lift, 20, 46, ["#ffb627", "#fff27a"])
        return out

    fire = fire_effect("wind") if pose == "fire" else ""
    return body_parts(look, pose, torso, head, front=fire)


def rider_lab1(pose):
    look = Look("lab1")

    def head(lift):
        y = 70 + lift
        out = path(f"M 94 {y-4} L 90 {y-26} L 104 {y-22} L 104 {y-42} L 118 {y-32} L 126 {y-48} "
                   f"L 136 {y-32} L 150 {y-44} L 152 {y-24} L 166 {y-26} L 162 {y-4} Z", "#8a5a2b")
        out += circle(128, y + 2, 32, look.skin)
        out += rect(100, y - 14, 60, 20, "#3d4a5c", 10)
        out += circle(118, y - 4, 9, "#9be7ff", OUTLINE, 4) + circle(142, y - 4, 9, "#9be7ff", OUTLINE, 4)
        out += polyline([(120, y + 18), (140, y + 20)], OUTLINE, 4)
        return out

    def torso(lift):
        out = rect(96, 100 + lift, 62, 84, look.shirt, 16)
        out += polygon([(118, 102 + lift), (127, 128 + lift), (136, 102 + lift)], "#5bbf5b", OUTLINE, 3)
        out += polyline([(127, 128 + lift), (127, 182 + lift)], OUTLINE, 3)
        out += rect(136, 140 + lift, 14, 16, "#e9eef5", 3, OUTLINE, 3)
        out += rect(139, 132 + lift, 4, 12, "#ff4f79", 2, None)
        return out

    fire = fire_effect("zap") if pose == "fire" else ""
    gadget = rect(190, 100, 24, 22, "#5bbf5b", 5) if pose == "fire" else ""
    return body_parts(look, pose, torso, head, hand_item=gadget, front=fire)


def rider_lab2(pose):
    look = Look("lab2")

    def head(lift):
        y = 70 + lift
        out = polyline([(128, y - 34), (128, y - 54)], OUTLINE, 5) + circle(128, y - 56, 7, "#ff4f4f")
        out += rect(94, y - 34, 68, 62, "#c5d0e0", 14)
        out += rect(102, y - 18, 52, 22, "#1fd1f9", 10, OUTLINE, 4)
        out += rect(110, y - 12, 10, 10, "#e9fdff", 3, None) + rect(134, y - 12, 10, 10, "#e9fdff", 3, None)
        out += rect(112, y + 12, 32, 6, "#6c7f99", 3, None)
        out += circle(94, y, 6, "#8fa3bf", OUTLINE, 3) + circle(162, y, 6, "#8fa3bf", OUTLINE, 3)
        return out

    def torso(lift):
        out = rect(96, 100 + lift, 62, 76, look.shirt, 10)
        out += circle(127, 132 + lift, 12, "#1fd1f9", OUTLINE, 4)
        out += rect(106, 156 + lift, 42, 8, "#6c7f99", 3, OUTLINE, 3)
        return out

    fire = fire_effect("zap") if pose == "fire" else ""
    cannon = rect(186, 100, 30, 24, "#6c7f99", 6) if pose == "fire" else ""
    return body_parts(look, pose, torso, head, hand_item=cannon, front=fire)


def rider_snow1(pose):
    look = Look("snow1")

    def head(lift):
        y = 70 + lift
        out = circle(128, y, 40, "#f4f8fb")  # fur trim of the hood
        out += circle(128, y, 40, "none", OUTLINE, OUTLINE_WIDTH)
        for i in range(12):
            a = math.radians(i * 30)
            out += circle(128 + 40 * math.cos(a), y + 40 * math.sin(a), 7, "#f4f8fb", OUTLINE, 3)
        out += circle(128, y + 2, 26, look.skin)
        out += face(129, y + 6, happy=pose == "jump")
        out += circle(112, y + 16, 5, "#ff9aa2", None) + circle(146, y + 16, 5, "#ff9aa2", None)
        return out

    def torso(lift):
        out = rect(94, 100 + lift, 66, 80, look.shirt, 24)
        out += rect(94, 166 + lift, 66, 14, "#f4f8fb", 7, OUTLINE, 3)
        out += polyline([(127, 106 + lift), (127, 166 + lift)], "#3c9cc8", 4)
        return out

    fire = fire_effect("ice") if pose == "fire" else ""
    return body_parts(look, pose, torso, head, front=fire)


def rider_snow2(pose):
    look = Look("snow2", limb_width=24)

    def head(lift):
        y = 68 + lift
        out = polygon([(100, y - 22), (92, y - 46), (112, y - 32)], "#dfe9f3")
        out += polygon([(156, y - 22), (166, y - 46), (146, y - 32)], "#dfe9f3")
        out += polygon(star_points(128, y, 40, 31, 14, turn=0), "#eef4fa")
        out += ellipse(130, y + 6, 24, 20, look.skin, OUTLINE, 4)
        out += face(130, y + 2, eye="#ffffff", pupil="#c0392b", mouth=False)
        out += path(f"M 118 {y+16} Q 130 {y+26} 142 {y+16}", "#ffffff", OUTLINE, 3)
        return out

    def torso(lift):
        return polygon(star_points(127, 140 + lift, 44, 35, 16, turn=0), "#eef4fa") + ellipse(127, 146 + lift, 24, 22, "#d7e4f0", None)

    fire = fire_effect("ice") if pose == "fire" else ""
    return body_parts(look, pose, torso, head, front=fire)


def rider_cave1(pose):
    look = Look("cave1")

    def head(lift):
        y = 70 + lift
        out = path(f"M 92 {y+10} L 88 {y-18} L 100 {y-14} L 98 {y-38} L 114 {y-28} L 122 {y-46} "
                   f"L 134 {y-30} L 150 {y-42} L 152 {y-22} L 168 {y-22} L 164 {y+10} Z", "#1f1a17")
        out += circle(130, y + 4, 29, look.skin)
        out += rect(104, y - 10, 52, 8, "#1f1a17", 4, None)  # heavy brow
        out += face(131, y + 6, happy=pose == "jump")
        out += path(f"M 106 {y+20} Q 130 {y+44} 156 {y+20} L 150 {y+34} Q 130 {y+48} 112 {y+34} Z", "#3a2a1e")
        return out

    def torso(lift):
        out = polygon([(96, 104 + lift), (150, 100 + lift), (162, 184 + lift), (92, 184 + lift)], look.shirt)
        for sx, sy in [(108, 120), (132, 114), (146, 136), (116, 146), (104, 170), (136, 164), (152, 174)]:
            out += ellipse(sx, sy + lift, 6, 4, "#7a4a22", None)
        out += polygon([(150, 100 + lift), (124, 184 + lift), (134, 184 + lift), (158, 112 + lift)], "#d9a066", OUTLINE, 3)
        return out

    club = ""
    if pose == "fire":
        club = (path("M 196 112 L 236 86 Q 250 84 248 98 L 206 122 Z", "#8b5a2b")
                + polyline([(226, 94), (232, 102)], OUTLINE, 3) + fire_effect("stone", 230, 140))
    elif pose == "stand":
        club = path("M 154 168 L 170 214 Q 176 226 166 228 L 150 172 Z", "#8b5a2b")
    return body_parts(look, pose, torso, head, front=club)


def rider_cave2(pose):
    look = Look("cave2")

    def head(lift):
        y = 70 + lift
        out = circle(128, y + 4, 30, look.skin)
        out += path(f"M 104 {y+14} Q 128 {y+52} 154 {y+14} Q 152 {y+30} 128 {y+34} Q 106 {y+30} 104 {y+14} Z",
                    "#b5651d")  # beard
        out += face(131, y + 4, mouth=False)
        out += path(f"M 92 {y-6} Q 94 {y-44} 128 {y-44} Q 162 {y-44} 164 {y-6} Z", "#ffd400")
        out += rect(88, y - 10, 80, 10, "#e6b800", 5)
        out += circle(128, y - 28, 10, "#fffbe0", OUTLINE, 4)
        out += polygon([(136, y - 34), (196, y - 50), (196, y - 6), (136, y - 22)], "#fff6a8", None, 0, 0.55)
        return out

    def torso(lift):
        out = rect(98, 104 + lift, 58, 72, "#c0392b", 18)  # shirt under the overalls
        out += rect(104, 128 + lift, 46, 50, look.shirt, 8)
        out += polyline([(110, 104 + lift), (110, 130 + lift)], look.shirt, 8)
        out += polyline([(144, 104 + lift), (144, 130 + lift)], look.shirt, 8)
        out += rect(118, 140 + lift, 18, 14, "#2f6e3c", 3, OUTLINE, 3)
        return out

    fire = ""
    if pose == "fire":
        fire = (rect(200, 96, 14, 30, "#e63946", 4) + polyline([(207, 96), (214, 84)], OUTLINE, 3)
                + star(218, 80, 12, 5, 6, "#fff27a", OUTLINE, 3) + fire_effect("boom", 226, 110))
    return body_parts(look, pose, torso, head, front=fire)


RIDERS = {
    "player1": rider_player1,
    "rock": rider_rock,
    "hood": rider_hood,
    "firep": rider_firep,
    "lab1": rider_lab1,
    "lab2": rider_lab2,
    "snow1": rider_snow1,
    "snow2": rider_snow2,
    "cave1": rider_cave1,
    "cave2": rider_cave2,
}

# Which poses each costume has: standing, jumping and fast, firing.
POSE_FILES = {"stand": "stand", "jump": "jump", "fire": "fire"}
TWO_POSES = {"rock": ["stand", "jump"], "hood": ["stand", "jump"]}


# ---------------------------------------------------------------- boards (256 x 80)


def board(deck, rim, decor):
    out = ellipse(128, 74, 96, 6, "#7df9ff", None, 0, 0.6)  # the hover glow
    out += rect(56, 52, 32, 16, "#5a6270", 5) + rect(168, 52, 32, 16, "#5a6270", 5)
    out += circle(72, 68, 6, "#7df9ff", OUTLINE, 3) + circle(184, 68, 6, "#7df9ff", OUTLINE, 3)
    out += path("M 14 34 Q 4 12 26 10 L 230 10 Q 252 12 242 34 Q 238 54 216 56 L 40 56 Q 18 54 14 34 Z", deck)
    out += path("M 26 44 L 230 44", "none", rim, 6)
    out += decor
    return document(256, 80, out)


def boards():
    flame = "".join(polygon([(x, 42), (x + 8, 20), (x + 14, 32), (x + 22, 14), (x + 28, 42)], "#ffd23f", OUTLINE, 3)
                    for x in (60, 114, 168))
    flake = "".join(polyline([(x - 12, 28), (x + 12, 28)], "#ffffff", 5) + polyline([(x - 6, 17), (x + 6, 39)], "#ffffff", 5)
                    + polyline([(x + 6, 17), (x - 6, 39)], "#ffffff", 5) for x in (74, 128, 182))
    return {
        "board_player1": board("#2f7de1", "#e63946", rect(96, 18, 64, 14, "#e63946", 7, OUTLINE, 3)
                               + circle(60, 26, 7, "#ffffff", OUTLINE, 3) + circle(196, 26, 7, "#ffffff", OUTLINE, 3)),
        "board_rock": board("#8d8d99", "#5a5a66",
                            polyline([(56, 16), (76, 30), (66, 42)], OUTLINE, 4) + polyline([(160, 14), (180, 34)], OUTLINE, 4)
                            + circle(120, 28, 6, "#6d6d78", None)),
        "board_hood": board("#3a2260", "#b8ff3b",
                            circle(128, 26, 13, "#b8ff3b", None) + circle(135, 22, 12, "#3a2260", None)
                            + star(70, 26, 7, 3, 4, "#b8ff3b", None) + star(186, 26, 7, 3, 4, "#b8ff3b", None)),
        "board_firep": board("#e8432e", "#ffb627", flame),
        "board_lab1": board("#f8f9fb", "#5bbf5b",
                            polyline([(50, 22), (86, 22), (100, 34), (156, 34)], "#5bbf5b", 5)
                            + circle(156, 34, 6, "#5bbf5b", None) + circle(196, 24, 7, "#ff4f79", OUTLINE, 3)),
        "board_lab2": board("#8fa3bf", "#1fd1f9",
                            "".join(circle(x, 26, 5, "#46556b", None) for x in (44, 84, 172, 212))
                            + rect(108, 18, 40, 16, "#1fd1f9", 6, OUTLINE, 3)),
        "board_snow1": board("#5ec8f2", "#f4f8fb", flake),
        "board_snow2": board("#bff4ff", "#ffffff",
                             polygon([(36, 14), (62, 34), (88, 14)], "#e8fbff", OUTLINE, 3)
                             + polygon([(112, 14), (128, 30), (144, 14)], "#e8fbff", OUTLINE, 3)
                             + polygon([(168, 14), (194, 34), (220, 14)], "#e8fbff", OUTLINE, 3)),
        "board_cave1": board("#8b5a2b", "#5e3a1a",
                             ellipse(34, 30, 10, 16, "#d9a066", OUTLINE, 3) + ellipse(34, 30, 4, 7, "#8b5a2b", None)
                             + polyline([(64, 22), (214, 22)], "#5e3a1a", 4) + polyline([(84, 34), (200, 34)], "#5e3a1a", 4)),
        "board_cave2": board("#ffd400", OUTLINE,
                             "".join(polygon([(x, 12), (x + 16, 12), (x + 2, 42), (x - 14, 42)], OUTLINE, None)
                                     for x in (48, 88, 128, 168, 208))),
    }


# ---------------------------------------------------------------- backgrounds

# A background is two screens wide and repeats seamlessly: the art of one screen
# (712 x 400) is drawn twice, side by side, so that sliding it by one screen shows the
# same picture again.
SCREEN_W, SCREEN_H = 712, 400


def twice(draw):
    # Shape by shape, so that each layer lies under the next across both screens (the
    # second screen's sky must not cover the first screen's ground where they overlap).
    first = draw(0).splitlines(keepends=True)
    second = draw(SCREEN_W).splitlines(keepends=True)
    assert len(first) == len(second)
    return "".join(a + b for a, b in zip(first, second))


def lab_screen(x0):
    out = rect(x0 - 1, 0, SCREEN_W + 2, SCREEN_H, "#dbe7f0", 0, None)
    for i in range(8):  # wall tiles
        out += rect(x0 + i * 89, 0, 89, 280, "#cfdde9" if i % 2 else "#d8e5ef", 0, "#b7c8d6", 2)
    out += rect(x0 + 60, 40, 160, 110, "#9ad1f5", 8)  # window
    out += polyline([(x0 + 140, 40), (x0 + 140, 150)], OUTLINE, 5) + polyline([(x0 + 60, 95), (x0 + 220, 95)], OUTLINE, 5)
    out += circle(x0 + 100, 70, 14, "#ffffff", None)
    out += rect(x0 + 300, 120, 170, 12, "#8a9bb0", 4)  # shelf with flasks
    out += path(f"M {x0+320} 120 L {x0+320} 92 L {x0+312} 92 L {x0+312} 84 L {x0+336} 84 L {x0+336} 92 "
                f"L {x0+328} 92 L {x0+328} 120 Z", "#7ee081")
    out += path(f"M {x0+370} 120 L {x0+380} 80 L {x0+396} 80 L {x0+406} 120 Z", "#ff7eb6")
    out += circle(x0 + 440, 102, 16, "#ffd23f")
    out += rect(x0 + 500, 30, 24, 250, "#a3b3c6", 4)  # pipes
    out += rect(x0 + 470, 60, 90, 20, "#a3b3c6", 6)
    out += circle(x0 + 512, 170, 14, "#ff5a5f")
    out += rect(x0 + 600, 150, 90, 130, "#6c7f99", 8)  # console
    out += rect(x0 + 612, 164, 66, 40, "#1fd1f9", 6, OUTLINE, 4)
    out += circle(x0 + 626, 236, 8, "#7ee081", OUTLINE, 3) + circle(x0 + 652, 236, 8, "#ff5a5f", OUTLINE, 3)
    out += rect(x0 - 1, 280, SCREEN_W + 2, 120, "#8fa3bf", 0, None)  # floor
    out += polyline([(x0, 282), (x0 + SCREEN_W, 282)], OUTLINE, 6)
    for i in range(8):
        out += polyline([(x0 + i * 89 + 30, 290), (x0 + i * 89 + 10, 400)], "#7a8ea9", 4)
    return out


def jagged_ceiling(x0, teeth, depth, base, fill, seed):
    """A ceiling of hanging points across one screen; only its lower edge is outlined, so
    two screens side by side meet without a seam."""
    scatter = Scatter(seed)
    width = SCREEN_W / teeth
    edge = [(x0, base)]
    for i in range(teeth):
        edge.append((x0 + i * width + width / 2, base + scatter.between(depth * 0.4, depth)))
        edge.append((x0 + (i + 1) * width, base))
    cover = [(x0 - 1, 0), (x0 + SCREEN_W + 1, 0), (x0 + SCREEN_W + 1, base)] + edge[::-1] + [(x0 - 1, base)]
    return polygon(cover, fill, None) + polyline(edge, OUTLINE, OUTLINE_WIDTH)


def ground(x0, top, fill, wave=0):
    """The floor of one screen: a gentle wave along its top edge, outlined there only."""
    edge = [(x0 + i * SCREEN_W / 16, top + wave * math.sin(i * math.pi / 4)) for i in range(17)]
    cover = [(x0 - 1, top)] + edge + [(x0 + SCREEN_W + 1, top), (x0 + SCREEN_W + 1, SCREEN_H),
                                      (x0 - 1, SCREEN_H)]
    return polygon(cover, fill, None) + polyline(edge, OUTLINE, OUTLINE_WIDTH)


def icecave_screen(x0):
    out = rect(x0 - 1, 0, SCREEN_W + 2, SCREEN_H, "#c6ecff", 0, None)
    # far ice walls
    out += polygon([(x0 - 1, 190), (x0 + 90, 130), (x0 + 200, 170), (x0 + 330, 110), (x0 + 470, 165),
                    (x0 + 590, 120), (x0 + SCREEN_W + 1, 190), (x0 + SCREEN_W + 1, 300), (x0 - 1, 300)],
                   "#a6dcf7", None)
    out += polygon([(x0 - 1, 230), (x0 + 150, 200), (x0 + 300, 228), (x0 + 460, 196), (x0 + 610, 226),
                    (x0 + SCREEN_W + 1, 230), (x0 + SCREEN_W + 1, 300), (x0 - 1, 300)], "#8fd0f2", None)
    out += jagged_ceiling(x0, 16, 70, 34, "#eefaff", 5)
    # ice pillars and crystals
    for cx, cy, r in [(120, 226, 28), (330, 208, 40), (560, 232, 24)]:
        out += polygon([(x0 + cx, cy - r * 2), (x0 + cx + r, cy + r), (x0 + cx - r, cy + r)], "#dff6ff")
        out += polyline([(x0 + cx, cy - r * 2 + 12), (x0 + cx - r * 0.4, cy + r - 6)], "#ffffff", 4)
    for cx in (220, 450, 660):
        out += polygon([(x0 + cx, 240), (x0 + cx + 10, 262), (x0 + cx, 276), (x0 + cx - 10, 262)], "#7fd3f7", OUTLINE, 3)
    # a snowman watching the riders go by
    out += circle(x0 + 640, 250, 22, "#ffffff") + circle(x0 + 640, 214, 15, "#ffffff")
    out += circle(x0 + 636, 210, 2.5, OUTLINE, None) + circle(x0 + 646, 210, 2.5, OUTLINE, None)
    out += polygon([(x0 + 650, 216), (x0 + 666, 219), (x0 + 650, 221)], "#ff8c1a", None)
    out += ground(x0, 282, "#ffffff", 6)
    for sx in range(40, SCREEN_W, 90):
        out += ellipse(x0 + sx, 330 + (sx % 3) * 14, 26, 6, "#d6f3ff", None)
    return out


def cave_screen(x0):
    out = rect(x0 - 1, 0, SCREEN_W + 2, SCREEN_H, "#9c7b5c", 0, None)
    out += polygon([(x0 - 1, 200), (x0 + 150, 160), (x0 + 300, 190), (x0 + 450, 146), (x0 + 600, 190),
                    (x0 + SCREEN_W + 1, 200), (x0 + SCREEN_W + 1, 300), (x0 - 1, 300)], "#866849", None)
    out += jagged_ceiling(x0, 12, 90, 26, "#6b5039", 9)
    # glowing crystals in the walls
    for cx, cy, color in [(110, 240, "#b36bff"), (300, 226, "#3ee0c8"), (520, 244, "#ff6fb0")]:
        out += circle(x0 + cx, cy, 34, color, None, 0, 0.25)
        out += polygon([(x0 + cx, cy - 46), (x0 + cx + 16, cy), (x0 + cx, cy + 16), (x0 + cx - 16, cy)], color)
        out += polygon([(x0 + cx + 26, cy - 24), (x0 + cx + 36, cy + 2), (x0 + cx + 26, cy + 12),
                        (x0 + cx + 16, cy + 2)], color)
    # a lantern on a hook, and mine rails along the floor
    out += polyline([(x0 + 420, 40), (x0 + 420, 94)], OUTLINE, 4)
    out += circle(x0 + 420, 110, 26, "#ffd27a", None, 0, 0.3)
    out += circle(x0 + 420, 110, 16, "#ffd27a", OUTLINE, 4)
    out += ground(x0, 282, "#6b5039")
    for sx in range(0, SCREEN_W, 44):
        out += rect(x0 + sx + 8, 300, 26, 8, "#8b5a2b", 2, OUTLINE, 3)
    out += polyline([(x0, 298), (x0 + SCREEN_W, 298)], "#a7a7b3", 4)
    out += polyline([(x0, 310), (x0 + SCREEN_W, 310)], "#a7a7b3", 4)
    for sx in range(20, SCREEN_W - 60, 70):
        out += ellipse(x0 + sx + 30, 345 + (sx % 4) * 10, 20, 10, "#57412e", OUTLINE, 3)
    return out


def train_screen(x0):
    """The train arena: riding the roofs of a train through hills at dusk."""
    out = ""
    for i, color in enumerate(["#ffb26b", "#ffc48a", "#ffd6a8", "#ffe6c4"]):  # dusk sky
        out += rect(x0 - 1, i * 55, SCREEN_W + 2, 56 if i < 3 else 230, color, 0, None)
    out += circle(x0 + 520, 150, 46, "#fff1c9", None)
    out += polygon([(x0 - 1, 210), (x0 + 120, 160), (x0 + 260, 200), (x0 + 400, 150), (x0 + 560, 196),
                    (x0 + SCREEN_W + 1, 210), (x0 + SCREEN_W + 1, 290), (x0 - 1, 290)], "#c98a6b", None)
    out += polygon([(x0 - 1, 240), (x0 + 180, 214), (x0 + 360, 236), (x0 + 540, 210),
                    (x0 + SCREEN_W + 1, 240), (x0 + SCREEN_W + 1, 290), (x0 - 1, 290)], "#a8705a", None)
    for px in (90, 446):  # telegraph poles and their wire
        out += polyline([(x0 + px, 120), (x0 + px, 270)], "#5a3b2e", 6)
        out += polyline([(x0 + px - 22, 132), (x0 + px + 22, 132)], "#5a3b2e", 5)
    out += polyline([(x0, 140), (x0 + 90, 134), (x0 + 268, 150), (x0 + 446, 134), (x0 + SCREEN_W, 140)],
                    "#5a3b2e", 2)
    for cx in (0, 356):  # two carriages a screen; their roofs are the floor
        out += rect(x0 + cx + 10, 282, 336, 110, "#b8323a", 10)
        out += rect(x0 + cx + 4, 276, 348, 16, "#7d2228", 6)
        for wx in range(30, 320, 62):
            out += rect(x0 + cx + wx, 304, 40, 34, "#ffe08a", 6, OUTLINE, 4)
        out += polyline([(x0 + cx + 14, 356), (x0 + cx + 342, 356)], "#e8c36a", 5)
        out += polyline([(x0 + cx + 346, 330), (x0 + cx + 366, 330)], OUTLINE, 6)  # coupling
    out += rect(x0 - 1, 392, SCREEN_W + 2, 8, "#3b2a24", 0, None)  # rails
    return out


def snow_overlay():
    out = ""
    scatter = Scatter(7)
    for _ in range(90):
        x, y, r = scatter.between(0, SCREEN_W), scatter.between(0, SCREEN_H), scatter.between(2.5, 7)
        out += circle(x, y, r, "#ffffff", "#9fc9e0", 1.5, 0.9)
    return document(SCREEN_W, SCREEN_H, out)


# ---------------------------------------------------------------- effects


def spike_row(color, light, heights, shape="spike"):
    out = ""
    x = 20
    for h in heights:
        if shape == "spike":
            out += polygon([(x, 124), (x + 18, 124 - h), (x + 36, 124)], color)
            out += polyline([(x + 14, 118), (x + 18, 130 - h)], light, 4)
        elif shape == "rock":
            out += polygon([(x - 4, 124), (x + 6, 124 - h), (x + 26, 120 - h), (x + 40, 124)], color)
            out += polyline([(x + 10, 112), (x + 20, 128 - h)], light, 3)
        x += 44
    return out


def spikes():
    shadow = ""
    for i, (x, h) in enumerate([(30, 70), (80, 100), (130, 86), (180, 110), (226, 66)]):
        shadow += path(f"M {x-20} 124 Q {x-16} {124-h} {x} {124-h-14} Q {x+16} {124-h} {x+20} 124 Z",
                       "#4b2a73" if i % 2 else "#2b2140")
        shadow += circle(x, 124 - h + 6, 5, "#b8ff3b", None)
    return {
        "spike_ice": document(256, 128, spike_row("#9be7ff", "#ffffff", [60, 92, 74, 104, 66])),
        "spike_frost": document(256, 128, spike_row("#e8fbff", "#7fd3f7", [96, 70, 110, 80, 100])
                                + star(60, 30, 14, 6, 6, "#ffffff", OUTLINE, 3) + star(190, 22, 12, 5, 6, "#ffffff", OUTLINE, 3)),
        "spike_rock": document(256, 128, spike_row("#8d8d99", OUTLINE, [62, 96, 80, 104, 70], "rock")),
        "spike_shadow": document(256, 128, shadow),
    }


def shields():
    bubble = ellipse(128, 128, 118, 122, "#7df9ff", None, 0, 0.25)
    bubble += ellipse(128, 128, 118, 122, "none", "#1fb6d9", 8)
    bubble += path("M 56 70 Q 80 30 128 24", "none", "#ffffff", 10)
    badge = path("M 128 20 L 206 48 Q 206 150 128 230 Q 50 150 50 48 Z", "#1fb6d9")
    badge += path("M 128 44 L 184 64 Q 182 140 128 200 Q 74 140 72 64 Z", "#7df9ff", None)
    grey = path("M 128 20 L 206 48 Q 206 150 128 230 Q 50 150 50 48 Z", "#8a94a6")
    grey += path("M 128 44 L 184 64 Q 182 140 128 200 Q 74 140 72 64 Z", "#b8c0cc", None)
    return {
        "shield_bubble": document(256, 256, bubble),
        "shield_button": document(256, 256, circle(128, 128, 116, "#2f7de1") + badge),
        "shield_recharge": document(256, 256, circle(128, 128, 116, BUTTON_GREY) + grey),
    }


def powers():
    # A blast from the rider across the screen: a bright beam and the rings of a shockwave.
    wave = rect(40, 150, 672, 100, "#ff9f1c", 50, OUTLINE, OUTLINE_WIDTH, 0.9)
    wave += rect(40, 176, 672, 48, "#fff27a", 24, None)
    wave += rect(40, 192, 672, 16, "#ffffff", 8, None)
    for i, x in enumerate([200, 380, 560]):
        color = ["#7df9ff", "#ff3b5c", "#b36bff"][i]
        wave += path(f"M {x} 20 Q {x + 150} 200 {x} 380", "none", OUTLINE, 30)
        wave += path(f"M {x} 20 Q {x + 150} 200 {x} 380", "none", color, 18)
    wave += star(70, 200, 90, 36, 10, "#fff27a") + star(70, 200, 44, 18, 10, "#ffffff", OUTLINE, 4)
    scatter = Scatter(3)
    for _ in range(12):
        x, y = scatter.between(120, 690), scatter.between(30, 370)
        wave += star(x, y, scatter.between(12, 26), 6, 4, "#ffffff", OUTLINE, 3)
    button = circle(128, 132, 112, OUTLINE, None) + circle(128, 124, 112, "#ff9f1c")
    button += circle(128, 124, 88, "#ffd23f", None) + bolt(118, 36, 2.6, "#ffffff")
    return {
        "power_wave": document(712, 400, wave),
        "power_button": document(256, 256, button),
    }


# ---------------------------------------------------------------- controls


def round_button(fill, icon):
    return document(256, 256, circle(128, 132, 112, OUTLINE, None) + circle(128, 124, 112, fill) + icon)


def hud():
    up = polygon([(128, 54), (196, 128), (154, 128), (154, 188), (102, 188), (102, 128), (60, 128)], "#ffffff")
    fire = star(128, 124, 68, 30, 8, "#fff27a") + circle(128, 124, 22, "#ff5a1f", OUTLINE, 4)
    swap = (path("M 70 100 Q 90 56 150 70 L 146 50 L 194 86 L 140 110 L 146 92 Q 104 84 92 112 Z", "#ffffff")
            + path("M 186 148 Q 166 192 106 178 L 110 198 L 62 162 L 116 138 L 110 156 Q 152 164 164 136 Z",
                   "#ffffff"))
    pause = rect(86, 70, 28, 108, "#ffffff", 8) + rect(142, 70, 28, 108, "#ffffff", 8)
    play = polygon([(96, 64), (192, 124), (96, 184)], "#ffffff")
    house = polygon([(128, 58), (196, 118), (176, 118), (176, 186), (80, 186), (80, 118), (60, 118)], "#ffffff")
    house += rect(114, 140, 28, 46, "#e63946", 4, OUTLINE, 4)
    restart = path("M 176 150 A 56 56 0 1 1 168 88", "none", OUTLINE, 36)
    restart += path("M 176 150 A 56 56 0 1 1 168 88", "none", "#ffffff", 22)
    restart += polygon([(140, 84), (196, 56), (194, 116)], "#ffffff")
    panel = rect(8, 8, 496, 336, "#2b2d4a", 36) + rect(28, 28, 456, 296, "#3a3d63", 26, None)
    fast = "".join(polyline([(x, y), (x + 120, y)], "#ffffff", 10, 0.8) for x, y in
                   [(20, 60), (60, 110), (10, 160), (70, 210)])
    # The costume change: a bright veil full of sparkles over the whole view.
    sparkles = ""
    scatter = Scatter(11)
    for i in range(46):
        x, y, r = scatter.between(0, SCREEN_W), scatter.between(0, SCREEN_H), scatter.between(14, 34)
        sparkles += star(x, y, r, r * 0.38, 4, ["#ffffff", "#fff27a", "#7df9ff", "#ff9ee8"][i % 4], OUTLINE, 3)
    transition = rect(0, 0, SCREEN_W, SCREEN_H, "#f3e9ff", 0, None, 0, 0.55) + sparkles
    return {
        "hud_jump": round_button(BUTTON_GREEN, up),
        "hud_fire": round_button("#e63946", fire),
        "hud_switch": round_button("#9b5de5", swap),
        "hud_pause": round_button(BUTTON_GREY, pause),
        "hud_resume": round_button(BUTTON_GREEN, play),
        "hud_menu": round_button("#2f7de1", house),
        "hud_restart": round_button("#ff9f1c", restart),
        "hud_panel": document(512, 352, panel),
        "hud_veil": document(64, 36, rect(0, 0, 64, 36, "#10101c", 0, None)),
        "hud_fast": document(256, 256, fast),
        "hud_transition": document(SCREEN_W, SCREEN_H, transition),
    }


# ---------------------------------------------------------------- output


def sprites():
    out = {}
    for code, draw in RIDERS.items():
        for pose in TWO_POSES.get(code, ["stand", "jump", "fire"]):
            out[f"player_{code}_{POSE_FILES[pose]}"] = document(256, 256, draw(pose))
    out.update(boards())
    out["bg_lab"] = document(2 * SCREEN_W, SCREEN_H, twice(lab_screen))
    out["bg_icecave"] = document(2 * SCREEN_W, SCREEN_H, twice(icecave_screen))
    out["bg_cave"] = document(2 * SCREEN_W, SCREEN_H, twice(cave_screen))
    out["bg_train"] = document(2 * SCREEN_W, SCREEN_H, twice(train_screen))
    out["bg_snow"] = snow_overlay()
    out.update(spikes())
    out.update(shields())
    out.update(powers())
    out.update(hud())
    return out


if __name__ == "__main__":
    sys.exit(run(__doc__, [(Path(__file__).name, sprites())]))
