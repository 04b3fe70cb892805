"""The two level maps and the main menu's backdrop drawn as pictures. The
maps' points and their dotted path are drawn over them by the map scene:
the ground under the path is kept calm (fields and grass, no trees or
houses), so every point reads. Drawn in y down; the maps' files are y up
and are turned here."""

import math
import random
import re

from core import light, dark, mix
from backgrounds_647_669 import smooth, blob, pine, broadleaf, rock, shadow

MAP_W, MAP_H = 2808, 768

BACKGROUNDS = {}


def _read_points(name):
    """The map's points in drawing coordinates, in the order of the chain."""
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, '..', '..', 'data', 'levels', name + '.txt')
    pts = []
    for line in open(path):
        m = re.match(r'\s*map_point .*at=(-?[0-9.]+),(-?[0-9.]+)', line)
        if m:
            pts.append((float(m.group(1)), MAP_H - float(m.group(2))))
    return pts


class Calm:
    """Where nothing tall may stand: round the path between the points."""

    def __init__(self, pts, margin):
        self.segs = list(zip(pts, pts[1:]))
        self.pts = pts
        self.margin = margin

    def ok(self, x, y, extra=0.0):
        for (ax, ay), (bx, by) in self.segs:
            dx, dy = bx - ax, by - ay
            ln2 = dx * dx + dy * dy
            t = 0 if ln2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ln2))
            if math.hypot(x - ax - t * dx, y - ay - t * dy) < self.margin + extra:
                return False
        return True


def bands(p, x0, x1, top, bottom, c0, c1, steps=10):
    for i in range(steps):
        t = i / float(steps - 1)
        y = top + (bottom - top) * i / float(steps)
        p.rect(x0, y, x1 - x0, (bottom - top) / float(steps) + 1, mix(c0, c1, t), stroke=False, lit=False)


def edge_line(rnd, x0, x1, base, amp, step):
    pts = []
    x = x0
    while x <= x1 + step:
        pts.append((x, base + amp * rnd.uniform(-1, 1)))
        x += step * rnd.uniform(0.7, 1.3)
    return pts


def filled_below(p, pts, bottom, color, opacity=None):
    d = smooth(pts, closed=False) + ' L %.1f %.1f L %.1f %.1f Z' % (pts[-1][0], bottom, pts[0][0], bottom)
    p.path(d, color, stroke=False, lit=False, opacity=opacity)


def mountains(p, rnd, x0, x1, base, height, color, snow=None):
    """A range of peaks on the horizon, their left faces lit."""
    x = x0
    while x < x1:
        w = rnd.uniform(70, 140)
        h = height * rnd.uniform(0.55, 1.0)
        top = (x + w * rnd.uniform(0.4, 0.6), base - h)
        p.poly([(x - w * 0.2, base + 2), top, (x + w * 1.2, base + 2)], color, stroke=dark(color, 0.3), lit=False,
               width=0.8)
        p.poly([(x - w * 0.2, base + 2), top, (top[0] - w * 0.05, base + 2)], light(color, 0.14), stroke=False,
               lit=False, opacity=0.8)
        if snow and h > height * 0.7:
            s = 0.3
            p.poly([(top[0] - w * 0.7 * s, top[1] + h * s), top, (top[0] + w * 0.7 * s, top[1] + h * s),
                    (top[0] + w * 0.15 * s, top[1] + h * s * 0.8), (top[0] - w * 0.2 * s, top[1] + h * s * 1.05)],
                   snow, stroke=False, lit=False)
        x += w * rnd.uniform(0.6, 0.9)


def field_patch(p, rnd, cx, cy, w, h, color):
    """A field seen from above the map: a tilted patch with its rows."""
    a = rnd.uniform(-0.25, 0.25)
    ca, sa = math.cos(a), math.sin(a)
    corners = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
    pts = [(cx + x * ca - y * sa, cy + x * sa + y * ca) for (x, y) in corners]
    p.poly(pts, color, stroke=dark(color, 0.18), lit=False, width=0.8)
    rows = max(3, int(h / 8))
    for i in range(1, rows):
        t = i / float(rows)
        ax, ay = pts[0][0] + (pts[3][0] - pts[0][0]) * t, pts[0][1] + (pts[3][1] - pts[0][1]) * t
        bx, by = pts[1][0] + (pts[2][0] - pts[1][0]) * t, pts[1][1] + (pts[2][1] - pts[1][1]) * t
        p.line(ax, ay, bx, by, dark(color, 0.12), 1.0)


