"""Stage pictures of 蒼 (2, navy, the cool one in glasses) and ハル (3, yellow, the puppy)."""
import math
import random
from svg import (OUT, WHITE, CREAM, BLUSH, ROSE, DEEP, MINT, SKY, INK, path, circle, ellipse, rect, group,
                 part, limb, shade, light, mix, f, heart_d, star_d, sparkle_d, dots, boxes)
from figures import Pose, _hand
import scenery as sc
from scenery import P, poly, W, H
from pictures import fig, arm_only, local, new, vignette, PX

BOOKS = ["#c23a6b", "#2f4b8a", "#4caf7a", "#e0a030", "#8a5a9a", "#d9664a", "#5a8ab8", "#b8a070", "#7a4a3a"]


def bookshelf(x, y, w, h, seed=1, wood="#8a5a3a", back="#5a3a2a", shelf=86, op=1.0):
    rnd = random.Random(seed)
    o = [rect(x, y, w, h, back, op=op)]
    by = {}
    yy = y + 12
    while yy + shelf <= y + h:
        xx = x + 10
        while xx < x + w - 16:
            bw = rnd.uniform(10, 20)
            bh = rnd.uniform(shelf * 0.6, shelf * 0.86)
            if xx + bw > x + w - 10:
                break
            by.setdefault(rnd.choice(BOOKS), []).append((xx, yy + shelf - 10 - bh, bw, bh))
            xx += bw + rnd.uniform(0, 3)
        yy += shelf
    for c, v in sorted(by.items()):
        o.append(boxes(v, c, op))
    shelves = [(x, y + 12 + k * shelf + shelf - 10, w, 10) for k in range(int((h - 12) // shelf))]
    o.append(boxes(shelves, wood, op))
    o.append(boxes([(x, y, 10, h), (x + w - 10, y, 10, h)], wood, op))
    return "".join(o)


# ======================================================================================
# 2 蒼
# ======================================================================================

def library_bg(s, evening=False):
    if evening:
        o = [sc.sky(s, [(0, "#6a3a5a"), (1, "#c8745a")])]
    else:
        o = [sc.sky(s, [(0, "#f4e6d6"), (1, "#e8d0b8")])]
    # the window at the back
    win = ("#ffb07a", "#ffd9a0") if evening else ("#cfe9ff", "#f0f8ff")
    o.append(path("M 200 420 L 200 130 C 200 40 400 40 400 130 L 400 420 Z", s.lin([(0, win[0]), (1, win[1])], 0, 60, 0, 420, user=True)))
    if evening:
        o.append(circle(300, 330, 50, "#fff0c0", op=0.9))
        o.append(sc.skyline(420, "#b86a6a", seed=12, hmin=20, hmax=70, wmin=20, wmax=40, x0=200, x1=400))
    o.append(path("M 296 50 L 304 50 L 304 420 L 296 420 Z M 200 240 L 400 240 L 400 248 L 200 248 Z", "#fff8ee"))
    o.append(bookshelf(-10, 40, 200, 640, seed=3, op=0.95))
    o.append(bookshelf(410, 40, 200, 640, seed=4, op=0.95))
    o.append(bookshelf(200, 420, 200, 260, seed=5, op=0.95))
    o.append(rect(0, 680, W, 120, "#b9825a"))
    o.append(rect(0, 680, W, 8, "#8a5a3a"))
    beam = "#ffd9a0" if evening else WHITE
    o.append(sc.beams([[(200, 130), (400, 130), (560, 800), (260, 800)]], beam, 0.18 if not evening else 0.25))
    return "".join(o)


def pic_2_1():
    s = new()
    s.add(library_bg(s))
    # the one book both reach for
    s.add(sc.book(300, 150, 44, 84, SKY, rot=-6, sw=PX))
    s.add(sc.glow(s, 300, 150, 80, "#fff6c0", 0.6))
    S = 1.0
    pose = Pose(armL=[(-66, 112), (-118, 20), (-96, -70)], handL=-96, armR=[(68, 112), (90, 220), (92, 318)], head_rot=-8)
    s.add(fig(2, "ao", 404, 240, S, pose=pose, expr=dict(eyes="open", mouth="o", brows="up", blush=1.4)))
    S2 = 0.95
    pose2 = Pose(armL=[(-58, 110), (-112, 10), (-112, -132)], handL=-80, armR=[(60, 110), (50, 214), (6, 210)], handR=-150,
                 head_rot=-10)
    s.add(fig(0, "hero", 196, 312, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="o", brows="up", blush=1.6)))
    s.add(sc.sparkle(300, 112, 14, "#fff6c0"))
    s.add(sc.sparkle(330, 92, 8, WHITE))
    s.add(sc.hearts([(300, 200, 14), (256, 230, 8)]))
    s.add(vignette(s, "#7a4a3a", 0.25))
    return s.text()


def aquarium_bg(s):
    o = [sc.sky(s, [(0, "#7fd0f0"), (0.35, "#2a8ac0"), (1, "#0c3a6e")])]
    o.append(sc.beams([[(120, 0), (200, 0), (80, 800), (-60, 800)], [(300, 0), (360, 0), (420, 800), (260, 800)],
                       [(480, 0), (540, 0), (700, 800), (560, 800)]], WHITE, 0.12))
    # the big ray gliding above
    o.append(path("M 300 170 C 360 120 460 110 520 150 C 470 160 430 190 410 230 C 400 260 380 270 360 262 "
                  "C 340 270 320 260 310 230 C 290 190 250 160 200 150 C 240 130 280 140 300 170 Z", "#1a5a8a", op=0.75))
    o.append(path("M 356 262 C 352 300 340 330 320 350", None, "#1a5a8a", 4, 0.75))
    # jellyfish
    for x, y, r, c in ((110, 260, 40, "#ffb3d9"), (500, 360, 30, "#e0c0ff"), (80, 470, 22, "#ffd0e8")):
        o.append(sc.glow(s, x, y, r * 2.2, c, 0.35))
        o.append(path("M %s C %s %s %s Q %s %s Z" % (P(x - r, y), P(x - r, y - r * 1.3), P(x + r, y - r * 1.3), P(x + r, y), P(x, y + r * 0.3), P(x - r, y)),
                      c, op=0.8))
        d = "".join("M %s C %s %s %s" % (P(x + dx, y + 4), P(x + dx - 8, y + r * 0.8), P(x + dx + 8, y + r * 1.3), P(x + dx, y + r * 2))
                    for dx in (-r * 0.6, -r * 0.2, r * 0.2, r * 0.6))
        o.append(path(d, None, c, 3, 0.7))
    # little fish
    rnd = random.Random(8)
    for i in range(14):
        x, y = rnd.uniform(20, 580), rnd.uniform(80, 640)
        k = rnd.uniform(0.6, 1.2)
        c = rnd.choice(["#ffb347", "#ffe070", "#9fe0c9", "#ff9fb8"])
        o.append(path("M %s C %s %s %s C %s %s %s L %s L %s Z" % (P(x - 16 * k, y), P(x - 8 * k, y - 9 * k), P(x + 8 * k, y - 9 * k), P(x + 14 * k, y),
                                                              P(x + 8 * k, y + 9 * k), P(x - 8 * k, y + 9 * k), P(x - 16 * k, y), P(x - 24 * k, y - 8 * k),
                                                              P(x - 24 * k, y + 8 * k)), c, op=0.85))
    o.append(dots([(rnd.uniform(0, 600), rnd.uniform(0, 800), rnd.uniform(3, 8)) for i in range(24)], WHITE, 0.25))
    # the tank's edge and the dim floor
    o.append(path("M -10 660 C 150 640 450 640 610 660 L 610 810 L -10 810 Z", "#0a2a50"))
    return "".join(o)


def pic_2_2():
    s = new()
    s.add(aquarium_bg(s))
    S = 1.12
    pose = Pose(armL=[(-66, 112), (-120, 30), (-150, -60)], handL=-120, armR=[(68, 112), (88, 220), (90, 320)], head_rot=6)
    s.add(fig(2, "ao_knit", 190, 300, S, mirror=True, pose=pose, expr=dict(eyes="open", mouth="smile", brows="soft", blush=0.8)))
    S2 = 1.08
    pose2 = Pose(armL=[(-58, 110), (-56, 210), (-14, 180)], handL=-60, armR=[(60, 110), (58, 214), (10, 192)], handR=-120, head_rot=-12)
    s.add(fig(0, "hero", 420, 350, S2, pose=pose2, expr=dict(eyes="open", mouth="open", brows="up", blush=1.3)))
    # everything a little blue under the water light
    s.add(rect(0, 0, W, H, s.lin([(0, "#5ab0e0", 0.0), (1, "#0c3a6e", 0.35)], 0, 0, 0, H, user=True)))
    s.add(sc.sparkle(470, 250, 10, WHITE, 0.9))
    s.add(sc.sparkle(430, 222, 6, WHITE, 0.9))
    s.add(sc.hearts([(300, 230, 12), (326, 204, 7)]))
    return s.text()


def night_sky(s, top="#0d1538", mid="#2a2a6a", bottom="#6a4a8a", y1=620):
    return sc.sky(s, [(0, top), (0.6, mid), (1, bottom)], 0, y1)


def milky_way(s, seed=6):
    o = [path("M -40 420 C 120 300 380 160 640 60 L 640 200 C 380 280 160 420 -40 540 Z", WHITE, op=0.08),
         path("M -40 450 C 120 340 380 200 640 110 L 640 160 C 380 240 140 380 -40 500 Z", WHITE, op=0.08)]
    rnd = random.Random(seed)
    pts = []
    for i in range(70):
        t = rnd.uniform(0, 1)
        x = -40 + 680 * t
        y = 480 - 380 * t + rnd.uniform(-60, 60)
        pts.append((x, y, rnd.uniform(0.8, 1.8)))
    o.append(dots(pts, WHITE, 0.7))
    return "".join(o)


def pic_2_3():
    s = new()
    s.add(night_sky(s))
    s.add(sc.stars(60, 0, 560, seed=9))
    s.add(milky_way(s))
    # a shooting star
    s.add(path("M 520 60 L 420 120", None, WHITE, 4, 0.8))
    s.add(sc.sparkle(520, 60, 12, "#fffbe0"))
    s.add(sc.skyline(640, "#1c1f44", seed=14, lit="#ffd98a", hmin=20, hmax=90, wmin=24, wmax=50))
    # the rooftop and its railing
    s.add(rect(0, 640, W, 160, "#3a3a64"))
    s.add(boxes([(0, 600, W, 8)] + [(x, 600, 6, 44) for x in range(10, 600, 40)], "#7a7ab0"))
    # telescope on its tripod
    s.add(path("M 70 560 L 40 690 M 70 560 L 100 690 M 70 560 L 72 690", None, OUT, 9))
    s.add(path("M 70 560 L 40 690 M 70 560 L 100 690 M 70 560 L 72 690", None, "#c9c9e0", 4))
    s.add(part("M 30 520 L 130 470 L 142 494 L 42 544 Z", "#2f4b8a", PX, amt=0.9))
    s.add(part("M 126 462 L 150 450 L 164 478 L 140 490 Z", "#c9c9e0", PX, amt=0.9))
    S = 0.8
    hx, hy = 372, 290
    pose = Pose(armL=[(-66, 112), (-90, 210), (-86, 296)], handL=100,
                armR=[(68, 112), (130, 40), (170, -50)], handR=-60, head_rot=-4,
                legL=[(-30, 350), (-36, 520), (-40, 660)], legR=[(30, 350), (38, 520), (44, 660)])
    s.add(fig(2, "ao", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="open", brows="soft", blush=1.0)))
    S2 = 0.78
    pose2 = Pose(armL=[(-58, 110), (-84, 200), (-96, 282)], handL=80, armR=[(60, 110), (70, 210), (70, 300)], head_rot=-8,
                 legL=[(-24, 300), (-28, 480), (-30, 640)], legR=[(24, 300), (30, 480), (34, 640)])
    s.add(fig(0, "hero", 228, 322, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.4)))
    # their joined hands
    s.add(_hand(300, 528, 90, S, PX))
    s.add(sc.hearts([(300, 200, 16), (276, 170, 9)]))
    return s.text()


