#!/usr/bin/env python3
"""Draws the sprites of the wallet, the shop, the confetti and the house adverts.

Flat cartoon shapes with dark outlines, one SVG per sprite.

    scripts/sprites/shop.py [--check] [FOLDER]     (FOLDER: content/sprites by default)
"""
import math
import sys
from pathlib import Path

from palette import (BUTTON_BLUE, BUTTON_BLUE_SHINE, BUTTON_GREEN_SHINE_WARM, BUTTON_GREEN_WARM, CREAM_CARD,
                     CRYSTAL, CRYSTAL_DARK, CRYSTAL_LIGHT, GOLD_YELLOW, OUTLINE_SLATE, SKIN_LIGHT)
from sprite_files import run
from svgkit import document, star_points, stroke

STROKE = stroke(OUTLINE_SLATE, 8, round_caps=True)
THIN_STROKE = stroke(OUTLINE_SLATE, 5, round_caps=True)


def crystal(cx, cy, size, fill=CRYSTAL, light=CRYSTAL_LIGHT, dark=CRYSTAL_DARK):
    """A cut gem: a flat top, a pointed bottom and two facets."""
    w, h = size * 0.5, size * 0.5
    top = cy - h * 0.55
    mid = cy - h * 0.1
    return (
        f'<path d="M{cx - w * 0.6} {top} L{cx + w * 0.6} {top} L{cx + w} {mid} L{cx} {cy + h} '
        f'L{cx - w} {mid} Z" fill="{fill}" {STROKE}/>'
        f'<path d="M{cx - w * 0.6} {top} L{cx - w * 0.2} {mid} L{cx} {cy + h} L{cx - w} {mid} Z" '
        f'fill="{light}" opacity="0.8"/>'
        f'<path d="M{cx + w * 0.6} {top} L{cx + w * 0.2} {mid} L{cx} {cy + h} L{cx + w} {mid} Z" '
        f'fill="{dark}" opacity="0.6"/>'
        f'<path d="M{cx - w} {mid} L{cx + w} {mid}" {THIN_STROKE} fill="none"/>'
    )


def star(cx, cy, outer, inner, fill, points=5, rotation=-90):
    corners = [f"{x:.1f} {y:.1f}" for x, y in star_points(cx, cy, outer, inner, points, rotation)]
    return f'<path d="M{" L".join(corners)} Z" fill="{fill}" {STROKE}/>'


def snowflake(cx, cy, r, colour="#ffffff"):
    arms = []
    for i in range(6):
        a = math.radians(i * 60)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        arms.append(f'<path d="M{cx} {cy} L{x:.1f} {y:.1f}" stroke="{colour}" stroke-width="9" '
                    f'stroke-linecap="round"/>')
    return "".join(arms)


# ---- Costume previews: a bust of the rider in each costume ----

def bust(body, head_extra="", face="", hat="", body_extra="", skin=True):
    """Body, head, face and headwear of the rider; the pieces differ per costume. A costume
    that covers the whole head (a robot, a stone golem) leaves the skin out."""
    return (
        f'<circle cx="128" cy="128" r="118" fill="#e9eefb" {STROKE}/>'
        f'<path d="M52 236 Q52 160 128 160 Q204 160 204 236 Z" fill="{body}" {STROKE}/>'
        f'{body_extra}'
        f'{head_extra}'
        + (f'<circle cx="128" cy="108" r="48" fill="{SKIN_LIGHT}" {STROKE}/>' if skin else "")
        + f'{face or default_face()}'
        f'{hat}'
    )


def default_face():
    return (f'<circle cx="110" cy="108" r="7" fill="{OUTLINE_SLATE}"/><circle cx="146" cy="108" r="7" '
            f'fill="{OUTLINE_SLATE}"/><path d="M112 130 Q128 142 144 130" fill="none" {THIN_STROKE}/>')


