"""Backgrounds (no outlines), props (outlined like the characters) and effects for the
600 x 800 stage pictures."""
import math
import random
from svg import (OUT, WHITE, CREAM, BLUSH, ROSE, DEEP, BOX, MINT, SKY, INK, path, circle, ellipse, rect, group,
                 part, limb, shade, light, mix, f, heart_d, star_d, sparkle_d, dots, boxes)

W, H = 600, 800


def P(*v):
    return " ".join(f(x) for x in v)


def poly(pts, fill, op=None):
    return path("M " + " L ".join(P(x, y) for x, y in pts) + " Z", fill, op=op)


# ---- skies and light ------------------------------------------------------------------

def sky(s, stops, y0=0, y1=H):
    g = s.lin(stops, 0, y0, 0, y1, user=True)
    return rect(0, 0, W, H, g)


def glow(s, cx, cy, r, color, op=0.8):
    g = s.rad([(0, color, op), (1, color, 0)], cx, cy, r, user=True)
    return circle(cx, cy, r, g)


def stars(n, y0, y1, seed=1, op=0.9, big=4):
    rnd = random.Random(seed)
    groups = {}
    for i in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(y0, y1)
        r = rnd.uniform(0.8, 2.2)
        groups.setdefault(rnd.choice((0.45, 0.7, op)), []).append((x, y, r))
    o = [dots(v, WHITE, k) for k, v in sorted(groups.items())]
    for i in range(big):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(y0, y1)
        o.append(sparkle(x, y, rnd.uniform(6, 11), WHITE, 0.9))
    return "".join(o)


def sparkle(x, y, r, fill=WHITE, op=None):
    return path(sparkle_d(x, y, r), fill, op=op)


def cloud(x, y, s, fill=WHITE, op=0.95):
    d = ("M %s C %s %s %s C %s %s %s C %s %s %s C %s %s %s Z" % (
        P(x - 60 * s, y + 20 * s), P(x - 80 * s, y + 20 * s), P(x - 76 * s, y - 14 * s), P(x - 46 * s, y - 10 * s),
        P(x - 40 * s, y - 44 * s), P(x + 10 * s, y - 46 * s), P(x + 20 * s, y - 18 * s),
        P(x + 40 * s, y - 36 * s), P(x + 80 * s, y - 20 * s), P(x + 70 * s, y + 6 * s),
        P(x + 96 * s, y + 12 * s), P(x + 80 * s, y + 24 * s), P(x + 60 * s, y + 20 * s)))
    return path(d, fill, op=op)


def rays(cx, cy, n, r, color, op=0.25, spread=1.0, start=0):
    o = []
    for i in range(n):
        a0 = math.radians(start + i * 360.0 / n)
        a1 = a0 + math.radians(180.0 / n * spread)
        o.append(poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                       (cx + r * math.cos(a1), cy + r * math.sin(a1))], color, op))
    return "".join(o)


def beams(pts_list, color=WHITE, op=0.22):
    return "".join(poly(p, color, op) for p in pts_list)


def skyline(y, color, seed=3, lit=None, hmin=60, hmax=220, wmin=36, wmax=80, x0=-10, x1=W + 10, win_op=0.85):
    rnd = random.Random(seed)
    blocks = []
    wins = {}
    x = x0
    while x < x1:
        w = rnd.uniform(wmin, wmax)
        h = rnd.uniform(hmin, hmax)
        blocks.append((x, y - h, w + 1, h + 400))
        if rnd.random() < 0.25:
            blocks.append((x + w * 0.4, y - h - 18, 4, 18))
        if lit:
            for wy in range(int(y - h + 12), int(y - 8), 16):
                for wx in range(int(x + 6), int(x + w - 8), 12):
                    if rnd.random() < 0.45:
                        wins.setdefault(rnd.choice((0.5, 0.7, win_op)), []).append((wx, wy, 5, 7))
        x += w + rnd.uniform(-4, 6)
    o = [boxes(blocks, color)]
    for k, v in sorted(wins.items()):
        o.append(boxes(v, lit, k))
    return "".join(o)




# ---- effects over the figures -------------------------------------------------------------

