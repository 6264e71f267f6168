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
    s.add(rect(0, 600, W, 200, "#c08a5e", op=0.35))
    # he found a box in the library; the overdue book in his hand
    S = 1.0
    hx, hy = 404, 236
    to = local(hx, hy, S)
    book = sc.book(-96, 214, 44, 64, SKY, rot=-12, sw=PX / S)
    pose = Pose(armL=[(-66, 112), (-104, 200), (-92, 232)], handL=-150, armR=[(68, 112), (92, 220), (70, 300)], handR=110,
                head_rot=10)
    s.add(fig(2, "ao", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="o", brows="up", blush=1.2), front=book))
    s.add(path("M 470 160 L 486 146 M 478 184 L 500 180", None, DEEP, 4))
    # she looks up out of it
    import props
    s.add(props.in_box("hero_uniform", 178, 450, 1.0, mirror=True, head_rot=-6,
                       expr=dict(eyes="open", mouth="open", brows="up", blush=1.5)))
    s.add(sc.sparkle(270, 390, 10, "#fff6c0"))
    s.add(sc.hearts([(300, 330, 14), (272, 300, 8)]))
    s.add(vignette(s, "#7a4a3a", 0.25))
    return s.text()


def planetarium_bg(s):
    """Inside the dome: projected stars, the summer triangle drawn in, the seats' backs."""
    o = [sc.sky(s, [(0, "#0b1030"), (0.7, "#1e2a60"), (1, "#3a3a7a")])]
    o.append(path("M -20 660 C -20 150 620 150 620 660 Z", "#121a48", op=0.6))
    for k in range(1, 6):
        o.append(path("M %s 660 C %s %s %s %s %s 660" % (f(-20 + k * 30), f(-20 + k * 30), f(150 + k * 40), f(620 - k * 30),
                                                         f(150 + k * 40), f(620 - k * 30)), None, "#2a3a7a", 2, 0.5))
    o.append(sc.stars(110, 0, 600, seed=21, big=5))
    o.append(milky_way(s, seed=3))
    # Vega, Deneb and Altair, and the little lyre under Vega
    vega, deneb, altair = (470, 110), (180, 120), (270, 340)
    o.append(path("M %s L %s L %s Z" % (P(*vega), P(*deneb), P(*altair)), None, "#bfe3ff", 2.5, 0.6))
    lyre = [vega, (494, 166), (522, 156), (514, 206), (486, 216), (494, 166)]
    o.append(path("M " + " L ".join(P(x, y) for x, y in lyre), None, "#bfe3ff", 2, 0.5))
    for (x, y), r in ((vega, 18), (deneb, 13), (altair, 14)):
        o.append(sc.glow(s, x, y, r * 3, "#fffbe0", 0.5))
        o.append(sc.sparkle(x, y, r, "#fffbe0"))
    for x, y in lyre[1:5]:
        o.append(sc.sparkle(x, y, 6, WHITE))
    return "".join(o)


def seat(x, y, w=190, color="#5a4a8a"):
    """A reclining planetarium seat's back, its top centre at (x, y)."""
    return (part("M %s C %s %s %s L %s L %s C %s %s %s Z" % (P(x - w / 2, y + 40), P(x - w / 2, y - 10), P(x + w / 2, y - 10),
                                                        P(x + w / 2, y + 40), P(x + w / 2 + 6, y + 260), P(x - w / 2 - 6, y + 260),
                                                        P(x - w / 2 - 6, y + 260), P(x - w / 2 - 6, y + 260), P(x - w / 2, y + 40)),
                 color, PX, amt=0.92) +
            path("M %s L %s" % (P(x - w / 2 + 20, y + 30), P(x + w / 2 - 20, y + 30)), None, light(color, 0.2), 6))


