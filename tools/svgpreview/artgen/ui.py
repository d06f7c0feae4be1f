from lib import *
from objects import gem

BTN = '#fff1cf'      # neutral face, tinted by the interface where needed
BTN_D = '#e2b877'
BTN_L = '#fffaf0'


def button_face(w, h, pressed):
    r = h * 0.32
    drop = 3 if pressed else 8
    out = [rect(1.5, 1.5 + (5 if pressed else 0), w - 3, h - 3 - (5 if pressed else 0), rx=r, fill=BTN_D, stroke=OUT, sw=3)]
    top = 1.5 + (5 if pressed else 0)
    face_h = h - 3 - drop - (5 if pressed else 0)
    out.append(rect(3, top + 1.5, w - 6, face_h, rx=r - 1.5, fill='#f0dcae' if pressed else BTN))
    if not pressed:
        out.append(rect(r * 0.6, top + 5, w - r * 1.2, face_h * 0.22, rx=face_h * 0.11, fill=BTN_L, opacity=0.9))
    out.append(rect(1.5, top, w - 3, h - 1.5 - top, rx=r, stroke=OUT, sw=3))
    return ''.join(out)


def round_face():
    out = [circle(40, 42, 37.5, fill=BTN_D, stroke=OUT, sw=3)]
    out.append(circle(40, 37.5, 34, fill=BTN))
    out.append(ellipse(32, 20, 14, 6, fill=BTN_L, opacity=0.9, transform='rotate(-25 32 20)'))
    out.append(circle(40, 40, 38.5, stroke=OUT, sw=3))
    return ''.join(out)


def heart(s):
    k = s / 50
    d = 'M25,45 C10,35 3,26 3,16 C3,8 9,3 15.5,3 C20,3 23.5,5.5 25,9 C26.5,5.5 30,3 34.5,3 C41,3 47,8 47,16 C47,26 40,35 25,45 Z'
    return g([path(d, fill=P['red_d']),
              path('M25,40 C12,31 6,24 6,16 C6,9 11,5.5 16,5.5 C20,5.5 23.5,8 25,12 C26.5,8 30,5.5 34,5.5 C36,5.5 38,6.5 39,8 '
                   'C34,18 30,30 25,40 Z', fill=P['red']),
              ellipse(14, 14, 5, 3.5, fill='#ff9a8a', transform='rotate(-35 14 14)'),
              path(d, stroke=OUT, sw=3)], transform=f'scale({f(k)})')


def star(on):
    pts_ = star_points(40, 43, 38, 17, 5)
    if on:
        out = [poly(pts_, fill=P['gold_d'])]
        out.append(poly([(40, 43)] + pts_[0:1] + pts_[9:10] + pts_[8:9] + pts_[7:8] + pts_[6:7] + pts_[5:6], fill=P['gold']))
        out.append(poly(star_points(40, 43, 24, 11, 5), fill=P['yellow'], opacity=0.6))
        out.append(ellipse(30, 26, 5, 3, fill=P['gold_l'], transform='rotate(-30 30 26)'))
        out.append(poly(pts_, stroke=OUT, sw=3.5))
    else:
        out = [poly(pts_, fill='#5a566e'), poly(star_points(40, 43, 26, 12, 5), fill='#48445a'),
               poly(pts_, stroke=OUT, sw=3.5)]
    return ''.join(out)


def hand():
    out = []
    # Tap rings around the fingertip.
    out.append(circle(27, 16, 13, stroke=P['white'], sw=3, opacity=0.9))
    out.append(circle(27, 16, 13, stroke=OUT, sw=1.2, opacity=0.6))
    out.append(circle(27, 16, 6, fill=P['white'], opacity=0.7))
    skin, skin_d = '#ffe2c4', '#f0b890'
    out.append(rect(22, 14, 11, 36, rx=5.5, fill=skin, stroke=OUT, sw=2.5))
    out.append(path('M22,40 C18,44 18,56 22,64 C26,74 36,78 48,77 C60,76 66,68 66,56 L66,44 C66,39 60,38 58,42 '
                    'C58,36 52,35 50,39 C50,33 44,32 42,37 L33,37 L33,46 Z', fill=skin, stroke=OUT, sw=2.5))
    out.append(path('M42,37 V47 M50,39 V48 M58,42 V50', stroke=OUT, sw=2))
    out.append(path('M30,62 C36,70 48,72 58,66', stroke=skin_d, sw=3))
    out.append(rect(25, 17, 5, 5, rx=2, fill=P['white'], opacity=0.8))
    return ''.join(out)


