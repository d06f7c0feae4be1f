from lib import *
from backgrounds import tree, pine, cactus, pyramid, castle
import json
import math
import random

# One map section is as tall as the screen and wide enough for a 20:9 phone;
# a 16:9 screen shows the middle 1280. The road enters each section at the
# bottom middle and leaves it at the top middle, so sections stack.
MW, MH = 1680, 720
MID = MW / 2

# Where each door stands: the middle of its foot, in section pixels (y down).
# The doors of a world are climbed in this order; activeValue is the first
# level behind the door (the group it opens ends where the next one starts).
DOORS = [
    # world 1
    (1, 0, 450, 650), (11, 0, 1210, 585), (21, 0, 560, 455), (25, 0, 1170, 340), (30, 0, 640, 215),
    # world 2
    (31, 1, 1230, 650), (41, 1, 450, 590), (51, 1, 1110, 455), (55, 1, 520, 340), (60, 1, 1060, 215),
    # world 3
    (61, 2, 440, 670), (71, 2, 1230, 615), (76, 2, 600, 520), (81, 2, 1190, 420), (86, 2, 520, 310), (90, 2, 1080, 215),
    # the summit
    (91, 3, 840, 470),
]
FINALE_SCALE = 1.5


def catmull_rom(points, samples=24):
    """A smooth curve through the points (centripetal-free, uniform), as a polyline."""
    out = []
    ext = [points[0]] + points + [points[-1]]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            x = 0.5 * (2 * p1[0] + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * (2 * p1[1] + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(points[-1])
    return out


def bezier_path(points):
    """The same curve as cubic Bezier segments for the SVG road."""
    ext = [points[0]] + points + [points[-1]]
    d = f'M{f(float(points[0][0]))},{f(float(points[0][1]))}'
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f' C{f(float(c1[0]))},{f(float(c1[1]))} {f(float(c2[0]))},{f(float(c2[1]))} {f(float(p2[0]))},{f(float(p2[1]))}'
    return d


def section_points(s):
    pts_ = [(MID, MH)] + [(x, y) for v, sec, x, y in DOORS if sec == s]
    if s < 3:
        pts_.append((MID, 0))
    return pts_


def along(poly_, n, skip_start=70, skip_end=70):
    """n points spread evenly along a polyline, keeping clear of both ends."""
    lengths = [0.0]
    for a, b in zip(poly_, poly_[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    total = lengths[-1]
    usable = max(1.0, total - skip_start - skip_end)
    out = []
    for i in range(n):
        s = skip_start + usable * (i + 0.5) / n
        for k in range(1, len(lengths)):
            if lengths[k] >= s:
                t = (s - lengths[k - 1]) / max(1e-6, lengths[k] - lengths[k - 1])
                a, b = poly_[k - 1], poly_[k]
                out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
                break
    return out


def layout():
    """Doors and one marker per level along the road from a group's door to the next door."""
    markers = []
    values = [v for v, *_ in DOORS]
    for s in range(3):
        pts_ = section_points(s)
        full = catmull_rom(pts_, 32)
        # Legs of the full curve: from point j to point j + 1.
        per = 32
        doors_here = [d for d in DOORS if d[1] == s]
        for j, (v, sec, x, y) in enumerate(doors_here):
            nxt = values[values.index(v) + 1]
            count = nxt - v
            leg = full[(j + 1) * per:(j + 2) * per + 1]
            end_skip = 60 if j + 2 < len(pts_) - 1 else 30
            for k, (mx, my) in enumerate(along(leg, count, 64, end_skip)):
                markers.append({'level': v + k, 'section': s, 'x': round(mx, 1), 'y': round(my, 1)})
    doors = [{'activeValue': v, 'section': s, 'x': x, 'y': y} for v, s, x, y in DOORS]
    return {'sectionWidth': MW, 'sectionHeight': MH,
            'sections': ['map/map_world1', 'map/map_world2', 'map/map_world3', 'map/map_finale'],
            'finaleScale': FINALE_SCALE, 'doors': doors, 'markers': markers}


def near_road(x, y, s, margin):
    curve = catmull_rom(section_points(s), 16)
    if any(math.dist((x, y), p) < margin for p in curve):
        return True
    # The doors stand above their foot.
    return any(sec == s and abs(x - dx) < 90 and dy - 190 < y < dy + 30 for v, sec, dx, dy in DOORS)


def road(s, col, edge, dash):
    d = bezier_path(section_points(s))
    return (path(d, stroke=edge, sw=64) + path(d, stroke=col, sw=50)
            + path(d, stroke=dash, sw=5, stroke_dasharray='16 20', opacity=0.7))


def scatter(seed, n, s, fn, margin=60, keep_off_road=True):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(20, MW - 20), rnd.uniform(30, MH - 20)
        if keep_off_road and near_road(x, y, s, margin):
            continue
        out.append(fn(x, y, rnd))
    return ''.join(out)


def place(s, spots, fn, margin=80):
    """Decorations at hand-picked spots, dropped where they would cover the road or a door."""
    return ''.join(fn(x, y, k) for x, y, k in spots if not near_road(x, y - 40, s, margin))


def seam(fill, amp=14, seed=0):
    """A wavy band along the top edge in the next world's colour, so sections meet softly."""
    rnd = random.Random(seed)
    d = 'M0,0'
    x = 0
    while x < MW:
        nx = x + rnd.uniform(50, 90)
        d += f' Q{f(x + (nx - x) / 2)},{f(amp + rnd.uniform(8, 22))} {f(nx)},{f(amp * 0.6)}'
        x = nx
    d += f' L{MW},0 Z'
    return path(d, fill=fill)


def world1():
    s = 0
    out = [rect(0, 0, MW, MH, fill='#8fd46a')]
    out.append(scatter(1, 36, s, lambda x, y, r: ellipse(x, y, r.uniform(40, 90), r.uniform(14, 28), fill='#7cc45a', opacity=0.8), 0, False))
    out.append(path('M0,560 C220,520 260,690 520,720 L0,720 Z', fill='#6ab0e8'))
    out.append(path('M0,585 C190,560 230,690 470,720', stroke='#a8daff', sw=6, opacity=0.7))
    out.append(ellipse(1460, 470, 130, 60, fill='#6ab0e8', stroke='#4a90c8', sw=6))
    out.append(ellipse(1430, 455, 55, 16, fill='#a8daff', opacity=0.7))
    out.append(road(s, '#f2dca0', '#c9a66a', '#fff4d0'))
    out.append(scatter(2, 34, s, lambda x, y, r: ''.join(circle(x + dx, y + dy, 5, fill=c) for dx, dy, c in
                                                       ((0, 0, '#ffffff'), (10, 4, '#ffd84a'), (4, 10, '#ff8fa3'))), 50))
    out.append(place(s, [(150, 260, 0.9), (300, 170, 0.7), (1400, 230, 1.0), (1560, 330, 0.8), (230, 450, 0.8),
                         (1330, 700, 0.6), (1590, 640, 0.8), (90, 120, 0.8), (960, 330, 0.6), (830, 560, 0.55)],
                     lambda x, y, k: tree(x, y, k, '#9a6a48', '#6cc04a', '#54a53a')))
    out.append(seam('#f2cf86', seed=1))
    return ''.join(out)


def world2():
    s = 1
    out = [rect(0, 0, MW, MH, fill='#f2cf86')]
    out.append(scatter(3, 30, s, lambda x, y, r: path(f'M{f(x - 60)},{f(y)} Q{f(x)},{f(y - 22)} {f(x + 60)},{f(y)}', stroke='#dcae64', sw=5), 0, False))
    out.append(place(s, [(250, 330, 0.5), (1470, 210, 0.42), (780, 240, 0.32)],
                     lambda x, y, k: pyramid(x, y, k, '#e6b070', '#c8905a'), 60))
    out.append(ellipse(1480, 560, 110, 45, fill='#6ac0d8', stroke='#4a98b8', sw=6))
    out.append(road(s, '#fbe4b0', '#c99258', '#fff6dc'))
    out.append(place(s, [(230, 650, 0.55), (1500, 420, 0.5), (160, 480, 0.45), (1580, 330, 0.4), (1360, 690, 0.4),
                         (820, 640, 0.4), (330, 180, 0.4), (1300, 120, 0.35)],
                     lambda x, y, k: cactus(x, y, k, '#6ca050')))
    out.append(scatter(4, 26, s, lambda x, y, r: ellipse(x, y, r.uniform(14, 26), r.uniform(9, 14), fill='#c89060', stroke='#9a6a40', sw=3)))
    out.append(seam('#e8f3fc', seed=2))
    return ''.join(out)


def world3():
    s = 2
    out = [rect(0, 0, MW, MH, fill='#e8f3fc')]
    out.append(scatter(5, 36, s, lambda x, y, r: ellipse(x, y, r.uniform(40, 90), r.uniform(12, 24), fill='#d2e6f6', opacity=0.9), 0, False))
    out.append(castle(1500, 250, 0.32, '#6a78a8', '#ffd870'))
    out.append(ellipse(1500, 252, 130, 20, fill='#ffffff'))
    out.append(ellipse(190, 520, 140, 62, fill='#b8e4fa', stroke='#7ab8e0', sw=6))
    out.append(path('M130,505 L180,525 M220,540 L260,522', stroke=P['white'], sw=5))
    out.append(road(s, '#c8d8ec', '#8ea6c8', '#ffffff'))
    out.append(place(s, [(130, 260, 0.45), (260, 170, 0.35), (1560, 520, 0.5), (1420, 700, 0.4), (330, 400, 0.35),
                         (1600, 690, 0.35), (850, 400, 0.3), (880, 690, 0.35), (120, 700, 0.4)],
                     lambda x, y, k: pine(x, y, k, '#4f8a88', '#3f7070', '#ffffff')))
    out.append(seam('#3a3f7a', seed=3))
    return ''.join(out)


def finale():
    s = 3
    defs = lin_grad('fsky', [(0, '#1c2050'), (0.6, '#3a3f7a'), (1, '#7a5a9a')])
    defs += rad_grad('glow', [(0, '#fff0a0', 0.9), (1, '#ffd34a', 0)])
    out = [rect(0, 0, MW, MH, fill='url(#fsky)')]
    rnd = random.Random(7)
    for _ in range(70):
        x, y = rnd.uniform(0, MW), rnd.uniform(0, 560)
        out.append(circle(x, y, rnd.choice((1.5, 2.5, 3.5)), fill='#ffffff', opacity=rnd.uniform(0.4, 0.95)))
    for x, y, r in ((260, 150, 16), (1420, 110, 12), (560, 80, 9), (1200, 230, 10)):
        out.append(poly(star_points(x, y, r, r * 0.42, 5), fill=P['gold_l'], opacity=0.9))
    out.append(circle(1430, 170, 54, fill='#fff3d0'))
    out.append(circle(1452, 156, 46, fill='#3a3f7a', opacity=0.35))
    # The golden pyramid of the summit behind the last door.
    x0, base = MID, 480
    out.append(circle(x0, base - 170, 300, fill='url(#glow)'))
    out.append(poly([(x0 - 330, base), (x0, base - 330), (x0 + 330, base)], fill=P['gold']))
    out.append(poly([(x0, base - 330), (x0 + 330, base), (x0 + 70, base)], fill=P['gold_d']))
    for k in range(1, 5):
        y = base - 330 + k * 66
        half = k * 66
        out.append(line(x0 - half + 6, y, x0 + half - 6, y, stroke='#d99020', sw=3))
    out.append(poly([(x0 - 330, base), (x0, base - 330), (x0 + 330, base)], stroke=OUT, sw=4))
    # A bank of clouds the road climbs through.
    for i in range(16):
        cx = i * 115 + rnd.uniform(-20, 20)
        out.append(ellipse(cx, 600 + rnd.uniform(-30, 30), 150, 70, fill='#c8c0e8'))
    for i in range(18):
        cx = i * 100 + rnd.uniform(-20, 20)
        out.append(ellipse(cx, 680 + rnd.uniform(-20, 20), 130, 60, fill='#ece8ff'))
    out.append(ellipse(x0, base + 10, 420, 46, fill='#ece8ff'))
    d = bezier_path(section_points(s))
    out.append(path(d, stroke='#b09a60', sw=64) + path(d, stroke='#ffe8a0', sw=50)
               + path(d, stroke='#fffbe8', sw=5, stroke_dasharray='16 20', opacity=0.8))
    return ''.join(out), defs


def pyramid_door(k):
    """k = -1 closed, 0..2 the stone slab rising away."""
    out = []
    # Pyramid front of stacked sandstone with a gold capstone.
    out.append(poly([(1.5, 158.5), (60, 2), (118.5, 158.5)], fill=P['sand']))
    out.append(poly([(60, 2), (118.5, 158.5), (82, 158.5)], fill=P['sand_d']))
    for y in (40, 72, 104, 136):
        half = (y - 2) / 156.5 * 58.5
        out.append(line(60 - half + 1, y, 60 + half - 1, y, stroke='#c89050', sw=2))
    out.append(poly([(60, 2), (74, 40), (46, 40)], fill=P['gold'], stroke=OUT, sw=2.5))
    # Doorway and its slab.
    hole = 'M34,158 V100 Q34,78 60,78 Q86,78 86,100 V158 Z'
    out.append(path(hole, fill='#1e1826'))
    if k < 2:
        # A portcullis-like slab: its lower edge rises as the door opens.
        bottom = [158, 128, 104][k + 1]
        slab = f'M34,{bottom} V100 Q34,78 60,78 Q86,78 86,100 V{bottom} Z'
        ey = min(116, (78 + bottom) / 2 + 2)
        er = 11 if k < 1 else 8
        out.append(path(slab, fill=P['stone']))
        out.append(rect(34, bottom - 12, 52, 12, fill=P['stone_d'], opacity=0.6))
        for x in (43, 51, 60, 69, 77):
            out.append(circle(x, bottom - 4, 2, fill=P['stone_d']))
        out.append(circle(60, ey, er, fill=P['gold'], stroke=OUT, sw=2.5))
        out.append(poly(star_points(60, ey, er * 0.65, er * 0.27, 4, 0), fill=P['gold_l']))
        out.append(path(slab, stroke=OUT, sw=2.5))
    else:
        out.append(path('M40,158 V104 Q40,86 60,86 Q80,86 80,104 V158 Z', fill='url(#dg)'))
    out.append(path(hole, stroke=OUT, sw=3))
    out.append(path('M28,158 V98 Q28,72 60,72 Q92,72 92,98 V158', stroke=P['gold_d'], sw=5))
    out.append(poly([(1.5, 158.5), (60, 2), (118.5, 158.5)], stroke=OUT, sw=3))
    return ''.join(out)


def door_chains():
    """The frame of a closed door: two chains across the doorway and a padlock."""
    out = []
    for a, b in (((30, 96), (90, 150)), ((90, 96), (30, 150))):
        for i in range(7):
            t = (i + 0.5) / 7
            x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            out.append(ellipse(x, y, 6, 4, fill='none', stroke=OUT, sw=4.5,
                               transform=f'rotate({f(math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])))} {f(x)} {f(y)})'))
            out.append(ellipse(x, y, 6, 4, fill='none', stroke=P['metal'], sw=2,
                               transform=f'rotate({f(math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])))} {f(x)} {f(y)})'))
    out.append(path('M50,126 V118 Q50,108 60,108 Q70,108 70,118 V126', stroke=OUT, sw=8)
               + path('M50,126 V118 Q50,108 60,108 Q70,108 70,118 V126', stroke=P['metal'], sw=3.5))
    out.append(rect(44, 124, 32, 24, rx=5, fill=P['gold'], stroke=OUT, sw=3))
    out.append(circle(60, 134, 3.5, fill=OUT) + rect(58.5, 135, 3, 7, fill=OUT))
    return ''.join(out)


def room():
    out = [rect(2, 2, 296, 196, rx=26, fill=P['stone_d'], stroke=OUT, sw=3.5)]
    out.append(rect(2, 2, 296, 186, rx=26, fill=P['stone']))
    out.append(rect(18, 18, 264, 160, rx=16, fill='url(#rg)', stroke=OUT, sw=3))
    out.append(rect(26, 24, 248, 8, rx=4, fill=P['white'], opacity=0.35))
    out.append(rect(2, 2, 296, 196, rx=26, stroke=OUT, sw=3.5))
    for x in (60, 150, 240):
        out.append(poly([(x - 8, 4), (x + 8, 4), (x, 14)], fill=P['gold'], stroke=OUT, sw=1.5))
    return ''.join(out), lin_grad('rg', [(0, '#5a4a6a'), (1, '#3a2f48')])


def level_button(locked):
    if locked:
        face, face_d, rim = '#a9a7b8', '#817f94', '#6c6a7c'
    else:
        face, face_d, rim = P['wood_l'], P['wood'], P['gold']
    out = [rect(2, 2, 86, 86, rx=20, fill=rim, stroke=OUT, sw=3.5)]
    out.append(rect(9, 9, 72, 66, rx=14, fill=face_d, stroke=OUT, sw=2.5))
    out.append(rect(9, 9, 72, 60, rx=14, fill=face))
    out.append(rect(16, 13, 58, 7, rx=3.5, fill=P['white'], opacity=0.5))
    out.append(rect(9, 9, 72, 66, rx=14, stroke=OUT, sw=2.5))
    if locked:
        # A small padlock on the rim, so the level's number stays readable.
        out.append(path('M64,70 V65 Q64,58 71,58 Q78,58 78,65 V70', stroke=OUT, sw=7)
                   + path('M64,70 V65 Q64,58 71,58 Q78,58 78,65 V70', stroke=P['metal'], sw=3))
        out.append(rect(59, 68, 24, 18, rx=4, fill=P['gold'], stroke=OUT, sw=2.5))
        out.append(circle(71, 76, 2.5, fill=OUT))
    for x in (12, 78) if not locked else (12,):
        out.append(circle(x, 80, 2.5, fill=P['gold_l'] if not locked else P['stone_l'], stroke=OUT, sw=1.2))
    return ''.join(out)


def marker(locked):
    """A small treasure chest standing on the road for one level."""
    if locked:
        body, body_d, band = P['stone'], P['stone_d'], P['iron']
    else:
        body, body_d, band = P['wood_l'], P['wood'], P['gold']
    out = [ellipse(24, 43, 20, 4, fill=OUT, opacity=0.25)]
    out.append(rect(5, 20, 38, 22, rx=4, fill=body_d, stroke=OUT, sw=2.5))
    out.append(rect(5, 20, 38, 18, rx=4, fill=body))
    out.append(path('M5,21 Q5,7 24,7 Q43,7 43,21 Z', fill=body, stroke=OUT, sw=2.5))
    out.append(rect(5, 19, 38, 5, fill=band, stroke=OUT, sw=1.5))
    out.append(rect(20, 17, 8, 10, rx=2, fill=P['gold'] if not locked else P['metal'], stroke=OUT, sw=1.5))
    out.append(rect(5, 20, 38, 22, rx=4, stroke=OUT, sw=2.5))
    return ''.join(out)


def build():
    write('map/map_world1', MW, MH, world1())
    write('map/map_world2', MW, MH, world2())
    write('map/map_world3', MW, MH, world3())
    b, d = finale()
    write('map/map_finale', MW, MH, b, d)
    write('map/map_door_closed', 120, 160, pyramid_door(-1))
    dg = lin_grad('dg', [(0, '#ffe890', 0.9), (1, '#ffb040', 0.2)])
    for k in range(3):
        write(f'map/map_door_open_{k}', 120, 160, pyramid_door(k), dg if k == 2 else '')
    write('map/map_door_chains', 120, 160, door_chains())
    b, d = room()
    write('map/map_room', 300, 200, b, d)
    write('map/level_button', 90, 90, level_button(False))
    write('map/level_button_locked', 90, 90, level_button(True))
    write('map/marker', 48, 48, marker(False))
    write('map/marker_locked', 48, 48, marker(True))
    out = os.path.join(ROOT, '..', 'map', 'layout.json')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, 'w') as fh:
        json.dump(layout(), fh, indent=1)
        fh.write('\n')
