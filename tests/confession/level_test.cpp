// The ten confession levels: odds by dump count, the draw, rewards, the outcome animations,
// the ad window and the exits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "confession/outcome_anim_mc.hpp"
#include "level_fixture.hpp"
#include "story/cast.hpp"
#include "story/story_script.hpp"

namespace lumi {
namespace {

using test::LevelFixture;

// A row puts `counter` into the level's clev record before the level is entered. The percentages
// are the chance of being dumped, the complement of the success chances in the draw test below:
// one dump on level 1 shows 40% and succeeds below 0.60.
struct OddsCase {
  int level, counter;
  const char* shown;  // on frame 1 and as "this attempt" after a dump
  const char* next;   // "next attempt" after a dump
};

// Level 1 and a level of the steep table, every row, with counters off both ends.
const OddsCase kOdds[] = {
    {1, -2, "50%", "40%"},     {1, 0, "50%", "40%"},      {1, 1, "40%", "30%"},     {1, 2, "30%", "20%"},
    {1, 3, "20%", "10%"},      {1, 4, "10%", "1%"},       {1, 5, "1%", "変化なし"}, {1, 9, "1%", "変化なし"},
    {7, -1, "70%", "60%"},     {7, 0, "70%", "60%"},      {7, 1, "60%", "50%"},     {7, 2, "50%", "40%"},
    {7, 3, "40%", "30%"},      {7, 4, "30%", "20%"},      {7, 5, "20%", "10%"},     {7, 6, "10%", "1%"},
    {7, 7, "1%", "変化なし"},  {7, 30, "1%", "変化なし"}, {2, 6, "10%", "1%"},      {3, 0, "70%", "60%"},
    {10, 7, "1%", "変化なし"},
};

// Each row reads the first frame's text, then plays through a dump to frame 6 and closes it.
// Counters beyond the table use its nearest end: level 7 with 30 dumps reads like 7 dumps, and -1
// reads like 0.
TEST(ConfessionOdds, FrameOneAndTheDumpedResultShowTheLevelsOwnTable) {
  for (const auto& c : kOdds) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " counter " << c.counter);
    LevelFixture f;
    f.record().setInt("clev" + std::to_string(c.level), c.counter);
    ASSERT_NE(f.enter(c.level), nullptr);
    EXPECT_EQ(f.text("paText"), c.shown);
    // This confesses with 0.999, which is above even the best success chance of 0.99, so every row
    // ends in a dump whatever its counter.
    f.dumpToResult();
    ASSERT_EQ(f.level()->currentFrame(), 6);
    EXPECT_EQ(f.text("pa2Text"), c.shown);
    EXPECT_EQ(f.text("pa3Text"), c.next);
    // Shown before the counter moves; it rises by one only when the result is closed.
    EXPECT_EQ(f.record().getInt("clev" + std::to_string(c.level)), c.counter);
    f.tap("toji3Btn");
    // Only the table lookup is limited to its ends. The stored count itself moves by one from
    // where it was, so -2 becomes -1 and 9 becomes 10.
    EXPECT_EQ(f.record().getInt("clev" + std::to_string(c.level)), c.counter + 1);
  }
}

// Checks that the comparison is strict, a draw below the chance succeeding and a draw equal to it
// failing, for each row of both tables.
TEST(ConfessionDraw, SucceedsJustBelowTheChanceAndIsDumpedAtIt) {
  struct Case {
    int level, counter, success;
  };
  std::vector<Case> cases;
  // Success percentages indexed by the dump count: with 2 dumps level 1 succeeds at 70 and level
  // 4, on the steep table, at 50.
  const int gentle[] = {50, 60, 70, 80, 90, 99};
  const int steep[] = {30, 40, 50, 60, 70, 80, 90, 99};
  for (int c = 0; c < 6; ++c) cases.push_back({1, c, gentle[c]});
  for (int c = 0; c < 8; ++c) cases.push_back({4, c, steep[c]});
  for (const auto& c : cases) {
    for (bool below : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << "level " << c.level << " counter " << c.counter << (below ? " below" : " at"));
      LevelFixture f;
      f.record().setInt("clev" + std::to_string(c.level), c.counter);
      f.enter(c.level);
      double s = c.success / 100.0;
      // nextafter gives the largest double below the chance, so the two draws are neighbouring
      // values. For 50% the draw just under 0.5 must reach "atari" and 0.5 itself "hazure".
      f.hp.random.script({below ? std::nextafter(s, 0.0) : s});
      f.tap("end_btn1");
      EXPECT_EQ(f.level()->currentLabel(), below ? "atari" : "hazure");
      EXPECT_EQ(f.hp.random.draws(), 1u);
    }
  }
}

