"""Props of the stage pictures that the story keeps coming back to: her cardboard box (she sits
in it at every first meeting and it comes along to every ending), and the few things single
scenes call for (roses, a diploma, coffee beans, his jacket on her shoulders)."""
from svg import (OUT, WHITE, CREAM, ROSE, DEEP, BOX, path, circle, ellipse, rect, group, part, shade, light, f,
                 heart_d)
from figures import Pose, _hand
from pictures import fig, PX

CARD_IN = "#6f4630"
CARD_FLAP = "#c08a5e"
TAPE = "#e6c9a2"


def _p(*v):
    return " ".join(f(x) for x in v)


def box_back(w=272, rim=0, sw=5, flaps=True):
    """What lies behind whoever sits in the box: its dark inside and the flaps standing open.
    Local frame: the rim's centre at (0, rim), w wide."""
    h = w / 2
    o = []
    if flaps:
        o.append(part("M %s L %s L %s L %s Z" % (_p(-h * 0.78, rim - 34), _p(-h * 0.7, rim - 104), _p(h * 0.7, rim - 104),
                                                 _p(h * 0.78, rim - 34)), shade(CARD_FLAP, 0.12), sw, amt=0.9))
        o.append(part("M %s L %s L %s L %s Z" % (_p(-h, rim), _p(-h * 0.8, rim - 34), _p(-h * 1.42, rim - 70),
                                                 _p(-h * 1.6, rim - 22)), CARD_FLAP, sw, amt=0.9))
        o.append(part("M %s L %s L %s L %s Z" % (_p(h, rim), _p(h * 0.8, rim - 34), _p(h * 1.42, rim - 70),
                                                 _p(h * 1.6, rim - 22)), CARD_FLAP, sw, amt=0.9))
    o.append(path("M %s L %s L %s L %s Z" % (_p(-h, rim), _p(-h * 0.8, rim - 34), _p(h * 0.8, rim - 34), _p(h, rim)),
                  CARD_IN, OUT, sw))
    return "".join(o)


def box_front(w=272, rim=0, depth=230, sw=5, sticker=True):
    """The box's front face under the rim, with its folded flap, tape and heart sticker."""
    h = w / 2
    o = [part("M %s L %s C %s %s %s L %s Z" % (_p(-h, rim), _p(h, rim), _p(h, rim + depth * 0.5), _p(h * 0.96, rim + depth),
                                              _p(h * 0.96, rim + depth), _p(-h * 0.96, rim + depth)), BOX, sw, amt=0.93,
              anchor=(0.2, 0.1))]
    o.append(path("M %s L %s L %s L %s Z" % (_p(-h + 3, rim + 3), _p(h - 3, rim + 3), _p(h - 4, rim + 26), _p(-h + 4, rim + 26)),
                  light(BOX, 0.18)))
    o.append(path("M %s L %s" % (_p(-h + 4, rim + 26), _p(h - 4, rim + 26)), None, shade(BOX, 0.2), sw * 0.6))
    o.append(rect(-w * 0.06, rim + 26, w * 0.12, depth - 30, TAPE, op=0.75))
    if sticker:
        o.append(path(heart_d(h * 0.5, rim + 80, 20), ROSE, OUT, sw * 0.7))
        o.append(path("M %s Q %s %s" % (_p(h * 0.5 - 10, rim + 72), _p(h * 0.5 - 6, rim + 64), _p(h * 0.5 + 2, rim + 68)),
                      None, WHITE, 3, op=0.8))
    o.append(path("M %s L %s M %s L %s" % (_p(-h * 0.7, rim + 130), _p(-h * 0.5, rim + 130), _p(-h * 0.7, rim + 144),
                                           _p(-h * 0.4, rim + 144)), None, shade(BOX, 0.25), 4))
    return "".join(o)


def cardboard(x, y, s, w=272, depth=230):
    """An empty box standing open, its rim's centre at (x, y): a seat, a bed, her own room."""
    sw = PX / s
    return group(box_back(w, 0, sw) + box_front(w, 0, depth, sw), x, y, s)


def in_box(outfit, x, y, s, mirror=False, expr=None, arms=None, head_rot=0, rim=232, front="", w=272):
    """The heroine sitting in her box, her head's centre at (x, y): her head, shoulders and arms
    over the rim, her hands on it unless `arms` (a Pose's armL/armR pair) put them elsewhere."""
    sw = PX / s
    if arms is None:
        pose = Pose(armL=[(-58, 110), (-80, 182), (-52, rim - 6)], handL=96,
                    armR=[(60, 110), (80, 182), (54, rim - 6)], handR=84, legs=False, head_rot=head_rot)
        rim_hands = _hand(-52, rim - 8, 96, 0.92, sw) + _hand(54, rim - 8, 84, 0.92, sw)
    else:
        pose = Pose(armL=arms[0], armR=arms[1], legs=False, head_rot=head_rot,
                    handL=arms[2] if len(arms) > 2 else None, handR=arms[3] if len(arms) > 3 else None)
        rim_hands = ""
    body = fig(0, outfit, 0, 0, 1, pose=pose, expr=expr)
    inner = box_back(w, rim, sw) + body.replace('transform="translate(0 0) scale(1 1)"', "") + \
        box_front(w, rim, 260, sw) + rim_hands + front
    return '<g transform="translate(%s %s) scale(%s %s)">%s</g>' % (f(x), f(y), f(-s if mirror else s), f(s), inner)


