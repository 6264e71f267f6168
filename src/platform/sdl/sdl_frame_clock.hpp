#pragma once
// The fixed logic rate of the desktop loop: ticks fall due every period on the monotonic clock.
// After a stall (a dragged window, a slow disk) only a few catch-up ticks run, then the phase
// restarts from now, so a slow machine never spirals into ever longer bursts of ticks.
#include <cmath>

namespace lumi {

class FixedStep {
 public:
  explicit FixedStep(double periodMs, int maxCatchUp = 4) : period_(periodMs), maxCatchUp_(maxCatchUp) {}

  // How many ticks are due at nowMs; the first call after construction or restart() owes one.
  int due(double nowMs) {
    if (!started_) {
      started_ = true;
      next_ = nowMs;
    }
    int n = 0;
    while (nowMs >= next_ && n < maxCatchUp_) {
      ++n;
      next_ += period_;
    }
    if (nowMs >= next_) next_ = nowMs + period_;  // too far behind: drop the rest
    return n;
  }
  // Milliseconds until the next tick is due (0 when one is due now).
  double msUntilNext(double nowMs) const { return started_ ? std::fmax(0.0, next_ - nowMs) : 0.0; }
  // After a pause (minimised, in the background): the next tick is due at once, with no
  // catch-up for the time spent away.
  void restart() { started_ = false; }

 private:
  double period_;
  int maxCatchUp_;
  double next_ = 0;
  bool started_ = false;
};

}  // namespace lumi