def hearts(spots, fill=ROSE, outline=True, op=None):
    o = []
    for x, y, s in spots:
        o.append(path(heart_d(x, y, s), fill, OUT if outline else None, 3 if outline else None, op))
        if outline:
            o.append(path("M %s Q %s %s" % (P(x - s * 0.6, y - s * 0.25), P(x - s * 0.55, y - s * 0.7), P(x - s * 0.2, y - s * 0.6)),
                          None, WHITE, max(1.5, s * 0.18), 0.85))
    return "".join(o)


def petals(n, seed=7, color="#ffc0d3", y0=0, y1=H, op=0.9):
    rnd = random.Random(seed)
    o = []
    for i in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(y0, y1)
        r = rnd.uniform(6, 12)
        a = rnd.uniform(0, 180)
        o.append(ellipse(x, y, r, r * 0.55, color, op=op, rot=a))
        o.append(ellipse(x - r * 0.2, y - r * 0.1, r * 0.45, r * 0.2, WHITE, op=0.5, rot=a))
    return "".join(o)






def rain(n, seed=11, color=WHITE, op=0.45, y0=0, y1=H):
    rnd = random.Random(seed)
    d = []
    for i in range(n):
        x, y = rnd.uniform(0, W + 60), rnd.uniform(y0, y1)
        l = rnd.uniform(20, 40)
        d.append("M%s L%s" % (P(x, y), P(x - l * 0.3, y + l)))
    return path("".join(d), None, color, 2.2, op)


def string_lights(x0, y0, x1, y1, sag, n, colors, seed=2, r=5, wire="#5a3a3a"):
    rnd = random.Random(seed)
    mx, my = (x0 + x1) / 2, max(y0, y1) + sag
    o = [path("M %s Q %s %s" % (P(x0, y0), P(mx, my + sag * 0.0), P(x1, y1)), None, wire, 2, 0.8)]
    for i in range(1, n):
        t = i / float(n)
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1
        c = rnd.choice(colors)
        o.append(circle(x, y + 4, r * 2.4, c, op=0.25))
        o.append(circle(x, y + 4, r, c))
    return "".join(o)


# ---- props ---------------------------------------------------------------------------------

def ball(x, y, r, sw=4, rot=0):
    o = [part("M %s C %s %s %s C %s %s %s C %s %s %s C %s %s %s Z" % (
        P(x - r, y), P(x - r, y - r * 0.55), P(x - r * 0.55, y - r), P(x, y - r),
        P(x + r * 0.55, y - r), P(x + r, y - r * 0.55), P(x + r, y),
        P(x + r, y + r * 0.55), P(x + r * 0.55, y + r), P(x, y + r),
        P(x - r * 0.55, y + r), P(x - r, y + r * 0.55), P(x - r, y)), "#f28a2e", sw, amt=0.88)]
    o.append(group(path("M %s L %s M %s Q %s %s M %s Q %s %s" % (
        P(-r, 0), P(r, 0), P(0, -r), P(r * 0.5, 0), P(0, r), P(-r * 0.6, -r * 0.8), P(-r * 0.1, 0), P(-r * 0.6, r * 0.8)),
        None, OUT, sw * 0.7), x, y, rot=rot))
    return "".join(o)


def icecream(x, y, s=1.0, sw=4, scoop=("#ffb3c9", "#fff1c9")):
    cone = "M %s L %s L %s Z" % (P(x - 18 * s, y), P(x + 18 * s, y), P(x, y + 50 * s))
    o = [part(cone, "#e8b070", sw, amt=0.88)]
    o.append(path("M %s L %s M %s L %s" % (P(x - 10 * s, y + 4 * s), P(x + 6 * s, y + 30 * s), P(x + 10 * s, y + 4 * s), P(x - 6 * s, y + 30 * s)),
                  None, shade("#e8b070", 0.25), sw * 0.5))
    o.append(part("M %s C %s %s %s C %s %s %s Z" % (P(x - 22 * s, y + 2 * s), P(x - 26 * s, y - 34 * s), P(x + 26 * s, y - 34 * s),
                                                 P(x + 22 * s, y + 2 * s), P(x + 10 * s, y + 8 * s), P(x - 10 * s, y + 8 * s), P(x - 22 * s, y + 2 * s)),
                  scoop[0], sw, amt=0.86))
    o.append(part("M %s C %s %s %s C %s %s %s Z" % (P(x - 14 * s, y - 22 * s), P(x - 16 * s, y - 50 * s), P(x + 16 * s, y - 50 * s),
                                                 P(x + 14 * s, y - 22 * s), P(x + 6 * s, y - 16 * s), P(x - 6 * s, y - 16 * s), P(x - 14 * s, y - 22 * s)),
                  scoop[1], sw, amt=0.86))
    o.append(circle(x + 2 * s, y - 48 * s, 5 * s, "#e0383e", OUT, sw * 0.7))
    return "".join(o)


