#!/usr/bin/env python3
"""Writes the group's own music: two four-channel, 31-instrument "M.K." modules with
synthesised instruments, written out note by note below, so the tunes are ours,
reproducible and free to ship.

    tools/compose_mod.py OUTPUT_DIR

writes OUTPUT_DIR/VISTREL.DAT (the viewer's tune) and OUTPUT_DIR/ZOLTUNE.MOD (the
application's). The same script always writes the same bytes.

Channels: 1 drums, 2 bass, 3 chords (as tracker arpeggios), 4 melody. A pattern is
four bars of 16 rows. Melodies are written as "NOTE/rows" tokens: "E5/4" is E in
octave 5 for four rows, "./2" two rows of rest; drums as one character a row
(K kick, S snare, h closed hat, H open hat, . nothing).
"""

import math
import random
import struct
import sys
from pathlib import Path

# Amiga periods at finetune 0 for the three octaves of the format, C to B.
PERIODS = [
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
]
NOTE_NAMES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6,
              "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}

# At period 428 a sample plays 7093789.2 / 856 = 8287 samples a second.
C2_RATE = 7093789.2 / (2 * 428)

ROWS = 64
BAR = 16


# --- instruments --------------------------------------------------------------------

class Instrument:
    """An 8-bit sample with its loop; `octave` is the octave whose C plays at period
    856 (the lowest), so that notes can be written at their real pitch."""

    def __init__(self, name, data, volume, loop=None, octave=3):
        self.name = name
        self.data = bytes(data)
        self.volume = volume
        self.loop = loop  # (start, length) in bytes, or None for a one-shot
        self.octave = octave


