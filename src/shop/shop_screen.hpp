#pragma once
// ShopScreenMc, the screen at "shop": confession levels 2 to 10 for hearts, four on page
// `level1` and five on page `level2` of the paged carousel, each page with its confirm window.
// The back button returns to "game".
#include "app/screen_metrics.hpp"
#include "ui/paged_carousel.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class Button;
class HeartCounterMc;

class ShopArrowsMc : public PageArrowsMc {
 public:
  ShopArrowsMc() : PageArrowsMc(2) {}
};

class ShopScreenMc : public PagedCarouselMc {
 public:
  ShopScreenMc();

  void backBtnClick();
  void adOff();

  Clip* hat = nullptr;
  Clip* level1 = nullptr;
  Clip* level2 = nullptr;
  HeartCounterMc* heartMc = nullptr;
  double pad = 0, hhhh = 0;
  WebSlot banner;

 protected:
  void onFrame(int frame) override;
  void onDetach() override { adOff(); }

 private:
  void placeHeader(const ScreenMetrics& m);
};

}  // namespace lumi
