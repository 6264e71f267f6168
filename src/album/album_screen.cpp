/*
 * Builds the album as a carousel holding one page for each boyfriend, with a row of arrows below.
 * The constructor makes the pages up front, and the frame handler then opens the banner, chooses
 * the starting page from the record and connects paging and the back button. Leaving disposes the
 * banner before the root moves on.
 */
#include "album/album_screen.hpp"

#include <algorithm>

#include "album/album_page.hpp"
#include "app/app_root.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "app/screen_factories.hpp"
#include "app/screen_metrics.hpp"
#include "app/sound.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"

namespace lumi {

AlbumScreenMc::AlbumScreenMc() : PagedCarouselMc("album", sfx::click) {
  auto bg = std::make_unique<Clip>("bg");
  bg->setLook(Look::picture("album/bg", kArtBounds));
  addChild(std::move(bg));
  for (int b = 1; b <= kBoyfriendCount; ++b) {
    pages_[b - 1] = add<AlbumPageMc>(b);
    addPage(pages_[b - 1]);
  }
  addBottomRow(std::make_unique<AlbumArrowsMc>());
}

void AlbumScreenMc::onFrame(int) {
  banner_.openBanner(*this, ScreenMetrics::measure(stage()->screen()), false);
  stop();
  int current = keys::boyfriend.read(stage()->record());
  // A damaged record's `kare` still opens on a page.
  openOn(kBoyfriendCount, std::clamp(current, 1, kBoyfriendCount));
  listenForPaging();
  backButton()->onTap([this] { leave(); });
}

void AlbumScreenMc::leave() {
  backButtonPressed();
  banner_.dispose();
  // Comes last, because the root discards this screen when it shows another label.
  AppRootMc::of(*this)->gotoLabel("game");
}

std::unique_ptr<Clip> makeAlbumScreen() { return std::make_unique<AlbumScreenMc>(); }

}  // namespace lumi
