#pragma once
// FruitMc: a wandering copy of the current boyfriend. A tap, while no other fruit is being
// absorbed, takes the screen's lock `flag2`, stops the fruit and the box and pulls the box to a
// point 100 units beside the fruit; when their hit areas touch both play their absorb
// animations, and the absorb-end clip inside the fruit's "la" ends it on its 41st frame.
// The five boyfriends' classes kare1Mc .. kare5Mc behave alike and differ only in their looks.
#include <memory>
#include <string>

#include "game/walker.hpp"

namespace lumi {

// Love points a fruit gives, by the endings seen so far.
int fruitLove(int endcnt);

class FruitMc : public WalkerMc {
 public:
  // The frames of `kare`: walking, standing, being absorbed.
  static constexpr const char* kWalk = "lm";
  static constexpr const char* kStand = "ls";
  static constexpr const char* kAbsorb = "la";
  static constexpr int kAbsorbFrames = 41;

  // `art` is the boyfriend's picture prefix: "<art>_walk_1".."_4", "_stand_1".."_2",
  // "_absorbed_1".."_2".
  FruitMc(std::string name, const std::string& art);

  // Stops walking, the mat test, the tap and the pull (the hit test stays armed).
  void Pause();
  // Wandering again; a fruit that was being chased resumes its pull instead, so that a chase
  // cut short by the app going to the background still ends and frees the lock.
  void unPause();
  // Ends the absorption: called by the absorb-end clip on its last frame.
  void Endm2();

  Clip* kare = nullptr;   // the animation, frames "lm", "ls", "la"
  Clip* hitMc = nullptr;  // the area tested against the box's
  int endcnt = 0;
  int eee = 2;
  GameScreenMc* parentObject = nullptr;

  bool chased() const { return phase_ != Phase::Wandering; }

 protected:
  void onFrame(int frame) override;

 private:
  enum class Phase { Wandering, Chased, Absorbing };
  void moveStage();
  void appClick();
  void moveStage2();
  void hitFruit();
  void startWandering();
  int vertical();

  Phase phase_ = Phase::Wandering;
  Handle walk_ = 0, mat_ = 0, pull_ = 0, hit_ = 0;
};

class kare1Mc : public FruitMc {
 public:
  kare1Mc() : FruitMc("kare1Mc", "cast/kare1") {}
};
class kare2Mc : public FruitMc {
 public:
  kare2Mc() : FruitMc("kare2Mc", "cast/kare2") {}
};
class kare3Mc : public FruitMc {
 public:
  kare3Mc() : FruitMc("kare3Mc", "cast/kare3") {}
};
class kare4Mc : public FruitMc {
 public:
  kare4Mc() : FruitMc("kare4Mc", "cast/kare4") {}
};
class kare5Mc : public FruitMc {
 public:
  kare5Mc() : FruitMc("kare5Mc", "cast/kare5") {}
};

// A fruit of boyfriend 1..5; none for any other number.
std::unique_ptr<FruitMc> makeFruit(int kare);

// AbsorbEndMc: sits in a fruit's `kare` on "la" and plays the fruit being sucked in; on its
// 41st frame it stops and ends the absorption of the fruit two levels up.
class AbsorbEndMc : public Clip {
 public:
  explicit AbsorbEndMc(const std::string& art);

 protected:
  void onFrame(int frame) override;

 private:
  Clip* art_;
  Clip* heart_;
  Look looks_[2];
  double side_ = -1;  // where the box is, in the coordinates of `kare`: -1 left, 1 right
};

}  // namespace lumi
