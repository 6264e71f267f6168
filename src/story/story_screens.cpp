// The story's screens, as the root builds them by label.
#include "app/screen_factories.hpp"
#include "story/lottery.hpp"
#include "story/scene_screen.hpp"
#include "story/tutorial.hpp"

namespace lumi {

std::unique_ptr<Clip> makeLotteryScreen() { return std::make_unique<LotteryMc>(); }
std::unique_ptr<Clip> makeTutorialScreen() { return std::make_unique<TutorialMc>(); }
std::unique_ptr<Clip> makeSceneScreen(int stage) { return std::make_unique<SceneScreenMc>(stage); }

}  // namespace lumi
