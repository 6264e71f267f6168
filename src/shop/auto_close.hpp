#pragma once
// AutoCloseMc: the not-enough notice. It pops in, waits, and on its 30th frame sends its
// parent window back to frame 1 (closed). It rests stopped until the window plays it.
#include "shop/shop_rules.hpp"
#include "stage/clip.hpp"

namespace lumi {

class AutoCloseMc : public Clip {
 public:
  static constexpr int kFrames = kNotEnoughNoticeFrames;
  AutoCloseMc();

 protected:
  void onFrame(int frame) override;
};

}  // namespace lumi
