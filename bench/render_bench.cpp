// One drawn frame of the game screen at 540 x 960 through SDL's software renderer, against the
// least any drawing of those pixels costs: a memcpy of exactly the pixels the frame changed (its
// dirty boxes, row by row), and for a frame drawn whole a memcpy of the whole surface.
#include <cstring>
#include <vector>

#include "bench_support.hpp"

namespace lumi::bench {
namespace {

constexpr int kW = 540, kH = 960;

// Two surfaces' worth of pixels, one copied onto the other where a frame drew.
class PixelCopy {
 public:
  PixelCopy() : from_(std::size_t(kW) * kH, 0xfff7f2u), to_(std::size_t(kW) * kH) {}
  void copy(const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
      std::memcpy(&to_[std::size_t(y) * kW + r.x], &from_[std::size_t(y) * kW + r.x], std::size_t(r.w) * 4);
  }
  void copyAll() {
    std::memcpy(to_.data(), from_.data(), to_.size() * 4);
    benchmark::DoNotOptimize(to_.data());
  }
  void copyAll(const std::vector<SDL_Rect>& boxes) {
    for (const SDL_Rect& r : boxes) copy(r);
    benchmark::DoNotOptimize(to_.data());
  }

 private:
  std::vector<std::uint32_t> from_, to_;
};

double surfaceMemcpyNs() {
  static PixelCopy pixels;
  return floorNs("memcpy of the surface", [] { pixels.copyAll(); });
}

// The floor of the whole-frame row, shown as a row of its own.
void Render_SurfaceMemcpy(benchmark::State& state) {
  PixelCopy pixels;
  for (auto _ : state) pixels.copyAll();
  state.counters["MB"] = ratio(kW * kH * 4 / 1e6);
}
BENCHMARK(Render_SurfaceMemcpy)->Unit(benchmark::kMicrosecond);

void renderGameScreen(benchmark::State& state, bool retained) {
  SoftwareTarget t(kW, kH, retained);
  Field f;
  if (!t.ok() || !f.start()) {
    state.SkipWithError("no software target or no game screen");
    return;
  }
  // Every walking pose once, so the frames measured find their textures made.
  for (int i = 0; i < 120; ++i) {
    f.g.frames(1);
    t.frame(f.g.stage().root());
  }
  double drawn = 0, share = 0, whole = 0;
  std::vector<std::vector<SDL_Rect>> boxes;  // each frame's, for its floor
  for (auto _ : state) {
    f.g.frames(1);  // the fruits move on between frames, as they do on screen
    auto t0 = Clock::now();
    t.frame(f.g.stage().root());
    double s = secondsSince(t0);
    drawn += s;
    share += t.stage().lastDrawnShare();
    bool all = t.stage().lastDrawnShare() >= 1;
    whole += all ? 1 : 0;
    boxes.push_back(all ? std::vector<SDL_Rect>{{0, 0, kW, kH}} : t.stage().lastDamage());
    state.SetIterationTime(s);
  }
  double n = double(state.iterations());
  double ns = drawn * 1e9 / n;
  if (retained) {
    // The same frames' boxes copied again, the best of a few rounds.
    PixelCopy pixels;
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
      auto t0 = Clock::now();
      for (const auto& frame : boxes) pixels.copyAll(frame);
      best = std::min(best, secondsSince(t0) * 1e9 / n);
    }
    state.counters["floor_us"] = ratio(best / 1000);
    state.counters["x_floor"] = ratio(ns / best);
    // The last frame again, nothing changed: the tree listed and compared, no pixel drawn.
    constexpr int kAgain = 2000;
    auto t0 = Clock::now();
    for (int i = 0; i < kAgain; ++i) t.frame(f.g.stage().root());
    state.counters["listing_us"] = ratio(secondsSince(t0) * 1e6 / kAgain);
  } else {
    state.counters["floor_us"] = ratio(surfaceMemcpyNs() / 1000);
    state.counters["x_floor"] = ratio(ns / surfaceMemcpyNs());
  }
  state.counters["drawn"] = ratio(share / n);
  state.counters["whole"] = ratio(whole / n);
}

// As the window draws it: the parts that changed since the last frame.
void Render_GameScreenFrame(benchmark::State& state) { renderGameScreen(state, true); }
BENCHMARK(Render_GameScreenFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every pixel, as a target that loses its pixels between frames needs.
void Render_GameScreenFrameWhole(benchmark::State& state) { renderGameScreen(state, false); }
BENCHMARK(Render_GameScreenFrameWhole)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumi::bench
