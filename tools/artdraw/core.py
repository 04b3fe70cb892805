"""The pencil shared by every drawing: one palette, one line weight, light
from the top left, and writing a sprite's frames as one SVG file."""

import math
import os

# The palette. Every drawing picks its colours from here, so that the whole
# game reads as one hand.
PAL = {
    'ink': '#2b2233',        # every outline
    'skin': '#f2c29b', 'skin2': '#c98a5e', 'skin_ill': '#b9d49a',
    'hair': '#6b4226', 'hair2': '#2e2a2a', 'hair3': '#d8c8a8', 'blond': '#e8c060', 'grey': '#b8b4b0',
    'white': '#f6f3ea', 'cream': '#f3e2b8', 'black': '#3a3540',
    'red': '#d8433a', 'red2': '#a92e2c', 'orange': '#f08a24', 'orange2': '#c8641a',
    'yellow': '#f6cc3a', 'gold': '#e8b030', 'brown': '#8a5a34', 'brown2': '#6a4226',
    'wood': '#b07a44', 'wood2': '#8a5a30', 'tan': '#d0a870',
    'green': '#5aa845', 'green2': '#3d7d36', 'leaf': '#77c04e', 'olive': '#7d8a3c',
    'teal': '#2f9a96', 'cyan': '#5cc4e0', 'blue': '#3f74c8', 'blue2': '#2b4f8e', 'navy': '#2a3a6a',
    'sky': '#a8d8f0', 'water': '#4a86c8', 'water2': '#2f66a8', 'foam': '#dff2ff',
    'stone': '#9a9690', 'stone2': '#6e6a66', 'slate': '#5c6a7a', 'steel': '#8a9aac', 'steel2': '#5a6a7c',
    'road': '#c9a66b', 'road2': '#a88650', 'earth': '#a87a4e', 'earth2': '#7a5632',
    'rose': '#e07a9a', 'violet': '#8a5ab0', 'purple': '#6a3a8a', 'pink': '#f4b4c4',
    'fire': '#ff9a2a', 'fire2': '#ffd04a', 'fire3': '#e8481e', 'smoke': '#7a7a80', 'smoke2': '#b0b0b4',
    'glass': '#9fd4ee', 'glass2': '#6aa8cc', 'silver': '#c8ccd4', 'rust': '#a04a2a',
    'roof_red': '#b84a34', 'roof_blue': '#4a6aa0', 'roof_grey': '#6a6a74', 'roof_green': '#4a8a4a',
    'roof_brown': '#7a4a2a', 'roof_teal': '#2f7a7a',
}
LINE = 1.0  # the one line weight, in pixels of the sprite


def hexrgb(c):
    c = PAL.get(c, c)
    return int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)


def mix(a, b, t):
    ra, ga, ba = hexrgb(a)
    rb, gb, bb = hexrgb(b)
    return '#%02x%02x%02x' % (round(ra + (rb - ra) * t), round(ga + (gb - ga) * t), round(ba + (bb - ba) * t))


def light(c, t=0.3):
    return mix(c, '#ffffff', t)


def dark(c, t=0.3):
    return mix(c, '#000000', t)


def col(c):
    return PAL.get(c, c)


