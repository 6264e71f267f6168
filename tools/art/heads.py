"""Heads of the heroine and the five boyfriends, drawn facing left (three-quarter view) in a
local frame: head centre (0, 0), face about 100 units wide. Mirror with scale(-1 1)."""
from svg import (OUT, INK, ROSE, DEEP, WHITE, CREAM, path, circle, ellipse, group, part,
                 shade, light, mix, f)

SKIN = "#ffe3d3"
SKIN_SH = "#f6c2ad"
CHEEK = "#ff8fae"

PEOPLE = {
    0: dict(hair="#6b3b2a", iris="#a04e3e", brow="#3e1f18"),   # the heroine
    1: dict(hair="#c8632b", iris="#c06418", brow="#8a3e16", accent="#ff9a3c"),
    2: dict(hair="#2c3150", iris="#2f4b8a", brow="#1f2238", accent="#2f4b8a"),
    3: dict(hair="#eeb64c", iris="#c4861a", brow="#b07a28", accent="#f5c518"),
    4: dict(hair="#35202a", iris="#c0283a", brow="#241419", accent="#e0383e"),
    5: dict(hair="#a8876a", iris="#3d8a5e", brow="#7a5a44", accent="#4caf7a"),
}




# ---- hair shapes (back part drawn behind the face, front part over it) -----------------

HAIR = {}

HAIR[0] = dict(
    back="M -57 -6 C -68 -60 -28 -82 8 -80 C 52 -78 74 -46 68 6 C 65 34 70 58 64 82 "
         "C 52 90 32 86 20 80 C 6 84 -20 86 -36 82 C -54 84 -66 72 -64 52 C -62 34 -55 20 -57 -6 Z",
    front="M -50 -4 C -58 -54 -22 -76 10 -74 C 46 -72 68 -46 62 -8 C 60 10 62 30 64 50 "
          "C 56 44 52 30 50 18 C 48 6 46 -4 42 -12 C 40 -4 36 3 30 7 C 32 -5 30 -17 26 -25 "
          "C 20 -13 10 -5 -2 -3 C 2 -11 2 -21 0 -29 C -8 -15 -22 -7 -36 -5 C -32 -11 -30 -19 -30 -25 "
          "C -38 -14 -44 8 -46 42 C -51 32 -52 14 -50 -4 Z",
    shine="M -30 -52 C -16 -62 14 -64 30 -56 C 14 -58 -12 -56 -30 -46 Z",
)

HAIR[1] = dict(
    back="M -50 -10 C -58 -50 -36 -76 0 -78 C 40 -80 66 -54 64 -16 C 64 8 60 28 52 44 "
         "C 46 34 44 20 42 8 Z",
    front="M -50 -6 L -62 -30 L -48 -36 L -56 -62 L -32 -58 L -28 -86 L -6 -68 L 8 -92 L 22 -70 "
          "L 44 -86 L 44 -62 L 68 -66 L 60 -42 L 74 -30 L 58 -20 C 60 -2 58 12 54 24 C 50 14 48 4 44 -4 "
          "L 38 -16 L 30 -2 L 22 -18 L 10 -6 L 2 -22 L -10 -8 L -16 -24 L -28 -10 L -34 -22 L -44 -4 Z",
    shine="M -36 -54 L -20 -60 L -6 -56 L 12 -64 L 26 -58 L 8 -58 L -8 -50 L -22 -54 Z",
)

HAIR[2] = dict(
    back="M -52 -8 C -60 -56 -24 -78 10 -76 C 50 -74 70 -46 64 -4 C 62 16 60 32 54 46 "
         "C 48 36 46 22 44 10 Z",
    front="M -50 6 C -62 -46 -24 -76 12 -74 C 50 -72 68 -44 60 -6 C 58 8 58 20 56 32 "
          "C 52 24 50 12 48 2 C 46 -10 42 -20 36 -28 C 30 -18 22 -12 14 -10 C 18 -18 18 -26 16 -32 "
          "C 2 -18 -18 -10 -34 -4 C -40 0 -44 10 -46 24 C -49 18 -50 12 -50 6 Z",
    shine="M -28 -54 C -10 -64 18 -64 34 -54 C 16 -56 -8 -54 -28 -46 Z",
)

