#pragma once
// SceneScreenMc, the screen at "k1".."k5": it reads `kare` and runs the scene of that boyfriend
// only (the stage-up scene for stages 1..4, the ending for stage 5), since every scene writes
// its own boyfriend's keys. He is chosen by the first meeting's rule (boyfriendFromRecord).
#include "stage/clip.hpp"

namespace lumi {

class SceneMc;

class SceneScreenMc : public Clip {
 public:
  explicit SceneScreenMc(int stage);

  int stageNo() const { return stage_; }
  SceneMc* scene() const { return scene_; }  // the member that runs, or null

 protected:
  void onFrame(int frame) override;

 private:
  int stage_;
  SceneMc* scene_ = nullptr;
};

}  // namespace lumi
