#pragma once
// WalkerMc: what the fruits and the box share. Each frame a walker takes one step of -1, 0 or
// 1 units on each axis, turns at the edges of the field and bounces off the game screen's mat.
// A decision counter says how many frames the current walk still lasts.
#include <string>

#include "stage/clip.hpp"

namespace lumi {

class GameScreenMc;

class WalkerMc : public Clip {
 public:
  // The field a walker turns back at; the box may come lower than the fruits.
  static constexpr double kLeft = 100, kRight = 540, kTop = 350;
  static constexpr double kFruitBottom = 750, kBoxBottom = 900;

  double moveX = 1, moveY = 1;  // step per frame on each axis: -1, 0 or 1 (y grows down)
  int framesToDecision = 0;     // frames left before the next walking decision

  // The animation, whose horizontal scale faces the walker (1 left as drawn, -1 right).
  Clip* figure = nullptr;
  // The area a fruit and the box test against each other.
  Clip* hitArea = nullptr;
  // The screen it walks on.
  GameScreenMc* field() const { return field_; }

  // Bounces off the screen's mat: both directions turn and the art faces right, whatever the
  // new direction (the mat is a spring, not a wall).
  void bounceOffMat();

 protected:
  WalkerMc(std::string name, int frames, GameScreenMc* onField)
      : Clip(std::move(name), frames), field_(onField) {}
  // One step, then the bounds: only motion that leads further out is turned, so a walker
  // placed outside comes back in whenever its motion points inward.
  void stepWithin(double bottom);
  double draw() const;  // a uniform fraction from the stage's random source

 private:
  GameScreenMc* field_;
};

}  // namespace lumi
