"""The whole pictures of the windows and the heads-up display that depict
something: the finish and game-over windows' ribbon, star places and rain
cloud, the message box's icons, the padlock, the shops' tick, the rescue dog
of the extra menu (and its blink), the display's clock, task marks, pause
sign, present and upgrade choices, the map's star and coin, and the
engine's mark on the splash screen.

Pictures are drawn with y down from the top-left corner (the recipes count
from the lower left). What stays a recipe shape on purpose (the frame and
bar parts stretched by the windows, the map's turning rings and scrolling
water, the particles' soft textures, the GUI's control sheet, the loading
screen's frame) is listed, with its reason, by the data test of the
pictures (tests/tools/data_pictures_test.cpp)."""

import math

from core import Pen, light, dark, col
import things

GUI = {'teal': '#1d3b4a', 'orange': '#e8873a', 'cream': '#f2e6c9', 'brown': '#4a3220', 'leaf': '#5c9a3c'}


def n2(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


def pts_d(pts):
    return 'M ' + ' L '.join('%s %s' % (n2(x), n2(y)) for x, y in pts) + ' Z'


# --- The finish and game-over windows -----------------------------------------


def finish_ribbon(p):
    """The ribbon behind a window's title: an orange band (where the title
    stands, 40 to 472 across and 12 to 76 down) with stitched edges, its
    notched tails behind it and the folds that join them."""
    w = p.w
    top, bot = 12, 76
    # The tails, a little lower than the band, notched at their ends.
    for side in (0, 1):
        x0, x1 = (2, 52) if side == 0 else (w - 2, w - 52)
        notch = 26 if side == 0 else w - 26
        tail = [(x1, top + 10), (x0, top + 10), (notch, (top + bot) / 2 + 10), (x0, bot + 10), (x1, bot + 10)]
        p.path(pts_d(tail), '#b8442a', width=1.5)
        # Its stitching.
        xs, xe = (8, 46) if side == 0 else (w - 8, w - 46)
        for y in (top + 15, bot + 5):
            p.raw('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.2" stroke-dasharray="4 3" '
                  'opacity="0.7"/>' % (n2(xs), y, n2(xe), y, light('#b8442a', 0.45)))
        # The fold: the band's underside turning back into the tail.
        fx = 40 if side == 0 else w - 40
        fx2 = 52 if side == 0 else w - 52
        p.path(pts_d([(fx, bot), (fx2, bot + 10), (fx2, bot)]), '#7a2a1a', width=1.2)
    # The band.
    p.rect(40, top, w - 80, bot - top, '#e8873a', width=1.5)
    p.rect(41, top + 1, w - 82, 8, light('#e8873a', 0.3), stroke=False, lit=False, opacity=0.8)
    p.rect(41, bot - 9, w - 82, 8, '#b8442a', stroke=False, lit=False, opacity=0.55)
    for y in (top + 5, bot - 5):
        p.raw('<line x1="48" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="1.3" stroke-dasharray="5 3.5" '
              'opacity="0.75"/>' % (y, w - 48, y, col('cream')))


def finish_star_slot(p):
    """An empty place for a star: a pale disc with the star's shape pressed
    into it, where the earned star lands (same centre and size)."""
    cx, cy = 48, 50.4
    p.circle(48, 48, 46, '#e8dcb8', width=1.5)
    p.circle(48, 48, 41, None, stroke='#c8b890', width=2.0)
    pts = things.star_pts(cx, cy, 35)
    # The pressed-in star: dark at its upper left edge (the light falls on
    # the far wall), lighter at the lower right.
    p.poly(pts, '#c8b890', stroke='#a89870', width=1.4, lit=False)
    p.poly([(x + 1.6, y + 1.8) for x, y in things.star_pts(cx, cy, 31)], '#d8caa4', stroke=False, lit=False)
    p.poly(things.star_pts(cx + 0.8, cy + 1, 31), None, stroke='#f0e6cc', width=1.0, lit=False, opacity=0.8)


def game_over_icon(p):
    """A lost level: a dark rain cloud pouring on a small house, the water
    running off its roof into puddles."""
    # The ground and its puddles.
    p.ellipse(64, 114, 56, 8, '#7a9a5a', width=1.2)
    p.ellipse(30, 114, 12, 3, '#6a9ac8', stroke=False, lit=False, opacity=0.9)
    p.ellipse(98, 115, 14, 3.2, '#6a9ac8', stroke=False, lit=False, opacity=0.9)
    # The house.
    p.rect(40, 74, 48, 38, '#f2e6c9', width=1.4)
    p.rect(48, 82, 12, 11, 'glass2', width=1.0)
    p.line(54, 82, 54, 93, 'ink', 0.8)
    p.rect(66, 88, 12, 24, '#8a5a2b', width=1.0)
    p.circle(75, 100, 1.2, 'gold', stroke=False)
    p.rect(72, 48, 7, 16, 'stone2', width=1.0)
    p.poly([(32, 76), (96, 76), (64, 50)], '#4a3220', width=1.4)
    p.line(36, 74, 64, 52, dark('#4a3220', 0.3), 1.0)
    # The rain off the eaves.
    for x in (33, 95):
        p.line(x, 78, x + (-1 if x < 64 else 1), 108, 'water', 1.6, opacity=0.8)
    # The rain.
    for i, (x, y) in enumerate([(22, 44), (34, 58), (48, 34), (100, 40), (110, 56), (88, 30), (18, 70), (106, 76),
                                 (62, 38), (76, 32)]):
        p.line(x, y, x - 4, y + 11, 'water', 2.0)
        p.line(x, y, x - 4, y + 11, light('water', 0.5), 0.8)
    # The cloud over it all: grey, heavy, darker underneath.
    c = '#7a8a94'
    p.circle(36, 26, 16, c, width=1.4)
    p.circle(90, 24, 18, c, width=1.4)
    p.circle(62, 18, 22, c, width=1.4)
    p.rect(22, 22, 86, 16, c, stroke=False)
    p.path('M 20 30 Q 20 42 34 42 L 94 42 Q 110 42 108 28', c, width=1.4)
    p.rect(24, 24, 82, 14, c, stroke=False)
    p.path('M 26 38 Q 64 44 104 36', None, stroke=dark(c, 0.25), width=2.0, opacity=0.7)
    p.ellipse(52, 12, 10, 4, light(c, 0.4), stroke=False, lit=False, opacity=0.7)


# --- The message box's icons ---------------------------------------------------


def _disc(p, color):
    p.circle(32, 32, 30, color, width=1.6)
    p.circle(32, 32, 25.5, None, stroke=light(color, 0.35), width=1.6, opacity=0.7)
    p.ellipse(24, 20, 10, 6, '#ffffff', stroke=False, lit=False, opacity=0.25)


def icon_error(p):
    """An error: a red disc with a white cross."""
    _disc(p, '#c0392b')
    for a, b in (((20, 20), (44, 44)), ((44, 20), (20, 44))):
        p.line(a[0], a[1], b[0], b[1], 'ink', 9.5)
        p.line(a[0], a[1], b[0], b[1], '#fffaf0', 7.0)


def icon_info(p):
    """Something to know: a blue disc with a white "i"."""
    _disc(p, '#2a6a9a')
    p.circle(32, 17, 5, '#fffaf0', width=1.0)
    p.path('M 26 26 L 36 26 L 36 46 L 40 46 L 40 51 L 24 51 L 24 46 L 28 46 L 28 31 L 26 31 Z', '#fffaf0',
           width=1.0)


def icon_warning(p):
    """A warning: an amber triangle with a dark "!"."""
    p.path('M 32 3 Q 35 3 37 7 L 61 54 Q 63 60 57 60 L 7 60 Q 1 60 3 54 L 27 7 Q 29 3 32 3 Z', '#e8b030',
           width=1.6)
    p.path('M 32 11 L 54 55 L 10 55 Z', None, stroke=light('#e8b030', 0.4), width=1.4, opacity=0.7)
    p.path('M 28.5 22 L 35.5 22 L 34 41 L 30 41 Z', '#4a3220', stroke=False, lit=False)
    p.circle(32, 48, 3.6, '#4a3220', stroke=False, lit=False)


def icon_question(p):
    """A question: a green disc with a white "?"."""
    _disc(p, '#5c9a3c')
    d = 'M 22 24 Q 22 12 32 12 Q 43 12 43 22 Q 43 29 36 32 Q 34.5 33 34.5 36 L 34.5 39 L 28.5 39 L 28.5 35 ' \
        'Q 28.5 29 33 27 Q 37 25 37 22 Q 37 18 32 18 Q 28 18 28 24 Z'
    p.path(d, '#fffaf0', width=1.0)
    p.circle(31.5, 47, 4, '#fffaf0', width=1.0)


# --- The padlock and the shops' tick ---------------------------------------------


def gui_lock(p):
    """The padlock over the extra map's button: a brass body with its
    keyhole, a steel shackle."""
    d = 'M 13 26 L 13 17 Q 13 5 24 5 Q 35 5 35 17 L 35 26'
    p.path(d, None, stroke='ink', width=8.5)
    p.path(d, None, stroke='steel', width=6.0)
    p.path('M 15 24 L 15 17 Q 15 8 22 7', None, stroke=light('steel', 0.5), width=1.6, lit=False)
    p.rect(4, 24, 40, 30, '#e8b030', r=5, width=1.5)
    p.rect(7, 27, 34, 4, light('#e8b030', 0.35), r=2, stroke=False, lit=False)
    p.line(6, 49, 42, 49, '#c89020', 1.4)
    p.circle(24, 37, 4.5, '#4a3220', stroke=False, lit=False)
    p.poly([(21.5, 39), (26.5, 39), (27.5, 48), (20.5, 48)], '#4a3220', stroke=False, lit=False)


def shop_bought(p):
    """The mark of a bought item: a white tick on a green seal."""
    p.circle(32, 32, 30, '#3f7a2a', width=1.6)
    p.circle(32, 32, 25.5, '#5c9a3c', stroke=light('#5c9a3c', 0.3), width=1.2)
    d = 'M 15 33 L 21 27 L 28 34 L 45 16 L 51 22 L 28 46 Z'
    p.path(d, '#fffaf0', width=1.4)


# --- The rescue dog of the extra menu ----------------------------------------------

# The centres of the dog's eyes, where its blink closes them.
DOG_EYES = ((104, 66), (152, 66))
DOG_FUR = '#c8884a'


def menu_dog(p):
    """The rescue dog sitting beside the menu: a tan dog with floppy ears in
    an orange rescue vest with a white cross, its tongue out."""
    fur, fur2 = DOG_FUR, '#a86a32'
    # The shadow and the tail.
    p.ellipse(128, 246, 92, 8, '#000000', stroke=False, lit=False, opacity=0.18)
    p.path('M 192 224 Q 236 226 230 184 Q 228 174 236 168', None, stroke='ink', width=14)
    p.path('M 192 224 Q 236 226 230 184 Q 228 174 236 168', None, stroke=fur, width=11)
    # The body, sitting, and the haunches.
    p.path('M 70 246 Q 48 200 70 140 Q 90 108 128 108 Q 166 108 186 140 Q 208 200 186 246 Z', fur, width=1.8)
    p.ellipse(62, 228, 24, 20, fur2, width=1.5)
    p.ellipse(194, 228, 24, 20, fur2, width=1.5)
    # The vest round the chest, its straps and the cross.
    p.path('M 72 150 Q 128 128 184 150 L 190 204 Q 128 222 66 204 Z', '#e8873a', width=1.6)
    p.path('M 72 150 Q 128 128 184 150', None, stroke=light('#e8873a', 0.4), width=2.0)
    p.path('M 68 196 Q 128 214 188 196', None, stroke='#fbc48e', width=3.0)
    p.path('M 68 196 Q 128 214 188 196', None, stroke=dark('#e8873a', 0.2), width=1.0)
    p.rect(116, 150, 24, 52, '#fffaf0', width=1.3)
    p.rect(102, 164, 52, 22, '#fffaf0', width=1.3)
    p.rect(117, 165, 22, 20, '#fffaf0', stroke=False)
    # The front legs and the paws.
    for x in (100, 156):
        p.rect(x - 13, 196, 26, 46, fur, r=8, width=1.6)
        p.ellipse(x, 242, 17, 9, light(fur, 0.2), width=1.5)
        for t in (-6, 0, 6):
            p.line(x + t, 238, x + t, 245, dark(fur, 0.35), 1.0)
    # The collar.
    p.path('M 84 118 Q 128 136 172 118', None, stroke='ink', width=9)
    p.path('M 84 118 Q 128 136 172 118', None, stroke='#c0392b', width=6.5)
    p.circle(128, 134, 6, '#e8b030', width=1.2)
    # The ears, behind the head.
    p.path('M 86 46 Q 56 40 50 76 Q 46 108 66 114 Q 80 112 82 90 Z', '#8a5a2b', width=1.6)
    p.path('M 170 46 Q 200 40 206 76 Q 210 108 190 114 Q 176 112 174 90 Z', '#8a5a2b', width=1.6)
    # The head.
    p.path('M 128 20 Q 182 20 184 76 Q 186 120 128 126 Q 70 120 72 76 Q 74 20 128 20 Z', fur, width=1.8)
    p.ellipse(112, 40, 20, 10, light(fur, 0.3), stroke=False, lit=False, opacity=0.6)
    # The muzzle, the tongue, the nose.
    p.path('M 134 112 Q 140 134 128 136 Q 116 134 122 112 Z', '#e07a9a', width=1.4)
    p.line(128, 116, 128, 130, dark('#e07a9a', 0.3), 1.0)
    p.ellipse(128, 98, 34, 22, '#e8c89a', width=1.5)
    p.path('M 108 104 Q 118 114 128 106 Q 138 114 148 104', None, stroke='ink', width=1.6)
    p.line(128, 94, 128, 106, 'ink', 1.6)
    p.ellipse(128, 88, 11, 8, '#2a1a10', width=1.0)
    p.ellipse(125, 85.5, 4, 2.2, '#ffffff', stroke=False, lit=False, opacity=0.6)
    # The brows and the eyes.
    for (ex, ey), s in zip(DOG_EYES, (-1, 1)):
        p.path('M %s %s Q %s %s %s %s' % (ex - 12, ey - 12 - 3 * s, ex, ey - 19, ex + 12, ey - 12 + 3 * s), None,
               stroke=dark(fur, 0.35), width=2.4)
        p.ellipse(ex, ey, 11, 12, '#fffaf0', width=1.3)
        p.ellipse(ex + 1, ey + 1, 7, 8, '#4a2a14', stroke=False, lit=False)
        p.ellipse(ex + 1, ey + 1.5, 4, 4.5, '#1a0f08', stroke=False, lit=False)
        p.circle(ex - 1.5, ey - 2.5, 2.2, '#ffffff', stroke=False, lit=False)


def menu_dog_eyes(p):
    """The dog's eyes closed, laid over menu_dog for a blink: a lid of fur
    over each eye, outlined as the open eye is, and its lashes."""
    for ex, ey in DOG_EYES:
        p.ellipse(ex, ey, 11.5, 12.5, DOG_FUR, width=1.3)
        p.path('M %s %s Q %s %s %s %s' % (ex - 10, ey + 1, ex, ey + 7, ex + 10, ey + 1), None, stroke='#4a3220',
               width=2.6)
        for t in (-6, 0, 6):
            p.line(ex + t, ey + 5 + (1 if t == 0 else 0), ex + t * 1.3, ey + 9, '#4a3220', 1.2)


# --- The heads-up display --------------------------------------------------------------


def hud_clock(p):
    """The clock beside the draining bar: a cream face in an orange ring
    with its hour marks, two hands and a red pin, a bell on top."""
    p.rect(28, 1, 8, 5, '#9a4f1c', r=1.5, width=1.0)
    p.circle(32, 33, 29, '#e8873a', width=1.5)
    p.circle(32, 33, 23, '#f2e6c9', width=1.2)
    for i in range(12):
        a = i * math.pi / 6
        r0 = 17 if i % 3 == 0 else 19
        p.line(32 + r0 * math.sin(a), 33 - r0 * math.cos(a), 32 + 21 * math.sin(a), 33 - 21 * math.cos(a),
               '#4a3220', 2.0 if i % 3 == 0 else 1.0)
    p.line(32, 33, 32, 16, '#4a3220', 3.0)
    p.line(32, 33, 44, 33, '#4a3220', 3.0)
    p.circle(32, 33, 3.5, '#c0392b', width=1.0)
    p.ellipse(24, 20, 7, 3.5, '#ffffff', stroke=False, lit=False, opacity=0.5)


def hud_task_more(p):
    """A task still to do: the empty box its tick will go in."""
    p.rect(4, 4, 40, 40, '#f2e6c9', r=5, width=1.4)
    p.rect(9, 9, 30, 30, '#1d3b4a', r=3, stroke=dark('#1d3b4a', 0.3), width=1.0, lit=False)
    p.line(11, 11.5, 37, 11.5, dark('#1d3b4a', 0.4), 2.0)


def hud_task_done(p):
    """A task done: a green tick in its box."""
    p.rect(4, 4, 40, 40, '#5c9a3c', r=5, width=1.4)
    p.rect(9, 9, 30, 30, '#fffaf0', r=3, stroke=dark('#5c9a3c', 0.2), width=1.0, lit=False)
    p.path('M 12 24 L 17 19 L 22 25 L 36 9 L 41 14 L 22 35 Z', '#5c9a3c', width=1.3)


def hud_pause(p):
    """The pause sign: two cream bars."""
    for x in (11, 27):
        p.rect(x, 8, 10, 32, '#f2e6c9', r=2.5, width=1.3)


def hud_pause_disc(p):
    """The disc the pause menu sets the pause sign on."""
    p.circle(24, 24, 23, '#9a4f1c', width=1.2)
    p.circle(24, 24, 19.5, '#e8873a', stroke=False)
    p.ellipse(19, 15, 9, 4.5, '#ffffff', stroke=False, lit=False, opacity=0.3)


def hud_gift(p):
    """A present: a red box with a gold ribbon and its bow."""
    p.ellipse(33, 60, 24, 3, '#000000', stroke=False, lit=False, opacity=0.2)
    p.rect(10, 28, 44, 31, '#c0392b', width=1.4)
    p.rect(6, 18, 52, 12, '#d8433a', width=1.4)
    p.rect(28, 18, 8, 41, '#f0c419', width=1.0)
    p.rect(10, 30, 44, 3, dark('#c0392b', 0.3), stroke=False, lit=False, opacity=0.6)
    # The bow: two loops and their ends.
    p.path('M 32 18 Q 14 2 12 12 Q 12 20 32 18 Z', '#f0c419', width=1.3)
    p.path('M 32 18 Q 50 2 52 12 Q 52 20 32 18 Z', '#f0c419', width=1.3)
    p.circle(32, 17, 4, '#e8a010', width=1.1)


def _house(p, y0, roof_y):
    p.rect(16, y0, 32, 62 - y0, '#f2e6c9', width=1.3)
    p.rect(28, y0 + 12, 8, 62 - y0 - 12, '#8a5a2b', width=1.0)
    p.rect(19, y0 + 5, 6, 6, 'glass2', width=0.8)
    p.rect(39, y0 + 5, 6, 6, 'glass2', width=0.8)
    p.poly([(11, y0 + 1), (53, y0 + 1), (32, roof_y)], '#8a5a2b', width=1.3)


def build_upgrade(p):
    """A building going up a level: a gold arrow over its roof."""
    _house(p, 38, 24)
    p.path('M 32 1 L 46 15 L 38 15 L 38 24 L 26 24 L 26 15 L 18 15 Z', '#f0c419', width=1.4)


def build_destroy(p):
    """A building coming down: its roof struck through in red."""
    _house(p, 34, 14)
    for a, b in (((8, 8), (56, 56)), ((56, 8), (8, 56))):
        p.line(a[0], a[1], b[0], b[1], 'ink', 8.5)
        p.line(a[0], a[1], b[0], b[1], '#c0392b', 6.0)


# --- The map's counters -------------------------------------------------------------


def map_icon_star(p):
    """The map's star: gold, with a dark outline and a glint."""
    p.poly(things.star_pts(24, 25.5, 22, 0.47), '#ffd030', stroke='#4a3220', width=2.2)
    p.poly(things.star_pts(24, 25.5, 13, 0.47), light('#ffd030', 0.4), stroke=False, lit=False, opacity=0.6)


def map_icon_coin(p):
    """The research coin: a gold coin with its rim and a star struck on it."""
    p.circle(24, 24, 22, '#c89020', width=1.5)
    p.circle(24, 24, 18, '#e8b030', stroke=dark('#c89020', 0.2), width=1.0)
    p.poly(things.star_pts(24, 25, 10, 0.45), '#f4d060', stroke=dark('#c89020', 0.3), width=1.0)
    p.ellipse(17, 14, 6, 3, '#ffffff', stroke=False, lit=False, opacity=0.45)


# --- The splash screen ----------------------------------------------------------------------


def splash_engine(p):
    """The engine's mark: three rings linked one through the next on deep
    teal, each passing over its neighbour at one crossing and under it at
    the other."""
    w, h = p.w, p.h
    p.rect(0, 0, w, h, '#0f1f28', stroke=False, lit=False)
    cy = h / 2
    rings = [(280, '#5c9a3c'), (342, '#e8873a'), (404, '#f2e6c9')]
    r, t = 63, 14

    def ring(x, c):
        p.circle(x, cy, r, None, stroke='#0a141a', width=t + 4)
        p.circle(x, cy, r, None, stroke=c, width=t)
        p.circle(x, cy, r, None, stroke=light(c, 0.35), width=2.5, lit=False)

    for x, c in rings:
        ring(x, c)
    # Where each ring passes over the one before it: the upper crossing,
    # redrawn as an arc of the earlier ring over the later one.
    for (xa, ca), (xb, cb) in zip(rings, rings[1:]):
        mid = (xa + xb) / 2
        dy = math.sqrt(r * r - (mid - xa) ** 2)
        a0 = math.asin(dy / r)
        # An arc of ring a about the upper crossing (mid, cy - dy).
        def arc(half, color, width):
            x1, y1 = xa + r * math.cos(-a0 + half), cy + r * math.sin(-a0 + half)
            x2, y2 = xa + r * math.cos(-a0 - half), cy + r * math.sin(-a0 - half)
            p.raw('<path d="M %s %s A %s %s 0 0 0 %s %s" fill="none" stroke="%s" stroke-width="%s" '
                  'stroke-linecap="butt"/>' % (n2(x1), n2(y1), r, r, n2(x2), n2(y2), color, width))

        # The colour runs a little past its outline, so no seam shows where
        # the arc joins its ring.
        arc(0.35, '#0a141a', t + 4)
        arc(0.38, col(ca), t)
        arc(0.38, light(ca, 0.35), 2.5)


# --- The frames of the guide's thumbnails ---------------------------------------------


def lvlicon_frame(p):
    """The cream frame of a guide cell's thumbnail, its middle (the window
    of data/thumbnails.txt, 5 pixels in) clear for the level's picture."""
    w, h = p.w, p.h
    d = ('M 6 1 L %s 1 Q %s 1 %s 6 L %s %s Q %s %s %s %s L 6 %s Q 1 %s 1 %s L 1 6 Q 1 1 6 1 Z '
         'M 5 5 L 5 %s L %s %s L %s 5 Z') % (w - 6, w - 1, w - 1, w - 1, h - 6, w - 1, h - 1, w - 6, h - 1, h - 1,
                                          h - 1, h - 6, h - 5, w - 5, h - 5, w - 5)
    p.raw('<path d="%s" fill-rule="evenodd" fill="%s" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % (
        d, col('cream'), col('ink')))
    p.rect(5, 5, w - 10, h - 10, None, stroke=dark('#f3e2b8', 0.45), width=1.0)


