"""Glyph icons (0.6 x 0.6): white glyphs with a bold dark outline, colour accents where they carry meaning."""
from lib import *

GL = P['white']
OW = 4.0     # outline width of filled glyphs
K = 11.0     # dark under-stroke of line glyphs
L = 5.5      # light stroke of line glyphs


def fshape(fn, *a, fill=GL, **kw):
    return fn(*a, fill=fill, stroke=OUT, sw=OW, **kw)


def lstroke(d, col=GL, k=K, l=L):
    """A line glyph drawn as a dark wide stroke under a light narrow one."""
    return path(d, stroke=OUT, sw=k) + path(d, stroke=col, sw=l)


def arrow_head(x, y, ang, s=1.0, fill=GL):
    p = [(x + 9 * s, y), (x - 6 * s, y - 9 * s), (x - 6 * s, y + 9 * s)]
    return g([poly(p, fill=fill, stroke=OUT, sw=OW)], transform=f'rotate({f(float(ang))} {f(float(x))} {f(float(y))})')


def speaker():
    return fshape(poly, [(8, 23), (18, 23), (30, 12), (30, 48), (18, 37), (8, 37)])


def ring_arrow(cx, cy, r, a0, a1, head=True):
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    d = f'M{f(x0)},{f(y0)} A{f(r)},{f(r)} 0 {large} 1 {f(x1)},{f(y1)}'
    out = path(d, stroke=OUT, sw=K)
    if head:
        out += arrow_head(x1, y1, a1 + 90, 1.0)
    return out + path(d, stroke=GL, sw=L)


ICONS = {}


def icon(name):
    def deco(fn):
        ICONS[name] = fn
        return fn
    return deco


@icon('pause')
def _():
    return fshape(rect, 13, 10, 12, 40, rx=4) + fshape(rect, 35, 10, 12, 40, rx=4)


@icon('play')
def _():
    return fshape(path, 'M18,10 Q16,10 16,14 V46 Q16,50 19,48 L47,32 Q50,30 47,28 L19,12 Z')


@icon('sound_on')
def _():
    return speaker() + lstroke('M37,22 Q42,30 37,38') + lstroke('M44,15 Q54,30 44,45')


@icon('sound_off')
def _():
    return speaker() + lstroke('M38,22 L52,38', col=P['red']) + lstroke('M52,22 L38,38', col=P['red'])


@icon('home')
def _():
    return (fshape(poly, [(30, 7), (54, 28), (48, 28), (48, 52), (12, 52), (12, 28), (6, 28)])
            + rect(25, 36, 10, 16, rx=2, fill=P['wood'], stroke=OUT, sw=3))


@icon('replay')
def _():
    return ring_arrow(30, 31, 16, -60, 230)


@icon('next')
def _():
    return fshape(poly, [(8, 24), (30, 24), (30, 12), (52, 30), (30, 48), (30, 36), (8, 36)])


@icon('close')
def _():
    return lstroke('M14,14 L46,46', k=15, l=8) + lstroke('M46,14 L14,46', k=15, l=8)


@icon('map')
def _():
    m = fshape(poly, [(6, 14), (20, 8), (40, 14), (54, 8), (54, 46), (40, 52), (20, 46), (6, 52)])
    m += line(20, 9, 20, 46, sw=2.5) + line(40, 14, 40, 51, sw=2.5)
    m += path('M12,40 Q20,28 28,34 T44,22', stroke=P['wood_d'], sw=2.5, stroke_dasharray='3 4')
    m += path('M42,18 L48,24 M48,18 L42,24', stroke=P['red'], sw=3)
    return m


@icon('shop')
def _():
    return (path('M22,22 V16 Q22,8 30,8 Q38,8 38,16 V22', stroke=OUT, sw=K) + path('M22,22 V16 Q22,8 30,8 Q38,8 38,16 V22', stroke=GL, sw=L)
            + fshape(path, 'M10,20 H50 L46,52 H14 Z') + circle(30, 36, 6, fill=P['gold'], stroke=OUT, sw=2.5))


