"""Stage pictures of 煉 (4, red, the bold bossy one) and 湊 (5, green, the café barista)."""
import math
import random
from svg import (OUT, WHITE, CREAM, BLUSH, ROSE, DEEP, MINT, SKY, INK, path, circle, ellipse, rect, group,
                 part, limb, shade, light, mix, f, heart_d, star_d, sparkle_d, dots, boxes)
from figures import Pose, _hand
import scenery as sc
from scenery import P, poly, W, H
from pictures import fig, arm_only, local, new, vignette, PX
from pictures2 import night_sky


# ======================================================================================
# 4 煉
# ======================================================================================

def bricks(x0, y0, x1, y1, base, line, bw=60, bh=28, op=0.5):
    o = [rect(x0, y0, x1 - x0, y1 - y0, base)]
    d = []
    y = y0
    row = 0
    while y < y1:
        d.append("M%s %sL%s %s" % (f(x0), f(y), f(x1), f(y)))
        x = x0 + (bw / 2 if row % 2 else 0)
        while x < x1:
            d.append("M%s %sL%s %s" % (f(x), f(y), f(x), f(min(y + bh, y1))))
            x += bw
        y += bh
        row += 1
    o.append(path("".join(d), None, line, 3, op))
    return "".join(o)


def neon_heart(x, y, s, color):
    d = heart_d(x, y, s)
    return path(d, None, color, 16, 0.2) + path(d, None, color, 7, 0.9) + path(d, None, WHITE, 2.5, 0.9)


def pic_4_1():
    s = new()
    s.add(sc.sky(s, [(0, "#3a2050"), (1, "#8a3a5a")]))
    s.add(bricks(0, 0, W, 640, "#8a4a4a", "#5a2a3a", op=0.6))
    s.add(sc.glow(s, 470, 140, 160, "#ff4a8a", 0.35))
    s.add(neon_heart(470, 140, 52, "#ff5a9a"))
    s.add(rect(0, 640, W, 160, "#3a2a40"))
    s.add(ellipse(460, 720, 110, 16, "#ff5a9a", op=0.25))
    # a cat on a bin watches the scene
    s.add(part("M 530 560 L 590 560 L 586 650 L 534 650 Z", "#5a6a7a", PX, amt=0.9))
    s.add(path("M 544 560 C 540 530 548 520 556 520 L 560 506 L 566 518 L 572 518 L 578 506 L 582 520 C 590 524 590 540 586 560 Z", "#2a2230"))
    s.add(circle(563, 532, 2.6, "#ffe070"))
    s.add(circle(575, 532, 2.6, "#ffe070"))
    # her, with her back to the wall
    S2 = 1.05
    pose2 = Pose(armL=[(-58, 110), (-40, 200), (-4, 174)], handL=-60, armR=[(60, 110), (44, 206), (10, 190)], handR=-120,
                 head_rot=-4)
    s.add(fig(0, "hero", 200, 340, S2, mirror=True, pose=pose2,
              expr=dict(eyes="open", mouth="wobble", brows="up", blush=1.8, sweat=True)))
    # him, one hand on the wall above her head
    S = 1.1
    hx, hy = 394, 280
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(240, 250), to(176, 196)], handL=-100,
                armR=[(68, 112), (104, 210), (70, 290)], handR=100, head_rot=-12)
    s.add(fig(4, "ren", hx, hy, S, pose=pose, expr=dict(eyes="half", mouth="smirk", brows="smug", blush=0.6)))
    s.add(path("M 460 600 L 480 602", None, OUT, 3))
    s.add(path("M 120 230 L 136 250 M 104 262 L 126 270 M 140 206 L 150 226", None, DEEP, 4))
    s.add(sc.hearts([(300, 150, 12)]))
    return s.text()


