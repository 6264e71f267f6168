#pragma once
// HeartCounterMc: the player's hearts in `heartText`. A heartbeat that loops; every pass
// through its first frame reads `heart` again, so a purchase shows within one beat.
#include "stage/clip.hpp"

namespace lumi {

class HeartCounterMc : public Clip {
 public:
  static constexpr int kFrames = 15;
  HeartCounterMc();

  const Clip* heartText() const { return heartText_; }

 protected:
  void onFrame(int frame) override;

 private:
  Clip* heartText_ = nullptr;
  Clip* icon_ = nullptr;
};

}  // namespace lumi
