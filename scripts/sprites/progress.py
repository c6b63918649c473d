#!/usr/bin/env python3
"""Draws the sprites of the menu, the level choice, the stars, cups and locks, the rules
panel and the result screens. The same flat cartoon style as the rest of the game: solid
fills, dark rounded outlines, a soft drop shadow under round buttons, no text (words are
text objects of the scenes).

    scripts/sprites/progress.py [--check] [FOLDER]     (FOLDER: content/sprites by default)
"""
import math
import sys
from pathlib import Path

from palette import (BUTTON_AMBER, BUTTON_BLUE, BUTTON_BLUE_SHINE, BUTTON_GREEN, BUTTON_GREEN_SHINE, BUTTON_GREY,
                     CAVE, CREAM_CARD, GOLD, GOLD_DARK, ICE, LAB, OUTLINE)
from sprite_files import run
from svgkit import OUTLINE_WIDTH, Shapes, document, fmt, gradient, segment, star_points

# Round line ends here, so the open strokes of icons and handles end soft.
shapes = Shapes(round_caps=True)
circle, ellipse, rect, polygon, path = shapes.circle, shapes.ellipse, shapes.rect, shapes.polygon, shapes.path


def svg(width, height, body, defs=""):
    """These sprites give only their view box; the scenes set their size."""
    return document(width, height, body, defs, sized=False)


# ---------------------------------------------------------------- buttons and cards


def raised_disc(face, radius, centre_y):
    """A disc over its dark shadow, which sits lower, at y 136."""
    return circle(128, 136, radius, OUTLINE, stroke=None) + circle(128, centre_y, radius, face)


def raised_card(width, height):
    """A cream card over its dark shadow, which shows 6 units under it."""
    return rect(8, 14, width, height + 6, OUTLINE, rx=30, stroke=None) + rect(8, 8, width, height, CREAM_CARD, rx=30, width=8)


def round_button(face, icon):
    """A round button on a drop shadow, as the play scene's controls are drawn."""
    return svg(256, 256, raised_disc(face, 112, 126) + icon)


def pill_button(face, light, width=420, height=130):
    body = rect(8, 18, width - 16, height - 22, OUTLINE, rx=(height - 22) / 2, stroke=None)
    body += rect(8, 8, width - 16, height - 24, face, rx=(height - 24) / 2)
    body += path(f"M{fmt(height * 0.45)} 30 Q{fmt(width / 2)} 16 {fmt(width - height * 0.45)} 30",
                 stroke=light, width=10)
    return svg(width, height, body)


def speaker(x=0):
    return polygon([(62 + x, 104), (92 + x, 104), (130 + x, 70), (130 + x, 182), (92 + x, 148), (62 + x, 148)], "#ffffff")


def sound_on():
    icon = speaker(-10)
    icon += path("M146 96 Q166 126 146 156", stroke="#ffffff", width=12)
    icon += path("M166 78 Q200 126 166 174", stroke="#ffffff", width=12)
    return round_button(BUTTON_GREEN, icon)


def sound_off():
    icon = speaker(-10)
    icon += segment(148, 98, 196, 150, "#ffffff", 14) + segment(196, 98, 148, 150, "#ffffff", 14)
    return round_button("#8a8f9c", icon)


def note():
    icon = ellipse(96, 168, 26, 20, "#ffffff") + ellipse(170, 150, 26, 20, "#ffffff")
    icon += polygon([(114, 166), (114, 74), (188, 58), (188, 148), (178, 148), (178, 80), (124, 92), (124, 166)], "#ffffff")
    return icon


def music_on():
    return round_button("#f06bb0", note())


def music_off():
    icon = note() + segment(70, 66, 196, 192, OUTLINE, 22) + segment(70, 66, 196, 192, "#ffffff", 10)
    return round_button("#8a8f9c", icon)


def rate_button():
    return round_button(BUTTON_AMBER, polygon(star_points(128, 130, 72, 32), "#ffffff"))


def quit_button():
    icon = path("M92 84 A60 60 0 1 0 164 84", stroke="#ffffff", width=16)
    icon += segment(128, 58, 128, 128, "#ffffff", 16)
    return round_button("#e8564a", icon)


def back_button():
    icon = polygon([(70, 126), (128, 72), (128, 104), (186, 104), (186, 148), (128, 148), (128, 180)], "#ffffff")
    return round_button(BUTTON_GREY, icon)


