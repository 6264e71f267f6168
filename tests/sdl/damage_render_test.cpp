// A target that keeps its pixels is redrawn only where the picture changed. Whatever moves,
// turns, fades, flips, grows, appears or goes away, every frame must come out exactly as a whole
// redraw of the same tree: a box missed leaves a ghost behind.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/save_record.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "sdl/software_picture.hpp"
#include "stage/stage.hpp"

namespace lumi {
namespace {

// Pixels of a that differ from b's, and the first of them.
int differences(const SDL_Surface* a, const SDL_Surface* b, int& atX, int& atY) {
  // Counts over a's width and height, so b must be at least as large, and both must hold 32-bit
  // pixels. atX and atY are written at the first difference only, since n++ == 0 holds just once;
  // with no difference they keep what the caller put in.
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    // The pitch counts bytes and may exceed the width times 4, so the row offset is added before
    // the cast to pixels.
    auto* pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    auto* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x)
      if (pa[x] != pb[x] && n++ == 0) atX = x, atY = y;
  }
  return n;
}

Clip* shape(Clip& parent, Look look) {
  Clip* c = parent.add<Clip>("s");
  c->setLook(std::move(look));
  return c;
}

struct Scene {
  const char* name;
  // The name also becomes the suffix of the test's name, so it may hold only letters, digits and
  // underscores.
  bool background;  // an opaque picture over the whole window, or only the ground
};

class DamageRender : public testing::TestWithParam<Scene> {
 protected:
  // The last argument 0 leaves a driver already chosen in the environment as it is.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

TEST_P(DamageRender, EveryFrameMatchesAWholeRedraw) {
  // The stage is built on the record and the platform, and the record on the storage, so this
  // order of declaration also makes them go in reverse.
  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  if (GetParam().background) shape(root, Look::fill({-100, -300, 840, 1560}, rgb(0x2a6f97)));

  Look ball = Look::oval({-40, -40, 80, 80}, rgb(0xe63946));
  ball.outline = rgb(0x1d3557);
  Clip* walker = shape(root, ball);
  // The box lies evenly about the clip's origin, so the turner spins about its middle.
  Clip* turner = shape(root, Look::fill({-60, -20, 120, 40}, rgb(0xf4a261), 12));
  turner->x = 320, turner->y = 300;
  Clip* fader = shape(root, Look::fill({0, 0, 200, 120}, rgb(0x264653, 160)));
  fader->x = 60, fader->y = 600;
  Clip* mirrored = shape(root, Look::fill({0, 0, 90, 60}, rgb(0x8ecae6), 20));
  // The box runs from 0 to 90, so flipped it lies to the left of the clip's x: at x 300 it covers
  // 210 to 300.
  mirrored->scaleX = -1;
  Clip* grower = shape(root, Look::oval({-30, -30, 60, 60}, rgb(0xffb703)));
  grower->x = 480, grower->y = 720;
  Clip* blinker = shape(root, Look::fill({380, 80, 140, 90}, rgb(0x6a994e)));
  // Still, and in front of the walkers: redrawn wherever one passes under it.
  shape(root, Look::fill({200, 420, 260, 70}, rgb(0xfefae0), 30));

  // Both drawn by our own loops, as the window draws.
  SoftwarePicture partial(540, 960, SDL_PIXELFORMAT_ARGB8888, true, true);
  // The two differ only in the last argument, which makes the first keep its pixels and this one
  // start over.
  SoftwarePicture whole(540, 960, SDL_PIXELFORMAT_ARGB8888, true, false);
  ASSERT_TRUE(partial.ok() && whole.ok()) << SDL_GetError();
  int partialFrames = 0;
  for (int f = 0; f < 150; ++f) {
    if (walker) {
      // Wraps at frame 80: x goes from 593 back to 40 in one step, so the old place and the new
      // lie far apart and both need redrawing.
      walker->x = 40 + std::fmod(f * 7.0, 560);
      walker->y = 500 + 120 * std::sin(f / 9.0);
    }
    turner->rotation = f * 11;
    fader->alpha = 0.5 + 0.5 * std::cos(f / 5.0);
    mirrored->x = 300 + f * 2;
    mirrored->y = 100 + f * 3;
    grower->scaleX = grower->scaleY = 1 + 0.5 * std::sin(f / 7.0);
    // Shown for frames 0 to 19, hidden for 20 to 39, and so on.
    blinker->visible = (f / 20) % 2 == 0;
    if (f == 100) {
      walker->removeFromParent();  // gone with the next tick
      walker = nullptr;
    }
    // One tick serves both draws, so they see the same tree.
    stage.tick();

    partial.draw(stage.root());
    whole.draw(stage.root());
    int x = 0, y = 0;
    int n = differences(partial.surface(), whole.surface(), x, y);
    // Stops at the first bad frame, because a ghost in kept pixels could go on showing in the
    // frames after it.
    ASSERT_EQ(n, 0) << "frame " << f << ": " << n << " pixels differ, the first at " << x << "," << y;
    if (partial.stage().lastDrawnShare() < 0.5) ++partialFrames;
  }
  // Without this count, a renderer that redrew everything each frame would pass the comparison
  // above.
  EXPECT_GT(partialFrames, 100) << "most frames change a little and must be drawn in part";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DamageRender,
                         testing::Values(Scene{"over_a_background", true}, Scene{"on_the_ground", false}),
                         [](const testing::TestParamInfo<Scene>& i) { return std::string(i.param.name); });

// One blue tree, drawn into a small surface that keeps its pixels between presents.
struct BlueOnSurface : testing::Test {
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    shape(stage.setRoot(std::make_unique<Clip>("root")), Look::fill({0, 0, 640, 960}, rgb(0x2a6f97)));
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 96, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    // The renderer draws into the surface, so it goes first. The checks matter because this also
    // runs when an assertion in SetUp has failed.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // Someone else paints over the window (a resize, an expose).
  void paintOver() { SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 0)); }
  Uint32 centre() const {
    // Column 32 of row 48 in a 64 by 96 surface; the mask drops alpha, leaving a value to compare
    // with rgb hex.
    return static_cast<Uint32*>(surface->pixels)[48 * (surface->pitch / 4) + 32] & 0xffffff;
  }

  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(BlueOnSurface, PixelsDrawnOverBehindTheRendererAreRepaintedAfterInvalidate) {
  StageRenderer sr(renderer);
  sr.setRetained(true);
  auto draw = [&] {
    sr.draw(stage.root(), 64, 96);
    SDL_RenderPresent(renderer);
  };
  draw();
  paintOver();
  // The tree is as it was, so nothing in it tells the renderer about the red paint; only
  // invalidate() does.
  draw();
  EXPECT_LT(sr.lastDrawnShare(), 1.0) << "an unchanged tree draws nothing new";
  sr.invalidate();
  draw();
  EXPECT_EQ(centre(), 0x2a6f97u);
}

