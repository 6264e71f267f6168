// The exit dialog's ad page, its quit and cancel, with and without web views.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_game.hpp"
#include "web/links.hpp"

namespace lumi {
namespace {

struct ExitGame {
  HeadlessGame g;
  explicit ExitGame(const char* platformText = "Android Linux") {
    g.hp.system.manufacturerText = platformText;
    // No opening ad window in the way.
    g.preset([](SaveRecord& r) {
      r.setBool("ft", true);
      r.setBool("nocm", true);
    });
    g.boot();
    g.frames(5);
  }
  RecordingWebViews::View* page() { return g.hp.webViews.view(g.hp.webViews.newestOpen()); }
};

TEST(ExitDialog, ShowsItsAdPageInItsWindowOnBothPlatforms) {
  for (bool ios : {false, true}) {
    ExitGame e(ios ? "iOS" : "Android");
    e.g.hp.clock.advance(1234);
    e.g.back();
    ASSERT_EQ(e.g.root().end()->currentFrame(), 2);
    ASSERT_NE(e.page(), nullptr);
    EXPECT_EQ(e.page()->url, adPageUrl(ios, "ad7.html", true, e.g.hp.clock.wallMs()));
    EXPECT_EQ(e.page()->rect.x, 52);
    EXPECT_EQ(e.page()->rect.y, 240);
    EXPECT_EQ(e.page()->rect.w, 540);
    EXPECT_EQ(e.page()->rect.h, 450);
  }
}

TEST(ExitDialog, CancelTakesThePageAwayAndTheNextOpeningLoadsAFreshOne) {
  ExitGame e;
  e.g.back();
  int first = e.g.hp.webViews.newestOpen();
  std::string firstUrl = e.page()->url;
  ASSERT_TRUE(e.g.tapChild("end/can_btn1"));
  EXPECT_TRUE(e.g.hp.webViews.view(first)->disposed);
  EXPECT_TRUE(e.g.hp.webViews.openIds().empty());
  EXPECT_FALSE(e.g.root().cmw);

  e.g.frames(10);
  e.g.back();
  EXPECT_EQ(e.g.hp.webViews.openIds().size(), 1u);
  EXPECT_NE(e.page()->url, firstUrl);
}

TEST(ExitDialog, BackWhileOpenNeitherClosesNorQuitsNorStacksPages) {
  ExitGame e;
  e.g.back();
  e.g.back();
  e.g.back();
  EXPECT_EQ(e.g.root().end()->currentFrame(), 2);
  EXPECT_EQ(e.g.hp.webViews.openIds().size(), 1u);
  EXPECT_FALSE(e.g.hp.system.quitRequested);
}

TEST(ExitDialog, QuitStopsTheMusicThroughDeactivateAndWritesNothingItself) {
  ExitGame e;
  e.g.back();
  auto* mem = e.g.hp.memory();
  int writes = mem->writes;
  ASSERT_TRUE(e.g.tapChild("end/end_btn1"));
  EXPECT_TRUE(e.g.hp.system.quitRequested);
  EXPECT_FALSE(e.g.stage().isActive());
  EXPECT_FALSE(e.g.hp.audio.musicPlaying);
  EXPECT_EQ(mem->writes, writes);
  EXPECT_TRUE(e.g.hp.audio.effects.empty());
  // The buttons stopped listening: a second tap does not quit twice or click.
  e.g.hp.system.quitRequested = false;
  e.g.tapChild("end/end_btn1");
  e.g.tapChild("end/can_btn1");
  EXPECT_FALSE(e.g.hp.system.quitRequested);
  EXPECT_TRUE(e.g.hp.audio.effects.empty());
}

TEST(ExitDialog, WorksWithoutWebViews) {
  HeadlessGame g;
  g.hp.webViews.isSupported = false;
  g.preset([](SaveRecord& r) {
    r.setBool("ft", true);
    r.setBool("nocm", true);
  });
  g.boot();
  g.back();
  EXPECT_EQ(g.root().end()->currentFrame(), 2);
  EXPECT_TRUE(g.root().cmw);
  ASSERT_TRUE(g.tapChild("end/can_btn1"));
  EXPECT_EQ(g.root().end()->currentFrame(), 1);
  EXPECT_FALSE(g.root().cmw);
  g.back();
  ASSERT_TRUE(g.tapChild("end/end_btn1"));
  EXPECT_TRUE(g.hp.system.quitRequested);
  EXPECT_TRUE(g.hp.webViews.views().empty());
}

}  // namespace
}  // namespace lumi
