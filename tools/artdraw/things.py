"""Everything else a player sees in a level: resources and items, barriers,
scenery, machines, the train, ruins, the scene's markers and bars, the
map's places, the talks' faces, and the GUI's icons."""

import math
import random
import re

from core import Pen, PAL, light, dark, mix, write
import buildings
import vehicles
import animals
from buildings import flame, bone, smoke

# --- Resources ---------------------------------------------------------------


def res_food(p, cx, cy, s):
    # Two apples and a loaf in a basket.
    p.path('M %s %s L %s %s L %s %s L %s %s Z' % (cx - 9 * s, cy - 1 * s, cx + 9 * s, cy - 1 * s, cx + 7 * s, cy + 6 * s,
                                               cx - 7 * s, cy + 6 * s), 'wood')
    p.ellipse(cx + 2.5 * s, cy - 3 * s, 5.5 * s, 3.2 * s, 'tan')
    p.circle(cx - 4 * s, cy - 3.5 * s, 3.6 * s, 'red')
    p.line(cx - 4 * s, cy - 7 * s, cx - 3 * s, cy - 9 * s, 'brown2', 1.0)
    p.ellipse(cx - 1.6 * s, cy - 8.4 * s, 1.8 * s, 0.9 * s, 'leaf', width=0.6)
    for i in range(3):
        p.line(cx - 7 * s + i * 5 * s, cy + 0.5 * s, cx - 6 * s + i * 5 * s, cy + 5 * s, 'wood2', 0.7)


def res_wood(p, cx, cy, s):
    for i, (x, y) in enumerate([(-5, 2), (5, 2), (0, -4)]):
        X, Y = cx + x * s, cy + y * s
        p.rect(X - 8 * s, Y - 3 * s, 14 * s, 6 * s, 'wood', r=1)
        p.ellipse(X + 6 * s, Y, 2.2 * s, 3 * s, 'tan')
        p.ellipse(X + 6 * s, Y, 1.0 * s, 1.5 * s, None, stroke='wood2', width=0.6)


def res_money(p, cx, cy, s):
    for i in range(4):
        p.ellipse(cx - 4 * s, cy + 4 * s - i * 2.2 * s, 6 * s, 2.2 * s, 'gold')
    p.circle(cx + 4 * s, cy - 1 * s, 6 * s, 'gold')
    p.circle(cx + 4 * s, cy - 1 * s, 4.2 * s, None, stroke=dark('gold', 0.35), width=0.8)
    p.line(cx + 4 * s, cy - 3.5 * s, cx + 4 * s, cy + 1.5 * s, dark('gold', 0.4), 1.4)


def res_gas(p, cx, cy, s):
    p.rect(cx - 6 * s, cy - 5 * s, 12 * s, 13 * s, 'red', r=1.5)
    p.path('M %s %s L %s %s L %s %s L %s %s Z' % (cx + 1 * s, cy - 5 * s, cx + 4 * s, cy - 9 * s, cx + 6 * s,
                                               cy - 8 * s, cx + 4 * s, cy - 5 * s), 'steel', width=0.8)
    p.rect(cx - 4.5 * s, cy - 7.5 * s, 5 * s, 2.5 * s, 'red2', r=1)
    p.line(cx - 4 * s, cy - 3 * s, cx + 4 * s, cy + 6 * s, dark('red', 0.35), 1.0)
    p.line(cx + 4 * s, cy - 3 * s, cx - 4 * s, cy + 6 * s, dark('red', 0.35), 1.0)


def res_bone(p, cx, cy, s):
    bone(p, cx - 2 * s, cy + 2 * s, 7 * s)
    bone(p, cx + 3 * s, cy - 2.5 * s, 6 * s)


RES = {'food': res_food, 'wood': res_wood, 'money': res_money, 'gas': res_gas, 'boneres': res_bone}


def resource(p, kind, pile):
    w, h = p.w, p.h
    s = min(w / 24.0, h / 18.0) * (0.9 if pile else 1.0)
    cx, cy = w / 2, h / 2 + (1 if not pile else 0)
    p.ellipse(cx, h - 4, w * 0.4, 2.5, '#000000', stroke=False, lit=False, opacity=0.16)
    if pile and kind != 'gas':
        RES[kind](p, cx - 6 * s * 0.6, cy + 2, s * 0.75)
        RES[kind](p, cx + 6 * s * 0.6, cy + 2, s * 0.75)
        RES[kind](p, cx, cy - 2, s * 0.8)
    elif pile:
        RES[kind](p, cx - 5 * s * 0.6, cy + 1, s * 0.75)
        RES[kind](p, cx + 6 * s * 0.6, cy + 1, s * 0.75)
    else:
        RES[kind](p, cx, cy, s)


def spark(p, k):
    cx, cy = p.w / 2, p.h / 2
    r = [3, 6, 7.5, 4][k % 4]
    p.poly([(cx, cy - r), (cx + r * 0.25, cy - r * 0.25), (cx + r, cy), (cx + r * 0.25, cy + r * 0.25), (cx, cy + r),
            (cx - r * 0.25, cy + r * 0.25), (cx - r, cy), (cx - r * 0.25, cy - r * 0.25)], 'white', stroke=False,
           lit=False, opacity=0.9)
    p.circle(cx, cy, r * 0.25, 'fire2', stroke=False, lit=False)


def star_pts(cx, cy, r, inner=0.45, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        a = rot + i * math.pi / n
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star(p, cx, cy, r, color='gold', width=1.0):
    p.poly(star_pts(cx, cy, r), color, width=width)


BONUS = {'people': 'man', 'food': 'food', 'wood': 'wood', 'money': 'money', 'helicopter': 'heli', 'boat': 'boat',
         'offroader': 'car', 'offroad': 'car', 'bone': 'boneres', 'gas': 'gas'}


def speed_icon(p, what, cx, cy, s):
    if what in RES:
        RES[what](p, cx, cy, s)
    elif what == 'man':
        p.circle(cx, cy - 4 * s, 3 * s, 'skin')
        p.rect(cx - 3.5 * s, cy - 1 * s, 7 * s, 8 * s, 'teal', r=2)
    elif what == 'heli':
        p.ellipse(cx, cy, 7 * s, 4 * s, 'red')
        p.line(cx - 9 * s, cy - 5 * s, cx + 9 * s, cy - 5 * s, 'ink', 1.4)
        p.line(cx - 6 * s, cy, cx - 13 * s, cy - 1 * s, 'ink', 2.0)
        p.ellipse(cx + 3 * s, cy - 1 * s, 3 * s, 2 * s, 'glass', width=0.6)
    elif what == 'boat':
        p.path('M %s %s L %s %s L %s %s L %s %s Z' % (cx - 9 * s, cy, cx + 9 * s, cy, cx + 6 * s, cy + 5 * s,
                                                   cx - 7 * s, cy + 5 * s), 'white')
        p.rect(cx - 4 * s, cy - 5 * s, 7 * s, 5 * s, 'red')
    elif what == 'car':
        p.rect(cx - 9 * s, cy - 2 * s, 18 * s, 6 * s, 'olive', r=1.5)
        p.rect(cx - 5 * s, cy - 7 * s, 10 * s, 5 * s, light('olive', 0.2), r=1)
        p.circle(cx - 5 * s, cy + 4 * s, 2.5 * s, 'black')
        p.circle(cx + 5 * s, cy + 4 * s, 2.5 * s, 'black')


def bonus(p, what, k):
    cx, cy = p.w / 2, p.h / 2
    # The pickup turns: its disc seen narrower and back.
    sq = [1.0, 0.55][k % 2]
    p.ellipse(cx, cy, 16 * sq, 16, 'yellow', width=1.2)
    p.ellipse(cx, cy, 13 * sq, 13, 'orange', stroke=False)
    inner = Pen(p.w, p.h)
    speed_icon(inner, BONUS[what], 0, 0, 0.9)
    p.group(inner, transform='translate(%s %s) scale(%s 1)' % (cx, cy, sq))
    # Speed lines.
    for i in range(3):
        p.line(cx + 17 * sq - 2, cy - 5 + i * 5, cx + 17 * sq + 3, cy - 5 + i * 5, 'white', 1.2)


def halo(p, n):
    """A ring of the spinning halo round a pickup. The pickup turns its
    texture coordinates about the centre, so the ring keeps inside the
    frame's inscribed circle with room to spare: turned, nothing of it meets
    the frame's edge."""
    cx, cy = p.w / 2, p.h / 2
    r = [25, 21.5, 18][n] * p.w / 64.0
    p.circle(cx, cy, r, None, stroke='fire2', width=2.0, opacity=0.8)
    for i in range(8):
        a = i * math.pi / 4 + n * 0.3
        p.circle(cx + r * math.cos(a), cy + r * math.sin(a), 1.8, 'white', stroke=False, lit=False, opacity=0.9)


STICKER_COLORS = ['rose', 'cyan', 'yellow', 'leaf', 'violet', 'orange', 'teal', 'gold', 'sky', 'pink', 'tan']


def sticker_art(p, i, cx, cy, r, grey=False):
    """A round sticker with a picture: a heart, a paw, a sun, a cloverleaf,
    a star, a life ring."""
    c = 'stone' if grey else STICKER_COLORS[i % len(STICKER_COLORS)]
    p.circle(cx, cy, r, 'white' if not grey else 'white', width=1.5 if r > 20 else 1.0)
    p.circle(cx, cy, r * 0.86, c if not grey else 'silver', stroke=False)
    ink = 'white' if not grey else 'stone2'
    kind = i % 6
    s = r / 16
    if kind == 0:
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
            cx, cy + 8 * s, cx - 9 * s, cy + 1 * s, cx - 7 * s, cy - 5 * s, cx - 3 * s, cy - 8 * s, cx, cy - 3 * s,
            cx + 3 * s, cy - 8 * s, cx + 7 * s, cy - 5 * s, cx + 9 * s, cy + 1 * s, cx, cy + 8 * s),
            'red' if not grey else ink, width=1.0)
    elif kind == 1:
        p.ellipse(cx, cy + 3 * s, 5 * s, 4 * s, ink, width=0.8)
        for dx, dy in ((-6, -3), (-2, -7), (2, -7), (6, -3)):
            p.circle(cx + dx * s, cy + dy * s, 2 * s, ink, width=0.8)
    elif kind == 2:
        p.circle(cx, cy, 5 * s, 'fire2' if not grey else ink)
        for j in range(8):
            a = j * math.pi / 4
            p.line(cx + 7 * s * math.cos(a), cy + 7 * s * math.sin(a), cx + 10 * s * math.cos(a),
                   cy + 10 * s * math.sin(a), 'fire2' if not grey else ink, 1.6 * s)
    elif kind == 3:
        for dx, dy in ((0, -4), (4, 0), (0, 4), (-4, 0)):
            p.circle(cx + dx * s, cy + dy * s, 3.6 * s, 'green' if not grey else ink, width=0.8)
    elif kind == 4:
        star(p, cx, cy, 9 * s, 'gold' if not grey else ink)
    else:
        p.circle(cx, cy, 8 * s, 'red' if not grey else ink, width=0.8)
        p.circle(cx, cy, 4 * s, c if not grey else 'silver', width=0.8)
        for j in range(4):
            a = j * math.pi / 2 + math.pi / 4
            p.line(cx + 4.6 * s * math.cos(a), cy + 4.6 * s * math.sin(a), cx + 7.6 * s * math.cos(a),
                   cy + 7.6 * s * math.sin(a), 'white', 2.2 * s)


