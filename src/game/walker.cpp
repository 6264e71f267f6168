/*
 * Moves a walker one step, turning it at the edges of the field, and reverses it when its position
 * hits the mat.
 */
#include "game/walker.hpp"

#include "game/game_screen.hpp"
#include "platform/platform.hpp"
#include "stage/stage.hpp"

namespace lumi {

void WalkerMc::stepWithin(double bottom) {
  x += moveX;
  y += moveY;
  if (x > kRight && moveX > 0) {
    moveX = -moveX;
    figure->scaleX = 1;
  } else if (x < kLeft && moveX < 0) {
    moveX = -moveX;
    figure->scaleX = -1;
  }
  if (y > bottom && moveY > 0)
    moveY = -moveY;
  else if (y < kTop && moveY < 0)
    moveY = -moveY;
}

void WalkerMc::bounceOffMat() {
  if (!field_ || !field_->mat || !parent()) return;
  // x and y are in the parent's space, so they are converted to stage space for the test.
  if (field_->mat->hitTestPoint(parent()->localToStage({x, y}))) {
    moveX = -moveX;
    moveY = -moveY;
    figure->scaleX = -1;
  }
}

double WalkerMc::draw() const { return stage()->random().next(); }

}  // namespace lumi
