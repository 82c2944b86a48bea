#!/usr/bin/env python3
"""Peak memory (maximum resident set) of a headless run through every scene.

Writes a play script that loads each build index of the scene list in turn,
checks that it loaded and runs FRAMES frames in it; runs the game on it
headless (settings and screenshots in a temporary folder) and reports the
child's maximum resident set in MiB, as the kernel counts it (the rusage of
the waited child). Every run is a fresh process, repeated; the median is
printed. Two runs are measured:

  as it stands  the script as above: a headless run draws nothing unless asked
  drawn         the same with a screenshot at the end of each scene, which
                draws that frame: its pictures are rasterised and its texts
                rendered, as a player's game does, plus what writing the PNG
                itself holds for a moment

With --each, every scene is also measured drawn alone (start-up at build
index 0, then that scene).

Usage: tools/measure-memory.py [--game build/little-mason] [--frames 60]
                               [--runs 5] [--each]
Exit status: 0 when every median printed is under the target, 1 when one is
not, 2 when a run failed.
"""
import argparse
import os
import re
import statistics
import sys
import tempfile

TARGET_MIB = 40
HERE = os.path.dirname(os.path.abspath(__file__))
SCENE_LIST = os.path.join(HERE, "..", "content", "scenes", "scenes.json")


def scene_count():
    with open(SCENE_LIST, encoding="utf-8") as f:
        return len(re.findall(r'"file"\s*:', f.read()))


def script_for(indices, frames, drawn):
    lines = []
    for i in indices:
        lines += [f"scene {i}", "frames 1", f"expect scene {i}"]
        if frames > 1:
            lines.append(f"frames {frames - 1}")
        if drawn:
            lines.append(f"screenshot scene-{i}")
    return "\n".join(lines) + "\n"


def peak_kb(game, script_text, folder):
    """Runs one fresh game process on the script; its maximum resident set in kB."""
    script = os.path.join(folder, "run.play")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_text)
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        try:
            os.execv(game, [game, "--headless", "--script", script, "--data-dir", os.path.join(folder, "data"),
                            "--screenshot-dir", os.path.join(folder, "screenshots")])
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        print(f"the run failed (exit {code}): {game} --headless --script {script}", file=sys.stderr)
        sys.exit(2)
    return usage.ru_maxrss  # kB on Linux


def report(label, game, script_text, runs):
    """Prints the median peak of the runs; whether it is under the target."""
    with tempfile.TemporaryDirectory(prefix="lm-memory-") as folder:
        peaks = [peak_kb(game, script_text, folder) / 1024 for _ in range(runs)]
    median = statistics.median(peaks)
    met = median < TARGET_MIB
    print(f"{label}: {median:.1f} MiB (min {min(peaks):.1f}, max {max(peaks):.1f}, {runs} runs); "
          f"target under {TARGET_MIB} MiB: {'met' if met else 'missed'}")
    return met


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(HERE, "..", "build", "little-mason"))
    parser.add_argument("--frames", type=int, default=60, help="frames per scene (default 60, one second)")
    parser.add_argument("--runs", type=int, default=5, help="repetitions (default 5)")
    parser.add_argument("--each", action="store_true", help="also measure every scene drawn alone")
    args = parser.parse_args()
    if args.frames < 1 or args.runs < 1:
        parser.error("--frames and --runs must be at least 1")
    if not os.access(args.game, os.X_OK):
        print(f"no game executable at {args.game}: build it first", file=sys.stderr)
        return 2

    count = scene_count()
    met = True
    if args.each:
        for i in range(count):
            met &= report(f"scene {i} alone, drawn", args.game, script_for([i], args.frames, True), args.runs)
    every = f"every scene, {args.frames} frames each"
    met &= report(f"{every}, as it stands", args.game, script_for(range(count), args.frames, False), args.runs)
    met &= report(f"{every}, drawn", args.game, script_for(range(count), args.frames, True), args.runs)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
