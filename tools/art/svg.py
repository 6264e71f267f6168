"""Small SVG writing helpers for the illustrated art (only what nanosvg renders:
paths, basic shapes, linear and radial gradients, opacity, transforms)."""
import math
import re

OUT = "#7a2f4f"      # dark-rose outline
CREAM = "#fff7f2"
BLUSH = "#ffd9e4"
ROSE = "#ff6f9c"
DEEP = "#c23a6b"
BOX = "#a8754f"
MINT = "#9fe0c9"
SKY = "#bfe3ff"
INK = "#3b2a33"
WHITE = "#ffffff"


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def shade(c, t=0.22):
    """One shade per colour: darker, drifting a little toward deep rose for warmth."""
    return mix(mix(c, "#5a2340", t), c, 0.15) if t > 0 else c


def light(c, t=0.45):
    return mix(c, "#ffffff", t)


def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


_num = re.compile(r"-?\d+(?:\.\d+)?")


def bbox(d):
    nums = [float(x) for x in _num.findall(d)]
    xs, ys = nums[0::2], nums[1::2]
    return min(xs), min(ys), max(xs), max(ys)


def tr_path(d, dx=0.0, dy=0.0, sx=1.0, sy=1.0):
    """Transform an absolute-command path (M L C Q Z only) numerically."""
    out = []
    toks = re.findall(r"[A-Za-z]|-?\d+(?:\.\d+)?", d)
    coord = 0
    for t in toks:
        if t.isalpha():
            out.append(t)
            coord = 0
        else:
            v = float(t)
            if coord % 2 == 0:
                v = v * sx + dx
            else:
                v = v * sy + dy
            coord += 1
            out.append(f(v))
    return " ".join(out)




class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def add(self, s):
        self.body.append(s)
        return self

    def _id(self):
        self.n += 1
        return "g%d" % self.n

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, f(x1), f(y1), f(x2), f(y2), units, st))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
            gid, f(cx), f(cy), f(r), units, st))
        return "url(#%s)" % gid

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.w, self.h, self.w, self.h)
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        # round joins and caps for every line, set once for the whole drawing
        return (head + defs + '<g stroke-linejoin="round" stroke-linecap="round">' + "\n".join(self.body) +
                "</g></svg>\n")


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1.0
        else:
            yield s


# ---- elements -------------------------------------------------------------

def attrs(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        a.append('stroke="%s" stroke-width="%s"' % (stroke, f(sw or 5)))
    if op is not None and op < 1:
        a.append('opacity="%s"' % f(op))
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill=None, stroke=None, sw=None, op=None, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, stroke, sw, op, extra))


