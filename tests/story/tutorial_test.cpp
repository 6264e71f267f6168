// The tutorial at "tyut": five pages, a release each, and its two ways out.
#include "story/tutorial.hpp"

#include <gtest/gtest.h>

#include <string>

#include "returning_player.hpp"
#include "story_helpers.hpp"

namespace lumi {
namespace {

TEST(Tutorial, TakesExactlyFiveReleasesThenLeavesByOldtime) {
  struct Case {
    int oldtime;
    const char* leadsTo;
  };
  for (Case c : {Case{0, "game"}, Case{1'650'000'000, "setup"}}) {
    HeadlessGame g;
    g.preset([&](SaveRecord& r) { test::returningPlayer(r); });
    g.boot();
    g.record().setInt("oldtime", c.oldtime);
    // Opened from the settings: the release of its button is not a page.
    g.root().gotoLabel("setup");
    ASSERT_TRUE(g.tapChild("screen/tyutBtn"));
    ASSERT_EQ(g.label(), "tyut");
    Clip* t = g.root().screen();
    EXPECT_EQ(t->currentFrame(), 1);
    for (int page = 2; page <= 5; ++page) {
      g.frames(3);
      test::releaseAnywhere(g);
      EXPECT_EQ(t->currentFrame(), page);
      EXPECT_FALSE(t->isPlaying());
    }
    g.frames(30);
    EXPECT_EQ(g.label(), "tyut") << "the last page waits";
    test::releaseAnywhere(g);
    EXPECT_EQ(g.label(), c.leadsTo) << "oldtime " << c.oldtime;
  }
}

TEST(Tutorial, TheFirstPageShowsTheBoyfriendJustDrawn) {
  for (int kare : {1, 3, 5}) {
    HeadlessGame g;
    g.preset([&](SaveRecord& r) { test::returningPlayer(r, {.kare = kare}); });
    g.boot();
    g.root().gotoLabel("tyut");
    std::string him = "cast/kare" + std::to_string(kare) + "_";
    for (const char* figure : {"screen/page1/picture/walker", "screen/page1/picture/pulled"}) {
      Clip* c = g.find(figure);
      ASSERT_NE(c, nullptr) << figure;
      EXPECT_TRUE(c->look().image.starts_with(him)) << figure << " shows " << c->look().image;
    }
  }
}

TEST(Tutorial, ShowsTheGameButtonsAsPicturesThatDoNothing) {
  HeadlessGame g;
  g.preset([](SaveRecord& r) { test::returningPlayer(r); });
  g.boot();
  g.root().gotoLabel("tyut");
  Clip* t = g.root().screen();
  for (const char* name : {"albumBtn", "lovBtn", "setupBtn", "stepBtn"}) {
    Clip* b = t->child(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->takesInput()) << name;
  }
  // Each shows on its own page only; tapping one turns the page like any release.
  g.stage().tapClip(*t->child("lovBtn"));
  g.stage().tapClip(*t->child("lovBtn"));
  EXPECT_EQ(t->currentFrame(), 3);
  EXPECT_TRUE(t->child("lovBtn")->present());
  EXPECT_FALSE(t->child("albumBtn")->present());
}

}  // namespace
}  // namespace lumi
