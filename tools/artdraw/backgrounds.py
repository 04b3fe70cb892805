"""Level backgrounds drawn as pictures where shapes alone do not read: the
cliff of the lift level, the gas works yards, the lava valley, and of the
extra levels the scree, the railway, the frozen quarry, the flood and the
island airfield. The recipes in data/pictures/texture__back.txt and
extra__texture__back.txt lay their remaining shapes (the roads) over these
drawings. Drawn in y down, 1366 by 768, as every SVG here; the
recipe's y up is turned with Y()."""

import math
import random

from core import light, dark, mix

H = 768


def Y(y):
    """A recipe y (up from the bottom) as a drawing y."""
    return H - y


def sky(p, top, bottom, c0, c1, steps=8):
    """Bands from c0 at the top to c1 at the bottom."""
    for i in range(steps):
        t = i / float(steps - 1)
        p.rect(0, top + (bottom - top) * i / float(steps), p.w, (bottom - top) / float(steps) + 1, mix(c0, c1, t),
               stroke=False, lit=False)


def ridge(p, y0, amp, color, seed, step=40, snow=None):
    """A row of peaks along y0 (drawing y), filled down to the bottom."""
    rnd = random.Random(seed)
    pts = [(0, H)]
    x = 0
    peaks = []
    while x <= p.w + step:
        y = y0 - rnd.uniform(0.2, 1.0) * amp
        pts.append((x, y))
        peaks.append((x, y))
        x += step * rnd.uniform(0.7, 1.3)
    pts.append((p.w, H))
    p.poly(pts, color, stroke=False, lit=False)
    if snow:
        for (x, y) in peaks:
            if y < y0 - amp * 0.55:
                p.poly([(x - 14, y + 12), (x, y), (x + 14, y + 12), (x + 5, y + 9), (x, y + 13), (x - 6, y + 9)],
                       snow, stroke=False, lit=False)


def stones(p, rnd, x0, y0, w, h, n, color):
    for _ in range(n):
        x = rnd.uniform(x0, x0 + w)
        y = rnd.uniform(y0, y0 + h)
        r = rnd.uniform(3, 7)
        p.ellipse(x, y, r, r * 0.6, color, width=0.8)


# --- 649: the night of the falling stars ---------------------------------------


def lava_field(p, cx, cy, rx, ry, seed):
    """A field of cooling lava on the slope: a dark crust in slabs, glowing
    seams between them, the brightest where the flow is youngest."""
    rnd = random.Random(seed)
    pts = []
    for i in range(24):
        a = i * 2 * math.pi / 24
        r = rnd.uniform(0.82, 1.0)
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    p.poly(pts, '#2e2426', width=1.2)
    # The glowing seams: a net of branching cracks.
    for k in range(9):
        x = cx + rnd.uniform(-0.75, 0.75) * rx
        y = cy + rnd.uniform(-0.6, 0.6) * ry
        seam = [(x, y)]
        for _ in range(5):
            x += rnd.uniform(-0.18, 0.18) * rx
            y += rnd.uniform(-0.25, 0.25) * ry
            # Kept inside the crust.
            dx, dy = (x - cx) / (0.78 * rx), (y - cy) / (0.7 * ry)
            d = math.hypot(dx, dy)
            if d > 1.0:
                x, y = cx + (x - cx) / d, cy + (y - cy) / d
            seam.append((x, y))
        p.poly(seam, None, stroke='fire3', width=4.0, closed=False)
        p.poly(seam, None, stroke='fire', width=2.2, closed=False)
        p.poly(seam, None, stroke='fire2', width=0.9, closed=False)
    # Pools of molten rock.
    for k in range(3):
        x = cx + rnd.uniform(-0.5, 0.5) * rx
        y = cy + rnd.uniform(-0.35, 0.35) * ry
        p.ellipse(x, y, rnd.uniform(14, 26), rnd.uniform(5, 9), 'fire', stroke='fire3', width=1.2)
        p.ellipse(x - 2, y - 1, 6, 2.4, 'fire2', stroke=False, lit=False)


