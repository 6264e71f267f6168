// Taps, releases, swipes, keys, lifecycle and timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "stage/button.hpp"
#include "stage_fixture.hpp"

namespace lumi::test {
namespace {

// Sends pointer, key, lifecycle and clock input to a bare stage and counts what the handlers hear.
// box makes a clip whose hit area is its filled look, and it becomes a tap target once a handler
// is attached. f.tap presses and releases at one point; tests concerned with what happens in
// between call pointerDown, pointerMove and pointerUp themselves. Listeners and timers take an
// owner clip whose removal ends them, or nullptr for none.
Clip* box(Clip& parent, const std::string& name, Rect r) {
  auto* c = parent.add<Clip>(name);
  c->setLook(Look::fill(r, {}));
  return c;
}

TEST(Input, TapGoesToTheTopmostClipThatTakesInput) {
  StageFixture f;
  std::vector<std::string> hits;
  Clip* under = box(*f.root, "under", {0, 0, 100, 100});
  Clip* over = box(*f.root, "over", {50, 50, 100, 100});
  Clip* deco = box(*f.root, "deco", {0, 0, 200, 200});  // takes no input: never a target
  (void)deco;
  under->onTap([&] { hits.push_back("under"); });
  over->onTap([&] { hits.push_back("over"); });
  // (75, 75) lies in both boxes and goes to the later added one, (25, 25) lies only in "under",
  // and (190, 190) touches only the decoration. The decoration covers all three points and still
  // blocks nothing.
  f.tap({75, 75});
  f.tap({25, 25});
  f.tap({190, 190});
  EXPECT_EQ(hits, (std::vector<std::string>{"over", "under"}));
}

TEST(Input, ParentWithAHandlerIsHitThroughItsChildrensShapes) {
  StageFixture f;
  int taps = 0;
  Clip* btn = f.root->add<Clip>("btn");
  btn->x = 100;
  btn->y = 100;
  // The button has no art of its own. Its icon covers 80 to 120 on both axes of the stage, so
  // (110, 90) hits and (130, 130) misses.
  box(*btn, "icon", {-20, -20, 40, 40});
  btn->onTap([&] { ++taps; });
  f.tap({110, 90});
  EXPECT_EQ(taps, 1);
  f.tap({130, 130});
  EXPECT_EQ(taps, 1);
}

TEST(Input, NothingBeyondTheArtTakesATap) {
  StageFixture f;
  int taps = 0;
  // The row reaches from -400 to 1040, but taps count only from about -80 to 720, which is 80
  // units beyond either side of the 640-wide stage.
  box(*f.root, "row", {-400, 0, 1440, 100})->onTap([&] { ++taps; });
  f.tap({-79, 50});
  f.tap({719, 50});
  EXPECT_EQ(taps, 2);
  f.tap({-81, 50});  // under the bars a window wider than the art shows
  f.tap({721, 50});
  EXPECT_EQ(taps, 2);
}

TEST(Input, AButtonShowsPressedWhileAFingerRestsOnIt) {
  StageFixture f;
  int taps = 0;
  auto* b = f.root->add<Button>("b", Look::fill({0, 0, 100, 100}, {}));
  b->scaleX = b->scaleY = 0.8;  // a scaled button comes back to its own scale
  b->onTap([&] { ++taps; });
  f.stage.pointerDown({50, 50});
  EXPECT_DOUBLE_EQ(b->scaleX, 0.8 * 0.92);  // squashed to 0.92 of its own scale
  f.stage.pointerUp({50, 50});
  EXPECT_DOUBLE_EQ(b->scaleX, 0.8);
  EXPECT_EQ(taps, 1);

  f.stage.pointerDown({50, 50});
  f.stage.pointerMove({300, 300});  // slid off: no longer pressed, no tap
  EXPECT_DOUBLE_EQ(b->scaleX, 0.8);
  f.stage.pointerUp({300, 300});
  EXPECT_DOUBLE_EQ(b->scaleX, 0.8);

  f.stage.pointerDown({50, 50});
  // A new press elsewhere has to let go of the old one, or the button would stay squashed for
  // good.
  f.stage.pointerDown({300, 300});  // the first press never saw its release
  EXPECT_DOUBLE_EQ(b->scaleX, 0.8);
  f.stage.pointerUp({300, 300});

  f.stage.pointerDown({50, 50});
  f.stage.deactivate();  // a call comes in with the finger on it
  EXPECT_DOUBLE_EQ(b->scaleX, 0.8);
  f.stage.activate();
  f.stage.pointerUp({50, 50});
  EXPECT_DOUBLE_EQ(b->scaleX, 0.8);
  // The second tap comes from the last release. Deactivating restores the scale but does not drop
  // the press, so letting go on the same button after activating still counts.
  EXPECT_EQ(taps, 2);
}

TEST(Input, PressAndReleaseOnDifferentClipsIsNoTap) {
  StageFixture f;
  int a = 0, b = 0;
  box(*f.root, "a", {0, 0, 50, 50})->onTap([&] { ++a; });
  box(*f.root, "b", {0, 60, 50, 50})->onTap([&] { ++b; });
  f.stage.pointerDown({10, 10});
  // Both points lie on clips with tap handlers, but a tap needs the press and the release on the
  // same one.
  f.stage.pointerUp({10, 70});
  EXPECT_EQ(a + b, 0);
}

TEST(Input, BlockingCatcherKeepsTapsFromTheClipsBelow) {
  StageFixture f;
  int below = 0;
  box(*f.root, "field", {0, 0, 640, 960})->onTap([&] { ++below; });
  Clip* shade = f.root->add<Clip>("shade");
  // The shade has no handler; lying on top, hit everywhere and blocking is what swallows the tap.
  shade->setHitShape(HitShape::everywhere());
  shade->setBlocksInput(true);
  f.tap({300, 300});
  EXPECT_EQ(below, 0);
}

TEST(Input, ReleaseListenersHearEveryReleaseButNotTheOneThatAddedThem) {
  StageFixture f;
  int heard = 0, late = 0;
  Clip* owner = f.root->add<Clip>("owner");
  f.stage.addReleaseListener(owner, [&] {
    ++heard;
    // Adding a listener from inside a release callback changes the list while it is being served.
    // The newcomer waits for the next release, and the heard == 1 test keeps it to a single
    // newcomer.
    if (heard == 1) f.stage.addReleaseListener(owner, [&] { ++late; });
  });
  f.tap({1, 1});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(late, 0);
  f.tap({1, 1});
  EXPECT_EQ(late, 1);
  owner->removeFromParent();  // listeners go with their owner
  f.tap({1, 1});
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(late, 1);
}

TEST(Input, QuickHorizontalDragIsASwipeWithItsDirectionAndNoTap) {
  struct Case {
    Point from, to;
    double ms;
    int expect;  // 0: no swipe
  };
  // The first two drags cover 300 units sideways and 20 vertically in 150 ms. The last covers the
  // same 300 units but takes 2000 ms, which is too slow.
  const Case cases[] = {{{500, 400}, {200, 420}, 150, -1},
                        {{100, 400}, {400, 380}, 150, +1},
                        {{100, 400}, {130, 400}, 150, 0},  // too short
                        {{100, 400}, {300, 700}, 150, 0},  // mostly vertical
                        {{100, 400}, {400, 400}, 2000, 0}};
  for (auto& c : cases) {
    StageFixture f;
    int dir = 0, taps = 0;
    box(*f.root, "all", {0, 0, 640, 960})->onTap([&] { ++taps; });
    f.stage.addSwipeListener(nullptr, [&](int d) { dir = d; });
    f.stage.pointerDown(c.from);
    f.hp.clock.advance(c.ms);
    f.stage.pointerUp(c.to);
    EXPECT_EQ(dir, c.expect);
    // The box fills the stage, so press and release always meet the same clip. A swipe uses up the
    // tap, while a drag that fails to be a swipe still counts as one, however far it went.
    EXPECT_EQ(taps, c.expect == 0 ? 1 : 0);
  }
}

TEST(Input, RollOutFiresOnceWhenThePressedPointerLeaves) {
  StageFixture f;
  int outs = 0;
  Clip* b = box(*f.root, "b", {0, 0, 50, 50});
  b->onPress([] {});
  b->onRollOut([&] { ++outs; });
  f.stage.pointerDown({10, 10});
  f.stage.pointerMove({20, 20});
  // This move leaves the 50x50 box and fires the roll-out; the next move and the release are
  // already outside and must not fire it again.
  f.stage.pointerMove({80, 80});
  f.stage.pointerMove({90, 90});
  f.stage.pointerUp({90, 90});
  EXPECT_EQ(outs, 1);
}

TEST(Input, KeyListenerCanCancelAndLifecycleEventsDoNotRepeat) {
  StageFixture f;
  int deact = 0, act = 0;
  f.stage.addKeyListener(nullptr, [](KeyEvent& e) {
    if (e.key == Key::Back) e.cancel();
  });
  // keyDown returns true when a listener has cancelled the event, which tells the caller that the
  // key was handled.
  EXPECT_TRUE(f.stage.keyDown(Key::Back));
  EXPECT_FALSE(f.stage.keyDown(Key::Other));
  f.stage.addDeactivateListener(nullptr, [&] { ++deact; });
  f.stage.addActivateListener(nullptr, [&] { ++act; });
  f.stage.deactivate();
  // The stage is already inactive, so the repeated call must stay silent; the same goes for the
  // second activate.
  f.stage.deactivate();
  f.stage.activate();
  f.stage.activate();
  EXPECT_EQ(deact, 1);
  EXPECT_EQ(act, 1);
}

TEST(Timers, FireBetweenFramesInDueOrderAndRepeatWithoutDrift) {
  StageFixture f;
  std::vector<std::string> log;
  // Set before the 500 ms timer but due after it, so the log shows the order of due times, not of
  // creation.
  f.stage.setTimer(nullptr, 1000, true, [&] { log.push_back("tick"); });
  f.stage.setTimer(nullptr, 500, false, [&] { log.push_back("once"); });
  f.frames(30);  // 1000 ms
  EXPECT_EQ(log, (std::vector<std::string>{"once", "tick"}));
  f.frames(300);  // 10 s more: exactly 10 more ticks
  // One tick in the first second and ten in the next ten seconds.
  EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), 11);
}

