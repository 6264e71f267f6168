// The tweet and review prompts of the game screen: what posting, reviewing and closing leave
// in `cp`, the tweet's hearts five seconds later, and that a showing prompt covers the screen.
#include <gtest/gtest.h>

#include <string>

#include "app/save_record.hpp"
#include "driver/headless_game.hpp"
#include "game/game_screen.hpp"
#include "returning_player.hpp"
#include "web/links.hpp"
#include "web/share_links.hpp"

namespace lumi {
namespace {

// A launch on the game screen with a boyfriend set and the opening ad window out of the way.
struct GameRun {
  HeadlessGame g;
  GameScreenMc* game = nullptr;

  GameRun() {
    g.preset([](SaveRecord& r) {
      test::returningPlayer(r, {.pausedAt = 1'699'999'000, .openingAdWindow = false});
      r.setInt("heart", 50);
      r.setInt("fura", 12);
    });
    g.boot();
    game = dynamic_cast<GameScreenMc*>(g.root().screen());
  }
  // The game screen sends a prompt to frame 2 after a cleared field; here directly.
  Clip& show(const char* prompt, int cp) {
    game->fruitsSincePrompt = cp;
    Clip* p = game->child(prompt);
    p->gotoAndStop(2);
    return *p;
  }
  int clicks() {
    int n = 0;
    for (auto& e : g.hp.audio.effects) n += e == "ClickSE";
    return n;
  }
  int storedHeart() {
    SaveRecord disk(*g.hp.storage);
    disk.load();
    return disk.getInt("heart");
  }
};

TEST(Prompts, ClosingLeavesCpAtOneWithAClickAndNoLinkOrHearts) {
  struct Case {
    const char* prompt;
    const char* closeBtn;
  };
  for (Case c : {Case{"tw", "cmwind_btn"}, Case{"reb", "cmwd_btn"}}) {
    GameRun t;
    ASSERT_NE(t.game, nullptr);
    Clip& p = t.show(c.prompt, 45);
    ASSERT_TRUE(t.g.tapChild(std::string("screen/") + c.prompt + "/" + c.closeBtn));
    EXPECT_EQ(t.game->fruitsSincePrompt, 1) << c.prompt;
    EXPECT_EQ(p.currentFrame(), 1);
    EXPECT_EQ(t.clicks(), 1);
    EXPECT_TRUE(t.g.hp.system.urls.empty());
    t.g.frames(200);
    EXPECT_EQ(t.game->hearts, 50);
  }
}

TEST(Prompts, PostingTweetsTheGamesDumpCountThenHeartsFiveSecondsLater) {
  for (const char* platform : {"Android Linux", "iOS"}) {
    GameRun t;
    t.g.hp.system.manufacturerText = platform;
    ASSERT_NE(t.game, nullptr);
    t.game->dumps = 3;  // the screen's own count, not the record's 12
    Clip& p = t.show("tw", 45);
    ASSERT_TRUE(t.g.tapChild("screen/tw/twittBtn"));
    EXPECT_EQ(t.g.hp.system.urls, std::vector<std::string>{twitterShareUrl(isIOS(t.g.hp.system), 3)});
    EXPECT_EQ(t.game->fruitsSincePrompt, 0);
    EXPECT_EQ(p.currentFrame(), 1);
    EXPECT_EQ(t.clicks(), 0);

    t.g.frames(147);  // 4.9 s
    EXPECT_EQ(t.game->hearts, 50);
    EXPECT_EQ(t.game->fruitsSincePrompt, 0);
    t.g.frames(6);
    EXPECT_EQ(t.game->hearts, 150) << platform;
    EXPECT_EQ(t.storedHeart(), 150);
    EXPECT_EQ(t.game->fruitsSincePrompt, 1);
  }
}

TEST(Prompts, ReviewingOpensTheReviewPageAndLeavesCpAtZeroWithoutHearts) {
  for (const char* platform : {"Android Linux", "iOS"}) {
    GameRun t;
    t.g.hp.system.manufacturerText = platform;
    ASSERT_NE(t.game, nullptr);
    Clip& p = t.show("reb", 45);
    ASSERT_TRUE(t.g.tapChild("screen/reb/rebBtn"));
    EXPECT_EQ(t.g.hp.system.urls, std::vector<std::string>{reviewPageUrl(isIOS(t.g.hp.system))});
    EXPECT_EQ(t.game->fruitsSincePrompt, 0);
    EXPECT_EQ(p.currentFrame(), 1);
    EXPECT_EQ(t.clicks(), 0);
    t.g.frames(200);
    EXPECT_EQ(t.game->hearts, 50);
    EXPECT_EQ(t.game->fruitsSincePrompt, 0);
  }
}

TEST(Prompts, EachShowingTakesOneAnswerAndTheNextShowingListensAgain) {
  GameRun t;
  ASSERT_NE(t.game, nullptr);
  Clip& tw = t.show("tw", 30);
  Clip* post = t.g.find("screen/tw/twittBtn");
  Rect b = post->stageBounds();
  Point at{b.x + b.w / 2, b.y + b.h / 2};
  t.g.tap(at);
  EXPECT_EQ(tw.currentFrame(), 1);
  t.g.tap(at);  // idle: nothing shown there any more
  EXPECT_EQ(t.g.hp.system.urls.size(), 1u);

  t.g.frames(200);
  t.show("tw", 30);
  t.g.tap(at);
  EXPECT_EQ(t.g.hp.system.urls.size(), 2u);
  t.g.frames(200);
  EXPECT_EQ(t.game->hearts, 250);
}

TEST(Prompts, AShowingPromptCoversTheScreenBeneath) {
  GameRun t;
  ASSERT_NE(t.game, nullptr);
  t.show("reb", 30);
  ASSERT_TRUE(t.g.tapChild("screen/setupBtn"));
  t.g.frames(1);
  EXPECT_EQ(t.g.label(), "game");
  ASSERT_TRUE(t.g.tapChild("screen/reb/cmwd_btn"));
  ASSERT_TRUE(t.g.tapChild("screen/setupBtn"));
  EXPECT_EQ(t.g.label(), "setup");
}

}  // namespace
}  // namespace lumi
