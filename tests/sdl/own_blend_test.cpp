// The software renderer's own blending loops lay the same pixels as SDL's: every screen of the
// game drawn both ways, and pictures of every alpha blended both ways, compared channel by
// channel (at most one unit apart, for rounding).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "driver/headless_game.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_blend.hpp"
#include "platform/sdl/sdl_mirror.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "returning_player.hpp"
#include "sdl/software_picture.hpp"
#include "stage/stage.hpp"

namespace lumi {
namespace {

struct Difference {
  int worst = 0;  // the largest difference of one channel
  int x = -1, y = -1;
  Uint32 ours = 0, sdls = 0;  // the pixels there
};

// a against b, alpha too where the format has it.
Difference compare(const SDL_Surface* a, const SDL_Surface* b) {
  Difference d;
  int channels = a->format->Amask ? 4 : 3;
  for (int y = 0; y < a->h; ++y) {
    auto* pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    auto* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x)
      for (int c = 0; c < channels; ++c) {
        int diff = std::abs(int((pa[x] >> (8 * c)) & 0xff) - int((pb[x] >> (8 * c)) & 0xff));
        if (diff > d.worst) d = {diff, x, y, pa[x], pb[x]};
      }
  }
  return d;
}

using Picture = SoftwarePicture;

struct Target {
  const char* name;
  int w, h;
  Uint32 format;
  bool retained;
};

class EveryScreen : public testing::TestWithParam<Target> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

// A player some way in: a full field, stage pictures in the album, levels in the shop.
void playerSomeWayIn(SaveRecord& r, int now) {
  test::returningPlayer(r, {.kare = 1, .lev = 2, .pausedAt = now, .openingAdWindow = false});
  r.setInt("expp", 5);
  r.setInt("num", 10);
  r.setInt("coldt", now);
  r.setInt("heart", 1234);
  r.setInt("fura", 2);
  for (int m = 1; m <= 3; ++m) r.setBool("k1l" + std::to_string(m), true);
  for (int n = 2; n <= 4; ++n) r.setBool("chlev" + std::to_string(n), true);
}

TEST_P(EveryScreen, LooksTheSameDrawnByOurLoopsAsBySdl) {
  const Target& t = GetParam();
  Picture ours(t.w, t.h, t.format, true, t.retained), sdls(t.w, t.h, t.format, false, t.retained);
  ASSERT_TRUE(ours.ok() && sdls.ok()) << SDL_GetError();
  HeadlessGame g;
  int now = int(g.hp.clock.wallMs() / 1000);
  g.preset([&](SaveRecord& r) { playerSomeWayIn(r, now); });
  g.boot();
  std::size_t ownDrawn = 0;
  for (std::string_view label : kScreenLabels) {
    g.root().gotoLabel(std::string(label));
    // The game screen long enough for its walkers to turn, bounce and fade; the others through
    // their opening animations.
    int frames = label == "game" ? 90 : 24;
    for (int f = 0; f < frames; ++f) {
      g.frames(1);
      ours.draw(g.stage().root());
      sdls.draw(g.stage().root());
      ownDrawn += ours.stage().lastDrawnByOwnLoops();
      EXPECT_EQ(sdls.stage().lastDrawnByOwnLoops(), 0u);
      Difference d = compare(ours.surface(), sdls.surface());
      ASSERT_LE(d.worst, 1) << label << ", frame " << f << ": a channel " << d.worst << " apart at " << d.x
                            << "," << d.y << std::hex << " (" << d.ours << " against " << d.sdls << ")";
    }
  }
  EXPECT_GT(ownDrawn, 1000u) << "most copies are drawn by our loops";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, EveryScreen,
    testing::Values(Target{"window_format_retained", 540, 960, SDL_PIXELFORMAT_RGB888, true},
                    Target{"with_alpha_whole", 540, 960, SDL_PIXELFORMAT_ARGB8888, false},
                    Target{"wider_with_bars", 600, 800, SDL_PIXELFORMAT_ARGB8888, true}),
    [](const testing::TestParamInfo<Target>& i) { return std::string(i.param.name); });

TEST(MirroredWalkers, OfOnePictureAtTwoSizesAreBothPlainCopiesFrameAfterFrame) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  // Two walkers facing left, one a little larger: the same picture, drawn 100 and 108 wide.
  Look ball = Look::oval({-50, -40, 100, 80}, rgb(0xe63946));
  ball.outline = rgb(0x1d3557);
  for (double scale : {1.0, 1.08}) {
    Clip* walker = root.add<Clip>("walker");
    walker->setLook(ball);
    walker->x = 200 * scale, walker->y = 300;
    walker->scaleX = -scale, walker->scaleY = scale;
  }
  Picture ours(640, 960, SDL_PIXELFORMAT_RGB888, true, false);
  ASSERT_TRUE(ours.ok());
  for (int f = 0; f < 8; ++f) {
    stage.tick();
    ours.draw(stage.root());
    // Each takes a frame to prove it keeps its size; from then on neither is flipped by SDL.
    if (f >= 2) {
      EXPECT_EQ(ours.stage().lastDrawnByOwnLoops(), 2u) << "frame " << f;
    }
  }
}

