#pragma once
// ShopItemMc `s<N>`: one confession level for sale. Frame 1 is the owned look without a
// button; frame 2 the for-sale look with the buy button `c1btn`, which opens the page's
// confirm window, or its not-enough notice when the hearts saved now do not cover the price.
#include <string>

#include "shop/shop_rules.hpp"
#include "stage/clip.hpp"

namespace lumi {

class Button;

class ShopItemMc : public Clip {
 public:
  explicit ShopItemMc(int level);

 protected:
  void onFrame(int frame) override;

 private:
  void askToBuy();

  const ShopLevel& offer_;
  Button* buyButton_ = nullptr;  // `c1btn`
};

}  // namespace lumi
