// Boot: metrics, the stored keys, routing; the root's Back key and flags.
#include "app/boot.hpp"

#include <gtest/gtest.h>

#include "app/music.hpp"
#include "driver/headless_game.hpp"

namespace lumi {
namespace {

// The count pins the edge: after 13 frames the label is still "boot", and the 14th frame is the
// one that routes. A record with nothing preset goes to "opening".
TEST(Boot, SplashPlaysFourteenFramesThenRoutesANewRecordToTheLottery) {
  HeadlessGame g;
  g.launch();
  EXPECT_EQ(g.label(), "boot");
  g.frames(13);
  EXPECT_EQ(g.label(), "boot");
  g.frames(1);
  EXPECT_EQ(g.label(), "opening");
}

// The kare of 0 is stored on purpose: the route depends on ft alone, so a record without a current
// boyfriend still skips the lottery.
TEST(Boot, RecordWithFtGoesToTheGameWhateverElseItHolds) {
  HeadlessGame g;
  g.preset([](SaveRecord& r) {
    r.setBool("ft", true);
    r.setInt("kare", 0);
  });
  g.boot();
  EXPECT_EQ(g.label(), "game");
}

TEST(Boot, StoresTheMetricsOfTheScreen) {
  struct Case {
    double w, h;  // visible bounds
    double resX;
    int sw, sh;
    double pad, hhhh, hhhhh, ps;
  };
  // The visible height in stage units is h * 640 / sw. For 600 x 800 that is 853.33, so hhhh is
  // (853.33 - 960) / 2 = -53.33 and hhhhh is 906.67: a screen squatter than the stage gives a
  // negative margin. Each ps here equals (sw - 640) / 2. In the last row the zero width is stored
  // as 640, which keeps the divisions finite: pad is 1.875 and hhhh is 120.
  const Case cases[] = {
      {540, 960, 540, 540, 960, 960.0 / 540, (960 * 640.0 / 540 - 960) / 2,
       960 + (960 * 640.0 / 540 - 960) / 2, -50},
      {600, 800, 600, 600, 800, 800.0 / 600, (800 * 640.0 / 600 - 960) / 2,
       960 + (800 * 640.0 / 600 - 960) / 2, -20},
      {640, 960, 640, 640, 960, 1.5, 0, 960, 0},
      {0, 1200, 0, 640, 1200, 1200.0 / 640, 120, 1080, 0},  // no width and no resolution
  };
  for (auto& c : cases) {
    HeadlessGame g;
    // The screen has to be set before boot(), because the metrics are stored while booting; hence
    // a new game for each row.
    g.hp.screen.width = c.w;
    g.hp.screen.height = c.h;
    g.hp.screen.resolutionX = c.resX;
    g.boot();
    SaveRecord& r = g.record();
    EXPECT_EQ(r.getInt("sw"), c.sw);
    EXPECT_EQ(r.getInt("sh"), c.sh);
    EXPECT_DOUBLE_EQ(r.getReal("pad"), c.pad);
    EXPECT_DOUBLE_EQ(r.getReal("hhhh"), c.hhhh);
    EXPECT_DOUBLE_EQ(r.getReal("hhhhh"), c.hhhhh);
    EXPECT_DOUBLE_EQ(r.getReal("ps"), c.ps);
    // The stage size stays the same for every row, whatever the screen measures.
    EXPECT_DOUBLE_EQ(r.getReal("ssw"), 640);
    EXPECT_DOUBLE_EQ(r.getReal("ssh"), 960);
  }
  // The worked example: 540 x 960 gives hhhh 88.888... and hhhhh 1048.888...
  EXPECT_NEAR(cases[0].hhhh, 88.8889, 1e-4);
}

TEST(Boot, CtBecomes1800WhenUnsetOrBelowOneAndIsKeptOtherwise) {
  struct Case {
    bool set;
    double stored, after;
  };
  // The first two rows differ only in whether the key exists: unset and a stored 0 both end at
  // 1800. The limit is 1 itself, so 0.5 is replaced although it is positive, while 1 is kept.
  for (Case c : {Case{false, 0, 1800}, Case{true, 0, 1800}, Case{true, -3, 1800}, Case{true, 0.5, 1800},
                 Case{true, 1, 1}, Case{true, 2500, 2500}}) {
    HeadlessGame g;
    if (c.set) g.preset([&](SaveRecord& r) { r.setReal("ct", c.stored); });
    g.boot();
    EXPECT_DOUBLE_EQ(g.record().getReal("ct"), c.after);
  }
}

TEST(Boot, PutsAudioInAmbientMode) {
  HeadlessGame g;
  g.boot();
  EXPECT_TRUE(g.hp.audio.ambient);
}

TEST(Root, BackKeyDoesNothingWhileBootingAndOpensTheExitDialogAfter) {
  HeadlessGame g;
  g.launch();
  g.frames(5);
  g.back();
  EXPECT_EQ(g.label(), "boot");
  // 5 + 9 frames complete the fourteen of the splash. The early Back press is dropped, not held
  // over: no window is open once the lottery shows.
  g.frames(9);
  ASSERT_EQ(g.label(), "opening");
  EXPECT_FALSE(g.root().windowOpen);
  g.back();
  EXPECT_EQ(g.root().exitDialog()->currentFrame(), 2);
  EXPECT_TRUE(g.root().windowOpen);
  g.back();  // again while open: stays open, never quits
  EXPECT_EQ(g.root().exitDialog()->currentFrame(), 2);
  EXPECT_FALSE(g.hp.system.quitRequested);
}

TEST(Root, BackKeyNeverLeavesTheAppByItself) {
  HeadlessGame g;
  g.boot();
  // Back reports true, as handled, even though nothing quits; other keys are reported as not
  // handled.
  EXPECT_TRUE(g.stage().keyDown(Key::Back));
  EXPECT_FALSE(g.stage().keyDown(Key::Other));
}

TEST(Root, ExitDialogCancelClosesAndBackOpensItAgain) {
  HeadlessGame g;
  g.boot();  // over the lottery, whose "release anywhere" must not hear the dialog's taps
  g.back();
  ASSERT_TRUE(g.tapChild("end/can_btn1"));
  EXPECT_EQ(g.root().exitDialog()->currentFrame(), 1);
  EXPECT_FALSE(g.root().windowOpen);
  // Comparing the whole list also shows that the Back key opened the dialog without a sound.
  EXPECT_EQ(g.hp.audio.effects, std::vector<std::string>{"ClickSE"});
  g.back();
  EXPECT_EQ(g.root().exitDialog()->currentFrame(), 2);
}

TEST(Root, ExitDialogQuitDeactivatesFirstWithoutAClick) {
  HeadlessGame g;
  g.boot();
  g.back();
  bool deactivatedBeforeQuit = false;
  // The listener samples quitRequested at the moment of deactivation, so the flag ends up true
  // only if deactivation came, and came before the quit request.
  g.stage().addDeactivateListener(nullptr, [&] { deactivatedBeforeQuit = !g.hp.system.quitRequested; });
  ASSERT_TRUE(g.tapChild("end/end_btn1"));
  EXPECT_TRUE(g.hp.system.quitRequested);
  EXPECT_TRUE(deactivatedBeforeQuit);
  EXPECT_TRUE(g.hp.audio.effects.empty());
}

TEST(Root, EveryLabelShowsItsScreenAndFlagsStartFresh) {
  HeadlessGame g;
  g.boot();
  EXPECT_TRUE(g.root().openingAdPending);
  EXPECT_EQ(g.root().windowCycleStep, 0);
  const char* labels[] = {"opening", "game", "tyut", "setup", "album", "shop", "k1",
                          "k2",      "k3",   "k4",   "k5",    "cha1",  "cha2", "cha3",
                          "cha4",    "cha5", "cha6", "cha7",  "cha8",  "cha9", "cha10"};
  // One game walks through the labels without a reset, so each jump also has to clear away the
  // screen before it.
  for (std::string l : labels) {
    g.root().gotoLabel(l);
    EXPECT_EQ(g.label(), l);
    // ASSERT rather than EXPECT, because the next line dereferences the screen.
    ASSERT_NE(g.root().screen(), nullptr);
    EXPECT_EQ(g.root().screen()->name(), l);
  }
}

}  // namespace
}  // namespace lumi