@icon('editor')
def _():
    p = g([fshape(rect, 24, 4, 12, 38, rx=2), rect(24, 4, 12, 8, fill=P['pink'], stroke=OUT, sw=OW),
           fshape(poly, [(24, 42), (36, 42), (30, 54)]), poly([(28, 50), (32, 50), (30, 54)], fill=OUT)],
          transform='rotate(40 30 30)')
    return p


@icon('video')
def _():
    return (fshape(rect, 5, 16, 36, 28, rx=6) + fshape(poly, [(41, 26), (55, 17), (55, 43), (41, 34)])
            + poly([(18, 23), (30, 30), (18, 37)], fill=P['red']))


@icon('lock')
def _():
    return (path('M19,28 V20 Q19,8 30,8 Q41,8 41,20 V28', stroke=OUT, sw=K + 1) + path('M19,28 V20 Q19,8 30,8 Q41,8 41,20 V28', stroke=P['metal'], sw=L)
            + rect(11, 26, 38, 28, rx=6, fill=P['gold'], stroke=OUT, sw=OW) + rect(14, 29, 32, 6, rx=3, fill=P['gold_l'])
            + circle(30, 39, 4, fill=OUT) + rect(28.5, 40, 3, 8, rx=1.5, fill=OUT))


# Editor glyphs.
@icon('save')
def _():
    return (fshape(path, 'M8,8 H44 L52,16 V52 H8 Z') + rect(17, 8, 24, 14, fill=P['metal_d'], stroke=OUT, sw=3)
            + rect(33, 11, 5, 8, fill=GL) + rect(15, 32, 30, 20, rx=2, fill=P['gem'], stroke=OUT, sw=3))


@icon('load')
def _():
    return (fshape(path, 'M6,14 H22 L27,19 H50 V48 H6 Z', fill=P['gold_d'])
            + fshape(path, 'M6,48 L13,27 H56 L50,48 Z', fill=P['gold']))


@icon('delete')
def _():
    return (fshape(rect, 8, 12, 44, 8, rx=3) + fshape(rect, 23, 6, 14, 6, rx=2)
            + fshape(path, 'M12,20 H48 L45,54 H15 Z') + line(24, 28, 25, 47, sw=3) + line(36, 28, 35, 47, sw=3))


@icon('rotate')
def _():
    return ring_arrow(30, 32, 17, 180, 90 + 360 - 20)


@icon('flip')
def _():
    return (fshape(poly, [(26, 12), (26, 48), (5, 48)]) + fshape(poly, [(34, 12), (34, 48), (55, 48)], fill=P['gem'])
            + path('M30,4 V56', stroke=OUT, sw=3, stroke_dasharray='4 4'))


@icon('scale')
def _():
    return (fshape(rect, 8, 24, 28, 28, rx=3, fill=P['gem']) + lstroke('M26,34 L48,12')
            + arrow_head(48, 12, -45))


@icon('mail')
def _():
    return fshape(rect, 6, 13, 48, 34, rx=5) + path('M8,16 L30,34 L52,16', stroke=OUT, sw=3.5)


@icon('import')
def _():
    return (fshape(path, 'M6,34 H16 V44 H44 V34 H54 V54 H6 Z', fill=P['gold'])
            + lstroke('M30,5 V30') + arrow_head(30, 34, 90))


@icon('bricks')
def _():
    out = ''
    for x, y, w in ((6, 34, 22), (32, 34, 22), (19, 14, 22)):
        out += rect(x, y, w, 18, rx=3, fill=P['dirt'], stroke=OUT, sw=3.5) + rect(x, y, w, 7, rx=3, fill=P['grass'], stroke=OUT, sw=3)
    return out


@icon('traps')
def _():
    out = ''
    for x in (6, 22, 38):
        out += poly([(x, 50), (x + 8, 12), (x + 16, 50)], fill=P['metal_l'], stroke=OUT, sw=3.5)
        out += poly([(x + 8, 12), (x + 10.4, 23), (x + 5.6, 23)], fill=P['red'])
    return out + rect(4, 48, 52, 8, rx=2.5, fill=P['iron'], stroke=OUT, sw=3.5)