def pic_2_4():
    s = new()
    s.add(library_bg(s, evening=True))
    s.add(sc.rays(300, 330, 14, 700, "#ffe0b0", 0.1))
    rnd = random.Random(4)
    s.add(dots([(rnd.uniform(100, 520), rnd.uniform(100, 700), rnd.uniform(1.5, 3.5)) for i in range(26)], "#fff0c8", 0.8))
    S = 1.22
    hx, hy = 380, 222
    to = local(hx, hy, S)
    hand_pt = to(232, 262)
    pose = Pose(armL=[(-66, 112), to(300, 360), hand_pt], handL=-150, armR=[(68, 112), (94, 220), (96, 318)],
                head_rot=-16)
    s.add(fig(2, "ao", hx, hy, S, pose=pose, expr=dict(eyes="closed", mouth="smile", brows="soft", blush=1.7)))
    S2 = 1.18
    pose2 = Pose(armL=[(-58, 110), (-90, 210), (-112, 150)], handL=-70, armR=[(60, 110), (30, 210), (-60, 190)], handR=-30,
                 head_rot=-18)
    s.add(fig(0, "hero", 262, 352, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.8)))
    # his hand resting on her hair
    s.add(_hand(232, 262, 200, S, PX))
    s.add(sc.hearts([(120, 200, 18), (150, 160, 10), (500, 140, 12)]))
    s.add(sc.sparkle(490, 470, 10, "#fff0c8"))
    return s.text()


