"""Runs the acquisition example with a log, then reads the log as its users do: each channel's dataset
with h5py in one line, decoded through its netCDF scale attributes, and every channel through
examples/readLog.py. Each must give exactly the values that the example read.

usage: exampleLog.py ACQUIRE READLOG WORK_DIRECTORY
"""
import os
import resource
import shutil
import signal
import subprocess
import sys

import h5py
import numpy as np

CHANNELS = 3
GROUP = "_unnamedTask<0>"  # the task's name, which the example leaves to the library


def parse(lines):
    """A line per channel: its name, a tab, and its values."""
    values = {}
    for line in lines.splitlines():
        name, _, numbers = line.partition("\t")
        values[name] = np.array([float(v) for v in numbers.split()])
    return values


def main(acquire, read_log, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    log, read = os.path.join(work, "acquire.h5"), os.path.join(work, "read.txt")
    environment = dict(os.environ, QWKVRF_HOME=os.path.join(work, "home"))
    subprocess.run([acquire, "--channels", str(CHANNELS), "--rate", "2000", "--duration", "0.5", "--log", log,
                    "--values", read], check=True, env=environment, stdout=subprocess.DEVNULL)
    with open(read) as file:
        expected = parse(file.read())
    checks, failures = [0], []

    def check(holds, failure):
        checks[0] += 1
        if not holds:
            failures.append(failure)

    check(len(expected) == CHANNELS and all(len(v) == 1000 for v in expected.values()),
          f"the example read {[len(v) for v in expected.values()]} values")

    for name, values in expected.items():
        raw = h5py.File(log, "r")[f"{GROUP}/{name.replace('/', '%2F')}/raw"]
        check(raw.dtype == np.int16, f"{name}: raw samples of type {raw.dtype}, not int16")
        decoded = raw[:] * raw.attrs["scale_factor"] + raw.attrs["add_offset"]
        check(np.array_equal(decoded, values), f"{name}: scale_factor and add_offset give other values")
        check(raw.attrs.get("units") == b"Volts", f"{name}: units {raw.attrs.get('units')!r}")

    printed = subprocess.run([sys.executable, read_log, log, "--values"], check=True, capture_output=True,
                             text=True).stdout
    rebuilt = parse(printed)
    check(sorted(rebuilt) == sorted(f"{GROUP}/{name}" for name in expected),
          f"readLog.py printed the channels {sorted(rebuilt)}")
    for name, values in expected.items():
        check(np.array_equal(rebuilt.get(f"{GROUP}/{name}"), values), f"{name}: readLog.py rebuilt other values")

    # A run whose log file may not grow beyond 3 MiB fails with the disk-full error; its log still opens,
    # with the samples written before and each channel's name, unit and sample interval.
    def limited():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (3 << 20, 3 << 20))

    full = os.path.join(work, "full.h5")
    run = subprocess.run([acquire, "--channels", "32", "--rate", "10000", "--duration", "8", "--log", full],
                         env=environment, capture_output=True, text=True, preexec_fn=limited)
    check(run.returncode == 1 and "-201305" in run.stderr, f"a full disk ended with {run.returncode}: {run.stderr}")
    with h5py.File(full, "r") as logged:
        channel = logged[f"{GROUP}/Dev1%2Fai0"]
        check(0 < channel["raw"].shape[0] < 80000, f"the full disk kept {channel['raw'].shape[0]} samples")
        check(channel.attrs.get("QW_ChannelName") == b"Dev1/ai0" and channel.attrs.get("unit_string") == b"Volts"
              and abs(channel.attrs.get("wf_increment", 0) - 1e-4) < 1e-12, f"the full disk's channel holds {dict(channel.attrs)}")

    for failure in failures:
        print(failure)
    print(f"{checks[0] - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
