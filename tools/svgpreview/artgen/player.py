from lib import *

W, H = 56, 64

CHARS = {
    # The default hero: a round fen-kit with a quill feather.
    'default': dict(body='#ffb347', shade='#e5862e', belly='#fff0c8', foot='#c8642a',
                    kind='quill', acc='#3fb8a0', acc_d='#2a8a7a', blush='#ff7f7f'),
    # A little blue marsh bird with a crest and beak.
    'c1': dict(body='#5ab0f0', shade='#3a86cc', belly='#e8f6ff', foot='#ff9a3a',
               kind='bird', acc='#ffcf4a', acc_d='#e89a20', blush='#ff9ab0'),
    # A plum-coloured cat-eared sprite with a tail.
    'c2': dict(body='#c98be8', shade='#9a5fc4', belly='#fbe8ff', foot='#7a45a0',
               kind='cat', acc='#ff9ac0', acc_d='#9a5fc4', blush='#ff7fae'),
    # A green pond frog wearing a little gold crown.
    'c3': dict(body='#7ed957', shade='#4fae3a', belly='#eaffd0', foot='#3f8f2e',
               kind='frog', acc='#ffd34a', acc_d='#eaa020', blush='#ff9a8a'),
}

CHAR_COL = dict(body='#4a3c46', shade='#33282f', belly='#5c4a54', foot='#2e252b', acc='#3d3238',
                acc_d='#2b2228', blush=None)

CX, CY, RX, RY = 28.0, 37.0, 21.5, 19.5


def foot(x, y, ang, col):
    return ellipse(x, y, 7, 4.2, fill=col, stroke=OUT, sw=SW, transform=f'rotate({f(float(ang))} {f(float(x))} {f(float(y))})')


def arm(x, y, ang, col):
    return ellipse(x, y, 5.5, 3.6, fill=col, stroke=OUT, sw=SW, transform=f'rotate({f(float(ang))} {f(float(x))} {f(float(y))})')


def accessory_back(c):
    k = c['kind']
    if k == 'quill':
        # Feather sweeping back from the crown.
        return (path('M30,19 C24,6 14,1 6,2 C10,8 16,15 26,21 Z', fill=c['acc'], stroke=OUT, sw=SW)
                + path('M28,19 C21,10 14,5 8,3', stroke=c['acc_d'], sw=1.6)
                + path('M17,6 L15,11 M22,10 L19,14', stroke=c['acc_d'], sw=1.2))
    if k == 'bird':
        return (path('M26,19 C22,9 18,5 12,4 C16,10 19,15 22,20 Z', fill=c['acc'], stroke=OUT, sw=SW)
                + path('M30,18 C30,8 27,3 22,1 C23,7 25,13 26,19 Z', fill=c['acc'], stroke=OUT, sw=SW)
                + path('M34,19 C36,11 35,6 32,3 C31,9 31,14 30,19 Z', fill=c['acc_d'], stroke=OUT, sw=SW))
    if k == 'cat':
        return (path('M8,46 C0,44 1,32 5,28 C6,34 8,38 12,40 Z', fill=c['body'], stroke=OUT, sw=SW)
                + poly([(13, 24), (13, 6), (27, 19)], fill=c['body'], stroke=OUT, sw=SW)
                + poly([(29, 18), (38, 4), (44, 22)], fill=c['body'], stroke=OUT, sw=SW)
                + poly([(15.5, 20), (15.5, 11), (22.5, 18)], fill=c['acc'])
                + poly([(32, 18), (37.5, 9.5), (41, 20)], fill=c['acc']))
    if k == 'frog':
        # A small crown tilted back on the crown of the head, with a gem.
        crown = [(17, 21), (15, 7), (21.5, 13), (26, 4), (30.5, 12), (37, 6), (35.5, 20)]
        return (poly(crown, fill=c['acc'], stroke=OUT, sw=SW)
                + path('M16.5,17 L36,16', stroke=c['acc_d'], sw=1.6)
                + circle(26, 4, 2.2, fill=P['red'], stroke=OUT, sw=1.4)
                + poly(star_points(26, 13, 3, 1.3, 4, 0), fill=P['gem'], stroke=OUT, sw=1))
    return ''


