#pragma once
// The root's two ad windows, which stand beside the game screen:
// - AdWindowMc (`cm1`): idle on frame 1; the game screen's empty-field cycle sends it to
//   frame 2, which shows "ad7.html" until its close button.
// - OpeningAdWindowMc (`cm`): decides by itself when it is created; it shows "cm1.html" on
//   frame 3 at most once per launch (while the root's `openingAdPending` holds and `nocm` is not saved).
// Both set the root's `windowOpen` while they show, so that the Back key leaves them alone.
#include <string>
#include <string_view>

#include "stage/clip.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class Button;
class NewsCardMc;

// What both windows share: the panel, the ad page slot and the close button `cmwind_btn`.
class RootAdWindow : public Clip {
 public:
  static constexpr Rect kAdRect{52, 280, 540, 450};

 protected:
  RootAdWindow(std::string name, int frames, int showingFrame, std::string_view page, std::string heading);
  // Frame 1: idle, and the Back key is free again.
  void idle();
  // The showing frame: the page, and the close button listens.
  void show();
  void onDetach() override;

 private:
  void close();

  int showingFrame_;
  std::string_view page_;
  Button* closeBtn_;
  NewsCardMc* card_;
  WebSlot slot_;
};

class AdWindowMc : public RootAdWindow {
 public:
  AdWindowMc();

 protected:
  void onFrame(int frame) override;
};

class OpeningAdWindowMc : public RootAdWindow {
 public:
  OpeningAdWindowMc();

 protected:
  void onFrame(int frame) override;
};

}  // namespace lumi
