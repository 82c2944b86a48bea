"""A small client of Chromium's DevTools protocol: starts headless Chromium on
a fresh profile and drives its pages over their WebSockets (Debian's
python3-websocket). Every console message and uncaught exception a page shows
is kept, so a test can require a quiet console."""
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         # Pages in tabs of their own run at full speed side by side.
         "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
         "--disable-backgrounding-occluded-windows",
         # Headless there is no tap to let sound start.
         "--autoplay-policy=no-user-gesture-required",
         # Without a GPU, WebGL runs on the processor (SwiftShader), as the
         # game's WebGL picture needs; said once here rather than warned of.
         "--enable-unsafe-swiftshader"]

# Console lines allowed, all Chromium's own, none the page's: the notice that
# the audio node SDL 2's browser audio plays through (a ScriptProcessorNode)
# is deprecated, and SwiftShader's note that compositing the canvas reads its
# pixels back (there is no GPU to share them with).
ALLOWED_CONSOLE = {"deprecation": ("The ScriptProcessorNode is deprecated.",),
                   "rendering": ("GPU stall due to ReadPixels",)}


def find_chromium():
    """CHROMIUM if set, else chromium on PATH."""
    path = os.environ.get("CHROMIUM") or shutil.which("chromium")
    if not path:
        raise RuntimeError("no chromium: install Debian's chromium package or set CHROMIUM")
    return path


class Browser:
    def __init__(self, chromium=None):
        self.profile = tempfile.mkdtemp(prefix="lm-chromium-")
        flags = FLAGS + ["--user-data-dir=" + self.profile, "--remote-debugging-port=0"]
        # Chromium's sandbox refuses to start as root; anyone else keeps it.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([chromium or find_chromium()] + flags + ["about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.readline())

    def new_page(self):
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank",
                                         method="PUT")
        with urllib.request.urlopen(request, timeout=10) as reply:
            target = json.load(reply)
        return Page(self, target["id"], target["webSocketDebuggerUrl"])

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    def __init__(self, browser, target_id, url):
        self.browser, self.target_id = browser, target_id
        self.socket = websocket.create_connection(url, timeout=None, suppress_origin=True)
        self.next_id = 0
        self.replies = {}
        self.console = []  # lines the page's console showed
        self.lock = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.call("Runtime.enable")
        self.call("Log.enable")
        self.call("Page.enable")

    def _read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except Exception:
                with self.lock:
                    self.replies[None] = "closed"
                    self.lock.notify_all()
                return
            method = message.get("method")
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
                self.console.append(message["params"]["type"] + ": " + text)
            elif method == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append("exception: " + details.get("exception", {}).get("description", details["text"]))
            elif method == "Log.entryAdded":
                entry = message["params"]["entry"]
                if any(a in entry["text"] for a in ALLOWED_CONSOLE.get(entry["source"], ())):
                    continue
                self.console.append(f"{entry['level']} ({entry['source']}): {entry['text']} {entry.get('url', '')}")
            elif "id" in message:
                with self.lock:
                    self.replies[message["id"]] = message
                    self.lock.notify_all()

    def call(self, method, timeout=60, **params):
        with self.lock:
            self.next_id += 1
            call_id = self.next_id
        self.socket.send(json.dumps({"id": call_id, "method": method, "params": params}))
        with self.lock:
            if not self.lock.wait_for(lambda: call_id in self.replies or None in self.replies, timeout):
                raise TimeoutError(method + " had no answer")
            if call_id not in self.replies:
                raise RuntimeError("the page's connection closed during " + method)
            reply = self.replies.pop(call_id)
        if "error" in reply:
            raise RuntimeError(method + ": " + reply["error"].get("message", str(reply["error"])))
        return reply.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("evaluating " + expression + ": " + result["exceptionDetails"]["text"])
        return result["result"].get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)

    def wait_for(self, expression, timeout, step=0.05):
        """The value of expression once it is truthy; None when timeout passes first."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(step)
        return None

    def wait_for_exit(self, timeout):
        """The game's exit status (from the page's title), or None at the timeout."""
        title = self.wait_for("document.title.startsWith('exit ') && document.title", timeout)
        return int(title.split()[1]) if title else None

    def game_log(self):
        return self.evaluate("window.gameLog || []")

    def read_file(self, path):
        """A file of the game's file system, as bytes."""
        import base64
        text = self.evaluate(
            "(() => { const d = FS.readFile(%s); let s = ''; for (let i = 0; i < d.length; i += 8192)"
            " s += String.fromCharCode.apply(null, d.subarray(i, i + 8192)); return btoa(s); })()"
            % json.dumps(path))
        return base64.b64decode(text)

    def list_files(self, folder):
        return self.evaluate("(() => { try { return FS.readdir(%s).filter(n => n[0] !== '.'); }"
                             " catch (e) { return []; } })()" % json.dumps(folder))

    def touch(self, x, y):
        """A finger down and up at a point of the viewport, in CSS pixels."""
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.1)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def close(self):
        try:
            urllib.request.urlopen(f"http://127.0.0.1:{self.browser.port}/json/close/{self.target_id}", timeout=10).close()
        except OSError:
            pass
        self.socket.close()
