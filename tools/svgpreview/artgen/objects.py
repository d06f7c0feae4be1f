from lib import *

DARK = '#1e1826'


def door(k):
    """k = -1 closed, 0..3 opening; the leaf swings inward on its left hinge."""
    out = []
    frame_d = 'M1.25,94.75 V34 A34.75,32.75 0 0 1 70.75,34 V94.75 Z'
    hole_d = 'M13,95 V36 A23,23 0 0 1 59,36 V95 Z'
    out.append(path(frame_d, fill=P['stone']))
    out.append(path('M58,95 V36 A23,23 0 0 0 50,18 L58,6 A34,32 0 0 1 70.75,34 V95 Z', fill=P['stone_d'], opacity=0.6))
    # Stones of the arch.
    for x1, y1, x2, y2 in ((1.5, 52, 13, 52), (1.5, 74, 13, 74), (59, 52, 70.5, 52), (59, 74, 70.5, 74),
                           (6, 20, 15, 27), (66, 20, 57, 27), (24, 4, 28, 15), (48, 4, 44, 15)):
        out.append(line(x1, y1, x2, y2, stroke=P['stone_d'], sw=1.8))
    out.append(path(hole_d, fill=DARK))
    out.append(rect(13, 86, 46, 9, fill='#3a3044'))
    if k < 3:
        s = [1.0, 0.72, 0.45, 0.2][k + 1]
        shade = [P['wood'], P['wood'], P['wood_d'], '#7a4a28'][k + 1]
        leaf = [path(hole_d, fill=shade)]
        for x in (24.5, 36, 47.5):
            leaf.append(line(x, 18 if x == 36 else 22, x, 95, stroke=P['wood_d'], sw=2))
        for y in (44, 76):
            leaf.append(rect(13, y - 3, 46, 6, fill=P['iron'], stroke=OUT, sw=1.5))
        leaf.append(circle(51, 62, 3.2, fill=P['gold'], stroke=OUT, sw=1.5))
        leaf.append(path(hole_d, stroke=OUT, sw=2.2))
        out.append(g(leaf, transform=f'translate(13 0) scale({f(s)} 1) translate(-13 0)'))
    else:
        # Wide open: a faint light falls out over the sill.
        out.append(poly([(13, 95), (59, 95), (52, 80), (18, 80)], fill='#4b3f58', opacity=0.8))
    out.append(path(hole_d, stroke=OUT, sw=2.2))
    out.append(path(frame_d, stroke=OUT, sw=2.5))
    out.append(poly([(29, 2), (43, 2), (40, 14), (32, 14)], fill=P['gold'], stroke=OUT, sw=2))
    return ''.join(out)


def chest(k):
    """k = -1 closed, 0..3 opening with a growing gold glow."""
    out = []
    # Lid seen from the front: closed it is a dome; as it opens its inside shows, foreshortened.
    if k == -1:
        lid = 'M4,38 V22 Q4,6 36,6 Q68,6 68,22 V38 Z'
        out.append(path(lid, fill=P['wood']))
        out.append(path('M4,38 V30 H68 V38 Z', fill=P['wood_d']))
        out.append(rect(14, 7, 7, 31, fill=P['gold'], stroke=OUT, sw=1.8))
        out.append(rect(51, 7, 7, 31, fill=P['gold'], stroke=OUT, sw=1.8))
        out.append(path(lid, stroke=OUT, sw=2.5))
    else:
        top = [30, 22, 14, 8][k]
        out.append(path(f'M4,36 L4,{top + 4} Q4,{top} 10,{top} H62 Q68,{top} 68,{top + 4} L68,36 Z', fill=P['wood_d']))
        out.append(path(f'M9,36 L9,{top + 6} H63 L63,36 Z', fill='#6b3f22'))
        out.append(path(f'M4,36 L4,{top + 4} Q4,{top} 10,{top} H62 Q68,{top} 68,{top + 4} L68,36 Z', stroke=OUT, sw=2.5))
        # Glow in front of the open lid, under the gold.
        glow = [0, 0.35, 0.6, 0.85, 1.0][k + 1]
        if glow:
                out.append(circle(36, 32, 30 * glow + 6, fill='url(#glow)'))
                for i in range(9):
                        a = -180 + i * 22.5
                        r = 18 + 20 * glow
                        x1 = 36 + r * math.cos(math.radians(a - 4)); y1 = 34 + r * math.sin(math.radians(a - 4))
                        x2 = 36 + r * math.cos(math.radians(a + 4)); y2 = 34 + r * math.sin(math.radians(a + 4))
                        out.append(poly([(36, 34), (x1, y1), (x2, y2)], fill=P['gold_l'], opacity=0.55 + 0.4 * glow))
        # Gold heap rising from the open chest.
        heap_top = [34, 30, 27, 25][k]
        out.append(path(f'M8,40 Q16,{heap_top} 26,{heap_top + 2} Q36,{heap_top - 3} 46,{heap_top + 2} Q56,{heap_top} 64,40 Z',
                        fill=P['gold'], stroke=OUT, sw=2))
        for x, y in ((20, heap_top + 5), (36, heap_top + 2), (50, heap_top + 5)):
            out.append(ellipse(x, y + 1, 4, 2.2, fill=P['gold_l']))
        if k >= 1:
            out.append(path(f'M42,{heap_top + 1} l5,-8 l5,8 l-5,6 Z', fill=P['gem'], stroke=OUT, sw=1.5))
    # Chest body.
    out.append(rect(2.5, 36, 67, 33.5, rx=4, fill=P['wood_d']))
    out.append(rect(2.5, 36, 67, 24, rx=4, fill=P['wood']))
    out.append(line(4, 50, 68, 50, stroke=P['wood_d'], sw=1.6))
    out.append(rect(14, 36, 7, 33.5, fill=P['gold'], stroke=OUT, sw=1.8))
    out.append(rect(51, 36, 7, 33.5, fill=P['gold'], stroke=OUT, sw=1.8))
    out.append(rect(2.5, 36, 67, 33.5, rx=4, stroke=OUT, sw=2.5))
    out.append(rect(28, 34, 16, 18, rx=3, fill=P['gold'], stroke=OUT, sw=2))
    out.append(path('M36,40 a2.6,2.6 0 1 1 0.01,0 M35,42 L34,48 H38 L37,42', fill=OUT))
    if k == 3:
        for x, y, r in ((10, 10, 5), (62, 8, 4), (66, 28, 3), (6, 26, 3)):
            out.append(poly(star_points(x, y, r, r * 0.35, 4, 0), fill=P['white'], stroke=OUT, sw=1))
    return ''.join(out)


