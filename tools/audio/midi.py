"""A small Standard MIDI File writer: one track, events placed by tick."""

import struct


class Song:
    def __init__(self, ticks_per_quarter, quarter_microseconds, numerator, denominator):
        self.ticks_per_quarter = ticks_per_quarter
        self.events = []  # (tick, order, bytes); note-offs sort before note-ons at the same tick
        self.meta(0, 0x51, quarter_microseconds.to_bytes(3, "big"))
        self.meta(0, 0x58, bytes([numerator, denominator.bit_length() - 1, 24, 8]))

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind, len(data)]) + data))

    def program(self, channel, program):
        self.events.append((0, 1, bytes([0xC0 | channel, program])))

    def control(self, channel, controller, value):
        self.events.append((0, 1, bytes([0xB0 | channel, controller, value])))

    def note(self, channel, tick, length, pitch, velocity):
        self.events.append((tick, 2, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((tick + length, 1, bytes([0x80 | channel, pitch, 0])))

    def write(self, path, end_tick):
        track = bytearray()
        now = 0
        for tick, _, data in sorted(self.events, key=lambda event: (event[0], event[1])):
            track += variable_length(tick - now) + data
            now = tick
        track += variable_length(end_tick - now) + bytes([0xFF, 0x2F, 0])
        with open(path, "wb") as out:
            out.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, self.ticks_per_quarter))
            out.write(b"MTrk" + struct.pack(">I", len(track)) + track)


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))
