#!/usr/bin/env python3
"""Writes the shared interface sprites (content/sprites/ui_*.svg): flat shapes with a dark
outline, on a 256 x 256 view. Run from anywhere; the files are committed with this script."""
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "content" / "sprites"
INK = "#1b1630"      # outline
FACE = "#ffb43c"     # button face
SHINE = "#ffd98a"    # upper highlight
PANEL = "#2f2a55"
PANEL_EDGE = "#8f86d9"
LIGHT = "#fff6e0"    # symbols


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">\n'
            + body + '\n</svg>\n')


def round_button(symbol=""):
    return svg(f'''  <circle cx="128" cy="134" r="112" fill="{INK}"/>
  <circle cx="128" cy="124" r="104" fill="{FACE}" stroke="{INK}" stroke-width="10"/>
  <path d="M52 104 A80 80 0 0 1 204 104 Q128 78 52 104 Z" fill="{SHINE}"/>
{symbol}''')


SPRITES = {
    "ui_button_round": round_button(),
    "ui_button_wide": svg(f'''  <rect x="8" y="84" width="240" height="104" rx="44" fill="{INK}"/>
  <rect x="12" y="72" width="232" height="104" rx="42" fill="{FACE}" stroke="{INK}" stroke-width="10"/>
  <rect x="34" y="84" width="188" height="26" rx="13" fill="{SHINE}"/>'''),
    "ui_panel": svg(f'''  <rect x="10" y="10" width="236" height="236" rx="28" fill="{PANEL}" stroke="{INK}" stroke-width="12"/>
  <rect x="24" y="24" width="208" height="208" rx="18" fill="none" stroke="{PANEL_EDGE}" stroke-width="6"/>'''),
    "ui_close": round_button(f'''  <path d="M84 80 L172 168 M172 80 L84 168" stroke="{INK}" stroke-width="34" stroke-linecap="round"/>
  <path d="M84 80 L172 168 M172 80 L84 168" stroke="{LIGHT}" stroke-width="18" stroke-linecap="round"/>'''),
    "ui_pause": round_button(f'''  <rect x="80" y="70" width="36" height="108" rx="10" fill="{LIGHT}" stroke="{INK}" stroke-width="8"/>
  <rect x="140" y="70" width="36" height="108" rx="10" fill="{LIGHT}" stroke="{INK}" stroke-width="8"/>'''),
    "ui_play": round_button(f'''  <path d="M96 66 L186 124 L96 182 Z" fill="{LIGHT}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>'''),
    "ui_arrow": round_button(f'''  <path d="M70 124 L150 64 L150 100 L190 100 L190 148 L150 148 L150 184 Z" fill="{LIGHT}"
        stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>'''),
}

if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for name, text in SPRITES.items():
        (OUT / f"{name}.svg").write_text(text)
    print(f"wrote {len(SPRITES)} sprites to {OUT}")
