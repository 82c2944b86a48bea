#!/usr/bin/python3
"""The browser build's tests, in headless Chromium over the DevTools protocol:

  - every play script of tests/play runs in the page (index.html?play=) and
    passes, with a quiet console;
  - its screenshots match the native build's (same size, within TOLERANCE);
  - a real touch on the splash, then on the play button, reaches stage 1, on
    an emulated phone (each scene told by the nearest of the native
    screenshots of the splash, the menu and stage 1), and the canvas is drawn
    at the device's pixel ratio;
  - progress written in one page load is there after a reload;
  - on emulated phones and tablets: the turn picture, the game waiting while
    hidden or upright, a touch drag, the site offline, the controls' sizes
    (phone_tests.py).

    tests/web/web_tests.py SITE [--native-shots DIR] [--jobs N]

SITE is the built site (build-web/site); DIR the native build's screenshots
(build/screenshots, one folder per play script), compared when given."""
import argparse
import concurrent.futures
import io
import os
import pathlib
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import phone_tests  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT_TIMEOUT = 120  # seconds for one play script; they take 0.3 to 3 s
# Screenshots are drawn by the same libraries on both sides, in software; only
# floating-point rounding may differ. A pixel counts as different when a
# channel is off by more than PIXEL_STEP; at most DIFFERENT_SHARE of the
# pixels may be, and the mean difference of all channels at most MEAN_STEP.
PIXEL_STEP = 24
DIFFERENT_SHARE = 0.002
MEAN_STEP = 0.5


class Failures:
    def __init__(self):
        self.lines = []

    def add(self, test, why):
        self.lines.append(f"{test}: {why}")
        print(f"FAIL {test}: {why}", flush=True)


def page_url(base, play=None, args=()):
    query = {}
    if play:
        query["play"] = play
    if args:
        query["args"] = " ".join(args)
    return base + "index.html" + ("?" + urllib.parse.urlencode(query, quote_via=urllib.parse.quote)
                                  if query else "")


def log_tail(page, lines=25):
    try:
        return "\n    ".join([""] + page.game_log()[-lines:])
    except Exception as e:  # the page itself may be gone
        return f" (no log: {e})"


def compare_pictures(web_png, native_png):
    """Why two PNG screenshots differ beyond the tolerance, or None."""
    from PIL import Image, ImageChops, ImageStat
    web = Image.open(io.BytesIO(web_png)).convert("RGBA")
    native = Image.open(native_png).convert("RGBA")
    if web.size != native.size:
        return f"size {web.size[0]}x{web.size[1]}, native {native.size[0]}x{native.size[1]}"
    difference = ImageChops.difference(web, native)
    mean = sum(ImageStat.Stat(difference).mean) / 4
    # The largest channel difference of each pixel, then how many pass the step.
    bands = difference.split()
    largest = bands[0]
    for band in bands[1:]:
        largest = ImageChops.lighter(largest, band)
    histogram = largest.histogram()
    different = sum(histogram[PIXEL_STEP + 1:]) / (web.size[0] * web.size[1])
    if different > DIFFERENT_SHARE or mean > MEAN_STEP:
        return f"{different:.3%} of pixels differ by more than {PIXEL_STEP}, mean difference {mean:.2f}"
    return None


def run_play_script(browser, base, script, native_shots, failures):
    name = script.stem
    page = browser.new_page()
    try:
        started = time.monotonic()
        page.open(page_url(base, "tests/play/" + script.name,
                           ["--data-dir", "/tmp/play-data", "--screenshot-dir", "/screenshots"]))
        status = page.wait_for_exit(SCRIPT_TIMEOUT)
        seconds = time.monotonic() - started
        if status != 0:
            failures.add(f"play {name}", f"exit {status}" + log_tail(page))
            return
        if page.console:
            failures.add(f"play {name}", "the console showed:\n    " + "\n    ".join(page.console))
            return
        compared = 0
        if native_shots:
            for shot in sorted(page.list_files("/screenshots")):
                native = pathlib.Path(native_shots) / name / shot
                if not native.exists():
                    failures.add(f"screenshot {name}/{shot}", f"no native screenshot {native}")
                    continue
                why = compare_pictures(page.read_file("/screenshots/" + shot), native)
                if why:
                    failures.add(f"screenshot {name}/{shot}", why)
                compared += 1
        print(f"ok   play {name} ({seconds:.1f} s" + (f", {compared} screenshots match" if compared else "")
              + ")", flush=True)
    finally:
        page.close()


# The scenes the touch test tells apart, by the native screenshots of the whole game.
TOUCH_SCENES = {"splash": "01-splash.png", "main menu": "02-menu.png", "stage 1": "04-stage1-start.png"}


def scene_shown(page, references):
    """Which of the reference pictures the page's picture is nearest to."""
    import base64
    from PIL import Image, ImageChops, ImageStat
    shot = base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])
    picture = Image.open(io.BytesIO(shot)).convert("RGB").resize((160, 90))
    distance = {name: sum(ImageStat.Stat(ImageChops.difference(picture, ref)).mean)
                for name, ref in references.items()}
    return min(distance, key=distance.get)