def pic_2_5():
    s = new()
    # inside the dome: a night of projected stars
    s.add(sc.sky(s, [(0, "#0b1030"), (0.7, "#1e2a60"), (1, "#3a3a7a")]))
    s.add(path("M -20 640 C -20 160 620 160 620 640 Z", "#121a48", op=0.6))
    for k in range(1, 6):
        s.add(path("M %s 640 C %s %s %s %s %s 640" % (f(-20 + k * 30), f(-20 + k * 30), f(160 + k * 40), f(620 - k * 30), f(160 + k * 40), f(620 - k * 30)),
                   None, "#2a3a7a", 2, 0.5))
    s.add(sc.stars(90, 0, 620, seed=12, big=6))
    # a constellation shaped like a heart
    pts = []
    for i in range(12):
        t = i / 12.0 * 2 * math.pi
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((300 + x * 9, 190 + y * 9))
    s.add(path("M " + " L ".join(P(x, y) for x, y in pts) + " Z", None, "#bfe3ff", 2.5, 0.7))
    for x, y in pts:
        s.add(sc.sparkle(x, y, 9, "#fffbe0"))
    s.add(sc.glow(s, 300, 190, 160, "#ff9fc0", 0.25))
    # the big telescope
    s.add(part("M 470 700 L 520 700 L 505 560 L 485 560 Z", "#5a5a8a", PX, amt=0.9))
    s.add(part("M 420 520 L 560 420 L 590 460 L 450 560 Z", "#2f4b8a", PX, amt=0.9))
    s.add(rect(0, 690, W, 110, "#1a1a40"))
    S = 1.05
    hx, hy = 370, 270
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(262, 430), to(178, 446)], handL=170, armR=[(68, 112), (92, 220), (94, 318)],
                head_rot=-8)
    S2 = 1.0
    pose2 = Pose(armL=[(-58, 110), (-60, 210), (-16, 204)], handL=-30, armR=[(60, 110), (56, 214), (12, 214)], handR=-150,
                 head_rot=-14)
    s.add(fig(2, "ao", hx, hy, S, pose=Pose(hideL=True, armR=pose.armR, head_rot=-8),
              expr=dict(eyes="happy", mouth="open", brows="soft", blush=1.2)))
    s.add(fig(0, "hero", 232, 332, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="open", blush=1.4)))
    # his arm around her shoulders
    s.add(arm_only("ao", hx, hy, S, pose.armL, ang=150))
    s.add(sc.hearts([(110, 420, 14), (520, 330, 12)]))
    return s.text()


