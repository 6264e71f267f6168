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
    # her in her box, backed against the wall
    import props
    s.add(props.in_box("hero", 196, 400, 1.0, mirror=True, head_rot=-4,
                       expr=dict(eyes="open", mouth="wobble", brows="up", blush=1.8, sweat=True)))
    # him, one hand on the wall above her head
    S = 1.1
    hx, hy = 394, 280
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(250, 300), to(180, 250)], handL=-100,
                armR=[(68, 112), (104, 210), (70, 290)], handR=100, head_rot=-12)
    s.add(fig(4, "ren", hx, hy, S, pose=pose, expr=dict(eyes="half", mouth="smirk", brows="smug", blush=0.6)))
    s.add(path("M 460 600 L 480 602", None, OUT, 3))
    s.add(path("M 110 300 L 126 320 M 94 332 L 116 340 M 130 276 L 140 296", None, DEEP, 4))
    s.add(sc.hearts([(300, 150, 12)]))
    return s.text()


def pic_4_2():
    s = new()
    s.add(sc.sky(s, [(0, "#9fd4ff"), (1, "#e6f4ff")], 0, 420))
    s.add(sc.cloud(120, 90, 0.8))
    s.add(sc.cloud(500, 60, 0.6, op=0.85))
    # the station with its clock at ten
    s.add(rect(60, 150, 480, 280, "#f3e6d8"))
    s.add(path("M 40 160 L 300 80 L 560 160 Z", "#c25a4a"))
    s.add(boxes([(90 + i * 90, 300, 60, 130) for i in range(5)], "#bfe0f5"))
    s.add(circle(300, 190, 44, WHITE, OUT, 6))
    s.add(path("M 300 190 L 300 158 M 300 190 L 278 190", None, INK, 6))
    s.add(circle(300, 190, 5, INK))
    s.add(rect(230, 248, 140, 30, "#4a5a8a", rx=6))
    s.add(boxes([(250, 258, 100, 10)], WHITE, 0.8))
    # the pavement, the kerb, the road beside it
    s.add(rect(0, 430, W, 370, "#e8dccf"))
    s.add(boxes([(x, 430, 2, 370) for x in range(0, 600, 50)], "#d8c8b8"))
    s.add(rect(470, 430, 130, 370, "#7a7a8a"))
    s.add(rect(462, 430, 12, 370, "#bdb0a4"))
    s.add(boxes([(530, y, 8, 50) for y in range(450, 800, 90)], WHITE, 0.9))
    # a car going by on the road side, which is why he stands there
    s.add(part("M 500 520 C 500 500 520 490 540 490 L 600 490 L 600 660 L 500 660 Z", "#5ad0ff", PX, amt=0.9))
    s.add(rect(512, 510, 90, 60, "#e6f6ff", rx=10))
    for y in (540, 630):
        s.add(circle(496, y, 18, "#3a3a4a", OUT, PX))
        s.add(circle(496, y, 7, "#c9ccd8"))
    # him on the road side, tugging her by the hand to the inside
    S = 1.02
    hx, hy = 400, 282
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(300, 420), to(262, 440)], handL=170, kindL="fist",
                armR=[(68, 112), (100, 210), (84, 290)], handR=100, head_rot=8,
                legL=[(-30, 350), (-60, 512), (-70, 650)], legR=[(30, 350), (40, 512), (50, 650)])
    s.add(fig(4, "ren", hx, hy, S, pose=pose, expr=dict(eyes=("half", "half"), mouth="flat", brows="cool", blush=1.4)))
    S2 = 0.98
    to2 = local(196, 330, S2, mirror=True)
    pose2 = Pose(armL=[(-58, 110), to2(236, 420), to2(262, 444)], handL=0,
                 armR=[(60, 110), (62, 214), (40, 290)], handR=100, head_rot=-6,
                 legL=[(-24, 300), (-40, 480), (-50, 640)], legR=[(24, 300), (30, 480), (36, 640)])
    s.add(fig(0, "hero_dress_mint", 196, 330, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="open", brows="up", blush=1.5)))
    s.add(_hand(262, 442, 0, S2 * 0.92, PX))
    s.add(path("M 470 250 L 486 236 M 480 268 L 502 262", None, DEEP, 4))
    s.add(sc.hearts([(120, 240, 14), (96, 210, 8)]))
    return s.text()


