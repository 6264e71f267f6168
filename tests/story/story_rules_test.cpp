// The story's numbers as the clips carry them: five boyfriends and five stages, the lottery's
// 80 frames, the first meeting's and the tutorial's six, and the scenes' pages from frame 30.
#include <gtest/gtest.h>

#include "album/album_viewer.hpp"
#include "story/ending_scene.hpp"
#include "story/first_meeting.hpp"
#include "story/lottery.hpp"
#include "story/stage_pictures.hpp"
#include "story/stage_up_scene.hpp"
#include "story/tutorial.hpp"

namespace lumi {
namespace {

TEST(StoryRules, FiveBoyfriendsWithFiveStagesEach) {
  EXPECT_EQ(kBoyfriendCount, 5);
  EXPECT_EQ(kStageCount, 5);
  EXPECT_EQ(kStageNames.size(), 5u);
  // The album's viewer: a closed frame, then one frame per stage.
  EXPECT_EQ(AlbumViewerMc(1).totalFrames(), 6);
}

TEST(StoryRules, TheLotteryFirstMeetingAndTutorialLastTheirFrames) {
  EXPECT_EQ(LotteryMc().totalFrames(), 80);
  EXPECT_EQ(FirstMeetingMc().totalFrames(), 6);
  EXPECT_EQ(TutorialMc().totalFrames(), 6);
}

TEST(StoryRules, ScenesPageFromFrameThirtyAndLeaveAfterTheirLastPage) {
  struct Case {
    int stage, lastFrame;
    const char* name;
  };
  for (Case c : {Case{1, 32, "k3l1"}, Case{4, 32, "k3l4"}, Case{5, 34, "k3l5"}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<SceneMc> scene;
    if (c.stage == 5)
      scene = std::make_unique<EndingSceneMc>(3);
    else
      scene = std::make_unique<StageUpSceneMc>(3, c.stage);
    EXPECT_EQ(scene->name(), c.name);
    EXPECT_EQ(scene->lastFrame(), c.lastFrame);
    EXPECT_EQ(scene->totalFrames(), c.lastFrame);
  }
  EXPECT_EQ(SceneMc::kFirstPage, 30);
}

}  // namespace
}  // namespace lumi
