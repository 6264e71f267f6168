#pragma once
// CardboardBoxMc, the game screen's child "dBox": the heroine in her cardboard box. It hops about the
// field like the fruits but never stands and always moves diagonally; a tapped fruit pauses it
// and pulls it over, and the resume-delay clip in its "la" lets it walk again.
#include "game/walker.hpp"

namespace lumi {

class CardboardBoxMc : public WalkerMc {
 public:
  static constexpr const char* kWalk = "lm";
  static constexpr const char* kAbsorb = "la";
  static constexpr int kResumeFrames = 30;

  // The heroine in the box: the figure's frames are "lm" and "la".
  explicit CardboardBoxMc(GameScreenMc& onField);

  // Stops walking and the mat test.
  void pause();
  // Walking and the mat test again, in this order.
  void resume();

 protected:
  void onFrame(int frame) override;

 private:
  void walk();
  Handle walk_ = 0, mat_ = 0;
};

// ResumeDelayMc: sits in the box's figure on "la" and plays her pulling; it restarts the box's
// decisions on its first frame and lets the box walk again on its 30th.
class ResumeDelayMc : public Clip {
 public:
  explicit ResumeDelayMc(CardboardBoxMc& box);

 protected:
  void onFrame(int frame) override;

 private:
  CardboardBoxMc& box_;
  Clip* art_;
  Look poses_[3];  // surprised, then two strained tugs
};

}  // namespace lumi