def back_649(p):
    rnd = random.Random(649)
    # The night sky over the pass, and its stars.
    sky(p, 0, 60, '#2a2440', '#4a3a52')
    for _ in range(40):
        p.circle(rnd.uniform(0, p.w), rnd.uniform(2, 40), rnd.uniform(0.6, 1.4), 'white', stroke=False, lit=False,
                 opacity=rnd.uniform(0.5, 0.95))
    ridge(p, 70, 50, '#4a4458', 11, 60, snow='#d8dce8')
    # The high plateau with the airstrip.
    p.rect(0, 40, p.w, 120, '#b8bccc', stroke=False, lit=False)
    p.rect(0, 38, p.w, 4, '#9aa0b4', stroke=False, lit=False)
    # The runway across the plateau, the crowd's apron beside the landing.
    p.rect(0, Y(698), p.w, 34, '#5a5a66', stroke=False, lit=False)
    for x in range(20, p.w, 70):
        p.rect(x, Y(682), 36, 3, 'white', stroke=False, lit=False, opacity=0.85)
    p.rect(0, Y(698), p.w, 2, '#f0f0f0', stroke=False, lit=False, opacity=0.6)
    p.rect(0, Y(666), p.w, 2, '#f0f0f0', stroke=False, lit=False, opacity=0.6)
    p.rect(884, Y(734), 232, 108, '#6a6a76', width=1.2)
    p.rect(894, Y(724), 212, 88, None, stroke='yellow', width=1.5)
    for x in (900, 1100):
        p.circle(x, Y(732), 2.5, 'fire2', stroke=False, lit=False)
    # The slope falls away from the plateau: snow, darker down the valley.
    p.rect(0, 160, p.w, H - 160, '#c8ccd8', stroke=False, lit=False)
    p.poly([(0, 160), (p.w, 150), (p.w, 175), (0, 185)], '#b0b6c6', stroke=False, lit=False)
    for _ in range(60):
        x = rnd.uniform(0, p.w)
        y = rnd.uniform(200, H - 10)
        p.ellipse(x, y, rnd.uniform(20, 60), rnd.uniform(3, 7), '#dfe3ee', stroke=False, lit=False, opacity=0.7)
    # The lava fields on the slope.
    lava_field(p, 300, Y(608), 270, 52, 1)
    lava_field(p, 1040, Y(568), 290, 64, 2)
    # Scorched ground under the two firs, stones round it.
    for cx, cy in ((600, Y(470)), (760, Y(170))):
        p.ellipse(cx, cy, 70, 28, '#7a7078', stroke=False, lit=False, opacity=0.8)
        p.ellipse(cx, cy, 48, 18, '#5a5058', stroke=False, lit=False, opacity=0.8)
        stones(p, rnd, cx - 60, cy - 18, 120, 36, 6, 'stone')
    # Snow-laden edges along the road.
    p.rect(170, Y(326), 1060, 10, '#e8ecf4', stroke=False, lit=False)
    p.rect(170, Y(282), 1060, 8, '#aab0c0', stroke=False, lit=False)


# --- 624: the cliff lift -------------------------------------------------------


def back_624(p):
    rnd = random.Random(624)
    sky(p, 0, 150, '#b8e2f4', '#e4f4ff')
    ridge(p, 150, 40, '#9cc4a0', 4, 90)
    p.rect(0, 146, p.w, H - 146, '#74b04a', stroke=False, lit=False)
    p.ellipse(300, Y(600), 280, 50, '#63a040', stroke=False, lit=False)
    # The cliff: a wall of rock in layers from the meadow up to the ledge,
    # lit from the upper left, cracks and ledges in it, rubble at its foot.
    x0, x1, top, foot = 600, 1000, Y(700), Y(440)
    # A jagged outline: buttresses down the left side, a broken skyline,
    # the right side falling in steps.
    face = [(x0 + 16, foot)]
    for i in range(1, 8):
        y = foot - (foot - top) * i / 8.0
        face.append((x0 + rnd.uniform(-6, 22) + (8 if i % 2 else 0), y))
    for i in range(0, 11):
        x = x0 + 20 + (x1 - x0 - 50) * i / 10.0
        face.append((x, top + rnd.uniform(-6, 10)))
    for i in range(1, 8):
        y = top + (foot - top) * i / 8.0
        face.append((x1 - rnd.uniform(-4, 20) - (10 if i % 3 == 0 else 0), y))
    face.append((x1 - 20, foot))
    p.poly(face, 'stone', width=1.4)
    # Strata: bands of lighter and darker rock.
    for i, y in enumerate(range(int(top + 30), int(foot), 34)):
        c = light('stone', 0.12) if i % 2 == 0 else dark('stone', 0.12)
        p.poly([(x0 + 8, y), (x1 - 8, y - 6), (x1 - 8, y + 12), (x0 + 8, y + 16)], c, stroke=False, lit=False,
               opacity=0.6)
    for _ in range(14):
        x = rnd.uniform(x0 + 30, x1 - 30)
        y = rnd.uniform(top + 40, foot - 20)
        crack = [(x, y)]
        for _ in range(3):
            x += rnd.uniform(-8, 8)
            y += rnd.uniform(8, 18)
            crack.append((x, y))
        p.poly(crack, None, stroke='stone2', width=1.2, closed=False)
    # The shade of the cliff's right side.
    p.poly([(x1 - 60, top + 4), (x1 - 30, top), (x1 - 6, top + 40), (x1, foot - 90), (x1 - 14, foot),
            (x1 - 50, foot)], dark('stone', 0.2), stroke=False, lit=False, opacity=0.7)
    # The ledge at the top, where the climbers wait: grass and a rim.
    p.poly([(x0 + 20, top + 14), (x1 - 26, top + 6), (x1 - 10, top + 32), (x0 + 10, top + 40)], 'stone2', width=1.0)
    p.ellipse(840, Y(620), 160, 24, '#7a9a5a', stroke=False, lit=False)
    p.ellipse(830, Y(626), 130, 14, '#8aae62', stroke=False, lit=False)
    # Rubble at the foot.
    stones(p, rnd, x0 - 10, foot - 10, x1 - x0 + 20, 20, 18, 'stone')
    p.ellipse((x0 + x1) / 2, foot + 6, (x1 - x0) / 2 + 20, 10, '#000000', stroke=False, lit=False, opacity=0.12)


# --- 631: the flooded gas works ------------------------------------------------


