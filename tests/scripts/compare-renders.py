#!/usr/bin/env python3
"""Compares two renders of the same input (32-bit float WAV, as taleq-host writes them).

Prints the difference's RMS relative to the reference's RMS in dB, and the largest sample
difference relative to the reference's peak in dB, then exits 0 when the relative RMS is below
the limit (default -60 dB), 1 when it is not, 2 when the files cannot be compared.

    compare-renders.py REFERENCE.wav OTHER.wav [--limit-db -60]
"""

import array
import math
import struct
import sys


def read_float_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a RIFF WAVE file")
    position = 12
    fmt = None
    samples = None
    while position + 8 <= len(data):
        chunk_id = data[position:position + 4]
        size = struct.unpack_from("<I", data, position + 4)[0]
        body = data[position + 8:position + 8 + size]
        if chunk_id == b"fmt ":
            tag, channels, rate = struct.unpack_from("<HHI", body, 0)
            bits = struct.unpack_from("<H", body, 14)[0]
            if tag == 0xFFFE and len(body) >= 26:
                tag = struct.unpack_from("<H", body, 24)[0]
            fmt = (tag, channels, rate, bits)
        elif chunk_id == b"data":
            samples = body
        position += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise ValueError(f"{path}: no fmt or data chunk")
    tag, channels, rate, bits = fmt
    if tag != 3 or bits != 32:
        raise ValueError(f"{path}: not 32-bit float (format {tag}, {bits} bits)")
    values = array.array("f")
    values.frombytes(samples[: len(samples) // 4 * 4])
    if sys.byteorder != "little":
        values.byteswap()
    return channels, rate, values


def decibels(ratio):
    return -math.inf if ratio <= 0.0 else 20.0 * math.log10(ratio)


def main(argv):
    limit_db = -60.0
    paths = []
    i = 0
    while i < len(argv):
        if argv[i] == "--limit-db" and i + 1 < len(argv):
            limit_db = float(argv[i + 1])
            i += 2
        else:
            paths.append(argv[i])
            i += 1
    if len(paths) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2

    try:
        reference = read_float_wav(paths[0])
        other = read_float_wav(paths[1])
    except (OSError, ValueError, struct.error) as error:
        print(f"error: {error}", file=sys.stderr)
        return 2

    if reference[:2] != other[:2] or len(reference[2]) != len(other[2]):
        print(f"error: the renders differ in shape: {reference[0]} ch {reference[1]} Hz "
              f"{len(reference[2])} samples against {other[0]} ch {other[1]} Hz {len(other[2])} samples",
              file=sys.stderr)
        return 2

    a, b = reference[2], other[2]
    signal_energy = math.fsum(x * x for x in a)
    difference_energy = math.fsum((x - y) * (x - y) for x, y in zip(a, b))
    peak = max(abs(x) for x in a)
    largest_difference = max(abs(x - y) for x, y in zip(a, b))

    if not all(math.isfinite(x) for x in b):
        print("error: the second render holds non-finite samples", file=sys.stderr)
        return 1
    if signal_energy == 0.0:
        print("error: the reference render is silent", file=sys.stderr)
        return 2

    relative_rms_db = decibels(math.sqrt(difference_energy / signal_energy))
    relative_peak_db = decibels(largest_difference / peak)
    if difference_energy == 0.0:
        print("identical, sample for sample")
    else:
        print(f"difference {relative_rms_db:.1f} dB RMS, {relative_peak_db:.1f} dB peak, relative to the reference")
    return 0 if relative_rms_db < limit_db else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
