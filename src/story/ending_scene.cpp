#include "story/ending_scene.hpp"

#include <string>

#include "app/record_schema.hpp"
#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "stage/stage.hpp"

namespace lumi {

EndingSceneMc::EndingSceneMc(int b) : SceneMc("k" + std::to_string(b) + "l5", b, 5, kPages) {}

void EndingSceneMc::finish() {
  SaveRecord& r = stage()->record();
  int b = boyfriendNo();
  keys::endings.write(r, addCapped(keys::endings.read(r), 1));
  keys::boyfriendDone(b).write(r, true);
  keys::pictureUnlocked(b, 5).write(r, true);
  r.flush();
  if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel("opening");
}

}  // namespace lumi
