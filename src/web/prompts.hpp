#pragma once
// The two prompts that live in the game screen: TweetPromptMc (`tw`) offers to post on
// Twitter, ReviewPromptMc (`reb`) asks for a store review. Frame 1 idle, frame 2 showing.
// Either way out is told to the screen they stand on, which they reach through PromptHost.
#include "stage/clip.hpp"

namespace lumi {

class Button;

// What the prompts ask of their screen: the dump count the tweet tells, and how the player
// answered (the screen decides what each answer earns).
class PromptHost {
 public:
  enum class Answer { Closed, Reviewed, Tweeted };
  virtual int dumpCount() const = 0;
  virtual void promptAnswered(Answer answer) = 0;

 protected:
  ~PromptHost() = default;
};

class TweetPromptMc : public Clip {
 public:
  explicit TweetPromptMc(PromptHost& host);

 protected:
  void onFrame(int frame) override;

 private:
  void post();
  void close();

  PromptHost& host_;
  Button* tweetBtn_ = nullptr;
  Button* closeBtn_ = nullptr;
};

class ReviewPromptMc : public Clip {
 public:
  explicit ReviewPromptMc(PromptHost& host);

 protected:
  void onFrame(int frame) override;

 private:
  void review();
  void close();

  PromptHost& host_;
  Button* reviewBtn_ = nullptr;
  Button* closeBtn_ = nullptr;
};

}  // namespace lumi
