"""Level backgrounds 600 to 622 drawn as pictures: each level's place as its
recipe's comment, its talks and its objects describe it. The roads are not
drawn here: the picture maker lays them over the drawing from the level's
own road points, and every drawing keeps plain ground round those points
so that the road lies on grass, not on a roof or in a pond. Drawn in y
down, 1366 by 768; a recipe's y up is turned with Y()."""

import math
import os
import random

from core import light, dark, mix
from backgrounds import Y, sky, rock

W, H = 1366, 768
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))

# Ground colours of this run. None of them is within reach of the road's
# two colours, so that a painted road can only be the road.
GRASS = '#74b04a'
MUD = '#7d6a4a'
MUD2 = '#5e4e36'
SOIL = '#8a6a48'
SOIL2 = '#6e5238'
SAND = '#ddd0a4'
YARD = '#b0a080'
REED = '#8a9a4a'
PAL_ROOF = '#7a4a2a'


# --- The level's roads, to keep clear ---------------------------------------


class Roads:
    """The road points of level NAME in drawing rows, and the links
    between them (points within 48 of each other), read from its
    description."""

    def __init__(self, name):
        self.pts = []
        path = os.path.join(ROOT, 'data', 'levels', 'level%03d.txt' % (int(name) - 600))
        for line in open(path):
            wds = line.split('#', 1)[0].split()
            if wds and wds[0] == 'points':
                for a in wds[1:]:
                    x, y = a.split(',')
                    self.pts.append((float(x), Y(float(y))))
        self.segs = [(a, b) for i, a in enumerate(self.pts) for b in self.pts[i + 1:] if math.dist(a, b) <= 48]

    def dist(self, x, y):
        best = 1e9
        for (ax, ay), (bx, by) in self.segs:
            dx, dy = bx - ax, by - ay
            ln = dx * dx + dy * dy
            t = 0.0 if ln == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ln))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
        for (ax, ay) in self.pts:
            best = min(best, math.hypot(x - ax, y - ay))
        return best

    def clear(self, x, y, margin=46):
        return self.dist(x, y) > margin


# --- Shapes -------------------------------------------------------------------


