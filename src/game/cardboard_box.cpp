#include "game/cardboard_box.hpp"

#include <cmath>

#include "stage/stage.hpp"

namespace lumi {

namespace {

// The box's pictures, with the origin at the bottom of the box.
constexpr Rect kArt{-80, -160, 160, 170};
constexpr Rect kHit{-70, -120, 140, 120};
constexpr double kHop[] = {0, -4, -8, -10, -8, -4, 0, 0};
constexpr int kHopFrames = 16;

Rect shifted(Rect r, double dy) { return {r.x, r.y + dy, r.w, r.h}; }

class BoxAnimMc : public Clip {
 public:
  BoxAnimMc() : Clip("zm", 2) {
    setLabel(1, CardboardBoxMc::kWalk);
    setLabel(2, CardboardBoxMc::kAbsorb);
    auto hop = std::make_unique<Clip>("walk", kHopFrames);
    for (int f = 1; f <= kHopFrames; ++f)
      hop->setFrameLook(
          f, Look::picture(f <= 8 ? "game/box_walk_a" : "game/box_walk_b", shifted(kArt, kHop[(f - 1) % 8])));
    hop->showOnFrame(1);
    addChild(std::move(hop));
    stop();
  }

 protected:
  void onFrame(int frame) override {
    Clip* pulling = alive<Clip>(resume_);
    if (frame == 2 && !pulling) {
      auto c = std::make_unique<ResumeDelayMc>();
      c->showOnFrame(2);
      resume_ = addChild(std::move(c))->weak();
    } else if (frame != 2 && pulling) {
      removeChild(pulling);
    }
  }

 private:
  std::weak_ptr<Clip*> resume_;
};

}  // namespace

CardboardBoxMc::CardboardBoxMc() : WalkerMc("dBox", 1) {
  zm = addChild(std::make_unique<BoxAnimMc>());
  anim_ = zm;
  auto hit = std::make_unique<Clip>("hitMc");
  hit->setHitShape(HitShape::rect(kHit));
  hitMc = addChild(std::move(hit));
}

void CardboardBoxMc::onFrame(int) {
  stop();
  moveX = 1;
  moveY = 1;
  count = 0;
  unPause();
}

void CardboardBoxMc::Pause() {
  removeEnterFrame(walk_);
  removeEnterFrame(mat_);
}

void CardboardBoxMc::unPause() {
  if (!walk_) walk_ = addEnterFrame([this] { moveStage(); });
  if (!mat_) mat_ = addEnterFrame([this] { hitConveyer(); });
}

void CardboardBoxMc::moveStage() {
  if (count > 0) {
    --count;
  } else {
    // She never sits still: right 39 times in 100, else left, always diagonally.
    int n = int(std::floor(draw() * 100));
    count = 100;
    zm->gotoAndStop(kWalk);
    if (n > 60) {
      zm->scaleX = -1;
      moveX = 1;
    } else {
      zm->scaleX = 1;
      moveX = -1;
    }
    int r = int(std::floor(draw() * 2)) + 1;
    moveY = r == 1 ? 1 : -1;
  }
  stepWithin(kBoxBottom);
}

ResumeDelayMc::ResumeDelayMc() : Clip("resumeDelay", CardboardBoxMc::kResumeFrames) {
  auto open = std::make_unique<Clip>("open");
  open->setLook(Look::picture("game/box_absorb", kArt));
  addChild(std::move(open));
  auto lines = std::make_unique<Clip>("kyu");
  lines->setLook(Look::picture("game/kyu", {-60, -90, 120, 120}));
  lines->x = -110;
  lines->y = -70;
  lines_ = addChild(std::move(lines));
}

CardboardBoxMc* ResumeDelayMc::box() const {
  return parent() ? dynamic_cast<CardboardBoxMc*>(parent()->parent()) : nullptr;
}

void ResumeDelayMc::onFrame(int frame) {
  // The suction lines pulse toward her while she pulls.
  double t = double(frame - 1) / (CardboardBoxMc::kResumeFrames - 1);
  lines_->scaleX = lines_->scaleY = 0.8 + 0.25 * std::sin(frame * 1.3);
  lines_->alpha = 1 - t * t;
  if (frame == 1) {
    if (CardboardBoxMc* b = box()) b->count = 0;
  } else if (frame == CardboardBoxMc::kResumeFrames) {
    stop();
    if (CardboardBoxMc* b = box()) b->unPause();
  }
}

}  // namespace lumi
