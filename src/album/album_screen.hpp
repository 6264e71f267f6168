#pragma once
// AlbumScreenMc, the screen at "album": one page per boyfriend on the paged carousel, opened
// on the current boyfriend's page. It only reads the save record. The back button returns
// to "game".
#include "ui/paged_carousel.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class AlbumPageMc;
class Button;

class AlbumArrowsMc : public PageArrowsMc {
 public:
  AlbumArrowsMc() : PageArrowsMc(5) {}
};

class AlbumScreenMc : public PagedCarouselMc {
 public:
  AlbumScreenMc();

  void backBtnClick();
  AlbumPageMc* page(int b) const { return pages_[b - 1]; }

  int kare = 0;
  WebSlot banner;

 protected:
  void onFrame(int frame) override;
  void onDetach() override { banner.dispose(); }

 private:
  AlbumPageMc* pages_[5] = {};
};

}  // namespace lumi