# Digits as strokes on a 4 by 6 grid (x right, y down), for the numbers on
# stickers: drawn, not set in a font, so that every machine draws the same.
DIGITS = {
    '0': [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)]],
    '1': [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    '2': [[(0, 0), (4, 0), (4, 3), (0, 3), (0, 6), (4, 6)]],
    '3': [[(0, 0), (4, 0), (4, 6), (0, 6)], [(1, 3), (4, 3)]],
    '4': [[(0, 0), (0, 3), (4, 3)], [(4, 0), (4, 6)]],
    '5': [[(4, 0), (0, 0), (0, 3), (4, 3), (4, 6), (0, 6)]],
    '6': [[(4, 0), (0, 0), (0, 6), (4, 6), (4, 3), (0, 3)]],
    '7': [[(0, 0), (4, 0), (2, 6)]],
    '8': [[(0, 0), (4, 0), (4, 6), (0, 6), (0, 0)], [(0, 3), (4, 3)]],
    '9': [[(4, 3), (0, 3), (0, 0), (4, 0), (4, 6), (0, 6)]],
}


def number(p, text, cx, cy, size, color='white'):
    """The digits of text centred at (cx, cy), size pixels high, with an ink
    edge."""
    u = size / 6.0
    gap = 1.8 * u
    total = len(text) * 4 * u + (len(text) - 1) * gap
    x0 = cx - total / 2
    for i, ch in enumerate(text):
        for stroke in DIGITS[ch]:
            pts = [(x0 + i * (4 * u + gap) + x * u, cy - size / 2 + y * u) for x, y in stroke]
            p.limb(pts, color, max(1.2, u * 1.1))


def number_badge(p, n, cx, cy, r):
    """A round gold badge with the sticker's number."""
    p.circle(cx, cy, r, 'gold', width=1.2)
    number(p, str(n), cx, cy, r * 1.05, 'white')


def gift_icon(p, n):
    """The level's gift icon for sticker number n (the pickup "sticker_<n>"):
    the sticker as the level shows it, its number on a badge."""
    w, h = p.w, p.h
    sticker_art(p, n, w / 2 - 2, h / 2 - 2, w / 2 - 6)
    number_badge(p, n, w - 14, h - 14, 11)


def box_icon(p):
    """The level's gift icon for what the rescue dog dug up: a wooden box
    with its lid ajar and a star shining out."""
    w, h = p.w, p.h
    p.ellipse(w / 2, h - 7, 26, 4, '#000000', stroke=False, lit=False, opacity=0.18)
    p.rect(10, 30, 44, 26, 'wood', width=1.2)
    for y in (38, 47):
        p.line(11, y, 53, y, 'wood2', 1.0)
    p.rect(28, 30, 8, 26, 'gold', width=0.8)
    p.poly([(8, 30), (56, 30), (52, 20), (12, 22)], light('wood', 0.15), width=1.2)
    star(p, 32, 14, 9, 'yellow', 1.0)
    for a in range(4):
        t = a * math.pi / 2 + math.pi / 4
        p.line(32 + 11 * math.cos(t), 14 + 11 * math.sin(t), 32 + 15 * math.cos(t), 14 + 15 * math.sin(t), 'fire2', 1.6)


COLLECT = ['gold', 'silver', 'red', 'teal', 'violet', 'orange']


def collectible(p, i, k):
    # The airbase's finds: a medal, a compass, a badge, a pilot's goggles,
    # a toy plane, a key.
    cx, cy = p.w / 2, p.h / 2 + 1
    glint = k % 2
    kind = i % 6
    if kind == 0:
        p.poly([(cx - 3, cy - 8), (cx + 3, cy - 8), (cx + 1.5, cy - 2), (cx - 1.5, cy - 2)], 'blue', width=0.6)
        p.circle(cx, cy + 2, 4.5, 'gold')
        star(p, cx, cy + 2, 2.6, light('gold', 0.3), 0.5)
    elif kind == 1:
        p.circle(cx, cy, 6.5, 'silver')
        p.circle(cx, cy, 5, 'white', width=0.6)
        p.poly([(cx, cy - 4.5), (cx + 1.3, cy), (cx, cy + 4.5), (cx - 1.3, cy)], 'red', width=0.5)
    elif kind == 2:
        p.poly([(cx, cy - 7), (cx + 6, cy - 4), (cx + 5, cy + 3), (cx, cy + 7), (cx - 5, cy + 3), (cx - 6, cy - 4)], 'red')
        star(p, cx, cy, 3, 'white', 0.5)
    elif kind == 3:
        p.line(cx - 11, cy, cx + 11, cy, 'brown2', 1.6)
        p.circle(cx - 5, cy, 4, 'glass', width=1.2)
        p.circle(cx + 5, cy, 4, 'glass', width=1.2)
    elif kind == 4:
        p.ellipse(cx, cy, 10, 2.5, 'violet')
        p.poly([(cx - 2, cy), (cx + 2, cy), (cx - 1, cy - 7), (cx - 4, cy - 7)], light('violet', 0.2), width=0.7)
        p.poly([(cx - 2, cy), (cx + 2, cy), (cx - 1, cy + 7), (cx - 4, cy + 7)], dark('violet', 0.1), width=0.7)
    else:
        p.circle(cx - 5, cy, 3.6, 'gold', width=1.0)
        p.circle(cx - 5, cy, 1.4, 'white', stroke=False)
        p.rect(cx - 1.5, cy - 1.2, 11, 2.4, 'gold', width=0.8)
        p.rect(cx + 6, cy + 1.2, 1.6, 3, 'gold', width=0.6)
    if glint:
        p.poly(star_pts(cx + 6, cy - 5, 3.5, 0.25, 4, 0), 'white', stroke=False, lit=False)


def bonfire(p, k):
    cx, gy = p.w / 2, p.h - 4
    p.ellipse(cx, gy, 16, 3.5, 'fire2', stroke=False, lit=False, opacity=0.25 + 0.08 * (k % 2))
    for a, b in ((-1, 1), (1, -1)):
        p.line(cx - 11 * a, gy + 1, cx + 11 * a, gy - 5, 'ink', 4.4)
        p.line(cx - 11 * a, gy + 1, cx + 11 * a, gy - 5, 'wood', 3.0)
    for i in range(5):
        ang = i * math.pi / 4 + math.pi
        p.ellipse(cx + 13 * math.cos(i * 1.26), gy + 1.5, 2.6, 1.6, 'stone')
    flame(p, cx, gy - 3, 16, 26 + [0, 3, 1, 4][k % 4], k, 'fire', 'fire2')
    flame(p, cx - 6, gy - 2, 8, 14 + (k % 3) * 2, k + 1, 'fire3', 'fire')
    flame(p, cx + 6, gy - 2, 8, 12 + ((k + 2) % 3) * 2, k + 2, 'fire3', 'fire')


def heat_glow(p):
    """The glow of hot lava, added to what lies under it: black at the rim
    (adds nothing) to a warm orange at the heart, in many steps, so that it
    has no edge to read as a disc."""
    cx, cy = p.w / 2, p.h / 2
    n = 24
    for i in range(n):
        t = (i + 1) / float(n)
        c = mix('#000000', '#a0501c', t * t)
        p.ellipse(cx, cy, p.w / 2 * (1 - i / float(n)), p.h / 2 * (1 - i / float(n)), c, stroke=False, lit=False)


def glow(p, color, opacity=0.9):
    cx, cy = p.w / 2, p.h / 2
    for i in range(6):
        r = p.w / 2 * (1 - i / 6.0)
        p.circle(cx, cy, r, color, stroke=False, lit=False, opacity=opacity * (0.12 + i * 0.05))


# --- Barriers ----------------------------------------------------------------


def fallen_tree(p, k):
    # A fallen trunk across the road, sawn into shorter logs as the work
    # runs (frame 3: the stump and some chips).
    w, h = p.w, p.h
    gy = h - 14
    p.ellipse(w / 2, gy + 4, 28, 6, '#000000', stroke=False, lit=False, opacity=0.16)
    if k == 0:
        p.rect(6, gy - 6, 44, 10, 'wood', r=3)
        p.ellipse(50, gy - 1, 3, 5, 'tan')
        for (x, y, r) in ((12, gy - 14, 9), (22, gy - 18, 10), (8, gy - 20, 7)):
            p.circle(x, y, r, 'green')
        p.line(30, gy - 6, 36, gy - 14, 'wood2', 2)
        p.circle(37, gy - 16, 5, 'leaf')
    elif k == 1:
        p.rect(10, gy - 6, 22, 10, 'wood', r=3)
        p.ellipse(32, gy - 1, 3, 5, 'tan')
        p.rect(36, gy - 5, 14, 9, 'wood', r=3)
        p.ellipse(50, gy - 0.5, 2.6, 4.5, 'tan')
        p.circle(14, gy - 12, 6, 'green')
    elif k == 2:
        for i in range(3):
            p.rect(14 + i * 2, gy - 2 - i * 6, 24, 6, 'wood', r=2)
            p.ellipse(38 + i * 2, gy + 1 - i * 6, 2, 3, 'tan')
    else:
        p.ellipse(32, gy + 1, 7, 3, 'wood2')
        p.ellipse(32, gy - 1, 6, 2.5, 'tan')
        for i in range(5):
            p.rect(14 + i * 7, gy + 3 + (i % 2), 2.5, 1.4, 'tan', stroke=False)


