#!/usr/bin/env python3
"""Turns the ASCII level maps in tools/levels/maps/NNN.txt into the game's
level files assets/levels/NNN.json.

A map is 14 columns by 8 rows of the editor grid (cells of 0.72 world units,
the level area centred on the world origin); the first lines may set options:
    background: Background/Level1/lv1
    world: 2           (bricks of world 1, 2 or 3: '#', '=', 'B' and 'W' take
                        that world's ground, inner ground, block and pillar)
    flip: 3,4          (columns of mirrored objects on any row, as "col,row")
    target: c,r dx,dy,mode   (moving hazard at col c row r: target offset in
                              world units and moving mode 0 straight / 1 circular)
followed by a line "---" and the 8 map rows. Legend: see LEGEND below.
"""
import json
import os
import sys

CELL = 0.72
X0 = -5.04 + CELL / 2  # centre of column 0
Y0 = 2.88 - CELL / 2   # centre of row 0 (top)

LEGEND = {
    '#': 'Bricks/Ground',
    '=': 'Bricks/GroundInner',
    'B': 'Bricks/Block',
    'W': 'Bricks/Wall',       # two cells tall, anchored on its lower cell
    '_': 'Bricks/Platform',   # two cells wide, anchored on its left cell
    'D': 'Objects/Door',
    'T': 'Objects/Treasure',
    'O': 'Objects/Target',
    '^': 'Traps/Spike',
    'S': 'Traps/Saw',
    's': 'Traps/Saw',         # half sunk into the ground cell below: see OFFSET
    'K': 'Traps/SpikeBar',
    'k': 'Traps/SpikeBar',    # sunk into the ground cell below: see OFFSET
    'X': 'Traps/Barrel',
    'G': 'Traps/Gun',
    'Y': 'Traps/BlowGun',
    'P': 'Traps/Patrol',
    'F': 'Traps/PatrolFree',
    'w': 'Traps/Walker',
    'v': 'Traps/Flyer',
    'o': 'Traps/SpikeBall',
    'U': 'Traps/Turret',
    'R': 'Traps/RotatingSaw',
}
# Each world's own bricks for '#', '=', 'B' and 'W'.
WORLD_BRICKS = {
    1: {},
    2: {'#': 'Bricks/GroundDesert', '=': 'Bricks/GroundInnerDesert', 'B': 'Bricks/BlockDesert', 'W': 'Bricks/WallDesert'},
    3: {'#': 'Bricks/GroundIce', '=': 'Bricks/GroundInnerIce', 'B': 'Bricks/BlockIce', 'W': 'Bricks/WallIce'},
}
# Offsets of multi-cell pieces from the anchor cell centre.
OFFSET = {
    'W': (0.0, CELL / 2),
    '_': (CELL / 2, -CELL / 2 + 0.12),
    # A spike bar set into the floor: its plate lies just under the grass and
    # only the raised spikes stand above the ground, so the bar is safe to run
    # over while the spikes are down.
    'k': (0.0, -0.28),
    # A saw blade half buried in the floor: only its upper half shows.
    's': (0.0, -0.36),
}


def f(v):
    # Shortest text that reads back as the same float32 value.
    import struct
    x = struct.unpack('f', struct.pack('f', v))[0]
    for digits in range(1, 10):
        s = '%.*g' % (digits, x)
        if struct.unpack('f', struct.pack('f', float(s)))[0] == x:
            return float(s)
    return x


def convert(path):
    with open(path) as fh:
        lines = [l.rstrip('\n') for l in fh]
    opts = {'background': 'Background/Level1/lv1', 'flip': set(), 'target': {}, 'world': 1}
    i = 0
    while i < len(lines) and lines[i].strip() != '---':
        line = lines[i].strip()
        i += 1
        if not line or line.startswith('//'):
            continue
        key, _, value = line.partition(':')
        value = value.strip()
        if key == 'background':
            opts['background'] = value
        elif key == 'world':
            opts['world'] = int(value)
            if opts['world'] not in WORLD_BRICKS:
                raise SystemExit('%s: no world %r' % (path, value))
        elif key == 'flip':
            for cell in value.split():
                c, r = cell.split(',')
                opts['flip'].add((int(c), int(r)))
        elif key == 'target':
            cell, vec = value.split(None, 1)
            c, r = cell.split(',')
            dx, dy, mode = vec.split(',')
            opts['target'][(int(c), int(r))] = (float(dx), float(dy), int(mode))
        else:
            raise SystemExit('%s: unknown option %r' % (path, key))
    rows = lines[i + 1:i + 9]
    if len(rows) != 8 or any(len(r) != 14 for r in rows):
        raise SystemExit('%s: the map must be 8 rows of 14 characters' % path)
    objects = []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == '.':
                continue
            if ch not in LEGEND:
                raise SystemExit('%s: unknown map character %r at %d,%d' % (path, ch, c, r))
            dx, dy = OFFSET.get(ch, (0.0, 0.0))
            x = X0 + c * CELL + dx
            y = Y0 - r * CELL + dy
            tgt = opts['target'].get((c, r), (0.0, 0.0, 0))
            objects.append({
                'path': WORLD_BRICKS[opts['world']].get(ch, LEGEND[ch]),
                'pos': {'x': f(x), 'y': f(y), 'z': 0},
                'rot': {'x': 0, 'y': 180 if (c, r) in opts['flip'] else 0, 'z': 0},
                'scale': {'x': 1, 'y': 1, 'z': 1},
                'target': {'x': f(tgt[0]), 'y': f(tgt[1]), 'z': 0},
                'movingMode': tgt[2],
            })
    return {'backgroundId': 0, 'background': opts['background'], 'objects': objects}


def main():
    root = os.path.dirname(os.path.abspath(__file__))
    maps = os.path.join(root, 'maps')
    out = os.path.join(root, '..', '..', 'assets', 'levels')
    os.makedirs(out, exist_ok=True)
    names = sorted(n for n in os.listdir(maps) if n.endswith('.txt'))
    only = set(sys.argv[1:])
    for name in names:
        stem = name[:-4]
        if only and stem not in only:
            continue
        record = convert(os.path.join(maps, name))
        text = json.dumps(record, separators=(',', ':'))
        with open(os.path.join(out, stem + '.json'), 'w') as fh:
            fh.write(text + '\n')
        print('wrote assets/levels/%s.json (%d objects)' % (stem, len(record['objects'])))


if __name__ == '__main__':
    main()