def pic_2_2():
    s = new()
    s.add(planetarium_bg(s))
    s.add(seat(196, 470))
    s.add(seat(410, 446))
    # he points out Vega; she looks up where he points
    S = 1.0
    hx, hy = 404, 430
    pose = Pose(armR=[(68, 112), (112, 20), (134, -84)], handR=-75, armL=[(-66, 112), (-90, 200), (-60, 260)], handL=60,
                legs=False, head_rot=-10)
    s.add(fig(2, "ao_knit", hx, hy, S, pose=pose, expr=dict(eyes="open", mouth="open", brows="soft", blush=0.8)))
    S2 = 0.96
    pose2 = Pose(armL=[(-58, 110), (-74, 200), (-30, 236)], handL=-30, armR=[(60, 110), (84, 186), (70, 120)], handR=-100,
                 legs=False, head_rot=-14)
    s.add(fig(0, "hero_dress_sky", 196, 470, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="o", brows="up", blush=1.3)))
    s.add(rect(0, 700, W, 100, "#141a40"))
    s.add(boxes([(0, 700, W, 6)], "#2a3a7a"))
    # the two tickets that were "by chance"
    s.add(group(rect(-34, -18, 68, 36, "#fff0c8", rx=6) + rect(12, -18, 3, 36, "#e0b070") +
                path(star_d(-8, 0, 10), "#e0a030"), 300, 744, rot=-8))
    s.add(group(rect(-34, -18, 68, 36, "#fff0c8", rx=6) + rect(12, -18, 3, 36, "#e0b070") +
                path(star_d(-8, 0, 10), "#e0a030"), 330, 752, rot=6))
    s.add(sc.hearts([(300, 330, 12), (326, 304, 7)]))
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
    s.add(fig(0, "hero_coat", 228, 322, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.4)))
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
    s.add(fig(0, "hero_uniform", 262, 352, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.8)))
    # his hand resting on her hair
    s.add(_hand(232, 262, 200, S, PX))
    s.add(sc.hearts([(120, 200, 18), (150, 160, 10), (500, 140, 12)]))
    s.add(sc.sparkle(490, 470, 10, "#fff0c8"))
    return s.text()


def pic_2_5():
    s = new()
    # years on: the little library of his own, on its opening day
    s.add(library_bg(s))
    s.add(sc.beams([[(200, 130), (400, 130), (600, 800), (200, 800)]], "#fff6d8", 0.22))
    for i in range(9):
        x = 40 + i * 65
        y = 40 + 18 * math.sin(i / 8.0 * math.pi)
        s.add(poly([(x - 18, y), (x + 18, y), (x, y + 36)], [ROSE, SKY, "#ffd24a", MINT][i % 4]))
    s.add(path("M 10 40 Q 300 80 590 40", None, "#8a5a3a", 2.5))
    # her reading seat: the box, a cushion in it, her book open
    import props
    book = sc.book(0, 196, 62, 70, SKY, sw=PX, open_=True)
    arms = ([(-58, 110), (-86, 196), (-58, 214)], [(60, 110), (88, 196), (58, 214)], -30, -150)
    s.add(props.in_box("hero_dress_sky", 200, 430, 1.0, mirror=True, arms=arms, head_rot=-12,
                       expr=dict(eyes="happy", mouth="smile", blush=1.4), front=book))
    # him beside it, the card that lends her the seat for life
    S = 1.02
    card = (rect(-150, 150, 70, 48, "#fff7ea", rx=6) + rect(-150, 150, 70, 12, "#2f4b8a", rx=4) +
            path(heart_d(-115, 180, 10), ROSE))
    pose = Pose(armL=[(-66, 112), (-112, 196), (-120, 176)], handL=-100, armR=[(68, 112), (92, 220), (90, 314)], handR=95,
                head_rot=-10)
    s.add(fig(2, "ao_knit", 430, 250, S, pose=pose, expr=dict(eyes="happy", mouth="smile", brows="soft", blush=1.4),
              front=card))
    s.add(sc.hearts([(320, 180, 16), (296, 150, 9), (90, 250, 11)]))
    s.add(sc.sparkle(520, 420, 10, "#fff6d8"))
    s.add(vignette(s, "#7a4a3a", 0.2))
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
    # her box by the gate: he wants to get in with her
    import props
    s.add(props.in_box("hero_uniform", 160, 420, 0.94, mirror=True, head_rot=-4,
                       expr=dict(eyes="open", mouth="o", brows="up", blush=1.2)))
    s.add(sc.petals(36, seed=3))
    s.add(sc.hearts([(300, 150, 14), (270, 120, 9), (330, 110, 7)]))
    s.add(path("M 226 350 L 234 330 M 246 356 L 262 342", None, DEEP, 4))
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
    s.add(fig(0, "hero_uniform", 226, 344, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="open", blush=1.2),
              front=crepe(-10, 150, 1.0, PX / S2, rot=10)))
    s.add(sc.hearts([(300, 200, 14), (274, 174, 8)]))
    s.add(sc.sparkle(470, 300, 9, "#fffbe0"))
    return s.text()




