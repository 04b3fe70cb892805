"""Level backgrounds 623 to 646 drawn as pictures: each level's place as its
recipe's comment, its talks and its objects describe it. The roads are not
drawn here: the picture maker lays them over the drawing from the level's
own road points. Drawn in y down, 1366 by 768; a recipe's y up is turned
with Y()."""

import math
import os
import random
import re

from backgrounds import Y, rock, stones  # noqa: F401
from core import light, dark, mix

W, H = 1366, 768
HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.normpath(os.path.join(HERE, '..', '..', 'data', 'levels'))

# Main levels by name ("600") into texture__back, extra ones into
# extra__texture__back.
BACKGROUNDS = {}
EXTRA_BACKGROUNDS = {}


# --- The level a picture is drawn for -------------------------------------------


class Site:
    """The level's road points and objects, read from its description, so
    that a drawing keeps plain ground round the roads (the picture maker
    lays them over it) and puts yards and pads under the objects. All in
    drawing coordinates (y down)."""

    def __init__(self, name):
        self.pts = []
        self.objs = []
        text = open(os.path.join(LEVELS, 'level%03d.txt' % (int(name) - 600))).read()
        for line in text.splitlines():
            line = line.split('#', 1)[0].strip()
            if line.startswith('points'):
                for a, b in re.findall(r'(-?\d+),(-?\d+)', line):
                    self.pts.append((float(a), Y(float(b))))
                continue
            m = re.match(r'(\w+) id=\d+ at=(-?\d+),(-?\d+)(.*)$', line)
            if m:
                attrs = dict(re.findall(r'(\w+)="?([^" ]*)"?', m.group(4)))
                self.objs.append((m.group(1), float(m.group(2)), Y(float(m.group(3))), attrs))
        # Road points 40 apart are joined; a branch starts next to its
        # junction, never next to the point before it in the list.
        self.segs = []
        for i, a in enumerate(self.pts):
            for b in self.pts[i + 1:]:
                if math.hypot(a[0] - b[0], a[1] - b[1]) <= 58:
                    self.segs.append((a, b))

    def road(self, x, y):
        """The distance from (x, y) to the nearest road."""
        best = 1e9
        for (ax, ay), (bx, by) in self.segs:
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
        for (ax, ay) in self.pts:
            best = min(best, math.hypot(x - ax, y - ay))
        return best

    def clear(self, x, y, margin=50):
        return self.road(x, y) > margin

    def at(self, kind=None, name=None):
        for (k, x, y, a) in self.objs:
            if (kind is None or k == kind) and (name is None or a.get('name') == name):
                return x, y
        raise KeyError((kind, name))


def scatter(rnd, site, n, x0, y0, x1, y1, margin=50, keep=None):
    """n points in the box clear of the roads (and of keep(x, y) False)."""
    out = []
    tries = 0
    while len(out) < n and tries < n * 20:
        tries += 1
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if site is not None and not site.clear(x, y, margin):
            continue
        if keep is not None and not keep(x, y):
            continue
        out.append((x, y))
    return out


def outline(rnd, cx, cy, rx, ry, n=28, jit=0.1, rot=0.0):
    """A closed, irregular outline round (cx, cy): a soft natural edge."""
    ph = [rnd.uniform(0, 2 * math.pi) for _ in range(3)]
    pts = []
    for i in range(n):
        a = i * 2 * math.pi / n
        r = 1 + jit * (0.55 * math.sin(2 * a + ph[0]) + 0.3 * math.sin(5 * a + ph[1]) + 0.15 * math.sin(9 * a + ph[2]))
        x, y = rx * r * math.cos(a), ry * r * math.sin(a)
        c, s = math.cos(rot), math.sin(rot)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return pts


def inside(pts, x, y):
    """Whether (x, y) lies inside the polygon pts."""
    c = False
    n = len(pts)
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            c = not c
    return c


def smooth(p, pts, fill, stroke=False, width=1.0, opacity=None, closed=True, lit=False):
    """A polygon through pts drawn with rounded corners (quadratic curves
    through the midpoints), for edges that are not ruler-straight."""
    n = len(pts)
    if n < 3:
        return
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    if closed:
        d = 'M %.1f %.1f' % mids[-1]
        for i in range(n):
            d += ' Q %.1f %.1f %.1f %.1f' % (pts[i][0], pts[i][1], mids[i][0], mids[i][1])
        d += ' Z'
    else:
        d = 'M %.1f %.1f' % pts[0]
        for i in range(1, n - 1):
            d += ' Q %.1f %.1f %.1f %.1f' % (pts[i][0], pts[i][1], mids[i][0], mids[i][1])
        d += ' L %.1f %.1f' % pts[-1]
        fill = None
    p.path(d, fill, stroke=stroke, width=width, opacity=opacity, lit=lit)


def patch(p, rnd, cx, cy, rx, ry, color, opacity=None, jit=0.14, stroke=False, width=1.0):
    smooth(p, outline(rnd, cx, cy, rx, ry, jit=jit), color, stroke=stroke, width=width, opacity=opacity)


# --- Sky and far land ---------------------------------------------------------


def sky(p, bottom, c0, c1, rnd, clouds=4, cloud='#ffffff', steps=14):
    for i in range(steps):
        t = i / float(steps - 1)
        p.rect(0, bottom * i / float(steps), W, bottom / float(steps) + 1, mix(c0, c1, t), stroke=False, lit=False)
    for _ in range(clouds):
        x, y = rnd.uniform(60, W - 60), rnd.uniform(bottom * 0.15, bottom * 0.55)
        s = rnd.uniform(0.7, 1.3)
        for k in range(5):
            dx = (k - 2) * 22 * s + rnd.uniform(-6, 6)
            r = (18 - abs(k - 2) * 4) * s
            p.ellipse(x + dx, y - r * 0.3, r * 1.4, r * 0.8, cloud, stroke=False, lit=False, opacity=0.55)
        p.ellipse(x, y + 4 * s, 60 * s, 7 * s, dark(cloud, 0.06), stroke=False, lit=False, opacity=0.35)


def hills(p, base, amp, color, rnd, n=6, top_light=None):
    """Rolling hills along the drawing row base, filled down to the bottom."""
    xs = [-80 + i * (W + 160) / float(n) for i in range(n + 1)]
    pts = [(x, base - rnd.uniform(0.35, 1.0) * amp) for x in xs]
    d = 'M -80 %d L %.1f %.1f' % (H, pts[0][0], pts[0][1])
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        d += ' C %.1f %.1f %.1f %.1f %.1f %.1f' % (x0 + (x1 - x0) * 0.4, y0, x0 + (x1 - x0) * 0.6, y1, x1, y1)
    d += ' L %d %d Z' % (W + 80, H)
    p.path(d, color, stroke=False, lit=False)
    if top_light:
        for (x, y) in pts:
            p.ellipse(x - 30, y + 10, 70, 8, top_light, stroke=False, lit=False, opacity=0.45)
    return pts


def rough(rnd, a, b, depth, amount):
    """The line from a to b broken by midpoint displacement: a rocky skyline."""
    if depth == 0:
        return [a]
    m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + rnd.uniform(-amount, amount))
    return rough(rnd, a, m, depth - 1, amount * 0.55) + rough(rnd, m, b, depth - 1, amount * 0.55)


def mountains(p, base, amp, color, rnd, step=90, snow=None, shade=None):
    """A range of peaks along the row base, uneven and rocky, lit on their
    left flanks, shaded on their right; snow on the highest."""
    x = -60.0
    peaks = []
    while x < W + 120:
        peaks.append((x, base - rnd.uniform(0.35, 1.0) ** 0.7 * amp))
        x += step * rnd.uniform(0.6, 1.4)
    valleys = []
    for i in range(len(peaks) - 1):
        (ax, ay), (bx, by) = peaks[i], peaks[i + 1]
        t = rnd.uniform(0.35, 0.65)
        valleys.append((ax + (bx - ax) * t, max(ay, by) + (base - max(ay, by)) * rnd.uniform(0.15, 0.5)))
    line = []
    for i in range(len(valleys)):
        line += rough(rnd, peaks[i], valleys[i], 3, amp * 0.12)
        line += rough(rnd, valleys[i], peaks[i + 1], 3, amp * 0.12)
    line.append(peaks[-1])
    p.poly([(-60, H)] + line + [(W + 120, H)], color, stroke=False, lit=False)
    sh = shade or dark(color, 0.18)
    for i in range(len(valleys)):
        (px, py), (vx, vy) = peaks[i], valleys[i]
        seg = [pt for pt in line if px <= pt[0] <= vx]
        foot = (px + (vx - px) * 0.25, base + 2)
        p.poly(seg + [(vx, vy), (vx - (vx - px) * 0.1, base + 2), foot], sh, stroke=False, lit=False, opacity=0.85)
    if snow:
        for (px, py) in peaks:
            if py < base - amp * 0.6:
                d = (base - py) * 0.28
                p.poly([(px - d * 0.9, py + d), (px - d * 0.5, py + d * 0.7), (px - d * 0.3, py + d * 0.95), (px, py),
                        (px + d * 0.7, py + d * 0.85), (px + d * 0.35, py + d * 0.7), (px + d * 0.1, py + d)],
                       snow, stroke=False, lit=False)
    return peaks


def treeline(p, rnd, x0, x1, y, size, color, dense=1.0, fir=False):
    """A wood seen from afar: crowns in a row along y (their feet)."""
    x = x0
    while x < x1:
        s = size * rnd.uniform(0.75, 1.2)
        if fir:
            p.poly([(x - s * 0.45, y), (x, y - s * 1.6), (x + s * 0.45, y)], color, stroke=False, lit=False)
            p.poly([(x - s * 0.1, y - s * 0.2), (x, y - s * 1.6), (x - s * 0.45, y)], light(color, 0.12),
                   stroke=False, lit=False, opacity=0.7)
        else:
            p.circle(x, y - s * 0.7, s * 0.75, color, stroke=False, lit=False)
            p.circle(x - s * 0.25, y - s * 0.95, s * 0.35, light(color, 0.12), stroke=False, lit=False, opacity=0.8)
        x += s * rnd.uniform(0.55, 0.95) / dense


# --- The ground ---------------------------------------------------------------


def sunlight(p, top, strength=0.1):
    """The light from the upper left over everything below the row top:
    lighter there, a shade deepening to the lower right."""
    p.raw('<defs><linearGradient id="sun" x1="0" y1="0" x2="1" y2="1">'
          '<stop offset="0" stop-color="#ffffff" stop-opacity="%.2f"/>'
          '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0"/>'
          '<stop offset="1" stop-color="#000000" stop-opacity="%.2f"/></linearGradient></defs>' % (
              strength, strength))
    p.rect(0, top, W, H - top, 'url(#sun)', stroke=False, lit=False)


def ground(p, top, base, rnd, site=None, tufts=260, tuft='#4e8e38', speck=None, light_patches=14, dark_patches=14):
    """Grass (or any ground) from the row top down: soft patches of a lighter
    and a darker shade, tufts, and the light falling from the upper left."""
    p.rect(0, top, W, H - top, base, stroke=False, lit=False)
    for _ in range(dark_patches):
        patch(p, rnd, rnd.uniform(0, W), rnd.uniform(top + 30, H), rnd.uniform(60, 180), rnd.uniform(16, 40),
              dark(base, 0.05), opacity=0.8)
    for _ in range(light_patches):
        patch(p, rnd, rnd.uniform(0, W), rnd.uniform(top + 20, H), rnd.uniform(50, 150), rnd.uniform(12, 30),
              light(base, 0.05), opacity=0.8)
    sunlight(p, top)
    grass_tufts(p, rnd, site, tufts, 0, top + 12, W, H, tuft)
    if speck:
        for (x, y) in scatter(rnd, site, 120, 0, top + 10, W, H, 40):
            p.ellipse(x, y, rnd.uniform(1.5, 3), rnd.uniform(0.8, 1.4), speck, stroke=False, lit=False, opacity=0.7)


def grass_tufts(p, rnd, site, n, x0, y0, x1, y1, color, keep=None, size=1.0):
    for (x, y) in scatter(rnd, site, n, x0, y0, x1, y1, 44, keep):
        s = rnd.uniform(0.7, 1.3) * size
        p.path('M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f' % (
            x, y, x - 3 * s, y - 5 * s, x + 1, y, x + 1 + 0.5 * s, y - 7 * s, x + 2, y, x + 5 * s, y - 4 * s),
            None, stroke=color, width=1.1)


def snow_ground(p, top, rnd, site=None, base='#e8eef4', n=46):
    """Deep snow: drifts lying in long soft waves, a faint blue shade on
    their lee side (the lower right), the glitter of the crust."""
    p.rect(0, top, W, H - top, base, stroke=False, lit=False)
    for _ in range(n):
        x, y = rnd.uniform(-40, W + 40), rnd.uniform(top + 10, H + 10)
        rx, ry = rnd.uniform(50, 130), rnd.uniform(6, 12)
        patch(p, rnd, x + 10, y + 5, rx, ry, '#d8e0ea', opacity=0.6, jit=0.3)
        patch(p, rnd, x, y, rx * 0.92, ry * 0.8, '#f6f9fc', opacity=0.8, jit=0.3)
    sunlight(p, top, 0.08)
    for (x, y) in scatter(rnd, site, 90, 0, top + 10, W, H, 36):
        p.circle(x, y, rnd.uniform(0.6, 1.2), '#ffffff', stroke=False, lit=False, opacity=0.9)


def yard(p, rnd, cx, cy, rx, ry, color, edge=None, opacity=None):
    """Trodden ground under a building or round a fire: a soft edge, a rim
    of worn grass."""
    patch(p, rnd, cx, cy, rx * 1.08, ry * 1.12, edge or dark(color, 0.12), opacity=0.5)
    patch(p, rnd, cx, cy, rx, ry, color, opacity=opacity, jit=0.1)
    patch(p, rnd, cx - rx * 0.15, cy - ry * 0.2, rx * 0.55, ry * 0.45, light(color, 0.08), opacity=0.7)


def gravel(p, rnd, cx, cy, rx, ry, n, color='#8e8a84'):
    for _ in range(n):
        a, d = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.uniform(0, 1))
        p.ellipse(cx + rx * d * math.cos(a), cy + ry * d * math.sin(a), rnd.uniform(1.2, 2.6), rnd.uniform(0.8, 1.5),
                  color, stroke=False, lit=False, opacity=0.8)


def pad(p, cx, cy, w, h, color='#a8a8a4', kerb=None, slabs=2):
    """A concrete pad seen from above at the view's slant: a kerb on its
    front, joints between its slabs, its shadow to the lower right."""
    x0, y0 = cx - w / 2, cy - h / 2
    p.rect(x0 + 3, y0 + 4, w, h, '#000000', stroke=False, lit=False, opacity=0.14, r=2)
    p.rect(x0, y0 + 3, w, h, kerb or dark(color, 0.28), stroke=False, lit=False, r=2)
    p.rect(x0, y0, w, h, color, stroke=dark(color, 0.35), width=0.9, r=2)
    for i in range(1, slabs):
        p.line(x0 + w * i / slabs, y0 + 1, x0 + w * i / slabs, y0 + h - 1, dark(color, 0.15), 0.8)
    p.line(x0 + 2, y0 + 1.5, x0 + w - 2, y0 + 1.5, light(color, 0.3), 1.0)


def fence(p, pts, color='#7a5a3c', post=9, gap=12, rails=2):
    """A wooden fence along the polyline pts: posts and rails."""
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        ln = math.hypot(bx - ax, by - ay)
        n = max(1, int(ln / gap))
        for k in range(n + 1):
            x, y = ax + (bx - ax) * k / n, ay + (by - ay) * k / n
            p.line(x, y, x, y - post, color, 1.6)
        for r in range(rails):
            o = post * (0.35 + 0.45 * r)
            p.line(ax, ay - o, bx, by - o, color, 1.0)


def hedge(p, rnd, pts, color='#3f7a34', r=7):
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        ln = math.hypot(bx - ax, by - ay)
        n = max(1, int(ln / (r * 1.1)))
        for k in range(n + 1):
            x, y = ax + (bx - ax) * k / n, ay + (by - ay) * k / n
            rr = r * rnd.uniform(0.85, 1.15)
            p.ellipse(x + 2, y + 2, rr, rr * 0.75, dark(color, 0.3), stroke=False, lit=False)
            p.ellipse(x, y, rr, rr * 0.75, color, stroke=False, lit=False)
            p.ellipse(x - rr * 0.3, y - rr * 0.3, rr * 0.45, rr * 0.3, light(color, 0.18), stroke=False, lit=False)


def bush(p, rnd, x, y, r, color='#3d7d36'):
    p.ellipse(x + r * 0.3, y + r * 0.25, r * 1.2, r * 0.45, '#000000', stroke=False, lit=False, opacity=0.16)
    for k in range(4):
        a = k * 1.7
        p.circle(x + math.cos(a) * r * 0.45, y - r * 0.35 + math.sin(a) * r * 0.25, r * 0.62, color,
                 stroke=dark(color, 0.35), width=0.7)
    p.circle(x - r * 0.25, y - r * 0.55, r * 0.28, light(color, 0.2), stroke=False, lit=False)


def tree(p, rnd, x, y, r, color='#3d7d36', trunk='#6a4226'):
    """A broad-leaved tree seen from the slant: its shadow to the lower
    right, a short trunk, a crown of lit clumps."""
    p.ellipse(x + r * 0.5, y + 1, r * 1.1, r * 0.32, '#000000', stroke=False, lit=False, opacity=0.18)
    p.rect(x - r * 0.1, y - r * 0.9, r * 0.2, r * 0.9, trunk, width=0.7)
    for (dx, dy, s) in ((-0.4, -1.3, 0.62), (0.4, -1.3, 0.62), (0, -1.75, 0.68), (0, -1.15, 0.6)):
        p.circle(x + dx * r, y + dy * r, s * r, color, stroke=dark(color, 0.4), width=0.7)
    p.circle(x - r * 0.3, y - r * 1.85, r * 0.25, light(color, 0.22), stroke=False, lit=False)
    p.circle(x - r * 0.55, y - r * 1.45, r * 0.18, light(color, 0.18), stroke=False, lit=False)