def gas_yard(p, x, y, w, h):
    """A gas works yard beside a tap: a concrete pad, a storage tank on its
    legs, the pipe from the tank to the tap and a fence behind."""
    p.rect(x, y, w, h, '#a8a89c', width=1.2)
    for i in range(1, 4):
        p.line(x + i * w / 4, y + 2, x + i * w / 4, y + h - 2, '#8e8e84', 0.8)
    # The fence along the back.
    for i in range(9):
        fx = x + 4 + i * (w - 8) / 8.0
        p.line(fx, y - 14, fx, y + 2, 'stone2', 1.4)
    p.line(x + 2, y - 11, x + w - 2, y - 11, 'stone2', 1.0)
    p.line(x + 2, y - 4, x + w - 2, y - 4, 'stone2', 1.0)
    # The tank at the back right.
    tx, ty = x + w - 34, y + 10
    for lx in (tx - 14, tx + 14):
        p.rect(lx - 2, ty + 10, 4, 18, 'steel2', width=0.8)
    p.rect(tx - 26, ty - 6, 52, 22, 'white', r=11, width=1.2)
    p.rect(tx - 22, ty + 4, 44, 3, 'red', stroke=False, lit=False)
    # The pipe from the tank along the pad to the tap at its front left.
    p.limb([(tx - 26, ty + 6), (x + 60, ty + 6), (x + 60, y + h - 6)], 'steel', 4.0)


def back_631(p):
    sky(p, 0, 118, '#a8b8c8', '#d0dce6')
    p.rect(0, 116, p.w, 322, '#6a9c46', stroke=False, lit=False)
    p.ellipse(260, Y(640), 280, 40, '#5f9040', stroke=False, lit=False)
    p.ellipse(1000, Y(650), 380, 50, '#63963f', stroke=False, lit=False)
    gas_yard(p, 380, Y(590), 120, 70)
    gas_yard(p, 800, Y(590), 120, 70)


BACKGROUNDS = {'624': back_624, '631': back_631, '649': back_649}


# --- The extra levels ----------------------------------------------------------


def meadow(p, top, base, patches, seed):
    """Grass from top down, a few patches of a darker or lighter green."""
    rnd = random.Random(seed)
    p.rect(0, top, p.w, H - top, base, stroke=False, lit=False)
    for (cx, cy, rx, ry) in patches:
        p.ellipse(cx, Y(cy), rx, ry, dark(base, 0.07), stroke=False, lit=False)
    for _ in range(40):
        x, y = rnd.uniform(0, p.w), rnd.uniform(top + 20, H - 4)
        p.ellipse(x, y, rnd.uniform(14, 36), rnd.uniform(3, 6), light(base, 0.08), stroke=False, lit=False,
                  opacity=0.6)


def rock(p, rnd, x, y, r, color='stone', snow=None):
    """One angular stone lit from the upper left, its shadow to the lower
    right, snow on its top when asked."""
    n = rnd.randint(5, 7)
    pts = []
    for i in range(n):
        a = i * 2 * math.pi / n + rnd.uniform(-0.3, 0.3)
        rr = r * rnd.uniform(0.75, 1.0)
        pts.append((x + rr * math.cos(a), y + rr * 0.7 * math.sin(a)))
    p.ellipse(x + r * 0.25, y + r * 0.45, r * 1.05, r * 0.4, '#000000', stroke=False, lit=False, opacity=0.16)
    p.poly(pts, color, stroke=dark(color, 0.45), width=0.8)
    p.poly([(x - r * 0.7, y - r * 0.1), (x - r * 0.2, y - r * 0.6), (x + r * 0.3, y - r * 0.5), (x, y - r * 0.05)],
           light(color, 0.25), stroke=False, lit=False, opacity=0.8)
    if snow:
        p.poly([(x - r * 0.8, y - r * 0.15), (x - r * 0.3, y - r * 0.68), (x + r * 0.5, y - r * 0.6),
                (x + r * 0.8, y - r * 0.2), (x + r * 0.2, y - r * 0.3)], snow, stroke=False, lit=False)


def rubble(p, rnd, cx, cy, rx, ry, n, ground='#8a8278', color='stone'):
    """A heap of broken stone where a house stood: gravel, blocks, a beam."""
    pts = []
    for i in range(16):
        a = i * 2 * math.pi / 16
        r = rnd.uniform(0.85, 1.0)
        pts.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    p.poly(pts, ground, stroke=False, lit=False, opacity=0.85)
    p.poly(pts, None, stroke=dark(ground, 0.2), width=1.0, opacity=0.6)
    # What stands of the walls: a corner of blocks.
    bx, by = cx + rnd.uniform(-0.4, 0.1) * rx, cy - ry * 0.3
    for row in range(3):
        for k in range(4 - row):
            p.rect(bx + k * 9 + row * 4, by - row * 6, 9, 6, '#b8a890', stroke=dark('#b8a890', 0.4), width=0.7)
    for _ in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.1, 0.85)
        rock(p, rnd, cx + rx * d * math.cos(a), cy + ry * d * math.sin(a), rnd.uniform(4, 9), color)
    for _ in range(2):
        x = cx + rnd.uniform(-0.6, 0.6) * rx
        y = cy + rnd.uniform(-0.4, 0.4) * ry
        a = rnd.uniform(-0.5, 0.5)
        p.limb([(x - 16 * math.cos(a), y - 16 * math.sin(a)), (x + 16 * math.cos(a), y + 16 * math.sin(a))], 'wood2',
               2.5)


def footprints(p, rnd, cx, cy, rx, ry, n, color):
    for _ in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.2, 0.95)
        x, y = cx + rx * d * math.cos(a), cy + ry * d * math.sin(a)
        p.ellipse(x, y, 2.2, 1.2, color, stroke=False, lit=False, opacity=0.7)
        p.ellipse(x + 4, y + 2, 2.2, 1.2, color, stroke=False, lit=False, opacity=0.7)


