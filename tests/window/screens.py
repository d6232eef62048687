#!/usr/bin/env python3
"""Plays Flockstead in a virtual X display and photographs its main screens.

    screens.py BINARY ASSETS OUTDIR [--screen WxH ...] [--timeout S] [--tall] [--small]

For each screen size (540 x 960 unless given; with several sizes every file name ends in the size) and
in both languages (the Chinese pictures are named "-chinese") it starts the real game on fresh saves
through its automation console: as a new player (farm, pasture upgrade panel, warehouse panel,
settings, sign-in), as a player who has just reached level 10 (level-up notice, talents), and on a late
farm left for an hour (quit, started again with the clock an hour on: the offline award, then every
pasture open, two at the top level).
Every screen is written to OUTDIR as a PNG and checked for what must be on it: its panel is active,
the panel's texts are not empty, and the panel's region differs from the farm behind it. With --tall it
also checks that a 1080 x 2160 screen is filled to its edges; --small writes the pictures with at most
256 colours. Exits 77 (skipped) when xvfb-run is not installed, 1 on the first failed check.
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import zlib

SKIPPED = 77
START_TIME = 1700000000
# Frames for a popup to finish opening or closing (at 60 frames a second).
SETTLE = "step 45"
SYNC_KEY = "__screen_test_sync__"


class CheckFailed(Exception):
    pass


def read_png(path):
    """Width, height, bytes per pixel and the unfiltered rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise CheckFailed(f"{path} is not a PNG")
    position, idat = 8, []
    width = height = pixel = 0
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position : position + 8])
        body = data[position + 8 : position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6) or body[12] != 0:
                raise CheckFailed(f"{path}: only 8-bit RGB(A) non-interlaced PNGs are read")
            pixel = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
    raw = zlib.decompress(b"".join(idat))
    stride = width * pixel
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = bytearray(raw[start + 1 : start + 1 + stride])
        unfilter(raw[start], row, previous, pixel)
        rows.append(row)
        previous = row
    return width, height, pixel, rows


def unfilter(kind, row, previous, pixel):
    if kind == 1:
        for i in range(pixel, len(row)):
            row[i] = (row[i] + row[i - pixel]) & 255
    elif kind == 2:
        for i in range(len(row)):
            row[i] = (row[i] + previous[i]) & 255
    elif kind == 3:
        for i in range(len(row)):
            left = row[i - pixel] if i >= pixel else 0
            row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(len(row)):
            left = row[i - pixel] if i >= pixel else 0
            up_left = previous[i - pixel] if i >= pixel else 0
            row[i] = (row[i] + paeth(left, previous[i], up_left)) & 255


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def quantise(path, colours=256):
    """Rewrites an RGB(A) PNG with a palette of its most common colours (each pixel to the nearest)."""
    width, height, pixel, rows = read_png(path)
    counts = {}
    for row in rows:
        for x in range(0, width * pixel, pixel):
            key = (row[x] >> 3, row[x + 1] >> 3, row[x + 2] >> 3)
            counts[key] = counts.get(key, 0) + 1
    palette = [key for key, _ in sorted(counts.items(), key=lambda item: -item[1])[:colours]]
    centres = [((r << 3) | 4, (g << 3) | 4, (b << 3) | 4) for r, g, b in palette]
    nearest = {}
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for x in range(0, width * pixel, pixel):
            key = (row[x] >> 3, row[x + 1] >> 3, row[x + 2] >> 3)
            index = nearest.get(key)
            if index is None:
                r, g, b = ((key[0] << 3) | 4, (key[1] << 3) | 4, (key[2] << 3) | 4)
                index = min(range(len(centres)), key=lambda i: (centres[i][0] - r) ** 2 * 3 +
                            (centres[i][1] - g) ** 2 * 4 + (centres[i][2] - b) ** 2 * 2)
                nearest[key] = index
            raw.append(index)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n")
        file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)))
        file.write(chunk(b"PLTE", b"".join(bytes(c) for c in centres)))
        file.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        file.write(chunk(b"IEND", b""))