def pic_4_2():
    s = new()
    s.add(sc.sky(s, [(0, "#241a40"), (1, "#4a2a60")]))
    for i, c in enumerate(["#ff5a9a", "#5ad0ff", "#ffd24a", "#9fe0c9"]):
        s.add(path("M -10 %s L 610 %s" % (f(80 + i * 40), f(20 + i * 40)), None, c, 6, 0.35))
    # machines glowing at the back
    for x, c in ((20, "#5ad0ff"), (130, "#ff5a9a")):
        s.add(rect(x, 260, 96, 300, "#3a2a58", rx=10))
        s.add(rect(x + 12, 290, 72, 60, c, rx=6, op=0.7))
    # the crane game
    s.add(rect(390, 180, 230, 460, "#ff5a9a", rx=16))
    s.add(rect(410, 210, 190, 270, "#bfe3ff", rx=8, op=0.55))
    s.add(path("M 500 210 L 500 290", None, "#9aa0b4", 5))
    s.add(path("M 484 290 L 516 290 L 524 318 M 484 290 L 476 318", None, "#9aa0b4", 5))
    for x, y, c in ((440, 450, "#ffe070"), (480, 440, "#9fe0c9"), (530, 452, "#ffb3c9"), (570, 440, "#bfe3ff")):
        s.add(circle(x, y, 22, c))
        s.add(circle(x - 14, y - 18, 8, c))
        s.add(circle(x + 14, y - 18, 8, c))
    s.add(rect(390, 480, 230, 160, "#c23a6b", rx=10))
    s.add(rect(0, 640, W, 160, "#2a2040"))
    s.add(ellipse(300, 700, 280, 30, "#ff5a9a", op=0.15))
    # he hands over the prize, looking away
    S = 1.14
    hx, hy = 404, 292
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(300, 470), to(262, 420)], handL=-90, kindL="fist",
                armR=[(68, 112), (108, 60), (60, 0)], handR=-150, head_rot=10)
    bear = sc.plush(0, 0, 1.0, PX)
    s.add(fig(4, "ren", hx, hy, S, pose=pose, expr=dict(eyes=("half", "half"), mouth="flat", brows="cool", blush=1.6)))
    s.add(group(bear, 256, 386, 1.2))
    S2 = 1.08
    pose2 = Pose(armL=[(-58, 110), (-90, 220), (-48, 240)], handL=-40, armR=[(60, 110), (40, 220), (-14, 250)], handR=-30,
                 head_rot=-8)
    s.add(fig(0, "hero", 176, 352, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="open", brows="up", blush=1.4)))
    s.add(sc.sparkle(230, 340, 10, "#fffbe0"))
    s.add(sc.sparkle(300, 330, 7, "#fffbe0"))
    s.add(path("M 470 250 L 486 236 M 480 268 L 502 262", None, DEEP, 4))
    s.add(sc.hearts([(120, 230, 14), (96, 200, 8)]))
    return s.text()


def pic_4_3():
    s = new()
    s.add(night_sky(s, "#0a0f2e", "#1e2458", "#3a3070", 800))
    s.add(sc.stars(30, 0, 260, seed=3, big=2))
    s.add(circle(470, 110, 36, "#fff6d8", op=0.95))
    s.add(sc.glow(s, 470, 110, 100, "#fff6d8", 0.3))
    # the city far below
    s.add(sc.skyline(420, "#161a40", seed=20, lit="#ffd98a", hmin=30, hmax=140, wmin=24, wmax=50))
    s.add(sc.skyline(520, "#20244e", seed=21, lit="#ffe8b0", hmin=40, hmax=170, wmin=30, wmax=60))
    rnd = random.Random(6)
    s.add(dots([(rnd.uniform(0, 600), rnd.uniform(520, 640), rnd.uniform(1.5, 3)) for i in range(60)], "#ffd98a", 0.8))
    s.add(path("M 250 520 L 262 340 L 274 520 Z", "#2a2e5e"))
    s.add(circle(262, 380, 6, "#ff5a6a"))
    # the window frame and the floor inside
    s.add(boxes([(0, 0, W, 18), (0, 620, W, 18), (196, 0, 14, 640), (396, 0, 14, 640)], "#141228"))
    s.add(rect(0, 638, W, 162, s.lin([(0, "#2a2448"), (1, "#151228")], 0, 640, 0, 800, user=True)))
    s.add(ellipse(300, 700, 250, 26, "#ffd98a", op=0.1))
    S = 0.92
    poseB = Pose(armL=[(-66, 112), (-86, 220), (-96, 300)], handL=110, armR=[(68, 112), (100, 210), (70, 290)],
                 legL=[(-30, 350), (-34, 520), (-36, 660)], legR=[(30, 350), (38, 520), (40, 660)], head_rot=-6)
    s.add(fig(4, "ren", 372, 250, S, pose=poseB, view="back"))
    S2 = 0.86
    poseH = Pose(armL=[(-58, 110), (-70, 200), (-66, 290)], armR=[(60, 110), (84, 200), (100, 272)], handR=70,
                 legL=[(-24, 300), (-28, 480), (-30, 640)], legR=[(24, 300), (28, 480), (30, 640)], head_rot=10)
    s.add(fig(0, "hero", 226, 300, S2, pose=poseH, view="back"))
    s.add(_hand(298, 534, 90, S, PX))
    s.add(sc.hearts([(300, 190, 16), (324, 160, 9)]))
    return s.text()


