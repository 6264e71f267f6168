"""The 25 stage pictures (600 x 800) and the locked card."""
import math
import random
from svg import (Svg, OUT, WHITE, CREAM, BLUSH, ROSE, DEEP, BOX, MINT, SKY, INK, path, circle, ellipse, rect, group,
                 part, limb, shade, light, mix, f, heart_d, star_d, sparkle_d, dots, boxes)
from figures import figure, Pose, arm_svg, OUTFITS, _hand
from heads import PEOPLE, SKIN
import scenery as sc
from scenery import P, poly, W, H

PX = 4.4   # outline width on the picture, in pixels


def fig(p, outfit, x, y, s, mirror=False, pose=None, expr=None, view="front", band=False,
        front="", back=""):
    """Person p placed with the head centre at (x, y) and scale s; mirror to face right."""
    pose = pose or Pose()
    if pose.legs and y + 336 * s >= H:
        pose.legs = False   # the legs would be below the picture anyway
    body = figure(p, outfit, pose, view=view, sw=PX / s, expr=expr, props_front=front, props_back=back, band=band)
    return '<g transform="translate(%s %s) scale(%s %s)">%s</g>' % (f(x), f(y), f(-s if mirror else s), f(s), body)


def arm_only(outfit, x, y, s, pts, side=-1, mirror=False, ang=None, kind="open"):
    o = OUTFITS[outfit]
    female = o["kind"] in ("f", "fy")
    a = arm_svg(o, pts, side, PX / s, ang, kind, female)
    return '<g transform="translate(%s %s) scale(%s %s)">%s</g>' % (f(x), f(y), f(-s if mirror else s), f(s), a)


def local(x, y, s, mirror=False):
    """A helper that maps screen points into a placed figure's local frame."""
    def to(px, py):
        return ((px - x) / (-s if mirror else s), (py - y) / s)
    return to


def new():
    return Svg(W, H)


def vignette(s, color=OUT, op=0.28):
    g = s.rad([(0, color, 0), (0.6, color, 0), (1, color, op)], W / 2, H / 2, 520, user=True)
    return rect(0, 0, W, H, g)


# ======================================================================================
# 1 陽太: the sunny sporty senior (orange)
# ======================================================================================

def gym_bg(s):
    o = [sc.sky(s, [(0, "#fff4dc"), (1, "#ffe0b8")], 0, 520)]
    # tall windows with morning light
    for x in (40, 230, 420):
        o.append(rect(x, 60, 140, 230, "#cfe9ff", rx=6))
        o.append(rect(x, 60, 140, 110, "#e6f4ff", rx=6))
        o.append(rect(x + 67, 60, 6, 230, "#fff7ea"))
        o.append(rect(x, 172, 140, 6, "#fff7ea"))
    o.append(rect(0, 300, W, 14, "#f0c890"))
    o.append(rect(0, 314, W, 206, "#ffe7c4"))
    for i in range(7):
        o.append(rect(i * 90 + 20, 330, 60, 150, "#ffd9a8", rx=6, op=0.6))
    # floor with boards and court lines
    o.append(sc.sky(s, [(0, "#f0b878"), (1, "#d98f52")], 520, 800).replace('height="800"', 'height="800"'))
    o[-1] = rect(0, 520, W, 280, s.lin([(0, "#f2bd80"), (1, "#d4894c")], 0, 520, 0, 800, user=True))
    for i in range(-6, 14):
        o.append(path("M %s 520 L %s 800" % (f(300 + i * 40), f(300 + i * 110)), None, "#c9803f", 2, 0.45))
    o.append(path("M -40 700 C 120 600 480 600 640 700", None, WHITE, 6, 0.8))
    o.append(path("M 0 560 L 600 560", None, WHITE, 5, 0.7))
    # beams of light
    o.append(sc.beams([[(40, 60), (180, 60), (330, 800), (120, 800)], [(230, 60), (370, 60), (560, 800), (330, 800)],
                       [(420, 60), (560, 60), (700, 800), (520, 800)]], WHITE, 0.16))
    # hoop on the left
    o.append(rect(30, 150, 150, 100, WHITE, rx=6))
    o.append(rect(80, 190, 50, 36, None))
    o.append(path("M 80 226 L 80 192 L 130 192 L 130 226", None, "#ff9a3c", 5))
    o.append(rect(100, 250, 10, 60, "#9aa0b4"))
    o.append(ellipse(105, 262, 34, 8, None, "#ff7a2a", 6))
    o.append(path("M 74 264 L 86 310 L 124 310 L 136 264 M 88 266 L 98 310 M 105 268 L 105 310 M 122 266 L 112 310",
                  None, WHITE, 3, 0.9))
    return "".join(o)


