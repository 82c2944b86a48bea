#!/usr/bin/env python3
"""Makes every sound of the game procedurally and writes content/sounds/*.wav.

Mono 16-bit PCM at 22050 Hz, standard library only. Each sound is built from
a few oscillators, filtered noise and envelopes, then scaled so its peak sits
at -3 dBFS. Random parts use fixed seeds, so a rerun writes the same files.
Loops (truck-engine, pour, water, mixer) repeat without a click: their
periodic layers hold a whole number of cycles and their noise layers are
cross-faded from the end into the start.

Usage: tools/make-sounds.py [output folder]   (default: content/sounds)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 10 ** (-3 / 20)        # -3 dBFS: short sounds
QUIET_PEAK = 10 ** (-6 / 20)  # -6 dBFS: loops and long hisses, which play under the rest
TAU = 2 * math.pi


# --- building blocks -------------------------------------------------------

def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix(*layers):
    """Sum layers sample by sample; shorter layers count as silence past their end."""
    out = [0.0] * max(len(layer) for layer in layers)
    for layer in layers:
        for i, v in enumerate(layer):
            out[i] += v
    return out


def place(layer, at_seconds, into):
    """Add layer into the list `into`, starting at the given time."""
    start = samples(at_seconds)
    for i, v in enumerate(layer):
        if start + i < len(into):
            into[start + i] += v
    return into


def gain(layer, g):
    return [v * g for v in layer]


def envelope(n, attack, decay, sustain=0.0, release=0.0, hold=0.0):
    """Attack and release are linear ramps; decay falls exponentially to sustain (seconds)."""
    out = []
    a, h, r = samples(attack), samples(hold), samples(release)
    for i in range(n):
        t = i / RATE
        if i < a:
            v = i / max(a, 1)
        elif i < a + h:
            v = 1.0
        else:
            td = t - (a + h) / RATE
            v = sustain + (1 - sustain) * math.exp(-td / decay) if decay > 0 else sustain
        if r and i >= n - r:
            v *= (n - i) / r
        out.append(v)
    return out


def shaped(layer, env):
    return [v * e for v, e in zip(layer, env)]


def tone(freq, seconds, harmonics=(1.0,), phase=0.0, vibrato=0.0, vib_rate=5.0):
    """Sum of harmonics of freq; freq may be a function of time (a glide)."""
    n = samples(seconds)
    out = []
    ph = phase
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * t)
        ph += TAU * f / RATE
        out.append(sum(a * math.sin(k * ph) for k, a in enumerate(harmonics, 1)))
    return out


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(samples(seconds))]


def lowpass(layer, cutoff):
    """One-pole low-pass; cutoff in Hz (or a function of the sample index)."""
    out, y = [], 0.0
    for i, x in enumerate(layer):
        fc = cutoff(i) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TAU * fc / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(layer, cutoff):
    low = lowpass(layer, cutoff)
    return [x - l for x, l in zip(layer, low)]


def bandpass(layer, centre, q):
    """Band-pass biquad with constant peak gain; centre may vary per sample (a function)."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    coeffs = None
    for i, x in enumerate(layer):
        if coeffs is None or callable(centre) and i % 16 == 0:
            fc = centre(i) if callable(centre) else centre
            w = TAU * fc / RATE
            alpha = math.sin(w) / (2 * q)
            a0 = 1 + alpha
            coeffs = (alpha / a0, 0.0, -alpha / a0, -2 * math.cos(w) / a0, (1 - alpha) / a0)
        b0, b1, b2, a1, a2 = coeffs
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def fade_edges(layer, fade_in=0.003, fade_out=0.01):
    n = len(layer)
    a, r = samples(fade_in), samples(fade_out)
    out = list(layer)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(r, n)):
        out[n - 1 - i] *= i / r
    return out


def loop_crossfade(layer, loop_seconds, fade_seconds):
    """Fold the part past loop_seconds back over the start with an equal-power fade."""
    n, x = samples(loop_seconds), samples(fade_seconds)
    assert len(layer) >= n + x
    out = layer[:n]
    for i in range(x):
        t = i / x
        out[i] = layer[i] * math.sin(t * math.pi / 2) + layer[n + i] * math.cos(t * math.pi / 2)
    return out


