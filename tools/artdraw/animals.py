"""Animals: the lost cats and dogs, the rescue dog, the snake, birds, the
butterfly and the bats. Four-legged ones are seen from the side (mirrored
for the left-hand headings), from behind facing away and from the front
facing the viewer."""

import math
import re

from core import Pen, light, dark, write, write_frames

LOOKS = {
    'cat0': dict(body='orange', belly='cream', ear='pointy', tail='long', spots=None),
    'cat1': dict(body='stone', belly='white', ear='pointy', tail='long', spots=None, stripes='stone2'),
    'cat2': dict(body='black', belly='white', ear='pointy', tail='long', spots=None),
    'dog0': dict(body='brown', belly='tan', ear='floppy', tail='short', spots=None),
    'dog1': dict(body='white', belly='white', ear='floppy', tail='short', spots='black'),
    'dog2': dict(body='black', belly='tan', ear='floppy', tail='short', spots=None),
    'rescue': dict(body='wood', belly='tan', ear='up', tail='short', spots=None, vest='orange'),
}

# heading index (of 8) -> view, mirrored
VIEW8 = {0: ('side', False), 1: ('side', False), 2: ('back', False), 3: ('side', True), 4: ('side', True),
         5: ('side', True), 6: ('front', False), 7: ('side', False)}


