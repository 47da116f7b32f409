#!/usr/bin/env python3
"""usage: readLog.py LOG [--values]

Prints the engineering values of every channel of a log file, rebuilt from the channel's raw samples
through the chain of scale stages that the file records for it (docs/log-files.md).

Without --values it prints a line per channel: its group and name, the number of values, their least and
greatest, and the unit. With --values it prints each channel's group and name, a tab, and every value.
Needs h5py and numpy only.
"""
import math
import signal
import sys

try:
    import h5py
    import numpy as np
except ImportError as missing:  # --help still answers
    h5py = np = None
    MISSING = missing


def decode_name(name):
    """Group and channel names as the file writes them into HDF5 link names."""
    return name.replace("%2F", "/").replace("%2E", ".").replace("%76", "v").replace("%25", "%")


def text(value):
    return value.decode() if isinstance(value, bytes) else str(value)


# The ITS-90 inverse functions of each thermocouple type, microvolts to degrees Celsius: the upper bounds of
# the ranges but the last, and each range's coefficients in ascending powers.
THERMOCOUPLES = {
    10047: ([2.431e3], [
        [9.8423321e1, 6.9971500e-1, -8.4765304e-4, 1.0052644e-6, -8.3345952e-10, 4.5508542e-13, -1.5523037e-16, 2.9886750e-20, -2.4742860e-24],
        [2.1315071e2, 2.8510504e-1, -5.2742887e-5, 9.9160804e-9, -1.2965303e-12, 1.1195870e-16, -6.0625199e-21, 1.8661696e-25, -2.4878585e-30]]),  # B
    10055: ([0.0], [
        [0.0, 1.6977288e-2, -4.3514970e-7, -1.5859697e-10, -9.2502871e-14, -2.6084314e-17, -4.1360199e-21, -3.4034030e-25, -1.1564890e-29],
        [0.0, 1.7057035e-2, -2.3301759e-7, 6.5435585e-12, -7.3562749e-17, -1.7896001e-21, 8.4036165e-26, -1.3735879e-30, 1.0629823e-35, -3.2447087e-41]]),  # E
    10072: ([0.0, 4.2919e4], [
        [0.0, 1.9528268e-2, -1.2286185e-6, -1.0752178e-9, -5.9086933e-13, -1.7256713e-16, -2.8131513e-20, -2.3963370e-24, -8.3823321e-29],
        [0.0, 1.978425e-2, -2.001204e-7, 1.036969e-11, -2.549687e-16, 3.585153e-21, -5.344285e-26, 5.099890e-31],
        [-3.11358187e3, 3.00543684e-1, -9.94773230e-6, 1.70276630e-10, -1.43033468e-15, 4.73886084e-21]]),  # J
    10073: ([0.0, 2.0644e4], [
        [0.0, 2.5173462e-2, -1.1662878e-6, -1.0833638e-9, -8.9773540e-13, -3.7342377e-16, -8.6632643e-20, -1.0450598e-23, -5.1920577e-28],
        [0.0, 2.508355e-2, 7.860106e-8, -2.503131e-10, 8.315270e-14, -1.228034e-17, 9.804036e-22, -4.413030e-26, 1.057734e-30, -1.052755e-35],
        [-1.318058e2, 4.830222e-2, -1.646031e-6, 5.464731e-11, -9.650715e-16, 8.802193e-21, -3.110810e-26]]),  # K
    10077: ([0.0, 2.0613e4], [
        [0.0, 3.8436847e-2, 1.1010485e-6, 5.2229312e-9, 7.2060525e-12, 5.8488586e-15, 2.7754916e-18, 7.7075166e-22, 1.1582665e-25, 7.3138868e-30],
        [0.0, 3.86896e-2, -1.08267e-6, 4.70205e-11, -2.12169e-18, -1.17272e-19, 5.39280e-24, -7.98156e-29],
        [1.972485e1, 3.300943e-2, -3.915159e-7, 9.855391e-12, -1.274371e-16, 7.767022e-22]]),  # N
    10082: ([1.923e3, 1.3228e4, 1.9739e4], [
        [0.0, 1.8891380e-1, -9.3835290e-5, 1.3068619e-7, -2.2703580e-10, 3.5145659e-13, -3.8953900e-16, 2.8239471e-19, -1.2607281e-22, 3.1353611e-26, -3.3187769e-30],
        [1.334584505e1, 1.472644573e-1, -1.844024844e-5, 4.031129726e-9, -6.249428360e-13, 6.468412046e-17, -4.458750426e-21, 1.994710149e-25, -5.313401790e-30, 6.481976217e-35],
        [-8.199599416e1, 1.553962042e-1, -8.342197663e-6, 4.279433549e-10, -1.191577910e-14, 1.492290091e-19],
        [3.406177836e4, -7.023729171e0, 5.582903813e-4, -1.952394635e-8, 2.560740231e-13]]),  # R
    10085: ([1.874e3, 1.1950e4, 1.7536e4], [
        [0.0, 1.84949460e-1, -8.00504062e-5, 1.02237430e-7, -1.52248592e-10, 1.88821343e-13, -1.59085941e-16, 8.23027880e-20, -2.34181944e-23, 2.79786260e-27],
        [1.291507177e1, 1.466298863e-1, -1.534713402e-5, 3.145945973e-9, -4.163257839e-13, 3.187963771e-17, -1.291637500e-21, 2.183475087e-26, -1.447379511e-31, 8.211272125e-36],
        [-8.087801117e1, 1.621573104e-1, -8.536869453e-6, 4.719686976e-10, -1.441693666e-14, 2.081618890e-19],
        [5.333875126e4, -1.235892298e1, 1.092657613e-3, -4.265693686e-8, 6.247205420e-13]]),  # S
    10086: ([0.0], [
        [0.0, 2.5949192e-2, -2.1316967e-7, 7.9018692e-10, 4.2527777e-13, 1.3304473e-16, 2.0241446e-20, 1.2668171e-24],
        [0.0, 2.592800e-2, -7.602961e-7, 4.637791e-11, -2.165394e-15, 6.048144e-20, -7.293422e-25]]),  # T
}


