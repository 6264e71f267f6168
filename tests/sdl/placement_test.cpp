// A look drawn through nested moves, scales, rotations and mirrors becomes one SDL copy (a
// rectangle, an angle about its centre, a horizontal flip). Replaying that copy the way SDL
// does must put every corner of the texture where the stage transform puts the box's corner.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/sdl/sdl_placement.hpp"

namespace lumi {
namespace {

// Where SDL_RenderCopyEx puts texture corner (u, v) in {0, 1}^2: flipped inside the
// destination rectangle, then turned clockwise about its centre.
Point sdlCorner(const Placement& p, double u, double v) {
  if (p.flipX) u = 1 - u;
  double dx = (u - 0.5) * p.w, dy = (v - 0.5) * p.h;
  double r = p.angle * 3.14159265358979323846 / 180;
  return {p.centre.x + dx * std::cos(r) - dy * std::sin(r), p.centre.y + dx * std::sin(r) + dy * std::cos(r)};
}

struct Case {
  const char* what;
  Affine m;
};

TEST(Placement, SdlCopyPutsEveryCornerWhereTheTransformDoes) {
  const Affine view{0.75, 0, 0, 0.75, 10, 40};  // a window smaller than the stage
  const Case cases[] = {
      {"moved only", Affine::of(100, 200, 1, 1, 0)},
      {"scaled unevenly", Affine::of(100, 200, 2, 0.5, 0)},
      {"turned", Affine::of(320, 480, 1, 1, 30)},
      {"turned past a half turn", Affine::of(320, 480, 1, 1, -135)},
      {"mirrored (a fruit walking the other way)", Affine::of(300, 400, -1, 1, 0)},
      {"mirrored and turned", Affine::of(300, 400, -1.5, 1, 40)},
      {"upside down by a negative y scale", Affine::of(300, 400, 1, -1, 0)},
      {"both scales negative: a half turn, not a mirror", Affine::of(300, 400, -1, -1, 0)},
      {"a mirrored parent with a turned child", Affine::of(320, 480, -1, 1, 0) * Affine::of(50, 0, 1, 1, 25)},
      {"a turned parent with a mirrored child",
       Affine::of(320, 480, 1, 1, 90) * Affine::of(50, 10, -2, 2, 0)},
      {"seen through the window", view * Affine::of(320, 480, -1, 1, 15)},
  };
  const Rect box{-30, -10, 120, 50};
  for (const Case& c : cases) {
    Placement p = place(c.m, box);
    EXPECT_GE(p.w, 0) << c.what;
    EXPECT_GE(p.h, 0) << c.what;
    for (double u : {0.0, 1.0}) {
      for (double v : {0.0, 1.0}) {
        Point want = c.m.apply(Point{box.x + u * box.w, box.y + v * box.h});
        Point got = sdlCorner(p, u, v);
        EXPECT_NEAR(got.x, want.x, 1e-6) << c.what << " corner " << u << "," << v;
        EXPECT_NEAR(got.y, want.y, 1e-6) << c.what << " corner " << u << "," << v;
      }
    }
  }
}

TEST(Placement, PlainMirrorIsAFlipNotAHalfTurn) {
  // The software renderer copies an unturned flip without rotating the texture.
  Placement p = place(Affine::of(300, 400, -1, 1, 0), {0, 0, 10, 10});
  EXPECT_TRUE(p.flipX);
  EXPECT_EQ(p.angle, 0);
}

TEST(Placement, ScaleStepsKeepRestExactAndAnimationsOnFewSizes) {
  EXPECT_EQ(scaleStep(1.0), 1.0);
  // A button's squash (a few percent) stays on the size it rests at.
  for (double s : {0.92, 0.97, 1.03, 1.1}) EXPECT_EQ(scaleStep(s), 1.0) << s;
  // A shrinking animation from 2 to 0.1 passes through a handful of sizes, each within half
  // a step of the scale it stands for.
  std::set<double> sizes;
  for (double s = 2; s > 0.1; s *= 0.99) {
    double k = scaleStep(s);
    sizes.insert(k);
    EXPECT_LE(std::fabs(std::log(k / s)), std::log(1.25) / 2 + 1e-9) << s;
  }
  EXPECT_LE(sizes.size(), 15u);
}

}  // namespace
}  // namespace lumi