def smooth(pts):
    """A closed path through the midpoints of pts, curving round each."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = 'M %s %s' % mids[-1]
    for i in range(n):
        d += ' Q %s %s %s %s' % (pts[i][0], pts[i][1], mids[i][0], mids[i][1])
    return d + ' Z'


def smooth_open(pts):
    d = 'M %s %s' % pts[0]
    for i in range(1, len(pts) - 1):
        mx, my = (pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2
        d += ' Q %s %s %s %s' % (pts[i][0], pts[i][1], mx, my)
    d += ' L %s %s' % pts[-1]
    return d


def blob(rnd, cx, cy, rx, ry, n=18, jitter=0.12):
    pts = []
    ph = rnd.uniform(0, 6.3)
    for i in range(n):
        a = i * 2 * math.pi / n
        r = 1 + jitter * math.sin(3 * a + ph) + rnd.uniform(-jitter, jitter) * 0.6
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return pts


def shape(p, pts, color, opacity=None, stroke=False, width=1.0):
    p.path(smooth(pts), color, stroke=stroke, lit=False, width=width, opacity=opacity)


def band_pts(top, bottom, x0=-20, x1=W + 20, step=40):
    """A band between two edges given as functions of x (drawing rows)."""
    xs = [x0 + i * step for i in range(int((x1 - x0) / step) + 1)]
    return [(x, top(x)) for x in xs] + [(x, bottom(x)) for x in reversed(xs)]


def wave(rnd, base, amp, parts=3):
    """A gentle edge: base plus a few long sine waves."""
    terms = [(rnd.uniform(0.6, 1.0) * amp / (k + 1), rnd.uniform(0.002, 0.006) * (k + 1), rnd.uniform(0, 6.3))
             for k in range(parts)]
    return lambda x: base + sum(a * math.sin(fr * x + ph) for a, fr, ph in terms)


# --- The land -------------------------------------------------------------------


def sky_with_clouds(p, rnd, bottom, c0='#a8d4f0', c1='#e4f4ff', clouds=5, cloud='#ffffff', opacity=0.7):
    sky(p, 0, bottom, c0, c1)
    for _ in range(clouds):
        x, y = rnd.uniform(0, W), rnd.uniform(14, bottom * 0.55)
        for k in range(4):
            p.ellipse(x + k * 22 - 30, y - (8 if k in (1, 2) else 0), rnd.uniform(22, 34), rnd.uniform(8, 13), cloud,
                      stroke=False, lit=False, opacity=opacity)
        p.ellipse(x, y + 6, 70, 6, dark(cloud, 0.06), stroke=False, lit=False, opacity=opacity * 0.5)


def hills(p, rnd, base, amp, color, step=120, bottom=H):
    """A line of rounded hills with their tops about base - amp, filled down."""
    pts = []
    x = -60.0
    while x < W + 180:
        pts.append((x, base - rnd.uniform(0.25, 1.0) * amp))
        x += step * rnd.uniform(0.7, 1.3)
    d = 'M -60 %s L %s %s' % (bottom, pts[0][0], pts[0][1])
    for i in range(1, len(pts) - 1):
        mx, my = (pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2
        d += ' Q %s %s %s %s' % (pts[i][0], pts[i][1], mx, my)
    d += ' L %s %s L %s %s Z' % (W + 180, pts[-1][1], W + 180, bottom)
    p.path(d, color, stroke=False, lit=False)


def horizon(p, rnd, top, far='#a8c8b0', near='#8cba78', trees=None):
    """The far country at the top: two lines of hills, the nearer greener,
    and a fringe of far woods along the nearer when asked."""
    hills(p, rnd, top + 8, 34, far, 150)
    hills(p, rnd, top + 22, 22, near, 110)
    if trees:
        for _ in range(70):
            x = rnd.uniform(-10, W + 10)
            y = top + 18 + rnd.uniform(-2, 8)
            p.ellipse(x, y, rnd.uniform(8, 16), rnd.uniform(5, 8), trees, stroke=False, lit=False, opacity=0.9)


def meadow(p, rnd, top, base=GRASS, patches=10):
    """Grass from top down: lighter to the upper left where the light comes
    from, soft patches of darker and lighter green."""
    p.rect(0, top, W, H - top, base, stroke=False, lit=False)
    p.rect(0, top, W, H - top, base, stroke=False, lit=True, opacity=0.4)
    for _ in range(patches):
        x, y = rnd.uniform(0, W), rnd.uniform(top + 30, H)
        c = dark(base, 0.08) if rnd.random() < 0.6 else light(base, 0.08)
        shape(p, blob(rnd, x, y, rnd.uniform(80, 220), rnd.uniform(20, 50)), c, opacity=0.7)


def tufts(p, rnd, roads, n, area, base=GRASS, keep=None):
    """Grass tufts: three blades each, dark with a lit blade."""
    x0, y0, x1, y1 = area
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if roads and not roads.clear(x, y, 32):
            continue
        if keep and not keep(x, y):
            continue
        s = rnd.uniform(0.7, 1.3)
        c = dark(base, 0.25)
        p.line(x, y, x - 3 * s, y - 6 * s, c, 1.0)
        p.line(x + 1, y, x + 1, y - 8 * s, c, 1.0)
        p.line(x + 2, y, x + 5 * s, y - 5 * s, light(base, 0.25), 1.0)


def flowers(p, rnd, roads, n, area, colors=('#f6f3ea', '#f6cc3a', '#e07a9a')):
    x0, y0, x1, y1 = area
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if roads and not roads.clear(x, y, 36):
            continue
        p.circle(x, y, rnd.uniform(1.2, 2.0), rnd.choice(colors), stroke=False, lit=False)


def bush(p, x, y, r, color='#4f8a38'):
    """A low bush: a shadow to the lower right, three lobes lit from the
    upper left."""
    p.ellipse(x + r * 0.4, y + r * 0.15, r * 1.3, r * 0.45, '#000000', stroke=False, lit=False, opacity=0.16)
    for dx, dy, rr in ((-0.55, 0.0, 0.7), (0.55, 0.05, 0.65), (0.0, -0.35, 0.8)):
        p.ellipse(x + dx * r, y - r * 0.3 + dy * r, rr * r, rr * r * 0.8, color, stroke=dark(color, 0.35), width=0.8)
    p.ellipse(x - r * 0.3, y - r * 0.75, r * 0.35, r * 0.2, light(color, 0.3), stroke=False, lit=False, opacity=0.8)


def bushes(p, rnd, roads, n, area, color='#4f8a38', rmin=7, rmax=13, keep=None):
    x0, y0, x1, y1 = area
    placed = []
    tries = 0
    while len(placed) < n and tries < n * 30:
        tries += 1
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if roads and not roads.clear(x, y, 48):
            continue
        if keep and not keep(x, y):
            continue
        if any(math.hypot(x - a, y - b) < 40 for a, b in placed):
            continue
        placed.append((x, y))
    for x, y in sorted(placed, key=lambda q: q[1]):
        bush(p, x, y, rnd.uniform(rmin, rmax), color)


def pebbles(p, rnd, roads, n, area, color='stone', keep=None, rmin=2.5, rmax=5):
    x0, y0, x1, y1 = area
    pts = []
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if roads and not roads.clear(x, y, 40):
            continue
        if keep and not keep(x, y):
            continue
        pts.append((y, x))
    for y, x in sorted(pts):
        rock(p, rnd, x, y, rnd.uniform(rmin, rmax), color)


def fence(p, pts, color='#7a5a3a', post=10, gap=18):
    """A post and rail fence along pts."""
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        ln = math.hypot(bx - ax, by - ay)
        k = max(1, int(ln / gap))
        for i in range(k + 1):
            x, y = ax + (bx - ax) * i / k, ay + (by - ay) * i / k
            p.line(x + 1.5, y + 1, x + 3, y + 2, '#000000', 1.5, opacity=0.15)
            p.line(x, y, x, y - post, color, 1.8)
        p.line(ax, ay - post * 0.8, bx, by - post * 0.8, color, 1.2)
        p.line(ax, ay - post * 0.4, bx, by - post * 0.4, color, 1.2)


def ripples(p, rnd, n, cx, cy, rx, ry, color='#8ab8e4', width=1.1, inside=None):
    for _ in range(n):
        x, y = cx + rnd.uniform(-rx, rx), cy + rnd.uniform(-ry, ry)
        if inside and not inside(x, y):
            continue
        w = rnd.uniform(8, 20)
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s' % (x, y, x + w / 4, y - 2.5, x + w / 2, y, x + 3 * w / 4, y + 2.5,
                                                     x + w, y), None, stroke=color, width=width)


def reeds(p, rnd, x, y, n=5, color=REED):
    for i in range(n):
        dx = (i - n / 2.0) * 3 + rnd.uniform(-1, 1)
        h = rnd.uniform(10, 18)
        lean = rnd.uniform(-3, 3)
        p.line(x + dx, y, x + dx + lean, y - h, dark(color, 0.2), 1.2)
        if rnd.random() < 0.4:
            p.ellipse(x + dx + lean, y - h + 2, 1.6, 3.5, '#6a4a30', stroke=False, lit=False)


def pond(p, rnd, cx, cy, rx, ry, seed_reeds=True, lilies=3):
    """A pond: a muddy bank, the water darker at its far edge, a glint of
    sky, ripples, reeds on its banks and lily pads."""
    outer = blob(rnd, cx, cy, rx + 10, ry + 6, 22, 0.06)
    shape(p, [(x + 4, y + 4) for x, y in outer], '#000000', opacity=0.10)
    shape(p, outer, MUD)
    shape(p, [(cx + (x - cx) * 0.985, cy + (y - cy) * 0.97 + 2) for x, y in outer], '#8a7a58', opacity=0.8)
    water = [(cx + (x - cx) * (rx / (rx + 10)), cy + (y - cy) * (ry / (ry + 6)) + 1) for x, y in outer]
    shape(p, water, 'water2')
    shape(p, [(cx + (x - cx) * 0.94, cy + (y - cy) * 0.86 + ry * 0.12) for x, y in water], 'water')
    shape(p, [(cx + (x - cx) * 0.55 - rx * 0.18, cy + (y - cy) * 0.35 + ry * 0.1) for x, y in water], '#6aa0da',
          opacity=0.7)

    def inside(x, y):
        return ((x - cx) / (rx * 0.85)) ** 2 + ((y - cy) / (ry * 0.8)) ** 2 < 1

    ripples(p, rnd, int(rx * ry / 500) + 4, cx, cy, rx, ry, inside=inside)
    for _ in range(lilies):
        a = rnd.uniform(0, 2 * math.pi)
        x, y = cx + rx * 0.7 * math.cos(a), cy + ry * 0.6 * math.sin(a)
        p.ellipse(x, y, 6, 3, '#5a9a48', stroke=dark('#5a9a48', 0.35), width=0.7)
        p.line(x, y, x + 5, y - 1, dark('#5a9a48', 0.35), 0.8)
    if seed_reeds:
        for k in range(5):
            a = rnd.uniform(math.pi * 0.9, math.pi * 2.1)
            reeds(p, rnd, cx + (rx + 6) * math.cos(a), cy + (ry + 3) * math.sin(a))


def river(p, rnd, top, bottom, x0=-20, x1=W + 20, water='water', deep='water2', bank=MUD, ripple=60):
    """A river between two edges (functions of x, drawing rows): a muddy
    bank on each side, lit water, its far edge in shade, ripples along the
    flow and foam where it runs by the banks."""
    p.path(smooth_open(band_pts(lambda x: top(x) - 8, lambda x: bottom(x) + 8, x0, x1)), bank, stroke=False,
           lit=False)
    p.path(smooth_open(band_pts(lambda x: top(x) - 3, lambda x: bottom(x) + 5, x0, x1)), '#8a7a58', stroke=False,
           lit=False)
    p.path(smooth_open(band_pts(top, bottom, x0, x1)), deep, stroke=False, lit=False)
    p.path(smooth_open(band_pts(lambda x: top(x) + (bottom(x) - top(x)) * 0.18, bottom, x0, x1)), water,
           stroke=False, lit=False)
    p.path(smooth_open(band_pts(lambda x: top(x) + (bottom(x) - top(x)) * 0.3,
                                lambda x: top(x) + (bottom(x) - top(x)) * 0.55, x0, x1)), light(water, 0.12),
           stroke=False, lit=False, opacity=0.6)
    for _ in range(ripple):
        x = rnd.uniform(x0, x1)
        t, b = top(x), bottom(x)
        y = rnd.uniform(t + 8, b - 6)
        w = rnd.uniform(12, 28)
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s' % (x, y, x + w / 4, y - 2.5, x + w / 2, y, x + 3 * w / 4, y + 2.5,
                                                     x + w, y), None, stroke='#8ab8e4', width=1.1)
    for _ in range(int(ripple / 2)):
        x = rnd.uniform(x0, x1)
        for edge, off in ((top(x), 4), (bottom(x), -3)):
            p.ellipse(x, edge + off, rnd.uniform(8, 20), 1.5, 'foam', stroke=False, lit=False, opacity=0.7)


def field(p, rnd, pts, color, rows=10, row_color=None, angle_pts=None):
    """A field: a patch of one crop with its rows drawn across it from
    one side to the other (angle_pts: two edges as (start, end) pairs)."""
    shape(p, [(x + 3, y + 3) for x, y in pts], '#000000', opacity=0.08)
    p.poly(pts, color, stroke=dark(color, 0.2), lit=False, width=1.0)
    if angle_pts:
        (a0, a1), (b0, b1) = angle_pts
        rc = row_color or dark(color, 0.15)
        for i in range(1, rows):
            t = i / float(rows)
            p.line(a0[0] + (a1[0] - a0[0]) * t, a0[1] + (a1[1] - a0[1]) * t, b0[0] + (b1[0] - b0[0]) * t,
                   b0[1] + (b1[1] - b0[1]) * t, rc, 1.4)


def hedge(p, rnd, pts, color='#4a8034'):
    """A hedgerow along pts: lobes of leaves, lit on top."""
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        ln = math.hypot(bx - ax, by - ay)
        k = max(1, int(ln / 9))
        for i in range(k + 1):
            x, y = ax + (bx - ax) * i / k, ay + (by - ay) * i / k
            r = rnd.uniform(6, 9)
            p.ellipse(x + 3, y + 3, r, r * 0.6, '#000000', stroke=False, lit=False, opacity=0.12)
            p.ellipse(x, y - r * 0.5, r, r * 0.8, color, stroke=False, lit=False)
            p.ellipse(x - 2, y - r * 0.9, r * 0.5, r * 0.3, light(color, 0.25), stroke=False, lit=False, opacity=0.8)


def yard(p, rnd, cx, cy, rx, ry, color=YARD, ruts=True):
    """A yard of trodden earth and gravel round a building."""
    pts = blob(rnd, cx, cy, rx, ry, 20, 0.07)
    shape(p, pts, dark(color, 0.12))
    shape(p, [(cx + (x - cx) * 0.94 - 2, cy + (y - cy) * 0.9 - 1) for x, y in pts], color)
    for _ in range(int(rx * ry / 120)):
        a, d = rnd.uniform(0, 6.3), rnd.uniform(0, 0.9)
        p.circle(cx + rx * d * math.cos(a), cy + ry * d * math.sin(a), rnd.uniform(0.8, 1.6),
                 rnd.choice([dark(color, 0.25), light(color, 0.25)]), stroke=False, lit=False)


def hillside(p, rnd, pts, color, shade=None):
    """A raised piece of land: its face in shade to the lower right."""
    shape(p, [(x + 6, y + 6) for x, y in pts], '#000000', opacity=0.10)
    shape(p, pts, color)
    if shade:
        cx = sum(x for x, _ in pts) / len(pts)
        cy = sum(y for _, y in pts) / len(pts)
        shape(p, [(x + (x - cx) * -0.05 + 8, y + (y - cy) * -0.05 + 6) for x, y in pts if x > cx - 20 or y > cy],
              shade, opacity=0.5)


def crag(p, rnd, x0, x1, top, height, color='#a09a90', grass=None):
    """A rock face from x0 to x1 below the edge top(x): blocks side by side,
    each lit on its left and shaded on its right, the joints dark, the foot
    ragged with fallen stones, a lip of turf along the top when grass is
    given."""
    x = float(x0)
    blocks = []
    while x < x1:
        w = rnd.uniform(14, 40)
        h = height * rnd.uniform(0.6, 1.05)
        blocks.append((x, w, h))
        x += w
    p.poly([(x0, top(x0))] + [(b[0] + b[1], top(b[0] + b[1])) for b in blocks] +
           [(x1 + 6, top(x1) + height + 8), (x0 + 6, top(x0) + height + 8)], '#000000', stroke=False, lit=False,
           opacity=0.14)
    for (bx, bw, bh) in blocks:
        t0, t1 = top(bx) + rnd.uniform(-3, 3), top(bx + bw) + rnd.uniform(-3, 3)
        c = mix(color, rnd.choice(['#b0aaa0', '#8e8880', color]), 0.5)
        pts = [(bx, t0), (bx + bw, t1), (bx + bw + rnd.uniform(-3, 2), t1 + bh), (bx + rnd.uniform(-2, 3), t0 + bh)]
        p.poly(pts, c, stroke=dark(color, 0.5), lit=False, width=0.9)
        p.poly([pts[0], (bx + bw * 0.35, t0 + (t1 - t0) * 0.35), (bx + bw * 0.3, t0 + bh * 0.9), pts[3]],
               light(c, 0.18), stroke=False, lit=False, opacity=0.8)
        p.poly([(bx + bw * 0.75, t0 + (t1 - t0) * 0.75), pts[1], pts[2], (bx + bw * 0.7, t0 + bh)], dark(c, 0.15),
               stroke=False, lit=False, opacity=0.8)
        if rnd.random() < 0.5:
            y = t0 + bh * rnd.uniform(0.3, 0.7)
            p.line(bx + 2, y, bx + bw - 2, y + rnd.uniform(-3, 3), dark(c, 0.35), 0.9)
    for _ in range(int((x1 - x0) / 14)):
        xx = rnd.uniform(x0, x1)
        rock(p, rnd, xx, top(xx) + height * rnd.uniform(0.95, 1.1), rnd.uniform(2.5, 5.5), color)
    if grass:
        xs = [x0 - 4 + i * 8 for i in range(int((x1 - x0 + 8) / 8) + 1)]
        lip = [(x, top(x) - rnd.uniform(1, 4)) for x in xs] + [(x, top(x) + rnd.uniform(3, 8)) for x in reversed(xs)]
        p.poly(lip, grass, stroke=dark(grass, 0.3), lit=False, width=0.8)


# --- 600: the first level -----------------------------------------------------


def back_600(p):
    """The valley of the first level: the road from the worker base to the
    exit; the green hill on the left with its rocky face, where the worker
    waits on top and the cable lift climbs from its station at the foot;
    the ruined house's yard beside the road; the pond with the boat below;
    fields and hedges up the right."""
    rnd = random.Random(600)
    roads = Roads('600')
    sky_with_clouds(p, rnd, 130)
    horizon(p, rnd, 118, trees='#6f9e60')
    meadow(p, rnd, 138)
    tufts(p, rnd, roads, 420, (0, 150, W, H))
    flowers(p, rnd, roads, 70, (0, 360, W, H))
    pebbles(p, rnd, roads, 14, (0, 380, W, H))
    # The fields up the right, beyond the road: strips of crop and ploughed
    # earth between hedges.
    field(p, rnd, [(700, 170), (1010, 160), (1030, 250), (690, 262)], '#a8b850', 9,
          angle_pts=(((700, 170), (690, 262)), ((1010, 160), (1030, 250))))
    field(p, rnd, [(1040, 158), (1366, 150), (1366, 240), (1060, 248)], SOIL, 9, row_color=SOIL2,
          angle_pts=(((1040, 158), (1060, 248)), ((1366, 150), (1366, 240))))
    field(p, rnd, [(690, 276), (1030, 264), (1034, 322), (700, 334)], '#c8c070', 12,
          angle_pts=(((690, 276), (1030, 264)), ((700, 334), (1034, 322))))
    hedge(p, rnd, [(680, 156), (1366, 142)])
    hedge(p, rnd, [(1036, 156), (1050, 254)])
    hedge(p, rnd, [(690, 344), (1040, 330), (1150, 326)])
    # The hill on the left, its slopes in shade to the lower right; the
    # worker waits on its top, and a rocky face drops from the top to the
    # lift's station at its foot.
    top = [(-20, 96), (60, 84), (150, 78), (250, 86), (330, 96), (410, 110), (470, 128), (520, 152)]
    hill = top + [(560, 190), (540, 240), (480, 300), (380, 338), (260, 350), (120, 344), (-20, 334)]
    shape(p, [(x + 10, y + 8) for x, y in hill], '#000000', opacity=0.12)
    shape(p, hill, '#68a842')
    shape(p, [(470, 128), (520, 152), (560, 190), (540, 240), (480, 300), (380, 338), (300, 346), (400, 250),
              (450, 180)], '#5a9438', opacity=0.8)
    shape(p, [(x - 6, y - 3) for x, y in top[:-1]] + [(390, 140), (300, 170), (150, 176), (40, 186), (-20, 180)],
          '#7cbc54', opacity=0.7)
    tufts(p, rnd, None, 90, (0, 100, 540, 330), '#68a842', keep=lambda x, y: not (200 < x < 470 and 215 < y < 310))
    edge = wave(rnd, 230, 6)
    crag(p, rnd, 196, 466, lambda x: edge(x) + 0.0004 * (x - 330) ** 2 - 8, 62, grass='#68a842')
    # The trodden ground at the lift's foot and at its top, where the
    # worker waits by the cable's wheel.
    yard(p, rnd, 330, Y(386), 58, 16, '#a89a78')
    yard(p, rnd, 330, Y(608), 50, 15, '#a89a78')
    bushes(p, rnd, roads, 7, (20, 110, 520, 300), keep=lambda x, y: abs(x - 330) > 60 and not (180 < x < 480 and
                                                                                                y > 200))
    # The ruined house's yard beside the road, a fence round its back.
    yard(p, rnd, 520, Y(425), 90, 32)
    fence(p, [(436, Y(440)), (470, Y(462)), (580, Y(464)), (610, Y(440))])
    # The pond below the road, the boat on it.
    pond(p, rnd, 300, Y(134), 170, 62)
    bushes(p, rnd, roads, 10, (560, 520, 1300, 740), keep=lambda x, y: math.hypot(x - 300, y - Y(134)) > 200)


def twigs(p, rnd, roads, n, area, color='#6a4a30'):
    """Broken branches the storm left in the grass."""
    x0, y0, x1, y1 = area
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if roads and not roads.clear(x, y, 40):
            continue
        a = rnd.uniform(-0.6, 0.6)
        ln = rnd.uniform(10, 20)
        ex, ey = x + ln * math.cos(a), y + ln * math.sin(a)
        p.line(x + 2, y + 2, ex + 2, ey + 2, '#000000', 2.0, opacity=0.15)
        p.line(x, y, ex, ey, color, 2.0)
        mx, my = (x + ex) / 2, (y + ey) / 2
        p.line(mx, my, mx + rnd.uniform(-4, 6), my - rnd.uniform(4, 8), color, 1.2)
        p.ellipse(ex, ey - 2, 3.5, 2.2, '#5a8a3a', stroke=False, lit=False)


def puddles(p, rnd, roads, n, area, keep=None):
    """Rain puddles in the grass: a rim of wet earth, the grey sky in the
    water, rings where the drops fall."""
    x0, y0, x1, y1 = area
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if roads and not roads.clear(x, y, 44):
            continue
        if keep and not keep(x, y):
            continue
        rx = rnd.uniform(16, 30)
        pts = blob(rnd, x, y, rx, rx * 0.3, 14, 0.12)
        shape(p, pts, '#5a6a4a', opacity=0.8)
        shape(p, [(x + (a - x) * 0.88, y + (b - y) * 0.7 + 0.8) for a, b in pts], '#9ab4c8')
        shape(p, [(x + (a - x) * 0.5 - rx * 0.2, y + (b - y) * 0.3) for a, b in pts], '#c4d6e2', opacity=0.8)
        for _ in range(2):
            rx2 = rnd.uniform(3, 6)
            p.ellipse(x + rnd.uniform(-rx * 0.5, rx * 0.5), y + rnd.uniform(-1, 1.5), rx2, rx2 * 0.3, None,
                      stroke='#e8f0f6', width=0.8)


def scree(p, rnd, x, top_y, low_y, w0, w1, color='#a09a92'):
    """A fan of fallen stone from a gap in a rock edge down the slope: the
    gap, the fan lit on its left, streaks down it, stones sorted so that
    the nearer overlap the farther, the biggest rolled furthest."""
    p.poly([(x - w0 - 4, top_y - 8), (x + w0 + 4, top_y - 8), (x + w0 * 0.6, top_y + 6), (x - w0 * 0.6, top_y + 6)],
           dark(color, 0.35), stroke=False, lit=False)
    left, right = [], []
    for i in range(13):
        t = i / 12.0
        spread = w0 * 0.6 + (w1 - w0 * 0.6) * t ** 0.8
        yy = top_y + (low_y - top_y) * t
        left.append((x - spread + rnd.uniform(-8, 6), yy))
        right.append((x + spread + rnd.uniform(-6, 8), yy))
    fan = left + list(reversed(right))
    shape(p, fan, color, opacity=0.95)
    shape(p, left + [(x, low_y), (x, top_y)], light(color, 0.12), opacity=0.7)
    for _ in range(26):
        t0 = rnd.uniform(0, 0.85)
        xx = x + rnd.uniform(-1, 1) * (w0 * 0.6 + (w1 - w0) * t0)
        yy = top_y + (low_y - top_y) * t0
        p.line(xx, yy, xx + rnd.uniform(-8, 8), yy + rnd.uniform(14, 30), dark(color, 0.15), 1.1, opacity=0.6)
    st = []
    for _ in range(110):
        t = rnd.uniform(0.02, 1.0) ** 0.7
        xx = x + rnd.uniform(-1, 1) * (w0 * 0.6 + (w1 - w0 * 0.6) * t ** 0.8) * 0.9
        yy = top_y + (low_y - top_y) * t
        st.append((yy, xx, rnd.uniform(2.2, 3 + 6 * t)))
    for (yy, xx, r) in sorted(st):
        rock(p, rnd, xx, yy, r, rnd.choice(['stone', '#a8a098', '#8a8480']))


def heather(p, rnd, roads, n, area, keep=None):
    """Clumps of heather: a dark green cushion dotted with flowers."""
    x0, y0, x1, y1 = area
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if roads and not roads.clear(x, y, 44):
            continue
        if keep and not keep(x, y):
            continue
        r = rnd.uniform(6, 12)
        p.ellipse(x + 2, y + 2, r, r * 0.4, '#000000', stroke=False, lit=False, opacity=0.12)
        p.ellipse(x, y, r, r * 0.45, '#5a7a3a', stroke=False, lit=False)
        fl = rnd.choice(['#a86aa8', '#9a5a98', '#c088c0'])
        for _ in range(int(r)):
            p.circle(x + rnd.uniform(-r, r) * 0.8, y - rnd.uniform(0, r * 0.45), 1.3, fl, stroke=False, lit=False)


def hut(p, x, base, w=84, h=44, wall='#8e6446', roof='roof_brown'):
    """A small timber hut seen from the front, its base centred on x at the
    row base: plank walls, a pitched roof of boards, a door and a window,
    a stovepipe, its shadow to the lower right."""
    x0 = x - w / 2
    p.poly([(x0 + 6, base + 2), (x0 + w + 16, base + 2), (x0 + w + 30, base - 8), (x0 + w + 10, base - 10)], '#000000',
           stroke=False, lit=False, opacity=0.18)
    p.rect(x0, base - h, w, h, wall, lit=True, width=1.0)
    for k in range(1, int(w / 8)):
        p.line(x0 + k * 8, base - h + 1, x0 + k * 8, base - 1, dark(wall, 0.22), 0.7)
    p.rect(x0 - 2, base - 4, w + 4, 4, '#7a746c', width=0.8)
    p.rect(x + 8, base - h + 14, 24, 24, dark(wall, 0.35), width=0.9)
    p.rect(x + 10, base - h + 16, 20, 22, '#6a4a2e', width=0.8)
    p.circle(x + 26, base - h + 28, 1.3, 'gold', stroke=False, lit=False)
    p.rect(x - 30, base - h + 14, 20, 14, 'glass', width=0.9)
    p.line(x - 20, base - h + 14, x - 20, base - h + 28, 'ink', 0.8)
    p.line(x - 30, base - h + 21, x - 10, base - h + 21, 'ink', 0.8)
    p.rect(x - 32, base - h + 28, 24, 3, wall, width=0.7)
    top = base - h - 26
    p.rect(x + w * 0.28, top + 2, 7, 18, 'steel2', width=0.8)
    p.poly([(x0 - 8, base - h + 2), (x, top), (x0 + w + 8, base - h + 2)], roof, width=1.2)
    for k in range(1, 4):
        t = k / 4.0
        p.line(x0 - 8 + (x - x0 + 8) * t, base - h + 2 - (base - h + 2 - top) * t,
               x0 + w + 8 - (x0 + w + 8 - x) * t, base - h + 2 - (base - h + 2 - top) * t, dark(PAL_ROOF, 0.25), 0.8)
    p.line(x0 - 8, base - h + 2, x0 + w + 8, base - h + 2, dark(PAL_ROOF, 0.4), 1.6)


# --- 601: the crossroads after the storm --------------------------------------


def back_601(p):
    """Farmland at a crossroads after a storm: the house on its rise at the
    top of the lane, the sawmill's yard of sawdust by the main road, the
    loop of the detour round a meadow, a pond at the lower right where the
    homeless man waits, and broken branches everywhere."""
    rnd = random.Random(601)
    roads = Roads('601')
    sky_with_clouds(p, rnd, 122, '#98c0dc', '#dcecf6', clouds=6, cloud='#f0f4f8')
    horizon(p, rnd, 110, '#a0c0b0', '#88b474', trees='#6a9a5c')
    meadow(p, rnd, 128)
    tufts(p, rnd, roads, 420, (0, 140, W, H))
    flowers(p, rnd, roads, 50, (0, 300, W, H))
    twigs(p, rnd, roads, 26, (0, 140, W, H))
    # The rise the house stands on at the top of the lane.
    rise = blob(rnd, 600, 150, 200, 34, 20, 0.08)
    shape(p, [(x + 6, y + 6) for x, y in rise], '#000000', opacity=0.08)
    shape(p, rise, '#7cba52')
    yard(p, rnd, 600, 152, 86, 22)
    fence(p, [(506, 150), (520, 132), (680, 130), (694, 150)])
    # Fields on both sides of the lane, hedges between.
    field(p, rnd, [(40, 190), (380, 180), (400, 262), (30, 276)], '#a8b850', 9,
          angle_pts=(((40, 190), (30, 276)), ((380, 180), (400, 262))))
    field(p, rnd, [(40, 296), (400, 284), (410, 396), (20, 410)], SOIL, 10, row_color=SOIL2,
          angle_pts=(((40, 296), (20, 410)), ((400, 284), (410, 396))))
    hedge(p, rnd, [(20, 180), (390, 170)])
    hedge(p, rnd, [(24, 284), (404, 274)])
    field(p, rnd, [(820, 178), (1330, 166), (1340, 250), (830, 262)], '#c8c070', 14,
          angle_pts=(((820, 178), (1330, 166)), ((830, 262), (1340, 250))))
    hedge(p, rnd, [(806, 168), (1350, 156)])
    # The sawmill's yard: sawdust, bark and chips over trodden earth.
    yard(p, rnd, 1000, Y(350), 120, 40, '#c8b890')
    for _ in range(60):
        a, d = rnd.uniform(0, 6.3), rnd.uniform(0.1, 0.9)
        x, y = 1000 + 120 * d * math.cos(a), Y(350) + 40 * d * math.sin(a)
        p.ellipse(x, y, rnd.uniform(1.5, 3), 1, rnd.choice(['#e8dcb8', '#7a5a3a']), stroke=False, lit=False)
    # The meadow inside the detour's loop, and the pond by the man.
    pond(p, rnd, 1110, Y(118), 150, 56)
    bushes(p, rnd, roads, 12, (0, 420, W, 740), keep=lambda x, y: math.hypot(x - 1110, (y - Y(118)) * 2.4) > 190)
    pebbles(p, rnd, roads, 12, (0, 420, W, H))


# --- 602: the stream under the broken bridge -----------------------------------


def back_602(p):
    """A wet day by a stream: the stream runs across the middle between
    its two banks, the lower road on the near bank by the workers' base,
    the upper road on the far bank by the burger stand, the house and the
    exit; the bridge's road crosses the water at x 680. Rain puddles in the
    grass, reeds along the banks."""
    rnd = random.Random(602)
    roads = Roads('602')
    sky_with_clouds(p, rnd, 120, '#8c9cac', '#c8d0d8', clouds=7, cloud='#d8dce2', opacity=0.8)
    horizon(p, rnd, 108, '#8ca09a', '#74986a', trees='#5a8050')
    meadow(p, rnd, 126, '#69a446')
    tufts(p, rnd, roads, 380, (0, 130, W, H), '#69a446')
    top = wave(rnd, 318, 7)
    bottom = wave(rnd, 456, 7)
    # The banks: grass falling to the water, darker where it is wet.
    p.path(smooth_open(band_pts(lambda x: top(x) - 16, lambda x: bottom(x) + 14)), '#5e9440', stroke=False,
           lit=False)
    p.path(smooth_open(band_pts(lambda x: bottom(x) - 2, lambda x: bottom(x) + 14)), '#4e7e36', stroke=False,
           lit=False, opacity=0.7)
    river(p, rnd, lambda x: top(x) + 8, lambda x: bottom(x) - 6, ripple=90)
    # The current: long streaks downstream.
    for _ in range(26):
        x = rnd.uniform(0, W)
        y = rnd.uniform(top(x) + 30, bottom(x) - 24)
        p.line(x, y, x + rnd.uniform(30, 60), y + rnd.uniform(-2, 2), '#dff2ff', 1.0, opacity=0.5)
    for x in range(10, W, 26):
        if abs(x - 680) < 50:
            continue
        if rnd.random() < 0.5:
            reeds(p, rnd, x + rnd.uniform(-8, 8), top(x) + 10, rnd.randint(3, 6))
        if rnd.random() < 0.4:
            reeds(p, rnd, x + rnd.uniform(-8, 8), bottom(x) - 4, rnd.randint(3, 6))
    # Stones on the banks where the bridge's ends stood.
    for side in (top(680) + 6, bottom(680) - 4):
        for dx in (-34, -26, 26, 34):
            rock(p, rnd, 680 + dx, side + rnd.uniform(-3, 3), rnd.uniform(4, 6), 'stone')
    # The yards of the burger stand and the house on the far bank.
    yard(p, rnd, 440, Y(560), 84, 26, '#a89a7c')
    yard(p, rnd, 760, Y(560), 84, 26, '#a89a7c')
    puddles(p, rnd, roads, 16, (0, 140, W, H), keep=lambda x, y: y < top(x) - 30 or y > bottom(x) + 30)
    bushes(p, rnd, roads, 10, (0, 140, W, 740), keep=lambda x, y: (y < top(x) - 30 or y > bottom(x) + 34) and
           math.hypot(x - 560, y - Y(200)) > 70)
    flowers(p, rnd, roads, 24, (0, 140, W, H), colors=('#f6f3ea', '#f6cc3a'))


# --- 603: the road crew's hut -------------------------------------------------


def back_603(p):
    """A stony upland: a scree slope at the top where the boulder came
    down, heather and grass along the road, a field of boulders below it,
    and by the exit the road crew's hut in its little yard."""
    rnd = random.Random(603)
    roads = Roads('603')
    sky_with_clouds(p, rnd, 124, '#a4cce8', '#e0f0fa')
    horizon(p, rnd, 110, '#a4b8b4', '#8aa878')
    meadow(p, rnd, 130, '#7aac4c')
    tufts(p, rnd, roads, 380, (0, 140, W, H), '#7aac4c')
    # The rocky brow along the top, a scree fan down from it above the
    # place where the boulder lies on the road.
    edge = wave(rnd, 150, 8)
    p.path(smooth_open(band_pts(lambda x: edge(x) - 24, lambda x: edge(x) + 6)), '#8aa070', stroke=False,
           lit=False)
    crag(p, rnd, -10, W + 10, lambda x: edge(x) - 18, 26, '#9a948c', grass='#7a9a5a')
    scree(p, rnd, 560, edge(560) - 10, 404, 24, 66)
    # Heather on the upland.
    heather(p, rnd, roads, 110, (0, 180, W, 420), keep=lambda x, y: abs(x - 560) > 30 + (y - 150) * 0.45)
    # The boulder field below the road.
    for _ in range(34):
        x, y = rnd.uniform(40, 900), rnd.uniform(530, 740)
        if not roads.clear(x, y, 50):
            continue
        rock(p, rnd, x, y, rnd.uniform(6, 15), rnd.choice(['stone', '#a8a098', '#8a8480']))
    pebbles(p, rnd, roads, 50, (0, 500, 960, H))
    # The hut's yard by the exit, a path of flat stones to the road.
    yard(p, rnd, 1080, Y(185), 96, 30, '#a89c80')
    for k in range(5):
        y = Y(185) - 10 - k * 12
        p.ellipse(1146 + k * 4 + rnd.uniform(-2, 2), y, 7, 3, '#b8b4aa', stroke=dark('#b8b4aa', 0.4), width=0.7)
    fence(p, [(990, Y(160)), (1000, Y(140)), (1160, Y(140)), (1172, Y(160))])
    # The road crew's hut, where they rest once the road is clear.
    hut(p, 1080, Y(186))
    bushes(p, rnd, roads, 8, (900, 520, 1360, 740), keep=lambda x, y: math.hypot(x - 1080, (y - Y(185)) * 2) > 140)
    flowers(p, rnd, roads, 30, (0, 140, W, H), colors=('#f6f3ea', '#f6cc3a'))


