"""People: the worker in each of its looks, the emergency units, the people
to rescue and the marauder. A 24 by 40 frame, the feet at (12, 38); eight
directions counter-clockwise from facing right (0 right, 2 away, 4 left,
6 towards the viewer)."""

from core import Pen, PAL, light, dark, mix, write

W, H = 24, 40
FOOT = 38.0

ROLES = {
    # skin, hair colour, hair style, headgear, top, top trim, trousers, shoes
    'worker': dict(skin='skin', hair='hair', hairstyle='short', hat='hardhat', hatc='yellow', top='orange',
                   trim='cream', legs='blue2', shoes='brown2'),
    'firefighter': dict(skin='skin', hair='hair2', hairstyle='short', hat='firehelmet', hatc='gold', top='red',
                        trim='yellow', legs='black', shoes='black'),
    'medic': dict(skin='skin2', hair='hair2', hairstyle='short', hat='cap', hatc='white', top='white',
                  trim='red', legs='teal', shoes='white', cross=True),
    'cop': dict(skin='skin', hair='hair', hairstyle='short', hat='peaked', hatc='navy', top='blue2', trim='gold',
                legs='navy', shoes='black', badge=True),
    'man': dict(skin='skin', hair='hair', hairstyle='short', hat=None, top='teal', trim=None, legs='brown2',
                shoes='brown2'),
    'man1': dict(skin='skin', hair='grey', hairstyle='bald', hat=None, top='tan', trim=None, legs='stone2',
                 shoes='black', cane=True),
    'wman': dict(skin='skin', hair='blond', hairstyle='long', hat=None, top='rose', trim=None, legs='rose',
                 shoes='red2', dress=True),
    'wman1': dict(skin='skin', hair='grey', hairstyle='bun', hat=None, top='violet', trim=None, legs='violet',
                  shoes='black', dress=True, shawl='cream'),
    'maroder': dict(skin='skin', hair='black', hairstyle='short', hat='beanie', hatc='black', top='black',
                    trim='white', legs='stone2', shoes='black', mask=True),
}

# How each direction is drawn: the view, mirrored or not, and how far the
# face turns to the side.
DIRS = {0: ('side', False, 0), 1: ('back', False, 1.5), 2: ('back', False, 0), 3: ('back', True, 1.5),
        4: ('side', True, 0), 5: ('front', True, 1.5), 6: ('front', False, 0), 7: ('front', False, 1.5)}


class Pose:
    def __init__(self):
        self.bob = 0.0          # the whole body up (negative) or down
        self.crouch = 0.0       # hips lowered by this much
        self.hands = None       # ((x, y), (x, y)): near and far hand, or None for hanging
        self.feet = None        # ((x, y), (x, y))
        self.head = (0.0, 0.0)  # head shift
        self.prop = None        # a function(pen, pose, view) drawn with the hands
        self.prop_behind = None
        self.sit = False
        self.skin = None


def walk_pose(k, view, speed=1.0):
    p = Pose()
    s = [1, 0, -1, 0][k % 4] * speed
    p.bob = -0.6 if k % 2 else 0.0
    if view == 'side':
        p.feet = ((12 + 4 * s, FOOT), (12 - 4 * s, FOOT))
        p.hands = ((12 - 3 * s, 26.0), (12 + 3 * s, 26.0))
    else:
        lift = 1.4
        p.feet = ((9.6, FOOT - (lift if s > 0 else 0)), (14.4, FOOT - (lift if s < 0 else 0)))
        p.hands = ((6.6, 26.0 + s), (17.4, 26.0 - s))
    return p


def stand_pose(view):
    p = Pose()
    if view == 'side':
        p.feet = ((13.0, FOOT), (11.0, FOOT))
        p.hands = ((12.5, 26.5), (11.5, 26.5))
    else:
        p.feet = ((9.8, FOOT), (14.2, FOOT))
        p.hands = ((6.8, 26.5), (17.2, 26.5))
    return p