# The ITS-90 reference functions of each thermocouple type, degrees Celsius to microvolts, laid out as the
# inverse functions above.
THERMOCOUPLES_FORWARD = {
    10047: ([6.30615e2], [
        [0.0, -2.46508183460e-1, 5.90404211710e-3, -1.32579316360e-6, 1.56682919010e-9, -1.69445292400e-12, 6.29903470940e-16],
        [-3.89381686210e3, 2.85717474700e1, -8.48851047850e-2, 1.57852801640e-4, -1.68353448640e-7, 1.11097940130e-10, -4.45154310330e-14, 9.89756408210e-18, -9.37913302890e-22]]),  # B
    10055: ([0.0], [
        [0.0, 5.86655087080e1, 4.54109771240e-2, -7.79980486860e-4, -2.58001608430e-5, -5.94525830570e-7, -9.32140586670e-9, -1.02876055340e-10, -8.03701236210e-13, -4.39794973910e-15, -1.64147763550e-17, -3.96736195160e-20, -5.58273287210e-23, -3.46578420130e-26],
        [0.0, 5.86655087100e1, 4.50322755820e-2, 2.89084072120e-5, -3.30568966520e-7, 6.50244032700e-10, -1.91974955040e-13, -1.25366004970e-15, 2.14892175690e-18, -1.43880417820e-21, 3.59608994810e-25]]),  # E
    10072: ([7.60000e2], [
        [0.0, 5.03811878150e1, 3.04758369300e-2, -8.56810657200e-5, 1.32281952950e-7, -1.70529583370e-10, 2.09480906970e-13, -1.25383953360e-16, 1.56317256970e-20],
        [2.96456256810e5, -1.49761277860e3, 3.17871039240e0, -3.18476867010e-3, 1.57208190040e-6, -3.06913690560e-10]]),  # J
    10073: ([0.0], [
        [0.0, 3.94501280250e1, 2.36223735980e-2, -3.28589067840e-4, -4.99048287770e-6, -6.75090591730e-8, -5.74103274280e-10, -3.10888728940e-12, -1.04516093650e-14, -1.98892668780e-17, -1.63226974860e-20],
        [-1.76004136860e1, 3.89212049750e1, 1.85587700320e-2, -9.94575928740e-5, 3.18409457190e-7, -5.60728448890e-10, 5.60750590590e-13, -3.20207200030e-16, 9.71511471520e-20, -1.21047212750e-23]]),  # K
    10077: ([0.0], [
        [0.0, 2.61591059620e1, 1.09574842280e-2, -9.38411115540e-5, -4.64120397590e-8, -2.63033577160e-9, -2.26534380030e-11, -7.60893007910e-14, -9.34196678350e-17],
        [0.0, 2.59293946010e1, 1.57101418800e-2, 4.38256272370e-5, -2.52611697940e-7, 6.43118193390e-10, -1.00634715190e-12, 9.97453389920e-16, -6.08632456070e-19, 2.08492293390e-22, -3.06821961510e-26]]),  # N
    10082: ([1.064180e3, 1.664500e3], [
        [0.0, 5.28961729765e0, 1.39166589782e-2, -2.38855693017e-5, 3.56916001063e-8, -4.62347666298e-11, 5.00777441034e-14, -3.73105886191e-17, 1.57716482367e-20, -2.81038625251e-24],
        [2.95157925316e3, -2.52061251332e0, 1.59564501865e-2, -7.64085947576e-6, 2.05305291024e-9, -2.93359668173e-13],
        [1.52232118209e5, -2.68819888545e2, 1.71280280471e-1, -3.45895706453e-5, -9.34633971046e-12]]),  # R
    10085: ([1.064180e3, 1.664500e3], [
        [0.0, 5.40313308631e0, 1.25934289740e-2, -2.32477968689e-5, 3.22028823036e-8, -3.31465196389e-11, 2.55744251786e-14, -1.25068871393e-17, 2.71443176145e-21],
        [1.32900444085e3, 3.34509311344e0, 6.54805192818e-3, -1.64856259209e-6, 1.29989605174e-11],
        [1.46628232636e5, -2.58430516752e2, 1.63693574641e-1, -3.30439046987e-5, -9.43223690612e-12]]),  # S
    10086: ([0.0], [
        [0.0, 3.87481063640e1, 4.41944343470e-2, 1.18443231050e-4, 2.00329735540e-5, 9.01380195590e-7, 2.26511565930e-8, 3.60711542050e-10, 3.84939398830e-12, 2.82135219250e-14, 1.42515947790e-16, 4.87686622860e-19, 1.07955392700e-21, 1.39450270620e-24, 7.97951539270e-28],
        [0.0, 3.87481063640e1, 3.32922278800e-2, 2.06182434040e-4, -2.18822568460e-6, 1.09968809280e-8, -3.08157587720e-11, 4.54791352900e-14, -2.75129016730e-17]]),  # T
}

