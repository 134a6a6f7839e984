#!/usr/bin/env python3
"""Checks that the LV2 bundle offers hosts the parameters the VST3 has (the four global ones, then
every field of each of the ten band slots), with the same names, ranges and defaults, as parameters the host may write (patch:writable), and the same state block
interface. Reads the bundle's TTL through sordi (N-Triples out), so Turtle's shorthand is
resolved by the reference parser.

    check-lv2-parameters.py BUNDLE_DIR URI
"""

import re
import subprocess
import sys
from collections import defaultdict

LV2 = "http://lv2plug.in/ns/lv2core#"
RDFS = "http://www.w3.org/2000/01/rdf-schema#"
RDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#"
PATCH = "http://lv2plug.in/ns/ext/patch#"
STATE = "http://lv2plug.in/ns/ext/state#"

# id, name, minimum, maximum, default, value labels (for the stepped ones): the host parameters.
EXPECTED = [
    ("power", "Power", 0.0, 1.0, 1.0, ["Off", "On"]),
    ("defaultMode", "Default Mode", 0.0, 1.0, 0.0, ["Static", "Dynamic"]),
    ("mix", "Mix", 0.0, 100.0, 100.0, None),
    ("output", "Output", -18.0, 18.0, 0.0, None),
]

# Each band slot's fields, in the order a host lists them: "band3Frequency", "Band 3 Frequency".
BAND_FIELDS = [
    ("Active", 0.0, 1.0, 0.0, ["Off", "On"]),
    ("Frequency", 20.0, 20000.0, 1000.0, None),
    ("Gain", -18.0, 18.0, 0.0, None),
    ("Q", 0.2, 12.0, 1.0, None),
    ("Type", 0.0, 5.0, 0.0, ["Bell", "Low Shelf", "High Shelf", "High-pass", "Low-pass", "Notch"]),
    ("Mode", 0.0, 1.0, 0.0, ["Static", "Dynamic"]),
    ("Threshold", -60.0, 0.0, -24.0, None),
    ("Range", -18.0, 18.0, -6.0, None),
    ("Attack", 1.0, 250.0, 15.0, None),
    ("Release", 5.0, 900.0, 140.0, None),
    ("Bypass", 0.0, 1.0, 0.0, ["Off", "On"]),
    ("Placement", 0.0, 4.0, 0.0, ["Stereo", "Left", "Right", "Mid", "Side"]),
    ("Slope", 0.0, 3.0, 0.0, ["12 dB/oct", "24 dB/oct", "36 dB/oct", "48 dB/oct"]),
    ("Detector Source", 0.0, 1.0, 0.0, ["This track", "Sidechain"]),
]
EXPECTED += [(f"band{slot}{field.replace(' ', '')}", f"Band {slot} {field}", *rest)
             for slot in range(1, 11) for field, *rest in BAND_FIELDS]

# After every band: the instance's response design.
EXPECTED += [("response", "Response", 0.0, 1.0, 0.0, ["Classic", "Analog-matched"])]

UNITS = "http://lv2plug.in/ns/extensions/units#"

# The unit a host shows each parameter's value in, by the end of its ID; none for the others.
UNIT_OF = [("mix", "pc"), ("output", "db"), ("Frequency", "hz"), ("Gain", "db"), ("Threshold", "db"),
           ("Range", "db"), ("Attack", "ms"), ("Release", "ms")]

TRIPLE = re.compile(r'^(\S+) <([^>]+)> (.+) \.$')


def node(text):
    if text.startswith("<"):
        return text[1:-1]
    match = re.match(r'^"(.*)"(?:\^\^<[^>]+>|@\S+)?$', text)
    return match.group(1) if match else text


def load(path):
    result = subprocess.run(["sordi", "-o", "ntriples", path], capture_output=True, text=True, check=True)
    graph = defaultdict(lambda: defaultdict(list))
    for line in result.stdout.splitlines():
        match = TRIPLE.match(line)
        if match:
            subject, predicate, obj = match.groups()
            graph[node(subject)][predicate].append(node(obj))
    return graph


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    bundle, uri = sys.argv[1], sys.argv[2].rstrip("/")
    graph = load(f"{bundle}/dsp.ttl")
    failures = []
    plugin = graph[uri]
    writable = plugin[PATCH + "writable"]
    if STATE + "interface" not in plugin[LV2 + "extensionData"]:
        failures.append("the plug-in does not offer the state interface")
    if LV2 + "ParaEQPlugin" not in plugin[RDF + "type"]:
        failures.append(f"the plug-in's classes {plugin[RDF + 'type']} do not file it as an equalizer")

    for parameter_id, name, minimum, maximum, default, labels in EXPECTED:
        subject = f"{uri}:{parameter_id}"
        found = graph.get(subject)
        if found is None or LV2 + "Parameter" not in found[RDF + "type"]:
            failures.append(f"{parameter_id}: no lv2:Parameter <{subject}>")
            continue
        if subject not in writable:
            failures.append(f"{parameter_id}: not patch:writable, so hosts cannot set it")
        got = (found[RDFS + "label"], [float(v) for v in found[LV2 + "minimum"]],
               [float(v) for v in found[LV2 + "maximum"]], [float(v) for v in found[LV2 + "default"]])
        if got != ([name], [minimum], [maximum], [default]):
            failures.append(f"{parameter_id}: label, minimum, maximum, default {got}, expected "
                            f"{name!r} {minimum} {maximum} {default}")
        unit = next((UNITS + u for end, u in UNIT_OF if parameter_id.endswith(end)), None)
        if found[UNITS + "unit"] != ([unit] if unit else []):
            failures.append(f"{parameter_id}: units {found[UNITS + 'unit']}, expected {unit}")
        if labels is not None:
            # Labelled at the plain values a host sends: "Notch" is a type of 5.
            points = {graph[p][RDFS + "label"][0]: float(graph[p][RDF + "value"][0])
                      for p in found[LV2 + "scalePoint"]}
            step = (maximum - minimum) / (len(labels) - 1)
            wanted = {label: minimum + index * step for index, label in enumerate(labels)}
            if points != wanted:
                failures.append(f"{parameter_id}: values {points}, expected {wanted}")
        if not re.match(r"band([2-9]|10)[A-Z]", parameter_id):
            print(f"  {parameter_id}: \"{name}\" {minimum:g} to {maximum:g}{' ' + unit.split('#')[1] if unit else ''}, default {default:g}"
                  + (f", values {' / '.join(labels)}" if labels else ""))

    print(f"  and the same fields of bands 2 to 10: {len(EXPECTED)} parameters")
    if len(writable) != len(EXPECTED):
        failures.append(f"{len(writable)} writable parameters, expected {len(EXPECTED)}")
    for failure in failures:
        print("  FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
