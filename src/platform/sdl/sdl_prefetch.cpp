#include "platform/sdl/sdl_prefetch.hpp"

#include <SDL.h>

#include "album/album_page.hpp"
#include "album/album_thumb.hpp"
#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "app/screens.hpp"
#include "confession/challenge_dialog.hpp"
#include "platform/sdl/sdl_renderer.hpp"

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
// The game screen's own first frames come first.
constexpr int kSettleFrames = 15;
// Small textures are made together while a frame's share of time lasts; a large one (a
// background) takes a step of its own.
constexpr double kStepMs = 3;
}  // namespace

// Where the game screen leads, in the order players tend to open it.
ArtPrefetch::ArtPrefetch(bool withScreens) {
  ScreenTable screens = gameScreens();
  ahead_.push_back([](const SaveRecord*) { return opened(std::make_unique<ChallengeDialogMc>()); });
  if (withScreens) {
    ahead_.push_back([screens](const SaveRecord*) { return screens.screen("cha1"); });
    ahead_.push_back([screens](const SaveRecord* r) { return albumAsWon(screens.screen("album"), r); });
    for (const char* label : {"shop", "setup"})
      ahead_.push_back([screens, label](const SaveRecord*) { return screens.screen(label); });
  }
  ahead_.push_back([screens](const SaveRecord*) { return opened(screens.exitDialog()); });
}
ArtPrefetch::~ArtPrefetch() = default;

void ArtPrefetch::step(StageRenderer& renderer, const std::string& shown, const SaveRecord* record) {
  if (shown != "game") {
    idleFrames_ = 0;
    return;
  }
  if (done() || ++idleFrames_ < kSettleFrames) return;
  Uint64 from = SDL_GetPerformanceCounter();
  double tick = 1000.0 / double(SDL_GetPerformanceFrequency());
  do {
    if (!tree_) tree_ = ahead_[next_](record);
    if (!tree_ || !renderer.prefetch(*tree_, 1)) {
      tree_.reset();
      ++next_;
    }
  } while (!done() && double(SDL_GetPerformanceCounter() - from) * tick < kStepMs);
}

void ArtPrefetch::restart() {
  next_ = 0;
  tree_.reset();
}

bool ArtPrefetch::done() const { return next_ >= ahead_.size(); }

}  // namespace lumi