def close_button():
    icon = segment(88, 86, 168, 166, "#ffffff", 22) + segment(168, 86, 88, 166, "#ffffff", 22)
    return round_button("#e8564a", icon)


def restart_button():
    return pill_button(BUTTON_GREEN, BUTTON_GREEN_SHINE)


def menu_button_result():
    return pill_button(BUTTON_BLUE, BUTTON_BLUE_SHINE)


def tip_button():
    icon = circle(128, 108, 44, "#ffffff") + rect(110, 148, 36, 34, "#ffffff", rx=8)
    icon += segment(128, 88, 128, 112, GOLD_DARK, 12) + circle(128, 128, 6, GOLD_DARK, stroke=None)
    return round_button(BUTTON_AMBER, icon)


def mark_worn():
    icon = polygon([(70, 130), (104, 164), (186, 82), (206, 102), (104, 204), (50, 150)], "#ffffff")
    return svg(256, 256, raised_disc(BUTTON_GREEN, 104, 128) + icon)


# ---------------------------------------------------------------- stars, cups, locks


def star_gold():
    body = polygon(star_points(128, 138, 118, 52), OUTLINE, stroke=None)
    body += polygon(star_points(128, 130, 118, 52), GOLD)
    body += polygon(star_points(112, 112, 44, 20), "#fff2b0", stroke=None)
    return svg(256, 256, body)


def star_slot():
    return svg(256, 256, polygon(star_points(128, 130, 112, 50), "#3a3f58", stroke="#6b7190", width=8, opacity=0.8))


def cup(world, handles, gem):
    body = ellipse(128, 232, 84, 14, OUTLINE, stroke=None, opacity=0.35)
    body += rect(70, 196, 116, 30, world["dark"], rx=8)
    body += rect(108, 150, 40, 50, world["main"])
    if handles == "loops":
        body += path("M62 64 Q18 70 30 112 Q40 140 84 140", stroke=OUTLINE, width=22)
        body += path("M62 64 Q18 70 30 112 Q40 140 84 140", stroke=GOLD, width=10)
        body += path("M194 64 Q238 70 226 112 Q216 140 172 140", stroke=OUTLINE, width=22)
        body += path("M194 64 Q238 70 226 112 Q216 140 172 140", stroke=GOLD, width=10)
    elif handles == "wings":
        for side in (-1, 1):
            x = 128 + side * 70
            body += polygon([(x, 70), (x + side * 58, 52), (x + side * 46, 86), (x + side * 60, 104), (x, 116)], world["light"])
    else:
        for side in (-1, 1):
            x = 128 + side * 66
            body += polygon([(x, 64), (x + side * 46, 40), (x + side * 38, 84), (x + side * 54, 126), (x, 122)], world["main"])
    body += path("M56 40 L200 40 Q196 150 128 158 Q60 150 56 40 Z", fill=GOLD)
    body += path("M76 54 Q82 118 112 138", stroke="#fff2b0", width=10)
    if gem == "drop":
        body += path("M128 66 Q150 96 128 118 Q106 96 128 66 Z", fill=world["main"])
    elif gem == "flake":
        for angle in range(0, 180, 60):
            dx = 22 * math.cos(math.radians(angle))
            dy = 22 * math.sin(math.radians(angle))
            body += segment(128 - dx, 94 - dy, 128 + dx, 94 + dy, world["dark"], 8)
    else:
        body += polygon([(128, 68), (150, 94), (128, 122), (106, 94)], world["glow"])
    return svg(256, 256, body)


def padlock(cx, cy, scale, color=GOLD):
    s = scale
    body = path(f"M{fmt(cx - 34 * s)} {fmt(cy - 10 * s)} L{fmt(cx - 34 * s)} {fmt(cy - 40 * s)} "
                f"A{fmt(34 * s)} {fmt(34 * s)} 0 0 1 {fmt(cx + 34 * s)} {fmt(cy - 40 * s)} "
                f"L{fmt(cx + 34 * s)} {fmt(cy - 10 * s)}", stroke=OUTLINE, width=30 * s)
    body += path(f"M{fmt(cx - 34 * s)} {fmt(cy - 10 * s)} L{fmt(cx - 34 * s)} {fmt(cy - 40 * s)} "
                 f"A{fmt(34 * s)} {fmt(34 * s)} 0 0 1 {fmt(cx + 34 * s)} {fmt(cy - 40 * s)} "
                 f"L{fmt(cx + 34 * s)} {fmt(cy - 10 * s)}", stroke="#c8ccd8", width=16 * s)
    body += rect(cx - 56 * s, cy - 14 * s, 112 * s, 88 * s, color, rx=16 * s, width=OUTLINE_WIDTH * s * 1.2)
    body += circle(cx, cy + 22 * s, 12 * s, OUTLINE, stroke=None)
    body += rect(cx - 5 * s, cy + 26 * s, 10 * s, 28 * s, OUTLINE, stroke=None)
    return body


