#pragma once
// Renders the stage into an offscreen surface with SDL's software renderer and saves a PNG:
// screenshots without a window (SDL_VIDEODRIVER=dummy is enough).
#include <string>

namespace lumi {

class Stage;

bool saveScreenshot(Stage& stage, const std::string& path, int width, int height, std::string& error);

}  // namespace lumi
