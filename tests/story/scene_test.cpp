// The stage-up and ending scenes at "k1".."k5": who plays, the pages, the writes, the way on.
#include "story/scene.hpp"

#include <gtest/gtest.h>

#include "returning_player.hpp"
#include "story/lottery.hpp"
#include "story/scene_screen.hpp"
#include "story_helpers.hpp"

namespace lumi {
namespace {

// A game whose current boyfriend and stage are set, shown at "k<stage>".
struct SceneGame {
  HeadlessGame g;
  SceneGame(int kare, int stage, const std::function<void(SaveRecord&)>& more = {}) {
    // The record is filled before the boot so that the game starts from it. `more` runs after the
    // base values, so a test can add to them or overwrite them.
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r, {.kare = kare, .lev = stage});
      if (more) more(r);
    });
    g.boot();
    g.root().gotoLabel("k" + std::to_string(stage));
  }
  // Null once the root shows another screen, and `scene()` passes that null on, so fetch the scene
  // while its label is still current.
  SceneScreenMc* screen() { return dynamic_cast<SceneScreenMc*>(g.root().screen()); }
  SceneMc* scene() { return screen() ? screen()->scene() : nullptr; }
  // Plays the animation (frames 1 to 29) and pages through to the end.
  void playThrough(int pages) {
    // The scene opens on frame 1, so 29 ticks bring it to frame 30. With fewer, the first release
    // would fall in the animation and not count as a page.
    g.frames(29);
    for (int i = 0; i < pages; ++i) test::releaseAnywhere(g);
  }
};

// Lists the keys in a fixed order: by boyfriend, the ending key before the stage keys, stages
// ascending. Expected lists must follow it, as in k2c, k2l5.
std::vector<std::string> albumKeysSet(const SaveRecord& r) {
  std::vector<std::string> keys;
  for (int b = 1; b <= 5; ++b) {
    if (r.getBool("k" + std::to_string(b) + "c")) keys.push_back("k" + std::to_string(b) + "c");
    for (int s = 1; s <= 5; ++s) {
      std::string k = "k" + std::to_string(b) + "l" + std::to_string(s);
      if (r.getBool(k)) keys.push_back(k);
    }
  }
  return keys;
}

TEST(Scene, WaitsOnFrameThirtyThenNeedsExactlyItsPagesOfReleases) {
  struct Case {
    int stage, pages;
    const char* leadsTo;
  };
  for (Case c : {Case{1, 2, "album"}, Case{4, 2, "album"}, Case{5, 4, "opening"}}) {
    SceneGame sg(2, c.stage);
    SceneMc* s = sg.scene();
    ASSERT_NE(s, nullptr);
    // Releases while it plays are neither acted on nor counted later.
    for (int f = 1; f < 30; ++f) {
      // The frame is checked before the tick, so the releases land on frames 1 to 29 and the last
      // tick reaches 30.
      EXPECT_EQ(s->currentFrame(), f);
      test::releaseAnywhere(sg.g);
      sg.g.frames(1);
    }
    EXPECT_EQ(s->currentFrame(), 30);
    sg.g.frames(20);
    EXPECT_EQ(s->currentFrame(), 30) << "it stops there";
    // One release fewer than the pages: at stage 5 three of them show frames 31, 32 and 33, and
    // the fourth leaves the scene.
    for (int i = 1; i < c.pages; ++i) {
      test::releaseAnywhere(sg.g);
      EXPECT_EQ(s->currentFrame(), 30 + i);
      sg.g.frames(5);
    }
    EXPECT_EQ(sg.g.label(), "k" + std::to_string(c.stage));
    EXPECT_TRUE(albumKeysSet(sg.g.record()).empty()) << "nothing written before the last release";
    test::releaseAnywhere(sg.g);
    EXPECT_EQ(sg.g.label(), c.leadsTo) << "stage " << c.stage;
  }
}

TEST(Scene, WritesTheStageAndThePictureOfTheCurrentBoyfriendOnly) {
  for (int b = 1; b <= 5; ++b) {
    for (int s = 1; s <= 5; ++s) {
      SceneGame sg(b, s, [](SaveRecord& r) { r.setInt("expp", 33); });
      ASSERT_NE(sg.scene(), nullptr);
      EXPECT_EQ(sg.scene()->boyfriendNo(), b);
      EXPECT_EQ(sg.screen()->numChildren(), 1) << "one member runs";
      sg.playThrough(s == 5 ? 4 : 2);
      SaveRecord& r = sg.g.record();
      std::string key = "k" + std::to_string(b) + "l" + std::to_string(s);
      if (s < 5) {
        // Comparing the whole list also catches a key written for another boyfriend or stage.
        EXPECT_EQ(albumKeysSet(r), std::vector<std::string>{key});
        EXPECT_EQ(r.getInt("lev"), s + 1);
        EXPECT_EQ(r.getInt("endcnt"), 0);
      } else {
        std::string done = "k" + std::to_string(b) + "c";
        EXPECT_EQ(albumKeysSet(r), (std::vector<std::string>{done, key}));
        // The ending leaves the stage at the 5 it was preset to, while the earlier scenes raise it
        // by one.
        EXPECT_EQ(r.getInt("lev"), 5);
        EXPECT_EQ(r.getInt("endcnt"), 1) << "the first ending counts from unset";
      }
      EXPECT_EQ(r.getInt("expp"), 33) << "the carried love is the game screen's";
      sg.g.launch();
      EXPECT_TRUE(sg.g.record().getBool(key)) << key << " flushed";
    }
  }
}

TEST(Scene, UnsetKarePlaysTheFirstBoyfriend) {
  HeadlessGame g;
  // With `ft` alone the boot skips the lottery while `kare` and `lev` stay unset. The stage then
  // comes from the label: k2 gives k1l2.
  g.preset([](SaveRecord& r) { r.setBool("ft", true); });
  g.boot();
  g.root().gotoLabel("k2");
  g.frames(29);  // to the first page, on frame 30
  test::releaseAnywhere(g);
  test::releaseAnywhere(g);
  EXPECT_EQ(albumKeysSet(g.record()), std::vector<std::string>{"k1l2"});
}

TEST(Scene, AnEndingOfACompletedBoyfriendCountsAgainAndLeadsToAFreshLottery) {
  SceneGame sg(4, 5, [](SaveRecord& r) {
    // With every ending already seen, the count must still go from 5 to 6, so it follows endings
    // played, not boyfriends completed.
    for (int b = 1; b <= 5; ++b) r.setBool("k" + std::to_string(b) + "c", true);
    r.setBool("k4l5", true);
    r.setInt("endcnt", 5);
  });
  sg.playThrough(4);
  SaveRecord& r = sg.g.record();
  EXPECT_EQ(r.getInt("endcnt"), 6);
  EXPECT_TRUE(r.getBool("k4c"));
  EXPECT_TRUE(r.getBool("k4l5"));
  ASSERT_EQ(sg.g.label(), "opening");
  // The release that ended the scene is not the lottery's first one.
  auto* l = dynamic_cast<LotteryMc*>(sg.g.root().screen());
  ASSERT_NE(l, nullptr);
  // A release carried over into the lottery would have moved it off frame 1 by now.
  sg.g.frames(5);
  EXPECT_EQ(l->currentFrame(), 1);
  EXPECT_TRUE(sg.g.hp.audio.effects.empty()) << "the reveal has not started";
}

}  // namespace
}  // namespace lumi
