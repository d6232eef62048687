#!/usr/bin/python3
"""Kills the headless game right after each commit of one scripted play, and checks that every restart
finds each action whole or absent.

The play (level-up and its award, pasture and warehouse levels, an early unlock, a talent, the free
speed-up, a reset, an hour away with its offline award, the sign-in, shearing and sales) runs on a
copy of one prepared save with a fixed clock and seed, so it is the same every time. The store's kill
variable (SAVE_STORE_KILL_AFTER_COMMIT=N) makes the game end itself with SIGKILL right after its Nth
commit; N runs from 1 until the play ends without a kill. After each kill the game is started again on
that save and every key is read before the first frame: that is the state after commit N. Between the
states after commits N-1 and N, the keys of one action change together or not at all:
- a level-up: the level, the unclaimed award, the experience (and every fifth level the open pastures);
- a level-up award or an offline award claimed: its coins or gems with it;
- an offline award: the unclaimed coins with the exit time;
- a talent: its level with the gems; gems are spent on nothing else;
- an early unlock: the unlock count with the open pastures;
- a reset: the pasture's reset, its level back to 1 and the reset total;
- a pasture or warehouse level: its price paid;
- the sign-in: the day, the reward taken and its coins or gems;
- a sale: the truck emptied with its coins;
- wool leaves the warehouse and the truck only when a sale pays for it.
Every restart must open the save. Exit status 0 when no action was ever found half done.

    tests/reliability/commit_kills.py --binary build/release/flockstead
    tests/reliability/commit_kills.py --binary build/release/flockstead --short
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

START_TIME = 1700000000
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def top_level(pasture):
    """The top level of a pasture in the shipped tables: one level a row below the header."""
    with open(os.path.join(ASSETS, "Data", "Area%dInfo.csv" % pasture), encoding="utf-8") as table:
        return sum(1 for line in table if line.strip()) - 1

KEYS = (
    ["GameLevel", "GameExp", "AreaUnlockCount", "AreaVideoUnlockCount", "AllResetNum", "MachineLevel",
     "WoolNum", "TruckWoolNum", "Coin", "Gems", "GetSpeedUpTime", "FreeSpeedUpNum", "SpeedUpCloseTime",
     "GetDoubleTime", "DoubleVideoNum", "SignIn", "SignIsTime", "ExitAppTime", "UnclaimedAwardLevel",
     "UnclaimedOffLineAward"]
    + ["AreaLevel%d" % i for i in range(1, 16)]
    + ["AreaResetLevel%d" % i for i in range(1, 16)]
    + ["GeniusLevel%d" % i for i in range(10)]
)

# A farm at level 9 with its next level earned, two pastures open (the second at its top level, ready
# for a reset), rich in coins and gems, with the daily reward waiting.
SAVE = [
    "put GameLevel int 9",
    "put GameExp double 1e15",
    "put AreaUnlockCount int 2",
    "put AreaLevel1 int 20",
    "put AreaLevel2 int %d",
    "put Coin double 1e12",
    "put Gems double 1e9",
    "put SignIsTime bool true",
    "put ExitAppTime long %d" % START_TIME,
]

PLAY = [
    "step 2",
    "wait 2",
    "tap //UITop//btn_upgrade",
    "tap //UprgadeSrue//btn_GetAward",
    "tap //Area1/other/btn_upgrade",
    "tap //UpgradePlane//btn_price",
    "tap //UpgradePlane//btn_price",
    "tap //UpgradePlane//btn_close",
    "wait 1",
    "tap //SellPage/btn_upgrade",
    "tap //Sell_Uprgade//btn_price",
    "tap //Sell_Uprgade//btn_Close",
    "wait 1",
    "tap //Area4//VideoUnlock",
    "wait 1",
    "tap //NulockSheep//btn_CloseUnlockSheep",
    "wait 1",
    "tap //UITop//btn_Genius",
    "wait 0.5",
    "tap //UIGenius//Genius[0]",
    "tap //UIGenius//uprgadePlane/btn_Uprgade",
    "tap //UIGenius//btn_Hide",
    "tap //UITop//btn_speedUp",
    "wait 0.3",
    "tap //SpeedUpPlane//btn_free",
    "wait 1",
    "tap //Area2/other/btn_upgrade",
    "tap //UpgradePlane//btn_price",
    "wait 2",
    "pause",
    "frametime 1",
    "wait 3600",
    "frametime 0.0166666667",
    "resume",
    "wait 2",
    "tap //Off_LineAward//btn_GetFreeOffLineAward",
    "wait 0.5",
    "tap //UISignIn//btn_get",
    "wait 1",
]
LONG_PLAY_END = ["wait 40", "quit"]
SHORT_PLAY_END = ["wait 5", "quit"]


def run_game(binary, save, script, kill_after=None):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    env.pop("SAVE_STORE_KILL_AFTER_COMMIT", None)
    if kill_after is not None:
        env["SAVE_STORE_KILL_AFTER_COMMIT"] = str(kill_after)
    result = subprocess.run(
        [binary, "--headless", "--save", save, "--now", str(START_TIME), "--seed", "1", "--script", "-"],
        input="\n".join(script) + "\n", capture_output=True, text=True, env=env, timeout=300)
    return result.returncode, result.stdout, result.stderr


def read_state(binary, save):
    status, out, err = run_game(binary, save, ["get " + key for key in KEYS])
    lines = out.splitlines()
    if status != 0 or len(lines) != len(KEYS):
        raise RuntimeError("the save did not open after the kill (status %d): %s" % (status, err.strip()))
    return {key: parse(value) for key, value in zip(KEYS, lines)}


def parse(text):
    if text == "missing":
        return None
    if text in ("true", "false"):
        return text == "true"
    return float(text)


def value(state, key, default):
    return default if state[key] is None else state[key]


DEFAULTS = {"GameLevel": 1, "AreaUnlockCount": 1, "MachineLevel": 1, "Coin": 100.0, "SignIsTime": False}


def get(state, key):
    if key.startswith("AreaLevel"):
        return value(state, key, 1)
    return value(state, key, DEFAULTS.get(key, 0))


def changed(before, after, key):
    return get(before, key) != get(after, key)


def rose(before, after, key):
    return get(after, key) > get(before, key)


def fell(before, after, key):
    return get(after, key) < get(before, key)


def half_done(before, after):
    """What of one action the step from `before` to `after` holds only in part."""
    faults = []

    def need(condition, what):
        if not condition:
            faults.append(what)

    paid = rose(before, after, "Coin") or rose(before, after, "Gems")
    if rose(before, after, "GameLevel"):
        level = get(after, "GameLevel")
        need(get(after, "UnclaimedAwardLevel") == level, "a level-up without its unclaimed award")
        need(get(after, "GameExp") == 0, "a level-up that kept its experience")
        if level % 5 == 0:
            need(rose(before, after, "AreaUnlockCount"), "a fifth level that opened no pasture")
    if get(before, "UnclaimedAwardLevel") != 0 and get(after, "UnclaimedAwardLevel") == 0:
        need(paid, "a level-up award claimed without its coins or gems")
    if rose(before, after, "UnclaimedOffLineAward"):
        need(changed(before, after, "ExitAppTime"), "an offline award without its exit time")
    if get(before, "UnclaimedOffLineAward") > 0 and get(after, "UnclaimedOffLineAward") == 0:
        need(rose(before, after, "Coin"), "an offline award claimed without its coins")
    talents = [k for k in KEYS if k.startswith("GeniusLevel") and rose(before, after, k)]
    need(bool(talents) == fell(before, after, "Gems"), "gems and a talent's level apart")
    if rose(before, after, "AreaVideoUnlockCount"):
        need(rose(before, after, "AreaUnlockCount"), "an early unlock that opened no pasture")
    resets = [i for i in range(1, 16) if rose(before, after, "AreaResetLevel%d" % i)]
    need(bool(resets) == rose(before, after, "AllResetNum"), "a reset without the reset total, or the reverse")
    for i in resets:
        need(get(after, "AreaLevel%d" % i) == 1, "pasture %d reset but not back to level 1" % i)
    bought = [i for i in range(1, 16) if rose(before, after, "AreaLevel%d" % i)]
    if bought or rose(before, after, "MachineLevel"):
        need(fell(before, after, "Coin"), "a level bought without its price")
    if rose(before, after, "SignIn") or (get(before, "SignIn") > 0 and get(after, "SignIn") == 0):
        need(get(after, "SignIsTime") is False, "a sign-in day booked with its reward still waiting")
        need(paid, "a sign-in day booked without its reward")
    if get(before, "TruckWoolNum") > 0 and get(after, "TruckWoolNum") == 0:
        need(rose(before, after, "Coin"), "a sale without its coins")
    wool_before = get(before, "WoolNum") + get(before, "TruckWoolNum")
    wool_after = get(after, "WoolNum") + get(after, "TruckWoolNum")
    if wool_after < wool_before:
        need(get(before, "TruckWoolNum") > 0 and get(after, "TruckWoolNum") == 0 and
             rose(before, after, "Coin"), "wool gone without a sale")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--short", action="store_true", help="a shorter wait for sales at the end")
    parser.add_argument("--max-commits", type=int, default=5000)
    args = parser.parse_args()
    play = PLAY + (SHORT_PLAY_END if args.short else LONG_PLAY_END)
    save_lines = [line % top_level(2) if "%d" in line else line for line in SAVE]
    started = time.monotonic()
    folder = tempfile.mkdtemp(prefix="commit-kills-")
    try:
        base = os.path.join(folder, "base.db")
        status, out, err = run_game(args.binary, base, save_lines)
        if status != 0:
            print("the save could not be prepared: " + (out + err).strip())
            return 1
        status, out, err = run_game(args.binary, os.path.join(folder, "check.db"), save_lines + play)
        if status != 0 or "error" in out:
            print("the play does not run to its end: " + (out + err).strip())
            return 1
        previous = read_state(args.binary, base)
        failures, kills, changes = [], 0, 0
        for commit in range(1, args.max_commits + 1):
            save = os.path.join(folder, "save.db")
            for suffix in ("", "-wal", "-shm", ".lock"):
                if os.path.exists(save + suffix):
                    os.remove(save + suffix)
            shutil.copyfile(base, save)
            status, out, err = run_game(args.binary, save, play, kill_after=commit)
            if status != -signal.SIGKILL:
                if status != 0:
                    failures.append("commit %d: the play ended with status %d: %s" % (commit, status, err.strip()))
                break
            kills += 1
            try:
                state = read_state(args.binary, save)
            except RuntimeError as error:
                failures.append("commit %d: %s" % (commit, error))
                break
            changes += sum(1 for key in KEYS if state[key] != previous[key])
            for fault in half_done(previous, state):
                failures.append("commit %d: %s" % (commit, fault))
            previous = state
        else:
            failures.append("the play made more than %d commits" % args.max_commits)
        print("commit kills: %d commits, a kill after each, %d restarts; %d key changes checked, %d half-done "
              "actions, in %.1f s" % (kills, kills, changes, len(failures), time.monotonic() - started))
        for failure in failures:
            print("  " + failure)
        return 1 if failures else 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