def test_touch(browser, base, native_shots, failures):
    """A phone held sideways: two DevTools touches reach stage 1, and the
    canvas is drawn at the device's pixel ratio."""
    from PIL import Image
    references = {name: Image.open(pathlib.Path(native_shots) / "whole-game" / file).convert("RGB").resize((160, 90))
                  for name, file in TOUCH_SCENES.items()}
    page = browser.new_page()
    try:
        width, height, ratio = 800, 450, 2
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.open(page_url(base, args=["--data-dir", "/tmp/touch-data"]))

        def reaches(name, timeout=30):
            deadline = time.monotonic() + timeout
            while time.monotonic() < deadline:
                try:
                    if scene_shown(page, references) == name:
                        return True
                except RuntimeError:  # no picture while the page is still being opened
                    pass
                time.sleep(0.2)
            return False

        if not reaches("splash"):
            failures.add("touch", "the splash was never shown" + log_tail(page))
            return
        # The page sizes the canvas on its next animation frame, which a loaded
        # machine may not have run yet when the splash first shows.
        deadline = time.monotonic() + 10
        while (size := page.evaluate("[canvas.width, canvas.height]")) != [width * ratio, height * ratio] \
                and time.monotonic() < deadline:
            time.sleep(0.1)
        if size != [width * ratio, height * ratio]:
            failures.add("touch", f"canvas drawn at {size}, not {width * ratio}x{height * ratio}")
        time.sleep(1.0)  # the splash's controls settle
        page.touch(width / 2, height / 2)
        if not reaches("main menu"):
            failures.add("touch", "a touch on the splash did not open the main menu" + log_tail(page))
            return
        time.sleep(1.0)
        # The play button sits at the middle, five eighths of the way down (the menu's layout).
        page.touch(width * 0.5, height * 0.625)
        if not reaches("stage 1"):
            failures.add("touch", "a touch on the play button did not reach stage 1" + log_tail(page))
            return
        if page.console:
            failures.add("touch", "the console showed:\n    " + "\n    ".join(page.console))
            return
        print("ok   touch: splash, play button, stage 1", flush=True)
    finally:
        page.close()


def test_reload_keeps_progress(browser, base, failures):
    """A setting written and committed in one load is read back in the next,
    from the browser's storage (the default settings folder)."""
    page = browser.new_page()
    try:
        # (script, what its failure means, whether the page is reloaded first)
        steps = [("progress-absent", "a fresh profile already holds the progress", False),
                 ("progress-write", "writing the progress", False),
                 ("progress-read", "the progress is lost after a reload", True)]
        for script, fault, reload_first in steps:
            if reload_first:
                page.call("Page.reload")
                time.sleep(0.2)
            page.open(page_url(base, f"tests/web/{script}.play"))
            status = page.wait_for_exit(SCRIPT_TIMEOUT)
            if status != 0:
                failures.add("reload", f"{fault}: exit {status}" + log_tail(page))
                return
        if page.console:
            failures.add("reload", "the console showed:\n    " + "\n    ".join(page.console))
            return
        print("ok   reload: progress kept in the browser's storage", flush=True)
    finally:
        page.close()


def start_server():
    server = subprocess.Popen(
        [sys.executable, str(ROOT / "web" / "serve.py"), options.site, "0", "--quiet",
         "--mount", "/tests/play/=" + str(ROOT / "tests" / "play"),
         "--mount", "/tests/web/=" + str(ROOT / "tests" / "web")],
        stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()  # "serving SITE at http://127.0.0.1:PORT/"
    if not line.startswith("serving"):
        server.kill()
        sys.exit("web tests: the server did not start")
    return server, line.split()[-1]


def main():
    started = time.monotonic()
    failures = Failures()
    server, base = start_server()
    try:
        with devtools.Browser() as browser:
            scripts = sorted((ROOT / "tests" / "play").glob("*.play"))
            with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
                runs = [pool.submit(run_play_script, browser, base, s, options.native_shots, failures)
                        for s in scripts]
                if options.native_shots:
                    runs.append(pool.submit(test_touch, browser, base, options.native_shots, failures))
                else:
                    print("skip touch: it tells the scenes apart by the native screenshots (--native-shots)")
                # On emulated phones and tablets (tests/web/phone_tests.py).
                runs += phone_tests.run_all(browser, base, start_server, failures, pool)
                for run in runs:
                    try:
                        run.result()
                    except Exception as e:
                        failures.add("driver", repr(e))
            # Alone, as it uses the profile's storage.
            test_reload_keeps_progress(browser, base, failures)
    finally:
        server.terminate()
        server.wait()
    seconds = time.monotonic() - started
    if failures.lines:
        print(f"web tests: {len(failures.lines)} failed ({seconds:.0f} s):\n  " + "\n  ".join(failures.lines))
        return 1
    print(f"web tests: all passed ({seconds:.0f} s)")
    return 0


parser = argparse.ArgumentParser()
parser.add_argument("site")
parser.add_argument("--native-shots")
parser.add_argument("--jobs", type=int, default=4)
options = parser.parse_args()
sys.exit(main())