def canopy(p, rnd, top, bottom, x0=-20, x1=W + 20, color='#3f7a34', dense=1.0, trunks=True):
    """A wood seen from the meadow: rows of round crowns, the back rows
    darker, lit on their upper left, trunks in the shade under the front
    row. top/bottom: the rows' drawing rows (numbers or functions of x)."""
    ft = top if callable(top) else (lambda x, v=top: v)
    fb = bottom if callable(bottom) else (lambda x, v=bottom: v)
    rows = 4
    for r in range(rows):
        t = r / float(rows - 1)
        c = mix(dark(color, 0.25), color, t)
        x = x0 + rnd.uniform(0, 20)
        while x < x1:
            y = ft(x) + (fb(x) - ft(x)) * t + rnd.uniform(-5, 5)
            rr = rnd.uniform(16, 26) * (0.8 + 0.3 * t)
            if trunks and r == rows - 1:
                p.rect(x - 2.5, y, 5, rr * 0.9, '#4a3424', stroke=False, lit=False)
                p.ellipse(x + 6, y + rr * 0.9, rr * 0.8, 4, '#000000', stroke=False, lit=False, opacity=0.18)
            p.ellipse(x, y, rr, rr * 0.8, c, stroke=dark(c, 0.3), lit=False, width=0.8)
            p.ellipse(x - rr * 0.3, y - rr * 0.35, rr * 0.45, rr * 0.3, light(c, 0.18), stroke=False, lit=False,
                      opacity=0.8)
            x += rr * rnd.uniform(1.1, 1.5) / dense


def stump(p, x, y, r=6):
    p.ellipse(x + 3, y + 2, r * 1.2, r * 0.4, '#000000', stroke=False, lit=False, opacity=0.16)
    p.rect(x - r, y - r * 0.8, 2 * r, r * 0.8, '#6e5a48', stroke=dark('#6e5a48', 0.4), lit=False, width=0.8)
    p.ellipse(x, y - r * 0.8, r, r * 0.35, '#e0d4bc', stroke=dark('#6e5a48', 0.4), lit=False, width=0.8)
    p.ellipse(x, y - r * 0.8, r * 0.45, r * 0.15, None, stroke='#9a7a50', width=0.6)


def pad(p, x, y, w, h, color='#a8a8a0', kerb=True):
    """A concrete pad a machine stands on: slabs, a kerb, a shadow."""
    p.rect(x - w / 2 + 4, y - h / 2 + 4, w, h, '#000000', stroke=False, lit=False, opacity=0.14, r=2)
    p.rect(x - w / 2, y - h / 2, w, h, color, stroke=dark(color, 0.35), lit=False, width=1.2, r=2)
    p.rect(x - w / 2 + 2, y - h / 2 + 2, w - 4, 3, light(color, 0.25), stroke=False, lit=False)
    k = max(2, int(w / 28))
    for i in range(1, k):
        p.line(x - w / 2 + w * i / k, y - h / 2 + 3, x - w / 2 + w * i / k, y + h / 2 - 2, dark(color, 0.15), 0.8)
    p.line(x - w / 2 + 2, y, x + w / 2 - 2, y, dark(color, 0.15), 0.8)


def power_line(p, pts, fallen=None, color='#6a4a30'):
    """Wooden poles with their wires sagging between them; the pole after
    the span numbered fallen leans, and that span's wires hang broken to
    the grass."""
    tops = []
    for k, (x, y) in enumerate(pts):
        lean = 16 if fallen is not None and k == fallen + 1 else 0
        p.line(x + 3, y + 1, x + 22, y + 5, '#000000', 3.0, opacity=0.15)
        p.line(x, y, x + lean, y - 52, color, 3.2)
        p.line(x + lean - 11, y - 47, x + lean + 11, y - 49 + lean * 0.2, color, 2.4)
        for dx in (-9, 9):
            p.circle(x + lean + dx, y - 50 + (lean * 0.1 if dx > 0 else 0), 1.6, '#f6f3ea', stroke=False, lit=False)
        tops.append((x + lean, y - 49))
    for k, ((ax, ay), (bx, by)) in enumerate(zip(tops, tops[1:])):
        for dx in (-9, 9):
            if fallen is not None and k == fallen:
                gy = max(ay, by) + 50
                p.path('M %s %s Q %s %s %s %s L %s %s' % (ax + dx, ay, ax + dx + 10, gy - 6, ax + dx + 34, gy + dx * 0.3,
                                                         ax + dx + 52, gy + 2 + dx * 0.3), None, stroke='#3a3540',
                       width=1.1)
                p.path('M %s %s Q %s %s %s %s' % (bx + dx, by, bx + dx - 8, gy - 4, bx + dx - 36, gy + 4 + dx * 0.3),
                       None, stroke='#3a3540', width=1.1)
            else:
                mx, my = (ax + bx) / 2, (ay + by) / 2 + 12
                p.path('M %s %s Q %s %s %s %s' % (ax + dx, ay, mx + dx, my, bx + dx, by), None, stroke='#3a3540',
                       width=1.0)


