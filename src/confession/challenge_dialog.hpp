#pragma once
// ChallengeDialogMc, the game screen's child `cha`: shows the stamina and the countdown, and
// spends one point to enter a confession level drawn among the unlocked ones. Frame 1 is
// closed, frame 2 open; while open, taps do not reach the field below.
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

class Button;
class GameScreenMc;

class ChallengeDialogMc : public Clip {
 public:
  ChallengeDialogMc();

  void SetUP();
  void playListDepthOrder();
  void Click_end();
  void Click_can();
  void buse();

  bool chlev[11] = {};       // chlev[1] .. chlev[10]
  std::vector<int> kareshi;  // unlocked levels, ascending
  int challenge = 0;         // the game screen's stamina as copied on the latest frame

 protected:
  void onFrame(int frame) override;

 private:
  GameScreenMc* screen() const;
  Handle update_ = 0;
};

}  // namespace lumi