// Two taps in a row must count as one confession, and the only sound heard is the one that belongs
// to the dumped animation.
TEST(ConfessionDraw, TheConfessButtonDrawsOnceAndMakesNoSound) {
  LevelFixture f;
  f.enter(1);
  // The second value would be a success, so if the second tap drew it, the draw count would be 2
  // rather than 1.
  f.hp.random.script({0.9, 0.0});
  f.tap("end_btn1");
  f.tap("end_btn1");  // no second draw: it stopped listening
  EXPECT_EQ(f.hp.random.draws(), 1u);
  EXPECT_EQ(f.level()->currentFrame(), 4);
  EXPECT_EQ(f.hp.audio.effects, std::vector<std::string>{"haSE"});
}

// Follows the chain from the draw to the animation's frame on the level, and from the animation's
// last frame to the result frame after it: 2 to 3 on success, 4 to 5 on a dump.
TEST(ConfessionOutcome, AnimationsMoveOnOnTheirFortiethAndTwentiethFrame) {
  struct Case {
    double r;
    int animFrame, nextFrame;
    const char* sound;
    const char* anim;
  };
  for (const Case& c : {Case{0.0, 2, 3, "seiSE", "successAnim"}, Case{0.999, 4, 5, "haSE", "dumpedAnim"}}) {
    SCOPED_TRACE(c.anim);
    LevelFixture f;
    f.enter(3);
    f.hp.random.script({c.r});
    f.tap("end_btn1");
    // The sound starts with the animation, which stands on its first frame at once.
    EXPECT_EQ(f.hp.audio.effects, std::vector<std::string>{c.sound});
    auto* anim = dynamic_cast<OutcomeAnimMc*>(f.level()->child(c.anim));
    ASSERT_NE(anim, nullptr);
    int last = anim->totalFrames();
    EXPECT_EQ(last, c.animFrame == 2 ? 40 : 20);
    // The animation already stands on frame 1 after the tap, so last - 2 ticks bring it to last -
    // 1: 38 ticks reach frame 39 of 40. The next tick reaches the last frame and moves the level
    // on within that same tick.
    f.frames(last - 2);
    EXPECT_EQ(anim->currentFrame(), last - 1);
    EXPECT_EQ(f.level()->currentFrame(), c.animFrame);
    f.frames(1);
    EXPECT_EQ(f.level()->currentFrame(), c.nextFrame);
    f.frames(60);  // it stays put, sounds once and never moves its parent again
    EXPECT_EQ(f.level()->currentFrame(), c.nextFrame);
    EXPECT_EQ(f.hp.audio.effects.size(), 1u);
  }
}

// Takes a copy, so the caller's string is left alone. Only the plain one-byte space is removed;
// wide spaces stay.
std::string withoutSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

// The rows of a text block as one string, without the breaks (and the spaces they took) the
// layout put in.
std::string rowsOf(const Clip* block) {
  std::string all;
  // A null block gives an empty string instead of a crash, so a missing text clip shows up as a
  // failed comparison.
  for (int i = 0; block && i < block->numChildren(); ++i) all += block->childAt(i)->text();
  return withoutSpaces(all);
}

