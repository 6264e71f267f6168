// The renderer through offscreen screenshots: clips built by hand, drawn into a PNG, and a few
// pixels looked at. Shapes only (pictures and text need the assets beside the game binary;
// those are checked by looking at the game's own screenshots).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_snapshot.hpp"
#include "platform/sdl/sdl_svg.hpp"
#include "stage/stage.hpp"

namespace lumi {
namespace {

// Draws small clip trees and SVG texts and compares chosen pixels with the colours expected there.
// For a Case, build fills an empty stage root, saveScreenshot writes a PNG at the case's window
// size, Pixels loads it back, and near judges each Probe. The Svg tests go round the stage: they
// call the rasteriser directly and read its surfaces through pixel. Probe positions follow from a
// 640 x 960 stage scaled to fit the window and centred, so a 1280 x 960 window shows it at scale 1
// from x = 320 to 960.
constexpr Color kRed = rgb(0xff0000), kBlue = rgb(0x0000ff), kBlack = rgb(0x000000);
// What the screenshot shows where no clip has drawn, on the stage and just beside it.
constexpr Color kCream = rgb(0xfff7f2);

// Position in window pixels, not stage units, so scale and margins are already counted in. The
// alpha of want is not compared.
struct Probe {
  int x, y;
  Color want;
};

struct Case {
  // Becomes part of the googletest case name and of the PNG's file name, so it must be unique and
  // use only letters, digits and underscores.
  const char* name;
  int w, h;
  std::function<void(Clip& root)> build;
  std::vector<Probe> probes;
};

// The box is in the child's own units, so a rotation set on the returned clip turns it about the
// child's origin, not about the box's centre.
Clip* rect(Clip& parent, Rect box, Color c) {
  Clip* k = parent.add<Clip>("r");
  k->setLook(Look::fill(box, c));
  return k;
}

// Converts the loaded picture to ARGB8888 so that at() can take the channels by fixed shifts,
// whatever layout the PNG had. A failed load or conversion leaves s_ null, so ok() must be checked
// before the size or a pixel is asked for.
class Pixels {
 public:
  explicit Pixels(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Pixels() {
    if (s_) SDL_FreeSurface(s_);
  }
  bool ok() const { return s_ != nullptr; }
  int w() const { return s_->w; }
  int h() const { return s_->h; }
  Color at(int x, int y) const {
    // The pitch is in bytes and may include padding, so a row is pitch / 4 words long, not w().
    // Nothing checks the range: x and y must lie inside the picture.
    auto v = static_cast<const Uint32*>(s_->pixels)[y * (s_->pitch / 4) + x];
    return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)};
  }