HAIR[3] = dict(
    back="M -56 -2 C -70 -18 -62 -44 -50 -54 C -48 -74 -22 -84 -2 -80 C 14 -92 42 -84 50 -68 "
         "C 70 -62 76 -36 68 -20 C 78 -6 74 18 62 26 C 62 40 56 50 46 52 C 44 36 40 20 36 10 Z",
    front="M -50 0 C -64 -10 -62 -36 -48 -46 C -48 -68 -24 -80 -4 -76 C 12 -88 40 -82 48 -66 "
          "C 66 -60 72 -36 62 -22 C 70 -10 66 10 56 16 C 56 26 52 34 46 38 C 46 24 44 12 40 4 "
          "C 38 -6 36 -12 32 -16 C 30 -8 24 -2 18 0 C 20 -8 20 -16 16 -22 C 12 -12 4 -6 -4 -4 "
          "C -2 -12 -4 -20 -8 -24 C -14 -14 -22 -8 -32 -6 C -30 -12 -30 -18 -32 -22 "
          "C -38 -14 -44 -4 -46 10 C -48 6 -50 4 -50 0 Z",
    extra="M 4 -76 C 2 -92 16 -102 28 -96 C 18 -94 12 -88 14 -78 Z",
    shine="M -34 -50 C -20 -64 6 -68 24 -62 C 8 -60 -14 -56 -34 -44 Z",
)

HAIR[4] = dict(
    back="M -50 -12 C -56 -52 -30 -78 6 -80 C 44 -82 72 -60 78 -34 L 96 -28 L 76 -16 L 90 0 "
         "L 68 0 C 66 16 62 32 54 44 C 48 32 46 18 42 6 Z",
    front="M -48 -8 C -54 -50 -30 -78 4 -80 C 30 -82 56 -76 74 -62 L 100 -60 L 78 -46 L 96 -32 "
          "L 68 -30 C 64 -18 62 -6 60 6 C 56 -2 52 -12 48 -18 L 42 -2 L 32 -22 L 20 -2 L 14 -28 "
          "L -2 -16 C -8 -24 -18 -30 -30 -30 C -36 -24 -40 -16 -42 -8 L -46 6 Z",
    tips="M 78 -60 L 100 -60 L 84 -52 Z M 82 -40 L 96 -32 L 80 -33 Z M 14 -28 L 20 -2 L 23 -13 Z",
    shine="M -30 -62 C -12 -74 22 -76 44 -66 C 24 -68 -6 -66 -30 -54 Z",
)

HAIR[5] = dict(
    # soft, short and parted over the brow: a young man's cut, nothing below the ears
    back="M -54 -4 C -64 -56 -26 -80 8 -78 C 50 -76 70 -50 66 -6 C 64 10 60 22 54 30 "
         "C 50 24 46 16 44 8 Z",
    front="M -50 -2 C -60 -52 -22 -76 10 -74 C 48 -72 68 -46 62 -8 C 60 2 58 10 56 16 "
          "C 53 10 50 4 48 -2 C 46 -8 42 -14 36 -18 C 30 -8 22 -2 12 0 C 18 -10 18 -22 12 -30 "
          "C 6 -36 2 -40 0 -42 C -2 -30 -12 -16 -26 -8 C -34 -4 -40 2 -42 10 "
          "C -44 14 -45 18 -46 22 C -50 16 -51 8 -50 -2 Z",
    shine="M -30 -54 C -14 -64 14 -66 32 -58 C 14 -60 -10 -56 -30 -46 Z",
)


# ---- face parts ----------------------------------------------------------------------

