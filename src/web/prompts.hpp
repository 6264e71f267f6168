#pragma once
// The two prompts that live in the game screen: TweetPromptMc (`tw`) offers to post on
// Twitter, ReviewPromptMc (`reb`) asks for a store review. Frame 1 idle, frame 2 showing.
#include "stage/clip.hpp"

namespace lumi {

class GameScreenMc;

class TweetPromptMc : public Clip {
 public:
  TweetPromptMc();

 protected:
  void onFrame(int frame) override;

 private:
  GameScreenMc* parentObject_ = nullptr;
};

class ReviewPromptMc : public Clip {
 public:
  ReviewPromptMc();

 protected:
  void onFrame(int frame) override;

 private:
  GameScreenMc* parentObject_ = nullptr;
};

}  // namespace lumi