def fir(p, x, y, h, color='#2f6a3a', snow=None):
    p.ellipse(x + h * 0.2, y + 1, h * 0.3, h * 0.08, '#000000', stroke=False, lit=False, opacity=0.18)
    p.rect(x - h * 0.04, y - h * 0.2, h * 0.08, h * 0.2, '#5a3a22', stroke=False, lit=False)
    for i in range(3):
        yb = y - h * (0.12 + i * 0.26)
        ww = h * (0.34 - i * 0.08)
        p.poly([(x - ww, yb), (x, yb - h * 0.42), (x + ww, yb)], color if i % 2 == 0 else light(color, 0.08),
               stroke=dark(color, 0.4), width=0.7)
        p.poly([(x - ww, yb), (x, yb - h * 0.42), (x - ww * 0.2, yb)], light(color, 0.15), stroke=False,
               lit=False, opacity=0.6)
        if snow:
            p.poly([(x - ww * 0.8, yb - 2), (x - ww * 0.3, yb - h * 0.15), (x, yb - h * 0.4), (x + ww * 0.3,
                    yb - h * 0.14), (x + ww * 0.75, yb - 2), (x, yb - h * 0.08)], snow, stroke=False, lit=False,
                   opacity=0.95)


def stump(p, x, y, r=5, color='#6a4a30'):
    p.ellipse(x + 2, y + 2, r * 1.3, r * 0.5, '#000000', stroke=False, lit=False, opacity=0.16)
    p.rect(x - r, y - r * 0.9, r * 2, r * 0.9, color, width=0.7)
    p.ellipse(x, y - r * 0.9, r, r * 0.4, '#c8a070', stroke=dark(color, 0.3), width=0.7)


def crack(p, rnd, x, y, n, step, color, width=1.6, angle=0.0):
    """A fissure in the ground, a few branches off it."""
    pts = [(x, y)]
    for _ in range(n):
        angle += rnd.uniform(-0.6, 0.6)
        x += math.cos(angle) * step
        y += math.sin(angle) * step * 0.6
        pts.append((x, y))
    p.poly(pts, None, stroke=dark(color, 0.5), width=width + 1.2, closed=False, opacity=0.6)
    p.poly(pts, None, stroke='#2e2622', width=width, closed=False)
    for (bx, by) in pts[1:-1:2]:
        a = angle + rnd.choice((-1, 1)) * rnd.uniform(0.6, 1.2)
        p.line(bx, by, bx + math.cos(a) * step * 0.6, by + math.sin(a) * step * 0.4, '#2e2622', width * 0.6)
    return pts


def ripples(p, rnd, cx, cy, rx, ry, n, color, inside=None):
    for _ in range(n):
        a, d = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.uniform(0, 0.85))
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        if inside is not None and not inside(x, y):
            continue
        w = rnd.uniform(8, 22)
        p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f' % (
            x, y, x + w / 4, y - 2.5, x + w / 2, y, x + 3 * w / 4, y + 2.5, x + w, y), None, stroke=color, width=1.1)


def water_body(p, rnd, pts, deep='#3e76b4', water='#4a86c8', bank='#8a7a5a', glint='#8ab8e4', reeds=True):
    """A pond or lake inside the outline pts: a muddy bank, the water,
    darker toward its far (upper) shore, glints and ripples, reeds."""
    xs, ys = [x for x, _ in pts], [y for _, y in pts]
    cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
    grow = [(cx + (x - cx) * 1.04 + 2, cy + (y - cy) * 1.1 + 3) for (x, y) in pts]
    smooth(p, grow, bank)
    smooth(p, pts, water)
    inner = [(cx + (x - cx) * 0.8, cy + (y - cy) * 0.7 - (max(ys) - min(ys)) * 0.08) for (x, y) in pts]
    smooth(p, inner, deep, opacity=0.55)
    top = [(x, y) for (x, y) in pts if y < cy]
    smooth(p, [(cx + (x - cx) * 0.97, cy + (y - cy) * 0.94) for (x, y) in pts], None, stroke='#dff2ff',
           width=1.4, opacity=0.5)
    rx, ry = (max(xs) - min(xs)) / 2, (max(ys) - min(ys)) / 2
    for _ in range(5):
        x, y = cx + rnd.uniform(-0.5, 0.3) * rx, cy + rnd.uniform(-0.4, 0.3) * ry
        p.ellipse(x, y, rnd.uniform(20, 50), rnd.uniform(2, 4), glint, stroke=False, lit=False, opacity=0.6)
    ripples(p, rnd, cx, cy, rx * 0.9, ry * 0.85, int(rx * ry / 700) + 6, glint)
    if reeds:
        for (x, y) in rnd.sample(top, min(4, len(top))) + rnd.sample(pts, min(4, len(pts))):
            for k in range(5):
                dx = (k - 2) * 2.5
                p.line(x + dx, y + 2, x + dx * 1.6, y - 10 - rnd.uniform(0, 5), '#5a7a34', 1.2)
            p.ellipse(x + 1, y - 11, 1.4, 3, '#6a4226', stroke=False, lit=False)
    return cx, cy


def bricks(p, rnd, cx, cy, rx, ry, n, color='#b8664a'):
    """Bricks and tiles thrown about by a fall, lying in the grass."""
    for _ in range(n):
        a, d = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.uniform(0.15, 1))
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        c = rnd.choice((color, dark(color, 0.15), '#a09890'))
        p.poly([(x - 3, y - 1.5), (x + 3, y - 2.5), (x + 3.5, y + 1), (x - 2.5, y + 2)], c, stroke=dark(c, 0.45),
               width=0.5)


def garden_plot(p, rnd, x0, y0, x1, y1, lawn, street_side, broken=()):
    """A garden behind its fence: lawn, a hedge along the back, a picket
    fence on the sides and the street side (with gaps where it fell)."""
    p.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], lawn, stroke=False, lit=False, opacity=0.9)
    for _ in range(8):
        x, y = rnd.uniform(x0 + 8, x1 - 8), rnd.uniform(y0 + 8, y1 - 8)
        p.path('M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f' % (x, y, x + 5, y, x + 2, y + 3, x + 7, y + 3),
               None, stroke=light(lawn, 0.12), width=1.0, opacity=0.8)
    back, front = (y0, y1) if street_side == 'bottom' else (y1, y0)
    hedge(p, rnd, [(x0 + 6, back), (x1 - 6, back)], r=6)
    sides = [[(x0, y0 + 10), (x0, y1)], [(x1, y0 + 10), (x1, y1)]]
    for s in sides:
        fence(p, s, '#8a6a48', post=8, gap=14)
    # The street side in lengths, some of them knocked flat.
    n = 4
    for k in range(n):
        a, b = x0 + (x1 - x0) * k / n, x0 + (x1 - x0) * (k + 1) / n
        if k in broken:
            p.line(a + 2, front + 2, b - 3, front + 6, '#8a6a48', 1.6)
            p.line(a + 5, front + 1, b - 1, front + 4, '#7a5a3c', 1.2)
        else:
            fence(p, [(a, front), (b, front)], '#8a6a48', post=8, gap=9)


def back_630(p):
    rnd = random.Random(630)
    site = Site('630')
    sky(p, 150, '#b8c8d6', '#e6ecf0', rnd, clouds=3)
    hills(p, 148, 34, '#9cb89a', rnd, 5)
    treeline(p, rnd, 0, W, 150, 12, '#7aa070', dense=0.8)
    ground(p, 146, '#70a848', rnd, site, tufts=240, tuft='#558a38')
    # The town's gardens along the high street, their houses fallen in
    # (the ruins stand in them), the fences thrown down by the quake.
    above = [(520, 338, (1,)), (760, 338, (2, 3)), (880, 358, ())]
    below = [(640, 598, (0,)), (920, 598, (1, 2)), (1090, 598, ())]
    # The two upper gardens at 760 and 880 lie side by side: one plot
    # each, split by their fence.
    for (x, y, broken), (x0, x1) in zip(above, ((452, 592), (694, 820), (822, 950))):
        yard(p, rnd, x, y - 4, 56, 16, '#a09a88')
        garden_plot(p, rnd, x0, 244, x1, 412, '#7cb452', 'bottom', broken)
    for (x, y, broken), (x0, x1) in zip(below, ((572, 708), (852, 988), (1022, 1158))):
        garden_plot(p, rnd, x0, 522, x1, 668, '#7cb452', 'top', broken)
    for (x, y, broken) in above + below:
        yard(p, rnd, x, y - 2, 58, 16, '#a49c8a')
        gravel(p, rnd, x, y - 2, 66, 20, 30, '#8a8278')
        bricks(p, rnd, x + 10, y + 4, 78, 22, 16)
        # The dust of the fall settled over the grass in front.
        patch(p, rnd, x + 20, y + 14, 70, 14, '#b4ac98', opacity=0.4)
    # The kennel's run below the street and the surgery's forecourt above
    # it, by the base: both still stand.
    yard(p, rnd, 330, 600, 70, 22, '#a8946c')
    fence(p, [(250, 560), (250, 640), (410, 640), (410, 560)], '#8a6a48', post=9, gap=12)
    yard(p, rnd, 330, 344, 74, 22, '#b4aea0')
    for x in (282, 378):
        bush(p, rnd, x, 318, 9)
    # Fissures the quake opened across the gardens and the green, from the
    # street's edges outward; none crosses the street, which is mended.
    for (x, y, a) in ((600, 420, -1.9), (700, 418, -1.3), (980, 418, -1.6), (560, 520, 1.4), (800, 522, 1.7),
                      (1180, 520, 1.2), (240, 410, -2.2)):
        crack(p, rnd, x, y, 6, 16, '#4a3a2a', 1.4, a)
    # A lime tree and bushes at the green by the base, flowers round it.
    for (x, y, r) in ((120, 560, 12), (150, 600, 9), (1230, 350, 11), (1300, 560, 10), (460, 700, 9)):
        bush(p, rnd, x, y, r)
    stones(p, rnd, 1180, 600, 120, 60, 6, 'stone')


BACKGROUNDS['630'] = back_630


# --- 633: the quarry road over the gorge ------------------------------------------


def gorge(p, rnd, cx_at, half_at, top, bottom, horizon_notch=True):
    """A gorge cut into the ground from the bottom edge up to the horizon:
    its rims wander, its left wall lies in shade and its right one in the
    light, a stream runs along its floor between gravel banks. cx_at(y) and
    half_at(y) give its middle and half width at a drawing row; the walls
    close at the row top, where the gorge turns away behind the hills."""
    rows = [top + (bottom - top) * (i / 30.0) ** 1.15 for i in range(31)]
    left, right, fl, fr = [], [], [], []
    for y in rows:
        c, h = cx_at(y), half_at(y)
        j = 0 if y < top + 6 else 1
        left.append((c - h + j * rnd.uniform(-4, 4), y))
        right.append((c + h + j * rnd.uniform(-4, 4), y))
        fh = h * 0.34
        fl.append((c - fh + j * rnd.uniform(-2, 2), y))
        fr.append((c + fh + j * rnd.uniform(-2, 2), y))
    # The shadow it casts on its floor and the walls.
    p.poly(left + list(reversed(right)), '#5a5048', stroke=False, lit=False)
    # The left wall, in shade: rock in strata that run down toward us.
    p.poly(left + list(reversed(fl)), '#6e6258', stroke=False, lit=False)
    p.poly(right + list(reversed(fr)), '#a8998a', stroke=False, lit=False)
    for k in range(1, 5):
        t = k / 5.0
        lp = [(a[0] + (b[0] - a[0]) * t, a[1]) for a, b in zip(left, fl)]
        rp = [(a[0] + (b[0] - a[0]) * t, a[1]) for a, b in zip(right, fr)]
        p.poly(lp[2:], None, stroke='#5a5048', width=1.0, closed=False, opacity=0.7)
        p.poly(rp[2:], None, stroke=light('#a8998a', 0.18) if k % 2 else '#8e8072', width=1.0, closed=False,
               opacity=0.8)
    # Ledges and cracks in the walls.
    for side, col, lit_col in ((left, fl), '#54483e', '#7e7266'), ((right, fr), '#7e7064', '#c4b6a6'):
        pass
    for (wall, floor, c1, c2) in ((left, fl, '#52463c', '#84786c'), (right, fr, '#807264', '#c8baa8')):
        for _ in range(22):
            i = rnd.randint(3, len(rows) - 2)
            t = rnd.uniform(0.15, 0.85)
            x = wall[i][0] + (floor[i][0] - wall[i][0]) * t
            y = rows[i]
            ln = (floor[i][0] - wall[i][0]) * 0.25
            p.line(x, y, x + ln, y + abs(ln) * 0.5, c1, 1.2)
            p.line(x, y - 1.2, x + ln * 0.7, y - 1.2 + abs(ln) * 0.35, c2, 0.8)
    # The floor: gravel banks and the stream between them.
    p.poly(fl + list(reversed(fr)), '#9a9284', stroke=False, lit=False)
    sl = [(a[0] + (b[0] - a[0]) * 0.22, a[1]) for a, b in zip(fl, fr)]
    sr = [(a[0] + (b[0] - a[0]) * 0.8, a[1]) for a, b in zip(fl, fr)]
    smooth(p, sl + list(reversed(sr)), '#4a86c8')
    smooth(p, [(x + (y - top) * 0.004, y) for (x, y) in sl[4:]] + list(reversed(sr[4:])), '#3e76b4', opacity=0.35)
    for i in range(4, len(rows) - 1):
        if rnd.random() < 0.8:
            x = sl[i][0] + (sr[i][0] - sl[i][0]) * rnd.uniform(0.2, 0.7)
            w = (sr[i][0] - sl[i][0]) * rnd.uniform(0.15, 0.3)
            y = rows[i]
            p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (x, y, x + w / 2, y - 2, x + w, y), None, stroke='#dff2ff',
                   width=1.0, opacity=0.8)
    for _ in range(26):
        i = rnd.randint(6, len(rows) - 1)
        side = rnd.choice((0, 1))
        a, b = (fl[i], sl[i]) if side == 0 else (sr[i], fr[i])
        x = a[0] + (b[0] - a[0]) * rnd.uniform(0.1, 0.9)
        rock(p, rnd, x, rows[i], rnd.uniform(2, 2 + 5 * (rows[i] - top) / (bottom - top)), 'stone')
    if horizon_notch:
        # Far off, the gorge cuts a notch into the hill it comes from.
        (lx, ly), (rx, ry) = left[0], right[0]
        c = (lx + rx) / 2
        p.poly([(lx - 6, ly + 1), (c - 2, ly - 26), (c + 3, ly - 26), (rx + 6, ry + 1)], '#6e6258', stroke=False,
               lit=False)
        p.poly([(c + 3, ly - 26), (rx + 6, ry + 1), (c + 4, ry + 1)], '#a8998a', stroke=False, lit=False)
        p.poly([(c - 2, ly - 24), (c + 2, ly - 24), (c + 3, ly + 1), (c - 3, ly + 1)], '#4a86c8', stroke=False,
               lit=False, opacity=0.8)
    # The rims: a lip of turf over each edge, tufts hanging.
    p.poly(left, None, stroke='#4e7a34', width=3.0, closed=False)
    p.poly(right, None, stroke='#4e7a34', width=3.0, closed=False)
    p.poly([(x + 2, y) for (x, y) in left], None, stroke='#3a3028', width=1.2, closed=False, opacity=0.7)
    p.poly([(x - 2, y) for (x, y) in right], None, stroke='#e0d4c0', width=1.2, closed=False, opacity=0.6)
    for (x, y) in left[3::2] + right[3::2]:
        p.line(x, y, x + rnd.uniform(-3, 3), y + rnd.uniform(4, 8), '#4e7a34', 1.2)