def draw_figure(pen, role, view, turn, pose):
    r = ROLES[role]
    skin = pose.skin or r['skin']
    by = pose.bob + pose.crouch
    hip = 28.0 + by
    sh = 17.0 + by
    hx, hy = 12.0 + pose.head[0], 10.5 + by + pose.head[1]
    legw = 3.4
    # Feet and legs.
    feet = pose.feet or ((9.8, FOOT), (14.2, FOOT))
    if pose.prop_behind:
        pose.prop_behind(pen, pose, view, sh, hip)
    if view == 'side':
        near, far = feet
        hipx = 12.0
        for i, (fx, fy) in enumerate((far, near)):
            knee = ((hipx + fx) / 2 + (1.2 if pose.crouch else 0.6), (hip + fy) / 2 - pose.crouch * 0.3)
            c = dark(r['legs'], 0.25) if i == 0 else r['legs']
            pen.limb([(hipx, hip), knee, (fx, fy - 1.2)], c, legw)
            pen.ellipse(fx + 1.0, fy - 0.9, 2.2, 1.2, r['shoes'])
    else:
        for (fx, fy), hx0 in zip(feet, (10.0, 14.0)):
            if r.get('dress') and pose.crouch == 0:
                pen.limb([(hx0, hip - 1), (fx, fy - 1.2)], skin, 2.4)
            else:
                knee = ((hx0 + fx) / 2 + (hx0 - 12) * pose.crouch * 0.4, (hip + fy) / 2)
                pen.limb([(hx0, hip), knee, (fx, fy - 1.2)], r['legs'], legw)
            pen.ellipse(fx, fy - 0.9, 1.9, 1.2, r['shoes'])
    # Arms behind the body (the far arm in a side view).
    hands = pose.hands or ((6.8, 26.5), (17.2, 26.5))
    arm = r['top'] if not r.get('dress') else r['top']
    if view == 'side':
        far = hands[1]
        pen.limb([(12.0, sh + 1.5), ((12.0 + far[0]) / 2 - 0.5, (sh + far[1]) / 2 + 1), far], dark(arm, 0.25), 2.6)
        pen.circle(far[0], far[1], 1.3, dark(skin, 0.15))
    # The body.
    if view == 'side':
        tw0, tw1 = 9.0, 15.5
    else:
        tw0, tw1 = 7.2, 16.8
    if r.get('dress'):
        pen.path('M %s %s L %s %s L %s %s L %s %s Z' % (tw0 + 0.8, sh - 0.5, tw1 - 0.8, sh - 0.5, tw1 + 1.5,
                                                        hip + 3.5, tw0 - 1.5, hip + 3.5), r['top'])
    else:
        pen.rect(tw0, sh - 0.5, tw1 - tw0, hip - sh + 1.5, r['top'], r=2.2)
    if r.get('trim'):
        # Reflective band, or a belt.
        pen.rect(tw0 + 0.5, hip - 4.0, tw1 - tw0 - 1.0, 1.6, r['trim'], stroke=False, lit=False)
    if r.get('cross') and view != 'back':
        cx = (tw0 + tw1) / 2 + (turn if view == 'front' else 1.5)
        pen.rect(cx - 0.6, sh + 2.0, 1.2, 4.0, 'red', stroke=False, lit=False)
        pen.rect(cx - 2.0, sh + 3.4, 4.0, 1.2, 'red', stroke=False, lit=False)
    if r.get('badge') and view != 'back':
        cx = (tw0 + tw1) / 2 + (turn + 2 if view == 'front' else 1.5)
        pen.circle(cx, sh + 3.0, 1.0, 'gold', stroke=False, lit=False)
    if r.get('shawl'):
        pen.path('M %s %s L %s %s L %s %s Z' % (tw0 - 0.5, sh, tw1 + 0.5, sh, 12, sh + 6), r['shawl'])
    if role == 'maroder' and view != 'back':
        for yy in (sh + 3, sh + 6):
            pen.rect(tw0 + 0.6, yy, tw1 - tw0 - 1.2, 1.2, 'white', stroke=False, lit=False, opacity=0.8)
    # The head.
    pen.rect(hx - 1.4, hy + 3.2, 2.8, 2.6, skin, stroke=False)
    if r['hairstyle'] == 'long' and view != 'side':
        pen.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (hx - 5.0, hy + 7, hx - 6.2, hy - 6.0, hx, hy - 5.2,
                                                        hx + 6.2, hy - 6.0, hx + 5.0, hy + 7), r['hair'])
    if r['hairstyle'] == 'long' and view == 'side':
        pen.path('M %s %s Q %s %s %s %s L %s %s Z' % (hx - 4.6, hy + 7.5, hx - 5.5, hy - 4, hx, hy - 4.8, hx - 1, hy + 2),
                 r['hair'])
    pen.circle(hx, hy, 4.6, skin)
    if view == 'side':
        pen.poly([(hx + 4.2, hy - 0.6), (hx + 5.6, hy + 1.2), (hx + 4.0, hy + 1.6)], skin, width=0.8)
    # Hair.
    hs = r['hairstyle']
    if view == 'back' and r.get('hat') in ('hardhat', 'firehelmet', 'beanie'):
        pen.circle(hx, hy + 0.3, 4.6, r['hair'])
        pen.path('M %s %s Q %s %s %s %s Z' % (hx - 5.0, hy + 1.8, hx, hy - 12.5, hx + 5.0, hy + 1.8), r['hatc'])
    elif view == 'back':
        if hs == 'bald':
            pen.path('M %s %s Q %s %s %s %s' % (hx - 4.6, hy, hx, hy + 6, hx + 4.6, hy), r['hair'])
        else:
            pen.circle(hx, hy, 4.6, r['hair'])
    elif view == 'side':
        if hs != 'bald':
            pen.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (hx - 4.7, hy + 1.5, hx - 4.5, hy - 5.2, hx + 1, hy - 4.7,
                                                            hx + 3.8, hy - 4, hx - 0.5, hy - 1.8), r['hair'])
        else:
            pen.path('M %s %s Q %s %s %s %s Z' % (hx - 4.6, hy + 2.2, hx - 5, hy - 1, hx - 1.5, hy - 1.0), r['hair'])
        pen.circle(hx + 2.2 + turn, hy - 0.4, 0.7, 'ink', stroke=False, lit=False)
    else:
        if hs in ('short', 'long', 'bun'):
            pen.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (hx - 4.7, hy + 0.2, hx + turn * 0.5, hy - 7.5, hx + 4.7, hy + 0.2,
                                                            hx + turn * 0.5, hy - 2.4, hx - 4.7, hy + 0.2), r['hair'])
        elif hs == 'bald':
            pen.circle(hx - 4.2, hy + 0.6, 1.3, r['hair'], stroke=False)
            pen.circle(hx + 4.2, hy + 0.6, 1.3, r['hair'], stroke=False)
        ex = hx + turn
        pen.circle(ex - 1.6, hy + 0.6, 0.65, 'ink', stroke=False, lit=False)
        pen.circle(ex + 1.6, hy + 0.6, 0.65, 'ink', stroke=False, lit=False)
        if r.get('mask'):
            pen.rect(hx - 4.6, hy - 0.5, 9.2, 2.2, 'black', stroke=False, lit=False, opacity=0.85)
            pen.circle(ex - 1.6, hy + 0.6, 0.6, 'white', stroke=False, lit=False)
            pen.circle(ex + 1.6, hy + 0.6, 0.6, 'white', stroke=False, lit=False)
        pen.line(ex - 1.1, hy + 2.6, ex + 1.1, hy + 2.6, 'red2', 0.8)
    if hs == 'bun' and view != 'front':
        pen.circle(hx - (3.5 if view == 'side' else 0), hy - 4.4, 1.9, r['hair'])
    elif hs == 'bun':
        pen.circle(hx, hy - 4.8, 1.8, r['hair'])
    # Headgear.
    hat = r.get('hat')
    hc = r.get('hatc')
    if hat == 'hardhat':
        pen.path('M %s %s Q %s %s %s %s Z' % (hx - 4.6, hy - 1.2, hx, hy - 9.2, hx + 4.6, hy - 1.2), hc)
        bx = 2.0 if view == 'side' else 0.0
        pen.rect(hx - 5.6 + bx * 0.3, hy - 1.9, 11.2 + bx, 1.6, hc, r=0.8)
    elif hat == 'firehelmet':
        pen.path('M %s %s Q %s %s %s %s Z' % (hx - 4.8, hy - 0.8, hx, hy - 9.6, hx + 4.8, hy - 0.8), hc)
        if view == 'side':
            pen.path('M %s %s L %s %s L %s %s Z' % (hx - 6.8, hy + 0.6, hx - 4.4, hy - 1.5, hx - 3.5, hy + 0.2), hc)
            pen.rect(hx - 4.6, hy - 1.8, 10.4, 1.4, hc, r=0.7)
        else:
            pen.rect(hx - 5.8, hy - 1.7, 11.6, 1.5, hc, r=0.7)
            if view == 'front':
                pen.circle(hx + turn * 0.5, hy - 4.5, 1.3, 'red', width=0.6)
    elif hat == 'cap':
        pen.path('M %s %s Q %s %s %s %s Z' % (hx - 4.5, hy - 1.5, hx, hy - 8.2, hx + 4.5, hy - 1.5), hc)
        if view == 'front':
            pen.rect(hx - 0.5 + turn * 0.5, hy - 5.8, 1.0, 3.0, 'red', stroke=False, lit=False)
            pen.rect(hx - 1.5 + turn * 0.5, hy - 4.8, 3.0, 1.0, 'red', stroke=False, lit=False)
        if view == 'side':
            pen.rect(hx + 2, hy - 2.4, 4, 1.2, hc, r=0.6)
    elif hat == 'peaked':
        pen.rect(hx - 4.8, hy - 6.8, 9.6, 4.6, hc, r=1.0)
        pen.rect(hx - 4.6, hy - 3.0, 9.2, 1.2, 'black', stroke=False, lit=False)
        if view == 'front':
            pen.circle(hx + turn * 0.5, hy - 4.8, 1.0, 'gold', stroke=False, lit=False)
        if view == 'side':
            pen.poly([(hx + 3, hy - 2.2), (hx + 6.5, hy - 1.6), (hx + 3, hy - 1.0)], 'black', width=0.6)
    elif hat == 'beanie':
        pen.path('M %s %s Q %s %s %s %s Z' % (hx - 4.7, hy - 0.6, hx, hy - 9.4, hx + 4.7, hy - 0.6), hc)
        pen.rect(hx - 4.9, hy - 2.2, 9.8, 1.8, dark(hc, -0.1) if False else '#4a4550', r=0.8)
    # Arms in front.
    if view == 'side':
        near = hands[0]
        elbow = ((12.0 + near[0]) / 2 - 0.8, (sh + near[1]) / 2 + 1)
        if pose.prop:
            pose.prop(pen, pose, view, sh, hip)
        pen.limb([(12.0, sh + 1.5), elbow, near], arm, 2.6)
        pen.circle(near[0], near[1], 1.3, skin)
    else:
        if pose.prop and view == 'back':
            pose.prop(pen, pose, view, sh, hip)
        for (x, y), sx in zip(hands, (tw0 + 0.8, tw1 - 0.8)):
            elbow = ((sx + x) / 2 + (-0.6 if sx < 12 else 0.6), (sh + 1.5 + y) / 2)
            pen.limb([(sx, sh + 1.2), elbow, (x, y)], arm, 2.6)
            pen.circle(x, y, 1.3, skin)
        if pose.prop and view != 'back':
            pose.prop(pen, pose, view, sh, hip)
    if r.get('cane') and not pose.sit:
        hx2, hy2 = hands[0] if view == 'side' else hands[1]
        pen.line(hx2 + 0.5, hy2, hx2 + 1.2, FOOT, 'brown2', 1.6)