def quadruped(p, look, pose, d, k, ill=False, scale=1.0):
    """pose: walk, run, look, swim, lay, sit, idle0-2, ill, wait."""
    L = LOOKS[look]
    body = 'skin_ill' if ill and look != 'rescue' else L['body']
    if ill:
        body = light(L['body'], 0.25)
    w, h = p.w, p.h
    view, mirror = VIEW8.get(d, ('side', False))
    p.mirror = mirror
    s = scale
    gy = h - 2.0  # the ground line (pivot 2 above the bottom edge)
    p.ellipse(w / 2, gy - 0.3, w * 0.36, 1.6, '#000000', stroke=False, lit=False, opacity=0.18)
    if pose == 'swim':
        gy = h - 3.0
        bob = [0, 0.6, 0, -0.6][k % 4]
        cx = w / 2
        p.ellipse(cx - 2, gy - 2 + bob, 8 * s, 3.2 * s, body)
        hx, hy = cx + 7 * s, gy - 6 * s + bob
        p.ellipse(hx, hy, 3.6 * s, 3.0 * s, body)
        p.ellipse(hx + 3.0 * s, hy + 0.8, 2.2 * s, 1.5 * s, L['belly'])
        p.circle(hx + 4.8 * s, hy + 0.2, 0.8, 'black', stroke=False, lit=False)
        p.circle(hx + 1.0, hy - 0.8, 0.6, 'ink', stroke=False, lit=False)
        p.poly([(hx - 2, hy - 2), (hx - 0.5, hy - 5), (hx + 0.8, hy - 2)], dark(body, 0.2), width=0.6)
        if L.get('vest'):
            p.rect(cx - 6, gy - 5 + bob, 7, 3.5, L['vest'], width=0.6)
        p.path('M 0 %s Q %s %s %s %s Q %s %s %s %s L %s %s L 0 %s Z' % (gy - 1, w / 4, gy - 2.5 - k % 2, w / 2, gy - 1,
                                                                   3 * w / 4, gy + 0.5 + k % 2, w, gy - 1, w, h, h),
               'water', stroke=False, opacity=0.85)
        p.path('M 0 %s Q %s %s %s %s Q %s %s %s %s' % (gy - 1, w / 4, gy - 2.5 - k % 2, w / 2, gy - 1,
                                                    3 * w / 4, gy + 0.5 + k % 2, w, gy - 1), None, stroke='foam')
        return
    if view == 'side' or pose in ('lay', 'sit', 'idle0', 'idle1', 'idle2', 'wait', 'ill'):
        cx = w / 2 - 1
        legs = 3.6 * s
        by = gy - legs - 3.0 * s  # the body's centre line
        run = pose == 'run'
        stride = [1, 0, -1, 0][k % 4] * (3.0 if run else 2.0) * s if pose in ('walk', 'run') else 0.0
        bob = (-0.6 if k % 2 else 0) if pose in ('walk', 'run') else 0
        lay = pose in ('lay', 'ill')
        sit = pose in ('sit', 'idle0', 'wait')
        if lay:
            by = gy - 3.0 * s
        if sit:
            by = gy - 5.0 * s
        by += bob
        # Tail.
        wag = [0, 1.5, 0, -1.5][k % 4]
        if L['tail'] == 'long':
            p.path('M %s %s Q %s %s %s %s' % (cx - 7 * s, by, cx - 12 * s, by - 2, cx - 11 * s + wag * 0.5, by - 7 * s),
                   None, stroke='ink', width=2.8)
            p.path('M %s %s Q %s %s %s %s' % (cx - 7 * s, by, cx - 12 * s, by - 2, cx - 11 * s + wag * 0.5, by - 7 * s),
                   None, stroke=L['body'] if not ill else body, width=1.6)
        else:
            p.line(cx - 7 * s, by - 1, cx - 10 * s + wag * 0.4, by - 4.5 * s, 'ink', 3.0)
            p.line(cx - 7 * s, by - 1, cx - 10 * s + wag * 0.4, by - 4.5 * s, body, 1.8)
        # Far legs.
        if not lay and not sit:
            for lx, ph in ((cx + 4.5 * s, -1), (cx - 5 * s, 1)):
                p.line(lx, by + 2, lx + stride * ph * 0.8, gy, dark(body, 0.3), 2.4)
        # Body.
        if sit:
            p.ellipse(cx - 2 * s, by + 1, 6 * s, 4 * s, body)
            p.line(cx + 2.5 * s, by + 2, cx + 3 * s, gy, 'ink', 2.6)
            p.line(cx + 2.5 * s, by + 2, cx + 3 * s, gy, body, 1.6)
        else:
            p.ellipse(cx, by, 8.0 * s, 3.4 * s, body)
            if L.get('stripes'):
                for i in range(3):
                    p.line(cx - 3 + i * 3, by - 3, cx - 2 + i * 3, by - 0.5, L['stripes'], 1.0)
            if L.get('spots'):
                p.circle(cx - 3, by - 1, 1.6, L['spots'], stroke=False, lit=False)
                p.circle(cx + 3, by - 0.5, 1.2, L['spots'], stroke=False, lit=False)
            p.ellipse(cx + 1, by + 1.6, 5 * s, 1.4 * s, L['belly'], stroke=False)
        if L.get('vest') and not sit:
            p.rect(cx - 4 * s, by - 3.6 * s, 7 * s, 5.6 * s, L['vest'], r=1, width=0.7)
            p.rect(cx - 4 * s, by - 1.4 * s, 7 * s, 1.0, 'white', stroke=False, lit=False)
        elif L.get('vest'):
            p.rect(cx - 5 * s, by - 2.5 * s, 6 * s, 4.5 * s, L['vest'], r=1, width=0.7)
        # Near legs.
        if not lay and not sit:
            for lx, ph in ((cx + 5 * s, 1), (cx - 4.5 * s, -1)):
                p.line(lx, by + 2, lx + stride * ph, gy, 'ink', 2.8)
                p.line(lx, by + 2, lx + stride * ph, gy, body, 1.7)
        elif lay:
            p.line(cx + 5, by + 1.5, cx + 10, gy, 'ink', 2.6)
            p.line(cx + 5, by + 1.5, cx + 10, gy, body, 1.6)
        # Head: up when looking about, down at the ground when digging.
        look_turn = [0, 1, 0, -1][k % 4] if pose in ('look', 'idle1') else 0
        hx = cx + 8 * s
        hy = by - 4.0 * s
        if sit:
            hx, hy = cx + 3 * s, by - 5 * s
        if lay:
            hx, hy = cx + 8 * s, by - 1.5 * s
            if pose == 'lay' and look == 'rescue':
                hy += [0, 1.5, 0, 1.5][k % 4]
        hy += look_turn * 0.8
        p.ellipse(hx, hy, 3.8 * s, 3.3 * s, body)
        snout = 3.2 if look.startswith('dog') or look == 'rescue' else 1.8
        p.ellipse(hx + snout * s, hy + 1.0 * s, 2.4 * s, 1.6 * s, L['belly'] if look != 'dog2' else 'tan')
        p.circle(hx + (snout + 2.2) * s, hy + 0.6 * s, 0.8, 'black', stroke=False, lit=False)
        if pose == 'ill' or (ill and pose != 'wait'):
            p.line(hx + 0.4, hy - 0.8, hx + 1.8, hy - 0.8, 'ink', 0.7)
        else:
            p.circle(hx + 1.0 * s, hy - 0.8, 0.65, 'ink', stroke=False, lit=False)
        if L['ear'] == 'pointy':
            p.poly([(hx - 2.8, hy - 1.8), (hx - 2.2, hy - 5.6), (hx - 0.2, hy - 2.8)], body, width=0.7)
            p.poly([(hx + 0.2, hy - 2.8), (hx + 1.6, hy - 5.8), (hx + 2.8, hy - 2.0)], body, width=0.7)
        elif L['ear'] == 'up':
            p.poly([(hx - 2.6, hy - 1.5), (hx - 1.6, hy - 6.2), (hx + 0.4, hy - 2.6)], dark(body, 0.15), width=0.7)
        else:
            p.ellipse(hx - 1.8, hy + 0.6, 1.5, 2.8, dark(body, 0.25), width=0.7)
        if pose == 'lay' and look == 'rescue':
            # Digging: earth flying from the paws.
            for i in range(2):
                t = (k + i * 2) % 4
                p.circle(hx + 6 + t, gy - 2 - t * 1.2, 0.9, 'earth', stroke=False)
        return
    # From behind or from the front.
    cx = w / 2
    stride = [1, 0, -1, 0][k % 4] * 1.2
    by = gy - 6.5 * s
    for lx, ph in ((cx - 2.5 * s, 1), (cx + 2.5 * s, -1)):
        p.line(lx, by + 2, lx, gy - (1.0 if ph * stride > 0 else 0), 'ink', 2.8)
        p.line(lx, by + 2, lx, gy - (1.0 if ph * stride > 0 else 0), body, 1.7)
    p.ellipse(cx, by, 4.4 * s, 4.0 * s, body)
    if L.get('vest'):
        p.rect(cx - 4 * s, by - 3 * s, 8 * s, 4.5 * s, L['vest'], r=1, width=0.7)
    if view == 'back':
        p.line(cx, by - 2, cx + [0, 1.5, 0, -1.5][k % 4], by - 7 * s, 'ink', 2.6)
        p.line(cx, by - 2, cx + [0, 1.5, 0, -1.5][k % 4], by - 7 * s, body, 1.6)
        p.ellipse(cx, by - 5 * s, 3.6 * s, 3.0 * s, dark(body, 0.1))
    else:
        hx, hy = cx, by - 4.5 * s
        p.ellipse(hx, hy, 3.8 * s, 3.3 * s, body)
        p.ellipse(hx, hy + 1.5, 2.2 * s, 1.5 * s, L['belly'])
        p.circle(hx, hy + 1.0, 0.8, 'black', stroke=False, lit=False)
        p.circle(hx - 1.5, hy - 0.8, 0.6, 'ink', stroke=False, lit=False)
        p.circle(hx + 1.5, hy - 0.8, 0.6, 'ink', stroke=False, lit=False)
    if L['ear'] == 'pointy':
        hy = by - (5 * s if view == 'back' else 4.5 * s)
        for sx in (-1, 1):
            p.poly([(cx + sx * 3.2, hy - 1.2), (cx + sx * 2.6, hy - 5), (cx + sx * 0.6, hy - 2.6)], body, width=0.7)
    else:
        hy = by - 4.5 * s
        for sx in (-1, 1):
            p.ellipse(cx + sx * 3.4, hy, 1.4, 2.6, dark(body, 0.25), width=0.7)


