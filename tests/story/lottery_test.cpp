// The lottery at "opening": the draw, the reveal, the start of the relationship, the way on.
#include "story/lottery.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "returning_player.hpp"
#include "story/first_meeting.hpp"
#include "story_helpers.hpp"

namespace lumi {
namespace {

LotteryMc* lottery(HeadlessGame& g) { return dynamic_cast<LotteryMc*>(g.root().screen()); }

// A booted game on the lottery, with the given endings already seen.
void bootToLottery(HeadlessGame& g, const std::set<int>& completed) {
  g.preset([&](SaveRecord& r) {
    for (int b : completed) r.setBool("k" + std::to_string(b) + "c", true);
  });
  g.boot();
  ASSERT_EQ(g.label(), "opening");
}

TEST(Lottery, DrawsUniformlyAmongTheBoyfriendsWhoseEndingIsNotSeen) {
  struct Case {
    std::set<int> completed;
    std::vector<int> open;  // who can be drawn, ascending
  };
  const Case cases[] = {
      {{}, {1, 2, 3, 4, 5}},
      {{2, 4}, {1, 3, 5}},
      {{1, 2, 3, 5}, {4}},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},  // all seen: everyone is open again
  };
  for (const Case& c : cases) {
    HeadlessGame g;
    ASSERT_NO_FATAL_FAILURE(bootToLottery(g, c.completed));
    const double n = double(c.open.size());
    // Each open boyfriend owns an equal slice of [0, 1): its start, middle and last value.
    for (std::size_t i = 0; i < c.open.size(); ++i) {
      for (double r : {i / n, (i + 0.5) / n, (i + 1) / n - 1e-9}) {
        g.hp.random.script({r});
        g.root().gotoLabel("opening");  // a fresh lottery draws again
        LotteryMc* l = lottery(g);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->drawnBoyfriend(), c.open[i]) << "r " << r << ", " << c.completed.size() << " completed";
        EXPECT_EQ(l->openForDraw(), c.completed.size() == 5 ? std::vector<int>{} : c.open);
        EXPECT_EQ(g.hp.random.pending(), 0u);
      }
    }
  }
}

TEST(Lottery, TheRevealStartsOnTheFirstReleaseAndIgnoresReleasesUntilItEnds) {
  HeadlessGame g;
  ASSERT_NO_FATAL_FAILURE(bootToLottery(g, {}));
  LotteryMc* l = lottery(g);
  g.frames(20);  // waiting does nothing
  EXPECT_EQ(l->currentFrame(), 1);
  EXPECT_TRUE(g.hp.audio.effects.empty());

  test::releaseAnywhere(g);
  EXPECT_EQ(l->currentFrame(), 2);
  EXPECT_EQ(l->portrait()->currentFrame(), l->drawnBoyfriend());
  EXPECT_EQ(g.hp.audio.effects, std::vector<std::string>{"jinSE"});
  for (int f = 3; f < 80; ++f) {
    g.frames(1);
    test::releaseAnywhere(g);
    test::releaseAnywhere(g);
  }
  EXPECT_EQ(l->currentFrame(), 79);
  EXPECT_EQ(g.label(), "opening");
  EXPECT_FALSE(g.record().getBool("ft")) << "nothing is saved before the reveal ends";
  g.frames(1);
  EXPECT_EQ(l->currentFrame(), 80);
  g.frames(10);
  EXPECT_EQ(l->currentFrame(), 80) << "it stays on the last picture";
  EXPECT_EQ(g.hp.audio.effects.size(), 1u);
  test::releaseAnywhere(g);
  EXPECT_EQ(g.label(), "tyut");
}

