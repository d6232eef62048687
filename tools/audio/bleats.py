#!/usr/bin/env python3
"""Three sheep bleats, synthesised as a voice: a glottal source through a vocal tract.

The source is a band-limited pulse train (harmonics falling off at 6 dB an octave) whose pitch
rises, then falls, quavers with a vibrato of 6 to 8 a second, and jitters a little from one cycle to
the next; breath noise rides on each cycle. A cascade of formant resonators shapes it into an open
"aa"/"ae" vowel; a nasal pole and zero make the closed "m-b" onset, and the vowel opens out of it.
The loudness trembles with the vibrato, which gives the bleat its "a-a-a". Each sheep has its own
pitch, length, quaver and mouth.

Usage: bleats.py OUT_DIR  (writes sheep1.wav, sheep2.wav and sheep3.wav)
"""

import math
import random
import struct
import sys
import wave

RATE = 22050
TOP = 9500  # highest harmonic, Hz

# start, peak and end pitch (Hz), length (s), vibrato rate (Hz), vibrato depth (of the pitch),
# tremolo depth (of the loudness), vowel formants (Hz), cycle jitter, roughness, breath, seed
VOICES = {
    "sheep1": dict(pitch=(250, 300, 215), length=0.85, rate=7.0, vibrato=0.06, tremolo=0.65,
                   formants=(820, 1500, 2550, 3600, 4700), jitter=0.02, rough=0.12, breath=0.3, seed=1),
    "sheep2": dict(pitch=(410, 470, 370), length=0.62, rate=8.0, vibrato=0.06, tremolo=0.8,
                   formants=(900, 1700, 2800, 3900, 5000), jitter=0.018, rough=0.06, breath=0.35, seed=2),
    "sheep3": dict(pitch=(150, 178, 122), length=1.05, rate=6.0, vibrato=0.05, tremolo=0.7,
                   formants=(720, 1250, 2450, 3400, 4400), jitter=0.025, rough=0.2, breath=0.25, seed=3),
}
BANDWIDTHS = (90, 110, 170, 250, 400)
ONSET = 0.07  # the closed, nasal murmur before the mouth opens (s)
OPENING = 0.08  # the formants' glide from the closed mouth to the vowel (s)
CLOSED = (300, 1000, 2300, 3300, 4500)  # formants while the lips are closed
NASAL_POLE = 270
NASAL_ZERO = 600  # while nasal; it falls onto the pole, cancelling it, as the mouth opens


def smooth(x):
    """0 to 1 over 0 to 1, eased at both ends."""
    x = min(1.0, max(0.0, x))
    return x * x * (3 - 2 * x)


def pitch_contour(voice, t):
    start, peak, end = voice["pitch"]
    top = 0.25 * voice["length"]
    if t < top:
        return start + (peak - start) * smooth(t / top)
    return peak + (end - peak) * smooth((t - top) / (voice["length"] - top))


def loudness_envelope(voice, t):
    length = voice["length"]
    murmur = 0.12 * smooth(t / 0.015)
    # The breath swells a little ahead of the lips, as the nasal hum fades when they open.
    opened = murmur + 0.88 * smooth((t - ONSET + 0.4 * OPENING) / OPENING)
    return opened * smooth((length - t) / (0.35 * length))


class Resonator:
    """Klatt's two-pole resonator (or, as an anti-resonator, its inverse)."""

    def __init__(self):
        self.y1 = self.y2 = 0.0

    def coefficients(self, frequency, bandwidth):
        c = -math.exp(-2 * math.pi * bandwidth / RATE)
        b = 2 * math.exp(-math.pi * bandwidth / RATE) * math.cos(2 * math.pi * frequency / RATE)
        return 1 - b - c, b, c

    def pole(self, x, frequency, bandwidth):
        a, b, c = self.coefficients(frequency, bandwidth)
        y = a * x + b * self.y1 + c * self.y2
        self.y1, self.y2 = y, self.y1
        return y

    def zero(self, x, frequency, bandwidth):
        a, b, c = self.coefficients(frequency, bandwidth)
        y = (x - b * self.y1 - c * self.y2) / a
        self.y1, self.y2 = x, self.y1
        return y


def bleat(voice):
    rng = random.Random(voice["seed"])
    count = int(voice["length"] * RATE)
    tract = [Resonator() for _ in BANDWIDTHS]
    nasal_pole, nasal_zero = Resonator(), Resonator()
    phase = 0.0
    jitter = shimmer = drift = 0.0
    alternate = 1
    lips = 0.0
    out = []
    for n in range(count):
        t = n / RATE
        wobble = math.sin(2 * math.pi * voice["rate"] * t)
        drift += (rng.gauss(0, 1) * 0.004 - drift) * 0.002
        f0 = pitch_contour(voice, t) * (1 + voice["vibrato"] * wobble + jitter + drift)
        phase += 2 * math.pi * f0 / RATE
        if phase >= 2 * math.pi:  # a new glottal cycle: a new jitter and shimmer
            phase -= 2 * math.pi
            alternate = -alternate
            jitter = rng.gauss(0, voice["jitter"])
            shimmer = rng.gauss(0, 0.08)
        # The harmonics k * f0 below TOP, each 1/k strong, summed by the sine recurrence.
        harmonics = int(TOP / f0)
        twice_cos = 2 * math.cos(phase)
        previous, current, source = 0.0, math.sin(phase), 0.0
        for k in range(1, harmonics + 1):
            source += current / k
            previous, current = current, twice_cos * current - previous
        source *= 1 + voice["rough"] * alternate  # every other cycle louder: a rough, creaky voice
        source += voice["breath"] * rng.gauss(0, 1) * (0.6 + 0.4 * math.cos(phase))
        tremble = 1 - voice["tremolo"] * (0.5 - 0.5 * wobble)
        source *= loudness_envelope(voice, t) * tremble * (1 + shimmer)

        opened = smooth((t - ONSET) / OPENING)
        sound = nasal_pole.pole(source, NASAL_POLE, 100)
        sound = nasal_zero.zero(sound, NASAL_ZERO + (NASAL_POLE - NASAL_ZERO) * opened, 100)
        # Toward the end the jaw rises a little: every formant sinks by up to 8 %.
        closing = 0.08 * smooth((t - 0.6 * voice["length"]) / (0.4 * voice["length"]))
        for resonator, closed, vowel, bandwidth in zip(tract, CLOSED, voice["formants"], BANDWIDTHS):
            frequency = (closed + (vowel - closed) * opened) * (1 - closing)
            sound = resonator.pole(sound, frequency, bandwidth)
        out.append(sound - lips)  # the lips radiate the difference: brighter by 6 dB an octave
        lips = sound
    peak = max(abs(x) for x in out)
    return [x / peak * 0.7 for x in out]


def write_wave(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", round(x * 32767)) for x in samples))


def main():
    for name, voice in VOICES.items():
        write_wave("%s/%s.wav" % (sys.argv[1], name), bleat(voice))


if __name__ == "__main__":
    main()
