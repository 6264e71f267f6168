#pragma once
// The running game: the save record, the stage and the root, on a given platform.
#include <memory>
#include <string_view>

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
  // A clip by child names from the root; a first name "screen" stands for the screen shown.
  Clip* find(std::string_view path);

 private:
  SaveRecord record_;
  Stage stage_;
  AppRootMc* root_ = nullptr;
};

}  // namespace lumi
