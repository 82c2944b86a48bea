"""The looping sounds: engines, pouring, water, the mixer and the yard's ambience.

Every loop repeats without a click: its periodic layers hold a whole number of
cycles in the loop, its noise beds are cross-faded from the end into the start,
and its separate events are rendered past the end and folded back onto the start.
"""
import math
import random

from soundgen.effects import woodblock
from soundgen.synth import (RATE, TAU, bandpass, burst, fold_loop, gain, highpass, loop_crossfade,
                            lowpass, mix, noise, place, samples, scatter, shaped, silence, tone)


def soft_pulse(phase, rise, fall):
    """A click-free pulse over one period (phase 0..1): smooth rise, exponential fall."""
    return (1 - math.exp(-phase / rise)) * math.exp(-phase / fall)


def pulse_train(n, rate, rise, fall):
    return [soft_pulse((i / RATE * rate) % 1.0, rise, fall) / 0.6 for i in range(n)]


def engine(hum_hz, pulse_rate, rumble_hz, seed, harmonics=(1.0, 0.5, 0.3, 0.15), loop=2.0, fade=0.25):
    """A small engine: firing pulses over a hum, and a pulsing rumble of noise.

    hum_hz * loop and pulse_rate * loop must be whole numbers, so the loop's end meets its start."""
    n = samples(loop)
    hum = tone(hum_hz, loop, harmonics=harmonics)
    tonal = [h * (0.45 + 0.55 * c) for h, c in zip(hum, pulse_train(n, pulse_rate, 0.06, 0.25))]
    rumble = highpass(lowpass(lowpass(noise(loop + fade, random.Random(seed)), rumble_hz), rumble_hz), 30)
    pulses = pulse_train(len(rumble), pulse_rate, 0.05, 0.2)
    rumble = loop_crossfade([r * p for r, p in zip(rumble, pulses)], loop, fade)
    return mix(gain(tonal, 0.6), gain(rumble, 2.2))


def truck_engine():
    """Friendly diesel: 12 firing pulses a second over a low hum."""
    return engine(50.0, 12.0, 500, seed=5)


def engine_idle():
    """A soft putter standing still: 7 slow pulses a second, few overtones."""
    return engine(40.0, 7.0, 350, seed=30, harmonics=(1.0, 0.35, 0.12))


def engine_drive():
    """The same engine pulling away: higher hum, 20 pulses a second."""
    return engine(70.0, 20.0, 700, seed=31)


def pour():
    """Cement sliding down a chute: a soft hiss full of small grains, 2 s loop."""
    loop, fade = 2.0, 0.3
    rng = random.Random(6)
    total = loop + fade
    hiss = bandpass(noise(total, rng), 1400, 0.7)
    hiss = lowpass(lowpass(lowpass(hiss, 2000), 2400), 3000)
    wobble = [0.75 + 0.25 * math.sin(TAU * 1.5 * i / RATE) * math.sin(TAU * 0.5 * i / RATE) for i in range(len(hiss))]
    hiss = [h * w for h, w in zip(hiss, wobble)]

    def grain(rng):
        return gain(burst(bandpass(noise(0.025, rng), rng.uniform(500, 1600), 3.0), 0.001, 0.006), rng.uniform(0.5, 1.4))
    grains = scatter([0.0] * len(hiss), 220, total - 0.03, rng, grain)
    gloop = lowpass(noise(total, rng), 180)
    body = mix(hiss, gain(grains, 0.8), gain(gloop, 3.0))
    return loop_crossfade(body, loop, fade)


def water():
    """Water running into a drum: soft burble and rising bubbles, 2 s loop."""
    loop, fade = 2.0, 0.3
    rng = random.Random(8)
    total = loop + fade
    flow = lowpass(bandpass(noise(total, rng), 600, 0.6), 1500)

    def bubble(rng):
        f0, d = rng.uniform(350, 900), rng.uniform(0.03, 0.07)
        b = burst(tone(lambda t: f0 * (1 + 0.8 * t / d), d), 0.004, d / 3)
        return gain(b, rng.uniform(0.5, 1.0))
    bubbles = scatter([0.0] * len(flow), 60, total - 0.08, rng, bubble)
    return loop_crossfade(mix(gain(flow, 1.2), bubbles), loop, fade)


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
        kn = burst(kn, 0.003, 0.04)
        place(gain(kn, 0.5 + 0.15 * (k % 2)), 0.1 + k * 0.5, knocks)
    return mix(gain(hum, 0.35), gain(rumble, 4.0), knocks)


def chirp(rng):
    """One small bird's call: two to four quick whistled sweeps."""
    base = rng.uniform(2200, 3400)
    up = rng.random() < 0.5
    count = rng.randint(2, 4)
    d = rng.uniform(0.05, 0.09)
    call = silence(count * (d + 0.04))
    for k in range(count):
        sweep = tone(lambda t: base * (1 + (0.25 if up else -0.2) * t / d), d, harmonics=(1.0, 0.08))
        place(shaped(sweep, [math.sin(math.pi * i / len(sweep)) ** 2 for i in range(len(sweep))]), k * (d + 0.04), call)
    return gain(call, rng.uniform(0.3, 1.0))


def ambience_yard():
    """A building yard far off on a fine day: a breeze, birds, distant hammering, 12 s loop."""
    loop, fade = 12.0, 1.5
    rng = random.Random(32)
    breeze = lowpass(lowpass(noise(loop + fade, rng), 500), 700)
    breeze = [b * (0.8 + 0.2 * math.sin(TAU * i / samples(loop + fade))) for i, b in enumerate(breeze)]
    breeze = loop_crossfade(breeze, loop, fade)
    birds = fold_loop(scatter(silence(loop + 1.0), 9, loop, rng, chirp), loop)
    hammer = silence(loop + 1.0)
    for start in (1.3, 6.8):                    # two bouts of far-off hammering
        for k in range(rng.randint(3, 5)):
            place(lowpass(woodblock(rng.uniform(380, 420), 0.15, seed=33 + k), 1200), start + k * 0.42, hammer)
    hammer = fold_loop(hammer, loop)
    return mix(gain(breeze, 2.5), gain(birds, 0.8), hammer)
