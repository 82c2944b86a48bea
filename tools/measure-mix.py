#!/usr/bin/env python3
"""Peak level and clicks of a recording of the game's mixed sound.

Record a play script in a window with SDL's disk audio driver, which writes
the mix as raw signed 16-bit little-endian stereo at 44.1 kHz:

  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=mix.raw \\
      xvfb-run -a build/little-mason --script tests/play/whole-game.play

then measure it. In blocks of 1 ms it reports the peak level in dBFS and
every step from a sound to silence: a block above -34 dBFS followed, within
2 ms, by 10 ms below -60 dBFS, which is heard as a click. Abrupt drops of
20 dB or more within 2 ms (a voice cut while others play on) are listed too;
short clicks and taps have such drops of their own, so they are for looking
at, not a verdict. With the music silenced (a silent WAV in place of
sounds/music.ogg in a copy of the content folder) steps under it show too.

Usage: tools/measure-mix.py mix.raw
The exit status is 1 when there is a step to silence, else 0.
"""
import array
import math
import sys

RATE, BLOCK = 44100, 44  # frames per second; frames per block (1 ms)


def db(v):
    return 20 * math.log10(max(v, 1e-9))


def main(path):
    data = open(path, "rb").read()
    samples = array.array("h")
    samples.frombytes(data[: len(data) // 4 * 4])
    blocks = len(samples) // (2 * BLOCK)
    peaks, rms = [], []
    for k in range(blocks):
        seg = samples[k * 2 * BLOCK : (k + 1) * 2 * BLOCK]
        peaks.append(max(max(seg), -min(seg)) / 32768)
        rms.append(math.sqrt(sum(v * v for v in seg) / len(seg)) / 32768)
    print(f"{blocks * BLOCK / RATE:.1f} s recorded, peak {db(max(peaks, default=0)):.1f} dBFS")
    steps, drops = [], []
    for k in range(1, blocks - 12):
        if rms[k - 1] <= 0.02:
            continue
        if max(peaks[k + 2 : k + 12]) < 0.001 and (not steps or k - steps[-1] > 12):
            steps.append(k)
        elif max(rms[k + 1 : k + 3]) < rms[k - 1] / 10 and (not drops or k - drops[-1] > 12):
            drops.append(k)
    print(f"steps from sound to silence: {len(steps)}")
    for k in steps:
        print(f"  at {k / 1000:.3f} s, from {db(rms[k - 1]):.1f} dBFS")
    print(f"abrupt drops of 20 dB or more: {len(drops)}")
    for k in drops[:20]:
        print(f"  at {k / 1000:.3f} s, {db(rms[k - 1]):.1f} -> {db(max(rms[k + 1 : k + 3])):.1f} dBFS")
    return 1 if steps else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
