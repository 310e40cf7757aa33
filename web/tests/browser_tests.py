"""The web build in a real browser: headless Chromium with WebGL 2 in
software, the site served from 127.0.0.1. One test per run:

    browser_tests.py SITE_FOLDER TEST [--native KIVORA]

Exit 0 passed, 1 failed, 77 skipped (CTest's SKIP_RETURN_CODE). Each test
prints what it saw; a failing one also keeps a screenshot in the temporary
folder and names it.
"""

import argparse
import base64
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Site  # noqa: E402

SKIPPED = 77
MENU = 1
PAINT = 2
BOOT_SECONDS = 30.0

# A paint round played by the game's own rules inside the page (the photo of
# a painted paper pays 50 coins), as tests/scenarios/paint_round.kvs plays it.
PAINT_ROUND = """
press StartButton1
wait-scene 2 5
joystick 0 1 3
wait 1.2
tap-object paintTable/0
wait 3.2
joystick -1 0 4
wait 1.2
tap-object paper
wait 2.7
press takePhotoButton
wait 1.5
expect coin 50
press homeButton
wait-scene 1 5
"""


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def open_game(browser, site, page=None, width=1280, height=720, scale=1):
    page = page or browser.new_page()
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale, mobile=False)
    page.navigate(site.url)
    page.wait_for("window.Module && Module.kivora && Module.kivora.times.started", BOOT_SECONDS, "the game started")
    page.wait_for("Module._kivora_scene() == %d" % MENU, BOOT_SECONDS, "the menu")
    return page


def reload_game(page):
    """Reloads the page and waits for the new page's menu (not the old one's)."""
    page.js("window.kivoraBeforeReload = true")
    page.reload()
    page.wait_for(
        "!window.kivoraBeforeReload && window.Module && Module.kivora && Module.kivora.times.started"
        " && Module._kivora_scene() == %d" % MENU,
        BOOT_SECONDS,
        "the game again after the reload",
    )


def state(page):
    import json

    return json.loads(page.js("Module.ccall('kivora_state', 'string', [], [])"))


def saved(page):
    """Waits until every commit the game made is in IndexedDB."""
    page.wait_for(
        "Module.kivora.storage.saved >= Module.kivora.storage.committed && !Module.kivora.storage.busy",
        10,
        "the save kept by the browser",
    )


def where(page, path):
    text = page.wait_for("Module.ccall('kivora_where', 'string', ['string'], ['%s'])" % path, 10, path + " on show")
    x, y = (float(v) for v in text.split())
    return x, y


def play(page, script):
    result = page.js("Module.ccall('kivora_play', 'string', ['string'], [%r])" % script)
    check(result == "", "the script failed: %s" % result)


def frame_png(page):
    done = page.js("Module.ccall('kivora_save_frame', 'number', ['string'], ['/tmp/frame.png'])")
    check(done == 1, "the page kept no frame")
    data = page.js(
        "(() => { const b = FS.readFile('/tmp/frame.png'); let s = '';"
        " for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));"
        " return btoa(s); })()"
    )
    return base64.b64decode(data)


def read_png(data):
    import png

    width, height, rows, _ = png.Reader(bytes=data).asRGBA8()
    return width, height, [bytearray(r) for r in rows]


# --- the tests ---------------------------------------------------------------


def test_menu_matches_native(site, options):
    """The menu draws, and its picture is the native offscreen one of the same frame."""
    if not options.native or not os.path.exists(options.native):
        print("no native kivora to compare with (--native): skipped")
        return SKIPPED
    with tempfile.TemporaryDirectory() as folder:
        native_png = os.path.join(folder, "native.png")
        script = os.path.join(folder, "menu.kvs")
        with open(script, "w") as out:
            out.write("wait-scene 1 15\nwait 1\nscreenshot %s\n" % native_png)
        subprocess.run(
            [options.native, "play", script, "--render", "--save-file", os.path.join(folder, "save.db")],
            check=True,
            timeout=120,
            stdout=subprocess.DEVNULL,
        )
        with open(native_png, "rb") as f:
            native = read_png(f.read())
    with Browser() as browser:
        page = open_game(browser, site)
        page.wait_for("Module._kivora_game_seconds() > 1.0", 10, "a second of the menu")
        web = read_png(frame_png(page))
    check(web[:2] == native[:2], "the web frame is %dx%d, the native one %dx%d" % (web[0], web[1], *native[:2]))
    width, height = native[0], native[1]
    differing = 0
    total = 0
    for y in range(0, height, 2):
        a, b = native[2][y], web[2][y]
        for x in range(0, width * 4, 8):
            total += 1
            if max(abs(a[x + c] - b[x + c]) for c in range(3)) > 48:
                differing += 1
    share = differing / total
    print("menu %dx%d: %.2f%% of the pixels differ from the native frame" % (width, height, share * 100))
    # The character breathes and the page's frame is not at exactly the same
    # instant: a few per cent may move.
    check(share < 0.04, "the web menu differs from the native one in %.1f%% of its pixels" % (share * 100))
    return 0


