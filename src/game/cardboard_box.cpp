/*
 * Moves the box with two per-frame callbacks, one that steps and one that tests the mat, which
 * pause and resume take off and put back. When the figure is sent to its absorb frame it creates a
 * ResumeDelayMc, whose last frame calls resume. The next walk step then takes a decision and sends
 * the figure back to its walk frame, which removes that clip. Both inner clips refer to the box
 * and live inside it.
 */
#include "game/cardboard_box.hpp"

#include <cmath>
#include <numbers>

#include "stage/stage.hpp"

namespace lumi {

namespace {

// The pictures are 200 x 200 with the bottom of the box at y 198; the origin is there.
constexpr Rect kArt{-100, -198, 200, 200};
constexpr Rect kHit{-70, -120, 140, 120};
constexpr int kHopImages = 4, kHopHold = 4;  // one hop every 16 frames

std::string hopPicture(int n) { return "cast/box_walk_" + std::to_string(n); }
std::string pullPicture(int n) { return "cast/box_absorb_" + std::to_string(n); }

class BoxAnimMc : public Clip {
 public:
  explicit BoxAnimMc(CardboardBoxMc& box) : Clip("zm", 2), box_(box) {
    setLabel(1, CardboardBoxMc::kWalk);
    setLabel(2, CardboardBoxMc::kAbsorb);
    auto hop = std::make_unique<Clip>("walk", kHopImages * kHopHold);
    // Each picture is held for four frames: 1 to 4 show the first, 5 to 8 the second, 13 to 16 the
    // fourth.
    for (int f = 1; f <= kHopImages * kHopHold; ++f)
      hop->setFrameLook(f, Look::picture(hopPicture((f - 1) / kHopHold + 1), kArt));
    hop->setHitShape(HitShape::nothing());
    hop->showOnFrame(1);
    addChild(std::move(hop));
    stop();
  }

 protected:
  // The delay clip is made anew on each entry, so its count starts at frame 1.
  void onFrame(int frame) override {
    Clip* pulling = alive<Clip>(resume_);
    if (frame == 2 && !pulling) {
      auto c = std::make_unique<ResumeDelayMc>(box_);
      c->setHitShape(HitShape::nothing());
      c->showOnFrame(2);
      resume_ = addChild(std::move(c))->weak();
    } else if (frame != 2 && pulling) {
      removeChild(pulling);
    }
  }

 private:
  CardboardBoxMc& box_;
  std::weak_ptr<Clip*> resume_;
};

}  // namespace

CardboardBoxMc::CardboardBoxMc(GameScreenMc& onField) : WalkerMc("dBox", 1, &onField) {
  figure = addChild(std::make_unique<BoxAnimMc>(*this));
  auto hit = std::make_unique<Clip>("hitMc");
  hit->setHitShape(HitShape::rect(kHit));
  hitArea = addChild(std::move(hit));
}

void CardboardBoxMc::onFrame(int) {
  stop();
  moveX = 1;
  moveY = 1;
  framesToDecision = 0;
  resume();
}

void CardboardBoxMc::pause() {
  removeEnterFrame(walk_);
  removeEnterFrame(mat_);
}

void CardboardBoxMc::resume() {
  // A handle already set means the callback is registered, so a repeated call adds no second step
  // per frame.
  if (!walk_) walk_ = addEnterFrame([this] { walk(); });
  if (!mat_) mat_ = addEnterFrame([this] { bounceOffMat(); });
}

void CardboardBoxMc::walk() {
  if (framesToDecision > 0) {
    --framesToDecision;
  } else {
    // She never sits still: right 39 times in 100, else left, always diagonally.
    int n = int(std::floor(draw() * 100));
    framesToDecision = 100;
    figure->gotoAndStop(kWalk);
    if (n > 60) {
      figure->scaleX = -1;
      moveX = 1;
    } else {
      figure->scaleX = 1;
      moveX = -1;
    }
    int r = int(std::floor(draw() * 2)) + 1;
    moveY = r == 1 ? 1 : -1;
  }
  stepWithin(kBoxBottom);
}

ResumeDelayMc::ResumeDelayMc(CardboardBoxMc& box)
    : Clip("resumeDelay", CardboardBoxMc::kResumeFrames), box_(box) {
  for (int n = 1; n <= 3; ++n) poses_[n - 1] = Look::picture(pullPicture(n), kArt);
  auto open = std::make_unique<Clip>("open");
  open->setLook(poses_[0]);
  open->setHitShape(HitShape::nothing());
  art_ = addChild(std::move(open));
}

void ResumeDelayMc::onFrame(int frame) {
  // The box flies open in surprise, then she pulls with both hands, straining back and forth;
  // the box swells a little with every tug.
  int pose = frame <= 4 ? 1 : 2 + (frame / 4) % 2;
  // Frames 1 to 4 show pose 1, 5 to 7 pose 3, 8 to 11 pose 2.
  art_->setLook(poses_[pose - 1]);
  // One tug lasts eight frames; frame 10 gives 1, so width 1.03 and height 0.975.
  double tug = frame <= 4 ? 0 : std::sin(frame * std::numbers::pi / 4);
  art_->scaleX = 1 + 0.03 * tug;
  art_->scaleY = 1 - 0.025 * tug;
  if (frame == 1) {
    // The paused box keeps this 0 until it resumes, so its first step chooses a new direction.
    box_.framesToDecision = 0;
  } else if (frame == CardboardBoxMc::kResumeFrames) {
    stop();
    box_.resume();
  }
}

}  // namespace lumi
