from lib import *
import random

W, H = 2560, 1440
# The level area is the middle 1008 x 576; the detail stays outside it or soft.
LX0, LX1, LY0, LY1 = 776, 1784, 432, 1008


def hills(base, amp, fill, seed, n=6, w=W, h=H, opacity=None):
    rnd = random.Random(seed)
    step = w / n
    d = f'M0,{h} L0,{base}'
    x = 0.0
    for i in range(n):
        top = base - amp * (0.55 + 0.45 * rnd.random())
        nx = x + step
        d += f' C{f(x + step * 0.3)},{f(top)} {f(x + step * 0.7)},{f(top)} {f(nx)},{f(base + rnd.uniform(-amp * 0.15, amp * 0.15))}'
        x = nx
    d += f' L{w},{h} Z'
    return path(d, fill=fill, opacity=opacity)


def cloud(x, y, s, fill='#ffffff', op=0.85):
    parts = [ellipse(x, y, 120 * s, 42 * s, fill=fill), circle(x - 50 * s, y - 20 * s, 48 * s, fill=fill),
             circle(x + 20 * s, y - 40 * s, 62 * s, fill=fill), circle(x + 80 * s, y - 10 * s, 40 * s, fill=fill)]
    return g(parts, opacity=op)


def tree(x, base, s, trunk, leaf, leaf_d):
    return (rect(x - 12 * s, base - 90 * s, 24 * s, 90 * s, rx=6 * s, fill=trunk)
            + circle(x, base - 130 * s, 70 * s, fill=leaf_d) + circle(x - 14 * s, base - 142 * s, 56 * s, fill=leaf))


def pine(x, base, s, fill, fill_d, snow=None):
    out = rect(x - 9 * s, base - 40 * s, 18 * s, 40 * s, fill='#5a4038')
    for i, (wd, y0) in enumerate(((90, 40), (72, 100), (52, 150))):
        pts_ = [(x - wd * s, base - y0 * s), (x + wd * s, base - y0 * s), (x, base - (y0 + 110) * s)]
        out += poly(pts_, fill=fill)
        out += poly([(x, base - (y0 + 110) * s), (x + wd * s, base - y0 * s), (x + wd * 0.3 * s, base - y0 * s)], fill=fill_d)
        if snow:
            out += poly([(x - wd * 0.42 * s, base - (y0 + 64) * s), (x + wd * 0.42 * s, base - (y0 + 64) * s),
                         (x, base - (y0 + 110) * s)], fill=snow)
    return out


def stars(seed, n, y_max, col='#ffffff', avoid=True):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(0, y_max)
        if avoid and LX0 - 40 < x < LX1 + 40 and LY0 - 40 < y < LY1:
            continue
        r = rnd.choice((2.5, 3.5, 4.5, 6))
        out.append(circle(x, y, r, fill=col, opacity=rnd.uniform(0.5, 0.95)))
    return ''.join(out)


def castle(x, base, s, fill, window=None):
    out = []
    out.append(rect(x - 200 * s, base - 260 * s, 400 * s, 260 * s, fill=fill))
    for i in range(9):
        out.append(rect(x - 200 * s + i * 46 * s, base - 290 * s, 26 * s, 32 * s, fill=fill))
    for tx, th in ((-230, 420), (230, 380), (0, 520)):
        out.append(rect(x + (tx - 55) * s, base - th * s, 110 * s, th * s, fill=fill))
        out.append(poly([(x + (tx - 75) * s, base - th * s), (x + (tx + 75) * s, base - th * s), (x + tx * s, base - (th + 150) * s)],
                        fill=fill))
        if window:
            out.append(rect(x + (tx - 14) * s, base - (th - 60) * s, 28 * s, 46 * s, rx=14 * s, fill=window))
    if window:
        for wx in (-120, 120):
            out.append(rect(x + (wx - 14) * s, base - 190 * s, 28 * s, 46 * s, rx=14 * s, fill=window))
    return ''.join(out)


def mesa(x, base, w, h, fill, fill_d):
    return (poly([(x - w / 2, base), (x - w / 2 + 60, base - h), (x + w / 2 - 60, base - h), (x + w / 2, base)], fill=fill)
            + poly([(x + w / 2 - 60, base - h), (x + w / 2, base), (x + w / 4, base)], fill=fill_d)
            + rect(x - w / 2 + 60, base - h, w - 120, 24, fill=fill_d, opacity=0.5))


def pyramid(x, base, s, fill, fill_d):
    return (poly([(x - 300 * s, base), (x, base - 300 * s), (x + 300 * s, base)], fill=fill)
            + poly([(x, base - 300 * s), (x + 300 * s, base), (x + 60 * s, base)], fill=fill_d))


