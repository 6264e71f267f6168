/*
 * Ties record, stage and root together and looks up clips by path, with "screen" standing for the
 * current one.
 */
#include "app/game.hpp"

#include "app/screens.hpp"

namespace lumi {

Game::Game(Platform& platform) : Game(platform, gameScreens()) {}

Game::Game(Platform& platform, ScreenTable screens) : record_(platform.storage), stage_(platform, record_) {
  // Loaded before the root exists, because the boot clip picks the first screen from it.
  record_.load();
  root_ = static_cast<AppRootMc*>(&stage_.setRoot(std::make_unique<AppRootMc>(std::move(screens))));
}

Clip* Game::find(std::string_view path) {
  if (path == "screen") return root_->screen();
  if (path.starts_with("screen/")) {
    Clip* s = root_->screen();
    return s ? s->find(path.substr(7)) : nullptr;
  }
  return root_->find(path);
}

}  // namespace lumi
