/*
 * Saves the player's advance when a stage-up scene ends, then leads to the album.
 */
#include "story/stage_up_scene.hpp"

#include <string>

#include "app/app_root.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "stage/stage.hpp"

namespace lumi {

StageUpSceneMc::StageUpSceneMc(int boyfriendNo, int stageNo)
    : SceneMc("k" + std::to_string(boyfriendNo) + "l" + std::to_string(stageNo), boyfriendNo, stageNo,
              kPages) {}

void StageUpSceneMc::finish() {
  SaveRecord& r = stage()->record();
  keys::stage.write(r, stageNo() + 1);
  keys::pictureUnlocked(boyfriendNo(), stageNo()).write(r, true);
  // Both writes go into one flush before the jump, so the stage and its picture reach storage
  // together.
  r.flush();
  if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel("album");
}

}  // namespace lumi
