// Web page slots: banner pages and rectangles by the screen's shape, the 46-tick reload, link
// interception from the first completed load on, disposal, and no web view at all.
#include <gtest/gtest.h>

#include <string>

#include "app/screen_metrics.hpp"
#include "stage_fixture.hpp"
#include "web/links.hpp"
#include "web/web_slot.hpp"

namespace lumi {
namespace {

// A screen holding one slot, disposed when the screen goes, as every owner does.
class SlotScreen : public Clip {
 public:
  // The screen adds no children of its own; it gives the slot a clip to be opened on and a moment
  // to be disposed at.
  SlotScreen() : Clip("screen") {}
  WebSlot slot;

 protected:
  // Runs when the clip leaves the stage, while the slot member is still alive. Without it the view
  // would stay open until the slot's own destructor ran.
  void onDetach() override { slot.dispose(); }
};

struct SlotTest : ::testing::Test {
  test::StageFixture f;
  SlotScreen* screen = nullptr;

  // The root owns the screen and hands back a plain Clip pointer, so the cast only restores the
  // type just made. A test that removes the screen takes the view id first and leaves this pointer
  // alone afterwards.
  SlotTest() { screen = static_cast<SlotScreen*>(f.root->addChild(std::make_unique<SlotScreen>())); }
  // Measured afresh at each call, so a test sets the screen's width and height first and asks for
  // the metrics after.
  ScreenMetrics metrics() { return ScreenMetrics::measure(f.hp.screen); }
  // Goes by the slot's current view id: after a second opening it gives the new view, not the
  // replaced one. To look at a view after its disposal, keep its id or this pointer beforehand.
  RecordingWebViews::View* shown() { return f.hp.webViews.view(screen->slot.viewId()); }
  // Whole seconds of the banner timer.
  void seconds(int n) {
    // One second at a time, with the timers run after each step, so that every tick gets its own
    // pass and the counts below are exact rather than the result of one long jump.
    for (int i = 0; i < n; ++i) {
      f.hp.clock.advance(1000);
      f.stage.runTimers();
    }
  }
};

void expectRect(const Rect& got, const Rect& want) {
  // Compared with a tolerance because the tall form's y is a fraction, 948.888..., which two ways
  // of calculating may round differently.
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.w, want.w, 1e-9);
  EXPECT_NEAR(got.h, want.h, 1e-9);
}

// The screen size in pixels, the kind of banner, and the page and stage rectangle it must lead to.
// In the rows, gameScreen gives a strip 100 high, and the other kind a height of 960.
struct BannerCase {
  double w, h;
  bool gameScreen;
  const char* page;
  Rect rect;
};
// A 540x960 screen scaled to 640 units across is 1137.777... units high. That is 177.777... more
// than the 960 of the stage, half of it below the stage, so the strip starts at 960 + 88.888... -
// 100.
const double kTallBannerY = 960 + (960 * 640.0 / 540 - 960) / 2 - 100;  // 948.888...
const BannerCase kBannerCases[] = {
    {600, 800, true, "ad2.html", {20, 860, 600, 100}},
    {600, 800, false, "ad2.html", {20, 860, 600, 960}},
    {540, 960, true, "ad.html", {0, kTallBannerY, 640, 100}},
    {540, 960, false, "ad.html", {0, kTallBannerY, 640, 960}},
    {640, 960, true, "ad.html", {0, 860, 640, 100}},  // exactly 1.5: the tall form
    {640, 960, false, "ad.html", {0, 860, 640, 960}},
    {640, 959, true, "ad2.html", {0, 860, 640, 100}},  // just below 1.5
    {720, 1000, false, "ad2.html", {-40, 860, 720, 960}},
};

// The manufacturer text decides the platform folder in the link and nothing else here: the same
// rectangles are expected on both platforms. In the rows below 1.5 the banner is as wide as the
// screen's pixel count and centred on 640 units: 720 gives x = (640 - 720) / 2 = -40.
TEST_F(SlotTest, BannerPageAndRectangleFollowTheScreenShape) {
  for (bool ios : {false, true})
    for (const BannerCase& c : kBannerCases) {
      SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)) +
                   (c.gameScreen ? " game" : " side") + (ios ? " iOS" : " Android"));
      f.hp.system.manufacturerText = ios ? "iPhone iOS 17" : "Android 14";
      f.hp.screen.width = c.w;
      f.hp.screen.height = c.h;
      screen->slot.openBanner(*screen, metrics(), c.gameScreen);
      ASSERT_NE(shown(), nullptr);
      // The clock does not move between the opening and this line, so the time in the expected
      // link is the one the slot used.
      EXPECT_EQ(shown()->url, adPageUrl(ios, c.page, true, f.hp.clock.wallMs()));
      expectRect(shown()->rect, c.rect);
      screen->slot.dispose();
    }
}