def rocks(p, k, big=False, dyn=False):
    w, h = p.w, p.h
    gy = h - 6
    p.ellipse(w / 2, gy, w * 0.42, 4, '#000000', stroke=False, lit=False, opacity=0.16)
    stones = [(-12, -8, 10, 8), (6, -9, 11, 9), (-2, -16, 9, 7), (14, -4, 6, 5), (-18, -3, 6, 4), (0, -3, 8, 5)]
    keep = [6, 4, 3, 1][k % 4]
    sc = 1.35 if big else 1.0
    for i, (x, y, rx, ry) in enumerate(stones[:keep]):
        c = 'stone' if i % 2 == 0 else 'stone2'
        p.ellipse(w / 2 + x * sc, gy + y * sc, rx * sc, ry * sc, c)
        p.path('M %s %s Q %s %s %s %s' % (w / 2 + x * sc - rx * 0.4, gy + y * sc - ry * 0.2, w / 2 + x * sc,
                                       gy + y * sc + ry * 0.2, w / 2 + x * sc + rx * 0.3, gy + y * sc - ry * 0.1),
               None, stroke=dark(c, 0.3), width=0.8)
    if k == 3:
        for i in range(6):
            p.circle(w / 2 - 14 + i * 6, gy - 1 + (i % 2), 1.5, 'stone', width=0.6)
    if dyn and k < 3:
        dynamite_stick(p, w / 2 + 16, gy, k)


def dynamite_stick(p, x, gy, k):
    for i in range(3):
        p.rect(x - 4 + i * 2.8, gy - 11, 2.6, 11, 'red', width=0.6)
    p.rect(x - 4.2, gy - 8, 8.6, 1.6, 'brown2', stroke=False)
    p.path('M %s %s Q %s %s %s %s' % (x, gy - 11, x + 2, gy - 15, x + 5, gy - 14), None, width=0.8)
    if k % 2 == 0:
        p.poly(star_pts(x + 5, gy - 14, 2.8, 0.4, 5, 0), 'fire2', width=0.4)


def broken_road(p, k, variant):
    w, h = p.w, p.h
    # The road with a crack (0), a hole (1) or a sunken slab (2), patched
    # back to plain road frame by frame.
    p.rect(0, 6, w, h - 12, 'road', width=0.8)
    p.line(0, 7, w, 7, 'road2', 1.4)
    p.line(0, h - 7, w, h - 7, 'road2', 1.4)
    if k == 3:
        p.rect(w / 2 - 12, h / 2 - 6, 24, 12, mix('road', 'stone2', 0.25), stroke=False, opacity=0.7)
        return
    sz = [1.0, 0.7, 0.4][k]
    if variant == 0:
        p.poly([(w / 2 - 20 * sz, h / 2 - 4), (w / 2 - 6, h / 2 + 2 * sz), (w / 2 + 4, h / 2 - 6 * sz),
                (w / 2 + 20 * sz, h / 2 + 3), (w / 2 + 4, h / 2 - 2), (w / 2 - 6, h / 2 + 6 * sz)], 'earth2')
    elif variant == 1:
        p.ellipse(w / 2, h / 2, 18 * sz, 7 * sz, 'earth2')
        p.ellipse(w / 2 + 2, h / 2 + 1.5, 14 * sz, 4.5 * sz, 'ink', stroke=False, opacity=0.5)
    else:
        p.poly([(w / 2 - 16 * sz, h / 2 - 7 * sz), (w / 2 + 16 * sz, h / 2 - 5 * sz), (w / 2 + 14 * sz, h / 2 + 7 * sz),
                (w / 2 - 14 * sz, h / 2 + 6 * sz)], dark('road', 0.35))
    for i in range(int(4 * sz) + 1):
        p.ellipse(w / 2 - 18 + i * 11, h / 2 + 8 - (i % 2) * 14, 2.6, 1.8, 'stone')
    if k >= 1:
        p.rect(w / 2 + 14, h / 2 - 9, 8, 5, 'orange', width=0.6)
        p.rect(w / 2 + 15, h / 2 - 8, 6, 1.4, 'white', stroke=False)


def sinkhole(p, k, crane=False):
    w, h = p.w, p.h
    sz = [1.0, 0.75, 0.45, 0.0][k]
    p.rect(0, h / 2 - 12, w, 24, 'road', width=0.8)
    if sz > 0:
        p.ellipse(w / 2, h / 2, 26 * sz, 11 * sz, 'earth')
        p.ellipse(w / 2, h / 2 + 1.5, 21 * sz, 8 * sz, 'earth2', stroke=False)
        p.ellipse(w / 2 + 1, h / 2 + 3, 14 * sz, 4.5 * sz, 'ink', stroke=False, opacity=0.55)
    else:
        p.rect(w / 2 - 16, h / 2 - 8, 32, 16, mix('road', 'stone2', 0.25), stroke=False, opacity=0.7)
    if crane and k < 3:
        # A slab that only a crane can lift, lying askew in the hole.
        p.poly([(w / 2 - 18, h / 2 - 4), (w / 2 + 14, h / 2 - 10), (w / 2 + 18, h / 2 + 0), (w / 2 - 14, h / 2 + 6)],
               'stone')
        p.line(w / 2 - 4, h / 2 - 6, w / 2 + 2, h / 2 + 2, 'stone2', 1)
        p.rect(w / 2 - 2, h / 2 - 9, 4, 3, 'steel', width=0.6)


def wreck(p, k, v):
    w, h = p.w, p.h
    gy = h - 8
    p.ellipse(w / 2, gy, w * 0.42, 4, '#000000', stroke=False, lit=False, opacity=0.16)
    keep = [4, 3, 2, 0][k]
    parts = [
        lambda: p.poly([(8, gy - 4), (36, gy - 12), (40, gy - 6), (10, gy + 1)], 'silver'),
        lambda: p.poly([(30, gy - 2), (56, gy - 18), (60, gy - 14), (36, gy + 1)], dark('silver', 0.1)),
        lambda: p.poly([(44, gy - 4), (50, gy - 22), (56, gy - 22), (54, gy - 2)], 'red'),
        lambda: p.circle(20, gy - 8, 5, 'steel2'),
    ]
    for i in range(keep):
        parts[(i + v) % 4]()
    if keep:
        smoke(p, 24 + v * 6, gy - 14, k)
    else:
        for i in range(4):
            p.rect(14 + i * 10, gy - 2 - (i % 2) * 2, 5, 2, 'steel2', width=0.6)


def bridge(p, k, kind):
    """A broken bridge over water, mended plank by plank (frame 3 whole)."""
    w, h = p.w, p.h
    p.rect(0, h * 0.35, w, h * 0.65, 'water', stroke=False)
    for i in range(3):
        p.path('M %s %s Q %s %s %s %s' % (4 + i * w / 3, h * 0.75, 10 + i * w / 3, h * 0.7, 16 + i * w / 3, h * 0.75),
               None, stroke='foam', width=0.8)
    deck = {'wood': 'wood', 'auto': 'road', 'big': 'stone'}[kind]
    rail = {'wood': 'wood2', 'auto': 'steel2', 'big': 'stone2'}[kind]
    y0, y1 = h * 0.3, h * 0.62
    # Piers.
    for x in (w * 0.12, w * 0.5, w * 0.88):
        p.rect(x - 3, y1 - 2, 6, h - y1, dark(deck, 0.25))
    gap0, gap1 = {0: (0.3, 0.7), 1: (0.4, 0.62), 2: (0.47, 0.53), 3: (0.5, 0.5)}[k]
    for a, b in ((0.0, gap0), (gap1, 1.0)):
        if b - a <= 0:
            continue
        p.rect(w * a, y0, w * (b - a), y1 - y0, deck, width=1.0)
        if kind == 'wood':
            n = int((b - a) * w / 5)
            for i in range(1, n):
                p.line(w * a + i * 5, y0 + 1, w * a + i * 5, y1 - 1, 'wood2', 0.6)
        p.line(w * a, y0 - 4, w * b, y0 - 4, rail, 1.6)
        for i in range(int((b - a) * w / 10) + 1):
            p.line(w * a + i * 10, y0 - 4, w * a + i * 10, y0, rail, 1.2)
    if k < 3:
        # The broken ends hang down.
        p.poly([(w * gap0, y0), (w * gap0 + 5, y1 + 5), (w * gap0, y1)], dark(deck, 0.2), width=0.8)
        p.poly([(w * gap1, y0), (w * gap1 - 5, y1 + 5), (w * gap1, y1)], dark(deck, 0.2), width=0.8)


def swarm(p, k, big):
    w, h = p.w, p.h
    import random
    rnd = random.Random(7 if big else 3)
    n = 26 if big else 18
    p.ellipse(w / 2, h / 2 + 2, w * 0.42, h * 0.34, 'black', stroke=False, lit=False, opacity=0.12)
    for i in range(n):
        a = rnd.uniform(0, 2 * math.pi) + k * 0.6 * (1 if i % 2 else -1)
        r = rnd.uniform(0.2, 1.0)
        x = w / 2 + math.cos(a) * r * w * 0.4
        y = h / 2 + math.sin(a) * r * h * 0.35
        p.ellipse(x, y, 1.6, 1.1, 'yellow', width=0.5)
        p.line(x - 0.4, y - 1, x + 0.4, y + 1, 'black', 0.7)
        p.ellipse(x - 0.6, y - 1.5, 1.0, 0.6, 'white', stroke=False, lit=False, opacity=0.8)


def darkness(p, k):
    """The road lying pitch dark: a bank of night over it, ragged and soft
    at its ends, denser towards the middle, a drift of murk in it and a few
    faint glints that twinkle."""
    w, h = p.w, p.h
    rnd = random.Random(36)
    ph = [rnd.uniform(0, 2 * math.pi) for _ in range(3)]
    for i in range(12):
        s = 1 - i * 0.065
        pts = []
        for j in range(36):
            a = j * 2 * math.pi / 36
            r = s * (0.94 + 0.04 * math.sin(3 * a + ph[0] + i) + 0.02 * math.sin(7 * a + ph[1] - i))
            c, sn = math.cos(a), math.sin(a)
            # Wider than high, its sides squarer than an ellipse's.
            x = math.copysign(abs(c) ** 0.6, c)
            y = math.copysign(abs(sn) ** 0.8, sn)
            pts.append((w / 2 + (w / 2 - 1) * r * x, h / 2 + (h / 2 - 4) * r * y * (0.8 + 0.2 * s)))
        p.poly(pts, '#0e1224', stroke=False, lit=False, opacity=0.19 if i else 0.12)
    for j in range(3):
        y = h / 2 - 9 + j * 9
        x0 = 14 + j * 9 + (4 if k else 0)
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s' % (x0, y, x0 + 14, y - 4, x0 + 28, y, x0 + 42, y + 4, x0 + 56,
                                                     y), None, stroke='navy', width=2.2, opacity=0.4)
    for j, (x, y) in enumerate(((20, 28), (34, 20), (50, 34), (62, 22), (74, 36), (42, 44), (80, 27))):
        bright = (j + k) % 2 == 0
        p.circle(x, y, 1.2 if bright else 0.8, 'white', stroke=False, lit=False, opacity=0.9 if bright else 0.45)


