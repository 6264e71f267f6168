#pragma once
// StageUpSceneMc: boyfriend b's scene at the end of stage s (1..4), shown at "k<s>". Two pages;
// then it writes `lev` = s + 1 and unlocks his album picture `k<b>l<s>`, and opens the album.
#include "story/scene.hpp"

namespace lumi {

class StageUpSceneMc : public SceneMc {
 public:
  static constexpr int kPages = kStageUpPages;
  StageUpSceneMc(int boyfriendNo, int stageNo);

 protected:
  void finish() override;
};

}  // namespace lumi