TEST_F(SlotTest, AnOpenBannerFollowsTheScreenToANewShape) {
  // From every shape to the next of the same kind: the view moves to where a banner opened on
  // the new shape would be, and changes its page only where the new shape wants another.
  for (std::size_t i = 0; i < std::size(kBannerCases); ++i) {
    const BannerCase& from = kBannerCases[i];
    const BannerCase* to = nullptr;
    // Walks round the table from the row after this one, so a row is not paired with itself. Each
    // kind has four rows, so a partner is found: row 6 (640x959, game) passes row 7 and wraps to
    // row 0 (600x800, game), which keeps the page ad2.html.
    for (std::size_t j = 1; j < std::size(kBannerCases) && !to; ++j)
      if (kBannerCases[(i + j) % std::size(kBannerCases)].gameScreen == from.gameScreen)
        to = &kBannerCases[(i + j) % std::size(kBannerCases)];
    SCOPED_TRACE(std::to_string(int(from.w)) + "x" + std::to_string(int(from.h)) + " to " +
                 std::to_string(int(to->w)) + "x" + std::to_string(int(to->h)));
    f.hp.screen.width = from.w;
    f.hp.screen.height = from.h;
    screen->slot.openBanner(*screen, metrics(), from.gameScreen);
    int id = screen->slot.viewId();
    // The clock stands still, so loading the same page again would give the same link. The number
    // of loads is what tells a view that only moved from one that loaded again.
    std::size_t loads = shown()->loads.size();
    std::string firstUrl = shown()->url;
    f.hp.screen.width = to->w;
    f.hp.screen.height = to->h;
    f.stage.screenChanged();
    ASSERT_EQ(screen->slot.viewId(), id) << "the same view moves";
    expectRect(shown()->rect, to->rect);
    bool newPage = std::string(from.page) != to->page;
    EXPECT_EQ(shown()->loads.size(), loads + (newPage ? 1 : 0));
    EXPECT_EQ(shown()->url, newPage ? adPageUrl(false, to->page, true, f.hp.clock.wallMs()) : firstUrl);
    screen->slot.dispose();
  }
  // A disposed banner no longer follows.
  f.hp.screen.width = 540;
  f.hp.screen.height = 960;
  screen->slot.openBanner(*screen, metrics(), true);
  // Taken before the disposal; the recorder keeps disposed views, so its rectangle can still be
  // compared after the next change of shape.
  RecordingWebViews::View* gone = shown();
  screen->slot.dispose();
  Rect before = gone->rect;
  f.hp.screen.width = 600;
  f.hp.screen.height = 800;
  f.stage.screenChanged();
  expectRect(gone->rect, before);
}

TEST_F(SlotTest, EveryOpeningAsksThePlatformAgain) {
  screen->slot.openWindow(*screen, "ad7.html", {52, 240, 540, 450}, true);
  EXPECT_NE(screen->slot.url().find("/ad/android/lumipo/"), std::string::npos);
  // Changed between two openings of the same slot: a platform remembered from the first would
  // still give the android folder.
  f.hp.system.manufacturerText = "Apple iOS 17";
  screen->slot.openWindow(*screen, "ad7.html", {52, 240, 540, 450}, true);
  EXPECT_NE(screen->slot.url().find("/ad/ios/lumipo/"), std::string::npos);
  // Opening again replaced the first view.
  EXPECT_EQ(f.hp.webViews.openIds().size(), 1u);
}

