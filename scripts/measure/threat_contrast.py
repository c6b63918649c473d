#!/usr/bin/env python3
"""Measures how well each threat stands out in screenshots of the play scene.

For every pair SHOT.png + SHOT.json (a `screenshot` and a `dump` of the same frame) it
finds the enemies in view (by their component class) and compares the pixels of the
enemy's middle (0.8 of its box) with the mean of the background in a ring just outside
its rim. The dark line art every sprite shares would stand out anywhere, so what counts
is the farther half of the middle's pixels (by colour distance from the background): its
mean colour distance ("apart", 0 to 441) and the contrast ratio of its mean luminance with
the background's, (lighter + 0.05) / (darker + 0.05), 1 to 21.

    python3 scripts/measure/threat_contrast.py DIR [DIR ...]

build/default/tests/threat_pictures DIR takes such pairs of survival in each colour phase
and of each duel arena (with the rival's shot among the threats).

A PNG is read through `convert FILE.png ppm:-`.
"""

import json
import subprocess
import sys
from pathlib import Path

WIDTH, HEIGHT, VIEW_W, VIEW_H = 1280, 720, 17.8, 10.0
KINDS = {"Enemy1Script": "spiked", "Enemy2Script": "flyer", "Enemy3Script": "walker",
         "EnemyKillFireScript": "shot"}
SIZE = 1.4  # units: every enemy's box
SHOT = (1.2, 0.55)  # units: the rival's shot, wide and low
RIDER = -5.0


def read_ppm(path):
    data = subprocess.run(["convert", str(path), "ppm:-"], capture_output=True, check=True).stdout
    parts = data.split(b"\n", 3)
    width, height = map(int, parts[1].split())
    return width, height, parts[3]


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (linear(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def mean(pixels, width, box, hole=None):
    x0, y0, x1, y1 = box
    total, count = [0, 0, 0], 0
    for y in range(max(0, y0), min(HEIGHT, y1)):
        for x in range(max(0, x0), min(WIDTH, x1)):
            if hole and hole[0] <= x < hole[2] and hole[1] <= y < hole[3]:
                continue
            at = (y * width + x) * 3
            for i in range(3):
                total[i] += pixels[at + i]
            count += 1
    return [t / max(count, 1) for t in total]


def box_pixels(pixels, width, box):
    x0, y0, x1, y1 = box
    return [tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])
            for y in range(max(0, y0), min(HEIGHT, y1)) for x in range(max(0, x0), min(WIDTH, x1))]


def distance(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


def pixel_box(x, y, size, height=None):
    scale = WIDTH / VIEW_W
    cx, cy = WIDTH / 2 + x * scale, HEIGHT / 2 - y * scale
    half = size * scale / 2
    half_y = (size if height is None else height) * scale / 2
    return int(cx - half), int(cy - half_y), int(cx + half), int(cy + half_y)


def measure(png, dump):
    width, _, pixels = read_ppm(png)
    state = json.loads(dump.read_text())
    rows = []
    for thing in state["objects"]:
        kind = next((KINDS[c] for c in thing["components"] if c in KINDS), None)
        x, y = thing["worldX"], thing["worldY"]
        if not kind or not thing["activeInHierarchy"] or abs(x) > 8 or abs(y) > 4.3:
            continue
        if abs(x - RIDER) < 2.2:
            continue  # under the rider's shield bubble: not the background's doing
        if kind == "shot" and x > 3.5:
            continue  # at the muzzle, over the rival's own figure
        w, h = SHOT if kind == "shot" else (SIZE, SIZE)
        around = mean(pixels, width, pixel_box(x, y, w * 1.45, h * 1.45),
                      hole=pixel_box(x, y, w * 1.2, h * 1.2))
        middle = box_pixels(pixels, width, pixel_box(x, y, w * 0.8, h * 0.8))
        middle.sort(key=lambda rgb: distance(rgb, around), reverse=True)
        farther = middle[: max(1, len(middle) // 2)]
        body = [sum(rgb[i] for rgb in farther) / len(farther) for i in range(3)]
        light, dark = sorted([luminance(body), luminance(around)], reverse=True)
        ratio = (light + 0.05) / (dark + 0.05)
        apart = sum(distance(rgb, around) for rgb in farther) / len(farther)
        rows.append((ratio, apart, png.stem, thing["name"], kind, thing["sprite"],
                     [round(v) for v in body], [round(v) for v in around]))
    return rows


def main():
    rows = []
    for folder in sys.argv[1:]:
        for png in sorted(Path(folder).glob("*.png")):
            dump = png.with_suffix(".json")
            if dump.exists():
                rows += measure(png, dump)
    print(f"{'contrast':>8} {'apart':>6}  shot        enemy        kind    sprite            body -> around")
    for ratio, apart, shot, name, kind, sprite, body, around in sorted(rows):
        print(f"{ratio:8.2f} {apart:6.0f}  {shot:<11} {name:<12} {kind:<7} {sprite:<17} {body} -> {around}")


if __name__ == "__main__":
    main()