# Type K adds a0 exp(a1 (t - a2)^2) microvolts above 0 degrees Celsius.
K_EXPONENTIAL = (1.185976e2, -1.183432e-4, 1.269686e2)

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
    # The C library's logarithm, as the library takes it: numpy's own differs in the last bit on some
    # processors. A resistance of 0 gives minus infinity.
    ln = np.vectorize(lambda v: -math.inf if v == 0 else math.log(v), otypes=[np.float64])(np.maximum(r, 0.0))
    return 1.0 / ((ln * c * ln + b) * ln + a) - offset


def rosette(rosette_type, measurement, orientation, a, b, c):
    """One measurement of a rectangular (15968), delta (15969) or tee (15970) rosette from its gages'
    strains; `orientation` is in radians and angles come out in degrees."""
    cos, sin = math.cos(2 * orientation), math.sin(2 * orientation)
    sqrt2, sqrt3 = math.sqrt(2), math.sqrt(3.0)

    def half_angle(y, x):
        return 0.5 * np.vectorize(math.atan2, otypes=[np.float64])(y, x) * 180.0 / math.pi

    if rosette_type == 15968:
        spread = np.sqrt((a - b) * (a - b) + (b - c) * (b - c))
        forms = {
            15971: lambda: (a + c) / 2 + spread / sqrt2,
            15972: lambda: (a + c) / 2 - spread / sqrt2,
            15973: lambda: half_angle(2 * b - a - c, a - c),
            15974: lambda: 0.5 * (cos * (a - c) + (a + c) + sin * (2 * b - (a + c))),
            15975: lambda: 0.5 * ((a + c) - cos * (a - c) - sin * (2 * b - (a + c))),
            15976: lambda: cos * (2 * b - (a + c)) + sin * (c - a),
            15977: lambda: sqrt2 * spread,
            15978: lambda: half_angle(2 * b - a - c, a - c) + 45.0,
        }
    elif rosette_type == 15969:
        spread = np.sqrt((a - b) * (a - b) + (b - c) * (b - c) + (c - a) * (c - a))
        y, w = (2 * (b + c) - a) / 3, 2 * (b - c) / sqrt3
        forms = {
            15971: lambda: (a + b + c + sqrt2 * spread) / 3,
            15972: lambda: (a + b + c - sqrt2 * spread) / 3,
            15973: lambda: half_angle(sqrt3 * (b - c), 2 * a - b - c),
            15974: lambda: 0.5 * cos * (a - y) + 0.5 * (y + a) + 0.5 * sin * w,
            15975: lambda: 0.5 * (y + a) - 0.5 * cos * (a - y) - 0.5 * sin * w,
            15976: lambda: sin * (y - a) + cos * w,
            15977: lambda: 2 * sqrt2 / 3 * spread,
            15978: lambda: half_angle(sqrt3 * (b - c), 2 * a - b - c) + 45.0,
        }
    elif rosette_type == 15970:
        forms = {
            15971: lambda: np.copy(a),
            15972: lambda: np.copy(b),
            15973: lambda: np.zeros_like(a),
            15974: lambda: 0.5 * cos * (a - b) + 0.5 * (a + b),
            15975: lambda: 0.5 * cos * (b - a) + 0.5 * (a + b),
            15976: lambda: sin * (b - a),
            15977: lambda: a - b,
            15978: lambda: np.full_like(a, 45.0),
        }
    else:
        forms = {}
    if measurement not in forms:
        raise NotImplementedError(f"a RosetteStrain stage of rosette {rosette_type}, "
                                  f"measurement {measurement}")
    return forms[measurement]()


