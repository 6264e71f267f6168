// Wandering fruits and the box: walking decisions, bounds, the mat, the tap, the pull, the
// absorption and its lock.
#include <gtest/gtest.h>

#include "field.hpp"

namespace lumi {
namespace {

using test::Field;

// A field with `n` fruits whose walkers keep their courses until a test says otherwise.
void startWith(Field& f, int n, const std::function<void(SaveRecord&)>& edit = {}) {
  ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) {
    r.setInt("num", n);
    if (edit) edit(r);
  }));
  f.holdCourses();
}

TEST(Walk, EveryWalkerDecidesOnItsVeryFirstStep) {
  Field f;
  // The box steps first, as the screen appears: left and up. Then two fruits are placed and
  // step in the start-up frame: the first stands, the second walks right and up.
  f.g.hp.random.script({0.1, 0.9, 0.5, 0.5, 0.5, 0.5, 0.0, 0.99, 0.5});
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) { r.setInt("num", 2); }));
  EXPECT_EQ(f.box().moveX, -1);
  EXPECT_EQ(f.box().moveY, -1);
  FruitMc& first = *f.fruits()[0];
  FruitMc& second = *f.fruits()[1];
  EXPECT_EQ(first.framesToDecision, 60);
  EXPECT_EQ(first.figure->currentLabel(), "ls");
  EXPECT_EQ(second.framesToDecision, 100);
  EXPECT_EQ(second.moveX, 1);
  EXPECT_EQ(second.moveY, -1);
  EXPECT_EQ(f.g.hp.random.pending(), 0u);
}

