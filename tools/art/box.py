"""The heroine in her cardboard box, 200 x 200, the box's base centred at the bottom,
facing left: a four-frame hop and a three-frame absorb ("kyu")."""
from svg import (Svg, OUT, WHITE, CREAM, ROSE, DEEP, BOX, BLUSH, path, circle, ellipse, group, part, limb,
                 shade, light, mix, f, heart_d, sparkle_d)
from heads import head, SKIN, SKIN_SH

SW = 4.5
HS = 0.66
CARD = BOX
CARD_IN = "#6f4630"
CARD_FLAP = "#c08a5e"


def _p(*v):
    return " ".join(f(x) for x in v)


def _box_back(open_wide=False, flutter=0):
    o = []
    if open_wide:
        back = "M 54 104 L 40 70 L 160 70 L 146 104 Z"
    else:
        back = "M 54 104 L 60 %s L 140 %s L 146 104 Z" % (f(80 - flutter), f(80 - flutter))
    o.append(part(back, shade(CARD_FLAP, 0.12), SW, amt=0.9))
    o.append(path("M 36 118 L 54 104 L 146 104 L 164 118 Z", CARD_IN, OUT, SW))
    return "".join(o)


def _box_front(open_wide=False, flutter=0):
    o = []
    front = "M 36 118 L 164 118 C 164 140 160 170 158 192 C 158 196 156 198 152 198 L 48 198 C 44 198 42 196 42 192 C 40 170 36 140 36 118 Z"
    o.append(part(front, CARD, SW, amt=0.92, anchor=(0.2, 0.1)))
    # folded-down front flap, tape and a heart sticker
    o.append(path("M 38 120 L 162 120 L 160 134 L 40 134 Z", light(CARD, 0.18)))
    o.append(path("M 40 134 L 160 134", None, shade(CARD, 0.2), 3))
    o.append(path("M 92 134 L 108 134 L 108 196 L 92 196 Z", "#e6c9a2", op=0.75))
    o.append(path(heart_d(130, 160, 11), ROSE, OUT, SW * 0.7))
    o.append(path("M 124 155 Q 127 151 131 153", None, WHITE, 2.5, op=0.8))
    o.append(path("M 52 178 L 64 178 M 52 186 L 70 186", None, shade(CARD, 0.25), 3))
    # side flaps
    if open_wide:
        lf = "M 36 118 L 54 104 L 16 %s L 0 %s Z" % (f(78 - flutter), f(96 - flutter))
        rf = "M 164 118 L 146 104 L 184 %s L 200 %s Z" % (f(78 - flutter), f(96 - flutter))
    else:
        lf = "M 36 118 L 54 104 L 28 %s L 10 %s Z" % (f(86 - flutter), f(102 - flutter * 0.5))
        rf = "M 164 118 L 146 104 L 172 %s L 190 %s Z" % (f(86 - flutter), f(102 - flutter * 0.5))
    o.append(part(lf, CARD_FLAP, SW, amt=0.9))
    o.append(part(rf, CARD_FLAP, SW, amt=0.9))
    return "".join(o)


def _shoulders(x=96, y=0):
    d = "M %s C %s %s %s Z" % (_p(x - 30, 120 + y), _p(x - 30, 100 + y), _p(x + 30, 100 + y), _p(x + 30, 120 + y))
    o = [part(d, ROSE, SW, amt=0.9)]
    o.append(path("M %s L %s L %s Z" % (_p(x - 12, 104 + y), _p(x, 114 + y), _p(x + 12, 104 + y)), CREAM, OUT, SW * 0.6))
    o.append(path("M %s L %s L %s Z M %s L %s L %s Z" % (_p(x, 110 + y), _p(x - 8, 106 + y), _p(x - 8, 114 + y),
                                                        _p(x, 110 + y), _p(x + 8, 106 + y), _p(x + 8, 114 + y)), DEEP))
    return "".join(o)


def _hand(x, y, r=8):
    return circle(x, y, r, SKIN, OUT, SW) + path("M %s L %s M %s L %s" % (_p(x - 3, y + 2), _p(x - 3, y + 7), _p(x + 2, y + 2), _p(x + 2, y + 7)),
                                              None, SKIN_SH, 1.8)


