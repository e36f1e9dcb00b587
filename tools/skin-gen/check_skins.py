#!/usr/bin/env python3
"""Fails when a committed skin or skin material is not what make_skins.py writes, or when
resources/Skins holds a skin or material the generator no longer writes."""
import filecmp
import os
import subprocess
import sys
import tempfile

resources = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
# Files in Skins/ that are not the generator's (the avatar's animator is hand-written).
HAND_WRITTEN = {"AvatarAnimator.json"}
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, os.path.join(here, "make_skins.py"), out], check=True)
    problems = []
    made_files = set()
    for folder, _, files in os.walk(os.path.join(out, "Skins")):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), out)
            made_files.add(rel)
            committed = os.path.join(resources, rel)
            if not os.path.exists(committed) or not filecmp.cmp(os.path.join(out, rel), committed, shallow=False):
                problems.append(f"differs from the generator: {rel}")
    for folder, _, files in os.walk(os.path.join(resources, "Skins")):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), resources)
            if rel not in made_files and name not in HAND_WRITTEN:
                problems.append(f"not written by the generator: {rel}")
    for line in sorted(problems):
        print(line)
    print(f"{len(problems)} skin files differ")
    sys.exit(1 if problems else 0)