def costumes():
    yield "shop_preview_player1", bust(
        "#3d7be0",
        hat=f'<path d="M78 96 Q80 54 128 54 Q176 54 178 96 Z" fill="#e2463b" {STROKE}/>'
            f'<path d="M170 92 L210 98 L176 104 Z" fill="#e2463b" {STROKE}/>')
    yield "shop_preview_rock", bust(
        "#8a8f99",
        body_extra=f'<path d="M90 190 L110 205 L100 226 M160 184 L150 204 L168 222" fill="none" {THIN_STROKE}/>',
        head_extra=f'<path d="M80 120 L84 70 L112 52 L150 54 L176 76 L178 124 L160 154 L98 154 Z" '
                   f'fill="#a3a8b0" {STROKE}/>',
        face=f'<rect x="98" y="98" width="24" height="10" rx="5" fill="#ff9b3d" {THIN_STROKE}/>'
             f'<rect x="134" y="98" width="24" height="10" rx="5" fill="#ff9b3d" {THIN_STROKE}/>'
             f'<path d="M112 62 L122 80 L114 92 M160 116 L146 128" fill="none" {THIN_STROKE}/>'
             f'<path d="M112 134 L144 134" fill="none" {THIN_STROKE}/>',
        skin=False)
    yield "shop_preview_hood", bust(
        "#5b3aa0",
        head_extra=f'<path d="M68 150 Q60 56 128 26 Q196 56 188 150 Z" fill="#5b3aa0" {STROKE}/>',
        face=f'<circle cx="128" cy="112" r="40" fill="#1e1538"/>'
             f'<circle cx="112" cy="110" r="7" fill="#d8ff5a"/><circle cx="144" cy="110" r="7" fill="#d8ff5a"/>',
        skin=False)
    yield "shop_preview_firep", bust(
        "#e2522b",
        hat=f'<path d="M82 92 Q70 50 98 30 Q100 56 112 50 Q108 20 136 8 Q134 40 150 44 Q158 26 172 28 '
            f'Q168 56 178 92 Z" fill="#ffb02e" {STROKE}/>'
            f'<path d="M104 88 Q100 64 116 54 Q120 70 132 66 Q136 52 152 48 Q150 72 156 88 Z" fill="#ff6a2a"/>')
    yield "shop_preview_lab1", bust(
        "#f4f6f8",
        body_extra=f'<path d="M128 162 L118 200 L128 236 L138 200 Z" fill="#1fa39a" {THIN_STROKE}/>',
        hat=f'<path d="M80 84 L176 84" {STROKE}/><circle cx="108" cy="82" r="16" fill="#7ff0ff" {STROKE}/>'
            f'<circle cx="148" cy="82" r="16" fill="#7ff0ff" {STROKE}/>')
    yield "shop_preview_lab2", bust(
        "#9aa7bd",
        body_extra=f'<circle cx="128" cy="200" r="14" fill="#45d8f0" {THIN_STROKE}/>',
        head_extra=f'<path d="M128 58 L128 30" {STROKE}/><circle cx="128" cy="26" r="9" fill="#e2463b" {THIN_STROKE}/>'
                   f'<rect x="78" y="58" width="100" height="100" rx="22" fill="#c3ccda" {STROKE}/>',
        face=f'<rect x="90" y="82" width="76" height="30" rx="12" fill="#45d8f0" {STROKE}/>'
             f'<path d="M104 136 L152 136" fill="none" {THIN_STROKE}/>'
             f'<circle cx="74" cy="108" r="8" fill="#9aa7bd" {THIN_STROKE}/><circle cx="182" cy="108" r="8" fill="#9aa7bd" {THIN_STROKE}/>',
        skin=False)
    yield "shop_preview_snow1", bust(
        "#7cc3f0",
        body_extra=f'<path d="M92 214 L164 214" fill="none" stroke="#ffffff" stroke-width="12"/>',
        head_extra="".join(
            f'<circle cx="{128 + 56 * math.cos(math.radians(a)):.1f}" '
            f'cy="{108 + 56 * math.sin(math.radians(a)):.1f}" r="14" fill="#ffffff" {THIN_STROKE}/>'
            for a in range(0, 360, 30)))
    yield "shop_preview_snow2", bust(
        "#eef4fb",
        head_extra=f'<circle cx="128" cy="104" r="60" fill="#eef4fb" {STROKE}/>'
                   f'<path d="M78 70 Q60 40 74 26 Q86 52 96 58 Z M178 70 Q196 40 182 26 Q170 52 160 58 Z" '
                   f'fill="#c9d6e8" {STROKE}/>',
        face=f'<circle cx="128" cy="112" r="36" fill="#9fc4e8" {THIN_STROKE}/>'
             f'<circle cx="114" cy="106" r="6" fill="{OUTLINE_SLATE}"/><circle cx="142" cy="106" r="6" fill="{OUTLINE_SLATE}"/>'
             f'<path d="M114 126 L122 120 L128 126 L134 120 L142 126" fill="none" {THIN_STROKE}/>')
    yield "shop_preview_cave1", bust(
        "#f0a830",
        body_extra="".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#8a5a20"/>'
                           for x, y in [(86, 200), (116, 186), (150, 196), (176, 214), (126, 222)]),
        hat=f'<path d="M80 100 L74 66 L96 76 L100 46 L118 66 L132 40 L142 64 L164 46 L162 74 '
            f'L184 68 L176 100 Q128 74 80 100 Z" fill="#3a2a20" {STROKE}/>')
    yield "shop_preview_cave2", bust(
        "#3f8a4a",
        body_extra=f'<rect x="100" y="176" width="56" height="60" fill="#2f6b3a" {THIN_STROKE}/>'
                   f'<path d="M100 176 L84 166 M156 176 L172 166" fill="none" {THIN_STROKE}/>',
        hat=f'<path d="M76 96 Q78 50 128 50 Q178 50 180 96 Z" fill="#f2c230" {STROKE}/>'
            f'<circle cx="128" cy="70" r="13" fill="#fff6a8" {STROKE}/>'
            f'<path d="M128 58 L100 10 L156 10 Z" fill="#fff6a8" opacity="0.55"/>')
    yield "shop_preview_random", (
        f'<circle cx="128" cy="128" r="118" fill="#ffe9a8" {STROKE}/>'
        f'<path d="M52 236 Q52 160 128 160 Q204 160 204 236 Z" fill="#9aa3b5" {STROKE}/>'
        f'<circle cx="128" cy="108" r="48" fill="#9aa3b5" {STROKE}/>'
        f'<path d="M106 96 Q106 72 128 72 Q150 72 150 92 Q150 106 134 112 L132 124" fill="none" '
        f'stroke="#ffffff" stroke-width="14" stroke-linecap="round"/>'
        f'<circle cx="132" cy="142" r="8" fill="#ffffff"/>'
        + star(206, 50, 22, 10, GOLD_YELLOW) + star(52, 60, 16, 7, GOLD_YELLOW))


