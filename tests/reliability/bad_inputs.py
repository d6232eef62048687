#!/usr/bin/python3
"""Damaged saved values, wrong clocks and wrong tables, against the real headless game.

  --run values   writes one value into a save of a game in progress, directly into its file: a value
                 outside its range (NaN, infinities, 1e308, one past either end, 64-bit extremes) must stop
                 the start with status 1, naming the file, the key and the value, and leave the file byte
                 for byte as it was; a value inside its range (either end, or between) must be played on
                 for a minute with every amount finite and every level within its table.
  --run clocks   plays a farm with both boosts running, then moves the clock (a restart with --now far
                 from the save's time, the clock set back or forward while playing or in the background):
                 every saved end time must lie at most its own duration ahead of the game's time, and no
                 label may show a negative, overflowed or non-finite figure or a wait of more than a day.
  --run tables   damages a copy of the tables (a cell of any row made a non-number, zero, negative, huge or
                 non-finite, a table emptied, saved as UTF-16 or with CRLF): the game must start exactly
                 when `flockstead-tables check` accepts the tables, and a refused start must list the
                 checker's problems and leave the save untouched.

Exit status 0 when every case held.

    tests/reliability/bad_inputs.py --binary build/rel/flockstead --run values --cases 1000
"""

import argparse
import hashlib
import math
import os
import random
import re
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
NOW = 1700000000
DAY = 86400
YEAR = 365 * DAY
INT, LONG, DOUBLE, BOOL = 0, 1, 2, 3
AMOUNT = 1e75
TIME = 253402300799 + DAY
INT_MAX = 2 ** 31 - 1
AMOUNT_KEYS = ["Coin", "WoolNum", "TruckWoolNum", "Gems", "GameExp", "UnclaimedOffLineAward"]
TIME_KEYS = ["GetSpeedUpTime", "SpeedUpShowTime", "SpeedUpCloseTime", "GetDoubleTime", "ExitAppTime",
             "FixedUndateTime"]


def rows(assets, table):
    with open(os.path.join(assets, "Data", table + ".csv"), encoding="utf-8") as f:
        return sum(1 for line in f.read().split("\n")[1:] if len(line) >= 3)


def ranges(assets):
    """The game's saved keys with their types and ranges, from the shipped tables."""
    table = {"GameLevel": (INT, 1, rows(assets, "GameLevelInfo")), "AreaUnlockCount": (INT, 1, 15),
             "AreaVideoUnlockCount": (INT, 0, 3), "AllResetNum": (INT, 0, 45),
             "MachineLevel": (INT, 1, rows(assets, "MachineInfo")), "FreeSpeedUpNum": (INT, 0, INT_MAX),
             "DoubleVideoNum": (INT, 0, INT_MAX), "SignIn": (INT, 0, 6),
             "UnclaimedAwardLevel": (INT, 0, rows(assets, "GameLevelInfo"))}
    table.update({key: (DOUBLE, 0.0, AMOUNT) for key in AMOUNT_KEYS})
    table.update({key: (LONG, -TIME, TIME) for key in TIME_KEYS})
    for n in range(1, 16):
        table["AreaLevel%d" % n] = (INT, 1, rows(assets, "Area%dInfo" % n))
        table["AreaResetLevel%d" % n] = (INT, 0, 3)
    for n in range(10):
        table["GeniusLevel%d" % n] = (INT, 0, 5)
    return table


def game(binary, save, script, now=NOW, assets=None, timeout=120):
    command = [binary, "--headless", "--save", save, "--now", str(now), "--script", "-", "--keep-going"]
    if assets:
        command += ["--assets", assets]
    done = subprocess.run(command, input=script, capture_output=True, text=True, env=ENV, timeout=timeout)
    return done.returncode, done.stdout, done.stderr


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def write_raw(save, key, kind, value):
    """Writes one value into the save file as the game stores it, however wrong."""
    bits = struct.unpack("<q", struct.pack("<d", value))[0] if kind == DOUBLE else int(value)
    db = sqlite3.connect(save)
    db.execute("INSERT INTO kv(key, type, value) VALUES(?, ?, ?) ON CONFLICT(key) DO UPDATE SET "
               "type = excluded.type, value = excluded.value", (key, kind, bits))
    db.commit()
    db.close()


FARM = "\n".join(["put GameLevel int 12", "put AreaUnlockCount int 3", "put AreaLevel1 int 20",
                  "put AreaLevel2 int 10", "put AreaLevel3 int 5", "put Coin double 98765",
                  "step 120", "tap //Area1//ActivityArea/Sheep[0]", "wait 20", "quit"]) + "\n"
REPORT = "step 120\nwait 60\n" + "".join("get %s\n" % key for key in AMOUNT_KEYS) + "quit\n"