// Runs every boyfriend through both outcomes and compares the portrait and the spoken line twice,
// in the animation and on the result frame after it.
TEST(ConfessionOutcome, EachOutcomeShowsTheBoyfriendsFaceAndHisOwnAnswer) {
  for (int b = 1; b <= 5; ++b) {
    for (bool yes : {true, false}) {
      SCOPED_TRACE(testing::Message() << "boyfriend " << b << (yes ? " yes" : " no"));
      const std::string portrait = "cast/kare" + std::to_string(b) + "_portrait";
      const std::string answer = withoutSpaces(std::string(yes ? boyfriend(b).saysYes : boyfriend(b).saysNo));
      // An empty answer would equal the empty string rowsOf returns for a missing block, and the
      // comparisons below would pass without showing anything.
      ASSERT_FALSE(answer.empty());
      // One row in the bubbles: at most 15 wide characters.
      EXPECT_EQ(wrapText(yes ? boyfriend(b).saysYes : boyfriend(b).saysNo, 15).find('\n'), std::string::npos);
      LevelFixture f;
      f.record().setInt("kare", b);
      f.enter(1);
      f.hp.random.script({yes ? 0.0 : 0.999});
      f.tap("end_btn1");
      // In the animation: his face (in the heart, or over the cracking one).
      Clip* anim = f.level()->child(yes ? "successAnim" : "dumpedAnim");
      ASSERT_NE(anim, nullptr);
      Clip* face = anim->find(yes ? "heart/face/portrait" : "face/portrait");
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(face->look().image, portrait);
      if (yes) {
        EXPECT_EQ(rowsOf(anim->find("answer/line")), answer);
      }
      // 45 frames outlast both animations, 40 frames for a yes and 20 for a no, and the level then
      // waits on its result frame.
      f.frames(45);
      // On the result that waits for her: his face and his line, present on this frame only.
      ASSERT_EQ(f.level()->currentFrame(), yes ? 3 : 5);
      Clip* shown = f.level()->child(yes ? "hisYes" : "hisNo");
      Clip* other = f.level()->child(yes ? "hisNo" : "hisYes");
      ASSERT_NE(shown, nullptr);
      ASSERT_NE(other, nullptr);
      EXPECT_TRUE(shown->present());
      EXPECT_FALSE(other->present());
      EXPECT_EQ(shown->find("face/portrait")->look().image, portrait);
      EXPECT_EQ(rowsOf(shown->find("bubble/line")), answer);
    }
  }
}

// The reward is paid by the close button on frame 3, not by the draw. Level 4, for example, takes
// hearts from 100 to 115 and expp from 7 to 27, while the dump total, the stage and the level's
// own counter stay as they were.
TEST(ConfessionSuccess, PaysFifteenHeartsAndTheLevelsLoveThenGoesToTheGame) {
  const int love[] = {5, 8, 10, 20, 30, 40, 50, 60, 70, 80};
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    LevelFixture f;
    SaveRecord& r = f.record();
    r.setInt("heart", 100);
    r.setInt("expp", 7);
    r.setInt("fura", 3);
    r.setInt("lev", 4);
    // A nonzero count makes a reset visible as well as a raise: it must still be 2 after the
    // success.
    r.setInt("clev" + std::to_string(level), 2);
    f.enter(level);
    f.confess(0.0);
    ASSERT_EQ(f.level()->currentFrame(), 3);
    EXPECT_EQ(f.text("haText"), "+ 15");
    EXPECT_EQ(f.text("aiText"), "+ " + std::to_string(love[level - 1]));
    // Taken just before the tap, so the difference covers the close alone: all its changes reach
    // the disk in a single write.
    int writes = r.diskWrites();
    f.tap("tojiBtn");
    EXPECT_EQ(f.label(), "game");
    EXPECT_EQ(r.getInt("heart"), 115);
    EXPECT_EQ(r.getInt("expp"), 7 + love[level - 1]);
    EXPECT_EQ(r.getInt("fura"), 3);
    EXPECT_EQ(r.getInt("lev"), 4);
    EXPECT_EQ(r.getInt("clev" + std::to_string(level)), 2);
    EXPECT_EQ(r.diskWrites(), writes + 1);                             // flushed
    EXPECT_EQ(f.hp.audio.effects, std::vector<std::string>{"seiSE"});  // the close makes no click
  }
}