def house(p, x, y, s=1.0, wall='#efe4cc', roof='roof_red'):
    """A small house standing at (x, y): wall, gable roof, a window."""
    w, h = 16 * s, 10 * s
    shadow(p, x + w * 0.3, y, w * 0.75, 3 * s, 0.18)
    p.rect(x - w / 2, y - h, w, h, wall, width=0.8)
    p.rect(x + w * 0.1, y - h, w * 0.4, h, dark(wall, 0.12), stroke=False, lit=False)
    p.poly([(x - w / 2 - 2 * s, y - h), (x, y - h - 8 * s), (x + w / 2 + 2 * s, y - h)], roof, width=0.8)
    p.rect(x - w * 0.3, y - h * 0.65, 3 * s, 3 * s, '#5a7a9a', stroke=False, lit=False)


def village(p, rnd, cx, cy, n, spread, church=False):
    spots = []
    for _ in range(n):
        spots.append((cx + rnd.uniform(-spread, spread), cy + rnd.uniform(-spread * 0.45, spread * 0.45)))
    spots.sort(key=lambda q: q[1])
    if church:
        p.rect(cx - 4, cy - 30, 8, 26, '#e4d8c0', width=0.8)
        p.poly([(cx - 5, cy - 30), (cx, cy - 44), (cx + 5, cy - 30)], 'roof_grey', width=0.8)
    for (x, y) in spots:
        house(p, x, y, rnd.uniform(0.8, 1.05), roof=rnd.choice(('roof_red', 'roof_brown', 'roof_grey', '#b05a3a')))


def wood(p, rnd, calm, cx, cy, rx, ry, n, kind='pine'):
    """A wood: its floor, then its trees, back rows first."""
    blob(p, rnd, cx, cy + ry * 0.1, rx * 1.05, ry * 0.95, '#4e8a3c', opacity=0.7, jag=0.2)
    trees = []
    for _ in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        r = math.sqrt(rnd.uniform(0, 1))
        x, y = cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)
        if calm.ok(x, y, 6):
            trees.append((x, y))
    trees.sort(key=lambda q: q[1])
    for (x, y) in trees:
        if kind == 'pine':
            pine(p, x, y, rnd.uniform(20, 28), rnd.choice(('#2f6a34', '#356f38', '#2a6030')))
        else:
            broadleaf(p, rnd, x, y, rnd.uniform(8, 11), rnd.choice(('#3d7d36', '#4a8a3a', '#447f34')))


def ripples(p, rnd, x0, x1, y0, y1, n, color):
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        w = rnd.uniform(10, 26)
        p.path('M %.1f %.1f q %.1f -3 %.1f 0 q %.1f 3 %.1f 0' % (x, y, w / 4, w / 2, w / 4, w / 2), None,
               stroke=color, width=1.2, opacity=0.7)


def river(p, pts, width, water='water', bank='#6a8a4a'):
    d = smooth(pts, closed=False)
    p.path(d, None, stroke=bank, width=width + 6)
    p.path(d, None, stroke=water, width=width)
    p.path(d, None, stroke=light(mix('water', '#ffffff', 0.0), 0.3), width=max(1.0, width * 0.25), opacity=0.6)


def boat(p, x, y, s=1.0, hull='#b84a34'):
    p.poly([(x - 12 * s, y - 4 * s), (x + 12 * s, y - 4 * s), (x + 8 * s, y + 3 * s), (x - 9 * s, y + 3 * s)], hull,
           width=0.8)
    p.line(x - 1 * s, y - 4 * s, x - 1 * s, y - 22 * s, 'wood2', 1.4)
    p.poly([(x, y - 21 * s), (x + 10 * s, y - 6 * s), (x, y - 6 * s)], 'white', width=0.8)


# --- The main map: the valley, the hills and the lake, the coast ------------


