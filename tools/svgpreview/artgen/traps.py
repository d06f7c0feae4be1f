from lib import *


def spike(x0, x1, yb, yt, tip=0.28):
    xm = (x0 + x1) / 2
    th = (yb - yt) * tip
    k = th / (yb - yt)
    out = [poly([(x0, yb), (xm, yt), (xm, yb)], fill=P['metal_l']),
           poly([(xm, yt), (x1, yb), (xm, yb)], fill=P['metal_d']),
           poly([(xm, yt), (xm + (x1 - xm) * k, yt + th), (xm - (xm - x0) * k, yt + th)], fill=P['red']),
           poly([(x0, yb), (xm, yt), (x1, yb)], stroke=OUT, sw=2.2)]
    return ''.join(out)


def saw_blade(cx, cy, r_out, r_in, n, rot, hub_r):
    p = []
    for i in range(n):
        a = math.radians(rot + i * 360.0 / n)
        b = math.radians(rot + (i + 0.72) * 360.0 / n)
        p.append((cx + r_in * math.cos(a), cy + r_in * math.sin(a)))
        p.append((cx + r_out * math.cos(b), cy + r_out * math.sin(b)))
    out = [poly(p, fill=P['metal'], stroke=OUT, sw=2.5)]
    out.append(circle(cx, cy, r_in - 3, fill=P['metal_d']))
    out.append(circle(cx - 1.5, cy - 1.5, r_in - 5, fill=P['metal']))
    # Slots that make the spin readable.
    for i in range(3):
        a = rot * 1.0 + i * 120
        out.append(g([rect(cx + hub_r + 2, cy - 2.2, (r_in - hub_r) * 0.55, 4.4, rx=2.2, fill=P['metal_d'])],
                     transform=f'rotate({f(a)} {f(cx)} {f(cy)})'))
    out.append(circle(cx, cy, r_in - 3, stroke=OUT, sw=1.6))
    out.append(circle(cx, cy, hub_r, fill=P['red'], stroke=OUT, sw=2.2))
    out.append(circle(cx - hub_r * 0.3, cy - hub_r * 0.3, hub_r * 0.35, fill='#ff9a8a'))
    out.append(circle(cx, cy, hub_r * 0.3, fill=OUT))
    return ''.join(out)


def motion_arcs(cx, cy, r, sw):
    out = []
    for a0 in (200, 20):
        a1 = a0 + 70
        x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
        x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
        out.append(path(f'M{f(x0)},{f(y0)} A{f(r)},{f(r)} 0 0 1 {f(x1)},{f(y1)}', stroke=P['white'], sw=sw, opacity=0.85))
    return ''.join(out)


def hazard_stripes(x, y, w, h):
    out = [rect(x, y, w, h, fill=P['yellow'])]
    step = 12
    for i in range(-2, int(w / step) + 2):
        x0 = x + i * step
        q = [(max(x, x0), y), (x0 + 6, y), (x0 + 6 - h, y + h), (x0 - h, y + h)]
        # Clip the stripe to the band by hand: no clip paths in the rasterizer.
        pts_ = [(min(max(px, x), x + w), py) for px, py in q]
        out.append(poly(pts_, fill=OUT))
    return ''.join(out)