class Picture:
    def __init__(self, path):
        self.path = path
        self.width, self.height, self.pixel, self.rows = read_png(path)

    def box(self, left, top, right, bottom):
        """Pixel box from fractions of the picture's width and height."""
        return (int(left * self.width), int(top * self.height), int(right * self.width), int(bottom * self.height))

    def share_differing(self, other, box, threshold=40):
        """The share of pixels in `box` where some channel differs by more than `threshold`."""
        x0, y0, x1, y1 = box
        differing = 0
        for y in range(y0, y1):
            mine, theirs = self.rows[y], other.rows[y]
            for x in range(x0 * self.pixel, x1 * self.pixel, self.pixel):
                if any(abs(mine[x + c] - theirs[x + c]) > threshold for c in range(3)):
                    differing += 1
        return differing / max(1, (x1 - x0) * (y1 - y0))

    def colours(self, box, step=4):
        """Distinct colours (each channel to 16 levels) sampled in `box`."""
        x0, y0, x1, y1 = box
        seen = set()
        for y in range(y0, y1, step):
            row = self.rows[y]
            for x in range(x0 * self.pixel, x1 * self.pixel, step * self.pixel):
                seen.add((row[x] >> 4, row[x + 1] >> 4, row[x + 2] >> 4))
        return len(seen)


class Game:
    """One run of the game under xvfb-run, driven line by line through its console."""

    def __init__(self, binary, assets, workdir, name, screen, language, now=START_TIME):
        self.name = name
        self.log_path = os.path.join(workdir, name + ".log")
        width, height = screen.split("x")
        command = [
            "xvfb-run", "-a", "-s", f"-screen 0 {width}x{height}x24",
            binary, "--assets", assets, "--save", os.path.join(workdir, name + ".db"),
            "--screen", screen, "--now", str(now), "--seed", "1",
            "--system-language", language, "--script", "-",
        ]
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True, bufsize=1,
            start_new_session=True)

    def run(self, line):
        """Runs a console command and returns what it printed; fails on an error line."""
        self.process.stdin.write(line + "\nget " + SYNC_KEY + "\n")
        self.process.stdin.flush()
        printed = []
        while True:
            answer = self.process.stdout.readline()
            if not answer:
                raise CheckFailed(f"the game ended during '{line}'; its log:\n{self.log_tail()}")
            answer = answer.rstrip("\n")
            if answer == "missing":
                break
            printed.append(answer)
        errors = [answer for answer in printed if answer.startswith("error:")]
        if errors:
            raise CheckFailed(f"'{line}' failed: {errors[0]}")
        return printed

    def ask(self, line):
        printed = self.run(line)
        if len(printed) != 1:
            raise CheckFailed(f"'{line}' printed {printed!r}, not one line")
        return printed[0]

    def active(self, path):
        return self.ask("active " + path) == "true"

    def log_tail(self):
        self.log.flush()
        with open(self.log_path) as file:
            return "".join(file.readlines()[-20:])

    def finish(self):
        """Quits the game and fails unless it ended cleanly (a sanitizer report ends it otherwise)."""
        self.process.stdin.write("quit\n")
        self.process.stdin.close()
        status = self.process.wait(timeout=60)
        check(status == 0, f"{self.name}: the game exited with status {status}; its log:\n{self.log_tail()}")

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.log.close()