def dusk(s, horizon=600):
    return sc.sky(s, [(0, "#4a3a8a"), (0.45, "#b0588a"), (0.8, "#ff9a7a"), (1, "#ffd2a0")], 0, horizon)


def pic_4_4():
    s = new()
    s.add(dusk(s, 620))
    s.add(sc.glow(s, 300, 560, 260, "#ffe0b0", 0.6))
    s.add(sc.skyline(620, "#6a3a6a", seed=30, lit="#ffd98a", hmin=60, hmax=220))
    s.add(rect(0, 620, W, 180, "#4a2a50"))
    s.add(boxes([(0, 560, W, 8)] + [(x, 560, 6, 70) for x in range(10, 600, 36)], "#3a2240"))
    # wind
    s.add(path("M 20 200 C 100 180 160 220 240 196 M 380 120 C 450 100 520 140 590 116 M 40 470 C 90 456 130 480 180 466",
               None, WHITE, 4, 0.5))
    # him behind her, arms around her shoulders
    S = 1.22
    hx, hy = 352, 246
    s.add(fig(4, "ren", hx, hy, S, pose=Pose(hideL=True, hideR=True, head_rot=-16),
              expr=dict(eyes="closed", mouth="smirk", brows="smug", blush=1.2)))
    S2 = 1.16
    pose2 = Pose(armL=[(-58, 110), (-70, 206), (-30, 170)], handL=-70, armR=[(60, 110), (56, 210), (14, 166)], handR=-110,
                 head_rot=4)
    s.add(fig(0, "hero", 262, 366, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="o", brows="up", blush=1.9)))
    to = local(hx, hy, S)
    s.add(arm_only("ren", hx, hy, S, [(68, 112), to(394, 490), to(196, 500)], side=1, ang=180))
    s.add(_hand(280, 520, -80, S2 * 0.92, PX))
    s.add(sc.hearts([(120, 300, 18), (96, 260, 10), (500, 380, 12)]))
    s.add(path("M 150 380 L 128 372 M 152 402 L 130 410", None, DEEP, 4))
    return s.text()