# ======================================================================================
# 3 ハル
# ======================================================================================

def cherry_tree(x, y, r, seed=3):
    rnd = random.Random(seed)
    o = [path("M %s L %s L %s L %s Z" % (P(x - 14, y + 400), P(x - 8, y), P(x + 8, y), P(x + 16, y + 400)), "#9a6a5a"),
         path("M %s Q %s %s" % (P(x, y + 60), P(x + 60, y + 20), P(x + 100, y - 20)), None, "#9a6a5a", 10)]
    cl = {}
    for i in range(16):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0, r)
        cl.setdefault(rnd.choice(["#ffc4d6", "#ffd6e2", "#ffb0c8"]), []).append(
            (x + d * math.cos(a) * 1.3, y + d * math.sin(a) * 0.8, rnd.uniform(r * 0.35, r * 0.55)))
    for c, v in sorted(cl.items()):
        o.append(dots(v, c))
    return "".join(o)


def pic_3_1():
    s = new()
    s.add(sc.sky(s, [(0, "#bfe3ff"), (1, "#fff3f6")], 0, 560))
    s.add(sc.cloud(460, 90, 0.8))
    # school building and the gate
    s.add(rect(120, 200, 360, 260, "#fff0e0"))
    s.add(boxes([(140 + i * 56, 230 + j * 70, 36, 40) for i in range(6) for j in range(3)], "#cfe9ff"))
    s.add(rect(270, 150, 60, 60, "#fff0e0"))
    s.add(circle(300, 180, 18, "#ffffff"))
    s.add(path("M 300 168 L 300 180 L 310 186", None, "#c9a0a0", 3))
    s.add(cherry_tree(60, 230, 130, seed=1))
    s.add(cherry_tree(560, 260, 120, seed=2))
    s.add(rect(0, 460, W, 340, "#f3e2d2"))
    s.add(path("M 180 800 L 260 460 L 340 460 L 420 800 Z", "#ead2bc"))
    s.add(boxes([(40, 360, 40, 160), (520, 360, 40, 160)], "#c9c0c8"))
    s.add(boxes([(32, 350, 56, 16), (512, 350, 56, 16)], "#b0a6b0"))
    S = 0.92
    pose = Pose(armR=[(68, 112), (128, 20), (126, -76)], handR=-80,
                armL=[(-66, 112), (-120, 180), (-170, 150)], handL=-30,
                legL=[(-30, 350), (-110, 450), (-120, 590)], legR=[(30, 350), (80, 500), (150, 610)], head_rot=-8)
    s.add(fig(3, "haru", 386, 200, S, pose=pose, expr=dict(eyes="happy", mouth="grin", brows="up", blush=1.3)))
    # motion lines behind him
    s.add(path("M 500 400 L 580 400 M 510 440 L 590 440 M 496 480 L 560 480", None, "#e0a030", 5, 0.7))
    S2 = 0.9
    pose2 = Pose(armL=[(-58, 110), (-50, 200), (-10, 170)], handL=-70, armR=[(60, 110), (80, 200), (86, 290)], head_rot=-4)
    s.add(fig(0, "hero", 168, 360, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="o", brows="up", blush=1.2)))
    s.add(sc.petals(36, seed=3))
    s.add(sc.hearts([(300, 150, 14), (270, 120, 9), (330, 110, 7)]))
    s.add(path("M 230 290 L 238 270 M 250 296 L 266 282", None, DEEP, 4))
    return s.text()


