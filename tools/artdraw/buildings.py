"""Buildings seen from the front and a little from the right, light from
the top left: the production buildings in three levels and their
construction looks, the service buildings, the plot, the flag and the icons
drawn over buildings."""

import math
import re

from core import Pen, light, dark, mix, write

DEPTH = (14.0, -9.0)


def box(p, x, yg, w, h, wall, side=None, top=None):
    dx, dy = DEPTH
    side = side or dark(wall, 0.28)
    p.poly([(x + w, yg), (x + w + dx, yg + dy), (x + w + dx, yg - h + dy), (x + w, yg - h)], side)
    p.rect(x, yg - h, w, h, wall)
    if top:
        p.poly([(x, yg - h), (x + w, yg - h), (x + w + dx, yg - h + dy), (x + dx, yg - h + dy)], top)


def gable(p, x, yg, w, h, rh, roof, front_wall):
    dx, dy = DEPTH
    top = yg - h
    p.poly([(x + w / 2, top - rh), (x + w + 2, top + 1), (x + w + 2 + dx, top + 1 + dy), (x + w / 2 + dx, top - rh + dy)],
           roof)
    p.poly([(x - 2, top + 1), (x + w + 2, top + 1), (x + w / 2, top - rh)], front_wall)
    p.line(x - 2, top + 1, x + w / 2, top - rh, dark(roof, 0.2), 2.0)
    p.line(x + w / 2, top - rh, x + w + 2, top + 1, dark(roof, 0.2), 2.0)


def flat_roof(p, x, yg, w, h, roof):
    dx, dy = DEPTH
    top = yg - h
    p.poly([(x - 1, top), (x + w + 1, top), (x + w + 1 + dx, top + dy), (x - 1 + dx, top + dy)], roof)
    p.rect(x - 1.5, top - 1.5, w + 3, 3, dark(roof, 0.1))


def window(p, x, y, w=7, h=7, lit=False):
    p.rect(x, y, w, h, 'fire2' if lit else 'glass')
    p.line(x + w / 2, y, x + w / 2, y + h, 'white', 0.8)
    p.line(x, y + h / 2, x + w, y + h / 2, 'white', 0.8)


def door(p, cx, yg, w=9, h=14, color='brown'):
    p.rect(cx - w / 2, yg - h, w, h, color, r=1.0)
    p.circle(cx + w / 2 - 2, yg - h / 2, 0.8, 'gold', stroke=False)


def smoke(p, x, y, k):
    for i in range(3):
        t = (i + k * 0.5)
        p.circle(x + t * 2.2, y - t * 5, 2.2 + t * 0.9, 'smoke2', stroke=False, opacity=max(0.15, 0.7 - t * 0.18))


def ground(p, cx, yg, rx):
    p.ellipse(cx + 6, yg - 1, rx, 5, '#000000', stroke=False, lit=False, opacity=0.16)


KINDS = {
    'house': dict(wall='cream', roof='roof_red', sign='coin'),
    'sawmill': dict(wall='wood', roof='roof_brown', sign='saw'),
    'burger': dict(wall='white', roof='red', sign='burger'),
    'gas': dict(wall='slate', roof='roof_grey', sign='derrick'),
    'dogfood': dict(wall='tan', roof='roof_brown', sign='bone'),
    'base': dict(wall='blue', roof='roof_blue', sign='base'),
    'firestation': dict(wall='red', roof='roof_grey', sign='fire'),
    'hospital': dict(wall='white', roof='roof_green', sign='cross'),
    'seaport': dict(wall='teal', roof='roof_teal', sign='anchor'),
    'police': dict(wall='navy', roof='roof_blue', sign='police'),
    'finish_base': dict(wall='cream', roof='roof_blue', sign='finish'),
    'garage': dict(wall='olive', roof='roof_grey', sign='garage'),
    'lift_base_': dict(wall='steel', roof='roof_grey', sign='lift'),
    'kennel': dict(wall='brown', roof='roof_red', sign='kennel'),
    'cranebase': dict(wall='orange', roof='roof_grey', sign='crane'),
    'radar': dict(wall='#8a84a8', roof='roof_grey', sign='radar'),
    'airport': dict(wall='#8a84a8', roof='roof_blue', sign='tower'),
    'railstation': dict(wall='#c8785a', roof='roof_grey', sign='rail'),
}


