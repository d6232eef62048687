#!/usr/bin/python3
"""Soak test: days of active play on the headless game, from a full farm (15 open pastures at their top
level). Every simulated minute the player taps the coin sheep, opens and closes the panels, takes the
level-up award and the speed-up boost; every simulated hour the script reads the game's resident memory
(VmRSS from /proc), counts the live scene objects and, among them, the copies the object pool made
(sheep, wool, trucks, wool tips, each with its children; a pool never destroys a copy). After the warm-up, memory must stay
flat, the scene outside the pools must not rise above its floor (its fewest objects; effects come and
go above it), and the pools must have stopped growing: a pool grows only when more copies are out at
once than ever before, so late in a run it may still take a few copies at a rare record, but a leak
grows with every hour. The second half of the run may add at most --pool-slack (a fraction) to them.

    tests/reliability/soak.py --binary build/rel/flockstead --days 30 [--samples soak.csv]
"""

import argparse
import csv
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

MINUTE = ["tap //Area%d//ActivityArea/Sheep[%d]" % (area, sheep) for area in (1, 5, 10, 15) for sheep in (0, 3)]
MINUTE += [
    "tap //UITop//btn_upgrade", "tap //UprgadeSrue//btn_GetAward",
    "tap //UITop//btn_speedUp", "tap //SpeedUpPlane//btn_free",
    "tap //Area3/other/btn_upgrade", "wait 20", "tap //UpgradePlane//btn_close",
    "tap //SellPage/btn_upgrade", "tap //Sell_Uprgade//btn_Close",
    "tap //Off_LineAward//btn_GetFreeOffLineAward",
    "wait 40",
]


POOLED = {"Sheep", "Wool", "Truck", "GetWoolTips"}


def top_levels():
    for area in range(1, 16):
        with open(os.path.join(ROOT, "assets", "Data", "Area%dInfo.csv" % area), encoding="utf-8") as table:
            yield area, len([line for line in table.read().split("\n")[1:] if len(line) >= 3])


class Game:
    def __init__(self, binary, save):
        self.process = subprocess.Popen([binary, "--headless", "--save", save, "--now", "1700000000",
                                         "--script", "-", "--keep-going"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def ask(self, lines, answers):
        self.process.stdin.write("\n".join(lines) + "\n")
        self.process.stdin.flush()
        return [self.process.stdout.readline() for _ in range(answers)]

    def objects(self):
        """Live scene objects and those of pooled copies (a copy with its children), from a dump of the
        whole world (one indented line per object, the end marked by a get)."""
        self.process.stdin.write("dump\nget GameLevel\n")
        self.process.stdin.flush()
        count = pooled = 0
        copy_depth = None
        for line in self.process.stdout:
            if "(active)" not in line and "(inactive)" not in line:
                return count, pooled
            count += 1
            depth = len(line) - len(line.lstrip())
            if copy_depth is not None and depth <= copy_depth:
                copy_depth = None
            if copy_depth is None and line.strip().split(" ")[0] in POOLED:
                copy_depth = depth
            pooled += copy_depth is not None
        raise RuntimeError("the game ended: " + self.process.stderr.read())

    def rss_mb(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            return int(next(line for line in status if line.startswith("VmRSS:")).split()[1]) / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--days", type=float, default=30)
    parser.add_argument("--warm-up-hours", type=float, default=6)
    parser.add_argument("--rss-slack-mb", type=float, default=2.0)
    parser.add_argument("--pool-slack", type=float, default=0.0025)
    parser.add_argument("--samples", help="write every hourly sample to this CSV file")
    args = parser.parse_args()

    folder = tempfile.TemporaryDirectory(prefix="flockstead-soak-")
    save = os.path.join(folder.name, "save.db")
    setup = ["put AreaUnlockCount int 15", "put FirstEnterGame bool false"]
    setup += ["put AreaLevel%d int %d" % item for item in top_levels()]
    game = Game(args.binary, save)
    game.ask(setup + ["step 60", "get GameLevel"], 1)

    hours = int(args.days * 24)
    samples = []
    started = time.monotonic()
    for hour in range(1, hours + 1):
        for _ in range(60):
            # Failed taps (a panel or boost not shown just now) print one error line each; the get ends it.
            game.process.stdin.write("\n".join(MINUTE + ["get GameLevel"]) + "\n")
            game.process.stdin.flush()
            while game.process.stdout.readline().startswith("error: "):
                pass
        samples.append((hour, game.rss_mb()) + game.objects())
        if hour % 24 == 0 or hour == hours:
            print("day %5.1f: %.1f MB resident, %d objects (%d in pooled copies), %.0f s"
                  % ((hour / 24,) + samples[-1][1:] + (time.monotonic() - started,)), flush=True)
    game.ask(["quit"], 0)
    game.process.wait()
    stderr = game.process.stderr.read()
    if args.samples:
        with open(args.samples, "w", newline="") as out:
            writer = csv.writer(out)
            writer.writerow(["hour", "resident_mb", "objects", "pooled"])
            writer.writerows(samples)

    # Memory grows in steps and effects come and go, so single samples differ a little: a leak shows as
    # the second half of the settled samples reaching above the first half's highest memory, or the
    # scene outside the pools above its lowest count.
    settled = [s for s in samples if s[0] >= args.warm_up_hours]
    first, second = settled[: max(1, len(settled) // 2)], settled[max(1, len(settled) // 2):] or settled[-1:]
    rss_growth = max(s[1] for s in second) - max(s[1] for s in first)
    floor_growth = min(s[2] - s[3] for s in second) - min(s[2] - s[3] for s in first)
    pool_growth = second[-1][3] - first[-1][3]
    pool_slack = int(args.pool_slack * second[-1][3])
    print("soak: %.1f simulated days in %.0f s; after %.0f h of warm-up: resident %.1f to %.1f MB, "
          "objects %d to %d, in pooled copies %d to %d; second half over first: %+.1f MB resident, "
          "%+d objects outside the pools (floor), %+d in pooled copies; exit status %d"
          % (hours / 24, time.monotonic() - started, args.warm_up_hours, min(s[1] for s in settled),
             max(s[1] for s in settled), min(s[2] for s in settled), max(s[2] for s in settled),
             settled[0][3], settled[-1][3], rss_growth, floor_growth, pool_growth, game.process.returncode))
    failures = []
    if rss_growth > args.rss_slack_mb:
        failures.append("resident memory grew by %.1f MB" % rss_growth)
    if floor_growth > 0:
        failures.append("the scene outside the pools rose by %d objects" % floor_growth)
    if pool_growth > pool_slack:
        failures.append("the pools grew by %d objects in the second half (at most %d)" % (pool_growth, pool_slack))
    # Status 1 only says that some tap found its button hidden; a crash or a sanitizer report is a failure.
    if game.process.returncode not in (0, 1) or "ERROR" in stderr or "runtime error" in stderr:
        failures.append("the game ended with status %d: %s" % (game.process.returncode, stderr[-2000:]))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
