#include "game/fruit.hpp"

#include <algorithm>
#include <cmath>

#include "app/save_record.hpp"
#include "app/sound.hpp"
#include "game/cardboard_box.hpp"
#include "game/game_screen.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {

// The fruit's pictures, with the origin at its feet.
constexpr Rect kArt{-60, -132, 120, 140};
constexpr Rect kHit{-40, -112, 80, 112};
// Hop of the walk cycle and breath of the idle bob, per frame.
constexpr double kHop[] = {0, -3, -5, -6, -5, -3};
constexpr int kBobFrames = 30;

Rect shifted(Rect r, double dy) { return {r.x, r.y + dy, r.w, r.h}; }

// `kare`: one frame per state; the walk and the bob loop inside, the absorb-end clip is made
// afresh each time "la" is entered, so that it always counts its frames from 1.
class FruitAnimMc : public Clip {
 public:
  explicit FruitAnimMc(std::string art) : Clip("kare", 3), art_(std::move(art)) {
    setLabel(1, FruitMc::kWalk);
    setLabel(2, FruitMc::kStand);
    setLabel(3, FruitMc::kAbsorb);
    auto walk = std::make_unique<Clip>("walk", 12);
    for (int f = 1; f <= 12; ++f)
      walk->setFrameLook(
          f, Look::picture(art_ + (f <= 6 ? "_walk_a" : "_walk_b"), shifted(kArt, kHop[(f - 1) % 6])));
    walk->showOnFrame(1);
    addChild(std::move(walk));
    auto stand = std::make_unique<Clip>("stand", kBobFrames);
    for (int f = 1; f <= kBobFrames; ++f) {
      double dy = -1.5 * (1 - std::cos(2 * 3.14159265358979 * f / kBobFrames));
      stand->setFrameLook(f, Look::picture(art_ + "_stand", shifted(kArt, dy)));
    }
    stand->showOnFrame(2);
    addChild(std::move(stand));
    stop();
  }

 protected:
  void onFrame(int frame) override {
    Clip* absorbing = alive<Clip>(absorb_);
    if (frame == 3 && !absorbing) {
      auto c = std::make_unique<AbsorbEndMc>(art_);
      c->showOnFrame(3);
      absorb_ = addChild(std::move(c))->weak();
    } else if (frame != 3 && absorbing) {
      removeChild(absorbing);  // a new walk replaces the absorption
    }
  }

 private:
  std::string art_;
  std::weak_ptr<Clip*> absorb_;
};

}  // namespace

int fruitLove(int endcnt) {
  if (endcnt <= 1) return 2;
  if (endcnt <= 3) return 3;
  return 4;
}

FruitMc::FruitMc(std::string name, const std::string& art) : WalkerMc(std::move(name), 1) {
  kare = addChild(std::make_unique<FruitAnimMc>(art));
  anim_ = kare;
  auto hit = std::make_unique<Clip>("hitMc");
  hit->setHitShape(HitShape::rect(kHit));
  hitMc = addChild(std::move(hit));
  // A finger-sized target over the whole figure.
  setHitShape(HitShape::rect(kArt));
}

void FruitMc::onFrame(int) {
  stop();
  endcnt = stage()->record().getInt("endcnt");
  eee = fruitLove(endcnt);
  parentObject = field();
  moveX = 1;
  moveY = 1;
  count = 0;  // so the very first step takes a decision
  startWandering();
}

void FruitMc::startWandering() {
  if (!walk_) walk_ = addEnterFrame([this] { moveStage(); });
  if (!mat_) mat_ = addEnterFrame([this] { hitConveyer(); });
  onTap([this] { appClick(); });
}

int FruitMc::vertical() {
  int r = int(std::floor(draw() * 3)) + 1;
  return r == 1 ? 1 : r == 2 ? -1 : 0;
}

