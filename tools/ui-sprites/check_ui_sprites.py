#!/usr/bin/env python3
"""Redraws every UI sprite into a scratch folder and compares each with the committed one
pixel by pixel (the compressed bytes may differ between zlib builds).

Usage: check_ui_sprites.py RESOURCES_DIR      exit status 0 when all match
"""
import os
import subprocess
import sys
import tempfile

from png_io import read_png


def main():
    if len(sys.argv) != 2:
        print("usage: check_ui_sprites.py RESOURCES_DIR", file=sys.stderr)
        return 2
    committed = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run([sys.executable, os.path.join(here, "make_ui_sprites.py"), scratch], check=True)
        drawn = []
        for folder, _, files in os.walk(scratch):
            drawn += [os.path.relpath(os.path.join(folder, f), scratch) for f in files if f.endswith(".png")]
        failures = []
        for rel in sorted(drawn):
            mine = read_png(os.path.join(scratch, rel))
            target = os.path.join(committed, rel)
            if not os.path.exists(target):
                failures.append(rel + ": not committed")
                continue
            theirs = read_png(target)
            if mine[:2] != theirs[:2]:
                failures.append("%s: size %dx%d, committed %dx%d" % ((rel,) + mine[:2] + theirs[:2]))
            elif mine[2] != theirs[2]:
                failures.append(rel + ": pixels differ")
        for line in failures:
            print(line, file=sys.stderr)
        print("%d sprites drawn, %d differ" % (len(drawn), len(failures)))
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
