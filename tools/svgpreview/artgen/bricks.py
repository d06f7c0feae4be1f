from lib import *

S = 72
BSW = 2.5
I = BSW / 2


def frame(w=S, h=S, rx=6):
    return rect(I, I, w - BSW, h - BSW, rx=rx, stroke=OUT, sw=BSW)


def body(fill, w=S, h=S, rx=6):
    return rect(0.5, 0.5, w - 1, h - 1, rx=rx, fill=fill)


def scallops(y, depth, n, w=S):
    """A wavy lower edge: a closed top band whose bottom bulges n times."""
    step = w / n
    d = f'M0.5,0.5 H{f(w - 0.5)} V{f(y)}'
    x = w - 0.5
    for i in range(n):
        nx = w - (i + 1) * step
        d += f' Q{f((x + nx) / 2)},{f(y + depth)} {f(max(nx, 0.5))},{f(y)}'
        x = nx
    return d + ' Z'


def pebbles(cols, spots):
    out = []
    for x, y, rx, ry in spots:
        out.append(ellipse(x, y, rx, ry, fill=cols[0]))
        out.append(ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.45, ry * 0.35, fill=cols[1], opacity=0.7))
    return ''.join(out)


DIRT_SPOTS = [(16, 40, 5, 3.5), (48, 34, 4, 3), (36, 54, 6, 4), (58, 58, 3.5, 2.5), (12, 62, 3, 2.2), (58, 44, 2.5, 2)]


def ground(top, top_d, top_l, mid, mid_d, mid_l, extra=''):
    out = [body(mid)]
    out.append(rect(0.5, 50, S - 1, 21.5, rx=6, fill=mid_d, opacity=0.45))
    out.append(pebbles((mid_d, mid_l), DIRT_SPOTS))
    out.append(path(scallops(22, 9, 4), fill=top_d))
    out.append(path(scallops(17, 8, 4), fill=top))
    out.append(rect(5, 4, S - 10, 4, rx=2, fill=top_l, opacity=0.9))
    out.append(extra)
    out.append(frame())
    return ''.join(out)


def block(base, dark, light, deco=''):
    out = [body(dark)]
    out.append(poly([(0.5, 0.5), (71.5, 0.5), (62, 10), (10, 10), (10, 62), (0.5, 71.5)], fill=light))
    out.append(rect(10, 10, 52, 52, rx=3, fill=base))
    out.append(rect(10, 10, 52, 52, rx=3, stroke=dark, sw=1.6))
    out.append(deco)
    out.append(frame())
    return ''.join(out)


def pillar(name, base, dark, light):
    """Tall pillar: a capital, a shaft of staggered stones and a foot."""
    w, h = 72, 144
    out = [rect(7, 10, 58, 124, fill=base)]
    rows = [(12, 34), (34, 56), (56, 78), (78, 100), (100, 122), (122, 134)]
    for i, (y0, y1) in enumerate(rows):
        if i % 2 == 0:
            out.append(line(7, y1, 65, y1, stroke=dark, sw=1.8))
            out.append(line(36, y0, 36, y1, stroke=dark, sw=1.8))
            out.append(rect(10, y0 + 3, 22, 4, rx=2, fill=light, opacity=0.8))
        else:
            out.append(line(7, y1, 65, y1, stroke=dark, sw=1.8))
            out.append(line(22, y0, 22, y1, stroke=dark, sw=1.8))
            out.append(line(50, y0, 50, y1, stroke=dark, sw=1.8))
            out.append(rect(25, y0 + 3, 21, 4, rx=2, fill=light, opacity=0.8))
    out.append(rect(52, 10, 13, 124, fill=dark, opacity=0.35))
    out.append(rect(7, 10, 58, 124, stroke=OUT, sw=BSW))
    for y, hh in ((I, 14), (h - 14 - I, 14)):
        out.append(rect(I, y, w - BSW, hh, rx=4, fill=dark, stroke=OUT, sw=BSW))
        out.append(rect(4, y + 2.5, w - 8, 4, rx=2, fill=light))
    write(name, w, h, ''.join(out))