def explosion(k):
    cx = cy = 72
    out = []
    smoke = [(40, 46, 20), (104, 44, 22), (36, 100, 22), (108, 102, 20), (72, 30, 20), (72, 114, 20)]
    scale = [1.0, 0.92, 0.78, 0.58, 0.38][k]
    # Smoke grows in as the fire shrinks.
    sm_op = [0.55, 0.75, 0.85, 0.75, 0.5][k]
    for x, y, r in smoke:
        x = cx + (x - cx) * (0.8 + 0.1 * k)
        y = cy + (y - cy) * (0.8 + 0.1 * k)
        rr = r * scale * (1.1 if k else 0.9)
        out.append(circle(x, y, rr, fill='#7d7788', opacity=sm_op))
        out.append(circle(x - rr * 0.25, y - rr * 0.3, rr * 0.6, fill='#a9a3b3', opacity=sm_op))
    if k <= 2:
        f_ = [1.0, 0.8, 0.5][k]
        out.append(poly(star_points(cx, cy, 71 * f_, 50 * f_, 12, -90 + k * 8), fill=P['red'], stroke=OUT, sw=3))
        out.append(poly(star_points(cx, cy, 56 * f_, 38 * f_, 10, -72 + k * 8), fill=P['orange']))
        out.append(poly(star_points(cx, cy, 38 * f_, 26 * f_, 8, -90), fill=P['yellow']))
        out.append(circle(cx, cy, 16 * f_, fill=P['white'] if k == 0 else P['gold_l']))
    else:
        out.append(circle(cx, cy, 20 * scale * 1.6, fill='#8f899a', stroke=OUT, sw=2.5, opacity=0.8))
        out.append(circle(cx - 6, cy - 6, 12 * scale * 1.6, fill='#bdb7c6', opacity=0.8))
        if k == 3:
            out.append(circle(cx + 4, cy + 4, 8, fill=P['orange'], opacity=0.9))
    # Flying sparks and debris.
    for i in range(8):
        a = math.radians(i * 45 + 22)
        r = [60, 64, 66, 66, 60][k]
        sz = [4, 3.5, 3, 2.2, 1.5][k]
        out.append(circle(cx + r * math.cos(a), cy + r * math.sin(a), sz, fill=P['gold'] if i % 2 else P['orange'],
                          stroke=OUT, sw=1))
    return ''.join(out)


def cannon(recoil=0.0, flash=False):
    r = recoil
    out = []
    # Fuse and spark on the breech.
    out.append(path(f'M{f(14 - r)},20 C{f(10 - r)},12 {f(16 - r)},9 {f(11 - r)},4', stroke=OUT, sw=2))
    out.append(poly(star_points(11 - r, 4, 4.5, 2, 5), fill=P['gold'], stroke=OUT, sw=1))
    # Carriage and wheel.
    out.append(poly([(4, 66), (4, 52), (18, 44), (52, 44), (58, 56), (58, 66)], fill=P['wood'], stroke=OUT, sw=2.5))
    out.append(rect(6, 58, 50, 6, fill=P['wood_d']))
    out.append(poly([(4, 66), (4, 52), (18, 44), (52, 44), (58, 56), (58, 66)], stroke=OUT, sw=2.5))
    # Barrel from breech to muzzle, centre line at the middle height.
    bx = -r
    out.append(path(f'M{f(20 + bx)},19 L{f(62 + bx)},24 L{f(62 + bx)},48 L{f(20 + bx)},53 A17,17 0 0 1 {f(20 + bx)},19 Z',
                    fill=P['iron_d']))
    out.append(path(f'M{f(20 + bx)},19 L{f(62 + bx)},24 L{f(62 + bx)},40 L{f(20 + bx)},42 A16,16 0 0 1 {f(20 + bx)},19 Z',
                    fill=P['iron']))
    out.append(rect(14 + bx, 24, 22, 4, rx=2, fill='#8a8ca6'))
    out.append(path(f'M{f(20 + bx)},19 L{f(62 + bx)},24 L{f(62 + bx)},48 L{f(20 + bx)},53 A17,17 0 0 1 {f(20 + bx)},19 Z',
                    stroke=OUT, sw=2.5))
    out.append(rect(36 + bx, 21, 6, 30, rx=2, fill=P['gold_d'], stroke=OUT, sw=2))
    out.append(rect(60 + bx, 19, 12 - 0.5, 34, rx=3, fill=P['iron'], stroke=OUT, sw=2.5))
    out.append(rect(62 + bx, 22, 8, 5, rx=2, fill='#8a8ca6'))
    out.append(circle(28, 58, 12.5, fill=P['wood_d'], stroke=OUT, sw=2.5))
    out.append(circle(28, 58, 8, fill=P['wood'], stroke=OUT, sw=1.5))
    out.append(circle(28, 58, 3, fill=P['iron'], stroke=OUT, sw=1.5))
    if flash:
        out.append(poly(star_points(61, 36, 11, 5.5, 8), fill=P['orange'], stroke=OUT, sw=1.5))
        out.append(poly(star_points(61, 36, 6.5, 3.5, 8), fill=P['yellow']))
        out.append(circle(54, 14, 5, fill='#bdb7c6', opacity=0.8))
        out.append(circle(48, 8, 3.5, fill='#bdb7c6', opacity=0.6))
    return ''.join(out)


