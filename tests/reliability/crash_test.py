#!/usr/bin/python3
"""Crash test of the save file: plays a session on the headless game, kills it with SIGKILL at a random
moment, starts it again on the same save file, and repeats.

What was saved is learnt from the game's own output: after every action the console prints every saved
key (`get`), and only values printed before the kill count. After each restart, before the first frame,
every key is read back:
- when the kill fell while the game was idle (no action running), every key must read back exactly as
  last printed;
- when an action was running, the keys printed after it ended must read back exactly, and the others
  must not have gone back: levels, resets, unlocks and talents never lower (a pasture's level only
  after a reset of that pasture), coins never lower unless the action was a purchase that raised a
  level.
The store must open on every restart. Exit status 0 when nothing was lost.

    tests/reliability/crash_test.py --binary build/rel/flockstead --kills 200
"""

import argparse
import os
import random
import select
import signal
import subprocess
import sys
import tempfile
import time

START_TIME = 1700000000

KEYS = (
    ["GameLevel", "GameExp", "AreaUnlockCount", "AreaVideoUnlockCount", "AllResetNum", "MachineLevel",
     "WoolNum", "Coin", "Gems", "GetSpeedUpTime", "FreeSpeedUpNum", "SpeedUpShowTime", "SpeedUpCloseTime",
     "GetDoubleTime", "DoubleVideoNum", "SignIn", "SignIsTime", "IsChinese", "FirstEnterGame",
     "ExitAppTime", "FixedUndateTime", "SwitchOfBgSound", "SwitchOfEffectSound"]
    + ["AreaLevel%d" % i for i in range(1, 16)]
    + ["AreaResetLevel%d" % i for i in range(1, 16)]
    + ["GeniusLevel%d" % i for i in range(10)]
)

# Progress that play never takes back.
RISING = ({"GameLevel", "AreaUnlockCount", "AreaVideoUnlockCount", "AllResetNum", "MachineLevel", "SignIn"}
          | {"AreaResetLevel%d" % i for i in range(1, 16)}
          | {"GeniusLevel%d" % i for i in range(10)})

# One round of play: coin sheep, pasture and warehouse upgrades, sales by waiting, the speed-up boost,
# the level-up award, the early unlock, settings, and the pasture panel left open across a wait.
SESSION = [
    "wait 2",
    "tap //Area1/other/btn_upgrade",
    "tap //UpgradePlane//btn_price",
    "tap //UpgradePlane//btn_price",
    "wait 3",
    "tap //UpgradePlane//btn_close",
    "tap //Area1//ActivityArea/Sheep[0]",
    "tap //Area1//ActivityArea/Sheep[1]",
    "tap //Area1//ActivityArea/Sheep[2]",
    "wait 5",
    "tap //SellPage/btn_upgrade",
    "tap //Sell_Uprgade//btn_price",
    "tap //Sell_Uprgade//btn_Close",
    "tap //UITop//btn_upgrade",
    "tap //UprgadeSrue//btn_GetAward",
    "tap //UITop//btn_speedUp",
    "tap //SpeedUpPlane//btn_free",
    "wait 4",
    "tap //Area2//VideoUnlock",
    "tap //Area2/other/btn_upgrade",
    "tap //UpgradePlane//btn_price",
    "tap //UpgradePlane//btn_close",
    "tap //Area2//ActivityArea/Sheep[0]",
    "tap //Off_LineAward//btn_GetFreeOffLineAward",
    "tap //UITop//btn_Setting",
    "tap //Setting//Sound_Effect",
    "tap //Setting//btn_SettingClose",
    "wait 8",
]


def is_purchase(action):
    return action is not None and "btn_price" in action


class Game:
    """One running game process driven through its console on stdin and stdout."""

    def __init__(self, binary, save, now, seed):
        self.process = subprocess.Popen(
            [binary, "--headless", "--save", save, "--now", str(now), "--seed", str(seed), "--script", "-",
             "--keep-going"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env=dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy"))
        self.buffer = b""

    def send(self, lines):
        self.process.stdin.write(("\n".join(lines) + "\n").encode())
        self.process.stdin.flush()

    def read_line(self, deadline):
        """The next line of output, None at the deadline, "" at the end of output."""
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.process.stdout], [], [], left)
            if not ready:
                return None
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                return ""
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode(errors="replace") + "\n"

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        return self.process.returncode == -signal.SIGKILL

    def stop(self):
        try:
            self.send(["quit"])
        except BrokenPipeError:
            pass
        self.process.wait()
        return self.process.stderr.read().decode(errors="replace")


class Batch:
    """An action followed by a `get` of every key; tracks how much of its answer has arrived."""

    def __init__(self, action):
        self.action = action
        self.done = action is None
        self.values = {}
        self.errors = []

    def lines(self):
        return ([self.action] if self.action else []) + ["get " + key for key in KEYS]

    def take(self, line):
        line = line.rstrip("\n")
        if line.startswith("error: "):
            self.errors.append(line)
            return
        self.done = True
        self.values[KEYS[len(self.values)]] = line

    def complete(self):
        return len(self.values) == len(KEYS)


def as_number(text):
    if text in ("missing", "true", "false"):
        return None
    return float(text)


