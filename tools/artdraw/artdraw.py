#!/usr/bin/env python3
"""Draws the game's sprites and pictures as SVG files into data/art/.

    python3 tools/artdraw/artdraw.py [ATLAS | PICTURE_FOLDER | pictures | thumbnails ...]

The atlas maker and the picture maker rasterise these files at build time;
this script is the pencil they were drawn with, run by hand when a drawing
changes (the build never runs it). Every sprite of every atlas recipe in
data/atlases/ is drawn at its recipe's size and frame count; a picture
folder ("texture__gui") or "pictures" (all of them) draws the whole
pictures of data/pictures/; "thumbnails" the frames of the levels'
thumbnails (data/thumbnails.txt). Drawings finished by hand
(HAND_FINISHED) and drawings of sprites no drawer knows are left as they
are."""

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
import pictures_art  # noqa: E402

DRAWERS = [figures.draw_sprite] + things.DRAWERS

# Drawn by the script once and finished by hand since: a run keeps them.
HAND_FINISHED = {'extra/persicon%d' % i for i in range(5)} | {'extra/persimage%d' % i for i in range(5)} | {
    'extra_more/persicon7', 'extra_more/persimage7', 'comics/comics_3'}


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
        sprites = read_recipe(os.path.join(ROOT, 'data', 'atlases', fname))
        folder = os.path.join(core.OUT_ROOT, atlas)
        # The drawings of sprites the recipe no longer has go.
        if os.path.isdir(folder):
            names = {s[0] for s in sprites}
            for old in os.listdir(folder):
                if old.endswith('.svg') and old[:-4] not in names:
                    os.remove(os.path.join(folder, old))
        for name, w, h, frames in sprites:
            if '%s/%s' % (atlas, name) in HAND_FINISHED:
                continue
            if any(d(atlas, name, w, h, frames) for d in DRAWERS):
                continue
            if not os.path.exists(os.path.join(folder, name + '.svg')):
                missing.append('%s/%s' % (atlas, name))
    things.draw_pictures(None if not only or 'pictures' in only else only)
    if not only or 'thumbnails' in only:
        pictures_art.draw_thumbnail_frames(ROOT)
    for m in missing:
        print('not drawn:', m)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
