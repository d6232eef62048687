#!/usr/bin/env python3
"""Integrated loudness of sound files in LUFS, as ITU-R BS.1770 measures it.

K-weighting (a high shelf near 1.7 kHz and a high pass near 38 Hz, applied by sox), mean squares over
400 ms blocks every 100 ms, an absolute gate at -70 LUFS and a relative gate 10 LU below the mean of
the blocks above it. A clip shorter than one block is measured as a single block of its own length.

Usage: loudness.py FILE...  (prints "LUFS FILE" a line)
"""

import array
import math
import subprocess
import sys

RATE = 48000
HEADROOM = 10  # dB taken off before the high shelf, so that no filtered peak clips, and added back
BLOCK = RATE * 4 // 10
STEP = RATE // 10


def k_weighting():
    """sox biquad arguments of the two K-weighting stages at RATE."""
    k = math.tan(math.pi * 1681.974450955533 / RATE)
    q = 0.7071752369554196
    high = 10 ** (3.999843853973347 / 20)
    band = high ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = [(high + band * k / q + k * k) / a0, 2 * (k * k - high) / a0,
             (high - band * k / q + k * k) / a0, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    k = math.tan(math.pi * 38.13547087602444 / RATE)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    pass_ = [1, -2, 1, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return ["biquad"] + ["%.12g" % c for c in shelf] + ["biquad"] + ["%.12g" % c for c in pass_]


def weighted_channels(path):
    """The file's channels, resampled to RATE and K-weighted, as lists of floats."""
    channels = int(subprocess.run(["soxi", "-c", path], capture_output=True, text=True, check=True).stdout)
    effects = ["rate", str(RATE), "gain", str(-HEADROOM)] + k_weighting()
    raw = subprocess.run(["sox", path, "-t", "f32", "-"] + effects,
                         capture_output=True, check=True).stdout
    samples = array.array("f")
    samples.frombytes(raw)
    return [samples[channel::channels] for channel in range(channels)]


def block_powers(channels):
    """Mean square of each block, summed over the channels."""
    length = len(channels[0])
    if length <= BLOCK:
        return [sum(sum(x * x for x in channel) for channel in channels) / max(length, 1)]
    sums = []
    for channel in channels:
        running = [0.0]
        for x in channel:
            running.append(running[-1] + x * x)
        sums.append(running)
    return [sum(s[start + BLOCK] - s[start] for s in sums) / BLOCK
            for start in range(0, length - BLOCK + 1, STEP)]


def lufs(power):
    return -0.691 + HEADROOM + 10 * math.log10(power) if power > 0 else -math.inf


def integrated(path):
    powers = [p for p in block_powers(weighted_channels(path)) if lufs(p) > -70]
    if not powers:
        return -math.inf
    gate = lufs(sum(powers) / len(powers)) - 10
    kept = [p for p in powers if lufs(p) > gate]
    return lufs(sum(kept) / len(kept))


def main():
    for path in sys.argv[1:]:
        print("%.1f %s" % (integrated(path), path))


if __name__ == "__main__":
    main()