# --- Props -----------------------------------------------------------------

def bag_prop(pen, pose, view, sh, hip):
    if view == 'side':
        pen.ellipse(8.0, sh + 3.5, 4.2, 5.2, 'tan')
        pen.line(6.0, sh + 0.5, 9.0, sh - 0.5, 'brown2', 1.0)
    else:
        pen.ellipse(12.0, sh + 2.0, 6.0, 4.0, 'tan')


def bag_front(pen, pose, view, sh, hip):
    if view == 'front':
        pen.ellipse(16.5, sh - 0.5, 3.2, 2.4, 'tan')
        pen.line(16.0, sh + 0.5, 8.5, hip - 3.0, 'brown2', 1.2)
    elif view == 'back':
        pen.ellipse(12.0, sh + 5.0, 5.2, 6.0, 'tan')
        pen.line(9.0, sh + 1.0, 15.0, sh + 1.0, 'brown2', 1.0)


def pet_prop(pen, pose, view, sh, hip):
    x = 15.5 if view == 'side' else 12.0
    y = sh + 6.5
    pen.ellipse(x, y, 4.6, 3.0, 'orange')
    pen.circle(x + (3.8 if view == 'side' else 0), y - 2.6, 2.4, 'orange')
    pen.poly([(x + 2.6 if view == 'side' else x - 2.0, y - 4.2), (x + 3.2 if view == 'side' else x - 1.2, y - 6.2),
              (x + 4.0 if view == 'side' else x - 0.4, y - 4.6)], 'orange', width=0.6)
    if view != 'side':
        pen.poly([(x + 0.4, y - 4.6), (x + 1.2, y - 6.2), (x + 2.0, y - 4.2)], 'orange', width=0.6)


