// The game screen's start: first run, fruits accrued while away, resume, layout, saving, buttons.
#include <gtest/gtest.h>

#include "field.hpp"
#include "returning_player.hpp"
#include "stage/button.hpp"

namespace lumi {
namespace {

using test::Field;

// These mirror the cases of the rule itself, but through the saved record: "oldtime" gives the
// time away and a "cp" of 0 means a prompt was just answered. "kare" decides the kind of fruit,
// and at 0 none is placed whatever the count says.
TEST(GameStart, PlacesTheFruitsDueForTheTimeAway) {
  struct Case {
    const char* what;
    int kare, num, cp, away, placed;
  };
  const Case cases[] = {
      {"3 saved, 95 s away: 3 + 9, capped", 1, 3, 5, 95, 10},
      {"3 saved, 35 s away", 1, 3, 5, 35, 6},
      {"3 saved, 5 s away", 1, 3, 5, 5, 3},
      {"a prompt just answered fills the field", 1, 3, 0, 5, 10},
      {"10 saved, no time away", 2, 10, 5, 0, 10},
      {"clock set back 30 s with 5 saved", 3, 5, 5, -30, 2},
      {"clock set back below nothing", 4, 2, 5, -50, 0},
      {"no boyfriend, no fruits", 0, 3, 0, 95, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field f;
    // The time is read before the start, so "oldtime" lies exactly the wanted seconds back; a
    // negative time away puts it in the future, as after a clock set back.
    int t = f.now();
    ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) {
      r.setInt("kare", c.kare);
      r.setInt("num", c.num);
      r.setInt("cp", c.cp);
      r.setInt("oldtime", t - c.away);
    }));
    ASSERT_EQ(int(f.fruits().size()), c.placed);
    for (FruitMc* fruit : f.fruits()) {
      EXPECT_EQ(fruit->name(), "kare" + std::to_string(c.kare) + "Mc");
      EXPECT_GE(fruit->x, 270);
      EXPECT_LT(fruit->x, 500);
      // The start-up frame has already moved the fruit, so the step is taken off again to compare
      // the place where it was put. The range includes 350 and excludes 850.
      EXPECT_GE(fruit->y - fruit->moveY, 350);  // placed, then one step taken
      EXPECT_LT(fruit->y - fruit->moveY, 850);
    }
  }
}

// An "oldtime" of 0 marks the first run. The stamp must reach the disk during the start itself, or
// a player who quits at once would be taken for a new one again.
TEST(GameStart, FirstRunFillsTheFieldHidesTheWayOutAndStampsTheRecordAtOnce) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) {
    r.setInt("oldtime", 0);
    r.setInt("challenge", 0);
    r.setInt("coldt", 0);
    r.setInt("cp", 0);
  }));
  GameScreenMc& s = f.screen();
  EXPECT_EQ(s.fruits().size(), 10u);
  for (Clip* b : {s.albumButton, s.challengeButton, s.shopButton, s.settingsButton})
    EXPECT_FALSE(b->visible) << b->name();
  EXPECT_FALSE(s.child("bg")->child("buttonStand")->present()) << "no stand without the buttons on it";
  EXPECT_TRUE(s.landingPageButton->visible);
  EXPECT_TRUE(s.hud->visible);
  SaveRecord disk = f.durable();
  EXPECT_EQ(disk.getInt("oldtime"), f.now());
  EXPECT_EQ(disk.getReal("bsc"), 0.0);
  // The stamina catch-up did not run: an unset stamina minute would have filled it.
  EXPECT_EQ(f.g.record().getInt("challenge"), 0);
}

// The time away counts in whole tens of seconds: 25 s brings 2. From 7 on the field, 120 s would
// bring 12 but only 3 fit. A clock set back adds nothing and, unlike at the start, takes nothing
// away.
TEST(GameStart, ResumeAddsTheFruitsDueForTheTimeInTheBackground) {
  struct Case {
    int onField;
    double away;
    int added;
  };
  for (Case c : {Case{4, 25, 2}, Case{7, 120, 3}, Case{10, 25, 0}, Case{4, -30, 0}, Case{0, 35, 3}}) {
    SCOPED_TRACE(std::to_string(c.onField) + " on the field, away " + std::to_string(c.away));
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) { r.setInt("num", c.onField); }));
    ASSERT_EQ(int(f.fruits().size()), c.onField);
    // The pointers are kept to check identity after the resume: a field rebuilt with the right
    // number of fruits would still fail.
    std::vector<FruitMc*> before = f.fruits();
    f.g.background();
    // Only the wall clock can run backwards, so a negative time shifts it directly, while a
    // positive one is waited out.
    if (c.away < 0)
      f.g.hp.clock.shiftWall(c.away * 1000);
    else
      f.g.wait(c.away);
    f.g.foreground();
    ASSERT_EQ(int(f.fruits().size()), c.onField + c.added);
    // The fruits that were there stay, in place and first in the list.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(f.fruits()[i], before[i]);
  }
}

