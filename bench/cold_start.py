#!/usr/bin/env python3
"""Cold start headless: the processor time of the whole process that starts
the game on an empty data folder (nothing in the disk cache) and draws the
splash's first frame, against the bare program that rasterises the splash's
background once and presents it, in turn, RUNS of each:

    bench/cold_start.py [--runs 9] [--build build]

The game plays bench/window/first-frame.play headless with frame times
written to /dev/null (so that its frame is drawn); the bare program is
`bare_window svg content/sprites/splash-background.svg`. Each run is a fresh
process; its user and system time come from the kernel (wait4). Prints each
pair, the medians and their ratio, and the median of the pairs' ratios.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def run(argv):
    """(processor seconds, wall seconds) of one process, or an error when it fails."""
    start = time.monotonic()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError(f"{argv[0]} ended with {proc.returncode}")
    return usage.ru_utime + usage.ru_stime, wall


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()
    svg = os.path.join(ROOT, "content", "sprites", "splash-background.svg")
    script = os.path.join(HERE, "window", "first-frame.play")
    bare_argv = [os.path.join(args.build, "bench", "bare_window"), "svg", svg]
    env_game = os.path.join(args.build, "little-mason")
    bare, game = [], []
    with tempfile.TemporaryDirectory(prefix="lm-cold-") as work:
        data = os.path.join(work, "data")
        game_argv = [env_game, "--headless", "--script", script, "--data-dir", data,
                     "--frame-times", os.devnull]
        for i in range(args.runs):
            bare.append(run(bare_argv))
            shutil.rmtree(data, ignore_errors=True)
            game.append(run(game_argv))
            print(f"run {i + 1}: bare {bare[-1][0] * 1000:.0f} ms ({bare[-1][1] * 1000:.0f} ms wall), "
                  f"game {game[-1][0] * 1000:.0f} ms ({game[-1][1] * 1000:.0f} ms wall)", flush=True)
    b = statistics.median(c for c, _ in bare)
    g = statistics.median(c for c, _ in game)
    pairs = statistics.median(gc / bc for (gc, _), (bc, _) in zip(game, bare))
    print(f"median processor time: bare {b * 1000:.0f} ms, game {g * 1000:.0f} ms, "
          f"ratio {g / b:.2f} (median of the pairs' ratios {pairs:.2f})")


if __name__ == "__main__":
    sys.exit(main())
