#pragma once
// The game's window: portrait, resizable, fitted to the display, with the best renderer the
// machine offers (a software one when there is no GPU).
#include <SDL.h>

#include <string>

namespace lumi {

struct GameWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string rendererName;
};

// w x h points shrunk to the usable display area (aspect kept), as the window opens; SDL's
// video is up.
void fitToDisplay(int& w, int& h);

// Opens a window of about wantW x wantH points, shrunk to the usable display area (aspect
// kept). False with a reason when SDL cannot give a window or any renderer.
bool openGameWindow(int wantW, int wantH, GameWindow& out, std::string& error);
void closeGameWindow(GameWindow& w);

// The output pixel under a point of the window (they differ on high-density displays).
SDL_FPoint windowToPixels(const GameWindow& w, float x, float y);

}  // namespace lumi
