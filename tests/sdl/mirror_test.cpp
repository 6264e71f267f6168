// Mirrored pictures: a plain copy of the mirrored texture must lay exactly the pixels SDL's own
// flipped copy lays, whatever the size it is drawn at, its fade, its blending and the target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdl_mirror.hpp"

namespace lumi {
namespace {

constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888, kRgb = SDL_PIXELFORMAT_RGB888;

struct MirrorCase {
  const char* name;
  Uint32 pictureFormat;  // ARGB8888: see-through edges; RGB888: an opaque picture
  Uint32 targetFormat;
  SDL_FRect dst;
  Uint8 alpha;
  SDL_BlendMode blend;
};

// A picture no mirror of itself: a gradient each way, a see-through corner and a hard edge.
SDL_Surface* lopsidedPicture(Uint32 format, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t a = x < w / 3 && y < h / 2 ? 0 : std::uint32_t(255 - (x * 200 / w));
      std::uint32_t px = (a << 24) | (std::uint32_t(x * 255 / w) << 16) | (std::uint32_t(y * 255 / h) << 8) |
                         std::uint32_t((x * y) % 256);
      static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = px;
    }
  if (format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0);
  SDL_FreeSurface(s);
  return c;
}

std::vector<std::uint32_t> drawOnce(const MirrorCase& c, bool mirrored) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 160, 32, c.targetFormat);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  // A busy ground, so that blending shows.
  for (int y = 0; y < 160; y += 8)
    for (int x = 0; x < 200; x += 8) {
      SDL_SetRenderDrawColor(r, Uint8(x), Uint8(y), Uint8((x + y) / 2), 255);
      SDL_Rect cell{x, y, 8, 8};
      SDL_RenderFillRect(r, &cell);
    }
  SDL_Surface* picture = lopsidedPicture(c.pictureFormat, 60, 44);
  // As the renderer makes its pictures: streaming in the software renderer, read in place.
  SDL_Texture* t = pictureTexture(r, SDL_DuplicateSurface(picture));
  SDL_Texture* drawn = t;
  if (mirrored) drawn = makeMirrored(r, t, picture->w, picture->h, int(c.dst.w), int(c.dst.h));
  EXPECT_NE(drawn, nullptr);
  if (drawn) {
    SDL_SetTextureBlendMode(drawn, c.blend);
    SDL_SetTextureAlphaMod(drawn, c.alpha);
    if (mirrored)
      SDL_RenderCopyF(r, drawn, nullptr, &c.dst);
    else
      SDL_RenderCopyExF(r, drawn, nullptr, &c.dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
  }
  SDL_RenderFlush(r);
  std::vector<std::uint32_t> px(std::size_t(target->w) * target->h);
  for (int y = 0; y < target->h; ++y)
    for (int x = 0; x < target->w; ++x)
      px[std::size_t(y) * target->w + x] =
          static_cast<std::uint32_t*>(target->pixels)[y * target->pitch / 4 + x];
  if (drawn != t) SDL_DestroyTexture(drawn);
  SDL_DestroyTexture(t);
  SDL_FreeSurface(picture);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  return px;
}

class Mirror : public testing::TestWithParam<MirrorCase> {};

TEST_P(Mirror, APlainCopyOfTheMirrorLaysTheFlippedCopysPixels) {
  const MirrorCase& c = GetParam();
  std::vector<std::uint32_t> flipped = drawOnce(c, false), mirrored = drawOnce(c, true);
  ASSERT_EQ(flipped.size(), mirrored.size());
  // A target without alpha keeps its top byte unused; what either copy leaves there is not seen.
  std::uint32_t seen = c.targetFormat == kArgb ? 0xffffffffu : 0x00ffffffu;
  int differ = 0, first = -1;
  for (std::size_t i = 0; i < flipped.size(); ++i)
    if ((flipped[i] & seen) != (mirrored[i] & seen)) {
      if (first < 0) first = int(i);
      ++differ;
    }
  EXPECT_EQ(differ, 0) << "first at (" << first % 200 << ", " << first / 200 << ") " << std::hex
                       << (first >= 0 ? flipped[first] : 0) << " " << (first >= 0 ? mirrored[first] : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mirror,
    testing::Values(
        MirrorCase{"own_size", kArgb, kRgb, {30, 20, 60, 44}, 255, SDL_BLENDMODE_BLEND},
        MirrorCase{"own_size_between_pixels", kArgb, kRgb, {30.6f, 20.4f, 60, 44}, 255, SDL_BLENDMODE_BLEND},
        MirrorCase{"stretched", kArgb, kRgb, {10.3f, 5.8f, 97.5f, 71.2f}, 255, SDL_BLENDMODE_BLEND},
        MirrorCase{"shrunk_and_faded", kArgb, kRgb, {40, 30, 41.7f, 29.9f}, 128, SDL_BLENDMODE_BLEND},
        MirrorCase{"a_pixel_off_its_size", kArgb, kRgb, {12, 9, 61, 43}, 200, SDL_BLENDMODE_BLEND},
        MirrorCase{"half_off_the_left_edge", kArgb, kRgb, {-30.5f, 50, 62, 45}, 255, SDL_BLENDMODE_BLEND},
        MirrorCase{"opaque_unblended", kRgb, kRgb, {20, 20, 60, 44}, 255, SDL_BLENDMODE_NONE},
        MirrorCase{"opaque_stretched_unblended", kRgb, kRgb, {20, 20, 75, 50}, 255, SDL_BLENDMODE_NONE},
        MirrorCase{"opaque_faded", kRgb, kRgb, {20, 20, 64, 44}, 100, SDL_BLENDMODE_BLEND},
        MirrorCase{
            "onto_a_target_with_alpha", kArgb, kArgb, {33.3f, 22.2f, 70, 50}, 180, SDL_BLENDMODE_BLEND}),
    [](const testing::TestParamInfo<MirrorCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace lumi
