#include "story/scene_screen.hpp"

#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "story/ending_scene.hpp"
#include "story/first_meeting.hpp"
#include "story/stage_up_scene.hpp"
#include "ui/wash.hpp"

namespace lumi {

SceneScreenMc::SceneScreenMc(int stage) : Clip("k" + std::to_string(stage)), stage_(stage) {
  setLook(wash(palette::cream));
}

void SceneScreenMc::onFrame(int frame) {
  if (frame != 1 || scene_) return;
  // A `kare` that names nobody (only a damaged record holds one) plays boyfriend 1's scenes:
  // a screen with no scene would hold the player for good, and every relaunch would refill
  // the bar and come back to it. The scene's end leads on, an ending to a new draw.
  int b = boyfriendFromRecord(keys::boyfriend.read(stage()->record()));
  if (b == 0) b = 1;
  std::unique_ptr<SceneMc> scene;
  if (stage_ >= kStageCount)
    scene = std::make_unique<EndingSceneMc>(b);
  else
    scene = std::make_unique<StageUpSceneMc>(b, stage_);
  scene->setName("scene");
  scene_ = static_cast<SceneMc*>(addChild(std::move(scene)));
}

}  // namespace lumi
