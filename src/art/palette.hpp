#pragma once
// The game's colours, one place for all screens.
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

}  // namespace lumi::palette
