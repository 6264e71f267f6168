#!/usr/bin/env python3
"""Writes the illustrated cast (assets/art/cast) and the stage pictures (assets/art/pictures).
Run from anywhere: python3 tools/art/make_art.py"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

from svg import Svg, CREAM, WHITE, OUT, BLUSH, path, circle, group, light, mix  # noqa: E402
from heads import PEOPLE  # noqa: E402
from figures import figure, Pose  # noqa: E402
import chibi  # noqa: E402
import box  # noqa: E402

PORTRAIT = {
    1: ("yota", dict(eyes="open", mouth="grin", brows="up"), dict(band=True), -4),
    2: ("ao", dict(eyes="open", mouth="smile", brows="cool"), {}, 3),
    3: ("haru", dict(eyes="open", mouth="open", brows="up"), {}, -7),
    4: ("ren", dict(eyes="half", mouth="smirk", brows="smug"), {}, 4),
    5: ("minato", dict(eyes="open", mouth="smile", brows="soft"), {}, -3),
}


def portrait_svg(b):
    outfit, expr, kw, tilt = PORTRAIT[b]
    acc = PEOPLE[b]["accent"]
    s = Svg(240, 240)
    g = s.rad([(0, light(acc, 0.82)), (0.75, light(acc, 0.62)), (1, light(acc, 0.45))], 120, 100, 140, user=True)
    s.add(circle(120, 120, 116, g))
    s.add(circle(120, 120, 116, None, WHITE, 4))
    for x, y, r in ((44, 70, 5), (196, 60, 4), (204, 150, 3)):
        s.add(circle(x, y, r, WHITE, op=0.8))
    pose = Pose(head_rot=tilt, armL=[(-66, 112), (-88, 220), (-90, 320)], armR=[(68, 112), (90, 220), (92, 320)])
    s.add(group(figure(b, outfit, pose, sw=4.4, expr=expr, **kw), 120, 110, 1.02))
    return s.text()


def heroine_portrait_svg():
    """Her face for the name plates of the scenes' pages: the blush of the game's own colours."""
    s = Svg(240, 240)
    g = s.rad([(0, "#fff1f5"), (0.75, BLUSH), (1, "#ffc2d4")], 120, 100, 140, user=True)
    s.add(circle(120, 120, 116, g))
    s.add(circle(120, 120, 116, None, WHITE, 4))
    for x, y, r in ((44, 70, 5), (196, 60, 4), (204, 150, 3)):
        s.add(circle(x, y, r, WHITE, op=0.8))
    pose = Pose(head_rot=-5, armL=[(-62, 112), (-80, 220), (-82, 320)], armR=[(64, 112), (82, 220), (84, 320)])
    s.add(group(figure(0, "hero", pose, sw=4.4, expr=dict(eyes="open", mouth="smile", brows="soft")), 120, 112, 1.06))
    return s.text()


# His speech bubbles on the confession results: (width, height, outline, shine). One with its tail
# at the top centre pointing up at his portrait above it, one with its tail on the left for a
# portrait beside it.
BUBBLES = {
    "bubble": (500, 120, "M 40 22 L 226 22 L 250 2 L 274 22 L 460 22 C 482 22 496 36 496 58 L 496 80 "
               "C 496 102 482 116 460 116 L 40 116 C 18 116 4 102 4 80 L 4 58 C 4 36 18 22 40 22 Z",
               "M 30 40 C 40 32 60 30 90 30"),
    "bubble_left": (420, 100, "M 56 4 L 380 4 C 402 4 416 18 416 40 L 416 60 C 416 82 402 96 380 96 L 56 96 "
                    "C 34 96 20 82 20 60 L 20 62 L 2 50 L 20 38 L 20 40 C 20 18 34 4 56 4 Z",
                    "M 44 20 C 54 13 72 12 100 12"),
}


def bubble_svg(name):
    w, h, outline, shine = BUBBLES[name]
    s = Svg(w, h)
    s.add(path(outline, WHITE, "#e58aa8", 4))
    s.add(path(shine, None, BLUSH, 5, op=0.9))
    return s.text()


def icon_svg():
    """The app icon: she waves from her box on a rose tile under a big heart, readable at 48 px.
    A full-bleed square: the phone masks the corners itself, so nothing is pre-rounded, and
    everything that matters sits inside the central circle that every mask keeps."""
    from svg import ROSE, DEEP, heart_d, sparkle_d
    s = Svg(512, 512)
    tile = s.rad([(0, "#ffb3c9"), (0.6, ROSE), (1, DEEP)], 200, 150, 480, user=True)
    s.add('<rect x="0" y="0" width="512" height="512" fill="%s"/>' % tile)
    glow = s.rad([(0, WHITE, 0.55), (1, WHITE, 0)], 256, 220, 230, user=True)
    s.add(circle(256, 220, 230, glow))
    s.add(path(heart_d(256, 196, 136), "#fff2f6", None, None, op=0.95))
    for x, y, r in ((128, 132, 14), (392, 118, 11), (404, 292, 9)):
        s.add(path(sparkle_d(x, y, r), WHITE, None, None, op=0.9))
    # the box's base well clear of the bottom edge, so a round or squircle mask never cuts it
    k = 1.55
    s.add(group(box.hop(3), 256 - 100 * k, 420 - 199 * k, k))
    return s.text()


def write(rel, text):
    p = os.path.join(ROOT, "assets", "art", rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as fh:
        fh.write(text)
    return p


def main():
    files = []
    for i in range(1, 5):
        files.append(write("cast/box_walk_%d.svg" % i, box.box_svg("walk", i)))
    for i in range(1, 4):
        files.append(write("cast/box_absorb_%d.svg" % i, box.box_svg("absorb", i)))
    for b in range(1, 6):
        for pose, n in (("walk", 4), ("stand", 2), ("absorbed", 2)):
            for i in range(1, n + 1):
                files.append(write("cast/kare%d_%s_%d.svg" % (b, pose, i), chibi.fruit_svg(b, pose, i)))
        files.append(write("cast/kare%d_portrait.svg" % b, portrait_svg(b)))
    files.append(write("cast/heroine_portrait.svg", heroine_portrait_svg()))
    for name in BUBBLES:
        files.append(write("confession/%s.svg" % name, bubble_svg(name)))
    try:
        import pictures
    except ImportError:
        pictures = None
    if pictures:
        for (b, st), text in pictures.all_pictures():
            files.append(write("pictures/pic_%d_%d.svg" % (b, st), text))
        files.append(write("pictures/locked.svg", pictures.locked_svg()))
    icon = os.path.join(ROOT, "assets", "icon", "icon.svg")
    os.makedirs(os.path.dirname(icon), exist_ok=True)
    with open(icon, "w") as fh:
        fh.write(icon_svg())
    files.append(icon)
    for p in files:
        print(os.path.relpath(p, ROOT), os.path.getsize(p))


if __name__ == "__main__":
    main()