def roses(x, y, s=1.0, sw=4):
    """A bouquet of red roses in paper, the stems' tie at (x, y), the flowers above."""
    o = [part("M %s L %s L %s L %s Z" % (_p(x - 56 * s, y - 60 * s), _p(x + 56 * s, y - 60 * s), _p(x + 12 * s, y + 70 * s),
                                         _p(x - 12 * s, y + 70 * s)), "#fff3e8", sw, amt=0.9)]
    for dx, dy, r in ((-30, -78, 22), (0, -92, 24), (30, -78, 22), (-14, -58, 20), (16, -60, 20)):
        cx, cy = x + dx * s, y + dy * s
        o.append(circle(cx, cy, r * s, "#d8283e", OUT, sw))
        o.append(path("M %s C %s %s %s C %s %s %s" % (_p(cx - r * 0.5 * s, cy), _p(cx - r * 0.5 * s, cy - r * 0.6 * s),
                                                     _p(cx + r * 0.5 * s, cy - r * 0.6 * s), _p(cx + r * 0.4 * s, cy),
                                                     _p(cx + r * 0.3 * s, cy + r * 0.4 * s), _p(cx - r * 0.2 * s, cy + r * 0.4 * s),
                                                     _p(cx - r * 0.1 * s, cy)), None, "#8a1426", sw * 0.6))
    for dx in (-50, 46):
        o.append(path("M %s Q %s %s" % (_p(x + dx * 0.5 * s, y - 50 * s), _p(x + dx * s, y - 56 * s), _p(x + dx * 1.1 * s, y - 80 * s)),
                      "#4caf7a", OUT, sw * 0.6))
    o.append(path("M %s L %s L %s Z M %s L %s L %s Z" % (_p(x, y), _p(x - 26 * s, y - 12 * s), _p(x - 22 * s, y + 14 * s),
                                                         _p(x, y), _p(x + 26 * s, y - 12 * s), _p(x + 22 * s, y + 14 * s)),
                  ROSE, OUT, sw * 0.6))
    o.append(circle(x, y, 6 * s, DEEP, OUT, sw * 0.5))
    return "".join(o)


def diploma(x, y, s=1.0, sw=4, rot=0):
    """A graduation certificate rolled in its tube, centred on (x, y)."""
    o = [part("M -60 -11 L 60 -11 L 60 11 L -60 11 Z", "#2f2a4a", sw, amt=0.88),
         ellipse(60, 0, 6, 11, "#4a4270", OUT, sw * 0.8), rect(-14, -12, 10, 24, "#d8b64a"),
         path("M -60 -11 L -72 -11 L -72 11 L -60 11", "#fff7ea", OUT, sw * 0.8)]
    return group("".join(o), x, y, s, rot=rot)


def bean_sack(x, y, s=1.0, sw=4, bean="#6a3e24", label="#4caf7a"):
    """A burlap sack rolled open at the top, full of coffee beans; its base's centre at (x, y)."""
    o = [part("M %s C %s %s %s L %s C %s %s %s Z" % (_p(x - 58 * s, y - 110 * s), _p(x - 70 * s, y - 50 * s), _p(x - 66 * s, y),
                                                   _p(x - 50 * s, y), _p(x + 50 * s, y), _p(x + 66 * s, y), _p(x + 70 * s, y - 50 * s),
                                                   _p(x + 58 * s, y - 110 * s)), "#d9bd8c", sw, amt=0.92),
         ellipse(x, y - 110 * s, 60 * s, 16 * s, "#c9a874", OUT, sw),
         ellipse(x, y - 112 * s, 50 * s, 11 * s, bean)]
    for dx, dy in ((-30, -114), (-12, -118), (8, -116), (26, -112), (-20, -106), (14, -107), (0, -111)):
        o.append(ellipse(x + dx * s, y + dy * s, 6 * s, 4 * s, light(bean, 0.2)))
    o.append(rect(x - 28 * s, y - 76 * s, 56 * s, 34 * s, label, rx=6 * s))
    o.append(path(heart_d(x, y - 59 * s, 9 * s), CREAM))
    return "".join(o)
