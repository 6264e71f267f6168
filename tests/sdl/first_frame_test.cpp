// The window's first frame makes a picture that reaches well past the window only for the
// part it shows: the frame looks as it would with the whole picture, and once the picture
// moves the whole is made. That part can be made ahead, on a thread, while the window opens.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string>

#include "app/save_record.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_assets.hpp"
#include "platform/sdl/sdl_first_picture.hpp"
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

// A stage with only a root, for the pictures put on it.
struct BareStage {
  BareStage() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
};

TEST(FirstFrame, ABackgroundReachingPastTheWindowIsMadeOnlyForWhatItShows) {
  BareStage bare;
  Clip& root = bare.root;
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

struct Size {
  int w, h;
};
// Windows whose first frame shows only a part of the background: the usual one, the stage's
// shape, a tall phone's, one fitted to a small display.
constexpr Size kCutSizes[] = {{540, 960}, {540, 810}, {720, 1280}, {450, 800}, {600, 1000}};

TEST(FirstFrame, ThePartMadeAheadHasExactlyThePixelsTheFrameWouldMake) {
  std::string bytes;
  ASSERT_TRUE(readWholeFile(assetPath("art/boot/splash.svg"), bytes));
  for (Size size : kCutSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    SvgPartAhead ahead = startFirstPicture({"boot/splash", kArtBounds}, size.w, size.h);
    ASSERT_TRUE(ahead.pixels.valid()) << "this window's first frame shows only part of the background";
    SDL_Surface* early = ahead.pixels.get();
    SDL_Surface* now = rasteriseSvgPart(bytes, ahead.w, ahead.h, ahead.part);
    ASSERT_TRUE(early && now);
    ASSERT_EQ(early->format->format, now->format->format);
    ASSERT_EQ(early->w, now->w);
    ASSERT_EQ(early->h, now->h);
    int same = 0;
    for (int y = 0; y < now->h; ++y)
      same += std::memcmp(static_cast<Uint8*>(early->pixels) + y * early->pitch,
                          static_cast<Uint8*>(now->pixels) + y * now->pitch, std::size_t(now->w) * 4) == 0;
    EXPECT_EQ(same, now->h);
    SDL_FreeSurface(early);
    SDL_FreeSurface(now);
  }
}

// What the renderer is handed instead of rasterising: a plain colour, so that the frame shows
// whether it took it.
SvgPartAhead marker(const std::string& name, int w, int h, SDL_Rect part) {
  SvgPartAhead ahead;
  ahead.name = name;
  ahead.w = w;
  ahead.h = h;
  ahead.part = part;
  std::promise<SDL_Surface*> made;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
  made.set_value(s);
  ahead.pixels = made.get_future();
  return ahead;
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(FirstFrame, TakesThePartMadeAheadForItsSizeAndMakesItsOwnForAnother) {
  BareStage bare;
  Clip& root = bare.root;
  root.add<Clip>("boot")->add<Clip>("splash")->setLook(Look::picture("boot/splash", kArtBounds));
  constexpr Uint32 kMagenta = 0xFFFF00FF;  // ARGB
  for (Size size : kCutSizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    int pw = 0, ph = 0;
    SDL_Rect part{};
    ASSERT_TRUE(firstFramePart(kArtBounds, size.w, size.h, pw, ph, part));
    SoftwarePicture taking(size.w, size.h, SDL_PIXELFORMAT_ARGB8888, true, true);
    ASSERT_TRUE(taking.ok()) << SDL_GetError();
    taking.stage().pictures().expect(marker("boot/splash", pw, ph, part));
    taking.draw(&root);
    EXPECT_EQ(pixelAt(taking.surface(), 0, 0), kMagenta);
    EXPECT_EQ(pixelAt(taking.surface(), size.w - 1, size.h - 1), kMagenta);
    EXPECT_TRUE(taking.stage().pictures().tookAhead());

    // Made for a window one pixel narrower: this one draws its own, as without.
    SoftwarePicture other(size.w, size.h, SDL_PIXELFORMAT_ARGB8888, true, true);
    SoftwarePicture plain(size.w, size.h, SDL_PIXELFORMAT_ARGB8888, true, true);
    int ow = 0, oh = 0;
    SDL_Rect otherPart{};
    ASSERT_TRUE(firstFramePart(kArtBounds, size.w - 1, size.h, ow, oh, otherPart));
    other.stage().pictures().expect(marker("boot/splash", ow, oh, otherPart));
    other.draw(&root);
    plain.draw(&root);
    EXPECT_EQ(unlike(other.surface(), plain.surface()), 0);
    EXPECT_FALSE(other.stage().pictures().tookAhead());
  }
}

TEST(FirstFrame, NothingIsMadeAheadWithoutAPictureOrAWindowSize) {
  EXPECT_FALSE(startFirstPicture({"", kArtBounds}, 540, 960).pixels.valid());
  EXPECT_FALSE(startFirstPicture({"boot/splash", kArtBounds}, 0, 960).pixels.valid());
  // A missing file: nothing made, and the frame reports it as it always has.
  SvgPartAhead missing = startFirstPicture({"boot/no_such_picture", kArtBounds}, 540, 960);
  ASSERT_TRUE(missing.pixels.valid());
  EXPECT_EQ(missing.pixels.get(), nullptr);
}

}  // namespace
}  // namespace lumi
