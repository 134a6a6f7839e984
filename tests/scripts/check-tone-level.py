#!/usr/bin/env python3
"""Checks that a recording of a steady sine follows a gain lane: the level of every channel,
relative to its level at the start, is the lane's value at each measured time within TOLERANCE dB
(20 ms windows). The lane is given as points TIME:DB, straight lines between them, a step where
two points share a time, and the last value after the last point. The sine's frequency is checked
too, so a recording of some other signal cannot pass.

With --reference, the changes must also match those of another recording of the same lane (say
one host's against another's) within 0.1 dB.

Prints the measured changes and exits 0 when they follow the lane, 1 when not, 2 when a file
cannot be read. Reads 16-, 24- and 32-bit integer and 32-bit float WAV.

    check-tone-level.py RECORDING.wav --tone 1000 --lane 0:0,4:-12 [--times 1,2,3]
                        [--tolerance 0.5] [--reference OTHER.wav]
"""

import argparse
import math
import struct
import sys


def read_channels(path):
    with open(path, "rb") as f:
        data = f.read()
    tag = None
    position = 12
    while position + 8 <= len(data):
        chunk_id, size = data[position:position + 4], struct.unpack_from("<I", data, position + 4)[0]
        if chunk_id == b"fmt ":
            tag, channels, rate = struct.unpack_from("<HHI", data, position + 8)
            bits = struct.unpack_from("<H", data, position + 22)[0]
            if tag == 0xFFFE:
                tag = struct.unpack_from("<H", data, position + 32)[0]
        if chunk_id == b"data" and tag is not None:
            body = data[position + 8:position + 8 + size]
            if tag == 3 and bits == 32:
                values = struct.unpack(f"<{len(body) // 4}f", body)
            elif tag == 1 and bits in (16, 24, 32):
                width = bits // 8
                scale = float(1 << (bits - 1))
                values = [int.from_bytes(body[i:i + width], "little", signed=True) / scale
                          for i in range(0, len(body) - width + 1, width)]
            else:
                raise ValueError(f"{path}: unsupported WAV format {tag} with {bits} bits")
            return rate, [values[c::channels] for c in range(channels)]
        position += 8 + size + (size & 1)
    raise ValueError(f"{path}: no audio data")


def level_db(samples, centre, half):
    window = samples[max(0, centre - half):centre + half]
    rms = math.sqrt(sum(x * x for x in window) / max(1, len(window)))
    return 20 * math.log10(max(rms, 1e-12))


def lane_value(points, t):
    """The lane at time t: straight lines between points; at a step, the later point's value."""
    value = points[0][1]
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t >= t1:
            value = v1
        elif t >= t0:
            value = v0 + (v1 - v0) * (t - t0) / (t1 - t0) if t1 > t0 else v1
            break
    return value if t >= points[0][0] else points[0][1]


def measure(path, tone, times, failures):
    """The level change of each channel at each time, relative to its start."""
    rate, channels = read_channels(path)
    half = rate // 100
    length = min(len(c) for c in channels) / rate
    if length < max(times) + 0.02:
        raise ValueError(f"{path} lasts {length:.2f} s, shorter than the times measured")
    changes = []
    for index, samples in enumerate(channels):
        second = samples[:rate]
        crossings = sum(1 for a, b in zip(second, second[1:]) if a < 0 <= b)
        if abs(crossings - tone) > 0.02 * tone:
            failures.append(f"{path} channel {index + 1} carries {crossings} Hz, not a {tone:g} Hz tone")
        start = level_db(samples, half, half)
        changes.append([level_db(samples, int(t * rate), half) - start for t in times])
    return changes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("recording")
    parser.add_argument("--tone", type=float, required=True)
    parser.add_argument("--lane", required=True)
    parser.add_argument("--times")
    parser.add_argument("--tolerance", type=float, default=0.5)
    parser.add_argument("--reference")
    args = parser.parse_args()

    try:
        points = [tuple(float(x) for x in point.split(":")) for point in args.lane.split(",")]
        last = points[-1][0]
        times = ([float(t) for t in args.times.split(",")] if args.times
                 else [t for t in (0.5, 1, 2, 3, last - 0.1, last + 0.5) if t > 0])
    except ValueError:
        print(f"error: --lane takes TIME:DB,TIME:DB,... and --times T,T,..., not {args.lane} / {args.times}")
        return 2

    failures = []
    try:
        changes = measure(args.recording, args.tone, times, failures)
        reference = measure(args.reference, args.tone, times, failures) if args.reference else None
    except (OSError, ValueError, struct.error) as error:
        print(f"error: {error}")
        return 2

    for channel, measured in enumerate(changes):
        for i, (t, change) in enumerate(zip(times, measured)):
            expected = lane_value(points, t) - points[0][1]
            if abs(change - expected) > args.tolerance:
                failures.append(f"channel {channel + 1} at {t:g} s: {change:+.2f} dB where the lane is at {expected:+.2f} dB")
            if reference:
                other = reference[min(channel, len(reference) - 1)][i]
                if abs(change - other) > 0.1:
                    failures.append(f"channel {channel + 1} at {t:g} s: {change:+.2f} dB where the reference has {other:+.2f} dB")

    if failures:
        print("; ".join(failures))
        return 1
    lines = {"/".join(f"{c:+.1f}" for c in measured) for measured in changes}
    print(f"{' and '.join(sorted(lines))} dB at {'/'.join(f'{t:g}' for t in times)} s"
          f"{' in every channel' if len(lines) == 1 and len(changes) > 1 else ''}"
          f"{', as the reference' if reference else ''}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
