// Large pictures made a band of rows at a time, and a canvas that spends a little time a frame
// on art, holding a new screen back a few frames: the result must be the picture made whole,
// seamless, and no tap may wait on it.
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
      SDL_Surface* band = rasteriseSvgPart(c.svg, c.w, c.h, SDL_Rect{0, from, c.w, rows});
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
  EXPECT_EQ(rasteriseSvgPart(kPicture, 100, 100, SDL_Rect{0, -1, 100, 10}), nullptr);
  EXPECT_EQ(rasteriseSvgPart(kPicture, 100, 100, SDL_Rect{0, 95, 100, 10}), nullptr);
  EXPECT_EQ(rasteriseSvgPart(kPicture, 100, 100, SDL_Rect{0, 10, 100, 0}), nullptr);
  EXPECT_EQ(rasteriseSvgPart("not a picture", 100, 100, SDL_Rect{0, 0, 100, 10}), nullptr);
  // A root with neither a viewBox nor a size cannot be cut: the whole picture is still drawn.
  const char* unsized = R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>)";
  EXPECT_EQ(rasteriseSvgPart(unsized, 100, 100, SDL_Rect{0, 0, 100, 10}), nullptr);
}

// A canvas over a software target, a sliver of time a frame for art: one texture or band a
// frame. One background as large as the stage is some 7 bands at 480 x 720.
class PacedCanvas : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 480, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    root_ = &stage.setRoot(std::make_unique<Clip>("root"));
  }
  void TearDown() override {
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
  }
  static ArtPacing paced(int holdFrames) {
    return ArtPacing{.picturesInBands = true, .artMsPerFrame = 0.001, .holdFrames = holdFrames};
  }
  void addBackground() { root_->add<Clip>("bg")->setLook(Look::picture("game/bg", {0, 0, 640, 960})); }
  bool draw(StageCanvas& canvas, const char* screen) {
    return canvas.draw(root_, screen, target_->w, target_->h);
  }
  // The tree as it stands, drawn whole in one frame.
  SDL_Surface* drawnWhole() {
    StageCanvas whole(sdl_, false);
    whole.draw(root_, "", target_->w, target_->h);
    return SDL_DuplicateSurface(target_);
  }
  Uint32 pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[std::ptrdiff_t(y) * (s->pitch / 4) + x];
  }

  // Pixels from row `from` down that are not the ground's.
  int notGround(SDL_Surface* s, int from) {
    int n = 0;
    for (int y = from; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) n += pixel(s, x, y) != ground_;
    return n;
  }

  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  Clip* root_ = nullptr;
  Uint32 ground_ = 0;
};

TEST_F(PacedCanvas, HoldsANewScreenAFewFramesThenShowsItsArtAsItComesUntilWhole) {
  StageCanvas canvas(sdl_, false, paced(3));
  ASSERT_TRUE(draw(canvas, "first"));  // the ground alone
  ground_ = pixel(target_, 240, 710);
  addBackground();
  for (int held = 0; held < 3; ++held) EXPECT_FALSE(draw(canvas, "next")) << "held frame " << held;
  EXPECT_TRUE(canvas.owesDraw());
  ASSERT_TRUE(draw(canvas, "next"));  // held long enough: what there is
  SDL_Surface* partial = SDL_DuplicateSurface(target_);
  SDL_Surface* whole = drawnWhole();
  // The bands made so far lie over the top of the picture's place, the ground under the rest.
  for (int x = 0; x < target_->w; x += 7) EXPECT_EQ(pixel(partial, x, 2), pixel(whole, x, 2)) << x;
  EXPECT_EQ(notGround(partial, 600), 0);
  EXPECT_GT(notGround(whole, 600), 0);
  SDL_FreeSurface(partial);
  int frames = 0;
  while (canvas.owesDraw() && frames < 100) {
    EXPECT_TRUE(draw(canvas, "next"));
    ++frames;
  }
  EXPECT_GE(frames, 3);
  EXPECT_LT(frames, 100);
  EXPECT_LT(differingShare(whole, target_), 0.005);  // seamless, as if made whole
  SDL_FreeSurface(whole);
}