# ---- World and mode previews (also the adverts' large pictures) ----

def ice_cave():
    return (
        f'<rect x="8" y="8" width="240" height="240" rx="40" fill="#9fdcff" {STROKE}/>'
        f'<path d="M8 170 L70 110 L120 160 L170 96 L248 170 L248 208 Q248 248 208 248 L48 248 '
        f'Q8 248 8 208 Z" fill="#ffffff" {STROKE}/>'
        f'<path d="M30 12 L44 60 L58 12 M90 12 L100 44 L110 12 M150 12 L166 70 L182 12 M208 12 '
        f'L218 46 L228 12" fill="#e6f8ff" {THIN_STROKE}/>' + snowflake(128, 206, 22, "#7cc3f0"))


def cave():
    return (
        f'<rect x="8" y="8" width="240" height="240" rx="40" fill="#3b2a24" {STROKE}/>'
        f'<path d="M8 110 Q60 60 128 70 Q196 60 248 110 L248 12 L8 12 Z" fill="#241914"/>'
        f'<path d="M8 210 L248 210 L248 208 Q248 248 208 248 L48 248 Q8 248 8 208 Z" fill="#5a4034" {THIN_STROKE}/>'
        + crystal(80, 176, 70, "#c77dff", "#f0d6ff", "#7a3fc0")
        + crystal(150, 160, 100)
        + crystal(200, 190, 50, "#7dffb0", "#d6ffe8", "#2fa86a"))


