#!/usr/bin/python3
"""Cuts the game's font down to the characters its tables and texts use.

    web/subset_font.py FONT OUTPUT SOURCE_ROOT

The characters are those of every table under assets/, every source file of the game and the engine
(their texts are written there; the tests, tools and benchmarks are not shipped), and printable ASCII. Fails, naming them, when the font lacks any of
them: a label with a character the package cannot draw would show an empty box.
"""

import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

NOT_SHIPPED = {"build", "tests", "tools", "bench", "docs", "web", "assets"}
SOURCE_SUFFIXES = {".cpp", ".h"}


def wanted_characters(root):
    characters = {chr(code) for code in range(0x20, 0x7F)}
    files = list((root / "assets").rglob("*.csv"))
    for folder in root.iterdir():
        if folder.is_dir() and folder.name not in NOT_SHIPPED and not folder.name.startswith("."):
            files += [path for path in folder.rglob("*") if path.suffix in SOURCE_SUFFIXES]
    for path in files:
        characters |= set(path.read_text(encoding="utf-8"))
    return {c for c in characters if c.isprintable() and not c.isspace() or c == " "}


def open_face(path):
    if path.suffix.lower() == ".ttc":
        return TTCollection(str(path)).fonts[0]
    return TTFont(str(path))


def main():
    font, output, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    characters = wanted_characters(root)
    face = open_face(font)
    known = set(face.getBestCmap())
    missing = sorted(c for c in characters if ord(c) not in known)
    if missing:
        print("%s has no glyph for: %s" % (font, " ".join("%s (U+%04X)" % (c, ord(c)) for c in missing)),
              file=sys.stderr)
        return 1
    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.drop_tables += ["FFTM"]
    faces = subset.load_font(str(font), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(faces)
    output.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(faces, str(output), options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