def face(c, eyes, mouth, dx=0.0):
    ex1, ey = CX + 12 + dx, CY - 5
    ex0 = CX + 1.5 + dx
    out = []
    if c.get('blush'):
        out.append(ellipse(ex1 + 5, ey + 10, 4, 2.4, fill=c['blush'], opacity=0.55))
    for i, ex in enumerate((ex0, ex1)):
        s = 0.85 if i == 0 else 1.0
        if eyes in ('open', 'wide', 'look_back', 'small'):
            ry = 7.2 * s if eyes != 'wide' else 8 * s
            out.append(ellipse(ex, ey, 5.6 * s, ry, fill=P['white'], stroke=OUT, sw=2))
            pdx = 1.6 if eyes != 'look_back' else -2.2
            pr = 3.4 * s if eyes != 'small' else 1.8 * s
            out.append(circle(ex + pdx, ey + 0.8, pr, fill=OUT))
            if eyes != 'small':
                out.append(circle(ex + pdx + 1.1, ey - 0.8, 1.2 * s, fill=P['white']))
        elif eyes == 'x':
            r = 3.4 * s
            out.append(path(f'M{f(ex - r)},{f(ey - r)} L{f(ex + r)},{f(ey + r)} M{f(ex + r)},{f(ey - r)} L{f(ex - r)},{f(ey + r)}',
                            stroke=OUT, sw=2.6))
        elif eyes == 'closed':
            out.append(path(f'M{f(ex - 4 * s)},{f(ey + 1)} Q{f(ex)},{f(ey - 3)} {f(ex + 4 * s)},{f(ey + 1)}', stroke=OUT, sw=2.4))
        elif eyes == 'squint':
            out.append(path(f'M{f(ex - 4 * s)},{f(ey - 2)} L{f(ex + 3.5 * s)},{f(ey + 1)} L{f(ex - 4 * s)},{f(ey + 3)}', stroke=OUT, sw=2.4))
    mx, my = CX + 11 + dx, CY + 6
    if c['kind'] == 'bird':
        # The beak replaces the mouth; it opens for the open-mouth poses.
        if mouth in ('open', 'o', 'tongue'):
            out.append(poly([(mx + 1, my - 4), (mx + 12, my - 1), (mx + 1, my)], fill=c['acc'], stroke=OUT, sw=2))
            out.append(poly([(mx + 1, my + 1), (mx + 9, my + 3), (mx + 1, my + 5)], fill=c['acc_d'], stroke=OUT, sw=2))
        else:
            out.append(poly([(mx + 1, my - 4), (mx + 12, my), (mx + 1, my + 3)], fill=c['acc'], stroke=OUT, sw=2))
            out.append(line(mx + 2, my - 0.3, mx + 9, my, sw=1.2))
        return ''.join(out)
    if mouth == 'smile':
        out.append(path(f'M{f(mx - 3)},{f(my)} Q{f(mx + 1)},{f(my + 4)} {f(mx + 5)},{f(my - 0.5)}', stroke=OUT, sw=2))
    elif mouth == 'open':
        out.append(path(f'M{f(mx - 3)},{f(my - 1)} Q{f(mx + 1)},{f(my + 8)} {f(mx + 6)},{f(my - 1.5)} Z', fill='#8a2e3a', stroke=OUT, sw=2))
    elif mouth == 'o':
        out.append(ellipse(mx + 1.5, my + 1.5, 2.6, 3.2, fill='#8a2e3a', stroke=OUT, sw=2))
    elif mouth == 'grit':
        out.append(rect(mx - 3, my - 0.5, 8, 4, rx=1.5, fill=P['white'], stroke=OUT, sw=1.8))
        out.append(line(mx + 1, my - 0.5, mx + 1, my + 3.5, sw=1.2))
    elif mouth == 'tongue':
        out.append(path(f'M{f(mx - 3)},{f(my)} L{f(mx + 6)},{f(my)}', stroke=OUT, sw=2))
        out.append(path(f'M{f(mx + 1)},{f(my)} q0,6 3,6 q3,0 2,-6', fill=P['pink'], stroke=OUT, sw=1.8))
    elif mouth == 'flat':
        out.append(line(mx - 2, my + 1, mx + 4, my + 1, sw=2))
    return ''.join(out)


# The highest point of each head accessory, stroke included, and where it
# meets the head: what must stay inside the picture when a pose lifts or
# stretches the body.
ACC_TOP = {'quill': 0.75, 'bird': -0.25, 'cat': 2.75, 'frog': 1.1}
ACC_BASE = 20.0
TOP_MARGIN = 0.5


