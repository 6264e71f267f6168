// The confession stamina: the catch-up at start and resume, the per-frame grants, the gauge and
// the countdown text.
#include <gtest/gtest.h>

#include "field.hpp"

namespace lumi {
namespace {

using test::Field;

TEST(Stamina, CatchUpAddsTheWholeMinutesSinceTheMinuteBegan) {
  struct Case {
    const char* what;
    int challenge, elapsed;  // stored stamina, seconds since `coldt`
    int after, coldtMoved;
    const char* text;
  };
  const Case cases[] = {
      {"one of three spent, back 70 s later", 2, 70, 3, 0, "00:00"},
      {"none left, back 70 s later", 0, 70, 1, 60, " 00:50 "},
      {"none left, back 130 s later", 0, 130, 2, 120, " 00:50 "},
      // The minute that completes this very second is the catch-up's: the clock must not
      // grant it a second time.
      {"none left, back the second the minute completes", 0, 60, 1, 60, " 01:00 "},
      {"none left, back the second two minutes complete", 0, 120, 2, 120, " 01:00 "},
      {"one left, back 130 s later", 1, 130, 3, 0, "00:00"},
      {"back 30 s later", 2, 30, 2, 0, " 00:30 "},
      {"back 200 s later", 2, 200, 3, 0, "00:00"},
      {"spent twice, back 20 s after the first", 1, 20, 1, 0, " 00:40 "},
      {"clock set back before the minute began", 1, -5, 1, 0, " 01:05 "},
  };
  for (const Case& c : cases) {
    for (bool resume : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (resume ? ", on resume" : ", at start"));
      Field f;
      // On resume the minute began a second before the pause (not on it: a countdown reading
      // 60 grants at once).
      int began = f.now() - (resume ? 1 : c.elapsed);
      ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) {
        r.setInt("challenge", c.challenge);
        r.setInt("coldt", began);
      }));
      if (resume) {
        f.g.background();
        if (c.elapsed < 1)
          f.g.hp.clock.shiftWall((c.elapsed - 1) * 1000);
        else
          f.g.wait(c.elapsed - 1);
        f.g.foreground();
        f.g.frames(1);
      }
      SaveRecord disk = f.durable();
      EXPECT_EQ(disk.getInt("challenge"), c.after);
      EXPECT_EQ(disk.getInt("coldt"), began + c.coldtMoved);
      EXPECT_EQ(f.screen().stamina(), c.after);
      EXPECT_EQ(f.screen().staminaCountdown(), c.text);
      if (c.after < 3 && c.elapsed >= 0) {
        f.g.frames(60 * 30);  // the next unit within the minute that follows
        EXPECT_EQ(f.g.record().getInt("challenge"), c.after + 1);
      }
    }
  }
}

TEST(Stamina, AnUnsetMinuteCountsAsLongAgo) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([](SaveRecord& r) {
    r.setInt("challenge", 0);
    r.setInt("coldt", 0);
  }));
  EXPECT_EQ(f.g.record().getInt("challenge"), 3);
}

TEST(Stamina, GrantsOneUnitWhenTheMinuteCompletes) {
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) {
    r.setInt("challenge", 2);
    r.setInt("coldt", f.now() - 59);
  }));
  int began = f.now() - 59;
  GameScreenMc& s = f.screen();
  EXPECT_EQ(s.staminaCountdown(), " 00:01 ");
  EXPECT_EQ(s.staminaGauge->currentFrame(), 3);
  f.g.frames(16);  // into the next second
  EXPECT_EQ(f.durable().getInt("challenge"), 3);
  EXPECT_EQ(f.durable().getInt("coldt"), began + 60);
  f.g.frames(1);
  EXPECT_EQ(s.staminaGauge->currentFrame(), 4);
  EXPECT_EQ(s.staminaCountdown(), "00:00");
}

TEST(Stamina, OneUnitAMinuteUntilFull) {
  // Spent from 3 at T and from 2 at T + 10; the field shows from T + 20 on.
  Field f;
  ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) {
    r.setInt("challenge", 1);
    r.setInt("coldt", f.now() - 20);
  }));
  struct Step {
    int seconds;  // run this long, then
    int challenge;
  };
  // Half a second into T + 20 now: look half a second before and after each minute.
  for (Step s : {Step{39, 1}, Step{1, 2}, Step{59, 2}, Step{1, 3}, Step{100, 3}}) {
    f.g.frames(s.seconds * 30);
    EXPECT_EQ(f.g.record().getInt("challenge"), s.challenge) << "at " << f.now();
  }
}

TEST(Stamina, GaugeShowsTheStamina) {
  for (int stamina = 0; stamina <= 3; ++stamina) {
    Field f;
    ASSERT_NO_FATAL_FAILURE(f.start([&](SaveRecord& r) {
      r.setInt("challenge", stamina);
      r.setInt("coldt", f.now() - 10);
    }));
    EXPECT_EQ(f.screen().staminaGauge->currentFrame(), stamina + 1);
  }
}

}  // namespace
}  // namespace lumi
