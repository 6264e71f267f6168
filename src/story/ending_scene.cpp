#include "story/ending_scene.hpp"

#include <string>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "stage/stage.hpp"

namespace lumi {

EndingSceneMc::EndingSceneMc(int b) : SceneMc("k" + std::to_string(b) + "l5", b, 5, kPages) {}

void EndingSceneMc::finish() {
  SaveRecord& r = stage()->record();
  std::string b = std::to_string(boyfriendNo());
  r.setInt("endcnt", addCapped(r.getInt("endcnt"), 1));
  r.setBool("k" + b + "c", true);
  r.setBool("k" + b + "l5", true);
  r.flush();
  if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel("opening");
}

}  // namespace lumi