def accessory_fit(c, by, sy):
    """The accessory, flexed down about its base just enough to stay inside
    the picture in a pose that lifts the body (a run's up frame, a jump):
    otherwise the picture's top edge would cut it off flat."""
    art = accessory_back(c)
    top = ACC_TOP.get(c['kind'])
    if not art or top is None:
        return art
    lowest_top = 57 + (TOP_MARGIN - 57 - by) / sy  # in body units
    if top >= lowest_top:
        return art
    k = (ACC_BASE - lowest_top) / (ACC_BASE - top)
    return g([art], transform=f'translate(0 {f(ACC_BASE)}) scale(1 {f(k)}) translate(0 {f(-ACC_BASE)})')


def figure(c, pose):
    bx, by = pose.get('bx', 0.0), pose.get('by', 0.0)
    sx, sy = pose.get('sx', 1.0), pose.get('sy', 1.0)
    feet = pose.get('feet', [(19, 59.5, 0), (37, 59.5, 0)])
    arms = pose.get('arms', [(12, 42, 20), (38, 44, -20)])
    body_t = f'translate({f(CX + bx)} {f(57 + by)}) scale({f(sx)} {f(sy)}) translate({f(-CX)} -57)'
    body = [accessory_fit(c, by, sy)]
    body.append(arm(*arms[0], c['shade']))
    body.append(shaded_ellipse(CX, CY, RX, RY, c['body'], c['shade']))
    body.append(ellipse(CX + 3, CY + 8, 12, 8.5, fill=c['belly']))
    body.append(face(c, pose.get('eyes', 'open'), pose.get('mouth', 'smile'), pose.get('face_dx', 0.0)))
    body.append(arm(*arms[1], c['body']))
    out = [foot(*feet[0], c['foot']), g(body, transform=body_t), foot(*feet[1], c['foot'])]
    return ''.join(out) + ''.join(pose.get('front', []))


def smoke(x, y, r, op=0.75):
    return (circle(x, y, r, fill='#8f8a96', opacity=op) + circle(x - r * 0.3, y - r * 0.3, r * 0.55, fill='#bdb8c4', opacity=op))


def flame(x, y, s):
    return (path(f'M{f(x)},{f(y)} c{f(-5 * s)},{f(-4 * s)} {f(-4 * s)},{f(-10 * s)} 0,{f(-16 * s)} c{f(1 * s)},{f(5 * s)} {f(6 * s)},{f(7 * s)} {f(4 * s)},{f(13 * s)} c{f(-1 * s)},{f(2 * s)} {f(-3 * s)},{f(3 * s)} {f(-4 * s)},{f(3 * s)} Z',
                 fill=P['orange'], stroke=OUT, sw=1.8)
            + path(f'M{f(x)},{f(y - 1 * s)} c{f(-2.5 * s)},{f(-2 * s)} {f(-2 * s)},{f(-5 * s)} 0,{f(-8 * s)} c{f(1 * s)},{f(3 * s)} {f(3 * s)},{f(4 * s)} {f(1.5 * s)},{f(7 * s)} Z',
                   fill=P['yellow']))


def motion(xs):
    return ''.join(line(x, y, x + l, y, stroke=OUT, sw=1.8, opacity=0.35) for x, y, l in xs)


POSES = {
    'idle': dict(),
    'run_0': dict(by=-1, feet=[(12, 58, -25), (44, 59.5, 10)], arms=[(41, 40, -40), (16, 44, 30)], face_dx=1,
                  front=[motion([(1, 30, 5), (0, 40, 6)])]),
    'run_1': dict(by=0.5, sy=0.97, sx=1.02, feet=[(22, 57, -10), (33, 59.5, 0)], arms=[(30, 44, 0), (26, 45, 10)], face_dx=1,
                  front=[motion([(1, 33, 5), (0, 43, 6)])]),
    'run_2': dict(by=-1, feet=[(44, 59.5, 10), (12, 58, -25)], arms=[(16, 44, 30), (41, 40, -40)], face_dx=1,
                  front=[motion([(1, 30, 5), (0, 40, 6)])]),
    'run_3': dict(by=-2.5, sy=1.02, feet=[(33, 59.5, 0), (23, 56, -15)], arms=[(26, 45, 10), (30, 43, 0)], face_dx=1,
                  front=[motion([(1, 28, 5), (0, 38, 6)])]),
    'jump': dict(by=-3, sx=0.94, sy=1.05, feet=[(20, 56, -30), (37, 57, 30)], arms=[(9, 30, -50), (44, 28, 50)],
                 mouth='open', eyes='open'),
    'fall': dict(by=-2, sx=1.03, sy=0.98, feet=[(18, 60, 15), (38, 60, -15)], arms=[(8, 24, -70), (47, 23, 70)],
                 mouth='o', eyes='wide'),
    'wallslide': dict(bx=2.5, sx=0.92, feet=[(34, 59.5, -10), (47, 56, -60)], arms=[(49, 30, -80), (50, 44, -80)],
                      eyes='look_back', mouth='grit',
                      front=[smoke(52, 60, 3, 0.6), smoke(46, 62, 2, 0.5)]),
}