FACE = ("M -44 -18 C -46 -54 46 -58 50 -14 C 54 12 46 30 30 42 C 18 51 4 56 -8 55 "
        "C -20 52 -32 42 -38 30 C -44 18 -45 0 -44 -18 Z")
FACE_CHIBI = "M -48 -12 C -50 -56 50 -58 52 -12 C 54 22 36 48 2 49 C -30 49 -47 24 -48 -12 Z"


def _eye(cx, cy, w, h, iris, kind, chibi, sw, side=1, fem=True):
    """One eye centred on (cx, cy); w, h its half sizes; side +1 puts the outer corner right."""
    o = []
    lash = INK
    k = side

    def X(t):
        return cx + k * w * t

    if kind == "happy":
        return path("M %s %s Q %s %s %s %s" % (f(X(-1)), f(cy + h * 0.25), f(cx), f(cy - h * 0.9),
                                               f(X(1)), f(cy + h * 0.25)), None, lash, sw * 0.9)
    if kind == "closed":
        return (path("M %s %s Q %s %s %s %s" % (f(X(-1)), f(cy), f(cx), f(cy + h * 0.7), f(X(1)), f(cy)),
                     None, lash, sw * 0.9) +
                path("M %s %s L %s %s" % (f(X(0.9)), f(cy + h * 0.05), f(X(1.3)), f(cy - h * 0.25)),
                     None, lash, sw * 0.6))
    if kind == "tight":
        return path("M %s %s L %s %s L %s %s" % (f(X(-0.9)), f(cy - h * 0.55), f(X(0.7)), f(cy), f(X(-0.9)), f(cy + h * 0.55)),
                    None, lash, sw * 0.95)
    if kind == "wink":
        return path("M %s %s Q %s %s %s %s" % (f(X(-1)), f(cy + h * 0.1), f(cx), f(cy - h * 0.6),
                                               f(X(1)), f(cy + h * 0.1)), None, lash, sw * 0.9)
    top = cy - h
    if kind == "half":
        top = cy - h * 0.4
    white = not chibi or kind == "wide"
    if white:
        o.append(path("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(f(v) for v in [
            X(-1.1), cy - h * 0.1,
            X(-0.9), top - h * 0.1, X(0.9), top - h * 0.15, X(1.15), cy - h * 0.35,
            X(1.1), cy + h * 0.6, X(0.5), cy + h * 1.0, cx, cy + h * 1.0,
            X(-0.6), cy + h * 1.0, X(-1.1), cy + h * 0.55, X(-1.1), cy - h * 0.1]), WHITE))
    ir = 0.55 if kind == "wide" else (0.8 if not chibi else 1.0)
    iw, ih = w * ir, h * ir * (1.05 if not chibi else 1.0)
    icx = cx - k * w * 0.08
    icy = cy + h * (0.12 if not chibi else 0.0)
    if kind == "half":
        icy = cy + h * 0.2
    o.append(ellipse(icx, icy, iw, ih, mix(iris, INK, 0.35)))
    o.append(ellipse(icx, icy + ih * 0.18, iw * 0.78, ih * 0.72, iris))
    o.append(ellipse(icx, icy + ih * 0.5, iw * 0.55, ih * 0.32, light(iris, 0.4), op=0.9))
    o.append(ellipse(icx, icy - ih * 0.05, iw * 0.42, ih * 0.48, mix(iris, INK, 0.7)))
    o.append(ellipse(icx - iw * 0.3, icy - ih * 0.42, iw * 0.36, ih * 0.3, WHITE))
    o.append(circle(icx + iw * 0.3, icy + ih * 0.4, iw * 0.17, WHITE))
    if kind == "half":
        o.append(path("M %s %s C %s %s %s %s %s %s L %s %s L %s %s Z" % tuple(f(v) for v in [
            X(-1.25), top + h * 0.1, X(-0.6), top - h * 0.05, X(0.7), top - h * 0.05,
            X(1.3), top, X(1.3), cy - h * 1.4, X(-1.25), cy - h * 1.4]), SKIN))
    y0 = cy - h * 0.3 if kind != "half" else top + h * 0.15
    y1 = cy - h * 0.2 if kind != "half" else top + h * 0.2
    o.append(path("M %s %s C %s %s %s %s %s %s" % tuple(f(v) for v in [
        X(-1.12), y0, X(-0.7), top - h * 0.3, X(0.75), top - h * 0.3, X(1.18), y1]),
        None, lash, sw * ((1.15 if chibi else 1.1) if fem else (0.95 if chibi else 0.9))))
    if fem:
        o.append(path("M %s %s L %s %s" % (f(X(1.1)), f(y1 - h * 0.05), f(X(1.45)), f(y1 - h * 0.2)),
                      None, lash, sw * 0.7))
    return "".join(o)