def tool(kind):
    """A tool in both hands: its handle from the far hand through the near
    one, its head at the end."""

    def draw(pen, pose, view, sh, hip):
        (nx, ny), (fx, fy) = pose.hands
        if view != 'side':
            nx, ny = (nx + fx) / 2, (ny + fy) / 2
        tx, ty = pose.tool_tip
        pen.line(nx, ny, tx, ty, 'wood2', 1.8)
        if kind == 'axe':
            pen.poly([(tx - 1, ty - 2.5), (tx + 3.2, ty - 3.2), (tx + 3.2, ty + 2.8), (tx - 1, ty + 1.5)], 'steel', width=0.8)
        elif kind == 'pick':
            pen.path('M %s %s Q %s %s %s %s' % (tx - 4, ty + 2.5, tx, ty - 2.2, tx + 4, ty + 2.5), None, width=1.0)
            pen.line(tx - 4, ty + 2.5, tx + 4, ty + 2.5, 'steel', 0.01)
            pen.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (tx - 4.2, ty + 2.8, tx, ty - 3, tx + 4.2, ty + 2.8,
                                                            tx, ty - 0.8, tx - 4.2, ty + 2.8), 'steel', width=0.8)
        elif kind == 'hammer':
            pen.rect(tx - 1.8, ty - 1.6, 3.6, 3.2, 'steel', width=0.8)
        elif kind == 'shovel':
            pen.path('M %s %s L %s %s L %s %s Q %s %s %s %s Z' % (tx - 2.2, ty - 1, tx + 2.2, ty - 1, tx + 2.0, ty + 3,
                                                              tx, ty + 5, tx - 2.0, ty + 3), 'steel', width=0.8)
        elif kind == 'wrench':
            pen.circle(tx, ty, 2.6, None, width=1.0)
            pen.circle(tx, ty, 2.6, 'red', width=0.8)
            pen.circle(tx, ty, 1.0, 'steel', width=0.6)
        elif kind == 'baton':
            pass
        elif kind == 'hose':
            pen.rect(tx - 1.2, ty - 1.2, 2.8, 2.4, 'steel', width=0.7)
        elif kind == 'flare':
            pen.circle(tx, ty - 1.5, 2.6, 'fire2', stroke=False, opacity=0.6)
            pen.circle(tx, ty - 1.5, 1.4, 'fire', stroke=False)
    return draw