class Checker:
    def __init__(self):
        self.known = None  # key -> the value the store held when last printed
        self.losses = []
        self.exact_checks = 0
        self.running_checks = 0

    def record(self, values):
        self.known = dict(self.known or {}, **values)

    def compare(self, kill, readback, interrupted):
        """Checks the values read after a restart against what was printed before the kill; `interrupted`
        is the batch that was under way (None when the game was idle)."""
        for key in KEYS:
            after = readback[key]
            if interrupted is not None and key in interrupted.values:
                self.exact(kill, key, interrupted.values[key], after)
            elif interrupted is None:
                self.exact(kill, key, self.known.get(key), after)
            else:
                self.running_checks += 1
                self.check_running(kill, key, self.known.get(key), after, interrupted.action, readback)
        self.known = dict(readback)

    def exact(self, kill, key, before, after):
        self.exact_checks += 1
        if after != before:
            self.lose(kill, key, before, after, "changed while no action ran")

    def check_running(self, kill, key, before, after, action, readback):
        if before != "missing" and after == "missing":
            self.lose(kill, key, before, after, "key vanished")
            return
        old, new = as_number(before), as_number(after)
        if old is None or new is None or new >= old:
            return
        if key in RISING:
            self.lose(kill, key, before, after, "progress went back")
        elif key.startswith("AreaLevel"):
            reset = "AreaResetLevel" + key[len("AreaLevel"):]
            if readback[reset] == self.known.get(reset):
                self.lose(kill, key, before, after, "level went back without a reset")
        elif key == "Coin" and not (is_purchase(action) and self.some_level_rose(readback)):
            self.lose(kill, key, before, after, "coins went back")

    def some_level_rose(self, readback):
        def level(values, key):
            value = as_number(values.get(key, "missing"))
            return 1 if value is None else value

        levels = ["MachineLevel"] + ["AreaLevel%d" % i for i in range(1, 16)]
        return any(level(readback, k) > level(self.known, k) for k in levels)

    def lose(self, kill, key, before, after, why):
        self.losses.append("kill %d: %s was %s, read back %s (%s)" % (kill, key, before, after, why))


def read_back(game, deadline):
    """Every key as stored, read before the first frame; None when the deadline or the end came first."""
    batch = Batch(None)
    game.send(batch.lines())
    while not batch.complete():
        line = game.read_line(deadline)
        if not line:
            return None
        batch.take(line)
    return batch.values


def play_until(game, deadline, checker, step, clock, rng):
    """Plays the session until the deadline. Returns the batch under way at the deadline (None when the
    game was idle between two actions) and the next step."""
    while True:
        if rng.random() < 0.1:
            idle = min(rng.uniform(0.0, 0.01), deadline - time.monotonic())
            time.sleep(max(idle, 0.0))
        if time.monotonic() >= deadline:
            return None, step
        action = SESSION[step % len(SESSION)]
        batch = Batch(action)
        game.send(batch.lines())
        while not batch.complete():
            line = game.read_line(deadline)
            if line is None:
                return batch, step
            if line == "":
                raise RuntimeError("the game ended during play: " + game.process.stderr.read().decode())
            batch.take(line)
        checker.record(batch.values)
        if action.startswith("wait "):
            clock[0] += float(action.split()[1])
        step += 1


def moment(readback, interrupted):
    if readback is None:
        return "starting"
    if interrupted is None:
        return "idle"
    return "printing" if interrupted.done else "in an action"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--longest-life", type=float, default=1.5,
                        help="seconds a run may last before its kill (drawn uniformly from 0)")
    parser.add_argument("--save", help="save file (default: a new one in a temporary folder)")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    folder = tempfile.TemporaryDirectory(prefix="flockstead-crash-")
    save = args.save or os.path.join(folder.name, "save.db")
    checker = Checker()
    kills = restarts = 0
    step = 0
    clock = [0.0]
    interrupted = None
    started = time.monotonic()

    # Each round starts the game, reads every key back, then plays until its kill. A kill may also land
    # while the game starts or reads back; nothing was played then, so the next round checks the same.
    round_number = 0
    moments = {"starting": 0, "idle": 0, "in an action": 0, "printing": 0}
    while True:
        now = START_TIME + int(clock[0]) + 60 * round_number
        game = Game(args.binary, save, now, rng.randrange(1 << 31))
        restarts += 1 if round_number > 0 else 0
        round_number += 1
        # Some kills are aimed at the start: the store being opened, the first frames.
        life = rng.uniform(0.0, 0.1) if rng.random() < 0.15 else rng.uniform(0.0, args.longest_life)
        deadline = time.monotonic() + life
        last_round = kills == args.kills
        readback = read_back(game, time.monotonic() + 30 if last_round else deadline)
        if readback is None and (last_round or game.process.poll() is not None):
            game.kill()
            checker.losses.append("restart %d: the store did not open: %s"
                                  % (restarts, game.process.stderr.read().decode(errors="replace").strip()))
            break
        if readback is not None:
            if checker.known is not None:
                checker.compare(kills, readback, interrupted)
            checker.record(readback)
            interrupted = None
            if last_round:
                stderr = game.stop()
                if game.process.returncode != 0:
                    checker.losses.append("the last run ended with status %d: %s"
                                          % (game.process.returncode, stderr.strip()))
                break
            interrupted, step = play_until(game, deadline, checker, step, clock, rng)
        moments[moment(readback, interrupted)] += 1
        if not game.kill():
            raise RuntimeError("the game ended before its kill: status %d" % game.process.returncode)
        kills += 1

    print("crash test: %d kills, %d restarts, %d losses; %d exact and %d in-action checks; "
          "%.0f game seconds played in %.1f s" % (kills, restarts, len(checker.losses), checker.exact_checks,
                                                  checker.running_checks, clock[0], time.monotonic() - started))
    print("kills by moment: " + ", ".join("%s %d" % item for item in moments.items()))
    print("final: " + ", ".join("%s=%s" % (k, checker.known.get(k)) for k in
                                ("Coin", "GameLevel", "MachineLevel", "AreaLevel1", "AreaLevel2", "WoolNum")))
    for loss in checker.losses:
        print("LOST: " + loss)
    return 1 if checker.losses else 0


if __name__ == "__main__":
    sys.exit(main())
