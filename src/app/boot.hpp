#pragma once
// BootMc: the splash on the root's first frame. It plays frames 1 to 14 and on frame 15
// measures the screen, stores the metrics and routes: a record that has never finished a
// lottery goes to "opening", every other to "game".
#include "stage/clip.hpp"

namespace lumi {

class BootMc : public Clip {
 public:
  static constexpr int kFrames = 15;
  static constexpr double kBootedMark = 1800;  // what the boot leaves in a record it finds unmarked
  // The splash's background, over the art's whole column: most of the game's first frame.
  static constexpr const char* kSplashArt = "boot/splash";
  BootMc();

 protected:
  void onFrame(int frame) override;

 private:
  void animate(int frame);
};

}  // namespace lumi
