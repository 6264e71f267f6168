#pragma once
// The numbers of the game screen: how fruits come and what they are worth, the love each stage
// needs, the tweet reward and the confession stamina. The screen, its fruits and the challenge
// dialog's spend all take their rules from here; each rule is a constant or a pure function, so
// that it can be tested without a screen.
#include <cstdint>
#include <string>

namespace lumi::game_rules {

// ---- fruits
inline constexpr int kMaxFruits = 10;          // the most fruits on the field
inline constexpr double kFruitTimerMs = 1000;  // the fruit timer's period
inline constexpr int kTicksPerFruit = 10;      // timer ticks per fruit while the screen runs
inline constexpr int kSecondsPerFruit = 10;    // seconds of time away per fruit

// Where a new fruit is placed: x in [270, 270 + 230), y in [350, 350 + 500), whole units.
inline constexpr double kSpawnLeft = 270, kSpawnWidth = 230;
inline constexpr double kSpawnTop = 350, kSpawnHeight = 500;

// Love points an absorbed fruit gives, by the endings seen so far.
int fruitLove(int endings);

// Fruits placed when the screen starts on a record it has seen before: the `saved` ones of
// the last pause plus one per kSecondsPerFruit away, up to the most; a prompt just answered
// (`promptAnswered`) fills the field. Never below 0.
int fruitsAtStart(int saved, bool promptAnswered, std::int64_t secondsAway);

// Fruits added on a return from the background: one per kSecondsPerFruit away while the
// `saved` count of the pause and the new ones stay within the most, and never more than
// the field (holding `onField`) has room for. Never below 0.
int fruitsOnResume(int saved, int onField, std::int64_t secondsAway);

// A stored tick count held to 0..kTicksPerFruit: beyond (or below) it a fruit would never come.
int heldTicks(int stored);

// ---- love
// Love that fills the bar at a stage (1..5); any other stage counts as stage 1.
int loveNeeded(int stage);

// The love bar's easing: the step taken off the easing fill each frame, a sixth of its distance
// above the target (negative below it), kept to four decimals (halves upward) so that the bar
// comes to rest.
double easingStep(double fill, double target);

// ---- prompts and rewards
inline constexpr int kPromptAfterFruits = 30;  // absorbed fruits before a prompt replaces the ad
inline constexpr int kReviewUpToDumps = 2;     // the review prompt up to this many dumps, then the tweet
// Each emptied field (the love below its threshold) is one step of a cycle of six; a window opens
// on its first step.
inline constexpr int kWindowCycleSteps = 6;
inline constexpr double kTweetRewardMs = 5000;  // from the tweet to the reward
inline constexpr int kTweetHearts = 100;

// ---- confession stamina
namespace stamina {

inline constexpr int kFull = 3;
inline constexpr int kUnitSeconds = 60;

// The stamina and the start of its current minute, a stamp in whole seconds.
struct State {
  int units = 0;
  int minuteStart = 0;
};

// The stamina as stored, held to 0..3: a spend takes one from it, so a count below would only
// go further down, and one above would never regenerate.
int held(int stored);

// Time away covered at once: every whole minute since the minute's start is one unit more, up
// to full. Below full the start moves on by a minute per unit, so the minute under way keeps
// counting; at full it stays put (it is not read until a unit is spent). Never lowers the
// stamina.
State catchUp(State s, std::int32_t now);

// Seconds until the next unit, for `elapsed` seconds since the minute's start: 60 on the second
// a minute completes, down to 1; more than 60 while the clock stands before the start.
std::int64_t countdown(std::int64_t elapsed);

// The running clock at `now`: below full, a unit on the second a minute completes, and the
// minute moves on. `grantedThisSecond` keeps that second (the countdown reads 60 for all of it)
// from granting twice; it is set by the grant and cleared once the countdown moves on.
struct Tick {
  State state;
  bool granted = false;  // a unit was granted now: the caller stores the state
  std::string text;      // the countdown as the challenge dialog shows it
};
Tick tick(State s, std::int32_t now, bool& grantedThisSecond);

// A confession spends a unit (the caller refuses at 0). The first spend from full starts the
// minute `now`; below full the minute under way keeps counting.
State spend(State s, std::int32_t now);
inline bool spendStartsMinute(int units) { return units >= kFull; }

// A stamp `seconds` on: wraps past January 2038 as the stored stamp does.
int later(int stamp, std::int64_t seconds);

// " MM:SS " for a countdown of `seconds` (1 or more); "00:00", without blanks, at full.
std::string countdownText(std::int64_t seconds);
inline constexpr const char* kFullText = "00:00";

}  // namespace stamina

}  // namespace lumi::game_rules
