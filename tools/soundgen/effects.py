"""The short sounds: presses, placements, rewards and refusals.

Each maker returns a layer at any level; the caller fades its edges and sets
its peak. Random parts use fixed seeds, so every run makes the same samples.
"""
import math
import random

from soundgen.synth import (RATE, TAU, arpeggio, bandpass, bell, brass, burst, envelope, gain, highpass,
                            lowpass, mix, noise, note, place, samples, scatter, shaped, silence, struck, tone)


# --- presses and controls --------------------------------------------------

def tap():
    d = 0.12
    body = burst(tone(lambda t: 300 + 600 * math.exp(-t / 0.012), d), 0.002, 0.035)
    puff = burst(lowpass(noise(d, random.Random(1)), 1800), 0.001, 0.008)
    return mix(body, gain(puff, 0.3))


def click():
    d = 0.07
    body = burst(tone(lambda t: 1000 + 500 * math.exp(-t / 0.006), d, harmonics=(1.0, 0.2)), 0.001, 0.012)
    tick = burst(bandpass(noise(d, random.Random(2)), 2500, 2.0), 0.0005, 0.004)
    return mix(body, gain(tick, 0.8))


def yes():
    """A rising bubble pop: the press that starts something."""
    d = 0.16
    body = burst(tone(lambda t: 320 + 700 * (1 - math.exp(-t / 0.03)), d, harmonics=(1.0, 0.15)), 0.003, 0.045)
    puff = burst(lowpass(lowpass(noise(d, random.Random(20)), 1500), 1500), 0.001, 0.006)
    return mix(body, gain(puff, 0.25))


def key():
    """Keypad beep: a short round pip."""
    d = 0.1
    pip = tone(note("E6"), d, harmonics=(1.0, 0.12))
    return shaped(pip, envelope(len(pip), 0.004, 0.03, sustain=0.25, release=0.03))


def woodblock(freq, seconds=0.08, seed=21):
    """A hollow wooden tock: two body modes and a click of noise."""
    body = burst(mix(tone(freq, seconds), gain(tone(freq * 1.58, seconds), 0.35)), 0.0008, 0.014)
    knock = burst(bandpass(noise(seconds, random.Random(seed)), freq * 1.2, 3.0), 0.0005, 0.003)
    return mix(body, gain(knock, 0.5))


def tick():
    """Countdown tick."""
    return woodblock(1100)


def countdown():
    """Three ticks a beep apiece, then a higher, longer beep: three, two, one, go."""
    def beep(freq, seconds):
        pip = tone(freq, seconds, harmonics=(1.0, 0.1))
        return mix(shaped(pip, envelope(len(pip), 0.004, seconds / 2, release=seconds / 3)),
                   gain(woodblock(freq / 2, 0.08), 0.5))
    out = silence(3.0)
    for k in range(3):
        place(beep(note("A5"), 0.25), k * 0.8, out)
    return place(beep(note("A6"), 0.6), 2.4, out)


def page():
    """A card sliding in: a papery swish that settles with a soft tap."""
    d = 0.4
    rng = random.Random(22)
    n = samples(0.3)
    swish = bandpass(noise(0.3, rng), lambda i: 3000 - 1500 * i / n, 1.1)
    swish = shaped(lowpass(lowpass(swish, 3500), 3500), [math.sin(math.pi * min(i / n * 1.2, 1)) ** 2 for i in range(n)])
    settle = burst(mix(tone(lambda t: 240 + 120 * math.exp(-t / 0.01), 0.08), gain(lowpass(noise(0.08, rng), 1200), 0.6)),
                   0.001, 0.012)
    return place(gain(settle, 0.5), 0.27, mix(swish, silence(d)))


def whoosh():
    """A slide: noise through a band that sweeps up and back down."""
    d = 0.5
    rng = random.Random(11)
    n = samples(d)
    sweep = lambda i: 350 + 1500 * math.sin(math.pi * i / n) ** 2
    body = bandpass(noise(d, rng), sweep, 1.4)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return [b * e for b, e in zip(body, env)]


# --- building things -------------------------------------------------------