def crepe(x, y, s=1.0, sw=4, rot=0):
    o = [part("M %s L %s L %s Z" % (P(-26 * s, -6 * s), P(26 * s, -6 * s), P(0, 64 * s)), "#f0c890", sw, amt=0.88),
         path("M %s L %s M %s L %s" % (P(-14 * s, 6 * s), P(8 * s, 40 * s), P(14 * s, 6 * s), P(-6 * s, 40 * s)), None, "#c8925a", sw * 0.6),
         part("M %s C %s %s %s C %s %s %s Z" % (P(-28 * s, -4 * s), P(-34 * s, -44 * s), P(34 * s, -44 * s), P(28 * s, -4 * s),
                                             P(10 * s, 4 * s), P(-10 * s, 4 * s), P(-28 * s, -4 * s)), WHITE, sw, amt=0.9),
         circle(-10 * s, -22 * s, 9 * s, "#ff5a6a", OUT, sw * 0.7), circle(10 * s, -30 * s, 8 * s, "#ff5a6a", OUT, sw * 0.7),
         path("M %s L %s" % (P(-2 * s, -10 * s), P(2 * s, -40 * s)), None, "#7a4a2a", 5 * s)]
    return group("".join(o), x, y, rot=rot)


def pic_3_2():
    s = new()
    s.add(sc.sky(s, [(0, "#cfeaff"), (1, "#fff6ee")], 0, 400))
    # shop fronts with striped awnings
    for x, c, cw in ((-20, "#fff3d6", "#f5c518"), (200, "#ffe6ee", ROSE), (420, "#e6f6ef", MINT)):
        s.add(rect(x, 120, 210, 560, c))
        s.add(rect(x + 30, 300, 150, 220, "#cfe9ff"))
        s.add(rect(x + 30, 300, 150, 60, "#e8f4ff"))
        for i in range(6):
            s.add(path("M %s 220 L %s 220 L %s 280 L %s 280 Z" % (f(x + i * 35), f(x + i * 35 + 35), f(x + i * 35 + 40), f(x + i * 35 + 5)),
                       cw if i % 2 == 0 else WHITE))
        s.add(path("M %s 280 " % f(x + 5) + " ".join("Q %s 300 %s 280" % (f(x + 5 + i * 35 + 17), f(x + 5 + i * 35 + 35)) for i in range(6)),
                   cw))
    # the crepe sign
    s.add(group(crepe(0, 0, 1.4, 4), 310, 150, rot=-10))
    s.add(rect(0, 640, W, 160, "#efe0d0"))
    s.add(boxes([(x, 640, 2, 160) for x in range(0, 600, 60)], "#e0cbb8"))
    S = 1.16
    hx, hy = 404, 284
    pose = Pose(armR=[(68, 112), (96, 220), (40, 210)], handR=-100, kindR="fist",
                armL=[(-66, 112), (-96, 220), (-92, 318)], head_rot=-6)
    s.add(fig(3, "haru", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="open", brows="up", blush=1.5),
              front=crepe(46, 140, 1.1, PX / S, rot=-8)))
    # cream on his cheek
    s.add(path("M 372 334 C 366 322 380 316 386 324 C 394 326 392 340 384 340 C 380 346 374 344 374 338 C 368 338 368 332 372 334 Z",
               WHITE, OUT, 3))
    S2 = 1.1
    to = local(226, 344, S2, mirror=True)
    pose2 = Pose(armL=[(-58, 110), to(332, 440), to(362, 350)], handL=-60,
                 armR=[(60, 110), (58, 214), (14, 196)], handR=-110, head_rot=6)
    s.add(fig(0, "hero", 226, 344, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="open", blush=1.2),
              front=crepe(-10, 150, 1.0, PX / S2, rot=10)))
    s.add(sc.hearts([(300, 200, 14), (274, 174, 8)]))
    s.add(sc.sparkle(470, 300, 9, "#fffbe0"))
    return s.text()