def balloon(x, y, r, color, sx, sy, sw=4):
    o = [path("M %s Q %s %s" % (P(x, y + r * 1.15), P((x + sx) / 2 + 20, (y + sy) / 2), P(sx, sy)), None, OUT, 2.5)]
    o.append(part("M %s C %s %s %s C %s %s %s Z" % (P(x, y + r * 1.15), P(x - r * 1.4, y + r * 0.6), P(x - r * 1.1, y - r * 1.2), P(x, y - r * 1.2),
                                                 P(x + r * 1.1, y - r * 1.2), P(x + r * 1.4, y + r * 0.6), P(x, y + r * 1.15)), color, sw, amt=0.86))
    o.append(ellipse(x - r * 0.4, y - r * 0.5, r * 0.22, r * 0.36, WHITE, op=0.7, rot=20))
    o.append(path("M %s L %s L %s Z" % (P(x - 5, y + r * 1.25), P(x + 5, y + r * 1.25), P(x, y + r * 1.1)), color, OUT, 2.5))
    return "".join(o)


def book(x, y, w, h, color, rot=0, sw=4, open_=False):
    if open_:
        d = "M %s L %s L %s L %s Z" % (P(-w, -h / 2), P(0, -h / 2 + 6), P(0, h / 2 + 6), P(-w, h / 2))
        d2 = "M %s L %s L %s L %s Z" % (P(w, -h / 2), P(0, -h / 2 + 6), P(0, h / 2 + 6), P(w, h / 2))
        o = [part(d, WHITE, sw, amt=0.92), part(d2, WHITE, sw, amt=0.92)]
        for i in range(4):
            yy = -h / 2 + 14 + i * (h - 24) / 4.0
            o.append(path("M %s L %s M %s L %s" % (P(-w + 8, yy), P(-8, yy + 4), P(8, yy + 4), P(w - 8, yy)), None, "#c9bcc4", 2.5))
        o.append(path("M %s L %s" % (P(-w - 4, h / 2 + 4), P(w + 4, h / 2 + 4)), None, color, 6))
        return group("".join(o), x, y, rot=rot)
    o = [part("M %s L %s L %s L %s Z" % (P(-w / 2, -h / 2), P(w / 2, -h / 2), P(w / 2, h / 2), P(-w / 2, h / 2)), color, sw, amt=0.9),
         path("M %s L %s" % (P(-w / 2 + 8, -h / 2 + 2), P(-w / 2 + 8, h / 2 - 2)), None, shade(color, 0.3), sw * 0.6),
         rect(-w / 4, -h / 4, w / 2, h / 6, light(color, 0.6))]
    return group("".join(o), x, y, rot=rot)


def cup(x, y, s=1.0, sw=4, color=WHITE, art=True, saucer=True):
    o = []
    if saucer:
        o.append(ellipse(x, y + 26 * s, 40 * s, 9 * s, color, OUT, sw))
    o.append(part("M %s C %s %s %s C %s %s %s Z" % (P(x - 30 * s, y - 14 * s), P(x - 30 * s, y + 20 * s), P(x - 18 * s, y + 28 * s), P(x, y + 28 * s),
                                                 P(x + 18 * s, y + 28 * s), P(x + 30 * s, y + 20 * s), P(x + 30 * s, y - 14 * s)), color, sw, amt=0.9))
    o.append(path("M %s C %s %s %s" % (P(x + 28 * s, y - 6 * s), P(x + 48 * s, y - 8 * s), P(x + 46 * s, y + 16 * s), P(x + 24 * s, y + 14 * s)),
                  None, OUT, sw * 2.4))
    o.append(path("M %s C %s %s %s" % (P(x + 28 * s, y - 6 * s), P(x + 48 * s, y - 8 * s), P(x + 46 * s, y + 16 * s), P(x + 24 * s, y + 14 * s)),
                  None, color, sw))
    o.append(ellipse(x, y - 14 * s, 30 * s, 8 * s, "#b07a4e", OUT, sw))
    if art:
        o.append(path(heart_d(x, y - 14 * s, 8 * s).replace("M", "M", 1), "#f6e7d6"))
        o.append('<path d="%s" fill="#f6e7d6" transform="translate(%s %s) scale(1 0.4) translate(%s %s)"/>' % (
            heart_d(0, 0, 12 * s), f(x), f(y - 14 * s), "0", "0"))
    return "".join(o)


