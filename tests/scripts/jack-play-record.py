#!/usr/bin/python3
"""Plays a 32-bit float WAV into a JACK client's inputs and records its outputs, as a host's
engine does: both in the same process cycles, so the recording lines up with what was played.

The recording is trimmed to the input's length from its first sound: the input starts with sound,
and the answer comes in the same cycle or later, as JACK orders a client that feeds a client it
also listens to, plus whatever latency the host adds. Exits 0 when the recording is written, 1
when the client's ports are missing or no answer came in time.

    jack-play-record.py IN.wav OUT.wav --to PORT,PORT --from PORT,PORT [--timeout 60]
"""

import argparse
import array
import struct
import sys
import threading

import jack


def read_float_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    position = 12
    channels = None
    while position + 8 <= len(data):
        chunk_id = data[position:position + 4]
        size = struct.unpack_from("<I", data, position + 4)[0]
        body = data[position + 8:position + 8 + size]
        if chunk_id == b"fmt ":
            tag, channels, rate = struct.unpack_from("<HHI", body, 0)
            bits = struct.unpack_from("<H", body, 14)[0]
            if tag == 0xFFFE:
                tag = struct.unpack_from("<H", body, 24)[0]
            if tag != 3 or bits != 32:
                raise ValueError(f"{path}: not 32-bit float")
        elif chunk_id == b"data":
            samples = array.array("f")
            samples.frombytes(body)
            return rate, [samples[c::channels] for c in range(channels)]
        position += 8 + size + (size & 1)
    raise ValueError(f"{path}: no data")


def write_float_wav(path, rate, channels):
    frames = len(channels[0])
    interleaved = array.array("f", bytes(4 * frames * len(channels)))
    for c, samples in enumerate(channels):
        interleaved[c::len(channels)] = samples
    body = interleaved.tobytes()
    fmt = struct.pack("<HHIIHH", 3, len(channels), rate, rate * 4 * len(channels), 4 * len(channels), 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(body)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(body)) + body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--to", required=True, help="the client's input ports, comma-separated")
    parser.add_argument("--from", dest="source", required=True, help="the client's output ports, comma-separated")
    parser.add_argument("--timeout", type=float, default=60.0)
    args = parser.parse_args()

    rate, played = read_float_wav(args.input)
    targets = args.to.split(",")
    sources = args.source.split(",")
    if len(targets) != len(played) or len(sources) != len(played):
        print(f"{len(played)} channels to play, {len(targets)} ports to play into, {len(sources)} to record")
        return 1

    client = jack.Client("taleq-play-record", no_start_server=True)
    if client.samplerate != rate:
        print(f"the JACK server runs at {client.samplerate} Hz, the input is at {rate} Hz")
        return 1
    block = client.blocksize
    frames = len(played[0])
    silence = bytes(4 * block)
    blocks = [[samples[i:i + block].tobytes().ljust(4 * block, b"\0") for i in range(0, frames, block)]
              for samples in played]
    # Room for an answer that comes a few cycles late.
    cycles = len(blocks[0]) + 8

    outs = [client.outports.register(f"out_{c + 1}") for c in range(len(played))]
    ins = [client.inports.register(f"in_{c + 1}") for c in range(len(played))]
    recorded = [[] for _ in played]
    state = {"armed": False, "cycle": 0}
    finished = threading.Event()

    @client.set_process_callback
    def process(count):
        cycle = state["cycle"]
        playing = state["armed"] and cycle < len(blocks[0])
        for c, port in enumerate(outs):
            port.get_buffer()[:] = blocks[c][cycle] if playing else silence
        if state["armed"]:
            for c, port in enumerate(ins):
                recorded[c].append(bytes(port.get_buffer()))
            state["cycle"] = cycle + 1
            if cycle + 1 >= cycles:
                finished.set()

    with client:
        try:
            for port, target in zip(outs, targets):
                client.connect(port, target)
            for source, port in zip(sources, ins):
                client.connect(source, port)
        except jack.JackError as error:
            print(f"could not connect: {error}; the server's ports: {[p.name for p in client.get_ports()]}")
            return 1
        # Freewheeling, the server waits for every client in every cycle: no cycle is lost to a
        # late client on a busy machine, and it runs as fast as the clients do.
        client.set_freewheel(True)
        state["armed"] = True
        done = finished.wait(args.timeout + frames / rate)
        client.set_freewheel(False)
        if not done:
            print("the recording did not finish in time")
            return 1

    recorded = [array.array("f", b"".join(chunks)) for chunks in recorded]
    answer = next((i for i in range(len(recorded[0])) if any(samples[i] != 0.0 for samples in recorded)), None)
    if answer is None or answer + frames > len(recorded[0]):
        print(f"no whole answer to the input (first sound at sample {answer} of {len(recorded[0])})")
        return 1
    write_float_wav(args.output, rate, [samples[answer:answer + frames] for samples in recorded])
    print(f"recorded {frames} frames, answered {answer} samples late (cycles of {block} frames)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
