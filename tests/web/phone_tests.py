"""The browser build on emulated phones and tablets (DevTools device metrics
with touch emulation), run by web_tests.py:

  - held upright, the page shows the turn picture and the game waits, its time
    frozen; turned, it plays on where it was; a hidden page waits too, its
    sound paused and its store saved, and goes on when shown again;
  - at 844x390 a finger drags the frame onto the hook in stage 1, while a
    second finger comes and goes without breaking the drag;
  - after a first visit, with the network cut, a reload starts the game from
    the kept site and a tap reaches the menu;
  - at 844x390 every control of every scene answers a touch in at least
    MIN_CONTROL CSS pixels each way, and the picture fills the screen's height."""
import json
import time

# The sizes the game is checked at: (width, height, pixel ratio), CSS pixels.
PHONE_UPRIGHT = (390, 844, 3)
PHONE = (844, 390, 3)
TABLET_UPRIGHT = (820, 1180, 2)
TABLET = (1180, 820, 2)
DESKTOP = (1280, 720, 1)
DEVICES = {"phone-upright": PHONE_UPRIGHT, "phone": PHONE, "tablet-upright": TABLET_UPRIGHT,
           "tablet": TABLET, "desktop": DESKTOP}
MIN_CONTROL = 48  # CSS pixels, about 9 mm: the least a child's finger hits surely
# Every scene of the game, each started on its own; the controls of its
# panels and dialogs are measured where they are shown, active or not.
SCENES = ["Splash", "MainMenu", "Stage1", "Stage2", "Stage3", "Stage4", "Yard", "VehicleSelect",
          "LevelSelect", "GamePlay"]
STILL = 0.6  # seconds the game's time is watched for standing still
# Slider parts that only show progress: nobody is meant to move them.
NOT_FOR_FINGERS = {("LevelSelect", "LoadScreen/Bar")}


def emulate(page, device, touch=True):
    width, height, ratio = device
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
              deviceScaleFactor=ratio, mobile=touch)
    page.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)


def state(page):
    return page.evaluate("window.gameState ? window.gameState() : null") or {}


def shown(page, element):
    return page.evaluate(f"getComputedStyle(document.getElementById('{element}')).display !== 'none'")


def stands_still(page):
    """Whether the game's time and frames stay as they are for STILL seconds."""
    before = state(page)
    time.sleep(STILL)
    after = state(page)
    return before.get("time") == after.get("time") and before.get("frames") == after.get("frames")


def runs_on(page):
    before = state(page).get("time", 0)
    return page.wait_for(f"(window.gameState() || {{}}).time > {before}", 5) is not None