def sign(p, kind, x, y, k, s=1.0):
    """The trade's sign, centred at (x, y)."""
    if kind == 'coin':
        p.circle(x, y, 5 * s, 'gold')
        p.line(x, y - 3 * s, x, y + 3 * s, dark('gold', 0.35), 1.2)
    elif kind == 'saw':
        p.circle(x, y, 5.5 * s, 'silver')
        for i in range(8):
            a = i * math.pi / 4 + k * 0.4
            p.poly([(x + 5.5 * s * math.cos(a), y + 5.5 * s * math.sin(a)),
                    (x + 7.2 * s * math.cos(a + 0.2), y + 7.2 * s * math.sin(a + 0.2)),
                    (x + 5.5 * s * math.cos(a + 0.4), y + 5.5 * s * math.sin(a + 0.4))], 'silver', width=0.6)
        p.circle(x, y, 1.4 * s, 'steel2')
    elif kind == 'burger':
        p.path('M %s %s Q %s %s %s %s Z' % (x - 6 * s, y - 0.5, x, y - 7 * s, x + 6 * s, y - 0.5), 'tan')
        p.rect(x - 6.5 * s, y - 0.5, 13 * s, 2.0 * s, 'green', r=1)
        p.rect(x - 6.5 * s, y + 1.5 * s, 13 * s, 2.2 * s, 'brown2', r=1)
        p.rect(x - 6 * s, y + 3.7 * s, 12 * s, 2.4 * s, 'tan', r=1.2)
    elif kind == 'bone':
        bone(p, x, y, 6 * s)
    elif kind == 'cross':
        p.rect(x - 6 * s, y - 6 * s, 12 * s, 12 * s, 'white', r=1.5)
        p.rect(x - 1.6 * s, y - 4.5 * s, 3.2 * s, 9 * s, 'red', stroke=False)
        p.rect(x - 4.5 * s, y - 1.6 * s, 9 * s, 3.2 * s, 'red', stroke=False)
    elif kind == 'anchor':
        p.circle(x, y - 4 * s, 1.4 * s, None)
        p.line(x, y - 2.6 * s, x, y + 5 * s, 'ink', 1.6)
        p.path('M %s %s Q %s %s %s %s' % (x - 5 * s, y + 2 * s, x, y + 8 * s, x + 5 * s, y + 2 * s), None, width=1.6)
        p.line(x - 3 * s, y - 1 * s, x + 3 * s, y - 1 * s, 'ink', 1.4)
    elif kind == 'police':
        p.poly([(x, y - 6 * s), (x + 5 * s, y - 3 * s), (x + 4 * s, y + 4 * s), (x, y + 6.5 * s), (x - 4 * s, y + 4 * s),
                (x - 5 * s, y - 3 * s)], 'gold')
        p.circle(x, y, 2 * s, 'navy', width=0.6)
    elif kind == 'fire':
        flame(p, x, y + 5 * s, 7 * s, 10 * s, k)
    elif kind == 'base':
        p.circle(x, y, 6 * s, 'orange')
        p.rect(x - 1.4 * s, y - 4 * s, 2.8 * s, 8 * s, 'white', stroke=False)
        p.rect(x - 4 * s, y - 1.4 * s, 8 * s, 2.8 * s, 'white', stroke=False)
    elif kind == 'finish':
        for i in range(4):
            for j in range(3):
                p.rect(x - 6 * s + i * 3 * s, y - 4.5 * s + j * 3 * s, 3 * s, 3 * s,
                       'black' if (i + j) % 2 else 'white', stroke=False, lit=False)
        p.rect(x - 6 * s, y - 4.5 * s, 12 * s, 9 * s, None)
    elif kind == 'garage':
        p.circle(x - 2 * s, y, 3 * s, None, width=1.6)
        p.line(x, y + 1.5 * s, x + 5 * s, y + 6 * s, 'steel2', 2.2)
    elif kind == 'kennel':
        bone(p, x, y, 5 * s)
    elif kind == 'lift':
        p.circle(x, y, 4.5 * s, 'steel')
        p.circle(x, y, 1.3 * s, 'steel2')
        p.line(x - 4.5 * s, y, x - 4.5 * s, y + 9 * s, 'ink', 0.9)
    elif kind == 'crane':
        p.poly([(x - 6 * s, y + 5 * s), (x + 6 * s, y - 5 * s), (x + 6 * s, y - 2 * s), (x - 3 * s, y + 5 * s)], 'yellow')
    elif kind == 'radar':
        p.path('M %s %s Q %s %s %s %s Z' % (x - 6 * s, y - 4 * s, x - 2 * s, y + 7 * s, x + 6 * s, y + 2 * s), 'silver')
    elif kind == 'tower':
        p.poly([(x - 4 * s, y + 5 * s), (x + 4 * s, y + 5 * s), (x, y - 5 * s)], 'steel')
    elif kind == 'rail':
        p.circle(x, y, 5 * s, 'white')
        p.line(x, y, x, y - 3.5 * s, 'ink', 1.0)
        p.line(x, y, x + 2.5 * s, y, 'ink', 1.0)
    elif kind == 'derrick':
        p.circle(x, y, 5 * s, 'black')
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (x, y - 4 * s, x + 3.5 * s, y + 1 * s, x, y + 3 * s,
                                                      x - 3.5 * s, y + 1 * s, x, y - 4 * s), 'orange', width=0.6)


