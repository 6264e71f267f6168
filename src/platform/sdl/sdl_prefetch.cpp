#include "platform/sdl/sdl_prefetch.hpp"

#include <SDL.h>

#include "platform/sdl/sdl_renderer.hpp"

namespace lumi {

namespace {
// The idle screen's own first frames come first.
constexpr int kSettleFrames = 15;
}  // namespace

double msSince(std::uint64_t from) {
  return double(SDL_GetPerformanceCounter() - from) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

// Small textures are made together while a frame's share of time lasts; a large one (a
// background) takes a step of its own, unless the renderer makes it in bands.
ArtPrefetch::ArtPrefetch(const ScreenArt& plan, bool withScreens, double stepMs)
    : idleScreen_(plan.idleScreen), stepMs_(stepMs) {
  for (const ArtAhead& tree : plan.ahead)
    if (withScreens || !tree.screen) ahead_.push_back(tree.make);
}
ArtPrefetch::~ArtPrefetch() = default;

void ArtPrefetch::step(StageRenderer& renderer, const std::string& shown, const SaveRecord* record) {
  if (shown != idleScreen_) {
    idleFrames_ = 0;
    return;
  }
  if (done() || ++idleFrames_ < kSettleFrames) return;
  Uint64 from = SDL_GetPerformanceCounter();
  do {
    if (!tree_) tree_ = ahead_[next_](record);
    if (!tree_ || !renderer.prefetch(*tree_, 1)) {
      tree_.reset();
      ++next_;
    }
  } while (!done() && msSince(from) < stepMs_);
}

void ArtPrefetch::restart() {
  next_ = 0;
  tree_.reset();
}

bool ArtPrefetch::done() const { return next_ >= ahead_.size(); }

}  // namespace lumi
