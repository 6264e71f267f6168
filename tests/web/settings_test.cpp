// The settings screen: its two web page slots, the sound switch, sharing, the review and
// privacy links, and the ways out (back, and the tutorial that comes back here).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/save_record.hpp"
#include "driver/headless_game.hpp"
#include "returning_player.hpp"
#include "web/links.hpp"
#include "web/share_links.hpp"

namespace lumi {
namespace {

// One launch of the game standing on the settings screen.
struct SettingsRun {
  // Declared before g because members are built in order: the callback handed to g writes into
  // this vector, which must exist by then and outlive g.
  std::vector<std::string> log;
  HeadlessGame g{[this](std::string_view line) { log.emplace_back(line); }};
  int firstView = 0;  // views of the settings screen have this id or above

  // Enters the screen by label after a normal boot. The edit runs after returningPlayer, so its
  // values win. Platform text, screen size and web view support have to be set before this call to
  // count from the boot on.
  void open(const std::function<void(SaveRecord&)>& edit = {}) {
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r);
      if (edit) edit(r);
    });
    g.boot();
    // Read just before the label changes, so pages opened by the boot and the game screen fall
    // below the mark and are left out of settingsViews().
    firstView = nextViewId();
    g.root().gotoLabel("setup");
    g.frames(1);
  }
  // The views are ordered by id, so the last key is the highest: with views 1 to 3 this gives 4,
  // and with none it gives 1.
  int nextViewId() {
    auto& v = g.hp.webViews.views();
    return v.empty() ? 1 : v.rbegin()->first + 1;
  }
  // The views opened since the screen was entered, open or not, in order.
  std::vector<const RecordingWebViews::View*> settingsViews() {
    // Holds pointers to the recorded entries, disposed ones included, so a test can read the flags
    // of pages that were closed before the call.
    std::vector<const RecordingWebViews::View*> out;
    for (auto& [id, v] : g.hp.webViews.views())
      if (id >= firstView) out.push_back(&v);
    return out;
  }
  Clip& child(const char* name) { return *g.find(std::string("screen/") + name); }
  // The middle of the button in stage coordinates, for tests that send press, move and release
  // separately instead of using tapChild.
  Point centre(const char* name) {
    Rect b = child(name).stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  int clicks() {
    int n = 0;
    for (auto& e : g.hp.audio.effects) n += e == "ClickSE";
    return n;
  }
  // Loads a second record from storage, so a switch changed only in the running game's memory
  // would not pass.
  bool storedSoundd() {
    SaveRecord disk(*g.hp.storage);
    disk.load();
    return disk.getBool("soundd");
  }
};

// Lets a test body use the run's members directly. Tests that loop over cases build a fresh
// SettingsRun for each one and leave the fixture's own unopened.
struct Settings : ::testing::Test, SettingsRun {};

// Allows a tiny difference, as positions may come out of floating-point scaling.
void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.w, want.w, 1e-9);
  EXPECT_NEAR(got.h, want.h, 1e-9);
}

TEST_F(Settings, OpensTheBannerThenTheAd8Window) {
  g.hp.screen.width = 600;
  g.hp.screen.height = 800;
  g.hp.screen.resolutionX = 600;
  g.hp.screen.resolutionY = 800;
  open();
  auto views = settingsViews();
  // The banner comes first and the window second; later tests rely on this order when they index
  // the views.
  ASSERT_EQ(views.size(), 2u);
  const std::string host(endpoints::webHost);
  expectRect(views[0]->rect, {20, 860, 600, 960});
  // Only the beginning is compared, up to the question mark, since the time follows it.
  EXPECT_TRUE(views[0]->url.starts_with("https://" + host + "/ad/android/lumipo/ad2.html?")) << views[0]->url;
  expectRect(views[1]->rect, {128, 23, 390, 325});
  EXPECT_TRUE(views[1]->url.starts_with("https://" + host + "/ad/android/lumipo/ad8.html?")) << views[1]->url;
  EXPECT_FALSE(views[0]->disposed || views[1]->disposed);
}

