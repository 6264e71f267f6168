// The per-frame update: spawning, the love held at the threshold, the eased bar and the
// stage-up, the windows of the emptied field, the HUD and the depth order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "field.hpp"
#include "web/prompts.hpp"

namespace lumi {
namespace {

using test::Field;

// Every fruit on the field absorbed at once, as their absorb-end clips would.
void absorbAll(Field& f) {
  f.g.stage().dispatch([&] {
    // The loop walks its own copy of the list, because an absorbed fruit leaves the field and the
    // live list could change under the iteration.
    for (FruitMc* fruit : std::vector<FruitMc*>(f.fruits())) fruit->endAbsorption();
  });
}

// At stage 1 the threshold is 20, so 19 + 4 = 23 leaves 3 over. The overflow waits under "exppp"
// while the love itself is held at 20, and it becomes the new "expp" only when the stage-up fires.
TEST(LoveBar, LoveAboveTheThresholdIsCarriedIntoTheNextStage) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) {
    r.setInt("num", 2);
    r.setInt("endcnt", 4);  // 4 love a fruit
    r.setInt("expp", 19);
    r.setReal("bsc", 0.95);
  }));
  f.holdCourses();
  GameScreenMc& s = f.screen();
  f.g.stage().tapClip(*s.fruits()[0]);
  ASSERT_TRUE(f.framesUntilHit());
  f.g.frames(40);
  // One of the two fruits must remain: an emptied field could open a window and disturb the wait
  // for the stage-up.
  ASSERT_EQ(s.fruits().size(), 1u);
  EXPECT_EQ(f.g.record().getInt("exppp"), 3);
  EXPECT_EQ(s.love, 20);
  EXPECT_EQ(s.loveText->text(), "20/20");

  // Writing the member directly stands for a fruit absorbed while the bar is still easing. The
  // update brings the love back to 20 and leaves the stored overflow at the 3 of the first
  // crossing.
  s.love += 4;  // one more absorbed before the bar is full: not carried
  f.g.frames(1);
  EXPECT_EQ(f.g.record().getInt("exppp"), 3);
  EXPECT_EQ(s.loveText->text(), "20/20");

  // The exact frame is not the point here, so the loop runs until the label changes, with a limit
  // so that a stage-up that never comes fails the check below instead of hanging.
  for (int i = 0; i < 100 && f.g.label() == "game"; ++i) f.g.frames(1);
  EXPECT_EQ(f.g.label(), "k1");
  SaveRecord disk = f.durable();
  EXPECT_EQ(disk.getInt("expp"), 3);
  EXPECT_EQ(disk.getReal("bsc"), 0.0);
  EXPECT_EQ(disk.getInt("lev"), 1) << "the scene raises the stage, not the field";
  EXPECT_NE(std::find(f.g.hp.audio.effects.begin(), f.g.hp.audio.effects.end(), "jinSE"),
            f.g.hp.audio.effects.end());
}

// The bar takes about 1.5 s to settle full after the love reaches the threshold; a player who
// leaves in that time, or an app killed in the background then, keeps the love above it.
TEST(LoveBar, LoveAboveTheThresholdSurvivesLeavingBeforeTheBarIsFull) {
  struct Case {
    const char* how;
    std::function<void(Field&)> leaveAndReturn;
  };
  const Case cases[] = {
      {"to the album and back",
       [](Field& f) {
         ASSERT_TRUE(f.g.tapChild("screen/albumBtn"));
         f.g.frames(2);
         ASSERT_EQ(f.g.label(), "album");
         // The tap is repeated until the label changes, since a single one need not take the
         // player out of the album.
         for (int i = 0; i < 10 && f.g.label() == "album"; ++i) {
           f.g.tapChild("screen/backBtn");
           f.g.frames(2);
         }
       }},
      {"killed in the background",
       [](Field& f) {
         f.g.background();
         // Booting with no return to the foreground stands for a killed app: what the field knows
         // afterwards must come from the saved record.
         f.g.boot();
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.how);
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) {
      r.setInt("num", 1);
      r.setInt("endcnt", 4);  // 4 love a fruit
      r.setInt("expp", 19);
    }));
    f.holdCourses();
    f.g.stage().tapClip(*f.screen().fruits()[0]);
    ASSERT_TRUE(f.framesUntilHit());
    // The overflow of 3 appears when the love crosses the threshold, which marks the moment the
    // bar starts settling. Leaving must happen after this and before the stage-up.
    for (int i = 0; i < 60 && f.g.record().getInt("exppp") != 3; ++i) f.g.frames(1);
    ASSERT_EQ(f.g.record().getInt("exppp"), 3);
    f.g.frames(10);
    ASSERT_EQ(f.g.label(), "game") << "the bar is still settling";
    c.leaveAndReturn(f);
    ASSERT_EQ(f.g.label(), "game");
    for (int i = 0; i < 100 && f.g.label() == "game"; ++i) f.g.frames(1);
    EXPECT_EQ(f.g.label(), "k1") << "the stage-up follows as before";
    EXPECT_EQ(f.durable().getInt("expp"), 3) << "the next stage starts with the overflow";
  }
}