def spray(pen, x, y, k, direction):
    for i in range(4):
        t = (i + k * 0.5) % 4
        pen.circle(x + direction * (3 + t * 2.4), y - 1 + t * 0.9, 1.0 + t * 0.25, 'cyan', stroke=False, opacity=0.8)


# --- Looks -------------------------------------------------------------------

def swing_pose(k, view, kind):
    """Raised over the head (frame 0) down to the blow (frame 2) and back."""
    p = stand_pose(view)
    a = [0.0, 0.5, 1.0, 0.5][k % 4]
    if view == 'side':
        p.hands = ((13.5 + 3 * a, 13.0 + 12 * a), (12.5 + 2.5 * a, 15.0 + 11 * a))
        p.tool_tip = (11.0 + 11 * a, 6.0 + 24 * a) if kind != 'hammer' else (13.0 + 8 * a, 9.5 + 16 * a)
        p.feet = ((14.5, FOOT), (10.0, FOOT))
    else:
        # Raised over the right shoulder, brought down in front: the face
        # stays clear.
        p.hands = ((16.5 - 4.5 * a, 14.0 + 11 * a), (15.0 - 3.5 * a, 16.0 + 10 * a))
        p.tool_tip = ((21.0 - 12 * a, 4.5 + 28 * a) if kind != 'hammer' else (20.0 - 9 * a, 8.0 + 21 * a))
    p.bob = 0.6 * a
    p.prop = tool(kind)
    return p


def gather_pose(k, view):
    p = stand_pose(view)
    c = [0.0, 3.0, 5.0, 3.0][k % 4]
    p.crouch = c
    if view == 'side':
        p.hands = ((15.0 + c * 0.4, 27.0 + c * 1.6), (13.5 + c * 0.3, 27.0 + c * 1.5))
        p.feet = ((14.5, FOOT), (9.5, FOOT))
        p.head = (c * 0.5, 0)
    else:
        p.hands = ((8.5, 27.0 + c * 1.5), (15.5, 27.0 + c * 1.5))
        p.feet = ((8.5, FOOT), (15.5, FOOT))
    if c >= 5.0 or k == 3:
        def item(pen, pose, view, sh, hip):
            x, y = pose.hands[0]
            pen.ellipse(x, y + 1.5, 2.2, 1.6, 'green')
        p.prop = item
    return p


def tap_pose(k, view):
    p = stand_pose(view)
    import math
    a = k * math.pi / 2
    if view == 'side':
        cx, cy = 18.5, 24.0
        p.hands = ((cx + 2.6 * math.cos(a), cy + 2.6 * math.sin(a)), (cx - 2.6 * math.cos(a), cy - 2.6 * math.sin(a)))
    else:
        cx, cy = 12.0, 25.0
        p.hands = ((cx - 3 + math.cos(a), cy + math.sin(a)), (cx + 3 - math.cos(a), cy - math.sin(a)))
    p.tool_tip = (cx, cy)

    def wheel(pen, pose, view, sh, hip):
        pen.circle(cx, cy, 3.2, None, width=1.0)
        pen.circle(cx, cy, 3.2, 'red', width=0.8)
        for j in range(2):
            b = a + j * math.pi / 2
            pen.line(cx - 3 * math.cos(b), cy - 3 * math.sin(b), cx + 3 * math.cos(b), cy + 3 * math.sin(b), 'red2', 0.8)
    p.prop = wheel
    return p