def bone(p, x, y, r):
    p.rect(x - r * 0.8, y - r * 0.22, r * 1.6, r * 0.44, 'white', stroke=False)
    for sx in (-1, 1):
        for sy in (-1, 1):
            p.circle(x + sx * r * 0.85, y + sy * r * 0.25, r * 0.3, 'white')
    p.rect(x - r * 0.8, y - r * 0.22, r * 1.6, r * 0.44, 'white', stroke=False)
    p.line(x - r * 0.7, y - r * 0.22, x + r * 0.7, y - r * 0.22, 'ink', 0.8)
    p.line(x - r * 0.7, y + r * 0.22, x + r * 0.7, y + r * 0.22, 'ink', 0.8)


def flame(p, x, y, w, h, k, outer='fire', inner='fire2'):
    """A flame standing on (x, y), w wide and h tall, its tip swaying with k."""
    sway = [0, 1.2, 0, -1.2][k % 4] * w / 8
    p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
        x - w / 2, y, x - w / 2 - 1, y - h * 0.55, x + sway, y - h,
        x + w / 2 + 1, y - h * 0.55, x + w / 2, y, x, y + w * 0.15, x - w / 2, y), outer, width=0.8)
    p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
        x - w / 4, y, x - w / 4, y - h * 0.4, x + sway * 0.6, y - h * 0.62, x + w / 4, y - h * 0.4, x + w / 4, y),
        inner, stroke=False)


def extra(p, kind, x, yg, w, h, level, k):
    """What stands beside a building of this kind."""
    if kind == 'sawmill':
        for i in range(min(3, level + 1)):
            for j in range(3 - i):
                p.circle(x - 8 + j * 5 + i * 2.5, yg - 3 - i * 4.5, 2.6, 'wood')
                p.circle(x - 8 + j * 5 + i * 2.5, yg - 3 - i * 4.5, 1.0, 'tan', stroke=False)
    elif kind == 'gas':
        # The pump jack nodding beside its tank.
        a = [0.25, 0.0, -0.25, 0.0][k % 4] if k >= 0 else 0
        bx, by = x + w + 4, yg - 20
        p.poly([(bx - 5, yg - 1), (bx, by), (bx + 5, yg - 1)], None, width=1.6)
        p.line(bx - 5, yg - 1, bx, by, 'steel2', 2)
        p.line(bx + 5, yg - 1, bx, by, 'steel2', 2)
        ex, ey = math.cos(a) * 12, math.sin(a) * 12
        p.line(bx - ex, by - ey, bx + ex, by + ey, 'ink', 4)
        p.line(bx - ex, by - ey, bx + ex, by + ey, 'orange', 2.4)
        p.rect(bx + ex - 1.5, by + ey, 3, 5, 'black')
    elif kind == 'burger':
        # A striped awning over the door.
        for i in range(6):
            p.rect(x + i * w / 6, yg - h + 2, w / 6, 5, 'red' if i % 2 == 0 else 'white', width=0.6)
    elif kind == 'dogfood':
        for i in range(level + 1):
            p.rect(x - 10 + i * 6, yg - 8, 5, 8, 'red', r=1)
            p.rect(x - 10 + i * 6, yg - 6, 5, 2.5, 'white', stroke=False)
    elif kind == 'house' and level >= 1:
        # A small fence and a flower box.
        for i in range(5):
            p.rect(x - 12 + i * 2.5, yg - 7, 1.6, 7, 'white', width=0.6)
        p.line(x - 12.5, yg - 5, x - 1, yg - 5, 'ink', 0.8)