def lock_world():
    body = rect(6, 6, 448, 264, "#14162a", rx=26, stroke=GOLD, width=8, opacity=0.93)
    # A solid band under the caption hides the world's name beneath the lock.
    body += rect(14, 206, 432, 56, "#14162a", rx=20)
    body += padlock(230, 120, 1.1)
    return svg(460, 276, body)


# ---------------------------------------------------------------- backgrounds


def sky_background(name, top, bottom, hills, far, glow):
    defs = gradient(name, top, bottom)
    body = f'<rect width="1600" height="900" fill="url(#{name})"/>\n'
    for i in range(26):
        x = (i * 337) % 1600
        y = (i * 191) % 520
        body += circle(x, y, 3 + i % 3, "#ffffff", stroke=None, opacity=0.5)
    body += path("M0 640 L180 540 L380 610 L620 500 L860 600 L1080 520 L1320 610 L1600 540 L1600 900 L0 900 Z", fill=far, stroke=None)
    body += path("M0 760 Q300 660 620 740 T1240 720 T1600 700 L1600 900 L0 900 Z", fill=hills, stroke=None)
    body += ellipse(800, 780, 520, 40, glow, stroke=None, opacity=0.25)
    return svg(1600, 900, body, defs)


def menu_background():
    base = sky_background("menusky", "#1b2a6b", "#6a3f96", "#1a1236", "#2b1d4f", "#39e6ff")
    trail = ""
    for i, color in enumerate(["#39e6ff", "#ff6f3c", GOLD]):
        y = 300 + i * 36
        trail += path(f"M-20 {y + 140} Q500 {y + 40} 1000 {y} T1640 {y - 120}", stroke=color, width=14)
    return base.replace("</svg>\n", f'<g opacity="0.35">\n{trail}</g>\n</svg>\n')


def level_background():
    return sky_background("levelsky", "#12304f", "#2d5f7f", "#0e2238", "#173a56", "#8fe3ff")


def rules_background():
    defs = gradient("rulessky", "#2a2346", "#40306a")
    body = '<rect width="1600" height="900" fill="url(#rulessky)"/>\n'
    body += rect(120, 150, 1360, 640, CREAM_CARD, rx=40, width=10)
    body += rect(150, 180, 1300, 580, "#fff1d6", rx=28, stroke=None)
    for y in range(240, 760, 60):
        body += segment(190, y, 1410, y, "#f0dcb4", 3)
    return svg(1600, 900, body, defs)


def world_panel(world, name):
    defs = gradient(name, world["dark"], OUTLINE)
    body = f'<rect width="1600" height="900" fill="url(#{name})"/>\n'
    body += rect(90, 130, 1420, 690, world["light"], rx=44, width=10, opacity=0.16)
    for i in range(9):
        x = 100 + i * 180
        body += circle(x, 860 - (i % 3) * 30, 60 + (i % 2) * 30, world["main"], stroke=None, opacity=0.35)
    return svg(1600, 900, body, defs)


def result_background(name, top, bottom, rays):
    defs = gradient(name, top, bottom)
    body = f'<rect width="1600" height="900" fill="url(#{name})"/>\n'
    for i in range(16):
        angle = math.radians(i * 22.5)
        x1, y1 = 800 + 1400 * math.cos(angle), 380 + 1400 * math.sin(angle)
        x2, y2 = 800 + 1400 * math.cos(angle + 0.12), 380 + 1400 * math.sin(angle + 0.12)
        body += polygon([(800, 380), (x1, y1), (x2, y2)], rays, stroke=None, opacity=0.16)
    body += path("M0 780 Q400 700 800 760 T1600 740 L1600 900 L0 900 Z", fill=OUTLINE, stroke=None, opacity=0.6)
    return svg(1600, 900, body, defs)


# ---------------------------------------------------------------- world and mode art


