#!/usr/bin/env python3
"""Draws the shared interface sprites (ui_*) and the controller's buttons as the key hints
show them (pad_*): flat shapes with a dark outline, on a 256 x 256 view.

    scripts/sprites/ui.py [--check] [FOLDER]     (FOLDER: content/sprites by default)
"""
import sys
from pathlib import Path

from palette import BUTTON_AMBER, BUTTON_AMBER_SHINE, OUTLINE_VIOLET, PANEL, PANEL_EDGE, SYMBOL_CREAM
from sprite_files import run
from svgkit import document


def svg(body):
    return document(256, 256, body + "\n")


def round_button(symbol=""):
    return svg(f'''  <circle cx="128" cy="134" r="112" fill="{OUTLINE_VIOLET}"/>
  <circle cx="128" cy="124" r="104" fill="{BUTTON_AMBER}" stroke="{OUTLINE_VIOLET}" stroke-width="10"/>
  <path d="M52 104 A80 80 0 0 1 204 104 Q128 78 52 104 Z" fill="{BUTTON_AMBER_SHINE}"/>
{symbol}''')


# The controller's buttons, for the key hints: a face button's letter in its colour, the
# shoulder buttons, the sticks, the small buttons, and the d-pad with the pressed arm lit.
PAD_BODY = "#3a3f52"
PAD_BODY_SHINE = "#565c75"
PAD_LIT = "#ffe07a"
FACE_LETTERS = {
    "a": ("#4fd46e", "M92 180 L128 76 L164 180 M104 146 L152 146"),
    "b": ("#ff6464", "M98 76 L98 180 L146 180 Q174 180 174 152 Q174 128 146 128 L98 128 "
                     "M98 76 L140 76 Q166 76 166 102 Q166 128 140 128"),
    "x": ("#5aa8ff", "M94 80 L162 176 M162 80 L94 176"),
    "y": ("#ffd23f", "M90 78 L128 130 L166 78 M128 130 L128 180"),
}


def pad_face(fill, letters, width=26):
    return svg(f'''  <circle cx="128" cy="134" r="112" fill="{OUTLINE_VIOLET}"/>
  <circle cx="128" cy="124" r="104" fill="{PAD_BODY}" stroke="{OUTLINE_VIOLET}" stroke-width="10"/>
  <path d="M56 100 A78 78 0 0 1 200 100 Q128 76 56 100 Z" fill="{PAD_BODY_SHINE}"/>
  <path d="{letters}" fill="none" stroke="{fill}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>
''')


def pad_shoulder(letters):
    return svg(f'''  <path d="M8 214 L8 104 Q8 34 92 34 L164 34 Q248 34 248 104 L248 214 Z" fill="{OUTLINE_VIOLET}"/>
  <path d="M16 202 L16 104 Q16 42 94 42 L162 42 Q240 42 240 104 L240 202 Z" fill="{PAD_BODY}" stroke="{OUTLINE_VIOLET}" stroke-width="8"/>
  <path d="{letters}" fill="none" stroke="{SYMBOL_CREAM}" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>
''')


# Two letters on a shoulder button: "L" or "R", then "B".
SHOULDER_FIRST = {"l": "M52 82 L52 172 L106 172", "r": "M52 172 L52 82 L88 82 Q114 82 114 106 Q114 128 88 128 L52 128 L112 172"}
SHOULDER_B = "M146 82 L146 172 L184 172 Q206 172 206 149 Q206 128 184 128 L146 128 M146 82 L178 82 Q198 82 198 105 Q198 128 178 128"


def pad_stick(letter):
    return svg(f'''  <circle cx="128" cy="134" r="112" fill="{OUTLINE_VIOLET}"/>
  <circle cx="128" cy="124" r="104" fill="{PAD_BODY}" stroke="{OUTLINE_VIOLET}" stroke-width="10"/>
  <circle cx="128" cy="124" r="70" fill="{PAD_BODY_SHINE}" stroke="{OUTLINE_VIOLET}" stroke-width="8"/>
  <path d="{letter}" fill="none" stroke="{SYMBOL_CREAM}" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/>
''')


STICK_LETTERS = {"l": "M108 90 L108 158 L152 158", "r": "M106 158 L106 90 L136 90 Q156 90 156 108 Q156 124 136 124 L106 124 L154 158"}


def pad_small(symbol):
    return svg(f'''  <rect x="20" y="58" width="216" height="148" rx="74" fill="{OUTLINE_VIOLET}"/>
  <rect x="26" y="54" width="204" height="136" rx="68" fill="{PAD_BODY}" stroke="{OUTLINE_VIOLET}" stroke-width="8"/>
{symbol}''')