def gem(s=40):
    k = s / 40
    pts_ = lambda ps: [(x * k, y * k) for x, y in ps]
    out = [poly(pts_([(10, 5), (30, 5), (38.8, 15), (20, 38.5), (1.2, 15)]), fill=P['gem_d'])]
    out.append(poly(pts_([(10, 5), (30, 5), (38.8, 15), (1.2, 15)]), fill=P['gem']))
    out.append(poly(pts_([(1.2, 15), (14, 15), (20, 38.5)]), fill=P['gem']))
    out.append(poly(pts_([(14, 15), (26, 15), (20, 38.5)]), fill='#36b4dc'))
    out.append(poly(pts_([(10, 5), (20, 5), (14, 15), (4, 13)]), fill=P['gem_l']))
    out.append(poly(pts_([(20, 5), (30, 5), (26, 15), (14, 15)]), fill='#8fe8fa'))
    out.append(polyline(pts_([(1.2, 15), (38.8, 15)]), stroke=OUT, sw=1.4 * k))
    out.append(polyline(pts_([(14, 15), (20, 5), (26, 15), (20, 38.5), (14, 15)]), stroke=OUT, sw=1.2 * k))
    out.append(poly(pts_([(10, 5), (30, 5), (38.8, 15), (20, 38.5), (1.2, 15)]), stroke=OUT, sw=2.2 * k))
    out.append(poly(star_points(9 * k, 9 * k, 3.2 * k, 1 * k, 4, 0), fill=P['white']))
    return ''.join(out)


def target():
    out = []
    flag = 'M18,8 C30,2 40,14 52,8 C58,6 64,6 69,8 L69,40 C62,38 58,38 52,40 C40,46 30,34 18,40 Z'
    out.append(path(flag, fill=P['red']))
    out.append(path('M18,30 C30,24 40,36 52,30 C58,28 64,28 69,30 L69,40 C62,38 58,38 52,40 C40,46 30,34 18,40 Z',
                    fill=P['red_d']))
    out.append(poly(star_points(43, 22, 9, 4, 5), fill=P['gold'], stroke=OUT, sw=1.8))
    out.append(path(flag, stroke=OUT, sw=2.5))
    out.append(rect(13, 6, 6, 60, rx=3, fill=P['wood'], stroke=OUT, sw=2.2))
    out.append(circle(16, 6, 5, fill=P['gold'], stroke=OUT, sw=2.2))
    out.append(path('M3,70.75 C4,62 10,60 16,60 C22,60 28,62 29,70.75 Z', fill=P['stone'], stroke=OUT, sw=2.5))
    return ''.join(out)


def build():
    write('objects/door_closed', 72, 96, door(-1))
    for k in range(4):
        write(f'objects/door_open_{k}', 72, 96, door(k))
    defs = rad_grad('glow', [(0, '#fff6c0', 0.95), (0.6, '#ffd34a', 0.5), (1, '#ffd34a', 0)])
    write('objects/treasure_closed', 72, 72, chest(-1))
    for k in range(4):
        write(f'objects/treasure_open_{k}', 72, 72, chest(k), defs)
    write('objects/target', 72, 72, target())
    write('objects/gem', 40, 40, gem(40))
