#include "platform/sdl/sdl_prefetch.hpp"

#include <SDL.h>

#include <array>
#include <string_view>

#include "app/screens.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace lumi {

namespace {
// Where the game screen's buttons lead, in the order players tend to open them.
constexpr std::array<std::string_view, 4> kAhead = {"cha1", "album", "shop", "setup"};
// The game screen's own first frames come first.
constexpr int kSettleFrames = 15;
// Small textures are made together while a frame's share of time lasts; a large one (a
// background) takes a step of its own.
constexpr double kStepMs = 3;
}  // namespace

ArtPrefetch::ArtPrefetch() : screens_(gameScreens()) {}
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
    if (!tree_) tree_ = screens_.screen(std::string(kAhead[next_]));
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

bool ArtPrefetch::done() const { return next_ >= kAhead.size(); }

}  // namespace lumi
