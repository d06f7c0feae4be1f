#!/usr/bin/env python3
"""Measures how hard each built-in level is and writes docs/levels.md.

    python3 tools/levels/difficulty.py [BUILD_DIR]     (default: build)

For every level with a stored replay (tests/replays/replays.txt) the solver
(`solver --measure`) plays the replay and its variations on every core:
  taps    the taps of the replay (the solver drops every tap that is not
          needed, so this is the fewest it found), the door's tap included;
  window  the tightest tap: how many frames it may move, the others held,
          and still win;
  s1, s2  the share of 200 replays that still win when every tap is moved by
          timing noise of sigma 1 and 2 frames (rounded to whole frames).
A level's difficulty, for the curve, is 100 x (1 - s2) + 15 x (taps - 1) /
window: misses under noise first, then many tight taps. Each row has a small
picture of the level with the replay's path (docs/levels/NNN.svg); the curve
is docs/levels/curve.svg. The script also checks the rules the curve must
keep and prints what breaks them.
"""
import json
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
BUILD = os.path.join(ROOT, sys.argv[1] if len(sys.argv) > 1 else 'build')
SOLVER = os.path.join(BUILD, 'tools', 'solver', 'solver')
TRACE = os.path.join(BUILD, 'tools', 'solver', 'leveltrace')
OUT = os.path.join(ROOT, 'docs', 'levels')
CELL = 0.72

COLOURS = {
    'Bricks/Ground': '#7ccf4a', 'Bricks/GroundInner': '#b9784a', 'Bricks/Block': '#a9a7b8',
    'Bricks/Wall': '#a9a7b8', 'Bricks/Platform': '#c98a4b',
    'Bricks/GroundDesert': '#f4cf80', 'Bricks/GroundInnerDesert': '#d98a52', 'Bricks/BlockDesert': '#f4cf80',
    'Bricks/WallDesert': '#d98a52', 'Bricks/GroundIce': '#e2f6ff', 'Bricks/GroundInnerIce': '#6f7fa8',
    'Bricks/BlockIce': '#aee3fa', 'Bricks/WallIce': '#aee3fa',
    'Objects/Door': '#8a5a34', 'Objects/Treasure': '#ffd34a', 'Objects/Target': '#ffd34a',
}
SIZES = {'Bricks/Wall': (0.72, 1.44), 'Bricks/WallDesert': (0.72, 1.44), 'Bricks/WallIce': (0.72, 1.44),
         'Bricks/Platform': (1.44, 0.24)}
SKY = ['#bfe6ff', '#ffe2b0', '#c9d6f0']


def world_of(level):
    return (level - 1) // 30 + 1


def picture(level, record, path):
    """The level seen from the side, 10.08 x 5.76, with the path in red."""
    w, h = 10.08, 5.76
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="252" height="144" viewBox="-5.04 -2.88 10.08 5.76">',
           '<rect x="-5.04" y="-2.88" width="%g" height="%g" fill="%s"/>' % (w, h, SKY[world_of(level) - 1])]
    for o in record['objects']:
        x, y = o['pos']['x'], -o['pos']['y']
        p = o['path']
        if p in COLOURS:
            sw, sh = SIZES.get(p, (0.72, 0.72))
            out.append('<rect x="%.3f" y="%.3f" width="%g" height="%g" fill="%s" stroke="#2b2233" stroke-width="0.02"/>'
                       % (x - sw / 2, y - sh / 2, sw, sh, COLOURS[p]))
        else:
            out.append('<circle cx="%.3f" cy="%.3f" r="0.26" fill="#e8483a" stroke="#2b2233" stroke-width="0.02"/>' % (x, y))
    if path:
        pts = ' '.join('%.2f,%.2f' % (x, -y) for x, y in path)
        out.append('<polyline points="%s" fill="none" stroke="#d01060" stroke-width="0.06"/>' % pts)
    out.append('</svg>')
    with open(os.path.join(OUT, '%03d.svg' % level), 'w') as fh:
        fh.write('\n'.join(out) + '\n')