def pic_1_1():
    s = new()
    s.add(gym_bg(s))
    # him, full figure, spinning a ball on one finger
    S = 0.86
    pose = Pose(armR=[(68, 112), (128, 40), (118, -50)], handR=-90,
                armL=[(-66, 112), (-118, 196), (-72, 268)], handL=20,
                legL=[(-30, 350), (-54, 512), (-66, 650)], legR=[(30, 350), (46, 512), (56, 650)], head_rot=-4)
    spin = sc.ball(120, -118, 44, PX / S, rot=20)
    spin += path("M 60 -120 C 60 -150 180 -150 180 -120", None, WHITE, 5, 0.8)
    s.add(fig(1, "yota_jersey", 392, 150, S, pose=pose, band=True,
              expr=dict(eyes=("open", "wink"), mouth="grin", brows="up"), front=spin))
    s.add(sc.sparkle(560, 60, 14, "#fff3b0"))
    s.add(sc.sparkle(520, 30, 8, WHITE))
    # her in her box on the court, looking up at him
    import props
    s.add(props.in_box("hero", 150, 470, 1.0, mirror=True, expr=dict(eyes="open", mouth="o", blush=1.6, brows="up"),
                       head_rot=8))
    s.add(sc.hearts([(236, 330, 16), (262, 298, 10), (60, 340, 9)]))
    s.add(path("M 236 388 L 246 372 M 254 396 L 270 386", None, DEEP, 4))
    s.add(vignette(s, "#c2703a", 0.2))
    return s.text()


def park_bg(s):
    o = [sc.sky(s, [(0, "#8fd0ff"), (0.6, "#d6efff"), (1, "#fff3f0")])]
    o.append(sc.cloud(470, 120, 1.1))
    o.append(sc.cloud(120, 80, 0.7, op=0.85))
    # ferris wheel
    cx, cy, R = 170, 330, 220
    o.append(circle(cx, cy, R, None, "#ffffff", 10, 0.9))
    o.append(circle(cx, cy, R * 0.62, None, "#ffffff", 5, 0.7))
    for i in range(12):
        a = math.radians(i * 30)
        o.append(path("M %s L %s" % (P(cx, cy), P(cx + R * math.cos(a), cy + R * math.sin(a))), None, WHITE, 4, 0.8))
        gx, gy = cx + R * math.cos(a), cy + R * math.sin(a)
        col = [ROSE, "#ffd24a", MINT, SKY, "#ff9a3c", "#c9a7ff"][i % 6]
        o.append(rect(gx - 14, gy + 4, 28, 24, col, rx=8))
        o.append(rect(gx - 10, gy + 8, 20, 9, WHITE, rx=3, op=0.8))
    o.append(path("M %s L %s L %s" % (P(cx - 90, 800), P(cx, cy), P(cx + 90, 800)), None, WHITE, 12, 0.9))
    o.append(circle(cx, cy, 16, "#ff9a3c"))
    # coaster track
    o.append(path("M 360 420 C 420 240 470 240 520 380 C 550 470 580 300 640 260", None, "#ff6f9c", 9, 0.7))
    for x in range(370, 640, 26):
        o.append(path("M %s 800 L %s 430" % (f(x), f(x)), None, WHITE, 4, 0.35))
    # bunting
    o.append(path("M -10 30 Q 300 120 610 20", None, "#c23a6b", 2.5, 0.8))
    for i in range(11):
        t = i / 10.0
        x = (1 - t) ** 2 * -10 + 2 * (1 - t) * t * 300 + t * t * 610
        y = (1 - t) ** 2 * 30 + 2 * (1 - t) * t * 120 + t * t * 20
        col = [ROSE, "#ffd24a", MINT, SKY, "#ff9a3c"][i % 5]
        o.append(poly([(x - 14, y), (x + 14, y), (x, y + 30)], col))
    o.append(rect(0, 640, W, 160, "#ffe3d0"))
    o.append(path("M 0 640 L 600 640", None, "#ffcdb0", 8))
    return "".join(o)


