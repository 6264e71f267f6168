// The frame rules every frame count of the game depends on.
#include <gtest/gtest.h>

#include "stage_fixture.hpp"

namespace lumi::test {
namespace {

using Log = std::vector<std::string>;

// Pins down when a clip's frame action runs: on joining the stage, on each tick, and at once on a
// goto. LogClip writes its name and frame to a shared log, so the tests compare exact sequences.
// Joining the stage already logs frame 1, so the log is cleared where only later entries matter.
TEST(Frames, NewClipRunsFrameOneWhenItJoinsTheStageParentFirst) {
  StageFixture f;
  Log log;
  auto parent = std::make_unique<LogClip>("p", 3, log);
  parent->addChild(std::make_unique<LogClip>("a", 2, log));
  parent->addChild(std::make_unique<LogClip>("b", 1, log));
  EXPECT_TRUE(log.empty()) << "no frame action runs off the stage";
  f.root->addChild(std::move(parent));
  EXPECT_EQ(log, (Log{"p:1", "a:1", "b:1"}));
}

TEST(Frames, EachTickAdvancesPlayingClipsOnceAndWraps) {
  StageFixture f;
  Log log;
  f.root->add<LogClip>("c", 3, log);
  log.clear();
  // Four ticks on three frames from frame 1 give 2, 3, then the wrap to 1, then 2.
  f.frames(4);
  EXPECT_EQ(log, (Log{"c:2", "c:3", "c:1", "c:2"}));
}

TEST(Frames, ClipAddedDuringATickDoesNotAdvanceInThatTick) {
  StageFixture f;
  Log log;
  Clip* host = f.root->add<Clip>("host");
  bool added = false;
  // The callback runs on every tick; the flag makes it add the child only on the first.
  host->addEnterFrame([&] {
    if (!added) host->addChild(std::make_unique<LogClip>("late", 5, log));
    added = true;
  });
  f.frames(1);
  // Only the frame 1 action of joining is logged. Advancing in the same tick would add "late:2"
  // and make every such clip one frame early.
  EXPECT_EQ(log, (Log{"late:1"}));
  f.frames(1);
  EXPECT_EQ(log, (Log{"late:1", "late:2"}));
}

TEST(Frames, GotoRunsTheFrameActionSynchronouslyAndStopOrPlaySticks) {
  StageFixture f;
  Log log;
  auto* c = f.root->add<LogClip>("c", 10, log);
  log.clear();
  c->gotoAndStop(5);
  EXPECT_EQ(log, (Log{"c:5"}));
  c->gotoAndStop(5);  // the same frame runs its action again
  EXPECT_EQ(log, (Log{"c:5", "c:5"}));
  f.frames(2);
  // The stop holds through two ticks; after gotoAndPlay("la") lands on 8, a single tick gives 9.
  EXPECT_EQ(c->currentFrame(), 5);
  c->setLabel(8, "la");
  c->gotoAndPlay("la");
  f.frames(1);
  EXPECT_EQ(c->currentFrame(), 9);
  EXPECT_EQ(log.back(), "c:9");
}

TEST(Frames, FrameCountsFromAGotoAreExact) {
  // "on its 41st frame": a clip started by a goto at frame 1 reaches frame 41 after 40 ticks.
  StageFixture f;
  Log log;
  auto* c = f.root->add<LogClip>("c", 50, log);
  c->gotoAndPlay(1);
  f.frames(39);
  EXPECT_EQ(c->currentFrame(), 40);
  f.frames(1);
  EXPECT_EQ(c->currentFrame(), 41);
}

TEST(Frames, PerFrameCallbacksRunAfterTheAdvanceInSubscriptionOrder) {
  StageFixture f;
  Log log;
  auto* c = f.root->add<LogClip>("c", 3, log);
  c->addEnterFrame([&] { log.push_back("first@" + std::to_string(c->currentFrame())); });
  Handle second = c->addEnterFrame([&] { log.push_back("second"); });
  // Cleared after subscribing, so the log shows one tick in order: the clip's advance first, then
  // the callbacks, which already see frame 2.
  log.clear();
  f.frames(1);
  EXPECT_EQ(log, (Log{"c:2", "first@2", "second"}));
  c->removeEnterFrame(second);
  // removeEnterFrame takes the handle by reference and resets it to 0, so a stale handle is not
  // kept.
  EXPECT_EQ(second, 0u);
  log.clear();
  f.frames(1);
  EXPECT_EQ(log, (Log{"c:3", "first@3"}));
}

TEST(Frames, ClipRemovedInItsOwnCallbackIsDetachedAtOnceAndDestroyedAfterTheTick) {
  StageFixture f;
  Log log;
  auto* c = f.root->add<LogClip>("c", 3, log);
  auto weak = c->weak();
  int calls = 0;
  c->addEnterFrame([&, c] {
    ++calls;
    c->removeFromParent();
    EXPECT_FALSE(c->onStage());
    EXPECT_FALSE(weak.expired()) << "still alive inside the tick";
  });
  // Subscribed on the same clip after the one that removes it, so it is still due in this very
  // tick and has to be skipped.
  c->addEnterFrame([&] { log.push_back("must not run after removal"); });
  f.frames(1);
  EXPECT_EQ(calls, 1);
  // Either form of destruction is accepted: the weak pointer has expired, or the pointer it leads
  // to has been cleared.
  EXPECT_TRUE(weak.expired() || *weak.lock() == nullptr);
  f.frames(3);
  EXPECT_EQ(calls, 1);
  for (auto& l : log) EXPECT_NE(l, "must not run after removal");
}

TEST(Frames, ChildShownOnFramesOnlyWhileTheParentStandsThere) {
  StageFixture f;
  auto* w = f.root->add<Clip>("w", 2);
  // Keeps the parent on frame 1; playing, its two frames would alternate and the child would come
  // and go.
  w->stop();
  auto* b = w->add<Clip>("b");
  b->setLook(Look::fill({0, 0, 10, 10}, {}));
  b->showOnFrame(2);
  b->onTap([] {});
  EXPECT_FALSE(b->present());
  EXPECT_FALSE(b->hitTestPoint({5, 5}));
  w->gotoAndStop(2);
  EXPECT_TRUE(b->present());
  EXPECT_TRUE(b->hitTestPoint({5, 5}));
}

}  // namespace
}  // namespace lumi::test