def drop():
    """Wooden clunk: a low thump and the knock of a hollow plank."""
    d = 0.4
    thump = burst(tone(lambda t: 85 + 90 * math.exp(-t / 0.03), d), 0.002, 0.09)
    knock = burst(mix(tone(420, d), gain(tone(690, d), 0.6), gain(tone(1130, d), 0.3)), 0.001, 0.035)
    hit = burst(bandpass(noise(d, random.Random(3)), 700, 1.5), 0.001, 0.012)
    return mix(thump, gain(knock, 0.35), gain(hit, 0.8))


def clay_clack(freq, seconds, decay):
    """Clay on clay: three stiff modes of a brick struck at freq."""
    return burst(mix(tone(freq, seconds), gain(tone(freq * 1.59, seconds), 0.6), gain(tone(freq * 2.38, seconds), 0.2)),
                 0.001, decay)


def brick_place():
    """A short bright clack over a small thud."""
    d = 0.3
    clack = clay_clack(930, d, 0.025)
    grit = burst(lowpass(bandpass(noise(d, random.Random(4)), 1500, 1.2), 3000), 0.001, 0.015)
    thud = burst(tone(lambda t: 110 + 60 * math.exp(-t / 0.02), d), 0.002, 0.06)
    settle = shaped(clay_clack(930, 0.08, 1.0), envelope(samples(0.08), 0.001, 0.015, release=0.02))
    out = mix(gain(clack, 0.5), gain(grit, 0.6), thud)
    return place(gain(settle, 0.18), 0.045, out)  # the brick settles once


def truck_horn():
    """Two cheerful honks on a major third."""
    def honk(seconds):
        body = mix(tone(note("A4"), seconds, harmonics=(1.0, 0.45, 0.25, 0.12), vibrato=0.004),
                   tone(note("C#5"), seconds, harmonics=(1.0, 0.45, 0.25, 0.12), vibrato=0.004))
        return shaped(lowpass(body, 2500), envelope(len(body), 0.015, 1.0, sustain=1.0, release=0.04))
    out = silence(0.75)
    place(honk(0.2), 0.0, out)
    place(honk(0.38), 0.28, out)
    return out


def spread():
    """A trowel scraped twice across wet cement."""
    d = 0.95
    rng = random.Random(7)
    scrape = bandpass(noise(d, rng), lambda i: 800 + 300 * math.sin(TAU * 2.2 * i / RATE), 1.2)
    scrape = lowpass(lowpass(scrape, 1800), 2400)
    env = []
    for i in range(len(scrape)):
        t = i / RATE
        s1 = math.sin(math.pi * min(max(t / 0.42, 0), 1))
        s2 = math.sin(math.pi * min(max((t - 0.48) / 0.42, 0), 1))
        env.append(max(s1, s2) ** 1.5)
    scrape = [s * e for s, e in zip(scrape, env)]
    squish = lowpass(noise(d, rng), 300)
    squish = [s * e for s, e in zip(squish, env)]
    return mix(scrape, gain(squish, 2.0))


def sand_grain(rng):
    return gain(burst(bandpass(noise(0.012, rng), rng.uniform(1200, 2400), 2.0), 0.0005, 0.003), rng.uniform(0.3, 1.0))


def shh(seconds, rng):
    """The hiss of falling sand, its highs rolled off."""
    return lowpass(lowpass(lowpass(highpass(noise(seconds, rng), 600), 1800), 2200), 3000)


def sand():
    """Sand poured from a shovel: a swelling shhh with a grainy edge."""
    d = 1.1
    rng = random.Random(9)
    hiss = shh(d, rng)
    grains = scatter([0.0] * len(hiss), 160, d - 0.02, rng, sand_grain)
    env = [math.sin(math.pi * min(i / len(hiss) * 1.15, 1)) ** 0.8 for i in range(len(hiss))]
    return [(s + 0.6 * g) * e for s, g, e in zip(hiss, grains, env)]