// ---- the loops themselves, on pictures of random pixels and on a walker's shape, against
// SDL's copy of the same

// kPicW x kPicH pixels of random colours with an alpha channel: either random pixels (runs of
// every kind, a pixel or a few long) or a walker's shape, a body fully covered inside a soft
// edge a pixel or two wide, see-through around it.
enum class Shape { RandomPixels, Walker };
std::vector<Uint32> pictureOf(Shape shape, int w, int h, std::mt19937& random) {
  std::vector<Uint32> picture(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::size_t i = std::size_t(y) * w + x;
      Uint32 alpha;
      if (shape == Shape::RandomPixels) {
        alpha = (i % 5 == 0) ? 0 : (i % 7 == 0) ? 255 : Uint32(i % 256);
      } else {
        double dx = (x - w / 2.0) / (w / 2.0 - 4), dy = (y - h / 2.0) / (h / 2.0 - 2);
        double inside = (1 - std::sqrt(dx * dx + dy * dy)) * (h / 2.0 - 2);  // pixels from the edge
        alpha = Uint32(std::lround(std::clamp(inside / 1.5, 0.0, 1.0) * 255));
      }
      picture[i] = (random() & 0xffffff) | alpha << 24;
    }
  return picture;
}

struct Blend {
  const char* name;
  bool pictureAlpha;  // else an opaque picture
  Uint8 fade;         // the copy's alpha
  Uint32 targetFormat;
};

class Loops : public testing::TestWithParam<Blend> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

