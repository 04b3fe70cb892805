"""The art of windows and menus: icons, buttons, the guide's and extra
content's pictures (level icons, personages, concept art, stickers), the
map's places, achievements, the editor's cells, comics, and the whole
pictures of the splash, loading and heads-up display."""

import math
import random
import re

from core import Pen, light, dark, mix, write, col
import buildings
import figures
import things
import vehicles
import animals

GUI = {'teal': '#1d3b4a', 'orange': '#e8873a', 'cream': '#f2e6c9', 'brown': '#4a3220', 'leaf': '#5c9a3c'}


def panel(p, fill='cream', edge=None, r=4, width=1.5):
    p.rect(width / 2, width / 2, p.w - width, p.h - width, fill, stroke=edge or 'ink', r=r, width=width)


def icon_head(p, role):
    """A tiny head of the unit inside a home."""
    cx, cy = p.w / 2, p.h / 2 + 0.6
    if role == 'dog':
        p.circle(cx, cy, 3.6, 'wood', width=0.6)
        p.ellipse(cx - 3, cy - 1, 1.2, 2.2, 'brown2', width=0.5)
        p.ellipse(cx + 3, cy - 1, 1.2, 2.2, 'brown2', width=0.5)
        p.circle(cx, cy + 1.2, 0.8, 'black', stroke=False)
        return
    r = figures.ROLES[role]
    p.circle(cx, cy, 3.6, r['skin'], width=0.6)
    hat = r.get('hat')
    c = r.get('hatc') or r['hair']
    p.path('M %s %s Q %s %s %s %s Z' % (cx - 3.8, cy - 0.4, cx, cy - 6.6, cx + 3.8, cy - 0.4), c, width=0.6)
    p.circle(cx - 1.2, cy + 0.6, 0.45, 'ink', stroke=False)
    p.circle(cx + 1.2, cy + 0.6, 0.45, 'ink', stroke=False)


def repair_icon(p, k):
    cx, cy = p.w / 2, p.h / 2
    p.circle(cx, cy, 9, 'orange' if k == 1 else 'stone', width=1.0)
    p.line(cx - 4, cy + 4, cx + 3, cy - 3, 'wood2', 2.0)
    p.rect(cx + 1, cy - 6, 5, 3, 'steel', width=0.6)
    p.line(cx + 4, cy + 4, cx - 2, cy - 2, 'steel2', 1.6)
    p.circle(cx - 3, cy - 3, 1.8, None, stroke='steel2', width=1.2)


def marauder_icon(p, k):
    cx, cy = p.w / 2, p.h / 2
    p.circle(cx, cy, 8, 'red' if k else 'red2', width=1.0)
    p.circle(cx, cy + 0.5, 5, 'skin', width=0.6)
    p.path('M %s %s Q %s %s %s %s Z' % (cx - 5.2, cy - 0.5, cx, cy - 8, cx + 5.2, cy - 0.5), 'black', width=0.6)
    p.rect(cx - 5, cy - 0.5, 10, 2.4, 'black', stroke=False)
    p.circle(cx - 1.8, cy + 0.6, 0.7, 'white', stroke=False)
    p.circle(cx + 1.8, cy + 0.6, 0.7, 'white', stroke=False)


def build_place(p):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    p.ellipse(cx, cy, w / 2 - 3, h / 2 - 4, 'earth', width=1.0)
    p.ellipse(cx + 3, cy + 2, w / 2 - 14, h / 2 - 10, 'earth2', stroke=False, lit=False, opacity=0.35)
    # Stakes with a rope around the plot.
    stakes = [(cx - 34, cy), (cx - 16, cy - 11), (cx + 16, cy - 11), (cx + 34, cy), (cx + 16, cy + 11), (cx - 16, cy + 11)]
    for i, (x, y) in enumerate(stakes):
        x2, y2 = stakes[(i + 1) % len(stakes)]
        p.line(x, y - 5, x2, y2 - 5, 'white', 0.8)
    for x, y in stakes:
        p.line(x, y, x, y - 7, 'ink', 2.2)
        p.line(x, y, x, y - 7, 'wood', 1.2)
    for i in range(4):
        p.ellipse(cx - 18 + i * 11, cy + 3 - (i % 2) * 6, 2.4, 1.4, 'stone', width=0.6)


def heliport(p, k, stage=None):
    w, h = p.w, p.h
    cx, cy = w / 2, h - 14
    p.ellipse(cx, cy, 44, 14, 'slate', width=1.2)
    p.ellipse(cx, cy - 1, 38, 11, 'stone2', stroke=False)
    if stage is None or stage >= 2:
        p.ellipse(cx, cy - 1, 28, 8, None, stroke='white', width=1.6)
        p.rect(cx - 8, cy - 5, 3, 8, 'white', stroke=False)
        p.rect(cx + 5, cy - 5, 3, 8, 'white', stroke=False)
        p.rect(cx - 6, cy - 2.2, 12, 2.4, 'white', stroke=False)
    if stage is not None and stage < 3:
        for i in range(3 - stage):
            p.ellipse(cx - 24 + i * 22, cy - 2 + (i % 2) * 3, 5, 2.5, 'stone')
        p.rect(cx + 26, cy - 14, 10, 8, 'wood', width=0.6)
    lights = [(cx - 44, cy), (cx + 44, cy), (cx, cy - 14), (cx, cy + 14)]
    for i, (x, y) in enumerate(lights):
        on = stage is None and (i + k) % 2 == 0
        p.circle(x, y, 1.8, 'fire2' if on else 'stone', width=0.5)


def delivery_place(p, k, hl):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    if hl:
        s = [1.0, 0.94, 0.88, 0.94][k % 4]
        p.ellipse(cx, cy, (w / 2 - 2) * s, (h / 2 - 2) * s, None, stroke='fire2', width=3.0, opacity=0.9)
        return
    p.ellipse(cx, cy, w / 2 - 2, h / 2 - 2, 'red', width=1.2)
    p.ellipse(cx, cy, w / 2 - 8, h / 2 - 6, 'white', stroke=False)
    p.ellipse(cx, cy, w / 2 - 13, h / 2 - 10, 'red', stroke=False)
    p.rect(cx - 6, cy - 4, 12, 8, 'wood', width=0.8)
    p.line(cx, cy - 4, cx, cy + 4, 'tan', 1.0)


def package(p, k):
    w, h = p.w, p.h
    sw = [0, 1.5][k % 2]
    p.line(w / 2, 0, 3 + sw, 9, 'ink', 0.6)
    p.line(w / 2, 0, w - 3 + sw, 9, 'ink', 0.6)
    p.path('M 2 9 Q %s 0 %s 9 Z' % (w / 2, w - 2), 'white', width=0.8)
    p.rect(5, 12, w - 10, h - 13, 'wood', width=0.8)
    p.line(w / 2, 12, w / 2, h - 1, 'tan', 1.2)