def back_633(p):
    rnd = random.Random(633)
    site = Site('633')
    sky(p, 148, '#bcd0e0', '#eaf0f4', rnd, clouds=3)
    # Grey crags behind the quarry country.
    mountains(p, 140, 60, '#b4b8c2', rnd, 130, shade='#9ea2ae')
    mountains(p, 150, 36, '#9c9ea4', rnd, 100, shade='#86888e')
    # The hill the gorge comes down from.
    p.path('M 380 152 C 520 150 600 118 720 116 C 840 114 930 146 1100 152 Z', '#86a262', stroke=False, lit=False)
    p.path('M 560 140 C 620 126 680 120 720 119 C 700 124 640 132 600 146 Z', '#98b470', stroke=False, lit=False)
    ground(p, 146, '#7aa048', rnd, site, tufts=220, tuft='#5a8434')
    # The crane depot's yard by the stone and the garage's on the far side.
    yard(p, rnd, 440, 346, 78, 26, '#a89c84')
    gravel(p, rnd, 440, 346, 74, 24, 50)
    yard(p, rnd, 846, 346, 72, 24, '#a89c84')
    gravel(p, rnd, 846, 346, 70, 22, 40)
    # The quarry: a pale floor sunk below the meadow at the lower right,
    # grey faces in steps along its back, the track's ramp down through
    # them at x 960, spoil and cut blocks on its floor.
    qx0, qx1, qtop, qfloor = 862, 1330, 560, 600
    back = [(qx0, qtop + 40)]
    for i in range(13):
        x = qx0 + 20 + (qx1 - qx0 - 40) * i / 12.0
        back.append((x, qtop + rnd.uniform(-6, 6)))
    back.append((qx1, qtop + 30))
    floor = [(qx1 - 10, qfloor + 20), (qx1 + 20, 700), (qx1 - 30, H + 10), (qx0 + 20, H + 10), (qx0 - 14, 700),
             (qx0 + 10, qfloor + 30)]
    p.poly(back + [(qx1 + 20, 700), (qx1 - 30, H + 10), (qx0 + 20, H + 10), (qx0 - 14, 700)], '#8c8880',
           stroke=False, lit=False)
    # The faces: two benches, lit from the left, shaded on their right.
    for k, (dy, c) in enumerate(((0, '#9a968e'), (26, '#aaa69c'))):
        pts = [(x, y + dy) for (x, y) in back]
        p.poly(pts + [(x, y + 22) for (x, y) in reversed(pts)], c, stroke=False, lit=False)
        for (x, y) in pts[1:-1]:
            p.line(x, y + 3, x + rnd.uniform(-4, 4), y + 18, dark(c, 0.2), 1.0)
        p.poly(pts, None, stroke=light(c, 0.3), width=1.4, closed=False)
    smooth(p, [(qx0 + 30, 654), (qx1 - 40, 650), (qx1 - 10, 720), (qx1 - 40, H + 5), (qx0 + 20, H + 5),
               (qx0 + 4, 720)], '#d8d0c0')
    smooth(p, [(qx0 + 80, 664), (qx1 - 90, 662), (qx1 - 70, 720), (qx0 + 70, 724)], '#e2dccc', opacity=0.7)
    # The ramp: ground sloping down through the faces where the track runs.
    p.poly([(925, 552), (995, 552), (1000, 660), (920, 660)], '#b8ae98', stroke=False, lit=False)
    p.poly([(925, 552), (935, 552), (930, 660), (920, 660)], '#8a8270', stroke=False, lit=False)
    p.poly([(985, 552), (995, 552), (1000, 660), (990, 660)], '#cfc6b2', stroke=False, lit=False)
    # The dust lying on the dry track in the trigger zone.
    for _ in range(10):
        p.ellipse(960 + rnd.uniform(-34, 34), 600 + rnd.uniform(-40, 50), rnd.uniform(10, 20), rnd.uniform(3, 5),
                  '#d8d0bc', stroke=False, lit=False, opacity=0.35)
    for (x, y) in ((1160, 700), (1200, 716), (1250, 690), (1120, 730), (1290, 740)):
        p.rect(x, y - 9, 20, 11, '#b0aca4', stroke=dark('#b0aca4', 0.4), width=0.8)
        p.rect(x, y - 11, 20, 3, light('#b0aca4', 0.3), stroke=False, lit=False)
    for _ in range(22):
        rock(p, rnd, rnd.uniform(qx0 + 40, qx1 - 40), rnd.uniform(690, 760), rnd.uniform(2.5, 6), '#b4b0a8')
    # The gorge across the valley at x 720, under the road's bridge: its
    # span at the road is the bridge's.
    gorge(p, rnd, lambda y: 720 + 10 * math.sin((y - 150) / 90.0) * (y - 150) / 600.0,
          lambda y: 12 + 52 * ((y - 146) / 322.0) ** 0.9 if y < 468 else 64 + (y - 468) * 0.12, 146, H + 4)
    # Grass and stones about.
    stones(p, rnd, 200, 560, 300, 120, 8, 'stone')
    for (x, y, r) in ((120, 560, 11), (300, 650, 9), (560, 620, 10), (1250, 360, 12), (1010, 250, 9), (260, 260, 8)):
        bush(p, rnd, x, y, r)


BACKGROUNDS['633'] = back_633


# --- Farmland and villages far off ----------------------------------------------


def field(p, quad, color, rows=10, furrow=None, opacity=None, rnd=None, ears=None):
    """A field in a four-cornered plot (a, b, c, d in turn), its rows
    running from the a-b edge to the d-c edge in strips of two shades,
    a worn rim round it; ears of grain when asked."""
    a, b, c, d = quad
    p.poly([(a[0] - 3, a[1] - 3), (b[0] + 3, b[1] - 3), (c[0] + 3, c[1] + 3), (d[0] - 3, d[1] + 3)],
           dark(color, 0.2), stroke=False, lit=False, opacity=0.5)
    p.poly(quad, color, stroke=False, lit=False, opacity=opacity)
    fc = furrow or dark(color, 0.12)

    def at(t, u):
        top = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        bot = (d[0] + (c[0] - d[0]) * t, d[1] + (c[1] - d[1]) * t)
        return top[0] + (bot[0] - top[0]) * u, top[1] + (bot[1] - top[1]) * u

    for i in range(rows):
        t0, t1 = i / float(rows), (i + 0.45) / float(rows)
        p.poly([at(t0, 0), at(t1, 0), at(t1, 1), at(t0, 1)], light(color, 0.08), stroke=False, lit=False,
               opacity=0.8)
        if i:
            (x0, y0), (x1, y1) = at(t0, 0), at(t0, 1)
            p.line(x0, y0, x1, y1, fc, 1.2, opacity=0.8)
    if ears and rnd is not None:
        for _ in range(ears):
            x, y = at(rnd.uniform(0.02, 0.98), rnd.uniform(0.03, 0.97))
            p.line(x, y, x + 1, y - 4, dark(color, 0.22), 1.0, opacity=0.7)
    # The light on the plot's upper left edge.
    p.line(a[0], a[1], b[0], b[1], light(color, 0.25), 1.4, opacity=0.8)
    p.line(a[0], a[1], d[0], d[1], light(color, 0.18), 1.2, opacity=0.8)


def far_town(p, rnd, x0, x1, y, s=1.0, church=None, roofs=('#b04a3a', '#8a4a40', '#6a6a74', '#5a6a8a')):
    """Roofs of a village on the skyline, small with distance, a church
    tower among them: the place the level's road comes from."""
    x = x0
    while x < x1:
        w = rnd.uniform(12, 20) * s
        h = rnd.uniform(7, 11) * s
        wall = rnd.choice(('#e8dcc4', '#dcd0bc', '#f0e6d2'))
        p.rect(x, y - h, w, h, wall, stroke=False, lit=False)
        p.rect(x + w * 0.6, y - h, w * 0.4, h, dark(wall, 0.12), stroke=False, lit=False)
        roof = rnd.choice(roofs)
        p.poly([(x - 1.5, y - h), (x + w / 2, y - h - w * 0.45), (x + w + 1.5, y - h)], roof, stroke=False, lit=False)
        p.poly([(x + w / 2, y - h - w * 0.45), (x + w + 1.5, y - h), (x + w / 2, y - h)], dark(roof, 0.15),
               stroke=False, lit=False)
        p.rect(x + w * 0.25, y - h * 0.6, 2 * s, 2.5 * s, '#6a7a8a', stroke=False, lit=False)
        x += w + rnd.uniform(2, 10) * s
    if church is not None:
        cx = church
        p.rect(cx - 5 * s, y - 30 * s, 10 * s, 30 * s, '#dcd0bc', stroke=False, lit=False)
        p.rect(cx + 1 * s, y - 30 * s, 4 * s, 30 * s, '#c4b8a4', stroke=False, lit=False)
        p.poly([(cx - 6 * s, y - 30 * s), (cx, y - 46 * s), (cx + 6 * s, y - 30 * s)], '#6a6a74', stroke=False,
               lit=False)
        p.rect(cx - 1.5 * s, y - 26 * s, 3 * s, 4 * s, '#4a5a6a', stroke=False, lit=False)


def trail(p, pts, color, width=3.0, opacity=0.8):
    """A foot trail the units do not walk: a thin worn line in the grass."""
    smooth(p, pts, None, stroke=color, width=width, opacity=opacity, closed=False)


# --- 623: the smoking hill -----------------------------------------------------


def back_623(p):
    rnd = random.Random(623)
    site = Site('623')
    sky(p, 150, '#c0d8ea', '#eaf2f8', rnd, clouds=3)
    hills(p, 150, 30, '#a4c094', rnd, 5)
    far_town(p, rnd, 30, 250, 152, 1.0, church=150)
    treeline(p, rnd, 260, 560, 152, 11, '#7fa46a')
    ground(p, 146, '#7aa848', rnd, site, tufts=220, tuft='#5a8a3a')
    # The dry hill above the road: burnt brown by the summer, lit on its
    # left flank, the row of trees climbing it to the hiker at its top.
    hill = [(520, 418), (560, 392), (600, 360), (680, 300), (760, 262), (850, 238), (930, 236), (1010, 262),
            (1080, 318), (1140, 372), (1190, 404), (1220, 420), (1120, 428), (1000, 420), (880, 428), (760, 420),
            (640, 428)]
    smooth(p, hill, '#a09e5c')
    smooth(p, [(560, 404), (620, 352), (700, 296), (780, 260), (860, 240), (900, 250), (800, 300), (700, 360),
               (640, 412)], '#b0b06c', opacity=0.8)
    smooth(p, [(960, 250), (1020, 270), (1090, 330), (1150, 390), (1100, 412), (1040, 350), (980, 290)], '#8e8c50',
           opacity=0.7)
    # Its foot greens into the meadow.
    for x in range(540, 1220, 46):
        patch(p, rnd, x + rnd.uniform(-10, 10), 416 + rnd.uniform(-4, 6), rnd.uniform(40, 60), rnd.uniform(8, 14),
              '#8aa44e', opacity=0.7)
    grass_tufts(p, rnd, site, 110, 560, 250, 1170, 410, '#7e7c44',
                keep=lambda x, y: y > 250 + abs(x - 890) * 0.45)
    for (x, y) in scatter(rnd, site, 14, 600, 280, 1150, 400, 40, lambda x, y: y > 260 + abs(x - 890) * 0.5):
        rock(p, rnd, x, y, rnd.uniform(3, 6), '#a8a090')
    # The hiker's trail up from the foot of the hill to the top.
    trail(p, [(600, 412), (660, 380), (700, 350), (760, 330), (800, 300), (850, 284), (890, 270), (930, 262)],
          '#c4c296', 3.0)
    # The scorched grass round the first tree, ash where the fire lies.
    patch(p, rnd, 704, 312, 60, 22, '#6e6a48', opacity=0.7, jit=0.25)
    patch(p, rnd, 702, 313, 42, 14, '#5a4a34', opacity=0.7, jit=0.3)
    for _ in range(26):
        x, y = 704 + rnd.uniform(-48, 48), 312 + rnd.uniform(-16, 16)
        if ((x - 704) / 50.0) ** 2 + ((y - 312) / 18.0) ** 2 < 1:
            p.line(x, y, x + rnd.uniform(-2, 2), y - rnd.uniform(3, 6), '#2e2622', 1.0)
            p.ellipse(x + 3, y + 1, 2.5, 1.2, '#3a3430', stroke=False, lit=False, opacity=0.6)
    # The heliport's mown clearing and the smoke machine's gravel.
    yard(p, rnd, 420, 304, 74, 26, '#8cbc5c')
    yard(p, rnd, 520, 352, 34, 12, '#a89c84')
    gravel(p, rnd, 520, 352, 32, 11, 16)
    # The fire station's forecourt below the road.
    yard(p, rnd, 380, 602, 80, 24, '#aaa494')
    # A field of ripening wheat down at the right, a hedge round it.
    field(p, [(820, 560), (1300, 552), (1340, 700), (790, 712)], '#d0cc74', 14, '#b8b45e', rnd=rnd, ears=300)
    hedge(p, rnd, [(790, 716), (1340, 704)], r=6)
    hedge(p, rnd, [(816, 556), (1300, 548)], r=5)
    for (x, y, r) in ((110, 560, 11), (250, 660, 9), (560, 700, 10), (1250, 420, 11), (640, 560, 8), (280, 300, 9)):
        bush(p, rnd, x, y, r)


BACKGROUNDS['623'] = back_623


def fruit_tree(p, rnd, x, y, r, fruit='#d8433a'):
    tree(p, rnd, x, y, r, '#4f8f3a')
    for _ in range(6):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0.2, 0.8)
        p.circle(x + math.cos(a) * d * r * 0.9, y - r * 1.45 + math.sin(a) * d * r * 0.6, 1.6, fruit, stroke=False,
                 lit=False)


def branch(p, rnd, x, y, s=1.0, color='#6a4a30'):
    """A branch the storm tore off, lying in the grass, its leaves wilting."""
    a = rnd.uniform(-0.4, 0.4)
    x1, y1 = x + math.cos(a) * 26 * s, y + math.sin(a) * 8 * s
    p.limb([(x, y), ((x + x1) / 2, (y + y1) / 2 - 2), (x1, y1)], color, 2.2 * s)
    for k in range(3):
        t = 0.3 + k * 0.25
        bx, by = x + (x1 - x) * t, y + (y1 - y) * t
        p.limb([(bx, by), (bx + 6 * s, by - 6 * s)], color, 1.2 * s)
        p.ellipse(bx + 7 * s, by - 7 * s, 4 * s, 2.5 * s, '#6a9a3a', stroke=dark('#6a9a3a', 0.4), width=0.5)


# --- 625: the dusty track to the orchard -------------------------------------


def back_625(p):
    rnd = random.Random(625)
    site = Site('625')
    sky(p, 150, '#bcd2e0', '#e8f0f4', rnd, clouds=4)
    hills(p, 150, 32, '#a0ba88', rnd, 5)
    # A patchwork of far fields on the hills.
    for (x, w, c) in ((200, 120, '#b8c07a'), (420, 90, '#98b070'), (900, 140, '#c4bc7a'), (1120, 100, '#a0b878')):
        p.poly([(x, 150), (x + w, 150), (x + w - 16, 138), (x + 14, 136)], c, stroke=False, lit=False, opacity=0.8)
    treeline(p, rnd, 560, 860, 152, 10, '#7a9e66')
    ground(p, 146, '#86a84a', rnd, site, tufts=220, tuft='#667e34')
    # The farm's fields above the road: ploughed earth on the left, barley
    # on the right, hedges between them; the garage's yard among them.
    field(p, [(30, 200), (430, 196), (450, 404), (20, 410)], '#8e6c50', 16, '#74563c')
    field(p, [(700, 196), (980, 192), (990, 404), (690, 408)], '#d0cc7c', 12, '#b4b062', rnd=rnd, ears=260)
    hedge(p, rnd, [(20, 414), (450, 408)], r=6)
    hedge(p, rnd, [(690, 412), (990, 408)], r=6)
    hedge(p, rnd, [(458, 196), (458, 404)], r=5)
    yard(p, rnd, 560, 344, 84, 28, '#aca08a')
    gravel(p, rnd, 560, 344, 80, 26, 50)
    fence(p, [(476, 404), (476, 300), (644, 300), (644, 404)], '#7a5a3c', post=8, gap=14)
    # The meadow at the top of the field lane, paler and full of flowers.
    patch(p, rnd, 1150, 250, 170, 60, '#96b85a', opacity=0.9)
    for (x, y) in scatter(rnd, site, 50, 1000, 200, 1320, 300, 40):
        p.circle(x, y, 1.6, rnd.choice(('#f6f3ea', '#f6cc3a', '#e07a9a')), stroke=False, lit=False)
    # The orchard below the road: rows of fruit trees round the dry track,
    # the two pickers among them.
    for row, y in enumerate((590, 650, 720)):
        for x in range(720 + row * 20, 1340, 74):
            if site.clear(x, y - 10, 46) and site.clear(x, y - 30, 40):
                fruit_tree(p, rnd, x + rnd.uniform(-6, 6), y + rnd.uniform(-4, 4), 13)
    # The dry track: dust in the trigger zone, paler and cracked.
    patch(p, rnd, 880, 588, 70, 52, '#c2b688', opacity=0.7)
    for _ in range(12):
        p.ellipse(880 + rnd.uniform(-56, 56), 588 + rnd.uniform(-40, 40), rnd.uniform(10, 22), rnd.uniform(3, 5),
                  '#ded2a8', stroke=False, lit=False, opacity=0.6)
    for _ in range(6):
        x, y = 880 + rnd.uniform(-50, 50), 588 + rnd.uniform(-36, 36)
        if not site.clear(x, y, 24):
            continue
        p.line(x, y, x + rnd.uniform(-8, 8), y + rnd.uniform(-3, 3), '#9a8c64', 1.0)
    # What the storm brought down: branches in the grass.
    for (x, y) in ((300, 560), (140, 650), (520, 600), (1200, 360), (380, 250), (860, 250)):
        branch(p, rnd, x, y)
    for (x, y, r) in ((90, 540, 11), (250, 700, 10), (600, 700, 9), (1300, 430, 10)):
        bush(p, rnd, x, y, r)
    stones(p, rnd, 160, 520, 300, 160, 6, 'stone')


BACKGROUNDS['625'] = back_625


# --- Dens, taps, pipes ------------------------------------------------------------


def outcrop(p, rnd, cx, cy, rx, ry, color='#9a9288', n=9):
    """A heap of big rocks, lit from the upper left, the back ones first."""
    pts = []
    for _ in range(n):
        a = rnd.uniform(math.pi, 2 * math.pi)
        d = rnd.uniform(0.2, 1.0)
        pts.append((cx + rx * d * math.cos(a), cy + ry * d * math.sin(a), rnd.uniform(0.5, 1.0)))
    for (x, y, s) in sorted(pts, key=lambda q: q[1]):
        rock(p, rnd, x, y, min(rx, ry) * 0.7 * s + 4, color)


def den_mouth(p, rnd, x, y, w=44, h=30, rockc='#8e867c', bank=None):
    """The mouth of a den behind the den's place at (x, y): a hollow under
    overhanging rock, dark inside, rocks heaped round and over it, the
    ground before it trodden bare."""
    if bank:
        patch(p, rnd, x, y - h * 0.6, w * 1.8, h * 1.3, bank, jit=0.2)
    outcrop(p, rnd, x, y - h * 0.7, w * 1.2, h * 1.1, rockc, 10)
    # The hollow: a dark arch, the rock's lip over it.
    p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z' % (
        x - w / 2, y - 2, x - w / 2, y - h, x, y - h, x + w / 2, y - h, x + w / 2, y - 2), dark(rockc, 0.4),
        stroke=dark(rockc, 0.55), width=1.0)
    p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z' % (
        x - w * 0.36, y - 1, x - w * 0.36, y - h * 0.8, x, y - h * 0.8, x + w * 0.36, y - h * 0.8, x + w * 0.36, y - 1),
        '#1e1a1c', stroke=False, lit=False)
    p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (x - w / 2 - 4, y - h * 0.8, x, y - h * 1.35, x + w / 2 + 4,
                                                 y - h * 0.8), None, stroke=light(rockc, 0.25), width=2.0)
    for k in (-1, 1):
        rock(p, rnd, x + k * w * 0.55, y - 3, 9, rockc)
    patch(p, rnd, x, y + 6, w * 0.8, 9, '#a8987a', opacity=0.7)


