"""The background tune: a bouncy marimba melody in C major over a plucked bass,
off-beat chords and a light kit, 16 bars at 120 beats a minute (32 s).

The whole tune is rendered from a silent start and a little past its last bar;
what rings on past the end is folded onto the start, so the loop is seamless.
"""
import math
import random

from soundgen.synth import (BELL_PARTIALS, MALLET_PARTIALS, bandpass, burst, fold_loop, gain, highpass, lowpass,
                            mix, noise, note, place, silence, struck, tone)

BPM = 120
BEAT = 60 / BPM
BAR_BEATS = 4

# One entry per bar: the chords (one per half bar when there are two) and the
# melody as "NOTE:beats" ("-" rests). Bars 1-8 state the tune, 9-16 answer it
# and turn on G back to the start.
BARS = [
    ("C", "C5:.5 E5:.5 G5:1 E5:1 G5:1"),
    ("G", "D5:.5 G5:.5 B5:1 A5:1 G5:1"),
    ("Am", "A5:.5 C6:.5 E6:1 C6:1 A5:1"),
    ("F", "A5:1 G5:1 F5:1.5 -:.5"),
    ("C", "E5:.5 F5:.5 G5:1 C6:1 G5:1"),
    ("F", "A5:.5 G5:.5 F5:1 A5:1 C6:1"),
    ("G", "B5:1 D6:.5 B5:.5 G5:1 A5:.5 B5:.5"),
    ("C", "C6:2 G5:1 -:1"),
    ("F", "F5:.5 A5:.5 C6:1 A5:1 F5:1"),
    ("C", "E5:.5 G5:.5 C6:1 G5:1 E5:1"),
    ("F", "F5:1 A5:1 C6:.5 D6:.5 C6:1"),
    ("C", "G5:2 E5:1 -:1"),
    ("Dm", "D5:.5 F5:.5 A5:1 F5:1 A5:1"),
    ("G", "B5:.5 A5:.5 G5:1 B5:1 D6:1"),
    ("Em Am", "E5:.5 G5:.5 B5:1 A5:.5 C6:.5 E6:1"),
    ("Dm G", "D6:1 C6:1 B5:1 G5:1"),
]

CHORDS = {
    "C": ("C", "E", "G"), "G": ("G", "B", "D"), "Am": ("A", "C", "E"),
    "F": ("F", "A", "C"), "Dm": ("D", "F", "A"), "Em": ("E", "G", "B"),
}
# The octave of each bass root, keeping the line between E2 and D3.
BASS_OCTAVE = {"C": 3, "D": 3, "E": 2, "F": 2, "G": 2, "A": 2, "B": 2}


def loop_seconds():
    return len(BARS) * BAR_BEATS * BEAT


def melody(names):
    """(start beat, note, beats) for each note of a bar's melody."""
    at, out = 0.0, []
    for token in names.split():
        name, beats = token.split(":")
        if name != "-":
            out.append((at, name, float(beats)))
        at += float(beats)
    assert abs(at - BAR_BEATS) < 1e-9, f"a bar of {at} beats: {names}"
    return out


def marimba(freq, beats):
    return struck(freq, beats * BEAT + 0.35, 0.2, MALLET_PARTIALS, release=0.3)


def bass(freq, beats):
    body = tone(freq, beats * BEAT, harmonics=(1.0, 0.35, 0.1))
    return lowpass(burst(body, 0.006, 0.3), 800)


def chord_pluck(root):
    tones = [struck(note(n + "4"), 0.25, 0.07, MALLET_PARTIALS, release=0.4) for n in CHORDS[root]]
    return mix(*tones)


def kick():
    return burst(tone(lambda t: 55 + 70 * math.exp(-t / 0.02), 0.18), 0.002, 0.05)


def clap(rng):
    return burst(lowpass(bandpass(noise(0.12, rng), 1800, 1.5), 3500), 0.001, 0.025)


def shaker(rng):
    return burst(lowpass(highpass(noise(0.06, rng), 3000), 6000), 0.004, 0.012)


def music():
    rng = random.Random(40)
    bar_s = BAR_BEATS * BEAT
    out = silence(loop_seconds() + 2.0)
    for b, (chords, tune) in enumerate(BARS):
        t0 = b * bar_s
        for at, name, beats in melody(tune):
            place(marimba(note(name), beats), t0 + at * BEAT, out)
            if b >= 12:                         # the last four bars: a glockenspiel doubles the tune
                place(gain(struck(note(name) * 2, 0.5, 0.12, BELL_PARTIALS), 0.12), t0 + at * BEAT, out)
        halves = chords.split()
        for h, chord in enumerate(halves):
            span = BAR_BEATS / len(halves)
            start = t0 + h * span * BEAT
            root, fifth = CHORDS[chord][0], CHORDS[chord][2]
            root_f = note(root + str(BASS_OCTAVE[root]))
            fifth_f = root_f * 1.5 if len(halves) == 1 else root_f  # a whole-bar chord bounces root, fifth
            place(gain(bass(root_f, 1.0), 0.8), start, out)
            place(gain(bass(fifth_f, 1.0), 0.6), start + span / 2 * BEAT, out)
            for k in range(int(span)):
                place(gain(chord_pluck(chord), 0.22), start + (k + 0.5) * BEAT, out)
        for beat in range(BAR_BEATS):
            t = t0 + beat * BEAT
            place(gain(kick() if beat % 2 == 0 else clap(rng), 0.55 if beat % 2 == 0 else 0.3), t, out)
            for half in (0, 0.5):
                place(gain(shaker(rng), 0.12 if half == 0 else 0.2), t + half * BEAT, out)
    return fold_loop(out, loop_seconds())
