#pragma once
// The five boyfriends in one place: names, profiles and accent colours for every screen.
#include <string_view>

#include "stage/look.hpp"
#include "story/story_rules.hpp"

namespace lumi {

struct Boyfriend {
  std::string_view name;     // Japanese given name, shown on name plates
  std::string_view profile;  // one line, shown under the name
  Color accent;              // his colour on his fruit, album page and scenes
  // His answer to her confession, shown with his portrait on the result: when he says yes and
  // when he turns her down. One short row each (at most 15 wide characters).
  std::string_view saysYes;
  std::string_view saysNo;
};

// Boyfriend b = 1..5; anything else reads as boyfriend 1, so an odd save value never crashes a plate.
const Boyfriend& boyfriend(int b);

}  // namespace lumi
