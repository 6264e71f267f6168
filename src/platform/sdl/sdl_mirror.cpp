#include "platform/sdl/sdl_mirror.hpp"

#include <algorithm>
#include <cstdint>

namespace lumi {

namespace {

// The texture's own pixels: copied unblended into a target of its size and read back.
SDL_Surface* readPixels(SDL_Renderer* r, SDL_Texture* texture, int w, int h) {
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return nullptr;
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* before = SDL_GetRenderTarget(r);
  SDL_BlendMode blend;
  Uint8 alpha;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureAlphaMod(texture, &alpha);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, 255);
  bool ok = pixels && SDL_SetRenderTarget(r, target) == 0 &&
            SDL_RenderCopy(r, texture, nullptr, nullptr) == 0 &&
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
  SDL_SetRenderTarget(r, before);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_DestroyTexture(target);
  if (!ok && pixels) {
    SDL_FreeSurface(pixels);
    pixels = nullptr;
  }
  return pixels;
}

}  // namespace

SDL_Texture* makeMirrored(SDL_Renderer* r, SDL_Texture* texture, int w, int h, int drawnW, int drawnH) {
  if (!texture || w <= 0 || h <= 0 || drawnW <= 0 || drawnH <= 0) return nullptr;
  SDL_Surface* s = readPixels(r, texture, w, h);
  if (!s) return nullptr;
  if (drawnW != w || drawnH != h) {
    // SDL's flipped copy stretches first, with the texture's filter (linear here), then flips.
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, drawnW, drawnH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!stretched || SDL_SoftStretchLinear(s, nullptr, stretched, nullptr) != 0) {
      SDL_FreeSurface(s);
      if (stretched) SDL_FreeSurface(stretched);
      return nullptr;
    }
    SDL_FreeSurface(s);
    s = stretched;
  }
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    std::reverse(row, row + s->w);
  }
  return pictureTexture(r, s);
}

SDL_Texture* pictureTexture(SDL_Renderer* r, SDL_Surface* surface) {
  SDL_Texture* t = nullptr;
  // In the software renderer a streaming texture lends out the very pixels SDL copies from,
  // which our own blending loops read in place.
  SDL_RendererInfo info;
  Uint32 format = surface ? surface->format->format : 0;
  if (surface && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
      (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888)) {
    t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
      SDL_DestroyTexture(t);
      t = nullptr;
    }
  }
  if (!t) t = SDL_CreateTextureFromSurface(r, surface);
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace lumi
