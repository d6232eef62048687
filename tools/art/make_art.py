#!/usr/bin/env python3
"""Writes every picture of Flockstead under assets/ (run from anywhere)."""

import farm
import sheep
import ui


def main():
    written = []
    for module in (sheep, farm, ui):
        written.extend(module.generate())
    print("wrote %d pictures" % len(written))


if __name__ == "__main__":
    main()