def burrow(p, rnd, x, y, r=9, bank='#c8b488'):
    """A snake's hole: a dark opening in a sandy bank among stones."""
    p.ellipse(x, y, r * 1.5, r * 0.8, dark(bank, 0.25), stroke=False, lit=False)
    p.ellipse(x + 1, y + 0.5, r, r * 0.5, '#2a2222', stroke=False, lit=False)
    p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (x - r * 1.4, y, x, y - r * 1.2, x + r * 1.4, y), None,
           stroke=light(bank, 0.2), width=1.6)


def pipe_run(p, pts, color='#8a9aac', width=6.0, supports=True):
    """A pipe above ground along pts, on low concrete blocks."""
    if supports:
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            ln = math.hypot(bx - ax, by - ay)
            for k in range(int(ln / 60) + 1):
                t = (k * 60 + 20) / ln if ln else 0
                if t > 1:
                    break
                x, y = ax + (bx - ax) * t, ay + (by - ay) * t
                p.rect(x - 5, y + width / 2 - 1, 10, 6, '#a8a8a4', stroke=dark('#a8a8a4', 0.4), width=0.6)
    p.poly([(x + 2, y + 3) for (x, y) in pts], None, stroke='#000000', width=width, closed=False, opacity=0.15)
    p.limb(pts, color, width)
    p.poly([(x, y - width * 0.25) for (x, y) in pts], None, stroke=light(color, 0.35), width=width * 0.25,
           closed=False)


def marker_post(p, x, y, color='yellow'):
    p.line(x, y, x, y - 12, '#5a5a5a', 1.8)
    p.rect(x - 2, y - 13, 4, 5, color, width=0.6)


# --- 626: the snakes' meadow ------------------------------------------------------


def back_626(p):
    rnd = random.Random(626)
    site = Site('626')
    sky(p, 150, '#b8ccd8', '#e6eef2', rnd, clouds=3)
    hills(p, 150, 30, '#9ab488', rnd, 5)
    # The gas works on the skyline: two holders and a flare stack.
    for (x, r) in ((1130, 18), (1180, 14)):
        p.rect(x - r, 150 - r * 1.3, r * 2, r * 1.3, '#b8bcc4', stroke=False, lit=False)
        p.rect(x + r * 0.3, 150 - r * 1.3, r * 0.7, r * 1.3, '#9ea2ac', stroke=False, lit=False)
        p.ellipse(x, 150 - r * 1.3, r, r * 0.3, '#c8ccd4', stroke=False, lit=False)
    p.rect(1222, 104, 4, 46, '#8a8e96', stroke=False, lit=False)
    treeline(p, rnd, 0, 600, 152, 11, '#78a068')
    ground(p, 146, '#78a84a', rnd, site, tufts=240, tuft='#5a8a38')
    # The sandy bank below the road, the snakes' den among its stones.
    bank = [(470, 560), (540, 530), (600, 524), (680, 524), (760, 540), (820, 580), (830, 660), (760, 720),
            (640, 736), (520, 720), (450, 650)]
    smooth(p, bank, '#b8a478')
    smooth(p, [(490, 566), (560, 540), (640, 532), (700, 540), (640, 560), (560, 580), (500, 620)], '#ccb88c',
           opacity=0.8)
    smooth(p, [(760, 560), (810, 600), (810, 660), (760, 700), (740, 640)], '#a08c62', opacity=0.7)
    for (x, y) in scatter(rnd, site, 26, 470, 540, 820, 720, 34,
                          lambda x, y: ((x - 640) / 170.0) ** 2 + ((y - 630) / 95.0) ** 2 < 1):
        rock(p, rnd, x, y, rnd.uniform(3, 8), '#a09a90')
    # The den at the track's end: a big hole in the bank, a heap of rocks
    # behind it, a few smaller holes about.
    outcrop(p, rnd, 560, 650, 50, 34, '#a09a90', 7)
    outcrop(p, rnd, 724, 652, 50, 34, '#a09a90', 7)
    outcrop(p, rnd, 640, 682, 70, 16, '#a09a90', 6)
    burrow(p, rnd, 640, 646, 20, '#b8a478')
    for (x, y) in ((560, 690), (730, 680), (700, 590), (575, 600)):
        burrow(p, rnd, x, y, 6, '#b8a478')
    # The buried gas main from the works to the two taps by the road: a
    # strip of paler grass with its marker posts, a plinth under each tap.
    for tx in (760, 1000):
        smooth(p, [(tx - 4, 410), (tx - 4, 300), (tx + 32, 220), (tx + 46, 150), (tx + 50, 150), (tx + 38, 222),
                   (tx + 4, 300), (tx + 4, 410)], '#6a9a40', opacity=0.6)
        for y in (300, 230, 170):
            marker_post(p, tx + 14 + (300 - y) * 0.3, y)
        p.rect(tx - 14, 420, 28, 10, '#a8a8a4', stroke=dark('#a8a8a4', 0.4), width=0.7, r=1)
        # The gas hisses out into the grass: it lies yellowed round them.
        patch(p, rnd, tx + 16, 412, 36, 12, '#a8a860', opacity=0.6)
    # The kennel's run by the base.
    yard(p, rnd, 440, 344, 70, 22, '#a8946c')
    fence(p, [(360, 300), (360, 410)], '#8a6a48', post=8, gap=12)
    fence(p, [(520, 300), (520, 410)], '#8a6a48', post=8, gap=12)
    fence(p, [(360, 300), (520, 300)], '#8a6a48', post=8, gap=12)
    for (x, y, r) in ((100, 560, 11), (260, 680, 9), (980, 640, 11), (1250, 380, 12), (1300, 660, 10),
                      (200, 250, 9), (620, 250, 8)):
        bush(p, rnd, x, y, r)
    stones(p, rnd, 900, 560, 300, 150, 6, 'stone')


BACKGROUNDS['626'] = back_626


def lawn_lot(p, rnd, x0, y0, x1, y1, lawn='#86bc58', path_x=None, front=None):
    """A house lot: a mown lawn in stripes, a fence round it, a path of
    slabs from the house to the front gate."""
    p.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], lawn, stroke=False, lit=False)
    for i in range(0, int(x1 - x0), 16):
        p.rect(x0 + i, y0, 8, y1 - y0, light(lawn, 0.06), stroke=False, lit=False)
    if path_x is not None:
        fy = y1 if front is None else front
        y = fy - 6
        while y > y0 + (y1 - y0) * 0.55:
            p.rect(path_x - 5, y - 4, 10, 6, '#c4c0b4', stroke=dark('#c4c0b4', 0.3), width=0.6, r=1)
            y -= 9
    fence(p, [(x0, y1), (x0, y0), (x1, y0), (x1, y1)], '#f0ece0', post=7, gap=10)
    if path_x is not None:
        fence(p, [(x0, y1), (path_x - 10, y1)], '#f0ece0', post=7, gap=10)
        fence(p, [(path_x + 10, y1), (x1, y1)], '#f0ece0', post=7, gap=10)


# --- 627: the growing street ------------------------------------------------------


def back_627(p):
    rnd = random.Random(627)
    site = Site('627')
    sky(p, 150, '#c0d6e4', '#eaf2f6', rnd, clouds=4)
    hills(p, 150, 26, '#a4c294', rnd, 5)
    far_town(p, rnd, 860, 1340, 152, 1.0, church=1040)
    treeline(p, rnd, 0, 420, 152, 11, '#7aa46a')
    ground(p, 146, '#7cb04c', rnd, site, tufts=200, tuft='#5e9040')
    # The new street's lots above the road: the first house's, the
    # sawmill's yard, the second house's; and the next lots pegged out
    # further on, still meadow.
    lawn_lot(p, rnd, 372, 250, 510, 412, path_x=446)
    yard(p, rnd, 600, 344, 70, 24, '#b0a48c')
    for _ in range(16):
        p.ellipse(600 + rnd.uniform(-60, 60), 350 + rnd.uniform(-16, 16), rnd.uniform(4, 9), 1.8, '#d8c8a0',
                  stroke=False, lit=False, opacity=0.7)
    lawn_lot(p, rnd, 690, 250, 830, 412, path_x=760)
    for x in (880, 1010, 1140):
        for (a, b) in ((x, 270), (x + 120, 270), (x, 400), (x + 120, 400)):
            p.line(a, b, a, b - 10, '#8a8078', 1.6)
        p.line(x, 265, x + 120, 265, '#e8e4da', 0.6, opacity=0.8)
    # The young trees of the lots.
    for (x, y) in ((392, 282), (500, 282), (710, 282), (820, 282)):
        tree(p, rnd, x, y, 8, '#5aa845')
    # The plot below the road: the ground dug over and levelled, pegs and
    # string at its corners, a heap of the dug soil beside it.
    patch(p, rnd, 600, 596, 92, 34, '#8a6e52', jit=0.08)
    patch(p, rnd, 600, 592, 74, 24, '#967a5c', jit=0.08)
    for (a, b) in ((516, 568), (684, 568), (516, 626), (684, 626)):
        p.line(a, b, a, b - 10, '#d8d4c8', 1.6)
    p.poly([(516, 562), (684, 562), (684, 620), (516, 620)], None, stroke='#f0ece0', width=0.7, opacity=0.8)
    patch(p, rnd, 730, 610, 26, 12, '#7a5e44', jit=0.2)
    # The green by the base: a round lawn, a flower bed, a lime tree.
    patch(p, rnd, 310, 580, 130, 48, '#8cc25c', jit=0.06)
    patch(p, rnd, 300, 600, 36, 12, '#6a4a32', jit=0.1)
    for _ in range(26):
        p.circle(300 + rnd.uniform(-30, 30), 600 + rnd.uniform(-8, 8), 1.8,
                 rnd.choice(('#d8433a', '#f6cc3a', '#f6f3ea', '#e07a9a')), stroke=False, lit=False)
    tree(p, rnd, 190, 600, 16, '#4a8a3c')
    for (x, y, r) in ((1300, 560, 11), (1000, 690, 10), (80, 460, 9), (1200, 360, 10), (820, 600, 9)):
        bush(p, rnd, x, y, r)


BACKGROUNDS['627'] = back_627


# --- Railways -----------------------------------------------------------------------


def railway(p, x0, y0, x1, y1, bed='#8a8078'):
    """A railway from (x0, y0) to (x1, y1), past both ends: the ballast
    bed, sleepers and two rails, lit on their upper edges."""
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy, ux

    def band(off0, off1, color, opacity=None):
        p.poly([(x0 - ux * 60 + nx * off0, y0 - uy * 60 + ny * off0),
                (x1 + ux * 60 + nx * off0, y1 + uy * 60 + ny * off0),
                (x1 + ux * 60 + nx * off1, y1 + uy * 60 + ny * off1),
                (x0 - ux * 60 + nx * off1, y0 - uy * 60 + ny * off1)], color, stroke=False, lit=False, opacity=opacity)

    band(-22, 22, '#000000', 0.08)
    band(-18, 18, bed)
    band(-18, -15, light(bed, 0.15))
    band(15, 18, dark(bed, 0.2))
    s = -50.0
    while s < ln + 50:
        cx, cy = x0 + ux * s, y0 + uy * s
        p.poly([(cx - ux * 3 + nx * 12, cy - uy * 3 + ny * 12), (cx + ux * 3 + nx * 12, cy + uy * 3 + ny * 12),
                (cx + ux * 3 - nx * 12, cy + uy * 3 - ny * 12), (cx - ux * 3 - nx * 12, cy - uy * 3 - ny * 12)],
               '#6a4a30', stroke=False, lit=False)
        s += 14
    for off in (-7, 7):
        band(off - 1.5, off + 1.5, '#5a6a7c')
        band(off - 1.5, off - 0.5, '#c8ccd4')
    return ux, uy, nx, ny


def track_y(x, at_x, at_y):
    """The drawing row of the train's track at x: it runs through the
    train's place at the game's slope, 3 down for 7 across."""
    return at_y + (x - at_x) * 3.0 / 7.0


def river(p, rnd, top_pts, bottom_pts, water='#4a86c8', bank='#8a7a5a', muddy=False):
    """A river between two wandering banks (lists of points, left to
    right): a muddy margin, the water darker in its middle, the current's
    ripples."""
    poly = top_pts + list(reversed(bottom_pts))
    smooth(p, [(x, y - 4) for (x, y) in top_pts] + list(reversed([(x, y + 3) for (x, y) in bottom_pts])), bank)
    smooth(p, poly, water)
    mid = [((a[0] + b[0]) / 2, (a[1] * 0.6 + b[1] * 0.4)) for a, b in zip(top_pts, bottom_pts)]
    smooth(p, [(x, y - 6) for (x, y) in mid] + list(reversed([(x, y + 8) for (x, y) in mid])), dark(water, 0.12),
           opacity=0.5)
    smooth(p, [(x, y + 2) for (x, y) in top_pts], None, stroke='#dff2ff', width=1.4, opacity=0.5, closed=False)
    for _ in range(int(len(top_pts) * 5)):
        i = rnd.randint(0, len(top_pts) - 2)
        t = rnd.uniform(0, 1)
        a, b = top_pts[i], bottom_pts[i]
        x = a[0] + rnd.uniform(0, top_pts[i + 1][0] - a[0])
        y = a[1] + (b[1] - a[1]) * rnd.uniform(0.2, 0.85)
        w = rnd.uniform(10, 24)
        p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (x, y, x + w / 2, y - 2.5, x + w, y), None,
               stroke='#c8a878' if muddy else '#8ab8e4', width=1.1, opacity=0.9)


# --- 628: the last train ----------------------------------------------------------


def back_628(p):
    rnd = random.Random(628)
    site = Site('628')
    sky(p, 150, '#b4c8d6', '#e2ecf2', rnd, clouds=5, cloud='#f0f2f4')
    mountains(p, 140, 44, '#a8b4b8', rnd, 140, shade='#96a2a8')
    hills(p, 150, 28, '#8eac7c', rnd, 5)
    # The valley's village up the lane, on the skyline at the right.
    far_town(p, rnd, 1040, 1340, 156, 1.2, church=1250)
    ground(p, 146, '#74a848', rnd, site, tufts=220, tuft='#568a36')
    # The village lane's hedges up to the skyline.
    for (x, y, r) in ((1086, 260, 9), (1160, 230, 8), (1090, 190, 7), (1152, 176, 6), (1084, 166, 5)):
        bush(p, rnd, x, y, r)
    # The river at the valley's foot, swollen, turning away under the
    # bank before the line.
    top = [(x, 700 + 10 * math.sin(x / 140.0) + rnd.uniform(-3, 3) + max(0, x - 860) ** 2 / 700.0)
           for x in range(-40, 1120, 50)]
    river(p, rnd, top, [(x, max(y + 60, H + 14)) for (x, y) in top])
    # The derrick's yard and its drums' stand, stained with oil.
    yard(p, rnd, 440, 324, 86, 28, '#9c9484')
    gravel(p, rnd, 440, 324, 80, 26, 40)
    for (x, y) in ((420, 330), (470, 318), (350, 340), (560, 332)):
        patch(p, rnd, x, y, 12, 5, '#4a4440', opacity=0.6)
    yard(p, rnd, 350, 342, 26, 9, '#9c9484')
    yard(p, rnd, 560, 332, 26, 9, '#9c9484')
    # The fire station's forecourt.
    yard(p, rnd, 360, 602, 80, 24, '#aaa494')
    # The railway down the valley through the crossing at x 680.
    ax, ay = site.at('train')
    railway(p, -60, track_y(-60, ax, ay), W + 60, track_y(W + 60, ax, ay))
    # The platform beside the line: paving from the line up to the road,
    # its edge along the track, a fence at its back.
    def edge(x):
        return track_y(x, ax, ay) - 27
    x_a, x_b = 935, 1075
    p.poly([(x_a + 3, 498), (x_b + 3, 498), (x_b + 3, edge(x_b) + 3), (x_a + 3, edge(x_a) + 3)], '#000000',
           stroke=False, lit=False, opacity=0.14)
    p.poly([(x_a, 494), (x_b, 494), (x_b, edge(x_b)), (x_a, edge(x_a))], '#c8c0b0', stroke='#8a8278', width=1.2,
           lit=False)
    for y in range(508, int(edge(x_b)), 14):
        xe = min(x_b, x_a + (y - edge(x_a)) * 7.0 / 3.0) if y > edge(x_a) else x_b
        p.line(x_a + 1, y, xe, y, '#b2aa9a', 0.9)
    for x in range(x_a + 20, x_b, 20):
        p.line(x, 495, x, edge(x) - 1, '#b2aa9a', 0.9)
    p.poly([(x_a, edge(x_a)), (x_b, edge(x_b)), (x_b, edge(x_b) + 6), (x_a, edge(x_a) + 6)], '#7a746c',
           stroke=False, lit=False)
    p.poly([(x_a, edge(x_a) - 6), (x_b, edge(x_b) - 6), (x_b, edge(x_b) - 3), (x_a, edge(x_a) - 3)], 'yellow',
           stroke=False, lit=False)
    for x in range(x_a + 6, x_b - 10, 16):
        if abs(x - 1000) > 26:
            p.line(x, 494, x, 484, 'steel2', 1.3)
    # Bushes and a few fence lengths along the line.
    for (x, y, r) in ((120, 560, 11), (250, 480, 9), (540, 660, 9), (800, 680, 10), (1240, 420, 11), (1300, 300, 9),
                      (600, 250, 9), (300, 220, 8)):
        if site.clear(x, y, 40):
            bush(p, rnd, x, y, r)
    stones(p, rnd, 700, 560, 200, 100, 6, 'stone')


BACKGROUNDS['628'] = back_628


# --- Power --------------------------------------------------------------------------