def vegetable_bed(p, rnd, x, y, w, h, crop):
    """A bed of dug earth with one crop in rows: cabbages, carrot tops,
    lettuces or bean canes; the plants uneven, lit from the upper left."""
    p.rect(x + 3, y + 3, w, h, '#000000', stroke=False, lit=False, r=6, opacity=0.10)
    p.rect(x, y, w, h, SOIL, stroke=False, lit=False, r=6)
    p.rect(x + 3, y + 2, w - 6, 3, light(SOIL, 0.15), stroke=False, lit=False, r=2)
    rows = max(2, int(h / 16))
    cols = max(2, int(w / 14))
    for j in range(rows):
        for i in range(cols):
            cx = x + (i + 0.5) * w / cols + rnd.uniform(-2, 2)
            cy = y + (j + 0.6) * h / rows + rnd.uniform(-1.5, 1.5)
            if crop == 'cabbage':
                r = rnd.uniform(4, 5.5)
                p.ellipse(cx, cy, r, r * 0.8, '#8ac068', stroke=dark('#8ac068', 0.35), lit=False, width=0.7)
                p.ellipse(cx - 1, cy - 1, r * 0.5, r * 0.4, '#b4dc90', stroke=False, lit=False)
            elif crop == 'carrot':
                for a in (-0.6, -0.2, 0.2, 0.6):
                    p.line(cx, cy + 2, cx + a * 6, cy - 5, '#5aa040', 1.0)
            elif crop == 'lettuce':
                for dx, dy in ((-2, 0), (2, 0), (0, -2)):
                    p.ellipse(cx + dx, cy + dy, 2.8, 2.2, rnd.choice(['#6ab44a', '#7cc45a']), stroke=False, lit=False)
            else:
                if i % 2 == 0:
                    p.line(cx, cy + 3, cx + 1, cy - 14, '#8a6a48', 1.2)
                    for k in range(3):
                        p.ellipse(cx + rnd.choice((-2, 2)), cy - 2 - k * 4, 2.4, 1.6, '#5aa040', stroke=False, lit=False)


# --- 604: the bats' wood ------------------------------------------------------


def back_604(p):
    """A dim wood along the road: the wood's edge behind the sawmill and the
    house, old trees' stumps and bushes in the clearings, the side track's
    end at the transformer's concrete pad below the road and the power line
    down beside it."""
    rnd = random.Random(604)
    roads = Roads('604')
    sky_with_clouds(p, rnd, 118, '#8aa4bc', '#c8d8e4', clouds=4, cloud='#e4eaf0')
    horizon(p, rnd, 104, '#90a8a0', '#6e9460')
    meadow(p, rnd, 122, '#64a040')
    canopy(p, rnd, 120, 210, color='#3f7a34')
    tufts(p, rnd, roads, 360, (0, 220, W, H), '#64a040')
    # A second stand of wood down the lower right, past the track.
    canopy(p, rnd, lambda x: 600 + 0.2 * (x - 1000), lambda x: 690, 900, W + 20, color='#437e36')
    # The transformer's pad at the end of the side track, the line from it
    # to the village down: a pole leans and its wires hang to the grass.
    pad(p, 620, Y(168), 80, 34)
    power_line(p, [(690, Y(150)), (800, Y(140)), (910, Y(130))], fallen=0)
    for (x, y) in ((300, 560), (370, 610), (460, 540), (120, 650), (760, 700), (210, 600)):
        stump(p, x, y, rnd.uniform(5, 8))
    yard(p, rnd, 680, Y(425), 96, 26, '#a89c80')
    yard(p, rnd, 920, Y(425), 86, 24, '#a89c80')
    bushes(p, rnd, roads, 16, (0, 220, W, 740), color='#467f34', keep=lambda x, y: not (560 < x < 1000 and y > 540))
    flowers(p, rnd, roads, 30, (0, 230, W, H), colors=('#f6f3ea', '#c8b0e0'))
    pebbles(p, rnd, roads, 12, (0, 230, W, H))


# --- 605: the sick neighbour's lane ---------------------------------------------


def back_605(p):
    """The edge of a village: the small hospital's yard below the road by
    the base, the pond between the garden plots, the house's garden at the
    right, the burger stand's yard above the road and a meadow beyond."""
    rnd = random.Random(605)
    roads = Roads('605')
    sky_with_clouds(p, rnd, 122)
    horizon(p, rnd, 108, trees='#6a9a5c')
    meadow(p, rnd, 128, '#76b24c')
    tufts(p, rnd, roads, 380, (0, 140, W, H), '#76b24c')
    flowers(p, rnd, roads, 60, (0, 140, W, H))
    # Orchard trees' crowns far up the meadow.
    canopy(p, rnd, 132, 170, 900, W + 20, color='#4f8a3a', dense=0.6)
    yard(p, rnd, 600, Y(425), 90, 26, '#a89c80')
    # The hospital's yard: paving in rows, a low hedge round it.
    p.rect(244, Y(196), 152, 52, '#000000', stroke=False, lit=False, r=4, opacity=0.12)
    p.rect(240, Y(200), 152, 52, '#c0bcb0', stroke=dark('#c0bcb0', 0.3), lit=False, r=4)
    for x in range(256, 392, 19):
        p.line(x, Y(200) + 2, x, Y(148) - 2, '#aaa69a', 0.8)
    for y in range(int(Y(200)) + 13, int(Y(148)), 13):
        p.line(242, y, 390, y, '#aaa69a', 0.8)
    hedge(p, rnd, [(236, Y(140)), (396, Y(140))], '#4f8a3a')
    # The pond between the gardens.
    pond(p, rnd, 690, Y(130), 150, 48)
    # Garden plots: beds of vegetables, a crop to each.
    crops = ['cabbage', 'carrot', 'beans', 'lettuce', 'carrot', 'cabbage']
    for n, (x0, y0) in enumerate(((880, Y(112)), (1110, Y(112)))):
        for k in range(3):
            vegetable_bed(p, rnd, x0 + k * 40 + rnd.uniform(-2, 2), y0 + rnd.uniform(-3, 3), 32, 54, crops[n * 3 + k])
    fence(p, [(870, Y(112) + 66), (1240, Y(112) + 66)])
    bushes(p, rnd, roads, 10, (0, 140, W, 740), keep=lambda x, y: not (220 < x < 420 and y > 540) and
           math.hypot(x - 690, (y - Y(130)) * 3) > 190 and not (860 < x < 1260 and y > 560))
    pebbles(p, rnd, roads, 10, (0, 140, W, H))


def boulder(p, x, y, r, color='#9a948c', rnd=None):
    """A big rounded boulder lit from the upper left, cracked, its shadow
    to the lower right."""
    p.ellipse(x + r * 0.35, y + r * 0.55, r * 1.15, r * 0.42, '#000000', stroke=False, lit=False, opacity=0.18)
    p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
        x - r, y + r * 0.5, x - r * 1.05, y - r * 0.7, x - r * 0.1, y - r * 0.85, x + r * 0.95, y - r * 0.8, x + r,
        y + r * 0.1, x + r * 0.9, y + r * 0.65, x, y + r * 0.6), color, stroke=dark(color, 0.45), lit=False, width=1.0)
    p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (x + r * 0.15, y + r * 0.55, x + r * 0.95, y + r * 0.6, x + r * 0.97,
                                                   y - r * 0.1, x + r * 0.6, y + r * 0.25, x + r * 0.15, y + r * 0.55),
           dark(color, 0.18), stroke=False, lit=False, opacity=0.9)
    p.ellipse(x - r * 0.4, y - r * 0.4, r * 0.38, r * 0.2, light(color, 0.3), stroke=False, lit=False, opacity=0.9)
    if rnd and rnd.random() < 0.6:
        cx = x + rnd.uniform(-0.3, 0.3) * r
        p.poly([(cx, y - r * 0.6), (cx + r * 0.1, y - r * 0.2), (cx - r * 0.05, y + r * 0.1)], None,
               stroke=dark(color, 0.4), width=0.9, closed=False)


def den_rocks(p, rnd, cx, mouth_y, w=220):
    """The robber's den: a heap of great boulders with a cave's dark mouth
    in its face, trodden earth before it, stones strewn about."""
    yard(p, rnd, cx, mouth_y + 6, 70, 16, '#8a806c', ruts=False)
    back = [(-0.42, -0.2, 30), (-0.16, -0.34, 36), (0.14, -0.36, 34), (0.4, -0.22, 30)]
    for dx, dy, r in back:
        boulder(p, cx + dx * w, mouth_y + 40 + dy * 100, r, '#8e8880', rnd)
    # The mouth: a dark arch, deeper inside, a lintel stone over it.
    p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (cx - 34, mouth_y + 14, cx - 32, mouth_y - 34, cx, mouth_y - 36,
                                                   cx + 32, mouth_y - 34, cx + 34, mouth_y + 14), '#2a2428',
           stroke=dark('#2a2428', 0.3), lit=False, width=1.0)
    p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (cx - 20, mouth_y + 12, cx - 18, mouth_y - 18, cx, mouth_y - 20,
                                                   cx + 18, mouth_y - 18, cx + 20, mouth_y + 12), '#141014',
           stroke=False, lit=False)
    p.ellipse(cx, mouth_y + 12, 34, 4, '#3a3230', stroke=False, lit=False, opacity=0.8)
    for dx, r in ((-30, 12), (32, 11)):
        boulder(p, cx + dx, mouth_y - 30, r, '#a09a92', rnd)
    for dx, r in ((-60, 26), (60, 24), (-92, 18), (94, 16)):
        boulder(p, cx + dx, mouth_y + 12 + abs(dx) * 0.1, r, '#989088', rnd)
    for _ in range(10):
        a = rnd.uniform(0.1, math.pi - 0.1)
        rock(p, rnd, cx + math.cos(a) * rnd.uniform(80, 120), mouth_y + 20 + math.sin(a) * rnd.uniform(10, 30),
             rnd.uniform(3, 6), 'stone')


# --- 606: the robber's den in the rocks -----------------------------------------


def back_606(p):
    """Rough country at the foot of a rocky hill: the hill's crags rising at
    the road's end on the right, the garage's yard above the road, the
    police station's and the house's yards below it, and at the end of the
    side track the robber's den, a cave in a heap of boulders."""
    rnd = random.Random(606)
    roads = Roads('606')
    sky_with_clouds(p, rnd, 122)
    horizon(p, rnd, 110, '#a4b8b0', '#86ac72')
    meadow(p, rnd, 128, '#72a84a')
    tufts(p, rnd, roads, 400, (0, 140, W, H), '#72a84a')
    flowers(p, rnd, roads, 40, (0, 140, W, H))
    # The rocky hill at the road's end, its crags in two steps.
    slope = [(940, 150), (1060, 112), (1200, 96), (1366, 90), (1366, 400), (1250, 410), (1120, 396), (1010, 330),
             (960, 240)]
    shape(p, [(x + 8, y + 8) for x, y in slope], '#000000', opacity=0.12)
    shape(p, slope, '#7e9a62')
    e1 = wave(rnd, 0, 5)
    crag(p, rnd, 1000, W + 10, lambda x: 190 + e1(x) - 0.25 * (x - 1000) * 0.4, 44, '#9a948c', grass='#7e9a62')
    crag(p, rnd, 1060, W + 10, lambda x: 300 + e1(x) + 0.03 * (x - 1060), 40, '#948e86', grass='#7e9a62')
    for (x, y, r) in ((990, 380, 14), (1150, 404, 11), (1260, 430, 16), (1320, 420, 9), (1040, 420, 8)):
        boulder(p, x, y, r, '#9a948c', rnd)
    pebbles(p, rnd, roads, 30, (960, 360, W, 440))
    yard(p, rnd, 680, Y(425), 96, 28, '#a8a090')
    yard(p, rnd, 320, Y(165), 96, 30, '#b0aa9c')
    yard(p, rnd, 560, Y(165), 86, 26, '#a89c80')
    fence(p, [(470, Y(140)), (490, Y(124)), (640, Y(124)), (656, Y(140))])
    # The den at the end of the side track.
    den_rocks(p, rnd, 800, Y(120))
    bushes(p, rnd, roads, 14, (0, 140, W, 740), keep=lambda x, y: not (660 < x < 940 and y > 560) and
           not (x > 940 and y < 440))
    pebbles(p, rnd, roads, 16, (0, 440, W, H))


# --- 607: the landing mark ----------------------------------------------------


def back_607(p):
    """A village meadow: the yards of the two houses and the sawmill above
    the road, a square of mown grass below it where the plane drops its
    timber on the landing mark, allotment strips at the lower left."""
    rnd = random.Random(607)
    roads = Roads('607')
    sky_with_clouds(p, rnd, 122, '#a0c8e4', '#dceef8', clouds=6)
    horizon(p, rnd, 110, trees='#6a9a5c')
    meadow(p, rnd, 128, '#74b04a')
    tufts(p, rnd, roads, 380, (0, 140, W, H))
    flowers(p, rnd, roads, 50, (0, 140, W, H))
    # The mown square: stripes of short grass in two shades.
    x0, y0, x1, y1 = 820, Y(232), 1110, Y(70)
    p.rect(x0 + 4, y0 + 4, x1 - x0, y1 - y0, '#000000', stroke=False, lit=False, opacity=0.06)
    for k in range(8):
        c = '#88c05a' if k % 2 == 0 else '#7cb452'
        p.rect(x0 + k * (x1 - x0) / 8.0, y0, (x1 - x0) / 8.0 + 0.5, y1 - y0, c, stroke=False, lit=False)
    p.rect(x0, y0, x1 - x0, y1 - y0, None, stroke='#6a9e44', width=1.2)
    for (cx, cy) in ((880, Y(150)), (1040, Y(150))):
        p.ellipse(cx, cy + 4, 40, 12, '#9a9070', stroke=False, lit=False, opacity=0.5)
    # The houses' and the sawmill's yards, fences behind them.
    yard(p, rnd, 560, Y(425), 84, 24, '#a89c80')
    yard(p, rnd, 880, Y(425), 84, 24, '#a89c80')
    yard(p, rnd, 1080, Y(395), 100, 30, '#c8b890')
    fence(p, [(476, Y(450)), (640, Y(450))])
    fence(p, [(796, Y(450)), (960, Y(450))])
    # Allotments at the lower left: beds of different crops, grass paths
    # between them, a water butt and a compost heap.
    crops = ['beans', 'cabbage', 'carrot', 'lettuce', 'cabbage', 'carrot']
    for k in range(6):
        vegetable_bed(p, rnd, 110 + k * 56 + rnd.uniform(-3, 3), Y(220) + rnd.uniform(-4, 4), 44, 70, crops[k])
        vegetable_bed(p, rnd, 110 + k * 56 + rnd.uniform(-3, 3), Y(136) + rnd.uniform(-4, 4), 44, 62,
                      crops[(k + 3) % 6])
    p.ellipse(452, Y(150), 10, 4, '#000000', stroke=False, lit=False, opacity=0.15)
    p.rect(440, Y(150) - 20, 18, 20, '#4a6a8a', stroke=dark('#4a6a8a', 0.4), width=0.8, r=2)
    p.ellipse(449, Y(150) - 20, 9, 2.5, '#3a5a7a', stroke=dark('#4a6a8a', 0.4), width=0.8)
    shape(p, blob(rnd, 462, Y(200), 20, 9, 10, 0.2), '#6a5a3a')
    for _ in range(8):
        p.ellipse(462 + rnd.uniform(-14, 14), Y(200) + rnd.uniform(-5, 4), 2.5, 1.5, rnd.choice(['#8a9a4a', '#a8843a']),
                  stroke=False, lit=False)
    fence(p, [(96, Y(226)), (446, Y(226))])
    bushes(p, rnd, roads, 12, (0, 140, W, 740), keep=lambda x, y: not (800 < x < 1130 and y > 520) and
           not (90 < x < 480 and y > 540))
    pebbles(p, rnd, roads, 10, (0, 140, W, H))


# --- 608: the long road ---------------------------------------------------------