def call_pose(k, view):
    p = stand_pose(view)
    w = [0.0, 1.0, 0.0, -1.0][k % 4]
    if view == 'side':
        p.hands = ((14.0 + w * 2, 7.5), (10.0 - w * 2, 7.5))
    else:
        p.hands = ((5.0 + w * 1.5, 7.0), (19.0 + w * 1.5, 7.0))
    p.tool_tip = p.hands[0]

    def flare(pen, pose, view, sh, hip):
        x, y = pose.hands[0]
        pen.circle(x, y - 2.0, 2.4, 'fire2', stroke=False, opacity=0.55)
        pen.circle(x, y - 2.0, 1.2, 'fire', stroke=False)
    p.prop = flare
    return p


def idle_pose(kind, k, view):
    p = stand_pose(view)
    if kind == 0:
        p.bob = [0, 0, 0.5, 0.8, 0.5, 0][k % 6]
    elif kind == 1:
        p.head = ([0, -0.8, -1.2, -0.8, 0.8, 0.8][k % 6], 0)
    else:
        up = [0, 2, 4, 4, 2, 0][k % 6]
        if view == 'side':
            p.hands = ((13.0, 26.5 - up * 2.5), (11.5, 26.5 - up * 2.5))
        else:
            p.hands = ((6.8 - up * 0.3, 26.5 - up * 2.6), (17.2 + up * 0.3, 26.5 - up * 2.6))
    return p


def hit_pose(k, view):
    p = stand_pose(view)
    a = [0.0, 0.5, 1.0, 0.5][k % 4]
    if view == 'side':
        p.hands = ((15.0 + 2 * a, 15.0 + 9 * a), (11.0, 26.0))
        p.tool_tip = (13.0 + 8 * a, 7.0 + 17 * a)
    else:
        p.hands = ((6.0, 15.0 + 10 * a), (17.2, 26.5))
        p.tool_tip = (4.5, 8.0 + 15 * a)

    def baton(pen, pose, view, sh, hip):
        x, y = pose.hands[0]
        tx, ty = pose.tool_tip
        pen.line(x, y, tx, ty, 'ink', 2.6)
        pen.line(x, y, tx, ty, 'black', 1.6)
    p.prop = baton
    return p


def hose_pose(k, view):
    p = stand_pose(view)
    if view == 'side':
        p.hands = ((17.0, 22.0), (14.0, 23.5))
        p.feet = ((15.0, FOOT), (9.5, FOOT))
    else:
        p.hands = ((10.5, 22.0), (13.5, 23.0))
    p.tool_tip = (19.5, 21.0) if view == 'side' else (12.0, 20.5)

    def hose(pen, pose, view, sh, hip):
        x, y = pose.hands[1]
        tx, ty = pose.tool_tip
        pen.path('M %s %s Q %s %s %s %s' % (x, y, x - 6, y + 10, x - 8, FOOT), None, width=1.0)
        pen.path('M %s %s Q %s %s %s %s' % (x, y, x - 6, y + 10, x - 8, FOOT), None, stroke='yellow', width=1.2)
        pen.rect(tx - 1.6, ty - 1, 3.2, 2, 'steel', width=0.6)
        if view == 'side':
            spray(pen, tx + 1, ty, k, 1)
        elif view == 'front':
            for i in range(3):
                t = (i + k * 0.5) % 3
                pen.circle(tx + (i - 1) * 1.5 * t, ty + 2 + t * 2.5, 1.0 + 0.3 * t, 'cyan', stroke=False, opacity=0.8)
    p.prop = hose
    return p


def kit_pose(k, view):
    p = gather_pose(2, view)
    p.hands = ((p.hands[0][0] + [0, 1, 0, -1][k % 4], p.hands[0][1]), p.hands[1])

    def kit(pen, pose, view, sh, hip):
        x = 17.5 if view == 'side' else 12.0
        pen.rect(x - 3.5, FOOT - 5, 7, 5, 'white', width=0.8)
        pen.rect(x - 0.5, FOOT - 4.3, 1.0, 3.4, 'red', stroke=False, lit=False)
        pen.rect(x - 1.7, FOOT - 3.1, 3.4, 1.0, 'red', stroke=False, lit=False)
    p.prop = kit
    return p


def frames_dir(role, d, nframes, posefn):
    view, mirror, turn = DIRS[d]
    out = []
    for k in range(nframes):
        pen = Pen(W, H, mirror)
        shadow(pen)
        draw_figure(pen, role, view, turn, posefn(k, view))
        out.append(pen)
    return out


