#pragma once
// The look every window shares: a shade over the whole screen that swallows taps (so nothing
// under a window can be tapped), a rounded panel and a title.
#include <string>

#include "stage/clip.hpp"

namespace lumi {

// Adds the shade, the panel and the title to `window`, shown only on frames [from, to] of it.
// Returns the panel.
Clip* addWindowFrame(Clip& window, Rect panel, std::string title, int from, int to = 1 << 30);

// Adds a title on the panel's band, shown only on frames [from, to] of `window`: for windows
// whose title changes from frame to frame.
Clip* addWindowTitle(Clip& window, Rect panel, std::string title, int from, int to);

}  // namespace lumi
