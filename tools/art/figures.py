"""Illustration-proportion figures (about six heads tall) for the stage pictures and the
portraits. Local frame: head centre (0, 0), face ~100 units wide, feet near y 690.
Bodies face the viewer, heads turn left; mirror the whole figure to face right."""
import math
from svg import (OUT, WHITE, CREAM, ROSE, DEEP, SKY, MINT, INK, BLUSH, path, circle, ellipse, group, part, limb,
                 limb2, shade, light, mix, f)
from heads import head, back_head, SKIN, SKIN_SH, PEOPLE


def P(*v):
    return " ".join(f(x) for x in v)


# ---- outfits -----------------------------------------------------------------------

OUTFITS = {
    # heroine
    "hero": dict(kind="f", top=ROSE, inner=CREAM, sleeve=ROSE, skirt="#fff0e8", skirt_trim=BLUSH,
                 legs=SKIN, shoe=DEEP, sock=WHITE, bow=DEEP),
    "hero_apron": dict(kind="f", top=ROSE, inner=CREAM, sleeve=ROSE, skirt="#fff0e8", skirt_trim=BLUSH,
                       legs=SKIN, shoe=DEEP, sock=WHITE, bow=DEEP, apron=MINT),
    "hero_yukata": dict(kind="fy", top="#ff8fb0", pattern=WHITE, obi="#fff2b8", sleeve="#ff8fb0", legs=SKIN,
                        shoe="#a8754f", sock=WHITE),
    "hero_coat": dict(kind="f", top="#f7efe6", inner=ROSE, sleeve="#f7efe6", skirt=ROSE, skirt_trim=DEEP,
                      legs=SKIN, shoe=DEEP, sock=None, bow=None, scarf=ROSE),
    # school: a sailor uniform, navy collar and skirt, a red scarf
    "hero_uniform": dict(kind="f", top=WHITE, inner=WHITE, sleeve=WHITE, skirt="#34407a", skirt_trim="#4a579a",
                         legs=SKIN, shoe="#5a3a2a", sock="#34407a", sailor="#34407a", bow="#e0383e"),
    # dates and endings: one-piece dresses with a white collar
    "hero_dress_mint": dict(kind="f", top="#8fd8bf", inner="#8fd8bf", sleeve="#8fd8bf", skirt="#8fd8bf",
                            skirt_trim=WHITE, legs=SKIN, shoe="#c08a5e", sock=None, dress=True),
    "hero_dress_sky": dict(kind="f", top="#a9d3f5", inner="#a9d3f5", sleeve="#a9d3f5", skirt="#a9d3f5",
                           skirt_trim=WHITE, legs=SKIN, shoe=DEEP, sock=WHITE, dress=True),
    "hero_dress_spring": dict(kind="f", top="#ffc7d8", inner="#ffc7d8", sleeve=CREAM, skirt="#ffc7d8",
                              skirt_trim=WHITE, legs=SKIN, shoe="#c08a5e", sock=None, dress=True, cardi=CREAM),
    # boyfriends
    "yota": dict(kind="m", top="#ff9a3c", inner=WHITE, sleeve="#ff9a3c", stripe=CREAM, legs="#b7ab9a",
                 shoe=WHITE, jacket=True),
    "yota_jersey": dict(kind="m", top="#ff9a3c", inner=None, sleeve=None, stripe=CREAM, legs=SKIN,
                        shoe=WHITE, jersey=True, shorts=True, sock=WHITE),
    "ao": dict(kind="m", top="#2f4b8a", inner=WHITE, sleeve="#2f4b8a", tie=SKY, legs="#575d74",
               shoe="#8a5a3a", blazer=True),
    "ao_knit": dict(kind="m", top="#2f4b8a", inner=WHITE, sleeve="#2f4b8a", legs="#8a8fa5",
                    shoe="#8a5a3a", knit=True),
    "haru": dict(kind="m", top="#f5c518", inner=None, sleeve="#f5c518", legs="#8fb4e6", shoe=WHITE, hoodie=True),
    "haru_blazer": dict(kind="m", top="#d9c79a", inner=WHITE, sleeve="#d9c79a", tie="#f5c518", legs="#5a5f7a",
                        shoe="#8a5a3a", blazer=True),
    "haru_yukata": dict(kind="my", top="#f5c518", pattern="#fff3b0", obi="#7a5a44", sleeve="#f5c518",
                        legs=SKIN, shoe="#a8754f"),
    "ren": dict(kind="m", top="#e0383e", inner="#2a2230", sleeve="#e0383e", legs="#2e2533", shoe="#3a2a30",
                jacket=True, chain=True, collar=True),
    "ren_shirt": dict(kind="m", top="#2a2230", inner="#2a2230", sleeve="#2a2230", legs="#2e2533", shoe="#3a2a30",
                      knit=True),
    "minato": dict(kind="m", top=CREAM, inner=None, sleeve=CREAM, legs="#7a5a44", shoe="#6a4a34",
                   apron="#4caf7a", rolled=True),
    "minato_cardi": dict(kind="m", top="#4caf7a", inner=CREAM, sleeve="#4caf7a", legs="#8a6a50",
                         shoe="#6a4a34", cardi=True),
}


