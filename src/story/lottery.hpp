#pragma once
// LotteryMc, the screen at "opening": every relationship begins here. Frame 1 draws the next
// boyfriend among those whose ending is not seen yet and waits for a release; frames 2 to 80
// reveal him; frame 80 starts the relationship in the save record and waits for the release
// that leads on to the tutorial (first launch) or the game.
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

class LotteryMc : public Clip {
 public:
  static constexpr int kFrames = 80;
  LotteryMc();

  int kare = 0;              // the drawn boyfriend
  std::vector<int> kareshi;  // boyfriends still open for the draw, ascending
  int oldt1 = 0;             // `oldtime` as read on frame 80

  Clip* ksele = nullptr;  // his portrait, one frame per boyfriend

 protected:
  void onFrame(int frame) override;

 private:
  void draw();
  void animate(int frame);
  void idle();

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
