// Mistakes in the use of the stage stop a debug build with a message that names the clip and
// the mistake, instead of landing on frame 1 or reading past a vector.
#include <gtest/gtest.h>

#include "stage_fixture.hpp"

namespace lumi::test {
namespace {

// In a release build the checks are gone and some of these mistakes are undefined behaviour.
#ifdef NDEBUG
#define SKIP_WITHOUT_CHECKS() GTEST_SKIP() << "the stage's checks are compiled out of release builds"
#else
#define SKIP_WITHOUT_CHECKS() (void)0
#endif

// A clip of five frames labelled "intro" (1) and "end" (5), on the stage.
struct Misuse : ::testing::Test {
  void SetUp() override {
    SKIP_WITHOUT_CHECKS();
    clip = f.root->add<Clip>("walker", 5);
    clip->setLabel(1, "intro");
    clip->setLabel(5, "end");
  }
  StageFixture f;
  Clip* clip = nullptr;
};

TEST_F(Misuse, AGotoToAnUnknownLabelDies) {
  EXPECT_DEBUG_DEATH(clip->gotoAndStop("ned"), "clip \"walker\": no frame labelled \"ned\"");
  EXPECT_DEBUG_DEATH(clip->gotoAndPlay(""), "clip \"walker\": no frame labelled \"\"");
  // Asking is no mistake: a caller with a label from elsewhere checks it this way first.
  EXPECT_EQ(clip->frameOf("ned"), 0);
  clip->gotoAndStop("end");
  EXPECT_EQ(clip->currentFrame(), 5);
}

TEST_F(Misuse, AGotoOutsideTheTimelineDies) {
  EXPECT_DEBUG_DEATH(clip->gotoAndStop(0), "clip \"walker\": a goto for frame 0 of 5");
  EXPECT_DEBUG_DEATH(clip->gotoAndPlay(6), "clip \"walker\": a goto for frame 6 of 5");
  clip->gotoAndStop(5);
  EXPECT_DEBUG_DEATH(clip->nextFrame(), "a goto for frame 6 of 5");
  clip->gotoAndStop(1);  // both ends are frames
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(Misuse, FramesGivenToLabelsLooksAndScriptsMustBeTheTimelines) {
  EXPECT_DEBUG_DEATH(clip->setLabel(6, "late"), "the label \"late\" for frame 6 of 5");
  EXPECT_DEBUG_DEATH(clip->setLabel(3, "end"), "the label \"end\" on a second frame");
  EXPECT_DEBUG_DEATH(clip->setLabel(3, ""), "an empty label");
  EXPECT_DEBUG_DEATH(clip->setFrameLook(0, Look{}), "a frame look for frame 0 of 5");
  EXPECT_DEBUG_DEATH(clip->setFrameScript(9, [] {}), "a frame script for frame 9 of 5");
  EXPECT_DEBUG_DEATH(clip->showOnFrames(4, 2), "clip \"walker\": shown on frames 4 to 2");
  EXPECT_DEBUG_DEATH(clip->showOnFrame(0), "shown on frames 0 to 0");
  EXPECT_DEBUG_DEATH(Clip("empty", 0), "clip \"empty\": a timeline of 0 frames");
  clip->setLabel(5, "end");  // the same label again on its own frame is harmless
  EXPECT_EQ(clip->frameOf("end"), 5);
}

TEST_F(Misuse, AChildIndexPastEitherEndDies) {
  clip->add<Clip>("a");
  clip->add<Clip>("b");
  EXPECT_DEBUG_DEATH(clip->childAt(2), "clip \"walker\": no child at index 2 of 2");
  EXPECT_DEBUG_DEATH(clip->childAt(-1), "no child at index -1 of 2");
  EXPECT_DEBUG_DEATH(clip->addChildAt(std::make_unique<Clip>("c"), 3), "adding a child at index 3 of 2");
  EXPECT_DEBUG_DEATH(clip->setChildIndex(clip->childAt(0), 2), "moving a child to index 2 of 2");
  EXPECT_EQ(clip->childAt(1)->name(), "b");
}

TEST_F(Misuse, AClipInTwoPlacesOfTheTreeDies) {
  Clip* a = clip->add<Clip>("a");
  EXPECT_DEBUG_DEATH(f.root->addChild(std::unique_ptr<Clip>(a)),
                     "clip \"a\": adding a clip that is a child of \"walker\"");
  auto loose = std::make_unique<Clip>("loose");
  Clip* inner = loose->add<Clip>("inner");
  EXPECT_DEBUG_DEATH(inner->addChild(std::move(loose)), "clip \"loose\": adding a clip under itself");
  EXPECT_DEBUG_DEATH(f.stage.setRoot(std::unique_ptr<Clip>(a)),
                     "clip \"a\": a root that is a child of \"walker\"");
  EXPECT_DEBUG_DEATH(f.stage.setRoot(nullptr), "no root");
  EXPECT_DEBUG_DEATH(clip->addChild(nullptr), "adding no clip");
}

TEST_F(Misuse, ReorderingOrRemovingAClipOfAnotherParentDies) {
  Clip* other = f.root->add<Clip>("other");
  EXPECT_DEBUG_DEATH(clip->removeChild(other), "clip \"walker\": removing a clip that is no child of it");
  EXPECT_DEBUG_DEATH(clip->setChildIndex(other, 0),
                     "clip \"walker\": reordering a clip that is no child of it");
  other->removeFromParent();
  EXPECT_EQ(f.root->child("other"), nullptr);
}

TEST_F(Misuse, StageServicesAskedForOffTheStageDie) {
  Clip loose("loose", 3);
  EXPECT_DEBUG_DEATH(loose.addEnterFrame([] {}), "clip \"loose\": a per-frame callback while off the stage");
  EXPECT_DEBUG_DEATH(f.stage.tapClip(loose), "clip \"loose\": a tap on a clip off this stage");
  EXPECT_NE(clip->addEnterFrame([] {}), Handle{0});
}

}  // namespace
}  // namespace lumi::test