class Chain:
    """Evaluates scale stages of one file, each once."""

    def __init__(self, log):
        self.log = log
        self.values = {}

    def __call__(self, scale_id):
        if scale_id not in self.values:
            self.values[scale_id] = self.evaluate(self.log["vdsf_scales"][str(scale_id)].attrs)
        return self.values[scale_id]

    def operand(self, scale_id, data_type):
        """A stage's values read as `data_type` (4 u32, 5 i32, 9 f64): a whole-number type reads the raw
        samples of a stage that reads raw data, truncated toward zero and wrapped to 32 bits."""
        if data_type == 9:
            return self(scale_id)
        stage = self.log["vdsf_scales"][str(scale_id)].attrs
        raw_type = int(stage["vdsf_integers"][0]) if text(stage["vdsf_kind"]) == "FormatChanging" else None
        if data_type not in (4, 5) or raw_type in (None, 6):
            raise NotImplementedError(f"an operand of type {data_type} over other than raw data of 32 bits")
        whole = ticks(self(scale_id))
        if data_type == 4 and raw_type == 12:
            return np.where(whole < 0, whole + 2.0**24, whole)  # the 24 bits as they stand
        return np.where(whole < 0, whole + 2.0**32, whole) if data_type == 4 else whole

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
        if kind == "Thermocouple":
            # Direction 0 reads microvolts as degrees; any other gives the microvolts of degrees.
            tables = THERMOCOUPLES if integers[1] == 0 else THERMOCOUPLES_FORWARD
            if integers[0] not in tables:
                raise NotImplementedError(f"a Thermocouple stage of type {integers[0]}")
            bounds, ranges = tables[integers[0]]
            # The first range whose upper bound is at or above the value; a NaN takes the last.
            chosen = np.full(x.shape, len(bounds))
            for k in reversed(range(len(bounds))):
                chosen = np.where(bounds[k] >= x, k, chosen)
            y = np.empty_like(x)
            for k, coefficients in enumerate(ranges):
                y[chosen == k] = horner(coefficients, x[chosen == k])
            if integers[1] != 0 and integers[0] == 10073:
                a0, a1, a2 = K_EXPONENTIAL
                above = chosen > 0
                d = x[above] - a2
                y[above] = y[above] + a0 * np.vectorize(math.exp, otypes=[np.float64])(a1 * (d * d))
            return y
        if kind == "Masking":
            # A mask of 0 replaces the value by the replacement, a whole number.
            return np.where(inputs[1] == 0, float(integers[0]), x)
        if kind == "Dividing":
            # Each operand is read in its own type: a whole-number operand as a 32-bit count of its raw
            # samples. A zero denominator gives 0.
            numerator, denominator = (self.operand(int(i), t) for i, t in zip(stage["vdsf_inputs"], integers))
            quotient = numerator / np.where(denominator == 0, 1.0, denominator)
            return np.where(denominator == 0, 0.0, quotient)
        if kind == "CounterAdding":
            if integers[0] == 9:
                return x + inputs[1]
            # Unsigned counts of the raw samples wrap round modulo 2^32.
            first, second = (self.operand(int(i), integers[0]) for i in stage["vdsf_inputs"])
            return np.fmod(first + second, 2.0**32)
        if kind == "CounterStatus":
            # The mask keeps bits of 64-bit raw samples, read as they are stored.
            source = self.log["vdsf_scales"][str(int(stage["vdsf_inputs"][0]))].attrs
            if text(source["vdsf_kind"]) != "FormatChanging" or int(source["vdsf_integers"][0]) != 6:
                raise NotImplementedError("a CounterStatus stage over other than raw data of 64 bits")
            bits = self.log[text(source["vdsf_dataset"])][:].astype(np.uint64)
            return (bits & np.uint64(integers[0] % 2**64)).astype(np.float64)
        if kind == "SampleClockedPeriod":
            # Periods counted over ticks of the timebase; no ticks gives 0.
            counted, periods = (self.operand(int(i), 4) for i in stage["vdsf_inputs"])
            return periods / np.where(counted == 0, 1.0, counted) * (counted != 0)
        if kind == "RosetteStrain":
            return rosette(integers[0], integers[1], p[0], *inputs)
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