TEST(Timers, OwnedTimerDiesWithItsOwnerAndCancelStopsIt) {
  StageFixture f;
  int fired = 0;
  Clip* owner = f.root->add<Clip>("o");
  f.stage.setTimer(owner, 100, true, [&] { ++fired; });
  // Adds 100 instead of 1, so a wrong total tells which of the two timers fired.
  Handle h = f.stage.setTimer(nullptr, 100, true, [&] { fired += 100; });
  f.stage.cancelTimer(h);
  owner->removeFromParent();
  // 30 frames are 1000 ms, time for ten firings of a 100 ms timer that was still alive.
  f.frames(30);
  EXPECT_EQ(fired, 0);
}

TEST(Buttons, OffAnimationSquashesAndReturnsToRestOnFrameOne) {
  StageFixture f;
  auto* b = static_cast<Button*>(
      f.root->addChild(std::make_unique<Button>("b", Look::fill({-10, -10, 20, 20}, {}))));
  b->scaleX = -1;  // a mirrored button keeps its facing
  b->playOff();
  // The squash shows as soon as playOff returns, before any tick.
  EXPECT_NE(b->scaleY, 1.0);
  f.frames(7);  // the off animation is seven frames long
  EXPECT_EQ(b->currentFrame(), 1);
  EXPECT_FALSE(b->isPlaying());
  // The animation has to multiply the button's own scale; writing plain factors would turn the
  // mirrored button round to +1.
  EXPECT_EQ(b->scaleX, -1.0);
  EXPECT_EQ(b->scaleY, 1.0);
}