def wait_across_loads(page, expression, timeout):
    """page.wait_for, through a page being replaced by a load meanwhile."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            return page.wait_for(expression, max(0.1, deadline - time.monotonic()))
        except RuntimeError:  # the page's context went with the old document
            time.sleep(0.1)
    return None


def open_game(page, base, args, scene=None, timeout=60):
    """Opens the game and waits for its first picture (and the scene, when given)."""
    page.open(base + "index.html" + ("?args=" + "%20".join(args) if args else ""))
    shown = f"(window.gameState() || {{}}).scene === {json.dumps(scene)}" if scene else "true"
    return wait_across_loads(page, "document.documentElement.classList.contains('playing') && " + shown,
                             timeout) is not None


def test_upright_and_hidden(browser, start_server, failures):
    """On an origin of its own, as it keeps the store in the browser's
    storage (the default settings folder)."""
    name = "upright"
    server, base = start_server()
    page = browser.new_page()
    try:
        emulate(page, PHONE)
        if not open_game(page, base, [], "Splash"):
            failures.add(name, "the splash was never shown" + tail(page))
            return
        emulate(page, PHONE_UPRIGHT)
        if not page.wait_for("document.documentElement.classList.contains('upright')", 5):
            failures.add(name, "held upright, the page does not show the turn picture")
            return
        if not shown(page, "turn") or not state(page).get("waiting"):
            failures.add(name, f"held upright: turn picture shown {shown(page, 'turn')}, state {state(page)}")
            return
        frozen = state(page)
        if not stands_still(page):
            failures.add(name, "held upright, the game's time goes on")
            return
        emulate(page, PHONE)
        if not page.wait_for("!document.documentElement.classList.contains('upright')", 5) \
                or shown(page, "turn") or not runs_on(page):
            failures.add(name, "turned back, the game does not play on" + tail(page))
            return
        # It goes on where it was: the frozen time does not jump ahead.
        if state(page)["time"] - frozen["time"] > 2.0:
            failures.add(name, f"turned back, the time jumped from {frozen['time']:.2f} to {state(page)['time']:.2f}")
            return
        # A hidden page (another tab, a locked phone) waits and keeps the store.
        page.evaluate("(() => { window.storeWrites = 0; const sync = FS.syncfs;"
                      " FS.syncfs = (populate, done) => { if (!populate) window.storeWrites++;"
                      " return sync(populate, done); }; })()")
        visibility(page, "hidden")
        if not page.wait_for("window.gameState().waiting && window.gameState().audioPaused", 5) \
                or not stands_still(page):
            failures.add(name, f"a hidden page does not freeze the game and its sound: {state(page)}")
            return
        if not page.wait_for("window.storeWrites > 0", 5):
            failures.add(name, "a hidden page does not save the store")
            return
        visibility(page, "visible")
        if not runs_on(page) or state(page).get("audioPaused"):
            failures.add(name, f"shown again, the game does not go on: {state(page)}")
            return
        if page.console:
            failures.add(name, "the console showed:\n    " + "\n    ".join(page.console))
            return
        print("ok   upright: the turn picture, the game frozen, then on; hidden: frozen, silent, saved",
              flush=True)
    finally:
        page.close()
        server.terminate()
        server.wait()


def visibility(page, value):
    """Tells the page it is hidden or shown, as a switch of tabs or a locked phone does."""
    page.evaluate("(() => { Object.defineProperty(document, 'visibilityState',"
                  f" {{ get: () => '{value}', configurable: true }});"
                  " document.dispatchEvent(new Event('visibilitychange')); })()")


def touches(page, kind, points):
    page.call("Input.dispatchTouchEvent", type=kind,
              touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points.items()])
    time.sleep(1 / 30)  # two frames of the game: it reads the pointer once a frame


def test_drag_hooks_the_frame(browser, base, failures):
    name = "drag"
    page = browser.new_page()
    try:
        emulate(page, PHONE)
        if not open_game(page, base, ["--data-dir", "/tmp/drag-data", "--scene", "Stage1"], "Stage1"):
            failures.add(name, "stage 1 was never shown" + tail(page))
            return
        time.sleep(0.5)
        frame = page.evaluate("window.sceneObject('Frame')")
        hook = page.evaluate("window.sceneObject('HookTrigger')")
        start, end = (frame["x"], frame["y"]), (hook["x"], hook["y"])
        touches(page, "touchStart", {1: start})
        steps = 12
        for i in range(1, steps + 1):
            at = (start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)
            if i == 4:  # a second finger comes down elsewhere, moves and lifts
                touches(page, "touchStart", {1: at, 2: (60, 60)})
                touches(page, "touchMove", {1: at, 2: (120, 300)})
                touches(page, "touchEnd", {1: at})
            touches(page, "touchMove", {1: at})
        time.sleep(0.2)
        touches(page, "touchEnd", {})
        hooked = page.wait_for("window.sceneObject('Frame').path !== " + json.dumps(frame["path"])
                               + " && window.sceneObject('Frame').path", 5)
        if not hooked or "Pulley" not in hooked:
            now = page.evaluate("window.sceneObject('Frame')")
            failures.add(name, f"the frame was not hooked: it is at {now}" + tail(page))
            return
        if page.console:
            failures.add(name, "the console showed:\n    " + "\n    ".join(page.console))
            return
        print(f"ok   drag: one finger hooks the frame at 844x390 ({hooked}), a second one breaks nothing",
              flush=True)
    finally:
        page.close()


def test_offline(browser, start_server, failures):
    """A first visit keeps the site; with the network cut (DevTools' offline
    network, and the server stopped too) a reload starts the game and a tap
    on the splash reaches the menu."""
    name = "offline"
    server, base = start_server()  # an origin of its own: its own service worker
    page = browser.new_page()
    try:
        emulate(page, PHONE)
        if not open_game(page, base, [], "Splash"):
            failures.add(name, "the first visit did not show the splash" + tail(page))
            return
        kept = page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active && caches.keys())"
                             ".then(k => k && k.length > 0 && navigator.serviceWorker.controller !== null)", 30)
        if not kept:
            failures.add(name, "the service worker did not keep the site")
            return
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
        server.terminate()
        server.wait()
        server = None
        page.call("Page.reload")
        if not wait_across_loads(page, "document.documentElement.classList.contains('playing')"
                                 " && (window.gameState() || {}).scene === 'Splash'", 60):
            failures.add(name, "offline, the reload did not start the game" + tail(page))
            return
        time.sleep(1.0)  # the splash's controls settle
        page.touch(PHONE[0] / 2, PHONE[1] / 2)
        if not page.wait_for("(window.gameState() || {}).scene === 'MainMenu'", 30):
            failures.add(name, "offline, a tap on the splash did not reach the menu" + tail(page))
            return
        offline_noise = [line for line in page.console if "ERR_INTERNET_DISCONNECTED" not in line]
        if offline_noise:
            failures.add(name, "the console showed:\n    " + "\n    ".join(offline_noise))
            return
        print("ok   offline: the kept site starts with the network cut, a tap reaches the menu", flush=True)
    finally:
        page.close()
        if server:
            server.terminate()
            server.wait()


def test_control_sizes(browser, base, failures):
    name = "control sizes"
    page = browser.new_page()
    try:
        emulate(page, PHONE)
        small, measured = [], set()
        for scene in SCENES:
            if not open_game(page, base, ["--data-dir", "/tmp/sizes-data", "--scene", scene], scene):
                failures.add(name, f"{scene} was never shown" + tail(page))
                return
            time.sleep(0.3)
            if scene == SCENES[0]:
                why = fills_the_height(page)
                if why:
                    failures.add(name, why)
                    return
            for control in page.evaluate("window.gameControls()"):
                # The screen layer's controls are the same over every scene.
                key = (control["layer"], scene if control["layer"] == "scene" else "", control["path"])
                if key in measured or (scene, control["path"]) in NOT_FOR_FINGERS:
                    continue
                measured.add(key)
                if min(control["width"], control["height"]) < MIN_CONTROL:
                    small.append(f"{scene}: {control['layer']} {control['path']} "
                                 f"{control['width']:.0f}x{control['height']:.0f}")
        if small:
            failures.add(name, f"controls under {MIN_CONTROL} CSS pixels at 844x390:\n    " + "\n    ".join(small))
            return
        print(f"ok   control sizes: {len(measured)} controls of {len(SCENES)} scenes, each at least "
              f"{MIN_CONTROL} CSS pixels at 844x390", flush=True)
    finally:
        page.close()


def fills_the_height(page):
    """Why the picture does not fill the phone's height with bars of the
    scene's sky beside it, or None."""
    import base64
    import io
    from PIL import Image
    picture = state(page).get("picture") or {}
    if abs(picture.get("height", 0) - PHONE[1]) > 1 or picture.get("x", 0) <= 0:
        return f"at 844x390 the picture is shown at {picture}, not the whole height with bars beside"
    shot = Image.open(io.BytesIO(base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])))
    bar = shot.convert("RGB").getpixel((int(picture["x"] * PHONE[2] / 2), shot.height // 2))
    sky = (140, 204, 242)  # the scenes' camera background, (0.55, 0.8, 0.95)
    if max(abs(a - b) for a, b in zip(bar, sky)) > 3:
        return f"the letterbox bars are {bar}, not the scene's background {sky}"
    return None


def tail(page, lines=15):
    try:
        return "\n    ".join([""] + page.game_log()[-lines:])
    except Exception as e:
        return f" (no log: {e})"


def run_all(browser, base, start_server, failures, pool):
    """Submits every test to pool; returns their futures. Those that keep
    something in the browser's storage start a server of their own
    (start_server), so each has an origin, and so a storage, of its own."""
    runs = [pool.submit(test, browser, base, failures) for test in (test_drag_hooks_the_frame, test_control_sizes)]
    runs += [pool.submit(test, browser, start_server, failures) for test in (test_upright_and_hidden, test_offline)]
    return runs
