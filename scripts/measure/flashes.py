#!/usr/bin/env python3
"""Measures the full-screen flashes of the ultimate power and of survival from the game's
own pictures: a scenario takes a screenshot every frame (under xvfb-run), once with
reduced flashing off and once on, and for each run this prints the largest change of the
picture's mean relative luminance between two frames and the most flashes in any second
(a flash: a rise and a fall of at least 0.1 each, as the common limit counts them).

    xvfb-run -a scripts/measure/flashes.py build/default/app/hoverboard
"""
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path


def read_png(path):
    data = Path(path).read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, chunks, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8, "8-bit pictures only"
        elif name == b"IDAT":
            chunks += body
        at += 12 + length
    channels = {2: 3, 6: 4}[kind]
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind_of_filter, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + left) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + up) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[x] = (line[x] + guess) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def linear(value):
    value /= 255
    return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4


FRAMES = 60  # a second after the flash starts: the ultimate's takes 0.9 s
TABLE = [linear(v) for v in range(256)]


def mean_luminance(path, step=8):
    width, height, channels, rows = read_png(path)
    total, count = 0.0, 0
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            at = x * channels
            total += 0.2126 * TABLE[row[at]] + 0.7152 * TABLE[row[at + 1]] + 0.0722 * TABLE[row[at + 2]]
            count += 1
    return total / count


def most_flashes_a_second(levels, fps=60):
    # Turning points of the luminance that differ by 0.1 or more, then pairs of them.
    turns, direction, anchor = [], 0, (0, levels[0])
    for index, level in enumerate(levels):
        change = level - anchor[1]
        if abs(change) >= 0.1 and (change > 0) != (direction > 0):
            turns.append(index)
            direction = 1 if change > 0 else -1
            anchor = (index, level)
        elif (change > 0) == (direction > 0) and direction != 0:
            anchor = (index, level)
    flashes = 0
    for start in range(len(levels)):
        window = [t for t in turns if start <= t < start + fps]
        flashes = max(flashes, len(window) // 2)
    return flashes


SETUP = """seconds 1.2
click OptionsButton
{flashing}
click OptionsBack
call ControlLevelsScript.{level}
load 2
{wait}
"""


def run(program, level, wait, trigger, reduced, folder):
    lines = [SETUP.format(flashing="click OptionFlashingButton" if reduced else "", level=level,
                          wait=wait)]
    lines.append(trigger + "\n")
    for frame in range(FRAMES):
        lines.append(f"frames 1\nscreenshot {folder}/frame{frame:03}.png\n")
    script = Path(folder) / "run.scn"
    script.write_text("".join(lines))
    data = Path(folder) / "data"
    data.mkdir()
    subprocess.run([program, "--script", str(script), "--seed", "7", "--data-dir", str(data)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return [mean_luminance(f"{folder}/frame{frame:03}.png") for frame in range(FRAMES)]


def main():
    program = sys.argv[1]
    # The shield keeps the rider alive through the second measured.
    cases = [("the ultimate", "PlayLab1", "seconds 1\ntap Down", "call BackgroundScript.UltimatePower1"),
             ("the start of survival", "PlaySurvival", "tap Down", ""),
             ("the ultimate in survival", "PlaySurvival", "seconds 1\ntap Down",
              "call BackgroundScript.UltimatePower1")]
    for name, level, wait, trigger in cases:
        for reduced in (False, True):
            with tempfile.TemporaryDirectory() as folder:
                levels = run(program, level, wait, trigger, reduced, folder)
            steps = [abs(b - a) for a, b in zip(levels, levels[1:])]
            print(f"{name}, reduced flashing {'on' if reduced else 'off'}: "
                  f"luminance {min(levels):.3f} to {max(levels):.3f}, "
                  f"largest change between frames {max(steps):.3f}, "
                  f"most flashes in a second {most_flashes_a_second(levels)}")


if __name__ == "__main__":
    main()