def blowgun(fire=False):
    out = []
    # Feathers behind the mask.
    for ang, col in ((-32, P['red']), (0, P['gold']), (32, P['orange'])):
        out.append(g([path('M24,16 C18,10 20,3 24,1 C28,3 30,10 24,16 Z', fill=col, stroke=OUT, sw=2)],
                     transform=f'rotate({ang} 24 22)'))
    # Wooden mask with painted stripes; it looks right, toward the tube.
    out.append(ellipse(24, 40, 22, 30.5, fill=P['wood_d']))
    out.append(ellipse(22, 38, 20, 28, fill=P['wood']))
    out.append(ellipse(24, 40, 22, 30.5, stroke=OUT, sw=2.5))
    out.append(path('M6,22 Q24,13 42,22', stroke=P['red'], sw=4))
    out.append(path('M8,58 Q24,67 40,58', stroke=P['cream'], sw=3))
    out.append(path('M12,50 L18,54 L24,50 L30,54', stroke=P['red'], sw=2.2))
    out.append(poly([(16, 27), (27, 30), (17, 33)], fill=OUT))
    out.append(poly([(32, 26), (43, 28), (34, 33)], fill=OUT))
    out.append(circle(36.5, 29, 1.6, fill=P['red']))
    out.append(circle(20.5, 30, 1.4, fill=P['red']))
    # Tube from the mouth to the right edge, centred on the middle height.
    tw = 12 if fire else 10
    out.append(rect(38, 36 + 4 - tw / 2, 34 - 1.25, tw, rx=3, fill='#c9b25a', stroke=OUT, sw=2.5))
    out.append(rect(40, 36 + 4 - tw / 2 + 2, 30, 2.5, rx=1.2, fill='#efe08c'))
    for x in (52, 64):
        out.append(line(x, 40 - tw / 2, x, 40 + tw / 2, stroke='#8f7a30', sw=2))
    puff = 9 if fire else 6.5
    out.append(ellipse(38, 40, puff * 0.8, puff, fill=P['wood_l'], stroke=OUT, sw=2))
    out.append(ellipse(38.5, 40, 3, 3.6, fill=OUT))
    if fire:
        for x, y, r_ in ((66, 28, 5), (69, 50, 3.5), (59, 25, 3)):
            out.append(circle(x, y, r_, fill=P['white'], stroke=OUT, sw=1.2, opacity=0.85))
    return ''.join(out)


