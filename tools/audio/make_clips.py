#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/Audio as 16-bit mono WAV files."""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Audio")


def envelope(i, n, attack=0.01, release=0.3):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / (release * n)) if release > 0 else 1.0
    return a * r


def tone(freqs, seconds, volume=0.5, wave_kind="sine", release=0.3, glide=0.0):
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        k = min(len(freqs) - 1, i * len(freqs) // n)
        f = freqs[k] * (1.0 + glide * i / n)
        phase += 2 * math.pi * f / RATE
        s = math.sin(phase)
        if wave_kind == "square":
            s = 1.0 if s >= 0 else -1.0
            s *= 0.5
        out.append(s * volume * envelope(i, n, release=release))
    return out


def noise(seconds, volume=0.3, seed=1):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    return [rng.uniform(-1, 1) * volume * envelope(i, n, release=0.8) for i in range(n)]


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def write(name, samples):
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def background():
    # A calm four-bar loop: a plucked melody over a soft bass.
    melody = [523, 659, 784, 659, 587, 698, 880, 698, 523, 659, 784, 1047, 784, 659, 587, 523]
    bass = [131, 131, 175, 175, 131, 131, 196, 196]
    beat = 0.25
    out = []
    for i, f in enumerate(melody):
        note = mix(tone([f], beat, 0.25, release=0.9), tone([bass[i // 2]], beat, 0.18, release=0.2))
        out.extend(note)
    return out


def bleat(base, seed):
    n = int(RATE * 0.45)
    rng = random.Random(seed)
    out = []
    phase = 0.0
    for i in range(n):
        vib = 1.0 + 0.06 * math.sin(2 * math.pi * 7 * i / RATE)
        phase += 2 * math.pi * base * vib / RATE
        s = 0.6 * math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.1 * rng.uniform(-1, 1)
        out.append(s * 0.4 * envelope(i, n, attack=0.03, release=0.5))
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    write("bg", background())
    write("button", tone([880], 0.06, 0.4, release=0.6))
    write("upgrade", tone([523, 659, 784, 1047], 0.32, 0.35, release=0.2))
    write("upgradeSheep", tone([392, 523, 659, 784, 1047], 0.6, 0.35, wave_kind="square", release=0.25))
    write("conis", mix(tone([1319], 0.12, 0.3, release=0.7), tone([1976], 0.12, 0.15, release=0.7)))
    for number, base in ((1, 330), (2, 370), (3, 294)):
        write("sheep%d" % number, bleat(base, number))
    write("truck_speedUp", mix(tone([110], 0.5, 0.35, wave_kind="square", glide=1.5), noise(0.5, 0.12)))


if __name__ == "__main__":
    main()