def f(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


class Pen:
    """Elements of one frame. x may be mirrored (a figure facing left is the
    one facing right drawn the other way round) without mirroring the light,
    which stays at the top left."""

    def __init__(self, w, h, mirror=False, dx=0.0, dy=0.0):
        self.w, self.h = w, h
        self.mirror = mirror
        self.dx, self.dy = dx, dy
        self.out = []
        self.grads = {}

    def X(self, x):
        x = x + self.dx
        return self.w - x if self.mirror else x

    def Y(self, y):
        return y + self.dy

    def paint(self, c, lit=True):
        """A fill lit from the top left: lighter there, darker to the lower
        right. lit=False gives the flat colour."""
        if c is None:
            return 'none'
        c = col(c)
        if not lit:
            return c
        gid = 'L' + c[1:]
        self.grads[gid] = c
        return 'url(#%s)' % gid

    def style(self, fill, stroke=True, lit=True, width=LINE, opacity=None):
        s = 'fill="%s"' % self.paint(fill, lit)
        if stroke:
            sc = col('ink') if stroke is True else col(stroke)
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (sc, f(width))
        if opacity is not None:
            s += ' opacity="%s"' % f(opacity)
        return s

    def raw(self, text):
        self.out.append(text)

    def poly(self, pts, fill, stroke=True, lit=True, width=LINE, opacity=None, closed=True):
        d = ' '.join('%s,%s' % (f(self.X(x)), f(self.Y(y))) for x, y in pts)
        tag = 'polygon' if closed else 'polyline'
        if not closed:
            fill = None
        self.out.append('<%s points="%s" %s/>' % (tag, d, self.style(fill, stroke, lit, width, opacity)))

    def rect(self, x, y, w, h, fill, stroke=True, lit=True, r=0, width=LINE, opacity=None):
        x0 = self.X(x + w) if self.mirror else self.X(x)
        rr = ' rx="%s"' % f(r) if r else ''
        self.out.append('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
            f(x0), f(self.Y(y)), f(w), f(h), rr, self.style(fill, stroke, lit, width, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=True, lit=True, width=LINE, opacity=None):
        self.out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
            f(self.X(cx)), f(self.Y(cy)), f(rx), f(ry), self.style(fill, stroke, lit, width, opacity)))

    def circle(self, cx, cy, r, fill, stroke=True, lit=True, width=LINE, opacity=None):
        self.ellipse(cx, cy, r, r, fill, stroke, lit, width, opacity)

    def line(self, x1, y1, x2, y2, color='ink', width=LINE, opacity=None):
        op = ' opacity="%s"' % f(opacity) if opacity is not None else ''
        self.out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"%s/>' % (
            f(self.X(x1)), f(self.Y(y1)), f(self.X(x2)), f(self.Y(y2)), col(color), f(width), op))

    def limb(self, pts, color, width):
        """A limb: a thick stroke in its colour over a slightly thicker ink
        one, so it reads as an outlined shape."""
        d = ' '.join('%s,%s' % (f(self.X(x)), f(self.Y(y))) for x, y in pts)
        self.out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (
            d, col('ink'), f(width + 2 * LINE)))
        self.out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (
            d, col(color), f(width)))

    def path(self, d, fill, stroke=True, lit=True, width=LINE, opacity=None):
        """d in absolute coordinates with M, L, Q, C and Z only, numbers as
        pairs: mirrored and shifted like every other shape."""
        toks = d.replace(',', ' ').split()
        out = []
        i = 0
        while i < len(toks):
            t = toks[i]
            if t.isalpha():
                out.append(t)
                i += 1
                continue
            x, y = float(toks[i]), float(toks[i + 1])
            out.append('%s,%s' % (f(self.X(x)), f(self.Y(y))))
            i += 2
        self.out.append('<path d="%s" %s/>' % (' '.join(out), self.style(fill, stroke, lit, width, opacity)))

    def group(self, inner, transform=None, opacity=None):
        a = ''
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        self.out.append('<g%s>%s</g>' % (a, ''.join(inner.out)))
        self.grads.update(inner.grads)

    def sub(self, mirror=None, dx=0.0, dy=0.0):
        p = Pen(self.w, self.h, self.mirror if mirror is None else mirror, self.dx + dx, self.dy + dy)
        return p

    def text(self):
        return ''.join(self.out)


def gradient_defs(grads):
    out = []
    for gid in sorted(grads):
        c = grads[gid]
        out.append('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="1">'
                   '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
                   '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, light(c, 0.35), c, dark(c, 0.22)))
    return ''.join(out)


OUT_ROOT = None
WRITTEN = {}


def write(atlas, name, w, h, frames):
    """frames: a list of Pens (one per frame) or one Pen. Writes
    data/art/<atlas>/<name>.svg."""
    if isinstance(frames, Pen):
        frames = [frames]
    grads = {}
    for p in frames:
        grads.update(p.grads)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)]
    if grads:
        parts.append('<defs>%s</defs>' % gradient_defs(grads))
    if len(frames) == 1:
        parts.append(frames[0].text())
    else:
        for k, p in enumerate(frames):
            parts.append('\n<g id="f%d">%s</g>' % (k, p.text()))
    parts.append('\n</svg>\n')
    folder = os.path.join(OUT_ROOT, atlas)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + '.svg')
    text = ''.join(parts)
    with open(path, 'w') as fh:
        fh.write(text)
    WRITTEN.setdefault(atlas, set()).add(name)


def write_frames(atlas, name, w, h, frames, fn):
    """Frame k drawn by fn(pen, k) on a pen of its own; writes the sprite."""
    pens = []
    for k in range(frames):
        pen = Pen(w, h)
        fn(pen, k)
        pens.append(pen)
    write(atlas, name, w, h, pens)
    return True


def rot(x, y, a):
    c, s = math.cos(a), math.sin(a)
    return x * c - y * s, x * s + y * c