def beetle(frame):
    out = []
    if frame == 'turn':
        out.append(''.join(line(x, 40, x + d, 47, sw=2.4) for x, d in ((18, -4), (30, -2), (42, 2), (54, 4))))
        out.append(path('M8,42 A28,28 0 0 1 64,42 Z', fill='#8c2f3c', stroke=OUT, sw=2.5))
        for i in range(5):
            a = math.radians(200 + i * 35)
            x, y = 36 + 28 * math.cos(a), 42 + 28 * math.sin(a)
            out.append(g([spike(-4.5, 4.5, 3, -9, 0.3)], transform=f'translate({f(x)} {f(y)}) rotate({f(math.degrees(a) + 90)})'))
        out.append(circle(36, 36, 12, fill='#e0733a', stroke=OUT, sw=2.5))
        for ex in (31, 41):
            out.append(circle(ex, 34, 3.6, fill=P['white'], stroke=OUT, sw=1.5))
            out.append(circle(ex, 34.5, 1.8, fill=OUT))
        out.append(path('M26,28 L34,31 M46,28 L38,31', stroke=OUT, sw=2.2))
        out.append(path('M31,42 L34,45 L36,42 L38,45 L41,42', stroke=OUT, sw=1.6, fill=P['white']))
        return ''.join(out)
    off = 0 if frame == 0 else 1
    legs = [(14, -4), (26, 3), (38, -4), (48, 3)]
    for i, (x, d) in enumerate(legs):
        dd = d if (i + off) % 2 == 0 else -d
        out.append(line(x, 40, x + dd, 47, sw=2.6))
    by = -1 if frame == 1 else 0
    out.append(g([
        path('M2,42 C2,22 14,12 28,12 C42,12 52,22 54,42 Z', fill='#8c2f3c'),
        path('M4,40 C5,24 15,16 27,16 C38,16 47,24 48,36 Z', fill='#c2424f'),
        ellipse(18, 24, 6, 3, fill='#e87a7a', transform='rotate(-30 18 24)'),
        circle(34, 30, 3, fill='#8c2f3c'), circle(20, 34, 2.4, fill='#8c2f3c'),
        path('M2,42 C2,22 14,12 28,12 C42,12 52,22 54,42 Z', stroke=OUT, sw=2.5),
    ] + [g([spike(-4.5, 4.5, 3, -9, 0.3)], transform=f'translate({f(28 + 27 * math.cos(math.radians(a)))} {f(42 + 27 * math.sin(math.radians(a)) * 1.08)}) rotate({f(a + 90)})')
         for a in (200, 232, 264, 296, 328)]
        + [circle(60, 34, 11, fill='#e0733a', stroke=OUT, sw=2.5),
           circle(63, 31, 4, fill=P['white'], stroke=OUT, sw=1.5), circle(64.3, 31.5, 2, fill=OUT),
           path('M56,25 L66,27', stroke=OUT, sw=2.4),
           path('M66,39 L71,41 L66,43', fill=P['white'], stroke=OUT, sw=1.5)],
        transform=f'translate(0 {by})'))
    return ''.join(out)


def walker(frame):
    out = []
    lf = [(20, 56, -15), (44, 58, 15)] if frame == 0 else [(26, 58, 10), (40, 56, -10)]
    by = 0 if frame == 0 else -1.5
    for x, y, a in lf:
        out.append(rect(x - 5, y - 8, 10, 14, rx=4, fill='#8a2a2a', stroke=OUT, sw=2.2,
                        transform=f'rotate({a} {x} {y})'))
    body = [
        poly([(14, 20), (8, 2), (24, 14)], fill=P['cream'], stroke=OUT, sw=2.2),
        poly([(40, 14), (52, 2), (50, 22)], fill=P['cream'], stroke=OUT, sw=2.2),
        shaded_ellipse(31, 34, 25, 21, P['red'], P['red_d']),
        ellipse(34, 42, 14, 8, fill='#ff8a6a', opacity=0.8),
        ellipse(44, 28, 6, 6.5, fill=P['yellow'], stroke=OUT, sw=2),
        circle(46, 29, 3, fill=OUT),
        ellipse(32, 28, 5, 5.5, fill=P['yellow'], stroke=OUT, sw=2),
        circle(34, 29, 2.6, fill=OUT),
        path('M26,19 L37,24 M40,22 L52,19', stroke=OUT, sw=3),
        path('M32,40 L56,38 L54,44 L34,46 Z', fill='#5a1a22', stroke=OUT, sw=2),
        poly([(38, 39.6), (41, 44), (44, 39.3)], fill=P['white']),
        poly([(48, 38.8), (51, 43), (54, 38.5)], fill=P['white']),
    ]
    out.append(g(body, transform=f'translate(0 {by})'))
    return ''.join(out)