def survival():
    return (
        f'<rect x="8" y="8" width="240" height="240" rx="40" fill="#ff8a5c" {STROKE}/>'
        f'<rect x="112" y="22" width="32" height="26" rx="6" fill="{GOLD_YELLOW}" {STROKE}/>'
        f'<circle cx="128" cy="142" r="86" fill="#ffffff" {STROKE}/>'
        f'<path d="M128 142 L128 84 M128 142 L170 166" fill="none" stroke="{OUTLINE_SLATE}" stroke-width="12" '
        f'stroke-linecap="round"/>'
        f'<path d="M128 66 A76 76 0 0 1 204 142 L128 142 Z" fill="#ff5a5a" opacity="0.35"/>'
        f'<circle cx="128" cy="142" r="10" fill="{OUTLINE_SLATE}"/>')


def costumes_art():
    heads = [("#e2463b", 64), ("#2f6b3d", 128), ("#f2c230", 192)]
    body = f'<rect x="8" y="8" width="240" height="240" rx="40" fill="#b7e36b" {STROKE}/>'
    body += f'<path d="M30 70 L226 70" {STROKE}/>'
    for colour, x in heads:
        body += (f'<path d="M{x} 70 L{x} 92" {THIN_STROKE}/>'
                 f'<path d="M{x - 34} 200 Q{x - 34} 150 {x} 150 Q{x + 34} 150 {x + 34} 200 Z" '
                 f'fill="{colour}" {STROKE}/>'
                 f'<circle cx="{x}" cy="124" r="28" fill="{SKIN_LIGHT}" {STROKE}/>'
                 f'<circle cx="{x - 10}" cy="122" r="4" fill="{OUTLINE_SLATE}"/>'
                 f'<circle cx="{x + 10}" cy="122" r="4" fill="{OUTLINE_SLATE}"/>')
    return body + star(200, 220, 18, 8, GOLD_YELLOW)


def fight():
    return (
        f'<rect x="8" y="8" width="240" height="240" rx="40" fill="#5b6cff" {STROKE}/>'
        f'<path d="M60 40 L120 120 L92 124 L150 216 L70 132 L100 128 Z" fill="{GOLD_YELLOW}" {STROKE}/>'
        f'<path d="M196 40 L136 120 L164 124 L106 216 L186 132 L156 128 Z" fill="#ff6a6a" {STROKE}/>'
        + star(128, 60, 20, 9, "#ffffff"))


WORLDS = {"icecave": ice_cave, "cave": cave, "survival": survival, "costumes": costumes_art,
          "fight": fight}


def icon(art):
    """A picture shrunk into a round badge, for the banner."""
    return (f'<circle cx="128" cy="128" r="120" fill="#ffffff" {STROKE}/>'
            f'<g transform="translate(36 36) scale(0.72)">{art()}</g>')


# ---- Shop furniture ----

def card_button(face, shine):
    """The wide button under a shop card, a shine along its top."""
    return (f'<rect x="8" y="8" width="304" height="104" rx="44" fill="{face}" {STROKE}/>'
            f'<path d="M30 34 Q160 18 290 34" fill="none" stroke="{shine}" stroke-width="10" '
            f'stroke-linecap="round"/>')


def video_button(face):
    """Watch a video, earn crystals: a play disc and the gem on a pill."""
    return (f'<rect x="8" y="8" width="464" height="144" rx="56" fill="{face}" {STROKE}/>'
            f'<circle cx="84" cy="80" r="50" fill="#ffffff" {STROKE}/>'
            f'<path d="M70 56 L108 80 L70 104 Z" fill="{face}" {THIN_STROKE}/>'
            + crystal(420, 78, 70))