def pic_3_3():
    s = new()
    s.add(night_sky(s, "#10193e", "#2a2f66", "#4a3f7a", 800))
    s.add(sc.stars(60, 0, 420, seed=2, big=3))
    # the town's lights far below the top of the wheel
    s.add(sc.skyline(800, "#1c2250", seed=31, lit="#ffd98a", hmin=40, hmax=170, wmin=24, wmax=50))
    rnd = random.Random(12)
    s.add(dots([(rnd.uniform(0, 600), rnd.uniform(640, 800), rnd.uniform(1.5, 3.2)) for i in range(70)], "#ffe8a0", 0.85))
    # the wheel's rim and spokes behind the gondola, lit
    cx, cy, R = 300, 1010, 900
    s.add(circle(cx, cy, R, None, "#c9a7ff", 10, 0.5))
    s.add(dots([(cx + R * math.cos(a), cy + R * math.sin(a), 5) for a in [math.radians(-90 + k * 3) for k in range(-12, 13)]],
               "#fff0b0"))
    for k in (-8, 0, 8):
        a = math.radians(-90 + k * 3)
        s.add(path("M %s L %s" % (P(cx, cy), P(cx + R * math.cos(a), cy + R * math.sin(a))), None, "#8a7ac0", 6, 0.5))
    # the gondola: a round cabin hanging from the rim, its big window open onto the two of them
    s.add(path("M 300 110 L 300 160", None, "#9aa0b4", 10))
    s.add(part("M 60 260 C 60 190 120 160 300 160 C 480 160 540 190 540 260 L 540 690 C 540 740 500 760 300 760 "
               "C 100 760 60 740 60 690 Z", "#f5c518", PX, amt=0.95))
    s.add(path("M 100 280 C 100 220 150 200 300 200 C 450 200 500 220 500 280 L 500 560 L 100 560 Z", "#1e2458"))
    s.add(sc.stars(18, 210, 420, seed=7, big=1))
    s.add(dots([(rnd.uniform(110, 490), rnd.uniform(440, 556), rnd.uniform(1.5, 3)) for i in range(40)], "#ffe8a0", 0.8))
    # inside: side by side on the bench, hands joined, him a little scared of the height
    S = 0.78
    pose = Pose(armL=[(-66, 112), (-92, 210), (-70, 250)], handL=120, armR=[(68, 112), (94, 210), (80, 290)], handR=110,
                legs=False, head_rot=-6)
    s.add(fig(3, "haru", 372, 330, S, pose=pose, expr=dict(eyes="open", mouth="wobble", brows="up", blush=1.6, sweat=True)))
    S2 = 0.76
    pose2 = Pose(armL=[(-58, 110), (-84, 200), (-70, 240)], handL=60, armR=[(60, 110), (74, 210), (60, 284)], handR=100,
                 legs=False, head_rot=-8)
    s.add(fig(0, "hero_coat", 230, 344, S2, mirror=True, pose=pose2, expr=dict(eyes="happy", mouth="smile", blush=1.4)))
    # the cabin's lower half over their laps, the window's sill, and their hands joined on it
    s.add(part("M 60 540 L 540 540 L 540 690 C 540 740 500 760 300 760 C 100 760 60 740 60 690 Z", "#f5c518", PX,
               amt=0.95))
    s.add(part("M 92 536 L 508 536 L 508 572 L 92 572 Z", "#ffd84a", PX, amt=0.9))
    s.add(dots([(120 + k * 40, 660, 7) for k in range(10)], "#fff3b0"))
    s.add(_hand(286, 530, 20, S, PX))
    s.add(_hand(316, 526, 160, S, PX, kind="fist"))
    s.add(sc.glow(s, 300, 110, 40, "#fff0b0", 0.6))
    s.add(sc.hearts([(300, 262, 16), (326, 232, 9)]))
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
    s.add(fig(0, "hero_uniform", 238, 330, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="open", blush=1.8, brows="up")))
    s.add(arm_only("haru", hx, hy, S, armL, ang=170))
    s.add(_hand(262, 452, -30, S2 * 0.92, PX))
    s.add(_hand(236, 430, -60, S2 * 0.92, PX))
    s.add(sc.umbrella(494, 130, 118, "#f5c518", PX))
    s.add(sc.hearts([(140, 250, 16), (110, 214, 9)]))
    s.add(path("M 170 330 L 150 320 M 168 352 L 146 356", None, DEEP, 4))
    return s.text()