def shadow(pen, cx=12.0, cy=FOOT - 0.5, rx=7.0, ry=2.0):
    pen.ellipse(cx, cy, rx, ry, '#000000', stroke=False, lit=False, opacity=0.18)


def sitting(pen, role, k, alert, ill=True):
    """Sitting on the ground, knees up, the near arm waving when alert."""
    r = ROLES[role]
    skin = 'skin_ill' if ill else r['skin']
    shiver = [0, 0.4, 0, -0.4][k % 4]
    shadow(pen, rx=9.0)
    pen.limb([(9.5, 33.0), (14.0, 29.0), (17.0, 36.5)], r['legs'], 3.4)
    pen.ellipse(18.0, 36.8, 2.2, 1.2, r['shoes'])
    pen.rect(7.0 + shiver, 22.0, 8.5, 12.0, r['top'], r=2.5)
    hx, hy = 11.5 + shiver, 17.5
    if r['hairstyle'] == 'long':
        pen.path('M %s %s Q %s %s %s %s L %s %s Z' % (hx - 4.8, hy + 7, hx - 5.5, hy - 5, hx, hy - 5, hx + 3, hy + 2),
                 r['hair'])
    pen.circle(hx, hy, 4.5, skin)
    if r['hairstyle'] != 'bald':
        pen.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (hx - 4.6, hy + 0.5, hx, hy - 7.4, hx + 4.6, hy + 0.5,
                                                        hx, hy - 2.4, hx - 4.6, hy + 0.5), r['hair'])
    hat = r.get('hat')
    if hat in ('hardhat', 'firehelmet', 'cap', 'beanie'):
        pen.path('M %s %s Q %s %s %s %s Z' % (hx - 4.6, hy - 1.0, hx, hy - 9, hx + 4.6, hy - 1.0), r['hatc'])
    elif hat == 'peaked':
        pen.rect(hx - 4.6, hy - 6.6, 9.2, 4.4, r['hatc'], r=1.0)
    # Eyes shut when ill, open and worried when alert.
    if alert:
        pen.circle(hx + 1.6, hy + 0.4, 0.7, 'ink', stroke=False, lit=False)
        pen.circle(hx - 1.6, hy + 0.4, 0.7, 'ink', stroke=False, lit=False)
        pen.ellipse(hx, hy + 2.7, 1.0, 0.8, 'red2', stroke=False, lit=False)
    else:
        pen.line(hx - 2.3, hy + 0.6, hx - 0.9, hy + 0.6, 'ink', 0.7)
        pen.line(hx + 0.9, hy + 0.6, hx + 2.3, hy + 0.6, 'ink', 0.7)
        pen.line(hx - 1.0, hy + 2.9, hx + 1.0, hy + 2.5, 'ink', 0.7)
    if alert:
        w = [0, 1.5, 0, -1.5][k % 4]
        pen.limb([(14.0, 23.5), (17.5, 18.5), (19.0 + w, 12.5)], r['top'], 2.6)
        pen.circle(19.0 + w, 12.0, 1.4, skin)
    else:
        pen.limb([(13.5, 24.0), (15.0, 28.5), (14.5, 30.5)], r['top'], 2.6)
        pen.circle(14.5, 30.5, 1.3, skin)
    if ill and not alert:
        # A drop of sweat.
        pen.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (hx + 5.5, hy - 4 + k % 2, hx + 6.5, hy - 2 + k % 2,
                                                        hx + 5.5, hy - 1.5 + k % 2, hx + 4.5, hy - 2 + k % 2,
                                                        hx + 5.5, hy - 4 + k % 2), 'cyan', width=0.5)