def back_608(p):
    """An open meadow crossed by the long road: hay lying in windrows in the
    mown field below it, the burger stand's and the house's yards above it,
    the garage's apron below, a brook along the bottom, poplars far off."""
    rnd = random.Random(608)
    roads = Roads('608')
    sky_with_clouds(p, rnd, 126, '#a4d0ee', '#e6f4fc', clouds=5)
    horizon(p, rnd, 114)
    for x in range(30, W, 70):
        h = rnd.uniform(26, 36)
        p.ellipse(x + rnd.uniform(-10, 10), 122 - h / 2, 7, h / 2, '#5e8c4a', stroke=False, lit=False)
    meadow(p, rnd, 132, '#7ab44e')
    tufts(p, rnd, roads, 360, (0, 140, W, H), '#7ab44e')
    # The mown field: paler stubble, hay in windrows across it.
    fld = [(-10, 530), (900, 518), (950, 656), (-10, 668)]
    field(p, rnd, fld, '#b4c070')
    for k in range(7):
        t = (k + 0.6) / 7.4
        ya, yb = 530 + (668 - 530) * t, 518 + (656 - 518) * t
        xb = 900 + 50 * t - 14
        pts = [(4, ya), (xb * 0.35, ya + (yb - ya) * 0.35 - 3), (xb * 0.7, ya + (yb - ya) * 0.7 + 2), (xb, yb)]
        p.path(smooth_open(pts), None, stroke='#c8b858', width=5.0)
        p.path(smooth_open([(x, y - 1.5) for x, y in pts]), None, stroke='#dcc880', width=2.0)
    hedge(p, rnd, [(-10, 520), (904, 508)], '#4f8a38')
    hedge(p, rnd, [(910, 512), (960, 650)], '#4f8a38')
    yard(p, rnd, 460, Y(425), 84, 24, '#a89c80')
    yard(p, rnd, 860, Y(425), 84, 24, '#a89c80')
    pad(p, 1060, Y(160), 150, 50, '#a8a8a0')
    p.ellipse(1040, Y(150), 14, 5, '#4a4650', stroke=False, lit=False, opacity=0.5)
    # The brook along the bottom.
    top = wave(rnd, 708, 8)
    river(p, rnd, top, lambda x: top(x) + 30, ripple=30)
    for x in range(20, W, 40):
        if rnd.random() < 0.5:
            reeds(p, rnd, x, top(x) + 2, 4)
    bushes(p, rnd, roads, 12, (0, 140, W, 690), keep=lambda x, y: y < 500 or x > 990)
    flowers(p, rnd, roads, 70, (0, 140, W, 690), colors=('#f6f3ea', '#f6cc3a', '#e07a9a', '#8a5ab0'))


# --- 609: the dark valley and its lighthouse -------------------------------------


def back_609(p):
    """A valley that runs down to the sea: steep wooded sides at the top,
    the houses' and the sawmill's yards above the road, the river along
    the bottom out into a bay at the lower right, the lighthouse on its
    rocky point and the transformer's pad beside it on the branch."""
    rnd = random.Random(609)
    roads = Roads('609')
    sky_with_clouds(p, rnd, 116, '#98b8d0', '#d8e6ee', clouds=4)
    horizon(p, rnd, 104, '#98b0a8', '#7aa068')
    meadow(p, rnd, 120, '#6ea646')
    # The valley's sides: dark slopes down from the top corners.
    for side in (1, -1):
        x0 = 0 if side > 0 else W
        pts = [(x0, 110), (x0 + side * 420, 118), (x0 + side * 300, 200), (x0 + side * 120, 250), (x0, 260)]
        shape(p, pts, '#5a8e3e')
        canopy(p, rnd, 120, 170, min(x0, x0 + side * 340), max(x0, x0 + side * 340), '#3e7434', dense=1.1,
               trunks=False)
    tufts(p, rnd, roads, 360, (0, 180, W, H), '#6ea646')
    flowers(p, rnd, roads, 30, (0, 260, W, 680), colors=('#f6f3ea', '#f6cc3a'))
    for (cx, cy) in ((420, Y(425)), (640, Y(425)), (880, Y(425)), (300, Y(165))):
        yard(p, rnd, cx, cy, 84, 24, '#a89c80')
    # The bay at the lower right and the river into it.
    sea = [(1190, 768), (1180, 700), (1210, 650), (1262, 620), (1366, 596), (1366, 768)]
    p.poly([(x, y - 8) for x, y in sea], SAND, stroke=False, lit=False)
    p.poly(sea, 'water', stroke=False, lit=False)
    p.poly([(1240, 768), (1240, 700), (1290, 660), (1366, 640), (1366, 768)], 'water2', stroke=False, lit=False,
           opacity=0.6)
    ripples(p, rnd, 30, 1290, 690, 80, 70, inside=lambda x, y: y > 640 + (1366 - x) * 0.2)
    top = wave(rnd, 700, 10)
    river(p, rnd, top, lambda x: top(x) + 34, -20, 1230, ripple=40)
    # The lighthouse's rocky point and the transformer's pad by it.
    for (x, y, r) in ((1150, 626, 22), (1178, 640, 18), (1124, 640, 15), (1200, 660, 14), (1160, 656, 12)):
        boulder(p, x, y, r, '#8e8880', rnd)
    p.ellipse(1150, 618, 24, 8, '#a09a90', stroke=dark('#a09a90', 0.4), width=0.8)
    pad(p, 1098, Y(168), 62, 28)
    bushes(p, rnd, roads, 10, (0, 260, 1100, 680), keep=lambda x, y: not (250 < x < 350 and y > 560))


def spoiled_ground(p, rnd, cx, cy, rx, ry, source=None):
    """The mud where a leak soaks a field: wet dark earth round the pool
    (the pool itself shows through a hole the recipe cuts in the middle),
    yellowed crop stalks about it, and the runnel from the leak when the
    leak's place (source) is given."""
    if source:
        sx, sy = source
        p.path(smooth_open([(sx, sy), ((sx + cx) / 2 + 10, (sy + cy) / 2), (cx, cy)]), None, stroke=MUD2, width=14)
        p.path(smooth_open([(sx, sy), ((sx + cx) / 2 + 10, (sy + cy) / 2), (cx, cy)]), None, stroke='#6a6a4a',
               width=5)
    outer = blob(rnd, cx, cy, rx, ry, 20, 0.1)
    shape(p, outer, '#8a7a52')
    shape(p, [(cx + (x - cx) * 0.86, cy + (y - cy) * 0.84) for x, y in outer], MUD)
    shape(p, [(cx + (x - cx) * 0.74, cy + (y - cy) * 0.74) for x, y in outer], MUD2)
    for _ in range(40):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.78, 1.15)
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        p.line(x, y, x + rnd.uniform(-3, 3), y - rnd.uniform(5, 9), '#e0d8a0', 1.1)


# --- 610: the leaking taps in the fields -----------------------------------------


def back_610(p):
    """Farm fields on both sides of the road, spoiled round the two leaking
    taps: wet mud round each dirty pool (seen through the recipe's holes),
    the runnel from the tap, the crops yellowed; the second base's yard at
    the top of its branch."""
    rnd = random.Random(610)
    roads = Roads('610')
    sky_with_clouds(p, rnd, 122)
    horizon(p, rnd, 110, trees='#6a9a5c')
    meadow(p, rnd, 128, '#72ae48')
    tufts(p, rnd, roads, 340, (0, 140, W, H), '#72ae48')
    flowers(p, rnd, roads, 40, (0, 140, W, H))
    # The fields: above the road left of the branch and right of it, and
    # below the road, their rows running away from the road.
    for (pts, c) in (([(60, 180), (820, 170), (826, 410), (50, 420)], '#a8b850'),
                     ([(1010, 170), (1340, 164), (1346, 412), (1020, 420)], '#c8c070'),
                     ([(40, 520), (700, 514), (706, 720), (30, 726)], '#98b048'),
                     ([(1000, 520), (1196, 518), (1200, 730), (1004, 734)], SOIL)):
        rc = SOIL2 if c == SOIL else dark(c, 0.15)
        field(p, rnd, pts, c, 16, row_color=rc, angle_pts=((pts[0], pts[1]), (pts[3], pts[2])))
    hedge(p, rnd, [(40, 166), (840, 156)])
    hedge(p, rnd, [(1000, 158), (1360, 150)])
    hedge(p, rnd, [(20, 740), (720, 734)])
    # The spoiled ground round the two pools.
    spoiled_ground(p, rnd, 440, Y(450), 104, 50, source=(440, Y(356)))
    spoiled_ground(p, rnd, 880, Y(150), 104, 50, source=(880, Y(246)))
    # The second base's yard at the top of its branch.
    yard(p, rnd, 920, Y(492), 80, 26, '#a89c80')
    bushes(p, rnd, roads, 8, (0, 140, W, 760), keep=lambda x, y: (820 < x < 1010 or x < 50 or x > 1340) and
           abs(x - 920) > 50)
    pebbles(p, rnd, roads, 10, (0, 140, W, H))


# --- 611: the gas field at dusk --------------------------------------------------


def fire_pit(p, rnd, x, y, r=26):
    """Ground burnt black round a bonfire's place, a ring of stones."""
    shape(p, blob(rnd, x, y, r * 1.5, r * 0.6, 14, 0.1), '#4a4030', opacity=0.7)
    shape(p, blob(rnd, x, y, r, r * 0.4, 14, 0.08), '#2e2822', opacity=0.8)
    for k in range(12):
        a = k * 2 * math.pi / 12
        rock(p, rnd, x + r * 1.05 * math.cos(a), y + r * 0.42 * math.sin(a), 3.2, '#8a8480')


def pipe(p, pts, color='#8a9aac', width=5.0):
    """A gas pipe laid over the heath on low trestles."""
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        ln = math.hypot(bx - ax, by - ay)
        for k in range(int(ln / 40) + 1):
            t = k * 40 / ln if ln else 0
            x, y = ax + (bx - ax) * t, ay + (by - ay) * t
            p.line(x - 4, y + 6, x, y, '#5a5050', 1.6)
            p.line(x + 4, y + 6, x, y, '#5a5050', 1.6)
    p.poly([(x + 3, y + 7) for x, y in pts], None, stroke='#000000', width=width, opacity=0.2, closed=False)
    p.limb(pts, color, width)
    p.poly([(x, y - width * 0.25) for x, y in pts], None, stroke=light(color, 0.35), width=1.2, closed=False)


def back_611(p):
    """A gas field on a dark heath at dusk: heather and gorse, pipes on
    their trestles out to the two taps at the ends of the branches, the
    bonfires' burnt rings beside the road, the sawmill's yard by the base."""
    rnd = random.Random(611)
    roads = Roads('611')
    sky(p, 0, 128, '#4a4a78', '#e0a070')
    for _ in range(5):
        x, y = rnd.uniform(0, W), rnd.uniform(20, 80)
        p.ellipse(x, y, rnd.uniform(60, 120), rnd.uniform(4, 7), '#c87a6a', stroke=False, lit=False, opacity=0.5)
    horizon(p, rnd, 116, '#6a6a7a', '#4e6a48')
    meadow(p, rnd, 134, '#5e8a40')
    tufts(p, rnd, roads, 300, (0, 140, W, H), '#5e8a40')
    heather(p, rnd, roads, 150, (0, 140, W, H))
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(150, H)
        if roads.clear(x, y, 50):
            bush(p, x, y, rnd.uniform(5, 8), '#5a7a34')
            for _ in range(4):
                p.circle(x + rnd.uniform(-6, 6), y - rnd.uniform(2, 9), 1.3, '#e8c040', stroke=False, lit=False)
    # The pipes from the left edge out to the taps.
    pipe(p, [(-10, 240), (400, 236), (720, Y(500) - 22)])
    pipe(p, [(-10, 700), (700, 690), (1120, Y(140) + 30)])
    for x, y in ((720, Y(500)), (1120, Y(140))):
        pad(p, x, y + 2, 54, 22, '#8a8a84')
    for x, y in ((520, Y(240)), (1000, Y(200)), (600, Y(450))):
        fire_pit(p, rnd, x, y + 2)
    yard(p, rnd, 320, Y(425), 96, 28, '#8a8070')
    pebbles(p, rnd, roads, 12, (0, 150, W, H), '#7a7670')


# --- 612: the plots where the barns stood ----------------------------------------


def cleared_plot(p, rnd, cx, cy, w=140, h=56):
    """Ground cleared where a barn stood: raked earth, the old footings'
    stones at its corners, a stake and string round it."""
    p.rect(cx - w / 2 + 3, cy - h / 2 + 3, w, h, '#000000', stroke=False, lit=False, r=6, opacity=0.10)
    p.rect(cx - w / 2, cy - h / 2, w, h, '#8e7658', stroke=dark('#8e7658', 0.25), lit=False, r=6)
    for k in range(1, 6):
        y = cy - h / 2 + h * k / 6.0
        p.line(cx - w / 2 + 6, y, cx + w / 2 - 6, y + rnd.uniform(-1, 1), '#7a6248', 1.0)
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = cx + sx * (w / 2 - 8), cy + sy * (h / 2 - 6)
            p.rect(x - 6, y - 4, 12, 8, '#a8a49a', stroke=dark('#a8a49a', 0.4), width=0.8)
    for (x, y) in ((cx - w / 2 - 4, cy - h / 2 - 2), (cx + w / 2 + 4, cy - h / 2 - 2), (cx + w / 2 + 4, cy + h / 2 + 2),
                   (cx - w / 2 - 4, cy + h / 2 + 2)):
        p.line(x, y + 2, x, y - 10, '#6a4a30', 1.6)
    p.poly([(cx - w / 2 - 4, cy - h / 2 - 10), (cx + w / 2 + 4, cy - h / 2 - 10), (cx + w / 2 + 4, cy + h / 2 - 6),
            (cx - w / 2 - 4, cy + h / 2 - 6)], None, stroke='#f6f3ea', width=0.7)


def back_612(p):
    """A farmstead where the old barns stood: their plots of cleared,
    raked earth beside the road, the old house's garden yard below the road
    at the right, an orchard's trees far up the meadow."""
    rnd = random.Random(612)
    roads = Roads('612')
    sky_with_clouds(p, rnd, 122)
    horizon(p, rnd, 110, trees='#6a9a5c')
    meadow(p, rnd, 128, '#74b04a')
    tufts(p, rnd, roads, 380, (0, 140, W, H))
    flowers(p, rnd, roads, 60, (0, 140, W, H))
    canopy(p, rnd, 132, 172, 560, 1000, color='#4f8a3a', dense=0.6)
    for (x, y) in ((440, Y(420)), (680, Y(420)), (680, Y(200)), (320, Y(430))):
        cleared_plot(p, rnd, x, y + 4, 120 if x == 320 else 140)
    yard(p, rnd, 1000, Y(168), 110, 34, '#a89c80')
    fence(p, [(880, Y(140)), (900, Y(120)), (1100, Y(120)), (1122, Y(140))])
    hedge(p, rnd, [(870, Y(112)), (1130, Y(112))], '#4f8a38')
    bushes(p, rnd, roads, 12, (0, 140, W, 740), keep=lambda x, y: all(math.hypot(x - a, (y - Y(b)) * 2) > 120 for a, b in
                                                                       ((440, 420), (680, 420), (680, 200), (320, 430),
                                                                        (1000, 168), (320, 200), (560, 200))))
    pebbles(p, rnd, roads, 10, (0, 140, W, H))


