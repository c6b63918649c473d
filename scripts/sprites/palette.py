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

# The costumes' colours: the rider wears them, and so does the duel opponent.
COSTUMES = {
    "player1": {"skin": SKIN, "shirt": "#2f7de1", "pants": "#2c3e66", "shoes": "#ffffff", "gloves": SKIN},
    "rock": {"skin": "#8d8d99", "shirt": "#7a7a86", "pants": "#6d6d78", "shoes": "#5a5a66", "gloves": "#9a9aa6"},
    "hood": {"skin": "#2b2140", "shirt": "#4b2a73", "pants": "#2b2140", "shoes": "#1a1428", "gloves": "#2b2140"},
    "firep": {"skin": "#ff7b39", "shirt": "#e8432e", "pants": "#a4221a", "shoes": "#3b1d14", "gloves": "#ffd23f"},
    "lab1": {"skin": "#f5d0b0", "shirt": "#f8f9fb", "pants": "#3d4a5c", "shoes": "#6b4226", "gloves": "#7dd87d"},
    "lab2": {"skin": "#b8c4d6", "shirt": "#8fa3bf", "pants": "#6c7f99", "shoes": "#46556b", "gloves": "#d3dcea"},
    "snow1": {"skin": SKIN, "shirt": "#5ec8f2", "pants": "#3c6e91", "shoes": "#2b4a63", "gloves": "#ff6f91"},
    "snow2": {"skin": "#7fa8c9", "shirt": "#eef4fa", "pants": "#e3ecf5", "shoes": "#9fb8cc", "gloves": "#dfe9f3"},
    "cave1": {"skin": "#d9a066", "shirt": "#f0a33a", "pants": "#d9a066", "shoes": "#7a4a22", "gloves": "#d9a066"},
    "cave2": {"skin": "#e8b48a", "shirt": "#3f8f4f", "pants": "#2f6e3c", "shoes": "#4a3322", "gloves": "#7a5230"},
}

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
