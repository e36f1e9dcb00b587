#!/usr/bin/env python3
"""Fails when committed resources differ from what their generator scripts write.

    check_generated.py RESOURCES SCRIPT [SCRIPT ...] [--owns FOLDER] [--hand-written NAME ...]

Each script is run with an empty folder as its resources root; every file it writes must be
committed unchanged under RESOURCES. With --owns, every file under RESOURCES/FOLDER must also be
one the scripts wrote (or a --hand-written name), so a file the generator dropped is noticed.
"""
import argparse
import filecmp
import os
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("resources")
    parser.add_argument("scripts", nargs="+")
    parser.add_argument("--owns", help="a folder under resources that only the scripts write")
    parser.add_argument("--hand-written", nargs="*", default=[], help="file names in that folder not generated")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as out:
        for script in args.scripts:
            subprocess.run([sys.executable, script, out], check=True)
        problems = []
        made = set()
        for folder, _, files in os.walk(out):
            for name in files:
                rel = os.path.relpath(os.path.join(folder, name), out)
                made.add(rel)
                committed = os.path.join(args.resources, rel)
                if not os.path.exists(committed) or not filecmp.cmp(os.path.join(out, rel), committed, shallow=False):
                    problems.append(f"differs from the generator: {rel}")
        if args.owns:
            for folder, _, files in os.walk(os.path.join(args.resources, args.owns)):
                for name in files:
                    rel = os.path.relpath(os.path.join(folder, name), args.resources)
                    if rel not in made and name not in args.hand_written:
                        problems.append(f"not written by the generator: {rel}")
    for line in sorted(problems):
        print(line)
    print(f"{len(problems)} generated files differ")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
