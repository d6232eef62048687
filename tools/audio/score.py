#!/usr/bin/env python3
"""Flockstead's farm tune, written out as a MIDI file.

A pastoral jig in G major, 6/8 at 80 dotted crotchets a minute (a bar lasts 1.5 s): eight sections of
eight bars, 96 s in all. Flute, oboe, clarinet and marimba share the tunes over a nylon guitar, an
acoustic bass, a soft string pad and light hand percussion. The last bar turns on D7 back to the
first, so the piece loops. The piece is written twice in a row, so that a renderer can cut one
period out of the middle with the ringing of the last notes already sounding under the first.

Usage: score.py OUT.mid  (prints the length of one period in seconds)
"""

import random
import sys

from midi import Song

TICKS_PER_EIGHTH = 240
EIGHTHS_PER_BAR = 6
BARS_PER_SECTION = 8
QUARTER_MICROSECONDS = 500000  # a crotchet is half a second, a bar of 6/8 one and a half
SEED = 16

# name: (channel, General MIDI program, volume, reverb send)
INSTRUMENTS = {
    "flute": (0, 73, 100, 60),
    "clarinet": (1, 71, 80, 60),
    "oboe": (2, 68, 88, 60),
    "guitar": (3, 24, 92, 45),
    "bass": (4, 32, 105, 25),
    "strings": (5, 49, 85, 70),
    "marimba": (6, 12, 96, 50),
    "drums": (9, 0, 120, 35),
}

# Tunes: words of NOTE[:eighths] or r[:eighths]; a word without a length lasts one eighth.
THEME = """
    D5:2 B4 G4:2 B4   C5:2 E5 G5:2 E5   D5:2 B4 D5:2 G5   F#5:2 E5 D5:3
    D5:2 B4 G4:2 B4   C5:2 E5 G5:2 E5   D5 E5 F#5 A5:2 F#5   G5:3 r:3
"""
THEME_TURNED = """
    D5:2 B4 G4 A4 B4   C5:2 E5 G5 A5 G5   D5:2 B4 D5 E5 G5   F#5 G5 E5 D5:3
    B5:2 A5 G5:2 D5   E5:2 G5 C6:2 B5   A5 G5 F#5 E5:2 F#5   G5:3 r:3
"""
SONG = """
    B4:3 E5:2 F#5   G5:2 F#5 E5:3   D5:2 B4 G4:2 A4   A4:3 F#4:3
    B4:3 E5:2 F#5   G5:2 A5 G5 F#5 E5   E5:2 C5 A4:2 C5   D5:5 r
"""
SONG_TURNED = """
    B4:2 E5 G5:2 F#5   E5:2 D5 C5:2 E5   D5:2 B4 G4:2 B4   A4:3 D5:3
    B4:2 E5 G5:2 B5   A5:2 G5 E5:2 C5   C#5:2 E5 A5:2 G5   F#5:4 r:2
"""
DANCE = """
    E5 G5 C6 G5 E5 G5   F#5 A5 D6 A5 F#5 A5   D5 F#5 B5 F#5 D5 F#5   E5 G5 B5 G5 E5 G5
    E5 G5 C6 B5 A5 G5   F#5 A5 D6 C6 B5 A5   B5:2 A5 G5:2 D5   G5:3 r:3
"""
DANCE_LINE = """
    G4:6   A4:6   B4:3 A4:3   G4:6
    E4:3 G4:3   A4:3 F#4:3   G4:6   B4:3 D5:3
"""
DANCE_SONG = """
    G5:3 E5:3   F#5:3 A5:3   B5:2 A5 F#5:3   G5:3 E5:3
    E5:2 G5 C6:2 B5   A5:2 F#5 D5:2 E5   D5:3 B4:3   G4:3 r:3
"""
TAG = """
    G5:2 E5 C5:2 E5   F#5:2 D5 A4:2 D5   F#5:2 D5 B4:2 D5   E5:2 G5 B5:3
    A5:2 G5 E5:2 C5   D5:2 E5 F#5:2 A5   G5:2 E5 C5:2 A4   F#4:3 A4:2 C5
"""