def light_tree(x, y, h, seed, color="#ffd98a"):
    rnd = random.Random(seed)
    o = [path("M %s L %s L %s Z" % (P(x, y - h), P(x - h * 0.42, y), P(x + h * 0.42, y)), "#1f3a4a", op=0.9)]
    pts = []
    for i in range(int(h / 8)):
        t = rnd.uniform(0.05, 1)
        pts.append((x + rnd.uniform(-0.4, 0.4) * h * t, y - h + h * t, rnd.uniform(2, 3.6)))
    o.append(dots(pts, color))
    o.append(dots([(px, py, r * 2.6) for px, py, r in pts[::3]], color, 0.2))
    o.append(path(star_d(x, y - h - 6, 12), "#ffe08a"))
    return "".join(o)


def pic_3_3():
    s = new()
    s.add(night_sky(s, "#10193e", "#2a2f66", "#4a3f7a", 560))
    s.add(sc.stars(30, 0, 300, seed=2, big=2))
    for x, y, h, sd in ((60, 520, 260, 1), (180, 480, 200, 2), (420, 480, 200, 3), (540, 520, 260, 4)):
        s.add(light_tree(x, y, h, sd))
    # an arch of lights over the path
    s.add(path("M 150 600 C 150 300 450 300 450 600", None, "#ffd98a", 5, 0.5))
    s.add(dots([(300 + 150 * math.cos(a), 600 - 260 * math.sin(a), 4) for a in [i * math.pi / 24 for i in range(25)]], "#fff0b0"))
    s.add(rect(0, 560, W, 240, s.lin([(0, "#3a3a6a"), (1, "#5a4a7a")], 0, 560, 0, 800, user=True)))
    s.add(ellipse(300, 720, 260, 50, "#ffd98a", op=0.12))
    S = 0.8
    pose = Pose(armL=[(-66, 112), (-96, 210), (-96, 290)], handL=100, armR=[(68, 112), (130, 60), (150, -30)], handR=-70,
                legL=[(-30, 350), (-44, 510), (-40, 650)], legR=[(30, 350), (50, 520), (64, 646)], head_rot=-6)
    s.add(fig(3, "haru", 372, 292, S, pose=pose, expr=dict(eyes="happy", mouth="grin", brows="up", blush=1.3)))
    # his yellow scarf
    to = (372, 292)
    s.add(part("M 336 348 C 360 372 392 372 412 346 C 418 360 416 372 408 380 C 384 392 356 392 340 380 C 332 372 330 360 336 348 Z",
               "#ffd24a", PX, amt=0.9))
    s.add(part("M 390 378 L 412 380 L 418 450 L 398 446 Z", "#ffd24a", PX, amt=0.9))
    S2 = 0.78
    pose2 = Pose(armL=[(-58, 110), (-84, 200), (-96, 268)], handL=80, armR=[(60, 110), (70, 210), (66, 290)], head_rot=-8,
                 legL=[(-24, 300), (-30, 480), (-36, 640)], legR=[(24, 300), (34, 480), (40, 636)])
    s.add(fig(0, "hero_coat", 226, 322, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="open", blush=1.4)))
    s.add(_hand(300, 520, 90, S, PX))
    rnd = random.Random(5)
    s.add(dots([(rnd.uniform(0, 600), rnd.uniform(0, 800), rnd.uniform(2, 5)) for i in range(36)], WHITE, 0.8))
    s.add(sc.hearts([(300, 200, 16), (326, 170, 9)]))
    return s.text()


