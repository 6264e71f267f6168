"""Chibi boyfriends (the "fruits") on a 140 x 160 canvas, feet at the bottom centre,
facing left; and their 240 x 240 portraits live in figures.py."""
import math
from svg import (Svg, OUT, WHITE, CREAM, ROSE, DEEP, SKY, path, circle, ellipse, group, part, limb,
                 shade, light, mix, f, sparkle_d, heart)
from heads import head, SKIN, SKIN_SH, PEOPLE

SW = 4            # outline width on the fruit canvas
HS = 0.57         # head scale
HSW = SW / HS     # outline width inside the scaled head

OUTFIT = {
    1: dict(top="#ff9a3c", trim=CREAM, legs="#ff9a3c", shoe=WHITE, sole="#ff9a3c", sleeve=None),
    2: dict(top="#2f4b8a", trim=WHITE, legs="#4a4f66", shoe="#8a5a3a", sole="#5a3a2a", sleeve="#2f4b8a"),
    3: dict(top="#f5c518", trim=CREAM, legs="#8fb4e6", shoe=WHITE, sole="#f5c518", sleeve="#f5c518"),
    4: dict(top="#e0383e", trim="#2a2230", legs="#2e2533", shoe="#3a2a30", sole="#1e161b", sleeve="#e0383e"),
    5: dict(top=CREAM, trim="#4caf7a", legs="#7a5a44", shoe="#6a4a34", sole="#4a3224", sleeve=CREAM),
}


def _p(*pts):
    return " ".join(f(v) for v in pts)


def _leg(hx, hy, fx, fy, color, shoe, sole, lift=0, sock=None):
    knee_x = (hx + fx) / 2 + 1
    knee_y = (hy + fy) / 2
    d = "M %s Q %s %s" % (_p(hx, hy), _p(knee_x, knee_y), _p(fx, fy - lift))
    o = [limb(d, 13, color, SW)]
    if sock:
        o.append(path("M %s L %s" % (_p(fx - 5, fy - lift - 4), _p(fx + 5, fy - lift - 4)), None, sock, 5))
    # shoe pointing left
    sd = "M %s C %s %s %s C %s %s %s Z" % (
        _p(fx + 7, fy - lift - 6), _p(fx - 4, fy - lift - 9), _p(fx - 14, fy - lift - 4), _p(fx - 13, fy - lift + 1),
        _p(fx - 12, fy - lift + 5), _p(fx + 7, fy - lift + 5), _p(fx + 7, fy - lift - 6))
    o.append(part(sd, shoe, SW, amt=0.85))
    o.append(path("M %s L %s" % (_p(fx - 12, fy - lift + 3), _p(fx + 6, fy - lift + 3)), None, sole, 2.5))
    return "".join(o)


def _arm(sx, sy, hx, hy, sleeve, bend=0, cuff=None, hand=True):
    ex = (sx + hx) / 2 + bend
    ey = (sy + hy) / 2
    d = "M %s Q %s %s" % (_p(sx, sy), _p(ex, ey), _p(hx, hy))
    o = [limb(d, 11, sleeve, SW)]
    if cuff:
        # a band just above the hand
        t = 0.78
        cx = (1 - t) ** 2 * sx + 2 * (1 - t) * t * ex + t * t * hx
        cy = (1 - t) ** 2 * sy + 2 * (1 - t) * t * ey + t * t * hy
        o.append(circle(cx, cy, 6.5, cuff, OUT, SW * 0.75))
    if hand:
        o.append(circle(hx, hy, 6.5, SKIN, OUT, SW))
    return "".join(o)