TEST_F(SlotTest, WindowLinkForms) {
  const Rect r{52, 200, 540, 450};
  screen->slot.openWindow(*screen, "ad7.html", r, false);
  // With false the link has no query, so the time passed as 0 leaves no trace in it.
  EXPECT_EQ(shown()->url, adPageUrl(false, "ad7.html", false, 0));
  EXPECT_EQ(shown()->url.find('?'), std::string::npos);
  expectRect(shown()->rect, r);
  // Moves the time on, so that the query must come from the clock at the second opening.
  f.hp.clock.advance(5);
  screen->slot.openWindow(*screen, "ad7.html", r, true);
  EXPECT_EQ(shown()->url, "https://" + std::string(endpoints::webHost) + "/ad/android/lumipo/ad7.html?" +
                              std::to_string(f.hp.clock.wallMs()));
}

TEST_F(SlotTest, BannerReloadsItsFirstPageEvery46Ticks) {
  screen->slot.openBanner(*screen, metrics(), true);
  const std::string first = shown()->url;
  // One tick short of the period. The 46th reloads and sets the count back to 0, and the second
  // round of 45 + 1 shows that the next period is just as long.
  seconds(45);
  EXPECT_EQ(shown()->reloads, 0);
  seconds(1);
  EXPECT_EQ(shown()->reloads, 1);
  EXPECT_EQ(screen->slot.ticksSinceReload(), 0);
  seconds(45);
  EXPECT_EQ(shown()->reloads, 1);
  seconds(1);
  EXPECT_EQ(shown()->reloads, 2);
  // A reload shows the page it was opened with: the cache-buster stays.
  EXPECT_EQ(shown()->loads, std::vector<std::string>{first});
  EXPECT_EQ(screen->slot.url(), first);
}

TEST_F(SlotTest, DisposedBannerStopsAndTheNextOpeningCountsFromZero) {
  screen->slot.openBanner(*screen, metrics(), false);
  int firstId = screen->slot.viewId();
  std::string firstUrl = screen->slot.url();
  // Leaves 30 ticks on the counter. Had they been carried over, the next banner would reload after
  // 16 seconds instead of 46.
  seconds(30);
  screen->slot.dispose();
  EXPECT_TRUE(f.hp.webViews.view(firstId)->disposed);
  EXPECT_FALSE(screen->slot.isOpen());
  // Long enough for two reloads, at 46 and 92 ticks, if the timer had outlived the view.
  seconds(100);
  EXPECT_EQ(f.hp.webViews.view(firstId)->reloads, 0);

  screen->slot.openBanner(*screen, metrics(), false);
  EXPECT_NE(screen->slot.url(), firstUrl);  // a fresh cache-buster
  seconds(45);
  EXPECT_EQ(shown()->reloads, 0);
  seconds(1);
  EXPECT_EQ(shown()->reloads, 1);
}

TEST_F(SlotTest, LeavingTheScreenDisposesItsBanner) {
  screen->slot.openBanner(*screen, metrics(), true);
  // The id is read while the screen is still there, since shown() goes through the screen.
  int id = screen->slot.viewId();
  f.root->removeChild(screen);
  EXPECT_TRUE(f.hp.webViews.view(id)->disposed);
  seconds(60);
  EXPECT_EQ(f.hp.webViews.view(id)->reloads, 0);
  EXPECT_TRUE(f.hp.webViews.openIds().empty());
}

TEST_F(SlotTest, LinksGoAheadUntilTheFirstLoadCompletes) {
  screen->slot.openWindow(*screen, "ad7.html", {52, 280, 540, 450}, true);
  int id = screen->slot.viewId();
  // A redirect while loading, even one that looks tapped, stays inside the view.
  EXPECT_FALSE(f.hp.webViews.fireLocation(id, "https://example.com/redirected", false));
  EXPECT_FALSE(f.hp.webViews.fireLocation(id, "https://example.com/early", true));
  EXPECT_TRUE(f.hp.system.urls.empty());
  EXPECT_TRUE(f.hp.webViews.fireError(id));  // ignored: still no interception
  EXPECT_FALSE(f.hp.webViews.fireLocation(id, "https://example.com/after-error", true));

  f.hp.webViews.fireLoaded(id);
  // The same kind of tapped change as before the load, now cancelled in the view and handed to the
  // system instead.
  EXPECT_TRUE(f.hp.webViews.fireLocation(id, "https://example.com/offer", true));
  EXPECT_EQ(f.hp.system.urls, std::vector<std::string>{"https://example.com/offer"});
  EXPECT_EQ(shown()->url, "https://example.com/after-error");  // the view keeps its page
}