def snake(p, k, run, idle):
    w, h = p.w, p.h
    gy = h - 3.0
    p.ellipse(w / 2, gy + 0.8, w * 0.4, 1.4, '#000000', stroke=False, lit=False, opacity=0.15)
    ph = k * math.pi / 2
    amp = 2.2 if not idle else 1.2
    pts = []
    for i in range(13):
        x = 3 + i * 2.0
        pts.append((x, gy - 1.5 - amp * math.sin(i * 0.9 - ph) * (0.4 + i / 16)))
    d = ' '.join('%s,%s' % (x, y) for x, y in pts)
    p.limb(pts, 'green', 3.2)
    # Diamonds along the back.
    for x, y in pts[1:-1:2]:
        p.circle(x, y, 0.7, 'yellow', stroke=False, lit=False)
    hx, hy = pts[-1]
    if idle:
        hy -= [0, 2, 3, 3, 2, 0][k % 6]
    p.ellipse(hx + 1.2, hy, 2.6, 2.0, 'green')
    p.circle(hx + 1.8, hy - 0.8, 0.5, 'ink', stroke=False, lit=False)
    if k % 2 == 0:
        p.line(hx + 3.6, hy + 0.2, hx + 5.4, hy + 0.2, 'red', 0.6)
        p.line(hx + 5.4, hy + 0.2, hx + 6.0, hy - 0.4, 'red', 0.5)
        p.line(hx + 5.4, hy + 0.2, hx + 6.0, hy + 0.8, 'red', 0.5)


