#!/usr/bin/python3
"""The web package as a phone's browser shows and keeps it (headless Chromium, 390 x 844 at pixel
ratio 3, touch): the farm on screen, the save across reloads and offline, a damaged save refused.

    tests/web/page_test.py SITE [--screens DIR]

SITE is the package folder (build/web/site); the farm's screenshot goes to DIR (default: a
temporary folder).
"""

import argparse
import os
import sys
import tempfile
import time
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

SITE = None
SCREENS = None
START = 1700000000
CONSOLE_PAGE = "?console&now=%d&seed=1" % START
# The page writes the save to IndexedDB within a second of a change.
SAVE_DELAY = 1.5


def play_to_pasture_level_two(phone):
    """A new game played by taps until pasture 1 is bought its second level."""
    for line in ["frametime 0.1", "step 2"]:
        phone.console(line)
    for _ in range(600):
        if phone.console("active //Area1/other/btn_upgrade/img_upgrade") == "true":
            break
        phone.console("wait 2")
        phone.console("tap //Area1/other/ActivityArea/Sheep[0]")
    for line in ["tap //Area1/other/btn_upgrade", "tap //UpgradePlane/Plane/btn_price",
                 "tap //UpgradePlane/Plane/btn_close"]:
        answer = phone.console(line)
        assert answer == "", "%s: %s" % (line, answer)


def progress(phone):
    return {key: phone.console("get " + key) for key in ["Coin", "AreaLevel1", "GameExp", "AreaUnlockCount"]}


class FarmOnAPhone(unittest.TestCase):
    def test_the_farm_fills_the_phone_screen(self):
        with browser.Site(SITE) as site, browser.Phone() as phone:
            self.assertIsNone(phone.open(site.url()))
            time.sleep(1)
            layout = phone.run("const c = document.getElementById('canvas');"
                               "done([c.width, c.height, innerWidth, innerHeight, devicePixelRatio,"
                               " getComputedStyle(document.getElementById('notice')).display,"
                               " document.scrollingElement.scrollHeight])")
            width, height, inner_width, inner_height, ratio, notice, scroll_height = layout
            self.assertEqual((width, height), (round(inner_width * ratio), round(inner_height * ratio)))
            self.assertEqual((inner_width, inner_height, ratio), (390, 844, 3))
            self.assertEqual(notice, "none", "the loading notice still covers the game")
            self.assertLessEqual(scroll_height, inner_height, "the page scrolls")
            shot = os.path.join(SCREENS, "web-farm.png")
            phone.driver.save_screenshot(shot)
            self.assert_shows_the_farm(shot)

    def assert_shows_the_farm(self, path):
        image = Image.open(path).convert("RGB")
        self.assertEqual(image.size, (1170, 2532))
        small = image.resize((117, 253))
        pixels = list(small.getdata())
        colours = len(set(pixels))
        self.assertGreater(colours, 300, "the screenshot %s is nearly one colour" % path)
        grass = sum(1 for r, g, b in pixels if g > r + 20 and g > b + 20) / len(pixels)
        sky = sum(1 for r, g, b in pixels[:117 * 20] if b > r + 40 and b > 150) / (117 * 20)
        self.assertGreater(grass, 0.3, "too little pasture green in %s" % path)
        self.assertGreater(sky, 0.3, "no sky at the top of %s" % path)


class SaveInTheBrowser(unittest.TestCase):
    def test_progress_survives_a_reload_and_a_reload_offline(self):
        with browser.Site(SITE) as site, browser.Phone() as phone:
            self.assertIsNone(phone.open(site.url(CONSOLE_PAGE)))
            play_to_pasture_level_two(phone)
            before = progress(phone)
            self.assertEqual(before["AreaLevel1"], "2")
            # The page kept open long enough to store the last change, then reloaded with no goodbye.
            time.sleep(SAVE_DELAY)
            self.assertIsNone(phone.reload())
            phone.console("step 2")
            self.assertEqual(progress(phone), before)

            kept = phone.run("navigator.serviceWorker.ready.then(() => caches.keys()).then(done)")
            self.assertTrue(any(name.startswith("flockstead-") for name in kept), kept)
            site.stop()
            self.assertIsNone(phone.reload(), "the page did not start offline")
            phone.console("step 2")
            self.assertEqual(progress(phone), before)

    def test_a_damaged_save_is_reported_and_kept(self):
        with browser.Site(SITE) as site, browser.Phone() as phone:
            self.assertIsNone(phone.open(site.url(CONSOLE_PAGE)))
            play_to_pasture_level_two(phone)
            phone.console("quit")
            time.sleep(SAVE_DELAY)
            damage = b"this is not a save file ".hex() * 200
            phone.run(IDB_SCRIPT + "put(arguments[0]).then(done, (e) => done(String(e)));", damage)
            problem = phone.reload()
            self.assertIsNotNone(problem, "the game started over a damaged save")
            self.assertIn("flockstead.db", problem)
            notice = phone.run("done(document.getElementById('notice').textContent)")
            self.assertIn("cannot start", notice)
            shot = os.path.join(SCREENS, "web-damaged-save.png")
            phone.driver.save_screenshot(shot)
            stored = phone.run(IDB_SCRIPT + "get().then(done, (e) => done(String(e)));")
            self.assertEqual(stored, damage, "the damaged save was changed")


# The page's save folder as IndexedDB holds it: one record per file of /save.
IDB_SCRIPT = """
const open = () => new Promise((resolve, reject) => {
    const request = indexedDB.open("/save");
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
});
const store = (mode) => open().then((db) => db.transaction("FILE_DATA", mode).objectStore("FILE_DATA"));
const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
const get = () => store("readonly").then((files) => new Promise((resolve, reject) => {
    const request = files.get("/save/flockstead.db");
    request.onsuccess = () => resolve(hex(request.result.contents));
    request.onerror = () => reject(request.error);
}));
const put = (text) => store("readwrite").then((files) => new Promise((resolve, reject) => {
    const bytes = new Uint8Array(text.match(/../g).map((pair) => parseInt(pair, 16)));
    const request = files.get("/save/flockstead.db");
    request.onsuccess = () => {
        const entry = request.result;
        entry.contents = bytes;
        entry.timestamp = new Date();
        for (const name of ["/save/flockstead.db-wal", "/save/flockstead.db-shm"]) files.delete(name);
        const written = files.put(entry, "/save/flockstead.db");
        written.onsuccess = () => resolve(null);
        written.onerror = () => reject(written.error);
    };
    request.onerror = () => reject(request.error);
}));
"""


def main():
    global SITE, SCREENS
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("--screens")
    args, rest = parser.parse_known_args()
    SITE = args.site
    SCREENS = args.screens or tempfile.mkdtemp(prefix="flockstead-web-screens-")
    os.makedirs(SCREENS, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
