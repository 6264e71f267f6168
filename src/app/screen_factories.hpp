#pragma once
// One factory per screen and per named window of the root; each subsystem defines its own.
#include <memory>

#include "stage/clip.hpp"

namespace lumi {

std::unique_ptr<Clip> makeLotteryScreen();              // "opening"     story/
std::unique_ptr<Clip> makeTutorialScreen();             // "tyut"        story/
std::unique_ptr<Clip> makeSceneScreen(int stage);       // "k1".."k5"    story/
std::unique_ptr<Clip> makeGameScreen();                 // "game"        game/
std::unique_ptr<Clip> makeConfessionScreen(int level);  // "cha1".."cha10" confession/
std::unique_ptr<Clip> makeShopScreen();                 // "shop"        shop/
std::unique_ptr<Clip> makeAlbumScreen();                // "album"       album/
std::unique_ptr<Clip> makeSettingsScreen();             // "setup"       web/
std::unique_ptr<Clip> makeAdWindow();                   // root `cm1`    web/
std::unique_ptr<Clip> makeOpeningAdWindow();            // root `cm`     web/
std::unique_ptr<Clip> makeExitDialog();                 // root `end`    web/

}  // namespace lumi
