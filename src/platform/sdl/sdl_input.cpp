/*
 * Turns SDL mouse and finger events into pointer calls on the stage. A press claims owner_ if it
 * is free, moves and releases count only from the claimant, and the release frees it again. Both
 * kinds of position become output pixels first, then stage units through a viewport fitted anew
 * for each event, so a changed output size counts at once.
 */
#include "platform/sdl/sdl_input.hpp"

#include "stage/stage.hpp"
#include "stage/viewport.hpp"

namespace lumi {

namespace {

Point toStage(const GameWindow& w, SDL_FPoint px) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
  return Viewport::fit(ow, oh).toStage({px.x, px.y});
}

// A finger at f.x = 0.5 on an output 800 pixels wide lands on pixel 400 before the viewport maps
// it.
Point fingerToStage(const GameWindow& w, const SDL_TouchFingerEvent& f) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(w.renderer, &ow, &oh);  // finger positions are fractions of the window
  return Viewport::fit(ow, oh).toStage({f.x * ow, f.y * oh});
}

}  // namespace

bool PointerInput::handle(const SDL_Event& e, Stage& stage, const GameWindow& window) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      // With a finger or the mouse already holding the pointer, this press is swallowed, and its
      // later release fails the owner test or belongs to the earlier press.
      if (owner_ != Owner::None) return true;
      owner_ = Owner::Mouse;
      SDL_CaptureMouse(SDL_TRUE);  // the release arrives even off the window
      stage.pointerDown(toStage(window, windowToPixels(window, float(e.button.x), float(e.button.y))));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ != Owner::Mouse) return true;
      stage.pointerMove(toStage(window, windowToPixels(window, float(e.motion.x), float(e.motion.y))));
      return true;
    case SDL_MOUSEBUTTONUP:
      // Letting go of another button leaves the drag and the mouse capture as they are.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || owner_ != Owner::Mouse)
        return true;
      owner_ = Owner::None;
      SDL_CaptureMouse(SDL_FALSE);
      stage.pointerUp(toStage(window, windowToPixels(window, float(e.button.x), float(e.button.y))));
      return true;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) return true;
      owner_ = Owner::Finger;
      // Kept so that moves and lifts of other fingers can be told apart and dropped.
      finger_ = e.tfinger.fingerId;
      stage.pointerDown(fingerToStage(window, e.tfinger));
      return true;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::Finger || e.tfinger.fingerId != finger_)
        return true;
      stage.pointerMove(fingerToStage(window, e.tfinger));
      return true;
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::Finger || e.tfinger.fingerId != finger_)
        return true;
      owner_ = Owner::None;
      stage.pointerUp(fingerToStage(window, e.tfinger));
      return true;
    default:
      // Not pointer input: the caller may still handle the event.
      return false;
  }
}

}  // namespace lumi
