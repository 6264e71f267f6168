#include "game/fruit.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "app/sound.hpp"
#include "game/cardboard_box.hpp"
#include "game/game_rules.hpp"
#include "game/game_screen.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"

namespace lumi {

namespace {

// The chibi pictures are 140 x 160 with his feet at (70, 156); drawn at 0.9, origin at the feet.
constexpr Rect kArt{-63, -140.4, 126, 144};
// Where taps land: kept apart from the picture, so that art of another size taps the same.
constexpr Rect kTap{-60, -132, 120, 140};
constexpr Rect kHit{-40, -112, 80, 112};
constexpr int kWalkImages = 4, kWalkHold = 4;  // a step every 4 frames
constexpr int kBobFrames = 30;                 // an idle breath a second

std::string still(const std::string& art, const char* pose, int n) {
  return art + "_" + pose + "_" + std::to_string(n);
}

// A drawing only: taps go by the fruit's own shape.
std::unique_ptr<Clip> drawing(std::string name, int frames) {
  auto c = std::make_unique<Clip>(std::move(name), frames);
  c->setHitShape(HitShape::nothing());
  return c;
}

// The figure: one frame per state; the walk and the bob loop inside, the absorb-end clip is made
// afresh each time "la" is entered, so that it always counts its frames from 1.
class FruitAnimMc : public Clip {
 public:
  FruitAnimMc(std::string art, FruitMc& fruit) : Clip("kare", 3), art_(std::move(art)), fruit_(fruit) {
    setLabel(1, FruitMc::kWalk);
    setLabel(2, FruitMc::kStand);
    setLabel(3, FruitMc::kAbsorb);
    auto walk = drawing("walk", kWalkImages * kWalkHold);
    for (int f = 1; f <= kWalkImages * kWalkHold; ++f)
      walk->setFrameLook(f, Look::picture(still(art_, "walk", (f - 1) / kWalkHold + 1), kArt));
    walk->showOnFrame(1);
    addChild(std::move(walk));
    auto stand = drawing("stand", kBobFrames);
    for (int f = 1; f <= kBobFrames; ++f)
      stand->setFrameLook(f, Look::picture(still(art_, "stand", f <= kBobFrames / 2 ? 1 : 2), kArt));
    stand->showOnFrame(2);
    addChild(std::move(stand));
    stop();
  }

 protected:
  void onFrame(int frame) override {
    Clip* absorbing = alive<Clip>(absorb_);
    if (frame == 3 && !absorbing) {
      auto c = std::make_unique<AbsorbEndMc>(art_, fruit_);
      c->showOnFrame(3);
      c->setHitShape(HitShape::nothing());
      absorb_ = addChild(std::move(c))->weak();
    } else if (frame != 3 && absorbing) {
      removeChild(absorbing);  // a new walk replaces the absorption
    }
  }