def trace(level, taps):
    run = subprocess.run([TRACE, str(level), '--taps', taps, '--trace', '--every', '3'],
                         capture_output=True, text=True, check=True)
    path = []
    for line in run.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 9 and parts[0].isdigit() and 'hidden' not in line:
            path.append((float(parts[1]), float(parts[2])))
    return path


def curve_svg(rows):
    n = len(rows)
    top = max(10.0, max(r['difficulty'] for r in rows) * 1.1)
    W, H, L, B = 900, 300, 50, 30
    def px(i):
        return L + (W - L - 10) * (i / max(1, n - 1))
    def py(d):
        return H - B - (H - B - 10) * d / top
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
           '<rect width="%d" height="%d" fill="white"/>' % (W, H)]
    for k in range(3):
        x0, x1 = px(k * 30) - 4, px(min(n - 1, k * 30 + 29)) + 4
        out.append('<rect x="%.1f" y="10" width="%.1f" height="%d" fill="%s" opacity="0.5"/>' % (x0, x1 - x0, H - B - 10, SKY[k]))
        out.append('<text x="%.1f" y="24" font-size="12" font-family="sans-serif">world %d</text>' % (x0 + 6, k + 1))
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="black"/>' % (L, H - B, W - 10, H - B))
    out.append('<line x1="%d" y1="10" x2="%d" y2="%d" stroke="black"/>' % (L, L, H - B))
    for d in range(0, int(top) + 1, max(1, int(top // 5))):
        out.append('<text x="%d" y="%.1f" font-size="10" text-anchor="end" font-family="sans-serif">%d</text>' % (L - 4, py(d) + 3, d))
    for i in range(0, n, 10):
        out.append('<text x="%.1f" y="%d" font-size="10" text-anchor="middle" font-family="sans-serif">%d</text>' % (px(i), H - 12, rows[i]['level']))
    pts = ' '.join('%.1f,%.1f' % (px(i), py(r['difficulty'])) for i, r in enumerate(rows))
    out.append('<polyline points="%s" fill="none" stroke="#d01060" stroke-width="2"/>' % pts)
    for i, r in enumerate(rows):
        out.append('<circle cx="%.1f" cy="%.1f" r="2.5" fill="#d01060"/>' % (px(i), py(r['difficulty'])))
    out.append('<text x="%d" y="%d" font-size="11" font-family="sans-serif">difficulty = 100 (1 - wins at sigma 2) + 15 (taps - 1) / tightest window</text>' % (L + 10, H - B - 6))
    out.append('</svg>')
    with open(os.path.join(OUT, 'curve.svg'), 'w') as fh:
        fh.write('\n'.join(out) + '\n')


def checks(rows):
    """The rules the curve keeps; a line for each, with what breaks it."""
    by = {r['level']: r for r in rows}
    notes = []
    first = [r for r in rows if r['level'] <= 5]
    weak = [r['level'] for r in first if r['s2'] < 0.8]
    notes.append(('levels 1-5 win in at least 80 % of trials at sigma 2', not weak,
                  'below: %s' % ', '.join(map(str, weak)) if weak else 'lowest %.0f %%' % (100 * min(r['s2'] for r in first))))
    w2 = [r['s1'] for r in rows if world_of(r['level']) == 2]
    if w2:
        med = statistics.median(w2)
        harder = [r['level'] for r in rows if world_of(r['level']) == 1 and r['s1'] < med]
        notes.append(('no level of world 1 is harder at sigma 1 than the median of world 2 (%.0f %%)' % (100 * med), not harder,
                      'harder: %s' % ', '.join(map(str, harder)) if harder else 'none'))
    for w in (1, 2, 3):
        ws = [r for r in rows if world_of(r['level']) == w]
        if len(ws) < 3:
            continue
        xs = [r['level'] for r in ws]
        ys = [r['difficulty'] for r in ws]
        mx, my = statistics.mean(xs), statistics.mean(ys)
        slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
        notes.append(('world %d rises (slope of a straight-line fit > 0)' % w, slope > 0, 'slope %.3f per level' % slope))
    for w in (2, 3):
        a, b = 30 * (w - 1), 30 * (w - 1) + 1
        if a in by and b in by:
            last = statistics.mean(by[k]['difficulty'] for k in range(a - 4, a + 1) if k in by)
            notes.append(('world %d starts below the end of world %d (level %d against the mean of %d-%d)' % (w, w - 1, b, a - 4, a),
                          by[b]['difficulty'] < last, '%.1f against %.1f' % (by[b]['difficulty'], last)))
    return notes


def main():
    os.makedirs(OUT, exist_ok=True)
    started = time.time()
    run = subprocess.run([SOLVER, '--measure', '--replays', os.path.join(ROOT, 'tests', 'replays', 'replays.txt')],
                         capture_output=True, text=True, check=True, cwd=ROOT)
    measured = time.time() - started
    replays = {}
    with open(os.path.join(ROOT, 'tests', 'replays', 'replays.txt')) as fh:
        for line in fh:
            if ':' in line and not line.startswith('#'):
                k, v = line.split(':', 1)
                replays[int(k)] = v.strip()
    rows = []
    for line in run.stdout.splitlines():
        if line.startswith('#') or not line.strip():
            continue
        level, taps, window, s1, s2, frame, secs = line.split()
        r = {'level': int(level), 'taps': int(taps), 'window': int(window), 's1': float(s1), 's2': float(s2),
             'frame': int(frame), 'seconds': float(secs)}
        r['difficulty'] = 100 * (1 - r['s2']) + 15 * (r['taps'] - 1) / max(1, r['window'])
        rows.append(r)
    for r in rows:
        with open(os.path.join(ROOT, 'assets', 'levels', '%03d.json' % r['level'])) as fh:
            record = json.load(fh)
        picture(r['level'], record, trace(r['level'], replays[r['level']]))
    curve_svg(rows)
    notes = checks(rows)
    total = time.time() - started

    md = ['# The built-in levels and how hard they are', '',
          'Written by `python3 tools/levels/difficulty.py` from the stored replays (`tests/replays/replays.txt`).',
          'Per level: the taps of its replay (door included; the solver keeps only the taps that are needed),',
          'the tightest tap window (frames one tap may move, the others held, and still win; looked for up to 20',
          'frames either way, and the door tap at frame 10 can move back only to frame 1, so no window reads above',
          '30), the share of',
          '200 replays that still win with every tap moved by random timing noise of sigma 1 and 2 frames,',
          'and the difficulty plotted below: 100 x (1 - wins at sigma 2) + 15 x (taps - 1) / tightest window.',
          '', '![difficulty along the levels](levels/curve.svg)', '', '## The curve', '']
    for text, ok, detail in notes:
        md.append('- %s %s: %s' % ('[x]' if ok else '[ ]', text, detail))
    md += ['', 'Measured in %.1f s with the solver on every core (%.1f s in all with the pictures).' % (measured, total), '',
           '| level | world | picture | taps | tightest window | wins at sigma 1 | wins at sigma 2 | difficulty | replay |',
           '|---|---|---|---|---|---|---|---|---|']
    for r in rows:
        md.append('| %03d | %d | ![%03d](levels/%03d.svg) | %d | %d | %.0f %% | %.0f %% | %.1f | `%s` |' % (
            r['level'], world_of(r['level']), r['level'], r['level'], r['taps'], r['window'], 100 * r['s1'],
            100 * r['s2'], r['difficulty'], replays[r['level']]))
    with open(os.path.join(ROOT, 'docs', 'levels.md'), 'w') as fh:
        fh.write('\n'.join(md) + '\n')
    print('measured %d levels in %.1f s (%.1f s with pictures); docs/levels.md written' % (len(rows), measured, total))
    for text, ok, detail in notes:
        print('%s %s: %s' % ('ok  ' if ok else 'FAIL', text, detail))


if __name__ == '__main__':
    main()