def explosion(p, k):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    r = [6, 14, 20, 22, 20, 16][k]
    a = [1, 1, 0.95, 0.8, 0.55, 0.3][k]
    p.poly(star_pts(cx, cy, r, 0.55, 9, k * 0.2), 'fire', stroke='fire3', opacity=a)
    p.poly(star_pts(cx, cy, r * 0.65, 0.6, 7, k * 0.3), 'fire2', stroke=False, opacity=a)
    if k >= 2:
        for i in range(6):
            ang = i * math.pi / 3 + 0.4
            d = r * 0.9 + k
            p.circle(cx + d * math.cos(ang), cy + d * math.sin(ang) * 0.8, 2 + k * 0.4, 'smoke', stroke=False,
                     opacity=0.5 * a + 0.2)


# --- Scenery -------------------------------------------------------------------


def tree(p, kind, k=0):
    w, h = p.w, p.h
    cx, gy = w / 2, h - 1
    p.ellipse(cx + 4, gy - 2, w * 0.34, 4, '#000000', stroke=False, lit=False, opacity=0.18)
    p.path('M %s %s L %s %s L %s %s L %s %s Z' % (cx - w * 0.06, gy - 1, cx - w * 0.04, gy - h * 0.45, cx + w * 0.04,
                                               gy - h * 0.45, cx + w * 0.07, gy - 1), 'brown')
    if kind == 'fir':
        for i in range(3):
            yb = gy - h * (0.18 + i * 0.24)
            ww = w * (0.46 - i * 0.11)
            p.poly([(cx - ww, yb), (cx, yb - h * 0.36), (cx + ww, yb)], 'green2' if i % 2 == 0 else 'green')
        return
    blobs = [(-0.2, 0.55, 0.26), (0.2, 0.55, 0.26), (0, 0.72, 0.3), (-0.12, 0.82, 0.2), (0.16, 0.78, 0.2)]
    for i, (x, y, r) in enumerate(blobs):
        p.circle(cx + x * w, gy - y * h, r * w, 'green' if i % 2 else 'green2')
    for (x, y) in ((-0.1, 0.7), (0.14, 0.62), (0.02, 0.86)):
        p.circle(cx + x * w, gy - y * h, w * 0.06, 'leaf', stroke=False, opacity=0.9)


def snowman(p):
    w, h = p.w, p.h
    cx, gy = w / 2, h - 1
    p.ellipse(cx, gy - 2, 18, 3.5, '#000000', stroke=False, lit=False, opacity=0.15)
    p.circle(cx, gy - 16, 15, 'white')
    p.circle(cx, gy - 40, 11, 'white')
    p.circle(cx, gy - 58, 8, 'white')
    p.rect(cx - 7, gy - 74, 14, 10, 'black')
    p.rect(cx - 10, gy - 66, 20, 2.5, 'black')
    p.poly([(cx, gy - 58), (cx + 10, gy - 56), (cx, gy - 55)], 'orange', width=0.7)
    p.circle(cx - 3, gy - 61, 1.1, 'ink', stroke=False)
    p.circle(cx + 3, gy - 61, 1.1, 'ink', stroke=False)
    for y in (gy - 44, gy - 38, gy - 32):
        p.circle(cx, y, 1.3, 'ink', stroke=False)
    p.path('M %s %s L %s %s L %s %s L %s %s Z' % (cx - 9, gy - 50, cx + 9, gy - 50, cx + 8, gy - 47, cx - 8, gy - 47),
           'red')
    p.rect(cx + 4, gy - 50, 3, 9, 'red')
    p.line(cx - 10, gy - 42, cx - 22, gy - 50, 'brown', 1.4)
    p.line(cx + 10, gy - 42, cx + 22, gy - 52, 'brown', 1.4)


def rowboat(p):
    w, h = p.w, p.h
    cx, cy = w / 2, h - 14
    p.ellipse(cx, cy + 6, 30, 5, 'foam', stroke=False, lit=False, opacity=0.5)
    p.path('M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z' % (cx - 28, cy - 4, cx, cy - 8, cx + 28, cy - 4,
                                                          cx + 22, cy + 6, cx, cy + 9, cx - 22, cy + 6), 'wood')
    p.path('M %s %s Q %s %s %s %s' % (cx - 24, cy - 3, cx, cy - 6, cx + 24, cy - 3), None, stroke='wood2', width=1.2)
    p.line(cx - 4, cy - 5, cx + 6, cy - 5, 'wood2', 2)
    p.line(cx - 8, cy - 2, cx - 26, cy + 10, 'ink', 1.6)
    p.line(cx + 10, cy - 2, cx + 26, cy + 10, 'ink', 1.6)


def exit_sign(p):
    """The signpost at a level's exit: a post with a board that points on
    along the road and off the level."""
    w, h = p.w, p.h
    cx, gy = w / 2, h - 1
    p.ellipse(cx + 4, gy - 1.5, 11, 2.5, '#000000', stroke=False, lit=False, opacity=0.16)
    p.rect(cx - 2.5, gy - 46, 5, 46, 'wood')
    p.line(cx - 1, gy - 44, cx - 1, gy - 2, 'wood2', 0.8)
    board = [(3, gy - 52), (w - 12, gy - 52), (w - 2, gy - 42), (w - 12, gy - 32), (3, gy - 32)]
    p.poly(board, 'green2', width=1.2)
    p.poly([(6, gy - 49.5), (w - 13, gy - 49.5), (w - 5.5, gy - 42), (w - 13, gy - 34.5), (6, gy - 34.5)], 'green',
           stroke=False)
    p.poly([(9, gy - 44), (w - 17, gy - 44), (w - 17, gy - 48), (w - 8, gy - 42), (w - 17, gy - 36),
            (w - 17, gy - 40), (9, gy - 40)], 'white', width=0.7)
    p.circle(cx, gy - 42, 1.2, 'wood2', stroke=False)


def mill_wheel(p):
    cx, cy = p.w / 2, p.h / 2
    p.circle(cx, cy, 29, None, stroke='wood2', width=3)
    p.circle(cx, cy, 29, None, stroke='wood', width=1.6)
    for i in range(8):
        a = i * math.pi / 4
        p.line(cx, cy, cx + 28 * math.cos(a), cy + 28 * math.sin(a), 'wood2', 2.2)
        bx, by = cx + 29 * math.cos(a), cy + 29 * math.sin(a)
        p.poly([(bx - 3 * math.sin(a) - 3 * math.cos(a), by + 3 * math.cos(a) - 3 * math.sin(a)),
                (bx + 3 * math.sin(a) - 3 * math.cos(a), by - 3 * math.cos(a) - 3 * math.sin(a)),
                (bx + 3 * math.sin(a) + 2 * math.cos(a), by - 3 * math.cos(a) + 2 * math.sin(a)),
                (bx - 3 * math.sin(a) + 2 * math.cos(a), by + 3 * math.cos(a) + 2 * math.sin(a))], 'wood', width=0.8)
    p.circle(cx, cy, 5, 'steel2')


def flower(p, color, k):
    w, h = p.w, p.h
    cx = w / 2
    sway = [0, 1][k % 2]
    p.path('M %s %s Q %s %s %s %s' % (cx, h - 1, cx - 2, h - 12, cx + sway, h - 20), None, stroke='green2', width=1.6)
    p.ellipse(cx - 4, h - 9, 3.5, 1.6, 'leaf', width=0.6)
    p.ellipse(cx + 4, h - 13, 3.5, 1.6, 'leaf', width=0.6)
    fx, fy = cx + sway, h - 22
    for i in range(5):
        a = i * 2 * math.pi / 5 + k * 0.3
        p.circle(fx + 3.6 * math.cos(a), fy + 3.6 * math.sin(a), 3, color, width=0.7)
    p.circle(fx, fy, 2.2, 'yellow', width=0.6)


# --- Machines and places -----------------------------------------------------


def generator(p, k):
    w, h = p.w, p.h
    gy = h - 4
    p.ellipse(w / 2 + 3, gy, 22, 3.5, '#000000', stroke=False, lit=False, opacity=0.16)
    buildings.box(p, 6, gy, 30, 20, 'steel', top=light('steel', 0.15))
    for i in range(4):
        p.line(10 + i * 5, gy - 16, 10 + i * 5, gy - 6, 'steel2', 1.2)
    p.circle(30, gy - 11, 3.5, 'white', width=0.8)
    p.line(30, gy - 11, 30 + 2.4 * math.cos(k * 2), gy - 11 - 2.4 * math.sin(k * 2 + 1), 'red', 0.8)
    p.rect(38, gy - 28, 3, 10, 'steel2')
    smoke(p, 39.5, gy - 31, k)
    p.poly([(20, gy - 26), (16, gy - 20), (19, gy - 20), (17, gy - 15), (23, gy - 22), (20, gy - 22)],
           'yellow' if k % 2 else 'fire2', width=0.6)


def tech(p, k):
    # The swarm's machine: a humming cabinet under an emitter dish whose
    # lamps pulse while it runs.
    w, h = p.w, p.h
    gy = h - 4
    p.ellipse(w / 2 + 3, gy, 25, 3.5, '#000000', stroke=False, lit=False, opacity=0.16)
    buildings.box(p, 8, gy, 32, 22, 'slate', top=light('slate', 0.15))
    for i in range(3):
        p.rect(12 + i * 7, gy - 18, 4, 12, 'steel2', width=0.6)
        p.circle(14 + i * 7, gy - 14, 1.2, 'cyan' if (i + k) % 2 else 'teal', stroke=False, lit=False)
    p.rect(23, gy - 32, 3, 10, 'steel2')
    p.ellipse(24.5, gy - 35, 12, 4, 'steel', width=0.8)
    p.line(24.5, gy - 35, 24.5, gy - 43, 'ink', 1.0)
    p.circle(24.5, gy - 44, 2.2 + k * 0.6, 'violet', width=0.6)
    if k:
        p.circle(24.5, gy - 44, 5.5, 'violet', stroke=False, lit=False, opacity=0.35)


