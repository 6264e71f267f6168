// A whole relationship, played headless from the first launch: the lottery, the tutorial, the
// game, five full bars with their scenes and album visits, the ending and the next lottery.
#include <gtest/gtest.h>

#include <set>

#include "game/game_screen.hpp"
#include "story/lottery.hpp"
#include "story_helpers.hpp"

namespace lumi {
namespace {

GameScreenMc* gameScreen(HeadlessGame& g) { return dynamic_cast<GameScreenMc*>(g.root().screen()); }

// The boyfriend a fresh lottery has drawn; 0 when the root shows no lottery.
int drawnBoyfriend(HeadlessGame& g) {
  g.root().gotoLabel("opening");
  auto* lottery = dynamic_cast<LotteryMc*>(g.root().screen());
  return lottery ? lottery->drawnBoyfriend() : 0;
}

// Runs frames until the label changes or the condition holds; false when it never did.
template <class Done>
bool until(HeadlessGame& g, Done done, int maxFrames = 600) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    g.frames(1);
  }
  return done();
}

// Taps a fruit and waits until the box has absorbed it.
void absorbOne(HeadlessGame& g) {
  GameScreenMc* gs = gameScreen(g);
  ASSERT_NE(gs, nullptr);
  auto fruits = gs->fruitClips();
  ASSERT_FALSE(fruits.empty()) << "no fruit on the field";
  auto tapped = fruits.front()->weak();
  int love = gs->love;
  g.stage().tapClip(*fruits.front());
  ASSERT_TRUE(until(g, [&] { return gameScreen(g) != gs || !alive<Clip>(tapped); }))
      << "the box never took it";
  if (gameScreen(g) == gs) {
    EXPECT_GT(gs->love, love) << "a fruit brings love";
  }
}

// Plays the lottery from its first frame to the screen it leads to.
// The release starts the reveal on frame 2; it stops on frame 80, 78 frames later.
void playLottery(HeadlessGame& g) {
  ASSERT_EQ(g.label(), "opening");
  test::releaseAnywhere(g);
  g.frames(78);
  test::releaseAnywhere(g);
}

// A scene plays frames 1 to 29 by itself and waits on frame 30 for its pages' releases.
void playScene(HeadlessGame& g, int pages) {
  g.frames(29);
  for (int i = 0; i < pages; ++i) test::releaseAnywhere(g);
}

TEST(Relationship, FromTheFirstLaunchToTheNextLottery) {
  HeadlessGame g;
  g.hp.random.script({0.5});  // the middle of five: boyfriend 3
  g.boot();
  ASSERT_NO_FATAL_FAILURE(playLottery(g));
  ASSERT_EQ(g.label(), "tyut");
  const int him = g.record().getInt("kare");
  ASSERT_EQ(him, 3);
  EXPECT_TRUE(g.record().getBool("k3l1")) << "met at the lottery";
  for (int i = 0; i < 5; ++i) test::releaseAnywhere(g);
  ASSERT_EQ(g.label(), "game");
  g.frames(2);  // the game screen starts up on its second frame
  EXPECT_NE(g.record().getInt("oldtime"), 0) << "the game has run once";

  const int pagesOf[] = {0, 2, 2, 2, 2, 4};
  for (int stage = 1; stage <= 5; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ASSERT_EQ(g.label(), "game");
    GameScreenMc* gs = gameScreen(g);
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->currentStage, stage);
    ASSERT_NO_FATAL_FAILURE(absorbOne(g));
    // The rest of the bar: the fruits of the first stage for real, later ones at once, as if
    // the player had been tapping for a while. Its 20 points take ten fruits at the most.
    if (stage == 1) {
      for (int fruit = 2; fruit <= 10 && g.label() == "game" && gs->love < gs->loveNeeded(); ++fruit)
        ASSERT_NO_FATAL_FAILURE(absorbOne(g)) << "fruit " << fruit;
    } else {
      gs->love = gs->loveNeeded();
    }
    ASSERT_TRUE(until(g, [&] { return g.label() != "game"; })) << "the full bar leads to the scene";
    ASSERT_EQ(g.label(), "k" + std::to_string(stage));
    EXPECT_EQ(g.hp.audio.effects.back(), "jinSE");
    playScene(g, pagesOf[stage]);
    if (stage < 5) {
      ASSERT_EQ(g.label(), "album");
      EXPECT_EQ(g.record().getInt("lev"), stage + 1);
      EXPECT_TRUE(g.record().getBool("k3l" + std::to_string(stage)));
      g.frames(5);
      g.wait(120);  // time enough for a full field when the game starts again
      ASSERT_TRUE(g.tapChild("screen/backBtn"));
      g.frames(2);
    }
  }
  ASSERT_EQ(g.label(), "opening");
  SaveRecord& r = g.record();
  EXPECT_EQ(r.getInt("endcnt"), 1);
  EXPECT_TRUE(r.getBool("k3c"));
  for (int s = 1; s <= 5; ++s) EXPECT_TRUE(r.getBool("k3l" + std::to_string(s))) << s;

  // The next lottery goes straight to the game with a new boyfriend at stage 1.
  ASSERT_NO_FATAL_FAILURE(playLottery(g));
  ASSERT_EQ(g.label(), "game");
  EXPECT_NE(r.getInt("kare"), 3);
  EXPECT_EQ(r.getInt("lev"), 1);
  EXPECT_EQ(r.getInt("expp"), 0);

  // He is never drawn again, whatever the draw, until every ending has been seen.
  for (double pick : {0.0, 0.24, 0.25, 0.49, 0.5, 0.74, 0.75, 0.999}) {
    g.hp.random.script({pick});
    int drawn = drawnBoyfriend(g);
    EXPECT_TRUE(drawn >= 1 && drawn != 3) << pick << " drew " << drawn;
  }
  for (int b : {1, 2, 4, 5}) r.setBool("k" + std::to_string(b) + "c", true);
  g.hp.random.script({0.5});
  EXPECT_EQ(drawnBoyfriend(g), 3) << "all five done: he may come back";
}

}  // namespace
}  // namespace lumi
