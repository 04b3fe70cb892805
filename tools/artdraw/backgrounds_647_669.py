"""Level backgrounds 647 to 669 drawn as pictures: each level's place as its
recipe's comment, its talks and its objects describe it. The roads are not
drawn here: the picture maker lays them over the drawing from the level's
own road points, so the ground stays plain for about 30 pixels round them.
Drawn in y down, 1366 by 768; a recipe's y up is turned with Y()."""

import math
import random
import re

import backgrounds
from backgrounds import Y, H, footprints
from core import light, dark, mix

W = 1366

# Main levels by name ("600") into texture__back, extra ones into
# extra__texture__back.
BACKGROUNDS = {}
EXTRA_BACKGROUNDS = {}


# --- The pencil's landscape strokes -------------------------------------------


def _pt(x, y):
    return '%.1f %.1f' % (x, y)


def smooth(pts, closed=True):
    """A path through the midpoints of pts, curving at each point: a soft
    outline for hills, banks and patches."""
    n = len(pts)
    if closed:
        mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
        d = 'M ' + _pt(*mids[-1])
        for i in range(n):
            d += ' Q ' + _pt(*pts[i]) + ' ' + _pt(*mids[i])
        return d + ' Z'
    d = 'M ' + _pt(*pts[0])
    for i in range(1, n - 1):
        mx, my = (pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2
        d += ' Q ' + _pt(*pts[i]) + ' ' + _pt(mx, my)
    return d + ' L ' + _pt(*pts[-1])


def blob_pts(rnd, cx, cy, rx, ry, n=18, jag=0.14):
    pts = []
    ph = rnd.uniform(0, 6.3)
    for i in range(n):
        a = i * 2 * math.pi / n
        r = 1 + jag * (0.6 * math.sin(3 * a + ph) + rnd.uniform(-0.6, 0.6))
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return pts


def blob(p, rnd, cx, cy, rx, ry, color, opacity=None, jag=0.14, n=18, stroke=False, width=1.0):
    p.path(smooth(blob_pts(rnd, cx, cy, rx, ry, n, jag)), color, stroke=stroke, lit=False, width=width,
           opacity=opacity)


def rock(p, rnd, x, y, r, color='stone', snow=None):
    """One angular stone, lit from the upper left by a lighter facet, its
    shadow to the lower right, snow on its top when asked. Flat fills: the
    pictures hold hundreds of them."""
    n = rnd.randint(5, 7)
    pts = []
    for i in range(n):
        a = i * 2 * math.pi / n + rnd.uniform(-0.3, 0.3)
        rr = r * rnd.uniform(0.75, 1.0)
        pts.append((x + rr * math.cos(a), y + rr * 0.7 * math.sin(a)))
    p.ellipse(x + r * 0.25, y + r * 0.45, r * 1.05, r * 0.4, '#000000', stroke=False, lit=False, opacity=0.16)
    p.poly(pts, color, stroke=dark(color, 0.45), lit=False, width=0.8)
    p.poly([(x + r * 0.2, y + r * 0.1), (x + r * 0.8, y - r * 0.05), (x + r * 0.6, y + r * 0.5), (x, y + r * 0.55)],
           dark(color, 0.12), stroke=False, lit=False, opacity=0.8)
    p.poly([(x - r * 0.7, y - r * 0.1), (x - r * 0.2, y - r * 0.6), (x + r * 0.3, y - r * 0.5), (x, y - r * 0.05)],
           light(color, 0.25), stroke=False, lit=False, opacity=0.8)
    if snow:
        p.poly([(x - r * 0.8, y - r * 0.15), (x - r * 0.3, y - r * 0.68), (x + r * 0.5, y - r * 0.6),
                (x + r * 0.8, y - r * 0.2), (x + r * 0.2, y - r * 0.3)], snow, stroke=False, lit=False)


class Clear:
    """The ground kept plain round a level's road points (level coordinates,
    y up): scattered things stay out of it."""

    def __init__(self, segments, margin=32):
        self.segs = [((a[0], Y(a[1])), (b[0], Y(b[1]))) for (a, b) in segments]
        self.margin = margin
        self.boxes = []

    def keep(self, x0, y0, x1, y1):
        """A drawing box (y down) where nothing is scattered either."""
        self.boxes.append((x0, y0, x1, y1))
        return self

    def ok(self, x, y, extra=0):
        for (x0, y0, x1, y1) in self.boxes:
            if x0 - extra <= x <= x1 + extra and y0 - extra <= y <= y1 + extra:
                return False
        for (ax, ay), (bx, by) in self.segs:
            dx, dy = bx - ax, by - ay
            ln2 = dx * dx + dy * dy
            t = 0 if ln2 == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / ln2))
            if math.hypot(x - ax - t * dx, y - ay - t * dy) < self.margin + extra:
                return False
        return True


MAIN_ROAD = [((200, 300), (1200, 300))]


def hills(p, rnd, y0, amp, color, step=120, rim=True, top=None):
    """Rolling hills along drawing row y0, filled down to the bottom, their
    crest lit from the upper left."""
    pts = [(-40, y0)]
    x = -40
    while x < W + 40:
        x += step * rnd.uniform(0.7, 1.3)
        pts.append((x, y0 - amp * rnd.uniform(0.1, 1.0)))
    d = smooth(pts, closed=False) + ' L %d %d L -40 %d Z' % (W + 40, H, H)
    p.path(d, color, stroke=False, lit=False)
    if rim:
        p.path(smooth(pts, closed=False), None, stroke=light(color, 0.18), width=2.0, opacity=0.8)
    return pts


def crags(p, rnd, y0, amp, color, step=60, snow=None):
    """A mountain range on the horizon: sharp peaks, their left faces lit,
    snow on the high ones when asked."""
    pts = [(-20, y0)]
    x = -20
    while x < W + 40:
        x += step * rnd.uniform(0.6, 1.4)
        pts.append((x, y0 - amp * rnd.uniform(0.2, 1.0)))
        x += step * rnd.uniform(0.3, 0.7)
        pts.append((x, y0 - amp * rnd.uniform(0.05, 0.35)))
    p.poly(pts + [(W + 40, H), (-20, H)], color, stroke=False, lit=False)
    for i in range(1, len(pts) - 1):
        (xa, ya), (xb, yb), (xc, yc) = pts[i - 1], pts[i], pts[i + 1]
        if yb < ya and yb < yc:
            # The lit left flank of a peak.
            p.poly([(xa, ya), (xb, yb), (xb + (xc - xb) * 0.15, y0 + 4), (xa, y0 + 4)], light(color, 0.14),
                   stroke=False, lit=False, opacity=0.8)
            if snow and yb < y0 - amp * 0.55:
                sx = (xa - xb) * 0.35
                sy = (ya - yb) * 0.35
                p.poly([(xb + sx, yb + sy), (xb, yb), (xb - sx * 0.9, yb + (yc - yb) * 0.35 if yc > yb else yb + sy),
                        (xb - sx * 0.3, yb + sy * 0.7), (xb + sx * 0.3, yb + sy * 1.2)], snow, stroke=False,
                       lit=False)
    return pts


def tuft(p, x, y, color, s=1.0):
    """A tuft of grass: three blades, the left one caught by the light."""
    p.line(x, y, x - 3 * s, y - 5 * s, dark(color, 0.25), 1.0)
    p.line(x, y, x + 0.5 * s, y - 7 * s, dark(color, 0.2), 1.0)
    p.line(x, y, x + 3.5 * s, y - 5 * s, dark(color, 0.3), 1.0)
    p.line(x - 1, y, x - 2.5 * s, y - 4 * s, light(color, 0.25), 0.8)


def scatter(rnd, clear, x0, y0, x1, y1, n, extra=0):
    """n points in a drawing box, clear of the roads."""
    out = []
    tries = 0
    while len(out) < n and tries < n * 20:
        tries += 1
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if clear is None or clear.ok(x, y, extra):
            out.append((x, y))
    return out


def grass(p, rnd, clear, top, base, n_tufts=160, patches=14, bottom=H):
    """A meadow from row top down: the ground in soft patches of a lighter
    and darker green, streaks of light and tufts of grass."""
    p.rect(0, top, W, bottom - top, base, stroke=False, lit=False)
    for _ in range(patches):
        x, y = rnd.uniform(0, W), rnd.uniform(top + 30, bottom)
        blob(p, rnd, x, y, rnd.uniform(90, 260), rnd.uniform(22, 50), dark(base, 0.08), opacity=0.7)
    for _ in range(patches):
        x, y = rnd.uniform(0, W), rnd.uniform(top + 20, bottom)
        blob(p, rnd, x, y, rnd.uniform(60, 180), rnd.uniform(14, 30), light(base, 0.08), opacity=0.6)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(top + 10, bottom - 4)
        p.ellipse(x, y, rnd.uniform(14, 40), rnd.uniform(2, 4), light(base, 0.12), stroke=False, lit=False,
                  opacity=0.5)
    for (x, y) in scatter(rnd, clear, 0, top + 12, W, bottom - 2, n_tufts, 4):
        tuft(p, x, y, base, rnd.uniform(0.8, 1.3))


def stones_in(p, rnd, clear, x0, y0, x1, y1, n, color='stone', rmin=3, rmax=7, snow=None):
    for (x, y) in sorted(scatter(rnd, clear, x0, y0, x1, y1, n, 8), key=lambda q: q[1]):
        rock(p, rnd, x, y, rnd.uniform(rmin, rmax), color, snow)


def bush(p, rnd, x, y, r, color='green2'):
    """A low bush: a cluster of round leaves, lit on its upper left."""
    p.ellipse(x + r * 0.3, y + r * 0.25, r * 1.3, r * 0.45, '#000000', stroke=False, lit=False, opacity=0.16)
    for (dx, dy, k) in ((-0.55, -0.1, 0.6), (0.5, -0.05, 0.62), (0, -0.45, 0.7), (0, 0, 0.75)):
        p.circle(x + dx * r, y + dy * r, r * k, color, stroke=dark(color, 0.35), lit=False, width=0.8)
    p.circle(x + r * 0.3, y + r * 0.1, r * 0.45, dark(color, 0.12), stroke=False, lit=False, opacity=0.7)
    p.circle(x - r * 0.25, y - r * 0.5, r * 0.28, light(color, 0.25), stroke=False, lit=False, opacity=0.8)


def pine(p, x, y, h, color='#2f6a34'):
    """A fir standing on the ground at (x, y): three tiers, lit on the left."""
    w = h * 0.42
    p.ellipse(x + w * 0.4, y, w * 0.7, h * 0.06, '#000000', stroke=False, lit=False, opacity=0.18)
    p.rect(x - 1.5, y - h * 0.16, 3, h * 0.16, 'brown2', stroke=False, lit=False)
    for i in range(3):
        yb = y - h * (0.12 + i * 0.26)
        ww = w * (1 - i * 0.24)
        c = color if i % 2 == 0 else light(color, 0.08)
        p.poly([(x - ww, yb), (x, yb - h * 0.42), (x + ww, yb)], c, stroke=dark(color, 0.4), lit=False, width=0.8)
        p.poly([(x + ww * 0.25, yb - 1), (x, yb - h * 0.42), (x + ww, yb)], dark(color, 0.12), stroke=False,
               lit=False, opacity=0.7)
        p.poly([(x - ww, yb), (x, yb - h * 0.42), (x - ww * 0.2, yb - 2)], light(color, 0.18), stroke=False,
               lit=False, opacity=0.7)


def forest(p, rnd, x0, x1, y, depth, h, color='#2f6a34', step=16):
    """A stand of firs along row y, back rows first, reaching depth rows
    down."""
    rows = max(1, int(depth / (h * 0.3)))
    for r in range(rows):
        yy = y + r * depth / max(1, rows)
        x = x0 + rnd.uniform(0, step)
        while x < x1:
            hh = h * rnd.uniform(0.8, 1.15)
            pine(p, x, yy + rnd.uniform(-4, 4), hh, mix(color, '#1a3a20', 0.25 * (rows - 1 - r) / max(1, rows)))
            x += step * rnd.uniform(0.7, 1.3)


def broadleaf(p, rnd, x, y, r, color='green2'):
    """A round-crowned tree seen from above at (x, y): trunk, crown, light."""
    p.ellipse(x + r * 0.5, y + r * 0.2, r * 1.1, r * 0.45, '#000000', stroke=False, lit=False, opacity=0.18)
    p.rect(x - 2, y - r * 0.5, 4, r * 0.5, 'brown2', stroke=False, lit=False)
    for (dx, dy, k) in ((-0.45, -0.9, 0.6), (0.45, -0.9, 0.6), (0, -1.25, 0.65), (0, -0.8, 0.7)):
        p.circle(x + dx * r, y + dy * r, r * k, color, stroke=dark(color, 0.35), lit=False, width=0.8)
    p.circle(x + r * 0.3, y - r * 0.8, r * 0.4, dark(color, 0.12), stroke=False, lit=False, opacity=0.7)
    p.circle(x - r * 0.3, y - r * 1.35, r * 0.3, light(color, 0.25), stroke=False, lit=False, opacity=0.8)


def shadow(p, x, y, rx, ry, opacity=0.16):
    p.ellipse(x, y, rx, ry, '#000000', stroke=False, lit=False, opacity=opacity)


def trodden(p, rnd, cx, cy, rx, ry, color, opacity=0.9):
    """Ground worn bare in a soft patch: a yard, a camp, a trail's end."""
    blob(p, rnd, cx, cy, rx, ry, dark(color, 0.1), opacity=opacity * 0.6, jag=0.12)
    blob(p, rnd, cx, cy, rx * 0.92, ry * 0.88, color, opacity=opacity, jag=0.1)
    blob(p, rnd, cx - rx * 0.15, cy - ry * 0.2, rx * 0.55, ry * 0.45, light(color, 0.1), opacity=0.6, jag=0.1)


def ruts(p, rnd, pts, color, width=3.0, gap=7):
    """A track that wheels made across the grass: two worn ruts, grass
    between them, not a road."""
    for side in (-1, 1):
        q = []
        for i, (x, y) in enumerate(pts):
            a, b = pts[max(0, i - 1)], pts[min(len(pts) - 1, i + 1)]
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            q.append((x - dy / ln * gap * side + rnd.uniform(-0.8, 0.8), y + dx / ln * gap * side))
        p.path(smooth(q, closed=False), None, stroke=dark(color, 0.15), width=width + 1.5, opacity=0.6)
        p.path(smooth(q, closed=False), None, stroke=color, width=width, opacity=0.9)


def fence(p, pts, color='wood2', post=9, step=14):
    """A post-and-rail fence along pts."""
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        ln = math.hypot(bx - ax, by - ay)
        n = max(1, int(ln / step))
        for i in range(n + 1):
            x, y = ax + (bx - ax) * i / n, ay + (by - ay) * i / n
            p.line(x, y, x, y - post, dark(color, 0.2), 1.8)
        p.line(ax, ay - post * 0.7, bx, by - post * 0.7, color, 1.3)
        p.line(ax, ay - post * 0.3, bx, by - post * 0.3, color, 1.1)


def water_ripples(p, rnd, pts_box, n, color, lw=1.2, wmin=8, wmax=22, inside=None):
    x0, y0, x1, y1 = pts_box
    k = 0
    tries = 0
    while k < n and tries < n * 20:
        tries += 1
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if inside and not inside(x, y):
            continue
        k += 1
        w = rnd.uniform(wmin, wmax)
        p.path('M %s Q %s %s Q %s %s' % (_pt(x, y), _pt(x + w / 4, y - 2.5), _pt(x + w / 2, y),
                                          _pt(x + 3 * w / 4, y + 2.5), _pt(x + w, y)),
               None, stroke=color, width=lw)


def river(p, rnd, top, bottom, deep='water2', shallow='water', bank='#7a6a4a', amp=6, muddy=None):
    """Water across the picture between the rows of two banks (lists of
    (x, y) from left to right): a bank of earth, the water darker down its
    middle, the light on it and ripples."""
    up = [(x, y - 5) for (x, y) in top]
    lo = [(x, y + 5) for (x, y) in bottom]
    p.path(smooth(up, closed=False) + ' L ' + ' L '.join(_pt(x, y) for (x, y) in reversed(lo)) + ' Z', bank,
           stroke=False, lit=False)
    body = smooth(top, closed=False) + ' L ' + ' L '.join(_pt(x, y) for (x, y) in reversed(bottom)) + ' Z'
    p.path(body, shallow, stroke=False, lit=False)
    mid_t = [(x, y + (b - y) * 0.3) for (x, y), (_, b) in zip(top, bottom)]
    mid_b = [(x, y + (b - y) * 0.75) for (x, y), (_, b) in zip(top, bottom)]
    p.path(smooth(mid_t, closed=False) + ' L ' + ' L '.join(_pt(x, y) for (x, y) in reversed(mid_b)) + ' Z', deep,
           stroke=False, lit=False, opacity=0.6)
    # The near bank's edge in shade, the far one's lit.
    p.path(smooth(top, closed=False), None, stroke=dark(bank, 0.3), width=2.0)
    p.path(smooth(bottom, closed=False), None, stroke=light(bank, 0.2), width=2.0)
    return body