def waterpump(p, k):
    # The pump that drains the flood: a blue housing, its wheel and the
    # outflow pipe.
    w, h = p.w, p.h
    gy = h - 4
    p.ellipse(w / 2 + 3, gy, 22, 3.5, '#000000', stroke=False, lit=False, opacity=0.16)
    buildings.box(p, 6, gy, 26, 18, 'blue', top=light('blue', 0.2))
    p.rect(32, gy - 12, 12, 4, 'steel2', width=0.8)
    p.rect(42, gy - 14, 3, 12, 'steel2', width=0.8)
    p.circle(19, gy - 9, 5.5, 'steel', width=0.8)
    for i in range(4):
        a = i * math.pi / 4 + k * math.pi / 8
        p.line(19 - 5 * math.cos(a), gy - 9 - 5 * math.sin(a), 19 + 5 * math.cos(a), gy - 9 + 5 * math.sin(a),
               'ink', 0.8)
    p.ellipse(44, gy - 1, 3 + k, 1.5, 'water', stroke=False, lit=False, opacity=0.8)


def transformator(p, on, k):
    w, h = p.w, p.h
    gy = h - 4
    p.ellipse(w / 2 + 2, gy, 17, 3, '#000000', stroke=False, lit=False, opacity=0.16)
    buildings.box(p, 7, gy, 20, 30, 'slate', top=light('slate', 0.15))
    for i in range(3):
        x = 9 + i * 6
        p.rect(x, gy - 44, 3, 14, 'white', width=0.6)
        for j in range(3):
            p.ellipse(x + 1.5, gy - 42 + j * 4, 2.6, 1.0, 'silver', width=0.5)
    p.poly([(17, gy - 24), (13, gy - 18), (16, gy - 18), (14, gy - 12), (20, gy - 20), (17, gy - 20)], 'yellow',
           width=0.6)
    if on:
        for i in range(3):
            x = 10.5 + i * 6
            p.circle(x, gy - 46, 3 + k, 'fire2', stroke=False, lit=False, opacity=0.5)
        p.path('M 10 %s L 14 %s L 17 %s L 22 %s L 25 %s' % (gy - 47, gy - 51 - k, gy - 47, gy - 52 + k, gy - 47),
               None, stroke='cyan', width=1.2)


def lighthouse(p, k):
    w, h = p.w, p.h
    gy = h - 4
    p.ellipse(w / 2, gy, 14, 3, '#000000', stroke=False, lit=False, opacity=0.16)
    p.path('M 8 %s L 11 %s L 21 %s L 24 %s Z' % (gy, gy - 70, gy - 70, gy), 'white')
    for i in range(3):
        y0 = gy - 12 - i * 20
        p.poly([(8.6 + i * 1.0, y0), (9.2 + i * 1.0, y0 - 8), (22.8 - i * 1.0, y0 - 8), (23.4 - i * 1.0, y0)], 'red',
               width=0.8)
    p.rect(13, gy - 14, 6, 10, 'navy', r=2)
    p.rect(9, gy - 74, 14, 4, 'black')
    lit = k != 0
    p.rect(11, gy - 84, 10, 10, 'fire2' if lit else 'glass', width=1.0)
    p.path('M 9 %s L 16 %s L 23 %s Z' % (gy - 84, gy - 91, gy - 84), 'red')
    if lit:
        d = [0, -1, 1, 0][k % 4]
        p.poly([(16, gy - 79), (0, gy - 86 + d * 3), (0, gy - 72 + d * 3)], 'fire2', stroke=False, lit=False,
               opacity=0.5)
        p.poly([(16, gy - 79), (32, gy - 86 - d * 3), (32, gy - 72 - d * 3)], 'fire2', stroke=False, lit=False,
               opacity=0.5)


def tap(p, k, closed=False):
    """A gas tap: a pipe from the ground with its valve wheel on top. Open,
    the gas hisses from the spout while the wheel turns through the frames;
    closed, the spout is dry, the wheel still and a red stop tag hangs on
    it."""
    w, h = p.w, p.h
    gy = h - 4
    p.ellipse(w / 2, gy, 10, 2.5, '#000000', stroke=False, lit=False, opacity=0.16)
    p.rect(13, gy - 16, 6, 16, 'steel2')
    p.rect(10, gy - 18, 12, 4, 'steel', r=1)
    # The spout to the right.
    p.rect(19, gy - 12, 6, 4, 'steel2', width=0.8)
    a = 0.0 if closed else k * math.pi / 4
    cx, cy = 16, gy - 22
    p.line(cx, gy - 18, cx, cy, 'ink', 1.4)
    p.ellipse(cx, cy, 9, 3.5, None, stroke='ink', width=2.6)
    p.ellipse(cx, cy, 9, 3.5, None, stroke='red', width=1.4)
    for j in range(2):
        b = a + j * math.pi / 2
        p.line(cx - 9 * math.cos(b), cy - 3.5 * math.sin(b), cx + 9 * math.cos(b), cy + 3.5 * math.sin(b), 'red2', 1.0)
    if closed:
        # The stop tag: a red disc with a white bar, on a string.
        p.line(cx - 7, cy + 1, cx - 9, gy - 12, 'ink', 0.6)
        p.circle(cx - 10, gy - 9, 3.6, 'red', width=0.8)
        p.rect(cx - 12.4, gy - 9.7, 4.8, 1.4, 'white', stroke=False, lit=False)
        return
    # The gas hisses out of the spout while the tap is open.
    d = k % 4
    for i in range(4):
        r = 1.4 + i * 0.7
        p.circle(26 + i * 2.2 + d * 0.4, gy - 10 - i * 2.4 - (d % 2) * 0.6, r, 'smoke2', stroke=False,
                 opacity=0.75 - i * 0.12)


def locomotive(p, gy):
    p.rect(30, gy - 24, 46, 16, 'black', r=6)
    p.rect(72, gy - 36, 22, 28, 'red2')
    p.rect(76, gy - 32, 14, 9, 'glass')
    p.rect(70, gy - 39, 26, 4, 'black')
    p.rect(38, gy - 36, 7, 12, 'black')
    p.rect(36, gy - 38, 11, 3, 'black')
    p.circle(58, gy - 26, 4, 'gold', width=0.8)
    p.poly([(30, gy - 10), (22, gy - 2), (32, gy - 2)], 'red')
    smoke(p, 41, gy - 42, 1)
    for x, r in ((40, 6), (58, 6), (82, 7)):
        p.circle(x, gy - 4, r, 'red2')
        p.circle(x, gy - 4, r * 0.35, 'steel')
    p.line(40, gy - 4, 82, gy - 4, 'steel2', 1.6)