def sink_frames(role, n=4):
    """In the water to the chest, both arms up (24 by 30, feet out of sight)."""
    r = ROLES[role]
    out = []
    for k in range(n):
        pen = Pen(W, 30)
        b = [0, -0.8, 0, 0.8][k % 4]
        hx, hy = 12.0, 11.0 + b
        pen.rect(7.5, 15.0 + b, 9.0, 8.0, r['top'], r=2.0)
        w = [0, 1, 0, -1][k % 4]
        pen.limb([(8.0, 17.0 + b), (5.0, 12.0 + b), (4.0 - w, 6.0 + b)], r['top'], 2.6)
        pen.limb([(16.0, 17.0 + b), (19.0, 12.0 + b), (20.0 + w, 6.0 + b)], r['top'], 2.6)
        pen.circle(4.0 - w, 5.5 + b, 1.4, r['skin'])
        pen.circle(20.0 + w, 5.5 + b, 1.4, r['skin'])
        pen.circle(hx, hy, 4.5, r['skin'])
        if r['hairstyle'] != 'bald':
            pen.path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (hx - 4.6, hy + 0.5, hx, hy - 7.4, hx + 4.6, hy + 0.5,
                                                            hx, hy - 2.4, hx - 4.6, hy + 0.5), r['hair'])
        if r.get('hat') in ('hardhat', 'firehelmet', 'cap', 'beanie'):
            pen.path('M %s %s Q %s %s %s %s Z' % (hx - 4.6, hy - 1.0, hx, hy - 9, hx + 4.6, hy - 1.0), r['hatc'])
        elif r.get('hat') == 'peaked':
            pen.rect(hx - 4.6, hy - 6.6, 9.2, 4.4, r['hatc'], r=1.0)
        pen.circle(hx - 1.6, hy + 0.4, 0.7, 'ink', stroke=False, lit=False)
        pen.circle(hx + 1.6, hy + 0.4, 0.7, 'ink', stroke=False, lit=False)
        pen.ellipse(hx, hy + 2.7, 1.1, 0.9, 'red2', stroke=False, lit=False)
        # The water over the body, its ripples moving.
        pen.path('M 0 %s Q 6 %s 12 %s Q 18 %s 24 %s L 24 30 L 0 30 Z' % (21 + b * 0.3, 19 + k % 2, 21, 23 - k % 2, 21),
                 'water', stroke=False)
        pen.path('M 1 %s Q 6 %s 12 %s Q 18 %s 23 %s' % (21.5, 19.5 + k % 2, 21.5, 23.5 - k % 2, 21.5), None,
                 stroke='foam', width=1.0)
        pen.ellipse(12, 25.5, 9 - k % 2, 1.2, 'foam', stroke=False, lit=False, opacity=0.5)
        out.append(pen)
    return out


def ill_frames(role, alert, ill=True):
    out = []
    for k in range(4):
        pen = Pen(W, H)
        sitting(pen, role, k, alert, ill)
        out.append(pen)
    return out


LOOKS = {
    'run': lambda k, v: walk_pose(k, v),
    'walk': lambda k, v: walk_pose(k, v, 0.7),
    'bag': lambda k, v: _with(walk_pose(k, v), prop_behind=bag_prop, prop=bag_front),
    'pet': lambda k, v: _with(walk_pose(k, v), hands=None if v != 'side' else ((15.5, 24.5), (14.0, 24.5)),
                              prop=pet_prop, front_hands=True),
    'gather': gather_pose,
    'wood': lambda k, v: swing_pose(k, v, 'axe'),
    'pick': lambda k, v: swing_pose(k, v, 'pick'),
    'repair': lambda k, v: swing_pose(k, v, 'hammer'),
    'srepair': lambda k, v: swing_pose(k, v, 'shovel'),
    'tap': tap_pose,
    'call': call_pose,
    'hit': hit_pose,
}


def _with(p, **kw):
    front = kw.pop('front_hands', False)
    for key, v in kw.items():
        if v is not None or key != 'hands':
            setattr(p, key, v)
    if front and p.hands and p.feet and abs(p.hands[0][0] - 15.5) > 0.1:
        # Both arms hold the animal in front of the chest.
        p.hands = ((9.5, 24.0), (14.5, 24.0))
    return p


def draw_sprite(atlas, name, w, h, frames):
    """Draws a figure sprite by its name; False when it is not a figure."""
    import re
    m = re.match(r'^(worker|firefighter|medic|cop|man1|man|wman1|wman|maroder)_(\w+?)(\d?)$', name)
    if not m:
        return False
    role, look, num = m.group(1), m.group(2), m.group(3)
    if look in ('shadow',):
        return False
    if look == 'ill_alert' or (look == 'ill' and num == '') :
        pass
    if name.endswith('_ill_alert'):
        write(atlas, name, w, h, ill_frames(role, True))
        return True
    if name.endswith('_ill'):
        write(atlas, name, w, h, ill_frames(role, False))
        return True
    if name.endswith('_sink'):
        write(atlas, name, w, h, sink_frames(role, frames))
        return True
    if look in ('idle', 'wait') and num != '':
        kind = int(num)
        view = 'front'
        pens = []
        for k in range(frames):
            pen = Pen(W, H)
            shadow(pen)
            draw_figure(pen, role, 'front', 0, idle_pose(kind, k, 'front'))
            pens.append(pen)
        write(atlas, name, w, h, pens)
        return True
    if num == '':
        return False
    d = int(num)
    if look == 'work':
        fn = hose_pose if role == 'firefighter' else kit_pose
    else:
        fn = LOOKS.get(look)
    if not fn:
        return False
    write(atlas, name, w, h, frames_dir(role, d, frames, fn))
    return True