def beacon(p, k):
    w, h = p.w, p.h
    c = ['red', 'leaf', 'blue', 'yellow'][k]
    p.rect(w / 2 - 2, 12, 4, h - 13, 'steel2')
    p.rect(w / 2 - 5, h - 4, 10, 3, 'steel', width=0.6)
    p.circle(w / 2, 8, 7, c, stroke=False, lit=False, opacity=0.35)
    p.rect(w / 2 - 3.5, 4, 7, 8, c, r=2, width=0.8)
    p.rect(w / 2 - 2, 5, 2, 5, 'white', stroke=False, lit=False, opacity=0.7)


def beacon_glow(p, k):
    # The lit lamp's halo, one frame per lamp colour: soft rings that fade
    # outwards, a bright core.
    c = ['red', 'leaf', 'blue', 'yellow'][k]
    cx, cy = p.w / 2, p.h / 2
    for i in range(8):
        r = p.w / 2 * (1 - i / 8.0)
        p.circle(cx, cy, r, light(c, 0.25 + i * 0.06), stroke=False, lit=False, opacity=0.07 + i * 0.035)
    p.circle(cx, cy, 5, light(c, 0.7), stroke=False, lit=False, opacity=0.8)


def no_people(p, k):
    cx, cy = p.w / 2, p.h / 2
    p.circle(cx, cy - 2, 3, 'white' if k == 0 else 'stone', width=0.7)
    p.rect(cx - 3.5, cy + 1, 7, 6, 'white' if k == 0 else 'stone', r=2, width=0.7)
    p.circle(cx, cy, 8.5, None, stroke='red', width=1.8)
    p.line(cx - 6, cy + 6, cx + 6, cy - 6, 'red', 1.8)


def exclamation(p, k):
    w, h = p.w, p.h
    c = 'yellow' if k == 0 else 'orange'
    p.rect(w / 2 - 3, 6, 6, 9, c, r=2.5, width=1.0)
    p.circle(w / 2, 2.8 + (h - 20), 0, c, stroke=False)
    p.path('M %s %s L %s %s L %s %s L %s %s Z' % (w / 2 - 3.5, 1, w / 2 + 3.5, 1, w / 2 + 1.8, 12, w / 2 - 1.8, 12), c)
    p.circle(w / 2, 16, 2.4, c)


def unit_icon(p):
    cx, cy = p.w / 2, p.h / 2
    p.circle(cx, cy, 7, 'blue', width=0.8)
    p.circle(cx, cy - 1.5, 2.2, 'skin', width=0.5)
    p.path('M %s %s Q %s %s %s %s Z' % (cx - 2.4, cy - 1.8, cx, cy - 5, cx + 2.4, cy - 1.8), 'yellow', width=0.5)
    p.rect(cx - 2.6, cy + 1, 5.2, 4, 'orange', r=1, width=0.5)


# --- Achievements and the editor ------------------------------------------------


def medal(p, color, draw_inner):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2 + 3
    p.poly([(cx - 9, 1), (cx - 3, 1), (cx + 1, 14), (cx - 5, 14)], 'blue', width=0.8)
    p.poly([(cx + 9, 1), (cx + 3, 1), (cx - 1, 14), (cx + 5, 14)], 'red', width=0.8)
    p.circle(cx, cy, 17, color, width=1.4)
    p.circle(cx, cy, 13.5, None, stroke=dark(color, 0.3), width=1.0)
    inner = Pen(w, h)
    draw_inner(inner, cx, cy)
    p.group(inner)


def achievement(p, kind):
    def inner(q, cx, cy):
        if kind in ('normal', 'epic'):
            things.star(q, cx, cy, 10 if kind == 'normal' else 11, 'white' if kind == 'normal' else 'fire2')
            if kind == 'epic':
                things.star(q, cx, cy, 5, 'orange', 0.6)
        elif kind == 'bad':
            q.circle(cx, cy, 8, 'stone')
            q.path('M %s %s Q %s %s %s %s' % (cx - 4, cy + 4, cx, cy + 1, cx + 4, cy + 4), None, width=1.2)
            q.circle(cx - 3, cy - 2, 1, 'ink', stroke=False)
            q.circle(cx + 3, cy - 2, 1, 'ink', stroke=False)
        elif kind == 'boat':
            things.speed_icon(q, 'boat', cx, cy, 0.9)
        elif kind == 'fire':
            buildings.flame(q, cx, cy + 8, 12, 17, 0)
        elif kind == 'pilot':
            things.speed_icon(q, 'heli', cx, cy, 0.8)
        elif kind == 'cop':
            buildings.sign(q, 'police', cx, cy, 0, 1.3)
        elif kind == 'medic':
            buildings.sign(q, 'cross', cx, cy, 0, 1.2)
    color = {'normal': 'gold', 'epic': 'orange', 'bad': 'stone2', 'boat': 'cyan', 'fire': 'red', 'pilot': 'sky',
             'cop': 'blue', 'medic': 'white'}[kind]
    medal(p, color, inner)


def lock(p):
    w, h = p.w, p.h
    cx = w / 2
    p.path('M %s %s L %s %s Q %s %s %s %s L %s %s' % (cx - 8, h / 2, cx - 8, h / 2 - 8, cx, h / 2 - 20, cx + 8,
                                                   h / 2 - 8, cx + 8, h / 2), None, stroke='ink', width=5)
    p.path('M %s %s L %s %s Q %s %s %s %s L %s %s' % (cx - 8, h / 2, cx - 8, h / 2 - 8, cx, h / 2 - 20, cx + 8,
                                                   h / 2 - 8, cx + 8, h / 2), None, stroke='silver', width=3)
    p.rect(cx - 13, h / 2 - 2, 26, 20, 'gold', r=3, width=1.2)
    p.circle(cx, h / 2 + 6, 2.5, 'ink', stroke=False)
    p.rect(cx - 1, h / 2 + 7, 2, 6, 'ink', stroke=False)