def train(p, k):
    w, h = p.w, p.h
    gy = h - 6
    p.line(0, gy + 2, w, gy + 2, 'steel2', 1.6)
    for i in range(10):
        p.rect(i * 10 + 2, gy + 1, 6, 2.5, 'wood2', stroke=False)
    body = ['black', 'rust', 'wood', 'blue', 'gold'][k]
    if k == 0:
        # The locomotive: boiler, cab, chimney with smoke, cow-catcher. It
        # heads the train, which runs to the right: drawn facing right.
        q = p.sub(mirror=True)
        locomotive(q, gy)
        p.group(q)
        return
    # Wagons: a goods wagon (1), a log wagon (2), a tank (3), a passenger
    # coach (4) with its travellers at the windows.
    for x in (20, 80):
        p.circle(x, gy - 4, 5, 'black')
        p.circle(x, gy - 4, 1.8, 'steel')
    p.rect(8, gy - 10, 84, 4, 'black')
    if k == 1:
        p.rect(10, gy - 38, 80, 28, 'rust')
        for i in range(1, 8):
            p.line(10 + i * 10, gy - 37, 10 + i * 10, gy - 11, dark('rust', 0.2), 0.8)
        p.rect(40, gy - 34, 20, 22, dark('rust', 0.15))
    elif k == 2:
        for i in range(3):
            for j in range(4 - i % 2):
                p.circle(22 + j * 18 + (i % 2) * 9, gy - 16 - i * 8, 4, 'wood')
                p.circle(22 + j * 18 + (i % 2) * 9, gy - 16 - i * 8, 1.6, 'tan', stroke=False)
        for x in (12, 88):
            p.rect(x - 1.5, gy - 40, 3, 30, 'wood2')
    elif k == 3:
        p.rect(12, gy - 34, 76, 24, 'gold', r=11)
        p.rect(46, gy - 38, 8, 5, 'gold', width=0.8)
        p.line(16, gy - 22, 84, gy - 22, dark('gold', 0.3), 1.0)
    else:
        p.rect(10, gy - 40, 80, 30, 'blue', r=3)
        p.rect(8, gy - 43, 84, 4, 'navy', r=1.5)
        for i in range(5):
            x = 15 + i * 15
            p.rect(x, gy - 34, 10, 10, 'glass')
            # A traveller's head and shoulders at every other window.
            if i % 2 == 0:
                p.rect(x + 2, gy - 27, 6, 3, ['red', 'leaf', 'orange'][i // 2], stroke=False)
                p.circle(x + 5, gy - 29.5, 2.2, 'skin', width=0.6)
        p.rect(86, gy - 36, 3, 22, dark('blue', 0.2), stroke=False)


def goaf(p, n, searched_stage=None):
    """A ruin where people or animals may lie buried; its searched look
    has the rubble dug aside."""
    w, h = p.w, p.h
    gy = h - 6
    if n >= 8:
        # A plane's wreck.
        wreck_big(p, n, searched_stage)
        return
    wall = ['cream', 'wood', 'tan', '#c8785a', 'white', 'stone', 'rose', 'teal'][n]
    p.ellipse(w / 2 + 4, gy, 40, 6, '#000000', stroke=False, lit=False, opacity=0.16)
    gr = mix(wall, 'stone2', 0.35)
    st = 0 if searched_stage is None else searched_stage
    hh = [1.0, 0.8, 0.6, 0.45][st]
    pts = [(18, gy), (18, gy - 34 * hh), (26, gy - 26 * hh), (34, gy - 38 * hh), (44, gy - 22 * hh),
           (56, gy - 30 * hh), (66, gy - 18 * hh), (74, gy - 28 * hh), (74, gy)]
    p.poly(pts, gr)
    p.poly([(74, gy), (86, gy - 8), (86, gy - 24 * hh), (74, gy - 28 * hh)], dark(gr, 0.3))
    p.rect(28, gy - 20 * hh, 7, 7, 'ink', stroke=False, opacity=0.55)
    p.rect(54, gy - 18 * hh, 7, 7, 'ink', stroke=False, opacity=0.55)
    p.line(12, gy - 4, 50, gy - 36 * hh, 'ink', 3.2)
    p.line(12, gy - 4, 50, gy - 36 * hh, 'wood2', 2.0)
    rub = [(16, gy - 2, 6), (30, gy - 1, 5), (46, gy - 2, 7), (62, gy - 1, 5), (78, gy - 3, 6), (38, gy - 6, 4)]
    for i, (x, y, r) in enumerate(rub[:6 - st]):
        p.ellipse(x, y, r + 1.5, r * 0.6, 'stone' if i % 2 else 'stone2')
    if searched_stage is not None and st >= 1:
        # Dug aside: a hollow and a marker flag.
        p.ellipse(48, gy - 2, 10, 3, 'earth2')
        p.line(64, gy - 2, 64, gy - 18, 'ink', 1.0)
        p.poly([(64, gy - 18), (72, gy - 15), (64, gy - 12)], 'orange', width=0.6)


def wreck_big(p, n, st):
    w, h = p.w, p.h
    gy = h - 6
    s = 0 if st is None else st
    p.ellipse(w / 2, gy, 42, 6, '#000000', stroke=False, lit=False, opacity=0.16)
    p.path('M 10 %s Q 30 %s 60 %s L 70 %s L 20 %s Z' % (gy - 6, gy - 24, gy - 20, gy - 10, gy), 'silver')
    for i in range(3):
        p.circle(28 + i * 9, gy - 14 - i * 1.5, 2.0, 'glass2', width=0.6)
    p.poly([(56, gy - 20), (80, gy - 36), (86, gy - 34), (68, gy - 12)], dark('silver', 0.15))
    p.poly([(62, gy - 4), (88, gy - 8), (86, gy - 2)], 'red' if n == 8 else 'blue')
    if s < 3:
        smoke(p, 40, gy - 28, s)
    if st is not None and s >= 1:
        p.line(18, gy - 2, 18, gy - 18, 'ink', 1.0)
        p.poly([(18, gy - 18), (26, gy - 15), (18, gy - 12)], 'orange', width=0.6)


def clipped(p, inner, shape_d, cid):
    """The elements of the pen inner drawn over p, cut to the path shape_d."""
    p.raw('<clipPath id="%s"><path d="%s"/></clipPath><g clip-path="url(#%s)">%s</g>' % (cid, shape_d, cid,
                                                                                          inner.text()))
    p.grads.update(inner.grads)


def dirty_water(p, k):
    """The pool a leaking tap fouls, seen through the opening the level's
    background leaves for it (the frame's inscribed ellipse, which it fills
    so that nothing under the background shows): muddy water, a brown slick
    of gas and oil with ragged lobes on it, a rainbow sheen and a scum of
    bubbles. The sheen drifts between the two frames."""
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    rnd = random.Random(31)
    # A ragged outline: long and short lobes round the centre.
    lobes = 14
    pts = []
    for i in range(lobes):
        a = i * 2 * math.pi / lobes
        reach = rnd.uniform(0.8, 0.97) if i % 2 == 0 else rnd.uniform(0.55, 0.75)
        pts.append((cx + (w / 2 - 3) * reach * math.cos(a), cy + (h / 2 - 3) * reach * math.sin(a)))

    def outline(scale):
        q = [(cx + (x - cx) * scale, cy + (y - cy) * scale) for x, y in pts]
        d = 'M %s %s' % tuple(map(f2, ((q[0][0] + q[-1][0]) / 2, (q[0][1] + q[-1][1]) / 2)))
        for i in range(lobes):
            a, b = q[i], q[(i + 1) % lobes]
            d += ' Q %s %s %s %s' % tuple(map(f2, (a[0], a[1], (a[0] + b[0]) / 2, (a[1] + b[1]) / 2)))
        return d + ' Z'

    p.ellipse(cx, cy, w / 2, h / 2, '#6a6a48', stroke=False)
    for i in range(3):
        p.path('M %s %s Q %s %s %s %s' % (cx - 50 + i * 8, cy - 18 + i * 16, cx, cy - 24 + i * 16, cx + 50 - i * 8,
                                       cy - 18 + i * 16), None, stroke=light('#6a6a48', 0.25), width=1.0, opacity=0.6)
    p.path(outline(1.0), light('#6a6a48', 0.2), stroke=False, lit=False, opacity=0.6)
    slick = outline(0.9)
    p.path(slick, '#4a3f24', stroke=dark('#4a3f24', 0.3), width=1.0, opacity=0.92)
    # The sheen: thin bands of colour bent round the slick's middle, and the
    # scum the gas brings up, all on the slick only.
    q = Pen(w, h)
    shift = 4 * k
    for j, c in enumerate(('violet', 'cyan', 'gold', 'leaf')):
        rx, ry = 40 - j * 7, 16 - j * 2.6
        x0 = cx - 6 + shift + j * 3
        q.path('M %s %s Q %s %s %s %s' % (x0 - rx, cy + 2, x0, cy - ry * 1.6, x0 + rx, cy + 1), None, stroke=c,
               width=2.0, opacity=0.45)
    q.path('M %s %s Q %s %s %s %s' % (cx - 30 - shift, cy + 10, cx - 4, cy + 18, cx + 22 - shift, cy + 11), None,
           stroke='rose', width=1.6, opacity=0.4)
    for i in range(3):
        x = cx + rnd.uniform(-30, 30)
        y = cy + rnd.uniform(-10, 10)
        q.ellipse(x, y, rnd.uniform(5, 9), 2.2, '#2f2a1a', stroke=False, lit=False, opacity=0.55)
    for i in range(8):
        x = cx + rnd.uniform(-40, 40)
        y = cy + rnd.uniform(-11, 11)
        if (i + k) % 3 == 0:
            continue
        q.circle(x, y, rnd.uniform(1.4, 2.6), light('#6a6a40', 0.25), width=0.6)
        q.circle(x - 0.6, y - 0.7, 0.6, 'white', stroke=False, lit=False, opacity=0.8)
    clipped(p, q, slick, 'slick%d' % k)


def f2(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


# --- The scene's markers ------------------------------------------------------


def highlight(p, k):
    w, h = p.w, p.h
    c = 'fire2' if k == 1 else 'white'
    # Four corner brackets around the object, stretched over its rectangle.
    L = 12
    for (x, y, dx, dy) in ((2, 2, 1, 1), (w - 2, 2, -1, 1), (2, h - 2, 1, -1), (w - 2, h - 2, -1, -1)):
        p.poly([(x, y + dy * L * 0.6), (x, y), (x + dx * L, y)], None, stroke='ink', width=3.2, closed=False)
        p.poly([(x, y + dy * L * 0.6), (x, y), (x + dx * L, y)], None, stroke=c, width=1.6, closed=False)


def progress(p, k):
    w, h = p.w, p.h
    if k == 0:
        p.rect(0.5, 0.5, w - 1, h - 1, '#3a3540', r=h / 2 - 0.5, width=1.0)
        p.rect(2, 2, w - 4, 2, 'white', stroke=False, lit=False, opacity=0.18)
    else:
        p.rect(0, 0, w, h, 'leaf', stroke=False)
        p.rect(0, 1.5, w, 2.5, light('leaf', 0.45), stroke=False, lit=False)
        p.rect(0, h - 3, w, 2, dark('leaf', 0.25), stroke=False, lit=False)


def target(p, k):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2 + 4
    s = [1.0, 0.85, 0.7, 0.85][k % 4]
    p.ellipse(cx, cy, 13 * s, 6 * s, None, stroke='ink', width=3.0)
    p.ellipse(cx, cy, 13 * s, 6 * s, None, stroke='fire2', width=1.6)
    p.ellipse(cx, cy, 6 * s, 3 * s, None, stroke='orange', width=1.4)
    by = [0, -2, -3, -2][k % 4]
    p.poly([(cx - 5, cy - 16 + by), (cx + 5, cy - 16 + by), (cx, cy - 5 + by)], 'orange', width=1.0)


def path_dot(p, kind):
    cx, cy = p.w / 2, p.h / 2
    if kind == 'free':
        p.circle(cx, cy, 4, 'leaf', width=1.0)
    elif kind == 'blocked':
        p.circle(cx, cy, 5, 'red', width=1.0)
        p.line(cx - 2.5, cy - 2.5, cx + 2.5, cy + 2.5, 'white', 1.4)
        p.line(cx - 2.5, cy + 2.5, cx + 2.5, cy - 2.5, 'white', 1.4)
    else:
        p.poly([(cx, cy - 9), (cx + 9, cy), (cx, cy + 9), (cx - 9, cy)], 'fire2', width=1.0)
        p.circle(cx, cy, 3, 'orange', width=0.8)


def gui_arrow(p, k):
    w, h = p.w, p.h
    o = [0, 2, 4, 2][k % 4]
    # Points down and to the left.
    pts = [(4, h - 4), (4 + 20, h - 4), (4 + 13, h - 11), (w - 6, 12), (w - 12, 6), (11, h - 17), (4, h - 24)]
    pts = [(x + o, y - o) for x, y in pts]
    p.poly(pts, 'orange', width=1.6)
    p.poly(pts[:3] + [(4 + o + 8, h - 4 - o - 8)], light('orange', 0.3), stroke=False, lit=False, opacity=0.6)


def firework(p, k):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    n = p.frames if hasattr(p, 'frames') else 10
    t = (k + 1) / 10.0
    r = 4 + 18 * math.sqrt(t)
    a = 1.0 if t < 0.6 else max(0.0, 1.0 - (t - 0.6) / 0.4)
    colors = ['fire2', 'rose', 'cyan', 'leaf']
    for i in range(12):
        ang = i * math.pi / 6
        c = colors[i % 4]
        x0, y0 = cx + (r - 6) * math.cos(ang), cy + (r - 6) * math.sin(ang)
        x1, y1 = cx + r * math.cos(ang), cy + r * math.sin(ang) + t * 3
        p.line(x0, y0, x1, y1, c, 1.6, opacity=a)
        p.circle(x1, y1, 1.4, 'white', stroke=False, lit=False, opacity=a)
    if k < 2:
        p.circle(cx, cy, 5 - k * 2, 'white', stroke=False, lit=False)


def face(p, who):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2 + 6
    if who == 'dialog':
        # The narrator: an open book of the rescue service.
        p.rect(12, 30, w - 24, h - 60, 'navy', r=4)
        p.rect(18, 36, w - 36, h - 72, 'cream', r=2)
        for i in range(6):
            p.line(26, 48 + i * 9, w - 26, 48 + i * 9, 'stone', 1.2)
        buildings.sign(p, 'base', cx, 44, 0, 1.0)
        return
    skin = 'skin' if who == 'chief' else 'skin2'
    top = 'orange' if who == 'chief' else 'white'
    p.path('M 6 %s Q %s %s %s %s Q %s %s %s %s Z' % (h, cx, h - 44, cx, h - 44, cx, h - 44, w - 6, h), top)
    p.path('M 6 %s Q 10 %s %s %s Q %s %s %s %s Z' % (h, h - 40, cx, h - 42, w - 10, h - 40, w - 6, h), top)
    if who == 'medic':
        p.rect(cx - 4, h - 30, 8, 22, 'red', stroke=False)
        p.rect(cx - 11, h - 23, 22, 8, 'red', stroke=False)
    else:
        p.rect(16, h - 20, w - 32, 5, 'cream', stroke=False)
    p.rect(cx - 10, cy + 24, 20, 16, skin, stroke=False)
    p.ellipse(cx, cy, 36, 42, skin, width=1.6)
    p.ellipse(cx - 36, cy + 2, 5, 9, skin, width=1.2)
    p.ellipse(cx + 36, cy + 2, 5, 9, skin, width=1.2)
    if who == 'chief':
        p.path('M %s %s Q %s %s %s %s Z' % (cx - 38, cy - 8, cx, cy - 78, cx + 38, cy - 8), 'yellow', width=1.6)
        p.rect(cx - 46, cy - 16, 92, 10, 'yellow', r=4, width=1.6)
        buildings.sign(p, 'base', cx, cy - 36, 0, 1.1)
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (cx - 16, cy + 20, cx, cy + 14, cx + 16, cy + 20,
                                                      cx, cy + 24, cx - 16, cy + 20), 'hair', width=1.0)
    else:
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
            cx - 38, cy + 8, cx - 40, cy - 50, cx, cy - 46, cx + 40, cy - 50, cx + 38, cy + 8, cx + 20, cy - 30,
            cx - 38, cy + 8), 'hair2', width=1.6)
        p.path('M %s %s Q %s %s %s %s Z' % (cx - 26, cy - 30, cx, cy - 56, cx + 26, cy - 30), 'white', width=1.2)
        p.rect(cx - 3, cy - 48, 6, 14, 'red', stroke=False)
        p.rect(cx - 7, cy - 44, 14, 6, 'red', stroke=False)
    p.path('M %s %s Q %s %s %s %s' % (cx - 2, cy + 2, cx - 5, cy + 12, cx + 2, cy + 12), None, width=1.4)
    p.ellipse(cx - 20, cy + 12, 6, 3, 'rose', stroke=False, lit=False, opacity=0.5)
    p.ellipse(cx + 20, cy + 12, 6, 3, 'rose', stroke=False, lit=False, opacity=0.5)


