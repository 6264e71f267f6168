#pragma once
// How a box drawn through an affine transform becomes one SDL copy: a destination rectangle,
// an angle about its centre and a horizontal flip. The game only nests translations, scales
// and rotations, so the shear a non-uniform parent scale could add is dropped.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "stage/geometry.hpp"

namespace lumi {

struct Placement {
  Point centre;                   // where the box's centre lands
  double w = 0, h = 0;            // its drawn size (never negative)
  double angle = 0;               // degrees, clockwise on screen (y grows downward), about the centre
  bool flipX = false;             // mirrored (an odd number of negative scales on the way down)
  double scaleX = 0, scaleY = 0;  // absolute scale along the box's own axes
};

inline Placement place(const Affine& m, const Rect& box) {
  Placement p;
  p.centre = m.apply(Point{box.x + box.w / 2, box.y + box.h / 2});
  double sx = std::hypot(m.a, m.b);
  if (sx == 0) return p;
  double det = m.a * m.d - m.b * m.c;
  double sy = det / sx;
  double deg = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
  if (det < 0) {
    // R(t)·diag(sx, sy<0) equals R(t-180)·flipX·diag(sx, -sy): mirrored, upright when t is 180.
    p.flipX = true;
    sy = -sy;
    deg -= 180;
  }
  if (deg <= -180) deg += 360;
  if (deg > 180) deg -= 360;
  if (std::fabs(deg) < 1e-6) deg = 0;
  p.angle = deg;
  p.scaleX = sx;
  p.scaleY = sy;
  p.w = box.w * sx;
  p.h = box.h * sy;
  return p;
}

// Rasterising at every scale an animation passes through would redo the work each frame, so
// sizes snap to steps of 1.25 (…, 0.8, 1, 1.25, …); scale 1 is always a step, so art at rest is
// rasterised at exactly its drawn size.
inline double scaleStep(double scale) {
  if (!(scale > 0)) return 0;
  constexpr double kStep = 1.25;
  double k = std::round(std::log(scale) / std::log(kStep));
  return std::pow(kStep, k);
}

// The pixels of a picture, pw x ph, that lie inside a w x h output when it is drawn upright at
// its own size about p's centre (a part worth making alone on the first frame: a background
// reaching well past the window). False when the whole is to be made: turned, scaled, off the
// output, or showing most of it anyway.
struct PixelPart {
  int x = 0, y = 0, w = 0, h = 0;
};
inline bool shownPart(const Placement& p, int pw, int ph, double outputW, double outputH, PixelPart& part) {
  constexpr double kWholeShare = 0.8;  // showing more than this share: the whole picture
  if (p.angle != 0 || p.flipX || std::fabs(p.w - pw) >= 1 || std::fabs(p.h - ph) >= 1) return false;
  double left = std::round(p.centre.x - pw / 2.0), top = std::round(p.centre.y - ph / 2.0);
  int x0 = int(std::clamp(-left, 0.0, double(pw))), y0 = int(std::clamp(-top, 0.0, double(ph)));
  int x1 = int(std::clamp(outputW - left, 0.0, double(pw)));
  int y1 = int(std::clamp(outputH - top, 0.0, double(ph)));
  if (x1 <= x0 || y1 <= y0 || double(x1 - x0) * (y1 - y0) > kWholeShare * pw * ph) return false;
  part = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace lumi
