// Large pictures made a band of rows at a time, so that no frame of a slow device rasterises a
// whole background; the rows made so far show from the top.
#include <algorithm>

#include "platform/sdl/sdl_pixel_order.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace lumi {

namespace {

// A picture begun and not asked for in this many frames (some ten seconds) is dropped.
constexpr std::uint64_t kBandsKeptFrames = 600;

}  // namespace

StageRenderer::PictureInBands* StageRenderer::begunInBands(const std::string& name, int w, int h) {
  for (PictureInBands& b : bands_)
    if (b.name == name && b.w == w && b.h == h) return &b;
  return nullptr;
}

StageRenderer::PictureInBands& StageRenderer::beginInBands(const std::string& name, int w, int h) {
  bands_.push_back({.name = name, .w = w, .h = h});
  return bands_.back();
}

StageRenderer::BandStep StageRenderer::makeBand(PictureInBands& b) {
  if (!b.texture) {
    // Streaming in the software renderer, as every picture there, so that our blending loops
    // read it in place.
    b.texture =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888,
                          software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, b.w, b.h);
    if (!b.texture) return BandStep::Whole;
    SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(b.texture, SDL_ScaleModeLinear);
  }
  int rows = std::min(std::max(1, kBandPixels / b.w), b.h - b.rowsMade);
  bool bandOpaque;
  SDL_Surface* s =
      inTargetOrder(svg_.rasterisePart(b.name, b.w, b.h, SDL_Rect{0, b.rowsMade, b.w, rows}), bandOpaque);
  if (!s) return BandStep::Whole;
  SDL_Rect where{0, b.rowsMade, b.w, rows};
  bool updated = SDL_UpdateTexture(b.texture, &where, s->pixels, s->pitch) == 0;
  b.opaque = b.opaque && bandOpaque;
  SDL_FreeSurface(s);
  if (!updated) return BandStep::Whole;
  b.rowsMade += rows;
  return b.rowsMade < b.h ? BandStep::More : BandStep::Done;
}

void StageRenderer::dropBands(const PictureInBands& b) {
  if (b.texture) SDL_DestroyTexture(b.texture);
  std::erase_if(bands_, [&](const PictureInBands& x) { return &x == &b; });
}

void StageRenderer::dropBandsLongUnasked() {
  // A picture begun for a screen long left is not finished for nothing.
  std::erase_if(bands_, [&](PictureInBands& b) {
    if (frame_ - b.touched < kBandsKeptFrames) return false;
    if (b.texture) SDL_DestroyTexture(b.texture);
    return true;
  });
}

}  // namespace lumi
