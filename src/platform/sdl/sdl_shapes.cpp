/*
 * Draws a shape by measuring, at each pixel centre, a signed distance to the edge and turning it
 * into coverage. Fill and outline coverage then merge into one straight-alpha pixel. Nothing is
 * kept between calls, and the caller frees the surface returned.
 */
#include "platform/sdl/sdl_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumi {

namespace {

// Signed distance in pixels to the shape's edge: negative inside.
double roundedRectDistance(double px, double py, double hx, double hy, double r) {
  // Folding with fabs lets one corner stand for all four; qx and qy are measured from the centre
  // of that corner's circle.
  double qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
  double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0) - r;
}

double ellipseDistance(double px, double py, double a, double b) {
  // The implicit function over its gradient: close to the true distance near the edge, which
  // is all the antialiasing needs.
  double f = (px * px) / (a * a) + (py * py) / (b * b) - 1;
  double g = 2 * std::sqrt((px * px) / (a * a * a * a) + (py * py) / (b * b * b * b));
  // At the exact centre the gradient is zero, so the division is replaced by a distance well
  // inside.
  return g > 0 ? f / g : -std::min(a, b);
}

double coverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

}  // namespace

SDL_Surface* rasteriseShape(const ShapeSpec& s) {
  if (s.w < 1 || s.h < 1) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  double hx = s.w / 2.0, hy = s.h / 2.0;
  // A larger radius would make the straight sides negative: 40 x 10 with radius 20 is drawn with
  // 5.
  double r = std::clamp(s.radius, 0.0, std::min(hx, hy));
  bool outlined = s.outline.a > 0 && s.outlineWidth > 0;
  double fa = s.fill.a / 255.0, oa = s.outline.a / 255.0;
  auto* base = static_cast<std::uint8_t*>(out->pixels);
  for (int y = 0; y < s.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + y * out->pitch);
    double py = y + 0.5 - hy;
    for (int x = 0; x < s.w; ++x) {
      double px = x + 0.5 - hx;
      double d = s.ellipse ? ellipseDistance(px, py, hx, hy) : roundedRectDistance(px, py, hx, hy, r);
      double cf = coverage(d) * fa;
      // The shape minus itself shrunk by the outline's width: at width 2, d = -1 gives 1 - 0, d =
      // -3 gives 1 - 1.
      double co = outlined ? std::max(0.0, coverage(d) - coverage(d + s.outlineWidth)) * oa : 0.0;
      // The outline over the fill, in straight alpha.
      double a = co + cf * (1 - co);
      std::uint32_t px32 = 0;
      if (a > 0) {
        auto mix = [&](std::uint8_t o, std::uint8_t f) {
          return std::uint32_t(std::lround((o * co + f * cf * (1 - co)) / a));
        };
        px32 = (std::uint32_t(std::lround(a * 255)) << 24) | (mix(s.outline.r, s.fill.r) << 16) |
               (mix(s.outline.g, s.fill.g) << 8) | mix(s.outline.b, s.fill.b);
      }
      row[x] = px32;
    }
  }
  return out;
}

}  // namespace lumi