SMALL_SYMBOLS = {
    "start": f'''  <path d="M84 92 L172 92 M84 122 L172 122 M84 152 L172 152" stroke="{SYMBOL_CREAM}" stroke-width="16" stroke-linecap="round"/>''',
    "back": f'''  <rect x="72" y="84" width="70" height="52" rx="8" fill="none" stroke="{SYMBOL_CREAM}" stroke-width="12"/>
  <rect x="112" y="110" width="70" height="52" rx="8" fill="{PAD_BODY}" stroke="{SYMBOL_CREAM}" stroke-width="12"/>''',
    "guide": f'''  <path d="M88 128 L128 88 L168 128 M100 116 L100 160 L156 160 L156 116" fill="none" stroke="{SYMBOL_CREAM}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>''',
}

# The d-pad: a dark cross with the pressed arm lit, wide enough to read at a hint's size.
DPAD_ARMS = {
    "up": ("M98 24 L158 24 L158 108 L98 108 Z", "M128 38 L148 72 L108 72 Z"),
    "down": ("M98 148 L158 148 L158 232 L98 232 Z", "M128 218 L148 184 L108 184 Z"),
    "left": ("M24 98 L108 98 L108 158 L24 158 Z", "M38 128 L72 108 L72 148 Z"),
    "right": ("M148 98 L232 98 L232 158 L148 158 Z", "M218 128 L184 108 L184 148 Z"),
}


def pad_dpad(pressed):
    cross = "M96 22 L160 22 L160 96 L234 96 L234 160 L160 160 L160 234 L96 234 L96 160 L22 160 L22 96 L96 96 Z"
    body = f'  <path d="{cross}" fill="{PAD_BODY}" stroke="{OUTLINE_VIOLET}" stroke-width="12" stroke-linejoin="round"/>\n'
    square, arrow = DPAD_ARMS[pressed]
    body += f'  <path d="{square}" fill="{PAD_LIT}"/>\n'
    body += f'  <path d="{arrow}" fill="{OUTLINE_VIOLET}"/>\n'
    return svg(body)


def pad_sprites():
    made = {f"pad_{letter}": pad_face(fill, path) for letter, (fill, path) in FACE_LETTERS.items()}
    for side, first in SHOULDER_FIRST.items():
        made[f"pad_{side}b"] = pad_shoulder(first + " " + SHOULDER_B)
        made[f"pad_{side}s"] = pad_stick(STICK_LETTERS[side])
    for name, symbol in SMALL_SYMBOLS.items():
        made[f"pad_{name}"] = pad_small(symbol)
    for arm in DPAD_ARMS:
        made[f"pad_{arm}"] = pad_dpad(arm)
    return made


def sprites():
    return pad_sprites() | {
        "ui_button_round": round_button(),
        "ui_button_wide": svg(f'''  <rect x="8" y="84" width="240" height="104" rx="44" fill="{OUTLINE_VIOLET}"/>
  <rect x="12" y="72" width="232" height="104" rx="42" fill="{BUTTON_AMBER}" stroke="{OUTLINE_VIOLET}" stroke-width="10"/>
  <rect x="34" y="84" width="188" height="26" rx="13" fill="{BUTTON_AMBER_SHINE}"/>'''),
        "ui_panel": svg(f'''  <rect x="10" y="10" width="236" height="236" rx="28" fill="{PANEL}" stroke="{OUTLINE_VIOLET}" stroke-width="12"/>
  <rect x="24" y="24" width="208" height="208" rx="18" fill="none" stroke="{PANEL_EDGE}" stroke-width="6"/>'''),
        "ui_close": round_button(f'''  <path d="M84 80 L172 168 M172 80 L84 168" stroke="{OUTLINE_VIOLET}" stroke-width="34" stroke-linecap="round"/>
  <path d="M84 80 L172 168 M172 80 L84 168" stroke="{SYMBOL_CREAM}" stroke-width="18" stroke-linecap="round"/>'''),
        "ui_pause": round_button(f'''  <rect x="80" y="70" width="36" height="108" rx="10" fill="{SYMBOL_CREAM}" stroke="{OUTLINE_VIOLET}" stroke-width="8"/>
  <rect x="140" y="70" width="36" height="108" rx="10" fill="{SYMBOL_CREAM}" stroke="{OUTLINE_VIOLET}" stroke-width="8"/>'''),
        "ui_play": round_button(f'''  <path d="M96 66 L186 124 L96 182 Z" fill="{SYMBOL_CREAM}" stroke="{OUTLINE_VIOLET}" stroke-width="10" stroke-linejoin="round"/>'''),
        "ui_arrow": round_button(f'''  <path d="M70 124 L150 64 L150 100 L190 100 L190 148 L150 148 L150 184 Z" fill="{SYMBOL_CREAM}"
        stroke="{OUTLINE_VIOLET}" stroke-width="10" stroke-linejoin="round"/>'''),
    }


if __name__ == "__main__":
    sys.exit(run(__doc__, [(Path(__file__).name, sprites())]))