def editor_cell(p, name):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    if name == 'editor_empty':
        p.rect(1, 1, w - 2, h - 2, '#3a4656', stroke='#222a34', r=3, width=1.2)
        p.rect(3, 3, w - 6, 3, 'white', stroke=False, lit=False, opacity=0.12)
        return
    if name in ('editor_water', 'editor_land'):
        p.rect(0, 0, w, h, 'water' if 'water' in name else 'green', stroke=False)
        if 'water' in name:
            for i in range(4):
                p.path('M %s %s Q %s %s %s %s' % (8, 10 + i * 14, 20, 6 + i * 14, 32, 10 + i * 14), None,
                       stroke='foam', width=1.2)
        else:
            for i in range(6):
                x, y = 8 + (i * 19) % 50, 8 + (i * 23) % 50
                p.line(x, y + 4, x + 2, y, 'leaf', 1.2)
        return
    s = 1.0
    if name == 'editor_info':
        p.circle(cx, cy, 11, 'blue')
        p.circle(cx, cy - 6, 1.8, 'white', stroke=False)
        p.rect(cx - 1.6, cy - 2, 3.2, 10, 'white', stroke=False)
    elif name == 'editor_freeze':
        for i in range(3):
            a = i * math.pi / 3
            p.line(cx - 11 * math.cos(a), cy - 11 * math.sin(a), cx + 11 * math.cos(a), cy + 11 * math.sin(a), 'cyan', 2.4)
        p.circle(cx, cy, 3, 'white')
    elif name == 'editor_save':
        p.rect(cx - 10, cy - 10, 20, 20, 'blue', r=2)
        p.rect(cx - 6, cy - 10, 12, 7, 'white', width=0.8)
        p.rect(cx - 7, cy + 2, 14, 8, 'silver', width=0.8)
    elif name == 'editor_sort':
        for i in range(3):
            p.rect(cx - 10, cy - 9 + i * 7, 8 + i * 6, 4, 'gold', width=0.8)
    elif name in ('editor_road', 'editor_road_add'):
        p.path('M %s %s Q %s %s %s %s' % (cx - 12, cy + 10, cx - 4, cy - 10, cx + 12, cy - 10), None, stroke='ink', width=7)
        p.path('M %s %s Q %s %s %s %s' % (cx - 12, cy + 10, cx - 4, cy - 10, cx + 12, cy - 10), None, stroke='road', width=5)
        if name == 'editor_road_add':
            p.circle(cx + 6, cy + 6, 6, 'leaf')
            p.rect(cx + 5, cy + 2, 2, 8, 'white', stroke=False)
            p.rect(cx + 2, cy + 5, 8, 2, 'white', stroke=False)
    elif name == 'editor_back':
        p.poly([(cx - 11, cy), (cx, cy - 10), (cx, cy - 4), (cx + 10, cy - 4), (cx + 10, cy + 4), (cx, cy + 4),
                (cx, cy + 10)], 'red')
    elif name == 'editor_level':
        q = Pen(w, h)
        p.rect(cx - 9, cy - 2, 18, 12, 'cream')
        p.poly([(cx - 12, cy - 1), (cx, cy - 12), (cx + 12, cy - 1)], 'roof_red')
        p.rect(cx - 2.5, cy + 3, 5, 7, 'brown')
    elif name == 'editor_node':
        p.poly([(cx, cy - 11), (cx + 11, cy), (cx, cy + 11), (cx - 11, cy)], 'rose')
        p.circle(cx, cy, 3, 'white')
    elif name in ('editor_prev', 'editor_next'):
        d = -1 if name.endswith('prev') else 1
        p.poly([(cx + d * 10, cy), (cx - d * 6, cy - 10), (cx - d * 6, cy + 10)], 'cyan' if d < 0 else 'leaf')
    elif name in ('editor_level_down', 'editor_level_up'):
        d = 1 if name.endswith('down') else -1
        p.rect(cx - 3, cy - 10 * d if d < 0 else cy - 10, 6, 12, 'violet' if d > 0 else 'yellow')
        p.poly([(cx - 9, cy + 2 * d), (cx + 9, cy + 2 * d), (cx, cy + 11 * d)], 'violet' if d > 0 else 'yellow')
    elif name == 'editor_level_del':
        p.circle(cx, cy, 11, 'red')
        p.line(cx - 5, cy - 5, cx + 5, cy + 5, 'white', 2.6)
        p.line(cx - 5, cy + 5, cx + 5, cy - 5, 'white', 2.6)


# --- Extra content ---------------------------------------------------------------


def landscape(p, seed, x0, y0, w, h, detail=True):
    """A small scene of a level: sky, hills, water or a road, a house, trees;
    its look drawn from the level's number."""
    rnd = random.Random(seed * 7919 + 11)
    season = seed % 4
    sky = ['sky', '#f4c8a0', '#c8d8e8', '#a8c8e8'][season]
    grass = ['green', 'olive', 'leaf', '#7aa860'][rnd.randrange(4)]
    p.rect(x0, y0, w, h, sky, stroke=False)
    p.circle(x0 + w * rnd.uniform(0.15, 0.85), y0 + h * 0.22, h * 0.1, 'fire2' if season != 2 else 'white',
             stroke=False)
    hy = y0 + h * 0.52
    p.path('M %s %s Q %s %s %s %s Q %s %s %s %s L %s %s L %s %s Z' % (
        x0, hy, x0 + w * 0.3, hy - h * rnd.uniform(0.1, 0.3), x0 + w * 0.55, hy, x0 + w * 0.8,
        hy - h * rnd.uniform(0.05, 0.25), x0 + w, hy, x0 + w, y0 + h, x0, y0 + h), dark(grass, 0.12), stroke=False)
    p.rect(x0, hy + h * 0.08, w, h * 0.42, grass, stroke=False)
    if rnd.random() < 0.5:
        p.path('M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z' % (
            x0 + w * 0.0, y0 + h * 0.86, x0 + w * 0.4, y0 + h * 0.7, x0 + w, y0 + h * 0.8, x0 + w, y0 + h,
            x0 + w * 0.4, y0 + h * 0.9, x0, y0 + h), 'water', stroke=False)
    else:
        p.path('M %s %s Q %s %s %s %s' % (x0, y0 + h * 0.92, x0 + w * 0.5, y0 + h * 0.7, x0 + w, y0 + h * 0.82), None,
               stroke='road', width=h * 0.08)
    for i in range(rnd.randrange(2, 5)):
        tx = x0 + w * rnd.uniform(0.05, 0.95)
        ty = hy + h * rnd.uniform(0.05, 0.2)
        p.line(tx, ty, tx, ty - h * 0.08, 'brown', 1.4)
        p.circle(tx, ty - h * 0.12, h * 0.07, 'green2' if i % 2 else 'green', width=0.7)
    hx = x0 + w * rnd.uniform(0.3, 0.65)
    hyy = hy + h * 0.16
    hw = w * 0.16
    p.rect(hx - hw / 2, hyy - hw * 0.6, hw, hw * 0.6, ['cream', 'white', 'tan', 'rose'][rnd.randrange(4)], width=0.8)
    p.poly([(hx - hw * 0.62, hyy - hw * 0.58), (hx, hyy - hw * 1.05), (hx + hw * 0.62, hyy - hw * 0.58)],
           ['roof_red', 'roof_blue', 'roof_green', 'roof_brown'][rnd.randrange(4)], width=0.8)
    p.rect(hx - hw * 0.08, hyy - hw * 0.3, hw * 0.16, hw * 0.3, 'brown', stroke=False)
    if detail and rnd.random() < 0.4:
        buildings.smoke(p, hx + hw * 0.3, hyy - hw * 1.0, 0)
    if detail and seed % 5 == 2:
        buildings.flame(p, hx - hw * 0.3, hyy - hw * 0.6, hw * 0.35, hw * 0.5, 0)
    p.rect(x0, y0, w, h, None, width=1.4)