def to_bytes(samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    return bytes((int(round(s / peak * 120)) & 0xFF) for s in samples)


def harmonic_cycle(cycle, harmonics):
    """One cycle of `cycle` samples from (harmonic number, amplitude) pairs; few
    harmonics keep the sound clean at the programs' 10000 Hz mixing rate."""
    return [sum(a * math.sin(2 * math.pi * n * i / cycle) for n, a in harmonics)
            for i in range(cycle)]


def looped(name, cycle_samples, volume, cycles=8, octave=3):
    data = to_bytes(cycle_samples * cycles)
    return Instrument(name, data, volume, loop=(0, len(data)), octave=octave)


def saw(count):
    return [(n, 1.0 / n) for n in range(1, count + 1)]


def square(count):
    return [(n, 1.0 / n) for n in range(1, count + 1, 2)]


def pulse(count, width):
    return [(n, math.sin(math.pi * n * width) / n) for n in range(1, count + 1)]


def plucked(name, cycle, harmonics, length, decay, bright_decay, volume, octave):
    """A one-shot note whose upper harmonics die away faster than its body."""
    out = []
    for i in range(length):
        t = i / length
        value = 0.0
        for n, a in harmonics:
            value += a * math.exp(-t * (decay + bright_decay * (n - 1))) * \
                math.sin(2 * math.pi * n * i / cycle)
        out.append(value * min(1.0, i / 8))
    out[0] = out[1] = 0.0  # a one-shot sample rests on its first word
    return Instrument(name, to_bytes(out), volume, octave=octave)


def kick(seed, start_hz, end_hz, seconds, click):
    rng = random.Random(seed)
    length = int(C2_RATE * seconds) & ~1
    out, phase = [0.0, 0.0], 0.0
    for i in range(2, length):
        t = i / C2_RATE
        hz = end_hz + (start_hz - end_hz) * math.exp(-t * 30)
        phase += 2 * math.pi * hz / C2_RATE
        body = math.sin(phase) * math.exp(-t * 9)
        out.append(body + click * rng.uniform(-1, 1) * math.exp(-t * 200))
    return Instrument("kick", to_bytes(out), 64)


def snare(seed, tone_hz, seconds, noise_share):
    rng = random.Random(seed)
    length = int(C2_RATE * seconds) & ~1
    out = [0.0, 0.0]
    for i in range(2, length):
        t = i / C2_RATE
        tone = math.sin(2 * math.pi * tone_hz * t) * math.exp(-t * 25)
        noise = rng.uniform(-1, 1) * math.exp(-t * 14)
        out.append((1 - noise_share) * tone + noise_share * noise)
    return Instrument("snare", to_bytes(out), 56)


def hat(seed, seconds):
    rng = random.Random(seed)
    length = int(C2_RATE * seconds) & ~1
    out, last = [0.0, 0.0], 0.0
    for i in range(2, length):
        t = i / C2_RATE
        noise = rng.uniform(-1, 1)
        out.append((noise - last) * math.exp(-t * 40))  # differencing thins it out
        last = noise
    return Instrument("hat", to_bytes(out), 40)


# --- notes and cells ----------------------------------------------------------------

def parse_note(text):
    name, octave = text[:-1], int(text[-1])
    return NOTE_NAMES[name], octave


def period_of(text, instrument):
    semitone, octave = parse_note(text)
    index = (octave - instrument.octave) * 12 + semitone
    if not 0 <= index < len(PERIODS):
        raise ValueError(f"{text} is out of range for {instrument.name}")
    return PERIODS[index]


class Pattern:
    def __init__(self):
        # cell = [instrument number, period, effect, parameter]
        self.cells = [[[0, 0, 0, 0] for _ in range(4)] for _ in range(ROWS)]

    def put(self, row, channel, instrument=0, period=0, effect=None, parameter=0):
        cell = self.cells[row][channel]
        if instrument:
            cell[0], cell[1] = instrument, period
        if effect is not None:
            cell[2], cell[3] = effect, parameter

    def effect_free(self, row, channel):
        cell = self.cells[row][channel]
        return cell[2] == 0 and cell[3] == 0


class Song:
    def __init__(self, title, instruments):
        self.title = title
        self.instruments = instruments  # list of Instrument, numbered from 1
        self.patterns = []
        self.orders = []

    def number(self, name):
        for i, instrument in enumerate(self.instruments):
            if instrument.name == name:
                return i + 1
        raise KeyError(name)

    def instrument(self, name):
        return self.instruments[self.number(name) - 1]

    def to_bytes(self):
        out = bytearray(self.title.encode("ascii")[:20].ljust(20, b"\0"))
        for i in range(31):
            if i < len(self.instruments):
                ins = self.instruments[i]
                start, length = ins.loop if ins.loop else (0, 2)
                out += ins.name.encode("ascii")[:22].ljust(22, b"\0")
                out += struct.pack(">HBBHH", len(ins.data) // 2, 0, ins.volume,
                                   start // 2, length // 2)
            else:
                out += bytes(22) + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
        out += bytes([len(self.orders), 0x7F])  # length; 7Fh: no restart position, as ProTracker writes
        out += bytes(self.orders).ljust(128, b"\0")
        out += b"M.K."
        for pattern in self.patterns:
            for row in pattern.cells:
                for number, period, effect, parameter in row:
                    out += bytes([(number & 0xF0) | (period >> 8), period & 0xFF,
                                  ((number & 0x0F) << 4) | effect, parameter])
        for ins in self.instruments:
            out += ins.data
        return bytes(out)


# --- writing parts into patterns ----------------------------------------------------

def write_melody(pattern, song, channel, name, line, vibrato=0x34, release=True):
    """Notes for the melody channel; long notes get vibrato and a soft release, rests
    cut the looping sample with volume 0."""
    number, instrument = song.number(name), song.instrument(name)
    row = 0
    for token in line.split():
        text, rows = token.split("/")
        rows = int(rows)
        if text == ".":
            pattern.put(row, channel, effect=0xC, parameter=0)
        else:
            pattern.put(row, channel, number, period_of(text, instrument))
            for r in range(row + 2, row + rows):
                if rows >= 6 and vibrato and pattern.effect_free(r, channel):
                    pattern.put(r, channel, effect=4, parameter=vibrato)
            if release and rows >= 4:
                pattern.put(row + rows - 1, channel, effect=0xA, parameter=0x04)
        row += rows
    if row != ROWS:
        raise ValueError(f"melody line of {row} rows: {line}")


CHORDS = {  # name: (root note, arpeggio of the third and the fifth)
    "Am": ("A3", 0x37), "F": ("F3", 0x47), "C": ("C4", 0x47), "G": ("G3", 0x47),
    "Dm": ("D4", 0x37), "E": ("E3", 0x47), "Em": ("E3", 0x37), "D": ("D4", 0x47),
    "Bm": ("B3", 0x37), "A": ("A3", 0x47), "F#m": ("F#3", 0x37),
}
BASS_ROOTS = {"Am": "A2", "F": "F2", "C": "C3", "G": "G2", "Dm": "D3", "E": "E2",
              "Em": "E2", "D": "D3", "Bm": "B2", "A": "A2", "F#m": "F#2"}


def transpose(note, semitones):
    semitone, octave = parse_note(note)
    value = octave * 12 + semitone + semitones
    names = {v: k for k, v in NOTE_NAMES.items()}
    return f"{names[value % 12]}{value // 12}"


def write_chords(pattern, song, channel, name, chords, hits, volume):
    """One chord a bar, struck on the given rows and sounded as an arpeggio on every
    row (the effect has to be repeated each row to go on)."""
    number, instrument = song.number(name), song.instrument(name)
    for bar, chord in enumerate(chords):
        root, arpeggio = CHORDS[chord]
        for r in range(BAR):
            row = bar * BAR + r
            if r in hits:
                pattern.put(row, channel, number, period_of(root, instrument))
                # the struck rows restate the volume, the first louder
                pattern.put(row, channel, effect=0xC, parameter=volume if r == hits[0] else volume * 3 // 4)
            else:  # arpeggio is effect 0: these rows carry its parameter alone
                pattern.put(row, channel, effect=0, parameter=arpeggio)


def write_bass(pattern, song, channel, name, chords, figure):
    """figure: (row in the bar, semitones above the root, rows held) per note."""
    number, instrument = song.number(name), song.instrument(name)
    for bar, chord in enumerate(chords):
        root = BASS_ROOTS[chord]
        for r, step, held in figure:
            row = bar * BAR + r
            pattern.put(row, channel, number, period_of(transpose(root, step), instrument))
            if row + held < ROWS and row + held < (bar + 1) * BAR and held < BAR:
                pattern.put(row + held, channel, effect=0xC, parameter=0)


def write_drums(pattern, song, channel, bars):
    kinds = {"K": ("kick", 0x3C, "C4"), "S": ("snare", 0x36, "C4"),
             "h": ("hat", 0x18, "C5"), "H": ("hat", 0x2C, "A4")}
    for bar, line in enumerate(bars):
        if len(line) != BAR:
            raise ValueError(f"drum bar of {len(line)} rows: {line}")
        for r, c in enumerate(line):
            if c in kinds:
                name, volume, pitch = kinds[c]
                row = bar * BAR + r
                pattern.put(row, channel, song.number(name), period_of(pitch, song.instrument(name)))
                pattern.put(row, channel, effect=0xC, parameter=volume)


def set_tempo(pattern, speed, bpm):
    # Tempo and speed (ticks a row) ride on the bass channel's first two rows and are
    # restated by every pattern, so playback can start at any position.
    pattern.put(0, 1, effect=0xF, parameter=bpm)
    pattern.put(1, 1, effect=0xF, parameter=speed)


def build(song, sections, order, speed, bpm):
    for section in sections:
        pattern = Pattern()
        section(pattern)
        if not pattern.effect_free(0, 1) or not pattern.effect_free(1, 1):
            raise ValueError("the bass channel's first two rows carry the tempo")
        set_tempo(pattern, speed, bpm)
        song.patterns.append(pattern)
    song.orders = order
    return song


# --- the viewer's tune: A minor, 125 BPM ----------------------------------------------

def vistrel():
    song = Song("vistrel", [
        plucked("bass", 64, [(1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08)],
                4096, 2.5, 1.8, 60, octave=2),
        looped("lead", harmonic_cycle(32, pulse(6, 0.3)), 40),
        looped("chords", harmonic_cycle(32, [(1, 1.0), (3, 0.11), (5, 0.04), (2, 0.2)]), 30),
        kick(1, 160, 48, 0.30, 0.15),
        snare(2, 185, 0.22, 0.7),
        hat(3, 0.12),
        plucked("bell", 32, [(1, 1.0), (2, 0.35), (4, 0.2), (6, 0.05)], 6000, 3.0, 0.8, 46, octave=3),
    ])
    A, B = ["Am", "F", "C", "G"], ["Dm", "Am", "F", "E"]
    B2 = ["F", "G", "Em", "Am"]
    hits = [0, 6, 8, 14]
    groove = ["K.h.S.hK..hKS.hh", "K.h.S.h.K.hKS.hH", "K.h.S.hK..hKS.hh", "K.h.S.hHK.KhS.SS"]
    bass_figure = [(0, 0, 5), (6, 0, 2), (8, 12, 3), (11, 0, 2), (14, 7, 2)]

    def intro(p):
        write_drums(p, song, 0, ["..h...h...h...h.", "..h...h...h..hh.",
                                 "K.h...h.K.h...h.", "K.h.S.h.K.h.SSSS"])
        write_bass(p, song, 1, "bass", A, [(0, 0, 8), (8, 12, 4), (12, 7, 4)])
        write_chords(p, song, 2, "chords", A, hits, 0x28)

    def groove_only(p):
        write_drums(p, song, 0, groove)
        write_bass(p, song, 1, "bass", A, bass_figure)
        write_chords(p, song, 2, "chords", A, hits, 0x30)
        write_melody(p, song, 3, "lead", "E4/16 F4/16 E4/16 D4/16")

    def theme(p):
        write_drums(p, song, 0, groove)
        write_bass(p, song, 1, "bass", A, bass_figure)
        write_chords(p, song, 2, "chords", A, hits, 0x28)
        write_melody(p, song, 3, "lead",
                     "E5/4 D5/2 C5/2 B4/2 C5/2 A4/4 "
                     "A4/6 C5/2 F5/4 E5/4 "
                     "E5/4 G5/4 E5/2 D5/2 C5/4 "
                     "D5/8 B4/4 G4/4")

    def answer(p):
        write_drums(p, song, 0, groove[:3] + ["K.h.S.hHK.S.SSSS"])
        write_bass(p, song, 1, "bass", A, bass_figure)
        write_chords(p, song, 2, "chords", A, hits, 0x28)
        write_melody(p, song, 3, "lead",
                     "E5/4 D5/2 C5/2 B4/2 C5/2 E5/4 "
                     "F5/6 E5/2 C5/4 A4/4 "
                     "G4/4 C5/4 E5/4 G5/4 "
                     "F5/4 E5/4 D5/4 B4/4")

    def bridge(p):
        write_drums(p, song, 0, ["K...S..hK.K.S..h", "K...S..hK...S.hh",
                                 "K...S..hK.K.S..h", "K...S..hK.S.SSSS"])
        write_bass(p, song, 1, "bass", B, [(0, 0, 3), (3, 0, 3), (6, 7, 2), (8, 12, 4), (12, 0, 4)])
        write_chords(p, song, 2, "chords", B, [0, 8], 0x2C)
        write_melody(p, song, 3, "lead",
                     "F5/6 E5/2 D5/4 A4/4 "
                     "C5/6 B4/2 A4/8 "
                     "A4/4 C5/4 F5/4 E5/4 "
                     "B4/6 C5/2 B4/4 G#4/4")

    def bridge2(p):
        write_drums(p, song, 0, groove)
        write_bass(p, song, 1, "bass", B2, bass_figure)
        write_chords(p, song, 2, "chords", B2, hits, 0x2C)
        write_melody(p, song, 3, "lead",
                     "A5/4 G5/4 F5/4 E5/4 "
                     "D5/6 E5/2 G5/8 "
                     "B4/4 E5/4 G5/4 E5/4 "
                     "A5/12 ./4")

    def breakdown(p):
        write_drums(p, song, 0, ["K...............", "........K.......",
                                 "K...........h.h.", "K.h.h.h.S.S.SSSS"])
        write_bass(p, song, 1, "bass", A, [(0, 0, 16)])
        write_chords(p, song, 2, "chords", A, [0, 4, 8, 12], 0x20)
        write_melody(p, song, 3, "bell",
                     "A4/2 ./2 E5/2 ./2 C5/2 ./2 E5/2 ./2 "
                     "A4/2 ./2 F5/2 ./2 C5/2 ./2 F5/2 ./2 "
                     "G4/2 ./2 E5/2 ./2 C5/2 ./2 E5/2 ./2 "
                     "G4/2 ./2 D5/2 ./2 B4/2 ./2 D5/2 G5/2", vibrato=0, release=False)

    def reprise(p):
        write_drums(p, song, 0, groove[:3] + ["K.S.K.S.SSSSSSSS"])
        write_bass(p, song, 1, "bass", A, bass_figure)
        write_chords(p, song, 2, "chords", A, hits, 0x30)
        write_melody(p, song, 3, "lead",
                     "A5/2 E5/2 D5/2 C5/2 B4/2 C5/2 E5/4 "
                     "F5/4 A5/4 G5/2 F5/2 E5/4 "
                     "E5/4 G5/4 C5/4 E5/4 "
                     "D5/4 B4/4 D5/4 G5/4")

    sections = [intro, groove_only, theme, answer, bridge, bridge2, breakdown, reprise]
    return build(song, sections, [0, 1, 2, 3, 4, 5, 2, 3, 6, 7], speed=6, bpm=125)


# --- the application's tune: D major, 140 BPM -----------------------------------------

def zoltune():
    song = Song("zol tune", [
        plucked("bass", 64, [(1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)], 3000, 3.5, 1.2, 58, octave=2),
        looped("lead", harmonic_cycle(32, saw(7)), 38),
        looped("chip", harmonic_cycle(32, pulse(7, 0.25)), 26),
        kick(4, 190, 55, 0.22, 0.3),
        snare(5, 220, 0.18, 0.85),
        hat(6, 0.09),
        plucked("pluck", 32, [(1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)], 3000, 5.0, 1.5, 44, octave=3),
    ])
    A, B, C = ["D", "Bm", "G", "A"], ["Em", "A", "D", "Bm"], ["G", "A", "F#m", "Bm"]
    hits = [0, 3, 6, 10, 12]
    four = ["K.hHS.hHK.hHS.hH", "K.hHS.hHK.hHS.hK", "K.hHS.hHK.hHS.hH", "K.hHS.hHK.SHS.SS"]
    bass_figure = [(0, 0, 2), (2, 12, 2), (4, 0, 2), (6, 12, 2), (8, 0, 2), (10, 12, 2), (12, 7, 2), (14, 12, 2)]

    def intro(p):
        write_drums(p, song, 0, ["K.......K.......", "K.......K.......",
                                 "K...K...K...K...", "K.h.K.h.K.hhS.SS"])
        write_bass(p, song, 1, "bass", A, [(0, 0, 2), (4, 0, 2), (8, 0, 2), (12, 0, 2)])
        write_chords(p, song, 2, "chip", A, hits, 0x26)

    def drive(p):
        write_drums(p, song, 0, four)
        write_bass(p, song, 1, "bass", A, bass_figure)
        write_chords(p, song, 2, "chip", A, hits, 0x2A)
        write_melody(p, song, 3, "pluck",
                     "D5/2 A4/2 F#5/2 A4/2 D5/2 A4/2 F#5/2 A4/2 "
                     "B4/2 F#4/2 D5/2 F#4/2 B4/2 F#4/2 D5/2 F#4/2 "
                     "B4/2 G4/2 D5/2 G4/2 B4/2 G4/2 D5/2 G4/2 "
                     "C#5/2 A4/2 E5/2 A4/2 C#5/2 A4/2 E5/2 A4/2", vibrato=0, release=False)

    def theme(p):
        write_drums(p, song, 0, four)
        write_bass(p, song, 1, "bass", A, bass_figure)
        write_chords(p, song, 2, "chip", A, hits, 0x24)
        write_melody(p, song, 3, "lead",
                     "F#5/2 A5/2 F#5/2 E5/2 D5/4 A4/4 "
                     "B4/2 D5/2 F#5/4 E5/4 D5/4 "
                     "G5/2 F#5/2 E5/2 D5/2 B4/4 D5/4 "
                     "E5/6 F#5/2 E5/4 C#5/4")

    def answer(p):
        write_drums(p, song, 0, four)
        write_bass(p, song, 1, "bass", A, bass_figure)
        write_chords(p, song, 2, "chip", A, hits, 0x24)
        write_melody(p, song, 3, "lead",
                     "F#5/2 A5/2 F#5/2 E5/2 D5/4 F#5/4 "
                     "B5/4 A5/2 F#5/2 D5/8 "
                     "B4/2 D5/2 G5/4 F#5/2 E5/2 D5/4 "
                     "C#5/4 E5/4 A5/8")

    def lift(p):
        write_drums(p, song, 0, ["K.h.S.hhK.h.S.hh", "K.h.S.hhK.h.S.hh",
                                 "K.h.S.hhK.h.S.hh", "K.S.K.S.SSSSSSSS"])
        write_bass(p, song, 1, "bass", B, [(0, 0, 3), (3, 0, 3), (6, 0, 2), (8, 7, 3), (11, 7, 3), (14, 12, 2)])
        write_chords(p, song, 2, "chip", B, [0, 3, 6, 8, 11, 14], 0x26)
        write_melody(p, song, 3, "lead",
                     "G5/4 F#5/2 E5/2 B4/8 "
                     "C#5/4 E5/4 A5/4 G5/4 "
                     "F#5/6 E5/2 D5/4 A4/4 "
                     "B4/8 D5/4 F#5/4")

    def lift2(p):
        write_drums(p, song, 0, four)
        write_bass(p, song, 1, "bass", C, bass_figure)
        write_chords(p, song, 2, "chip", C, hits, 0x26)
        write_melody(p, song, 3, "lead",
                     "G5/2 G5/2 F#5/2 G5/2 A5/4 G5/4 "
                     "E5/2 E5/2 D5/2 E5/2 F#5/4 E5/4 "
                     "C#5/4 F#5/4 A5/4 F#5/4 "
                     "B5/8 A5/8")

    def breakdown(p):
        write_drums(p, song, 0, ["K...............", "K.......K.......",
                                 "K...K...K...K...", "K.K.K.K.SSSSSSSS"])
        write_bass(p, song, 1, "bass", A, [(0, 0, 16)])
        write_chords(p, song, 2, "chip", A, [0, 8], 0x20)
        write_melody(p, song, 3, "pluck",
                     "F#5/2 ./2 A5/2 ./2 D5/2 ./2 A4/2 ./2 "
                     "D5/2 ./2 F#5/2 ./2 B4/2 ./2 F#4/2 ./2 "
                     "B4/2 ./2 D5/2 ./2 G5/2 ./2 D5/2 ./2 "
                     "E5/2 ./2 C#5/2 ./2 A4/2 ./2 E5/2 A5/2", vibrato=0, release=False)

    sections = [intro, drive, theme, answer, lift, lift2, breakdown]
    return build(song, sections, [0, 1, 2, 3, 4, 5, 1, 2, 3, 6], speed=6, bpm=140)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: compose_mod.py OUTPUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "VISTREL.DAT").write_bytes(vistrel().to_bytes())
    (out / "ZOLTUNE.MOD").write_bytes(zoltune().to_bytes())


if __name__ == "__main__":
    main()
