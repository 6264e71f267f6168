#pragma once
// The running game: the save record, the stage and the root, on a given platform.
#include <memory>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "platform/platform.hpp"
#include "stage/stage.hpp"

namespace lumi {

class Game {
 public:
  explicit Game(Platform& platform);
  Game(Platform& platform, ScreenTable screens);

  Stage& stage() { return stage_; }
  SaveRecord& record() { return record_; }
  AppRootMc& root() { return *root_; }

 private:
  SaveRecord record_;
  Stage stage_;
  AppRootMc* root_ = nullptr;
};

}  // namespace lumi
