#pragma once
// The game as the window and the browser run it: the running game behind the platform's
// application interface, and the art those backends make ahead of what the game screen leads
// to. The entries hand `makeGameApplication` to their backend.
#include <memory>
#include <string>
#include <string_view>

#include "app/game.hpp"
#include "platform/application.hpp"

namespace lumi {

// Where the game screen leads: the challenge dialog, a confession, the album, the shop, the
// settings and the quit dialog, made while the game screen idles.
ScreenArt gameScreenArt();

class GameApplication : public Application {
 public:
  explicit GameApplication(Platform& platform) : game_(platform) {}

  Stage& stage() override { return game_.stage(); }
  std::string screenLabel() override { return game_.root().label(); }
  std::string unreadableRecord() override { return game_.record().unreadable(); }
  void save() override { game_.record().flush(); }
  ScreenArt screenArt() const override { return gameScreenArt(); }
  Clip* find(std::string_view path) override { return game_.find(path); }

 private:
  Game game_;
};

std::unique_ptr<Application> makeGameApplication(Platform& platform);

}  // namespace lumi
