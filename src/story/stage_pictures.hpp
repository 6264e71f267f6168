#pragma once
// The five stages of every relationship as the player sees them: their captions and their
// pictures, one per boyfriend and stage. A stage's scene shows the picture the album unlocks.
#include <array>
#include <string>

#include "story/story_rules.hpp"

namespace lumi {

inline constexpr std::array<const char*, kStageCount> kStageNames = {"出会い", "初デート", "急接近", "告白",
                                                                     "エンディング"};

// The full-size picture of stage s of boyfriend b; the thumbnail is the same picture, smaller.
inline std::string stagePicture(int b, int s) {
  return "pictures/pic_" + std::to_string(b) + "_" + std::to_string(s);
}
// A picture not seen yet: his silhouette behind a padlock, the same 3 : 4.
inline constexpr const char* kLockedPicture = "pictures/locked";

}  // namespace lumi