def pic_1_2():
    s = new()
    s.add(park_bg(s))
    s.add(sc.balloon(520, 110, 44, "#ff9a3c", 508, 330))
    s.add(sc.balloon(566, 190, 30, ROSE, 510, 330))
    S = 1.16
    pose = Pose(armR=[(68, 112), (112, 80), (104, 6)], handR=-100, kindR="fist",
                armL=[(-66, 112), (-118, 60), (-66, -20)], handL=-40, head_rot=-6)
    s.add(fig(1, "yota", 420, 290, S, pose=pose, expr=dict(eyes="happy", mouth="grin", brows="up", blush=1.2)))
    # a dab of ice cream on his cheek
    s.add(path("M 436 322 C 430 310 446 304 452 312 C 460 314 458 328 450 328 C 450 336 444 338 442 330 C 436 330 432 328 436 322 Z",
               "#ffc4d4", OUT, 3))
    S2 = 1.08
    pose2 = Pose(armL=[(-58, 110), (-60, 210), (-20, 176)], handL=-70, armR=[(60, 110), (56, 214), (6, 186)], handR=-110,
                 head_rot=10)
    cone = sc.icecream(-12, 140, 1.05, PX / S2)
    s.add(fig(0, "hero_dress_spring", 175, 350, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="open", blush=1.3), front=cone))
    s.add(sc.hearts([(300, 200, 14), (326, 170, 9)]))
    s.add(sc.sparkle(350, 120, 10, WHITE))
    return s.text()


def river_bg(s):
    o = [sc.sky(s, [(0, "#161a44"), (0.55, "#2f2f6a"), (0.8, "#5a4a8a"), (1, "#8a5a8a")], 0, 560)]
    o.append(sc.stars(90, 0, 420, seed=4, big=6))
    o.append(circle(470, 110, 34, "#fff6d8", op=0.95))
    o.append(sc.glow(s, 470, 110, 110, "#fff6d8", 0.3))
    # the town across the river, every window lit
    o.append(sc.skyline(520, "#2a2350", seed=8, lit="#ffd98a", hmin=40, hmax=150, wmin=30, wmax=60))
    o.append(sc.skyline(540, "#352c60", seed=9, lit="#ffe8b0", hmin=20, hmax=80, wmin=24, wmax=44))
    o.append(rect(0, 540, W, 110, s.lin([(0, "#3a3470"), (1, "#1e1c48")], 0, 540, 0, 650, user=True)))
    rnd = random.Random(3)
    refl = [(rnd.uniform(0, 580), rnd.uniform(548, 640), rnd.uniform(14, 50), 3) for i in range(40)]
    o.append(boxes(refl, "#ffd98a", 0.4))
    o.append(path("M -10 660 C 150 630 450 630 610 660 L 610 810 L -10 810 Z", "#1f3b3f"))
    o.append(path("M -10 690 C 150 660 450 660 610 690 L 610 810 L -10 810 Z", "#254a48"))
    for x in range(0, 600, 18):
        o.append(path("M %s 700 L %s 684" % (f(x), f(x + 5)), None, "#2f5e58", 3, 0.8))
    return "".join(o)