TEST_F(BlueOnSurface, ACanvasRedrawsWholeWhenStaleAndOnlyWhatChangedAgainAfterADeviceReset) {
  StageCanvas canvas(renderer, true);
  // Each call draws a frame, so the expectations below depend on their order.
  auto drawn = [&] {
    canvas.draw(stage.root(), "boot", 64, 96);
    return canvas.renderer().lastDrawnShare();
  };
  EXPECT_EQ(drawn(), 1.0);
  EXPECT_LT(drawn(), 1.0);
  canvas.deviceReset();
  EXPECT_EQ(drawn(), 1.0) << "fresh caches draw whole";
  EXPECT_LT(drawn(), 1.0) << "and keep redrawing only what changed";
  paintOver();
  canvas.stale();
  EXPECT_EQ(drawn(), 1.0);
  EXPECT_FALSE(canvas.isStale());
  EXPECT_EQ(centre(), 0x2a6f97u);
}

TEST_F(BlueOnSurface, WhatOnlyTheBootDrewGoesOnceTheBootIsOver) {
  StageCanvas canvas(renderer, true);
  ScreenArt art;
  art.splashScreen = "boot";
  canvas.useScreenArt(art);
  Clip* splash = stage.root()->add<Clip>("splash");
  // The stage is drawn at a tenth of its size, so this oval stays within the first 30 pixels each
  // way and does not touch the centre pixel read at the end.
  splash->setLook(Look::oval({0, 0, 300, 300}, rgb(0xf4a0b0)));
  canvas.draw(stage.root(), "boot", 64, 96);
  std::size_t withSplash = canvas.renderer().texturesHeld();
  // Also keeps the unsigned withSplash - 1 below from wrapping round.
  ASSERT_GT(withSplash, 0u);
  splash->visible = false;
  canvas.draw(stage.root(), "boot", 64, 96);
  EXPECT_EQ(canvas.renderer().texturesHeld(), withSplash) << "while the boot lasts, its art stays";
  canvas.draw(stage.root(), "game", 64, 96);
  // The splash is hidden in both of the last two draws; only the screen's name changed, and that
  // is what lets its one texture go.
  EXPECT_EQ(canvas.renderer().texturesHeld(), withSplash - 1);
  EXPECT_EQ(centre(), 0x2a6f97u) << "what the game shows is still drawn";
}

}  // namespace
}  // namespace lumi
