#!/usr/bin/env python3
"""Compares two editor snapshots (8-bit RGB or RGBA PNG, as taleq-host writes them) in layout.

Text is drawn with each system's own fonts, so pixels differ where there are glyphs; the layout is
the same when the images have the same size and the mean colour of nearly every cell of a grid
agrees. Prints the share of cells that agree and writes a picture of the cells that do not (when
asked), then exits 0 when at least the required share agrees, 1 when not, 2 on unreadable files.

    compare-snapshots.py REFERENCE.png OTHER.png [--cell 8] [--tolerance 24] [--required 0.95]
                         [--diff DIFF.png]
"""

import struct
import sys
import zlib

from pngdecode import read_png


def cell_means(image, cell):
    width, height, channels, rows = image
    means = {}
    for top in range(0, height, cell):
        for left in range(0, width, cell):
            totals = [0, 0, 0]
            count = 0
            for y in range(top, min(top + cell, height)):
                row = rows[y]
                for x in range(left, min(left + cell, width)):
                    base = x * channels
                    totals[0] += row[base]
                    totals[1] += row[base + 1]
                    totals[2] += row[base + 2]
                    count += 1
            means[(left, top)] = [t / count for t in totals]
    return means


def write_difference_png(path, image, differing, cell):
    """The second image dimmed, with the cells that do not agree in magenta."""
    width, height, channels, rows = image
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            if (x - x % cell, y - y % cell) in differing:
                raw += b"\xff\x00\xff"
            else:
                base = x * channels
                raw += bytes(v // 3 for v in rows[y][base:base + 3])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 6)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    options = {"--cell": 8, "--tolerance": 24.0, "--required": 0.95, "--diff": None}
    paths = []
    i = 0
    while i < len(argv):
        if argv[i] in options and i + 1 < len(argv):
            options[argv[i]] = argv[i + 1]
            i += 2
        else:
            paths.append(argv[i])
            i += 1
    if len(paths) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    cell, tolerance, required = int(options["--cell"]), float(options["--tolerance"]), float(options["--required"])

    try:
        reference, other = read_png(paths[0]), read_png(paths[1])
    except (OSError, ValueError, zlib.error, struct.error) as error:
        print(f"error: {error}", file=sys.stderr)
        return 2

    if reference[:2] != other[:2]:
        print(f"sizes differ: {reference[0]} x {reference[1]} against {other[0]} x {other[1]}")
        return 1

    a, b = cell_means(reference, cell), cell_means(other, cell)
    differing = {key for key in a if max(abs(p - q) for p, q in zip(a[key], b[key])) > tolerance}
    share = 1.0 - len(differing) / len(a)
    print(f"{reference[0]} x {reference[1]} both; {share * 100:.1f}% of {len(a)} cells of {cell} px agree "
          f"(colour within {tolerance:g})")

    if options["--diff"]:
        write_difference_png(options["--diff"], other, differing, cell)

    return 0 if share >= required else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