def inside(poly, x, y):
    """Whether (x, y) lies inside the polygon poly."""
    c = False
    n = len(poly)
    for i in range(n):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % n]
        if (ay > y) != (by > y) and x < ax + (bx - ax) * (y - ay) / (by - ay):
            c = not c
    return c


def at_x(pts, x):
    """The row of a polyline (x ascending) at x."""
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        if ax <= x <= bx:
            return ay + (by - ay) * (x - ax) / float(bx - ax or 1)
    return pts[-1][1] if x > pts[-1][0] else pts[0][1]


def wavy(rnd, x0, x1, y, amp, step=60):
    pts = []
    x = x0
    ph = rnd.uniform(0, 6.3)
    while x <= x1:
        pts.append((x, y + amp * math.sin(x / 170.0 + ph) + rnd.uniform(-amp, amp) * 0.4))
        x += step
    if pts[-1][0] < x1:
        pts.append((x1, y))
    return pts


def shed(p, x, y, w=54, h=30, roof='roof_grey', wall='#9a9088', sign=True, door_left=True, snow=None):
    """A small stone shed standing on (x, y) (the middle of its front
    foot): walls, a pitched roof of slates lit on its left, a plank door,
    and the red flag and danger board of a blasting shed when sign."""
    x0 = x - w / 2
    shadow(p, x + 8, y + 2, w * 0.62, 6, 0.2)
    # The side wall seen on the right, in shade.
    p.poly([(x0 + w, y), (x0 + w + 12, y - 8), (x0 + w + 12, y - h - 6), (x0 + w, y - h)], dark(wall, 0.2),
           width=1.0)
    p.rect(x0, y - h, w, h, wall, width=1.0)
    for i in range(1, 4):
        p.line(x0 + 2, y - h + i * h / 4, x0 + w - 2, y - h + i * h / 4, dark(wall, 0.15), 0.7)
    # The roof.
    p.poly([(x0 - 4, y - h + 2), (x0 + 8, y - h - 16), (x0 + w + 16, y - h - 20), (x0 + w + 8, y - h - 2)], roof,
           width=1.0)
    p.poly([(x0 - 4, y - h + 2), (x0 + 8, y - h - 16), (x0 + w * 0.5, y - h - 17), (x0 + w * 0.35, y - h + 1)],
           light(roof, 0.18), stroke=False, lit=False, opacity=0.8)
    for i in range(1, 5):
        t = i / 5.0
        p.line(x0 - 4 + (w + 12) * t, y - h + 2 - 4 * t, x0 + 8 + (w + 8) * t, y - h - 16 - 4 * t, dark(roof, 0.2),
               0.7)
    if snow:
        p.path(smooth([(x0 + 8, y - h - 17), (x0 + w + 17, y - h - 21), (x0 + w + 13, y - h - 10),
                       (x0 + w * 0.6, y - h - 6), (x0 + w * 0.3, y - h - 9), (x0 + 1, y - h - 5)]), snow,
               stroke=dark(snow, 0.12), lit=False, width=0.8)
    dx = x0 + 8 if door_left else x0 + w - 24
    p.rect(dx, y - h * 0.72, 16, h * 0.72, 'brown2', width=0.9)
    p.line(dx + 8, y - h * 0.72 + 1, dx + 8, y - 1, dark('wood2', 0.3), 0.7)
    p.circle(dx + 12, y - h * 0.36, 1.0, 'steel', stroke=False, lit=False)
    if sign:
        # The danger board: red with a white band, and a red flag above.
        bx = x0 + w - 18 if door_left else x0 + 6
        p.rect(bx, y - h * 0.8, 12, 9, 'red', width=0.8)
        p.rect(bx + 1, y - h * 0.8 + 3.5, 10, 2, 'white', stroke=False, lit=False)
        fx = x0 + w + 6
        p.line(fx, y - h - 12, fx, y - h - 36, 'stone2', 1.4)
        p.poly([(fx, y - h - 36), (fx + 14, y - h - 32), (fx, y - h - 27)], 'red', width=0.8)


def cave(p, rnd, cx, cy, w, h, rock_c='stone', snow=None, planks=True, ground=None):
    """A robbers' den: a mouth of darkness in a heap of boulders, its lintel
    propped with timber, trodden ground before it. (cx, cy) is the foot of
    the mouth."""
    # The heap of rock the den is dug into.
    heap = []
    for i in range(15):
        a = math.pi + i * math.pi / 14
        r = rnd.uniform(0.9, 1.08)
        heap.append((cx + w * 1.25 * r * math.cos(a), cy + h * 1.55 * r * math.sin(a) + 4))
    heap.append((cx + w * 1.2, cy + 10))
    heap.insert(0, (cx - w * 1.2, cy + 10))
    shadow(p, cx + w * 0.4, cy + 8, w * 1.5, 10, 0.2)
    p.path(smooth(heap), rock_c, stroke=dark(rock_c, 0.45), lit=False, width=1.0)
    p.path(smooth([(cx - w * 1.1, cy + 4), (cx - w * 0.9, cy - h * 1.2), (cx - w * 0.2, cy - h * 1.5),
                   (cx - w * 0.3, cy - h * 0.5)]), light(rock_c, 0.2), stroke=False, lit=False, opacity=0.8)
    p.path(smooth([(cx + w * 0.5, cy - h * 1.2), (cx + w * 1.15, cy - h * 0.6), (cx + w * 1.1, cy + 6),
                   (cx + w * 0.6, cy + 2)]), dark(rock_c, 0.18), stroke=False, lit=False, opacity=0.7)
    # Boulders piled round the heap's outline, big ones at its foot.
    for k in range(11):
        a = math.pi + (k + 0.5) / 11.0 * math.pi
        d = rnd.uniform(0.85, 1.0)
        foot = abs(math.cos(a))
        rock(p, rnd, cx + w * 1.12 * d * math.cos(a), cy + h * 1.3 * d * math.sin(a) + 6,
             rnd.uniform(6, 9) + 6 * foot, rock_c, snow)
    for _ in range(5):
        a = math.pi + rnd.uniform(0.2, 0.8) * math.pi
        rock(p, rnd, cx + w * 0.6 * math.cos(a), cy + h * 1.0 * math.sin(a), rnd.uniform(4, 7), rock_c, snow)
    if snow:
        p.path(smooth([(cx - w * 0.9, cy - h * 1.1), (cx - w * 0.3, cy - h * 1.6), (cx + w * 0.5, cy - h * 1.45),
                       (cx + w * 0.2, cy - h * 1.2), (cx - w * 0.4, cy - h * 1.25)]), snow, stroke=False, lit=False)
    # The mouth: black inside, its rim in shade.
    mouth = 'M %s L %s Q %s %s Q %s %s L %s Z' % (
        _pt(cx - w * 0.5, cy), _pt(cx - w * 0.48, cy - h * 0.5), _pt(cx - w * 0.4, cy - h), _pt(cx, cy - h),
        _pt(cx + w * 0.42, cy - h), _pt(cx + w * 0.48, cy - h * 0.45), _pt(cx + w * 0.5, cy))
    p.path(mouth, dark(rock_c, 0.45), stroke=dark(rock_c, 0.6), lit=False, width=1.2)
    p.path('M %s L %s Q %s %s Q %s %s L %s Z' % (
        _pt(cx - w * 0.38, cy), _pt(cx - w * 0.36, cy - h * 0.45), _pt(cx - w * 0.3, cy - h * 0.82),
        _pt(cx, cy - h * 0.84), _pt(cx + w * 0.32, cy - h * 0.82), _pt(cx + w * 0.36, cy - h * 0.42),
        _pt(cx + w * 0.38, cy)), '#1e1a22', stroke=False, lit=False)
    if planks:
        # Two props and a lintel of rough timber.
        for sx in (-0.46, 0.46):
            p.limb([(cx + w * sx, cy), (cx + w * sx * 0.92, cy - h * 0.86)], 'wood2', 3.0)
        p.limb([(cx - w * 0.56, cy - h * 0.88), (cx + w * 0.56, cy - h * 0.86)], 'wood2', 3.2)
    # Trodden ground before the mouth.
    if ground:
        trodden(p, rnd, cx, cy + 10, w * 0.9, 11, ground, 0.85)
        footprints(p, rnd, cx, cy + 10, w * 0.8, 9, 10, dark(ground, 0.25))


def pad(p, x0, y0, x1, y1, color='#a8a8a4', kerb=True, seams=True):
    """A concrete pad in slabs with a kerb and its shadow."""
    p.rect(x0 + 3, y0 + 3, x1 - x0, y1 - y0, '#000000', stroke=False, lit=False, opacity=0.14)
    p.rect(x0, y0, x1 - x0, y1 - y0, color, stroke=dark(color, 0.3) if kerb else False, width=1.4)
    if seams:
        for x in range(int(x0) + 20, int(x1) - 4, 20):
            p.line(x, y0 + 1, x, y1 - 1, dark(color, 0.1), 0.8)
        for y in range(int(y0) + 18, int(y1) - 4, 18):
            p.line(x0 + 1, y, x1 - 1, y, dark(color, 0.1), 0.8)
    p.line(x0 + 1, y0 + 1, x1 - 1, y0 + 1, light(color, 0.3), 1.0)
    p.line(x0 + 1, y0 + 1, x0 + 1, y1 - 1, light(color, 0.3), 1.0)


def mesh_fence(p, x0, y0, x1, y1, color='steel2', step=12):
    """A wire fence round a yard: posts and the mesh's top and bottom
    wires, the front run drawn last."""
    for (ax, ay, bx, by) in ((x0, y0, x1, y0), (x0, y0, x0, y1), (x1, y0, x1, y1), (x0, y1, x1, y1)):
        ln = math.hypot(bx - ax, by - ay)
        n = max(1, int(ln / step))
        for i in range(n + 1):
            x, y = ax + (bx - ax) * i / n, ay + (by - ay) * i / n
            p.line(x, y, x, y - 12, color, 1.3)
        p.line(ax, ay - 12, bx, by - 12, color, 1.0)
        p.line(ax, ay - 1, bx, by - 1, color, 0.8)
        for i in range(n):
            xa, ya = ax + (bx - ax) * i / n, ay + (by - ay) * i / n
            xb, yb = ax + (bx - ax) * (i + 1) / n, ay + (by - ay) * (i + 1) / n
            p.line(xa, ya - 12, xb, yb - 1, color, 0.4, opacity=0.6)
            p.line(xa, ya - 1, xb, yb - 12, color, 0.4, opacity=0.6)


def transformer_yard(p, rnd, x, y, ground='#9a968c'):
    """The yard a transformer stands in, (x, y) the transformer's foot: a
    gravel bed, a concrete plinth under it, a wire fence with a gate, the
    insulators of the line that feeds it on a pole at the back."""
    x0, x1, y0, y1 = x - 46, x + 46, y - 44, y + 18
    p.rect(x0 - 4, y0 - 2, x1 - x0 + 8, y1 - y0 + 6, '#000000', stroke=False, lit=False, opacity=0.1)
    p.rect(x0, y0, x1 - x0, y1 - y0, ground, stroke=dark(ground, 0.3), lit=False, width=1.0)
    for _ in range(70):
        gx, gy = rnd.uniform(x0 + 2, x1 - 2), rnd.uniform(y0 + 2, y1 - 2)
        p.circle(gx, gy, rnd.uniform(0.6, 1.4), dark(ground, 0.2) if rnd.random() < 0.5 else light(ground, 0.2),
                 stroke=False, lit=False)
    pad(p, x - 24, y - 14, x + 24, y + 6, '#b8b6b0', seams=False)
    # The pole of the feeding line at the back left, its cable to the yard.
    px = x0 + 10
    p.line(px, y0 + 2, px, y0 - 56, 'wood2', 3.0)
    p.line(px - 12, y0 - 50, px + 12, y0 - 50, 'wood2', 2.2)
    for dx in (-10, 0, 10):
        p.rect(px + dx - 1.5, y0 - 56, 3, 6, 'white', width=0.5)
    p.path('M %s Q %s %s' % (_pt(px + 10, y0 - 54), _pt(x + 10, y0 - 44), _pt(x + 6, y - 46)), None,
           stroke='#3a3540', width=1.0)
    mesh_fence(p, x0, y0, x1, y1)
    # The warning board on the gate.
    p.rect(x + 26, y1 - 10, 10, 8, 'white', width=0.7)
    p.poly([(x + 31, y1 - 9), (x + 29, y1 - 6), (x + 31.5, y1 - 6), (x + 30, y1 - 3)], None, stroke='red',
           width=0.9, closed=False)


def scorch(p, rnd, cx, cy, rx, ry):
    """Ground blackened by fire: soot in rings, ash and charred stalks."""
    blob(p, rnd, cx, cy, rx, ry, '#6a5a40', opacity=0.55, jag=0.16)
    blob(p, rnd, cx, cy, rx * 0.78, ry * 0.75, '#4a3e32', opacity=0.7, jag=0.16)
    blob(p, rnd, cx, cy, rx * 0.5, ry * 0.48, '#3a3230', opacity=0.7, jag=0.18)
    for _ in range(int(rx / 6)):
        a, d = rnd.uniform(0, 6.3), rnd.uniform(0.2, 0.9)
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        p.ellipse(x, y, rnd.uniform(3, 7), rnd.uniform(1, 2), '#9a9490', stroke=False, lit=False, opacity=0.5)
    for _ in range(int(rx / 10)):
        a, d = rnd.uniform(0, 6.3), rnd.uniform(0.6, 1.0)
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        p.line(x, y, x + rnd.uniform(-2, 2), y - rnd.uniform(3, 6), '#2e2622', 1.0)


# --- 647: the cliff quarry ------------------------------------------------------


def quarry_benches(p, rnd, x0, x1, top, rows, face='#9a968c', tread='#b4aea0', rim='#7fa652', ends=False):
    """The back wall of a quarry cut in benches from row top down: a grassy
    rim, then face and tread by turns, each face in shade under its lit
    edge, drill lines down it, spoil on the treads."""
    y = top
    rim_pts = wavy(rnd, x0, x1, y, 3, 40)
    p.path(smooth(rim_pts, closed=False) + ' L %d %d L %d %d Z' % (x1, y - 8, x0, y - 8), rim, stroke=False,
           lit=False)
    y_top = y
    for i, (fh, th) in enumerate(rows):
        f_top = [(x, yy + 0.0) for (x, yy) in wavy(rnd, x0, x1, y, 2, 50)]
        f_bot = [(x, yy + fh) for (x, yy) in wavy(rnd, x0, x1, y, 3, 50)]
        c = mix(face, '#6e6a66', i * 0.12)
        p.path(smooth(f_top, closed=False) + ' L ' + ' L '.join(_pt(x, yy) for (x, yy) in reversed(f_bot)) + ' Z', c,
               stroke=False, lit=False)
        p.path(smooth(f_top, closed=False), None, stroke=light(c, 0.35), width=1.6)
        for _ in range(int((x1 - x0) / 18)):
            x = rnd.uniform(x0 + 4, x1 - 4)
            yy = at_x(f_top, x)
            p.line(x, yy + 3, x + rnd.uniform(-2, 2), yy + fh * rnd.uniform(0.5, 0.95), dark(c, 0.2), 0.9,
                   opacity=0.8)
        y += fh
        t_bot = [(x, yy + th) for (x, yy) in wavy(rnd, x0, x1, y, 2, 50)]
        p.path(smooth(f_bot, closed=False) + ' L ' + ' L '.join(_pt(x, yy) for (x, yy) in reversed(t_bot)) + ' Z',
               tread, stroke=False, lit=False)
        p.path(smooth(f_bot, closed=False), None, stroke=dark(c, 0.35), width=1.2)
        for _ in range(int((x1 - x0) / 50)):
            x = rnd.uniform(x0 + 10, x1 - 10)
            rock(p, rnd, x, at_x(f_bot, x) + th * rnd.uniform(0.3, 0.7), rnd.uniform(2.5, 4.5), 'stone')
        y += th
    if ends:
        # The benches end in the hillside: grass shoulders over their ends.
        for (ex, sgn) in ((x0, 1), (x1, -1)):
            if 0 < ex < W:
                pts = [(ex - sgn * 30, y_top - 8), (ex + sgn * 10, y_top - 6),
                       (ex + sgn * 26, y_top + (y - y_top) * 0.4), (ex + sgn * 14, y + 4), (ex - sgn * 30, y + 10)]
                p.path(smooth(pts), rim, stroke=False, lit=False)
                p.path(smooth(pts[1:4], closed=False), None, stroke=dark(rim, 0.25), width=1.6)
    return y


