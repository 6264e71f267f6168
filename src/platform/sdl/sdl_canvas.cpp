#include "platform/sdl/sdl_canvas.hpp"

#include <algorithm>

#include "stage/stage.hpp"

namespace lumi {

namespace {
constexpr int kLackingDrawsPerStep = 300;
constexpr int kMostArtSteps = 3;
}  // namespace

StageCanvas::StageCanvas(SDL_Renderer* renderer, bool retained, ArtPacing pacing)
    : target_(renderer), retained_(retained), pacing_(pacing), prefetch_(std::make_unique<ArtPrefetch>()) {
  deviceReset();
}

void StageCanvas::useScreenArt(const ScreenArt& art) {
  splashScreen_ = art.splashScreen;
  prefetch_ = std::make_unique<ArtPrefetch>(art, pacing_.screensAhead, pacing_.aheadMsPerFrame);
}

void StageCanvas::resized() {
  prefetch_->restart();
  stale_ = true;
}

void StageCanvas::deviceReset() {
  renderer_ = std::make_unique<StageRenderer>(target_);
  renderer_->setRetained(retained_);
  renderer_->setPicturesInBands(pacing_.picturesInBands);
  resized();
}

bool StageCanvas::artReady(const Clip& root, int w, int h) {
  renderer_->aim(w, h);
  Uint64 from = SDL_GetPerformanceCounter();
  while (renderer_->prefetch(root, 1))
    if (msSince(from) >= pacing_.artMsPerFrame) return false;
  return true;
}

bool StageCanvas::holds(const Clip* root, const std::string& shown, int w, int h) {
  // Only a new screen over a picture still standing (none after pixels were lost or at a new
  // size), and not past a tap.
  bool lastPictureStands = !stale_ && w == shownW_ && h == shownH_;
  if (!root || !lastPictureStands || shown == shown_ || tapWhileHeld_ || heldFrames_ >= pacing_.holdFrames)
    return false;
  ++heldFrames_;
  return !artReady(*root, w, h);
}

bool StageCanvas::draw(const Clip* root, const std::string& shown, int w, int h) {
  holding_ = holds(root, shown, w, h);
  if (holding_) return false;
  heldFrames_ = 0;
  tapWhileHeld_ = false;
  // The first picture is drawn whole: before it there is only the page's notice. A screen's art
  // comes in a few hundred frames at most (an item or a band a frame at least); art still
  // missing after that is behind something made again every frame, and gets a longer time.
  double artMs = pacing_.artMsPerFrame * std::min(1 + lackingDraws_ / kLackingDrawsPerStep, kMostArtSteps);
  renderer_->setArtTimePerDraw(presented_ ? artMs : 0);
  if (stale_) renderer_->invalidate();
  renderer_->draw(root, w, h);
  SDL_RenderPresent(target_);
  // The splash, as large as the screen, never shows again: what the first frame after it did
  // not draw goes.
  if (!splashScreen_.empty() && shown_ == splashScreen_ && shown != splashScreen_)
    renderer_->keepOnlyLastFrame();
  shown_ = shown;
  shownW_ = w;
  shownH_ = h;
  prefetch_->step(*renderer_, shown, root && root->stage() ? &root->stage()->record() : nullptr);
  stale_ = false;
  presented_ = true;
  lackingDraws_ = renderer_->lastDrawLackedArt() ? lackingDraws_ + 1 : 0;
  return true;
}

}  // namespace lumi