def test_touches_open_a_game_and_go_home(site, options):
    with Browser() as browser:
        # A tablet held upright with a high-density screen: the canvas has the
        # screen's own pixels, and the landscape menu is letterboxed in it.
        page = open_game(browser, site, width=800, height=1280, scale=2)
        pixels = page.js("[canvas.width, canvas.height, innerWidth, innerHeight]")
        check(pixels[0] == 2 * pixels[2] and pixels[1] == 2 * pixels[3],
              "the canvas is %dx%d for a %dx%d window at 2 pixels a point" % tuple(pixels))
        print("a %dx%d window at 2 pixels a point: the canvas draws %dx%d" % (pixels[2], pixels[3], pixels[0], pixels[1]))
        context = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
        before = page.js(context)
        check(before == "suspended", "before any touch the sound is %r, not held back" % before)
        x, y = where(page, "StartButton2")
        page.touch(x, y)
        page.wait_for("Module._kivora_scene() == 3", 10, "the park opened by a touch")
        print("a touch at (%.0f, %.0f) opened the park" % (x, y))
        page.wait_for("(%s) == 'running'" % context, 5, "sound let out by the first touch")
        voices = page.js("Module._kivora_voices()")
        print("sound: held back before the first touch, running after it (%d voices sounding)" % voices)
        page.pump(1.0)
        x, y = where(page, "homeButton")
        page.touch(x, y)
        page.wait_for("Module._kivora_scene() == %d" % MENU, 10, "home again by a touch")
        print("a touch at (%.0f, %.0f) went home" % (x, y))
        # The mouse works as a finger does, and the back key goes home.
        x, y = where(page, "StartButton4")
        page.click(x, y)
        page.wait_for("Module._kivora_scene() == 5", 10, "the puzzle opened by a click")
        page.pump(1.0)
        page.key("Escape", "Escape", 27)
        page.wait_for("Module._kivora_scene() == %d" % MENU, 10, "home again with the back key")
        print("a click opened the puzzle, the back key went home")
    return 0


def test_coins_survive_reload_and_closing(site, options):
    profile = tempfile.mkdtemp(prefix="kivora-profile-")
    try:
        with Browser(profile=profile) as browser:
            page = open_game(browser, site)
            check(state(page).get("coin", 0) == 0, "a fresh browser has coins already")
            play(page, PAINT_ROUND)
            started = time.monotonic()
            saved(page)
            print("the photo paid 50 coins; kept by the browser within %.0f ms" % ((time.monotonic() - started) * 1000))
            photo = page.js("Module.kivora.lastDownload && [Module.kivora.lastDownload.name, Module.kivora.lastDownload.type,"
                            " Module.kivora.lastDownload.size]")
            check(photo and photo[1] == "image/png" and photo[2] > 0, "the photo was not offered as a PNG: %r" % photo)
            left = page.js(
                "(() => { const found = []; const walk = (d) => { let names; try { names = FS.readdir(d); }"
                " catch (e) { return; } for (const n of names) { if (n === '.' || n === '..') continue;"
                " const p = d + '/' + n; if (FS.isDir(FS.stat(p).mode)) walk(p); else found.push(p); } };"
                " walk('/tmp/pictures'); return found; })()")
            check(not left, "the photo stayed in the game's memory: %s" % left)
            print("the photo offered as a download: %s (%d bytes)" % (photo[0], photo[2]))
            reload_game(page)
            coins = state(page).get("coin")
            check(coins == 50, "after a reload the save has %r coins" % coins)
            print("after a reload: %d coins" % coins)
            browser.close_page(page)
            page = open_game(browser, site)
            coins = state(page).get("coin")
            check(coins == 50, "in a new tab the save has %r coins" % coins)
            print("the tab closed and opened again: %d coins" % coins)
        with Browser(profile=profile) as browser:
            page = open_game(browser, site)
            coins = state(page).get("coin")
            check(coins == 50, "after the browser was closed the save has %r coins" % coins)
            print("the browser closed and opened again: %d coins" % coins)
    finally:
        import shutil

        shutil.rmtree(profile, ignore_errors=True)
    return 0