def _hand(x, y, ang, s=1.0, sw=5, kind="open", skin=SKIN):
    """A hand at the wrist (x, y) whose fingers point at angle ang (degrees, 0 = +x, 90 = down):
    a palm that narrows to the wrist, fingers with their gaps, and a thumb on its +y side."""
    k = 1.0 / s
    if kind == "fist":
        body = ("M 0 -9 C 6 -14 20 -15 27 -11 C 33 -8 34 8 28 12 C 20 16 6 14 0 9 Z")
        knuckles = "M 22 -8 C 26 -6 27 -2 26 1 M 22 2 C 26 4 26 8 24 10"
        thumb = "M 8 8 C 12 16 22 16 24 10 C 20 10 14 8 10 4"
    else:
        body = ("M 0 -8 C 6 -12 16 -13 22 -12 C 30 -12 38 -8 38 -3 C 38 1 34 2 30 2 C 35 4 36 9 31 11 "
                "C 25 14 12 13 0 8 Z")
        knuckles = "M 24 -4 L 35 -4 M 22 3 L 30 4"
        thumb = "M 6 7 C 10 16 20 20 26 17 C 28 15 24 12 18 10 C 14 8 12 6 10 3"
    o = [path(body, skin, OUT, sw * k), path(thumb, skin, OUT, sw * 0.85 * k),
         path(knuckles, None, SKIN_SH, sw * 0.5 * k)]
    return '<g transform="translate(%s %s) rotate(%s) scale(%s)">%s</g>' % (f(x), f(y), f(ang), f(s), "".join(o))


def _shoe(x, y, color, sw, d=-1, s=1.0):
    """A shoe at ankle (x, y), toe toward d (-1 left, +1 right)."""
    k = d
    sd = "M %s C %s %s %s C %s %s %s Z" % (
        P(x - k * 14 * s, y - 6 * s), P(x + k * 8 * s, y - 14 * s), P(x + k * 30 * s, y - 4 * s), P(x + k * 30 * s, y + 10 * s),
        P(x + k * 28 * s, y + 18 * s), P(x - k * 16 * s, y + 18 * s), P(x - k * 14 * s, y - 6 * s))
    return part(sd, color, sw, amt=0.86) + path("M %s L %s" % (P(x + k * 28 * s, y + 14 * s), P(x - k * 14 * s, y + 14 * s)),
                                                None, shade(color, 0.3), sw * 0.6)


class Pose:
    """Joint positions of a figure (viewer's left = L)."""

    def __init__(self, **kw):
        self.armL = kw.get("armL", [(-66, 112), (-84, 220), (-86, 320)])
        self.armR = kw.get("armR", [(68, 112), (88, 220), (90, 320)])
        self.legL = kw.get("legL", [(-30, 350), (-34, 520), (-36, 660)])
        self.legR = kw.get("legR", [(30, 350), (34, 520), (36, 660)])
        self.handL = kw.get("handL", None)     # angle override
        self.handR = kw.get("handR", None)
        self.frontL = kw.get("frontL", True)   # arm drawn over the torso
        self.frontR = kw.get("frontR", True)
        self.hideL = kw.get("hideL", False)
        self.hideR = kw.get("hideR", False)
        self.feet = kw.get("feet", -1)
        self.head_rot = kw.get("head_rot", 0)
        self.head_dx = kw.get("head_dx", 0)
        self.head_dy = kw.get("head_dy", 8)
        self.legs = kw.get("legs", True)
        self.kindL = kw.get("kindL", "open")
        self.kindR = kw.get("kindR", "open")