def substation(p, rnd, x, y, w=110, h=56, snow=False, dx=0.0):
    """The transformer's yard at (x, y), its foot: gravel inside a wire
    fence on concrete posts, the plinth it stands on with its kerb, the
    cable trench from it to the fence."""
    g = '#b8bcc4' if snow else '#a4a29a'
    tx = x
    x = x + dx
    p.rect(x - w / 2 + 4, y - h * 0.7 + 5, w, h, '#000000', stroke=False, lit=False, opacity=0.12)
    p.rect(x - w / 2, y - h * 0.7, w, h, g, stroke=False, lit=False)
    gravel(p, rnd, x, y - h * 0.2, w * 0.5, h * 0.5, 60, dark(g, 0.2))
    if snow:
        for _ in range(8):
            p.ellipse(x + rnd.uniform(-w / 2, w / 2), y - h * 0.2 + rnd.uniform(-h / 2, h / 2), rnd.uniform(8, 16),
                      3, '#f4f8fb', stroke=False, lit=False, opacity=0.8)
    # The plinth: a raised slab with a kerb, wider than the transformer.
    p.rect(tx - 26, y - 12, 52, 16, '#8e8e8a', stroke=False, lit=False, r=1)
    p.rect(tx - 26, y - 16, 52, 14, '#c8c6be', stroke=dark('#c8c6be', 0.4), width=0.8, r=1)
    p.line(tx - 24, y - 15, tx + 24, y - 15, '#e4e2da', 1.0)
    p.rect(tx + 20, y - 2, 4, 4, '#5a5a5a', stroke=False, lit=False)
    p.line(tx + 24, y, x + w / 2 - 4, y + 4, '#6a665e', 2.0)
    # The fence: back and sides on posts, the gate open at the front.
    top, bot, l, r = y - h * 0.7, y - h * 0.7 + h, x - w / 2, x + w / 2
    for (a, b) in (((l, bot), (l, top)), ((l, top), (r, top)), ((r, top), (r, bot)), ((l, bot), (x - 20, bot)),
                   ((x + 20, bot), (r, bot))):
        ln = math.hypot(b[0] - a[0], b[1] - a[1])
        n = max(1, int(ln / 14))
        for k in range(n + 1):
            px, py = a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n
            p.line(px, py, px, py - 14, '#7a7e86', 1.5)
        for o in (4, 9, 13):
            p.line(a[0], a[1] - o, b[0], b[1] - o, '#9aa0a8', 0.6, opacity=0.9)
    # A warning plate on the gate post.
    p.rect(x + 21, bot - 12, 7, 6, 'yellow', stroke='ink', width=0.5)
    p.poly([(x + 24.5, bot - 11), (x + 23, bot - 7.5), (x + 26, bot - 7.5)], None, stroke='ink', width=0.5)


def pylon(p, x, y, h, color='#6a7282'):
    """A lattice pylon of a power line, its foot at (x, y)."""
    w = h * 0.22
    p.line(x - w, y, x - w * 0.2, y - h, color, 1.4)
    p.line(x + w, y, x + w * 0.2, y - h, color, 1.4)
    for k in range(5):
        t0, t1 = k / 5.0, (k + 1) / 5.0
        xa, xb = w - (w * 0.8) * t0, w - (w * 0.8) * t1
        p.line(x - xa, y - h * t0, x + xb, y - h * t1, color, 0.8)
        p.line(x + xa, y - h * t0, x - xb, y - h * t1, color, 0.8)
    for (t, arm) in ((0.78, 0.55), (0.95, 0.4)):
        p.line(x - h * arm * 0.5, y - h * t, x + h * arm * 0.5, y - h * t, color, 1.2)
    p.ellipse(x + w, y + 1, w * 1.4, w * 0.3, '#000000', stroke=False, lit=False, opacity=0.15)
    return [(x - h * 0.27, y - h * 0.78), (x + h * 0.27, y - h * 0.78), (x, y - h * 0.95)]


def power_line(p, pylons, color='#4a4a52'):
    """Pylons along pylons (x, y, h), the cables sagging between them."""
    tops = [pylon(p, x, y, h) for (x, y, h) in pylons]
    for a, b in zip(tops, tops[1:]):
        for (ax, ay), (bx, by) in zip(a, b):
            mx, my = (ax + bx) / 2, max(ay, by) + abs(bx - ax) * 0.06
            p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (ax, ay, mx, my, bx, by), None, stroke=color, width=0.8,
                   opacity=0.8)


def headland(p, rnd, x, y, rx, ry, rockc='#8a8480', top='#7a9a5a'):
    """A rocky point out into the water, the lighthouse's: rocks in the
    surf round it, grass or snow on its top."""
    for _ in range(10):
        a = rnd.uniform(0, 2 * math.pi)
        rock(p, rnd, x + rx * 1.05 * math.cos(a), y + ry * 0.9 * math.sin(a) + 4, rnd.uniform(6, 12), rockc)
    smooth(p, outline(rnd, x, y, rx, ry, jit=0.18), rockc)
    smooth(p, outline(rnd, x - rx * 0.1, y - ry * 0.25, rx * 0.75, ry * 0.55, jit=0.15), top)
    for _ in range(8):
        a = rnd.uniform(0, 2 * math.pi)
        p.ellipse(x + rx * 1.15 * math.cos(a), y + ry * 1.2 * math.sin(a) + 5, rnd.uniform(8, 16), 2, '#dff2ff',
                  stroke=False, lit=False, opacity=0.7)


def trodden(p, rnd, cx, cy, rx, ry, snow=True):
    """Snow trodden flat round a fire: greyer, footprints all over it."""
    patch(p, rnd, cx, cy, rx, ry, '#dadce2' if snow else '#a89a7a', jit=0.15)
    patch(p, rnd, cx, cy, rx * 0.75, ry * 0.7, '#d0d2d8' if snow else '#9a8c6c', jit=0.15, opacity=0.7)
    for _ in range(int(rx * ry / 160)):
        a, d = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.uniform(0.05, 1))
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        c = '#bcc0c8' if snow else '#85785c'
        p.ellipse(x, y, 2.0, 1.0, c, stroke=False, lit=False, opacity=0.7)
        p.ellipse(x + 4, y + 2, 2.0, 1.0, c, stroke=False, lit=False, opacity=0.7)


def ice(p, rnd, pts, base='#c4d6e4'):
    """A frozen bay inside pts: the ice, darker where it is clear, snow
    blown over it in streaks, cracks, a rim of broken floes at the shore."""
    smooth(p, [(x + 2, y + 3) for (x, y) in pts], '#9ab0c4')
    smooth(p, pts, base)
    xs, ys = [x for x, _ in pts], [y for _, y in pts]
    for _ in range(9):
        x, y = rnd.uniform(min(xs) + 40, max(xs) - 20), rnd.uniform(min(ys) + 20, max(ys) - 10)
        p.ellipse(x, y, rnd.uniform(30, 70), rnd.uniform(6, 12), '#a8c0d4', stroke=False, lit=False, opacity=0.6)
    for _ in range(14):
        x, y = rnd.uniform(min(xs) + 30, max(xs)), rnd.uniform(min(ys) + 10, max(ys))
        p.ellipse(x, y, rnd.uniform(20, 60), rnd.uniform(2, 5), '#eef4f8', stroke=False, lit=False, opacity=0.8)
    for _ in range(8):
        x, y = rnd.uniform(min(xs) + 40, max(xs) - 20), rnd.uniform(min(ys) + 20, max(ys) - 10)
        a = rnd.uniform(0, math.pi)
        seg = [(x, y)]
        for _ in range(4):
            a += rnd.uniform(-0.7, 0.7)
            x += math.cos(a) * 18
            y += math.sin(a) * 8
            seg.append((x, y))
        p.poly(seg, None, stroke='#f4f8fb', width=1.0, closed=False, opacity=0.9)
        p.poly([(a_ + 1, b_ + 1) for (a_, b_) in seg], None, stroke='#8aa0b8', width=0.8, closed=False, opacity=0.7)
    smooth(p, pts, None, stroke='#f4f8fb', width=3.0, opacity=0.9)


# --- 629: the longest night on the shore --------------------------------------


def back_629(p):
    rnd = random.Random(629)
    site = Site('629')
    sky(p, 150, '#9aa6c0', '#d4dae6', rnd, clouds=3, cloud='#e8ecf2')
    mountains(p, 140, 56, '#a8b2c6', rnd, 120, snow='#f4f8fb', shade='#8e98ae')
    hills(p, 150, 22, '#c8d2de', rnd, 5)
    snow_ground(p, 146, rnd, site)
    # Dark firs in stands along the top and down the left edge.
    for (x0, x1, y) in ((240, 520, 200), (900, 1180, 190), (560, 760, 168)):
        for x in range(x0, x1, 34):
            fir(p, x + rnd.uniform(-8, 8), y + rnd.uniform(-10, 14), rnd.uniform(34, 50), '#2a5a44', '#f4f8fb')
    for (x, y) in ((40, 560), (70, 640), (30, 720), (1330, 420), (1300, 360)):
        fir(p, x, y, 46, '#2a5a44', '#f4f8fb')
    # The frozen bay at the lower right, the lighthouse's point out in it.
    bay = [(950, H + 20), (948, 700), (968, 640), (1010, 586), (1090, 560), (1200, 548), (1300, 540), (W + 20, 536),
           (W + 20, H + 20)]
    ice(p, rnd, bay)
    headland(p, rnd, 1140, 624, 48, 18, '#8a8890', '#eef2f6')
    # The campfire's clearing by the base, where the fishermen are tied
    # up: snow trodden flat, a log to sit on, their nets hung to dry.
    trodden(p, rnd, 446, 330, 120, 40)
    p.limb([(378, 366), (420, 372)], '#7a5a3c', 5)
    for (x0, x1) in ((300, 350), (540, 600)):
        p.line(x0, 310, x0, 282, '#6a4a30', 2.0)
        p.line(x1, 306, x1, 278, '#6a4a30', 2.0)
        p.path('M %d 284 Q %d 300 %d 280' % (x0, (x0 + x1) / 2, x1), None, stroke='#6a6a5a', width=1.2)
        for k in range(1, 5):
            xx = x0 + (x1 - x0) * k / 5.0
            p.line(xx, 283 + 3 * math.sin(k), xx, 296 - abs(k - 2.5) * 2, '#6a6a5a', 0.7)
    # The bonfire's ring by the transformer's branch and the substation.
    trodden(p, rnd, 760, 574, 50, 18)
    substation(p, rnd, 860, 640, 84, 52, snow=True, dx=10)
    for (x, y, r) in ((1000, 690, 8), (620, 690, 7), (250, 500, 8), (700, 260, 7)):
        rock(p, rnd, x, y, r, 'stone', '#f4f8fb')


BACKGROUNDS['629'] = back_629


def lake_shore(p, rnd, pts, water='#4a86c8', deep='#3e76b4', sand='#c8c0a0'):
    """Open water inside pts (an edge of the picture on one side): a sandy
    beach along its shore, waves, the light on it."""
    smooth(p, [(x - 6, y - 8) for (x, y) in pts], sand)
    smooth(p, [(x - 2, y - 3) for (x, y) in pts], dark(sand, 0.1), opacity=0.6)
    smooth(p, pts, water)
    xs, ys = [x for x, _ in pts], [y for _, y in pts]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    smooth(p, [(x + (x1 - x) * 0.2, y + (y1 - y) * 0.3) for (x, y) in pts], deep, opacity=0.5)
    smooth(p, [(x + 4, y + 4) for (x, y) in pts], None, stroke='#dff2ff', width=1.6, opacity=0.6)
    for _ in range(int((x1 - x0) * (y1 - y0) / 900)):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        w = rnd.uniform(8, 20)
        if not (inside(pts, x, y - 6) and inside(pts, x + w, y - 6)):
            continue
        p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (x, y, x + w / 2, y - 2.5, x + w, y), None, stroke='#8ab8e4',
               width=1.1, opacity=0.8)


def crag(p, rnd, x0, x1, base, height, color='#8a8690', caves=(), tufts='#3f6a34'):
    """A crag of grey rock rising from the row base: two or three summits,
    its face in ledges, cracks, clefts and cave mouths where the bats
    roost, boulders and grass round its foot."""
    n = 14
    ph = rnd.uniform(0, math.pi)
    top = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        t = math.sin(math.pi * i / n) ** 0.7
        bump = 0.82 + 0.18 * math.sin(3 * math.pi * i / n + ph)
        top.append((x + rnd.uniform(-6, 6), base - height * t * bump * rnd.uniform(0.9, 1.05) - 6))
    foot = [(x1 - (x1 - x0) * i / n, base + rnd.uniform(-4, 6)) for i in range(n + 1)]
    pts = top + foot
    p.poly([(x + 5, y + 5) for (x, y) in pts], '#000000', stroke=False, lit=False, opacity=0.15)
    p.poly(pts, color, stroke=dark(color, 0.4), width=1.0)
    # The shaded right flanks of each buttress.
    for i in range(2, n - 1, 3):
        (ax, ay), (bx, by) = top[i], top[min(n, i + 2)]
        p.poly([(ax, ay), (bx, by), (bx - 4, base), (ax + (bx - ax) * 0.3, base)], dark(color, 0.16), stroke=False,
               lit=False, opacity=0.7)
    for k in range(3):
        y = base - height * (0.2 + 0.2 * k)
        xa, xb = x0 + (x1 - x0) * (0.12 + 0.08 * k), x1 - (x1 - x0) * (0.14 + 0.08 * k)
        p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (xa, y, (xa + xb) / 2, y - 6, xb, y + 2), None,
               stroke=light(color, 0.2), width=1.4)
    for _ in range(12):
        x, y = rnd.uniform(x0 + 20, x1 - 20), rnd.uniform(base - height * 0.7, base - 8)
        p.line(x, y, x + rnd.uniform(-5, 5), y + rnd.uniform(8, 16), dark(color, 0.35), 1.0)
    for (cx, cy, r) in caves:
        p.ellipse(cx, cy, r, r * 0.6, '#24202a', stroke=dark(color, 0.5), width=0.8)
        p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (cx - r, cy, cx, cy - r * 1.2, cx + r, cy), None,
               stroke=light(color, 0.3), width=1.4)
    for i in range(0, n + 1, 2):
        x, y = foot[i]
        rock(p, rnd, x + rnd.uniform(-6, 6), y + rnd.uniform(-2, 4), rnd.uniform(4, 9), color)
    if tufts:
        grass_tufts(p, rnd, None, 14, x0, base - 2, x1, base + 8, tufts)


# --- 636: the night of the bats ---------------------------------------------------


def back_636(p):
    rnd = random.Random(636)
    site = Site('636')
    sky(p, 150, '#8a9ab8', '#c8d0dc', rnd, clouds=3, cloud='#dde2ea')
    mountains(p, 140, 50, '#7a8a9a', rnd, 120, shade='#6a7a8a')
    hills(p, 150, 40, '#4e7a50', rnd, 4)
    treeline(p, rnd, 0, W, 152, 14, '#3e6a48', fir=True)
    ground(p, 146, '#5a8a48', rnd, site, tufts=220, tuft='#3f6a34')
    # The crag above the road where the bats roost, its caves.
    crag(p, rnd, 460, 660, 410, 110, '#847e88', caves=((520, 360, 9), (600, 330, 7), (560, 386, 6)))
    crag(p, rnd, 880, 1040, 404, 90, '#847e88', caves=((950, 350, 8), (1000, 372, 6)))
    # Firs down both sides of the valley.
    for (x, y) in ((40, 260), (80, 330), (30, 400), (300, 240), (350, 300), (1230, 240), (1320, 300), (1280, 360),
                   (60, 600), (100, 690), (260, 720), (700, 260), (760, 230)):
        if site.clear(x, y, 44):
            fir(p, x, y, rnd.uniform(40, 56), '#2e5e40')
    # The lake at the lower right, the lighthouse on its point.
    # The shore runs out round the lighthouse's point, rocks off its tip.
    lake_shore(p, rnd, [(930, H + 20), (940, 716), (980, 690), (1040, 680), (1070, 690), (1090, 700), (1110, 706),
                        (1130, 698), (1150, 672), (1200, 654), (1280, 644), (1340, 640), (W + 20, 638),
                        (W + 20, H + 20)])
    for (x, y, r) in ((1084, 712, 7), (1102, 720, 9), (1124, 714, 6), (1140, 706, 5)):
        rock(p, rnd, x, y, r, '#8a8480')
        p.ellipse(x, y + r * 0.5, r * 1.6, 2, '#dff2ff', stroke=False, lit=False, opacity=0.7)
    # The power station's transformer yard at the end of the branch.
    substation(p, rnd, 860, 640, 84, 54, dx=10)
    # The bonfires' places: a ring of stones on bare ground.
    for (x, y) in ((560, 550), (740, 600), (1130, 570)):
        yard(p, rnd, x, y, 34, 12, '#8a7a5c')
        for k in range(8):
            a = k * math.pi / 4
            rock(p, rnd, x + 30 * math.cos(a), y + 10 * math.sin(a) + 2, 3.5, 'stone')
    stones(p, rnd, 200, 560, 300, 140, 8, 'stone')


BACKGROUNDS['636'] = back_636


def heather(p, rnd, site, cx, cy, rx, ry, colors=('#6e5a68', '#7e6678', '#5a4858')):
    """A stretch of heather: low mounds close together, dull purple with
    brown stems between, the flowers a speckle over them."""
    patch(p, rnd, cx, cy, rx, ry, colors[0], jit=0.3, opacity=0.75)
    for _ in range(int(rx * ry / 40) + 3):
        a, d = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.uniform(0, 0.85))
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        if site is not None and not site.clear(x, y, 40):
            continue
        r = rnd.uniform(3, 6)
        p.ellipse(x + 1, y + 1.2, r, r * 0.45, colors[2], stroke=False, lit=False, opacity=0.7)
        p.ellipse(x, y, r, r * 0.45, colors[1], stroke=False, lit=False, opacity=0.9)
        if rnd.random() < 0.5:
            p.circle(x - r * 0.3, y - r * 0.15, 0.9, '#b88ab0', stroke=False, lit=False)