def _torso(b, cx, top, bottom, lean=0):
    """Torso and outfit of boyfriend b; cx the body centre, top the shoulder line."""
    o = OUTFIT[b]
    w1, w2 = 19, 23
    d = "M %s C %s %s %s C %s %s %s C %s %s %s C %s %s %s Z" % (
        _p(cx - w1 + lean, top), _p(cx - 8 + lean, top - 4), _p(cx + 8 + lean, top - 4), _p(cx + w1 + lean, top),
        _p(cx + w1 + 5, top + 12), _p(cx + w2 + 2, bottom - 12), _p(cx + w2, bottom),
        _p(cx + 10, bottom + 4), _p(cx - 10, bottom + 4), _p(cx - w2, bottom),
        _p(cx - w2 - 2, bottom - 12), _p(cx - w1 - 5 + lean, top + 12), _p(cx - w1 + lean, top))
    s = []
    if b == 1:
        s.append(part(d, o["top"], SW, amt=0.88))
        s.append(path("M %s Q %s %s" % (_p(cx - 9 + lean, top - 2), _p(cx + lean, top + 10), _p(cx + 9 + lean, top - 2)),
                      None, CREAM, 4))
        # number on the chest
        s.append(path("M %s L %s L %s" % (_p(cx - 6, top + 12), _p(cx + 4, top + 12), _p(cx - 2, top + 26)), None, CREAM, 3.5))
        s.append(path("M %s L %s" % (_p(cx - w2 + 3, bottom - 6), _p(cx + w2 - 3, bottom - 6)), None, CREAM, 3))
    elif b == 2:
        s.append(part(d, o["top"], SW, amt=0.88))
        s.append(path("M %s L %s L %s Z" % (_p(cx - 9 + lean, top - 2), _p(cx + lean, top + 18), _p(cx + 9 + lean, top - 2)), WHITE, OUT, SW * 0.6))
        s.append(path("M %s L %s L %s L %s Z" % (_p(cx - 2.5 + lean, top + 2), _p(cx + 2.5 + lean, top + 2),
                                               _p(cx + 3.5 + lean, top + 17), _p(cx - 3.5 + lean, top + 17)), SKY, OUT, SW * 0.45))
        s.append(path("M %s L %s" % (_p(cx + lean, top + 20), _p(cx, bottom + 2)), None, shade(o["top"]), 2.5))
        s.append(circle(cx - 4, top + 26, 1.8, "#d8c070"))
    elif b == 3:
        s.append(part(d, o["top"], SW, amt=0.88))
        # front pocket and drawstrings
        s.append(path("M %s L %s L %s L %s Z" % (_p(cx - 11, bottom - 14), _p(cx + 11, bottom - 14),
                                               _p(cx + 14, bottom - 3), _p(cx - 14, bottom - 3)), shade(o["top"], 0.12), OUT, SW * 0.5))
        s.append(path("M %s L %s M %s L %s" % (_p(cx - 5 + lean, top + 2), _p(cx - 6 + lean, top + 14),
                                             _p(cx + 5 + lean, top + 2), _p(cx + 6 + lean, top + 14)), None, CREAM, 2.5))
        s.append(path("M %s L %s" % (_p(cx - w2 + 2, bottom - 1), _p(cx + w2 - 2, bottom - 1)), None, shade(o["top"]), 3))
    elif b == 4:
        s.append(part(d, o["top"], SW, amt=0.88))
        s.append(path("M %s L %s L %s L %s Z" % (_p(cx - 8 + lean, top - 2), _p(cx + 8 + lean, top - 2),
                                               _p(cx + 6, bottom + 3), _p(cx - 6, bottom + 3)), o["trim"], OUT, SW * 0.5))
        s.append(path("M %s Q %s %s" % (_p(cx - 6 + lean, top + 2), _p(cx, top + 14), _p(cx + 6 + lean, top + 2)), None, "#d8d4e0", 2))
        # big collar turned up
        s.append(path("M %s L %s L %s Z" % (_p(cx - 9 + lean, top - 3), _p(cx - 19 + lean, top - 9), _p(cx - 14 + lean, top + 10)),
                      shade(o["top"], 0.1), OUT, SW * 0.6))
        s.append(path("M %s L %s L %s Z" % (_p(cx + 9 + lean, top - 3), _p(cx + 19 + lean, top - 9), _p(cx + 14 + lean, top + 10)),
                      shade(o["top"], 0.1), OUT, SW * 0.6))
    elif b == 5:
        s.append(part(d, o["top"], SW, amt=0.88))
        # green apron with strap and pocket
        ad = "M %s L %s C %s %s %s C %s %s %s Z" % (
            _p(cx - 11 + lean, top + 6), _p(cx + 11 + lean, top + 6), _p(cx + 16, top + 20), _p(cx + 20, bottom + 6), _p(cx + 19, bottom + 12),
            _p(cx + 6, bottom + 15), _p(cx - 6, bottom + 15), _p(cx - 19, bottom + 12))
        ad = ad[:-1] + "C %s %s %s Z" % (_p(cx - 20, bottom + 6), _p(cx - 16, top + 20), _p(cx - 11 + lean, top + 6))
        s.append(part(ad, "#4caf7a", SW * 0.8, amt=0.88))
        s.append(path("M %s L %s M %s L %s" % (_p(cx - 10 + lean, top + 7), _p(cx - 6 + lean, top - 3),
                                             _p(cx + 10 + lean, top + 7), _p(cx + 6 + lean, top - 3)), None, "#3c8f62", 2.5))
        s.append(path("M %s L %s L %s L %s Z" % (_p(cx - 7, top + 24), _p(cx + 7, top + 24), _p(cx + 7, top + 32), _p(cx - 7, top + 32)),
                      "#3c9a68", OUT, SW * 0.45))
        s.append(path("M %s L %s" % (_p(cx - 9 + lean, top - 1), _p(cx - 2 + lean, top + 3)), None, OUT, 1.5))
    return "".join(s)