# --- 655: the night search under the cliffs ------------------------------------


def back_655(p):
    rnd = random.Random(655)
    sky(p, 0, 40, '#a8b0c0', '#c8ccd8')
    meadow(p, 120, '#5e8c48', [(240, 560, 300, 40), (980, 520, 380, 50), (420, 90, 300, 40)], 6551)
    # The cliffs along the top: a wall of grey rock in bands, its foot
    # broken, a gully at x 860 where the rockfall came down.
    foot = []
    for i in range(0, 35):
        x = i * 40.0
        foot.append((x, 118 + rnd.uniform(-8, 10) + (6 if i % 3 == 0 else 0)))
    p.poly([(0, 24)] + [(x, 24 + rnd.uniform(-6, 6)) for x in range(60, p.w, 60)] + [(p.w, 24)] +
           [(p.w, foot[-1][1])] + list(reversed(foot)), '#8a8a90', stroke=False, lit=False)
    for i, y in enumerate(range(36, 120, 18)):
        c = light('#8a8a90', 0.1) if i % 2 == 0 else dark('#8a8a90', 0.1)
        p.rect(0, y, p.w, 7, c, stroke=False, lit=False, opacity=0.6)
    for _ in range(40):
        x = rnd.uniform(0, p.w)
        y = rnd.uniform(30, 90)
        crack = [(x, y)]
        for _ in range(3):
            x += rnd.uniform(-6, 6)
            y += rnd.uniform(6, 12)
            crack.append((x, y))
        p.poly(crack, None, stroke='stone2', width=1.0, closed=False)
    p.poly(foot + [(p.w, foot[-1][1] + 4), (0, foot[0][1] + 4)], dark('#8a8a90', 0.25), stroke=False, lit=False,
           opacity=0.5, closed=True)
    # The gully in the cliff the rocks fell from.
    p.poly([(796, 22), (924, 22), (892, 122), (828, 122)], dark('#8a8a90', 0.3), stroke=False, lit=False)
    p.poly([(812, 26), (900, 26), (880, 122), (840, 122)], '#a09a94', stroke=False, lit=False)
    p.poly([(812, 26), (850, 26), (858, 122), (840, 122)], light('#a09a94', 0.15), stroke=False, lit=False)
    for _ in range(16):
        rock(p, rnd, rnd.uniform(830, 890), rnd.uniform(34, 118), rnd.uniform(2.5, 4.5), 'stone')
    # The scree: a fan of broken stone from the gully down to the big rock
    # on the road, lit on its left, streaked down the slope, its edges
    # ragged, the biggest blocks rolled furthest.
    top_y, low_y = 116, Y(324)
    left, right = [], []
    for i in range(0, 13):
        t = i / 12.0
        spread = 26 + 120 * t ** 0.8
        left.append((860 - spread + rnd.uniform(-12, 8), top_y + (low_y - top_y) * t))
        right.append((860 + spread + rnd.uniform(-8, 12), top_y + (low_y - top_y) * t))
    fan = left + list(reversed(right))
    p.poly(fan, '#9a9490', stroke=False, lit=False)
    p.poly(left + [(860, low_y), (860, top_y)], light('#9a9490', 0.12), stroke=False, lit=False, opacity=0.8)
    p.poly(right + [(860, low_y), (860, top_y)], dark('#9a9490', 0.1), stroke=False, lit=False, opacity=0.6)
    p.poly(fan, None, stroke=dark('#9a9490', 0.3), width=1.2)
    for _ in range(34):
        t0 = rnd.uniform(0, 0.85)
        x = 860 + rnd.uniform(-1, 1) * (22 + 110 * t0)
        y = top_y + (low_y - top_y) * t0
        p.line(x, y, x + rnd.uniform(-12, 12), y + rnd.uniform(20, 44), '#7e7872', 1.2, opacity=0.6)
    stones_at = []
    for _ in range(150):
        t = rnd.uniform(0.02, 1.0) ** 0.7
        x = 860 + rnd.uniform(-1, 1) * (24 + 112 * t ** 0.8)
        y = top_y + (low_y - top_y) * t + rnd.uniform(-5, 3)
        stones_at.append((y, x, rnd.uniform(2.5, 3.5 + 7 * t)))
    for (y, x, r) in sorted(stones_at):
        rock(p, rnd, x, y, r, rnd.choice(['stone', 'stone', '#a8a098', '#8a8480']))
    # Boulders that rolled past the fan's foot.
    for (x, y, r) in ((730, Y(352), 11), (1000, Y(348), 12), (680, Y(392), 7), (1040, Y(380), 8), (940, Y(360), 9)):
        rock(p, rnd, x, y, r, 'stone')
    # Rubble where the three cottages stood.
    for (cx, cy) in ((600, Y(470)), (760, Y(200)), (1090, Y(200))):
        rubble(p, rnd, cx, cy, 90, 36, 12)


# --- 659: the last train --------------------------------------------------------


