#pragma once
// Helpers shared by the story tests: reaching the story's screens in a headless game.
#include <string>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "driver/headless_game.hpp"

namespace lumi::test {

// A release anywhere on the stage, away from every button.
inline void releaseAnywhere(HeadlessGame& g) { g.tap({320, 470}); }

// Every key of the record with its value, for comparing records before and after.
inline SaveRecord::Map recordWithout(SaveRecord::Map m, std::initializer_list<std::string> keys) {
  for (auto& k : keys) m.erase(k);
  return m;
}
inline SaveRecord::Map recordWithout(const SaveRecord& r, std::initializer_list<std::string> keys) {
  return recordWithout(r.values(), keys);
}

}  // namespace lumi::test
