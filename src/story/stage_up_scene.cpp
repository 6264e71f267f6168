#include "story/stage_up_scene.hpp"

#include <string>

#include "app/record_schema.hpp"
#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "stage/stage.hpp"

namespace lumi {

StageUpSceneMc::StageUpSceneMc(int b, int s)
    : SceneMc("k" + std::to_string(b) + "l" + std::to_string(s), b, s, kPages), s_(s) {}

void StageUpSceneMc::finish() {
  SaveRecord& r = stage()->record();
  keys::stage.write(r, s_ + 1);
  keys::pictureUnlocked(boyfriendNo(), s_).write(r, true);
  r.flush();
  if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel("album");
}

}  // namespace lumi
