"""Vehicles in every heading: a body drawn from above, turned to its
heading and seen from the front-top (depth squashed), standing as a prism
so that it has a side in shade. Headings are counter-clockwise from facing
right (0), a quarter turn (N/4) facing away."""

import math
import re

from core import Pen, light, dark, write, write_frames

SQ = 0.55  # how much the ground is squashed when seen from the camera


def hull(points):
    pts = sorted(set((round(x, 3), round(y, 3)) for x, y in points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


class Turn:
    """Local coordinates (x forward, y to the left) to the frame."""

    def __init__(self, cx, cy, a):
        self.cx, self.cy, self.c, self.s = cx, cy, math.cos(a), math.sin(a)

    def __call__(self, x, y, z=0.0):
        wx = x * self.c - y * self.s
        wy = x * self.s + y * self.c
        return (self.cx + wx, self.cy - wy * SQ - z)

    def pts(self, local, z=0.0):
        return [self(x, y, z) for x, y in local]

    def facing_away(self):
        return self.s > 0.2


def prism(p, t, local, z0, z1, top, side=None):
    """A shape raised from z0 to z1: its shaded side, then its top."""
    side = side or dark(top, 0.32)
    bottom = t.pts(local, z0)
    upper = t.pts(local, z1)
    p.poly(hull(bottom + upper), side)
    p.poly(upper, top)


def wheel_at(p, t, x, y, r=3.2):
    sx, sy = t(x, y, r * 0.6)
    p.ellipse(sx, sy, r * 0.75, r, 'black', width=0.8)
    p.ellipse(sx, sy, r * 0.3, r * 0.4, 'steel', stroke=False)


def shadow(p, t, rx, ry):
    pts = t.pts([(rx * math.cos(i * math.pi / 8), ry * math.sin(i * math.pi / 8)) for i in range(16)])
    p.poly(pts, '#000000', stroke=False, lit=False, opacity=0.18)


def boat(p, a, k):
    cx, cy = p.w / 2, p.h - 9
    bob = [0, 0.8][k % 2]
    t = Turn(cx, cy + bob, a)
    # Ripples around the hull.
    p.ellipse(cx, cy + 2, 20, 6, 'foam', stroke=False, lit=False, opacity=0.45)
    hullpts = [(18, 0), (12, 6), (-14, 6.5), (-16, 4), (-16, -4), (-14, -6.5), (12, -6)]
    prism(p, t, hullpts, 0, 5, 'white', side='red')
    deck = [(14, 0), (10, 4.5), (-13, 5), (-14, 3), (-14, -3), (-13, -5), (10, -4.5)]
    p.poly(t.pts(deck, 5), 'wood')
    prism(p, t, [(4, 3.5), (-7, 3.5), (-7, -3.5), (4, -3.5)], 5, 11, 'white', side='steel')
    # The windscreen towards the bow.
    ws = t.pts([(4.2, 3.2), (4.2, -3.2)], 10)
    p.line(ws[0][0], ws[0][1], ws[1][0], ws[1][1], 'glass2', 2.0)
    # An orange life ring on the cabin.
    rx, ry = t(-7.5, 0, 8)
    p.circle(rx, ry, 2.0, 'orange', width=0.8)


def offroad(p, a, k):
    cx, cy = p.w / 2, p.h - 10
    t = Turn(cx, cy, a)
    shadow(p, t, 17, 10)
    bounce = [0, 0.6][k % 2]
    for (x, y) in ((10, 7), (-10, 7)) if t.facing_away() else ():
        pass
    # Far wheels first.
    order = sorted([(10, 7), (-10, 7), (10, -7), (-10, -7)], key=lambda q: -t(q[0], q[1])[1])
    body = [(15, 7), (-15, 7), (-15, -7), (15, -7)]
    cabin = [(5, 6), (-11, 6), (-11, -6), (5, -6)]
    for q in order[:2]:
        wheel_at(p, t, *q)
    prism(p, t, body, 2.5 + bounce, 8 + bounce, 'olive')
    prism(p, t, cabin, 8 + bounce, 14 + bounce, light('olive', 0.1))
    # Windscreen, the roof's light bar and the rescue stripe.
    ws = t.pts([(5.2, 5.5), (5.2, -5.5)], 12 + bounce)
    p.line(ws[0][0], ws[0][1], ws[1][0], ws[1][1], 'glass', 2.4)
    lb = t.pts([(-2, 3), (-2, -3)], 14.6 + bounce)
    p.line(lb[0][0], lb[0][1], lb[1][0], lb[1][1], 'orange' if k % 2 else 'fire2', 2.0)
    st = t.pts([(15, 7.1), (-15, 7.1)], 5.5 + bounce)
    st2 = t.pts([(15, -7.1), (-15, -7.1)], 5.5 + bounce)
    for s in (st, st2):
        if s[0][1] > cy - 12:
            p.line(s[0][0], s[0][1], s[1][0], s[1][1], 'orange', 1.2)
    for q in order[2:]:
        wheel_at(p, t, *q)


def crane(p, a, k, build=None):
    cx, cy = p.w / 2, p.h - 10
    t = Turn(cx, cy, a)
    shadow(p, t, 18, 10)
    order = sorted([(10, 7), (-10, 7), (10, -7), (-10, -7)], key=lambda q: -t(q[0], q[1])[1])
    for q in order[:2]:
        wheel_at(p, t, *q)
    prism(p, t, [(16, 7), (-16, 7), (-16, -7), (16, -7)], 2.5, 7, 'yellow')
    prism(p, t, [(16, 6), (8, 6), (8, -6), (16, -6)], 7, 13, light('yellow', 0.1))
    ws = t.pts([(16.2, 5), (16.2, -5)], 11)
    p.line(ws[0][0], ws[0][1], ws[1][0], ws[1][1], 'glass', 2.0)
    # The jib, folded back over the body, its hook swinging.
    base = t(-6, 0, 9)
    tip = t(14, 0, 22 + (k % 2))
    p.line(base[0], base[1], tip[0], tip[1], 'ink', 3.4)
    p.line(base[0], base[1], tip[0], tip[1], 'orange', 2.0)
    p.line(tip[0], tip[1], tip[0], tip[1] + 7, 'ink', 0.8)
    p.rect(tip[0] - 1, tip[1] + 7, 2, 2, 'steel2', width=0.5)
    for q in order[2:]:
        wheel_at(p, t, *q)


def crane_build(p, side, k, high):
    """The crane at work beside a site: its jib up towards the side it
    faces, the hook going up and down."""
    cx, cy = p.w / 2, p.h - 8
    a = {'left': math.pi, 'right': 0.0, 'vert': math.pi / 2}[side]
    t = Turn(cx, cy, a)
    shadow(p, t, 16, 10)
    for q in ((9, 8), (-9, 8), (9, -8), (-9, -8)):
        wheel_at(p, t, *q)
    prism(p, t, [(14, 7), (-14, 7), (-14, -7), (14, -7)], 2.5, 7, 'yellow')
    # Outriggers on the ground.
    for sx in (-1, 1):
        f0 = t(0, sx * 7, 3)
        f1 = t(0, sx * 12, 0)
        p.line(f0[0], f0[1], f1[0], f1[1], 'ink', 2.0)
    base = t(-4, 0, 9)
    reach = 16 if high else 20
    lift = 30 if high else 22
    if side == 'vert':
        tip = (cx + 6, 4.0 if high else 10.0)
    else:
        tip = t(reach, 0, lift)
    p.line(base[0], base[1], tip[0], tip[1], 'ink', 3.6)
    p.line(base[0], base[1], tip[0], tip[1], 'orange', 2.2)
    hook = [4, 8, 12, 8][k % 4]
    p.line(tip[0], tip[1], tip[0], tip[1] + hook, 'ink', 0.8)
    p.rect(tip[0] - 3, tip[1] + hook, 6, 4, 'wood', width=0.6)
    prism(p, t, [(2, 5), (-8, 5), (-8, -5), (2, -5)], 7, 13, light('yellow', 0.15))


def helicopter(p, a):
    cx, cy = p.w / 2, p.h - 8
    t = Turn(cx, cy, a)
    # Skids.
    for y in (5.5, -5.5):
        s0, s1 = t(11, y, 0), t(-9, y, 0)
        p.line(s0[0], s0[1], s1[0], s1[1], 'ink', 1.6)
    tail = [(-6, 1.6), (-24, 1.0), (-24, -1.0), (-6, -1.6)]
    prism(p, t, tail, 9, 12, 'red')
    fin = t(-24, 0, 12)
    p.poly([fin, t(-25, 0, 19), t(-21, 0, 12)], 'white')
    body = [(12, 0), (9, 5), (-2, 6), (-8, 4), (-8, -4), (-2, -6), (9, -5)]
    prism(p, t, body, 3, 14, 'red')
    bubble = t.pts([(12, 0), (9, 4.5), (5, 5), (5, -5), (9, -4.5)], 13)
    p.poly(bubble, 'glass')
    # A white band with a cross on the side.
    c = t(-2, 0, 8.5)
    p.rect(c[0] - 2.4, c[1] - 2.4, 4.8, 4.8, 'white', r=0.8, width=0.6)
    p.rect(c[0] - 0.6, c[1] - 1.8, 1.2, 3.6, 'red', stroke=False, lit=False)
    p.rect(c[0] - 1.8, c[1] - 0.6, 3.6, 1.2, 'red', stroke=False, lit=False)
    m = t(0, 0, 14)
    p.rect(m[0] - 1, m[1] - 3, 2, 3, 'steel2', width=0.6)


def rotor(p, k, fast):
    cx, cy = p.w / 2, p.h / 2
    if fast:
        p.ellipse(cx, cy, 30, 3.2, 'silver', stroke=False, lit=False, opacity=0.35 + 0.1 * (k % 2))
        p.ellipse(cx, cy, 30, 3.2, None, stroke='steel2', width=0.6, opacity=0.6)
    a = k * math.pi / (4 if not fast else 2) + 0.3
    for i in range(2):
        b = a + i * math.pi / 2
        x, y = 30 * math.cos(b), 3.4 * math.sin(b)
        p.line(cx - x, cy - y, cx + x, cy + y, 'ink', 2.2 if not fast else 1.6,
               opacity=1.0 if not fast else 0.7)
        p.line(cx - x, cy - y, cx + x, cy + y, 'black', 1.2 if not fast else 0.8, opacity=1.0 if not fast else 0.7)
    p.circle(cx, cy, 1.6, 'steel2', width=0.6)


def lift_cabin(p, a):
    cx, cy = p.w / 2, p.h / 2 + 6
    t = Turn(cx, cy, a)
    prism(p, t, [(8, 6), (-8, 6), (-8, -6), (8, -6)], 0, 12, 'steel', side='slate')
    ws = t.pts([(8.1, 4.5), (8.1, -4.5)], 8)
    p.line(ws[0][0], ws[0][1], ws[1][0], ws[1][1], 'glass', 3.0)
    top = t(0, 0, 12)
    p.line(top[0], top[1], top[0], 0, 'ink', 1.0)
    p.circle(top[0], top[1] - 1, 1.5, 'steel2', width=0.6)


def plane(p, k):
    cx, cy = p.w / 2, p.h / 2 + 2
    # Seen from the side, flying right: wings, fuselage, tail, a blurred
    # propeller at the nose.
    p.poly([(cx - 8, cy), (cx + 8, cy), (cx - 2, cy + 12), (cx - 12, cy + 12)], dark('silver', 0.25))
    p.path('M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z' % (cx + 44, cy, cx + 44, cy - 7, cx + 30, cy - 7,
                                                          cx - 42, cy - 4, cx - 50, cy + 2, cx - 40, cy + 4), 'silver')
    p.poly([(cx - 42, cy - 4), (cx - 52, cy - 16), (cx - 46, cy - 16), (cx - 34, cy - 4)], 'red')
    for i in range(5):
        p.circle(cx + 20 - i * 9, cy - 3, 1.6, 'glass2', width=0.6)
    p.line(cx - 40, cy + 1, cx + 44, cy + 1, 'red', 1.4)
    p.poly([(cx - 6, cy - 1), (cx + 10, cy - 1), (cx - 2, cy - 8), (cx - 14, cy - 8)], 'silver')
    p.ellipse(cx + 46, cy - 2, 1.2, 9 if k % 2 == 0 else 6, 'steel2', opacity=0.7, width=0.6)


HEADINGS = {'boat': (24, boat), 'offroad': (16, offroad), 'crane': (16, crane)}


def draw_sprite(atlas, name, w, h, frames):
    if atlas == 'vehicles':
        m = re.match(r'^(boat|offroad|crane)(\d+)$', name)
        if m:
            n, fn = HEADINGS[m.group(1)]
            a = 2 * math.pi * int(m.group(2)) / n
            return write_frames(atlas, name, w, h, frames, lambda p, k: fn(p, a, k))
        m = re.match(r'^crane_build_(left|right|vert)(2?)$', name)
        if m:
            return write_frames(atlas, name, w, h, frames, lambda p, k: crane_build(p, m.group(1), k, m.group(2) == '2'))
        if name == 'helicopter_base':
            return write_frames(atlas, name, w, h, frames, lambda p, k: helicopter(p, 2 * math.pi * k / frames))
        if name.startswith('helicopter_screw'):
            return write_frames(atlas, name, w, h, frames, lambda p, k: rotor(p, k, name.endswith('1')))
        if name == 'plane':
            return write_frames(atlas, name, w, h, frames, plane)
    if atlas == 'places':
        m = re.match(r'^lift_0(\d+)$', name)
        if m:
            return write_frames(atlas, name, w, h, frames, lambda p, k: lift_cabin(p, 2 * math.pi * int(m.group(1)) / 16))
    return False
