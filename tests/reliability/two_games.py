#!/usr/bin/python3
"""Two games on one save file: while a game plays, a second game started on its save must be refused
at once, with a message naming the file, and the first must play on untouched; once the first is killed
(SIGKILL), a game started on the save must open it and find what the first printed as saved.

Each round starts game A on a fresh save and, once it answers, plays 0 to 2 rounds (coin sheep, waits);
then game B is started on the same save and must be refused. A plays on and prints its saved values,
which must not change; then A is quit or killed, and game C on the save must read back A's last printed
values. Exit status 0 when every round held.

    tests/reliability/two_games.py --binary build/rel/flockstead --rounds 200
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

KEYS = ["GameLevel", "Coin", "WoolNum", "AreaLevel1", "ExitAppTime"]
PLAY = ["step 60", "tap //Area1//ActivityArea/Sheep[0]", "tap //Area1//ActivityArea/Sheep[1]", "wait 3"]
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")


def start(binary, save):
    return subprocess.Popen([binary, "--headless", "--save", save, "--now", "1700000000", "--script", "-",
                             "--keep-going"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, env=ENV)


def ask(game, lines):
    """Sends the lines and returns the answers to the gets at their end (error lines skipped)."""
    try:
        game.stdin.write("\n".join(lines + ["get " + key for key in KEYS]) + "\n")
        game.stdin.flush()
    except BrokenPipeError:
        return None
    values = []
    while len(values) < len(KEYS):
        line = game.stdout.readline()
        if not line:
            return None
        if not line.startswith("error: "):
            values.append(line.strip())
    return dict(zip(KEYS, values))


def second_game(binary, save):
    """Runs a whole second game on the save; returns its status, output and errors."""
    done = subprocess.run([binary, "--headless", "--save", save, "--script", "-"], input="step 1\nget Coin\n",
                          capture_output=True, text=True, env=ENV, timeout=60)
    return done.returncode, done.stdout, done.stderr


def one_round(binary, folder, number, rng, failures):
    save = os.path.join(folder, "save%d.db" % number)
    refusal = "save file %s is in use by another running game" % save
    first = start(binary, save)
    # The first answers once its store is open; the second comes after 0 to 2 rounds of play.
    before = ask(first, [])
    for _ in range(rng.randrange(3)):
        before = before and ask(first, PLAY)
    if before is None:
        failures.append("round %d: the first game ended alone: %s" % (number, first.stderr.read()))
        first.wait()
        return "failed"
    status, out, err = second_game(binary, save)
    if status != 1 or out != "" or refusal not in err:
        failures.append("round %d: the second game was not refused: status %d, %r, %r" % (number, status, out, err))
    before = ask(first, PLAY)
    after = ask(first, [])
    if after != before:
        failures.append("round %d: the first game changed: %s then %s" % (number, before, after))
    if rng.random() < 0.5:
        first.stdin.write("quit\n")
        first.stdin.close()
        first.wait()
        mode = "quit"
    else:
        first.kill()
        first.wait()
        mode = "killed"
    third = start(binary, save)
    readback = ask(third, [])
    third.stdin.write("quit\n")
    third.stdin.close()
    third.wait()
    expected = dict(before)
    if mode == "quit":
        expected.pop("ExitAppTime")  # the leave notice stores the exit time when the game quits
        readback = readback and {k: v for k, v in readback.items() if k != "ExitAppTime"}
    if readback != expected:
        failures.append("round %d (%s): read back %s, printed %s" % (number, mode, readback, expected))
    return mode


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    failures = []
    modes = {"quit": 0, "killed": 0, "failed": 0}
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="flockstead-two-games-") as folder:
        for number in range(args.rounds):
            modes[one_round(args.binary, folder, number, rng, failures)] += 1
    print("two games: %d rounds, %d failures in %.1f s; first game quit %d, killed %d"
          % (args.rounds, len(failures), time.monotonic() - started, modes["quit"], modes["killed"]))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
