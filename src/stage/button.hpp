#pragma once
// A tappable button. While a finger rests on it, it sits squashed (to 0.92) under the finger;
// the "off" animation every game button plays when tapped springs it back out of that squash,
// a little past its size and settling, over a few frames, then it rests on frame 1 again.
// The squash is drawn only: the button keeps taking the finger over its whole size.
#include "stage/clip.hpp"

namespace lumi {

class Button : public Clip {
 public:
  static constexpr int kFrames = 7;
  static constexpr double kPressed = 0.92;  // the squash under a finger
  explicit Button(std::string name, Look look = {});
  // Adds a centred text on the button, in the bold weight.
  Button& caption(std::string text, double size, Color color);
  void playOff();

 protected:
  void onFrame(int frame) override;
  void onHeld(bool held) override;

 private:
  void keepRestingScale();

  double baseX_ = 1, baseY_ = 1;  // the scale at rest, while squashed or springing
  bool animating_ = false;
  bool held_ = false;
  HitShape restingHit_;
};

}  // namespace lumi