TEST_F(Settings, SoundButtonShowsTheSavedSwitch) {
  struct Case {
    int soundd;  // -1: unset
    int frame;
  };
  // An unset switch looks the same as a saved false: frame 1. Frame 2 is for a saved true, which
  // means silence, as the toggle test shows.
  for (Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}}) {
    SettingsRun t;
    t.open([&](SaveRecord& r) {
      if (c.soundd >= 0) r.setBool("soundd", c.soundd == 1);
    });
    EXPECT_EQ(t.child("myuBtn").currentFrame(), c.frame) << c.soundd;
  }
}

TEST_F(Settings, SoundButtonTogglesFromUnsetFlushingEachTime) {
  open();
  // The volume must start above zero, or the drop to 0 after the first tap would prove nothing.
  ASSERT_GT(g.hp.audio.volume, 0);
  // Counted from here because the setup writes as well; each tap below may add exactly one write.
  int writes = g.hp.memory()->writes;

  ASSERT_TRUE(g.tapChild("screen/myuBtn"));
  // True in "soundd" goes with volume 0 and false with an audible volume, so the value reads as
  // "muted". Swapping the sense would turn every stored choice round.
  EXPECT_TRUE(storedSoundd());
  EXPECT_EQ(g.hp.memory()->writes, writes + 1);
  EXPECT_EQ(child("myuBtn").currentFrame(), 2);
  EXPECT_EQ(g.hp.audio.volume, 0);
  EXPECT_EQ(clicks(), 1);

  ASSERT_TRUE(g.tapChild("screen/myuBtn"));
  EXPECT_FALSE(storedSoundd());
  EXPECT_EQ(g.hp.memory()->writes, writes + 2);
  EXPECT_EQ(child("myuBtn").currentFrame(), 1);
  EXPECT_GT(g.hp.audio.volume, 0);
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(g.label(), "setup");
}

TEST_F(Settings, TheSoundSwitchsKnobSlidesAcrossWhileTheSwitchActsAtOnce) {
  // Starts muted, on frame 2, so the tap below turns the sound on and sends the knob the other
  // way.
  open([](SaveRecord& r) { r.setBool("soundd", true); });
  Clip& knob = child("myuBtn/knob");
  // The two ends lie at equal distances either side of x = 0, which is why the far end is expected
  // at -off further down.
  double off = knob.x;  // shown for the first time, it already stands on its side
  g.frames(3);
  EXPECT_EQ(knob.x, off);

  ASSERT_TRUE(g.tapChild("screen/myuBtn"));
  EXPECT_EQ(child("myuBtn").currentFrame(), 1);  // the sound is on at once
  // No frame has run since the tap: the switch changes inside the tap, and the knob moves only as
  // frames pass.
  EXPECT_EQ(knob.x, off);                        // the knob has yet to move
  std::vector<double> path;
  for (int i = 0; i < 10; ++i) {
    g.frames(1);
    path.push_back(knob.x);
  }
  // The knob moves in the first frame but does not arrive in it. Together with the last check this
  // needs a negative off: the path rises from off to -off.
  EXPECT_GT(path[0], off);
  EXPECT_LT(path[0], path.back());
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i], path[i - 1]);  // one way, no jump back
  EXPECT_NEAR(path.back(), -off, 1e-9);                                           // at the other end by then
}

TEST_F(Settings, ShareButtonsOpenTheirLinkOnEveryTapWithoutAClick) {
  struct Case {
    const char* platform;
    int fura;  // -1: unset
  };
  const Case cases[] = {{"Android Linux", -1}, {"Android Linux", 0}, {"Android Linux", 12},
                        {"Apple iOS 17", -1},  {"Apple iOS 17", 0},  {"Apple iOS 17", 12}};
  for (const Case& c : cases) {
    SettingsRun t;
    t.g.hp.system.manufacturerText = c.platform;
    t.open([&](SaveRecord& r) {
      if (c.fura >= 0) r.setInt("fura", c.fura);
    });
    bool ios = isIOS(t.g.hp.system);
    // An unset count is tweeted as 0, so the cases -1 and 0 expect the same address. The LINE
    // address depends on the platform only.
    std::string tweet = twitterShareUrl(ios, c.fura < 0 ? 0 : c.fura), line = lineShareUrl(ios);
    for (const char* b : {"screen/twittBtn", "screen/twittBtn", "screen/lineBtn", "screen/lineBtn"}) {
      ASSERT_TRUE(t.g.tapChild(b));
      // Ten frames let the button's animation end before the next tap; the test after this one
      // checks that length for the tweet button.
      t.g.frames(10);
    }
    EXPECT_EQ(t.g.hp.system.urls, (std::vector<std::string>{tweet, tweet, line, line}))
        << c.platform << c.fura;
    EXPECT_EQ(t.clicks(), 0);
    EXPECT_EQ(t.g.label(), "setup");
  }
}

