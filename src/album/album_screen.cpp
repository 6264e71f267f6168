#include "album/album_screen.hpp"

#include <algorithm>

#include "album/album_page.hpp"
#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "app/screen_factories.hpp"
#include "app/screen_metrics.hpp"
#include "app/sound.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"

namespace lumi {

AlbumScreenMc::AlbumScreenMc() : PagedCarouselMc("album", se::ClickSE) {
  auto bg = std::make_unique<Clip>("bg");
  bg->setLook(Look::picture("album/bg", kArtBounds));
  addChild(std::move(bg));
  for (int b = 1; b <= 5; ++b) {
    pages_[b - 1] = add<AlbumPageMc>(b);
    pages.push_back(pages_[b - 1]);
  }
  addBottomRow(std::make_unique<AlbumArrowsMc>());
}

void AlbumScreenMc::onFrame(int) {
  banner.openBanner(*this, ScreenMetrics::measure(stage()->screen()), false);
  stop();
  kare = stage()->record().getInt("kare");
  pMax = 5;
  w = 720;
  textCalm = 1.8;
  p = std::clamp(kare, 1, pMax);  // a damaged record's `kare` still opens on a page
  fMove();  // page `kare` at once, no slide
  listenForPaging();
  backBtn->onTap([this] { backBtnClick(); });
}

void AlbumScreenMc::backBtnClick() {
  backBtnPressed();
  banner.dispose();
  AppRootMc::of(*this)->gotoLabel("game");
}

std::unique_ptr<Clip> makeAlbumScreen() { return std::make_unique<AlbumScreenMc>(); }

}  // namespace lumi
