#include "stage/button.hpp"

namespace lumi {

namespace {
// Scale of the spring per frame (frame 1 is at rest): out of the squash, past full size, settled.
constexpr double kSpring[Button::kFrames] = {1.0, 0.97, 1.06, 1.04, 0.99, 1.005, 1.0};

Rect grown(Rect r, double k) {
  return {r.x + r.w / 2 - r.w * k / 2, r.y + r.h / 2 - r.h * k / 2, r.w * k, r.h * k};
}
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

void Button::keepRestingScale() {
  if (animating_ || held_) return;
  baseX_ = scaleX;
  baseY_ = scaleY;
}

void Button::playOff() {
  keepRestingScale();
  animating_ = true;
  gotoAndPlay(2);
}

void Button::onHeld(bool held) {
  if (held == held_) return;
  if (held) {
    keepRestingScale();
    held_ = true;
    scaleX = baseX_ * kPressed;
    scaleY = baseY_ * kPressed;
    // The shape grows as the drawing shrinks, so that the finger still finds the whole button.
    restingHit_ = hitShape();
    HitShape wide = restingHit_;
    if (wide.kind == HitShape::Kind::FromLook) wide = HitShape::rect(look().box);
    if (wide.kind == HitShape::Kind::Rect || wide.kind == HitShape::Kind::Ellipse)
      wide.box = grown(wide.box, 1 / kPressed);
    setHitShape(wide);
  } else {
    held_ = false;
    setHitShape(restingHit_);
    if (!animating_) {
      scaleX = baseX_;
      scaleY = baseY_;
    }
  }
}

void Button::onFrame(int frame) {
  if (frame == 1) {
    stop();
    if (animating_) {
      animating_ = false;
      if (!held_) {
        scaleX = baseX_;
        scaleY = baseY_;
      }
    }
    return;
  }
  if (held_) return;  // pressed again while springing: the squash holds
  double k = kSpring[frame - 1];
  scaleX = baseX_ * k;
  scaleY = baseY_ * k;
  if (frame == kFrames) gotoAndStop(1);
}

}  // namespace lumi