def bat(frame):
    out = []
    if frame == 0:
        wings = [path('M30,24 C22,6 10,0 1,4 C6,10 6,16 10,18 C13,14 18,18 18,22 C22,20 26,22 30,28 Z', fill='#4a3470', stroke=OUT, sw=2.2),
                 path('M38,24 C44,6 54,0 63,4 C58,10 58,16 55,18 C52,14 47,18 47,22 C43,20 41,22 38,28 Z', fill='#6a4a9a', stroke=OUT, sw=2.2)]
    else:
        wings = [path('M28,26 C18,30 8,38 1,44 C8,44 12,46 14,47 C16,42 20,42 22,44 C24,38 28,36 30,32 Z', fill='#4a3470', stroke=OUT, sw=2.2),
                 path('M40,26 C50,30 58,38 63,44 C56,44 52,46 50,47 C48,42 44,42 42,44 C40,38 38,36 36,32 Z', fill='#6a4a9a', stroke=OUT, sw=2.2)]
    by = 0 if frame == 0 else -2
    out.append(wings[0])
    body = [poly([(26, 18), (27, 6), (33, 14)], fill='#6a4a9a', stroke=OUT, sw=2),
            poly([(36, 14), (42, 5), (42, 18)], fill='#6a4a9a', stroke=OUT, sw=2),
            shaded_ellipse(34, 26, 13, 12, '#7d5ab0', '#5a3f88'),
            ellipse(40, 23, 4.2, 4.8, fill=P['yellow'], stroke=OUT, sw=1.6), circle(41.5, 23.5, 2.2, fill=OUT),
            ellipse(32, 23, 3.5, 4, fill=P['yellow'], stroke=OUT, sw=1.6), circle(33.3, 23.5, 1.9, fill=OUT),
            path('M29,18 L35,20.5 M38,19.5 L44,17.5', stroke=OUT, sw=2),
            path('M36,31 Q41,33 46,30', stroke=OUT, sw=1.8),
            poly([(38, 31.6), (39.5, 35.5), (41, 32.2)], fill=P['white'], stroke=OUT, sw=1)]
    out.append(g(body, transform=f'translate(0 {by})'))
    out.append(wings[1])
    return ''.join(out)


def spikeball():
    cx = cy = 32
    out = []
    for i in range(8):
        a = i * 45
        out.append(g([spike(-6, 6, -17, -31, 0.3)], transform=f'translate({cx} {cy}) rotate({a + 90})'))
    out.append(shaded_ellipse(cx, cy, 20, 20, '#6a6a82', '#4a4a60', light='#9a9ab4'))
    for ex in (25, 39):
        out.append(ellipse(ex, 32, 4.5, 5, fill=P['yellow'], stroke=OUT, sw=1.6))
        out.append(circle(ex + 1, 33, 2.3, fill=OUT))
    out.append(path('M19,24 L28,28 M45,24 L36,28', stroke=OUT, sw=2.6))
    out.append(path('M26,42 Q32,38 38,42', stroke=OUT, sw=2.2))
    return ''.join(out)


