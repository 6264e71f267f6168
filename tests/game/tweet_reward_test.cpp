// The tweet reward: 100 hearts five seconds after the post, whatever screen is shown by then.
#include <gtest/gtest.h>

#include "field.hpp"

namespace lumi {
namespace {

using test::Field;

TEST(TweetReward, RaisesTheHeartsFiveSecondsAfterThePost) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) { r.setInt("heart", 50); }));
  GameScreenMc& s = f.screen();
  s.fruitsSincePrompt = 0;
  s.startTweetReward();
  // At 30 frames a second the five seconds take 150 frames: 148 stops just short of them and 4
  // more step just past.
  f.g.frames(148);
  EXPECT_EQ(s.hearts, 50);
  f.g.frames(4);
  EXPECT_EQ(s.hearts, 150);
  EXPECT_EQ(s.heartsText->text(), "150");
  EXPECT_EQ(s.fruitsSincePrompt, 1);
  // Read before any pause, so the reward has to reach the stored record by itself; the pause below
  // must neither add it twice nor write back the old 50.
  EXPECT_EQ(f.durable().getInt("heart"), 150);
  f.g.background();
  EXPECT_EQ(f.durable().getInt("heart"), 150);
  EXPECT_EQ(f.durable().getInt("cp"), 1);
}

TEST(TweetReward, AfterLeavingTheScreenTheRewardAddsToWhatThePlayerHasThen) {
  struct Case {
    const char* what;
    std::function<void(Field&)> meanwhile;
    int hearts;
  };
  const Case cases[] = {
      {"a purchase in the shop",
       [](Field& f) {
         ASSERT_TRUE(f.g.tapChild("screen/stepBtn"));
         // The purchase leaves 30 of the 50, so the reward must give 30 + 100 = 130; a total
         // worked out from the hearts at the post would give 150.
         f.g.record().setInt("heart", 30);
         f.g.record().flush();
       },
       130},
      {"back on a new game screen",
       [](Field& f) {
         ASSERT_TRUE(f.g.tapChild("screen/albumBtn"));
         f.g.frames(10);
         f.g.root().gotoLabel("game");
         f.g.frames(1);
       },
       150},
      {"a new game screen that starts on the frame of the reward",
       [](Field& f) {
         ASSERT_TRUE(f.g.tapChild("screen/albumBtn"));
         // This leaves 0.02 s of the five seconds, less than one frame, so the reward falls due as
         // the new screen starts.
         f.g.wait(4.98);
         f.g.root().gotoLabel("game");
       },
       150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) { r.setInt("heart", 50); }));
    f.screen().startTweetReward();
    c.meanwhile(f);
    // Outlasts the full 150 frames even where the case itself let no time pass.
    f.g.frames(160);
    if (f.g.label() == "game") f.g.background();  // its own save must keep the reward too
    EXPECT_EQ(f.durable().getInt("heart"), c.hearts);
  }
}

}  // namespace
}  // namespace lumi
