// A new picture's pixels put in the target's order: SDL_image's red and blue turned, the
// alpha kept, and the picture found opaque only when every pixel is.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_pixel_order.hpp"

namespace lumi {
namespace {

// Runs toTargetOrder over hand-written pixel words and checks two things for each case: the
// opacity it returns and the buffer it leaves behind. The SDL surface is wrapped around a fresh
// copy of the case's words, so whatever is written through the surface shows up in the vector and
// is compared word by word, padding included. For example, 0xff123456 in ABGR8888 is blue 0x12,
// green 0x34 and red 0x56, so it must come out as 0xff563412.
TEST(PixelOrder, PicturesComeOutInTheTargetsOrderAndOpaqueOnlyWhenEveryPixelIs) {
  struct Case {
    const char* name;
    Uint32 format;
    std::vector<std::uint32_t> pixels, want;  // 3 x 2, rows padded to 4 pixels
    // Counts the six real pixels only: the padding at indices 3 and 7 has alpha 0 even in the
    // opaque cases, so reading it would wrongly give false.
    bool opaque;
  };
  // ABGR8888 holds 0xAABBGGRR; ARGB8888 0xAARRGGBB.
  const Case cases[] = {
      {"SDL_image's opaque picture",
       SDL_PIXELFORMAT_ABGR8888,
       {0xff0000ff, 0xff00ff00, 0xffff0000, 0, 0xff123456, 0xff654321, 0xffabcdef, 0},
       {0xffff0000, 0xff00ff00, 0xff0000ff, 0, 0xff563412, 0xff214365, 0xffefcdab, 0},
       true},
      {"SDL_image's picture with a see-through pixel in its last row",
       SDL_PIXELFORMAT_ABGR8888,
       {0xff0000ff, 0xff00ff00, 0xffff0000, 0, 0xff123456, 0xff654321, 0x80abcdef, 0},
       {0xffff0000, 0xff00ff00, 0xff0000ff, 0, 0xff563412, 0xff214365, 0x80efcdab, 0},
       false},
      {"a see-through first pixel: every later one still turned",
       SDL_PIXELFORMAT_ABGR8888,
       {0x000000ff, 0xff00ff00, 0xffff0000, 0, 0xff123456, 0xff654321, 0xffabcdef, 0},
       {0x00ff0000, 0xff00ff00, 0xff0000ff, 0, 0xff563412, 0xff214365, 0xffefcdab, 0},
       false},
      {"already in the target's order",
       SDL_PIXELFORMAT_ARGB8888,
       {0xffff0000, 0xff00ff00, 0xfe0000ff, 0, 0xff563412, 0xff214365, 0xffefcdab, 0},
       {0xffff0000, 0xff00ff00, 0xfe0000ff, 0, 0xff563412, 0xff214365, 0xffefcdab, 0},
       false},
      {"already in order, opaque, padding left alone",
       SDL_PIXELFORMAT_ARGB8888,
       {0xffff0000, 0xff00ff00, 0xff0000ff, 0x12, 0xff563412, 0xff214365, 0xffefcdab, 0x34},
       {0xffff0000, 0xff00ff00, 0xff0000ff, 0x12, 0xff563412, 0xff214365, 0xffefcdab, 0x34},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> pixels = c.pixels;
    // A pitch of 16 bytes is 4 words for a width of 3. SDL borrows this memory, so SDL_FreeSurface
    // leaves the words in place for the comparison below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 3, 2, 32, 16, c.format);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(toTargetOrder(s), c.opaque);
    SDL_FreeSurface(s);
    for (std::size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(pixels[i], c.want[i]) << "pixel " << i;
  }
}

}  // namespace
}  // namespace lumi
