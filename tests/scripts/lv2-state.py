#!/usr/bin/env python3
"""The plug-in's state as an LV2 host keeps it: the host state block (the state tree's XML behind
the framework's "VC2!" header), in the framework's base64 text, as the LV2 state property
<URI:StateString>.

    lv2-state.py bundle PRESET.xml DIR --uri URI --label LABEL
        writes DIR as an LV2 preset bundle (manifest.ttl, state.ttl) holding the preset's state,
        loadable by jalv (-l DIR) and by any host that finds DIR on LV2_PATH
    lv2-state.py compare PRESET.xml STATE.ttl
        reads the state a host saved in STATE.ttl and checks that it is a state block whose bands
        and parameters are the preset's; prints them, exits 0 when they are, 1 when not
"""

import argparse
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

TABLE = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
MAGIC = 0x21324356


def encode(block):
    """juce::MemoryBlock::toBase64Encoding: the size, a dot, then 6 bits a character, lowest first."""
    value = int.from_bytes(block, "little")
    count = (len(block) * 8 + 5) // 6
    return f"{len(block)}." + "".join(TABLE[(value >> (6 * i)) & 63] for i in range(count))


def decode(text):
    size, _, characters = text.partition(".")
    value = 0
    for i, character in enumerate(characters):
        value |= TABLE.index(character) << (6 * i)
    size = int(size)
    return (value & ((1 << (8 * size)) - 1)).to_bytes(size, "little")


def state_block(xml_text):
    """juce::AudioProcessor::copyXmlToBinary: magic, length of the text, the text, a zero byte."""
    text = xml_text.encode("utf-8")
    return struct.pack("<II", MAGIC, len(text)) + text + b"\0"


def tree_from_block(block):
    magic, length = struct.unpack_from("<II", block, 0)
    if magic != MAGIC:
        raise ValueError(f"not a state block (magic {magic:#x})")
    return ElementTree.fromstring(block[8:8 + length].decode("utf-8"))


def summary(tree):
    """What must survive a host: the parameters and the ten band slots, as text."""
    parameters = {p.get("id"): p.get("value") for p in tree.findall("PARAM")}
    bands = [dict(b.attrib) for b in tree.find("bands").findall("band")]
    return parameters, bands


def write_bundle(preset, folder, uri, label):
    import os
    with open(preset, encoding="utf-8") as f:
        xml_text = f.read().strip()
    os.makedirs(folder, exist_ok=True)
    prefixes = ("@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n")
    with open(os.path.join(folder, "manifest.ttl"), "w", encoding="utf-8") as f:
        f.write(prefixes + f"<state.ttl>\n\ta pset:Preset ;\n\tlv2:appliesTo <{uri}> ;\n\trdfs:seeAlso <state.ttl> .\n")
    with open(os.path.join(folder, "state.ttl"), "w", encoding="utf-8") as f:
        f.write(prefixes + f"<>\n\ta pset:Preset ;\n\tlv2:appliesTo <{uri}> ;\n\trdfs:label \"{label}\" ;\n"
                f"\tstate:state [\n\t\t<{uri}:StateString> \"{encode(state_block(xml_text))}\"\n\t] .\n")


def compare(preset, saved):
    with open(saved, encoding="utf-8") as f:
        text = f.read()
    found = re.findall(r'StateString>?\s+"(\d+\.[.A-Za-z0-9+]*)"', text)
    if len(found) != 1:
        print(f"{saved}: {len(found)} StateString properties, expected one")
        return 1
    expected = summary(ElementTree.parse(preset).getroot())
    actual = summary(tree_from_block(decode(found[0])))
    if actual != expected:
        print(f"the saved state differs from the preset:\n  saved:  {actual}\n  preset: {expected}")
        return 1
    active = [b for b in actual[1] if b.get("active") == "1"]
    print(f"a state block with the preset's {len(active)} active bands and parameters {actual[0]}")
    return 0


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    bundle = commands.add_parser("bundle")
    bundle.add_argument("preset")
    bundle.add_argument("folder")
    bundle.add_argument("--uri", required=True)
    bundle.add_argument("--label", required=True)
    check = commands.add_parser("compare")
    check.add_argument("preset")
    check.add_argument("saved")
    args = parser.parse_args()
    if args.command == "bundle":
        write_bundle(args.preset, args.folder, args.uri, args.label)
        return 0
    return compare(args.preset, args.saved)


if __name__ == "__main__":
    sys.exit(main())
