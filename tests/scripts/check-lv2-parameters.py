#!/usr/bin/env python3
"""Checks that the LV2 bundle offers hosts the four parameters the VST3 has, with the same names,
ranges and defaults, as parameters the host may write (patch:writable), and the same state block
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
        if labels is not None:
            points = [graph[p][RDFS + "label"][0] for p in found[LV2 + "scalePoint"]]
            if sorted(points) != sorted(labels):
                failures.append(f"{parameter_id}: values {points}, expected {labels}")
        print(f"  {parameter_id}: \"{name}\" {minimum:g} to {maximum:g}, default {default:g}"
              + (f", values {' / '.join(labels)}" if labels else ""))

    if len(writable) != len(EXPECTED):
        failures.append(f"{len(writable)} writable parameters, expected {len(EXPECTED)}")
    for failure in failures:
        print("  FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