def shop_sprites():
    yield "shop_background", (
        '<rect width="1600" height="900" fill="#2d3a7a"/>'
        '<rect y="0" width="1600" height="130" fill="#263168"/>'
        + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.08"/>'
                  for x, y, r in [(120, 700, 160), (1450, 180, 220), (800, 880, 260), (400, 120, 90)])
        + '<path d="M0 860 L1600 860 L1600 900 L0 900 Z" fill="#1d2652"/>'), 1600, 900
    yield "shop_card", (
        f'<rect x="8" y="8" width="240" height="320" rx="28" fill="{CREAM_CARD}" {STROKE}/>'
        f'<rect x="24" y="24" width="208" height="170" rx="20" fill="#ffe6b0"/>'), 256, 336
    yield "shop_button_buy", card_button(BUTTON_GREEN_WARM, BUTTON_GREEN_SHINE_WARM) + crystal(62, 62, 60), 320, 120
    yield "shop_button_wear", (
        card_button(BUTTON_BLUE, BUTTON_BLUE_SHINE)
        + f'<path d="M40 56 L56 40 L72 48 L88 40 L104 56 L92 66 L92 92 L52 92 L52 66 Z" '
        f'fill="#ffffff" {THIN_STROKE}/>'), 320, 120
    yield "shop_owned", (
        f'<rect x="8" y="8" width="304" height="104" rx="44" fill="{GOLD_YELLOW}" {STROKE}/>'
        f'<path d="M44 60 L62 80 L96 40" fill="none" stroke="{OUTLINE_SLATE}" stroke-width="12" '
        f'stroke-linecap="round" stroke-linejoin="round"/>'), 320, 120
    yield "shop_button_back", (
        f'<circle cx="128" cy="128" r="112" fill="#ff7a59" {STROKE}/>'
        f'<path d="M150 70 L90 128 L150 186" fill="none" stroke="#ffffff" stroke-width="26" '
        f'stroke-linecap="round" stroke-linejoin="round"/>')
    yield "shop_offer_video", video_button("#ff4f8b"), 480, 160
    yield "shop_title_ribbon", (
        f'<path d="M8 30 L60 30 L60 100 L8 100 L34 65 Z" fill="#c2364f" {STROKE}/>'
        f'<path d="M632 30 L580 30 L580 100 L632 100 L606 65 Z" fill="#c2364f" {STROKE}/>'
        f'<rect x="50" y="12" width="540" height="100" rx="20" fill="#ff5470" {STROKE}/>'), 640, 124
    for name, art in (("icecave", ice_cave), ("cave", cave), ("survival", survival)):
        yield f"shop_preview_{name}", art()


# ---- Wallet and confetti ----

def wallet_sprites():
    yield "wallet_crystal", crystal(128, 120, 200)
    yield "wallet_counter", (
        f'<rect x="8" y="8" width="464" height="104" rx="52" fill="#1d2652" opacity="0.85" {STROKE}/>'), 480, 120
    yield "wallet_bonus", (
        f'<circle cx="128" cy="128" r="104" fill="#fff3b0" opacity="0.6"/>'
        + crystal(96, 140, 110, "#c77dff", "#f0d6ff", "#7a3fc0")
        + crystal(156, 120, 130)
        + star(200, 60, 22, 9, "#ffffff") + star(52, 70, 14, 6, "#ffffff"))
    yield "wallet_note", (
        f'<rect x="8" y="8" width="304" height="104" rx="52" fill="{BUTTON_GREEN_WARM}" {STROKE}/>'
        f'<path d="M40 36 Q160 22 280 36" fill="none" stroke="{BUTTON_GREEN_SHINE_WARM}" stroke-width="10" '
        f'stroke-linecap="round"/>'), 320, 120