def back_647(p):
    rnd = random.Random(647)
    clear = Clear(MAIN_ROAD)
    backgrounds.sky(p, 0, 100, '#b8cce0', '#e2ecf4')
    hills(p, rnd, 96, 26, '#8aa888', 110)
    # The quarry floor: dust and gravel over the whole bowl, grass left of it.
    p.rect(0, 110, W, H - 110, '#b6b0a0', stroke=False, lit=False)
    for _ in range(30):
        blob(p, rnd, rnd.uniform(300, W), rnd.uniform(240, 560), rnd.uniform(60, 180), rnd.uniform(14, 30),
             rnd.choice(['#aca696', '#c0baaa', '#b0a898']), opacity=0.7)
    # The back wall of the quarry in three benches, the rockslide's scar
    # down it above the first buried shed.
    p.path(smooth(wavy(rnd, -20, W + 20, 104, 3, 60), closed=False) + ' L %d 152 L -20 152 Z' % (W + 20), '#7fa652',
           stroke=False, lit=False)
    for (x, y_) in scatter(rnd, None, 0, 110, W, 146, 40):
        tuft(p, x, y_, '#7fa652', 0.8)
    wall_foot = quarry_benches(p, rnd, 200, W, 150, [(34, 16), (30, 14), (26, 12)])
    # The scar: a fan of fresh rock from the rim down to the buried shed,
    # lit on its left, the biggest blocks rolled furthest.
    left, right = [], []
    for i in range(0, 9):
        t = i / 8.0
        spread = 18 + 60 * t ** 0.8
        left.append((520 - spread + rnd.uniform(-6, 4), 148 + (300 - 148) * t))
        right.append((520 + spread + rnd.uniform(-4, 6), 148 + (300 - 148) * t))
    fan = left + list(reversed(right))
    p.poly(fan, '#a29e94', stroke=False, lit=False)
    p.poly(left + [(520, 300), (520, 148)], light('#a29e94', 0.12), stroke=False, lit=False, opacity=0.8)
    p.poly(fan, None, stroke=dark('#a29e94', 0.3), width=1.0)
    for _ in range(60):
        t = rnd.uniform(0.02, 1.0) ** 0.7
        rock(p, rnd, 520 + rnd.uniform(-1, 1) * (16 + 56 * t ** 0.8), 148 + 150 * t, rnd.uniform(2, 3 + 4 * t),
             rnd.choice(['stone', '#a8a098', '#8a8480']))
    # The grass of the hillside the quarry eats into, on the left.
    edge = [(-40, 100), (-40, 104), (120, 104), (226, 110), (250, 150), (296, 200), (262, 330), (300, 420),
            (250, 560), (330, 660), (430, 712), (520, 790), (-20, 790)]
    p.path(smooth(edge), '#7aa24e', stroke=False, lit=False)
    p.path(smooth(edge, closed=True), None, stroke='#8a8270', width=3.0, opacity=0.6)
    for _ in range(10):
        blob(p, rnd, rnd.uniform(10, 230), rnd.uniform(160, 720), rnd.uniform(40, 100), rnd.uniform(10, 22),
             rnd.choice([dark('#7aa24e', 0.08), light('#7aa24e', 0.08)]), opacity=0.7)
    grass_rnd = random.Random(6471)
    for (x, y) in scatter(grass_rnd, clear, 0, 120, 290, 760, 110, 4):
        if inside(edge, x + 12, y):
            tuft(p, x, y, '#7aa24e', grass_rnd.uniform(0.8, 1.2))
    for (x, y, r) in ((40, 560, 16), (70, 300, 13), (250, 700, 14), (30, 200, 12)):
        bush(p, rnd, x, y, r)
    # Spoil heaps along the wall's foot.
    for (cx, w_, h_) in ((680, 70, 22), (960, 80, 24), (1190, 110, 28)):
        g = wall_foot + 22
        heap = [(cx - w_, g), (cx - w_ * 0.4, g - h_), (cx + w_ * 0.2, g - h_ * 1.1), (cx + w_, g)]
        shadow(p, cx + 12, g + 2, w_ * 1.05, 7)
        p.path(smooth(heap), '#a09a8c', stroke=dark('#a09a8c', 0.35), lit=False, width=1.0)
        p.path(smooth([(cx - w_ * 0.9, g - 1), (cx - w_ * 0.4, g + 2 - h_), (cx, g + 1 - h_), (cx - w_ * 0.3, g - 4)]),
               light('#a09a8c', 0.2), stroke=False, lit=False, opacity=0.8)
        for _ in range(8):
            rock(p, rnd, cx + rnd.uniform(-0.8, 0.8) * w_, g - rnd.uniform(0, 0.6) * h_, rnd.uniform(2.5, 5),
                 'stone')
    # The high cliff at the lower right that the surveyor is cut off on:
    # its face toward the quarry floor in shade, strata and cracks down it,
    # scree at its foot, its grassy top lit.
    rim = [(850, 768), (870, 640), (905, 586), (1000, 576), (1120, 580), (1250, 572), (1366, 578)]
    foot = [(820, 768), (826, 640), (860, 548), (980, 512), (1120, 516), (1260, 508), (1366, 512)]
    face = smooth(foot, closed=False) + ' L ' + ' L '.join(_pt(x, y_) for (x, y_) in reversed(rim)) + ' Z'
    p.path(face, '#7c7872', stroke=False, lit=False)
    for i in range(1, 5):
        t = i / 5.0
        band = [(fx + (rx - fx) * t, fy + (ry - fy) * t) for (fx, fy), (rx, ry) in zip(foot, rim)]
        p.path(smooth(band, closed=False), None, stroke=light('#7c7872', 0.12) if i % 2 else dark('#7c7872', 0.15),
               width=2.0, opacity=0.8)
    for _ in range(46):
        x = rnd.uniform(880, 1360)
        y0 = at_x(foot[2:], x) + 4
        y1 = at_x(rim[2:], x) - 4
        p.line(x, y0, x + rnd.uniform(-4, 4), y0 + (y1 - y0) * rnd.uniform(0.4, 1.0), dark('#7c7872', 0.25), 1.0)
    p.path(smooth(rim, closed=False) + ' L 1366 768 L 850 768 Z', '#86a656', stroke=False, lit=False)
    p.path(smooth(rim, closed=False), None, stroke=light('#86a656', 0.25), width=2.5)
    for _ in range(6):
        blob(p, rnd, rnd.uniform(920, 1340), rnd.uniform(610, 760), rnd.uniform(40, 90), rnd.uniform(8, 16),
             dark('#86a656', 0.08), opacity=0.7)
    for (x, y_) in scatter(rnd, None, 900, 600, 1360, 764, 40):
        tuft(p, x, y_, '#86a656', rnd.uniform(0.8, 1.2))
    for (x, y_, r) in ((940, 620, 7), (1300, 700, 9), (1200, 740, 6)):
        rock(p, rnd, x, y_, r, 'stone')
    # Scree and blocks fallen from the face, up to the road's edge.
    for (x, y_) in scatter(rnd, clear, 830, 500, 1366, 530, 40, 2):
        rock(p, rnd, x, y_, rnd.uniform(2.5, 6), 'stone')
    # The rockslide's blocks either side of the road where it came over.
    for (x, y_) in scatter(rnd, clear, 640, 420, 960, 530, 26, 4):
        rock(p, rnd, x, y_, rnd.uniform(3, 6), 'stone')
    # The lift's head on the cliff's rim: a timber frame under its wheel.
    hx, hy = 1000, 590
    for dx in (-18, 18):
        p.limb([(hx + dx, hy + 6), (hx + dx * 0.4, hy - 20)], 'wood2', 3.0)
    p.rect(hx - 26, hy, 52, 10, 'brown2', width=1.0)
    for i in range(1, 6):
        p.line(hx - 26 + i * 52 / 6.0, hy + 1, hx - 26 + i * 52 / 6.0, hy + 9, dark('wood2', 0.3), 0.7)
    # The lift's foot on the quarry floor: a timber platform.
    p.rect(1010, 326, 62, 22, '#000000', stroke=False, lit=False, opacity=0.12)
    p.rect(1006, 322, 62, 22, 'brown2', width=1.0)
    for i in range(1, 7):
        p.line(1006 + i * 62 / 7.0, 323, 1006 + i * 62 / 7.0, 343, dark('wood2', 0.3), 0.7)
    # The crane's yard: packed gravel and the ruts of its wheels.
    trodden(p, rnd, 340, 320, 80, 26, '#a8a290')
    # The blasting shed beside where its charge lies.
    trodden(p, rnd, 812, 296, 58, 14, '#a8a290')
    shed(p, 830, 286)
    # Puddles and drill cores about the floor.
    for (x, y_) in ((640, 350), (960, 380), (1180, 420), (720, 560)):
        if clear.ok(x, y_, 10):
            p.ellipse(x, y_, 16, 4, '#8aa0b4', stroke=False, lit=False, opacity=0.6)


BACKGROUNDS['647'] = back_647


# --- 648: the high pastures -----------------------------------------------------


def knoll(p, rnd, cx, cy, rx, ry, grass_c, rock_c='#8a8478', face=26):
    """A hilltop standing out of the pasture, (cx, cy) the middle of its
    top: a grassy cap lit from the upper left over a ring of crags whose
    face shows on the near side, too steep for a road."""
    shadow(p, cx + rx * 0.15, cy + ry * 0.55 + face, rx * 1.1, ry * 0.55, 0.18)
    cap = blob_pts(rnd, cx, cy, rx, ry, 22, 0.08)
    base = [(x + (x - cx) * 0.08, y + face + (y - cy) * 0.1) for (x, y) in cap]
    p.path(smooth(base), dark(rock_c, 0.1), stroke=dark(rock_c, 0.45), lit=False, width=1.0)
    # The crags of the near face: slabs of rock in shade and light.
    for i in range(len(cap)):
        (x0, y0), (x1, y1) = cap[i], cap[(i + 1) % len(cap)]
        if y0 < cy - ry * 0.1 and y1 < cy - ry * 0.1:
            continue
        lit = x0 < cx
        c = light(rock_c, 0.12) if lit else dark(rock_c, 0.12)
        p.poly([(x0, y0), (x1, y1), (x1 + (x1 - cx) * 0.08, y1 + face * rnd.uniform(0.8, 1.05)),
                (x0 + (x0 - cx) * 0.08, y0 + face * rnd.uniform(0.8, 1.05))], c, stroke=dark(rock_c, 0.4),
               lit=False, width=0.8)
    p.path(smooth(cap), grass_c, stroke=dark(grass_c, 0.35), lit=False, width=1.0)
    p.path(smooth([(x - (x - cx) * 0.25 - rx * 0.12, y - (y - cy) * 0.25 - ry * 0.2) for (x, y) in cap]),
           light(grass_c, 0.1), stroke=False, lit=False, opacity=0.8)
    for (x, y) in scatter(rnd, None, cx - rx * 0.8, cy - ry * 0.7, cx + rx * 0.8, cy + ry * 0.7, 14):
        if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 0.7:
            tuft(p, x, y, grass_c, 0.9)
    for _ in range(5):
        a = rnd.uniform(math.pi * 0.1, math.pi * 0.9)
        rock(p, rnd, cx + rx * 1.02 * math.cos(a), cy + ry * 1.0 * math.sin(a) + face * 0.9, rnd.uniform(4, 7),
             rock_c)


def mound(p, rnd, cx, cy, rx, ry, c):
    """A gentle hill rising from the grass: its flank in shade to the lower
    right, its brow lit to the upper left, no crag on it."""
    blob(p, rnd, cx + rx * 0.08, cy + ry * 0.18, rx * 1.08, ry * 1.08, dark(c, 0.14), opacity=0.8, jag=0.08)
    blob(p, rnd, cx, cy, rx, ry, c, opacity=1.0, jag=0.08)
    blob(p, rnd, cx - rx * 0.2, cy - ry * 0.25, rx * 0.62, ry * 0.55, light(c, 0.1), opacity=0.9, jag=0.1)
    blob(p, rnd, cx - rx * 0.3, cy - ry * 0.35, rx * 0.3, ry * 0.25, light(c, 0.18), opacity=0.8, jag=0.1)
    for (x, y) in scatter(rnd, None, cx - rx, cy - ry, cx + rx, cy + ry, 24):
        if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 0.8:
            tuft(p, x, y, c, 0.9)


def tussock(p, x, y, c, s=1.0):
    """A clump of rough grass: a fan of blades over its own shadow."""
    p.ellipse(x + 2 * s, y, 7 * s, 2.2 * s, '#000000', stroke=False, lit=False, opacity=0.14)
    for k in range(7):
        a = math.pi * (0.15 + 0.7 * k / 6.0)
        p.line(x, y, x - math.cos(a) * 8 * s, y - math.sin(a) * 10 * s, dark(c, 0.2) if k > 3 else light(c, 0.15),
               1.3)


def back_648(p):
    rnd = random.Random(648)
    clear = Clear(MAIN_ROAD)
    backgrounds.sky(p, 0, 120, '#a6d2f0', '#e4f2fa')
    crags(p, rnd, 108, 44, '#9aa4b8', 70, snow='#f4f8fb')
    hills(p, rnd, 118, 12, '#7ab05a', 150)
    grass(p, rnd, clear, 124, '#78ac4c', n_tufts=180, patches=16)
    # Tussocks and rocks about the pasture, away from the road.
    for (x, y) in scatter(rnd, clear, 0, 140, W, 760, 46, 8):
        tussock(p, x, y, '#78ac4c', rnd.uniform(0.8, 1.2))
    stones_in(p, rnd, clear, 0, 150, W, 760, 22, 'stone', 3, 8)
    for (x, y, r) in ((60, 400, 12), (520, 380, 10), (1300, 420, 11), (160, 700, 9), (1240, 560, 10)):
        rock(p, rnd, x, y, r, '#8a8478')
    # The drystone wall of the high pasture, broken where the road runs.
    wall = [(0, 228), (90, 220), (180, 232), (262, 226)]
    for (ax, ay), (bx, by) in zip(wall, wall[1:]):
        n = int(math.hypot(bx - ax, by - ay) / 7)
        for row in (0, 1):
            for i in range(n):
                x, y = ax + (bx - ax) * (i + 0.5 * row) / n, ay + (by - ay) * i / n - row * 5
                rock(p, rnd, x, y, rnd.uniform(3.5, 5), '#9a968c')
    # The muddy track from the road up to where the shepherd waits, his
    # stores dropped along it; puddles in the ruts.
    track = [(962, 440), (950, 380), (940, 320), (946, 262), (964, 214), (972, 180), (962, 130)]
    p.path(smooth(track, closed=False), None, stroke='#5e4a30', width=34, opacity=0.35)
    p.path(smooth(track, closed=False), None, stroke='#7a5e3e', width=26, opacity=0.8)
    p.path(smooth([(x - 3, y) for (x, y) in track], closed=False), None, stroke='#8a6e4a', width=8, opacity=0.5)
    ruts(p, rnd, track, '#5a3e26', 3.5, 7)
    for (x, y) in scatter(rnd, None, 930, 140, 990, 430, 18):
        if abs(x - at_x(sorted((yy, xx) for (xx, yy) in track), y)) < 12:
            tuft(p, x, y, '#78ac4c', 0.7)
    for (x, y) in ((946, 350), (958, 236), (940, 296)):
        p.ellipse(x, y, 9, 3, '#8aa4b8', stroke='#5a4a34', width=0.6, opacity=0.85)
    trodden(p, rnd, 968, 206, 44, 18, '#7a5c3c', 0.8)
    footprints(p, rnd, 968, 206, 40, 14, 14, '#4e3a26')
    # The two hilltops the dog and the cat are stranded on.
    knoll(p, rnd, 718, 640, 118, 50, '#84b858')
    knoll(p, rnd, 1062, 628, 124, 52, '#84b858')
    # The heliport's ground by the base: mown grass round a pad.
    trodden(p, rnd, 380, 586, 86, 30, '#88b45c', 0.9)
    # The garage's yard, its ruts to the road.
    trodden(p, rnd, 840, 326, 70, 22, '#8c7a58', 0.8)
    for (x, y, r) in ((40, 290, 14), (1340, 300, 13), (30, 620, 12), (1330, 700, 15)):
        bush(p, rnd, x, y, r)


BACKGROUNDS['648'] = back_648


# --- 650: the crash in the pines ------------------------------------------------


def furrow(p, rnd, pts, width, color='#5a4630'):
    """The furrow a wreck ploughed: torn turf thrown up along both lips,
    raw earth in the bottom, clods flung about."""
    p.path(smooth(pts, closed=False), None, stroke=dark(color, 0.2), width=width + 8, opacity=0.5)
    p.path(smooth(pts, closed=False), None, stroke=color, width=width)
    p.path(smooth(pts, closed=False), None, stroke=dark(color, 0.3), width=width * 0.4)
    p.path(smooth([(x - width * 0.3, y - 2) for (x, y) in pts], closed=False), None, stroke=light(color, 0.2),
           width=2.0, opacity=0.8)
    for (x, y) in pts:
        for _ in range(3):
            rock(p, rnd, x + rnd.uniform(-1, 1) * width, y + rnd.uniform(-0.6, 0.6) * width, rnd.uniform(2, 4),
                 '#6a5438')


