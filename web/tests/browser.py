"""A small client of Chromium's DevTools protocol, and the server the page is
served from, for the web build's browser tests and figures.

- Site: serves a folder on 127.0.0.1 (a free port) from a thread; it can be
  told to go offline (every request refused), and it stops with its `with`.
- Browser: starts Debian's headless Chromium with software WebGL 2 (SwiftShader
  through ANGLE) in a fresh profile folder (or a given one, to open the same
  "browser" again), and stops it with its `with`; every wait is bounded.
- Page: one tab, through its DevTools websocket (python3-websocket): evaluate
  JavaScript, dispatch real touch and mouse events, screenshots.
"""

import base64
import contextlib
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

# Every wait is bounded: a test never hangs longer than this on one step.
STEP_SECONDS = 60.0


def chromium_path():
    for name in (os.environ.get("KIVORA_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name:
            found = shutil.which(name)
            if found:
                return found
    raise RuntimeError("no chromium on PATH (Debian: apt-get install chromium), or set KIVORA_CHROMIUM")


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def log_message(self, *args):
        pass

    def do_GET(self):
        site = self.server.site
        if site.offline:
            # As a network that is gone: the connection is closed unanswered.
            site.refused.append(self.path)
            self.close_connection = True
            return
        site.requests.append(self.path)
        super().do_GET()

    def end_headers(self):
        # Every answer fresh from the server: the service worker decides what is kept.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class Site:
    """The build's site folder served on 127.0.0.1 until the `with` ends."""

    def __init__(self, folder):
        self.folder = folder
        self.offline = False
        self.requests = []  # paths answered
        self.refused = []  # paths asked for while offline

    def __enter__(self):
        handler = functools.partial(_Handler, directory=self.folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.site = self
        self.server.daemon_threads = True
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(timeout=10)


def _free_port():
    with contextlib.closing(socket.socket()) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    """Headless Chromium with WebGL 2 in software. `profile`: a folder kept
    between browsers (a closed and reopened browser), else a fresh one."""

    def __init__(self, profile=None, width=1280, height=720, scale=1.0, extra=(), languages="en-US,en"):
        self.profile = profile
        self.extra = list(extra) + ["--lang=" + languages.split(",")[0], "--accept-lang=" + languages]
        self.width, self.height, self.scale = width, height, scale

    def __enter__(self):
        self.own_profile = self.profile is None
        if self.own_profile:
            self.profile = tempfile.mkdtemp(prefix="kivora-chromium-")
        self.port = _free_port()
        args = [
            chromium_path(),
            "--headless=new",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--disable-renderer-backgrounding",
            "--disable-background-timer-throttling",
            "--autoplay-policy=document-user-activation-required",
            "--remote-debugging-address=127.0.0.1",
            "--remote-debugging-port=%d" % self.port,
            "--user-data-dir=" + self.profile,
            "--window-size=%d,%d" % (self.width, self.height),
            "--force-device-scale-factor=%g" % self.scale,
        ] + self.extra + ["about:blank"]
        # Chromium refuses to run as root with its sandbox; a user needs it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + STEP_SECONDS
        while True:
            try:
                with urllib.request.urlopen("http://127.0.0.1:%d/json/version" % self.port, timeout=2) as answer:
                    self.version = json.load(answer)
                break
            except OSError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    self.__exit__(None, None, None)
                    raise RuntimeError("chromium did not start")
                time.sleep(0.1)
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=10)
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def _targets(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port, timeout=5) as answer:
            return json.load(answer)

    def new_page(self, url="about:blank"):
        request = urllib.request.Request("http://127.0.0.1:%d/json/new?%s" % (self.port, url), method="PUT")
        with urllib.request.urlopen(request, timeout=10) as answer:
            target = json.load(answer)
        return Page(self, target)

    def close_page(self, page):
        page.close()
        urllib.request.urlopen("http://127.0.0.1:%d/json/close/%s" % (self.port, page.target["id"]), timeout=5).read()


class Page:
    def __init__(self, browser, target):
        self.browser = browser
        self.target = target
        self.socket = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=STEP_SECONDS)
        self.next_id = 0
        self.events = []
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")

    def close(self):
        with contextlib.suppress(Exception):
            self.socket.close()

    def call(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.socket.send(json.dumps({"id": mine, "method": method, "params": params}))
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            message = json.loads(self.socket.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._event(message)
        raise TimeoutError(method)

    def _event(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"])[:500])
        elif method:
            self.events.append(message)

    def pump(self, seconds):
        """Takes the page's events for `seconds`."""
        end = time.monotonic() + seconds
        self.socket.settimeout(0.05)
        try:
            while time.monotonic() < end:
                try:
                    self._event(json.loads(self.socket.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.socket.settimeout(STEP_SECONDS)

    def js(self, expression, awaited=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=awaited)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, json.dumps(result["exceptionDetails"])[:800]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=STEP_SECONDS, what=None):
        """Waits until `expression` is truthy in the page; its value."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                value = self.js(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("%s within %g s; console: %s" % (what or expression, seconds, self.console[-10:]))
            self.pump(0.05)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def touch(self, x, y, hold=0.12):
        """A finger down and up at (x, y) CSS pixels."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.pump(hold)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
            self.pump(0.06)

    def key(self, key, code, keycode):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode)
            self.pump(0.05)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return path

    def hidden(self, hidden):
        """The page hidden (a phone locked, another tab in front) or shown."""
        # Chromium's headless tabs stay visible; the page's visibility is
        # what the browser tells it, so the test tells it the same way.
        self.js(
            "Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
            "Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
            "document.dispatchEvent(new Event('visibilitychange'));" % ("hidden" if hidden else "visible", "true" if hidden else "false")
        )