def bird(p, k, kind, color, fly):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2 + 1
    if fly:
        up = [-1, 0, 1, 0][k % 4]
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (cx - 1, cy, cx - w * 0.22, cy - 6 * up - 2, cx - w * 0.42,
                                                      cy - 7 * up, cx - w * 0.2, cy - 1, cx - 1, cy + 1), dark(color, 0.1))
        p.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (cx + 1, cy, cx + w * 0.22, cy - 6 * up - 2, cx + w * 0.42,
                                                      cy - 7 * up, cx + w * 0.2, cy - 1, cx + 1, cy + 1), color)
        p.ellipse(cx, cy, w * 0.12, h * 0.14, color)
        p.circle(cx + w * 0.12, cy - 1.5, h * 0.1, color)
        p.poly([(cx + w * 0.2, cy - 1.6), (cx + w * 0.27, cy - 0.8), (cx + w * 0.19, cy - 0.2)], 'orange', width=0.5)
        return
    # Standing, pecking when it acts.
    peck = (k % 2) * 3 if kind == 'action' else 0
    p.ellipse(cx, h - 2, w * 0.18, 1.2, '#000000', stroke=False, lit=False, opacity=0.2)
    p.line(cx - 1, cy + h * 0.15, cx - 1.5, h - 2, 'orange', 0.9)
    p.line(cx + 1.5, cy + h * 0.15, cx + 1.5, h - 2, 'orange', 0.9)
    p.ellipse(cx, cy + 1, w * 0.16, h * 0.2, color)
    p.path('M %s %s Q %s %s %s %s Z' % (cx - w * 0.1, cy, cx - w * 0.3, cy + 1, cx - w * 0.2, cy + h * 0.2),
           dark(color, 0.2))
    hx, hy = cx + w * 0.13, cy - h * 0.2 + peck
    p.circle(hx, hy, h * 0.14, color)
    p.circle(hx + 1, hy - 0.8, 0.6, 'ink', stroke=False, lit=False)
    p.poly([(hx + h * 0.12, hy - 0.6), (hx + h * 0.3, hy + 0.4), (hx + h * 0.12, hy + 1.0)], 'orange', width=0.5)