def driftwood(p, rnd, x, y, ln=54, water='#4a86c8'):
    """A floating log with a broken branch or two, ripples round it."""
    a = rnd.uniform(-0.15, 0.15)
    ux, uy = math.cos(a), math.sin(a)
    p.ellipse(x, y + 3, ln * 0.62, 6, None, stroke=light(water, 0.3), width=1.2)
    p.limb([(x - ux * ln / 2, y - uy * ln / 2), (x + ux * ln / 2, y + uy * ln / 2)], '#7a5636', 7.0)
    p.line(x - ux * ln / 2 + 2, y - uy * ln / 2 - 2, x + ux * ln / 2 - 4, y + uy * ln / 2 - 2, '#9a7456', 1.2)
    p.ellipse(x + ux * ln / 2, y + uy * ln / 2, 2.5, 3.5, '#d8c0a0', stroke=dark('#7a5636', 0.3), width=0.7)
    for k in range(2):
        bx = x + ux * rnd.uniform(-0.3, 0.3) * ln
        p.limb([(bx, y - 2), (bx + rnd.uniform(-8, 8), y - rnd.uniform(8, 12))], '#6a4a30', 2.4)
    p.path('M %s %s Q %s %s %s %s' % (x - ln * 0.6, y + 6, x, y + 10, x + ln * 0.6, y + 6), None, stroke='foam', width=1.2,
           opacity=0.8)


def far_village(p, rnd, x0, x1, base):
    """Roofs of a village far off on the hills: small, hazy, a church
    spire among them."""
    x = x0
    while x < x1:
        w = rnd.uniform(10, 16)
        h = rnd.uniform(5, 8)
        c = rnd.choice(['#b08070', '#a07868', '#9a8a80'])
        p.rect(x, base - h, w, h, '#d8d0c4', stroke=False, lit=False, opacity=0.85)
        p.poly([(x - 2, base - h), (x + w / 2, base - h - 6), (x + w + 2, base - h)], c, stroke=False, lit=False,
               opacity=0.9)
        x += w + rnd.uniform(2, 10)
    sx = (x0 + x1) / 2
    p.rect(sx - 3, base - 20, 6, 20, '#d0c8bc', stroke=False, lit=False, opacity=0.9)
    p.poly([(sx - 4, base - 20), (sx, base - 32), (sx + 4, base - 20)], '#8a8a96', stroke=False, lit=False)


# --- 613: the swollen river below the village -------------------------------------


def back_613(p):
    """A wet day by a swollen river: the village far up on the hill, the
    derrick's yard above the road, the river across the lower half with the
    seaport's stone quay on its bank, driftwood the three swept-off people
    cling to, the far bank along the bottom."""
    rnd = random.Random(613)
    roads = Roads('613')
    sky_with_clouds(p, rnd, 118, '#8c9aa8', '#c8d0d8', clouds=7, cloud='#d4d8de', opacity=0.8)
    horizon(p, rnd, 106, '#90a09c', '#76986a')
    far_village(p, rnd, 220, 420, 116)
    meadow(p, rnd, 124, '#6aa446')
    tufts(p, rnd, roads, 260, (0, 130, W, 480), '#6aa446')
    flowers(p, rnd, roads, 30, (0, 130, W, 480), colors=('#f6f3ea', '#f6cc3a'))
    yard(p, rnd, 440, Y(466), 100, 30, '#9a9488')
    p.ellipse(470, Y(460), 16, 5, '#3a3540', stroke=False, lit=False, opacity=0.4)
    # The river.
    top = wave(rnd, 498, 6)
    bottom = wave(rnd, 716, 6)
    p.path(smooth_open(band_pts(lambda x: top(x) - 12, lambda x: top(x) + 4)), '#5e9440', stroke=False, lit=False)
    river(p, rnd, top, bottom, ripple=120, water='#4a80b8', deep='#2f609a')
    for _ in range(40):
        x = rnd.uniform(0, W)
        y = rnd.uniform(top(x) + 30, bottom(x) - 20)
        p.line(x, y, x + rnd.uniform(30, 70), y + rnd.uniform(-2, 2), '#dff2ff', 1.0, opacity=0.45)
    p.path(smooth_open(band_pts(lambda x: bottom(x) + 4, lambda x: H + 10)), '#5e9440', stroke=False, lit=False)
    for x in range(10, W, 22):
        if rnd.random() < 0.5:
            reeds(p, rnd, x, bottom(x) + 10, rnd.randint(3, 6))
        if rnd.random() < 0.35 and not 600 < x < 860:
            reeds(p, rnd, x, top(x) + 4, rnd.randint(3, 5))
    # The seaport's quay: a stone landing on the bank, a fender of timber.
    qx0, qx1, qy = 712, 812, top(760) + 2
    p.poly([(qx0 + 4, qy - 6), (qx1 + 4, qy - 6), (qx1 + 4, qy + 30), (qx0 + 4, qy + 30)], '#000000', stroke=False,
           lit=False, opacity=0.2)
    p.rect(qx0, qy - 10, qx1 - qx0, 36, '#a8a49a', stroke=dark('#a8a49a', 0.45), lit=False, width=1.0)
    for k in range(1, 5):
        p.line(qx0 + k * 20, qy - 10, qx0 + k * 20, qy + 26, dark('#a8a49a', 0.2), 0.8)
    p.line(qx0, qy + 8, qx1, qy + 8, dark('#a8a49a', 0.2), 0.8)
    p.rect(qx0 - 2, qy + 22, qx1 - qx0 + 4, 6, '#6a4a30', stroke=dark('#6a4a30', 0.4), lit=False, width=0.8)
    for x in (qx0 + 8, qx1 - 8):
        p.rect(x - 3, qy + 16, 6, 16, '#5a3e28', stroke=False, lit=False)
    # Driftwood under the three people in the water.
    for (x, y) in ((400, Y(200)), (1000, Y(200)), (1120, Y(200))):
        driftwood(p, rnd, x, y + 6, water='#4a80b8')
    driftwood(p, rnd, 220, 640, 40, water='#4a80b8')
    driftwood(p, rnd, 880, 660, 36, water='#4a80b8')
    bushes(p, rnd, roads, 8, (0, 130, W, 470), keep=lambda x, y: abs(x - 440) > 90 or y < 240)


# --- 614: the flooded street -------------------------------------------------------


def back_614(p):
    """A street under a flood: gardens and hedges above the upper road, the
    taps' pads beside it and the oil from the first tap's broken pipe; below,
    brown flood water over the lower street, the kerbs and garden walls
    faint under it, fence tops and bushes poking out, the seaport at the
    water's edge."""
    rnd = random.Random(614)
    roads = Roads('614')
    sky_with_clouds(p, rnd, 112, '#8a96a4', '#c4ccd4', clouds=7, cloud='#d0d4da', opacity=0.8)
    horizon(p, rnd, 100, '#909e9a', '#74966a')
    meadow(p, rnd, 118, '#68a244')
    tufts(p, rnd, roads, 240, (0, 120, W, 440), '#68a244')
    flowers(p, rnd, roads, 30, (0, 120, W, 440))
    hedge(p, rnd, [(-10, 160), (600, 150)], '#4a8034')
    hedge(p, rnd, [(800, 150), (1376, 158)], '#4a8034')
    for x, y in ((720, Y(480)), (880, Y(480))):
        pad(p, x, y + 2, 50, 20, '#9a9a94')
    shape(p, blob(rnd, 720, Y(540), 46, 14, 16, 0.12), '#2e2a30', opacity=0.85)
    shape(p, blob(rnd, 716, Y(542), 30, 8, 12, 0.1), '#5a4a6a', opacity=0.6)
    p.path(smooth_open([(720, Y(484)), (724, Y(510)), (720, Y(532))]), None, stroke='#2e2a30', width=4)
    # The flood: its edge a line of wet mud and foam, then brown water.
    edge = wave(rnd, 458, 5)
    p.path(smooth_open(band_pts(lambda x: edge(x) - 10, lambda x: H + 10)), '#6a6a48', stroke=False, lit=False)
    p.path(smooth_open(band_pts(lambda x: edge(x) - 2, lambda x: H + 10)), '#8a7a5a', stroke=False, lit=False)
    p.path(smooth_open(band_pts(lambda x: edge(x) + 8, lambda x: H + 10)), '#7e7058', stroke=False, lit=False)
    # Under the water: the street's kerbs and the garden walls either side.
    for yk in (505, 552):
        p.path(smooth_open([(-10, yk), (400, yk + 1), (800, yk - 1), (1376, yk + 1)]), None, stroke='#9a8c6e', width=2.0,
               opacity=0.6)
    for yk in (488, 600):
        for x in range(0, W, 60):
            if abs(x - 520) < 40 or (yk == 600 and 960 < x < 1200):
                continue
            p.rect(x, yk, 48, 4, '#968a70', stroke=False, lit=False, opacity=0.55)
    for _ in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(edge(0) + 14, H)
        w = rnd.uniform(10, 24)
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s' % (x, y, x + w / 4, y - 2.5, x + w / 2, y, x + 3 * w / 4, y + 2.5,
                                                     x + w, y), None, stroke='#a8987a', width=1.1)
    for _ in range(40):
        x = rnd.uniform(0, W)
        p.ellipse(x, edge(x) + 3, rnd.uniform(10, 24), 1.6, '#e8e0cc', stroke=False, lit=False, opacity=0.8)
    # Fence tops and bushes standing out of the water in the gardens.
    for x0 in (60, 300, 780):
        for k in range(7):
            x = x0 + k * 16
            p.line(x, 640, x, 630, '#5a4a34', 1.8)
            p.ellipse(x, 641, 4, 1.4, None, stroke='#a8987a', width=0.8)
        p.line(x0, 634, x0 + 96, 634, '#5a4a34', 1.2)
    for (x, y, r) in ((200, 700, 12), (460, 690, 10), (640, 720, 13), (940, 700, 9), (1280, 690, 12)):
        p.ellipse(x, y + r * 0.3, r * 1.8, r * 0.5, None, stroke='#a8987a', width=1.0)
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (x - r, y + r * 0.3, x - r, y - r, x, y - r, x + r, y - r,
                                                       x + r, y + r * 0.3), '#4a7a36', stroke=dark('#4a7a36', 0.4),
               width=0.8)
    # Rings round the two houses standing in the flood.
    for x in (1032, 1128):
        p.ellipse(x, Y(200) + 2, 54, 7, None, stroke='#a8987a', width=1.2)
        p.ellipse(x, Y(200) + 4, 64, 10, None, stroke='#a8987a', width=0.8)
    bushes(p, rnd, roads, 8, (0, 160, W, 420), keep=lambda x, y: abs(x - 800) > 140)


def spruce(p, x, y, h, color='#2f6a3a', snow=None):
    """A spruce: tiers of boughs on a short trunk, lit on the left, snow on
    the tiers when asked; its shadow to the lower right."""
    p.ellipse(x + h * 0.25, y + 2, h * 0.3, h * 0.07, '#000000', stroke=False, lit=False, opacity=0.18)
    p.rect(x - h * 0.04, y - h * 0.14, h * 0.08, h * 0.14, '#5a3e28', stroke=False, lit=False)
    for k in range(3):
        t0 = 0.1 + k * 0.28
        wb = h * (0.34 - k * 0.08)
        yb, yt = y - h * t0, y - h * (t0 + 0.45)
        p.poly([(x - wb, yb), (x, yt), (x + wb, yb)], color, stroke=dark(color, 0.35), lit=False, width=0.8)
        p.poly([(x - wb, yb), (x, yt), (x - wb * 0.15, yb)], light(color, 0.15), stroke=False, lit=False,
               opacity=0.8)
        if snow:
            p.poly([(x - wb * 0.8, yb - 1), (x, yt + 2), (x + wb * 0.5, yb - h * 0.12), (x, yb - h * 0.05)], snow,
                   stroke=False, lit=False)


def forest(p, rnd, top, bottom, x0=-20, x1=W + 20, color='#2f6a3a', mix_color=None, snow=None, step=22):
    """A conifer forest: rows of spruces from the back (top) to the front,
    the back rows smaller and hazier; deciduous crowns mixed in when a
    colour is given for them."""
    rows = 4
    for r in range(rows):
        t = r / float(rows - 1)
        y0 = top + (bottom - top) * t
        x = x0 + rnd.uniform(0, step)
        while x < x1:
            h = rnd.uniform(34, 48) * (0.75 + 0.35 * t)
            if mix_color and rnd.random() < 0.15:
                c = mix_color
                p.ellipse(x, y0 - h * 0.4, h * 0.32, h * 0.34, c, stroke=dark(c, 0.3), lit=False, width=0.8)
                p.rect(x - 1.5, y0 - h * 0.1, 3, h * 0.12, '#5a3e28', stroke=False, lit=False)
            else:
                spruce(p, x + rnd.uniform(-4, 4), y0 + rnd.uniform(-4, 4), h, mix(dark(color, 0.2), color, t), snow)
            x += step * rnd.uniform(0.7, 1.2)


# --- 615: the sawmill valley -------------------------------------------------------


def back_615(p):
    """A logging valley before the winter: spruce forest on the slopes along
    the top with autumn birches in it, a felled strip of stumps, the two
    sawmills' yards of sawdust above the road, and below it the mown
    clearing round the plane's landing mark."""
    rnd = random.Random(615)
    roads = Roads('615')
    sky_with_clouds(p, rnd, 110, '#a0c0dc', '#e0ecf2', clouds=5)
    horizon(p, rnd, 98, '#8aa49a', '#6e9460')
    meadow(p, rnd, 118, '#86aa4a')
    forest(p, rnd, 140, 220, color='#2f6a3a', mix_color='#b89a3a')
    tufts(p, rnd, roads, 340, (0, 230, W, H), '#86aa4a')
    flowers(p, rnd, roads, 30, (0, 230, W, H), colors=('#f6f3ea', '#f6cc3a'))
    # The felled strip under the forest's edge.
    for _ in range(22):
        x, y = rnd.uniform(40, 1300), rnd.uniform(236, 290)
        stump(p, x, y, rnd.uniform(4.5, 7))
    for (cx, cy) in ((440, Y(425)), (760, Y(425))):
        yard(p, rnd, cx, cy, 110, 32, '#c8b890')
        for _ in range(50):
            a, d = rnd.uniform(0, 6.3), rnd.uniform(0.1, 0.9)
            p.ellipse(cx + 110 * d * math.cos(a), cy + 32 * d * math.sin(a), rnd.uniform(1.5, 3), 1,
                      rnd.choice(['#ece2c4', '#7a5a3a']), stroke=False, lit=False)
    # The clearing below the road, mown short round the landing mark.
    cl = blob(rnd, 1000, Y(150), 190, 74, 20, 0.06)
    shape(p, cl, '#98c060')
    for k in range(-5, 6):
        x = 1000 + k * 30
        p.line(x, Y(150) - 60 + abs(k) * 3, x, Y(150) + 60 - abs(k) * 3, '#8ab456', 6.0)
    bushes(p, rnd, roads, 10, (0, 300, W, 740), color='#5a8a38', keep=lambda x, y: math.hypot(x - 1000, (y - Y(150)) *
                                                                                              2.5) > 220)
    twigs(p, rnd, roads, 14, (0, 240, W, 340), '#7a5a3a')


# --- 616: the kennel by the pond ----------------------------------------------------


