/*
 * Works out fruit counts, love values and the stamina clock from plain arguments, and keeps no
 * state between calls. The stamina functions take a State by value and return the changed one,
 * which the caller must store. catchUp covers a gap in one go and tick follows the running clock;
 * both move the minute's start on through later, so seconds already counted toward the next unit
 * are kept.
 */
#include "game/game_rules.hpp"

#include <algorithm>
#include <cmath>

#include "app/save_record.hpp"

namespace lumi::game_rules {

int fruitLove(int endings) {
  if (endings <= 1) return 2;
  if (endings <= 3) return 3;
  return 4;
}

int fruitsAtStart(int saved, bool promptAnswered, std::int64_t secondsAway) {
  int n = promptAnswered ? kMaxFruits : saved;
  if (n >= kMaxFruits) return kMaxFruits;
  // Taken on 64 bits: a stored count far below 0 must not wrap into billions of fruits.
  std::int64_t sum = n + secondsAway / kSecondsPerFruit;
  // With 4 saved and 35 seconds away, 35 / 10 gives 3 and the field starts with 7.
  return sum <= 0 ? 0 : sum < kMaxFruits ? int(sum) : kMaxFruits;
}

int fruitsOnResume(int saved, int onField, std::int64_t secondsAway) {
  if (saved > kMaxFruits) return 0;
  std::int64_t due = secondsAway / kSecondsPerFruit;
  // With 7 saved and 50 seconds away, 5 are due but only 10 - 7 = 3 come.
  std::int64_t n = saved + due < kMaxFruits ? due : kMaxFruits - saved;
  // An activate with no pause of this screen before it (it started while the app was away)
  // finds the count of an older pause: whatever it says, the field holds at most ten.
  n = std::min<std::int64_t>(n, kMaxFruits - std::int64_t(onField));
  return n > 0 ? int(n) : 0;
}

int heldTicks(int stored) { return std::clamp(stored, 0, kTicksPerFruit); }

int loveNeeded(int stage) {
  switch (stage) {
    case 2:
      return 90;
    case 3:
      return 180;
    case 4:
      return 360;
    case 5:
      return 720;
    default:
      return 20;
  }
}

double easingStep(double fill, double target) {
  // The step is 0 once the fill is within about 0.0003 of the target; the screen waits for that
  // exact 0.
  return std::floor((fill - target) / 6 * 10000 + 0.5) / 10000;
}

namespace stamina {

int held(int stored) { return std::clamp(stored, 0, kFull); }

int later(int stamp, std::int64_t seconds) {
  // Added unsigned, because signed overflow is undefined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(stamp) + static_cast<std::uint32_t>(seconds));
}

State catchUp(State s, std::int32_t now) {
  std::int64_t minutes = secondsBetween(s.minuteStart, now) / kUnitSeconds;
  if (minutes < 1 || s.units >= kFull) return s;
  std::int64_t reached = s.units + minutes;
  if (reached >= kFull) {
    s.units = kFull;
  } else {
    s.units = int(reached);
    // From 0 units, 130 seconds give 2 units and move the start by 120, leaving 10 seconds
    // counted.
    s.minuteStart = later(s.minuteStart, minutes * kUnitSeconds);
  }
  return s;
}

std::int64_t countdown(std::int64_t elapsed) {
  std::int64_t minutes = elapsed / kUnitSeconds;
  // 75 seconds elapsed give 120 - 75 = 45; both 0 and 60 give 60.
  return minutes >= 1 ? kUnitSeconds * (minutes + 1) - elapsed : kUnitSeconds - elapsed;
}

Tick tick(State s, std::int32_t now, bool& grantedThisSecond) {
  Tick t{s, false, kFullText};
  if (s.units >= kFull) return t;
  std::int64_t left = countdown(secondsBetween(s.minuteStart, now));
  if (left == kUnitSeconds && !grantedThisSecond) {
    t.state.minuteStart = later(s.minuteStart, kUnitSeconds);
    t.state.units = s.units + 1;
    t.granted = true;
    grantedThisSecond = true;
  }
  if (left != kUnitSeconds) grantedThisSecond = false;
  t.text = countdownText(left);
  return t;
}

State spend(State s, std::int32_t now) {
  // Tested before the unit is taken: the start is stale at full, and keeping it would let catchUp
  // count minutes from before the spend.
  if (spendStartsMinute(s.units)) s.minuteStart = now;
  s.units -= 1;
  return s;
}

std::string countdownText(std::int64_t seconds) {
  std::int64_t minutes = seconds / 60, rest = seconds - 60 * minutes;
  return " " + std::to_string(minutes / 10) + std::to_string(minutes % 10) + ":" + std::to_string(rest / 10) +
         std::to_string(rest % 10) + " ";
}

}  // namespace stamina

}  // namespace lumi::game_rules