TEST(Walk, FruitDecisions) {
  struct Case {
    double n, r;  // the two draws: direction, then vertical
    double scaleBefore;
    double moveX, moveY, scale;
    int count;
    const char* label;
  };
  const Case cases[] = {
      {0.99, 0.1, 1, 1, 1, -1, 100, "lm"},    // right and down, facing right
      {0.615, 0.5, 1, 1, -1, -1, 100, "lm"},  // 61: still right; up
      {0.605, 0.9, -1, -1, 0, 1, 100, "lm"},  // 60: left, level
      {0.315, 0.1, -1, -1, 1, 1, 100, "lm"},  // 31: left
      {0.305, 0.9, -1, 0, 0, -1, 60, "ls"},   // 30: stand, facing kept
      {0.0, 0.9, 1, 0, 0, 1, 60, "ls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Field f;
    ASSERT_NO_FATAL_FAILURE(startWith(f, 1));
    FruitMc& fruit = *f.fruits()[0];
    fruit.x = 300;
    fruit.y = 450;
    fruit.framesToDecision = 0;
    fruit.figure->scaleX = c.scaleBefore;
    f.g.hp.random.script({c.n, c.r});
    std::uint64_t drawn = f.g.hp.random.draws();
    f.g.frames(1);
    EXPECT_EQ(fruit.moveX, c.moveX);
    EXPECT_EQ(fruit.moveY, c.moveY);
    EXPECT_EQ(fruit.figure->scaleX, c.scale);
    EXPECT_EQ(fruit.framesToDecision, c.count);
    EXPECT_EQ(fruit.figure->currentLabel(), c.label);
    EXPECT_EQ(fruit.x, 300 + c.moveX);
    EXPECT_EQ(fruit.y, 450 + c.moveY);
    EXPECT_EQ(f.g.hp.random.draws() - drawn, c.count == 60 ? 1u : 2u);  // a stand draws no vertical
  }
}

TEST(Walk, BoxNeverStandsAndAlwaysMovesDiagonally) {
  struct Case {
    double n, r;
    double moveX, moveY, scale;
  };
  for (Case c : {Case{0.615, 0.2, 1, 1, -1}, Case{0.605, 0.7, -1, -1, 1}, Case{0.0, 0.0, -1, 1, 1}}) {
    SCOPED_TRACE(c.n);
    Field f;
    ASSERT_NO_FATAL_FAILURE(startWith(f, 0));
    CardboardBoxMc& box = f.box();
    box.x = 300;
    box.y = 450;
    box.framesToDecision = 0;
    f.g.hp.random.script({c.n, c.r});
    f.g.frames(1);
    EXPECT_EQ(box.moveX, c.moveX);
    EXPECT_EQ(box.moveY, c.moveY);
    EXPECT_EQ(box.figure->scaleX, c.scale);
    EXPECT_EQ(box.framesToDecision, 100);
    EXPECT_EQ(box.figure->currentLabel(), "lm");
  }
}

TEST(Walk, BoundsTurnOnlyMotionLeadingFurtherOut) {
  struct Case {
    const char* what;
    bool box;
    double x, y, moveX, moveY;
    double moveXAfter, moveYAfter, scaleAfter;  // scale 0: unchanged from 0.5
  };
  const Case cases[] = {
      {"walking right turns at 541", false, 540, 450, 1, 0, -1, 0, 1},
      {"540 is still inside", false, 539, 450, 1, 0, 1, 0, 0},
      {"walking left turns at 99", false, 100, 450, -1, 0, 1, 0, -1},
      {"walking down turns at 751", false, 300, 750, 0, 1, 0, -1, 0},
      {"walking up turns at 349", false, 300, 350, 0, -1, 0, 1, 0},
      {"placed at 800, walking down: 801 turns", false, 300, 800, 0, 1, 0, -1, 0},
      {"placed at 800, walking up: comes back in", false, 300, 800, 0, -1, 0, -1, 0},
      {"placed at 800, walking level: stays low", false, 300, 800, 1, 0, 1, 0, 0},
      {"the box goes lower, to 900", true, 300, 850, 1, 1, 1, 1, 0},
      {"and turns at 901", true, 300, 900, 1, 1, 1, -1, 0},
      {"the box turns at 541 too", true, 540, 700, 1, 1, -1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field f;
    ASSERT_NO_FATAL_FAILURE(startWith(f, 1));
    WalkerMc& w = c.box ? static_cast<WalkerMc&>(f.box()) : *f.fruits()[0];
    WalkerMc& other = c.box ? static_cast<WalkerMc&>(*f.fruits()[0]) : f.box();
    other.x = 420;  // out of the way
    other.y = 420;
    w.x = c.x;
    w.y = c.y;
    w.moveX = c.moveX;
    w.moveY = c.moveY;
    w.figure->scaleX = 0.5;
    f.g.frames(1);
    EXPECT_EQ(w.x, c.x + c.moveX);
    EXPECT_EQ(w.y, c.y + c.moveY);
    EXPECT_EQ(w.moveX, c.moveXAfter);
    EXPECT_EQ(w.moveY, c.moveYAfter);
    EXPECT_EQ(w.figure->scaleX, c.scaleAfter == 0 ? 0.5 : c.scaleAfter);
  }
}

TEST(Walk, TheMatTurnsWalkersBackFacingRight) {
  // The mat is an ellipse 180 x 100 around (170, 560).
  struct Case {
    const char* what;
    bool box;
    double x, moveX, moveY;
  };
  const Case cases[] = {
      {"a fruit walking right into it", false, 79.5, 1, 0},
      {"a fruit walking left into it", false, 260.5, -1, 1},
      {"the box walking left into it", true, 260.5, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field f;
    ASSERT_NO_FATAL_FAILURE(startWith(f, 1));
    WalkerMc& w = c.box ? static_cast<WalkerMc&>(f.box()) : *f.fruits()[0];
    WalkerMc& other = c.box ? static_cast<WalkerMc&>(*f.fruits()[0]) : f.box();
    other.x = 450;
    other.y = 420;
    w.x = c.x;
    w.y = 560;
    w.moveX = c.moveX;
    w.moveY = c.moveY;
    w.figure->scaleX = c.moveX > 0 ? -1 : 1;  // facing the way it walks
    f.g.frames(1);
    EXPECT_EQ(w.moveX, -c.moveX);
    EXPECT_EQ(w.moveY, -c.moveY);
    EXPECT_EQ(w.figure->scaleX, -1) << "faces right whatever its new way";
    f.g.frames(1);
    EXPECT_EQ(w.x, c.x) << "stepped back out";
  }
}

TEST(Absorb, TheLoveOfAFruitFollowsTheEndingsSeen) {
  struct Case {
    bool set;
    int endcnt, love;
  };
  for (Case c : {Case{false, 0, 2}, Case{true, 1, 2}, Case{true, 2, 3}, Case{true, 3, 3}, Case{true, 4, 4},
                 Case{true, 7, 4}}) {
    SCOPED_TRACE(c.endcnt);
    Field f;
    ASSERT_NO_FATAL_FAILURE(startWith(f, 1, [&](SaveRecord& r) {
      if (c.set) r.setInt("endcnt", c.endcnt);
      r.setInt("expp", 5);
    }));
    f.g.stage().tapClip(*f.fruits()[0]);
    f.g.frames(120);
    EXPECT_TRUE(f.fruits().empty());
    EXPECT_EQ(f.screen().love, 5 + c.love);
    EXPECT_EQ(f.screen().fruitsSincePrompt, 6);
  }
}

TEST(Absorb, PullHeadsForThePointBesideTheFruitOnTheBoxsSide) {
  struct Case {
    double boxX;
    double target, facing;
  };
  // The fruit stands at x 300; the box starts 300 lower, out of reach for a frame.
  for (Case c : {Case{120, 200, -1}, Case{300, 400, 1}, Case{480, 400, 1}}) {
    SCOPED_TRACE(c.boxX);
    Field f;
    ASSERT_NO_FATAL_FAILURE(startWith(f, 1));
    FruitMc& fruit = *f.fruits()[0];
    fruit.x = 300;
    fruit.y = 420;
    f.box().x = c.boxX;
    f.box().y = 720;
    f.g.stage().tapClip(fruit);
    EXPECT_EQ(f.box().figure->scaleX, c.facing);
    f.g.frames(1);
    EXPECT_DOUBLE_EQ(f.box().x, c.boxX - (c.boxX - c.target) / 6);
    EXPECT_DOUBLE_EQ(f.box().y, 720 - (720 - 420) / 6.0);
    EXPECT_EQ(fruit.x, 300);  // a chased fruit stands still
    EXPECT_EQ(fruit.y, 420);
  }
}

TEST(Absorb, BoxWalksAgainOnFrame30AndTheFruitLeavesOnFrame41) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(startWith(f, 1));
  FruitMc* fruit = f.fruits()[0];
  f.g.stage().tapClip(*fruit);
  ASSERT_TRUE(f.framesUntilHit());  // frame 1 of both absorb animations
  EXPECT_EQ(fruit->figure->currentLabel(), "la");
  EXPECT_EQ(f.box().figure->currentLabel(), "la");
  f.g.frames(28);
  EXPECT_EQ(f.box().figure->currentLabel(), "la") << "frame 29";
  f.g.frames(1);
  EXPECT_EQ(f.box().figure->currentLabel(), "lm") << "frame 30: a new decision";
  f.g.frames(10);
  ASSERT_EQ(f.fruits().size(), 1u) << "frame 40";
  EXPECT_TRUE(f.screen().absorbing());
  f.g.frames(1);
  EXPECT_TRUE(f.fruits().empty()) << "frame 41";
  EXPECT_FALSE(f.screen().absorbing());
  EXPECT_EQ(std::count(f.g.hp.audio.effects.begin(), f.g.hp.audio.effects.end(), "KyuSE"), 1);
}

TEST(Absorb, OneFruitAtATime) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(startWith(f, 2));
  FruitMc* first = f.fruits()[0];
  FruitMc* second = f.fruits()[1];
  f.g.stage().tapClip(*first);
  EXPECT_TRUE(f.screen().absorbing());
  f.g.stage().tapClip(*second);  // during the chase
  EXPECT_FALSE(second->chased());
  ASSERT_TRUE(f.framesUntilHit());
  f.g.stage().tapClip(*second);  // during the absorption
  f.g.stage().tapClip(*first);   // and on the fruit being absorbed
  EXPECT_FALSE(second->chased());
  f.g.frames(45);
  ASSERT_EQ(f.fruits(), std::vector<FruitMc*>{second});
  EXPECT_EQ(f.screen().love, 2);
  f.g.stage().tapClip(*second);  // the lock is free again
  EXPECT_TRUE(second->chased());
  EXPECT_TRUE(f.screen().absorbing());
}

TEST(Absorb, TheOthersKeepTheirOrder) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(startWith(f, 4));
  std::vector<FruitMc*> all = f.fruits();
  f.g.stage().tapClip(*all[1]);
  f.g.frames(150);
  EXPECT_EQ(f.fruits(), (std::vector<FruitMc*>{all[0], all[2], all[3]}));
}

