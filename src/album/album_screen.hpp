#pragma once
// AlbumScreenMc, the screen at "album": one page per boyfriend on the paged carousel, opened
// on the current boyfriend's page. It only reads the save record. The back button returns
// to "game".
#include "story/story_rules.hpp"
#include "ui/paged_carousel.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class AlbumPageMc;
class Button;

class AlbumArrowsMc : public PageArrowsMc {
 public:
  AlbumArrowsMc() : PageArrowsMc(kBoyfriendCount) {}
};

class AlbumScreenMc : public PagedCarouselMc {
 public:
  AlbumScreenMc();

  AlbumPageMc* page(int boyfriendNo) const { return pages_[boyfriendNo - 1]; }

 protected:
  void onFrame(int frame) override;
  void onDetach() override { banner_.dispose(); }

 private:
  void leave();  // the back button: to the game

  AlbumPageMc* pages_[kBoyfriendCount] = {};
  WebSlot banner_;
};

}  // namespace lumi
