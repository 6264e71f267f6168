#pragma once
// The fill that covers every screen shape around the 640 x 960 stage: a screen's background
// colour, or the shade that dims the screen under a window.
#include "stage/look.hpp"

namespace lumi {

inline constexpr Rect kWholeScreen{-1000, -1500, 2640, 3960};

inline Look wash(Color color) { return Look::fill(kWholeScreen, color); }

}  // namespace lumi