def pic_4_3():
    s = new()
    s.add(night_sky(s, "#0a0f2e", "#1e2458", "#3a3070", 800))
    s.add(sc.stars(40, 0, 300, seed=3, big=3))
    s.add(circle(470, 110, 36, "#fff6d8", op=0.95))
    s.add(sc.glow(s, 470, 110, 100, "#fff6d8", 0.3))
    # the city far below the roof
    s.add(sc.skyline(500, "#161a40", seed=20, lit="#ffd98a", hmin=30, hmax=140, wmin=24, wmax=50))
    s.add(sc.skyline(580, "#20244e", seed=21, lit="#ffe8b0", hmin=40, hmax=170, wmin=30, wmax=60))
    rnd = random.Random(6)
    s.add(dots([(rnd.uniform(0, 600), rnd.uniform(560, 640), rnd.uniform(1.5, 3)) for i in range(60)], "#ffd98a", 0.8))
    # the roof's edge and its railing
    s.add(rect(0, 620, W, 180, s.lin([(0, "#3a3458"), (1, "#1e1a34")], 0, 620, 0, 800, user=True)))
    s.add(boxes([(0, 560, W, 10), (0, 610, W, 6)] + [(x, 560, 7, 62) for x in range(16, 600, 44)], "#8a8ab8"))
    # the wind
    s.add(path("M 30 220 C 100 200 160 236 230 214 M 380 300 C 440 284 500 316 570 296", None, WHITE, 4, 0.4))
    # him in his shirt, his jacket on her shoulders; their hands between them
    S = 0.92
    poseB = Pose(armL=[(-66, 112), (-86, 190), (-84, 236)], handL=100, armR=[(68, 112), (100, 210), (70, 290)],
                 legL=[(-30, 350), (-34, 520), (-36, 660)], legR=[(30, 350), (38, 520), (40, 660)], head_rot=-6)
    s.add(fig(4, "ren_shirt", 372, 250, S, pose=poseB, view="back"))
    S2 = 0.86
    poseH = Pose(armL=[(-58, 110), (-70, 200), (-66, 290)], armR=[(60, 110), (82, 190), (92, 236)], handR=70,
                 legL=[(-24, 300), (-28, 480), (-30, 640)], legR=[(24, 300), (28, 480), (30, 640)], head_rot=10)
    jacket = (part("M -84 96 C -60 70 60 70 84 96 L 96 300 C 60 320 -60 320 -96 300 Z", "#e0383e", PX / S2, amt=0.92) +
              path("M -40 80 C -20 100 20 100 40 80", None, shade("#e0383e", 0.3), PX / S2 * 1.2) +
              path("M 0 100 L 0 306", None, shade("#e0383e", 0.25), PX / S2 * 0.8))
    s.add(fig(0, "hero", 226, 300, S2, pose=poseH, view="back", front=jacket))
    s.add(_hand(300, 458, 90, S2 * 0.9, PX))
    s.add(_hand(294, 462, 100, S, PX))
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
    s.add(fig(0, "hero_dress_sky", 262, 366, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="o", brows="up", blush=1.9)))
    to = local(hx, hy, S)
    s.add(arm_only("ren", hx, hy, S, [(68, 112), to(394, 490), to(196, 500)], side=1, ang=180))
    s.add(_hand(280, 520, -80, S2 * 0.92, PX))
    s.add(sc.hearts([(120, 300, 18), (96, 260, 10), (500, 380, 12)]))
    s.add(path("M 150 380 L 128 372 M 152 402 L 130 410", None, DEEP, 4))
    return s.text()


