/*
 * Fills a table of factories through which the root builds its screens by label and its named
 * children; an unknown label gives null.
 */
#include "app/screens.hpp"

#include "app/music.hpp"
#include "app/screen_factories.hpp"

namespace lumi {

ScreenTable gameScreens() {
  ScreenTable t;
  t.screen = [](const std::string& label) -> std::unique_ptr<Clip> {
    if (label == "opening") return makeLotteryScreen();
    if (label == "tyut") return makeTutorialScreen();
    if (label == "game") return makeGameScreen();
    if (label == "setup") return makeSettingsScreen();
    if (label == "album") return makeAlbumScreen();
    if (label == "shop") return makeShopScreen();
    // The digit's character code becomes its number: "k3" gives 3.
    if (label.size() == 2 && label[0] == 'k') return makeSceneScreen(label[1] - '0');
    // "cha10" gives 10; stoi throws if no number follows the prefix.
    if (label.starts_with("cha")) return makeConfessionScreen(std::stoi(label.substr(3)));
    return nullptr;
  };
  t.music = [] { return std::make_unique<MusicMc>(); };
  t.ad = [] { return makeAdWindow(); };
  t.openingAd = [] { return makeOpeningAdWindow(); };
  t.exitDialog = [] { return makeExitDialog(); };
  return t;
}

}  // namespace lumi
