from lib import *
from backgrounds import tree, pine, cactus, pyramid, castle, stars
import random

MW, MH = 1280, 720
# The road enters at the bottom middle and leaves at the top middle so sections stack.
ROAD = 'M640,720 C640,640 380,620 360,520 C340,420 900,430 920,330 C940,230 640,200 640,120 L640,0'


def road(col, edge, dash):
    return (path(ROAD, stroke=edge, sw=78) + path(ROAD, stroke=col, sw=62)
            + path(ROAD, stroke=dash, sw=6, stroke_dasharray='18 22', opacity=0.7))


def scatter(seed, n, fn, keep_off_road=True):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(30, MW - 30), rnd.uniform(30, MH - 30)
        # Rough keep-out boxes along the road.
        if keep_off_road and (abs(x - 640) < 120 and (y > 620 or y < 200) or (300 < x < 980 and 300 < y < 560)):
            continue
        out.append(fn(x, y, rnd))
    return ''.join(out)


def world1():
    out = [rect(0, 0, MW, MH, fill='#8fd46a')]
    out.append(scatter(1, 60, lambda x, y, r: ellipse(x, y, r.uniform(30, 70), r.uniform(12, 24), fill='#7cc45a', opacity=0.8), False))
    out.append(path('M0,600 C200,560 200,700 420,720 L0,720 Z', fill='#6ab0e8'))
    out.append(ellipse(1080, 560, 140, 70, fill='#6ab0e8', stroke='#4a90c8', sw=6))
    out.append(ellipse(1050, 545, 60, 18, fill='#a8daff', opacity=0.7))
    out.append(road('#f2dca0', '#c9a66a', '#fff4d0'))
    out.append(scatter(2, 40, lambda x, y, r: ''.join(circle(x + dx, y + dy, 5, fill=c) for dx, dy, c in
                                                 ((0, 0, '#ffffff'), (10, 4, '#ffd84a'), (4, 10, '#ff8fa3')))))
    for x, y, s in ((120, 200, 0.9), (240, 120, 0.7), (1120, 160, 1.0), (1200, 300, 0.7), (180, 420, 0.8), (1000, 700, 0.6),
                    (80, 720, 0.0)):
        if s:
            out.append(tree(x, y, s, '#9a6a48', '#6cc04a', '#54a53a'))
    return ''.join(out)


def world2():
    out = [rect(0, 0, MW, MH, fill='#f2cf86')]
    out.append(scatter(3, 40, lambda x, y, r: path(f'M{f(x - 60)},{f(y)} Q{f(x)},{f(y - 22)} {f(x + 60)},{f(y)}', stroke='#dcae64', sw=5), False))
    out.append(pyramid(170, 300, 0.5, '#e6b070', '#c8905a'))
    out.append(pyramid(1120, 180, 0.4, '#e6b070', '#c8905a'))
    out.append(ellipse(1100, 600, 110, 45, fill='#6ac0d8', stroke='#4a98b8', sw=6))
    out.append(road('#fbe4b0', '#c99258', '#fff6dc'))
    for x, y, s in ((220, 600, 0.55), (1040, 420, 0.5), (120, 470, 0.45), (1180, 340, 0.4), (1000, 620, 0.4)):
        out.append(cactus(x, y, s, '#6ca050'))
    out.append(scatter(4, 18, lambda x, y, r: ellipse(x, y, r.uniform(14, 26), r.uniform(9, 14), fill='#c89060', stroke='#9a6a40', sw=3)))
    return ''.join(out)


def world3():
    out = [rect(0, 0, MW, MH, fill='#e8f3fc')]
    out.append(scatter(5, 50, lambda x, y, r: ellipse(x, y, r.uniform(30, 70), r.uniform(10, 20), fill='#d2e6f6', opacity=0.9), False))
    out.append(castle(1080, 300, 0.38, '#6a78a8', '#ffd870'))
    out.append(ellipse(1080, 302, 150, 22, fill='#ffffff'))
    out.append(ellipse(200, 560, 150, 70, fill='#b8e4fa', stroke='#7ab8e0', sw=6))
    out.append(path('M140,540 L190,560 M230,580 L270,560', stroke=P['white'], sw=5))
    out.append(road('#c8d8ec', '#8ea6c8', '#ffffff'))
    for x, y, s in ((120, 230, 0.45), (230, 150, 0.35), (1180, 520, 0.5), (1050, 680, 0.4), (300, 380, 0.35), (1200, 690, 0.35)):
        out.append(pine(x, y, s, '#4f8a88', '#3f7070', '#ffffff'))
    return ''.join(out)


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
        out.append(path('M36,44 V36 Q36,26 45,26 Q54,26 54,36 V44', stroke=OUT, sw=9) + path('M36,44 V36 Q36,26 45,26 Q54,26 54,36 V44', stroke=P['metal'], sw=4))
        out.append(rect(29, 42, 32, 24, rx=5, fill=P['gold'], stroke=OUT, sw=3))
        out.append(circle(45, 53, 3.5, fill=OUT))
    for x in (12, 78):
        out.append(circle(x, 80, 2.5, fill=P['gold_l'] if not locked else P['stone_l'], stroke=OUT, sw=1.2))
    return ''.join(out)


def build():
    write('map/map_world1', MW, MH, world1())
    write('map/map_world2', MW, MH, world2())
    write('map/map_world3', MW, MH, world3())
    write('map/map_door_closed', 120, 160, pyramid_door(-1))
    dg = lin_grad('dg', [(0, '#ffe890', 0.9), (1, '#ffb040', 0.2)])
    for k in range(3):
        write(f'map/map_door_open_{k}', 120, 160, pyramid_door(k), dg if k == 2 else '')
    b, d = room()
    write('map/map_room', 300, 200, b, d)
    write('map/level_button', 90, 90, level_button(False))
    write('map/level_button_locked', 90, 90, level_button(True))
