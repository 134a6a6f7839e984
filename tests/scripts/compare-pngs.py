#!/usr/bin/env python3
"""Compares two folders of PNG pictures pixel for pixel, for changes that must not move a pixel.

Every PNG of the first folder must have a namesake in the second with the same size and the same
colour in every channel of every pixel (files that are equal byte for byte are not decoded). Prints
one line per picture that differs (how many pixels, the largest difference and where) and a
summary, then exits 0 when every picture is the same, 1 when any differs or is missing, and 2 when
a file cannot be read.

    compare-pngs.py BEFORE_FOLDER AFTER_FOLDER [--skip NAME.png]...

--skip leaves out a picture that changes from run to run by itself (give the reason in the report).
"""

import os
import struct
import sys
import zlib

from pngdecode import read_png


def pixel_difference(before, after):
    """(differing pixels, largest channel difference, bounding box) of two decoded images of one size."""
    width, height, channels, rows_a = before
    _, _, other_channels, rows_b = after
    shared = min(channels, other_channels)
    count, largest = 0, 0
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        row_a, row_b = rows_a[y], rows_b[y]
        if channels == other_channels and row_a == row_b:
            continue
        for x in range(width):
            a = row_a[x * channels:x * channels + shared]
            b = row_b[x * other_channels:x * other_channels + shared]
            if a != b:
                count += 1
                largest = max(largest, max(abs(p - q) for p, q in zip(a, b)))
                left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
    return count, largest, (left, top, right - left + 1, bottom - top + 1)


def main(argv):
    folders, skipped = [], set()
    i = 0
    while i < len(argv):
        if argv[i] == "--skip" and i + 1 < len(argv):
            skipped.add(argv[i + 1])
            i += 2
        else:
            folders.append(argv[i])
            i += 1
    if len(folders) != 2 or not all(os.path.isdir(f) for f in folders):
        print(__doc__.strip(), file=sys.stderr)
        return 2

    names = sorted(n for n in os.listdir(folders[0]) if n.lower().endswith(".png"))
    same, differing, missing = 0, [], []

    for name in names:
        if name in skipped:
            continue
        before_path, after_path = (os.path.join(f, name) for f in folders)
        if not os.path.exists(after_path):
            missing.append(name)
            continue
        with open(before_path, "rb") as a, open(after_path, "rb") as b:
            if a.read() == b.read():
                same += 1
                continue
        try:
            before, after = read_png(before_path), read_png(after_path)
        except (OSError, ValueError, zlib.error, struct.error) as error:
            print(f"error: {error}", file=sys.stderr)
            return 2
        if before[:2] != after[:2]:
            differing.append(name)
            print(f"{name}: {before[0]} x {before[1]} before, {after[0]} x {after[1]} after")
            continue
        count, largest, box = pixel_difference(before, after)
        if count == 0:
            same += 1
        else:
            differing.append(name)
            print(f"{name}: {count} pixels differ, by up to {largest} levels, within x {box[0]} y {box[1]} "
                  f"w {box[2]} h {box[3]}")

    for name in missing:
        print(f"{name}: missing from {folders[1]}")

    print(f"{same} of {len(names) - len(skipped & set(names))} pictures the same pixel for pixel"
          + (f" ({len(skipped & set(names))} skipped)" if skipped & set(names) else ""))
    return 0 if not differing and not missing else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