def hop(frame):
    # lift above the ground, squash factors, head dip, hand and flap motion
    lift, sx, sy, dip, flut, hands_up = {
        1: (0, 1.07, 0.9, 6, 0, 0),
        2: (7, 0.95, 1.07, -2, 4, 2),
        3: (16, 1.0, 1.0, -4, 8, 6),
        4: (5, 1.03, 0.96, 2, 3, 2),
    }[frame]
    eyes = "happy" if frame in (1, 3) else "open"
    mouth = "open" if frame != 1 else "smile"
    inner = [_box_back(False, flut),
             _shoulders(96, dip),
             group(head(0, eyes=eyes, mouth=mouth, chibi=True, sw=SW / HS), 96, 72 + dip, HS, rot=-4),
             _box_front(False, flut),
             _hand(66, 119 - hands_up), _hand(126, 119 - hands_up)]
    body = '<g transform="translate(100 %s) scale(%s %s) translate(-100 -198)">%s</g>' % (
        f(198 - lift), f(sx), f(sy), "".join(inner))
    sh = 1 - lift / 40.0
    shadow = ellipse(100, 197, 62 * sh, 5 * sh, OUT, op=0.18)
    lines = ""
    if frame == 3:
        lines = path("M 30 176 L 20 182 M 170 176 L 180 182 M 40 186 L 34 194 M 160 186 L 166 194", None, OUT, 3, op=0.5)
    return shadow + lines + body


def absorb(frame):
    inner = []
    flut = {1: 0, 2: 6, 3: 10}[frame]
    inner.append(_box_back(True, flut))
    if frame == 1:
        hx, hy, tilt, hxo, eyes, mouth, lean = 34, 96, -10, 86, "wide", "o", 0
    elif frame == 2:
        hx, hy, tilt, hxo, eyes, mouth, lean = 46, 100, 6, 100, "tight", "grin", 6
    else:
        hx, hy, tilt, hxo, eyes, mouth, lean = 40, 98, -4, 92, "tight", "open", 2
    inner.append(_shoulders(hxo + 2, 0))
    inner.append(group(head(0, eyes=eyes, mouth=mouth, brows="up", chibi=True, sw=SW / HS, blush=1.4), hxo, 72, HS, rot=tilt))
    inner.append(_box_front(True, flut))
    # both arms over the rim, pulling with both hands
    sl = ROSE
    inner.append(limb("M %s Q %s %s" % (_p(hxo + 14, 120), _p((hxo + hx) / 2 + 14, 116), _p(hx + 18, hy + 14)), 12, shade(sl, 0.08), SW))
    inner.append(_hand(hx + 18, hy + 14, 7.5))
    inner.append(limb("M %s Q %s %s" % (_p(hxo - 14, 116), _p((hxo + hx) / 2, 102), _p(hx, hy)), 12, sl, SW))
    inner.append(_hand(hx, hy, 8))
    # "kyu" effect: lines drawn in toward her hands, a burst and little hearts
    fx = []
    k = {1: 0, 2: 10, 3: 4}[frame]
    for y0, c1 in ((44, 60), (80, 86), (124, 112), (150, 132)):
        fx.append(path("M %s Q %s %s" % (_p(2 + k * 0.3, y0), _p(16 + k, (y0 + hy) / 2 + (c1 - y0) * 0.2), _p(hx - 10 + k * 0.4, hy + (y0 - hy) * 0.25)),
                       None, DEEP, 3, op=0.75, extra='stroke-dasharray="7 5"'))
    for ang in range(3):
        bx = hx - 4 + [-10, 0, 12][ang]
        by = hy - 22 - [0, 8, 2][ang]
        fx.append(path("M %s L %s" % (_p(bx, by), _p(bx + [-5, 0, 5][ang], by - 10)), None, DEEP, 3.5))
    if frame == 3:
        fx.append(path(sparkle_d(22, 120, 10), "#ffe08a", OUT, 2.5))
        fx.append(path(heart_d(18, 70, 8), ROSE, OUT, 2.5))
    if frame == 2:
        fx.append(path("M 20 96 C 8 84 26 72 34 84 C 40 94 26 104 18 96", None, DEEP, 3, op=0.7))
    sx, sy = {1: (1.0, 1.0), 2: (1.06, 0.95), 3: (1.03, 0.98)}[frame]
    body = '<g transform="translate(100 198) scale(%s %s) translate(-100 -198)">%s</g>' % (f(sx), f(sy), "".join(inner))
    shadow = ellipse(100, 197, 66, 5, OUT, op=0.18)
    return shadow + body + "".join(fx)


def box_svg(kind, frame):
    s = Svg(200, 200)
    s.add('<g transform="translate(100 199) scale(0.9) translate(-100 -199)">%s</g>' % (
        hop(frame) if kind == "walk" else absorb(frame)))
    return s.text()