def back_659(p):
    rnd = random.Random(659)
    sky(p, 0, 150, '#d0a080', '#e8d0b0')
    ridge(p, 150, 40, '#8aa070', 59, 80)
    meadow(p, 146, '#70a848', [(240, 610, 300, 40), (700, 110, 320, 40)], 6591)
    # The burning hill at the top right: scorched ground, charred stumps,
    # smoke lying over it.
    hill = []
    for i in range(32):
        a = i * 2 * math.pi / 32
        r = rnd.uniform(0.92, 1.05)
        hill.append((1200 + 280 * r * math.cos(a), Y(640) + 96 * r * math.sin(a)))
    p.poly(hill, '#8a8a50', stroke=False, lit=False, opacity=0.7)
    p.poly([(1200 + (x - 1200) * 0.9, Y(640) + (y - Y(640)) * 0.86) for (x, y) in hill], '#6a5a40', stroke=False,
           lit=False)
    p.ellipse(1210, Y(650), 190, 50, '#54463a', stroke=False, lit=False, opacity=0.8)
    for _ in range(16):
        x = rnd.uniform(980, 1350)
        y = rnd.uniform(Y(700), Y(610))
        p.rect(x - 1.5, y - 12, 3, 12, '#2e2622', stroke=False, lit=False)
        p.line(x, y - 8, x + 5, y - 12, '#2e2622', 1.2)
    for _ in range(10):
        p.ellipse(rnd.uniform(980, 1340), rnd.uniform(Y(720), Y(620)), rnd.uniform(6, 14), 3, 'fire3',
                  stroke=False, lit=False, opacity=0.35)
    for _ in range(8):
        p.ellipse(rnd.uniform(900, 1366), rnd.uniform(Y(760), Y(690)), rnd.uniform(40, 90), rnd.uniform(10, 18),
                  'smoke2', stroke=False, lit=False, opacity=0.35)
    # The depot's yard below the road: trodden earth, wheel ruts, oil stains.
    p.ellipse(440, Y(150), 96, 48, '#a89060', stroke=False, lit=False)
    p.ellipse(440, Y(150), 80, 38, light('#a89060', 0.1), stroke=False, lit=False)
    for (x, y) in ((400, Y(130)), (470, Y(175)), (455, Y(120))):
        p.ellipse(x, y, 9, 4, '#5a4a38', stroke=False, lit=False, opacity=0.6)
    # The fence round the yard.
    for i in range(15):
        a = math.pi * 0.05 + i * math.pi * 0.9 / 14
        x, y = 440 + 100 * math.cos(a), Y(150) + 52 * math.sin(a)
        p.line(x, y, x, y - 9, 'wood2', 1.6)
    # The railway down the valley: ballast, sleepers and two rails.
    x0, y0, x1, y1 = 0.0, Y(643), float(p.w), Y(57)
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy, ux

    def band(off0, off1, color, opacity=None):
        p.poly([(x0 - ux * 40 + nx * off0, y0 - uy * 40 + ny * off0), (x1 + ux * 40 + nx * off0, y1 + uy * 40 + ny * off0),
                (x1 + ux * 40 + nx * off1, y1 + uy * 40 + ny * off1), (x0 - ux * 40 + nx * off1, y0 - uy * 40 + ny * off1)],
               color, stroke=False, lit=False, opacity=opacity)

    band(-17, 17, '#8a8078')
    band(-17, -14, '#a09688')
    band(14, 17, '#6a6258')
    s = -30.0
    while s < ln + 30:
        cx, cy = x0 + ux * s, y0 + uy * s
        p.poly([(cx - ux * 3 + nx * 12, cy - uy * 3 + ny * 12), (cx + ux * 3 + nx * 12, cy + uy * 3 + ny * 12),
                (cx + ux * 3 - nx * 12, cy + uy * 3 - ny * 12), (cx - ux * 3 - nx * 12, cy - uy * 3 - ny * 12)],
               '#6a4a30', stroke=False, lit=False)
        s += 14
    for off in (-7, 7):
        band(off - 1.5, off + 1.5, '#5a6a7c')
        band(off - 1.5, off - 0.5, '#c8ccd4')
    # The station's platform beside the line: a raised stone edge along the
    # track with a yellow line, paving in rows along it, a fence at its
    # back, a bench and two lamps.
    def above(x, off):
        return x, y0 + dy * (x - x0) / dx - off

    x_a, x_b, near, far = 570, 810, 20, 150
    bl, br = above(x_a, near), above(x_b, near)
    tl, tr = above(x_a, far), above(x_b, far)
    p.poly([(bl[0] + 3, bl[1] + 3), (br[0] + 3, br[1] + 3), (tr[0] + 3, tr[1] + 3), (tl[0] + 3, tl[1] + 3)], '#000000',
           stroke=False, lit=False, opacity=0.15)
    p.poly([bl, br, tr, tl], '#c8c0b0', stroke=False, lit=False)
    for k in range(1, 7):
        o = near + (far - near) * k / 7.0
        p.line(x_a, above(x_a, o)[1], x_b, above(x_b, o)[1], '#b2aa9a', 0.9)
    for k in range(7):
        o0 = near + (far - near) * k / 7.0
        o1 = near + (far - near) * (k + 1) / 7.0
        for x in range(x_a + (20 if k % 2 else 40), x_b, 40):
            p.line(x, above(x, o0)[1], x, above(x, o1)[1], '#b2aa9a', 0.9)
    # The edge: coping stones, the yellow line behind them, the wall below.
    p.poly([bl, br, (br[0], br[1] + 7), (bl[0], bl[1] + 7)], '#7a746c', stroke=False, lit=False)
    p.poly([bl, br, (br[0], br[1] - 5), (bl[0], bl[1] - 5)], '#e8e2d4', stroke=False, lit=False)
    p.poly([(bl[0], bl[1] - 8), (br[0], br[1] - 8), (br[0], br[1] - 11), (bl[0], bl[1] - 11)], 'yellow',
           stroke=False, lit=False)
    p.poly([bl, br, tr, tl], None, stroke='#8a8278', width=1.2)
    # The fence along the back.
    for x in range(x_a + 4, x_b, 16):
        y = above(x, far)[1]
        p.line(x, y, x, y - 12, 'steel2', 1.4)
    p.line(x_a + 2, tl[1] - 10, x_b - 2, tr[1] - 10, 'steel2', 1.2)
    p.line(x_a + 2, tl[1] - 5, x_b - 2, tr[1] - 5, 'steel2', 1.0)
    bx = 596
    by = above(bx, far)[1] + 8
    p.rect(bx, by, 26, 5, 'wood', width=0.8)
    p.line(bx + 3, by + 5, bx + 3, by + 10, 'wood2', 1.4)
    p.line(bx + 23, by + 5, bx + 23, by + 10, 'wood2', 1.4)
    for lx in (590, 796):
        ly = above(lx, near)[1] - 16
        p.ellipse(lx + 4, ly + 1, 6, 2, '#000000', stroke=False, lit=False, opacity=0.2)
        p.line(lx, ly, lx, ly - 34, 'steel2', 2.0)
        p.line(lx, ly - 34, lx + 6, ly - 36, 'steel2', 1.6)
        p.circle(lx + 7, ly - 34, 3, 'fire2', width=0.8)