// What is carried is the stored love minus the stage's need: 25 - 20 = 5 at stage 1, and 400 - 360
// = 40 at stage 4. The fill is eased from 0 to 1 however large the excess, so the frame count is
// the same in each case.
TEST(LoveBar, AFullBarOnArrivalSettlesAndFiresOnThe46thUpdate) {
  struct Case {
    int lev, expp, carried;
  };
  for (Case c : {Case{1, 20, 0}, Case{1, 25, 5}, Case{4, 400, 40}}) {
    SCOPED_TRACE(c.expp);
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) {
      r.setInt("lev", c.lev);
      r.setInt("expp", c.expp);
    }));
    // The start-up frame ran the first update.
    Clip* bar3 = f.screen().easingFill;
    // With the start-up update these make 45, the last one that still moves the bar. The next
    // update gets a step of 0, and only that one commits the fill and fires the stage-up.
    f.g.frames(44);
    ASSERT_EQ(f.g.label(), "game") << "45 updates";
    EXPECT_EQ(f.screen().committedFill->scaleX, 0) << "committed fill still the stored one";
    EXPECT_GT(bar3->scaleX, 0.999);
    f.g.frames(1);
    EXPECT_EQ(f.g.label(), "k" + std::to_string(c.lev));
    EXPECT_EQ(f.durable().getInt("expp"), c.carried);
  }
}

// Two fills are at work: one eases from empty towards love over need, here 45 / 90 = 0.5, while
// the other keeps the stored 0.25 until the first has come to rest.
TEST(LoveBar, BarEasesBySixthsAndCommitsWhenItSettles) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) {
    r.setInt("lev", 2);
    r.setInt("expp", 45);  // half of 90
    r.setReal("bsc", 0.25);
  }));
  GameScreenMc& s = f.screen();
  EXPECT_DOUBLE_EQ(s.easingFill->scaleX, 0.0833);  // a sixth of 0.5, to four decimals
  EXPECT_EQ(s.committedFill->scaleX, 0.25);
  f.g.frames(60);
  EXPECT_NEAR(s.easingFill->scaleX, 0.5, 0.0003);
  // The committed fill takes the exact target, though the eased one may rest up to 0.0003 away
  // from it. The saved value therefore gathers no easing error.
  EXPECT_DOUBLE_EQ(s.committedFill->scaleX, 0.5);
  EXPECT_DOUBLE_EQ(f.durable().getReal("bsc"), 0.5);
  // Counting disk writes from here catches a commit that repeats on each frame after the bar has
  // settled.
  int writes = f.g.record().diskWrites();
  f.g.frames(30);
  EXPECT_EQ(f.g.record().diskWrites(), writes) << "a settled bar writes nothing new";
}

// The timer goes back to 0 in both cases. At ten fruits the due one is dropped and not kept
// waiting, so it does not appear the moment a place becomes free.
TEST(LoveBar, SpawnsTheDueFruitOnlyBelowTen) {
  for (int onField : {9, 10}) {
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) { r.setInt("num", onField); }));
    f.screen().fruitTicks = 10;
    f.g.frames(1);
    EXPECT_EQ(f.fruits().size(), 10u);
    EXPECT_EQ(f.screen().fruitTicks, 0);
  }
}