# Each main screen: how to open it, its panel, the labels that must show text, how to close it, and
# the region (fractions of the screen) that the panel covers.
NEW_PLAYER_SCREENS = [
    {
        "name": "pasture-panel",
        "open": "tap MenuCanvas//Area1//btn_upgrade",
        "panel": "MenuCanvas/UpgradePlane",
        "texts": ["txt_titlt", "txt_level", "txt_item1", "txt_cruuNum", "txt_nextNum", "txt_item2",
                  "txt_cruuSpeed", "txt_item3", "txt_cruuPirce", "txt_upgradePirce"],
        "close": "tap MenuCanvas/UpgradePlane//btn_close",
        "region": (0.15, 0.3, 0.85, 0.7),
    },
    {
        "name": "warehouse-panel",
        "open": "tap MenuCanvas/UIBG/SellPage/btn_upgrade",
        "panel": "MenuCanvas/Sell_Uprgade",
        "texts": ["txt_title", "txt_level", "txt_speed", "txt_cruuSpeed", "txt_nextSpeed", "txt_Capacity",
                  "txt_cruuCapacity", "txt_nextCapacity", "txt_upgradePirce"],
        "close": "tap MenuCanvas/Sell_Uprgade//btn_Close",
        "region": (0.15, 0.3, 0.85, 0.7),
    },
    {
        "name": "settings",
        "open": "tap MenuCanvas/UITop//btn_Setting",
        "panel": "MenuCanvas/Setting",
        "texts": ["txt_title", "txt_bgInfo", "txt_effectInfo", "txt_language", "txt_exportSave", "txt_importSave",
                  "txt_version"],
        "close": "tap MenuCanvas/Setting//btn_SettingClose",
        "region": (0.15, 0.3, 0.85, 0.7),
    },
    {
        "name": "sign-in",
        "open": "tap MenuCanvas/UITop//btn_SignIn",
        "panel": "MenuCanvas/UISignIn",
        "texts": ["txt_title", "day[0]/txt_days", "day[0]/txt_awards", "day[6]/txt_days", "day[6]/txt_awards"],
        "close": "tap MenuCanvas/UISignIn//btn_Hide",
        "region": (0.15, 0.25, 0.85, 0.65),
    },
]

LEVEL_TEN_SCREENS = [
    {
        "name": "level-up-notice",
        "open": "tap MenuCanvas/UITop//btn_upgrade",
        "panel": "MenuCanvas/UprgadeSrue",
        "texts": ["txt_title", "txt_awardNum", "btn_GetAward/txt_caption"],
        "close": "tap MenuCanvas/UprgadeSrue//btn_GetAward",
        "region": (0.15, 0.3, 0.85, 0.7),
    },
    {
        "name": "talents",
        "open": "tap MenuCanvas/UITop//btn_Genius",
        "panel": "MenuCanvas/UIGenius",
        "texts": ["txt_title", "img_gems/txt_coins"],
        "close": "tap MenuCanvas/UIGenius//btn_Hide",
        "region": (0.15, 0.3, 0.85, 0.7),
    },
]


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def screenshot(game, outdir, name):
    path = os.path.join(outdir, name + ".png")
    game.run("screenshot " + path)
    return Picture(path)


def check_farm(game, outdir, name):
    """The farm draws: the first pasture is open and named, its lawn is drawn and its sheep move."""
    game.run("step 60")
    check(game.active("MenuCanvas//Area1/other"), "pasture 1 is not open on a new save")
    check(game.ask("text MenuCanvas//Area1//txt_name"), "pasture 1 shows no name")
    check(game.ask("text MenuCanvas/CoinBar/txt_coin"), "the coin counter is empty")
    game.run("wait 8")
    before = screenshot(game, outdir, name + "-before")
    game.run("step 20")
    farm = screenshot(game, outdir, name)
    os.remove(before.path)
    pasture = farm.box(0.1, 0.22, 0.95, 0.5)
    check(farm.colours(farm.box(0, 0, 1, 1)) > 60, f"{name}: the screen is nearly one colour")
    check(farm.colours(pasture) > 10, f"{name}: pasture 1 is not drawn")
    moved = farm.share_differing(before, farm.box(0, 0, 1, 1))
    check(moved > 0.002, f"{name}: nothing moved in 20 frames ({moved:.4f} of the screen changed)")
    return farm