def circle(cx, cy, r, fill=None, stroke=None, sw=None, op=None):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(fill, stroke, sw, op))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, op=None, rot=0):
    extra = ('transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy))) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), attrs(fill, stroke, sw, op, extra))


def rect(x, y, w, h, fill=None, rx=0, stroke=None, sw=None, op=None):
    r = (' rx="%s"' % f(rx)) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (f(x), f(y), f(w), f(h), r, attrs(fill, stroke, sw, op))


def group(content, tx=0, ty=0, s=1, sx=None, sy=None, rot=0, op=None):
    t = []
    if tx or ty:
        t.append("translate(%s %s)" % (f(tx), f(ty)))
    if rot:
        t.append("rotate(%s)" % f(rot))
    if sx is not None or sy is not None:
        t.append("scale(%s %s)" % (f(sx if sx is not None else s), f(sy if sy is not None else s)))
    elif s != 1:
        t.append("scale(%s)" % f(s))
    a = ""
    if t:
        a += ' transform="%s"' % " ".join(t)
    if op is not None and op < 1:
        a += ' opacity="%s"' % f(op)
    if isinstance(content, (list, tuple)):
        content = "".join(content)
    return "<g%s>%s</g>" % (a, content)


# ---- shaded parts ---------------------------------------------------------

def part(d, base, sw=5, shade_c=None, hl=None, amt=0.9, anchor=(0.3, 0.25), outline=True, hl_op=0.8):
    """A filled region with one shade and one highlight: the shape in its shade colour with
    its outline, the same shape shrunk toward the light (upper left) in its base colour on
    top (so the line is lighter on the lit side), and an optional highlight path."""
    x0, y0, x1, y1 = bbox(d)
    ax = x0 + (x1 - x0) * anchor[0]
    ay = y0 + (y1 - y0) * anchor[1]
    sc = shade_c or shade(base)
    out = [path(d, sc, OUT if outline else None, sw * 1.5 if outline else None)]
    if amt < 1:
        out.append('<path d="%s" fill="%s" transform="translate(%s %s) scale(%s) translate(%s %s)"/>' % (
            d, base, f(ax), f(ay), f(amt), f(-ax), f(-ay)))
    if hl:
        out.append(path(hl, light(base), op=hl_op))
    return "".join(out)


def dots(pts, fill, op=None):
    """Many small circles as one path (x, y, r triples)."""
    d = "".join("M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0" % (f(x - r), f(y), f(r), f(r), f(2 * r), f(r), f(r), f(-2 * r))
                for x, y, r in pts)
    return path(d, fill, op=op) if d else ""


def boxes(rs, fill, op=None):
    """Many axis-aligned rectangles as one path (x, y, w, h)."""
    d = "".join("M%s %sh%sv%sh%sz" % (f(x), f(y), f(w), f(h), f(-w)) for x, y, w, h in rs)
    return path(d, fill, op=op) if d else ""


def limb(d, width, base, sw=5, shade_c=None, outline=True):
    """A limb or sleeve drawn as a thick stroke: outline, shade, then a lit core nudged
    toward the light."""
    sc = shade_c or shade(base)
    o = []
    if outline:
        o.append(path(d, None, OUT, width + 2 * sw))
    o.append(path(d, None, sc, width))
    off = width * 0.1
    o.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" transform="translate(%s %s)"/>' % (
        d, base, f(width * 0.62), f(-off), f(-off)))
    return "".join(o)


def limb2(pts, widths, base, sw=5, shade_c=None):
    """A jointed limb: straight segments between the joints pts, each as wide as its entry in
    widths (upper arm wider than the forearm, thigh than the calf), with the outline round the
    whole so no line shows at the joints; then its shade and a lit core nudged toward the light."""
    sc = shade_c or shade(base)
    segs = ["M %s %s L %s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1])) for a, b in zip(pts, pts[1:])]
    o = [path(d, None, OUT, w + 2 * sw) for d, w in zip(segs, widths)]
    o += [path(d, None, sc, w) for d, w in zip(segs, widths)]
    for d, w in zip(segs, widths):
        off = w * 0.1
        o.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" transform="translate(%s %s)"/>' % (
            d, base, f(w * 0.62), f(-off), f(-off)))
    return "".join(o)


def heart_d(cx, cy, s):
    """A heart of width about 2*s centred on (cx, cy)."""
    pts = [(0, -0.35), (-0.45, -1.0), (-1.25, -0.55), (-1.0, 0.15), (-0.6, 0.6), (0, 1.0)]
    d = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(
        f(v) for v in [
            cx, cy - 0.35 * s,
            cx - 0.25 * s, cy - 1.0 * s, cx - 1.15 * s, cy - 0.85 * s, cx - 1.0 * s, cy - 0.1 * s,
            cx - 0.9 * s, cy + 0.35 * s, cx - 0.4 * s, cy + 0.65 * s, cx, cy + 1.0 * s,
            cx + 0.4 * s, cy + 0.65 * s, cx + 0.9 * s, cy + 0.35 * s, cx + 1.0 * s, cy - 0.1 * s,
            cx + 1.15 * s, cy - 0.85 * s, cx + 0.25 * s, cy - 1.0 * s, cx, cy - 0.35 * s])
    return d


def heart(cx, cy, s, fill=ROSE, op=None, stroke=None, sw=None):
    return path(heart_d(cx, cy, s), fill, stroke, sw, op)


def star_d(cx, cy, r, r2=None, n=5, rot=-90):
    r2 = r2 if r2 is not None else r * 0.45
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        rr = r if i % 2 == 0 else r2
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"


def sparkle_d(cx, cy, r):
    """Four-pointed twinkle."""
    k = r * 0.18
    return ("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(f(v) for v in [
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r,
        cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r]))


def sparkle(cx, cy, r, fill=WHITE, op=None):
    return path(sparkle_d(cx, cy, r), fill, op=op)