TEST(Buttons, APressSquashesUnderTheFingerAndTheTapSpringsBackPastFullSize) {
  StageFixture f;
  auto* b = static_cast<Button*>(
      f.root->addChild(std::make_unique<Button>("b", Look::fill({-50, -50, 100, 100}, {}))));
  b->x = b->y = 200;
  int taps = 0;
  b->onTap([&] {
    ++taps;
    b->playOff();
  });
  // The button covers 150 to 250. Squashed to 0.92 it is drawn from 154 to 246, so a finger at 249
  // is already off the drawn shape. Testing against that shape would lose presses near the edge.
  f.stage.pointerDown({249, 200});  // at the very edge
  EXPECT_DOUBLE_EQ(b->scaleX, 0.92);
  EXPECT_DOUBLE_EQ(b->scaleY, 0.92);
  f.frames(3);
  f.stage.pointerMove({248, 248});  // drawn smaller, it still holds the finger over its whole size
  f.stage.pointerUp({248, 248});
  EXPECT_EQ(taps, 1);
  // Sampled right after the release, so the first value is the opening frame of the off animation;
  // six more ticks complete its seven frames.
  std::vector<double> scales{b->scaleX};
  for (int i = 1; i < 7; ++i) {
    f.frames(1);
    scales.push_back(b->scaleX);
  }
  EXPECT_LT(scales.front(), 1.0);                                    // out of the squash
  EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.02);  // a small overshoot
  EXPECT_DOUBLE_EQ(b->scaleX, 1.0);                                  // and at rest
  EXPECT_FALSE(b->isPlaying());
  // Back at full size the right edge is at 250 again, so 249 hits and 252 misses.
  EXPECT_TRUE(b->hitTestPoint({249, 200}));
  EXPECT_FALSE(b->hitTestPoint({252, 200}));  // its shape is its own size again
}

}  // namespace
}  // namespace lumi::test

namespace lumi::test {
namespace {

// A release that lands on a clip inside the window is kept from the sibling screen below it, while
// the window's own listener and the ownerless one hear it. A release on nothing reaches all three,
// hence 1 for the screen and 2 for the others.
TEST(Input, ReleasesOnAWindowAboveAreNotHeardByTheScreenBeneath) {
  StageFixture f;
  Clip* screen = f.root->add<Clip>("screen");
  Clip* window = f.root->add<Clip>("window");
  Clip* button = box(*window, "button", {100, 100, 80, 80});
  int taps = 0, screenHeard = 0, windowHeard = 0, stageHeard = 0;
  button->onTap([&] { ++taps; });
  f.stage.addReleaseListener(screen, [&] { ++screenHeard; });
  f.stage.addReleaseListener(window, [&] { ++windowHeard; });
  f.stage.addReleaseListener(nullptr, [&] { ++stageHeard; });
  f.tap({140, 140});  // on the window's button
  f.tap({400, 400});  // on nothing: anywhere on the screen
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(screenHeard, 1);
  EXPECT_EQ(windowHeard, 2);
  EXPECT_EQ(stageHeard, 2);
}

}  // namespace
}  // namespace lumi::test