// Of n fruits, the oldest tapped with the box across the room: a chase of some frames. Null
// when the field did not start.
FruitMc* chaseFromAfar(Field& f, int n) {
  startWith(f, n);
  if (::testing::Test::HasFatalFailure() || f.fruits().empty()) return nullptr;
  FruitMc* fruit = f.fruits()[0];
  fruit->x = 300;
  fruit->y = 400;
  f.box().x = 540;
  f.box().y = 880;
  f.g.stage().tapClip(*fruit);
  return fruit;
}

TEST(Absorb, AChaseCutShortByThePauseStillEndsAndFreesTheLock) {
  // The app goes to the background while the box is on its way, or while she is absorbing.
  for (bool afterHit : {false, true}) {
    SCOPED_TRACE(afterHit ? "absorbing" : "chasing");
    Field f;
    FruitMc* fruit = chaseFromAfar(f, 2);
    ASSERT_NE(fruit, nullptr);
    if (afterHit) {
      ASSERT_TRUE(f.framesUntilHit());
      f.g.frames(3);
    } else {
      f.g.frames(2);
      ASSERT_TRUE(f.g.hp.audio.effects.empty()) << "not there yet";
    }
    f.g.background();
    f.g.wait(4);
    f.g.foreground();
    f.g.frames(150);
    EXPECT_EQ(std::find(f.fruits().begin(), f.fruits().end(), fruit), f.fruits().end());
    EXPECT_FALSE(f.screen().absorbing());
    EXPECT_EQ(f.screen().love, 2);
    FruitMc* next = f.fruits()[0];
    f.g.stage().tapClip(*next);
    EXPECT_TRUE(next->chased());
  }
}

TEST(Absorb, AResumedChaseTestsTheHitAfterThePull) {
  // Once back from the background, the box must be checked where this frame's pull has put it:
  // the frame that brings her within reach is the frame she starts absorbing.
  Field f;
  FruitMc* fruit = chaseFromAfar(f, 1);
  ASSERT_NE(fruit, nullptr);
  f.g.frames(2);
  ASSERT_TRUE(f.g.hp.audio.effects.empty()) << "not there yet";
  f.g.background();
  f.g.foreground();
  int frames = 0;
  while (!fruit->hitArea->hitTestObject(*f.box().hitArea) && frames < 300) {
    f.g.frames(1);
    ++frames;
  }
  ASSERT_LT(frames, 300);
  EXPECT_EQ(std::count(f.g.hp.audio.effects.begin(), f.g.hp.audio.effects.end(), "KyuSE"), 1);
  EXPECT_EQ(fruit->figure->currentLabel(), "la");
}

}  // namespace
}  // namespace lumi
