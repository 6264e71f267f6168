// The game screen's rules taken alone: fruits due at start and on resume, love per fruit and
// per stage, the love bar's easing and the confession stamina's catch-up, clock and spend.
#include "game/game_rules.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace lumi {
namespace {

using namespace game_rules;

// From stage 2 on, the need doubles with each stage: 90, 180, 360, 720. The rows for 0 and 6 lie
// on either side of stages 1 to 5 and fall back to the first stage's 20, so an out-of-range stored
// stage still yields a usable threshold and never a zero one.
TEST(GameRules, LoveNeededByStage) {
  struct Case {
    int stage, love;
  };
  for (Case c :
       {Case{0, 20}, Case{1, 20}, Case{2, 90}, Case{3, 180}, Case{4, 360}, Case{5, 720}, Case{6, 20}})
    EXPECT_EQ(loveNeeded(c.stage), c.love) << "stage " << c.stage;
}

// One more love is earned at every second ending, on a base of 2, and the gain stops at 4. Without
// the cap, 40 endings would give 22; the last row guards that.
TEST(GameRules, LovePerFruitByEndingsSeen) {
  struct Case {
    int endings, love;
  };
  for (Case c : {Case{0, 2}, Case{1, 2}, Case{2, 3}, Case{3, 3}, Case{4, 4}, Case{5, 4}, Case{40, 4}})
    EXPECT_EQ(fruitLove(c.endings), c.love) << c.endings << " endings";
}

// The result is the saved count plus one per whole ten seconds, held to 0 to 10. For 35 s away, 3
// + 3 = 6; for 95 s, 3 + 9 = 12 becomes 10. Negative time takes fruits off: 5 saved and -30 s
// leaves 2, and -100 s would leave -5, held to 0. An answered prompt gives ten whatever was saved.
TEST(GameRules, FruitsAtStartAccrueOnePerTenSecondsAwayUpToTen) {
  struct Case {
    const char* what;
    int saved;
    bool promptAnswered;
    std::int64_t away;
    int placed;
  };
  const Case cases[] = {
      {"3 saved, 95 s away", 3, false, 95, 10},
      {"3 saved, 35 s away", 3, false, 35, 6},
      {"3 saved, 5 s away", 3, false, 5, 3},
      {"a prompt just answered", 0, true, 0, 10},
      {"10 saved, no time away", 10, false, 0, 10},
      {"clock set back 30 s with 5 saved", 5, false, -30, 2},
      {"clock set back far", 5, false, -100, 0},
      {"a week away", 0, false, 7 * 24 * 3600, 10},
      {"a stored count far below 0", std::numeric_limits<int>::min(), false, 95, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(fruitsAtStart(c.saved, c.promptAnswered, c.away), c.placed) << c.what;
}

// Here the result is the number to add, not the total, and two limits apply: the saved count may
// grow only to ten, and the field has room only for ten. With 2 saved, 9 on the field and 600 s
// away, the count allows 8 more but the field allows 1. A saved count of 11 adds nothing even with
// just 4 on the field.
TEST(GameRules, FruitsOnResumeFillUpToTenWithoutOverfillingTheField) {
  struct Case {
    const char* what;
    int saved, onField;
    std::int64_t away;
    int added;
  };
  const Case cases[] = {
      {"4 on the field, 25 s away", 4, 4, 25, 2},
      {"7 on the field, 2 minutes away", 7, 7, 120, 3},
      {"10 on the field", 10, 10, 120, 0},
      {"clock set back", 4, 4, -30, 0},
      {"a saved count above ten", 11, 4, 600, 0},
      // The count of an older pause says 2, but the field already holds 9.
      {"room for one", 2, 9, 600, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(fruitsOnResume(c.saved, c.onField, c.away), c.added) << c.what;
}

// A fruit comes due at ten ticks, so a stored count is cut to ten and not to something lower: 4000
// still brings one fruit. A negative count would delay the next fruit, so it becomes 0.
TEST(GameRules, StoredFruitTicksAreHeldWhereAFruitStillComes) {
  EXPECT_EQ(heldTicks(-4), 0);
  EXPECT_EQ(heldTicks(7), 7);
  EXPECT_EQ(heldTicks(10), 10);
  EXPECT_EQ(heldTicks(4000), 10);
}

TEST(GameRules, EasingMovesASixthToFourDecimalsAndComesToRest) {
  // The step is the current value minus the target, over six, so it is negative while the bar
  // grows and the caller subtracts it. Here -0.5 / 6 is rounded to -0.0833.
  EXPECT_DOUBLE_EQ(easingStep(0, 0.5), -0.0833);
  EXPECT_DOUBLE_EQ(easingStep(1, 0.25), 0.125);
  // At rest from 0.0003 under the target up to just short of 0.0003 over it.
  EXPECT_EQ(easingStep(0.50029, 0.5), 0);
  // Rounding to four decimals is what brings the bar to rest: -0.00029 / 6 is about -0.00005 and
  // rounds to 0, while a gap of 0.00031 still rounds to a step of 0.0001.
  EXPECT_EQ(easingStep(0.49971, 0.5), 0);
  EXPECT_DOUBLE_EQ(easingStep(0.50031, 0.5), 0.0001);
  EXPECT_DOUBLE_EQ(easingStep(0.49969, 0.5), -0.0001);
  // From empty to a full target the step first reaches 0 on the 46th frame.
  double fill = 0;
  int frames = 0;
  double step;
  do {
    step = easingStep(fill, 1);
    // The frame whose step is 0 is counted too, so 45 frames move the bar and the 46th finds it at
    // rest. The limit of 1000 ends the loop if the easing never settles.
    fill -= step;
    ++frames;
  } while (step != 0 && frames < 1000);
  EXPECT_EQ(frames, 46);
}

TEST(StaminaRules, CatchUpGrantsAUnitPerWholeMinuteAndMovesTheMinuteOn) {
  using stamina::State;
  // A fixed present makes each case a plain offset from it; the value still fits a 32-bit int.
  const int now = 1'800'000'000;
  struct Case {
    const char* what;
    State before, after;
  };
  // The minute's start moves by whole minutes only, so the seconds already waited are kept: after
  // 130 s it moves 120 s, to now - 10. When the units reach three it stays where it was, even if
  // more minutes passed than were needed.
  const Case cases[] = {
      {"none left, 70 s", {0, now - 70}, {1, now - 10}},
      {"none left, 130 s", {0, now - 130}, {2, now - 10}},
      {"none left, the second a minute completes", {0, now - 60}, {1, now}},
      // Full again: the minute's start is not read until a unit is spent.
      {"two left, 70 s", {2, now - 70}, {3, now - 70}},
      {"one left, 200 s", {1, now - 200}, {3, now - 200}},
      {"not yet a minute", {2, now - 30}, {2, now - 30}},
      {"clock set back", {1, now + 5}, {1, now + 5}},
      {"an unset minute is long ago", {0, 0}, {3, 0}},
      {"already full", {3, now - 500}, {3, now - 500}},
  };
  for (const Case& c : cases) {
    State got = stamina::catchUp(c.before, now);
    EXPECT_EQ(got.units, c.after.units) << c.what;
    EXPECT_EQ(got.minuteStart, c.after.minuteStart) << c.what;
  }
}

// The countdown is 60 minus the remainder of the elapsed seconds by 60, so it reads 60 and not 0
// when a minute completes. A negative time keeps its sign in the remainder: -5 gives 65.
TEST(StaminaRules, CountdownToTheNextUnit) {
  struct Case {
    std::int64_t elapsed, left;
  };
  for (Case c :
       {Case{0, 60}, Case{1, 59}, Case{59, 1}, Case{60, 60}, Case{61, 59}, Case{130, 50}, Case{-5, 65}})
    EXPECT_EQ(stamina::countdown(c.elapsed), c.left) << c.elapsed << " s elapsed";
}

TEST(StaminaRules, TheClockGrantsOnceOnTheSecondAMinuteCompletes) {
  using stamina::State;
  const int start = 1'800'000'000;
  // The caller keeps this flag from frame to frame and the tick updates it. It is what tells the
  // first frame of a completed second from the later ones.
  bool granted = false;
  // 59 s in: one second to go.
  stamina::Tick t = stamina::tick({2, start}, start + 59, granted);
  EXPECT_FALSE(t.granted);
  EXPECT_EQ(t.text, " 00:01 ");
  // The minute completes: a unit, and the next minute starts.
  t = stamina::tick({1, start}, start + 60, granted);
  EXPECT_TRUE(t.granted);
  EXPECT_EQ(t.state.units, 2);
  EXPECT_EQ(t.state.minuteStart, start + 60);
  EXPECT_EQ(t.text, " 01:00 ");
  EXPECT_TRUE(granted);
  // Later frames of the same second read 60 again and grant nothing more.
  t = stamina::tick(t.state, start + 60, granted);
  EXPECT_FALSE(t.granted);
  EXPECT_EQ(t.state.units, 2);
  // The countdown moves on: the next completed minute may grant again.
  t = stamina::tick(t.state, start + 61, granted);
  // The flag is cleared as soon as the countdown no longer reads 60. If it stayed set, the minute
  // that completes at start + 120 would grant nothing.
  EXPECT_FALSE(granted);
  EXPECT_EQ(t.text, " 00:59 ");
  t = stamina::tick(t.state, start + 120, granted);
  EXPECT_TRUE(t.granted);
  EXPECT_EQ(t.state.units, 3);
  EXPECT_EQ(t.state.minuteStart, start + 120);
}

TEST(StaminaRules, AtFullTheClockStandsAndReadsZero) {
  // Starting from true shows that a full stamina leaves the flag alone; starting from false could
  // not tell that from clearing it.
  bool granted = true;
  stamina::Tick t = stamina::tick({3, 12345}, 99999, granted);
  EXPECT_FALSE(t.granted);
  EXPECT_EQ(t.state.units, 3);
  EXPECT_EQ(t.state.minuteStart, 12345);
  // The full text has no spaces around it, unlike the running countdown.
  EXPECT_EQ(t.text, "00:00");
  EXPECT_TRUE(granted) << "left as it was";
}

// At full the stored minute is stale, so the spend from 3 must set it to now; otherwise the old
// stamp would bring the unit back too early. Spends from 2 or 1 leave the running minute alone, so
// the wait already done still counts.
TEST(StaminaRules, TheFirstSpendFromFullStartsTheMinute) {
  using stamina::State;
  struct Case {
    State before, after;
    bool startsMinute;
  };
  const int now = 1'800'000'000, earlier = now - 25;
  for (Case c : {Case{{3, earlier}, {2, now}, true}, Case{{2, earlier}, {1, earlier}, false},
                 Case{{1, earlier}, {0, earlier}, false}}) {
    State got = stamina::spend(c.before, now);
    EXPECT_EQ(got.units, c.after.units) << "from " << c.before.units;
    EXPECT_EQ(got.minuteStart, c.after.minuteStart) << "from " << c.before.units;
    EXPECT_EQ(stamina::spendStartsMinute(c.before.units), c.startsMinute) << "from " << c.before.units;
  }
}

TEST(StaminaRules, StoredStaminaIsHeldToZeroToThree) {
  EXPECT_EQ(stamina::held(-2), 0);
  EXPECT_EQ(stamina::held(2), 2);
  EXPECT_EQ(stamina::held(9), 3);
}

// Values beyond a minute do occur: a clock set back 5 s gives 65. Minutes are padded to two digits
// but not cut, so 6000 s shows three.
TEST(StaminaRules, CountdownText) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  for (Case c : {Case{60, " 01:00 "}, Case{59, " 00:59 "}, Case{5, " 00:05 "}, Case{65, " 01:05 "},
                 Case{6000, " 100:00 "}})
    EXPECT_EQ(stamina::countdownText(c.seconds), c.text);
}

// The maximum less 59, plus 60, is one past the largest 32-bit value and must come out as the
// smallest. A plain signed int addition would be undefined there.
TEST(StaminaRules, AMinuteOnWrapsPast2038AsTheStoredStampDoes) {
  EXPECT_EQ(stamina::later(std::numeric_limits<std::int32_t>::max() - 59, 60),
            std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(stamina::later(100, 60), 160);
}

}  // namespace
}  // namespace lumi