def map_main(p):
    rnd = random.Random(1)
    pts = _read_points('map')
    calm = Calm(pts, 30)
    W, H = MAP_W, MAP_H
    # The sky and the far country: mountains with snow above the middle,
    # where the mountain levels lie, lower hills to each side.
    bands(p, 0, W, 0, 150, '#9fd2ee', '#e2f3fb', 24)
    for (x, y, r) in ((300, 40, 40), (900, 60, 34), (1700, 36, 46), (2400, 56, 38)):
        for k in range(4):
            p.ellipse(x + k * 26 - 36, y - (9 if k in (1, 2) else 0), r * 0.7, r * 0.3, '#ffffff', stroke=False,
                      lit=False, opacity=0.75)
    mountains(p, rnd, 1150, 2150, 132, 96, '#8a94a4', snow='#f4f6f8')
    mountains(p, rnd, -40, 1150, 136, 46, '#8aa0a4')
    mountains(p, rnd, 2150, W + 40, 136, 52, '#8aa0a4')
    filled_below(p, edge_line(rnd, -40, W + 40, 132, 8, 140), H, '#8cb878')
    filled_below(p, edge_line(rnd, -40, W + 40, 150, 6, 110), H, '#7cb650')
    # The coast along the bottom: sand, the surf and the sea.
    coast = edge_line(rnd, -40, W + 40, 660, 10, 160)
    filled_below(p, [(x, y - 10) for (x, y) in coast], H, '#e8d49a')
    filled_below(p, [(x, y + 6) for (x, y) in coast], H, '#4a86c8')
    filled_below(p, [(x, y + 40) for (x, y) in coast], H, '#3a72b0', opacity=0.6)
    p.path(smooth([(x, y + 6) for (x, y) in coast], closed=False), None, stroke='#dff2ff', width=3.0, opacity=0.9)
    ripples(p, rnd, 0, W, 690, 760, 60, '#8ab8e4')
    # Farmland round the first levels, patches of fields all over the land.
    greens = ('#8ec45a', '#a8b85a', '#74ae48', '#b8c070', '#94bc5c', '#c4b868')
    for _ in range(150):
        x, y = rnd.uniform(0, W), rnd.uniform(170, 640)
        field_patch(p, rnd, x, y, rnd.uniform(50, 90), rnd.uniform(26, 44), rnd.choice(greens))
    # The lake in the middle and the river from the mountains through it
    # to the sea, crossed at the bridge.
    river(p, [(1490, 128), (1470, 200), (1430, 270), (1405, 320)], 9)
    river(p, [(1380, 380), (1330, 440), (1285, 500), (1262, 545), (1240, 610), (1230, 680)], 12)
    blob(p, rnd, 1400, 348, 168, 76, '#6a8a4a', jag=0.08)
    blob(p, rnd, 1400, 346, 156, 66, '#4a86c8', jag=0.08)
    blob(p, rnd, 1400, 352, 100, 36, '#3a72b0', opacity=0.5, jag=0.1)
    ripples(p, rnd, 1290, 1510, 320, 380, 10, '#8ab8e4')
    # Woods off the path: firs by the hills, round trees by the farms.
    for (cx, cy, rx, ry, n, kind) in ((420, 288, 130, 50, 40, 'broad'), (900, 518, 120, 40, 34, 'broad'),
                                      (2250, 468, 160, 60, 48, 'pine'), (1700, 190, 160, 30, 40, 'pine'),
                                      (1050, 190, 140, 30, 34, 'pine'), (2650, 230, 120, 50, 36, 'pine'),
                                      (60, 620, 80, 30, 16, 'broad'), (1560, 600, 140, 40, 30, 'broad'),
                                      (2000, 640, 120, 20, 20, 'broad')):
        wood(p, rnd, calm, cx, cy, rx, ry, n, 'pine' if kind == 'pine' else 'broad')
    # Villages and the town, off the path.
    for (cx, cy, n, spread, church) in ((150, 600, 6, 40, True), (680, 600, 7, 50, False), (1100, 630, 5, 40, False),
                                        (1620, 420, 6, 40, True), (2380, 620, 9, 70, True), (2780, 420, 5, 30, False),
                                        (760, 380, 4, 30, False)):
        if calm.ok(cx, cy, spread * 0.8):
            village(p, rnd, cx, cy, n, spread, church)
    # The harbour on the coast to the right: its wall and the boats.
    p.poly([(2520, 664), (2530, 664), (2540, 720), (2530, 722)], 'stone', width=0.8)
    p.rect(2520, 716, 120, 8, 'stone', width=0.8)
    for (x, y) in ((2580, 704), (2620, 740), (2480, 740)):
        boat(p, x, y, 0.9)
    # Rocks along the hills' foot.
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(160, 640)
        if calm.ok(x, y, 4):
            rock(p, rnd, x, y, rnd.uniform(3, 5))


BACKGROUNDS['map'] = map_main


# --- The extra map: an island in the sea ------------------------------------