def pic_3_5():
    s = new()
    # spring: the cherry trees in full bloom on his graduation day
    s.add(sc.sky(s, [(0, "#bfe3ff"), (0.7, "#fff0f4"), (1, "#fff7f2")], 0, 560))
    s.add(sc.cloud(480, 80, 0.8))
    s.add(rect(120, 250, 360, 240, "#fff0e0"))
    s.add(boxes([(140 + i * 56, 280 + j * 70, 36, 40) for i in range(6) for j in range(3)], "#cfe9ff"))
    s.add(cherry_tree(40, 190, 170, seed=4))
    s.add(cherry_tree(560, 170, 160, seed=5))
    s.add(rect(0, 490, W, 310, s.lin([(0, "#cfeec0"), (1, "#a8dca0")], 0, 490, 0, 800, user=True)))
    s.add(dots([(random.Random(9).uniform(0, 600), 500 + k * 14, 10) for k in range(20)], "#ffd6e2", 0.5))
    # her box under the tree, come along for the day
    import props
    s.add(props.cardboard(96, 640, 0.6))
    # him, the diploma under his arm, holding out the little box with the ring
    S = 1.02
    hx, hy = 396, 262
    to = local(hx, hy, S)
    ring = sc.ringbox(0, 0, 1.0, PX)
    tube = props.diploma(92, 282, 0.95, PX / S, rot=-24)
    pose = Pose(armL=[(-66, 112), to(300, 430), to(282, 424)], handL=-90, kindL="fist",
                armR=[(68, 112), (100, 210), (84, 280)], handR=100, head_rot=-10)
    s.add(fig(3, "haru_blazer", hx, hy, S, pose=pose, expr=dict(eyes="happy", mouth="grin", brows="up", blush=1.5),
              front=tube))
    s.add(sc.flower(440, 396, 16, "#ff8fb0", sw=3))
    s.add(group(ring, 282, 416, 1.0))
    # her, hands to her mouth
    S2 = 0.98
    pose2 = Pose(armL=[(-58, 110), (-74, 190), (-22, 60)], handL=-80, armR=[(60, 110), (70, 190), (16, 64)], handR=-100,
                 head_rot=-8)
    s.add(fig(0, "hero_dress_spring", 196, 344, S2, mirror=True, pose=pose2, expr=dict(eyes="open", mouth="o", brows="up", blush=1.8)))
    s.add(sc.sparkle(250, 380, 12, "#fffbe0"))
    s.add(sc.petals(40, seed=11))
    s.add(sc.hearts([(300, 200, 16), (276, 170, 9), (520, 330, 11)]))
    return s.text()
