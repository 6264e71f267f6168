#include "album/album_screen.hpp"

#include <algorithm>

#include "album/album_page.hpp"
#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "app/screen_factories.hpp"
#include "app/screen_metrics.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {
constexpr double kBottomRowY = 790;
}  // namespace

AlbumScreenMc::AlbumScreenMc() : PagedCarouselMc("album") {
  auto bg = std::make_unique<Clip>("bg");
  bg->setLook(Look::picture("album/bg", {-80, -220, 800, 1400}));
  addChild(std::move(bg));
  for (int b = 1; b <= 5; ++b) {
    pages_[b - 1] = add<AlbumPageMc>(b);
    pages.push_back(pages_[b - 1]);
  }
  st = add<AlbumArrowsMc>();
  st->x = 430;
  st->y = kBottomRowY;
  backBtn = add<Button>("backBtn", Look::picture("ui/button_cream", {-100, -44, 200, 88}));
  backBtn->caption("もどる", 34, palette::deepRose);
  backBtn->x = 120;
  backBtn->y = kBottomRowY;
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
  backBtn->playOff();
  se::play(*stage(), se::ClickSE);
  backBtn->clearTap();
  stopListeningToArrows();
  banner.dispose();
  AppRootMc::of(*this)->gotoLabel("game");
}

std::unique_ptr<Clip> makeAlbumScreen() { return std::make_unique<AlbumScreenMc>(); }

}  // namespace lumi