def lab_scene():
    body = rect(8, 8, 444, 260, LAB["main"], rx=26, width=8)
    body += rect(30, 30, 400, 170, LAB["light"], rx=16, stroke=None)
    for x in (70, 170, 300, 380):
        body += rect(x, 70, 50, 130, "#ffffff", rx=10)
        body += rect(x + 10, 120, 30, 70, "#6bf0a0", rx=6, stroke=None)
        body += circle(x + 20, 140, 6, "#ffffff", stroke=None, opacity=0.8)
    body += rect(30, 200, 400, 20, LAB["dark"], stroke=None)
    body += path("M50 120 Q140 60 230 120 T410 120", stroke="#39e6ff", width=8)
    return svg(460, 276, body)


def ice_scene():
    body = rect(8, 8, 444, 260, ICE["main"], rx=26, width=8)
    body += rect(30, 30, 400, 170, ICE["light"], rx=16, stroke=None)
    body += polygon([(30, 200), (120, 70), (200, 200)], "#ffffff")
    body += polygon([(160, 200), (270, 50), (380, 200)], "#d4efff")
    body += polygon([(320, 200), (390, 110), (430, 200)], "#ffffff")
    for x in (80, 150, 230, 310, 380):
        body += polygon([(x - 14, 30), (x + 14, 30), (x, 70)], "#bfe6ff")
    body += rect(30, 200, 400, 20, ICE["dark"], stroke=None)
    return svg(460, 276, body)


def cave_scene():
    body = rect(8, 8, 444, 260, CAVE["main"], rx=26, width=8)
    body += rect(30, 30, 400, 170, "#4a2c18", rx=16, stroke=None)
    body += path("M30 200 Q120 90 230 120 Q340 150 430 80 L430 200 Z", fill=CAVE["dark"])
    for x in (70, 160, 250, 350):
        body += polygon([(x - 18, 30), (x + 18, 30), (x, 86)], CAVE["light"])
    for x, y in ((120, 160), (300, 150), (380, 120)):
        body += polygon([(x, y - 20), (x + 14, y), (x, y + 20), (x - 14, y)], CAVE["glow"])
    body += rect(30, 200, 400, 20, "#3a2214", stroke=None)
    return svg(460, 276, body)


def survival_card():
    body = rect(8, 8, 444, 214, "#ff6f3c", rx=26, width=8)
    body += rect(30, 28, 400, 150, "#ffd0a0", rx=16, stroke=None)
    body += circle(230, 104, 66, "#ffffff")
    body += segment(230, 104, 230, 60, OUTLINE, 10) + segment(230, 104, 266, 122, OUTLINE, 10)
    body += circle(230, 104, 8, OUTLINE, stroke=None)
    for i in range(12):
        angle = math.radians(i * 30)
        body += segment(230 + 52 * math.cos(angle), 104 + 52 * math.sin(angle),
                        230 + 60 * math.cos(angle), 104 + 60 * math.sin(angle), OUTLINE, 5)
    body += path("M60 150 Q110 90 150 130", stroke="#ff3c3c", width=10)
    body += path("M400 150 Q350 90 310 130", stroke="#ff3c3c", width=10)
    return svg(460, 230, body)


def arena(face, ring, emblem):
    body = raised_disc(face, 112, 126)
    body += circle(128, 126, 82, ring, stroke=None, opacity=0.5)
    body += emblem
    # Two crossed bolts: the duel.
    body += polygon([(64, 198), (112, 132), (98, 128), (132, 84), (120, 124), (136, 128)], GOLD, width=4)
    body += polygon([(192, 198), (144, 132), (158, 128), (124, 84), (136, 124), (120, 128)], "#ffffff", width=4)
    return svg(256, 256, body)


def arena_lab():
    return arena(LAB["main"], LAB["light"], rect(96, 40, 64, 40, "#6bf0a0", rx=10))


def arena_snow():
    flake = ""
    for angle in range(0, 180, 60):
        dx, dy = 30 * math.cos(math.radians(angle)), 30 * math.sin(math.radians(angle))
        flake += segment(128 - dx, 62 - dy, 128 + dx, 62 + dy, "#ffffff", 9)
    return arena(ICE["dark"], ICE["light"], flake)


def arena_cave():
    return arena(CAVE["main"], CAVE["light"], polygon([(104, 40), (152, 40), (128, 86)], CAVE["glow"]))


