// Large pictures made a band of rows at a time, and a canvas that waits on its last picture
// while the art of the next is made: the result must be the picture made whole, seamless.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/save_record.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_svg.hpp"
#include "stage/stage.hpp"

namespace lumi {
namespace {

// A gradient, a circle and a star crossing every band boundary; the viewBox does not start at
// the origin, so a band that lost the offset would show the wrong part.
const char* kPicture =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-20 10 200 300" width="200" height="300">
<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="10" x2="0" y2="310"><stop offset="0" stop-color="#ff0066"/><stop offset="1" stop-color="#0066ff"/></linearGradient></defs>
<rect x="-20" y="10" width="200" height="300" fill="url(#g)"/>
<circle cx="80" cy="160" r="90" fill="#ffcc00" stroke="#330000" stroke-width="7"/>
<path d="M80 60 L95 140 L170 150 L95 170 L80 250 L65 170 L-10 150 L65 140 Z" fill="#00aa00"/></svg>)svg";
const char* kNoViewBox = R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="80">
<rect width="50" height="40" fill="#f00"/><ellipse cx="25" cy="55" rx="24" ry="20" fill="#00f"/></svg>)";

// The share of pixels of two surfaces (one size and format) that differ visibly in a channel.
double differingShare(SDL_Surface* a, SDL_Surface* b) {
  long differing = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x)
      for (int k = 0; k < 4; ++k)
        if (std::abs(int(ra[4 * x + k]) - int(rb[4 * x + k])) > 8) {
          ++differing;
          break;
        }
  }
  return double(differing) / (double(a->w) * a->h);
}

TEST(SvgRows, BandsStackedAreThePictureMadeWhole) {
  struct Case {
    const char* svg;
    int w, h, rows;
  };
  for (const Case& c : {Case{kPicture, 390, 844, 64}, Case{kPicture, 390, 844, 7},
                        Case{kPicture, 117, 253, 100}, Case{kNoViewBox, 150, 240, 33}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " by " + std::to_string(c.rows));
    SDL_Surface* whole = rasteriseSvg(c.svg, c.w, c.h);
    ASSERT_NE(whole, nullptr);
    SDL_Surface* stacked = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, whole->format->format);
    for (int from = 0; from < c.h; from += c.rows) {
      int rows = std::min(c.rows, c.h - from);
      SDL_Surface* band = rasteriseSvgRows(c.svg, c.w, c.h, from, rows);
      ASSERT_NE(band, nullptr) << "rows from " << from;
      ASSERT_EQ(band->w, c.w);
      ASSERT_EQ(band->h, rows);
      SDL_Rect at{0, from, c.w, rows};
      SDL_SetSurfaceBlendMode(band, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(band, nullptr, stacked, &at);
      SDL_FreeSurface(band);
    }
    // The same picture, seamless. The rasteriser steps along a long slanted edge in fixed
    // point, and a band starts that afresh: such an edge may lie a pixel apart, no more.
    EXPECT_LT(differingShare(whole, stacked), 0.005);
    SDL_FreeSurface(stacked);
    SDL_FreeSurface(whole);
  }
}

TEST(SvgRows, RowsOutsideThePictureOrNoPictureGiveNothing) {
  EXPECT_EQ(rasteriseSvgRows(kPicture, 100, 100, -1, 10), nullptr);
  EXPECT_EQ(rasteriseSvgRows(kPicture, 100, 100, 95, 10), nullptr);
  EXPECT_EQ(rasteriseSvgRows(kPicture, 100, 100, 10, 0), nullptr);
  EXPECT_EQ(rasteriseSvgRows("not a picture", 100, 100, 0, 10), nullptr);
  // A root with neither a viewBox nor a size cannot be cut: the whole picture is still drawn.
  const char* unsized = R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>)";
  EXPECT_EQ(rasteriseSvgRows(unsized, 100, 100, 0, 10), nullptr);
}

// A canvas over a software target, waiting for art a sliver of time a frame.
class WaitingCanvas : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
  }
  // The pixels drawn by a canvas of this pacing, after a first frame of the ground alone, for
  // a screen of one background as large as the stage; and how many draws presented nothing.
  SDL_Surface* drawBackground(ArtPacing pacing, int& waited) {
    StageCanvas canvas(sdl_, false, pacing);
    Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
    EXPECT_TRUE(canvas.draw(&root, "", target_->w, target_->h));
    root.add<Clip>("bg")->setLook(Look::picture("game/bg", {0, 0, 640, 960}));
    waited = 0;
    while (!canvas.draw(&root, "", target_->w, target_->h) && waited < 1000) ++waited;
    return SDL_DuplicateSurface(target_);
  }

  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

TEST_F(WaitingCanvas, ShowsTheScreenOnceItsArtIsMadeBandByBandAsIfMadeWhole) {
  int waitedWhole = 0, waitedInBands = 0;
  SDL_Surface* whole = drawBackground(ArtPacing{}, waitedWhole);
  SDL_Surface* inBands =
      drawBackground(ArtPacing{.picturesInBands = true, .waitMsPerFrame = 0.001}, waitedInBands);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(inBands, nullptr);
  EXPECT_EQ(waitedWhole, 0);  // without a wait, the first frame makes it all
  // 270 x 480 at some 48 K pixels a band: several frames on the last picture, then the screen.
  EXPECT_GE(waitedInBands, 2);
  EXPECT_LT(waitedInBands, 1000);
  EXPECT_LT(differingShare(whole, inBands), 0.005);
  SDL_FreeSurface(inBands);
  SDL_FreeSurface(whole);
}

TEST_F(WaitingCanvas, NeverWaitsWithoutAPictureToShow) {
  // The first frame, and the first at a new size, are drawn at once: there is nothing to wait on.
  StageCanvas canvas(sdl_, false, ArtPacing{.picturesInBands = true, .waitMsPerFrame = 0.001});
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  root.add<Clip>("bg")->setLook(Look::picture("game/bg", {0, 0, 640, 960}));
  EXPECT_TRUE(canvas.draw(&root, "", target_->w, target_->h));
  root.add<Clip>("box")->setLook(Look::picture("ui/panel", {0, 0, 640, 960}));
  canvas.stale();  // the target's pixels were lost
  EXPECT_TRUE(canvas.draw(&root, "", target_->w, target_->h));
}

}  // namespace
}  // namespace lumi