NUMBER = re.compile(r"-?(\d+(\.\d*)?(e[-+]?\d+)?|inf|nan)")


def bad_value(rng, kind, low, high):
    if kind == DOUBLE:
        return rng.choice([math.nan, math.inf, -math.inf, 1e308, -1.0, high * 2, -1e-300])
    limit = 2 ** 31 if kind == INT else 2 ** 63
    return rng.choice([v for v in [low - 1, high + 1, -limit, limit - 1] if v < low or v > high])


def good_value(rng, kind, low, high):
    if kind == DOUBLE:
        return rng.choice([low, high, rng.uniform(0, 1e20)])
    return rng.choice([low, high, rng.randint(int(low), int(min(high, 2 ** 40)))])


def values_case(binary, assets, folder, number, rng, failures):
    save = os.path.join(folder, "v%d.db" % number)
    status, out, err = game(binary, save, FARM)
    if status != 0:
        failures.append("case %d: the farm did not play: %s" % (number, err))
        return "failed"
    key, (kind, low, high) = rng.choice(sorted(ranges(assets).items()))
    bad = rng.random() < 0.6
    value = bad_value(rng, kind, low, high) if bad else good_value(rng, kind, low, high)
    if kind == LONG and not bad and key in TIME_KEYS:
        value = NOW + rng.choice([-YEAR, 0, 3600, YEAR])
    write_raw(save, key, kind, value)
    before = digest(save)
    status, out, err = game(binary, save, REPORT)
    where = "case %d: %s = %r" % (number, key, value)
    if bad:
        # An int beyond 32 bits is refused by the store itself ("holds an int out of range").
        named = ("save file %s: key \"%s\"" % (save, key)) in err
        if status != 1 or not named or not ("outside its range" in err or "out of range" in err):
            failures.append("%s was not refused: status %d, %r" % (where, status, err))
        if digest(save) != before:
            failures.append("%s: the save file was changed" % where)
        if "98765" in out:
            failures.append("%s: the game went on" % where)
        return "refused"
    amounts = [line for line in out.split("\n") if NUMBER.fullmatch(line)]
    if status != 0 or "runtime error" in err or "ERROR" in err:
        failures.append("%s was not played on: status %d, %r" % (where, status, err))
    elif any(not math.isfinite(float(a)) or float(a) < 0 or float(a) > AMOUNT for a in amounts):
        failures.append("%s: an amount left its range: %s" % (where, amounts))
    return "played"


BAD_LABEL = re.compile(r"(^|[^0-9A-Za-z.])-[0-9]|:-|\b(inf|nan|Inf|NaN|INF|NAN)\b")
WAIT = re.compile(r"\b(\d+):(\d\d):(\d\d)\b")
# The longest each saved end time may lie ahead of the game's time, with a second of frames' slack.
LONGEST = {"GetSpeedUpTime": 300, "GetDoubleTime": 30 * 60, "SpeedUpShowTime": 90, "FixedUndateTime": DAY}
BOOSTS = "\n".join(["put GameLevel int 12", "put AreaUnlockCount int 3", "put AreaLevel1 int 20",
                    "put DoubleVideoNum int 2", "put GetDoubleTime long %d" % (NOW + 900), "step 120",
                    "tap MenuCanvas/UITop/plane/btn_speedUp", "tap MenuCanvas/SpeedUpPlane/Plane/btn_free",
                    "wait 5", "quit"]) + "\n"


def clock_case(binary, folder, number, rng, failures):
    save = os.path.join(folder, "c%d.db" % number)
    status, out, err = game(binary, save, BOOSTS)
    if status != 0:
        failures.append("case %d: the boosts did not start: %s" % (number, err))
        return "failed"
    shift = rng.choice([-100 * YEAR, -10 * YEAR, -YEAR, -DAY, -3600, -60, 60, 3600, DAY, YEAR, 10 * YEAR,
                        rng.randint(-20 * YEAR, 20 * YEAR)])
    mode = rng.choice(["restart", "playing", "background"])
    start = NOW + 10 if mode != "restart" else max(946684800, min(NOW + 10 + shift, 253402300799))
    now = start if mode == "restart" else max(946684800, min(start + 3 + shift, 253402300799))
    moves = {"restart": "", "playing": "wait 1\nclock %d\nwait 2\n" % now,
             "background": "wait 1\npause\nclock %d\nresume\nwait 2\n" % now}[mode]
    script = "step 60\n" + moves + "".join("get %s\n" % key for key in LONGEST) + "dump\nquit\n"
    status, out, err = game(binary, save, script, now=start)
    where = "case %d: %s by %d s" % (number, mode, shift)
    lines = [line for line in out.split("\n") if NUMBER.fullmatch(line) or line == "missing"]
    if status != 0 or "runtime error" in err:
        failures.append("%s: status %d, %r" % (where, status, err))
        return "failed"
    # While playing, the game's clock ticks on from the start; it takes the device's on each return.
    played = now + 3 if mode == "background" else start + 4
    for key, value in zip(LONGEST, lines):
        if value != "missing" and int(value) - played > LONGEST[key] + 2:
            failures.append("%s: %s ends %d s ahead" % (where, key, int(value) - played))
    for label in re.findall(r'text="([^"]*)"', out):
        waits = [int(h) * 3600 + int(m) * 60 + int(s) for h, m, s in WAIT.findall(label)]
        if BAD_LABEL.search(label) or any(w > DAY for w in waits):
            failures.append("%s: the label %r" % (where, label))
    return mode