// Hearts start at 30 and double with each stage from 2 on, up to 480 at stage 5, where they stop
// growing: stage 8 pays 480 too. A record with no stage pays the same 30 as stages 0 and 1.
TEST(ConfessionDump, PaysHeartsByTheStageAndRaisesTheDumps) {
  struct Case {
    int lev;
    bool set;
    int hearts;
  };
  const Case cases[] = {{0, false, 30}, {0, true, 30},  {1, true, 30},  {2, true, 60},
                        {3, true, 120}, {4, true, 240}, {5, true, 480}, {8, true, 480}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.lev << (c.set ? "" : " (unset)"));
    LevelFixture f;
    SaveRecord& r = f.record();
    r.setInt("heart", 100);
    r.setInt("expp", 9);
    r.setInt("fura", 4);
    if (c.set) r.setInt("lev", c.lev);
    // Starts away from 0 so that the reset made by closing the result can be seen.
    f.root().windowCycleStep = 5;
    f.enter(2);
    f.dumpToResult();
    EXPECT_EQ(f.text("haText"), "+" + std::to_string(c.hearts));
    int writes = r.diskWrites();
    f.tap("toji3Btn");
    EXPECT_EQ(f.level()->currentFrame(), 7);
    EXPECT_EQ(r.getInt("heart"), 100 + c.hearts);
    EXPECT_EQ(r.getInt("fura"), 5);
    EXPECT_EQ(r.getInt("expp"), 9);
    EXPECT_EQ(r.diskWrites(), writes + 1);
    EXPECT_EQ(f.root().windowCycleStep, 0);
  }
}

// The ten counters are kept under separate keys, and a dump may touch only the one of the level
// played.
TEST(ConfessionDump, RaisesOnlyThisLevelsCounter) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    LevelFixture f;
    // Each counter gets its own number, so a raise written to the wrong key or copied from another
    // level would show. Playing level 3 must leave 1, 2, 4, 5 and so on.
    for (int n = 1; n <= 10; ++n) f.record().setInt("clev" + std::to_string(n), n);
    f.enter(level);
    f.dumpToResult();
    f.tap("toji3Btn");
    for (int n = 1; n <= 10; ++n)
      EXPECT_EQ(f.record().getInt("clev" + std::to_string(n)), n == level ? n + 1 : n);
  }
}

// The heart count must be read again when the result is closed. Adding to a count remembered from
// the level's start would lose whatever was paid in between.
TEST(ConfessionRewards, GoOntoTheCountStoredAtTheMomentTheyArePaid) {
  // Nothing in between: the count read at the start plus the reward.
  {
    LevelFixture f;
    f.record().setInt("heart", 100);
    f.record().setInt("lev", 2);
    f.enter(5);
    f.dumpToResult();
    f.tap("toji3Btn");
    EXPECT_EQ(f.record().getInt("heart"), 160);
  }
  // The tweet reward lands while the level runs: both raises survive.
  for (bool success : {true, false}) {
    SCOPED_TRACE(success ? "success" : "dump");
    LevelFixture f;
    f.record().setInt("heart", 100);
    f.record().setInt("lev", 2);
    f.enter(5);
    // Changes the record behind the running level, as a reward from elsewhere would. Success then
    // gives 200 + 15 = 215 and a stage 2 dump 200 + 60 = 260; a count kept from entry would give
    // 115 or 160.
    f.record().setInt("heart", 200);
    if (success) {
      f.confess(0.0);
      f.tap("tojiBtn");
    } else {
      f.dumpToResult();
      f.tap("toji3Btn");
    }
    EXPECT_EQ(f.record().getInt("heart"), success ? 215 : 260);
  }
}

// Covers the first frame and the three frames that wait on a result: success (3), dumped (5) and
// the dump's reward (6). Seeing the outcome is not enough; hearts and counters move only with the
// button that closes it.
TEST(ConfessionLeft, LeavingBeforeAResultButtonPaysNothing) {
  for (int stopAt : {1, 3, 5, 6}) {
    SCOPED_TRACE(stopAt);
    LevelFixture f;
    f.record().setInt("heart", 100);
    f.record().setInt("clev3", 1);
    f.enter(3);
    if (stopAt == 3) f.confess(0.0);
    if (stopAt == 5) f.confess(0.999);
    if (stopAt == 6) f.dumpToResult();
    ASSERT_EQ(f.level()->currentFrame(), stopAt);
    f.root().gotoLabel("game");
    EXPECT_EQ(f.record().getInt("heart"), 100);
    EXPECT_EQ(f.record().getInt("clev3"), 1);
    EXPECT_EQ(f.record().getInt("fura"), 0);
  }
}