def building(p, kind, level, k, big=False):
    """The built look of a building of kind at level (0 to 2); k is the
    animation frame."""
    look = KINDS[kind]
    W0 = p.w
    yg = p.h - 6
    cx = W0 / 2 - 6
    w = [44, 50, 56][level] * (1.25 if big else 1.0)
    h = [24, 30, 38][level] * (1.1 if big else 1.0)
    x = cx - w / 2
    ground(p, W0 / 2, yg, w / 2 + 14)
    wall = look['wall']
    roof = look['roof']
    if level >= 1 and kind not in ('gas',):
        # A lower wing on the left.
        ww, wh = 16, h * 0.6
        box(p, x - ww + 2, yg, ww, wh, dark(wall, 0.08))
        flat_roof(p, x - ww + 2, yg, ww, wh, roof)
        window(p, x - ww + 6, yg - wh + 4, 6, 6, lit=k == 1 and kind == 'house')
    flat = kind in ('firestation', 'hospital', 'police', 'garage', 'airport', 'radar', 'cranebase', 'seaport',
                    'lift_base_')
    box(p, x, yg, w, h, wall)
    if flat:
        flat_roof(p, x, yg, w, h, roof)
    else:
        gable(p, x, yg, w, h, 14 + level * 2, roof, wall)
    # Chimney with smoke (houses, burger, sawmill, dogfood).
    if kind in ('house', 'burger', 'sawmill', 'dogfood', 'kennel', 'railstation'):
        chx = x + w * 0.72
        p.rect(chx, yg - h - 12, 5, 10, 'roof_red' if kind != 'house' else 'stone2')
        smoke(p, chx + 2.5, yg - h - 15, k)
    # Windows in rows, the door at the foot in the middle (its point).
    rows = 1 if h < 30 else 2
    for r in range(rows):
        wy = yg - h + 5 + r * 13
        for wx in (x + 5, x + w - 12):
            window(p, wx, wy, lit=(k == 1 and (r + int(wx)) % 2 == 0 and kind in ('house', 'hospital', 'base')))
    dc = p.w / 2
    if kind in ('firestation', 'garage'):
        gw = w * 0.46
        p.rect(dc - gw / 2, yg - 18, gw, 18, 'stone2' if kind == 'garage' else 'white')
        for i in range(1, 5):
            p.line(dc - gw / 2 + 1, yg - 18 + i * 3.6, dc + gw / 2 - 1, yg - 18 + i * 3.6, 'ink', 0.6)
    else:
        door(p, dc, yg, 9, min(15, h - 6))
    # The sign over the door or on the roof.
    if flat:
        sx, sy = x + w / 2, yg - h - 7
        p.rect(sx - 8, sy - 7, 16, 13, 'white' if kind != 'hospital' else 'white', r=1.5)
        sign(p, look['sign'], sx, sy - 0.5, k, 0.8)
    else:
        sign(p, look['sign'], x + w / 2, yg - h - 5, k, 0.85 + level * 0.1)
    if kind == 'police':
        p.rect(x + w - 8, yg - h - 7, 5, 4, 'blue' if k % 2 == 0 else 'red', r=1)
    if kind == 'firestation':
        p.rect(x + w - 10, yg - h - 7, 5, 4, 'red' if k % 2 == 0 else 'fire2', r=1)
    if kind == 'seaport':
        # A pier into the water with a post.
        p.poly([(x + w, yg - 1), (x + w + 18, yg - 1), (x + w + 22, yg - 6), (x + w + 6, yg - 6)], 'wood')
        p.rect(x + w + 16, yg - 12, 2.5, 11, 'wood2')
    if kind == 'radar':
        a = [0, 1, 0, -1][k % 4]
        p.rect(x + w / 2 + 10, yg - h - 16, 2, 10, 'steel2')
        p.path('M %s %s Q %s %s %s %s Z' % (x + w / 2 + 3 + a, yg - h - 24, x + w / 2 + 6, yg - h - 10,
                                        x + w / 2 + 20 - a, yg - h - 16), 'silver')
    if kind == 'airport':
        tx = x + w - 10
        p.rect(tx, yg - h - 20, 8, 20, 'steel')
        p.rect(tx - 3, yg - h - 28, 14, 8, 'glass')
        p.line(x - 4, yg - h - 10, x - 4, yg, 'ink', 1.0)
        p.poly([(x - 4, yg - h - 10), (x + 6 - (k % 2) * 2, yg - h - 8), (x - 4, yg - h - 6)], 'orange', width=0.6)
    if kind == 'cranebase':
        p.line(x + w - 6, yg - h, x + w - 6, yg - h - 26, 'ink', 3)
        p.line(x + w - 6, yg - h, x + w - 6, yg - h - 26, 'yellow', 1.8)
        p.line(x + w - 18, yg - h - 26, x + w + 12, yg - h - 26, 'ink', 3)
        p.line(x + w - 18, yg - h - 26, x + w + 12, yg - h - 26, 'yellow', 1.8)
        p.line(x + w + 8, yg - h - 26, x + w + 8, yg - h - 14 + k, 'ink', 0.8)
    if kind == 'lift_base_':
        p.rect(x + w / 2 - 2, yg - h - 22, 4, 22, 'steel2')
        p.circle(x + w / 2, yg - h - 24, 4, 'steel')
    if kind == 'kennel':
        p.circle(dc, yg - 6, 3, 'black', stroke=False, lit=False)
    extra(p, kind, x, yg, w, h, level, k)
    if kind == 'base' or level == 2:
        fx = x + 3
        p.line(fx, yg - h, fx, yg - h - 18, 'ink', 1.2)
        wave = [0, 1, 0, -1][k % 4]
        p.path('M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z' % (fx, yg - h - 18, fx + 4, yg - h - 20 + wave, fx + 9,
                                                              yg - h - 18, fx + 9, yg - h - 13, fx + 4,
                                                              yg - h - 15 + wave, fx, yg - h - 13), 'orange', width=0.7)


