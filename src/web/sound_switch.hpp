#pragma once
// The settings screen's sound switch `myuBtn`: frame 1 sound on, frame 2 sound off. The face and
// caption change with the frame; the knob slides across to its side over a few frames, so the
// switch is seen to move rather than jump.
#include "stage/clip.hpp"

namespace lumi {

class SoundSwitchMc : public Clip {
 public:
  SoundSwitchMc();

 protected:
  void onFrame(int frame) override;

 private:
  void slide();

  Clip* knob_ = nullptr;
  double knobTo_ = 0;
  Handle slide_{};
};

}  // namespace lumi