def logo():
    """A stylised 'Quillfen' built from thick rounded strokes, with a quill feather."""
    grad = lin_grad('lg', [(0, '#fff3a0'), (0.5, '#ffc93a'), (1, '#ff8a2a')], x1=0, y1=30, x2=0, y2=152, units='userSpaceOnUse')
    letters = [
        ('Q', 90, 96, 50),                        # Q bowl: a whole ring
        'M108,118 L146,160',                      # Q tail
        'M178,84 V120 Q178,150 203,150 Q228,150 228,122 M228,84 V150',
        'M262,88 V150', 'M262,52 L262,53',
        'M296,30 V150', 'M330,30 V150',
        'M398,40 Q392,28 380,29 Q364,30 364,52 V150', 'M344,88 H392',
        'M414,116 H470 Q470,82 442,82 Q414,82 414,116 Q414,150 444,150 Q460,150 468,140',
        'M500,150 V84 M500,112 Q500,82 527,82 Q552,82 552,110 V150',
    ]
    out = []
    # Quill behind the lettering, nib pointing down to the last letter.
    out.append(g([path('M596,4 C560,10 532,40 518,70 C540,60 572,40 596,4 Z', fill=P['white'], stroke=OUT, sw=4),
                  path('M596,4 C570,24 548,46 522,68', stroke='#8fb8d8', sw=3),
                  path('M522,68 L512,84', stroke=OUT, sw=5)]))
    def stroke(d, **kw):
        if isinstance(d, tuple):
            return circle(d[1], d[2], d[3], **{('stroke' if k == 'stroke' else k): v for k, v in kw.items()})
        return path(d, **kw)
    for d in letters:
        out.append(stroke(d, stroke=OUT, sw=40, opacity=0.25, transform='translate(0 7)'))
    for d in letters:
        out.append(stroke(d, stroke=OUT, sw=36))
    for d in letters:
        out.append(stroke(d, stroke='url(#lg)', sw=23))
    for d in letters[:1]:
        out.append(path('M58,72 A40,40 0 0 1 84,55', stroke=P['white'], sw=6, opacity=0.7))
    for x in (296, 330):
        out.append(path(f'M{x - 3},40 V70', stroke=P['white'], sw=5, opacity=0.7))
    # A leaf of the fen on the i.
    out.append(path('M262,52 m-12,0 q12,-22 26,-14 q-4,18 -26,14 Z', fill=P['grass'], stroke=OUT, sw=3.5))
    return ''.join(out), grad


def build():
    write('ui/button', 240, 80, button_face(240, 80, False))
    write('ui/button_pressed', 240, 80, button_face(240, 80, True))
    write('ui/button_round', 80, 80, round_face())
    pan = [rect(2, 2, 596, 396, rx=40, fill=P['wood_d'], stroke=OUT, sw=4)]
    pan.append(rect(2, 2, 596, 380, rx=40, fill=P['wood']))
    pan.append(rect(24, 24, 552, 346, rx=26, fill='url(#pg)', stroke=OUT, sw=3))
    pan.append(rect(34, 32, 532, 10, rx=5, fill=P['white'], opacity=0.5))
    pan.append(rect(2, 2, 596, 396, rx=40, stroke=OUT, sw=4))
    for x, y in ((14, 14), (586, 14), (14, 372), (586, 372)):
        pan.append(circle(x, y, 5, fill=P['gold'], stroke=OUT, sw=2))
    write('ui/panel', 600, 400, ''.join(pan), lin_grad('pg', [(0, '#fff8e6'), (1, '#f6e2b8')]))
    write('ui/heart', 50, 50, heart(50))
    write('ui/gem', 50, 50, gem(50))
    write('ui/star_on', 80, 80, star(True))
    write('ui/star_off', 80, 80, star(False))
    write('ui/toast', 500, 80, rect(2, 2, 496, 76, rx=38, fill=OUT, opacity=0.85)
          + rect(2, 2, 496, 76, rx=38, stroke=P['cream'], sw=3, opacity=0.9))
    write('ui/tutorial_hand', 80, 80, hand())
    body, grad = logo()
    write('ui/logo', 600, 200, body, grad)