def test_pauses_when_hidden(site, options):
    with Browser() as browser:
        page = open_game(browser, site)
        page.pump(0.5)
        page.hidden(True)
        page.wait_for("Module._kivora_paused() == 1", 5, "paused when hidden")
        before = page.js("Module._kivora_game_seconds()")
        page.pump(1.5)
        after = page.js("Module._kivora_game_seconds()")
        check(after == before, "the game went on while hidden (%.2f s -> %.2f s)" % (before, after))
        page.hidden(False)
        page.wait_for("Module._kivora_paused() == 0", 5, "resumed when shown")
        page.wait_for("Module._kivora_game_seconds() > %f" % (after + 0.5), 5, "the game going on again")
        print("hidden: paused at %.2f s of game time and held for 1.5 s; shown: going on" % before)
    return 0


def test_starts_offline_after_one_visit(site, options):
    with Browser() as browser:
        page = open_game(browser, site)
        page.js("navigator.serviceWorker.ready.then(() => { window.kivoraWorkerReady = true; })")
        page.wait_for("window.kivoraWorkerReady", 30, "the service worker ready")
        site.offline = True
        served = len(site.requests)
        reload_game(page)
        check(len(site.requests) == served, "the server answered while offline")
        check(page.js("!!navigator.serviceWorker.controller"), "no service worker answered the page")
        print("offline (%d requests refused: %s): the page, the game and the menu came from the service worker's copy"
              % (len(site.refused), ", ".join(sorted(set(site.refused))) or "none"))
        site.offline = False
    return 0


def test_second_tab_does_not_play(site, options):
    with Browser() as browser:
        first = open_game(browser, site)
        play(first, "set coin int 7\n")
        saved(first)
        second = browser.new_page()
        second.navigate(site.url)
        second.wait_for("window.Module && Module.kivora && Module.kivora.times.alreadyOpen", BOOT_SECONDS, "the picture")
        check(second.js("document.body.classList.contains('already-open')"), "the second tab shows no picture")
        check(second.js("Module._kivora_scene ? Module._kivora_scene() : -1") == -1, "the second tab plays")
        check(not second.js("Module.kivora.storage.committed"), "the second tab wrote to the save")
        second.screenshot(os.path.join(tempfile.gettempdir(), "kivora-second-tab.png"))
        check(state(first).get("coin") == 7, "the first tab's save changed")
        play(first, "set coin int 8\n")
        saved(first)
        print("the second tab shows the picture and plays nothing; the first plays on")
        # When the first tab goes, the second plays on the save.
        browser.close_page(first)
        second.wait_for("window.Module && Module.kivora && Module.kivora.times.started", BOOT_SECONDS, "the second tab playing")
        second.wait_for("Module._kivora_scene && Module._kivora_scene() == %d" % MENU, BOOT_SECONDS, "its menu")
        check(state(second).get("coin") == 8, "the second tab does not see the first tab's last coins")
        print("the first tab closed: the second plays on the same save")
    return 0


def test_refused_storage_plays_in_memory_with_the_sign(site, options):
    """A browser that refuses storage (a private window): the save sign, and play goes on."""
    with Browser() as browser:
        page = browser.new_page()
        page.call(
            "Page.addScriptToEvaluateOnNewDocument",
            source="Object.defineProperty(window, 'indexedDB', {configurable: true, get() {"
            " return {open() { throw new DOMException('storage is off in this window', 'SecurityError'); }}; }});",
        )
        page = open_game(browser, site, page)
        where(page, "saveProblemSign")  # on show
        check(any("cannot be saved right now" in line for line in page.console), "no line told of the save")
        play(page, "set coin int 30\nwait 0.5\nexpect coin 30\n")
        check(state(page).get("coin") == 30, "the game did not play on in memory")
        check(page.js("Module.kivora.storage.saved") == 0, "something was written to the refused storage")
        print("storage refused: the save sign shows, one line tells it, and the game plays on in memory")
    return 0


def test_damaged_save_is_moved_aside(site, options):
    with Browser() as browser:
        page = open_game(browser, site)
        play(page, "set coin int 12\n")
        saved(page)
        # The save in the browser's storage damaged, as a broken disk would leave it.
        # (Its write-ahead log goes too, or SQLite would read the pages kept there.)
        page.js(
            "FS.writeFile('/save/save.db', new Uint8Array(8192).fill(7));"
            "for (const f of ['/save/save.db-wal', '/save/save.db-shm']) { try { FS.unlink(f); } catch (e) {} }"
            "Module.kivora.storage.persist();"
        )
        saved(page)
        reload_game(page)
        names = page.js("FS.readdir('/save')")
        aside = [n for n in names if n.startswith("save.db.bad")]
        check(aside, "the damaged save was not moved aside: %s" % names)
        size = page.js("FS.stat('/save/%s').size" % aside[0])
        check(size == 8192, "the moved file is not the damaged save (%d bytes)" % size)
        check(state(page).get("coin", 0) == 0, "the damaged save was read as a save")
        saved(page)
        reload_game(page)
        check(aside[0] in page.js("FS.readdir('/save')"), "the moved file did not stay in the browser's storage")
        print("a damaged save was moved aside as %s (kept, %d bytes) and a fresh one started" % (aside[0], size))
    return 0