def _brows(p, mood, chibi, sw):
    c = PEOPLE[p]["brow"]
    y = -10 if chibi else -14
    if mood == "up":
        a = [(-34, y - 2, -26, y - 10, -14, y - 6), (4, y - 8, 16, y - 14, 30, y - 6)]
    elif mood == "cool":
        a = [(-34, y - 6, -26, y - 4, -14, y), (4, y, 16, y - 6, 32, y - 8)]
    elif mood == "smug":
        a = [(-34, y - 4, -26, y - 6, -14, y - 2), (4, y - 2, 16, y - 10, 32, y - 10)]
    elif mood == "soft":
        a = [(-34, y, -26, y - 6, -14, y - 4), (4, y - 4, 16, y - 8, 30, y - 2)]
    else:
        a = [(-35, y - 3, -26, y - 9, -15, y - 5), (4, y - 5, 16, y - 10, 30, y - 4)]
    return "".join(path("M %s %s Q %s %s %s %s" % tuple(f(v) for v in t), None, c, sw * 0.62) for t in a)


def _mouth(kind, chibi, sw):
    x, y = (-4, 32) if chibi else (-5, 36)
    if kind == "grin":
        d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(f(v) for v in [
            x - 10, y - 3, x - 6, y - 2, x + 6, y - 2, x + 11, y - 4, x + 9, y + 10, x - 8, y + 11, x - 10, y - 3])
        t = "M %s %s C %s %s %s %s %s %s" % tuple(f(v) for v in [x - 6, y + 7, x - 2, y + 2, x + 4, y + 2, x + 7, y + 6])
        return path(d, "#b8324f", OUT, sw * 0.6) + path(t, "#ff8aa0") + \
            path("M %s %s L %s %s" % (f(x - 8), f(y - 2), f(x + 9), f(y - 3)), None, WHITE, sw * 0.7)
    if kind == "open":
        d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(f(v) for v in [
            x - 7, y - 1, x - 3, y + 1, x + 4, y + 1, x + 8, y - 2, x + 6, y + 8, x - 5, y + 8, x - 7, y - 1])
        return path(d, "#c4405c", OUT, sw * 0.55) + \
            ellipse(x, y + 5, 4, 2, "#ff8aa0")
    if kind == "o":
        return ellipse(x, y + 3, 5.5, 7, "#c4405c", OUT, sw * 0.55) + ellipse(x, y + 6, 3, 2.5, "#ff8aa0")
    if kind == "smirk":
        return path("M %s %s C %s %s %s %s %s %s" % tuple(f(v) for v in [x - 8, y + 1, x - 2, y + 4, x + 6, y + 2, x + 10, y - 4]),
                    None, OUT, sw * 0.7)
    if kind == "flat":
        return path("M %s %s Q %s %s %s %s" % tuple(f(v) for v in [x - 6, y + 1, x, y + 2, x + 6, y]), None, OUT, sw * 0.7)
    if kind == "wobble":
        return path("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s" % tuple(f(v) for v in [
            x - 9, y + 2, x - 6, y - 3, x - 3, y + 2, x, y + 6, x + 3, y + 1, x + 6, y - 3, x + 9, y + 2]),
            None, OUT, sw * 0.6)
    # small smile
    return path("M %s %s Q %s %s %s %s" % tuple(f(v) for v in [x - 8, y, x, y + 7, x + 8, y - 1]), None, OUT, sw * 0.7)