TEST_F(Settings, ShareButtonsPlayTheirOffAnimation) {
  open();
  ASSERT_TRUE(g.tapChild("screen/twittBtn"));
  ASSERT_TRUE(g.tapChild("screen/lineBtn"));
  EXPECT_NE(child("twittBtn").currentFrame(), 1);
  EXPECT_NE(child("lineBtn").currentFrame(), 1);
  // Right after the taps both buttons have left frame 1; ten frames later the tweet button is back
  // on it, ready for another tap.
  g.frames(10);
  EXPECT_EQ(child("twittBtn").currentFrame(), 1);
}

TEST_F(Settings, PrivacyOpensOnThePressOnlyAndSlidingOffReturnsToOff) {
  open();
  const std::string page = privacyPageUrl(false);
  Clip& p = child("pBtn");
  // The second point lies 300 below the first, clear of the button, to act out a finger sliding
  // off.
  Point at = centre("pBtn"), away{at.x, at.y + 300};

  // Only the press is sent, so the address recorded next cannot come from a release.
  g.stage().pointerDown(at);
  EXPECT_EQ(g.hp.system.urls, std::vector<std::string>{page});
  EXPECT_EQ(p.currentLabel(), "on");
  g.stage().pointerMove(away);
  EXPECT_EQ(p.currentLabel(), "off");
  // Releasing elsewhere must not open the page again; the count stays at one.
  g.stage().pointerUp(away);
  EXPECT_EQ(g.hp.system.urls.size(), 1u);

  g.stage().pointerDown(at);  // listening again after the roll-out
  EXPECT_EQ(g.hp.system.urls.size(), 2u);
  g.stage().pointerUp(at);
  EXPECT_EQ(p.currentLabel(), "off");
  EXPECT_EQ(g.hp.system.urls.size(), 2u);

  g.tap(at);  // and after a release on the button
  // One address for each of the three presses: the first, the one after sliding off and the one
  // inside this tap. The releases add none.
  EXPECT_EQ(g.hp.system.urls, (std::vector<std::string>{page, page, page}));
  EXPECT_EQ(clicks(), 0);
}

// The page opened on the press takes the app away on a phone, and the finger's release goes
// with it: the link must not stay pressed and deaf to the next press.
TEST(SettingsPrivacy, AReleaseThatNeverComesLeavesTheLinkReadyForTheNextPress) {
  struct Case {
    const char* how;
    // Acts out how the release gets lost, between two presses at the same point.
    std::function<void(HeadlessGame&)> lose;
  };
  const Case cases[] = {
      {"the app went away and came back",
       [](HeadlessGame& g) {
         g.background();
         g.foreground();
       }},
      {"the window lost the pointer", [](HeadlessGame&) {}},  // the next press comes without a release
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SettingsRun t;
    t.open();
    Point at = t.centre("pBtn");
    t.g.stage().pointerDown(at);
    ASSERT_EQ(t.g.hp.system.urls.size(), 1u);
    c.lose(t.g);
    // A second press with no pointerUp before it. It must open the page once more and show "on",
    // and the release that finally comes must only return the label to "off".
    t.g.stage().pointerDown(at);
    EXPECT_EQ(t.g.hp.system.urls.size(), 2u);
    EXPECT_EQ(t.child("pBtn").currentLabel(), "on");
    t.g.stage().pointerUp(at);
    EXPECT_EQ(t.child("pBtn").currentLabel(), "off");
    EXPECT_EQ(t.g.hp.system.urls.size(), 2u);
  }
}

