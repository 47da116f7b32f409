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


def horner(coefficients, x):
    """The polynomial of ascending coefficients at x."""
    y = np.zeros_like(x)
    for c in reversed(coefficients):
        y = y * x + c
    return y


def ticks(x):
    """x truncated toward zero to a signed 32-bit count, wrapping round as the count does; NaN gives 0."""
    whole = np.fmod(np.trunc(np.where(np.isfinite(x), x, 0.0)), 2.0**32)
    whole = np.where(whole >= 2.0**31, whole - 2.0**32, whole)
    return np.where(whole < -2.0**31, whole + 2.0**32, whole) + 0.0


def strain(bridge, nu, rg, rl, initial, gf, g, excitation, volts):
    """The strain of a bridge whose output reads as volts; another bridge leaves the volts as they are."""
    vr, lead = (volts - initial) / excitation, rl / rg + 1
    forms = {
        10183: lambda: -(vr / gf) * g,  # full bridge I
        10184: lambda: vr * -2 / ((1 + nu) * gf) * g,  # full bridge II
        10185: lambda: vr * -2 / (((1 + nu) - (nu - 1) * vr) * gf) * g,  # full bridge III
        10188: lambda: vr * -4 * lead / (((1 + nu) - 2 * vr * (nu - 1)) * gf) * g,  # half bridge I
        10189: lambda: vr * -2 * lead / gf * g,  # half bridge II
        10271: lambda: vr * -4 * lead / ((2 * vr + 1) * gf) * g,  # quarter bridge I
        10272: lambda: vr * -4 * lead / ((2 * vr + 1) * gf) * g,  # quarter bridge II
    }
    return forms[bridge]() if bridge in forms else volts


def rtd(wires, current, r0, a, b, c, lead, volts):
    """Callendar-Van Dusen: the temperature of a resistance read as volts across the excitation current."""
    r = volts / current - {3: lead, 2: 2 * lead}.get(wires, 0.0)
    r = np.maximum(r, 0.0)
    t = np.empty_like(r)
    above = r0 - r <= 0
    s = np.sqrt((r0 * a) ** 2 - 4 * (r0 * b) * (r0 - r[above]))
    t[above] = (r0 - r[above]) / (-0.5 * (s + r0 * a))
    for i in np.flatnonzero(~above):
        # Below 0 degrees the cubic term is solved by iteration, as the library does.
        k, estimate = (r[i] / r0 - 1) / a, -100.0
        for _ in range(500):
            following = (((estimate * (-c / a) + 100.0 * c / a) * estimate + (-b / a)) * estimate * estimate
                         + k)
            done = abs(following - estimate) <= 0.1
            estimate = following
            if done:
                break
        t[i] = estimate
    return t


def thermistor(wires, excitation_kind, excitation, r1, lead, a, b, c, offset, v):
    """Steinhart-Hart over the resistance that the reading gives, less the temperature offset."""
    if excitation_kind == 10322:  # a voltage through a reference resistor
        r = -(v * r1) / (v - excitation) - (lead if wires == 3 else 0.0)
    else:
        r = v / excitation - {3: lead, 2: 2 * lead}.get(wires, 0.0)
    with np.errstate(divide="ignore"):
        ln = np.log(np.maximum(r, 0.0))
    return 1.0 / ((ln * c * ln + b) * ln + a) - offset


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
        x = inputs[0] if inputs else None
        if kind == "Linear":
            return x * p[0] + p[1]
        if kind == "Polynomial":
            return horner(p, x)
        if kind == "PieceWisePolynomial":
            # integers: the coefficient count of each piece, then the number of ranges; the parameters: the
            # pieces' coefficients, then the ranges' lower bounds. A value takes the last range at or below
            # it.
            counts, bounds = integers[:-1], np.array(p[sum(integers[:-1]):])
            starts = np.cumsum([0] + counts)
            piece = np.maximum(np.searchsorted(bounds, x, side="right") - 1, 0)
            y = np.empty_like(x)
            for k in range(len(bounds)):
                chosen = piece == k
                y[chosen] = horner(p[starts[k]:starts[k + 1]], x[chosen])
            return y
        if kind == "Table":
            count = integers[0]
            # Values at or beyond an end of the table take that end's y.
            return np.interp(x, p[:count], p[count:2 * count])
        if kind == "Reciprocal":
            return 1.0 / x
        if kind == "Add":
            return x + inputs[1]
        if kind == "Subtract":
            return inputs[1] - x  # recorded as (subtrahend, minuend)
        if kind == "Resistance":
            with np.errstate(divide="ignore"):
                return np.where(x < p[0], x * p[0] / (p[0] - x), np.finfo(np.float64).max)
        if kind == "SoftwareQuarterBridgeCompletion":
            return np.where(x < 0, 0.5, p[0] / (x + p[0]) - 0.5)
        if kind == "PositionEncoder":
            return ticks(x) * p[0]
        if kind == "TEDSLinear":
            m, b = p
            forms = {0: lambda: m * x + b, 1: lambda: m / (b + x), 2: lambda: m / x + b,
                     3: lambda: 1.0 / (m / x + b)}
            if integers[0] not in forms:
                raise NotImplementedError(f"a TEDSLinear stage of mapping {integers[0]}")
            return forms[integers[0]]()
        if kind == "TEDSPieceWisePolynomial":
            # integers: the pair count of each segment, then the number of breakpoints; the parameters: each
            # segment's (coefficient, exponent) pairs, then the breakpoints. Surplus breakpoints fall to the
            # last segment.
            counts = integers[:-1]
            if not counts:
                return x
            bounds, starts = np.array(p[2 * sum(counts):]), np.cumsum([0] + counts) * 2
            segment = np.minimum(np.maximum(np.searchsorted(bounds, x, side="right") - 1, 0), len(counts) - 1)
            y = np.empty_like(x)
            for k in range(len(counts)):
                chosen, total = segment == k, np.zeros(np.count_nonzero(segment == k))
                for c, e in zip(p[starts[k]:starts[k + 1]:2], p[starts[k] + 1:starts[k + 1]:2]):
                    total = total + c * np.power(x[chosen], e)
                y[chosen] = total
            return y
        if kind == "Strain":
            return strain(integers[0], *p, x)
        if kind == "RTD":
            return rtd(integers[0], *p, x)
        if kind == "Thermistor":
            return thermistor(*integers, *p, x)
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
