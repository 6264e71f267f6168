#include "driver/game_application.hpp"

#include "album/album_page.hpp"
#include "album/album_thumb.hpp"
#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "app/screens.hpp"
#include "confession/challenge_dialog.hpp"

namespace lumi {

namespace {
// A dialog on the frame it shows open on.
std::unique_ptr<Clip> opened(std::unique_ptr<Clip> dialog) {
  dialog->gotoAndStop(2);
  return dialog;
}
// The album as the record shows it, dealt: each page's name plate, and its won pictures and
// captions in place of the locked ones. (Which page opens first depends on the record too; the
// pages are built on one another, so all of them are made.)
std::unique_ptr<Clip> albumAsWon(std::unique_ptr<Clip> album, const SaveRecord* record) {
  if (!album || !record) return album;
  for (int i = 0, n = album->numChildren(); i < n; ++i) {
    auto* page = dynamic_cast<AlbumPageMc*>(album->childAt(i));
    if (!page) continue;
    page->showRecord(*record);
    for (int k = 0, m = page->numChildren(); k < m; ++k) {
      auto* thumb = dynamic_cast<AlbumThumbMc*>(page->childAt(k));
      if (!thumb) continue;
      thumb->alpha = 1;
      if (thumb->unlockedIn(*record)) thumb->gotoAndStop("on");
    }
  }
  return album;
}
}  // namespace

std::unique_ptr<Application> makeGameApplication(Platform& platform) {
  return std::make_unique<GameApplication>(platform);
}

ScreenArt gameScreenArt() {
  ScreenTable screens = gameScreens();
  ScreenArt plan{"boot", "game", {}};
  plan.ahead.push_back({[](const SaveRecord*) { return opened(std::make_unique<ChallengeDialogMc>()); }});
  plan.ahead.push_back({[screens](const SaveRecord*) { return screens.screen("cha1"); }, true});
  plan.ahead.push_back(
      {[screens](const SaveRecord* r) { return albumAsWon(screens.screen("album"), r); }, true});
  for (const char* label : {"shop", "setup"})
    plan.ahead.push_back({[screens, label](const SaveRecord*) { return screens.screen(label); }, true});
  plan.ahead.push_back({[screens](const SaveRecord*) { return opened(screens.exitDialog()); }});
  return plan;
}

}  // namespace lumi