// The platform text picks the ad folder, and the page opens once the dump's result is closed.
TEST(ConfessionAdWindow, LoadsTheAdPageAsAPlainLinkInItsRectangle) {
  for (const char* platform : {"Android 14", "Apple iOS 17"}) {
    SCOPED_TRACE(platform);
    LevelFixture f;
    f.hp.system.manufacturerText = platform;
    // Set explicitly so that the last check shows the ad window does not raise the flag.
    f.root().windowOpen = false;
    f.enter(1);
    f.dumpToResult();
    f.tap("toji3Btn");
    int id = f.hp.webViews.newestOpen();
    // An id of 0 means no web view is open, so the view lookup below must not go ahead with it.
    ASSERT_NE(id, 0);
    auto* v = f.hp.webViews.view(id);
    bool ios = std::string(platform).find("iOS") != std::string::npos;
    EXPECT_EQ(v->url, std::string("http://") + LUMI_WEB_HOST +
                          (ios ? "/ad/ios/lumipo/" : "/ad/android/lumipo/") + "ad7.html");
    EXPECT_EQ(v->rect.x, 52);
    EXPECT_EQ(v->rect.y, 200);
    EXPECT_EQ(v->rect.w, 540);
    EXPECT_EQ(v->rect.h, 450);
    EXPECT_FALSE(f.root().windowOpen);  // the Back key keeps its meaning
  }
}

// The wait before closing holds whether or not a web view can be shown, so a device without them
// still gets the window, its delay and its way out.
TEST(ConfessionAdWindow, CloseButtonWorksOnlyFrom3000MsOn) {
  for (bool webViews : {true, false}) {
    SCOPED_TRACE(webViews ? "with web views" : "without web views");
    LevelFixture f;
    // Must be set before the result is closed, since that tap is what opens the window.
    f.hp.webViews.isSupported = webViews;
    f.enter(1);
    f.dumpToResult();
    f.tap("toji3Btn");
    int id = f.hp.webViews.newestOpen();
    EXPECT_EQ(id != 0, webViews);
    Clip* news = f.level()->find("newsCard");  // the game's own お知らせ under the page, or alone
    EXPECT_TRUE(news && news->present());
    // Drops the dump's earlier sound, so that the early tap can be checked for silence and the
    // later one for a single click.
    f.hp.audio.effects.clear();
    // waitMs runs the due timers without a display frame, which lets the test stop at exactly 2999
    // ms; the extra 1 ms below completes the 3000.
    f.waitMs(2999);
    f.tap("closebtn");
    EXPECT_EQ(f.label(), "cha1");
    EXPECT_TRUE(f.hp.audio.effects.empty());
    f.waitMs(1);
    f.tap("closebtn");
    EXPECT_EQ(f.label(), "opening");
    EXPECT_EQ(f.hp.audio.effects, std::vector<std::string>{"ClickSE"});
    if (webViews) {
      EXPECT_TRUE(f.hp.webViews.view(id)->disposed);
    }
    EXPECT_TRUE(f.hp.webViews.openIds().empty());
  }
}

// Leaving by another route than the close button must also release the web view and the pending
// timer.
TEST(ConfessionAdWindow, GoesAwayWithTheLevel) {
  LevelFixture f;
  f.enter(1);
  f.dumpToResult();
  f.tap("toji3Btn");
  ASSERT_EQ(f.hp.webViews.openIds().size(), 1u);
  f.root().gotoLabel("game");  // the app left the level some other way
  EXPECT_TRUE(f.hp.webViews.openIds().empty());
  // 5000 ms is well past the 3000 ms at which the close button would have come alive.
  f.waitMs(5000);  // the close button's timer went with it
  EXPECT_EQ(f.label(), "game");
}

}  // namespace
}  // namespace lumi
