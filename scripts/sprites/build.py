#!/usr/bin/env python3
"""Rebuilds all the drawn art in content/sprites, or checks that it is what the sprite
scripts draw (splash_background.svg is drawn by hand and left alone).

    scripts/sprites/build.py [--check] [FOLDER]     (FOLDER: content/sprites by default)
"""
import sys
from pathlib import Path

import enemies
import player
import progress
import shop
import ui
from sprite_files import run

if __name__ == "__main__":
    sys.exit(run(__doc__, [(Path(script.__file__).name, script.sprites()) for script in (enemies, player, progress, shop, ui)]))
