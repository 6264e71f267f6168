#pragma once
// A tappable button with the "off" animation every game button plays when tapped: a short
// squash and spring back over a few frames, then it rests on frame 1 again. While a finger
// rests on it, it shows pressed (faded, not shrunk: its shape still takes the release).
#include "stage/clip.hpp"

namespace lumi {

class Button : public Clip {
 public:
  static constexpr int kFrames = 7;
  explicit Button(std::string name, Look look = {});
  // Adds a centred text on the button.
  Button& caption(std::string text, double size, Color color);
  void playOff();

 protected:
  void onFrame(int frame) override;
  void onHeld(bool held) override;

 private:
  double baseX_ = 1, baseY_ = 1;
  bool animating_ = false;
  double heldAlpha_ = 1;
  bool held_ = false;
};

}  // namespace lumi