def back_650(p):
    rnd = random.Random(650)
    clear = Clear(MAIN_ROAD).keep(600, 540, 720, 606).keep(890, 280, 990, 346).keep(1060, 540, 1160, 606)
    backgrounds.sky(p, 0, 110, '#8c9aa4', '#b8c4cc')
    grass(p, rnd, clear, 96, '#4f8a3c', n_tufts=200, patches=18)
    # The dark pines all along the top, the near rows the darkest.
    forest(p, rnd, -10, W + 10, 116, 70, 62, '#2c5e30', 15)
    # Needles and moss under the trees, ferns at the wood's edge.
    for (x, y) in scatter(rnd, clear, 0, 196, W, 240, 40):
        bush(p, rnd, x, y, rnd.uniform(5, 8), '#3e7434')
    # The scorched ground where the tail (above the road) and the cabin
    # (below) came down, the furrow the plane ploughed between them
    # broken where the road runs.
    scorch(p, rnd, 940, 330, 100, 36)
    scorch(p, rnd, 660, 592, 110, 40)
    furrow(p, rnd, [(930, 356), (900, 388), (870, 420), (850, 430)], 14)
    furrow(p, rnd, [(790, 508), (760, 530), (720, 560), (690, 580)], 16)
    # Torn branches and a pine snapped by the wing beside the furrow.
    for (x, y, a) in ((980, 390, 0.4), (700, 520, -0.3), (620, 640, 0.2), (1010, 300, -0.5)):
        p.limb([(x - 16 * math.cos(a), y - 16 * math.sin(a)), (x + 16 * math.cos(a), y + 16 * math.sin(a))],
               'brown2', 3.0)
        p.limb([(x, y), (x + 6, y - 7)], 'brown2', 1.6)
    p.rect(1030, 384, 6, 14, 'brown2', width=0.8)
    p.poly([(1030, 384), (1033, 376), (1036, 384)], light('brown', 0.2), width=0.6)
    # The forester's clearing at the far end: grass cut short round his
    # hut, stumps, a sawhorse.
    trodden(p, rnd, 1110, 590, 120, 44, '#6a9a48', 0.9)
    for (x, y) in ((1020, 620), (1200, 560), (1180, 640), (1040, 556)):
        p.ellipse(x + 2, y + 2, 8, 3, '#000000', stroke=False, lit=False, opacity=0.2)
        p.rect(x - 7, y, 14, 5, 'brown2', stroke=False, lit=False)
        p.ellipse(x, y + 5, 7, 2.5, 'brown2', stroke=False, lit=False)
        p.ellipse(x, y, 7, 3, '#e0d0a8', stroke='brown2', lit=False, width=1.0)
        p.ellipse(x, y, 3, 1.2, None, stroke='#a08058', width=0.6)
    # The surgery's and the kennel's ground: trodden grass.
    trodden(p, rnd, 330, 330, 72, 22, '#5e9446', 0.8)
    trodden(p, rnd, 330, 592, 70, 22, '#5e9446', 0.8)
    # Pines along the bottom, in front of everything that stands.
    forest(p, rnd, -10, 560, 712, 60, 56, '#2c5e30', 17)
    forest(p, rnd, 760, 1010, 716, 56, 52, '#2c5e30', 18)
    forest(p, rnd, 1270, W + 10, 706, 60, 56, '#2c5e30', 18)
    # Puddles of the storm.
    for (x, y) in ((460, 420), (1150, 410), (560, 540), (240, 520)):
        if clear.ok(x, y, 8):
            p.ellipse(x, y, 14, 3.5, '#7a90a0', stroke=dark('#4f8a3c', 0.3), width=0.6, opacity=0.8)


EXTRA_BACKGROUNDS['650'] = back_650


# --- 651: the gas works fire ----------------------------------------------------


def pipe(p, pts, width=6, color='steel'):
    """A pipe along pts: its body, the light along its upper edge, a flange
    at each joint."""
    p.limb(pts, color, width)
    p.poly([(x - 0.5, y - width * 0.25) for (x, y) in pts], None, stroke=light(color, 0.4), width=1.0,
           closed=False)
    for (x, y) in pts[1:-1]:
        p.circle(x, y, width * 0.7, dark(color, 0.1), width=0.8)


def gasholder(p, cx, gy, r, h):
    """A gasholder standing on (cx, gy): a drum in its ring of guide
    columns, the frame's girders lit on the left."""
    shadow(p, cx + r * 0.3, gy + 2, r * 1.3, r * 0.3, 0.2)
    top = gy - h
    p.path('M %s L %s Q %s %s L %s Q %s %s Z' % (_pt(cx - r, gy), _pt(cx - r, top), _pt(cx, top - r * 0.35),
                                                _pt(cx + r, top), _pt(cx + r, gy), _pt(cx, gy + r * 0.3),
                                                _pt(cx - r, gy)), '#8aa0a8', width=1.2)
    p.path('M %s L %s Q %s %s L %s Z' % (_pt(cx - r, gy), _pt(cx - r, top), _pt(cx - r * 0.8, top - r * 0.25),
                                        _pt(cx - r * 0.45, top - r * 0.3), _pt(cx - r * 0.45, gy + r * 0.25)),
           light('#8aa0a8', 0.2), stroke=False,
           lit=False, opacity=0.8)
    for k in range(1, 4):
        y = top + h * k / 4.0
        p.path('M %s Q %s %s' % (_pt(cx - r, y), _pt(cx, y + r * 0.3), _pt(cx + r, y)), None, stroke='#6a8088',
               width=1.0)
    for dx in (-1.08, -0.55, 0.0, 0.55, 1.08):
        x = cx + dx * r
        p.line(x, gy + abs(dx) * -2 + 4, x, top - 12, 'steel2', 2.2)
    p.path('M %s Q %s %s' % (_pt(cx - r * 1.08, top - 12), _pt(cx, top - 12 - r * 0.3), _pt(cx + r * 1.08,
                                                                                          top - 12)),
           None, stroke='steel2', width=1.6)
    for dx in (-1.08, -0.55, 0.0, 0.55):
        x = cx + dx * r
        p.line(x, top - 12, x + 0.53 * r, gy - h * 0.5, 'steel2', 0.8)


def back_651(p):
    rnd = random.Random(651)
    clear = Clear(MAIN_ROAD + [((480, 470), (480, 330)), ((880, 470), (880, 330))], 30)
    backgrounds.sky(p, 0, 100, '#b0bcc8', '#dce4ea')
    hills(p, rnd, 98, 18, '#8ab070', 140)
    grass(p, rnd, clear, 104, '#6aa046', n_tufts=150, patches=14)
    # The gas works behind the taps' yard: its fence, two gasholders, a
    # tank and the pipe racks between them.
    p.rect(330, 110, 730, 140, '#a8a89c', stroke=False, lit=False)
    for _ in range(14):
        blob(p, rnd, rnd.uniform(360, 1030), rnd.uniform(130, 240), rnd.uniform(30, 80), rnd.uniform(6, 12),
             rnd.choice(['#9e9e92', '#b2b2a6']), opacity=0.7)
    gasholder(p, 560, 214, 52, 70)
    gasholder(p, 900, 206, 44, 58)
    p.rect(700, 176, 60, 26, 'white', r=12, width=1.2)
    for lx in (712, 748):
        p.rect(lx - 2, 200, 4, 12, 'steel2', width=0.7)
    p.rect(704, 187, 52, 3, 'red', stroke=False, lit=False)
    pipe(p, [(612, 190), (700, 190)], 5)
    pipe(p, [(760, 190), (856, 190)], 5)
    pipe(p, [(400, 232), (1000, 232)], 4, 'steel2')
    fence(p, [(330, 252), (1060, 252)], 'steel2', 12, 10)
    p.line(330, 252, 330, 110, 'steel2', 1.2)
    p.line(1060, 252, 1060, 110, 'steel2', 1.2)
    # The taps' yard: gravel between the works and the road, a riser from
    # each tap down to the main under the road.
    trodden(p, rnd, 680, 300, 330, 50, '#a8a496', 0.95)
    for _ in range(120):
        x, y = rnd.uniform(380, 980), rnd.uniform(262, 340)
        if ((x - 680) / 320.0) ** 2 + ((y - 300) / 46.0) ** 2 < 0.9:
            p.circle(x, y, rnd.uniform(0.7, 1.5), rnd.choice(['#8e8a7e', '#c4c0b2']), stroke=False, lit=False)
    for tx in (480, 880):
        pipe(p, [(tx, 300), (tx, 340), (tx + 40, 360), (tx + 40, 432)], 6)
        p.rect(tx + 30, 428, 20, 8, '#a8a8a4', width=0.8)
    # The gas main in its trench below the road, scorched and split where
    # it burst under the two fires.
    p.rect(400, 500, 720, 16, '#5a4a3a', stroke=False, lit=False)
    p.rect(400, 500, 720, 3, '#7a6a56', stroke=False, lit=False)
    pipe(p, [(404, 510), (1116, 510)], 7, 'steel2')
    for fx in (600, 1000):
        scorch(p, rnd, fx, 512, 70, 18)
        p.poly([(fx - 12, 506), (fx - 4, 500), (fx + 6, 504), (fx + 12, 498), (fx + 10, 514), (fx - 10, 516)],
               '#2e2622', stroke=False, lit=False)
    # Concrete footings of the fallen pump house at the far end, its pipe.
    pad(p, 1030, 570, 1150, 612, '#a4a49c')
    pipe(p, [(1116, 510), (1130, 540), (1130, 572)], 6, 'steel2')
    # Grass round the station, the surgery and the kennel.
    trodden(p, rnd, 320, 592, 74, 22, '#78ac52', 0.8)
    trodden(p, rnd, 460, 604, 46, 16, '#78ac52', 0.8)
    for (x, y, r) in ((60, 300, 13), (1320, 420, 14), (40, 640, 12), (880, 660, 13), (1300, 660, 12)):
        bush(p, rnd, x, y, r)
    stones_in(p, rnd, clear, 0, 380, W, 760, 16, 'stone', 3, 6)


EXTRA_BACKGROUNDS['651'] = back_651


# --- 652: robbers on the frozen pass --------------------------------------------

SNOW = '#e8eef3'
SNOW_LIT = '#f7fafc'
SNOW_SHADE = '#c9d5e2'


def snowfield(p, rnd, clear, top, n_drifts=40, bottom=H):
    """Snow from row top down: drifts lit on their upper left with blue
    shade under their lower right, wind ripples between them."""
    p.rect(0, top, W, bottom - top, SNOW, stroke=False, lit=False)
    for _ in range(n_drifts):
        x, y = rnd.uniform(-40, W + 40), rnd.uniform(top + 10, bottom)
        rx, ry = rnd.uniform(60, 160), rnd.uniform(10, 22)
        if clear and not clear.ok(x, y, ry):
            continue
        blob(p, rnd, x + 6, y + ry * 0.45, rx, ry, SNOW_SHADE, opacity=0.35, jag=0.2)
        blob(p, rnd, x, y, rx * 0.95, ry * 0.85, SNOW_LIT, opacity=0.7, jag=0.2)
    for _ in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(top + 6, bottom - 4)
        if clear and not clear.ok(x, y, 4):
            continue
        w = rnd.uniform(12, 30)
        p.path('M %s Q %s %s' % (_pt(x, y), _pt(x + w / 2, y - 2.5), _pt(x + w, y)), None, stroke=SNOW_SHADE,
               width=1.0, opacity=0.8)


def snow_rocks(p, rnd, clear, x0, y0, x1, y1, n, rmin=4, rmax=10):
    for (x, y) in sorted(scatter(rnd, clear, x0, y0, x1, y1, n, 10), key=lambda q: q[1]):
        r = rnd.uniform(rmin, rmax)
        rock(p, rnd, x, y, r, '#8a8e98', SNOW_LIT)
        p.ellipse(x + r * 0.6, y + r * 0.5, r * 1.2, r * 0.3, SNOW_SHADE, stroke=False, lit=False, opacity=0.8)


def tent(p, x, y, color='orange'):
    """A ridge tent pitched on (x, y), its door flap toward the fire."""
    shadow(p, x + 10, y + 1, 30, 5, 0.18)
    p.poly([(x - 22, y), (x - 2, y - 26), (x + 18, y)], color, width=1.0)
    p.poly([(x - 2, y - 26), (x + 30, y - 32), (x + 42, y - 6), (x + 18, y)], dark(color, 0.2), width=1.0)
    p.poly([(x - 8, y), (x - 2, y - 16), (x + 4, y)], dark(color, 0.45), width=0.8)
    for (ax, ay, bx, by) in ((x - 22, y, x - 32, y + 4), (x + 18, y, x + 26, y + 5)):
        p.line(ax, ay, bx, by, 'stone2', 0.7)


def back_652(p):
    rnd = random.Random(652)
    clear = Clear(MAIN_ROAD + [((1040, 300), (1040, 180))])
    backgrounds.sky(p, 0, 120, '#a8bcd4', '#dce6f0')
    crags(p, rnd, 112, 56, '#8e9ab0', 60, snow=SNOW_LIT)
    crags(p, rnd, 138, 30, '#a4aec2', 80, snow=SNOW_LIT)
    snowfield(p, rnd, clear, 140, 46)
    # Crags breaking through the snow of the slopes above the pass.
    snow_rocks(p, rnd, clear, 0, 150, W, 260, 14, 9, 16)
    snow_rocks(p, rnd, clear, 0, 500, W, 760, 12, 8, 14)
    for (x, y) in ((60, 690), (1300, 560), (1180, 200), (90, 250)):
        for k in range(4):
            rock(p, rnd, x + rnd.uniform(-26, 26), y + rnd.uniform(-10, 10), rnd.uniform(10, 18), '#8a8e98',
                 SNOW_LIT)
    # The camp's clearing below the bend: snow trodden flat round the
    # fire, a log to sit on, the hikers' tent.
    trodden(p, rnd, 760, 358, 136, 50, '#dcdad4', 0.95)
    footprints(p, rnd, 760, 358, 130, 46, 50, '#b0aca4')
    p.limb([(686, 340), (724, 334)], 'brown2', 5)
    p.limb([(800, 332), (836, 340)], 'brown2', 5)
    tent(p, 648, 330)
    # The robbers' den at the end of the side track: a cave under a heap
    # of snowed rocks, the snow before it trodden.
    trodden(p, rnd, 1040, 616, 36, 26, '#dcdad4', 0.9)
    cave(p, rnd, 1040, 664, 54, 36, '#8a8e98', SNOW_LIT, True, '#d8d6d0')
    # The police station's plot, the snow cleared off it.
    trodden(p, rnd, 360, 592, 70, 22, '#d8dde2', 0.9)


EXTRA_BACKGROUNDS['652'] = back_652


# --- 653 and 665: the gorges ---------------------------------------------------


