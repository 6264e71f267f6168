#pragma once
#include "app/app_root.hpp"

namespace lumi {

// The game's screens and the root's named children, as the root builds them.
ScreenTable gameScreens();

}  // namespace lumi
