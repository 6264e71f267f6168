#pragma once
// The confession stamina: up to three units, one more each minute since `coldt`. The game screen
// runs the clock; these are its rules, free of the screen.
#include <cstdint>
#include <string>

namespace lumi::stamina {

inline constexpr int kFull = 3;
inline constexpr int kUnitSeconds = 60;

struct State {
  int challenge = 0;
  int coldt = 0;
};

// Time away covered at once: every whole minute since `coldt` is one unit more, up to full.
// Below full `coldt` moves on by a minute per unit, so the minute under way keeps counting;
// at full it stays put (it is not read until a unit is spent). Never lowers the stamina.
State catchUp(State s, std::int64_t now);

// The stamina as stored, held to 0..3: a spend takes one from it, so a count below would only
// go further down, and one above would never regenerate.
inline int held(int stored) { return stored < 0 ? 0 : stored > kFull ? kFull : stored; }

// A stamp `seconds` on: wraps past January 2038 as the stored stamp does.
int later(int stamp, std::int64_t seconds);

// Seconds until the next unit, for tt seconds since `coldt`: 60 on the second a minute
// completes, down to 1; more than 60 while the clock stands before `coldt`.
std::int64_t countdown(std::int64_t tt);

// " MM:SS " for a countdown of ctime seconds (1 or more).
std::string countdownText(std::int64_t ctime);

}  // namespace lumi::stamina
