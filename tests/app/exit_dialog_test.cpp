// The exit dialog's ad page, its quit and cancel, with and without web views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/headless_game.hpp"
#include "returning_player.hpp"
#include "web/links.hpp"

namespace lumi {
namespace {

struct ExitGame {
  HeadlessGame g;
  explicit ExitGame(const char* platformText = "Android Linux") {
    g.hp.system.manufacturerText = platformText;
    // No opening ad window in the way.
    g.preset([](SaveRecord& r) { test::returningPlayer(r, {.openingAdWindow = false}); });
    g.boot();
    g.frames(5);
  }
  // The open views of the dialog's page; a screen's banner is not counted.
  std::vector<int> pages() {
    std::vector<int> ids;
    for (int id : g.hp.webViews.openIds())
      if (g.hp.webViews.view(id)->url.find("/ad7.html") != std::string::npos) ids.push_back(id);
    return ids;
  }
  RecordingWebViews::View* page() { return pages().empty() ? nullptr : g.hp.webViews.view(pages().back()); }
};

TEST(ExitDialog, ShowsItsAdPageInItsWindowOnBothPlatforms) {
  for (bool ios : {false, true}) {
    ExitGame e(ios ? "iOS" : "Android");
    e.g.hp.clock.advance(1234);
    e.g.back();
    ASSERT_EQ(e.g.root().exitDialog()->currentFrame(), 2);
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
  ASSERT_EQ(e.pages().size(), 1u);
  int first = e.pages()[0];
  std::string firstUrl = e.page()->url;
  ASSERT_TRUE(e.g.tapChild("end/can_btn1"));
  EXPECT_TRUE(e.g.hp.webViews.view(first)->disposed);
  EXPECT_TRUE(e.pages().empty());
  EXPECT_FALSE(e.g.root().windowOpen);

  e.g.frames(10);
  e.g.back();
  ASSERT_EQ(e.pages().size(), 1u);
  EXPECT_NE(e.page()->url, firstUrl);
}

TEST(ExitDialog, BackWhileOpenNeitherClosesNorQuitsNorStacksPages) {
  ExitGame e;
  e.g.back();
  e.g.back();
  e.g.back();
  EXPECT_EQ(e.g.root().exitDialog()->currentFrame(), 2);
  EXPECT_EQ(e.pages().size(), 1u);
  EXPECT_FALSE(e.g.hp.system.quitRequested);
}

// The game runs on under the dialog, so the field can empty and open the ad window beneath
// it. Cancelling the dialog leaves that window showing: the Back key must stay held, or a
// second press would open the dialog over it and stack another page.
TEST(ExitDialog, CancelledOverAnOpenAdWindowTheBackKeyStaysHeldUntilThatCloses) {
  ExitGame e;
  e.g.back();
  e.g.root().adWindow()->gotoAndStop(2);
  ASSERT_TRUE(e.g.tapChild("end/can_btn1"));
  EXPECT_TRUE(e.g.root().windowOpen);
  std::size_t open = e.g.hp.webViews.openIds().size();
  e.g.back();
  EXPECT_EQ(e.g.root().exitDialog()->currentFrame(), 1);
  EXPECT_EQ(e.g.hp.webViews.openIds().size(), open);
  ASSERT_TRUE(e.g.tapChild("cm1/cmwind_btn"));
  EXPECT_FALSE(e.g.root().windowOpen);
  e.g.back();
  EXPECT_EQ(e.g.root().exitDialog()->currentFrame(), 2);
}

TEST(ExitDialog, QuitDeactivatesSoNothingIsLostAndNeverClicks) {
  ExitGame e;
  e.g.frames(90);
  e.g.wait(120);  // the game screen holds the time of play in memory, not yet saved
  e.g.back();
  std::size_t sounds = e.g.hp.audio.effects.size();
  ASSERT_TRUE(e.g.tapChild("end/end_btn1"));
  EXPECT_TRUE(e.g.hp.system.quitRequested);
  EXPECT_FALSE(e.g.stage().isActive());
  EXPECT_FALSE(e.g.hp.audio.musicPlaying);
  EXPECT_EQ(e.g.hp.audio.effects.size(), sounds);
  // The game screen saved on the way out: the next launch counts the time away from now.
  SaveRecord stored(*e.g.hp.storage);
  stored.load();
  EXPECT_EQ(stored.getInt("oldtime"), std::int32_t(e.g.hp.clock.wallMs() / 1000));
  EXPECT_EQ(stored.toJson(), e.g.record().toJson());
  // The buttons stopped listening: a second tap does not quit twice or click.
  e.g.hp.system.quitRequested = false;
  e.g.tapChild("end/end_btn1");
  e.g.tapChild("end/can_btn1");
  EXPECT_FALSE(e.g.hp.system.quitRequested);
  EXPECT_EQ(e.g.hp.audio.effects.size(), sounds);
}

TEST(ExitDialog, WorksWithoutWebViews) {
  HeadlessGame g;
  g.hp.webViews.isSupported = false;
  g.preset([](SaveRecord& r) { test::returningPlayer(r, {.openingAdWindow = false}); });
  g.boot();
  g.back();
  EXPECT_EQ(g.root().exitDialog()->currentFrame(), 2);
  EXPECT_TRUE(g.root().windowOpen);
  ASSERT_TRUE(g.tapChild("end/can_btn1"));
  EXPECT_EQ(g.root().exitDialog()->currentFrame(), 1);
  EXPECT_FALSE(g.root().windowOpen);
  g.back();
  ASSERT_TRUE(g.tapChild("end/end_btn1"));
  EXPECT_TRUE(g.hp.system.quitRequested);
  EXPECT_TRUE(g.hp.webViews.views().empty());  // no slot asked for one
}

}  // namespace
}  // namespace lumi
