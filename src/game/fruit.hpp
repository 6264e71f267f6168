#pragma once
// FruitMc: a wandering copy of the current boyfriend. A tap, while no other fruit is being
// absorbed, takes the screen's absorb lock, stops the fruit and the box and pulls the box to a
// point 100 units beside the fruit; when their hit areas touch both play their absorb
// animations, and the absorb-end clip inside the fruit's "la" ends it on its 41st frame.
// The five boyfriends' fruits (clips "kare1Mc" .. "kare5Mc") behave alike and differ only in
// their looks.
#include <memory>
#include <string>

#include "game/walker.hpp"

namespace lumi {

class FruitMc : public WalkerMc {
 public:
  // The frames of the figure: walking, standing, being absorbed.
  static constexpr const char* kWalk = "lm";
  static constexpr const char* kStand = "ls";
  static constexpr const char* kAbsorb = "la";
  static constexpr int kAbsorbFrames = 41;

  // Boyfriend 1..5's fruit: the clip "kare<N>Mc" drawn from the pictures "cast/kare<N>_walk_1"
  // .. "_4", "_stand_1" .. "_2" and "_absorbed_1" .. "_2".
  FruitMc(int boyfriend, GameScreenMc& onField);

  // Stops walking, the mat test, the tap and the pull (the hit test stays armed).
  void pause();
  // Wandering again; a fruit that was being chased resumes its pull instead, so that a chase
  // cut short by the app going to the background still ends and frees the lock.
  void resume();
  // Ends the absorption: called by the absorb-end clip on its last frame.
  void endAbsorption();

  bool chased() const { return phase_ != Phase::Wandering; }

 protected:
  void onFrame(int frame) override;

 private:
  enum class Phase { Wandering, Chased, Absorbing };
  void walk();
  void onTapped();
  void pullBox();
  void testTouch();
  void startWandering();
  int vertical();

  int loveWorth_ = 2;  // by the endings seen when it started
  Phase phase_ = Phase::Wandering;
  Handle walk_ = 0, mat_ = 0, pull_ = 0, touch_ = 0;
};

// A fruit of boyfriend 1..5; none for any other number.
std::unique_ptr<FruitMc> makeFruit(int boyfriend, GameScreenMc& onField);

// AbsorbEndMc: sits in a fruit's figure on "la" and plays the fruit being sucked in; on its
// 41st frame it stops and ends the absorption of the fruit two levels up.
class AbsorbEndMc : public Clip {
 public:
  AbsorbEndMc(const std::string& art, FruitMc& fruit);

 protected:
  void onFrame(int frame) override;

 private:
  FruitMc& fruit_;
  Clip* art_;
  Clip* heart_;
  Look looks_[2];
  double side_ = -1;  // where the box is, in the coordinates of the figure: -1 left, 1 right
};

}  // namespace lumi