# --- 663: the frozen quarry -----------------------------------------------------


def back_663(p):
    rnd = random.Random(663)
    sky(p, 0, 148, '#d0dce8', '#f4f8fb')
    ridge(p, 148, 46, '#c4ccd8', 63, 70, snow='#f4f8fb')
    p.rect(0, 144, p.w, H - 144, '#e8eef2', stroke=False, lit=False)
    for _ in range(50):
        x, y = rnd.uniform(0, p.w), rnd.uniform(160, H - 6)
        p.ellipse(x, y, rnd.uniform(24, 70), rnd.uniform(3, 7), '#f6f9fb', stroke=False, lit=False, opacity=0.8)
        p.ellipse(x + 6, y + 5, rnd.uniform(20, 50), 2.2, '#d4dce6', stroke=False, lit=False, opacity=0.7)
    # The quarry below the road: a pit cut in steps, grey rock faces under
    # snow-covered benches, a track down its side.
    cx, cy = 700, Y(78)
    steps = [(500, 92, '#8c8c94'), (410, 70, '#7e7e88'), (320, 50, '#70707a'), (220, 32, '#62626c')]
    for i, (rx, ry, c) in enumerate(steps):
        oy = i * 16
        rim = []
        for k in range(40):
            a = k * 2 * math.pi / 40
            rim.append((cx + rx * math.cos(a) + rnd.uniform(-5, 5), cy + oy + ry * math.sin(a) + rnd.uniform(-3, 3)))
        # The snow on the bench, then the face below its edge.
        p.poly(rim, '#f0f4f8', stroke=False, lit=False)
        p.poly([(x, y + 10) for (x, y) in rim], c, stroke=False, lit=False)
        for k in range(20, 40, 1):
            x, y = rim[k]
            p.line(x, y + 11, x + rnd.uniform(-3, 3), y + 11 + rnd.uniform(6, 14), dark(c, 0.25), 1.0)
        p.poly([(x, y + 10) for (x, y) in rim[20:]] + [rim[0]], None, stroke=light(c, 0.25), width=1.2,
               closed=False)
    p.ellipse(cx, cy + 70, 200, 22, '#e4eaf0', stroke=False, lit=False)
    # Blocks cut and left on the floor and the benches.
    for (x, y) in ((cx - 90, cy + 60), (cx - 60, cy + 64), (cx + 80, cy + 58), (cx + 150, cy + 40), (cx - 260, cy + 20)):
        p.rect(x, y - 8, 18, 10, '#9a9aa2', stroke=dark('#9a9aa2', 0.4), width=0.8)
        p.rect(x, y - 10, 18, 3, '#f4f8fb', stroke=False, lit=False)
    for _ in range(14):
        rock(p, rnd, cx + rnd.uniform(-180, 180), cy + rnd.uniform(50, 76), rnd.uniform(4, 8), 'stone', '#f4f8fb')
    # Snowed-over rocks and drifts about the quarry road.
    for (x, y, r) in ((420, Y(230), 7), (640, Y(380), 6), (1180, Y(420), 8), (300, Y(560), 6), (1100, Y(600), 7)):
        rock(p, rnd, x, y, r, 'stone', '#f4f8fb')
    for x in range(200, 1220, 60):
        p.ellipse(x + rnd.uniform(-10, 10), Y(326), rnd.uniform(26, 40), 7, '#f8fbfd', stroke=False, lit=False)
        p.ellipse(x + rnd.uniform(-10, 10), Y(280), rnd.uniform(26, 40), 6, '#dde4ec', stroke=False, lit=False)
    p.ellipse(760, Y(300), 40, 14, '#b0a8a0', stroke=False, lit=False, opacity=0.7)
    # The camp: snow trodden flat round the campfire, a log to sit on, a
    # sled with firewood.
    p.ellipse(960, Y(420), 140, 56, '#d8d0c8', stroke=False, lit=False)
    p.ellipse(960, Y(420), 110, 40, '#cec4ba', stroke=False, lit=False, opacity=0.7)
    footprints(p, rnd, 960, Y(420), 140, 54, 40, '#b8aea2')
    p.limb([(880, Y(440)), (920, Y(448))], 'wood', 5)
    p.limb([(1040, Y(446)), (1070, Y(436))], 'wood', 5)
    p.rect(1060, Y(392), 34, 8, 'wood2', width=0.8)
    p.line(1056, Y(384), 1098, Y(384), 'steel2', 1.6)
    for i in range(3):
        p.limb([(1064 + i * 9, Y(396)), (1070 + i * 9, Y(404))], 'wood', 2.4)


