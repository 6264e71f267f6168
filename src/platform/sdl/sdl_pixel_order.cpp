#include "platform/sdl/sdl_pixel_order.hpp"

#include <cstdint>

namespace lumi {

bool toTargetOrder(SDL_Surface* surface) {
  const bool turn = surface->format->format == SDL_PIXELFORMAT_ABGR8888;
  // Read once: the pixels written could otherwise be the surface's own fields to the compiler,
  // which then neither keeps them in registers nor vectorises the walk.
  const int w = surface->w, h = surface->h, pitch = surface->pitch;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  bool opaque = true;
  for (int y = 0; y < h && (opaque || turn); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * pitch);
    std::uint32_t alphas = 0xff000000;
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      if (turn) row[x] = p = (p & 0xff00ff00) | ((p >> 16) & 0xff) | ((p & 0xff) << 16);
      alphas &= p;
    }
    opaque = opaque && alphas == 0xff000000;
  }
  return opaque;
}

SDL_Surface* inTargetOrder(SDL_Surface* s, bool& opaque) {
  opaque = false;
  if (!s) return nullptr;
  Uint32 format = s->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!converted) return nullptr;
    s = converted;
  }
  opaque = toTargetOrder(s);
  return s;
}

}  // namespace lumi