TEST(EmptyField, AnAdOnTheFirstAndSeventhEmptiedField) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) {
    r.setInt("num", 1);
    r.setInt("lev", 3);
  }));
  Clip* ad = f.g.root().adWindow();
  ASSERT_NE(ad, nullptr);
  std::vector<int> opened, cmc;
  for (int i = 1; i <= 7; ++i) {
    absorbAll(f);
    f.g.frames(1);
    // The step counts emptied fields and wraps after six, giving 1, 2, 3, 4, 5, 0, 1. The ad opens
    // when it becomes 1, hence on the first and the seventh.
    cmc.push_back(f.g.root().windowCycleStep);
    if (ad->currentFrame() == 2) {
      opened.push_back(i);
      // Frame 2 is the open window. It is put back to frame 1 by hand, or the next rounds would
      // read this same opening as a new one.
      ad->gotoAndStop(1);
    }
    f.g.frames(3);  // still empty: nothing more
    // A field counts as emptied once, on the change from some fruit to none. A new fruit and a
    // frame to notice it are needed before the next emptying can count.
    f.screen().placeFruits(1);
    f.g.frames(1);
  }
  EXPECT_EQ(opened, (std::vector<int>{1, 7}));
  EXPECT_EQ(cmc, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
}

// The absorbed fruit raises the count before the check: 28 becomes 29 and still takes the ad, 29
// becomes 30 and takes a prompt. "fura" then chooses: 2 opens "reb", 3 or more opens "tw". A count
// already past thirty, such as 60, prompts as well.
TEST(EmptyField, APromptAfterThirtyFruits) {
  struct Case {
    int cpBefore, fura;
    const char* opens;
  };
  for (Case c : {Case{28, 0, "cm1"}, Case{29, 2, "reb"}, Case{29, 3, "tw"}, Case{60, 9, "tw"}}) {
    SCOPED_TRACE(c.opens);
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) {
      r.setInt("num", 1);
      r.setInt("cp", c.cpBefore);
      r.setInt("fura", c.fura);
    }));
    absorbAll(f);  // the last fruit counts too
    f.g.frames(1);
    GameScreenMc& s = f.screen();
    // All three windows are checked in each case, so a second one opening along with the right one
    // also fails.
    EXPECT_EQ(f.g.root().adWindow()->currentFrame() == 2, std::string(c.opens) == "cm1");
    EXPECT_EQ(s.find("reb")->currentFrame() == 2, std::string(c.opens) == "reb");
    EXPECT_EQ(s.find("tw")->currentFrame() == 2, std::string(c.opens) == "tw");
  }
}

TEST(EmptyField, NothingOpensWhileTheBarIsFullOrBeforeAnyFruitCame) {
  {
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) {
      r.setInt("num", 1);
      r.setInt("expp", 20);
    }));
    // The update gets to see a fruit on the field first, so the emptying that follows is a real
    // one and only the full bar, 20 of 20, can hold the window back.
    f.g.frames(1);
    absorbAll(f);
    f.g.frames(1);
    EXPECT_EQ(f.g.root().windowCycleStep, 0);
    EXPECT_EQ(f.g.root().adWindow()->currentFrame(), 1);
  }
  {
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start());  // an empty field from the start
    f.g.frames(5);
    EXPECT_EQ(f.g.root().windowCycleStep, 0);
    EXPECT_EQ(f.g.root().adWindow()->currentFrame(), 1);
  }
}

// Depth follows y: whatever stands lower on the screen gets a higher child index and covers what
// is behind it. With the box at 450, the fruit at 400 goes behind it and those at 500 and 600 in
// front, while the background stays first and the mat comes after the sorted ones.
TEST(Hud, ShowsTheNumbersAndOrdersTheFieldByDepth) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) {
    r.setInt("num", 3);
    r.setInt("lev", 2);
    r.setInt("expp", 7);
    r.setInt("fura", 4);
    r.setInt("heart", 120);
  }));
  f.holdCourses();
  GameScreenMc& s = f.screen();
  EXPECT_EQ(s.stageText->text(), "2");
  EXPECT_EQ(s.loveText->text(), "7/90");
  EXPECT_EQ(s.dumpsText->text(), "4");
  EXPECT_EQ(s.heartsText->text(), "120");

  std::vector<FruitMc*> fr = f.fruits();
  fr[0]->y = 600;
  fr[1]->y = 400;
  fr[2]->y = 500;
  f.box().y = 450;
  f.g.frames(1);
  std::vector<Clip*> order;
  for (int i = 0; i < 6; ++i) order.push_back(s.childAt(i));
  EXPECT_EQ(order, (std::vector<Clip*>{s.background, fr[1], s.box, fr[2], fr[0], s.mat}));
  EXPECT_EQ(s.childAt(s.numChildren() - 1), s.find("reb")) << "the rest keep their order";
}

}  // namespace
}  // namespace lumi
