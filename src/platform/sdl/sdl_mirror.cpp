#include "platform/sdl/sdl_mirror.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// A streaming texture's pixels, copied out as they are (ARGB8888 only); null for any other.
SDL_Surface* lockedPixels(SDL_Texture* texture, int w, int h) {
  Uint32 format = 0;
  int access = 0;
  if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
    return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (copy)
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                  static_cast<const Uint8*>(pixels) + y * pitch, std::size_t(w) * 4);
  SDL_UnlockTexture(texture);
  return copy;
}

}  // namespace

SDL_Texture* makeMirrored(SDL_Renderer* r, SDL_Texture* texture, int w, int h, int drawnW, int drawnH) {
  if (!texture || w <= 0 || h <= 0 || drawnW <= 0 || drawnH <= 0) return nullptr;
  // Read in place where the texture lends its pixels, else drawn into a target and read back.
  SDL_Surface* s = lockedPixels(texture, w, h);
  if (!s) s = readPixels(r, texture, w, h);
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