def lvl_icon(p, n, image):
    w, h = p.w, p.h
    if image:
        landscape(p, n, 1, 1, w - 2, h - 2)
        return
    p.rect(1, 1, w - 2, h - 2, 'cream', r=5, width=1.4)
    landscape(p, n, 5, 5, w - 10, h - 10, detail=False)


PERS = [('worker', 'gold'), ('firefighter', 'red'), ('medic', 'leaf'), ('cop', 'blue'), ('worker', 'violet'),
        ('man1', 'teal'), ('wman', 'rose'), ('man', 'orange'), ('wman1', 'violet'), ('firefighter', 'gold'),
        ('medic', 'cyan'), ('cop', 'stone'), ('worker', 'leaf'), ('man1', 'tan'), ('wman', 'sky')]


def personage(p, i, big):
    """A personage's portrait: the figure drawn large on a coloured back."""
    w, h = p.w, p.h
    role, back = PERS[i % len(PERS)]
    p.rect(1, 1, w - 2, h - 2, light(back, 0.45), r=6, width=1.4)
    p.ellipse(w / 2, h - 6, w * 0.36, 5, '#000000', stroke=False, lit=False, opacity=0.15)
    q = Pen(figures.W, figures.H)
    pose = figures.stand_pose('front')
    if i == 4 or (i > 15 and i % 7 == 0):
        # The pilot wears a cap and goggles instead of a hard hat.
        figures.ROLES['pilot'] = dict(figures.ROLES['cop'], top='sky', hat='peaked', hatc='brown', legs='navy',
                                      badge=False)
        role = 'pilot'
    if i == 0 or (i > 15 and i % 7 == 3):
        figures.ROLES['mayor'] = dict(figures.ROLES['man'], top='navy', trim='gold', legs='black')
        role = 'mayor'
    figures.draw_figure(q, role, 'front', 0, pose)
    scale = (h - 10) / 36.0 if big else (h - 8) / 30.0
    ty = 2 if big else -2
    p.group(q, transform='translate(%s %s) scale(%s)' % (w / 2 - 12 * scale, ty, scale))
    if not big:
        p.rect(1, 1, w - 2, h - 2, None, r=6, width=1.4)


def concept(p, i):
    """The concept drawings: sketches of the game's places in sepia."""
    w, h = p.w, p.h
    p.rect(1, 1, w - 2, h - 2, '#f4ead4', r=2, width=1.2)
    inner = Pen(96, 80)
    kinds = [('house', 2), ('firestation', 1), ('seaport', 1), ('hospital', 1), ('sawmill', 2), ('police', 1),
             ('airport', 1), ('burger', 2), ('radar', 1)]
    kinds += [('garage', 1), ('kennel', 1), ('railstation', 1), ('cranebase', 1), ('dogfood', 2), ('gas', 2),
              ('base', 1), ('lift_base_', 1), ('house', 0), ('sawmill', 1), ('finish_base', 1)]
    kind, level = kinds[i % len(kinds)]
    buildings.building(inner, kind, level, 0)
    p.group(inner, transform='translate(%s %s) scale(1.45)' % (w / 2 - 48 * 1.45 + 6, 2), opacity=0.9)
    # Pencil hatching over it, and a strip of tape.
    for j in range(9):
        p.line(8 + j * 16, h - 8, 20 + j * 16, h - 20, 'brown', 0.6, opacity=0.5)
    p.rect(w / 2 - 16, -2, 32, 10, 'cream', stroke=False, opacity=0.8)


def sticker_icon(p, i, found):
    # Sticker i is the level's pickup "sticker_<i>"; its number on a badge,
    # found or not, so that a player can tell which ones are still missing.
    w, h = p.w, p.h
    r = min(w, h) / 2 - 6
    things.sticker_art(p, i, w / 2, h / 2, r, grey=not found)
    if not found:
        p.circle(w / 2, h / 2, r, None, stroke='stone2', width=2.0)
    b = r * 0.3
    things.number_badge(p, i, w / 2 + r * 0.72, h / 2 + r * 0.72, b)


def button(p, kind, k):
    w, h = p.w, p.h
    base = {'checkoff_bt': 'cream', 'checkon_bt': 'cream', 'play_bt': 'blue', 'pause_bt': 'orange'}[kind]
    shade = [0.0, 0.0, 0.15, -0.15][k]
    fill = light(base, shade) if shade > 0 else dark(base, -shade)
    off = 1 if k == 3 else 0
    p.rect(1.5, 1.5 + off, w - 3, h - 3 - off, fill, r=4, width=1.4)
    if kind == 'checkon_bt':
        p.poly([(7, h / 2 + off), (12, h - 7 + off), (w - 6, 7 + off)], None, stroke='ink', width=4, closed=False)
        p.poly([(7, h / 2 + off), (12, h - 7 + off), (w - 6, 7 + off)], None, stroke='leaf', width=2.4, closed=False)
    elif kind == 'play_bt':
        p.poly([(11, 8 + off), (w - 8, h / 2 + off), (11, h - 8 + off)], 'white', width=1.0)
    elif kind == 'pause_bt':
        p.rect(9, 8 + off, 5, h - 16, 'white', width=0.8)
        p.rect(w - 14, 8 + off, 5, h - 16, 'white', width=0.8)