def arena_train():
    rails = rect(70, 50, 116, 34, "#c8ccd8", rx=8) + circle(96, 86, 12, OUTLINE, stroke=None) + circle(160, 86, 12, OUTLINE, stroke=None)
    return arena(BUTTON_GREY, "#9aa2b0", rails)


def level_card(world):
    body = raised_card(344, 280)
    body += rect(26, 26, 308, 150, world["light"], rx=20, stroke=None)
    body += path("M40 150 Q120 70 180 120 T320 90 L320 176 L40 176 Z", fill=world["main"], stroke=None)
    body += rect(26, 168, 308, 10, world["dark"], stroke=None)
    return svg(360, 300, body)


def play_button():
    return pill_button(BUTTON_GREEN, BUTTON_GREEN_SHINE, 300, 110)


# ---------------------------------------------------------------- the run's objective display


def target_enemy3():
    body = circle(128, 132, 100, "#ff5a5a") + circle(110, 110, 18, "#ffffff") + circle(150, 110, 18, "#ffffff")
    body += circle(114, 114, 8, OUTLINE, stroke=None) + circle(154, 114, 8, OUTLINE, stroke=None)
    body += path("M96 160 Q128 140 160 160", stroke=OUTLINE, width=8)
    body += polygon([(78, 52), (98, 74), (70, 84)], "#ff5a5a") + polygon([(178, 52), (158, 74), (186, 84)], "#ff5a5a")
    return svg(256, 256, body + crosshair())


def target_enemy2():
    body = ellipse(128, 138, 92, 70, "#9b6bf0")
    body += polygon([(40, 110), (2, 70), (60, 96)], "#c9a9ff") + polygon([(216, 110), (254, 70), (196, 96)], "#c9a9ff")
    body += circle(104, 126, 16, "#ffffff") + circle(152, 126, 16, "#ffffff")
    body += circle(108, 130, 7, OUTLINE, stroke=None) + circle(156, 130, 7, OUTLINE, stroke=None)
    return svg(256, 256, body + crosshair())


def crosshair():
    ring = circle(128, 128, 118, "none", stroke="#ffffff", width=8)
    ticks = segment(128, 4, 128, 36, "#ffffff", 8) + segment(128, 220, 128, 252, "#ffffff", 8)
    ticks += segment(4, 128, 36, 128, "#ffffff", 8) + segment(220, 128, 252, 128, "#ffffff", 8)
    return f'<g opacity="0.9">\n{ring}{ticks}</g>\n'


def target_crystal():
    """The crystal a level asks for (as in the play scene), not the wallet's gem."""
    body = polygon([(70, 236), (34, 120), (72, 70), (110, 150), (108, 236)], "#ff8fd0")
    body += polygon([(186, 236), (222, 128), (190, 84), (150, 154), (150, 236)], "#ff8fd0")
    body += polygon([(92, 236), (92, 96), (128, 14), (164, 96), (164, 236)], "#ff5fb8")
    body += polygon([(128, 14), (146, 96), (128, 236), (110, 96)], "#ffc2e6")
    body += segment(92, 96, 164, 96, OUTLINE, 6)
    body += rect(24, 226, 208, 22, "#b04a8a", rx=8)
    return svg(256, 256, body)


def clock():
    body = raised_disc("#ffffff", 104, 128)
    body += segment(128, 128, 128, 62, OUTLINE, 12) + segment(128, 128, 176, 150, "#ff6f3c", 12)
    body += circle(128, 128, 12, OUTLINE, stroke=None)
    body += rect(108, 6, 40, 22, "#ff6f3c", rx=6)
    return svg(256, 256, body)


def fight_score():
    body = raised_disc(BUTTON_AMBER, 104, 128)
    for side in (-1, 1):
        body += polygon([(128 - side * 70, 196), (128 + side * 50, 58), (128 + side * 66, 66), (128 - side * 56, 204)], "#ffffff")
        body += segment(128 - side * 84, 176, 128 - side * 40, 200, OUTLINE, 14)
    return svg(256, 256, body)


def getmore_panel():
    body = raised_card(624, 130)
    body += polygon([(70, 26), (112, 68), (70, 124), (28, 68)], "#39e6ff")
    body += polygon([(70, 26), (90, 68), (70, 124), (50, 68)], "#8ff4ff", stroke=None)
    return svg(640, 150, body)


# ---------------------------------------------------------------- result screens