def _glasses(sw, chibi):
    fr = "#26305a"
    if chibi:
        near = "M 2 2 C 2 -6 28 -6 28 2 C 28 14 26 22 15 22 C 4 22 2 14 2 2 Z"
        far = "M -33 2 C -33 -5 -13 -5 -13 2 C -13 14 -15 21 -23 21 C -31 21 -33 14 -33 2 Z"
        br = "M -13 4 Q -6 0 2 4"
        arm = "M 28 4 L 50 2"
    else:
        near = "M 0 -2 C 0 -8 34 -8 34 -2 C 34 12 32 20 17 20 C 2 20 0 12 0 -2 Z"
        far = "M -36 -2 C -36 -7 -11 -7 -11 -2 C -11 12 -13 19 -24 19 C -35 19 -36 12 -36 -2 Z"
        br = "M -11 1 Q -5 -3 0 1"
        arm = "M 34 0 L 50 -2"
    o = [path(near, WHITE, op=0.18), path(far, WHITE, op=0.18),
         path(near, None, fr, sw * 0.65), path(far, None, fr, sw * 0.65),
         path(br, None, fr, sw * 0.6), path(arm, None, fr, sw * 0.6)]
    # a glint on each lens
    o.append(path("M 6 12 L 14 2" if not chibi else "M 7 14 L 13 6", None, WHITE, sw * 0.55, op=0.85))
    o.append(path("M -30 12 L -25 5" if not chibi else "M -29 14 L -25 8", None, WHITE, sw * 0.45, op=0.75))
    return "".join(o)


def _ribbon(sw):
    # a rose bow on the near side of the heroine's head
    l = "M 34 -58 C 22 -78 6 -70 12 -56 C 16 -48 26 -50 34 -58 Z"
    r = "M 34 -58 C 50 -76 66 -66 58 -52 C 52 -44 42 -48 34 -58 Z"
    o = [part(l, ROSE, sw * 0.8, amt=0.85), part(r, ROSE, sw * 0.8, amt=0.85),
         circle(34, -57, 6, DEEP, OUT, sw * 0.7)]
    return "".join(o)




