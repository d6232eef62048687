#!/usr/bin/python3
"""The web package as a phone's browser shows and keeps it (headless Chromium, 390 x 844 at pixel
ratio 3, touch): the farm on screen, the save across reloads and offline, a damaged save refused, and
saves moved in and out through the settings, to and from the window's build.

    tests/web/page_test.py SITE [--screens DIR] [--native PROGRAM]

SITE is the package folder (build/web/site); the farm's screenshot goes to DIR (default: a
temporary folder). PROGRAM is the window's build of the game, which makes and takes the saves that
move between it and the page (without it those checks are skipped).
"""

import argparse
import os
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

SITE = None
SCREENS = None
NATIVE = None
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


SETTINGS = "MenuCanvas/Setting//"
TIP = SETTINGS + "txt_saveTip"
QUESTION = "MenuCanvas/Setting/ImportPlane"


def run_native(save, lines):
    """The window's build, headless on `save`, runs the console lines; returns their answers."""
    script = "\n".join(lines + ["quit"]) + "\n"
    done = subprocess.run([NATIVE, "--headless", "--save", save, "--now", str(START), "--script", "-"],
                          input=script, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise AssertionError("the window's build failed: %s%s" % (done.stdout, done.stderr))
    return done.stdout


def desktop_save(folder, coins, level):
    """A save made and exported by the window's build: `coins` coins, pasture 1 at `level`."""
    exported = os.path.join(folder, "desktop-export.db")
    run_native(os.path.join(folder, "desktop.db"),
               ["step 2", "put Coin double %d" % coins, "put AreaLevel1 int %d" % level, "step 1",
                "export " + exported])
    return exported


def choose_file(phone, path):
    """Opens the settings, taps Import save and chooses `path` on the page's file input; returns once
    the game has had its look at the file (a tip or the question shows)."""
    for line in ["tap MenuCanvas/UITop//btn_Setting", "step 30", "tap " + SETTINGS + "btn_importSave", "step 1"]:
        answer = phone.console(line)
        assert answer == "", "%s: %s" % (line, answer)
    chooser = phone.driver.find_element("id", "flockstead-import")
    chooser.send_keys(path)
    for _ in range(100):
        phone.console("step 1")
        if "true" in (phone.console("active " + TIP), phone.console("active " + QUESTION)):
            return
        time.sleep(0.1)
    raise AssertionError("the page never took the chosen file " + path)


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


class SavesMoveInAndOut(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="flockstead-web-transfer-")

    def start_farm(self, phone, coins):
        for line in ["frametime 0.1", "step 2", "put Coin double %d" % coins, "step 2"]:
            answer = phone.console(line)
            assert answer == "", "%s: %s" % (line, answer)

    def test_an_imported_damaged_file_is_refused_and_the_old_save_still_loads(self):
        good = desktop_save(self.folder, 55555, 3) if NATIVE else None
        cases = [("not a save", b"a farm of my own, honestly\n" * 40,
                  "This file is not a Flockstead save; your farm is unchanged")]
        if good:
            with open(good, "rb") as file:
                whole = file.read()
            cases.append(("cut short", whole[:len(whole) // 2], "This save is damaged; your farm is unchanged"))
        with browser.Site(SITE) as site, browser.Phone() as phone:
            self.assertIsNone(phone.open(site.url(CONSOLE_PAGE)))
            self.start_farm(phone, 4321)
            for name, damage, tip in cases:
                with self.subTest(name):
                    path = os.path.join(self.folder, name.replace(" ", "-") + ".db")
                    with open(path, "wb") as file:
                        file.write(damage)
                    choose_file(phone, path)
                    self.assertEqual(phone.console("text " + TIP), tip)
                    self.assertEqual(phone.console("active " + QUESTION), "false")
                    coins = float(phone.console("get Coin"))
                    self.assertTrue(4321 <= coins < 55555, "the farm changed: %s coins" % coins)
                    if name == "cut short":
                        time.sleep(0.5)
                        phone.driver.save_screenshot(os.path.join(SCREENS, "web-import-refused.png"))
                    phone.console("tap " + SETTINGS + "btn_SettingClose")
            before = progress(phone)
            time.sleep(SAVE_DELAY)
            self.assertIsNone(phone.reload())
            phone.console("step 2")
            self.assertEqual(progress(phone), before, "the old save did not load")

    def test_a_pick_asked_for_after_the_tap_shows_a_button_that_opens_the_picker(self):
        # The console's taps are no gesture of the browser's, so the picker may not open at once: the
        # page asks for a tap of its own. A tap beside its button gives the pick up.
        opening = "window.picks = 0; HTMLInputElement.prototype.click = function () { window.picks++; }; done()"
        with browser.Site(SITE) as site, browser.Phone() as phone:
            self.assertIsNone(phone.open(site.url(CONSOLE_PAGE)))
            self.start_farm(phone, 10)
            phone.run(opening)
            for aim, picks in [("button", 1), ("beside", 0)]:
                with self.subTest(aim):
                    # A tap of the round before counts as recent for a few seconds.
                    phone.run("window.picks = 0; const idle = () => navigator.userActivation.isActive ?"
                              " setTimeout(idle, 100) : done(); idle()")
                    for line in ["tap MenuCanvas/UITop//btn_Setting", "step 30",
                                 "tap " + SETTINGS + "btn_importSave", "step 1"]:
                        self.assertEqual(phone.console(line), "", line)
                    self.assertEqual(phone.run("done(window.picks)"), 0, "the picker opened without a tap")
                    button = phone.driver.find_element("css selector", "#flockstead-pick button")
                    self.assertEqual(button.text, "Import save")
                    if aim == "button":
                        button.click()
                    else:
                        cover = phone.driver.find_element("id", "flockstead-pick")
                        ActionChains(phone.driver).move_to_element_with_offset(cover, 0, -300).click().perform()
                    self.assertEqual(phone.run("done(window.picks)"), picks)
                    self.assertEqual(phone.driver.find_elements("id", "flockstead-pick"), [])
                    phone.console("tap " + SETTINGS + "btn_SettingClose")

    def test_a_save_exported_by_the_window_replaces_the_farm_in_the_browser(self):
        if not NATIVE:
            self.skipTest("needs the window's build (--native)")
        exported = desktop_save(self.folder, 98765, 3)
        with browser.Site(SITE) as site, browser.Phone() as phone:
            self.assertIsNone(phone.open(site.url(CONSOLE_PAGE)))
            self.start_farm(phone, 10)
            choose_file(phone, exported)
            self.assertEqual(phone.console("active " + QUESTION), "true")
            self.assertEqual(phone.console("text " + SETTINGS + "txt_importQuestion"),
                             "Replace this farm with the imported save?")
            phone.driver.execute_script("window.flocksteadOldPage = true;")
            self.assertEqual(phone.console("tap " + SETTINGS + "btn_importReplace"), "")
            phone.console("step 1")
            for _ in range(100):
                if not phone.driver.execute_script("return window.flocksteadOldPage === true;"):
                    break
                time.sleep(0.1)
            else:
                self.fail("the page did not load again on the imported save")
            self.assertIsNone(phone.wait_ready())
            phone.console("step 2")
            self.assertEqual(phone.console("get Coin"), "98765")
            self.assertEqual(phone.console("get AreaLevel1"), "3")

    def test_a_save_downloaded_from_the_browser_imports_in_the_window(self):
        if not NATIVE:
            self.skipTest("needs the window's build (--native)")
        downloads = os.path.join(self.folder, "downloads")
        os.makedirs(downloads)
        with browser.Site(SITE) as site, browser.Phone() as phone:
            phone.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                         {"behavior": "allow", "downloadPath": downloads})
            self.assertIsNone(phone.open(site.url(CONSOLE_PAGE)))
            self.start_farm(phone, 24680)
            for line in ["tap MenuCanvas/UITop//btn_Setting", "step 30", "tap " + SETTINGS + "btn_exportSave",
                         "step 1"]:
                self.assertEqual(phone.console(line), "", line)
            tip = phone.console("text " + TIP)
            self.assertRegex(tip, r"^Save exported to flockstead-save-\d{8}-\d{6}\.db$")
            name = tip.rsplit(" ", 1)[1]
            path = os.path.join(downloads, name)
            for _ in range(100):
                if os.path.isfile(path):
                    break
                time.sleep(0.1)
            self.assertTrue(os.path.isfile(path), "no download %s in %s" % (name, os.listdir(downloads)))
        with sqlite3.connect("file:%s?mode=ro" % path, uri=True) as db:
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
        answer = run_native(os.path.join(self.folder, "window.db"), ["step 2", "import " + path, "step 2", "get Coin"])
        self.assertEqual(answer.strip().splitlines()[-1], "24680")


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
    global SITE, SCREENS, NATIVE
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("--screens")
    parser.add_argument("--native")
    args, rest = parser.parse_known_args()
    SITE = args.site
    NATIVE = args.native
    SCREENS = args.screens or tempfile.mkdtemp(prefix="flockstead-web-screens-")
    os.makedirs(SCREENS, exist_ok=True)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