def pic_4_5():
    s = new()
    s.add(dusk(s, 600))
    s.add(sc.glow(s, 300, 520, 280, "#ffe6b8", 0.7))
    s.add(sc.skyline(560, "#8a4a7a", seed=40, hmin=80, hmax=300, wmin=40, wmax=90))
    s.add(sc.skyline(620, "#5a2e5e", seed=41, lit="#ffd98a", hmin=40, hmax=180, wmin=40, wmax=80))
    s.add(rect(0, 620, W, 180, "#3a2040"))
    s.add(sc.string_lights(-10, 590, 610, 590, 30, 14, ["#ffd98a", "#ff9fb8", "#fff0c0"], r=4))
    s.add(sc.balloon(90, 130, 46, "#e0383e", 60, 420))
    S = 1.06
    hx, hy = 396, 272
    to = local(hx, hy, S)
    box = sc.ringbox(0, 0, 1.2, PX)
    pose = Pose(armL=[(-66, 112), to(300, 450), to(272, 490)], handL=-70,
                armR=[(68, 112), (124, 200), (74, 290)], handR=110, head_rot=-8)
    s.add(fig(4, "ren", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="smirk", brows="smug", blush=1.2)))
    S2 = 1.0
    pose2 = Pose(armL=[(-58, 110), (-96, 170), (-26, 46)], handL=-70, armR=[(60, 110), (50, 180), (-6, 50)], handR=-110,
                 head_rot=-8)
    s.add(fig(0, "hero", 172, 348, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.9)))
    # happy tears
    s.add(path("M 130 352 C 124 366 126 376 132 378 C 138 376 138 366 130 352 Z", "#bfe3ff", OUT, 2.5))
    s.add(group(box, 272, 488))
    s.add(sc.sparkle(236, 420, 14, "#fffbe0"))
    s.add(sc.sparkle(312, 404, 9, "#fffbe0"))
    s.add(sc.petals(24, seed=8, color="#ff5a6a"))
    s.add(sc.hearts([(290, 200, 16), (262, 170, 9), (520, 170, 12)]))
    return s.text()


# ======================================================================================
# 5 湊
# ======================================================================================

def cafe_bg(s, mood="day"):
    wall = {"day": ("#fbe8d6", "#f3d6bc"), "night": ("#5a3a3a", "#3a2428"), "dawn": ("#ffe6d2", "#f6cdb4")}[mood]
    o = [sc.sky(s, [(0, wall[0]), (1, wall[1])])]
    # window
    if mood == "night":
        o.append(rect(360, 90, 210, 260, "#1c2048", rx=12))
        o.append(sc.stars(12, 100, 330, seed=2, big=1).replace('<path', '<path', 1))
        o.append(circle(510, 150, 22, "#fff6d8"))
    elif mood == "dawn":
        o.append(rect(330, 80, 240, 300, s.lin([(0, "#ffb0a0"), (0.6, "#ffd6a0"), (1, "#fff0c8")], 0, 80, 0, 380, user=True), rx=12))
        o.append(circle(450, 330, 60, "#fff6d0"))
        o.append(sc.glow(s, 450, 330, 160, "#fff6d0", 0.6))
    else:
        o.append(rect(360, 90, 210, 260, "#cfe9ff", rx=12))
        o.append(sc.cloud(460, 180, 0.6))
    if mood != "dawn":
        o.append(boxes([(360, 214, 210, 10), (460, 90, 10, 260)], "#fff4e8" if mood != "night" else "#6a4a44"))
    else:
        o.append(boxes([(330, 224, 240, 10), (446, 80, 10, 300)], "#fff4e8"))
    # shelves with jars and cups
    sh = "#a8754f" if mood != "night" else "#6a4434"
    o.append(boxes([(20, 200, 280, 12), (20, 320, 280, 12)], sh))
    rnd = random.Random(3)
    for y in (200, 320):
        x = 34
        while x < 280:
            c = rnd.choice([WHITE, MINT, "#ffd9e4", "#e8c090", "#bfe3ff"])
            if rnd.random() < 0.5:
                o.append(rect(x, y - 44, 30, 44, c, rx=6))
                o.append(rect(x + 4, y - 50, 22, 8, sh))
            else:
                o.append(path("M %s L %s L %s L %s Z" % (P(x, y - 30), P(x + 30, y - 30), P(x + 26, y), P(x + 4, y)), c))
            x += 44
    # pendant lamps
    for x in (120, 300, 470):
        o.append(path("M %s 0 L %s 40" % (f(x), f(x)), None, "#5a3a2a", 3))
        o.append(path("M %s 40 L %s 40 L %s 70 L %s 70 Z" % (f(x - 8), f(x + 8), f(x + 26), f(x - 26)), "#4caf7a"))
        o.append(sc.glow(s, x, 80, 70, "#ffe6a8", 0.55 if mood == "night" else 0.35))
    # counter
    top = "#8a5a3a" if mood != "night" else "#5a3626"
    o.append(rect(0, 600, W, 200, s.lin([(0, top), (1, shade(top, 0.3))], 0, 600, 0, 800, user=True)))
    o.append(rect(0, 584, W, 22, light(top, 0.25)))
    return "".join(o)


