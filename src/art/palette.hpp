#pragma once
// The game's colours, one place for all screens.
#include <algorithm>
#include <cmath>

#include "stage/look.hpp"

namespace lumi::palette {

inline constexpr Color cream = rgb(0xfff7f2);
inline constexpr Color blush = rgb(0xffd9e4);
inline constexpr Color rose = rgb(0xff6f9c);
inline constexpr Color deepRose = rgb(0xc23a6b);
inline constexpr Color outline = rgb(0x7a2f4f);
inline constexpr Color box = rgb(0xa8754f);
inline constexpr Color mint = rgb(0x9fe0c9);
inline constexpr Color sky = rgb(0xbfe3ff);
inline constexpr Color ink = rgb(0x3b2a33);
inline constexpr Color white = rgb(0xffffff);
inline constexpr Color sideBar = rgb(0xe9bfcd);     // frames a window wider than the art
inline constexpr Color shade = rgb(0x3b2a33, 150);  // dims the screen under a window

// WCAG's contrast of two colours, 1 (none) to 21: text wants 4.5, large headings 3.
inline double contrast(Color a, Color b) {
  auto luminance = [](Color c) {
    auto channel = [](std::uint8_t v) {
      double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

}  // namespace lumi::palette
