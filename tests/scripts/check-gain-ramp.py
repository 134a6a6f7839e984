#!/usr/bin/env python3
"""Checks that a recording of a steady sine follows a gain lane: the level of every channel,
relative to its level at the start, is the lane's straight line from START dB at 0 s to END dB at
SECONDS s (and END after), within TOLERANCE dB, measured in 20 ms windows. The sine's frequency
is checked too, so a recording of some other signal cannot pass.

With --reference, the changes must also match those of another recording of the same lane (say
one host's against another's) within 0.1 dB.

Prints the measured changes and exits 0 when they follow the lane, 1 when not, 2 when a file
cannot be read. Reads 16-, 24- and 32-bit integer and 32-bit float WAV.

    check-gain-ramp.py RECORDING.wav --tone 1000 --start 0 --end -12 --seconds 4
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("recording")
    parser.add_argument("--tone", type=float, required=True)
    parser.add_argument("--start", type=float, required=True)
    parser.add_argument("--end", type=float, required=True)
    parser.add_argument("--seconds", type=float, required=True)
    parser.add_argument("--tolerance", type=float, default=0.5)
    parser.add_argument("--reference")
    args = parser.parse_args()

    times = [t for t in (0.5, 1, 2, 3, args.seconds - 0.1, args.seconds + 0.5) if t > 0]
    failures = []
    try:
        changes = measure(args.recording, args, times, failures)
        reference = measure(args.reference, args, times, failures) if args.reference else None
    except (OSError, ValueError, struct.error) as error:
        print(f"error: {error}")
        return 2

    for channel, measured in enumerate(changes):
        for t, change in zip(times, measured):
            expected = args.start + (args.end - args.start) * min(t, args.seconds) / args.seconds
            if abs(change - expected) > args.tolerance:
                failures.append(f"channel {channel + 1} at {t:g} s: {change:+.2f} dB where the lane is at {expected:+.2f} dB")
            if reference and abs(change - reference[min(channel, len(reference) - 1)][times.index(t)]) > 0.1:
                failures.append(f"channel {channel + 1} at {t:g} s: {change:+.2f} dB where the reference has "
                                f"{reference[min(channel, len(reference) - 1)][times.index(t)]:+.2f} dB")

    if failures:
        print("; ".join(failures))
        return 1
    lines = {"/".join(f"{c:+.1f}" for c in measured) for measured in changes}
    print(f"{' and '.join(sorted(lines))} dB at {'/'.join(f'{t:g}' for t in times)} s"
          f"{' in every channel' if len(lines) == 1 and len(changes) > 1 else ''}"
          f"{', as the reference' if reference else ''}")
    return 0


def measure(path, args, times, failures):
    """The level change of each channel at each time, relative to its start."""
    rate, channels = read_channels(path)
    half = rate // 100
    length = min(len(c) for c in channels) / rate
    if length < times[-1] + 0.02:
        raise ValueError(f"{path} lasts {length:.2f} s, shorter than the lane and half a second")
    changes = []
    for index, samples in enumerate(channels):
        second = samples[:rate]
        crossings = sum(1 for a, b in zip(second, second[1:]) if a < 0 <= b)
        if abs(crossings - args.tone) > 0.02 * args.tone:
            failures.append(f"{path} channel {index + 1} carries {crossings} Hz, not a {args.tone:g} Hz tone")
        start = level_db(samples, half, half)
        changes.append([level_db(samples, int(t * rate), half) - start + args.start for t in times])
    return changes


if __name__ == "__main__":
    sys.exit(main())