def pic_1_3():
    s = new()
    s.add(river_bg(s))
    S = 1.1
    # seen from behind, sitting close on the bank; his big hand over hers between them
    poseH = Pose(armL=[(-60, 110), (-80, 220), (-70, 300)], armR=[(60, 110), (84, 170), (84, 196)], handR=40, legs=False,
                 head_rot=12)
    s.add(fig(0, "hero_coat", 226, 545, S * 0.97, pose=poseH, view="back"))
    poseB = Pose(armL=[(-66, 112), (-84, 180), (-80, 214)], handL=150, armR=[(68, 112), (86, 220), (80, 310)], legs=False,
                 head_rot=-5)
    s.add(fig(1, "yota", 394, 512, S, pose=poseB, view="back"))
    s.add(_hand(306, 748, 84, S * 0.9, PX))
    s.add(_hand(314, 738, 104, S * 1.05, PX))
    s.add(sc.hearts([(310, 420, 18), (284, 388, 10), (336, 380, 8)]))
    s.add(sc.sparkle(300, 470, 9, "#fff3b0"))
    return s.text()


def sunset_bg(s, horizon=560):
    o = [sc.sky(s, [(0, "#ff9c6b"), (0.45, "#ff8a8a"), (0.75, "#ffc69a"), (1, "#ffe4b8")], 0, horizon)]
    o.append(sc.glow(s, 300, horizon - 130, 300, "#fff2c4", 0.9))
    o.append(circle(300, horizon - 110, 90, "#fff0c8", op=0.9))
    o.append(sc.cloud(110, 160, 0.9, "#ffc0a8", 0.8))
    o.append(sc.cloud(500, 230, 0.7, "#ffc0a8", 0.7))
    return "".join(o)


def pic_1_4():
    s = new()
    s.add(sunset_bg(s, 600))
    # fence and hoop as soft silhouettes
    for i in range(-8, 22):
        s.add(path("M %s 330 L %s 600 M %s 330 L %s 600" % (f(i * 40), f(i * 40 + 270), f(i * 40 + 270), f(i * 40)), None, "#b8566e", 2, 0.25))
    s.add(rect(0, 326, W, 8, "#b8566e", op=0.35))
    s.add(rect(520, 120, 14, 480, "#a8486a", op=0.55))
    s.add(rect(470, 110, 110, 70, "#a8486a", op=0.55))
    s.add(rect(0, 600, W, 200, s.lin([(0, "#d9766e"), (1, "#9a4a68")], 0, 600, 0, 800, user=True)))
    s.add(path("M 0 660 C 200 630 400 630 600 660", None, "#ffd2b0", 5, 0.5))
    s.add(sc.rays(300, 470, 18, 700, "#fff4d0", 0.12))
    # he holds her tight; we see her from behind, her face on his chest
    S = 1.24
    hx, hy = 318, 205
    s.add(fig(1, "yota", hx, hy, S, pose=Pose(hideL=True, hideR=True, head_rot=-10),
              expr=dict(eyes="closed", mouth="smile", blush=1.7, brows="soft")))
    S2 = 1.16
    poseG = Pose(armL=[(-60, 110), (-104, 196), (-40, 236)], armR=[(60, 110), (104, 196), (40, 236)],
                 frontL=False, frontR=False, head_rot=6)
    s.add(fig(0, "hero_uniform", 300, 392, S2, pose=poseG, view="back"))
    to = local(hx, hy, S)
    s.add(arm_only("yota", hx, hy, S, [(-66, 112), to(160, 450), to(250, 540)], ang=10))
    s.add(arm_only("yota", hx, hy, S, [(68, 112), to(470, 460), to(364, 560)], side=1, ang=170))
    s.add(sc.hearts([(130, 230, 20), (100, 190, 11), (488, 150, 14), (520, 110, 8)]))
    s.add(sc.sparkle(520, 380, 12))
    s.add(sc.sparkle(80, 420, 9))
    return s.text()


