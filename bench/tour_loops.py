#!/usr/bin/env python3
"""Memory over a long game in one process: the levels tour played LOOPS times
in a row by one headless game (one play script made of the tour's commands
repeated, progress set back to the first level before each round, the later
rounds from the level select on; its checks are left out, since the later
rounds start from what the earlier ones saved).
A screenshot ends each round; the game's resident memory (VmRSS) is read the
moment it appears, and the readings about round 10 and at the end are
compared (the medians of ten rounds each).

    bench/tour_loops.py [--loops 200] [--build build]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def tour_round(n):
    lines = []
    with open(os.path.join(ROOT, "tests", "play", "levels-tour.play")) as f:
        for line in f:
            word = line.split("#", 1)[0].split()
            if not word or word[0] in ("expect", "screenshot"):
                continue
            lines.append(line.rstrip("\n"))
    if n > 1:
        # The vehicle is chosen already: later rounds start at the level select.
        lines = ["scene LevelSelect", "frames 2"] + lines[lines.index("tap Levels/Level1"):]
    return ["setting level 1"] + lines + [f"screenshot round-{n:04d}"]


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--loops", type=int, default=200)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="lm-loops-") as work:
        script = os.path.join(work, "loops.play")
        with open(script, "w") as f:
            for n in range(1, args.loops + 1):
                f.write("\n".join(tour_round(n)) + "\n")
        shots = os.path.join(work, "shots")
        proc = subprocess.Popen([os.path.join(args.build, "little-mason"), "--headless",
                                 "--script", script, "--data-dir", os.path.join(work, "data"),
                                 "--screenshot-dir", shots],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        rss, n = {}, 1
        while n <= args.loops and proc.poll() is None:
            if os.path.exists(os.path.join(shots, f"round-{n:04d}.png")):
                rss[n] = rss_kb(proc.pid)
                if n in (1, 10, 50, 100, 150, 200) or n == args.loops:
                    print(f"after round {n}: {rss[n]} kB", flush=True)
                n += 1
            else:
                time.sleep(0.005)
        code = proc.wait()
        if code != 0 or n <= args.loops:
            print(f"the game stopped at round {n} (exit {code}): {proc.stderr.read()[-400:]}")
            return 1
        # Each reading is taken while a screenshot is written, so it wavers by a
        # megabyte or so: the medians of ten rounds about round 10 and of the
        # last ten are compared.
        early = statistics.median(rss[n] for n in range(max(1, 6), min(args.loops, 15) + 1))
        late = statistics.median(rss[n] for n in range(max(1, args.loops - 9), args.loops + 1))
        print(f"median of rounds 6-15: {early:.0f} kB, of the last ten: {late:.0f} kB, "
              f"ratio {late / early:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
