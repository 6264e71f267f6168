#include "stage/button.hpp"

namespace lumi {

namespace {
// Scale of the press animation per frame (frame 1 is at rest).
constexpr double kPulse[Button::kFrames] = {1.0, 0.86, 0.9, 0.97, 1.05, 1.02, 1.0};
constexpr double kHeldAlpha = 0.7;
}  // namespace

Button::Button(std::string name, Look look) : Clip(std::move(name), kFrames) {
  setLook(std::move(look));
  stop();
}

Button& Button::caption(std::string text, double size, Color color) {
  auto label = std::make_unique<Clip>("caption");
  Rect b = look().box;
  label->setLook(Look::heading(std::move(text), b, size, color));
  label->setHitShape(HitShape::nothing());
  addChild(std::move(label));
  return *this;
}

void Button::playOff() {
  if (!animating_) {
    baseX_ = scaleX;
    baseY_ = scaleY;
    animating_ = true;
  }
  gotoAndPlay(2);
}

void Button::onHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  if (held) {
    heldAlpha_ = alpha;
    alpha = heldAlpha_ * kHeldAlpha;
  } else {
    alpha = heldAlpha_;
  }
}

void Button::onFrame(int frame) {
  if (frame == 1) {
    stop();
    if (animating_) {
      scaleX = baseX_;
      scaleY = baseY_;
      animating_ = false;
    }
    return;
  }
  double k = kPulse[frame - 1];
  scaleX = baseX_ * k;
  scaleY = baseY_ * (2.0 - k);
  if (frame == kFrames) gotoAndStop(1);
}

}  // namespace lumi
