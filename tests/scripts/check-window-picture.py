#!/usr/bin/env python3
"""Checks that a window's picture (binary PPM, as xwdtopnm writes it) shows a drawn editor rather
than an empty or black window: at least the given size, many colours, and no single colour
covering most of it. Prints what it found; exits 0 when it holds, 1 when not.

    check-window-picture.py WINDOW.ppm [--min-width 500] [--min-height 300]
"""

import argparse
import sys
from collections import Counter


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:position + 1 + 3 * width * height]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("picture")
    parser.add_argument("--min-width", type=int, default=500)
    parser.add_argument("--min-height", type=int, default=300)
    args = parser.parse_args()

    width, height, pixels = read_ppm(args.picture)
    colours = Counter(pixels[i:i + 3] for i in range(0, len(pixels), 3))
    commonest = colours.most_common(1)[0][1] / (width * height)
    print(f"{width} x {height} pixels, {len(colours)} colours, the commonest covers {commonest:.0%}")
    drawn = width >= args.min_width and height >= args.min_height and len(colours) >= 200 and commonest < 0.6
    return 0 if drawn else 1


if __name__ == "__main__":
    sys.exit(main())
