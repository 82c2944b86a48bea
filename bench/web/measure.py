#!/usr/bin/python3
"""Times sites of the browser build in headless Chromium, taking turns run by
run in one browser, so that the machine's load falls on every site alike:

  - first picture: from the start of the navigation to the end of the first
    frame that draws (the game waits for every picture of a scene's first
    frame, so that frame is the complete splash);
  - for the game: the longest frame from a touch on the splash until the main
    menu has run for a while, and from a touch on its play button until
    stage 1 has (a frame being a stretch of work between two of the page's
    yields to the browser, bench/web/frame_probe.js).

    bench/web/measure.py NAME=SITE... [--runs N] [--shots DIR]

Each SITE is a built site folder (build-web/site, build-web/bench-site); the
figures printed are the medians and ranges of the runs, and each site's
first picture beside the first site's, as a ratio of the medians and the
median of the ratios of the same round."""
import argparse
import base64
import os
import pathlib
import statistics
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "web"))
import devtools  # noqa: E402

WIDTH, HEIGHT = 1280, 720
CHANGE_SECONDS = 4  # a scene change and the new scene's first seconds
PROBE = (pathlib.Path(__file__).parent / "frame_probe.js").read_text()


def serve(site):
    server = subprocess.Popen([sys.executable, str(ROOT / "web" / "serve.py"), site, "0", "--quiet"],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if not line.startswith("serving"):
        server.kill()
        sys.exit(f"measure: no server for {site}")
    return server, line.split()[-1]


def longest_frame_after(page, action):
    """The longest frame, in ms, from just before action until CHANGE_SECONDS after it."""
    since = page.evaluate("performance.now()")
    action()
    time.sleep(CHANGE_SECONDS)
    frames = page.evaluate(f"window.probeFrames.filter(f => f[1] >= {since})")
    return max((end - start for start, end, _ in frames), default=0.0)


def run(browser, base, is_game, shots, label, round_index):
    page = browser.new_page()
    try:
        page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                  deviceScaleFactor=1, mobile=False)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        # The game's settings stay in memory: no run finds another's.
        page.open(base + ("index.html?args=--data-dir%20/tmp/bench-data" if is_game else "index.html"))
        first = page.wait_for("window.probeFirstPicture", 120)
        if first is None:
            raise RuntimeError(f"{label}: no picture within two minutes")
        figures = {"first picture": first}
        if is_game:
            time.sleep(1.0)  # the splash's controls settle
            figures["splash to menu"] = longest_frame_after(page, lambda: page.touch(WIDTH / 2, HEIGHT / 2))
            # The play button: the middle, five eighths of the way down.
            figures["menu to stage 1"] = longest_frame_after(page, lambda: page.touch(WIDTH / 2, HEIGHT * 0.625))
        if shots and round_index == 0:
            png = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
            pathlib.Path(shots, label + ".png").write_bytes(png)
        return figures
    finally:
        page.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sites", nargs="+", metavar="NAME=SITE")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--shots", help="folder for a screenshot of each site at the end of its first run")
    options = parser.parse_args()
    sites = [s.split("=", 1) for s in options.sites]
    if options.shots:
        os.makedirs(options.shots, exist_ok=True)
    servers = []
    try:
        bases = []
        for _, folder in sites:
            server, base = serve(folder)
            servers.append(server)
            bases.append(base)
        results = {name: [] for name, _ in sites}
        with devtools.Browser() as browser:
            for round_index in range(options.runs):
                # Each round in another order, so that no site always goes first.
                order = list(range(len(sites)))
                order = order[round_index % len(order):] + order[:round_index % len(order)]
                for i in order:
                    name, folder = sites[i]
                    is_game = (pathlib.Path(folder) / "little-mason.js").exists()
                    results[name].append(run(browser, bases[i], is_game, options.shots, name, round_index))
        print(f"{options.runs} runs each, medians (range), ms:")
        first_name = sites[0][0]
        for name, _ in sites:
            runs = results[name]
            line = [f"  {name}:"]
            for key in runs[0]:
                values = [r[key] for r in runs]
                line.append(f"{key} {statistics.median(values):.0f} ({min(values):.0f}-{max(values):.0f})")
            if name != first_name:
                ours = [r["first picture"] for r in results[first_name]]
                theirs = [r["first picture"] for r in runs]
                line.append(f"first picture of {first_name} / {name}: "
                            f"{statistics.median(ours) / statistics.median(theirs):.2f} "
                            f"(per round {statistics.median(a / b for a, b in zip(ours, theirs)):.2f})")
            print("; ".join([line[0] + " " + line[1]] + line[2:]))
    finally:
        for server in servers:
            server.terminate()
            server.wait()
    return 0


sys.exit(main())