@icon('items')
def _():
    return (rect(6, 26, 48, 26, rx=4, fill=P['wood'], stroke=OUT, sw=3.5)
            + path('M6,28 V20 Q6,10 30,10 Q54,10 54,20 V28 Z', fill=P['wood_l'], stroke=OUT, sw=3.5)
            + rect(24, 22, 12, 14, rx=2, fill=P['gold'], stroke=OUT, sw=3))


@icon('background')
def _():
    return (fshape(rect, 5, 9, 50, 42, rx=5, fill='#9ad8ff')
            + poly([(8, 48), (24, 24), (34, 38), (40, 30), (52, 48)], fill=P['grass'], stroke=OUT, sw=3)
            + circle(42, 20, 5, fill=P['yellow'], stroke=OUT, sw=2.5) + rect(5, 9, 50, 42, rx=5, stroke=OUT, sw=OW))


@icon('settings')
def _():
    # A cog: eight teeth round a ring with a hole.
    teeth = ''.join(fshape(rect, 26, 3, 8, 14, rx=2.5, transform=f'rotate({a} 30 30)') for a in range(0, 360, 45))
    return teeth + fshape(circle, 30, 30, 17) + circle(30, 30, 7, fill=P['iron'], stroke=OUT, sw=3)


@icon('like')
def _():
    # Thumbs up.
    return (fshape(rect, 7, 26, 12, 26, rx=3, fill=P['gem'])
            + fshape(path, 'M22,28 L30,10 Q34,6 37,10 Q39,14 36,24 L49,24 Q55,25 53,31 L49,47 Q47,52 41,52 L22,52 Z'))


@icon('more')
def _():
    cols = [P['red'], P['gold'], P['grass'], P['gem']]
    return ''.join(fshape(rect, x, y, 19, 19, rx=5, fill=c) for (x, y), c in zip([(8, 8), (33, 8), (8, 33), (33, 33)], cols))


@icon('character')
def _():
    return (fshape(ellipse, 30, 34, 19, 17, fill=P['orange']) + ellipse(33, 40, 10, 7, fill=P['cream'])
            + ellipse(28, 29, 4, 5.5, fill=GL, stroke=OUT, sw=2) + ellipse(38, 29, 4, 5.5, fill=GL, stroke=OUT, sw=2)
            + circle(29, 30, 2.2, fill=OUT) + circle(39, 30, 2.2, fill=OUT))


UI_ICONS = ['settings', 'like', 'more', 'character', 'pause', 'play', 'sound_on', 'sound_off', 'home', 'replay', 'next', 'close', 'map', 'shop', 'editor', 'video', 'lock']
EDITOR_ICONS = ['save', 'load', 'play', 'delete', 'rotate', 'flip', 'scale', 'mail', 'import', 'bricks', 'traps', 'items',
                'background']


def build():
    build_editor_parts()
    for n in UI_ICONS:
        write(f'ui/icon_{n}', 60, 60, ICONS[n]())
    for n in EDITOR_ICONS:
        write(f'editor/icon_{n}', 60, 60, ICONS[n]())


def build_editor_parts():
    write('editor/grid_cell', 72, 72, rect(0.5, 0.5, 71, 71, stroke=P['white'], sw=1, opacity=0.4)
          + ''.join(circle(x, y, 1.6, fill=P['white'], opacity=0.55) for x in (1, 71) for y in (1, 71)))
    write('editor/handle', 40, 40, circle(20, 20, 18, fill=P['orange'], stroke=OUT, sw=3, opacity=0.95)
          + circle(20, 20, 11, stroke=P['white'], sw=3) + line(20, 4, 20, 13, sw=3) + line(20, 27, 20, 36, sw=3)
          + line(4, 20, 13, 20, sw=3) + line(27, 20, 36, 20, sw=3) + circle(20, 20, 3, fill=OUT))