def check_screen(game, outdir, screen, farm, suffix=""):
    name = screen["name"] + suffix
    check(not game.active(screen["panel"]), f"{name}: {screen['panel']} is open before it was asked for")
    game.run(screen["open"])
    game.run(SETTLE)
    check(game.active(screen["panel"]), f"{name}: '{screen['open']}' did not open {screen['panel']}")
    for label in screen["texts"]:
        path = f"{screen['panel']}//{label}"
        check(game.ask("text " + path).strip(), f"{name}: {path} shows no text")
    picture = screenshot(game, outdir, name)
    share = picture.share_differing(farm, picture.box(*screen["region"]))
    check(share > 0.5, f"{name}: only {share:.0%} of the panel's region differs from the farm")
    game.run(screen["close"])
    game.run(SETTLE)
    check(not game.active(screen["panel"]), f"{name}: '{screen['close']}' left {screen['panel']} open")
    print(f"ok  {name}: {share:.0%} of its region differs from the farm")


LANGUAGES = {"English": "", "Chinese": "-chinese"}


def play_new_player(args, workdir, screen, language):
    suffix = size_suffix(args, screen) + LANGUAGES[language]
    game = Game(args.binary, args.assets, workdir, "new-player" + suffix, screen, language)
    try:
        farm = check_farm(game, args.outdir, "farm" + suffix)
        print(f"ok  farm{suffix}")
        for shown in NEW_PLAYER_SCREENS:
            check_screen(game, args.outdir, shown, farm, suffix)
        game.finish()
    finally:
        game.close()


def play_level_ten(args, workdir, screen, language):
    """A player at level 9 whose experience is enough for level 10."""
    suffix = size_suffix(args, screen) + LANGUAGES[language]
    game = Game(args.binary, args.assets, workdir, "level-ten" + suffix, screen, language)
    try:
        for put in ("GameLevel int 9", "GameExp double 1e12", "Gems double 500", "Coin double 1e9"):
            game.run("put " + put)
        farm = check_farm(game, args.outdir, "farm-level-ten" + suffix)
        os.remove(farm.path)
        check(game.active("MenuCanvas/UITop//btn_upgrade/img_upgrade"), "the level-up button is not lit")
        check(not game.active("MenuCanvas/UITop//btn_Genius"), "talents show before level 10")
        check_screen(game, args.outdir, LEVEL_TEN_SCREENS[0], farm, suffix)
        game.run("wait 3")
        check(game.ask("text MenuCanvas/UITop//txt_Level") != "LV.9", "the level stayed at 9 after the award")
        check(game.active("MenuCanvas/UITop//btn_Genius"), "talents are not offered at level 10")
        farm = screenshot(game, args.outdir, "farm-level-ten" + suffix)
        os.remove(farm.path)
        check_screen(game, args.outdir, LEVEL_TEN_SCREENS[1], farm, suffix)
        game.finish()
    finally:
        game.close()


# A late game: every pasture open, the first two at their top level (one reset), a deep warehouse.
LATE_SAVE = ["AreaUnlockCount int 15", "GameLevel int 75", "MachineLevel int 40", "Coin double 3.2e15",
             "Gems double 260", "FirstEnterGame bool false", "AreaResetLevel1 int 1", "AllResetNum int 1"] + [
    f"AreaLevel{n} int {30 if n <= 2 else max(1, 30 - 2 * n)}" for n in range(1, 16)]


OFFLINE_AWARD = {
    "name": "offline-award",
    "panel": "MenuCanvas/Off_LineAward",
    "texts": ["txt_title", "txt_awardInfo", "txt_freeAwardNum", "btn_GetFreeOffLineAward/txt_Claim"],
    "region": (0.15, 0.3, 0.85, 0.7),
}
# The award comes 1.5 s after the return; a few seconds more for it to finish opening.
AWARD_WAIT = 6