TEST(Lottery, StartsTheNewRelationshipOnItsLastFrameAndLeavesEverythingElseAlone) {
  HeadlessGame g;
  // What a finished relationship with boyfriend 3 left behind.
  g.preset([](SaveRecord& r) {
    test::returningPlayer(r, {.kare = 3, .lev = 5, .pausedAt = 1'600'000'000});
    r.setInt("expp", 940);
    r.setInt("exppp", 40);
    r.setReal("bsc", 0.75);
    r.setInt("num", 6);
    r.setInt("count", 4);
    r.setInt("cp", 9);
    r.setInt("heart", 320);
    r.setInt("fura", 2);
    r.setInt("endcnt", 1);
    r.setInt("challenge", 2);
    r.setInt("coldt", 1'599'999'000);
    r.setInt("clev3", 2);
    r.setBool("chlev4", true);
    r.setBool("k3c", true);
    r.setBool("k3l5", true);
    r.setBool("soundd", true);
  });
  g.boot();
  g.hp.random.script({0.0});  // boyfriend 1: the first still open
  g.root().gotoLabel("opening");
  g.root().openingAdPending = true;  // the game screen's opening ad window took it down on the way
  const SaveRecord::Map before = g.record().values();
  test::releaseAnywhere(g);
  g.frames(77);  // from frame 2 to 79
  EXPECT_EQ(g.record().values(), before) << "frame 79 has written nothing";
  EXPECT_TRUE(g.root().openingAdPending);

  g.frames(1);
  SaveRecord& r = g.record();
  EXPECT_FALSE(g.root().openingAdPending);
  EXPECT_TRUE(r.getBool("ft"));
  EXPECT_EQ(r.getInt("kare"), 1);
  EXPECT_EQ(r.getInt("lev"), 1);
  EXPECT_EQ(r.getInt("expp"), 0);
  EXPECT_TRUE(r.getBool("k1l1")) << "he has been met";
  EXPECT_EQ(test::recordWithout(r, {"ft", "kare", "lev", "expp", "k1l1"}),
            test::recordWithout(before, {"ft", "kare", "lev", "expp", "k1l1"}));

  // It is on the disk: a run killed now starts with the new relationship.
  g.launch();
  EXPECT_EQ(g.record().getInt("kare"), 1);
  EXPECT_EQ(g.record().getInt("lev"), 1);
  EXPECT_TRUE(g.record().getBool("k1l1"));
}

TEST(Lottery, AClosedAppBeforeTheEndKeepsThePreviousRelationship) {
  HeadlessGame g;
  g.preset([](SaveRecord& r) {
    test::returningPlayer(r, {.kare = 2, .lev = 3});
    r.setInt("expp", 70);
  });
  g.boot();
  g.root().gotoLabel("opening");
  test::releaseAnywhere(g);
  g.frames(60);
  g.launch();  // killed mid-reveal
  EXPECT_EQ(g.record().getInt("kare"), 2);
  EXPECT_EQ(g.record().getInt("lev"), 3);
  EXPECT_EQ(g.record().getInt("expp"), 70);
}

TEST(Lottery, LeadsToTheTutorialOnlyWhileTheGameHasNeverRun) {
  for (int oldtime : {0, 1'650'000'000}) {
    HeadlessGame g;
    g.preset([&](SaveRecord& r) {
      if (oldtime) r.setInt("oldtime", oldtime);
    });
    g.launch();
    g.frames(14);
    ASSERT_EQ(g.label(), "opening");
    test::releaseAnywhere(g);
    g.frames(78);  // from frame 2 to the last, 80
    // oldtime is taken on the last frame: a change after it does not reroute.
    g.record().setInt("oldtime", oldtime ? 0 : 5);
    test::releaseAnywhere(g);
    EXPECT_EQ(g.label(), oldtime == 0 ? "tyut" : "game");
  }
}

TEST(FirstMeeting, MarksTheCurrentBoyfriendMetAndShowsHisFrame) {
  struct Case {
    bool set;
    int kare;
    int frame;        // shown
    const char* key;  // set true, or null
  };
  const Case cases[] = {
      {false, 0, 2, "k1l1"}, {true, 0, 2, "k1l1"}, {true, -4, 2, "k1l1"}, {true, 1, 2, "k1l1"},
      {true, 2, 3, "k2l1"},  {true, 4, 5, "k4l1"}, {true, 5, 6, "k5l1"},  {true, 6, 1, nullptr},
  };
  for (const Case& c : cases) {
    HeadlessGame g;
    g.preset([&](SaveRecord& r) {
      if (c.set) r.setInt("kare", c.kare);
    });
    g.boot();
    const SaveRecord::Map before = g.record().values();
    auto* m = g.root().screen()->add<FirstMeetingMc>();
    EXPECT_EQ(m->currentFrame(), c.frame) << "kare " << c.kare;
    EXPECT_FALSE(m->isPlaying());
    if (c.key) {
      EXPECT_TRUE(g.record().getBool(c.key));
      EXPECT_EQ(test::recordWithout(g.record(), {c.key}), before) << "only his key is written";
      g.launch();
      EXPECT_TRUE(g.record().getBool(c.key)) << "flushed";
    } else {
      EXPECT_EQ(g.record().values(), before);
    }
  }
}

}  // namespace
}  // namespace lumi