def pic_4_5():
    s = new()
    # the harbour at sunset: the sun going down into the sea, a boat, the pier's bollards
    s.add(dusk(s, 520))
    s.add(sc.glow(s, 300, 500, 300, "#ffe6b8", 0.8))
    s.add(circle(300, 500, 70, "#fff0c8", op=0.95))
    s.add(sc.cloud(110, 150, 0.9, "#ffb0a8", 0.7))
    s.add(sc.cloud(500, 220, 0.7, "#ffb0a8", 0.6))
    s.add(rect(0, 500, W, 160, s.lin([(0, "#c0608a"), (1, "#6a3a70")], 0, 500, 0, 660, user=True)))
    s.add(boxes([(300 - 90 + k * 12, 514 + k * 16, 180 - k * 24, 5) for k in range(7)], "#ffe6b8", 0.55))
    s.add(path("M 470 480 L 560 480 L 546 500 L 484 500 Z M 510 480 L 510 420 L 540 470 Z", "#4a2a50"))
    s.add(rect(0, 640, W, 160, s.lin([(0, "#8a5a4a"), (1, "#5a3434")], 0, 640, 0, 800, user=True)))
    s.add(boxes([(x, 640, 3, 160) for x in range(0, 600, 70)], "#6a4040"))
    for x in (40, 560):
        s.add(part("M %s 640 L %s 600 L %s 600 L %s 640 Z" % (f(x - 16), f(x - 14), f(x + 14), f(x + 16)), "#3a2a3a", PX, amt=0.9))
    # her box waiting on the pier
    import props
    s.add(props.cardboard(60, 690, 0.5))
    # him: the roses and the little box, asking properly for once
    S = 1.06
    hx, hy = 404, 272
    to = local(hx, hy, S)
    bouquet = props.roses(0, 0, 1.0, PX)
    ring = sc.ringbox(0, 0, 1.1, PX)
    pose = Pose(armL=[(-66, 112), to(310, 440), to(262, 470)], handL=-150, kindL="fist",
                armR=[(68, 112), (110, 200), (70, 264)], handR=130, kindR="fist", head_rot=-8)
    s.add(fig(4, "ren", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="smile", brows="soft", blush=1.8)))
    s.add(group(bouquet, 262, 470, 1.15))
    s.add(group(ring, 480, 566))
    # her, hands to her mouth, happy tears
    S2 = 0.98
    pose2 = Pose(armL=[(-58, 110), (-74, 190), (-22, 60)], handL=-80, armR=[(60, 110), (70, 190), (16, 64)], handR=-100,
                 head_rot=-8)
    s.add(fig(0, "hero_dress_sky", 168, 350, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.9)))
    s.add(path("M 128 354 C 122 368 124 378 130 380 C 136 378 136 368 128 354 Z", "#bfe3ff", OUT, 2.5))
    s.add(sc.sparkle(236, 380, 12, "#fffbe0"))
    s.add(sc.sparkle(520, 520, 10, "#fffbe0"))
    s.add(sc.petals(18, seed=8, color="#ff5a6a"))
    s.add(sc.hearts([(290, 200, 16), (262, 170, 9), (520, 170, 12)]))
    return s.text()


# ======================================================================================
# 5 湊
# ======================================================================================

