// Temporary: a placeholder until this subsystem's screens land.
#include "app/placeholder_screen.hpp"
#include "app/screen_factories.hpp"
namespace lumi {
std::unique_ptr<Clip> makeGameScreen() { return makePlaceholderScreen("game"); }
}  // namespace lumi