def map_extra(p):
    rnd = random.Random(2)
    pts = _read_points('mapExtra')
    calm = Calm(pts, 30)
    W, H = MAP_W, MAP_H
    bands(p, 0, W, 0, H, '#3a72b0', '#4a86c8', 12)
    ripples(p, rnd, 0, W, 0, H, 220, '#7aaee0')
    cx, cy = W / 2, H / 2
    shore = []
    for i in range(48):
        a = i * 2 * math.pi / 48
        r = 1 + 0.035 * math.sin(5 * a + 1) + 0.02 * rnd.uniform(-1, 1)
        shore.append((cx + 1300 * r * math.cos(a), cy + 320 * r * math.sin(a)))
    p.path(smooth([(cx + (x - cx) * 1.02, cy + (y - cy) * 1.07) for (x, y) in shore]), '#dff2ff', stroke=False,
           lit=False, opacity=0.7)
    p.path(smooth(shore), '#e8d49a', stroke=dark('#e8d49a', 0.2), lit=False, width=1.0)
    inland = [(cx + (x - cx) * 0.965, cy + (y - cy) * 0.9) for (x, y) in shore]
    p.path(smooth(inland), '#7cb650', stroke=False, lit=False)
    greens = ('#8ec45a', '#a8b85a', '#74ae48', '#94bc5c')
    for _ in range(110):
        a = rnd.uniform(0, 2 * math.pi)
        r = math.sqrt(rnd.uniform(0, 0.8))
        x, y = cx + 1180 * r * math.cos(a), cy + 250 * r * math.sin(a)
        field_patch(p, rnd, x, y, rnd.uniform(46, 80), rnd.uniform(24, 40), rnd.choice(greens))
    # The hills in the middle of the island: a ridge with snow at its top
    # end (the frozen pass), the quarry's grey scar.
    for (x, y, rx, ry, c) in ((1000, 360, 260, 70, '#6e9a56'), (1800, 370, 300, 80, '#6e9a56'),
                              (1404, 330, 200, 60, '#7a8a6a')):
        blob(p, rnd, x, y, rx, ry, c, jag=0.15)
        blob(p, rnd, x - rx * 0.2, y - ry * 0.25, rx * 0.6, ry * 0.5, light(c, 0.15), opacity=0.8, jag=0.15)
    blob(p, rnd, 1404, 312, 90, 26, '#f4f6f8', jag=0.2)
    blob(p, rnd, 1760, 380, 80, 28, '#a8a49c', jag=0.2)
    # A lake and its stream to the sea.
    blob(p, rnd, 760, 400, 100, 40, '#6a8a4a', jag=0.08)
    blob(p, rnd, 760, 398, 90, 33, '#4a86c8', jag=0.08)
    river(p, [(680, 420), (600, 470), (560, 520), (520, 600), (500, 680)], 8)
    for (x, y, rx, ry, n, kind) in ((1100, 440, 140, 40, 36, 'pine'), (2000, 300, 150, 40, 40, 'pine'),
                                    (600, 330, 90, 30, 20, 'broad'), (2250, 420, 100, 30, 24, 'broad'),
                                    (1500, 430, 100, 24, 22, 'broad')):
        wood(p, rnd, calm, x, y, rx, ry, n, kind)
    village(p, rnd, 1404, 400, 6, 40, True)
    for (x, y, n, s) in ((300, 520, 4, 30), (2550, 480, 5, 34), (1900, 470, 4, 30)):
        if calm.ok(x, y, s):
            village(p, rnd, x, y, n, s)
    # The harbour's pier and boats off the south shore, a boat off the west.
    p.rect(1690, 700, 10, 50, 'stone', width=0.8)
    for (x, y) in ((1730, 735), (1650, 748), (120, 300), (2700, 560)):
        boat(p, x, y, 0.9)


BACKGROUNDS['mapExtra'] = map_extra


# --- The main menu: a coastal village at dawn --------------------------------


def lighthouse(p, x, base, h=150):
    w0, w1 = 26, 18
    shadow(p, x + 14, base, 30, 5, 0.2)
    for i in range(6):
        y0 = base - h * i / 6.0
        y1 = base - h * (i + 1) / 6.0
        a0 = w0 + (w1 - w0) * i / 6.0
        a1 = w0 + (w1 - w0) * (i + 1) / 6.0
        c = '#f2ece0' if i % 2 == 0 else 'roof_red'
        p.poly([(x - a0 / 2, y0), (x + a0 / 2, y0), (x + a1 / 2, y1), (x - a1 / 2, y1)], c, width=0.8)
    top = base - h
    p.rect(x - 14, top - 4, 28, 5, 'black', width=0.8)
    p.rect(x - 9, top - 20, 18, 16, '#ffe9a0', width=0.8)
    p.poly([(x - 12, top - 20), (x, top - 32), (x + 12, top - 20)], 'roof_red', width=0.8)
    # The lamp's beam across the dawn sea.
    p.poly([(x + 6, top - 14), (x + 260, top - 50), (x + 260, top + 18)], '#fff2b0', stroke=False, lit=False,
           opacity=0.35)