def unload():
    """A load tipped out: sand rushing and bricks tumbling over each other."""
    d = 1.0
    rng = random.Random(23)
    n = samples(d)
    hiss = shh(d, rng)
    hiss = [h * math.sin(math.pi * min(i / n * 1.6, 1)) * math.exp(-i / n * 2.5) for i, h in enumerate(hiss)]
    grains = scatter(silence(d), 120, 0.7, rng, sand_grain)

    def tumble(rng):
        knock = mix(clay_clack(rng.uniform(500, 900), 0.12, 0.018),
                    gain(burst(tone(rng.uniform(110, 160), 0.12), 0.002, 0.03), 0.8))
        return gain(knock, rng.uniform(0.3, 0.8))
    bricks = [0.0] * n
    for k in range(9):                      # knocks bunch up early, then thin out as the pile settles
        place(tumble(rng), 0.04 + 0.7 * (k / 9) ** 1.6 + rng.uniform(0, 0.03), bricks)
    return lowpass(mix(gain(hiss, 1.4), gain(grains, 0.5), gain(bricks, 0.9)), 4000)


def mortar():
    """A wet slap: a dab of mortar pressed into a crack."""
    d = 0.35
    rng = random.Random(24)
    slap = burst(lowpass(lowpass(noise(d, rng), 1400), 1800), 0.0015, 0.03)
    squelch = burst(bandpass(noise(d, rng), lambda i: 650 - 400 * min(i / (0.12 * RATE), 1), 4.0), 0.004, 0.06)
    thump = burst(tone(lambda t: 70 + 60 * math.exp(-t / 0.02), d), 0.002, 0.04)
    return mix(slap, gain(squelch, 1.5), gain(thump, 0.6))


# --- rewards and refusals --------------------------------------------------

def sparkle():
    """Success chime: a rising four-note bell arpeggio with a glint on top."""
    out = arpeggio(silence(1.0), ("C6", "E6", "G6", "C7"), 0.0, 0.07, lambda f: bell(f, 0.55, 0.16),
                   levels=(0.8, 0.8, 0.8, 1.0))
    for k in range(6):
        place(gain(bell(note("C7") * (1 + 0.06 * k), 0.15, 0.04), 0.12), 0.3 + k * 0.05, out)
    return out


def chime():
    """Well done: a quick five-note arpeggio up and a shimmer of high bells."""
    rng = random.Random(25)
    out = arpeggio(silence(1.3), ("G5", "C6", "E6", "G6", "C7"), 0.0, 0.06, lambda f: bell(f, 0.7, 0.2),
                   levels=(0.7, 0.75, 0.8, 0.9, 1.0))
    shimmer = ("E7", "G6", "C7", "E7", "G6", "C7", "G6", "E7")
    return arpeggio(out, shimmer, 0.35, 0.07, lambda f: bell(f * rng.uniform(0.995, 1.005), 0.35, 0.07),
                    levels=[0.22 - 0.02 * k for k in range(len(shimmer))])


def coin():
    """A bright ding: a grace note up to a ringing bell."""
    bright = ((1.0, 1.0), (2.0, 0.3), (3.0, 0.12))
    out = silence(0.6)
    place(gain(struck(note("B5"), 0.09, 0.04, bright), 0.6), 0.0, out)
    return place(struck(note("E6"), 0.52, 0.14, bright), 0.07, out)


def coin_spend():
    """A till: the drawer's mechanical clack, then a bright two-bell pling."""
    rng = random.Random(26)
    clack = burst(lowpass(bandpass(noise(0.06, rng), 1600, 2.0), 3000), 0.0005, 0.008)
    roll = burst(lowpass(noise(0.15, rng), 400), 0.01, 0.05)
    out = mix(gain(clack, 1.2), gain(roll, 0.8), silence(0.9))
    place(bell(note("C7"), 0.8, 0.22), 0.06, out)
    return place(gain(bell(note("C7") * 1.004, 0.8, 0.22), 0.5), 0.06, out)  # a slightly detuned twin shimmers


def buzz():
    """A soft low bonk: no, that does not fit."""
    d = 0.35
    body = tone(lambda t: 120 + 70 * math.exp(-t / 0.05), d, harmonics=(1.0, 0.4, 0.15))
    return lowpass(shaped(body, envelope(len(body), 0.005, 0.1, release=0.05)), 900)