def confetti_sprites():
    pieces = []
    colours = ["#ff5470", GOLD_YELLOW, CRYSTAL, "#7dffb0", "#c77dff", "#ff9b3d"]
    for i in range(70):
        x = (i * 233) % 1580 + 10
        y = (i * 97) % 220 + 10 + (i % 3) * 30
        colour = colours[i % len(colours)]
        angle = (i * 37) % 180
        if i % 3 == 0:
            pieces.append(f'<circle cx="{x}" cy="{y}" r="9" fill="{colour}" {THIN_STROKE}/>')
        else:
            pieces.append(f'<rect x="{x - 12}" y="{y - 5}" width="24" height="10" rx="3" '
                          f'fill="{colour}" transform="rotate({angle} {x} {y})" {THIN_STROKE}/>')
    garland = "".join(
        f'<path d="M{x} 0 L{x + 50} 0 L{x + 25} 56 Z" fill="{colours[(x // 100) % len(colours)]}" {THIN_STROKE}/>'
        for x in range(0, 1600, 100))
    yield "confetti_burst", garland + "".join(pieces), 1600, 300
    yield "confetti_ribbon", (
        f'<path d="M88 150 L60 240 L100 220 L120 250 L128 160 Z" fill="#ff5470" {STROKE}/>'
        f'<path d="M168 150 L196 240 L156 220 L136 250 L128 160 Z" fill="#ff5470" {STROKE}/>'
        + star(128, 110, 96, 44, GOLD_YELLOW) + star(128, 110, 40, 18, "#fff3b0"))


# ---- Adverts ----

def advert_sprites():
    yield "ad_banner", (
        f'<rect x="6" y="6" width="1268" height="188" rx="36" fill="#fffdf4" {STROKE}/>'
        f'<rect x="1160" y="60" width="90" height="80" rx="16" fill="{GOLD_YELLOW}" {THIN_STROKE}/>'), 1280, 200
    yield "ad_card", (
        f'<rect x="8" y="8" width="884" height="704" rx="56" fill="{CREAM_CARD}" {STROKE}/>'
        f'<rect x="40" y="40" width="820" height="440" rx="40" fill="#ffe6b0"/>'
        f'<rect x="40" y="40" width="120" height="64" rx="16" fill="{GOLD_YELLOW}" {THIN_STROKE}/>'), 900, 720
    yield "ad_close", (
        f'<circle cx="128" cy="128" r="110" fill="#ffffff" {STROKE}/>'
        f'<path d="M84 84 L172 172 M172 84 L84 172" stroke="{OUTLINE_SLATE}" stroke-width="26" '
        f'stroke-linecap="round"/>')
    yield "ad_video_stage", (
        f'<rect x="8" y="8" width="1384" height="744" rx="40" fill="#1b2150" {STROKE}/>'
        + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.06"/>'
                  for x, y, r in [(200, 600, 220), (1200, 200, 260), (700, 380, 120)])), 1400, 760
    yield "ad_panel", (
        f'<rect x="8" y="8" width="784" height="504" rx="48" fill="{CREAM_CARD}" {STROKE}/>'
        f'<rect x="8" y="8" width="784" height="110" rx="48" fill="#ff4f8b" {STROKE}/>'), 800, 520
    yield "ad_chest", (
        f'<rect x="40" y="120" width="176" height="110" rx="16" fill="#b0703a" {STROKE}/>'
        f'<path d="M40 130 Q40 56 128 56 Q216 56 216 130 Z" fill="#d08a4a" {STROKE}/>'
        f'<rect x="112" y="112" width="32" height="44" rx="8" fill="{GOLD_YELLOW}" {THIN_STROKE}/>'
        + crystal(92, 60, 60) + crystal(168, 50, 50, "#c77dff", "#f0d6ff", "#7a3fc0")
        + star(214, 40, 18, 8, "#ffffff"))
    yield "ad_button_watch", video_button(BUTTON_GREEN_WARM), 480, 160
    for name, art in WORLDS.items():
        yield f"ad_art_{name}", art()
        yield f"ad_icon_{name}", icon(art)


def sprites():
    drawn = {}
    for group in (costumes(), shop_sprites(), wallet_sprites(), confetti_sprites(), advert_sprites()):
        for name, body, *size in group:
            width, height = size or (256, 256)
            drawn[name] = document(width, height, body + "\n", sized=False)
    return drawn


if __name__ == "__main__":
    sys.exit(run(__doc__, [(Path(__file__).name, sprites())]))