def back_616(p):
    """A meadow with tall grass above the road, where something precious
    lies hidden, the dog-food plant's yard by it; below the road the
    kennel's yard of trodden earth beside the pond, reeds round it."""
    rnd = random.Random(616)
    roads = Roads('616')
    sky_with_clouds(p, rnd, 120)
    horizon(p, rnd, 108, trees='#6a9a5c')
    meadow(p, rnd, 126, '#74b04a')
    tufts(p, rnd, roads, 320, (0, 140, W, H))
    flowers(p, rnd, roads, 50, (0, 140, W, H))
    # The tall grass: a sward of long blades and seed heads, paler at its
    # tips, from the plant to the right edge.
    tall = blob(rnd, 930, 320, 360, 100, 22, 0.08)
    shape(p, [(x + 5, y + 5) for x, y in tall], '#000000', opacity=0.08)
    shape(p, tall, '#84ba52')
    for _ in range(900):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, 1) ** 0.6
        x, y = 930 + 350 * d * math.cos(a), 320 + 92 * d * math.sin(a)
        if not roads.clear(x, y, 38):
            continue
        h = rnd.uniform(12, 22)
        lean = rnd.uniform(-5, 5)
        c = rnd.choice(['#5e9a3c', '#6aa844', '#4f8a34'])
        p.line(x, y, x + lean, y - h, c, 1.2)
        if rnd.random() < 0.3:
            p.ellipse(x + lean, y - h, 1.4, 3, '#d8d08a', stroke=False, lit=False)
    yard(p, rnd, 440, Y(425), 96, 28, '#a89c80')
    # The kennel's yard by the pond.
    pond(p, rnd, 720, Y(122), 140, 52)
    yard(p, rnd, 520, Y(178), 72, 24, '#a89c80')
    for k in range(6):
        p.ellipse(590 + k * 14, Y(178) - 10 + k * 3, 2.6, 1.6, '#6a5a40', stroke=False, lit=False, opacity=0.7)
    bushes(p, rnd, roads, 10, (0, 140, W, 740), keep=lambda x, y: math.hypot(x - 930, (y - 320) * 3.5) > 380 and
           math.hypot(x - 720, (y - Y(122)) * 2.7) > 170 and abs(x - 520) > 80)


# --- 617: snowbound --------------------------------------------------------------


def drift(p, rnd, cx, cy, rx, ry):
    """A snowdrift blown into a long mound: white on top, its lee in blue
    shade to the lower right, wind ripples along its back."""
    ry *= 1.4
    pts = [(cx - rx, cy), (cx - rx * 0.5, cy - ry * 0.8), (cx + rx * 0.1, cy - ry), (cx + rx * 0.7, cy - ry * 0.6),
           (cx + rx, cy - ry * 0.1), (cx + rx * 0.9, cy + ry * 0.3), (cx, cy + ry * 0.35)]
    shape(p, [(x + 6, y + 5) for x, y in pts], '#9aaac4', opacity=0.5)
    shape(p, pts, '#f6f9fc')
    shape(p, [(cx + rx * 0.15, cy - ry * 0.7), (cx + rx * 0.7, cy - ry * 0.55), (cx + rx, cy - ry * 0.05),
              (cx + rx * 0.9, cy + ry * 0.3), (cx + rx * 0.3, cy + ry * 0.2)], '#d6e0ee', opacity=0.9)
    for k in range(3):
        y = cy - ry * (0.2 + k * 0.22)
        p.path('M %s %s Q %s %s %s %s' % (cx - rx * (0.6 - k * 0.1), y, cx - rx * 0.1, y - 4, cx + rx * 0.4, y + 2),
               None, stroke='#dfe6f0', width=1.2)
    p.path('M %s %s Q %s %s %s %s Q %s %s %s %s' % (cx - rx * 0.5, cy - ry * 0.8, cx - rx * 0.2, cy - ry * 1.02, cx + rx * 0.1,
                                                 cy - ry, cx + rx * 0.45, cy - ry * 0.95, cx + rx * 0.7, cy - ry * 0.6),
           None, stroke='#ffffff', width=1.6)


def back_617(p):
    """Deep snow after a night's fall: a white valley under a pale sky,
    snowy firs far off, drifts blown up against the road between the camp
    and the hikers, the camp's trampled snow round the bonfire above the
    road, a snowman's clearing below."""
    rnd = random.Random(617)
    roads = Roads('617')
    sky(p, 0, 120, '#b8c8d8', '#eef2f6')
    hills(p, rnd, 112, 34, '#dfe6ee', 150)
    hills(p, rnd, 124, 20, '#eaf0f5', 110)
    forest(p, rnd, 120, 150, color='#3a6a4a', snow='#f4f8fb', step=30)
    p.rect(0, 150, W, H - 150, '#e8eef4', stroke=False, lit=False)
    p.rect(0, 150, W, H - 150, '#e8eef4', stroke=False, lit=True, opacity=0.5)
    for _ in range(60):
        x, y = rnd.uniform(0, W), rnd.uniform(160, H - 6)
        p.ellipse(x, y, rnd.uniform(24, 70), rnd.uniform(3, 7), '#f8fbfd', stroke=False, lit=False, opacity=0.8)
        p.ellipse(x + 6, y + 5, rnd.uniform(20, 50), 2.2, '#d4dce6', stroke=False, lit=False, opacity=0.7)
    # Drifts: along the road beyond the camp, round the hikers' places.
    for (x, y, rx, ry) in ((780, 400, 70, 26), (1000, 404, 90, 30), (1240, 396, 80, 28), (840, 540, 90, 30),
                           (1060, 550, 110, 34), (1280, 540, 70, 24), (220, 560, 80, 22), (420, 380, 60, 20),
                           (560, 620, 120, 30), (200, 700, 90, 24), (1160, 700, 110, 30)):
        if roads.clear(x, y + ry * 0.3, 50):
            drift(p, rnd, x, y, rx, ry)
    # Stones and grass tips poking through.
    for _ in range(30):
        x, y = rnd.uniform(0, W), rnd.uniform(170, H)
        if roads.clear(x, y, 46):
            rock(p, rnd, x, y, rnd.uniform(3, 6), 'stone', '#f4f8fb')
    for _ in range(60):
        x, y = rnd.uniform(0, W), rnd.uniform(170, H)
        if roads.clear(x, y, 40):
            p.line(x, y, x - 2, y - 6, '#8a9a70', 1.0)
            p.line(x + 2, y, x + 3, y - 5, '#8a9a70', 1.0)
    # The camp above the road: snow trodden flat round the bonfire, logs to
    # sit on, footprints to the road.
    p.ellipse(640, Y(396), 110, 40, '#d8d0c8', stroke=False, lit=False)
    p.ellipse(640, Y(396), 84, 30, '#cec4ba', stroke=False, lit=False, opacity=0.7)
    footprints = []
    for _ in range(40):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0.3, 0.95)
        footprints.append((640 + 110 * d * math.cos(a), Y(396) + 38 * d * math.sin(a)))
    for (x, y) in footprints:
        p.ellipse(x, y, 2.2, 1.2, '#b8aea2', stroke=False, lit=False, opacity=0.7)
    p.limb([(570, Y(416)), (604, Y(424))], '#7a5a3a', 5)
    p.limb([(676, Y(426)), (712, Y(416))], '#7a5a3a', 5)
    # The snowman's clearing below the road.
    p.ellipse(420, Y(138), 60, 16, '#dde4ec', stroke=False, lit=False)


# --- 618: the valley's end ---------------------------------------------------------


def back_618(p):
    """A long green valley closing in at its far end: slopes rising at the
    right where the sick wait by the road, the hospital's paved yard below
    the road, the medic place's landing pad above it, a stream down the
    valley along the bottom."""
    rnd = random.Random(618)
    roads = Roads('618')
    sky_with_clouds(p, rnd, 118)
    horizon(p, rnd, 106, '#98b4a8', '#7aa468')
    meadow(p, rnd, 124, '#74b04a')
    # The valley's far end: slopes closing in at the right.
    for (pts, c) in (([(1000, 120), (1366, 110), (1366, 420), (1300, 380), (1220, 300), (1100, 200)], '#64a040'),
                     ([(1140, 640), (1250, 580), (1366, 540), (1366, 694), (1200, 690)], '#64a040')):
        shape(p, [(x + 8, y + 6) for x, y in pts], '#000000', opacity=0.1)
        shape(p, pts, c)
    forest(p, rnd, 140, 200, 1050, W + 20, color='#356e3a', step=26)
    tufts(p, rnd, roads, 360, (0, 130, W, H))
    flowers(p, rnd, roads, 50, (0, 130, W, H))
    # The hospital's yard.
    p.rect(364, Y(206), 152, 52, '#000000', stroke=False, lit=False, r=4, opacity=0.12)
    p.rect(360, Y(210), 152, 52, '#c0bcb0', stroke=dark('#c0bcb0', 0.3), lit=False, r=4)
    for x in range(376, 512, 19):
        p.line(x, Y(210) + 2, x, Y(158) - 2, '#aaa69a', 0.8)
    for y in range(int(Y(210)) + 13, int(Y(158)), 13):
        p.line(362, y, 510, y, '#aaa69a', 0.8)
    hedge(p, rnd, [(356, Y(150)), (516, Y(150))], '#4f8a3a')
    # The medic place: a round pad of concrete with a white ring.
    p.ellipse(624, Y(442), 66, 24, '#000000', stroke=False, lit=False, opacity=0.12)
    p.ellipse(620, Y(440), 64, 22, '#b8b8b4', stroke=dark('#b8b8b4', 0.35), lit=False, width=1.0)
    p.ellipse(620, Y(440), 48, 15, None, stroke='#f6f3ea', width=2.0)
    # The stream along the bottom, down the valley.
    top = wave(rnd, 716, 6)
    river(p, rnd, top, lambda x: top(x) + 26, ripple=30)
    bushes(p, rnd, roads, 12, (0, 200, W, 690), keep=lambda x, y: not (340 < x < 540 and y > 540) and
           math.hypot(x - 620, (y - Y(440)) * 2.6) > 90)


def ferns(p, rnd, roads, n, area, color='#4a8a3a', keep=None):
    """Fern fronds on a wood's floor: arching stems with leaflets."""
    x0, y0, x1, y1 = area
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if roads and not roads.clear(x, y, 44):
            continue
        if keep and not keep(x, y):
            continue
        for a in (-2.3, -1.9, -1.25, -0.85):
            ln = rnd.uniform(10, 16)
            ex, ey = x + ln * math.cos(a), y + ln * math.sin(a) * 0.8
            p.path('M %s %s Q %s %s %s %s' % (x, y, (x + ex) / 2, ey - 3, ex, ey + 2), None, stroke=color, width=2.2)
            p.path('M %s %s Q %s %s %s %s' % (x, y, (x + ex) / 2, ey - 3, ex, ey + 2), None, stroke=light(color, 0.2),
                   width=0.8)


def litter(p, rnd, roads, n, area, colors=('#9a7a3a', '#b8883a', '#7a6a3a'), keep=None):
    """Fallen leaves on a wood's floor."""
    x0, y0, x1, y1 = area
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if roads and not roads.clear(x, y, 36):
            continue
        if keep and not keep(x, y):
            continue
        p.ellipse(x, y, rnd.uniform(2, 3.5), 1.3, rnd.choice(colors), stroke=False, lit=False, opacity=0.85)


# --- 619: fire at the wood's edge ---------------------------------------------------


def back_619(p):
    """The village's last houses at the wood's edge: cottage gardens with
    their hedges above the road, the fire station's apron below it by the
    base, and at the lower right the wood's floor of ferns, moss and
    leaves where the camper was tied up by the trees."""
    rnd = random.Random(619)
    roads = Roads('619')
    sky_with_clouds(p, rnd, 120)
    horizon(p, rnd, 108, trees='#6a9a5c')
    meadow(p, rnd, 126, '#72ae4a')
    tufts(p, rnd, roads, 320, (0, 140, W, H), '#72ae4a')
    flowers(p, rnd, roads, 60, (0, 140, 880, H))
    # The cottage gardens above the road: lawns inside hedges, beds.
    for (x0, x1) in ((600, 740), (746, 870)):
        p.rect(x0, 268, x1 - x0, 120, '#7cba52', stroke=False, lit=False, r=4)
        hedge(p, rnd, [(x0, 268), (x1, 268)], '#4a8034')
        for k in range(3):
            p.rect(x0 + 10 + k * 40, 290, 30, 12, SOIL, stroke=False, lit=False, r=4)
            for j in range(4):
                p.circle(x0 + 15 + k * 40 + j * 7, 294, 2.2, rnd.choice(['#e07a9a', '#f6cc3a', '#f6f3ea']),
                         stroke=False, lit=False)
    fence(p, [(600, 396), (870, 396)])
    yard(p, rnd, 680, Y(425), 60, 18, '#a89c80')
    yard(p, rnd, 790, Y(425), 60, 18, '#a89c80')
    # The fire station's apron.
    pad(p, 440, Y(172), 150, 56, '#b0aaa4')
    # The wood's floor at the lower right: darker under the trees.
    floor = [(860, 530), (1010, 510), (1200, 520), (1380, 500), (1380, 780), (840, 780), (830, 640)]
    shape(p, floor, '#5a8a3e')
    shape(p, [(x + 20, y + 16) for x, y in floor[1:-2]] + [(1380, 780), (900, 780)], '#4e7e36', opacity=0.7)
    litter(p, rnd, roads, 220, (850, 520, W, H), ('#7a6a3a', '#8a7040', '#6a5a34', '#9a8a4a'))
    ferns(p, rnd, roads, 40, (860, 540, W, H), keep=lambda x, y: math.hypot(x - 1080, (y - Y(186)) * 2) > 60)
    bushes(p, rnd, roads, 12, (880, 560, W, 740), color='#3f7a30', keep=lambda x, y: abs(x - 995) > 70 or y > 640)
    canopy(p, rnd, 722, 780, 1160, W + 20, color='#3f7a34')
    # The camper's pitch: grass trodden flat by the trees.
    p.ellipse(1086, Y(186), 46, 14, '#8a9a5a', stroke=False, lit=False, opacity=0.8)
    bushes(p, rnd, roads, 8, (0, 140, 600, 740), keep=lambda x, y: not (350 < x < 530 and y > 540))


# --- 620: the flooded fields ---------------------------------------------------------