def espresso(x, y):
    o = [rect(x, y, 150, 130, "#c9ccd8", rx=12), rect(x + 10, y + 12, 130, 40, "#e8eaf2", rx=8),
         rect(x + 30, y + 70, 22, 30, "#5a5a6a"), rect(x + 98, y + 70, 22, 30, "#5a5a6a"),
         circle(x + 120, y + 32, 10, "#4caf7a")]
    return "".join(o)


def pic_5_1():
    s = new()
    s.add(cafe_bg(s, "day"))
    s.add(espresso(420, 456))
    S = 1.12
    hx, hy = 392, 266
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(310, 500), to(262, 560)], handL=-10, armR=[(68, 112), to(470, 520), to(300, 580)], handR=180,
                head_rot=-8)
    s.add(fig(5, "minato", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="smile", brows="soft", blush=0.8)))
    s.add(sc.cup(266, 556, 1.1, PX))
    s.add(sc.steam(266, 520, 0.8))
    S2 = 1.04
    pose2 = Pose(armL=[(-58, 110), (-80, 200), (-40, 240)], handL=-40, armR=[(60, 110), (50, 206), (0, 230)], handR=-60,
                 head_rot=-12)
    s.add(fig(0, "hero", 132, 420, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="o", brows="up", blush=1.5)))
    s.add(rect(0, 640, W, 160, s.lin([(0, "#8a5a3a"), (1, "#5a3626")], 0, 640, 0, 800, user=True)))
    s.add(rect(0, 630, W, 16, "#b07a4e"))
    s.add(sc.hearts([(250, 470, 12), (230, 444, 7)]))
    s.add(sc.sparkle(300, 500, 9, "#fffbe0"))
    return s.text()


def pic_5_2():
    s = new()
    s.add(sc.sky(s, [(0, "#d8f3ea"), (1, "#f6fff8")]))
    # glasshouse frame
    d = "M -10 300 C 100 40 500 40 610 300"
    s.add(path(d, None, WHITE, 10, 0.9))
    s.add(path("M 300 60 L 300 800 M 120 140 L 120 800 M 480 140 L 480 800 M -10 300 L 610 300", None, WHITE, 6, 0.8))
    s.add(path("M 0 520 L 600 520", None, WHITE, 5, 0.7))
    rnd = random.Random(7)
    leaves = []
    for i in range(22):
        leaves.append((rnd.uniform(0, 600), rnd.uniform(500, 800), rnd.uniform(24, 46)))
    s.add(dots(leaves, "#7ccf9e", 0.9))
    s.add(dots([(x + 10, y + 10, r * 0.7) for x, y, r in leaves[::2]], "#5ab88a", 0.9))
    for i in range(12):
        s.add(sc.flower_soft(rnd.uniform(0, 600), rnd.uniform(520, 790), rnd.uniform(12, 20),
                             rnd.choice(["#ffb3c9", "#fff0a0", WHITE, "#c9a7ff", "#ff8fa8"]), rot=rnd.uniform(0, 70)))
    # hanging plants
    for x in (60, 540):
        s.add(path("M %s 0 L %s 110" % (f(x), f(x)), None, "#5a8a6a", 2))
        s.add(dots([(x - 20, 130, 22), (x + 18, 126, 20), (x, 150, 22), (x - 8, 180, 12), (x + 12, 200, 10)], "#6ac08e"))
    S = 1.12
    hx, hy = 392, 262
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(290, 360), to(256, 292)], handL=-100, armR=[(68, 112), (94, 220), (96, 318)], head_rot=-10)
    s.add(fig(5, "minato_cardi", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="smile", brows="soft", blush=1.0)))
    S2 = 1.06
    pose2 = Pose(armL=[(-58, 110), (-60, 210), (-16, 200)], handL=-40, armR=[(60, 110), (52, 214), (6, 210)], handR=-140, head_rot=-10)
    s.add(fig(0, "hero", 210, 334, S2, mirror=True, pose=pose2, expr=dict(eyes="closed", mouth="smile", blush=1.7)))
    s.add(sc.flower(244, 272, 22, "#ff8fb0", sw=3))
    s.add(_hand(262, 298, -100, S * 0.9, PX))
    s.add(sc.petals(14, seed=4, color="#ffd0e0"))
    s.add(sc.hearts([(140, 200, 14), (112, 170, 8)]))
    return s.text()


