#pragma once
// A monkey for the whole headless game: random taps, presses, releases, swipes, Back keys,
// background and foreground, web page events, music ends, clock jumps and kills, one frame at
// a time, with the game's standing promises checked after every frame.
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>

#include "driver/headless_game.hpp"

namespace lumi::soak {

// What may be taken for granted of a record the game wrote itself; a hostile file holds
// anything, so those runs check only what must hold whatever was stored.
enum class Start { Valid, Hostile };

struct Stats {
  long frames = 0, inputs = 0, relaunches = 0, lotteries = 0, clockJumps = 0, backgrounds = 0;
  int longestLock = 0;  // frames the absorption lock was held, at most
  std::set<std::string> labels;
};

class Monkey {
 public:
  // The longest a chase and its absorption can hold the lock, in frames of an active app: the
  // box closes a sixth of the gap per frame, so it touches within a second; 41 frames more.
  static constexpr int kMaxLockFrames = 120;
  // No screen but the game screen keeps a tapping player for this long.
  static constexpr long kMaxFramesOnASideScreen = 20000;

  Monkey(HeadlessGame& g, std::uint64_t seed, Start start = Start::Valid);

  // Some input (or none), one frame, then every check. False once a check has failed.
  bool step();
  // Runs up to n frames; false at the first failed check.
  bool run(long frames);

  const std::string& failure() const { return failure_; }
  const Stats& stats() const { return stats_; }

 private:
  void act();
  void tapSomethingThatListens();
  void holdOrRelease();
  void swipe();
  void goAway();
  void jumpClock();
  void webEvent();
  void check();
  void fail(const std::string& what);
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
  Point somewhere();

  HeadlessGame& g_;
  std::mt19937_64 rng_;
  Start start_;
  Stats stats_;
  std::string failure_;

  bool holding_ = false;
  int holdFrames_ = 0;
  Point holdAt_;
  const void* lockScreen_ = nullptr;
  int lockFrames_ = 0;
  std::deque<std::string> recent_;  // the last inputs, for the failure message
  void note(std::string what);
  std::string lastLabel_;
  long sameLabelFrames_ = 0;
};

}  // namespace lumi::soak