def pic_3_4():
    s = new()
    s.add(sc.sky(s, [(0, "#9fb4d0"), (0.6, "#d6e2f0"), (1, "#f6eef0")], 0, 560))
    # the rain is clearing: a rainbow
    for i, c in enumerate(["#ff8a8a", "#ffc07a", "#fff08a", "#9fe0a9", "#8fc4ff", "#b89fff"]):
        s.add(path("M -40 560 C 20 120 580 120 640 560", None, c, 12, 0.55, extra='transform="translate(0 %s)"' % f(i * 12)))
    s.add(sc.cloud(120, 140, 1.0, "#eef2f8"))
    s.add(sc.cloud(500, 110, 0.8, "#eef2f8"))
    s.add(sc.skyline(560, "#b0bed4", seed=5, hmin=60, hmax=160))
    s.add(rect(0, 560, W, 240, s.lin([(0, "#8a9ab8"), (1, "#6a7a98")], 0, 560, 0, 800, user=True)))
    s.add(ellipse(160, 700, 120, 20, "#c9d8ee", op=0.6))
    s.add(ellipse(470, 650, 90, 14, "#c9d8ee", op=0.6))
    s.add(sc.rain(50, seed=3, op=0.35, y0=0, y1=500))
    # he hugs her from the side, cheek to cheek, under his yellow umbrella
    S = 1.16
    hx, hy = 372, 300
    to = local(hx, hy, S)
    armL = [(-66, 112), to(300, 420), to(150, 440)]
    s.add(fig(3, "haru", hx, hy, S, pose=Pose(hideL=True, armR=[(68, 112), (118, 60), (104, -40)], handR=-90, kindR="fist",
                                              head_rot=-14),
              expr=dict(eyes="closed", mouth="grin", brows="soft", blush=1.8)))
    S2 = 1.1
    pose2 = Pose(armL=[(-58, 110), (-70, 206), (-110, 160)], handL=-60, armR=[(60, 110), (40, 206), (-30, 180)], handR=-40,
                 head_rot=-6)
    s.add(fig(0, "hero", 238, 330, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="open", blush=1.8, brows="up")))
    s.add(arm_only("haru", hx, hy, S, armL, ang=170))
    s.add(_hand(262, 452, -30, S2 * 0.92, PX))
    s.add(_hand(236, 430, -60, S2 * 0.92, PX))
    s.add(sc.umbrella(494, 130, 118, "#f5c518", PX))
    s.add(sc.hearts([(140, 250, 16), (110, 214, 9)]))
    s.add(path("M 170 330 L 150 320 M 168 352 L 146 356", None, DEEP, 4))
    return s.text()