def gorse(p, rnd, x, y, r):
    bush(p, rnd, x, y, r, '#4a7a34')
    for _ in range(7):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0.1, 0.8)
        p.circle(x + math.cos(a) * d * r, y - r * 0.4 + math.sin(a) * d * r * 0.5, 1.4, '#f6cc3a', stroke=False,
                 lit=False)


def sea_cliff(p, rnd, edge, sea_bottom=H + 20, rockc='#8a8480'):
    """The sea below a cliff along edge (points left to right on its top):
    the cliff face falling to the surf, the water out to the picture's
    edge."""
    fine = []
    for a, b in zip(edge, edge[1:]):
        fine += rough(rnd, a, b, 2, 5)
    edge = fine + [edge[-1]]
    face = [(x, y + 38 + rnd.uniform(-4, 8)) for (x, y) in edge]
    p.poly(face + [(edge[-1][0], sea_bottom), (edge[0][0], sea_bottom)], '#3e76b4', stroke=False, lit=False)
    p.poly(edge + list(reversed(face)), rockc, stroke=dark(rockc, 0.4), width=1.0)
    for (x, y), (fx, fy) in list(zip(edge, face))[1::3]:
        p.line(x, y + 2, fx + rnd.uniform(-6, 6), fy - 2, dark(rockc, 0.25), 1.0)
        p.line(x + 8, y + 4, x + 6 + rnd.uniform(-3, 3), (y + fy) / 2, light(rockc, 0.2), 1.0)
    for (fx, fy) in face[::2]:
        rock(p, rnd, fx + rnd.uniform(-10, 10), fy + 2, rnd.uniform(3, 6), rockc)
    for (x, y) in face:
        p.ellipse(x, y + 3, rnd.uniform(8, 16), 2.2, '#dff2ff', stroke=False, lit=False, opacity=0.8)
    xs = [x for x, _ in edge]
    for _ in range(30):
        x = rnd.uniform(min(xs), max(xs))
        i = min(range(len(edge)), key=lambda k: abs(edge[k][0] - x))
        y = rnd.uniform(face[i][1] + 10, sea_bottom - 10)
        p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (x, y, x + 6, y - 2.5, x + 12, y), None, stroke='#8ab8e4',
               width=1.1, opacity=0.8)
    p.poly(edge, None, stroke=light(rockc, 0.3), width=1.6, closed=False)


# --- 644: the hum on the ridge ------------------------------------------------------


def back_644(p):
    rnd = random.Random(644)
    site = Site('644')
    sky(p, 150, '#8e96b0', '#d4d2d8', rnd, clouds=4, cloud='#e4e2e8')
    # The sea on the skyline beyond the moor.
    p.rect(0, 112, W, 40, '#5a7aa8', stroke=False, lit=False)
    p.rect(0, 112, W, 3, '#8aa0c0', stroke=False, lit=False)
    hills(p, 152, 30, '#6e7e58', rnd, 5)
    ground(p, 146, '#74884c', rnd, site, tufts=200, tuft='#56703a')
    # Heather all over the ridge, grey granite through it, gorse.
    for (x, y) in scatter(rnd, site, 30, 0, 170, W, H, 60):
        heather(p, rnd, site, x, y, rnd.uniform(60, 130), rnd.uniform(14, 28))
    for (x, y) in scatter(rnd, site, 12, 0, 170, W, H, 50):
        rock(p, rnd, x, y, rnd.uniform(5, 11), '#9a9894')
    for (x, y) in scatter(rnd, site, 8, 0, 200, W, H, 50):
        gorse(p, rnd, x, y, rnd.uniform(8, 12))
    # The ridge falls to the sea at the lower right; the lighthouse on the
    # cliff top.
    edge = [(930, H + 10), (950, 730), (990, 690), (1050, 664), (1100, 650), (1160, 648), (1230, 630), (1300, 618),
            (W + 20, 610)]
    sea_cliff(p, rnd, edge, H + 30)
    yard(p, rnd, 1100, 624, 30, 10, '#8a8a6a')
    # The machine's pad at the end of the track, its cables.
    pad(p, 626, 636, 86, 30, '#a8a8a2', slabs=3)
    for (x, y) in ((590, 626), (662, 626), (590, 646), (662, 646)):
        p.circle(x, y, 1.6, '#5a5a5a', stroke=False, lit=False)
    p.limb([(668, 644), (700, 650), (730, 660)], '#3a3a40', 1.6)
    # The substation at the top of the branch.
    substation(p, rnd, 940, 300, 96, 52, dx=14)


BACKGROUNDS['644'] = back_644


def stream(p, rnd, pts, width=14, water='#4a86c8', bank='#7a8a5a'):
    """A narrow stream along pts: its banks, the water, the flow's lines."""
    smooth(p, pts, None, stroke=bank, width=width + 6, closed=False)
    smooth(p, pts, None, stroke=water, width=width, closed=False)
    smooth(p, [(x - width * 0.2, y) for (x, y) in pts], None, stroke=light(water, 0.25), width=width * 0.25,
           closed=False, opacity=0.8)
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        for _ in range(2):
            t = rnd.uniform(0.1, 0.9)
            x, y = ax + (bx - ax) * t, ay + (by - ay) * t
            p.line(x - 3, y, x + 3, y + 2, '#dff2ff', 1.0, opacity=0.8)


def stone_house(p, x, y, w, h, roof='#6a6a74', wall='#d8ccb4'):
    """A house of the place, drawn into the landscape far back: walls, a
    pitched roof, windows and a door, its shadow."""
    p.rect(x + 4, y - 2, w, 6, '#000000', stroke=False, lit=False, opacity=0.15)
    p.rect(x, y - h, w, h, wall, stroke=dark(wall, 0.45), width=0.8)
    p.rect(x + w * 0.72, y - h, w * 0.28, h, dark(wall, 0.12), stroke=False, lit=False)
    p.poly([(x - 4, y - h), (x + w * 0.5, y - h - w * 0.42), (x + w + 4, y - h)], roof, stroke=dark(roof, 0.4),
           width=0.8)
    p.poly([(x + w * 0.5, y - h - w * 0.42), (x + w + 4, y - h), (x + w * 0.5, y - h)], dark(roof, 0.15),
           stroke=False, lit=False)
    for k in range(2):
        p.rect(x + w * (0.15 + 0.45 * k), y - h * 0.75, w * 0.16, h * 0.28, '#6a8aa8', stroke=dark(wall, 0.5),
               width=0.6)
    p.rect(x + w * 0.42, y - h * 0.5, w * 0.16, h * 0.5, '#6a4a30', stroke=dark(wall, 0.5), width=0.6)


# --- 632: the mill pond -----------------------------------------------------------


def back_632(p):
    rnd = random.Random(632)
    site = Site('632')
    sky(p, 130, '#b8e0f2', '#e4f4ff', rnd, clouds=4)
    hills(p, 132, 26, '#8cc07a', rnd, 5)
    treeline(p, rnd, 700, W, 134, 11, '#6ea45c')
    ground(p, 128, '#74b04a', rnd, site, tufts=240, tuft='#54903a')
    # The mill at the head of its race, by the wheel.
    stone_house(p, 588, 156, 70, 40, '#7a4a3a')
    p.rect(540, 154, 40, 8, '#7a7a70', stroke=False, lit=False)
    # The race from the wheel down to the pond, under the lane.
    stream(p, rnd, [(560, 168), (556, 220), (566, 270), (560, 330), (552, 400), (560, 470)], 14)
    # The pond: its bank, the water, the landing stage out from the lane
    # and the stepping stones across.
    pond = [(420, 560), (450, 500), (540, 474), (660, 468), (780, 470), (900, 476), (1020, 490), (1100, 530),
            (1112, 590), (1080, 640), (980, 666), (840, 676), (700, 672), (560, 664), (460, 636)]
    water_body(p, rnd, pond)
    for x in range(500, 1030, 24):
        if abs(x - 720) > 14:
            rock(p, rnd, x + rnd.uniform(-4, 4), 570 + rnd.uniform(-3, 3), 7, '#8a8a90')
    p.rect(710, 460, 24, 34, '#000000', stroke=False, lit=False, opacity=0.15)
    p.rect(708, 456, 24, 34, '#8a7a6a', stroke='#5a4228', width=0.9)
    for y in range(460, 490, 6):
        p.line(709, y, 731, y, '#5a4228', 0.7)
    for x in (706, 734):
        p.rect(x - 2, 486, 4, 10, '#5a4228', width=0.5)
    # The breach in the bank at the lower right: mud and water out over
    # the meadow.
    smooth(p, [(940, 664), (1000, 660), (1040, 700), (1080, 750), (1060, H + 10), (900, H + 10), (920, 720)],
           '#8a7a5a', opacity=0.9)
    smooth(p, [(950, 668), (990, 668), (1020, 710), (1040, 760), (960, H + 10), (930, 720)], '#7a9ab8',
           opacity=0.8)
    ripples(p, rnd, 985, 725, 40, 40, 8, '#b8cce0')
    # The kennel's yard up by the lane, reeds and bushes round about.
    yard(p, rnd, 400, 194, 66, 20, '#a8946c')
    for (x, y, r) in ((120, 520, 11), (260, 640, 10), (1250, 420, 11), (1200, 640, 10), (300, 420, 9),
                      (900, 200, 9), (1060, 230, 10)):
        bush(p, rnd, x, y, r)


BACKGROUNDS['632'] = back_632


def scorch(p, rnd, cx, cy, rx, ry):
    """Ground burnt black round a fire: ash at its heart, singed grass
    round its rim, stalks burnt to stubble."""
    patch(p, rnd, cx, cy, rx, ry, '#6e6a48', opacity=0.6, jit=0.3)
    patch(p, rnd, cx, cy, rx * 0.75, ry * 0.7, '#4a4034', opacity=0.75, jit=0.3)
    patch(p, rnd, cx, cy, rx * 0.45, ry * 0.4, '#2e2a28', opacity=0.7, jit=0.3)
    for _ in range(int(rx * ry / 50)):
        a, d = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.uniform(0, 1))
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        p.line(x, y, x + rnd.uniform(-2, 2), y - rnd.uniform(2, 5), '#2a2420', 1.0, opacity=0.8)


# --- 634: the burning pipeline ------------------------------------------------------


def back_634(p):
    rnd = random.Random(634)
    site = Site('634')
    sky(p, 150, '#c4c0b8', '#ece6dc', rnd, clouds=3, cloud='#f4f0ea')
    hills(p, 150, 30, '#9cb08a', rnd, 5)
    # The gas works the main comes from, on the skyline at the left.
    for (x, r) in ((60, 20), (110, 16)):
        p.rect(x - r, 150 - r * 1.4, r * 2, r * 1.4, '#b8bcc4', stroke=False, lit=False)
        p.rect(x + r * 0.3, 150 - r * 1.4, r * 0.7, r * 1.4, '#9ea2ac', stroke=False, lit=False)
        p.ellipse(x, 150 - r * 1.4, r, r * 0.3, '#c8ccd4', stroke=False, lit=False)
    treeline(p, rnd, 160, 700, 152, 11, '#7a9e68')
    ground(p, 146, '#74a848', rnd, site, tufts=220, tuft='#568a38')
    # The gas main along the road's upper side, on its blocks, the two taps
    # on it; from beside each tap a branch goes down under the road, and
    # where it burst the fires burn.
    main = [(-10, 300), (W + 10, 300)]
    pipe_run(p, main, '#8a9aac', 9)
    for tx in (480, 880):
        p.rect(tx - 12, 296, 24, 10, '#b8bcc4', stroke=dark('#b8bcc4', 0.4), width=0.7)
    for bx in (600, 1000):
        pipe_run(p, [(bx, 300), (bx, 420)], '#8a9aac', 7, supports=False)
        p.rect(bx - 7, 296, 14, 10, '#7a8a9c', stroke=dark('#7a8a9c', 0.4), width=0.7)
        p.ellipse(bx, 422, 10, 4, '#5a4a38', stroke=False, lit=False)
        scorch(p, rnd, bx, 468, 90, 60)
    # The fire station's forecourt, the tree and the camper's patch below.
    yard(p, rnd, 320, 602, 80, 24, '#aaa494')
    patch(p, rnd, 612, 556, 60, 22, '#6a9a42', opacity=0.7)
    field(p, [(800, 600), (1320, 590), (1350, 740), (780, 752)], '#9ab85a', 12, '#86a44c', rnd=rnd, ears=200)
    hedge(p, rnd, [(790, 596), (1320, 586)], r=6)
    field(p, [(60, 190), (400, 186), (410, 260), (50, 266)], '#d0cc7c', 10, '#b4b062', rnd=rnd, ears=120)
    for (x, y, r) in ((120, 560, 11), (240, 680, 9), (700, 640, 10), (1240, 520, 10),
                      (300, 240, 9), (760, 220, 9), (1160, 230, 10)):
        bush(p, rnd, x, y, r)
    stones(p, rnd, 400, 620, 300, 100, 6, 'stone')


BACKGROUNDS['634'] = back_634


def dry_wall(p, rnd, pts, color='#a8a49c'):
    """A dry-stone wall along pts: stones in a row, lit on their tops."""
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        ln = math.hypot(bx - ax, by - ay)
        n = max(1, int(ln / 7))
        for k in range(n):
            x, y = ax + (bx - ax) * k / n, ay + (by - ay) * k / n
            c = rnd.choice((color, dark(color, 0.1), light(color, 0.08)))
            p.ellipse(x, y - 3, 4.2, 3.2, c, stroke=dark(color, 0.45), width=0.5)
            p.ellipse(x - 1, y - 4.5, 2, 1, light(color, 0.3), stroke=False, lit=False)


def mist(p, rnd, y0, y1, n, color='#eef0f2', opacity=0.35):
    for _ in range(n):
        x, y = rnd.uniform(-100, W + 100), rnd.uniform(y0, y1)
        patch(p, rnd, x, y, rnd.uniform(120, 300), rnd.uniform(8, 18), color, opacity=opacity, jit=0.2)


# --- 635: the valley of fog ----------------------------------------------------------


def back_635(p):
    rnd = random.Random(635)
    site = Site('635')
    sky(p, 150, '#a8b0b8', '#d8dce0', rnd, clouds=6, cloud='#e4e6e8')
    hills(p, 112, 44, '#a8b4b0', rnd, 4)
    mist(p, rnd, 96, 120, 4, '#e0e4e6', 0.35)
    hills(p, 140, 46, '#8aa08a', rnd, 5)
    treeline(p, rnd, 0, 500, 142, 10, '#6e8a6c', fir=True)
    mist(p, rnd, 126, 150, 4, '#e0e4e6', 0.3)
    ground(p, 146, '#6e9a5a', rnd, site, tufts=220, tuft='#527a42')
    # The hamlet up the lane: its gardens in dry-stone walls round the two
    # houses, vegetable beds, the path between them.
    for (x0, x1) in ((650, 790), (810, 950)):
        p.poly([(x0, 150), (x1, 150), (x1, 206), (x0, 206)], '#7eaa62', stroke=False, lit=False)
        for k in range(3):
            yy = 184 + k * 7
            p.line(x0 + 10, yy, x0 + 60, yy, '#5a7a3a', 2.0)
        dry_wall(p, rnd, [(x0, 208), (x0, 152)])
        dry_wall(p, rnd, [(x1, 152), (x1, 208)])
        dry_wall(p, rnd, [(x0, 208), (x0 + 50, 208)])
        dry_wall(p, rnd, [(x0 + 90, 208), (x1, 208)])
    # The wet rocks by the hamlet where the hikers fell: dark, glistening.
    for (x, y, r) in ((620, 206, 11), (660, 214, 8), (760, 212, 12), (860, 210, 9), (960, 206, 12), (990, 220, 8),
                      (1010, 260, 10)):
        rock(p, rnd, x, y, r, '#6e7278')
        p.ellipse(x - r * 0.3, y - r * 0.35, r * 0.35, r * 0.12, '#e8f0f8', stroke=False, lit=False, opacity=0.8)
    # The stream down the valley below the road, stepping over stones.
    stream(p, rnd, [(-10, 560), (120, 580), (260, 610), (380, 650), (470, 700), (520, 780)], 12)
    for (x, y) in ((130, 582), (300, 626), (430, 676)):
        rock(p, rnd, x, y, 5, '#8a8e92')
    # Sheep walls across the slopes.
    dry_wall(p, rnd, [(0, 300), (150, 290), (330, 296)])
    dry_wall(p, rnd, [(700, 560), (900, 548), (1120, 560), (1366, 540)])
    for (x, y, r) in ((1200, 640, 10), (1280, 380, 11), (200, 430, 9), (560, 560, 10), (820, 650, 9)):
        bush(p, rnd, x, y, r, '#456e40')
    # The mist lying over the valley floor.
    mist(p, rnd, 160, H, 10, '#e8eaec', 0.22)


BACKGROUNDS['635'] = back_635


def spoil(p, rnd, cx, cy, rx, ry, color='#9a9a92'):
    """A spoil heap: broken grey stone tipped in a mound, lit on its left,
    its scree running out round its foot."""
    p.ellipse(cx + rx * 0.15, cy + ry * 0.2, rx * 1.05, ry * 0.35, '#000000', stroke=False, lit=False, opacity=0.12)
    pts = [(cx - rx, cy + ry * 0.2), (cx - rx * 0.6, cy - ry * 0.4), (cx - rx * 0.15, cy - ry * 0.95),
           (cx + rx * 0.2, cy - ry), (cx + rx * 0.65, cy - ry * 0.35), (cx + rx, cy + ry * 0.25),
           (cx + rx * 0.4, cy + ry * 0.4), (cx - rx * 0.5, cy + ry * 0.38)]
    smooth(p, pts, color)
    smooth(p, [(cx - rx * 0.9, cy + ry * 0.15), (cx - rx * 0.55, cy - ry * 0.35), (cx - rx * 0.15, cy - ry * 0.9),
               (cx + rx * 0.05, cy - ry * 0.5), (cx - rx * 0.2, cy + ry * 0.3)], light(color, 0.15), opacity=0.8)
    smooth(p, [(cx + rx * 0.2, cy - ry * 0.95), (cx + rx * 0.65, cy - ry * 0.3), (cx + rx * 0.95, cy + ry * 0.22),
               (cx + rx * 0.4, cy + ry * 0.3), (cx + rx * 0.3, cy - ry * 0.3)], dark(color, 0.15), opacity=0.8)
    for _ in range(int(rx * ry / 40)):
        a, d = rnd.uniform(math.pi, 2 * math.pi), math.sqrt(rnd.uniform(0, 1))
        x, y = cx + rx * 0.9 * d * math.cos(a), cy + ry * 0.3 + ry * 1.1 * d * math.sin(a)
        p.ellipse(x, y, rnd.uniform(1.5, 3.5), rnd.uniform(1, 2), dark(color, 0.3), stroke=False, lit=False,
                  opacity=0.7)
    for _ in range(5):
        rock(p, rnd, cx + rnd.uniform(-rx, rx), cy + ry * 0.3 + rnd.uniform(-3, 6), rnd.uniform(3, 6), color)