def gorge(p, rnd, cx, horizon, bottom_hw, top_hw=8, wall='#8a7a66', floor='#6a5e50', stream=True,
          rim_c=None, bend=30):
    """A gorge from the bottom edge up to the horizon at column cx: its rims
    ragged, its left wall (facing right) in shade and its right wall lit,
    each in a steep upper face over a slope of scree, the floor and its
    stream narrowing with the distance, closed at the horizon as a notch.
    Returns its rows (y, middle, half-width, nearness)."""
    rows = []
    y = H + 4
    ph = rnd.uniform(0, 6.3)
    while y > horizon:
        t = (y - horizon) / float(H - horizon)
        hw = top_hw + (bottom_hw - top_hw) * t ** 0.9
        off = bend * math.sin(y / 140.0 + ph) * t
        rows.append((y, cx + off, hw, t))
        y -= 10
    rows.append((horizon, cx, top_hw * 0.3, 0.0))

    def edge(k, jit=0.0):
        return [(c + k * hw * (1 + rnd.uniform(-jit, jit)), y) for (y, c, hw, t) in rows]

    l_rim, r_rim = edge(-1, 0.05), edge(1, 0.05)
    l_ledge, r_ledge = edge(-0.55, 0.08), edge(0.62, 0.08)
    l_foot, r_foot = edge(-0.2), edge(0.2)
    sh, lt = dark(wall, 0.3), light(wall, 0.12)
    p.poly(l_rim + list(reversed(r_rim)), dark(wall, 0.55), stroke=False, lit=False)
    # The upper faces: the left one in shade, the right one in the light.
    p.poly(l_rim + list(reversed(l_ledge)), sh, stroke=False, lit=False)
    p.poly(r_ledge + list(reversed(r_rim)), lt, stroke=False, lit=False)
    # The scree slopes below them.
    p.poly(l_ledge + list(reversed(l_foot)), dark(wall, 0.15), stroke=False, lit=False)
    p.poly(r_foot + list(reversed(r_ledge)), light(wall, 0.02), stroke=False, lit=False)
    # Cracks down the faces, stones on the scree.
    for i, (y, c, hw, t) in enumerate(rows):
        if t < 0.08 or i % 2:
            continue
        for side, col in ((-1, dark(wall, 0.45)), (1, dark(wall, 0.12))):
            x0 = c + side * hw * rnd.uniform(0.62, 0.95)
            p.line(x0, y, x0 - side * hw * 0.05, y + 8 * t + 3, col, 0.9, opacity=0.8)
        if i % 4 == 0:
            rock(p, rnd, c - hw * rnd.uniform(0.25, 0.5), y, 1.2 + 3.5 * t, dark('stone', 0.25))
            rock(p, rnd, c + hw * rnd.uniform(0.25, 0.55), y, 1.2 + 3.5 * t, 'stone')
    p.poly(l_ledge, None, stroke=dark(wall, 0.4), width=1.2, closed=False)
    p.poly(r_ledge, None, stroke=dark(wall, 0.15), width=1.2, closed=False)
    # The floor and its stream.
    p.poly(l_foot + list(reversed(r_foot)), floor, stroke=False, lit=False)
    if stream:
        ls = [(c - hw * 0.13, y) for (y, c, hw, t) in rows]
        rs = [(c + hw * 0.13, y) for (y, c, hw, t) in rows]
        p.poly(ls + list(reversed(rs)), 'water', stroke=False, lit=False)
        p.poly([(c + hw * 0.02, y) for (y, c, hw, t) in rows] + list(reversed(rs)), 'water2', stroke=False,
               lit=False, opacity=0.45)
        for (y, c, hw, t) in rows[::3]:
            if t > 0.15:
                p.line(c - hw * 0.08, y, c + hw * 0.02, y - 1, 'foam', 1.0, opacity=0.7)
    # The rims: the lip of the ground, lit on the far side, a shadow
    # falling from the left lip onto its own face.
    rc = rim_c or light(wall, 0.2)
    p.poly([(x + 3, y) for (x, y) in l_rim], None, stroke=dark(wall, 0.6), width=3.0, closed=False, opacity=0.5)
    p.poly(l_rim, None, stroke=dark(rc, 0.35), width=2.0, closed=False)
    p.poly(r_rim, None, stroke=rc, width=2.0, closed=False)
    return rows


def back_653(p):
    rnd = random.Random(653)
    clear = Clear(MAIN_ROAD + [((520, 300), (520, 500))])
    backgrounds.sky(p, 0, 110, '#c4ccc8', '#eaece4')
    hills(p, rnd, 104, 20, '#9aa880', 130)
    grass(p, rnd, clear, 110, '#8aa050', n_tufts=170, patches=16)
    # The quarry's benches at the top left, the blasting shed's yard below
    # them where the side track ends.
    quarry_benches(p, rnd, 150, 640, 134, [(26, 12), (24, 10), (20, 10)], rim='#8aa050', ends=True)
    for (cx, w_, h_) in ((260, 50, 16), (620, 40, 14)):
        heap = [(cx - w_, 222), (cx - w_ * 0.4, 222 - h_), (cx + w_ * 0.2, 222 - h_ * 1.1), (cx + w_, 222)]
        p.path(smooth(heap), '#a09a8c', stroke=dark('#a09a8c', 0.35), lit=False, width=1.0)
    trodden(p, rnd, 556, 256, 70, 20, '#a8a290', 0.9)
    shed(p, 612, 252)
    # The crane's depot's ground by the track.
    trodden(p, rnd, 400, 322, 72, 24, '#9a9a7a', 0.85)
    # The gorge from the near edge to the horizon, under the bridge.
    gorge(p, rnd, 720, 104, 96, 6, wall='#8e7e68', floor='#6e6252')
    # Cracks the quake opened in the ground.
    for (x, y, a, n) in ((300, 560, 0.3, 5), (900, 360, -0.2, 6), (1200, 640, 0.5, 4), (980, 200, 0.1, 4)):
        pts = [(x, y)]
        for _ in range(n):
            x += 12 * math.cos(a) + rnd.uniform(-4, 4)
            y += 12 * math.sin(a) + rnd.uniform(-4, 4)
            pts.append((x, y))
        p.poly(pts, None, stroke='#3a3028', width=2.2, closed=False)
        p.poly([(px + 1, py + 1) for (px, py) in pts], None, stroke=light('#8aa050', 0.2), width=0.8,
               closed=False)
    # The office's yard at the far end, its fallen stones about it.
    trodden(p, rnd, 1020, 592, 80, 26, '#a8a290', 0.85)
    stones_in(p, rnd, clear, 930, 560, 1110, 630, 8, 'stone', 3, 6)
    trodden(p, rnd, 330, 592, 60, 20, '#94aa5a', 0.8)
    stones_in(p, rnd, clear, 0, 300, W, 760, 18, 'stone', 3, 7)
    for (x, y, r) in ((60, 300, 13), (1320, 420, 14), (40, 680, 12), (1300, 700, 13), (880, 700, 11)):
        bush(p, rnd, x, y, r, '#5a7a34')


EXTRA_BACKGROUNDS['653'] = back_653


# --- 654: the mill race ---------------------------------------------------------


def reeds(p, rnd, x, y, n=6, color='#6a8a3a'):
    """A clump of reeds at the water's edge, a brown head on the tallest."""
    for k in range(n):
        dx = rnd.uniform(-6, 6)
        h = rnd.uniform(10, 18)
        lean = rnd.uniform(-3, 3)
        p.line(x + dx, y, x + dx + lean, y - h, dark(color, 0.15) if k % 2 else light(color, 0.1), 1.2)
        if k == 0:
            p.ellipse(x + dx + lean, y - h - 2, 1.6, 3.5, 'brown2', stroke=False, lit=False)


def channel(p, pts, width, water='#8a7a58', bank='#7a6a50', walls='#9a968c'):
    """A stone-lined race along pts: walls, the water in it, its flow."""
    p.path(smooth(pts, closed=False), None, stroke=dark(walls, 0.3), width=width + 8)
    p.path(smooth(pts, closed=False), None, stroke=walls, width=width + 5)
    p.path(smooth(pts, closed=False), None, stroke=water, width=width)
    p.path(smooth([(x - width * 0.15, y) for (x, y) in pts], closed=False), None, stroke=light(water, 0.25),
           width=width * 0.25, opacity=0.6)
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        for t in (0.3, 0.7):
            x, y = ax + (bx - ax) * t, ay + (by - ay) * t
            p.path('M %s Q %s %s' % (_pt(x - width * 0.3, y), _pt(x, y + 3), _pt(x + width * 0.3, y)), None,
                   stroke=light(water, 0.35), width=1.0, opacity=0.8)


def culvert(p, x, y, w=22, facing_down=True):
    """The stone mouth of a culvert under the road, water running out."""
    p.rect(x - w / 2 - 5, y - 6, w + 10, 12, '#9a968c', width=1.0)
    p.path('M %s Q %s %s L %s Z' % (_pt(x - w / 2, y + 6 if facing_down else y - 6), _pt(x, y - 10 if facing_down
                                                                                       else y + 10),
                                  _pt(x + w / 2, y + 6 if facing_down else y - 6), _pt(x - w / 2, y + 6 if
                                                                                      facing_down else y - 6)),
           '#2e2a2a', stroke=False, lit=False)


def back_654(p):
    rnd = random.Random(654)
    road = [((200, 360), (1200, 360)), ((680, 360), (680, 240)), ((720, 280), (760, 280))]
    clear = Clear(road + [((240, 200), (1200, 200))])
    backgrounds.sky(p, 0, 100, '#a4b4c4', '#ccd8e2')
    hills(p, rnd, 98, 22, '#7a9c6a', 120)
    grass(p, rnd, clear, 104, '#64964a', n_tufts=160, patches=16)
    # The race from the weir upstream down past the mill, under the road by
    # a culvert and on to the river.
    channel(p, [(952, 60), (930, 100), (900, 150), (872, 210), (858, 270), (860, 330), (860, 370)], 18, water='#6a7c84')
    culvert(p, 860, 372, 20, False)
    channel(p, [(860, 444), (858, 480), (866, 536)], 18, water='#6a7c84')
    culvert(p, 860, 444, 20, True)
    # The mill's ground beside the race: flags and a wheel pit.
    pad(p, 748, 262, 848, 298, '#a8a498', seams=True)
    p.rect(848, 252, 10, 40, '#3a3430', stroke=False, lit=False)
    # The derrick's trodden ground, where its drums will stand.
    trodden(p, rnd, 440, 300, 110, 32, '#8e8a78', 0.9)
    for (x, y) in ((420, 306), (470, 290), (400, 286)):
        p.ellipse(x, y, 10, 4, '#3a3430', stroke=False, lit=False, opacity=0.55)
    trodden(p, rnd, 360, 334, 30, 10, '#8e8a78', 0.8)
    trodden(p, rnd, 520, 334, 30, 10, '#8e8a78', 0.8)
    trodden(p, rnd, 600, 284, 50, 16, '#78a858', 0.8)
    trodden(p, rnd, 960, 274, 70, 20, '#78a858', 0.8)
    # The river in flood: brown water from bank to bank, drift and foam.
    top = wavy(rnd, -20, W + 20, 534, 4, 50)
    bottom = wavy(rnd, -20, W + 20, 650, 5, 50)
    river(p, rnd, top, bottom, deep='#6e5e40', shallow='#8a7a58', bank='#6a5a3e')
    water_ripples(p, rnd, (0, 544, W, 640), 70, '#a8987a', 1.2, 10, 26)
    for _ in range(14):
        x, y = rnd.uniform(0, W), rnd.uniform(548, 640)
        p.ellipse(x, y, rnd.uniform(10, 24), 1.6, '#d8d0b8', stroke=False, lit=False, opacity=0.7)
    for (x, y, a) in ((320, 600, 0.2), (880, 620, -0.3), (1220, 590, 0.4), (600, 630, -0.1)):
        p.limb([(x - 12 * math.cos(a), y - 12 * math.sin(a)), (x + 12 * math.cos(a), y + 12 * math.sin(a))],
               'brown2', 2.6)
    # The broken weir upstream, at the left: stone blocks across the river
    # with a breach the flood pours through.
    for k in range(9):
        y = 540 + k * 12
        if 4 <= k <= 5:
            p.ellipse(84, y + 4, 14, 5, 'foam', stroke=False, lit=False, opacity=0.85)
            continue
        p.rect(76 + (k % 2) * 3, y, 16, 10, '#9a968c', width=0.8)
    for _ in range(8):
        p.ellipse(rnd.uniform(96, 150), rnd.uniform(588, 616), rnd.uniform(6, 12), 2, 'foam', stroke=False,
                  lit=False, opacity=0.8)
    # The landing stage at the foot of the jetty's lane.
    p.rect(660, 528, 42, 30, '#000000', stroke=False, lit=False, opacity=0.15)
    p.rect(656, 524, 48, 30, 'brown2', stroke='#3a2a1a', width=1.0)
    for i in range(1, 8):
        p.line(657, 524 + i * 30 / 8.0, 703, 524 + i * 30 / 8.0, '#4a3220', 0.7)
    for x in (658, 702):
        p.rect(x - 2, 552, 4, 10, '#4a3220', stroke=False, lit=False)
    # The seaport's quay on the bank.
    p.rect(720, 520, 90, 10, '#9a968c', width=1.0)
    for x in range(724, 808, 12):
        p.line(x, 521, x, 529, dark('#9a968c', 0.2), 0.7)
    # The rowing boat's mooring on the far bank, at the right.
    p.rect(1318, 612, 5, 22, '#4a3220', stroke=False, lit=False)
    p.line(1320, 616, 1300, 626, '#c8b890', 0.8)
    # The near bank below the river: wet grass and reeds.
    for x in range(20, W, 46):
        reeds(p, rnd, x + rnd.uniform(-10, 10), 654 + rnd.uniform(0, 6))
    for x in range(40, W, 70):
        if not (640 < x < 720):
            reeds(p, rnd, x + rnd.uniform(-10, 10), 532 + rnd.uniform(-2, 2), 4)
    for (x, y, r) in ((40, 300, 13), (1320, 320, 14), (1200, 720, 12), (300, 720, 13), (700, 730, 11)):
        bush(p, rnd, x, y, r)


EXTRA_BACKGROUNDS['654'] = back_654


# --- 656: the dark valley -------------------------------------------------------


def power_pole(p, x, y, h=52):
    """A wooden pole of a power line standing on (x, y), its cross-arm and
    insulators; returns where its wire hangs."""
    shadow(p, x + 6, y + 1, 8, 2.5, 0.2)
    p.line(x, y, x, y - h, '#5a3e26', 3.0)
    p.line(x - 11, y - h + 6, x + 11, y - h + 6, '#5a3e26', 2.0)
    for dx in (-9, 9):
        p.rect(x + dx - 1.2, y - h + 1, 2.4, 5, 'white', width=0.5)
    return (x - 9, y - h + 2), (x + 9, y - h + 2)


def wire(p, a, b, sag=10):
    p.path('M %s Q %s %s' % (_pt(*a), _pt((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + sag), _pt(*b)), None,
           stroke='#2b2233', width=0.9)


def lake(p, rnd, pts, water='water', deep='water2', bank='#6a6a58'):
    """Still water inside a soft shore: its bank, the water darker away
    from the shore, ripples and the light on it."""
    p.path(smooth([(x + (x - 1200) * 0.02, y - 4) for (x, y) in pts]), bank, stroke=False, lit=False)
    p.path(smooth(pts), water, stroke=False, lit=False)
    cx = sum(x for x, y in pts) / len(pts)
    cy = sum(y for x, y in pts) / len(pts)
    p.path(smooth([(cx + (x - cx) * 0.65, cy + (y - cy) * 0.6 + 6) for (x, y) in pts]), deep, stroke=False,
           lit=False, opacity=0.5)
    p.path(smooth(pts), None, stroke=light(water, 0.3), width=1.5, opacity=0.8)


def back_656(p):
    rnd = random.Random(656)
    clear = Clear(MAIN_ROAD + [((800, 300), (800, 140)), ((960, 300), (960, 420))])
    backgrounds.sky(p, 0, 100, '#7e8e9e', '#a8b4c0')
    hills(p, rnd, 90, 26, '#4e7048', 110)
    grass(p, rnd, clear, 100, '#5a8c44', n_tufts=160, patches=16)
    # The wooded slope beyond the river.
    forest(p, rnd, -10, W + 10, 112, 50, 48, '#2e5a30', 15)
    # The river along the valley above the road.
    top = wavy(rnd, -20, W + 20, 190, 4, 50)
    bottom = wavy(rnd, -20, W + 20, 246, 4, 50)
    river(p, rnd, top, bottom, deep='water2', shallow='#4a7cb4', bank='#5e5a44')
    water_ripples(p, rnd, (0, 196, W, 240), 50, '#8ab0d8', 1.1, 8, 20)
    for x in range(30, W, 60):
        reeds(p, rnd, x + rnd.uniform(-12, 12), 250 + rnd.uniform(-2, 2), 4, '#5a7a34')
    # The robbers' den dug into the bank at the end of its lane.
    trodden(p, rnd, 960, 318, 38, 14, '#7a7458', 0.85)
    cave(p, rnd, 960, 300, 40, 26, '#7e7a70', None, True, '#7a7458')
    # The transformer's yard at the end of the lane below the road, the
    # line that feeds it and the one to the lighthouse.
    transformer_yard(p, rnd, 868, 638)
    a, b = power_pole(p, 1000, 664)
    a2, b2 = power_pole(p, 1100, 652)
    wire(p, (830, 590), a)
    wire(p, b, a2)
    wire(p, b2, (1132, 560), 6)
    # The lake at the lower right, the lighthouse on its rocky point.
    lake(p, rnd, [(960, 768), (990, 700), (1060, 672), (1110, 650), (1180, 648), (1260, 660), (1330, 652),
                  (1380, 660), (1380, 780)], '#4a7cb4', 'water2', '#5e5a44')
    water_ripples(p, rnd, (1000, 680, W, 760), 24, '#8ab0d8', 1.1, 8, 18,
                  inside=lambda x, y: y > 672 + (1120 - x) * 0.2 if x < 1120 else y > 664)
    for (x, y, r) in ((1140, 630, 14), (1116, 640, 10), (1166, 642, 11), (1130, 652, 8), (1158, 656, 8),
                      (1186, 652, 7)):
        rock(p, rnd, x, y, r, '#8a8680')
    # Puddles of the rain, grass round the police station's plot.
    trodden(p, rnd, 360, 592, 70, 22, '#6a9850', 0.8)
    for (x, y) in ((300, 420), (620, 540), (1180, 420), (500, 640), (700, 380)):
        if clear.ok(x, y, 8):
            p.ellipse(x, y, 14, 3.5, '#7a90a0', stroke=dark('#5a8c44', 0.3), width=0.6, opacity=0.8)
    for (x, y, r) in ((40, 320, 14), (1330, 330, 13), (60, 680, 13), (680, 700, 12)):
        bush(p, rnd, x, y, r, '#3e6e34')
    stones_in(p, rnd, clear, 0, 300, W, 640, 12, 'stone', 3, 6)


EXTRA_BACKGROUNDS['656'] = back_656


# --- 657: the burning hamlet ----------------------------------------------------


def garden(p, rnd, x0, y0, x1, y1, crop='#4e8a36', soil='#6a4a30', fence_c='#6a4a2c'):
    """A cottage garden: beds of dark soil with rows of greens, a picket
    fence round it."""
    p.rect(x0, y0, x1 - x0, y1 - y0, soil, stroke=dark(soil, 0.3), lit=False, width=1.0)
    y = y0 + 5
    while y < y1 - 3:
        p.line(x0 + 4, y, x1 - 4, y, dark(soil, 0.25), 2.0)
        x = x0 + 6
        while x < x1 - 5:
            p.circle(x, y - 1.5, rnd.uniform(2.0, 3.2), crop, stroke=dark(crop, 0.35), width=0.5)
            x += rnd.uniform(7, 10)
        y += 9
    fence(p, [(x0 - 3, y0 - 2), (x1 + 3, y0 - 2)], fence_c, 7, 8)
    fence(p, [(x0 - 3, y0 - 2), (x0 - 3, y1 + 2)], fence_c, 7, 8)
    fence(p, [(x1 + 3, y0 - 2), (x1 + 3, y1 + 2)], fence_c, 7, 8)
    fence(p, [(x0 - 3, y1 + 2), (x1 + 3, y1 + 2)], fence_c, 7, 8)


def hedge(p, rnd, pts, color='#3e7434', r=7):
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(bx - ax, by - ay) / (r * 1.2)))
        for i in range(n + 1):
            x, y = ax + (bx - ax) * i / n, ay + (by - ay) * i / n
            p.circle(x + rnd.uniform(-1, 1), y + rnd.uniform(-1, 1), r * rnd.uniform(0.85, 1.1), color,
                     stroke=dark(color, 0.35), width=0.7)
        for i in range(n + 1):
            x, y = ax + (bx - ax) * i / n, ay + (by - ay) * i / n
            p.circle(x - r * 0.3, y - r * 0.35, r * 0.35, light(color, 0.2), stroke=False, lit=False, opacity=0.8)