def steam(x, y, s=1.0, op=0.6):
    return "".join(path("M %s C %s %s %s C %s %s %s" % (P(x + dx, y), P(x + dx - 10 * s, y - 16 * s), P(x + dx + 10 * s, y - 26 * s), P(x + dx, y - 40 * s),
                                                       P(x + dx - 10 * s, y - 52 * s), P(x + dx + 6 * s, y - 60 * s), P(x + dx, y - 70 * s)), None, WHITE, 4 * s, op)
                   for dx in (-10 * s, 10 * s))




def umbrella(x, y, r, color, sw=4, rot=0, handle=True):
    o = []
    d = "M %s C %s %s %s" % (P(-r, 0), P(-r, -r * 1.0), P(r, -r * 1.0), P(r, 0))
    scal = ""
    n = 4
    for i in range(n):
        x0 = -r + 2 * r * i / n
        x1 = -r + 2 * r * (i + 1) / n
        scal += " Q %s %s" % (P((x0 + x1) / 2, -r * 0.12), P(x1, 0))
    d_full = "M %s C %s %s %s" % (P(r, 0), P(r, -r * 1.0), P(-r, -r * 1.0), P(-r, 0)) + scal + " Z"
    o.append(part(d_full, color, sw, amt=0.9))
    for i in range(1, n):
        xx = -r + 2 * r * i / n
        o.append(path("M %s Q %s %s" % (P(0, -r * 0.75), P(xx * 0.9, -r * 0.5), P(xx, -r * 0.06)), None, shade(color, 0.25), sw * 0.6))
    if handle:
        o.append(path("M 0 %s L 0 %s Q 0 %s %s %s" % (f(-r * 0.05), f(r * 1.05), f(r * 1.2), f(-r * 0.15), f(r * 1.12)), None, OUT, sw * 2.2))
        o.append(path("M 0 %s L 0 %s Q 0 %s %s %s" % (f(-r * 0.05), f(r * 1.05), f(r * 1.2), f(-r * 0.15), f(r * 1.12)), None, "#8a5a3a", sw * 0.9))
    o.append(circle(0, -r * 0.78, 4, color, OUT, sw * 0.6))
    return group("".join(o), x, y, rot=rot)


def ringbox(x, y, s=1.0, sw=4):
    o = [part("M %s L %s L %s L %s Z" % (P(x - 24 * s, y - 20 * s), P(x + 24 * s, y - 20 * s), P(x + 20 * s, y - 50 * s), P(x - 20 * s, y - 50 * s)), "#c23a6b", sw, amt=0.9),
         path("M %s L %s L %s L %s Z" % (P(x - 20 * s, y - 46 * s), P(x + 20 * s, y - 46 * s), P(x + 18 * s, y - 24 * s), P(x - 18 * s, y - 24 * s)), "#fff0f4"),
         part("M %s L %s L %s L %s Z" % (P(x - 26 * s, y - 20 * s), P(x + 26 * s, y - 20 * s), P(x + 24 * s, y + 8 * s), P(x - 24 * s, y + 8 * s)), "#e05282", sw, amt=0.9),
         ellipse(x, y - 22 * s, 12 * s, 6 * s, None, "#ffcc3a", 4 * s),
         path(star_d(x, y - 30 * s, 8 * s, 4 * s, 4, -90), "#dff6ff", OUT, sw * 0.5),
         sparkle(x + 18 * s, y - 44 * s, 10 * s, "#fffbe0"), sparkle(x - 22 * s, y - 38 * s, 7 * s, "#fffbe0")]
    return "".join(o)




def flower(x, y, r, color, center="#ffe08a", sw=3, n=5, rot=0):
    o = []
    for i in range(n):
        a = math.radians(rot + i * 360.0 / n)
        o.append(ellipse(x + r * 0.6 * math.cos(a), y + r * 0.6 * math.sin(a), r * 0.55, r * 0.42, color, OUT, sw,
                         rot=math.degrees(a)))
    o.append(circle(x, y, r * 0.32, center, OUT, sw * 0.8))
    return "".join(o)