def menu(p):
    rnd = random.Random(3)
    W, H = 1366, 768
    horizon = 568
    bands(p, 0, W, 0, horizon, '#2a5566', '#f0b070', 48)
    # The sun about to rise over the sea, its glow, clouds lit from below.
    p.ellipse(683, horizon, 240, 60, '#ffd89a', stroke=False, lit=False, opacity=0.5)
    p.ellipse(683, horizon + 2, 46, 24, '#ffe4a8', stroke=False, lit=False)
    for (x, y, r) in ((200, 120, 50), (560, 80, 40), (980, 140, 56), (1250, 70, 40), (820, 300, 34)):
        for k in range(4):
            p.ellipse(x + k * 30 - 40, y - (10 if k in (1, 2) else 0), r * 0.8, r * 0.28, '#f4c8a8', stroke=False,
                      lit=False, opacity=0.7)
        p.ellipse(x, y + 6, r * 1.6, r * 0.14, '#f8a878', stroke=False, lit=False, opacity=0.6)
    # The volcano on the shore behind the village: its crater glows, smoke
    # drifts from it.
    p.poly([(360, horizon + 4), (520, 372), (600, 372), (760, horizon + 4)], '#5a4a48', stroke=dark('#5a4a48', 0.3),
           lit=False, width=0.8)
    p.poly([(360, horizon + 4), (520, 372), (545, 372), (470, horizon + 4)], light('#5a4a48', 0.12), stroke=False,
           lit=False, opacity=0.8)
    p.ellipse(560, 374, 40, 8, '#e86030', stroke=False, lit=False)
    p.ellipse(560, 374, 24, 4, '#ffb050', stroke=False, lit=False)
    for k in range(6):
        p.ellipse(560 + k * 24, 350 - k * 26, 20 + k * 6, 12 + k * 3, '#8a7a80', stroke=False, lit=False,
                  opacity=0.55 - k * 0.07)
    # The sea, the sun's road on it, ripples.
    bands(p, 0, W, horizon, H, '#4a7a9a', '#2a5a80', 24)
    for i in range(40):
        y = horizon + 4 + i * 5
        w = (20 + i * 6) * rnd.uniform(0.5, 1.0)
        p.rect(683 - w / 2 + rnd.uniform(-20, 20), y, w, 2, '#ffd89a', stroke=False, lit=False,
               opacity=0.5 - i * 0.008)
    ripples(p, rnd, 0, W, horizon + 10, H, 70, '#7aa8c8')
    # The village on its green headland to the left: houses stepping down
    # to the harbour wall, boats moored.
    p.path(smooth([(-40, 470), (120, 452), (260, 470), (380, 530), (430, 600), (400, H + 20), (-40, H + 20)]), '#5a8a4a',
           stroke=dark('#5a8a4a', 0.3), lit=False)
    p.path(smooth([(-40, 480), (100, 466), (220, 480), (320, 530)], closed=False), None, stroke='#7aa85a', width=4,
           opacity=0.8)
    for (x, y, s) in ((40, 500, 1.9), (120, 492, 1.8), (200, 508, 1.9), (90, 560, 2.0), (180, 566, 2.1),
                      (270, 550, 1.9), (60, 630, 2.1), (160, 640, 2.2), (260, 620, 2.0), (340, 610, 1.8)):
        house(p, x, y, s, roof=rnd.choice(('roof_red', '#b05a3a', 'roof_brown')))
    p.rect(140, 438, 12, 50, '#e8dcc4', width=0.8)
    p.poly([(138, 438), (146, 412), (154, 438)], 'roof_grey', width=0.8)
    p.rect(300, 690, 150, 12, 'stone', width=0.8)
    for (x, y) in ((400, 722), (470, 740)):
        boat(p, x, y, 1.6)
    # The lighthouse on the rocks of the right headland.
    p.path(smooth([(1080, H + 20), (1110, 600), (1170, 556), (1250, 560), (1330, 600), (1406, 640), (1406, H + 20)]),
           '#6a6460', stroke=dark('#6a6460', 0.3), lit=False)
    for _ in range(14):
        rock(p, rnd, rnd.uniform(1110, 1360), rnd.uniform(600, 740), rnd.uniform(8, 16), '#7a746e')
    p.path(smooth([(1130, 590), (1180, 560), (1250, 562), (1310, 590)], closed=False), None, stroke='#5a8a4a',
           width=6)
    lighthouse(p, 1200, 566, 170)
    house(p, 1260, 584, 1.6, roof='roof_red')


BACKGROUNDS['menu'] = menu
