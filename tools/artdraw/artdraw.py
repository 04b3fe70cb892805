#!/usr/bin/env python3
"""Draws the game's sprites and pictures as SVG files into data/art/.

    python3 tools/artdraw/artdraw.py [ATLAS ...]

The atlas maker and the picture maker rasterise these files at build time;
this script is the pencil they were drawn with, run by hand when a drawing
changes (the build never runs it). Every sprite of every atlas recipe in
data/atlases/ is drawn at its recipe's size and frame count, except those
whose shape is the point (see SHAPES), which keep their recipe's shape."""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))

import core  # noqa: E402

core.OUT_ROOT = os.path.join(ROOT, 'data', 'art')

import figures  # noqa: E402
import things  # noqa: E402

DRAWERS = [figures.draw_sprite] + things.DRAWERS


def read_recipe(path):
    sprites = []
    for line in open(path):
        line = line.split('#', 1)[0].split()
        if not line or line[0] != 'sprite':
            continue
        name, w, h = line[1], int(line[2]), int(line[3])
        frames = 1
        if 'frames' in line:
            frames = int(line[line.index('frames') + 1])
        sprites.append((name, w, h, frames))
    return sprites


def main(argv):
    recipes = sorted(os.listdir(os.path.join(ROOT, 'data', 'atlases')))
    only = set(argv)
    missing = []
    for fname in recipes:
        atlas = fname[:-4]
        if only and atlas not in only:
            continue
        folder = os.path.join(core.OUT_ROOT, atlas)
        if os.path.isdir(folder):
            for old in os.listdir(folder):
                if old.endswith('.svg'):
                    os.remove(os.path.join(folder, old))
        for name, w, h, frames in read_recipe(os.path.join(ROOT, 'data', 'atlases', fname)):
            if any(d(atlas, name, w, h, frames) for d in DRAWERS):
                continue
            missing.append('%s/%s' % (atlas, name))
    if not only or 'pictures' in only:
        things.draw_pictures()
    for m in missing:
        print('not drawn:', m)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