def head(p, eyes="open", mouth="smile", brows="normal", chibi=False, blush=1.0, sw=5, sweat=False,
         band=False):
    """The whole head of person p (0 heroine, 1..5 boyfriends) facing left."""
    h = HAIR[p]
    c = PEOPLE[p]
    hc = c["hair"]
    o = []
    # back hair
    o.append(part(h["back"], hc, sw, amt=0.9, anchor=(0.3, 0.2)))
    # near ear
    if p not in (0,):
        ex = 51 if chibi else 49
        o.append(ellipse(ex, 12, 9, 13, SKIN, OUT, sw))
        o.append(path("M %s 6 Q %s 12 %s 19" % (f(ex), f(ex + 5), f(ex)), None, SKIN_SH, sw * 0.7))
    # face
    face = FACE_CHIBI if chibi else FACE
    o.append(path(face, SKIN_SH))
    o.append('<path d="%s" fill="%s" transform="translate(-20 -30) scale(0.93) translate(20 30)"/>' % (face, SKIN))
    o.append(path(face, None, OUT, sw))
    # cheeks
    if blush > 0:
        cy = 24 if chibi else 22
        o.append(ellipse(-30 if chibi else -28, cy, 9, 5.5, CHEEK, op=0.55 * blush))
        o.append(ellipse(26, cy, 11, 6, CHEEK, op=0.55 * blush))
        if blush > 1.2:
            for dx in (-34, -28, 20, 27, 34):
                o.append(path("M %s %s L %s %s" % (f(dx + 2), f(cy - 3), f(dx - 2), f(cy + 3)), None, DEEP, sw * 0.35, op=0.6))
    # eyes (one kind for both, or a (far, near) pair)
    e_far, e_near = eyes if isinstance(eyes, tuple) else (eyes, eyes)
    if chibi:
        ey = 12
        fem = p == 0
        o.append(_eye(-24, ey, 7.5, 12.5 if fem else 11.5, c["iris"], e_far, True, sw, -1, fem))
        o.append(_eye(14, ey, 9.5, 13.5 if fem else 12.5, c["iris"], e_near, True, sw, 1, fem))
    else:
        ey = 6
        fem = p == 0
        o.append(_eye(-24, ey, 8.5, 11.5 if fem else 10.5, c["iris"], e_far, False, sw * 0.9, -1, fem))
        o.append(_eye(16, ey, 12, 12.5 if fem else 11.5, c["iris"], e_near, False, sw * 0.9, 1, fem))
        # nose
        o.append(path("M -10 16 Q -14 22 -9 24", None, SKIN_SH, sw * 0.6))
    o.append(_mouth(mouth, chibi, sw))
    # front hair
    o.append(part(h["front"], hc, sw, amt=0.92, anchor=(0.3, 0.15), hl=h.get("shine"), hl_op=0.7))
    if "extra" in h:
        o.append(part(h["extra"], hc, sw * 0.9, amt=0.9))
    # brows show through the fringe
    o.append(_brows(p, brows, chibi, sw))
    if p == 4:
        # one red streak
        o.append(path(h["tips"], "#e0383e"))
    if band:
        d = "M -50 -30 C -30 -48 30 -52 60 -36 L 62 -22 C 30 -38 -28 -34 -48 -16 Z"
        o.append(part(d, PEOPLE[p].get("accent", ROSE), sw * 0.8, amt=0.85))
        o.append(path("M -40 -30 C -20 -42 20 -44 50 -34", None, WHITE, sw * 0.6, op=0.8))
    if p == 2:
        o.append(_glasses(sw, chibi))
    if p == 0:
        o.append(_ribbon(sw))
    if sweat:
        o.append(path("M -56 -30 C -62 -20 -64 -12 -58 -8 C -52 -6 -50 -14 -56 -30 Z", "#bfe3ff", OUT, sw * 0.5))
    return "".join(o)


def back_head(p, sw=5):
    """The head seen from behind (for views over the shoulders)."""
    h = HAIR[p]
    hc = h and PEOPLE[p]["hair"]
    o = []
    o.append(ellipse(-52, 12, 8, 12, SKIN, OUT, sw))
    o.append(ellipse(52, 12, 8, 12, SKIN, OUT, sw))
    shapes = ["M -56 -10 C -60 -62 60 -62 58 -10 C 58 30 42 54 0 56 C -42 54 -58 30 -56 -10 Z"]
    if p in (1, 4):
        shapes.append(h["front"])
    if p == 0:
        shapes.append("M -60 -4 C -66 -60 66 -60 60 -4 C 58 30 66 56 66 76 C 50 90 30 82 0 84 C -30 82 -50 90 -66 76 C -66 56 -58 30 -60 -4 Z")
    if p == 3:
        shapes.append(h["front"])
        shapes.append(h["extra"])
    for d in shapes:
        o.append(path(d, None, OUT, sw * 2))
    for d in shapes:
        o.append(path(d, hc))
    # a soft shade at the nape and a shine on top
    o.append(path("M -40 30 C -20 46 20 46 40 30 C 30 48 -30 48 -40 30 Z", shade(hc), op=0.8))
    o.append(path("M -30 -40 C -14 -50 14 -50 30 -40 C 14 -44 -14 -44 -30 -34 Z", light(hc), op=0.6))
    if p == 0:
        o.append(_ribbon(sw))
    if p == 4:
        o.append(path("M 78 -60 L 100 -60 L 84 -52 Z M 82 -40 L 96 -32 L 80 -33 Z", "#e0383e"))
    return "".join(o)