def build():
    write('traps/spike', 72, 72, ''.join([spike(x, x + 24, 64, 22) for x in (0.5, 24, 47.5)])
          + rect(1.25, 62, 69.5, 8.75, rx=2.5, fill=P['iron'], stroke=OUT, sw=2.5)
          + rect(4, 64, 64, 2, rx=1, fill='#8a8ca6'))
    write('traps/saw', 72, 72, saw_blade(36, 36, 35, 28, 14, 0, 8))
    write('traps/saw_1', 72, 72, saw_blade(36, 36, 35, 28, 14, 360 / 28, 8) + motion_arcs(36, 36, 31, 2.2))
    write('traps/rotsaw', 100, 100, saw_blade(50, 50, 48.5, 40, 18, 0, 11))
    write('traps/spikebar_base', 72, 24, rect(0.5, 0.5, 71, 23, rx=4, fill=P['iron'])
          + hazard_stripes(4, 8, 64, 8)
          + rect(1.25, 1.25, 69.5, 21.5, rx=4, stroke=OUT, sw=2.5)
          + ''.join(circle(x, 4.5, 1.4, fill='#8a8ca6') for x in (7, 36, 65)))
    write('traps/spikebar_spike', 72, 36, ''.join(spike(x, x + 24, 35, 1.5) for x in (0.5, 24, 47.5)))
    barrel = [rect(2, 6, 56, 62, rx=12, fill=P['red_d'])]
    barrel.append(rect(2, 6, 42, 62, rx=12, fill=P['red']))
    barrel.append(rect(8, 10, 6, 52, rx=3, fill='#ff8a7a', opacity=0.8))
    barrel.append(rect(2, 6, 56, 62, rx=12, stroke=OUT, sw=2.5))
    for y in (16, 56):
        barrel.append(rect(1.25, y - 3.5, 57.5, 7, rx=3, fill=P['iron'], stroke=OUT, sw=2))
    barrel.append(ellipse(30, 6, 22, 4.75, fill=P['red_d'], stroke=OUT, sw=2.5))
    barrel.append(rect(34, 1.25, 8, 5, rx=1.5, fill=P['iron'], stroke=OUT, sw=1.5))
    barrel.append(circle(30, 36, 13, fill=P['yellow'], stroke=OUT, sw=2.2))
    barrel.append(poly(star_points(30, 36, 10, 4.5, 7), fill=OUT))
    write('traps/barrel', 60, 72, ''.join(barrel))
    for k in range(5):
        write(f'traps/explosion_{k}', 144, 144, explosion(k))
    write('traps/gun', 72, 72, cannon())
    write('traps/gun_fire', 72, 72, cannon(recoil=4, flash=True))
    write('traps/bullet', 24, 24, line(1.5, 9, 6, 9, sw=1.6, opacity=0.4) + line(1, 15, 5, 15, sw=1.6, opacity=0.4)
          + shaded_ellipse(13.5, 12, 9.75, 9.75, P['iron'], P['iron_d'], light='#a4a6c0', sw=2))
    write('traps/blowgun', 72, 72, blowgun(False))
    write('traps/blowgun_fire', 72, 72, blowgun(True))
    write('traps/dart', 36, 12, line(8, 6, 29, 6, stroke=OUT, sw=4.5) + line(8, 6, 29, 6, stroke=P['wood_l'], sw=2)
          + poly([(27, 2.5), (35.5, 6), (27, 9.5)], fill=P['metal'], stroke=OUT, sw=1.5)
          + poly([(0.5, 0.8), (11, 6), (0.5, 11.2), (4, 6)], fill=P['red'], stroke=OUT, sw=1.5))
    write('traps/patrol_0', 72, 48, beetle(0))
    write('traps/patrol_1', 72, 48, beetle(1))
    write('traps/patrol_turn', 72, 48, beetle('turn'))
    write('traps/walker_0', 64, 64, walker(0))
    write('traps/walker_1', 64, 64, walker(1))
    write('traps/flyer_0', 64, 48, bat(0))
    write('traps/flyer_1', 64, 48, bat(1))
    write('traps/spikeball', 64, 64, spikeball())
    tb = [path('M6,30 C6,12 18,3 36,3 C54,3 66,12 66,30 Z', fill=P['iron_d'])]
    tb.append(path('M8,29 C9,14 20,6 34,6 C48,6 58,14 60,24 Z', fill=P['iron']))
    tb.append(path('M6,30 C6,12 18,3 36,3 C54,3 66,12 66,30 Z', stroke=OUT, sw=2.5))
    tb.append(ellipse(24, 12, 7, 3, fill='#8a8ca6', transform='rotate(-20 24 12)'))
    tb.append(circle(36, 20, 4, fill=P['red'], stroke=OUT, sw=1.6))
    tb.append(rect(1.25, 27, 69.5, 7.75, rx=3, fill=P['iron_d'], stroke=OUT, sw=2.5))
    tb.append(hazard_stripes(8, 29.5, 56, 3))
    write('traps/turret_base', 72, 36, ''.join(tb))
    bar = [rect(1.25, 4, 54, 12, rx=6, fill=P['iron_d'])]
    bar.append(rect(1.25, 4, 54, 8, rx=4, fill=P['iron']))
    bar.append(rect(1.25, 4, 54, 12, rx=6, stroke=OUT, sw=2.5))
    bar.append(rect(48, 1.25, 10.75, 17.5, rx=3, fill=P['iron'], stroke=OUT, sw=2.5))
    bar.append(rect(50, 3.5, 6.5, 3, rx=1.5, fill='#8a8ca6'))
    bar.append(rect(26, 4, 5, 12, fill=P['red'], stroke=OUT, sw=1.6))
    write('traps/turret_barrel', 60, 20, ''.join(bar))
