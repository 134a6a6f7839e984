#!/usr/bin/env bash
# Regenerates assets/demo-loop.flac, the demonstration loop (6 s, stereo, 44.1 kHz): a two-note
# pad, a 55 Hz kick-like pulse every half second and a pulsing high noise. Needs sox.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r 44100 -c 2 "$work/pad.wav" synth 6 sine 220 sine 277.18 fade h 0.5 6 1 vol 0.12
sox -n -r 44100 -c 1 "$work/pulse.wav" synth 0.5 sine 55 fade h 0.005 0.5 0.45 vol 0.5
sox $(for _ in $(seq 12); do echo "$work/pulse.wav"; done) "$work/pulses.wav"
sox "$work/pulses.wav" -c 2 "$work/kick.wav"
sox -n -r 44100 -c 2 "$work/hat.wav" synth 6 whitenoise vol 0.2 highpass 6000 tremolo 4 100 vol 0.25
sox -m "$work/pad.wav" "$work/kick.wav" "$work/hat.wav" -b 16 "$work/mix.wav" norm -3
sox "$work/mix.wav" -C 8 assets/demo-loop.flac
