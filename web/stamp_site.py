#!/usr/bin/python3
"""Finishes the web package: copies the page's files and icons into the site and writes the service
worker with the build's hash and the files it keeps for offline play.

    web/stamp_site.py SITE PAGE_FOLDER ICON...
"""

import hashlib
import json
import pathlib
import shutil
import sys

GAME_FILES = ["flockstead.js", "flockstead.wasm", "flockstead.data"]


def main():
    site, page = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    icons = [pathlib.Path(name) for name in sys.argv[3:]]
    for path in sorted(page.iterdir()):
        if path.name != "sw.js":
            shutil.copyfile(path, site / path.name)
    for icon in icons:
        shutil.copyfile(icon, site / icon.name)
    kept = ["./"] + sorted(path.name for path in page.iterdir() if path.name != "sw.js")
    kept += GAME_FILES + [icon.name for icon in icons]
    digest = hashlib.sha256()
    for name in kept[1:]:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    worker = (page / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@BUILD@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(kept))
    (site / "sw.js").write_text(worker, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
