// How long a screen's art takes to appear: enters each screen of the game headless, draws it
// with the desktop renderer into an offscreen surface and times every frame of its first two
// seconds. Each screen gets a renderer with empty caches, so what is timed is the worst case:
// every picture and text it shows rasterised from nothing. The cost of a frame beyond a frame
// of the same screen once everything is cached is the time spent loading art.
//
// Build it beside the game of a build folder, whose assets and font it reads from there:
//   g++ -std=c++20 -O2 -Isrc -o build/<dir>/screen_load_time tools/art/screen_load_time.cpp
//       build/<dir>/liblumi_sdl.a build/<dir>/liblumi_game.a
//       $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer)
//   SDL_VIDEODRIVER=dummy build/<dir>/screen_load_time [WxH ...]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "driver/headless_game.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Result {
  double first = 0, worst = 0, rest = 0;
};

// A returning player at stage 3 with boyfriend 2, on a screen of w × h pixels.
void setUp(lumi::HeadlessGame& g, int w, int h) {
  g.hp.screen.width = g.hp.screen.resolutionX = w;
  g.hp.screen.height = g.hp.screen.resolutionY = h;
  g.preset([](lumi::SaveRecord& r) {
    r.setBool("ft", true);
    r.setBool("nocm", true);
    r.setInt("kare", 2);
    r.setInt("lev", 3);
    r.setInt("oldtime", 1);
    r.setInt("num", 8);
    r.setInt("cp", 5);
  });
}

// Frames of a screen's first two seconds: the first frame, the slowest one, and a frame once
// everything has been drawn before (the least of a few redraws of the last frame).
Result timeScreen(const std::string& label, int w, int h) {
  lumi::HeadlessGame g;
  setUp(g, w, h);
  g.preset([](lumi::SaveRecord& r) {
    r.setInt("heart", 1234);
    for (const char* k : {"k2l1", "k2l2", "k2l3", "k1l1", "k4l1"}) r.setBool(k, true);
  });
  g.boot();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  Result res;
  {
    lumi::StageRenderer renderer(sdl);
    if (label != "boot") g.root().gotoLabel(label);
    for (int f = 0; f < 60; ++f) {
      auto t0 = Clock::now();
      renderer.draw(g.stage().root(), w, h);
      double ms = msSince(t0);
      if (f == 0) res.first = ms;
      res.worst = std::max(res.worst, ms);
      if (label == "opening" && f == 2) g.tap({320, 480});  // the reveal brings his portrait
      g.frames(1);
    }
    res.rest = 1e9;
    for (int i = 0; i < 5; ++i) {
      auto t0 = Clock::now();
      renderer.draw(g.stage().root(), w, h);
      res.rest = std::min(res.rest, msSince(t0));
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  return res;
}

// The app's own way: one renderer for the whole run, so what a screen shares with the screens
// before it is drawn from the cache. The first frame of each visit, less a cached frame.
void timeTour(int w, int h) {
  lumi::HeadlessGame g;
  setUp(g, w, h);
  g.launch();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    lumi::StageRenderer renderer(sdl);
    double worst = 0;
    std::string worstAt;
    const char* tour[] = {"game", "album", "game",  "shop", "game", "setup",
                          "game", "k3",    "album", "game", "cha1"};
    for (int f = 0; f < 15; ++f) {
      renderer.draw(g.stage().root(), w, h);
      g.frames(1);
    }
    for (const char* label : tour) {
      g.root().gotoLabel(label);
      double first = 0, slowest = 0;
      for (int f = 0; f < 30; ++f) {
        auto t0 = Clock::now();
        renderer.draw(g.stage().root(), w, h);
        double ms = msSince(t0);
        if (f == 0) first = ms;
        slowest = std::max(slowest, ms);
        g.frames(1);
      }
      auto t0 = Clock::now();
      renderer.draw(g.stage().root(), w, h);
      double cached = msSince(t0);
      double art = slowest - cached;
      std::printf("  %-6s first %6.1f ms, slowest %6.1f ms, cached %5.1f ms\n", label, first, slowest,
                  cached);
      if (art > worst) {
        worst = art;
        worstAt = label;
      }
    }
    std::printf("-- %dx%d, one renderer: at most %.1f ms of art loading in a frame (%s)\n", w, h, worst,
                worstAt.c_str());
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<int, int>> sizes;
  for (int i = 1; i < argc; ++i) {
    int w = 0, h = 0;
    if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) sizes.emplace_back(w, h);
  }
  if (sizes.empty()) sizes = {{600, 800}, {640, 960}, {540, 960}};
  const char* screens[] = {"boot", "opening", "tyut", "game", "setup", "album",
                           "shop", "k1",      "k3",   "k5",   "cha1"};
  std::printf("%-8s %-9s %9s %9s %9s %9s\n", "screen", "size", "first ms", "worst ms", "cached", "art ms");
  for (auto [w, h] : sizes) {
    double worstArt = 0;
    for (const char* s : screens) {
      Result r = timeScreen(s, w, h);
      double art = std::max(r.first, r.worst) - r.rest;
      worstArt = std::max(worstArt, art);
      std::printf("%-8s %4dx%-4d %9.1f %9.1f %9.1f %9.1f\n", s, w, h, r.first, r.worst, r.rest, art);
    }
    std::printf("-- %dx%d, empty caches: the slowest frame spends %.1f ms loading art\n", w, h, worstArt);
    timeTour(w, h);
  }
  return 0;
}