TEST(GameStart, PauseSavesTheWorkingValuesAndStopsEverything) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) { r.setInt("num", 4); }));
  GameScreenMc& s = f.screen();
  // These values are set on the screen alone, never in the record, so finding them on the disk
  // proves that the pause copied them there.
  s.fruitTicks = 7;
  s.love = 13;
  s.fruitsSincePrompt = 21;
  s.hearts = 250;
  s.dumps = 2;
  s.currentStage = 3;
  // Moving the clock on tells the stamp of the pause from the one a start may have written.
  f.g.wait(2);
  f.g.background();
  SaveRecord disk = f.durable();
  EXPECT_EQ(disk.getInt("num"), 4);
  EXPECT_EQ(disk.getInt("count"), 7);
  EXPECT_EQ(disk.getInt("oldtime"), f.now());
  EXPECT_EQ(disk.getInt("expp"), 13);
  EXPECT_EQ(disk.getInt("cp"), 21);
  EXPECT_EQ(disk.getInt("heart"), 250);
  EXPECT_EQ(disk.getInt("fura"), 2);
  EXPECT_EQ(disk.getInt("lev"), 3);
  EXPECT_EQ(disk.getInt("challenge"), 3);

  // Paused: nobody moves and the fruit timer counts nothing, however many frames pass.
  double bx = f.box().x, fx = f.fruits()[0]->x;
  // At 30 frames a second, 400 frames are over 13 seconds. From 7 ticks a running timer would have
  // reached ten and made a fruit due.
  f.g.frames(400);
  EXPECT_EQ(f.box().x, bx);
  EXPECT_EQ(f.fruits()[0]->x, fx);
  EXPECT_EQ(s.fruitTicks, 7);
  f.g.foreground();
  f.g.frames(2);
  EXPECT_NE(f.box().x, bx);
}

// The empty field must not write its 0 over the stored 6, and the 500 s away must not raise it
// either: the count is kept as it was until there is someone to show.
TEST(GameStart, WithoutABoyfriendTheFruitCountIsNotSaved) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) {
    r.setInt("kare", 0);
    r.setInt("num", 6);
  }));
  f.g.wait(500);
  f.g.background();
  EXPECT_EQ(f.durable().getInt("num"), 6);
  f.g.foreground();
  EXPECT_TRUE(f.fruits().empty());
}

TEST(GameStart, FruitTimerMakesOneFruitDueEveryTenSecondsUpToTen) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) { r.setInt("num", 9); }));
  // At 30 frames a second a fruit is due after about 300 frames. The check at 290 and the one at
  // 310 stand on either side, so the exact frame may vary a little with the start-up.
  f.g.frames(290);
  EXPECT_EQ(f.fruits().size(), 9u);
  f.g.frames(20);
  EXPECT_EQ(f.fruits().size(), 10u);
  EXPECT_EQ(f.screen().fruitTicks, 0);
  f.g.frames(300);  // full: the due fruit is dropped, the count starts over
  EXPECT_EQ(f.fruits().size(), 10u);
  // About 610 frames have run, so the second due moment passed roughly ten frames ago. A count
  // still near ten would mean that a dropped fruit leaves the timer full.
  EXPECT_LT(f.screen().fruitTicks, 2);
}