def no():
    """Uh-oh: two soft hummed notes falling a minor third."""
    def hum(freq, seconds):
        body = tone(lambda t: freq * (1 - 0.02 * t / seconds), seconds, harmonics=(1.0, 0.5, 0.25, 0.12))
        return shaped(lowpass(body, 1400), envelope(len(body), 0.02, 0.12, sustain=0.45, release=seconds * 0.4))
    out = silence(0.62)
    place(hum(note("G4"), 0.2), 0.0, out)
    return place(hum(note("E4"), 0.36), 0.25, out)


def win():
    """Win fanfare: a bright arpeggio up to a held major chord, then chimes."""
    out = arpeggio(silence(2.3), ("C5", "E5", "G5"), 0.0, 0.15, lambda f: brass(f, 0.2, 0.8))
    for name in ("C5", "E5", "G5", "C6"):
        chord = brass(note(name), 1.4, 0.55)
        chord = shaped(chord, envelope(len(chord), 0.01, 0.9, sustain=0.0, release=0.3))
        place(chord, 0.45, out)
    return arpeggio(out, ("E6", "G6", "C7", "G6", "C7", "E7"), 0.55, 0.12, lambda f: gain(bell(f, 0.4, 0.12), 0.35))


def level_win():
    """Level won: ta-ta-ta-taa on horns, a chord that rings out, bells above."""
    out = arpeggio(silence(2.0), ("G4", "C5", "E5"), 0.0, 0.12, lambda f: brass(f, 0.11, 0.8, release=0.03))
    for name in ("C5", "E5", "G5"):
        chord = brass(note(name), 1.5, 0.6)
        place(shaped(chord, envelope(len(chord), 0.01, 0.7, release=0.4)), 0.36, out)
    return arpeggio(out, ("G6", "C7", "E7"), 0.4, 0.1, lambda f: gain(bell(f, 0.5, 0.14), 0.3))


def level_fail():
    """Level lost: a gentle wah-wah-wah-waaah sliding down by half steps."""
    def wah(freq, seconds, wobble):
        body = tone(freq, seconds, harmonics=(1.0, 0.6, 0.4, 0.25, 0.12), vibrato=wobble, vib_rate=6.0)
        n = len(body)
        body = bandpass(body, lambda i: 450 + 900 * math.sin(math.pi * min(i / (0.6 * n), 1)), 1.2)
        return shaped(lowpass(body, 2000), envelope(n, 0.03, 1.0, sustain=1.0, release=seconds * 0.5))
    out = silence(1.5)
    for k, name in enumerate(("G4", "F#4", "F4")):
        place(wah(note(name), 0.3, 0.0), k * 0.3, out)
    return place(wah(note("E4"), 0.6, 0.012), 0.9, out)


# --- bangs -----------------------------------------------------------------

def pop():
    """A balloon pop: a puff of noise over a low knock, its highs softened."""
    d = 0.3
    rng = random.Random(27)
    snap = burst(lowpass(lowpass(noise(d, rng), 3500), 4500), 0.0005, 0.02)
    knock = burst(tone(lambda t: 90 + 150 * math.exp(-t / 0.01), d), 0.001, 0.04)
    return mix(snap, gain(knock, 0.7))


def fireworks():
    """A rocket: a rising whistle, a pop, then a shower of crackles."""
    rng = random.Random(28)
    out = silence(1.5)
    w = 0.6
    whistle = tone(lambda t: 900 + 1200 * t / w, w, harmonics=(1.0, 0.1), vibrato=0.01, vib_rate=9.0)
    air = bandpass(noise(w, rng), lambda i: 900 + 1200 * i / samples(w), 4.0)
    n = samples(w)
    rise = [min(i / n * 1.5, 1) * min((n - i) / (0.05 * RATE), 1) for i in range(n)]
    place(gain(shaped(mix(gain(whistle, 0.25), air), rise), 0.8), 0.0, out)
    place(pop(), 0.62, out)

    def crackle(rng):
        return gain(burst(bandpass(noise(0.01, rng), rng.uniform(1500, 3500), 2.0), 0.0003, 0.002), rng.uniform(0.2, 0.7))
    sparks = scatter(silence(0.8), 90, 0.75, rng, crackle)
    sparks = [s * math.exp(-i / (0.35 * RATE)) for i, s in enumerate(sparks)]
    return place(sparks, 0.68, out)