def pic_5_3():
    s = new()
    s.add(night_sky(s, "#0c1436", "#1e2c60", "#3a4a84", 520))
    s.add(sc.stars(30, 0, 300, seed=5, big=2))
    # bridge with lights, a lit wheel, the harbour town
    s.add(path("M -20 430 C 150 330 450 330 620 430", None, "#2a3a6a", 8))
    s.add(dots([(-20 + 640 * t, 430 - 400 * t * (1 - t) * 1.0 * 0.62 / 0.62 * 0.25 * 4 / 4, 3.5) for t in [i / 20.0 for i in range(21)]],
               "#ffe8a0"))
    for x in (120, 480):
        s.add(rect(x - 6, 340, 12, 180, "#2a3a6a"))
    cx, cy, R = 500, 300, 80
    s.add(circle(cx, cy, R, None, "#5ad0ff", 4, 0.7))
    s.add(path("".join("M%s L%s" % (P(cx, cy), P(cx + R * math.cos(a), cy + R * math.sin(a))) for a in [i * math.pi / 6 for i in range(12)]),
               None, "#5ad0ff", 2, 0.6))
    s.add(dots([(cx + R * math.cos(a), cy + R * math.sin(a), 4) for a in [i * math.pi / 6 for i in range(12)]], "#ff9fc8"))
    s.add(sc.skyline(520, "#1a2450", seed=50, lit="#ffd98a", hmin=20, hmax=90, wmin=24, wmax=50))
    s.add(rect(0, 520, W, 280, s.lin([(0, "#1e2c60"), (1, "#0c1436")], 0, 520, 0, 800, user=True)))
    rnd = random.Random(9)
    s.add(boxes([(rnd.uniform(0, 580), rnd.uniform(530, 760), rnd.uniform(20, 60), 3) for i in range(26)], "#ffd98a", 0.45))
    S = 1.12
    hx, hy = 404, 300
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(330, 560), to(312, 640)], handL=120, armR=[(68, 112), (90, 220), (92, 318)], head_rot=-10)
    s.add(fig(5, "minato_cardi", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="smile", brows="soft", blush=1.2)))
    S2 = 1.06
    to2 = local(200, 344, S2, mirror=True)
    pose2 = Pose(armL=[(-58, 110), to2(262, 560), to2(290, 640)], handL=60, armR=[(60, 110), (62, 214), (40, 300)], head_rot=-10)
    s.add(fig(0, "hero_coat", 200, 344, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.5)))
    # the railing in front, their hands on it
    s.add(rect(0, 650, W, 14, "#c9cfe8"))
    s.add(boxes([(x, 664, 8, 140) for x in range(20, 600, 70)], "#9aa2c8"))
    s.add(_hand(292, 646, 20, S2 * 0.92, PX))
    s.add(_hand(312, 642, 160, S, PX))
    s.add(sc.hearts([(300, 220, 16), (276, 190, 9)]))
    return s.text()