def pic_1_5():
    s = new()
    # spring, after the graduation: the gym again, petals blowing in through the open windows
    s.add(gym_bg(s))
    s.add(sc.petals(30, seed=5, y0=40, y1=320))
    # the last shot: the ball's arc from his hands into the hoop
    s.add(path("M 420 250 C 330 40 170 40 110 196", None, WHITE, 5, 0.8, extra='stroke-dasharray="4 12"'))
    s.add(sc.ball(110, 196, 26, PX, rot=30))
    s.add(sc.sparkle(150, 170, 12, "#fff3b0"))
    s.add(sc.sparkle(70, 220, 9, WHITE))
    # him in his blazer with the graduate's flower, arms still up from the shot
    S = 0.96
    pose = Pose(armL=[(-66, 112), (-100, 20), (-84, -70)], handL=-100, armR=[(68, 112), (104, 20), (90, -66)], handR=-80,
                legL=[(-30, 350), (-40, 512), (-46, 650)], legR=[(30, 350), (44, 512), (52, 650)], head_rot=-8)
    s.add(fig(1, "yota", 420, 300, S, pose=pose, expr=dict(eyes="open", mouth="grin", brows="up", blush=1.3)))
    s.add(sc.flower(470, 410, 16, "#ff8fb0", sw=3))
    # her cheering, in her uniform, her box by her side on the court
    import props
    s.add(props.cardboard(74, 668, 0.62))
    S2 = 0.94
    pose2 = Pose(armL=[(-58, 110), (-110, 30), (-104, -60)], handL=-90, armR=[(60, 110), (104, 30), (92, -56)], handR=-90,
                 head_rot=-6, legL=[(-24, 300), (-30, 480), (-34, 640)], legR=[(24, 300), (30, 480), (36, 640)])
    s.add(fig(0, "hero_uniform", 210, 380, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="open", blush=1.5)))
    s.add(sc.hearts([(300, 300, 16), (60, 470, 12), (560, 430, 12), (330, 270, 9)]))
    s.add(vignette(s, "#c2703a", 0.18))
    return s.text()


def locked_svg():
    s = new()
    s.add(rect(0, 0, W, H, s.lin([(0, "#f3dce4"), (1, "#e2c3d0")], 0, 0, 0, H, user=True)))
    s.add(rect(24, 24, W - 48, H - 48, None, rx=30).replace('fill="none"', 'fill="none" stroke="#ffffff" stroke-width="8" opacity="0.8"'))
    # two silhouettes leaning together
    sil = "#b891a4"
    s.add(circle(230, 330, 82, sil))
    s.add(circle(380, 290, 88, sil))
    s.add(path("M 120 800 C 120 560 160 440 230 430 C 300 440 330 520 330 800 Z", sil))
    s.add(path("M 270 800 C 270 520 310 400 380 392 C 460 400 490 520 490 800 Z", sil))
    # padlock
    s.add(path("M 250 470 L 250 420 C 250 350 350 350 350 420 L 350 470", None, OUT, 34))
    s.add(path("M 250 470 L 250 420 C 250 350 350 350 350 420 L 350 470", None, "#e8dde3", 20))
    s.add(rect(214, 460, 172, 150, OUT, rx=26))
    s.add(rect(222, 468, 156, 134, "#ffffff", rx=20))
    s.add(rect(222, 540, 156, 62, "#f0e4ea", rx=20))
    s.add(path(heart_d(300, 528, 24), ROSE))
    s.add(path("M 300 540 L 300 574", None, OUT, 10))
    for x, y, r in ((120, 150, 12), (480, 170, 9), (500, 640, 12), (100, 620, 8)):
        s.add(sc.sparkle(x, y, r, WHITE, 0.8))
    return s.text()


def all_pictures():
    import pictures2  # 蒼 and ハル
    import pictures3  # 煉 and 湊
    found = {}
    for mod in (globals(), vars(pictures2), vars(pictures3)):
        for name, fn in mod.items():
            if name.startswith("pic_") and callable(fn):
                b, st = name[4:].split("_")
                found[(int(b), int(st))] = fn
    for key in sorted(found):
        yield key, found[key]()
