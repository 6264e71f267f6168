#include "web/sound_switch.hpp"

#include <cmath>

#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "ui/pieces.hpp"

namespace lumi {

namespace {
constexpr Rect kFace{-140, -46, 280, 92};
constexpr double kKnobOn = 94, kKnobOff = -94;  // on: the knob at the right end, as switches go
constexpr double kEase = 0.55;                  // of the way left per frame: across in about six
}  // namespace

SoundSwitchMc::SoundSwitchMc() : Clip("myuBtn", 2) {
  setFrameLook(1, Look::picture("settings/btn_sound_on", kFace));
  setFrameLook(2, Look::picture("settings/btn_sound_off", kFace));
  addPiece(*this, "onText", Look::heading("サウンド ON", {-128, -46, 190, 92}, 28, palette::white))
      ->showOnFrame(1);
  addPiece(*this, "offText", Look::heading("サウンド OFF", {-62, -46, 190, 92}, 28, palette::ink))
      ->showOnFrame(2);
  auto knob = std::make_unique<Clip>("knob", 2);
  knob->setHitShape(HitShape::nothing());
  knob_ = addChild(std::move(knob));
  knob_->setFrameLook(1, Look::centred("settings/knob_sound_on", 72, 72));
  knob_->setFrameLook(2, Look::centred("settings/knob_sound_off", 72, 72));
  knob_->stop();
  stop();
}

void SoundSwitchMc::onFrame(int frame) {
  stop();
  knob_->gotoAndStop(frame);
  knobTo_ = frame == 1 ? kKnobOn : kKnobOff;
  // Shown for the first time it stands where it belongs; afterwards it slides there.
  if (!slide_ && stage()) {
    knob_->x = knobTo_;
    slide_ = addEnterFrame([this] { slide(); });
  }
}

void SoundSwitchMc::slide() {
  double left = knobTo_ - knob_->x;
  knob_->x = std::fabs(left) < 1.5 ? knobTo_ : knob_->x + left * kEase;
}

}  // namespace lumi
