#pragma once
// What the benchmarks share: a returning player's game booted headless, an offscreen target
// drawn by SDL's software renderer, floors and yardsticks measured once, and the process's own
// write count.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "driver/headless_game.hpp"
#include "game/game_screen.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace lumi::bench {

// The record of a player some way into the game: boyfriend 1 at stage 1, a full field waiting,
// stamina being refilled, a few stage pictures and levels. As many keys as a long game has.
inline void returningPlayer(SaveRecord& r, int now) {
  r.setBool("ft", true);
  r.setBool("nocm", true);  // no opening ad window over the field
  r.setInt("kare", 1);
  r.setInt("lev", 1);
  r.setInt("expp", 5);
  r.setInt("cp", 5);
  r.setInt("num", 10);
  r.setInt("count", 0);
  r.setInt("oldtime", now);
  r.setInt("coldt", now);
  r.setInt("challenge", 0);
  r.setInt("heart", 1234);
  r.setInt("fura", 2);
  r.setInt("endcnt", 1);
  r.setReal("bsc", 0.25);
  r.setReal("ct", 1800);
  auto key = [](const char* family, int n, const char* then = "", int m = -1) {
    std::string k(family);
    k += std::to_string(n);
    k += then;
    if (m >= 0) k += std::to_string(m);
    return k;
  };
  for (int n = 1; n <= 5; ++n)
    for (int m = 1; m <= 5; ++m) r.setBool(key("k", n, "l", m), n <= 2);
  for (int n = 2; n <= 10; ++n) r.setBool(key("chlev", n), n <= 4);
  for (int n = 1; n <= 10; ++n) r.setInt(key("clev", n), n % 3);
}

// The game booted onto the game screen of a returning player, started up and running.
struct Field {
  HeadlessGame g;

  int now() { return int(g.hp.clock.wallMs() / 1000); }
  GameScreenMc* screen() { return dynamic_cast<GameScreenMc*>(g.root().screen()); }

  bool start() {
    int t = now();
    g.preset([&](SaveRecord& r) { returningPlayer(r, t); });
    g.boot();
    g.frames(2);
    return g.label() == "game" && screen() && screen()->fruits().size() == 10;
  }
};

// An offscreen picture drawn by SDL's software renderer, as on a phone without a GPU. Retained
// (as the window draws): a frame redraws only what changed; else every frame is drawn whole.
class SoftwareTarget {
 public:
  SoftwareTarget(int w, int h, bool retained = true) : w_(w), h_(h), retained_(retained) {
    // The window's own surface format on X11 (no alpha), and so the blending loops it takes.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) forget();
  }
  ~SoftwareTarget() {
    stage_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  bool ok() const { return stage_ != nullptr; }
  // One frame of the tree, presented.
  void frame(const Clip* root) {
    stage_->draw(root, w_, h_);
    SDL_RenderPresent(renderer_);
  }
  // The next frame is drawn whole, as after another screen.
  void invalidate() { stage_->invalidate(); }
  // Empty texture caches: every picture and text is rasterised again.
  void forget() {
    stage_ = std::make_unique<StageRenderer>(renderer_, surface_);
    stage_->setRetained(retained_);
  }
  StageRenderer& stage() { return *stage_; }

 private:
  int w_, h_;
  bool retained_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<StageRenderer> stage_;
};

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Nanoseconds per call of op, the best of a few rounds of at least 0.1 s each, measured once
// per name: the floors that the table's ratios divide by.
inline double floorNs(const std::string& name, const std::function<void()>& op) {
  static std::map<std::string, double> known;
  if (auto it = known.find(name); it != known.end()) return it->second;
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    std::int64_t n = 0;
    auto t0 = Clock::now();
    do {
      for (int i = 0; i < 64; ++i) op();
      n += 64;
    } while (secondsSince(t0) < 0.1);
    best = std::min(best, secondsSince(t0) * 1e9 / double(n));
  }
  return known[name] = best;
}

// write(2) and friends this process has made so far (the kernel's own count).
inline std::int64_t writeCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::int64_t v = 0;
  while (io >> key >> v)
    if (key == "syscw:") return v;
  return -1;
}

inline benchmark::Counter ratio(double v) { return benchmark::Counter(v, benchmark::Counter::kDefaults); }

}  // namespace lumi::bench