def test_parents_keep_and_bring_back_a_copy(site, options):
    """The parents' corner: a copy of the save downloaded, and brought back."""
    with Browser() as browser, tempfile.TemporaryDirectory() as folder:
        page = open_game(browser, site)
        play(page, "set coin int 33\n")
        saved(page)
        play(page, "press parentsButton\nframes 1\npass-gate\nexpect-active parentsPanel true\n")
        page.touch(*where(page, "keepCopyButton"))
        page.wait_for("Module.kivora.downloads == 1", 10, "the copy downloaded")
        name = page.js("Module.kivora.lastDownload.name")
        data = base64.b64decode(page.js(
            "(() => { const b = Module.kivora.lastDownload.bytes; let s = '';"
            " for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));"
            " return btoa(s); })()"))
        check(data.startswith(b"SQLite format 3\0"), "the download is not a save file")
        check(not [n for n in page.js("FS.readdir('/save')") if "backup" in n], "the copy stayed beside the save")
        print("keep a copy: %s downloaded (%d bytes)" % (name, len(data)))
        copy = os.path.join(folder, name)
        with open(copy, "wb") as out:
            out.write(data)
        not_a_save = os.path.join(folder, "drawing.db")
        with open(not_a_save, "wb") as out:
            out.write(b"not a game" * 100)

        play(page, "set coin int 99\n")
        saved(page)
        page.call("Page.setInterceptFileChooserDialog", enabled=True)

        def bring_back(path):
            page.events.clear()
            page.touch(*where(page, "bringBackCopyButton"))
            deadline = time.monotonic() + 10
            while not [e for e in page.events if e.get("method") == "Page.fileChooserOpened"]:
                check(time.monotonic() < deadline, "no file chooser opened")
                page.pump(0.1)
            opened = [e for e in page.events if e.get("method") == "Page.fileChooserOpened"][0]["params"]
            page.call("DOM.setFileInputFiles", files=[path], backendNodeId=opened["backendNodeId"])

        bring_back(not_a_save)
        page.wait_for("Module.ccall('kivora_play', 'string', ['string'], ['expect-active parentsNotice true\\n']) == ''",
                      10, "the parent told")
        check(state(page).get("coin") == 99, "a file that is not a save changed the game")
        print("a file that is not a save: refused, nothing changed")
        bring_back(copy)
        page.wait_for("Module.ccall('kivora_state', 'string', [], []).includes('\"coin\":33')", 10, "the copy's coins")
        page.wait_for("Module._kivora_scene() == %d" % MENU, BOOT_SECONDS, "the menu on the copy")
        replaced = [n for n in page.js("FS.readdir('/save')") if n.startswith("save.db.replaced-")]
        check(replaced, "the save that was replaced was not kept")
        saved(page)
        reload_game(page)
        check(state(page).get("coin") == 33, "the copy brought back did not stay after a reload")
        check(not [line for line in page.console if "did not keep" in line], "a copy into the browser's storage failed")
        print("bring back a copy: 33 coins again after a reload; the replaced save kept as %s" % replaced[0])
    return 0


def test_parents_texts_in_the_browsers_language(site, options):
    with Browser(languages="de-DE,de") as browser:
        page = open_game(browser, site)
        play(page, "press parentsButton\nframes 1\npass-gate\nexpect-active parentsPanel true\n"
                   "expect-text parentsPanelTitle \"F\u00fcr Erwachsene\"\n")
        print("a German browser: the parents' panel in German (%s)" % page.js("navigator.languages.join(', ')"))
    return 0


TESTS = {name[len("test_"):]: f for name, f in globals().items() if name.startswith("test_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("test", choices=sorted(TESTS))
    parser.add_argument("--native", default="")
    options = parser.parse_args()
    with Site(options.site) as site:
        try:
            return TESTS[options.test](site, options)
        except (Failed, TimeoutError, RuntimeError) as failure:
            print("FAILED: %s" % failure)
            return 1


if __name__ == "__main__":
    sys.exit(main())
