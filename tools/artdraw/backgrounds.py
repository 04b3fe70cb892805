"""Level backgrounds drawn as pictures where shapes alone do not read: the
cliff of the lift level, the gas works yards, the lava valley. The recipe in
data/pictures/texture__back.txt lays its remaining shapes (the roads) over
these drawings. Drawn in y down, 1366 by 768, as every SVG here; the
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
