#pragma once
// The two prompts that live in the game screen: TweetPromptMc (`tw`) offers to post on
// Twitter, ReviewPromptMc (`reb`) asks for a store review. Frame 1 idle, frame 2 showing.
// Either way out sets the game screen's `cp`: 0 after the post or the review (a full field at
// the next start), 1 after closing.
#include "stage/clip.hpp"

namespace lumi {

class Button;
class GameScreenMc;

class TweetPromptMc : public Clip {
 public:
  TweetPromptMc();

 protected:
  void onFrame(int frame) override;

 private:
  void post();
  void close();

  GameScreenMc* parentObject_ = nullptr;
  Button* twittBtn_ = nullptr;
  Button* cmwind_btn_ = nullptr;
};

class ReviewPromptMc : public Clip {
 public:
  ReviewPromptMc();

 protected:
  void onFrame(int frame) override;

 private:
  void review();
  void close();

  GameScreenMc* parentObject_ = nullptr;
  Button* rebBtn_ = nullptr;
  Button* cmwd_btn_ = nullptr;
};

}  // namespace lumi
