#!/usr/bin/env python3
"""Writes a stereo 32-bit float WAV that exercises an equalizer with dynamic bands: noise whose
level steps between quiet and loud (so dynamic bands move), under a slow sine sweep, different in
each channel. Sound from the first sample, so a recording of it can be lined up.
With --tone, a steady sine of that frequency at -18 dBFS in both channels instead.

    make-test-signal.py OUT.wav [--seconds 4] [--rate 48000] [--tone HZ]
"""

import argparse
import array
import math
import random
import struct
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--seconds", type=float, default=4.0)
    parser.add_argument("--rate", type=int, default=48000)
    parser.add_argument("--tone", type=float)
    args = parser.parse_args()

    frames = int(args.seconds * args.rate)
    generator = random.Random(20240611)
    levels = [10 ** (db / 20) for db in (-30, -6, -18, -3, -40, -12)]
    step = max(1, frames // len(levels))
    samples = array.array("f", bytes(8 * frames))
    for i in range(frames):
        level = levels[min(i // step, len(levels) - 1)]
        phase = 2 * math.pi * 20 * (1000 ** (i / frames) - 1) / math.log(1000) * args.seconds
        sweep = 0.1 * math.sin(phase)
        samples[2 * i] = level * generator.uniform(-1, 1) + sweep
        samples[2 * i + 1] = level * generator.uniform(-1, 1) - sweep
    samples[0] = samples[1] = 0.25
    if args.tone:
        for i in range(frames):
            samples[2 * i] = samples[2 * i + 1] = 0.126 * math.sin(2 * math.pi * args.tone * i / args.rate)

    body = samples.tobytes()
    fmt = struct.pack("<HHIIHH", 3, 2, args.rate, args.rate * 8, 8, 32)
    with open(args.output, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(body)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(body)) + body)
    return 0


if __name__ == "__main__":
    sys.exit(main())
