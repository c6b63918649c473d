"""The named colours of the game's art, shared by every sprite script.

Some colours come in near-twins: two scripts drew what is plainly the same colour with
slightly different inks. Both are kept, under names that say how they differ, so the
committed art stays as it is until the art lead picks one.
"""

# Outlines: the dark line around every shape.
OUTLINE = "#22223a"
OUTLINE_SLATE = "#22263a"  # a touch greener; the shop, wallet and adverts
OUTLINE_VIOLET = "#1b1630"  # darker and more purple; the shared interface buttons and panel

WHITE = "#ffffff"
CREAM_CARD = "#fff8ea"  # cards and panels the captions sit on

# Skin of the uncovered riders.
SKIN = "#f2c29b"
SKIN_LIGHT = "#f4c9a2"  # a shade lighter; the shop's costume previews

# Gold: stars, cups, padlocks and coins.
GOLD = "#ffc93c"
GOLD_YELLOW = "#ffd34d"  # lighter and more yellow; the shop, wallet and adverts
GOLD_DARK = "#d98f12"

# The wallet's gem.
CRYSTAL = "#45d8f0"
CRYSTAL_LIGHT = "#b8f4ff"
CRYSTAL_DARK = "#1f8fb8"

# Button faces and the shine along their top.
BUTTON_GREEN = "#3ac46b"
BUTTON_GREEN_SHINE = "#9af0b8"
BUTTON_GREEN_WARM = "#3fc46a"  # a touch redder; the shop's and adverts' green buttons
BUTTON_GREEN_SHINE_WARM = "#9af0b4"
BUTTON_BLUE = "#4a8cf0"
BUTTON_BLUE_SHINE = "#a9ccff"
BUTTON_GREY = "#5a6270"
BUTTON_AMBER = "#ffb43c"
BUTTON_AMBER_SHINE = "#ffd98a"

# The shared interface panel and the symbols on its buttons.
PANEL = "#2f2a55"
PANEL_EDGE = "#8f86d9"
SYMBOL_CREAM = "#fff6e0"

# World colours, shared by the world cards, panels, level cards and cups.
LAB = {"light": "#8fe3ff", "main": "#2f9fd8", "dark": "#1c5f8f", "glow": "#b8fff2"}
ICE = {"light": "#e4f6ff", "main": "#8ccaf0", "dark": "#4f86b8", "glow": "#ffffff"}
CAVE = {"light": "#f3c48a", "main": "#b8743c", "dark": "#6b3f22", "glow": "#ffd36b"}
