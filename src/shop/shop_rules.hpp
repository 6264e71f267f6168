#pragma once
// The shop's numbers: the nine confession levels it sells, one row each (where the item lies,
// what it costs and which frames of its page's confirm window belong to it), and how long the
// not-enough notice stays.
#include <array>
#include <string>

namespace lumi {

struct ShopLevel {
  int level;           // N: the item is `s<N>`, its key `chlev<N>`
  int page;            // 1 or 2
  int price;           // hearts
  int confirmFrame;    // frame of the page's `h1w` that asks to buy it
  int notEnoughFrame;  // frame of the page's `h1w` that says there are too few hearts
};

inline constexpr int kShopPages = 2;

inline constexpr std::array<ShopLevel, 9> kShopLevels = {{
    {2, 1, 100, 2, 6},
    {3, 1, 300, 3, 6},
    {4, 1, 450, 4, 6},
    {5, 1, 1350, 5, 6},
    {6, 2, 2000, 2, 7},
    {7, 2, 3000, 3, 7},
    {8, 2, 4000, 4, 7},
    {9, 2, 5000, 5, 7},
    {10, 2, 6000, 6, 7},
}};

// The row of level N (2..10).
inline const ShopLevel& shopLevel(int n) { return kShopLevels[std::size_t(n - 2)]; }

// What a successful confession at level N brings, shown on its item: the confession's own love.
std::string rewardText(int level);

// Frames the not-enough notice stays before it closes its window.
inline constexpr int kNotEnoughNoticeFrames = 30;

}  // namespace lumi