def shed(p, x, y, w=54, h=30, wall='#9a8466', roof='#6a6a74'):
    """The blasting shed: a low hut of planks with a flat roof of tin, its
    door, a red flag and the warning board with its exploding sign."""
    p.rect(x - w / 2 + 4, y - 2, w, 6, '#000000', stroke=False, lit=False, opacity=0.18)
    p.rect(x - w / 2, y - h, w, h, wall, stroke=dark(wall, 0.5), width=0.9)
    for k in range(1, 8):
        xx = x - w / 2 + w * k / 8.0
        p.line(xx, y - h + 2, xx, y - 1, dark(wall, 0.25), 0.7)
    p.poly([(x - w / 2 - 4, y - h), (x + w / 2 + 4, y - h - 4), (x + w / 2 + 4, y - h + 3), (x - w / 2 - 4, y - h + 6)],
           roof, stroke=dark(roof, 0.4), width=0.8)
    p.rect(x - 7, y - h * 0.75, 14, h * 0.75, '#5a4228', stroke=dark(wall, 0.6), width=0.7)
    p.circle(x + 4, y - h * 0.38, 1.0, '#c8ccd4', stroke=False, lit=False)
    # The warning board: a red square with a white burst.
    bx, by = x + w / 2 - 14, y - h * 0.8
    p.rect(bx, by, 10, 10, 'red', stroke='ink', width=0.6)
    p.poly([(bx + 5, by + 1.5), (bx + 6, by + 4), (bx + 8.5, by + 3.5), (bx + 6.5, by + 5.5), (bx + 8, by + 8.5),
            (bx + 5, by + 6.5), (bx + 2, by + 8.5), (bx + 3.5, by + 5.5), (bx + 1.5, by + 3.5), (bx + 4, by + 4)],
           'white', stroke=False, lit=False)
    p.line(x - w / 2 - 8, y, x - w / 2 - 8, y - h - 16, '#5a4228', 1.4)
    p.poly([(x - w / 2 - 8, y - h - 16), (x - w / 2 + 6, y - h - 12), (x - w / 2 - 8, y - h - 8)], 'red',
           stroke='ink', width=0.5)


def cutting(p, rnd, x, y0, y1, half=30, wall=26, rockc='#8e8a84'):
    """A cutting through the rock from the row y0 down to y1 round the
    track at x: its walls rise from nothing at the top to their full
    height at the foot, the left one lit, the right in shade, grass on
    their rims, stones fallen at their feet."""
    for side in (-1, 1):
        c = light(rockc, 0.1) if side < 0 else dark(rockc, 0.15)
        inner, outer = [], []
        for k in range(9):
            t = k / 8.0
            yy = y0 + 10 + (y1 - y0 - 10) * t
            inner.append((x + side * (half + rnd.uniform(0, 3)), yy))
            outer.append((x + side * (half + 4 + wall * t ** 0.8 + rnd.uniform(-3, 3)), yy - 4 * t))
        p.poly(inner + list(reversed(outer)), c, stroke=dark(rockc, 0.45), width=0.9)
        p.poly(outer, None, stroke='#5a7a3a', width=2.4, closed=False)
        for k in range(2, 8, 2):
            (ix, iy), (ox, oy) = inner[k], outer[k]
            p.line(ix + side * 2, iy, ox - side * 3, oy + 5, dark(c, 0.25), 1.0)
            p.line(ix + side * 2, iy - 7, ox - side * 5, oy - 2, light(c, 0.15), 0.8)


# --- 637: the robbers' quarry --------------------------------------------------------


def back_637(p):
    rnd = random.Random(637)
    site = Site('637')
    sky(p, 150, '#bcd0e0', '#e6eef4', rnd, clouds=4)
    mountains(p, 146, 40, '#a8acb4', rnd, 120, shade='#9498a2')
    hills(p, 150, 22, '#8aa060', rnd, 5)
    ground(p, 146, '#82a052', rnd, site, tufts=200, tuft='#627e3a')
    # The old quarry's face up on the hill at the right, in steps.
    for k, (y, c) in enumerate(((166, '#a4a29a'), (192, '#b2b0a8'), (218, '#9e9c94'))):
        x0, x1 = 980 + k * 20, W + 10
        pts = [(x0, y + 20)] + [(x, y + rnd.uniform(-4, 4)) for x in range(int(x0) + 20, int(x1), 40)] + [(x1, y)]
        p.poly(pts + [(x1, y + 26), (x0 + 10, y + 30)], c, stroke=dark(c, 0.35), width=0.8)
        for (x, yy) in pts[1:]:
            p.line(x, yy + 3, x + rnd.uniform(-4, 4), yy + 22, dark(c, 0.2), 0.9)
    # Grey spoil heaps along the road.
    for (x, y, rx, ry) in ((120, 300, 70, 34), (290, 360, 60, 28), (950, 380, 80, 36), (1200, 400, 70, 30),
                           (260, 640, 80, 36), (900, 650, 90, 40), (1180, 620, 80, 34), (80, 560, 50, 24)):
        spoil(p, rnd, x, y, rx, ry)
    # The side track's end: the blasting shed behind the dynamite.
    yard(p, rnd, 560, 252, 60, 18, '#a89c84')
    shed(p, 585, 232)
    # The cutting down at x 600 to the robbers' den, its cave in the rock
    # at the end; the old sawmill's yard beside it.
    cutting(p, rnd, 600, 486, 612, 30, 40)
    smooth(p, [(520, 660), (524, 610), (560, 596), (600, 592), (640, 596), (676, 610), (680, 660)], '#8e8a84',
           stroke=dark('#8e8a84', 0.45), width=0.9)
    smooth(p, [(676, 612), (680, 660), (640, 660), (650, 620)], dark('#8e8a84', 0.15), opacity=0.8)
    p.path('M 572 650 Q 572 612 600 610 Q 628 612 628 650 Z', '#2a2426', stroke=dark('#8e8a84', 0.5), width=1.0)
    p.path('M 566 618 Q 600 596 634 618', None, stroke=light('#8e8a84', 0.25), width=2.0)
    for (x, y, r) in ((544, 640, 9), (656, 642, 9), (560, 606, 7), (640, 604, 7)):
        rock(p, rnd, x, y, r, '#8e8a84')
    patch(p, rnd, 600, 654, 30, 8, '#a08e72', opacity=0.8)
    yard(p, rnd, 704, 584, 64, 20, '#a89c84')
    for _ in range(14):
        p.ellipse(704 + rnd.uniform(-50, 50), 588 + rnd.uniform(-12, 12), rnd.uniform(4, 8), 1.6, '#d8cca4',
                  stroke=False, lit=False, opacity=0.7)
    # The police station's forecourt and the quarryman's house's yard.
    yard(p, rnd, 360, 602, 80, 24, '#aaa494')
    yard(p, rnd, 760, 342, 66, 22, '#a89c84')
    for (x, y, r) in ((420, 250, 9), (700, 250, 9), (1060, 560, 10), (460, 700, 9)):
        bush(p, rnd, x, y, r)


BACKGROUNDS['637'] = back_637


def tent(p, x, y, w=40, h=40, cloth='#c86a3a', fallen=False):
    """A herders' tent of poles and cloth; a fallen one lies flat on the
    snow with its poles broken through and its ropes loose."""
    if fallen:
        p.ellipse(x + 4, y + 2, w * 0.7, 5, '#000000', stroke=False, lit=False, opacity=0.12)
        p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z' % (
            x - w * 0.6, y, x - w * 0.3, y - 10, x, y - 6, x + w * 0.3, y - 12, x + w * 0.6, y - 2, x, y + 6, x - w * 0.6,
            y), cloth, stroke=dark(cloth, 0.45), width=0.9)
        for (a, b) in ((-0.4, -0.8), (0.1, 0.6), (0.3, -0.5)):
            p.line(x + w * a, y - 6, x + w * a + w * b * 0.5, y - 16, '#6a4a30', 1.6)
        p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (x + w * 0.5, y - 2, x + w * 0.8, y + 6, x + w, y + 2), None,
               stroke='#e8dcc0', width=0.8)
        return
    p.ellipse(x + 6, y + 1, w * 0.65, 5, '#000000', stroke=False, lit=False, opacity=0.15)
    p.poly([(x - w / 2, y), (x, y - h), (x + w / 2, y)], cloth, stroke=dark(cloth, 0.45), width=0.9)
    p.poly([(x, y - h), (x + w / 2, y), (x + w * 0.1, y)], dark(cloth, 0.15), stroke=False, lit=False)
    p.poly([(x - w * 0.12, y), (x, y - h * 0.45), (x + w * 0.12, y)], '#3a2a2a', stroke=False, lit=False)
    for dx in (-4, 0, 4):
        p.line(x, y - h, x + dx, y - h - 8, '#6a4a30', 1.4)
    for k in (-1, 1):
        p.line(x + k * w * 0.35, y - h * 0.3, x + k * w * 0.7, y + 3, '#e8dcc0', 0.7)
    p.rect(x - w * 0.35, y - h * 0.42, w * 0.7, 2.5, light(cloth, 0.3), stroke=False, lit=False, opacity=0.7)


def snow_pole(p, x, y, h=26):
    p.line(x + 2, y + 1, x + 6, y + 2, '#8a96aa', 1.4, opacity=0.6)
    p.line(x, y, x, y - h, '#6a4a30', 1.6)
    for k in range(3):
        p.line(x, y - h + k * 6, x, y - h + k * 6 + 3, 'red', 2.0)


# --- 638: night at the pass --------------------------------------------------------


def back_638(p):
    rnd = random.Random(638)
    site = Site('638')
    sky(p, 150, '#8e9ab4', '#cdd4e2', rnd, clouds=3, cloud='#e4e8f0')
    mountains(p, 150, 120, '#9ea8bc', rnd, 150, snow='#f4f8fb', shade='#868fa6')
    mountains(p, 156, 60, '#b4bccc', rnd, 110, snow='#f4f8fb', shade='#9aa2b4')
    snow_ground(p, 150, rnd, site)
    # Firs on the slopes of the pass.
    for (x, y) in ((240, 230), (280, 260), (330, 220), (720, 200), (760, 230), (1180, 220), (1220, 260),
                   (40, 560), (90, 640), (30, 720), (1320, 560), (1280, 640), (560, 700), (700, 720)):
        if site.clear(x, y, 44):
            fir(p, x + rnd.uniform(-6, 6), y, rnd.uniform(38, 54), '#2a5a44', '#f4f8fb')
    # Drifts the wind piled along the road, its snow poles.
    for (x, y, w) in ((560, 416, 140), (820, 420, 120), (400, 524, 120), (700, 522, 160), (1060, 520, 120)):
        patch(p, rnd, x + 8, y + 5, w, 12, '#cdd6e2', opacity=0.8)
        patch(p, rnd, x, y, w * 0.95, 10, '#fbfdfe')
    for x in range(220, 1200, 90):
        snow_pole(p, x, 414)
        snow_pole(p, x + 45, 530)
    # The camp beyond the drifts: its clearing trodden flat round the fire,
    # the hikers' tent behind it.
    trodden(p, rnd, 960, 360, 110, 38)
    tent(p, 1010, 322, 36, 30, '#3f74c8')
    # The surgery's forecourt, swept.
    yard(p, rnd, 330, 336, 70, 20, '#c4c8d0')
    for (x, y, r) in ((640, 560, 7), (920, 640, 8), (200, 620, 7), (1200, 380, 8)):
        rock(p, rnd, x, y, r, 'stone', '#f4f8fb')


BACKGROUNDS['638'] = back_638


# --- 645: the winter camp -------------------------------------------------------


def back_645(p):
    rnd = random.Random(645)
    site = Site('645')
    sky(p, 150, '#9aa6be', '#d8dde8', rnd, clouds=4, cloud='#eceff4')
    mountains(p, 146, 70, '#a6b0c4', rnd, 130, snow='#f4f8fb', shade='#8e98ae')
    hills(p, 152, 24, '#ccd4e0', rnd, 5)
    snow_ground(p, 148, rnd, site)
    for (x, y) in ((250, 220), (300, 250), (1150, 210), (1200, 250), (1250, 230), (40, 560), (80, 660),
                   (1320, 420), (560, 720), (660, 700)):
        if site.clear(x, y, 44):
            fir(p, x + rnd.uniform(-6, 6), y, rnd.uniform(38, 54), '#2a5a44', '#f4f8fb')
    # The herders' camp above the road: snow trodden round the low fire,
    # their tents about it, the one that fell where a herder is caught.
    trodden(p, rnd, 720, 330, 150, 46)
    tent(p, 620, 300, 46, 46, '#b8643a')
    tent(p, 720, 288, 40, 40, '#8a6a4a')
    tent(p, 800, 344, 48, 40, '#b8643a', fallen=True)
    p.limb([(650, 352), (690, 360)], '#7a5a3c', 4)
    # The ledge below the road where the second fire burns: a shelf of
    # rock with snow on it, its face falling away below.
    crag(p, rnd, 880, 1160, 566, 46, '#8a8690', tufts=None)
    shelf = [(870, 580), (900, 560), (960, 556), (1040, 552), (1110, 558), (1150, 574), (1156, 596), (1120, 612),
             (1000, 618), (900, 610)]
    lip = []
    for a, b in zip(shelf[5:], shelf[6:] + [shelf[0]]):
        lip += rough(rnd, a, b, 2, 3)
    face = [(x, y + 24 * math.sin(math.pi * min(1, max(0, (x - 870) / 286.0))) + rnd.uniform(-2, 4))
            for (x, y) in lip]
    p.poly(lip + list(reversed(face)), '#8a8690', stroke=dark('#8a8690', 0.4), width=0.9)
    for (x, y), (fx, fy) in list(zip(lip, face))[::2]:
        if fy - y > 8:
            p.line(x, y + 3, fx + rnd.uniform(-3, 3), fy - 3, dark('#8a8690', 0.25), 1.0)
    for (fx, fy) in face[1::3]:
        if fy - lip[0][1] > -100:
            rock(p, rnd, fx, fy + 2, rnd.uniform(3, 6), 'stone', '#f4f8fb')
    smooth(p, shelf, '#eef2f6', stroke='#c4ccd8', width=1.0)
    trodden(p, rnd, 1010, 584, 70, 20)
    # The infirmary's forecourt, swept.
    yard(p, rnd, 330, 336, 70, 20, '#c4c8d0')
    for (x, y, r) in ((200, 620, 7), (480, 640, 8), (1240, 650, 7), (420, 250, 6)):
        rock(p, rnd, x, y, r, 'stone', '#f4f8fb')


BACKGROUNDS['645'] = back_645


def veg_beds(p, rnd, x0, y0, x1, y1, rows=3):
    for k in range(rows):
        y = y0 + (y1 - y0) * (k + 0.5) / rows
        p.rect(x0, y - 3, x1 - x0, 6, '#7a5a40', stroke=False, lit=False)
        for x in range(int(x0) + 4, int(x1) - 2, 7):
            p.circle(x, y - 1, 2.2, rnd.choice(('#5aa845', '#77c04e', '#3d7d36')), stroke=False, lit=False)


# --- 639: the village fire --------------------------------------------------------


def back_639(p):
    rnd = random.Random(639)
    site = Site('639')
    sky(p, 150, '#c4c0bc', '#ece6e0', rnd, clouds=4, cloud='#f2eee8')
    hills(p, 150, 28, '#a0b890', rnd, 5)
    far_town(p, rnd, 520, 680, 152, 1.0, church=600)
    treeline(p, rnd, 700, 1000, 152, 10, '#7a9e68')
    ground(p, 146, '#70a446', rnd, site, tufts=220, tuft='#548a38')
    # The village's gardens along the street, each house's own; the barn's
    # yard between them.
    for (x0, x1) in ((372, 512), (532, 668), (688, 818), (972, 1110)):
        garden_plot(p, rnd, x0, 248 + rnd.uniform(-8, 8), x1, 412, rnd.choice(('#7cb452', '#84b856', '#76ae4e')),
                    'bottom')
        veg_beds(p, rnd, x0 + 10, 260, x0 + 52, 296)
    for (x0, x1) in ((452, 588), (632, 768), (812, 948), (992, 1128)):
        garden_plot(p, rnd, x0, 524, x1, 668 + rnd.uniform(-8, 8), rnd.choice(('#7cb452', '#84b856', '#76ae4e')),
                    'top')
        veg_beds(p, rnd, x1 - 52, 630, x1 - 10, 660)
    # The barnyard: trodden earth, straw about, a fence round it.
    yard(p, rnd, 884, 350, 62, 46, '#a8966c')
    for _ in range(30):
        x, y = 884 + rnd.uniform(-56, 56), 350 + rnd.uniform(-36, 36)
        p.line(x, y, x + rnd.uniform(-5, 5), y + rnd.uniform(-2, 2), '#e4dca0', 1.0)
    fence(p, [(826, 412), (826, 292), (944, 292), (944, 412)], '#7a5a3c', post=9, gap=12)
    # Scorched grass where the fires have licked out of the gardens.
    for (x, y) in ((440, 360), (600, 360), (760, 360), (1040, 388), (520, 618), (700, 618), (880, 618)):
        scorch(p, rnd, x + rnd.uniform(-20, 20), y + 6, 48, 14)
    # The fire station's forecourt and the green by the base.
    yard(p, rnd, 320, 602, 80, 24, '#aaa494')
    patch(p, rnd, 180, 300, 110, 40, '#86bc5a', jit=0.08)
    tree(p, rnd, 170, 310, 16, '#4a8a3c')
    for (x, y, r) in ((100, 560, 11), (1260, 400, 11), (1300, 620, 10), (200, 700, 9)):
        bush(p, rnd, x, y, r)


