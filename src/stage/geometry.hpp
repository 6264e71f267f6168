/*
 * Value types for placing and measuring clips on a plane. A clip's position, scale and rotation
 * become an Affine through `of`, products chain child to parent, `inverse` leads back to local
 * coordinates, and mapping a Rect yields an upright box again, so boxes from differently turned
 * clips can be compared.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumi {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  // The right and bottom edges lie outside: x 0 with w 10 holds 9.9 but not 10, so abutting boxes
  // share no point.
  bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool intersects(const Rect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  bool empty() const { return w <= 0 || h <= 0; }
  Rect united(const Rect& o) const {
    // An empty box adds nothing, not even its position.
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
    return {l, t, r - l, b - t};
  }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine of(double x, double y, double sx, double sy, double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine inverse() const {
    double det = a * d - b * c;
    // A zero scale leaves no inverse; the zero map sends every point to the origin.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect apply(const Rect& r) const {
    // After a rotation any corner may be the outermost, so all four are mapped.
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.x + r.w, r.y}), apply(Point{r.x, r.y + r.h}),
                  apply(Point{r.x + r.w, r.y + r.h})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

}  // namespace lumi