def eyes(p, k, sad, iris):
    w, h = p.w, p.h
    for x in (w / 2 - 14, w / 2 + 14):
        if k == 1:
            p.path('M %s %s Q %s %s %s %s' % (x - 7, h / 2, x, h / 2 + 3, x + 7, h / 2), None, width=1.6)
            continue
        p.ellipse(x, h / 2 + 1, 7, 5.5, 'white', width=1.2)
        p.circle(x + 1, h / 2 + 1.5, 3.2, iris, width=0.6)
        p.circle(x + 1, h / 2 + 1.5, 1.4, 'ink', stroke=False)
        p.circle(x + 2, h / 2 + 0.2, 0.8, 'white', stroke=False, lit=False)
        if sad:
            p.line(x - 8, h / 2 - 4 + (2 if x < w / 2 else -2), x + 8, h / 2 - 4 + (-2 if x < w / 2 else 2), 'ink', 1.6)
        else:
            p.path('M %s %s Q %s %s %s %s' % (x - 7, h / 2 - 5, x, h / 2 - 8, x + 7, h / 2 - 5), None, width=1.6)


def mouth(p, k):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    if k == 0:
        p.path('M %s %s Q %s %s %s %s' % (cx - 10, cy - 1, cx, cy + 4, cx + 10, cy - 1), None, width=1.6)
    elif k == 1:
        p.ellipse(cx, cy + 1, 8, 5, 'red2', width=1.4)
        p.ellipse(cx, cy + 3, 5, 2, 'rose', stroke=False)
    else:
        p.ellipse(cx, cy + 1, 5, 3, 'red2', width=1.4)


def meteor(p):
    """A burning rock from the sky: a white-hot halo round it, so that it
    reads against night and snow alike, the rock glowing through its
    cracks. It turns as it falls, so nothing of it has a side."""
    cx, cy = p.w / 2, p.h / 2
    for i in range(6):
        r = p.w / 2 * (1 - i / 7.0)
        p.circle(cx, cy, r, mix('fire3', 'fire2', i / 5.0), stroke=False, lit=False, opacity=0.18 + i * 0.06)
    p.poly([(cx - 10, cy - 3), (cx - 5, cy - 11), (cx + 5, cy - 10), (cx + 11, cy - 2), (cx + 8, cy + 8),
            (cx - 3, cy + 11), (cx - 10, cy + 6)], 'stone2')
    for a, b in (((cx - 6, cy - 6), (cx + 2, cy + 1)), ((cx + 2, cy + 1), (cx + 7, cy - 4)),
                 ((cx + 2, cy + 1), (cx - 1, cy + 8))):
        p.line(a[0], a[1], b[0], b[1], 'fire', 2.0)
        p.line(a[0], a[1], b[0], b[1], 'fire2', 0.8)


def lightning_bolt(p):
    """A forked bolt from the top of the frame to its foot: a glow round a
    white-hot core."""
    rnd = random.Random(5)
    w, h = p.w, p.h
    x, y = w / 2, 0.0
    main = [(x, y)]
    while y < h - 10:
        y += rnd.uniform(22, 40)
        x = min(w - 8, max(8, x + rnd.uniform(-16, 16)))
        main.append((x, min(y, h - 2)))
    forks = []
    for i in (3, 6, 9):
        if i < len(main):
            fx, fy = main[i]
            fork = [(fx, fy)]
            for _ in range(3):
                fx = min(w - 6, max(6, fx + rnd.uniform(-18, 18)))
                fy += rnd.uniform(16, 28)
                fork.append((fx, fy))
            forks.append(fork)
    for line in [main] + forks:
        wide = 1.0 if line is main else 0.6
        p.poly(line, None, stroke='#c8d8ff', width=12 * wide, opacity=0.25, closed=False)
        p.poly(line, None, stroke='#e8f0ff', width=6 * wide, opacity=0.6, closed=False)
        p.poly(line, None, stroke='white', width=2.6 * wide, closed=False)


def thermo(p, part, color, big):
    w, h = p.w, p.h
    if part == 'back':
        bulb = w * 0.5
        p.rect(w * 0.2, 2, w * 0.6, h - bulb, 'white', r=w * 0.3, width=1.4)
        p.circle(w / 2, h - bulb * 0.55, bulb * 0.5, 'white', width=1.4)
        p.circle(w / 2, h - bulb * 0.55, bulb * 0.36, color, stroke=False)
        for i in range(1, 8 if big else 4):
            y = 4 + i * (h - bulb) / (8 if big else 4)
            p.line(w * 0.8, y, w * 0.95, y, 'ink', 1.0)
    else:
        p.rect(0, 0, w, h, color, stroke=False)
        p.rect(w * 0.15, 0, w * 0.22, h, light(color, 0.4), stroke=False, lit=False)


def toolbox(p):
    """The surveyor's lost toolbox: a red steel box with its carrying handle
    and latches, a spanner and a hammer's handle sticking out of the lid."""
    w, h = p.w, p.h
    gy = h - 4
    p.ellipse(w / 2 + 1, gy + 1, 13, 2.4, '#000000', stroke=False, lit=False, opacity=0.18)
    # The hammer's handle and the spanner behind the lid.
    p.line(21, gy - 11, 26, gy - 17, 'ink', 3.0)
    p.line(21, gy - 11, 26, gy - 17, 'wood', 1.6)
    p.rect(23.5, gy - 19.5, 5.5, 3, 'steel2', r=0.6, width=0.7)
    p.line(9, gy - 11, 6.5, gy - 16, 'ink', 2.6)
    p.line(9, gy - 11, 6.5, gy - 16, 'silver', 1.2)
    p.circle(6, gy - 16.8, 2.2, 'silver', width=0.7)
    p.line(5.4, gy - 18.8, 5.8, gy - 17, 'ink', 1.0)
    # The box: body, its lid a little wider, the handle on top.
    p.rect(4, gy - 10, 24, 10, 'red', r=1.2, width=1.0)
    p.line(5, gy - 5, 27, gy - 5, 'red2', 0.8)
    p.rect(3, gy - 13, 26, 4, light('red', 0.1), r=1.2, width=1.0)
    p.path('M 12 %s L 12 %s Q 16 %s 20 %s L 20 %s' % (gy - 13, gy - 15.5, gy - 18, gy - 15.5, gy - 13), None,
           stroke='ink', width=2.4)
    p.path('M 12 %s L 12 %s Q 16 %s 20 %s L 20 %s' % (gy - 13, gy - 15.5, gy - 18, gy - 15.5, gy - 13), None,
           stroke='steel', width=1.2)
    for x in (7, 23):
        p.rect(x, gy - 10.5, 2.4, 3, 'silver', r=0.5, width=0.6)


def crate(p, small=False):
    w, h = p.w, p.h
    gy = h - 1
    d = 6 if small else 9
    x, top = 2, 3 + d
    cw, ch = w - d - 4, h - d - 4
    p.poly([(x, gy - ch), (x + d, gy - ch - d), (x + d + cw, gy - ch - d), (x + cw, gy - ch)], light('wood', 0.15))
    p.poly([(x + cw, gy), (x + cw + d, gy - d), (x + cw + d, gy - ch - d), (x + cw, gy - ch)], 'wood2')
    p.rect(x, gy - ch, cw, ch, 'wood')
    p.line(x, gy - ch, x + cw, gy, 'wood2', 2.0)
    p.line(x, gy, x + cw, gy - ch, 'wood2', 2.0)
    p.rect(x, gy - ch, cw, ch, None)