def pic_3_5():
    s = new()
    s.add(night_sky(s, "#1a1640", "#3a2a60", "#7a3a6a", 540))
    s.add(sc.firework(150, 110, 80, "#ffd24a", 16))
    s.add(sc.firework(470, 160, 100, ROSE, 20))
    s.add(sc.firework(330, 70, 46, MINT, 12))
    # festival stalls
    for x, c in ((-20, "#e0383e"), (190, "#f5c518"), (400, "#e0383e")):
        s.add(rect(x, 380, 220, 240, "#5a2a3a"))
        s.add(rect(x + 10, 440, 200, 120, "#ffcf8a", op=0.8))
        for i in range(6):
            s.add(path("M %s 360 L %s 360 L %s 420 L %s 420 Z" % (f(x + i * 37), f(x + i * 37 + 37), f(x + i * 37 + 37), f(x + i * 37)),
                       c if i % 2 == 0 else WHITE))
    s.add(rect(0, 600, W, 200, "#3a2a40"))
    # strings of lanterns
    for y0, seed in ((250, 1), (320, 2)):
        s.add(path("M -10 %s Q 300 %s 610 %s" % (f(y0), f(y0 + 60), f(y0)), None, "#2a1a2a", 2))
        for i in range(8):
            t = (i + 0.5) / 8.0
            x = -10 + 620 * t
            y = y0 + 60 * 2 * t * (1 - t) * 1.0 + 22
            s.add(sc.lantern(x, y, 16, "#ff6a4a" if i % 2 == 0 else "#ffb04a"))
    S = 1.0
    hx, hy = 392, 300
    bag = ("<g>" + path("M 120 168 C 96 200 100 250 130 262 C 160 250 164 200 140 168 Z", "#dff6ff", OUT, PX / S, 0.85) +
           path("M 118 200 C 124 192 136 194 138 204 L 146 198 L 144 212 L 136 206 C 132 214 120 212 118 204 Z", "#ff6a2a") +
           path("M 122 168 L 138 168 M 130 168 L 130 140", None, OUT, PX / S) + "</g>")
    pose = Pose(armR=[(68, 112), (110, 200), (128, 140)], handR=-80, kindR="fist",
                armL=[(-66, 112), (-100, 200), (-60, 170)], handL=-50, head_rot=-8)
    apple = (path("M -54 150 L -48 100", None, OUT, PX / S * 1.6) +
             circle(-46, 88, 20, "#e0383e", OUT, PX / S) + circle(-52, 82, 6, WHITE, op=0.7))
    s.add(fig(3, "haru_yukata", hx, hy, S, pose=pose, expr=dict(eyes="happy", mouth="grin", brows="up", blush=1.4),
              front=bag + apple))
    S2 = 0.97
    to = local(200, 352, S2, mirror=True)
    pose2 = Pose(armL=[(-58, 110), to(280, 440), to(322, 470)], handL=0,
                 armR=[(60, 110), (62, 214), (20, 210)], handR=-140, head_rot=-8)
    s.add(fig(0, "hero_yukata", 200, 352, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.4)))
    s.add(sc.hearts([(300, 250, 14), (276, 220, 8)]))
    return s.text()
