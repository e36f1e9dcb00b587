"""What the content generators share: the resources folder they write into and how they write
a JSON file, so every generated template has the same layout.

A generator takes its resources folder as its first argument (tools/check_generated.py passes
an empty one); without it, it writes into the repository's resources/.
"""
import json
import os
import sys


def resources_root(script):
    if len(sys.argv) > 1:
        return sys.argv[1]
    return os.path.join(os.path.dirname(os.path.abspath(script)), '..', '..', 'resources')


def write_json(root, rel, obj):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(obj, f, indent=1)
        f.write('\n')
