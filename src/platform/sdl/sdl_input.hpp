#pragma once
// Mouse and touch into the stage's pointer, in stage units through the viewport. One pointer
// at a time: the first finger down owns it until it lifts; the mouse events SDL makes up from
// touches (and the touches it makes up from the mouse) are left out so nothing arrives twice.
#include <SDL.h>

#include "platform/sdl/sdl_window.hpp"

namespace lumi {

class Stage;

class PointerInput {
 public:
  // True when the event was pointer input (handled or deliberately ignored).
  bool handle(const SDL_Event& e, Stage& stage, const GameWindow& window);

 private:
  enum class Owner { None, Mouse, Finger };
  Owner owner_ = Owner::None;
  SDL_FingerID finger_ = 0;
};

// A fresh press of the Back key: Escape, or the phone's own Back (never a key's auto-repeat).
inline bool isBackKey(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN && !e.key.repeat &&
         (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK);
}

}  // namespace lumi
