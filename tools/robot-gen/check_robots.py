#!/usr/bin/env python3
"""Fails when a committed robot, face, effect or material file is not what make_robots.py writes."""
import filecmp
import os
import subprocess
import sys
import tempfile

resources = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, os.path.join(here, "make_robots.py"), out], check=True)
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