def cafe_bg(s, mood="day"):
    wall = {"day": ("#fbe8d6", "#f3d6bc"), "rain": ("#f3e2d2", "#e8cdb4"), "night": ("#5a3a3a", "#3a2428"),
            "dawn": ("#ffe6d2", "#f6cdb4")}[mood]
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
    elif mood == "rain":
        o.append(rect(360, 90, 210, 260, s.lin([(0, "#9aa8c0"), (1, "#c8d2e0")], 0, 90, 0, 350, user=True), rx=12))
        o.append(sc.cloud(460, 130, 0.7, "#aab4c8"))
        rnd = random.Random(14)
        o.append(path("".join("M %s %s l -8 22" % (f(rnd.uniform(370, 566)), f(rnd.uniform(100, 330))) for i in range(40)),
                      None, WHITE, 2.5, 0.7))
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
    s.add(cafe_bg(s, "rain"))
    s.add(espresso(420, 456))
    # him behind the counter, the latte with its little heart held out to her
    S = 1.08
    hx, hy = 404, 256
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(330, 470), to(290, 520)], handL=170, armR=[(68, 112), (96, 220), (84, 300)], handR=110,
                head_rot=-8)
    s.add(fig(5, "minato", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="smile", brows="soft", blush=0.8)))
    s.add(rect(0, 584, W, 216, s.lin([(0, "#b07a4e"), (1, "#5a3626")], 0, 584, 0, 800, user=True)))
    s.add(rect(0, 580, W, 18, "#c99a6a"))
    s.add(sc.cup(262, 550, 1.1, PX))
    s.add(sc.steam(262, 512, 0.8))
    # her in her box, come in out of the rain, a little wet still
    import props
    s.add(props.in_box("hero", 130, 420, 0.98, mirror=True, head_rot=-10,
                       expr=dict(eyes="open", mouth="o", brows="up", blush=1.5)))
    rnd = random.Random(2)
    for i in range(6):
        x, y = rnd.uniform(60, 210), rnd.uniform(330, 460)
        s.add(path("M %s C %s %s %s Z" % (P(x, y), P(x - 6, y + 12), P(x + 6, y + 12), P(x, y)), "#bfe3ff", OUT, 2))
    s.add(sc.hearts([(250, 460, 12), (230, 434, 7)]))
    s.add(sc.sparkle(300, 500, 9, "#fffbe0"))
    return s.text()


def market_bg(s):
    """A morning market: striped awnings over stalls of beans, fruit and flowers."""
    o = [sc.sky(s, [(0, "#bfe3ff"), (1, "#fff6ee")], 0, 420)]
    o.append(sc.cloud(470, 80, 0.8))
    o.append(sc.cloud(110, 120, 0.6, op=0.8))
    o.append(sc.string_lights(-10, 150, 610, 150, 40, 14, [ROSE, "#ffd24a", MINT, SKY], r=5, wire="#8a6a50"))
    for x, c in ((-20, "#4caf7a"), (200, "#e0a030"), (420, ROSE)):
        o.append(rect(x, 250, 220, 400, "#fff3e6"))
        for i in range(6):
            o.append(path("M %s 220 L %s 220 L %s 290 L %s 290 Z" % (f(x + i * 37), f(x + i * 37 + 37), f(x + i * 37 + 40),
                                                                   f(x + i * 37 + 3)), c if i % 2 == 0 else WHITE))
        o.append(path("M %s 290 " % f(x + 3) + " ".join("Q %s 310 %s 290" % (f(x + 3 + i * 37 + 18), f(x + 3 + i * 37 + 37))
                                                       for i in range(6)), c))
        o.append(rect(x + 10, 520, 200, 130, "#c08a5e"))
    rnd = random.Random(4)
    o.append(dots([(rnd.uniform(440, 620), rnd.uniform(480, 520), rnd.uniform(12, 18)) for i in range(12)], "#ff9fb8"))
    o.append(dots([(rnd.uniform(220, 400), rnd.uniform(480, 520), rnd.uniform(12, 18)) for i in range(12)], "#ffb347"))
    o.append(rect(0, 650, W, 150, "#e8dccf"))
    o.append(boxes([(x, 650, 2, 150) for x in range(0, 600, 60)], "#d8c8b8"))
    return "".join(o)


