/*
 * Plays the last stage's scene for one boyfriend, then records the ending and returns to the
 * lottery.
 */
#include "story/ending_scene.hpp"

#include <string>

#include "app/app_root.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "stage/stage.hpp"

namespace lumi {

EndingSceneMc::EndingSceneMc(int boyfriendNo)
    : SceneMc("k" + std::to_string(boyfriendNo) + "l" + std::to_string(kStageCount), boyfriendNo, kStageCount,
              kPages) {}

void EndingSceneMc::finish() {
  SaveRecord& r = stage()->record();
  keys::endings.write(r, addCapped(keys::endings.read(r), 1));
  // The lottery reads this flag to leave him out of the draw, so it must be written before the
  // jump.
  keys::boyfriendDone(boyfriendNo()).write(r, true);
  keys::pictureUnlocked(boyfriendNo(), kStageCount).write(r, true);
  r.flush();
  if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel("opening");
}

}  // namespace lumi