DEAD = [
    dict(eyes='x', mouth='tongue', sx=1.08, sy=0.9, feet=[(15, 60, -10), (41, 60, 10)], arms=[(8, 46, 40), (48, 46, -40)]),
    dict(eyes='x', mouth='tongue', rot=80, scale=0.86, opacity=1.0),
    dict(eyes='x', mouth='tongue', rot=170, scale=0.84, opacity=0.7),
    dict(eyes='x', mouth='tongue', rot=260, scale=0.8, opacity=0.35),
]

BURN = [
    dict(char=True, eyes='small', mouth='flat', sx=1.03, sy=0.97,
         front=[flame(18, 20, 0.8), flame(38, 19, 0.65), smoke(28, 8, 4, 0.7)]),
    dict(char=True, eyes='closed', mouth='flat', sx=1.04, sy=0.95,
         front=[smoke(20, 12, 5, 0.75), smoke(36, 7, 4, 0.65), flame(30, 20, 0.45)]),
    dict(char=True, eyes='small', mouth='o', sx=1.08, sy=0.85,
         front=[smoke(24, 10, 6, 0.6), smoke(38, 4, 4, 0.5), smoke(14, 18, 3, 0.45)]),
    dict(ash=True, front=[smoke(26, 26, 6, 0.5), smoke(34, 14, 4.5, 0.35), smoke(22, 6, 3, 0.25)]),
]


def stars_ring():
    return ''.join(poly(star_points(x, y, 3.6, 1.6, 4, 0), fill=P['gold'], stroke=OUT, sw=1.2) for x, y in ((14, 9), (28, 4), (42, 9)))


def dead_frame(c, d):
    rot = d.get('rot')
    if rot is None:
        return figure(c, d) + stars_ring()
    inner = figure(c, dict(eyes=d['eyes'], mouth=d['mouth']))
    s = d['scale']
    t = f'translate(28 34) rotate({f(float(rot))}) scale({f(s)}) translate(-28 -34)'
    return g([inner], transform=t, opacity=d['opacity'])


def burn_frame(c, d):
    if d.get('ash'):
        # A smouldering ash heap with the eyes still blinking out of it.
        heap = (path('M4,64 C6,52 14,44 28,43 C42,44 50,52 52,64 Z', fill='#3d3238', stroke=OUT, sw=SW)
                + path('M12,60 C16,53 22,50 28,50', stroke='#5c4e56', sw=2)
                + ellipse(24, 54, 3.2, 3.6, fill=P['white']) + circle(25, 54.5, 1.6, fill=OUT)
                + ellipse(33, 54, 3.6, 4, fill=P['white']) + circle(34, 54.5, 1.8, fill=OUT)
                + circle(16, 61, 1.3, fill=P['orange']) + circle(42, 59, 1.1, fill=P['orange']))
        return heap + ''.join(d['front'])
    cc = dict(c)
    cc.update({k: v for k, v in CHAR_COL.items()})
    cc['blush'] = None
    pose = dict(d)
    return figure(cc, pose)


def icon(c, who):
    defs = rad_grad(f'bg_{who}', [(0, '#fff8e4'), (1, '#ffd98a')], cy=0.4, r=0.65)
    body = [rect(3, 3, 94, 94, rx=22, fill=f'url(#bg_{who})', stroke=OUT, sw=4)]
    body.append(ellipse(50, 86, 26, 5, fill=OUT, opacity=0.18))
    body.append(g([figure(c, dict())], transform='translate(16 9) scale(1.22)'))
    return body, defs


def build():
    for who, c in CHARS.items():
        base = f'player/{who}/'
        for name, pose in POSES.items():
            write(base + name, W, H, figure(c, pose))
        for i, d in enumerate(DEAD):
            write(base + f'dead_{i}', W, H, dead_frame(c, d))
        for i, d in enumerate(BURN):
            write(base + f'burn_{i}', W, H, burn_frame(c, d))
        b, defs = icon(c, who)
        write(base + 'icon', 100, 100, ''.join(b), defs)