def hay(p, x, y, r=9):
    """A round bale of hay, lit from the left."""
    shadow(p, x + 4, y + 2, r * 1.2, 3, 0.2)
    p.ellipse(x, y - r * 0.6, r * 1.1, r * 0.75, '#d8cc60', stroke='#5e6a30', lit=False, width=0.8)
    p.ellipse(x - r * 0.6, y - r * 0.6, r * 0.4, r * 0.7, '#e4dc80', stroke='#5e6a30', lit=False, width=0.7)
    p.ellipse(x - r * 0.6, y - r * 0.6, r * 0.2, r * 0.35, None, stroke='#b8b050', width=0.6)


def back_657(p):
    rnd = random.Random(657)
    clear = Clear(MAIN_ROAD)
    backgrounds.sky(p, 0, 100, '#8e9eac', '#b8c4ce')
    hills(p, rnd, 98, 22, '#6a9458', 120)
    grass(p, rnd, clear, 104, '#5e9844', n_tufts=150, patches=14)
    # Fields behind the hamlet: strips of crops and a hedge along them.
    for i, c in enumerate(('#7aa24e', '#a4a054', '#6a9a44', '#8aa850', '#9a9650', '#72a04a')):
        x0 = i * 230 - 20
        p.poly([(x0, 112), (x0 + 236, 110), (x0 + 226, 160), (x0 - 8, 162)], c, stroke=False, lit=False)
        for k in range(1, 5):
            p.line(x0 + 4, 112 + k * 10, x0 + 228, 111 + k * 10, dark(c, 0.12), 1.0)
    hedge(p, rnd, [(-10, 166), (W + 10, 164)], '#3e7434', 7)
    # The houses' yards above the road, their gardens behind them.
    for (hx, hy) in ((520, 338), (760, 338), (1040, 368)):
        trodden(p, rnd, hx, hy - 6, 70, 22, '#8a7c5a', 0.8)
    garden(p, rnd, 450, 208, 590, 250, )
    garden(p, rnd, 690, 208, 810, 250)
    garden(p, rnd, 990, 232, 1110, 274)
    # The barn's yard: trodden earth, straw, hay bales and the trough.
    trodden(p, rnd, 875, 320, 60, 30, '#8a7452', 0.9)
    hay(p, 936, 286)
    hay(p, 952, 296, 8)
    p.rect(820, 290, 26, 8, '#7a6a5a', width=0.8)
    p.rect(822, 291, 22, 3, '#5a7a9a', stroke=False, lit=False)
    fence(p, [(812, 270), (940, 270)], '#6a4a2c', 8, 12)
    # The yards and gardens of the two houses below the road.
    for (hx, hy) in ((600, 598), (880, 598)):
        trodden(p, rnd, hx, hy - 4, 70, 22, '#8a7c5a', 0.8)
    garden(p, rnd, 660, 626, 780, 676)
    garden(p, rnd, 940, 626, 1060, 676)
    # The station's and the surgery's ground.
    trodden(p, rnd, 320, 592, 70, 22, '#7aa058', 0.8)
    trodden(p, rnd, 330, 322, 66, 20, '#7aa058', 0.8)
    # Orchard trees and bushes at the hamlet's edges.
    for (x, y) in ((1230, 300), (1300, 360), (1250, 640), (1330, 700), (90, 340), (160, 700)):
        broadleaf(p, rnd, x, y, 16, '#4a8a3a')
    for (x, y) in ((300, 420), (640, 540), (1150, 540), (460, 400)):
        if clear.ok(x, y, 8):
            p.ellipse(x, y, 14, 3.5, '#7a90a0', stroke=dark('#5e9844', 0.3), width=0.6, opacity=0.8)


EXTRA_BACKGROUNDS['657'] = back_657


# --- 658: the fever camp --------------------------------------------------------


def stump(p, x, y, r=7):
    """A sawn stump: its bark, its pale cut face with rings."""
    p.ellipse(x + 3, y + 3, r * 1.2, r * 0.45, '#000000', stroke=False, lit=False, opacity=0.2)
    p.rect(x - r, y, 2 * r, r * 0.7, 'brown2', stroke=False, lit=False)
    p.ellipse(x, y + r * 0.7, r, r * 0.35, 'brown2', stroke=False, lit=False)
    p.ellipse(x, y, r, r * 0.42, '#e0d0a8', stroke='brown2', lit=False, width=1.0)
    p.ellipse(x, y, r * 0.45, r * 0.18, None, stroke='#a89070', width=0.6)


