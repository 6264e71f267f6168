#include "platform/sdl/sdl_window.hpp"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/sdl_assets.hpp"

namespace lumi {

namespace {

// Room for the title bar and the frame the window manager adds around the drawable area.
constexpr int kDecoration = 48;

// True when an "accelerated" GL renderer is really Mesa drawing on the CPU (a machine without a
// GPU). SDL's own software renderer does the same work several times cheaper there, as long as
// the window's pixels go straight to the X server rather than through GL again.
bool cpuDrawnGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, soft)) return true;
  return false;
}

// True on a Linux machine with no GPU device at all, where GL could only be Mesa drawing on
// the CPU. Not even tried there: loading it costs some 60 MB and a thread per core, which stay
// for the whole run after cpuDrawnGl() has put it away.
bool noGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  for (const char* node : {"/dev/dri", "/dev/nvidia0", "/dev/dxg"})
    if (::access(node, F_OK) == 0) return false;
  return true;
#else
  return false;
#endif
}

}  // namespace

void fitToDisplay(int& w, int& h) {
  w = std::max(1, w);
  h = std::max(1, h);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  double room = std::min(double(usable.w) / w, double(usable.h - kDecoration) / h);
  if (room >= 1 || room <= 0) return;
  w = std::max(1, int(w * room));
  h = std::max(1, int(h * room));
}

bool openGameWindow(int wantW, int wantH, GameWindow& out, std::string& error) {
  int w = wantW, h = wantH;
  fitToDisplay(w, h);
  out.window = SDL_CreateWindow("ルミナポ！", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!out.window) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(out.window, 160, 240);
  // The app icon for the title bar and the task switcher; a missing file leaves SDL's own.
  if (SDL_Surface* icon = IMG_Load(assetPath("icon/icon_96.png").c_str())) {
    SDL_SetWindowIcon(out.window, icon);
    SDL_FreeSurface(icon);
  }
  // Vsync where there is a GPU; without one SDL falls back to its software renderer, which
  // the fixed-rate loop paces by itself.
  const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
                          SDL_RENDERER_SOFTWARE};
  bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && noGpuDevice()) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
  }
  for (Uint32 flags : tries) {
    if (out.renderer) break;
    out.renderer = SDL_CreateRenderer(out.window, -1, flags);
  }
  if (out.renderer && !chosen && cpuDrawnGl(out.renderer)) {
    SDL_DestroyRenderer(out.renderer);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!out.renderer) {
    error = SDL_GetError();
    closeGameWindow(out);
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(out.renderer, &info) == 0 && info.name) out.rendererName = info.name;
  return true;
}

void closeGameWindow(GameWindow& w) {
  if (w.renderer) SDL_DestroyRenderer(w.renderer);
  if (w.window) SDL_DestroyWindow(w.window);
  w.renderer = nullptr;
  w.window = nullptr;
}

SDL_FPoint windowToPixels(const GameWindow& w, float x, float y) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(w.window, &ww, &wh);
  if (SDL_GetRendererOutputSize(w.renderer, &pw, &ph) != 0 || ww <= 0 || wh <= 0) return {x, y};
  return {x * float(pw) / float(ww), y * float(ph) / float(wh)};
}

}  // namespace lumi
