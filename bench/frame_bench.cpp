// The logic of one display frame: the game screen with ten fruits and the box wandering, the
// love bar easing and the stamina clock counting, against a tick of an empty stage (the
// yardstick: what every frame costs before the game does anything).
#include <thread>

#include "bench_support.hpp"
#include "game/fruit.hpp"

namespace lumi::bench {
namespace {

struct EmptyStage {
  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  EmptyStage() { stage.setRoot(std::make_unique<Clip>("root")); }
  void frame() {
    hp.clock.advance(kFrameMs);
    stage.tick();
  }
};

void Frame_EmptyStageTick(benchmark::State& state) {
  EmptyStage e;
  for (auto _ : state) e.frame();
}
BENCHMARK(Frame_EmptyStageTick);

void Frame_GameScreenLogic(benchmark::State& state) {
  Field f;
  if (!f.start()) {
    state.SkipWithError("the game screen did not start with ten fruits");
    return;
  }
  GameScreenMc& s = *f.screen();
  SaveRecord& r = f.g.record();
  std::int64_t frames = 0, easing = 0;
  auto t0 = Clock::now();
  for (auto _ : state) {
    // New love every three seconds keeps the bar easing, then settling (and saving its fill).
    if (++frames % 90 == 0) s.love = s.love == 5 ? 15 : 5;
    // The stamina clock keeps counting: refilled stamina is spent again.
    if (s.stamina() >= 3) {
      r.setInt("challenge", 0);
      r.setInt("coldt", f.now());
    }
    double fillBefore = s.easingFill->scaleX;
    f.g.frames(1);
    if (s.easingFill->scaleX != fillBefore) ++easing;
  }
  double ns = secondsSince(t0) * 1e9 / double(state.iterations());
  EmptyStage yardstick;
  // No floor for game logic: an empty stage's tick is its yardstick (the frame's fixed cost).
  state.counters["x_empty_tick"] = ratio(ns / floorNs("empty tick", [&] { yardstick.frame(); }));
  state.counters["easing"] = ratio(double(easing) / double(frames));
  if (f.g.label() != "game" || s.fruits().size() != 10)
    state.SkipWithError("the field changed under the benchmark");
}
BENCHMARK(Frame_GameScreenLogic);

// The same frames as the window runs them, one every 33 ms: between two frames the process
// sleeps and its caches go cold, which is what a frame really costs on the device.
void Frame_GameScreenLogicPaced(benchmark::State& state) {
  Field f;
  if (!f.start()) {
    state.SkipWithError("the game screen did not start with ten fruits");
    return;
  }
  GameScreenMc& s = *f.screen();
  std::int64_t frames = 0;
  double busy = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::microseconds(std::int64_t(kFrameMs * 1000)));
    if (++frames % 90 == 0) s.love = s.love == 5 ? 15 : 5;
    auto t0 = Clock::now();
    f.g.frames(1);
    double t = secondsSince(t0);
    busy += t;
    state.SetIterationTime(t);
  }
  state.counters["core_pct"] = ratio(100 * busy / (double(state.iterations()) * kFrameMs / 1000));
}
BENCHMARK(Frame_GameScreenLogicPaced)->UseManualTime()->Iterations(90)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumi::bench
