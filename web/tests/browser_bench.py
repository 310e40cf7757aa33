"""The web build's figures in headless Chromium on this machine (software
WebGL 2), each printed beside its target:

- page open to the first drawn menu (navigation start to the menu's first
  frame on the canvas), the median of 3 fresh browsers: under 3 s;
- the menu's frame: the median time of the game's frame call (the game's
  work and its drawing calls) and the median interval between frames the
  browser showed (the drawing done in the browser's GPU process included),
  over 5 s: under 16.7 ms (a frame at every refresh of a 60 Hz display);
- everything the page downloads (page, script, wasm, data, manifest, icons,
  service worker), each file gzip-compressed as a server sends it: under 10 MB;
- the wasm heap (the module's memory) after 5 and after 30 round trips
  through the games (each game opened from its menu button, drawn for a
  moment, home again): under 256 MB, and flat (under 5% growth from 5 to 30).

    browser_bench.py SITE_FOLDER

Exit 0 when every figure meets its target, 1 otherwise.
"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site  # noqa: E402
from browser_tests import BOOT_SECONDS, MENU, open_game, play  # noqa: E402

GAMES = [("StartButton1", 2), ("StartButton2", 3), ("StartButton3", 4), ("StartButton4", 5),
         ("StartButton5", 6), ("decorationButton", 7)]
MB = 1024 * 1024
results = []


def figure(name, value, unit, target, slack=0.0):
    ok = value < target + slack
    results.append(ok)
    print("%-50s %10.2f %-3s (target: under %g %s) %s" % (name, value, unit, target, unit, "ok" if ok else "MISSED"))


def page_open(site):
    times = []
    for _ in range(3):
        with Browser() as browser:
            page = browser.new_page()
            page.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
            page.navigate(site.url)
            value = page.wait_for("window.Module && Module.kivora && Module.kivora.times.menuDrawn", BOOT_SECONDS,
                                  "the menu drawn")
            times.append(value / 1000.0)
    figure("page open to the first drawn menu (median of 3)", statistics.median(times), "s", 3.0)


def menu_frames(site):
    with Browser() as browser:
        page = open_game(browser, site)
        page.pump(1.0)
        page.js("Module.kivora.frameTimes = []; window.kivoraShown = [];"
                "(function tick(t) { window.kivoraShown.push(t); requestAnimationFrame(tick); })(performance.now())")
        page.pump(5.0)
        calls = page.js("Module.kivora.frameTimes")
        shown = page.js("window.kivoraShown")
    intervals = [b - a for a, b in zip(shown, shown[1:])]
    figure("menu frame call, median over 5 s (%d frames)" % len(calls), statistics.median(calls), "ms", 16.7)
    # The browser shows frames at the display's rate (16.7 ms at 60 Hz, give
    # or take its clock's jitter): a frame at every refresh meets the target.
    figure("menu frame interval shown, median (%d frames)" % len(shown), statistics.median(intervals), "ms", 16.7,
           slack=0.5)


def download_size(folder):
    total = 0
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                total += len(gzip.compress(f.read(), compresslevel=9))
    figure("everything the page downloads, gzip-compressed", total / MB, "MB", 10.0)


def round_trips(site):
    def heap(page):
        return page.js("Module.HEAP8.length") / MB

    with Browser() as browser:
        page = open_game(browser, site)
        after = {}
        for trip in range(1, 31):
            button, scene = GAMES[(trip - 1) % len(GAMES)]
            play(page, "press %s\nwait-scene %d 5\nwait 0.5\n" % (button, scene))
            page.pump(0.4)  # the game drawn for real
            play(page, "press homeButton\nwait-scene %d 5\n" % MENU)
            page.pump(0.2)
            if trip in (5, 30):
                after[trip] = heap(page)
    figure("wasm heap after 30 round trips", after[30], "MB", 256.0)
    growth = (after[30] - after[5]) / after[5] * 100.0
    print("%-50s %10.2f MB after 5, %.2f MB after 30" % ("", after[5], after[30]))
    figure("wasm heap growth from 5 to 30 round trips", growth, "%", 5.0)


def main():
    folder = sys.argv[1]
    print("browser figures (headless Chromium, software WebGL 2 through SwiftShader, %d cores)" % os.cpu_count())
    download_size(folder)
    with Site(folder) as site:
        page_open(site)
        menu_frames(site)
        round_trips(site)
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
