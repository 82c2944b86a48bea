#!/usr/bin/python3
"""Screenshots of the browser build at each emulated device size, one
contact sheet per size, for looking at (docs/web.md shows them):

  - the loading picture while the download arrives (the network slowed);
  - held sideways: the splash, the menu, a stage, the yard and a level;
  - held upright: the turn picture the game waits under.

    tests/web/device_shots.py SITE OUT_DIR

Not part of the test command: the tests measure (phone_tests.py); these are
for a person's eyes."""
import base64
import io
import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import phone_tests  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENES = ["Splash", "MainMenu", "Stage1", "Yard", "GamePlay"]
THUMB_HEIGHT = 200  # pixels of each picture on a sheet (landscape); upright ones twice that
SLOW = 1_500_000  # bytes a second while the loading picture is taken


def capture(page, height):
    from PIL import Image
    shot = Image.open(io.BytesIO(base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])))
    shot = shot.convert("RGB")
    return shot.resize((round(shot.width * height / shot.height), height), Image.LANCZOS)


def device_pictures(browser, base, device):
    width, height, ratio = device
    upright = height > width
    thumb = THUMB_HEIGHT * 2 if upright else THUMB_HEIGHT
    page = browser.new_page()
    pictures = []
    try:
        phone_tests.emulate(page, device, touch=ratio > 1)
        page.call("Network.enable")
        # The loading picture, part way: the download slowed, the cache bypassed.
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Network.emulateNetworkConditions", offline=False, latency=20, downloadThroughput=SLOW,
                  uploadThroughput=SLOW)
        page.open(base + "index.html?args=--data-dir%20/tmp/shots-data")
        phone_tests.wait_across_loads(page, "document.getElementById('road-fill').getAttribute('width') > 200", 30)
        pictures.append(capture(page, thumb))
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
        if upright:
            phone_tests.wait_across_loads(page, "window.gameState && window.gameState() && window.gameState().waiting", 60)
            time.sleep(0.5)
            pictures.append(capture(page, thumb))
            return pictures
        for scene in SCENES:
            if not phone_tests.open_game(page, base, ["--data-dir", "/tmp/shots-data", "--scene", scene], scene):
                raise RuntimeError(f"{scene} was not shown at {width}x{height}")
            time.sleep(2.0)  # the scene's opening moves settle
            pictures.append(capture(page, thumb))
    finally:
        page.close()
    return pictures


def contact_sheet(pictures, per_row):
    from PIL import Image
    gap = 8
    rows = [pictures[i:i + per_row] for i in range(0, len(pictures), per_row)]
    width = max(sum(p.width for p in row) + gap * (len(row) + 1) for row in rows)
    height = sum(max(p.height for p in row) for row in rows) + gap * (len(rows) + 1)
    sheet = Image.new("RGB", (width, height), (255, 255, 255))
    y = gap
    for row in rows:
        x = gap
        for picture in row:
            sheet.paste(picture, (x, y))
            x += picture.width + gap
        y += max(p.height for p in row) + gap
    return sheet


def main():
    site, out = sys.argv[1], pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    server = subprocess.Popen([sys.executable, str(ROOT / "web" / "serve.py"), site, "0", "--quiet"],
                              stdout=subprocess.PIPE, text=True)
    base = server.stdout.readline().split()[-1]
    try:
        with devtools.Browser() as browser:
            for name, device in phone_tests.DEVICES.items():
                pictures = device_pictures(browser, base, device)
                sheet = contact_sheet(pictures, 3)
                # Few colours: a small file for the docs, enough to judge by.
                sheet = sheet.quantize(colors=128, dither=0)
                path = out / f"{name}-{device[0]}x{device[1]}.png"
                sheet.save(path, optimize=True)
                print(f"{path}: {len(pictures)} pictures, {path.stat().st_size // 1024} kB", flush=True)
    finally:
        server.terminate()
        server.wait()
    return 0


sys.exit(main())
