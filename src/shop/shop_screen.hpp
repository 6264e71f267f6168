#pragma once
// ShopScreenMc, the screen at "shop": confession levels 2 to 10 for hearts, four on page
// `level1` and five on page `level2` of the paged carousel, each page with its confirm window.
// The back button returns to "game".
#include "app/screen_metrics.hpp"
#include "shop/shop_rules.hpp"
#include "ui/paged_carousel.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class Button;
class HeartCounterMc;

class ShopArrowsMc : public PageArrowsMc {
 public:
  ShopArrowsMc() : PageArrowsMc(kShopPages) {}
};

class ShopScreenMc : public PagedCarouselMc {
 public:
  ShopScreenMc();

  const Clip* header() const { return header_; }  // `hat`
  HeartCounterMc* heartCounter() const { return heartCounter_; }

 protected:
  void onFrame(int frame) override;
  void onDetach() override { closeBanner(); }

 private:
  void placeHeader(const ScreenMetrics& m);
  void leave();  // the back button: to the game
  void closeBanner();

  Clip* header_ = nullptr;
  HeartCounterMc* heartCounter_ = nullptr;
  WebSlot banner_;
};

}  // namespace lumi
