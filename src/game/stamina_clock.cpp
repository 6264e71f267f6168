/*
 * Works out what a stamina state has gained since its stamp and formats the wait for the next
 * unit; it keeps no state of its own.
 */
#include "game/stamina_clock.hpp"

#include "app/save_record.hpp"

namespace lumi::stamina {

int later(int stamp, std::int64_t seconds) {
  // Unsigned arithmetic gives the wrap a defined result, where a signed sum could overflow.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(stamp) + static_cast<std::uint32_t>(seconds));
}

State catchUp(State s, std::int64_t now) {
  std::int64_t minutes = secondsBetween(s.coldt, static_cast<std::int32_t>(now)) / kUnitSeconds;
  if (minutes < 1 || s.challenge >= kFull) return s;
  std::int64_t reached = s.challenge + minutes;
  if (reached >= kFull) {
    s.challenge = kFull;
  } else {
    s.challenge = int(reached);
    // From 0 units, 130 seconds give 2 units and move the stamp by 120, so 10 seconds stay
    // counted.
    s.coldt = later(s.coldt, minutes * kUnitSeconds);
  }
  return s;
}

std::int64_t countdown(std::int64_t tt) {
  std::int64_t q = tt / kUnitSeconds;
  // For tt = 125, q is 2 and the wait is 180 - 125 = 55.
  return q >= 1 ? kUnitSeconds * (q + 1) - tt : kUnitSeconds - tt;
}

std::string countdownText(std::int64_t ctime) {
  std::int64_t minutes = ctime / 60, seconds = ctime - 60 * minutes;
  return " " + std::to_string(minutes / 10) + std::to_string(minutes % 10) + ":" +
         std::to_string(seconds / 10) + std::to_string(seconds % 10) + " ";
}

}  // namespace lumi::stamina