BACKGROUNDS['639'] = back_639


def flood(p, rnd, pts, water='#5890bc', opacity=0.92):
    """Flood water lying over grass inside pts: shallow, the grass showing
    through in tufts, the light on it, a drowned fence."""
    smooth(p, [(x + 2, y + 2) for (x, y) in pts], '#5a7a4a', opacity=0.5)
    smooth(p, pts, water, opacity=opacity)
    xs, ys = [x for x, _ in pts], [y for _, y in pts]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    for _ in range(int((x1 - x0) * (y1 - y0) / 700)):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if not inside(pts, x, y):
            continue
        if rnd.random() < 0.45:
            p.path('M %.1f %.1f L %.1f %.1f M %.1f %.1f L %.1f %.1f' % (x, y, x - 2, y - 5, x + 2, y, x + 3, y - 6),
                   None, stroke='#5a8a3a', width=1.1)
            p.ellipse(x + 0.5, y + 0.5, 4, 1.2, '#a8c4d8', stroke=False, lit=False, opacity=0.7)
        else:
            w = rnd.uniform(8, 20)
            p.path('M %.1f %.1f Q %.1f %.1f %.1f %.1f' % (x, y, x + w / 2, y - 2, x + w, y), None, stroke='#a8c4d8',
                   width=1.0, opacity=0.8)
    smooth(p, pts, None, stroke='#c8dce8', width=1.4, opacity=0.6)


# --- 640: the drowned meadows ---------------------------------------------------------


def back_640(p):
    rnd = random.Random(640)
    site = Site('640')
    sky(p, 100, '#a8b8c8', '#d4dee6', rnd, clouds=3, cloud='#e8ecf0')
    hills(p, 102, 20, '#9ab490', rnd, 5)
    ground(p, 98, '#74b04a', rnd, site, tufts=200, tuft='#54903a')
    # The water meadows above the road, drowned, the two knolls standing
    # out of the flood.
    flood(p, rnd, [(640, 300), (700, 200), (800, 140), (940, 104), (1100, 104), (1260, 120), (W + 80, 130),
                   (W + 80, 340), (1200, 356), (1000, 350), (820, 346), (700, 330)])
    for (x, y, rx, ry) in ((900, 214, 46, 16), (960, 132, 44, 14)):
        patch(p, rnd, x + 3, y + 3, rx, ry, '#5a7a4a', opacity=0.7)
        patch(p, rnd, x, y, rx, ry, '#82bc56', jit=0.12)
        patch(p, rnd, x - rx * 0.2, y - ry * 0.3, rx * 0.5, ry * 0.4, '#96c868', opacity=0.8)
    # The dyke the road runs on: its crest, its slopes to the channel.
    p.poly([(0, 440), (W, 440), (W, 506), (0, 506)], '#629a3e', stroke=False, lit=False)
    p.line(0, 440, W, 440, '#86c058', 2.0, opacity=0.8)
    for x in range(0, W, 22):
        p.line(x, 444, x + 6, 496, '#578a36', 1.0, opacity=0.7)
    # The swollen channel below the dyke, its far bank drowned too.
    top = [(x, 504 + 6 * math.sin(x / 90.0) + rnd.uniform(-2, 2)) for x in range(-40, W + 60, 60)]
    river(p, rnd, top, [(x, 636 + 8 * math.sin(x / 110.0 + 1)) for (x, _) in top], water='#4a80b4')
    flood(p, rnd, [(-80, 630), (300, 640), (600, 634), (900, 642), (1200, 632), (W + 80, 636), (W + 80, H + 60),
                   (-80, H + 60)], opacity=0.9)
    # The drowned hedge and fence posts out on the lower meadows.
    for x in range(40, 1340, 26):
        if rnd.random() < 0.8:
            p.line(x, 690, x, 682, '#6a4a30', 1.6)
    hedge(p, rnd, [(820, 730), (1100, 726)], r=5)
    # The seaport's quay on the channel's bank.
    p.rect(700, 500, 130, 22, '#a8a49c', stroke=dark('#a8a49c', 0.4), width=0.9)
    p.rect(700, 520, 130, 8, '#7e7a74', stroke=False, lit=False)
    for x in range(706, 830, 20):
        p.line(x, 501, x, 520, '#948f88', 0.8)
    for x in (712, 818):
        p.rect(x - 3, 512, 6, 8, '#5a5a5a', width=0.6)
    # The heliport's field and the pump's gravel by the road.
    yard(p, rnd, 380, 274, 74, 24, '#8cbc5c')
    yard(p, rnd, 600, 344, 40, 14, '#a89c84')
    for (x, y, r) in ((120, 260, 11), (200, 180, 9), (500, 200, 10), (1300, 420, 9)):
        bush(p, rnd, x, y, r)


BACKGROUNDS['640'] = back_640


def red_ridge(p, rnd, pts, base, color='#b0684a'):
    """A ridge of red sandstone along pts (its skyline, left to right) down
    to the row base: layered, lit on the left of each buttress, scrub on
    its ledges."""
    fine = []
    for a, b in zip(pts, pts[1:]):
        fine += rough(rnd, a, b, 3, 8)
    fine.append(pts[-1])
    foot = []
    x = pts[-1][0]
    while x > pts[0][0]:
        foot.append((x, base + rnd.uniform(-6, 8) + 6 * math.sin(x / 70.0)))
        x -= 24
    foot.append((pts[0][0], base))
    p.poly(fine + foot, color, stroke=dark(color, 0.4), width=1.0)
    if base < H:
        for (x, y) in foot[::2]:
            rock(p, rnd, x + rnd.uniform(-8, 8), y + rnd.uniform(0, 6), rnd.uniform(3, 7), light(color, 0.1))
    for k in range(1, 5):
        band = [(x, y + (base - y) * k / 5.0 + rnd.uniform(-2, 2)) for (x, y) in fine[::3]]
        p.poly(band, None, stroke=dark(color, 0.14) if k % 2 else light(color, 0.14), width=2.0, closed=False,
               opacity=0.8)
    for i in range(2, len(fine) - 2, 6):
        x, y = fine[i]
        p.poly([(x, y), (x + 26, y + (base - y) * 0.2), (x + 20, base), (x + 4, base)], dark(color, 0.16),
               stroke=False, lit=False, opacity=0.5)
    for _ in range(10):
        i = rnd.randint(0, len(fine) - 1)
        x, y = fine[i]
        bush(p, rnd, x + rnd.uniform(-10, 10), y + (base - y) * rnd.uniform(0.2, 0.7), rnd.uniform(5, 8), '#6a7a3a')


# --- 641: the snake gully -----------------------------------------------------------


def back_641(p):
    rnd = random.Random(641)
    site = Site('641')
    sky(p, 150, '#c4d6e4', '#ecf0f2', rnd, clouds=3)
    mountains(p, 140, 40, '#c09a88', rnd, 120, shade='#a8826e')
    ground(p, 140, '#8aa050', rnd, site, tufts=200, tuft='#6a7e3a', speck='#a89a70')
    # The gully's walls: red rock along the top and the bottom.
    red_ridge(p, rnd, [(-20, 170), (200, 150), (420, 180), (640, 156), (860, 172), (1100, 150), (W + 20, 168)], 250)
    red_ridge(p, rnd, [(-20, 700), (180, 680), (420, 700), (560, 672), (720, 676), (900, 690), (1100, 668),
                       (W + 20, 686)], H + 10)
    # Red scree and boulders along the gully floor.
    for (x, y) in scatter(rnd, site, 22, 0, 260, W, 670, 50):
        rock(p, rnd, x, y, rnd.uniform(4, 9), '#b87a5a')
    # The cutting down at x 640 to the robbers' den in the lower wall.
    cutting(p, rnd, 640, 486, 628, 28, 38, '#b0684a')
    smooth(p, [(560, 690), (566, 636), (600, 616), (640, 612), (680, 616), (714, 636), (720, 690)], '#b0684a',
           stroke=dark('#b0684a', 0.45), width=0.9)
    p.path('M 614 664 Q 614 628 640 626 Q 666 628 666 664 Z', '#2a2022', stroke=dark('#b0684a', 0.5), width=1.0)
    p.path('M 606 634 Q 640 610 674 634', None, stroke=light('#b0684a', 0.25), width=2.0)
    patch(p, rnd, 640, 664, 30, 8, '#a08a64', opacity=0.8)
    # The snake hole up the branch at x 1000, among stones under the upper
    # wall.
    patch(p, rnd, 1000, 274, 70, 26, '#c4b08c', jit=0.2)
    outcrop(p, rnd, 1000, 252, 70, 20, '#b87a5a', 8)
    burrow(p, rnd, 1000, 270, 16, '#c4b08c')
    # The kennel's and the police station's yards.
    yard(p, rnd, 320, 314, 66, 20, '#a8946c')
    yard(p, rnd, 360, 602, 80, 24, '#aaa494')


BACKGROUNDS['641'] = back_641


# --- 642: the fever at the lake -------------------------------------------------------


def back_642(p):
    rnd = random.Random(642)
    site = Site('642')
    sky(p, 150, '#b8e0f2', '#e4f4ff', rnd, clouds=4)
    hills(p, 150, 34, '#8cbc7c', rnd, 5)
    treeline(p, rnd, 0, W, 152, 12, '#5e9a5a', fir=True)
    ground(p, 146, '#74b04a', rnd, site, tufts=220, tuft='#54903a')
    # The lake above the road, reeds on its shore, a landing of planks.
    lake = [(700, 340), (730, 260), (800, 214), (900, 196), (1040, 194), (1160, 210), (1250, 250), (1270, 310),
            (1240, 370), (1140, 392), (1000, 398), (860, 392), (760, 376)]
    water_body(p, rnd, lake)
    p.rect(850, 380, 14, 30, '#8a7a6a', stroke='#5a4228', width=0.8)
    for y in range(384, 408, 5):
        p.line(851, y, 863, y, '#5a4228', 0.6)
    # The cottages up the path at x 480, their gardens: the first
    # patient's home.
    for (x, y, w, roof) in ((520, 238, 56, '#b84a34'), (600, 226, 50, '#6a6a74')):
        p.poly([(x - 16, y + 6), (x + w + 16, y + 6), (x + w + 16, y + 46), (x - 16, y + 46)], '#86bc58',
               stroke=False, lit=False)
        fence(p, [(x - 16, y + 46), (x - 16, y + 6), (x + w + 16, y + 6), (x + w + 16, y + 46)], '#f0ece0', post=6,
              gap=9)
        stone_house(p, x, y + 24, w, 30, roof, '#eee4cc')
    # The hospital's forecourt, the landing mark's mown meadow and the
    # delivery place's field below the road.
    yard(p, rnd, 360, 594, 80, 24, '#aaa494')
    yard(p, rnd, 640, 334, 70, 22, '#8cc25c')
    patch(p, rnd, 860, 620, 150, 50, '#88c05a', jit=0.1)
    for (x, y, r) in ((120, 560, 11), (200, 680, 9), (560, 700, 10), (1200, 560, 11), (1300, 680, 9),
                      (300, 260, 9), (1080, 640, 9)):
        bush(p, rnd, x, y, r)
    for (x, y) in ((100, 300), (160, 240), (1150, 700)):
        tree(p, rnd, x, y, 14, '#4a8a3c')


BACKGROUNDS['642'] = back_642


# --- 643: the mountain railway -------------------------------------------------------


def back_643(p):
    rnd = random.Random(643)
    site = Site('643')
    sky(p, 130, '#b8e0f2', '#e4f4ff', rnd, clouds=4)
    mountains(p, 120, 80, '#a4b0c0', rnd, 140, snow='#f4f8fb', shade='#8c98aa')
    mountains(p, 134, 40, '#8aa080', rnd, 110, shade='#768c6c')
    ground(p, 130, '#74b04a', rnd, site, tufts=220, tuft='#54903a')
    far_town(p, rnd, 700, 980, 136, 1.0, church=860)
    # Firs on the valley's slopes.
    for (x, y) in ((60, 240), (110, 270), (700, 190), (760, 210), (1250, 300), (1300, 330), (1200, 720),
                   (1320, 700), (600, 720), (160, 720)):
        if site.clear(x, y, 44):
            fir(p, x, y, rnd.uniform(40, 54), '#2f6a3a')
    # The derrick's yard, oily, with its drums' stand.
    yard(p, rnd, 420, 184, 86, 28, '#9c9484')
    gravel(p, rnd, 420, 184, 80, 26, 40)
    for (x, y) in ((400, 190), (450, 178), (340, 206)):
        patch(p, rnd, x, y, 12, 5, '#4a4440', opacity=0.6)
    # The railway down the valley from the upper left, over the road at
    # x 610, past the station to the lower right.
    ax, ay = site.at('train')
    railway(p, -60, track_y(-60, ax, ay), W + 60, track_y(W + 60, ax, ay))
    # The station's yard below the line: paving, the stacking ground for
    # the timber beside it.
    def edge(x):
        return track_y(x, ax, ay) + 24
    x_a, x_b = 710, 930
    p.poly([(x_a, edge(x_a)), (x_b, edge(x_b)), (x_b, 560), (x_a, 560)], '#b8b0a0', stroke='#8a8278', width=1.0,
           lit=False)
    for x in range(x_a + 20, x_b, 20):
        p.line(x, edge(x) + 1, x, 559, '#a8a090', 0.8)
    for y in range(int(edge(x_b)) + 14, 560, 14):
        xs = x_a if y > edge(x_a) else x_a + (edge(x_a) - y) * 7.0 / 3.0
        p.line(xs, y, x_b, y, '#a8a090', 0.8)
    for (x, y) in ((740, 538), (900, 538)):
        patch(p, rnd, x, y, 34, 10, '#8a7a5c', opacity=0.7)
    # The village's gardens along the road.
    for (x0, x1) in ((560, 700), (860, 990)):
        garden_plot(p, rnd, x0, 226, x1, 274, '#84b856', 'bottom')
        veg_beds(p, rnd, x0 + 10, 236, x0 + 60, 266, 2)
    for (x, y, r) in ((150, 380, 10), (880, 250, 9), (1120, 380, 11), (300, 640, 10), (1000, 680, 9)):
        bush(p, rnd, x, y, r)
    stones(p, rnd, 1100, 560, 200, 100, 8, 'stone')


BACKGROUNDS['643'] = back_643


def cobbles(p, rnd, pts, base='#a8a49a'):
    """A cobbled square inside pts: setts in rows, worn paler in the
    middle, a kerb of long stones round it."""
    p.poly([(x + 3, y + 3) for (x, y) in pts], '#000000', stroke=False, lit=False, opacity=0.12)
    p.poly(pts, base, stroke=dark(base, 0.4), width=1.2)
    xs, ys = [x for x, _ in pts], [y for _, y in pts]
    for y in range(int(min(ys)) + 5, int(max(ys)), 6):
        off = 4 if (y // 6) % 2 else 0
        for x in range(int(min(xs)) + off, int(max(xs)), 8):
            if inside(pts, x + 3, y) and inside(pts, x + 3, y + 4):
                c = rnd.choice((base, dark(base, 0.08), light(base, 0.08), dark(base, 0.14)))
                p.rect(x, y, 7, 5, c, stroke=dark(base, 0.3), width=0.4, r=1.2)
    cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
    patch(p, rnd, cx, cy, (max(xs) - min(xs)) * 0.3, (max(ys) - min(ys)) * 0.25, light(base, 0.15), opacity=0.35)
    p.poly(pts, None, stroke=light(base, 0.25), width=2.4)


# --- 646: the market town ---------------------------------------------------------


def back_646(p):
    rnd = random.Random(646)
    site = Site('646')
    sky(p, 150, '#c0d6e8', '#eaf0f6', rnd, clouds=5)
    hills(p, 150, 26, '#a0c090', rnd, 5)
    far_town(p, rnd, 300, 1060, 152, 1.2, church=700)
    ground(p, 146, '#7aa84c', rnd, site, tufts=180, tuft='#5e9040')
    # Branches and tiles the storm threw about.
    # The market square below the street, the old barn on it; the house
    # yards along the street, their hedges and fences.
    cobbles(p, rnd, [(640, 520), (880, 520), (900, 660), (620, 660)])
    for (x0, y0, x1, y1) in ((330, 524, 470, 668), (490, 248, 630, 412)):
        p.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], '#84b856', stroke=False, lit=False)
        hedge(p, rnd, [(x0, y0), (x1, y0)], r=6)
        fence(p, [(x0, y1), (x0, y0 + 8)], '#8a6a48', post=8, gap=12)
        fence(p, [(x1, y0 + 8), (x1, y1)], '#8a6a48', post=8, gap=12)
    for (x, y) in ((344, 560), (456, 640), (506, 290), (616, 380)):
        tree(p, rnd, x, y, 10, '#4f8f3a')
    # Tiles and slates torn off the roofs, lying in the grass round the two
    # houses, a branch or two.
    for (x, y) in ((400, 600), (560, 340)):
        bricks(p, rnd, x + 40, y + 20, 90, 26, 18, '#8a4a3a')
    for (x, y) in ((980, 600), (1120, 360), (260, 300)):
        branch(p, rnd, x, y)
    # Town gardens further out.
    for (x0, x1) in ((980, 1100), (1120, 1240)):
        garden_plot(p, rnd, x0, 250, x1, 410, '#80b652', 'bottom')
        veg_beds(p, rnd, x0 + 10, 262, x0 + 56, 300)
    for (x, y, r) in ((100, 560, 11), (200, 680, 9), (1000, 700, 10), (1250, 560, 11), (1300, 680, 9)):
        bush(p, rnd, x, y, r)


BACKGROUNDS['646'] = back_646