def refuse(argument, why):
    print(f"readLog.py: {argument} {why} (see --help)", file=sys.stderr)
    return 2


def main(arguments):
    if "--help" in arguments:
        print(__doc__.strip())
        return 0
    options = [each for each in arguments if each.startswith("--")]
    files = [each for each in arguments if not each.startswith("--")]
    for option in options:
        if option != "--values":
            return refuse(option, "is not an option of this program")
    if not files:
        return refuse("the command line", "needs the LOG file")
    if h5py is None:
        print(f"readLog.py: needs h5py and numpy ({MISSING}); the system's Python has them once ./dev has "
              "installed python3-h5py", file=sys.stderr)
        return 1
    if len(files) > 1:
        return refuse(files[1], "is one file too many: give one LOG")
    try:
        log = h5py.File(files[0], "r")
    except OSError as error:
        return refuse(files[0], f"cannot be read as an HDF5 log file ({error})")
    values_wanted = bool(options)
    with log:
        for group, channel, values, unit in channels(log):
            if values_wanted:
                print(f"{group}/{channel}\t" + " ".join(repr(float(v)) for v in values))
            elif len(values):
                print(f"{group}/{channel}  {len(values)} values  {values.min():.6g} .. {values.max():.6g}"
                      f"  {unit}")
            else:
                print(f"{group}/{channel}  no values  {unit}")
    return 0


if __name__ == "__main__":
    # A reader of the listing that stops early, such as head, ends it quietly.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main(sys.argv[1:]))