 private:
  std::string art_;
  FruitMc& fruit_;
  std::weak_ptr<Clip*> absorb_;
};

}  // namespace

FruitMc::FruitMc(int boyfriend, GameScreenMc& onField)
    : WalkerMc("kare" + std::to_string(boyfriend) + "Mc", 1, &onField) {
  figure = addChild(std::make_unique<FruitAnimMc>("cast/kare" + std::to_string(boyfriend), *this));
  auto hit = std::make_unique<Clip>("hitMc");
  hit->setHitShape(HitShape::rect(kHit));
  hitArea = addChild(std::move(hit));
  // A finger-sized target over the whole figure.
  setHitShape(HitShape::rect(kTap));
}

void FruitMc::onFrame(int) {
  stop();
  loveWorth_ = game_rules::fruitLove(keys::endings.read(stage()->record()));
  moveX = 1;
  moveY = 1;
  framesToDecision = 0;  // so the very first step takes a decision
  startWandering();
}

void FruitMc::startWandering() {
  if (!walk_) walk_ = addEnterFrame([this] { walk(); });
  if (!mat_) mat_ = addEnterFrame([this] { bounceOffMat(); });
  onTap([this] { onTapped(); });
}

int FruitMc::vertical() {
  int r = int(std::floor(draw() * 3)) + 1;
  return r == 1 ? 1 : r == 2 ? -1 : 0;
}

void FruitMc::walk() {
  if (framesToDecision > 0) {
    --framesToDecision;
  } else {
    int n = int(std::floor(draw() * 100));
    if (n > 60) {
      framesToDecision = 100;
      figure->scaleX = -1;
      figure->gotoAndStop(kWalk);
      moveX = 1;
      moveY = vertical();
    } else if (n > 30) {
      framesToDecision = 100;
      figure->scaleX = 1;
      figure->gotoAndStop(kWalk);
      moveX = -1;
      moveY = vertical();
    } else {
      framesToDecision = 60;
      figure->gotoAndStop(kStand);
      moveX = 0;
      moveY = 0;
    }
  }
  stepWithin(kFruitBottom);
}

void FruitMc::pause() {
  removeEnterFrame(walk_);
  removeEnterFrame(mat_);
  clearTap();
  removeEnterFrame(pull_);
}

void FruitMc::resume() {
  if (phase_ == Phase::Wandering) {
    startWandering();
  } else if (!pull_) {
    pull_ = addEnterFrame([this] { pullBox(); });
    // Test where this frame's pull has put the box, as before the pause.
    if (touch_) {
      removeEnterFrame(touch_);
      touch_ = addEnterFrame([this] { testTouch(); });
    }
  }
}

void FruitMc::onTapped() {
  GameScreenMc* s = field();
  if (!s || !s->box || !s->takeAbsorbLock()) return;  // another fruit is being absorbed
  pause();
  s->box->pause();
  s->box->figure->scaleX = s->box->x - x < 0 ? -1 : 1;  // kept for the whole chase
  phase_ = Phase::Chased;
  pull_ = addEnterFrame([this] { pullBox(); });
  touch_ = addEnterFrame([this] { testTouch(); });
}

void FruitMc::pullBox() {
  CardboardBoxMc* box = field() ? field()->box : nullptr;
  if (!box) return;
  // A sixth of the way each frame to the point 100 beside the fruit, on the box's side.
  if (box->x < x)
    box->x -= (box->x - (x - 100)) / 6;
  else
    box->x -= (box->x - (x + 100)) / 6;
  box->y -= (box->y - y) / 6;
}

void FruitMc::testTouch() {
  CardboardBoxMc* box = field() ? field()->box : nullptr;
  if (!box || !hitArea->hitTestObject(*box->hitArea)) return;
  sfx::play(*stage(), sfx::absorb);
  phase_ = Phase::Absorbing;
  figure->gotoAndStop(kAbsorb);
  box->figure->gotoAndStop(CardboardBoxMc::kAbsorb);
  removeEnterFrame(touch_);
}

void FruitMc::endAbsorption() {
  removeEnterFrame(pull_);
  if (GameScreenMc* s = field()) s->fruitAbsorbed(*this, loveWorth_);
}

std::unique_ptr<FruitMc> makeFruit(int boyfriend, GameScreenMc& onField) {
  if (boyfriend < 1 || boyfriend > kBoyfriendCount) return nullptr;
  return std::make_unique<FruitMc>(boyfriend, onField);
}

AbsorbEndMc::AbsorbEndMc(const std::string& art, FruitMc& fruit)
    : Clip("absorbEnd", FruitMc::kAbsorbFrames), fruit_(fruit) {
  // The picture turns about the middle of his figure.
  constexpr double mid = kArt.y + kArt.h / 2;
  for (int n = 1; n <= 2; ++n)
    looks_[n - 1] = Look::picture(still(art, "absorbed", n), {kArt.x, -kArt.h / 2, kArt.w, kArt.h});
  auto a = drawing("art", 1);
  a->setLook(looks_[0]);
  a->y = mid;
  art_ = addChild(std::move(a));
  auto heart = drawing("heart", 1);
  heart->setLook(Look::centred("game/icon_love", 48, 44));  // love, as the HUD and results draw it
  heart->y = mid;
  heart->visible = false;
  heart_ = addChild(std::move(heart));
}

void AbsorbEndMc::onFrame(int frame) {
  if (frame == 1) {
    // Drawn pulled toward the left; turn the pull to the side where the box is.
    double toBox = -1;
    GameScreenMc* field = fruit_.field();
    if (field && field->box) toBox = field->box->x < fruit_.x ? -1 : 1;
    side_ = toBox * (parent()->scaleX < 0 ? -1 : 1);  // in the coordinates of the figure
  }
  // Shaking between two strained poses, stretched toward the box, then spinning faster and
  // shrinking into it; a heart pops where he was.
  double t = double(frame - 1) / (FruitMc::kAbsorbFrames - 1);
  double s = 1 - 0.88 * t * t;
  art_->setLook(looks_[(frame / 3) % 2]);
  art_->scaleX = -side_ * s * (1 + 0.3 * std::sin(std::numbers::pi * std::min(1.0, t * 1.6)));
  art_->scaleY = s;
  art_->rotation = side_ * 600 * t * t * t;
  art_->x = side_ * 78 * t * t + (t < 0.4 ? std::sin(frame * 2.1) * 3 : 0);
  art_->y = kArt.y + kArt.h / 2 - 36 * t * t;
  art_->alpha = 1 - 0.7 * t * t * t;
  double pop = (t - 0.72) / 0.28;
  heart_->visible = pop > 0;
  if (pop > 0) {
    heart_->y = kArt.y + kArt.h / 2 - 40 * pop;
    heart_->scaleX = heart_->scaleY = 0.4 + 0.8 * std::sin(std::numbers::pi * 0.5 * std::min(1.0, pop * 1.5));
    heart_->alpha = 1 - 0.5 * pop * pop;
  }
  if (frame == FruitMc::kAbsorbFrames) {
    stop();
    fruit_.endAbsorption();
  }
}

}  // namespace lumi