def butterfly(p, k):
    w, h = p.w, p.h
    cx, cy = w / 2, h / 2
    o = [1.0, 0.6, 0.25, 0.6][k % 4]
    for sx in (-1, 1):
        p.ellipse(cx + sx * 4.5 * o, cy - 2.5, 4.5 * o, 4, 'orange', width=0.7)
        p.ellipse(cx + sx * 3.5 * o, cy + 3, 3.2 * o, 3, 'yellow', width=0.7)
        p.circle(cx + sx * 4.5 * o, cy - 2.5, 1.0 * o + 0.2, 'black', stroke=False, lit=False)
    p.ellipse(cx, cy, 1.0, 5, 'black', width=0.5)
    p.line(cx, cy - 5, cx - 2, cy - 8, 'ink', 0.6)
    p.line(cx, cy - 5, cx + 2, cy - 8, 'ink', 0.6)


def bats(p, k):
    w, h = p.w, p.h
    for i, (bx, by) in enumerate([(14, 10), (30, 7), (46, 12), (22, 22), (40, 22), (54, 20)]):
        up = [-1, 0, 1, 0][(k + i) % 4]
        s = 1.0 if i % 2 else 0.8
        p.path('M %s %s L %s %s L %s %s L %s %s L %s %s L %s %s Z' % (
            bx - 7 * s, by - 3 * up, bx - 4 * s, by + 1, bx, by - 1, bx + 4 * s, by + 1, bx + 7 * s, by - 3 * up,
            bx, by + 2.5), 'purple', width=0.6)
        p.circle(bx, by, 1.4, 'black', stroke=False, lit=False)


def rescue_dog(p, pose, n, k):
    if pose in ('run', 'swim', 'lay'):
        quadruped(p, 'rescue', pose, int(n), k)
    elif pose == 'stand':
        quadruped(p, 'rescue', 'walk', int(n) // 2, 1)
    elif pose == 'wait':
        quadruped(p, 'rescue', ['sit', 'look', 'idle1'][int(n)], 0, k)
    elif pose == 'sit':
        quadruped(p, 'rescue', 'sit', 0, k)
    else:
        quadruped(p, 'rescue', 'ill', 0, k, ill=True)
        if pose == 'ill_alert':
            # Calling for help: a red mark over its head.
            p.mirror = False
            p.rect(p.w - 6, 2, 2.4, 6, 'red', r=1, width=0.6)
            p.circle(p.w - 4.8, 10.5, 1.2, 'red', width=0.6)


def snake_frame(p, k, look, d):
    p.mirror = look != 'idle' and 3 <= d <= 5
    snake(p, k, look == 'run', look == 'idle')


BIRD_COLORS = {'0': 'slate', '1': 'white', '2': 'brown'}


def draw_sprite(atlas, name, w, h, frames):
    m = re.match(r'^(cat\d|dog\d)_(idle|walk|run|look)(\d)$', name)
    if m and atlas == 'animals':
        look, pose, n = m.group(1), m.group(2), int(m.group(3))
        if pose == 'idle':
            return write_frames(atlas, name, w, h, frames,
                                lambda p, k: quadruped(p, look, ['sit', 'lay', 'idle1'][n], 0 if n != 1 else 4, k))
        return write_frames(atlas, name, w, h, frames, lambda p, k: quadruped(p, look, pose, n, k))
    m = re.match(r'^rescuedog_?(run|swim|lay|wait|sit|ill_alert|ill)?(\d*)$', name)
    if m and atlas == 'vehicles':
        return write_frames(atlas, name, w, h, frames,
                            lambda p, k: rescue_dog(p, m.group(1) or 'stand', m.group(2), k))
    m = re.match(r'^snake_(walk|run|idle)(\d)$', name)
    if m:
        return write_frames(atlas, name, w, h, frames, lambda p, k: snake_frame(p, k, m.group(1), int(m.group(2))))
    m = re.match(r'^bird0(\d)_(idle|fly|action)$', name)
    if m:
        fly = m.group(2) == 'fly' or (m.group(2) == 'action' and m.group(1) == '0')
        return write_frames(atlas, name, w, h, frames,
                            lambda p, k: bird(p, k, m.group(2), BIRD_COLORS[m.group(1)], fly))
    if name == 'butterfly':
        return write_frames(atlas, name, w, h, frames, butterfly)
    if name == 'batsflocke_0':
        return write_frames(atlas, name, w, h, frames, bats)
    return False