def map_point(p, kind):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    if kind == 'map_pt':
        p.circle(cx, cy, 3.5, 'cream', width=1.0)
        return
    color = {'map_ready': 'yellow', 'map_finished': 'leaf', 'map_finished2': light('leaf', 0.3)}[kind]
    r = w / 2 - 3
    p.circle(cx, cy + 1, r, '#000000', stroke=False, lit=False, opacity=0.2)
    p.circle(cx, cy, r, color, width=1.6)
    p.circle(cx, cy, r * 0.62, 'white', stroke=False, opacity=0.6)
    if kind == 'map_ready':
        buildings.flame(p, cx, cy + r * 0.45, r * 0.55, r * 0.9, 0)
    else:
        p.poly([(cx - r * 0.45, cy), (cx - r * 0.1, cy + r * 0.38), (cx + r * 0.5, cy - r * 0.35)], None,
               stroke='ink', width=3.6, closed=False)
        p.poly([(cx - r * 0.45, cy), (cx - r * 0.1, cy + r * 0.38), (cx + r * 0.5, cy - r * 0.35)], None,
               stroke='green2', width=2.0, closed=False)


def map_star(p, n, k):
    w, h = p.w, p.h
    color = ['stone', 'orange2', 'silver', 'gold'][n]
    r = w / 2 - 2 - (k % 2)
    things.star(p, w / 2, h / 2 + 1, r, color, 1.2)
    if k == 1:
        things.star(p, w / 2, h / 2 + 1, r * 0.45, light(color, 0.5), 0.6)


def map_destr_house(p, k):
    w, h = p.w, p.h
    q = Pen(96, 80)
    if k == 0:
        buildings.ruin(q, 'house', 1, 0)
    else:
        buildings.building(q, 'house', 1, 0)
    p.group(q, transform='translate(%s %s) scale(0.62)' % (w / 2 - 48 * 0.62 + 3, h - 80 * 0.62))


def map_destr_bridge(p, k):
    w, h = p.w, p.h
    q = Pen(96, 44)
    things.bridge(q, 0 if k == 0 else 3, 'wood')
    p.group(q, transform='scale(%s %s)' % (w / 96.0, h / 44.0))


def coin(p):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    p.circle(cx, cy + 1, w / 2 - 2, dark('gold', 0.3), width=1.2)
    p.circle(cx, cy, w / 2 - 2, 'gold', width=1.2)
    p.circle(cx, cy, w / 2 - 7, None, stroke=dark('gold', 0.3), width=1.2)
    things.star(p, cx, cy, w / 2 - 11, light('gold', 0.35), 0.8)


def bonus_back(p):
    p.circle(p.w / 2, p.h / 2, p.w / 2 - 1, '#46586a', width=1.4)
    p.circle(p.w / 2, p.h / 2, p.w / 2 - 6, dark('#46586a', 0.25), stroke=False)


def bonus_glass(p):
    cx, cy = p.w / 2, p.h / 2
    p.circle(cx, cy, p.w / 2 - 3, None, stroke='ink', width=6)
    p.circle(cx, cy, p.w / 2 - 3, None, stroke='silver', width=4)
    p.path('M %s %s Q %s %s %s %s' % (cx - 18, cy - 8, cx - 12, cy - 20, cx + 2, cy - 22), None, stroke='white',
           width=2.4, opacity=0.7)


def lightning(p):
    w, h = p.w, p.h
    pts = [(22, 0), (8, 60), (18, 62), (6, 112), (16, 114), (10, 150), (30, 96), (20, 94), (32, 50), (22, 48), (32, 0)]
    p.poly(pts, '#fff6c0', stroke='fire2', width=1.4)
    p.poly(pts, None, stroke='white', width=0.6, opacity=0.8)


def comic(p, n):
    w, h = p.w, p.h
    # Three panels of the story: the storm comes, the town in trouble, the
    # rescue team arrives.
    p.rect(2, 2, w - 4, h - 4, ['#5a8fc8', '#c87a5a', '#6aa646'][n], r=3, width=2.4)
    q = Pen(w, h)
    if n == 0:
        for i in range(5):
            q.ellipse(60 + i * 90, 50 + (i % 2) * 20, 70, 30, 'smoke', width=1.4)
        q.poly([(250, 70), (228, 120), (242, 122), (222, 170), (262, 112), (246, 110), (266, 70)], '#fff6c0',
               stroke='fire2', width=1.6)
        for i in range(30):
            x = (i * 53) % w
            q.line(x, 80 + (i * 37) % 150, x - 8, 100 + (i * 37) % 150, 'foam', 1.2)
        landscape(q, 3, 40, 170, 400, 90, detail=False)
    elif n == 1:
        hq = Pen(96, 80)
        buildings.ruin(hq, 'house', 2, 0)
        q.group(hq, transform='translate(30 30) scale(2.4)')
        fl = Pen(96, 80)
        buildings.building(fl, 'hospital', 1, 0)
        q.group(fl, transform='translate(250 40) scale(2.2)')
        buildings.flame(q, 360, 120, 40, 60, 1)
    else:
        bs = Pen(96, 80)
        buildings.building(bs, 'base', 1, 0)
        q.group(bs, transform='translate(10 30) scale(2.0)')
        for i, role in enumerate(['worker', 'firefighter', 'medic', 'cop']):
            f = Pen(24, 40)
            figures.draw_figure(f, role, 'front', 0, figures.stand_pose('front'))
            q.group(f, transform='translate(%s 120) scale(3.2)' % (220 + i * 62))
    p.group(q)
    p.rect(2, 2, w - 4, h - 4, None, r=3, width=2.4)


from core import write_frames as simple  # noqa: E402

EXACT = {'icon_repair': repair_icon, 'icon_marauder': marauder_icon, 'delivery_package': package,
         'beacon': beacon, 'beacon_glow': beacon_glow, 'no_people_ico': no_people, 'icon_exclamation': exclamation,
         'map_destr_house': map_destr_house, 'map_destr_bridge': map_destr_bridge}