TEST_P(Loops, BlendEveryAlphaAsSdlDoesAndStayInsideTheClip) {
  const Blend& b = GetParam();
  constexpr int kW = 96, kH = 64, kPicW = 80, kPicH = 40;
  Picture ours(kW, kH, b.targetFormat, true, false), sdls(kW, kH, b.targetFormat, false, false);
  ASSERT_TRUE(ours.ok() && sdls.ok());
  std::mt19937 random(7);
  std::vector<Uint32> ground(std::size_t(kW) * kH);
  for (Uint32& p : ground) p = random();  // of every alpha too, where the target has one
  Uint32 pictureFormat = b.pictureAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;

  // Each placement: partly off the target's left, top, right or bottom, and a clip inside it.
  struct Place {
    int x, y;
    SDL_Rect clip;
  };
  const Place places[] = {{-13, -9, {0, 0, kW, kH}}, {30, 35, {0, 0, kW, kH}}, {8, 10, {20, 14, 33, 17}}};
  for (Shape shape : {Shape::RandomPixels, Shape::Walker}) {
    for (const Place& p : places) {
      SCOPED_TRACE(shape == Shape::Walker ? "a walker's shape" : "random pixels");
      std::vector<Uint32> picture = pictureOf(shape, kPicW, kPicH, random);
      if (!b.pictureAlpha)
        for (Uint32& pixel : picture) pixel |= 0xff000000u;
      for (Picture* to : {&ours, &sdls}) {
        const SDL_Surface* s = to->surface();
        for (int y = 0; y < kH; ++y)
          std::copy_n(&ground[std::size_t(y) * kW], kW, static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4));
      }
      // SDL's copy...
      SDL_Surface* pic =
          SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kPicW, kPicH, 32, kPicW * 4, pictureFormat);
      SDL_Texture* texture = pictureTexture(sdls.renderer(), SDL_DuplicateSurface(pic));
      SDL_FreeSurface(pic);
      ASSERT_NE(texture, nullptr);
      SDL_SetTextureAlphaMod(texture, b.fade);
      SDL_SetTextureBlendMode(texture,
                              b.pictureAlpha || b.fade < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_RenderSetClipRect(sdls.renderer(), &p.clip);
      SDL_Rect at{p.x, p.y, kPicW, kPicH};
      SDL_RenderCopy(sdls.renderer(), texture, nullptr, &at);
      SDL_RenderFlush(sdls.renderer());
      SDL_DestroyTexture(texture);
      // ...and ours.
      const SDL_Surface* s = ours.surface();
      PixelRows rows{static_cast<std::uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h};
      SourceRows from{picture.data(), kPicW, kPicW, kPicH};
      PixelBox clip{p.clip.x, p.clip.y, p.clip.x + p.clip.w, p.clip.y + p.clip.h};
      PixelRuns runs(from);
      if (!b.pictureAlpha && b.fade == 255)
        copyPixels(rows, p.x, p.y, from, clip, s->format->Amask);
      else if (!b.pictureAlpha)
        blendPixelsEvenly(rows, p.x, p.y, from, clip, b.fade);
      else if (b.fade == 255)
        blendPixels(rows, p.x, p.y, from, runs, clip);
      else
        blendFadedPixels(rows, p.x, p.y, from, runs, clip, b.fade);
      Difference d = compare(ours.surface(), sdls.surface());
      EXPECT_LE(d.worst, 1) << "picture at " << p.x << "," << p.y << ": a channel " << d.worst << " apart at "
                            << d.x << "," << d.y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Loops,
    testing::Values(Blend{"by_pixel", true, 255, SDL_PIXELFORMAT_RGB888},
                    Blend{"by_pixel_with_alpha", true, 255, SDL_PIXELFORMAT_ARGB8888},
                    Blend{"faded", true, 200, SDL_PIXELFORMAT_RGB888},
                    Blend{"faded_nearly_out_with_alpha", true, 3, SDL_PIXELFORMAT_ARGB8888},
                    Blend{"opaque_copied", false, 255, SDL_PIXELFORMAT_ARGB8888},
                    Blend{"opaque_half", false, 128, SDL_PIXELFORMAT_RGB888},
                    Blend{"opaque_faded_with_alpha", false, 77, SDL_PIXELFORMAT_ARGB8888}),
    [](const testing::TestParamInfo<Blend>& i) { return std::string(i.param.name); });

// Blending a see-through pixel leaves it, blending a fully covered one copies it: so the blended
// runs, widened over such pixels to whole vectors, lay exactly what each pixel drawn as a
// picture of its own lays, over a room, through clips that cut the walker's edge and body, and
// faded, where a pixel taken by two runs would be blended twice.
TEST(PixelRunsTable, WidenedRunsLayExactlyWhatEachPixelDrawnAloneLays) {
  constexpr int kW = 72, kH = 40, kPicW = 60, kPicH = 30;
  std::mt19937 random(11);
  std::vector<Uint32> picture = pictureOf(Shape::Walker, kPicW, kPicH, random);
  std::vector<Uint32> room(std::size_t(kW) * kH);
  for (Uint32& p : room) p = random() | 0xff000000u;
  SourceRows from{picture.data(), kPicW, kPicW, kPicH};
  PixelRuns runs(from);
  struct Case {
    const char* name;
    int x, y;
    PixelBox clip;
    Uint8 fade;
  };
  const Case cases[] = {{"whole", 6, 5, {0, 0, kW, kH}, 255},
                        {"cut through its edges and body", 6, 5, {9, 0, 40, kH}, 255},
                        {"off the left", -5, 5, {0, 0, kW, kH}, 255},
                        {"faded", 6, 5, {0, 0, kW, kH}, 200},
                        {"faded and cut", 6, 5, {11, 8, 47, 30}, 90}};
  for (const Case& c : cases) {
    std::vector<Uint32> whole = room, alone = room;
    auto draw = [&](std::vector<Uint32>& target, int x, int y, SourceRows pixels, const PixelRuns& table) {
      PixelRows rows{target.data(), kW, kW, kH};
      if (c.fade == 255)
        blendPixels(rows, x, y, pixels, table, c.clip);
      else
        blendFadedPixels(rows, x, y, pixels, table, c.clip, c.fade);
    };
    draw(whole, c.x, c.y, from, runs);
    for (int y = 0; y < kPicH; ++y)
      for (int x = 0; x < kPicW; ++x) {
        SourceRows pixel{&picture[std::size_t(y) * kPicW + x], 1, 1, 1};
        draw(alone, c.x + x, c.y + y, pixel, PixelRuns(pixel));
      }
    int firstDifference = -1;
    for (std::size_t i = 0; i < whole.size() && firstDifference < 0; ++i)
      if (whole[i] != alone[i]) firstDifference = int(i);
    EXPECT_EQ(firstDifference, -1) << c.name << ": first at " << firstDifference % kW << ","
                                   << firstDifference / kW;
  }
}

TEST(PixelRunsTable, CopiesLongCoveredStretchesSkipsLongGapsAndBlendsTheRestTogether) {
  constexpr std::uint32_t o = 0, p = 0x80ffffff, f = 0xffffffff;  // see-through, partly, fully
  std::vector<std::uint32_t> rows;
  auto add = [&](int n, std::uint32_t pixel) { rows.insert(rows.end(), std::size_t(n), pixel); };
  // an edge, a body, an edge, a wide gap, a detail ending the row in a little covered stretch
  add(2, o), add(2, p), add(20, f), add(2, p), add(10, o), add(2, p), add(2, f);
  add(40, o);                                   // nothing
  add(1, p), add(2, o), add(1, p), add(36, o);  // a gap too short to skip
  add(3, o), add(5, f), add(32, o);             // a covered stretch too short to copy
  add(30, f), add(10, p);                       // a body, and an edge where the row ends
  PixelRuns runs({rows.data(), 40, 40, 5});
  ASSERT_EQ(runs.rows(), 5);
  using Run = std::tuple<int, int, bool>;
  auto row = [&](int y) {
    std::vector<Run> out;
    for (const PixelRuns::Run* r = runs.begin(y); r != runs.end(y); ++r)
      out.emplace_back(r->x, r->n, r->solid);
    return out;
  };
  // Each blended run widened to whole vectors of 8 over its neighbours: rightwards into the
  // body it edges, which is copied from there on; into the gap, where it meets the next one and
  // takes it in; leftwards where the row ends.
  EXPECT_EQ(row(0), (std::vector<Run>{{2, 8, false}, {10, 14, true}, {24, 16, false}}));
  EXPECT_EQ(row(1), std::vector<Run>{});
  EXPECT_EQ(row(2), (std::vector<Run>{{0, 8, false}}));
  EXPECT_EQ(row(3), (std::vector<Run>{{3, 8, false}}));
  EXPECT_EQ(row(4), (std::vector<Run>{{0, 24, true}, {24, 16, false}}));
}

}  // namespace
}  // namespace lumi