def slide(p, rnd, pts, color='#8a6a48', n_rocks=40):
    """The scar a landslide tore down a slope: raw earth in a tongue along
    pts (from its head to its toe), darker furrows down it, rocks and
    broken branches carried to the toe."""
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        t = i / float(len(pts) - 1)
        a, b = pts[max(0, i - 1)], pts[min(len(pts) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        w = 40 + 60 * math.sin(math.pi * min(1, t * 1.2)) + rnd.uniform(-14, 14)
        left.append((x - dy / ln * w, y + dx / ln * w))
        right.append((x + dy / ln * w, y - dx / ln * w))
    outline = left + list(reversed(right))
    p.path(smooth(outline), dark(color, 0.15), stroke=False, lit=False)
    p.path(smooth([(x + (cx - x) * 0.12, y + (cy - y) * 0.12) for (x, y), (cx, cy) in
                   zip(outline, [pts[min(len(pts) - 1, k)] for k in list(range(len(pts))) +
                                 list(reversed(range(len(pts))))])]), color, stroke=False, lit=False)
    for k in range(7):
        s = rnd.uniform(-0.7, 0.7)
        line = [(x + (lx - x) * s, y + (ly - y) * s) for (x, y), (lx, ly) in zip(pts, left)]
        p.path(smooth(line, closed=False), None, stroke=dark(color, 0.25), width=1.4, opacity=0.7)
    for _ in range(n_rocks):
        i = min(len(pts) - 1, int(rnd.uniform(0.3, 1.0) ** 0.6 * len(pts)))
        s = rnd.uniform(-0.8, 0.8)
        x = pts[i][0] + (left[i][0] - pts[i][0]) * s
        y = pts[i][1] + (left[i][1] - pts[i][1]) * s
        rock(p, rnd, x, y, rnd.uniform(3, 8), rnd.choice(['stone', '#8a8278', '#a09888']))
    for _ in range(n_rocks):
        i = rnd.randint(0, len(pts) - 1)
        s = rnd.uniform(-0.85, 0.85)
        rock(p, rnd, pts[i][0] + (left[i][0] - pts[i][0]) * s + rnd.uniform(-10, 10),
             pts[i][1] + (left[i][1] - pts[i][1]) * s + rnd.uniform(-10, 10), rnd.uniform(1.8, 3.2), '#8a8278')
    for _ in range(6):
        i = rnd.randint(len(pts) // 2, len(pts) - 1)
        x, y = pts[i][0] + rnd.uniform(-30, 30), pts[i][1] + rnd.uniform(-10, 10)
        a = rnd.uniform(-1, 1)
        p.limb([(x - 14 * math.cos(a), y - 14 * math.sin(a)), (x + 14 * math.cos(a), y + 14 * math.sin(a))],
               'brown2', 2.4)
    return outline


def back_658(p):
    rnd = random.Random(658)
    clear = Clear(MAIN_ROAD)
    backgrounds.sky(p, 0, 100, '#98a8b4', '#c4d0d8')
    grass(p, rnd, clear, 96, '#5e9640', n_tufts=170, patches=16)
    forest(p, rnd, -10, W + 10, 112, 46, 56, '#2e6232', 16)
    # The landslide's scar from the slope at the top right down to the
    # loggers' hut it buried.
    slide(p, rnd, [(1400, 80), (1330, 150), (1250, 230), (1170, 290), (1110, 336)], '#8a6a48', 50)
    # The medic place's trodden ground, the hospital's plot.
    trodden(p, rnd, 600, 322, 56, 18, '#7a9a58', 0.8)
    trodden(p, rnd, 440, 582, 76, 24, '#7a9a58', 0.8)
    trodden(p, rnd, 320, 322, 56, 18, '#7a9a58', 0.8)
    # The camp's clearing at the far end below the road: bare trodden
    # ground, stumps, the loggers' tents and a cold fire ring.
    trodden(p, rnd, 1100, 570, 170, 62, '#8a7a5a', 0.9)
    footprints(p, rnd, 1100, 570, 160, 56, 40, '#5a4a38')
    for (x, y) in ((990, 540), (1210, 530), (1230, 610), (960, 610), (1160, 640)):
        stump(p, x, y)
    tent(p, 1190, 590, '#7a8a5a')
    tent(p, 1000, 586, '#8a7a5a')
    for k in range(8):
        a = k * math.pi / 4
        rock(p, rnd, 1100 + 14 * math.cos(a), 598 + 6 * math.sin(a), 3, 'stone')
    p.ellipse(1100, 598, 9, 4, '#3a3230', stroke=False, lit=False)
    # Stumps where the loggers felled, along the wood's edge.
    for (x, y) in scatter(rnd, clear, 40, 190, 1000, 250, 12, 10):
        stump(p, x, y, rnd.uniform(5, 7))
    for (x, y) in ((300, 420), (640, 540), (820, 380), (520, 660)):
        if clear.ok(x, y, 8):
            p.ellipse(x, y, 14, 3.5, '#7a90a0', stroke=dark('#5e9640', 0.3), width=0.6, opacity=0.8)
    forest(p, rnd, -10, 360, 716, 50, 52, '#2e6232', 18)
    forest(p, rnd, 560, 860, 720, 46, 50, '#2e6232', 18)
    for (x, y, r) in ((60, 330, 13), (700, 640, 12), (880, 300, 12)):
        bush(p, rnd, x, y, r, '#3e7434')


EXTRA_BACKGROUNDS['658'] = back_658


# --- 659: the last train: the village beside the line ---------------------------


def back_659(p):
    """The railway valley as drawn, with the village the villagers walk
    from: its two houses' yards, gardens and orchard above the road's far
    end, clear of the line and under the burning forest."""
    backgrounds.back_659(p)
    p.mine_from = len(p.out)
    rnd = random.Random(6592)
    for (hx, hy) in ((1000, 398), (1130, 386)):
        trodden(p, rnd, hx, hy - 4, 70, 20, '#8a7c5a', 0.85)
    garden(p, rnd, 940, 300, 1060, 340)
    garden(p, rnd, 1080, 290, 1200, 330)
    hedge(p, rnd, [(926, 352), (930, 282), (1230, 276), (1226, 346)], '#3e7434', 6)
    for (x, y) in ((1270, 330), (1320, 380), (1290, 420), (890, 330)):
        broadleaf(p, rnd, x, y, 15, '#4a8a3a')


EXTRA_BACKGROUNDS['659'] = back_659


# --- 660 and 667: the harbour town ---------------------------------------------


def harbour(p, rnd, edge=122, quay=176, stone='#9a968c', paving='#b0aca0'):
    """The harbour along the top: the sea with its ripples, the quay's wall
    of dressed stone with its coping, the paved quay with bollards and
    mooring rings, ladders down the wall."""
    p.rect(0, 0, W, edge, '#3f74b4', stroke=False, lit=False)
    for k in range(4):
        p.rect(0, edge - 30 + k * 7, W, 7, mix('#3f74b4', '#5a8cc8', k / 3.0), stroke=False, lit=False)
    water_ripples(p, rnd, (0, 4, W, edge - 6), 70, '#8ab4e0', 1.1, 8, 22)
    for _ in range(14):
        x = rnd.uniform(0, W)
        p.ellipse(x, edge - 3, rnd.uniform(10, 30), 1.6, 'foam', stroke=False, lit=False, opacity=0.6)
    # The wall's face below the coping, seen from above, and the coping.
    p.rect(0, edge, W, 10, dark(stone, 0.2), stroke=False, lit=False)
    for x in range(0, W, 26):
        p.line(x, edge, x, edge + 10, dark(stone, 0.35), 0.8)
    p.rect(0, edge + 10, W, quay - edge - 10, paving, stroke=False, lit=False)
    p.rect(0, edge + 10, W, 6, light(stone, 0.1), stroke=False, lit=False)
    p.line(0, edge + 16, W, edge + 16, dark(stone, 0.25), 1.0)
    for x in range(0, W, 22):
        p.line(x, edge + 16, x + 4, quay, dark(paving, 0.1), 0.8)
    for y in range(int(edge + 26), quay, 12):
        p.line(0, y, W, y, dark(paving, 0.08), 0.7)
    p.path(smooth(wavy(rnd, -20, W + 20, quay, 3, 40), closed=False), None, stroke=dark(paving, 0.3), width=1.6)
    for x in range(60, W, 170):
        x += rnd.uniform(-20, 20)
        shadow(p, x + 4, edge + 14, 7, 2.5, 0.25)
        p.rect(x - 5, edge + 5, 10, 9, '#3a3540', r=3, width=0.8)
        p.ellipse(x, edge + 5, 5, 2.2, '#5a5560', width=0.6)
    for x in range(140, W, 340):
        for k in range(4):
            p.line(x - 4, edge + 1 + k * 2.5, x + 4, edge + 1 + k * 2.5, 'steel2', 1.0)
        p.line(x - 4, edge, x - 4, edge + 10, 'steel2', 1.2)
        p.line(x + 4, edge, x + 4, edge + 10, 'steel2', 1.2)


def net_rack(p, x, y, w=60):
    """Nets hung to dry on a rack of poles, on (x, y)."""
    shadow(p, x + w / 2 + 6, y + 2, w * 0.55, 3, 0.18)
    for k in range(4):
        px = x + k * w / 3.0
        p.line(px, y, px, y - 22, '#5a3e26', 2.0)
    p.line(x - 2, y - 21, x + w + 2, y - 21, '#5a3e26', 1.6)
    for k in range(3):
        x0 = x + k * w / 3.0 + 2
        x1 = x + (k + 1) * w / 3.0 - 2
        p.path('M %s Q %s %s L %s Q %s %s Z' % (_pt(x0, y - 20), _pt((x0 + x1) / 2, y - 16), _pt(x1, y - 20),
                                                _pt(x1 - 2, y - 4), _pt((x0 + x1) / 2, y - 1), _pt(x0 + 2, y - 4)),
               '#5a7a8a', stroke='#3a5260', lit=False, width=0.8, opacity=0.85)
        for j in range(1, 4):
            p.line(x0 + 1, y - 20 + j * 4, x1 - 1, y - 20 + j * 4, '#3a5260', 0.5)


def cobbles(p, rnd, cx, cy, rx, ry, color='#a8a496'):
    """A cobbled yard: its soft edge and rows of setts."""
    blob(p, rnd, cx, cy, rx, ry, color, opacity=0.95, jag=0.08)
    for _ in range(int(rx * ry / 40)):
        a, d = rnd.uniform(0, 6.3), rnd.uniform(0, 0.92)
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        p.rect(x - 2.5, y - 1.5, 5, 3, rnd.choice([dark(color, 0.08), light(color, 0.08)]), stroke=False,
               lit=False)


def crack(p, rnd, x, y, a, n, ground):
    pts = [(x, y)]
    for _ in range(n):
        x += 12 * math.cos(a) + rnd.uniform(-4, 4)
        y += 12 * math.sin(a) + rnd.uniform(-4, 4)
        pts.append((x, y))
    p.poly(pts, None, stroke='#3a3028', width=2.2, closed=False)
    p.poly([(px + 1, py + 1.5) for (px, py) in pts], None, stroke=light(ground, 0.2), width=0.8, closed=False)


def back_660(p):
    rnd = random.Random(660)
    clear = Clear(MAIN_ROAD)
    grass(p, rnd, clear, 170, '#6aa446', n_tufts=150, patches=14)
    harbour(p, rnd)
    # The yards of the houses along the quay road: cobbles round the
    # standing ones, rubble strewn where three fell, soot round the two
    # that burn.
    for (x, y) in ((330, 592), (330, 322), (470, 322)):
        cobbles(p, rnd, x, y, 66, 22)
    cobbles(p, rnd, 755, 324, 56, 20)
    for (x, y) in ((520, 592), (900, 592), (900, 322)):
        cobbles(p, rnd, x, y, 70, 24, '#a09c90')
        stones_in(p, rnd, None, x - 80, y - 20, x + 80, y + 24, 10, 'stone', 3, 6)
    scorch(p, rnd, 640, 330, 80, 30)
    scorch(p, rnd, 1040, 590, 80, 30)
    # Cracks of the aftershock across the ground, none over the road.
    for (x, y, a, n) in ((560, 260, 0.4, 6), (1000, 380, -0.3, 5), (230, 640, 0.2, 5), (700, 660, -0.5, 5),
                         (1200, 300, 0.9, 4)):
        crack(p, rnd, x, y, a, n, '#6aa446')
    for x in (380, 980):
        net_rack(p, x, 166)
    # The harbour town's low walls and gardens between the yards.
    hedge(p, rnd, [(580, 230), (700, 226)], '#3e7434', 6)
    hedge(p, rnd, [(980, 238), (1120, 232)], '#3e7434', 6)
    for (x, y, r) in ((60, 300, 13), (1320, 420, 14), (40, 680, 12), (1180, 690, 13), (700, 720, 11)):
        bush(p, rnd, x, y, r)


EXTRA_BACKGROUNDS['660'] = back_660


# --- 661: the poisoned brook ----------------------------------------------------


def chem_tank(p, x, gy, r, h, color='#c8ccd4'):
    """An upright storage tank on (x, gy), its ladder and domed top."""
    shadow(p, x + r * 0.5, gy + 2, r * 1.2, r * 0.3, 0.2)
    p.path('M %s L %s Q %s %s L %s Q %s %s Z' % (_pt(x - r, gy), _pt(x - r, gy - h), _pt(x, gy - h - r * 0.5),
                                                _pt(x + r, gy - h), _pt(x + r, gy), _pt(x, gy + r * 0.3),
                                                _pt(x - r, gy)), color, width=1.0)
    p.line(x + r * 0.5, gy, x + r * 0.5, gy - h, 'steel2', 0.9)
    for k in range(1, int(h / 5)):
        p.line(x + r * 0.4, gy - k * 5, x + r * 0.6, gy - k * 5, 'steel2', 0.6)
    p.rect(x - r, gy - h * 0.55, 2 * r, 3, 'teal', stroke=False, lit=False)


def back_661(p):
    rnd = random.Random(661)
    clear = Clear(MAIN_ROAD)
    backgrounds.sky(p, 0, 80, '#a8c0d0', '#d8e4ec')
    grass(p, rnd, clear, 76, '#6aa446', n_tufts=160, patches=14)
    # The chemical works beyond the brook: a fenced yard of tanks and a
    # chimney, the drains that feed the taps.
    p.rect(360, 84, 700, 64, '#a8a89c', stroke=False, lit=False)
    for (x, r, h) in ((440, 18, 40), (500, 16, 34), (820, 18, 40), (880, 16, 34)):
        chem_tank(p, x, 140, r, h)
    p.rect(640, 100, 80, 40, '#b8a898', width=1.0)
    p.poly([(636, 100), (724, 100), (734, 92), (646, 92)], 'roof_grey', width=0.8)
    p.rect(700, 40, 12, 56, '#9a8a80', width=1.0)
    p.rect(699, 40, 14, 5, '#7a6a60', stroke=False, lit=False)
    fence(p, [(360, 150), (1060, 150)], 'steel2', 10, 10)
    # The brook along the picture, dirty where the taps' drains run in.
    top = wavy(rnd, -20, W + 20, 164, 3, 50)
    bottom = wavy(rnd, -20, W + 20, 214, 3, 50)
    river(p, rnd, top, bottom, deep='water2', shallow='water', bank='#5e6a44')
    water_ripples(p, rnd, (0, 170, W, 208), 46, '#9ac4ec', 1.1, 8, 18)
    for x in range(20, W, 54):
        reeds(p, rnd, x + rnd.uniform(-12, 12), 218 + rnd.uniform(-2, 2), 4)
    # The taps' pipes up from the road's side to where they run into the
    # brook, an outfall of stone at each.
    for tx in (480, 920):
        pipe(p, [(tx, 300), (tx, 250), (tx + 6, 222)], 7, 'steel2')
        p.rect(tx - 12, 214, 30, 10, '#9a968c', width=0.9)
        p.ellipse(tx + 6, 214, 5, 2, '#2e2a2a', stroke=False, lit=False)
        trodden(p, rnd, tx, 312, 30, 10, '#8a9060', 0.8)
    # The blasting shed below the road, its charge lying at its door.
    trodden(p, rnd, 624, 596, 54, 16, '#8a8a6a', 0.9)
    shed(p, 650, 588)
    # The crane's depot's yard, its ruts.
    trodden(p, rnd, 340, 592, 84, 26, '#9a9070', 0.85)
    for (x, y) in ((300, 420), (700, 540), (1160, 540), (860, 380)):
        if clear.ok(x, y, 8):
            p.ellipse(x, y, 14, 3.5, '#7a90a0', stroke=dark('#6aa446', 0.3), width=0.6, opacity=0.8)
    for (x, y, r) in ((60, 300, 13), (1320, 420, 14), (40, 680, 12), (1180, 690, 13), (900, 700, 11)):
        bush(p, rnd, x, y, r)
    stones_in(p, rnd, clear, 0, 240, W, 760, 14, 'stone', 3, 6)


EXTRA_BACKGROUNDS['661'] = back_661


# --- 662: the robbers' night ----------------------------------------------------


def outcrop(p, rnd, x0, x1, top, foot, color='#7e7a70', moss=None):
    """A bank of rock cut into the slope: a ragged top edge over a face of
    blocks and clefts, lit on the left, darker to the right, boulders on
    its brow and fallen stones at its foot."""
    xs = [x0]
    while xs[-1] < x1:
        xs.append(min(x1, xs[-1] + rnd.uniform(16, 34)))
    top_pts = [(x, top + rnd.uniform(-16, 16) + (18 if i in (0, len(xs) - 1) else 0)) for i, x in enumerate(xs)]
    outline = [(x0 - 14, foot + 4)] + top_pts + [(x1 + 14, foot + 4)]
    p.poly(outline + [(x1, foot + 6), (x0, foot + 6)], color, stroke=dark(color, 0.45), lit=False, width=1.0)
    n = len(top_pts) - 1
    for i in range(n):
        (ax, ay), (bx, by) = top_pts[i], top_pts[i + 1]
        t = i / float(max(1, n - 1))
        c = mix(light(color, 0.18), dark(color, 0.18), t)
        c = light(c, 0.06) if i % 2 else c
        p.poly([(ax, ay), (bx, by), (bx - 1, foot - 2), (ax + 1, foot - 2)], c, stroke=False, lit=False)
        p.line(bx, by + 2, bx + rnd.uniform(-2, 2), foot - 4, dark(color, 0.45), 1.0)
        for _ in range(rnd.randint(0, 2)):
            y = rnd.uniform(min(ay, by) + 10, foot - 8)
            p.line(ax + 3, y, bx - 3, y + rnd.uniform(-3, 3), dark(color, 0.25), 0.8)
    p.poly(top_pts, None, stroke=light(color, 0.3), width=1.6, closed=False)
    if moss:
        for (x, y) in top_pts[1:-1]:
            if rnd.random() < 0.6:
                p.ellipse(x, y - 1, rnd.uniform(6, 12), 3, moss, stroke=False, lit=False)
    for (x, y) in top_pts[1:-1:3]:
        rock(p, rnd, x + rnd.uniform(-6, 6), y - 2, rnd.uniform(5, 8), color)
    for _ in range(int((x1 - x0) / 26)):
        rock(p, rnd, rnd.uniform(x0, x1), foot + rnd.uniform(0, 10), rnd.uniform(3, 6), color)
    return top_pts


def fire_ring(p, rnd, x, y, rx=16):
    """Where a bonfire is laid: a ring of stones round ash, trodden earth."""
    trodden(p, rnd, x, y, rx * 2.4, rx * 0.9, '#6a5a40', 0.8)
    p.ellipse(x, y, rx * 0.8, rx * 0.3, '#4a4440', stroke=False, lit=False)
    for k in range(10):
        a = k * 2 * math.pi / 10
        rock(p, rnd, x + rx * math.cos(a), y + rx * 0.38 * math.sin(a), 3, 'stone')


def back_662(p):
    rnd = random.Random(662)
    clear = Clear(MAIN_ROAD)
    backgrounds.sky(p, 0, 90, '#5a7a6a', '#7a9a80')
    grass(p, rnd, clear, 86, '#4a7e36', n_tufts=150, patches=16)
    forest(p, rnd, -10, W + 10, 100, 70, 60, '#24502a', 14)
    # The rock cutting the den is dug into, in the wood above the road.
    outcrop(p, rnd, 440, 690, 176, 256, '#767268', '#3e6a30')
    cave(p, rnd, 560, 256, 36, 26, '#767268', None, True, '#6a5e44')
    # The two bonfires' rings below the road.
    fire_ring(p, rnd, 640, 572)
    fire_ring(p, rnd, 760, 602)
    # The transformer's yard and its line, the pond and the lighthouse.
    transformer_yard(p, rnd, 868, 638)
    a, b = power_pole(p, 1000, 666)
    a2, b2 = power_pole(p, 1090, 650)
    wire(p, (830, 590), a)
    wire(p, b, a2)
    wire(p, b2, (1132, 560), 6)
    lake(p, rnd, [(960, 780), (980, 710), (1060, 676), (1110, 652), (1180, 650), (1260, 664), (1330, 656),
                  (1380, 664), (1380, 780)], '#3e6ea4', 'water2', '#4e5240')
    for (x, y, r) in ((1140, 630, 14), (1116, 640, 10), (1166, 642, 11), (1130, 652, 8), (1158, 656, 8)):
        rock(p, rnd, x, y, r, '#7e7a70')
    trodden(p, rnd, 360, 592, 70, 22, '#5a8a44', 0.8)
    # The wood along the bottom, left of the yard.
    forest(p, rnd, -10, 560, 712, 56, 54, '#24502a', 16)
    for (x, y, r) in ((60, 330, 13), (1320, 420, 14), (700, 700, 11), (260, 400, 10)):
        bush(p, rnd, x, y, r, '#2e5e2a')
    stones_in(p, rnd, clear, 0, 280, W, 640, 10, 'stone', 3, 6)


EXTRA_BACKGROUNDS['662'] = back_662


# --- 663: the frozen quarry's blasting shed -------------------------------------


def back_663(p):
    """The frozen quarry as drawn, with the blasting shed whose charge lies
    on the snow above the pit's rim."""
    backgrounds.back_663(p)
    p.mine_from = len(p.out)
    rnd = random.Random(6632)
    trodden(p, rnd, 640, 586, 56, 12, '#dcd8d0', 0.9)
    footprints(p, rnd, 640, 586, 50, 10, 14, '#b0aca4')
    shed(p, 672, 578, w=50, h=28, roof='#7a7a84', snow=SNOW_LIT)


EXTRA_BACKGROUNDS['663'] = back_663


# --- 664: the crash on the runway -----------------------------------------------


def hangar(p, x, gy, w=150, h=54):
    """A hangar on (x, gy), its left end: a curved roof of sheeting, the
    great doors open a crack, its side in shade."""
    shadow(p, x + w / 2 + 12, gy + 2, w * 0.6, 6, 0.2)
    p.poly([(x + w, gy), (x + w + 18, gy - 12), (x + w + 18, gy - h - 12), (x + w, gy - h)], '#7a8290', width=1.0)
    p.rect(x, gy - h, w, h, '#a8b0ba', width=1.0)
    p.path('M %s Q %s %s L %s Q %s %s Z' % (_pt(x, gy - h), _pt(x + w / 2, gy - h - 30), _pt(x + w, gy - h),
                                            _pt(x + w + 18, gy - h - 12), _pt(x + w / 2 + 18, gy - h - 42),
                                            _pt(x + 18, gy - h - 12)), '#8a94a2', width=1.0)
    for k in range(1, 8):
        xx = x + w * k / 8.0
        p.line(xx, gy - h + 1, xx, gy - 1, '#9aa2ac', 0.8)
    p.rect(x + w * 0.2, gy - h * 0.85, w * 0.6, h * 0.85, '#7a828e', width=1.0)
    p.rect(x + w * 0.48, gy - h * 0.85, w * 0.04, h * 0.85, '#2e2a32', stroke=False, lit=False)


def windsock(p, x, y):
    p.line(x, y, x, y - 40, 'steel2', 1.8)
    p.poly([(x, y - 40), (x + 22, y - 37), (x + 22, y - 31), (x, y - 33)], 'orange', width=0.8)
    for k in (7, 15):
        p.line(x + k, y - 39.5 + k * 0.13, x + k, y - 33 + k * 0.09, 'white', 2.0)


def back_664(p):
    rnd = random.Random(664)
    clear = Clear(MAIN_ROAD)
    backgrounds.sky(p, 0, 100, '#b0d8f0', '#e4f2fa')
    hills(p, rnd, 98, 14, '#8ab870', 160)
    grass(p, rnd, clear, 104, '#78ae4c', n_tufts=150, patches=14)
    # The airfield's fence along the far side.
    fence(p, [(-10, 128), (W + 10, 126)], 'steel2', 10, 12)
    # The apron and the hangar at the top left, a taxiway down to the
    # runway.
    pad(p, 380, 170, 820, 290, '#a0a0a0', seams=True)
    hangar(p, 430, 240)
    p.rect(560, 290, 60, 48, '#6a6a72', stroke=False, lit=False)
    p.line(590, 292, 590, 336, 'yellow', 1.6)
    windsock(p, 940, 300)
    # The runway beside the road: asphalt with white edges, the centre
    # line, the thresholds' stripes, lights along both sides. It begins
    # right of the workers' base, which stands on the grass by its end.
    rw0 = 262
    p.rect(rw0, 336, W - rw0, 74, '#5a5a66', stroke=False, lit=False)
    p.rect(rw0, 336, W - rw0, 3, '#f0f0f0', stroke=False, lit=False, opacity=0.85)
    p.rect(rw0, 407, W - rw0, 3, '#f0f0f0', stroke=False, lit=False, opacity=0.85)
    p.rect(rw0, 336, 3, 74, '#f0f0f0', stroke=False, lit=False, opacity=0.85)
    for x in range(rw0 + 78, W, 70):
        p.rect(x, 371, 38, 3, 'white', stroke=False, lit=False, opacity=0.85)
    for x0 in (rw0 + 12, 1300):
        for k in range(6):
            p.rect(x0, 344 + k * 10.5, 50, 5, 'white', stroke=False, lit=False, opacity=0.85)
    for x in range(rw0 + 8, W, 80):
        for y in (331, 415):
            p.circle(x, y, 2.0, 'fire2', stroke='#8a7a40', width=0.5)
    # The skid marks and gouges where the plane broke up, swinging off the
    # runway toward the road.
    for (x0, y0, x1, y1) in ((340, 372, 520, 392), (350, 384, 540, 404), (420, 360, 760, 396), (450, 376, 800, 404)):
        p.line(x0, y0, x1, y1, '#34323a', 3.0, opacity=0.7)
    for (x, y) in ((540, 424), (800, 426), (1020, 424)):
        blob(p, rnd, x - 20, y, 34, 7, '#5a4630', opacity=0.85, jag=0.25)
        blob(p, rnd, x - 24, y - 1, 24, 3.5, '#3e3024', opacity=0.8, jag=0.2)
        for _ in range(5):
            rock(p, rnd, x - 20 + rnd.uniform(-34, 34), y + rnd.uniform(-6, 6), rnd.uniform(2, 3.5), '#6a5438')
    # The burnt grass round the wreck's pieces and the fuel fire, the
    # spilt fuel's dark sheen by the wing.
    scorch(p, rnd, 660, 512, 110, 40)
    scorch(p, rnd, 860, 430, 60, 12)
    p.path(smooth(blob_pts(rnd, 612, 540, 40, 12)), '#2a2830', stroke=False, lit=False, opacity=0.8)
    p.path(smooth(blob_pts(rnd, 604, 538, 18, 5)), '#6a5a8a', stroke=False, lit=False, opacity=0.5)
    # The station's and the surgery's ground.
    trodden(p, rnd, 330, 592, 70, 22, '#8ab858', 0.8)
    trodden(p, rnd, 330, 322, 60, 14, '#8ab858', 0.8)
    for (x, y, r) in ((40, 560, 13), (1320, 560, 14), (60, 700, 12), (1180, 690, 13), (900, 700, 11)):
        bush(p, rnd, x, y, r)
    stones_in(p, rnd, clear, 0, 500, W, 760, 8, 'stone', 3, 5)


EXTRA_BACKGROUNDS['664'] = back_664


# --- 665: the gorge at dusk -----------------------------------------------------


def back_665(p):
    rnd = random.Random(665)
    clear = Clear(MAIN_ROAD)
    backgrounds.sky(p, 0, 110, '#e0a878', '#f4dcb8')
    hills(p, rnd, 100, 24, '#9a9a6a', 120)
    hills(p, rnd, 108, 10, '#8a9a58', 160)
    grass(p, rnd, clear, 112, '#7a9e48', n_tufts=160, patches=16)
    # The stream from the hills at the right, past the den, down into the
    # gorge near the horizon.
    top = [(722, 150), (800, 156), (900, 170), (1000, 180), (1100, 174), (1200, 168), (1300, 176), (1400, 172)]
    bottom = [(722, 156), (800, 166), (900, 182), (1000, 194), (1100, 188), (1200, 182), (1300, 190), (1400, 186)]
    river(p, rnd, top, bottom, deep='water2', shallow='water', bank='#7a6a48')
    water_ripples(p, rnd, (820, 172, W, 186), 14, '#9ac4ec', 1.0, 6, 12)
    # The den by the stream, in a heap of rock.
    cave(p, rnd, 1100, 214, 38, 24, '#8a7a66', None, True, '#a08a60')
    # The gorge from the near edge to the horizon, under the bridge.
    gorge(p, rnd, 720, 104, 96, 6, wall='#8a705a', floor='#5e5044')
    # The shepherds' hill at the lower right, the dusty track up to it
    # from the road past the garage.
    mound(p, rnd, 1010, 652, 170, 70, '#86a450')
    track = [(900, 498), (910, 540), (936, 580), (960, 612), (990, 636)]
    p.path(smooth(track, closed=False), None, stroke='#9a9478', width=26, opacity=0.45)
    p.path(smooth(track, closed=False), None, stroke='#b4ae94', width=18, opacity=0.7)
    ruts(p, rnd, track, '#8a7650', 2.6, 6)
    trodden(p, rnd, 1000, 648, 70, 22, '#b0aa8c', 0.7)
    footprints(p, rnd, 1000, 648, 60, 18, 16, '#7a6a48')
    # The depot's and the garage's yards, the station's ground.
    trodden(p, rnd, 440, 332, 80, 24, '#a89a70', 0.85)
    trodden(p, rnd, 840, 332, 74, 22, '#a89a70', 0.85)
    trodden(p, rnd, 320, 592, 64, 20, '#8aa858', 0.8)
    # Long evening shadows of the bushes, rocks in the grass.
    for (x, y, r) in ((60, 300, 13), (1320, 420, 14), (60, 690, 12), (600, 700, 12), (280, 400, 10)):
        shadow(p, x + r * 2.4, y + r * 0.3, r * 2.4, r * 0.35, 0.16)
        bush(p, rnd, x, y, r, '#5a7a34')
    stones_in(p, rnd, clear, 0, 230, W, 760, 16, '#9a8a78', 3, 7)


EXTRA_BACKGROUNDS['665'] = back_665


# --- 667: the harbour fire ------------------------------------------------------


def pallets(p, x, y, n=2):
    """Empty pallets stacked on (x, y): slatted boards seen from above."""
    for k in range(n):
        yy = y - k * 3
        p.rect(x, yy - 8, 22, 10, '#6a4a2c', stroke='#3a2a1a', lit=False, width=0.7)
        for j in range(4):
            p.line(x + 1, yy - 7 + j * 2.6, x + 21, yy - 7 + j * 2.6, '#8a6a44', 1.0)


def warehouse_yard(p, rnd, cx, foot, w=170, d=70, scorched=False):
    """The paved yard of a warehouse on the quay, (cx, foot) the building's
    foot: kerbed setts, its loading dock's edge, pallets by the wall, soot where it burns."""
    x0, x1 = cx - w / 2, cx + w / 2
    y0, y1 = foot - d * 0.7, foot + d * 0.3
    p.rect(x0 + 3, y0 + 3, w, y1 - y0, '#000000', stroke=False, lit=False, opacity=0.12)
    p.rect(x0, y0, w, y1 - y0, '#a4a096', stroke='#7a766c', lit=False, width=1.2)
    for _ in range(int(w * (y1 - y0) / 60)):
        x, y = rnd.uniform(x0 + 3, x1 - 6), rnd.uniform(y0 + 3, y1 - 4)
        p.rect(x, y, 5, 3, rnd.choice(['#9a968c', '#aeaaa0']), stroke=False, lit=False)
    # The loading dock: a raised edge of timber along the yard's front.
    p.rect(x0 + 8, y1 - 9, w - 16, 6, '#5a3e26', stroke='#3a2a1a', lit=False, width=0.8)
    for k in range(1, 6):
        bx = x0 + 8 + k * (w - 16) / 6.0
        p.line(bx, y1 - 9, bx, y1 - 3, '#3a2a1a', 0.7)
    pallets(p, x1 - 34, foot - 4, 3)
    pallets(p, x1 - 34, foot + 12, 1)
    if scorched:
        scorch(p, rnd, cx, foot - 4, w * 0.42, d * 0.4)


def quay_rails(p, y, x0=0, x1=W):
    """The quay's railway: sleepers and two rails along row y."""
    for x in range(int(x0), int(x1), 12):
        p.rect(x, y - 6, 4, 12, '#6a4a30', stroke=False, lit=False)
    for off in (-3.5, 3.5):
        p.line(x0, y + off, x1, y + off, '#5a6a7c', 1.6)
        p.line(x0, y + off - 0.6, x1, y + off - 0.6, '#c8ccd4', 0.6)


def paving(p, rnd, pts, color='#aaa69a'):
    """A paved ground of setts inside the outline pts: rows of stones with
    staggered joints, a few darker and lighter ones."""
    p.path(smooth(pts), color, stroke=dark(color, 0.25), lit=False, width=1.2)
    xs = [x for x, y in pts]
    ys = [y for x, y in pts]
    for y in range(int(min(ys)) + 6, int(max(ys)), 9):
        row = [x for x in range(int(min(xs)), int(max(xs)), 11) if inside(pts, x, y) and inside(pts, x + 11, y)]
        if not row:
            continue
        p.line(row[0], y, row[-1] + 11, y, dark(color, 0.1), 0.7)
        for x in row:
            xo = x + (5 if (y // 9) % 2 else 0)
            p.line(xo, y - 8, xo, y, dark(color, 0.08), 0.6)
    for _ in range(160):
        x, y = rnd.uniform(min(xs), max(xs)), rnd.uniform(min(ys), max(ys))
        if inside(pts, x, y) and inside(pts, x + 10, y + 8):
            p.rect(x, y - 8, 10, 8, rnd.choice([dark(color, 0.05), light(color, 0.05)]), stroke=False, lit=False)


def back_667(p):
    rnd = random.Random(667)
    clear = Clear(MAIN_ROAD)
    grass(p, rnd, clear, 170, '#6aa446', n_tufts=60, patches=14)
    # The quay's paved ground from the water down past the road, the
    # warehouses' yards on it; grass only beyond.
    paving(p, rnd, [(-20, 160), (W + 20, 160), (W + 20, 250), (1200, 262), (1120, 300), (880, 304), (800, 300),
                    (420, 300), (360, 270), (200, 250), (-20, 240)])
    harbour(p, rnd)
    quay_rails(p, 160)
    # The warehouses' yards along the quay road: the two behind it and the
    # net shed's, the two in front; four of them burn.
    warehouse_yard(p, rnd, 480, 338, 140, 64, True)
    warehouse_yard(p, rnd, 640, 338, 140, 64, True)
    warehouse_yard(p, rnd, 560, 598, 170, 70, True)
    warehouse_yard(p, rnd, 900, 598, 170, 70, True)
    # The net shed's yard: nets hung to dry on racks, floats heaped.
    cobbles(p, rnd, 770, 326, 52, 18)
    net_rack(p, 730, 282, 48)
    for k in range(6):
        p.circle(798 + (k % 3) * 5, 300 - (k // 3) * 4, 2.6, 'red', stroke='#6a2a22', width=0.6)
    # The sailor's end of the quay: bollards and a coil of rope.
    for (x, y) in ((1040, 300), (1140, 310)):
        shadow(p, x + 4, y + 2, 7, 2.5, 0.25)
        p.rect(x - 5, y - 9, 10, 9, '#3a3540', r=3, width=0.8)
        p.ellipse(x, y - 9, 5, 2.2, '#5a5560', width=0.6)
    p.ellipse(1090, 330, 9, 4, None, stroke='#c8b890', width=2.0)
    p.ellipse(1090, 330, 5, 2, None, stroke='#c8b890', width=1.6)
    # The station's and the surgery's ground.
    cobbles(p, rnd, 320, 592, 66, 22)
    cobbles(p, rnd, 320, 322, 60, 20)
    for (x, y, r) in ((60, 300, 13), (1320, 420, 14), (40, 680, 12), (1180, 690, 13), (720, 700, 11)):
        bush(p, rnd, x, y, r)


EXTRA_BACKGROUNDS['667'] = back_667


# --- 668: the mine town after the landslide -------------------------------------


def headframe(p, x, gy, h=90):
    """A mine's winding tower on (x, gy): two legs braced, the wheel at its
    head, the engine house's roof beside it."""
    shadow(p, x + 20, gy + 2, 34, 5, 0.2)
    for dx in (-16, 16):
        p.line(x + dx, gy, x + dx * 0.3, gy - h, '#4a4048', 2.6)
    for k in range(1, 5):
        y = gy - h * k / 5.0
        w = 16 - 11.2 * k / 5.0
        p.line(x - w, y, x + w, y, '#4a4048', 1.4)
        p.line(x - w, y, x + w - 2, y - h / 5.0, '#4a4048', 0.9)
    p.limb([(x + 6, gy - h * 0.55), (x + 34, gy)], '#4a4048', 2.0)
    p.circle(x, gy - h - 4, 10, None, stroke='#4a4048', width=2.2)
    p.line(x - 10, gy - h - 4, x + 10, gy - h - 4, '#4a4048', 1.0)
    p.line(x, gy - h - 14, x, gy - h + 6, '#4a4048', 1.0)
    p.rect(x + 24, gy - 30, 46, 30, '#9a7a6a', width=1.0)
    p.poly([(x + 20, gy - 30), (x + 47, gy - 46), (x + 74, gy - 30)], 'roof_grey', width=1.0)
    p.rect(x + 58, gy - 58, 7, 22, '#7a6a60', width=0.8)


def slag_heap(p, rnd, cx, gy, w, h, color='#5e5a5a'):
    """A heap of the mine's spoil: a dark cone, its left flank lit, rills
    down it, a cart track worn up its side."""
    p.path(smooth([(cx - w, gy + 4), (cx - w * 0.3, gy - h), (cx + w * 0.1, gy - h * 1.04), (cx + w, gy + 4)]),
           color, stroke=dark(color, 0.4), lit=False, width=1.0)
    p.path(smooth([(cx - w * 0.95, gy + 2), (cx - w * 0.3, gy - h * 0.98), (cx - w * 0.05, gy - h), (cx - w * 0.2,
                                                                                                gy)]),
           light(color, 0.14), stroke=False, lit=False, opacity=0.9)
    for _ in range(10):
        x = cx + rnd.uniform(-0.6, 0.6) * w
        p.line(x, gy - h * 0.8 + abs(x - cx) / w * h * 0.7, x + rnd.uniform(-6, 6), gy, dark(color, 0.2), 0.8)


def back_668(p):
    rnd = random.Random(668)
    clear = Clear(MAIN_ROAD)
    backgrounds.sky(p, 0, 100, '#c0bcb0', '#e8e2d6')
    crags(p, rnd, 100, 30, '#8a8478', 90)
    grass(p, rnd, clear, 106, '#74a448', n_tufts=150, patches=14)
    # The mountain's foot at the top right the slide came down from.
    slope = [(860, 80), (1000, 104), (1140, 96), (1300, 60), (1400, 50), (1400, 300), (1300, 250), (1180, 200),
             (1040, 160), (900, 120)]
    p.path(smooth(slope), '#8a8a78', stroke=False, lit=False)
    for k in range(6):
        y0 = 100 + k * 26
        p.path(smooth([(900 + k * 40, y0), (1100, y0 + 10 + k * 8), (1400, y0 + k * 12)], closed=False), None,
               stroke=light('#8a8a78', 0.12) if k % 2 else dark('#8a8a78', 0.12), width=2.0, opacity=0.8)
    for (x, y) in scatter(rnd, None, 1000, 100, 1366, 260, 40):
        if inside(slope, x, y):
            rock(p, rnd, x, y, rnd.uniform(3, 7), '#9a968c')
    # The mine at the top left: its winding tower and engine house, the
    # slag heap beside.
    slag_heap(p, rnd, 150, 232, 90, 70)
    headframe(p, 250, 240)
    trodden(p, rnd, 290, 250, 90, 16, '#7a7468', 0.8)
    # The old adit the robber hides in: a face of rock with the timbered
    # mouth of a disused working.
    outcrop(p, rnd, 560, 720, 150, 216, '#8a8478', '#5e8a3a')
    cave(p, rnd, 640, 216, 36, 28, '#8a8478', None, True, '#7a7060')
    # The landslide's tongue from the slope, across the road's line (the
    # road itself cleared) and down over the buried cottages.
    slide(p, rnd, [(1300, 150), (1200, 230), (1080, 300), (980, 360), (920, 400)], '#8e7050', 30)
    slide(p, rnd, [(900, 510), (930, 550), (970, 590), (1000, 624)], '#8e7050', 24)
    # Rubble of the cottage buried by the road's near side.
    stones_in(p, rnd, clear, 540, 580, 660, 630, 10, '#8a8278', 3, 6)
    # Stones of the slide strewn up to the road's edges.
    for (x, y) in scatter(rnd, clear, 820, 400, 1180, 540, 26, 2):
        rock(p, rnd, x, y, rnd.uniform(3, 6), '#8a8278')
    # The blasting shed beside where its charge lies.
    trodden(p, rnd, 764, 594, 54, 14, '#8a7a60', 0.9)
    shed(p, 792, 588)
    # The service buildings' ground.
    for (x, y) in ((330, 592), (330, 322), (470, 592), (470, 322)):
        trodden(p, rnd, x, y, 60, 18, '#8aa858', 0.8)
    for (x, y, r) in ((40, 320, 13), (1330, 560, 14), (60, 690, 12), (240, 700, 12)):
        bush(p, rnd, x, y, r)
    stones_in(p, rnd, clear, 0, 280, 560, 760, 10, 'stone', 3, 6)


EXTRA_BACKGROUNDS['668'] = back_668


# --- Registered with their translucent fills made cheap to rasterise -----------


def _fill_opacity(fn):
    """Draws with fn, then turns each translucent shape's opacity into the
    opacity of its fill and stroke: the same picture to the eye, but the
    rasteriser no longer paints every such shape on a layer of its own,
    which made a wood of firs take seconds. A drawing fn extends keeps its
    own shapes as they are (from p.mine_from on)."""
    def draw(p):
        fn(p)
        for i in range(getattr(p, 'mine_from', 0), len(p.out)):
            text = p.out[i]
            if text.startswith('<g'):
                continue
            p.out[i] = re.sub(r' opacity="([0-9.]+)"', r' fill-opacity="\1" stroke-opacity="\1"', text)
    return draw


for _d in (BACKGROUNDS, EXTRA_BACKGROUNDS):
    for _name in list(_d):
        _d[_name] = _fill_opacity(_d[_name])
