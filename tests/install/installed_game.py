#!/usr/bin/python3
"""Installs the built game into a temporary prefix and plays it from there, headless, from another
working folder: it must start a new farm on the assets installed beside it. Then the installed asset
folder loses one balance table, and the game must refuse to start, naming that table: the installed
assets are the ones in use, not the source tree's.

    tests/install/installed_game.py BUILD_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile

SCRIPT = "step 2\ntext //UITop/plane/img_levelBadge/txt_Level\nactive //Area1/other\nquit\n"
EXPECTED = "LV.1\ntrue\n"


def play(prefix, work):
    binary = os.path.join(prefix, "bin", "flockstead")
    save = os.path.join(work, "save-%d.db" % len(os.listdir(work)))
    return subprocess.run([binary, "--headless", "--now", "1700000000", "--save", save, "--script", "-"],
                          input=SCRIPT, capture_output=True, text=True, cwd=work, timeout=120)


def main():
    build = sys.argv[1]
    root = tempfile.mkdtemp(prefix="flockstead-install-")
    try:
        prefix = os.path.join(root, "prefix")
        work = os.path.join(root, "work")
        os.makedirs(work)
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)

        run = play(prefix, work)
        if run.returncode != 0 or run.stdout != EXPECTED:
            print("the installed game did not play: status %d\n%s%s" % (run.returncode, run.stdout, run.stderr))
            return 1

        os.remove(os.path.join(prefix, "share", "flockstead", "assets", "Data", "SheepInfo.csv"))
        run = play(prefix, work)
        if run.returncode == 0 or "SheepInfo" not in run.stdout + run.stderr:
            print("the installed game did not use its installed assets: status %d\n%s%s"
                  % (run.returncode, run.stdout, run.stderr))
            return 1
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
