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


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    position = 8
    header = None
    compressed = bytearray()
    while position + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, position)
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
        position += 12 + length
    if header is None:
        raise ValueError(f"{path}: no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read here")
    raw = zlib.decompress(bytes(compressed))
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    offset = 0
    for _ in range(height):
        kind = raw[offset]
        line = bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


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
