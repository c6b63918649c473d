#!/usr/bin/env python3
"""Draws the shared interface sprites (ui_*): flat shapes with a dark outline, on a
256 x 256 view.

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


def sprites():
    return {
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
