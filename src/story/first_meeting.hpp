#pragma once
// FirstMeetingMc: the moment the player meets the current boyfriend. On its frame 1 it reads
// `kare`, marks him met (his stage-1 album picture and name plate) and shows his frame; frame
// b + 1 introduces boyfriend b. The lottery shows it on its last frame, under his portrait.
#include "stage/clip.hpp"
#include "story/story_rules.hpp"

namespace lumi {

// Which boyfriend a stored `kare` stands for: 1 for 1 or less, itself for 2..5, and 0 (nobody)
// above 5. The scenes choose their member by the same rule.
int boyfriendFromRecord(int stored);

class FirstMeetingMc : public Clip {
 public:
  static constexpr int kFrames = kFirstMeetingFrames;
  FirstMeetingMc();

 protected:
  void onFrame(int frame) override;
};

}  // namespace lumi
