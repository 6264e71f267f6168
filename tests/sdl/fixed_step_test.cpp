// The desktop loop's fixed logic rate: ticks at 30 per second whatever the wakeups, and a
// bounded catch-up after a stall instead of a spiral of ever longer bursts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_frame_clock.hpp"
#include "stage/stage.hpp"

namespace lumi {
namespace {

struct Case {
  const char* what;
  std::vector<double> wakeups;  // ms on the monotonic clock
  std::vector<int> ticks;       // ticks due at each wakeup
};

TEST(FixedStep, TicksDueAtEachWakeup) {
  const Case cases[] = {
      {"the first wakeup owes a tick", {500}, {1}},
      {"one wakeup per period", {0, 33.34, 66.67, 100.01, 133.34}, {1, 1, 1, 1, 1}},
      {"a wakeup just before the tick is due", {0, 33.3, 33.34}, {1, 0, 1}},
      {"vsync at 60 Hz: every other wakeup", {0, 16.7, 33.4, 50.1, 66.8, 83.5}, {1, 0, 1, 0, 1, 0}},
      {"a late wakeup catches up", {0, 70}, {1, 2}},
      {"a long stall runs only the catch-up limit", {0, 1000}, {1, 4}},
      {"after a stall the phase restarts: no second burst", {0, 1000, 1010, 1033, 1034}, {1, 4, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    FixedStep step(kFrameMs, 4);
    std::vector<int> got;
    for (double t : c.wakeups) got.push_back(step.due(t));
    EXPECT_EQ(got, c.ticks) << c.what;
  }
}

TEST(FixedStep, WaitsUntilTheNextTickAndRestartsWithoutCatchUp) {
  FixedStep step(kFrameMs, 4);
  EXPECT_EQ(step.due(100), 1);
  EXPECT_NEAR(step.msUntilNext(110), kFrameMs - 10, 1e-9);
  EXPECT_EQ(step.msUntilNext(200), 0);
  // Minimised for ten seconds: on return one tick, not a catch-up for the time away.
  step.restart();
  EXPECT_EQ(step.due(10100), 1);
  EXPECT_EQ(step.due(10101), 0);
}

}  // namespace
}  // namespace lumi