def _angle(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


def arm_svg(o, pts, side, sw, ang=None, kind="open", female=False):
    s, e, w = pts
    width = 28 if female else 34
    sleeve = o.get("sleeve") or SKIN
    out = []
    fore = 0.84
    if o.get("jersey") or o.get("short"):
        out.append(limb2([s, e, w], [width - 2, (width - 2) * fore], SKIN, sw))
        cx = e[0] + (w[0] - e[0]) * 0.8
        cy = e[1] + (w[1] - e[1]) * 0.8
        out.append(circle(cx, cy, width / 2, o["top"], OUT, sw * 0.8))
        # short sleeve or bare shoulder
        if o.get("jersey"):
            pass
        else:
            mid = ((s[0] + e[0]) / 2, (s[1] + e[1]) / 2)
            out.append(limb("M %s L %s" % (P(*s), P(*mid)), width + 4, sleeve, sw))
    elif o.get("rolled"):
        out.append(limb("M %s L %s" % (P(*e), P(*w)), width - 8, SKIN, sw))
        rx, ry = e[0] + (w[0] - e[0]) * 0.14, e[1] + (w[1] - e[1]) * 0.14
        out.append(limb("M %s L %s" % (P(*s), P(rx, ry)), width, sleeve, sw))
        rx2, ry2 = e[0] + (w[0] - e[0]) * 0.16, e[1] + (w[1] - e[1]) * 0.16
        out.append(limb("M %s L %s" % (P(e[0] + (w[0] - e[0]) * 0.04, e[1] + (w[1] - e[1]) * 0.04), P(rx2, ry2)), width - 4,
                        shade(sleeve, 0.08), sw))
    elif o["kind"] in ("fy", "my"):
        out.append(limb2([s, e, w], [width, width * fore], sleeve, sw))
        # wide yukata sleeve hanging from the forearm
        ex, ey = e
        out.append(part("M %s L %s C %s %s %s Z" % (P(ex - 10, ey - 10), P(ex + 10, ey + 10), P(ex + 10, ey + 70), P(ex - 30, ey + 80),
                                                  P(ex - 10, ey - 10)), sleeve, sw, amt=0.9))
    else:
        out.append(limb2([s, e, w], [width, width * fore], sleeve, sw))
        if o.get("stripe"):
            out.append(path("M %s L %s L %s" % (P(*s), P(*e), P(*w)), None, o["stripe"], 5,
                            extra='transform="translate(%s 0)"' % f(6 if side > 0 else -6)))
        # cuff
        cx = e[0] + (w[0] - e[0]) * 0.82
        cy = e[1] + (w[1] - e[1]) * 0.82
        out.append(circle(cx, cy, width * fore / 2 + 1, shade(sleeve, 0.1), OUT, sw * 0.8))
    a = ang if ang is not None else _angle(e, w)
    out.append(_hand(w[0], w[1], a, 0.92 if female else 1.0, sw, kind))
    return "".join(out)


def leg_svg(o, pts, sw, female=False, feet=-1):
    h, k, a = pts
    width = 34 if female else 42
    c = o["legs"]
    out = [limb2([h, k, a], [width, width * 0.8], c, sw)]
    if o.get("sock"):
        out.append(limb("M %s L %s" % (P(a[0] + (k[0] - a[0]) * 0.1, a[1] + (k[1] - a[1]) * 0.1), P(*a)), width - 2, o["sock"], sw))
    out.append(_shoe(a[0], a[1] + 8, o["shoe"], sw, feet, 0.92 if female else 1.0))
    return "".join(out)


MALE_TORSO = ("M -22 78 C -42 84 -72 88 -82 108 C -88 132 -78 172 -72 204 C -68 244 -64 292 -64 336 "
              "L 66 336 C 66 292 70 244 74 204 C 80 172 90 132 84 108 C 74 88 44 84 24 78 Z")
FEM_TORSO = ("M -18 78 C -34 84 -58 86 -66 104 C -72 126 -62 160 -56 190 C -50 220 -48 248 -48 272 "
             "L 50 272 C 50 248 52 220 58 190 C 64 160 74 126 68 104 C 60 86 36 84 20 78 Z")


def torso_svg(o, sw, view="front"):
    k = o["kind"]
    out = []
    if k in ("m", "my"):
        T = MALE_TORSO
        if k == "my":
            out.append(part(T, o["top"], sw, amt=0.92))
            # crossed collar and belt
            out.append(path("M -24 80 L 30 200 M 24 80 L 6 150", None, shade(o["top"], 0.3), sw * 1.2))
            out.append(path("M -24 80 L 30 200", None, light(o["top"], 0.5), sw * 0.6))
            for (x, y) in ((-40, 150), (40, 130), (-30, 250), (44, 270), (0, 300)):
                out.append(path("M %s L %s M %s L %s" % (P(x - 8, y), P(x + 8, y), P(x, y - 8), P(x, y + 8)), None, o["pattern"], 3, op=0.8))
            out.append(part("M -70 230 L 72 230 L 70 268 L -68 268 Z", o["obi"], sw, amt=0.9))
            return "".join(out)
        if view == "back":
            out.append(part(T, o["top"], sw, amt=0.92))
            if o.get("hoodie"):
                out.append(part("M -40 84 C -50 120 50 120 40 84 C 30 70 -30 70 -40 84 Z", shade(o["top"], 0.1), sw, amt=0.9))
            if o.get("apron"):
                out.append(path("M -60 250 L 60 250", None, o["apron"], 9))
                out.append(path("M -6 250 L -24 290 M 6 250 L 24 290", None, o["apron"], 7))
            if o.get("stripe") and o.get("jersey"):
                out.append(path("M -30 160 L -10 160 L -22 220", None, CREAM, 8))
            return "".join(out)
        if o.get("jersey"):
            tank = ("M -30 78 C -36 96 -46 120 -64 130 C -66 170 -64 220 -64 336 L 66 336 C 66 220 68 170 66 130 "
                    "C 48 120 38 96 32 78 C 16 100 -14 100 -30 78 Z")
            out.append(part(tank, o["top"], sw, amt=0.92))
            out.append(path("M -28 82 C -12 104 14 104 30 82", None, CREAM, 7))
            out.append(path("M -30 150 L -6 150 L -20 214", None, CREAM, 9))
            out.append(path("M 8 150 L 30 150 L 16 214", None, CREAM, 9))
            return "".join(out)
        inner = o.get("inner")
        if o.get("jacket") or o.get("blazer") or o.get("cardi"):
            out.append(part(T, inner, sw, amt=0.92))
            if o.get("chain"):
                out.append(path("M -18 96 C -14 150 16 150 20 96", None, "#d8d4e0", 3.5))
                out.append(circle(2, 146, 6, "#d8d4e0", OUT, sw * 0.5))
            if o.get("tie"):
                out.append(path("M -6 90 L 8 90 L 12 196 L 1 212 L -10 196 Z", o["tie"], OUT, sw * 0.6))
                out.append(path("M -8 84 L 10 84 L 8 96 L -6 96 Z", shade(o["tie"], 0.15), OUT, sw * 0.6))
            if not o.get("blazer") and not o.get("chain"):
                out.append(path("M -20 80 Q 2 100 24 80", None, shade(inner, 0.15), sw * 0.8))
            lp = ("M -22 78 C -42 84 -72 88 -82 108 C -88 132 -78 172 -72 204 C -68 244 -64 292 -64 336 L -20 336 "
                  "C -20 260 -24 180 -30 130 C -34 110 -30 90 -22 78 Z")
            rp = ("M 24 78 C 44 84 74 88 84 108 C 90 132 80 172 74 204 C 70 244 66 292 66 336 L 22 336 "
                  "C 22 260 26 180 32 130 C 36 110 32 90 24 78 Z")
            if o.get("blazer"):
                lp = lp.replace("L -20 336 C -20 260 -24 180 -30 130", "L 2 336 C 2 280 0 230 -4 210")
                rp = rp.replace("L 22 336 C 22 260 26 180 32 130", "L 4 336 C 4 280 6 230 8 210")
            out.append(part(lp, o["top"], sw, amt=0.92))
            out.append(part(rp, o["top"], sw, amt=0.92, anchor=(0.1, 0.2)))
            if o.get("collar"):
                out.append(part("M -24 76 L -52 60 L -46 118 L -30 108 Z", shade(o["top"], 0.08), sw, amt=0.9))
                out.append(part("M 26 76 L 54 60 L 48 118 L 32 108 Z", shade(o["top"], 0.08), sw, amt=0.9))
            elif o.get("blazer"):
                out.append(path("M -22 80 L -40 150 L -24 140 L -6 212", None, OUT, sw * 0.7))
                out.append(path("M 24 80 L 42 150 L 26 140 L 8 212", None, OUT, sw * 0.7))
                out.append(circle(-8, 262, 5, "#d8c070", OUT, sw * 0.5))
                out.append(circle(-8, 300, 5, "#d8c070", OUT, sw * 0.5))
                out.append(path("M 30 250 L 60 250", None, OUT, sw * 0.6))
                out.append(path("M 36 120 L 52 116 L 54 124", None, SKY, 4))
            if o.get("stripe"):
                out.append(path("M -20 100 L -22 336 M 22 100 L 24 336", None, o["stripe"], 5))
            if o.get("cardi"):
                for y in (180, 230, 280):
                    out.append(circle(-24, y, 4.5, CREAM, OUT, sw * 0.45))
            return "".join(out)
        if o.get("knit"):
            out.append(part(T, o["top"], sw, amt=0.92))
            out.append(path("M -24 80 L 0 120 L 26 80 Z", WHITE, OUT, sw * 0.7))
            out.append(path("M -64 320 L 66 320", None, shade(o["top"], 0.2), sw))
            return "".join(out)
        if o.get("hoodie"):
            out.append(part(T, o["top"], sw, amt=0.92))
            out.append(part("M -40 232 L 42 232 L 54 300 L -52 300 Z", shade(o["top"], 0.1), sw * 0.8, amt=0.9))
            out.append(path("M -14 90 L -18 150 M 16 90 L 20 150", None, CREAM, 5))
            out.append(circle(-18, 154, 5, CREAM, OUT, sw * 0.5))
            out.append(circle(20, 154, 5, CREAM, OUT, sw * 0.5))
            out.append(path("M -64 326 L 66 326", None, shade(o["top"], 0.25), sw * 1.2))
            return "".join(out)
        # plain shirt with an apron
        out.append(part(T, o["top"], sw, amt=0.92))
        out.append(path("M -22 80 L -4 110 L 0 96 L 4 110 L 24 80", None, OUT, sw * 0.7))
        for y in (130, 170):
            out.append(circle(0, y, 3.5, WHITE, OUT, sw * 0.4))
        if o.get("apron"):
            ap = "M -40 130 L 42 130 C 50 200 64 280 70 380 L -68 380 C -62 280 -48 200 -40 130 Z"
            out.append(part(ap, o["apron"], sw, amt=0.92))
            out.append(path("M -38 132 L -20 80 M 40 132 L 22 80", None, shade(o["apron"], 0.15), 7))
            out.append(part("M -24 270 L 26 270 L 28 320 L -26 320 Z", shade(o["apron"], 0.08), sw * 0.7, amt=0.9))
            out.append(path("M -40 180 L 44 180", None, shade(o["apron"], 0.2), 4))
        return "".join(out)
    # the heroine
    T = FEM_TORSO
    if k == "fy":
        yk = ("M -18 78 C -34 84 -58 86 -66 104 C -72 126 -62 160 -56 190 C -52 260 -56 400 -60 640 "
              "L 62 640 C 58 400 54 260 58 190 C 64 160 74 126 68 104 C 60 86 36 84 20 78 Z")
        if view == "back":
            out.append(part(yk, o["top"], sw, amt=0.93))
            out.append(part("M -40 200 C -70 170 -70 250 -40 232 L 40 232 C 70 250 70 170 40 200 Z", o["obi"], sw, amt=0.9))
            return "".join(out)
        out.append(part(yk, o["top"], sw, amt=0.93))
        out.append(path("M -20 80 L 34 220 L 44 640", None, shade(o["top"], 0.25), sw * 0.9))
        out.append(path("M 20 80 L 4 140", None, shade(o["top"], 0.25), sw * 0.9))
        for (x, y) in ((-30, 140), (30, 120), (-20, 300), (10, 380), (-34, 460), (30, 520), (-10, 580)):
            out.append(circle(x, y, 9, o["pattern"], op=0.85))
            out.append(circle(x, y, 3.5, DEEP, op=0.6))
        out.append(part("M -58 200 L 60 200 L 58 248 L -56 248 Z", o["obi"], sw, amt=0.9))
        out.append(path("M -56 224 L 58 224", None, ROSE, 4))
        return "".join(out)
    skirt = ("M -48 262 C -70 330 -92 400 -98 460 C -60 478 60 478 100 460 C 94 400 72 330 50 262 Z")
    if view == "back":
        out.append(part(skirt, o["skirt"], sw, amt=0.93))
        out.append(part(T, o["top"], sw, amt=0.92))
        if o.get("apron"):
            out.append(path("M -48 250 L 50 250", None, o["apron"], 8))
            out.append(path("M -4 250 L -18 286 M 4 250 L 18 286", None, o["apron"], 6))
        return "".join(out)
    out.append(part(skirt, o["skirt"], sw, amt=0.93))
    out.append(path("M -94 446 C -50 462 50 462 96 446", None, o["skirt_trim"], 7))
    for x in (-40, 0, 40):
        out.append(path("M %s 290 L %s 460" % (f(x * 0.5), f(x * 1.4)), None, shade(o["skirt"], 0.12), 3))
    out.append(part(T, o["inner"], sw, amt=0.92))
    # cardigan panels
    lp = ("M -18 78 C -34 84 -58 86 -66 104 C -72 126 -62 160 -56 190 C -50 220 -48 248 -48 272 L -12 272 "
          "C -14 220 -18 160 -22 120 C -24 100 -22 88 -18 78 Z")
    rp = ("M 20 78 C 36 84 60 86 68 104 C 74 126 64 160 58 190 C 52 220 50 248 50 272 L 14 272 "
          "C 16 220 20 160 24 120 C 26 100 24 88 20 78 Z")
    panels = o.get("cardi") or (None if o.get("dress") or o.get("sailor") else o["top"])
    if o.get("dress"):
        # a round white collar and a ribbon at the waist
        out.append(path("M 1 244 L 1 262", None, shade(o["top"], 0.2), sw * 0.6))
        out.append(path("M -46 250 C -20 258 22 258 48 250", None, light(o["top"], 0.5), 8))
    if panels:
        out.append(part(lp, panels, sw, amt=0.92))
        out.append(part(rp, panels, sw, amt=0.92, anchor=(0.1, 0.2)))
        for y in (170, 215, 255):
            out.append(circle(-16, y, 4, WHITE, OUT, sw * 0.4))
    if o.get("dress"):
        out.append(part("M -26 78 C -30 100 -10 108 1 94 C 12 108 32 100 28 78 C 12 88 -10 88 -26 78 Z", WHITE, sw * 0.8, amt=0.9))
    if o.get("sailor"):
        c = o["sailor"]
        out.append(part("M -20 78 C -40 84 -62 88 -66 110 L -44 142 L 1 184 L 46 142 L 68 110 C 62 88 40 84 22 78 "
                        "L 1 150 Z", c, sw, amt=0.92))
        out.append(path("M -58 112 L -40 138 L 1 172 L 42 138 L 60 112", None, WHITE, 4))
        out.append(path("M 1 150 L -14 196 L 1 186 L 16 196 Z", o["bow"], OUT, sw * 0.6))
        out.append(path("M 1 150 L -22 140 L -20 162 Z M 1 150 L 24 140 L 22 162 Z", o["bow"], OUT, sw * 0.6))
        out.append(circle(1, 150, 6, shade(o["bow"], 0.1), OUT, sw * 0.5))
    if o.get("bow") and not o.get("sailor"):
        out.append(path("M 1 98 L -20 86 L -20 112 Z M 1 98 L 22 86 L 22 112 Z", o["bow"], OUT, sw * 0.6))
        out.append(circle(1, 98, 6, shade(o["bow"], 0.1), OUT, sw * 0.5))
    if o.get("scarf"):
        out.append(part("M -30 70 C -10 96 14 96 34 70 C 40 84 38 100 30 110 C 10 120 -10 120 -28 110 C -36 100 -38 84 -30 70 Z",
                        o["scarf"], sw, amt=0.9))
        out.append(part("M 10 108 L 30 110 L 34 190 L 14 186 Z", o["scarf"], sw, amt=0.9))
    if o.get("apron"):
        ap = "M -30 150 L 32 150 C 40 200 56 300 76 420 C 30 440 -30 440 -74 420 C -54 300 -38 200 -30 150 Z"
        out.append(part(ap, o["apron"], sw, amt=0.92))
        out.append(path("M -28 152 L -14 84 M 30 152 L 16 84", None, shade(o["apron"], 0.2), 6))
        out.append(path(heartish(0, 330, 14), ROSE))
    return "".join(out)


def heartish(cx, cy, s):
    from svg import heart_d
    return heart_d(cx, cy, s)


def neck_svg(sw, female=False):
    w = 16 if female else 20
    d = "M %s 30 L %s 30 L %s 92 C %s 100 %s 100 %s 92 Z" % (f(-w + 4), f(w + 6), f(w + 6), f(w), f(-w + 2), f(-w + 4))
    return path(d, SKIN_SH) + path("M %s 30 L %s 88 M %s 30 L %s 88" % (f(-w + 4), f(-w + 4), f(w + 6), f(w + 6)), None, OUT, sw)


def figure(p, outfit, pose=None, view="front", sw=5, expr=None, props_front="", props_back="", band=False):
    """A whole figure of person p in outfit, as SVG in the local frame."""
    pose = pose or Pose()
    o = OUTFITS[outfit]
    female = o["kind"] in ("f", "fy")
    expr = dict(expr or {})
    out = [props_back]
    arms_back = []
    arms_front = []
    for pts, side, fr, hide, ang, kind in ((pose.armL, -1, pose.frontL, pose.hideL, pose.handL, pose.kindL),
                                           (pose.armR, 1, pose.frontR, pose.hideR, pose.handR, pose.kindR)):
        if hide:
            continue
        a = arm_svg(o, pts, side, sw, ang, kind, female)
        (arms_front if fr else arms_back).append(a)
    out += arms_back
    if pose.legs and o["kind"] not in ("fy",):
        for pts in (pose.legL, pose.legR):
            out.append(leg_svg(o, pts, sw, female, pose.feet))
    elif o["kind"] == "fy" and pose.legs:
        for x in (-24, 24):
            out.append(_shoe(x + pose.feet * 4, 650, o["shoe"], sw, pose.feet, 0.9))
    if o.get("shorts"):
        sd = "M -66 300 L 68 300 L 76 440 L 10 446 L 2 404 L -6 446 L -74 440 Z"
        out.append(part(sd, o["top"], sw, amt=0.93))
        out.append(path("M -66 320 L -72 436 M 68 320 L 74 436", None, CREAM, 7))
    if o["kind"] == "my" and pose.legs:
        # long yukata over the legs
        yd = "M -64 300 C -66 400 -66 520 -62 640 L 64 640 C 66 520 68 400 66 300 Z"
        out.append(part(yd, o["top"], sw, amt=0.93))
        out.append(path("M 20 300 L 30 640", None, shade(o["top"], 0.25), sw * 0.9))
        for x in (-24, 28):
            out.append(_shoe(x + pose.feet * 4, 652, o["shoe"], sw, pose.feet, 1.0))
    out.append(neck_svg(sw, female))
    out.append(torso_svg(o, sw, view))
    hd = head(p, sw=sw, band=band, **expr) if view == "front" else back_head(p, sw)
    hs = 0.95 if female else 1.0
    out.append(group(hd, pose.head_dx, pose.head_dy, hs, rot=pose.head_rot))
    if o.get("hoodie") and view == "front":
        # the hood lying behind the neck shows as a rim around it
        pass
    out += arms_front
    out.append(props_front)
    return "".join(out)