TEST_F(PacedCanvas, ATapEndsTheHoldAtTheNextFrame) {
  StageCanvas canvas(sdl_, false, paced(50));
  ASSERT_TRUE(draw(canvas, "first"));
  addBackground();
  EXPECT_FALSE(draw(canvas, "next"));
  canvas.heard();
  EXPECT_TRUE(draw(canvas, "next"));
  // A tap before the next screen holds nothing back of that screen's own hold.
  canvas.heard();
  EXPECT_FALSE(draw(canvas, "third"));
}

TEST_F(PacedCanvas, DrawsTheFirstPictureWholeAndHoldsNothingWithoutAPictureStanding) {
  StageCanvas canvas(sdl_, false, paced(50));
  addBackground();
  ASSERT_TRUE(draw(canvas, "first"));
  EXPECT_FALSE(canvas.owesDraw());
  SDL_Surface* first = SDL_DuplicateSurface(target_);
  SDL_Surface* whole = drawnWhole();
  EXPECT_LT(differingShare(whole, first), 0.005);
  SDL_FreeSurface(whole);
  SDL_FreeSurface(first);
  root_->add<Clip>("panel")->setLook(Look::picture("ui/panel", {0, 0, 640, 960}));
  // The same screen gains art: drawn at once, the new picture coming over the next frames.
  EXPECT_TRUE(draw(canvas, "first"));
  EXPECT_TRUE(canvas.owesDraw());
  // The pixels were lost: a new screen has no picture to hold on to.
  canvas.stale();
  root_->add<Clip>("box")->setLook(Look::picture("ui/panel", {0, 0, 320, 960}));
  EXPECT_TRUE(draw(canvas, "next"));
}

TEST_F(PacedCanvas, AFrameLacksOnlyArtItCannotDrawWithout) {
  StageCanvas canvas(sdl_, false, paced(0));
  ASSERT_TRUE(draw(canvas, "first"));
  // A picture facing left: made this frame, drawn flipped until its mirrored copy is made later.
  Clip* facingLeft = root_->add<Clip>("walker");
  facingLeft->setLook(Look::picture("ui/close", {0, 0, 60, 60}));
  facingLeft->x = 200;
  facingLeft->scaleX = -1;
  ASSERT_TRUE(draw(canvas, "first"));
  EXPECT_FALSE(canvas.owesDraw());
  // Two new pictures: the second waits for a later frame (the mirrored copy may come first).
  root_->add<Clip>("a")->setLook(Look::picture("ui/panel", {0, 0, 100, 100}));
  root_->add<Clip>("b")->setLook(Look::picture("ui/panel", {0, 0, 120, 120}));
  ASSERT_TRUE(draw(canvas, "first"));
  EXPECT_TRUE(canvas.owesDraw());
  int frames = 1;
  for (; canvas.owesDraw() && frames < 10; ++frames) ASSERT_TRUE(draw(canvas, "first"));
  EXPECT_LE(frames, 3);
}

TEST_F(PacedCanvas, ManyLargePicturesAtOnceAllCome) {
  StageCanvas canvas(sdl_, false, paced(0));
  ASSERT_TRUE(draw(canvas, "first"));
  for (int k = 0; k < 6; ++k)  // each some 90 K pixels: two bands or more
    root_->add<Clip>("p" + std::to_string(k))->setLook(Look::picture("ui/panel", {0, 0, 400.0 + k, 400}));
  int frames = 0;
  do {
    ASSERT_TRUE(draw(canvas, "first"));
  } while (canvas.owesDraw() && ++frames < 500);
  EXPECT_GE(frames, 6);
  EXPECT_LT(frames, 500);
}

}  // namespace
}  // namespace lumi
