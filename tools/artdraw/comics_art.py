"""The comics' panels of the opening story, one a step of its text
(data/conf/locale_en.lua, "Comics_start0" to 2): the storm breaking over
the valley one autumn night; the town the next morning, trees across its
roads, houses wrecked, fires burning; the chief calling out the rescue
crew at the first fallen tree. Everything of a panel is cut to its frame
(a rounded rectangle 2 pixels in from the picture's edge), so nothing
bleeds past the frame the panel is drawn in. The ending's panel (comics_3)
was finished by hand."""

import math
import random

from core import Pen, light, dark, col
import buildings
import figures
import things

FRAME = 2.0
FRAME_R = 3.0


def n2(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


def frame_d(w, h):
    """The frame's rounded rectangle as a path."""
    x0, y0, x1, y1, r = FRAME, FRAME, w - FRAME, h - FRAME, FRAME_R
    return ('M %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z' %
            tuple(map(n2, (x0 + r, y0, x1 - r, y0, x1, y0, x1, y0 + r, x1, y1 - r, x1, y1, x1 - r, y1, x0 + r, y1,
                           x0, y1, x0, y1 - r, x0, y0 + r, x0, y0, x0 + r, y0))))


def vgrad(gid, stops):
    """A top-to-bottom gradient: stops as (offset, colour)."""
    return '<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient></defs>' % (
        gid, ''.join('<stop offset="%s" stop-color="%s"/>' % (n2(o), col(c)) for o, c in stops))


def rglow(gid, color, opacity):
    return ('<defs><radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>' %
            (gid, col(color), n2(opacity), col(color)))


def put(p, inner, x, y, s):
    p.group(inner, transform='translate(%s %s) scale(%s)' % (n2(x), n2(y), n2(s)))


def cloud_bank(p, rnd, y, x0, x1, color, puff=(34, 56)):
    """A row of puffs along y from x0 to x1, their undersides flattened."""
    x = x0
    while x < x1:
        r = rnd.uniform(*puff)
        p.circle(x, y - rnd.uniform(0, r * 0.4), r, color, stroke=dark(color, 0.35), width=1.4)
        x += r * rnd.uniform(1.0, 1.4)
    p.rect(x0 - 60, y - 30, x1 - x0 + 120, 34, color, stroke=False)


def house(p, x, gy, w, wall, roof, lit_windows=False, night=False):
    """A plain house standing on gy, w wide."""
    h = w * 0.62
    p.rect(x, gy - h, w, h, dark(wall, 0.45) if night else wall, width=1.2)
    p.poly([(x - w * 0.1, gy - h + 1), (x + w / 2, gy - h - w * 0.48), (x + w * 1.1, gy - h + 1)],
           dark(roof, 0.4) if night else roof, width=1.2)
    win = '#ffd870' if lit_windows else 'glass2'
    for wx in (x + w * 0.16, x + w * 0.62):
        p.rect(wx, gy - h * 0.72, w * 0.2, h * 0.3, win, width=0.9, lit=not lit_windows)
    p.rect(x + w * 0.42, gy - h * 0.45, w * 0.16, h * 0.45, dark('#8a5a2b', 0.3) if night else '#8a5a2b',
           width=0.9)


def fir(p, x, gy, h, color, lean=0.0):
    """A fir h tall on gy, its top blown aside by lean (pixels)."""
    p.line(x, gy, x + lean * 0.3, gy - h * 0.3, dark('#6a4226', 0.3), max(1.6, h * 0.06))
    for i in range(3):
        yb = gy - h * (0.18 + i * 0.26)
        ww = h * (0.3 - i * 0.07)
        sh = lean * (0.3 + i * 0.35)
        p.poly([(x - ww + sh * 0.6, yb), (x + sh, yb - h * 0.4), (x + ww + sh * 0.6, yb)], color,
               stroke=dark(color, 0.4), width=1.0)


def storm_night(p):
    """One autumn night the storm breaks over the valley: black clouds low
    over the hills, a bolt striking a fir on the ridge, slanting rain, the
    firs bending in the wind, leaves torn off and flying, the village's
    windows lit under it."""
    w, h = p.w, p.h
    rnd = random.Random(40)
    p.raw(vgrad('night', [(0, '#0e1428'), (0.55, '#223356'), (1, '#34486a')]))
    p.rect(0, 0, w, h, 'url(#night)', stroke=False, lit=False)
    # The flash: the sky lit round the bolt.
    bx, by = 470, 206
    p.raw(rglow('flash', '#e8f0ff', 0.55))
    p.raw('<ellipse cx="%s" cy="120" rx="260" ry="170" fill="url(#flash)"/>' % bx)
    # The far ridge and the nearer hills, dark blue-green in the night.
    p.path('M 0 220 Q 90 178 190 200 Q 300 170 400 196 Q 470 186 520 206 Q 620 180 720 204 L 720 405 L 0 405 Z',
           '#1f3a3c', stroke='#0e1a1e', width=1.2, lit=False)
    for i in range(26):
        x = 10 + i * 28 + rnd.uniform(-6, 6)
        y = 212 - 12 * math.sin(i * 0.7) + rnd.uniform(-3, 3)
        fir(p, x, y + 14, rnd.uniform(22, 34), '#1a3330', lean=7)
    p.path('M 0 262 Q 130 232 260 256 Q 390 276 520 250 Q 620 234 720 252 L 720 405 L 0 405 Z', '#2f4a36',
           stroke='#142019', width=1.2, lit=False)
    p.path('M 0 330 Q 200 300 360 320 Q 560 344 720 318 L 720 405 L 0 405 Z', '#3a5232', stroke='#142019',
           width=1.2, lit=False)
    # The road winding down through the valley, wet and shining.
    d = 'M 220 405 Q 260 350 330 330 Q 420 306 470 286 Q 510 270 560 262'
    p.path(d, None, stroke='#142019', width=30)
    p.path(d, None, stroke='#5a5648', width=26, lit=False)
    p.path(d, None, stroke='#8aa0c0', width=2, lit=False, opacity=0.5)
    # The village: roofs and lit windows under the storm.
    for x, gy, hw, wall, roof in ((80, 300, 54, 'cream', 'roof_red'), (150, 292, 44, 'white', 'roof_blue'),
                                  (560, 276, 46, 'tan', 'roof_brown'), (622, 284, 56, 'cream', 'roof_red')):
        house(p, x, gy, hw, wall, roof, lit_windows=True, night=True)
    for x, gy, s in ((40, 330, 52), (250, 318, 46), (700, 322, 54), (520, 300, 40), (20, 290, 38)):
        fir(p, x, gy, s, '#24402c', lean=12)
    # The bolt, from the cloud to a fir on the ridge, and the fir it hits.
    fir(p, bx, by + 6, 30, '#1a3330', lean=4)
    bolt = Pen(80, 190)
    things.lightning_bolt(bolt)
    put(p, bolt, bx - 40, 18, 1.0)
    # The clouds, low and heavy, lit from beneath by the flash.
    cloud_bank(p, rnd, 60, -20, w + 40, '#2a3040', puff=(40, 62))
    cloud_bank(p, rnd, 34, -40, w + 40, '#1c2130', puff=(36, 56))
    p.path('M 0 88 Q 120 100 240 86 Q 360 100 470 84 Q 600 102 720 86', None, stroke='#7a88a8', width=3,
           lit=False, opacity=0.6)
    # The rain, slanting with the wind.
    for i in range(90):
        x = rnd.uniform(-40, w + 20)
        y = rnd.uniform(80, h)
        ln = rnd.uniform(14, 24)
        p.line(x, y, x - ln * 0.45, y + ln, '#a8c0e0', 1.1, opacity=0.55)
    # The leaves torn off and flying in the wind.
    for i in range(16):
        x = rnd.uniform(30, w - 30)
        y = rnd.uniform(120, 320)
        a = rnd.uniform(0, 180)
        c = ['#e8873a', '#c0392b', '#e8b030'][i % 3]
        p.raw('<ellipse cx="%s" cy="%s" rx="4.5" ry="2.2" fill="%s" stroke="%s" stroke-width="0.6" '
              'transform="rotate(%s %s %s)"/>' % (n2(x), n2(y), c, col('ink'), n2(a), n2(x), n2(y)))


def fallen(p, x, gy, length, angle, s=1.0):
    """A tree lying on the ground at gy, its root plate at x, its crown
    length away: a trunk, the torn-up roots and the crown's leaves."""
    ca, sa = math.cos(angle), math.sin(angle)
    ex, ey = x + ca * length, gy + sa * length
    # The trunk, lying a little above the ground on its branches.
    nx, ny = -sa, ca
    t0, t1 = 9 * s, 5 * s
    lift = 6 * s
    p.ellipse((x + ex) / 2 + 6 * s, (gy + ey) / 2 + 4 * s, length * 0.5, 7 * s, '#000000', stroke=False, lit=False,
              opacity=0.15)
    pts = [(x + nx * t0, gy + ny * t0 - lift), (ex + nx * t1, ey + ny * t1 - lift),
           (ex - nx * t1, ey - ny * t1 - lift), (x - nx * t0, gy - ny * t0 - lift)]
    p.poly(pts, 'wood', width=1.3)
    p.line(x + ca * 16 * s, gy + sa * 16 * s - lift, ex - ca * 24 * s, ey - sa * 24 * s - lift, 'wood2', 1.2)
    # A broken branch sticking up.
    mx, my = x + ca * length * 0.5, gy + sa * length * 0.5 - lift
    p.line(mx, my, mx + 6 * s, my - 22 * s, 'ink', 5 * s)
    p.line(mx, my, mx + 6 * s, my - 22 * s, 'wood', 3 * s)
    p.circle(mx + 7 * s, my - 25 * s, 7 * s, 'green', width=0.9)
    # The crown at the far end, its leaves turning.
    for i, (dx, dy, r) in enumerate(((0, -10, 24), (-18, -2, 18), (16, -4, 20), (4, -24, 17), (-10, -22, 15))):
        p.circle(ex + dx * s, ey + dy * s, r * s, 'green' if i % 2 else 'green2', width=1.1)
    for (dx, dy) in ((-8, -14), (10, -18), (0, -2), (-16, -6)):
        p.circle(ex + dx * s, ey + dy * s, 3.5 * s, '#e8873a', width=0.6)
    # The root plate torn out of the ground: a disc of earth standing on
    # its edge, roots sticking out of it, the hole it left.
    p.ellipse(x - 6 * s, gy + 4 * s, 16 * s, 5 * s, '#5a3c22', stroke='ink', width=0.8, lit=False)
    p.ellipse(x, gy - 14 * s, 13 * s, 24 * s, 'earth2', width=1.3)
    p.ellipse(x + 2 * s, gy - 16 * s, 7 * s, 14 * s, 'earth', stroke=False, opacity=0.7)
    for i in range(6):
        a = -2.6 + i * 0.75
        r0 = 12 * s
        p.line(x + r0 * 0.5 * math.cos(a), gy - 14 * s + r0 * math.sin(a), x + 22 * s * math.cos(a),
               gy - 14 * s + 30 * s * math.sin(a), 'earth2', 1.8)


def wrecked_house(p, x, gy, w, wall, roof, k):
    """A house the storm wrecked: its roof caved in, a wall broken, the
    window empty, tiles and planks round it."""
    h = w * 0.62
    p.path('M %s %s L %s %s L %s %s L %s %s L %s %s L %s %s Z' % (
        x, gy, x, gy - h, x + w * 0.35, gy - h, x + w * 0.55, gy - h * 0.62, x + w, gy - h * 0.8, x + w, gy),
        wall, width=1.3)
    p.path('M %s %s L %s %s L %s %s' % (x + w * 0.55, gy - h * 0.62, x + w * 0.62, gy - h * 0.4, x + w * 0.7,
                                       gy - h * 0.5), None, stroke='ink', width=1.0)
    p.rect(x + w * 0.12, gy - h * 0.7, w * 0.2, h * 0.3, '#2a2230', width=1.0, lit=False)
    p.line(x + w * 0.12, gy - h * 0.7, x + w * 0.32, gy - h * 0.4, 'glass', 0.8)
    # The roof: one half still up, the other fallen in.
    p.poly([(x - w * 0.1, gy - h + 1), (x + w * 0.42, gy - h - w * 0.45), (x + w * 0.5, gy - h - w * 0.3),
            (x + w * 0.34, gy - h + 1)], roof, width=1.2)
    p.poly([(x + w * 0.45, gy - h * 0.75), (x + w * 1.02, gy - h * 0.55), (x + w * 0.9, gy - h * 0.35),
            (x + w * 0.42, gy - h * 0.58)], dark(roof, 0.2), width=1.2)
    for i in range(4):
        rx = x + w * (0.52 + i * 0.12)
        p.line(rx, gy - h * 0.8 + i * 4, rx + 6, gy - h * 1.05 + i * 4, 'wood2', 2.4)
    # The rubble and the tiles.
    rnd = random.Random(k)
    for i in range(7):
        tx = x + rnd.uniform(-w * 0.2, w * 1.2)
        ty = gy + rnd.uniform(1, 7)
        p.rect(tx, ty - 3, rnd.uniform(5, 9), 3.2, roof if i % 2 else 'stone', width=0.7)
    p.line(x + w * 0.8, gy + 4, x + w * 1.25, gy - 6, 'wood', 3.0)


def town_morning(p):
    """The next morning: a grey sky with smoke in it, the town's road with
    fallen trees lying across it, wrecked houses, one house burning,
    rubble and puddles."""
    w, h = p.w, p.h
    rnd = random.Random(41)
    p.raw(vgrad('morning', [(0, '#8a96a4'), (0.6, '#c8c4b8'), (1, '#e0d0b0')]))
    p.rect(0, 0, w, h, 'url(#morning)', stroke=False, lit=False)
    # The pale sun behind the smoke and the far hills.
    p.circle(560, 90, 26, '#f4e6c0', stroke=False, lit=False, opacity=0.8)
    p.path('M 0 200 Q 120 160 250 186 Q 380 150 520 180 Q 640 160 720 176 L 720 405 L 0 405 Z', '#7a9060',
           stroke='#4a5a3a', width=1.2)
    p.rect(0, 226, w, h - 226, '#8aa060', stroke=False)
    p.path('M 0 228 Q 360 214 720 228', None, stroke='#6a8048', width=2)
    # The smoke of the fires, drifting with what is left of the wind.
    for sx, sy, n in ((470, 150, 9), (150, 170, 6)):
        for i in range(n):
            p.circle(sx + i * 14 + rnd.uniform(-4, 4), sy - i * 14, 14 + i * 4, '#5a5a60' if i % 2 else '#6e6e74',
                     stroke=False, lit=False, opacity=max(0.25, 0.7 - i * 0.06))
    # The houses of the town: wrecked, standing, burning.
    wrecked_house(p, 40, 252, 110, 'cream', 'roof_red', 1)
    house(p, 200, 240, 80, 'white', 'roof_blue')
    wrecked_house(p, 560, 250, 120, 'tan', 'roof_brown', 2)
    # The burning house: flames out of its windows and through its roof.
    house(p, 400, 244, 100, '#d8c8a8', 'roof_red')
    for fx, fy, fw, fh in ((430, 206, 44, 70), (470, 200, 34, 60), (418, 232, 16, 24), (480, 232, 16, 24)):
        buildings.flame(p, fx, fy, fw, fh, 1)
    p.raw(rglow('fireglow', '#ff9a2a', 0.45))
    p.raw('<ellipse cx="452" cy="220" rx="110" ry="70" fill="url(#fireglow)"/>')
    # The road through the town, from the near edge into the distance.
    d = 'M -20 370 Q 200 300 380 290 Q 560 280 740 262'
    p.path(d, None, stroke='ink', width=46)
    p.path(d, None, stroke='road', width=43, lit=False)
    p.path(d, None, stroke='road2', width=2, lit=False, opacity=0.6)
    # Puddles on it.
    for x, y, rx in ((120, 338, 26), (520, 281, 20), (300, 304, 14)):
        p.ellipse(x, y, rx, rx * 0.22, '#9ab0c8', stroke='#6a7a90', width=0.8, lit=False)
    # The fallen trees across the road, and a stump.
    fallen(p, 200, 356, 150, -0.5, 1.0)
    fallen(p, 700, 302, 130, -2.6, 0.9)
    p.ellipse(90, 296, 10, 4, 'tan', width=0.9)
    p.rect(80, 284, 20, 12, 'wood', width=1.0)
    p.ellipse(90, 284, 10, 4, 'tan', width=0.9)
    # A fence knocked flat and a lamp post bent over.
    for i in range(6):
        p.line(20 + i * 16, 392, 34 + i * 16, 380, 'wood', 3.0)
    p.line(10, 386, 120, 384, 'wood2', 2.0)
    p.line(620, 405, 640, 330, 'ink', 4.5)
    p.line(620, 405, 640, 330, 'steel2', 3.0)
    p.path('M 640 330 Q 650 312 672 318', None, stroke='ink', width=4.5)
    p.path('M 640 330 Q 650 312 672 318', None, stroke='steel2', width=3.0)
    p.ellipse(676, 322, 7, 4, 'fire2', width=0.9)


def crew_called(p):
    """The chief calls out the rescue crew: the base under a clearing sky,
    its flag up, the crew lined up on the road, the first fallen tree
    lying across it ahead of them."""
    w, h = p.w, p.h
    p.raw(vgrad('clearing', [(0, '#8ab8d8'), (1, '#d8e8e0')]))
    p.rect(0, 0, w, h, 'url(#clearing)', stroke=False, lit=False)
    rnd = random.Random(42)
    for x, y in ((110, 50), (420, 36), (640, 70)):
        for i in range(4):
            p.circle(x + i * 26, y + (i % 2) * 6, 20 + (i % 2) * 6, '#e8eef2', stroke='#a8b8c4', width=1.0)
        p.rect(x - 10, y + 6, 88, 18, '#e8eef2', stroke=False, lit=False)
    p.path('M 0 190 Q 150 150 300 176 Q 470 150 720 180 L 720 405 L 0 405 Z', '#77a850', stroke='#4a7a3a',
           width=1.2)
    p.rect(0, 230, w, h - 230, '#6aa646', stroke=False)
    # The road from the base to the fallen tree.
    d = 'M -20 330 Q 300 300 740 318'
    p.path(d, None, stroke='ink', width=40)
    p.path(d, None, stroke='road', width=37, lit=False)
    for i in range(6):
        x = 40 + rnd.uniform(0, 640)
        p.circle(x, 240 + rnd.uniform(0, 40), 2.5, 'white', width=0.5)
    # The base.
    bs = Pen(96, 80)
    buildings.building(bs, 'base', 1, 0)
    put(p, bs, 8, 150, 2.0)
    # The fallen tree ahead.
    fallen(p, 640, 356, 100, -2.55, 0.8)
    # The crew, and the chief before them pointing the way.
    for i, role in enumerate(['worker', 'firefighter', 'medic', 'cop']):
        f = Pen(24, 40)
        figures.draw_figure(f, role, 'front', 0, figures.stand_pose('front'))
        put(p, f, 240 + i * 62, 196, 3.2)


PANELS = [storm_night, town_morning, crew_called]
BORDER = ['#2a3a5a', '#8a5a3a', '#3d7d36']


def comic(p, n):
    """Panel n of the opening story, cut to its frame, the frame over it."""
    w, h = p.w, p.h
    q = Pen(w, h)
    PANELS[n](q)
    things.clipped(p, q, frame_d(w, h), 'panel%d' % n)
    p.path(frame_d(w, h), None, stroke=BORDER[n], width=2.4)
