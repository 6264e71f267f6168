// The window's first frame makes a picture that reaches well past the window only for the
// part it shows: the frame looks as it would with the whole picture, and once the picture
// moves the whole is made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/save_record.hpp"
#include "platform/headless/headless.hpp"
#include "sdl/software_picture.hpp"
#include "stage/stage.hpp"

namespace lumi {
namespace {

// Pixels of a with a channel more than 2 away from b's.
int unlike(const SDL_Surface* a, const SDL_Surface* b) {
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* pa = reinterpret_cast<const Uint8*>(a->pixels) + y * a->pitch;
    auto* pb = reinterpret_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int i = 0; i < a->w * 4; i += 4)
      n += std::abs(pa[i] - pb[i]) > 2 || std::abs(pa[i + 1] - pb[i + 1]) > 2 ||
           std::abs(pa[i + 2] - pb[i + 2]) > 2;
  }
  return n;
}

TEST(FirstFrame, ABackgroundReachingPastTheWindowIsMadeOnlyForWhatItShows) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  Clip* splash = root.add<Clip>("splash");
  splash->setLook(Look::picture("boot/splash", kArtBounds));  // 800 x 1400 about the 640 x 960 stage
  Clip* box = root.add<Clip>("box");
  box->setLook(Look::picture("cast/box_walk_1", {-150, -297, 300, 300}));
  box->x = 320, box->y = 780;

  // A window of the stage's own shape shows well under two thirds of the background.
  SoftwarePicture first(540, 810, SDL_PIXELFORMAT_ARGB8888, true, true);
  SoftwarePicture later(540, 810, SDL_PIXELFORMAT_ARGB8888, true, true);
  ASSERT_TRUE(first.ok() && later.ok()) << SDL_GetError();
  later.draw(nullptr);  // its first frame shows nothing: every picture is made whole after it
  first.draw(&root);
  later.draw(&root);
  EXPECT_EQ(unlike(first.surface(), later.surface()), 0);
  std::size_t whole = later.stage().pictureBytesHeld(), part = first.stage().pictureBytesHeld();
  EXPECT_LT(part, whole * 0.7) << "the first frame made the whole background";
  EXPECT_GT(part, std::size_t(540 * 810 * 4)) << "the first frame must still cover the window";

  for (int f = 0; f < 3; ++f) {  // still: the part serves, and is kept as one drawn
    first.draw(&root);
    first.stage().keepOnlyLastFrame();
    EXPECT_EQ(first.stage().pictureBytesHeld(), part);
  }
  splash->y = 30;  // moved: the whole picture, drawn as it always was
  first.draw(&root);
  later.draw(&root);
  EXPECT_EQ(unlike(first.surface(), later.surface()), 0);
  EXPECT_GT(first.stage().pictureBytesHeld(), part + whole / 2);
}

}  // namespace
}  // namespace lumi
