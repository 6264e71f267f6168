#pragma once
// ConfessionMc, confession level 1..10 at the root's "cha1".."cha10": one attempt, decided by a
// draw whose odds improve with every dump at this level. Seven frames:
//   1 waiting for the confession (`paText`, `end_btn1`)
//   2 "atari": the success animation         3 success result (`haText`, `aiText`, `tojiBtn`)
//   4 "hazure": the dumped animation         5 dumped, before the result (`toji2Btn`)
//   6 dumped result (`haText`, `pa2Text`, `pa3Text`, `toji3Btn`)
//   7 ad window (`closebtn`, tappable 3000 ms after the frame begins), then "opening".
// Rewards are paid only by the buttons of frames 3 and 6; leaving any other way pays nothing.
#include <string>

#include "confession/outcome_anim_mc.hpp"
#include "stage/clip.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class Button;
class NewsCardMc;

class ConfessionMc : public Clip {
 public:
  static constexpr int kFrames = 7;
  static constexpr Rect kAdRect{52, 200, 540, 450};
  static constexpr double kCloseDelayMs = 3000;

  explicit ConfessionMc(int level);
  int level() const { return level_; }

  // ---- operations
  // The confess button: the draw decides the outcome frame.
  void confess();
  // The success result's close button: pays the hearts and the love, back to the game.
  void collectSuccess();
  // Frame 5's next button: on to the dumped result.
  void showDumpResult();
  // The dumped result's next button: pays the hearts and counts the dump, then the ad window.
  void collectDump();
  // The ad window's close button shows once its delay is over.
  void showAdCloseButton();
  void closeAdWindow();

  // ---- children
  Clip* dumpChanceText = nullptr;  // frame 1
  Button* confessButton = nullptr;
  Clip* heartsText = nullptr;  // frames 3 and 6
  Clip* loveText = nullptr;    // frame 3
  Button* successCloseButton = nullptr;
  Button* dumpNextButton = nullptr;    // frame 5
  Clip* dumpChanceNowText = nullptr;   // frame 6: this attempt's dump chance
  Clip* dumpChanceNextText = nullptr;  // frame 6: the next attempt's
  Button* dumpResultNextButton = nullptr;
  Button* adCloseButton = nullptr;  // frame 7
  WebSlot adSlot;

 protected:
  void onFrame(int frame) override;
  void onDetach() override { adSlot.dispose(); }

 private:
  void buildArt();
  void showHim(int boyfriend);  // his portrait on the confession frame
  void showHisAnswer();         // his face and line on the results of frames 3 and 5
  void startAnim(OutcomeAnimMc::Kind kind);

  int level_;
  int dumpsHere_ = 0;   // this level's dump counter, as read on frames 1 and 6
  int dumpHearts_ = 0;  // hearts of the dump, by the stage reached
  Clip* face_ = nullptr;
  int boyfriend_ = 1;  // the one she confesses to, read on frame 1
  Clip* yesAnswer_ = nullptr;
  Clip* noAnswer_ = nullptr;
  NewsCardMc* news_ = nullptr;  // the window's お知らせ, under its page
  Handle closeTimer_ = 0;
};

}  // namespace lumi
