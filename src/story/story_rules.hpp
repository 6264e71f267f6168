#pragma once
// The numbers of a relationship's story: how many boyfriends and stages there are, and the
// frames of the lottery, the first meeting, the tutorial and the scenes that the save record's
// progress is written on.
namespace lumi {

inline constexpr int kBoyfriendCount = 5;
inline constexpr int kStageCount = 5;  // the last stage ends in his ending

// The lottery's reveal ends on this frame, which starts the relationship.
inline constexpr int kLotteryFrames = 80;
// The first meeting's frame 1 chooses; frame b + 1 shows boyfriend b.
inline constexpr int kFirstMeetingFrames = kBoyfriendCount + 1;
// One release per page; the frame after the last page leaves.
inline constexpr int kTutorialPages = 5;

// A scene plays by itself up to its first page, then one release per page; the frame after the
// last page writes the progress and leaves.
inline constexpr int kSceneFirstPage = 30;
inline constexpr int kStageUpPages = 2;
inline constexpr int kEndingPages = 4;

}  // namespace lumi