HOME = "G C G D G C D G"
AWAY = "Em C G D Em C Am D"
AWAY_TURNED = "Em C G D Em C A7 D"
DANCE_CHORDS = "C D Bm Em C D G G"
TAG_CHORDS = "C D Bm Em Am D C D7"

# Each section: its chords, a bar each; its tunes (instrument: tune, shift in semitones); its
# harmonies (instrument: the instrument it follows, a chord tone below); whether the guitar picks the
# chords; the bass ("hop": root and fifth on the two beats of a bar, "hold": the root all bar long);
# whether the strings hold the chords; and the percussion.
SECTIONS = [
    (HOME, {"flute": (THEME, 0)}, {}, True, "hop", False, "light"),
    (HOME, {"flute": (THEME_TURNED, 0)}, {"clarinet": "flute"}, True, "hop", True, "light"),
    (AWAY, {"oboe": (SONG, 0)}, {}, True, "hop", True, "light"),
    (AWAY_TURNED, {"flute": (SONG_TURNED, 0)}, {"oboe": "flute"}, True, "hop", True, "full"),
    (DANCE_CHORDS, {"marimba": (DANCE, 0), "clarinet": (DANCE_LINE, 0)}, {}, False, "hold", True, "wood"),
    (DANCE_CHORDS, {"marimba": (DANCE, -12), "flute": (DANCE_SONG, 0)}, {}, False, "hold", True, "wood"),
    (HOME, {"flute": (THEME, 0)}, {"clarinet": "flute"}, True, "hop", True, "full"),
    (TAG_CHORDS, {"flute": (TAG, 0)}, {"oboe": "flute"}, True, "hop", True, "light"),
]

VELOCITY = {"flute": 88, "clarinet": 70, "oboe": 84, "guitar": 62, "bass": 84, "strings": 48,
            "marimba": 92}

# Percussion, one bar of 6/8: (eighth, General MIDI drum, velocity).
KICK, SIDE_STICK, TAMBOURINE, MARACAS, HIGH_WOOD, LOW_WOOD, TRIANGLE = 36, 37, 54, 70, 76, 77, 81
SHAKER = [(step, MARACAS, velocity) for step, velocity in enumerate((60, 34, 42, 52, 34, 42))]
PERCUSSION = {
    "light": SHAKER + [(0, KICK, 75), (3, SIDE_STICK, 52)],
    "full": SHAKER + [(0, KICK, 90), (3, SIDE_STICK, 68), (3, TAMBOURINE, 57), (5, KICK, 52),
                      (5, TAMBOURINE, 40)],
    "wood": [(0, LOW_WOOD, 70), (2, HIGH_WOOD, 44), (3, LOW_WOOD, 57), (5, HIGH_WOOD, 50),
             (0, KICK, 57), (3, MARACAS, 40)],
}
# In the last bar of a section the wood blocks run up to the next.
FILL = [(3, LOW_WOOD, 60), (4, HIGH_WOOD, 52), (5, HIGH_WOOD, 68)]

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_KINDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}


def pitch(name):
    """MIDI number of a note name such as F#5 (C4 is 60)."""
    base = NOTE_NAMES[name[0]]
    sign = {"#": 1, "b": -1}.get(name[1], 0)
    return base + sign + 12 * (int(name[1 + abs(sign):]) + 1)


def parse_tune(text):
    """(start eighth, length in eighths, MIDI pitch) of each note; rests only move the time on."""
    notes, now = [], 0
    for word in text.split():
        name, _, length = word.partition(":")
        length = int(length or 1)
        if name != "r":
            notes.append((now, length, pitch(name)))
        now += length
    assert now == EIGHTHS_PER_BAR * BARS_PER_SECTION, "a section's tune fills its eight bars: " + text
    return notes


def parse_chord(symbol):
    """(root pitch class, pitch classes of the chord)."""
    root = symbol[0] + ("#" if symbol[1:2] == "#" else "")
    kind = symbol[len(root):]
    root_class = pitch(root + "0") % 12
    return root_class, [(root_class + step) % 12 for step in CHORD_KINDS[kind]]


