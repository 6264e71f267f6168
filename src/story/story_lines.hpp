#pragma once
// The text of assets/story/boyfriend<b>.txt, baked into the game at build time (cmake/story.cmake).
#include <string_view>

namespace lumi {

// Boyfriend b = 1..5; empty for any other b.
std::string_view embeddedStoryLines(int b);

}  // namespace lumi