def ruin(p, kind, level, stage):
    """The construction look: stage 0 a ruin, 1 walls rising in scaffolding,
    2 the walls whole under the bare rafters; the last frame is the built
    look itself."""
    look = KINDS[kind]
    yg = p.h - 6
    cx = p.w / 2 - 6
    w = [44, 50, 56][level]
    h = [24, 30, 38][level]
    x = cx - w / 2
    wall = look['wall']
    ground(p, p.w / 2, yg, w / 2 + 14)
    if stage == 0:
        # Broken walls, a gap where the roof was, rubble and a charred beam.
        gr = mix(wall, 'stone2', 0.45)
        p.poly([(x, yg), (x, yg - h * 0.7), (x + 8, yg - h * 0.55), (x + 14, yg - h * 0.8), (x + 20, yg - h * 0.35),
                (x + 30, yg - h * 0.5), (x + 38, yg - h * 0.3), (x + w, yg - h * 0.6), (x + w, yg)], gr)
        dx, dy = DEPTH
        p.poly([(x + w, yg), (x + w + dx, yg + dy), (x + w + dx, yg - h * 0.4 + dy), (x + w, yg - h * 0.6)], dark(gr, 0.3))
        p.rect(x + 6, yg - h * 0.45, 6, 6, 'ink', stroke=False, opacity=0.6)
        p.line(x - 4, yg - 3, x + 24, yg - h * 0.9, 'ink', 3.4)
        p.line(x - 4, yg - 3, x + 24, yg - h * 0.9, 'wood2', 2.2)
        for i, (rx, ry, rr) in enumerate([(x + 4, yg - 2, 4), (x + 14, yg - 1, 3), (x + w - 6, yg - 2, 4.5),
                                          (x + w + 6, yg - 5, 3), (x + 24, yg - 2, 3.5)]):
            p.ellipse(rx, ry, rr + 1.5, rr * 0.7, 'stone' if i % 2 else 'stone2')
        # The trade's sign fallen into the rubble says what stood here.
        q = Pen(p.w, p.h)
        sx, sy = x + w * 0.62, yg - h * 0.38
        q.rect(sx - 6.5, sy - 6, 13, 12, 'white', r=1.5, width=0.8)
        sign(q, look['sign'], sx, sy, 0, 0.7)
        p.group(q, transform='rotate(-24 %s %s)' % (round(sx, 2), round(sy, 2)))
        p.circle(x + w - 10, yg - h * 0.6 - 8, 3, 'smoke2', stroke=False, opacity=0.5)
        p.circle(x + w - 7, yg - h * 0.6 - 14, 4, 'smoke2', stroke=False, opacity=0.35)
        return
    frac = 0.55 if stage == 1 else 1.0
    box(p, x, yg, w, h * frac, wall)
    if stage == 1:
        # Bricks showing where the wall still ends.
        for i in range(int(w // 8)):
            p.rect(x + i * 8 + (4 if i % 2 else 0) * 0, yg - h * frac - 3, 7, 3, mix(wall, 'stone', 0.3), width=0.6)
    else:
        # Rafters of the roof still bare.
        top = yg - h
        rh = 14 + level * 2
        for t in (0.0, 0.35, 0.7, 1.0):
            dx, dy = DEPTH[0] * t, DEPTH[1] * t
            p.line(x - 2 + dx, top + 1 + dy, x + w / 2 + dx, top - rh + dy, 'wood2', 1.6)
            p.line(x + w / 2 + dx, top - rh + dy, x + w + 2 + dx, top + 1 + dy, 'wood2', 1.6)
        p.line(x + w / 2, top - rh, x + w / 2 + DEPTH[0], top - rh + DEPTH[1], 'wood2', 1.6)
        window(p, x + 5, yg - h + 5)
        window(p, x + w - 12, yg - h + 5)
    door(p, p.w / 2, yg, 9, min(13, h * frac - 3), 'wood2')
    # Scaffolding in front.
    sx0, sx1 = x - 4, x + w + 4
    top = yg - h * frac - 6
    for sx in (sx0, sx0 + (sx1 - sx0) / 2, sx1):
        p.line(sx, yg, sx, top, 'ink', 2.4)
        p.line(sx, yg, sx, top, 'tan', 1.4)
    for sy in (yg - 10, top + 2):
        p.line(sx0 - 1, sy, sx1 + 1, sy, 'ink', 2.6)
        p.line(sx0 - 1, sy, sx1 + 1, sy, 'wood', 1.6)
    p.line(sx0, yg, sx0 + (sx1 - sx0) / 2, top + 2, 'tan', 1.0)
    # A pile of planks.
    for i in range(3):
        p.rect(x + w + 2, yg - 3 - i * 2.5, 14, 2.5, 'wood', width=0.6)


def draw_sprite(atlas, name, w, h, frames):
    if atlas not in ('buildings', 'places'):
        return False
    m = re.match(r'^(house|sawmill|burger|gas|dogfood|base|firestation|hospital|seaport|police|finish_base|garage|'
                 r'lift_base_|kennel|cranebase|radar|airport|railstation)(\d?)(_br)?$', name)
    if not m:
        return False
    kind, num, br = m.group(1), m.group(2), m.group(3)
    production = kind in ('house', 'sawmill', 'burger', 'gas', 'dogfood')
    level = int(num) if production and num else (min(2, int(num)) if kind == 'base' and num else 1)
    if kind == 'finish_base':
        level = 1
    pens = []
    for k in range(frames):
        p = Pen(w, h)
        if br:
            if k == frames - 1:
                building(p, kind, level, 0)
            else:
                ruin(p, kind, level, min(2, k))
        else:
            building(p, kind, level, k)
        pens.append(p)
    write(atlas, name, w, h, pens)
    return True