def lowest(pitch_class, floor):
    """The lowest pitch of this class at or above floor."""
    return floor + (pitch_class - floor) % 12


class Writer:
    def __init__(self, song, rng):
        self.song = song
        self.rng = rng

    def play(self, instrument, eighth, length, note, velocity, gate=0.9):
        """A note, humanised: a little late, a little louder or softer, never touching the next."""
        channel = INSTRUMENTS[instrument][0]
        start = round(eighth * TICKS_PER_EIGHTH) + self.rng.randint(0, 6)
        ticks = max(30, round(length * TICKS_PER_EIGHTH * gate) - 12)
        velocity = max(1, min(127, velocity + self.rng.randint(-5, 5)))
        self.song.note(channel, start, ticks, note, velocity)


def write_section(writer, start, section):
    chords, tunes, harmonies, picking, bass, pad, percussion = section
    chords = [parse_chord(symbol) for symbol in chords.split()]
    tunes = {name: [(at, length, note + shift) for at, length, note in parse_tune(text)]
             for name, (text, shift) in tunes.items()}
    for name, notes in tunes.items():
        for at, length, note in notes:
            accent = 8 if at % 3 == 0 else 0
            writer.play(name, start + at, length, note, VELOCITY[name] + accent)
    for name, followed in harmonies.items():
        for at, length, note in tunes[followed]:
            tones = chords[at // EIGHTHS_PER_BAR][1]
            below = max(n for n in range(note - 12, note - 2) if n % 12 in tones)  # a third or more
            writer.play(name, start + at, length, below, VELOCITY[name])
    for bar, (root, tones) in enumerate(chords):
        at = start + bar * EIGHTHS_PER_BAR
        low = lowest(root, 48)
        fifth = low + 7
        if picking:
            tenth = lowest(tones[1], low + 12)
            turn = low + 10 if len(tones) == 4 else low + 12  # the seventh, where the chord has one
            for step, note in enumerate((low, fifth, low + 12, tenth, turn, fifth)):
                writer.play("guitar", at + step, 2, note, VELOCITY["guitar"] + (10 if step == 0 else 0))
        root_note = lowest(root, 36)
        if bass == "hop":
            writer.play("bass", at, 2.5, root_note, VELOCITY["bass"])
            writer.play("bass", at + 3, 2.5, root_note + 7, VELOCITY["bass"] - 10)
        else:
            writer.play("bass", at, 6, root_note, VELOCITY["bass"] - 8, gate=0.95)
        if pad:
            for tone in tones:
                writer.play("strings", at, 6, lowest(tone, 55), VELOCITY["strings"], gate=0.98)
        hits = PERCUSSION[percussion] + (FILL if bar == BARS_PER_SECTION - 1 else [])
        if bar == 0:
            hits = hits + [(0, TRIANGLE, 52)]
        for step, drum, velocity in hits:
            writer.play("drums", at + step, 1, drum, velocity)


def main():
    song = Song(TICKS_PER_EIGHTH * 2, QUARTER_MICROSECONDS, 6, 8)
    for channel, program, volume, reverb in INSTRUMENTS.values():
        song.program(channel, program)
        song.control(channel, 7, volume)
        song.control(channel, 91, reverb)
        song.control(channel, 93, 0)
    period = len(SECTIONS) * BARS_PER_SECTION * EIGHTHS_PER_BAR
    for repeat in range(2):
        writer = Writer(song, random.Random(SEED))
        for index, section in enumerate(SECTIONS):
            write_section(writer, repeat * period + index * BARS_PER_SECTION * EIGHTHS_PER_BAR, section)
    song.write(sys.argv[1], 2 * period * TICKS_PER_EIGHTH + TICKS_PER_EIGHTH * EIGHTHS_PER_BAR * 2)
    print("%g" % (period * QUARTER_MICROSECONDS / 2 / 1e6))


if __name__ == "__main__":
    main()