def play_late_farm(args, workdir, screen, language):
    """The late farm left for an hour: the offline award at the return, then the full pastures at work."""
    suffix = size_suffix(args, screen) + LANGUAGES[language]
    name = "late-farm" + suffix
    seed = Game(args.binary, args.assets, workdir, name, screen, language)
    try:
        for put in LATE_SAVE:
            seed.run("put " + put)
        # The farm must have run for its quitting to store when the player left.
        seed.run("step 60")
        seed.finish()
    finally:
        seed.close()
    game = Game(args.binary, args.assets, workdir, name, screen, language, now=START_TIME + 3600)
    try:
        award = take_offline_award(game, args.outdir, suffix)
        for _ in range(3):
            game.run("wait 1")
            if game.active("MenuCanvas/UISignIn"):
                game.run("tap MenuCanvas/UISignIn//btn_Hide")
                game.run(SETTLE)
        game.run("wait 40")
        picture = screenshot(game, args.outdir, "farm-late" + suffix)
        check(picture.colours(picture.box(0, 0, 1, 1)) > 60, f"farm-late{suffix}: the screen is nearly one colour")
        share = award.share_differing(picture, award.box(*OFFLINE_AWARD["region"]))
        check(share > 0.5, f"offline-award{suffix}: only {share:.0%} of the panel's region differs from the farm")
        game.finish()
    finally:
        game.close()
    print(f"ok  offline-award{suffix}: {share:.0%} of its region differs from the farm")
    print(f"ok  farm-late{suffix}")


def take_offline_award(game, outdir, suffix):
    """Waits for the award the return brings, photographs it and claims it."""
    panel = OFFLINE_AWARD["panel"]
    for _ in range(AWARD_WAIT * 2):
        game.run("step 30")
        if game.active(panel):
            break
    check(game.active(panel), f"offline-award{suffix}: no award {AWARD_WAIT} s after an hour away")
    game.run(SETTLE)
    for label in OFFLINE_AWARD["texts"]:
        path = f"{panel}//{label}"
        check(game.ask("text " + path).strip(), f"offline-award{suffix}: {path} shows no text")
    award = screenshot(game, outdir, OFFLINE_AWARD["name"] + suffix)
    game.run(f"tap {panel}//btn_GetFreeOffLineAward")
    game.run(SETTLE)
    check(not game.active(panel), f"offline-award{suffix}: claiming left the award open")
    return award


def play_tall_screen(args, workdir):
    """At 1080 x 2160 the canvas shows 240 more units: the top bar and the fourth pasture fill them."""
    game = Game(args.binary, args.assets, workdir, "tall", "1080x2160", "English")
    try:
        game.run("step 60")
        picture = screenshot(game, args.outdir, "farm-tall")
        for name, box in (("top", (0, 0, 1, 0.05)), ("bottom", (0, 0.95, 1, 1))):
            colours = picture.colours(picture.box(*box))
            check(colours > 8, f"farm-tall: the {name} edge of a 1080 x 2160 screen is empty ({colours} colours)")
        game.finish()
    finally:
        game.close()
    print("ok  farm-tall")


def size_suffix(args, screen):
    return "" if len(args.screen) == 1 else "-" + screen


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("assets")
    parser.add_argument("outdir")
    parser.add_argument("--screen", action="append", help="WxH; repeat for several sizes (540x960 unless given)")
    parser.add_argument("--timeout", type=int, default=150, help="seconds all screens may take")
    parser.add_argument("--tall", action="store_true", help="also check a 1080 x 2160 screen")
    parser.add_argument("--small", action="store_true", help="write the pictures with at most 256 colours")
    args = parser.parse_args()
    args.screen = args.screen or ["540x960"]
    if not shutil.which("xvfb-run"):
        print("skipped: xvfb-run is not installed (Debian package xvfb)")
        return SKIPPED
    os.makedirs(args.outdir, exist_ok=True)
    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(CheckFailed(f"over {args.timeout} s")))
    signal.alarm(args.timeout)
    with tempfile.TemporaryDirectory(prefix="flockstead-screens-") as workdir:
        try:
            for screen in args.screen:
                for language in LANGUAGES:
                    play_new_player(args, workdir, screen, language)
                    play_level_ten(args, workdir, screen, language)
                    play_late_farm(args, workdir, screen, language)
            if args.tall:
                play_tall_screen(args, workdir)
        except CheckFailed as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
    if args.small:
        for name in sorted(os.listdir(args.outdir)):
            if name.endswith(".png"):
                quantise(os.path.join(args.outdir, name))
    print(f"all screens written to {args.outdir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