# --- 666: the burst reservoir ---------------------------------------------------


def back_666(p):
    rnd = random.Random(666)
    sky(p, 0, 118, '#b8e2f4', '#e4f4ff')
    ridge(p, 118, 34, '#8cc07a', 66, 90)
    meadow(p, 114, '#74b04a', [(300, 660, 300, 36), (1000, 640, 360, 40), (200, 120, 160, 40)], 6661)
    # The flood below the mill lane: brown water over the fields with a
    # ragged shore of wet mud, ripples and foam, what it carried floating.
    ph = [rnd.uniform(0, 2 * math.pi) for _ in range(3)]

    def shore(scale):
        pts = []
        for i in range(72):
            a = i * 2 * math.pi / 72
            r = 1 + 0.035 * math.sin(3 * a + ph[0]) + 0.025 * math.sin(7 * a + ph[1]) + 0.015 * math.sin(13 * a + ph[2])
            pts.append((760 + 374 * r * scale * math.cos(a), Y(205) + 110 * r * (scale - (1 - scale) * 0.6) *
                        math.sin(a)))
        return pts

    # The fence of the drowned field, from the grass out into the water.
    for i in range(14):
        x = 380 + i * 16
        p.line(x, Y(92) - i * 1.5, x, Y(92) - i * 1.5 - 9, 'wood2', 1.8)
    p.line(380, Y(92) - 6, 588, Y(92) - 27, 'wood2', 1.2)
    p.poly(shore(1.0), '#6a5a3a', stroke=False, lit=False)
    p.poly(shore(0.975), '#d8d0b8', stroke=False, lit=False, opacity=0.8)
    p.poly(shore(0.96), '#8c7c5a', stroke=False, lit=False)
    p.poly(shore(0.7), '#806f50', stroke=False, lit=False, opacity=0.6)
    # The light on the water, ripples and the drift of the flow.
    for _ in range(8):
        x = 760 + rnd.uniform(-0.7, 0.5) * 330
        y = Y(205) + rnd.uniform(-0.7, 0.1) * 88
        p.ellipse(x, y, rnd.uniform(30, 60), rnd.uniform(3, 5), '#a89a78', stroke=False, lit=False, opacity=0.6)
    for _ in range(60):
        x = 760 + rnd.uniform(-0.85, 0.85) * 330
        y = Y(205) + rnd.uniform(-0.75, 0.75) * 88
        w = rnd.uniform(10, 26)
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s' % (x, y, x + w / 4, y - 3, x + w / 2, y, x + 3 * w / 4, y + 3,
                                                     x + w, y), None, stroke='#b4a682', width=1.3)
    for _ in range(10):
        x = 760 + rnd.uniform(-0.8, 0.8) * 330
        y = Y(205) + rnd.uniform(-0.7, 0.7) * 80
        p.ellipse(x, y, rnd.uniform(10, 22), 1.8, '#e0d8c0', stroke=False, lit=False, opacity=0.8)
    # Bushes and a hay bale standing in the water, rings round them.
    for (x, y, r) in ((470, Y(160), 11), (1060, Y(170), 13), (900, Y(270), 9), (620, Y(120), 8)):
        p.ellipse(x, y + r * 0.3, r * 1.6, r * 0.45, None, stroke='#b4a682', width=1.0)
        p.ellipse(x, y + r * 0.3, r * 2.2, r * 0.65, None, stroke='#a89a78', width=0.8)
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (x - r, y + r * 0.3, x - r, y - r, x, y - r,
                                                       x + r, y - r, x + r, y + r * 0.3), 'green2',
               stroke=dark('green2', 0.4), width=0.8)
    p.rect(800, Y(120) - 8, 22, 10, 'tan', stroke=dark('tan', 0.4), width=0.8)
    p.ellipse(811, Y(120) + 2, 18, 3, None, stroke='#b4a682', width=1.0)
    # Planks and branches carried by the flood.
    for (x, y, a) in ((540, Y(230), 0.3), (980, Y(150), -0.2), (1040, Y(260), 0.5), (640, Y(270), -0.4)):
        p.limb([(x - 14 * math.cos(a), y - 14 * math.sin(a)), (x + 14 * math.cos(a), y + 14 * math.sin(a))], 'wood',
               3.0)
    for (x, y) in ((880, Y(120)), (430, Y(215))):
        p.limb([(x, y), (x + 12, y - 6), (x + 20, y - 4)], 'wood2', 2.0)
        p.limb([(x + 12, y - 6), (x + 16, y - 12)], 'wood2', 1.6)
    # The landing stage from the lane out into the water: planks on posts.
    p.rect(708, Y(450), 24, 252, '#000000', stroke=False, lit=False, opacity=0.15)
    p.rect(706, Y(452), 24, 252, 'wood', stroke='wood2', width=1.0)
    for y in range(int(Y(452)) + 6, int(Y(200)), 7):
        p.line(707, y, 729, y, 'wood2', 0.8)
    for y in (Y(300), Y(250), Y(202)):
        for x in (704, 732):
            p.rect(x - 2, y - 3, 4, 8, 'wood2', width=0.6)
    # Rubble of the two cottages above the lane.
    rubble(p, rnd, 840, Y(600), 90, 36, 12)
    rubble(p, rnd, 1080, Y(400), 90, 36, 12)