def build():
    write('bricks/ground', S, S, ground(P['grass'], P['grass_d'], P['grass_l'], P['dirt'], P['dirt_d'], P['dirt_l']))
    inner = [body(P['dirt'])]
    inner.append(rect(0.5, 44, S - 1, 27.5, rx=6, fill=P['dirt_d'], opacity=0.35))
    inner.append(pebbles((P['dirt_d'], P['dirt_l']), [(16, 18, 5, 3.5), (50, 14, 4, 3), (36, 38, 6, 4), (58, 56, 4, 3),
                                                      (14, 56, 3.5, 2.5), (58, 32, 2.5, 2), (28, 64, 2.5, 2)]))
    inner.append(frame())
    write('bricks/ground_inner', S, S, ''.join(inner))

    crack = polyline([(24, 10), (30, 22), (26, 30), (34, 38)], stroke=P['stone_d'], sw=1.8)
    crack += polyline([(62, 44), (52, 48), (48, 58)], stroke=P['stone_d'], sw=1.8)
    crack += ellipse(44, 24, 5, 3, fill=P['stone_l'], opacity=0.7)
    write('bricks/block', S, S, block(P['stone'], P['stone_d'], P['stone_l'], crack))

    pillar('bricks/wall', P['stone'], P['stone_d'], P['stone_l'])

    # Wooden plank platform.
    w, h = 144, 24
    out = [rect(0.5, 0.5, w - 1, h - 1, rx=6, fill=P['wood_d'])]
    out.append(rect(0.5, 0.5, w - 1, 15, rx=6, fill=P['wood']))
    out.append(rect(5, 3.5, w - 10, 3, rx=1.5, fill=P['wood_l']))
    out.append(line(72, 2, 72, 22, stroke=OUT, sw=2))
    for x0, x1, y in ((12, 40, 11), (50, 64, 16), (84, 120, 12), (96, 132, 17), (20, 34, 18)):
        out.append(line(x0, y, x1, y, stroke=P['wood_d'], sw=1.5))
    for x in (8, 64, 80, 136):
        out.append(circle(x, 12, 2, fill=P['iron'], stroke=OUT, sw=1))
    out.append(rect(I, I, w - BSW, h - BSW, rx=6, stroke=OUT, sw=BSW))
    write('bricks/platform', w, h, ''.join(out))

    # Desert: sand drift over layered sandstone.
    strata = ''.join(path(f'M2,{y} Q20,{y - 3} 36,{y} T70,{y}', stroke=P['rock_d'], sw=1.8) for y in (38, 52, 64))
    strata += ''.join(ellipse(x, y, rx, 1.8, fill=P['rock_l'], opacity=0.8) for x, y, rx in ((20, 44, 6), (50, 58, 7), (56, 45, 3)))
    out = [body(P['rock']), strata]
    out.append(path(scallops(20, 8, 3), fill=P['sand_d']))
    out.append(path(scallops(15, 7, 3), fill=P['sand']))
    out.append(rect(5, 4, S - 10, 4, rx=2, fill=P['sand_l']))
    out.append(frame())
    write('bricks/ground_desert', S, S, ''.join(out))
    glyph = (path('M26,26 H46 V46 H32 V34 H40 V40', stroke=P['sand_d'], sw=3)
             + polyline([(16, 56), (24, 52), (32, 56), (40, 52), (48, 56), (56, 52)], stroke=P['sand_d'], sw=2))
    write('bricks/block_desert', S, S, block(P['sand'], P['sand_d'], P['sand_l'], glyph))

    # Ice: snow cap with icicles over frozen rock.
    icicles = ''.join(poly([(x - 3.5, 18), (x + 3.5, 18), (x, 24 + l)], fill=P['ice'], stroke=OUT, sw=1.5)
                      for x, l in ((14, 11), (30, 7), (50, 13), (62, 6)))
    crystals = ''.join(path(f'M{x},{y - r} L{x + r * 0.6},{y} L{x},{y + r} L{x - r * 0.6},{y} Z', fill=P['ice_l'], opacity=0.8)
                       for x, y, r in ((22, 52, 5), (52, 46, 4), (44, 62, 3), (10, 40, 3)))
    out = [body(P['frock']), rect(0.5, 50, S - 1, 21.5, rx=6, fill=P['frock_d'], opacity=0.6), crystals]
    out.append(path(scallops(22, 6, 4), fill=P['snow_d']))
    out.append(icicles)
    out.append(path(scallops(17, 6, 4), fill=P['snow']))
    out.append(frame())
    write('bricks/ground_ice', S, S, ''.join(out))
    shine = (line(18, 20, 30, 14, stroke=P['white'], sw=3.5, opacity=0.9)
             + line(18, 30, 40, 18, stroke=P['white'], sw=2.5, opacity=0.7)
             + line(40, 56, 56, 46, stroke=P['white'], sw=2, opacity=0.5))
    write('bricks/block_ice', S, S, block(P['ice'], P['ice_d'], P['ice_l'], shine))

    # The inner cells of each world's ground: what lies under its top cell.
    inner = [body(P['rock']), rect(0.5, 44, S - 1, 27.5, rx=6, fill=P['rock_d'], opacity=0.35)]
    inner.append(''.join(path(f'M2,{y} Q20,{y - 3} 36,{y} T70,{y}', stroke=P['rock_d'], sw=1.8) for y in (14, 30, 48, 62)))
    inner.append(''.join(ellipse(x, y, rx, 1.8, fill=P['rock_l'], opacity=0.8)
                         for x, y, rx in ((18, 22, 6), (52, 38, 7), (30, 55, 4))))
    inner.append(frame())
    write('bricks/ground_inner_desert', S, S, ''.join(inner))
    inner = [body(P['frock']), rect(0.5, 44, S - 1, 27.5, rx=6, fill=P['frock_d'], opacity=0.6)]
    inner.append(''.join(path(f'M{x},{y - r} L{x + r * 0.6},{y} L{x},{y + r} L{x - r * 0.6},{y} Z', fill=P['ice_l'], opacity=0.8)
                         for x, y, r in ((20, 18, 5), (52, 26, 4), (40, 50, 6), (12, 56, 3), (60, 58, 3))))
    inner.append(frame())
    write('bricks/ground_inner_ice', S, S, ''.join(inner))
    pillar('bricks/wall_desert', P['rock'], P['rock_d'], P['rock_l'])
    pillar('bricks/wall_ice', P['ice'], P['ice_d'], P['ice_l'])
