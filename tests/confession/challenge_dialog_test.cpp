// The challenge dialog over the real game screen: the unlocked draw, spending stamina, the
// clock stamp, cancel, the per-frame copy and the modal shade.
#include "confession/challenge_dialog.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "app/music.hpp"
#include "driver/headless_game.hpp"
#include "game/game_screen.hpp"
#include "returning_player.hpp"

namespace lumi {
namespace {

constexpr std::int32_t kBootSecond = 1'700'000'000;  // the fake wall clock's start

struct DialogGame {
  HeadlessGame g;

  // A running relationship on the game screen with this stamina, its clock `coldtAgo` seconds
  // into the current minute, and these levels bought.
  explicit DialogGame(int stamina, std::vector<int> bought = {}, int coldtAgo = 10,
                      const std::function<void(SaveRecord&)>& more = {}) {
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r, {.pausedAt = kBootSecond - 5, .openingAdWindow = false});
      r.setInt("challenge", stamina);
      r.setInt("coldt", kBootSecond - coldtAgo);
      for (int n : bought) r.setBool("chlev" + std::to_string(n), true);
      if (more) more(r);
    });
    g.boot();
    g.frames(2);  // the screen starts up on its second frame
  }
  ChallengeDialogMc* cha() { return dynamic_cast<ChallengeDialogMc*>(g.find("screen/cha")); }
  GameScreenMc* screen() { return dynamic_cast<GameScreenMc*>(g.root().screen()); }
  void open() {
    ASSERT_TRUE(g.tapChild("screen/lovBtn"));
    ASSERT_EQ(cha()->currentFrame(), 2);
    g.frames(1);
    g.hp.audio.effects.clear();
  }
  std::string start(double r) {
    g.hp.random.script({r});
    g.tapChild("screen/cha/end_btn1");
    return g.label();
  }
};

