// Temporary: a placeholder until this subsystem's screens land.
#include "app/placeholder_screen.hpp"
#include "app/screen_factories.hpp"
namespace lumi {
std::unique_ptr<Clip> makeLotteryScreen() { return makePlaceholderScreen("opening"); }
std::unique_ptr<Clip> makeTutorialScreen() { return makePlaceholderScreen("tyut"); }
std::unique_ptr<Clip> makeSceneScreen(int s) { return makePlaceholderScreen("k" + std::to_string(s)); }
}  // namespace lumi