TEST_F(Settings, PrivacyAndReviewTakeThePlatformsPages) {
  for (const char* platform : {"iOS", "Android"}) {
    SettingsRun t;
    t.g.hp.system.manufacturerText = platform;
    t.open();
    bool ios = std::string(platform) == "iOS";
    ASSERT_TRUE(t.g.tapChild("screen/pBtn"));
    ASSERT_TRUE(t.g.tapChild("screen/reBtn"));
    // Listed in the order of the taps, privacy first. The review page differs most between
    // platforms: the maker's own host on iOS, the store on Android.
    EXPECT_EQ(t.g.hp.system.urls, (std::vector<std::string>{privacyPageUrl(ios), reviewPageUrl(ios)}));
    EXPECT_EQ(t.clicks(), 1);  // the review button's; the privacy link is silent
    EXPECT_EQ(t.g.label(), "setup");
  }
}

TEST_F(Settings, BackAndTutorialCloseTheWindowBeforeTheBannerAndLeave) {
  struct Case {
    const char* button;
    const char* label;
  };
  for (Case c : {Case{"screen/backBtn", "game"}, Case{"screen/tyutBtn", "tyut"}}) {
    SettingsRun t;
    t.open();
    auto views = t.settingsViews();
    ASSERT_EQ(views.size(), 2u);
    int bannerId = views[0]->id, windowId = views[1]->id;
    // Drops the lines written by the boot and by entering the screen, so that the disposals found
    // below come from leaving it.
    t.log.clear();
    ASSERT_TRUE(t.g.tapChild(c.button));
    EXPECT_EQ(t.g.label(), c.label);
    EXPECT_EQ(t.clicks(), 1);
    std::vector<std::string> disposals;
    for (auto& l : t.log)
      if (l.starts_with("webview dispose")) disposals.push_back(l);
    // The reverse of the opening order: the window, opened second, is disposed first. Comparing
    // the whole list also catches a page disposed twice or left open.
    EXPECT_EQ(disposals, (std::vector<std::string>{"webview dispose " + std::to_string(windowId),
                                                   "webview dispose " + std::to_string(bannerId)}))
        << c.button;
  }
}

TEST_F(Settings, TheReplayedTutorialReturnsHereWithFreshSlots) {
  open([](SaveRecord& r) { r.setInt("oldtime", 1'699'999'000); });  // the game screen has run
  auto before = settingsViews();
  ASSERT_EQ(before.size(), 2u);
  std::string bannerUrl = before[0]->url, windowUrl = before[1]->url;
  ASSERT_TRUE(g.tapChild("screen/tyutBtn"));
  ASSERT_EQ(g.label(), "tyut");
  // Five taps, each after a few frames, lead through the tutorial; the label is checked one frame
  // after the last.
  for (int page = 0; page < 5; ++page) {
    g.frames(5);
    g.tap({320, 480});
  }
  g.frames(1);
  ASSERT_EQ(g.label(), "setup");
  auto after = settingsViews();
  // Four, because the two disposed views stay in the record: the old pair at 0 and 1, the new pair
  // at 2 and 3.
  ASSERT_EQ(after.size(), 4u);
  EXPECT_TRUE(after[0]->disposed && after[1]->disposed);
  EXPECT_FALSE(after[2]->disposed || after[3]->disposed);
  // Opened afresh: banner first, then the window, each with a new cache-buster.
  EXPECT_EQ(after[2]->url.substr(0, bannerUrl.find('?')), bannerUrl.substr(0, bannerUrl.find('?')));
  // Everything before the question mark must agree, so the same page has come back in the same
  // place of the order.
  EXPECT_EQ(after[3]->url.substr(0, windowUrl.find('?')), windowUrl.substr(0, windowUrl.find('?')));
  // The whole addresses must differ: time has passed during the tutorial, and a reused address
  // would show that the slot kept its old page.
  EXPECT_NE(after[2]->url, bannerUrl);
  EXPECT_NE(after[3]->url, windowUrl);
  EXPECT_EQ(child("myuBtn").currentFrame(), 1);
}

TEST_F(Settings, WithoutWebViewsTheScreenStillWorksAndLeaves) {
  // Set before open(), so the screen is entered with no pages at all. The switch must still save,
  // and leaving must work with nothing to dispose.
  g.hp.webViews.isSupported = false;
  open();
  EXPECT_TRUE(settingsViews().empty());
  ASSERT_TRUE(g.tapChild("screen/myuBtn"));
  EXPECT_TRUE(storedSoundd());
  ASSERT_TRUE(g.tapChild("screen/backBtn"));
  EXPECT_EQ(g.label(), "game");
}

}  // namespace
}  // namespace lumi
