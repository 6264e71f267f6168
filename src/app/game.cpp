#include "app/game.hpp"

#include "app/screens.hpp"

namespace lumi {

Game::Game(Platform& platform) : Game(platform, gameScreens()) {}

Game::Game(Platform& platform, ScreenTable screens) : record_(platform.storage), stage_(platform, record_) {
  record_.load();
  root_ = static_cast<AppRootMc*>(&stage_.setRoot(std::make_unique<AppRootMc>(std::move(screens))));
}

}  // namespace lumi
