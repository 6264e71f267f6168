#pragma once
// LotteryMc, the screen at "opening": every relationship begins here. Frame 1 draws the next
// boyfriend among those whose ending is not seen yet and waits for a release; frames 2 to 80
// reveal him; frame 80 starts the relationship in the save record and waits for the release
// that leads on to the tutorial (first launch) or the game.
#include <vector>

#include "stage/clip.hpp"
#include "story/story_rules.hpp"

namespace lumi {

class LotteryMc : public Clip {
 public:
  static constexpr int kFrames = kLotteryFrames;
  LotteryMc();

  int drawnBoyfriend() const { return drawn_; }
  // The boyfriends still open for the draw, ascending.
  const std::vector<int>& openForDraw() const { return openForDraw_; }
  // His portrait `ksele`, one frame per boyfriend.
  const Clip* portrait() const { return portrait_; }

 protected:
  void onFrame(int frame) override;

 private:
  void drawBoyfriend();
  void animate(int frame);
  void idle();

  int drawn_ = 0;
  std::vector<int> openForDraw_;
  bool firstLaunch_ = false;  // as the record said on frame 80: the tutorial comes next
  Clip* portrait_ = nullptr;
  Handle release_ = 0, idle_ = 0;
  Clip* box_ = nullptr;
  Clip* flash_ = nullptr;
  Clip* rays_ = nullptr;
  Clip* prompt_ = nullptr;
  Clip* promptPill_ = nullptr;
  Clip* openText_ = nullptr;
  std::vector<Clip*> confetti_;
  int idleTicks_ = 0;
};

}  // namespace lumi