def boom(points, inner, fill, core):
    body = polygon(star_points(128, 128, 120, inner, points, turn=-90), fill)
    body += polygon(star_points(128, 128, 74, inner * 0.6, points, turn=-90 + 180 / points), core)
    body += circle(128, 128, 26, "#ffffff", stroke=None)
    return svg(256, 256, body)


def tip_card():
    body = raised_card(744, 230)
    body += circle(80, 122, 46, "#8fe3ff")
    body += path("M62 124 Q80 76 98 124 Q80 150 62 124 Z", fill="#ffffff", stroke=None, opacity=0.7)
    return svg(760, 250, body)


def key_cap():
    body = rect(12, 24, 232, 220, OUTLINE, rx=40, stroke=None)
    body += rect(12, 12, 232, 216, "#f4f5fa", rx=40)
    body += rect(36, 30, 184, 150, "#ffffff", rx=28, stroke=None)
    return svg(256, 256, body)


def hero_board():
    body = ellipse(400, 250, 300, 26, "#39e6ff", stroke=None, opacity=0.5)
    body += rect(110, 170, 580, 56, "#ff6f3c", rx=28, width=8)
    body += rect(160, 182, 480, 12, "#ffb08a", rx=6, stroke=None)
    for x in (200, 600):
        body += ellipse(x, 238, 46, 14, "#39e6ff", width=5)
    # speed streaks behind the board, wholly inside the picture
    body += segment(30, 184, 88, 184, "#39e6ff", 10) + segment(50, 212, 92, 212, "#39e6ff", 8)
    return svg(800, 300, body)


SPRITES = {
    "menu_background": menu_background,
    "menu_button_play": lambda: pill_button(BUTTON_GREEN, BUTTON_GREEN_SHINE),
    "menu_button": lambda: pill_button(BUTTON_BLUE, BUTTON_BLUE_SHINE),
    "menu_sound_on": sound_on,
    "menu_sound_off": sound_off,
    "menu_music_on": music_on,
    "menu_music_off": music_off,
    "menu_rate": rate_button,
    "menu_quit": quit_button,
    "menu_mark_worn": mark_worn,
    "menu_hero_board": hero_board,
    "level_background": level_background,
    "level_world_lab": lab_scene,
    "level_world_icecave": ice_scene,
    "level_world_cave": cave_scene,
    "level_survival": survival_card,
    "level_arena_lab": arena_lab,
    "level_arena_snow": arena_snow,
    "level_arena_cave": arena_cave,
    "level_arena_train": arena_train,
    "level_panel_lab": lambda: world_panel(LAB, "labpanel"),
    "level_panel_icecave": lambda: world_panel(ICE, "icepanel"),
    "level_panel_cave": lambda: world_panel(CAVE, "cavepanel"),
    "level_card_lab": lambda: level_card(LAB),
    "level_card_icecave": lambda: level_card(ICE),
    "level_card_cave": lambda: level_card(CAVE),
    "level_button_play": play_button,
    "level_back": back_button,
    "level_close": close_button,
    "level_target_enemy3": target_enemy3,
    "level_target_enemy2": target_enemy2,
    "level_target_crystal": target_crystal,
    "level_clock": clock,
    "level_fight_score": fight_score,
    "level_getmore": getmore_panel,
    "star_gold": star_gold,
    "star_slot": star_slot,
    "cup_lab": lambda: cup(LAB, "loops", "gem"),
    "cup_snow": lambda: cup(ICE, "wings", "flake"),
    "cup_cave": lambda: cup(CAVE, "horns", "drop"),
    "lock_world": lock_world,
    "result_background_win": lambda: result_background("winsky", "#2f6bd8", "#6a3f96", "#ffe27a"),
    "result_background_lose": lambda: result_background("losesky", "#3a1f3a", "#1b1430", "#ff6f6f"),
    "result_boom1": lambda: boom(9, 58, "#ff6f3c", GOLD),
    "result_boom2": lambda: boom(12, 70, GOLD, "#fff2b0"),
    "result_button_restart": restart_button,
    "result_button_menu": menu_button_result,
    "result_tip_button": tip_button,
    "result_tip_card": tip_card,
    "rules_background": rules_background,
    "rules_key": key_cap,
}


def sprites():
    return {name: draw() for name, draw in SPRITES.items()}


if __name__ == "__main__":
    sys.exit(run(__doc__, [(Path(__file__).name, sprites())]))
