// The shop's numbers as the player meets them: each level's page, price, confirm frames and the
// love its item promises (the love a success at that level pays).
#include "shop/shop_rules.hpp"

#include <gtest/gtest.h>

#include "shop_fixture.hpp"

namespace lumi {
namespace {

// Checks one hand-written list of offers against the shop twice. The first test compares it with
// shopLevel and rewardText directly; the second boots a visit and reads the price and reward back
// from the text clips. A changed price or reward therefore has to be changed here as well as in
// the rules.
struct Offer {
  int level, page, price, confirmFrame, notEnoughFrame;
  const char* reward;
};

constexpr Offer kOffers[] = {
    {2, 1, 100, 2, 6, "成功で ラブ +8"},    {3, 1, 300, 3, 6, "成功で ラブ +10"},
    {4, 1, 450, 4, 6, "成功で ラブ +20"},   {5, 1, 1350, 5, 6, "成功で ラブ +30"},
    {6, 2, 2000, 2, 7, "成功で ラブ +40"},  {7, 2, 3000, 3, 7, "成功で ラブ +50"},
    {8, 2, 4000, 4, 7, "成功で ラブ +60"},  {9, 2, 5000, 5, 7, "成功で ラブ +70"},
    {10, 2, 6000, 6, 7, "成功で ラブ +80"},
};

TEST(ShopRules, EachLevelHasItsPagePriceFramesAndTheLoveItsConfessionPays) {
  // The loop visits only the levels in kOffers, so without equal sizes an extra row in kShopLevels
  // would pass unnoticed.
  ASSERT_EQ(kShopLevels.size(), std::size(kOffers));
  for (const Offer& o : kOffers) {
    SCOPED_TRACE("level " + std::to_string(o.level));
    const ShopLevel& row = shopLevel(o.level);
    EXPECT_EQ(row.level, o.level);
    EXPECT_EQ(row.page, o.page);
    EXPECT_EQ(row.price, o.price);
    EXPECT_EQ(row.confirmFrame, o.confirmFrame);
    EXPECT_EQ(row.notEnoughFrame, o.notEnoughFrame);
    EXPECT_EQ(rewardText(o.level), o.reward);
  }
}

TEST(ShopRules, TheItemsShowTheirPriceAndRewardOnTheirOwnPage) {
  test::ShopVisit v(0);
  for (const Offer& o : kOffers) {
    SCOPED_TRACE("level " + std::to_string(o.level));
    std::string item = "screen/level" + std::to_string(o.page) + "/s" + std::to_string(o.level);
    // Page 2 items are found without a swipe, because both pages are in the tree from the start.
    ASSERT_NE(v.g.find(item), nullptr);
    EXPECT_EQ(v.g.find(item + "/priceText")->text(), std::to_string(o.price));
    EXPECT_EQ(v.g.find(item + "/rewardText")->text(), o.reward);
  }
}

TEST(ShopRules, TheNotEnoughNoticeStaysThirtyFrames) { EXPECT_EQ(kNotEnoughNoticeFrames, 30); }

}  // namespace
}  // namespace lumi
