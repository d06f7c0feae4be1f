"""Main menu and shop pieces: the gem machine, the pop-out bar, tabs and reminder bubbles."""
from lib import *
from ui import BTN, BTN_D, BTN_L
from objects import gem
from icons import ICONS


def gem_machine():
    """A capsule machine on a wooden stand: a glass dome of gems above a crank and a chute."""
    out = []
    defs = (rad_grad('dome', [(0, '#e8fbff'), (0.7, '#aee3fa'), (1, '#6fbfe6')], cx=0.38, cy=0.35, r=0.7)
            + lin_grad('body', [(0, P['red']), (1, P['red_d'])]))
    # Stand and feet.
    out.append(rect(40, 262, 160, 30, rx=10, fill=P['wood_d'], stroke=OUT, sw=4))
    out.append(rect(44, 262, 152, 14, rx=7, fill=P['wood']))
    # Body with the chute.
    out.append(path('M52,150 H188 L198,268 H42 Z', fill='url(#body)', stroke=OUT, sw=4))
    out.append(path('M60,156 H110 L104,262 H50 Z', fill='#ff7a6a', opacity=0.55))
    out.append(rect(82, 196, 76, 52, rx=12, fill=OUT))
    out.append(rect(88, 202, 64, 40, rx=9, fill='#4a3c46'))
    out.append(path('M88,226 Q120,214 152,226 V234 Q152,242 144,242 H96 Q88,242 88,234 Z', fill=P['iron']))
    # Crank.
    out.append(circle(176, 178, 14, fill=P['metal'], stroke=OUT, sw=3.5))
    out.append(rect(172, 150, 8, 28, rx=4, fill=P['metal_d'], stroke=OUT, sw=3))
    out.append(circle(176, 150, 7, fill=P['gold'], stroke=OUT, sw=3))
    # Dome full of gems.
    out.append(circle(120, 92, 78, fill='url(#dome)', stroke=OUT, sw=4))
    for x, y, s, r in ((78, 110, 34, -20), (112, 128, 38, 10), (148, 112, 32, 25), (96, 78, 28, -10),
                       (138, 76, 30, 15), (118, 46, 24, 0), (70, 72, 22, 30), (166, 84, 22, -25)):
        out.append(g([gem(s)], transform=f'translate({f(float(x - s / 2))} {f(float(y - s / 2))}) rotate({r} {s / 2} {s / 2})'))
    out.append(path('M66,60 A62,62 0 0 1 116,26', stroke=P['white'], sw=9, opacity=0.75))
    out.append(circle(120, 92, 78, stroke=OUT, sw=4))
    # Collar between dome and body.
    out.append(rect(44, 150, 152, 18, rx=9, fill=P['gold'], stroke=OUT, sw=4))
    out.append(rect(52, 153, 136, 5, rx=2.5, fill=P['gold_l']))
    return ''.join(out), defs


def bar():
    """The pop-out settings bar: a dark rounded strip (nine-sliced) behind its buttons."""
    return (rect(2, 2, 396, 96, rx=48, fill=OUT, opacity=0.78)
            + rect(2, 2, 396, 96, rx=48, stroke=P['cream'], sw=3, opacity=0.9))


def round_face(tint, tint_d, light):
    out = [circle(40, 42, 37.5, fill=tint_d, stroke=OUT, sw=3)]
    out.append(circle(40, 37.5, 34, fill=tint))
    out.append(ellipse(32, 20, 14, 6, fill=light, opacity=0.9, transform='rotate(-25 32 20)'))
    out.append(circle(40, 40, 38.5, stroke=OUT, sw=3))
    return ''.join(out)


def tab(on):
    """A tab of the shop: a rounded top, flat bottom; the active one is brighter and taller."""
    top = 2 if on else 12
    fill, shade = (BTN, BTN_D) if on else ('#d9c29a', '#b89a6a')
    out = [path(f'M2,98 V{top + 24} Q2,{top} 26,{top} H194 Q218,{top} 218,{top + 24} V98 Z', fill=shade, stroke=OUT, sw=3.5)]
    out.append(path(f'M8,98 V{top + 26} Q8,{top + 6} 28,{top + 6} H192 Q212,{top + 6} 212,{top + 26} V92 H8 Z', fill=fill))
    if on:
        out.append(rect(30, top + 10, 160, 8, rx=4, fill=BTN_L, opacity=0.9))
    out.append(path(f'M2,98 V{top + 24} Q2,{top} 26,{top} H194 Q218,{top} 218,{top + 24} V98', stroke=OUT, sw=3.5))
    return ''.join(out)


def bubble():
    """A speech bubble pointing down, for the tutorial reminders (nine-sliced above the tip)."""
    out = [path('M30,4 H370 Q396,4 396,30 V86 Q396,112 370,112 H220 L200,136 L180,112 H30 Q4,112 4,86 V30 Q4,4 30,4 Z',
                fill=P['white'], stroke=OUT, sw=4)]
    out.append(rect(24, 14, 352, 10, rx=5, fill=P['gem_l'], opacity=0.6))
    return ''.join(out)


def bubble_up():
    """The same bubble pointing up, for reminders below what they point at."""
    out = [path('M30,28 H180 L200,4 L220,28 H370 Q396,28 396,54 V110 Q396,136 370,136 H30 Q4,136 4,110 V54 Q4,28 30,28 Z',
                fill=P['white'], stroke=OUT, sw=4)]
    out.append(rect(24, 38, 352, 10, rx=5, fill=P['gem_l'], opacity=0.6))
    return ''.join(out)


def card(selected):
    """The frame of one character in the shop."""
    fill = '#fff6dc' if not selected else '#eaffd8'
    edge = P['wood_d'] if not selected else P['grass_d']
    out = [rect(3, 3, 234, 314, rx=28, fill=edge, stroke=OUT, sw=4)]
    out.append(rect(12, 12, 216, 288, rx=22, fill=fill))
    out.append(rect(24, 20, 192, 8, rx=4, fill=P['white'], opacity=0.7))
    out.append(rect(3, 3, 234, 314, rx=28, stroke=OUT, sw=4))
    return ''.join(out)


def build():
    body, defs = gem_machine()
    write('menu/gem_machine', 240, 300, body, defs)
    write('ui/bar', 400, 100, bar())
    write('ui/button_round_on', 80, 80, round_face('#bff59c', '#7cc15a', '#e8ffd8'))
    write('ui/tab', 220, 100, tab(False))
    write('ui/tab_on', 220, 100, tab(True))
    write('ui/bubble', 400, 140, bubble())
    write('ui/bubble_up', 400, 140, bubble_up())
    # Tab icons while their tab is not the active one: the same pictures, faded.
    write('ui/gem_off', 50, 50, g([gem(50)], opacity=0.45))
    write('ui/icon_character_off', 60, 60, g([ICONS['character']()], opacity=0.45))
    write('menu/card', 240, 320, card(False))
    write('menu/card_selected', 240, 320, card(True))
