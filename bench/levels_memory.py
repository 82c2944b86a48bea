#!/usr/bin/env python3
"""Peak memory headless, cold: each level of the driving game on its own, and
the levels tour (tests/play/levels-tour.play), each run a fresh process on an
empty data folder (so no picture comes from the disk cache), its peak resident
memory from the kernel (wait4's ru_maxrss), the median of RUNS.

A level's run goes there as a player does (menu, yard, vehicles, level
select), lets the level's first frame and a second of it play, and takes a
screenshot, so that its pictures are made as a player's game makes them.

    bench/levels_memory.py [--runs 3] [--build build]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

LEVEL = """setting level {n}
scene MainMenu
frames 2
tap TruckButton
frames 2
tap VehiclesButton
frames 2
tap @BusSelection.SelectVehicle
frames 2
tap Levels/Level{n}
wait 1.1
ads close
wait 5
expect scene GamePlay
expect field LevelManager.Current {n}
tap @LevelManager.HideInstruction
wait 1
screenshot level{n}
"""


def peak_kb(build, script, work):
    data, shots = os.path.join(work, "data"), os.path.join(work, "shots")
    shutil.rmtree(data, ignore_errors=True)
    proc = subprocess.Popen([os.path.join(build, "little-mason"), "--headless", "--script", script,
                             "--data-dir", data, "--screenshot-dir", shots],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{script} failed: {proc.stderr.read().decode()[-300:]}")
    return usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="lm-levels-") as work:
        scripts = []
        for n in range(1, 7):
            path = os.path.join(work, f"level{n}.play")
            with open(path, "w") as f:
                f.write(LEVEL.format(n=n))
            scripts.append((f"level {n}", path))
        scripts.append(("levels tour", os.path.join(ROOT, "tests", "play", "levels-tour.play")))
        for name, script in scripts:
            runs = [peak_kb(args.build, script, work) for _ in range(args.runs)]
            kb = statistics.median(runs)
            print(f"{name}: {kb / 1024:.1f} MiB ({', '.join(str(r) for r in runs)} kB)", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