void FruitMc::moveStage() {
  if (count > 0) {
    --count;
  } else {
    int n = int(std::floor(draw() * 100));
    if (n > 60) {
      count = 100;
      kare->scaleX = -1;
      kare->gotoAndStop(kWalk);
      moveX = 1;
      moveY = vertical();
    } else if (n > 30) {
      count = 100;
      kare->scaleX = 1;
      kare->gotoAndStop(kWalk);
      moveX = -1;
      moveY = vertical();
    } else {
      count = 60;
      kare->gotoAndStop(kStand);
      moveX = 0;
      moveY = 0;
    }
  }
  stepWithin(kFruitBottom);
}

void FruitMc::Pause() {
  removeEnterFrame(walk_);
  removeEnterFrame(mat_);
  clearTap();
  removeEnterFrame(pull_);
}

void FruitMc::unPause() {
  if (phase_ == Phase::Wandering) {
    startWandering();
  } else if (!pull_) {
    pull_ = addEnterFrame([this] { moveStage2(); });
  }
}

void FruitMc::appClick() {
  GameScreenMc* s = parentObject;
  if (!s || !s->flag2 || !s->dBox) return;  // another fruit is being absorbed
  s->flag2 = false;
  Pause();
  s->dBox->Pause();
  s->dBox->zm->scaleX = s->dBox->x - x < 0 ? -1 : 1;  // kept for the whole chase
  phase_ = Phase::Chased;
  pull_ = addEnterFrame([this] { moveStage2(); });
  hit_ = addEnterFrame([this] { hitFruit(); });
}

void FruitMc::moveStage2() {
  CardboardBoxMc* box = parentObject ? parentObject->dBox : nullptr;
  if (!box) return;
  // A sixth of the way each frame to the point 100 beside the fruit, on the box's side.
  if (box->x < x)
    box->x -= (box->x - (x - 100)) / 6;
  else
    box->x -= (box->x - (x + 100)) / 6;
  box->y -= (box->y - y) / 6;
}

void FruitMc::hitFruit() {
  CardboardBoxMc* box = parentObject ? parentObject->dBox : nullptr;
  if (!box || !hitMc->hitTestObject(*box->hitMc)) return;
  se::play(*stage(), se::KyuSE);
  phase_ = Phase::Absorbing;
  kare->gotoAndStop(kAbsorb);
  box->zm->gotoAndStop(CardboardBoxMc::kAbsorb);
  removeEnterFrame(hit_);
}

void FruitMc::Endm2() {
  removeEnterFrame(pull_);
  GameScreenMc* s = parentObject;
  if (!s) return;
  s->expp += eee;
  s->cp += 1;
  s->flag2 = true;
  std::erase(s->fruitMcList, this);
  removeFromParent();
}

std::unique_ptr<FruitMc> makeFruit(int kare) {
  switch (kare) {
    case 1:
      return std::make_unique<kare1Mc>();
    case 2:
      return std::make_unique<kare2Mc>();
    case 3:
      return std::make_unique<kare3Mc>();
    case 4:
      return std::make_unique<kare4Mc>();
    case 5:
      return std::make_unique<kare5Mc>();
    default:
      return nullptr;
  }
}

AbsorbEndMc::AbsorbEndMc(const std::string& art) : Clip("absorbEnd", FruitMc::kAbsorbFrames) {
  auto a = std::make_unique<Clip>("art");
  a->setLook(Look::picture(art + "_absorb", {kArt.x, -kArt.h / 2, kArt.w, kArt.h}));
  a->y = kArt.y + kArt.h / 2;
  art_ = addChild(std::move(a));
}

void AbsorbEndMc::onFrame(int frame) {
  // Spinning faster, stretched and shrinking into the box.
  double t = double(frame - 1) / (FruitMc::kAbsorbFrames - 1);
  double s = 1 - 0.85 * t;
  art_->rotation = 540 * t * t;
  art_->scaleX = s * (1 + 0.35 * std::sin(3.14159265358979 * t));
  art_->scaleY = s;
  art_->alpha = 1 - 0.6 * t * t;
  if (frame == FruitMc::kAbsorbFrames) {
    stop();
    if (auto* fruit = parent() ? dynamic_cast<FruitMc*>(parent()->parent()) : nullptr) fruit->Endm2();
  }
}

}  // namespace lumi