def back_620(p):
    """A river out of its banks on a bright day: dry fields above the road
    with the heliports' gravel pads and the derrick's yard; the road on the
    dyke, its stone-faced slope down to the flood; brown-green water over
    the fields below with the three farmers' islands, the stores standing
    in the shallows and wreckage drifting between."""
    rnd = random.Random(620)
    roads = Roads('620')
    sky_with_clouds(p, rnd, 112, '#9cd0f0', '#e8f6fe', clouds=4)
    horizon(p, rnd, 100, trees='#6a9a5c')
    meadow(p, rnd, 118, '#7ab44e')
    tufts(p, rnd, roads, 200, (0, 120, W, 400), '#7ab44e')
    flowers(p, rnd, roads, 30, (0, 120, W, 400))
    field(p, rnd, [(20, 140), (1340, 128), (1346, 200), (16, 212)], '#c8c070', 24,
          angle_pts=(((20, 140), (1340, 128)), ((16, 212), (1346, 200))))
    hedge(p, rnd, [(0, 216), (1366, 206)], '#4f8a38')
    for x in (400, 580, 760):
        p.rect(x - 58, Y(500) - 30, 116, 52, '#000000', stroke=False, lit=False, r=4, opacity=0.1)
        p.rect(x - 60, Y(500) - 32, 116, 52, '#b4aea0', stroke=dark('#b4aea0', 0.35), lit=False, r=4)
        for _ in range(40):
            p.circle(x + rnd.uniform(-56, 52), Y(500) - 28 + rnd.uniform(0, 44), 1, '#8a8478', stroke=False, lit=False)
    yard(p, rnd, 930, Y(500), 80, 24, '#9a9488')
    # The dyke's lower slope, faced with stone at the water.
    edge = wave(rnd, 514, 4)
    p.path(smooth_open(band_pts(lambda x: 440, lambda x: edge(x) + 6)), '#68a244', stroke=False, lit=False)
    p.path(smooth_open(band_pts(lambda x: 440, lambda x: 452)), '#88c05a', stroke=False, lit=False, opacity=0.6)
    for x in range(-10, W + 10, 14):
        y = edge(x) - 6
        p.rect(x, y, 13, 9, '#a8a49a', stroke=dark('#a8a49a', 0.4), lit=False, width=0.7)
    # The flood.
    p.path(smooth_open(band_pts(lambda x: edge(x) + 4, lambda x: H + 10)), '#6a8a6a', stroke=False, lit=False)
    p.path(smooth_open(band_pts(lambda x: edge(x) + 20, lambda x: H + 10)), '#5a7e6a', stroke=False, lit=False)
    for _ in range(12):
        x, y = rnd.uniform(0, W), rnd.uniform(560, 740)
        p.ellipse(x, y, rnd.uniform(40, 90), rnd.uniform(4, 7), '#7a9c84', stroke=False, lit=False, opacity=0.6)
    for _ in range(110):
        x, y = rnd.uniform(0, W), rnd.uniform(edge(0) + 16, H)
        w = rnd.uniform(10, 24)
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s' % (x, y, x + w / 4, y - 2.5, x + w / 2, y, x + 3 * w / 4, y + 2.5,
                                                     x + w, y), None, stroke='#a0bca8', width=1.1)
    for _ in range(40):
        x = rnd.uniform(0, W)
        p.ellipse(x, edge(x) + 6, rnd.uniform(10, 24), 1.6, 'foam', stroke=False, lit=False, opacity=0.8)
    # The islands: mounds of grass with a rim of mud, a few tufts.
    for (x, y, rx) in ((440, Y(160), 70), (760, Y(110), 64), (1080, Y(170), 70)):
        isl = blob(rnd, x, y + 4, rx, rx * 0.34, 18, 0.08)
        shape(p, [(a + 4, b + 4) for a, b in isl], '#4a6a58', opacity=0.5)
        shape(p, isl, '#7a6a48')
        shape(p, [(x + (a - x) * 0.88, y + 2 + (b - y - 4) * 0.8) for a, b in isl], '#6aa444')
        tufts(p, rnd, None, 12, (x - rx * 0.7, y - 6, x + rx * 0.7, y + 14), '#6aa444')
        bush(p, x + rx * 0.5, y, 8, '#4f8a38')
    # The stores in the shallows: a ring of ripples round each.
    for (x, y) in ((560, Y(130)), (880, Y(150)), (700, Y(200)), (640, Y(90))):
        p.ellipse(x, y + 2, 22, 6, '#7a7a5a', stroke=False, lit=False, opacity=0.6)
        p.ellipse(x, y + 3, 28, 8, None, stroke='#a0bca8', width=1.2)
    # Wreckage drifting: planks, a fence panel, branches, a barrel.
    for (x, y, a) in ((240, 600, 0.3), (330, 700, -0.2), (980, 640, 0.5), (1200, 700, -0.4), (1300, 600, 0.1)):
        p.limb([(x - 16 * math.cos(a), y - 16 * math.sin(a)), (x + 16 * math.cos(a), y + 16 * math.sin(a))],
               '#8a6a4a', 3.4)
    for (x, y) in ((150, 660), (1240, 630)):
        for k in range(5):
            p.line(x + k * 8, y, x + k * 8, y - 12, '#7a5a3a', 2.0)
        p.line(x - 2, y - 9, x + 34, y - 9, '#7a5a3a', 1.6)
        p.line(x - 2, y - 3, x + 34, y - 3, '#7a5a3a', 1.6)
    for (x, y) in ((90, 560), (1000, 730)):
        p.limb([(x, y), (x + 14, y - 6), (x + 24, y - 4)], '#6a4a30', 2.2)
        p.limb([(x + 14, y - 6), (x + 18, y - 13)], '#6a4a30', 1.6)
    p.ellipse(1140, 580, 9, 6, '#5a6a7c', stroke=dark('#5a6a7c', 0.4), width=0.8)
    p.ellipse(1140, 577, 9, 2.5, '#8a9aac', stroke=False, lit=False)
    bushes(p, rnd, roads, 6, (0, 220, W, 400), keep=lambda x, y: all(abs(x - a) > 80 for a in (400, 580, 760, 930)))


# --- 621: the night airstrip -------------------------------------------------------


def back_621(p):
    """A storm-cut valley, drawn by day (the level's night darkens it): the
    village far up the hill to the left, the generator's and the
    heliport's pads by the road, the old airstrip across the lower half on
    the plane's diagonal, cracked and grown with grass, the crowd's
    trodden apron beside it and the beacon's plinth at its start, grey
    rocks at the upper right where the lighthouse keeper waits, the sea
    beyond."""
    rnd = random.Random(621)
    roads = Roads('621')
    sky_with_clouds(p, rnd, 116, '#8a98a8', '#c0ccd8', clouds=7, cloud='#c8ced6', opacity=0.8)
    hills(p, rnd, 118, 30, '#8ca090', 130)
    # The sea beyond the rocks, out past the valley's mouth.
    p.path(smooth_open([(600, 130), (660, 104), (760, 98), (W + 10, 96), (W + 10, 130)]) + ' Z', '#5a7a98',
           stroke=False, lit=False)
    for _ in range(24):
        x, y = rnd.uniform(700, W), rnd.uniform(101, 118)
        p.line(x, y, x + rnd.uniform(6, 14), y, '#8aa4bc', 1.0)
    far_village(p, rnd, 80, 260, 118)
    meadow(p, rnd, 124, '#6a9c46')
    shore = [(620, 132)] + [(x, 124 + rnd.uniform(-3, 3)) for x in range(680, W + 20, 40)]
    p.path(smooth_open(shore + [(W + 10, 132)]) + ' Z', '#c8c0a4', stroke=False, lit=False)
    p.path(smooth_open([(x, y - 3) for x, y in shore]), None, stroke='foam', width=1.6, opacity=0.8)
    tufts(p, rnd, roads, 300, (0, 130, W, H), '#6a9c46')
    # The rocks at the upper right, where the keeper waits.
    for (x, y, r) in ((900, 196, 26), (940, 176, 20), (860, 180, 18), (980, 200, 22), (830, 206, 14), (1040, 186, 16),
                      (920, 214, 12)):
        boulder(p, x, y, r, '#8e8a86', rnd)
    p.ellipse(900, 190, 30, 8, '#9a9690', stroke=dark('#9a9690', 0.4), width=0.8)
    # The pads of the heliport and the generator.
    p.rect(340, Y(560) - 30, 120, 50, '#a8a49a', stroke=dark('#a8a49a', 0.35), lit=False, r=4)
    pad(p, 600, Y(478), 70, 28, '#a8a8a0')
    # The airstrip: old asphalt along the plane's diagonal, its edges
    # broken, grass in its cracks, the markings faded.
    ax, ay, bx, by = 430.0, Y(316), 1200.0, Y(-14)
    ln = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / ln, (by - ay) / ln
    nx, ny = -uy, ux
    half = 34.0

    def at(t, off):
        return ax + ux * t + nx * off, ay + uy * t + ny * off

    def quad(t0, t1, o0, o1, color, opacity=None):
        p.poly([at(t0, o0), at(t1, o0), at(t1, o1), at(t0, o1)], color, stroke=False, lit=False, opacity=opacity)

    quad(-14, ln + 20, -half - 10, half + 10, '#8a9a70')
    edge_pts = [at(t, -half + rnd.uniform(-3, 3)) for t in range(0, int(ln) + 20, 20)]
    edge_pts += [at(t, half + rnd.uniform(-3, 3)) for t in range(int(ln) + 20, -1, -20)]
    p.poly(edge_pts, '#6e6e72', stroke=dark('#6e6e72', 0.3), lit=False, width=1.0)
    for t in range(40, int(ln), 60):
        x0, y0 = at(t, -half + 4)
        x1, y1 = at(t + 2, half - 4)
        p.line(x0, y0, x1, y1, '#5a5a5e', 1.0)
    t = 60.0
    while t < ln - 40:
        quad(t, t + 28, -1.5, 1.5, '#d8d8d0', 0.55)
        t += 56
    for k in range(5):
        o = -half + 8 + k * 12
        quad(8, 40, o, o + 5, '#d8d8d0', 0.55)
    for _ in range(60):
        tt, oo = rnd.uniform(0, ln), rnd.uniform(-half + 3, half - 3)
        x, y = at(tt, oo)
        p.line(x, y, x + rnd.uniform(-8, 8), y + rnd.uniform(-3, 3), '#4a4a50', 0.9)
        if rnd.random() < 0.5:
            p.line(x, y, x - 2, y - 5, '#6a8a4a', 1.0)
            p.line(x + 2, y, x + 3, y - 4, '#6a8a4a', 1.0)
    # The crowd's apron beside the strip, below the branch's end.
    yard(p, rnd, 770, Y(320), 90, 44, '#a09a86')
    # The beacon's plinth at the strip's start.
    p.rect(488, Y(300) - 8, 24, 12, '#a8a49a', stroke=dark('#a8a49a', 0.4), lit=False, width=0.8)
    bushes(p, rnd, roads, 10, (0, 140, W, 740), keep=lambda x, y: abs((y - ay) * ux - (x - ax) * uy) > 60 and
           math.hypot(x - 770, (y - Y(320)) * 2) > 110 and not (320 < x < 480 and y < 240) and
           not (800 < x < 1080 and y < 230))


# --- 622: the ash wood under the volcano ---------------------------------------------


def back_622(p):
    """A grey-green wood of ash under a woken volcano: the cone on the
    upper right, the wood's floor grey with ash and fallen leaves, craters
    where its burning rocks came down, the fire station's apron by the
    base, and round the three holes the recipe cuts the black crust of
    the lava field, its cracks glowing from below."""
    rnd = random.Random(622)
    roads = Roads('622')
    sky(p, 0, 128, '#a89890', '#e8dcd4')
    hills(p, rnd, 116, 26, '#9aa090', 150)
    # The volcano: a dark cone with lava streaks, ash clouding its top.
    cone = [(700, 160), (900, 128), (1060, 86), (1140, 56), (1222, 56), (1300, 90), (1420, 150)]
    shape(p, cone + [(1420, 170), (700, 170)], '#6a5a54')
    shape(p, [(760, 156), (900, 132), (1040, 96), (1100, 90), (980, 150), (820, 166)], '#7a6a62', opacity=0.8)
    shape(p, [(1140, 56), (1222, 56), (1300, 90), (1420, 150), (1420, 170), (1240, 170)], '#584a46', opacity=0.8)
    for (x0, x1) in ((1170, 1120), (1196, 1230), (1210, 1300)):
        p.path(smooth_open([(x0, 60), ((x0 + x1) / 2 + 6, 100), (x1, 150)]), None, stroke='#a84020', width=3.0)
        p.path(smooth_open([(x0, 60), ((x0 + x1) / 2 + 6, 100), (x1, 150)]), None, stroke='#e8701e', width=1.2)
    p.ellipse(1181, 58, 42, 6, '#3a2e2c', stroke=False, lit=False)
    meadow(p, rnd, 140, '#7a9466')
    canopy(p, rnd, 146, 196, -20, 760, color='#5e7e5a')
    tufts(p, rnd, roads, 260, (0, 150, W, H), '#7a9466')
    litter(p, rnd, roads, 300, (0, 160, W, H), ('#8a8a70', '#a09878', '#6a6a5a'))
    for _ in range(80):
        x, y = rnd.uniform(0, W), rnd.uniform(160, H)
        if roads.clear(x, y, 40):
            p.ellipse(x, y, rnd.uniform(16, 40), rnd.uniform(3, 6), '#b0b0a4', stroke=False, lit=False, opacity=0.35)
    # The lava field's crust round each hole, cracks running out of it.
    for (cx, cy) in ((560, Y(470)), (980, Y(160)), (300, Y(120))):
        crust = blob(rnd, cx, cy, 104, 30, 22, 0.1)
        shape(p, [(x + 4, y + 4) for x, y in crust], '#000000', opacity=0.15)
        shape(p, crust, '#3e3432')
        shape(p, [(cx + (x - cx) * 0.9, cy + (y - cy) * 0.82 - 2) for x, y in crust], '#4e4240')
        for k in range(6):
            a = k * math.pi / 3 + rnd.uniform(-0.3, 0.3)
            pts = [(cx + 66 * math.cos(a), cy + 16 * math.sin(a))]
            for _ in range(3):
                x, y = pts[-1]
                pts.append((x + 12 * math.cos(a) + rnd.uniform(-4, 4), y + 4 * math.sin(a) + rnd.uniform(-2, 2)))
            p.poly(pts, None, stroke='#a84020', width=2.2, closed=False)
            p.poly(pts, None, stroke='#f08a24', width=0.8, closed=False)
    # Where burning rocks came down: a scorched crater and the rock in it.
    for (x, y) in ((460, 560), (1140, 560), (240, 250), (1100, 300), (820, 700), (120, 700)):
        if roads.clear(x, y, 50):
            shape(p, blob(rnd, x, y, 26, 9, 12, 0.15), '#5a5048', opacity=0.8)
            p.ellipse(x, y - 1, 16, 5, '#3a3230', stroke=False, lit=False)
            rock(p, rnd, x + 2, y - 3, 6, '#4a4040')
    pad(p, 380, Y(172), 150, 56, '#b0aaa4')
    for _ in range(18):
        x, y = rnd.uniform(0, W), rnd.uniform(236, H)
        if roads.clear(x, y, 48) and not (290 < x < 470 and 550 < y < 630):
            stump(p, x, y, rnd.uniform(4, 6))
    bushes(p, rnd, roads, 10, (0, 160, W, 740), color='#5a7a4a', keep=lambda x, y: all(math.hypot(x - a, (y - Y(b)) * 3)
                                                                                       > 130 for a, b in
                                                                                       ((560, 470), (980, 160),
                                                                                        (300, 120))) and
           not (300 < x < 460 and y > 540))


def quick(fn):
    """The drawing with each shape's opacity given to its paint: a shape
    that is only filled or only stroked looks the same with fill-opacity or
    stroke-opacity, and the rasteriser then needs no layer of its own for
    it, which makes these many-shaped pictures several times quicker to
    make."""
    def draw(p):
        fn(p)
        out = []
        for el in p.out:
            if ' opacity="' in el and not el.startswith('<g'):
                filled = 'fill="' in el and 'fill="none"' not in el
                stroked = 'stroke="' in el
                if filled and not stroked:
                    el = el.replace(' opacity="', ' fill-opacity="')
                elif stroked and not filled:
                    el = el.replace(' opacity="', ' stroke-opacity="')
            out.append(el)
        p.out = out
    draw.__doc__ = fn.__doc__
    return draw


BACKGROUNDS = {'600': quick(back_600), '601': quick(back_601), '602': quick(back_602), '603': quick(back_603), '604': quick(back_604), '605': quick(back_605), '606': quick(back_606), '607': quick(back_607), '608': quick(back_608), '609': quick(back_609), '610': quick(back_610), '611': quick(back_611), '612': quick(back_612), '613': quick(back_613), '614': quick(back_614), '615': quick(back_615), '616': quick(back_616), '617': quick(back_617), '618': quick(back_618), '619': quick(back_619), '620': quick(back_620), '621': quick(back_621), '622': quick(back_622)}
EXTRA_BACKGROUNDS = {}