def _hood_back(b, cx, top):
    """Yellow hood with little dog ears, lying behind the neck."""
    c = OUTFIT[3]["top"]
    o = [part("M %s C %s %s %s C %s %s %s Z" % (_p(cx - 20, top + 2), _p(cx - 22, top - 14), _p(cx + 22, top - 14), _p(cx + 20, top + 2),
                                             _p(cx + 10, top + 8), _p(cx - 10, top + 8), _p(cx - 20, top + 2)), shade(c, 0.1), SW, amt=0.9)]
    for sx in (-1, 1):
        ex = cx + sx * 22
        o.append(part("M %s C %s %s %s C %s %s %s Z" % (_p(ex - sx * 6, top - 10), _p(ex + sx * 2, top - 16), _p(ex + sx * 12, top - 6),
                                                     _p(ex + sx * 10, top + 6), _p(ex + sx * 6, top + 8), _p(ex - sx * 2, top + 2), _p(ex - sx * 6, top - 10)),
                      "#e0a030", SW * 0.8, amt=0.85))
    return "".join(o)


def figure(b, pose="stand", frame=1):
    """The fruit of boyfriend b on a 140 x 160 canvas."""
    o = OUTFIT[b]
    cx = 70
    ground = 156
    bob = 0
    lean = 0
    eyes, mouth, brows = "open", "smile", "normal"
    if b == 4:
        eyes, mouth, brows = "half", "smirk", "smug"
    if b == 3:
        mouth = "open"
    if b == 1:
        mouth = "grin"
    tilt = 0
    # feet (far, near) and arms (far hand, near hand) as offsets
    far_foot, near_foot = (cx - 6, 0), (cx + 8, 0)
    far_hand, near_hand = (cx - 24, 118), (cx + 24, 118)
    extra_fx = ""
    if pose == "walk":
        ph = (frame - 1) % 4
        if ph == 0:
            far_foot, near_foot = (cx + 13, 0), (cx - 14, 0)
            far_hand, near_hand = (cx - 28, 112), (cx + 26, 120)
        elif ph == 1:
            far_foot, near_foot = (cx - 2, 6), (cx + 4, 0)
            bob = -3
            far_hand, near_hand = (cx - 24, 118), (cx + 22, 118)
        elif ph == 2:
            far_foot, near_foot = (cx - 16, 0), (cx + 15, 0)
            far_hand, near_hand = (cx - 20, 120), (cx + 30, 112)
        else:
            far_foot, near_foot = (cx - 4, 0), (cx + 6, 6)
            bob = -3
            far_hand, near_hand = (cx - 24, 118), (cx + 24, 118)
        tilt = -3
    elif pose == "stand":
        if frame == 2:
            bob = 2
            far_hand, near_hand = (cx - 26, 120), (cx + 26, 120)
    elif pose == "absorbed":
        eyes, mouth, brows = "wide", "o", "up"
        if frame == 1:
            far_foot, near_foot = (cx - 2, 0), (cx + 14, 3)
            far_hand, near_hand = (cx - 30, 80), (cx + 28, 84)
        else:
            far_foot, near_foot = (cx + 4, 2), (cx + 18, 0)
            far_hand, near_hand = (cx - 34, 86), (cx + 24, 78)
    top = 93 + bob
    bottom = 129 + bob
    hip_y = bottom - 4
    parts = []
    # far arm and far leg behind the body
    sl = o["sleeve"] or SKIN
    cuff = {1: o["top"], 3: None}.get(b)
    pockets = b == 4 and pose != "absorbed"
    if pockets:
        parts.append(_arm(cx - 16, top + 5, cx - 20, bottom - 6, sl, bend=-6, hand=False))
    else:
        parts.append(_arm(cx - 16, top + 5, far_hand[0], far_hand[1] + bob, sl, bend=-4, cuff=cuff))
        if b == 2 and pose != "absorbed":
            # a book in the far hand
            bx, by = far_hand[0], far_hand[1] + bob
            parts.append(path("M %s L %s L %s L %s Z" % (_p(bx - 9, by - 12), _p(bx + 5, by - 14), _p(bx + 7, by + 6), _p(bx - 7, by + 8)),
                              SKY, OUT, SW * 0.8))
            parts.append(path("M %s L %s" % (_p(bx - 5, by - 8), _p(bx + 3, by - 9)), None, WHITE, 2))
            parts.append(circle(bx + 2, by + 1, 5.5, SKIN, OUT, SW))
    leg_c = o["legs"] if b != 1 else shade(o["top"], 0.08)
    sock = WHITE if b in (1, 3) else None
    parts.append(_leg(cx - 7, hip_y, far_foot[0], ground - far_foot[1] * 0, shade(leg_c, 0.12), o["shoe"], o["sole"], far_foot[1], sock))
    parts.append(_leg(cx + 7, hip_y, near_foot[0], ground, leg_c, o["shoe"], o["sole"], near_foot[1], sock))
    if b == 1:
        # basketball shorts
        parts.append(part("M %s L %s L %s L %s Z" % (_p(cx - 22, bottom - 8), _p(cx + 22, bottom - 8), _p(cx + 20, bottom + 10), _p(cx - 20, bottom + 10)),
                          shade(o["top"], 0.08), SW, amt=0.88))
        parts.append(path("M %s L %s" % (_p(cx + 14, bottom - 6), _p(cx + 14, bottom + 8)), None, CREAM, 3))
    if b == 3:
        parts.append(_hood_back(b, cx + lean, top))
    parts.append(_torso(b, cx, top, bottom, lean))
    # near arm in front
    if pockets:
        parts.append(_arm(cx + 17, top + 5, cx + 20, bottom - 6, sl, bend=7, hand=False))
        parts.append(path("M %s L %s" % (_p(cx + 13, bottom - 7), _p(cx + 23, bottom - 5)), None, OUT, 2.5))
    else:
        parts.append(_arm(cx + 17, top + 5, near_hand[0], near_hand[1] + bob, sl, bend=5, cuff=cuff))
    # neck and head
    parts.append(path("M %s L %s L %s L %s Z" % (_p(cx - 5, top - 10), _p(cx + 6, top - 10), _p(cx + 6, top + 2), _p(cx - 5, top + 2)), SKIN_SH))
    hy = 60 + bob * 1.3
    parts.append(group(head(b, eyes=eyes, mouth=mouth, brows=brows, chibi=True, sw=HSW, band=(b == 1),
                            sweat=(pose == "absorbed")), cx - 1, hy, HS, rot=tilt))
    body = "".join(parts)
    if pose == "absorbed":
        k = 12 if frame == 1 else 17
        sx = 1.05 if frame == 1 else 1.1
        body = '<g transform="translate(%s %s) skewX(%s) scale(%s %s) translate(%s %s)">%s</g>' % (
            f(cx + 10), f(ground), f(k), f(sx), f(0.96 / sx), f(-cx), f(-ground), body)
        # speed lines on the far side from the box and a surprise mark
        lines = []
        for i, (y, l) in enumerate([(40, 18), (62, 24), (86, 16), (108, 22)]):
            x0 = 118 + (i % 2) * 6 + (frame - 1) * 4
            lines.append(path("M %s L %s" % (_p(x0, y), _p(x0 + l, y + 2)), None, OUT, 3, op=0.7))
        lines.append(path("M 112 14 L 116 30 M 124 10 L 122 28", None, DEEP, 3.5))
        body += "".join(lines)
    shadow = ellipse(cx, ground + 1, 30, 4.5, OUT, op=0.18)
    return shadow + body


def fruit_svg(b, pose, frame):
    s = Svg(140, 160)
    s.add(figure(b, pose, frame))
    return s.text()