def pic_5_4():
    s = new()
    s.add(cafe_bg(s, "night"))
    s.add(sc.string_lights(-10, 40, 610, 60, 60, 16, ["#ffd98a", "#fff0c0", "#ffb0a0"], r=4.5))
    S = 1.3
    hx, hy = 360, 286
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(320, 560), to(300, 530)], handL=-120, armR=[(68, 112), (96, 220), (98, 318)], head_rot=-16)
    s.add(fig(5, "minato", hx, hy, S, pose=pose, expr=dict(eyes="closed", mouth="smile", brows="soft", blush=1.6)))
    S2 = 1.24
    to2 = local(234, 330, S2, mirror=True)
    pose2 = Pose(armL=[(-58, 110), to2(270, 570), to2(296, 536)], handL=-60, armR=[(60, 110), (58, 214), (20, 250)], head_rot=-16)
    s.add(fig(0, "hero", 234, 330, S2, mirror=True, pose=pose2, expr=dict(eyes="closed", mouth="smile", blush=1.7)))
    # a candle on the counter
    s.add(sc.glow(s, 70, 640, 100, "#ffd27a", 0.6))
    s.add(part("M 56 620 L 84 620 L 84 690 L 56 690 Z", CREAM, PX, amt=0.9))
    s.add(path("M 70 616 C 60 604 66 592 70 584 C 74 592 80 604 70 616 Z", "#ffb43a"))
    s.add(sc.hearts([(300, 180, 18), (274, 146, 10), (326, 140, 8)]))
    s.add(vignette(s, "#2a1418", 0.35))
    return s.text()


def pic_5_5():
    s = new()
    s.add(cafe_bg(s, "dawn"))
    s.add(sc.rays(450, 330, 16, 760, "#fff6d0", 0.12))
    # the sign of their own café
    s.add(path("M 160 10 L 160 40 M 280 10 L 280 40", None, "#5a3a2a", 3))
    s.add(rect(130, 40, 180, 80, "#4caf7a", rx=14))
    s.add(path(heart_d(220, 80, 22), CREAM))
    s.add(sc.cup(220, 88, 0.35, 2, CREAM, art=False, saucer=False).replace('fill="#b07a4e"', 'fill="%s"' % "#4caf7a"))
    S = 1.02
    hx, hy = 380, 286
    to = local(hx, hy, S)
    pitcher = (part("M 40 150 L 90 150 L 84 210 L 46 210 Z", "#e8eaf2", PX / S, amt=0.9) +
               path("M 40 156 L 26 146", None, OUT, PX / S * 1.6))
    pose = Pose(armR=[(68, 112), (110, 220), (70, 190)], handR=-60, armL=[(-66, 112), to(300, 520), to(330, 560)], handL=60,
                head_rot=-10)
    s.add(fig(5, "minato", hx, hy, S, pose=pose, expr=dict(eyes="happy", mouth="open", brows="soft", blush=1.2), front=pitcher))
    S2 = 0.98
    pose2 = Pose(armL=[(-58, 110), (-92, 200), (-60, 250)], handL=-30, armR=[(60, 110), (56, 210), (14, 240)], handR=-120,
                 head_rot=-14)
    s.add(fig(0, "hero_apron", 214, 344, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="open", blush=1.4)))
    # a tray of lattes on the counter
    s.add(rect(0, 640, W, 160, s.lin([(0, "#8a5a3a"), (1, "#5a3626")], 0, 640, 0, 800, user=True)))
    s.add(rect(0, 630, W, 16, "#b07a4e"))
    s.add(ellipse(300, 650, 120, 16, "#c9ccd8", OUT, PX))
    s.add(sc.cup(250, 620, 0.8, PX, saucer=False))
    s.add(sc.cup(350, 620, 0.8, PX, saucer=False))
    s.add(sc.steam(250, 590, 0.6))
    s.add(sc.steam(350, 590, 0.6))
    s.add(sc.hearts([(300, 200, 18), (272, 168, 10), (540, 460, 12), (70, 460, 12)]))
    return s.text()