TEST_F(SlotTest, AfterTheFirstLoadEveryChangeIsCancelledAndOnlySafeTappedOnesLeave) {
  // The address asked for, whether the user's tap caused it, and whether the system must be given
  // it. Both conditions count: a market link goes out when tapped but not when the page asks by
  // itself, and a tapped file link stays in.
  struct Case {
    const char* url;
    bool user;
    bool handed;
  };
  const Case cases[] = {
      {"https://example.com/a", true, true},
      {"market://details?id=jp.x", true, true},
      {"itms-apps://itunes.apple.com/app/id1", true, true},
      {"twitter://post?message=x", true, true},
      {"line://msg/text/?x", true, true},
      {"https://example.com/popup", false, false},  // a page may not open the browser by itself
      {"market://details?id=jp.x", false, false},
      {"javascript:alert(1)", true, false},
      {"file:///etc/hosts", true, false},
      {"intent://x#Intent;end", true, false},
      {"data:text/html,x", true, false},
  };
  screen->slot.openBanner(*screen, metrics(), true);
  int id = screen->slot.viewId();
  f.hp.webViews.fireLoaded(id);
  f.hp.webViews.fireLoaded(id);  // later completions change nothing
  const std::string page = shown()->url;
  for (const Case& c : cases) {
    // Emptied for each row, so the count afterwards is 1 or 0 for that row alone.
    f.hp.system.urls.clear();
    EXPECT_TRUE(f.hp.webViews.fireLocation(id, c.url, c.user)) << c.url;
    EXPECT_EQ(f.hp.system.urls.size(), c.handed ? 1u : 0u) << c.url << (c.user ? " tapped" : " by the page");
    EXPECT_EQ(shown()->url, page);
  }
}

TEST_F(SlotTest, EachOpeningStartsWithoutInterception) {
  screen->slot.openWindow(*screen, "ad7.html", {52, 280, 540, 450}, true);
  // Turns interception on for the first view, so the second opening has something to reset.
  f.hp.webViews.fireLoaded(screen->slot.viewId());
  screen->slot.openWindow(*screen, "ad7.html", {52, 280, 540, 450}, true);
  EXPECT_FALSE(f.hp.webViews.fireLocation(screen->slot.viewId(), "https://example.com/r", true));
  EXPECT_TRUE(f.hp.system.urls.empty());
}

TEST_F(SlotTest, WithoutWebViewsEverySlotStaysEmptyAndHarmless) {
  f.hp.webViews.isSupported = false;
  screen->slot.dispose();  // never opened: nothing
  screen->slot.openBanner(*screen, metrics(), true);
  EXPECT_FALSE(screen->slot.isOpen());
  // Past the 46th tick, where a timer started without a view would try to reload.
  seconds(50);
  screen->slot.openWindow(*screen, "ad7.html", {52, 240, 540, 450}, true);
  EXPECT_FALSE(screen->slot.isOpen());
  screen->slot.dispose();
  f.root->removeChild(screen);
  // Disposed views stay in this list, so an empty one shows that no view was created at all, not
  // just that none is left open.
  EXPECT_TRUE(f.hp.webViews.views().empty());
}

// The clip belongs to the root and outlives the block; only the slot goes at its end. So the
// slot's destructor, not a detaching clip, has to dispose the view and stop the timer, which would
// otherwise call into a slot that is gone.
TEST(Slot, ASlotDestroyedWithItsOwnerTakesItsViewAlong) {
  test::StageFixture f;
  int id = 0;
  {
    auto owner = std::make_unique<Clip>("owner");
    Clip* o = f.root->addChild(std::move(owner));
    auto holder = std::make_unique<WebSlot>();
    holder->openBanner(*o, ScreenMetrics::measure(f.hp.screen), true);
    id = holder->viewId();
  }
  EXPECT_TRUE(f.hp.webViews.view(id)->disposed);
  f.hp.clock.advance(60'000);
  f.stage.runTimers();
  EXPECT_EQ(f.hp.webViews.view(id)->reloads, 0);
}

}  // namespace
}  // namespace lumi
