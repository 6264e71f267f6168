#pragma once
// The nine confession levels the shop sells, one row each: where the item lies, what it costs
// and which frames of its page's confirm window belong to it.
#include <array>

namespace lumi {

struct ShopLevel {
  int level;           // N: the item is `s<N>`, its key `chlev<N>`
  int page;            // 1 or 2
  int price;           // hearts
  int confirmFrame;    // frame of the page's `h1w` that asks to buy it
  int notEnoughFrame;  // frame of the page's `h1w` that says there are too few hearts
  const char* reward;  // what a successful confession at this level brings, shown on the item
};

inline constexpr std::array<ShopLevel, 9> kShopLevels = {{
    {2, 1, 100, 2, 6, "成功で ラブ +8"},
    {3, 1, 300, 3, 6, "成功で ラブ +10"},
    {4, 1, 450, 4, 6, "成功で ラブ +20"},
    {5, 1, 1350, 5, 6, "成功で ラブ +30"},
    {6, 2, 2000, 2, 7, "成功で ラブ +40"},
    {7, 2, 3000, 3, 7, "成功で ラブ +50"},
    {8, 2, 4000, 4, 7, "成功で ラブ +60"},
    {9, 2, 5000, 5, 7, "成功で ラブ +70"},
    {10, 2, 6000, 6, 7, "成功で ラブ +80"},
}};

// The row of level N (2..10).
inline const ShopLevel& shopLevel(int n) { return kShopLevels[std::size_t(n - 2)]; }

}  // namespace lumi