# --- 669: the last evacuation -------------------------------------------------


def back_669(p):
    rnd = random.Random(669)
    # The sea along the top, a sandy shore below it.
    p.rect(0, 0, p.w, 112, '#4a86c8', stroke=False, lit=False)
    p.rect(0, 0, p.w, 30, '#3f74b4', stroke=False, lit=False)
    for _ in range(50):
        x, y = rnd.uniform(0, p.w), rnd.uniform(6, 96)
        p.path('M %s %s Q %s %s %s %s' % (x, y, x + 6, y - 3, x + 12, y), None, stroke='#8ab8e4', width=1.2)
    shore = [(0, 110)] + [(x, 110 + rnd.uniform(-5, 5)) for x in range(40, p.w, 40)] + [(p.w, 110)]
    p.poly(shore + [(p.w, 124), (0, 124)], '#dff2ff', stroke=False, lit=False, opacity=0.8)
    p.poly([(x, y + 6) for (x, y) in shore] + [(p.w, 140), (0, 140)], '#e0cc98', stroke=False, lit=False)
    meadow(p, 136, '#6aa646', [(240, 560, 300, 40), (1000, 220, 300, 40), (300, 90, 260, 40)], 6691)
    # The apron above the road, reaching up to the runway's edge: concrete
    # slabs, the yellow line the plane follows off the runway and the box
    # the people wait in.
    def edge(x):
        # The runway's lower shoulder, in drawing rows.
        return Y(751 - (x - 300) * 428.0 / 1000 - 38) - 2

    ax0, ax1, ab = 650, 870, Y(452)
    p.poly([(ax0 + 4, ab + 4), (ax1 + 4, ab + 4), (ax1 + 4, edge(ax1)), (ax0 + 4, edge(ax0))], '#000000',
           stroke=False, lit=False, opacity=0.12)
    p.poly([(ax0, ab), (ax1, ab), (ax1, edge(ax1)), (ax0, edge(ax0))], '#b0b0b0', stroke='#8a8a90', width=1.2)
    for x in range(ax0 + 20, ax1, 20):
        p.line(x, ab, x, edge(x), '#9c9ca0', 0.8)
    for y in range(int(ab) - 20, int(edge(ax0)), -20):
        xs = ax1 if y > edge(ax1) else ax0 + (ax1 - ax0) * (edge(ax0) - y) / (edge(ax0) - edge(ax1))
        p.line(ax0, y, xs, y, '#9c9ca0', 0.8)
    p.path('M 850 %s Q 846 %s 810 %s L 680 %s' % (edge(850), Y(480), Y(463), Y(463)), None, stroke='yellow',
           width=2.0)
    p.rect(672, Y(512), 88, 42, None, stroke='white', width=1.2)
    # The runway from the upper left down to the middle right: asphalt with
    # white edges, a dashed centre line, the threshold's stripes at each end
    # and lights along both sides.
    ax, ay, bx, by = 300.0, Y(751), 1300.0, Y(323)
    half = 30.0
    ln = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / ln, (by - ay) / ln

    def at(s, off):
        # off in screen rows across the strip, as the recipe's runway.
        return ax + ux * s, ay + uy * s + off

    def quad(s0, s1, o0, o1, color, opacity=None):
        p.poly([at(s0, o0), at(s1, o0), at(s1, o1), at(s0, o1)], color, stroke=False, lit=False, opacity=opacity)

    quad(-10, ln + 10, -half - 8, half + 8, '#9aa08a')
    quad(0, ln, -half, half, '#5a5a66')
    quad(4, ln - 4, -half + 3, -half + 5, '#f0f0f0', 0.85)
    quad(4, ln - 4, half - 5, half - 3, '#f0f0f0', 0.85)
    s = 80.0
    while s < ln - 80:
        quad(s, s + 30, -1.5, 1.5, '#f0f0f0', 0.9)
        s += 56
    for end in (8.0, ln - 44):
        for k in range(6):
            o = -half + 7 + k * 8.6
            quad(end, end + 36, o, o + 4.5, '#f0f0f0', 0.9)
    s = 20.0
    while s < ln:
        for o in (-half - 4, half + 4):
            x, y = at(s, o)
            p.circle(x, y, 1.8, 'fire2', stroke=False, lit=False)
        s += 60
    # The radar station's pad: a round concrete pad with a kerb, a painted
    # ring and the cable's trench to the generator.
    p.limb([(500, Y(175)), (600, Y(175))], '#7a6a50', 3.0)
    p.ellipse(440, Y(168), 122, 52, '#000000', stroke=False, lit=False, opacity=0.12)
    p.ellipse(440, Y(170), 118, 48, '#9a9aa0', stroke=False, lit=False)
    p.ellipse(440, Y(172), 110, 42, '#b8b8bc', stroke=False, lit=False)
    p.ellipse(440, Y(172), 82, 30, None, stroke='yellow', width=2.0)
    for k in range(8):
        a = k * math.pi / 4
        p.line(440 + 90 * math.cos(a), Y(172) + 34 * math.sin(a), 440 + 104 * math.cos(a),
               Y(172) + 39 * math.sin(a), '#9c9ca0', 0.8)


EXTRA_BACKGROUNDS = {'655': back_655, '659': back_659, '663': back_663, '666': back_666, '669': back_669}
