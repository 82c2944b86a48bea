#!/usr/bin/env python3
"""Idle processor time in a window: the game standing in a scene against the
bare window program drawing that scene's full-screen picture, in turn, in one
run. Run it on a display (xvfb-run on a machine without one):

    xvfb-run -a -s "-screen 0 1280x720x24" bench/window/idle.py [--runs 3] [--seconds 10]

Each run is a fresh process. The game plays bench/window/idle-CASE.play in a
window and is measured from the screenshot the script takes once it stands
(its pictures in the disk cache of a data folder that the first, unmeasured
run filled); the bare program (build/bench/bare_window) from the line it
prints after its first frame. Both settle for a second, then their processor
time (every thread, from /proc) over SECONDS is a share of one core. Prints
each run, the medians and the ratio game / bare of each case.
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TICKS = os.sysconf("SC_CLK_TCK")

# case -> the picture the bare program draws (the scene's full-screen background)
CASES = {
    "menu": "menu-background.svg",
    "level": "sky-background.svg",
    "card": "sky-background.svg",
}


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def share_of_a_core(proc, seconds, settle=1.0):
    time.sleep(settle)
    c0, t0 = cpu_seconds(proc.pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = cpu_seconds(proc.pid), time.monotonic()
    return (c1 - c0) / (t1 - t0)


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def bare_run(build, png, seconds):
    proc = subprocess.Popen([os.path.join(build, "bench", "bare_window"), "window", png],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        if proc.stdout.readline().strip() != "ready":
            raise RuntimeError("the bare program did not start (is there a display?)")
        return share_of_a_core(proc, seconds)
    finally:
        stop(proc)


def game_run(build, case, data, shots, seconds, measure=True):
    ready = os.path.join(shots, "ready.png")
    if os.path.exists(ready):
        os.remove(ready)
    script = os.path.join(HERE, f"idle-{case}.play")
    proc = subprocess.Popen([os.path.join(build, "little-mason"), "--script", script,
                             "--data-dir", data, "--screenshot-dir", shots],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 120
        while not os.path.exists(ready):
            if proc.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"the game did not reach the idle point of {script}")
            time.sleep(0.05)
        return share_of_a_core(proc, seconds) if measure else 0
    finally:
        stop(proc)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("cases", nargs="*", default=list(CASES))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="lm-idle-") as work:
        data, shots = os.path.join(work, "data"), os.path.join(work, "shots")
        for case in args.cases:
            png = os.path.join(work, case + ".png")
            svg = os.path.join(ROOT, "content", "sprites", CASES[case])
            subprocess.run([os.path.join(args.build, "bench", "bare_window"), "png", svg, png],
                           check=True)
            game_run(args.build, case, data, shots, 0, measure=False)  # fills the cache
            bare, game = [], []
            for i in range(args.runs):
                bare.append(bare_run(args.build, png, args.seconds))
                game.append(game_run(args.build, case, data, shots, args.seconds))
                print(f"{case} run {i + 1}: bare {bare[-1] * 100:.1f} %, "
                      f"game {game[-1] * 100:.1f} % of a core", flush=True)
            b, g = statistics.median(bare), statistics.median(game)
            print(f"{case} median: bare {b * 100:.1f} %, game {g * 100:.1f} %, "
                  f"ratio {g / b:.2f}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