def waving_flag(p, k, color='orange', pole_x=2):
    w, h = p.w, p.h
    p.line(pole_x, h, pole_x, 1, 'ink', 2.2)
    p.line(pole_x, h, pole_x, 1, 'steel', 1.0)
    wave = [0, 1.5, 0, -1.5][k % 4]
    x0, x1 = pole_x + 1, w - 1
    p.path('M %s 2 Q %s %s %s 3 Q %s %s %s 2 L %s 13 Q %s %s %s 14 Q %s %s %s 13 Z' % (
        x0, (x0 + x1) / 2 - 3, 2 + wave * 2, (x0 + x1) / 2 + 2, x1 - 3, 3 - wave, x1, x1,
        x1 - 3, 14 - wave, (x0 + x1) / 2 + 2, (x0 + x1) / 2 - 3, 13 + wave * 2, x0), color, width=0.8)
    p.circle(pole_x, 1.5, 1.4, 'gold', width=0.5)


def lamp(p, on):
    w, h = p.w, p.h
    p.line(w / 2, h, w / 2, 8, 'ink', 2.4)
    p.line(w / 2, h, w / 2, 8, 'steel2', 1.2)
    if on:
        p.circle(w / 2, 6, 7, 'fire2', stroke=False, lit=False, opacity=0.4)
    p.rect(w / 2 - 4, 2, 8, 8, 'fire2' if on else 'glass', r=1.5)
    p.path('M %s 2 L %s -0.5 L %s 2 Z' % (w / 2 - 5, w / 2, w / 2 + 5), 'black')


from core import write_frames as simple  # noqa: E402

# Sprites drawn by a function of (pen, frame) alone.
EXACT = {
    'item_spark': spark, 'bonfire': bonfire, 'bar_tree00': fallen_tree,
    'darkness0': darkness, 'effect_explosion': explosion, 'generator': generator, 'tech': tech, 'waterpump': waterpump, 'lighthouse_0': lighthouse,
    'tap': tap, 'train': train, 'water3': dirty_water, 'highlight': highlight, 'progress': progress,
    'target': target, 'gui_arrow': gui_arrow, 'effect_firework': firework,
}


def draw_level_things(atlas, name, w, h, frames):
    if name in EXACT:
        return simple(atlas, name, w, h, frames, EXACT[name])
    m = re.match(r'^(food|wood|money|gas|boneres)(_big)?$', name)
    if m and atlas in ('items', 'extra'):
        return simple(atlas, name, w, h, frames, lambda p, k: resource(p, m.group(1), bool(m.group(2))))
    m = re.match(r'^bonus_fast_(\w+)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: bonus(p, m.group(1), k))
    m = re.match(r'^part_bonus(\d)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: halo(p, int(m.group(1))))
    # The pickups "sticker_<n>", numbered as the player's data and the extra
    # content number them (too small for the number: the gift icon shows it).
    m = re.match(r'^sticker_(\d)$', name)
    if m:
        n = int(m.group(1))
        return simple(atlas, name, w, h, frames, lambda p, k: sticker_art(p, n, w / 2, h / 2, w / 2 - 2 - (k % 2)))
    m = re.match(r'^sticker_0(\d)$', name)
    if m:
        return simple(atlas, name, w, h, frames,
                      lambda p, k: sticker_art(p, int(m.group(1)) - 1, w / 2, h / 2, w / 2 - 2 - (k % 2)))
    m = re.match(r'^collectible_(\d)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: collectible(p, int(m.group(1)), k))
    if name == 'effect_fire':
        return simple(atlas, name, w, h, frames, lambda p, k: heat_glow(p))
    if name == 'boat_wood':
        def raft(p, k):
            gy = h - 8 + k
            p.ellipse(w / 2, gy + 2, 26, 5, 'foam', stroke=False, lit=False, opacity=0.5)
            for i in range(4):
                p.rect(6, gy - 12 + i * 3.2, 44, 4, 'wood', r=2, width=0.8)
                p.ellipse(50, gy - 10 + i * 3.2, 1.6, 2, 'tan', width=0.6)
            p.line(14, gy - 13, 14, gy + 1, 'brown2', 1.4)
            p.line(40, gy - 13, 40, gy + 1, 'brown2', 1.4)
        return simple(atlas, name, w, h, frames, raft)
    m = re.match(r'^boat_fish_(idle|action\d)$', name)
    if m:
        def fish(p, k):
            gy = h - 8
            p.ellipse(w / 2, gy, 18, 4, 'water2', stroke=False, lit=False, opacity=0.5)
            if m.group(1) == 'idle':
                for i in range(3):
                    x = 12 + i * 12 + [0, 1, 2, 1][k % 4]
                    p.path('M %s %s L %s %s L %s %s Z' % (x - 4, gy - 1, x + 4, gy - 3, x + 4, gy + 1), 'steel',
                           width=0.6)
                return
            jump = [0, 8, 12, 6][k % 4]
            for i in range(2):
                x = 16 + i * 16
                y = gy - jump + i * 3
                p.ellipse(x, y, 5, 2.2, 'steel', width=0.7)
                p.poly([(x - 5, y), (x - 8, y - 2.5), (x - 8, y + 2.5)], 'steel', width=0.6)
                p.circle(x + 3, y - 0.5, 0.6, 'ink', stroke=False)
            for i in range(3):
                p.circle(12 + i * 10, gy - 1 - (k % 2) * 2, 1.2, 'foam', stroke=False)
        return simple(atlas, name, w, h, frames, fish)
    if name == 'icon_error':
        def err(p, k):
            p.circle(w / 2, h / 2, w / 2 - 1.5, 'red', width=1.0)
            p.rect(w / 2 - 1.2, 4, 2.4, 8, 'white', stroke=False)
            p.circle(w / 2, h - 5, 1.4, 'white', stroke=False)
        return simple(atlas, name, w, h, frames, err)
    # Barriers.
    if name in ('bar_stone00', 'bar_stone_big00', 'stone_dynamite'):
        return simple(atlas, name, w, h, frames, lambda p, k: rocks(p, k, name != 'bar_stone00',
                                                                    name == 'stone_dynamite'))
    m = re.match(r'^broken_road(\d)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: broken_road(p, k, int(m.group(1))))
    if name in ('barrier_goaf', 'barrier_goaf_crane0'):
        return simple(atlas, name, w, h, frames, lambda p, k: sinkhole(p, k, 'crane' in name))
    m = re.match(r'^airplane_parts(\d)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: wreck(p, k, int(m.group(1))))
    if name in ('bridge_wood0', 'bridge_auto0', 'bigbridge0'):
        kind = {'bridge_wood0': 'wood', 'bridge_auto0': 'auto', 'bigbridge0': 'big'}[name]
        return simple(atlas, name, w, h, frames, lambda p, k: bridge(p, k, kind))
    m = re.match(r'^swarm(\d)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: swarm(p, k, m.group(1) == '1'))
    if name == 'dynamite':
        return simple(atlas, name, w, h, frames, lambda p, k: dynamite_stick(p, w / 2, h, k))
    # Scenery.
    if name in ('tree_big', 'tree_small', 'decor5_tree0'):
        return simple(atlas, name, w, h, frames, lambda p, k: tree(p, 'fir' if name == 'decor5_tree0' else 'leaf', k))
    if name == 'snowman':
        return simple(atlas, name, w, h, frames, lambda p, k: snowman(p))
    if name == 'boat' and atlas == 'decor':
        return simple(atlas, name, w, h, frames, lambda p, k: rowboat(p))
    if name == 'mill_wheel':
        return simple(atlas, name, w, h, frames, lambda p, k: mill_wheel(p))
    if name in ('exit_sign', 'exit_sign_left'):
        def sign(p, k):
            p.mirror = name.endswith('_left')
            exit_sign(p)
        return simple(atlas, name, w, h, frames, sign)
    m = re.match(r'^flower_(red|blue)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: flower(p, m.group(1) if m.group(1) == 'red' else 'blue', k))
    m = re.match(r'^bird0\d_sh$', name)
    if m or name in ('helicopter_shadow', 'plane_shadow', 'worker_shadow'):
        def sh(p, k):
            for i in range(4):
                p.ellipse(w / 2, h / 2, w / 2 * (1 - i * 0.18), h / 2 * (1 - i * 0.18), '#101820', stroke=False,
                          lit=False, opacity=0.12 + 0.04 * i)
        return simple(atlas, name, w, h, frames, sh)
    # Machines and places.
    if name.startswith('transformator_0'):
        return simple(atlas, name, w, h, frames, lambda p, k: transformator(p, name.endswith('_on'), k))
    m = re.match(r'^goaf_(\d)(_br)?$', name)
    if m:
        n = int(m.group(1))
        return simple(atlas, name, w, h, frames, lambda p, k: goaf(p, n, k if m.group(2) else None))
    # The scene's own.
    m = re.match(r'^path_(free|blocked|end)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: path_dot(p, m.group(1)))
    # The level screen's own.
    m = re.match(r'^(chief|medic|dialog)_face$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: face(p, m.group(1)))
    m = re.match(r'^(chief|medic)_eye(_sad)?$', name)
    if m:
        return simple(atlas, name, w, h, frames,
                      lambda p, k: eyes(p, k, bool(m.group(2)), 'brown' if m.group(1) == 'chief' else 'green'))
    m = re.match(r'^(chief|medic)_mouth$', name)
    if m:
        return simple(atlas, name, w, h, frames, mouth)
    if name == 'meteor0':
        return simple(atlas, name, w, h, frames, lambda p, k: meteor(p))
    if name == 'lightning_bolt':
        return simple(atlas, name, w, h, frames, lambda p, k: lightning_bolt(p))
    m = re.match(r'^thermo(\d)_(big|small)_(back|progress)$', name)
    if m:
        color = 'leaf' if m.group(1) == '0' else 'red'
        return simple(atlas, name, w, h, frames, lambda p, k: thermo(p, m.group(3), color, m.group(2) == 'big'))
    if name in ('cargo_crate', 'crate'):
        return simple(atlas, name, w, h, frames, lambda p, k: crate(p, name == 'cargo_crate'))
    if name == 'flag':
        return simple(atlas, name, w, h, frames, lambda p, k: waving_flag(p, k, 'red'))
    if name == 'base_flag':
        return simple(atlas, name, w, h, frames, lambda p, k: waving_flag(p, k, 'orange'))
    if name == 'lamp':
        return simple(atlas, name, w, h, frames, lambda p, k: lamp(p, k == 1))
    if name == 'tap_closed':
        return simple(atlas, name, w, h, frames, lambda p, k: tap(p, 0, True))
    if name == 'find_toolbox':
        return simple(atlas, name, w, h, frames, lambda p, k: toolbox(p))
    return False


import gui_art  # noqa: E402

DRAWERS = [buildings.draw_sprite, vehicles.draw_sprite, animals.draw_sprite, draw_level_things,
           lambda *a: gui_art.draw_sprite(*a)]


def draw_pictures(folders=None):
    gui_art.draw_pictures(folders)
