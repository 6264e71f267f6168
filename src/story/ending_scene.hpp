#pragma once
// EndingSceneMc: boyfriend b's ending, shown at "k5". Four pages; then it counts the ending
// (`endcnt`), marks him completed (`k<b>c`) with his last album picture (`k<b>l5`), and sends
// the player to the lottery for the next boyfriend.
#include "story/scene.hpp"

namespace lumi {

class EndingSceneMc : public SceneMc {
 public:
  static constexpr int kPages = kEndingPages;
  explicit EndingSceneMc(int boyfriendNo);

 protected:
  void finish() override;
};

}  // namespace lumi
