"""Checks that includes point down the layers: platform/ includes only the leaves of source/, each
component of source/ includes only its own layer and those below, and nothing of source/ or platform/
includes drivers/, which stands above them all."""

import os
import re
import sys

# Top to bottom, as docs/architecture.md draws them.
LAYERS = [
    ["package"],
    ["qwdpai", "qwdpcx", "qwmsai", "qwcal"],
    ["qwmas"],
    ["qwmsel"],
    ["qwmsrl", "qwdcl"],
    ["qwms"],
    ["qwsmcu"],
    ["qwmerc"],
    ["qwmel"],
    ["qwzyslu"],
    ["qwavl", "qwmsts", "qwmsl", "qwmuck", "qwmarlet"],
    ["qwaosk", "qwjlt", "qwdynlib"],
    ["qwkvrs", "qwkvra", "qwzysl"],
]
LEAVES = {"qwkvrs", "qwkvra", "qwzysl", "qwjlt"}
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^/">]+)/([^">]+)[">]', re.MULTILINE)


def main(root):
    os.chdir(root)
    folders = {top: {name for name in os.listdir(top) if os.path.isdir(os.path.join(top, name))}
               for top in ("source", "platform", "drivers")}
    rank = {name: depth for depth, layer in enumerate(LAYERS) for name in layer}
    unknown = folders["source"] - rank.keys()
    faults = [f"source/{name} is in no layer" for name in sorted(unknown)]
    for top in ("source", "platform"):
        for folder, _, files in os.walk(top):
            for file in files:
                if not file.endswith((".h", ".cpp", ".inc")):
                    continue
                path = os.path.join(folder, file)
                own = path.split("/")[1]
                with open(path, encoding="utf-8") as text:
                    for first, rest in INCLUDE.findall(text.read()):
                        header = f"{first}/{rest}"
                        beside = os.path.normpath(os.path.join(folder, header))
                        if first in folders["drivers"] or "drivers" in (first, beside.split("/")[0]):
                            faults.append(f"{path} includes {header} of drivers/")
                        elif first not in folders["source"]:
                            continue
                        elif top == "platform":
                            if first not in LEAVES:
                                faults.append(f"{path} includes {header} above the leaves")
                        elif own in rank and first in rank and rank[first] < rank[own]:
                            faults.append(f"{path} includes {header} of a higher layer")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} includes against the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
