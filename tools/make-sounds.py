#!/usr/bin/env python3
"""Makes every sound of the game procedurally and writes content/sounds/*.ogg.

Each sound is built at 22050 Hz mono from oscillators, filtered noise and
envelopes (tools/soundgen/, Python standard library only), scaled to its peak
level and encoded to Ogg Vorbis by oggenc (vorbis-tools). Random parts use fixed
seeds and every stream a fixed serial number, so a rerun writes the same files.

Usage: tools/make-sounds.py [output folder [name ...]]
  output folder: default content/sounds; names: make only these sounds
"""
import math
import os
import struct
import subprocess
import sys
import zlib

from soundgen import effects, loops, music
from soundgen.synth import RATE, fade_edges, normalise

EFFECT = 10 ** (-3 / 20)   # -3 dBFS: short sounds
UNDER = 10 ** (-6 / 20)    # -6 dBFS: loops and long hisses, which play under the effects
MUSIC = 10 ** (-12 / 20)   # -12 dBFS: the tune, under everything
AMBIENCE = 10 ** (-18 / 20)  # -18 dBFS: the yard's background

QUALITY = 2  # Vorbis quality: about 40 kbit/s at this rate, clean for these soft sounds

# name: (maker, is a loop, peak level)
SOUNDS = {
    "tap": (effects.tap, False, EFFECT),
    "click": (effects.click, False, EFFECT),
    "drop": (effects.drop, False, EFFECT),
    "brick-place": (effects.brick_place, False, EFFECT),
    "truck-engine": (loops.truck_engine, True, UNDER),
    "truck-horn": (effects.truck_horn, False, EFFECT),
    "pour": (loops.pour, True, UNDER),
    "spread": (effects.spread, False, UNDER),
    "water": (loops.water, True, UNDER),
    "sand": (effects.sand, False, UNDER),
    "mixer": (loops.mixer, True, UNDER),
    "sparkle": (effects.sparkle, False, EFFECT),
    "win": (effects.win, False, EFFECT),
    "whoosh": (effects.whoosh, False, EFFECT),
    "coin": (effects.coin, False, EFFECT),
    "coin-spend": (effects.coin_spend, False, EFFECT),
    "buzz": (effects.buzz, False, EFFECT),
    "no": (effects.no, False, EFFECT),
    "chime": (effects.chime, False, EFFECT),
    "yes": (effects.yes, False, EFFECT),
    "tick": (effects.tick, False, EFFECT),
    "countdown": (effects.countdown, False, EFFECT),
    "level-win": (effects.level_win, False, EFFECT),
    "level-fail": (effects.level_fail, False, EFFECT),
    "engine-idle": (loops.engine_idle, True, UNDER),
    "engine-drive": (loops.engine_drive, True, UNDER),
    "unload": (effects.unload, False, EFFECT),
    "pop": (effects.pop, False, EFFECT),
    "fireworks": (effects.fireworks, False, EFFECT),
    "key": (effects.key, False, EFFECT),
    "page": (effects.page, False, EFFECT),
    "mortar": (effects.mortar, False, EFFECT),
    "ambience-yard": (loops.ambience_yard, True, AMBIENCE),
    "music": (music.music, True, MUSIC),
}


def run(command, name, **kwargs):
    try:
        return subprocess.run(command, check=True, **kwargs)
    except FileNotFoundError:
        sys.exit(f"make-sounds: {command[0]} is not installed (Debian package vorbis-tools)")
    except subprocess.CalledProcessError as e:
        sys.exit(f"make-sounds: {command[0]} failed on {name} (exit {e.returncode})")


def encode(path, name, layer):
    """Encode 16-bit mono PCM through oggenc; the serial comes from the name, so runs repeat."""
    pcm = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in layer)
    run(["oggenc", "--quiet", "--raw", "--raw-bits=16", "--raw-chan=1", f"--raw-rate={RATE}",
         "--raw-endianness=0", f"--quality={QUALITY}", f"--serial={zlib.crc32(name.encode())}",
         "--output", path, "-"], name, input=pcm)


def decoded_peak(path, name):
    raw = run(["oggdec", "--quiet", "--raw", "--output", "-", path], name, capture_output=True).stdout
    decoded = struct.unpack(f"<{len(raw) // 2}h", raw)
    return max(abs(v) for v in decoded) / 32768


def write_ogg(path, name, layer, peak):
    """Write the layer with its decoded peak as near `peak` as a few tries get it.

    Lossy coding moves a peak by up to 2 dB (most in noisy sounds), so each
    encoding is measured and the layer encoded again rescaled; the closest try
    is kept (a quarter dB is close enough to stop)."""
    target, tries = peak, []
    for _ in range(4):
        encode(path, name, normalise(layer, target))
        actual = decoded_peak(path, name)
        miss = abs(math.log10(actual / peak) * 20)
        if miss < 0.25:
            return
        tries.append((miss, target))
        target *= peak / actual
    encode(path, name, normalise(layer, min(tries)[1]))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "sounds")
    only = set(sys.argv[2:])
    os.makedirs(folder, exist_ok=True)
    for name, (make, is_loop, peak) in SOUNDS.items():
        if only and name not in only:
            continue
        layer = make()
        if not is_loop:
            layer = fade_edges(layer)
        write_ogg(os.path.join(folder, name + ".ogg"), name, layer, peak)
        print(f"{name}.ogg  {len(layer) / RATE:.2f} s{'  loop' if is_loop else ''}")


if __name__ == "__main__":
    main()
