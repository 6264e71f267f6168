#pragma once
// TutorialMc, the screen at "tyut": five pages, one release each; the sixth frame leaves, to
// the game on the first launch or back to the settings it was opened from. The pages show the
// game screen's buttons as pictures (`albumBtn`, `lovBtn`, `setupBtn`, `stepBtn`).
#include "stage/clip.hpp"
#include "story/story_rules.hpp"

namespace lumi {

class TutorialMc : public Clip {
 public:
  static constexpr int kPages = kTutorialPages;
  static constexpr int kFrames = kPages + 1;
  TutorialMc();

 protected:
  void onFrame(int frame) override;

 private:
  // The first page's field shows the boyfriend just drawn.
  void showDrawnBoyfriend(int b);

  Handle release_ = 0, breathe_ = 0;
  Clip* prompt_ = nullptr;
  int ticks_ = 0;
};

}  // namespace lumi
