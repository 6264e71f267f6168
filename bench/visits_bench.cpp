// The window's first visit to each screen the game screen leads to: the art made ahead while
// the game screen idled (as the window does), then the screen entered and drawn once at
// 540 x 960 with what the cache holds. Each visit starts from empty caches.
#include <string>

#include "bench_support.hpp"
#include "driver/game_application.hpp"
#include "platform/sdl/sdl_prefetch.hpp"

namespace lumi::bench {
namespace {

void firstVisit(benchmark::State& state, const std::string& label) {
  SoftwareTarget t(540, 960);
  Field f;
  if (!t.ok() || !f.start()) {
    state.SkipWithError("no software target or no game screen");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    t.forget();
    f.g.root().gotoLabel("game");
    ArtPrefetch ahead(gameScreenArt());
    for (int i = 0; i < 2000 && !ahead.done(); ++i) {
      f.g.frames(1);
      t.frame(f.g.stage().root());
      ahead.step(t.stage(), f.g.label(), &f.g.record());
    }
    state.ResumeTiming();
    auto t0 = Clock::now();
    f.g.root().gotoLabel(label);
    f.g.frames(1);
    t.frame(f.g.stage().root());
    state.SetIterationTime(secondsSince(t0));
  }
  if (f.g.label() != label) state.SkipWithError(("ended on " + f.g.label()).c_str());
}

const bool registered = [] {
  for (const char* label : {"cha1", "album", "shop", "setup"})
    benchmark::RegisterBenchmark((std::string("FirstVisit/") + label).c_str(),
                                 [label](benchmark::State& s) { firstVisit(s, label); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
  return true;
}();

}  // namespace
}  // namespace lumi::bench
