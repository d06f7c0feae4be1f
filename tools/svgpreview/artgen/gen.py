"""Writes the game's SVG sprites into assets/sprites/.

Usage: python3 gen.py [module ...]   (default: every group)
Check the result with svgpreview (see docs/art.md).
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

GROUPS = ['player', 'bricks', 'traps', 'objects', 'backgrounds', 'ui', 'icons', 'mapart', 'menuart']

for m in sys.argv[1:] or GROUPS:
    importlib.import_module(m).build()

import lib  # noqa: E402

print(len(lib.WRITTEN), 'files written to', lib.ROOT)
