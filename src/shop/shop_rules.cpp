/*
 * Appends the number loveReward gives for a level to fixed text.
 */
#include "shop/shop_rules.hpp"

#include "confession/confession_tables.hpp"

namespace lumi {

std::string rewardText(int level) { return "成功で ラブ +" + std::to_string(confession::loveReward(level)); }

}  // namespace lumi
