#include "platform/sdl/sdl_canvas.hpp"

#include "stage/stage.hpp"

namespace lumi {

StageCanvas::StageCanvas(SDL_Renderer* renderer, bool retained, bool screensAhead)
    : target_(renderer),
      retained_(retained),
      screensAhead_(screensAhead),
      prefetch_(std::make_unique<ArtPrefetch>()) {
  deviceReset();
}

void StageCanvas::useScreenArt(const ScreenArt& art) {
  splashScreen_ = art.splashScreen;
  prefetch_ = std::make_unique<ArtPrefetch>(art, screensAhead_);
}

void StageCanvas::resized() {
  prefetch_->restart();
  stale_ = true;
}

void StageCanvas::deviceReset() {
  renderer_ = std::make_unique<StageRenderer>(target_);
  renderer_->setRetained(retained_);
  resized();
}

void StageCanvas::draw(const Clip* root, const std::string& shown, int w, int h) {
  if (stale_) renderer_->invalidate();
  renderer_->draw(root, w, h);
  SDL_RenderPresent(target_);
  // The splash, as large as the screen, never shows again: what the first frame after it did
  // not draw goes.
  if (!splashScreen_.empty() && shown_ == splashScreen_ && shown != splashScreen_)
    renderer_->keepOnlyLastFrame();
  shown_ = shown;
  prefetch_->step(*renderer_, shown, root && root->stage() ? &root->stage()->record() : nullptr);
  stale_ = false;
}

}  // namespace lumi