def draw_sprite(atlas, name, w, h, frames):
    if name in EXACT:
        return simple(atlas, name, w, h, frames, EXACT[name])
    m = re.match(r'^icon_(head|firefighter|medic|police|man|dog)$', name)
    if m:
        role = {'head': 'worker', 'firefighter': 'firefighter', 'medic': 'medic', 'police': 'cop', 'man': 'man',
                'dog': 'dog'}[m.group(1)]
        return simple(atlas, name, w, h, frames, lambda p, k: icon_head(p, role))
    if name == 'icon_star':
        return simple(atlas, name, w, h, frames, lambda p, k: things.star(p, w / 2, h / 2 + 0.5, w / 2 - 1, 'gold', 0.8))
    if name == 'build_place':
        return simple(atlas, name, w, h, frames, lambda p, k: build_place(p))
    if name in ('heliport', 'heliport_br'):
        return simple(atlas, name, w, h, frames,
                      lambda p, k: heliport(p, k, None if name == 'heliport' else (k if k < frames - 1 else None)))
    if name in ('delivery_place0', 'delivery_place_hl'):
        return simple(atlas, name, w, h, frames, lambda p, k: delivery_place(p, k, name.endswith('hl')))
    if name == 'unit_icon':
        return simple(atlas, name, w, h, frames, lambda p, k: unit_icon(p))
    m = re.match(r'^achieve_(normal|epic|bad|boat|fire|pilot|cop|medic)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: achievement(p, m.group(1)))
    if name in ('achieve_lock', 'lvliconlock'):
        return simple(atlas, name, w, h, frames, lambda p, k: lock(p))
    if name == 'achieve_delim':
        return simple(atlas, name, w, h, frames, lambda p, k: p.rect(0, 1, w, 2, 'tan', stroke=False))
    if name.startswith('editor_'):
        return simple(atlas, name, w, h, frames, lambda p, k: editor_cell(p, name))
    if name == 'gui_bonus_back':
        return simple(atlas, name, w, h, frames, lambda p, k: bonus_back(p))
    if name == 'gui_bonus_progress':
        return simple(atlas, name, w, h, frames, lambda p, k: p.rect(0, 0, w, h, 'fire2', stroke=False, lit=False))
    if name == 'gui_bonus_glass':
        return simple(atlas, name, w, h, frames, lambda p, k: bonus_glass(p))
    if name in ('checkoff_bt', 'checkon_bt', 'play_bt', 'pause_bt'):
        return simple(atlas, name, w, h, frames, lambda p, k: button(p, name, k))
    if name == 'Song_bg':
        return simple(atlas, name, w, h, frames, lambda p, k: panel(p, 'cream', 'tan', 8))
    if name == 'Guide_level_ico_back':
        return simple(atlas, name, w, h, frames, lambda p, k: panel(p, 'tan', 'brown2', 8, 2))
    if name in ('lvliconback', 'art_iconback'):
        # Drawn over the cell's picture: a glowing edge, the middle clear.
        def ring(p, k):
            p.rect(2, 2, w - 4, h - 4, None, stroke='fire2', r=8, width=5.0, opacity=0.45)
            p.rect(2, 2, w - 4, h - 4, None, stroke='gold', r=8, width=2.5)
        return simple(atlas, name, w, h, frames, ring)
    if name == 'pershighlight':
        return simple(atlas, name, w, h, frames,
                      lambda p, k: p.rect(2, 2, w - 4, h - 4, None, stroke='cyan', r=8, width=3.5))
    m = re.match(r'^lvl(icon|image)6(\d\d)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: lvl_icon(p, int(m.group(2)), m.group(1) == 'image'))
    m = re.match(r'^pers(icon|image)(\d+)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: personage(p, int(m.group(2)), m.group(1) == 'image'))
    m = re.match(r'^artconcept_(\d+)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: concept(p, int(m.group(1))))
    m = re.match(r'^(no)?stickericon(\d+)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: sticker_icon(p, int(m.group(2)), not m.group(1)))
    if name == 'finish_star':
        return simple(atlas, name, w, h, frames, lambda p, k: (things.star(p, w / 2, h / 2 + 2, w / 2 - 3, 'gold', 1.6),
                                                               things.star(p, w / 2, h / 2 + 2, w / 4, 'fire2', 0.8)))
    if name == 'gui_panel':
        return simple(atlas, name, w, h, frames, lambda p, k: p.rect(0.75, 0.75, w - 1.5, h - 1.5, '#f4ecd0',
                                                                     stroke='#8a7a5a', r=2.5, width=1.5, lit=False))
    if name == 'menu_lightning':
        return simple(atlas, name, w, h, frames, lambda p, k: lightning(p))
    if name.startswith('map_') and name not in ('map_destr_house', 'map_destr_bridge'):
        m = re.match(r'^map_star(\d)$', name)
        if m:
            return simple(atlas, name, w, h, frames, lambda p, k: map_star(p, int(m.group(1)), k))
        if name == 'map_star':
            return simple(atlas, name, w, h, frames, lambda p, k: map_star(p, 3, 1))
        return simple(atlas, name, w, h, frames, lambda p, k: map_point(p, name))
    if name == 'goldshop_coin':
        return simple(atlas, name, w, h, frames, lambda p, k: coin(p))
    m = re.match(r'^comics_(\d)$', name)
    if m:
        return simple(atlas, name, w, h, frames, lambda p, k: comic(p, int(m.group(1))))
    return False


def scaled(p, inner, sw, sh, x, y, s):
    p.group(inner, transform='translate(%s %s) scale(%s)' % (x, y, s))


def pic_resource(kind):
    def draw(p):
        q = Pen(32, 32)
        things.RES[kind](q, 16, 17, 1.25)
        scaled(p, q, 32, 32, 0, 0, 2.0)
    return draw


def pic_building(kind, level=1):
    def draw(p):
        q = Pen(96, 80)
        buildings.building(q, kind, level, 0)
        scaled(p, q, 96, 80, -6, 4, 0.74)
    return draw


def splash_game(p):
    w, h = p.w, p.h
    p.rect(0, 0, w, h, '#f0a060', stroke=False, lit=True)
    p.circle(w * 0.7, h * 0.42, 40, 'fire2', stroke=False, lit=False, opacity=0.8)
    p.rect(0, h * 0.55, w, h * 0.45, 'water', stroke=False)
    for i in range(8):
        p.path('M %s %s Q %s %s %s %s' % (i * 90, h * 0.7 + (i % 3) * 20, i * 90 + 20, h * 0.68 + (i % 3) * 20,
                                       i * 90 + 40, h * 0.7 + (i % 3) * 20), None, stroke='foam', width=2)
    p.path('M 0 %s Q %s %s %s %s L %s %s L 0 %s Z' % (h * 0.6, w * 0.25, h * 0.42, w * 0.55, h * 0.58, w * 0.55,
                                                   h * 0.62, h * 0.62), 'green', stroke=False)
    for i, (kind, x, y, s) in enumerate([('house', 20, 140, 1.4), ('hospital', 140, 120, 1.3),
                                        ('firestation', 250, 138, 1.3)]):
        q = Pen(96, 80)
        buildings.building(q, kind, 1, 0)
        scaled(p, q, 96, 80, x, y, s)
    lh = Pen(32, 96)
    things.lighthouse(lh, 1)
    scaled(p, lh, 32, 96, 520, 70, 1.9)
    b = Pen(48, 28)
    vehicles.boat(b, math.pi, 0)
    scaled(p, b, 48, 28, 380, 250, 2.2)


def loading_image(n):
    def draw(p):
        w, h = p.w, p.h
        p.rect(0, 0, w, h, '#2a5566', stroke=False)
        if n == 0:
            landscape(p, 5, 0, 0, w, h)
        elif n == 1:
            p.rect(0, h * 0.45, w, h * 0.55, 'water', stroke=False)
            p.rect(0, 0, w, h * 0.45, 'sky', stroke=False)
            b = Pen(48, 28)
            vehicles.boat(b, math.pi * 0.9, 0)
            scaled(p, b, 48, 28, 50, 40, 3.2)
        else:
            p.rect(0, 0, w, h, 'sky', stroke=False)
            p.rect(0, h * 0.75, w, h * 0.25, 'green', stroke=False)
            hq = Pen(56, 32)
            vehicles.helicopter(hq, 0.0)
            scaled(p, hq, 56, 32, 40, 10, 3.0)
            rq = Pen(64, 8)
            vehicles.rotor(rq, 0, True)
            scaled(p, rq, 64, 8, 30, 0, 3.0)
        p.rect(1, 1, w - 2, h - 2, None, stroke='cream', width=2)
    return draw


def emblem(p, cx, cy, r):
    p.circle(cx, cy, r, GUI['teal'], width=2)
    p.circle(cx, cy, r * 0.86, GUI['orange'], stroke=False)
    p.circle(cx, cy, r * 0.74, GUI['cream'], stroke=False)
    q = Pen(96, 80)
    buildings.building(q, 'base', 1, 0)
    s = r * 1.25 / 96
    scaled(p, q, 96, 80, cx - 48 * s + 3, cy - 44 * s, s)


def gui_logo(p):
    w, h = p.w, p.h
    p.ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 4, GUI['teal'], width=2)
    p.ellipse(w / 2, h / 2, w / 2 - 16, h / 2 - 12, GUI['orange'], stroke=False)
    p.ellipse(w / 2, h / 2, w / 2 - 24, h / 2 - 18, GUI['cream'], stroke=False)
    landscape(p, 0, w * 0.22, h * 0.2, w * 0.56, h * 0.6, detail=False)
    emblem(p, w * 0.5, h * 0.5, h * 0.27)


def map_logo(p):
    w, h = p.w, p.h
    p.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, GUI['teal'], width=1.6)
    p.ellipse(w / 2, h / 2, w / 2 - 10, h / 2 - 9, GUI['cream'], stroke=False)
    landscape(p, 1, w * 0.2, h * 0.2, w * 0.6, h * 0.6, detail=False)
    things.waving_flag(Pen(24, 32), 0)
    f = Pen(24, 32)
    things.waving_flag(f, 1, 'orange')
    scaled(p, f, 24, 32, w * 0.62, h * 0.12, 1.3)


PICTURES = {
    'texture__hud': {
        'icon_food': pic_resource('food'), 'icon_wood': pic_resource('wood'), 'icon_money': pic_resource('money'),
        'icon_gas': pic_resource('gas'), 'icon_bone': pic_resource('boneres'),
        'build_sawmill': pic_building('sawmill'), 'build_burger': pic_building('burger'),
        'build_house': pic_building('house'), 'build_derrick': pic_building('gas'),
        'build_dogfood': pic_building('dogfood'),
        'finish_star': lambda p: (things.star(p, 32, 34, 29, 'gold', 2.0), things.star(p, 32, 34, 14, 'fire2', 1.0)),
        'box_icon0': things.box_icon,
    },
    'texture__splash': {'splash_game': splash_game},
    'texture__system': {'loading_image0': loading_image(0), 'loading_image1': loading_image(1),
                        'loading_image2': loading_image(2)},
    'texture__gui': {'gui_logo': gui_logo},
    'texture__map': {'map_logo': map_logo},
}


def airbase_item(i):
    def draw(p):
        p.rect(4, 4, p.w - 8, p.h - 8, '#fff6dc', stroke='gold', r=12, width=2)
        q = Pen(28, 20)
        things.collectible(q, i, 1)
        _sub(p, q, 28, 20, p.w / 2 - 14 * 4.5, p.h / 2 - 10 * 4.5, 4.5)
    return draw


PICTURES['texture__gui'].update({'airbase_item%d' % _i: airbase_item(_i) for _i in range(6)})

import backgrounds  # noqa: E402

import backgrounds_600_622  # noqa: E402
import backgrounds_623_646  # noqa: E402
import backgrounds_647_669  # noqa: E402
import backgrounds_maps  # noqa: E402

PICTURES['texture__back'] = dict(backgrounds.BACKGROUNDS)
PICTURES['extra__texture__back'] = dict(backgrounds.EXTRA_BACKGROUNDS)
for _m in (backgrounds_600_622, backgrounds_623_646, backgrounds_647_669):
    PICTURES['texture__back'].update(_m.BACKGROUNDS)
    PICTURES['extra__texture__back'].update(_m.EXTRA_BACKGROUNDS)
PICTURES['texture__back'].update(backgrounds_maps.BACKGROUNDS)

for _n in range(20):
    PICTURES['texture__hud']['gift_icon%d' % _n] = (lambda n: lambda p: things.gift_icon(p, n))(_n)


def draw_pictures():
    import os
    import core
    root = os.path.join(os.path.dirname(core.OUT_ROOT), 'pictures')
    for folder, pics in PICTURES.items():
        sizes = {}
        for line in open(os.path.join(root, folder + '.txt')):
            wds = line.split()
            if len(wds) == 4 and wds[0] == 'picture':
                sizes[wds[1]] = (int(wds[2]), int(wds[3]))
        for name, fn in pics.items():
            w, h = sizes[name]
            p = Pen(w, h)
            fn(p)
            write(folder, name, w, h, p)


# --- The shops ----------------------------------------------------------------


def _sub(p, pen, w, h, x, y, s):
    p.group(pen, transform='translate(%s %s) scale(%s)' % (x, y, s))


def _figure(role, pose=None, view='front'):
    q = Pen(figures.W, figures.H)
    figures.draw_figure(q, role, view, 0, pose or figures.stand_pose(view))
    return q


def _arrow_up(p, x, y, color='leaf'):
    p.poly([(x, y - 10), (x + 8, y), (x + 3, y), (x + 3, y + 9), (x - 3, y + 9), (x - 3, y), (x - 8, y)], color,
           width=1.2)


def shop_item(p, i):
    w, h = p.w, p.h
    p.rect(2, 2, w - 4, h - 4, '#fff0d0', stroke='gold', r=10, width=2)
    if i in (0, 6, 7):
        # Faster on foot or on wheels: speed lines behind.
        if i == 0:
            _sub(p, _figure('worker', figures.walk_pose(0, 'side'), 'side'), 24, 40, 30, 14, 1.7)
        elif i == 7:
            _sub(p, _figure('firefighter', figures.walk_pose(0, 'side'), 'side'), 24, 40, 30, 14, 1.7)
        else:
            c = Pen(44, 28)
            vehicles.offroad(c, 0.0, 0)
            _sub(p, c, 44, 28, 10, 28, 1.7)
        for k in range(3):
            p.line(8, 34 + k * 10, 26, 34 + k * 10, 'orange', 2.4)
    elif i in (1, 2, 10, 8):
        # Working harder.
        if i == 8:
            d = Pen(28, 20)
            animals.quadruped(d, 'rescue', 'lay', 0, 1)
            _sub(p, d, 28, 20, 10, 30, 2.4)
        elif i == 10:
            c = Pen(48, 48)
            vehicles.crane_build(c, 'right', 1, True)
            _sub(p, c, 48, 48, 4, 4, 1.7)
        else:
            kind = 'axe' if i == 1 else 'pick'
            _sub(p, _figure('worker', figures.swing_pose(2, 'side', kind), 'side'), 24, 40, 22, 10, 1.8)
        _arrow_up(p, 78, 24)
    elif i == 3:
        q = Pen(48, 40)
        things.bonfire(q, 1)
        _sub(p, q, 48, 40, 8, 16, 1.7)
        p.circle(74, 26, 12, 'white', width=1.4)
        p.line(74, 26, 74, 18, 'ink', 1.6)
        p.line(74, 26, 80, 26, 'ink', 1.6)
    elif i == 4:
        buildings.flame(p, 40, 78, 34, 50, 0)
        p.line(62, 20, 88, 46, 'blue', 4)
        p.line(62, 46, 88, 20, 'blue', 4)
    elif i == 5:
        buildings.sign(p, 'cross', 40, 48, 0, 2.6)
        p.circle(74, 26, 12, 'white', width=1.4)
        p.line(74, 26, 74, 18, 'ink', 1.6)
        p.line(74, 26, 79, 30, 'ink', 1.6)
    elif i == 9:
        q = Pen(20, 24)
        package(q, 0)
        _sub(p, q, 20, 24, 26, 10, 2.4)
        for k in range(3):
            p.line(20 + k * 14, 74, 20 + k * 14, 88, 'orange', 2.4)
    elif i == 11:
        q = Pen(48, 40)
        things.generator(q, 1)
        _sub(p, q, 48, 40, 6, 18, 1.7)
        _arrow_up(p, 80, 26, 'yellow')


GOLD = [('firestation', 2), ('hospital', 2), ('seaport', 2), ('heli', 0), ('kennel', 2), ('lighthouse', 0),
        ('fountain', 0), ('school', 2), ('garden', 0)]


def goldshop_item(p, i):
    w, h = p.w, p.h
    p.rect(2, 2, w - 4, h - 4, '#fff6dc', stroke='gold', r=10, width=2)
    kind, level = GOLD[i]
    if kind == 'heli':
        q = Pen(56, 32)
        vehicles.helicopter(q, 0.3)
        _sub(p, q, 56, 32, 4, 28, 1.55)
        r = Pen(64, 8)
        vehicles.rotor(r, 0, False)
        _sub(p, r, 64, 8, -2, 20, 1.55)
    elif kind == 'lighthouse':
        q = Pen(32, 96)
        things.lighthouse(q, 1)
        _sub(p, q, 32, 96, 30, 2, 0.95)
    elif kind == 'fountain':
        p.ellipse(48, 70, 34, 12, 'stone', width=1.4)
        p.ellipse(48, 68, 28, 8, 'water', stroke=False)
        p.rect(44, 36, 8, 32, 'stone')
        p.ellipse(48, 36, 16, 5, 'stone', width=1.2)
        for k in range(5):
            p.path('M 48 30 Q %s %s %s %s' % (30 + k * 9, 14, 26 + k * 11, 62), None, stroke='cyan', width=1.6)
    elif kind == 'garden':
        for k, (x, y) in enumerate([(20, 70), (36, 74), (62, 74), (78, 70)]):
            q = Pen(24, 32)
            things.flower(q, ['red', 'blue', 'yellow', 'rose'][k], 0)
            _sub(p, q, 24, 32, x - 12, y - 32, 1.0)
        p.rect(38, 30, 20, 34, 'stone', r=3)
        things.star(p, 48, 42, 6, 'gold', 0.8)
    elif kind == 'school':
        school(p)
    else:
        q = Pen(96, 80)
        buildings.building(q, kind, level, 0)
        _sub(p, q, 96, 80, 2, 10, 0.95)


def school(p):
    # A brick schoolhouse: a belfry with its bell over the door, tall
    # windows, a clock, and a satchel and a ball in the yard.
    yg = 80
    p.ellipse(50, yg, 40, 5, '#000000', stroke=False, lit=False, opacity=0.16)
    buildings.box(p, 14, yg, 64, 34, 'roof_red')
    buildings.gable(p, 14, yg, 64, 34, 14, 'roof_grey', 'roof_red')
    p.rect(40, yg - 62, 12, 14, 'cream', width=1.0)
    p.path('M 38 %s L 46 %s L 54 %s Z' % (yg - 62, yg - 72, yg - 62), 'roof_grey', width=1.0)
    p.path('M 42.5 %s Q 46 %s 49.5 %s Z' % (yg - 50, yg - 60, yg - 50), 'gold', width=0.8)
    p.circle(46, yg - 40, 4.5, 'white', width=0.9)
    p.line(46, yg - 40, 46, yg - 43, 'ink', 0.8)
    p.line(46, yg - 40, 48.2, yg - 40, 'ink', 0.8)
    for x in (19, 28, 58, 67):
        buildings.window(p, x, yg - 28, 6, 12)
    buildings.door(p, 46, yg, 10, 16, 'blue')
    p.rect(6, yg - 9, 8, 7, 'brown', r=1.5, width=0.8)
    p.path('M 7.5 %s Q 10 %s 12.5 %s' % (yg - 9, yg - 13, yg - 9), None, stroke='ink', width=0.8)
    p.circle(86, yg - 4, 4, 'red', width=0.8)
    p.line(82.5, yg - 4, 89.5, yg - 4, 'white', 0.9)


_base_draw = draw_sprite


def draw_sprite(atlas, name, w, h, frames):  # noqa: F811
    m = re.match(r'^(gold)?shop_item(\d+)$', name)
    if m:
        fn = goldshop_item if m.group(1) else shop_item
        return simple(atlas, name, w, h, frames, lambda p, k: fn(p, int(m.group(2))))
    return _base_draw(atlas, name, w, h, frames)
