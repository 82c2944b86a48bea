"""Building blocks of the game's sounds: oscillators, noise, filters, envelopes.

A layer is a list of float samples at RATE, full scale at 1.0. Every block
takes and returns layers, so a sound is a few lines of mixing and shaping.
"""
import math

RATE = 22050
TAU = 2 * math.pi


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


def burst(layer, attack, decay):
    """A layer under a percussive envelope: quick rise, exponential fall."""
    return shaped(layer, envelope(len(layer), attack, decay))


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
    """Fold the part past loop_seconds back over the start with an equal-power fade.

    For continuous layers (noise beds), whose start and end do not match."""
    n, x = samples(loop_seconds), samples(fade_seconds)
    assert len(layer) >= n + x
    out = layer[:n]
    for i in range(x):
        t = i / x
        out[i] = layer[i] * math.sin(t * math.pi / 2) + layer[n + i] * math.cos(t * math.pi / 2)
    return out


def fold_loop(layer, loop_seconds):
    """Add everything past loop_seconds onto the start, as many times round as it reaches.

    For layers of separate events (notes, chirps, knocks) rendered from a silent
    start: the tails of the last events then ring on over the first ones, exactly
    as they would when the loop repeats, so the join is seamless."""
    n = samples(loop_seconds)
    out = [0.0] * n
    for i, v in enumerate(layer):
        out[i % n] += v
    return out


def normalise(layer, peak):
    top = max(abs(v) for v in layer) or 1.0
    return [v * peak / top for v in layer]


def note(name):
    """Frequency of a note such as 'C5' or 'F#4' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


BELL_PARTIALS = ((1.0, 1.0), (2.76, 0.25), (5.4, 0.06))    # glockenspiel: soft inharmonic overtones
MALLET_PARTIALS = ((1.0, 1.0), (3.93, 0.22), (9.2, 0.03))  # marimba bar: a dull fourth-harmonic knock


def struck(freq, seconds, decay, partials, release=0.4):
    """A struck bar: sines at the partials' ratios of freq (none above 6 kHz) under one decay."""
    n = samples(seconds)
    layers = [tone(freq * ratio, seconds, harmonics=(level,)) for ratio, level in partials if freq * ratio < 6000]
    return shaped(mix(*layers), envelope(n, 0.003, decay, release=seconds * release))


def bell(freq, seconds, decay):
    """Soft glockenspiel tone."""
    return struck(freq, seconds, decay, BELL_PARTIALS)


def brass(freq, seconds, level=1.0, sustain=0.6, release=0.08):
    """A soft horn note: odd and even harmonics rolled off, a little vibrato."""
    body = tone(freq, seconds, harmonics=(1.0, 0.5, 0.33, 0.2, 0.1), vibrato=0.005, vib_rate=5.5)
    body = lowpass(body, 3000)
    return gain(shaped(body, envelope(len(body), 0.02, 0.5, sustain=sustain, release=release)), level)


def arpeggio(into, names, at, step, make, levels=None):
    """Place make(frequency) for each note name, one every `step` seconds from `at`."""
    for k, name in enumerate(names):
        level = levels[k] if levels else 1.0
        place(gain(make(note(name)), level), at + k * step, into)
    return into


def scatter(into, count, span, rng, make):
    """Place `count` events made by make(rng) at random times in [0, span) seconds."""
    for _ in range(count):
        at = rng.uniform(0, span)
        place(make(rng), at, into)
    return into
