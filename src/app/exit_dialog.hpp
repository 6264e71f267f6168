#pragma once
// ExitDialogMc, the root's child `end`: the quit confirmation the Back key opens while no
// other window is open. Frame 1 is closed; frame 2 shows an ad page and two buttons.
#include "stage/clip.hpp"

namespace lumi {

class Button;

class ExitDialogMc : public Clip {
 public:
  ExitDialogMc();

 protected:
  void onFrame(int frame) override;

 private:
  void quit();
  void cancel();

  Button* endBtn_;
  Button* canBtn_;
};

}  // namespace lumi
