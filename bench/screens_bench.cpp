// Entering each screen: the root builds it, its first frame runs and is drawn at 540 x 960.
// Warm: the renderer already holds the screen's textures. Cold: empty caches, so every picture
// is read and rasterised and every text laid out again.
#include <string>

#include "bench_support.hpp"

namespace lumi::bench {
namespace {

void enterScreen(benchmark::State& state, const std::string& label, bool cold) {
  SoftwareTarget t(540, 960);
  Field f;
  if (!t.ok() || !f.start()) {
    state.SkipWithError("no software target or no game screen");
    return;
  }
  auto enter = [&] {
    f.g.root().gotoLabel(label);
    f.g.frames(1);
    t.frame(f.g.stage().root());
  };
  enter();
  for (auto _ : state) {
    // As when coming from another screen: nothing of the picture before can stay.
    if (cold)
      t.forget();
    else
      t.invalidate();
    auto t0 = Clock::now();
    enter();
    state.SetIterationTime(secondsSince(t0));
  }
  if (f.g.label() != label) state.SkipWithError(("ended on " + f.g.label()).c_str());
}

const bool registered = [] {
  for (auto label : kScreenLabels)
    for (bool cold : {false, true}) {
      std::string l(label);
      benchmark::RegisterBenchmark(("Enter/" + l + (cold ? "/cold" : "/warm")).c_str(),
                                   [l, cold](benchmark::State& s) { enterScreen(s, l, cold); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.2);
    }
  return true;
}();

}  // namespace
}  // namespace lumi::bench