 private:
  SDL_Surface* s_ = nullptr;
};

// Leaves room for rounding in blending and scaling. Alpha is not looked at; a test that cares
// about it must compare it separately.
bool near(Color a, Color b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string show(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

class Render : public testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

TEST_P(Render, DrawsWhereTheStageSays) {
  const Case& c = GetParam();
  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  c.build(root);

  // Named by the process too: other test runs on the machine draw the same cases at once.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("lumi_render_" + std::to_string(::getpid()) + "_" + std::string(c.name) + ".png"))
                         .string();
  std::string error;
  ASSERT_TRUE(saveScreenshot(stage, path, c.w, c.h, error)) << error;
  Pixels px(path);
  ASSERT_TRUE(px.ok());
  ASSERT_EQ(px.w(), c.w);
  ASSERT_EQ(px.h(), c.h);
  for (const Probe& p : c.probes)
    EXPECT_TRUE(near(px.at(p.x, p.y), p.want))
        << "at " << p.x << "," << p.y << ": " << show(px.at(p.x, p.y)) << ", want " << show(p.want);
  // A failed ASSERT returns before this line and leaves the PNG on disk; a wrong colour is only an
  // EXPECT, so the file is still removed.
  std::filesystem::remove(path);
}

const Case kCases[] = {
    {"taller_window_centres_the_stage",
     320,
     960,
     [](Clip& r) {
       rect(r, {0, 0, 640, 960}, kBlue);
     },
     // Scale 0.5: the stage is 480 pixels tall, starting 240 down; cream above and below.
     {{160, 100, kCream}, {160, 236, kCream}, {160, 244, kBlue}, {160, 715, kBlue}, {160, 724, kCream}}},
    {"wider_window_leaves_bands_at_the_sides",
     1280,
     960,
     [](Clip& r) {
       // The probes at 300 and 970 lie 20 and 10 pixels outside the stage's edges at 320 and 960.
       rect(r, {0, 0, 640, 960}, kBlue);
     },
     {{300, 480, kCream}, {330, 480, kBlue}, {950, 480, kBlue}, {970, 480, kCream}}},
    {"window_wider_than_the_art_frames_it_with_bars_over_what_lies_beside",
     1600,
     960,
     [](Clip& r) {
       // Covers window x from 80 to 1520, so without the bars the probes at 390 and 1210 would be
       // blue. The bars' inner edges are at 480 - 80 = 400 and 480 + 640 + 80 = 1200.
       rect(r, {-400, 0, 1440, 960}, kBlue);  // a row of pages, the neighbours off stage
     },
     // The stage starts 480 pixels in; the art reaches 80 units either side of it.
     {{390, 480, palette::sideBar}, {410, 480, kBlue}, {1190, 480, kBlue}, {1210, 480, palette::sideBar}}},
    {"drawn_beyond_the_stage_fills_a_tall_window",
     320,
     960,
     [](Clip& r) {
       // At scale 0.5 the 1920 units fill all 960 pixels: stage y = -480 lands at 240 - 240 = 0.
       rect(r, {0, -480, 640, 1920}, kBlue);
     },
     {{160, 5, kBlue}, {160, 955, kBlue}}},
    {"mirrored_child_lands_left_of_its_parent",
     640,
     960,
     [](Clip& r) {
       Clip* p = r.add<Clip>("p");
       p->x = 320;
       // Mirrors about the parent's origin at 320: the child's 0 to 100 covers 220 to 320, and
       // 370, where it would lie unmirrored, stays cream.
       p->scaleX = -1;
       rect(*p, {0, 400, 100, 100}, kRed);
     },
     {{270, 450, kRed}, {370, 450, kCream}}},
    {"quarter_turn_swings_a_bar_downward",
     640,
     960,
     [](Clip& r) {
       // The quarter turn takes (x, y) to (-y, x), so the bar covers x 300 to 320 and y 480 to
       // 680. The probe at (400, 490) is where the unturned bar would be.
       Clip* k = rect(r, {0, 0, 200, 20}, kRed);
       k->x = 320;
       k->y = 480;
       k->rotation = 90;  // clockwise on screen: the bar now runs down from (320, 480), to its left
     },
     {{310, 600, kRed}, {330, 600, kCream}, {400, 490, kCream}}},
    {"turned_square_is_a_diamond",
     640,
     960,
     [](Clip& r) {
       // Turned, the corners reach 50 * 1.414 = 70.7 from the centre along the axes: 385 is 65
       // away and red. (365, 525) is inside the unturned square, but 45 + 45 = 90 puts it outside
       // the diamond.
       Clip* k = rect(r, {-50, -50, 100, 100}, kRed);
       k->x = 320;
       k->y = 480;
       k->rotation = 45;
     },
     {{320, 480, kRed}, {385, 480, kRed}, {365, 525, kCream}}},
    {"alpha_multiplies_down_the_tree",
     640,
     960,
     [](Clip& r) {
       // Black at 0.5 * 0.5 = 0.25 leaves three quarters of the cream: 255, 247 and 242 become
       // about 191, 185 and 181. One alpha alone would leave only half.
       Clip* p = r.add<Clip>("p");
       p->alpha = 0.5;
       rect(*p, {0, 0, 640, 960}, kBlack)->alpha = 0.5;
     },
     {{320, 480, Color{191, 185, 181, 255}}}},
    {"hidden_parent_hides_its_children",
     640,
     960,
     [](Clip& r) {
       Clip* p = r.add<Clip>("p");
       p->visible = false;
       rect(*p, {0, 0, 640, 960}, kRed);
     },
     {{320, 480, kCream}}},
    {"child_shown_only_on_other_frames_of_its_parent",
     640,
     960,
     [](Clip& r) {
       Clip* p = r.add<Clip>("p", 3);
       // Frames count from 1. Stopped here, the parent shows the blue child and not the red one,
       // which belongs to frames 2 and 3.
       p->gotoAndStop(1);
       rect(*p, {0, 0, 320, 960}, kRed)->showOnFrames(2, 3);
       rect(*p, {320, 0, 320, 960}, kBlue)->showOnFrame(1);
     },
     {{100, 480, kCream}, {500, 480, kBlue}}},
    {"back_to_front_in_child_order",
     640,
     960,
     [](Clip& r) {
       rect(r, {0, 0, 400, 400}, kRed);
       // The two overlap from 200 to 400 both ways; (300, 300) is blue because the later child is
       // drawn over the earlier.
       rect(r, {200, 200, 400, 400}, kBlue);
     },
     {{100, 100, kRed}, {300, 300, kBlue}, {500, 500, kBlue}}},
    {"rounded_rectangle_with_outline",
     640,
     960,
     [](Clip& r) {
       // With a corner radius of 60, (103, 103) is about 81 from the arc's centre at (160, 160),
       // so it is outside the shape though inside the box. The probes at 102 find the outline 2
       // pixels in from the box's edge.
       Look l = Look::fill({100, 100, 400, 200}, kRed, 60);
       l.outline = kBlue;
       r.add<Clip>("rr")->setLook(l);
     },
     {{103, 103, kCream}, {102, 200, kBlue}, {300, 102, kBlue}, {300, 200, kRed}, {497, 297, kCream}}},
    {"mirrored_turned_ellipse_off_its_origin",
     640,
     960,
     [](Clip& r) {
       // The ellipse ends up centred on (320, 380), 20 to either side and 50 up and down. Without
       // the mirror it would be at (320, 580); without the turn its long axis would cover (345,
       // 380).
       Clip* p = r.add<Clip>("p");
       p->x = 320;
       p->y = 480;
       p->scaleX = -1;
       p->rotation = 90;  // local (100, 0): mirrored to (-100, 0), then turned to (0, -100)
       p->add<Clip>("e")->setLook(Look::oval({50, -20, 100, 40}, kRed));
     },
     {{320, 380, kRed}, {320, 340, kRed}, {320, 580, kCream}, {345, 380, kCream}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Render, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Pixel colour of a surface as red, green, blue.
Color pixel(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b, a;
  // Goes through the surface's own format, so the channels come out right in any 32-bit layout.
  SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

TEST(Svg, PictureIsStretchedToTheBoxItIsDrawnIn) {
  // A picture half red, half blue, drawn into a box of another shape: both halves fill it.
  const char* without = R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="100px" height="50"><rect width="50" height="50" fill="#f00"/><rect x="50" width="50" height="50" fill="#00f"/></svg>)";
  // The same 100 x 50 picture as above, but its size must come from the viewBox, since the width
  // and height are percentages.
  const char* withBox =
      R"(<svg viewBox="0 0 100 50" xmlns="http://www.w3.org/2000/svg" width="100%" height="100%"><rect width="50" height="50" fill="#f00"/><rect x="50" width="50" height="50" fill="#00f"/></svg>)";
  for (const char* svg : {without, withBox}) {
    SDL_Surface* s = rasteriseSvg(svg, 40, 80);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 40);
    EXPECT_EQ(s->h, 80);
    // Keeping the picture's 2:1 shape would fill only 20 of the 80 rows; probes near all four
    // corners show that it is stretched instead.
    EXPECT_TRUE(near(pixel(s, 5, 5), kRed));
    EXPECT_TRUE(near(pixel(s, 5, 75), kRed));
    EXPECT_TRUE(near(pixel(s, 35, 5), kBlue));
    EXPECT_TRUE(near(pixel(s, 35, 75), kBlue));
    SDL_FreeSurface(s);
  }
  EXPECT_EQ(rasteriseSvg("not a picture", 10, 10), nullptr);
}

TEST(Svg, APartOfAPictureHasThePixelsTheWholeHasThere) {
  // A frame that starts off the origin, a gradient in user space, soft edges and a stroke: the
  // first frame's background in small. Without a viewBox the frame is the picture's size.
  const char* framed =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="140" viewBox="-8, -22 80 140">
<defs><linearGradient id="g" x1="0" y1="-22" x2="0" y2="118" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#ffd9e4"/><stop offset="1" stop-color="#bfe3ff"/></linearGradient></defs>
<rect x="-8" y="-22" width="80" height="140" fill="url(#g)"/>
<circle cx="30" cy="60" r="21.3" fill="#ff6f9c" opacity="0.6"/>
<path d="M10 10 L50 14 L24 40 Z" fill="#fff" stroke="#ffcf5a" stroke-width="2"/></svg>)svg";
  const char* sized = R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="140">
<rect width="80" height="140" fill="#fff7f2"/><circle cx="40" cy="70" r="33.3" fill="#3b2a33"/></svg>)";
  // The scales are 203 / 80 = 2.5375 across and 355 / 140 = 2.5357 down, so shape edges fall
  // between pixels and a part drawn at a slightly wrong scale or offset would differ.
  const int w = 203, h = 355;
  for (const char* svg : {framed, sized}) {
    SDL_Surface* whole = rasteriseSvg(svg, w, h);
    ASSERT_NE(whole, nullptr);
    // A piece from the middle, the whole picture as its own part, and a corner piece ending
    // exactly at the far edges: 150 + 53 = 203 and 300 + 55 = 355.
    for (SDL_Rect part : {SDL_Rect{23, 41, 160, 240}, SDL_Rect{0, 0, w, h}, SDL_Rect{150, 300, 53, 55}}) {
      SCOPED_TRACE(std::to_string(part.x) + "," + std::to_string(part.y));
      SDL_Surface* cut = rasteriseSvgPart(svg, w, h, part);
      ASSERT_NE(cut, nullptr);
      ASSERT_EQ(cut->w, part.w);
      ASSERT_EQ(cut->h, part.h);
      int off = 0;
      for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x) {
          Color a = pixel(cut, x, y), b = pixel(whole, part.x + x, part.y + y);
          // Alpha is compared here because near leaves it out. Counting gives one message for a
          // bad part instead of up to 203 * 355 = 72065.
          off += !near(a, b, 2) || std::abs(a.a - b.a) > 2;
        }
      EXPECT_EQ(off, 0) << "pixels unlike the whole's";
      SDL_FreeSurface(cut);
    }
    SDL_FreeSurface(whole);
    // Starting before the left edge, one pixel too wide, and empty: each is refused with null
    // rather than trimmed to fit.
    for (SDL_Rect outside : {SDL_Rect{-1, 0, 10, 10}, SDL_Rect{0, 0, w + 1, 10}, SDL_Rect{5, 5, 0, 10}})
      EXPECT_EQ(rasteriseSvgPart(svg, w, h, outside), nullptr);
  }
  EXPECT_EQ(rasteriseSvgPart(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 x 9"/>)", 10, 10,
                             SDL_Rect{0, 0, 5, 5}),
            nullptr)
      << "a frame that cannot be read cannot be cut";
}

}  // namespace
}  // namespace lumi