TEST(ChallengeDraw, OnlyUnlockedLevelsAreDrawnEachAlike) {
  struct Case {
    std::vector<int> bought;
    double r;
    const char* label;
  };
  const Case cases[] = {
      {{}, 0.0, "cha1"},
      {{}, 0.5, "cha1"},
      {{}, 0.999999, "cha1"},
      {{4, 9}, 0.0, "cha1"},
      {{4, 9}, std::nextafter(1.0 / 3, 0.0), "cha1"},
      {{4, 9}, 1.0 / 3, "cha4"},
      {{4, 9}, 0.5, "cha4"},
      {{4, 9}, 0.999999, "cha9"},
      {{2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.95, "cha10"},
      {{10, 2}, 0.4, "cha2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " with " << c.bought.size() << " bought");
    DialogGame d(3, c.bought);
    d.open();
    EXPECT_EQ(d.start(c.r), c.label);
  }
}

TEST(ChallengeDraw, LevelsOneFourAndNineEachTakeAThirdOfTheDraws) {
  std::map<std::string, int> hits;
  for (int k = 0; k < 99; ++k) {
    DialogGame d(3, {4, 9});
    d.open();
    EXPECT_EQ(d.cha()->unlockedLevels(), (std::vector<int>{1, 4, 9}));
    ++hits[d.start((k + 0.5) / 99)];
  }
  EXPECT_EQ(hits, (std::map<std::string, int>{{"cha1", 33}, {"cha4", 33}, {"cha9", 33}}));
}

TEST(ChallengeStart, SpendsOnePointAndStampsTheClockOnlyFromFull) {
  struct Case {
    int stamina;
    bool stamped;
  };
  // A damaged record's stamina above full is spent as full.
  for (Case c : {Case{3, true}, Case{2, false}, Case{1, false}, Case{7, true}}) {
    SCOPED_TRACE(c.stamina);
    int spent = std::min(c.stamina, 3) - 1;
    DialogGame d(c.stamina, {}, 20);
    std::int32_t coldtBefore = d.g.record().getInt("coldt");
    d.open();
    ASSERT_TRUE(d.g.hp.audio.musicPlaying);
    d.g.wait(2.5);  // the stamp is the second of the tap
    std::int32_t tapSecond = std::int32_t(d.g.hp.clock.wallMs() / 1000);
    EXPECT_EQ(d.start(0.0), "cha1");
    SaveRecord& r = d.g.record();
    EXPECT_EQ(r.getInt("challenge"), spent);
    EXPECT_EQ(r.getInt("coldt"), c.stamped ? tapSecond : coldtBefore);
    EXPECT_FALSE(d.g.hp.audio.musicPlaying);
    EXPECT_TRUE(d.g.hp.audio.effects.empty());  // the start button is silent
    // Everything was written and flushed: a relaunch finds the spend.
    d.g.launch();
    EXPECT_EQ(d.g.record().getInt("challenge"), spent);
  }
}

TEST(ChallengeStart, WithNoStaminaOnlyBuzzes) {
  // A damaged record's stamina below none is none: it must not buy a level.
  for (int stamina : {0, -5, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(stamina);
    DialogGame d(stamina);
    d.open();
    EXPECT_EQ(d.cha()->child("zan")->text(), "0");
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(d.start(0.0), "game");
      EXPECT_EQ(d.g.hp.audio.effects, std::vector<std::string>(std::size_t(i), "buSE"));
    }
    EXPECT_EQ(d.cha()->currentFrame(), 2);
    EXPECT_EQ(d.g.hp.random.pending(), 3u);  // nothing was drawn
    EXPECT_TRUE(d.g.hp.audio.musicPlaying);
    EXPECT_EQ(d.g.record().getInt("challenge"), 0);
    EXPECT_EQ(d.g.record().getInt("coldt"), kBootSecond - 10);
  }
}

TEST(ChallengeCancel, ClosesWithAClickAndChangesNothing) {
  DialogGame d(3);
  d.open();
  int musicStarts = d.g.hp.audio.musicStarts;
  ASSERT_TRUE(d.g.tapChild("screen/cha/can_btn1"));
  EXPECT_EQ(d.cha()->currentFrame(), 1);
  EXPECT_EQ(d.g.hp.audio.effects, std::vector<std::string>{"ClickSE"});
  d.g.frames(5);
  EXPECT_EQ(d.g.label(), "game");
  EXPECT_EQ(d.g.record().getInt("challenge"), 3);
  EXPECT_EQ(d.g.record().getInt("coldt"), kBootSecond - 10);
  EXPECT_TRUE(d.g.hp.audio.musicPlaying);
  EXPECT_EQ(d.g.hp.audio.musicStarts, musicStarts);
  // Closed: its buttons are gone and the screen below takes taps again.
  d.g.hp.random.script({0.0});
  d.g.tapChild("screen/cha/end_btn1");
  EXPECT_EQ(d.g.label(), "game");
  EXPECT_EQ(d.g.hp.random.pending(), 1u);
}

TEST(ChallengeCancel, ReopeningReadsTheUnlockedLevelsAfresh) {
  DialogGame d(3);
  d.open();
  EXPECT_EQ(d.cha()->unlockedLevels(), std::vector<int>{1});
  d.g.tapChild("screen/cha/can_btn1");
  d.g.record().setBool("chlev6", true);  // bought meanwhile
  d.open();
  EXPECT_EQ(d.cha()->unlockedLevels(), (std::vector<int>{1, 6}));
  EXPECT_EQ(d.start(0.9), "cha6");
}

TEST(ChallengeDialog, ShowsTheScreensStaminaAndCountdownEveryFrame) {
  DialogGame d(2, {}, 50);
  d.open();
  GameScreenMc* s = d.screen();
  EXPECT_EQ(d.g.find("screen/cha/zan")->text(), "2");
  EXPECT_EQ(s->staminaCountdown(), " 00:10 ");
  EXPECT_EQ(d.g.find("screen/cha/timcount")->text(), s->staminaCountdown());  // blanks and all
  d.g.frames(30 * 11);  // the minute completes while the dialog is open
  EXPECT_EQ(s->stamina(), 3);
  EXPECT_EQ(d.cha()->staminaShown(), 3);
  EXPECT_EQ(d.g.find("screen/cha/zan")->text(), "3");
  EXPECT_EQ(d.g.find("screen/cha/timcount")->text(), "00:00");
}

TEST(ChallengeDialog, TapsDoNotReachTheScreenBelow) {
  DialogGame d(3);
  d.open();
  for (const char* below : {"screen/albumBtn", "screen/stepBtn", "screen/setupBtn", "screen/link_btn1"}) {
    SCOPED_TRACE(below);
    ASSERT_TRUE(d.g.tapChild(below));
    EXPECT_EQ(d.g.label(), "game");
    EXPECT_TRUE(d.g.hp.audio.effects.empty());
    EXPECT_TRUE(d.g.hp.system.urls.empty());
  }
  EXPECT_EQ(d.cha()->currentFrame(), 2);
}

TEST(ChallengeFlow, TweetRewardLandingDuringTheLevelIsKeptWithTheDumpsHearts) {
  DialogGame d(3, {}, 10, [](SaveRecord& r) {
    r.setInt("heart", 100);
    r.setInt("lev", 2);
  });
  d.screen()->startTweetReward();  // 100 hearts in 5 s
  d.open();
  ASSERT_EQ(d.start(0.0), "cha1");
  d.g.hp.random.script({0.999});
  ASSERT_TRUE(d.g.tapChild("screen/end_btn1"));
  d.g.frames(30 * 6);  // the reward fires while the level plays
  ASSERT_EQ(d.g.record().getInt("heart"), 200);
  ASSERT_TRUE(d.g.tapChild("screen/toji2Btn"));
  ASSERT_TRUE(d.g.tapChild("screen/toji3Btn"));
  EXPECT_EQ(d.g.record().getInt("heart"), 260);
  EXPECT_EQ(d.g.record().getInt("fura"), 1);
  EXPECT_EQ(d.g.record().getInt("clev1"), 1);
}

}  // namespace
}  // namespace lumi