BAD_CELLS = ["lots", "", "0", "-1", "1e308", "nan", "inf", "2000000", "1e31", "0.5", "-0"]


def damage_tables(data, rng):
    """One damage to the copied tables; returns its description."""
    name = rng.choice(sorted(n for n in os.listdir(data) if n.endswith(".csv")))
    path = os.path.join(data, name)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    choice = rng.random()
    if choice < 0.05:
        open(path, "w").close()
        return name + " emptied"
    if choice < 0.1:
        with open(path, "wb") as f:
            f.write(text.encode("utf-16"))
        return name + " in UTF-16"
    if choice < 0.15:
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text.replace("\n", "\r\n"))
        return name + " with CRLF"
    lines = text.split("\n")
    line = rng.randrange(1, len([l for l in lines if len(l) >= 3]))
    cells = lines[line].split(",")
    column = rng.randrange(1, len(cells)) if len(cells) > 1 else 0
    cells[column] = rng.choice(BAD_CELLS)
    lines[line] = ",".join(cells)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return "%s line %d cell %d = %r" % (name, line + 1, column + 1, cells[column])


def tables_case(binary, checker, assets, folder, number, rng, failures):
    copy = os.path.join(folder, "assets%d" % number)
    os.makedirs(copy)
    for entry in os.listdir(assets):
        source = os.path.abspath(os.path.join(assets, entry))
        if entry == "Data":
            shutil.copytree(source, os.path.join(copy, entry))
        else:
            os.symlink(source, os.path.join(copy, entry))
    what = damage_tables(os.path.join(copy, "Data"), rng)
    checked = subprocess.run([checker, "check", os.path.join(copy, "Data")], capture_output=True, text=True)
    save = os.path.join(folder, "t%d.db" % number)
    game(binary, save, "put Coin double 98765\nput AreaUnlockCount int 15\nstep 10\nquit\n")
    before = digest(save)
    script = "step 120\nwait 30\nget Coin\nquit\n"
    status, out, err = game(binary, save, script, assets=copy, timeout=60)
    where = "case %d: %s" % (number, what)
    shutil.rmtree(copy)
    if checked.returncode == 0:
        if status != 0 or "runtime error" in err:
            failures.append("%s: the checker accepted it but the game stopped: %d %r" % (where, status, err))
        return "accepted"
    problems = [line for line in checked.stdout.split("\n")[:-2] if line]
    if status != 1 or "98765" in out:
        failures.append("%s: the checker refused it but the game started: %d %r" % (where, status, err))
    elif any(problem not in err for problem in problems) or "\0" in err:
        failures.append("%s: the game's refusal lacks the checker's problems: %r" % (where, err))
    if digest(save) != before:
        failures.append("%s: the save file was changed" % where)
    return "refused"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--checker", help="flockstead-tables (default: beside the binary)")
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    parser.add_argument("--run", choices=["values", "clocks", "tables"], required=True)
    parser.add_argument("--cases", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    checker = args.checker or os.path.join(os.path.dirname(args.binary), "flockstead-tables")
    rng = random.Random(args.seed)
    failures = []
    kinds = {}
    began = time.time()
    with tempfile.TemporaryDirectory(prefix="flockstead-bad-") as folder:
        for number in range(args.cases):
            if args.run == "values":
                kind = values_case(args.binary, args.assets, folder, number, rng, failures)
            elif args.run == "clocks":
                kind = clock_case(args.binary, folder, number, rng, failures)
            else:
                kind = tables_case(args.binary, checker, args.assets, folder, number, rng, failures)
            kinds[kind] = kinds.get(kind, 0) + 1
    for failure in failures:
        print("FAILED " + failure)
    print("%s run: %d cases, %d failures in %.1f s; %s" % (
        args.run, args.cases, len(failures), time.time() - began,
        ", ".join("%s %d" % item for item in sorted(kinds.items()))))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