def cactus(x, base, s, fill):
    return (rect(x - 18 * s, base - 170 * s, 36 * s, 170 * s, rx=18 * s, fill=fill)
            + path(f'M{f(x - 18 * s)},{f(base - 90 * s)} h{f(-40 * s)} v{f(-50 * s)}', stroke=fill, sw=26 * s)
            + path(f'M{f(x + 18 * s)},{f(base - 60 * s)} h{f(40 * s)} v{f(-60 * s)}', stroke=fill, sw=26 * s))


def sky(id_, top, bottom, mid=None):
    stops = [(0, top)] + ([(0.55, mid)] if mid else []) + [(1, bottom)]
    return lin_grad(id_, stops), rect(0, 0, W, H, fill=f'url(#{id_})')


def sun(x, y, r, col, glow):
    return circle(x, y, r * 2.2, fill=glow, opacity=0.25) + circle(x, y, r * 1.5, fill=glow, opacity=0.35) + circle(x, y, r, fill=col)


def build():
    # Meadow: bright day, golden morning, dusk.
    d, s = sky('sky', '#7ccaf5', '#e9f8ff')
    b = [s, sun(330, 260, 110, '#fff6b0', '#ffe680'),
         cloud(560, 300, 1.2), cloud(2150, 220, 1.4), cloud(1280, 170, 0.9, op=0.7), cloud(2380, 520, 0.8), cloud(180, 640, 0.9),
         hills(960, 260, '#c4ebb0', 11, 5), hills(1080, 200, '#a6dd8c', 12, 7),
         tree(260, 1110, 1.3, '#a07050', '#7cc85a', '#64b048'), tree(2330, 1110, 1.5, '#a07050', '#7cc85a', '#64b048'),
         hills(1200, 120, '#86cc6a', 13, 8), hills(1330, 90, '#6fbb55', 14, 9)]
    write('backgrounds/level1/lv1', W, H, ''.join(b), d)
    d, s = sky('sky', '#ffc98a', '#fff4dc', '#ffe2b0')
    b = [s, sun(1280, 980, 160, '#fff2c0', '#ffd88a'),
         cloud(420, 280, 1.3, '#fff1e0'), cloud(2100, 330, 1.2, '#fff1e0'), cloud(1300, 140, 0.8, '#fff1e0', 0.6),
         hills(990, 220, '#d8e6a0', 21, 5), hills(1100, 180, '#b8d98a', 22, 7),
         tree(400, 1130, 1.1, '#9a6a48', '#9ccf62', '#80b84c'), tree(560, 1150, 0.8, '#9a6a48', '#9ccf62', '#80b84c'),
         tree(2050, 1140, 1.2, '#9a6a48', '#9ccf62', '#80b84c'),
         hills(1220, 110, '#98c86a', 23, 8), hills(1340, 80, '#7fb656', 24, 9)]
    write('backgrounds/level1/lv2', W, H, ''.join(b), d)
    d, s = sky('sky', '#4a5aa8', '#ffb990', '#b38ac0')
    b = [s, stars(31, 160, 520), circle(2200, 230, 80, fill='#fff3d0'),
         cloud(500, 380, 1.1, '#d9a8c8', 0.6), cloud(1900, 460, 1.0, '#d9a8c8', 0.5),
         hills(1000, 240, '#8a9ab0', 32, 5), hills(1100, 190, '#6f8f88', 33, 7),
         tree(300, 1140, 1.3, '#5a4050', '#4f7a5a', '#3f6850'), tree(2280, 1150, 1.2, '#5a4050', '#4f7a5a', '#3f6850'),
         hills(1230, 110, '#557a5a', 34, 8), hills(1340, 80, '#44674c', 35, 9)]
    write('backgrounds/level1/lv3', W, H, ''.join(b), d)

    # Desert: dunes under a high sun, red canyon, dusk pyramids.
    d, s = sky('sky', '#8ed2f5', '#fff1cc')
    b = [s, sun(2200, 240, 120, '#fffbe0', '#ffe8a0'), cloud(500, 260, 1.0, '#ffffff', 0.6),
         mesa(300, 1000, 520, 300, '#e8b07a', '#d89a64'), mesa(2300, 1000, 600, 360, '#e8b07a', '#d89a64'),
         hills(1020, 150, '#f6dca0', 41, 4), hills(1150, 130, '#f0cc86', 42, 6), cactus(520, 1240, 1.0, '#79b060'),
         cactus(2100, 1260, 1.2, '#79b060'), hills(1290, 80, '#e8bb70', 43, 7)]
    write('backgrounds/level2/lv1', W, H, ''.join(b), d)
    d, s = sky('sky', '#ffb870', '#ffeccc', '#ffd6a0')
    canyon_l = path('M0,0 H380 C420,300 520,420 560,700 C600,900 520,1200 560,1440 H0 Z', fill='#c8643c')
    canyon_l2 = path('M0,200 H240 C300,420 380,600 400,900 C410,1100 380,1300 400,1440 H0 Z', fill='#a94f32')
    canyon_r = path('M2560,0 H2160 C2120,320 2020,460 2000,720 C1980,960 2040,1200 2000,1440 H2560 Z', fill='#c8643c')
    canyon_r2 = path('M2560,150 H2320 C2260,400 2180,600 2170,900 C2160,1100 2200,1300 2180,1440 H2560 Z', fill='#a94f32')
    b = [s, sun(1280, 200, 90, '#fff4d0', '#ffd890'),
         mesa(1280, 1010, 1500, 160, '#eaa878', '#dc946a'),
         hills(1080, 120, '#f2c48a', 51, 5), canyon_l, canyon_l2, canyon_r, canyon_r2,
         ''.join(line(30 + i * 60, 300 + i * 180, 300, 320 + i * 180, stroke='#e07c50', sw=10, opacity=0.6) for i in range(5)),
         cactus(700, 1300, 0.9, '#6c9e56'), cactus(1900, 1320, 1.0, '#6c9e56'),
         hills(1300, 70, '#d99a5e', 52, 7)]
    write('backgrounds/level2/lv2', W, H, ''.join(b), d)
    d, s = sky('sky', '#5a4a9a', '#ffae7a', '#c77aa0')
    b = [s, stars(61, 120, 480), circle(1280, 960, 150, fill='#ffd0a0', opacity=0.6),
         pyramid(380, 1060, 1.6, '#b0709a', '#8a5a88'), pyramid(820, 1060, 0.9, '#b0709a', '#8a5a88'),
         pyramid(2200, 1060, 1.8, '#b0709a', '#8a5a88'),
         hills(1060, 120, '#d89a90', 62, 5), hills(1180, 110, '#c8847e', 63, 7), hills(1310, 70, '#a86a70', 64, 8)]
    write('backgrounds/level2/lv3', W, H, ''.join(b), d)

    # Ice: snowy day, starry night with a castle, aurora over the castle.
    def mountains(base, fill, snowc, peaks):
        out = []
        for x, h, w in peaks:
            out.append(poly([(x - w, base), (x, base - h), (x + w, base)], fill=fill))
            out.append(poly([(x - w * 0.3, base - h * 0.7), (x, base - h), (x + w * 0.3, base - h * 0.7),
                             (x + w * 0.1, base - h * 0.62), (x - w * 0.08, base - h * 0.72)], fill=snowc))
        return ''.join(out)
    d, s = sky('sky', '#a8dcff', '#f2fbff')
    b = [s, sun(400, 260, 90, '#ffffff', '#fff6d0'), cloud(2000, 260, 1.2, '#ffffff', 0.8),
         mountains(1060, '#b8cfe8', '#ffffff', [(300, 600, 380), (800, 420, 320), (1700, 380, 360), (2300, 640, 420)]),
         hills(1080, 140, '#e0eefa', 71, 5),
         pine(280, 1240, 1.3, '#5a8a8a', '#467070', '#ffffff'), pine(2280, 1250, 1.5, '#5a8a8a', '#467070', '#ffffff'),
         pine(2460, 1270, 1.0, '#5a8a8a', '#467070', '#ffffff'),
         hills(1250, 100, '#f4faff', 72, 7), stars(73, 70, 1400, '#ffffff')]
    write('backgrounds/level3/lv1', W, H, ''.join(b), d)
    d, s = sky('sky', '#1b2150', '#4a5a9a')
    b = [s, stars(81, 260, 1000), circle(520, 260, 100, fill='#fff6d8'), circle(480, 230, 22, fill='#eadfb8'),
         circle(560, 300, 14, fill='#eadfb8'),
         mountains(1060, '#34406e', '#7a88b8', [(200, 480, 360), (1200, 300, 420), (2450, 520, 380)]),
         castle(2050, 1100, 1.1, '#2a3158', '#ffd870'),
         hills(1100, 100, '#6a7ab0', 82, 5), hills(1260, 90, '#8494c4', 83, 7)]
    write('backgrounds/level3/lv2', W, H, ''.join(b), d)
    d, s = sky('sky', '#101838', '#34447e')
    aurora = (path('M0,420 C500,240 900,520 1400,300 C1800,140 2200,360 2560,220 L2560,340 C2200,480 1800,260 1400,430 C900,640 500,360 0,540 Z',
                   fill='#5af0b0', opacity=0.22)
              + path('M0,300 C600,160 1000,380 1500,220 C1900,100 2300,260 2560,140 L2560,210 C2300,330 1900,170 1500,300 C1000,450 600,240 0,380 Z',
                     fill='#6ad0ff', opacity=0.18))
    b = [s, stars(91, 240, 1000), aurora,
         mountains(1060, '#2a3462', '#6878a8', [(2300, 460, 360), (1500, 280, 380)]),
         castle(480, 1100, 1.2, '#1e2448', '#ffcf60'),
         hills(1100, 100, '#5a6aa0', 92, 5), hills(1260, 90, '#7484b8', 93, 7),
         pine(2200, 1300, 1.1, '#2f4a5a', '#243a48', '#c8d8f0')]
    write('backgrounds/level3/lv3', W, H, ''.join(b), d)