def normalise(layer, peak=PEAK):
    top = max(abs(v) for v in layer) or 1.0
    return [v * peak / top for v in layer]


def note(name):
    """Frequency of a note such as 'C5' or 'F#4' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def bell(freq, seconds, decay):
    """Soft glockenspiel tone: a sine with quiet inharmonic partials, none above 6 kHz."""
    n = samples(seconds)
    partials = [tone(freq * ratio, seconds, harmonics=(level,))
                for ratio, level in ((1.0, 1.0), (2.76, 0.25), (5.4, 0.06)) if freq * ratio < 6000]
    return shaped(mix(*partials), envelope(n, 0.003, decay, release=seconds * 0.4))


# --- the sounds ------------------------------------------------------------

def tap():
    d = 0.12
    body = tone(lambda t: 300 + 600 * math.exp(-t / 0.012), d)
    body = shaped(body, envelope(len(body), 0.002, 0.035))
    puff = lowpass(noise(d, random.Random(1)), 1800)
    puff = shaped(puff, envelope(len(puff), 0.001, 0.008))
    return mix(body, gain(puff, 0.3))


def click():
    d = 0.07
    body = tone(lambda t: 1000 + 500 * math.exp(-t / 0.006), d, harmonics=(1.0, 0.2))
    body = shaped(body, envelope(len(body), 0.001, 0.012))
    tick = bandpass(noise(d, random.Random(2)), 2500, 2.0)
    tick = shaped(tick, envelope(len(tick), 0.0005, 0.004))
    return mix(body, gain(tick, 0.8))


def drop():
    """Wooden clunk: a low thump and the knock of a hollow plank."""
    d = 0.4
    thump = tone(lambda t: 85 + 90 * math.exp(-t / 0.03), d)
    thump = shaped(thump, envelope(len(thump), 0.002, 0.09))
    knock = mix(tone(420, d), gain(tone(690, d), 0.6), gain(tone(1130, d), 0.3))
    knock = shaped(knock, envelope(len(knock), 0.001, 0.035))
    hit = bandpass(noise(d, random.Random(3)), 700, 1.5)
    hit = shaped(hit, envelope(len(hit), 0.001, 0.012))
    return mix(thump, gain(knock, 0.35), gain(hit, 0.8))


def brick_place():
    """Clay on clay: a short bright clack over a small thud."""
    d = 0.3
    clack = mix(tone(930, d), gain(tone(1480, d), 0.6), gain(tone(2210, d), 0.2))
    clack = shaped(clack, envelope(len(clack), 0.001, 0.025))
    grit = lowpass(bandpass(noise(d, random.Random(4)), 1500, 1.2), 3000)
    grit = shaped(grit, envelope(len(grit), 0.001, 0.015))
    thud = tone(lambda t: 110 + 60 * math.exp(-t / 0.02), d)
    thud = shaped(thud, envelope(len(thud), 0.002, 0.06))
    settle = shaped(mix(tone(930, 0.08), gain(tone(1480, 0.08), 0.6)), envelope(samples(0.08), 0.001, 0.015, release=0.02))
    out = mix(gain(clack, 0.5), gain(grit, 0.6), thud)
    return place(gain(settle, 0.18), 0.045, out)  # the brick settles once


def soft_pulse(phase, rise, fall):
    """A click-free pulse over one period (phase 0..1): smooth rise, exponential fall."""
    return (1 - math.exp(-phase / rise)) * math.exp(-phase / fall)


def truck_engine():
    """Friendly diesel idle: 12 firing pulses a second over a low hum, 2 s loop."""
    loop, fade = 2.0, 0.25
    rng = random.Random(5)
    n = samples(loop)
    hum = tone(50.0, loop, harmonics=(1.0, 0.5, 0.3, 0.15))
    pulse_rate = 12.0
    chug = []
    for i in range(n):
        t = i / RATE
        p = (t * pulse_rate) % 1.0
        chug.append(soft_pulse(p, 0.06, 0.25) / 0.6)
    tonal = [h * (0.45 + 0.55 * c) for h, c in zip(hum, chug)]
    rumble = highpass(lowpass(lowpass(noise(loop + fade, rng), 500), 500), 30)
    pulses = []
    for i in range(len(rumble)):
        t = i / RATE
        p = (t * pulse_rate) % 1.0
        pulses.append(soft_pulse(p, 0.05, 0.2) / 0.6)
    rumble = loop_crossfade([r * p for r, p in zip(rumble, pulses)], loop, fade)
    return mix(gain(tonal, 0.6), gain(rumble, 2.2))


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


def pour():
    """Cement sliding down a chute: a soft hiss full of small grains, 2 s loop."""
    loop, fade = 2.0, 0.3
    rng = random.Random(6)
    total = loop + fade
    hiss = bandpass(noise(total, rng), 1400, 0.7)
    hiss = lowpass(lowpass(lowpass(hiss, 2000), 2400), 3000)
    wobble = [0.75 + 0.25 * math.sin(TAU * 1.5 * i / RATE) * math.sin(TAU * 0.5 * i / RATE) for i in range(len(hiss))]
    hiss = [h * w for h, w in zip(hiss, wobble)]
    grains = [0.0] * len(hiss)
    for _ in range(220):
        at = rng.uniform(0, total - 0.03)
        g = bandpass(noise(0.025, rng), rng.uniform(500, 1600), 3.0)
        g = shaped(g, envelope(len(g), 0.001, 0.006))
        place(gain(g, rng.uniform(0.5, 1.4)), at, grains)
    gloop = lowpass(noise(total, rng), 180)
    body = mix(hiss, gain(grains, 0.8), gain(gloop, 3.0))
    return loop_crossfade(body, loop, fade)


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


def water():
    """Water running into a drum: soft burble and rising bubbles, 2 s loop."""
    loop, fade = 2.0, 0.3
    rng = random.Random(8)
    total = loop + fade
    flow = lowpass(bandpass(noise(total, rng), 600, 0.6), 1500)
    bubbles = [0.0] * len(flow)
    for _ in range(60):
        at = rng.uniform(0, total - 0.08)
        f0 = rng.uniform(350, 900)
        d = rng.uniform(0.03, 0.07)
        b = tone(lambda t, f0=f0, d=d: f0 * (1 + 0.8 * t / d), d)
        b = shaped(b, envelope(len(b), 0.004, d / 3))
        place(gain(b, rng.uniform(0.5, 1.0)), at, bubbles)
    return loop_crossfade(mix(gain(flow, 1.2), bubbles), loop, fade)


def sand():
    """Sand poured from a shovel: a swelling shhh with a grainy edge."""
    d = 1.1
    rng = random.Random(9)
    shh = lowpass(lowpass(lowpass(highpass(noise(d, rng), 600), 1800), 2200), 3000)
    grains = [0.0] * len(shh)
    for _ in range(160):
        at = rng.uniform(0, d - 0.02)
        g = shaped(bandpass(noise(0.012, rng), rng.uniform(1200, 2400), 2.0), envelope(samples(0.012), 0.0005, 0.003))
        place(gain(g, rng.uniform(0.3, 1.0)), at, grains)
    env = [math.sin(math.pi * min(i / len(shh) * 1.15, 1)) ** 0.8 for i in range(len(shh))]
    return [(s + 0.6 * g) * e for s, g, e in zip(shh, grains, env)]


def mixer():
    """Concrete mixer turning: motor hum, a slow drum rumble and tumbling knocks, 2 s loop."""
    loop, fade = 2.0, 0.3
    rng = random.Random(10)
    total = loop + fade
    hum = tone(100.0, loop, harmonics=(1.0, 0.35, 0.2, 0.1))
    hum = [h * (0.8 + 0.2 * math.sin(TAU * 1.0 * i / RATE)) for i, h in enumerate(hum)]
    rumble = highpass(lowpass(lowpass(noise(total, rng), 220), 220), 30)
    rumble = [r * (0.7 + 0.3 * math.sin(TAU * 1.0 * i / RATE)) for i, r in enumerate(rumble)]
    rumble = loop_crossfade(rumble, loop, fade)
    knocks = [0.0] * samples(loop)
    for k in range(4):                          # four tumbles per loop, evenly spaced so they repeat
        k_len = 0.16
        kn = mix(tone(lambda t: 140 + 80 * math.exp(-t / 0.02), k_len), gain(bandpass(noise(k_len, rng), 500, 1.5), 0.6))
        kn = shaped(kn, envelope(len(kn), 0.003, 0.04))
        place(gain(kn, 0.5 + 0.15 * (k % 2)), 0.1 + k * 0.5, knocks)
    return mix(gain(hum, 0.35), gain(rumble, 4.0), knocks)


def sparkle():
    """Success chime: a rising four-note bell arpeggio with a glint on top."""
    out = silence(1.0)
    for k, name in enumerate(("C6", "E6", "G6", "C7")):
        place(gain(bell(note(name), 0.55, 0.16), 0.8 if k < 3 else 1.0), k * 0.07, out)
    for k in range(6):
        place(gain(bell(note("C7") * (1 + 0.06 * k), 0.15, 0.04), 0.12), 0.3 + k * 0.05, out)
    return out


def win():
    """Win fanfare: a bright arpeggio up to a held major chord, then chimes."""
    def brass(freq, seconds, level=1.0):
        body = tone(freq, seconds, harmonics=(1.0, 0.5, 0.33, 0.2, 0.1), vibrato=0.005, vib_rate=5.5)
        body = lowpass(body, 3000)
        return gain(shaped(body, envelope(len(body), 0.02, 0.5, sustain=0.6, release=0.08)), level)
    out = silence(2.3)
    for k, name in enumerate(("C5", "E5", "G5")):
        place(brass(note(name), 0.2, 0.8), k * 0.15, out)
    for name in ("C5", "E5", "G5", "C6"):
        chord = brass(note(name), 1.4, 0.55)
        chord = shaped(chord, envelope(len(chord), 0.01, 0.9, sustain=0.0, release=0.3))
        place(chord, 0.45, out)
    for k, name in enumerate(("E6", "G6", "C7", "G6", "C7", "E7")):
        place(gain(bell(note(name), 0.4, 0.12), 0.35), 0.55 + k * 0.12, out)
    return out


def whoosh():
    """A slide: noise through a band that sweeps up and back down."""
    d = 0.5
    rng = random.Random(11)
    n = samples(d)
    sweep = lambda i: 350 + 1500 * math.sin(math.pi * i / n) ** 2
    body = bandpass(noise(d, rng), sweep, 1.4)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return [b * e for b, e in zip(body, env)]


# name: (maker, is a loop, peak level)
SOUNDS = {
    "tap": (tap, False, PEAK),
    "click": (click, False, PEAK),
    "drop": (drop, False, PEAK),
    "brick-place": (brick_place, False, PEAK),
    "truck-engine": (truck_engine, True, QUIET_PEAK),
    "truck-horn": (truck_horn, False, PEAK),
    "pour": (pour, True, QUIET_PEAK),
    "spread": (spread, False, QUIET_PEAK),
    "water": (water, True, QUIET_PEAK),
    "sand": (sand, False, QUIET_PEAK),
    "mixer": (mixer, True, QUIET_PEAK),
    "sparkle": (sparkle, False, PEAK),
    "win": (win, False, PEAK),
    "whoosh": (whoosh, False, PEAK),
}


def write_wav(path, layer):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in layer)
        w.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, (make, is_loop, peak) in SOUNDS.items():
        layer = make()
        if not is_loop:
            layer = fade_edges(layer)
        layer = normalise(layer, peak)
        write_wav(os.path.join(folder, name + ".wav"), layer)
        print(f"{name}.wav  {len(layer) / RATE:.2f} s{'  loop' if is_loop else ''}")


if __name__ == "__main__":
    main()
