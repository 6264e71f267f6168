// One drawn frame of the game screen at 540 x 960 through SDL's software renderer, against
// clearing and presenting the same surface.
#include "bench_support.hpp"

namespace lumi::bench {
namespace {

constexpr int kW = 540, kH = 960;

void Render_ClearAndPresent(benchmark::State& state) {
  SoftwareTarget t(kW, kH);
  if (!t.ok()) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  for (auto _ : state) t.clear();
}
BENCHMARK(Render_ClearAndPresent)->Unit(benchmark::kMicrosecond);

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
  for (auto _ : state) {
    f.g.frames(1);  // the fruits move on between frames, as they do on screen
    auto t0 = Clock::now();
    t.frame(f.g.stage().root());
    double s = secondsSince(t0);
    drawn += s;
    share += t.stage().lastDrawnShare();
    whole += t.stage().lastDrawnShare() >= 1 ? 1 : 0;
    state.SetIterationTime(s);
  }
  SoftwareTarget floor(kW, kH);
  double ns = drawn * 1e9 / double(state.iterations());
  state.counters["x_floor"] = ratio(ns / floorNs("clear and present", [&] { floor.clear(); }));
  state.counters["drawn"] = ratio(share / double(state.iterations()));
  state.counters["whole"] = ratio(whole / double(state.iterations()));
}

// As the window draws it: the parts that changed since the last frame.
void Render_GameScreenFrame(benchmark::State& state) { renderGameScreen(state, true); }
BENCHMARK(Render_GameScreenFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every pixel, as a target that loses its pixels between frames needs.
void Render_GameScreenFrameWhole(benchmark::State& state) { renderGameScreen(state, false); }
BENCHMARK(Render_GameScreenFrameWhole)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumi::bench
