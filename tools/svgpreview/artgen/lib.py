"""Shared helpers and palette for the Quillfen sprite generator."""
import math, os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites'))
OUT = '#2b2233'      # outline
SW = 2.5             # standard outline width (viewBox units = 1/100 world unit)

P = dict(
    grass='#7ccf4a', grass_d='#54a53a', grass_l='#a8e66c',
    dirt='#b9784a', dirt_d='#925a38', dirt_l='#cf9160',
    stone='#a9a7b8', stone_d='#817f94', stone_l='#cbcad6',
    wood='#c98a4b', wood_d='#9c6334', wood_l='#dea56a',
    gold='#ffd34a', gold_d='#eaa020', gold_l='#fff0a0',
    red='#e8483a', red_d='#b32e2e', orange='#ff8a2a', yellow='#ffd84a',
    metal='#c9cfdc', metal_d='#8b93a8', metal_l='#eef1f7', iron='#55566a', iron_d='#3a3a4c',
    sand='#f4cf80', sand_d='#dca65a', sand_l='#fbe3a8',
    rock='#d98a52', rock_d='#b0643a', rock_l='#eba870',
    snow='#f4fbff', snow_d='#c5def0', ice='#aee3fa', ice_d='#6fbfe6', ice_l='#e2f6ff',
    frock='#6f7fa8', frock_d='#55618a', frock_l='#8e9cc2',
    cream='#fff4d8', cream_d='#ecd3a4', white='#ffffff', pink='#ff8fa3',
    gem='#4fd6f0', gem_d='#2496c8', gem_l='#b8f4ff', purple='#8e5bd0', purple_d='#6a3fa8',
    shadow='#2b2233',
)


def f(v):
    if isinstance(v, float):
        s = f'{v:.2f}'.rstrip('0').rstrip('.')
        return s if s not in ('-0', '') else '0'
    return str(v)


def el(tag, **a):
    parts = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        parts.append(f'{k}="{f(v)}"')
    return f'<{tag} ' + ' '.join(parts) + '/>'


def g(children, **a):
    parts = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        parts.append(f'{k}="{f(v)}"')
    head = '<g' + ((' ' + ' '.join(parts)) if parts else '') + '>'
    return head + ''.join(children) + '</g>'


def rect(x, y, w, h, fill='none', rx=None, stroke=None, sw=None, **a):
    return el('rect', x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke, stroke_width=sw, **a)


def circle(cx, cy, r, fill='none', stroke=None, sw=None, **a):
    return el('circle', cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **a)


def ellipse(cx, cy, rx, ry, fill='none', stroke=None, sw=None, **a):
    return el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke, stroke_width=sw, **a)


def pts(points):
    return ' '.join(f'{f(float(x))},{f(float(y))}' for x, y in points)


def poly(points, fill='none', stroke=None, sw=None, **a):
    return el('polygon', points=pts(points), fill=fill, stroke=stroke, stroke_width=sw,
              stroke_linejoin='round' if stroke else None, **a)


def polyline(points, stroke=OUT, sw=SW, fill='none', **a):
    return el('polyline', points=pts(points), fill=fill, stroke=stroke, stroke_width=sw,
              stroke_linejoin='round', stroke_linecap='round', **a)


def line(x1, y1, x2, y2, stroke=OUT, sw=SW, **a):
    return el('line', x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap='round', **a)


def path(d, fill='none', stroke=None, sw=None, **a):
    if stroke:
        a.setdefault('stroke_linejoin', 'round')
        a.setdefault('stroke_linecap', 'round')
    return el('path', d=d, fill=fill, stroke=stroke, stroke_width=sw, **a)


def outlined(shape_fn, *args, fill, stroke=OUT, sw=SW, **kw):
    """A filled shape with the standard dark outline."""
    return shape_fn(*args, fill=fill, stroke=stroke, sw=sw, **kw)


def shaded_ellipse(cx, cy, rx, ry, base, shade, light=None, sw=SW, ox=-0.14, oy=-0.18):
    """Two-tone ellipse: the shade shows as a crescent on the lower right."""
    out = [ellipse(cx, cy, rx, ry, fill=shade)]
    out.append(ellipse(cx + rx * ox * 0.5, cy + ry * oy * 0.5, rx * (1 + ox * 0.5), ry * (1 + oy * 0.5), fill=base))
    if light:
        out.append(ellipse(cx - rx * 0.38, cy - ry * 0.45, rx * 0.22, ry * 0.14, fill=light, opacity=0.8,
                           transform=f'rotate(-30 {f(cx - rx * 0.38)} {f(cy - ry * 0.45)})'))
    out.append(ellipse(cx, cy, rx, ry, stroke=OUT, sw=sw))
    return ''.join(out)


def star_points(cx, cy, r_out, r_in, n, rot=-90.0):
    p = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


def _gc(v, units):
    # nanosvg reads bare numbers as user-space pixels even in bounding-box units,
    # so fractions of the box must be written as percentages.
    return f(v) if units else f(v * 100.0) + '%'


def lin_grad(id_, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    s = ''.join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(op)}"' if op is not None else '') + '/>'
                for o, c, *rest in stops for op in [rest[0] if rest else None])
    u = f' gradientUnits="{units}"' if units else ''
    return (f'<linearGradient id="{id_}" x1="{_gc(x1, units)}" y1="{_gc(y1, units)}" x2="{_gc(x2, units)}" '
            f'y2="{_gc(y2, units)}"{u}>{s}</linearGradient>')


def rad_grad(id_, stops, cx=0.5, cy=0.5, r=0.5, units=None):
    s = ''.join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(op)}"' if op is not None else '') + '/>'
                for o, c, *rest in stops for op in [rest[0] if rest else None])
    u = f' gradientUnits="{units}"' if units else ''
    return (f'<radialGradient id="{id_}" cx="{_gc(cx, units)}" cy="{_gc(cy, units)}" r="{_gc(r, units)}"{u}>'
            f'{s}</radialGradient>')


WRITTEN = []


def write(rel, w, h, body, defs=''):
    path_ = os.path.join(ROOT, rel + '.svg')
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    d = f'<defs>{defs}</defs>' if defs else ''
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" viewBox="0 0 {f(w)} {f(h)}">'
            f'{d}{body}</svg>\n')
    with open(path_, 'w') as fh:
        fh.write(text)
    WRITTEN.append((rel, w, h))
