#include "platform/sdl/sdl_prefetch.hpp"

#include <SDL.h>

#include "app/app_root.hpp"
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
// The game screen's own first frames come first.
constexpr int kSettleFrames = 15;
// Small textures are made together while a frame's share of time lasts; a large one (a
// background) takes a step of its own.
constexpr double kStepMs = 3;
}  // namespace

// Where the game screen leads, in the order players tend to open it.
ArtPrefetch::ArtPrefetch(bool withScreens) {
  ScreenTable screens = gameScreens();
  ahead_.push_back([] { return opened(std::make_unique<ChallengeDialogMc>()); });
  if (withScreens)
    for (const char* label : {"cha1", "album", "shop", "setup"})
      ahead_.push_back([screens, label] { return screens.screen(label); });
  ahead_.push_back([screens] { return opened(screens.exitDialog()); });
}
ArtPrefetch::~ArtPrefetch() = default;

void ArtPrefetch::step(StageRenderer& renderer, const std::string& shown) {
  if (shown != "game") {
    idleFrames_ = 0;
    return;
  }
  if (done() || ++idleFrames_ < kSettleFrames) return;
  Uint64 from = SDL_GetPerformanceCounter();
  double tick = 1000.0 / double(SDL_GetPerformanceFrequency());
  do {
    if (!tree_) tree_ = ahead_[next_]();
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
