#pragma once
// ExitDialogMc, the root's child `end`: the quit confirmation the Back key opens while no
// other window is open. Frame 1 is closed; frame 2 shows an ad page and two buttons.
#include "stage/clip.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class Button;
class NewsCardMc;

class ExitDialogMc : public Clip {
 public:
  static constexpr Rect kAdRect{52, 240, 540, 450};

  ExitDialogMc();

 protected:
  void onFrame(int frame) override;
  void onDetach() override { slot_.dispose(); }

 private:
  void quit();
  void cancel();

  Button* quitBtn_;
  Button* cancelBtn_;
  NewsCardMc* card_;
  WebSlot slot_;
};

}  // namespace lumi
