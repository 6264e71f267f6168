// Orders of events a player can cause that no single screen plans for: a screen that starts
// while the app is away, two windows opened on the same frame.
#include <gtest/gtest.h>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "driver/headless_game.hpp"
#include "game/game_screen.hpp"
#include "returning_player.hpp"

namespace lumi {
namespace {

// The game screen can start while the app is in the background (a boot, a scene's end); the
// activate that follows finds the fruit count of an older pause and must not add to a full field.
TEST(Lifecycle, AGameScreenStartedInTheBackgroundKeepsTenFruitsAtMost) {
  HeadlessGame g;
  g.preset([&](SaveRecord& r) {
    test::returningPlayer(
        r, {.kare = 2, .pausedAt = stampOf(g.hp.clock.wallMs()) - 1000, .openingAdWindow = false});
    r.setInt("cp", 5);
    r.setInt("num", 3);
  });
  g.launch();
  g.background();
  g.frames(16);
  auto* game = dynamic_cast<GameScreenMc*>(g.root().screen());
  ASSERT_TRUE(game);
  EXPECT_EQ(game->fruits().size(), 10u);
  g.foreground();
  g.frames(1);
  EXPECT_EQ(game->fruits().size(), 10u);
}

// Back on the very frame the opening ad window is about to show opens the exit dialog too.
// Cancelling the dialog leaves the ad window showing: the Back key must stay held for it.
TEST(Lifecycle, ClosingOneOfTwoWindowsKeepsTheBackKeyHeldForTheOther) {
  HeadlessGame g;
  g.preset([&](SaveRecord& r) { test::returningPlayer(r, {.pausedAt = stampOf(g.hp.clock.wallMs())}); });
  g.boot();
  ASSERT_EQ(g.label(), "game");
  g.back();
  g.frames(1);
  AppRootMc& root = g.root();
  ASSERT_EQ(root.exitDialog()->currentFrame(), 2);
  ASSERT_EQ(root.openingAdWindow()->currentFrame(), 3) << "both windows show";
  ASSERT_TRUE(g.tapChild("end/can_btn1"));
  EXPECT_TRUE(root.windowOpen) << "the ad window still shows";
  g.back();
  EXPECT_EQ(root.exitDialog()->currentFrame(), 1);
  ASSERT_TRUE(g.tapChild("cm/cmwind_btn"));
  EXPECT_FALSE(root.windowOpen);
  g.back();
  EXPECT_EQ(root.exitDialog()->currentFrame(), 2);
}

}  // namespace
}  // namespace lumi
