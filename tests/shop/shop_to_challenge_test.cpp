// A level bought in the shop is offered by the challenge dialog from its next opening on.
#include <gtest/gtest.h>

#include "app/app_root.hpp"
#include "confession/challenge_dialog.hpp"
#include "driver/headless_game.hpp"
#include "returning_player.hpp"

namespace lumi {
namespace {

TEST(ShopToChallenge, ABoughtLevelJoinsTheDialogsDraw) {
  HeadlessGame g;
  g.preset([](SaveRecord& r) {
    test::returningPlayer(r, {.pausedAt = 1'699'999'990});
    r.setInt("heart", 1350);
    r.setInt("challenge", 3);
  });
  g.boot();
  g.root().gotoLabel("shop");
  ASSERT_TRUE(g.tapChild("screen/level1/s5/c1btn"));
  ASSERT_TRUE(g.tapChild("screen/level1/h1w/get5Btn"));
  ASSERT_TRUE(g.tapChild("screen/backBtn"));
  ASSERT_EQ(g.label(), "game");
  g.frames(2);

  ASSERT_TRUE(g.tapChild("screen/lovBtn"));
  auto* cha = dynamic_cast<ChallengeDialogMc*>(g.find("screen/cha"));
  ASSERT_NE(cha, nullptr);
  ASSERT_EQ(cha->currentFrame(), 2);
  EXPECT_EQ(cha->unlockedLevels(), (std::vector<int>{1, 5}));
  g.hp.random.script({0.99});  // the last of the two
  ASSERT_TRUE(g.tapChild("screen/cha/end_btn1"));
  g.frames(1);
  EXPECT_EQ(g.label(), "cha5");
}

}  // namespace
}  // namespace lumi