TEST(GameStart, LaysOutByTheScreensAspect) {
  struct Case {
    double w, h;
    double bar1, buttons, link;
    const char* page;
    Rect banner;
  };
  // A 540 by 960 screen shows 640 stage units across and 960 * 640 / 540 = 1137.78 down. The
  // 177.78 beyond the stage's 960 are split evenly, so the visible area runs from -88.89 to
  // 1048.89, and the tall layout hangs its top and bottom items on those edges.
  const double hhhh = (960 * 640.0 / 540 - 960) / 2;  // 88.888...
  const Case cases[] = {
      {600, 800, 66, 793, 20, "ad2.html", {20, 860, 600, 100}},
      {640, 960, 66, 793, 20, "ad.html", {0, 860, 640, 100}},  // exactly 1.5 counts as tall
      {540, 960, 66 - hhhh, 960 + hhhh - 167, 20 - hhhh, "ad.html", {0, 960 + hhhh - 100, 640, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
    Field f;
    // The size has to be set before the start, because the layout and the banner are made from it
    // there.
    f.g.hp.screen.width = f.g.hp.screen.resolutionX = c.w;
    f.g.hp.screen.height = f.g.hp.screen.resolutionY = c.h;
    ASSERT_NO_FATAL_FAILURE(f.start());
    GameScreenMc& s = f.screen();
    EXPECT_DOUBLE_EQ(s.hud->y, c.bar1);
    for (Clip* b : {s.albumButton, s.settingsButton, s.shopButton, s.challengeButton})
      EXPECT_DOUBLE_EQ(b->y, c.buttons) << b->name();
    EXPECT_DOUBLE_EQ(s.landingPageButton->y, c.link);
    ASSERT_TRUE(s.banner.isOpen());
    auto* view = f.g.hp.webViews.view(s.banner.viewId());
    EXPECT_NE(view->url.find(c.page), std::string::npos) << view->url;
    EXPECT_DOUBLE_EQ(view->rect.x, c.banner.x);
    EXPECT_DOUBLE_EQ(view->rect.y, c.banner.y);
    EXPECT_DOUBLE_EQ(view->rect.w, c.banner.w);
    EXPECT_DOUBLE_EQ(view->rect.h, c.banner.h);
  }
}

TEST(GameStart, SideButtonsSaveReleaseAndLeave) {
  struct Case {
    const char* button;
    const char* label;
  };
  for (Case c : {Case{"albumBtn", "album"}, Case{"stepBtn", "shop"}, Case{"setupBtn", "setup"}}) {
    SCOPED_TRACE(c.button);
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) { r.setInt("num", 3); }));
    // The id is taken while the screen still exists. After the tap the field has been left, and
    // the id is the only way to ask whether its web view was released.
    int banner = f.screen().banner.viewId();
    f.screen().love = 9;
    // Three seconds pass so that "oldtime" must be the moment of leaving. It is what the fruits
    // due on the next visit are counted from.
    f.g.wait(3);
    ASSERT_TRUE(f.g.tapChild(std::string("screen/") + c.button));
    EXPECT_EQ(f.g.label(), c.label);
    EXPECT_EQ(f.g.hp.audio.effects.back(), "ClickSE");
    EXPECT_TRUE(f.g.hp.webViews.view(banner)->disposed);
    SaveRecord disk = f.durable();
    EXPECT_EQ(disk.getInt("expp"), 9);
    EXPECT_EQ(disk.getInt("num"), 3);
    EXPECT_EQ(disk.getInt("oldtime"), f.now());
  }
}

// Unlike the side buttons, this one keeps the player on the field: the dialog opens over it at
// frame 2. The love is still saved first, so the record is up to date before anything in the
// dialog uses it.
TEST(GameStart, ChallengeButtonOpensTheDialogAndLinkButtonTheLandingPage) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start());
  f.screen().love = 11;
  ASSERT_TRUE(f.g.tapChild("screen/lovBtn"));
  EXPECT_EQ(f.screen().find("cha")->currentFrame(), 2);
  EXPECT_EQ(f.g.record().getInt("expp"), 11);
  EXPECT_EQ(f.g.label(), "game");

  for (const char* platform : {"iOS 17", "Android 14"}) {
    // Each platform gets a field of its own, so the list of opened addresses starts empty and must
    // hold exactly one.
    Field l;
    l.g.hp.system.manufacturerText = platform;
    ASSERT_NO_FATAL_FAILURE(l.start());
    ASSERT_TRUE(l.g.tapChild("screen/link_btn1"));
    ASSERT_EQ(l.g.hp.system.urls.size(), 1u);
    bool ios = std::string(platform).starts_with("iOS");
    EXPECT_NE(l.g.hp.system.urls[0].find(ios ? "/apple/index.html" : "/android/index.html"),
              std::string::npos);
    EXPECT_EQ(l.g.hp.audio.effects.back(), "ClickSE");
  }
}

}  // namespace
}  // namespace lumi

namespace lumi {
namespace {

// The change of shape happens on a running game, with no restart. The same two clips are looked up
// once and must move in place when the stage hears of the new size.
TEST(Layout, TheHudAndButtonsFollowTheScreenWhenItChangesShape) {
  HeadlessGame g;
  g.preset([](SaveRecord& r) { test::returningPlayer(r, {.pausedAt = 1, .openingAdWindow = false}); });
  g.hp.screen.width = 600;
  g.hp.screen.height = 800;
  g.boot();
  g.frames(2);
  Clip* hud = g.find("game/bar1");
  Clip* album = g.find("game/albumBtn");
  ASSERT_TRUE(hud && album);
  EXPECT_DOUBLE_EQ(hud->y, 66);
  EXPECT_DOUBLE_EQ(album->y, 793);
  g.hp.screen.width = 540;  // the window made tall
  g.hp.screen.height = 960;
  g.stage().screenChanged();
  // Half of the extra height is 88.8889, so the top item goes to 66 - 88.8889 and the button to
  // 960 + 88.8889 - 167. The tolerance covers the expected values being written to four decimals.
  EXPECT_NEAR(hud->y, -22.8889, 1e-4);
  EXPECT_NEAR(album->y, 881.8889, 1e-4);
}

}  // namespace
}  // namespace lumi
