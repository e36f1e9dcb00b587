#!/usr/bin/env python3
"""Fails when a committed map, boss map, map material or the Game scene is not what the map-gen scripts write."""
import filecmp
import os
import subprocess
import sys
import tempfile

resources = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
with tempfile.TemporaryDirectory() as out:
    for script in ("make_maps.py", "make_game_scene.py"):
        subprocess.run([sys.executable, os.path.join(here, script), out], check=True)
    differ = []
    for folder, _, files in os.walk(out):
        for name in files:
            made = os.path.join(folder, name)
            rel = os.path.relpath(made, out)
            committed = os.path.join(resources, rel)
            if not os.path.exists(committed) or not filecmp.cmp(made, committed, shallow=False):
                differ.append(rel)
    for rel in sorted(differ):
        print(f"differs from the generator: {rel}")
    print(f"{len(differ)} generated files differ")
    sys.exit(1 if differ else 0)
