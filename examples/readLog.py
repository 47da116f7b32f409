#!/usr/bin/env python3
"""Prints the engineering values of every channel of a log file, rebuilt from the channel's raw samples
through the chain of scale stages that the file records for it (docs/log-files.md).

usage: readLog.py LOG [--values]

Without --values it prints a line per channel: its group and name, the number of values, their least and
greatest, and the unit. With --values it prints each channel's group and name, a tab, and every value.
Needs h5py and numpy only.
"""
import sys

import h5py
import numpy as np


def decode_name(name):
    """Group and channel names as the file writes them into HDF5 link names."""
    return name.replace("%2F", "/").replace("%2E", ".").replace("%25", "%")


def text(value):
    return value.decode() if isinstance(value, bytes) else str(value)


class Chain:
    """Evaluates scale stages of one file, each once."""

    def __init__(self, log):
        self.log = log
        self.values = {}

    def __call__(self, scale_id):
        if scale_id not in self.values:
            self.values[scale_id] = self.evaluate(self.log["vdsf_scales"][str(scale_id)].attrs)
        return self.values[scale_id]

    def evaluate(self, stage):
        kind = text(stage["vdsf_kind"])
        p = [float(v) for v in stage["vdsf_parameters"]]
        integers = [int(v) for v in stage["vdsf_integers"]]
        inputs = [self(int(i)) for i in stage["vdsf_inputs"]]
        if kind == "FormatChanging":
            return self.log[text(stage["vdsf_dataset"])][:].astype(np.float64)
        if kind == "DigitalLine":
            # The dataset holds the byte of the sample that carries the line's bit.
            byte = self.log[text(stage["vdsf_dataset"])][:].astype(np.uint8)
            bit = (byte >> np.uint8(integers[2] % 8)) & np.uint8(1)
            return (bit ^ np.uint8(integers[3] != 0)).astype(np.float64)
        if kind == "Linear":
            return inputs[0] * p[0] + p[1]
        if kind == "Polynomial":
            y = np.zeros_like(inputs[0])
            for c in reversed(p):
                y = y * inputs[0] + c
            return y
        if kind == "Table":
            count = integers[0]
            # Values at or beyond an end of the table take that end's y.
            return np.interp(inputs[0], p[:count], p[count:2 * count])
        if kind == "Reciprocal":
            return 1.0 / inputs[0]
        if kind == "Add":
            return inputs[0] + inputs[1]
        if kind == "Subtract":
            return inputs[0] - inputs[1]
        raise NotImplementedError(f"a {kind} stage")


def channels(log):
    """Yields (group, channel, values, unit) for every channel that has scale stages."""
    chain = Chain(log)
    for group_name, group in log.items():
        if group_name.startswith("vdsf_") or not isinstance(group, h5py.Group):
            continue
        for channel_name, channel in group.items():
            if "vdsf_scale" not in channel.attrs:
                continue  # a "Time" channel
            unit = text(channel.attrs.get("unit_string", ""))
            try:
                values = chain(int(channel.attrs["vdsf_scale"]))
            except NotImplementedError as missing:
                print(f"{decode_name(group_name)}/{decode_name(channel_name)}: {missing} is not rebuilt "
                      "here", file=sys.stderr)
                continue
            yield decode_name(group_name), decode_name(channel_name), values, unit


def main(arguments):
    if len(arguments) not in (1, 2) or (len(arguments) == 2 and arguments[1] != "--values"):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    with h5py.File(arguments[0], "r") as log:
        for group, channel, values, unit in channels(log):
            if len(arguments) == 2:
                print(f"{group}/{channel}\t" + " ".join(repr(float(v)) for v in values))
            elif len(values):
                print(f"{group}/{channel}  {len(values)} values  {values.min():.6g} .. {values.max():.6g}"
                      f"  {unit}")
            else:
                print(f"{group}/{channel}  no values  {unit}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