def lvlimage_frame(p):
    """The thin dark edge round a level page's picture."""
    p.rect(1, 1, p.w - 2, p.h - 2, None, width=1.4)


FRAMES = {'lvlicon_frame': lvlicon_frame, 'lvlimage_frame': lvlimage_frame}


def draw_thumbnail_frames(root):
    """The frames named by the thumbnail recipe, at its sizes, into
    art/thumbnails/."""
    import os
    from core import write
    for line in open(os.path.join(root, 'data', 'thumbnails.txt')):
        wds = line.split('#')[0].split()
        if len(wds) == 11 and wds[0] == 'thumbnail' and wds[10] in FRAMES:
            w, h = int(wds[2]), int(wds[3])
            p = Pen(w, h)
            FRAMES[wds[10]](p)
            write('thumbnails', wds[10], w, h, p)


PICTURES = {
    'texture__finish': {'finish_ribbon': finish_ribbon, 'finish_star_slot': finish_star_slot,
                        'game_over_icon': game_over_icon},
    'texture__gui': {'icon_error': icon_error, 'icon_info': icon_info, 'icon_warning': icon_warning,
                     'icon_question': icon_question, 'gui_lock': gui_lock, 'shop_bought': shop_bought,
                     'menu_dog': menu_dog, 'menu_dog_eyes': menu_dog_eyes},
    'texture__hud': {'hud_clock': hud_clock, 'hud_task_more': hud_task_more, 'hud_task_done': hud_task_done,
                     'hud_pause': hud_pause, 'hud_pause_disc': hud_pause_disc, 'hud_gift': hud_gift,
                     'build_upgrade': build_upgrade, 'build_destroy': build_destroy},
    'texture__map': {'map_icon_star': map_icon_star, 'map_icon_coin': map_icon_coin},
    'texture__splash': {'splash_engine': splash_engine},
}