def pic_5_2():
    s = new()
    s.add(market_bg(s))
    import props
    s.add(props.bean_sack(90, 560, 0.9, PX))
    s.add(props.bean_sack(190, 572, 0.8, PX, bean="#4a2a18", label="#e0a030"))
    # him with a scoop of beans for her to smell; her leaning in, blushing at what he says
    S = 1.06
    hx, hy = 410, 262
    to = local(hx, hy, S)
    pose = Pose(armL=[(-66, 112), to(330, 470), to(300, 430)], handL=-150, kindL="fist",
                armR=[(68, 112), (92, 220), (86, 310)], handR=100, head_rot=-10)
    s.add(fig(5, "minato_cardi", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="smile", brows="soft", blush=1.0)))
    S2 = 1.0
    pose2 = Pose(armL=[(-58, 110), (-80, 200), (-34, 250)], handL=-20, armR=[(60, 110), (90, 190), (40, 70)], handR=-110,
                 head_rot=-14)
    s.add(fig(0, "hero_dress_mint", 214, 340, S2, mirror=True, pose=pose2, expr=dict(eyes="closed", mouth="smile", blush=1.8)))
    # the scoop of beans under her nose
    s.add(part("M 236 410 L 286 410 C 284 442 238 442 236 410 Z", "#c9ccd8", PX, amt=0.9))
    s.add(ellipse(261, 410, 25, 7, "#6a3e24"))
    s.add(dots([(248, 406, 4), (258, 404, 4), (270, 406, 4)], "#8a5a3a"))
    s.add(path("M 286 418 L 306 428", None, OUT, PX * 2.2))
    s.add(path("M 286 418 L 306 428", None, "#c9ccd8", PX))
    s.add(_hand(300, 428, -20, S, PX, kind="fist"))
    s.add(sc.steam(262, 394, 0.45, op=0.5))
    s.add(path("M 150 300 L 130 290 M 148 322 L 126 326", None, DEEP, 4))
    s.add(sc.hearts([(300, 220, 14), (276, 192, 8), (520, 180, 11)]))
    return s.text()


def pic_5_3():
    s = new()
    s.add(cafe_bg(s, "night"))
    # after closing: the chairs up on the tables, the harbour's lights through the big window
    s.add(rect(330, 60, 250, 330, "#141a40", rx=12))
    s.add(sc.skyline(330, "#1e2a58", seed=52, lit="#ffd98a", hmin=20, hmax=90, wmin=18, wmax=36, x0=330, x1=580))
    rnd = random.Random(8)
    s.add(boxes([(rnd.uniform(336, 560), rnd.uniform(336, 384), rnd.uniform(10, 30), 3) for i in range(18)], "#ffd98a", 0.5))
    s.add(boxes([(330, 220, 250, 10), (450, 60, 10, 330)], "#6a4a44"))
    s.add(sc.glow(s, 450, 230, 180, "#ffd98a", 0.15))
    for x in (80, 220):
        s.add(rect(x - 50, 560, 100, 12, "#6a4434"))
        s.add(rect(x - 4, 572, 8, 90, "#6a4434"))
        s.add(path("M %s 560 L %s 500 L %s 500 L %s 560" % (f(x - 30), f(x - 36), f(x + 36), f(x + 30)), None, "#8a5a44", 6))
    # the two of them, hands joined, the window at their backs
    S = 1.08
    hx, hy = 404, 300
    pose = Pose(armL=[(-66, 112), (-96, 210), (-98, 268)], handL=130, armR=[(68, 112), (90, 220), (92, 318)], head_rot=-10)
    s.add(fig(5, "minato", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="smile", brows="soft", blush=1.3)))
    S2 = 1.04
    pose2 = Pose(armL=[(-58, 110), (-84, 200), (-92, 262)], handL=60, armR=[(60, 110), (56, 214), (20, 250)], handR=-140,
                 head_rot=-12)
    s.add(fig(0, "hero_dress_spring", 214, 340, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.6)))
    s.add(_hand(304, 600, 60, S2 * 0.92, PX))
    s.add(_hand(310, 592, 120, S, PX))
    s.add(sc.hearts([(300, 210, 16), (276, 180, 9)]))
    s.add(vignette(s, "#2a1418", 0.3))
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
    # the special cup on the counter, its foam drawn with a heart
    s.add(rect(0, 700, W, 100, s.lin([(0, "#6a4434"), (1, "#3a2420")], 0, 700, 0, 800, user=True)))
    s.add(rect(0, 694, W, 14, "#8a5a44"))
    s.add(sc.cup(480, 660, 1.2, PX))
    s.add(path(heart_d(480, 643, 13), "#fff0e0"))
    s.add(sc.steam(480, 622, 0.7))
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
    # her box in the sunniest spot, under the window
    import props
    s.add(props.cardboard(520, 560, 0.5))
    s.add(ellipse(520, 560, 56, 10, "#fff6d0", op=0.5))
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
