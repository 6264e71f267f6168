// The root's ad windows: the opening window at most once per launch and never after a
// lottery, the empty-field window, their pages, close buttons and the Back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/headless_game.hpp"
#include "returning_player.hpp"
#include "web/links.hpp"

namespace lumi {
namespace {

// The windows' pages, told apart from the game screen's banner.
bool isWindowPage(const std::string& url) {
  // The leading slash and full name keep other pages out: "/ad.html" and "/ad2.html" match neither
  // text. find() is used because an address may carry a query after the name.
  return url.find("/cm1.html") != std::string::npos || url.find("/ad7.html") != std::string::npos;
}

// The constructor only prepares the save; each test boots by itself, so it can still change the
// platform text, the save or the web view support that the boot will meet.
struct AdGame {
  HeadlessGame g;
  explicit AdGame(bool nocm = false) {
    // The flag is turned round here: nocm true saves openingAdWindow as false, which keeps the
    // opening window from showing.
    g.preset([&](SaveRecord& r) { test::returningPlayer(r, {.openingAdWindow = !nocm}); });
  }
  Clip& openingAdWindow() { return *g.root().openingAdWindow(); }
  Clip& adWindow() { return *g.root().adWindow(); }
  Clip& exitDialog() { return *g.root().exitDialog(); }
  // Collects only the window pages that are still open, in the order openIds() gives them. A
  // disposed page drops out, so an id needed after a close must be fetched before it.
  std::vector<int> windows() {
    std::vector<int> ids;
    for (int id : g.hp.webViews.openIds())
      if (isWindowPage(g.hp.webViews.view(id)->url)) ids.push_back(id);
    return ids;
  }
  std::size_t open() { return windows().size(); }
  // Null when no window page is open, so callers assert open() first and only then dereference it.
  RecordingWebViews::View* newest() { return open() ? g.hp.webViews.view(windows().back()) : nullptr; }
  std::size_t clicks() {
    return std::size_t(std::count(g.hp.audio.effects.begin(), g.hp.audio.effects.end(), "ClickSE"));
  }
  // Goes through views(), which keeps disposed entries too, so a window that opened and closed
  // again in between is also caught. open() would miss that one.
  bool noWindowEverOpened() {
    for (auto& entry : g.hp.webViews.views())
      if (isWindowPage(entry.second.url)) return false;
    return true;
  }
};

// Both ad windows are held to this one rectangle, compared exactly.
void expectWindowRect(const Rect& r) {
  EXPECT_EQ(r.x, 52);
  EXPECT_EQ(r.y, 280);
  EXPECT_EQ(r.w, 540);
  EXPECT_EQ(r.h, 450);
}

TEST(OpeningAdWindow, ShowsOnTheFirstArrivalAtTheGameWithItsPage) {
  for (bool ios : {false, true}) {
    AdGame a;
    // Set before boot, because the page's address depends on the platform: /ad/ios/ for a text
    // holding "iOS", /ad/android/ otherwise.
    a.g.hp.system.manufacturerText = ios ? "iOS 17" : "Android 14";
    a.g.boot();
    ASSERT_EQ(a.g.label(), "game");
    // The flag is already spent on arrival, one frame before the window itself is expected.
    EXPECT_FALSE(a.g.root().openingAdPending);
    a.g.frames(1);
    ASSERT_EQ(a.openingAdWindow().currentFrame(), 3);
    EXPECT_TRUE(a.g.root().windowOpen);
    ASSERT_EQ(a.open(), 1u);
    // The address ends in the clock's milliseconds, so it is compared here, before the longer run
    // of frames below.
    EXPECT_EQ(a.newest()->url, adPageUrl(ios, "cm1.html", true, a.g.hp.clock.wallMs()));
    expectWindowRect(a.newest()->rect);
    a.g.frames(30);
    EXPECT_EQ(a.openingAdWindow().currentFrame(), 3);  // it waits for its close button
  }
}

TEST(OpeningAdWindow, CloseButtonClicksTakesThePageAwayAndFreesTheBackKey) {
  AdGame a;
  a.g.boot();
  a.g.frames(2);
  // Taken while the page is open: after the tap windows() is empty, but the view can still be
  // looked up by id to read its disposed flag.
  int id = a.windows().back();
  ASSERT_TRUE(a.g.tapChild("cm/cmwind_btn"));
  EXPECT_EQ(a.clicks(), 1u);
  EXPECT_TRUE(a.g.hp.webViews.view(id)->disposed);
  EXPECT_EQ(a.openingAdWindow().currentFrame(), 1);
  EXPECT_FALSE(a.g.root().windowOpen);
  a.g.frames(60);
  EXPECT_EQ(a.openingAdWindow().currentFrame(), 1);  // stays idle
  EXPECT_EQ(a.open(), 0u);
  a.g.back();
  EXPECT_EQ(a.exitDialog().currentFrame(), 2);
}

TEST(OpeningAdWindow, AtMostOncePerLaunch) {
  AdGame a;
  a.g.boot();
  a.g.frames(2);
  a.g.tapChild("cm/cmwind_btn");
  // Comes back to the game three times, each from a different screen, so a window tied to entering
  // the game rather than to the launch would show again.
  for (const char* label : {"shop", "game", "album", "game", "setup", "game"}) {
    a.g.root().gotoLabel(label);
    a.g.frames(3);
  }
  EXPECT_EQ(a.openingAdWindow().currentFrame(), 1);
  EXPECT_EQ(a.open(), 0u);
  EXPECT_FALSE(a.g.root().windowOpen);

  a.g.launch();  // a new launch shows it again
  a.g.frames(16);
  EXPECT_EQ(a.openingAdWindow().currentFrame(), 3);
}

TEST(OpeningAdWindow, NeverInALaunchWhoseLotteryRanOrWhenNocmIsSaved) {
  {
    AdGame a;
    a.g.preset([](SaveRecord& r) { r.setBool("ft", false); });  // boot goes to the lottery first
    a.g.boot();
    ASSERT_EQ(a.g.label(), "opening");
    // With the flag cleared by hand, the arrival at the game below finds nothing pending. That is
    // the same state the first test sees after its window has been used.
    a.g.root().openingAdPending = false;  // what the end of the lottery does
    a.g.root().gotoLabel("game");
    a.g.frames(5);
    EXPECT_EQ(a.openingAdWindow().currentFrame(), 1);
    EXPECT_FALSE(a.g.root().windowOpen);
    EXPECT_TRUE(a.noWindowEverOpened());
  }
  {
    AdGame a(/*nocm=*/true);
    a.g.boot();
    a.g.frames(5);
    EXPECT_EQ(a.openingAdWindow().currentFrame(), 1);
    // The saved setting held the window back, not the flag. In the first test the flag is false on
    // arrival; here it has to stay true.
    EXPECT_TRUE(a.g.root().openingAdPending);  // not used up
    EXPECT_FALSE(a.g.root().windowOpen);
    EXPECT_TRUE(a.noWindowEverOpened());
  }
}

TEST(AdWindow, ShowsAd7UntilItsCloseButtonEachTimeItIsSent) {
  // The opening window is switched off so that open() counts the ad7 page alone.
  AdGame a(/*nocm=*/true);
  a.g.boot();
  EXPECT_EQ(a.adWindow().currentFrame(), 1);
  EXPECT_FALSE(a.g.root().windowOpen);
  for (int round = 0; round < 2; ++round) {
    // Moves the clock so the second round needs a new address; a page address kept from the first
    // round would fail the comparison.
    a.g.hp.clock.advance(777);
    a.adWindow().gotoAndStop(2);  // as the game screen's empty-field cycle does
    EXPECT_TRUE(a.g.root().windowOpen);
    ASSERT_EQ(a.open(), 1u);
    EXPECT_EQ(a.newest()->url, adPageUrl(false, "ad7.html", true, a.g.hp.clock.wallMs()));
    expectWindowRect(a.newest()->rect);
    int id = a.windows().back();
    a.g.frames(10);
    ASSERT_TRUE(a.g.tapChild("cm1/cmwind_btn"));
    EXPECT_TRUE(a.g.hp.webViews.view(id)->disposed);
    EXPECT_EQ(a.adWindow().currentFrame(), 1);
    EXPECT_FALSE(a.g.root().windowOpen);
  }
  EXPECT_EQ(a.clicks(), 2u);
  // The result is left unchecked on purpose of the count below: two rounds gave two clicks, and a
  // tap on the idle window must add none.
  a.g.tapChild("cm1/cmwind_btn");  // hidden while idle
  EXPECT_EQ(a.clicks(), 2u);
}

TEST(AdWindows, BackKeyIsIgnoredWhileAnyWindowShowsAndWorksAfterItsClose) {
  struct Case {
    const char* name;
    const char* close;
  };
  for (Case c : {Case{"cm", "cm/cmwind_btn"}, Case{"cm1", "cm1/cmwind_btn"}, Case{"end", "end/can_btn1"}}) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    // Only the "cm" case lets the opening window show; for the other two it would hold windowOpen
    // and hide what is being tested.
    AdGame a(/*nocm=*/name != "cm");
    a.g.boot();
    a.g.frames(2);
    if (name == "cm1") a.adWindow().gotoAndStop(2);
    if (name == "end") a.g.back();
    ASSERT_TRUE(a.g.root().windowOpen);
    // Compared with itself after the Back presses instead of with a fixed number, since the three
    // windows need not have the same count of matching pages.
    std::size_t pages = a.open();
    a.g.back();
    a.g.back();
    EXPECT_EQ(a.open(), pages);
    EXPECT_FALSE(a.g.hp.system.quitRequested);
    // In the "end" case the exit dialog is the window that is showing, so it cannot be expected on
    // its idle frame 1.
    if (name != "end") {
      EXPECT_EQ(a.exitDialog().currentFrame(), 1);
    }
    ASSERT_TRUE(a.g.tapChild(c.close));
    EXPECT_FALSE(a.g.root().windowOpen);
    a.g.back();
    EXPECT_EQ(a.exitDialog().currentFrame(), 2);
  }
}

TEST(AdWindows, LeavingTheGameUnderAWindowTakesItsPageAndFreesTheBackKey) {
  for (const char* name : {"cm", "cm1"}) {
    SCOPED_TRACE(name);
    AdGame a(/*nocm=*/std::string(name) == "cm1");
    a.g.boot();
    a.g.frames(2);
    if (std::string(name) == "cm1") a.adWindow().gotoAndStop(2);
    ASSERT_EQ(a.open(), 1u);
    // Changes the label without touching the close button, so the cleanup must come from the
    // window being removed. The null child below shows that the clip has gone from the root.
    a.g.root().gotoLabel("k1");  // a stage-up fired under the window
    EXPECT_EQ(a.open(), 0u);
    EXPECT_FALSE(a.g.root().windowOpen);
    EXPECT_EQ(a.g.root().child(name), nullptr);
  }
}

TEST(AdWindows, ShowAndCloseWithoutWebViews) {
  AdGame a;
  // Has to precede boot, as the opening window would otherwise get its page. The windows, their
  // buttons and windowOpen must work from the clips alone, with views() empty to the end.
  a.g.hp.webViews.isSupported = false;
  a.g.boot();
  a.g.frames(2);
  EXPECT_EQ(a.openingAdWindow().currentFrame(), 3);
  ASSERT_TRUE(a.g.tapChild("cm/cmwind_btn"));
  a.adWindow().gotoAndStop(2);
  EXPECT_TRUE(a.g.root().windowOpen);
  ASSERT_TRUE(a.g.tapChild("cm1/cmwind_btn"));
  EXPECT_FALSE(a.g.root().windowOpen);
  EXPECT_TRUE(a.g.hp.webViews.views().empty());
  EXPECT_EQ(a.g.label(), "game");
}

}  // namespace
}  // namespace lumi
